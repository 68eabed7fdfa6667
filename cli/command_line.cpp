/*
 * Turns the program's arguments into a filled Options or an exit status. DescribeCommandLine
 * builds the CLI11 grammar from the shared options and the command table, with the fields of one
 * Options as its targets. ParseCommandLine rewrites "help", runs the parse, and turns CLI11's
 * exceptions into help, version or error text. It then spreads --link over the port options, so
 * that later code sees one form, and last refuses a clash over standard output. An empty result
 * means go on; a number means stop with that status.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "hartip/endpoint.h"
#include "link/link_factory.h"
#include "qtx_version.h"

namespace tsl::cli {

namespace {

// Matches "1 usage" in the exit status list that DescribeCommandLine puts in the footer.
constexpr int kUsageStatus = 1;

// Options every command takes, before or after the command's name.
void addConnectionOptions(CLI::App& app, Options& o) {
    auto* port = app.add_option("--port,-p", o.port, "COM number of the HART modem (1 to 255)")
                     ->check(CLI::Range(1, 255));
    auto* device = app.add_option("--device", o.device, "serial device path, e.g. /dev/ttyUSB0");
    auto* demo = app.add_flag("--demo", o.demo, "talk to the built-in simulated transmitter");
    auto* hartip = app.add_option("--hartip", o.hartip,
                                  "a HART-IP server, HOST[:PORT] (port 5094 by default)");
    auto* link = app.add_option("--link", o.link,
                                "the line as one text: com:N, serial:PATH, hartip://HOST[:PORT], "
                                "hartip+tcp://HOST[:PORT] or sim:");
    // CLI11 records an exclusion on both options, so each pair is named once: 4 + 3 + 2 + 1 = 10
    // pairs for the five ways to name a line. A sixth way would have to be excluded from all five.
    // Connection::open tests the choices in a fixed order and would silently prefer one if two got
    // through.
    port->excludes(device)->excludes(demo)->excludes(hartip)->excludes(link);
    device->excludes(demo)->excludes(hartip)->excludes(link);
    demo->excludes(hartip)->excludes(link);
    hartip->excludes(link);
    app.add_flag("--tcp", o.tcp, "HART-IP over TCP rather than UDP")->needs(hartip);
    app.add_option("--address", o.address,
                   "the device's poll address on the loop, 0 to 63 (default 0)")
        ->check(CLI::Range(0, 63));
    app.add_option("--master", o.master,
                   "the master this program is on the loop: primary (default) or secondary, "
                   "beside a control system's HART card")
        ->check(CLI::IsMember({"primary", "secondary"}));
    app.add_flag("--fast", o.fast,
                 "the fast profile: a shorter wait after each read, the known device not "
                 "identified twice");
    app.add_flag("--yes,-y", o.yes, "answer yes to every question");
    app.add_flag("--json", o.json, "print JSON documents (monitor: JSON Lines)");
    app.add_flag("--trace", o.trace, "log every frame with its decode on standard error");
    auto* quiet = app.add_flag("--quiet,-q", o.quiet,
                               "no progress line and no notices but warnings and errors");
    app.add_flag("--verbose,-v", o.verbose, "tell the line opened and each command as it completes")
        ->excludes(quiet);
    app.add_option("--trace-file", o.traceFile,
                   "write the frame log to FILE instead; FILE.pcapng: a capture Wireshark opens");
}

// The first word that is neither an option, an option's value nor a command.
std::optional<std::string> unknownCommand(const CLI::App& app,
                                          const std::vector<std::string>& args) {
    // For "--port 7 bogus", --port is known and expects a value, so i moves past 7 and "bogus" is
    // returned. A flag expects none and moves i no further. Options that belong to a subcommand
    // are not known to app, but normally the command's name comes first and ends the search.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word.rfind("-", 0) == 0) {
            // An option that takes a value ("--port 7") passes its value over.
            const CLI::Option* option = app.get_option_no_throw(word);
            i += option != nullptr && option->get_items_expected_min() > 0 ? 1 : 0;
            continue;
        }
        // CLI11 tells that a subcommand does not exist by throwing, so the exception is the answer
        // here and not a failure.
        try {
            (void)app.get_subcommand(word);
            return std::nullopt;  // a command: the error is about something else
        } catch (const CLI::OptionNotFound&) {
            return word;
        }
    }
    return std::nullopt;
}

}  // namespace

// The app keeps references to the fields of o, and the callbacks below keep one to o itself, so o
// must outlive every parse made with app.
void DescribeCommandLine(CLI::App& app, Options& o) {
    app.set_version_flag("--version,-V", QtxVersionText("qtx"));
    // Every command with its own options, on one page.
    app.set_help_all_flag("--help-all", "print the help of every command and exit");
    // Exactly one command: none, or two in a row, is a parse error.
    app.require_subcommand(1, 1);
    app.fallthrough();
    addConnectionOptions(app, o);
    app.footer(
        "Exit status: 0 done, 1 usage, 2 no or bad response, 3 not a QTX, 4 file, 5 refused or "
        "stopped, 6 the device and the file differ, 7 a loop check failed its tolerance, 8 the "
        "configuration check found a warning or an "
        "error.\nRun 'qtx "
        "COMMAND --help' for a command's own "
        "options.");

    // A command's help names the options every command takes.
    const std::string globals =
        "Options of every command (before or after its name):\n"
        "  -p, --port N   --device PATH   --demo   --hartip HOST[:PORT]   --tcp   --address N\n"
        "  --master primary|secondary   --fast   -y, --yes   --json   -q, --quiet   -v, --verbose\n"
        "  --trace   --trace-file FILE   -V, --version\n"
        "A FILE of \"-\" is standard input or, after -o, standard output.";
    for (const CliCommand& command : CliCommands()) {
        CLI::App* sub = app.add_subcommand(command.name, command.help);
        // An option the subcommand does not know is handed up to the program, which is what lets
        // "qtx upload --port 7" work like "qtx --port 7 upload".
        sub->fallthrough();
        sub->footer(globals);
        // The name is captured by value because the loop's reference ends with its turn. The
        // callback is how the chosen command reaches o, since CLI11 itself stores just option
        // values.
        sub->callback([&o, name = command.name] { o.command = name; });
        command.addOptions(*sub, o);
    }
}

namespace {

// --link is the other options in one text: it sets the one it names.
std::optional<std::string> TakeLinkText(Options& o) {
    // The caller must have checked that o.link is set. The text returned is the problem to report;
    // nothing returned means that o is updated.
    const auto link = links::ParseLink(*o.link);
    if (!link) {
        return "--link " + *o.link +
               ": not a link (com:N, serial:PATH, hartip://HOST[:PORT], "
               "hartip+tcp://HOST[:PORT], sim:)";
    }
    switch (link->kind) {
        case links::LinkDescription::Kind::Com:
            // With port 0 the text names no port: o.port stays empty and Connection::open falls
            // back to the stored one.
            if (link->port != 0) {
                o.port = link->port;
            }
            break;
        case links::LinkDescription::Kind::Serial:
            o.device = link->path;
            break;
        case links::LinkDescription::Kind::Sim:
            // Any other simulator name is refused here, because o.demo is a plain flag and could
            // not carry it further.
            if (link->path != links::kBuiltInSimulator) {
                return "--link " + *o.link +
                       ": qtx has only the built-in simulated transmitter (sim:)";
            }
            o.demo = true;
            break;
        case links::LinkDescription::Kind::HartIp:
            o.hartip = hartip::EndpointAddress(link->server);
            o.tcp = link->server.tcp;
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> ParseCommandLine(const std::vector<std::string>& args, Options& o,
                                    std::ostream& out, std::ostream& err) {
    CLI::App app{"Configures a QTX frequency-input HART transmitter over a HART modem.", "qtx"};
    DescribeCommandLine(app, o);

    // "qtx help [COMMAND...]" is "qtx [COMMAND...] --help", as git and apt have it.
    std::vector<std::string> line = args;
    // "help upload" becomes "upload --help" and a lone "help" becomes "--help". The name is
    // checked first so that a mistyped command is reported as unknown.
    if (!line.empty() && line.front() == "help") {
        line.erase(line.begin());
        if (!line.empty() && FindCliCommand(line.front()) == nullptr) {
            err << "qtx: unknown command " << line.front()
                << "\nRun 'qtx --help' for the commands and options.\n";
            return kUsageStatus;
        }
        line.push_back("--help");
    }
    // CLI11's vector overload of parse takes its words from the back, so the arguments must be
    // handed over last word first.
    std::vector<std::string> reversed(line.rbegin(), line.rend());
    // The help and version exceptions derive from ParseError in CLI11, so its handler must stay
    // last; placed earlier it would report a request for help as a usage error with status 1.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForHelp&) {
        // The help of the command asked about, or the program's.
        const CLI::App* asked = &app;
        // Follows the chosen subcommands down from the program and stops at the deepest. With no
        // command given the first turn finds none, and asked stays at the program.
        for (const CLI::App* sub = &app; sub != nullptr;) {
            const auto chosen = sub->get_subcommands();
            sub = chosen.empty() ? nullptr : chosen.front();
            if (sub != nullptr) {
                asked = sub;
            }
        }
        out << asked->help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << QtxVersionText("qtx") << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        // An unknown word is named directly, as CLI11's own text may speak of a missing command or
        // an extra argument instead.
        const auto unknown = unknownCommand(app, args);
        const std::string problem = unknown ? "unknown command " + *unknown : e.what();
        err << "qtx: " << problem << "\nRun 'qtx --help' for the commands and options.\n";
        // A script that asked for JSON gets its failure as JSON too.
        if (std::find(args.begin(), args.end(), "--json") != args.end()) {
            out << JsonLine(ErrorDocument("usage", problem));
        }
        return kUsageStatus;
    }
    // Runs after the parse, when CLI11 has already refused --link beside another port option, so
    // nothing the user gave is overwritten.
    if (o.link) {
        if (const auto problem = TakeLinkText(o)) {
            err << "qtx: " << *problem << "\nRun 'qtx --help' for the commands and options.\n";
            if (o.json) {
                out << JsonLine(ErrorDocument("usage", *problem));
            }
            return kUsageStatus;
        }
    }
    // The command's output and the JSON document would mix on one stream, and neither could be
    // read back. The error itself can still go out as JSON, since no command has run yet.
    if (o.json && o.output && *o.output == "-") {
        err << "qtx: -o - and --json both write to standard output\nRun 'qtx --help' for the "
               "commands and options.\n";
        out << JsonLine(ErrorDocument("usage", "-o - and --json both write to standard output"));
        return kUsageStatus;
    }
    return std::nullopt;
}

}  // namespace tsl::cli
