#include "mask_create_buffer.h"

#include "common/log.h"
#include "mp_alloc.h"
#include "mp_state.h"

namespace {
MP_CreateMaskBufferState g_state = {nullptr, 0, -1, 0};
}

const MP_CreateMaskBufferState& MP_GetCreateMaskBufferState() { return g_state; }

void MP_SetCreateMaskBuffer(unsigned short* data, int width, int height, int kind)
{
    g_state.data = data;
    g_state.width = width;
    g_state.height = height;
    g_state.kind = kind;
}

void MP_UI_ReleaseCreateMaskBuffer()
{
    MP_Free(g_state.data);
    g_state.data = nullptr;
    g_state.width = 0;
    g_state.height = -1;
    // Only while the flag is exactly 1, unlike the engine's other lines (any non-zero value).
    if (MP_UI_GetLogOutput() == 1) LogPrintf("MP ---> MP_UI_ReleaseCreateMaskBuffer \r\n");
}
