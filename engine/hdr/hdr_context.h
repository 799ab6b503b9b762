#pragma once

// The hdr module's task block and context. Each operator group keeps its own section of fields here; a
// group's band workers read only the frame's common header and their own section.

#include "driver_frame.h"

struct MP_HdrContext : MP_FrameContext {
    // --- threshold bitmaps: the 180-degree orientation check ---
    const unsigned char* symmetryA = nullptr;   // the bitmap compared as it is and turned
    const unsigned char* symmetryB = nullptr;   // the bitmap whose rows the bands split
    long long* symmetryCounts = nullptr;        // two per band (same, rotated); -1 until the band ran
};

extern MP_HdrContext MP_HdrCtx;
extern TaskFuncParams MP_HdrBlock;
