#include "sampling.h"

#include "align_settings.h"
#include "mp_sample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <emmintrin.h>

namespace {

// Indices and 14-bit weight of one axis.
struct Axis {
    std::int64_t i0;
    std::int64_t i1;
    int w;
};

int fractionWeight(float f) { return static_cast<int>(f * 16384.0f); }   // truncate
int tableWeight(float f) { return MP_ZoomTable[static_cast<int>(f * 255.0f) & 0xFF]; }

#define SAMPLING_INLINE inline __attribute__((always_inline))

// Floor reading of a clamping axis: a negative coordinate reads the edge texel with a weight in
// 0..16383 instead of extrapolating past it; for coordinates of 0 or more it is the plain truncation.
// Compared as floats first, so no huge or NaN coordinate reaches an int conversion.
template <bool UseTable>
__attribute__((noinline)) Axis clampAxisGeneral(float v, int size)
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

// Most fetches lie inside [0, size - 1): there the floor is the truncation and both neighbours exist, the
// same indices and weight as the general reading (sizes up to 2^24 + 1 keep size - 1 and the upper
// neighbour exact as floats).
template <bool UseTable>
SAMPLING_INLINE Axis clampAxis(float v, int size)
{
    if (v >= 0.0f && v < static_cast<float>(size - 1) && size <= (1 << 24) + 1) {
        const int t = static_cast<int>(v);
        const float f = v - static_cast<float>(t);
        return {t, t + 1, UseTable ? tableWeight(f) : fractionWeight(f)};
    }
    return clampAxisGeneral<UseTable>(v, size);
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

// ---- Three channels at once (16-bit textures, weights in 0..16384) ------------------------------------------
// Each 64-bit read of a texel takes one sample past it, which lies outside the texture only for its last
// texel: fetches that touch it take the plain path.
SAMPLING_INLINE bool touchesLastTexel(int width, int height, const Axis& ax, const Axis& ay)
{
    return (ax.i0 == width - 1 || ax.i1 == width - 1) && (ay.i0 == height - 1 || ay.i1 == height - 1);
}

// (16384 - w) in the low and w in the high 16 bits of every 32-bit lane: the operand of pmaddwd.
SAMPLING_INLINE __m128i weightPair(int w)
{
    return _mm_set1_epi32(static_cast<int>(std::uint32_t(16384 - w) | (std::uint32_t(w) << 16)));
}

// The three results of `interpolate`, each minus 32768, in lanes 0..2 (lane 3 is not defined), from the
// texels at the four corners (top left, top right, bottom left, bottom right). Samples offset by -32768
// into signed lanes make pmaddwd give each weighted sum minus 2^29, a multiple of 2^14: the arithmetic
// shift of the offset sum is the exact result minus 32768, for both steps.
SAMPLING_INLINE __m128i mix3(const unsigned short* tl, const unsigned short* tr, const unsigned short* bl,
                             const unsigned short* br, int wx, int wy)
{
    const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
    auto column = [&](const unsigned short* top, const unsigned short* bottom) {   // (top, bottom) per channel
        const __m128i t = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom));
        return _mm_xor_si128(_mm_unpacklo_epi16(t, b), flip);
    };
    const __m128i w = weightPair(wy);
    const __m128i left = _mm_srai_epi32(_mm_madd_epi16(column(tl, bl), w), 14);
    const __m128i right = _mm_srai_epi32(_mm_madd_epi16(column(tr, br), w), 14);
    const __m128i both = _mm_packs_epi32(left, right);                          // L0..L3, R0..R3
    const __m128i pairs = _mm_unpacklo_epi16(both, _mm_srli_si128(both, 8));    // L0, R0, L1, R1, ...
    return _mm_srai_epi32(_mm_madd_epi16(pairs, weightPair(wx)), 14);
}

// A fetch from its two axes, as offset results like mix3. Fetches that touch the last texel go one channel
// at a time.
__attribute__((noinline)) __m128i fetchAxes(const unsigned short* texture, int width, int height, const Axis& ax,
                                            const Axis& ay)
{
    if (touchesLastTexel(width, height, ax, ay))
        return _mm_setr_epi32(interpolate(texture, width, ax, ay, 0) - 32768,
                              interpolate(texture, width, ax, ay, 1) - 32768,
                              interpolate(texture, width, ax, ay, 2) - 32768, 0);
    const unsigned short* row0 = texture + ay.i0 * width * 3;
    const unsigned short* row1 = texture + ay.i1 * width * 3;
    return mix3(row0 + ax.i0 * 3, row0 + ax.i1 * 3, row1 + ax.i0 * 3, row1 + ax.i1 * 3, ax.w, ay.w);
}

template <bool UseTable>
__attribute__((noinline)) __m128i clampFetchGeneral(float x, float y, int width, int height,
                                                    const unsigned short* texture)
{
    return fetchAxes(texture, width, height, clampAxis<UseTable>(x, width), clampAxis<UseTable>(y, height));
}

// Two horizontally adjacent texels of two adjacent rows, read as one 8-sample stretch of each row:
// (L0, L1, L2, R0, R1, R2, -, -). The vertical step gives (L0, L1, L2, R0) and (R1, R2, -, -), the pack and a shift by
// three samples pair them as (L0, R0, L1, R1, L2, R2, -, -) for the horizontal step. `pairs` holds the
// horizontal weight pair in lane 0 and the vertical one in lane 1; results as mix3.
SAMPLING_INLINE __m128i mixAdjacent(const unsigned short* top, const unsigned short* bottom, __m128i pairs)
{
    const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
    const __m128i t = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top)), flip);
    const __m128i b = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom)), flip);
    const __m128i wy = _mm_shuffle_epi32(pairs, 0x55);
    const __m128i low = _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t, b), wy), 14);
    const __m128i high = _mm_srai_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t, b), wy), 14);
    const __m128i both = _mm_packs_epi32(low, high);
    const __m128i paired = _mm_unpacklo_epi16(both, _mm_srli_si128(both, 6));
    return _mm_srai_epi32(_mm_madd_epi16(paired, _mm_shuffle_epi32(pairs, 0x00)), 14);
}

// A clamped fetch inside [0, width - 1) x [0, height - 1), where both axes read as trunc(v), trunc(v) + 1
// and the fraction (the fast reading of clampAxis), computed for both axes at once. cvttps2dq turns a NaN or
// out-of-range coordinate into INT_MIN, which the range check rejects; a negative fraction (a coordinate
// in (-1, 0), or -0) is left to the general reading. Indices stay below 2^24 - 1 so that they and their
// neighbours are exact floats there. The 8-sample reads stay inside the texture except at the fetch
// whose lower right texel is the last one, which is left to the general path as well.
template <bool UseTable>
SAMPLING_INLINE bool interiorFetch(float x, float y, int width, int height, const unsigned short* texture,
                                   __m128i& result)
{
    constexpr int kLimit = (1 << 24) - 1;
    const __m128 xy = _mm_unpacklo_ps(_mm_set1_ps(x), _mm_set1_ps(y));   // x, y, x, y
    const __m128i ixy = _mm_cvttps_epi32(xy);
    const __m128 fxy = _mm_sub_ps(xy, _mm_cvtepi32_ps(ixy));
    const int ix = _mm_cvtsi128_si32(ixy), iy = _mm_cvtsi128_si32(_mm_srli_si128(ixy, 4));
    // Read as unsigned, a negative index is out of range too. Rejecting a fetch is always safe, so the bound
    // on both indices is checked on their bitwise or.
    if (static_cast<unsigned>(ix) >= static_cast<unsigned>(width - 1) ||
        static_cast<unsigned>(iy) >= static_cast<unsigned>(height - 1) || (ix | iy) >= kLimit)
        return false;
    if ((_mm_movemask_ps(fxy) & 3) != 0) return false;
    if (ix + 2 == width && iy + 2 == height) return false;
    __m128i w;
    if constexpr (UseTable) {
        const __m128i index =
            _mm_and_si128(_mm_cvttps_epi32(_mm_mul_ps(fxy, _mm_set1_ps(255.0f))), _mm_set1_epi32(0xFF));
        w = _mm_setr_epi32(MP_ZoomTable[_mm_cvtsi128_si32(index)],
                           MP_ZoomTable[_mm_cvtsi128_si32(_mm_srli_si128(index, 4))], 0, 0);
    } else {
        w = _mm_cvttps_epi32(_mm_mul_ps(fxy, _mm_set1_ps(16384.0f)));
    }
    const __m128i pairs = _mm_or_si128(_mm_sub_epi32(_mm_set1_epi32(16384), w), _mm_slli_epi32(w, 16));
    const unsigned short* top = texture + (std::int64_t(iy) * width + ix) * 3;
    result = mixAdjacent(top, top + std::int64_t(width) * 3, pairs);
    return true;
}

template <bool UseTable>
SAMPLING_INLINE __m128i clampFetch(float x, float y, int width, int height, const unsigned short* texture)
{
    __m128i r;
    if (interiorFetch<UseTable>(x, y, width, height, texture, r)) return r;
    return clampFetchGeneral<UseTable>(x, y, width, height, texture);
}

__m128i wrapFetch(float x, float y, int width, int height, const unsigned short* texture)
{
    Axis ax, ay;
    wrapAxes(x, y, width, height, ax, ay);
    return fetchAxes(texture, width, height, ax, ay);
}

// The results as ints (0..65535).
struct Values3 {
    int v[4];
};

SAMPLING_INLINE Values3 values3(__m128i offsetResults)
{
    Values3 out;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out.v), _mm_add_epi32(offsetResults, _mm_set1_epi32(32768)));
    return out;
}

// The results as 16-bit samples, written to three places.
SAMPLING_INLINE void store3(__m128i offsetResults, unsigned short* c0, unsigned short* c1, unsigned short* c2)
{
    const __m128i s =
        _mm_xor_si128(_mm_packs_epi32(offsetResults, offsetResults), _mm_set1_epi16(static_cast<short>(0x8000)));
    const auto low = static_cast<std::uint32_t>(_mm_cvtsi128_si32(s));
    *c0 = static_cast<unsigned short>(low);
    *c1 = static_cast<unsigned short>(low >> 16);
    *c2 = static_cast<unsigned short>(_mm_extract_epi16(s, 2));
}

// Float results: each value times q, one single-precision product per lane as in toFloat.
SAMPLING_INLINE MP_Color3f colour3(__m128i offsetResults)
{
    const __m128i r = _mm_add_epi32(offsetResults, _mm_set1_epi32(32768));
    float f[4];
    _mm_storeu_ps(f, _mm_mul_ps(_mm_cvtepi32_ps(r), _mm_set1_ps(kQ)));
    return {f[0], f[1], f[2]};
}

// A fixed-point result (0..65535 from interpolation) as a float.
float toFloat(int v) { return static_cast<float>(v) * kQ; }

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
    // Inside [0, width - 1) x [0, height - 1) the unsigned clamp reads like the clamp (trunc, trunc + 1, a
    // fraction in 0..1), and with weights in 0..16383 no product needs 64 bits.
    __m128i r;
    if (interiorFetch<false>(x, y, width, height, texture, r)) {
        const Values3 v = values3(r);
        *red = v.v[0];
        *green = v.v[1];
        *blue = v.v[2];
        return;
    }
    const Axis ax = unsignedClampAxis(x, width), ay = unsignedClampAxis(y, height);
    *red = static_cast<int>(interpolate<std::int64_t>(texture, width, ax, ay, 0));
    *green = static_cast<int>(interpolate<std::int64_t>(texture, width, ax, ay, 1));
    *blue = static_cast<int>(interpolate<std::int64_t>(texture, width, ax, ay, 2));
}

void MP_tex2D16intBilinearTable(float x, float y, int width, int height, const unsigned short* texture,
                                unsigned short* rgb)
{
    store3(clampFetch<true>(x, y, width, height, texture), rgb, rgb + 1, rgb + 2);
}

MP_Color3f MP_tex2D16intBilinear(float x, float y, int width, int height, const unsigned short* texture)
{
    return colour3(clampFetch<false>(x, y, width, height, texture));
}

float MP_tex2D16intBilinearChannel0(float x, float y, int width, int height, const unsigned short* texture)
{
    return toFloat(values3(clampFetch<false>(x, y, width, height, texture)).v[0]);
}

float MP_tex2D16intBilinearChannel1(float x, float y, int width, int height, const unsigned short* texture)
{
    return toFloat(values3(clampFetch<false>(x, y, width, height, texture)).v[1]);
}

float MP_tex2D16intBilinearChannel2(float x, float y, int width, int height, const unsigned short* texture)
{
    return toFloat(values3(clampFetch<false>(x, y, width, height, texture)).v[2]);
}

void MP_tex2D16intBilinearRGB(float x, float y, int width, int height, const unsigned short* texture, int* red,
                              int* green, int* blue)
{
    const Values3 v = values3(clampFetch<false>(x, y, width, height, texture));
    *red = v.v[0];
    *green = v.v[1];
    *blue = v.v[2];
}

void MP_tex2D16intBilinearAddRGB(float x, float y, int width, int height, const unsigned short* texture,
                                 int* red, int* green, int* blue)
{
    const Values3 v = values3(clampFetch<false>(x, y, width, height, texture));
    *red += v.v[0];
    *green += v.v[1];
    *blue += v.v[2];
}

void MP_tex2D16intBilinearRGBShort(float x, float y, int width, int height, const unsigned short* texture,
                                   unsigned short* red, unsigned short* green, unsigned short* blue)
{
    store3(clampFetch<false>(x, y, width, height, texture), red, green, blue);
}

void MP_tex2D16intBilinearPart(float x, float y, int width, int height, const unsigned short* texture,
                               unsigned short* channel0, unsigned short* channel1)
{
    const Values3 v = values3(clampFetch<false>(x, y, width, height, texture));
    *channel0 = static_cast<unsigned short>(v.v[0]);
    *channel1 = static_cast<unsigned short>(v.v[1]);
}

int MP_tex2D16intBilinearChannel1Int(float x, float y, int width, int height, const unsigned short* texture)
{
    return values3(clampFetch<false>(x, y, width, height, texture)).v[1];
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
    return colour3(wrapFetch(x, y, width, height, texture));
}

void MP_tex2D16intBilinearSeemlessRGB(float x, float y, int width, int height, const unsigned short* texture,
                                      int* red, int* green, int* blue)
{
    const Values3 v = values3(wrapFetch(x, y, width, height, texture));
    *red = v.v[0];
    *green = v.v[1];
    *blue = v.v[2];
}

float MP_tex2D16intBilinearSeemlessChannel1(float x, float y, int width, int height,
                                            const unsigned short* texture)
{
    return toFloat(values3(wrapFetch(x, y, width, height, texture)).v[1]);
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
