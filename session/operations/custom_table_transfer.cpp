/*
 * Runs a table upload or download as a one-step operation: Next gives the runner a start and a
 * stop function, and TakeActivity ends the operation and keeps the ending that Failure reads.
 */
#include "session/operations/custom_table_transfer.h"

#include "session/controller/session_controller.h"

namespace tsl::session {

OperationStep CustomTableTransfer::Next() {
    if (m_done) {
        return OperationStep::Done();
    }
    auto& c = m_controller;
    const bool read = m_direction == Direction::Read;
    return OperationStep::Run({[&c, read] {
                                   if (read) {
                                       c.TableUpload();
                                   } else {
                                       c.TableDownload();
                                   }
                                   // A controller still idle after the call means no transfer
                                   // started.
                                   return c.activity() != kIdle;
                               },
                               [&c] { c.Stop(); }});
}

void CustomTableTransfer::TakeActivity(const ActivityEnd* end) {
    m_done = true;
    // A null end leaves m_end empty, so refused() is true and Failure() reports nothing.
    if (end != nullptr) {
        m_end = *end;
    }
}

std::optional<hart::Outcome> CustomTableTransfer::Failure() const {
    if (m_end && !m_end->outcome.ok()) {
        return m_end->outcome;
    }
    return std::nullopt;
}

}  // namespace tsl::session
