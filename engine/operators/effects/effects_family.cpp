/*
 * Registers every driver group of the effects family with the dispatch table, one group after
 * another. A group whose registration reports false gets a log line naming its keys, and the next
 * group is still registered, so one failing group does not stop the rest. Nothing is returned to
 * the caller, so the log line is the only trace of a failed group.
 */
#include "bow_aurora.h"
#include "brush.h"
#include "effects.h"
#include "lens.h"
#include "oil.h"
#include "sky.h"
#include "structure_relief.h"
#include "structure_overlay.h"
#include "structure_tone_dust_light.h"
#include "structure_glow.h"
#include "water_fog.h"
#include "light_comic.h"
#include "pencil.h"
#include "weather.h"
#include "chalk_hatching.h"

#include "common/log.h"

// Called through MP_AddDriverRegistrar, never from a static object (a static library would drop it).
void MP_RegisterEffectsFamily()
{
    // Each call is checked alone rather than combined into one result, so the log names the exact
    // group that failed.
    if (!MP_RegisterSkyDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a star sky or moon key is not in the dispatch table\n");
    if (!MP_RegisterLensDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a lens flare or lens glow key is not in the dispatch table\n");
    if (!MP_RegisterBowAuroraDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a rainbow or polar light key is not in the dispatch table\n");
    if (!MP_RegisterWaterFogDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a reflection or tilt fog key is not in the dispatch table\n");
    if (!MP_RegisterOilDrivers())
        LogPrintf("MP_RegisterEffectsFamily: an oil painting key is not in the dispatch table\n");
    if (!MP_RegisterBrushDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a brush painting or brush stroke key is not in the dispatch table\n");
    if (!MP_RegisterStructureReliefDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a relief overlay key is not in the dispatch table\n");
    if (!MP_RegisterPencilDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a pencil drawing key is not in the dispatch table\n");
    if (!MP_RegisterLightComicDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a light drawing or comic style key is not in the dispatch table\n");
    if (!MP_RegisterStructureToneDustLightDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a structure tone, dust or light key is not in the dispatch table\n");
    if (!MP_RegisterStructureOverlayDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a double exposure, film frame, projection or vignette key is not in "
                  "the dispatch table\n");
    if (!MP_RegisterStructureGlowDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a structure glow, light border or fault exposure key is not in the "
                  "dispatch table\n");
    if (!MP_RegisterStructureSpotFireworkDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a structure spot or firework key is not in the dispatch table\n");
    if (!MP_RegisterWeatherDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a rain or snow key is not in the dispatch table\n");
    // The chalk and hatching group comes last. Its failure is logged the same way and ends the
    // registration like any other group.
    if (!MP_RegisterChalkHatchingDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a chalk drawing or hatching key is not in the dispatch table\n");
}
