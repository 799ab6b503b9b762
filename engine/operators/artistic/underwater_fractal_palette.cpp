/*
 * Three operators that tint or replace the picture: a depth fade per channel, an escape-time
 * Mandelbrot image, and blocks filled with the nearest of 16 palette colours. Each driver checks
 * its arguments with MP_FrameGuard, writes its derived slider values into the shared
 * MP_ArtisticCtx, and calls MP_ArtisticPrepare, which also reports whether layer blending is
 * needed. Under water and Mandelbrot then run band passes of a plain or a blending row worker,
 * which reach the same context through TaskFuncParams. The palette driver instead walks its blocks
 * itself on the calling thread.
 */
#include "underwater_fractal_palette.h"

#include "blend_rows.h"
#include "dispatch.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "point_rows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Record rows for the layer method with opacity and for the geometry sets of each operator, handed
// to MP_ArtisticPrepare.
constexpr int kWaterCombo = 1;
constexpr int kWaterGeometry = 2;
constexpr int kFractalCombo = 5;
constexpr int kFractalGeometry = 6;
constexpr int kPaletteCombo = 1;
constexpr int kPaletteGeometry = 2;

// Rows below this are one task's chunk of a band: rows inside the set cost up to N iterations a pixel, rows
// outside a few, so equal bands would leave threads idle.
constexpr int kFractalChunkRows = 4;

// The workers receive the context as an untyped pointer; MP_FrameBlock wraps &MP_ArtisticCtx, so
// this cast matches what the drivers pass.
const MP_ArtisticContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_ArtisticContext*>(t.context);
}

// ---- Under water ------------------------------------------------------------------------------------------

// 16384 - trunc(clamp(1.5 d, 0, 1) x 16384): one channel's 14-bit factor at depth d.
inline int fadeFactor(float d)
{
    // For example, d = 0.3 gives v = 0.45, 0.45 x 16384 = 7372.8 truncates to 7372, and the factor
    // is 9012, about 0.55. Any d of 2/3 or more gives 0 (black), and any d of 0 or less gives
    // 16384 (unchanged).
    float v = 1.5f * d;
    v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;   // NaN gives 0 (no fade)
    return 16384 - static_cast<int>(v * 16384.0f);
}

// Factors for one row, with green and blue lagging red by 0.25 and 0.5 of depth, so red fades
// first.
struct WaterRow {
    int f[3];
    WaterRow(const MP_ArtisticContext& c, int y)
    {
        // At y = H / 2 with depth 0.3: E = 0.4, so red gets 6554, green (0.15) gets 12698, and
        // blue (-0.1) keeps 16384.
        const float E = float(y) / float(c.height) * 0.2f + c.waterDepth;
        f[0] = fadeFactor(E);
        f[1] = fadeFactor(E - 0.25f);
        f[2] = fadeFactor(E - 0.5f);
    }
    // The product is at most 16384 x 65535 = 1073725440, which fits in an int, and a factor of
    // 16384 returns v exactly.
    unsigned short apply(int ch, unsigned short v) const { return static_cast<unsigned short>((f[ch] * int(v)) >> 14); }
};

// ---- Fractal ----------------------------------------------------------------------------------------------

// The fractal's window and tint as the workers use them.
struct FractalView {
    // The window spans 3.3 / Z by 2.6 / Z around the centre; dx and dy are the steps per pixel.
    // The tint is scaled so its largest channel is 1; a maximum that is not above 0, including
    // NaN, divides by 0.001.
    float x0, dx, y0, dy, tint[3];
    explicit FractalView(const MP_ArtisticContext& c)
    {
        const float Z = c.fractalZoom, cx = c.fractalCentre[0], cy = c.fractalCentre[1];
        x0 = cx - 1.65f / Z;
        dx = ((cx + 1.65f / Z) - x0) / float(c.width);
        y0 = cy - 1.3f / Z;
        dy = ((cy + 1.3f / Z) - y0) / float(c.height);
        float m = std::max(c.fractalTint[0], std::max(c.fractalTint[1], c.fractalTint[2]));
        if (!(m > 0.0f)) m = 0.001f;
        for (int ch = 0; ch < 3; ++ch) tint[ch] = c.fractalTint[ch] / m;
    }
    float rowCi(int y) const
    {
        // The row whose ci lies within half a step of 0 is set to exactly 0.
        const float ci = float(y) * dy + y0;
        return std::fabs(ci) < dy / 2.0f ? 0.0f : ci;   // the row nearest the real axis lies on it
    }
};

MP_Color3f fractalColour(const FractalView& v, const MP_ArtisticContext& c, float cr, float ci)
{
    // Points that do not escape are black. Escape counts are mapped by a triangle wave with period
    // 2: with offset 0.5 and 64 iterations, t = 0.75 and s = 0.25; with offset 0 and 448
    // iterations, t folds from 1.75 to 0.25, giving s = 0.75.
    const MP_FractalPoint p = MP_FractalIterate(cr, ci, c.fractalIterations);
    if (!p.escaped) return {0.0f, 0.0f, 0.0f};
    float t = std::fmod(c.fractalOffset + float(p.iterations) / 256.0f, 2.0f);
    if (t > 1.0f) t = 2.0f - t;
    const float s = 1.0f - t;
    return {s * v.tint[0], s * v.tint[1], s * v.tint[2]};
}

// ---- Palette blocks ---------------------------------------------------------------------------------------

constexpr int kPalette8[16][3] = {
    {0, 0, 0},       {255, 255, 255}, {104, 55, 43},   {112, 164, 178}, {111, 61, 134},  {88, 141, 67},
    {53, 40, 121},   {184, 199, 111}, {111, 79, 37},   {67, 57, 0},     {154, 103, 89},  {68, 68, 68},
    {108, 108, 108}, {154, 210, 132}, {108, 94, 181},  {149, 149, 149},
};

struct PaletteTable {
    float f[16][3];
    PaletteTable()
    {
        const float inv = 1.0f / 65535.0f;
        for (int i = 0; i < 16; ++i)
            for (int ch = 0; ch < 3; ++ch) f[i][ch] = float(kPalette8[i][ch] * 256) * inv;
    }
};

const PaletteTable& palette()
{
    static const PaletteTable table;
    return table;
}

}   // namespace

// ---- Workers ----------------------------------------------------------------------------------------------

void MP_Worker_UnderWaterPlain(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const WaterRow w(c, y);
        // The offset is computed in size_t, so width x height x 3 cannot overflow an int.
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.sourcePixels + row;
        unsigned short* d = c.imagePixels + row;
        for (int x = 0; x < c.width; ++x)
            for (int ch = 0; ch < 3; ++ch) d[3 * x + ch] = w.apply(ch, s[3 * x + ch]);
    }
}

void MP_Worker_UnderWaterFull(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    // The blend settings are taken once per task, not once per row.
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const WaterRow w(c, y);
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.sourcePixels + row;
        // The effect reads only its own source pixel, which the row form has not written yet.
        MP_blendRow(s, c.imagePixels + row, 0, c.width, y, blend, t.params, [&](MP_Color3f, int x) {
            const unsigned short* p = s + 3 * std::size_t(x);
            return MP_Color3f{MP_UShortToFloat(w.apply(0, p[0])), MP_UShortToFloat(w.apply(1, p[1])),
                              MP_UShortToFloat(w.apply(2, p[2]))};
        });
    }
}

// The escape test runs before each step, so the result counts only finished iterations. For c = 2,
// step 0 gives z = 2 and the check at i = 1 returns {true, 1}. For c = 0, the point saved after
// step 0 is met again at step 1, which returns {false, 1}.
MP_FractalPoint MP_FractalIterate(float cr, float ci, int limit)
{
    float zr = 0.0f, zi = 0.0f, zr2 = 0.0f, zi2 = 0.0f;
    float sr = 1.0f, si = 1.0f;
    int steps = 0, period = 1;
    for (int i = 0; i < limit; ++i) {
        if (zr2 + zi2 >= 4.0f) return {true, i};
        // zi must be updated first: it uses the old zr, which the next line overwrites.
        zi = ci + 2.0f * zr * zi;
        zr = zr2 - zi2 + cr;
        zr2 = zr * zr;
        zi2 = zi * zi;
        if (std::fabs(zr - sr) < 1e-8f && std::fabs(zi - si) < 1e-8f) return {false, i};
        // The saved point is renewed after 1, 2, 3, ... steps, growing by one each time, so cycles
        // of any length are eventually caught.
        if (++steps == period) {
            steps = 0;
            ++period;
            sr = zr;
            si = zi;
        }
    }
    return {false, limit};
}

void MP_Worker_MandelbrotPlain(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const FractalView v(c);
    for (int y = t.start; y < t.end; ++y) {
        const float ci = v.rowCi(y);
        unsigned short* d = c.imagePixels + std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            // The plain worker ignores the source; each pixel is the fractal colour at its window
            // coordinate.
            const MP_Color3f col = fractalColour(v, c, float(x) * v.dx + v.x0, ci);
            d[3 * x] = MP_FloatToUShort(col.r);
            d[3 * x + 1] = MP_FloatToUShort(col.g);
            d[3 * x + 2] = MP_FloatToUShort(col.b);
        }
    }
}

void MP_Worker_MandelbrotFull(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const FractalView v(c);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const float ci = v.rowCi(y);
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f, int x) { return fractalColour(v, c, float(x) * v.dx + v.x0, ci); });
    }
}

const float (&MP_C64Palette())[16][3]
{
    return palette().f;
}

int MP_C64Nearest(int r, int g, int b)
{
    // A bestDistance of -1 makes the first entry win, and the strict < keeps the lower index on a
    // tie. Grey (128, 128, 128) picks entry 12 (distance 1200) over entry 15 (1323).
    int best = 0;
    long long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const long long dr = r - kPalette8[i][0], dg = g - kPalette8[i][1], db = b - kPalette8[i][2];
        const long long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// ---- Drivers ----------------------------------------------------------------------------------------------

int MP_MT_calcPixelUnderWater(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    // MP_FrameGuard fills rc: MP_ZEROPOINTER for a null pointer, MP_SUCCESS for an empty size.
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    MP_ArtisticContext& c = MP_ArtisticCtx;
    c.waterDepth = MP_ArtisticFinite(params->p[0][0], 0.3f);
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kWaterCombo, kWaterGeometry, &blended))
        return MP_OUTOFMEMORY;
    MP_FrameRunBandPasses(blended ? MP_Worker_UnderWaterFull : MP_Worker_UnderWaterPlain,
                          MP_FrameBlock(&MP_ArtisticBlock, &c, params), height, MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

int MP_MT_calcPixelMandelbrot(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    MP_ArtisticContext& c = MP_ArtisticCtx;
    // The default 0.0241 gives 240.61 + 16 = 256.61, so 256 iterations. The comparisons clamp the
    // value before the cast, so huge values never reach static_cast<int>.
    const float n = MP_ArtisticFinite(params->p[0][0], 0.0241f) * 9984.0f + 16.0f;
    c.fractalIterations = n <= 16.0f ? 16 : n >= 10000.0f ? 10000 : static_cast<int>(n);
    // The default 0 gives Z = 1; a value of 1 gives Z = 100.
    const float z = (MP_ArtisticFinite(params->p[1][0], 0.0f) * 9900.0f + 100.0f) / 100.0f;
    c.fractalZoom = z >= 1.0f ? z : 1.0f;
    c.fractalOffset = 2.0f * MP_ArtisticFinite(params->p[2][0], 0.25f);
    // The default 0.5 puts the centre at (-0.65, 0), so the window at Z = 1 spans -2.3 .. 1.0 by
    // -1.3 .. 1.3.
    c.fractalCentre[0] = 3.3f * MP_ArtisticFinite(params->p[3][0], 0.5f) - 2.3f;
    c.fractalCentre[1] = 2.6f * MP_ArtisticFinite(params->p[3][1], 0.5f) - 1.3f;
    const float tint[3] = {0.5f, 0.7f, 0.7f};
    // The tint comes from columns 2 to 4 of row 4; the added 0.001 leaves the defaults at 0.501,
    // 0.701, 0.701.
    for (int ch = 0; ch < 3; ++ch) c.fractalTint[ch] = MP_ArtisticFinite(params->p[4][2 + ch], tint[ch]) + 0.001f;
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kFractalCombo, kFractalGeometry, &blended))
        return MP_OUTOFMEMORY;
    // Bands are cut into kFractalChunkRows-row tasks, and progress is reported after every pass.
    MP_FrameRunSplitBandPasses(blended ? MP_Worker_MandelbrotFull : MP_Worker_MandelbrotPlain,
                               MP_FrameBlock(&MP_ArtisticBlock, &c, params), height, MP_ProgressCadence::EveryPass,
                               kFractalChunkRows);
    return MP_SUCCESS;
}

int MP_MT_calcPixelC64(int width, int height, unsigned short* src, unsigned short* dst, int, int, MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    MP_ArtisticContext& c = MP_ArtisticCtx;
    // A negative "Raster" would give s = 0 and a block loop that never ends; a huge one blocks wider than any
    // picture, which is the whole picture as one block.
    const float sf = std::trunc(float(9.0f * MP_ArtisticFinite(params->p[0][0], 0.2222f) + 1.0f) + 0.05f);
    // The default 0.2222 gives 2.9998; the added 0.05 lifts it to 3.0498, so s = 3 and blocks are
    // 6 x 3.
    const int s = sf >= 1.0f ? (sf < 65536.0f ? static_cast<int>(sf) : 65536) : 1;
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kPaletteCombo, kPaletteGeometry, &blended))
        return MP_OUTOFMEMORY;
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const PaletteTable& pal = palette();
    const std::size_t stride = std::size_t(width) * 3;
    const int bw = 2 * s;
    for (int by = 0; by < height; by += s) {
        // Abort is checked once per block row.
        if (MP_UI_GetAbort())
            break;   // the rows not drawn keep what the destination held
        const int yEnd = std::min(height, by + s);
        for (int bx = 0; bx < width; bx += bw) {
            const int xEnd = std::min(width, bx + bw);
            // 64-bit sums hold any block. count is at least 1, because each block has at least one
            // row and one column. The mean is shifted right by 8: a mean of 40000 gives 156.
            std::uint64_t sum[3] = {0, 0, 0};
            for (int y = by; y < yEnd; ++y) {
                const unsigned short* p = src + std::size_t(y) * stride + std::size_t(bx) * 3;
                for (int x = bx; x < xEnd; ++x, p += 3) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
            const std::uint64_t count = std::uint64_t(yEnd - by) * std::uint64_t(xEnd - bx);
            const int index = MP_C64Nearest(int((sum[0] / count) >> 8), int((sum[1] / count) >> 8),
                                            int((sum[2] / count) >> 8));
            const float* f = pal.f[index];
            if (!blended) {
                // Palette values are 8-bit entries times 256, so white writes 65280, not 65535.
                const unsigned short out[3] = {MP_FloatToUShort(f[0]), MP_FloatToUShort(f[1]), MP_FloatToUShort(f[2])};
                for (int y = by; y < yEnd; ++y) {
                    unsigned short* d = dst + std::size_t(y) * stride + std::size_t(bx) * 3;
                    for (int x = bx; x < xEnd; ++x, d += 3) {
                        d[0] = out[0];
                        d[1] = out[1];
                        d[2] = out[2];
                    }
                }
            } else {
                const MP_Color3f colour{f[0], f[1], f[2]};
                for (int y = by; y < yEnd; ++y) {
                    const std::size_t at = std::size_t(y) * stride + std::size_t(bx) * 3;
                    // The blend is applied per row segment of the block, starting at column bx.
                    MP_blendRow(src + at, dst + at, bx, xEnd - bx, y, blend, params,
                                [colour](MP_Color3f, int) { return colour; });
                }
            }
        }
        // yEnd moves in steps of s, so reports need a multiple of both s and 1024: with s = 3 they
        // come only at 3072, 6144, and so on. The last block row, with yEnd = height, reports only
        // when height is a multiple of 1024.
        if (yEnd % 1024 == 0)
            MP_FrameReport(float(yEnd) / float(height));
    }
    return MP_SUCCESS;
}

bool MP_RegisterUnderWaterFractalPaletteDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelUnderWater", MP_MT_calcPixelUnderWater);
    // Each registration call comes before && ok, so all three keys are attempted even after one
    // fails.
    ok = MP_RegisterDriver("MP_calcPixelMandelbrot", MP_MT_calcPixelMandelbrot) && ok;
    ok = MP_RegisterDriver("MP_calcPixelC64", MP_MT_calcPixelC64) && ok;
    return ok;
}
