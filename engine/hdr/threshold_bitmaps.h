#pragma once

// Class bitmaps of exposures: one byte per pixel holding the pixel's luminance class relative to the
// image's own luminance percentiles, so exposures of different brightness can be compared position by
// position. Builders for 2, 4 and 6 classes, the three-class bitmaps (dark 0, bright 1, excluded 2) of the
// de-ghosting, the box blur that softens a bitmap, the equality measures and the 180-degree check.
//
// Shared by every function here:
//  - images are interleaved RGB48 without padding; bitmaps width x height bytes, rows top-down;
//  - the luminance index of a pixel is (R wr + G wg + B wb) >> 16 with wr, wg, wb the engine's luminance
//    weights times 16384, truncated, read at every call (0..16383);
//  - `group` names a task group 0..31 of the task runner, so several alignments can run at once, each in
//    its own group with its own buffers; group -1 (or any value outside 0..31) runs on the calling thread
//    and starts no task. Rows run as n bands, n the engine's thread count, band t ending at
//    min(h, trunc(t h / n));
//  - after a cancel (the abort flag set) the task runner starts no task, so the output of a grouped run is
//    undefined: callers check the flag after these calls. Group -1 always completes;
//  - a null image to a builder is a caller error; null bitmaps make the comparisons answer 0.

// Builds the class bitmap of the current MTB size (2, 6, anything else 4). lo, mid and hi (each may be
// null) receive the 17 %, 50 % and the highest (83 %, or 95 % for size 2) percentile as index / 16383.
// Returns 0, or -1 with nothing written when the histogram and class table cannot be allocated.
int MP_CreateMTB(int group, const unsigned short* src, unsigned char* dst, int width, int height, float* lo,
                 float* mid, float* hi);
// Two classes: 0 below the 95 % cut, 1 from it (only the brightest 5 % are marked); every pixel counted.
int MP_CreateMTB2(int group, const unsigned short* src, unsigned char* dst, int width, int height, float* lo,
                  float* mid, float* hi);
// Four classes at the 17, 50 and 83 % cuts; counted at every sx-th column and sy-th row, sx = max(1, w / 400),
// sy = max(1, h / 400).
int MP_CreateMTB4(int group, const unsigned short* src, unsigned char* dst, int width, int height, float* lo,
                  float* mid, float* hi);
// Six classes at the 17, 33, 50, 66 and 83 % cuts, counted as for four.
int MP_CreateMTB6(int group, const unsigned short* src, unsigned char* dst, int width, int height, float* lo,
                  float* mid, float* hi);

// Box blur of a bitmap in place with the window x - r + 1 .. x + r in both directions (edges repeated);
// scratch is a second width x height buffer. Radius 2 on bitmaps wider and higher than 4 takes the fast
// path (horizontal rows in the group), every other case the generic one on the calling thread; both give
// the same bytes. r <= 0 or a refused row buffer leaves the bitmap as it is; r >= width becomes width - 1.
void MP_BlurMTB(int group, int radius, int width, int height, unsigned char* bitmap, unsigned char* scratch);
void MP_BlurMTBGeneric(int radius, int width, int height, unsigned char* bitmap, unsigned char* scratch);
void MP_BlurMTB4(int group, int width, int height, unsigned char* bitmap, unsigned char* scratch);
// Horizontal pass of the fast blur for rows start..end - 1: (x - 1 .. x + 2, clamped) >> 2 into out.
void MP_BlurMTB4Rows(const unsigned char* in, unsigned char* out, int width, int start, int end);

// Fraction of equal bytes over every position (MP_CompareMTB) or over the positions whose x and y are
// multiples of 4 (MP_CompareMTBSampled). 0 for a null bitmap or an empty size.
float MP_CompareMTB(const unsigned char* a, const unsigned char* b, int width, int height);
float MP_CompareMTBSampled(const unsigned char* a, const unsigned char* b, int width, int height);

// Builds the class bitmap of src into dst (current MTB size), blurs it with radius 2 using scratch and
// returns MP_CompareMTB(reference, dst). 0 when the bitmap could not be built.
float MP_CreateMTBAndCompare(int group, const unsigned char* reference, unsigned char* scratch, unsigned char* dst,
                             const unsigned short* src, int width, int height);

// Orientation check of image stacking: the fraction of positions where b equals a (same) and where b
// equals a turned by 180 degrees (rotated). Both outputs (each may be null) are set to -1 first and stay
// -1 when a bitmap is null, the size is empty, the per-task counters are refused or a cancel stopped the
// bands: the caller reads -1 as "no turn". Runs its bands in task group 0 with the family's shared task
// block and context, so it must not overlap with another engine operation.
void MP_MT_CompareBitmapSymmetry(const unsigned char* a, const unsigned char* b, int width, int height, float* same,
                                 float* rotated);

// Three-class bitmap with the global 45 % and 55 % thresholds (counted as for four classes): class 1 above
// the 55 % cut, 0 below the 45 % cut, 2 between. t45 and t55 (each may be null) receive the thresholds
// 0..1; without a crossing they are 0 and 1. Calling thread. Returns 0, -1 with nothing written when the
// histogram cannot be allocated, MP_ZEROPOINTER for a null image or bitmap.
int MP_CalcMTBThresholds(const unsigned short* src, unsigned char* dst, int width, int height, float* t45,
                         float* t55);
// Three-class bitmap with thresholds from each pixel's diamond neighbourhood under the de-ghosting local
// method (0..3; any other value counts as 0). Stores 0.45 and 0.55 through t45 and t55. Calling thread;
// without its value plane it computes the values from src, with the same result. Returns 0, MP_ZEROPOINTER
// for a null image or bitmap.
int MP_CalcMTBThresholdsLocal(const unsigned short* src, unsigned char* dst, int width, int height, float* t45,
                              float* t55);

// The band workers and the row kernels under them, for the runner and for tests.
struct TaskFuncParams;
// Maps rows start..end - 1 of src through the 16384-entry class table into dst.
void MP_ClassifyLuminanceRows(const unsigned short* src, unsigned char* dst, int width, int start, int end,
                              const unsigned char* table, int wr, int wg, int wb);
void MP_Worker_ClassifyLuminance(TaskFuncParams params);   // context: the group's MP_MTBGroupContext
void MP_Worker_BlurMTB4Rows(TaskFuncParams params);        // context: the group's MP_MTBGroupContext
void MP_Worker_CompareBitmapSymmetry(TaskFuncParams params);   // context: MP_HdrCtx's symmetry section
