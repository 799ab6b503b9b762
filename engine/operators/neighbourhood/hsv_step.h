#pragma once

// The hue, saturation and value step of the HSV colour tools (hue, saturation and brightness shifts, the
// hue sector tools). Not the engine's MP_RGBtoHSV: these tools keep hue in degrees and never give a grey
// pixel the saturation 0, and stored presets were tuned on exactly that.

#include <cmath>

struct MP_HsvDegrees {
    float h;   // 0 .. 360
    float s;   // delta / max: a grey pixel gets 0.001 / V, not 0
    float v;
};

// From channels in 0..1, all in single precision. The maximum is compared by exact equality, red first.
inline MP_HsvDegrees MP_hsvDegreesOf(float r, float g, float b)
{
    const float mn = std::fmin(std::fmin(r, g), b);
    const float mx = std::fmax(std::fmax(r, g), b);
    float delta = mx - mn;
    if (delta <= 0.0f)
        delta = 0.001f;
    if (mx == 0.0f)
        return {0.0f, 0.0f, 0.0f};
    float h;
    if (mx == r)
        h = (g - b) / delta;
    else if (mx == g)
        h = (b - r) / delta + 2.0f;
    else
        h = (r - g) / delta + 4.0f;
    float hue = 60.0f * h;
    if (hue < 0.0f)
        hue += 360.0f;
    return {hue, delta / mx, mx};
}

// Back to channels from the hue in sixths of a turn (each tool scales its degrees its own way), saturation
// and value. A hue outside 0..6 (a slider beyond its range in a preset file) takes the nearest sector.
inline void MP_hsvSixthsToRgb(float sixths, float s, float v, float* out)
{
    const float fl = std::floor(sixths);
    const int i = fl >= 0.0f && fl < 6.0f ? int(fl) : fl >= 6.0f ? 5 : 0;
    const float f = sixths - fl;
    const float p = (1.0f - s) * v;
    const float q = (1.0f - f * s) * v;
    const float t = (1.0f - s * (1.0f - f)) * v;
    switch (i) {
    case 0: out[0] = v, out[1] = t, out[2] = p; break;
    case 1: out[0] = q, out[1] = v, out[2] = p; break;
    case 2: out[0] = p, out[1] = v, out[2] = t; break;
    case 3: out[0] = p, out[1] = q, out[2] = v; break;
    case 4: out[0] = t, out[1] = p, out[2] = v; break;
    default: out[0] = v, out[1] = p, out[2] = q; break;
    }
}

// A shifted saturation limited to 0.001 .. 1: never 0, so every pixel goes back through the sector formulas.
inline float MP_limitHsvSaturation(float s)
{
    s = s > 1.0f ? 1.0f : s;
    return s < 0.001f ? 0.001f : s;
}

// A hue after a shift, wrapped once into 0..360 as the tools do (a shift from a slider in range never
// needs more).
inline float MP_wrapHueOnce(float h)
{
    if (h < 0.0f)
        h += 360.0f;
    else if (h >= 360.0f)
        h -= 360.0f;
    return h;
}
