#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tsl::sim {

// What the simulated meter does wrong, when told to.
enum class MeterFault { None, Volts, Overload, Silent };

struct MeterServerOptions {
    std::string address = "127.0.0.1";  // loopback unless told
    std::uint16_t port = 0;             // 0: one the system picks
    double noiseMicroamps = 0.0;        // ± this much on each reading
    MeterFault fault = MeterFault::None;
};

// A bench multimeter on the loop, speaking SCPI over TCP as such meters do
// (*IDN?, CONF?, FUNC?, READ?, MEAS:CURR:DC?), that reads the simulated
// loop's true current. sigrok's scpi-dmm driver knows meters by model, so it
// names itself as one of the models that driver knows. It is a peer: it
// shares no code with the program's meter client.
class MeterServer {
  public:
    using TrueCurrent = std::function<double()>;  // mA

    MeterServer(TrueCurrent current, MeterServerOptions options = {});
    ~MeterServer();
    MeterServer(const MeterServer&) = delete;
    MeterServer& operator=(const MeterServer&) = delete;

    // Binds and starts serving; false with the cause.
    bool start(std::string& error);
    std::uint16_t port() const { return m_port; }
    void stop();
    void setFault(MeterFault fault);
    // How many readings it gave.
    int readings() const { return m_readings.load(); }

  private:
    void serve();
    // The answer to one line; empty: none.
    std::string answer(const std::string& line);

    TrueCurrent m_current;
    MeterServerOptions m_options;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::uint16_t m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    MeterFault m_fault;
    std::string m_function = "CURR";
    std::atomic<int> m_readings{0};
    std::uint32_t m_noiseState = 12345;
};

}  // namespace tsl::sim
