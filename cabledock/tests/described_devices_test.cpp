// Runs under umockdev-run with described_devices.umockdev: a built-in UART
// with hardware, one without, a virtual console, the cable (its IDs in lower
// case, as sysfs gives them) and a USB serial adapter.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "cabledock/cabledock.h"

namespace tsl_cabledock {
namespace {

// Lists ports through the public calls while the device scan sees the described devices. The suite
// shares one temporary port database, named through the environment, so numbers given out in one
// test are still on file for the next. find picks a record out of a listing by the device path in
// its display name.
class DescribedDevices : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/qtx-described-XXXXXX";
        // mkdtemp writes the final name into its argument, so the pattern has to be a writable
        // array and not a literal.
        s_dir = ::mkdtemp(pattern);
        ::setenv("QTX_PORT_DATABASE", (s_dir / "comports").c_str(), 1);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_dir); }

    // The " (" after the node keeps /dev/ttyUSB1 from matching /dev/ttyUSB10. The result points
    // into list and is valid only while that vector is unchanged.
    static const details_t* find(const std::vector<details_t>& list, const std::string& node) {
        const auto it = std::find_if(list.begin(), list.end(), [&](const details_t& d) {
            return d.displayName.find(node + " (") != std::string::npos;
        });
        return it == list.end() ? nullptr : &*it;
    }

    static inline std::filesystem::path s_dir;
};

TEST_F(DescribedDevices, ListsRealPortsWithTheirKinds) {
    // The stale record shows that the list is replaced, not added to: with it kept, the size would
    // be 4.
    std::vector<details_t> list{details_t{99, "stale", 0, 0}};
    GetAllDetails(list, false);
    ASSERT_EQ(list.size(), 3u);
    const auto* uart = find(list, "/dev/ttyS0");
    const auto* cable = find(list, "/dev/ttyUSB0");
    const auto* adapter = find(list, "/dev/ttyUSB1");
    ASSERT_NE(uart, nullptr);
    ASSERT_NE(cable, nullptr);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(uart->kind, 0);
    EXPECT_EQ(cable->kind, 2);
    EXPECT_EQ(adapter->kind, 1);
    EXPECT_EQ(cable->displayName,
              "USB HART Modem on /dev/ttyUSB0 (COM" + std::to_string(cable->port) + ")");
    EXPECT_EQ(adapter->displayName.rfind("FT232R USB UART on /dev/ttyUSB1 (COM", 0), 0u);
    for (const auto& d : list) {
        EXPECT_EQ(d.availability, 0);
        // Three devices numbered from an empty database take 1 to 3; which gets which is left
        // open.
        EXPECT_GE(d.port, 1);
        EXPECT_LE(d.port, 3);
    }

    // The numbers stay what they were at the next enumeration.
    std::vector<details_t> again;
    GetAllDetails(again, false);
    EXPECT_EQ(find(again, "/dev/ttyUSB0")->port, cable->port);
}

TEST_F(DescribedDevices, GetDetailsFindsByNumberAndLeavesTheRecordAloneOtherwise) {
    std::vector<details_t> list;
    GetAllDetails(list, false);
    const auto* cable = find(list, "/dev/ttyUSB0");
    ASSERT_NE(cable, nullptr);
    details_t details{0, "untouched", 7, 7};
    ASSERT_TRUE(GetDetails(cable->port, details, false));
    EXPECT_EQ(details.kind, 2);
    // 42 and 7 are marker values: a failed lookup must leave them all in place.
    details_t absent{42, "untouched", 7, 7};
    EXPECT_FALSE(GetDetails(200, absent, false));
    EXPECT_EQ(absent.port, 42);
    EXPECT_EQ(absent.displayName, "untouched");
    EXPECT_EQ(absent.kind, 7);
}

TEST_F(DescribedDevices, AdminStatusIsPostedPerUsbPortWhenRegistered) {
    std::vector<std::intptr_t> posts;
    auto window = [&](unsigned int message, std::uintptr_t, std::intptr_t lParam) {
        EXPECT_EQ(message, 0x401u);
        posts.push_back(lParam);
    };
    std::vector<details_t> list;
    RegisterForAdminStatus(window, 0x401);
    GetAllDetails(list, false);
    // One post each for the cable and the adapter; the built-in UART causes none.
    EXPECT_EQ(posts, (std::vector<std::intptr_t>{1, 1}));  // the database is writable

    posts.clear();
    // Registering with 0x400 brings no posts, and the earlier 0x401 registration does not stay in
    // force.
    RegisterForAdminStatus(window, 0x400);
    GetAllDetails(list, false);
    EXPECT_TRUE(posts.empty());

    RegisterForAdminStatus(window, 0x401);
    UnregisterForAdminStatus();
    // A listener for connection updates must not receive the admin status.
    RegisterForConnectionUpdates(window, 0x402);
    GetAllDetails(list, false);
    EXPECT_TRUE(posts.empty());
    UnregisterForConnectionUpdates();
}

}  // namespace
}  // namespace tsl_cabledock
