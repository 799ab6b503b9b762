#pragma once

// Style sheets of the GUI widgets.
//
// Sheets written with style markers (STYLE_BACKGROUND, STYLE_BORDERCOLOR, ...) are resolved by the main
// window. Until one is installed (start-up, tests without a fake) nothing resolves: a widget that wants a
// resolved sheet then applies nothing rather than the raw marker text, and a colour read from a marker is
// unusable. GUI thread only.

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace GUI {

// The sheet with every style marker replaced; empty when no main window is installed.
std::optional<QString> ResolveStyleSheet(const QString& styleSheet);

// The colour of a single marker ("STYLE_BACKGROUND", "STYLE_SELECTCOLOR", ...): its resolved text read as
// a hexadecimal RGB number (base 16, no prefix). Empty when nothing resolves or the text is not a number.
std::optional<QColor> ResolveStyleColor(const QString& marker);

// Sets the sheet on the widget only when it differs from the widget's current one (setting a sheet costs a
// re-polish of the widget and its children). Returns whether it set it.
bool ApplyStyleSheet(QWidget* widget, const QString& styleSheet);

// Resolves the sheet and applies the result as ApplyStyleSheet does; nothing when nothing resolves.
bool ApplyResolvedStyleSheet(QWidget* widget, const QString& styleSheet);

// "COLOR_TAG" replaced, case-sensitively, by the colour's name ("#rrggbb").
QString ReplaceColorTag(QString styleSheet, const QColor& colour);

// Rich-text tool tip in the program's form: "<H4><p>" + text + "</p></H4><p></p>".
QString ToolTipText(const QString& text);

}  // namespace GUI
