// The session controller running its operations against a device whose every
// reply the fuzzer chooses: counts, indexes and values straight from the wire.
// Besides not crashing, an operation never reports "complete" without its
// last command acknowledged, and the window is never left busy when idle.
#include <chrono>
#include <cstdlib>
#include <set>

#include "fuzz_input.h"
#include "hart/command_runner.h"
#include "hart/completion.h"
#include "hart/ihart.h"
#include "session/controller/session_controller.h"
#include "session/devices/universal_device.h"
#include "session/record/configuration_fields.h"

namespace {

using namespace tsl;

// A transport that answers each command from the fuzzer's bytes: a response
// code, a device status, a length and the data; nothing once they run out.
class FuzzTransport final : public hart::IHart {
  public:
    // The transport shares the caller's input and position, so replies start after the bytes
    // already taken; the input has to outlive it.
    explicit FuzzTransport(fuzz::FuzzInput& in) : m_in(in) {}

    // False means that no answer came. A communication error or a refusal still returns true, and
    // the outcome tells them apart.
    bool Transact(hart::HARTCommandData& command) override {
        if (m_in.empty()) {
            command.outcome = hart::Outcome::of(hart::OutcomeKind::NoResponse);
            return false;
        }
        const std::uint8_t code = m_in.byte();
        command.deviceStatus = m_in.byte();
        // In HART the top bit of the first status byte marks a communication error: 0x88 is one,
        // 0x08 is a response code. No length or data is read in this case, so such a reply uses up
        // just two bytes of input.
        if ((code & 0x80) != 0) {
            command.commError = 1;
            command.commStatus = code;
            command.outcome = hart::Outcome::of(hart::OutcomeKind::CommunicationError, code);
            return true;
        }
        command.responseCode = code;
        // The length byte gives 0 to 50 data bytes, so 200 becomes 47; fewer follow if the input
        // ends first.
        const auto data = m_in.take(m_in.byte() % 51);
        command.replyData.assign(data.begin(), data.end());
        command.outcome = hart::IsSuccess(code)
                              ? hart::Outcome::completed()
                              : hart::Outcome::of(hart::OutcomeKind::ResponseCode, code);
        // Refused commands keep their data but stay out of the set, which the checks after the run
        // rely on.
        if (hart::IsSuccess(code)) {
            acknowledged.insert(command.commandNumber);
        }
        return true;
    }

    // Numbers are only added, so one success counts for the whole run even if the same command
    // fails later.
    std::set<int> acknowledged;
    // From here on setters drop their values and getters return constants, so nothing the session
    // configures changes which replies it gets.
    bool TransactAlternate(hart::HARTCommandData&) override { return false; }
    void SetPollingAddress(std::uint8_t) override {}
    std::uint8_t GetPollingAddress() const override { return 0; }
    void SetLongAddress(const std::vector<std::uint8_t>&) override {}
    std::vector<std::uint8_t> GetLongAddress() const override { return {}; }
    void SetTag(const std::vector<std::uint8_t>&) override {}
    std::vector<std::uint8_t> GetTag() const override { return {}; }
    void SetLongTag(const std::vector<std::uint8_t>&) override {}
    std::vector<std::uint8_t> GetLongTag() const override { return {}; }
    bool SetBaudRate(std::uint32_t) override { return true; }
    std::uint32_t GetBaudRate() const override { return 1200; }
    void SetPort(std::uint8_t) override {}
    std::uint8_t GetPort() const override { return 1; }
    void SetRetries(std::uint8_t) override {}
    std::uint8_t GetRetries() const override { return 0; }
    bool SetFlag(bool flag) override { return flag; }
    bool GetFlag() const override { return false; }
    void SetReserved1(std::uint32_t) override {}
    std::uint32_t GetReserved1() const override { return 0; }
    void SetReserved2(std::uint32_t) override {}
    std::uint32_t GetReserved2() const override { return 0; }
    void SetReserved3(std::uint32_t) override {}
    std::uint32_t GetReserved3() const override { return 0; }

  private:
    fuzz::FuzzInput& m_in;
};

// Answers every question yes and shows nothing; keeps whether it is busy.
class SilentUi final : public session::UserInterface {
  public:
    // An immediate Yes lets a chain carry on past its questions without anyone to answer them.
    session::Answer showMessage(const session::Message&) override { return session::Answer::Yes; }
    void setBusy(bool on) override { busy = on; }
    bool busy = false;
};

// Unlike assert, this stays active when NDEBUG is defined.
void Check(bool invariant) {
    if (!invariant) {
        std::abort();
    }
}

// Only the two settling waits are zeroed; the other timings keep their defaults.
hart::Timing noWaits() {
    hart::Timing timing;
    timing.settleAfterRead = hart::milliseconds{0};
    timing.settleAfterWrite = hart::milliseconds{0};
    return timing;
}

// An operation of requests (scan, generic read) run to its end on the worker.
void RunSequence(session::Operation& sequence, hart::CommandWorker& worker) {
    // Each step makes a full circle: Next gives a request, the worker runs it on this thread, and
    // the loop hands the result to Take before Next is asked again.
    auto loop = std::make_shared<hart::EventLoop>([&](bool result, hart::HARTCommand* command) {
        // Take needs a command to refer to even when the loop reports none.
        hart::HARTCommand nothing;
        sequence.Take(session::FinishedOutcome(result, command),
                      command != nullptr ? *command : nothing);
    });
    // The limit ends a sequence that chosen replies would keep asking for more.
    for (int steps = 0; steps < 200; ++steps) {
        auto step = sequence.Next();
        if (step.kind != session::OperationStep::Kind::Request) {
            break;
        }
        hart::StartCommand(*step.request, loop, noWaits());
        worker.RunQueued();
        loop->RunPending();
    }
    // The callback refers to the caller's sequence, so the loop is closed before that can go away.
    loop->Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    // The first byte picks the operation and the rest feeds the transport. Empty input reads as 0,
    // which is an upload from a silent device.
    const std::uint8_t operation = in.byte();
    FuzzTransport transport(in);
    // No thread and no waits: each command runs when the session has sent it,
    // so thousands of inputs a second reach the chains.
    hart::CommandWorker worker(transport, hart::CommandWorker::Threading::CallersThread);
    // Both globals point at locals of this call, so they are cleared before it returns.
    hart::ActiveTransport = &transport;
    hart::ActiveWorker = &worker;
    {
        // The inner block destroys the controller and its loop while the transport and worker
        // still exist.
        SilentUi ui;
        session::SessionController controller(ui);
        auto loop = std::make_shared<hart::EventLoop>([&](bool result, hart::HARTCommand* command) {
            controller.OnCommandComplete(result, command);
        });
        controller.model().notifyWindow = loop;
        controller.model().timing = noWaits();
        auto& pages = controller.pages();
        std::optional<device::QTXHartHelper> sentForVerify;
        switch (operation % 20) {
            case 0:
                controller.Upload();
                break;
            case 1:
                controller.OpenCustomTableDialog();
                controller.TableUpload();
                break;
            case 2:
                controller.Monitor();
                break;
            case 3:
                controller.Download();
                break;
            case 4:
                controller.ReadAdditionalStatus();
                break;
            case 5:
                controller.OpenCustomTableDialog();
                controller.tableDialog().count = 40;
                controller.TableDownload();
                break;
            case 6:
                controller.OnStartupTimer();  // the start-up search
                break;
            case 7:
                controller.QuickSetScaling();
                break;
            case 8:
                controller.QuickSetCustomCurveMode();
                break;
            case 9:
                controller.SetCustomCurveRange();
                break;
            case 10:
                controller.ReadCustomCurveRange();
                break;
            // Bit 0x10 of the whole byte picks the variant: 11 (0x0B) captures the lower range, 31
            // (0x1F) the upper.
            case 11:
                (operation & 0x10) != 0 ? controller.CaptureUpperRange()
                                        : controller.CaptureLowerRange();
                break;
            case 12:
                pages.trimming.loopTestValue = 12.0f;
                controller.LoopTestFix();
                break;
            // Here the bit first differs at the third byte value: 13 and 33 (0x21) run TrimPoint1,
            // 53 (0x35) runs TrimPoint2.
            case 13:
                (operation & 0x10) != 0 ? controller.TrimPoint2() : controller.TrimPoint1();
                break;
            case 14:
                controller.DownloadTrimPoints();
                break;
            case 15:
                (operation & 0x10) != 0 ? controller.UserTrimHigh() : controller.UserTrimLow();
                break;
            case 16: {
                // RunSequence uses an event loop of its own, so the controller gets none of these
                // completions.
                session::LoopScan scan(0, 3);
                RunSequence(scan, worker);
                break;
            }
            case 17: {
                session::UniversalRead read(0);
                RunSequence(read, worker);
                (void)session::UniversalDeviceText(read.Device());
                break;
            }
            case 18:
                controller.ReadForReview();  // then its review, below
                break;
            // Only a remainder of 19 gets here, as with bytes 19 and 39.
            default:
                controller.Download();  // then its verification, below
                // Copied before the rounds below deliver any completion, so it keeps the values as
                // they stood when the download began.
                sentForVerify = controller.model();
                break;
        }
        // Ends when the activity does or the replies run out (a silent device).
        for (int round = 0; round < 8 && controller.activity() != session::kIdle; ++round) {
            // The worker goes first because the loop can only deliver completions that already
            // exist.
            worker.RunQueued();
            loop->RunPending();
            // Frozen after a communication error, or waiting for the user:
            // nobody is there to press Stop.
            if (controller.activity() != session::kIdle && !controller.awaitingReply()) {
                controller.Stop();
            }
        }
        // Still active after eight rounds: stop it and give that one more round to take effect.
        // The checks below test for idle again instead of assuming it.
        if (controller.activity() != session::kIdle) {
            controller.Stop();
            worker.RunQueued();
            loop->RunPending();
        }
        const auto& end = controller.lastEnd();
        // The check runs one way: a good end needs command 48 acknowledged, but an acknowledged 48
        // may still go with a failed upload.
        if (end.outcome.ok() && end.activity == session::kUpload) {
            Check(transport.acknowledged.count(48) == 1);  // the upload's last read
        }
        if (end.outcome.ok() && end.activity == session::kDownload) {
            Check(transport.acknowledged.count(40) == 1);  // the download's last write
        }
        // An activity that has not ended may rightly show as busy, so the flag is checked only
        // when idle.
        if (controller.activity() == session::kIdle) {
            Check(!ui.busy);
        }
        if (controller.activity() == session::kIdle && operation % 20 == 18) {
            (void)controller.ReviewDownload();
        }
        // Verification follows only a download that ended well. The upload reads on from the
        // remaining input, and the comparison runs even if that upload was stopped, since its
        // result is not checked.
        if (sentForVerify && controller.activity() == session::kIdle && end.outcome.ok()) {
            controller.Upload();
            for (int round = 0; round < 8 && controller.activity() != session::kIdle; ++round) {
                worker.RunQueued();
                loop->RunPending();
                if (controller.activity() != session::kIdle && !controller.awaitingReply()) {
                    controller.Stop();
                }
            }
            if (controller.activity() != session::kIdle) {
                controller.Stop();
                worker.RunQueued();
                loop->RunPending();
            }
            (void)session::CompareConfigurations(*sentForVerify, controller.model());
        }
        // Fills the form from whatever the replies left in the model, including after a failed
        // operation.
        controller.RefreshForm();
        loop->Close();
        worker.Shutdown();
    }
    hart::ActiveTransport = nullptr;
    hart::ActiveWorker = nullptr;
    return 0;
}
