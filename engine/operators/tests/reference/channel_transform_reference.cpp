// The channel transforms as they stood before the weighed RGB went through per-channel tables
// (channel_transform_previous.inc, a copy of that source), built on the reference per-pixel paths.
#include "reference_prelude.h"

// The tonal blend step and its worker are weighted_bw.cpp's; declared here, the calls below reach their
// reference copies (weighted_bw_reference.cpp) and not the product's. The step takes the engine's record:
// unrenamed, argument-dependent lookup would find the product function too.
#define MP_MT_TonalBlendStep referenceTonalBlendStep

namespace reference {
int MP_MT_TonalBlendStep(int width, int height, const unsigned short* source, const unsigned short* processed,
                         unsigned short* dst, int geometryRow, MP_Params* params, bool opacityMix);
void MP_MT_TonalBlendSlice(TaskFuncParams block);
#include "channel_transform_previous.inc"
}
