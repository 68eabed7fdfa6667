/*
 * Declares a page that holds only its host and its widgets, and reaches the values being edited
 * through the host's controller.
 */
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "ui/pages/number_edit.h"
#include "ui/window/page_host.h"

namespace tsl::ui {

// The Range page: range values, alarm limits, scaling.
class RangePage : public QWidget, public ConfigurationPage {
    Q_OBJECT
  public:
    RangePage(PageHost& host, QWidget* parent = nullptr);

    bool readInto(session::Pages& pages) override;
    void writeFrom(const session::Pages& pages) override;
    void activated() override;

  private:
    // Refers to the controller's own data, so changes through it are shared and not local to the
    // page.
    session::RangePageData& data();
    bool read();
    void write();
    // Expects the rule to have run on data() already, since it refills the fields from there.
    void apply(const session::CheckResult& result);
    void updateMarks();
    void scalingClicked();
    NumberEdit* fieldFor(session::PageField field);

    PageHost& m_host;
    QLabel* m_sensorLimits;
    NumberEdit* m_lower;
    NumberEdit* m_upper;
    QLabel* m_lowerMark;
    QLabel* m_upperMark;
    NumberEdit* m_under;
    NumberEdit* m_over;
    QCheckBox* m_underEnabled;
    QCheckBox* m_overEnabled;
    QCheckBox* m_scaling;
    NumberEdit* m_scalingLower;
    NumberEdit* m_scalingUpper;
    QLineEdit* m_label;
};

}  // namespace tsl::ui
