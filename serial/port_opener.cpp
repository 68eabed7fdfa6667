/*
 * Turns a device name into an open port: a COM name is resolved through the port database to a
 * peer or a termios device, other text goes straight to openTermiosPort. Nothing is kept between
 * calls, and failures travel in the error of the OpenResult.
 */
#include "serial/port_opener.h"

#include "serial/peer_registry.h"

namespace tsl::serial {

OpenResult openNamedPort(const std::string& devicePath, const std::filesystem::path& database) {
    const auto number = comNumberFromName(devicePath);
    // "COM300" starts like a COM name but gives no number; it is refused here, or it would be
    // opened as a relative file path.
    const bool looksLikeCom =
        devicePath.rfind("\\\\.\\", 0) == 0 || devicePath.rfind("COM", 0) == 0;
    if (!number) {
        if (looksLikeCom) {
            OpenResult bad;
            bad.error =
                Error{ErrorKind::InvalidArgument, 0, devicePath, "not a valid COM port name"};
            return bad;
        }
        return openTermiosPort(devicePath);
    }
    PortDatabase ports(database);
    if (auto error = ports.load()) {
        OpenResult failed;
        failed.error = error;
        return failed;
    }
    const auto entry = ports.find(*number);
    const std::string comName = "COM" + std::to_string(*number);
    if (!entry) {
        OpenResult missing;
        missing.error = Error{ErrorKind::Missing, 0, comName,
                              "no port has this number in " + database.string()};
        return missing;
    }
    OpenResult opened = entry->kind == PortTargetKind::Peer ? openPeer(entry->target)
                                                            : openTermiosPort(entry->target);
    // An opener that already named the place of the failure keeps its text; the COM name only
    // fills a gap.
    if (opened.error && opened.error.where.empty()) {
        opened.error.where = comName;
    }
    return opened;
}

PortOpener databasePortOpener(std::filesystem::path database) {
    return [database = std::move(database)](const std::string& devicePath) {
        return openNamedPort(devicePath, database);
    };
}

}  // namespace tsl::serial
