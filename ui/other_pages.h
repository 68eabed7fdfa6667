#pragma once

#include <QLabel>
#include <QWidget>

#include "ui/page_host.h"

namespace tsl::ui {

// The Trimming and Custom Curve pages until their controls are built: they
// show what the device model holds and leave the page data as it is.
class SummaryPage : public QWidget, public ConfigurationPage {
    Q_OBJECT
  public:
    enum class Kind { Trimming, CustomCurve };
    SummaryPage(Kind kind, QWidget* parent = nullptr);

    bool readInto(session::Pages&) override { return true; }
    void writeFrom(const session::Pages& pages) override;

  private:
    Kind m_kind;
    QLabel* m_text;
};

}  // namespace tsl::ui
