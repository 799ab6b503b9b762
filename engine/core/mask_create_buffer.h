#pragma once

// The selective painter's mask-creation buffer: one process-wide RGB48 block (C allocator) with the size
// and kind (0 luminance, 1 colour) it was made for. Released state: no block, size (0, -1).

struct MP_CreateMaskBufferState {
    unsigned short* data;
    int width;
    int height;
    int kind;
};

// The current state (read-only view).
const MP_CreateMaskBufferState& MP_GetCreateMaskBufferState();
// Installs a block made with MP_Malloc/MP_Calloc; the state owns it from then on. The previous block is
// not freed here: release it first.
void MP_SetCreateMaskBuffer(unsigned short* data, int width, int height, int kind);
// Frees the block, leaves the state released and prints "MP ---> MP_UI_ReleaseCreateMaskBuffer \r\n"
// while the log flag is exactly 1.
void MP_UI_ReleaseCreateMaskBuffer();
