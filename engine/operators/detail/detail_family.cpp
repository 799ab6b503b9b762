/*
 * Registers each driver group of the detail family in a fixed order; a group that reports false is
 * logged with its kind of key, and the next group still runs.
 */
#include "detail.h"

#include "common/log.h"

// Called through MP_AddDriverRegistrar, never from a static object (a static library would drop it).
void MP_RegisterDetailFamily()
{
    // No step returns early: a missing key in one group leaves the others registered, and the
    // caller learns of it only through the log.
    if (!MP_RegisterDeNoiseMinMaxDrivers())
        LogPrintf("MP_RegisterDetailFamily: a denoise key is not in the dispatch table\n");
    if (!MP_RegisterClassicDeNoiseDrivers())
        LogPrintf("MP_RegisterDetailFamily: a classic denoise key is not in the dispatch table\n");
    if (!MP_RegisterAverageDeNoiseDrivers())
        LogPrintf("MP_RegisterDetailFamily: an averaging denoise key is not in the dispatch table\n");
    if (!MP_RegisterLightStreakDrivers())
        LogPrintf("MP_RegisterDetailFamily: a light-streak key is not in the dispatch table\n");
    if (!MP_RegisterHDDeNoiseDrivers())
        LogPrintf("MP_RegisterDetailFamily: an HD denoise key is not in the dispatch table\n");
    if (!MP_RegisterEnhanceDrivers())
        LogPrintf("MP_RegisterDetailFamily: an edge enhancer key is not in the dispatch table\n");
    if (!MP_RegisterKernelSharpenDrivers())
        LogPrintf("MP_RegisterDetailFamily: a kernel sharpen key is not in the dispatch table\n");
    if (!MP_RegisterDaylightDrivers())
        LogPrintf("MP_RegisterDetailFamily: a daylight or flash key is not in the dispatch table\n");
}
