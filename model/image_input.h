#pragma once

// Image files into bitmaps: FreeImage by QString path, format detection, loading (with the embedded
// preview's luminance of camera RAW files), turning upright by EXIF orientation, rescaling by the RAW
// loading options, resolution and the main window's start mode.
//
// Every file access of the model goes through the four FreeImage_*QString functions. FreeImage's
// wide-character entry points do not work on this platform, so the paths go to the narrow functions as
// UTF-8 (QFile::encodeName). Tests replace the loading function (SetImageLoadHookForTest) to hand out
// prepared bitmaps per (format, flags).
//
// Orientation: the final bitmap is upright exactly once. FreeImage already turns JPEGs loaded with
// JPEG_EXIFROTATE and developed camera RAW images upright; after such a load the bitmap's Orientation tag,
// when it has one, is set to "top, left side" so that autoRotateByExif does not turn it a second time.

#include "raw_load_options.h"

#include <FreeImage.h>
#include <QString>

#include <functional>

// The JPEG flags of every image load: accurate decoding, EXIF rotation by FreeImage.
constexpr int MODEL_JPEG_LOAD_FLAGS = JPEG_ACCURATE | JPEG_EXIFROTATE;   // 10

// The first call of either sends FreeImage's messages to the log (LogPrintf) while the log output is on,
// one line each: "FreeImage <format>: <message>".
FIBITMAP* FreeImage_LoadQString(FREE_IMAGE_FORMAT fif, const QString& path, int flags);
// Writes only metadata the format's writer stores intact: a TIFF gets no EXIF main tags and no IPTC block
// (FreeImage's TIFF writer drops the first and writes the second malformed). The bitmap's own metadata is
// the same afterwards.
bool FreeImage_SaveQString(FREE_IMAGE_FORMAT fif, FIBITMAP* bitmap, const QString& path, int flags);
FREE_IMAGE_FORMAT FreeImage_GetFileTypeQString(const QString& path, int size);
FREE_IMAGE_FORMAT FreeImage_GetFIFFromFilenameQString(const QString& path);

// Test hook: replaces what FreeImage_LoadQString does (null function restores FreeImage). The hook may
// be called from loader threads at the same time.
using ImageLoadHook = std::function<FIBITMAP*(FREE_IMAGE_FORMAT fif, const QString& path, int flags)>;
void SetImageLoadHookForTest(ImageLoadHook hook);

// By content, then by name; FIF_UNKNOWN unless FreeImage can read the format.
FREE_IMAGE_FORMAT DetectImageFormat(const QString& path);

// Loads a file for the model: JPEG with MODEL_JPEG_LOAD_FLAGS, RAW with RAW_DEFAULT (after measuring the
// embedded preview when options.jpgPreviewLuminance and previewLuminance are given), others with 0.
// previewLuminance (may be null) receives the preview's average luminance or -1.0. Not turned upright by
// the option (see autoRotateByExif); null for files that are not readable images. The caller owns it.
FIBITMAP* LoadImageToFiBitmap(const QString& path, float* previewLuminance, const RawLoadOptions& options);
FIBITMAP* LoadImageToFiBitmap(const QString& path, float* previewLuminance);   // options: current snapshot

// The average luminance of a RAW file's embedded preview, -1.0 when it cannot be loaded.
float MeasureRawPreviewLuminance(const QString& path);

// With options.orientation: turns the bitmap by its Orientation tag ("right side, top" -90 degrees,
// "left side, bottom" +90, "bottom, right side" 180, as FreeImage_Rotate counts: positive is
// counter-clockwise) into a new bitmap tagged "top, left side" and unloads the old one. Mirrored
// orientations, no tag, the option off or a failed rotation return the given bitmap.
FIBITMAP* autoRotateByExif(FIBITMAP* bitmap, const RawLoadOptions& options);

// Sets both resolutions to trunc(dpi / 0.0254) dots per metre; null is ignored.
void setBitmapDpi(FIBITMAP* bitmap, int dpi);

// The main window's start mode is "FILTER" (false without a main window).
bool IsFilterMode();
// The application that handed the images over (empty without a main window).
QString GetSourceApplication();

// FreeImage filter for the index of the rescale filter combo (other indices: bilinear).
FREE_IMAGE_FILTER RescaleFilterForIndex(int index);

// The size computation of RescaleByOptions, kept pure: the new sides (floats, truncated by the rescale)
// for a W x H bitmap. filterMode reads the percentage as 100. Sides are bounded to what the engine loads
// (each at most 32767, at most 536,870,911 pixels).
struct RescaleSize
{
    float width = 0.0f;
    float height = 0.0f;
    bool unchanged = true;   // both sides within one pixel of W x H: nothing to do
};
RescaleSize ComputeRescaleSize(int sourceWidth, int sourceHeight, float percent, bool filterMode, float factor,
                               int targetWidth, int targetHeight);

// Rescales by the options' percentage and filter (factor > 0 scales further; a target size wins).
// Returns the given bitmap or a new one (metadata copied, the old one unloaded); null stays null.
FIBITMAP* RescaleByOptions(FIBITMAP* bitmap, float factor, int width, int height, const RawLoadOptions& options);
FIBITMAP* RescaleByOptions(FIBITMAP* bitmap, float factor = 0.0f, int width = 0, int height = 0);
