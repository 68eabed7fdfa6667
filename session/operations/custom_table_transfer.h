#pragma once

#include <optional>
#include <string>

#include "session/controller/session_types.h"
#include "session/operations/operation.h"

namespace tsl::session {

class SessionController;

// The custom table read from the device or written to it: the chain table's
// table transfer as an operation, so the window's table dialog and
// `qtx table` run it the same way on the one runner.
class CustomTableTransfer final : public Operation {
  public:
    enum class Direction { Read, Write };
    CustomTableTransfer(SessionController& controller, Direction direction)
        : m_controller(controller), m_direction(direction) {}

    OperationStep Next() override;
    void TakeActivity(const ActivityEnd* end) override;
    std::optional<hart::Outcome> Failure() const override;
    std::string Name() const override {
        return m_direction == Direction::Read ? "Reading the custom table"
                                              : "Writing the custom table";
    }

    // It did not start (refused, or the user said no).
    bool refused() const { return m_done && !m_end; }
    // How the transfer ended; nothing when it did not start.
    const std::optional<ActivityEnd>& end() const { return m_end; }

  private:
    SessionController& m_controller;
    Direction m_direction;
    bool m_done = false;
    std::optional<ActivityEnd> m_end;
};

}  // namespace tsl::session
