/*
 * Lets a test run HART commands through the program's own link and model against an in-process
 * transmitter. The constructor writes a private port database, opens a link through it and points
 * the model at an event loop. run() then sends a command and pumps that loop until its callback
 * has stored a completion. The callbacks hold this, so the object has to stay where it was built.
 */
#pragma once

#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "device/qtx_hart_helper.h"
#include "hart/command_runner.h"
#include "hart/completion.h"
#include "link/link_factory.h"
#include "sim/in_process.h"

namespace tsl::device::testing {

// hadCommand tells a real command from the default one stored when the loop reports null or when
// run() times out.
struct Completion {
    bool result = false;
    bool hadCommand = false;
    hart::HARTCommand command;
};

// A QTX simulator on COM1 of a private port database, the program's transport
// and model wired to it, and an event loop standing in for the main window.
class SimulatedLoop {
  public:
    explicit SimulatedLoop(hart::Timing timing = hart::Timing::fast())
        : m_peerName("device-test-" + std::to_string(++s_instances)),
          simulator(m_peerName, std::make_shared<sim::Transmitter>()) {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/qtx-device-XXXXXX";
        m_dir = ::mkdtemp(pattern);
        serial::PortDatabase ports(m_dir / "comports");
        ports.put({1, serial::PortTargetKind::Peer, m_peerName});
        // The link is given only the file's path, so the entry has to be on disk first.
        ports.save();
        transport =
            links::MakeLink(*links::ParseLink("com:1"),
                            {timing,
                             [this](const hart::PortOpenFailure& f) { openFailures.push_back(f); },
                             m_dir / "comports",
                             {}});
        transport->Activate();
        loop = std::make_shared<hart::EventLoop>([this](bool result, hart::HARTCommand* command) {
            // The command is copied because the stored entry outlives this callback.
            Completion c{result, command != nullptr, command ? *command : hart::HARTCommand{}};
            completions.push_back(c);
            if (command && applyReplies) {
                model.ApplyReply(*command);
            }
        });
        model.notifyWindow = loop;
        model.timing = timing;
    }

    ~SimulatedLoop() {
        loop->Close();
        // The link goes before the directory that holds its port database.
        transport.reset();
        std::filesystem::remove_all(m_dir);
    }

    // Sends n and waits for its completion (or for nothing, when none comes).
    Completion run(std::uint16_t n, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        // Counting from here keeps earlier completions from ending the wait: with two stored,
        // run() waits for a third.
        const std::size_t before = completions.size();
        model.SendCommand(n);
        loop->RunUntil([&] { return completions.size() > before; }, timeout);
        return completions.size() > before ? completions.back() : Completion{};
    }

    std::vector<sim::MasterFrame> framesSeen() { return simulator.receivedFrames(); }

  private:
    // Incremented before use, so the first instance is device-test-1 and no two in a process share
    // a peer name.
    static inline std::atomic<int> s_instances{0};
    std::string m_peerName;
    std::filesystem::path m_dir;

  public:
    // Has to stay declared after m_peerName: members are initialised in declaration order and its
    // constructor reads the name.
    sim::InProcessTransmitter simulator;
    std::unique_ptr<hart::Link> transport;
    std::shared_ptr<hart::EventLoop> loop;
    QTXHartHelper model;
    std::vector<Completion> completions;
    std::vector<hart::PortOpenFailure> openFailures;
    bool applyReplies = true;
};

}  // namespace tsl::device::testing
