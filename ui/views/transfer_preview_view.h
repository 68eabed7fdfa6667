#pragma once

#include <QChartView>

#include "session/plans/transfer_preview.h"

namespace tsl::ui {

// The configuration being edited drawn as input → loop current: NE 43's
// bands shaded, the stretch the Parts do not define dashed, the fail current red.
class TransferPreviewView : public QChartView {
    Q_OBJECT
  public:
    explicit TransferPreviewView(QWidget* parent = nullptr);
    void show(const session::TransferPreview& preview);
    // The points last drawn, by segment (tests look at them).
    int pointsIn(session::PreviewSegment segment) const;

  private:
    session::TransferPreview m_preview;
};

}  // namespace tsl::ui
