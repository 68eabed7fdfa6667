/*
 * Reads the text that names a meter and makes the Meter it describes. ParseMeterText checks the
 * text and fills a MeterText, or gives the reason in why; MakeMeter then picks the class by kind
 * and repeats none of those checks. Identity::text and IsOverload serve the meters themselves, for
 * naming one and for judging a reading.
 */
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

// Joins the known parts and skips the empty ones: model "M1" and serial "42" without a maker give
// "M1, serial 42". The firmware is left out.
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

const char* KindName(MeterText::Kind kind) {
    switch (kind) {
        case MeterText::Kind::Scpi:
            return "scpi";
        case MeterText::Kind::UsbTmc:
            return "usbtmc";
        case MeterText::Kind::Sigrok:
            return "sigrok";
        case MeterText::Kind::Typed:
            break;
    }
    return "typed";
}

// why is written only on failure and keeps its old content on success. A text that matches one
// prefix is accepted or refused there and never tried against a later one.
std::optional<MeterText> ParseMeterText(const std::string& text, std::string& why) {
    MeterText reference;
    reference.text = text;
    if (text == "typed") {
        reference.kind = MeterText::Kind::Typed;
        return reference;
    }
    if (StartsWith(text, "scpi:tcp://")) {
        reference.kind = MeterText::Kind::Scpi;
        std::string rest = text.substr(11);
        // The last colon starts the port: "bench:5026" gives host "bench" and port 5026. Without a
        // colon the default 5025 stays, while "bench:" is refused, as an empty port is no number.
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
            reference.port = value;
            rest = rest.substr(0, colon);
        }
        if (rest.empty()) {
            why = "the meter's host is missing (scpi:tcp://HOST[:PORT])";
            return std::nullopt;
        }
        reference.host = rest;
        return reference;
    }
    if (StartsWith(text, "usbtmc:")) {
        reference.kind = MeterText::Kind::UsbTmc;
        // 7 skips "usbtmc:"; the 11 below is the length of "/dev/usbtmc", after which at least one
        // digit and nothing else must follow. "/dev/usbtmc0" passes, "/dev/usbtmc" and
        // "/dev/usbtmc0/x" do not.
        reference.path = text.substr(7);
        // The kernel's USB-TMC devices only: the path is not the user's to point anywhere.
        if (!StartsWith(reference.path, "/dev/usbtmc") || reference.path.size() == 11 ||
            reference.path.find_first_not_of("0123456789", 11) != std::string::npos) {
            why = "a USB-TMC meter is /dev/usbtmcN, not \"" + reference.path + "\"";
            return std::nullopt;
        }
        return reference;
    }
    if (StartsWith(text, "sigrok:")) {
        reference.kind = MeterText::Kind::Sigrok;
        const std::string rest = text.substr(7);
        // Only the first colon splits, so the connection may contain colons. Without one,
        // substr(0, npos) takes the whole rest as the driver and conn stays empty, which is
        // accepted.
        const auto colon = rest.find(':');
        reference.driver = rest.substr(0, colon);
        if (colon != std::string::npos) {
            reference.conn = rest.substr(colon + 1);
        }
        // Handed to sigrok-cli as one argument each: no option may hide in them.
        const bool plain = !reference.driver.empty() &&
                           std::isalpha(static_cast<unsigned char>(reference.driver[0])) &&
                           reference.driver.find_first_not_of(
                               "abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos;
        if (!plain || reference.conn.find_first_of(",=") != std::string::npos ||
            StartsWith(reference.conn, "-")) {
            why =
                "a sigrok meter is sigrok:DRIVER:CONN (for example sigrok:fluke-dmm:/dev/ttyUSB1)";
            return std::nullopt;
        }
        return reference;
    }
    why = "\"" + text +
          "\" names no meter: scpi:tcp://HOST[:PORT], usbtmc:/dev/usbtmcN, sigrok:DRIVER:CONN "
          "or typed";
    return std::nullopt;
}

// The limit sits a little below 9.9E37, so the reading need not match that value exactly.
// Infinities and NaN count as overload too.
bool IsOverload(double value) {
    return !std::isfinite(value) || std::fabs(value) >= 9.0e37;
}

// The SCPI meters are returned unconnected; their open() reaches the instrument.
std::unique_ptr<Meter> MakeMeter(const MeterText& reference, Options options) {
    switch (reference.kind) {
        case MeterText::Kind::Scpi:
            return MakeScpiTcpMeter(reference.host, reference.port, options.answerTimeout);
        case MeterText::Kind::UsbTmc:
            return MakeUsbTmcMeter(reference.path, options.answerTimeout);
        case MeterText::Kind::Sigrok:
            return std::make_unique<SigrokMeter>(reference.driver, reference.conn,
                                                 options.sigrokProgram);
        case MeterText::Kind::Typed:
            break;
    }
    return std::make_unique<TypedMeter>(options.ask);
}

}  // namespace tsl::meter
