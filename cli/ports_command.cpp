/*
 * Lists the serial ports with their names, kinds, attached devices and, on request, whether they
 * can be opened. RunPorts joins the details from cabledock with the port database by port number
 * and collects everything in rows first. The JSON document and the table are both made from those
 * rows, so they show the same data, and the column widths are known before the first line is
 * printed.
 */
#include <CLI/CLI.hpp>
#include <algorithm>

#include "cabledock/cabledock.h"
#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "link/link_factory.h"
#include "serial/port_database.h"
#include "serial/port_opener.h"
#include "session/pages/texts.h"

namespace tsl::cli {

namespace {

// Without the check it returns before anything is opened. With it, the port is really opened and
// the error's kind tells the state.
std::string portState(int number, bool check) {
    if (!check) {
        return "not checked";
    }
    auto opened = serial::databasePortOpener()(
        hart::HartOverSerialComms::DevicePathFor(static_cast<std::uint8_t>(number)));
    if (opened.ok()) {
        // Closed at once, so the command does not hold the port while it goes on to the others.
        opened.port->close();
        return "free";
    }
    // Three kinds have fixed words that scripts can compare; the rest are told in the error's own
    // text.
    switch (opened.error.kind) {
        case serial::ErrorKind::Busy:
            return "in use";
        case serial::ErrorKind::PermissionDenied:
            return "no permission";
        case serial::ErrorKind::Missing:
            return "missing";
        default:
            return opened.error.text();
    }
}

}  // namespace

void PortsOptions(CLI::App& command, Options& o) {
    command.add_flag("--check", o.check, "open each port to tell free, in use or no permission");
}

// Listing opens no port (that would raise other devices' modem lines);
// --check opens each one.
int RunPorts(const Options& o, std::ostream& out, std::ostream&) {
    std::vector<tsl_cabledock::details_t> list;
    tsl_cabledock::GetAllDetails(list, false);
    // The result of the load is dropped on purpose: the listing goes on without a database, and a
    // port with no entry gets an empty device.
    serial::PortDatabase database(serial::PortDatabase::defaultPath());
    (void)database.load();
    static const char* const kKinds[] = {"serial", "usb", "cable"};
    struct Row {
        int port;
        std::string name, kind, device, state;
        int kindCode;
    };
    std::vector<Row> rows;
    for (const auto& d : list) {
        const auto entry = database.find(d.port);
        std::string device = entry ? entry->target : std::string{};
        // The prefix tells a peer's target from that of other entries.
        if (entry && entry->kind == serial::PortTargetKind::Peer) {
            device = "peer " + device;
        }
        // The remainder keeps the index within the three names, so a code of 4 shows as "usb". The
        // code itself is kept unchanged in the row for the JSON output.
        rows.push_back({d.port, ConsoleUi::TerminalText(d.displayName), kKinds[d.kind % 3],
                        ConsoleUi::TerminalText(device), portState(d.port, o.check), d.kind});
    }
    if (o.json) {
        auto doc = Document("ports");
        doc["ports"] = nlohmann::ordered_json::array();
        for (const auto& r : rows) {
            doc["ports"].push_back({{"port", r.port},
                                    {"name", "COM" + std::to_string(r.port)},
                                    {"displayName", r.name},
                                    {"kind", Enumeration(r.kindCode, r.kind)},
                                    {"device", r.device},
                                    {"state", r.state}});
        }
        out << JsonLine(doc);
        return kExitOk;
    }
    // The starting widths are the lengths of the headings "DISPLAY NAME" and "DEVICE", so the
    // headings fit even when each name is shorter or the list is empty.
    std::size_t nameWidth = 12;
    std::size_t deviceWidth = 6;
    for (const auto& r : rows) {
        nameWidth = std::max(nameWidth, r.name.size());
        deviceWidth = std::max(deviceWidth, r.device.size());
    }
    auto line = [&](const std::string& com, const std::string& name, const std::string& kind,
                    const std::string& device, const std::string& state) {
        // The * in the format takes a width as an int argument, hence the casts. The state stands
        // last and needs no padding.
        out << session::Format("%-6s %-*s %-6s %-*s %s\n", com.c_str(), static_cast<int>(nameWidth),
                               name.c_str(), kind.c_str(), static_cast<int>(deviceWidth),
                               device.c_str(), state.c_str());
    };
    line("PORT", "DISPLAY NAME", "KIND", "DEVICE", "STATE");
    for (const auto& r : rows) {
        line("COM" + std::to_string(r.port), r.name, r.kind, r.device, r.state);
    }
    return kExitOk;
}

}  // namespace tsl::cli
