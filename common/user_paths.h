#pragma once

#include <QString>
#include <QStringList>

// The one place that knows where the program keeps the user's files. Settings and the user's own data live
// in the program's folder below the XDG data folder ($XDG_DATA_HOME, by default ~/.local/share), the
// family's shared registration in a folder of its own beside it; QStandardPaths reads the XDG variables at
// every call, so a test that points them at a temporary folder touches nothing real.
//
// Older versions kept both folders directly in the home folder. moveOldFolders() brings them over at start;
// until one is moved (or when that failed) its old place stays the one in use, so no data is left behind.
namespace UserPaths {

QString userFolder();      // <data>/tessaro/, or <home>/Tessaro Ondrel/ while only that exists
QString familyFolder();    // <data>/ondrel-series/, or <home>/Ondrel Series/ while only that exists
QString appDataFolder();   // the generic application-data location (XDG_DATA_HOME)
QString homeFolder();      // the user's home folder, for the user's own documents (start folders of dialogs)
bool ensureUserFolder();   // creates the per-user folder when missing; true when it exists afterwards
// The folder "tmp/" in the user's cache location (inside the home folder), for the program's temporary
// files: created when missing and kept readable by the owner alone, so no other user can plant or read files
// there (the system's temporary folder is shared). Ends with "/"; empty when it cannot be made private.
QString privateTempFolder();

// The folders of older versions, with their trailing "/".
QString oldUserFolder();     // <home>/Tessaro Ondrel/
QString oldFamilyFolder();   // <home>/Ondrel Series/

// Moves each old folder to its new place when the new one does not exist and the old one does: a rename, or,
// across file systems, a copy beside the new place that takes its name when complete and then the old
// folder's removal. A move that fails leaves the old folder as it was (and nothing at the new place), and
// the old one stays in use. One log line per folder that was moved or could not be; none when nothing was
// to do. Returns the lines (the caller logs them once its log is open).
QStringList moveOldFolders();

// Tests only: replaces the rename of a whole folder (null restores QDir::rename), so a test can take the
// way across file systems.
using FolderRename = bool (*)(const QString& from, const QString& to);
void setFolderRenameForTest(FolderRename rename);

}  // namespace UserPaths
