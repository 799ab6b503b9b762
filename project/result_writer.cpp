#include "result_writer.h"
#include "result_writer_detail.h"

#include "atomic_save.h"
#include "crop_data.h"
#include "dynamics_curve.h"
#include "exposure_series.h"
#include "freeimage_bridge.h"
#include "fusion_record.h"
#include "image_input.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "progress.h"
#include "text_shadow.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/runtime_state.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Every report of the writers goes to the saving step of the caller's progress scope.
constexpr int kSaveStep = 4;

// The writers' texts belong to the main window's context, whichever class holds the code.
QString Tr(const char* text) { return QCoreApplication::translate("HDRMainWindow", text); }

struct FiUnload
{
    void operator()(FIBITMAP* bitmap) const
    {
        if (bitmap) FreeImage_Unload(bitmap);
    }
};
using FiBitmapPtr = std::unique_ptr<FIBITMAP, FiUnload>;

// ---- Formats ------------------------------------------------------------------------------------------

enum class Depth { Eight, Sixteen, Float };

// Where a format's save flags come from.
enum class FlagSource {
    None,          // 0
    TiffOption,    // the TIFF compression option
    TiffLzw,       // LZW always: 32-bit TIFFs are written by write32BitResult, which fixes LZW
    PngOption,     // PNG compression and interlace options
    Png8Option,    // as PngOption, but no compression at all in the engine's thumbnail mode (undo previews)
    JpegOption,    // quality, optimise and progressive options
    ExrNone,       // EXR_NONE: uncompressed halves
};

struct FormatRow
{
    const char* ending;          // compared with the end of the lower-cased path
    Depth depth;
    FREE_IMAGE_FORMAT format;
    FlagSource flags;
    const char* message;         // posted before saving (translated); the 32-bit writer posts its own
    const char* writtenEnding;   // replaces the ending in the file written; null: the path as given
    bool thumbnail;
    bool metadata;               // the source file's metadata is copied into the file
};

const FormatRow kFormats[] = {
    {".tif", Depth::Eight, FIF_TIFF, FlagSource::TiffOption,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .tif gespeichert."), nullptr, true, true},
    {".pn8", Depth::Eight, FIF_PNG, FlagSource::Png8Option,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .png gespeichert."), ".png", false, true},
    {".jpg", Depth::Eight, FIF_JPEG, FlagSource::JpegOption,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .jpg gespeichert."), nullptr, true, true},
    {".tiff", Depth::Sixteen, FIF_TIFF, FlagSource::TiffOption,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .tiff gespeichert."), nullptr, true, true},
    {".png", Depth::Sixteen, FIF_PNG, FlagSource::PngOption,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .png gespeichert."), nullptr, false, true},
    {".jp2", Depth::Sixteen, FIF_JP2, FlagSource::None,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .jp2 gespeichert."), nullptr, false, true},
    {".ppm", Depth::Sixteen, FIF_PPMRAW, FlagSource::None,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .ppm gespeichert."), nullptr, false, false},
    {".hdr", Depth::Float, FIF_HDR, FlagSource::None, nullptr, nullptr, false, false},
    {".exr", Depth::Float, FIF_EXR, FlagSource::ExrNone, nullptr, nullptr, false, false},
    {".tif32", Depth::Float, FIF_TIFF, FlagSource::TiffLzw, nullptr, ".tif", false, true},
    {".pfm", Depth::Float, FIF_PFM, FlagSource::None, nullptr, nullptr, false, false},
};

// The row whose ending the path has, letter case ignored; null for any other ending. Exact suffixes, so
// ".tiff" and ".tif32" are never taken for ".tif".
const FormatRow* FindFormat(const QString& path)
{
    const QString lower = path.toLower();
    for (const FormatRow& row : kFormats)
        if (lower.endsWith(QLatin1String(row.ending))) return &row;
    return nullptr;
}

// Only the ending is replaced: a folder named like an ending ("set.pn8") must stay as it is.
QString WrittenPath(const QString& path, const FormatRow& row)
{
    if (!row.writtenEnding) return path;
    return path.left(path.size() - int(std::strlen(row.ending))) + QLatin1String(row.writtenEnding);
}

// ---- Options ------------------------------------------------------------------------------------------

// The file-format options at the moment of saving; a fresh options window's values when there is none.
struct FileFormatOptions
{
    int tiffIndex = 3;
    int pngIndex = 2;
    bool pngInterlaced = false;
    float jpegPosition = 85.0f / 90.0f;
    bool jpegOptimize = false;
    bool jpegProgressive = false;
};

FileFormatOptions CurrentFileFormatOptions()
{
    FileFormatOptions o;
    if (const OptionsWindowServices* services = OptionsWindowServices::instance()) {
        o.tiffIndex = services->tiffCompressionIndex();
        o.pngIndex = services->pngCompressionIndex();
        o.pngInterlaced = services->pngInterlaced();
        o.jpegPosition = services->jpegQualityPosition();
        o.jpegOptimize = services->jpegOptimize();
        o.jpegProgressive = services->jpegProgressive();
    }
    return o;
}

int TiffFlagForIndex(int index)
{
    switch (index) {
    case 0: return TIFF_NONE;
    case 1: return TIFF_PACKBITS;
    case 2: return TIFF_DEFLATE;
    case 3: return TIFF_LZW;
    default: return TIFF_DEFAULT;
    }
}

int PngFlagForIndex(int index)
{
    switch (index) {
    case 0: return PNG_Z_NO_COMPRESSION;
    case 1: return PNG_Z_BEST_SPEED;
    case 2: return PNG_Z_DEFAULT_COMPRESSION;
    case 3: return PNG_Z_BEST_COMPRESSION;
    default: return PNG_DEFAULT;
    }
}

int FlagsFor(const FormatRow& row, bool thumbnailMode, int jpegQuality)
{
    const FileFormatOptions o = CurrentFileFormatOptions();
    switch (row.flags) {
    case FlagSource::None: return 0;
    case FlagSource::TiffOption: return TiffFlagForIndex(o.tiffIndex);
    case FlagSource::TiffLzw: return TIFF_LZW;
    case FlagSource::Png8Option:
        if (thumbnailMode) return PNG_Z_NO_COMPRESSION;
        [[fallthrough]];
    case FlagSource::PngOption: return PngFlagForIndex(o.pngIndex) | (o.pngInterlaced ? PNG_INTERLACED : 0);
    case FlagSource::JpegOption:
        return CResultWriter::JpegQualityFor(jpegQuality, o.jpegPosition) | (o.jpegOptimize ? JPEG_OPTIMIZE : 0) |
               (o.jpegProgressive ? JPEG_PROGRESSIVE : 0);
    case FlagSource::ExrNone: return EXR_NONE;
    }
    return 0;
}

// ---- Bitmaps ------------------------------------------------------------------------------------------

std::atomic<ResultBitmapAllocator> g_BitmapAllocator{nullptr};

FIBITMAP* AllocateBitmap(FREE_IMAGE_TYPE type, int width, int height, int bitsPerPixel)
{
    if (const ResultBitmapAllocator allocator = g_BitmapAllocator.load())
        return allocator(type, width, height, bitsPerPixel);
    return FreeImage_AllocateT(type, width, height, bitsPerPixel);
}

QString& LastFailureText()
{
    static QString text;
    return text;
}

QString FileErrorText(const QString& path)
{
    return QCoreApplication::translate("HDRMainWindow", "Dateifehler:") + " " + path + " " +
           QCoreApplication::translate("HDRMainWindow", "konnte nicht erstellt werden");
}

void PostOutOfMemory()
{
    const QString text =
        QCoreApplication::translate("HDRMainWindow", "Nicht genug Arbeitsspeicher zum Speichern verfügbar.");
    LastFailureText() = text;
    HDRProgressThread::PostMessageWithProgress(kSaveStep, text, 2, 1.0f);
}

void AttachThumbnail(FIBITMAP* bitmap)
{
    if (FIBITMAP* thumbnail = FreeImage_MakeThumbnail(bitmap, 100, TRUE)) {
        FreeImage_SetThumbnail(bitmap, thumbnail);   // stores a copy
        FreeImage_Unload(thumbnail);
    }
}

// Saves without ever leaving a half-written file in place of an old one, then reports the outcome.
// Failure names the path as the caller passed it.
bool SaveAndReport(FREE_IMAGE_FORMAT format, FIBITMAP* bitmap, const QString& writtenPath, int flags,
                   const QString& callerPath)
{
    const bool saved = SaveBitmapReplacing(format, bitmap, writtenPath, flags);
    if (saved) {
        HDRProgressThread::PostMessageWithProgress(
            kSaveStep, QCoreApplication::translate("HDRMainWindow", "Speichern erfolgreich"), 0, 1.0f);
    } else {
        ReportWriteFailure(FileErrorText(callerPath));
    }
    return saved;
}

// The bitmap whose metadata the result takes over: only a camera file's embedded preview is decoded.
FIBITMAP* LoadMetadataSource(const QString& sourcePath)
{
    if (sourcePath.isEmpty()) return nullptr;
    FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeQString(sourcePath, 0);
    if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilenameQString(sourcePath);
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return nullptr;
    FIBITMAP* bitmap = FreeImage_LoadQString(format, sourcePath, format == FIF_RAW ? RAW_PREVIEW : 0);
    if (bitmap && MP_UI_GetLogOutput())
        LogPrintf("Load Master to CloneMetaData: %s\n", sourcePath.toUtf8().constData());
    return bitmap;
}

// ---- Crop and subtitle -------------------------------------------------------------------------------

// Truncation toward zero; products of fractions from project files may lie far outside int (or have no
// value at all), where a plain conversion is undefined.
int TruncToInt(float value)
{
    if (std::isnan(value)) return 0;
    return int(std::clamp(value, -1.0e9f, 1.0e9f));
}

float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// The two working buffers of a crop, from the engine (C) allocator, freed when the writer returns.
struct CropWork
{
    unsigned short* crop = nullptr;   // first the subtitle mask, then the cropped image
    unsigned short* copy = nullptr;   // the input image, darkened around the subtitle
    int width = 0;
    int height = 0;

    CropWork() = default;
    CropWork(const CropWork&) = delete;
    CropWork& operator=(const CropWork&) = delete;
    ~CropWork() { Release(); }
    void Release()
    {
        MP_Free(crop);
        MP_Free(copy);
        crop = copy = nullptr;
    }
};

int ElapsedMs(double start) { return int(MP_GetElapsedMs(start)); }

// The subtitle as drawn by the crop window, white on black, turned into the mask: 65535 in all three
// channels where the drawing is not black. A large crop is drawn smaller and sampled.
void PaintSubtitleMask(const SCropData& cropData, unsigned short* mask, int cw, int ch)
{
    const double start = MP_GetTimestamp();
    const SubtitleDrawingSize size = CalcSubtitleDrawingSize(cw, ch);
    LogPrintf("QImage scaling Faktor: %d - %d,%d\n", size.factor, size.width, size.height);

    QImage drawing(size.width, size.height, QImage::Format_RGB32);
    if (!drawing.isNull()) {
        drawing.fill(0xFF000000u);
        QPainter painter(&drawing);
        if (MainWindowServices* mainWindow = MainWindowServices::instance())
            mainWindow->paintCropResult(&painter, cropData);
        painter.end();

        const float fx = float(size.width) / float(cw);
        const float fy = float(size.height) / float(ch);
        for (int y = 0; y < ch; ++y) {
            const int sy = size.factor == 1 ? y : std::min(int(float(y) * fy), size.height - 1);
            const QRgb* line = reinterpret_cast<const QRgb*>(drawing.constScanLine(sy));
            unsigned short* m = mask + std::size_t(y) * std::size_t(cw) * 3;
            for (int x = 0; x < cw; ++x) {
                const int sx = size.factor == 1 ? x : std::min(int(float(x) * fx), size.width - 1);
                if ((line[sx] & 0x00FFFFFFu) != 0) m[3 * x] = m[3 * x + 1] = m[3 * x + 2] = 65535;
            }
        }
        LogPrintf("CropData.strText=%s\n", cropData.strText.toUtf8().constData());
    }
    LogPrintf("%d ms - Paint subtitle to QImage\n", ElapsedMs(start));
}

// Darkens the image copy in a box around the text, four passes widening by one pixel, so the core keeps
// (240/256)^4 of its brightness and the edge fades over three pixels. The last column and row of the crop
// are never reached: a box end is kept below x1 - 1 and y1 - 1 (exclusive).
void PaintTextBackground(unsigned short* copy, int width, int minX, int maxX, int minY, int maxY, int x0, int x1,
                         int y0, int y1)
{
    int margin = int(MP_pow(float(maxY - minY) / 6.0f, 0.8f)) + 1;
    margin = std::max(margin, 2);
    int bx0 = minX - margin, bx1 = maxX + margin, by0 = minY - margin, by1 = maxY + margin;
    for (int pass = 0; pass < 4; ++pass) {
        const int sx0 = std::max(bx0, x0), sx1 = std::min(bx1, x1 - 1);
        const int sy0 = std::max(by0, y0), sy1 = std::min(by1, y1 - 1);
        for (int y = sy0; y < sy1; ++y) {
            unsigned short* p = copy + (std::size_t(y) * std::size_t(width) + std::size_t(sx0)) * 3;
            for (int i = 0; i < (sx1 - sx0) * 3; ++i) p[i] = static_cast<unsigned short>((unsigned(p[i]) * 240u) >> 8);
        }
        --bx0;
        --by0;
        ++bx1;
        ++by1;
    }
}

// Crops image to the record's rectangle and burns its subtitle in. True when work.crop holds the cropped
// image of work.width x work.height; false (nothing cropped) for an empty rectangle or without memory.
bool CropAndSubtitle(const SCropData& cropData, const unsigned short* image, int width, int height, CropWork& work)
{
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    CResultWriter::CalcCropRectCoords(cropData, width, height, &x0, &x1, &y0, &y1);
    const int cw = x1 - x0, ch = y1 - y0;
    if (cw <= 0 || ch <= 0) return false;

    const std::size_t cropSamples = std::size_t(cw) * std::size_t(ch) * 3;
    const std::size_t imageSamples = std::size_t(width) * std::size_t(height) * 3;
    work.crop = static_cast<unsigned short*>(MP_Malloc(cropSamples * sizeof(unsigned short)));
    work.copy = static_cast<unsigned short*>(MP_Malloc(imageSamples * sizeof(unsigned short)));
    if (!work.crop || !work.copy) {
        work.Release();
        const QString text = QCoreApplication::translate(
            "HDRMainWindow", "Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.");
        HDRProgressThread::PostMessage(kSaveStep, text, 0);
        LastFailureText() = text;   // the save goes on uncropped; kept in case it fails as well
        return false;
    }
    std::memset(work.crop, 0, cropSamples * sizeof(unsigned short));
    std::memcpy(work.copy, image, imageSamples * sizeof(unsigned short));
    unsigned short* const mask = work.crop;

    const bool hasText = !cropData.strText.isEmpty();
    if (hasText) PaintSubtitleMask(cropData, mask, cw, ch);
    LogPrintf("Crop Dimension: %d,%d to %d,%d\n", width, height, cw, ch);

    if (hasText) {
        double start = MP_GetTimestamp();
        int minX = x1, maxX = x0, minY = y1, maxY = y0;   // an empty mask leaves a box that holds no pixel
        for (int y = 0; y < ch; ++y) {
            const unsigned short* m = mask + std::size_t(y) * std::size_t(cw) * 3;
            for (int x = 0; x < cw; ++x) {
                if (m[3 * x] == 0) continue;
                minX = std::min(minX, x0 + x);
                maxX = std::max(maxX, x0 + x);
                minY = std::min(minY, y0 + y);
                maxY = std::max(maxY, y0 + y);
            }
        }
        LogPrintf("%d ms - Find minimum rectangle of Text (%d,%d)-(%d,%d)\n", ElapsedMs(start), minX, minY, maxX,
                  maxY);

        // A drawing that stayed black (a text of blanks) casts no shadow and gets no box: the empty box's
        // height would be negative and its margin undefined.
        const bool textDrawn = minX <= maxX && minY <= maxY;
        start = MP_GetTimestamp();
        if (textDrawn) MP_UI_PaintTextShadow(work.copy, mask, width, cw, ch, minX, maxX, minY, maxY, x0, x1, y0, y1);
        LogPrintf("%d ms - Paint Text Shadows\n", ElapsedMs(start));

        if (cropData.bTextBackground) {
            start = MP_GetTimestamp();
            if (textDrawn) PaintTextBackground(work.copy, width, minX, maxX, minY, maxY, x0, x1, y0, y1);
            LogPrintf("%d ms - Paint Text Background\n", ElapsedMs(start));
        }
    }

    // Compose in place: the mask becomes the crop. White text at 180/256 over the image.
    const double start = MP_GetTimestamp();
    for (int y = 0; y < ch; ++y) {
        const unsigned short* p = work.copy + (std::size_t(y0 + y) * std::size_t(width) + std::size_t(x0)) * 3;
        unsigned short* c = work.crop + std::size_t(y) * std::size_t(cw) * 3;
        for (int x = 0; x < cw * 3; x += 3) {
            if (c[x] == 0) {
                c[x] = p[x];
                c[x + 1] = p[x + 1];
                c[x + 2] = p[x + 2];
            } else {
                for (int k = 0; k < 3; ++k)
                    c[x + k] = static_cast<unsigned short>((76u * p[x + k] + 180u * c[x + k]) >> 8);
            }
        }
    }
    LogPrintf("%d ms - Copy Text to Image\n", ElapsedMs(start));

    work.width = cw;
    work.height = ch;
    return true;
}

// ---- Writers ------------------------------------------------------------------------------------------

bool WriteIntegerImage(const FormatRow& row, const QString& path, const unsigned short* image, int width, int height,
                       int jpegQuality, FIBITMAP* source)
{
    const bool eight = row.depth == Depth::Eight;
    FiBitmapPtr bitmap(AllocateBitmap(eight ? FIT_BITMAP : FIT_RGB16, width, height, eight ? 24 : 48));
    if (!bitmap) {
        PostOutOfMemory();
        return false;
    }
    if (eight)
        FillBitmap8(bitmap.get(), image, width, height, true);
    else
        FillBitmap16(bitmap.get(), image, width, height, true);

    HDRProgressThread::PostMessageWithProgress(kSaveStep, path + " " + Tr(row.message), 0, 0.5f);
    if (source) CResultWriter::CopyResultMetadata(source, bitmap.get());
    if (row.thumbnail) AttachThumbnail(bitmap.get());
    const int flags = FlagsFor(row, MP_UI_GetThumbnailMode() > 0, jpegQuality);
    return SaveAndReport(row.format, bitmap.get(), WrittenPath(path, row), flags, path);
}

// True when the current series' image at the current resolution has exactly width x height: the fusion
// record takes the series' size while the bitmap has the caller's, so any other size would make the
// output curve write past the bitmap or leave it short.
bool SeriesImageMatches(const CExposureSeries* series, int width, int height)
{
    if (!series) return false;
    const bool preview = RuntimeState::IsPreviewMode();
    return (preview ? series->m_iPreviewWidth : series->m_iWidth) == width &&
           (preview ? series->m_iPreviewHeight : series->m_iHeight) == height;
}

void FillFromFusion(FIBITMAP* bitmap, const CExposureSeries& series)
{
    auto record = std::make_unique<MP_ExposureRecord>();   // value-initialised: every slot empty
    const MainWindowServices* mainWindow = MainWindowServices::instance();
    // The series holds one image: it is its own reference.
    FillFusionRecord(record.get(), series, RuntimeState::IsPreviewMode(), FirstActiveExposure(series),
                     mainWindow ? mainWindow->compressionSliderPosition() : 0.5f, bitmap);
    MP_ApplyOutputCurve(record.get(), 0, record->height, kSaveStep);
}

bool WriteFloatImage(const FormatRow& row, const QString& path, const unsigned short* image, int width, int height,
                     bool bHdrSource, const float* pFloatImage, bool cropRecordGiven, FIBITMAP* source)
{
    FiBitmapPtr bitmap(AllocateBitmap(FIT_RGBF, width, height, 96));
    if (!bitmap) {
        PostOutOfMemory();
        return false;
    }

    // A crop record always means the 16-bit image: the float image and the fusion know nothing of the crop.
    const CExposureSeries* series = CExposureSeries::GetCurrent();
    if (cropRecordGiven || !bHdrSource || (!pFloatImage && !SeriesImageMatches(series, width, height))) {
        LogPrintf("--> 32bit image from 16bit image \r\n");
        MP_MT_RGB48ToFIBitmapFloat(width, height, bitmap.get(), image);
    } else if (pFloatImage) {
        LogPrintf("--> 32bit image from prepared buffer \r\n");
        MP_MT_FloatToFIBitmapFloat(width, height, bitmap.get(), pFloatImage);
    } else {
        LogPrintf("--> 32bit image from HDR fusion \r\n");
        FillFromFusion(bitmap.get(), *series);
    }

    if (source && row.metadata) CResultWriter::CopyResultMetadata(source, bitmap.get());
    return CResultWriter::write32BitResult(path, width, height, bitmap.get());
}

}  // namespace

// ---- Fills --------------------------------------------------------------------------------------------

void FillBitmap8(FIBITMAP* bitmap, const unsigned short* image, int width, int height, bool reportProgress)
{
    const int every = height / 10 + 1;
    for (int y = 0; y < height; ++y) {
        if (reportProgress && y % every == 0)
            HDRProgressThread::SetStepProgress(kSaveStep, float(y) / float(height) * 0.5f);
        BYTE* line = FreeImage_GetScanLine(bitmap, y);
        const unsigned short* src = image + std::size_t(height - 1 - y) * std::size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            line[3 * x + 0] = BYTE(src[3 * x + 2] >> 8);
            line[3 * x + 1] = BYTE(src[3 * x + 1] >> 8);
            line[3 * x + 2] = BYTE(src[3 * x + 0] >> 8);
        }
    }
}

void FillBitmap16(FIBITMAP* bitmap, const unsigned short* image, int width, int height, bool reportProgress)
{
    const int every = height / 10 + 1;
    const std::size_t rowBytes = std::size_t(width) * 3 * sizeof(unsigned short);
    for (int y = 0; y < height; ++y) {
        if (reportProgress && y % every == 0)
            HDRProgressThread::SetStepProgress(kSaveStep, float(y) / float(height) * 0.5f);
        // FIRGB16 holds red, green, blue: the engine's sample order.
        std::memcpy(FreeImage_GetScanLine(bitmap, y), image + std::size_t(height - 1 - y) * std::size_t(width) * 3,
                    rowBytes);
    }
}

SubtitleDrawingSize CalcSubtitleDrawingSize(int cropWidth, int cropHeight)
{
    SubtitleDrawingSize size{1, cropWidth, cropHeight};
    while (size.width > 32767 || size.height > 32767 ||
           std::int64_t(size.width) * std::int64_t(size.width) > 536870911) {
        size.width /= 2;
        size.height /= 2;
        size.factor *= 2;
    }
    size.width = std::max(size.width, 1);
    size.height = std::max(size.height, 1);
    return size;
}

void ReportOutOfMemory() { PostOutOfMemory(); }

void ReportWriteFailure(const QString& text)
{
    LastFailureText() = text;
    HDRProgressThread::PostMessage(kSaveStep, text, 2);
}

void SetResultBitmapAllocatorForTest(ResultBitmapAllocator allocator) { g_BitmapAllocator.store(allocator); }

// ---- CResultWriter ------------------------------------------------------------------------------------

bool CResultWriter::writeResultImage(const QString& filePath, const unsigned short* image, int jpegQuality,
                                     bool bHdrSource, const float* pFloatImage, int width, int height,
                                     const QString& sourcePath, const SCropData* pCropData)
{
    const QString path = filePath;
    // The engine's shared scratch block is not needed here; release it before the large allocations.
    MP_ClearBuffer();

    LastFailureText().clear();
    const FormatRow* row = FindFormat(path);
    if (!row || !image || width < 1 || height < 1) {
        // No format for the name, or nothing to write: nothing is posted, but the caller must not take this for
        // a written file and can show why.
        LastFailureText() = FileErrorText(path);
        return false;
    }

    CropWork crop;
    if (pCropData) {
        if (CropAndSubtitle(*pCropData, image, width, height, crop)) {
            image = crop.crop;
            width = crop.width;
            height = crop.height;
        }
    } else if (MP_UI_GetLogOutput()) {
        LogPrintf("CropData=NULL\n");
    }

    FiBitmapPtr source(row->metadata ? LoadMetadataSource(sourcePath) : nullptr);

    if (row->depth == Depth::Float)
        return WriteFloatImage(*row, path, image, width, height, bHdrSource, pFloatImage, pCropData != nullptr,
                               source.get());
    return WriteIntegerImage(*row, path, image, width, height, jpegQuality, source.get());
}

bool CResultWriter::SaveRGB48AsJpeg(const QString& filePath, const unsigned short* image, int quality, int width,
                                    int height)
{
    if (!filePath.toLower().endsWith(QLatin1String(".jpg"))) return false;
    if (!image || width < 1 || height < 1) return false;
    FiBitmapPtr bitmap(AllocateBitmap(FIT_BITMAP, width, height, 24));
    if (!bitmap) return false;
    FillBitmap8(bitmap.get(), image, width, height, false);
    return SaveBitmapReplacing(FIF_JPEG, bitmap.get(), filePath, quality);
}

QString CResultWriter::LastFailure() { return LastFailureText(); }

int CResultWriter::SaveFlagsFor(const QString& filePath, bool thumbnailMode)
{
    const FormatRow* row = FindFormat(filePath);
    // A caller value outside 1..99 stands for the options' JPEG quality.
    return row ? FlagsFor(*row, thumbnailMode, 0) : 0;
}

int CResultWriter::JpegQualityFor(int jpegQuality, float sliderPosition)
{
    if (jpegQuality >= 1 && jpegQuality <= 99) return jpegQuality;
    // The slider spans the qualities 10 to 100; single precision, truncated.
    const float scaled = 90.0f * sliderPosition;
    const float quality = 10.0f + scaled;
    return MP_iclamp(int(MP_fclamp(quality, 1.0f, 100.0f)), 1, 100);
}

void CResultWriter::CalcCropRectCoords(const SCropData& cropData, int width, int height, int* px1, int* px2,
                                       int* py1, int* py2)
{
    // Crop records travel in project files: a fraction without a value keeps the image's edge, an aspect
    // without a value is free.
    const float left = FiniteOr(cropData.rectCrop.Left(), 0.0f);
    const float top = FiniteOr(cropData.rectCrop.Top(), 0.0f);
    const float right = FiniteOr(cropData.rectCrop.Right(), 1.0f);
    const float bottom = FiniteOr(cropData.rectCrop.Bottom(), 1.0f);
    const float aspect = FiniteOr(cropData.fAspect, -1.0f);

    int x1 = MP_iclamp(TruncToInt(float(width) * left), 0, width - 1);
    int x2 = MP_iclamp(TruncToInt(float(width) * right), 1, width);
    int y1 = MP_iclamp(TruncToInt(float(height) * top), 0, height - 1);
    int y2 = MP_iclamp(TruncToInt(float(height) * bottom), 1, height);

    if (aspect > 0.0f) {
        // Fit the aspect inside the rectangle about its centre.
        const int w = x2 - x1, h = y2 - y1;
        const float cx = float(x1 + x2) / 2.0f;
        const float cy = float(y1 + y2) / 2.0f;
        if (MP_fabs(aspect - 1.0f) < 0.001f) {
            if (w > h) {
                const float half = float(h) / 2.0f;
                x1 = TruncToInt(cx - half);
                x2 = TruncToInt(cx + half);
            } else if (w < h) {
                const float half = float(w) / 2.0f;
                y1 = TruncToInt(cy - half);
                y2 = TruncToInt(cy + half);
            }
        } else {
            // A fit that would change the rectangle by less than a pixel is no fit: the rectangle has the
            // ratio already (the image's own ratio goes through float divisions), and truncating both ends
            // would cut the last column or row of an untouched selection.
            const float ratio = float(w) / float(h);
            const bool tooWide = aspect < ratio && Helper::RoundToInt(aspect * float(h)) < w;
            const bool tooHigh = aspect > ratio && Helper::RoundToInt(float(w) / aspect) < h;
            if (tooWide) {
                const float half = aspect * float(h) / 2.0f;
                x1 = TruncToInt(cx - half);
                x2 = TruncToInt(cx + half);
            } else if (tooHigh) {
                const float half = float(w) / aspect / 2.0f;
                y1 = TruncToInt(cy - half);
                y2 = TruncToInt(cy + half);
            }
        }
        // Shift back into the image, then clamp.
        if (x1 < 0) {
            x2 += -x1;
            x1 = 0;
        }
        if (x2 > width) {
            x1 -= x2 - width;
            x2 = width;
        }
        if (y1 < 0) {
            y2 += -y1;
            y1 = 0;
        }
        if (y2 > height) {
            y1 -= y2 - height;
            y2 = height;
        }
        x1 = MP_iclamp(x1, 0, width);
        x2 = MP_iclamp(x2, 0, width);
        y1 = MP_iclamp(y1, 0, height);
        y2 = MP_iclamp(y2, 0, height);
    }

    if (px1) *px1 = x1;
    if (px2) *px2 = x2;
    if (py1) *py1 = y1;
    if (py2) *py2 = y2;
}

void CResultWriter::calcCropRectForImage(const SCropData& cropData, int* width, int* height)
{
    int w = 0, h = 0;
    const CExposureSeries* series = CExposureSeries::GetCurrent();
    if (series && series->m_iWidth > 0 && series->m_iHeight > 0) {
        int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        CalcCropRectCoords(cropData, series->m_iWidth, series->m_iHeight, &x1, &x2, &y1, &y2);
        w = x2 - x1;
        h = y2 - y1;
    }
    if (width) *width = w;
    if (height) *height = h;
}
