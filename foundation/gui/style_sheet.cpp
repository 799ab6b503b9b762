/*
 * Wraps the main window's style service. Sheets resolve through MainWindowServices only while an
 * instance exists. A colour is read from a resolved marker as hexadecimal text, and applying a
 * sheet skips one equal to the widget's current sheet.
 */
#include "gui/style_sheet.h"

#include "main_window_services.h"

#include <QWidget>

namespace GUI {

std::optional<QString> ResolveStyleSheet(const QString& styleSheet)
{
    MainWindowServices* services = MainWindowServices::instance();
    // With no instance (start-up, tests), nothing resolves and callers apply nothing.
    if (!services)
        return std::nullopt;
    return services->getStyleSheet(styleSheet);
}

std::optional<QColor> ResolveStyleColor(const QString& marker)
{
    const std::optional<QString> text = ResolveStyleSheet(marker);
    if (!text)
        return std::nullopt;
    bool ok = false;
    // Surrounding whitespace is trimmed first: " 1e1e1e " parses to 0x1E1E1E.
    const uint rgb = text->trimmed().toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgb(QRgb(rgb));
}

bool ApplyStyleSheet(QWidget* widget, const QString& styleSheet)
{
    if (!widget || widget->styleSheet() == styleSheet)
        return false;
    widget->setStyleSheet(styleSheet);
    return true;
}

bool ApplyResolvedStyleSheet(QWidget* widget, const QString& styleSheet)
{
    const std::optional<QString> resolved = ResolveStyleSheet(styleSheet);
    if (!resolved)
        return false;
    return ApplyStyleSheet(widget, *resolved);
}

QString ReplaceColorTag(QString styleSheet, const QColor& colour)
{
    // Replaces every occurrence, in the copy taken by value.
    return styleSheet.replace(QStringLiteral("COLOR_TAG"), colour.name(), Qt::CaseSensitive);
}

QString ToolTipText(const QString& text) { return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>"); }

}  // namespace GUI
