#pragma once

// Folder helpers of the project and undo code (removeDir lives in remove_dir.h). None of them follows a
// symbolic link: a link is copied or removed as a link, so no folder outside the given tree is touched.

#include <QString>

// Copies the tree source into target. Subfolders are created with their missing parents (which also creates
// target itself); files directly inside source are copied only when target exists by then, so a source with
// files only and a missing target copies nothing. An existing file is replaced when overwrite is set and kept
// otherwise. False when source does not exist or any copy failed (the walk goes on after a failure).
bool copyDir(const QString& source, const QString& target, bool overwrite);

// Removes every file (and link) directly inside folder; subfolders and their contents stay. A missing folder
// counts as done (true). Stops at the first file that cannot be removed and returns false.
bool removeAllFilesInDir(const QString& folder);
