#include "hand_over_file.h"

#include "common/log.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// The number N of an image element named "Image%04d", or -1 for any other name. The name is matched by its
// form rather than by trying every N below the count: the count comes from the file, and a huge one would
// otherwise cost billions of comparisons per element.
int imageElementNumber(QStringView name)
{
    static const QLatin1String prefix("Image");
    if (!name.startsWith(prefix) || name.size() <= prefix.size() || name.size() > prefix.size() + 10) return -1;
    const QStringView digits = name.mid(prefix.size());
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    bool ok = false;
    const int number = digits.toInt(&ok);
    if (!ok) return -1;
    // Only the canonical spelling counts: "Image12" or "Image00012" are not image 12.
    if (QString::asprintf("Image%04d", number) != name) return -1;
    return number;
}

} // namespace

SHandOverFile CHandOverFile::Parse(const QString& text)
{
    SHandOverFile result;
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Invalid) {
            // An empty or cut-off text simply ends; only broken markup is worth a line.
            if (reader.error() != QXmlStreamReader::PrematureEndOfDocumentError) LogPrintf("Invalid token found\n");
            result.invalidToken = true;
            break;
        }
        if (!reader.isStartElement()) continue;
        const QString name = reader.name().toString();
        const int imageNumber = imageElementNumber(name);
        const bool known = name == QLatin1String("SourceApplication") || name == QLatin1String("ImageCount") ||
                           name == QLatin1String("ImportPath") || name == QLatin1String("ExportPath") ||
                           name == QLatin1String("PluginType") || name == QLatin1String("ExportImage") ||
                           name == QLatin1String("SourcePath") || imageNumber >= 0;
        if (!known) continue;
        const QString value = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        if (reader.hasError()) {
            // A value cut short by an error is not a value; the values before it stay.
            LogPrintf("Invalid token found\n");
            result.invalidToken = true;
            break;
        }
        if (name == QLatin1String("SourceApplication")) {
            result.sourceApplication = value;
        } else if (name == QLatin1String("ImageCount")) {
            bool ok = false;
            const int count = value.toInt(&ok);
            result.imageCount = ok ? count : 0;
        } else if (name == QLatin1String("ImportPath")) {
            result.importPath = value;
        } else if (name == QLatin1String("ExportPath")) {
            result.exportPath = value;
        } else if (name == QLatin1String("PluginType")) {
            result.pluginType = value;
        } else if (name == QLatin1String("ExportImage")) {
            result.exportImage = value;
        } else if (name == QLatin1String("SourcePath")) {
            result.sourcePath = value == QLatin1String("NA") ? QString() : value + QLatin1Char('/');
        } else if (imageNumber < result.imageCount) {
            result.images.append(result.importPath + QLatin1Char('/') + value);
        }
    }
    return result;
}

SHandOverFile CHandOverFile::Read(const QString& path)
{
    QFile file(path);
    QString text;
    if (file.open(QIODevice::ReadOnly)) text = QString::fromLocal8Bit(file.readAll());
    return Parse(text);
}
