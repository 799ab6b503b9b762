#include "curves.h"

#include "common/log.h"

// Called through MP_AddDriverRegistrar, never from a static object: nothing would reference such an object
// in a static library, so the linker would drop it and the keys would lose their drivers.
void MP_RegisterCurvesFamily()
{
    if (!MP_RegisterGradationDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a gradation key is not in the dispatch table\n");
    if (!MP_RegisterColourStyleDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a colour style key is not in the dispatch table\n");
    if (!MP_RegisterColourSpectrumDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a colour spectrum key is not in the dispatch table\n");
    if (!MP_RegisterReliefLightingDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a relief lighting key is not in the dispatch table\n");
}
