#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "session/controller/user_interface.h"
#include "ui/window/page_host.h"

namespace tsl::ui {

class MainWindow;

// The window's side of the session: what the controller shows and asks, and
// what the pages ask of the window, put on the window's widgets.
class WindowSession final : public session::UserInterface, public PageHost {
  public:
    explicit WindowSession(MainWindow& window) : m_window(window) {}

    // session::UserInterface
    void playSound(session::Sound sound) override;
    session::Answer showMessage(const session::Message& message) override;
    void showView(const session::ViewState& view) override;
    void readView(session::ViewState& view) override;
    void showProgress(int percent) override;
    void showIndicator(session::Indicator indicator) override;
    void showTitle(const std::string& title) override;
    void setMenusEnabled(bool enabled) override;
    session::Page activePage() override;
    void writePage(session::Page page, const session::Pages& pages) override;
    void readPage(session::Page page, session::Pages& pages) override;
    void showDialog(session::Dialog dialog, bool shown) override;
    void writeTableDialog(const session::TableDialogData& data) override;
    void readTableDialog(session::TableDialogData& data) override;
    void writeFactoryDialog(const session::FactoryDialogData& data) override;
    void readFactoryDialog(session::FactoryDialogData& data) override;
    void writeStatusDialog(const session::StatusDialogData& data) override;
    std::optional<std::string> askFileName(const session::FileDialogRequest& request) override;
    void startTimer(std::chrono::milliseconds delay) override;
    void activityEnded(const session::ActivityEnd& end) override;
    void activityChanged(int activity) override;
    void liveSample(const session::MonitorSample& sample) override;

    // PageHost
    session::SessionController& controller() override;
    void showNotices(const std::vector<session::PageNotice>& notices) override;
    void tellUser(const session::Message& message) override { (void)showMessage(message); }
    session::Answer ask(const session::Message& question) override { return showMessage(question); }
    void playWarning() override { playSound(session::Sound::Warning); }
    void gatherAndRefresh() override;

  private:
    MainWindow& m_window;
};

}  // namespace tsl::ui
