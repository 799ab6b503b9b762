#pragma once

// Pixels between FreeImage bitmaps and engine buffers.
//
// Engine RGB48 images are interleaved R, G, B unsigned 16-bit samples, rows of `width` pixels without
// padding, top row first; engine float RGB buffers have the same layout with floats. FreeImage stores
// rows bottom-up: bitmap row r is image row height - 1 - r. `pitch` is the distance of bitmap rows in
// bytes as FreeImage_GetPitch reports it.
//
// The bitmaps come from files, so every member checks what it is given and returns without writing
// anything when a pointer is null, the size is below 1, or the bitmap's type, bits per pixel, width,
// height (or pitch, where one is passed and read) do not match what the member expects. The members run
// row bands on the task runner (rows of bands that the abort flag kept from starting stay unwritten).

#include <FreeImage.h>

// FIT_RGB16 (48 bpp) bitmap: each bitmap row copied into its image row.
void MP_MT_FIBitmap48ToRGB48(int width, int height, FIBITMAP* bitmap, int pitch, unsigned short* destination);

// FIT_BITMAP of 24 or 32 bpp (bytes B, G, R[, A]): R = byte 2 << 8, G = byte 1 << 8, B = byte 0 << 8.
// The pitch is not read.
void MP_MT_FIBitmap24ToRGB48(int width, int height, FIBITMAP* bitmap, int pitch, unsigned short* destination);

// FIT_RGBF (96 bpp) bitmap to RGB48, compressing the bitmap's range. First, in the caller's thread, every
// negative, NaN or infinite sample is set to 0 in the bitmap itself, and the minimum and maximum over all
// samples are found (maximum = minimum + 0.001 when not above it); add = ln(ln(range) + 1) for a range
// above 1, else 0; "Min: %f | Max: %f -> add: %f\r\n" is logged on every call. Then each sample becomes
// trunc(((v - min) / range)^(1 / (gamma + add)) * 65535) with the view gamma.
void MP_FIBitmapFloatToRGB48(int width, int height, FIBITMAP* bitmap, int pitch, unsigned short* destination);

// RGB48 to a FIT_RGBF bitmap: each sample becomes (v / 65535)^gamma (view gamma).
void MP_MT_RGB48ToFIBitmapFloat(int width, int height, FIBITMAP* bitmap, const unsigned short* source);

// Float RGB to a FIT_RGBF bitmap: each sample becomes v^gamma (view gamma).
void MP_MT_FloatToFIBitmapFloat(int width, int height, FIBITMAP* bitmap, const float* source);
