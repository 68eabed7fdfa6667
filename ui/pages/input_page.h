/*
 * Declares the page that edits the input settings. The widgets are only a view: the values belong
 * to the controller's pages, which data, read and write reach through the host, so the host has to
 * outlive the page.
 */
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include "ui/pages/number_edit.h"
#include "ui/pages/spin_buttons.h"
#include "ui/window/page_host.h"

namespace tsl::ui {

// The Input page: threshold, hysteresis, coupling, timeout, filters, debounce.
class InputPage : public QWidget, public ConfigurationPage {
    Q_OBJECT
  public:
    InputPage(PageHost& host, QWidget* parent = nullptr);

    bool readInto(session::Pages& pages) override;
    void writeFrom(const session::Pages& pages) override;
    void activated() override;

  private:
    session::InputPageData& data();
    bool read();
    void write();
    void updateEnabling();
    // The rule may alter the data it is given; its result says what to tell the user and which
    // field gets the focus.
    void check(session::CheckResult (*rule)(session::InputPageData&));
    // With readFirst set, a failed read cancels the step.
    void spin(void (*rule)(session::InputPageData&, bool), bool up, bool readFirst);
    void coupling(bool dc);
    NumberEdit* fieldFor(session::PageField field);

    PageHost& m_host;
    QCheckBox* m_failOnTimeout;
    NumberEdit* m_hysteresis;
    NumberEdit* m_threshold;
    NumberEdit* m_timeout;
    QCheckBox* m_lowPass;
    NumberEdit* m_averaging;
    NumberEdit* m_debounce;
    QLabel* m_debounceLabel;
    QLabel* m_information;
    QRadioButton* m_ac;
    QRadioButton* m_dc;
    SpinButtons* m_thresholdSpin;
    SpinButtons* m_debounceSpin;
};

}  // namespace tsl::ui
