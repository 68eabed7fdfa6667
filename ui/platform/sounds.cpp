/*
 * Plays the session's sounds through libcanberra when the program is built with QTX_HAVE_CANBERRA,
 * and is silent otherwise. Each sound is mapped to an event name, which is played on one context
 * shared by all calls.
 */
#include "ui/platform/sounds.h"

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
    // Reached only by a value that matches none of the cases above.
    return "bell";
}

}  // namespace

void PlaySound(session::Sound sound) {
#ifdef QTX_HAVE_CANBERRA
    // Set up once, at the first sound. A failure is kept as null too, so later calls do nothing
    // and do not try again.
    static ca_context* context = [] {
        ca_context* made = nullptr;
        if (ca_context_create(&made) != CA_SUCCESS) {
            return static_cast<ca_context*>(nullptr);
        }
        // libcanberra picks the driver the desktop has (PulseAudio, PipeWire's
        // Pulse server, ALSA...) or the one CANBERRA_DRIVER names.
        (void)ca_context_change_props(made, CA_PROP_APPLICATION_NAME, "QTX Configuration",
                                      CA_PROP_APPLICATION_ID, "com.tessaline.qtx_configuration",
                                      nullptr);
        if (ca_context_open(made) != CA_SUCCESS) {
            ca_context_destroy(made);
            return static_cast<ca_context*>(nullptr);
        }
        return made;
    }();
    if (context != nullptr) {
        (void)ca_context_play(context, 0, CA_PROP_EVENT_ID, eventId(sound), nullptr);
    }
#else
    (void)eventId(sound);
#endif
}

}  // namespace tsl::ui
