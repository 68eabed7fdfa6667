#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/texts/translation.h"

namespace tsl::session {

// The choice of COM port and the cable's HART set-up, without widgets: the
// Comms menu's entries, the "Select Com Port" dialog's state, the check of the
// stored port at start-up and the port change with the cable's configuration
// saved, set up and restored. What it needs of the port library comes through
// CableDirectory.

struct PortRecord {
    int port = 0;
    std::string name;
    int kind = 0;          // 2: the maker's USB HART cable
    int availability = 0;  // 1: free
};

struct CableTriple {
    int interfaceMode = 0;
    int baudRate = 0;
    int parity = 0;
    bool operator==(const CableTriple&) const = default;
};

struct CableConfiguration {
    CableTriple volatileTriple;
    CableTriple nonVolatileTriple;
    bool operator==(const CableConfiguration&) const = default;
};

inline constexpr CableConfiguration kFactoryCable{{1, -1, 65535}, {1, -1, 65535}};
inline constexpr CableTriple kHartSetup{3, -1, 111};
inline constexpr int kCableKind = 2;

class CableDirectory {
  public:
    virtual ~CableDirectory() = default;
    virtual std::vector<PortRecord> list(bool testAvailability) = 0;
    // The port with its availability tested; nothing when it is not present.
    virtual std::optional<PortRecord> find(int port) = 0;
    virtual std::optional<CableConfiguration> configuration(int port) = 0;
    virtual void setVolatile(int port, const CableTriple& triple) = 0;
    virtual void setNonVolatile(int port, const CableTriple& triple) = 0;
    virtual void setDefault(int port) = 0;

    // Hot-plug: onChange(arrived, port) comes on another thread when a port
    // with a COM number comes or goes. A directory that cannot watch never
    // calls it; stopping waits until no call is under way.
    using ConnectionHandler = std::function<void(bool arrived, int port)>;
    virtual void watchConnections(ConnectionHandler onChange) { (void)onChange; }
    virtual void stopWatching() {}
};

// --- Comms menu and dialog ---

struct CommsMenuEntry {
    std::string text;  // "COM3", "COM4 (TSLUSBCable)"
    int port = 0;
    bool checked = false;
    bool enabled = true;
};
// The port entries (none with more than 10 ports); "Select Com Port" follows,
// after a separator when there are entries.
std::vector<CommsMenuEntry> CommsMenuEntries(const std::vector<PortRecord>& ports, int current);

struct SelectPortState {
    int selected = -1;  // index into the list, -1 for none
    bool okEnabled = false;
};
SelectPortState OpenSelectPort(const std::vector<PortRecord>& ports, int initialPort);
bool SelectPortOkEnabled(const std::vector<PortRecord>& ports, int selected);
inline constexpr const char* kSelectPortText = TrNoop(
    "Session",
    "Please select a com port.\n\nIf the OK button is grayed out, this indicates that the "
    "selected port is unavailable for this application because another resource is currently "
    "using it");

// --- Stored port at start-up ---

enum class StoredPort { Usable, NoPorts, AskBusy, AskMissing, SelectAtOnce };
// From one listing of the machine's ports, with their availability tested.
StoredPort CheckStoredPort(const std::vector<PortRecord>& ports, int port);
std::string StoredPortQuestion(StoredPort step, int port);
inline constexpr const char* kNoPortsText = TrNoop(
    "Session",
    "There are no COM ports available on this machine.\nThe configuration opening, modifying, "
    "and saving facilities are still available");

// --- Port change ---

// The port the transport was last set up for, and the cable's own
// configuration as it was found there.
struct CableRecord {
    int port = 0;
    std::string name;
    int kind = 0;
    int availability = 3;
    CableConfiguration saved;
    bool removed = false;  // the port's device was unplugged while recorded
};

struct PortChangeHooks {
    std::function<void(int port)> setTransportPort;  // 0 closes the port
    std::function<void(int percent)> progress;
    std::function<void()> indicateCable;
    std::function<void(std::chrono::milliseconds)> sleep;
};

// Leaves the recorded port (restoring its cable) and takes the new one (setting
// a cable up for HART). Blocks for the port waits: run it off the UI thread.
void ChangePort(CableDirectory& directory, CableRecord& cable, int newPort,
                const PortChangeHooks& hooks);
// The system says a port's device went away. True when it was the recorded
// port: nothing is restored on it until it returns, and no wait is spent on it.
bool NoteRemoval(CableRecord& cable, int port);
// The recorded port came back after its removal: it is taken again with the
// same set-up (a cable's configuration read afresh, the HART set-up written).
// True when it was; blocks like ChangePort.
bool RetakePort(CableDirectory& directory, CableRecord& cable, int port,
                const PortChangeHooks& hooks);

// At program end: the recorded port's cable gets its configuration back.
void RestoreCable(CableDirectory& directory, CableRecord& cable, const PortChangeHooks& hooks);

}  // namespace tsl::session
