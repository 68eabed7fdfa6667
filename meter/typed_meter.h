#pragma once

#include "meter/meter.h"

namespace tsl::meter {

// The reference is read by a person and typed: on the terminal, or in the
// window's field. Each reading is one answer, in mA.
class TypedMeter final : public Meter {
  public:
    explicit TypedMeter(AskReading ask) : m_ask(std::move(ask)) {
        m_identity.model = "typed readings";
    }

    std::optional<Error> open() override;
    const Identity& identity() const override { return m_identity; }
    // A person reads what the meter shows; the prompt says to read DC mA.
    std::optional<Error> checkDcCurrent() override { return std::nullopt; }
    std::optional<Error> read(int count, std::vector<double>& amperes) override;

  private:
    AskReading m_ask;
    Identity m_identity;
};

}  // namespace tsl::meter
