#include "ui/window/window_session.h"

#include <QDialog>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

#include "session/files/recent_files.h"
#include "ui/dialogs/custom_table_dialog.h"
#include "ui/dialogs/dialogs.h"
#include "ui/platform/settings.h"
#include "ui/platform/sounds.h"
#include "ui/views/trend_view.h"
#include "ui/window/main_window.h"

namespace tsl::ui {

session::Answer WindowSession::showMessage(const session::Message& message) {
    return m_window.showMessage(message);
}

void WindowSession::setMenusEnabled(bool enabled) {
    m_window.setMenusEnabled(enabled);
}

std::optional<std::string> WindowSession::askFileName(const session::FileDialogRequest& request) {
    return m_window.askFileName(request);
}

void WindowSession::activityEnded(const session::ActivityEnd& end) {
    m_window.activityEnded(end);
}

void WindowSession::activityChanged(int activity) {
    m_window.activityChanged(activity);
}

session::SessionController& WindowSession::controller() {
    return m_window.m_controller;
}

void WindowSession::playSound(session::Sound sound) {
    PlaySound(sound);
}

void WindowSession::showView(const session::ViewState& view) {
    m_window.m_form->showView(view);
    m_window.applyFormEditing();
}

void WindowSession::readView(session::ViewState& view) {
    m_window.m_form->readView(view);
}

void WindowSession::showProgress(int percent) {
    m_window.m_form->progress->setValue(std::clamp(percent, 0, 100));
}

void WindowSession::showIndicator(session::Indicator indicator) {
    m_window.m_form->showIndicator(indicator);
}

void WindowSession::showTitle(const std::string& title) {
    // A title follows every open and save that worked: the file is a recent one.
    const std::string& file = m_window.m_controller.fileName();
    if (file != "untitled.qtx" && QFileInfo::exists(QString::fromStdString(file))) {
        const std::string absolute =
            QFileInfo(QString::fromStdString(file)).absoluteFilePath().toStdString();
        WriteRecentFiles(*m_window.m_settings,
                         session::AddRecentFile(ReadRecentFiles(*m_window.m_settings), absolute));
    }
    QString text = QString::fromStdString(title);
    if (m_window.m_options.demo) {
        text += QStringLiteral(" — simulated transmitter");
    }
    m_window.setWindowTitle(text);
}

session::Page WindowSession::activePage() {
    return static_cast<session::Page>(m_window.m_form->pages->currentIndex());
}

void WindowSession::writePage(session::Page page, const session::Pages& pages) {
    m_window.pageWidget(page)->writeFrom(pages);
}

void WindowSession::readPage(session::Page page, session::Pages& pages) {
    (void)m_window.pageWidget(page)->readInto(pages);
}

void WindowSession::showDialog(session::Dialog dialog, bool shown) {
    QDialog* window = nullptr;
    if (dialog == session::Dialog::Factory) {
        window = m_window.m_factoryDialog;
    } else if (dialog == session::Dialog::AdditionalStatus) {
        window = m_window.m_statusDialog;
    } else {
        window = m_window.m_tableDialog;
    }
    if (window == nullptr) {
        return;
    }
    if (shown) {
        window->show();
        window->raise();
    } else {
        window->hide();
    }
}

void WindowSession::writeTableDialog(const session::TableDialogData& given) {
    m_window.m_tableDialog->writeFrom(given);
}

void WindowSession::readTableDialog(session::TableDialogData& given) {
    m_window.m_tableDialog->readInto(given);
}

void WindowSession::writeFactoryDialog(const session::FactoryDialogData& given) {
    m_window.m_factoryDialog->writeFrom(given);
}

void WindowSession::readFactoryDialog(session::FactoryDialogData& given) {
    m_window.m_factoryDialog->readInto(given);
}

void WindowSession::writeStatusDialog(const session::StatusDialogData& given) {
    m_window.m_statusDialog->writeFrom(given);
}

void WindowSession::startTimer(std::chrono::milliseconds delay) {
    QTimer::singleShot(delay, &m_window, [this] { m_window.m_controller.OnStartupTimer(); });
}

void WindowSession::showNotices(const std::vector<session::PageNotice>& notices) {
    for (const auto& notice : notices) {
        if (notice.sound) {
            PlaySound(*notice.sound);
        }
        (void)showMessage(notice.message);
    }
}

void WindowSession::gatherAndRefresh() {
    m_window.m_controller.GatherForm();
    m_window.m_controller.RefreshForm();
}

void WindowSession::liveSample(const session::MonitorSample& sample) {
    m_window.m_trend->addSample(sample);
}

}  // namespace tsl::ui
