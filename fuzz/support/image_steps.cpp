/*
 * Holds the image steps the two image targets share: the load options with every load-time
 * adjustment switched on, and the path a bitmap takes through orientation and rescaling into a
 * prepared exposure, with its metadata read when asked. The bitmap goes on as whatever
 * autoRotateByExif and then RescaleByOptions return.
 */
#include "image_steps.h"

#include "exposure.h"
#include "image_input.h"

#include <algorithm>

RawLoadOptions FuzzLoadOptions()
{
    RawLoadOptions options;
    options.orientation = true;
    options.denoiseGroup = true;
    options.optimizeGroup = true;
    options.optimizeDarkGrey = true;
    options.whiteBalanceGroup = true;
    options.colorspaceGroup = true;
    return options;
}

void FuzzPrepareExposure(FIBITMAP* bitmap, const QString& path, float previewLuminance, bool loadExif,
                         const RawLoadOptions& options)
{
    bitmap = autoRotateByExif(bitmap, options);
    if (bitmap) {
        // The series rescales every image after the first to a target size; here that size keeps the work
        // of one input small.
        const int w = int(FreeImage_GetWidth(bitmap)), h = int(FreeImage_GetHeight(bitmap));
        // For 640 x 480 this gives min(1, 0.1, 0.1) = 0.1 and a 64 x 48 target; max(..., 1) keeps
        // a zero side from dividing by zero.
        const double scale = std::min({1.0, 64.0 / std::max(w, 1), 48.0 / std::max(h, 1)});
        const int tw = std::max(1, int(w * scale)), th = std::max(1, int(h * scale));
        bitmap = RescaleByOptions(bitmap, scale < 1.0 ? -1.0f : 0.0f, scale < 1.0 ? tw : 0, scale < 1.0 ? th : 0,
                                  options);
    }
    CExposure exposure;
    exposure.SetLoadOptions(options);
    // A refused setup frees the bitmap here, since no later step receives it.
    if (!exposure.SetupFromBitmap(path, bitmap)) {
        if (bitmap) FreeImage_Unload(bitmap);
        return;
    }
    exposure.Prepare(bitmap, previewLuminance);
    if (loadExif) exposure.LoadExif();
}
