/*
 * Builds the COM port list by matching the serial devices of a scan against a database of numbers,
 * and moves a listed port to another number in that database. Enumerate gives unknown devices a
 * number, saves, then makes one record per present device and per virtual entry. MovePort works on
 * such a list, but loads the database afresh, so entries changed since the listing are taken into
 * account. Both take the update lock before loading and keep it until they return, and neither
 * saves over a database that failed to load.
 */
#include "port_list.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>

#include "local_modbus.h"

namespace tsl_cabledock {

namespace {

constexpr const char* kTrailer =
    "the reassignment operation will still proceed\r\n"
    "but you may need to reboot your computer\r\n"
    "for the reassignment to complete";

std::string upper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char may hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string formatDisplayName(const std::string& description, int number) {
    return description + " (COM" + std::to_string(number) + ")";
}

// Starts at index 3 to pass over "COM" and stops at the first non-digit: "COM12" gives 1, then 1 *
// 10 + 2 = 12. A name with no digit there gives 0.
int numberAfterCom(const std::string& portName) {
    int value = 0;
    for (std::size_t i = 3;
         i < portName.size() && std::isdigit(static_cast<unsigned char>(portName[i])); ++i) {
        value = value * 10 + (portName[i] - '0');
    }
    return value;
}

bool databaseWritable(const std::filesystem::path& database) {
    if (::access(database.c_str(), W_OK) == 0) {
        return true;
    }
    // Not there yet: writable when its folder can be made or written.
    std::filesystem::path folder = database.parent_path();
    // Climbs to the nearest ancestor that exists, since that is the folder in which the missing
    // ones would have to be created. A bare file name has an empty parent, which ends the loop at
    // once.
    while (!folder.empty() && !std::filesystem::exists(folder)) {
        folder = folder.parent_path();
    }
    // A file that exists but refuses writing ends here as false, however writable its folder is.
    return !std::filesystem::exists(database) &&
           (folder.empty() || ::access(folder.c_str(), W_OK) == 0);
}

// Tries the port at 9600 baud without parity and gives it back at once, so the answer holds only
// for the moment of the call.
bool testOpen(int number, const std::filesystem::path& database) {
    CLocalModbus link(tsl::serial::databasePortOpener(database));
    const bool opened = link.Open(static_cast<std::uint8_t>(number), 9600, 0);
    link.Close();
    return opened;
}

}  // namespace

namespace {

// Said once per database and process: every enumeration would say it again.
void tellOnce(const std::filesystem::path& database, const tsl::serial::Error& why,
              const MessageNotifier& notify) {
    static std::mutex mutex;
    static std::set<std::string> told;
    {
        // The lock covers only the set. It is released before notify runs, so a notifier that
        // leads back here does not block on this mutex.
        std::lock_guard lock(mutex);
        if (!told.insert(database.string()).second) {
            return;
        }
    }
    notify(why.text() + "\nNew ports get numbers for this session only; the file is left as it is.",
           MessageIcon::Stop);
}

}  // namespace

// Returns 0 for a port without "USB" in its ID, 2 for the vendor and product pair below, and 1 for
// other USB ports. The search for "USB" respects case while the pair does not: "USB
// VID_3a9c&PID_0001" gives 2. Virtual ports pass "VIRTUAL" and so get 0.
int KindFromHardwareId(const std::string& hardwareId) {
    if (hardwareId.find("USB") == std::string::npos) {
        return 0;
    }
    return upper(hardwareId).find("VID_3A9C&PID_0001") != std::string::npos ? 2 : 1;
}

std::vector<PORTINFO> Enumerate(bool testAvailability, const PortSources& sources,
                                const std::function<void(bool writable)>& adminStatus,
                                const MessageNotifier& notify) {
    std::vector<PORTINFO> list;
    const ScanResult scan = sources.scan();
    // A failed scan is reported but does not end the listing; the virtual ports of the database
    // can still be shown.
    if (!scan.ok) {
        notify("Unable to get class GUIDs", MessageIcon::None);
    }
    tsl::serial::PortDatabase ports(sources.database);
    // Held to the end of the function, so that loading, choosing free numbers and saving form one
    // update. The callbacks adminStatus and notify therefore also run while it is held.
    const auto updating = ports.lockForUpdate();
    // A database that cannot be read is never written: a fresh listing saved
    // over it would lose every entry the user made.
    const auto unreadable = ports.load();
    if (unreadable) {
        tellOnce(sources.database, unreadable, notify);
    }
    const bool writable = !unreadable && databaseWritable(sources.database);

    // New devices get the first free number; a device seen before keeps its own.
    bool assigned = false;
    for (const auto& device : scan.devices) {
        if (!ports.findByTarget(device.identity)) {
            const int number = ports.firstFreeNumber();
            // 0 means that no number is free. The device then stays out of the database, and the
            // listing loop below skips it.
            if (number != 0) {
                ports.put({number, tsl::serial::PortTargetKind::Device, device.identity});
                assigned = true;
            }
        }
    }
    // Saving comes before the availability checks, because testOpen gets the database path and not
    // this copy in memory. Without write access the new numbers still appear in the returned list.
    if (assigned && writable) {
        (void)ports.save();
    }

    auto addRecord = [&](PORTINFO record, const std::string& description,
                         const std::string& hardwareId, const std::string& instanceId) {
        record.portNumber = numberAfterCom(record.portName);
        record.kind = KindFromHardwareId(hardwareId);
        // Kinds 0 and 2 fill listedPortName, the key MovePort searches by; kind 1 leaves it empty.
        if (record.kind == 0) {
            record.listedPortName = record.portName;
        } else {
            record.instanceId = instanceId;
            if (adminStatus) {
                adminStatus(writable);
            }
            if (writable) {
                record.writablePortName = record.portName.substr(0, 20);
            }
            if (record.kind == 2) {
                record.listedPortName = record.portName;
            }
        }
        if (testAvailability) {
            // 1 means the port could be opened and 2 that it could not; 0, the default, means it
            // was not tried.
            record.availability = testOpen(record.portNumber, sources.database) ? 1 : 2;
        }
        record.displayName = formatDisplayName(description, record.portNumber);
        list.push_back(std::move(record));
    };

    for (const auto& device : scan.devices) {
        const auto entry = ports.findByTarget(device.identity);
        if (!entry) {
            continue;  // the database is full
        }
        PORTINFO record;
        record.portName = "COM" + std::to_string(entry->number);
        addRecord(std::move(record), device.description, device.hardwareId, device.instanceId);
    }
    // Device entries are passed over here even when the device is unplugged: it drops out of the
    // list while its number stays reserved in the database.
    for (const auto& entry : ports.entries()) {
        if (entry.kind == tsl::serial::PortTargetKind::Device) {
            continue;  // listed above when present
        }
        // A pseudo-terminal is listed only while its node exists. A peer entry has no such check
        // and is listed whenever it is stored.
        if (entry.kind == tsl::serial::PortTargetKind::PseudoTerminal &&
            !std::filesystem::exists(entry.target)) {
            continue;
        }
        PORTINFO record;
        record.portName = "COM" + std::to_string(entry.number);
        const std::string description = entry.kind == tsl::serial::PortTargetKind::Peer
                                            ? "Simulated device " + entry.target
                                            : "Pseudo-terminal " + entry.target;
        addRecord(std::move(record), description, "VIRTUAL", entry.target);
    }
    return list;
}

bool MovePort(std::vector<PORTINFO>& list, int oldPort, int newPort, const PortSources& sources,
              const MessageNotifier& notify) {
    const std::string wanted = "COM" + std::to_string(oldPort);
    auto record = std::find_if(list.begin(), list.end(),
                               [&](const PORTINFO& p) { return p.listedPortName == wanted; });
    if (record == list.end()) {
        notify("Port not found! Operation failed", MessageIcon::Stop);
        return false;
    }
    bool result = true;
    record->newPortNumber = newPort;
    const std::string newName = "COM" + std::to_string(newPort);

    tsl::serial::PortDatabase ports(sources.database);
    const auto updating = ports.lockForUpdate();
    if (ports.load()) {
        notify(std::string("The handle to the communications database could not be recovered\r\n") +
                   kTrailer,
               MessageIcon::Information);
        return false;
    }
    const auto entry = ports.find(record->portNumber);
    if (entry) {
        // The port must not be held while it is renamed.
        if (!testOpen(record->portNumber, sources.database)) {
            // A failed open is only reported; the move goes on and the result is not changed by
            // it.
            notify(std::string("The handle to the com port failed to open.\r\n") + kTrailer,
                   MessageIcon::Information);
        }
        // The number is claimed by force; whoever held it moves to the first free one.
        if (const auto holder = ports.find(newPort); holder && newPort != record->portNumber) {
            ports.remove(newPort);
            ports.put({newPort, entry->kind, entry->target});
            ports.remove(record->portNumber);
            // Asked only after newPort is taken and the old number released, so the displaced
            // entry cannot get newPort back but may get the old number. With 1 and 2 in use,
            // moving 3 to 5 puts the former holder of 5 on 3.
            const int elsewhere = ports.firstFreeNumber();
            if (elsewhere != 0) {
                ports.put({elsewhere, holder->kind, holder->target});
            }
        } else {
            // Removing first matters when newPort equals the current number: the entry is taken
            // out and put back. The reverse order would delete it.
            ports.remove(record->portNumber);
            ports.put({newPort, entry->kind, entry->target});
        }
        if (ports.save()) {
            notify(std::string("Redefining the DOS device name failed\r\n") + kTrailer,
                   MessageIcon::Information);
            result = false;
        }
    } else {
        result = false;
    }

    const auto com = record->displayName.find("COM");
    record->displayName = com == std::string::npos ? newName
                                                   : record->displayName.substr(0, com + 3) +
                                                         std::to_string(newPort) + ")";
    return result;
}

}  // namespace tsl_cabledock
