/*
 * Drives a SCPI meter through a ScpiChannel by sending text queries and parsing the answers. Once
 * the channel is open, queries go through ask(), which checks for cancellation, sends the query
 * and waits for one answer. Call open() first, then checkDcCurrent() before read(), as read()
 * itself does not look at the function the meter is set to.
 */
#include "meter/scpi_meter.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

namespace tsl::meter {

namespace {

// Strips quotes as well as white space, at both ends only. Blank text gives an empty string.
std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n\"");
    const auto last = text.find_last_not_of(" \t\r\n\"");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A SCPI number ("+1.20000000E-02"), read without the locale.
std::optional<double> Number(const std::string& text) {
    std::string t = Trim(text);
    // from_chars accepts a leading minus but no plus, so "+1.20000000E-02" loses its plus and
    // reads as 0.012.
    if (!t.empty() && t.front() == '+') {
        t.erase(0, 1);
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec == std::errc::result_out_of_range) {
        return 9.9e37;  // beyond a double: an overload all the same
    }
    // The number has to fill the whole trimmed text: "0.012 A" is refused.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Missing fields stay empty. "Maker,Model,0,1.2" gives no serial, since a 0 there stands for a
// number the meter doesn't report.
Identity ParseIdentity(const std::string& answer) {
    Identity id;
    std::vector<std::string> fields;
    std::stringstream in(Trim(answer));
    for (std::string field; std::getline(in, field, ',');) {
        fields.push_back(Trim(field));
    }
    if (!fields.empty()) {
        id.maker = fields[0];
    }
    if (fields.size() > 1) {
        id.model = fields[1];
    }
    if (fields.size() > 2 && fields[2] != "0") {
        id.serial = fields[2];
    }
    if (fields.size() > 3) {
        id.firmware = fields[3];
    }
    return id;
}

// Trims the quotes, then cuts at the first space or comma. With neither, find_first_of gives npos
// and the whole text is kept; an empty answer gives an empty name.
std::string FunctionOf(const std::string& answer) {
    const std::string t = Trim(answer);
    return Upper(t.substr(0, t.find_first_of(" ,")));
}

bool IsDcCurrent(const std::string& function) {
    const std::string f = Upper(Trim(function));
    return f == "CURR" || f == "CURR:DC" || f == "CURRENT" || f == "CURRENT:DC";
}

std::optional<Error> ScpiMeter::ask(const std::string& query, std::string& answer) {
    // Cancelling takes effect between queries: one already sent still runs until its answer or
    // timeout. The flag is never cleared, so a cancelled meter refuses later queries as well.
    if (cancelled()) {
        return Error{ErrorKind::Cancelled, "the reading was stopped"};
    }
    if (auto failed = m_channel->send(query)) {
        return failed;
    }
    if (auto failed = m_channel->receive(answer)) {
        if (failed->kind == ErrorKind::Silent) {
            failed->text = "the meter at " + m_channel->where() + " did not answer " + query;
        }
        return failed;
    }
    return std::nullopt;
}

std::optional<Error> ScpiMeter::open() {
    if (auto failed = m_channel->open()) {
        return failed;
    }
    std::string answer;
    if (auto failed = ask("*IDN?", answer)) {
        return failed;
    }
    m_identity = ParseIdentity(answer);
    return std::nullopt;
}

std::optional<Error> ScpiMeter::checkDcCurrent() {
    std::string answer;
    if (auto failed = ask("CONF?", answer)) {
        return failed;
    }
    const std::string function = FunctionOf(answer);
    if (!IsDcCurrent(function)) {
        return Error{ErrorKind::WrongFunction,
                     "the meter measures " +
                         (function.empty() ? std::string("nothing it names") : function) +
                         ", not DC current"};
    }
    return std::nullopt;
}

// amperes is emptied first and filled as readings arrive, so after a failure it holds those taken
// before it: if the third of five fails, two remain. A count of zero or less succeeds with no
// readings.
std::optional<Error> ScpiMeter::read(int count, std::vector<double>& amperes) {
    amperes.clear();
    for (int i = 0; i < count; ++i) {
        std::string answer;
        if (auto failed = ask("READ?", answer)) {
            return failed;
        }
        const auto value = Number(answer);
        if (!value) {
            return Error{ErrorKind::BadReading,
                         "the meter answered \"" + Trim(answer) + "\", not a reading"};
        }
        if (IsOverload(*value)) {
            return Error{ErrorKind::Overload, "the meter reads overload (OL)"};
        }
        amperes.push_back(*value);
    }
    return std::nullopt;
}

}  // namespace tsl::meter
