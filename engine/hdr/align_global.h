#pragma once

// Global alignment searches: the best shift, the best rotation about the best centre and the best zoom
// about the best centre that bring an exposure into line with the reference, found on class bitmaps and
// applied to the exposure's RGB48 image when the equality improved enough.
//
// Shared by the three searches (and the grid search of align_grid.h):
//  - reference: the master's class bitmap blurred with radius 2, width x height bytes, read only;
//  - image: the exposure, RGB48, replaced in place by the aligned image on result 0 only;
//  - work: null, and the search allocates its buffers and frees them on return, or one block of
//    8 x width x height bytes holding the bitmap, the scratch bitmap and the work image in that order;
//  - group: the task group 0..31 of the bitmap builds, blurs and resampling passes (several exposures
//    align at once, each in its own group); any other value runs everything on the calling thread;
//  - mode: the interpolation mode of align_transforms.h (the zoom table must be built for it);
//  - before and after receive the equality (0..1) of the exposure before and after alignment; both are
//    set to 0 on entry, before receives the starting equality as soon as it is measured and after the
//    equality of the aligned image (the starting one where the search found nothing to apply);
//  - while the log flag is set every result but MP_ZEROPOINTER prints one line with both equalities and
//    the time since entry;
//  - radius and quality are clamped to 0..1 where they are read (a damaged options file cannot size the
//    loops); the remaining search parameters come from the quality preset (align_settings.h);
//  - a cancel (abort flag set) stops the task runner, so a grouped pass writes nothing: a search run in a
//    group checks the flag after its passes and then returns MP_ALIGN_NOGAIN with the image untouched.
//    Group -1 runs without the runner and is never cut short.

// Results besides MP_SUCCESS (image aligned), MP_OUTOFMEMORY (a buffer refused, or a null reference) and
// MP_ZEROPOINTER (a null master or image; nothing printed). Only MP_SUCCESS changes the image.
enum MP_AlignResult : int {
    MP_ALIGN_NOINFO = -3,    // degenerate thresholds (uniform, nearly black or white) or an empty size
    MP_ALIGN_ALREADY = -4,   // the starting equality reaches MP_def_pic_percentil_for_equal
    MP_ALIGN_NOGAIN = -5,    // nothing better found, the result failed the acceptance test, or a cancel
};

// Shift search. left, top, right, bottom are set to 0, 0, width, height on entry and, on success, have the
// applied shift subtracted (left = -dx, top = -dy, right = width - dx, bottom = height - dy): the part
// of the aligned image that holds image content. quality is not read; radius scales the search radius.
int MP_AlignScroll(int group, unsigned char* work, const unsigned short* master, unsigned short* image, int width,
                   int height, float quality, float radius, float* before, float* after, int* left, int* top,
                   int* right, int* bottom, const unsigned char* reference);

// Rotation search. pass (the first is 1) shrinks the centre grid when MP_align_pass_reduce is 1; quality,
// step and share are not read. The crop rectangle is written on success only.
int MP_AlignRotate(int pass, int group, unsigned char* work, const unsigned short* master, unsigned short* image,
                   int width, int height, int mode, float quality, float step, float share, float* before,
                   float* after, int* left, int* top, int* right, int* bottom, const unsigned char* reference);

// Zoom search, the same arguments. The crop rectangle is written on success with a factor above 1 only.
int MP_AlignZoom(int pass, int group, unsigned char* work, const unsigned short* master, unsigned short* image,
                 int width, int height, int mode, float quality, float step, float share, float* before,
                 float* after, int* left, int* top, int* right, int* bottom, const unsigned char* reference);

// Equality of ref with bitmap turned by angle (radians) about (cx, cy), sampled on the rotation search's
// grid: the early-stop form (stops once the score cannot reach minimum; samples outside count as unequal;
// result equal / samples) while MP_align_rotate_singleskip is 1, else the full form (equal / samples
// inside, 0 with none inside). group is accepted for the callers' sake; both forms run on the calling
// thread.
float MP_CompareMTBRotated(int group, const unsigned char* ref, const unsigned char* bitmap, int width, int height,
                           float angle, float cx, float cy, float minimum);
float MP_CompareMTBRotatedSkip(const unsigned char* ref, const unsigned char* bitmap, int width, int height,
                               float angle, float cx, float cy, float minimum);
float MP_CompareMTBRotatedFull(int group, const unsigned char* ref, const unsigned char* bitmap, int width,
                               int height, float angle, float cx, float cy);

// Equality of ref with bitmap scaled by zoom about (cx, cy), sampled on the zoom search's grid. columns
// holds the valid source columns (at least width ints; null: the call keeps its own). Stops once the
// mismatches exceed what minimum allows; result equal / samples, 0 when no sample falls inside. From a
// width or height of 30000 on no table is used: every sample is computed, with no early stop, and the
// result is equal / samples inside.
float MP_CompareMTBZoomed(int* columns, const unsigned char* ref, const unsigned char* bitmap, int width, int height,
                          float zoom, float cx, float cy, float minimum);

// The searches' candidate lattices, for their tests.
// Offset of enumeration index k = 0, 1, 2, ...: 0, -1, 1, -2, 2, ...
int MP_AlignOffsetAt(int k);
// Coarse angle step q = max(1, trunc(S^(1/3) + 0.5)) of S angle steps.
int MP_AlignRotateCoarseStep(int steps);
// Angle of index k (1..S) in direction d (-1 or +1): d (k / S)^2 maxAngle / 180 pi radians.
float MP_AlignRotateAngle(int direction, int k, int steps, float maxAngle);
// Coarse zoom factor 1 - m percent / S, fine factor z - m percent / S / S.
float MP_AlignZoomFactor(int m, float percent, int steps);
float MP_AlignZoomFineFactor(float z, int m, float percent, int steps);

// What the last search of the calling thread applied or would have applied (its best candidate), for
// tests and diagnostics: the shift, or the angle (radians) or zoom factor with its centre, the zoom
// direction predicted (+1 factors below 1 only, -1 above 1 only, 0 both) and the number of comparisons
// evaluated (the grid search of align_grid.h records only that: the node candidates it tried).
struct MP_AlignFound {
    int dx = 0, dy = 0;
    int zoomDirection = 0;
    float angle = 0.0f;
    float zoom = 1.0f;
    float cx = 0.0f, cy = 0.0f;
    long comparisons = 0;
};
MP_AlignFound MP_AlignLastFound();
