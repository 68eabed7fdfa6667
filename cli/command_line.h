#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tsl::cli {

// What the command line asked for, checked: one port choice at most, numbers
// in range, the command's own arguments present.
struct Options {
    std::optional<int> port;
    std::optional<std::string> device;
    int address = 0;                    // --address: the device's poll address on the loop
    std::optional<std::string> hartip;  // --hartip HOST[:PORT]
    std::optional<std::string> link;  // --link TEXT: any of the above as the link factory writes it
    bool tcp = false;                 // --tcp: HART-IP over TCP rather than UDP
    bool fast = false;                // --fast: the fast profile's waits
    std::string master = "primary";   // --master: primary or secondary
    bool demo = false;
    bool yes = false;
    bool json = false;
    bool quiet = false;    // -q: no progress line, no notices that are not warnings
    bool verbose = false;  // -v: the line opened and each command as it completes
    bool trace = false;
    std::optional<std::string> traceFile;

    std::string
        command;         // ports, identify, upload, download, monitor, status, table, cable, report
    std::string action;  // table: upload|download; cable: get|hart|default|identify
    std::optional<std::string> output;          // -o FILE
    std::optional<std::string> input;           // the file a command reads
    std::optional<std::string> secondInput;     // diff: the second file
    std::vector<std::string> ignore;            // diff --ignore FIELD
    int count = 0;                              // monitor --count
    std::optional<double> interval;             // monitor --interval SECONDS
    std::optional<double> duration;             // monitor --duration SECONDS
    std::optional<std::string> csv;             // monitor --csv FILE, - for standard output
    bool check = false;                         // ports --check
    bool verify = false;                        // download --verify
    std::optional<std::uint32_t> recordDevice;  // record show|report --device ID
    bool recordAll = false;                     // record list --all
    std::string technician;                     // record report --technician
    int first = 0;                              // scan --first N
    int last = 63;                              // scan --last N
    std::optional<std::string> tag;             // scan --tag TAG
    std::optional<int> burstCommand;            // burst on --command N
    bool listen = false;                        // monitor --listen
    std::optional<std::string> meter;           // loopcheck --meter METER
    std::string points = "0,25,50,75,100";      // loopcheck --points
    double tolerance = 0.1;                     // loopcheck --tolerance PCT (of span)
    double settle = 3.0;                        // loopcheck --settle SECONDS
    int readings = 3;                           // loopcheck --readings N
    bool trim = false;                          // loopcheck --trim
    std::optional<std::string> certificate;     // loopcheck --certificate FILE.pdf
    std::optional<std::string> templateFile;    // batch --template FILE.qtx
    std::optional<std::string> journal;         // batch --journal FILE.jsonl
    std::optional<std::string> certificates;    // batch --certificates DIR
    std::optional<std::string> loopCheckMeter;  // batch --loopcheck METER
    std::vector<std::string> settings;          // set FIELD=VALUE...
};

// Parses the arguments (without the program name). Help and the version go to
// out and give 0; a usage error goes to err, naming the option, and gives 1;
// nothing when the options are good.
// The program's options and commands on `app`, each storing into `o`: what
// ParseCommandLine parses, and what the completion is made from.
void DescribeCommandLine(CLI::App& app, Options& o);

std::optional<int> ParseCommandLine(const std::vector<std::string>& args, Options& options,
                                    std::ostream& out, std::ostream& err);

}  // namespace tsl::cli
