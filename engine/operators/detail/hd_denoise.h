#pragma once

// The HD denoise and sharpen operators: eleven drivers of the non-local-means filter (hd_filter.h).
//
// Shared by all of them: RGB48 source and destination whatever the byte counts say; src is never written and
// may equal dst; width or height below 1 returns MP_SUCCESS with nothing allocated or written; a missing
// buffer returns MP_OUTOFMEMORY (-1) with dst untouched. The drivers write dst pass by pass, so a run
// cancelled through the abort flag leaves the rows of the passes done filtered and returns MP_SUCCESS (the
// chain drops a cancelled result). Row 0 "Schärfe"/"Stärke" and row 1 "Qualität" are read limited to 0..1.
//
// Rows: chroma, luminance HD, UHD and U2HD: 0 strength · 1 "Qualität" · 2 "Maskierung" · 3 layer method,
// opacity % · 4 geometry. HD iter: 0 · 1 · 2 "Iterationen" (not read) · 3 "Maskierung" · 4 blend · 5 geometry.
// Masked: 0 · 1 · 2 "Details" · 3 "Maske glätten" · 4 "Luminanz addieren" · 5 "Maske invertieren" · 6 "Maske
// anzeigen" · 7 "Maskierung" · 8 blend · 9 geometry.

#include "hd_filter.h"

int MP_MT_calcPixelDeNoiseHD(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelHDSharpen(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelDeNoiseLumHD(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelHDLumSharpen(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelDeNoiseLumIterHD(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelDeNoiseLumUHD(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelUHDLumSharpen(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelDeNoiseLumU2HD(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelU2HDLumSharpen(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelMaskDeNoiseLumHD(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelMaskHDLumSharpen(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The masked drivers' values from rows 0 and 2..6.
struct MP_HDMaskSettings {
    float details;        // d = p[2][0]
    float smoothRadius;   // rs = p[3][0] x 50 x previewscalingfactor, pixels
    float lumAdd;         // sign(t) (2|t|)^2, t = p[4][0] - 0.5
    int invert;           // trunc(p[5][0] + 0.4)
    int overlay;          // trunc(p[6][0] x 16384), 14-bit
    float strength;       // f = 1 + 0.75 p[0][0], p[0][0] limited to 0..1
};
MP_HDMaskSettings MP_HDMaskDerive(const MP_Params* params);

// Pass counts: luminance max(1, trunc(sqrt(width x height) / (64 threads))), times max(1, trunc(L / 8)) for
// the wide searches; chroma max(1, trunc(height / (16 threads))).
int MP_HDLumPassCount(int width, int height, int threads, int wideL);
int MP_HDChromaPassCount(int height, int threads);

bool MP_RegisterHDDeNoiseDrivers();
