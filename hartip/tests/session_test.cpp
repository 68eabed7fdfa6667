// The client's session against the simulator's HART-IP server, over UDP and
// TCP on loopback.
#include <gtest/gtest.h>

#include "hart/command_runner.h"
#include "hart/universal/universal.h"
#include "link/link_factory.h"
#include "sim/device_line.h"
#include "sim/foreign_device.h"
#include "sim/hartip_server.h"

namespace tsl::hartip {
namespace {

using namespace std::chrono_literals;
using sim::HartIpServer;

// Runs each test against its own simulated server; the bool parameter selects TCP when true and
// UDP when false. SetUp starts a server with default options, and link() then builds a client for
// the port that server reports, so start has to come first.
class HartIpSession : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { start({}); }

    // May be called again within a test: it replaces both the line and the server, and links made
    // afterwards use the new port. The line carries two devices, so addressing can be tested too.
    void start(sim::HartIpServerOptions options) {
        line = std::make_shared<sim::DeviceLine>(std::make_shared<sim::Transmitter>());
        line->addDevice(std::make_shared<sim::Transmitter>(sim::ForeignDeviceState(5)));
        server = std::make_unique<HartIpServer>(line, options);
        std::string error;
        ASSERT_TRUE(server->start(error)) << error;
    }

    std::unique_ptr<hart::Link> link(SessionOptions session = {}) {
        links::LinkDescription description;
        description.kind = links::LinkDescription::Kind::HartIp;
        description.server = Endpoint{"127.0.0.1", server->port(), GetParam()};
        links::LinkSettings settings;
        settings.timing = hart::Timing::fast();
        settings.session = std::move(session);
        // The callback writes into the fixture, so a link must not report failures after the
        // fixture is gone. It keeps only the latest cause as text.
        settings.openFailures = [this](const hart::PortOpenFailure& failure) {
            openFailure = failure.cause.text();
        };
        return links::MakeLink(description, std::move(settings));
    }

    // Sets the same address for polling and searching and encodes the request, so the result can
    // be passed straight to Transact.
    static hart::universal::Universal00_ReadUniqueIdentifier identify(std::uint8_t address = 0) {
        hart::universal::Universal00_ReadUniqueIdentifier command;
        command.pollingAddress = address;
        command.searchAddress = address;
        command.EncodeRequest();
        return command;
    }

    std::shared_ptr<sim::DeviceLine> line;
    std::unique_ptr<HartIpServer> server;
    std::string openFailure;
};

// The inner block destroys the link before the counts are checked, since its end is what closes
// the session. The server may see the close a little later, hence waitFor. One initiate in total
// shows that all four commands shared a session, including the one nobody answered.
TEST_P(HartIpSession, CommandsTravelInASessionThatIsClosedAtTheEnd) {
    {
        auto transport = link();
        auto command = identify();
        ASSERT_TRUE(transport->Transact(command)) << hart::Describe(command.outcome);
        command.DecodeReply();
        EXPECT_EQ(command.deviceId, 0x00A1B2u);
        hart::universal::Universal13_ReadTagDescriptorAndDate tag;
        ASSERT_TRUE(transport->Transact(tag));
        tag.DecodeReply();
        EXPECT_EQ(tag.TagText().substr(0, 3), "QTX");

        // The other device of the loop; an empty address is told at once.
        auto other = identify(5);
        ASSERT_TRUE(transport->Transact(other));
        other.DecodeReply();
        EXPECT_EQ(other.deviceId, 0x3C4D5Eu);
        // No device sits at address 9, so this ends as NoResponse, an outcome distinct from a lost
        // port.
        auto nobody = identify(9);
        EXPECT_FALSE(transport->Transact(nobody));
        EXPECT_EQ(nobody.outcome.kind, hart::OutcomeKind::NoResponse);
    }
    EXPECT_TRUE(server->waitFor([](const auto& c) { return c.closes == 1; }, 5s));
    EXPECT_EQ(server->counts().initiates, 1);
}

// The gateway paces its own line: a reply is handed over at once, whatever
// settle the caller's waits name for a serial line.
TEST_P(HartIpSession, ANetworkLinkWaitsNoSettleAfterAnAnswer) {
    auto transport = link();
    transport->Activate();
    bool done = false;
    auto loop =
        std::make_shared<hart::EventLoop>([&](bool result, hart::HARTCommand*) { done = result; });
    auto timing = hart::Timing::fast();
    // An hour's settle cannot fit in the 10 s that RunUntil allows, so the test passes only if the
    // link ignores it.
    timing.settleAfterRead = std::chrono::hours(1);
    auto command = identify();
    hart::StartCommand(command, loop, timing);
    EXPECT_TRUE(loop->RunUntil([&] { return done; }, 10s));
    loop->Close();
}

// With a 200 ms timer the session must be kept up by the client's own thread, as no command is
// sent while the test waits for three keep-alives. The zero expired count and single initiate rule
// out a session that lapsed and was quietly renewed.
TEST_P(HartIpSession, KeepAlivesHoldAnIdleSession) {
    SessionOptions session;
    session.inactivityTimer = 200ms;
    auto transport = link(session);
    auto command = identify();
    ASSERT_TRUE(transport->Transact(command));
    ASSERT_TRUE(server->waitFor([](const auto& c) { return c.keepAlives >= 3; }, 5s));
    ASSERT_TRUE(transport->Transact(command));
    EXPECT_EQ(server->counts().expired, 0);
    EXPECT_EQ(server->counts().initiates, 1);
}

// Keep-alives are off, so the 150 ms timer runs out on the server. The test waits for the server
// to count the expiry before sending again; otherwise the second command might still find the old
// session. Two initiates are expected: the opening one and the one made to recover.
TEST_P(HartIpSession, AnExpiredSessionIsInitiatedOnceMore) {
    SessionOptions session;
    session.inactivityTimer = 150ms;
    session.keepAlive = false;
    auto transport = link(session);
    auto command = identify();
    ASSERT_TRUE(transport->Transact(command));
    ASSERT_TRUE(server->waitFor([](const auto& c) { return c.expired == 1; }, 5s));
    ASSERT_TRUE(transport->Transact(command)) << hart::Describe(command.outcome);
    EXPECT_EQ(server->counts().initiates, 2);
}

// The server sends a stale reply ahead of the real one. Success alone would not show which was
// taken, so the device id is compared, and the staleReplies count confirms that a stale one was
// really sent.
TEST_P(HartIpSession, AReplyWithAnotherSequenceNumberIsNoAnswer) {
    server->setStaleReplyFirst(true);
    auto transport = link();
    auto command = identify();
    ASSERT_TRUE(transport->Transact(command));
    command.DecodeReply();
    EXPECT_EQ(command.deviceId, 0x00A1B2u);  // not the stale copy's
    EXPECT_GE(server->counts().staleReplies, 1);
}

// The first command proves the session works, so the later failure belongs to an open port:
// PortGone, not the PortUnavailable of a port that never opened.
TEST_P(HartIpSession, AServerThatGoesAwayFailsThePort) {
    auto transport = link();
    auto command = identify();
    ASSERT_TRUE(transport->Transact(command));
    server->stop();
    auto after = identify();
    EXPECT_FALSE(transport->Transact(after));
    EXPECT_EQ(after.outcome.kind, hart::OutcomeKind::PortGone) << hart::Describe(after.outcome);
    // The socket's own cause, not a guess at a cable.
    const std::string text = hart::Describe(after.outcome);
    EXPECT_EQ(text.find("cable unplugged"), std::string::npos) << text;
    EXPECT_NE(text.find("server"), std::string::npos) << text;
}

// A refusal concerns one request and leaves the port usable: the outcome is NoResponse with the
// server's reason in its text, and once the refusal is lifted the same link succeeds again.
TEST_P(HartIpSession, AServersRefusalIsToldInItsOwnWords) {
    auto transport = link();
    auto command = identify();
    ASSERT_TRUE(transport->Transact(command));
    server->setRefusal(2);  // service unavailable
    auto refused = identify();
    EXPECT_FALSE(transport->Transact(refused));
    EXPECT_EQ(refused.outcome.kind, hart::OutcomeKind::NoResponse);
    const std::string text = hart::Describe(refused.outcome);
    EXPECT_NE(text.find("the server refused the request: the server's service is unavailable"),
              std::string::npos)
        << text;
    server->setRefusal(std::nullopt);
    auto again = identify();
    EXPECT_TRUE(transport->Transact(again)) << hart::Describe(again.outcome);
}

TEST_P(HartIpSession, ARefusedSessionSaysWhy) {
    sim::HartIpServerOptions one;
    one.maxSessions = 1;
    // Replaces the server from SetUp with one that holds a single session. The first link must
    // stay in scope, because its session is what fills the server.
    start(one);
    auto first = link();
    auto command = identify();
    ASSERT_TRUE(first->Transact(command));
    auto second = link();
    EXPECT_FALSE(second->Transact(command));
    // The second link is turned away at session initiate, so its port never opens. The server's
    // reason arrives through the openFailures callback, not the command's outcome.
    EXPECT_EQ(command.outcome.kind, hart::OutcomeKind::PortUnavailable);
    EXPECT_NE(openFailure.find("all of the server's sessions are in use"), std::string::npos)
        << openFailure;
}

// Each test runs twice, and the name generator ends its name in Udp or Tcp, so a failure shows its
// transport.
INSTANTIATE_TEST_SUITE_P(UdpAndTcp, HartIpSession, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Tcp" : "Udp"; });

}  // namespace
}  // namespace tsl::hartip
