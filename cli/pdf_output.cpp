#include "cli/pdf_output.h"

#include <QGuiApplication>
#include <ostream>

#include "cli/json_documents.h"
#include "cli/qtx_app.h"
#include "cli/qtx_session.h"
#include "ui/report_drawing.h"

namespace tsl::cli {

int WritePdf(const Options& o, std::ostream& out, std::ostream& err, const PdfDocument& pdf) {
    // Fonts and the PDF writer need a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "qtx";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    std::string cause;
    if (IsStandardStream(o.output)) {
        std::string bytes;
        if (!ui::RenderReportPdf(pdf.pages, pdf.title, bytes, cause) ||
            !WriteToStandardOutput(out, bytes.data(), bytes.size())) {
            err << "qtx: cannot write the PDF to standard output " << cause << "\n";
            return kExitFile;
        }
        return kExitOk;
    }
    if (!ui::WriteReportPdfPages(*o.output, pdf.pages, pdf.title, cause)) {
        return Failure(o, out, err, "file", "cannot write " + *o.output + ": " + cause, kExitFile);
    }
    if (o.json) {
        auto doc = Document(pdf.jsonKind);
        doc["file"] = *o.output;
        doc["pages"] = pdf.pages.size();
        out << JsonLine(doc);
    } else {
        out << pdf.writtenTo << " " << *o.output << "\n";
    }
    return kExitOk;
}

}  // namespace tsl::cli
