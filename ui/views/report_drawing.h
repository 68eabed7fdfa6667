#pragma once

#include <string>
#include <vector>

#include "session/record/report.h"

class QPainter;

namespace tsl::ui {

// Draws the report's text runs on the 900 × 1200 grid stretched over the
// painter's page (its printable area): "Courier New", or the desktop's
// monospace font where it is missing.
void DrawReport(QPainter& painter, const std::vector<session::TextRun>& runs);

// Renders the report to a PDF file; false with the cause when it cannot.
bool WriteReportPdf(const std::string& path, const std::vector<session::TextRun>& runs,
                    std::string& cause);
// Several pages, each on the same grid; the title goes into the PDF's metadata.
bool WriteReportPdfPages(const std::string& path,
                         const std::vector<std::vector<session::TextRun>>& pages,
                         const std::string& title, std::string& cause);
// The same PDF in memory, for standard output.
bool RenderReportPdf(const std::vector<std::vector<session::TextRun>>& pages,
                     const std::string& title, std::string& bytes, std::string& cause);

}  // namespace tsl::ui
