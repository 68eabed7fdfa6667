#pragma once

#include <QDockWidget>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/controller/session_types.h"
#include "session/monitor/frame_log.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace tsl::ui {

// The frames on the wire, decoded as qtx --trace decodes them: the last few
// thousand, filtered by command, copied as text or saved as a capture that
// Wireshark opens. It records only while it is shown.
class FrameView : public QDockWidget {
    Q_OBJECT
  public:
    using FileNameAsker =
        std::function<std::optional<std::string>(const session::FileDialogRequest&)>;

    FrameView(FileNameAsker askFileName, QWidget* parent = nullptr);

    void addFrame(session::WallClock::time_point time, bool sent, std::vector<std::uint8_t> bytes);
    // Over HART-IP the capture holds the messages themselves, session
    // messages included, as qtx --trace-file does; the server names it.
    void setNetworkServer(std::optional<std::string> server);
    void addMessage(session::WallClock::time_point time, bool sent,
                    std::vector<std::uint8_t> bytes);
    std::size_t messageCount() const { return m_messages.size(); }
    // Nothing: every command.
    void setFilter(std::optional<int> command);
    const session::FrameLog& log() const { return m_log; }
    int visibleRows() const;
    QString rowText(int row) const;

    // The shown rows (the selected ones, if any) to the clipboard.
    void copyRows();
    // Asks for a file and writes every frame kept; a failure is told.
    void saveCapture();
    bool saveCaptureTo(const std::string& path, std::string& cause) const;

  private:
    void appendRow(const session::LoggedFrame& frame);
    void rebuildRows();
    void noteCommand(int command);
    void updateCount();

    FileNameAsker m_askFileName;
    session::FrameLog m_log;
    std::optional<std::string> m_server;
    std::deque<session::LoggedFrame> m_messages;
    std::optional<int> m_filter;
    QTableWidget* m_table;
    QComboBox* m_commands;
    QLabel* m_count;
};

}  // namespace tsl::ui
