#include "hdr.h"
#include "hdr_context.h"

#include "log.h"

MP_HdrContext MP_HdrCtx;
TaskFuncParams MP_HdrBlock{};

void MP_RegisterHdrFamily()
{
    if (!MP_RegisterExposureSynthesisDrivers())
        LogPrintf("MP_RegisterHdrFamily: an exposure synthesis key is not in the dispatch table\n");
    if (!MP_RegisterWeightMapBlurDriver())
        LogPrintf("MP_RegisterHdrFamily: the weight-map blur key is not in the dispatch table\n");
}
