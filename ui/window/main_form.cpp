/*
 * Builds the form's widgets and moves text between them and a session view state. The constructor
 * creates each field first and only then arranges them, session data on the left, mode, live
 * values, status and pages on the right. After that, showView pushes a whole view state into the
 * widgets, while readView takes back just the texts a user can type. The communications light is
 * driven separately through showIndicator, and progress and pages are left for the form's owner to
 * fill.
 */
#include "ui/window/main_form.h"

#include "ui/platform/widget_helpers.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tsl::ui {

namespace {

// `spoken`: what a screen reader says for it; a row's caption when empty.
QLabel* valueLabel(const QString& name, const QString& spoken = {}) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setAccessibleName(spoken);
    label->setTextFormat(Qt::PlainText);  // device text is never markup
    label->setFrameShape(QFrame::StyledPanel);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLineEdit* textEdit(const QString& name, int limit) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    // Qt cuts typed, pasted and programmatically set text to this length, counted in UTF-16 units
    // and not in bytes.
    edit->setMaxLength(limit);
    return edit;
}

// The layout makes the content a child of the box; the box itself has no parent until the caller
// adds it to a layout.
QGroupBox* titled(const QString& title, QWidget* content) {
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

}  // namespace

// Widgets start without a parent and become the form's children once the outer layout is installed
// at the end, so one that is created but never laid out would not be deleted with the form.
MainForm::MainForm(QWidget* parent) : QWidget(parent) {
    caption = valueLabel(QStringLiteral("programStatus"));
    caption->setAlignment(Qt::AlignCenter);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    identity = valueLabel(QStringLiteral("deviceId"));
    // Room for three lines of text plus 8 pixels, so a short identity does not shrink the row.
    identity->setMinimumHeight(identity->fontMetrics().height() * 3 + 8);
    tag = textEdit(QStringLiteral("tag"), 8);
    day = valueLabel(QStringLiteral("day"), tr("Programmed day"));
    month = valueLabel(QStringLiteral("month"), tr("Programmed month"));
    year = valueLabel(QStringLiteral("year"), tr("Programmed year"));
    descriptor = textEdit(QStringLiteral("descriptor"), 16);
    message = textEdit(QStringLiteral("message"), 32);
    summary = new QPlainTextEdit;
    summary->setObjectName(QStringLiteral("deviceConfiguration"));
    summary->setAccessibleName(tr("Device Configuration"));
    summary->setReadOnly(true);
    summary->setMinimumHeight(summary->fontMetrics().height() * 8);
    progress = new QProgressBar;
    progress->setAccessibleName(tr("Progress of the operation"));
    progress->setObjectName(QStringLiteral("progress"));
    progress->setRange(0, 100);
    progress->setValue(0);

    mode = new QComboBox;
    mode->setObjectName(QStringLiteral("measurementMode"));
    mode->setAccessibleName(tr("Measurement Mode"));
    // The position in this list is the mode's index: showView selects by it and the main window
    // passes it on, so 0 is Frequency and 4 is Contact Closure. Reordering the items changes what
    // an index means.
    mode->addItems({tr("Frequency"), tr("Period"), tr("Pulse Width High"), tr("Pulse Width Low"),
                    tr("Contact Closure")});
    pv = new QLineEdit;
    pv->setObjectName(QStringLiteral("pv"));
    pv->setAccessibleName(tr("Primary variable"));
    pv->setReadOnly(true);
    QFont pvFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    pvFont.setBold(true);
    pvFont.setPointSize(pvFont.pointSize() + 4);
    pv->setFont(pvFont);
    SetReadableTextColour(pv, 0, 0, 139);  // dark blue
    current = valueLabel(QStringLiteral("loopCurrent"), tr("Loop current (mA)"));
    percent = valueLabel(QStringLiteral("percentOfRange"), tr("Percent of range"));
    deviceStatus = valueLabel(QStringLiteral("deviceStatus"), tr("Device Status"));
    deviceStatus->setWordWrap(true);
    comms = valueLabel(QStringLiteral("communications"), tr("Communications"));
    indicator = new QLabel;
    indicator->setObjectName(QStringLiteral("commsIndicator"));
    indicator->setFixedSize(16, 16);
    // Needs the indicator label to exist already, as it sets that label's style sheet.
    showIndicator(session::Indicator::None);
    pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("pages"));
    pages->setAccessibleName(tr("Configuration pages"));

    auto* left = new QGridLayout;
    int row = 0;
    // Adds one caption and field pair and moves on to the next row. A field that has no spoken
    // name yet gets the caption without its mnemonic mark, so "T&ag" is spoken as "Tag".
    auto addRow = [&](const QString& text, QWidget* field) {
        auto* label = new QLabel(text);
        // The buddy is what makes a mnemonic work: Alt+A in "T&ag" moves the focus to the tag
        // field.
        label->setBuddy(field);
        if (field->accessibleName().isEmpty()) {
            field->setAccessibleName(QString(text).remove(QLatin1Char('&')));
        }
        left->addWidget(label, row, 0);
        left->addWidget(field, row, 1);
        ++row;
    };
    addRow(tr("Program Status"), caption);
    addRow(tr("Device Id"), identity);
    addRow(tr("T&ag"), tag);
    // addRow takes a single widget, so the three date labels share a container, without margins to
    // line up with the other rows.
    auto* date = new QWidget;
    auto* dateLayout = new QHBoxLayout(date);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    dateLayout->addWidget(day);
    dateLayout->addWidget(month);
    dateLayout->addWidget(year);
    addRow(tr("Programmed Date"), date);
    addRow(tr("Descri&ptor"), descriptor);
    addRow(tr("Messa&ge"), message);
    left->addWidget(new QLabel(tr("Device Configuration")), row++, 0, 1, 2);
    left->addWidget(summary, row++, 0, 1, 2);
    left->addWidget(progress, row++, 0, 1, 2);
    // Gives spare height to the summary. Six addRow calls fill rows 0 to 5, the heading takes 6,
    // the summary 7 and the progress bar 8, leaving row at 9; 9 - 2 is 7. Adding a row after the
    // summary means changing the 2.
    left->setRowStretch(row - 2, 1);

    auto* variables = new QWidget;
    auto* variablesLayout = new QGridLayout(variables);
    variablesLayout->addWidget(pv, 0, 0, 1, 2);
    variablesLayout->addWidget(current, 1, 0);
    variablesLayout->addWidget(new QLabel(tr("mA")), 1, 1);
    variablesLayout->addWidget(percent, 2, 0);
    variablesLayout->addWidget(new QLabel(tr("Percent")), 2, 1);

    auto* communications = new QWidget;
    auto* commsLayout = new QHBoxLayout(communications);
    commsLayout->addWidget(indicator);
    commsLayout->addWidget(comms, 1);

    auto* right = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(titled(tr("Measurement Mode"), mode));
    top->addWidget(titled(tr("Communications"), communications));
    right->addLayout(top);
    auto* middle = new QHBoxLayout;
    middle->addWidget(titled(tr("Variables"), variables), 1);
    middle->addWidget(titled(tr("Device Status"), deviceStatus), 1);
    right->addLayout(middle);
    right->addWidget(pages, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    // With the left side's 2, spare width is shared two fifths to three fifths.
    layout->addLayout(right, 3);
}

void MainForm::showView(const session::ViewState& v) {
    // Compared first so that a screen reader hears a change of status, not every refresh.
    if (caption->text().toStdString() != v.caption) {
        caption->setText(QString::fromStdString(v.caption));
        AnnounceChange(caption);  // IDLE, UPLOADING, ...
    }
    identity->setText(PlainLines(v.identity));
    // Setting a line edit's text moves the cursor to the end and drops selection and undo history,
    // so an unchanged text is left alone. The descriptor and message below follow the same rule.
    if (tag->text().toStdString() != v.tag) {
        tag->setText(QString::fromStdString(v.tag));
    }
    day->setText(QString::number(v.day));
    month->setText(QString::fromStdString(v.month));
    year->setText(QString::number(v.year));
    if (descriptor->text().toStdString() != v.descriptor) {
        descriptor->setText(QString::fromStdString(v.descriptor));
    }
    if (message->text().toStdString() != v.message) {
        message->setText(QString::fromStdString(v.message));
    }
    summary->setPlainText(PlainLines(v.summary));
    if (mode->currentIndex() != v.modeIndex) {
        // The main window treats an index change as the user choosing a mode; without the blocker,
        // showing the session's mode would be sent back to the controller as a new choice.
        const QSignalBlocker quiet(mode);
        mode->setCurrentIndex(v.modeIndex);
    }
    pv->setText(QString::fromStdString(v.pvText));
    current->setText(QString::fromStdString(v.currentText));
    percent->setText(QString::fromStdString(v.percentText));
    deviceStatus->setText(PlainLines(v.deviceStatus));
    comms->setText(QString::fromStdString(v.comms));
}

// Overwrites three members and leaves the rest of the given state as it was. The strings are
// UTF-8, so a tag of 8 accented letters can come out as 16 bytes.
void MainForm::readView(session::ViewState& v) const {
    v.tag = tag->text().toStdString();
    v.descriptor = descriptor->text().toStdString();
    v.message = message->text().toStdString();
}

void MainForm::showIndicator(session::Indicator state) {
    // Stays in force for None, which leaves just the gray outline.
    QString colour = QStringLiteral("transparent");
    switch (state) {
        case session::Indicator::DarkGreen:
            colour = QStringLiteral("rgb(0, 110, 0)");
            break;
        case session::Indicator::BrightGreen:
            colour = QStringLiteral("rgb(0, 230, 0)");
            break;
        case session::Indicator::Red:
            colour = QStringLiteral("rgb(255, 0, 0)");
            break;
        case session::Indicator::DarkRed:
            colour = QStringLiteral("rgb(128, 0, 0)");
            break;
        case session::Indicator::None:
            break;
    }
    // A radius of 8 on the fixed 16 by 16 label draws a circle; changing one size means changing
    // the other.
    indicator->setStyleSheet(QStringLiteral("border-radius: 8px; border: 1px solid gray; "
                                            "background: %1;")
                                 .arg(colour));
    // Keeps the state readable as a number, without parsing the style sheet.
    indicator->setProperty("state", static_cast<int>(state));
}

}  // namespace tsl::ui
