/*
 * Exercises three tone operators, BasicTools, HighlightRecover and HighlightProtect, through their
 * multithreaded drivers on small interleaved 16-bit RGB images, and checks their registration and
 * their entries in the operator XML. Helpers build a zeroed parameter record, then fill the slider
 * rows, mask curve and opacity slot that each operator reads, and build uniform or patterned
 * images. The fixture saves and resets the global progress context, variant options and panorama
 * mode before each test and restores them afterwards. It also switches off allocation-failure
 * injection and resets the thread count, so tests may change these globals freely. Most expected
 * values are worked numbers or comparisons between runs: in place against out of place, one thread
 * against many, or against the float round trip a pixel takes when the operator leaves it
 * unchanged.
 */
#include "tone_tools.h"

#include "dispatch.h"
#include "kernel_traits.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <vector>

namespace {

using Image = std::vector<unsigned short>;
using Pixel = std::array<int, 3>;

// Mask curve of six (x, y) knots, all with y = 1, so every luminance is fully masked in;
// BasicTools records copy it into row 3.
const float kFlat[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
// Same knot positions with every y at 0, so the mask weighs nothing at any luminance.
const float kZero[12] = {0.0f, 0.0f, 0.2f, 0.0f, 0.4f, 0.0f, 0.6f, 0.0f, 0.8f, 0.0f, 1.0f, 0.0f};

// Zeroes the whole record first so any field the tests don't set reads as 0; the luminance weights
// sum to exactly 1.0, which the wrap and clamp tests later double to 2.0.
MP_Params engineRecord()
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = 1;
    p.lumr = 0.3333f;
    p.lumg = 0.3334f;
    p.lumb = 0.3333f;
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = 4.0f;
    return p;
}

// Rows follow the BasicTools XML children in order: sliders in rows 0 to 2, the mask curve in row
// 3, the combo in row 4 with opacity 100 in its second slot, and geometry in row 5, left zero.
MP_Params basicToolsRecord(float brightness = 0.5f, float contrast = 0.5f, float gamma = 0.5f)
{
    MP_Params p = engineRecord();
    p.p[0][0] = brightness;
    p.p[1][0] = contrast;
    p.p[2][0] = gamma;
    std::copy(kFlat, kFlat + 12, p.p[3]);
    p.p[4][1] = 100.0f;
    return p;
}

// HighlightRecover has no mask row, so its combo sits in row 3 and opacity 100 goes to p[3][1];
// the hidden contrast slider defaults to 1.
MP_Params recoverRecord(float strength = 0.5f, float smoothing = 0.5f, float contrast = 1.0f)
{
    MP_Params p = engineRecord();
    p.p[0][0] = strength;
    p.p[1][0] = smoothing;
    p.p[2][0] = contrast;
    p.p[3][1] = 100.0f;
    return p;
}

// Row 0 holds the repetition slider; the repetition tests below run 0 as one step and 1 as ten.
// Opacity again sits at p[3][1].
MP_Params protectRecord(float repetitions, float strength = 1.0f, float shape = 0.5f)
{
    MP_Params p = engineRecord();
    p.p[0][0] = repetitions;
    p.p[1][0] = strength;
    p.p[2][0] = shape;
    p.p[3][1] = 100.0f;
    return p;
}

// Sample i takes channel i % 3 of v, so every pixel of the w × h image repeats the same triple.
Image uniform(int w, int h, Pixel v)
{
    Image img(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < img.size(); ++i) img[i] = static_cast<unsigned short>(v[i % 3]);
    return img;
}

// Coloured, neighbouring pixels differ; fixed pattern, no generator.
Image coloured(int w, int h)
{
    Image img(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned short* px = &img[3 * (std::size_t(y) * w + x)];
            // Each channel is a different linear function of x and y reduced modulo 65536, so the
            // result is identical on every run.
            px[0] = static_cast<unsigned short>((x * 977 + y * 331) % 65536);
            px[1] = static_cast<unsigned short>((x * 613 + y * 1409 + 20000) % 65536);
            px[2] = static_cast<unsigned short>((x * 2111 + y * 97 + 40000) % 65536);
        }
    return img;
}

// No bounds check: callers keep x below w and y within the image height.
Pixel pixelAt(const Image& img, int w, int x, int y)
{
    const unsigned short* px = &img[3 * (std::size_t(y) * w + x)];
    return {px[0], px[1], px[2]};
}

// trunc(float(v / 65535) x 65535): the round trip of a pixel the operator leaves alone.
int roundTrip(int v)
{
    // The constant is about 1/65535 in float; its error is far below one level, so the truncating
    // double product gives back v or v − 1, and 0 stays 0.
    const float f = float(v) * 1.5259022e-05f;
    return int(double(f) * 65535.0);
}

class ToneTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureNeighbourhoodEngine();
        // The three globals are saved before being overwritten so TearDown can put back whatever
        // was there; progress becomes step 0 over the full span from 0 to 1.
        m_progress = MP_DriverProgressContext;
        m_options = MP_UI_GetVariantOptions();
        m_panorama = MP_UI_GetPanoramaMode();
        MP_DriverProgressContext = {0, 0.0f, 1.0f};
        MP_UI_SetVariantOptions(0);
        MP_UI_SetPanoramaMode(0);
    }
    void TearDown() override
    {
        MP_DriverProgressContext = m_progress;
        MP_UI_SetVariantOptions(m_options);
        MP_UI_SetPanoramaMode(m_panorama);
        // Disarms failure injection and resets the thread count, undoing what individual tests set
        // even when an assertion ended them early.
        MP_TestFailAllocations(0, 0);
        MP_FrameSetThreadCount(0);
    }
    MP_DriverProgress m_progress{};
    int m_options = 0;
    int m_panorama = 0;
};

// ---- BasicTools ---------------------------------------------------------------------------------------

struct BasicToolsCase {
    const char* what;
    float brightness, contrast, gamma;
    std::array<int, 4> lo, hi;   // results for the greys 100, 16384, 32768, 49152
};

TEST_F(ToneTools, BasicToolsGreyTable)
{
    // Each case gives an inclusive lower and upper bound for each of these four greys.
    const int greys[4] = {100, 16384, 32768, 49152};
    const BasicToolsCase cases[] = {
        // Two truncating round trips: v, v - 1 or v - 2, never above.
        {"defaults", 0.5f, 0.5f, 0.5f, {98, 16382, 32766, 49150}, {100, 16384, 32768, 49152}},
        {"brightness 0 (u = -1)", 0.0f, 0.5f, 0.5f, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"contrast 0 (k = 0)", 0.5f, 0.0f, 0.5f, {32767, 32767, 32767, 32767}, {32767, 32767, 32767, 32767}},
        // (v / 65535)^3.980025 x 65535 = 0.0000004, 263.2, 4153.3, 20856.4 (with v / 65535 itself, not 0.5
        // or 0.75 in its place).
        {"gamma 0 (exponent 1.995^2)", 0.5f, 0.5f, 0.0f, {0, 262, 4152, 20855}, {1, 264, 4154, 20857}},
        {"gamma 1 (exponent 0.005)", 0.5f, 0.5f, 1.0f, {63443, 65081, 65307, 65439}, {63445, 65083, 65309, 65441}},
    };
    for (const BasicToolsCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(greys[k]);
            Image src = uniform(3, 2, {greys[k], greys[k], greys[k]});
            // Every range in the table excludes 7, so any sample the driver never wrote fails the
            // check.
            Image dst(src.size(), 7);
            MP_Params p = basicToolsRecord(c.brightness, c.contrast, c.gamma);
            ASSERT_EQ(MP_MT_calcPixelBasicTools(3, 2, src.data(), dst.data(), 6, 6, &p), MP_SUCCESS);
            // All three channels of all six pixels must fall within the case's range.
            for (unsigned short v : dst) {
                EXPECT_GE(v, c.lo[k]);
                EXPECT_LE(v, c.hi[k]);
            }
        }
    }
}

TEST_F(ToneTools, BasicToolsZeroMaskLeavesTheSource)
{
    const Image src = coloured(9, 7);
    // With a zero mask every slider setting must give the same output, including brightness 0,
    // which blackens the image elsewhere.
    for (float slider : {0.0f, 0.2f, 1.0f}) {
        SCOPED_TRACE(slider);
        MP_Params p = basicToolsRecord(slider, 1.0f - slider, slider);
        std::copy(kZero, kZero + 12, p.p[3]);
        Image dst(src.size(), 0);
        ASSERT_EQ(MP_MT_calcPixelBasicTools(9, 7, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, &p),
                  MP_SUCCESS);
        // The expected value is one round trip of the source rather than the source itself,
        // because the output goes through the frame's float conversion even where the operator
        // weighs zero.
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(dst[i], roundTrip(src[i])) << i;
    }
}

TEST_F(ToneTools, BasicToolsInPlaceAndThreadCountsAgree)
{
    // 45 rows don't divide evenly among 7 threads, so the band edges fall at different rows than
    // in the single-thread run.
    const int w = 67, h = 45;
    const Image src = coloured(w, h);
    MP_Params p = basicToolsRecord(0.6f, 0.7f, 0.75f);
    Image out(src.size());
    MP_FrameSetThreadCount(1);
    ASSERT_EQ(MP_MT_calcPixelBasicTools(w, h, const_cast<unsigned short*>(src.data()), out.data(), 6, 6, &p),
              MP_SUCCESS);
    MP_FrameSetThreadCount(7);
    Image inPlace = src;
    ASSERT_EQ(MP_MT_calcPixelBasicTools(w, h, inPlace.data(), inPlace.data(), 6, 6, &p), MP_SUCCESS);
    // In place, the driver reads and writes the same buffer; equality with the out-of-place
    // single-thread result shows that neither thread count nor aliasing changes a value.
    EXPECT_EQ(inPlace, out);
    // Guards against a vacuous pass: these settings must actually change the image.
    EXPECT_NE(out, src);
}

TEST_F(ToneTools, BasicToolsBlendingWorker)
{
    const int w = 5, h = 4;
    const Image src = coloured(w, h);
    // Opacity 0 takes the blending worker and gives back each pixel through the frame's round trip.
    MP_Params p = basicToolsRecord(0.0f, 0.5f, 0.5f);
    // p[4][1] is the opacity slot of the combo row.
    p.p[4][1] = 0.0f;
    Image dst(src.size());
    ASSERT_EQ(MP_MT_calcPixelBasicTools(w, h, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, &p),
              MP_SUCCESS);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(dst[i], roundTrip(src[i])) << i;
    // Opacity 99 %: brightness -1 blackens the effect, so 1 % of the source stays.
    p.p[4][1] = 99.0f;
    ASSERT_EQ(MP_MT_calcPixelBasicTools(w, h, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, &p),
              MP_SUCCESS);
    // Integer division gives the expected remnant; for example, a source of 40000 should end near
    // 400, and the tolerance of 1 covers truncation.
    for (std::size_t i = 0; i < src.size(); ++i) EXPECT_NEAR(dst[i], src[i] / 100, 1) << i;
}

TEST_F(ToneTools, BasicToolsOutsideTheGeometryKeepsTheSource)
{
    const int w = 20, h = 20;
    const Image src = coloured(w, h);
    MP_Params p = basicToolsRecord(0.0f);   // brightness -1: black wherever the operator acts fully
    // One small hard set around (2, 2); the far corner weighs 0.
    const float set[8] = {1.0f, 0.1f, 0.1f, 1.0f, 0.5f, 1.0f, 0.1f, 0.1f};
    // The eight values go into row 5, the geometry row of the BasicTools definition.
    std::copy(set, set + 8, p.p[5]);
    Image dst(src.size(), 1234);
    ASSERT_EQ(MP_MT_calcPixelBasicTools(w, h, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, &p),
              MP_SUCCESS);
    // The driver records in the parameter block that it needed the geometry.
    ASSERT_NE(p.geometry_needed, 0);
    const Pixel far = pixelAt(src, w, 18, 17);
    // A weight of 0 still passes the pixel through one round trip; dst started at 1234, so a
    // skipped pixel would show.
    EXPECT_EQ(pixelAt(dst, w, 18, 17), (Pixel{roundTrip(far[0]), roundTrip(far[1]), roundTrip(far[2])}));
    // Inside the set the full effect with brightness 0 gives exact black.
    EXPECT_EQ(pixelAt(dst, w, 2, 2), (Pixel{0, 0, 0}));
}

// Weights summing to 2 must read the bright end of the mask curve, not wrap to its dark end.
TEST_F(ToneTools, BasicToolsMaskIndexDoesNotWrap)
{
    MP_Params p = basicToolsRecord(0.5f, 0.0f, 0.5f);   // contrast 0: masked pixels become mid-grey
    const float darkZero[12] = {0.0f, 0.0f, 0.2f, 0.0f, 0.4f, 0.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
    std::copy(darkZero, darkZero + 12, p.p[3]);
    // These three weights sum to 2.0, twice engineRecord's.
    p.lumr = p.lumg = 0.6667f;
    p.lumb = 0.6666f;
    Image src = uniform(2, 2, {40000, 40000, 40000});   // lum about 1.22: a wrapped index would read 0.22
    Image dst(src.size());
    ASSERT_EQ(MP_MT_calcPixelBasicTools(2, 2, src.data(), dst.data(), 6, 6, &p), MP_SUCCESS);
    // The curve ends a little below 1 (its end knot sits beyond 1), so mid-grey is reached within a few
    // levels; the wrapped index would have read the curve's zero and left 40000.
    for (unsigned short v : dst) EXPECT_NEAR(v, 32767, 200);
}

// ---- HighlightRecover ---------------------------------------------------------------------------------

TEST_F(ToneTools, HighlightRecoverStrengthZeroLeavesPixels)
{
    // Near black, pure white and a coloured pixel, alongside a mid grey.
    const Pixel pixels[] = {{40000, 40000, 40000}, {1, 1, 1}, {65535, 65535, 65535}, {50000, 30000, 10000}};
    Image img(4 * 3);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) img[3 * i + k] = static_cast<unsigned short>(pixels[i][k]);
    Image dst = img;
    MP_Params p = recoverRecord(0.0f);
    // Strength 0 must return every sample bit for bit, without even the round trip that opacity 0
    // costs in the blending test below.
    ASSERT_EQ(MP_MT_calcPixelHighlightRecover(2, 2, dst.data(), dst.data(), 6, 6, &p), MP_SUCCESS);
    EXPECT_EQ(dst, img);
}

TEST_F(ToneTools, HighlightRecoverUniformGreysAtDefaults)
{
    struct Case {
        int in, out, tolerance;
    };
    // 32768 and 6553 darken (the mask blur's fixed-point loss included); 1000 is too dark for the mask;
    // 0 stays and white stays, since the squared value of 1 is 1.
    const Case cases[] = {{32768, 27925, 3}, {6553, 6528, 3}, {1000, 1000, 0}, {0, 0, 0}, {65535, 65535, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        Image dst = uniform(64, 64, {c.in, c.in, c.in});
        MP_Params p = recoverRecord();
        // src is null here: the driver reads and writes dst, as a later test also shows.
        ASSERT_EQ(MP_MT_calcPixelHighlightRecover(64, 64, nullptr, dst.data(), 6, 6, &p), MP_SUCCESS);
        for (unsigned short v : dst) ASSERT_NEAR(v, c.out, c.tolerance);
    }
}

TEST_F(ToneTools, HighlightRecoverRampStaysGreyAndNeverBrightens)
{
    const int w = 64, h = 8;
    // Every channel of column x holds x · 1040, so the ramp runs from 0 up to 63 · 1040 = 65520.
    Image ramp(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) ramp[3 * (std::size_t(y) * w + x) + k] = static_cast<unsigned short>(x * 1040);
    Image dst = ramp;
    MP_Params p = recoverRecord(1.0f);
    ASSERT_EQ(MP_MT_calcPixelHighlightRecover(w, h, dst.data(), dst.data(), 6, 6, &p), MP_SUCCESS);
    // Steps one pixel at a time: the channels must stay equal and no sample may exceed its input.
    for (std::size_t i = 0; i < dst.size(); i += 3) {
        EXPECT_EQ(dst[i], dst[i + 1]) << i;
        EXPECT_EQ(dst[i], dst[i + 2]) << i;
        EXPECT_LE(dst[i], ramp[i]) << i;
    }
    // Column 62 of the first row holds 62 · 1040 = 64480.
    EXPECT_LT(dst[3 * (w - 2)], ramp[3 * (w - 2)]);   // a bright pixel did darken
}

TEST_F(ToneTools, HighlightRecoverReadsDstAndThreadCountsAgree)
{
    const int w = 67, h = 45;
    const Image img = coloured(w, h);
    MP_Params p = recoverRecord(0.8f, 0.3f);
    MP_FrameSetThreadCount(1);
    Image inPlace = img;
    ASSERT_EQ(MP_MT_calcPixelHighlightRecover(w, h, inPlace.data(), inPlace.data(), 6, 6, &p), MP_SUCCESS);
    MP_FrameSetThreadCount(5);
    // src is all zeros; a driver that read src would produce a result different from the in-place
    // run.
    Image zeros(img.size(), 0);
    Image dst = img;
    ASSERT_EQ(MP_MT_calcPixelHighlightRecover(w, h, zeros.data(), dst.data(), 6, 6, &p), MP_SUCCESS);
    // Matching the in-place single-thread run shows that the input comes from dst and that five
    // threads agree with one.
    EXPECT_EQ(dst, inPlace);
    EXPECT_NE(dst, img);
}

TEST_F(ToneTools, HighlightRecoverProgressAfterEachRound)
{
    // Step 3, base 0.2 and span 0.5: the driver scales its own fraction into that span.
    MP_DriverProgressContext = {3, 0.2f, 0.5f};
    Image dst = coloured(16, 300);   // several band passes: none of them may report
    MP_Params p = recoverRecord();
    HDRProgressTestSink sink;
    MP_FrameSetThreadCount(1);
    ASSERT_EQ(MP_MT_calcPixelHighlightRecover(16, 300, dst.data(), dst.data(), 6, 6, &p), MP_SUCCESS);
    const QList<HDRProgressTestSink::Record> records = sink.records();
    // Exactly four updates, one per quarter of the span: the first is 0.2 + 0.5 · 0.25 = 0.325 and
    // the last is 0.7.
    ASSERT_EQ(records.size(), 4);
    const float expected[4] = {0.2f + 0.5f * 0.25f, 0.2f + 0.5f * 0.5f, 0.2f + 0.5f * 0.75f, 0.2f + 0.5f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(records[i].call, HDRProgressTestSink::UpdateProgressCall);
        EXPECT_EQ(records[i].message.step, 3);
        EXPECT_FLOAT_EQ(records[i].message.progress, expected[i]);
    }
}

TEST_F(ToneTools, HighlightRecoverFailuresLeaveDstUntouched)
{
    const Image img = coloured(20, 10);
    // Allocations in order: mask plane, colour-map image, working copy; then the mask blur's work buffer.
    for (int succeed = 0; succeed < 4; ++succeed) {
        SCOPED_TRACE(succeed);
        MP_ClearBuffer();   // the working copy must really be allocated
        Image dst = img;
        MP_Params p = recoverRecord(0.5f, 1.0f);   // R = 2: the blur has work to do
        // Each pass arms failure injection with its own count, and each pass must end in
        // MP_OUTOFMEMORY.
        MP_TestFailAllocations(1, succeed);
        EXPECT_EQ(MP_MT_calcPixelHighlightRecover(20, 10, dst.data(), dst.data(), 6, 6, &p), MP_OUTOFMEMORY);
        // Disarmed before the comparison so the check itself runs without injection.
        MP_TestFailAllocations(0, 0);
        // A bit-for-bit comparison, so no partial result may reach dst on any failure path, even
        // with in-place buffers.
        EXPECT_EQ(dst, img);
    }
}

// A positive option word without a weighting power leaves the colour map unwritten: the record's weights
// must stand then, not whatever the map buffer holds.
TEST_F(ToneTools, HighlightRecoverColourMapOnlyWithAPowerBit)
{
    const int w = 24, h = 16;
    const Image img = coloured(w, h);
    MP_Params p = recoverRecord(1.0f, 0.3f);
    Image plain = img;
    ASSERT_EQ(MP_MT_calcPixelHighlightRecover(w, h, plain.data(), plain.data(), 6, 6, &p), MP_SUCCESS);
    // Option word 0x10 carries no power bit, so the output must equal the plain run exactly.
    MP_UI_SetVariantOptions(0x10);
    Image noPower = img;
    ASSERT_EQ(MP_MT_calcPixelHighlightRecover(w, h, noPower.data(), noPower.data(), 6, 6, &p), MP_SUCCESS);
    EXPECT_EQ(noPower, plain);
    // 0x100 carries a power bit, so the colour map is written and must change the result.
    MP_UI_SetVariantOptions(0x100);
    Image mapped = img;
    ASSERT_EQ(MP_MT_calcPixelHighlightRecover(w, h, mapped.data(), mapped.data(), 6, 6, &p), MP_SUCCESS);
    EXPECT_NE(mapped, plain);
}

// Weights summing to 2 put bright pixels past the end of the mask curve: the index stops at 65535.
TEST_F(ToneTools, HighlightRecoverMaskIndexStaysInTheTable)
{
    const int w = 16, h = 16;
    MP_Params p = recoverRecord(1.0f, 0.0f);
    p.lumr = p.lumg = 0.6667f;
    p.lumb = 0.6666f;
    // With weights summing to 2, the grey 50000 gives a luminance of about 2 · 50000 / 65535 ≈
    // 1.53.
    Image img = uniform(w, h, {50000, 50000, 50000});
    ASSERT_EQ(MP_MT_calcPixelHighlightRecover(w, h, img.data(), img.data(), 6, 6, &p), MP_SUCCESS);
    // The mask reads the curve's last entry (65535): at full strength the grey darkens well below its input.
    // Unclamped, the index would have run about 35,000 entries past the table's end.
    for (unsigned short v : img) EXPECT_LT(v, 45000);
}

TEST_F(ToneTools, HighlightRecoverBlurRadius)
{
    EXPECT_EQ(MP_HighlightRecoverBlurRadius(1000, 800, 0.5f), 38);   // q = 0.0385: 2 trunc(19.25)
    // Swapping width and height gives the same radius.
    EXPECT_EQ(MP_HighlightRecoverBlurRadius(800, 1000, 0.5f), 38);
    EXPECT_EQ(MP_HighlightRecoverBlurRadius(1000, 800, 0.0f), 0);    // q = 0.001: 2 trunc(0.5)
    EXPECT_EQ(MP_HighlightRecoverBlurRadius(1000, 800, 1.0f), 150);  // q = 0.151: 2 trunc(75.5)
    // A zero dimension gives radius 0 even at full smoothing.
    EXPECT_EQ(MP_HighlightRecoverBlurRadius(0, 800, 1.0f), 0);
}

TEST_F(ToneTools, HighlightRecoverBlendingWorker)
{
    const int w = 9, h = 6;
    const Image img = coloured(w, h);
    MP_Params p = recoverRecord(1.0f, 0.2f);
    Image full = img;
    ASSERT_EQ(MP_MT_calcPixelHighlightRecover(w, h, full.data(), full.data(), 6, 6, &p), MP_SUCCESS);
    p.p[3][1] = 0.0f;   // opacity 0: the input through the round trip
    Image none = img;
    ASSERT_EQ(MP_MT_calcPixelHighlightRecover(w, h, none.data(), none.data(), 6, 6, &p), MP_SUCCESS);
    // Each sample must equal exactly one round trip of its input.
    for (std::size_t i = 0; i < img.size(); ++i) ASSERT_EQ(none[i], roundTrip(img[i])) << i;
    p.p[3][1] = 50.0f;
    Image half = img;
    ASSERT_EQ(MP_MT_calcPixelHighlightRecover(w, h, half.data(), half.data(), 6, 6, &p), MP_SUCCESS);
    // Opacity 50 lands midway between the full result and the input; 1.5 allows for truncation in
    // the round trip.
    for (std::size_t i = 0; i < img.size(); ++i) EXPECT_NEAR(half[i], (int(full[i]) + int(img[i])) / 2.0, 1.5) << i;
}

// ---- HighlightProtect ---------------------------------------------------------------------------------

TEST_F(ToneTools, HighlightProtectKeepsBlackAndWhite)
{
    struct Case {
        const char* what;
        float wr, wg, wb;
    };
    // The second set sums to 0.99, so white's weighted luminance falls just below 1.
    const Case cases[] = {{"default weights", 0.3333f, 0.3334f, 0.3333f},
                          {"weights summing below 1", 0.33f, 0.33f, 0.33f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image img(2 * 3);
        // Pixel 0 stays black and pixel 1 becomes white in all three channels.
        std::fill(img.begin() + 3, img.end(), 65535);
        Image dst = img;
        MP_Params p = protectRecord(1.0f);
        p.lumr = c.wr;
        p.lumg = c.wg;
        p.lumb = c.wb;
        ASSERT_EQ(MP_MT_calcPixelHighlightProtect(2, 1, dst.data(), dst.data(), 6, 6, &p), MP_SUCCESS);
        // Both extremes must come back bit for bit.
        EXPECT_EQ(dst, img);
    }
}

TEST_F(ToneTools, HighlightProtectRepetitions)
{
    const Image img = uniform(4, 3, {52000, 47000, 42000});
    HDRProgressTestSink sink;
    // A repetition slider of 0 runs one step; 1 runs ten.
    MP_Params once = protectRecord(0.0f);
    Image a = img;
    ASSERT_EQ(MP_MT_calcPixelHighlightProtect(4, 3, a.data(), a.data(), 6, 6, &once), MP_SUCCESS);
    MP_Params ten = protectRecord(1.0f);
    Image b = img;
    ASSERT_EQ(MP_MT_calcPixelHighlightProtect(4, 3, b.data(), b.data(), 6, 6, &ten), MP_SUCCESS);
    EXPECT_LT(a[1], img[1]);   // one step darkens a bright pixel
    EXPECT_LT(b[1], a[1]);     // ten compounding steps darken it more
    // Out of place every repetition reads src: whatever dst held, the result is one step.
    Image c(img.size(), 0), d(img.size(), 65535);
    ASSERT_EQ(MP_MT_calcPixelHighlightProtect(4, 3, const_cast<unsigned short*>(img.data()), c.data(), 6, 6, &ten),
              MP_SUCCESS);
    ASSERT_EQ(MP_MT_calcPixelHighlightProtect(4, 3, const_cast<unsigned short*>(img.data()), d.data(), 6, 6, &ten),
              MP_SUCCESS);
    // c started at 0 and d at 65535, so equal results show that dst's prior contents are not read
    // when running out of place.
    EXPECT_EQ(c, d);
    // The out-of-place single step stays brighter than ten compounded in-place steps.
    EXPECT_GT(c[1], b[1]);
    // HighlightProtect sends no progress updates, whatever the repetition count.
    EXPECT_TRUE(sink.records().isEmpty());
}

TEST_F(ToneTools, HighlightProtectRepetitionCountFromFiles)
{
    // Rows from a file: a negative value still runs once (dst written), a huge one at most ten times.
    const Image img = uniform(3, 2, {52000, 47000, 42000});
    Image once = img, negative(img.size(), 0), ten = img, huge = img;
    MP_Params p = protectRecord(0.0f);
    ASSERT_EQ(MP_MT_calcPixelHighlightProtect(3, 2, once.data(), once.data(), 6, 6, &p), MP_SUCCESS);
    p.p[0][0] = -5.0f;
    // negative starts all zeros, so an unwritten dst could not match once.
    ASSERT_EQ(MP_MT_calcPixelHighlightProtect(3, 2, const_cast<unsigned short*>(img.data()), negative.data(), 6, 6, &p),
              MP_SUCCESS);
    EXPECT_EQ(negative, once);
    p.p[0][0] = 1.0f;
    ASSERT_EQ(MP_MT_calcPixelHighlightProtect(3, 2, ten.data(), ten.data(), 6, 6, &p), MP_SUCCESS);
    p.p[0][0] = 1.0e9f;
    ASSERT_EQ(MP_MT_calcPixelHighlightProtect(3, 2, huge.data(), huge.data(), 6, 6, &p), MP_SUCCESS);
    // 1e9 gives the same result as ten, so the count is capped there.
    EXPECT_EQ(huge, ten);
}

TEST_F(ToneTools, HighlightProtectExponent)
{
    // n = 1: r = sqrt(19/20) = 0.974679, g = 0.25 + 0.45 r c2; c2 = 0.5 gives g = 0.469303 (below 0.5):
    // p = 10 g / 4 = 1.173258.
    float p = 0.0f, b = 0.0f;
    // The arguments are the repetition count and the shape value; the exponent and its companion
    // factor come back through the two pointers.
    MP_HighlightProtectExponent(1, 0.5f, &p, &b);
    EXPECT_NEAR(p, 1.173258f, 2e-6f);
    // The companion factor is 1 / ln(2)^p for the exponent just computed.
    EXPECT_NEAR(b, 1.0 / std::pow(std::log(2.0), 1.173258), 2e-5);
    // n = 10, c2 = 1: r = sqrt(0.5) = 0.707107, g = 0.568198 (from 0.5 on): p = 10 (g - 0.375) = 1.931981.
    MP_HighlightProtectExponent(10, 1.0f, &p, &b);
    EXPECT_NEAR(p, 1.931981f, 2e-6f);
}

TEST_F(ToneTools, HighlightProtectThreadCountsAgree)
{
    const int w = 67, h = 45;
    const Image img = coloured(w, h);
    // Out of place from the same source at 1 and 6 threads; 45 rows don't divide evenly by 6.
    MP_Params p = protectRecord(0.5f, 0.8f, 0.7f);
    MP_FrameSetThreadCount(1);
    Image a(img.size());
    ASSERT_EQ(MP_MT_calcPixelHighlightProtect(w, h, const_cast<unsigned short*>(img.data()), a.data(), 6, 6, &p),
              MP_SUCCESS);
    MP_FrameSetThreadCount(6);
    Image b(img.size());
    ASSERT_EQ(MP_MT_calcPixelHighlightProtect(w, h, const_cast<unsigned short*>(img.data()), b.data(), 6, 6, &p),
              MP_SUCCESS);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, img);
}

// ---- Sizes, registration, operator list ------------------------------------------------------------------

TEST_F(ToneTools, EmptyImagesAndNullPointers)
{
    Image img = uniform(2, 2, {30000, 30000, 30000});
    const Image before = img;
    // Brightness 0 would blacken the image if BasicTools ran, so an unchanged img shows that
    // nothing was written.
    MP_Params p = basicToolsRecord(0.0f);
    for (auto fn : {MP_MT_calcPixelBasicTools, MP_MT_calcPixelHighlightRecover, MP_MT_calcPixelHighlightProtect}) {
        // Zero width returns success without work, and so does negative height.
        EXPECT_EQ(fn(0, 2, img.data(), img.data(), 6, 6, &p), MP_SUCCESS);
        EXPECT_EQ(fn(2, -1, img.data(), img.data(), 6, 6, &p), MP_SUCCESS);
        // A null dst returns MP_ZEROPOINTER instead of success.
        EXPECT_EQ(fn(2, 2, img.data(), nullptr, 6, 6, &p), MP_ZEROPOINTER);
        EXPECT_EQ(img, before);
    }
}

TEST_F(ToneTools, KeysReachTheirDrivers)
{
    struct Case {
        const char* key;
        MP_DriverFn fn;
    };
    const Case cases[] = {{"MP_calcPixelBasicTools", MP_MT_calcPixelBasicTools},
                          {"MP_calcPixelHighlightRecover", MP_MT_calcPixelHighlightRecover},
                          {"MP_calcPixelHighlightProtect", MP_MT_calcPixelHighlightProtect}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each key must map to the same driver function the tests call directly.
        EXPECT_EQ(MP_GetDriver(c.key), c.fn);
    }
    // Through the dispatcher: BasicTools with brightness 0 blackens the image.
    Image img = uniform(3, 3, {30000, 20000, 10000});
    MP_Params p = basicToolsRecord(0.0f);
    // The dispatcher runs the kernel named by the key; in place with brightness 0, every sample
    // ends at 0.
    EXPECT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelBasicTools", 3, 3, img.data(), img.data(), 6, 6, &p, 0, 0.0f, 1.0f),
              MP_SUCCESS);
    EXPECT_EQ(img, Image(img.size(), 0));
    Image grey = uniform(16, 16, {32768, 32768, 32768});
    MP_Params r = recoverRecord();
    EXPECT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelHighlightRecover", 16, 16, grey.data(), grey.data(), 6, 6, &r, 0, 0.0f,
                                  1.0f),
              MP_SUCCESS);
    // Darkening is enough to show that the key reached the intended driver.
    EXPECT_LT(grey[0], 32768);
    Image bright = uniform(4, 4, {52000, 47000, 42000});
    MP_Params h = protectRecord(0.0f);
    EXPECT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelHighlightProtect", 4, 4, bright.data(), bright.data(), 6, 6, &h, 0,
                                  0.0f, 1.0f),
              MP_SUCCESS);
    EXPECT_LT(bright[1], 47000);
}

// Expected child of an operator entry: its tag and only the attributes the test checks; other
// attributes may be present.
struct Element {
    const char* tag;
    std::vector<std::pair<const char*, const char*>> attributes;
};

// Loads the operator list from the Qt resource, requires exactly one operator whose kernel
// attribute equals key, checks its fixed attributes, then checks its children in order.
void checkDefinition(const char* key, const char* name, const std::vector<Element>& elements)
{
    SCOPED_TRACE(key);
    QFile file(QStringLiteral(":/operators/PPOperators.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(bool(doc.setContent(&file)));
    QDomElement found;
    int count = 0;
    // Counts every match instead of stopping at the first, so a duplicate entry fails the count
    // below.
    for (QDomElement op = doc.documentElement().firstChildElement(QStringLiteral("operator")); !op.isNull();
         op = op.nextSiblingElement(QStringLiteral("operator")))
        if (op.attribute(QStringLiteral("kernel")) == QLatin1String(key)) {
            found = op;
            ++count;
        }
    ASSERT_EQ(count, 1);
    // These attributes are checked the same way for every entry; only the name varies.
    const std::pair<const char*, const char*> opAttributes[] = {
        {"visible", "1"}, {"version", "0"}, {"name", name}, {"type", "exposure"}, {"precalcSmooth", "0"},
        {"readBWpoint", "0"}, {"calcBW", "0"}, {"calcGradation", "0"}, {"pano", "1"}};
    for (const auto& [attribute, value] : opAttributes)
        EXPECT_EQ(found.attribute(QLatin1String(attribute)), QString::fromUtf8(value)) << attribute;
    std::vector<QDomElement> children;
    for (QDomElement e = found.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) children.push_back(e);
    // The child counts must match, so an extra or missing control fails even when the listed ones
    // agree.
    ASSERT_EQ(children.size(), elements.size());
    int splineRow = -1, geometryRow = -1;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children[i].tagName().toStdString(), elements[i].tag);
        for (const auto& [attribute, value] : elements[i].attributes)
            EXPECT_EQ(children[i].attribute(QLatin1String(attribute)), QString::fromUtf8(value)) << attribute;
        // Remembers the rows of the spline and geometry children for comparison with the engine's
        // own index lookups.
        if (children[i].tagName() == QLatin1String("spline")) splineRow = int(i);
        if (children[i].tagName() == QLatin1String("geometry")) geometryRow = int(i);
    }
    // Compared even when the entry has no geometry child; the engine must then also report -1.
    EXPECT_EQ(geometryRow, MP_getKernelGeometryIdx(key));
    // The spline row is checked only when the entry has one.
    if (splineRow >= 0) {
        EXPECT_EQ(splineRow, MP_getKernelSplineIdx(key));
    }
}

// Plain TEST without the fixture: it touches none of the globals the fixture saves.
TEST(ToneToolsOperatorList, Definitions)
{
    const Element combo{"combo", {{"visible", "1"}}};
    const Element geometry{"geometry", {{"visible", "1"}}};
    const Element mask{"spline", {{"name", "Maskierung"}, {"category", "1"}, {"default", "1"}}};
    // Builds a visible percent slider; entries with other attributes are spelled out in full.
    auto slider = [](const char* name, const char* min, const char* max, const char* def) {
        return Element{"slider",
                       {{"visible", "1"}, {"name", name}, {"unit", "%"}, {"min", min}, {"max", max}, {"default", def}}};
    };
    checkDefinition("MP_calcPixelBasicTools", "Helligkeit Kontrast Gamma",
                    {slider("Helligkeit", "-100", "100", "0.5"), slider("Kontrast", "-100", "100", "0.5"),
                     slider("Gamma Korrektur", "-100", "100", "0.5"), mask, combo, geometry});
    // The third slider is hidden by visible 0 but still occupies row 2, the row recoverRecord
    // fills with contrast.
    checkDefinition("MP_calcPixelHighlightRecover", "Spitzlichter wiederherstellen",
                    {slider("Stärke", "0", "100", "0.50"), slider("Glättung", "0", "100", "0.50"),
                     {"slider", {{"visible", "0"}, {"name", "Kontrast"}, {"unit", "%"}, {"min", "0"}, {"max", "100"},
                                 {"default", "1.00"}}},
                     combo, geometry});
    // The Details slider lists no visible attribute, so its visibility goes unchecked.
    checkDefinition("MP_calcPixelLuminanceContrast", "Luminanz Kontrast",
                    {slider("Stärke", "0", "100", "0.50"),
                     {"slider",
                      {{"name", "Details"}, {"unit", "px"}, {"min", "0"}, {"max", "200"}, {"default", "0.50"}}},
                     slider("Helligkeit", "-100", "100", "0.5"), mask, combo, geometry});
    checkDefinition("MP_calcPixelSoftContrast", "Weicher Kontrast",
                    {slider("Glättung", "0", "100", "0.75"),
                     {"slider", {{"name", "Stärke"}, {"low", "hell"}, {"high", "dunkel"}, {"unit", "%"},
                                 {"min", "-100"}, {"max", "100"}, {"default", "0.375"}}},
                     mask, combo, geometry});
    checkDefinition("MP_calcPixelSoftDetail", "Weiche Details",
                    {{"slider", {{"name", "Glättung"}, {"low", "hart"}, {"high", "weich"}, {"unit", "%"}, {"min", "0"},
                                 {"max", "100"}, {"default", "0.40"}}},
                     slider("Details", "-100", "100", "0.75"),
                     {"spline", {{"name", "Maskierung"}, {"category", "1"}, {"default", "10"}}}, combo, geometry});
    // HighlightProtect has no entry: the engine reaches it by key only.
    QFile file(QStringLiteral(":/operators/PPOperators.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Searches the raw bytes, so the key may appear nowhere in the file, not even inside a comment
    // or attribute.
    EXPECT_FALSE(file.readAll().contains("MP_calcPixelHighlightProtect"));
}

}   // namespace
