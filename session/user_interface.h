#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "session/session_types.h"

namespace tsl::session {

// Everything the session shows or asks goes through this interface: the
// desktop program draws widgets, the command-line program writes to the
// terminal, tests record the calls and answer from a script.
class UserInterface {
  public:
    virtual ~UserInterface() = default;

    virtual void playSound(Sound sound) = 0;
    virtual Answer showMessage(const Message& message) = 0;

    // "Write the view to the form" and "read the form into the view": only
    // the user-editable fields (tag, descriptor, message) come back.
    virtual void showView(const ViewState& view) = 0;
    virtual void readView(ViewState& view) = 0;
    virtual void showProgress(int percent) = 0;
    virtual void showIndicator(Indicator indicator) = 0;
    virtual void showTitle(const std::string& title) = 0;
    virtual void setBusy(bool busy) = 0;
    virtual void setMenusEnabled(bool enabled) = 0;

    // The pages: which one is active, write a page's data to its controls,
    // read the active page's controls into its data.
    virtual Page activePage() = 0;
    virtual void writePage(Page page, const Pages& pages) = 0;
    virtual void readPage(Page page, Pages& pages) = 0;

    // The modeless dialogs.
    virtual void showDialog(Dialog dialog, bool shown) = 0;
    virtual void writeTableDialog(const TableDialogData& data) = 0;
    virtual void readTableDialog(TableDialogData& data) = 0;
    virtual void writeFactoryDialog(const FactoryDialogData& data) = 0;
    virtual void readFactoryDialog(FactoryDialogData& data) = 0;
    virtual void writeStatusDialog(const StatusDialogData& data) = 0;

    // A path, or nothing when the user cancelled.
    virtual std::optional<std::string> askFileName(const FileDialogRequest& request) = 0;

    // One-shot timer; the front end calls the session's OnStartupTimer when it fires.
    virtual void startTimer(std::chrono::milliseconds delay) = 0;

    // An activity has ended, completed or not; the front end shows the text
    // where the dialogs of the activity say nothing themselves.
    virtual void activityEnded(const ActivityEnd&) {}
};

}  // namespace tsl::session
