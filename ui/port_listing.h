#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "session/port_choice.h"

namespace tsl::ui {

// Lists the machine's ports, availability tested, on a thread of its own (a
// listing opens every serial device and takes its time), and hands the list
// to `then` on the UI thread, unless `context` is gone by then.
void ListPortsOffThread(std::shared_ptr<session::CableDirectory> directory, QObject* context,
                        std::function<void(std::vector<session::PortRecord>)> then);

}  // namespace tsl::ui
