#include "effects.h"
#include "sky.h"

#include "common/log.h"

// Called through MP_AddDriverRegistrar, never from a static object (a static library would drop it).
void MP_RegisterEffectsFamily()
{
    if (!MP_RegisterSkyDrivers())
        LogPrintf("MP_RegisterEffectsFamily: a star sky or moon key is not in the dispatch table\n");
}
