/*
 * Writes finished pages as a PDF through a function from a module loaded at run time, so a missing
 * module is an ordinary file error. An empty request path brings the bytes back in memory for
 * standard output; otherwise the module writes the file and the result is told as text or JSON.
 */
#include "cli/pdf_output.h"

#include <ostream>

#include "cli/json_documents.h"
#include "cli/module_loader.h"
#include "cli/pdf_writer_module.h"
#include "cli/qtx_app.h"
#include "cli/qtx_session.h"

namespace tsl::cli {

int WritePdf(const Options& o, std::ostream& out, std::ostream& err, const PdfDocument& pdf) {
    std::string cause;
    // dlsym knows no types: the exported function must keep exactly the signature of
    // WritePdfFunction.
    const auto write = reinterpret_cast<WritePdfFunction>(
        LoadModuleFunction(kPdfWriterModule, kPdfWriterSymbol, cause));
    if (write == nullptr) {
        return Failure(o, out, err, "file", "cannot write a PDF: " + cause, kExitFile);
    }
    PdfRequest request;
    request.pages = &pdf.pages;
    request.title = pdf.title;
    PdfResult result;
    if (IsStandardStream(o.output)) {
        write(request, result);
        if (!result.ok || !WriteToStandardOutput(out, result.bytes.data(), result.bytes.size())) {
            // Told on err alone, even with --json, because out carries the PDF's bytes.
            err << "qtx: cannot write the PDF to standard output " << result.cause << "\n";
            return kExitFile;
        }
        return kExitOk;
    }
    request.path = *o.output;
    write(request, result);
    if (!result.ok) {
        return Failure(o, out, err, "file", "cannot write " + *o.output + ": " + result.cause,
                       kExitFile);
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
