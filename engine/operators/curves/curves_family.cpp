/*
 * Registers every driver key of the curves family by calling each sub-family's registration
 * function in turn. A false result only writes a log line naming that sub-family, and the sequence
 * goes on, so one unknown key does not keep the later sub-families from registering. The function
 * returns nothing, so the log is the only trace of a failure.
 */
#include "curves.h"

#include "chromatic_zoom.h"
#include "focus.h"
#include "tilt.h"
#include "vignette_centre.h"

#include "colour_balance.h"
#include "colour_looks.h"
#include "colour_space.h"
#include "common/log.h"
#include "hue_tools.h"
#include "levels_whitebalance.h"

// Called through MP_AddDriverRegistrar, never from a static object: nothing would reference such an object
// in a static library, so the linker would drop it and the keys would lose their drivers.
void MP_RegisterCurvesFamily()
{
    // The message names only the sub-family; which of its keys failed is not reported here.
    if (!MP_RegisterGradationDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a gradation key is not in the dispatch table\n");
    if (!MP_RegisterColourStyleDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a colour style key is not in the dispatch table\n");
    if (!MP_RegisterColourSpectrumDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a colour spectrum key is not in the dispatch table\n");
    if (!MP_RegisterVignetteCentreDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a vignette or centre light key is not in the dispatch table\n");
    // The focus sub-family registers the single key MP_calcPixelFocus, which is why this message
    // speaks of the focus key.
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
    if (!MP_RegisterHueToolsDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a hue tool key is not in the dispatch table\n");
    if (!MP_RegisterLevelsWhitebalanceDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a percentile point or white balance key is not in the dispatch table\n");
    if (!MP_RegisterColourLookDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a bleach bypass or colour key look is not in the dispatch table\n");
    if (!MP_RegisterColourBalanceDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a colour balance or channel mixing key is not in the dispatch table\n");
    // The colour space sub-family has one key, so this message can name it outright.
    if (!MP_RegisterColourSpaceDrivers())
        LogPrintf("MP_RegisterCurvesFamily: the colour space conversion key is not in the dispatch table\n");
    if (!MP_RegisterReliefLightingDrivers())
        LogPrintf("MP_RegisterCurvesFamily: a relief lighting key is not in the dispatch table\n");
}
