/*
 * Computes eight relief overlays on RGB48 images: cloth, linen, crack, stone, paper, metal, wave
 * and puzzle. Each one tiles or stretches an 8-bit picture from its slot range over the
 * photograph, displaces the photograph by the picture's channels and scales the result. Each
 * driver builds an MP_StructureOverlay record and passes it to MP_StructureRunOverlay. The record
 * holds the slot range, the combo and geometry rows, a direct task, a blended task and a values
 * function that fills the context's opValue slots the tasks read. Stone also prepares a 16-bit
 * temporary holding a turned copy of the picture. Puzzle adds a table task that fills MP_PowTable
 * and invalidates the cached power tables once the run returns.
 */
#include "structure_relief.h"

#include "dispatch.h"
#include "effects_frame.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "sampling.h"
#include "spline_warp.h"
#include "structure_frame.h"

#include <cmath>
#include <cstddef>

namespace {

// Where the operators keep their values in the context's free slots.
enum ReliefValue {
    kFineness,     // F, pictures across the smaller image side (stone: across twice that side)
    kEmboss,       // k
    kShift,        // D, the displacement in pixels (preview scale applied)
    kOffsetX,      // stone: ox, the position's offset in picture widths
    kOffsetY,      // stone: oy
    kLightX,       // metal, wave, puzzle: lx, the light's offset from the image centre
    kLightY,       // ly
    kLightWeight,  // metal, wave: wl
    kToneWeight,   // metal, wave: wt
    kLightNorm,    // metal, wave: N = lx² + ly² + 1
    // kWeightR, kWeightG and kWeightB must stay consecutive and in this order, because paperSample
    // reads kWeightR + ch and MP_StructurePaperWeights writes three floats starting at
    // &opValue[kWeightR].
    kWeightR,      // paper: the tint's channel weights
    kWeightG,
    kWeightB,
};

// The first slot and the number of slots an operator owns, copied into the overlay record as
// slotBase and slotSpan.
struct Slots {
    int base;
    int span;
};

// Cloth, linen and crack share every step through runCloth and differ only in these slot ranges.
constexpr Slots kClothSlots{4, 6};
constexpr Slots kLinenSlots{46, 6};
constexpr Slots kCrackSlots{11, 6};
constexpr Slots kStoneSlots{200, 27};
constexpr Slots kPaperSlots{18, 6};
constexpr Slots kMetalSlots{25, 6};
constexpr Slots kWaveSlots{400, 3};
constexpr Slots kPuzzleSlots{33, 6};

// Tasks receive the context as an untyped pointer, so this cast relies on the run having stored an
// MP_EffectsContext there.
const MP_EffectsContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_EffectsContext*>(t.context);
}

inline MP_Color3f sourceAt(const unsigned short* s)
{
    return {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
}

// A relative position of the record (0..1 by the dock) as an offset from the centre; a value that is not a
// number reads as the centre.
inline float centred(float v)
{
    // v == v is false only for NaN, which is how a missing position falls back to the centre.
    return v == v ? MP_FrameSlider01(v) - 0.5f : 0.0f;
}

// The photograph at (x, y), clamped bilinear.
inline MP_Color3f photo(const MP_EffectsContext& c, float x, float y)
{
    return MP_tex2D16intBilinear(x, y, c.width, c.height, c.sourcePixels);
}

// Texture coordinates of a picture repeated `fineness` times across the smaller image side, anchored at the
// image centre.
struct Tiling {
    float sx;
    float sy;
    float x0;
    float y0;
};

// Pixel x maps to texture coordinate x·sx − x0, with x0 = sx·W/2, so the image centre lands on
// texel 0. For example, with W=1000, H=600, fineness 3 and a 256-wide picture, scale = 3/600, so
// sx = 1.28 and 600 pixels span 768 texels, three pictures. x0 = 640, so x=500 maps to 0.
Tiling centredTiling(const MP_EffectsContext& c, float scale)
{
    const float W = float(c.width), H = float(c.height);
    const float sx = float(c.textureWidth) * scale, sy = float(c.textureHeight) * scale;
    return {sx, sy, sx * W * 0.5f, H * 0.5f * sy};
}

// ---- Cloth, linen and crack ------------------------------------------------------------------------------

struct ClothSample {
    MP_Color3f S;
    float m;
};

// One picture channel t drives both the displacement and the multiplier. d = (2t−1)·D moves the
// photograph sample diagonally: with D=20 and t=0.75, it is read at (x−10, y+10). m = (1−k) +
// 1.8·k·t, so with k=1 a mid-grey t=0.5 gives 0.9, and with k=0 only the shift remains.
inline ClothSample clothSample(const MP_EffectsContext& c, const Tiling& tl, int x, int y)
{
    const float t = MP_tex2D8intBilinearSeemlessChannel1(float(x) * tl.sx - tl.x0, float(y) * tl.sy - tl.y0,
                                                         c.textureWidth, c.textureHeight, c.texture8);
    const float d = (2.0f * t - 1.0f) * c.opValue[kShift];
    const float k = c.opValue[kEmboss];
    return {photo(c, float(x) - d, float(y) + d), (1.0f - k) + k * t * 1.8f};
}

Tiling clothTiling(const MP_EffectsContext& c)
{
    return centredTiling(c, c.opValue[kFineness] / MP_fmin(float(c.width), float(c.height)));
}

// ---- Stone -------------------------------------------------------------------------------------------------

// B, the turned picture, behind A in the stone's temporary.
inline const unsigned short* turnedPicture(const MP_EffectsContext& c)
{
    return static_cast<const unsigned short*>(c.structure.temporary) +
           std::size_t(c.textureWidth) * std::size_t(c.textureHeight) * 3;
}

inline ClothSample stoneSample(const MP_EffectsContext& c, const Tiling& tl, int x, int y)
{
    const float t = MP_tex2D16intBilinearSeemlessChannel1(float(x) * tl.sx - tl.x0, float(y) * tl.sy - tl.y0,
                                                          c.textureWidth, c.textureHeight, turnedPicture(c));
    const float d = (2.0f * t - 1.0f) * c.opValue[kShift];
    const float k = c.opValue[kEmboss];
    return {photo(c, float(x) - d, float(y) + d), (1.0f - k) + k * t * 2.5f};
}

// The fineness is spread across twice the smaller side, so stone pictures come out twice as large
// as cloth at the same slider value. The offsets shift the anchor in whole picture sizes: ox =
// 0.25 on a 256-wide picture moves x0 by 64 texels.
Tiling stoneTiling(const MP_EffectsContext& c)
{
    Tiling tl = centredTiling(c, c.opValue[kFineness] / (2.0f * MP_fmin(float(c.width), float(c.height))));
    tl.x0 += c.opValue[kOffsetX] * float(c.textureWidth);
    tl.y0 += c.opValue[kOffsetY] * float(c.textureHeight);
    return tl;
}

// ---- Paper -------------------------------------------------------------------------------------------------

struct PaperSample {
    MP_Color3f S;
    float m[3];
};

// Red shifts the photograph sample along x and blue shifts it against y, each by up to ±D. Green
// sets the multiplier, scaled per channel by the tint weights, so a tinted paper darkens its
// weaker channels more.
inline PaperSample paperSample(const MP_EffectsContext& c, const Tiling& tl, int x, int y)
{
    const MP_Color3f t = MP_tex2D8intBilinearSeemless(float(x) * tl.sx - tl.x0, float(y) * tl.sy - tl.y0,
                                                      c.textureWidth, c.textureHeight, c.texture8);
    const float D = c.opValue[kShift], k = c.opValue[kEmboss];
    PaperSample p;
    p.S = photo(c, float(x) + (2.0f * t.r - 1.0f) * D, float(y) - (2.0f * t.b - 1.0f) * D);
    for (int ch = 0; ch < 3; ++ch) p.m[ch] = t.g * k * c.opValue[kWeightR + ch] + (1.0f - k);
    return p;
}

// ---- Metal and wave ----------------------------------------------------------------------------------------

// E = m (S (1 - h) + h) per channel, before any limit.
struct LitSample {
    MP_Color3f S;
    float m;
    float h;
};

// Wave maps the picture exactly once across the image, independent of fineness. Metal uses the
// centred tiling. Red and blue become a normal (nx, ny) in −8..8, and the photograph is displaced
// along it by D·k. The tone g comes from green for metal and from the displaced photograph's mean
// brightness for wave. lt is the cosine between (nx, ny, 1) and the light (lx, ly, 1), using N
// from lightValues, and is 0 when the surface faces away. For a flat texel (t.r = t.b = 0.5) under
// a centred light, lt = 1.
template <bool kWave>
inline LitSample litSample(const MP_EffectsContext& c, const Tiling& tl, int x, int y)
{
    float u, v;
    if (kWave) {
        u = float(x) * float(c.textureWidth) * (1.0f / float(c.width));
        v = float(y) * (1.0f / float(c.height)) * float(c.textureHeight);
    } else {
        u = float(x) * tl.sx - tl.x0;
        v = float(y) * tl.sy - tl.y0;
    }
    const MP_Color3f t = MP_tex2D8intBilinearSeemless(u, v, c.textureWidth, c.textureHeight, c.texture8);
    const float nx = 8.0f - 16.0f * t.r, ny = 8.0f - 16.0f * t.b;
    const float k = c.opValue[kEmboss], Dk = c.opValue[kShift] * k;
    LitSample l;
    l.S = photo(c, float(x) - nx * Dk, float(y) + ny * Dk);
    const float g = kWave ? 2.0f * ((l.S.g + l.S.r + l.S.b) * 0.33333f) - 1.0f : 2.0f * t.g - 1.0f;
    const float lx = c.opValue[kLightX], ly = c.opValue[kLightY];
    const float dot = nx * lx + ny * ly + 1.0f;
    const float lt = dot > 0.0f ? dot / std::sqrt((nx * nx + ny * ny + 1.0f) * c.opValue[kLightNorm]) : 0.0f;
    l.m = lt * lt * c.opValue[kLightWeight] + (1.0f - k) + k * g;
    l.h = g * c.opValue[kToneWeight];
    return l;
}

// When h > 0, the colour is pulled toward 1 before m scales it. For example, h=0.5 and S=0.2 give
// 0.6·m. When h < 0, it is pushed below S.
inline MP_Color3f litColour(const LitSample& l)
{
    const float keep = 1.0f - l.h;
    return {l.m * (l.S.r * keep + l.h), l.m * (l.S.g * keep + l.h), l.m * (l.S.b * keep + l.h)};
}

// ---- Puzzle ------------------------------------------------------------------------------------------------

inline float puzzleFactor(const MP_EffectsContext& c, int x, int y)
{
    const float F = c.opValue[kFineness];
    const MP_Color3f t = MP_tex2D8intBilinearSeemless(float(x) * float(c.textureWidth) * F * (1.0f / float(c.width)),
                                                      float(y) * F * (1.0f / float(c.height)) * float(c.textureHeight),
                                                      c.textureWidth, c.textureHeight, c.texture8);
    const float ax = t.r - 0.5f, ay = t.b - 0.5f;
    const float lx = c.opValue[kLightX], ly = c.opValue[kLightY];
    const float dot = ax * lx + ay * ly + 2.0f;
    const float lt = dot / std::sqrt((ax * ax + ay * ay + 4.0f) * (lx * lx + ly * ly + 1.0f));
    return MP_PowTable[static_cast<int>(lt * 65535.0f) & 0xFFFF];
}

// ---- Row effects ------------------------------------------------------------------------------------------
// Each returns, for a row y, the pixel effect e(s, x) -> E that both output forms write: the direct form
// stores trunc(E x 65535) limited to 0..65535, the blended form passes E through the layer method, opacity
// and geometry.

auto clothEffect(const MP_EffectsContext& c)
{
    // The tiling is computed once per task call, and the per-row lambda captures it by value. The
    // context is captured by reference, so the returned lambdas must not outlive the task. The
    // incoming source colour is ignored because the effect resamples the photograph at displaced
    // positions.
    return [&c, tl = clothTiling(c)](int y) {
        return [&c, tl, y](MP_Color3f, int x) {
            const ClothSample p = clothSample(c, tl, x, y);
            return MP_Color3f{p.m * p.S.r, p.m * p.S.g, p.m * p.S.b};
        };
    };
}

auto stoneEffect(const MP_EffectsContext& c)
{
    return [&c, tl = stoneTiling(c)](int y) {
        return [&c, tl, y](MP_Color3f, int x) {
            const ClothSample p = stoneSample(c, tl, x, y);
            return MP_Color3f{p.m * p.S.r, p.m * p.S.g, p.m * p.S.b};
        };
    };
}

auto paperEffect(const MP_EffectsContext& c)
{
    return [&c, tl = clothTiling(c)](int y) {
        return [&c, tl, y](MP_Color3f, int x) {
            const PaperSample p = paperSample(c, tl, x, y);
            return MP_Color3f{p.m[0] * p.S.r, p.m[1] * p.S.g, p.m[2] * p.S.b};
        };
    };
}

template <bool kWave>
auto litEffect(const MP_EffectsContext& c)
{
    // Wave never reads tl, since litSample<true> computes its own coordinates, so an empty Tiling
    // is enough.
    return [&c, tl = kWave ? Tiling{} : clothTiling(c)](int y) {
        return [&c, tl, y](MP_Color3f, int x) { return litColour(litSample<kWave>(c, tl, x, y)); };
    };
}

// ---- Row loops ---------------------------------------------------------------------------------------------

// Direct form: out(x, y) = write(x, y, source pixel, destination pixel) for the rows of the band.
template <class Write>
void directRows(TaskFuncParams t, Write&& write)
{
    const MP_EffectsContext& c = ctx(t);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * rowSamples;
        const unsigned short* s = c.sourcePixels + at;
        unsigned short* d = c.imagePixels + at;
        for (int x = 0; x < c.width; ++x) write(x, y, s + 3 * std::size_t(x), d + 3 * std::size_t(x));
    }
}

// A NaN fails v > 0.0f and therefore comes out as 0.
inline float limit01(float v)
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// ---- Driver values -----------------------------------------------------------------------------------------

float previewScale(const MP_Params* params)
{
    return MP_FrameBoundedPreviewScale(params);
}

// A slider row of 0..1 gives a fineness of 1..6 pictures and a shift of up to 20 pixels, scaled
// for the preview.
void clothValues(MP_EffectsContext& c, const MP_Params* params)
{
    c.opValue[kFineness] = MP_FrameSliderRow(params, 1) * 5.0f + 1.0f;
    c.opValue[kEmboss] = MP_FrameSliderRow(params, 2);
    c.opValue[kShift] = MP_FrameSliderRow(params, 3) * 20.0f * previewScale(params);
}

// Stone also reads its position from record row 5 as centred offsets in picture sizes.
void stoneValues(MP_EffectsContext& c, const MP_Params* params)
{
    c.opValue[kFineness] = MP_FrameSliderRow(params, 1) * 3.0f + 1.0f;
    c.opValue[kEmboss] = MP_FrameSliderRow(params, 2);
    c.opValue[kShift] = MP_FrameSliderRow(params, 3) * 20.0f * previewScale(params);
    c.opValue[kOffsetX] = centred(params->p[5][0]);
    c.opValue[kOffsetY] = centred(params->p[5][1]);
}

void paperValues(MP_EffectsContext& c, const MP_Params* params)
{
    c.opValue[kFineness] = MP_FrameSliderRow(params, 1) * 5.0f + 1.0f;
    c.opValue[kEmboss] = MP_FrameSliderRow(params, 2);
    // The shift is taken from the emboss row, so D = 30·k times the preview scale.
    c.opValue[kShift] = MP_FrameSliderRow(params, 2) * 30.0f * previewScale(params);
    MP_StructurePaperWeights(params->p[3][2], params->p[3][3], params->p[3][4], &c.opValue[kWeightR]);
}

// This must run after kEmboss is set. Metal and wave store k = row·0.4, so wl = sqrt(row): row 1
// gives k = 0.4, wl = 1 and wt ≈ 0.632. N is precomputed here so litSample saves the light's
// length per pixel.
void lightValues(MP_EffectsContext& c, const MP_Params* params, int lightRow)
{
    const float k = c.opValue[kEmboss];
    const float lx = centred(params->p[lightRow][0]), ly = centred(params->p[lightRow][1]);
    c.opValue[kLightX] = lx;
    c.opValue[kLightY] = ly;
    c.opValue[kLightWeight] = std::sqrt(k / 0.4f);
    c.opValue[kToneWeight] = std::sqrt(k);
    c.opValue[kLightNorm] = lx * lx + ly * ly + 1.0f;
}

void metalValues(MP_EffectsContext& c, const MP_Params* params)
{
    c.opValue[kFineness] = MP_FrameSliderRow(params, 1) * 1.5f + 1.0f;
    c.opValue[kEmboss] = MP_FrameSliderRow(params, 2) * 0.4f;
    c.opValue[kShift] = MP_FrameSliderRow(params, 3) * 16.0f * previewScale(params);
    lightValues(c, params, 4);
}

void waveValues(MP_EffectsContext& c, const MP_Params* params)
{
    c.opValue[kEmboss] = MP_FrameSliderRow(params, 1) * 0.4f;
    c.opValue[kShift] = MP_FrameSliderRow(params, 2) * 256.0f * previewScale(params);
    lightValues(c, params, 3);
}

// Puzzle has no shift. Its emboss value becomes the exponent 4k of the power table.
void puzzleValues(MP_EffectsContext& c, const MP_Params* params)
{
    c.opValue[kFineness] = MP_FrameSliderRow(params, 1) * 3.0f + 1.0f;
    c.opValue[kEmboss] = MP_FrameSliderRow(params, 2);
    c.opValue[kLightX] = centred(params->p[3][0]);
    c.opValue[kLightY] = centred(params->p[3][1]);
}

// The common overlay steps for one relief: its slot range, rows, tasks and values.
MP_StructureOverlay reliefOverlay(Slots range, int comboRow, MP_SliceWorker direct, MP_SliceWorker blended,
                                  void (*values)(MP_EffectsContext&, const MP_Params*))
{
    MP_StructureOverlay o;
    o.slotBase = range.base;
    o.slotSpan = range.span;
    o.comboRow = comboRow;
    o.geometryRow = comboRow + 1;
    o.directTask = direct;
    o.blendTask = blended;
    o.values = values;
    return o;
}

// Cloth, linen and crack all read their combo from row 4 and their geometry from row 5.
int runCloth(Slots range, int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params)
{
    return MP_StructureRunOverlay(width, height, src, dst, params,
                                  reliefOverlay(range, 4, MP_StructureClothTask, MP_StructureClothBlendTask, clothValues));
}

}   // namespace

// ---- Small helpers -----------------------------------------------------------------------------------------

void MP_StructurePaperWeights(float r, float g, float b, float weights[3])
{
    // A tint comes from a colour element (0..1); a component that is not a number reads as none of it.
    const float tint[3] = {MP_fmax(limit01(r), 0.001f), MP_fmax(limit01(g), 0.001f), MP_fmax(limit01(b), 0.001f)};
    const float mx = MP_fmax(MP_fmax(tint[0], tint[1]), tint[2]);
    for (int ch = 0; ch < 3; ++ch) weights[ch] = tint[ch] / mx + 0.5f;
}

// Returns the cosine between the normal (nx, ny, 1) and the light (lx, ly, 1), or 0 when the dot
// is not positive, including NaN. For example, nx = ny = 0 with lx = 1, ly = 0 gives 1/sqrt(2) ≈
// 0.707.
float MP_StructureReliefLight(float nx, float ny, float lx, float ly)
{
    const float dot = nx * lx + ny * ly + 1.0f;
    if (!(dot > 0.0f)) return 0.0f;
    return dot / std::sqrt((nx * nx + ny * ny + 1.0f) * (lx * lx + ly * ly + 1.0f));
}

// ---- Tasks -------------------------------------------------------------------------------------------------

void MP_StructureClothTask(TaskFuncParams t)
{
    MP_StructureDirectRows(t, clothEffect(ctx(t)));
}

void MP_StructureClothBlendTask(TaskFuncParams t)
{
    MP_StructureBlendRows(t, clothEffect(ctx(t)));
}

void MP_StructureStoneTask(TaskFuncParams t)
{
    MP_StructureDirectRows(t, stoneEffect(ctx(t)));
}

void MP_StructureStoneBlendTask(TaskFuncParams t)
{
    MP_StructureBlendRows(t, stoneEffect(ctx(t)));
}

void MP_StructurePaperTask(TaskFuncParams t)
{
    MP_StructureDirectRows(t, paperEffect(ctx(t)));
}

void MP_StructurePaperBlendTask(TaskFuncParams t)
{
    MP_StructureBlendRows(t, paperEffect(ctx(t)));
}

void MP_StructureMetalTask(TaskFuncParams t)
{
    MP_StructureDirectRows(t, litEffect<false>(ctx(t)));
}

void MP_StructureMetalBlendTask(TaskFuncParams t)
{
    MP_StructureBlendRows(t, litEffect<false>(ctx(t)));
}

void MP_StructureWaveTask(TaskFuncParams t)
{
    MP_StructureDirectRows(t, litEffect<true>(ctx(t)));
}

void MP_StructureWaveBlendTask(TaskFuncParams t)
{
    MP_StructureBlendRows(t, litEffect<true>(ctx(t)));
}

void MP_StructurePuzzleTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    directRows(t, [&](int x, int y, const unsigned short* s, unsigned short* d) {
        const float f = puzzleFactor(c, x, y);
        for (int ch = 0; ch < 3; ++ch) d[ch] = MP_FrameStore16(f * float(s[ch]));
    });
}

// In the blended form, the factor scales the colour passed in rather than resampling the
// photograph.
void MP_StructurePuzzleBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    MP_StructureBlendRows(t, [&c](int y) {
        return [&c, y](MP_Color3f s, int x) {
            const float f = puzzleFactor(c, x, y);
            return MP_Color3f{f * s.r, f * s.g, f * s.b};
        };
    });
}

// Each slice fills table entries [start, end) with (i/65535)^(4k)·1.2. With k = 0.5, entry 32768
// holds about 0.25·1.2 = 0.3. With k = 0, every entry is 1.2, since pow(0, 0) is 1.
void MP_StructurePuzzlePowTableTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const double e = 4.0 * double(c.opValue[kEmboss]);
    for (int i = t.start; i < t.end; ++i)
        MP_PowTable[i] = float(std::pow(double(float(i) * (1.0f / 65535.0f)), e)) * 1.2f;
}

// ---- Drivers -----------------------------------------------------------------------------------------------

int MP_MT_calcPixelStructureCloth(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                  MP_Params* params)
{
    return runCloth(kClothSlots, width, height, src, dst, params);
}

int MP_MT_calcPixelStructureLinen(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                  MP_Params* params)
{
    return runCloth(kLinenSlots, width, height, src, dst, params);
}

int MP_MT_calcPixelStructureCrack(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                  MP_Params* params)
{
    return runCloth(kCrackSlots, width, height, src, dst, params);
}

int MP_MT_calcPixelStructureStone(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                  MP_Params* params)
{
    // 12 bytes per texel are two RGB pictures of 16-bit samples: A, then B.
    MP_StructureOverlay o =
        reliefOverlay(kStoneSlots, 6, MP_StructureStoneTask, MP_StructureStoneBlendTask, stoneValues);
    // One temporary holds the picture widened to 16 bits (A) and, behind it, the picture turned about its
    // centre with wrap-around (B). A picture that cannot be turned fails the run: a relief from the unturned
    // picture would silently ignore the angle.
    o.temporaryBytesPerTexel = 12;
    o.beforeGeometry = [](MP_EffectsContext& c, MP_Params* p) {
        const MP_StructureShare& s = c.structure;
        const std::size_t samples = std::size_t(s.pictureWidth) * std::size_t(s.pictureHeight) * 3;
        unsigned short* A = static_cast<unsigned short*>(s.temporary);
        // Shifting by 8 widens 0..255 to 0..65280.
        for (std::size_t i = 0; i < samples; ++i) A[i] = static_cast<unsigned short>(s.picture8[i] << 8);
        const float turn = MP_FrameSliderRow(p, 4);
        // The warp writes B right behind A, and its result becomes the outcome of the step that
        // runs before geometry.
        return MP_MT_SineWarp(s.pictureWidth, s.pictureHeight, A, A + samples, turn * 0.5f + 0.5f, 0.5f, 0.0f, 0.5f,
                              0.5f, 1);
    };
    return MP_StructureRunOverlay(width, height, src, dst, params, o);
}

int MP_MT_calcPixelStructurePaper(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                  MP_Params* params)
{
    return MP_StructureRunOverlay(
        width, height, src, dst, params,
        reliefOverlay(kPaperSlots, 4, MP_StructurePaperTask, MP_StructurePaperBlendTask, paperValues));
}

int MP_MT_calcPixelStructureMetal(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                  MP_Params* params)
{
    return MP_StructureRunOverlay(
        width, height, src, dst, params,
        reliefOverlay(kMetalSlots, 5, MP_StructureMetalTask, MP_StructureMetalBlendTask, metalValues));
}

int MP_MT_calcPixelStructureWave(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    return MP_StructureRunOverlay(
        width, height, src, dst, params,
        reliefOverlay(kWaveSlots, 4, MP_StructureWaveTask, MP_StructureWaveBlendTask, waveValues));
}

int MP_MT_calcPixelStructurePuzzle(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                   MP_Params* params)
{
    MP_StructureOverlay o =
        reliefOverlay(kPuzzleSlots, 4, MP_StructurePuzzleTask, MP_StructurePuzzleBlendTask, puzzleValues);
    // The table task fills MP_PowTable, which puzzleFactor reads through its lt index.
    o.tableTask = MP_StructurePuzzlePowTableTask;
    const int rc = MP_StructureRunOverlay(width, height, src, dst, params, o);
    // The table holds the puzzle's curve now; the cached power-table builder must not serve it as its own.
    MP_invalidatePowTables();
    return rc;
}

bool MP_RegisterStructureReliefDrivers()
{
    // Each registration runs before the && test, so a failure does not skip the remaining drivers,
    // and the result is false if any of them failed.
    bool ok = MP_RegisterDriver("MP_calcPixelStructureCloth", MP_MT_calcPixelStructureCloth);
    ok = MP_RegisterDriver("MP_calcPixelStructureLinen", MP_MT_calcPixelStructureLinen) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStructureCrack", MP_MT_calcPixelStructureCrack) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStructureStone", MP_MT_calcPixelStructureStone) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStructurePaper", MP_MT_calcPixelStructurePaper) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStructureMetal", MP_MT_calcPixelStructureMetal) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStructureWave", MP_MT_calcPixelStructureWave) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStructurePuzzle", MP_MT_calcPixelStructurePuzzle) && ok;
    return ok;
}
