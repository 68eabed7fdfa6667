/*
 * Checks the message header's byte layout, the size limit on whole messages and the parsing of
 * server addresses, all on values in memory without a socket. Expected bytes are written out
 * literally, so encoder and decoder cannot agree on a wrong layout unnoticed. Malformed input has
 * to come back as an empty result.
 */
#include <gtest/gtest.h>

#include "hartip/endpoint.h"
#include "hartip/header.h"

namespace tsl::hartip {
namespace {

TEST(HartIpHeader, EncodesBigEndianWithTheWholeLength) {
    Header header;
    header.type = MessageType::Response;
    header.id = MessageId::SessionInitiate;
    header.status = status::kSetToNearest;
    header.sequence = 0x1234;
    const std::vector<std::uint8_t> body{1, 0, 0, 0xEA, 0x60};
    const auto bytes = Encode(header, body);
    // Four single bytes, then the sequence 0x12 0x34, then the length 0 13, which counts the 8
    // header bytes as well as the 5 of the body.
    EXPECT_EQ(bytes,
              (std::vector<std::uint8_t>{1, 1, 0, 8, 0x12, 0x34, 0, 13, 1, 0, 0, 0xEA, 0x60}));
    const auto back = DecodeHeader(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sequence, 0x1234);
    EXPECT_EQ(back->length, 13);
    EXPECT_EQ(back->id, MessageId::SessionInitiate);
    // A status that reports an adjusted value still counts as acceptance.
    EXPECT_TRUE(IsAccepted(back->status));

    EXPECT_FALSE(DecodeHeader(std::vector<std::uint8_t>{1, 1, 0, 0, 0, 1, 0}));  // too short
    // Here all eight bytes are present, but a stated length of 7 is less than the header itself.
    EXPECT_FALSE(DecodeHeader(std::vector<std::uint8_t>{1, 1, 0, 0, 0, 1, 0, 7}));
    EXPECT_EQ(StatusText(MessageId::SessionInitiate, status::kAllSessionsInUse),
              "all of the server's sessions are in use");
    EXPECT_EQ(ErrorCodeText(error_code::kSessionClosed), "the server closed the session");
}

// UDP takes no larger message than TCP does.
TEST(HartIpHeader, ADatagramOverTheLargestMessageIsNoMessage) {
    Header header;
    header.type = MessageType::Response;
    header.id = MessageId::TokenPassing;
    const auto fits = Encode(header, std::vector<std::uint8_t>(kLargestMessage - kHeaderSize, 0));
    EXPECT_TRUE(DatagramMessage(fits));
    std::vector<std::uint8_t> tooLarge = fits;
    tooLarge.resize(kLargestMessage + 1, 0);
    // The length field is rewritten to match the new size, so the message is consistent and only
    // the limit can be the ground for rejecting it.
    tooLarge[6] = static_cast<std::uint8_t>(tooLarge.size() >> 8);
    tooLarge[7] = static_cast<std::uint8_t>(tooLarge.size());
    EXPECT_FALSE(DatagramMessage(tooLarge));
    // The stream reader has to flag the oversized length through broken as well as return no
    // message.
    bool broken = false;
    EXPECT_FALSE(TakeMessage(tooLarge, broken));
    EXPECT_TRUE(broken);
}

TEST(HartIpEndpoint, ReadsHostAndPort) {
    struct Case {
        const char* text;
        std::optional<Endpoint> expected;
    };
    // Without a port 5094 is used. Brackets separate an IPv6 host from its port, while a bare
    // "::1" is taken whole as the host. Ports 0 and 65536 lie just outside the accepted range.
    const Case cases[] = {
        {"plant-gw", Endpoint{"plant-gw", 5094, false}},
        {"10.0.0.7:20004", Endpoint{"10.0.0.7", 20004, false}},
        {"[fe80::1]:5095", Endpoint{"fe80::1", 5095, false}},
        {"[::1]", Endpoint{"::1", 5094, false}},
        {"::1", Endpoint{"::1", 5094, false}},
        {"", std::nullopt},
        {":5094", std::nullopt},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:80x", std::nullopt},
        {"[::1", std::nullopt},
        {"[::1]x", std::nullopt},
        {"gw]:1:2", std::nullopt},  // would not read back from its own text
        {"gw host", std::nullopt},
        {"user@gw", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseEndpoint(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(EndpointText(Endpoint{"::1", 5094, true}), "HART-IP server [::1]:5094 (TCP)");
    // Port 7 is not the default, so the round trip fails if the address text drops the port.
    EXPECT_EQ(ParseEndpoint(EndpointAddress(Endpoint{"::1", 7, false})),
              (Endpoint{"::1", 7, false}));
}

}  // namespace
}  // namespace tsl::hartip
