#pragma once

// What the guide-plane operators share (soft contrast, soft contour, intense glow, border light): each pixel
// is scaled against a heavily blurred guide plane through an overlay, so the overlay and the guide blur live
// here once.

// The overlay of a value x in 0..1 with a guide value m in 0..1: 2xm below x = 0.5, 1 - 2(1 - x)(1 - m) from
// there on. A guide of 0.5 gives x back.
inline float MP_SoftOverlay(float x, float m)
{
    return x < 0.5f ? 2.0f * x * m : 1.0f - 2.0f * (1.0f - x) * (1.0f - m);
}

// Blurs a width x height plane of signed 16-bit guide samples in place: `passes` box passes of radius
// R / passes. Nothing is done (MP_SUCCESS) when R / passes is 0. With allowWrap and the engine in panorama
// mode the blur wraps around the image (MP_BlurShortBufferWrapped); otherwise it is clamped at the borders,
// through MP_MT_BlurShortBufferKernelSize for a null temp and MP_MT_BlurShortBufferKernelSizeTmp on the
// caller's work plane (width x height samples) for a given one. Returns the blur's result: anything but
// MP_SUCCESS means the guide may be unblurred or partly blurred and must not be used.
int MP_SoftGuideBlur(int width, int height, short* guide, int R, int passes, bool allowWrap, short* temp);
