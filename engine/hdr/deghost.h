#pragma once

// Automatic de-ghosting: finds the blocks where an exposure shows something the reference exposure does
// not (a person or a branch that moved between the shots) and lowers the exposure's weight there by
// painting negative stamps into its two de-ghosting weight maps (signed 16-bit, -32767..32767, 0 = weight
// unchanged; one at preview size, one at full size). Every call keeps its own working memory, so one
// detection per exposure may run on each worker thread at once.

// Compares the three-class bitmap of `image` (RGB48, width x height, the preview) with `reference` (the
// reference exposure's three-class bitmap of the same size) in blocks of 16 down to 4 pixels (down to 1 for
// local method 3) and stamps every block that differs too much into previewMap (width x height) and fullMap
// (fullWidth x fullHeight, scaled by the preview scaling factor). strength 0..1 sets the detection threshold
// and the stamps' depth. Always prints "DeGhost MinError: %f - mtb45: %f / mtb55: %f \r\n". Returns 1 when a
// block was marked, 0 when none was or the exposure's thresholds lie outside 0.02..0.98 (maps unchanged),
// -1 when its bitmap cannot be allocated and MP_ZEROPOINTER for a null image or reference (nothing written).
// A null map receives no stamps.
int MP_DeGhostDetect(int width, int height, int fullWidth, int fullHeight, const unsigned short* image,
                     const unsigned char* reference, short* previewMap, short* fullMap, float strength);

// Adds a paraboloid stamp centred at (x, y) with the given radius into a width x height signed map:
// 32767 * s at the centre falling to 0 at the truncated radius, s = strength clamped to -1..1 (NaN: 0),
// values saturating at -32767..32767. Stamps reaching past the map are clipped; a null map, a stamp wholly
// outside, a radius below 1 or a centre or radius that is not a finite number change nothing.
void MP_PaintWeightStamp(int width, int height, float x, float y, short* map, float radius, float strength);

// The pieces of the detector's rule, for the exposure series and for tests.
// Minimum share of differing pixels for a ghost: 0.18 - 0.06 s with local thresholds, 0.14 - 0.06 s without.
float MP_DeGhostMinShare(float strength, bool local);
// Block sizes the local method uses, largest first (16, 14, ... 4; method 3 on to 2 and 1; methods outside
// 0..3 as 0). Writes at most 9 into sizes and returns how many.
int MP_DeGhostBlockSizes(int method, int* sizes);
// Depth of a ghost block's stamps: -strength x (d / n)^(1/4), two single-precision square roots.
float MP_DeGhostStampDepth(float strength, int differing, int pixels);
// Where a ghost block's stamps go: the preview stamp at (left + b/2, top + b/2) with radius 66 (b / 16)^0.8,
// the full-size stamp at the preview centre and radius divided by the preview scaling factor.
struct MP_DeGhostStamp {
    float x, y, radius;              // preview map
    float fullX, fullY, fullRadius;  // full-size map
};
MP_DeGhostStamp MP_DeGhostStampFor(int left, int top, int blockSize, float previewScale);
