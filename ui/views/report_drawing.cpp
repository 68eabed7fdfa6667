/*
 * Paints report pages made of positioned text runs and turns them into PDF, in a file or in
 * memory. Both ways of making a PDF go through DrawPages, which sets up the writer and calls
 * DrawReport for each page. Failures come back as false with the reason in cause.
 */
#include "ui/views/report_drawing.h"

#include <QBuffer>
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
    if (!QFontDatabase::families().contains(QStringLiteral("Courier New"))) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    }
    // Set after the family is settled, so the fallback font gets the same size and weight. The
    // size is in the report's own units, which DrawReport scales to the page.
    font.setPixelSize(16);
    font.setBold(kind != session::ReportFont::Normal);
    font.setUnderline(kind == session::ReportFont::BoldUnderlined);
    return font;
}

}  // namespace

void DrawReport(QPainter& painter, const std::vector<session::TextRun>& runs) {
    painter.save();
    // Maps report coordinates onto whatever the painter draws on, so one layout fits any
    // resolution. The save and restore around it give the caller back its own window and font.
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
    return WriteReportPdfPages(path, {runs}, "QTX Configuration", cause);
}

namespace {

bool DrawPages(QPdfWriter& writer, const std::vector<std::vector<session::TextRun>>& pages,
               const std::string& title, std::string& cause) {
    // Size and margins must be set before the painter begins, as that opens the first page.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator(QStringLiteral("QTX Configuration"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        cause = "cannot draw into the PDF file";
        return false;
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Beginning the painter has already opened page one, so only later pages ask for a new
        // one; if that fails at i = 1, the message names page 2. An empty list still leaves one
        // blank page.
        if (i > 0 && !writer.newPage()) {
            painter.end();
            cause = "cannot start page " + std::to_string(i + 1) + " of the PDF file";
            return false;
        }
        DrawReport(painter, pages[i]);
    }
    if (!painter.end()) {
        cause = "cannot finish the PDF file";
        return false;
    }
    return true;
}

}  // namespace

bool WriteReportPdfPages(const std::string& path,
                         const std::vector<std::vector<session::TextRun>>& pages,
                         const std::string& title, std::string& cause) {
    const QString file = QString::fromStdString(path);
    {
        // Tried first because QFile can say why a path is not writable. This empties an existing
        // file, even if drawing fails later. The block closes the probe before the writer opens
        // the same path.
        QFile probe(file);
        if (!probe.open(QIODevice::WriteOnly)) {
            cause = probe.errorString().toStdString();
            return false;
        }
    }
    QPdfWriter writer(file);
    return DrawPages(writer, pages, title, cause);
}

bool RenderReportPdf(const std::vector<std::vector<session::TextRun>>& pages,
                     const std::string& title, std::string& bytes, std::string& cause) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the writer before the buffer is read. On failure, bytes keeps what it
        // held.
        QPdfWriter writer(&buffer);
        if (!DrawPages(writer, pages, title, cause)) {
            return false;
        }
    }
    // The length is passed explicitly, since PDF data may contain zero bytes.
    bytes.assign(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size()));
    return true;
}

}  // namespace tsl::ui
