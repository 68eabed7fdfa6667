/*
 * Edits a custom curve as a table of points, one block of rows at a time, with a plot beside it.
 * m_data holds the whole table and m_block says which points the cells show, so the cells are only
 * a window onto m_data. Anything that moves the window or redraws it from m_data takes the cells
 * into m_data first, unless the old values are to be replaced. After that the cells, the labels
 * and the plot are refreshed in turn. Device transfers are not run here: the dialog emits a
 * signal, and the controller's copy goes in and out through writeFrom and readInto.
 */
#include "ui/dialogs/custom_table_dialog.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineSeries>
#include <QMenuBar>
#include <QScatterSeries>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include "session/files/custom_table_file.h"
#include "session/pages/curve_and_trim_rules.h"
#include "ui/platform/widget_helpers.h"

namespace tsl::ui {

namespace {

// Auto-repeat makes a button that is held down send clicked again and again, so the count or the
// page keeps moving. The button has no parent yet; the dialog's layout gives it one.
QToolButton* arrow(Qt::ArrowType type, const QString& name, const QString& spoken) {
    auto* b = new QToolButton;
    b->setArrowType(type);
    b->setObjectName(name);
    b->setAccessibleName(spoken);
    b->setToolTip(spoken);
    b->setAutoRepeat(true);
    return b;
}

}  // namespace

// The controller and the host are kept as references, so both must outlive the dialog. The widgets
// are made without parents and pass to the dialog once their layouts are joined to the outer one.
CustomTableDialog::CustomTableDialog(session::SessionController& controller, PageHost& host,
                                     FileNameAsker askFileName, QWidget* parent)
    : QDialog(parent),
      m_controller(controller),
      m_host(host),
      m_askFileName(std::move(askFileName)) {
    setObjectName(QStringLiteral("customTableDialog"));
    setWindowTitle(tr("Custom Table"));
    // Must come before showBlock and updatePlot at the end of the constructor, which read the
    // points and the count from m_data.
    session::ResetTable(m_data);

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(tr("&File"));
    auto add = [&](const QString& text, const QString& name, auto slot) {
        QAction* a = file->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(tr("&New"), QStringLiteral("tableNew"), [this] { clearTable(); });
    add(tr("&Open"), QStringLiteral("tableOpen"), [this] { open(); });
    add(tr("&Save"), QStringLiteral("tableSave"), [this] { save(false); });
    add(tr("Save &As"), QStringLiteral("tableSaveAs"), [this] { save(true); });
    file->addSeparator();
    // Upload asks for the transfer at once, while Download goes through download(), which first
    // takes and checks the cells. The flag is true for a write.
    add(tr("&Upload"), QStringLiteral("tableUploadMenu"), [this] { emit transferAsked(false); });
    add(tr("&Download"), QStringLiteral("tableDownloadMenu"), [this] { download(); });

    auto* cells = new QGridLayout;
    for (int row = 0; row < session::kRowsShown; ++row) {
        const int column = row < 16 ? 0 : 3;
        const int line = row % 16;
        m_labels[static_cast<std::size_t>(row)] = new QLabel;
        m_x[static_cast<std::size_t>(row)] = new NumberEdit(QStringLiteral("x%1").arg(row + 1));
        m_y[static_cast<std::size_t>(row)] = new NumberEdit(QStringLiteral("y%1").arg(row + 1));
        cells->addWidget(m_labels[static_cast<std::size_t>(row)], line + 1, column);
        cells->addWidget(m_x[static_cast<std::size_t>(row)], line + 1, column + 1);
        cells->addWidget(m_y[static_cast<std::size_t>(row)], line + 1, column + 2);
        for (NumberEdit* edit :
             {m_x[static_cast<std::size_t>(row)], m_y[static_cast<std::size_t>(row)]}) {
            // The dialog sees a cell's keys before the cell does, which lets a paste of several
            // rows and the page keys act on the whole table.
            edit->installEventFilter(this);
            // textEdited comes only from the user's own editing, not from text set by the program,
            // so redrawing the cells does not lead back here. The take is quiet because a
            // half-typed number is normal at this point and must not raise a message at each key.
            connect(edit, &QLineEdit::textEdited, this, [this] {
                takeVisible(true);
                updatePlot();
            });
            connect(edit, &NumberEdit::entered, this, [this] { updatePlot(); });
            // Enter moves on through the cells, as Tab does.
            connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        }
    }
    for (int column : {0, 3}) {
        cells->addWidget(new QLabel(tr("Point")), 0, column);
        cells->addWidget(new QLabel(tr("X (input)")), 0, column + 1);
        cells->addWidget(new QLabel(tr("Y (output)")), 0, column + 2);
    }

    m_count = new QLineEdit;
    m_count->setObjectName(QStringLiteral("numberOfPoints"));
    m_count->setAccessibleName(tr("Number of Points"));
    m_count->setReadOnly(true);
    m_count->setMaximumWidth(60);
    auto* countUp = arrow(Qt::UpArrow, QStringLiteral("countUp"), tr("One point more"));
    auto* countDown = arrow(Qt::DownArrow, QStringLiteral("countDown"), tr("One point less"));
    auto* pageBack = arrow(Qt::LeftArrow, QStringLiteral("pageBack"), tr("Previous points"));
    auto* pageOn = arrow(Qt::RightArrow, QStringLiteral("pageOn"), tr("Next points"));
    connect(countUp, &QToolButton::clicked, this, [this] { changeCount(1); });
    connect(countDown, &QToolButton::clicked, this, [this] { changeCount(-1); });
    connect(pageBack, &QToolButton::clicked, this, [this] { scrollBy(-1); });
    connect(pageOn, &QToolButton::clicked, this, [this] { scrollBy(1); });

    auto* upload = PushButton(tr("&Upload"), QStringLiteral("tableUpload"));
    auto* downloadButton = PushButton(tr("&Download"), QStringLiteral("tableDownload"));
    downloadButton->setDefault(true);
    auto* clear = PushButton(tr("C&lear Table"), QStringLiteral("clearTable"));
    auto* cancel = PushButton(tr("Cancel"), QStringLiteral("cancel"));
    m_stop = PushButton(tr("&Stop Transfer"), QStringLiteral("stopTransfer"));
    // Stays hidden until writeFrom brings data whose transferIndicator is set.
    m_stop->hide();
    connect(upload, &QPushButton::clicked, this, [this] { emit transferAsked(false); });
    connect(downloadButton, &QPushButton::clicked, this, [this] { download(); });
    connect(clear, &QPushButton::clicked, this, [this] { clearTable(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_stop, &QPushButton::clicked, this, [this] { m_controller.TableCancel(); });
    m_progress = new QProgressBar;
    m_progress->setAccessibleName(tr("Progress of the transfer"));
    m_progress->setObjectName(QStringLiteral("tableProgress"));
    m_progress->setRange(0, 100);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("tableStatus"));
    m_status->setTextFormat(Qt::PlainText);

    m_chart = new QChart;
    FollowDesktopTheme(m_chart);
    m_chart->setLocalizeNumbers(true);
    m_chart->legend()->hide();
    m_line = new QLineSeries;
    m_points = new QScatterSeries;
    m_points->setMarkerSize(7);
    m_wrong = new QScatterSeries;
    m_wrong->setColor(QColor(200, 0, 0));
    m_wrong->setMarkerSize(10);
    m_current = new QScatterSeries;
    m_current->setColor(QColor(255, 160, 0));
    m_current->setMarkerSize(13);
    for (auto* series : {static_cast<QXYSeries*>(m_line), static_cast<QXYSeries*>(m_points),
                         static_cast<QXYSeries*>(m_wrong), static_cast<QXYSeries*>(m_current)}) {
        m_chart->addSeries(series);
    }
    // Default axes are built from the series the chart already has, so this has to follow the
    // addSeries loop. updatePlot later only sets the ranges of these axes.
    m_chart->createDefaultAxes();
    auto* plot = new QChartView(m_chart);
    plot->setObjectName(QStringLiteral("curvePlot"));
    plot->setAccessibleName(tr("Plot of the custom curve"));
    plot->viewport()->setAccessibleName(plot->accessibleName());
    plot->setRenderHint(QPainter::Antialiasing);
    plot->setMinimumSize(320, 260);

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(tr("Number of Points")));
    controls->addWidget(m_count);
    controls->addWidget(countUp);
    controls->addWidget(countDown);
    controls->addSpacing(16);
    controls->addWidget(new QLabel(tr("PAGE")));
    controls->addWidget(pageBack);
    controls->addWidget(pageOn);
    controls->addStretch();
    auto* buttons = new QHBoxLayout;
    for (auto* b : {upload, downloadButton, clear, m_stop, cancel}) {
        buttons->addWidget(b);
    }
    auto* left = new QVBoxLayout;
    left->addLayout(cells);
    left->addLayout(controls);
    left->addWidget(m_progress);
    left->addWidget(m_status);
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addLayout(left);
    layout->addWidget(plot, 1);

    showBlock();
    labelsAndEnabling();
    updatePlot();
}

// Replaces the dialog's table with the controller's, without taking the cells first, so what was
// typed and not yet read is overwritten. The block is set before showBlock, which uses it to
// choose the points to show.
void CustomTableDialog::writeFrom(const session::TableDialogData& given) {
    m_data = given;
    // The page is limited by the clamped count, so the block fits the number of points even if the
    // given page does not.
    m_block = session::ClampBlock(given.page, session::ClampPointCount(given.count));
    showBlock();
    labelsAndEnabling();
    m_status->setText(QString::fromStdString(given.status));
    // QProgressBar ignores a value outside its range, so a value of 130 would leave the old
    // progress standing; clamped, it shows 100.
    m_progress->setValue(std::clamp(given.progress, 0, 100));
    m_stop->setVisible(given.transferIndicator);
    updatePlot();
}

// Only the points, the count and the page go back. The status, the progress and the transfer flag
// in the caller's data stay as they were.
void CustomTableDialog::readInto(session::TableDialogData& given) {
    takeVisible();
    m_data.page = m_block;
    given.x = m_data.x;
    given.y = m_data.y;
    given.count = m_data.count;
    given.page = m_data.page;
}

// Gives an index into the whole table, not a row on the screen, so the result depends on the block
// shown.
int CustomTableDialog::focusedPoint() const {
    for (int row = 0; row < session::kRowsShown; ++row) {
        if (m_x[static_cast<std::size_t>(row)]->hasFocus() ||
            m_y[static_cast<std::size_t>(row)]->hasFocus()) {
            return session::PointOfRow(row + 1, m_block);
        }
    }
    return -1;
}

void CustomTableDialog::showBlock() {
    for (int row = 0; row < session::kRowsShown; ++row) {
        const auto point = static_cast<std::size_t>(session::PointOfRow(row + 1, m_block));
        // A row whose point lies beyond the arrays is left as it is; takeVisible skips the same
        // rows, so the two stay in step.
        if (point < m_data.x.size()) {
            m_x[static_cast<std::size_t>(row)]->setNumber(m_data.x[point]);
            m_y[static_cast<std::size_t>(row)]->setNumber(m_data.y[point]);
        }
    }
    m_count->setText(QString::number(m_data.count));
}

// Copies the cells into m_data at the points of the current block, so it must run before m_block
// changes; otherwise the values would land on other points. It works from the top, X before Y, and
// when not quiet it stops at the first cell that is no number, tells the user, puts the focus
// there and returns false. Values taken before that cell stay taken.
bool CustomTableDialog::takeVisible(bool quiet) {
    for (int row = 0; row < session::kRowsShown; ++row) {
        const auto point = static_cast<std::size_t>(session::PointOfRow(row + 1, m_block));
        if (point >= m_data.x.size()) {
            continue;
        }
        // X and Y are handled one by one, so in quiet mode an unreadable X still lets the Y of the
        // same row through, and the unreadable one keeps its last good value in m_data.
        for (auto [edit, values] : {std::pair{m_x[static_cast<std::size_t>(row)], &m_data.x},
                                    std::pair{m_y[static_cast<std::size_t>(row)], &m_data.y}}) {
            const auto value = edit->number();
            if (!value) {
                if (quiet) {
                    continue;  // the plot shows what is a number so far
                }
                m_host.tellUser({"QTX Configuration", kNotANumber, session::Icon::Exclamation,
                                 session::Buttons::Ok});
                edit->setFocus();
                return false;
            }
            (*values)[point] = *value;
        }
    }
    return true;
}

void CustomTableDialog::labelsAndEnabling() {
    for (int row = 0; row < session::kRowsShown; ++row) {
        const int point = session::PointOfRow(row + 1, m_block);
        m_labels[static_cast<std::size_t>(row)]->setText(QString::number(point));
        // A screen reader says which point a cell holds as the rows page on.
        m_x[static_cast<std::size_t>(row)]->setAccessibleName(tr("Point %1 input").arg(point));
        m_y[static_cast<std::size_t>(row)]->setAccessibleName(tr("Point %1 output").arg(point));
        // Rows past the count are only disabled. Their values stay in m_data and in the cells.
        const bool enabled = session::RowEnabled(row + 1, m_block, m_data.count);
        m_x[static_cast<std::size_t>(row)]->setEnabled(enabled);
        m_y[static_cast<std::size_t>(row)]->setEnabled(enabled);
    }
}

// The cells are taken while m_block still names the old block. If one is no number the page does
// not turn, so the user can mend it where it stands. At either end ClampBlock limits the move.
void CustomTableDialog::scrollBy(int blocks) {
    if (!takeVisible()) {
        return;
    }
    m_block = session::ClampBlock(m_block + blocks, m_data.count);
    showBlock();
    labelsAndEnabling();
    updatePlot();
}

// The cells are taken first because showBlock rewrites them. Lowering the count erases nothing:
// going from 10 points to 9 and back to 10 shows the tenth point with its old values.
void CustomTableDialog::changeCount(int delta) {
    if (!takeVisible()) {
        return;
    }
    m_data.count = session::ClampPointCount(m_data.count + delta);
    showBlock();
    labelsAndEnabling();
    updatePlot();
}

// Leaves the straight line from (0, 0) to (100, 100) as two points and zeros everywhere else. The
// cells are not taken first, since their contents are to be thrown away. Any answer but Yes
// changes nothing.
void CustomTableDialog::clearTable() {
    if (m_host.ask({"Clear custom curve table.", "Please confirm you want to do this ?",
                    session::Icon::Exclamation, session::Buttons::YesNo}) != session::Answer::Yes) {
        return;
    }
    m_data.x.fill(0.0f);
    m_data.y.fill(0.0f);
    m_data.x[1] = m_data.y[1] = 100.0f;
    m_data.count = 2;
    m_data.status.clear();
    m_block = 0;
    m_status->clear();
    showBlock();
    labelsAndEnabling();
    updatePlot();
}

void CustomTableDialog::showMessages(const std::vector<session::Message>& messages) {
    for (const auto& m : messages) {
        m_host.tellUser(m);
    }
}

// The cells are not read first because the file's points take their place. The chosen path becomes
// the one that Save writes to, and the view goes back to the first block.
void CustomTableDialog::open() {
    const auto path = m_askFileName({false, "csv", "*.csv", "Comma Separated Values (*.CSV)|*.CSV|",
                                     session::SessionController::DefaultFolder()});
    if (!path) {
        return;
    }
    m_filePath = *path;
    std::vector<session::Message> messages;
    session::ReadTableCsv(*path, m_data, messages);
    showMessages(messages);
    m_block = 0;
    showBlock();
    labelsAndEnabling();
    updatePlot();
}

// The cells are taken and the table checked before a name is asked for, so an invalid table is
// refused without a file dialog and without touching a file.
void CustomTableDialog::save(bool askName) {
    if (!takeVisible()) {
        return;
    }
    if (auto invalid = session::ValidateTable(m_data)) {
        m_host.tellUser(*invalid);
        return;
    }
    std::string target = m_filePath;
    // The name compared here is the initial value of m_filePath, spelling included. While it
    // stands no file has been chosen, so a plain Save asks for a name as Save As does; the two
    // spellings must be kept the same.
    if (askName || target == "utitled.csv") {
        const auto path = m_askFileName({true, "csv", "*.csv", "Custom curve files (*.CSV)|*.CSV|",
                                         session::SessionController::DefaultFolder()});
        if (!path) {
            return;
        }
        target = *path;
        m_filePath = target;
        setWindowTitle((askName ? tr("Custom Table - ") : tr("Custom table - ")) +
                       QFileInfo(QString::fromStdString(target)).fileName());
    } else {
        setWindowTitle(tr("Custom Table - ") + QString::fromStdString(target));
    }
    std::vector<session::Message> messages;
    session::WriteTableCsv(target, m_data, messages);
    showMessages(messages);
}

// The signal goes out only when all visible cells are numbers and the table passes its check, so
// whoever answers it finds the checked points in m_data.
void CustomTableDialog::download() {
    if (!takeVisible()) {
        return;
    }
    if (auto invalid = session::ValidateTable(m_data)) {
        m_host.tellUser(*invalid);
        return;
    }
    emit transferAsked(true);
}

// Returns true when the paste has been dealt with here, which includes a refusal, and false when
// the cell should do it itself. Rows go in from firstPoint downwards and may run on past the block
// that is shown.
bool CustomTableDialog::paste(int firstPoint) {
    const QString text = QApplication::clipboard()->text();
    if (session::PastesIntoOneCell(text.toStdString(), DesktopNumberFormat())) {
        return false;  // one plain value: the cell pastes it itself
    }
    const auto pasted = session::ParsePastedRows(text.toStdString(), DesktopNumberFormat());
    if (pasted.refusal) {
        m_host.tellUser(*pasted.refusal);
        return true;
    }
    // Saves edits in cells outside the pasted rows, which showBlock would otherwise overwrite. If
    // a cell is no number, true still keeps the text from going into the cell after the message.
    if (!takeVisible()) {
        return true;
    }
    int point = firstPoint;
    for (const auto& [x, y] : pasted.points) {
        // Rows that would go beyond the largest table are dropped; those before them are kept.
        if (point >= session::kMaxCurvePoints) {
            break;
        }
        m_data.x[static_cast<std::size_t>(point)] = x;
        m_data.y[static_cast<std::size_t>(point)] = y;
        ++point;
    }
    // After the loop point is one past the last row written. With 10 points, four rows pasted at
    // index 8 end at 12 and raise the count to 12; two rows pasted at index 3 end at 5 and leave
    // it at 10.
    m_data.count = session::ClampPointCount(std::max(m_data.count, point));
    showBlock();
    labelsAndEnabling();
    updatePlot();
    return true;
}

bool CustomTableDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            for (int row = 0; row < session::kRowsShown; ++row) {
                if (watched == m_x[static_cast<std::size_t>(row)] ||
                    watched == m_y[static_cast<std::size_t>(row)]) {
                    // When paste returns false the event goes on to the cell, which then inserts
                    // the single value as usual.
                    if (paste(session::PointOfRow(row + 1, m_block))) {
                        return true;
                    }
                }
            }
        }
        if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
            scrollBy(key->key() == Qt::Key_PageDown ? 1 : -1);
            // The key ends here; passed on, it could reach keyPressEvent as well and turn a second
            // page.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Serves the page keys when the focus is on something other than a cell, such as a button; the
// cells' own keys are caught in eventFilter.
void CustomTableDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        scrollBy(event->key() == Qt::Key_PageDown ? 1 : -1);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Draws from m_data and not from the cells, so callers take the cells first. All points up to the
// count are plotted, not just the block shown.
void CustomTableDialog::updatePlot() {
    QList<QPointF> all;
    QList<QPointF> wrong;
    const int count = std::clamp(m_data.count, 0, session::kMaxCurvePoints);
    for (int i = 0; i < count; ++i) {
        const QPointF p(static_cast<double>(m_data.x[static_cast<std::size_t>(i)]),
                        static_cast<double>(m_data.y[static_cast<std::size_t>(i)]));
        all.append(p);
        // Marks a point whose X does not rise above the one before it. For X values 0, 50, 50, 80
        // the third point is marked. Written as a negated comparison, it also catches a value that
        // is not a number.
        if (i > 0 &&
            !(m_data.x[static_cast<std::size_t>(i)] > m_data.x[static_cast<std::size_t>(i - 1)])) {
            wrong.append(p);
        }
    }
    m_line->replace(all);
    m_points->replace(all);
    m_wrong->replace(wrong);
    QList<QPointF> current;
    const int focused = focusedPoint();
    // A focused cell can lie past the count, for which there is no entry in the list.
    if (focused >= 0 && focused < count) {
        current.append(all[focused]);
    }
    m_current->replace(current);
    double xMin = 0.0, xMax = 1.0, yMin = 0.0, yMax = 1.0;
    if (!all.isEmpty()) {
        xMin = xMax = all.front().x();
        yMin = yMax = all.front().y();
        for (const auto& p : all) {
            xMin = std::min(xMin, p.x());
            xMax = std::max(xMax, p.x());
            yMin = std::min(yMin, p.y());
            yMax = std::max(yMax, p.y());
        }
    }
    // The margin is 5% of the span but at least 1, so the axes never shrink to nothing. X from 0
    // to 100 gives -5 to 105; a single point at 20 gives 19 to 21.
    const double xPad = std::max((xMax - xMin) * 0.05, 1.0);
    const double yPad = std::max((yMax - yMin) * 0.05, 1.0);
    for (QAbstractAxis* axis : m_chart->axes(Qt::Horizontal)) {
        axis->setRange(xMin - xPad, xMax + xPad);
    }
    for (QAbstractAxis* axis : m_chart->axes(Qt::Vertical)) {
        axis->setRange(yMin - yPad, yMax + yPad);
    }
}

// Cancel and Esc both arrive here. The base class is not called, so closing is left to the
// controller, which knows the dialog as one of its own.
void CustomTableDialog::reject() {
    m_controller.CloseDialog(session::Dialog::CustomTable);
}

}  // namespace tsl::ui
