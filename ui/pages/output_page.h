#pragma once

#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>

#include "session/plans/transfer_preview.h"
#include "ui/pages/number_edit.h"
#include "ui/window/page_host.h"

namespace tsl::ui {

// The Output page: currents at the range ends, damping, fail and display modes.
class OutputPage : public QWidget, public ConfigurationPage {
    Q_OBJECT
  public:
    OutputPage(PageHost& host, QWidget* parent = nullptr);

    bool readInto(session::Pages& pages) override;
    void writeFrom(const session::Pages& pages) override;
    void activated() override;
    // The configuration being edited, drawn from input to loop current.
    void showTransfer(const session::TransferPreview& preview);

  private:
    session::OutputPageData& data();
    bool read();
    void write();
    void check(session::CheckResult (*rule)(session::OutputPageData&));
    void scrolled(QScrollBar* bar, int action,
                  void (*rule)(session::OutputPageData&, session::ScrollAction, int));
    void setBars();

    PageHost& m_host;
    class TransferPreviewView* m_preview;
    NumberEdit* m_damping;
    NumberEdit* m_lower;
    NumberEdit* m_upper;
    QScrollBar* m_lowerBar;
    QScrollBar* m_upperBar;
    QScrollBar* m_dampingBar;
    QRadioButton* m_failLow;
    QRadioButton* m_failHigh;
    QRadioButton* m_display[4];
    QLabel* m_hint;
};

}  // namespace tsl::ui
