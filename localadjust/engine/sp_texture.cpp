// Texture masks: the luminance gradient, the phong and gamma tables, the UV map of the texture, the
// perspective ramps and the two texture workers (plain and layer method).

#include "sp_texture.h"

#include "sp_band_run.h"
#include "sp_effects.h"
#include "sp_tables.h"

#include "driver_frame.h"
#include "layer_methods.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "sampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

inline float clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }   // NaN -> 0

// trunc(65535 x v) for v in [0, 1]; anything else is held to the range first.
inline unsigned short toWord(float v) { return static_cast<unsigned short>(static_cast<int>(65535.0f * clamp01(v))); }

// Table index trunc(65535 x v), kept to 16 bits.
inline int tableIndex(float v) { return static_cast<int>(65535.0f * v) & 0xFFFF; }

// ---- Gradient ---------------------------------------------------------------------------------------------

struct GradientContext : MP_WorkContext {
    // The luminance map, W x H words.
    const unsigned short* map;
    // Two words per pixel, x then y, placed straight after the map in the same work block.
    unsigned short* gradient;
    // The map's usable area: a neighbour outside it makes the centre pixel stand in for it.
    int mapX0, mapY0, mapX1, mapY1;
    float strength;
};

GradientContext g_gradientCtx{};

// Neighbour index i + step, wrapped around 0..n - 1; one outside [lo, hi) reads i itself.
inline int neighbour(int i, int step, int n, int lo, int hi)
{
    int j = i + step;
    if (j < 0)
        j += n;
    else if (j >= n)
        j -= n;
    // For i = 0, step -1, n = 100, j wraps to 99. With [lo, hi) = [0, 50) that index is outside,
    // so row 0 reads itself.
    return j >= lo && j < hi ? j : i;
}

inline unsigned short gradientWord(int g, float strength)
{
    const int scaled = static_cast<int>(strength * static_cast<float>(g));
    // Divides by 16 and centres on 32768, so a flat area stores 32768. At strength 1, g = 1600
    // gives 32868 and g = -1600 gives 32668. Only the low 16 bits are kept.
    return static_cast<unsigned short>(((scaled >> 4) + 32768) & 0xFFFF);
}

// ---- Phong and gamma tables -------------------------------------------------------------------------------

struct PhongContext : MP_WorkContext {
    // ep is the phong exponent; er, eg and eb are the exponents of the three gamma curves.
    float ep, er, eg, eb;
    MP_SPTextureTables* tables;
};

PhongContext g_phongCtx{};

// ---- UV map -------------------------------------------------------------------------------------------------

struct UVContext : MP_WorkContext {   // width, height: the texture's
    const unsigned char* texture;
    // Three bytes per texel: byte 1 holds the grey value, bytes 0 and 2 the horizontal and
    // vertical slopes, offset by 128.
    unsigned char* uv;
};

UVContext g_uvCtx{};

inline int wrap(int i, int n)
{
    // Brings a negative remainder back into 0..n - 1: wrap(-1, 5) = 4.
    const int m = i % n;
    return m < 0 ? m + n : m;
}

// ---- Texture pass -------------------------------------------------------------------------------------------

struct Sample {
    float dx, dy;
};

// The sample pattern of a quality (below 0 as 0, above 4 as 4): rows of half-widths, spaced a apart.
int samplePattern(int quality, Sample* out)
{
    // Quality 1 gives a cross of 5 samples, 2 a 3 x 3 block of 9, 3 a diamond of 13, and 4 a
    // rounded 5 x 5 of 21. That last count is the size of TextureContext::samples.
    static constexpr int kRows[5][5] = {{0}, {0, 1, 0}, {1, 1, 1}, {0, 1, 2, 1, 0}, {1, 2, 2, 2, 1}};
    static constexpr int kRowCount[5] = {1, 3, 3, 5, 5};
    const int q = std::clamp(quality, 0, 4);
    const int rows = kRowCount[q];
    const int hw = kRows[q][rows / 2];
    const float A = q >= 3 ? 2.0f : 1.0f;
    // With this spacing the outermost samples sit at ±hw·a. Quality 2 gives a = (1 - 1/3) x 0.5 =
    // 1/3, and quality 4 gives (1 - 1/5) x 0.5 / 2 = 0.2, so offsets reach ±0.4. Rows use the same
    // spacing.
    const float a = q == 0 ? 0.0f : (1.0f - 1.0f / static_cast<float>(2 * hw + 1)) * 0.5f / A;
    int n = 0;
    for (int r = 0; r < rows; ++r) {
        const int k = r - rows / 2;
        for (int j = -kRows[q][r]; j <= kRows[q][r]; ++j)
            out[n++] = {static_cast<float>(j) * a, static_cast<float>(k) * a};
    }
    return n;
}

struct TextureContext : MP_WorkContext {   // width, height: the output's
    const MP_SPEffectParams* params;
    // Index of the texture in params' per-texture arrays.
    int t;
    int X0, X1;
    // Map output columns and rows to mask columns and rows, because the mask has its own size
    // (iMaskWidth).
    const int* columns;
    const int* rows;
    const unsigned short* map;
    const unsigned short* gradient;
    const float* horizontal;
    const float* vertical;
    const unsigned char* uv;
    const unsigned char* texture;
    const MP_SPTextureTables* tables;
    int Tw, Th;
    Sample samples[21];
    int sampleCount;
    // Scale in texels per output pixel, offset and luminance distortion, as set up in
    // MP_CalcSPTexture.
    float sX, sY, oX, oY, dX, dY;
    float contrast, bl, hb, sp, rf;
    // Intensity in units of 1/16384, used as f = (m x S) >> 14. Intensity 0.5 gives S = 8192, and
    // a full mask value 65535 then gives f = 32767 / 65535.
    std::uint32_t S;
};

TextureContext g_textureCtx{};

// Ramp value at a fractional position: linear between the two neighbouring entries, the upper one limited to
// the last entry.
inline float rampAt(const float* ramp, int n, float pos)
{
    // Negative or NaN positions read entry 0, and positions past n - 1 read the last entry. For
    // example, pos 2.25 gives ramp[2] + 0.25 x (ramp[3] - ramp[2]).
    const float clamped = pos > 0.0f ? std::min(pos, static_cast<float>(n - 1)) : 0.0f;
    const int i0 = static_cast<int>(clamped);
    const int i1 = std::min(i0 + 1, n - 1);
    const float f = clamped - static_cast<float>(i0);
    return ramp[i0] + (ramp[i1] - ramp[i0]) * f;
}

// Every painted pixel of the task's columns: the texture colour, mix and light, then `blend` stores the
// pixel from (image, mixed colour, light, f).
template <class Blend>
void textureColumns(TaskFuncParams task, Blend blend)
{
    const auto& c = *static_cast<const TextureContext*>(task.context);
    // Without a UV map or texture data the worker returns and the pixels keep their values.
    if (!c.uv || !c.texture)
        return;
    const MP_SPEffectParams& p = *c.params;
    const int t = c.t;
    const int W = c.width, H = c.height;
    const float halfW = static_cast<float>(W) / 2.0f, halfH = static_cast<float>(H) / 2.0f;
    const unsigned short* mask = p.pTxtMask[t];
    const std::size_t maskStride = std::size_t(p.iMaskWidth);
    const float colorSource = p.fTxtColorSource[t];
    const float invSamples = 1.0f / static_cast<float>(c.sampleCount);
    const float inv65535 = 1.0f / 65535.0f;
    const float* GR = c.tables->gammaR;
    const float* GG = c.tables->gammaG;
    const float* GB = c.tables->gammaB;
    const float* P = c.tables->phong;
    // Columns are dealt round-robin: task i handles X0 + i, X0 + i + count, and so on, so the
    // tasks cover every column once over the same rows.
    const int step = std::max(1, task.count);

    for (int y = task.start; y < task.end; ++y) {
        const unsigned short* maskRow = mask + std::size_t(c.rows[y]) * maskStride;
        unsigned short* row = p.pDest + std::size_t(y) * std::size_t(W) * 3;
        for (int x = c.X0 + task.index; x < c.X1; x += step) {
            const std::uint32_t m = maskRow[c.columns[x]];
            // Unpainted pixels skip all sampling and keep their colour.
            if (m == 0)
                continue;
            const float f = static_cast<float>((m * c.S) >> 14) / 65535.0f;
            unsigned short* px = row + std::size_t(x) * 3;
            const float img[3] = {px[0] / 65535.0f, px[1] / 65535.0f, px[2] / 65535.0f};
            const std::size_t at = std::size_t(y) * std::size_t(W) + std::size_t(x);
            const float Lm = static_cast<float>(c.map[at]);

            int sums[5] = {0, 0, 0, 0, 0};
            // Every sample adds its bilinear texel into the five sums (three colours and two more
            // values), and dividing by sampleCount later averages them.
            for (int s = 0; s < c.sampleCount; ++s) {
                const float xs = static_cast<float>(x) + c.samples[s].dx;
                const float ys = static_cast<float>(y) + c.samples[s].dy;
                // A single sample lies on the pixel itself, so the ramp entry is read without
                // interpolating.
                const float h = c.sampleCount == 1 ? c.horizontal[x] : rampAt(c.horizontal, W, xs);
                const float v = c.sampleCount == 1 ? c.vertical[y] : rampAt(c.vertical, H, ys);
                // MP_CalcSPTextureRamps keeps h + v at or below 1, so the divisor is at least
                // 0.001. When h + v = 0.5 it is about 2, which doubles the texture coordinates.
                const float persp = 1.0f / ((1.0f - h - v) + 0.001f);
                // Coordinates centred on the output, scaled to texels, then shifted by the offset
                // plus a distortion that grows with the luminance map.
                const float u = persp * c.sX * (xs - halfW) - (Lm * c.dX + c.oX);
                const float w = persp * c.sY * (ys - halfH) - (Lm * c.dY + c.oY);
                MP_tex2D8intBilinearSeemlessAdd(u, w, c.Tw, c.Th, c.texture, c.uv, &sums[0], &sums[1], &sums[2],
                                                &sums[3], &sums[4]);
            }
            float tex[3];
            for (int ch = 0; ch < 3; ++ch)
                tex[ch] = static_cast<float>(sums[ch]) * invSamples * inv65535;
            const float nu = static_cast<float>(sums[3]) * invSamples * inv65535;
            const float nv = static_cast<float>(sums[4]) * invSamples * inv65535;

            // Brightness factor: the pixel's brightest channel plus 1.5 x its map luminance plus
            // the specularity bias, times the luminance gain. A brightest channel of 0.5, a map
            // value of 32768, hb = 0 and bl = 1 give about 1.25.
            const float b = (std::max({img[0], img[1], img[2]}) + Lm / 65535.0f * 1.5f + c.hb) * c.bl;
            const float* gamma[3] = {GR, GG, GB};
            for (int ch = 0; ch < 3; ++ch) {
                // Contrast pivots on 0.5: contrast 2 turns 0.6 into 0.8. The clamp keeps the table
                // index within 0..65535.
                const float contrasted = clamp01(tex[ch] + c.contrast * (tex[ch] - 0.5f));
                tex[ch] = gamma[ch][tableIndex(contrasted)] * b;
            }

            // A black or NaN picture sum becomes 0.001 so that the division stays finite.
            float si = img[0] + img[1] + img[2];
            if (!(si > 0.0f))
                si = 0.001f;
            // q rescales the picture colour so its channel sum matches the texture's, weighted by
            // 1 - colorSource. With colorSource 0 the pixel keeps the picture's hue and takes the
            // texture's brightness.
            const float q = (tex[0] + tex[1] + tex[2]) / si * (1.0f - colorSource);
            float mixed[3];
            for (int ch = 0; ch < 3; ++ch)
                mixed[ch] = tex[ch] * colorSource + img[ch] * q;

            // Normal from the map gradient (centred on 32768, scaled by rf) minus the averaged
            // texture slope, turned from 0..1 into -1..1.
            const float nx = (static_cast<float>(c.gradient[at * 2]) - 32768.0f) * c.rf - (2.0f * nu - 1.0f);
            const float ny = (static_cast<float>(c.gradient[at * 2 + 1]) - 32768.0f) * c.rf - (2.0f * nv - 1.0f);
            // A flat normal gives table index 65535, where phong is 1.5. Steeper normals index
            // lower. sp blends the table value with 1, and f scales the result.
            const float light =
                (P[static_cast<int>(65535.0f / (1.0f + nx * nx + ny * ny)) & 0xFFFF] * c.sp + (1.0f - c.sp)) * f;
            blend(px, img, mixed, light, f);
        }
    }
}

}   // namespace

bool MP_SPTextureSlotUsable(int slot)
{
    if (slot < 0 || slot >= MP_MAX_TEXTURES)
        return false;
    const auto s = unsigned(slot);
    // A slot is usable only when it has data, exactly 3 bytes per texel and at least 1 x 1 texels,
    // because the passes read it as packed RGB bytes.
    return MP_GetTextureData(s) && MP_GetTextureBytesPerPixel(s) == 3 && MP_GetTextureWidth(s) >= 1 &&
           MP_GetTextureHeight(s) >= 1;
}

// ---- Gradient ---------------------------------------------------------------------------------------------

void MP_MT_CalcGradientSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const GradientContext*>(t.context);
    const int W = c.width, H = c.height;
    const std::size_t stride = std::size_t(W);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* above = c.map + std::size_t(neighbour(y, -1, H, c.mapY0, c.mapY1)) * stride;
        const unsigned short* here = c.map + std::size_t(y) * stride;
        const unsigned short* below = c.map + std::size_t(neighbour(y, 1, H, c.mapY0, c.mapY1)) * stride;
        unsigned short* out = c.gradient + std::size_t(y) * stride * 2;
        // The band runner splits only rows, so the column range arrives in spare1 and spare2.
        for (int x = t.spare1; x < t.spare2; ++x) {
            const int l = neighbour(x, -1, W, c.mapX0, c.mapX1);
            const int r = neighbour(x, 1, W, c.mapX0, c.mapX1);
            // Prewitt-style sums over the 3 x 3 box: gx is the right column minus the left, gy the
            // lower row minus the upper. A step of 1000 between the left and right columns gives
            // gx = 3000.
            const int gx = int(above[r]) + here[r] + below[r] - above[l] - here[l] - below[l];
            const int gy = int(below[l]) + below[x] + below[r] - above[l] - above[x] - above[r];
            out[std::size_t(x) * 2] = gradientWord(gx, c.strength);
            out[std::size_t(x) * 2 + 1] = gradientWord(gy, c.strength);
        }
    }
}

void MP_CalcGradientFromLuminanceMap(const MP_SPEffectParams* params, unsigned short* work, int X0, int Y0, int X1,
                                     int Y1, int margin, float strength)
{
    if (!params)
        return;
    // With the whole picture as the map area, every wrapped neighbour is inside it, so edges read
    // the opposite side.
    MP_CalcGradientFromLuminanceMap(params, work, X0, Y0, X1, Y1, margin, strength, 0, 0, params->iWidth,
                                    params->iHeight);
}

void MP_CalcGradientFromLuminanceMap(const MP_SPEffectParams* params, unsigned short* work, int X0, int Y0, int X1,
                                     int Y1, int margin, float strength, int mapX0, int mapY0, int mapX1, int mapY1)
{
    if (!params || !work || params->iWidth < 1 || params->iHeight < 1)
        return;
    const int W = params->iWidth, H = params->iHeight;
    // The margin widens the area, which is then cut to the picture: X0 = 100 with margin 8 gives
    // x0 = 92.
    const int x0 = std::max(0, X0 - margin), x1 = std::min(W, X1 + margin);
    const int y0 = std::max(0, Y0 - margin), y1 = std::min(H, Y1 + margin);
    if (x1 <= x0 || y1 <= y0)
        return;
    g_gradientCtx.width = W;
    g_gradientCtx.height = H;
    g_gradientCtx.map = work;
    // `work` must hold 3 x W x H words: the map, then two gradient words per pixel.
    g_gradientCtx.gradient = work + std::size_t(W) * std::size_t(H);
    g_gradientCtx.mapX0 = mapX0;
    g_gradientCtx.mapY0 = mapY0;
    g_gradientCtx.mapX1 = mapX1;
    g_gradientCtx.mapY1 = mapY1;
    g_gradientCtx.strength = strength;
    TaskFuncParams block{};
    block.context = &g_gradientCtx;
    block.spare1 = x0;
    block.spare2 = x1;
    MP_SPRunBands(MP_MT_CalcGradientSlice, block, y0, y1 - y0);
}

// ---- Phong and gamma tables -------------------------------------------------------------------------------

void MP_MT_CalcSPPhongTableSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const PhongContext*>(t.context);
    MP_SPTextureTables& tables = *c.tables;
    for (int a = t.start; a < t.end; ++a) {
        const float x = static_cast<float>(a) / 65535.0f;
        // Equals x^ep + 0.5, so the phong table runs from 0.5 to 1.5. With ep = 2, x = 0.5 gives
        // 0.75.
        tables.phong[a] = std::pow(x, c.ep) - 0.5f + 1.0f;
        tables.gammaR[a] = std::pow(x, c.er);
        tables.gammaG[a] = std::pow(x, c.eg);
        tables.gammaB[a] = std::pow(x, c.eb);
    }
}

void MP_CalcSPPhongTable(const MP_SPEffectParams* params, int t)
{
    if (!params || t < 0 || t >= MP_SP_TEXTURE_COUNT)
        return;
    const MP_SPEffectParams& p = *params;
    const float s = std::pow((p.fTxtSpecularity[t] - 1.0f) / 255.0f, 1.5f);
    // Gamma 0.5 gives exponent 1.0, 1 gives 0.005, and 0 gives 1.995.
    const float gr = (1.0f - p.fTxtGammaR[t]) * 1.99f + 0.005f;
    const float gg = (1.0f - p.fTxtGammaG[t]) * 1.99f + 0.005f;
    const float gb = (1.0f - p.fTxtGammaB[t]) * 1.99f + 0.005f;
    const auto exponent = [](float v) { return std::clamp(v, 0.0f, 4.0f); };
    // Each exponent drops by half the summed distance of the other two from 1. gr = 1.5 with gg =
    // gb = 1 gives er = 1.5, eg = 0.75 and eb = 0.75. All exponents are then held to 0..4.
    g_phongCtx.er = exponent(gr - (std::fabs(1.0f - gg) + std::fabs(1.0f - gb)) * 0.5f);
    g_phongCtx.eg = exponent(gg - (std::fabs(1.0f - gb) + std::fabs(1.0f - gr)) * 0.5f);
    g_phongCtx.eb = exponent(gb - (std::fabs(1.0f - gg) + std::fabs(1.0f - gr)) * 0.5f);
    // Real division of float products: the sizes' products cannot overflow this way.
    const float area = static_cast<float>(p.iHeight) * static_cast<float>(p.iWidth);
    const float maskArea = static_cast<float>(p.iMaskHeight) * static_cast<float>(p.iMaskWidth) + 1.0f;
    // The exponent grows with picture area over mask area; the + 1 keeps an empty mask from
    // dividing by zero. With s = 0 and a picture about 4 times the mask area, ep is about 1.8.
    g_phongCtx.ep = (s * 255.0f + 1.0f) * (area / maskArea) * 0.2f + 1.0f;
    g_phongCtx.tables = &MP_SPTextureTablesForWriting();
    TaskFuncParams block{};
    block.context = &g_phongCtx;
    // Here the bands run over table entries rather than rows.
    MP_SPRunBands(MP_MT_CalcSPPhongTableSlice, block, 0,
                  MP_TableBandPlan(MP_SP_TABLE_ENTRIES, MP_FrameThreadCount()));
}

// ---- UV map -------------------------------------------------------------------------------------------------

void MP_MT_CalcSPUVGreySlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const UVContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t rowAt = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            const unsigned char* px = c.texture + rowAt + std::size_t(x) * 3;
            // Integer mean of the three bytes (10, 20, 31 give 20). Bytes 0 and 2 are left for the
            // slope pass.
            c.uv[rowAt + std::size_t(x) * 3 + 1] = static_cast<unsigned char>((px[0] + px[1] + px[2]) / 3);
        }
    }
}

void MP_MT_CalcSPUVSlopeSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const UVContext*>(t.context);
    const int Tw = c.width, Th = c.height;
    // Wide textures take a wider window, so a slope means the same share of the texture.
    const bool wide = Tw >= 500;
    const int hw = wide ? 4 : 3;
    const int low = wide ? -4064 : -2032, high = wide ? 4096 : 2048, shift = wide ? 5 : 4;
    // Narrow textures divide by 16 (2047 >> 4 = 127) and wide ones by 32; both results are held to
    // -127..127. The stored bytes therefore run 1..255, with 128 meaning flat.
    const auto limit = [&](int v) { return v < low ? -127 : (v >= high ? 127 : v >> shift); };
    // Per row, each column's window sum and its lower-minus-upper difference; the slopes are then sums of
    // these over the window's columns (integer sums, so the same as adding pixel by pixel).
    std::vector<int> columnSum(static_cast<std::size_t>(Tw)), columnDiff(static_cast<std::size_t>(Tw));
    std::vector<const unsigned char*> rowAt(static_cast<std::size_t>(2 * hw + 1));
    const auto grey = [&](const unsigned char* row, int x) { return int(row[std::size_t(x) * 3 + 1]); };
    for (int y = t.start; y < t.end; ++y) {
        for (int d = -hw; d <= hw; ++d)
            rowAt[std::size_t(d + hw)] = c.uv + std::size_t(wrap(y + d, Th)) * std::size_t(Tw) * 3;
        for (int x = 0; x < Tw; ++x) {
            int sum = 0, diff = 0;
            for (int d = -hw; d <= hw; ++d) sum += grey(rowAt[std::size_t(d + hw)], x);
            for (int e = 1; e <= hw; ++e)
                diff += grey(rowAt[std::size_t(hw + e)], x) - grey(rowAt[std::size_t(hw - e)], x);
            columnSum[std::size_t(x)] = sum;
            columnDiff[std::size_t(x)] = diff;
        }
        unsigned char* out = c.uv + std::size_t(y) * std::size_t(Tw) * 3;
        for (int x = 0; x < Tw; ++x) {
            // sy starts with the centre column so it spans all 2hw + 1 columns. sx leaves out the
            // centre column, which would weigh 0 in a right-minus-left difference.
            int sx = 0, sy = columnDiff[std::size_t(x)];
            for (int e = 1; e <= hw; ++e) {
                sx += columnSum[std::size_t(wrap(x + e, Tw))] - columnSum[std::size_t(wrap(x - e, Tw))];
                sy += columnDiff[std::size_t(wrap(x + e, Tw))] + columnDiff[std::size_t(wrap(x - e, Tw))];
            }
            out[std::size_t(x) * 3] = static_cast<unsigned char>(limit(sx) + 128);
            out[std::size_t(x) * 3 + 2] = static_cast<unsigned char>(limit(sy) + 128);
        }
    }
}

unsigned char* MP_CalcSPUVMap(const MP_SPEffectParams* params, int t)
{
    if (!params || t < 0 || t >= MP_SP_TEXTURE_COUNT || !MP_SPTextureSlotUsable(params->iTxtTextureIdx[t]))
        return nullptr;
    const auto slot = unsigned(params->iTxtTextureIdx[t]);
    const int Tw = MP_GetTextureWidth(slot), Th = MP_GetTextureHeight(slot);
    auto* uv = reinterpret_cast<unsigned char*>(MP_GetBuffer(std::uint64_t(Tw) * std::uint64_t(Th) * 3));
    // Null when the buffer cannot be had; the texture is not read.
    if (!uv)
        return nullptr;
    g_uvCtx.width = Tw;
    g_uvCtx.height = Th;
    g_uvCtx.texture = static_cast<const unsigned char*>(MP_GetTextureData(slot));
    g_uvCtx.uv = uv;
    TaskFuncParams block{};
    block.context = &g_uvCtx;
    MP_SPRunBands(MP_MT_CalcSPUVGreySlice, block, 0, Th);
    // Runs only after every grey byte exists, because slope windows reach into other bands' rows.
    // It writes only bytes 0 and 2, so the grey values it reads stay intact.
    MP_SPRunBands(MP_MT_CalcSPUVSlopeSlice, block, 0, Th);
    return uv;
}

// ---- Perspective ramps --------------------------------------------------------------------------------------

namespace {

float fillRamp(float q, int n, float* v)
{
    const float N = static_cast<float>(n);
    const float m = static_cast<float>(std::max(n - 1, 1));
    // q = 0 or NaN takes none of the branches and leaves the ramp at zero.
    for (int i = 0; i < n; ++i) v[i] = 0.0f;
    if (q > 0.0f && q < 0.5f) {
        // Rises linearly from 0 to 2q: q = 0.25 with n = 5 gives 0, 0.125, 0.25, 0.375, 0.5.
        for (int i = 0; i < n; ++i) v[i] = q * (static_cast<float>(i) / m) * 2.0f;
    } else if (q >= 0.5f) {
        const float r = (std::fabs(q) - 0.5f) * 2.0f;
        // With r = 2q - 1, q = 0.75 and n = 10 give r = 0.5 and o = 5. Entries 0..4 rise from 0.5
        // to 1.0, entry 5 is 1.125, and the rest fall to 0.625 at entry 9.
        const int o = static_cast<int>(N - N * r);
        const float up = static_cast<float>(std::max(o - 1, 1)), down = static_cast<float>(std::max(n - o - 1, 1));
        for (int i = 0; i < n; ++i)
            v[i] = i < o ? r + static_cast<float>(i) / up * (1.0f - r)
                         : (1.0f - r) + static_cast<float>(n - i) / down * r;
    } else if (q < 0.0f && q > -0.5f) {
        // Falls from 2|q| x n / (n - 1) at entry 0 to 2|q| / (n - 1) at the last entry.
        for (int i = 0; i < n; ++i) v[i] = static_cast<float>(n - i) / m * (-q) * 2.0f;
    } else if (q <= -0.5f) {
        const float r = (std::fabs(q) - 0.5f) * 2.0f;
        const int o = static_cast<int>(N * r);
        const float up = static_cast<float>(std::max(o - 1, 1)), down = static_cast<float>(std::max(n - o - 1, 1));
        for (int i = 0; i < n; ++i)
            v[i] = i < o ? (1.0f - r) + static_cast<float>(i) / up * r
                         : r + static_cast<float>(n - i) / down * (1.0f - r);
    }
    float peak = 0.0f;
    for (int i = 0; i < n; ++i) peak = std::max(peak, v[i]);
    // The peak is at least 0, since every entry is compared against a starting value of 0.
    return peak;
}

}   // namespace

void MP_CalcSPTextureRamps(float qH, float qV, int width, int height, float* horizontal, float* vertical)
{
    if (!horizontal || !vertical || width < 1 || height < 1)
        return;
    const float peaks = fillRamp(qH, width, horizontal) + fillRamp(qV, height, vertical);
    // After scaling, any horizontal entry plus any vertical entry is at most 1, because each entry
    // is at most its ramp's peak.
    if (peaks > 1.0f) {
        for (int i = 0; i < width; ++i) horizontal[i] /= peaks;
        for (int i = 0; i < height; ++i) vertical[i] /= peaks;
    }
}

// ---- Texture pass -------------------------------------------------------------------------------------------

void MP_MT_CalcSPTextureSlice(TaskFuncParams t)
{
    textureColumns(t, [](unsigned short* px, const float* img, const float* mixed, float light, float f) {
        for (int ch = 0; ch < 3; ++ch)
            px[ch] = toWord(std::min(1.0f, light * mixed[ch] + img[ch] * (1.0f - f)));
    });
}

void MP_MT_CalcSPTextureLayerSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const TextureContext*>(t.context);
    const int method = c.params->iTxtLayerFX[c.t];
    // The blend colour is held to 0..1 before MP_calcLayerMethod combines it with the picture.
    textureColumns(t, [method](unsigned short* px, const float* img, const float* mixed, float light, float f) {
        const MP_Color3f base{img[0], img[1], img[2]};
        const MP_Color3f blend{clamp01(mixed[0]), clamp01(mixed[1]), clamp01(mixed[2])};
        const MP_Color3f res = MP_calcLayerMethod(base, blend, method);
        const float channels[3] = {res.r, res.g, res.b};
        for (int ch = 0; ch < 3; ++ch)
            px[ch] = toWord(light * channels[ch] + img[ch] * (1.0f - f));
    });
}

void MP_CalcSPTexture(const MP_SPEffectParams* params, int t, int X0, int Y0, int X1, int Y1, int W, int H,
                      const int* columns, const int* rows, const unsigned short* work, const unsigned char* uvMap)
{
    if (!params || t < 0 || t >= MP_SP_TEXTURE_COUNT || !params->pDest || !params->pTxtMask[t] || !columns ||
        !rows || !work || X1 <= X0 || Y1 <= Y0 || W < 1 || H < 1)
        return;
    const MP_SPEffectParams& p = *params;
    const float intensity = MP_SPEffectiveIntensity(p.fTxtIntensity[t]);
    // Zero, negative or NaN intensity, or an unusable texture slot, paints nothing.
    if (!(intensity > 0.0f) || !MP_SPTextureSlotUsable(p.iTxtTextureIdx[t]))
        return;
    const auto slot = unsigned(p.iTxtTextureIdx[t]);

    auto* horizontal = static_cast<float*>(MP_Malloc(std::size_t(W) * sizeof(float)));
    auto* vertical = horizontal ? static_cast<float*>(MP_Malloc(std::size_t(H) * sizeof(float))) : nullptr;
    // If either ramp cannot be allocated, nothing is painted.
    if (!horizontal || !vertical) {
        MP_Free(horizontal);
        return;
    }
    MP_CalcSPTextureRamps(p.fTxtPerspectiveH[t], p.fTxtPerspectiveV[t], W, H, horizontal, vertical);

    TextureContext& c = g_textureCtx;
    c.width = W;
    c.height = H;
    c.params = params;
    c.t = t;
    c.X0 = X0;
    c.X1 = X1;
    c.columns = columns;
    c.rows = rows;
    c.map = work;
    c.gradient = work + std::size_t(W) * std::size_t(H);
    c.horizontal = horizontal;
    c.vertical = vertical;
    c.uv = uvMap;
    c.texture = static_cast<const unsigned char*>(MP_GetTextureData(slot));
    c.tables = &MP_GetSPTextureTables();
    c.Tw = MP_GetTextureWidth(slot);
    c.Th = MP_GetTextureHeight(slot);
    c.sampleCount = samplePattern(p.iTxtTextureQuality[t], c.samples);

    const float Tw = static_cast<float>(c.Tw), Th = static_cast<float>(c.Th);
    // A 1 x 1 output would divide by 0 here.
    const float span = static_cast<float>(std::max(std::max(W, H) - 1, 1));
    const auto stretch = [](float scale) {
        const float u = 1.0f + scale;
        const float wide = 1.0f + 2.0f * (u - 1.0f);
        // Scale 0 gives 1. Negative scales shrink the stretch gently (-0.5 gives 0.55); positive
        // ones square the growth (0.5 gives 4).
        return u < 1.0f ? u * 0.9f + 0.1f : wide * wide;
    };
    // A 512-texel texture on a 1025-pixel longer side, at scale 1 and stretch 1, gives 0.5 texels
    // per pixel.
    c.sX = Tw / span * p.fTxtScale[t] * stretch(p.fTxtScaleH[t]);
    c.sY = Th / span * p.fTxtScale[t] * stretch(p.fTxtScaleV[t]);
    // Offsets are fractions of the texture's size.
    c.oX = Tw * p.fTxtOffsetH[t];
    c.oY = Th * p.fTxtOffsetV[t];
    // A full map value of 65535 shifts by (1 + scale / 4) x distortion x the texture size, in
    // texels.
    c.dX = (1.0f + p.fTxtScale[t] * 0.25f) * p.fTxtDistortH[t] * Tw / 65535.0f;
    c.dY = (1.0f + p.fTxtScale[t] * 0.25f) * p.fTxtDistortV[t] * Th / 65535.0f;
    const float k = p.fTxtContrast[t];
    // Positive contrast is doubled; negative contrast is applied at 0.75.
    c.contrast = k >= 0.0f ? 2.0f * k : 0.75f * k;
    // Luminance 2 gives bl = 2, and luminance 1 gives about 0.707.
    c.bl = std::pow(p.fTxtLuminance[t] * 0.5f, 1.5f) * 2.0f;
    c.hb = p.fTxtSpecularity[t] / 2048.0f;
    c.sp = std::max(std::sqrt(p.fTxtImageStructure[t] * 0.5f), std::sqrt((p.fTxtSpecularity[t] - 1.0f) / 255.0f));
    c.rf = p.fTxtImageStructure[t] * 1000.0f / 65535.0f;
    // Intensity 1 gives S = 16384, so f reaches m / 65535 exactly.
    c.S = static_cast<std::uint32_t>(static_cast<int>(intensity * 16384.0f));

    // A layer method of 0 or below uses the plain blend.
    const MP_SliceWorker worker = p.iTxtLayerFX[t] <= 0 ? MP_MT_CalcSPTextureSlice : MP_MT_CalcSPTextureLayerSlice;
    const int n = std::max(1, MP_FrameThreadCount());
    TaskFuncParams block{};
    block.context = &c;
    block.start = Y0;
    block.end = Y1;
    block.count = n;
    // Tasks start only for columns that exist: 3 columns with 8 threads start 3 tasks.
    for (int i = 0; i < n && X0 + i < X1; ++i) {
        block.index = i;
        MP_MT_StartTask(worker, block);
    }
    // The workers read the ramps, so these can be freed only after every task has finished.
    MP_MT_WaitForTasks();
    MP_Free(vertical);
    MP_Free(horizontal);
}
