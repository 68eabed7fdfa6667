#pragma once

#include <stdlib.h>

#include <atomic>
#include <filesystem>

#include "hart/command_runner.h"
#include "hart/completion.h"
#include "link/link_factory.h"
#include "scripted_ui.h"
#include "session/controller/session_controller.h"
#include "sim/in_process.h"

namespace tsl::session::testing {

using namespace std::chrono_literals;

// The controller, the scripted interface and a simulated QTX on COM1, wired
// as the program wires them, with short waits.
class SessionHarness {
  public:
    explicit SessionHarness(const hart::Timing& timing = hart::Timing::fast())
        : m_peer("session-test-" + std::to_string(++s_count)),
          simulator(m_peer, std::make_shared<sim::Transmitter>()),
          controller(ui) {
        char pattern[] = "/tmp/qtx-session-XXXXXX";
        m_dir = ::mkdtemp(pattern);
        serial::PortDatabase ports(m_dir / "comports");
        ports.put({1, serial::PortTargetKind::Peer, m_peer});
        ports.save();
        transport =
            links::MakeLink(*links::ParseLink("com:1"),
                            {timing, [](const hart::PortOpenFailure&) {}, m_dir / "comports", {}});
        transport->Activate();
        loop = std::make_shared<hart::EventLoop>([this](bool result, hart::HARTCommand* command) {
            ++completions;
            controller.OnCommandComplete(result, command);
        });
        // Wakes the loop to look at the worker again (see settle).
        transport->Worker().SetEndListener([weak = std::weak_ptr(loop)] {
            if (auto alive = weak.lock()) {
                alive->Post([] {});
            }
        });
        controller.model().notifyWindow = loop;
        controller.model().timing = timing;
        controller.setToday(Date{16, 12, 126});
        // As at start-up: the form and pages show the default configuration.
        ui.active = Page::Input;
        for (Page page :
             {Page::Range, Page::Output, Page::Trimming, Page::CustomCurve, Page::Input}) {
            ui.active = page;
            controller.RefreshForm();
        }
        forget();
    }

    // Drops what the interface recorded so far.
    void forget() {
        ui.sounds.clear();
        ui.messages.clear();
        ui.progress.clear();
        ui.indicators.clear();
        ui.titles.clear();
        ui.busy.clear();
    }

    ~SessionHarness() {
        settle();
        controller.record().flush();  // the writer's thread is done with the folder
        loop->Close();
        transport.reset();
        std::filesystem::remove_all(m_dir);
    }

    // Runs the loop until the session is idle, then lets late replies in.
    bool runUntilIdle(std::chrono::milliseconds timeout = 10s) {
        const bool idle = loop->RunUntil([&] { return controller.activity() == kIdle; }, timeout);
        settle();
        return idle;
    }
    // Lets replies still on their way arrive: once the worker is quiet and
    // the loop has run what it posted, nothing more can happen.
    void settle() {
        loop->RunUntil([&] { return transport->Worker().Quiet(); }, 10s);
        loop->RunPending();
    }
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
        return loop->RunUntil(done, timeout);
    }

    // Commands the device received in long frames, in order.
    std::vector<int> commands() {
        std::vector<int> numbers;
        for (const auto& frame : simulator.receivedFrames()) {
            if (frame.longFrame) {
                numbers.push_back(frame.command);
            }
        }
        return numbers;
    }
    void setState(const std::function<void(sim::TransmitterState&)>& change) {
        simulator.transmitter().update(change);
    }
    std::filesystem::path dir() const { return m_dir; }

  private:
    static inline std::atomic<int> s_count{0};
    std::string m_peer;
    std::filesystem::path m_dir;

  public:
    sim::InProcessTransmitter simulator;
    ScriptedUi ui;
    SessionController controller;
    std::unique_ptr<hart::Link> transport;
    std::shared_ptr<hart::EventLoop> loop;
    int completions = 0;
};

}  // namespace tsl::session::testing
