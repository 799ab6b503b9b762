/*
 * Implements three operators that share one context, s_context, and one task block, s_block, each
 * resetting the context before filling it. Daytime turns the slider into an hour and fills three
 * tables in a table pass. Its band passes then read them through 16-bit copies, mixing a
 * white-balanced power curve with a gamma-only channel under a spline mask of luminance. Yeartime
 * runs palette, colour temperature and light/shadow through the driver registry on an intermediate
 * image, then blends or copies it into dst. Flash draws a recursive random walk of discs into a
 * float buffer, adds it to the image, blurs it into an aura, adds that, and optionally blends.
 */
#include "daylight_flash.h"

#include "blend_rows.h"
#include "blur_family.h"
#include "common/log.h"
#include "dispatch.h"
#include "effect_image_rows.h"
#include "geometry_sets.h"
#include "layer_methods.h"
#include "light_streaks.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "statistics.h"
#include "white_balance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Rows of the parameter record: Daytime's mask spline, layer-method and geometry rows, then the
// season's and the flash's layer-method and geometry rows.
constexpr int kDaytimeSplineRow = 1;
constexpr int kDaytimeComboRow = 2;
constexpr int kDaytimeGeometryRow = 3;
constexpr int kSeasonComboRow = 1;
constexpr int kSeasonGeometryRow = 2;
constexpr int kFlashComboRow = 8;
constexpr int kFlashGeometryRow = 9;
// daytimePixel indexes the tables by raw 16-bit samples, so this has to be at least 65536 entries.
constexpr int kTableSize = MP_FRAME_TABLE_ENTRIES;
// Caps the branch recursion of drawStreak: a branch is spawned only while the depth is below this.
constexpr int kMaxStreakDepth = 300;

// Hours 0 .. 24: the relative brightness of daylight and the colour temperature on the 1000 .. 16500 K scale.
const float kHourBrightness[25] = {0.0f,  0.08f, 0.15f, 0.3f, 0.55f, 0.7f,  0.8f,  0.86f, 0.92f,
                                   0.95f, 0.98f, 1.01f, 1.0f, 0.98f, 0.95f, 0.91f, 0.86f, 0.8f,
                                   0.7f,  0.55f, 0.3f,  0.15f, 0.08f, 0.0f, 0.0f};
// Stored as fractions of the kelvin span: 0.3538 x 15500 + 1000 = 6483.9 K.
const float kHourTemperature[25] = {0.25f, 0.25f,   0.26f,   0.28f, 0.32f, 0.38f, 0.43f, 0.42f, 0.41f,
                                    0.38f, 0.36f,   0.3538f, 0.3538f, 0.36f, 0.38f, 0.41f, 0.43f, 0.45f,
                                    0.35f, 0.31f,   0.28f,   0.26f, 0.25f, 0.25f, 0.25f};

// Winter, spring, summer, autumn, winter again (the year closes on its start): the eight palette hues, the
// colour temperature and the highlights of light/shadow.
const float kSeasonTable[10][5] = {
    {0.25f, 0.5f, 0.5f, 0.95f, 0.25f},   {0.28f, 0.55f, 0.57f, 0.92f, 0.28f}, {0.3f, 0.8f, 0.62f, 0.8f, 0.3f},
    {0.4f, 0.85f, 0.58f, 0.65f, 0.4f},   {0.5f, 0.55f, 0.5f, 0.43f, 0.5f},    {0.5f, 0.5f, 0.5f, 0.42f, 0.5f},
    {0.46f, 0.5f, 0.5f, 0.47f, 0.46f},   {0.4f, 0.5f, 0.5f, 0.5f, 0.4f},      {0.28f, 0.4f, 0.5f, 0.39f, 0.28f},
    {0.1f, 0.45f, 0.5f, 0.25f, 0.1f},
};

// Filled by MP_MT_DaytimeTableSlice and handed out by the three accessors below; the pixel map
// itself reads only the 16-bit copies.
int s_daytimeMask[kTableSize];
int s_daytimePow[kTableSize];
float s_daytimeGamma[kTableSize];
// The pixel map reads 16-bit copies of the three tables (every entry fits: u and the power below 65536, the
// mask below 32768), a third of the cache the int and float tables take; u is stored truncated already.
std::uint16_t s_mapMask[kTableSize];
std::uint16_t s_mapPow[kTableSize];
std::uint16_t s_mapGamma[kTableSize];

// Shared by all three drivers; each assigns a value-initialised context before setting its fields,
// so nothing leaks from the previous operator.
MP_DaylightContext s_context;
TaskFuncParams s_block{};

// Current recursion depth of drawStreak; every exit of drawStreak decrements what its entry
// incremented, and the flash driver sets it to 0 before the main bolt.
int s_streakDepth = 0;
// Optional callbacks, called once per streak with its depth and once per drawn disc; an empty
// member is skipped.
MP_FlashTrace s_trace;

const MP_DaylightContext& ctxOf(const TaskFuncParams& t)
{
    return *static_cast<const MP_DaylightContext*>(t.context);
}

// ---- Time of day -------------------------------------------------------------------------------------

MP_DaytimeValues daytimeValues(float slider)
{
    MP_DaytimeValues v{};
    // A row from a file can hold anything: outside 0..1 the hour tables would be read beyond their ends.
    v.h = MP_FrameSlider01(slider) * 24.0f * 0.9999f;
    v.i = int(v.h);
    v.f = v.h - float(v.i);
    v.brightness = (1.0f - v.f) * kHourBrightness[v.i] + v.f * kHourBrightness[v.i + 1];
    v.temperature = (1.0f - v.f) * kHourTemperature[v.i] + v.f * kHourTemperature[v.i + 1];
    // A slider of 0 gives brightness 0, so exponentE = 1.995, which is squared to about 3.98; a
    // temperature of 0.25 gives 4875 K.
    v.exponentE = (1.0f - 0.5f * v.brightness) * 1.99f + 0.005f;
    if (v.exponentE >= 1.0f) v.exponentE = v.exponentE * v.exponentE;
    v.kelvin = v.temperature * 15500.0f + 1000.0f;
    MP_KelvinToRGB(v.kelvin, &v.gain[0], &v.gain[1], &v.gain[2]);
    // Gains in 14-bit fixed point, 16384 being 1; factor is 1 + mean - gain. Gains (1, 0.8, 0.6)
    // give g = 13107 and factors 13107, 16384, 19661, so the channel with the largest gain is
    // scaled down most.
    v.g = int(((v.gain[0] + v.gain[1] + v.gain[2]) / 3.0f) * 16384.0f);
    for (int c = 0; c < 3; ++c) v.factor[c] = 16384 + v.g - int(v.gain[c] * 16384.0f);
    return v;
}

// The integer map of one pixel; s may be the pixel out points at.
inline void daytimePixel(const MP_DaylightContext& c, const unsigned short* s, int out[3])
{
    // All three gamma-mapped channels are read before out is written, which is what allows s and
    // out to alias.
    const int u[3] = {s_mapGamma[s[0]], s_mapGamma[s[1]], s_mapGamma[s[2]]};
    const std::int64_t sum = std::int64_t(c.lumWeight[0]) * u[0] + std::int64_t(c.lumWeight[1]) * u[1] +
                             std::int64_t(c.lumWeight[2]) * u[2];
    // Weights that sum above 1 (a record from a file) would index past the mask table.
    const std::int64_t lum = std::clamp<std::int64_t>(sum >> 14, 0, kTableSize - 1);
    const int m = s_mapMask[lum];
    for (int k = 0; k < 3; ++k) {
        // The 14-bit factor times u, shifted back by 14 and clamped, stays a valid power-table
        // index.
        const std::int64_t v = std::clamp<std::int64_t>((std::int64_t(c.factor[k]) * u[k]) >> 14, 0, 65535);
        const std::int64_t w = s_mapPow[v];
        // Mixes the powered channel w and the gamma-only channel u by the 15-bit mask; as the
        // weights sum to 32767 over a shift of 15, m = 0 maps u = 65535 to 65533.
        out[k] = int((w * m + std::int64_t(u[k]) * (32767 - m)) >> 15);
    }
}

// ---- Flash -------------------------------------------------------------------------------------------

float previewScale(const MP_Params* params)
{
    return MP_FrameBoundedPreviewScale(params);
}

MP_FlashValues flashValues(const MP_Params* params, int width, int height)
{
    MP_FlashValues v{};
    // Radius factor runs from 1 to 16 for the slider's 0 .. 1.
    v.radiusFactor = MP_FrameSliderRow(params, 0) * 15.0f + 1.0f;
    v.energy = MP_FrameSliderRow(params, 1);
    v.branching = MP_FrameSliderRow(params, 2);
    v.aura = MP_FrameSliderRow(params, 3);
    v.dyn = 2.0f * MP_FrameSliderRow(params, 4);
    // At most 1000 reseeds, whatever a file holds.
    v.reseeds = int(MP_FrameSliderRow(params, 5) * 1000.0f);
    // The line's ends span -0.02 .. 1.02 of the image, so a bolt can start or end just past an
    // edge.
    for (int k = 0; k < 4; ++k) v.line[k] = MP_FrameSlider01(params->p[6][k]) * 1.04f - 0.02f;
    for (int k = 0; k < 3; ++k) v.colour[k] = MP_FrameSlider01(params->p[7][2 + k]);
    const float side = float(std::min(width, height));
    // Example: a 1000 x 800 image, aura 0.5 and preview scale 1 give 800 x 0.45 x 0.5 = 180
    // pixels.
    v.auraRadius = int(side * 0.45f * v.aura * previewScale(params));
    return v;
}

// The pixel of a streak position; far outside for a position no int can hold.
inline long long streakPixel(float position, float s)
{
    // Walk positions are kept multiplied by s; dividing by s gives pixels. The far-out value for
    // NaN or huge positions fails the inside test and leaves drawDisc an empty column range.
    const float v = position / s;
    if (!(v > -1.0e9f && v < 1.0e9f)) return -(1LL << 40);
    return static_cast<long long>(v);
}

// What stays fixed for one walk and all its branches: the RGB float buffer (three floats per
// pixel), its size, s = the square root of the preview scale, and whether geometry scales the
// discs.
struct StreakRun {
    float* buffer;
    int width, height;
    float s;
    bool geometry;
    const MP_Params* params;
};

// Adds colour x intensity x (1 - q)^4 to each buffer pixel strictly inside radius w, with q =
// squared distance / w^2; at half the radius q = 0.25 and the weight is 0.316. It accumulates and
// clamps nothing.
void drawDisc(const StreakRun& run, long long col, long long row, float w, float intensity, const float colour[3])
{
    const long long reach = static_cast<long long>(w);
    const float w2 = w * w;
    if (!(w2 > 0.0f)) return;   // q would be 0 / 0: no pixel gets anything
    // The disc's square is clipped to the buffer, so discs centred off the image draw only their
    // visible part.
    const long long r0 = std::max(0LL, row - reach), r1 = std::min<long long>(run.height - 1, row + reach);
    const long long c0 = std::max(0LL, col - reach), c1 = std::min<long long>(run.width - 1, col + reach);
    for (long long r = r0; r <= r1; ++r) {
        float* line = run.buffer + std::size_t(r) * std::size_t(run.width) * 3;
        const long long dr = r - row;
        for (long long cc = c0; cc <= c1; ++cc) {
            const long long dc = cc - col;
            const float q = float(dr * dr + dc * dc) / w2;
            if (!(q < 1.0f)) continue;
            const float t = 1.0f - q;
            const float k = intensity * (t * t * t * t);
            float* px = line + std::size_t(cc) * 3;
            px[0] += k * colour[0];
            px[1] += k * colour[1];
            px[2] += k * colour[2];
        }
    }
}

inline float streakUnit()
{
    // The low 15 bits minus 16384 over 16384: from -1 up to 16383/16384.
    return float((MP_Random() & 0x7fff) - 16384) / 16384.0f;
}

// Each step draws a disc, moves by (dx, dy), steers the direction randomly while pulling it one
// eighth back to the start direction, loses decay of energy, raises the branch chance p by pInc
// and may spawn a smaller branch.
void drawStreak(const StreakRun& run, bool mainStreak, float dyn, float radius, float energy, float decay, float p0,
                float pInc, float x, float y, float dx, float dy, const float colour[3])
{
    ++s_streakDepth;
    if (s_trace.streak) s_trace.streak(s_streakDepth);
    const float e0 = energy, dx0 = dx, dy0 = dy;
    float p = p0;
    if (!(energy >= 0.001f) || !(radius > 0.0f)) {
        --s_streakDepth;
        return;
    }
    const float s = run.s;
    do {
        const long long col = streakPixel(x, s), row = streakPixel(y, s);
        float w = radius;
        const bool inside = col >= 0 && row >= 0 && col < run.width && row < run.height;
        if (run.geometry && inside)
            w = radius * MP_calcGeometryMethodOpacity(int(col), int(row), run.width, run.height, kFlashGeometryRow,
                                                      run.params);
        float intensity = energy;
        // The bolt fades in over the first twentieth of its energy.
        if (mainStreak && energy > 0.95f * e0) intensity = (e0 - energy) * energy / (0.05f * e0);
        // A disc is drawn when the geometry-scaled width is at least a pixel, or when the radius
        // itself is below 1.
        if (static_cast<long long>(w) >= 1 || radius < 1.0f) {
            if (s_trace.disc) s_trace.disc(col, row, w, intensity);
            drawDisc(run, col, row, w, intensity, colour);
        }
        x += dx;
        y += dy;
        const float j = 0.5f + 0.5f * energy;
        const float u1 = streakUnit();
        // The jitter shrinks with energy through j (1 at full energy, 0.5 at none) and scales with
        // dyn and s, as the positions do.
        dx = 0.875f * (dx + u1 * 0.5f * j * dyn * s) + 0.125f * dx0;
        const float u2 = streakUnit();
        dy = 0.875f * (dy + u2 * 0.5f * j * dyn * s) + 0.125f * dy0;
        const float before = energy;
        energy -= decay;
        p += pInc;
        // p x 32767 against a 15-bit draw: p = 0.5 branches about half the time.
        if (s_streakDepth < kMaxStreakDepth && (MP_Random() & 0x7fff) < int(p * 32767.0f)) {
            const float g = float(MP_Random() & 0x7fff) / 32767.0f * 0.25f + 0.5f;
            // A branch takes 0.5 .. 0.75 of the radius and the energy, a fixed decay of 0.001, the
            // branch chance restarted from p0, and a direction halfway to the start direction.
            drawStreak(run, false, dyn, radius * g, energy * g, 0.001f, p0, pInc, x, y, (dx + dx0) / 2.0f,
                       (dy + dy0) / 2.0f, colour);
        }
        // A decay too small to change the energy (a gigantic line) would never end the walk.
        if (!(energy < before)) break;
    } while (energy >= 0.001f);
    --s_streakDepth;
}

}   // namespace

// ---- Time of day -------------------------------------------------------------------------------------

MP_DaytimeValues MP_DaytimeValuesOf(float slider)
{
    return daytimeValues(slider);
}

const int* MP_DaytimeMaskTableData()
{
    return s_daytimeMask;
}

const int* MP_DaytimePowTableData()
{
    return s_daytimePow;
}

const float* MP_DaytimeGammaTableData()
{
    return s_daytimeGamma;
}

void MP_MT_DaytimeTableSlice(TaskFuncParams t)
{
    const MP_DaylightContext& c = ctxOf(t);
    const float* r = t.params->p[kDaytimeSplineRow];
    // Clamped to the table whatever range the task was given.
    const int end = std::min(t.end, kTableSize);
    for (int i = std::max(t.start, 0); i < end; ++i) {
        const float x = float(i) / 65535.0f;
        // Row 1 holds the mask spline's twelve values, passed as even elements then odd elements.
        const float m = MP_cubicSpline(x, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7], r[9], r[11], 0);
        // Clamped to 0 .. 1 and scaled to 15 bits, so every mask entry fits 16 bits.
        s_daytimeMask[i] = int(MP_fclamp(m, 0.0f, 1.0f) * 32767.0f);
        s_daytimePow[i] = int(65535.0f * std::pow(x, c.exponentE));
        s_daytimeGamma[i] = 65535.0f * std::pow(x, c.exponentA);
        s_mapMask[i] = static_cast<std::uint16_t>(s_daytimeMask[i]);
        s_mapPow[i] = static_cast<std::uint16_t>(std::clamp(s_daytimePow[i], 0, 65535));
        // The float gamma entry is truncated by the int cast, then clamped into 16 bits.
        s_mapGamma[i] = static_cast<std::uint16_t>(std::clamp(int(s_daytimeGamma[i]), 0, 65535));
    }
}

// Plain path: every pixel is replaced by the integer map; no layer method or geometry.
void MP_MT_DaytimeSlice(TaskFuncParams t)
{
    const MP_DaylightContext& c = ctxOf(t);
    const std::size_t w = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = c.sourcePixels + 3 * std::size_t(y) * w;
        unsigned short* d = c.imagePixels + 3 * std::size_t(y) * w;
        for (std::size_t x = 0; x < w; ++x, s += 3, d += 3) {
            int out[3];
            daytimePixel(c, s, out);
            d[0] = static_cast<unsigned short>(out[0]);
            d[1] = static_cast<unsigned short>(out[1]);
            d[2] = static_cast<unsigned short>(out[2]);
        }
    }
}

// Blended path: the blend rule receives the mapped pixel as a float colour and applies the layer
// method of the combo row.
void MP_MT_DaytimeBlendSlice(TaskFuncParams t)
{
    const MP_DaylightContext& c = ctxOf(t);
    const std::size_t w = std::size_t(c.width);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = c.sourcePixels + 3 * std::size_t(y) * w;
        unsigned short* d = c.imagePixels + 3 * std::size_t(y) * w;
        // A block of pixels is read before any of it is written, so the source row is intact here in place.
        MP_blendRow(s, d, 0, c.width, y, blend, t.params, [&](MP_Color3f, int x) {
            int out[3];
            daytimePixel(c, s + 3 * std::size_t(x), out);
            return MP_Color3f{MP_UShortToFloat(static_cast<unsigned short>(out[0])),
                              MP_UShortToFloat(static_cast<unsigned short>(out[1])),
                              MP_UShortToFloat(static_cast<unsigned short>(out[2]))};
        });
    }
}

int MP_MT_calcPixelDaytime(int width, int height, unsigned short* src, unsigned short* dst,
                           int /*srcBytesPerPixel*/, int /*dstBytesPerPixel*/, MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width < 1 || height < 1) return MP_SUCCESS;   // nothing to do, nothing written
    const MP_DaytimeValues v = daytimeValues(params->p[0][0]);
    MP_calcGeometrySets(width, height, kDaytimeGeometryRow, params);

    MP_DaylightContext& c = s_context;
    c = MP_DaylightContext{};
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.imagePixels = dst;
    c.exponentE = v.exponentE;
    // Ties the gamma exponent to the image's average luminance: 0.5 gives 1, 0.2 gives 0.49 (a
    // brightening power), 0.8 gives 1.51.
    c.exponentA = (MP_UI_GetAverageLuminance(float(width), float(height), src) - 0.5f) * 1.7f + 1.0f;
    // Luminance weights in 14-bit fixed point, so daytimePixel's shift by 14 yields a 16-bit
    // luminance.
    c.lumWeight[0] = int(params->lumr * 16384.0f);
    c.lumWeight[1] = int(params->lumg * 16384.0f);
    c.lumWeight[2] = int(params->lumb * 16384.0f);
    for (int k = 0; k < 3; ++k) c.factor[k] = v.factor[k];
    const TaskFuncParams block = MP_FrameBlock(&s_block, &c, params);

    // The table pass runs before the band passes because the band workers read the 16-bit tables
    // it fills.
    MP_FrameRunTablePass(MP_MT_DaytimeTableSlice, block);
    const bool blended = MP_FrameSetLayerBlend(&c, params, kDaytimeComboRow);
    MP_FrameRunBandPasses(blended ? MP_MT_DaytimeBlendSlice : MP_MT_DaytimeSlice, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

// ---- Season ------------------------------------------------------------------------------------------

MP_SeasonValues MP_SeasonValuesOf(float slider)
{
    // A slider of 0.5 gives s = 1.9998, k = 1, f = 0.9998: almost exactly the third column, so row
    // 8 comes out as about 0.49998.
    MP_SeasonValues v{};
    // Clamped: beyond 0..1 the season table would be read past its fifth column.
    v.s = MP_FrameSlider01(slider) * 4.0f * 0.9999f;
    v.k = int(v.s);
    v.f = v.s - float(v.k);
    for (int r = 0; r < 10; ++r) v.value[r] = (1.0f - v.f) * kSeasonTable[r][v.k] + v.f * kSeasonTable[r][v.k + 1];
    return v;
}

void MP_MT_YeartimeBlendSlice(TaskFuncParams t)
{
    // Blends the chained result held in effectImage with the source by the season's layer method
    // and geometry.
    MP_FrameBlendEffectImage(t, MP_FrameLayerBlend(ctxOf(t)), MP_BlendRowSequence{});
}

namespace {

// A chained operator through its slot, so tests (and a family not built) are seen as the season sees them.
int runChained(const char* key, int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
               MP_Params* record)
{
    // A key missing from the registry gives MP_NODRIVER; any failure is logged when log output is
    // on.
    const MP_DriverFn driver = MP_GetDriver(key);
    const int rc = driver ? driver(width, height, src, dst, sbpp, dbpp, record) : MP_NODRIVER;
    if (rc != MP_SUCCESS && MP_UI_GetLogOutput())
        LogPrintf("MP_calcPixelYeartime: %s failed (%d)\n", key, rc);
    return rc;
}

// Method 0 at opacity 100 in the chained operator's combo row, so the season applies its own blend
// only once at the end.
void setBlendElement(MP_Params& p, int row)
{
    p.p[row][0] = 0.0f;
    p.p[row][1] = 100.0f;
}

// Copies the saved geometry row into the chained operator's geometry row.
void setGeometryRow(MP_Params& p, int row, const float* geometry)
{
    std::memcpy(p.p[row], geometry, sizeof(p.p[row]));
}

}   // namespace

int MP_MT_calcPixelYeartime(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width < 1 || height < 1) return MP_SUCCESS;
    if (MP_UI_GetAbort()) return MP_SUCCESS;   // cancelled before it starts: nothing computed is copied back
    const MP_SeasonValues v = MP_SeasonValuesOf(params->p[0][0]);

    // The intermediate is sized by dst's byte count, and the last two chained operators work on it
    // in place.
    const std::size_t bytes = MP_FrameImageBytes(width, height, dstBytesPerPixel);
    MP_StreakBlock intermediate(bytes);
    if (!intermediate.data) {
        if (MP_UI_GetLogOutput()) LogPrintf("MP_calcPixelYeartime: no intermediate image (%d)\n", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    // The chained rows are written into a copy, so the caller's record keeps its season rows.
    auto record = std::make_unique<MP_Params>(*params);
    MP_Params& p = *record;
    float geometry[sizeof(params->p[0]) / sizeof(float)];
    // Saved before MP_calcGeometrySets receives the caller's record, so every chained operator
    // gets the row as it was on entry.
    std::memcpy(geometry, params->p[kSeasonGeometryRow], sizeof(geometry));
    MP_calcGeometrySets(width, height, kSeasonGeometryRow, params);

    // Rows 0 .. 7 take the eight palette values; row 8 is its combo row, row 9 its geometry row.
    for (int r = 0; r < 8; ++r) p.p[r][0] = v.value[r];
    setBlendElement(p, 8);
    setGeometryRow(p, 9, geometry);
    int rc = runChained("MP_calcPixelColorPalette", width, height, src, intermediate.data, srcBytesPerPixel,
                        dstBytesPerPixel, &p);
    // Each failure returns the chained code; dst has not been written at that point.
    if (rc != MP_SUCCESS) return rc;

    p.p[0][0] = v.value[8];
    MP_LightStreakFlatSpline(&p, 1);
    setBlendElement(p, 2);
    setGeometryRow(p, 3, geometry);
    rc = runChained("MP_calcPixelColorTemperature", width, height, intermediate.data, intermediate.data,
                    dstBytesPerPixel, dstBytesPerPixel, &p);
    if (rc != MP_SUCCESS) return rc;

    // Light/shadow gets 1, 0, the season's highlight value and 0.5 in rows 0 .. 3.
    p.p[0][0] = 1.0f;
    p.p[1][0] = 0.0f;
    p.p[2][0] = v.value[9];
    p.p[3][0] = 0.5f;
    setBlendElement(p, 4);
    setGeometryRow(p, 5, geometry);
    rc = runChained("MP_calcPixelLightShadow", width, height, intermediate.data, intermediate.data,
                    dstBytesPerPixel, dstBytesPerPixel, &p);
    if (rc != MP_SUCCESS) return rc;

    MP_DaylightContext& c = s_context;
    c = MP_DaylightContext{};
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.imagePixels = dst;
    c.effectImage = intermediate.data;
    if (MP_FrameSetLayerBlend(&c, params, kSeasonComboRow)) {
        // The chained operators prepared the same sets for themselves; prepared again here, the weights are the
        // season's own whatever they did with the engine's geometry tables.
        if (c.geometryNeeded != 0) MP_calcGeometrySets(width, height, kSeasonGeometryRow, params);
        const TaskFuncParams block = MP_FrameBlock(&s_block, &c, params);
        MP_FrameRunBandPasses(MP_MT_YeartimeBlendSlice, block, height, MP_ProgressCadence::None);
    } else {
        // Without a layer blend, the chained result is copied whole into dst.
        std::memcpy(dst, intermediate.data, bytes);
    }
    return MP_SUCCESS;
}

// ---- Flash -------------------------------------------------------------------------------------------

MP_FlashValues MP_FlashValuesOf(const MP_Params* params, int width, int height)
{
    return flashValues(params, width, height);
}

void MP_FlashSetTrace(MP_FlashTrace trace)
{
    // Replaces both callbacks at once; an empty trace turns tracing off.
    s_trace = std::move(trace);
}

void MP_calcFlashStreak(float* buffer, int mainStreak, float dyn, float radius, float energy, float decay, float p0,
                        float pInc, float x, float y, float dx, float dy, float red, float green, float blue,
                        int width, int height, MP_Params* params)
{
    // Entry for a single streak from outside the flash driver; it does not reset s_streakDepth,
    // and the walk returns the depth to the value it found.
    if (!buffer || !params || width < 1 || height < 1) return;
    const float s = std::sqrt(previewScale(params));
    if (!(s > 0.0f)) return;
    const StreakRun run{buffer, width, height, s, params->geometry_needed > 0, params};
    const float colour[3] = {red, green, blue};
    drawStreak(run, mainStreak != 0, dyn, radius, energy, decay, p0, pInc, x, y, dx, dy, colour);
}

// d = min(1, s + scale x b) on the 0 .. 1 scale, channel by channel along each row.
void MP_MT_AddFloatBufferSlice(TaskFuncParams t)
{
    const MP_DaylightContext& c = ctxOf(t);
    const std::size_t w = 3 * std::size_t(c.width);
    const float scale = c.scale;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * w;
        const unsigned short* s = c.sourcePixels + row;
        const float* b = c.floatBuffer + row;
        unsigned short* d = c.imagePixels + row;
        for (std::size_t i = 0; i < w; ++i) d[i] = MP_FloatToUShort(std::min(1.0f, MP_UShortToFloat(s[i]) + scale * b[i]));
    }
}

void MP_MT_FlashBlendSlice(TaskFuncParams t)
{
    const MP_DaylightContext& c = ctxOf(t);
    // The geometry sets scaled the discs already; the blend applies the layer method and the opacity only.
    MP_FrameBlendEffectImage(t, MP_LayerBlend{c.layerMethod, c.opacity, 0}, MP_BlendRowSequence{});
}

int MP_MT_calcPixelFlash(int width, int height, unsigned short* src, unsigned short* dst, int /*srcBytesPerPixel*/,
                         int /*dstBytesPerPixel*/, MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width < 1 || height < 1) return MP_SUCCESS;
    const MP_FlashValues v = flashValues(params, width, height);
    const float psf = previewScale(params);

    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    // Three floats per pixel; the intermediate is requested only when the buffer exists and is
    // always six bytes per pixel.
    float* buffer = reinterpret_cast<float*>(MP_GetBuffer(std::uint64_t(pixels) * 12u));
    MP_StreakBlock intermediate(buffer ? MP_FrameImageBytes(width, height, 6) : 0);
    if (!buffer || !intermediate.data) {
        if (MP_UI_GetLogOutput()) LogPrintf("MP_calcPixelFlash: no float buffer or intermediate image (%d)\n", MP_OUTOFMEMORY);
        // Progress is reported complete even when the driver gives up.
        MP_FrameReport(1.0f);
        return MP_OUTOFMEMORY;
    }
    MP_StreakPhaseClock clock;
    MP_calcGeometrySets(width, height, kFlashGeometryRow, params);
    std::memset(buffer, 0, pixels * 12u);
    clock.line("Clear Buffer");

    // A fixed seed advanced reseeds times, so a given row 5 gives the same random sequence and so
    // the same bolt on each run.
    MP_SetRandomSeed(305419896);
    for (int k = 0; k < v.reseeds; ++k) {
        const int r1 = MP_Random(), r2 = MP_Random();
        MP_SetRandomSeed(((r1 & 0x7fff) << 16) + (r2 & 0x7fff));
    }
    s_streakDepth = 0;
    const float s = std::sqrt(psf);
    // The line's vector in pixels; each step moves 1/sqrt(2) of a pixel along it before jitter.
    // The decay 0.5/length means energy 1 lasts 2 x length steps: length 1000 gives decay 0.0005
    // and 2000 steps.
    const float dxLine = (v.line[2] - v.line[0]) * float(width), dyLine = (v.line[3] - v.line[1]) * float(height);
    const float length = std::sqrt(dxLine * dxLine + dyLine * dyLine);
    // A line whose ends coincide has no direction: the step and the decay would divide by 0.
    if (length > 0.0f && std::isfinite(length) && s > 0.0f) {
        const StreakRun run{buffer, width, height, s, params->geometry_needed > 0, params};
        const float step = std::sqrt(2.0f) * length;
        // The radius grows with the preview scale, and the start point is multiplied by s because
        // streakPixel divides it back out.
        drawStreak(run, true, v.dyn, psf * v.radiusFactor, v.energy, 0.5f / length, 0.0f,
                   std::pow(v.branching, 1.5f) * 0.00007f, s * v.line[0] * float(width), s * v.line[1] * float(height),
                   s * dxLine / step, s * dyLine / step, v.colour);
    }
    clock.line("Calc Streaks");
    MP_FrameReport(0.1f);

    MP_DaylightContext& c = s_context;
    c = MP_DaylightContext{};
    c.width = width;
    c.height = height;
    c.floatBuffer = buffer;
    const bool blended = MP_FrameSetLayerBlend(&c, params, kFlashComboRow);
    TaskFuncParams block = MP_FrameBlock(&s_block, &c, params);
    c.scale = 1.0f;
    c.sourcePixels = src;
    c.imagePixels = intermediate.data;
    // First pass: the intermediate becomes the source plus the unblurred streaks.
    MP_FrameRunBandPasses(MP_MT_AddFloatBufferSlice, block, height, MP_ProgressCadence::None);
    clock.line("Add Streaks to Image");
    MP_FrameReport(0.2f);

    // A radius below one pass per step blurs nothing: the aura is then the streaks themselves.
    if (v.auraRadius / 5 >= 1 &&
        MP_MT_BlurFloatBuffer(v.auraRadius, 5, width, height, buffer, buffer, 12, 12) != MP_SUCCESS) {
        if (MP_UI_GetLogOutput()) LogPrintf("MP_calcPixelFlash: the aura blur has no memory (%d)\n", MP_OUTOFMEMORY);
        MP_FrameReport(1.0f);
        return MP_OUTOFMEMORY;   // nothing has reached dst yet
    }
    clock.line("gauss-soften Aura");

    // The blurred aura is added with weight 16 x aura: aura 0.5 gives 8.
    c.scale = 16.0f * v.aura;
    c.sourcePixels = intermediate.data;
    // Without a layer blend the aura pass writes straight into dst; with one it stays in the
    // intermediate for the blend pass.
    c.imagePixels = blended ? intermediate.data : dst;
    MP_FrameRunBandPasses(MP_MT_AddFloatBufferSlice, block, height, MP_ProgressCadence::None);
    clock.line("Add Aura to Image");
    MP_FrameReport(0.9f);

    if (blended) {
        c.sourcePixels = src;
        c.imagePixels = dst;
        c.effectImage = intermediate.data;
        MP_FrameRunBandPasses(MP_MT_FlashBlendSlice, block, height, MP_ProgressCadence::None);
    }
    MP_FrameReport(1.0f);
    return MP_SUCCESS;
}

bool MP_RegisterDaylightDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelDaytime", MP_MT_calcPixelDaytime);
    ok = MP_RegisterDriver("MP_calcPixelYeartime", MP_MT_calcPixelYeartime) && ok;
    ok = MP_RegisterDriver("MP_calcPixelFlash", MP_MT_calcPixelFlash) && ok;
    return ok;
}
