/*
 * Builds five compound colour operators (Polfilter, Pastell, BWcorrection, ToneCalibrate,
 * AutoRGBTransform), each by chaining other tonal operators on a private processed image P and
 * then handing source and P to MP_MT_TonalBlendStep. Each driver opens a Run, which checks the
 * inputs, allocates P and frees every scratch block on any return. Each stage gets a modified copy
 * of the caller's record with its own curves and a full-effect combo, so only the final blend
 * applies the caller's layer method, opacity and geometry. Before every stage after the first, the
 * dispatcher's progress span is restored from the copy Run saved at entry.
 */
#include "compound_colour.h"

#include "bw_point.h"
#include "channel_transform.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "gradation.h"
#include "light_shadow.h"
#include "local_contrast.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "progress.h"
#include "slice_workers.h"
#include "soft_contrast.h"
#include "statistics.h"
#include "tonal.h"
#include "tonal_context.h"
#include "weighted_bw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Bins of the 14-bit luminance histogram behind the BWcorrection median: weights scaled by 16383
// and a shift by 16 put a full-scale grey (65535 with weights summing to 1) in bin 16382.
constexpr int kLumBins = 16384;
// One bin per 16-bit sample value: the length of each spline table and of each channel histogram.
constexpr int kBins = 65536;

// The span the dispatcher stored when the operator started. Stages shrink and move the stored span for
// their own reports, so the operator's reports and every stage start from this copy.
struct Span {
    MP_DriverProgress saved;
    Span() : saved(MP_DriverProgressContext) {}
    void report(float fraction) const
    {
        // Maps the operator's own fraction into the saved span: offset 0.2, scale 0.5 and fraction
        // 0.4 report 0.4.
        HDRProgressThread::UpdateProgress(saved.step, saved.offset + saved.scale * fraction);
    }
    void restore() const { MP_DriverProgressContext = saved; }
};

unsigned short* allocImage(int width, int height, int bytesPerPixel)
{
    // The product is taken in size_t, so large images do not overflow int; a negative byte count
    // requests zero bytes.
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * std::size_t(std::max(bytesPerPixel, 0));
    return static_cast<unsigned short*>(MP_Malloc(bytes));
}

// A compound operator's run: the dispatcher's span, the processed image and the pieces of scratch the operator
// needs (freed on every way out).
struct Run {
    // Captured when the Run is declared, before any stage has touched the global span.
    const Span span;
    // Slot 0 holds P and slot 1 the operator's table or histogram; the destructor frees all three
    // slots on every return path.
    void* blocks[3] = {nullptr, nullptr, nullptr};
    int result = MP_SUCCESS;   // the driver's answer where open() gives no image
    ~Run()
    {
        for (void* b : blocks)
            MP_Free(b);
    }
    void report(float fraction) const { span.report(fraction); }
    void restore() const { span.restore(); }

    // The opening every compound operator shares: the checks, then the processed image P in block 0. Null where
    // the driver stops, `result` its answer: MP_ZEROPOINTER for a missing image or record, MP_SUCCESS for an
    // empty image or a run cancelled before it starts (the blend step would copy a scratch image never
    // written), MP_OUTOFMEMORY when P is refused (the span then reported as done where `reportFailure`).
    unsigned short* open(int width, int height, const unsigned short* src, const unsigned short* dst,
                         int dstBytesPerPixel, const MP_Params* params, bool reportFailure)
    {
        // The null checks come before the size check, so a missing record gives MP_ZEROPOINTER
        // even for an empty image.
        if (!src || !dst || !params) {
            result = MP_ZEROPOINTER;
            return nullptr;
        }
        // Returns null with `result` still MP_SUCCESS.
        if (width <= 0 || height <= 0 || MP_UI_GetAbort())
            return nullptr;
        auto* P = allocImage(width, height, dstBytesPerPixel);
        blocks[0] = P;
        if (!P) {
            if (reportFailure)
                span.report(1.0f);
            result = MP_OUTOFMEMORY;
        }
        return P;
    }
};

// A curve is six (x, y) points stored interleaved, x0, y0, x1, y1 and so on.
void setCurve(MP_Params& p, int row, const float (&xy)[12])
{
    std::copy(xy, xy + 12, &p.p[row][0]);
}

// A stage applies fully to the whole image: layer method 0, opacity 100 % and no geometry set.
void setFullEffect(MP_Params& p, int comboRow, int geometryRow)
{
    // The combo row holds the layer method in entry 0 and the opacity in entry 1; the geometry row
    // is cleared across all MP_MAX_PARAMETERSETS entries.
    p.p[comboRow][0] = 0.0f;
    p.p[comboRow][1] = 100.0f;
    std::fill(p.p[geometryRow], p.p[geometryRow] + MP_MAX_PARAMETERSETS, 0.0f);
}

// kMaskCurve is 0 at both ends and 1 between 0.4 and 0.6; kFlatCurve is 1 at all six points.
constexpr float kMaskCurve[12] = {0.0f, 0.0f, 0.2f, 0.8f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 0.8f, 1.0f, 0.0f};
constexpr float kFlatCurve[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};

// ---- BWcorrection shapes -------------------------------------------------------------------------------

void highlightShape(float L, float u, float (&xy)[12])
{
    // As L rises from -1 to 1, the x positions move right, and each y is its x lifted by u times a
    // factor that grows toward the top (0.02 to 0.15); L = 0 and u = 1 give (0.2, 0.22), (0.5,
    // 0.55), (0.65, 0.75), (0.8, 0.95).
    const float x1 = 0.2f + 0.05f * L, x2 = 0.5f + 0.12f * L, x3 = 0.65f + 0.09f * L, x4 = 0.8f + 0.04f * L;
    const float v[12] = {0.0f, 0.0f, x1, x1 + 0.02f * u, x2, x2 + 0.05f * u,
                         x3, x3 + 0.1f * u, x4, x4 + 0.15f * u, 1.0f, 1.0f};
    std::copy(v, v + 12, xy);
}

void shadowShape(float L, float u, float (&xy)[12])
{
    // The mirror of highlightShape: x positions move left as L rises, and the lift is largest at
    // the low end (0.15 at x1); L = 1 puts the points at 0.16, 0.26, 0.38 and 0.75.
    const float x1 = 0.2f - 0.04f * L, x2 = 0.35f - 0.09f * L, x3 = 0.5f - 0.12f * L, x4 = 0.8f - 0.05f * L;
    const float v[12] = {0.0f, 0.0f, x1, x1 + 0.15f * u, x2, x2 + 0.1f * u,
                         x3, x3 + 0.05f * u, x4, x4 + 0.02f * u, 1.0f, 1.0f};
    std::copy(v, v + 12, xy);
}

// Decides whether a stage runs at all: slider 0.5 gives (2 * 0.5 - 1) * 1.1 = 0, so that stage is
// skipped.
bool termSet(float term) { return std::fabs(term) > 0.001f; }

// ---- ToneCalibrate display -----------------------------------------------------------------------------

// A plus of five pixels centred one pixel inside the border, in the channels of `mask` (bit 0 red ..).
void drawPlus(unsigned short* img, int width, int x, int y, unsigned short g, int mask)
{
    // The caller must keep x in 1..width-2 and y in 1..height-2, so all five pixels lie inside the
    // image.
    static const int offsets[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& o : offsets) {
        // The pixel index is multiplied by 3: three samples per pixel.
        unsigned short* px = img + (std::size_t(y + o[1]) * std::size_t(width) + std::size_t(x + o[0])) * 3;
        for (int c = 0; c < 3; ++c)
            if (mask & (1 << c))
                px[c] = g;
    }
}

// Builds a 65536-entry spline table for each of the four curves, then for every input value draws
// one plus per curve: the column comes from the input, and the row from the curve's output,
// counted up from the bottom.
void drawCurves(unsigned short* img, int width, int height, float* tables, const float (*curves)[12])
{
    for (int c = 0; c < 4; ++c) {
        const float* k = curves[c];
        // The interleaved points are split into their six x values and then their six y values.
        MP_calcSplineTable(0, kBins, tables + std::size_t(c) * kBins, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3],
                           k[5], k[7], k[9], k[11]);
    }
    // Curves 0..2 draw in red, green and blue only; curve 3, the luminance, draws in all three
    // channels.
    static const int masks[4] = {1, 2, 4, 7};
    for (int i = 0; i < kBins; ++i) {
        // i = 32768 gives t = 0.5, the middle column, and grey 65535 * 0.75, stored as 49151: the
        // marks brighten from half to almost full scale along the input.
        const float t = float(i) / 65536.0f;
        const int x = MP_iclamp(int(t * float(width)), 1, width - 2);
        const unsigned short g = static_cast<unsigned short>(65535.0f * (0.5f + 0.5f * t));
        for (int c = 0; c < 4; ++c) {
            const float v = tables[std::size_t(c) * kBins + std::size_t(i)];
            // v = 1 gives row -1, clamped to 1; v = 0 gives height - 1, clamped to height - 2.
            const int row = MP_iclamp(height - int(float(height) * v) - 1, 1, height - 2);
            drawPlus(img, width, x, row, g, masks[c]);
        }
    }
}

} // namespace

// ---- Pastell transform -----------------------------------------------------------------------------------

void MP_MT_PastellSlice(TaskFuncParams block)
{
    // Converts each pixel of rows [start, end) to HSV, raises V to a power below 1, reduces the
    // saturation and converts back, reading ctx.src and writing ctx.dst.
    const MP_TonalContext& ctx = *static_cast<const MP_TonalContext*>(block.context);
    const float t = ctx.pastStrength;
    // t = 0 leaves V unchanged (exponent 1); t = 1 gives exponent 0.1, lifting darker values
    // strongly.
    const float expo = 1.0f - 0.9f * t;
    // At t = 1 the new saturation is S * (0.25 * 0.95 + 0.05) = 0.2875 S.
    const float cut = 0.95f * t;
    for (int y = block.start; y < block.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(ctx.width) * 3;
        const unsigned short* s = ctx.src + row;
        unsigned short* d = ctx.dst + row;
        for (int x = 0; x < ctx.width; ++x, s += 3, d += 3) {
            const float r = MP_UShortToFloat(s[0]), g = MP_UShortToFloat(s[1]), b = MP_UShortToFloat(s[2]);
            float V = std::max(r, std::max(g, b));
            float dl = V - std::min(r, std::min(g, b));
            // Keeps grey pixels from dividing by zero: their hue comes out 0 through the red
            // branch, with S = 0.001 / V.
            if (dl <= 0.0f)
                dl = 0.001f;
            float H = 0.0f, S = 0.0f;
            if (V == 0.0f) {
                V = 0.0f;
            } else {
                S = dl / V;
                // On ties the hue is taken from red first, then green.
                if (V == r)
                    H = 60.0f * ((g - b) / dl);
                else if (V == g)
                    H = 60.0f * ((b - r) / dl + 2.0f);
                else
                    H = 60.0f * ((r - g) / dl + 4.0f);
                if (H < 0.0f)
                    H += 360.0f;
            }
            const float Vn = MP_fclamp(std::pow(V, expo), 0.0f, 1.0f);
            float Sn = S * 0.25f * cut + S * (1.0f - cut);
            if (Sn > 1.0f)
                Sn = 1.0f;
            // Saturation never drops below 0.001, even for black or grey.
            if (Sn < 0.001f)
                Sn = 0.001f;
            // Keeps h in [0, 6), so the floor selects sector 0..5.
            if (H < 0.0f)
                H += 360.0f;
            if (H >= 360.0f)
                H -= 360.0f;
            const float h = H / 60.0f;
            const float fi = std::floor(h);
            const float f = h - fi;
            // The usual sector formulas for HSV to RGB: h = 1.5 gives sector 1, f = 0.5 and output
            // (q, Vn, p).
            const float p = Vn * (1.0f - Sn);
            const float q = Vn * (1.0f - Sn * f);
            const float u = Vn * (1.0f - Sn * (1.0f - f));
            float o[3];
            switch (int(fi)) {
            case 0: o[0] = Vn; o[1] = u; o[2] = p; break;
            case 1: o[0] = q; o[1] = Vn; o[2] = p; break;
            case 2: o[0] = p; o[1] = Vn; o[2] = u; break;
            case 3: o[0] = p; o[1] = q; o[2] = Vn; break;
            case 4: o[0] = u; o[1] = p; o[2] = Vn; break;
            case 5: o[0] = Vn; o[1] = p; o[2] = q; break;
            default:   // a NaN hue from a broken pixel: keep the source
                d[0] = s[0]; d[1] = s[1]; d[2] = s[2];
                continue;
            }
            d[0] = MP_FloatToUShort(o[0]);
            d[1] = MP_FloatToUShort(o[1]);
            d[2] = MP_FloatToUShort(o[2]);
        }
    }
}

void MP_ToneCalibrateCurve(float e, float s, float k, float points[12])
{
    // Two points sit below the calibration value e (0.54 e and 0.9 e), two above it, and the ends
    // are 0 and 1; for e inside (0, 1) the x values are strictly increasing.
    const float x[6] = {0.0f, 0.54f * e, 0.9f * e, e + 0.1f * (1.0f - e), e + 0.46f * (1.0f - e), 1.0f};
    // The strength is scaled by e when lifting and by 1 - e when lowering; e = 0.5 uses full
    // strength.
    float f = s > 0.0f ? e : 1.0f - e;
    if (e == 0.5f)
        f = 1.0f;
    const float a = std::fabs(s);
    const float outer = 0.5f * k * a * f;
    const float inner = 0.5f * a * f;
    for (int i = 0; i < 6; ++i) {
        const float E = (i == 1 || i == 4) ? outer : inner;
        // Lifting moves y toward 1 and lowering scales y toward 0. With e = 0.5, s = 0.4 and k =
        // 0.5, inner is 0.2, so x = 0.45 maps to 0.45 + 0.2 * 0.55 = 0.56.
        float y = s >= 0.0f ? x[i] + E * (1.0f - x[i]) : x[i] * (1.0f - E);
        // The end points stay pinned at 0 and 1 whatever the strength.
        if (i == 0)
            y = 0.0f;
        if (i == 5)
            y = 1.0f;
        points[2 * i] = x[i];
        points[2 * i + 1] = y;
    }
}

int MP_BWcorrectionMedianBin(int width, int height, const unsigned short* rgb, const MP_Params& params, int* bins)
{
    // `bins` must hold kLumBins ints; luminance is sampled at every third pixel of every third
    // row.
    std::memset(bins, 0, sizeof(int) * kLumBins);
    const std::int64_t wr = std::int64_t(params.lumr * 16383.0f);
    const std::int64_t wg = std::int64_t(params.lumg * 16383.0f);
    const std::int64_t wb = std::int64_t(params.lumb * 16383.0f);
    std::int64_t n = 0;
    for (int y = 0; y < height; y += 3) {
        const unsigned short* row = rgb + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; x += 3) {
            const unsigned short* px = row + std::size_t(x) * 3;
            // Weights summing above 1 would index past the table: the bin is held at its top.
            const std::int64_t bin = (px[0] * wr + px[1] * wg + px[2] * wb) >> 16;
            ++bins[std::clamp<std::int64_t>(bin, 0, kLumBins - 1)];
            ++n;
        }
    }
    // Returns the first bin whose running count reaches half the samples, rounded down.
    const std::int64_t half = n / 2;
    std::int64_t sum = 0;
    for (int i = 0; i < kLumBins; ++i) {
        sum += bins[i];
        if (sum >= half)
            return i;
    }
    return 8192;   // no sample at all
}

// ---- Polfilter -------------------------------------------------------------------------------------------

int MP_MT_calcPixelPolfilter(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params)
{
    Run run;
    // Polfilter chains local contrast, soft contrast, light/shadow, colour light/shadow, a
    // darkening gradation and an automatic black/white point, the first reading the source and all
    // later ones P in place.
    unsigned short* const P = run.open(width, height, src, dst, dstBytesPerPixel, params, false);
    if (!P)
        return run.result;
    // Read before the stages overwrite rows 0..5 of the copy.
    const float D = params->p[0][0], Li = params->p[1][0], Fa = params->p[2][0];
    const int sb = srcBytesPerPixel, db = dstBytesPerPixel;

    // The caller's own record stays untouched for the final blend.
    MP_Params c = *params;
    // LocalContrast walks with the caller's kernel widths (prepared for this operator's own border).
    c.p[0][0] = 1.0f;
    // D = 0 gives 0.25, D = 1 gives 1.0.
    c.p[1][0] = 0.75f * D + 0.25f;
    setCurve(c, 2, kMaskCurve);
    setFullEffect(c, 3, 4);
    int r = MP_MT_calcPixelLocalContrast(width, height, src, P, sb, db, &c);
    if (r != MP_SUCCESS)
        return r;

    run.restore();
    c.p[0][0] = 1.0f;
    // D = 0 gives 0.5, D = 1 gives 0.35.
    c.p[1][0] = 0.5f - 0.15f * D;
    setCurve(c, 2, kMaskCurve);
    setFullEffect(c, 3, 4);
    if ((r = MP_MT_calcPixelSoftContrast(width, height, P, P, db, db, &c)) != MP_SUCCESS)
        return r;

    run.restore();
    c.p[0][0] = 1.0f;
    c.p[1][0] = 0.0f;
    c.p[2][0] = Li;
    c.p[3][0] = 0.5f;
    setFullEffect(c, 4, 5);
    if ((r = MP_MT_calcPixelLightShadow(width, height, P, P, db, db, &c)) != MP_SUCCESS)
        return r;

    run.restore();
    c.p[0][0] = Fa;
    c.p[1][0] = 0.5f;
    setFullEffect(c, 2, 3);
    if ((r = MP_MT_calcPixelColorLightShadow(width, height, P, P, db, db, &c)) != MP_SUCCESS)
        return r;

    run.restore();
    // Scales the four inner points by q: Li = 1 gives q = 0.6, so 0.4 maps to 0.24; the ends stay
    // (0, 0) and (1, 1).
    const float q = 1.0f - 0.4f * Li;
    const float darken[12] = {0.0f, 0.0f, 0.2f, 0.2f * q, 0.4f, 0.4f * q, 0.6f, 0.6f * q, 0.8f, 0.8f * q, 1.0f, 1.0f};
    setCurve(c, 0, darken);
    setFullEffect(c, 1, 2);
    if ((r = MP_MT_calcPixelGradationLagrange(width, height, P, P, db, db, &c)) != MP_SUCCESS)
        return r;

    run.restore();
    // The luminance range of P as it stands now is handed to the black/white point stage in the
    // copy's lummin and lummax.
    MP_GetLuminanceMinMax(float(width), float(height), P, &c.lummin, &c.lummax);
    setFullEffect(c, 0, 1);
    if ((r = MP_MT_calcPixelautomaticbwpoint(width, height, P, P, db, db, &c)) != MP_SUCCESS)
        return r;

    // The row argument to the blend step differs per operator: 4 here, 4 in Pastell, 9 in
    // BWcorrection, 8 in ToneCalibrate and 3 in AutoRGBTransform.
    return MP_MT_TonalBlendStep(width, height, src, P, dst, 4, params, false);
}

// ---- Pastell ---------------------------------------------------------------------------------------------

int MP_MT_calcPixelPastell(int width, int height, unsigned short* src, unsigned short* dst, int /*srcBytesPerPixel*/,
                           int dstBytesPerPixel, MP_Params* params)
{
    Run run;
    unsigned short* const P = run.open(width, height, src, dst, dstBytesPerPixel, params, true);
    if (!P)
        return run.result;
    const float t = params->p[0][0], depth = params->p[1][0], size = params->p[2][0];
    const int db = dstBytesPerPixel;
    MP_Params c = *params;

    // The slice reads its width, images and strength from the shared tonal context, so these
    // fields must be set before the row passes start.
    MP_TonalContext& ctx = MP_TonalCtx;
    ctx.width = width;
    ctx.height = height;
    ctx.src = src;
    ctx.dst = P;
    ctx.pastStrength = t;
    TaskFuncParams block{};
    block.params = &c;
    block.context = &MP_TonalCtx;
    MP_MT_RunRowPasses(MP_MT_PastellSlice, block, height, MP_ProgressCadence::None);
    run.report(0.4f);

    // size = 0 gives 0.05, size = 1 gives 1.0.
    c.p[0][0] = size * size * 0.95f + 0.05f;
    // With depth = 1 and t = 1 this is 0.5 - 1.5 * 0.25 = 0.125.
    c.p[1][0] = 0.5f - (depth * 1.4f + 0.1f) * (t * 0.25f);
    setCurve(c, 2, kFlatCurve);
    setFullEffect(c, 3, 4);
    run.restore();
    int r = MP_MT_calcPixelSoftContrast(width, height, P, P, db, db, &c);
    if (r == MP_SUCCESS) {
        run.report(0.9f);
        r = MP_MT_TonalBlendStep(width, height, src, P, dst, 4, params, false);
    }
    // Reported on every path past the opening, whether the stages succeeded or failed.
    run.report(1.0f);
    return r;
}

// ---- BWcorrection ----------------------------------------------------------------------------------------

int MP_MT_calcPixelBWcorrection(int width, int height, unsigned short* src, unsigned short* dst,
                                int /*srcBytesPerPixel*/, int dstBytesPerPixel, MP_Params* params)
{
    Run run;
    unsigned short* const P = run.open(width, height, src, dst, dstBytesPerPixel, params, true);
    if (!P)
        return run.result;
    auto* bins = static_cast<int*>(run.blocks[1] = MP_Malloc(sizeof(int) * kLumBins));
    if (!bins) {
        run.report(1.0f);
        return MP_OUTOFMEMORY;
    }
    const MP_Params& in = *params;
    // Reversed mapping: v = 0 gives 1.1, v = 0.5 gives 0 and v = 1 gives -1.1; rows 0 and 4 map
    // the other way round.
    auto colourTerm = [](float v) { return ((1.0f - v) * 2.0f - 1.0f) * 1.1f; };
    const float wW = (2.0f * in.p[0][0] - 1.0f) * 1.1f;
    const float wC = colourTerm(in.p[1][0]), wM = colourTerm(in.p[2][0]), wY = colourTerm(in.p[3][0]);
    const float bK = (2.0f * in.p[4][0] - 1.0f) * 1.1f;
    const float bC = colourTerm(in.p[5][0]), bM = colourTerm(in.p[6][0]), bY = colourTerm(in.p[7][0]);

    // The median is taken from the source, before any stage.
    const int median = MP_BWcorrectionMedianBin(width, height, src, in, bins);
    // Median bin 8192 gives L = 0, and bin 0 gives -1; L stays in [-1, 1).
    const float L = (float(median) / 16384.0f - 0.5f) * 2.0f;

    const int db = dstBytesPerPixel;
    // Each stage lambda sets `input` to P after it runs, so the next stage works in place.
    unsigned short* input = src;   // the first stage that runs reads the source, every later one P
    int result = MP_SUCCESS;
    MP_Params c;
    // Every stage starts from the caller's record with all eleven rows cleared.
    auto freshCopy = [&]() {
        c = in;
        for (auto& row : c.p)
            std::fill(row, row + MP_MAX_PARAMETERSETS, 0.0f);
    };
    auto colourStage = [&](float uR, float uG, float uB, bool highlights) {
        freshCopy();
        float xy[12];
        const float u[3] = {uR, uG, uB};
        for (int k = 0; k < 3; ++k) {
            highlights ? highlightShape(L, u[k], xy) : shadowShape(L, u[k], xy);
            setCurve(c, k, xy);
        }
        setFullEffect(c, 3, 4);
        run.restore();
        result = MP_MT_calcPixelColorGradation(width, height, input, P, db, db, &c);
        input = P;
    };
    auto brightnessStage = [&](float u, bool highlights) {
        freshCopy();
        float xy[12];
        highlights ? highlightShape(L, u, xy) : shadowShape(L, u, xy);
        setCurve(c, 0, xy);
        setFullEffect(c, 1, 2);
        run.restore();
        result = MP_MT_calcPixelGradationLagrange(width, height, input, P, db, db, &c);
        input = P;
    };

    if (termSet(wC) || termSet(wM) || termSet(wY))
        colourStage((wY + wM) * 0.5f, (wY + wC) * 0.5f, (wM + wC) * 0.5f, true);
    if (result == MP_SUCCESS) {
        run.report(0.3f);
        if (termSet(wW))
            brightnessStage(wW, true);
    }
    if (result == MP_SUCCESS) {
        run.report(0.5f);
        if (termSet(bC) || termSet(bM) || termSet(bY))
            colourStage((bY + bM) * 0.5f, (bY + bC) * 0.5f, (bM + bC) * 0.5f, false);
    }
    if (result == MP_SUCCESS) {
        run.report(0.8f);
        if (termSet(bK))
            brightnessStage(bK, false);
    }
    if (result == MP_SUCCESS) {
        run.report(0.9f);
        // Without any stage the source itself is the processed image.
        result = MP_MT_TonalBlendStep(width, height, src, input, dst, 9, params, false);
    }
    run.report(1.0f);
    return result;
}

// ---- ToneCalibrate ---------------------------------------------------------------------------------------

int MP_MT_calcPixelToneCalibrate(int width, int height, unsigned short* src, unsigned short* dst,
                                 int /*srcBytesPerPixel*/, int dstBytesPerPixel, MP_Params* params)
{
    Run run;
    unsigned short* const P = run.open(width, height, src, dst, dstBytesPerPixel, params, true);
    if (!P)
        return run.result;
    auto* tables = static_cast<float*>(run.blocks[1] = MP_Malloc(sizeof(float) * 4 * std::size_t(kBins)));
    if (!tables) {
        run.report(1.0f);
        return MP_OUTOFMEMORY;
    }
    const MP_Params& in = *params;
    // Sliders in 0..1 become strengths in -1..1, and k becomes 0.1..0.5.
    const float r = 2.0f * in.p[0][0] - 1.0f, g = 2.0f * in.p[1][0] - 1.0f;
    const float b = 2.0f * in.p[2][0] - 1.0f, l = 2.0f * in.p[3][0] - 1.0f;
    const float k = 0.4f * in.p[4][0] + 0.1f;
    const bool display = in.p[5][0] >= 0.5f;
    // Clamping keeps each calibration point off 0 and 1, so the curve's x positions stay
    // increasing.
    const float cr = MP_fclamp(in.p[6][2], 0.01f, 0.99f);
    const float cg = MP_fclamp(in.p[6][3], 0.01f, 0.99f);
    const float cb = MP_fclamp(in.p[6][4], 0.01f, 0.99f);
    const float cl = (cr + cg + cb) / 3.0f;
    float curves[4][12];
    MP_ToneCalibrateCurve(cr, r, k, curves[0]);
    MP_ToneCalibrateCurve(cg, g, k, curves[1]);
    MP_ToneCalibrateCurve(cb, b, k, curves[2]);
    MP_ToneCalibrateCurve(cl, l, k, curves[3]);

    const int db = dstBytesPerPixel;
    MP_Params c = in;
    // Rows 0..2 carry the red, green and blue curves; afterwards the luminance curve replaces row
    // 0 for the single-curve stage.
    for (int ch = 0; ch < 3; ++ch)
        std::copy(curves[ch], curves[ch] + 12, &c.p[ch][0]);
    setFullEffect(c, 3, 4);
    int result = MP_MT_calcPixelColorGradation(width, height, src, P, db, db, &c);
    if (result == MP_SUCCESS) {
        std::copy(curves[3], curves[3] + 12, &c.p[0][0]);
        setFullEffect(c, 1, 2);
        run.restore();
        result = MP_MT_calcPixelGradationLagrange(width, height, P, P, db, db, &c);
    }
    if (result == MP_SUCCESS) {
        // The marks keep one pixel off the border; an image without an inside row or column gets none.
        if (display && width >= 3 && height >= 3)
            drawCurves(P, width, height, tables, curves);
        run.report(0.9f);
        result = MP_MT_TonalBlendStep(width, height, src, P, dst, 8, params, false);
    }
    run.report(1.0f);
    return result;
}

// ---- AutoRGBTransform ------------------------------------------------------------------------------------

namespace {

// Cumulative per-channel histograms of every `step`-th pixel of every `step`-th row; returns the samples.
std::int64_t cumulativeHistograms(int width, int height, const unsigned short* rgb, int step, std::uint32_t* hist)
{
    std::memset(hist, 0, sizeof(std::uint32_t) * 3 * std::size_t(kBins));
    std::int64_t n = 0;
    for (int y = 0; y < height; y += step) {
        const unsigned short* row = rgb + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; x += step) {
            const unsigned short* px = row + std::size_t(x) * 3;
            ++hist[px[0]];
            ++hist[kBins + px[1]];
            ++hist[2 * kBins + px[2]];
            ++n;
        }
    }
    for (int ch = 0; ch < 3; ++ch) {
        std::uint32_t* h = hist + std::size_t(ch) * kBins;
        // After the running sum, entry i counts the samples at or below value i.
        for (int i = 1; i < kBins; ++i)
            h[i] += h[i - 1];
    }
    return n;
}

// Returns the smallest value whose cumulative count reaches `count`, so a count of 0 gives 0; a
// count never reached gives 65535.
int firstReaching(const std::uint32_t* cumulative, std::int64_t count)
{
    for (int i = 0; i < kBins; ++i)
        if (std::int64_t(cumulative[i]) >= count)
            return i;
    return kBins - 1;
}

} // namespace

int MP_MT_calcPixelAutoRGBTransform(int width, int height, unsigned short* src, unsigned short* dst,
                                    int /*srcBytesPerPixel*/, int dstBytesPerPixel, MP_Params* params)
{
    Run run;
    unsigned short* const P = run.open(width, height, src, dst, dstBytesPerPixel, params, false);
    if (!P)
        return run.result;
    // Three channel tables, each kBins long.
    auto* hist = static_cast<std::uint32_t*>(run.blocks[1] = MP_Malloc(sizeof(std::uint32_t) * 3 * std::size_t(kBins)));
    if (!hist)
        return MP_OUTOFMEMORY;

    // Both sliders read limited to 0..1 (not a number as 0): a record from a file can ask for no more than the
    // list's 11 iterations, and the scratch image is written by at least the first 5.
    const int N = 5 + int(6.0f * MP_FrameSlider01(params->p[1][0]));
    const std::int64_t T = std::int64_t(MP_FrameSlider01(params->p[0][0]) * 65536.0f);

    // Black and white points come from every source pixel; the medians in the loop use every
    // second pixel of every second row of P.
    cumulativeHistograms(width, height, src, 1, hist);
    const double pixels = double(width) * double(height);
    // For 1000 x 1000 pixels, black is the first value reached by 2500 samples and white the first
    // reached by 999990.
    const auto lo = std::int64_t(double(width) * 0.0025 * double(height));
    const auto hi = std::int64_t(pixels * 0.99999);
    float black[3], white[3], gamma[3] = {0.5f, 0.5f, 0.5f};
    for (int ch = 0; ch < 3; ++ch) {
        const std::uint32_t* h = hist + std::size_t(ch) * kBins;
        black[ch] = float(firstReaching(h, lo)) / 65535.0f;
        white[ch] = float(firstReaching(h, hi)) / 65535.0f;
    }

    // The global span is split into N equal parts; iteration `it` reports over [offset + it *
    // scale, offset + (it + 1) * scale).
    MP_DriverProgress& progress = MP_DriverProgressContext;
    if (N > 0)
        progress.scale /= float(N);
    const MP_DriverProgress iterationSpan = progress;
    // The gamma step halves each round: over five rounds gamma moves at most 0.25 + 0.125 + 0.0625
    // + 0.03125 + 0.015625 = 0.484375 from 0.5.
    float step = 0.25f;
    const int db = dstBytesPerPixel;
    MP_Params c = *params;
    for (int it = 0; it < N; ++it) {
        for (int ch = 0; ch < 3; ++ch) {
            // Per channel, black, gamma and white fill three rows in turn (rows 0..8); row 9 is
            // the combo and row 10 the geometry.
            c.p[3 * ch][0] = black[ch];
            c.p[3 * ch + 1][0] = gamma[ch];
            c.p[3 * ch + 2][0] = white[ch];
        }
        setFullEffect(c, 9, 10);
        progress.step = iterationSpan.step;
        progress.scale = iterationSpan.scale;
        progress.offset = iterationSpan.offset + float(it) * iterationSpan.scale;
        // Every round starts again from the source, so only the latest gamma values shape P.
        const int r = MP_MT_calcPixelRGBTransform(width, height, src, P, db, db, &c);
        if (r != MP_SUCCESS)
            return r;
        const std::int64_t n = cumulativeHistograms(width, height, P, 2, hist);
        for (int ch = 0; ch < 3; ++ch) {
            const int med = firstReaching(hist + std::size_t(ch) * kBins, std::int64_t(double(n) * 0.5));
            // A median above the target T lowers that channel's gamma, and one at or below it
            // raises gamma; slider 0.5 sets T to 32768.
            gamma[ch] += med > T ? -step : step;
        }
        step *= 0.5f;
        progress.offset += progress.scale;
    }
    return MP_MT_TonalBlendStep(width, height, src, P, dst, 3, params, false);
}

// Called from MP_RegisterTonalFamily.
bool MP_RegisterCompoundColourDrivers()
{
    // `&& ok` keeps the call on the left, so every driver is registered even after a failure; the
    // result is true only if all five succeed.
    bool ok = MP_RegisterDriver("MP_calcPixelPolfilter", MP_MT_calcPixelPolfilter);
    ok = MP_RegisterDriver("MP_calcPixelPastell", MP_MT_calcPixelPastell) && ok;
    ok = MP_RegisterDriver("MP_calcPixelBWcorrection", MP_MT_calcPixelBWcorrection) && ok;
    ok = MP_RegisterDriver("MP_calcPixelToneCalibrate", MP_MT_calcPixelToneCalibrate) && ok;
    ok = MP_RegisterDriver("MP_calcPixelAutoRGBTransform", MP_MT_calcPixelAutoRGBTransform) && ok;
    return ok;
}
