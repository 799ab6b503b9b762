#pragma once

// The table of installed add-ons, filled once at start-up and unchanged until the next start: imports and
// removals change files and the run lists only, so they take effect after a restart. GUI thread only.

#include "addon_info.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

// Deletes the textures and presets in "Addons/" of dataFolder (ending in "/") that no file list claims
// any more, then the add-on folders left without files. Only regular files directly in "Addons/textures/"
// and "Addons/settings/" can be deleted: names from file lists only keep files, never add any. The lists read
// go through lists when given, so the loading that follows need not read them again.
class CAddonFileLists;
void CleanupAddonFiles(const QString& dataFolder, CAddonFileLists* lists = nullptr);

// A path in canonical form: resolved through links where it exists, else made absolute and cleaned.
QString AddonCanonicalPath(const QString& path);
// True when path (after canonicalising) lies inside folder.
bool AddonPathIsInside(const QString& path, const QString& folder);

// Resolves the many paths of the file lists with few system calls: each folder once, then each file with one
// lstat. The results equal QFileInfo's: canonical is canonicalFilePath() (empty when the path does not exist),
// and a regular file's size and readability follow the links as isFile(), size() and isReadable() do.
class CAddonPathResolver
{
public:
    struct SResolved
    {
        QString canonical;
        bool regular = false;
        bool readable = false;
        qint64 size = 0;
    };
    CAddonPathResolver() = default;
    ~CAddonPathResolver();
    CAddonPathResolver(const CAddonPathResolver&) = delete;
    CAddonPathResolver& operator=(const CAddonPathResolver&) = delete;
    SResolved resolve(const QString& path);

private:
    struct SFolder
    {
        QString canonical;   // empty when missing
        int descriptor = -1;   // open folder, so each file costs a one-step lookup
    };
    QHash<QString, SFolder> m_folders;   // folder as written -> the folder resolved
    uint m_user = currentUser();          // the real user, whom access() asks for
    static uint currentUser();
};

// A file list larger than this names nothing.
constexpr qint64 kMaxAddonFileListBytes = 16 << 20;

// The file lists of one start-up, each parsed once: the clean-up reads every list, and the loading that
// follows takes the same parse while the file still holds the same bytes; a list changed in between is
// parsed again.
class CAddonFileLists
{
public:
    // The list at path, or nullptr when path is not a regular file (links followed) or is larger than
    // kMaxAddonFileListBytes. Valid until the next call.
    const SAddonFileList* read(const QString& path);

private:
    struct SEntry
    {
        QByteArray text;
        SAddonFileList list;
    };
    QHash<QString, SEntry> m_lists;
};

class CAddonTable
{
public:
    static constexpr int kSize = 128;

    // Resets every entry, then reads the first 128 descriptors of "Addons/" in name order and accepts
    // those made for this program whose size-checked files are unchanged. The file lists are read through
    // lists when given (those the clean-up read are taken as read).
    void load(const QString& dataFolder, CAddonFileLists* lists = nullptr);

    // Outside 0..127: false and empty texts.
    bool isActive(int index) const;
    QString operatorList(int index) const;
    QString presetPrefix(int index) const;

    const std::array<SAddonInfo, kSize>& entries() const { return m_entries; }

    // Package names imported and removed since the program started (their changes wait for a restart). A
    // name noted again moves to the end: each name is listed once.
    const QStringList& importedThisRun() const { return m_imported; }
    const QStringList& removedThisRun() const { return m_removed; }
    void noteImported(const QString& package)
    {
        m_imported.removeAll(package);
        m_imported.append(package);
    }
    void noteRemoved(const QString& package)
    {
        m_removed.removeAll(package);
        m_removed.append(package);
    }

private:
    void check(SAddonInfo& info, const QString& fileList, const QString& dataFolderBase,
               CAddonPathResolver& resolver, CAddonFileLists& lists) const;

    std::array<SAddonInfo, kSize> m_entries;
    QStringList m_imported;
    QStringList m_removed;
};

// The rich text of the add-on information box. tr translates the German source texts; programName and
// versionText name the program in the "requires" line. Names are escaped: they come from packages.
using AddonTranslate = QString (*)(const char* source);
QString AddonInformationText(const std::array<SAddonInfo, CAddonTable::kSize>& entries, const QStringList& imported,
                             const QStringList& removed, const QString& programName, const QString& versionText,
                             AddonTranslate tr);
