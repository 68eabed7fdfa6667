/*
 * Implements the New, Open, Save and Save As commands for the configuration file. They run when
 * the session is idle and end early, without a message of their own, when the user cancels. Saving
 * first gathers the form into the model and then writes the model; opening and resetting change
 * the model and then refresh the form from it.
 */
#include <cstdlib>
#include <filesystem>

#include "device/configuration_file.h"
#include "session/custom_table_file.h"
#include "session/session_controller.h"
#include "session/texts.h"

namespace tsl::session {

namespace {

FileDialogRequest lowerCaseDialog(bool save) {
    return {save, "qtx", "*.qtx", "QTX Configuration Files (*.qtx)|*.qtx|",
            SessionController::DefaultFolder()};
}

FileDialogRequest upperCaseDialog() {
    return {true, "QTX", "*.QTX", "QTX Configuration Files (*.QTX)|*.QTX|",
            SessionController::DefaultFolder()};
}

}  // namespace

// An unset or empty HOME gives a path relative to the current directory. The folder is named here,
// not created.
std::string SessionController::DefaultFolder() {
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home && *home ? home : ".") / "My Tessaline Data" / "QTX")
        .string();
}

void SessionController::FileNew() {
    if (refuseUnless({kIdle}, "Must be idle before creating a file.")) {
        return;
    }
    if (ask("Warning", "Do you really want to reset to the default configuration ?") !=
        Answer::Yes) {
        return;
    }
    // FileSave() compares with this exact name to know that it must ask for a path.
    m_fileName = "untitled.qtx";
    ApplyDefaultConfiguration(m_model, m_today.value_or(Today()));
    ResetTable(m_table);
    // The table is reset in either case; the dialog is rewritten just when it is open.
    if (m_tableShown) {
        m_ui.writeTableDialog(m_table);
    }
    RefreshForm();
}

void SessionController::FileOpen() {
    if (refuseUnless({kIdle}, "Must be idle before opening a file.")) {
        return;
    }
    const auto path = m_ui.askFileName(lowerCaseDialog(false));
    if (!path) {
        return;
    }
    m_fileName = *path;
    if (!device::LoadConfigurationFile(*path, m_model).ok) {
        warn("ERROR", "Unable to open file");
        return;
    }
    SetSensorLimits(m_model);
    RefreshForm();
}

// The title changes after a successful save, so a failed one leaves the old title showing.
void SessionController::saveTo(const std::string& path) {
    if (!device::SaveConfigurationFile(path, m_model).ok) {
        warn("ERROR", "Unable to open file");
        return;
    }
    m_ui.showTitle(WindowTitle(m_fileName));
}

void SessionController::FileSave() {
    if (refuseUnless({kIdle}, "Must be idle before saving a file.")) {
        return;
    }
    // Without this, edits still in the form would be missing from the saved file.
    GatherForm();
    if (m_fileName == "untitled.qtx") {
        const auto path = m_ui.askFileName(lowerCaseDialog(true));
        if (!path) {
            return;
        }
        m_fileName = *path;
    }
    saveTo(m_fileName);
}

void SessionController::FileSaveAs() {
    if (refuseUnless({kIdle}, "Must be idle before saving a file.")) {
        return;
    }
    GatherForm();
    const auto path = m_ui.askFileName(upperCaseDialog());
    if (!path) {
        return;
    }
    m_fileName = *path;
    saveTo(m_fileName);
}

}  // namespace tsl::session
