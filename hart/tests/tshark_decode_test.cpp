// Our decoders against an independent one: Wireshark's HART-IP dissector reads
// the same reply frames wrapped in a HART-IP pass-through response.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "hart/frame.h"
#include "hart/universal/universal.h"
#include "scripted_slave.h"
#include "serial/memory_pair.h"

// POSIX leaves it to the program to declare this variable. run() hands it to posix_spawnp so that
// the child gets the same environment, PATH included.
extern char** environ;

namespace tsl::hart {
namespace {

using namespace universal;
using testing::Frame;

// Tries the PATH directories in order, the same list posix_spawnp searches later. An unset PATH
// gives an empty stream, so the loop body does not run and the answer is false. An empty entry, as
// in "a::b", leaves just the program name and so tests the current directory.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (::access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// Runs a program with an argument list (no shell); stdout goes to a file.
int run(const std::vector<std::string>& args, const std::filesystem::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both redirections happen in the child, so the test's own output streams stay untouched.
    // Stderr is discarded, which leaves the exit code as the sign of a failed tool.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The pointers refer into args, which must stay alive and unchanged until the spawn. The
    // const_cast is there for the parameter type of posix_spawnp, and the list has to end in a
    // null pointer.
    std::vector<char*> argv;
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The result is an error number, not -1 with errno. When it is non-zero there is no child, so
    // waitpid must not be reached.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code. It is reported as -1, like a failed spawn, so
    // callers need to compare with 0 only.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Selects how sameValue parses the two texts before comparing them, because tshark and our readers
// may write the same number in different notations.
enum class Kind { Integer, HexBytes, Float, Text };

// One value to compare. The name is both the -e argument for tshark and the key by which the test
// finds the output column, so it must be spelled exactly as the dissector spells it.
struct Field {
    std::string name;  // tshark field
    Kind kind;
    // Takes the raw finished command, not a decoded class, so that fields of different command
    // classes fit in one list.
    std::function<std::string(const HARTCommand&)> ours;
};

// One test case. The command number is given next to the frame because receiveThroughLink copies
// it from here and does not take it from the received bytes; the number inside the frame is
// checked through tshark's command column.
struct Vector {
    const char* name;
    std::uint16_t commandNumber;
    Frame reply;  // an acknowledge frame, preambles included
    std::vector<Field> fields;
};

// The reply frame without preambles, in a HART-IP pass-through response header.
Frame hartIp(const Frame& reply, std::uint16_t sequence) {
    // Only the leading 0xFF bytes are skipped. A 0xFF further on is data and stays.
    Frame pdu(std::find_if(reply.begin(), reply.end(), [](auto b) { return b != 0xFF; }),
              reply.end());
    // The length field counts the 8 header bytes too: a 20-byte frame gives 28, sent as 0, 28.
    // Sequence and length both go out high byte first.
    const auto total = static_cast<std::uint16_t>(pdu.size() + 8);
    Frame packet;
    packet.reserve(total);
    for (int byte : {1, 1, 3, 0, sequence >> 8, sequence & 0xFF, total >> 8, total & 0xFF}) {
        packet.push_back(static_cast<std::uint8_t>(byte));
    }
    for (auto byte : pdu) {
        packet.push_back(byte);
    }
    return packet;
}

// Receives the frame through our link layer into a finished command.
HARTCommand receiveThroughLink(const Frame& reply, std::uint16_t commandNumber) {
    auto [master, device] = serial::makeMemoryPair();
    const Timing timing = Timing::fast();
    master->setReadTimeouts({timing.readTimeoutPerByte, milliseconds{0}});
    // The whole reply is written before the receiver starts, so one thread is enough for both ends
    // of the pair.
    device->write(reply);
    std::array<std::uint8_t, kCommandReplyArea> area{};
    ReplyFrame frame;
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function returning
    // void.
    EXPECT_EQ(ReceiveReply(*master, timing, area, frame), ReceiveOutcome::Ok);
    HARTCommand finished;
    finished.commandNumber = commandNumber;
    finished.responseCode = frame.firstStatus;
    finished.deviceStatus = frame.secondStatus;
    // byteCount includes the two status bytes at the start of the area, so the data is byteCount -
    // 2 long. The 12 data bytes of a revision 5 identity arrive with a count of 14; a reply with
    // status bytes only has a count of 2 and gives empty replyData.
    finished.replyData.assign(area.begin() + 2, area.begin() + frame.byteCount);
    return finished;
}

// Turns a reader of one command class into the general signature of Field::ours. Every call builds
// a new Command from the finished one and decodes it before reading, so no field sees state left
// by another. The reader is captured by value because the returned function outlives this call.
template <typename Command>
std::function<std::string(const HARTCommand&)> decoded(
    std::function<std::string(const Command&)> read) {
    return [read](const HARTCommand& finished) {
        Command command(finished);
        command.DecodeReply();
        return read(command);
    };
}

// Nine significant digits are enough to identify any float. The stream default of six could lose
// more than the tolerance in sameValue allows.
std::string number(double value) {
    std::ostringstream text;
    text.precision(9);
    text << value;
    return text.str();
}

// Our text getters return padding as NUL bytes, so the tag FT-101 ends in two of them. Text is
// compared exactly, and the padding has to be blanks to equal what tshark prints.
std::string withBlanks(std::string text) {
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}

// Text that is not a number parses as 0, so an empty tshark column would equal our 0. The test
// therefore checks for an empty column separately.
bool sameValue(Kind kind, const std::string& theirs, const std::string& ours) {
    switch (kind) {
        // Base 0 accepts decimal as well as a 0x prefix, so the notation tshark uses for a field
        // does not matter.
        case Kind::Integer:
            return std::strtoul(theirs.c_str(), nullptr, 0) ==
                   std::strtoul(ours.c_str(), nullptr, 0);
        // Here tshark prints bare hex digits while ours is decimal: "123456" is read as 0x123456
        // and equals our "1193046". Base 0 would take the digits for a decimal number.
        case Kind::HexBytes:
            return std::strtoul(theirs.c_str(), nullptr, 16) ==
                   std::strtoul(ours.c_str(), nullptr, 0);
        // The tolerance is relative for large values and absolute below 1: about 0.01 at 9999, but
        // 1e-6 at 0.5.
        case Kind::Float: {
            const double a = std::strtod(theirs.c_str(), nullptr);
            const double b = std::strtod(ours.c_str(), nullptr);
            return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
        }
        case Kind::Text:
            return theirs == ours;
    }
    return false;
}

// Builds a command 0 reply of 12 data bytes, or 22 from revision 7 on. The revision sits at offset
// 4 and tells a decoder whether to expect the longer form. The address ends in the same 04 12 34
// 56 that the data carries as device type and device id.
Frame identityReply(std::uint8_t revision) {
    Frame data{254, 0x5F, 0x04, 5, revision, 3, 6, 0x29, 0x01, 0x12, 0x34, 0x56};
    if (revision >= 7) {
        const Frame more{5, 4, 0x00, 0x11, 0x02, 0x60, 0x84, 0x00, 0x5F, 0x81};
        data.insert(data.end(), more.begin(), more.end());
    }
    return testing::ackFrame({0x9F, 0x04, 0x12, 0x34, 0x56}, 0, 0, 0x40, data);
}

// The fields that exist for any reply, even one without data. The command reader also checks that
// the number survived the trip into the finished command.
std::vector<Field> commonFields(std::uint8_t commandNumber) {
    return {
        {"hart_ip.pt.command", Kind::Integer,
         [commandNumber](const HARTCommand& c) {
             EXPECT_EQ(c.commandNumber, commandNumber);
             return std::to_string(commandNumber);
         }},
        {"hart_ip.pt.response_code", Kind::Integer,
         [](const HARTCommand& c) { return std::to_string(c.responseCode); }},
        {"hart_ip.pt.device_status", Kind::Integer,
         [](const HARTCommand& c) { return std::to_string(c.deviceStatus); }},
    };
}

std::vector<Field> identityFields() {
    using C = Universal00_ReadUniqueIdentifier;
    auto fields = commonFields(0);
    auto add = [&](const char* name, Kind kind, std::function<std::string(const C&)> read) {
        fields.push_back({name, kind, decoded<C>(read)});
    };
    add("hart_ip.pt.rsp.expansion_code", Kind::Integer,
        [](const C& c) { return std::to_string(c.expansionCode); });
    add("hart_ip.pt.rsp.expanded_device_type", Kind::Integer,
        [](const C& c) { return std::to_string(c.expandedDeviceType); });
    add("hart_ip.pt.rsp.req_min_preambles", Kind::Integer,
        [](const C& c) { return std::to_string(c.minPreamblesMasterToSlave); });
    add("hart_ip.pt.rsp.hart_univ_rev", Kind::Integer,
        [](const C& c) { return std::to_string(c.universalRevision); });
    add("hart_ip.pt.rsp.device_rev", Kind::Integer,
        [](const C& c) { return std::to_string(c.deviceRevision); });
    add("hart_ip.pt.rsp.software_rev", Kind::Integer,
        [](const C& c) { return std::to_string(c.softwareRevision); });
    // tshark shows this byte whole while our class splits it, so the two parts are joined again:
    // 0x29 decodes to 5 and 1, and (5 << 3) | 1 is 0x29.
    add("hart_ip.pt.rsp.hardrev_and_physical_signal", Kind::Integer, [](const C& c) {
        return std::to_string((c.hardwareRevision << 3) | c.physicalSignalingCode);
    });
    add("hart_ip.pt.rsp.flags", Kind::Integer, [](const C& c) { return std::to_string(c.flags); });
    add("hart_ip.pt.rsp.device_id", Kind::HexBytes,
        [](const C& c) { return std::to_string(c.deviceId); });
    return fields;
}

// Builds the cases in the order in which they become packets and, later, output lines. A case may
// list only fields its reply really carries, because an empty tshark column counts as a failure.
std::vector<Vector> vectors() {
    std::vector<Vector> all;
    const Frame address{0x9F, 0x04, 0x12, 0x34, 0x56};

    all.push_back({"command 0, revision 5", 0, identityReply(5), identityFields()});

    // Starts from the shorter identity and adds what the ten extra bytes hold. The revision 5 case
    // must not get these fields.
    auto revisionSeven = identityFields();
    using C0 = Universal00_ReadUniqueIdentifier;
    auto add0 = [&](const char* name, std::function<std::string(const C0&)> read) {
        revisionSeven.push_back({name, Kind::Integer, decoded<C0>(read)});
    };
    add0("hart_ip.pt.rsp.rsp_min_preambles",
         [](const C0& c) { return std::to_string(c.minPreamblesSlaveToMaster); });
    add0("hart_ip.pt.rsp.device_variables",
         [](const C0& c) { return std::to_string(c.maxDeviceVariables); });
    add0("hart_ip.pt.rsp.configure_change",
         [](const C0& c) { return std::to_string(c.configChangeCounter); });
    add0("hart_ip.pt.rsp.ext_device_status",
         [](const C0& c) { return std::to_string(c.extendedDeviceStatus); });
    add0("hart_ip.pt.rsp.manufacturer_Id",
         [](const C0& c) { return std::to_string(c.manufacturerCode); });
    add0("hart_ip.pt.rsp.private_label",
         [](const C0& c) { return std::to_string(c.privateLabelDistributor); });
    add0("hart_ip.pt.rsp.device_profile",
         [](const C0& c) { return std::to_string(c.deviceProfile); });
    all.push_back({"command 0, revision 7", 0, identityReply(7), revisionSeven});

    using C12 = Universal12_ReadMessage;
    auto twelve = commonFields(12);
    // The request of command 17 has the same packed layout as the reply data of command 12, so our
    // encoder supplies the payload. tshark thus checks the packing as well as our unpacking.
    Universal17_WriteMessage source;
    source.SetMessageText("CALIBRATED AT 4 AND 20 MA");
    source.EncodeRequest();
    twelve.push_back({"hart_ip.pt.rsp.message", Kind::Text,
                      decoded<C12>([](const C12& c) { return withBlanks(c.MessageText()); })});
    all.push_back(
        {"command 12", 12, testing::ackFrame(address, 12, 0, 0, source.requestData), twelve});

    using C13 = Universal13_ReadTagDescriptorAndDate;
    Universal18_WriteTagDescriptorAndDate tagDate;
    tagDate.SetTagText("FT-101");
    tagDate.SetDescriptorText("FLOW TO TANK 3");
    tagDate.SetDate(16, 12, 126);
    tagDate.EncodeRequest();
    auto thirteen = commonFields(13);
    thirteen.push_back({"hart_ip.pt.rsp.tag", Kind::Text,
                        decoded<C13>([](const C13& c) { return withBlanks(c.TagText()); })});
    thirteen.push_back({"hart_ip.pt.rsp.descriptor", Kind::Text,
                        decoded<C13>([](const C13& c) { return withBlanks(c.DescriptorText()); })});
    // The class keeps the date as one number, day in bits 16 and up, then month, then year. 16,
    // 12, 126 is held as 0x100C7E, and the shifts take it apart again.
    thirteen.push_back({"hart_ip.pt.rsp.day", Kind::Integer,
                        decoded<C13>([](const C13& c) { return std::to_string(c.date >> 16); })});
    thirteen.push_back({"hart_ip.pt.rsp.month", Kind::Integer, decoded<C13>([](const C13& c) {
                            return std::to_string((c.date >> 8) & 0xFF);
                        })});
    thirteen.push_back({"hart_ip.pt.rsp.year", Kind::Integer,
                        decoded<C13>([](const C13& c) { return std::to_string(c.date & 0xFF); })});
    all.push_back(
        {"command 13", 13, testing::ackFrame(address, 13, 0, 0, tagDate.requestData), thirteen});

    using C14 = Universal14_ReadPrimaryVariableTransducerInformation;
    auto fourteen = commonFields(14);
    fourteen.push_back(
        {"hart_ip.pt.rsp.transducer_serail_number", Kind::HexBytes,
         decoded<C14>([](const C14& c) { return std::to_string(c.transducerSerialNumber); })});
    fourteen.push_back(
        {"hart_ip.pt.rsp.transducer_limit_min_span_units", Kind::Integer,
         decoded<C14>([](const C14& c) { return std::to_string(c.limitsUnitsCode); })});
    fourteen.push_back({"hart_ip.pt.rsp.upper_transducer_limit", Kind::Float,
                        decoded<C14>([](const C14& c) { return number(c.upperTransducerLimit); })});
    fourteen.push_back({"hart_ip.pt.rsp.lower_transducer_limit", Kind::Float,
                        decoded<C14>([](const C14& c) { return number(c.lowerTransducerLimit); })});
    // The bytes are serial number 0x003039 (12345), unit 38, then the floats 9999, 1 and 1. The
    // last float, the minimum span, is not compared.
    all.push_back({"command 14", 14,
                   testing::ackFrame(address, 14, 0, 0,
                                     {0x00, 0x30, 0x39, 38, 0x46, 0x1C, 0x3C, 0x00, 0x3F, 0x80,
                                      0x00, 0x00, 0x3F, 0x80, 0x00, 0x00}),
                   fourteen});

    using C15 = Universal15_ReadDeviceInformation;
    auto fifteen = commonFields(15);
    auto add15 = [&](const char* name, Kind kind, std::function<std::string(const C15&)> read) {
        fifteen.push_back({name, kind, decoded<C15>(read)});
    };
    add15("hart_ip.pt.rsp.pv_alarm_selection_code", Kind::Integer,
          [](const C15& c) { return std::to_string(c.alarmSelectionCode); });
    add15("hart_ip.pt.rsp.pv_transfer_function_code", Kind::Integer,
          [](const C15& c) { return std::to_string(c.transferFunctionCode); });
    add15("hart_ip.pt.rsp.pv_upper_and_lower_range_values_units", Kind::Integer,
          [](const C15& c) { return std::to_string(c.rangeUnitsCode); });
    add15("hart_ip.pt.rsp.pv_upper_range_value", Kind::Float,
          [](const C15& c) { return number(c.upperRangeValue); });
    add15("hart_ip.pt.rsp.pv_lower_range_value", Kind::Float,
          [](const C15& c) { return number(c.lowerRangeValue); });
    add15("hart_ip.pt.rsp.pv_damping_value", Kind::Float,
          [](const C15& c) { return number(c.dampingValue); });
    add15("hart_ip.pt.rsp.write_protect_code", Kind::Integer,
          [](const C15& c) { return std::to_string(c.writeProtectCode); });
    // The three floats are 1000, 10 and 0.5. They all differ, so a decoder that swaps two of them
    // is noticed. The two bytes after 251 have no field in the list.
    all.push_back({"command 15", 15,
                   testing::ackFrame(
                       address, 15, 0, 0,
                       {0, 1, 38, 0x44, 0x7A, 0, 0, 0x41, 0x20, 0, 0, 0x3F, 0, 0, 0, 251, 0x5F, 0}),
                   fifteen});

    using C48 = Universal48_ReadAdditionalDeviceStatus;
    auto fortyEight = commonFields(48);
    // Overwrites only the HARTCommand part of a default-built command. The status member is filled
    // by DecodeReply, which must therefore run before the reader.
    auto add48 = [&](const char* name, std::function<std::string(const Cmd48Data&)> read) {
        fortyEight.push_back({name, Kind::Integer, [read](const HARTCommand& finished) {
                                  C48 command;
                                  static_cast<HARTCommand&>(command) = finished;
                                  command.DecodeReply();
                                  return read(command.status);
                              }});
    };
    add48("hart_ip.pt.rsp.ext_device_status",
          [](const Cmd48Data& d) { return std::to_string(d.extendedDeviceStatus); });
    add48("hart_ip.pt.rsp.device_op_mode",
          [](const Cmd48Data& d) { return std::to_string(d.deviceOperatingMode); });
    add48("hart_ip.pt.rsp.standardized_status_0",
          [](const Cmd48Data& d) { return std::to_string(d.standardizedStatus[0]); });
    add48("hart_ip.pt.rsp.standardized_status_1",
          [](const Cmd48Data& d) { return std::to_string(d.standardizedStatus[1]); });
    // This byte lies between standardized status 1 and 2 in the reply, so the four standardized
    // bytes are not contiguous.
    add48("hart_ip.pt.rsp.analog_channel_saturated",
          [](const Cmd48Data& d) { return std::to_string(d.analogChannelSaturated); });
    add48("hart_ip.pt.rsp.standardized_status_2",
          [](const Cmd48Data& d) { return std::to_string(d.standardizedStatus[2]); });
    add48("hart_ip.pt.rsp.standardized_status_3",
          [](const Cmd48Data& d) { return std::to_string(d.standardizedStatus[3]); });
    add48("hart_ip.pt.rsp.analog_channel_fixed",
          [](const Cmd48Data& d) { return std::to_string(d.analogChannelFixed); });
    // Each byte holds its offset plus one, so a field read from the wrong place shows a different
    // number: offset 10 must give 11.
    Frame status48(25);
    for (std::size_t i = 0; i < status48.size(); ++i) {
        status48[i] = static_cast<std::uint8_t>(i + 1);
    }
    all.push_back(
        {"command 48", 48, testing::ackFrame(address, 48, 0, 0x10, status48), fortyEight});

    // With no data behind the status bytes there is nothing for a command class to decode, so just
    // the common fields are compared.
    all.push_back(
        {"status bytes only", 1, testing::ackFrame(address, 1, 64, 0x80, {}), commonFields(1)});
    return all;
}

TEST(IndependentDecoder, TsharkReadsTheSameFieldsAsOurClasses) {
    if (!onPath("tshark") || !onPath("text2pcap")) {
        GTEST_SKIP() << "tshark and text2pcap are not installed (Debian package tshark); "
                        "the independent decode is skipped";
    }
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/qtx-tshark-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    const auto all = vectors();

    // The union of all names in order of first appearance. A name's index here is its column
    // number in the tshark output, so shared names such as the response code must be entered once.
    std::vector<std::string> fieldNames;
    for (const auto& vector : all) {
        for (const auto& field : vector.fields) {
            if (std::find(fieldNames.begin(), fieldNames.end(), field.name) == fieldNames.end()) {
                fieldNames.push_back(field.name);
            }
        }
    }
    {
        // The enclosing block closes the stream, which flushes the file before text2pcap opens it.
        std::ofstream hex(dir / "replies.txt");
        std::uint16_t sequence = 1;
        for (const auto& vector : all) {
            // An offset of zero makes text2pcap start a new packet, so each line becomes one
            // packet.
            hex << "000000";
            for (auto byte : hartIp(vector.reply, sequence++)) {
                // Room for a blank, two hex digits and the terminating NUL.
                char text[4];
                std::snprintf(text, sizeof text, " %02x", byte);
                hex << text;
            }
            hex << "\n";
        }
    }
    // -u adds dummy UDP headers. The source port 5094 is the HART-IP port, by which tshark picks
    // the dissector.
    ASSERT_EQ(run({"text2pcap", "-q", "-u", "5094,40000", (dir / "replies.txt").string(),
                   (dir / "replies.pcap").string()},
                  dir / "text2pcap.out"),
              0);
    // The separator is a real tab character, matching the split below. occurrence=f keeps the
    // first value when a field appears twice in a packet, so a cell never holds a list.
    std::vector<std::string> args{"tshark",       "-r",     (dir / "replies.pcap").string(),
                                  "-T",           "fields", "-E",
                                  "separator=\t", "-E",     "occurrence=f"};
    for (const auto& name : fieldNames) {
        args.push_back("-e");
        args.push_back(name);
    }
    ASSERT_EQ(run(args, dir / "fields.tsv"), 0);

    std::ifstream tsv(dir / "fields.tsv");
    for (const auto& vector : all) {
        std::string line;
        ASSERT_TRUE(std::getline(tsv, line)) << vector.name;
        std::vector<std::string> columns;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) {
            columns.push_back(cell);
        }
        // getline yields no cell after a final tab: "a\tb\t" gives two cells for three columns.
        // Trailing columns are often empty, since they belong to other commands, so the row is
        // filled up to keep every index valid.
        columns.resize(fieldNames.size());
        const HARTCommand finished = receiveThroughLink(vector.reply, vector.commandNumber);
        for (const auto& field : vector.fields) {
            const auto column =
                std::find(fieldNames.begin(), fieldNames.end(), field.name) - fieldNames.begin();
            const std::string theirs = columns[static_cast<std::size_t>(column)];
            const std::string ours = field.ours(finished);
            EXPECT_FALSE(theirs.empty()) << vector.name << ": tshark has no " << field.name;
            EXPECT_TRUE(sameValue(field.kind, theirs, ours))
                << vector.name << ": " << field.name << " tshark '" << theirs << "' ours '" << ours
                << "'";
        }
    }
    // Not reached when an ASSERT above returns early; the intermediate files then stay in the
    // directory.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tsl::hart
