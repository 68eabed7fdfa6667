#pragma once

#include <functional>

#include "session/controller/session_types.h"

class QWidget;

namespace tsl::ui {

// Every message box of the program goes through here, so tests answer it
// from a script instead of a real modal wait.
using MessageAnswerer = std::function<session::Answer(const session::Message&)>;
void SetMessageAnswerer(MessageAnswerer answerer);  // nullptr: real message boxes

session::Answer ShowMessage(QWidget* parent, const session::Message& message);

}  // namespace tsl::ui
