#include "meter/meter.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "meter/scpi_meter.h"
#include "meter/sigrok_meter.h"
#include "meter/typed_meter.h"

namespace tsl::meter {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string Identity::text() const {
    std::string out = maker;
    if (!model.empty()) {
        out += (out.empty() ? "" : " ") + model;
    }
    if (!serial.empty()) {
        out += (out.empty() ? "serial " : ", serial ") + serial;
    }
    return out.empty() ? "unknown meter" : out;
}

const char* KindName(Spec::Kind kind) {
    switch (kind) {
        case Spec::Kind::Scpi:
            return "scpi";
        case Spec::Kind::UsbTmc:
            return "usbtmc";
        case Spec::Kind::Sigrok:
            return "sigrok";
        case Spec::Kind::Typed:
            break;
    }
    return "typed";
}

std::optional<Spec> ParseSpec(const std::string& text, std::string& why) {
    Spec spec;
    spec.text = text;
    if (text == "typed") {
        spec.kind = Spec::Kind::Typed;
        return spec;
    }
    if (StartsWith(text, "scpi:tcp://")) {
        spec.kind = Spec::Kind::Scpi;
        std::string rest = text.substr(11);
        if (const auto colon = rest.rfind(':');
            colon != std::string::npos && rest.find(']') == std::string::npos) {
            const std::string port = rest.substr(colon + 1);
            int value = 0;
            const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
            if (ec != std::errc() || end != port.data() + port.size() || value < 1 ||
                value > 65535) {
                why = "the meter's port \"" + port + "\" is not a number from 1 to 65535";
                return std::nullopt;
            }
            spec.port = value;
            rest = rest.substr(0, colon);
        }
        if (rest.empty()) {
            why = "the meter's host is missing (scpi:tcp://HOST[:PORT])";
            return std::nullopt;
        }
        spec.host = rest;
        return spec;
    }
    if (StartsWith(text, "usbtmc:")) {
        spec.kind = Spec::Kind::UsbTmc;
        spec.path = text.substr(7);
        // The kernel's USB-TMC devices only: the path is not the user's to point anywhere.
        if (!StartsWith(spec.path, "/dev/usbtmc") || spec.path.size() == 11 ||
            spec.path.find_first_not_of("0123456789", 11) != std::string::npos) {
            why = "a USB-TMC meter is /dev/usbtmcN, not \"" + spec.path + "\"";
            return std::nullopt;
        }
        return spec;
    }
    if (StartsWith(text, "sigrok:")) {
        spec.kind = Spec::Kind::Sigrok;
        const std::string rest = text.substr(7);
        const auto colon = rest.find(':');
        spec.driver = rest.substr(0, colon);
        if (colon != std::string::npos) {
            spec.conn = rest.substr(colon + 1);
        }
        // Handed to sigrok-cli as one argument each: no option may hide in them.
        const bool plain = !spec.driver.empty() &&
                           std::isalpha(static_cast<unsigned char>(spec.driver[0])) &&
                           spec.driver.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") ==
                               std::string::npos;
        if (!plain || spec.conn.find_first_of(",=") != std::string::npos ||
            StartsWith(spec.conn, "-")) {
            why =
                "a sigrok meter is sigrok:DRIVER:CONN (for example sigrok:fluke-dmm:/dev/ttyUSB1)";
            return std::nullopt;
        }
        return spec;
    }
    why = "\"" + text +
          "\" names no meter: scpi:tcp://HOST[:PORT], usbtmc:/dev/usbtmcN, sigrok:DRIVER:CONN "
          "or typed";
    return std::nullopt;
}

bool IsOverload(double value) {
    return !std::isfinite(value) || std::fabs(value) >= 9.0e37;
}

std::unique_ptr<Meter> MakeMeter(const Spec& spec, Options options) {
    switch (spec.kind) {
        case Spec::Kind::Scpi:
            return MakeScpiTcpMeter(spec.host, spec.port, options.answerTimeout);
        case Spec::Kind::UsbTmc:
            return MakeUsbTmcMeter(spec.path, options.answerTimeout);
        case Spec::Kind::Sigrok:
            return std::make_unique<SigrokMeter>(spec.driver, spec.conn, options.sigrokProgram);
        case Spec::Kind::Typed:
            break;
    }
    return std::make_unique<TypedMeter>(options.ask);
}

}  // namespace tsl::meter
