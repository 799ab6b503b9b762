/*
 * Writes the ini files other programs read and copies the catalogue plug-in folder. Each ini
 * writer builds its path with QDir::filePath and creates the missing folders. It then sets its
 * keys through QSettings in ini format and calls sync(), so the file is on disk before the
 * function returns. The language file is written only for a known switch, as mapped by
 * LocaleOfSwitch.
 */
#include "install_files.h"

#include "common/program_version.h"
#include "foundation/helper/system.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace InstallFiles {

namespace {

// QSettings creates no folders: make the file's folder first.
void EnsureFolderOf(const QString& file) { QDir().mkpath(QFileInfo(file).absolutePath()); }

}  // namespace

void WriteFamilyRegistration(const QString& familyFolder, const QString& programFile)
{
    // filePath inserts the separator, so familyFolder works with or without a trailing slash.
    const QString file = QDir(familyFolder).filePath(QStringLiteral("Tessaro Ondrel.ini"));
    EnsureFolderOf(file);
    // Example: "/opt/app/prog" gives Path "/opt/app", Display_Name "prog" and Application
    // "/opt/app/prog"; a relative name is resolved against the current folder.
    const QFileInfo program(programFile);
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Path"), program.absolutePath());
    settings.setValue(QStringLiteral("Display_Name"), program.fileName());
    settings.setValue(QStringLiteral("Application"), program.absoluteFilePath());
    settings.setValue(QStringLiteral("Version_Family"), ProgramVersion::Family);
    settings.setValue(QStringLiteral("Version_Version"), ProgramVersion::Version);
    settings.setValue(QStringLiteral("Version_Major"), ProgramVersion::Major);
    settings.setValue(QStringLiteral("Version_Minor"), ProgramVersion::Minor);
    settings.setValue(QStringLiteral("Version_Build"), ProgramVersion::Build);
    // Written now rather than when settings goes out of scope.
    settings.sync();
}

void WritePluginIni(const QString& userFolder, const QString& programFolder)
{
    const QString file = QDir(userFolder).filePath(QStringLiteral("plugin.ini"));
    EnsureFolderOf(file);
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QStringLiteral("ApplicationPath"), programFolder);
    settings.setValue(QStringLiteral("MaxImages"), 1);
    settings.sync();
}

bool CopyLightroomPlugin(const QString& programFolder, const QString& appDataFolder)
{
    const QString source = programFolder + QStringLiteral("/LightroomPlugin");
    // An empty application-data folder would make the catalogue path start at the root, so it is
    // refused first; a missing source folder also refuses the copy.
    if (appDataFolder.isEmpty() || !QFileInfo(source).isDir())
        return false;
    // The catalogue folder itself must already exist; nothing is created when it is absent.
    const QString catalogueFolder = appDataFolder + QStringLiteral("/Adobe/Lightroom");
    if (!QFileInfo(catalogueFolder).isDir())
        return false;
    // The contents of the plug-in folder land in Modules, which the copy creates in the existing catalogue
    // folder when it is missing.
    return Helper::CopyDirectory(source, catalogueFolder + QStringLiteral("/Modules"), true, false);
}

QString LocaleOfSwitch(const QString& languageSwitch)
{
    // Exact, case-sensitive comparison: "-lang_de" or "-Lang_DE " with a trailing space gives an
    // empty text.
    if (languageSwitch == QLatin1String("-Lang_DE"))
        return QStringLiteral("de_DE");
    if (languageSwitch == QLatin1String("-Lang_EN"))
        return QStringLiteral("en_GB");
    if (languageSwitch == QLatin1String("-Lang_FR"))
        return QStringLiteral("fr_FR");
    return QString();
}

bool WriteLanguageIni(const QString& userFolder, const QString& languageSwitch)
{
    const QString locale = LocaleOfSwitch(languageSwitch);
    // For an unknown switch no file is created or touched.
    if (locale.isEmpty())
        return false;
    const QString file = QDir(userFolder).filePath(QStringLiteral("language.ini"));
    EnsureFolderOf(file);
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QStringLiteral("locale"), locale);
    settings.sync();
    // Reports the status after sync, so a failed write returns false.
    return settings.status() == QSettings::NoError;
}

}  // namespace InstallFiles
