#pragma once

// The luminance map of the HDR calculation and the re-exposure of an image: a power curve (exposure
// gamma) or a factor (exposure gain), and the two matchers that search the curve or the gain bringing an
// exposure's mid-tone luminance to a target. Images are interleaved RGB48 without padding. Everything here
// runs on the calling thread and keeps no state, so the series runs it as concurrent tasks.

struct MP_Params;

// What the luminance map reads of the series' HDR calculation: the exposures' images (entries in order,
// the first null entry ends the list) and the output image, all width x height.
struct MP_LuminanceMapRecord {
    int width = 0;
    int height = 0;
    const unsigned short* const* images = nullptr;
    int imageCount = 0;
    unsigned short* output = nullptr;
};

// Fills rows firstRow .. endRow - 1 of the output with the false-colour ramp (magenta, blue, cyan, green,
// yellow, red) entry of the pixels' channel mean over the images, in 8 bits. The rows are limited to the
// image; a record without an image or output writes nothing. The series runs 32 of these on the row bands
// trunc(i height / 32) .. trunc((i + 1) height / 32).
void MP_CalcLuminanceMapRows(const MP_LuminanceMapRecord* record, int firstRow, int endRow);

// v -> trunc(65535 (v / 65535)^g) per channel, g = (1.5 - p[1][0])^1.3 / (1.5 - p[0][0])^1.3 in single
// precision: equal rows leave the image as it is, a smaller row 1 darkens. dst may be src. The two ints are
// not read. Returns 0; -1 with dst untouched when the table cannot be allocated; MP_ZEROPOINTER for a null
// pointer. An empty image returns 0.
int MP_ApplyExposureGamma(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, MP_Params* params);
// Every channel times f = 1 + 10 |2 (p[1][0] - 0.5)| (divided by f when p[1][0] < 0.5), truncated and clipped
// to 65535. dst may be src. Returns 0, MP_ZEROPOINTER for a null pointer.
int MP_ApplyExposureGain(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, MP_Params* params);
// The mean luminance 0..1 (engine luminance weights) the image would have after MP_ApplyExposureGain with
// these params; the image is only read. 0 for a null or empty image.
float MP_CalcExposureGainLuminance(int width, int height, const unsigned short* image, const MP_Params* params);

// Brightness matching of an exposure (image, width x height) and its preview (previewWidth x previewHeight)
// from the present mid-tone weighted luminance `current` to `target`: searched on a quarter-size copy of the
// preview, the best parameter then applied to image and preview in place (nothing when the best is the
// neutral 0.5). The curve matcher makes at most seven trials of MP_ApplyExposureGamma, the gain matcher
// goes coarse to fine over p = k / 10000 with MP_ApplyExposureGain. |current - target| <= 0.001 changes
// nothing. `spare` is not read. Return 0; -1 when a buffer cannot be allocated (images untouched);
// MP_ZEROPOINTER for a null image or preview.
int MP_AlignCompareScaled(int width, int height, int previewWidth, int previewHeight, float current, float target,
                          unsigned short* image, unsigned short* spare, unsigned short* preview);
int MP_AlignCompareScaledTables(int width, int height, int previewWidth, int previewHeight, float current,
                                float target, unsigned short* image, unsigned short* spare, unsigned short* preview);

// Test hook: called with every trial parameter the matchers score (null switches it off).
using MP_ExposureTrialHook = void (*)(float parameter);
void MP_SetExposureTrialHookForTest(MP_ExposureTrialHook hook);
