/*
 * Keeps the batch run's output formats as two fixed lists, one for post-processing and one for
 * fusion, and stores the chosen list index of each mode in an INI file. Each function takes the
 * mode as a bool that selects both the list and the settings key. Loading returns the raw stored
 * value or the mode's default. UsableBatchFormatIndex is the step that brings that value into the
 * list's range before a selector uses it.
 */
#include "batch_format_settings.h"

#include "common/user_paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace {

// The two keys let one file hold both modes' choices side by side.
const char* Key(bool fusion) { return fusion ? "saveformat_fusion" : "saveformat_pp"; }

}  // namespace

const std::vector<SBatchFormat>& BatchFormats(bool fusion)
{
    // Function-local statics are built once on first call and returned by reference, so a caller
    // may keep the reference. QT_TRANSLATE_NOOP only marks the labels; they are translated where
    // they are shown.
    static const std::vector<SBatchFormat> processed = {
        {".tif", QT_TRANSLATE_NOOP("HDRBatchWindow", "TIF 8-Bit (*.tif)")},
        {".jpg", QT_TRANSLATE_NOOP("HDRBatchWindow", "Jpeg 8-Bit (*.jpg)")},
        {".tiff", QT_TRANSLATE_NOOP("HDRBatchWindow", "TIFF 16-Bit (*.tiff)")},
        {".png", QT_TRANSLATE_NOOP("HDRBatchWindow", "PNG 16-Bit (*.png)")},
        {".jp2", QT_TRANSLATE_NOOP("HDRBatchWindow", "Jpeg 16-Bit (*.jp2)")},
    };
    static const std::vector<SBatchFormat> fused = {
        {".hdr", QT_TRANSLATE_NOOP("HDRBatchWindow", "Radiance RGBE (*.hdr)")},
        {".exr", QT_TRANSLATE_NOOP("HDRBatchWindow", "Open EXR (*.exr)")},
        {".tif32", QT_TRANSLATE_NOOP("HDRBatchWindow", "TIFF 32-Bit (*.tif32)")},
        {".pfm", QT_TRANSLATE_NOOP("HDRBatchWindow", "Portable Floatmap 32-Bit (*.pfm)")},
    };
    return fusion ? fused : processed;
}

int BatchDefaultFormatIndex(bool fusion) { return fusion ? 0 : 1; }

QString BatchFormatSettingsPath() { return UserPaths::userFolder() + QStringLiteral("batchsaveformat.ini"); }

int LoadBatchFormatIndex(bool fusion)
{
    const QString path = BatchFormatSettingsPath();
    if (!QFileInfo::exists(path)) return BatchDefaultFormatIndex(fusion);
    const QSettings settings(path, QSettings::IniFormat);
    bool ok = false;
    // toInt sets ok to false for a missing key or non-numeric text, which falls back to the
    // default; a numeric value such as 7 passes through even when the list is shorter.
    const int index = settings.value(QLatin1String(Key(fusion))).toInt(&ok);
    return ok ? index : BatchDefaultFormatIndex(fusion);
}

void SaveBatchFormatIndex(bool fusion, int index)
{
    UserPaths::ensureUserFolder();
    QSettings settings(BatchFormatSettingsPath(), QSettings::IniFormat);
    settings.setValue(QLatin1String(Key(fusion)), index);
    settings.sync();
}

int UsableBatchFormatIndex(bool fusion, int index)
{
    // Example: the fusion list has 4 entries, so 4 or -1 becomes 0, while 3 in post-processing
    // mode stays 3.
    return index >= 0 && index < int(BatchFormats(fusion).size()) ? index : BatchDefaultFormatIndex(fusion);
}
