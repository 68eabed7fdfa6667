#pragma once

#include <QLockFile>
#include <memory>

namespace tsl::ui {

// The single-instance guard: a lock file in the runtime folder, which the
// system drops when the process dies.
class InstanceLock {
  public:
    InstanceLock();
    // Waits at most 500 ms; false when another copy holds the lock.
    bool acquire();

  private:
    std::unique_ptr<QLockFile> m_lock;
};

inline constexpr const char* kAlreadyRunning = "Cannot execute, there is a copy already running.";

}  // namespace tsl::ui
