/*
 * Drives the port-choice functions against a simulated set of ports and checks both their return
 * values and the order of calls they make. Machine answers the directory calls and logs those that
 * touch a cable, while Recorder collects what the hooks are handed. A CableRecord carries what was
 * learnt of a cable from one ChangePort, NoteRemoval, RetakePort or RestoreCable call to the next,
 * so the steps inside a test depend on the ones before them. Logs are cleared between steps where
 * a step's calls are to be compared alone.
 */
#include "session/devices/port_choice.h"

#include <gtest/gtest.h>

#include <map>

namespace tsl::session {
namespace {

// A machine's ports with one cable whose two halves of configuration change
// as a real cable's do; it records the calls in order.
class Machine : public CableDirectory {
  public:
    std::vector<PortRecord> ports;
    std::map<int, CableConfiguration> cables;
    std::vector<std::string> calls;
    int busyLooks = 0;  // the old port stays busy for this many looks
    bool cableAnswers = true;

    std::vector<PortRecord> list(bool) override { return ports; }
    // The loop copies the record, so busy is reported in the copy and the entry in ports keeps its
    // own availability. With busyLooks at 3, the first three finds of a listed port report 2 and
    // the fourth reports the listed value. Finding an unlisted port uses up no look.
    std::optional<PortRecord> find(int port) override {
        for (auto p : ports) {
            if (p.port == port) {
                if (busyLooks > 0) {
                    --busyLooks;
                    p.availability = 2;
                }
                return p;
            }
        }
        return std::nullopt;
    }
    // The call is logged before the silent case returns, so a failed read still shows as "get 5".
    // A port without an entry in cables makes at() throw, which means a test must set the cable up
    // first.
    std::optional<CableConfiguration> configuration(int port) override {
        calls.push_back("get " + std::to_string(port));
        if (!cableAnswers) {
            return std::nullopt;
        }
        return cables.at(port);
    }
    // Changes the volatile half alone and logs just the interface mode. A test that cares about
    // the rest of the triple has to compare cables as well.
    void setVolatile(int port, const CableTriple& t) override {
        calls.push_back("volatile " + std::to_string(port) + " " + std::to_string(t.interfaceMode));
        cables[port].volatileTriple = t;
    }
    void setNonVolatile(int port, const CableTriple& t) override {
        calls.push_back("stored " + std::to_string(port) + " " + std::to_string(t.interfaceMode));
        cables[port].nonVolatileTriple = t;
    }
    // Replaces both halves at once, unlike the two setters above.
    void setDefault(int port) override {
        calls.push_back("default " + std::to_string(port));
        cables[port] = kFactoryCable;
    }
};

struct Recorder {
    std::vector<int> transport;
    std::vector<int> progress;
    int sleeps = 0;
    // The hooks hold a pointer to this Recorder, so it must outlive them. The sleep hook counts
    // and returns at once, which lets the waits be tested without spending their time.
    PortChangeHooks hooks() {
        return {[this](int p) { transport.push_back(p); }, [this](int p) { progress.push_back(p); },
                [] {}, [this](std::chrono::milliseconds) { ++sleeps; }};
    }
};

TEST(PortChoice, CommsMenuEntries) {
    // The third value sets the kind, where 2 gives the cable text in the menu, and the fourth is
    // the availability, where 2 means busy. COM4 is busy and not current, so its entry is
    // disabled.
    std::vector<PortRecord> ports{{1, "a", 0, 1}, {3, "b", 2, 2}, {4, "c", 1, 2}};
    const auto entries = CommsMenuEntries(ports, 3);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "COM1");
    EXPECT_TRUE(entries[0].enabled);
    EXPECT_EQ(entries[1].text, "COM3 (TSLUSBCable)");
    EXPECT_TRUE(entries[1].checked);
    EXPECT_TRUE(entries[1].enabled);  // the current port, though busy
    EXPECT_FALSE(entries[2].enabled);
    EXPECT_TRUE(CommsMenuEntries({}, 0).empty());
    // Ten is the largest list still shown port by port; one more empties it.
    std::vector<PortRecord> ten(10, PortRecord{1, "x", 0, 1});
    EXPECT_EQ(CommsMenuEntries(ten, 0).size(), 10u);
    ten.push_back({11, "y", 0, 1});
    EXPECT_TRUE(CommsMenuEntries(ten, 0).empty());  // only "Select Com Port"

    // The selection is an index into the list, not a port number: port 3 stands at index 1, and a
    // port that is not listed gives -1.
    auto state = OpenSelectPort(ports, 3);
    EXPECT_EQ(state.selected, 1);
    EXPECT_EQ(OpenSelectPort(ports, 9).selected, -1);
    EXPECT_FALSE(OpenSelectPort(ports, 9).okEnabled);
    // Index 2 is COM4, which is busy, so it cannot be confirmed.
    EXPECT_FALSE(SelectPortOkEnabled(ports, 2));
    EXPECT_TRUE(SelectPortOkEnabled(ports, 0));
}

TEST(PortChoice, StoredPortCheck) {
    // An empty list is answered before the stored number is looked at.
    EXPECT_EQ(CheckStoredPort({}, 3), StoredPort::NoPorts);
    const std::vector<PortRecord> ports{{1, "a", 0, 1}, {3, "b", 2, 2}};
    EXPECT_EQ(CheckStoredPort(ports, 1), StoredPort::Usable);
    EXPECT_EQ(CheckStoredPort(ports, 3), StoredPort::AskBusy);
    EXPECT_EQ(CheckStoredPort(ports, 7), StoredPort::AskMissing);
    // Port 0 stands for no stored port, so there is no question to ask first.
    EXPECT_EQ(CheckStoredPort(ports, 0), StoredPort::SelectAtOnce);
    EXPECT_EQ(StoredPortQuestion(StoredPort::AskBusy, 3),
              "The stored serial port (COM3) is not currently available. Do you want to select "
              "another serial port?");
    EXPECT_EQ(StoredPortQuestion(StoredPort::AskMissing, 7),
              "The stored serial port (COM7) is not currently present on the system. Do you want "
              "to select another serial port?");
}

TEST(PortChoice, TakingAndLeavingACable) {
    Machine m;
    m.ports = {{1, "serial", 0, 1}, {5, "cable", 2, 1}};
    // Interface mode 2 in both halves tells the user's set-up apart from the mode 3 that taking
    // the cable writes.
    const CableConfiguration user{{2, 9600, 110}, {2, 9600, 110}};
    m.cables[5] = user;
    CableRecord record;
    Recorder r;
    ChangePort(m, record, 5, r.hooks());
    EXPECT_EQ(m.calls, (std::vector<std::string>{"get 5", "volatile 5 3"}));
    EXPECT_EQ(m.cables[5].volatileTriple, kHartSetup);
    EXPECT_EQ(m.cables[5].nonVolatileTriple, user.nonVolatileTriple);  // never stored
    EXPECT_EQ(r.progress, (std::vector<int>{33, 66, 100}));
    // The transport is given 0 before the new port number, so it has let go of the old port by the
    // time the new one is handed over.
    EXPECT_EQ(r.transport, (std::vector<int>{0, 5}));

    m.calls.clear();
    r.progress.clear();
    m.busyLooks = 3;  // the transport lets go of it a moment later
    ChangePort(m, record, 1, r.hooks());
    // Leaving restores both halves, the stored one first. There is no "get 1", because port 1 is
    // not a cable.
    EXPECT_EQ(m.calls, (std::vector<std::string>{"stored 5 2", "volatile 5 2"}));
    EXPECT_EQ(m.cables[5], user);
    // The count was not cleared with the other logs, so it covers both port changes.
    EXPECT_EQ(r.sleeps, 3 + 1);  // three 250 ms waits, then 100 ms after the set-up
    EXPECT_EQ(record.port, 1);
    EXPECT_EQ(record.kind, 0);

    // The port already current: nothing at all.
    m.calls.clear();
    ChangePort(m, record, 1, r.hooks());
    EXPECT_TRUE(m.calls.empty());
}

TEST(PortChoice, AFactoryCableIsResetAndASilentOneIsNoCable) {
    Machine m;
    m.ports = {{5, "cable", 2, 1}};
    m.cables[5] = kFactoryCable;
    CableRecord record;
    Recorder r;
    ChangePort(m, record, 5, r.hooks());
    // A cable that was read as factory set is put back with one default call instead of two
    // writes.
    RestoreCable(m, record, r.hooks());
    EXPECT_EQ(m.calls, (std::vector<std::string>{"get 5", "volatile 5 3", "default 5"}));
    EXPECT_EQ(m.cables[5], kFactoryCable);

    Machine silent;
    silent.ports = {{5, "cable", 2, 1}};
    silent.cableAnswers = false;
    CableRecord other;
    ChangePort(silent, other, 5, r.hooks());
    // Without an answer the port is kept as kind 0, although the list gives it as 2, and no set-up
    // is written to it.
    EXPECT_EQ(other.kind, 0);
    EXPECT_EQ(silent.calls, (std::vector<std::string>{"get 5"}));

    // A port that never came free is left as it is.
    Machine busy;
    busy.ports = {{5, "cable", 2, 1}};
    busy.cables[5] = {{2, 9600, 110}, {2, 9600, 110}};
    CableRecord held;
    ChangePort(busy, held, 5, r.hooks());
    busy.calls.clear();
    // More busy looks than the restore is willing to wait for.
    busy.busyLooks = 100;
    RestoreCable(busy, held, r.hooks());
    EXPECT_TRUE(busy.calls.empty());
}

TEST(PortChoice, AnUnpluggedCableIsTakenAgainWhenItReturns) {
    Machine m;
    m.ports = {{1, "serial", 0, 1}, {5, "cable", 2, 1}};
    const CableConfiguration user{{2, 9600, 110}, {2, 9600, 110}};
    m.cables[5] = user;
    CableRecord record;
    Recorder r;
    ChangePort(m, record, 5, r.hooks());

    // Another port's removal is none of ours; our own is noted once.
    EXPECT_FALSE(NoteRemoval(record, 1));
    // No removal has been noted yet, so even the port in use is not taken again.
    EXPECT_FALSE(RetakePort(m, record, 5, r.hooks()));
    m.ports = {{1, "serial", 0, 1}};
    m.cables[5] = user;  // unplugged: the volatile half falls back to the stored one
    EXPECT_TRUE(NoteRemoval(record, 5));
    EXPECT_FALSE(NoteRemoval(record, 5));

    m.ports = {{1, "serial", 0, 1}, {5, "cable", 2, 1}};
    m.calls.clear();
    r = Recorder{};
    // A returning port that is not the one in the record is ignored.
    EXPECT_FALSE(RetakePort(m, record, 1, r.hooks()));
    EXPECT_TRUE(RetakePort(m, record, 5, r.hooks()));
    EXPECT_EQ(m.calls, (std::vector<std::string>{"get 5", "volatile 5 3"}));
    EXPECT_EQ(m.cables[5].volatileTriple, kHartSetup);
    // Taking the cable again passes just the port number, with no 0 before it as a port change
    // has.
    EXPECT_EQ(r.transport, (std::vector<int>{5}));
    // The retake reads the cable afresh, and after the replug it reads the user's values. Had it
    // read the HART set-up left from before, leaving the port later would restore the wrong
    // configuration.
    EXPECT_EQ(record.saved, user);

    // Leaving a port whose cable is gone spends no waits and restores nothing.
    NoteRemoval(record, 5);
    m.ports = {{1, "serial", 0, 1}};
    m.calls.clear();
    r = Recorder{};
    ChangePort(m, record, 1, r.hooks());
    EXPECT_TRUE(m.calls.empty());
    EXPECT_EQ(r.sleeps, 0);
    EXPECT_EQ(r.transport, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace tsl::session
