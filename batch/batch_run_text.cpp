/*
 * Builds the result file names and the progress line's text from their arguments alone; the
 * existence test and the translation come in as function parameters. BatchUniqueOutputName
 * combines BatchOutputName and BatchOutputPath, and BatchProgressLine appends
 * BatchRemainingTimeText to the count.
 */
#include "batch_run_text.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>

namespace {

// Source texts in the context "HDRBatchWindow", translated by the caller's function.
const char* const kRemaining = QT_TRANSLATE_NOOP("HDRBatchWindow", "geschätze Restzeit");
const char* const kMinutes = QT_TRANSLATE_NOOP("HDRBatchWindow", "Minuten");
const char* const kMinute = QT_TRANSLATE_NOOP("HDRBatchWindow", "Minute");
const char* const kSeconds = QT_TRANSLATE_NOOP("HDRBatchWindow", "Sekunden");
const char* const kSecond = QT_TRANSLATE_NOOP("HDRBatchWindow", "Sekunde");
const char* const kDone = QT_TRANSLATE_NOOP("HDRBatchWindow", "abgeschlossen");

}  // namespace

QString BatchOutputName(const QString& title, const QString& extension) { return title + extension; }

QString BatchOutputPath(const QString& target, const QString& name) { return target + QStringLiteral("/") + name; }

QString BatchUniqueOutputName(const QString& target, const QString& title, const QString& extension,
                              const std::function<bool(const QString& path)>& exists)
{
    // An empty std::function falls back to checking the real file system.
    const auto taken = [&exists](const QString& path) { return exists ? exists(path) : QFileInfo::exists(path); };
    QString name = BatchOutputName(title, extension);
    // The counter is unbounded in principle; a folder cannot hold more names than an int counts.
    for (int counter = 0; taken(BatchOutputPath(target, name)); ++counter)
        name = QStringLiteral("%1_%2%3").arg(title).arg(counter).arg(extension);
    return name;
}

QString BatchRemainingTimeText(double remainingMs, const BatchTranslate& translate)
{
    // The seconds are the remainder within the minute and the minutes are whole minutes: 125,400
    // ms gives 2 minutes and 5 seconds.
    const qint64 seconds = qint64(std::floor(remainingMs / 1000.0)) % 60;
    const qint64 minutes = qint64(std::floor(remainingMs / 60000.0));
    // Below 1000 ms both parts are 0, so the text is empty. Any negative estimate also gives
    // empty, because the floor and C++'s remainder keep both parts at or below 0.
    if (minutes <= 0 && seconds <= 0) return QString();
    QString text = QStringLiteral(" - ") + translate(kRemaining) + QStringLiteral(": ");
    // Singular and plural are chosen per part, and a part of 0 is left out, so 60,000 ms gives
    // only "1 Minute " with a trailing space.
    if (minutes > 1)
        text += QString::number(minutes) + QStringLiteral(" ") + translate(kMinutes) + QStringLiteral(" ");
    else if (minutes == 1)
        text += QStringLiteral("1 ") + translate(kMinute) + QStringLiteral(" ");
    if (seconds > 1)
        text += QString::number(seconds) + QStringLiteral(" ") + translate(kSeconds);
    else if (seconds == 1)
        text += QStringLiteral("1 ") + translate(kSecond);
    return text;
}

QString BatchProgressLine(int done, int active, double remainingMs, const BatchTranslate& translate)
{
    // Example: done 3 and active 5 give "3/5 abgeschlossen" in the caller's translation, followed
    // by the time text.
    return QStringLiteral("%1/%2 ").arg(done).arg(active) + translate(kDone) +
           BatchRemainingTimeText(remainingMs, translate);
}
