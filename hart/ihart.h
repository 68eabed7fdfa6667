/*
 * Sets the contract between code that builds HART commands and the transport that carries them.
 * The interface holds no state: an implementation keeps the addresses, tags, port, speed and retry
 * settings given through the setters, and an exchange works on the record passed to it. Link
 * extends this interface, and MakeLink returns its concrete transport as a Link.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace tsl::hart {

// A forward declaration is enough because the record is passed only by reference; an
// implementation needs the full definition.
struct HARTCommandData;

// The transport interface: one HART exchange for a command record, plus the
// settings an exchange needs. Slot order is that of the interface contract.
class IHart {
  public:
    // Virtual, so that the unique_ptr<Link> from MakeLink destroys the concrete transport through
    // its base.
    virtual ~IHart() = default;

    // The slot numbers count from here and leave out the destructor. Inserting or moving a virtual
    // shifts the slots after it, and callers built against another order would reach the wrong
    // method.
    virtual bool Transact(HARTCommandData& command) = 0;                        // 0
    virtual bool TransactAlternate(HARTCommandData& command) = 0;               // 1
    virtual void SetPollingAddress(std::uint8_t address) = 0;                   // 2
    virtual std::uint8_t GetPollingAddress() const = 0;                         // 3
    virtual void SetLongAddress(const std::vector<std::uint8_t>& address) = 0;  // 4
    virtual std::vector<std::uint8_t> GetLongAddress() const = 0;               // 5
    virtual void SetTag(const std::vector<std::uint8_t>& tag) = 0;              // 6
    virtual std::vector<std::uint8_t> GetTag() const = 0;                       // 7
    virtual void SetLongTag(const std::vector<std::uint8_t>& longTag) = 0;      // 8
    virtual std::vector<std::uint8_t> GetLongTag() const = 0;                   // 9
    virtual bool SetBaudRate(std::uint32_t rate) = 0;                           // 10
    virtual std::uint32_t GetBaudRate() const = 0;                              // 11
    // Eight bits cover the 0 to 255 that ParseLink accepts for a port.
    virtual void SetPort(std::uint8_t number) = 0;                              // 12
    virtual std::uint8_t GetPort() const = 0;                                   // 13
    virtual void SetRetries(std::uint8_t retries) = 0;                          // 14
    virtual std::uint8_t GetRetries() const = 0;                                // 15
    virtual bool SetFlag(bool flag) = 0;                                        // 16
    virtual bool GetFlag() const = 0;                                           // 17
    virtual void SetReserved1(std::uint32_t value) = 0;                         // 18
    virtual std::uint32_t GetReserved1() const = 0;                             // 19
    virtual void SetReserved2(std::uint32_t value) = 0;                         // 20
    virtual std::uint32_t GetReserved2() const = 0;                             // 21
    virtual void SetReserved3(std::uint32_t value) = 0;                         // 22
    virtual std::uint32_t GetReserved3() const = 0;                             // 23
};

}  // namespace tsl::hart
