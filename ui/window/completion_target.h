#pragma once

#include <memory>

#include "hart/completion.h"
#include "ui/window/ui_poster.h"

namespace tsl::ui {

// Hands a finished command from the worker to the UI thread and waits until
// the UI thread handled it. Close lets a waiting worker go at once, so the
// window can join it while closing; a handover that arrives after Close is
// dropped without touching the command.
class QtCompletionTarget final : public hart::CompletionTarget {
  public:
    QtCompletionTarget(UiPoster* poster, hart::CompletionHandler handler);
    void Deliver(bool result, hart::HARTCommand* command) override;
    void Close();

  private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    UiPoster* m_poster;
};

}  // namespace tsl::ui
