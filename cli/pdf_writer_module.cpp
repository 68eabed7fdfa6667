// The module qtx loads to write PDF files: the report's drawing on a GUI
// application that never needs a display.
#include <QGuiApplication>

#include "cli/pdf_writer_module.h"
#include "ui/views/report_drawing.h"

extern "C" __attribute__((visibility("default"))) void qtx_write_pdf(
    const tsl::cli::PdfRequest& request, tsl::cli::PdfResult& result) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "qtx";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    if (request.path.empty()) {
        result.ok =
            tsl::ui::RenderReportPdf(*request.pages, request.title, result.bytes, result.cause);
    } else {
        result.ok =
            tsl::ui::WriteReportPdfPages(request.path, *request.pages, request.title, result.cause);
    }
}
