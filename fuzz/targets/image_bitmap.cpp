// A bitmap of any type the loader can hand over, described by the input, converted into an exposure with the
// load-time adjustments, and the metadata readers fed the input's texts (as tags of the bitmap and directly).
//
// Input: one byte choosing the type and depth, one byte each for width (1..64) and height (1..48), the
// palette (three bytes per entry) when the depth has one, the pixel bytes row by row (each row's full pitch;
// missing bytes are 0), then up to five texts separated by 0 bytes: exposure time, time stamp, latitude,
// longitude and make.

#include "fuzz_environment.h"
#include "image_steps.h"
#include "target_registry.h"

#include "exposure.h"

#include <FreeImage.h>
#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstring>

namespace {

struct BitmapKind
{
    FREE_IMAGE_TYPE type;
    int bpp;
};

// Every type and depth the conversion knows, and a few it refuses.
const BitmapKind kKinds[] = {
    {FIT_BITMAP, 1},  {FIT_BITMAP, 4},   {FIT_BITMAP, 8},    {FIT_BITMAP, 16},  {FIT_BITMAP, 24},
    {FIT_BITMAP, 32}, {FIT_UINT16, 16},  {FIT_RGB16, 48},    {FIT_RGBA16, 64},  {FIT_FLOAT, 32},
    {FIT_RGBF, 96},   {FIT_RGBAF, 128},  {FIT_INT16, 16},    {FIT_UINT32, 32},  {FIT_INT32, 32},
    {FIT_DOUBLE, 64}, {FIT_COMPLEX, 128},
};

}  // namespace

void FuzzInit_image_bitmap()
{
    FuzzEnsureEngine();
}

int FuzzTarget_image_bitmap(const uint8_t* data, size_t size)
{
    if (size < 3) return -1;
    const BitmapKind kind = kKinds[data[0] % std::size(kKinds)];
    const int width = 1 + data[1] % 64, height = 1 + data[2] % 48;
    size_t at = 3;
    FIBITMAP* bitmap = FreeImage_AllocateT(kind.type, width, height, kind.bpp);
    if (!bitmap) return 0;
    auto take = [&](void* to, size_t n) {
        const size_t have = std::min(n, size - std::min(at, size));
        if (have) std::memcpy(to, data + at, have);
        if (have < n) std::memset(static_cast<char*>(to) + have, 0, n - have);
        at += have;
    };
    if (RGBQUAD* palette = FreeImage_GetPalette(bitmap)) {
        for (unsigned i = 0; i < FreeImage_GetColorsUsed(bitmap); ++i) {
            unsigned char rgb[3];
            take(rgb, 3);
            palette[i].rgbRed = rgb[0];
            palette[i].rgbGreen = rgb[1];
            palette[i].rgbBlue = rgb[2];
        }
    }
    const unsigned pitch = FreeImage_GetPitch(bitmap);
    for (int y = 0; y < height; ++y) take(FreeImage_GetScanLine(bitmap, y), pitch);

    const QList<QByteArray> texts =
        QByteArray(reinterpret_cast<const char*>(data + std::min(at, size)), qsizetype(size - std::min(at, size))).split('\0');
    auto text = [&](int i) { return i < texts.size() ? texts[i] : QByteArray(); };
    FreeImage_SetMetadataKeyValue(FIMD_EXIF_EXIF, bitmap, "ExposureTime", text(0).constData());
    FreeImage_SetMetadataKeyValue(FIMD_EXIF_EXIF, bitmap, "DateTimeOriginal", text(1).constData());
    FreeImage_SetMetadataKeyValue(FIMD_EXIF_GPS, bitmap, "GPSLatitude", text(2).constData());
    FreeImage_SetMetadataKeyValue(FIMD_EXIF_GPS, bitmap, "GPSLongitude", text(3).constData());
    FreeImage_SetMetadataKeyValue(FIMD_EXIF_MAIN, bitmap, "Make", text(4).constData());

    float seconds = 0.0f;
    CExposure::FormatExposureTime(QString::fromUtf8(text(0)), &seconds);
    CExposure::ParseExifTimeStamp(QString::fromUtf8(text(1)));
    CExposure::GpsToDecimal(QString::fromUtf8(text(2)));
    CExposure::GpsToDecimal(QString::fromUtf8(text(3)));
    {
        CExposure metadata;
        metadata.ReadMetadata(bitmap);
        metadata.ReadExifTimeStamp(bitmap);
        metadata.GetGpsLatitudeDecimal();
        metadata.GetGpsLongitudeDecimal();
    }
    // The conversion of each type is what this target is after: the loading window's defaults, not every
    // load-time adjustment (the image file target runs those), keep an input well within a second.
    FuzzPrepareExposure(bitmap, QStringLiteral("/nowhere/bitmap.tif"), -1.0f, false, RawLoadOptions());
    return 0;
}
