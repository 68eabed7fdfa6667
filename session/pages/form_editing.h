#pragma once

#include <array>

namespace tsl::session {

// What the user may change while an activity runs. An operation reads the
// form when it starts and refreshes it as replies come: a value changed in
// between would be sent half-way or overwritten, so the main form, the mode
// list and the pages are read-only then. Only the user's output trim waits
// for the user, who types the meter's reading on the Trimming page.
struct FormEditing {
    bool mainForm = true;  // tag, descriptor, message, the measurement mode
    std::array<bool, 5> pages{true, true, true, true, true};  // in tab order
    bool operator==(const FormEditing&) const = default;
};

FormEditing EditingDuring(int activity);

}  // namespace tsl::session
