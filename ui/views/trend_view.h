#pragma once

#include <QTimer>
#include <QWidget>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/controller/session_types.h"
#include "session/monitor/trend_series.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QValueAxis;
class QDateTimeAxis;

namespace tsl::ui {

// The live values against time: PV, loop current and percent of range over
// the last 1, 10 or 60 minutes. The view may pause while polling goes on;
// the cursor reads values; missed polls break the line and are marked, so
// are changes of the device status. "Log to CSV…" writes the rows qtx
// monitor --csv writes.
class TrendView : public QWidget {
    Q_OBJECT
  public:
    using FileNameAsker =
        std::function<std::optional<std::string>(const session::FileDialogRequest&)>;

    explicit TrendView(FileNameAsker askFileName, QWidget* parent = nullptr);
    ~TrendView() override;

    // A sample of monitoring: drawn only.
    void addSample(const session::MonitorSample& sample);
    // A sample of the log's own polling: drawn and written as a row.
    void addLogSample(const session::MonitorSample& sample);
    // Monitoring starts again: the line does not join over the pause.
    void monitoringStarted();

    void setSpanMinutes(int minutes);
    void setPaused(bool paused);
    bool paused() const { return m_paused; }
    bool redrawPending() const { return m_redrawTimer.isActive(); }
    // Draws now what the next redraw would.
    void redraw();

    // Asks for a file; the log then takes every sample until stopped.
    void startLog();
    bool startLogTo(const std::string& path, std::string& cause);
    void stopLog();
    bool logging() const { return m_csv.is_open(); }
    void savePicture();
    bool savePictureTo(const std::string& path) const;

    const session::TrendSeries& series() const { return m_series; }

  signals:
    // The log has a file and wants its own polling; it ends when stopped,
    // or when the file cannot take a row.
    void logStarted();
    void logStopped();

  public:
    // Points drawn in a chart's lines: 0 PV, 1 loop current, 2 percent.
    int drawnPoints(int chart) const;
    int drawnGapMarks(int chart) const;
    // The time of the last point drawn in a chart; 0 when none.
    double lastDrawnTime(int chart) const;
    // The cursor's reading at a time (seconds since the epoch).
    QString cursorText(double t) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Chart {
        session::TrendVariable variable;
        QChartView* view = nullptr;
        QChart* chart = nullptr;
        QDateTimeAxis* time = nullptr;
        QValueAxis* values = nullptr;
        std::vector<QLineSeries*> lines;
        QScatterSeries* gaps = nullptr;
        QScatterSeries* marks = nullptr;
        QString title;
    };
    QString describedChart(const Chart& chart) const;
    Chart makeChart(session::TrendVariable variable, const QString& title);
    void drawChart(Chart& chart, double from, double to);
    void logSample(const session::MonitorSample& sample);
    void tellLater(const std::string& title, const std::string& text);
    void updateLogLabel();

    FileNameAsker m_askFileName;
    session::TrendSeries m_series;
    std::vector<Chart> m_charts;
    QWidget* m_chartArea;
    QComboBox* m_span;
    QPushButton* m_pause;
    QPushButton* m_log;
    QLabel* m_cursor;
    double m_keyCursor = std::nan("");  // the reading the arrow keys are at
    QLabel* m_logLabel;
    QTimer m_redrawTimer;
    int m_spanMinutes = 10;
    bool m_paused = false;
    std::ofstream m_csv;
    std::string m_csvPath;
    std::uint64_t m_rows = 0;
};

}  // namespace tsl::ui
