#pragma once

// The PDF writer lives in a module of its own, loaded only by the commands
// that write PDF files, so the rest of qtx does not load the Qt GUI
// libraries. Both sides are built from this tree with one compiler, so C++
// types cross the boundary.

#include <string>
#include <vector>

#include "session/record/report.h"

namespace tsl::cli {

// The module's file name, and the one function it exports.
inline constexpr const char* kPdfWriterModule = "qtx-pdf.so";
inline constexpr const char* kPdfWriterSymbol = "qtx_write_pdf";

struct PdfRequest {
    const std::vector<std::vector<session::TextRun>>* pages = nullptr;
    std::string title;
    std::string path;  // empty: the bytes go into `bytes`
};

struct PdfResult {
    bool ok = false;
    std::string bytes;
    std::string cause;
};

using WritePdfFunction = void (*)(const PdfRequest& request, PdfResult& result);

}  // namespace tsl::cli
