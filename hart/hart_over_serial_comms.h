#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "hart/command.h"
#include "hart/command_runner.h"
#include "hart/frame.h"
#include "hart/ihart.h"
#include "hart/line_waits.h"
#include "hart/link.h"
#include "hart/outcome.h"
#include "hart/stop_signal.h"
#include "hart/timing.h"
#include "serial/port_opener.h"

namespace tsl::hart {

// One of the four open failures: the text the user is shown, and what the
// operating system said, for the detail line.
struct PortOpenFailure {
    std::string message;
    serial::Error cause;
};

using PortOpenFailureSink = std::function<void(const PortOpenFailure&)>;

// The four messages of a failed open, as the user sees them.
namespace open_messages {
inline constexpr const char* kCreate =
    "Could not open the com port. Check to make sure another process is not using this com port.";
inline constexpr const char* kReadSettings =
    "Could not read settings from the com port. Check to make sure another process is not using "
    "this com port.";
inline constexpr const char* kWriteSettings =
    "Could not write settings for the com port. Check to make sure another process is not using "
    "this com port.";
inline constexpr const char* kWriteTimeouts =
    "Could not write timeouts for the com port. Check to make sure another process is not using "
    "this com port.";
}  // namespace open_messages

// The outcome a reply's response code stands for.
Outcome OutcomeForResponseCode(std::uint8_t code, std::uint16_t command);

// IHart over a HART modem on a COM port. Settings are changed only while no
// exchange runs; the program's chaining guarantees that, so there is no lock.
class HartOverSerialComms final : public Link {
  public:
    explicit HartOverSerialComms(serial::PortOpener opener = serial::databasePortOpener(),
                                 Timing timing = {}, PortOpenFailureSink failureSink = nullptr);
    ~HartOverSerialComms() override;

    bool Transact(HARTCommandData& command) override;
    bool TransactAlternate(HARTCommandData& command) override;
    void SetPollingAddress(std::uint8_t address) override { m_pollingAddress = address; }
    std::uint8_t GetPollingAddress() const override { return m_pollingAddress; }
    void SetLongAddress(const std::vector<std::uint8_t>& address) override {
        m_longAddress = address;
    }
    std::vector<std::uint8_t> GetLongAddress() const override { return m_longAddress; }
    void SetTag(const std::vector<std::uint8_t>& tag) override { m_tag = tag; }
    std::vector<std::uint8_t> GetTag() const override { return m_tag; }
    void SetLongTag(const std::vector<std::uint8_t>& longTag) override { m_longTag = longTag; }
    std::vector<std::uint8_t> GetLongTag() const override { return m_longTag; }
    bool SetBaudRate(std::uint32_t rate) override;
    std::uint32_t GetBaudRate() const override { return m_baudRate; }
    void SetPort(std::uint8_t number) override;
    std::uint8_t GetPort() const override { return m_openPortNumber; }
    void SetRetries(std::uint8_t retries) override { m_retries = retries; }
    std::uint8_t GetRetries() const override { return m_retries; }
    bool SetFlag(bool flag) override { return m_flag = flag; }
    bool GetFlag() const override { return m_flag; }
    void SetReserved1(std::uint32_t) override {}
    std::uint32_t GetReserved1() const override { return 0; }
    void SetReserved2(std::uint32_t) override {}
    std::uint32_t GetReserved2() const override { return 0; }
    void SetReserved3(std::uint32_t) override {}
    std::uint32_t GetReserved3() const override { return 0; }

    // The steps of Transact, public so that tools can run them one by one.
    bool EnsurePortOpen();
    bool OpenPort();
    bool Identify(std::uint32_t mode);
    // silenceMeansAbsent: a scan's question, answered "nobody" by the line's
    // silence for the bus's limit.
    Outcome IdentifyWithOutcome(std::uint32_t mode, bool silenceMeansAbsent = false);
    bool TransactLongFrame(HARTCommandData& command);

    // The transport's own worker, which StartCommand uses once the transport
    // is made active. Its stop request ends an exchange at its next wait and
    // skips the remaining retries.
    CommandWorker& Worker() override { return *m_worker; }
    // Makes this the ActiveTransport with its worker; the destructor undoes it.
    void Activate() override;

    bool IsPortOpen() const override { return m_port != nullptr; }
    Outcome Listen(std::chrono::steady_clock::time_point until,
                   const std::function<void(const std::vector<std::uint8_t>&)>& heard,
                   const std::function<bool()>& stopped) override;
    void SetFrameObserver(FrameObserver observer) override { m_observer = std::move(observer); }
    void SetOpenFailureSink(PortOpenFailureSink sink);
    const Timing& GetTiming() const { return m_timing; }
    // The clock the bus waits read (the scan's silence, the quiet before a
    // retry); tests pass their own.
    void SetClock(SteadyClock clock) { m_clock = std::move(clock); }

    static const std::set<std::uint32_t>& AllowedBaudRates();
    // "\\.\COM<n>"; empty for numbers the two-digit path cannot hold.
    static std::string DevicePathFor(std::uint8_t number);

  private:
    Outcome ResolveAddress(HARTCommandData& command);
    // The fast profile's command 0: the identification's reply, when it came
    // from the device already known. False when the command must go out.
    bool AnswerFromIdentification(HARTCommandData& command) const;
    // Send and receive with retries; the last attempt's outcome. A retry
    // waits until the line has been quiet for RT1, so that a late reply is
    // never talked over.
    Outcome Exchange(bool longFrame, std::uint8_t command, const Bytes& data,
                     std::span<std::uint8_t> reply, ReplyFrame& frame, milliseconds settleAfterSend,
                     bool silenceMeansAbsent = false);
    // Each master waits for its slot on the bus before each request; as
    // primary, a request of another primary heard meanwhile ends the wait.
    LineWait WaitForOurTurn();
    // Before a retry: until the line has been quiet for RT1.
    LineWait WaitForQuietLine();
    std::optional<std::chrono::microseconds> SilentAddressWait(std::size_t requestBytes) const;
    static Outcome ClassifyReceive(ReceiveOutcome received, const ReplyFrame& frame,
                                   std::uint8_t command);
    bool ReplyMatches(const ReplyFrame& frame, bool longFrame, std::uint8_t command) const;
    bool StopRequested() const;
    void ClosePort();
    void Fail(const char* message, serial::Error cause);
    // The frame's length in bytes; 0 when nothing went out.
    std::size_t Send(bool longFrame, std::uint8_t command, const Bytes& data,
                     std::uint8_t pollingAddress = 0);
    ReceiveOutcome Receive(std::span<std::uint8_t> replyArea, ReplyFrame& frame,
                           std::optional<std::uint8_t> firstByte = std::nullopt);

    serial::PortOpener m_opener;
    Timing m_timing;
    SteadyClock m_clock = [] { return std::chrono::steady_clock::now(); };
    PortOpenFailureSink m_failureSink;
    std::unique_ptr<CommandWorker> m_worker;
    StopSignal* m_stop;  // the worker's; there from construction on
    FrameObserver m_observer;

    std::unique_ptr<serial::Port> m_port;
    std::uint8_t m_openPortNumber = 1;
    std::uint8_t m_requestedPortNumber = 0;
    std::uint32_t m_baudRate = 1200;
    std::uint8_t m_retries = 2;
    std::uint8_t m_pollingAddress = 0;
    std::uint8_t m_searchAddress = 0;                  // short frames (identification) go here
    std::uint8_t m_sentMasterBit = kPrimaryMasterBit;  // the last request's
    // When our last transaction on this open line ended; none before the first.
    std::optional<SteadyTime> m_ownTransactionEnded;
    std::vector<std::uint8_t> m_longAddress;
    // The device whose command 0 completed on this port and poll address, and
    // the last identification's reply (status bytes first).
    std::vector<std::uint8_t> m_knownAddress;
    std::vector<std::uint8_t> m_identityReply;
    std::vector<std::uint8_t> m_tag;
    std::vector<std::uint8_t> m_longTag;
    bool m_flag = false;
};

}  // namespace tsl::hart
