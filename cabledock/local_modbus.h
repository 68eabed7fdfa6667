#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "serial/port_opener.h"

namespace tsl_cabledock {

// Error codes of the serial link.
enum LinkCode : std::uint16_t {
    kLinkOk = 0,
    kLinkTimeout = 1,
    kLinkInvalidResponse = 2,
    kLinkCrc = 3,
    kLinkWriteError = 8,
    kLinkReadError = 9,
    kLinkNotOpen = 10,
    kLinkLockTimeout = 11,
};

// Base of a serial link: one lock for its operations and the texts of its codes.
class CModbus {
  public:
    virtual ~CModbus() = default;
    virtual std::string ErrorText(std::uint16_t code) const;

  protected:
    std::recursive_mutex m_lock;
    std::chrono::milliseconds m_postErrorDelay{0};
};

// The link to the cable over one COM port.
class CLocalModbus : public CModbus {
  public:
    explicit CLocalModbus(tsl::serial::PortOpener opener = tsl::serial::databasePortOpener());
    ~CLocalModbus() override;

    // port 0: the stored number; baudRate 0: the stored rate; parity 0xFF:
    // the stored parity (0 none, 1 odd, 2 even).
    bool Open(std::uint8_t port, std::uint32_t baudRate, std::uint8_t parity);
    bool Close();
    bool IsOpen() const { return m_port != nullptr; }

    // Time-outs in ms; 0 means the link's own (1000 ms).
    std::uint16_t Read(std::uint8_t* buffer, std::uint16_t length, std::uint16_t& count,
                       std::uint32_t timeout);
    std::uint16_t Write(const std::uint8_t* buffer, std::uint16_t length, std::uint32_t timeout);
    std::uint16_t LockedRead(std::uint8_t* buffer, std::uint16_t length, std::uint16_t& count,
                             std::uint32_t timeout);
    std::uint16_t LockedWrite(const std::uint8_t* buffer, std::uint16_t length,
                              std::uint32_t timeout);
    std::uint16_t Transact(const std::uint8_t* request, std::uint16_t requestLength,
                           std::uint8_t* reply, std::uint16_t replyLength, std::uint16_t& count,
                           std::uint32_t timeout);
    void SendBreak();
    void Purge();

    // What the operating system said about the last failed Open.
    const tsl::serial::Error& LastOpenError() const { return m_lastOpenError; }

  private:
    std::chrono::milliseconds effective(std::uint32_t timeout) const;
    std::uint16_t readLocked(std::uint8_t* buffer, std::uint16_t length, std::uint16_t& count,
                             std::uint32_t timeout);
    std::uint16_t writeLocked(const std::uint8_t* buffer, std::uint16_t length,
                              std::uint32_t timeout);
    void afterError(std::uint16_t code);

    tsl::serial::PortOpener m_opener;
    std::unique_ptr<tsl::serial::Port> m_port;
    tsl::serial::Error m_lastOpenError;
    std::chrono::milliseconds m_timeout{1000};
    std::uint8_t m_portNumber = 1;
    std::uint32_t m_baudRate = 4800;
    std::uint8_t m_parity = 0;
};

}  // namespace tsl_cabledock
