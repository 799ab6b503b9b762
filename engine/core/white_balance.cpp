#include "white_balance.h"

#include "mp_math.h"
#include "mp_state.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

void store(float* out, float v)
{
    if (out) *out = v;
}

// Channel value 0..255 to its white gain: the quotient is rounded to float before it is squared.
float gain(float channel)
{
    const float unit = MP_fclamp(channel, 0.0f, 255.0f) / 255.0f;
    return unit * unit;
}

} // namespace

void MP_KelvinToRGB(float kelvin, float* r, float* g, float* b)
{
    // ln 0 is -infinity, which the limits turn into 0 for every channel: temperature 0 means "no white".
    const float a = MP_pow(kelvin, -1.5f);
    const float l = MP_log(kelvin);
    const float red = kelvin >= 800.0f ? 5.61e7f * a + 148.0f : 36.09f * l - 2204.0f;
    const float green = kelvin > 6500.0f ? 3.52e7f * a + 184.0f : 100.04f * l - 623.6f;
    const float blue = 194.18f * l - 1448.6f;
    store(r, gain(red));
    store(g, gain(green));
    store(b, gain(blue));
}

void MP_CalcChannelMeans(float width, float height, const unsigned short* image, float* r, float* g, float* b)
{
    // trunc of the float sides; anything below one pixel (NaN included) visits nothing.
    const int w = width >= 1.0f && width < 2147483520.0f ? static_cast<int>(width) : 0;
    const int h = height >= 1.0f && height < 2147483520.0f ? static_cast<int>(height) : 0;
    if (!image || w == 0 || h == 0) {
        store(r, 0.0f);
        store(g, 0.0f);
        store(b, 0.0f);
        return;
    }

    float total[3] = {0.0f, 0.0f, 0.0f};
    int count = 0;
    for (int y = 0; y < h; y += 4) {
        const unsigned short* row = image + std::size_t(y) * std::size_t(w) * 3;
        std::int64_t sum[3] = {0, 0, 0};   // exact per row; only the totals are single precision
        for (int x = 0; x < w; x += 4) {
            sum[0] += row[std::size_t(x) * 3];
            sum[1] += row[std::size_t(x) * 3 + 1];
            sum[2] += row[std::size_t(x) * 3 + 2];
            ++count;
        }
        for (int c = 0; c < 3; ++c) total[c] += static_cast<float>(sum[c]);
    }
    const float q = 1.0f / 65535.0f;
    const float n = static_cast<float>(count);
    store(r, total[0] * q / n);
    store(g, total[1] * q / n);
    store(b, total[2] * q / n);
}

void MP_GetWhiteValue(float temperature, float width, float height, const unsigned short* image, float* r,
                      float* g, float* b)
{
    if (temperature >= 0.0f) {
        MP_KelvinToRGB(temperature, r, g, b);
        return;
    }
    float mean[3];
    MP_CalcChannelMeans(width, height, image, &mean[0], &mean[1], &mean[2]);
    store(r, mean[0] * mean[0]);
    store(g, mean[1] * mean[1]);
    store(b, mean[2] * mean[2]);
}

void MP_UI_CalcPreviewSize(float width, float height, float megapixels, float* outWidth, float* outHeight,
                           float* outScale)
{
    if (!(width > 0.0f) || !(height > 0.0f)) {
        // No image to shrink: a one-pixel preview at scale 1; the engine's factor stays as it was (0 / 0
        // would make it NaN).
        store(outWidth, 1.0f);
        store(outHeight, 1.0f);
        store(outScale, 1.0f);
        return;
    }
    const float limit = megapixels * 1e6f;
    float w = width, h = height, s = 1.0f;
    // Fixed steps of 0.0001 from 1 down, each subtraction rounded to float as the stored sizes expect.
    while (w * h > limit) {
        if (s < 0.0002f) break;
        w = s * width;
        h = s * height;
        s = s - 0.0001f;
    }
    // An unreachable limit (0 megapixels) ends near scale 0.00025, where a side can truncate to 0: a
    // preview of no pixels would break every caller, so a side is at least 1.
    store(outWidth, MP_fmax(std::trunc(w), 1.0f));
    store(outHeight, MP_fmax(std::trunc(h), 1.0f));
    const float scale = w / width;
    store(outScale, scale);
    MP_UI_SetPreviewScalingFactor(scale);   // the setter limits it to 0..1
}
