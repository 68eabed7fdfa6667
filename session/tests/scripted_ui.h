/*
 * Stands in for the session's user interface, so a test can script what a user would do and check
 * what the user would have seen. Most calls that show something append to a vector in call order,
 * while questions take their replies from queues filled beforehand. Form, pages and dialogs are
 * plain values: a write call copies session data into them, and a read call copies it back, so a
 * test's edits between the two reach the session. An exhausted queue falls back to a default
 * reply, so no question waits.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "session/controller/user_interface.h"

namespace tsl::session::testing {

// Records everything the session shows and answers its questions from a
// script; the "controls" are plain copies the test may edit, as a user would.
class ScriptedUi : public UserInterface {
  public:
    struct Shown {
        Message message;
        Answer answer;
    };

    // Answers for the next Yes/No questions, in order; Yes when none is left.
    std::deque<Answer> answers;
    // Replies to the file dialogs, in order. A queued nullopt and an empty queue look the same to
    // the caller, so a script can decline one dialog and still name a file in the next.
    std::deque<std::optional<std::string>> fileNames;

    std::vector<Sound> sounds;
    std::vector<Shown> messages;
    std::vector<int> progress;
    std::vector<Indicator> indicators;
    std::vector<std::string> titles;
    std::vector<bool> busy;
    std::vector<bool> menusEnabled;
    std::vector<FileDialogRequest> fileDialogs;
    std::vector<std::chrono::milliseconds> timers;
    std::vector<MonitorSample> liveSamples;
    ViewState form;  // what the form's controls hold
    Pages controls;  // what the pages' controls hold
    Page active = Page::Input;
    TableDialogData tableControls;
    FactoryDialogData factoryControls;
    StatusDialogData statusControls;

    void playSound(Sound sound) override { sounds.push_back(sound); }
    Answer showMessage(const Message& message) override {
        // Only a Yes/No message uses up a scripted answer. With one answer queued, a plain message
        // returns Ok and leaves it there, the next Yes/No takes it, and the one after that gets
        // Yes.
        Answer answer = Answer::Ok;
        if (message.buttons == Buttons::YesNo) {
            answer = answers.empty() ? Answer::Yes : answers.front();
            if (!answers.empty()) {
                answers.pop_front();
            }
        }
        messages.push_back({message, answer});
        return answer;
    }
    void showView(const ViewState& view) override { form = view; }
    // Hands back just these three fields; the rest of the caller's view keeps its values, although
    // showView replaced the whole form.
    void readView(ViewState& view) override {
        view.tag = form.tag;
        view.descriptor = form.descriptor;
        view.message = form.message;
    }
    void showProgress(int percent) override { progress.push_back(percent); }
    void showIndicator(Indicator indicator) override { indicators.push_back(indicator); }
    void showTitle(const std::string& title) override { titles.push_back(title); }
    void setBusy(bool flag) override { busy.push_back(flag); }
    void setMenusEnabled(bool enabled) override { menusEnabled.push_back(enabled); }
    Page activePage() override { return active; }
    // Only the named page moves, in either direction, so an edit to another page's controls stays
    // unseen until that page is read.
    void writePage(Page page, const Pages& pages) override { copy(page, pages, controls); }
    void readPage(Page page, Pages& pages) override { copy(page, controls, pages); }
    void showDialog(Dialog, bool) override {}
    void writeTableDialog(const TableDialogData& data) override { tableControls = data; }
    void readTableDialog(TableDialogData& data) override { data = tableControls; }
    void writeFactoryDialog(const FactoryDialogData& data) override { factoryControls = data; }
    void readFactoryDialog(FactoryDialogData& data) override { data = factoryControls; }
    void writeStatusDialog(const StatusDialogData& data) override { statusControls = data; }
    std::optional<std::string> askFileName(const FileDialogRequest& request) override {
        // Recorded before the queue is looked at, so a declined dialog still leaves its request
        // behind.
        fileDialogs.push_back(request);
        if (fileNames.empty()) {
            return std::nullopt;
        }
        auto name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
    // Nothing here ever fires: the delay is only noted, and the test itself has to bring about
    // whatever should follow.
    void startTimer(std::chrono::milliseconds delay) override { timers.push_back(delay); }
    void activityEnded(const ActivityEnd& end) override { ends.push_back(end); }
    void liveSample(const MonitorSample& sample) override { liveSamples.push_back(sample); }
    std::vector<ActivityEnd> ends;

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : messages) {
            texts.push_back(m.message.text);
        }
        return texts;
    }
    // Every page's controls at once, as if the user had visited them all.
    void writeAllPages(const Pages& pages) { controls = pages; }

  private:
    // Overwrites one page's part of the target and leaves the other parts alone; a page without a
    // case here would copy nothing.
    static void copy(Page page, const Pages& from, Pages& to) {
        switch (page) {
            case Page::Input:
                to.input = from.input;
                break;
            case Page::Range:
                to.range = from.range;
                break;
            case Page::Output:
                to.output = from.output;
                break;
            case Page::Trimming:
                to.trimming = from.trimming;
                break;
            case Page::CustomCurve:
                to.customCurve = from.customCurve;
                break;
        }
    }
};

}  // namespace tsl::session::testing
