// weighted_bw.cpp built on the reference per-pixel paths. The source defines its histogram worker and the
// blend step after the driver that uses them: declared here first, the driver uses these copies and not
// the product's functions of the same names.
#include "reference_prelude.h"

// Takes the engine's record: unrenamed, argument-dependent lookup would find the product function too.
#define MP_MT_TonalBlendStep referenceTonalBlendStep

namespace reference {
// The half-strength stretch is bw_point.cpp's: this reaches its reference copy (bw_point_reference.cpp).
int MP_MT_calcPixelHalfWeighedbwpoint(int width, int height, unsigned short* src, unsigned short* dst,
                                      int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
void MP_MT_ChannelHistogramSlice(TaskFuncParams block);
int MP_MT_TonalBlendStep(int width, int height, const unsigned short* source, const unsigned short* processed,
                         unsigned short* dst, int geometryRow, MP_Params* params, bool opacityMix);
#include "tonal/weighted_bw.cpp"
}
