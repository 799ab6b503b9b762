#include "curves.h"

#include "chromatic_zoom.h"
#include "focus.h"
#include "tilt.h"
#include "vignette_centre.h"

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
    if (!MP_RegisterVignetteCentreDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a vignette or centre light key is not in the dispatch table\n");
    if (!MP_RegisterFocusDrivers())
        LogPrintf("MP_RegisterCurvesFamily: the focus key is not in the dispatch table\n");
    if (!MP_RegisterTiltDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a tilt key is not in the dispatch table\n");
    if (!MP_RegisterChromaticZoomDrivers())
        LogPrintf("MP_RegisterCurvesFamily: the chromatic zoom key is not in the dispatch table\n");
    if (!MP_RegisterBokehDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a bokeh key is not in the dispatch table\n");
    if (!MP_RegisterMotionBlurDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a line blur key is not in the dispatch table\n");
    if (!MP_RegisterRadialBlurDrivers())
        LogPrintf("MP_RegisterCurvesFamily: the radial blur key is not in the dispatch table\n");
}
