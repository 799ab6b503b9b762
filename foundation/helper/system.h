#pragma once

// The few system services the interface code shares.

#include <QString>

class QCursor;

namespace Helper {

// The user's application-data folder (the generic data location), not created; "" when there is none.
QString GetAppDataPath();

// Copies source (a file or a folder tree, hidden entries included) to target.
// - An empty argument or a missing source: false.
// - A file: an existing target is kept (true) unless overwrite is set, then it is replaced.
// - A folder: with createParents the missing parents of target are made; the target folder is created in
//   its parent unless it exists; every entry is copied with the same flags, stopping at the first failure.
// A symbolic link to a folder is recreated as a link with the same target instead of being followed, so a
// link back into the tree cannot make the copy endless; links to files are copied as files.
bool CopyDirectory(const QString& source, const QString& target, bool overwrite, bool createParents);

// Sets the application's override cursor when none is set, otherwise changes the current one when it
// differs (shape, or for bitmap cursors the images or hot spot): repeated calls never stack cursors.
void SetOverrideCursor(const QCursor& cursor);

}  // namespace Helper
