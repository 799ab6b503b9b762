// The selective painter's effect pass: window, mask lookup tables, work buffer and the order of the steps. The
// effects themselves are in sp_effect_drivers.cpp.

#include "sp_effects.h"

#include "sp_composite.h"
#include "sp_test_hooks.h"
#include "sp_texture.h"

#include "blur_family.h"
#include "driver_frame.h"
#include "log.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "resampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

struct LuminanceContext : MP_WorkContext {
    const unsigned short* image;
    unsigned short* out;
};

LuminanceContext g_lumCtx{};

struct CopyContext : MP_WorkContext {
    const unsigned short* source;
    unsigned short* dest;
    int x0, x1;
};

CopyContext g_copyCtx{};

// Rows [start, end) of the window, columns [x0, x1), from the source to the destination.
void CopyWindowSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const CopyContext*>(t.context);
    const std::size_t rowWords = std::size_t(c.x1 - c.x0) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = (std::size_t(y) * std::size_t(c.width) + std::size_t(c.x0)) * 3;
        std::memcpy(c.dest + at, c.source + at, rowWords * sizeof(unsigned short));
    }
}

// Blur first, Sharpen last: every later effect sees the earlier ones' pixels.
constexpr int kOrder[MP_SP_EFFECT_COUNT] = {eFX_BLUR,          eFX_ORIGINALBLEND,      eFX_REDEYES,   eFX_BEAUTY,
                                            eFX_EXPOSE,        eFX_EXPOSE_NEG,         eFX_DETAILS,   eFX_DETAILS_NEG,
                                            eFX_COLORSHIFT,    eFX_COLORINTENSITY,     eFX_COLORINTENSITY_NEG,
                                            eFX_CONTRAST,      eFX_CONTRAST_NEG,       eFX_SHARPEN};

constexpr const char* kDriverNames[MP_SP_EFFECT_COUNT] = {
    "MP_CalcSPEffects_OriginalBlend",  "MP_CalcSPEffects_Expose",         "MP_CalcSPEffects_Expose_Neg",
    "MP_CalcSPEffects_ColorIntensity", "MP_CalcSPEffects_ColorIntensity_Neg", "MP_CalcSPEffects_ColorShift",
    "MP_CalcSPEffects_Sharpen",        "MP_CalcSPEffects_Blur",           "MP_CalcSPEffects_Details",
    "MP_CalcSPEffects_Details_Neg",    "MP_CalcSPEffects_Contrast",       "MP_CalcSPEffects_Contrast_Neg",
    "MP_CalcSPEffects_Redeyes",        "MP_CalcSPEffects_Beauty"};

// Work-buffer contents.
constexpr int kNothing = -1;
constexpr int kPlainMap = 1;
constexpr int kBlurredSource = 2;
constexpr int kTextureMap = 5;   // the texture masks' blurred map and gradient; Beauty reads the map too

int blurredMapCode(int effect)
{
    return effect == eFX_DETAILS ? 3 : (effect == eFX_DETAILS_NEG ? 4 : kTextureMap);
}

bool isBlurredMapEffect(int effect)
{
    return effect == eFX_DETAILS || effect == eFX_DETAILS_NEG || effect == eFX_BEAUTY;
}

bool runs(const unsigned short* mask, int active, float intensity)
{
    return mask && active == 1 && MP_SPEffectiveIntensity(intensity) > 0.0f;
}

struct Rect {
    int x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    std::size_t width() const { return std::size_t(x1 - x0); }
    std::size_t height() const { return std::size_t(y1 - y0); }
};

Rect widened(const Rect& r, int margin, int width, int height)
{
    return {std::max(0, r.x0 - margin), std::max(0, r.y0 - margin), std::min(width, r.x1 + margin),
            std::min(height, r.y1 + margin)};
}

// Mask coordinate -> output coordinate, the quotient in extended precision from float sizes.
int toOutput(int maskPos, int maskSize, int outSize)
{
    const long double v = static_cast<long double>(static_cast<float>(maskPos)) /
                          static_cast<long double>(static_cast<float>(maskSize)) *
                          static_cast<long double>(static_cast<float>(outSize));
    return std::clamp(static_cast<int>(v), 0, outSize);
}

// The window in output pixels: the whole image, or the brush's reach clipped to the mask and scaled.
Rect outputWindow(const MP_SPEffectParams& p)
{
    const int Wm = p.iMaskWidth, Hm = p.iMaskHeight;
    Rect m{0, 0, Wm, Hm};
    if (p.iBrushX >= 0 && p.iBrushY >= 0) {
        // A negative or non-finite scale reaches nowhere; a huge one is held to the mask size, so r fits an int.
        if (!std::isfinite(p.fBrushScale) || p.fBrushScale < 0.0f)
            return {0, 0, 0, 0};
        const float reach = std::min(p.fBrushScale * 512.0f, static_cast<float>(std::max(Wm, Hm)));
        const long long r = static_cast<long long>(reach);
        auto clampTo = [](long long v, int hi) { return static_cast<int>(std::clamp<long long>(v, 0, hi)); };
        m = {clampTo(p.iBrushX - r, Wm), clampTo(p.iBrushY - r, Hm), clampTo(p.iBrushX + r, Wm),
             clampTo(p.iBrushY + r, Hm)};
    }
    return {toOutput(m.x0, Wm, p.iWidth), toOutput(m.y0, Hm, p.iHeight), toOutput(m.x1, Wm, p.iWidth),
            toOutput(m.y1, Hm, p.iHeight)};
}

// Margin of the blurred luminance maps of Details, Details_Neg and Beauty; also their blur radius.
int blurredMapRadius(int width, int height)
{
    const float longest = static_cast<float>(std::max(width, height));
    return std::max(3, static_cast<int>(longest * 0.02f));
}

// Blurs the luminance map over `rect` in place with `radius` and `passes`. A rectangle short of the whole image
// is blurred in the compact block: the blur reaches no further than the radius, so a pixel at least that far
// inside the rectangle gets the whole-image value, and words of the work buffer that were never written are
// never read.
bool blurMapRect(const MP_SPEffectParams& p, const Rect& rect, int radius, int passes, unsigned short* work,
                 unsigned short* compact)
{
    const int W = p.iWidth, H = p.iHeight;
    if (rect.x0 == 0 && rect.y0 == 0 && rect.x1 == W && rect.y1 == H)
        return MP_MT_BlurUnsignedShortBufferKernelSize(radius, passes, W, H, work, work, 2, 2) == MP_SUCCESS;
    if (!compact)
        return false;
    const std::size_t rw = rect.width(), rh = rect.height();
    for (std::size_t y = 0; y < rh; ++y)
        std::memcpy(compact + y * rw, work + (std::size_t(rect.y0) + y) * std::size_t(W) + std::size_t(rect.x0),
                    rw * sizeof(unsigned short));
    if (MP_MT_BlurUnsignedShortBufferKernelSize(radius, passes, int(rw), int(rh), compact, compact, 2, 2) !=
        MP_SUCCESS)
        return false;
    for (std::size_t y = 0; y < rh; ++y)
        std::memcpy(work + (std::size_t(rect.y0) + y) * std::size_t(W) + std::size_t(rect.x0), compact + y * rw,
                    rw * sizeof(unsigned short));
    return true;
}

// The map over the window plus r, blurred with radius r in 3 passes.
bool buildBlurredMap(const MP_SPEffectParams& p, const Rect& window, unsigned short* work, unsigned short* compact)
{
    const int r = blurredMapRadius(p.iWidth, p.iHeight);
    MP_CalcSPLuminanceMap(&p, work, window.x0, window.y0, window.x1, window.y1, r);
    return blurMapRect(p, widened(window, r, p.iWidth, p.iHeight), r, 3, work, compact);
}

// The texture masks' map: radius r without the minimum of 3, blurred in 2 passes. It is built two pixels
// beyond r, since the gradient reads one pixel beyond its own margin of 1.
int textureMapRadius(int width, int height)
{
    return static_cast<int>(static_cast<float>(std::max(width, height)) * 0.02f);
}

Rect textureMapRect(const Rect& window, int width, int height)
{
    return widened(window, textureMapRadius(width, height) + 2, width, height);
}

bool textureRuns(const MP_SPEffectParams& p, int t)
{
    return p.iTxtTextureIdx[t] >= 0 && p.iTxtTextureIdx[t] < MP_SP_TEXTURE_SLOTS &&
           runs(p.pTxtMask[t], p.bTxtActive[t], p.fTxtIntensity[t]);
}

// Whether `effect` builds its luminance map from pDest before its rows run: the window must be copied first.
bool readsDestBeforeRows(int effect)
{
    return effect == eFX_SHARPEN || isBlurredMapEffect(effect);
}

// Fills the work buffer for `effect` unless it already holds what the effect reads. False when the content
// could not be made (a blur without memory): the effect is skipped.
bool prepareWork(const MP_SPEffectParams& p, int effect, const Rect& window, const MP_SPWindow& w)
{
    int& code = *w.contentCode;
    switch (effect) {
    case eFX_SHARPEN:
        if (code != kPlainMap) {
            MP_CalcSPLuminanceMap(&p, w.work, window.x0, window.y0, window.x1, window.y1, 1);
            code = kPlainMap;
        }
        return true;
    case eFX_BLUR:
        if (code != kBlurredSource) {
            code = kNothing;
            if (MP_MT_BoxBlurRGB48(std::max(p.iWidth, p.iHeight) / 10, 2, p.iWidth, p.iHeight, p.pSource, w.work, 6,
                                   6) != MP_SUCCESS)
                return false;
            code = kBlurredSource;
        }
        return true;
    case eFX_DETAILS:
    case eFX_DETAILS_NEG:
    case eFX_BEAUTY:
        if (code != blurredMapCode(effect)) {
            code = kNothing;
            if (!buildBlurredMap(p, window, w.work, w.compact))
                return false;
            code = blurredMapCode(effect);
        }
        return true;
    default:
        return true;
    }
}

void runDriver(const MP_SPEffectParams* p, int e, const Rect& r, const MP_SPWindow& w)
{
    const int* c = w.columns;
    const int* rw = w.rows;
    switch (e) {
    case eFX_ORIGINALBLEND: MP_CalcSPEffects_OriginalBlend(p, e, r.x0, r.y0, r.x1, r.y1, c, rw); break;
    case eFX_EXPOSE: MP_CalcSPEffects_Expose(p, e, r.x0, r.y0, r.x1, r.y1, c, rw); break;
    case eFX_EXPOSE_NEG: MP_CalcSPEffects_Expose_Neg(p, e, r.x0, r.y0, r.x1, r.y1, c, rw); break;
    case eFX_COLORINTENSITY: MP_CalcSPEffects_ColorIntensity(p, e, r.x0, r.y0, r.x1, r.y1, c, rw); break;
    case eFX_COLORINTENSITY_NEG: MP_CalcSPEffects_ColorIntensity_Neg(p, e, r.x0, r.y0, r.x1, r.y1, c, rw); break;
    case eFX_COLORSHIFT: MP_CalcSPEffects_ColorShift(p, e, r.x0, r.y0, r.x1, r.y1, c, rw); break;
    case eFX_SHARPEN: MP_CalcSPEffects_Sharpen(p, e, r.x0, r.y0, r.x1, r.y1, c, rw, w.work); break;
    case eFX_BLUR: MP_CalcSPEffects_Blur(p, e, r.x0, r.y0, r.x1, r.y1, c, rw, w.work); break;
    case eFX_DETAILS: MP_CalcSPEffects_Details(p, e, r.x0, r.y0, r.x1, r.y1, c, rw, w.work); break;
    case eFX_DETAILS_NEG: MP_CalcSPEffects_Details_Neg(p, e, r.x0, r.y0, r.x1, r.y1, c, rw, w.work); break;
    case eFX_CONTRAST: MP_CalcSPEffects_Contrast(p, e, r.x0, r.y0, r.x1, r.y1, c, rw); break;
    case eFX_CONTRAST_NEG: MP_CalcSPEffects_Contrast_Neg(p, e, r.x0, r.y0, r.x1, r.y1, c, rw); break;
    case eFX_REDEYES: MP_CalcSPEffects_Redeyes(p, e, r.x0, r.y0, r.x1, r.y1, c, rw); break;
    case eFX_BEAUTY: MP_CalcSPEffects_Beauty(p, e, r.x0, r.y0, r.x1, r.y1, c, rw, w.work); break;
    default: break;
    }
}

// Whether pSource and pDest share no memory.
bool separateImages(const MP_SPEffectParams& p)
{
    const std::size_t bytes = std::size_t(p.iWidth) * std::size_t(p.iHeight) * 3 * sizeof(unsigned short);
    const auto source = reinterpret_cast<std::uintptr_t>(p.pSource);
    const auto dest = reinterpret_cast<std::uintptr_t>(p.pDest);
    return source >= dest + bytes || dest >= source + bytes;
}

// The window's pixels from pSource to pDest before the steps work in place. Separate images are copied in row
// bands on the pool; images that share memory keep the row-by-row move on this thread, whose order the overlap
// needs.
void copyWindow(const MP_SPEffectParams& p, const Rect& window)
{
    if (!separateImages(p) || MP_SPTestPlainForms()) {
        const std::size_t rowWords = window.width() * 3;
        for (int y = window.y0; y < window.y1; ++y) {
            const std::size_t at = (std::size_t(y) * std::size_t(p.iWidth) + std::size_t(window.x0)) * 3;
            std::memmove(p.pDest + at, p.pSource + at, rowWords * sizeof(unsigned short));
        }
        return;
    }
    g_copyCtx.width = p.iWidth;
    g_copyCtx.height = p.iHeight;
    g_copyCtx.source = p.pSource;
    g_copyCtx.dest = p.pDest;
    g_copyCtx.x0 = window.x0;
    g_copyCtx.x1 = window.x1;
    TaskFuncParams block{};
    block.context = &g_copyCtx;
    for (const MP_Band& band : MP_SimpleBandPlan(window.y1 - window.y0, MP_FrameThreadCount())) {
        if (band.end <= band.start)
            continue;
        block.start = window.y0 + band.start;
        block.end = window.y0 + band.end;
        block.index = band.index;
        MP_MT_StartTask(CopyWindowSlice, block);
    }
    MP_MT_WaitForTasks();
}

void LogTiming(double started, const char* what)
{
    if (MP_UI_GetLogOutput())
        LogPrintf("%6.2f ms - %s \r\n", MP_GetElapsedMs(started), what);
}

} // namespace

float MP_SPEffectiveIntensity(float intensity)
{
    if (!std::isfinite(intensity))
        return 0.0f;
    return std::min(intensity, 1.0f);
}

void MP_MT_CalcSPLuminanceSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const LuminanceContext*>(t.context);
    const std::size_t stride = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* in = c.image + std::size_t(y) * stride * 3;
        unsigned short* out = c.out + std::size_t(y) * stride;
        for (int x = t.spare1; x < t.spare2; ++x) {
            const unsigned short* px = in + std::size_t(x) * 3;
            const std::uint32_t sum = std::uint32_t(px[0]) + px[1] + px[2];
            out[x] = static_cast<unsigned short>((sum * 5461u) >> 14);
        }
    }
}

void MP_CalcSPLuminanceMap(const MP_SPEffectParams* params, unsigned short* out, int X0, int Y0, int X1, int Y1,
                           int margin)
{
    if (!params || !params->pDest || !out)
        return;
    const Rect r = widened({X0, Y0, X1, Y1}, margin, params->iWidth, params->iHeight);
    if (r.empty())
        return;
    g_lumCtx.width = params->iWidth;
    g_lumCtx.height = params->iHeight;
    g_lumCtx.image = params->pDest;
    g_lumCtx.out = out;
    TaskFuncParams block{};
    block.context = &g_lumCtx;
    block.spare1 = r.x0;
    block.spare2 = r.x1;
    for (const MP_Band& band : MP_SimpleBandPlan(r.y1 - r.y0, MP_FrameThreadCount())) {
        if (band.end <= band.start)
            continue;
        block.start = r.y0 + band.start;
        block.end = r.y0 + band.end;
        block.index = band.index;
        MP_MT_StartTask(MP_MT_CalcSPLuminanceSlice, block);
    }
    MP_MT_WaitForTasks();
}

void MP_SPRunCompositeMask(const MP_SPEffectParams* params, int k, const MP_SPWindow& window)
{
    const MP_SPEffectParams& p = *params;
    double started = MP_GetTimestamp();
    MP_CalcSPCompositeTable(params, k);
    LogTiming(started, "Composite create table");
    started = MP_GetTimestamp();
    if (window.copySource)
        MP_CalcSPCompositeOverSource(params, k, window.X0, window.Y0, window.X1, window.Y1, window.columns,
                                     window.rows);
    else
        MP_CalcSPComposite(params, k, window.X0, window.Y0, window.X1, window.Y1, window.columns, window.rows);
    if (MP_UI_GetLogOutput())
        LogPrintf("%6.2f ms - Compositemask: %d - Active: %d - Scale:%f - Scroll H:%f V:%f \r\n",
                  MP_GetElapsedMs(started), k, p.bComActive[k], double(p.fComZoom[k]), double(p.fComScrollH[k]),
                  double(p.fComScrollV[k]));
}

void MP_SPRunTextureMask(const MP_SPEffectParams* params, int t, const MP_SPWindow& window)
{
    const MP_SPEffectParams& p = *params;
    if (!MP_SPTextureSlotUsable(p.iTxtTextureIdx[t]))
        return;
    const int W = p.iWidth, H = p.iHeight;
    const Rect win{window.X0, window.Y0, window.X1, window.Y1};
    int& code = *window.contentCode;
    if (code != kTextureMap) {
        code = kNothing;
        const int r = textureMapRadius(W, H);
        const Rect map = textureMapRect(win, W, H);
        double started = MP_GetTimestamp();
        MP_CalcSPLuminanceMap(params, window.work, win.x0, win.y0, win.x1, win.y1, r + 2);
        LogTiming(started, "MP_CalcSPLuminanceMap");
        started = MP_GetTimestamp();
        if (!blurMapRect(p, map, r, 2, window.work, window.compact))
            return;
        LogTiming(started, "MP_MT_BlurUnsignedShortBufferKernelSize");
        started = MP_GetTimestamp();
        const float fit = std::pow(MP_CalcFitScale(p.iMaskWidth, p.iMaskHeight, W, H), 0.9f);
        const float strength = std::clamp(fit, 0.001f, 1.0f);
        MP_CalcGradientFromLuminanceMap(params, window.work, win.x0, win.y0, win.x1, win.y1, 1, strength, map.x0,
                                        map.y0, map.x1, map.y1);
        LogTiming(started, "MP_CalcGradientFromLuminanceMap");
        code = kTextureMap;
    }
    double started = MP_GetTimestamp();
    MP_CalcSPPhongTable(params, t);
    LogTiming(started, "Phongtable");
    started = MP_GetTimestamp();
    const unsigned char* uv = MP_CalcSPUVMap(params, t);   // shared scratch: valid until the next request
    LogTiming(started, "Create UV-Map");
    started = MP_GetTimestamp();
    if (uv)
        MP_CalcSPTexture(params, t, win.x0, win.y0, win.x1, win.y1, W, H, window.columns, window.rows, window.work,
                         uv);
    if (MP_UI_GetLogOutput())
        LogPrintf("%6.2f ms - Texturemask: %d - Index:%d - Scale:%f - Phong:%f \r\n", MP_GetElapsedMs(started), t,
                  p.iTxtTextureIdx[t], double(p.fTxtScale[t]), double(p.fTxtSpecularity[t]));
}

int MP_UI_CalcSPEffects(MP_SPEffectParams* params)
{
    const double started = MP_GetTimestamp();
    if (!params || !params->pOriginal || !params->pSource || !params->pDest)
        return MP_ZEROPOINTER;
    MP_SPEffectParams& p = *params;
    if (p.iWidth < 1 || p.iHeight < 1 || p.iMaskWidth < 1 || p.iMaskHeight < 1)
        return MP_NORESOLUTION;
    const int W = p.iWidth, H = p.iHeight;
    const Rect window = outputWindow(p);

    // A brush window with a blurred-map effect blurs the map's rectangle in a block of its own.
    std::size_t compactWords = 0;
    if (!window.empty()) {
        bool blurredMap = false;
        for (int e = 0; e < MP_SP_EFFECT_COUNT; ++e)
            blurredMap = blurredMap || (isBlurredMapEffect(e) && runs(p.pMask[e], p.bActive[e], p.fIntensity[e]));
        bool texture = false;
        for (int t = 0; t < MP_SP_TEXTURE_COUNT; ++t)
            texture = texture || textureRuns(p, t);
        auto need = [&](bool used, const Rect& rect) {
            const bool whole = rect.x0 == 0 && rect.y0 == 0 && rect.x1 == W && rect.y1 == H;
            if (used && !whole)
                compactWords = std::max(compactWords, rect.width() * rect.height());
        };
        need(blurredMap, widened(window, blurredMapRadius(W, H), W, H));
        need(texture, textureMapRect(window, W, H));
    }

    auto* columns = static_cast<int*>(MP_Malloc(std::size_t(W) * sizeof(int)));
    auto* rows = columns ? static_cast<int*>(MP_Malloc(std::size_t(H) * sizeof(int))) : nullptr;
    auto* work = rows ? static_cast<unsigned short*>(MP_Malloc(std::size_t(W) * std::size_t(H) * 3 * 2)) : nullptr;
    auto* compact = work && compactWords ? static_cast<unsigned short*>(MP_Malloc(compactWords * 2)) : nullptr;
    auto release = [&] {
        MP_Free(compact);
        MP_Free(work);
        MP_Free(rows);
        MP_Free(columns);
    };
    if (!columns || !rows || !work || (compactWords && !compact)) {
        release();
        return MP_OUTOFMEMORY;
    }

    MP_SPFillMaskLookup(columns, W, p.iMaskWidth);
    MP_SPFillMaskLookup(rows, H, p.iMaskHeight);

    if (!window.empty()) {
        // When a composite runs first on separate images, it copies each row just before it blends it.
        int firstComposite = -1;
        for (int k = 0; k < MP_SP_COMPOSITE_COUNT && firstComposite < 0; ++k)
            if (p.pComImage[k] && runs(p.pComMask[k], p.bComActive[k], p.fComIntensity[k]))
                firstComposite = k;
        const bool composited = firstComposite >= 0 && separateImages(p) && !MP_SPTestPlainForms();
        bool texture = false;
        for (int t = 0; t < MP_SP_TEXTURE_COUNT; ++t)
            texture = texture || textureRuns(p, t);
        // Without composite and texture masks, the first effect copies each row of the window just before it
        // works on it, unless it builds its map from pDest first.
        bool copyPending = !composited && firstComposite < 0 && !texture && separateImages(p) &&
                           !MP_SPTestPlainForms() && !MP_SPTestEarlierTunedForms();
        if (p.pDest != p.pSource && !composited && !copyPending)
            copyWindow(p, window);

        int contentCode = kNothing;
        const MP_SPWindow shared{window.x0, window.y0, window.x1, window.y1, columns, rows, work, &contentCode, compact};
        MP_SPWindow copying = shared;
        copying.copySource = true;

        for (int k = 0; k < MP_SP_COMPOSITE_COUNT; ++k)
            if (p.pComImage[k] && runs(p.pComMask[k], p.bComActive[k], p.fComIntensity[k]))
                MP_SPRunCompositeMask(&p, k, composited && k == firstComposite ? copying : shared);
        for (int t = 0; t < MP_SP_TEXTURE_COUNT; ++t)
            if (textureRuns(p, t))
                MP_SPRunTextureMask(&p, t, shared);

        for (int e : kOrder) {
            if (!runs(p.pMask[e], p.bActive[e], p.fIntensity[e]))
                continue;
            const double effectStarted = MP_GetTimestamp();
            if (copyPending && readsDestBeforeRows(e)) {
                copyWindow(p, window);
                copyPending = false;
            }
            if (!prepareWork(p, e, window, shared))
                continue;
            if (copyPending)
                MP_SPCopyWindowRowsFirst(p.pSource);
            runDriver(&p, e, window, shared);
            if (copyPending) {
                // A driver that ran no rows left the copy to be made here.
                if (MP_SPWindowRowsCopyPending()) {
                    MP_SPCopyWindowRowsFirst(nullptr);
                    copyWindow(p, window);
                }
                copyPending = false;
            }
            if (e != eFX_CONTRAST && e != eFX_CONTRAST_NEG)
                LogTiming(effectStarted, kDriverNames[e]);
        }
        if (copyPending)
            copyWindow(p, window);
    }

    release();
    LogTiming(started, "MP_UI_CalcSPEffects Full");
    return MP_SUCCESS;
}

int MP_SPApplyToImage(const MP_SPEffectParams* prepared, unsigned short* image, int width, int height,
                      const unsigned short* original, int originalWidth, int originalHeight)
{
    if (!prepared || !image || !original)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1 || originalWidth < 1 || originalHeight < 1)
        return MP_NORESOLUTION;
    MP_SPEffectParams params = *prepared;
    params.iBrushX = -1;
    params.iBrushY = -1;
    params.iWidth = width;
    params.iHeight = height;
    params.pSource = image;
    params.pDest = image;
    params.pOriginal = original;

    // The blends read the original pixel for pixel: one of another size is brought to the image's size.
    unsigned short* resized = nullptr;
    if (originalWidth != width || originalHeight != height) {
        resized = static_cast<unsigned short*>(MP_Malloc(std::size_t(width) * std::size_t(height) * 3 * 2));
        if (!resized)
            return MP_OUTOFMEMORY;
        const int scaled = MP_MT_ScaleRGB48(float(width), float(height), float(width), float(originalWidth),
                                            float(originalHeight), 0.0f, 0.0f, float(originalWidth),
                                            float(originalHeight), original, resized);
        if (scaled != MP_SUCCESS) {
            MP_Free(resized);
            return scaled == MP_ZEROPOINTER ? MP_ZEROPOINTER : MP_OUTOFMEMORY;
        }
        params.pOriginal = resized;
    }
    const int result = MP_UI_CalcSPEffects(&params);
    MP_Free(resized);
    return result;
}

// The quotient is stepped on in whole numbers (its integer part and remainder grow by those of
// maskSize / outSize), which gives the exact quotient without a division per entry: a brush window's call
// spent more on the divisions than on its pixels.
void MP_SPFillMaskLookup(int* table, int outSize, int maskSize)
{
    const std::uint64_t M = unsigned(maskSize), N = unsigned(outSize);
    const std::uint64_t step = M / N, stepRest = M % N;
    std::uint64_t q = 0, rest = 0;
    for (int i = 0; i < outSize; ++i) {
        table[i] = static_cast<int>(std::min<std::uint64_t>(q, M - 1));
        q += step;
        rest += stepRest;
        if (rest >= N) {
            rest -= N;
            ++q;
        }
    }
}

const char* MP_SPResultName(int code)
{
    switch (code) {
    case MP_SUCCESS: return "MP_SUCCESS";
    case MP_OUTOFMEMORY: return "MP_OUTOFMEMORY";
    case MP_ZEROPOINTER: return "MP_ZEROPOINTER";
    case MP_NORESOLUTION: return "MP_NORESOLUTION";
    case MP_NOPATH: return "MP_NOPATH";
    default: return "___UNKNOWN___";
    }
}
