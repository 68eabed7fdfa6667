/*
 * Makes a simulated transmitter reachable under a peer name, like a serial port that can be
 * opened, unplugged and opened again. Each open runs connect(), which creates a pair of memory
 * ports, gives one end to a new TransmitterServer and returns the other. Devices, faults, the log
 * and the other master's script are kept here as well as passed to the current server, so that the
 * next connection starts with them too.
 */
#include "sim/in_process.h"

#include <cerrno>

#include "sim/foreign_device.h"

namespace tsl::sim {

InProcessTransmitter::InProcessTransmitter(std::string peerName,
                                           std::shared_ptr<Transmitter> transmitter)
    : m_name(std::move(peerName)), m_transmitter(std::move(transmitter)) {
    // Comes after the members are set, because connect() can be called as soon as the name is
    // known.
    serial::registerPeer(m_name, [this] { return connect(); });
}

InProcessTransmitter::~InProcessTransmitter() {
    // The name goes first, so that no new open finds this object while its server is being taken
    // down.
    serial::unregisterPeer(m_name);
    std::lock_guard lock(m_mutex);
    m_server.reset();
}

serial::OpenResult InProcessTransmitter::connect() {
    {
        std::lock_guard lock(m_mutex);
        // Fails the way a missing device file would, with ENOENT.
        if (m_unplugged) {
            return serial::OpenResult{
                nullptr, serial::Error{serial::ErrorKind::Missing, ENOENT, m_name, "unplugged"}};
        }
    }
    auto [master, device] = serial::makeMemoryPair();
    // Taken before the port moves into the server; the line check and unplug() need it afterwards.
    serial::MemoryPort* deviceEnd = device.get();
    auto server = std::make_unique<TransmitterServer>(m_transmitter, std::move(device));
    // The modem runs at 1200 baud, 8 data bits, odd parity: anything else is noise to it.
    server->setLineCheck([deviceEnd] {
        const auto line = deviceEnd->peerLineState();
        return line.settings.baudRate == 1200 && line.settings.dataBits == 8 &&
               line.settings.parity == serial::Parity::Odd && line.settings.stopBits == 1;
    });
    // Held from copying the settings until the server is stored. A setter running at the same
    // moment either comes first and is copied here, or comes later and finds the new server.
    std::lock_guard lock(m_mutex);
    for (const auto& other : m_others) {
        server->addDevice(other);
    }
    server->setFaults(m_faults);
    server->setFrameLog(m_log);
    server->setOtherMaster(m_otherMaster);
    m_server = std::move(server);  // the previous line, if any, goes dead
    m_deviceEnd = deviceEnd;
    return serial::OpenResult{std::move(master), {}};
}

void InProcessTransmitter::addDevice(std::shared_ptr<Transmitter> device) {
    std::lock_guard lock(m_mutex);
    m_others.push_back(device);
    if (m_server) {
        m_server->addDevice(std::move(device));
    }
}

void InProcessTransmitter::unplug() {
    std::lock_guard lock(m_mutex);
    m_unplugged = true;
    // Ends the current connection, while the flag turns away later opens.
    if (m_deviceEnd != nullptr) {
        m_deviceEnd->hangUp();
    }
}

void InProcessTransmitter::plugIn() {
    std::lock_guard lock(m_mutex);
    // Does not revive a connection that was hung up; the master has to open the port again.
    m_unplugged = false;
}

// Null before the first open. The pointer lasts only until the next connect() replaces the server.
TransmitterServer* InProcessTransmitter::server() {
    std::lock_guard lock(m_mutex);
    return m_server.get();
}

std::vector<MasterFrame> InProcessTransmitter::receivedFrames() {
    std::lock_guard lock(m_mutex);
    // Covers the current connection only, since each open starts a new server.
    return m_server ? m_server->receivedFrames() : std::vector<MasterFrame>{};
}

void InProcessTransmitter::setFaults(const Faults& faults) {
    std::lock_guard lock(m_mutex);
    m_faults = faults;
    if (m_server) {
        m_server->setFaults(faults);
    }
}

void InProcessTransmitter::setFrameLog(FrameLog log) {
    std::lock_guard lock(m_mutex);
    m_log = log;
    if (m_server) {
        m_server->setFrameLog(std::move(log));
    }
}

void InProcessTransmitter::setOtherMaster(std::optional<OtherMasterScript> script) {
    std::lock_guard lock(m_mutex);
    m_otherMaster = script;
    if (m_server) {
        m_server->setOtherMaster(script);
    }
}

BusCounts InProcessTransmitter::busCounts() {
    std::lock_guard lock(m_mutex);
    return m_server ? m_server->busLog().counts() : BusCounts{};
}

bool InProcessTransmitter::serveMeter(std::uint16_t port, std::string& error) {
    MeterServerOptions options;
    options.port = port;
    options.noiseMicroamps = 0.5;
    // The reading captures the shared transmitter, not this object, so it does not depend on this
    // object's lifetime.
    auto meter = std::make_unique<MeterServer>(
        [transmitter = m_transmitter] {
            return static_cast<double>(transmitter->trueLoopCurrent());
        },
        options);
    if (!meter->start(error)) {
        return false;
    }
    // Stored only once it has started; a failed start leaves an earlier meter in place.
    m_meter = std::move(meter);
    return true;
}

std::unique_ptr<InProcessTransmitter> MakeDemoLine(std::string peerName) {
    TransmitterState state;
    state.dacOffset = 0.03f;
    state.dacGain = 1.0015f;
    auto line = std::make_unique<InProcessTransmitter>(std::move(peerName),
                                                       std::make_shared<Transmitter>(state));
    // No server exists yet, so the device is just remembered, and connect() adds it on each open.
    line->addDevice(std::make_shared<Transmitter>(ForeignDeviceState(kDemoForeignAddress)));
    return line;
}

}  // namespace tsl::sim
