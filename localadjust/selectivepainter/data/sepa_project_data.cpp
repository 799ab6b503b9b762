/*
 * Saves and loads the selective painter's project folder and reports the outcome as an
 * SSePa_ProjectReport with a translated message. Save first settles what an interrupted save left
 * behind. It then writes the settings file and all buffer files into a ".saving" sibling and
 * checks that the settings file reads back from disk. Only then does it move the previous folder
 * to ".old", rename the staging folder into place and remove ".old". Load clears every part, then
 * refuses links, a missing or unreadable settings file and unsupported versions before each part
 * reads its own values. A process-wide fault hook can make the settings-write and rename steps
 * fail on demand.
 */
#include "sepa_project_data.h"

#include "sepa_image_container.h"
#include "sepa_mask_container.h"
#include "sepa_paint_param_set.h"
#include "sepa_settings_io.h"

#include "common/log.h"
#include "common/remove_dir.h"
#include "helper/exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSettings>
#include <QVariant>

namespace {

// Translation context shared by every user message built below.
const char* const kContext = "CSelectivePainter";

CSePa_ProjectData::FaultHook& Fault()
{
    // A function-local static exists on first use, whatever the order of static initialisation; it
    // stays empty until SetFaultHookForTest sets it.
    static CSePa_ProjectData::FaultHook hook;
    return hook;
}

// An empty hook never fails a step; otherwise the hook decides for each step and target.
bool FaultAt(CSePa_ProjectData::Step step, const QString& target) { return Fault() && Fault()(step, target); }

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// For example {"P/a.ini", "P/b"} becomes "P\a.ini, P\b" on Windows, since each path is converted
// to native separators first.
QString Joined(const QStringList& files)
{
    QStringList names;
    for (const QString& file : files) names.append(Native(file));
    return names.join(QStringLiteral(", "));
}

QString SaveFailedText(const QStringList& files)
{
    return QCoreApplication::translate(kContext, "Die lokalen Anpassungen konnten nicht gespeichert werden: %1")
        .arg(Joined(files));
}

QString UnreadableText(const QStringList& files)
{
    return QCoreApplication::translate(kContext, "Die lokalen Anpassungen des Projekts konnten nicht gelesen werden: %1")
        .arg(Joined(files));
}

QString NewerVersionText(const QStringList& files)
{
    return QCoreApplication::translate(kContext, "Die lokalen Anpassungen des Projekts stammen von einer neueren "
                                                 "Programmversion und werden nicht geladen: %1")
        .arg(Joined(files));
}

QString DamagedBuffersText(const QStringList& files)
{
    return QCoreApplication::translate(kContext, "Einige Masken der lokalen Anpassungen konnten nicht gelesen werden "
                                                 "und bleiben leer: %1")
        .arg(Joined(files));
}

// Bundles outcome, files and message; every return of Save and Load goes through it.
SSePa_ProjectReport Report(SSePa_ProjectReport::EOutcome outcome, const QStringList& files, const QString& message)
{
    SSePa_ProjectReport report;
    report.outcome = outcome;
    report.files = files;
    report.message = message;
    return report;
}

// A link counts as there: it must be moved or removed, never followed.
bool Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool Rename(const QString& from, const QString& to)
{
    // The hook sees the destination path, so a test can fail one particular rename.
    if (FaultAt(CSePa_ProjectData::Step::Rename, to)) return false;
    return QDir().rename(from, to);
}

// What an interrupted save left: a previous folder moved aside but never replaced goes back into place;
// an unfinished new folder and a previous one that was replaced are removed.
bool SettleLeftovers(const QString& folder, const QString& staging, const QString& old)
{
    // Only this combination is restored: a missing folder next to an ".old" one means a save
    // stopped after moving the previous folder aside and before the new one arrived. If the folder
    // exists, ".old" is a replaced copy and is removed instead.
    if (!Exists(folder) && Exists(old)) {
        LogPrintf("CSelectivePainter::SaveProject() -> Restoring the folder of an interrupted save.\n");
        // If restoring fails, Save stops and reports the folder without writing anything.
        if (!QDir().rename(old, folder)) return false;
    }
    return removeDir(staging) && removeDir(old);
}

void Clear(const SSePa_ProjectParts& parts)
{
    // Null parts are skipped; masks, then images, then the paint parameters are reset.
    if (parts.masks) parts.masks->Destroy();
    if (parts.images) parts.images->Destroy();
    if (parts.paint) parts.paint->ResetPaintParams();
}

// The files a failed write names, as the user will find them after the save.
QStringList InFinalFolder(const QStringList& files, const QString& staging, const QString& folder)
{
    QStringList result;
    // For example, staging "P/SelectivePainter.saving" and file "P/SelectivePainter.saving/m1"
    // give "P/SelectivePainter/m1". The added '/' keeps a sibling such as
    // "P/SelectivePainter.savingX" from matching, and files outside staging pass through
    // unchanged.
    for (const QString& file : files)
        result.append(file.startsWith(staging + QLatin1Char('/')) ? folder + file.mid(staging.size()) : file);
    return result;
}

// The records of both containers, then the files of both in one parallel write: written one container after
// the other, the masks' files would wait for the images' (or the reverse) where the workers can write them
// side by side.
bool SaveContainers(const SSePa_ProjectParts& parts, QSettings& settings, const QString& staging, QStringList& failed)
{
    CSePa_MaskStorage files;
    // A container's file entries are collected only when its tSaveSettings returns true.
    if (parts.masks && parts.masks->tSaveSettings(settings, staging)) files.AppendEntries(parts.masks->Storage());
    if (parts.images && parts.images->tSaveSettings(settings, staging)) files.AppendEntries(parts.images->Storage());
    // No buffer files at all, for example when no mask or image is occupied, counts as written.
    if (files.EntryCount() == 0) return true;
    try {
        files.Write();
        return true;
    } catch (const Helper::CExceptionIOFailure&) {
        failed = files.FailedFiles();
        return false;
    }
}

// The file on disk must give every key with the value that was written.
bool ReadsBack(const QString& ini, const QStringList& keys, const QList<QVariant>& values)
{
    // A fresh QSettings on the staging path reads what is actually on disk, not the writer's
    // cache.
    const QSettings check(ini, QSettings::IniFormat);
    // Comparing the key counts makes an extra or a missing key fail the check.
    bool same = check.status() == QSettings::NoError && check.allKeys().size() == keys.size();
    for (qsizetype i = 0; same && i < keys.size(); ++i) {
        const QVariant got = check.value(keys[i]);
        // QVariant gives a QSize no string form, so both sides would compare as empty strings; the
        // extra size comparison covers that type.
        same = values[i].toString() == got.toString() &&
               (values[i].typeId() != QMetaType::QSize || values[i].toSize() == got.toSize());
    }
    return same;
}

}  // namespace

QString CSePa_ProjectData::IniFileName(const QString& folder) { return folder + QStringLiteral("/SelectivePainter.ini"); }

QString CSePa_ProjectData::FolderOf(const QString& dataFolder) { return dataFolder + QStringLiteral("/SelectivePainter"); }

void CSePa_ProjectData::SetFaultHookForTest(FaultHook hook) { Fault() = std::move(hook); }

SSePa_ProjectReport CSePa_ProjectData::Save(const QString& dataFolder, const SSePa_ProjectParts& parts)
{
    LogPrintf("CSelectivePainter::SaveProject() -> %s\n", qPrintable(Native(dataFolder)));
    const QString folder = FolderOf(dataFolder);
    // With data folder "P" the three siblings are "P/SelectivePainter",
    // "P/SelectivePainter.saving" and "P/SelectivePainter.old".
    const QString staging = folder + QStringLiteral(".saving");
    const QString old = folder + QStringLiteral(".old");
    const QString ini = IniFileName(folder);
    // Every failure path removes the staging folder before reporting, so a failed save leaves only
    // what was there before.
    const auto fail = [&](const QStringList& files) {
        LogPrintf("CSelectivePainter::SaveProject() -> Failed: %s\n", qPrintable(Joined(files)));
        removeDir(staging);
        return Report(SSePa_ProjectReport::kFailed, files, SaveFailedText(files));
    };

    try {
        // Settling first keeps stale buffer files of an earlier staging folder out of the new one
        // and brings a stranded previous folder back before it is replaced again.
        if (!SettleLeftovers(folder, staging, old) || !QDir().mkpath(staging)) return fail({folder});

        QStringList failed;
        QStringList keys;
        QList<QVariant> values;
        bool written = false;
        {
            // Gone before the staging folder may be removed: its destructor would write the file again.
            QSettings settings(IniFileName(staging), QSettings::IniFormat);
            // Drops any keys a file at that path may already hold, so only this save's keys reach
            // the disk.
            settings.clear();
            settings.setValue(QStringLiteral("VersionMajor"), kVersionMajor);
            settings.setValue(QStringLiteral("VersionMinor"), kVersionMinor);
            LogPrintf("CSelectivePainter::SaveProject() -> Saving data version  V%d.%d\n", kVersionMajor,
                      kVersionMinor);
            // The versions are written before the containers, so every record written later sits
            // beside them.
            written = SaveContainers(parts, settings, staging, failed);
            // The paint parameters are written only once both containers succeeded.
            if (written && parts.paint) parts.paint->tSave(settings);
            settings.sync();
            // Write errors surface only after sync, which is why the status is read here. The
            // hook's target is the final ini path, as the user would see it.
            if (written && (settings.status() != QSettings::NoError || FaultAt(Step::SettingsWrite, ini))) {
                written = false;
                failed = QStringList{ini};
            }
            // Keys and values are copied out before the QSettings is destroyed, so ReadsBack can
            // compare them against the file on disk.
            keys = settings.allKeys();
            for (const QString& key : keys) values.append(settings.value(key));
        }
        // A failure that names no file reports the folder; named files are shown at the paths they
        // would have had after the save.
        if (!written) return fail(failed.isEmpty() ? QStringList{folder} : InFinalFolder(failed, staging, folder));
        // The report names the final ini path, not the staging one.
        if (!ReadsBack(IniFileName(staging), keys, values)) return fail({ini});

        // Exists also counts a link, so a link in the folder's place is moved aside rather than
        // followed.
        const bool hadFolder = Exists(folder);
        // If the previous folder cannot be moved aside, it stays untouched and only staging is
        // removed.
        if (hadFolder && !Rename(folder, old)) return fail({folder});
        if (!Rename(staging, folder)) {
            // If putting the previous folder back fails too, it stays under ".old". Because the
            // folder is then missing, the next save's SettleLeftovers restores it.
            if (hadFolder && !QDir().rename(old, folder))
                LogPrintf("CSelectivePainter::SaveProject() -> The previous folder stays at %s\n", qPrintable(Native(old)));
            return fail({folder});
        }
        // A previous folder that cannot be removed now is removed by the next save.
        if (hadFolder && !removeDir(old))
            LogPrintf("CSelectivePainter::SaveProject() -> Could not remove %s\n", qPrintable(Native(old)));
        // Success carries no files and an empty message, so the caller has nothing to show.
        return Report(SSePa_ProjectReport::kDone, {}, QString());
    } catch (const std::exception& e) {
        // Reached from a throwing part or write; fail still removes staging and reports the
        // folder.
        LogPrintf("CSelectivePainter::SaveProject() -> %s\n", e.what());
        return fail({folder});
    }
}

SSePa_ProjectReport CSePa_ProjectData::Load(const QString& dataFolder, const SSePa_ProjectParts& parts)
{
    LogPrintf("CSelectivePainter::tLoadProject() -> %s\n", qPrintable(Native(dataFolder)));
    const QString folder = FolderOf(dataFolder);
    const QString ini = IniFileName(folder);
    try {
        // Clearing first means every return except kDone and kDamaged leaves all parts empty.
        Clear(parts);
        const QFileInfo folderInfo(folder);
        const QFileInfo iniInfo(ini);
        // Links are checked before isDir and exists, because QFileInfo follows a link for those
        // two.
        for (const QFileInfo* link : {&folderInfo, &iniInfo})
            if (link->isSymLink()) {
                // Following it would read data the project does not own.
                LogPrintf("CSelectivePainter::tLoadProject() -> Skipped the link %s\n",
                          qPrintable(Native(link->filePath())));
                return Report(SSePa_ProjectReport::kRefused, {link->filePath()}, UnreadableText({link->filePath()}));
            }
        // A missing folder or settings file is a project without painter data, not an error; the
        // parts stay cleared.
        if (!folderInfo.isDir() || !iniInfo.exists()) return Report(SSePa_ProjectReport::kNothing, {}, QString());
        // The ini path exists but is not a regular file, for example a directory.
        if (!iniInfo.isFile()) return Report(SSePa_ProjectReport::kRefused, {ini}, UnreadableText({ini}));

        QSettings settings(ini, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError)
            return Report(SSePa_ProjectReport::kRefused, {ini}, UnreadableText({ini}));
        // The fallback -1 for an absent or unreadable key is neither 1 nor kVersionMajor, so such
        // a file is refused as unreadable.
        const int major = SePaIo::ReadInt(settings, QStringLiteral("VersionMajor"), -1);
        const int minor = SePaIo::ReadInt(settings, QStringLiteral("VersionMinor"), -1);
        LogPrintf("CSelectivePainter::tLoadProject() -> Found data version  V%d.%d\n", major, minor);
        // For example major 3 is refused with the newer-version message; the minor never affects
        // the decision.
        if (major > kVersionMajor) return Report(SSePa_ProjectReport::kRefused, {ini}, NewerVersionText({ini}));
        // Majors 1 and kVersionMajor are accepted, and the major is handed to each part's tLoad.
        if (major != 1 && major != kVersionMajor)
            return Report(SSePa_ProjectReport::kRefused, {ini}, UnreadableText({ini}));

        QStringList failedFiles;
        bool resolutionRefused = false;
        // Both containers load even if the first one returns false; failed files from both
        // accumulate in one list.
        if (parts.masks && !parts.masks->tLoad(settings, folder, major, failedFiles)) resolutionRefused = true;
        if (parts.images && !parts.images->tLoad(settings, folder, major, failedFiles)) resolutionRefused = true;
        if (parts.paint) parts.paint->tLoad(settings, major);

        // A false tLoad reports the ini first, then any failed buffer files, with the unreadable
        // message. Failed buffers alone take the damaged-buffers message.
        if (resolutionRefused) {
            const QStringList files = QStringList{ini} + failedFiles;
            return Report(SSePa_ProjectReport::kDamaged, files, UnreadableText(files));
        }
        if (!failedFiles.isEmpty())
            return Report(SSePa_ProjectReport::kDamaged, failedFiles, DamagedBuffersText(failedFiles));
        return Report(SSePa_ProjectReport::kDone, {}, QString());
    } catch (const std::exception& e) {
        LogPrintf("CSelectivePainter::tLoadProject() -> %s\n", e.what());
        // The second Clear sits in its own try so that Load still returns a report if clearing
        // throws.
        try {
            Clear(parts);
        } catch (...) {
        }
        return Report(SSePa_ProjectReport::kFailed, {ini}, UnreadableText({ini}));
    }
}
