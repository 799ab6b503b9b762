/*
 * Runs iterative tone mapping in N rounds, all writing one working image. Each round starts from a
 * fresh copy of the caller's record and runs a base tone-mapping step, then the optional soft
 * detail, local contrast, vibrance, gradation, light/shadow and balance steps, and finally the
 * mode's aura and detail steps; each step rewrites rows from the round index and the stored
 * settings. The four buffers exist before any step runs and are freed on every return. Afterwards
 * a row-5 luminance mask pulls the result towards the source, and the tonal blend writes the
 * destination.
 */
#include "tonemap_iterative.h"

#include "aura_glare.h"
#include "balance.h"
#include "colour_ops.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "gradation.h"
#include "hdr_context.h"
#include "kernel_widths.h"
#include "light_shadow.h"
#include "local_contrast.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "retinex.h"
#include "shared_workers.h"
#include "slice_workers.h"
#include "soft_contrast.h"
#include "tonemap_fattal.h"
#include "weighted_bw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Aggregate initialisation is positional, so this order must match the field order of
// MP_TMIterSteps.
const MP_TMIterSteps kRealSteps = {
    MP_MT_calcTMfattalIter,
    MP_MT_calcLumRetinexInto,
    MP_MT_calcRetinexInto,
    MP_MT_calcPixelSoftDetailPrecalc,
    MP_MT_calcPixelLocalContrastPrecalc,
    MP_MT_calcPixelColorVibrance,
    MP_MT_calcPixelGradationLagrange,
    MP_MT_calcPixelLightShadowPrecalc,
    MP_MT_calcPixelBalanceShadowLight,
    MP_MT_calcPixelGaussAuraPrecalc,
    MP_MT_calcPixelSoftContrastPrecalc,
};
// Process-wide: a table set by MP_TestSetTMIterSteps stays in force for every later run until
// MP_TestResetTMIterSteps.
MP_TMIterSteps g_steps = kRealSteps;

// kMidTones is 0 at both ends, so it acts on mid-tones only; kDarkTones falls from 1 at black to 0
// at white; kFull acts everywhere.
constexpr float kMidTones[6] = {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f};
constexpr float kDarkTones[6] = {1.0f, 0.9f, 0.65f, 0.35f, 0.1f, 0.0f};
constexpr float kFull[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

// Six points at x = 0, 0.2, ... 1 with the given y values.
void writeCurve(MP_Params& p, int row, const float* y)
{
    for (int i = 0; i < 6; ++i) {
        // The x and y values alternate in one row, 12 entries, with x = 0, 0.2, ... 1.0.
        p.p[row][2 * i] = 0.2f * float(i);
        p.p[row][2 * i + 1] = y[i];
    }
}

void writeFlatCurve(MP_Params& p, int row, float y)
{
    const float ys[6] = {y, y, y, y, y, y};
    writeCurve(p, row, ys);
}

// Layer method 0 at 100 % opacity.
void writeBlend(MP_Params& p, int row)
{
    p.p[row][0] = 0.0f;
    p.p[row][1] = 100.0f;
}

// No geometry sets.
void writeEmpty(MP_Params& p, int row)
{
    // Clears the whole row, so any geometry sets copied from the caller's record are dropped for
    // this step.
    std::memset(p.p[row], 0, sizeof p.p[row]);
}

// The mode steps' strength row: ((k + 1) / N)^e x g, the power in double.
float growingStrength(int k, int N, float e, float g)
{
    // Example: k = 0, N = 4, e = 2, g = 1 gives (1/4)^2 = 0.0625. The last round, k = N - 1,
    // always gives g.
    return float(std::pow(double(k + 1) / double(N), double(e)) * double(g));
}

// g and e shape the growing strength of the detail steps. The other fields are amounts; zero skips
// their step, and the two detail amounts also skip below 0.001.
struct IterSettings {
    int N;
    float g, e, softdetail, localcontrast, gradation, lscontrast, shadows, lights, balanceshadows, balancelights,
        aura, vibrance;
};

IterSettings readSettings()
{
    IterSettings s{};
    MP_GetIterContrastSettings(&s.N, &s.g, &s.e, &s.softdetail, &s.localcontrast, &s.gradation, &s.lscontrast,
                               &s.shadows, &s.lights, &s.balanceshadows, &s.balancelights, &s.aura, &s.vibrance);
    s.N = std::max(s.N, 1);   // a count below 1 would divide by zero in Q and the portions
    return s;
}

// The four buffers of one run, freed on every way out.
struct IterBuffers {
    // Slots not yet allocated stay null, so an early return hands the destructor a mix of blocks
    // and nulls.
    void* blocks[4] = {};
    ~IterBuffers()
    {
        for (void* b : blocks) MP_Free(b);
    }
    unsigned short* at(int k) const { return static_cast<unsigned short*>(blocks[k]); }
};

}   // namespace

void MP_TestSetTMIterSteps(const MP_TMIterSteps& steps)
{
    g_steps = steps;
}

void MP_TestResetTMIterSteps()
{
    g_steps = kRealSteps;
}

// ---- Luminance mask --------------------------------------------------------------------------------------------

void MP_MT_LuminanceMaskSlice(TaskFuncParams t)
{
    // For each pixel of rows [start, end), Y is the source's weighted luminance in 16 bits. The
    // curve at Y gives a 14-bit share m, and each channel becomes (m work + (16384 - m) src) >>
    // 14. A curve value of 0.5 gives m = 8192, the mean of both.
    const MP_HdrContext& c = *static_cast<const MP_HdrContext*>(t.context);
    // 16383, not 16384: white reads a little below the table's end. Weights that are not finite count as 0.
    auto weight = [](float w) {
        const float v = w * 16383.0f;
        return std::isfinite(v) ? std::int64_t(std::clamp(v, -1e9f, 1e9f)) : std::int64_t(0);
    };
    const std::int64_t wr = weight(t.params->lumr), wg = weight(t.params->lumg), wb = weight(t.params->lumb);
    const std::size_t width = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t first = 3 * std::size_t(y) * width;
        const unsigned short* src = c.sourcePixels + first;
        unsigned short* work = c.imagePixels + first;
        for (std::size_t x = 0; x < 3 * width; x += 3) {
            const std::int64_t sum = std::int64_t(src[x]) * wr + std::int64_t(src[x + 1]) * wg +
                                     std::int64_t(src[x + 2]) * wb;
            const int Y = int((sum >> 14) & 0xFFFF);   // arithmetic shift: weights may be negative
            // A curve value outside 0..1 puts m outside 0..16384, which extrapolates past both
            // images; the clamp below keeps the store in 16 bits.
            const int m = int(MP_CurveTable[Y] * 16384.0f);
            for (int ch = 0; ch < 3; ++ch) {
                const int v = (m * int(work[x + ch]) + (16384 - m) * int(src[x + ch])) >> 14;
                work[x + ch] = static_cast<unsigned short>(std::clamp(v, 0, 65535));
            }
        }
    }
}

void MP_MT_calcLuminanceMask(int width, int height, const unsigned short* source, unsigned short* working,
                             MP_Params* params)
{
    // Null or empty input leaves the working image as it is.
    if (!source || !working || !params || width < 1 || height < 1)
        return;
    bool allAbove = true;
    // When all six points exceed 0.999 the mask would keep nearly all of the working image, so no
    // tables or passes run.
    for (int i = 0; i < 6; ++i) allAbove = allAbove && params->p[5][2 * i + 1] > 0.999f;
    if (allAbove)
        return;
    MP_HdrContext& c = MP_HdrCtx;
    c.width = width;
    c.height = height;
    c.sourcePixels = source;
    c.imagePixels = working;
    // The table pass runs first so the band workers read the curve of this record's row 5.
    const TaskFuncParams block = MP_FrameBlock(&MP_HdrBlock, &c, params);
    MP_FrameRunTablePass(MP_MT_MaskTableSliceRow5, block);
    MP_FrameRunBandPasses(MP_MT_LuminanceMaskSlice, block, height, MP_ProgressCadence::None);
}

// ---- Driver ----------------------------------------------------------------------------------------------------

int MP_MT_calcTMiter(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                     MP_Params* params, int brilliance, int contrast, int baseOperator)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    // An empty image returns success with the destination untouched.
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // Pp runs from 0.01 at slider 0 to 1 at slider 1 and scales the soft-detail and mode-detail
    // strengths.
    const float Pp = 0.99f * params->p[1][0] + 0.01f;
    const IterSettings s = readSettings();
    const int N = s.N;

    // Retinex image, luminance plane, colour-map image, working image: all before any work. The working image is
    // sized for RGB48 whatever d says, since every step writes RGB48.
    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);
    IterBuffers buffers;
    const std::size_t sizes[4] = {imageBytes, MP_FrameImageBytes(width, height, 2), imageBytes, imageBytes};
    // Any failed allocation returns MP_OUTOFMEMORY before any step runs, and the destructor frees
    // the blocks already obtained.
    for (int k = 0; k < 4; ++k)
        if (!(buffers.blocks[k] = MP_Malloc(sizes[k])))
            return MP_OUTOFMEMORY;
    unsigned short* retinex = buffers.at(0);
    unsigned short* luminance = buffers.at(1);
    unsigned short* colourMap = buffers.at(2);
    unsigned short* working = buffers.at(3);
    // Recopied at the start of every round. Rows a step rewrites carry into the later steps of
    // that round but never into the caller's record, which the mask and blend still read.
    auto copy = std::make_unique<MP_Params>();

    // Progress: every step gets one portion of the running operator's span; the bookkeeping stays here, so a
    // callee that moves the stored span cannot shift the later steps.
    const bool softDetail = s.softdetail >= 0.001f;
    const bool localContrast = s.localcontrast >= 0.001f;
    const bool gradation = s.gradation != 0.0f;
    const bool lightShadow = s.lscontrast != 0.0f || s.shadows != 0.0f || s.lights != 0.0f;
    const bool vibrance = s.vibrance != 0.0f;
    const bool balance = s.balanceshadows != 0.0f || s.balancelights != 0.0f;
    // Portions per round: one for the base step, one (added at the round's end) for the mode's
    // detail step, and one per enabled optional step, with any non-zero aura counted.
    const int T = 2 + int(gradation) + int(lightShadow) + int(s.aura != 0.0f) + int(vibrance) + int(balance) +
                  int(softDetail) + int(localContrast);
    const MP_DriverProgress span = MP_DriverProgressContext;
    // Example: scale 1, N = 2, T = 4 gives portion 0.125, so eight portions fill the span.
    const float portion = span.scale / float(N * T);
    int portionsDone = 0;
    // Points the shared progress context at the next unused portion; called right before each
    // step.
    auto enterStep = [&] { MP_DriverProgressContext = {span.step, span.offset + float(portionsDone) * portion, portion}; };

    const float Q = 0.25f * float(N);
    // Example: N = 4 gives Q = 1 and B = 0.4, or 0.25 in brilliance mode; N = 1 gives Q = 0.25 and
    // B = 1 in both modes.
    const float B = std::min(1.0f, (brilliance ? 0.25f : 0.4f) / Q);
    for (int k = 0; k < N; ++k) {
        *copy = *params;
        MP_Params& p = *copy;
        // Only the first round reads the source; later rounds work on the working image in place,
        // so src is never written here.
        unsigned short* in = k == 0 ? src : working;

        // Base step.
        writeFlatCurve(p, 5, B);
        writeBlend(p, 6);
        writeEmpty(p, 7);
        enterStep();
        int rc;
        // baseOperator 1 selects luminance Retinex and 2 Retinex; any other value selects the
        // Fattal step.
        switch (baseOperator) {
        case 1: rc = g_steps.lumRetinex(width, height, in, working, c, d, &p, retinex, colourMap); break;
        case 2: rc = g_steps.retinex(width, height, in, working, c, d, &p, retinex); break;
        default: rc = g_steps.fattal(width, height, in, working, c, d, &p, luminance, colourMap); break;
        }
        if (rc != MP_SUCCESS)
            return rc;   // the chain stops at its first failure; the destination stays as it was
        ++portionsDone;

        if (softDetail) {
            p.p[0][0] = growingStrength(k, N, s.e, s.g);
            // Example: Pp = 1, N = 4, softdetail = 1 gives 0.25 * 0.5 + 0.5 = 0.625.
            p.p[1][0] = std::min(1.0f, std::sqrt(Pp) / float(N)) * s.softdetail * 0.5f + 0.5f;
            writeCurve(p, 2, kMidTones);
            writeBlend(p, 3);
            writeEmpty(p, 4);
            enterStep();
            if ((rc = g_steps.softDetail(width, height, working, working, c, d, &p, luminance, colourMap, retinex)))
                return rc;
            ++portionsDone;
        }
        if (localContrast) {
            // r grows from 0.05 at k = 0 (for e > 0) to 0.30 in the last round. max(1, N - 1)
            // keeps N = 1 from dividing by zero.
            const float r = float(std::pow(double(k) / double(std::max(1, N - 1)), double(s.e)) * 0.25 + 0.05);
            p.p[0][0] = r;
            // The reach is r times 500 pixels, scaled for preview and unit; a non-finite value
            // becomes 0 and the rest is clamped to -1..1000 before the kernel widths are set.
            const float reach = r * 500.0f * p.previewscalingfactor * p.unit_kernel_multiplier;
            MP_calcKernelWidths(std::isfinite(reach) ? int(std::clamp(reach, -1.0f, 1000.0f)) : 0, &p);
            p.p[1][0] = s.localcontrast * 0.75f / float(N) + 0.25f;
            writeCurve(p, 2, kMidTones);
            writeBlend(p, 3);
            writeEmpty(p, 4);
            enterStep();
            if ((rc = g_steps.localContrast(width, height, working, working, c, d, &p, luminance, colourMap,
                                            retinex)))
                return rc;
            ++portionsDone;
        }
        if (vibrance) {
            // Example: vibrance 3, N = 2 gives (4^(1/2) - 1) * 0.5 + 0.5 = 1.0; vibrance 0 would
            // give 0.5.
            p.p[0][0] = float((std::pow(double(s.vibrance) + 1.0, 1.0 / double(N)) - 1.0) * 0.5 + 0.5);
            writeCurve(p, 1, kFull);
            writeBlend(p, 2);
            writeEmpty(p, 3);
            enterStep();
            if ((rc = g_steps.vibrance(width, height, working, working, c, d, &p)))
                return rc;
            ++portionsDone;
        }
        if (gradation) {
            const float h = s.gradation / float(N);
            // The inner points rise by h times a coefficient set picked by the sign of h, while
            // the ends stay at 0 and 1. Example: h = 0.5 gives 0.28, 0.505, 0.695, 0.87.
            const float a[4] = {h < 0.0f ? 0.15f : 0.16f, h < 0.0f ? 0.24f : 0.21f, h < 0.0f ? 0.26f : 0.19f,
                                h < 0.0f ? 0.19f : 0.14f};
            const float ys[6] = {0.0f, 0.2f + a[0] * h, 0.4f + a[1] * h, 0.6f + a[2] * h, 0.8f + a[3] * h, 1.0f};
            writeCurve(p, 0, ys);
            writeBlend(p, 1);
            writeEmpty(p, 2);
            enterStep();
            if ((rc = g_steps.gradation(width, height, working, working, c, d, &p)))
                return rc;
            ++portionsDone;
        }
        if (lightShadow) {
            p.p[0][0] = 1.0f;
            p.p[1][0] = 0.0f;
            // Lights plus contrast move row 2 and shadows minus contrast move row 3, each divided
            // by N and clamped so the row stays in 0..1. Example: lights 1, contrast 0, N = 2
            // gives 0.75.
            p.p[2][0] = std::clamp((0.5f * s.lights + 0.5f * s.lscontrast) / float(N), -0.5f, 0.5f) + 0.5f;
            p.p[3][0] = std::clamp((0.5f * s.shadows - 0.5f * s.lscontrast) / float(N), -0.5f, 0.5f) + 0.5f;
            writeBlend(p, 4);
            writeEmpty(p, 5);
            enterStep();
            if ((rc = g_steps.lightShadow(width, height, working, working, c, d, &p, luminance, colourMap)))
                return rc;
            ++portionsDone;
        }
        if (balance) {
            // Negative amounts clamp to 0. Example: balanceshadows 0.5, N = 1 gives 0.5^0.66,
            // about 0.63.
            p.p[0][0] = float(std::pow(double(std::clamp(s.balanceshadows / float(N), 0.0f, 1.0f)), 0.66));
            p.p[1][0] = float(std::pow(double(std::clamp(s.balancelights / float(N), 0.0f, 1.0f)), 0.66));
            writeBlend(p, 2);
            writeEmpty(p, 3);
            enterStep();
            if ((rc = g_steps.balance(width, height, working, working, c, d, &p)))
                return rc;
            ++portionsDone;
        }

        // The mode's aura (only a positive amount runs one; a negative one still counts in T) and detail step.
        const bool modes[2] = {contrast != 0, brilliance != 0};
        // The contrast mode runs before the brilliance mode, and both run when both flags are set.
        for (int mode = 0; mode < 2; ++mode) {
            if (!modes[mode])
                continue;
            const bool isContrast = mode == 0;
            if (s.aura > 0.0f) {
                // The aura's radius row grows with the round index from 0.1, by 0.1 per N rounds
                // in contrast mode and by 0.15 in brilliance mode.
                p.p[0][0] = (isContrast ? 0.1f : 0.15f) * float(k) / float(N) + 0.1f;
                p.p[1][0] = s.aura / float(N);
                p.p[2][0] = (isContrast ? 0.1f : 0.2f) * s.aura / float(N);
                writeBlend(p, 3);
                writeEmpty(p, 4);
                enterStep();
                if ((rc = g_steps.aura(2, width, height, working, working, c, d, &p, colourMap, retinex)))
                    return rc;
                ++portionsDone;
            }
            p.p[0][0] = growingStrength(k, N, s.e, s.g);
            // Contrast mode raises row 1 from 0.5 towards at most 1; brilliance mode lowers it
            // towards at least 0. Example: Pp = 1, N = 4 (Q = 1) gives 1.0 and 0.4.
            p.p[1][0] = isContrast ? std::min(0.5f, Pp * 0.5f / Q) + 0.5f : 0.5f - std::min(0.5f, Pp * 0.1f / Q);
            writeCurve(p, 2, isContrast ? kDarkTones : kMidTones);
            writeBlend(p, 3);
            writeEmpty(p, 4);
            enterStep();
            // Contrast mode uses the soft-detail step with the dark-tone curve; brilliance mode
            // uses soft contrast with the mid-tone curve.
            const MP_TMIterThreePlaneStep step = isContrast ? g_steps.softDetail : g_steps.softContrast;
            if ((rc = step(width, height, working, working, c, d, &p, luminance, colourMap, retinex)))
                return rc;
        }
        // Counts the round's final portion, the one reserved for the detail step, even when
        // neither mode ran.
        ++portionsDone;
    }

    // A cancelled run leaves the destination as it was: the working image may hold rows no task wrote.
    if (MP_UI_GetAbort())
        return MP_SUCCESS;
    // The mask and the blend read the caller's own record, not the rewritten copy.
    MP_MT_calcLuminanceMask(width, height, src, working, params);
    if (MP_UI_GetAbort())
        return MP_SUCCESS;
    // Only this call writes dst, from the source and the working image.
    return MP_MT_TonalBlendStep(width, height, src, working, dst, 7, params, false);
}

int MP_MT_calcPixelTMitercontrast(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                                  MP_Params* params)
{
    // Contrast mode on the Fattal base step.
    return MP_MT_calcTMiter(width, height, src, dst, c, d, params, 0, 1, 0);
}

int MP_MT_calcPixelTMiterbrillance(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                                   MP_Params* params)
{
    // Brilliance mode on the Fattal base step.
    return MP_MT_calcTMiter(width, height, src, dst, c, d, params, 1, 0, 0);
}

bool MP_RegisterTMIterDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelTMitercontrast", MP_MT_calcPixelTMitercontrast);
    // The second registration runs even if the first failed; the result is false if either key was
    // unknown.
    ok = MP_RegisterDriver("MP_calcPixelTMiterbrillance", MP_MT_calcPixelTMiterbrillance) && ok;
    return ok;
}
