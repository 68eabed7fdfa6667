#pragma once

#include <string>
#include <vector>

#include "meter/meter.h"

namespace tsl::meter {

// A meter that sigrok-cli drives: a separate program, run with an argument
// list (never a shell), its CSV read with a CSV reader.
class SigrokMeter final : public Meter {
  public:
    SigrokMeter(std::string driver, std::string conn, std::string program)
        : m_driver(std::move(driver)), m_conn(std::move(conn)), m_program(std::move(program)) {}

    std::optional<Error> open() override;
    const Identity& identity() const override { return m_identity; }
    std::optional<Error> checkDcCurrent() override;
    std::optional<Error> read(int count, std::vector<double>& amperes) override;

  private:
    std::string driverArgument() const;
    // Runs sigrok-cli; its standard output, or why it failed.
    std::optional<Error> run(const std::vector<std::string>& arguments, std::string& output);
    std::optional<Error> sample(int count, std::vector<double>& values, std::string& unit);

    std::string m_driver;
    std::string m_conn;
    std::string m_program;
    Identity m_identity;
};

// The meter sigrok-cli --scan found: "scpi-dmm - Agilent 34405A [S/N: X] with 1 channel: P1".
Identity ParseSigrokScan(const std::string& output);
// The samples of `sigrok-cli -O csv`: the header's unit ("A DC") and the values.
bool ParseSigrokCsv(const std::string& text, std::vector<double>& values, std::string& unit);

}  // namespace tsl::meter
