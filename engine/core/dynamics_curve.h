#pragma once

// The exposure services of the HDR calculation: the sigmoid dynamics curve the HDR dock draws beside its
// dynamics slider, the blend of an exposure's RGB48 image through its luminance and detail planes, and
// the 32-bit float result image normalised to its own brightness range and raised to the view gamma.
// All of them run in the caller's thread and read only the detail table MP_SignedPowTable and settings.

#include <FreeImage.h>

// ---- Exposure record ----------------------------------------------------------------------------------

constexpr int MP_EXPOSURE_SLOTS = 2830;
// The slots the services here read; callers keep further data (their exposure list, the reference
// exposure) in other slots.
constexpr int MP_EXPOSURE_SLOT_IMAGE = 0;        // RGB48 image, width x height, top row first
constexpr int MP_EXPOSURE_SLOT_LUMINANCE = 1;    // unsigned 16-bit luminance plane
constexpr int MP_EXPOSURE_SLOT_DETAIL = 2;       // signed 16-bit detail plane
constexpr int MP_EXPOSURE_SLOT_OUTPUT = 8;       // RGB48 output image of the same size
constexpr int MP_EXPOSURE_SLOT_DYNAMICS = 2828;  // dynamics value (float)
constexpr int MP_EXPOSURE_SLOT_BITMAP = 2829;    // FIBITMAP* of type FIT_RGBF, the 32-bit result

// One slot holds either a pointer or a float. Value-initialise the record (MP_ExposureRecord r{}), so
// every slot starts as a null pointer.
union MP_ExposureSlot {
    void* pointer;
    float value;
};

struct MP_ExposureRecord {
    int width;
    int height;
    MP_ExposureSlot slot[MP_EXPOSURE_SLOTS];   // not "slots": Qt defines that word away
};

// ---- Dynamics curve -----------------------------------------------------------------------------------

// Sigmoid s(t) = 1 / (1 + q e^(-p t)) of dynamics value x (0..1), single precision: slope p =
// |x - 0.5| * 1.4 + 0.1, factor q = 1.732 - 1.722 x, lo = s(-5), hi = s(5). Null outputs are skipped.
void MP_CalcSigmoidParams(float x, float* p, float* q, float* lo, float* hi);

// Draws the curve of dynamics value x into a 32-bit ARGB buffer (rows `stride` words apart): the engine
// background colour made opaque, a dotted grid of quarters in 0xFF808080, and under the curve (scaled so
// that t = -5..5 spans the width and lo..hi the height) a left-to-right grey ramp. Returns MP_SUCCESS, or
// MP_ZEROPOINTER for a null buffer (nothing drawn). A width or height below 1 draws nothing; a width of 1
// draws its single column at t = -5.
int MP_UI_DrawSigmoidCurve(unsigned int* buffer, int width, int height, int stride, float x);

// ---- Exposure blend and 32-bit result ---------------------------------------------------------------------

// Blends rows firstRow..endRow - 1 (limited to 0..height) of the image slot into the output slot through
// the weight t = L + 2 * MP_SignedPowTable[D + 32768] (at least 32) of its luminance L and detail D:
// sample * (t * floor(2^31 / t)) / 2^31, so a power-of-two t copies exactly and others usually lose one
// level. Writes nothing when the output, image, luminance or detail slot is empty or its row buffer cannot
// be allocated.
void MP_ApplyOutputCurveToExposure(MP_ExposureRecord* record, int firstRow, int endRow);

// Fills rows firstRow..endRow - 1 (limited to 0..height) of the FIT_RGBF bitmap in the bitmap slot with
// the exposure's weighted colours (image row r into scan line height - 1 - r), then maps the per-pixel
// mean range of those rows to 0..1 and raises every sample to the view gamma (MP_UI_GetGamma). When
// the brightest mean is not above the darkest (a flat image) only the gamma is applied, so the image keeps
// its brightness. Without image, luminance and detail planes the colours are 0. Progress goes to
// HDRProgressThread::UpdateProgress(progressStep, ...) every 128th row: 0..0.4 in the first pass, 0.25
// between the passes, 0.4..0.8 in the second, 0.8 at the end (callers pass 0, height and step 4).
// Returns MP_SUCCESS; MP_ZEROPOINTER without a record or bitmap; MP_NORESOLUTION when the bitmap is not a
// FIT_RGBF bitmap of the record's size; MP_OUTOFMEMORY (bitmap untouched, one log line while the log flag
// is on) when the row buffers cannot be allocated.
int MP_ApplyOutputCurve(MP_ExposureRecord* record, int firstRow, int endRow, int progressStep);
