// compound_colour.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

// Takes the engine's record: unrenamed, argument-dependent lookup would find the product function too.
#define MP_BWcorrectionMedianBin referenceBWcorrectionMedianBin

// The tonal blend step is weighted_bw.cpp's; declared here, the calls below reach its reference copy
// (weighted_bw_reference.cpp) and not the product's. It takes the engine's record: unrenamed,
// argument-dependent lookup would find the product function too.
#define MP_MT_TonalBlendStep referenceTonalBlendStep

namespace reference {
int MP_MT_TonalBlendStep(int width, int height, const unsigned short* source, const unsigned short* processed,
                         unsigned short* dst, int geometryRow, MP_Params* params, bool opacityMix);
#include "tonal/compound_colour.cpp"
}
