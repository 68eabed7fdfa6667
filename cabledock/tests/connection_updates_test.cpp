// Runs under umockdev-wrapper: the test bed makes a cable appear and vanish
// and sends the kernel's events for it, which the library's monitor must see.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <umockdev.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "cabledock/cabledock.h"

namespace tsl_cabledock {
namespace {

using namespace std::chrono_literals;

struct Post {
    unsigned int message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

// Collects what the library posts and lets the test wait for it. The mutex guards the list because
// posts can arrive on another thread while the test reads.
class Posts {
  public:
    NotificationWindow window() {
        return [this](unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
            std::lock_guard lock(m_mutex);
            m_posts.push_back({message, wParam, lParam});
            m_arrived.notify_all();
        };
    }
    bool waitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        // The condition is tested before sleeping, so posts that came in before the call count
        // too. False means that fewer than count arrived within 5 seconds.
        return m_arrived.wait_for(lock, 5s, [&] { return m_posts.size() >= count; });
    }
    // Returns a copy made under the lock, so the test can look through it while further posts come
    // in.
    std::vector<Post> taken() {
        std::lock_guard lock(m_mutex);
        return m_posts;
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<Post> m_posts;
};

class ConnectionUpdates : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/qtx-connections-XXXXXX";
        m_dir = ::mkdtemp(pattern);
        ::setenv("QTX_PORT_DATABASE", (m_dir / "comports").c_str(), 1);
        m_bed = umockdev_testbed_new();
        ASSERT_TRUE(umockdev_in_mock_environment()) << "run under umockdev-wrapper";
    }
    void TearDown() override {
        // Unregistering comes first, so that the monitor is stopped before the test bed and the
        // database folder it works with go away.
        UnregisterForConnectionUpdates();
        if (m_bed != nullptr) {
            g_object_unref(m_bed);
        }
        std::filesystem::remove_all(m_dir);
    }

    // The cable on a USB bus with its tty, as the kernel describes it.
    std::string plugCable() {
        gchar* usb = umockdev_testbed_add_device(m_bed, "usb", "3-1", nullptr, "idVendor", "3a9c",
                                                 "idProduct", "0001", nullptr, "DEVTYPE",
                                                 "usb_device", nullptr);
        // The tty is created below the USB device, whose vendor and product numbers are the pair
        // that KindFromHardwareId reports as kind 2.
        gchar* tty = umockdev_testbed_add_device(
            m_bed, "tty", "ttyUSB4", usb, "dev", "188:4", nullptr, "DEVNAME", "/dev/ttyUSB4",
            "DEVLINKS", "/dev/serial/by-id/usb-Tessaline_HART-if00", nullptr);
        // Copied because the string from the test bed is freed two lines below, while the caller
        // needs the path for the later "remove" event.
        std::string path = tty;
        g_free(usb);
        g_free(tty);
        return path;
    }

    UMockdevTestbed* m_bed = nullptr;
    std::filesystem::path m_dir;
};

TEST_F(ConnectionUpdates, ArrivalAndRemovalArePostedWithTheComNumber) {
    // The stored target is the same link that plugCable gives in DEVLINKS, which is how the device
    // is recognised as number 6.
    std::ofstream(m_dir / "comports") << "COM6 device /dev/serial/by-id/usb-Tessaline_HART-if00\n";
    Posts posts;
    RegisterForConnectionUpdates(posts.window(), 0x402);
    const std::string tty = plugCable();  // the test bed sends "add" itself
    // Waiting for the arrival before sending "remove" fixes the order of the two posts.
    ASSERT_TRUE(posts.waitFor(1));
    umockdev_testbed_uevent(m_bed, tty.c_str(), "remove");
    ASSERT_TRUE(posts.waitFor(2));
    const auto seen = posts.taken();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, 0x402u);
    EXPECT_EQ(seen[0].wParam, kPortArrived);
    EXPECT_EQ(seen[0].lParam, 6);
    EXPECT_EQ(seen[1].wParam, kPortRemoved);
    EXPECT_EQ(seen[1].lParam, 6);
}

TEST_F(ConnectionUpdates, NothingIsPostedAfterUnregisteringOrWithoutAMessageNumber) {
    Posts posts;
    RegisterForConnectionUpdates(posts.window(), 0x402);
    UnregisterForConnectionUpdates();
    // Message number 0x400 counts as none, in contrast to 0x402 and 0x403, so this registration
    // must stay silent when the cable appears.
    RegisterForConnectionUpdates(posts.window(), 0x400);
    const std::string tty = plugCable();
    // A monitor that stays registered proves the event went out.
    Posts witness;
    RegisterForConnectionUpdates(witness.window(), 0x403);
    umockdev_testbed_uevent(m_bed, tty.c_str(), "remove");
    ASSERT_TRUE(witness.waitFor(1));
    // Checked only after the witness has its post. An empty list then means the events were not
    // passed on, rather than that they were still on their way.
    EXPECT_TRUE(posts.taken().empty());
    // No database file was written in this test, so the device has no number and 0 is posted in
    // its place.
    EXPECT_EQ(witness.taken().at(0).lParam, 0);  // a device the database has not met yet
}

}  // namespace
}  // namespace tsl_cabledock
