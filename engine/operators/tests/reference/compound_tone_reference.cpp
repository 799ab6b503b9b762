// compound_tone.cpp as it stood before the dynamic luminance wrote its last stage into the destination
// (compound_tone_previous.inc, a copy of that source), built on the reference per-pixel paths.
#include "reference_prelude.h"

// The tonal blend step is weighted_bw.cpp's; declared here, the calls below reach its reference copy
// (weighted_bw_reference.cpp) and not the product's. It takes the engine's record: unrenamed,
// argument-dependent lookup would find the product function too.
#define MP_MT_TonalBlendStep referenceTonalBlendStep

namespace reference {
int MP_MT_TonalBlendStep(int width, int height, const unsigned short* source, const unsigned short* processed,
                         unsigned short* dst, int geometryRow, MP_Params* params, bool opacityMix);
#include "compound_tone_previous.inc"
}
