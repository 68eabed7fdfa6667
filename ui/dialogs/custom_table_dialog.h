#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <array>
#include <functional>
#include <optional>

#include "session/controller/session_controller.h"
#include "ui/pages/number_edit.h"
#include "ui/window/page_host.h"

QT_BEGIN_NAMESPACE
class QChart;
class QLineSeries;
class QScatterSeries;
QT_END_NAMESPACE

namespace tsl::ui {

// The modeless "Custom Table" editor: 32 of the up to 128 points at a time,
// CSV files, the table's upload and download, and a plot of the points.
class CustomTableDialog : public QDialog {
    Q_OBJECT
  public:
    using FileNameAsker =
        std::function<std::optional<std::string>(const session::FileDialogRequest&)>;
    CustomTableDialog(session::SessionController& controller, PageHost& host,
                      FileNameAsker askFileName, QWidget* parent = nullptr);

    // The controller's copy in and out; reading takes the visible values first.
    void writeFrom(const session::TableDialogData& data);
    void readInto(session::TableDialogData& data);
    const session::TableDialogData& table() const { return m_data; }
    int block() const { return m_block; }
    // The point whose cell has the focus, or -1.
    int focusedPoint() const;

  signals:
    // Upload or Download: the window runs the transfer on its runner.
    void transferAsked(bool write);

  protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showBlock();
    bool takeVisible(bool quiet = false);
    void labelsAndEnabling();
    void scrollBy(int blocks);
    void changeCount(int delta);
    void clearTable();
    void open();
    void save(bool askName);
    void download();
    bool paste(int firstPoint);
    void updatePlot();
    void showMessages(const std::vector<session::Message>& messages);

    session::SessionController& m_controller;
    PageHost& m_host;
    FileNameAsker m_askFileName;
    session::TableDialogData m_data;
    int m_block = 0;
    std::string m_filePath = "utitled.csv";
    std::array<QLabel*, 32> m_labels{};
    std::array<NumberEdit*, 32> m_x{};
    std::array<NumberEdit*, 32> m_y{};
    QLineEdit* m_count;
    QLabel* m_status;
    QProgressBar* m_progress;
    QPushButton* m_stop;
    QChart* m_chart;
    QLineSeries* m_line;
    QScatterSeries* m_points;
    QScatterSeries* m_wrong;
    QScatterSeries* m_current;
};

}  // namespace tsl::ui
