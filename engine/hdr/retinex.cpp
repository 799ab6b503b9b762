#include "retinex.h"

#include "blend_rows.h"
#include "colour_map.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "hdr_context.h"
#include "mp_alloc.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "progress.h"
#include "shared_workers.h"
#include "slice_workers.h"
#include "tonemap_frame.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

float MP_RetinexScales[MP_RETINEX_MAX_SCALES];

namespace {

constexpr int kMaxTasks = 32;          // the multi-scale pass plans with at most this many tasks
constexpr int kMaskRow = 5;
constexpr int kComboRow = 6;
constexpr int kGeometryRow = 7;
constexpr float kThird = 0.33333f;     // not 1/3: white indexes mask entry 65534, as the mask curves expect
constexpr int kColumnLanes = 16;       // adjacent columns the column pass filters together

enum class Kind { Channels, Luminance };

// A row value as the drivers read it: one that is not finite (a damaged preset) counts as 0.
inline float finiteOrZero(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

// The colour map is read only when the option word sets a power bit; without one the record's weights hold.
bool colourMapInUse()
{
    const int options = MP_UI_GetVariantOptions();
    return options > 0 && (options & 0xF00) != 0;
}

void report(const MP_DriverProgress& span, float fraction)
{
    HDRProgressThread::UpdateProgress(span.step, span.scale * fraction + span.offset);
}

// The planes and line buffers of one multi-scale pass, freed on every way out.
class PassBlocks {
public:
    PassBlocks() = default;
    PassBlocks(const PassBlocks&) = delete;
    PassBlocks& operator=(const PassBlocks&) = delete;
    ~PassBlocks()
    {
        for (int k = 0; k < m_count; ++k) MP_Free(m_blocks[k]);
    }
    float* take(std::size_t bytes)
    {
        void* p = MP_Malloc(bytes);
        if (p) m_blocks[m_count++] = p;
        return static_cast<float*>(p);
    }

private:
    void* m_blocks[2 + 2 * kMaxTasks] = {};
    int m_count = 0;
};

// One pass of the multi-scale Retinex: `threads` tasks over [0, n), task j with line buffers 2j and 2j + 1.
void runPass(MP_SliceWorker worker, TaskFuncParams block, int n, int threads, float* const* lines)
{
    for (const MP_Band& band : MP_SimpleBandPlan(n, threads)) {
        block.start = band.start;
        block.end = band.end;
        block.index = band.index;
        block.fptr1 = lines[2 * band.index];
        block.fptr2 = lines[2 * band.index + 1];
        MP_MT_StartTask(worker, block);
    }
    MP_MT_WaitForTasks();
}

const MP_HdrContext& contextOf(const TaskFuncParams& t)
{
    return *static_cast<const MP_HdrContext*>(t.context);
}

}   // namespace

// ---- Building blocks -----------------------------------------------------------------------------------

int MP_calcRetinexScaleBase(int width, int height)
{
    return std::clamp(std::max(width, height) / 20, 20, 250);
}

void MP_calcRetinexScales(float* scales, int S, int H)
{
    S = std::clamp(S, 1, MP_RETINEX_MAX_SCALES);
    const float f = float(std::max(1, S - 1));
    const float half = float(H) * 0.5f;
    for (int i = 0; i < S; ++i) {
        const float q = float(i) / f;
        scales[i] = float(2.0 + double(half) * (double(q) * double(q)));
    }
}

int MP_RetinexScaleCount(float row0)
{
    const float v = 4.0f * finiteOrZero(row0) + 1.0f;
    if (!(v >= 1.0f))
        return 1;
    return v >= float(MP_RETINEX_MAX_SCALES) ? MP_RETINEX_MAX_SCALES : int(v);
}

void MP_calcGaussRecursiveCoefs(MP_GaussCoefs* coefs, float sigma)
{
    double qd;
    if (sigma >= 2.5f)
        qd = 0.98711 * double(sigma) - 0.96330;
    else if (sigma >= 0.5f)
        qd = 3.97156 - 4.14554 * std::sqrt(1.0 - 0.26891 * double(sigma));
    else
        qd = 0.1147705;
    const float q = float(qd);
    const float q2 = float(double(q) * double(q));
    const float q3 = float(double(q) * double(q) * double(q));
    const float b0 = 1.57825f + 2.44413f * q + 1.4281f * q2 + 0.422205f * q3;
    const float b1 = 2.44413f * q + 2.85619f * q2 + 1.26661f * q3;
    const float b2 = -(1.4281f * q2 + 1.26661f * q3);
    const float b3 = 0.422205f * q3;
    coefs->B = 1.0f - (b1 + b2 + b3) / b0;
    coefs->b0 = b0;
    coefs->b1 = b1;
    coefs->b2 = b2;
    coefs->b3 = b3;
}

void MP_GaussRecursiveLine(const float* input, float* output, float* work1, float* work2, int length, int step,
                           const MP_GaussCoefs& coefs)
{
    if (length <= 0)
        return;
    if (length == 1) {   // nothing to smooth against: the sample itself, not its round trip through the filter
        output[0] = input[0];
        return;
    }
    const float r = 1.0f / coefs.b0;
    const float B = coefs.B, b1 = coefs.b1, b2 = coefs.b2, b3 = coefs.b3;
    const std::ptrdiff_t st = step;
    float* w = work1;
    float* v = work2;
    w[0] = w[1] = w[2] = input[0];
    for (int i = 0; i < length; ++i)
        w[i + 3] = r * (b1 * w[i + 2] + b2 * w[i + 1] + b3 * w[i]) + B * input[i * st];
    v[length] = v[length + 1] = v[length + 2] = w[length + 2];
    for (int i = length - 1; i >= 0; --i) {
        v[i] = r * (b1 * v[i + 1] + b2 * v[i + 2] + b3 * v[i + 3]) + B * w[i + 3];
        output[i * st] = v[i];
    }
}

void MP_GaussRecursiveRow(const float* input, float* output, float* work1, float* work2, int length,
                          const MP_GaussCoefs& coefs)
{
    MP_GaussRecursiveLine(input, output, work1, work2, length, 1, coefs);
}

void MP_GaussRecursiveColumns(const float* input, float* output, int width, int height, int x0, int x1,
                              const MP_GaussCoefs& coefs)
{
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width);
    if (height <= 0 || x1 <= x0)
        return;
    const std::ptrdiff_t W = width;
    if (height == 1) {
        for (int x = x0; x < x1; ++x) output[x] = input[x];
        return;
    }
    const float r = 1.0f / coefs.b0;
    const float B = coefs.B, b1 = coefs.b1, b2 = coefs.b2, b3 = coefs.b3;
    for (int xs = x0; xs < x1; xs += kColumnLanes) {
        const int lanes = std::min(kColumnLanes, x1 - xs);
        // The three latest values of each column, oldest first: w[i], w[i + 1], w[i + 2] going down,
        // v[i + 3], v[i + 2], v[i + 1] going up. Same expressions as the line filter, lane by lane.
        float p0[kColumnLanes], p1[kColumnLanes], p2[kColumnLanes];
        for (int k = 0; k < lanes; ++k) p0[k] = p1[k] = p2[k] = input[xs + k];
        for (int i = 0; i < height; ++i) {
            const float* in = input + i * W + xs;
            float* out = output + i * W + xs;
            for (int k = 0; k < lanes; ++k) {
                const float wn = r * (b1 * p2[k] + b2 * p1[k] + b3 * p0[k]) + B * in[k];
                out[k] = wn;   // w[i + 3], replaced by v[i] on the way back up
                p0[k] = p1[k];
                p1[k] = p2[k];
                p2[k] = wn;
            }
        }
        // v[n] = v[n + 1] = v[n + 2] = w[n + 2], which the last row holds.
        for (int k = 0; k < lanes; ++k) p0[k] = p1[k] = p2[k] = output[(height - 1) * W + xs + k];
        for (int i = height - 1; i >= 0; --i) {
            float* out = output + i * W + xs;
            for (int k = 0; k < lanes; ++k) {
                const float vn = r * (b1 * p2[k] + b2 * p1[k] + b3 * p0[k]) + B * out[k];
                out[k] = vn;
                p0[k] = p1[k];
                p1[k] = p2[k];
                p2[k] = vn;
            }
        }
    }
}

int MP_RetinexMaskIndex(unsigned short r, unsigned short g, unsigned short b)
{
    const float v = float(int(r) + int(g) + int(b)) * kThird;
    return int(v) & 0xFFFF;
}

int MP_RetinexLayerMaskIndex(float r, float g, float b)
{
    return MP_TMTableIndex((r + g + b) * kThird);
}

// ---- Table and mix workers -------------------------------------------------------------------------------

void MP_MT_RetinexMaskTableSlice(TaskFuncParams t)
{
    t.start = std::max(t.start, 0);
    t.end = std::min(t.end, MP_CURVE_TABLE_SIZE);
    MP_MT_SplineTableSliceRow5(t);
    const float amount = contextOf(t).rtxAmount;
    for (int i = t.start; i < t.end; ++i) MP_CurveTable[i] *= amount;
}

void MP_MT_RetinexMaskSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = contextOf(t);
    const std::size_t width = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t first = 3 * std::size_t(y) * width;
        const unsigned short* src = c.sourcePixels + first;
        const unsigned short* res = c.secondImage + first;
        unsigned short* out = c.imagePixels + first;
        for (std::size_t x = 0; x < 3 * width; x += 3) {
            const float m = MP_CurveTable[MP_RetinexMaskIndex(src[x], src[x + 1], src[x + 2])];
            const float keep = 1.0f - m;
            for (int ch = 0; ch < 3; ++ch)   // in place: each sample read before it is written
                out[x + ch] = MP_FrameStore16(m * float(res[x + ch]) + keep * float(src[x + ch]));
        }
    }
}

void MP_MT_RetinexMaskLayerSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = contextOf(t);
    const std::size_t width = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t first = 3 * std::size_t(y) * width;
        const unsigned short* res = c.secondImage + first;
        MP_blendRow(c.sourcePixels + first, c.imagePixels + first, 0, c.width, y, MP_FrameLayerBlend(c), t.params,
                    [&](MP_Color3f c0, int x) {
                        const float m = MP_CurveTable[MP_RetinexLayerMaskIndex(c0.r, c0.g, c0.b)];
                        const float keep = 1.0f - m;
                        const unsigned short* e = res + 3 * std::size_t(x);
                        return MP_Color3f{m * MP_UShortToFloat(e[0]) + keep * c0.r,
                                          m * MP_UShortToFloat(e[1]) + keep * c0.g,
                                          m * MP_UShortToFloat(e[2]) + keep * c0.b};
                    });
    }
}

namespace {

struct RetinexRows {
    int S;      // scale count, 1..5
    float A;    // mask amount, 0..1
    float D;    // window factor
};

RetinexRows readRows(const MP_Params& p, Kind kind)
{
    RetinexRows r;
    r.S = MP_RetinexScaleCount(p.p[0][0]);
    // Limited before the power and the mask table, so the mask stays in 0..1 whatever a file holds.
    const float amount = MP_FrameSlider01(finiteOrZero(p.p[1][0]));
    const float restoration = finiteOrZero(p.p[2][0]);
    if (kind == Kind::Channels) {
        r.A = amount;
        r.D = 1.5f * restoration + 1.0f;
    } else {
        r.A = static_cast<float>(std::pow(static_cast<double>(amount), 0.8));
        r.D = 2.25f * restoration + 1.25f;
    }
    return r;
}

// ---- Slice workers of the multi-scale pass -------------------------------------------------------------

// Pixels: the input plane from one source channel, v / 256 + 1 (1 .. 256.996).
void RetinexChannelSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = contextOf(t);
    const unsigned short* src = c.sourcePixels + c.rtxChannel;
    for (int i = t.start; i < t.end; ++i)
        c.rtxInput[i] = float(src[3 * std::size_t(i)]) / 256.0f + 1.0f;
}

// Rows: the input plane from the pixel luminance, by the record's weights or the colour map's.
void LumRetinexLuminanceSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = contextOf(t);
    const float wr = t.params->lumr, wg = t.params->lumg, wb = t.params->lumb;
    const std::size_t width = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = row + x;
            const unsigned short* p = c.sourcePixels + 3 * i;
            float v;
            if (c.rtxColourMap) {
                const unsigned short* m = c.rtxColourMap + 3 * i;
                v = (float(m[0]) * float(p[0]) + float(m[1]) * float(p[1]) + float(m[2]) * float(p[2])) *
                        (1.0f / 32767.0f) * (1.0f / 256.0f) + 1.0f;
            } else {
                v = (wr * float(p[0]) + wg * float(p[1]) + wb * float(p[2])) * (1.0f / 256.0f) + 1.0f;
            }
            // Weights that do not sum to 1 (the setter keeps (1, -1, 0)) can take the plane to 0 or below,
            // whose logarithm is not finite; every valid weight set gives at least 1 anyway.
            c.rtxInput[i] = v >= 1.0f ? v : 1.0f;
        }
    }
}

// Rows (step 1) or columns of the current line direction: the recursive Gaussian of each line.
void RetinexBlurSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = contextOf(t);
    if (c.rtxLineStep == 1) {
        for (int line = t.start; line < t.end; ++line) {
            const std::size_t first = std::size_t(line) * std::size_t(c.rtxLineStride);
            MP_GaussRecursiveRow(c.rtxInput + first, c.rtxIntermediate + first, t.fptr1, t.fptr2, c.rtxLineLength,
                                 c.rtxCoefs);
        }
    } else {
        MP_GaussRecursiveColumns(c.rtxIntermediate, c.rtxInput, c.width, c.height, t.start, t.end, c.rtxCoefs);
    }
}

// Pixels: the logarithm of the blurred plane into slot `slot` of each pixel's triple, stored or added.
template <bool kAdd>
void logSlice(const TaskFuncParams& t, int slot)
{
    const MP_HdrContext& c = contextOf(t);
    float* sums = c.rtxSums + slot;
    for (int i = t.start; i < t.end; ++i) {
        const float l = std::log(c.rtxInput[i]);
        float& s = sums[3 * std::size_t(i)];
        s = kAdd ? s + l : l;
    }
}

void RetinexLogSetSlice(TaskFuncParams t) { logSlice<false>(t, contextOf(t).rtxChannel); }
void RetinexLogAddSlice(TaskFuncParams t) { logSlice<true>(t, contextOf(t).rtxChannel); }
void LumRetinexLogSetSlice(TaskFuncParams t) { logSlice<false>(t, 2); }
void LumRetinexLogAddSlice(TaskFuncParams t) { logSlice<true>(t, 2); }

// Pixels: colour restoration from each channel's own log sum.
void RetinexRestoreSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = contextOf(t);
    const float w = c.rtxWeight;
    for (int i = t.start; i < t.end; ++i) {
        const unsigned short* p = c.sourcePixels + 3 * std::size_t(i);
        float* s = c.rtxSums + 3 * std::size_t(i);
        const float L = std::log(float(int(p[0]) + int(p[1]) + int(p[2]) + 3));
        for (int ch = 0; ch < 3; ++ch) {
            const float v1 = float(int(p[ch]) + 1);
            s[ch] = (std::log(v1) - w * s[ch]) * (std::log(128.0f * v1) - L);
        }
    }
}

// Pixels: colour restoration from the luminance's log sum; channel values below 7 count as 7.
void LumRetinexRestoreSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = contextOf(t);
    const float w = c.rtxWeight;
    for (int i = t.start; i < t.end; ++i) {
        const unsigned short* p = c.sourcePixels + 3 * std::size_t(i);
        float* s = c.rtxSums + 3 * std::size_t(i);
        const float tl = w * s[2];   // read before slot 2 is overwritten below
        const float L = std::log(float(int(p[0]) + int(p[1]) + int(p[2]) + 3));
        for (int ch = 0; ch < 3; ++ch) {
            const float v1 = float(std::max(int(p[ch]) + 1, 8));
            s[ch] = (std::log(v1) - tl) * (std::log(128.0f * v1) - L);
        }
    }
}

// Channel values [start, end) of the sum buffer through the window into the Retinex result.
void RetinexNormalizeSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = contextOf(t);
    for (int k = t.start; k < t.end; ++k)
        c.rtxResult[k] = MP_FrameStore16((c.rtxSums[k] - c.rtxLow) * c.rtxWindowScale);   // NaN gives 0
}

// Everything both multi-scale passes share around their blurs: buffers, scales, restoration, window.
int multiScalePass(Kind kind, const unsigned short* src, unsigned short* result, int width, int height, float D,
                   int S, MP_DriverProgress span, const MP_Params* params, const unsigned short* colourMap)
{
    if (!src || !result || (kind == Kind::Luminance && !params))
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    const int threads = std::clamp(MP_FrameThreadCount(), 1, kMaxTasks);
    S = std::clamp(S, 1, MP_RETINEX_MAX_SCALES);
    const std::size_t n = std::size_t(width) * std::size_t(height);
    // The task ranges are ints over the 3N channel values.
    if (n > std::size_t(0x7FFFFFFF) / 3)
        return MP_OUTOFMEMORY;
    const int pixels = int(n);

    // Every buffer before the first pass; a missing one ends the pass with nothing written.
    float* sums = reinterpret_cast<float*>(MP_GetBuffer(std::uint64_t(n) * 3 * sizeof(float)));
    if (!sums)
        return MP_OUTOFMEMORY;
    PassBlocks blocks;
    float* input = blocks.take(n * sizeof(float));
    float* intermediate = input ? blocks.take(n * sizeof(float)) : nullptr;
    if (!intermediate)
        return MP_OUTOFMEMORY;
    float* lines[2 * kMaxTasks] = {};
    const std::size_t lineBytes = (std::size_t(std::max(width, height)) + 3) * sizeof(float);
    for (int k = 0; k < 2 * threads; ++k)
        if (!(lines[k] = blocks.take(lineBytes)))
            return MP_OUTOFMEMORY;

    MP_calcRetinexScales(MP_RetinexScales, S, MP_calcRetinexScaleBase(width, height));

    MP_HdrContext& c = MP_HdrCtx;
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.rtxInput = input;
    c.rtxIntermediate = intermediate;
    c.rtxSums = sums;
    c.rtxResult = result;
    c.rtxColourMap = colourMap;
    c.rtxWeight = 1.0f / float(S);
    TaskFuncParams block = MP_FrameBlock(&MP_HdrBlock, &c, const_cast<MP_Params*>(params));

    // The blurs of successive scales accumulate: each scale blurs the plane the previous one left.
    auto blurScales = [&](auto logSet, auto logAdd, auto afterScale) {
        for (int s = 0; s < S; ++s) {
            MP_calcGaussRecursiveCoefs(&c.rtxCoefs, MP_RetinexScales[s]);
            c.rtxLineLength = width;
            c.rtxLineStep = 1;
            c.rtxLineStride = width;
            runPass(RetinexBlurSlice, block, height, threads, lines);
            c.rtxLineLength = height;
            c.rtxLineStep = width;
            c.rtxLineStride = 1;
            runPass(RetinexBlurSlice, block, width, threads, lines);
            runPass(s == 0 ? logSet : logAdd, block, pixels, threads, lines);
            afterScale(s);
        }
    };
    if (kind == Kind::Channels) {
        for (int ch = 0; ch < 3; ++ch) {
            c.rtxChannel = ch;
            runPass(RetinexChannelSlice, block, pixels, threads, lines);
            blurScales(RetinexLogSetSlice, RetinexLogAddSlice,
                       [&](int s) { report(span, 0.7f * float(ch * S + s + 1) / float(3 * S)); });
        }
    } else {
        runPass(LumRetinexLuminanceSlice, block, height, threads, lines);
        blurScales(LumRetinexLogSetSlice, LumRetinexLogAddSlice,
                   [&](int s) { report(span, 0.7f * float(s + 1) / float(S)); });
    }
    report(span, 0.7f);

    runPass(kind == Kind::Channels ? RetinexRestoreSlice : LumRetinexRestoreSlice, block, pixels, threads, lines);
    report(span, 0.8f);

    const float low = 20.0f - 3.0f * D;
    const float high = 20.0f + 3.0f * D;
    float windowWidth = high - low;
    if (windowWidth == 0.0f)
        windowWidth = 1.0f;
    c.rtxLow = low;
    c.rtxWindowScale = 65535.0f / windowWidth;
    runPass(RetinexNormalizeSlice, block, 3 * pixels, threads, lines);
    report(span, 0.9f);

    // The planes die with the pass; nothing may keep pointing at them.
    c.rtxInput = c.rtxIntermediate = nullptr;
    c.rtxSums = nullptr;
    c.rtxResult = nullptr;
    c.rtxColourMap = nullptr;
    return MP_SUCCESS;
}

}   // namespace

// ---- Passes and drivers ----------------------------------------------------------------------------------

int MP_MT_calcMultiScaleRetinex(const unsigned short* src, unsigned short* result, int width, int height,
                                float D, int S, MP_DriverProgress progress)
{
    return multiScalePass(Kind::Channels, src, result, width, height, D, S, progress, nullptr, nullptr);
}

int MP_MT_calcMultiScaleLumRetinex(const unsigned short* src, unsigned short* result, int width, int height,
                                   float D, int S, MP_DriverProgress progress, const MP_Params* params,
                                   const unsigned short* colourMap)
{
    return multiScalePass(Kind::Luminance, src, result, width, height, D, S, progress, params, colourMap);
}

namespace {

// Mask table, multi-scale pass, geometry sets and final mix on buffers that exist. colourMap is null unless
// the luminance is to come from it.
int runRetinex(Kind kind, int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
               MP_Params* params, unsigned short* result, unsigned short* colourMap)
{
    const RetinexRows rows = readRows(*params, kind);
    if (colourMap)
        MP_TMcalcColmap(0.25f, src, colourMap, width, height, c, d);

    MP_HdrContext& ctx = MP_HdrCtx;
    ctx.rtxAmount = rows.A;
    TaskFuncParams block = MP_FrameBlock(&MP_HdrBlock, &ctx, params);
    MP_FrameRunTablePass(MP_MT_RetinexMaskTableSlice, block);

    const MP_DriverProgress span = MP_DriverProgressContext;
    const int rc = kind == Kind::Channels
                       ? MP_MT_calcMultiScaleRetinex(src, result, width, height, rows.D, rows.S, span)
                       : MP_MT_calcMultiScaleLumRetinex(src, result, width, height, rows.D, rows.S, span, params,
                                                        colourMap);
    if (rc != MP_SUCCESS)
        return rc;   // no result to mix: the destination stays as it was
    if (MP_calcGeometrySets(width, height, kGeometryRow, params) == MP_OUTOFMEMORY)
        return MP_OUTOFMEMORY;

    ctx.width = width;
    ctx.height = height;
    ctx.sourcePixels = src;
    ctx.imagePixels = dst;
    ctx.secondImage = result;
    const bool blended = MP_FrameSetLayerBlend(&ctx, params, kComboRow);
    block = MP_FrameBlock(&MP_HdrBlock, &ctx, params);
    MP_FrameRunBandPasses(blended ? MP_MT_RetinexMaskLayerSlice : MP_MT_RetinexMaskSlice, block, height,
                          MP_ProgressCadence::None);
    ctx.secondImage = nullptr;
    return MP_SUCCESS;
}

// The allocating form: its own result (and colour map), the final report also after a failure.
int allocatingDriver(Kind kind, int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                     MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // The workers write RGB48, so the result is sized for it whatever d says.
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    const bool withMap = kind == Kind::Luminance && colourMapInUse();
    int rc = MP_OUTOFMEMORY;
    void* map = withMap ? MP_Malloc(bytes) : nullptr;
    void* result = !withMap || map ? MP_Malloc(bytes) : nullptr;
    if (result)
        rc = runRetinex(kind, width, height, src, dst, c, d, params, static_cast<unsigned short*>(result),
                        static_cast<unsigned short*>(map));
    MP_FrameReport(1.0f);
    MP_Free(result);
    MP_Free(map);
    return rc;
}

}   // namespace

int MP_MT_calcRetinex(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                      MP_Params* params)
{
    return allocatingDriver(Kind::Channels, width, height, src, dst, c, d, params);
}

int MP_MT_calcLumRetinex(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                         MP_Params* params)
{
    return allocatingDriver(Kind::Luminance, width, height, src, dst, c, d, params);
}

int MP_MT_calcRetinexInto(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                          MP_Params* params, unsigned short* result)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (!result)
        return MP_OUTOFMEMORY;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    return runRetinex(Kind::Channels, width, height, src, dst, c, d, params, result, nullptr);
}

int MP_MT_calcLumRetinexInto(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                             MP_Params* params, unsigned short* result, unsigned short* colourMap)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (!result || !colourMap)
        return MP_OUTOFMEMORY;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    return runRetinex(Kind::Luminance, width, height, src, dst, c, d, params, result,
                      colourMapInUse() ? colourMap : nullptr);
}

int MP_MT_calcPixelRetinex(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                           MP_Params* params)
{
    return MP_MT_calcRetinex(width, height, src, dst, c, d, params);
}

int MP_MT_calcPixelLumRetinex(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                              MP_Params* params)
{
    return MP_MT_calcLumRetinex(width, height, src, dst, c, d, params);
}

bool MP_RegisterRetinexDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelRetinex", MP_MT_calcPixelRetinex);
    ok = MP_RegisterDriver("MP_calcPixelLumRetinex", MP_MT_calcPixelLumRetinex) && ok;
    return ok;
}
