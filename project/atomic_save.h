#pragma once

// Saving a bitmap so that a failed save never destroys the file that was there: FreeImage writes into a
// temporary file in the target's folder, which replaces the target by one rename only after FreeImage
// reports success. On failure the temporary file is removed and the old file stays.
//
// A replaced file keeps its permission bits and, where the process may change them, its owner and group;
// a new file gets the mode open(..., 0666) gives under the process's umask.

#include <FreeImage.h>
#include <QString>

#include <functional>

// True when path now holds the new file.
bool SaveBitmapReplacing(FREE_IMAGE_FORMAT format, FIBITMAP* bitmap, const QString& path, int flags);

// Tests only: replaces the call that writes the temporary file (arguments as FreeImage_SaveQString; an empty
// function restores it), so a test can write part of a file and then report failure.
using BitmapSaveFunction = std::function<bool(FREE_IMAGE_FORMAT, FIBITMAP*, const QString&, int)>;
void SetBitmapSaveFunctionForTest(BitmapSaveFunction function);
