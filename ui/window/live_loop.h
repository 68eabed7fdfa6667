#pragma once

#include <QString>
#include <atomic>
#include <memory>
#include <optional>

#include "hart/outcome.h"
#include "session/devices/heard_frame.h"

class QWidget;

namespace tsl::ui {

class MainWindow;

// What a listen has heard, counted on the link's worker; `stop` ends it.
struct ListenCounts {
    std::atomic<bool> stop{false};
    session::HeardTally heard;
};

// The window's part in sharing a live loop: a device in burst mode is offered
// to be stopped (and started again when the window closes), and the loop is
// followed without a byte sent.
class LiveLoopWork {
  public:
    explicit LiveLoopWork(MainWindow& window) : m_window(window) {}

    // A device in burst mode: the status area offers to stop it, once a session.
    void offerBurstStop(const QString& notice, int command);
    void stopBurst();
    // True when the close waits for the burst to be started again.
    bool restoreBurstBeforeClose();
    // Monitoring › Listen.
    void setListening(bool on);
    // The window is closing: a listen under way ends.
    void endListen();

  private:
    void listeningEnded(const hart::Outcome& ended);

    MainWindow& m_window;
    QWidget* m_burstOffer = nullptr;
    std::optional<int> m_burstToRestore;  // the command of a burst this program stopped
    bool m_burstRestored = false;
    bool m_restoringBurst = false;  // the burst is being started again before closing
    std::shared_ptr<ListenCounts> m_listen;
};

}  // namespace tsl::ui
