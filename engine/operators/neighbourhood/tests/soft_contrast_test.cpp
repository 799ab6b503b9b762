/*
 * Checks the three soft-contrast drivers (LuminanceContrast, SoftContrast, SoftDetail) and their
 * helpers against worked values, neutral settings, allocation failures, thread counts, progress
 * reports and panorama wrap. Each test builds an MP_Params through record(), which starts from
 * engineRecord() and fills the operator's slider rows, a flat curve and the combo opacity. Most
 * tests then call run(), which processes the image in place as dst and hands the driver a
 * zero-filled src. The fixture saves the progress context, variant options and panorama mode in
 * SetUp and restores them in TearDown, so tests may change those shared settings freely. TearDown
 * also clears allocation-failure injection and resets the thread count.
 */
#include "soft_contrast.h"

#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

using Image = std::vector<unsigned short>;
using Pixel = std::array<int, 3>;

// Six (x, y) control points, with x running from 0 to 1 in steps of 0.2 and every y at 1.0, so the
// curve is flat; record() copies it into the row after the sliders.
const float kFlat[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};

enum class Op { LuminanceContrast, SoftContrast, SoftDetail };

MP_Params engineRecord()
{
    MP_Params p;
    // Zeroing first means every field a test does not set reads as 0; the three luminance weights
    // then sum to exactly 1.0.
    std::memset(&p, 0, sizeof p);
    p.loopstep = 1;
    p.lumr = 0.3333f;
    p.lumg = 0.3334f;
    p.lumb = 0.3333f;
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = 4.0f;
    return p;
}

// The operator list's defaults with rows a, b (and c for LuminanceContrast) changed.
MP_Params record(Op op, float a, float b, float c = 0.5f)
{
    MP_Params p = engineRecord();
    p.p[0][0] = a;
    p.p[1][0] = b;
    // LuminanceContrast has three sliders in rows 0 to 2, so its curve is row 3 and its combo row
    // 4; the other two operators have two sliders and shift both rows up by one. Column 1 of the
    // combo row is the opacity, and 100 applies the full effect.
    if (op == Op::LuminanceContrast) {
        p.p[2][0] = c;
        std::copy(kFlat, kFlat + 12, p.p[3]);
        p.p[4][1] = 100.0f;
    } else {
        std::copy(kFlat, kFlat + 12, p.p[2]);
        p.p[3][1] = 100.0f;
    }
    return p;
}

MP_Params defaults(Op op)
{
    switch (op) {
    case Op::LuminanceContrast: return record(op, 0.5f, 0.5f, 0.5f);
    case Op::SoftContrast: return record(op, 0.75f, 0.375f);
    case Op::SoftDetail: return record(op, 0.4f, 0.75f);
    }
    // Only reached with a value outside the enum.
    return engineRecord();
}

MP_DriverFn driverOf(Op op)
{
    switch (op) {
    case Op::LuminanceContrast: return MP_MT_calcPixelLuminanceContrast;
    case Op::SoftContrast: return MP_MT_calcPixelSoftContrast;
    case Op::SoftDetail: return MP_MT_calcPixelSoftDetail;
    }
    return nullptr;
}

const char* nameOf(Op op)
{
    switch (op) {
    case Op::LuminanceContrast: return "LuminanceContrast";
    case Op::SoftContrast: return "SoftContrast";
    case Op::SoftDetail: return "SoftDetail";
    }
    return "";
}

const Op kAll[] = {Op::LuminanceContrast, Op::SoftContrast, Op::SoftDetail};

Image uniform(int w, int h, Pixel v)
{
    Image img(std::size_t(w) * h * 3);
    // v[i % 3] cycles through R, G and B over the interleaved samples, so every pixel gets v.
    for (std::size_t i = 0; i < img.size(); ++i) img[i] = static_cast<unsigned short>(v[i % 3]);
    return img;
}

Image coloured(int w, int h)
{
    Image img(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned short* px = &img[3 * (std::size_t(y) * w + x)];
            // Each channel uses different multipliers and offsets, so neighbouring pixels and
            // channels differ; % 65536 keeps values in 16 bits. Pixel (1, 0) gets R 977, G 20613
            // and B 42111.
            px[0] = static_cast<unsigned short>((x * 977 + y * 331) % 65536);
            px[1] = static_cast<unsigned short>((x * 613 + y * 1409 + 20000) % 65536);
            px[2] = static_cast<unsigned short>((x * 2111 + y * 97 + 40000) % 65536);
        }
    return img;
}

int run(Op op, Image& dst, int w, int h, MP_Params& p)
{
    Image zeros(dst.size(), 0);   // src is never read: hand it something that would show if it were
    // Returns the driver's status; dst is changed in place.
    return driverOf(op)(w, h, zeros.data(), dst.data(), 6, 6, &p);
}

class SoftContrast : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureNeighbourhoodEngine();
        m_progress = MP_DriverProgressContext;
        m_options = MP_UI_GetVariantOptions();
        m_panorama = MP_UI_GetPanoramaMode();
        // The fields are step, offset and scale, as ProgressAfterEveryEighthPass shows. Step 0
        // over 0 to 1 with no options and no panorama keeps results independent of what earlier
        // tests left behind.
        MP_DriverProgressContext = {0, 0.0f, 1.0f};
        MP_UI_SetVariantOptions(0);
        MP_UI_SetPanoramaMode(0);
    }
    void TearDown() override
    {
        MP_DriverProgressContext = m_progress;
        MP_UI_SetVariantOptions(m_options);
        MP_UI_SetPanoramaMode(m_panorama);
        // Turns failure injection off and puts the thread count back to 0, the value tests restore
        // after forcing a count.
        MP_TestFailAllocations(0, 0);
        MP_FrameSetThreadCount(0);
    }
    MP_DriverProgress m_progress{};
    int m_options = 0;
    int m_panorama = 0;
};

TEST_F(SoftContrast, NeutralSettings)
{
    const int w = 67, h = 45;
    const Image img = coloured(w, h);
    Image a = img;
    MP_Params sc = record(Op::SoftContrast, 0.75f, 0.5f);   // s = 0: gain 1
    ASSERT_EQ(run(Op::SoftContrast, a, w, h, sc), MP_SUCCESS);
    EXPECT_EQ(a, img);
    Image b = img;
    MP_Params sd = record(Op::SoftDetail, 0.4f, 0.5f);      // d = 0: f = 1
    ASSERT_EQ(run(Op::SoftDetail, b, w, h, sd), MP_SUCCESS);
    EXPECT_EQ(b, img);
    Image c = img;
    MP_Params lc = record(Op::LuminanceContrast, 0.0f, 0.5f, 0.5f);   // k = 0, a = 0
    ASSERT_EQ(run(Op::LuminanceContrast, c, w, h, lc), MP_SUCCESS);
    // LuminanceContrast at neutral settings is not bit-exact: each sample may drop by at most one
    // level and never rise.
    for (std::size_t i = 0; i < img.size(); ++i) {
        ASSERT_LE(c[i], img[i]) << i;
        ASSERT_GE(c[i] + 1, img[i]) << i;
    }
}

TEST_F(SoftContrast, GreysWithoutBlur)
{
    struct Case {
        const char* what;
        Op op;
        float a, b, c;
        std::array<int, 3> out;   // for 16384, 32768, 49152
    };
    // The case labels fit s = 8 · (b − 0.5): b = 1 gives 4, b = 0 gives −4, and 0.5 (as in
    // NeutralSettings) gives 0. On a uniform grey no blur can change the guide, so each output
    // follows from the per-pixel formula alone. With the inverted guide, brighter input comes out
    // darker: 16384 becomes 48763 and 49152 becomes 16176.
    const Case cases[] = {
        {"SoftContrast strength 1 (s = 4)", Op::SoftContrast, 0.0f, 1.0f, 0.5f, {0, 32494, 65535}},
        {"SoftContrast strength 0 (s = -4, guide inverted)", Op::SoftContrast, 0.0f, 0.0f, 0.5f, {48763, 32518, 16176}},
        {"LuminanceContrast strength 1, brightness 0.5", Op::LuminanceContrast, 1.0f, 0.0f, 0.5f,
         {40813, 49089, 57317}},
    };
    const int greys[3] = {16384, 32768, 49152};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(greys[k]);
            Image img = uniform(16, 12, {greys[k], greys[k], greys[k]});
            MP_Params p = record(c.op, c.a, c.b, c.c);
            ASSERT_EQ(run(c.op, img, 16, 12, p), MP_SUCCESS);
            // Every sample of the 16 × 12 image must lie within 2 levels of the expected value for
            // its grey.
            for (unsigned short v : img) ASSERT_NEAR(v, c.out[k], 2);
        }
    }
}

TEST_F(SoftContrast, FullStrengthCanBlacken)
{
    // At full strength a coloured pixel maps every sample to 0.
    Image img = uniform(5, 4, {40000, 20000, 10000});   // f = 0
    MP_Params p = record(Op::SoftContrast, 0.0f, 1.0f);
    ASSERT_EQ(run(Op::SoftContrast, img, 5, 4, p), MP_SUCCESS);
    EXPECT_EQ(img, Image(img.size(), 0));
}

TEST_F(SoftContrast, GuideRadius)
{
    // The expected radii fit R = 2 · trunc(longer side · factor / 2). For example, 1000 · 0.1875 /
    // 2 = 93.75 truncates to 93 and gives 186; swapping width and height gives the same.
    EXPECT_EQ(MP_SoftGuideBlurRadius(1000, 800, 0.75f * 0.25f), 186);   // SoftContrast default: 2 passes of 93
    EXPECT_EQ(MP_SoftGuideBlurRadius(800, 1000, 0.75f * 0.25f), 186);
    // 8000 · 0.00025 / 2 is exactly 1 and gives 2, while 7999 falls just short of 1 and truncates
    // to 0; a zero width still yields 0.
    EXPECT_EQ(MP_SoftGuideBlurRadius(7999, 10, 0.001f * 0.25f), 0);     // LuminanceContrast "Details" 0
    EXPECT_EQ(MP_SoftGuideBlurRadius(8000, 10, 0.001f * 0.25f), 2);
    EXPECT_EQ(MP_SoftGuideBlurRadius(1001, 10, 0.1f), 100);             // always even: 2 trunc(50.05)
    EXPECT_EQ(MP_SoftGuideBlurRadius(0, 10, 0.1f), 0);
}

// LuminanceContrast "Details" 0 on a row of 8000: R = 2 over three passes is radius 0 per pass, so every
// pixel keeps its own guide value and comes out as it would in a uniform image of its value.
TEST_F(SoftContrast, PerPassRadiusZeroBlursNothing)
{
    const int w = 8000, h = 2;
    Image img(std::size_t(w) * h * 3);
    // Pixel index i / 3 alternates, with even pixels at 49152 and odd ones at 16384, so any blur
    // across neighbours would mix them.
    for (std::size_t i = 0; i < img.size(); ++i) img[i] = (i / 3) % 2 ? 16384 : 49152;
    MP_Params p = record(Op::LuminanceContrast, 1.0f, 0.0f, 0.5f);
    ASSERT_EQ(run(Op::LuminanceContrast, img, w, h, p), MP_SUCCESS);
    for (int v : {16384, 49152}) {
        Image flat = uniform(4, 2, {v, v, v});
        ASSERT_EQ(run(Op::LuminanceContrast, flat, 4, 2, p), MP_SUCCESS);
        // The two greys alternate every 6 samples: pixels of 16384 start at sample 3, those of
        // 49152 at sample 0. Only the red sample of each pixel is compared with the red of a
        // uniform run.
        const std::size_t first = v == 16384 ? 3 : 0;
        for (std::size_t i = first; i < img.size(); i += 6) ASSERT_EQ(img[i], flat[0]) << i;
    }
}

TEST_F(SoftContrast, PanoramaWrapsTheGuideBlur)
{
    const int w = 40, h = 10;
    Image img = uniform(w, h, {20000, 20000, 20000});
    // Column 0 of every row is white; the rest stays at grey 20000.
    for (int y = 0; y < h; ++y)
        for (int k = 0; k < 3; ++k) img[3 * (std::size_t(y) * w) + k] = 65535;
    MP_Params p = defaults(Op::SoftContrast);   // R = 2 trunc(3.75) = 6, two passes of 3
    Image plain = img;
    ASSERT_EQ(run(Op::SoftContrast, plain, w, h, p), MP_SUCCESS);
    MP_UI_SetPanoramaMode(1);
    Image wrapped = img;
    ASSERT_EQ(run(Op::SoftContrast, wrapped, w, h, p), MP_SUCCESS);
    const std::size_t right = 3 * std::size_t(w - 1);
    // With panorama on, the white column wraps round to the last column, which it cannot reach
    // without wrap because it lies 39 pixels away.
    EXPECT_NE(wrapped[right], plain[right]);
    // In the middle, out of reach of the wrapped column, both agree.
    const std::size_t middle = 3 * std::size_t(w / 2 + 4);
    EXPECT_EQ(wrapped[middle], plain[middle]);
}

TEST_F(SoftContrast, PrecalculatedFormsEqualTheirDrivers)
{
    const int w = 67, h = 45;
    const Image img = coloured(w, h);
    // The caller-owned buffers hold one guide value per pixel, three scratch samples per pixel and
    // one blur temp value per pixel. The Precalc forms use them in place of allocating their own,
    // and src is passed as nullptr.
    Image guide(std::size_t(w) * h), scratch(img.size()), temp(std::size_t(w) * h);
    for (Op op : {Op::SoftContrast, Op::SoftDetail}) {
        SCOPED_TRACE(nameOf(op));
        MP_Params p = record(op, 0.6f, 0.9f);
        Image a = img;
        ASSERT_EQ(run(op, a, w, h, p), MP_SUCCESS);
        Image b = img;
        auto precalc = op == Op::SoftContrast ? MP_MT_calcPixelSoftContrastPrecalc : MP_MT_calcPixelSoftDetailPrecalc;
        ASSERT_EQ(precalc(w, h, nullptr, b.data(), 6, 6, &p, guide.data(), scratch.data(), temp.data()), MP_SUCCESS);
        EXPECT_EQ(a, b);
        // This confirms the settings really change the image, so the equality above is not
        // trivial.
        EXPECT_NE(a, img);
    }
    // The caller's buffers survive (the vectors free them at the end of the test).
    guide.assign(guide.size(), 1);
}

TEST_F(SoftContrast, PrecalculatedFormsRefuseMissingBuffers)
{
    const int w = 6, h = 5;
    const Image img = coloured(w, h);
    Image guide(std::size_t(w) * h), scratch(img.size()), temp(std::size_t(w) * h);
    // With a non-default context, the SoftDetail call must emit exactly one record whether or not
    // its buffers were complete. That record carries step 2 and progress 0.25 + 0.5 · 1 = 0.75.
    MP_DriverProgressContext = {2, 0.25f, 0.5f};
    struct Case {
        bool guide, scratch, temp;
    };
    const Case cases[] = {{false, true, true}, {true, false, true}, {true, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.guide << c.scratch << c.temp);
        unsigned short* g = c.guide ? guide.data() : nullptr;
        unsigned short* s = c.scratch ? scratch.data() : nullptr;
        unsigned short* t = c.temp ? temp.data() : nullptr;
        const bool complete = c.guide && c.scratch && c.temp;
        MP_Params sc = record(Op::SoftContrast, 0.0f, 0.5f);   // no blur, so blurTemp is not needed
        Image a = img;
        const int scResult = MP_MT_calcPixelSoftContrastPrecalc(w, h, nullptr, a.data(), 6, 6, &sc, g, s, t);
        // Without blur, SoftContrast needs only guide and scratch, so it succeeds even when temp
        // is null. Its strength 0.5 is gain 1, so the image is unchanged either way.
        EXPECT_EQ(scResult, c.guide && c.scratch ? MP_SUCCESS : MP_OUTOFMEMORY);
        EXPECT_EQ(a, img);
        MP_Params sd = defaults(Op::SoftDetail);
        Image b = img;
        HDRProgressTestSink sink;
        // SoftDetail at its defaults blurs, so it needs all three buffers; dst is compared only on
        // failure, because success changes it.
        EXPECT_EQ(MP_MT_calcPixelSoftDetailPrecalc(w, h, nullptr, b.data(), 6, 6, &sd, g, s, t),
                  complete ? MP_SUCCESS : MP_OUTOFMEMORY);
        if (!complete) {
            EXPECT_EQ(b, img);
        }
        const QList<HDRProgressTestSink::Record> records = sink.records();
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records[0].message.step, 2);
        EXPECT_FLOAT_EQ(records[0].message.progress, 0.75f);
    }
    // A guide to blur but no blurTemp: the blur fails, and so does the call.
    MP_Params blurred = record(Op::SoftContrast, 1.0f, 1.0f);   // 20 x 10: R = 4, two passes of 2
    const Image wide = coloured(20, 10);
    Image c = wide;
    Image wideGuide(200), wideScratch(600);
    EXPECT_EQ(MP_MT_calcPixelSoftContrastPrecalc(20, 10, nullptr, c.data(), 6, 6, &blurred, wideGuide.data(),
                                                 wideScratch.data(), nullptr),
              MP_OUTOFMEMORY);
    // A failed call must still leave dst as it was.
    EXPECT_EQ(c, wide);
}

TEST_F(SoftContrast, FailuresLeaveDstUntouched)
{
    const int w = 20, h = 10;
    const Image img = coloured(w, h);
    // Allocations in order: guide, scratch, then the guide blur's own buffers (R = 2 here).
    for (Op op : kAll) {
        SCOPED_TRACE(nameOf(op));
        MP_Params p = op == Op::LuminanceContrast ? record(op, 0.8f, 1.0f, 0.3f) : record(op, 1.0f, 0.8f);
        for (int succeed = 0; succeed < 3; ++succeed) {
            SCOPED_TRACE(succeed);
            Image dst = img;
            // The second argument sets how many allocations succeed before one fails. With succeed
            // at 0, 1 and 2 the failure hits the guide, then the scratch, then the guide blur's
            // first buffer.
            MP_TestFailAllocations(1, succeed);
            EXPECT_EQ(run(op, dst, w, h, p), MP_OUTOFMEMORY);
            // Injection is switched off before the next comparison, so later runs allocate
            // normally.
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(dst, img);
        }
    }
}

TEST_F(SoftContrast, ProgressAfterEveryEighthPass)
{
    const int w = 4, h = 17 * 64;   // one thread: 17 passes of 64 rows
    MP_FrameSetThreadCount(1);
    MP_DriverProgressContext = {1, 0.1f, 0.8f};
    Image img = coloured(w, h);
    MP_Params p = record(Op::SoftContrast, 0.0f, 0.9f);
    HDRProgressTestSink sink;
    ASSERT_EQ(run(Op::SoftContrast, img, w, h, p), MP_SUCCESS);
    const QList<HDRProgressTestSink::Record> records = sink.records();
    ASSERT_EQ(records.size(), 3);   // after passes 0, 8 and 16
    const float ends[3] = {64.0f, 576.0f, 1088.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].message.step, 1);
        // Progress is offset + scale · rows done / height. After pass 0 that is 64 / 1088 · 0.8 +
        // 0.1 ≈ 0.147.
        EXPECT_FLOAT_EQ(records[i].message.progress, ends[i] / float(h) * 0.8f + 0.1f);
    }
}

TEST_F(SoftContrast, ThreadCountsAgreeAndBlendingWorker)
{
    const int w = 67, h = 45;
    const Image img = coloured(w, h);
    for (Op op : kAll) {
        SCOPED_TRACE(nameOf(op));
        MP_Params p = op == Op::LuminanceContrast ? record(op, 0.8f, 0.3f, 0.3f) : record(op, 0.3f, 0.9f);
        MP_FrameSetThreadCount(1);
        Image one = img;
        ASSERT_EQ(run(op, one, w, h, p), MP_SUCCESS);
        MP_FrameSetThreadCount(7);
        Image many = img;
        ASSERT_EQ(run(op, many, w, h, p), MP_SUCCESS);
        // One thread and seven must give identical output.
        EXPECT_EQ(one, many);
        EXPECT_NE(one, img);
        // Opacity 99 % takes the blending worker: 99 % of the effect over 1 % of the input. Where the plain
        // worker limits a product the blending one may differ, so compare only unclipped samples.
        const int combo = op == Op::LuminanceContrast ? 4 : 3;
        p.p[combo][1] = 99.0f;
        Image blended = img;
        ASSERT_EQ(run(op, blended, w, h, p), MP_SUCCESS);
        for (std::size_t i = 0; i < img.size(); ++i) {
            if (one[i] == 0 || one[i] == 65535) continue;
            EXPECT_NEAR(blended[i], 0.99 * one[i] + 0.01 * img[i], 2.0) << i;
        }
        // Opacity 0: the input through the frame's round trip.
        p.p[combo][1] = 0.0f;
        Image none = img;
        ASSERT_EQ(run(op, none, w, h, p), MP_SUCCESS);
        for (std::size_t i = 0; i < img.size(); ++i)
            ASSERT_EQ(none[i], int(double(float(img[i]) * 1.5259022e-05f) * 65535.0)) << i;
    }
}

TEST_F(SoftContrast, ColourMapOnlyWithAPowerBit)
{
    const int w = 24, h = 16;
    const Image img = coloured(w, h);
    MP_Params p = record(Op::SoftContrast, 0.3f, 1.0f);
    Image plain = img;
    ASSERT_EQ(run(Op::SoftContrast, plain, w, h, p), MP_SUCCESS);
    MP_UI_SetVariantOptions(0x10);   // positive, but no weighting power: the record's weights stand
    Image noPower = img;
    ASSERT_EQ(run(Op::SoftContrast, noPower, w, h, p), MP_SUCCESS);
    EXPECT_EQ(noPower, plain);
    // With 0x100 set the result must differ from the plain run, while 0x10 alone, above, changes
    // nothing.
    MP_UI_SetVariantOptions(0x100);
    Image mapped = img;
    ASSERT_EQ(run(Op::SoftContrast, mapped, w, h, p), MP_SUCCESS);
    EXPECT_NE(mapped, plain);
}

// Weights summing to 3 would give a guide above 32767, which the signed plane would store as negative.
TEST_F(SoftContrast, GuideIsClampedToHalfScale)
{
    Image img = uniform(3, 1, {65535, 65535, 65535});
    std::vector<short> guide(3, 123);
    MP_Params p = engineRecord();
    p.lumr = p.lumg = p.lumb = 1.0f;
    // The guide slices are driven directly on the shared MP_NeighbourhoodCtx over row 0 only, with
    // the signed guide plane as maskBuffer. The value 123 pre-fills it, so an unwritten entry
    // would show.
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = 3;
    c.height = 1;
    c.imagePixels = img.data();
    c.sourcePixels = img.data();
    c.maskBuffer = reinterpret_cast<unsigned short*>(guide.data());
    c.secondImage = nullptr;
    TaskFuncParams t = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, &p);
    t.start = 0;
    t.end = 1;
    MP_MT_SoftDetailGuideSlice(t);
    // Three weights of 1 on 65535 would exceed 32767, so every guide entry is held at 32767.
    EXPECT_EQ(guide, std::vector<short>(3, 32767));
    c.opValue[0] = -1.0f;   // a negative strength inverts the soft-contrast guide
    MP_MT_SoftGuideSlice(t);
    // Inverted, the same saturated guide comes out as 0.
    EXPECT_EQ(guide, std::vector<short>(3, 0));
    // Clears the shared context's pointer to the local vector before the vector is destroyed.
    c.maskBuffer = nullptr;
}

TEST_F(SoftContrast, KeysReachTheirDrivers)
{
    const char* keys[] = {"MP_calcPixelLuminanceContrast", "MP_calcPixelSoftContrast", "MP_calcPixelSoftDetail"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(keys[i]);
        // Each key resolves to the same function as driverOf, in kAll order.
        EXPECT_EQ(MP_GetDriver(keys[i]), driverOf(kAll[i]));
        Image img = uniform(8, 8, {40000, 20000, 10000});
        Image src(img.size(), 0);
        MP_Params p = kAll[i] == Op::LuminanceContrast ? record(kAll[i], 1.0f, 0.0f, 0.2f)
                                                       : record(kAll[i], 0.0f, 1.0f);
        // Run through the CPU dispatcher with a zero src, the image in dst must change.
        EXPECT_EQ(MP_UI_CalcKernelCPU(keys[i], 8, 8, src.data(), img.data(), 6, 6, &p, 0, 0.0f, 1.0f), MP_SUCCESS);
        EXPECT_NE(img, uniform(8, 8, {40000, 20000, 10000}));
    }
}

TEST_F(SoftContrast, EmptyImagesAndNullPointers)
{
    Image img = uniform(2, 2, {30000, 30000, 30000});
    const Image before = img;
    for (Op op : kAll) {
        MP_Params p = record(op, 0.0f, 1.0f);
        // The strength 1 records would change the image, so any write would show. A zero width or
        // height returns success, and a null dst returns MP_ZEROPOINTER; in every case img, which
        // is both src and dst, must stay unchanged.
        EXPECT_EQ(driverOf(op)(0, 2, img.data(), img.data(), 6, 6, &p), MP_SUCCESS);
        EXPECT_EQ(driverOf(op)(2, 0, img.data(), img.data(), 6, 6, &p), MP_SUCCESS);
        EXPECT_EQ(driverOf(op)(2, 2, img.data(), nullptr, 6, 6, &p), MP_ZEROPOINTER);
        EXPECT_EQ(img, before);
    }
}

}   // namespace
