/*
 * Tests how a port name becomes an open port: a COM name is looked up in the database file and
 * leads to a tty or a registered peer, while a plain path is opened as it stands. The fixture
 * provides a database file in a temporary directory, and assign adds entries to it before a test
 * opens anything. Success is shown by a byte or a line change arriving at the far end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "pty_fixture.h"
#include "serial/memory_pair.h"
#include "serial/peer_registry.h"
#include "serial/port_opener.h"

namespace tsl::serial {
namespace {

class PortOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/qtx-opener-XXXXXX";
        m_dir = ::mkdtemp(pattern);
        m_database = m_dir / "comports";
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    void assign(PortEntry entry) {
        PortDatabase ports(m_database);
        // Loading first keeps entries from earlier calls, since save writes what this object
        // holds. On the first call the file is missing, which load accepts.
        ASSERT_FALSE(ports.load());
        ports.put(entry);
        ASSERT_FALSE(ports.save());
    }

    std::filesystem::path m_dir;
    std::filesystem::path m_database;
};

TEST_F(PortOpenerTest, ComNumberOfAPseudoTerminalOpensIt) {
    testing::PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    assign({3, PortTargetKind::PseudoTerminal, pty.slavePath()});
    // databasePortOpener binds the database path and returns a callable that needs only the port
    // name.
    auto opened = databasePortOpener(m_database)("\\\\.\\COM3");
    ASSERT_TRUE(opened.ok()) << opened.error.text();
    const std::uint8_t byte = 0x5A;
    ASSERT_FALSE(opened.port->write({&byte, 1}));
    std::uint8_t got = 0;
    ASSERT_EQ(::read(pty.master(), &got, 1), 1);
    EXPECT_EQ(got, 0x5A);
}

TEST_F(PortOpenerTest, ComNumberOfAPeerConnectsToTheRegisteredPeer) {
    // Declared before the registration because the callback stores into it by reference. Locals
    // are destroyed in reverse order, so it outlives the registration.
    std::unique_ptr<MemoryPort> deviceEnd;
    // The callback runs when the port is opened: it makes a new pair, hands the master end to the
    // opener and keeps the device end for the check below.
    PeerRegistration peer("test-device", [&] {
        auto [master, device] = makeMemoryPair();
        deviceEnd = std::move(device);
        return OpenResult{std::move(master), {}};
    });
    assign({1, PortTargetKind::Peer, "test-device"});
    auto opened = openNamedPort("\\\\.\\COM1", m_database);
    ASSERT_TRUE(opened.ok());
    ASSERT_FALSE(opened.port->setRts(true));
    ASSERT_NE(deviceEnd, nullptr);
    EXPECT_TRUE(deviceEnd->peerLineState().rts);
}

TEST_F(PortOpenerTest, FailuresNameTheirCause) {
    assign({2, PortTargetKind::Peer, "nobody"});
    auto unassigned = openNamedPort("\\\\.\\COM5", m_database);
    EXPECT_EQ(unassigned.error.kind, ErrorKind::Missing);
    EXPECT_NE(unassigned.error.text().find("COM5"), std::string::npos);

    auto noPeer = openNamedPort("\\\\.\\COM2", m_database);
    EXPECT_EQ(noPeer.error.kind, ErrorKind::Missing);

    // The device prefix marks this as a COM name, so the trailing x makes it an invalid argument
    // instead of a path that is missing.
    auto malformed = openNamedPort("\\\\.\\COM1x", m_database);
    EXPECT_EQ(malformed.error.kind, ErrorKind::InvalidArgument);

    auto plainPath = openNamedPort("/dev/does-not-exist", m_database);
    EXPECT_EQ(plainPath.error.kind, ErrorKind::Missing);
}

}  // namespace
}  // namespace tsl::serial
