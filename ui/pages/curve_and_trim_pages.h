/*
 * Puts trimming and the custom curve on two configuration pages. Both hold a reference to their
 * PageHost, so the host has to outlive them. In CustomCurvePage, readInto and writeFrom move
 * values between the widgets and a given set of pages, while the private read and write do the
 * same with the controller's own pages.
 */
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "ui/pages/number_edit.h"
#include "ui/window/page_host.h"

namespace tsl::ui {

// The Trimming page: sensor trim (factory or user, one or two points), output
// trim against a meter, the loop test.
class TrimmingPage : public QWidget, public ConfigurationPage {
    Q_OBJECT
  public:
    TrimmingPage(PageHost& host, QWidget* parent = nullptr);

    bool readInto(session::Pages& pages) override;
    void writeFrom(const session::Pages& pages) override;
    void activated() override;

  private:
    session::TrimmingPageData& data();
    bool read();
    void write();
    void updateEnabling();
    void modeClicked(bool user);
    void pointsClicked(bool two);
    void setPoint(int point);
    void setValueLeft(int point);

    PageHost& m_host;
    QRadioButton* m_factory;
    QRadioButton* m_user;
    QRadioButton* m_onePoint;
    QRadioButton* m_twoPoints;
    NumberEdit* m_set1;
    NumberEdit* m_set2;
    QLineEdit* m_trim1;
    QLineEdit* m_trim2;
    QPushButton* m_setButton1;
    QPushButton* m_setButton2;
    QPushButton* m_trimButton1;
    QPushButton* m_trimButton2;
    QWidget* m_pointsGroup;
    QPushButton* m_fixLow;
    QPushButton* m_fixHigh;
    QPushButton* m_unfix;
    QLineEdit* m_readCurrent;
    QLabel* m_instruction;
    NumberEdit* m_loopValue;
    float m_previous1 = 0.0f;
    float m_previous2 = 0.0f;
};

// The Custom Curve page: enable, the Y range and its label, the table editor.
class CustomCurvePage : public QWidget, public ConfigurationPage {
    Q_OBJECT
  public:
    CustomCurvePage(PageHost& host, QWidget* parent = nullptr);

    bool readInto(session::Pages& pages) override;
    void writeFrom(const session::Pages& pages) override;
    void activated() override;

  signals:
    // Emitted on a click on Edit Table, once both range fields have been read into the page data;
    // the page opens no editor itself.
    void editTable();

  private:
    session::CustomCurvePageData& data();
    // False when a range field gives no number; the page data is then unchanged and the caller has
    // to stop.
    bool read();
    void write();
    void updateEnabling();
    void enabledClicked();
    // The side is the range field just left, which gets the focus back if the rule asks for it.
    void rangeLeft(session::Side side);

    PageHost& m_host;
    NumberEdit* m_upper;
    NumberEdit* m_lower;
    QLineEdit* m_label;
    QCheckBox* m_enabled;
    QLabel* m_message;
    QWidget* m_curveGroup;
    QWidget* m_rangeGroup;
    QPushButton* m_editTable;
};

}  // namespace tsl::ui
