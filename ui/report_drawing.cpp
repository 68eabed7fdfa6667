/*
 * Draws the report's text runs with any painter, and writes them as a one-page PDF through the
 * same drawing function. Positions are in report units, which the painter scales to its device.
 * Writing returns false with a cause when the file cannot be opened or the painter cannot begin or
 * end.
 */
#include "ui/report_drawing.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tsl::ui {

namespace {

QFont reportFont(session::ReportFont kind) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    // Without Courier New the system's fixed-pitch font keeps the columns aligned. Size and style
    // are set afterwards, as this assignment replaces the whole font.
    if (!QFontDatabase::families().contains(QStringLiteral("Courier New"))) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    }
    font.setPixelSize(16);
    font.setBold(kind != session::ReportFont::Normal);
    font.setUnderline(kind == session::ReportFont::BoldUnderlined);
    return font;
}

}  // namespace

void DrawReport(QPainter& painter, const std::vector<session::TextRun>& runs) {
    painter.save();
    // Maps the report's size onto the device's viewport, so font pixels and box heights are report
    // units too and keep their proportions at any resolution.
    painter.setWindow(0, 0, session::kReportWidth, session::kReportHeight);
    for (const auto& run : runs) {
        painter.setFont(reportFont(run.font));
        // y is the text's top line, as the report's rows are laid out.
        const QRect box(run.x, run.y, session::kReportWidth - run.x, 18);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromStdString(run.text));
    }
    painter.restore();
}

bool WriteReportPdf(const std::string& path, const std::vector<session::TextRun>& runs,
                    std::string& cause) {
    const QString file = QString::fromStdString(path);
    {
        // Opening the file first yields the system's error text for the cause. This empties an
        // existing file, and the block closes it again before the PDF writer opens it.
        QFile probe(file);
        if (!probe.open(QIODevice::WriteOnly)) {
            cause = probe.errorString().toStdString();
            return false;
        }
    }
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("QTX Configuration"));
    writer.setCreator(QStringLiteral("QTX Configuration"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        cause = "cannot draw into the PDF file";
        return false;
    }
    DrawReport(painter, runs);
    // Ending the painter completes the PDF, so success is reported only after it.
    if (!painter.end()) {
        cause = "cannot finish the PDF file";
        return false;
    }
    return true;
}

}  // namespace tsl::ui
