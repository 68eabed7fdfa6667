/*
 * Declares the table that joins the command line to the commands, with the functions of those
 * commands. DescribeCommandLine walks CliCommands() and makes one subcommand per row, calling the
 * row's addOptions so that its options store into a shared Options. A row's run takes the filled
 * Options as const, with one stream for results and one for errors. CLI::App is merely declared
 * here, so a file that includes this one does not pull in the CLI11 header.
 */
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

#include "cli/command_line.h"

namespace CLI {
class App;
}

namespace tsl::cli {

// One row per qtx command: its name and help, its own options and what it does.
struct CliCommand {
    // The subcommand's callback keeps this pointer and copies the text into Options::command when
    // the command is chosen, so the string must outlive the parse.
    const char* name;
    const char* help;
    // The command's options and arguments, added to its subcommand.
    void (*addOptions)(CLI::App& command, Options& options);
    int (*run)(const Options& options, std::ostream& out, std::ostream& err);
};

// DescribeCommandLine calls addOptions of every row without a null check, so a row for a command
// with no options still needs a function there.
std::span<const CliCommand> CliCommands();
// Null when no command has the name.
const CliCommand* FindCliCommand(std::string_view name);

// Each command's own file.
void PortsOptions(CLI::App& command, Options& o);
int RunPorts(const Options& o, std::ostream& out, std::ostream& err);
// Has no options function declared beside it, unlike scan or upload; the same holds for RunInfo
// and RunStatus.
int RunIdentify(const Options& o, std::ostream& out, std::ostream& err);
void ScanOptions(CLI::App& command, Options& o);
int RunScan(const Options& o, std::ostream& out, std::ostream& err);
int RunInfo(const Options& o, std::ostream& out, std::ostream& err);
void BurstOptions(CLI::App& command, Options& o);
void ListenOptions(CLI::App& command, Options& o);
int RunListen(const Options& o, std::ostream& out, std::ostream& err);
int RunBurst(const Options& o, std::ostream& out, std::ostream& err);
void UploadOptions(CLI::App& command, Options& o);
int RunUpload(const Options& o, std::ostream& out, std::ostream& err);
void DownloadOptions(CLI::App& command, Options& o);
int RunDownload(const Options& o, std::ostream& out, std::ostream& err);
void DiffOptions(CLI::App& command, Options& o);
int RunDiff(const Options& o, std::ostream& out, std::ostream& err);
void MonitorOptions(CLI::App& command, Options& o);
int RunMonitor(const Options& o, std::ostream& out, std::ostream& err);
// monitor on a fixed schedule: --interval, --duration, --csv.
int RunMonitorLog(const Options& o, std::ostream& out, std::ostream& err);
int RunStatus(const Options& o, std::ostream& out, std::ostream& err);
void TableOptions(CLI::App& command, Options& o);
int RunTable(const Options& o, std::ostream& out, std::ostream& err);
void CableOptions(CLI::App& command, Options& o);
int RunCable(const Options& o, std::ostream& out, std::ostream& err);
void ReportOptions(CLI::App& command, Options& o);
int RunReport(const Options& o, std::ostream& out, std::ostream& err);
void RecordOptions(CLI::App& command, Options& o);
int RunRecord(const Options& o, std::ostream& out, std::ostream& err);
void LintOptions(CLI::App& command, Options& o);
int RunLint(const Options& o, std::ostream& out, std::ostream& err);
void PreviewOptions(CLI::App& command, Options& o);
int RunPreview(const Options& o, std::ostream& out, std::ostream& err);
void LoopCheckOptions(CLI::App& command, Options& o);
int RunLoopCheck(const Options& o, std::ostream& out, std::ostream& err);
void BatchOptions(CLI::App& command, Options& o);
int RunBatch(const Options& o, std::ostream& out, std::ostream& err);
void SetOptions(CLI::App& command, Options& o);
int RunSet(const Options& o, std::ostream& out, std::ostream& err);

}  // namespace tsl::cli
