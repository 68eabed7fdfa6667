#pragma once

#include <string>
#include <vector>

#include "session/controller/session_controller.h"
#include "session/pages/page_checks.h"

class QWidget;

namespace tsl::ui {

// What a page needs of the main window.
class PageHost {
  public:
    virtual ~PageHost() = default;
    virtual session::SessionController& controller() = 0;
    // Plays and shows the notices in order.
    virtual void showNotices(const std::vector<session::PageNotice>& notices) = 0;
    virtual void tellUser(const session::Message& message) = 0;
    virtual session::Answer ask(const session::Message& question) = 0;
    virtual void playWarning() = 0;
    // GatherForm then RefreshForm.
    virtual void gatherAndRefresh() = 0;
};

// A page of the tab widget: its controls to and from its page data.
class ConfigurationPage {
  public:
    virtual ~ConfigurationPage() = default;
    // False, with the standard message and the focus on the field, when a
    // number field does not hold a number; the data then stays as it was.
    virtual bool readInto(session::Pages& pages) = 0;
    virtual void writeFrom(const session::Pages& pages) = 0;
    virtual void activated() {}
};

// The standard refusal of a field that does not hold a number.
inline constexpr const char* kNotANumber = "Please enter a number.";

}  // namespace tsl::ui
