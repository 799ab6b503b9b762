#pragma once
// What the program does with a bitmap once it is read, shared by the two image targets: rescaled by the
// loading options to at most 64 x 48 (the harness's image size), turned into an exposure with the load-time
// adjustments on, and its metadata read.

#include "common/raw_load_options.h"

#include <FreeImage.h>
#include <QString>

// The loading options with every load-time adjustment switched on.
RawLoadOptions FuzzLoadOptions();

// Consumes bitmap (null is allowed): rescaled, set up and prepared as a series' exposure of path with options.
void FuzzPrepareExposure(FIBITMAP* bitmap, const QString& path, float previewLuminance, bool loadExif,
                         const RawLoadOptions& options);
