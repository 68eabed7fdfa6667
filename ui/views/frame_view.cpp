/*
 * Keeps wire frames in a bounded log, shows those that pass the filter as table rows, and writes
 * captures. A new frame goes into m_log first, then its command is offered to the filter box, and
 * only then may it become a row; changing the filter or clearing the log builds the table again
 * from m_log. Network messages take a path of their own: addMessage queues them in m_messages,
 * which the table does not show. Whether m_server is set decides which of the two stores
 * saveCaptureTo writes.
 */
#include "ui/views/frame_view.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "hart/pcapng_writer.h"
#include "qtx_version.h"
#include "session/monitor/frame_trace.h"
#include "ui/dialogs/message_boxes.h"

namespace tsl::ui {

namespace {

// The header labels and the cells built in appendRow follow this order and must change with it.
// kColumns is the count, so it stays last.
enum Column { kTime, kDirection, kCommand, kDecode, kBytes, kColumns };

// Two upper-case digits a byte with no separator: the bytes 10 and 255 give "0AFF".
QString Hex(const std::vector<std::uint8_t>& bytes) {
    QString text;
    for (std::uint8_t byte : bytes) {
        text += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

}  // namespace

FrameView::FrameView(FileNameAsker askFileName, QWidget* parent)
    : QDockWidget(tr("Frames"), parent), m_askFileName(std::move(askFileName)) {
    setObjectName(QStringLiteral("frameView"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    auto* bar = new QHBoxLayout;
    m_commands = new QComboBox(body);
    m_commands->setObjectName(QStringLiteral("frameFilter"));
    // The data -1 stands for no filter. setFilter looks this entry up by that value, and
    // noteCommand inserts from index 1 on so that it stays first.
    m_commands->addItem(tr("All commands"), -1);
    m_commands->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // No Alt letters here: the dock shares the window with the menus, the
    // form and every page, which leave none free. The table copies with Ctrl+C.
    auto* copy = new QPushButton(tr("Copy"), body);
    copy->setObjectName(QStringLiteral("frameCopy"));
    copy->setToolTip(tr("Copies the chosen frames as text (Ctrl+C in the table)"));
    auto* save = new QPushButton(tr("Save Capture…"), body);
    save->setObjectName(QStringLiteral("frameSaveCapture"));
    auto* clear = new QPushButton(tr("Clear"), body);
    clear->setObjectName(QStringLiteral("frameClear"));
    m_count = new QLabel(body);
    m_count->setObjectName(QStringLiteral("frameCount"));
    bar->addWidget(new QLabel(tr("Show:"), body));
    bar->addWidget(m_commands);
    bar->addWidget(copy);
    bar->addWidget(save);
    bar->addWidget(clear);
    bar->addStretch();
    bar->addWidget(m_count);
    layout->addLayout(bar);

    m_table = new QTableWidget(0, kColumns, body);
    m_table->setObjectName(QStringLiteral("frameTable"));
    m_table->setAccessibleName(tr("Frames on the wire"));
    m_table->setHorizontalHeaderLabels(
        {tr("Time"), tr("Dir"), tr("Command"), tr("Decoded"), tr("Bytes")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(false);
    for (int column : {kTime, kDirection, kCommand}) {
        m_table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    m_table->horizontalHeader()->setSectionResizeMode(kDecode, QHeaderView::Stretch);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 4);
    layout->addWidget(m_table);
    setWidget(body);

    // Connected only after "All commands" was added and the table built: the first item added to a
    // box changes its index, and setFilter would then reach for a table that does not exist yet.
    connect(m_commands, &QComboBox::currentIndexChanged, this, [this](int index) {
        const int command = m_commands->itemData(index).toInt();
        setFilter(command < 0 ? std::nullopt : std::optional<int>(command));
    });
    connect(copy, &QPushButton::clicked, this, &FrameView::copyRows);
    connect(save, &QPushButton::clicked, this, &FrameView::saveCapture);
    connect(clear, &QPushButton::clicked, this, [this] {
        m_log.clear();
        rebuildRows();
    });
    auto* copyKey = new QShortcut(QKeySequence::Copy, m_table);
    // Limits Ctrl+C to the table having the focus itself, so that other widgets of the window keep
    // their own copy key.
    copyKey->setContext(Qt::WidgetShortcut);
    connect(copyKey, &QShortcut::activated, this, &FrameView::copyRows);
    updateCount();
}

void FrameView::addFrame(session::WallClock::time_point time, bool sent,
                         std::vector<std::uint8_t> bytes) {
    m_log.add(time, sent, std::move(bytes));
    // Read back from the log because the bytes were moved into it and the command is known only
    // there.
    const auto& frame = m_log.frames().back();
    noteCommand(frame.command);
    if (session::FrameMatches(frame, m_filter)) {
        // Must be asked before the row is added, since a new row raises the scroll bar's maximum.
        // The view follows new frames only if it was at the end; a user who has scrolled up to
        // read is not pulled away.
        const bool atEnd = m_table->rowCount() == 0 || m_table->verticalScrollBar()->value() ==
                                                           m_table->verticalScrollBar()->maximum();
        appendRow(frame);
        // Keeps the table no longer than the log can be. Rows come one at a time, so at most one
        // is removed here.
        while (static_cast<std::size_t>(m_table->rowCount()) > m_log.capacity()) {
            m_table->removeRow(0);
        }
        if (atEnd) {
            m_table->scrollToBottom();
        }
    }
    updateCount();
}

void FrameView::appendRow(const session::LoggedFrame& frame) {
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    // A negative command means the frame has none to show, and the cell stays blank.
    const QString command = frame.command < 0 ? QString() : QString::number(frame.command);
    const QString cells[kColumns] = {
        QString::fromStdString(session::FrameTime(frame.time)),
        QString::fromLatin1(session::FrameDirectionText(frame.sent)), command,
        QString::fromStdString(session::DecodeFrame(frame.bytes)), Hex(frame.bytes)};
    for (int column = 0; column < kColumns; ++column) {
        // The table takes ownership of each item.
        m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

// Decodes every matching frame anew and ends at the newest row, wherever the view stood before.
void FrameView::rebuildRows() {
    m_table->setRowCount(0);
    for (const auto& frame : m_log.frames()) {
        if (session::FrameMatches(frame, m_filter)) {
            appendRow(frame);
        }
    }
    m_table->scrollToBottom();
    updateCount();
}

// Adds a command to the filter box the first time it is heard, in ascending order. With entries
// for 0 and 3, command 2 passes 0 at index 1, stops at 3 and is inserted at index 2. Clearing the
// log does not take entries out again.
void FrameView::noteCommand(int command) {
    if (command < 0 || m_commands->findData(command) >= 0) {
        return;
    }
    int at = 1;
    while (at < m_commands->count() && m_commands->itemData(at).toInt() < command) {
        ++at;
    }
    const std::string name = session::CommandName(command);
    m_commands->insertItem(
        at,
        name.empty() ? QString::number(command)
                     : QStringLiteral("%1 %2").arg(command).arg(QString::fromStdString(name)),
        command);
}

// Reached from the filter box and from callers alike. A command the box does not list yet still
// filters the rows; the box then keeps the entry it had.
void FrameView::setFilter(std::optional<int> command) {
    m_filter = command;
    const int index = m_commands->findData(command.value_or(-1));
    if (index >= 0 && index != m_commands->currentIndex()) {
        // Without the blocker the index change would call setFilter again and build the rows
        // twice.
        const QSignalBlocker quiet(m_commands);
        m_commands->setCurrentIndex(index);
    }
    rebuildRows();
}

// Counts what the log holds, not the rows the filter lets through.
void FrameView::updateCount() {
    m_count->setText(m_log.dropped() == 0
                         ? tr("%n frame(s)", nullptr, static_cast<int>(m_log.frames().size()))
                         : tr("%1 frames, %2 older ones dropped")
                               .arg(m_log.frames().size())
                               .arg(m_log.dropped()));
}

int FrameView::visibleRows() const {
    return m_table->rowCount();
}

// Cells are parted by tabs, so pasted rows fall into spreadsheet columns. A row outside the table
// has no items and gives an empty text.
QString FrameView::rowText(int row) const {
    QStringList cells;
    for (int column = 0; column < kColumns; ++column) {
        if (const auto* item = m_table->item(row, column)) {
            cells << item->text();
        }
    }
    return cells.join(QLatin1Char('\t'));
}

void FrameView::copyRows() {
    QStringList lines;
    const auto selected = m_table->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        for (int row = 0; row < m_table->rowCount(); ++row) {
            lines << rowText(row);
        }
    } else {
        for (const auto& index : selected) {
            lines << rowText(index.row());
        }
    }
    // Every line ends in a newline, the last one too; an empty table therefore puts a lone newline
    // on the clipboard.
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void FrameView::saveCapture() {
    const auto request = session::SaveRequest("pcapng", "Wireshark Captures");
    // Without an asker this behaves like a cancelled dialog: nothing is written and no message
    // appears.
    const auto path = m_askFileName ? m_askFileName(request) : std::nullopt;
    if (!path) {
        return;
    }
    std::string cause;
    if (!saveCaptureTo(*path, cause)) {
        ShowMessage(this, {"Save Capture", "Cannot write the capture to " + *path + ": " + cause,
                           session::Icon::Exclamation, session::Buttons::Ok, false});
    }
}

// Going from serial to a server or back counts as a change too and empties the queue. Naming the
// same server again keeps it, and m_log is left alone in every case.
void FrameView::setNetworkServer(std::optional<std::string> server) {
    if (server != m_server) {
        m_messages.clear();  // another link's messages would mislabel the capture
    }
    m_server = std::move(server);
}

void FrameView::addMessage(session::WallClock::time_point time, bool sent,
                           std::vector<std::uint8_t> bytes) {
    // As many as the frame list keeps, the oldest dropped first.
    if (m_messages.size() >= m_log.capacity()) {
        m_messages.pop_front();
    }
    // The -1 fills the command field, which nothing reads for messages: they are neither filtered
    // nor listed.
    m_messages.push_back({time, sent, std::move(bytes), -1});
}

// Writes the whole store whatever the filter shows. On false, cause holds the reason, either from
// opening the file or from the check at the end.
bool FrameView::saveCaptureTo(const std::string& path, std::string& cause) const {
    hart::PcapngWriter writer;
    const std::string version = QtxVersionText("qtx-config");
    const std::string comment = m_server ? hart::NetworkCaptureComment(version, *m_server)
                                         : hart::SerialCaptureComment(version);
    if (!writer.open(path, comment, cause)) {
        return false;
    }
    if (m_server) {
        for (const auto& message : m_messages) {
            if (!writer.writeMessage(
                    message.sent ? hart::FrameDirection::Sent : hart::FrameDirection::Received,
                    message.time, message.bytes)) {
                // A failed write only ends the loop; the result is decided after closing, below.
                break;
            }
        }
    } else {
        for (const auto& frame : m_log.frames()) {
            if (!writer.write(
                    frame.sent ? hart::FrameDirection::Sent : hart::FrameDirection::Received,
                    frame.time, frame.bytes)) {
                break;
            }
        }
    }
    // Closing comes first, so the file is closed even after a failed write. The writer's own state
    // is then asked as well, because a close that succeeds does not prove that the writes before
    // it did.
    if (!writer.close() || !writer.ok()) {
        cause = "the disk refused the data";
        return false;
    }
    return true;
}

}  // namespace tsl::ui
