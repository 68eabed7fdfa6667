#pragma once

#include <QTranslator>
// What the widget tests share: scripted answers to message boxes, the
// machine's ports as the port library reports them, and a window on a fresh
// simulated transmitter.
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "serial/port_database.h"
#include "session/devices/port_choice.h"
#include "sim/in_process.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/review_dialog.h"
#include "ui/pages/number_edit.h"
#include "ui/platform/settings.h"
#include "ui/window/main_window.h"

namespace tsl::ui::testing {

// Answers message boxes from a script (Yes when it runs out) and keeps them.
struct ScriptedAnswers {
    std::deque<session::Answer> answers;
    std::vector<session::Message> shown;
    // Reviews before a download: what each listed; answered Download unless told.
    std::vector<std::vector<session::FieldDifference>> reviews;
    std::vector<ui::ReviewRequest> reviewRequests;
    std::deque<bool> reviewAnswers;
    ScriptedAnswers() {
        ui::SetReviewAnswerer([this](const ui::ReviewRequest& request) {
            reviews.push_back(request.changes);
            reviewRequests.push_back(request);
            if (reviewAnswers.empty()) {
                return true;
            }
            const bool answer = reviewAnswers.front();
            reviewAnswers.pop_front();
            return answer;
        });
        ui::SetMessageAnswerer([this](const session::Message& m) {
            shown.push_back(m);
            if (m.buttons == session::Buttons::Ok) {
                return session::Answer::Ok;
            }
            if (answers.empty()) {
                return session::Answer::Yes;
            }
            auto a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    ~ScriptedAnswers() {
        ui::SetMessageAnswerer(nullptr);
        ui::SetReviewAnswerer(nullptr);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& m : shown) {
            out.push_back(m.text);
        }
        return out;
    }
};

// The machine's ports as the port library would report them, with cables
// whose configuration changes as a real cable's does.
class TestPorts : public session::CableDirectory {
  public:
    std::vector<session::PortRecord> ports{{1, "Simulated transmitter (COM1)", 0, 1}};
    std::map<int, session::CableConfiguration> cables;
    std::vector<std::string> calls;

    std::vector<session::PortRecord> list(bool) override {
        {
            std::lock_guard lock(m_listingsMutex);
            m_listingThreads.push_back(std::this_thread::get_id());
        }
        return ports;
    }
    // The threads the machine's ports were listed on, in order.
    std::vector<std::thread::id> listingThreads() {
        std::lock_guard lock(m_listingsMutex);
        return m_listingThreads;
    }
    std::optional<session::PortRecord> find(int port) override {
        for (const auto& p : ports) {
            if (p.port == port) {
                return p;
            }
        }
        return std::nullopt;
    }
    std::optional<session::CableConfiguration> configuration(int port) override {
        calls.push_back("get " + std::to_string(port));
        return cables.at(port);
    }
    void setVolatile(int port, const session::CableTriple& t) override {
        calls.push_back("volatile " + std::to_string(port));
        cables[port].volatileTriple = t;
    }
    void setNonVolatile(int port, const session::CableTriple& t) override {
        calls.push_back("stored " + std::to_string(port));
        cables[port].nonVolatileTriple = t;
    }
    void setDefault(int port) override {
        calls.push_back("default " + std::to_string(port));
        cables[port] = session::kFactoryCable;
    }
    void watchConnections(ConnectionHandler onChange) override { handler = std::move(onChange); }
    void stopWatching() override { handler = nullptr; }
    // As the system's monitor does: from a thread of its own.
    void announce(bool arrived, int port) {
        std::thread([this, arrived, port] { handler(arrived, port); }).join();
    }
    ConnectionHandler handler;

  private:
    std::mutex m_listingsMutex;
    std::vector<std::thread::id> m_listingThreads;
};

class WindowFixture {
  public:
    // Back to English for the tests that follow a translated one.
    static void removeTranslations() {
        for (auto* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

  protected:
    QTemporaryDir m_dir;
    std::unique_ptr<sim::InProcessTransmitter> m_device;
    std::shared_ptr<TestPorts> m_ports;
    int m_round = 0;

    // A window whose stored port is COM1, which the port database maps to a
    // fresh simulated transmitter.
    std::unique_ptr<ui::MainWindow> makeWindow() {
        const std::string peer = "ui-test-" + std::to_string(++m_round);
        m_device.reset();
        m_device =
            std::make_unique<sim::InProcessTransmitter>(peer, std::make_shared<sim::Transmitter>());
        const std::string database = (m_dir.path() + QStringLiteral("/comports")).toStdString();
        serial::PortDatabase ports(database);
        ports.put({1, serial::PortTargetKind::Peer, peer});
        EXPECT(ports.save());
        auto settings = ui::OpenSettings();
        ui::WriteCommPort(*settings, 1);
        ui::WindowOptions options;
        options.timing = hart::Timing::fast();
        // About 140 ms for a reply to begin: a device slowed to 20 ms a reply
        // still answers in time on a loaded machine.
        options.timing.preamblePoll = std::chrono::milliseconds(5);
        options.portDatabase = database;
        m_ports = std::make_shared<TestPorts>();
        options.cables = m_ports;
        auto window = std::make_unique<ui::MainWindow>(options);
        window->resize(1100, 700);
        window->show();
        QApplication::setActiveWindow(window.get());
        // As at start-up: the stored port is checked and the search uploads.
        window->startSession();
        // Every test here starts from an uploaded device: without it, it fails.
        if (!QTest::qWaitFor([&] { return window->controller().configurationUploaded(); }, 15000)) {
            QTest::qFail("the start-up upload did not complete", __FILE__, __LINE__);
        }
        return window;
    }
    static void EXPECT(const serial::Error& error) { QVERIFY2(!error, error.text().c_str()); }

    // Waits until the device has heard `count` more frames from now on.
    void waitForFrames(std::size_t count) {
        auto heard = [this] { return m_device->receivedFrames().size(); };
        const std::size_t before = heard();
        QTRY_VERIFY_WITH_TIMEOUT(heard() >= before + count, 15000);
    }

    // Until nothing holds the line: an operation, and the window's own steps
    // around it (the identification before a review, a verification).
    static void waitIdle(ui::MainWindow& w, int ms = 15000) {
        QTRY_VERIFY_WITH_TIMEOUT(!w.lineBusy(), ms);
    }

    // A download through the window: the device is identified for the review
    // first, so the download itself starts a moment later.
    static void startDownload(ui::MainWindow& w) {
        w.action(QStringLiteral("transferDownload"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(w.controller().activity() == session::kDownload, 15000);
    }

    // Types into a field and leaves it, as the user does with Tab.
    static void typeAndLeave(ui::MainWindow& w, const QString& field, const QString& text) {
        auto* edit = w.findChild<ui::NumberEdit*>(field);
        QVERIFY2(edit, qPrintable(field));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        emit edit->left();
    }
};

}  // namespace tsl::ui::testing
