/*
 * Small helpers shared by the widgets: colours that follow the desktop's palette, line ends,
 * accessible names and announcements, and reading number fields. The colour helpers take the
 * current palette and leave the choice of shade to the session's functions. Only the text colour
 * keeps watching afterwards, through an event filter; the chart theme is set once per call.
 */
#include "ui/platform/widget_helpers.h"

#include <QApplication>
#include <QChart>

#include <QAccessible>
#include <QEvent>
#include <QPalette>

#include "session/pages/readable_colour.h"

#include "ui/pages/number_edit.h"
#include "ui/window/page_host.h"

namespace tsl::ui {

void FollowDesktopTheme(QChart* chart) {
    const QColor window = QApplication::palette().color(QPalette::Window);
    chart->setTheme(session::IsDark({window.red(), window.green(), window.blue()})
                        ? QChart::ChartThemeDark
                        : QChart::ChartThemeLight);
}

QString PlainLines(const std::string& text) {
    QString out = QString::fromStdString(text);
    // The longest ending goes first. If "\r\n" were replaced before it, "a\r\r\nb" would become
    // "a\r\nb", and the last step would then make two line ends of it, showing a blank line.
    out.replace(QStringLiteral("\r\r\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

namespace {
std::function<void(QWidget*, bool)>& AnnouncementObserver() {
    static std::function<void(QWidget*, bool)> observer;
    return observer;
}
}  // namespace

void SetAnnouncementObserver(std::function<void(QWidget* widget, bool alert)> observer) {
    AnnouncementObserver() = std::move(observer);
}

// The accessibility event is sent first, then the observer is called if one is set; an empty
// std::function must not be called.
void AnnounceChange(QWidget* widget, bool alert) {
    QAccessibleEvent changed(widget, alert ? QAccessible::Alert : QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    if (AnnouncementObserver()) {
        AnnouncementObserver()(widget, alert);
    }
}

QLabel* BuddyLabel(const QString& text, QWidget* field) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    // The ampersand marks the shortcut key in the label and would be noise in a spoken name:
    // "&Tag" is announced as "Tag".
    field->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return label;
}

namespace {

// Keeps a text readable: shaded against the widget's background now and again
// whenever the palette changes (a switch between a light and a dark desktop).
class ReadableText : public QObject {
  public:
    // The widget is the parent, so it deletes this object with itself and m_widget stays valid for
    // the filter's whole life.
    ReadableText(QWidget* widget, session::Rgb preferred)
        : QObject(widget), m_widget(widget), m_preferred(preferred) {
        widget->installEventFilter(this);
        apply();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange) {
            apply();
        }
        // The event is passed on, so the widget still handles the palette change itself.
        return QObject::eventFilter(watched, event);
    }

  private:
    void apply() {
        const QPalette current = m_widget->palette();
        // The widget's own roles are used, as its background need not be the Window colour.
        const QColor background = current.color(m_widget->backgroundRole());
        const auto shade = session::ReadableOn(
            m_preferred, {background.red(), background.green(), background.blue()});
        const QColor text(shade.red, shade.green, shade.blue);
        // Both roles are compared because both are set below; setPalette() sends a PaletteChange,
        // which comes back here through the filter.
        if (current.color(m_widget->foregroundRole()) == text &&
            current.color(QPalette::Text) == text) {
            return;  // also ends the change this call itself makes
        }
        // Only the text roles are the widget's own; the rest follows the desktop.
        QPalette palette;
        palette.setResolveMask(0);
        palette.setColor(m_widget->foregroundRole(), text);
        palette.setColor(QPalette::Text, text);
        m_widget->setPalette(palette);
    }

    QWidget* m_widget;
    session::Rgb m_preferred;
};

}  // namespace

void SetReadableTextColour(QWidget* widget, int red, int green, int blue) {
    new ReadableText(widget, {red, green, blue});
}

QPushButton* PushButton(const QString& text, const QString& name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Stops at the first field without a number, so the user gets one message at a time and the
// numbers read so far are discarded. With no fields the result is an empty vector, not nullopt.
std::optional<std::vector<float>> ReadNumbers(PageHost& host,
                                              std::initializer_list<NumberEdit*> fields) {
    std::vector<float> values;
    for (NumberEdit* field : fields) {
        const auto value = field->number();
        if (!value) {
            host.tellUser({"QTX Configuration", kNotANumber, session::Icon::Exclamation,
                           session::Buttons::Ok});
            field->setFocus();
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

}  // namespace tsl::ui
