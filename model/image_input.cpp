#include "image_input.h"

#include "exposure.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "statistics.h"

#include <QFile>

#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

std::mutex g_hookMutex;
ImageLoadHook g_loadHook;

QByteArray NativePath(const QString& path) { return QFile::encodeName(path); }

// Puts "top, left side" into an existing Orientation tag; a bitmap without the tag gets none.
void MarkUpright(FIBITMAP* bitmap)
{
    if (!bitmap) return;
    FITAG* existing = nullptr;
    if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", &existing) || !existing) return;
    FITAG* tag = FreeImage_CreateTag();
    if (!tag) return;
    const WORD value = 1;
    FreeImage_SetTagKey(tag, "Orientation");
    FreeImage_SetTagID(tag, 0x0112);
    FreeImage_SetTagType(tag, FIDT_SHORT);
    FreeImage_SetTagCount(tag, 1);
    FreeImage_SetTagLength(tag, sizeof(value));
    FreeImage_SetTagValue(tag, &value);
    FreeImage_SetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", tag);
    FreeImage_DeleteTag(tag);
}

// FreeImage's own reports (a truncated JPEG it filled in, a plugin's failure) go to the log, one line
// each, when the log output is on.
void LogFreeImageMessage(FREE_IMAGE_FORMAT fif, const char* message)
{
    if (!MP_UI_GetLogOutput()) return;
    const char* format = fif == FIF_UNKNOWN ? nullptr : FreeImage_GetFormatFromFIF(fif);
    LogPrintf("FreeImage %s: %s\n", format ? format : "-", message ? message : "");
}

void RouteFreeImageMessages()
{
    static std::once_flag once;
    std::call_once(once, [] { FreeImage_SetOutputMessage(LogFreeImageMessage); });
}

// Metadata models a format's FreeImage writer cannot store intact. They are taken off the bitmap while it
// is written and put back afterwards, so the file holds only tags whose type, count and value agree.
struct HeldBackModel
{
    FREE_IMAGE_FORMAT format;
    FREE_IMAGE_MDMODEL model;
};
constexpr HeldBackModel kHeldBackModels[] = {
    // The TIFF writer stores none of the EXIF main tags, and libtiff prints a complaint to standard error
    // for every EXIF field it looks up on the way.
    {FIF_TIFF, FIMD_EXIF_MAIN},
    // The TIFF writer declares the IPTC block's length in 4-byte units while libtiff stores the tag as
    // bytes: only a quarter of the block lands in the file, and reading it back runs past the tag's data.
    {FIF_TIFF, FIMD_IPTC},
};

class MetadataHeldBack
{
public:
    // The bitmap and its thumbnail, which the TIFF writer stores as a page of its own.
    MetadataHeldBack(FREE_IMAGE_FORMAT fif, FIBITMAP* bitmap)
    {
        holdBack(fif, bitmap);
        holdBack(fif, FreeImage_GetThumbnail(bitmap));
    }
    ~MetadataHeldBack()
    {
        for (const Held& held : m_held) {
            FreeImage_SetMetadata(held.model, held.bitmap, FreeImage_GetTagKey(held.tag), held.tag);
            FreeImage_DeleteTag(held.tag);
        }
    }
    MetadataHeldBack(const MetadataHeldBack&) = delete;
    MetadataHeldBack& operator=(const MetadataHeldBack&) = delete;

private:
    struct Held
    {
        FIBITMAP* bitmap;
        FREE_IMAGE_MDMODEL model;
        FITAG* tag;
    };

    void holdBack(FREE_IMAGE_FORMAT fif, FIBITMAP* bitmap)
    {
        if (!bitmap) return;
        for (const HeldBackModel& held : kHeldBackModels) {
            if (held.format != fif || FreeImage_GetMetadataCount(held.model, bitmap) == 0) continue;
            FITAG* tag = nullptr;
            FIMETADATA* search = FreeImage_FindFirstMetadata(held.model, bitmap, &tag);
            if (!search) continue;
            do {
                if (FITAG* copy = FreeImage_CloneTag(tag)) m_held.push_back({bitmap, held.model, copy});
            } while (FreeImage_FindNextMetadata(search, &tag));
            FreeImage_FindCloseMetadata(search);
            FreeImage_SetMetadata(held.model, bitmap, nullptr, nullptr);   // clears the model
        }
    }

    std::vector<Held> m_held;
};

}  // namespace

FIBITMAP* FreeImage_LoadQString(FREE_IMAGE_FORMAT fif, const QString& path, int flags)
{
    RouteFreeImageMessages();
    ImageLoadHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_loadHook;
    }
    if (hook) return hook(fif, path, flags);
    if (path.isEmpty()) return nullptr;
    return FreeImage_Load(fif, NativePath(path).constData(), flags);
}

bool FreeImage_SaveQString(FREE_IMAGE_FORMAT fif, FIBITMAP* bitmap, const QString& path, int flags)
{
    if (!bitmap || path.isEmpty()) return false;
    RouteFreeImageMessages();
    const MetadataHeldBack heldBack(fif, bitmap);
    return FreeImage_Save(fif, bitmap, NativePath(path).constData(), flags) != FALSE;
}

FREE_IMAGE_FORMAT FreeImage_GetFileTypeQString(const QString& path, int size)
{
    if (path.isEmpty()) return FIF_UNKNOWN;
    return FreeImage_GetFileType(NativePath(path).constData(), size);
}

FREE_IMAGE_FORMAT FreeImage_GetFIFFromFilenameQString(const QString& path)
{
    if (path.isEmpty()) return FIF_UNKNOWN;
    return FreeImage_GetFIFFromFilename(NativePath(path).constData());
}

void SetImageLoadHookForTest(ImageLoadHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_loadHook = std::move(hook);
}

FREE_IMAGE_FORMAT DetectImageFormat(const QString& path)
{
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileTypeQString(path, 0);
    if (fif == FIF_UNKNOWN) fif = FreeImage_GetFIFFromFilenameQString(path);
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif)) return FIF_UNKNOWN;
    return fif;
}

float MeasureRawPreviewLuminance(const QString& path)
{
    FIBITMAP* preview = FreeImage_LoadQString(FIF_RAW, path, RAW_PREVIEW);
    if (!preview) return -1.0f;
    const int w = int(FreeImage_GetWidth(preview));
    const int h = int(FreeImage_GetHeight(preview));
    float luminance = -1.0f;
    if (w > 0 && h > 0 && FreeImage_HasPixels(preview)) {
        auto* rgb = static_cast<unsigned short*>(MP_Calloc(std::size_t(w) * std::size_t(h) * 3, sizeof(unsigned short)));
        if (rgb) {
            if (CExposure::ConvertBitmapToBuffer(preview, rgb, false))
                luminance = MP_UI_GetAverageLuminance(float(w), float(h), rgb);
            MP_Free(rgb);
        }
    }
    FreeImage_Unload(preview);
    return luminance;
}

FIBITMAP* LoadImageToFiBitmap(const QString& path, float* previewLuminance, const RawLoadOptions& options)
{
    if (previewLuminance) *previewLuminance = -1.0f;
    const FREE_IMAGE_FORMAT fif = DetectImageFormat(path);
    if (fif == FIF_UNKNOWN) return nullptr;
    if (fif == FIF_JPEG) {
        FIBITMAP* bitmap = FreeImage_LoadQString(fif, path, MODEL_JPEG_LOAD_FLAGS);
        MarkUpright(bitmap);
        return bitmap;
    }
    if (fif == FIF_RAW) {
        if (options.jpgPreviewLuminance && previewLuminance) *previewLuminance = MeasureRawPreviewLuminance(path);
        FIBITMAP* bitmap = FreeImage_LoadQString(fif, path, RAW_DEFAULT);
        // The RAW decoder applies the camera's flip while the bitmap carries the preview's EXIF.
        MarkUpright(bitmap);
        return bitmap;
    }
    return FreeImage_LoadQString(fif, path, 0);
}

FIBITMAP* LoadImageToFiBitmap(const QString& path, float* previewLuminance)
{
    return LoadImageToFiBitmap(path, previewLuminance, RawLoadOptions::current());
}

FIBITMAP* autoRotateByExif(FIBITMAP* bitmap, const RawLoadOptions& options)
{
    if (!bitmap || !options.orientation) return bitmap;
    FITAG* tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", &tag) || !tag) return bitmap;
    const char* text = FreeImage_TagToString(FIMD_EXIF_MAIN, tag);
    if (!text) return bitmap;
    // The last match wins, as the texts are tested in this order.
    double angle = 0.0;
    if (std::strstr(text, "top, left side")) angle = 0.0;
    if (std::strstr(text, "right side, top")) angle = -90.0;
    if (std::strstr(text, "left side, bottom")) angle = 90.0;
    if (std::strstr(text, "bottom, right side")) angle = 180.0;
    if (std::fabs(angle) <= 0.01) return bitmap;
    FIBITMAP* rotated = FreeImage_Rotate(bitmap, angle, nullptr);
    if (!rotated) return bitmap;
    FreeImage_CloneMetadata(rotated, bitmap);
    MarkUpright(rotated);
    FreeImage_Unload(bitmap);
    return rotated;
}

void setBitmapDpi(FIBITMAP* bitmap, int dpi)
{
    if (!bitmap) return;
    const unsigned dotsPerMetre = unsigned(double(dpi) / 0.0254);
    FreeImage_SetDotsPerMeterX(bitmap, dotsPerMetre);
    FreeImage_SetDotsPerMeterY(bitmap, dotsPerMetre);
}

bool IsFilterMode()
{
    MainWindowServices* window = MainWindowServices::instance();
    return window && window->startMode() == QLatin1String("FILTER");
}

QString GetSourceApplication()
{
    MainWindowServices* window = MainWindowServices::instance();
    return window ? window->sourceApplication() : QString();
}

FREE_IMAGE_FILTER RescaleFilterForIndex(int index)
{
    switch (index) {
    case 0: return FILTER_BOX;
    case 1: return FILTER_BILINEAR;
    case 2: return FILTER_BSPLINE;
    case 3: return FILTER_BICUBIC;
    case 4: return FILTER_CATMULLROM;
    case 5: return FILTER_LANCZOS3;
    default: return FILTER_BILINEAR;
    }
}

RescaleSize ComputeRescaleSize(int sourceWidth, int sourceHeight, float percent, bool filterMode, float factor,
                               int targetWidth, int targetHeight)
{
    RescaleSize size;
    if (filterMode) percent = 100.0f;
    float scale = std::sqrt(percent * 0.01f);
    if (factor > 0.0f) scale *= factor;
    // The percentage comes from the settings: a huge one (1e30) would overflow p * side. Capped at 2^31,
    // p * side stays within 64 bits and still exceeds the bounds below, which then shrink it to fit; a
    // negative or NaN percentage counts as 0.
    constexpr float kMaxSteps = 2147483648.0f;
    const float steps = scale * 100.0f;
    const long long p = !(steps > 0.0f) ? 0 : static_cast<long long>(std::min(steps, kMaxSteps));
    float nw = float(std::max<long long>(1, p * sourceWidth / 100));
    float nh = float(std::max<long long>(1, p * sourceHeight / 100));
    if (nw < 500.25f || nh < 500.25f) {
        const float divisor = std::min(nw / 500.25f, nh / 500.25f);
        nw /= divisor;
        nh /= divisor;
    }
    // The engine's load bounds: every sample index of an RGB48 buffer stays inside a signed 32-bit int.
    while (nw > 32767.0f || nh > 32767.0f || double(nw) * double(nh) > 536870911.0) {
        nw *= 0.995f;
        nh *= 0.995f;
    }
    if (targetWidth > 0 && targetHeight > 0) {
        nw = float(targetWidth);
        nh = float(targetHeight);
    }
    size.width = nw;
    size.height = nh;
    size.unchanged = std::fabs(float(sourceWidth) - nw) < 1.0f && std::fabs(float(sourceHeight) - nh) < 1.0f;
    return size;
}

FIBITMAP* RescaleByOptions(FIBITMAP* bitmap, float factor, int width, int height, const RawLoadOptions& options)
{
    if (!bitmap) return nullptr;
    const double start = MP_GetTimestamp();
    const FREE_IMAGE_FILTER filter = RescaleFilterForIndex(options.scaleFilterIndex);
    const int w = int(FreeImage_GetWidth(bitmap));
    const int h = int(FreeImage_GetHeight(bitmap));
    const RescaleSize size = ComputeRescaleSize(w, h, options.scalePercent, IsFilterMode(), factor, width, height);
    if (size.unchanged) return bitmap;
    LogPrintf("ReScaling Image: %d,%d -> %s,%s\n", w, h, qPrintable(QString::number(double(size.width))),
              qPrintable(QString::number(double(size.height))));
    FIBITMAP* scaled = FreeImage_Rescale(bitmap, int(size.width), int(size.height), filter);
    if (scaled) {
        FreeImage_CloneMetadata(scaled, bitmap);
        LogPrintf("Clone Metadata\n");
        FreeImage_Unload(bitmap);
        LogPrintf("Unload Source Image\n");
        bitmap = scaled;
    }
    LogPrintf("ReScaling finsihed - %11.4f ms\n", MP_GetElapsedMs(start));
    return bitmap;
}

FIBITMAP* RescaleByOptions(FIBITMAP* bitmap, float factor, int width, int height)
{
    return RescaleByOptions(bitmap, factor, width, height, RawLoadOptions::current());
}
