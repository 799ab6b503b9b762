/*
 * Runs three image steps on interleaved 16-bit RGB rows: a grey conversion through a colour
 * filter, a fixed-point mix of a before and an after buffer, and a recolouring of a grey target
 * from a colour image. Each public entry picks its worker by kind, returns early on null pointers
 * or an empty size, stores its parameters and image pointers in the shared MP_TonalCtx and hands
 * the rows to runBands. The workers read only those context fields. runBands waits for every band,
 * so the next step may set the context again only after the call returns.
 */
#include "chain_steps.h"

#include "mp_state.h"
#include "tonal_context.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Filter colour per hue sector, as channel factors R, G, B.
constexpr float kSectorFilters[6][3] = {
    {1.0f, 0.1f, 0.1f},   // red
    {1.0f, 1.0f, 0.1f},   // yellow
    {0.1f, 1.0f, 0.1f},   // green
    {0.1f, 1.0f, 1.0f},   // cyan
    {0.1f, 0.1f, 1.0f},   // blue
    {1.0f, 0.1f, 1.0f},   // magenta
};

// tasks per thread x threads bands; band i ends at trunc((i + 1) * height / N) formed in float.
void runBands(MP_SliceWorker worker, int height)
{
    // The band count is MP_TasksPerThread times the ideal thread count, with the thread count
    // taken as at least 1, so a report of 0 still gives bands.
    const int tasks = MP_TasksPerThread * std::max(1, MP_UI_GetIdealThreadCount());
    TaskFuncParams block = MP_TonalBlock;
    block.context = &MP_TonalCtx;
    int start = 0;
    for (int i = 0; i < tasks; ++i) {
        // Example: height 10 with 4 tasks gives ends 2, 5, 7 and 10. The min stops a float product
        // that rounds up from passing height.
        const int end = std::min(int(std::trunc(float(i + 1) * float(height) / float(tasks))), height);
        block.start = start;
        block.end = end;
        block.index = i;
        // With more tasks than rows some ends repeat, e.g. height 2 and 4 tasks give ends 0, 1, 1,
        // 2, and those empty bands start no task.
        if (end > start)
            MP_MT_StartTask(worker, block);
        start = std::max(start, end);
    }
    // Every band must finish before the entry returns, since the next step overwrites the same
    // context.
    MP_MT_WaitForTasks();
}

// A float grey level into a sample: NaN gives 0, the range is clamped, the value truncated.
inline unsigned short greyToSample(float grey)
{
    // Negative values and NaN both fail this test and store 0.
    if (!(grey > 0.0f))
        return 0;
    // Example: 1234.9 stores 1234, and anything from 65535 up stores 65535.
    return grey < 65535.0f ? static_cast<unsigned short>(grey) : 65535;
}

// Kind 1 averages the filtered channels by the filter's total weight w, 2 takes the largest, 3 the
// midpoint of largest and smallest, and any other kind (4) applies Rec. 601 luma weights divided
// by w. Only kinds 1 and 4 divide by w: at strength 0 every factor is 0.5, so kind 1 gives the
// plain mean while kind 2 gives half the largest channel.
template <int Kind>
void GreySlice(TaskFuncParams p)
{
    const auto& c = *static_cast<const MP_TonalContext*>(p.context);
    const float fr = c.stepFilter[0], fg = c.stepFilter[1], fb = c.stepFilter[2];
    float w = fr + fg + fb;
    // A filter whose factors sum to 0 or less, or to NaN, divides by 1 instead.
    if (!(w > 0.0f))
        w = 1.0f;
    const std::size_t rowLen = std::size_t(c.width) * 3;
    for (int y = p.start; y < p.end; ++y) {
        const unsigned short* in = c.statSrc + std::size_t(y) * rowLen;
        unsigned short* out = c.dst + std::size_t(y) * rowLen;
        for (int x = 0; x < c.width; ++x) {
            const float r = fr * float(in[3 * x]), g = fg * float(in[3 * x + 1]), b = fb * float(in[3 * x + 2]);
            float grey;
            if constexpr (Kind == 1)
                grey = (r + g + b) / w;
            else if constexpr (Kind == 2)
                grey = std::max(r, std::max(g, b));
            else if constexpr (Kind == 3)
                grey = (std::max(r, std::max(g, b)) + std::min(r, std::min(g, b))) / 2.0f;
            else
                grey = (0.299f * r + 0.587f * g + 0.114f * b) / w;
            // All three channels of a pixel are read before any is written, so dst equal to src
            // works pixel by pixel.
            const unsigned short v = greyToSample(grey);
            out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = v;
        }
    }
}

// Treats every sample of a row alike: v = before + ((after - before) * factor * 8192) >> 13.
// Example: before 1000 and after 3000 give 2000 at factor 0.5 (4096) and 5000 at factor 2 (16384).
// Before 60000 and after 65000 at factor 2 give 70000, clamped to 65535. The 64-bit product holds
// 65535 × 2^29.
void CombineSlice(TaskFuncParams p)
{
    const auto& c = *static_cast<const MP_TonalContext*>(p.context);
    const std::int64_t t = c.stepFactor13;
    const std::size_t rowLen = std::size_t(c.width) * 3;
    for (int y = p.start; y < p.end; ++y) {
        const unsigned short* before = c.statSrc + std::size_t(y) * rowLen;
        unsigned short* after = c.dst + std::size_t(y) * rowLen;
        for (std::size_t i = 0; i < rowLen; ++i) {
            // Arithmetic shift: a darkening step rounds towards minus infinity, like the brightening one.
            const std::int64_t v = std::int64_t(before[i]) + ((std::int64_t(after[i]) - before[i]) * t >> 13);
            after[i] = static_cast<unsigned short>(std::clamp<std::int64_t>(v, 0, 65535));
        }
    }
}

// One channel of the HSL blend: s X + (1 - s) T in single precision, at most 1, times 65535 in single
// precision and truncated, so strength 0 gives every target level back exactly. NaN gives 0.
inline unsigned short mixToSample(float s, float x, float t)
{
    float v = s * x + (1.0f - s) * t;
    if (!(v > 0.0f))
        return 0;
    if (v > 1.0f)
        v = 1.0f;
    // Example: a mix of 0.5 gives 32767.5, stored as 32767.
    return static_cast<unsigned short>(v * 65535.0f);
}

// Standard HSV to RGB by sixty-degree sector; hue in degrees 0..360.
void hsvToRgb(float hue, float sat, float val, float out[3])
{
    // Example: hue 90 gives h 1.5, sector 1 and f 0.5. Red is then val (1 - 0.5 sat), green val
    // and blue val (1 - sat).
    const float h = hue / 60.0f;
    float fl = std::floor(h);
    int sector = fl >= 0.0f && fl < 6.0f ? int(fl) : 0;   // 360 itself is sector 0 again
    const float f = h - fl;
    const float p = val * (1.0f - sat);
    const float q = val * (1.0f - sat * f);
    const float t = val * (1.0f - sat * (1.0f - f));
    switch (sector) {
    case 0: out[0] = val; out[1] = t; out[2] = p; break;
    case 1: out[0] = q; out[1] = val; out[2] = p; break;
    case 2: out[0] = p; out[1] = val; out[2] = t; break;
    case 3: out[0] = p; out[1] = q; out[2] = val; break;
    case 4: out[0] = t; out[1] = p; out[2] = val; break;
    default: out[0] = val; out[1] = p; out[2] = q; break;
    }
}

// For each pixel this builds a colour xv from the colour image and the target's level, then mixes
// it into the target with strength s. The target's green channel t[1] serves as that level. Kind 0
// keeps the colour's hue and saturation and uses the level as value. Kinds 1 and 2 scale the
// colour until its mean (1) or Rec. 709 luma (2) equals the level. Kinds 3 and 4 scale it by the
// ratio of squared lengths (3) or of lengths (4) of target and colour.
template <int Kind>
void ApplyByKindSlice(TaskFuncParams p)
{
    const auto& c = *static_cast<const MP_TonalContext*>(p.context);
    const float s = c.stepStrength;
    const std::size_t rowLen = std::size_t(c.width) * 3;
    for (int y = p.start; y < p.end; ++y) {
        const unsigned short* colour = c.statSrc + std::size_t(y) * rowLen;
        unsigned short* target = c.dst + std::size_t(y) * rowLen;
        for (int x = 0; x < c.width; ++x) {
            unsigned short* tp = target + 3 * x;
            const unsigned short* cp = colour + 3 * x;
            const float t[3] = {float(tp[0]) / 65535.0f, float(tp[1]) / 65535.0f, float(tp[2]) / 65535.0f};
            const float cc[3] = {float(cp[0]) / 65535.0f, float(cp[1]) / 65535.0f, float(cp[2]) / 65535.0f};
            float xv[3];
            if constexpr (Kind == 0) {
                const float mx = std::max(cc[0], std::max(cc[1], cc[2]));
                const float mn = std::min(cc[0], std::min(cc[1], cc[2]));
                float delta = mx - mn;
                // A grey colour has no chroma. The small delta keeps the hue division finite and
                // gives hue 0 there.
                if (!(delta > 0.0f))
                    delta = 0.001f;
                float hue = 0.0f, sat = 0.0f;
                // A black colour keeps hue 0 and saturation 0, which the clamp below raises to
                // 0.001.
                if (mx > 0.0f) {
                    if (mx == cc[0])
                        hue = (cc[1] - cc[2]) / delta;
                    else if (mx == cc[1])
                        hue = (cc[2] - cc[0]) / delta + 2.0f;
                    else
                        hue = (cc[0] - cc[1]) / delta + 4.0f;
                    hue *= 60.0f;
                    if (hue < 0.0f)
                        hue += 360.0f;
                    sat = delta / mx;
                }
                sat = std::clamp(sat, 0.001f, 1.0f);
                const float val = std::clamp(t[1], 0.0f, 1.0f);
                // Example: colour (1, 0.5, 0) gives hue 30 and saturation 1. With a target level
                // of 0.4 the new colour is (0.4, 0.2, 0).
                hsvToRgb(hue, sat, val, xv);
            } else if constexpr (Kind == 1 || Kind == 2) {
                const float ref = Kind == 1 ? (cc[0] + cc[1] + cc[2]) / 3.0f
                                            : 0.2126f * cc[0] + 0.7152f * cc[1] + 0.0722f * cc[2];
                // Example for kind 1: colour (0.6, 0.3, 0.3) has mean 0.4, so a level of 0.2 gives
                // k = 0.5 and the colour (0.3, 0.15, 0.15). The 0.001 floors keep k finite for a
                // black colour or target.
                const float k = std::max(t[1], 0.001f) / std::max(ref, 0.001f);
                for (int ch = 0; ch < 3; ++ch)
                    xv[ch] = cc[ch] * k;
            } else {
                const float t2 = t[0] * t[0] + t[1] * t[1] + t[2] * t[2];
                const float c2 = cc[0] * cc[0] + cc[1] * cc[1] + cc[2] * cc[2];
                const float k = Kind == 3 ? t2 / std::max(c2, 0.001f)
                                          : std::sqrt(t2) / std::max(std::sqrt(c2), 0.001f);
                for (int ch = 0; ch < 3; ++ch)
                    xv[ch] = cc[ch] * k;
            }
            // An xv above 1, or NaN, is clamped in mixToSample. s itself is used as passed.
            for (int ch = 0; ch < 3; ++ch)
                tp[ch] = mixToSample(s, xv[ch], t[ch]);
        }
    }
}

} // namespace

// Unknown kinds return before the pointers are checked, and nothing is written either way.
void MP_MT_GreyConversion(int kind, float hue, float strength, const unsigned short* src, unsigned short* dst,
                          int width, int height)
{
    MP_SliceWorker worker = nullptr;
    switch (kind) {
    case 1: worker = GreySlice<1>; break;
    case 2: worker = GreySlice<2>; break;
    case 3: worker = GreySlice<3>; break;
    case 4: worker = GreySlice<4>; break;
    default: return;
    }
    if (!src || !dst || width <= 0 || height <= 0)
        return;
    // Preset values reach here unchecked: keep the integer part convertible and the sector in the table.
    if (!std::isfinite(hue))
        hue = 0.0f;
    hue = std::clamp(hue, -6.0e6f, 6.0e6f);
    const int g = int(hue);
    const float f = hue - std::floor(hue);
    // Example: hue 5.25 gives g 5 and f 0.25, so a is 5 (magenta) and b wraps to 0 (red).
    const int a = ((g % 6) + 6) % 6, b = (a + 1) % 6;
    const float s = strength;
    MP_TonalContext& c = MP_TonalCtx;
    for (int ch = 0; ch < 3; ++ch)
        c.stepFilter[ch] = (1.0f - s) / 2.0f + s * (f * kSectorFilters[b][ch] + (1.0f - f) * kSectorFilters[a][ch]);
    c.width = width;
    c.height = height;
    c.statSrc = src;
    c.dst = dst;
    runBands(worker, height);
}

void MP_MT_CombineBuffers(const unsigned short* before, unsigned short* after, int width, int height, float factor)
{
    if (!before || !after || width <= 0 || height <= 0)
        return;
    // NaN restores `before`; the range keeps the 13-bit factor an int.
    const float clamped = std::isnan(factor) ? 0.0f : std::clamp(factor, -65536.0f, 65536.0f);
    MP_TonalContext& c = MP_TonalCtx;
    // Example: factor 0.75 stores 6144. A factor smaller in size than 1/8192 truncates to 0 and
    // restores before.
    c.stepFactor13 = int(clamped * 8192.0f);
    c.width = width;
    c.height = height;
    c.statSrc = before;
    c.dst = after;
    runBands(CombineSlice, height);
}

void MP_MT_ApplyByKind(int width, int height, float strength, const unsigned short* colour, unsigned short* target,
                       int kind)
{
    MP_SliceWorker worker = nullptr;
    switch (kind) {
    case 0: worker = ApplyByKindSlice<0>; break;
    case 1: worker = ApplyByKindSlice<1>; break;
    case 2: worker = ApplyByKindSlice<2>; break;
    case 3: worker = ApplyByKindSlice<3>; break;
    case 4: worker = ApplyByKindSlice<4>; break;
    default: return;
    }
    if (!colour || !target || width <= 0 || height <= 0)
        return;
    MP_TonalContext& c = MP_TonalCtx;
    // Strength is stored as passed, and only each mixed channel is clamped.
    c.stepStrength = strength;
    c.width = width;
    c.height = height;
    c.statSrc = colour;
    c.dst = target;
    runBands(worker, height);
}
