/*
 * Runs a loop check from a dialog: it reads the meter and plan from the fields, hands a LoopCheck
 * to the operation host, and shows each point in a table and an error chart. The host's stepped
 * signal brings points in while the check runs, and a callback given to the host ends in
 * finished(), which adds the last point, states the outcome and reports the check to a hook. When
 * a reading is typed by hand, the meter's thread waits in askReading() until m_answerReading is
 * called. That callback must be answered on every way out, or the thread keeps waiting.
 */
#include "ui/dialogs/loop_check_dialog.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPen>
#include <QPointer>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>
#include <future>

#include "meter/meter.h"
#include "session/monitor/monitor_log.h"
#include "session/operations/loop_check_certificate.h"
#include "ui/platform/widget_helpers.h"
#include "ui/views/report_drawing.h"
#include "ui/window/operation_host.h"
#include "ui/window/ui_poster.h"

namespace tsl::ui {

namespace {

// The limit is half of the last shown digit. With 3 decimals it is 0.0005, so -0.0004 is shown as
// 0.000 while -0.0006 still becomes -0.001. Decimal sign and digits follow the user's locale.
QString Number(double value, int decimals) {
    // No "-0.000": a value that rounds to nothing is nothing.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) {
        value = 0.0;
    }
    return QLocale().toString(value, 'f', decimals);
}

}  // namespace

LoopCheckDialog::LoopCheckDialog(OperationHost* operations, UiPoster* poster, LoopCheckHooks hooks,
                                 QWidget* parent)
    : QDialog(parent), m_operations(operations), m_poster(poster), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("loopCheckDialog"));
    setWindowTitle(tr("Loop Check"));

    // This text alone decides which meter run() uses; the kind list below is just a way of filling
    // it in. The preset here and the list's starting index must agree: entry 0 when simulated,
    // entry 3 otherwise.
    m_meter = new QLineEdit(m_hooks.simulated ? QStringLiteral("scpi:tcp://127.0.0.1:5025")
                                              : QStringLiteral("typed"));
    m_meter->setObjectName(QStringLiteral("loopCheckMeter"));
    m_meter->setToolTip(
        tr("scpi:tcp://HOST[:PORT], usbtmc:/dev/usbtmcN, sigrok:DRIVER:CONN or typed"));
    // The kinds of meter, each filling the field with its form to complete.
    auto* kind = m_kind = new QComboBox;
    kind->setObjectName(QStringLiteral("loopCheckMeterKind"));
    const std::pair<QString, QString> kinds[] = {
        {tr("SCPI bench meter (TCP)"), m_hooks.simulated
                                           ? QStringLiteral("scpi:tcp://127.0.0.1:5025")
                                           : QStringLiteral("scpi:tcp://192.168.0.5:5025")},
        {tr("SCPI meter on USB (USB-TMC)"), QStringLiteral("usbtmc:/dev/usbtmc0")},
        {tr("Meter driven by sigrok-cli"), QStringLiteral("sigrok:fluke-dmm:/dev/ttyUSB0")},
        {tr("Readings typed by hand"), QStringLiteral("typed")}};
    for (const auto& [text, form] : kinds) {
        kind->addItem(text, form);
    }
    kind->setCurrentIndex(m_hooks.simulated ? 0 : 3);
    // activated fires for a choice by the user, not for setCurrentIndex(), so a meter text already
    // typed is replaced only when somebody picks a kind. Picking the same kind again puts its form
    // back.
    connect(kind, &QComboBox::activated, this, [this, kind](int index) {
        m_meter->setText(kind->itemData(index).toString());
        m_meter->setFocus();
    });
    // Where the comma is the decimal sign it cannot also part the points, as "12,5" would be
    // ambiguous, so the preset uses semicolons there. run() makes the same test and passes it to
    // the parser.
    const bool comma = QLocale().decimalPoint() == QStringLiteral(",");
    m_points = new QLineEdit(comma ? QStringLiteral("0; 25; 50; 75; 100")
                                   : QStringLiteral("0, 25, 50, 75, 100"));
    m_points->setObjectName(QStringLiteral("loopCheckPoints"));
    m_tolerance = new QDoubleSpinBox;
    m_tolerance->setObjectName(QStringLiteral("loopCheckTolerance"));
    m_tolerance->setRange(0.001, 10.0);
    m_tolerance->setDecimals(3);
    m_tolerance->setSingleStep(0.05);
    m_tolerance->setValue(0.1);
    m_tolerance->setSuffix(tr(" % of span"));
    m_settle = new QDoubleSpinBox;
    m_settle->setObjectName(QStringLiteral("loopCheckSettle"));
    m_settle->setRange(0.0, 600.0);
    m_settle->setDecimals(1);
    m_settle->setValue(3.0);
    m_settle->setSuffix(tr(" s"));
    m_readings = new QSpinBox;
    m_readings->setObjectName(QStringLiteral("loopCheckReadings"));
    m_readings->setRange(1, 100);
    m_readings->setValue(3);
    m_trim = new QCheckBox(tr("&Trim and check again when out of tolerance"));
    m_trim->setObjectName(QStringLiteral("loopCheckTrim"));

    auto* form = new QFormLayout;
    form->addRow(BuddyLabel(tr("Meter &kind:"), kind), kind);
    form->addRow(BuddyLabel(tr("&Meter:"), m_meter), m_meter);
    form->addRow(BuddyLabel(tr("&Points (% of span):"), m_points), m_points);
    form->addRow(BuddyLabel(tr("T&olerance:"), m_tolerance), m_tolerance);
    form->addRow(BuddyLabel(tr("S&ettle:"), m_settle), m_settle);
    form->addRow(BuddyLabel(tr("Rea&dings a point:"), m_readings), m_readings);
    form->addRow(m_trim);
    // A spin box's own field is what the screen reader lands on: it says the label too.
    for (auto* spin : std::initializer_list<QAbstractSpinBox*>{m_tolerance, m_settle, m_readings}) {
        if (auto* edit = spin->findChild<QLineEdit*>()) {
            edit->setAccessibleName(spin->accessibleName());
        }
    }

    m_typed = new QLineEdit;
    m_typed->setObjectName(QStringLiteral("loopCheckTypedReading"));
    m_typed->setPlaceholderText(tr("the meter's reading in mA"));
    m_take = PushButton(tr("T&ake Reading"), QStringLiteral("loopCheckTakeReading"));
    auto* typedRow = new QHBoxLayout;
    typedRow->addWidget(BuddyLabel(tr("Re&ference (mA):"), m_typed));
    typedRow->addWidget(m_typed);
    typedRow->addWidget(m_take);
    // Takes one typed reading to the waiting meter thread. The number is read in the user's
    // locale, and a bad one leaves the request open so it can be typed again. std::exchange
    // empties m_answerReading before the call, since a promise may be set only once and a second
    // answer would throw.
    connect(m_take, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const double value = QLocale().toDouble(m_typed->text().trimmed(), &ok);
        if (!ok || !m_answerReading) {
            m_status->setText(tr("\"%1\" is not a current in mA.").arg(m_typed->text()));
            return;
        }
        std::exchange(m_answerReading, nullptr)(value);
        m_typed->clear();
        updateEnabling();
    });
    // Enter goes through the button, and click() does nothing on a disabled button, so Enter is
    // ignored when no reading is being asked for.
    connect(m_typed, &QLineEdit::returnPressed, m_take, &QPushButton::click);

    m_table = new QTableWidget(0, 7);
    m_table->setObjectName(QStringLiteral("loopCheckTable"));
    m_table->setAccessibleName(tr("Loop check points"));
    m_table->setHorizontalHeaderLabels({tr("Check"), tr("Point"), tr("Expected"), tr("Reference"),
                                        tr("Device"), tr("Error"), tr("Result")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* chart = new QChart;
    FollowDesktopTheme(chart);
    chart->legend()->hide();
    chart->setTitle(tr("Error at each point (% of span)"));
    m_errors = new QScatterSeries;
    m_errors->setMarkerSize(8.0);
    m_upper = new QLineSeries;
    m_lower = new QLineSeries;
    // The tolerance band: the same dashed line above and below.
    for (auto* band : {m_upper, m_lower}) {
        band->setPen(QPen(QColor(128, 128, 128), 1.5, Qt::DashLine));
    }
    // A series and an axis must both belong to the chart before they can be attached to each
    // other, hence series first, then axes, then the attaching. All three series share the same
    // axes, so the errors can be read against the band.
    for (auto* series : {static_cast<QXYSeries*>(m_upper), static_cast<QXYSeries*>(m_lower),
                         static_cast<QXYSeries*>(m_errors)}) {
        chart->addSeries(series);
    }
    auto* pointAxis = new QValueAxis;
    pointAxis->setRange(0, 100);
    pointAxis->setLabelFormat(QStringLiteral("%d"));
    // No range is set yet: run() sets it from the tolerance and addPoint() widens it.
    m_errorAxis = new QValueAxis;
    chart->addAxis(pointAxis, Qt::AlignBottom);
    chart->addAxis(m_errorAxis, Qt::AlignLeft);
    for (auto* series : chart->series()) {
        series->attachAxis(pointAxis);
        series->attachAxis(m_errorAxis);
    }
    chart->setLocalizeNumbers(true);
    m_plot = new QChartView(chart);
    m_plot->setObjectName(QStringLiteral("loopCheckPlot"));
    m_plot->setAccessibleName(tr("Error at each point"));
    m_plot->setMinimumHeight(180);
    m_plot->setAccessibleDescription(
        tr("The error of each point in % of span, with the tolerance above and below"));
    m_plot->viewport()->setAccessibleName(m_plot->accessibleName());

    m_status = new QLabel(tr("Choose the meter and Run."));
    m_status->setObjectName(QStringLiteral("loopCheckStatus"));
    m_status->setWordWrap(true);
    m_status->setTextFormat(Qt::PlainText);

    m_run = PushButton(tr("&Run"), QStringLiteral("loopCheckRun"));
    m_stop = PushButton(tr("&Stop"), QStringLiteral("loopCheckStop"));
    m_save = PushButton(tr("Save &Certificate..."), QStringLiteral("loopCheckSaveCertificate"));
    auto* close = PushButton(tr("C&lose"), QStringLiteral("loopCheckClose"));
    connect(m_run, &QPushButton::clicked, this, [this] { (void)run(); });
    connect(m_stop, &QPushButton::clicked, this, &LoopCheckDialog::stop);
    connect(m_save, &QPushButton::clicked, this, &LoopCheckDialog::saveCertificate);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    for (auto* button : {m_run, m_stop, m_save}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(typedRow);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_plot, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    resize(760, 640);

    // Both signals come from the shared host and may concern another operation, so the slots ask
    // running() whether it is this dialog's check.
    connect(m_operations, &OperationHost::stepped, this, &LoopCheckDialog::stepped);
    connect(m_operations, &OperationHost::stateChanged, this, &LoopCheckDialog::updateEnabling);
    updateEnabling();
}

// Releases a meter thread still waiting in askReading(). Dropping the callback would not be
// enough: askReading() holds the promise itself, so it would not be broken and the wait would not
// end.
LoopCheckDialog::~LoopCheckDialog() {
    if (m_answerReading) {
        std::exchange(m_answerReading, nullptr)(std::nullopt);
    }
}

// m_check outlives its run so that a certificate can be saved afterwards. Having a check is
// therefore not the same as running one; the host is asked about this very object.
bool LoopCheckDialog::running() const {
    return m_check && m_operations->runs(m_check.get());
}

// Blocks the calling thread until the reading is typed or given up, and returns nothing in the
// latter case. It must not be called on the window's thread, which has to run the posted task and
// take the click that ends the wait.
std::optional<double> LoopCheckDialog::askReading(const std::string& prompt) {
    // On the meter's thread: the field opens on the window's, and this waits.
    auto answer = std::make_shared<std::promise<std::optional<double>>>();
    auto typed = answer->get_future();
    QPointer<LoopCheckDialog> dialog(this);
    m_poster->post([dialog, answer, prompt] {
        // The task may arrive after the dialog is gone or the check has ended. Nobody would answer
        // then, so it gives the empty answer itself. The promise is shared because the task, the
        // callback and the waiting function each need it alive.
        if (!dialog || !dialog->running()) {
            answer->set_value(std::nullopt);
            return;
        }
        dialog->m_answerReading = [answer](std::optional<double> value) {
            answer->set_value(value);
        };
        dialog->m_status->setText(tr("%1, then Take Reading.").arg(QString::fromStdString(prompt)));
        dialog->updateEnabling();
        dialog->m_typed->setFocus();
    });
    return typed.get();
}

// Returns true only when the host accepted the check. Bad input, a refused warning or a busy host
// each return false, the first and last with a reason in the status line. The table and chart of
// the previous check are kept until the input is valid and the user has said yes.
bool LoopCheckDialog::run() {
    if (running()) {
        return false;
    }
    std::string why;
    const auto reference = meter::ParseMeterText(m_meter->text().trimmed().toStdString(), why);
    session::LoopCheckPlan plan;
    const bool comma = QLocale().decimalPoint() == QStringLiteral(",");
    // The points are not parsed when the meter text is bad, so the reason shown belongs to the
    // first problem found.
    if (!reference ||
        !session::ParseTypedPoints(m_points->text().toStdString(), comma, plan.points, why)) {
        m_status->setText(QString::fromStdString(why));
        return false;
    }
    if (m_hooks.ask({"Loop Check", session::kLoopCheckWarning, session::Icon::Exclamation,
                     session::Buttons::YesNo}) != session::Answer::Yes) {
        return false;
    }
    plan.tolerancePercent = m_tolerance->value();
    // Seconds become whole milliseconds, 2.5 giving 2500. Rounding rather than cutting off keeps a
    // product that falls just below a whole number from losing a millisecond.
    plan.settle = std::chrono::milliseconds(std::llround(m_settle->value() * 1000.0));
    plan.readings = m_readings->value();
    plan.trim = m_trim->isChecked();
    meter::Options options;
    // The meter may outlive the dialog, so the callback holds a QPointer and answers with no
    // reading once the dialog is gone. The poster below is held the same way, and its tasks are
    // then dropped.
    options.ask = [dialog = QPointer<LoopCheckDialog>(this)](const std::string& prompt) {
        return dialog ? dialog->askReading(prompt) : std::nullopt;
    };
    auto readings = std::make_shared<session::MeterReadings>(
        meter::MakeMeter(*reference, options),
        [poster = QPointer<UiPoster>(m_poster)](std::function<void()> task) {
            if (poster) {
                poster->post(std::move(task));
            }
        });
    auto check = std::make_shared<session::LoopCheck>(m_hooks.device(), plan, readings);
    // The meter's kind and text are kept from the start of the run. The fields can be edited again
    // once it ends, and the record and certificate must name the meter that was used.
    m_meterKind = meter::KindName(reference->kind);
    m_connection = reference->text;
    m_table->setRowCount(0);
    m_errors->clear();
    // The chart opens at three times the tolerance: with 0.1 % the band lies at -0.1 and 0.1 and
    // the axis runs from -0.3 to 0.3.
    const double band = plan.tolerancePercent;
    m_upper->replace({QPointF(0, band), QPointF(100, band)});
    m_lower->replace({QPointF(0, -band), QPointF(100, -band)});
    m_errorAxis->setRange(-band * 3, band * 3);
    // Must be set before the host runs the check, because finished() uses m_check without testing
    // it and can be called before run() returns.
    m_check = check;
    // Before it runs: a check refused at once says so in finished().
    m_status->setText(tr("Checking the loop against %1...").arg(m_meter->text()));
    const bool started =
        m_operations->run(check, [dialog = QPointer<LoopCheckDialog>(this)](session::Operation&) {
            if (dialog) {
                dialog->finished();
            }
        });
    // The host did not take the check. With m_check empty, running() is false and
    // saveCertificate() returns at once, so a check that never ran cannot be certified.
    if (!started) {
        m_check.reset();
        m_status->setText(tr("Must be idle before a loop check."));
        return false;
    }
    AnnounceChange(m_status);
    updateEnabling();
    return true;
}

// The empty answer goes first, since the meter's thread may be waiting for a typed reading and
// could not act on the stop request until it is released. Calling this with nothing running has no
// effect.
void LoopCheckDialog::stop() {
    if (m_answerReading) {
        std::exchange(m_answerReading, nullptr)(std::nullopt);
    }
    if (running()) {
        m_operations->stop();  // the current is let go with the stop request
    }
}

// Close and Escape both come here, so a check is not left running behind a hidden dialog. stop()
// is only a request; the end still arrives later through finished().
void LoopCheckDialog::reject() {
    stop();
    QDialog::reject();
}

// Adds the point to the table and chart together, so both hold the same points. A point that did
// not settle is named as such whatever its error, because the reason matters more than the figure.
void LoopCheckDialog::addPoint(const QString& check, const session::LoopPoint& p) {
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    const QString result = !p.settled ? tr("fail (not settled)") : p.pass ? tr("pass") : tr("FAIL");
    const QStringList cells{check,
                            Number(p.percent, 1) + QStringLiteral(" %"),
                            Number(p.expectedMa, 4) + QStringLiteral(" mA"),
                            Number(p.measuredMa, 4) + QStringLiteral(" mA"),
                            Number(p.deviceMa, 4) + QStringLiteral(" mA"),
                            Number(p.errorPercent, 3) + QStringLiteral(" %"),
                            result};
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        if (column == 6) {
            // As the other texts are coloured: green for a pass, red for a failure.
            item->setForeground(p.pass ? QColor(0, 128, 0) : QColor(192, 0, 0));
        }
        m_table->setItem(row, column, item);
    }
    m_table->scrollToBottom();
    m_errors->append(p.percent, p.errorPercent);
    // The axis is symmetric about zero, so minus its minimum is its present half height. It only
    // grows: at 0.3, an error of 0.2 needs 0.24 and changes nothing, while one of -0.5 needs 0.6
    // and widens it to -0.6 and 0.6.
    const double reach = std::max(std::abs(p.errorPercent) * 1.2, -m_errorAxis->min());
    m_errorAxis->setRange(-reach, reach);
}

// Many steps complete no point, and pointAdded() tells those apart; without it the same point
// would be listed repeatedly. Once asLeft() holds a result new points are taken from there, before
// that from asFound(). The newest is the last in its list.
void LoopCheckDialog::stepped() {
    if (!m_check || !running() || !m_check->pointAdded()) {
        return;
    }
    const bool left = m_check->asLeft().has_value();
    const auto& result = left ? *m_check->asLeft() : m_check->asFound();
    addPoint(left ? tr("as left") : tr("as found"), result.points.back());
}

// Called once the host is done with the check, whatever the outcome. A reading still asked for is
// answered with nothing first, so that no thread is left waiting and the reading field is disabled
// by updateEnabling() below.
void LoopCheckDialog::finished() {
    if (m_answerReading) {
        std::exchange(m_answerReading, nullptr)(std::nullopt);
    }
    // The last point's step ended the operation: it is in the table too.
    if (m_check->pointAdded()) {
        const bool left = m_check->asLeft().has_value();
        const auto& result = left ? *m_check->asLeft() : m_check->asFound();
        addPoint(left ? tr("as left") : tr("as found"), result.points.back());
    }
    QString text;
    switch (m_check->end()) {
        case session::LoopCheckEnd::Passed:
            text = tr("Loop check passed.");
            break;
        case session::LoopCheckEnd::OutOfTolerance:
            text = tr("Loop check failed its tolerance.");
            break;
        case session::LoopCheckEnd::Stopped:
            text = tr("The loop check was stopped; the current was let go.");
            break;
        // Other ends have no sentence of their own and are described by the failure text alone.
        // For the named ends that text, if there is one, follows after a space.
        default:
            break;
    }
    if (!m_check->failureText().empty()) {
        text +=
            (text.isEmpty() ? QString() : QStringLiteral(" ")) + PlainLines(m_check->failureText());
    }
    m_status->setText(text);
    AnnounceChange(m_status, m_check->end() != session::LoopCheckEnd::Passed);
    // A stopped or failed check is recorded too, provided it measured at least one point. The hook
    // is optional and is tested before the call.
    if (!m_check->asFound().points.empty() && m_hooks.recorded) {
        m_hooks.recorded(*m_check, m_meterKind, m_connection);
    }
    updateEnabling();
}

// Works on the last finished check, so it can be called repeatedly for the same results. Without
// points, or when the user names no file, nothing is written and the status line stays as it was.
void LoopCheckDialog::saveCertificate() {
    if (!m_check || running() || m_check->asFound().points.empty()) {
        return;
    }
    const auto path = m_hooks.askFileName(session::SaveRequest("pdf", "PDF Files"));
    if (!path) {
        return;
    }
    // The time given is that of saving, not of the check. Whether the session is simulated goes
    // along to the certificate.
    session::CertificateContext context{m_meterKind, m_connection,
                                        session::IsoUtcMillis(session::WallClock::now()),
                                        m_hooks.simulated};
    std::string cause;
    if (!WriteReportPdfPages(*path, session::LoopCheckCertificatePages(*m_check, context),
                             "Loop Calibration Certificate", cause)) {
        (void)m_hooks.ask({"Save Certificate", "Cannot write " + *path + ": " + cause,
                           session::Icon::Stop, session::Buttons::Ok});
        return;
    }
    m_status->setText(tr("Certificate written to %1").arg(QString::fromStdString(*path)));
}

// Sets every control from the present state, so it can be called at any time and in any order.
// Busy means this dialog's check; idle concerns the whole host. While another operation runs, the
// fields can still be edited but Run is disabled. The reading field and its button open only while
// the meter's thread waits for an answer.
void LoopCheckDialog::updateEnabling() {
    const bool busy = running();
    const bool idle = m_operations->idle();
    for (QWidget* field : std::initializer_list<QWidget*>{m_kind, m_meter, m_points, m_tolerance,
                                                          m_settle, m_readings, m_trim}) {
        field->setEnabled(!busy);
    }
    m_run->setEnabled(!busy && idle);
    m_stop->setEnabled(busy);
    m_save->setEnabled(!busy && m_check && !m_check->asFound().points.empty());
    m_typed->setEnabled(busy && m_answerReading != nullptr);
    m_take->setEnabled(busy && m_answerReading != nullptr);
}

}  // namespace tsl::ui
