/*
 * Text helpers for middle elision and fitting to a pixel width, memory-size texts, translation of
 * separator-joined parts, and file names of paths with either separator. ElideTextToWidth searches
 * downward through ElideMiddle's lengths.
 */
#include "helper/texts.h"

#include "helper/maths.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QStringList>

namespace Helper {

QString ElideMiddle(const QString& text, const QString& filler, int n)
{
    if (n >= text.size()) return text;
    // Example: a 10-character text with n = 5 gives the first 2 characters, filler, then the last
    // 3.
    if (n > 1) return text.left(n / 2) + filler + text.right(n - n / 2);
    return QString();
}

QString ElideTextToWidth(const QString& text, const QString& filler, const QFont& font, int maxWidth)
{
    if (maxWidth <= 0) return QString();
    const QFontMetrics metrics(font);
    // In 64 bits: a width near INT_MIN less the margin would wrap to a large positive width.
    const qint64 available = qint64(maxWidth) - 2 * qint64(metrics.averageCharWidth());
    if (available <= 0) return QString();
    QString result;
    // Counting down from the full length, the first fit is the longest; n = 0 yields "", whose
    // width 0 always fits, so the loop ends with a result.
    for (int n = static_cast<int>(text.size()); n >= 0; --n) {
        result = ElideMiddle(text, filler, n);
        if (metrics.horizontalAdvance(result) <= available) break;
    }
    return result;
}

QString MemorySizeText(quint32 bytes)
{
    // 1048576 bytes per MB; for example, 1572864 bytes gives 1.5 MB.
    float m = static_cast<float>(bytes) / 1048576.0f;
    QString unit = QStringLiteral("MB");
    if (!(m < 1000.0f)) {   // the unit is chosen before rounding: 999.96 MB stays in MB
        m /= 1024.0f;
        unit = QStringLiteral("GB");
    }
    m = static_cast<float>(RoundToInt(m * 10.0f)) / 10.0f;
    return QStringLiteral("%1 %2").arg(QString::number(m, 'g', 6), unit);
}

QString TranslateParts(const QString& context, const QString& text, const QString& separator,
                       const QString& joiner)
{
    if (context.isEmpty() || text.isEmpty() || separator.isEmpty()) return QString();
    const QByteArray contextUtf8 = context.toUtf8();
    QStringList parts = text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    for (QString& part : parts) part = QCoreApplication::translate(contextUtf8.constData(), part.toUtf8().constData());
    return parts.join(joiner);
}

QString GetFileName(const QString& path)
{
    // lastIndexOf gives -1 when the character is absent, so mid(0) keeps the whole path;
    // "a/b\\c.txt" gives "c.txt" after the backslash, shorter than "b\\c.txt".
    const QString afterBackslash = path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
    const QString afterSlash = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return afterBackslash.size() <= afterSlash.size() ? afterBackslash : afterSlash;
}

}  // namespace Helper
