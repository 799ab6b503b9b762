/*
 * Finds the family's other installed programs from their registration files and remembers the
 * product picked in the family combo box. The search reads each registration, resolves a startable
 * program file for it and fills two parallel lists, names and program paths, which programPath and
 * the combo box index into; setProducts replaces both lists directly. The stored choice lives in a
 * per-user settings file written by saveSelectedExternal and read by loadSelectedExternal. The
 * combo box's change handler stores the current item text through the main window's services.
 */
#include "family_products.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/user_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <vector>

namespace {

// This program registers itself with this pair; it does not list itself.
constexpr int kOwnFamily = 2;
constexpr int kOwnVersion = 3;
// The search walks versions from this value down to 0, so a registration with a higher or a
// negative version is never listed. In the same way, families below 0 never come up.
constexpr int kHighestVersion = 4;

struct Registration
{
    QString name;
    QString program;   // the file that a send starts; empty when no such file can be started
    int family = 0;
    int version = 0;
};

QString SelectionFile() { return UserPaths::userFolder() + "selectedexternal.ini"; }

// The registration names the program by folder and display name. Only an existing executable file there
// is accepted; the ".exe" form keeps registrations written the other platform's way working.
QString StartableProgram(const QString& folder, const QString& displayName)
{
    if (folder.isEmpty() || displayName.isEmpty()) return QString();
    // The plain name is tried first and the name with ".exe" second. The first candidate that is
    // an executable file wins, and its absolute path becomes the program to start.
    for (const QString& candidate : {folder + "/" + displayName, folder + "/" + displayName + ".exe"}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable()) return info.absoluteFilePath();
    }
    return QString();
}

void LogLine(const QString& text) { LogPrintf("%s\n", text.toLocal8Bit().constData()); }

}  // namespace

void CFamilyProducts::findInstalledFamilyProducts()
{
    m_Names.clear();
    m_ProgramPaths.clear();

    std::vector<Registration> files;
    int largestFamily = 0;
    const QDir folder(UserPaths::familyFolder());
    if (folder.exists()) {
        const QFileInfoList entries = folder.entryInfoList({"*.ini"}, QDir::Files, QDir::Name);
        for (const QFileInfo& entry : entries) {
            QSettings settings(entry.absoluteFilePath(), QSettings::IniFormat);
            Registration r;
            r.name = settings.value("Display_Name").toString();
            r.program = StartableProgram(settings.value("Path").toString(), r.name);
            r.family = settings.value("Version_Family").toInt();
            r.version = settings.value("Version_Version").toInt();
            // Only the largest family is tracked, because it is the upper bound of the ordering
            // loop below.
            largestFamily = std::max(largestFamily, r.family);
            files.push_back(r);
        }
    }

    // Repeated passes over all files produce the order: families ascending, versions from 4 down,
    // and within one pair the order of the registration files' names.
    for (int family = 0; family <= largestFamily; ++family)
        for (int version = kHighestVersion; version >= 0; --version)
            for (const Registration& r : files) {
                if (r.family != family || r.version != version) continue;
                if (family == kOwnFamily && version == kOwnVersion) continue;
                if (r.program.isEmpty()) continue;
                m_Names << r.name;
                m_ProgramPaths << r.program;
            }

    const QString rule(61, QLatin1Char('_'));
    LogLine(rule);
    LogLine(QStringLiteral("Looking for installed Ondrel products"));
    for (const QString& name : m_Names) LogLine(name);
    LogLine(rule);
}

void CFamilyProducts::setProducts(const QStringList& names, const QStringList& programPaths)
{
    m_Names = names;
    m_ProgramPaths = programPaths;
}

QString CFamilyProducts::programPath(int index) const
{
    // Bounds-checked, so an index of -1 from a combo box with nothing selected yields an empty
    // path.
    return index >= 0 && index < m_ProgramPaths.size() ? m_ProgramPaths[index] : QString();
}

int CFamilyProducts::loadSelectedExternal(const QStringList& items)
{
    if (!QFileInfo::exists(SelectionFile())) return -1;
    QSettings settings(SelectionFile(), QSettings::IniFormat);
    if (!settings.contains("Selected")) return -1;
    const QString stored = settings.value("Selected").toString();
    int selected = -1;
    // There is no break, so when several items equal the stored name the last one is chosen.
    for (int i = 0; i < items.size(); ++i)
        if (items[i] == stored) selected = i;
    return selected;
}

void CFamilyProducts::saveSelectedExternal(const QString& name)
{
    // The per-user folder is made first so that the settings file has a place to be written.
    UserPaths::ensureUserFolder();
    QSettings settings(SelectionFile(), QSettings::IniFormat);
    settings.setValue("Selected", name);
}

void CFamilyProducts::SelectedOndrelComboBoxChanged(int index) const
{
    (void)index;
    const MainWindowServices* window = MainWindowServices::instance();
    // The current entry is read back from the combo box itself rather than taken from index.
    if (!window || window->familyComboCount() < 1 || m_Names.isEmpty()) return;
    const int current = window->familyComboCurrentIndex();
    if (current < 0) return;
    saveSelectedExternal(window->familyComboItemText(current));
}
