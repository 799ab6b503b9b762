#include "addon_import.h"

#include "common/log.h"
#include "common/statistics_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <vector>

namespace {

// The boxes' texts belong to the main window, whose translation shows them.
const char* const kWarning = QT_TRANSLATE_NOOP("HDRMainWindow", "Warnung");
const char* const kIncompatible = QT_TRANSLATE_NOOP("HDRMainWindow", "Dieses Addon ist nicht kompatibel zu");
const char* const kNeedsVersion =
    QT_TRANSLATE_NOOP("HDRMainWindow", "Dieses Addon benötigt mindestens die Programmversion");
const char* const kYourVersion = QT_TRANSLATE_NOOP("HDRMainWindow", "Ihre Programmversion ist");
const char* const kImportTitle = QT_TRANSLATE_NOOP("HDRMainWindow", "Addon importieren");
const char* const kFilter = QT_TRANSLATE_NOOP("HDRMainWindow", "ondrel Addon (*.onaddon)");
const char* const kImported = QT_TRANSLATE_NOOP("HDRMainWindow", "Addon importiert");
const char* const kImportedText = QT_TRANSLATE_NOOP("HDRMainWindow", "Das Addon wurde erfolgtreich importiert.");
const char* const kRestart = QT_TRANSLATE_NOOP("HDRMainWindow", "NEUSTART erforderlich:");
const char* const kImportedRestart = QT_TRANSLATE_NOOP(
    "HDRMainWindow", "Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut.");
const char* const kNotInstalled =
    QT_TRANSLATE_NOOP("HDRMainWindow", "Das Addon konnte nicht im Addon-Ordner installiert werden.");
const char* const kNone = QT_TRANSLATE_NOOP("HDRMainWindow", "Es konnten keine importierten Addons gefunden werden.");
const char* const kRemoveTitle = QT_TRANSLATE_NOOP("HDRMainWindow", "Addon entfernen");
const char* const kReallyRemove = QT_TRANSLATE_NOOP("HDRMainWindow", "Wollen Sie das Addon wirklich entfernen?");
const char* const kNoFileList = QT_TRANSLATE_NOOP("HDRMainWindow", "Die Dateiliste des Addons wurde nicht gefunden.");
const char* const kRemoved = QT_TRANSLATE_NOOP("HDRMainWindow", "Addon entfernt");
const char* const kRemovedText = QT_TRANSLATE_NOOP("HDRMainWindow", "Das Addon wurde erfolgtreich entfernt.");
const char* const kRemovedRestart =
    QT_TRANSLATE_NOOP("HDRMainWindow", "Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.");

QString Tr(const char* source)
{
    return QCoreApplication::translate("HDRMainWindow", source);
}

const QString kBreak = QStringLiteral("\r\n\r\n");

// The file list beside an installed descriptor: its name with everything from the last "." on made ".ini".
QString FileListName(const QString& package)
{
    const qsizetype dot = package.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? package : package.left(dot)) + QStringLiteral(".ini");
}

// The names a descriptor gives for paths in the package and the add-on folder. The operator list and its
// folder are always used; the other folders and the preset prefix may be left out.
bool HasPlainPathParts(const SAddonInfo& info)
{
    const auto plainOrEmpty = [](const QString& name) { return name.isEmpty() || IsPlainAddonFileName(name); };
    return IsPlainAddonFileName(info.ppxml) && IsPlainAddonFileName(info.xml) && plainOrEmpty(info.settings) &&
           plainOrEmpty(info.textures) && plainOrEmpty(info.presets);
}

// A folder of the add-on folder that files are written into: missing (made later), or a real folder that
// resolves inside it. A link there could send the copies anywhere.
bool IsSafeDestination(const QString& folder, const QString& addons)
{
    const QFileInfo info(QDir::cleanPath(folder));
    if (!info.exists() && !info.isSymLink())
        return true;
    return info.isDir() && !info.isSymLink() && AddonPathIsInside(folder, addons);
}

struct SInstalled
{
    QString path;
    bool remove = false;
    bool checkSize = true;
};

// Copies source to destination, replacing what is there; a source that is the destination itself is kept
// as it is. Sources are read as plain files: a link in a package is not followed.
void CopyReplacing(const QString& source, const QString& destination)
{
    if (AddonCanonicalPath(source) == AddonCanonicalPath(destination))
        return;
    QFile::remove(destination);
    const QFileInfo from(source);
    if (from.isSymLink() || !from.isFile() || !QFile::copy(source, destination))
        LogPrintf(" Addon import: could not copy %s\n", source.toUtf8().constData());
}

// The plain files of a package folder matching pattern, in name order; links are left out.
QStringList PackageFiles(const QString& folder, const char* pattern)
{
    return QDir(folder).entryList({QLatin1String(pattern)}, QDir::Files | QDir::NoSymLinks | QDir::Hidden,
                                  QDir::Name);
}

}  // namespace

QString AddonImportTitle()
{
    return Tr(kImportTitle);
}

QString AddonPackageFilter()
{
    return Tr(kFilter);
}

AddonImportResult ImportAddon(const QString& chosen, const SAddonContext& context)
{
    if (chosen.isEmpty())
        return AddonImportResult::Nothing;
    if (StatisticsServices* statistics = StatisticsServices::instance())
        statistics->Add(QStringLiteral("m_iAddonImported"), 1);
    QString path = chosen;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString packageFolder = path.left(slash + 1);
    const QString package = path.mid(slash + 1);

    SAddonInfo info;
    readAddonInfo(path, info);
    // A descriptor whose names would lead out of the add-on folder, or a package file the loader would never
    // list, is no package for this program: nothing of it is copied.
    if (info.family != kAddonFamily || info.hash != kAddonPackageMark || !HasPlainPathParts(info) ||
        !package.endsWith(QLatin1String(".onaddon"), Qt::CaseInsensitive) || !IsPlainAddonFileName(package)) {
        context.interaction->show(IAddonInteraction::Box::Warning, Tr(kWarning),
                                  Tr(kIncompatible) + QLatin1Char(' ') + context.programName);
        return AddonImportResult::Incompatible;
    }
    if (AddonNeededVersion(info) > ProgramVersionNumber()) {
        context.interaction->show(IAddonInteraction::Box::Warning, Tr(kWarning),
                                  Tr(kNeedsVersion) + QStringLiteral(" V%1.%2.%3")
                                                          .arg(info.majorversion)
                                                          .arg(info.minorversion)
                                                          .arg(info.buildversion) +
                                      kBreak + Tr(kYourVersion) + QLatin1Char(' ') + context.versionText);
        return AddonImportResult::TooNew;
    }

    const QString addons = context.dataFolder + QStringLiteral("Addons/");
    const QString xmlFolder = addons + QStringLiteral("xml/");
    const QString settingsFolder = addons + QStringLiteral("settings/");
    const QString texturesFolder = addons + QStringLiteral("textures/");
    const QStringList presets =
        info.settings.isEmpty() ? QStringList() : PackageFiles(packageFolder + info.settings, "*.ini");
    const QStringList textures =
        info.textures.isEmpty() ? QStringList() : PackageFiles(packageFolder + info.textures, "*.dat");
    QDir().mkpath(xmlFolder);
    if (!presets.isEmpty()) QDir().mkpath(settingsFolder);
    if (!textures.isEmpty()) QDir().mkpath(texturesFolder);
    // Every check before the first copy, so a refused package leaves nothing behind.
    if (!QFileInfo(addons).isDir() || !IsSafeDestination(xmlFolder, addons) ||
        !IsSafeDestination(settingsFolder, addons) || !IsSafeDestination(texturesFolder, addons)) {
        context.interaction->show(IAddonInteraction::Box::Warning, Tr(kWarning), Tr(kNotInstalled));
        return AddonImportResult::FolderRefused;
    }

    std::vector<SInstalled> installed;
    const auto install = [&](const QString& source, const QString& destination, bool remove, bool checkSize) {
        CopyReplacing(source, destination);
        installed.push_back({destination, remove, checkSize});
    };
    install(path, addons + package, true, true);
    install(packageFolder + info.xml + QLatin1Char('/') + info.ppxml, xmlFolder + info.ppxml, true, true);
    for (const QString& name : presets)
        install(packageFolder + info.settings + QLatin1Char('/') + name, settingsFolder + name, false, false);
    for (const QString& name : textures)
        install(packageFolder + info.textures + QLatin1Char('/') + name, texturesFolder + name, false, true);

    // A new list, not merged into an older one whose surplus entries would keep naming files.
    const QString listPath = addons + FileListName(package);
    QFile::remove(listPath);
    {
        QSettings list(listPath, QSettings::IniFormat);
        list.setValue(QStringLiteral("Amount"), qlonglong(installed.size()));
        for (size_t k = 0; k < installed.size(); ++k) {
            QFile file(installed[k].path);
            const qint64 size = file.open(QIODevice::ReadOnly) ? file.size() : 0;
            list.setValue(QStringLiteral("name%1").arg(k), installed[k].path);
            list.setValue(QStringLiteral("size%1").arg(k), size);
            list.setValue(QStringLiteral("remove%1").arg(k), installed[k].remove);
            list.setValue(QStringLiteral("checksize%1").arg(k), installed[k].checkSize);
        }
    }
    LogPrintf(" Addon '%s' imported\n", package.toUtf8().constData());
    context.interaction->show(IAddonInteraction::Box::Information, Tr(kImported),
                              Tr(kImportedText) + QStringLiteral("\r\n\r\n\r\n") + Tr(kRestart) + kBreak +
                                  Tr(kImportedRestart));
    context.table->noteImported(package);
    return AddonImportResult::Imported;
}

AddonRemoveResult RemoveAddon(const SAddonContext& context)
{
    const QString addons = context.dataFolder + QStringLiteral("Addons/");
    int known = 0;
    for (const SAddonInfo& entry : context.table->entries())
        if (entry.active || entry.status != AddonStatus::Fine) ++known;
    const QStringList descriptors =
        QDir(addons).entryList({QStringLiteral("*.onaddon")}, QDir::Files | QDir::Hidden, QDir::Name);
    if (known == 0 || descriptors.isEmpty()) {
        context.interaction->show(IAddonInteraction::Box::Warning, Tr(kWarning), Tr(kNone));
        return AddonRemoveResult::NoneInstalled;
    }
    QString path = context.interaction->choosePackage(Tr(kRemoveTitle), addons, Tr(kFilter));
    if (path.isEmpty())
        return AddonRemoveResult::Cancelled;
    if (StatisticsServices* statistics = StatisticsServices::instance())
        statistics->Add(QStringLiteral("m_iAddonDeleted"), 1);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString package = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (!context.interaction->show(IAddonInteraction::Box::Question, Tr(kRemoveTitle),
                                   package + kBreak + Tr(kReallyRemove)))
        return AddonRemoveResult::Cancelled;

    const QString listPath = addons + FileListName(package);
    const QFileInfo listFile(listPath);
    if (!IsPlainAddonFileName(package) || !listFile.isFile() || listFile.isSymLink() ||
        listFile.size() > kMaxAddonFileListBytes) {
        // Reporting success here would leave the add-on installed while the user believes it gone.
        context.interaction->show(IAddonInteraction::Box::Warning, Tr(kWarning), Tr(kNoFileList));
        return AddonRemoveResult::NoFileList;
    }
    const AddonIniValues list = ReadAddonIni(listPath);
    const qint64 amount = list.value(QStringLiteral("Amount")).toLongLong();
    if (amount > 0) {
        const QString canonicalAddons = AddonCanonicalPath(addons) + QLatin1Char('/');
        // Every file needs its own keys, so a list holds no more files than keys.
        const qint64 files = qMin<qint64>(amount, list.size());
        for (qint64 k = 0; k < files; ++k) {
            const QString name = list.value(QStringLiteral("name%1").arg(k)).toString();
            if (name.isEmpty() || !list.value(QStringLiteral("remove%1").arg(k)).toBool())
                continue;
            // A list must not make the program delete the user's files elsewhere.
            const QString canonical = AddonCanonicalPath(name);
            if (!canonical.startsWith(canonicalAddons)) {
                LogPrintf(" Addon remove: %s lies outside the add-on folder, kept\n", name.toUtf8().constData());
                continue;
            }
            QFile::remove(canonical);
        }
        QFile::remove(listPath);
    }
    LogPrintf(" Addon '%s' removed\n", package.toUtf8().constData());
    context.interaction->show(IAddonInteraction::Box::Information, Tr(kRemoved),
                              Tr(kRemovedText) + QStringLiteral("\r\n\r\n\r\n") + Tr(kRestart) + kBreak +
                                  Tr(kRemovedRestart));
    context.table->noteRemoved(package);
    return AddonRemoveResult::Removed;
}
