/*
 * Locks the main form and the pages in any activity but idle, then reopens the Trimming page alone
 * for the two user trims.
 */
#include "session/pages/form_editing.h"

#include "session/controller/session_types.h"

namespace tsl::session {

FormEditing EditingDuring(int activity) {
    FormEditing editing;
    if (activity == kIdle) {
        return editing;
    }
    editing.mainForm = false;
    editing.pages.fill(false);
    if (activity == kUserTrimLow || activity == kUserTrimHigh) {
        editing.pages[static_cast<std::size_t>(Page::Trimming)] = true;
    }
    return editing;
}

}  // namespace tsl::session
