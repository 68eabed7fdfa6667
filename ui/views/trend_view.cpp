/*
 * Plots three variables on stacked charts over one time window and can write incoming samples to a
 * CSV file. Samples go into m_series; a single-shot timer gathers bursts into one redraw(), which
 * reads the window back from the series and refills the charts. A paused view goes on storing and
 * logging samples but starts no timer for them. Mouse and arrow keys read values from m_series
 * itself, not from the thinned points on screen. A log ends through stopLog() or a failed row, and
 * either way logStopped() is emitted.
 */
#include "ui/views/trend_view.h"
#include "ui/platform/widget_helpers.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "ui/dialogs/message_boxes.h"

namespace tsl::ui {

namespace {

// Samples come about once a second; the chart is drawn at most this often.
constexpr int kRedrawMs = 250;
// Beyond these the oldest segments of a view are left out.
constexpr std::size_t kMaxSegments = 50;

// Samples carry seconds since the epoch, Qt's time axis works in milliseconds: 12.3456 s becomes
// 12346.
qint64 Millis(double seconds) {
    return static_cast<qint64>(std::llround(seconds * 1000.0));
}

QString Number(double value, int decimals) {
    return QLocale().toString(value, 'f', decimals);
}

}  // namespace

TrendView::TrendView(FileNameAsker askFileName, QWidget* parent)
    : QWidget(parent, Qt::Window), m_askFileName(std::move(askFileName)) {
    setObjectName(QStringLiteral("trendView"));
    setWindowTitle(tr("Trend"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_span = new QComboBox(this);
    m_span->setObjectName(QStringLiteral("trendSpan"));
    m_span->addItem(tr("1 minute"), 1);
    m_span->addItem(tr("10 minutes"), 10);
    m_span->addItem(tr("60 minutes"), 60);
    // Entry 1 is 10 minutes, the value m_spanMinutes starts with. The box is not connected yet, so
    // this causes no redraw before the charts exist.
    m_span->setCurrentIndex(1);
    m_pause = new QPushButton(tr("&Pause"), this);
    m_pause->setObjectName(QStringLiteral("trendPause"));
    m_pause->setCheckable(true);
    m_log = new QPushButton(tr("&Log to CSV…"), this);
    m_log->setObjectName(QStringLiteral("trendLog"));
    auto* picture = new QPushButton(tr("Save Pi&cture…"), this);
    picture->setObjectName(QStringLiteral("trendPicture"));
    bar->addWidget(new QLabel(tr("Span:"), this));
    bar->addWidget(m_span);
    bar->addWidget(m_pause);
    bar->addStretch();
    bar->addWidget(m_log);
    bar->addWidget(picture);
    layout->addLayout(bar);

    m_chartArea = new QWidget(this);
    auto* charts = new QVBoxLayout(m_chartArea);
    charts->setContentsMargins(0, 0, 0, 0);
    charts->setSpacing(0);
    // The order is relied on elsewhere: redraw() puts the PV unit on the first chart, and
    // drawnPoints() and its like take these positions as their index.
    m_charts.push_back(makeChart(session::TrendVariable::Pv, tr("PV")));
    m_charts.push_back(makeChart(session::TrendVariable::LoopCurrent, tr("Loop current (mA)")));
    m_charts.push_back(makeChart(session::TrendVariable::Percent, tr("Percent of range (%)")));
    for (auto& chart : m_charts) {
        charts->addWidget(chart.view, 1);
    }
    layout->addWidget(m_chartArea, 1);

    m_cursor = new QLabel(tr("Point at the chart to read its values."), this);
    m_cursor->setObjectName(QStringLiteral("trendCursor"));
    m_logLabel = new QLabel(this);
    m_logLabel->setObjectName(QStringLiteral("trendLogState"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_cursor, 1);
    bottom->addWidget(m_logLabel);
    layout->addLayout(bottom);
    resize(880, 600);

    m_redrawTimer.setSingleShot(true);
    m_redrawTimer.setInterval(kRedrawMs);
    connect(&m_redrawTimer, &QTimer::timeout, this, &TrendView::redraw);
    connect(m_span, &QComboBox::currentIndexChanged, this,
            [this](int index) { setSpanMinutes(m_span->itemData(index).toInt()); });
    connect(m_pause, &QPushButton::toggled, this, &TrendView::setPaused);
    connect(m_log, &QPushButton::clicked, this, [this] { logging() ? stopLog() : startLog(); });
    connect(picture, &QPushButton::clicked, this, &TrendView::savePicture);
    updateLogLabel();
}

TrendView::~TrendView() = default;

TrendView::Chart TrendView::makeChart(session::TrendVariable variable, const QString& title) {
    Chart c;
    c.variable = variable;
    c.chart = new QChart;
    FollowDesktopTheme(c.chart);
    c.chart->setLocalizeNumbers(true);
    c.chart->setTitle(title);
    c.chart->legend()->hide();
    c.chart->setMargins(QMargins(4, 0, 4, 0));
    c.time = new QDateTimeAxis;
    c.time->setFormat(QStringLiteral("HH:mm:ss"));
    c.time->setTickCount(7);
    c.values = new QValueAxis;
    c.values->setLabelFormat(QStringLiteral("%.5g"));
    c.chart->addAxis(c.time, Qt::AlignBottom);
    c.chart->addAxis(c.values, Qt::AlignLeft);
    // The two marker series are made once and only refilled later; the line series are added by
    // drawChart() as it needs them.
    c.gaps = new QScatterSeries;
    c.gaps->setName(tr("Missed poll"));
    c.gaps->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    c.gaps->setMarkerSize(8);
    c.gaps->setColor(QColor(0xC0, 0x20, 0x20));
    c.marks = new QScatterSeries;
    c.marks->setName(tr("Device status changed"));
    c.marks->setMarkerSize(9);
    c.marks->setColor(QColor(0xE0, 0x90, 0x00));
    for (QScatterSeries* s : {c.gaps, c.marks}) {
        c.chart->addSeries(s);
        s->attachAxis(c.time);
        s->attachAxis(c.values);
    }
    c.view = new QChartView(c.chart, m_chartArea);
    c.view->setRenderHint(QPainter::Antialiasing, false);
    c.view->setMinimumHeight(140);
    c.view->setMouseTracking(true);
    c.view->setAccessibleName(tr("Trend of %1").arg(title));
    // Set before describedChart() is called, which reads it.
    c.title = title;
    c.view->setAccessibleDescription(describedChart(c));
    c.view->viewport()->setAccessibleName(c.view->accessibleName());
    // Mouse moves arrive at the viewport but key presses at the view itself, so the filter is
    // installed on both.
    c.view->viewport()->installEventFilter(this);
    // The read-out by keyboard too: the arrows walk the readings, Home and End jump.
    c.view->setFocusPolicy(Qt::StrongFocus);
    c.view->installEventFilter(this);
    return c;
}

void TrendView::addSample(const session::MonitorSample& sample) {
    m_series.add(sample);
    // A running timer is left alone, not restarted; otherwise samples coming faster than the
    // interval would put the redraw off again and again.
    if (!m_paused && !m_redrawTimer.isActive()) {
        m_redrawTimer.start();
    }
}

void TrendView::addLogSample(const session::MonitorSample& sample) {
    addSample(sample);
    logSample(sample);
}

void TrendView::monitoringStarted() {
    m_series.breakLine(session::SecondsSinceEpoch(session::WallClock::now()));
}

void TrendView::setSpanMinutes(int minutes) {
    // 0 becomes 1 and 90 becomes 60. A span the box does not list, such as 5, is still drawn,
    // while the box keeps its former entry.
    m_spanMinutes = std::clamp(minutes, 1, 60);
    const int index = m_span->findData(m_spanMinutes);
    if (index >= 0 && index != m_span->currentIndex()) {
        // Without the blocker the new index would call this method again and draw twice.
        const QSignalBlocker quiet(m_span);
        m_span->setCurrentIndex(index);
    }
    redraw();
}

void TrendView::setPaused(bool paused) {
    m_paused = paused;
    {
        // A call from code has to bring the button into step; the blocker keeps toggled() from
        // calling back into this method.
        const QSignalBlocker quiet(m_pause);
        m_pause->setChecked(paused);
    }
    m_pause->setText(paused ? tr("&Resume") : tr("&Pause"));
    // Samples stored during the pause appear at once, without waiting for the next one.
    if (!paused) {
        redraw();
    }
}

void TrendView::redraw() {
    // A direct call makes a pending timed redraw needless.
    m_redrawTimer.stop();
    // The window ends at the newest sample and not at the present time, so the picture stands
    // still when no samples come. With the newest at 1000 s and a span of 10 minutes it runs from
    // 400 to 1000 s. Before the first sample the clock gives the end.
    const double to = m_series.newest() > 0.0
                          ? m_series.newest()
                          : session::SecondsSinceEpoch(session::WallClock::now());
    const double from = to - 60.0 * m_spanMinutes;
    for (auto& chart : m_charts) {
        drawChart(chart, from, to);
    }
    // Only the visible title gets the unit. Chart::title stays as it was made, since
    // describedChart() adds the unit to the value.
    m_charts.front().chart->setTitle(
        m_series.pvUnit().empty() ? tr("PV")
                                  : tr("PV (%1)").arg(QString::fromStdString(m_series.pvUnit())));
    for (auto& chart : m_charts) {
        chart.view->setAccessibleDescription(describedChart(chart));
    }
}

QString TrendView::describedChart(const Chart& c) const {
    QString text =
        tr("%1 against time over the chosen span; point at it to read its values").arg(c.title);
    if (m_series.points().empty()) {
        return text;
    }
    // A screen reader hears the latest reading with what the chart shows.
    const auto& last = m_series.points().back();
    const QString value =
        c.variable == session::TrendVariable::Pv
            ? Number(last.pv, 5) + QLatin1Char(' ') + QString::fromStdString(m_series.pvUnit())
        : c.variable == session::TrendVariable::LoopCurrent
            ? Number(last.loopCurrent, 2) + QStringLiteral(" mA")
            : Number(last.percent, 2) + QStringLiteral(" %");
    return text + QStringLiteral(". ") +
           tr("Latest: %1 at %2")
               .arg(value, QDateTime::fromMSecsSinceEpoch(Millis(last.t))
                               .toString(QStringLiteral("HH:mm:ss")));
}

void TrendView::drawChart(Chart& c, double from, double to) {
    // Two points a bucket, a bucket every two pixels: what the eye can see.
    const int buckets = std::max(50, static_cast<int>(c.chart->plotArea().width()) / 2);
    auto segments = session::DecimatedSegments(m_series, c.variable, from, to, buckets);
    if (segments.size() > kMaxSegments) {
        segments.erase(segments.begin(),
                       segments.end() - static_cast<std::ptrdiff_t>(kMaxSegments));
    }
    double low = INFINITY, high = -INFINITY;
    // Line series are reused from one drawing to the next, so their number grows but does not
    // shrink. The chart owns them once added; c.lines only points to them.
    while (c.lines.size() < segments.size()) {
        auto* line = new QLineSeries;
        line->setPen(QPen(c.chart->palette().color(QPalette::Highlight), 1.5));
        c.chart->addSeries(line);
        line->attachAxis(c.time);
        line->attachAxis(c.values);
        c.lines.push_back(line);
    }
    // The loop runs over the line series and not over the segments: those beyond the last segment
    // get an empty list, which wipes what they showed before.
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        QList<QPointF> points;
        if (i < segments.size()) {
            points.reserve(static_cast<qsizetype>(segments[i].size()));
            for (const auto& p : segments[i]) {
                points.append(QPointF(static_cast<double>(Millis(p.t)), p.value));
                low = std::min(low, p.value);
                high = std::max(high, p.value);
            }
        }
        c.lines[i]->replace(points);
    }
    // Still infinite means that no point fell into the window; the empty chart then gets a range
    // around 0 to 1.
    if (!std::isfinite(low)) {
        low = 0.0;
        high = 1.0;
    }
    // The margin is 8 % of the height: values from 4 to 20 give 1.28, so 2.72 to 21.28. A flat
    // line has no height, so its level counts instead: 100 gives 5, while 12 would give 0.6 and is
    // raised to 1. applyNiceNumbers() then moves the ends to round values.
    const double pad = high > low ? (high - low) * 0.08 : std::max(1.0, std::abs(high) * 0.05);
    c.values->setRange(low - pad, high + pad);
    c.values->applyNiceNumbers();
    c.time->setRange(QDateTime::fromMSecsSinceEpoch(Millis(from)),
                     QDateTime::fromMSecsSinceEpoch(Millis(to)));

    QList<QPointF> gaps;
    for (const auto& gap : m_series.gaps()) {
        // A gap with an empty outcome gets no marker here and no text in cursorText().
        if (!gap.outcome.empty() && gap.t >= from && gap.t <= to) {
            // Half a margin below the lowest value, so the marker stays clear of the line: with a
            // low of 4 and a margin of 1.28 it sits at 3.36.
            gaps.append(QPointF(static_cast<double>(Millis(gap.t)), low - pad * 0.5));
        }
    }
    c.gaps->replace(gaps);
    QList<QPointF> marks;
    for (const auto& mark : m_series.statusMarks()) {
        if (mark.t >= from && mark.t <= to) {
            // A status mark has only a time, so its height comes from the reading at that moment;
            // where none is found the mark is left out.
            if (const auto at = m_series.nearest(mark.t, 0.001)) {
                marks.append(QPointF(static_cast<double>(Millis(mark.t)),
                                     session::ValueOf(*at, c.variable)));
            }
        }
    }
    c.marks->replace(marks);
}

int TrendView::drawnPoints(int chart) const {
    int count = 0;
    // at() throws std::out_of_range for a wrong index; a negative one turns into a huge unsigned
    // value and is caught the same way.
    for (const auto* line : m_charts.at(static_cast<std::size_t>(chart)).lines) {
        count += static_cast<int>(line->count());
    }
    return count;
}

double TrendView::lastDrawnTime(int chart) const {
    double last = 0.0;
    for (const auto* line : m_charts.at(static_cast<std::size_t>(chart)).lines) {
        if (line->count() > 0) {
            // The axis holds milliseconds; the result is in seconds like the samples' times.
            last = std::max(last, line->at(line->count() - 1).x() / 1000.0);
        }
    }
    return last;
}

int TrendView::drawnGapMarks(int chart) const {
    return static_cast<int>(m_charts.at(static_cast<std::size_t>(chart)).gaps->count());
}

QString TrendView::cursorText(double t) const {
    // The reach is a 300th of the span but at least 2 seconds: 60 minutes give 12 s, 10 minutes 2
    // s, and 1 minute would give 0.2 s and is raised to 2. Missed polls are looked for first,
    // within half that distance, so near one the cursor names it even if a reading lies close by.
    const double reach = std::max(2.0, 60.0 * m_spanMinutes / 300.0);
    for (const auto& gap : m_series.gaps()) {
        if (!gap.outcome.empty() && std::abs(gap.t - t) <= reach / 2) {
            return QDateTime::fromMSecsSinceEpoch(Millis(gap.t))
                       .toString(QStringLiteral("HH:mm:ss")) +
                   QStringLiteral("  ") +
                   tr("missed poll: %1").arg(QString::fromStdString(gap.outcome));
        }
    }
    const auto point = m_series.nearest(t, reach);
    if (!point) {
        return tr("No reading here.");
    }
    QString text =
        QDateTime::fromMSecsSinceEpoch(Millis(point->t)).toString(QStringLiteral("HH:mm:ss.zzz")) +
        QStringLiteral("   %1 %2   %3 mA   %4 %")
            .arg(Number(point->pv, 5), QString::fromStdString(m_series.pvUnit()),
                 Number(point->loopCurrent, 2), Number(point->percent, 2));
    // A status of 0 is not shown. The digits are formatted and raised to capitals on their own, so
    // the x of the prefix stays small: 74 reads 0x4A, and 8 reads 0x08.
    if (point->deviceStatus != 0) {
        text += tr("   status 0x%1")
                    .arg(QStringLiteral("%1")
                             .arg(point->deviceStatus, 2, 16, QLatin1Char('0'))
                             .toUpper());
    }
    return text;
}

bool TrendView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // 0 stands for a key that is none of the read-out's; such keys go on to the base class.
        const int steps = key == Qt::Key_Left    ? -1
                          : key == Qt::Key_Right ? 1
                          : key == Qt::Key_Home  ? -1000000
                          : key == Qt::Key_End   ? 1000000
                                                 : 0;
        const bool chart = std::any_of(m_charts.begin(), m_charts.end(),
                                       [&](const Chart& c) { return watched == c.view; });
        if (chart && steps != 0) {
            if (const auto point = m_series.stepped(m_keyCursor, steps)) {
                // The cursor is kept as a time, not as an index, so it does not depend on a
                // reading's position in the series. It starts as NaN, when no reading has been
                // chosen yet.
                m_keyCursor = point->t;
                m_cursor->setText(cursorText(point->t));
            }
            // The key is consumed even when there is no reading to go to, so the chart view does
            // not act on it as well.
            return true;
        }
    }
    if (event->type() == QEvent::MouseMove) {
        for (const auto& c : m_charts) {
            if (watched == c.view->viewport()) {
                const auto* move = static_cast<QMouseEvent*>(event);
                // The position goes from viewport to scene to axis values, whose x is in
                // milliseconds. The event is not consumed, so the view still gets it.
                const QPointF value = c.chart->mapToValue(c.view->mapToScene(move->pos()));
                m_cursor->setText(cursorText(value.x() / 1000.0));
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TrendView::startLog() {
    const auto request = session::SaveRequest("csv", "CSV Files");
    // A missing asker and a cancelled dialog end alike: no path, nothing started and no message.
    const auto path = m_askFileName ? m_askFileName(request) : std::nullopt;
    if (!path) {
        return;
    }
    std::string cause;
    if (!startLogTo(*path, cause)) {
        ShowMessage(this, {"Log to CSV", "Cannot write the log to " + *path + ": " + cause,
                           session::Icon::Exclamation, session::Buttons::Ok, false});
    }
}

bool TrendView::startLogTo(const std::string& path, std::string& cause) {
    // A log still running ends first, with its logStopped(), even if the new file then cannot be
    // opened.
    stopLog();
    // The stream tells only that it failed. errno, cleared beforehand so no older value is read,
    // may hold the cause; EIO stands in when it is still 0.
    errno = 0;
    m_csv.open(path, std::ios::out | std::ios::trunc);
    if (m_csv) {
        // Flushed at once, so a file that opens but cannot be written is noticed here and not at
        // the first sample.
        m_csv << session::MonitorCsvHeader() << '\n' << std::flush;
    }
    if (!m_csv) {
        cause = std::strerror(errno != 0 ? errno : EIO);
        // logging() asks whether the file is open, so it has to be closed before the label is
        // updated.
        m_csv.close();
        updateLogLabel();
        return false;
    }
    m_csvPath = path;
    m_rows = 0;
    updateLogLabel();
    emit logStarted();
    return true;
}

void TrendView::stopLog() {
    // Remembered because logStopped() is emitted only if a log was open; startLogTo() calls this
    // whether or not one is.
    const bool was = m_csv.is_open();
    if (was) {
        m_csv.close();
    }
    updateLogLabel();
    if (was) {
        emit logStopped();
    }
}

void TrendView::logSample(const session::MonitorSample& sample) {
    if (!m_csv.is_open()) {
        return;
    }
    errno = 0;
    // Each row is flushed, so the rows before it have already been handed over to the file and a
    // failure shows at the row that caused it.
    m_csv << session::MonitorCsvRow(sample) << '\n' << std::flush;
    if (!m_csv) {
        const std::string cause = std::strerror(errno != 0 ? errno : EIO);
        m_csv.close();
        updateLogLabel();
        emit logStopped();
        // m_rows has not been raised for the failed row, so the message counts the rows that were
        // written.
        tellLater("Log to CSV", "Cannot write the log to " + m_csvPath + ": " + cause +
                                    ". Logging has stopped after " + std::to_string(m_rows) +
                                    " rows.");
        return;
    }
    ++m_rows;
    updateLogLabel();
}

// Samples arrive inside a reply's handling; a message waits until it is done.
void TrendView::tellLater(const std::string& title, const std::string& text) {
    // With the view as context the call is dropped if the view is destroyed before the event loop
    // gets to it.
    QTimer::singleShot(0, this, [this, title, text] {
        ShowMessage(this, {title, text, session::Icon::Exclamation, session::Buttons::Ok, false});
    });
}

void TrendView::updateLogLabel() {
    m_log->setText(logging() ? tr("Stop &Log") : tr("&Log to CSV…"));
    // tr() fills in %n and picks the plural before the path replaces %1, so a %n inside a file
    // name is left as it is.
    m_logLabel->setText(logging()
                            ? tr("Logging to %1 (%n row(s))", nullptr, static_cast<int>(m_rows))
                                  .arg(QString::fromStdString(m_csvPath))
                            : QString());
}

void TrendView::savePicture() {
    const auto request = session::SaveRequest("png", "PNG Pictures");
    const auto path = m_askFileName ? m_askFileName(request) : std::nullopt;
    if (path && !savePictureTo(*path)) {
        ShowMessage(this, {"Save Picture", "Cannot write the picture to " + *path + ".",
                           session::Icon::Exclamation, session::Buttons::Ok, false});
    }
}

bool TrendView::savePictureTo(const std::string& path) const {
    // Takes the three charts as they stand on screen, without the buttons and the read-out; a
    // paused view gives the paused picture.
    return m_chartArea->grab().save(QString::fromStdString(path), "PNG");
}

}  // namespace tsl::ui
