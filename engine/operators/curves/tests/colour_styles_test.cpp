// Colour styles: negative, sepia toning, per-channel gamma and per-channel sigmoid. Expected values are
// worked by hand (14-bit sums for sepia, powers and logistic curves for the others).

#include "colour_styles.h"

#include "curves_test_support.h"
#include "kernel_widths.h"
#include "mp_state.h"
#include "progress.h"
#include "slice_workers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

Image rampImage(int width, int height)
{
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (std::size_t i = 0; i < img.size(); ++i) img[i] = static_cast<unsigned short>((i * 7919) % 65536);
    return img;
}

TEST(ColourStyles, NegativeInverts)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    auto p = CurvesRecord(0);
    const Image src = rampImage(13, 9);
    const Image once = RunChecked(MP_MT_calcPixelNegative, *p, src, 13, 9);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(once[i], 65535 - src[i]) << i;
    EXPECT_EQ(RunChecked(MP_MT_calcPixelNegative, *p, once, 13, 9), src);

    // Opacity 50 %: half the negative and half the source is mid-grey.
    p->p[0][1] = 50.0f;
    const Image half = RunChecked(MP_MT_calcPixelNegative, *p, Uniform(4, 4, {10000, 30000, 60000}), 4, 4);
    for (unsigned short v : half) {
        EXPECT_GE(v, 32766);
        EXPECT_LE(v, 32768);
    }
}

struct SepiaCase {
    const char* what;
    float maskLevel;   // flat mask curve at this level
    float tint[3];
    Rgb in, out;
};

TEST(ColourStyles, SepiaPlainWorker)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    // L = (5460 R + 5462 G + 5460 B) >> 14; tint factors of (0.9, 0.8, 0.6) on 16383: 18567, 16929, 13652.
    const SepiaCase cases[] = {
        {"mask 0 keeps the source", 0.0f, {0.9f, 0.8f, 0.6f}, {30000, 20000, 10000}, {30000, 20000, 10000}},
        {"mask 0, other tint", 0.0f, {0.1f, 1.0f, 0.3f}, {123, 65535, 4567}, {123, 65535, 4567}},
        {"grey tint: (L x 16383) >> 14", 1.0f, {0.5f, 0.5f, 0.5f}, {30000, 20000, 10000}, {19995, 19995, 19995}},
        {"default tint on mid-grey", 1.0f, {0.9f, 0.8f, 0.6f}, {32768, 32768, 32768}, {37129, 33853, 27300}},
        {"default tint on colour", 1.0f, {0.9f, 0.8f, 0.6f}, {30000, 20000, 10000}, {22661, 20662, 16662}},
        // L = 65527: red (65527 x 18567) >> 14 = 74257 and green 67706 stop at full scale, blue 54600.
        {"white, default tint, red and green capped", 1.0f, {0.9f, 0.8f, 0.6f}, {65535, 65535, 65535}, {65535, 65535, 54600}},
    };
    for (const SepiaCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = CurvesRecord(2);
        SetFlatCurve(*p, 0, c.maskLevel);
        p->p[1][2] = c.tint[0];
        p->p[1][3] = c.tint[1];
        p->p[1][4] = c.tint[2];
        const Image out = RunChecked(MP_MT_calcPixelSepia, *p, Uniform(3, 2, c.in), 3, 2);
        EXPECT_EQ(out, Uniform(3, 2, c.out));
    }
}

// Luminance weights summing above 1 (a record from a file) clamp the mask index to the table instead of
// reading past it: white with weights 0.9 reads the mask's last entry, L = 65535.
TEST(ColourStyles, SepiaOversizedWeightsClampTheIndex)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    auto p = CurvesRecord(2);
    SetFlatCurve(*p, 0, 1.0f);
    p->p[1][2] = p->p[1][3] = p->p[1][4] = 0.5f;
    p->lumr = p->lumg = p->lumb = 0.9f;
    // (65535 x 16383) >> 14 = 65531 in every channel.
    EXPECT_EQ(RunChecked(MP_MT_calcPixelSepia, *p, Uniform(2, 2, {65535, 65535, 65535}), 2, 2),
              Uniform(2, 2, {65531, 65531, 65531}));
}

// The blending worker works on floats: at opacity 99 % it lands within rounding of the plain result.
TEST(ColourStyles, SepiaBlendingWorkerAndMaskTable)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    auto p = CurvesRecord(2);
    SetCurve(*p, 0, {0.0f, 0.3f, 0.9f, 1.0f, 0.5f, 0.2f});
    p->p[1][2] = 0.9f;
    p->p[1][3] = 0.8f;
    p->p[1][4] = 0.6f;
    const Image src = rampImage(11, 7);
    const Image plain = RunChecked(MP_MT_calcPixelSepia, *p, src, 11, 7);
    p->p[2][1] = 99.0f;
    const Image blended = RunChecked(MP_MT_calcPixelSepia, *p, src, 11, 7);
    // The plain worker is 14-bit fixed point: its weights sum to 16382/16384 and its tint factors sit on
    // 16383, so it runs up to about 0.03 % below the float path of the blending worker.
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(blended[i], 0.99 * plain[i] + 0.01 * src[i], 3.0 + 0.0004 * plain[i]) << i;

    // The mask lives in the power table's storage: the power-table cache must rebuild afterwards.
    MP_calcPowTable(0.25f);
    const std::vector<float> before(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE);
    RunOutOfPlace(MP_MT_calcPixelSepia, *p, src, 11, 7);
    ASSERT_NE(std::vector<float>(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE), before);
    MP_calcPowTable(0.25f);
    EXPECT_EQ(std::vector<float>(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE), before);
}

struct ValueCase {
    const char* what;
    float rows[3];
    unsigned short in, lo, hi;
};

TEST(ColourStyles, GammaColorCurves)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    // 0.005 = (1 - 1.0) x 1.99 + 0.005; 1.995 at 0.0.
    const ValueCase cases[] = {
        {"gamma 0.005: 0", {1.0f, 1.0f, 1.0f}, 0, 0, 0},
        {"gamma 0.005: 1", {1.0f, 1.0f, 1.0f}, 1, 61999, 61999},
        {"gamma 0.005: 100", {1.0f, 1.0f, 1.0f}, 100, 63444, 63444},
        {"gamma 0.005: 32768", {1.0f, 1.0f, 1.0f}, 32768, 65308, 65308},
        {"gamma 1.995: 100", {0.0f, 0.0f, 0.0f}, 100, 0, 0},
        {"gamma 1.995: 32768", {0.0f, 0.0f, 0.0f}, 32768, 16441, 16441},
        {"gamma 1.995: 65535", {0.0f, 0.0f, 0.0f}, 65535, 65535, 65535},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = CurvesRecord(3);
        for (int k = 0; k < 3; ++k) p->p[k][0] = c.rows[k];
        const Image out = RunChecked(MP_MT_calcPixelGammaColor, *p, Uniform(3, 3, {c.in, c.in, c.in}), 3, 3);
        for (unsigned short v : out) {
            EXPECT_GE(v, c.lo);
            EXPECT_LE(v, c.hi);
        }
    }
    // Defaults (gamma 1): every value comes back as v or v - 1; each channel its own table.
    auto p = CurvesRecord(3);
    for (int k = 0; k < 3; ++k) p->p[k][0] = 0.5f;
    const Image src = rampImage(64, 32);
    const Image out = RunChecked(MP_MT_calcPixelGammaColor, *p, src, 64, 32);
    for (std::size_t i = 0; i < src.size(); ++i) {
        ASSERT_LE(out[i], src[i]) << i;
        ASSERT_GE(out[i] + 1, src[i]) << i;
    }
    p->p[0][0] = 1.0f;   // only red lifted
    const Image redOnly = RunChecked(MP_MT_calcPixelGammaColor, *p, Uniform(2, 2, {100, 100, 100}), 2, 2);
    EXPECT_EQ(PixelAt(redOnly, 2, 1, 1)[0], 63444);
    EXPECT_LE(PixelAt(redOnly, 2, 1, 1)[1], 100);
    EXPECT_GE(PixelAt(redOnly, 2, 1, 1)[1], 99);
}

TEST(ColourStyles, SigmoidColorCurves)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    // Power 1, steepness 2.5: s(x) = 1 / (e^(-2.5 (2x - 1)) + 1), rescaled so 0 -> 0 and 1 -> 1.
    auto p = CurvesRecord(6);
    for (int k = 0; k < 6; ++k) p->p[k][0] = 0.5f;
    const struct {
        unsigned short in, out;
    } mid[] = {{0, 0}, {16384, 11344}, {32768, 32768}, {49152, 54191}};
    for (const auto& c : mid) {
        SCOPED_TRACE(c.in);
        const Image out = RunChecked(MP_MT_calcPixelSigmoidColor, *p, Uniform(2, 3, {c.in, c.in, c.in}), 2, 3);
        EXPECT_EQ(out, Uniform(2, 3, {c.out, c.out, c.out}));
    }
    // 0 stays 0 and full scale stays within one level of it, for any rows in 0..1; the channels differ.
    for (float power : {0.0f, 0.3f, 1.0f})
        for (float steep : {0.0f, 0.6f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << power << " " << steep);
            for (int k = 0; k < 3; ++k) {
                p->p[2 * k][0] = power;
                p->p[2 * k + 1][0] = steep;
            }
            Image src = Uniform(2, 2, {0, 65535, 0});
            src[3] = 65535;
            const Image out = RunChecked(MP_MT_calcPixelSigmoidColor, *p, src, 2, 2);
            EXPECT_EQ(out[0], 0);
            EXPECT_EQ(out[2], 0);
            EXPECT_GE(out[1], 65534);
            EXPECT_GE(out[3], 65534);
        }
    // A negative steepness row from a file is read as 0 (steepness 1), never a flat or falling curve.
    for (int k = 0; k < 6; ++k) p->p[k][0] = 0.5f;
    const Image src = rampImage(9, 5);
    for (int k = 0; k < 3; ++k) p->p[2 * k + 1][0] = 0.0f;
    const Image atZero = RunChecked(MP_MT_calcPixelSigmoidColor, *p, src, 9, 5);
    for (int k = 0; k < 3; ++k) p->p[2 * k + 1][0] = -3.0f;
    EXPECT_EQ(RunChecked(MP_MT_calcPixelSigmoidColor, *p, src, 9, 5), atZero);
}

// The channel power tables are the colour temperature's gamma tables: one function, exponents in group 2.
TEST(ColourStyles, ChannelPowTablesReadGroupTwo)
{
    EnsureCurvesEngine();
    EXPECT_EQ(MP_MT_ChannelPowTablesSlice, &MP_MT_GammaTablesSlice);
    MP_FrameContext ctx;
    ctx.opValue[MP_COLOUR_GROUP1] = 9.0f;   // must not be read
    ctx.opValue[MP_COLOUR_GROUP2] = 2.0f;
    ctx.opValue[MP_COLOUR_GROUP2 + 1] = 1.0f;
    ctx.opValue[MP_COLOUR_GROUP2 + 2] = 0.5f;
    MP_MT_RunChannelPowTables(&ctx, TaskFuncParams{});
    EXPECT_NEAR(MP_PowTable[32768], 0.2500076f, 1e-7f);
    EXPECT_NEAR(MP_CurveTable[32768], 0.5000076f, 1e-7f);
    EXPECT_NEAR(MP_AuxTable[32768], 0.7071122f, 1e-7f);
    EXPECT_EQ(MP_PowTable[0], 0.0f);
    EXPECT_EQ(MP_AuxTable[65535], 1.0f);
}

// Every colour style through its blending worker: outside the one geometry set the source takes the
// truncating round trip; with opacity 99 % the result sits between source and plain result.
TEST(ColourStyles, BlendingWorkers)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    struct Op {
        const char* name;
        MP_DriverFn driver;
        int comboRow;
    };
    const Op ops[] = {{"Negative", MP_MT_calcPixelNegative, 0},
                      {"Sepia", MP_MT_calcPixelSepia, 2},
                      {"GammaColor", MP_MT_calcPixelGammaColor, 3},
                      {"SigmoidColor", MP_MT_calcPixelSigmoidColor, 6}};
    const int w = 20, h = 14;
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        auto p = CurvesRecord(op.comboRow);
        if (op.driver == MP_MT_calcPixelSepia) {
            SetFlatCurve(*p, 0, 1.0f);
            p->p[1][2] = 0.9f;
            p->p[1][3] = 0.8f;
            p->p[1][4] = 0.6f;
        } else if (op.driver == MP_MT_calcPixelGammaColor) {
            p->p[0][0] = 0.8f;
            p->p[1][0] = 0.3f;
            p->p[2][0] = 0.6f;
        } else if (op.driver == MP_MT_calcPixelSigmoidColor) {
            for (int k = 0; k < 6; ++k) p->p[k][0] = 0.2f + 0.1f * float(k);
        }
        auto g = std::make_unique<MP_Params>(*p);
        float* set = g->p[op.comboRow + 1];
        const float geometry[8] = {1.0f, 0.1f, 0.1f, 1.0f, 0.5f, 1.0f, 0.05f, 0.05f};
        for (int i = 0; i < 8; ++i) set[i] = geometry[i];
        const Image out = RunChecked(op.driver, *g, Uniform(w, h, {256, 32768, 65535}), w, h);
        EXPECT_EQ(PixelAt(out, w, w - 1, h - 1), (Rgb{255, 32767, 65535}));
        EXPECT_NE(PixelAt(out, w, 0, 0), PixelAt(out, w, w - 1, h - 1));

        const Image src = rampImage(w, h);
        const Image full = RunChecked(op.driver, *p, src, w, h);
        p->p[op.comboRow][1] = 99.0f;
        const Image blended = RunChecked(op.driver, *p, src, w, h);
        // Sepia's plain worker is fixed point (see above): allow its 0.03 % on top of the rounding.
        const double relative = op.driver == MP_MT_calcPixelSepia ? 0.0004 : 0.0;
        for (std::size_t i = 0; i < src.size(); ++i)
            ASSERT_NEAR(blended[i], 0.99 * full[i] + 0.01 * src[i], 3.0 + relative * full[i]) << i;
    }
}

TEST(ColourStyles, ProgressEveryEighthPassAndEmptyImages)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const int w = 3, h = 64 * 9 + 5;
    for (MP_DriverFn driver : {MP_DriverFn(MP_MT_calcPixelNegative), MP_DriverFn(MP_MT_calcPixelSepia),
                               MP_DriverFn(MP_MT_calcPixelGammaColor), MP_DriverFn(MP_MT_calcPixelSigmoidColor)}) {
        auto p = CurvesRecord(driver == MP_MT_calcPixelNegative ? 0 : driver == MP_MT_calcPixelSepia ? 2 : 6);
        if (driver == MP_MT_calcPixelGammaColor) {
            p = CurvesRecord(3);
            for (int k = 0; k < 3; ++k) p->p[k][0] = 0.5f;
        }
        MP_FrameSetThreadCount(1);
        MP_DriverProgressContext = {1, 0.0f, 1.0f};
        HDRProgressTestSink sink;
        RunOutOfPlace(driver, *p, Uniform(w, h, {1, 2, 3}), w, h);
        MP_FrameSetThreadCount(0);
        const auto records = sink.records();
        ASSERT_EQ(records.size(), 2);
        EXPECT_NEAR(records[0].message.progress, 64.0f / 581.0f, 1e-6f);
        EXPECT_NEAR(records[1].message.progress, 1.0f, 1e-6f);

        unsigned short px[3] = {7, 8, 9};
        EXPECT_EQ(driver(0, 4, px, px, 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(driver(4, 0, px, px, 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(px[0], 7);
    }
}

}   // namespace
