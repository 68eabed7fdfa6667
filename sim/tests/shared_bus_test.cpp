// The simulated shared bus in-process: the master side's own transport as the
// program, a scripted primary polling beside it.
#include <gtest/gtest.h>

#include "hart/hart_over_serial_comms.h"
#include "hart/universal/universal.h"
#include "serial/peer_registry.h"
#include "sim/in_process.h"

namespace tsl::sim {
namespace {

std::unique_ptr<hart::HartOverSerialComms> TransportTo(InProcessTransmitter& device,
                                                       hart::MasterRole role) {
    hart::Timing timing;  // the bus's own figures: the line is paced
    timing.role = role;
    auto transport = std::make_unique<hart::HartOverSerialComms>(
        [&device](const std::string&) { return device.connect(); }, timing,
        [](const hart::PortOpenFailure&) {});
    transport->SetPort(1);
    return transport;
}

// Each role beside a primary that polls every half second: the secondary
// takes its slots and nothing collides; a second primary sends nothing.
TEST(SharedBus, ASecondaryTakesItsTurnsAndASecondPrimaryStaysSilent) {
    struct Case {
        hart::MasterRole role;
        bool answered;
    };
    for (const auto c :
         {Case{hart::MasterRole::Secondary, true}, Case{hart::MasterRole::Primary, false}}) {
        InProcessTransmitter device("shared-bus-test", std::make_shared<Transmitter>());
        device.setOtherMaster(OtherMasterScript{true, std::chrono::milliseconds{500}, 3});
        auto transport = TransportTo(device, c.role);
        for (int i = 0; i < 3; ++i) {
            hart::universal::Universal00_ReadUniqueIdentifier identify;
            identify.addressMode = 0;
            EXPECT_EQ(transport->Transact(identify), c.answered)
                << hart::Describe(identify.outcome);
            if (!c.answered) {
                EXPECT_EQ(identify.outcome.kind, hart::OutcomeKind::AnotherPrimary);
            }
        }
        const auto counts = device.busCounts();
        EXPECT_EQ(counts.collisions, 0u);
        EXPECT_GT(counts.otherMasterTransactions, 0u);
        EXPECT_EQ(counts.otherMasterAnswered, counts.otherMasterTransactions);
        EXPECT_EQ(counts.programBytes > 0, c.answered);
    }
}

}  // namespace
}  // namespace tsl::sim
