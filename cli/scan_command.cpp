#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "hart/command_runner.h"
#include "hart/reference_tables.h"
#include "hart/universal/universal.h"
#include "session/universal_device.h"

namespace tsl::cli {

namespace {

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

// The tag of a device just identified, by its long address.
std::string ReadTag(const std::shared_ptr<hart::EventLoop>& loop) {
    hart::universal::Universal13_ReadTagDescriptorAndDate tagRead;
    tagRead.addressMode = 1;
    if (!RunOneCommand(tagRead, loop).ok()) {
        return {};
    }
    tagRead.DecodeReply();
    return session::TrimmedText(tagRead.TagText());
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
    if (o.first > o.last) {
        return Failure(o, out, err, "usage", "--first must not be above --last", kExitUsage);
    }
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    // A silent address costs one time-out, not the whole retry ladder.
    connection.link().SetRetries(0);
    auto loop = std::make_shared<hart::EventLoop>();
    std::vector<session::FoundDevice> found;
    const bool terminal = !o.quiet && ProgressTerminal(err);
    if (o.tag) {
        connection.link().SetLongAddress({0, 0, 0, 0, 0});  // broadcast
        hart::universal::Universal11_ReadUniqueIdentifierAssociatedWithTag byTag;
        byTag.SetTagText(*o.tag);
        const auto outcome = RunOneCommand(byTag, loop);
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
    for (int address = o.first; !o.tag && address <= o.last; ++address) {
        if (terminal) {
            err << "\rScanning address " << address << " of " << o.first << " to " << o.last
                << "..." << std::flush;
        }
        hart::universal::Universal00_ReadUniqueIdentifier identify;
        identify.pollingAddress = static_cast<std::uint8_t>(address);
        identify.searchAddress = static_cast<std::uint8_t>(address);
        const auto outcome = RunOneCommand(identify, loop);
        if (outcome.kind == hart::OutcomeKind::Stopped) {
            loop->Close();
            if (terminal) {
                err << "\n";
            }
            return Failure(o, out, err, hart::OutcomeName(outcome.kind), "scan stopped",
                           kExitRefused);
        }
        if (!outcome.ok()) {
            continue;
        }
        identify.DecodeReply();
        session::FoundDevice device{address, identify, {}};
        device.tag = ReadTag(loop);
        found.push_back(device);
        if (!o.json) {
            if (terminal) {
                err << "\r\033[K" << std::flush;
            }
            out << ScanLine(device) << std::endl;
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
    if (found.empty()) {
        err << (o.tag ? "No device has the tag " + *o.tag + "\n"
                      : "No device answered at addresses " + std::to_string(o.first) + " to " +
                            std::to_string(o.last) + "\n");
        return kExitNoResponse;
    }
    return kExitOk;
}

}  // namespace tsl::cli
