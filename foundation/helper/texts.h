#pragma once

// Shortening, size texts, translation of composed texts and file names of stored paths.

#include <QString>
#include <QtGlobal>

class QFont;

namespace Helper {

// n >= length: text; n > 1: the first n / 2 characters, filler, the last n − n / 2 characters; else "".
QString ElideMiddle(const QString& text, const QString& filler, int n);
// The longest ElideMiddle(text, filler, n) whose width in font is at most maxWidth less twice the font's
// average character width; "" when maxWidth or that width is 0 or less.
QString ElideTextToWidth(const QString& text, const QString& filler, const QFont& font, int maxWidth);
// "<m> MB" below 1000 MB, else "<m> GB", m rounded to one decimal after the unit is chosen.
QString MemorySizeText(quint32 bytes);
// text split at every separator (case-sensitive, empty parts kept), each part translated in context and
// the translations joined with joiner; "" unless context, text and separator are all non-empty. Context and
// parts reach the translator as UTF-8, the encoding of our translation sources.
QString TranslateParts(const QString& context, const QString& text, const QString& separator,
                       const QString& joiner);
// The shorter of the texts after the last "\\" and after the last "/": stored paths may come from systems
// with either separator. A path with neither is its own file name.
QString GetFileName(const QString& path);

}  // namespace Helper
