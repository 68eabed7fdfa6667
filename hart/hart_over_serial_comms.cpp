#include "hart/hart_over_serial_comms.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "hart/frame_follower.h"
#include "hart/packed_ascii.h"

namespace tsl::hart {

namespace {

constexpr std::size_t kTagCharacters = 8;
constexpr std::size_t kLongTagBytes = 32;

// What a wait on the line means for the exchange of `command`.
Outcome OutcomeOfWait(const LineWait& wait, std::uint8_t command) {
    if (wait.stopped) {
        return Outcome::of(OutcomeKind::Stopped, 0, command);
    }
    if (!wait.failure.empty()) {
        auto gone = Outcome::of(OutcomeKind::PortGone, 0, command);
        gone.cause = wait.failure;
        return gone;
    }
    if (wait.otherPrimary) {
        return Outcome::of(OutcomeKind::AnotherPrimary, 0, command);
    }
    if (wait.turnMissed) {
        auto missed = Outcome::of(OutcomeKind::NoResponse, 0, command);
        missed.cause = "the loop was never quiet for our turn";
        return missed;
    }
    return Outcome::completed();
}

void printToStandardError(const PortOpenFailure& failure) {
    std::cerr << "Error: " << failure.message;
    if (failure.cause) {
        std::cerr << " (" << failure.cause.text() << ")";
    }
    std::cerr << '\n';
}

}  // namespace

HartOverSerialComms::HartOverSerialComms(serial::PortOpener opener, Timing timing,
                                         PortOpenFailureSink failureSink)
    : m_opener(std::move(opener)),
      m_timing(timing),
      m_worker(std::make_unique<CommandWorker>(*this)),
      m_stop(&m_worker->Stop()) {
    m_worker->SetSettles(timing.line == LineKind::Serial);
    SetOpenFailureSink(std::move(failureSink));
}

HartOverSerialComms::~HartOverSerialComms() {
    // The worker may be inside an exchange on this object: it goes first.
    m_worker->Shutdown();
    if (ActiveTransport == this) {
        ActiveTransport = nullptr;
        ActiveWorker = nullptr;
    }
    ClosePort();
}

void HartOverSerialComms::Activate() {
    ActiveTransport = this;
    ActiveWorker = m_worker.get();
}

void HartOverSerialComms::SetOpenFailureSink(PortOpenFailureSink sink) {
    m_failureSink = sink ? std::move(sink) : PortOpenFailureSink(printToStandardError);
}

const std::set<std::uint32_t>& HartOverSerialComms::AllowedBaudRates() {
    static const std::set<std::uint32_t> rates{110,   300,   600,    1200,   2400,
                                               4800,  9600,  14400,  19200,  38400,
                                               56000, 57600, 115200, 128000, 256000};
    return rates;
}

std::string HartOverSerialComms::DevicePathFor(std::uint8_t number) {
    if (number == 0 || number > 99) {
        return {};
    }
    return "\\\\.\\COM" + std::to_string(number);
}

bool HartOverSerialComms::Transact(HARTCommandData& command) {
    if (!EnsurePortOpen()) {
        command.outcome = Outcome::of(OutcomeKind::PortUnavailable, 0, command.commandNumber);
        return false;
    }
    const auto resolved = ResolveAddress(command);
    if (!resolved.ok()) {
        command.outcome = resolved;
        return false;
    }
    if (AnswerFromIdentification(command)) {
        return true;
    }
    const bool answered = TransactLongFrame(command);
    if (answered && command.addressMode == 0 && command.commandNumber == 0 &&
        command.outcome.ok()) {
        m_knownAddress = m_longAddress;
    }
    return answered;
}

bool HartOverSerialComms::AnswerFromIdentification(HARTCommandData& command) const {
    if (!m_timing.reuseKnownIdentity || command.addressMode != 0 || command.commandNumber != 0 ||
        m_knownAddress.empty() || m_knownAddress != m_longAddress || m_identityReply.size() < 2) {
        return false;
    }
    command.commError = 0;
    command.responseCode = m_identityReply[0];
    command.deviceStatus = m_identityReply[1];
    command.replyData.assign(m_identityReply.begin() + 2, m_identityReply.end());
    command.outcome = OutcomeForResponseCode(command.responseCode, command.commandNumber);
    return true;
}

bool HartOverSerialComms::TransactAlternate(HARTCommandData&) {
    return false;
}

bool HartOverSerialComms::SetBaudRate(std::uint32_t rate) {
    if (AllowedBaudRates().count(rate) == 0) {
        return false;
    }
    m_baudRate = rate;
    return true;
}

void HartOverSerialComms::SetPort(std::uint8_t number) {
    m_requestedPortNumber = number;
    if (number == 0) {
        m_openPortNumber = 0;
        ClosePort();
    }
}

Outcome HartOverSerialComms::Listen(
    std::chrono::steady_clock::time_point until,
    const std::function<void(const std::vector<std::uint8_t>&)>& heard,
    const std::function<bool()>& stopped) {
    if (!EnsurePortOpen()) {
        return Outcome::of(OutcomeKind::PortUnavailable);
    }
    // Receive only: the modem keys its carrier on RTS.
    if (auto error = m_port->setRts(false)) {
        auto gone = Outcome::of(OutcomeKind::PortGone);
        gone.cause = error.text();
        ClosePort();
        return gone;
    }
    FrameFollower follower;
    while (m_clock() < until && !StopRequested() && !(stopped && stopped())) {
        const ByteRead byte = ReadOneByte(*m_port);
        if (!byte.callOk) {
            auto gone = Outcome::of(OutcomeKind::PortGone);
            gone.cause = byte.failure;
            ClosePort();
            return gone;
        }
        if (!byte.got || !follower.take(byte.value)) {
            continue;
        }
        if (m_observer) {
            m_observer(FrameDirection::Received, follower.frame());
        }
        if (heard) {
            heard(follower.frame());
        }
    }
    // The line was followed, not our own transaction: the next request
    // listens first again.
    m_ownTransactionEnded.reset();
    return StopRequested() || (stopped && stopped()) ? Outcome::of(OutcomeKind::Stopped)
                                                     : Outcome::completed();
}

bool HartOverSerialComms::EnsurePortOpen() {
    if (m_port && m_openPortNumber != m_requestedPortNumber) {
        ClosePort();
    }
    if (m_port) {
        return true;
    }
    if (m_requestedPortNumber == 0) {
        return false;
    }
    m_openPortNumber = m_requestedPortNumber;
    return OpenPort();
}

bool HartOverSerialComms::OpenPort() {
    ClosePort();
    const std::string path = DevicePathFor(m_openPortNumber);
    if (path.empty()) {
        Fail(open_messages::kCreate, serial::Error{serial::ErrorKind::InvalidArgument, 0,
                                                   "COM" + std::to_string(m_openPortNumber),
                                                   "only COM1 to COM99 can be used"});
        return false;
    }
    auto opened = m_opener(path);
    if (!opened.ok()) {
        Fail(open_messages::kCreate, opened.error);
        return false;
    }
    m_port = std::move(opened.port);

    serial::LineSettings settings;
    if (auto error = m_port->readSettings(settings)) {
        ClosePort();
        Fail(open_messages::kReadSettings, error);
        return false;
    }
    settings.baudRate = m_baudRate;
    settings.dataBits = 8;
    settings.parity = serial::Parity::Odd;
    settings.stopBits = 1;
    settings.flowControl = false;
    if (auto error = m_port->applySettings(settings)) {
        ClosePort();
        Fail(open_messages::kWriteSettings, error);
        return false;
    }
    if (auto error = m_port->setReadTimeouts({m_timing.readTimeoutPerByte, milliseconds{0}})) {
        ClosePort();
        Fail(open_messages::kWriteTimeouts, error);
        return false;
    }
    return true;
}

void HartOverSerialComms::ClosePort() {
    m_knownAddress.clear();         // a device may be swapped while no port is open
    m_ownTransactionEnded.reset();  // a line opened again is followed afresh
    if (m_port) {
        m_port->close();
        m_port.reset();
    }
}

void HartOverSerialComms::Fail(const char* message, serial::Error cause) {
    m_failureSink(PortOpenFailure{message, std::move(cause)});
}

Outcome HartOverSerialComms::ResolveAddress(HARTCommandData& command) {
    if ((command.searchAddress & 0x3F) != m_searchAddress) {
        m_knownAddress.clear();  // another place on the loop, perhaps another device
    }
    m_searchAddress = command.searchAddress & 0x3F;
    switch (command.addressMode) {
        case 0:
            m_pollingAddress = command.pollingAddress;
            return IdentifyWithOutcome(0, command.silenceMeansAbsent);
        case 2:
            return (command.commandNumber & 0xFF) == 11 ? Outcome::completed()
                                                        : IdentifyWithOutcome(2);
        case 3:
            return (command.commandNumber & 0xFF) == 21 ? Outcome::completed()
                                                        : IdentifyWithOutcome(3);
        case 1:
        case 4:
        case 5:
        case 6:
            return Outcome::completed();
        default:
            return Outcome::of(OutcomeKind::NoResponse, 0, command.commandNumber);
    }
}

std::size_t HartOverSerialComms::Send(bool longFrame, std::uint8_t command, const Bytes& data,
                                      std::uint8_t pollingAddress) {
    if (!m_port) {
        return 0;
    }
    std::vector<std::uint8_t> frame;
    // A reply is ours when it carries the master bit this request was sent
    // with: the primary's, as the short frame and the stored address have it.
    if (longFrame) {
        LongAddress address{};
        std::copy_n(m_longAddress.begin(), address.size(), address.begin());
        frame = BuildLongFrame(address, command, data);
        m_sentMasterBit = address[0] & kPrimaryMasterBit;
    } else {
        frame = BuildShortFrame(pollingAddress, command, data);
        m_sentMasterBit = kPrimaryMasterBit;
    }
    if (m_timing.role == MasterRole::Secondary) {
        SetMasterBit(frame, 0);
        m_sentMasterBit = 0;
    }
    if (m_observer && !frame.empty()) {
        m_observer(FrameDirection::Sent, frame);
    }
    // A late reply to an earlier request must not be taken for this one.
    (void)m_port->purge(serial::PurgeTarget::Input);
    return SendFrame(*m_port, frame) ? frame.size() : 0;
}

ReceiveOutcome HartOverSerialComms::Receive(std::span<std::uint8_t> replyArea, ReplyFrame& frame,
                                            std::optional<std::uint8_t> firstByte) {
    if (!m_port) {
        return ReceiveOutcome::ReadFailed;
    }
    const auto outcome = ReceiveReply(*m_port, m_timing, replyArea, frame, m_stop, firstByte);
    if (m_observer) {
        // A bursting device's frames came first; the trace shows them as heard.
        for (const auto& burst : frame.bursts) {
            m_observer(FrameDirection::Received, burst);
        }
        if (!frame.raw.empty()) {
            m_observer(FrameDirection::Received, frame.raw);
        }
    }
    return outcome;
}

bool HartOverSerialComms::StopRequested() const {
    return m_stop->Requested();
}

std::optional<std::chrono::microseconds> HartOverSerialComms::SilentAddressWait(
    std::size_t requestBytes) const {
    const auto bus =
        BusTiming(m_baudRate, m_timing.role).SilentAddressWait(m_timing.line, requestBytes);
    if (bus && m_timing.silentAddressWait) {
        return std::chrono::microseconds{*m_timing.silentAddressWait};
    }
    return bus;
}

LineWait HartOverSerialComms::WaitForQuietLine() {
    if (!m_port || m_timing.line == LineKind::Network) {
        return {};  // a gateway keeps its own line's turns
    }
    const BusTiming bus(m_baudRate, m_timing.role);
    const std::chrono::microseconds quiet =
        m_timing.quietBeforeRetry ? std::chrono::microseconds{*m_timing.quietBeforeRetry}
                                  : bus.Rt1();
    // The longest frame a device sends, then the quiet: a line that never
    // falls silent is not waited on for ever.
    constexpr std::size_t kLongestFrameCharacters = 20 + 12 + 255 + 1;
    const auto deadline = m_clock() + bus.Characters(kLongestFrameCharacters) + quiet;
    return WaitForQuiet(*m_port, quiet, deadline, m_stop, m_clock);
}

LineWait HartOverSerialComms::WaitForOurTurn() {
    if (!m_port || m_timing.line == LineKind::Network) {
        return {};  // a gateway keeps the turns of its own line
    }
    // Two of the other master's transactions, then give up rather than wait
    // for ever.
    constexpr std::chrono::seconds kLongestWaitForTurn{3};
    const BusTiming bus(m_baudRate, m_timing.role);
    TurnRules rules;
    rules.ownTransactionEnded = m_ownTransactionEnded;
    if (!m_ownTransactionEnded) {
        // A line not yet followed: listen longer than any master's RT1, so
        // that a master that is polling is heard before our first byte.
        rules.quiet = m_timing.quietBeforeFirst
                          ? std::chrono::microseconds{*m_timing.quietBeforeFirst}
                          : BusTiming(m_baudRate, MasterRole::Secondary).Rt1() + bus.Rt2();
    }
    if (m_timing.otherMastersSlot) {
        rules.slot = std::chrono::microseconds{*m_timing.otherMastersSlot};
    }
    return WaitForTurn(
        *m_port, bus, m_clock() + kLongestWaitForTurn, m_stop, m_clock,
        [this](const std::vector<std::uint8_t>& frame) {
            if (m_observer) {
                m_observer(FrameDirection::Received, frame);
            }
        },
        rules);
}

Outcome HartOverSerialComms::Exchange(bool longFrame, std::uint8_t command, const Bytes& data,
                                      std::span<std::uint8_t> reply, ReplyFrame& frame,
                                      milliseconds settleAfterSend, bool silenceMeansAbsent) {
    Outcome last = Outcome::of(OutcomeKind::NoResponse, 0, command);
    // A wait on the line that ends the exchange; a port that failed is closed.
    const auto endedBy = [this](Outcome outcome) {
        if (outcome.kind == OutcomeKind::PortGone) {
            ClosePort();
        }
        return outcome;
    };
    for (int attempt = 0; attempt <= m_retries; ++attempt) {
        if (StopRequested()) {
            return Outcome::of(OutcomeKind::Stopped, 0, command);
        }
        // A retry waits for a quiet line, a secondary master for its turn.
        const auto quiet = OutcomeOfWait(attempt > 0 ? WaitForQuietLine() : LineWait{}, command);
        const auto ready = quiet.ok() ? OutcomeOfWait(WaitForOurTurn(), command) : quiet;
        if (!ready.ok()) {
            return endedBy(ready);
        }
        const auto sentAt = m_clock();
        const std::size_t sentBytes = Send(longFrame, command, data, m_searchAddress);
        const bool sent = sentBytes > 0;
        // A scanned address: the line's silence for the bus's limit is the
        // answer, not the receive's own waits.
        std::optional<std::uint8_t> firstByte;
        const auto silentLimit =
            sent && silenceMeansAbsent ? SilentAddressWait(sentBytes) : std::nullopt;
        if (silentLimit) {
            const auto heard = FirstByteBefore(*m_port, sentAt + *silentLimit, m_stop, m_clock);
            if (const auto waited = OutcomeOfWait(heard, command); !waited.ok()) {
                return endedBy(waited);
            }
            if (!heard.byte) {
                // The line was quiet for RT1: the other master's slot has passed.
                m_ownTransactionEnded = m_clock() - BusTiming(m_baudRate, m_timing.role).Rt2();
                frame = ReplyFrame{};
                last = Outcome::of(OutcomeKind::NoResponse, 0, command);
                last.cause = m_port->takeNotice();
                continue;
            }
            firstByte = heard.byte;
        }
        // An address that answers is read as any other: the rest of the settle.
        const auto settled = std::chrono::duration_cast<milliseconds>(m_clock() - sentAt);
        const auto settle = firstByte ? settleAfterSend - settled : settleAfterSend;
        if (settle.count() > 0 && m_stop->WaitFor(settle)) {
            return Outcome::of(OutcomeKind::Stopped, 0, command);
        }
        const auto received = Receive(reply, frame, firstByte);
        // Whatever came back, our transaction is over: the other master's
        // slot begins.
        m_ownTransactionEnded = m_clock();
        if (received == ReceiveOutcome::Stopped) {
            return Outcome::of(OutcomeKind::Stopped, 0, command);
        }
        last = sent ? ClassifyReceive(received, frame, command)
                    : Outcome::of(OutcomeKind::PortGone, 0, command);
        if (last.kind == OutcomeKind::PortGone) {
            last.cause = frame.readFailure;
        } else if (last.kind == OutcomeKind::NoResponse && m_port) {
            last.cause = m_port->takeNotice();  // a server that answered for its device
        }
        if (last.kind == OutcomeKind::PortGone) {
            // A vanished port answers no retry; the next command opens it again.
            ClosePort();
            return last;
        }
        if (last.ok() && !ReplyMatches(frame, longFrame, command)) {
            last = Outcome::of(OutcomeKind::WrongReply, 0, command);
        }
        if (last.ok()) {
            return last;
        }
    }
    return last;
}

Outcome HartOverSerialComms::ClassifyReceive(ReceiveOutcome received, const ReplyFrame& frame,
                                             std::uint8_t command) {
    switch (received) {
        case ReceiveOutcome::Ok:
            return Outcome::completed();
        case ReceiveOutcome::Stopped:
            return Outcome::of(OutcomeKind::Stopped, 0, command);
        case ReceiveOutcome::ReadFailed:
            return Outcome::of(OutcomeKind::PortGone, 0, command);
        case ReceiveOutcome::NoDelimiter:
            if (frame.raw.empty()) {
                return Outcome::of(OutcomeKind::NoResponse, 0, command);
            }
            return Outcome::of(OutcomeKind::BadFrame, 0, command);
        case ReceiveOutcome::TooLong:
            return Outcome::of(OutcomeKind::ReplyTooLong, 0, command);
        case ReceiveOutcome::NoByteCount:
        case ReceiveOutcome::NoData:
        case ReceiveOutcome::NotAcknowledge:
        case ReceiveOutcome::Truncated:
        case ReceiveOutcome::ChecksumMismatch:
            return Outcome::of(OutcomeKind::BadFrame, 0, command);
    }
    return Outcome::of(OutcomeKind::BadFrame, 0, command);
}

// The master and burst bits are the link's business, not the device's identity.
bool HartOverSerialComms::ReplyMatches(const ReplyFrame& frame, bool longFrame,
                                       std::uint8_t command) const {
    if (frame.command != command || frame.masterBit != m_sentMasterBit) {
        return false;  // another command's, or the other master's answer
    }
    if (!longFrame) {
        return (frame.address[0] & 0x3F) == m_searchAddress;
    }
    if (m_longAddress.size() < 5) {
        return false;
    }
    if ((frame.address[0] & 0x3F) != (m_longAddress[0] & 0x3F)) {
        return false;
    }
    return std::equal(frame.address.begin() + 1, frame.address.end(), m_longAddress.begin() + 1);
}

bool HartOverSerialComms::Identify(std::uint32_t mode) {
    return IdentifyWithOutcome(mode).ok();
}

Outcome HartOverSerialComms::IdentifyWithOutcome(std::uint32_t mode, bool silenceMeansAbsent) {
    std::uint8_t command = 0;
    Bytes data;
    if (mode == 2) {
        // Bytes that were never set must not go on the wire as a tag.
        if (m_tag.size() < kTagCharacters) {
            return Outcome::of(OutcomeKind::NoResponse, 0, 11);
        }
        PackAscii(std::string(m_tag.begin(), m_tag.begin() + kTagCharacters), data);
        command = 11;
    } else if (mode == 3) {
        if (m_longTag.size() < kLongTagBytes) {
            return Outcome::of(OutcomeKind::NoResponse, 0, 21);
        }
        data.assign(m_longTag.begin(), m_longTag.begin() + kLongTagBytes);
        command = 21;
    } else if (mode != 0) {
        return Outcome::of(OutcomeKind::NoResponse);
    }

    std::array<std::uint8_t, kIdentifyReplyArea> reply{};
    ReplyFrame frame;
    const auto outcome = Exchange(false, command, data, reply, frame,
                                  mode == 0 ? m_timing.identifySettle : milliseconds{0},
                                  mode == 0 && silenceMeansAbsent);
    if (!outcome.ok()) {
        return outcome;
    }
    if ((frame.firstStatus & 0x80) != 0) {
        return Outcome::of(OutcomeKind::CommunicationError, frame.firstStatus, command);
    }
    if (const auto refused = OutcomeForResponseCode(frame.firstStatus, command); !refused.ok()) {
        return refused;
    }
    LongAddress address{};
    if (!LongAddressFromIdentity(reply, frame.byteCount, address)) {
        return Outcome::of(OutcomeKind::BadFrame, 0, command);
    }
    m_longAddress.assign(address.begin(), address.end());
    if (mode == 0) {
        m_identityReply.assign(
            reply.begin(), reply.begin() + std::min<std::size_t>(frame.byteCount, reply.size()));
    }
    return Outcome::completed();
}

bool HartOverSerialComms::TransactLongFrame(HARTCommandData& command) {
    const auto number = static_cast<std::uint8_t>(command.commandNumber & 0xFF);
    if (m_longAddress.size() < 5) {
        command.outcome = Outcome::of(OutcomeKind::NoResponse, 0, command.commandNumber);
        return false;
    }
    std::array<std::uint8_t, kCommandReplyArea> reply{};
    ReplyFrame frame;
    auto outcome = Exchange(true, number, command.requestData, reply, frame, milliseconds{0});
    outcome.command = command.commandNumber;
    if (!outcome.ok()) {
        command.outcome = outcome;
        return false;
    }
    command.deviceStatus = frame.secondStatus;
    if ((frame.firstStatus & 0x80) != 0) {
        command.commStatus = frame.firstStatus;
        command.commError = 1;
        command.outcome =
            Outcome::of(OutcomeKind::CommunicationError, frame.firstStatus, command.commandNumber);
        return true;
    }
    command.commError = 0;
    command.responseCode = frame.firstStatus;
    command.replyData.assign(reply.begin() + 2, reply.begin() + frame.byteCount);
    command.outcome = OutcomeForResponseCode(command.responseCode, command.commandNumber);
    return true;
}

Outcome OutcomeForResponseCode(std::uint8_t code, std::uint16_t command) {
    if (code == 32) {
        return Outcome::of(OutcomeKind::Busy, code, command);
    }
    if (!IsSuccess(code)) {
        return Outcome::of(OutcomeKind::ResponseCode, code, command);
    }
    return Outcome::completed();
}

}  // namespace tsl::hart
