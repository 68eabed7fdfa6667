#pragma once

#include <QPrinter>
#include <memory>
#include <string>
#include <vector>

#include "session/controller/session_controller.h"
#include "session/controller/user_interface.h"
#include "session/record/report.h"

class QWidget;

namespace tsl::ui {

// File › Print, Print Preview and Export PDF: the configuration report of
// what the form shows, on a printer the session keeps (its settings stay
// between prints) or in a PDF file.
class ReportPrinting {
  public:
    // The user interface asks for the PDF's file and tells a failure.
    ReportPrinting(QWidget* parent, session::SessionController& controller,
                   session::UserInterface& ui)
        : m_parent(parent), m_controller(controller), m_ui(ui) {}

    void print();
    void printPreview();
    void exportPdf();
    // The printer the report goes to (File › Page Setup changes it).
    QPrinter& printer();

  private:
    std::vector<session::TextRun> reportRuns();
    void paintReport(QPrinter& target);

    QWidget* m_parent;
    session::SessionController& m_controller;
    session::UserInterface& m_ui;
    std::unique_ptr<QPrinter> m_printer;
};

}  // namespace tsl::ui
