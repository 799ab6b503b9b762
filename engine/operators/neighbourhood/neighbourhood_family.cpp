/*
 * Registers the drivers of every neighbourhood sub-family by calling each sub-family's registrar
 * in turn. A registrar that returns false only produces a log line; the calls after it still run,
 * so one unknown key never keeps the other operators from their drivers. Nothing is returned, so
 * the caller learns of a missing key only from the log.
 */
#include "neighbourhood.h"

#include "chroma_contour.h"
#include "colour_denoise.h"
#include "common/log.h"
#include "denoise_recover.h"
#include "dither.h"
#include "grain.h"
#include "hsv_tools.h"
#include "hue_smoothing.h"
#include "morphology.h"
#include "sharpen.h"
#include "soft_glow.h"
#include "smoothing.h"
#include "tone_tools.h"

// Called through MP_AddDriverRegistrar, never from a static object: nothing would reference such an object
// in a static library, so the linker would drop it and the keys would lose their drivers.
void MP_RegisterNeighbourhoodFamily()
{
    // Each registrar answers false when at least one of its keys is not in the dispatch table; the
    // log line names the sub-family, not the key.
    if (!MP_RegisterLocalContrastDrivers())
        LogPrintf("MP_RegisterNeighbourhoodFamily: a local contrast key is not in the dispatch table\n");
    if (!MP_RegisterToneDrivers())
        LogPrintf("MP_RegisterNeighbourhoodFamily: a tone or soft contrast key is not in the dispatch table\n");
    if (!MP_RegisterSmoothingDrivers())
        LogPrintf("MP_RegisterNeighbourhoodFamily: a smoothing key is not in the dispatch table\n");
    if (!MP_RegisterAuraGlareDrivers())
        LogPrintf("MP_RegisterNeighbourhoodFamily: an aura or veiling glare key is not in the dispatch table\n");
    if (!MP_RegisterBloomNeonDrivers())
        LogPrintf("MP_RegisterNeighbourhoodFamily: a bloom or neon light key is not in the dispatch table\n");
    if (!MP_RegisterChromaContourDrivers())
        LogPrintf("MP_RegisterNeighbourhoodFamily: a chroma balance or contour key is not in the dispatch table\n");
    if (!MP_RegisterColourDenoiseDrivers())
        LogPrintf("MP_RegisterNeighbourhoodFamily: a colour denoise key is not in the dispatch table\n");
    // Covers Erode, Dilate and Doppler, as the morphology header declares.
    if (!MP_RegisterMorphologyDrivers())
        LogPrintf("MP_RegisterNeighbourhoodFamily: a morphology key is not in the dispatch table\n");
    if (!MP_RegisterHueSmoothingDrivers())
        LogPrintf("MP_RegisterNeighbourhoodFamily: a hue smoothing key is not in the dispatch table\n");
    if (!MP_RegisterDenoiseRecoverDrivers())
        LogPrintf("MP_RegisterNeighbourhoodFamily: a colour denoise, flatten or recovery key is not in the dispatch table\n");
    // MP_RegisterSharpenDrivers tries all four of its keys (Sharpen, SubSharpen,
    // GradientHDSharpen, GradientSoften) even after one fails, folding the results with && ok.
    if (!MP_RegisterSharpenDrivers())
        LogPrintf("MP_RegisterNeighbourhoodFamily: a sharpen or gradient key is not in the dispatch table\n");
    if (!MP_RegisterSoftGlowDrivers())
        LogPrintf("MP_RegisterNeighbourhoodFamily: a soft contour, glow or border light key is not in the dispatch table\n");
    if (!MP_RegisterGrainDrivers())
        LogPrintf("MP_RegisterNeighbourhoodFamily: a grain key is not in the dispatch table\n");
    if (!MP_RegisterDitherDrivers())
        LogPrintf("MP_RegisterNeighbourhoodFamily: an artefact removal or dither key is not in the dispatch table\n");
    // Like the others, a failure here is only logged, and the function then returns.
    if (!MP_RegisterHsvToolsDrivers())
        LogPrintf("MP_RegisterNeighbourhoodFamily: a hue, saturation and brightness key is not in the dispatch table\n");
}
