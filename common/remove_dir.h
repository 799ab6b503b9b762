#pragma once

#include <QString>

// Removes the folder path with everything in it, hidden files included. Symbolic links inside it are removed
// as links, never followed, so no folder outside path is emptied. A missing folder counts as removed (true).
// Stops at the first entry that cannot be removed and returns false.
bool removeDir(const QString& path);
