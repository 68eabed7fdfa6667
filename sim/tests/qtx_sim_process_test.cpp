// qtx-sim as a separate process on a pseudo-terminal, reached by the
// program's own transport through the port database.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "hart/universal/universal.h"
#include "link/link_factory.h"
#include "serial/termios_port.h"
#include "sim/child_process.h"

// Handed to posix_spawn below, so the simulator starts with the environment of the test program.
extern char** environ;

namespace tsl::sim {
namespace {

using namespace std::chrono_literals;

// The string is static because the caller keeps only the pointer; a local string would be gone by
// the time it was used.
const char* QtxSimPath() {
    static const std::string path = BesideThisProgram(QTX_SIM_BESIDE_TESTS);
    return path.c_str();
}

// Owns one simulator process and the temporary directory that holds its output and its port
// database. An empty path() after construction means that no path was printed in time, so each
// test asserts on it before going further.
class QtxSimProcess {
  public:
    explicit QtxSimProcess(std::vector<std::string> options) {
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/qtx-sim-XXXXXX";
        m_dir = ::mkdtemp(pattern);
        const auto out = m_dir / "stdout";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> args{QtxSimPath()};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must be complete before this loop
        // and stay unchanged until the spawn.
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The path is printed once the device is served.
        for (int i = 0; i < 200 && m_path.empty(); ++i) {
            // The file is opened afresh on each turn. If it is missing or still empty, getline
            // leaves m_path empty and the loop sleeps, for 200 turns of 10 ms or about 2 seconds
            // at most.
            std::ifstream in(out);
            std::getline(in, m_path);
            if (m_path.empty()) {
                ::usleep(10'000);
            }
        }
    }
    ~QtxSimProcess() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            // Waiting reaps the child and makes sure it has ended before its directory is removed.
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
        std::filesystem::remove_all(m_dir);
    }
    const std::string& path() const { return m_path; }
    std::filesystem::path database() const { return m_dir / "comports"; }

  private:
    pid_t m_pid = 0;
    std::filesystem::path m_dir;
    std::string m_path;
};

// Enters the pseudo-terminal as port 4 in the simulator's own database and saves it before the
// link is made, because "com:4" is found through that file. The database goes with the simulator,
// so declare the simulator first and let it outlive the link.
std::unique_ptr<hart::Link> transportTo(const QtxSimProcess& sim) {
    serial::PortDatabase ports(sim.database());
    ports.put({4, serial::PortTargetKind::PseudoTerminal, sim.path()});
    EXPECT_FALSE(ports.save());
    return links::MakeLink(*links::ParseLink("com:4"), {{}, nullptr, sim.database(), {}});
}

TEST(QtxSimProcess, ServesThePseudoTerminalItPrints) {
    QtxSimProcess sim({"--device-id", "123456", "--tag", "FT-7"});
    ASSERT_FALSE(sim.path().empty());
    auto transport = transportTo(sim);

    hart::universal::Universal00_ReadUniqueIdentifier identify;
    ASSERT_TRUE(identify.ExecuteOn(transport.get()));
    EXPECT_EQ(identify.manufacturerCode, 0x5F);
    // The option's digits are read as hexadecimal: "123456" becomes 0x123456.
    EXPECT_EQ(identify.deviceId, 0x123456u);

    hart::universal::Universal13_ReadTagDescriptorAndDate tag;
    ASSERT_TRUE(tag.ExecuteOn(transport.get()));
    // The length is given because the expected text has four NUL characters of padding, at which a
    // plain C string would end.
    EXPECT_EQ(tag.TagText(), std::string("FT-7\0\0\0\0", 8));
}

TEST(QtxSimProcess, RealTimingPacesTheReply) {
    QtxSimProcess sim({"--real-timing"});
    ASSERT_FALSE(sim.path().empty());
    auto transport = transportTo(sim);
    hart::universal::Universal00_ReadUniqueIdentifier identify;
    ASSERT_TRUE(identify.ExecuteOn(transport.get()));
    // Command 1 reply: 5 preambles + 13 bytes at 11 bits each and 1200 baud.
    hart::universal::Universal01_ReadPrimaryVariable pv;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(pv.ExecuteOn(transport.get()));
    // At 1200 baud 11 bits take about 9.17 ms, rounded down to 9, so 18 bytes need at least 162
    // ms. With no upper bound, a slow machine can't fail the test.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 18 * 9ms);
    EXPECT_FLOAT_EQ(pv.primaryVariable, 500.0f);
}

TEST(QtxSimProcess, ASilentDeviceFailsTheExchange) {
    QtxSimProcess sim({"--no-reply"});
    ASSERT_FALSE(sim.path().empty());
    auto transport = transportTo(sim);
    transport->SetRetries(0);
    hart::universal::Universal00_ReadUniqueIdentifier identify;
    EXPECT_FALSE(identify.ExecuteOn(transport.get()));
    EXPECT_EQ(identify.statusText, "Fatal failure");
}

// In burst mode the device sends its command 3 answer unasked, a BACK frame
// a period, the master bit alternating, and still answers what it is asked.
TEST(QtxSimProcess, InBurstModeTheLineCarriesBackFramesAndTheDeviceStillAnswers) {
    QtxSimProcess sim({"--burst", "3:0.1"});
    ASSERT_FALSE(sim.path().empty());
    auto opened = serial::openTermiosPort(sim.path());
    ASSERT_TRUE(opened.ok()) << opened.error.text();
    auto& line = *opened.port;
    // A read that brings nothing must come back with a count of 0, so that the loop gets to check
    // its deadline.
    ASSERT_FALSE(line.setReadTimeouts({15ms, 0ms}));
    std::vector<std::uint8_t> heard;
    std::vector<std::pair<int, int>> bursts;  // command, master bit
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (bursts.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        std::uint8_t byte = 0;
        const auto got = line.read({&byte, 1});
        ASSERT_TRUE(got.ok());
        if (got.count == 0) {
            continue;
        }
        heard.push_back(byte);
        // A whole frame: preamble, 0x81, five address bytes, command, count, data, checksum.
        for (std::size_t at = 1; at + 8 < heard.size(); ++at) {
            // With the delimiter at index 5 and a count of 26, the checksum is at index 39 and the
            // frame is complete at 40 bytes. Bytes arrive singly, so the sizes are equal exactly
            // once, at the last byte.
            if (heard[at - 1] == 0xFF && heard[at] == 0x81 &&
                at + 9 + heard[at + 7] == heard.size()) {
                bursts.emplace_back(heard[at + 6], heard[at + 1] & 0x80);
                heard.clear();
                break;
            }
        }
    }
    ASSERT_EQ(bursts.size(), 3u);
    for (const auto& [command, bit] : bursts) {
        EXPECT_EQ(command, 3);
    }
    EXPECT_NE(bursts[0].second, bursts[1].second);
    EXPECT_NE(bursts[1].second, bursts[2].second);
    // Closed before the transport opens the same terminal, as two readers would take bytes from
    // each other.
    line.close();

    auto transport = transportTo(sim);
    hart::universal::Universal00_ReadUniqueIdentifier identify;
    ASSERT_TRUE(identify.ExecuteOn(transport.get()));
    EXPECT_EQ(identify.manufacturerCode, 0x5F);
}

}  // namespace
}  // namespace tsl::sim
