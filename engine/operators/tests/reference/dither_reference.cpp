// dither.cpp built on the reference per-pixel paths. The stage-1 worker and stage are declared here first,
// so the driver calls these copies and not the product's functions of the same names (the stage under its
// ref_ name from the prelude: its record argument would find the product's by argument-dependent lookup).
#include "reference_prelude.h"

namespace reference {
void MP_MT_RemoveArtifactsSlice(TaskFuncParams t);
int MP_RemoveArtifactsClean(int width, int height, const unsigned short* image, unsigned short* cleaned,
                            unsigned short* map, MP_Params* params);
#include "neighbourhood/dither.cpp"
}
