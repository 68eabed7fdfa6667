/*
 * Keeps one process-wide map from peer name to connector, guarded by a mutex that each function
 * here takes. openPeer copies the connector under the lock and runs the copy after releasing it,
 * so a peer unregistered in the meantime does not pull the function away from a call in progress.
 */
#include "serial/peer_registry.h"

#include <map>
#include <mutex>

namespace tsl::serial {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, PeerConnector> peers;
};

// A function-local static is built on first use, so a PeerRegistration with static storage can
// register before main whatever the initialisation order.
Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

void registerPeer(const std::string& name, PeerConnector connector) {
    std::lock_guard lock(registry().mutex);
    registry().peers[name] = std::move(connector);
}

void unregisterPeer(const std::string& name) {
    std::lock_guard lock(registry().mutex);
    registry().peers.erase(name);
}

OpenResult openPeer(const std::string& name) {
    PeerConnector connector;
    {
        std::lock_guard lock(registry().mutex);
        const auto found = registry().peers.find(name);
        if (found != registry().peers.end()) {
            connector = found->second;
        }
    }
    if (!connector) {
        OpenResult missing;
        missing.error =
            Error{ErrorKind::Missing, 0, "peer " + name, "no such simulator is running"};
        return missing;
    }
    // Called outside the lock: a connector may take its time or register others.
    return connector();
}

PeerRegistration::PeerRegistration(std::string name, PeerConnector connector)
    : m_name(std::move(name)) {
    registerPeer(m_name, std::move(connector));
}

PeerRegistration::~PeerRegistration() {
    unregisterPeer(m_name);
}

}  // namespace tsl::serial
