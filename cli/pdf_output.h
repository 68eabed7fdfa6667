#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "session/record/report.h"

namespace tsl::cli {

// What a PDF holds and how its writing is told: the document's title, the
// JSON kind and the words before the file's name ("Report written to").
struct PdfDocument {
    std::vector<std::vector<session::TextRun>> pages;
    std::string title;
    const char* jsonKind;
    std::string writtenTo;
};

// Draws the pages into -o's file, or onto standard output for "-", and says
// so; the exit status.
int WritePdf(const Options& o, std::ostream& out, std::ostream& err, const PdfDocument& pdf);

}  // namespace tsl::cli
