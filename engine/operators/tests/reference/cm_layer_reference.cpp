/*
 * Applies one colour-module layer to RGB48 pixels. A weight read from MP_CM_RGBTable selects each
 * pixel. Selected pixels go through HSV, take the hue, saturation and value moves from
 * MP_CMLayerMoves, come back to RGB with value contrast applied per channel, and are blended with
 * the unmoved pixel by that weight. The first layer reads src; later layers read and overwrite
 * dst, so layers stack.
 */
#include "cm_layer_reference.h"

#include "mp_math.h"

#include <algorithm>
#include <cstddef>

namespace reference {

namespace {

constexpr float kInv65535 = 1.0f / 65535.0f;

// Truncates toward zero, and NaN or anything not above zero gives 0. For example, 0.5 becomes
// 32767.5 and is stored as 32767.
unsigned short store(float w)
{
    const float x = w * 65535.0f;
    if (!(x > 0.0f))
        return 0;
    if (x >= 65535.0f)
        return 65535;
    return static_cast<unsigned short>(x);
}

}   // namespace

void ref_MP_CM_CalcCMLayer(const unsigned short* src, unsigned short* dst, int width, int height,
                           const MP_CMLayerMoves& m, bool firstLayer)
{
    const unsigned short* in = firstLayer ? src : dst;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < pixels; ++i) {
        const unsigned short* from = in + 3 * i;
        unsigned short* to = dst + 3 * i;
        // The top seven bits of each channel form a 21-bit index, 128 cells per axis. For red
        // 65535, green 0 and blue 512 the index is (127<<14)+0+1 = 2080769.
        const std::size_t cell =
            (std::size_t(from[0] >> 9) << 14) + (std::size_t(from[1] >> 9) << 7) + std::size_t(from[2] >> 9);
        const float w = float(MP_CM_RGBTable[cell]) * kInv65535;
        // A pixel with zero weight is copied through on the first layer. On later layers it keeps
        // whatever the earlier layers wrote.
        if (w <= 0.0f) {
            if (firstLayer) {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
            continue;
        }
        const float r = float(from[0]) * kInv65535, g = float(from[1]) * kInv65535, b = float(from[2]) * kInv65535;
        float h, s, v;
        MP_RGBtoHSV(r, g, b, &h, &s, &v);
        h = h + m.hueShift;
        // Wraps the hue into [0,1). For example, 0.9 + 0.2 = 1.1 becomes 0.1, and exactly 1
        // becomes 0.
        if (h < 0.0f)
            h += 1.0f;
        if (h > 1.0f)
            h -= 1.0f;
        if (h == 1.0f)
            h = 0.0f;
        s = m.satContrast * ((s + m.satShift) - 0.5f) + 0.5f;
        s = std::min(std::max(s, 0.0f), 1.0f);
        v = v + m.valShift;
        v = std::min(std::max(v, 0.0f), 1.0f);
        float rgb[3] = {r, g, b};
        MP_HSVtoRGB(h, s, v, &rgb[0], &rgb[1], &rgb[2]);
        const float own[3] = {r, g, b};
        for (int k = 0; k < 3; ++k) {
            const float moved = m.valContrast * (rgb[k] - 0.5f) + 0.5f;
            float out = own[k] * (1.0f - w) + moved * w;
            out = std::min(std::max(out, 0.0f), 1.0f);
            to[k] = store(out);
        }
    }
}

}   // namespace reference
