#include <cstdlib>
#include <filesystem>

#include "device/configuration_file.h"
#include "session/controller/session_controller.h"
#include "session/files/custom_table_file.h"
#include "session/pages/texts.h"
#include "session/texts/translation.h"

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

std::string SessionController::DefaultFolder() {
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home && *home ? home : ".") / "My Tessaline Data" / "QTX")
        .string();
}

void SessionController::FileNew() {
    if (!idleAndConfirmed(
            Tr("Session", "Must be idle before creating a file."), Tr("Session", "Warning"),
            Tr("Session", "Do you really want to reset to the default configuration ?"))) {
        return;
    }
    m_fileName = "untitled.qtx";
    m_shortFileBytes = 0;
    m_formComplete = true;
    ApplyDefaultConfiguration(m_model, m_today.value_or(Today()));
    ResetTable(m_table);
    if (m_tableShown) {
        m_ui.writeTableDialog(m_table);
    }
    RefreshForm();
}

void SessionController::FileOpen() {
    if (refuseUnless({kIdle}, Tr("Session", "Must be idle before opening a file."))) {
        return;
    }
    const auto path = m_ui.askFileName(lowerCaseDialog(false));
    if (!path) {
        return;
    }
    OpenFile(*path);
}

bool SessionController::OpenFile(const std::string& path) {
    // A refused file never becomes the document: Save would write over it.
    if (!LoadDocument(path)) {
        return false;
    }
    m_fileName = path;
    RefreshForm();
    return true;
}

bool SessionController::LoadDocument(const std::string& path) {
    auto loaded = m_model;
    const auto result = device::LoadConfigurationFile(path, loaded);
    if (!result.ok) {
        warn(Tr("Session", "ERROR"), Say(Tr("Session", "Unable to open file\n\n%s: %s"),
                                         path.c_str(), result.cause.c_str()));
        m_ui.activityEnded(
            {kIdle, hart::Outcome::of(hart::OutcomeKind::InvalidReply),
             Say(Tr("Session", "Unable to open %s: %s"), path.c_str(), result.cause.c_str())});
        return false;
    }
    m_model = std::move(loaded);
    m_formComplete = true;
    m_shortFileBytes = 0;
    if (result.bytes < device::kConfigurationImageSize) {
        // Older versions may have written fewer fields; the rest keep their values.
        m_shortFileBytes = result.bytes;
        warn(Tr("Session", "Warning"),
             Say(Tr("Session",
                    "The file held only %zu of the %zu bytes of a configuration; the "
                    "settings beyond them keep their present values."),
                 result.bytes, device::kConfigurationImageSize));
    }
    // The file has no units codes: take the ones the default configuration
    // gives the file's measurement mode, so a Period file is not sent in Hz.
    const bool timeMode = m_model.measurementMode >= 1 && m_model.measurementMode <= 3;
    m_model.pvUnits = m_model.rangeUnits = timeMode ? kSecondsUnitsCode : kHertzUnitsCode;
    SetSensorLimits(m_model);
    return true;
}

void SessionController::saveTo(const std::string& path) {
    const auto saved = device::SaveConfigurationFile(path, m_model);
    if (!saved.ok) {
        warn(Tr("Session", "ERROR"), Say(Tr("Session", "Unable to open file\n\n%s: %s"),
                                         path.c_str(), saved.cause.c_str()));
        m_ui.activityEnded(
            {kIdle, hart::Outcome::of(hart::OutcomeKind::InvalidReply),
             Say(Tr("Session", "Unable to save %s: %s"), path.c_str(), saved.cause.c_str())});
        return;
    }
    m_ui.showTitle(WindowTitle(m_fileName));
}

void SessionController::FileSave() {
    if (refuseUnless({kIdle}, Tr("Session", "Must be idle before saving a file."))) {
        return;
    }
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
    if (refuseUnless({kIdle}, Tr("Session", "Must be idle before saving a file."))) {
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
