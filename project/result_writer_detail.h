#pragma once

// The result writer's inner steps, for its tests and benchmarks. Callers elsewhere use result_writer.h.

#include <FreeImage.h>
#include <QString>

// Posts text as the save step's error and keeps it as the writer's last failure (CResultWriter::LastFailure).
void ReportWriteFailure(const QString& text);
// The out-of-memory message as every save step posts it (with its progress), kept as the last failure.
void ReportOutOfMemory();

// Pixels of an RGB48 image (rows top-down) into a FreeImage bitmap (rows bottom-up) of the same size.
// FillBitmap8: a 24-bit FIT_BITMAP, the high byte of each sample, stored blue, green, red.
// FillBitmap16: a FIT_RGB16 bitmap, the samples unchanged.
// With reportProgress, step 4 gets y / height * 0.5 at every scan line y that is a multiple of height / 10 + 1.
void FillBitmap8(FIBITMAP* bitmap, const unsigned short* image, int width, int height, bool reportProgress);
void FillBitmap16(FIBITMAP* bitmap, const unsigned short* image, int width, int height, bool reportProgress);

// The size the subtitle is drawn at for a crop of cropWidth x cropHeight: halved (integer division) while a
// side is above 32767 or the width squared is above 536870911, factor doubling each time; sides at least 1.
// Keeps the drawing a valid QImage however large the crop is.
struct SubtitleDrawingSize
{
    int factor = 1;
    int width = 0;
    int height = 0;
};
SubtitleDrawingSize CalcSubtitleDrawingSize(int cropWidth, int cropHeight);

// Tests only: replaces FreeImage_AllocateT for the writers' bitmaps, so a test can make the allocation fail
// (null restores FreeImage). Arguments as FreeImage_AllocateT without the colour masks.
using ResultBitmapAllocator = FIBITMAP* (*)(FREE_IMAGE_TYPE type, int width, int height, int bitsPerPixel);
void SetResultBitmapAllocatorForTest(ResultBitmapAllocator allocator);
