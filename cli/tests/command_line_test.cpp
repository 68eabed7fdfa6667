// The command-line conventions of qtx and qtx-sim, the JSON documents, the
// frame trace and the progress line, seen from outside the processes.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "cli/command_line.h"
#include "cli/progress_line.h"
#include "packaging/command_line_docs/bash_completion.h"
#include "packaging/command_line_docs/man_page.h"
#include "qtx_process_fixture.h"
#include "session/monitor/frame_trace.h"

namespace {

using nlohmann::json;
using tsl::cli::testing::QtxCommand;
using tsl::cli::testing::readFile;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Table-driven: each row runs one program once and checks its exit status and both of its streams.
// A row that expects "" on a stream demands that the stream is empty, so a stray warning on
// standard error fails the help rows too.
TEST_F(QtxCommand, CommandLinesBehaveLikeEveryOtherLinuxTool) {
    struct Case {
        const char* program;
        std::vector<std::string> args;
        int status;
        std::string inOut;  // "" : nothing on standard output
        std::string inErr;  // "" : nothing on standard error
    };
    // In these rows a refused command line exits 1, names the culprit on standard error and leaves
    // standard output empty. The exception is the --json row, whose usage error is also a document
    // on standard output. The --port rows cover a number out of range, a missing value and a word
    // in place of a number.
    const Case cases[] = {
        {QtxPath(), {"--help"}, 0, "Usage: qtx", ""},
        {QtxPath(), {"-h"}, 0, "Subcommands:", ""},
        {QtxPath(), {"--version"}, 0, "qtx 1.0.0", ""},
        {QtxPath(), {"upload", "--help"}, 0, "--output", ""},
        // A command's help names the options every command takes.
        {QtxPath(), {"download", "--help"}, 0, "-v, --verbose", ""},
        {QtxPath(), {"--help-all"}, 0, "record", ""},
        {QtxPath(), {"-V"}, 0, "qtx 1.0.0", ""},
        {QtxSimPath(), {"-V"}, 0, "qtx-sim 1.0.0", ""},
        {QtxPath(), {"-q", "-v", "identify"}, 1, "", "--quiet excludes --verbose"},
        // -v tells every command of every operation, the universal read and the scan included.
        {QtxPath(),
         {"--demo", "-v", "info"},
         0,
         "Tag: QTX",
         "qtx: command 13 (read tag, descriptor, date): answered"},
        {QtxPath(),
         {"--demo", "-v", "scan", "--last", "1"},
         0,
         "address 0:",
         "qtx: command 0 (read unique identifier): no response"},
        // --link takes the link factory's text for any line.
        {QtxPath(),
         {"--link", "sim:", "-v", "info"},
         0,
         "Tag: QTX",
         "qtx: line: the built-in simulated transmitter"},
        {QtxPath(), {"--link", "modem", "info"}, 1, "", "--link modem: not a link"},
        {QtxPath(), {"--link", "sim:bench", "info"}, 1, "", "only the built-in simulated"},
        {QtxPath(), {"--link", "com:3", "--port", "4", "info"}, 1, "", "--link"},
        {QtxPath(), {"--json", "upload", "-o", "-"}, 1, "\"outcome\":\"usage\"", "standard output"},
        {QtxPath(), {"table", "upload", "--help"}, 0, "the CSV file", ""},
        {QtxPath(), {"help"}, 0, "Subcommands:", ""},
        {QtxPath(), {"help", "upload"}, 0, "--output", ""},
        {QtxPath(), {"help", "table", "upload"}, 0, "the CSV file", ""},
        {QtxPath(), {"help", "frobnicate"}, 1, "", "frobnicate"},
        {QtxPath(), {}, 1, "", "A subcommand is required"},
        {QtxPath(), {"frobnicate"}, 1, "", "unknown command frobnicate"},
        {QtxPath(), {"--port", "7", "frobnicate"}, 1, "", "unknown command frobnicate"},
        {QtxPath(), {"--port=300", "upload"}, 1, "", "--port"},
        {QtxPath(), {"upload", "--port"}, 1, "", "--port"},
        {QtxPath(), {"--port", "seven", "upload"}, 1, "", "--port"},
        {QtxPath(), {"monitor", "--count", "0"}, 1, "", "--count"},
        {QtxPath(), {"--demo", "--port", "3", "identify"}, 1, "", "--port excludes --demo"},
        {QtxPath(), {"download"}, 1, "", "FILE"},
        {QtxPath(), {"table"}, 1, "", "subcommand"},
        {QtxPath(), {"cable", "blink"}, 1, "", "blink"},
        {QtxPath(), {"report"}, 1, "", "--output"},
        {QtxSimPath(), {"--help"}, 0, "Usage: qtx-sim", ""},
        {QtxSimPath(), {"--version"}, 0, "qtx-sim 1.0.0", ""},
        {QtxSimPath(), {"--preambles", "99"}, 1, "", "--preambles"},
        {QtxSimPath(), {"--comm-error", "zz"}, 1, "", "--comm-error"},
        {QtxSimPath(), {"--bogus"}, 1, "", "--bogus"},
    };
    for (const auto& c : cases) {
        // The joined line serves the failure messages only; the program is given the arguments as
        // a vector.
        std::string line = c.program;
        for (const auto& a : c.args) {
            line += " " + a;
        }
        const auto r = run(c.program, c.args);
        EXPECT_EQ(r.status, c.status) << line << "\n" << r.err;
        // An empty expectation needs its own branch: find("") succeeds at position 0 of any text,
        // so contains() would accept whatever the program printed.
        if (c.inOut.empty()) {
            EXPECT_EQ(r.out, "") << line;
        } else {
            EXPECT_TRUE(contains(r.out, c.inOut)) << line << "\n" << r.out;
        }
        if (c.inErr.empty()) {
            EXPECT_EQ(r.err, "") << line;
        } else {
            EXPECT_TRUE(contains(r.err, c.inErr)) << line << "\n" << r.err;
        }
    }
}

// One simulator at register 7 serves all four runs. They give the port before the command, after
// it with an equals sign, and by its short name; the last names the device path instead. Each must
// reach the device, which the "Device ID = " text proves, with or without --json.
TEST_F(QtxCommand, OptionsGoBeforeOrAfterTheCommandInEitherSpelling) {
    startSimulator({"--register", "7"});
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--port", "7", "identify"},
                                               {"identify", "--port=7"},
                                               {"identify", "-p", "7", "--json"},
                                               {"--device=" + devicePath, "upload", "--yes"}}) {
        const auto r = qtx(args);
        EXPECT_EQ(r.status, 0) << args.front() << " " << args.back() << "\n" << r.err;
        EXPECT_TRUE(contains(r.out, "Device ID = ")) << r.out;
    }
}

// Runs against two simulators in turn: one that answers, for the documents of successful commands,
// and one that stays silent, for the error documents. The last two runs name their own failures
// and need no simulator.
TEST_F(QtxCommand, JsonDocumentsCarryTheirSchemaUnitsAndCodes) {
    startSimulator({"--tag", "JS-1"});
    auto r = qtx(onDevice({"--json", "upload"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const json upload = json::parse(r.out);
    EXPECT_EQ(upload["schema"], 1);
    EXPECT_EQ(upload["kind"], "configuration");
    // Only the presence of these keys is checked here; the lines below look at some of the values.
    for (const char* key : {"identity", "tag", "descriptor", "message", "date", "measurementMode",
                            "rangeUnits", "upperRangeValue", "lowerRangeValue", "damping",
                            "outputLower", "outputUpper", "summary"}) {
        EXPECT_TRUE(upload.contains(key)) << key;
    }
    EXPECT_EQ(upload["tag"], "JS-1");
    // The parentheses around the json value are needed: the preprocessor does not count braces, so
    // the commas inside them would split the macro's arguments. Each inner pair that starts with a
    // string becomes a member, which makes this an object of value and unit.
    EXPECT_EQ(upload["outputLower"], (json{{"value", 4.0}, {"unit", "mA"}}));
    EXPECT_EQ(upload["measurementMode"], (json{{"code", 0}, {"name", "frequency"}}));
    EXPECT_EQ(upload["upperRangeValue"]["unit"], "Hz");
    // A date is either null or ten characters long, as in 2025-06-01. Only the length is compared,
    // not the digits.
    EXPECT_TRUE(upload["date"].is_null() ||
                std::string(upload["date"]).size() == std::string("2025-06-01").size());

    r = qtx(onDevice({"--json", "identify"}));
    const json identity = json::parse(r.out);
    EXPECT_EQ(identity["manufacturer"], (json{{"code", 95}, {"name", "Tessaline"}}));
    EXPECT_EQ(identity["qtx"], true);

    // JSON Lines, one sample a poll.
    r = qtx(onDevice({"--json", "monitor", "--count", "2"}));
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    int samples = 0;
    // Each line is parsed by itself, so a document spread over several lines would throw here. The
    // count afterwards catches a missing or an extra sample.
    while (std::getline(lines, line)) {
        const json sample = json::parse(line);
        EXPECT_EQ(sample["kind"], "sample");
        EXPECT_EQ(sample["current"]["unit"], "mA");
        // The closing Z marks the time as UTC in ISO 8601.
        EXPECT_EQ(std::string(sample["time"]).back(), 'Z');
        ++samples;
    }
    EXPECT_EQ(samples, 2);
    // The first simulator has to go before one with other options takes its place; onDevice()
    // below then addresses the silent one.
    stopSimulator();

    // A failure is a document too, and keeps its exit status.
    startSimulator({"--no-reply"});
    r = qtx(onDevice({"--json", "upload"}));
    EXPECT_EQ(r.status, 2);
    const json failure = json::parse(r.out);
    EXPECT_EQ(failure["kind"], "error");
    EXPECT_EQ(failure["outcome"], "no-response");
    EXPECT_TRUE(contains(failure["text"], "Upload failed: no response from the device"));
    // A device path that cannot be opened exits 2, just as silence does, so a script has to tell
    // the two apart by the outcome member.
    r = qtx({"--json", "--device", "/dev/no-such-modem", "identify"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(json::parse(r.out)["outcome"], "port-unavailable");
    r = qtx({"--json", "monitor", "--count", "0"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(json::parse(r.out)["outcome"], "usage");
}

// The trace goes to a file, so standard error must stay free of frames; the file must then hold
// both directions, as raw bytes and decoded.
TEST_F(QtxCommand, TheTraceFileHoldsEveryFrameDecoded) {
    startSimulator();
    const auto trace = dir / "trace.log";
    const auto r = qtx(onDevice({"--trace-file", trace.string(), "identify"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "->")) << r.err;
    const std::string log = readFile(trace);
    // Five FF preambles come first, then delimiter 02, address 80, command 0, byte count 0 and the
    // checksum. The checksum is the exclusive or of the bytes from the delimiter on: 02 ^ 80 ^ 00
    // ^ 00 = 82.
    EXPECT_TRUE(contains(log,
                         " ms -> FF FF FF FF FF 02 80 00 00 82 | STX short 80 cmd 0 "
                         "(read unique identifier) bc 0 checksum ok"))
        << log;
    EXPECT_TRUE(contains(log, " ms <- ")) << log;
    // The byte count of an answer includes its two status bytes: 14 is response code and device
    // status plus 12 bytes of data.
    EXPECT_TRUE(contains(log,
                         "ACK short 80 cmd 0 (read unique identifier) bc 14 rc 0 status 00 "
                         "checksum ok"))
        << log;
    // The parent directory does not exist, so the trace file cannot be created. The same identify
    // has just succeeded, which leaves the trace path as the only reason for status 4.
    EXPECT_EQ(qtx(onDevice({"--trace-file", (dir / "no/such/dir").string(), "identify"})).status,
              4);
}

TEST_F(QtxCommand, ATableUploadAsksNothingAndACableThatIsNotThereIsNoLightToWatch) {
    startSimulator({"--register", "7"});
    // No --yes, no terminal: a question would be answered no.
    auto r = qtx({"--port", "7", "table", "upload", "-o", (dir / "t.csv").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Upload configuration")) << r.err;

    // The simulator on this port answers as a transmitter and not as a cable. With --yes given,
    // status 2 cannot come from an unanswered question.
    r = qtx({"--port", "7", "--yes", "cable", "identify"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.err, "no cable answers on COM7: there is no light to watch")) << r.err;
    // The program must not announce a blinking light before it knows that a cable is there.
    EXPECT_FALSE(contains(r.err, "blinking")) << r.err;
}

// Progress shows on a terminal and nowhere else.
// A progress line is drawn on a terminal that can take it: not on a dumb
// one, not into a file.
TEST_F(QtxCommand, ProgressIsOneRewrittenLineOnATerminalOnly) {
    // The progress line stays hidden for the first moments of an operation, as the ProgressLine
    // test below shows. Real timing makes the upload last long enough for the line to appear.
    startSimulator({"--real-timing"});
    // What the program writes to a terminal of this kind.
    const auto onTerminal = [this](const char* kind, std::vector<std::string> command) {
        ::setenv("TERM", kind, 1);
        // O_NOCTTY keeps this terminal from becoming the controlling terminal of the test process.
        // The grantpt and unlockpt calls must come before anything opens the other end.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(master, 0);
        EXPECT_EQ(::grantpt(master), 0);
        EXPECT_EQ(::unlockpt(master), 0);
        // ptsname returns a pointer to static storage that a later call may overwrite, so the name
        // is copied into a string at once.
        const std::string terminal = ::ptsname(master);
        // The reader stops at a mark written after the program has ended: the
        // terminal keeps the order, so everything the program wrote came before.
        constexpr const char* kEnd = "END-OF-PROGRAM-OUTPUT";
        std::string seen;
        // The reader has to run beside the program: a terminal buffers only a limited amount, and
        // a program that filled it with nobody reading would block for good. Until the join below,
        // seen belongs to this thread.
        std::thread reader([&] {
            char buffer[512];
            // The whole text is searched each time, so a mark that arrives split over two reads is
            // still found.
            while (seen.find(kEnd) == std::string::npos) {
                pollfd pfd{master, POLLIN, 0};
                if (::poll(&pfd, 1, 30000) <= 0) {
                    return;  // nothing for half a minute: the check below fails
                }
                const ssize_t got = ::read(master, buffer, sizeof buffer);
                // A failed read is not the end. On Linux the master side reports an error while no
                // process holds the other end open, which is the case between the program's exit
                // and the open below; the loop then tries again.
                if (got > 0) {
                    seen.append(buffer, static_cast<std::size_t>(got));
                }
            }
        });
        const auto r = run(QtxPath(), onDevice(command), terminal);
        // Opened only after run() has returned, so the mark is written behind all of the program's
        // output.
        const int slave = ::open(terminal.c_str(), O_WRONLY | O_NOCTTY);
        EXPECT_GE(slave, 0);
        EXPECT_EQ(::write(slave, kEnd, std::strlen(kEnd)), static_cast<ssize_t>(std::strlen(kEnd)));
        // Join first: the thread still polls the master and appends to seen, so closing the one or
        // reading the other earlier would be a race.
        reader.join();
        ::close(slave);
        ::close(master);
        EXPECT_TRUE(contains(seen, kEnd)) << seen;
        EXPECT_EQ(r.status, 0) << seen;
        return seen;
    };
    const auto drawn = onTerminal("xterm", {"upload"});
    // The carriage return in front of the label takes the cursor back to the start of the line, so
    // each drawing covers the one before it.
    EXPECT_TRUE(contains(drawn, "\rUPLOADING ")) << drawn;
    EXPECT_TRUE(contains(drawn, "% ")) << drawn;
    EXPECT_TRUE(contains(drawn, "s left")) << drawn;
    // On a dumb terminal neither a carriage return nor an escape sequence may appear, for an
    // upload as for a scan.
    for (const auto& command :
         {std::vector<std::string>{"upload"}, std::vector<std::string>{"scan", "--last", "1"}}) {
        const auto dumb = onTerminal("dumb", command);
        EXPECT_FALSE(contains(dumb, "\r") || contains(dumb, "\033")) << command[0] << ": " << dumb;
    }

    const auto plain = qtx(onDevice({"upload"}));
    EXPECT_EQ(plain.status, 0);
    EXPECT_FALSE(contains(plain.err, "\r")) << plain.err;
}

// Text() is checked as a pure function first, then update() with time points made from t0, so the
// test never has to sleep.
TEST(ProgressLine, TextAndWhenItAppears) {
    using tsl::cli::ProgressLine;
    // At a steady rate 50 % after 4 s leaves 4 s, expected as about 5, and 25 % after 3 s leaves 9
    // s, expected as about 10: the estimate leans to the long side. A point total of 0 leaves out
    // the "point n of m" part.
    EXPECT_EQ(ProgressLine::Text("UPLOADING", 50, 0, 0, 4000ms), "UPLOADING  50%  about 5 s left");
    EXPECT_EQ(ProgressLine::Text("UPLOADING TABLE", 25, 15, 60, 3000ms),
              "UPLOADING TABLE  25%  point 15 of 60  about 10 s left");
    // The percentage takes three places, so the text does not shift between 2 and 100. Neither a
    // finished operation nor one at 2 % gets an estimate.
    EXPECT_EQ(ProgressLine::Text("DOWNLOADING", 100, 0, 0, 3000ms), "DOWNLOADING 100%");
    EXPECT_EQ(ProgressLine::Text("DOWNLOADING", 2, 0, 0, 3000ms), "DOWNLOADING   2%");

    std::ostringstream err;
    ProgressLine line(err, true);
    const auto t0 = ProgressLine::Clock::now();
    line.update("UPLOADING", 10, 0, 0, t0);
    line.update("UPLOADING", 40, 0, 0, t0 + 500ms);
    EXPECT_EQ(err.str(), "");  // a short operation shows nothing
    // Time counts from the first update. The line is still hidden after 500 ms and shown after
    // 1200 ms; 80 % in 1.2 s leaves 0.3 s, told as about 1 s.
    line.update("UPLOADING", 80, 0, 0, t0 + 1200ms);
    EXPECT_EQ(err.str(), "\rUPLOADING  80%  about 1 s left");
    line.clear();
    EXPECT_FALSE(line.shown());

    std::ostringstream pipe;
    // With false as the second argument nothing is drawn, however long the operation takes.
    ProgressLine none(pipe, false);
    none.update("UPLOADING", 10, 0, 0, t0);
    none.update("UPLOADING", 90, 0, 0, t0 + 5s);
    EXPECT_EQ(pipe.str(), "");
}

TEST(FrameTrace, DecodesEachKindOfFrame) {
    using tsl::session::DecodeFrame;
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string decode;
    };
    // The checksum is the exclusive or from the delimiter on: 02 ^ 80 ^ C8 ^ 00 = 4A in the last
    // row, while 83 in the second row should have been 82. A first status byte with its top bit
    // set, such as 88, is a communication error and not a response code. Command 200 is expected
    // without a name, and a frame that ends early is described and not rejected.
    const Case cases[] = {
        {{0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82},
         "STX short 80 cmd 0 (read unique identifier) bc 0 checksum ok"},
        {{0xFF, 0x02, 0x80, 0x00, 0x00, 0x83},
         "STX short 80 cmd 0 (read unique identifier) bc 0 checksum BAD"},
        // Response code 7 to a write: its text for that command.
        {{0x86, 0x9F, 0x04, 0x00, 0xA1, 0xB2, 0x11, 0x02, 0x07, 0x00, 0x00},
         "ACK long 9F0400A1B2 cmd 17 (write message) bc 2 rc 7 (In Write Protect Mode"},
        {{0x06, 0x80, 0x30, 0x02, 0x88, 0x00, 0x3C},
         "ACK short 80 cmd 48 (read additional device status) bc 2 communication error 88 "
         "status 00 checksum ok"},
        {{0x06, 0x80}, "ACK short (cut short in the header)"},
        {{0xFF, 0xFF}, "no delimiter"},
        {{0x02, 0x80, 0xC8, 0x00, 0x4A}, "STX short 80 cmd 200 bc 0 checksum ok"},
    };
    for (const auto& c : cases) {
        const std::string decoded = DecodeFrame(c.bytes);
        // Only the start is compared, because the write message row stops within the response
        // text. A decoding shorter than expected fails normally, since substr clamps the length.
        EXPECT_EQ(decoded.substr(0, c.decode.size()), c.decode) << decoded;
    }
}

}  // namespace

namespace {

// The completion is made from the command line itself: run in bash (with
// the two helpers bash-completion lends it standing in), it offers each
// command's own options, the commands under a command, a choice's values
// and paths for a file.
TEST(BashCompletion, OffersWhatTheCommandLineTakes) {
    tsl::cli::Options options;
    CLI::App app{"", "qtx"};
    tsl::cli::DescribeCommandLine(app, options);
    std::ostringstream script;
    script << "_init_completion() { words=(\"${COMP_WORDS[@]}\"); cword=$COMP_CWORD; "
              "cur=${words[cword]}; prev=${words[cword-1]}; }\n"
              "_filedir() { COMPREPLY=(PATHS); }\n";
    tsl::command_line_docs::WriteBashCompletion(app, "qtx", script);
    // The driver takes each argument as a line typed up to the cursor. read drops a trailing
    // space, so an empty word is added for it: "qtx table " becomes qtx, table and '' with
    // COMP_CWORD 2, which asks for the next word and not for the end of "table".
    script << "for line in \"$@\"; do read -ra COMP_WORDS <<< \"$line\"; "
              "[[ $line == *' ' ]] && COMP_WORDS+=(''); COMP_CWORD=$((${#COMP_WORDS[@]}-1)); "
              "COMPREPLY=(); _qtx; echo \"${COMPREPLY[*]}\"; done\n";
    const auto file = std::filesystem::temp_directory_path() /
                      ("qtx-completion-" + std::to_string(::getpid()) + ".bash");
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before bash reads it.
    std::ofstream(file) << script.str();
    struct Case {
        const char* line;
        const char* offered;
    };
    // The offers are compared as one string, so their order counts as well as their names.
    const Case cases[] = {
        {"qtx monitor --int", "--interval"},
        {"qtx download --ver", "--verify --version --verbose"},
        {"qtx table ", "upload download"},
        {"qtx burst o", "off on"},
        {"qtx cable h", "hart"},
        {"qtx --master s", "secondary"},
        {"qtx download ", "PATHS"},
        {"qtx upload -o ", "PATHS"},
        {"qtx --po", "--port"},
    };
    for (const auto& c : cases) {
        const auto out = std::filesystem::temp_directory_path() /
                         ("qtx-completion-" + std::to_string(::getpid()) + ".out");
        // The single quotes keep the trailing space and make the line one argument. Errors of bash
        // go into the same file, where they spoil the comparison and show up in its message.
        const std::string command =
            "bash " + file.string() + " '" + c.line + "' > " + out.string() + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << c.line;
        std::ifstream in(out);
        std::string offered;
        std::getline(in, offered);
        EXPECT_EQ(offered, c.offered) << c.line;
        std::filesystem::remove(out);
    }
    std::filesystem::remove(file);
}

}  // namespace

namespace {

// The man page is made from the command line too: every command with its
// own options, values named, and roff that groff reads without a warning.
TEST(ManPage, ListsEveryCommandWithItsOptionsInCleanRoff) {
    tsl::cli::Options options;
    CLI::App app{"Configures a QTX.", "qtx"};
    tsl::cli::DescribeCommandLine(app, options);
    std::ostringstream page;
    tsl::command_line_docs::WriteManPage(app, "qtx", "configure a QTX", "qtx 1.0", "January 2027",
                                         "[EXIT STATUS]\n0 done.\n", page);
    const std::string text = page.str();
    // In roff \- is a minus sign, and \fB, \fI and \fR switch to bold, italic and back to roman.
    // The bracketed heading passed in above must come out as an .SH section.
    for (const char* expected :
         {".TH QTX 1 \"January 2027\"", ".SS \"qtx table upload\"",
          "\\fB\\-o\\fR, \\fB\\-\\-output\\fR \\fIFILE\\fR", ".SS \"qtx monitor\"",
          "\\fB\\-\\-interval\\fR \\fISECONDS\\fR",
          "\\fB\\-\\-master\\fR \\fIprimary|secondary\\fR",
          "\\fB\\-\\-hartip\\fR \\fIHOST[:PORT]\\fR", ".SH EXIT STATUS\n0 done."}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // The checks on the text have already run at this point; without groff only the check of the
    // roff itself is skipped.
    if (std::system("command -v groff > /dev/null") != 0) {
        GTEST_SKIP() << "groff is not installed";
    }
    const auto file =
        std::filesystem::temp_directory_path() / ("qtx-man-" + std::to_string(::getpid()) + ".1");
    std::ofstream(file) << text;
    const auto warnings = file.string() + ".warnings";
    // -ww turns on all warnings and -z suppresses the formatted page. A warning need not change
    // groff's exit status, so its standard error must be empty as well.
    EXPECT_EQ(std::system(("groff -man -ww -z " + file.string() + " 2> " + warnings).c_str()), 0);
    std::ifstream said(warnings);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(said), {}), "");
    std::filesystem::remove(file);
    std::filesystem::remove(warnings);
}

}  // namespace
