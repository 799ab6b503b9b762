#include "sampling.h"

#include "align_settings.h"
#include "mp_sample.h"

#include <cmath>
#include <cstdint>

namespace {

// Indices and 14-bit weight of one axis.
struct Axis {
    std::int64_t i0;
    std::int64_t i1;
    int w;
};

int fractionWeight(float f) { return static_cast<int>(f * 16384.0f); }   // truncate
int tableWeight(float f) { return MP_ZoomTable[static_cast<int>(f * 255.0f) & 0xFF]; }

// Floor reading of a clamping axis: a negative coordinate reads the edge texel with a weight in
// 0..16383 instead of extrapolating past it; for coordinates of 0 or more it is the plain truncation.
// Compared as floats first, so no huge or NaN coordinate reaches an int conversion.
template <bool UseTable>
Axis clampAxis(float v, int size)
{
    if (!(v == v)) v = 0.0f;
    const float lower = std::floor(v);
    float f = v - lower;
    if (!(f >= 0.0f && f < 1.0f)) f = 0.0f;   // infinite coordinates
    const float upper = lower + 1.0f;
    const float last = static_cast<float>(size - 1);
    Axis a;
    a.i0 = lower <= 0.0f ? 0 : lower >= last ? size - 1 : static_cast<std::int64_t>(lower);
    a.i1 = upper <= 0.0f ? 0 : upper >= last ? size - 1 : static_cast<std::int64_t>(upper);
    a.w = UseTable ? tableWeight(f) : fractionWeight(f);
    return a;
}

// Seamless tiling: the coordinate wrapped into [0, size) by a floating-point remainder (adding the size
// until it is not negative never ends for a coordinate of large magnitude). Callers handle non-finite
// coordinates before.
Axis wrapAxis(float v, int size)
{
    const float s = static_cast<float>(size);
    float r = std::fmod(v, s);
    if (r < 0.0f) r += s;
    if (r >= s) r -= s;   // a tiny negative remainder plus the size can round up to the size
    std::int64_t i0 = static_cast<std::int64_t>(r);
    if (i0 >= size) i0 = size - 1;
    Axis a;
    a.i0 = i0;
    a.i1 = i0 + 1 == size ? 0 : i0 + 1;
    a.w = fractionWeight(r - static_cast<float>(i0));
    return a;
}

// Both axes wrapped; a non-finite coordinate on either reads texel (0, 0).
void wrapAxes(float x, float y, int width, int height, Axis& ax, Axis& ay)
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        ax = {0, 0, 0};
        ay = {0, 0, 0};
        return;
    }
    ax = wrapAxis(x, width);
    ay = wrapAxis(y, height);
}

// The two members with 64-bit index arithmetic: t = trunc(v); an index that, read as unsigned, is not
// below the size becomes size - 1 (a negative coordinate reads the last column or row); f = v - t.
Axis unsignedClampAxis(float v, int size)
{
    std::int64_t t = 0;
    float f = 0.0f;
    if (v > -2147483648.0f && v < 2147483648.0f) {   // NaN and coordinates beyond the int range read 0, f 0
        t = static_cast<std::int64_t>(static_cast<int>(v));
        f = v - static_cast<float>(t);
    } else if (v >= 2147483648.0f) {
        t = size;   // reads the last texel
    }
    const auto limit = static_cast<std::uint64_t>(size);
    Axis a;
    a.i0 = static_cast<std::uint64_t>(t) >= limit ? size - 1 : t;
    a.i1 = static_cast<std::uint64_t>(a.i0 + 1) >= limit ? size - 1 : a.i0 + 1;
    a.w = fractionWeight(f);
    return a;
}

// Vertical step first, then horizontal. Int is wide enough for weights in 0..16384 (at most 65535 * 16384
// per product); Wide = std::int64_t for the unsigned-clamp member, whose negative weights extrapolate.
template <class Wide = int, int VerticalShift = 14, class Texel>
Wide interpolate(const Texel* texture, int width, const Axis& ax, const Axis& ay, int channel)
{
    const Texel* row0 = texture + ay.i0 * width * 3;
    const Texel* row1 = texture + ay.i1 * width * 3;
    const Wide wy = ay.w, wx = ax.w;
    const Wide left = (Wide(row0[ax.i0 * 3 + channel]) * (16384 - wy) + Wide(row1[ax.i0 * 3 + channel]) * wy)
                      >> VerticalShift;
    const Wide right = (Wide(row0[ax.i1 * 3 + channel]) * (16384 - wy) + Wide(row1[ax.i1 * 3 + channel]) * wy)
                       >> VerticalShift;
    return (left * (16384 - wx) + right * wx) >> 14;
}

constexpr float kQ = 65537.0f / 4294967296.0f;

// A fixed-point result (0..65535 from interpolation) as a float.
float toFloat(int v) { return static_cast<float>(v) * kQ; }

MP_Color3f colour16(const unsigned short* texture, int width, const Axis& ax, const Axis& ay)
{
    return {toFloat(interpolate(texture, width, ax, ay, 0)), toFloat(interpolate(texture, width, ax, ay, 1)),
            toFloat(interpolate(texture, width, ax, ay, 2))};
}

MP_Color3f colour8(const unsigned char* texture, int width, const Axis& ax, const Axis& ay)
{
    return {toFloat(interpolate<int, 6>(texture, width, ax, ay, 0)),
            toFloat(interpolate<int, 6>(texture, width, ax, ay, 1)),
            toFloat(interpolate<int, 6>(texture, width, ax, ay, 2))};
}

// Vertical axis of the row members: clamped, table weight.
void rowFromTable(float y, int width, int height, const unsigned short* texture, unsigned short* output,
                  const int* table, bool maskedOnly)
{
    const Axis ay = clampAxis<true>(y, height);
    const unsigned short* row0 = texture + ay.i0 * width * 3;
    const unsigned short* row1 = texture + ay.i1 * width * 3;
    const int wy = ay.w;
    for (std::int64_t k = 0; k < width; ++k) {
        const int* e = table + k * 4;
        if (maskedOnly && e[3] != 1) continue;
        const int wx = e[2];
        for (int c = 0; c < 3; ++c) {
            const int left = (row0[e[0] + c] * (16384 - wy) + row1[e[0] + c] * wy) >> 14;
            const int right = (row0[e[1] + c] * (16384 - wy) + row1[e[1] + c] * wy) >> 14;
            output[k * 3 + c] = static_cast<unsigned short>((left * (16384 - wx) + right * wx) >> 14);
        }
    }
}

// Row members with per-output axes: x clamped (or skipped when trunc(x) leaves the row), table weights.
void rowBilinear(float xStart, float xStep, float y, int width, int height, const unsigned short* texture,
                 unsigned short* output, bool skipOutside)
{
    const Axis ay = clampAxis<true>(y, height);
    float x = xStart;
    for (std::int64_t k = 0; k < width; ++k, x += xStep) {
        if (skipOutside && !(x > -1.0f && x < static_cast<float>(width))) continue;   // trunc(x) outside 0..width-1
        const Axis ax = clampAxis<true>(x, width);
        for (int c = 0; c < 3; ++c)
            output[k * 3 + c] = static_cast<unsigned short>(interpolate(texture, width, ax, ay, c));
    }
}

}   // namespace

// ---- Single texel --------------------------------------------------------------------------------------

void MP_tex2D16intClipRGB(float x, float y, int width, int height, const unsigned short* texture, int* red,
                          int* green, int* blue)
{
    const Axis ax = unsignedClampAxis(x, width), ay = unsignedClampAxis(y, height);
    const unsigned short* t = texture + (ay.i0 * width + ax.i0) * 3;
    *red = t[0];
    *green = t[1];
    *blue = t[2];
}

void MP_tex2D16intBilinearRGB64(float x, float y, int width, int height, const unsigned short* texture, int* red,
                                int* green, int* blue)
{
    const Axis ax = unsignedClampAxis(x, width), ay = unsignedClampAxis(y, height);
    *red = static_cast<int>(interpolate<std::int64_t>(texture, width, ax, ay, 0));
    *green = static_cast<int>(interpolate<std::int64_t>(texture, width, ax, ay, 1));
    *blue = static_cast<int>(interpolate<std::int64_t>(texture, width, ax, ay, 2));
}

void MP_tex2D16intBilinearTable(float x, float y, int width, int height, const unsigned short* texture,
                                unsigned short* rgb)
{
    const Axis ax = clampAxis<true>(x, width), ay = clampAxis<true>(y, height);
    for (int c = 0; c < 3; ++c) rgb[c] = static_cast<unsigned short>(interpolate(texture, width, ax, ay, c));
}

MP_Color3f MP_tex2D16intBilinear(float x, float y, int width, int height, const unsigned short* texture)
{
    return colour16(texture, width, clampAxis<false>(x, width), clampAxis<false>(y, height));
}

float MP_tex2D16intBilinearChannel0(float x, float y, int width, int height, const unsigned short* texture)
{
    return toFloat(interpolate(texture, width, clampAxis<false>(x, width), clampAxis<false>(y, height), 0));
}

float MP_tex2D16intBilinearChannel1(float x, float y, int width, int height, const unsigned short* texture)
{
    return toFloat(interpolate(texture, width, clampAxis<false>(x, width), clampAxis<false>(y, height), 1));
}

float MP_tex2D16intBilinearChannel2(float x, float y, int width, int height, const unsigned short* texture)
{
    return toFloat(interpolate(texture, width, clampAxis<false>(x, width), clampAxis<false>(y, height), 2));
}

void MP_tex2D16intBilinearRGB(float x, float y, int width, int height, const unsigned short* texture, int* red,
                              int* green, int* blue)
{
    const Axis ax = clampAxis<false>(x, width), ay = clampAxis<false>(y, height);
    *red = interpolate(texture, width, ax, ay, 0);
    *green = interpolate(texture, width, ax, ay, 1);
    *blue = interpolate(texture, width, ax, ay, 2);
}

void MP_tex2D16intBilinearAddRGB(float x, float y, int width, int height, const unsigned short* texture,
                                 int* red, int* green, int* blue)
{
    const Axis ax = clampAxis<false>(x, width), ay = clampAxis<false>(y, height);
    *red += interpolate(texture, width, ax, ay, 0);
    *green += interpolate(texture, width, ax, ay, 1);
    *blue += interpolate(texture, width, ax, ay, 2);
}

void MP_tex2D16intBilinearRGBShort(float x, float y, int width, int height, const unsigned short* texture,
                                   unsigned short* red, unsigned short* green, unsigned short* blue)
{
    const Axis ax = clampAxis<false>(x, width), ay = clampAxis<false>(y, height);
    *red = static_cast<unsigned short>(interpolate(texture, width, ax, ay, 0));
    *green = static_cast<unsigned short>(interpolate(texture, width, ax, ay, 1));
    *blue = static_cast<unsigned short>(interpolate(texture, width, ax, ay, 2));
}

void MP_tex2D16intBilinearPart(float x, float y, int width, int height, const unsigned short* texture,
                               unsigned short* channel0, unsigned short* channel1)
{
    const Axis ax = clampAxis<false>(x, width), ay = clampAxis<false>(y, height);
    *channel0 = static_cast<unsigned short>(interpolate(texture, width, ax, ay, 0));
    *channel1 = static_cast<unsigned short>(interpolate(texture, width, ax, ay, 1));
}

int MP_tex2D16intBilinearChannel1Int(float x, float y, int width, int height, const unsigned short* texture)
{
    return interpolate(texture, width, clampAxis<false>(x, width), clampAxis<false>(y, height), 1);
}

MP_Color3f MP_tex2D8intBilinear(float x, float y, int width, int height, const unsigned char* texture)
{
    return colour8(texture, width, clampAxis<false>(x, width), clampAxis<false>(y, height));
}

void MP_tex2D8intBilinear2(float x, float y, int width, int height, const unsigned char* texture, float* channel0,
                           float* channel1)
{
    const Axis ax = clampAxis<false>(x, width), ay = clampAxis<false>(y, height);
    *channel0 = toFloat(interpolate<int, 6>(texture, width, ax, ay, 0));
    *channel1 = toFloat(interpolate<int, 6>(texture, width, ax, ay, 1));
}

int MP_tex2D8intBilinearChannel1(float x, float y, int width, int height, const unsigned char* texture)
{
    return interpolate<int, 6>(texture, width, clampAxis<false>(x, width), clampAxis<false>(y, height), 1);
}

MP_Color3f MP_tex2D16intBilinearSeemless(float x, float y, int width, int height, const unsigned short* texture)
{
    Axis ax, ay;
    wrapAxes(x, y, width, height, ax, ay);
    return colour16(texture, width, ax, ay);
}

void MP_tex2D16intBilinearSeemlessRGB(float x, float y, int width, int height, const unsigned short* texture,
                                      int* red, int* green, int* blue)
{
    Axis ax, ay;
    wrapAxes(x, y, width, height, ax, ay);
    *red = interpolate(texture, width, ax, ay, 0);
    *green = interpolate(texture, width, ax, ay, 1);
    *blue = interpolate(texture, width, ax, ay, 2);
}

float MP_tex2D16intBilinearSeemlessChannel1(float x, float y, int width, int height,
                                            const unsigned short* texture)
{
    Axis ax, ay;
    wrapAxes(x, y, width, height, ax, ay);
    return toFloat(interpolate(texture, width, ax, ay, 1));
}

MP_Color3f MP_tex2D8intBilinearSeemless(float x, float y, int width, int height, const unsigned char* texture)
{
    Axis ax, ay;
    wrapAxes(x, y, width, height, ax, ay);
    return colour8(texture, width, ax, ay);
}

float MP_tex2D8intBilinearSeemlessChannel1(float x, float y, int width, int height, const unsigned char* texture)
{
    Axis ax, ay;
    wrapAxes(x, y, width, height, ax, ay);
    return toFloat(interpolate<int, 6>(texture, width, ax, ay, 1));
}

int MP_tex2D8intBilinearSeemlessChannel1Int(float x, float y, int width, int height,
                                            const unsigned char* texture)
{
    Axis ax, ay;
    wrapAxes(x, y, width, height, ax, ay);
    return interpolate<int, 6>(texture, width, ax, ay, 1);
}

void MP_tex2D8intBilinearSeemlessAdd(float x, float y, int width, int height, const unsigned char* textureA,
                                     const unsigned char* textureB, int* aRed, int* aGreen, int* aBlue, int* bRed,
                                     int* bBlue)
{
    // The wrap already reduces by the floating-point remainder, which covers the reduction of coordinates
    // beyond 10 sizes this member asks for (the remainder of a remainder is the same remainder).
    Axis ax, ay;
    wrapAxes(x, y, width, height, ax, ay);
    const int wx = ax.w, wy = ay.w;
    auto column = [&](const unsigned char* texture, std::int64_t i, int channel) {
        const int top = texture[(ay.i0 * width + i) * 3 + channel];
        const int bottom = texture[(ay.i1 * width + i) * 3 + channel];
        return (((bottom - top) * wy) >> 6) + top * 256;   // arithmetic shift of a possibly negative product
    };
    auto sample = [&](const unsigned char* texture, int channel) {
        return (wx * column(texture, ax.i1, channel) + (16384 - wx) * column(texture, ax.i0, channel)) >> 14;
    };
    *aRed += sample(textureA, 0);
    *aGreen += sample(textureA, 1);
    *aBlue += sample(textureA, 2);
    *bRed += sample(textureB, 0);
    *bBlue += sample(textureB, 2);
}

// ---- Rows ------------------------------------------------------------------------------------------------

void MP_tex2D16RowBilinear(float xStart, float xStep, float y, int width, int height, const unsigned short* texture,
                           unsigned short* output)
{
    rowBilinear(xStart, xStep, y, width, height, texture, output, false);
}

void MP_tex2D16RowBilinearCount(float xStart, float xStep, float y, int width, int height,
                                const unsigned short* texture, unsigned short* output)
{
    rowBilinear(xStart, xStep, y, width, height, texture, output, true);
}

void MP_tex2DRowPrecalc(float xStart, float xStep, int count, int* table)
{
    float x = xStart;
    for (std::int64_t k = 0; k < count; ++k, x += xStep) {
        int* e = table + k * 4;
        if (!(x > -1.0f && x < static_cast<float>(count))) {   // trunc(x) outside 0..count - 1 (NaN too)
            e[3] = 0;
            continue;
        }
        const int t = static_cast<int>(x);
        e[0] = t * 3;
        e[1] = (t + 1 < count ? t + 1 : count - 1) * 3;
        // x in (-1, 0) truncates to 0 and leaves a negative fraction: its index is masked to 8 bits as is.
        e[2] = MP_ZoomTable[static_cast<int>((x - static_cast<float>(t)) * 255.0f) & 0xFF];
        e[3] = 1;
    }
}

void MP_tex2D16RowPrecalc(float /*xStart*/, float /*xStep*/, float y, int width, int height,
                          const unsigned short* texture, unsigned short* output, const int* table)
{
    rowFromTable(y, width, height, texture, output, table, false);
}

void MP_tex2D16RowPrecalcMasked(float /*xStart*/, float /*xStep*/, float y, int width, int height,
                                const unsigned short* texture, unsigned short* output, const int* table)
{
    rowFromTable(y, width, height, texture, output, table, true);
}
