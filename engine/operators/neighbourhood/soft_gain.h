#pragma once

// The last step the in-place soft workers share (soft contrast, intense glow).

#include "driver_frame.h"

#include <algorithm>

// The gain f, faded in by the mask curve at the pixel's luminance lum (0..1), applied to the pixel's samples
// R, G, B (read before the write, so px may be the source).
inline void MP_SoftApplyGain(unsigned short* px, float R, float G, float B, float lum, float f)
{
    const float w = MP_CurveTable[MP_FrameTableIndex(lum * 65535.0f)];
    const float gain = (1.0f - w) + w * f;
    px[0] = MP_FrameStore16(std::min(R * gain, 65535.0f));
    px[1] = MP_FrameStore16(std::min(G * gain, 65535.0f));
    px[2] = MP_FrameStore16(std::min(B * gain, 65535.0f));
}
