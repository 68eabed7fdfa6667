/*
 * Finds HART devices on the line and prints them as text lines or as one JSON document. RunScan
 * either polls a range of addresses or broadcasts command 11 for one tag; both ways fill the same
 * list, from which the exit status follows. Without JSON, a poll scan prints its devices while it
 * is still running, through a callback that shares a count of printed entries with the code after
 * it. Progress goes to the error stream, so the output stream carries the results.
 */
#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "hart/command_runner.h"
#include "hart/reference_tables.h"
#include "hart/universal/universal.h"
#include "session/devices/universal_device.h"

namespace tsl::cli {

namespace {

// A device found by its tag has no known poll address, because the request was broadcast, and is
// shown as "address ?".
std::string ScanLine(const session::FoundDevice& found) {
    const auto& id = found.identity;
    std::string line = found.address ? "address " + std::to_string(*found.address) : "address ?";
    line += ": " + hart::ManufacturerName(id.manufacturerCode) + ", " +
            session::DeviceTypeText(id) + ", device ID " + std::to_string(id.deviceId);
    if (!found.tag.empty()) {
        line += ", tag " + found.tag;
    }
    return line;
}

}  // namespace

void ScanOptions(CLI::App& command, Options& o) {
    auto* first = command.add_option("--first", o.first, "the first poll address (default 0)")
                      ->check(CLI::Range(0, 63));
    auto* last = command.add_option("--last", o.last, "the last poll address (default 63)")
                     ->check(CLI::Range(0, 63));
    command.add_option("--tag", o.tag, "find the device with this tag (command 11) instead")
        ->excludes(first)
        ->excludes(last);
}

int RunScan(const Options& o, std::ostream& out, std::ostream& err) {
    // The options check each bound on its own; their order can only be checked here. Equal bounds
    // are allowed and scan a single address.
    if (o.first > o.last) {
        return Failure(o, out, err, "usage", "--first must not be above --last", kExitUsage);
    }
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    auto loop = std::make_shared<hart::EventLoop>();
    std::vector<session::FoundDevice> found;
    const bool terminal = !o.quiet && ProgressTerminal(err);
    if (o.tag) {
        connection.link().SetLongAddress({0, 0, 0, 0, 0});  // broadcast
        hart::universal::Universal11_ReadUniqueIdentifierAssociatedWithTag byTag;
        byTag.SetTagText(*o.tag);
        const InterruptWatch interrupts;
        const InterruptWaker waker(loop);
        // A silence costs one time-out, not the whole retry ladder.
        auto once = LinkTiming(o);
        once.retries = 0;
        const auto outcome = RunOneCommand(byTag, loop, interrupts, once);
        // Only a stop ends the command here. After any other failed outcome, such as a silence,
        // the list stays empty and the function ends with kExitNoResponse.
        if (outcome.kind == hart::OutcomeKind::Stopped) {
            loop->Close();
            return Failure(o, out, err, hart::OutcomeName(outcome.kind), "scan stopped",
                           kExitRefused);
        }
        if (outcome.ok()) {
            byTag.DecodeReply();
            found.push_back({std::nullopt, byTag, session::TrimmedText(byTag.TagText())});
        }
    }
    if (!o.tag) {
        const auto operation = std::make_shared<session::LoopScan>(o.first, o.last);
        // The callback reads the operation's state through this reference while RunOperation is
        // still driving it.
        const auto& scan = *operation;
        std::size_t told = 0;
        const auto progress = [&] {
            // Each device is told as soon as it is known.
            for (; !o.json && told < scan.Found().size() &&
                   scan.Address() > *scan.Found()[told].address;
                 ++told) {
                if (terminal) {
                    err << "\r\033[K" << std::flush;
                }
                out << ScanLine(scan.Found()[told]) << std::endl;
            }
            if (terminal) {
                err << "\rScanning address " << scan.Address() << " of " << o.first << " to "
                    << o.last << "..." << std::flush;
            }
        };
        const auto ended = RunOperation(operation, o, loop, err, progress);
        // A failure of the run itself comes first; if the run ended well, the scan's own failure,
        // if it has one, is reported instead.
        if (const auto failure = ended.ok() ? scan.Failure() : ended) {
            loop->Close();
            if (terminal) {
                err << "\n";
            }
            const bool stopped = failure->kind == hart::OutcomeKind::Stopped;
            return Failure(
                o, out, err, hart::OutcomeName(failure->kind),
                failure->kind == hart::OutcomeKind::AnotherPrimary
                    ? hart::Describe(*failure)
                    : (stopped ? "scan stopped at address " : "scan failed at address ") +
                          std::to_string(scan.Address()) +
                          (stopped ? std::string() : ": " + hart::Describe(*failure)),
                ExitStatusFor(*failure));
        }
        found = scan.Found();
        if (!o.json) {
            // Prints what the callback held back, such as a device at the last address. Going on
            // from the same count keeps a device from being printed twice.
            for (; told < found.size(); ++told) {
                if (terminal) {
                    err << "\r\033[K" << std::flush;
                }
                out << ScanLine(found[told]) << std::endl;
            }
        }
    }
    loop->Close();
    if (terminal) {
        err << "\r\033[K" << std::flush;
    }
    if (o.json) {
        out << JsonLine(ScanDocument(found));
    } else if (o.tag && !found.empty()) {
        out << ScanLine(found.front()) << "\n";
    }
    // With JSON the document with its empty list has already gone out; the message and the status
    // are added to it.
    if (found.empty()) {
        err << (o.tag ? "No device has the tag " + *o.tag + "\n"
                      : "No device answered at addresses " + std::to_string(o.first) + " to " +
                            std::to_string(o.last) + "\n");
        return kExitNoResponse;
    }
    return kExitOk;
}

}  // namespace tsl::cli
