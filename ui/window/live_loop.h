#pragma once

#include <QString>
#include <atomic>
#include <memory>
#include <optional>

#include "hart/outcome.h"
#include "session/devices/heard_frame.h"
#include "session/devices/universal_device.h"
#include "session/devices/universal_edits.h"

class QWidget;

namespace tsl::ui {

class MainWindow;

// What a listen has heard, counted on the link's worker; `stop` ends it.
struct ListenCounts {
    std::atomic<bool> stop{false};
    session::HeardTally heard;
};

// The window's part in sharing a live loop: the devices on it are found
// and another maker's shown, a device in burst mode is offered to be stopped
// (and started again when the window closes), and the loop is followed
// without a byte sent.
class LiveLoopWork {
  public:
    explicit LiveLoopWork(MainWindow& window) : m_window(window) {}

    // Comms › Find Devices: scans the loop; the dialog stays until closed.
    class FindDevicesDialog* findDevices();
    // The device chosen in Find Devices becomes the current one.
    void useFoundDevice(const session::FoundDevice& device);
    // Reads and shows a device that is not a QTX (the Generic device view).
    void showGenericDevice(int pollAddress);
    // Its fields as typed there: reviewed, written, read back and recorded.
    void writeGenericDevice(const session::TypedUniversal& typed);
    class GenericDeviceDialog* genericDeviceDialog() {
        return m_genericDevice;
    }
    // Monitoring › Loop Check: the loop against a reference meter.
    class LoopCheckDialog* loopCheck();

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
    class GenericDeviceDialog* m_genericDevice = nullptr;
    class LoopCheckDialog* m_loopCheck = nullptr;
    QWidget* m_burstOffer = nullptr;
    std::optional<int> m_burstToRestore;  // the command of a burst this program stopped
    bool m_burstRestored = false;
    bool m_restoringBurst = false;  // the burst is being started again before closing
    std::shared_ptr<ListenCounts> m_listen;
};

}  // namespace tsl::ui
