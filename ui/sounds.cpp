/*
 * Plays the desktop's event sound for a session sound through libcanberra; without
 * QTX_HAVE_CANBERRA it compiles to silence.
 */
#include "ui/sounds.h"

#ifdef QTX_HAVE_CANBERRA
#include <canberra.h>
#endif

namespace tsl::ui {

namespace {

const char* eventId(session::Sound sound) {
    switch (sound) {
        case session::Sound::Warning:
            return "dialog-warning";
        case session::Sound::DataError:
            return "dialog-error";
        case session::Sound::SystemExclamation:
            return "dialog-warning";
        case session::Sound::SystemAsterisk:
            return "dialog-information";
    }
    return "bell";
}

}  // namespace

void PlaySound(session::Sound sound) {
#ifdef QTX_HAVE_CANBERRA
    // Made on the first call and kept for the program's life. If creation fails, the null pointer
    // is kept too, so later calls stay silent without trying again.
    static ca_context* context = [] {
        ca_context* made = nullptr;
        return ca_context_create(&made) == CA_SUCCESS ? made : nullptr;
    }();
    if (context != nullptr) {
        (void)ca_context_play(context, 0, CA_PROP_EVENT_ID, eventId(sound), nullptr);
    }
#else
    (void)eventId(sound);
#endif
}

}  // namespace tsl::ui
