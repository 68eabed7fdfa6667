/*
 * Reads a bench meter by running sigrok-cli as a child process, once per request, and parsing what
 * it prints. open() scans and fills the identity; checkDcCurrent() and read() both go through
 * sample(), which asks for CSV and turns it into numbers and a unit. run() sits under all of them:
 * it alone starts, times, stops and reaps the child, and decides which kind of error a failed run
 * becomes. The two parsers are free functions of their text, so they can be tested with no meter
 * and no sigrok-cli.
 */
#include "meter/sigrok_meter.h"

#include <csv.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <sstream>

// posix_spawnp takes the child's environment as an argument, and POSIX leaves the declaration of
// this variable to the program.
extern char** environ;

namespace tsl::meter {

namespace {

// sigrok-cli asks the meter and answers within seconds, or it hangs on a
// silent one: it is given this long.
constexpr auto kLongestRun = std::chrono::seconds(20);

// Reads a whole field as one number, or gives nothing. std::from_chars takes a decimal point
// whatever the locale, but accepts neither leading spaces nor a plus sign, so both are removed
// first: " +1.5\r" becomes "1.5".
std::optional<double> PlainDouble(const std::string& text) {
    std::string t = text;
    while (!t.empty() && (t.back() == ' ' || t.back() == '\r')) {
        t.pop_back();
    }
    t.erase(0, t.find_first_not_of(' '));
    if (!t.empty() && t.front() == '+') {
        t.erase(0, 1);
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // A number too large for a double is given the value that IsOverload recognises, so read()
    // reports it as overload and not as a malformed reading.
    if (ec == std::errc::result_out_of_range) {
        return 9.9e37;
    }
    // The end must be reached as well: "1.5V" parses as 1.5 but stops at the V, and is refused.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) {
        return std::nullopt;
    }
    return value;
}

// The state handed to the libcsv callbacks: row collects fields until the record ends, then moves
// into rows.
struct CsvRows {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
};

}  // namespace

Identity ParseSigrokScan(const std::string& output) {
    Identity id;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto dash = line.find(" - ");
        // Headings such as "The following devices were found:" have no " - " and are passed over.
        // The first line that has one is taken as the device, and the loop ends there.
        if (dash == std::string::npos) {
            continue;
        }
        std::string rest = line.substr(dash + 3);
        rest = rest.substr(0, rest.find(" with "));
        if (const auto serial = rest.find(" [S/N: "); serial != std::string::npos) {
            const auto close = rest.find(']', serial);
            id.serial = rest.substr(serial + 7, close - serial - 7);
            rest = rest.substr(0, serial);
        }
        // "VENDOR MODEL [VERSION]": the vendor may be words, the version has a point.
        std::vector<std::string> words;
        std::istringstream split(rest);
        for (std::string word; split >> word;) {
            words.push_back(word);
        }
        // Taken from the end: "Agilent Technologies 34405A 1.00-1.00" gives firmware "1.00-1.00",
        // then model "34405A", and the two words left are the maker. With only two words, the last
        // is the model even if it has a point.
        if (words.size() > 2 && words.back().find('.') != std::string::npos) {
            id.firmware = words.back();
            words.pop_back();
        }
        if (!words.empty()) {
            id.model = words.back();
            words.pop_back();
        }
        for (const auto& word : words) {
            id.maker += (id.maker.empty() ? "" : " ") + word;
        }
        break;
    }
    return id;
}

bool ParseSigrokCsv(const std::string& text, std::vector<double>& values, std::string& unit) {
    // Its comment lines (";" first) are not CSV.
    std::string body;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.front() != ';') {
            body += line + "\n";
        }
    }
    csv_parser parser;
    if (csv_init(&parser, CSV_APPEND_NULL) != 0) {
        return false;
    }
    CsvRows rows;
    // These lambdas capture nothing, so that they convert to the C function pointers libcsv wants;
    // the rows reach them through the state pointer.
    const auto field = [](void* data, std::size_t length, void* state) {
        static_cast<CsvRows*>(state)->row.emplace_back(static_cast<const char*>(data), length);
    };
    const auto record = [](int, void* state) {
        auto* r = static_cast<CsvRows*>(state);
        r->rows.push_back(std::move(r->row));
        // A moved-from vector may hold anything, so it is emptied before the next record's fields
        // arrive.
        r->row.clear();
    };
    // csv_parse returns how many bytes it consumed; fewer than it was given means that it stopped
    // at an error.
    const bool parsed =
        csv_parse(&parser, body.data(), body.size(), field, record, &rows) == body.size();
    csv_fini(&parser, field, record, &rows);
    csv_free(&parser);
    if (!parsed || rows.rows.empty()) {
        return false;
    }
    // The header names the channel and its unit: "P1 (A DC)". The value is its last column.
    const std::string header = rows.rows.front().back();
    // In "P1 (A DC)" the brackets are at 3 and 8, so the unit is the 4 characters from 4: "A DC".
    const auto open = header.find('(');
    const auto close = header.rfind(')');
    // "P1 (A DC)", or the unit alone ("A DC") as sigrok-cli 0.5 writes it.
    unit = open != std::string::npos && close != std::string::npos && close > open
               ? header.substr(open + 1, close - open - 1)
               : header;
    values.clear();
    // Row 0 is the header. One field that is not a number fails the whole text, and values may
    // then hold the readings before it.
    for (std::size_t i = 1; i < rows.rows.size(); ++i) {
        if (rows.rows[i].empty()) {
            continue;
        }
        const auto value = PlainDouble(rows.rows[i].back());
        if (!value) {
            return false;
        }
        values.push_back(*value);
    }
    return true;
}

// Driver "scpi-dmm" with connection "tcp-raw/h/5025" gives "scpi-dmm:conn=tcp-raw/h/5025"; with no
// connection, the driver name stands alone.
std::string SigrokMeter::driverArgument() const {
    return m_conn.empty() ? m_driver : m_driver + ":conn=" + m_conn;
}

// Appends to output without clearing it, so callers pass an empty string. Blocks until the child
// has been reaped.
std::optional<Error> SigrokMeter::run(const std::vector<std::string>& arguments,
                                      std::string& output) {
    if (cancelled()) {
        return Error{ErrorKind::Cancelled, "the reading was stopped"};
    }
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child, except for the copy that dup2 makes as
    // its standard output.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        return Error{ErrorKind::Unreachable, std::string("sigrok-cli: ") + std::strerror(errno)};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // argv points into m_program and arguments, which must stay unchanged until the spawn returns.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(m_program.c_str()));
    for (const auto& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        ::posix_spawnp(&child, m_program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // posix_spawnp returns the error number itself, so the message is made from that and not from
    // errno. The parent's write end is closed by now: while it stayed open, read() below would
    // never see the end of the output.
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return Error{ErrorKind::Unreachable, "sigrok-cli cannot be run (" +
                                                 std::string(std::strerror(spawned)) +
                                                 "): install Debian's sigrok-cli"};
    }
    const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
    bool timedOut = false;
    for (;;) {
        if (cancelled() || std::chrono::steady_clock::now() >= deadline) {
            timedOut = !cancelled();
            ::kill(child, SIGTERM);
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        // Waiting at most 200 ms at a time lets the loop notice a cancel or the deadline while the
        // child prints nothing.
        if (::poll(&p, 1, 200) <= 0) {
            continue;
        }
        char chunk[4096];
        const auto n = ::read(pipeFds[0], chunk, sizeof chunk);
        if (n <= 0) {
            break;
        }
        output.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child stopped by SIGTERM also fails the exit status test below, so cancellation and
    // timeout are looked at first to keep their own error kinds.
    if (cancelled()) {
        return Error{ErrorKind::Cancelled, "the reading was stopped"};
    }
    if (timedOut) {
        return Error{ErrorKind::Silent, "the meter did not answer sigrok-cli"};
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return Error{ErrorKind::Unreachable,
                     "sigrok-cli could not reach the meter " + driverArgument()};
    }
    return std::nullopt;
}

std::optional<Error> SigrokMeter::open() {
    std::string output;
    if (auto failed = run({"--driver", driverArgument(), "--scan"}, output)) {
        return failed;
    }
    m_identity = ParseSigrokScan(output);
    // The maker stays empty when no device line was found, and also when the line held a single
    // word, which becomes the model.
    if (m_identity.maker.empty()) {
        return Error{ErrorKind::Unreachable, "sigrok-cli found no meter at " + driverArgument()};
    }
    return std::nullopt;
}

std::optional<Error> SigrokMeter::sample(int count, std::vector<double>& values,
                                         std::string& unit) {
    std::string output;
    if (auto failed =
            run({"--driver", driverArgument(), "--samples", std::to_string(count), "-O", "csv"},
                output)) {
        return failed;
    }
    // A header with no rows under it parses well but leaves values empty, so that is tested too.
    if (!ParseSigrokCsv(output, values, unit) || values.empty()) {
        return Error{ErrorKind::BadReading, "sigrok-cli gave no readings"};
    }
    return std::nullopt;
}

std::optional<Error> SigrokMeter::checkDcCurrent() {
    std::vector<double> values;
    std::string unit;
    if (auto failed = sample(1, values, unit)) {
        return failed;
    }
    // "A DC", "A" with a DC flag: amperes and not AC.
    const bool amperes = unit.rfind("A", 0) == 0 && (unit.size() == 1 || unit[1] == ' ');
    // The test for a space keeps out units that merely begin with A, such as "Ah". "A AC" passes
    // it and is stopped by the search for AC.
    if (!amperes || unit.find("AC") != std::string::npos) {
        return Error{ErrorKind::WrongFunction,
                     "the meter measures " +
                         (unit.empty() ? std::string("nothing it names") : unit) +
                         ", not DC current"};
    }
    return std::nullopt;
}

// The values are amperes only if checkDcCurrent() has passed, since the unit is not compared here.
// One overloaded sample fails the whole read, though amperes has been filled by then.
std::optional<Error> SigrokMeter::read(int count, std::vector<double>& amperes) {
    std::string unit;
    if (auto failed = sample(count, amperes, unit)) {
        return failed;
    }
    for (double value : amperes) {
        if (IsOverload(value)) {
            return Error{ErrorKind::Overload, "the meter reads overload (OL)"};
        }
    }
    return std::nullopt;
}

}  // namespace tsl::meter
