/*
 * Draws a transfer preview as a chart of loop current against input, over the shaded bands. Each
 * show() keeps a copy of the preview, empties the chart and builds axes, bands and lines anew, so
 * nothing carries over from the last drawing. Counting by segment works on the kept copy and not
 * on the chart's series.
 */
#include "ui/views/transfer_preview_view.h"
#include "ui/platform/widget_helpers.h"

#include <QAreaSeries>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>

namespace tsl::ui {

TransferPreviewView::TransferPreviewView(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("transferPreview"));
    setAccessibleName(tr("Transfer preview"));
    setAccessibleDescription(
        tr("The loop current for each input of the configuration being edited, with NAMUR NE 43's "
           "measuring and failure bands"));
    viewport()->setAccessibleName(accessibleName());
    setMinimumHeight(220);
    FollowDesktopTheme(chart());
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setLocalizeNumbers(true);
}

void TransferPreviewView::show(const session::TransferPreview& preview) {
    m_preview = preview;
    auto* c = chart();
    c->removeAllSeries();
    // The series go first, so no series is left attached to an axis being deleted. removeAxis()
    // hands the axis back to the caller, so without the delete each call would leave the old pair
    // behind.
    for (auto* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    c->setTitle(tr("Transfer preview"));
    auto* xAxis = new QValueAxis;
    // Equal ends would give an axis without width, so the upper end is at least 1.0 above the
    // lower: 50 to 50 is shown as 50 to 51.
    xAxis->setRange(preview.inputLow, std::max(preview.inputHigh, preview.inputLow + 1.0));
    xAxis->setTitleText(tr("Input (%1)").arg(QString::fromStdString(preview.inputUnit)));
    auto* yAxis = new QValueAxis;
    yAxis->setRange(0.0, 25.0);
    yAxis->setTitleText(tr("Loop current (mA)"));
    c->addAxis(xAxis, Qt::AlignBottom);
    c->addAxis(yAxis, Qt::AlignLeft);
    // A series has to be in the chart before it can be attached to the chart's axes, hence this
    // order.
    const auto attach = [&](QAbstractSeries* series) {
        c->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    };
    // NE 43's bands, shaded across the inputs shown.
    const auto band = [&](double fromMa, double toMa, const QColor& colour, const QString& name) {
        auto* lower = new QLineSeries;
        auto* upper = new QLineSeries;
        lower->append({{preview.inputLow, fromMa}, {preview.inputHigh, fromMa}});
        upper->append({{preview.inputLow, toMa}, {preview.inputHigh, toMa}});
        auto* area = new QAreaSeries(upper, lower);
        // The area does not own its edges: they go with it.
        upper->setParent(area);
        lower->setParent(area);
        QColor fill = colour;
        fill.setAlpha(50);
        area->setBrush(fill);
        area->setPen(Qt::NoPen);
        area->setName(name);
        attach(area);
    };
    band(21.0, 25.0, QColor(200, 40, 40), tr("NE 43 failure"));
    // The empty name keeps this band's marker out of the legend, where the upper failure band
    // already stands for both.
    band(0.0, 3.6, QColor(200, 40, 40), QString());
    band(3.8, 20.5, QColor(40, 160, 40), tr("NE 43 measuring band"));
    // One line a run of one segment.
    std::size_t start = 0;
    bool namedUndefined = false;
    bool namedFail = false;
    bool namedRange = false;
    // Here end is the last index of the run, inclusive. Five points with the segments Range,
    // Range, Undefined, Undefined, Undefined give one line over 0 to 1 and another over 2 to 4;
    // nothing joins point 1 to point 2.
    while (start < preview.points.size()) {
        std::size_t end = start;
        while (end + 1 < preview.points.size() &&
               preview.points[end + 1].segment == preview.points[start].segment) {
            ++end;
        }
        auto* line = new QLineSeries;
        for (std::size_t i = start; i <= end; ++i) {
            line->append(preview.points[i].input, preview.points[i].currentMa);
        }
        QPen pen(QColor(20, 40, 80), 2.0);
        switch (preview.points[start].segment) {
            case session::PreviewSegment::Range:
                // The first run of a kind carries its name; later runs get an empty one and so
                // lose their marker below.
                line->setName(namedRange ? QString() : tr("Output"));
                namedRange = true;
                break;
            case session::PreviewSegment::Undefined:
                pen.setStyle(Qt::DashLine);
                line->setName(namedUndefined ? QString() : tr("Not defined: saturation"));
                namedUndefined = true;
                break;
            case session::PreviewSegment::Fail:
                pen.setColor(QColor(200, 0, 0));
                line->setName(namedFail ? QString() : tr("Fail current"));
                namedFail = true;
                break;
        }
        line->setPen(pen);
        attach(line);
        start = end + 1;
    }
    // The legend names each kind once.
    for (auto* marker : c->legend()->markers()) {
        marker->setVisible(!marker->label().isEmpty());
    }
}

int TransferPreviewView::pointsIn(session::PreviewSegment segment) const {
    return static_cast<int>(
        std::count_if(m_preview.points.begin(), m_preview.points.end(),
                      [segment](const session::PreviewPoint& p) { return p.segment == segment; }));
}

}  // namespace tsl::ui
