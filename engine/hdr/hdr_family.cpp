/*
 * Registers each HDR driver group in a fixed order and logs one line for every group whose
 * registration returns false. A failing group does not stop the groups after it. The file also
 * defines the context and task block that the drivers fill before they start worker tasks.
 */
#include "hdr.h"
#include "hdr_context.h"

#include "log.h"

// Drivers write their sizes, buffers and derived values here before starting tasks; workers read
// them back through t.context.
MP_HdrContext MP_HdrCtx;
// Template block that the drivers pass to MP_FrameBlock together with MP_HdrCtx.
TaskFuncParams MP_HdrBlock{};

void MP_RegisterHdrFamily()
{
    if (!MP_RegisterExposureSynthesisDrivers())
        LogPrintf("MP_RegisterHdrFamily: an exposure synthesis key is not in the dispatch table\n");
    if (!MP_RegisterWeightMapBlurDriver())
        LogPrintf("MP_RegisterHdrFamily: the weight-map blur key is not in the dispatch table\n");
    if (!MP_RegisterFusionWeightDrivers())
        LogPrintf("MP_RegisterHdrFamily: a fusion weight key is not in the dispatch table\n");
    if (!MP_RegisterBilateralWeightDrivers())
        LogPrintf("MP_RegisterHdrFamily: a bilateral weight key is not in the dispatch table\n");
    if (!MP_RegisterFocusStackDrivers())
        LogPrintf("MP_RegisterHdrFamily: a focus-stacking weight key is not in the dispatch table\n");
    if (!MP_RegisterTMMeanDrivers())
        LogPrintf("MP_RegisterHdrFamily: a mean-based tone-mapping key is not in the dispatch table\n");
    if (!MP_RegisterTMFattalDrivers())
        LogPrintf("MP_RegisterHdrFamily: the Fattal or intensity tone-mapping key is not in the dispatch table\n");
    if (!MP_RegisterRawPrePassDrivers())
        LogPrintf("MP_RegisterHdrFamily: a RAW pre-pass key is not in the dispatch table\n");
    if (!MP_RegisterRetinexDrivers())
        LogPrintf("MP_RegisterHdrFamily: a Retinex key is not in the dispatch table\n");
    if (!MP_RegisterTMIterDrivers())
        LogPrintf("MP_RegisterHdrFamily: an iterative tone-mapping key is not in the dispatch table\n");
    if (!MP_RegisterTMGradientDrivers())
        LogPrintf("MP_RegisterHdrFamily: a gradient or sigmoid tone-mapping key is not in the dispatch table\n");
}
