#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "meter/meter.h"

namespace tsl::meter {

// A line to a SCPI instrument: a command out, an answer back.
class ScpiChannel {
  public:
    virtual ~ScpiChannel() = default;
    virtual std::optional<Error> open() = 0;
    virtual std::optional<Error> send(const std::string& line) = 0;
    // One answer without its line end; Silent when none came in time.
    virtual std::optional<Error> receive(std::string& answer) = 0;
    // Where it goes, for messages: "192.168.0.5:5025", "/dev/usbtmc0".
    virtual std::string where() const = 0;
};

// A meter that speaks SCPI as bench multimeters do: *IDN?, CONF?, READ?.
class ScpiMeter final : public Meter {
  public:
    explicit ScpiMeter(std::unique_ptr<ScpiChannel> channel) : m_channel(std::move(channel)) {}

    std::optional<Error> open() override;
    const Identity& identity() const override { return m_identity; }
    std::optional<Error> checkDcCurrent() override;
    std::optional<Error> read(int count, std::vector<double>& amperes) override;

  private:
    std::optional<Error> ask(const std::string& query, std::string& answer);

    std::unique_ptr<ScpiChannel> m_channel;
    Identity m_identity;
};

std::unique_ptr<Meter> MakeScpiTcpMeter(const std::string& host, int port,
                                        std::chrono::milliseconds timeout);
std::unique_ptr<Meter> MakeUsbTmcMeter(const std::string& path, std::chrono::milliseconds timeout);

// What CONF? or FUNC? names, as the refusal says it: `"CURR +1.0E-01,..."` → "CURR".
std::string FunctionOf(const std::string& answer);
// True for DC current: CURR, CURR:DC (any case, quoted or not).
bool IsDcCurrent(const std::string& function);
// *IDN?'s four fields.
Identity ParseIdentity(const std::string& answer);

}  // namespace tsl::meter
