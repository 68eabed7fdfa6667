#include "hart/hart_over_serial_comms.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "hart/frame_follower.h"
#include "hart/packed_ascii.h"

namespace tsl::hart {

namespace {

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

// The fallback sink. The bracketed detail is left out when the cause holds no error.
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
    // Another transport may have been activated since; its pointers must then stay as they are.
    if (ActiveTransport == this) {
        ActiveTransport = nullptr;
        ActiveWorker = nullptr;
    }
    ClosePort();
}

// Replaces whichever transport was active before. The globals do not own what they point to, which
// is why the destructor has to clear them.
void HartOverSerialComms::Activate() {
    ActiveTransport = this;
    ActiveWorker = m_worker.get();
}

// An empty sink selects standard error, so Fail can call m_failureSink without testing it.
void HartOverSerialComms::SetOpenFailureSink(PortOpenFailureSink sink) {
    m_failureSink = sink ? std::move(sink) : PortOpenFailureSink(printToStandardError);
}

const std::set<std::uint32_t>& HartOverSerialComms::AllowedBaudRates() {
    static const std::set<std::uint32_t> rates{110,   300,   600,    1200,   2400,
                                               4800,  9600,  14400,  19200,  38400,
                                               56000, 57600, 115200, 128000, 256000};
    return rates;
}

// The device prefix is what lets Windows open ports above COM9 by name; it is used for the low
// numbers as well.
std::string HartOverSerialComms::DevicePathFor(std::uint8_t number) {
    if (number == 0 || number > 99) {
        return {};
    }
    return "\\\\.\\COM" + std::to_string(number);
}

// True means that the device answered, not that it accepted the command: a reply with an error
// code also returns true, with the reason in command.outcome. False means that no usable reply
// came.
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
    // Has to follow ResolveAddress, which has just refreshed the long address and identity reply
    // that this compares and copies.
    if (AnswerFromIdentification(command)) {
        return true;
    }
    const bool answered = TransactLongFrame(command);
    // Only a completed command 0 in mode 0 makes the device known. With reuseKnownIdentity set,
    // the first such command therefore costs two exchanges and the next one, to the same device,
    // only the identification.
    if (answered && command.addressMode == 0 && command.commandNumber == 0 &&
        command.outcome.ok()) {
        m_knownAddress = m_longAddress;
    }
    return answered;
}

bool HartOverSerialComms::AnswerFromIdentification(HARTCommandData& command) const {
    // The known address must equal the one just identified; a different device at the same polling
    // address thus gets its own command 0. The size test protects the two status bytes read below.
    if (!m_timing.reuseKnownIdentity || command.addressMode != 0 || command.commandNumber != 0 ||
        m_knownAddress.empty() || m_knownAddress != m_longAddress || m_identityReply.size() < 2) {
        return false;
    }
    command.commError = 0;
    command.responseCode = m_identityReply[0];
    command.deviceStatus = m_identityReply[1];
    // Status bytes are not part of replyData: a 14-byte identity reply yields 12 data bytes, as it
    // would from TransactLongFrame.
    command.replyData.assign(m_identityReply.begin() + 2, m_identityReply.end());
    command.outcome = OutcomeForResponseCode(command.responseCode, command.commandNumber);
    return true;
}

bool HartOverSerialComms::TransactAlternate(HARTCommandData&) {
    return false;
}

// Only stores the rate. A port that is already open keeps its old rate until OpenPort runs again.
// A refused rate leaves the previous one in place.
bool HartOverSerialComms::SetBaudRate(std::uint32_t rate) {
    if (AllowedBaudRates().count(rate) == 0) {
        return false;
    }
    m_baudRate = rate;
    return true;
}

// A non-zero number is only noted here; EnsurePortOpen makes the switch at the next command, and
// until then GetPort reports the old number. Zero closes the port at once and keeps it closed.
void HartOverSerialComms::SetPort(std::uint8_t number) {
    m_requestedPortNumber = number;
    if (number == 0) {
        m_openPortNumber = 0;
        ClosePort();
    }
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
    // Must be set before OpenPort, which builds the device path from it. If opening fails, m_port
    // stays null and the next command tries again.
    m_openPortNumber = m_requestedPortNumber;
    return OpenPort();
}

// Every failure after the port was opened closes it before reporting, so a non-null m_port means a
// fully configured port. EnsurePortOpen relies on that.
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
    // The current settings are read first so that the changes below are applied on top of them.
    if (auto error = m_port->readSettings(settings)) {
        ClosePort();
        Fail(open_messages::kReadSettings, error);
        return false;
    }
    // Eight data bits, odd parity and one stop bit make 11 bits per character with the start bit,
    // so at 1200 baud a byte takes about 9.2 ms. Timing values have to allow for that.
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
            // Nothing read after the first preamble counts as silence; bytes without a delimiter
            // count as a damaged frame.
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

Outcome OutcomeForResponseCode(std::uint8_t code, std::uint16_t command) {
    // Tested ahead of IsSuccess so that busy keeps its own kind, which callers can tell apart from
    // a refusal.
    if (code == 32) {
        return Outcome::of(OutcomeKind::Busy, code, command);
    }
    if (!IsSuccess(code)) {
        return Outcome::of(OutcomeKind::ResponseCode, code, command);
    }
    return Outcome::completed();
}

}  // namespace tsl::hart
