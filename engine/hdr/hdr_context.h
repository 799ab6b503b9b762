#pragma once

// The hdr module's task block and context. Each operator group keeps its own section of fields here; a
// group's band workers read only the frame's common header and their own section.

#include "driver_frame.h"

struct MP_HdrContext : MP_FrameContext {
};

extern MP_HdrContext MP_HdrCtx;
extern TaskFuncParams MP_HdrBlock;
