#include "hart/hart_over_serial_comms.h"

#include <cstdio>
#include <iostream>
#include <thread>

#include "hart/packed_ascii.h"

namespace tsl::hart {

namespace {

constexpr std::size_t kTagCharacters = 8;
constexpr std::size_t kLongTagBytes = 32;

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
    : m_opener(std::move(opener)), m_timing(timing) {
    SetOpenFailureSink(std::move(failureSink));
}

HartOverSerialComms::~HartOverSerialComms() {
    ClosePort();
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
    return EnsurePortOpen() && ResolveAddress(command) && TransactLongFrame(command);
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
    if (m_port) {
        m_port->close();
        m_port.reset();
    }
}

void HartOverSerialComms::Fail(const char* message, serial::Error cause) {
    m_failureSink(PortOpenFailure{message, std::move(cause)});
}

bool HartOverSerialComms::ResolveAddress(HARTCommandData& command) {
    switch (command.addressMode) {
        case 0:
            m_pollingAddress = command.pollingAddress;
            return Identify(0);
        case 2:
            return (command.commandNumber & 0xFF) == 11 ? true : Identify(2);
        case 3:
            return (command.commandNumber & 0xFF) == 21 ? true : Identify(3);
        case 1:
        case 4:
        case 5:
        case 6:
            return true;
        default:
            return false;
    }
}

bool HartOverSerialComms::Send(bool longFrame, std::uint8_t command, const Bytes& data,
                               std::uint8_t pollingAddress) {
    if (!m_port) {
        return false;
    }
    std::vector<std::uint8_t> frame;
    if (longFrame) {
        LongAddress address{};
        std::copy_n(m_longAddress.begin(), address.size(), address.begin());
        frame = BuildLongFrame(address, command, data);
    } else {
        frame = BuildShortFrame(pollingAddress, command, data);
    }
    if (m_observer && !frame.empty()) {
        m_observer(FrameDirection::Sent, frame);
    }
    return SendFrame(*m_port, frame);
}

ReceiveOutcome HartOverSerialComms::Receive(std::span<std::uint8_t> replyArea, ReplyFrame& frame) {
    if (!m_port) {
        return ReceiveOutcome::ReadFailed;
    }
    const auto outcome = ReceiveReply(*m_port, m_timing, replyArea, frame);
    if (m_observer && !frame.raw.empty()) {
        m_observer(FrameDirection::Received, frame.raw);
    }
    return outcome;
}

bool HartOverSerialComms::Identify(std::uint32_t mode) {
    std::uint8_t command = 0;
    Bytes data;
    if (mode == 2) {
        // Bytes that were never set must not go on the wire as a tag.
        if (m_tag.size() < kTagCharacters) {
            return false;
        }
        PackAscii(std::string(m_tag.begin(), m_tag.begin() + kTagCharacters), data);
        command = 11;
    } else if (mode == 3) {
        if (m_longTag.size() < kLongTagBytes) {
            return false;
        }
        data.assign(m_longTag.begin(), m_longTag.begin() + kLongTagBytes);
        command = 21;
    } else if (mode != 0) {
        return false;
    }

    std::array<std::uint8_t, kIdentifyReplyArea> reply{};
    ReplyFrame frame;
    bool received = false;
    for (int attempt = 0; attempt <= m_retries && !received; ++attempt) {
        const bool sent = Send(false, command, data, 0);
        if (mode == 0) {
            std::this_thread::sleep_for(m_timing.identifySettle);
        }
        received = Receive(reply, frame) == ReceiveOutcome::Ok && sent;
    }
    if (!received) {
        return false;
    }
    LongAddress address{};
    if (!LongAddressFromIdentity(reply, frame.byteCount, address)) {
        return false;
    }
    m_longAddress.assign(address.begin(), address.end());
    return true;
}

bool HartOverSerialComms::TransactLongFrame(HARTCommandData& command) {
    if (m_longAddress.size() < 5) {
        return false;
    }
    std::array<std::uint8_t, kCommandReplyArea> reply{};
    ReplyFrame frame;
    bool received = false;
    for (int attempt = 0; attempt <= m_retries && !received; ++attempt) {
        const bool sent = Send(true, static_cast<std::uint8_t>(command.commandNumber & 0xFF),
                               command.requestData);
        received = Receive(reply, frame) == ReceiveOutcome::Ok && sent;
    }
    if (!received) {
        return false;
    }
    command.deviceStatus = frame.secondStatus;
    if ((frame.firstStatus & 0x80) != 0) {
        command.commStatus = frame.firstStatus;
        command.commError = 1;
        return true;
    }
    command.commError = 0;
    command.responseCode = frame.firstStatus;
    command.replyData.assign(reply.begin() + 2, reply.begin() + frame.byteCount);
    return true;
}

}  // namespace tsl::hart
