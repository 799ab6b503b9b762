#include "batch_run_text.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>

QString BatchOutputName(const QString& title, const QString& extension) { return title + extension; }

QString BatchOutputPath(const QString& target, const QString& name) { return target + QStringLiteral("/") + name; }

QString BatchUniqueOutputName(const QString& target, const QString& title, const QString& extension,
                              const std::function<bool(const QString& path)>& exists)
{
    const auto taken = [&exists](const QString& path) { return exists ? exists(path) : QFileInfo::exists(path); };
    QString name = BatchOutputName(title, extension);
    // The counter is unbounded in principle; a folder cannot hold more names than an int counts.
    for (int counter = 0; taken(BatchOutputPath(target, name)); ++counter)
        name = QStringLiteral("%1_%2%3").arg(title).arg(counter).arg(extension);
    return name;
}

QString BatchRemainingTimeText(double remainingMs, const BatchTranslate& translate)
{
    const qint64 seconds = qint64(std::floor(remainingMs / 1000.0)) % 60;
    const qint64 minutes = qint64(std::floor(remainingMs / 60000.0));
    if (minutes <= 0 && seconds <= 0) return QString();
    QString text = QStringLiteral(" - ") + translate(QT_TRANSLATE_NOOP("HDRBatchWindow", "geschätze Restzeit")) + QStringLiteral(": ");
    if (minutes > 1)
        text += QString::number(minutes) + QStringLiteral(" ") + translate(QT_TRANSLATE_NOOP("HDRBatchWindow", "Minuten")) + QStringLiteral(" ");
    else if (minutes == 1)
        text += QStringLiteral("1 ") + translate(QT_TRANSLATE_NOOP("HDRBatchWindow", "Minute")) + QStringLiteral(" ");
    if (seconds > 1)
        text += QString::number(seconds) + QStringLiteral(" ") + translate(QT_TRANSLATE_NOOP("HDRBatchWindow", "Sekunden"));
    else if (seconds == 1)
        text += QStringLiteral("1 ") + translate(QT_TRANSLATE_NOOP("HDRBatchWindow", "Sekunde"));
    return text;
}

QString BatchProgressLine(int done, int active, double remainingMs, const BatchTranslate& translate)
{
    return QStringLiteral("%1/%2 ").arg(done).arg(active) + translate(QT_TRANSLATE_NOOP("HDRBatchWindow", "abgeschlossen")) +
           BatchRemainingTimeText(remainingMs, translate);
}
