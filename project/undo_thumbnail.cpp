/*
 * Builds and stores the pictures of an undo point. The display image is fitted, centred, into a
 * preview box filled with a background colour. A box buffer is then scaled down to the fixed strip
 * thumbnail, which is written to and read back from a headerless little-endian file. Every buffer
 * comes from the engine allocator as an MpSampleBuffer, so it is released with MP_Free when its
 * owner goes out of scope. TimelineTooltipPosition uses the same box size as GetThumbnailSize to
 * place the preview.
 */
#include "undo_thumbnail.h"

#include "engine/core/mp_alloc.h"
#include "engine/core/mp_state.h"
#include "engine/core/resampling.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

void MpFreeDeleter::operator()(unsigned short* block) const { MP_Free(block); }

namespace {
MpSampleBuffer Allocate(std::size_t samples)
{
    return MpSampleBuffer(static_cast<unsigned short*>(MP_Malloc(samples * sizeof(unsigned short))));
}
}  // namespace

void GetThumbnailSize(int screenWidth, int* width, int* height)
{
    // With a 1920-pixel screen the box is 384 x 288, since 1920 / 5 = 384 and 384 * 3 / 4 = 288. A
    // null pointer skips that output.
    const int w = screenWidth / 5;
    if (width) *width = w;
    if (height) *height = w * 3 / 4;
}

void FitIntoThumbnailBox(int width, int height, int boxWidth, int boxHeight, int* fitWidth, int* fitHeight)
{
    double w = width;
    double h = height;
    // Small steps keep the fitted size as close to the box as the image allows.
    while (w > boxWidth || h > boxHeight) {
        // Both sides shrink by the same factor, so the aspect ratio holds: a 4000 x 3000 image in
        // a 384 x 288 box needs roughly 23,000 steps before the width drops to 384 or just below
        // it.
        w *= 0.9999;
        h *= 0.9999;
    }
    if (fitWidth) *fitWidth = int(std::floor(w + 0.5));
    if (fitHeight) *fitHeight = int(std::floor(h + 0.5));
}

MpSampleBuffer MakeThumbnailBox(const unsigned short* image, int width, int height, int boxWidth, int boxHeight,
                                int background)
{
    // A null image or any size below 1 yields an empty buffer instead of a box.
    if (!image || width < 1 || height < 1 || boxWidth < 1 || boxHeight < 1) return MpSampleBuffer();
    int fw = 0, fh = 0;
    FitIntoThumbnailBox(width, height, boxWidth, boxHeight, &fw, &fh);
    // A very thin image can round to 0 on one side; clamping to at least 1 and at most the box
    // keeps the scale call and the row copies inside both buffers.
    fw = std::max(1, std::min(fw, boxWidth));
    fh = std::max(1, std::min(fh, boxHeight));
    MpSampleBuffer scaled = Allocate(std::size_t(fw) * fh * 3);
    MpSampleBuffer box = Allocate(std::size_t(boxWidth) * boxHeight * 3);
    if (!scaled || !box) return MpSampleBuffer();

    // Any result other than MP_SUCCESS drops both buffers and returns an empty one.
    if (MP_MT_ScaleRGB48(float(fw), float(fh), float(fw), float(width), float(height), 0.0f, 0.0f, float(width),
                         float(height), image, scaled.get()) != MP_SUCCESS)
        return MpSampleBuffer();
    // Each 8-bit channel of 0xRRGGBB goes to the top byte of a 16-bit sample: channel 0x2A (42)
    // becomes 10752.
    const unsigned short r = static_cast<unsigned short>(((background >> 16) & 0xFF) * 256);
    const unsigned short g = static_cast<unsigned short>(((background >> 8) & 0xFF) * 256);
    const unsigned short b = static_cast<unsigned short>((background & 0xFF) * 256);
    unsigned short* out = box.get();
    for (std::size_t i = 0, n = std::size_t(boxWidth) * boxHeight; i < n; ++i) {
        out[i * 3] = r;
        out[i * 3 + 1] = g;
        out[i * 3 + 2] = b;
    }
    // Integer halving puts any odd leftover pixel on the right or bottom: with a 384-wide box and
    // fw 383, left is 0 and the last column stays background.
    const int top = (boxHeight - fh) / 2;
    const int left = (boxWidth - fw) / 2;
    for (int y = 0; y < fh; ++y)
        std::memcpy(out + (std::size_t(top + y) * boxWidth + left) * 3, scaled.get() + std::size_t(y) * fw * 3,
                    std::size_t(fw) * 3 * sizeof(unsigned short));
    return box;
}

MpSampleBuffer MakeStripThumbnail(const unsigned short* box, int boxWidth, int boxHeight)
{
    if (!box || boxWidth < 1 || boxHeight < 1) return MpSampleBuffer();
    // The target is always 160 x 120, whatever the box's aspect ratio, so a box that is not 4:3 is
    // stretched.
    MpSampleBuffer thumb = Allocate(std::size_t(UndoThumbWidth) * UndoThumbHeight * 3);
    if (!thumb) return thumb;
    if (MP_MT_ScaleRGB48(float(UndoThumbWidth), float(UndoThumbHeight), float(UndoThumbWidth), float(boxWidth),
                         float(boxHeight), 0.0f, 0.0f, float(boxWidth), float(boxHeight), box, thumb.get()) !=
        MP_SUCCESS)
        return MpSampleBuffer();
    return thumb;
}

bool WriteUndoDat(const QString& path, const unsigned short* thumbnail)
{
    if (!thumbnail) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray bytes(UndoThumbBytes, Qt::Uninitialized);
    // Writes 57600 samples (160 * 120 * 3) as two bytes each, low byte first, so the file reads
    // the same on any host byte order.
    for (int i = 0; i < UndoThumbBytes / 2; ++i)
        qToLittleEndian<quint16>(thumbnail[i], bytes.data() + i * 2);
    // Succeeds only when all 115200 bytes were written.
    return file.write(bytes) == UndoThumbBytes;
}

MpSampleBuffer ReadUndoDat(const QString& path)
{
    MpSampleBuffer thumb = Allocate(UndoThumbBytes / 2);
    if (!thumb) return thumb;
    // Black wherever the file has nothing to say: a missing or short file must not show stale pixels.
    std::memset(thumb.get(), 0, UndoThumbBytes);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return thumb;
    // Reads at most one thumbnail's worth: extra bytes are ignored, and an odd trailing byte is
    // dropped by the halving below.
    const QByteArray bytes = file.read(UndoThumbBytes);
    for (int i = 0; i < int(bytes.size()) / 2; ++i)
        thumb[i] = qFromLittleEndian<quint16>(bytes.constData() + i * 2);
    return thumb;
}

QPoint TimelineTooltipPosition(int screenWidth, const QRect& geometry)
{
    int w = 0, h = 0;
    GetThumbnailSize(screenWidth, &w, &h);
    const int cx = geometry.left() + geometry.width() / 2;
    const int cy = geometry.top() + geometry.height() / 2;
    // For a 1920-pixel screen the box is 384 x 288, so the point lies 202 left of and 159 above
    // the window centre.
    return QPoint(cx - (w + 20) / 2, cy - (h + 30) / 2);
}
