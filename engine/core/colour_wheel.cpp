#include "colour_wheel.h"

#include <algorithm>
#include <cmath>

void MP_UI_ColorWheelColor(float x, float y, float* r, float* g, float* b)
{
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    const float dx = 2.0f * (x - 0.5f);
    const float dy = 2.0f * (y - 0.5f);
    const float s = std::sqrt(dx * dx + dy * dy);
    // A NaN position fails this test too and stays black, so nothing below converts a NaN to int.
    if (s <= 1.0f) {
        const float v = 1.0f - s;
        if (s == 0.0f) {
            red = green = blue = v;
        } else {
            // Degrees in double: the quarter turns (top, right, ...) come out as whole numbers, so the
            // top of the wheel is hue 0 and not 359.99997.
            float hue = static_cast<float>(std::atan2(double(dy), double(dx)) * 180.0 / 3.14159265358979323846 + 90.0);
            if (hue < 0.0f) hue += 360.0f;
            if (hue >= 360.0f) hue -= 360.0f;
            const float h = hue / 60.0f;
            int u = static_cast<int>(h);   // 0..5: hue is finite and within 0..360 here
            if (u > 5) u = 5;
            const float f = h - static_cast<float>(u);
            const float p = v * (1.0f - s);
            const float q = v * (1.0f - s * f);
            const float t = v * (1.0f - s * (1.0f - f));
            switch (u) {
            case 0: red = v; green = t; blue = p; break;
            case 1: red = q; green = v; blue = p; break;
            case 2: red = p; green = v; blue = t; break;
            case 3: red = p; green = q; blue = v; break;
            case 4: red = t; green = p; blue = v; break;
            default: red = v; green = p; blue = q; break;
            }
        }
    }
    if (r) *r = red;
    if (g) *g = green;
    if (b) *b = blue;
}

namespace {

float WheelDistance(int ix, int iy, float r, float g, float b)
{
    float wr = 0.0f, wg = 0.0f, wb = 0.0f;
    MP_UI_ColorWheelColor(static_cast<float>(ix) / 256.0f, static_cast<float>(iy) / 256.0f, &wr, &wg, &wb);
    const float dr = wr - r, dg = wg - g, db = wb - b;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

void MP_UI_FindColorWheelPosition(float r, float g, float b, float* x, float* y)
{
    int bestX = 0, bestY = 0;
    float best = WheelDistance(0, 0, r, g, b);
    for (int iy = 0; iy < 256; iy += 4) {
        for (int ix = 0; ix < 256; ix += 4) {
            const float d = WheelDistance(ix, iy, r, g, b);
            if (d < best) { best = d; bestX = ix; bestY = iy; }
        }
    }
    const int centreX = bestX, centreY = bestY;
    for (int iy = std::max(0, centreY - 4); iy <= std::min(255, centreY + 4); ++iy) {
        for (int ix = std::max(0, centreX - 4); ix <= std::min(255, centreX + 4); ++ix) {
            const float d = WheelDistance(ix, iy, r, g, b);
            if (d < best) { best = d; bestX = ix; bestY = iy; }
        }
    }
    if (x) *x = static_cast<float>(bestX) / 256.0f;
    if (y) *y = static_cast<float>(bestY) / 256.0f;
}
