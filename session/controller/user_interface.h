#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "session/controller/session_types.h"
#include "session/monitor/monitor_log.h"

namespace tsl::session {

// Everything the session shows or asks goes through this interface: the
// desktop program draws widgets, the command-line program writes to the
// terminal, tests record the calls and answer from a script.
class UserInterface {
  public:
    virtual ~UserInterface() = default;

    // Every front end answers questions; everything else has a no-op default,
    // so a front end overrides only what it shows.
    virtual Answer showMessage(const Message& message) = 0;
    virtual void playSound(Sound) {}

    // "Write the view to the form" and "read the form into the view": only
    // the user-editable fields (tag, descriptor, message) come back.
    virtual void showView(const ViewState&) {}
    virtual void readView(ViewState&) {}
    virtual void showProgress(int /*percent*/) {}
    virtual void showIndicator(Indicator) {}
    virtual void showTitle(const std::string&) {}
    virtual void setBusy(bool) {}
    virtual void setMenusEnabled(bool) {}

    // The pages: which one is active, write a page's data to its controls,
    // read the active page's controls into its data.
    virtual Page activePage() { return Page::Input; }
    virtual void writePage(Page, const Pages&) {}
    virtual void readPage(Page, Pages&) {}

    // The modeless dialogs.
    virtual void showDialog(Dialog, bool /*shown*/) {}
    virtual void writeTableDialog(const TableDialogData&) {}
    virtual void readTableDialog(TableDialogData&) {}
    virtual void writeFactoryDialog(const FactoryDialogData&) {}
    virtual void readFactoryDialog(FactoryDialogData&) {}
    virtual void writeStatusDialog(const StatusDialogData&) {}

    // A path, or nothing when the user cancelled.
    virtual std::optional<std::string> askFileName(const FileDialogRequest&) {
        return std::nullopt;
    }

    // One-shot timer; the front end calls the session's OnStartupTimer when it fires.
    virtual void startTimer(std::chrono::milliseconds /*delay*/) {}

    // One poll of monitoring: the values after the reply to 2, or a poll
    // that failed and ended the polling, with its outcome.
    virtual void liveSample(const MonitorSample&) {}

    // An activity has ended, completed or not; the front end shows the text
    // where the dialogs of the activity say nothing themselves.
    virtual void activityEnded(const ActivityEnd&) {}
    // The running activity changed (kIdle: none runs now).
    virtual void activityChanged(int /*activity*/) {}
};

}  // namespace tsl::session
