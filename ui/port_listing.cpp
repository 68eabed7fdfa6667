/*
 * Runs the port listing on a detached thread and posts the result back; the shared pointer keeps
 * the directory alive until the listing ends.
 */
#include "ui/port_listing.h"

#include <QPointer>
#include <thread>

#include "ui/ui_poster.h"

namespace tsl::ui {

void ListPortsOffThread(std::shared_ptr<session::CableDirectory> directory, QObject* context,
                        std::function<void(std::vector<session::PortRecord>)> then) {
    UiPoster* const poster = &ApplicationPoster();
    QPointer<QObject> alive(context);
    std::thread([directory = std::move(directory), poster, alive, then = std::move(then)] {
        auto ports = std::make_shared<std::vector<session::PortRecord>>(directory->list(true));
        poster->post([alive, then, ports] {
            // Tested when the posted call runs, as the context may be destroyed during the
            // listing.
            if (alive != nullptr) {
                then(std::move(*ports));
            }
        });
    }).detach();
}

}  // namespace tsl::ui
