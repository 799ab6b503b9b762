// Gradation curves: a tone curve as a gain at the pixel's luminance. Expected values are worked by hand from
// the curve's definition (natural spline whose end knots sit at -0.01 and 1.01, divided by x), not by the
// drivers' own code.

#include "gradation.h"

#include "curves_test_support.h"
#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

struct GreyCase {
    const char* what;
    MP_DriverFn driver;
    int comboRow;
    unsigned short in;
    unsigned short lo, hi;   // accepted output range, every channel
};

std::unique_ptr<MP_Params> gradationRecord(MP_DriverFn driver, int comboRow)
{
    auto p = CurvesRecord(comboRow);
    if (driver == MP_MT_calcPixelAdjustLuminance) {
        const float defaults[8] = {0.112f, 0.223f, 0.334f, 0.445f, 0.556f, 0.667f, 0.778f, 0.889f};
        for (int k = 0; k < 8; ++k) p->p[k][0] = defaults[k];
    } else {
        for (int row = 0; row < comboRow; ++row) SetLinearCurve(*p, row);
    }
    return p;
}

// Grey pixels through the linear curve and AdjustLuminance's defaults. The linear curve is not an identity:
// its end knots at -0.01 and 1.01 give S(0) ~ 0.0094, so the darkest levels gain strongly, and white loses
// about 1 %.
TEST(Gradation, GreyPixelsFollowTheCurve)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    MP_UI_SetVariantOptions(0);
    const auto G = MP_MT_calcPixelGradationLagrange;
    const auto A = MP_MT_calcPixelAdjustLuminance;
    const GreyCase cases[] = {
        {"linear 16384", G, 1, 16384, 16342, 16342},  {"linear 32768", G, 1, 32768, 32767, 32768},
        {"linear 65535", G, 1, 65535, 64919, 64919},  {"linear 10", G, 1, 10, 624, 624},
        {"linear 100", G, 1, 100, 709, 709},          {"linear 1000", G, 1, 1000, 1554, 1554},
        {"adjust 1000", A, 8, 1000, 1008, 1012},      {"adjust 16384", A, 8, 16384, 16429, 16433},
        {"adjust 32768", A, 8, 32768, 32798, 32802},  {"adjust 49152", A, 8, 49152, 49166, 49170},
        {"adjust 65535", A, 8, 65535, 65533, 65535},
    };
    for (const GreyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = gradationRecord(c.driver, c.comboRow);
        const Image out = RunChecked(c.driver, *p, Uniform(5, 3, {c.in, c.in, c.in}), 5, 3);
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_GE(out[std::size_t(7 * 3 + ch)], c.lo);
            EXPECT_LE(out[std::size_t(7 * 3 + ch)], c.hi);
        }
        EXPECT_EQ(out, Uniform(5, 3, PixelAt(out, 5, 0, 0)));
    }
}

// Gain entry 0 is 0, whatever the curve: a pixel whose luminance truncates to 0 becomes black.
TEST(Gradation, LuminanceIndexZeroGivesBlack)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    MP_UI_SetVariantOptions(0);
    for (float y0 : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(y0);
        auto p = CurvesRecord(1);
        SetCurve(*p, 0, {y0, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f});
        const Image out = RunChecked(MP_MT_calcPixelGradationLagrange, *p, Uniform(3, 2, {0, 0, 2}), 3, 2);
        EXPECT_EQ(out, Uniform(3, 2, {0, 0, 0}));
    }
}

// The gain carries the luminance along the curve; a channel pushed past full scale stops there while the
// others keep their own products (bright saturated colours lose saturation).
TEST(Gradation, ChannelPastFullScaleStopsAlone)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    MP_UI_SetVariantOptions(0);
    auto p = CurvesRecord(1);
    SetFlatCurve(*p, 0, 1.0f);   // S = 1 everywhere: gain 1 / x
    const Image out = RunChecked(MP_MT_calcPixelGradationLagrange, *p, Uniform(2, 2, {60000, 20000, 10000}), 2, 2);
    // Luminance 0.3333 x 60000 + 0.3334 x 20000 + 0.3333 x 10000 = 29999, gain 65535 / 29999.
    const double gain = 65535.0 / 29999.0;
    EXPECT_EQ(out[0], 65535);
    EXPECT_NEAR(out[1], 20000 * gain, 1.0);
    EXPECT_NEAR(out[2], 10000 * gain, 1.0);

    // The colour form: red flat at 1, green and blue linear, on grey.
    auto c = CurvesRecord(3);
    SetFlatCurve(*c, 0, 1.0f);
    SetLinearCurve(*c, 1);
    SetLinearCurve(*c, 2);
    const Image grey = RunChecked(MP_MT_calcPixelColorGradation, *c, Uniform(3, 3, {16384, 16384, 16384}), 3, 3);
    EXPECT_EQ(grey, Uniform(3, 3, {65535, 16342, 16342}));
}

// Luminance weights that sum above 1 (a record from a file) clamp the table index instead of wrapping a bright
// pixel to the dark end of the table.
TEST(Gradation, OversizedWeightsClampTheIndex)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    MP_UI_SetVariantOptions(0);
    auto p = CurvesRecord(1);
    SetLinearCurve(*p, 0);
    const Image white = RunChecked(MP_MT_calcPixelGradationLagrange, *p, Uniform(2, 2, {65535, 65535, 65535}), 2, 2);
    p->lumr = p->lumg = p->lumb = 0.9f;   // white would index 176944, low 16 bits 45872
    EXPECT_EQ(RunChecked(MP_MT_calcPixelGradationLagrange, *p, Uniform(2, 2, {65535, 65535, 65535}), 2, 2), white);
    auto c = CurvesRecord(3);
    for (int row = 0; row < 3; ++row) SetLinearCurve(*c, row);
    c->lumr = c->lumg = c->lumb = 0.9f;
    EXPECT_EQ(RunChecked(MP_MT_calcPixelColorGradation, *c, Uniform(2, 2, {65535, 65535, 65535}), 2, 2), white);
}

// The logarithmic forms square the curve rows of the caller's record first, and leave them squared.
TEST(Gradation, LogFormsSquareTheCallersRecord)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    MP_UI_SetVariantOptions(0);
    const Image src = Noise(9, 7, 11);

    auto log = CurvesRecord(1);
    SetCurve(*log, 0, {0.1f, 0.3f, 0.5f, 0.6f, 0.9f, 1.0f});
    auto squared = CurvesRecord(1);
    for (int i = 0; i < 12; ++i) squared->p[0][i] = log->p[0][i] * log->p[0][i];

    Image viaLog(src.size()), viaPlain(src.size());
    ASSERT_EQ(MP_MT_calcPixelLogGradationLagrange(9, 7, const_cast<unsigned short*>(src.data()), viaLog.data(), 6, 6,
                                                  log.get()),
              MP_SUCCESS);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(log->p[0][i], squared->p[0][i]) << i;
    EXPECT_EQ(log->p[0][3], 0.3f * 0.3f);   // y of the second point
    EXPECT_EQ(viaLog, RunChecked(MP_MT_calcPixelGradationLagrange, *squared, src, 9, 7));

    // A second call with the same record squares again.
    ASSERT_EQ(MP_MT_calcPixelLogGradationLagrange(9, 7, const_cast<unsigned short*>(src.data()), viaLog.data(), 6, 6,
                                                  log.get()),
              MP_SUCCESS);
    EXPECT_EQ(log->p[0][3], (0.3f * 0.3f) * (0.3f * 0.3f));
    for (int i = 0; i < 12; ++i) squared->p[0][i] = squared->p[0][i] * squared->p[0][i];
    EXPECT_EQ(viaLog, RunChecked(MP_MT_calcPixelGradationLagrange, *squared, src, 9, 7));

    // The colour form squares all 36 values of rows 0..2, then runs as ColorGradation.
    auto logColour = CurvesRecord(3);
    SetCurve(*logColour, 0, {0.0f, 0.3f, 0.5f, 0.7f, 0.8f, 1.0f});
    SetLinearCurve(*logColour, 1);
    SetCurve(*logColour, 2, {0.2f, 0.2f, 0.3f, 0.5f, 0.9f, 0.95f});
    auto squaredColour = std::make_unique<MP_Params>(*logColour);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 12; ++i) squaredColour->p[row][i] = logColour->p[row][i] * logColour->p[row][i];
    ASSERT_EQ(MP_MT_calcPixelLogColorGradation(9, 7, const_cast<unsigned short*>(src.data()), viaLog.data(), 6, 6,
                                               logColour.get()),
              MP_SUCCESS);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 12; ++i) EXPECT_EQ(logColour->p[row][i], squaredColour->p[row][i]) << row << "," << i;
    EXPECT_EQ(viaLog, RunChecked(MP_MT_calcPixelColorGradation, *squaredColour, src, 9, 7));
}

// The colour map replaces the record's weights only when a power bit asks the map to write weights.
TEST(Gradation, ColourMapWeightsOnlyWithAPowerBit)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    Image src = Uniform(16, 12, {60000, 12000, 3000});
    for (int y = 0; y < 12; ++y)
        for (int x = 8; x < 16; ++x) {
            const std::size_t i = (std::size_t(y) * 16 + std::size_t(x)) * 3;
            src[i] = 5000;
            src[i + 1] = 30000;
            src[i + 2] = 50000;
        }
    for (MP_DriverFn driver : {MP_DriverFn(MP_MT_calcPixelGradationLagrange), MP_DriverFn(MP_MT_calcPixelAdjustLuminance),
                               MP_DriverFn(MP_MT_calcPixelLogGradationLagrange)}) {
        const int combo = driver == MP_MT_calcPixelAdjustLuminance ? 8 : 1;
        auto p = gradationRecord(driver, combo);
        if (driver != MP_MT_calcPixelAdjustLuminance)
            SetCurve(*p, 0, {0.0f, 0.35f, 0.6f, 0.75f, 0.9f, 1.0f});
        MP_UI_SetVariantOptions(0);
        const Image plain = RunChecked(driver, *p, src, 16, 12);
        MP_UI_SetVariantOptions(0x100);
        const Image mapped = RunChecked(driver, *p, src, 16, 12);
        EXPECT_NE(mapped, plain);
        // Only blur bits: the map would stay unwritten, so the record's weights serve.
        MP_UI_SetVariantOptions(0x1000);
        EXPECT_EQ(RunChecked(driver, *p, src, 16, 12), plain);
    }
}

struct FailureCase {
    const char* what;
    MP_DriverFn driver;
    int comboRow;
    int options;
    int succeedFirst;   // allocations that succeed before the one that fails
    int result;
};

// Without the scratch block for the gain table(s), or a weight image the operator needs, it returns -1 and
// writes nothing. GradationLagrange goes on without a weight image (the record's weights then serve).
TEST(Gradation, MissingTablesOrWeightImage)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const FailureCase cases[] = {
        {"gain table", MP_MT_calcPixelGradationLagrange, 1, 0, 0, MP_OUTOFMEMORY},
        {"gain table (log)", MP_MT_calcPixelLogGradationLagrange, 1, 0, 0, MP_OUTOFMEMORY},
        {"gain table (adjust)", MP_MT_calcPixelAdjustLuminance, 8, 0, 0, MP_OUTOFMEMORY},
        {"three tables", MP_MT_calcPixelColorGradation, 3, 0, 0, MP_OUTOFMEMORY},
        {"three tables (log)", MP_MT_calcPixelLogColorGradation, 3, 0, 0, MP_OUTOFMEMORY},
        {"weight image (log)", MP_MT_calcPixelLogGradationLagrange, 1, 0, 1, MP_OUTOFMEMORY},
        {"weight image (adjust)", MP_MT_calcPixelAdjustLuminance, 8, 0x100, 1, MP_OUTOFMEMORY},
        // Gain table, weight image, then the spline's small work block.
        {"curve work block (adjust)", MP_MT_calcPixelAdjustLuminance, 8, 0, 2, MP_OUTOFMEMORY},
        {"weight image tolerated", MP_MT_calcPixelGradationLagrange, 1, 0x100, 1, MP_SUCCESS},
    };
    const Image src = Noise(8, 6, 3);
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetVariantOptions(c.options);
        const auto p = gradationRecord(c.driver, c.comboRow);
        MP_ClearBuffer();   // the scratch block must be asked for anew
        MP_TestFailAllocations(1, c.succeedFirst);
        int result = 1;
        const Image out = RunOutOfPlace(c.driver, *p, src, 8, 6, &result);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(result, c.result);
        if (c.result != MP_SUCCESS) {
            EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        } else {
            MP_UI_SetVariantOptions(0);
            EXPECT_EQ(out, RunOutOfPlace(c.driver, *p, src, 8, 6));
        }
    }
}

// Geometry rows, combo rows and the blending worker: a pixel outside the one geometry set takes the
// truncating round trip of its source, and an opacity of 99 % lands between source and full effect.
TEST(Gradation, BlendingWorker)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    MP_UI_SetVariantOptions(0);
    struct Op {
        MP_DriverFn driver;
        int comboRow;
    };
    const Op ops[] = {{MP_MT_calcPixelGradationLagrange, 1}, {MP_MT_calcPixelLogGradationLagrange, 1},
                      {MP_MT_calcPixelAdjustLuminance, 8},   {MP_MT_calcPixelColorGradation, 3},
                      {MP_MT_calcPixelLogColorGradation, 3}};
    const int w = 24, h = 16;
    for (const Op& op : ops) {
        SCOPED_TRACE(op.comboRow);
        auto p = gradationRecord(op.driver, op.comboRow);
        for (int row = 0; row < op.comboRow && op.driver != MP_MT_calcPixelAdjustLuminance; ++row)
            SetCurve(*p, row, {0.0f, 0.4f, 0.6f, 0.75f, 0.9f, 1.0f});
        // Geometry: one small additive set in the top-left corner.
        auto g = std::make_unique<MP_Params>(*p);
        float* set = g->p[op.comboRow + 1];
        set[0] = 1.0f;
        set[1] = 0.1f;
        set[2] = 0.1f;
        set[3] = 1.0f;
        set[4] = 0.5f;
        set[5] = 1.0f;
        set[6] = 0.05f;
        set[7] = 0.05f;
        const Image src = Uniform(w, h, {256, 32768, 65535});
        const Image out = RunChecked(op.driver, *g, src, w, h);
        EXPECT_EQ(PixelAt(out, w, w - 1, h - 1), (Rgb{255, 32767, 65535}));
        EXPECT_NE(PixelAt(out, w, 0, 0), PixelAt(out, w, w - 1, h - 1));

        // Opacity 99 %: 0.99 x effect + 0.01 x source, against the plain worker's effect.
        const Image noisy = Noise(w, h, 5);
        const Image full = RunChecked(op.driver, *p, noisy, w, h);
        auto o = std::make_unique<MP_Params>(*p);
        o->p[op.comboRow][1] = 99.0f;
        const Image blended = RunChecked(op.driver, *o, noisy, w, h);
        for (std::size_t i = 0; i < noisy.size(); ++i) {
            const double expected = 0.99 * full[i] + 0.01 * noisy[i];
            ASSERT_NEAR(blended[i], expected, 2.0) << i;
        }
    }
}

// Progress after band passes 0, 8, 16, ... of the frame's plan: with one thread, 9 passes of about 64 rows.
TEST(Gradation, ProgressEveryEighthPass)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    MP_UI_SetVariantOptions(0);
    const int w = 2, h = 64 * 9 + 5;
    for (MP_DriverFn driver : {MP_DriverFn(MP_MT_calcPixelGradationLagrange), MP_DriverFn(MP_MT_calcPixelAdjustLuminance),
                               MP_DriverFn(MP_MT_calcPixelColorGradation)}) {
        const int combo = driver == MP_MT_calcPixelAdjustLuminance ? 8 : driver == MP_MT_calcPixelColorGradation ? 3 : 1;
        const auto p = gradationRecord(driver, combo);
        MP_FrameSetThreadCount(1);
        MP_DriverProgressContext = {2, 0.5f, 0.25f};
        HDRProgressTestSink sink;
        RunOutOfPlace(driver, *p, Uniform(w, h, {1000, 2000, 3000}), w, h);
        MP_FrameSetThreadCount(0);
        const auto records = sink.records();
        ASSERT_EQ(records.size(), 2);
        // Pass i ends at trunc(h / 9 + i / 9 x h): 64 after pass 0, 581 after pass 8.
        EXPECT_NEAR(records[0].message.progress, 0.5f + 0.25f * 64.0f / 581.0f, 1e-6f);
        EXPECT_NEAR(records[1].message.progress, 0.75f, 1e-6f);
        EXPECT_EQ(records[1].message.step, 2);
    }
}

TEST(Gradation, EmptyImagesAndNullPointers)
{
    EnsureCurvesEngine();
    auto p = gradationRecord(MP_MT_calcPixelGradationLagrange, 1);
    unsigned short px[3] = {1, 2, 3};
    EXPECT_EQ(MP_MT_calcPixelGradationLagrange(0, 5, px, px, 6, 6, p.get()), MP_SUCCESS);
    EXPECT_EQ(MP_MT_calcPixelColorGradation(5, -1, px, px, 6, 6, p.get()), MP_SUCCESS);
    EXPECT_EQ(px[0], 1);
    EXPECT_EQ(MP_MT_calcPixelAdjustLuminance(1, 1, nullptr, px, 6, 6, p.get()), MP_ZEROPOINTER);
}

}   // namespace
