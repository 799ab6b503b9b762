/*
 * Lays an 8-bit RGB picture from a texture slot over a 16-bit RGB image. The driver picks an entry
 * of kOverlays, derives the slot from row 0 and the strength from row 1, and fills the shared
 * MP_ArtisticCtx with the texture and its size. It then runs one of four row workers in bands into
 * a scratch image, which is copied to dst at the end. Each worker is the plain or the blending
 * walk, built from a placement (Stretch or Cover) that maps pixels to texture positions and a mix
 * (normal or multiply).
 */
#include "overlays.h"

#include "blend_rows.h"
#include "common/log.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "sampling.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// Row numbers handed to MP_ArtisticPrepare for the layer method and the geometry sets.
constexpr int kOverlayCombo = 2;
constexpr int kOverlayGeometry = 3;

const MP_ArtisticContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_ArtisticContext*>(t.context);
}

// A member of the family: its slot range and its placement and mix.
struct OverlayKind {
    const char* key;
    int steps;       // n: the slots above the first
    unsigned base;   // the first slot
    bool motif;      // cover and multiply (otherwise stretch and mix normally)
};
// The three drivers pick entries 0, 1 and 2 by index, so the order must match the keys they
// register.
constexpr OverlayKind kOverlays[] = {
    {"MP_calcPixelFlags", 31, 360, false},
    {"MP_calcPixelMotiv", 9, 420, true},
    {"MP_calcPixelHWMotiv", 17, 480, true},
};

// Matches by string content; a null or unknown key gives nullptr.
const OverlayKind* overlayOf(const char* key)
{
    for (const OverlayKind& k : kOverlays)
        if (key && std::strcmp(k.key, key) == 0) return &k;
    return nullptr;
}

unsigned slotOf(const OverlayKind& kind, const MP_Params* params)
{
    const float type = MP_FrameSlider01(MP_ArtisticRowValue(params, 0, 0.0f));
    // The 0.05 lifts a value just below a whole step onto it before truncation. Example for the
    // flags (base 360, steps 31): type 0.3 gives 9.3 + 0.05, truncated to 9, so slot 369; type 1
    // gives slot 391.
    return kind.base + unsigned(int(type * float(kind.steps) + 0.05f));
}

// Texture position of pixel (x, y) for the flags: the picture stretched over the image.
struct Stretch {
    float u(const MP_ArtisticContext& c, int x) const
    {
        // Example: width 1000 over a 500-texel picture, at scale 1, maps x = 400 to u = 200.
        return float(x) * float(c.overlayWidth) / float(c.width) * c.overlayScale;
    }
    float v(const MP_ArtisticContext& c, int y) const
    {
        return float(y) * float(c.overlayHeight) / float(c.height) * c.overlayScale;
    }
};

// For the motifs: the picture covers the image with its proportions kept, centred.
struct Cover {
    // The fractions of the texture's width and height that are read; one stays 1 and the other
    // shrinks to keep the image's aspect ratio.
    float fx = 1.0f, fy = 1.0f;
    explicit Cover(const MP_ArtisticContext& c)
    {
        const float a = float(c.width) / float(c.height);
        const float at = float(c.overlayWidth) / float(c.overlayHeight);
        // Example: a 1600 x 900 image (a ≈ 1.78) over a 1000 x 1000 picture gives fy = 0.5625, so
        // image rows read texture rows of about 219 to 781.
        if (a >= at)
            fy = at / a;
        else
            fx = a / at;
    }
    float u(const MP_ArtisticContext& c, int x) const
    {
        return (0.5f + (float(x) / float(c.width) - 0.5f) * fx) * float(c.overlayWidth);
    }
    float v(const MP_ArtisticContext& c, int y) const
    {
        return (0.5f + (float(y) / float(c.height) - 0.5f) * fy) * float(c.overlayHeight);
    }
};

inline MP_Color3f texel(const MP_ArtisticContext& c, float u, float v)
{
    return MP_tex2D8intBilinearSeemless(u, v, c.overlayWidth, c.overlayHeight, c.overlayTexture);
}

inline MP_Color3f mixNormal(MP_Color3f c0, MP_Color3f tx, float k)
{
    return {k * tx.r + (1.0f - k) * c0.r, k * tx.g + (1.0f - k) * c0.g, k * tx.b + (1.0f - k) * c0.b};
}

inline MP_Color3f mixMultiply(MP_Color3f c0, MP_Color3f tx, float k)
{
    // The effect colour is texel times pixel: a white texel leaves the pixel as it is, and darker
    // texels darken it.
    return {k * (tx.r * c0.r) + (1.0f - k) * c0.r, k * (tx.g * c0.g) + (1.0f - k) * c0.g,
            k * (tx.b * c0.b) + (1.0f - k) * c0.b};
}

inline MP_Color3f baseOf(const unsigned short* s)
{
    return {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
}

inline void store(unsigned short* d, MP_Color3f e)
{
    d[0] = MP_FloatToUShort(e.r);
    d[1] = MP_FloatToUShort(e.g);
    d[2] = MP_FloatToUShort(e.b);
}

using OverlayMix = MP_Color3f (*)(MP_Color3f, MP_Color3f, float);

// The overlays' two walks; the placement and the mix are the only things a kind chooses. Templates, so each
// worker keeps its own inlined loop.
template <OverlayMix Mix, typename Place>
inline void overlayPlainRows(TaskFuncParams t, const Place& place)
{
    const MP_ArtisticContext& c = ctx(t);
    const float k = c.overlayStrength;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        // v depends only on the row, so it is computed once per row. Source and target are
        // separate buffers read and written at the same index.
        const float v = place.v(c, y);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = row + 3 * std::size_t(x);
            store(c.imagePixels + i, Mix(baseOf(c.sourcePixels + i), texel(c, place.u(c, x), v), k));
        }
    }
}

template <OverlayMix Mix, typename Place>
inline void overlayFullRows(TaskFuncParams t, const Place& place)
{
    const MP_ArtisticContext& c = ctx(t);
    const float k = c.overlayStrength;
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const float v = place.v(c, y);
        // MP_blendRow hands each pixel's colour and column to the lambda and blends its result
        // through the layer method, opacity and geometry sets.
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f c0, int x) { return Mix(c0, texel(c, place.u(c, x), v), k); });
    }
}

}   // namespace

// ---- Workers --------------------------------------------------------------------------------------------------

void MP_Worker_FlagsPlain(TaskFuncParams t)
{
    overlayPlainRows<mixNormal>(t, Stretch());
}

void MP_Worker_FlagsFull(TaskFuncParams t)
{
    overlayFullRows<mixNormal>(t, Stretch());
}

void MP_Worker_MotivPlain(TaskFuncParams t)
{
    overlayPlainRows<mixMultiply>(t, Cover(ctx(t)));
}

void MP_Worker_MotivFull(TaskFuncParams t)
{
    overlayFullRows<mixMultiply>(t, Cover(ctx(t)));
}

// ---- Drivers --------------------------------------------------------------------------------------------------

unsigned MP_OverlaySlot(const char* key, const MP_Params* params)
{
    const OverlayKind* kind = overlayOf(key);
    return kind && params ? slotOf(*kind, params) : 0;
}

namespace {

// After the workers: a reference build of this file then starts its own copies of them.
int runOverlay(const OverlayKind& kind, int width, int height, unsigned short* src, unsigned short* dst,
               MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    const unsigned slot = slotOf(kind, params);
    const float k = MP_FrameSlider01(MP_ArtisticRowValue(params, 1, 0.25f));
    // Only 8-bit RGB texels are read: any other layout in the slot counts as no picture.
    const auto* texture = static_cast<const unsigned char*>(MP_GetTextureData(slot));
    const int tw = MP_GetTextureWidth(slot), th = MP_GetTextureHeight(slot);
    // Each failing check returns before the context or dst is touched.
    if (!texture || MP_GetTextureBytesPerPixel(slot) != 3 || tw < 1 || th < 1) {
        MP_FrameLogFailure(kind.key, "no picture in the texture slot", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    // The result is RGB48 whatever pixel size the caller passes: the scratch block holds 6 bytes a pixel.
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* scratch = MP_GetBuffer(bytes);
    if (!scratch) {
        MP_FrameLogFailure(kind.key, "scratch image not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_ArtisticContext& c = MP_ArtisticCtx;
    bool blended = false;
    // blended tells whether the layer rows need the blending walk. The context reads src and
    // writes scratch.
    if (!MP_ArtisticPrepare(&c, width, height, src, scratch, params, kOverlayCombo, kOverlayGeometry, &blended)) {
        MP_FrameLogFailure(kind.key, "geometry sets not prepared", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    c.overlayTexture = texture;
    c.overlayWidth = tw;
    c.overlayHeight = th;
    c.overlayStrength = k;
    // Scale 1 makes Stretch lay the picture exactly once over the whole image.
    c.overlayScale = 1.0f;
    const TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    // The motif entries use Cover with multiply and the flags use Stretch with normal mixing;
    // blended chooses the full walk.
    const MP_SliceWorker worker = kind.motif ? (blended ? MP_Worker_MotivFull : MP_Worker_MotivPlain)
                                             : (blended ? MP_Worker_FlagsFull : MP_Worker_FlagsPlain);
    MP_FrameRunBandPasses(worker, block, height, MP_ProgressCadence::EveryFourthPass);
    MP_FrameCopyResult(dst, scratch, bytes);
    c.overlayTexture = nullptr;
    return MP_SUCCESS;
}

}   // namespace

int MP_MT_calcPixelFlags(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                         MP_Params* params)
{
    return runOverlay(kOverlays[0], width, height, src, dst, params);
}

int MP_MT_calcPixelMotiv(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                         MP_Params* params)
{
    return runOverlay(kOverlays[1], width, height, src, dst, params);
}

int MP_MT_calcPixelHWMotiv(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                           MP_Params* params)
{
    return runOverlay(kOverlays[2], width, height, src, dst, params);
}

bool MP_RegisterOverlayDrivers()
{
    // Each call stands left of &&, so every key is registered even after an earlier one fails.
    bool ok = MP_RegisterDriver("MP_calcPixelFlags", MP_MT_calcPixelFlags);
    ok = MP_RegisterDriver("MP_calcPixelMotiv", MP_MT_calcPixelMotiv) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHWMotiv", MP_MT_calcPixelHWMotiv) && ok;
    return ok;
}
