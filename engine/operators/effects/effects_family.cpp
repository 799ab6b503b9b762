#include "bow_aurora.h"
#include "effects.h"
#include "lens.h"
#include "sky.h"
#include "water_fog.h"
#include "weather.h"
#include "chalk_hatching.h"

#include "common/log.h"

// Called through MP_AddDriverRegistrar, never from a static object (a static library would drop it).
void MP_RegisterEffectsFamily()
{
    if (!MP_RegisterSkyDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a star sky or moon key is not in the dispatch table\n");
    if (!MP_RegisterLensDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a lens flare or lens glow key is not in the dispatch table\n");
    if (!MP_RegisterBowAuroraDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a rainbow or polar light key is not in the dispatch table\n");
    if (!MP_RegisterWaterFogDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a reflection or tilt fog key is not in the dispatch table\n");
    if (!MP_RegisterWeatherDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a rain or snow key is not in the dispatch table\n");
    if (!MP_RegisterChalkHatchingDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a chalk drawing or hatching key is not in the dispatch table\n");
}
