/*
 * Runs the enumeration and the moving of port numbers over a scripted device scan and a database
 * file in a temporary directory. A test fills devices, calls enumerate and looks at the returned
 * records, the admin posts and the messages that the fixture collects. The database file lives as
 * long as the test, so a second enumerate sees the numbers the first one stored. The last test
 * scans the running machine instead.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "port_list.h"
#include "serial/termios_port.h"

namespace tsl_cabledock {
namespace {

FoundDevice builtIn() {
    return {"/dev/ttyS0", "/dev/ttyS0", "Communications Port on /dev/ttyS0", "pnp\\serial8250",
            "ttyS0"};
}
// vid and pid change only the hardware ID; the paths and the last field stay fixed, so a test can
// vary the kind of what is otherwise the same device.
FoundDevice theCable(const std::string& vid = "3A9C", const std::string& pid = "0001") {
    return {"/dev/ttyUSB0", "/dev/serial/by-id/usb-Tessaline_USB_HART_Modem_T100-if00-port0",
            "USB HART Modem on /dev/ttyUSB0", "USB\\VID_" + vid + "&PID_" + pid + "&REV_0100",
            "USB\\VID_3A9C&PID_0001\\T100"};
}
FoundDevice adapter() {
    return {"/dev/ttyUSB1", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0",
            "FT232R USB UART on /dev/ttyUSB1", "USB\\VID_0403&PID_6001&REV_0600",
            "USB\\VID_0403&PID_6001\\A1"};
}

// Fixture with injected sources. Its callbacks capture this and write to the members below, so
// each test starts with empty records.
class PortListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/qtx-cabledock-XXXXXX";
        dir = ::mkdtemp(pattern);
        // Only the path is set: no file exists yet, so numbering starts at 1 unless a test writes
        // entries first.
        sources.database = dir / "comports";
        // Reads scanOk and devices at each call, so changing them between two enumerations acts as
        // plugging and unplugging.
        sources.scan = [this] { return ScanResult{scanOk, devices}; };
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // test asks for the ports to be tried: without it the tests see availability 0, with it 1 or
    // 2.
    std::vector<PORTINFO> enumerate(bool test = false) {
        return Enumerate(
            test, sources, [this](bool w) { adminPosts.push_back(w); }, notifier());
    }
    // Text and icon are appended together, so equal indexes belong together only while both
    // vectors are cleared together.
    MessageNotifier notifier() {
        return [this](const std::string& text, MessageIcon icon) {
            messages.push_back(text);
            icons.push_back(icon);
        };
    }

    std::filesystem::path dir;
    PortSources sources;
    bool scanOk = true;
    std::vector<FoundDevice> devices;
    std::vector<bool> adminPosts;
    std::vector<std::string> messages;
    std::vector<MessageIcon> icons;
};

TEST_F(PortListTest, ABuiltInPortAndTheCable) {
    devices = {builtIn(), theCable()};
    const auto list = enumerate();
    ASSERT_EQ(list.size(), 2u);
    // Numbers follow the scan order when the database is empty: the first device gets 1, the
    // second 2.
    EXPECT_EQ(list[0].portNumber, 1);
    EXPECT_EQ(list[0].kind, 0);
    EXPECT_EQ(list[0].listedPortName, "COM1");
    EXPECT_EQ(list[0].displayName, "Communications Port on /dev/ttyS0 (COM1)");
    EXPECT_EQ(list[1].portNumber, 2);
    EXPECT_EQ(list[1].kind, 2);
    EXPECT_EQ(list[1].listedPortName, "COM2");
    EXPECT_EQ(list[1].writablePortName, "COM2");
    EXPECT_EQ(list[1].displayName, "USB HART Modem on /dev/ttyUSB0 (COM2)");
    EXPECT_EQ(list[1].availability, 0);
    EXPECT_EQ(adminPosts, std::vector<bool>{true});  // once per USB port
}

// A database that cannot be read is not a fresh start: nothing is written
// over it, and the user is told why, once.
TEST_F(PortListTest, AnUnreadableDatabaseIsNeverWrittenOver) {
    const std::string userEntry = "COM9\tpty\t/dev/pts/9\n";
    struct Case {
        const char* name;
        std::string content;
        std::filesystem::perms permissions;
        const char* cause;
    };
    // The entry is 20 bytes, so the padded file is 20 bytes over 1 MiB. The second file may be
    // written but not read, so a save could succeed and only the refusal to write keeps its
    // content.
    const Case cases[] = {
        {"larger than 1 MiB", userEntry + std::string(1024 * 1024, '#'),
         std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
         "larger than 1 MiB"},
        {"unreadable", userEntry, std::filesystem::perms::owner_write, "cannot read"},
    };
    for (const auto& c : cases) {
        if (c.permissions == std::filesystem::perms::owner_write && ::geteuid() == 0) {
            continue;  // root reads it anyway
        }
        sources.database = dir / c.name;
        {
            // The inner scope closes the stream, so the whole content is on disk before the
            // permissions change and the file is enumerated.
            std::ofstream out(sources.database, std::ios::binary);
            out << c.content;
        }
        std::filesystem::permissions(sources.database, c.permissions);
        messages.clear();
        devices = {builtIn(), theCable()};
        const auto list = enumerate();
        EXPECT_EQ(list.size(), 2u) << c.name;  // numbered for this session
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_NE(messages[0].find(c.cause), std::string::npos) << messages[0];
        // icons is not cleared between the cases, hence the last element and not the first.
        EXPECT_EQ(icons.back(), MessageIcon::Stop);
        (void)enumerate();
        EXPECT_EQ(messages.size(), 1u) << c.name << ": said once";
        // Gives read permission back so that the test itself can compare the content.
        std::filesystem::permissions(sources.database, std::filesystem::perms::owner_all);
        std::ifstream in(sources.database, std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(after, c.content) << c.name;
    }
}

TEST_F(PortListTest, KindFollowsTheHardwareId) {
    EXPECT_EQ(KindFromHardwareId("USB\\VID_3a9c&PID_0001&REV_0100"), 2);
    EXPECT_EQ(KindFromHardwareId("USB\\VID_0403&PID_6001"), 1);
    // Hex digits match in either case, but the "USB\VID_" part must be upper case: in lower case
    // the same IDs give kind 0.
    EXPECT_EQ(KindFromHardwareId("usb\\vid_3a9c&pid_0001"), 0);
    EXPECT_EQ(KindFromHardwareId("pnp\\serial8250"), 0);

    devices = {theCable("3a9c", "0001"), adapter()};
    const auto list = enumerate();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, 2);
    EXPECT_EQ(list[1].kind, 1);
    // A USB port that is not the cable has a display name but an empty listed name.
    EXPECT_EQ(list[1].listedPortName, "");
}

TEST_F(PortListTest, ADeviceKeepsItsNumberAcrossReplugging) {
    devices = {theCable(), adapter()};
    // The cable takes 1 and the adapter 2. Unplugging the cable next does not release its 1.
    enumerate();
    devices = {adapter()};
    auto list = enumerate();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].portNumber, 2);
    // Records come in scan order, not by number: ttyS0 is first but gets 3, because 1 and 2 are
    // both still taken.
    devices = {builtIn(), adapter(), theCable()};
    list = enumerate();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].portNumber, 3);  // new: the first free number
    EXPECT_EQ(list[1].portNumber, 2);
    EXPECT_EQ(list[2].portNumber, 1);  // back in, same number
}

TEST_F(PortListTest, DatabaseEntriesForPseudoTerminalsAndSimulatorsAreListed) {
    // The terminal's /dev/pts entry exists only while this master is open, so it is closed at the
    // very end.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string pts = ::ptsname(master);
    tsl::serial::PortDatabase ports(sources.database);
    ports.put({4, tsl::serial::PortTargetKind::PseudoTerminal, pts});
    ports.put({5, tsl::serial::PortTargetKind::PseudoTerminal, "/dev/pts/does-not-exist"});
    ports.put({6, tsl::serial::PortTargetKind::Peer, "nobody-runs-this"});
    // save and load return an error value, so false means success.
    ASSERT_FALSE(ports.save());

    auto list = enumerate(true);
    // devices is empty, so both records come from the database. COM5 is dropped because its path
    // does not exist; COM6 stays, marked unavailable, though nobody answers under its name.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].portNumber, 4);
    EXPECT_EQ(list[0].availability, 1);
    EXPECT_EQ(list[0].displayName, "Pseudo-terminal " + pts + " (COM4)");
    EXPECT_EQ(list[1].portNumber, 6);
    EXPECT_EQ(list[1].availability, 2);

    // Held by another program: not available.
    auto held = tsl::serial::openTermiosPort(pts);
    ASSERT_TRUE(held.ok());
    list = enumerate(true);
    EXPECT_EQ(list[0].availability, 2);
    ::close(master);
}

TEST_F(PortListTest, ChangePortMovesTheEntryAndRenamesTheRecord) {
    devices = {builtIn(), theCable(), adapter()};
    // This gives ttyS0 1, the cable 2 and the adapter 3.
    auto list = enumerate();
    ASSERT_TRUE(MovePort(list, 1, 5, sources, notifier()));
    EXPECT_EQ(list[0].newPortNumber, 5);
    EXPECT_EQ(list[0].displayName, "Communications Port on /dev/ttyS0 (COM5)");
    // A separate database object reads the file, so the checks cover what was saved and not just
    // the record in list.
    tsl::serial::PortDatabase ports(sources.database);
    ASSERT_FALSE(ports.load());
    EXPECT_EQ(ports.find(5)->target, "/dev/ttyS0");
    EXPECT_FALSE(ports.find(1).has_value());

    // Onto a taken number: the holder moves to the first free one.
    list = enumerate();
    ASSERT_TRUE(MovePort(list, 2, 5, sources, notifier()));
    ASSERT_FALSE(ports.load());
    EXPECT_EQ(ports.find(5)->target, theCable().identity);
    // The first move freed 1 and this one frees 2; the displaced ttyS0 gets the lower.
    EXPECT_EQ(ports.find(1)->target, "/dev/ttyS0");

    // A USB port that is not the cable is not listed for moving.
    messages.clear();
    icons.clear();
    list = enumerate();
    EXPECT_FALSE(MovePort(list, 3, 9, sources, notifier()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Port not found! Operation failed");
    EXPECT_EQ(icons[0], MessageIcon::Stop);
}

TEST_F(PortListTest, AnUnreadableDeviceDatabaseSaysSo) {
    // A failed scan differs from one that finds nothing: it also produces a message.
    scanOk = false;
    EXPECT_TRUE(enumerate().empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Unable to get class GUIDs");
}

}  // namespace
}  // namespace tsl_cabledock

namespace tsl_cabledock {
namespace {

// The ports of the machine are unknown, so only what must be absent is checked; with no ports the
// loop has nothing to test.
TEST(RealMachine, ListsNoVirtualConsolesOrPseudoTerminals) {
    const auto scan = scanSerialDevices();
    ASSERT_TRUE(scan.ok);
    for (const auto& device : scan.devices) {
        EXPECT_EQ(device.devnode.find("/dev/tty0"), std::string::npos);
        EXPECT_EQ(device.devnode.find("/dev/pts/"), std::string::npos);
        EXPECT_NE(device.devnode, "/dev/console");
        EXPECT_NE(device.devnode, "/dev/ptmx");
    }
}

}  // namespace
}  // namespace tsl_cabledock
