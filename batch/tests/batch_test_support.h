#pragma once

// What the batch tests share: style markers resolved to plain values, as a main window would, so a sheet
// that went through the main window is told apart from one that did not and Qt parses every sheet.

#include <QRegularExpression>
#include <QString>

inline QString ResolveTestStyleMarkers(const QString& sheet)
{
    QString out = sheet;
    out.replace(QRegularExpression(QStringLiteral("#STYLE_[A-Z]+([+-][0-9]+)?")), QStringLiteral("#404040"));
    out.replace(QRegularExpression(QStringLiteral("STYLE_BORDERRADIUS([+-][0-9]+)?")), QStringLiteral("3px"));
    return out;
}
