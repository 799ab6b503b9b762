#pragma once

#include <QString>

// Per-user folders of the program. Everything the user's own files and settings need lives below
// the home folder, so a test that points HOME at a temporary folder touches nothing real.
namespace UserPaths {

QString userFolder();      // <home>/Tessaro Ondrel/
QString familyFolder();    // <home>/Ondrel Series/
QString appDataFolder();   // the generic application-data location (XDG_DATA_HOME)
bool ensureUserFolder();   // creates the per-user folder when missing; true when it exists afterwards
// The folder "tmp/" in the user's cache location (inside the home folder), for the program's temporary
// files: created when missing and kept readable by the owner alone, so no other user can plant or read files
// there (the system's temporary folder is shared). Ends with "/"; empty when it cannot be made private.
QString privateTempFolder();

}  // namespace UserPaths
