#pragma once

// What the model programs share: an image record of a given size with its preview size as the engine's
// current preview setting makes it, buffers allocated and not filled; null when the buffers cannot be had.

#include "exposure.h"
#include "mp_state.h"
#include "white_balance.h"

inline CExposure* newSizedRecord(int width, int height)
{
    float pw = 0, ph = 0, scale = 0;
    MP_UI_CalcPreviewSize(float(width), float(height), MP_UI_GetPreviewSize(), &pw, &ph, &scale);
    auto* e = new CExposure;
    e->m_iWidth = width;
    e->m_iHeight = height;
    e->m_iPreviewWidth = int(pw);
    e->m_iPreviewHeight = int(ph);
    if (!e->AllocateBuffers()) {
        delete e;
        return nullptr;
    }
    return e;
}
