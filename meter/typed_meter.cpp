#include "meter/typed_meter.h"

namespace tsl::meter {

std::optional<Error> TypedMeter::open() {
    if (!m_ask) {
        return Error{ErrorKind::Usage, "typed readings need a person to type them"};
    }
    return std::nullopt;
}

std::optional<Error> TypedMeter::read(int count, std::vector<double>& amperes) {
    amperes.clear();
    // One look at the meter stands for the readings a bench meter would give.
    (void)count;
    const auto typed = m_ask("The meter's reading in mA (DC)");
    if (cancelled() || !typed) {
        return Error{ErrorKind::Cancelled, "no reading was typed"};
    }
    if (IsOverload(*typed)) {
        return Error{ErrorKind::Overload, "the reading is out of range"};
    }
    amperes.push_back(*typed / 1000.0);
    return std::nullopt;
}

}  // namespace tsl::meter
