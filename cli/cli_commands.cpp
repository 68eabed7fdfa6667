#include "cli/cli_commands.h"

#include <algorithm>
#include <string>

namespace tsl::cli {

namespace {

// Fills the slot of commands without options of their own, so the parser can call addOptions
// without a null test.
void noOptions(CLI::App&, Options&) {}

const CliCommand kCommands[] = {
    {"ports", "list the serial ports with their COM numbers", &PortsOptions, &RunPorts},
    {"identify", "command 0: print the device's identity", &noOptions, &RunIdentify},
    {"scan", "list the devices that answer on the loop, or find one by its tag", &ScanOptions,
     &RunScan},
    {"info", "read any HART device's universal data", &noOptions, &RunInfo},
    {"burst", "read or set the device's burst mode: status, off, on", &BurstOptions, &RunBurst},
    {"listen", "follow the loop without sending: every frame, who sent it, burst values",
     &ListenOptions, &RunListen},
    {"upload", "read the whole configuration and print it", &UploadOptions, &RunUpload},
    {"download", "write a saved configuration to the device", &DownloadOptions, &RunDownload},
    {"diff", "compare the device, or a second file, with a .qtx file", &DiffOptions, &RunDiff},
    {"monitor", "print the live values, one line per poll", &MonitorOptions, &RunMonitor},
    {"status", "read the additional status (command 48)", &noOptions, &RunStatus},
    {"table", "the custom curve's table as a CSV file", &TableOptions, &RunTable},
    {"cable", "the USB HART cable's own settings", &CableOptions, &RunCable},
    {"report", "the configuration report as a PDF", &ReportOptions, &RunReport},
    {"record", "the commissioning record: list, show, report", &RecordOptions, &RunRecord},
    {"lint", "check a configuration (a .qtx file, or the device's) against NE 43 and itself",
     &LintOptions, &RunLint},
    {"preview", "draw a configuration's input to output current, with NE 43's bands",
     &PreviewOptions, &RunPreview},
    {"loopcheck", "check the loop current against a reference meter; trim and check again",
     &LoopCheckOptions, &RunLoopCheck},
    {"set", "write any HART device's tag, texts, range, units or damping, and read them back",
     &SetOptions, &RunSet},
    {"batch", "commission many devices from a template and a CSV plan, resumable", &BatchOptions,
     &RunBatch},
};

}  // namespace

std::span<const CliCommand> CliCommands() {
    return kCommands;
}

const CliCommand* FindCliCommand(std::string_view name) {
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [&](const CliCommand& c) { return name == c.name; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

}  // namespace tsl::cli
