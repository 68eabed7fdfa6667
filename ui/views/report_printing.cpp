/*
 * Builds the configuration report from the controller's current state and sends it to a printer, a
 * preview window or a PDF file. Printing and preview share one QPrinter, made at first use, and
 * the same painting path; the PDF export leaves that printer alone and hands the runs to
 * WriteReportPdf. The runs are built anew for each output, so none of them shows an earlier state
 * of the form.
 */
#include "ui/views/report_printing.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

#include "ui/views/report_drawing.h"

namespace tsl::ui {

QPrinter& ReportPrinting::printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *m_printer;
}

std::vector<session::TextRun> ReportPrinting::reportRuns() {
    // The page lists what the form shows, so the form is read first.
    m_controller.GatherForm();
    return session::BuildReport(m_controller.model(), m_controller.pages(), m_controller.view(),
                                m_controller.fileName());
}

void ReportPrinting::paintReport(QPrinter& target) {
    QPainter painter(&target);
    DrawReport(painter, reportRuns());
}

void ReportPrinting::print() {
    QPrintDialog dialog(&printer(), m_parent);
    if (dialog.exec() == QDialog::Accepted) {
        paintReport(printer());
    }
}

void ReportPrinting::printPreview() {
    QPrintPreviewDialog preview(&printer(), m_parent);
    // The preview may ask for its pages more than once while it is open, and each request gathers
    // the form again.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this](QPrinter* target) { paintReport(*target); });
    preview.exec();
}

void ReportPrinting::exportPdf() {
    auto request = session::SaveRequest("pdf", "PDF files");
    request.folder = session::SessionController::DefaultFolder();
    const auto path = m_ui.askFileName(request);
    if (!path) {
        return;
    }
    std::string cause;
    if (!WriteReportPdf(*path, reportRuns(), cause)) {
        (void)m_ui.showMessage({"ERROR", "Unable to open file\n\n" + *path + ": " + cause,
                                session::Icon::Exclamation, session::Buttons::Ok});
    }
}

}  // namespace tsl::ui
