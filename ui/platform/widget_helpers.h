#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class QChart;

namespace tsl::ui {

// Tells a screen reader that the widget's text changed (an operation began
// or ended), as an alert when it is a failure.
void AnnounceChange(QWidget* widget, bool alert = false);
// Tests hear the announcements here (the offscreen platform has no
// accessibility bridge to carry them); nullptr: none.
void SetAnnouncementObserver(std::function<void(QWidget* widget, bool alert)> observer);

class NumberEdit;
class PageHost;

// The program's texts end lines with "\r\r\n", "\r\n" or a lone "\r".
QString PlainLines(const std::string& text);

// A label that moves the focus to its field; the field is named after it.
QLabel* BuddyLabel(const QString& text, QWidget* field);

// A button that never becomes a dialog's default by taking the focus.
QPushButton* PushButton(const QString& text, const QString& name);

// Gives a text the colour it is meant to have, shaded just enough to be read
// on the palette's background (light or dark), and again when the palette changes.
// A chart in the desktop's light or dark: Qt Charts' dark theme on a dark
// palette. Called before the chart's own colours are set, as the theme resets them.
void FollowDesktopTheme(QChart* chart);

void SetReadableTextColour(QWidget* widget, int red, int green, int blue);

// The fields' numbers in order; nothing, after the standard message and with
// the focus on the field, when one of them holds no number.
std::optional<std::vector<float>> ReadNumbers(PageHost& host,
                                              std::initializer_list<NumberEdit*> fields);

}  // namespace tsl::ui
