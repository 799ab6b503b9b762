// The exposure series' project data: its keys in the project settings, its image and weight map as
// buffer files in the data folder, and the parallel data-buffer helpers.
//
// Project files come from other people and every undo point is a complete save, so: every size and count
// read from a project is checked before anything is allocated; a save writes each buffer set
// all-or-nothing (SaveBufferToFiles) and never touches the image in memory (the codec works on a copy);
// a missing or damaged image file ends the load with a message instead of a black image.

#include "data_buffers.h"
#include "exposure_series.h"

#include "alignment_thread.h"
#include "buffer_files.h"

#include "common/log.h"
#include "mp_state.h"
#include "progress.h"
#include "white_balance.h"

#include <QCoreApplication>
#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Progress step of a project save; all its messages go to this step.
constexpr int SaveStep = 9;
// Progress step of a project load, where every failure message of the load is posted.
constexpr int LoadStep = 10;
// Largest width or height accepted from a project.
constexpr int MaxSide = 32767;
// Largest pixel count accepted. 32767 x 16384 = 536,854,528 passes; 32767 x 32767 does not.
constexpr std::int64_t MaxArea = 536870911;
// Written to the log ahead of the save and load headings.
const char* const ProjectRule = "_____________________________________________________________\n";

// Translates in the CExposureSeries context, like the rest of the series' texts.
QString TrSeries(const char* text) { return QCoreApplication::translate("CExposureSeries", text); }

// "<dataFolder>/CMap0000.dat": the index is zero-padded to four digits, and only index 0 is ever
// written.
QString ImagePath(const QString& dataFolder) { return dataFolder + QStringLiteral("/CMap%1.dat").arg(0, 4, 10, QLatin1Char('0')); }
// The weight map's set, "<dataFolder>/MWMap0000.dat", named like the image's set.
QString WeightPath(const QString& dataFolder) { return dataFolder + QStringLiteral("/MWMap%1.dat").arg(0, 4, 10, QLatin1Char('0')); }
// "Exposure0000": the settings group of the single stored exposure.
QString ExposureGroup() { return QStringLiteral("Exposure%1").arg(0, 4, 10, QLatin1Char('0')); }
// "Exposure0000/<name>", a key inside that group.
QString ExposureKey(const char* name) { return ExposureGroup() + QLatin1Char('/') + QLatin1String(name); }

// For example "<text> ... 1/1": %0 takes i and %1 takes n.
QString ProgressCount(const char* text, int i, int n)
{
    return TrSeries(text) + QStringLiteral(" ... %0/%1").arg(i).arg(n);
}

// The translated "Dateifehler:" prefix, a space, then the translated detail.
QString FileErrorText(const char* detail) { return TrSeries("Dateifehler:") + QStringLiteral(" ") + TrSeries(detail); }

void LogRefused(const char* key)
{
    LogPrintf("CExposureSeries::LoadProject -> refused the value of %s\n", key);
}

// A size key: an integer 1..32767, else -1.
int ReadSide(QSettings* settings, const char* key)
{
    // Parsed as a 64-bit integer, so a huge value fails the range check instead of wrapping. "0",
    // "40000" and text all give -1.
    if (!settings->contains(QLatin1String(key))) return -1;
    bool ok = false;
    const qlonglong v = settings->value(QLatin1String(key)).toLongLong(&ok);
    return ok && v >= 1 && v <= MaxSide ? int(v) : -1;
}

// A float key of the exposure: finite values clamped to 0..1; absent, unreadable or non-finite: 0.0.
float ReadUnitFloat(QSettings* settings, const char* name)
{
    // 1.5 becomes 1.0 and is logged; "abc" and NaN become 0.0 and are logged. An absent key gives
    // 0.0 without a log line.
    const QString key = ExposureKey(name);
    if (!settings->contains(key)) return 0.0f;
    bool ok = false;
    const double v = settings->value(key).toDouble(&ok);
    if (!ok || !std::isfinite(v)) {
        LogRefused(qPrintable(key));
        return 0.0f;
    }
    // Out-of-range values are logged and still used, clamped.
    if (v < 0.0 || v > 1.0) LogRefused(qPrintable(key));
    return float(std::clamp(v, 0.0, 1.0));
}

// An absent key reads as false.
bool ReadBool(QSettings* settings, const char* name) { return settings->value(ExposureKey(name), false).toBool(); }

}  // namespace

// Returns 1 only when the project claims at least one exposure but has no "Exposure0000" group.
// Null settings or an unreadable size give 0.
int CExposureSeries::MissingProjectExposure(QSettings* settings)
{
    if (!settings) return 0;
    bool ok = false;
    const int count = settings->value("ExposureSeries/Size", 0).toInt(&ok);
    if (!ok || count < 1) return 0;
    return settings->childGroups().contains(ExposureGroup()) ? 0 : 1;
}

void CExposureSeries::SaveProject(QSettings* settings, const QString& dataFolder)
{
    // Posted before the null check, so a save with no settings still reports progress and writes
    // the data files.
    HDRProgressThread::PostMessage(SaveStep, TrSeries("Speichere Projektdatei."), 0);
    const int count = Count();
    if (settings) {
        // Sizes are written as unsigned values; the load reads them back through ReadSide.
        settings->setValue("ExposureSeries/Size", uint(count));
        settings->setValue("ExposureSeries/Width", uint(m_iWidth));
        settings->setValue("ExposureSeries/Height", uint(m_iHeight));
        settings->setValue("ExposureSeries/WidthPrev", uint(m_iPreviewWidth));
        settings->setValue("ExposureSeries/HeightPrev", uint(m_iPreviewHeight));
        // Stored so a load can restore the engine's preview scaling instead of recomputing it.
        settings->setValue("ExposureSeries/ScalingFactor", double(MP_UI_GetPreviewScalingFactor()));
    }
    const double start = MP_GetTimestamp();
    LogPrintf("%s", ProjectRule);
    LogPrintf("Save Project\n");
    // The engine buffer is cleared before the save's tasks allocate.
    MP_ClearBuffer();

    // Read once here: every task of this save uses the same switch, level, piece plan and save mode.
    const SBufferFileSettings fileSettings = SBufferFileSettings::Current();
    // The pool is sized by the engine's estimate for the full size with a factor of 14.
    const int threads = MP_UI_GetMaxImagesInMemory(m_iWidth, m_iHeight, 14);
    if (MP_UI_GetLogOutput()) LogPrintf("Using up to %d threads at 64BIT\n", threads);
    CAlignmentThreadPool pool(threads);

    const QString imagePath = ImagePath(dataFolder), weightPath = WeightPath(dataFolder);
    // Sets this save does not rewrite would otherwise outlive the data they belonged to.
    if (count == 0) {
        RemoveBufferFiles(imagePath);
        RemoveBufferFiles(weightPath);
    } else if (m_vExposures.front()->m_bSynthetic) {
        RemoveBufferFiles(imagePath);
    }

    // Only the first exposure is stored; the keys and files carry index 0.
    if (count > 0) {
        CExposure* e = m_vExposures.front();
        if (settings) {
            settings->setValue(ExposureKey("FileName"), e->GetFileName());
            settings->setValue(ExposureKey("FilePath"), e->GetFilePath());
            settings->setValue(ExposureKey("Active"), e->m_bActive);
            settings->setValue(ExposureKey("Master"), e->m_bMaster);
            settings->setValue(ExposureKey("Dark"), e->m_bDark);
            settings->setValue(ExposureKey("Flat"), e->m_bFlat);
            settings->setValue(ExposureKey("Synthetic"), e->m_bSynthetic);
            settings->setValue(ExposureKey("GlobalWeight"), double(e->m_fGlobalWeight));
            settings->setValue(ExposureKey("ExposureValue"), double(e->m_fExposureValue));
            settings->setValue(ExposureKey("AvgLuminance"), double(e->m_fAvgLuminance));
        }
        // Task 16 writes the image to the first file set and the weight map to the second, with
        // this save's file settings.
        CAlignmentThread* task = pool.AddTask(16);
        task->m_pExposure = e;
        task->m_iExposureIndex = 0;
        task->m_iWidth = e->m_iWidth;
        task->m_iHeight = e->m_iHeight;
        task->m_strFile1 = imagePath;
        task->m_strFile2 = weightPath;
        task->m_FileSettings = fileSettings;
        // Progress 0.75 / count: with one exposure, 0.75 before the wait.
        HDRProgressThread::PostMessageWithProgress(
            SaveStep, ProgressCount("Belichtungsreihenbild wird komprimiert", 1, count), 0, 0.75f / float(count));
    }

    HDRProgressThread::PostMessage(SaveStep, TrSeries("Bitte Geduld"), 1);
    pool.Run();

    // Each failed task posts its own error message. The project is told of the failure once, and
    // the success message is skipped.
    bool failed = false;
    for (const CAlignmentThread* task : pool.m_vThreads)
        if (task->m_iResult != 0) {
            failed = true;
            HDRProgressThread::PostMessage(SaveStep, FileErrorText("Eine Datei konnte nicht geschrieben werden"), 2);
        }
    if (failed) IProject::ReportSaveFailure();
    if (!failed) HDRProgressThread::PostMessage(SaveStep, TrSeries("Projekt gespeichert"), 0);
    LogPrintf("%11.4f ms Save Project time\n", MP_GetElapsedMs(start));
}

void CExposureSeries::AbandonProjectLoad()
{
    // Deletes every exposure the series owns, including one this load just created, so a failed
    // load leaves an empty series rather than a half-read one.
    for (CExposure* e : m_vExposures) delete e;
    m_vExposures.clear();
    m_pMaster = nullptr;
    HDRProgressThread::PostMessage(LoadStep, TrSeries("Projekt could not be loaded"), 2);
}

void CExposureSeries::LoadProject(QSettings* settings, const QString& dataFolder)
{
    HDRProgressThread::PostMessage(LoadStep, TrSeries("Lade Projektdatei."), 0);
    // A null settings object ends the load after the first message, with the series unchanged.
    if (!settings) return;

    // ---- What the project says, checked before anything is allocated ----
    bool ok = false;
    // An unreadable or negative size is logged only when the key exists, and is treated as 0
    // exposures.
    int count = settings->value("ExposureSeries/Size", 0).toInt(&ok);
    if (!ok || count < 0) {
        if (settings->contains("ExposureSeries/Size")) LogRefused("ExposureSeries/Size");
        count = 0;
    }
    // Read from its defaults, an exposure without its group would come back inactive with weight 0: a black
    // picture in place of the project.
    if (MissingProjectExposure(settings) > 0) {
        LogRefused(qPrintable(ExposureGroup()));
        AbandonProjectLoad();
        return;
    }
    const int width = ReadSide(settings, "ExposureSeries/Width");
    const int height = ReadSide(settings, "ExposureSeries/Height");
    // The area is multiplied in 64 bits, so 32767 x 32767 is compared without overflow.
    const bool sizeValid = width > 0 && height > 0 && std::int64_t(width) * height <= MaxArea;
    if (!sizeValid) {
        LogRefused("ExposureSeries/Width and ExposureSeries/Height");
        // Bad sizes are fatal only when there is an exposure to load. With none, the series keeps
        // its current sizes.
        if (count > 0) {
            AbandonProjectLoad();
            return;
        }
    } else {
        int pw = ReadSide(settings, "ExposureSeries/WidthPrev");
        int ph = ReadSide(settings, "ExposureSeries/HeightPrev");
        // A preview that is missing, or larger than the full image on either side, is recomputed
        // from the engine's preview size setting.
        if (pw < 1 || pw > width || ph < 1 || ph > height) {
            LogRefused("ExposureSeries/WidthPrev and ExposureSeries/HeightPrev");
            float fw = 0.0f, fh = 0.0f, scale = 0.0f;
            MP_UI_CalcPreviewSize(float(width), float(height), MP_UI_GetPreviewSize(), &fw, &fh, &scale);
            pw = int(fw);
            ph = int(fh);
        }
        const double factor = settings->value("ExposureSeries/ScalingFactor").toDouble(&ok);
        // A scaling factor in (0, 1] is taken as stored. Otherwise the ratio pw / width is used:
        // 1200 / 6000 gives 0.2.
        if (ok && std::isfinite(factor) && factor > 0.0 && factor <= 1.0) {
            MP_UI_SetPreviewScalingFactor(float(factor));
        } else {
            if (settings->contains("ExposureSeries/ScalingFactor")) LogRefused("ExposureSeries/ScalingFactor");
            MP_UI_SetPreviewScalingFactor(float(pw) / float(width));
        }
        // The series' sizes change only when the project's sizes passed the checks.
        m_iWidth = width;
        m_iHeight = height;
        m_iPreviewWidth = pw;
        m_iPreviewHeight = ph;
    }

    const double start = MP_GetTimestamp();
    LogPrintf("%s", ProjectRule);
    LogPrintf("Load Project\n");
    MP_ClearBuffer();

    // Read once here: the check below and every task of this load use the same switch and save mode.
    const SBufferFileSettings fileSettings = SBufferFileSettings::Current();
    // The sizes are only what the project file claims: the data files must hold that much before it is
    // allocated, or a few hundred bytes could ask for gigabytes. A synthetic exposure keeps no image file;
    // its weight map then stands for the size.
    if (count > 0) {
        // For 6000 x 4000 the image set must hold 144,000,000 bytes at 6 per pixel, and a weight
        // map alone 48,000,000 at 2 per pixel.
        const std::int64_t pixels = std::int64_t(m_iWidth) * m_iHeight;
        const bool held = ReadBool(settings, "Synthetic")
                              ? BufferFilesDeclare(pixels * 2, WeightPath(dataFolder), fileSettings.compress)
                              : BufferFilesDeclare(pixels * 6, ImagePath(dataFolder), fileSettings.compress);
        if (!held) {
            LogPrintf("CExposureSeries::LoadProject -> the data files do not hold %d x %d\n", m_iWidth, m_iHeight);
            HDRProgressThread::PostMessage(LoadStep, FileErrorText("Eine Datei konnte nicht gelesen werden"), 2);
            AbandonProjectLoad();
            return;
        }
    }

    // ---- The one stored exposure ----
    CExposure* created = nullptr;
    if (count > 0) {
        // Owned by m_vExposures from here on, so every later failure path frees it through
        // AbandonProjectLoad.
        auto* e = new CExposure;
        created = e;
        m_vExposures.push_back(e);
        e->m_strFileName = settings->value(ExposureKey("FileName")).toString();
        e->m_strFilePath = settings->value(ExposureKey("FilePath")).toString();
        e->m_bActive = ReadBool(settings, "Active");
        const bool master = ReadBool(settings, "Master");
        e->m_bMaster = master;
        e->m_bDark = settings->contains(ExposureKey("Dark")) ? ReadBool(settings, "Dark") : false;
        e->m_bFlat = settings->contains(ExposureKey("Flat")) ? ReadBool(settings, "Flat") : false;
        e->m_bSynthetic = ReadBool(settings, "Synthetic");
        // Weight, exposure value and average luminance are each limited to 0..1 by ReadUnitFloat.
        e->m_fGlobalWeight = ReadUnitFloat(settings, "GlobalWeight");
        e->m_fExposureValue = ReadUnitFloat(settings, "ExposureValue");
        e->m_fAvgLuminance = ReadUnitFloat(settings, "AvgLuminance");
        // The exposure takes the series' checked sizes, not values of its own, so it always fits
        // the series.
        e->m_iWidth = m_iWidth;
        e->m_iHeight = m_iHeight;
        e->m_iPreviewWidth = m_iPreviewWidth;
        e->m_iPreviewHeight = m_iPreviewHeight;
        // Buffers are allocated only after the file sizes were confirmed above.
        if (!e->AllocateBuffers()) {
            AbandonProjectLoad();
            return;
        }
        e->ClearMasks();
        // m_pMaster is set only when the stored flag says so; otherwise it is left as it was.
        if (master) m_pMaster = e;
    }

    // ---- Its image and weight map ----
    const int n = Count();
    {
        const int threads = MP_UI_GetMaxImagesInMemory(m_iWidth, m_iHeight, 14);
        if (MP_UI_GetLogOutput()) LogPrintf("Using up to %d threads at 64BIT\n", threads);
        CAlignmentThreadPool pool(threads);
        // Task 17 reads the image from the first file set and the weight map from the second.
        if (created) {
            CAlignmentThread* task = pool.AddTask(17);
            task->m_pExposure = created;
            task->m_iExposureIndex = 0;
            task->m_iWidth = m_iWidth;
            task->m_iHeight = m_iHeight;
            task->m_strFile1 = ImagePath(dataFolder);
            task->m_strFile2 = WeightPath(dataFolder);
            task->m_FileSettings = fileSettings;
            HDRProgressThread::PostMessageWithProgress(
                LoadStep, ProgressCount("Belichtungsreihenbild wird dekomprimiert", 1, n), 0, 1.0f * 0.8f / float(n));
        }
        HDRProgressThread::PostMessage(LoadStep, TrSeries("Bitte Geduld"), 1);
        pool.Run();
        for (const CAlignmentThread* task : pool.m_vThreads) {
            // Bit 1 means the image could not be read, which ends the load. Bit 2 means only the
            // weight map failed, which gives a warning.
            if (task->m_iResult & 1) {
                HDRProgressThread::PostMessage(LoadStep, FileErrorText("Eine Datei konnte nicht gelesen werden"), 2);
                AbandonProjectLoad();
                return;
            }
            if (task->m_iResult & 2)   // the weight map stays zero, which weights nothing
                HDRProgressThread::PostMessage(LoadStep, FileErrorText("Eine Datei konnte nicht gelesen werden"), 1);
        }
    }

    // ---- Previews and synthetic exposures ----
    HDRProgressThread::PostMessageWithProgress(LoadStep, TrSeries("Erzeuge Previewbilder"), 0, 0.8f);
    LogPrintf("%11.4f ms time for Load\n", MP_GetElapsedMs(start));
    const double previewStart = MP_GetTimestamp();
    {
        CAlignmentThreadPool pool(MP_UI_GetMaxImagesInMemory(m_iWidth, m_iHeight, 1));
        // Task 19 runs once for every exposure of the series, under the "Erzeuge Previewbilder"
        // message.
        for (CExposure* e : m_vExposures) pool.AddTask(19)->m_pExposure = e;
        pool.Run();
    }
    HDRProgressThread::PostMessageWithProgress(LoadStep, TrSeries("Erzeuge synthetische Bilder"), 0, 0.92f);
    // A failure here ends the load like an unreadable image file.
    if (!UpdateSyntheticExposures()) {
        HDRProgressThread::PostMessage(LoadStep, FileErrorText("Eine Datei konnte nicht gelesen werden"), 2);
        AbandonProjectLoad();
        return;
    }
    HDRProgressThread::PostMessageWithProgress(LoadStep, TrSeries("Projekt geladen"), 0, 1.0f);
    LogPrintf("%11.4f ms Zoom Previews\n", MP_GetElapsedMs(previewStart));
}

// ---- Parallel data buffers --------------------------------------------------------------------------------

namespace {

int RunDataBuffers(bool save, int count, const QString* fileNames, void* const* buffers, const int* widths,
                   const int* heights, const int* bytesPerPixel, int* entryResults)
{
    // Every entry result starts at 0. A negative count writes none.
    if (entryResults)
        std::fill(entryResults, entryResults + std::max(count, 0), 0);
    const double start = MP_GetTimestamp();
    LogPrintf(save ? "MT_SaveDataBuffer\n" : "MT_LoadDataBuffer\n");
    int result = 0;
    // Any null array fails the whole call with MP_ZEROPOINTER and marks every entry as failed.
    if (!fileNames || !buffers || !widths || !heights || !bytesPerPixel) {
        result = MP_ZEROPOINTER;
        if (entryResults)
            std::fill(entryResults, entryResults + std::max(count, 0), 1);
    } else if (count > 0) {
        // Read once, so every task of the call uses the same file settings.
        const SBufferFileSettings fileSettings = SBufferFileSettings::Current();
        // The pool is sized from the first entry's dimensions with a factor of 6, whatever the
        // other entries' sizes.
        const int threads = MP_UI_GetMaxImagesInMemory(widths[0], heights[0], 6);
        LogPrintf(" - 64Bit Threads:%d\n", threads);
        CAlignmentThreadPool pool(threads);
        std::vector<int> entryOfTask;
        for (int i = 0; i < count; ++i) {
            // Entries with a null buffer get no task and keep result 0.
            if (!buffers[i]) continue;
            entryOfTask.push_back(i);
            // Task 32 saves a buffer, task 33 loads one.
            CAlignmentThread* task = pool.AddTask(save ? 32 : 33);
            task->m_pBuffer = buffers[i];
            task->m_strPath = fileNames[i];
            task->m_iWidth = widths[i];
            task->m_iHeight = heights[i];
            task->m_iBytesPerPixel = bytesPerPixel[i];
            task->m_FileSettings = fileSettings;
        }
        pool.Run();
        // Tasks map back to entries through entryOfTask. For buffers {A, null, B} it is {0, 2}, so
        // a failure of task 1 marks entry 2.
        for (qsizetype t = 0; t < pool.m_vThreads.size(); ++t) {
            if (pool.m_vThreads[t]->m_iResult == 0) continue;
            // The call returns 1 when any task failed.
            result = 1;
            if (entryResults && t < qsizetype(entryOfTask.size())) entryResults[entryOfTask[std::size_t(t)]] = 1;
        }
    }
    LogPrintf(" - Error:%d - Time: %.4f ms\n", result, MP_GetElapsedMs(start));
    return result;
}

}  // namespace

// Saves all non-null buffers in parallel. Returns 0 on success, 1 if any file failed,
// MP_ZEROPOINTER for a null array.
int MT_SaveDataBuffer(int count, const QString* fileNames, void* const* buffers, const int* widths, const int* heights,
                      const int* bytesPerPixel, int* entryResults)
{
    return RunDataBuffers(true, count, fileNames, buffers, widths, heights, bytesPerPixel, entryResults);
}

// The loading twin of MT_SaveDataBuffer, reading each file into its caller-supplied buffer, with
// the same results.
int MT_LoadDataBuffer(int count, const QString* fileNames, void* const* buffers, const int* widths, const int* heights,
                      const int* bytesPerPixel, int* entryResults)
{
    return RunDataBuffers(false, count, fileNames, buffers, widths, heights, bytesPerPixel, entryResults);
}
