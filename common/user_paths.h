#pragma once

#include <QString>

// Per-user folders of the program. Everything the user's own files and settings need lives below
// the home folder, so a test that points HOME at a temporary folder touches nothing real.
namespace UserPaths {

QString userFolder();      // <home>/Tessaro Ondrel/
QString familyFolder();    // <home>/Ondrel Series/
QString appDataFolder();   // the generic application-data location (XDG_DATA_HOME)
bool ensureUserFolder();   // creates the per-user folder when missing; true when it exists afterwards
// The folder "tmp/" in the user's cache location, with a trailing "/", created with owner-only permissions
// when missing: temporary files of the program never go to the shared system folder, where another user
// could plant files or links.
QString privateTempFolder();

}  // namespace UserPaths
