#pragma once

// The hdr module's task block and context. Each operator group keeps its own section of fields here; a
// group's band workers read only the frame's common header and their own section.

#include "driver_frame.h"

struct MP_HdrContext : MP_FrameContext {
    // --- exposure synthesis (source at sourcePixels, destination at imagePixels) ---
    float synSigma = 0.0f;                  // synthetic exposure: strength, 0..1 from the distance to 0.5
    float synExponent = 1.0f;               // synthetic exposure: e, the table holds luminance^(e - 1)
    float reInverseOld = 1.0f;              // re-exposure: 1 / a of the old exposure value
    float reNew = 1.0f;                     // re-exposure: b of the new one
    unsigned short* reTable = nullptr;      // re-exposure: 65,536 entries, one call's heap block
};

extern MP_HdrContext MP_HdrCtx;
extern TaskFuncParams MP_HdrBlock;
