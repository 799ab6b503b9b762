#include "denoise_recover.h"

#include "dispatch.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "operator_test_kit.h"
#include "progress.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

using opkit::Image;

class DenoiseRecoverTest : public testing::Test {
protected:
    void SetUp() override { EnsureNeighbourhoodEngine(); }
    opkit::SettingsGuard guard;
};

// Radius row 1.0 (its hidden default), "Intensität", a flat "Maskierung" of `curve`, combo (0, 100); lx as the
// record completion prepares it for the key.
std::unique_ptr<MP_Params> record(const char* key, float strength, float curve = 1.0f)
{
    auto p = opkit::Record(3);
    p->p[0][0] = 1.0f;
    p->p[1][0] = strength;
    opkit::SetFlatCurve(*p, 2, curve);
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

void expectAll(const Image& out, int value, int tolerance)
{
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_LE(std::abs(int(out[i]) - value), tolerance) << "sample " << i << " is " << out[i];
}

Image roundTrip(Image img)
{
    for (unsigned short& v : img) v = opkit::storeOf(v);
    return img;
}

// DeNoiseRecover reads two images: src the unprocessed one, dst the current one it overwrites. Runs it with
// the frame pinned to `threads` and returns the new current image.
Image runRecover(const MP_Params& params, const Image& unprocessed, const Image& current, int w, int h,
                 int threads = 0, int* result = nullptr)
{
    MP_Params p = params;
    Image src = unprocessed, dst = current;
    MP_FrameSetThreadCount(threads);
    const int rc = MP_MT_calcPixelDeNoiseRecover(w, h, src.data(), dst.data(), 6, 6, &p);
    MP_FrameSetThreadCount(0);
    if (result)
        *result = rc;
    else
        EXPECT_EQ(rc, MP_SUCCESS);
    EXPECT_EQ(src, unprocessed) << "the unprocessed image was written";
    return dst;
}

// Colours around mid-grey with noise of a few hundred levels: flat enough for the flatten to act on, coloured
// enough for the colour denoise.
Image gentleNoise(int w, int h, unsigned seed)
{
    Image img = opkit::Noise(w, h, seed);
    for (std::size_t i = 0; i < img.size(); ++i)
        img[i] = static_cast<unsigned short>(24000 + 4000 * (i % 3) + (img[i] & 0x1FF));
    return img;
}

// Vertical one-pixel stripes: even columns `a`, odd columns `b`.
Image stripes(int w, int h, unsigned short a, unsigned short b)
{
    Image img(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) img[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x)) + std::size_t(k)] =
                x % 2 == 0 ? a : b;
    return img;
}

// ---- Radius rules -------------------------------------------------------------------------------------

TEST(DenoiseRecoverRadius, OwnRulesAndTheFramesStep)
{
    struct Case {
        const char* what;
        int (*rule)(const MP_Params*, int*, float*);
        float slider, psf, ukm;
        int r, step;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"colour: the default case", MP_DeNoiseColorRadius, 1.0f, 1.0f, 1.0f, 16, 4},
        {"colour: a quarter preview, rows -4, 0, 4", MP_DeNoiseColorRadius, 1.0f, 0.25f, 1.0f, 4, 4},
        {"colour: trunc(1.67) rounds to 0, becomes 1 with step 1", MP_DeNoiseColorRadius, 1.0f, 0.1f, 1.0f, 1, 1},
        {"colour: half unit multiplier", MP_DeNoiseColorRadius, 1.0f, 1.0f, 0.5f, 8, 4},
        {"colour: a preset's huge slider stops at 500", MP_DeNoiseColorRadius, 1.0e6f, 1.0f, 1.0f, 500, 4},
        {"colour: not a number", MP_DeNoiseColorRadius, nan, 1.0f, 1.0f, 1, 1},
        {"flatten: the frame's step at the defaults", MP_DeNoiseFlattenRadius, 1.0f, 1.0f, 0.5f, 24, 3},
        {"flatten: huge slider: 500 with step 46 rounds to 460", MP_DeNoiseFlattenRadius, 1.0e6f, 1.0f, 0.5f, 460, 46},
        {"recover: unit multiplier 1", MP_DeNoiseRecoverRadius, 1.0f, 1.0f, 1.0f, 48, 4},
        {"recover: unit multiplier 0.5", MP_DeNoiseRecoverRadius, 1.0f, 1.0f, 0.5f, 24, 4},
        {"recover: below 4 is 1, still step 4", MP_DeNoiseRecoverRadius, 0.05f, 1.0f, 1.0f, 1, 4},
        {"recover: not a number", MP_DeNoiseRecoverRadius, nan, 1.0f, 1.0f, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = opkit::Record(3);
        p->p[0][0] = c.slider;
        p->previewscalingfactor = c.psf;
        p->unit_kernel_multiplier = c.ukm;
        int step = 0;
        float scale = 0.0f;
        EXPECT_EQ(c.rule(p.get(), &step, &scale), c.r);
        EXPECT_EQ(step, c.step);
        EXPECT_EQ(scale, 65535.0f / float(2 * c.r * c.r));
    }
}

// ---- DeNoiseColor -------------------------------------------------------------------------------------

TEST_F(DenoiseRecoverTest, ColourStrengthZeroReturnsTheInput)
{
    const Image src = opkit::Noise(23, 17, 5);
    const Image out = opkit::RunChecked(MP_MT_calcPixelDeNoiseColor, *record("MP_calcPixelDeNoiseColor", 0.0f), src,
                                        23, 17);
    EXPECT_EQ(out, src);
}

// The pixel's luminance is its 14-bit plane value, the mean colour's the float weights': a uniform area comes
// out a few units darker. With the default weights the float sums of the walk decide the last unit.
TEST_F(DenoiseRecoverTest, ColourUniformGreyComesOutSlightlyDarker)
{
    struct Weights {
        float r, g, b;
        int tolerance;
    };
    for (const Weights& wt : {Weights{0.299f, 0.587f, 0.114f, 0}, Weights{0.3333f, 0.3334f, 0.3333f, 1}}) {
        SCOPED_TRACE(testing::Message() << "weights " << wt.r << ", " << wt.g << ", " << wt.b);
        auto p = record("MP_calcPixelDeNoiseColor", 1.0f);
        p->lumr = wt.r, p->lumg = wt.g, p->lumb = wt.b;
        const Image out = opkit::RunChecked(MP_MT_calcPixelDeNoiseColor, *p, opkit::Uniform(19, 13, {30000, 30000, 30000}),
                                            19, 13);
        expectAll(out, 29995, wt.tolerance);
    }
}

// Coloured noise over a flat grey: the colour is smoothed, the luminance per pixel stays near its own.
TEST_F(DenoiseRecoverTest, ColourSmoothsChromaAndKeepsLuminance)
{
    const int w = 33, h = 21;
    Image src = opkit::Uniform(w, h, {30000, 30000, 30000});
    for (std::size_t i = 0; i < src.size(); i += 3) {
        const int shift = int((i / 3) % 7) * 600 - 1800;   // differing hues, similar luminance
        src[i] = static_cast<unsigned short>(30000 + shift);
        src[i + 2] = static_cast<unsigned short>(30000 - shift);
    }
    const Image out = opkit::RunChecked(MP_MT_calcPixelDeNoiseColor, *record("MP_calcPixelDeNoiseColor", 1.0f), src,
                                        w, h);
    double spreadIn = 0.0, spreadOut = 0.0;
    for (std::size_t i = 0; i < src.size(); i += 3) {
        spreadIn += std::abs(int(src[i]) - int(src[i + 2]));
        spreadOut += std::abs(int(out[i]) - int(out[i + 2]));
        ASSERT_LE(std::abs((int(out[i]) + out[i + 1] + out[i + 2]) - (int(src[i]) + src[i + 1] + src[i + 2])), 60)
            << "pixel " << i / 3;
    }
    EXPECT_LT(spreadOut, spreadIn * 0.2);
}

// Progress after block passes 0, 4, 8 with y1 / height: 600 rows at one thread make nine passes.
TEST_F(DenoiseRecoverTest, ColourReportsAfterEveryFourthBlockPass)
{
    MP_DriverProgressContext = {3, 0.0f, 1.0f};
    HDRProgressTestSink sink;
    MP_FrameSetThreadCount(1);
    opkit::RunOutOfPlace(MP_MT_calcPixelDeNoiseColor, *record("MP_calcPixelDeNoiseColor", 1.0f),
                         opkit::Noise(4, 600, 1), 4, 600);
    MP_FrameSetThreadCount(0);
    const auto calls = sink.records();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_FLOAT_EQ(calls[0].message.progress, 66.0f / 600.0f);
    EXPECT_FLOAT_EQ(calls[1].message.progress, 333.0f / 600.0f);
    EXPECT_FLOAT_EQ(calls[2].message.progress, 1.0f);
}

// ---- DeNoiseFlatten -----------------------------------------------------------------------------------

TEST_F(DenoiseRecoverTest, FlattenScalesAFlatAreaByItsOffsetAndACurveOfZeroKeepsThePixel)
{
    // f = lum0 / (lum0 + 0.001) = 0.998004 with J = 0.
    const Image flat = opkit::RunChecked(MP_MT_calcPixelDeNoiseFlatten, *record("MP_calcPixelDeNoiseFlatten", 0.75f),
                                         opkit::Uniform(21, 15, {32768, 32768, 32768}), 21, 15);
    expectAll(flat, 32702, 2);

    const Image src = opkit::Noise(21, 15, 8);
    const Image kept = opkit::RunChecked(MP_MT_calcPixelDeNoiseFlatten,
                                         *record("MP_calcPixelDeNoiseFlatten", 0.75f, 0.0f), src, 21, 15);
    EXPECT_EQ(kept, src);
}

// Noise of a few levels in a flat area is pulled to the local mean; at a hard edge, a detailed area, the pixel
// stays. The flat columns lie more than the radius (24) away from the edge.
TEST_F(DenoiseRecoverTest, FlattenSmoothsFlatNoiseAndKeepsEdges)
{
    const int w = 120, h = 30;
    Image src(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned short base = x < w / 2 ? 20000 : 50000;
            const unsigned short v = static_cast<unsigned short>(base + ((x * 7 + y * 13) % 5) * 40);
            for (int k = 0; k < 3; ++k) src[3 * (std::size_t(y) * w + x) + k] = v;
        }
    const Image out = opkit::RunChecked(MP_MT_calcPixelDeNoiseFlatten, *record("MP_calcPixelDeNoiseFlatten", 1.0f),
                                        src, w, h);
    int inMin = 65535, inMax = 0, outMin = 65535, outMax = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 30; ++x) {
            inMin = std::min<int>(inMin, opkit::PixelAt(src, w, x, y)[0]);
            inMax = std::max<int>(inMax, opkit::PixelAt(src, w, x, y)[0]);
            outMin = std::min<int>(outMin, opkit::PixelAt(out, w, x, y)[0]);
            outMax = std::max<int>(outMax, opkit::PixelAt(out, w, x, y)[0]);
        }
    EXPECT_LT(outMax - outMin, (inMax - inMin) / 2);
    EXPECT_NEAR(outMin, 20080, 80);   // the mean, times 0.998
    for (int y = 0; y < h; ++y) {
        EXPECT_NEAR(opkit::PixelAt(out, w, w / 2 - 1, y)[0], opkit::PixelAt(src, w, w / 2 - 1, y)[0], 200.0) << y;
        EXPECT_NEAR(opkit::PixelAt(out, w, w / 2, y)[0], opkit::PixelAt(src, w, w / 2, y)[0], 200.0) << y;
    }
}

// ---- DeNoiseRecover -----------------------------------------------------------------------------------

TEST_F(DenoiseRecoverTest, RecoverWithTheSameImageTwiceGivesItBack)
{
    const Image img = opkit::Noise(29, 19, 12);
    const auto p = record("MP_calcPixelDeNoiseRecover", 1.0f);
    Image inPlace = img;
    MP_Params q = *p;
    ASSERT_EQ(MP_MT_calcPixelDeNoiseRecover(29, 19, inPlace.data(), inPlace.data(), 6, 6, &q), MP_SUCCESS);
    const Image expected = roundTrip(img);
    for (std::size_t i = 0; i < img.size(); ++i)
        ASSERT_LE(std::abs(int(inPlace[i]) - int(expected[i])), 1) << "sample " << i;
    EXPECT_EQ(runRecover(*p, img, img, 29, 19), inPlace);
}

// Where the current image is flat, d = 0 and the current pixel stays, whatever the unprocessed image holds;
// with these weights the centre's float luminance equals its 14-bit plane value.
TEST_F(DenoiseRecoverTest, RecoverKeepsAFlatCurrentImage)
{
    const int w = 17, h = 13;
    auto p = record("MP_calcPixelDeNoiseRecover", 1.0f);
    p->lumr = 0.25f, p->lumg = 0.5f, p->lumb = 0.25f;
    for (const opkit::Rgb colour : {opkit::Rgb{40000, 40000, 40000}, opkit::Rgb{12000, 12000, 12000}}) {
        SCOPED_TRACE(colour[0]);
        const Image current = opkit::Uniform(w, h, colour);
        EXPECT_EQ(runRecover(*p, opkit::Noise(w, h, 77), current, w, h), roundTrip(current));
    }
}

// Every sample of the step-4 walk lies on the other stripe: d = 1, f = 1.25 at "Intensität" 0.5.
TEST_F(DenoiseRecoverTest, RecoverStripesTakeTheUnprocessedLuminance)
{
    const int w = 32, h = 32;
    const auto p = record("MP_calcPixelDeNoiseRecover", 0.5f);
    const Image out = runRecover(*p, stripes(w, h, 50000, 25000), stripes(w, h, 40000, 20000), w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (unsigned short v : opkit::PixelAt(out, w, x, y))
                ASSERT_LE(std::abs(int(v) - (x % 2 == 0 ? 43051 : 20762)), 2) << "pixel (" << x << ", " << y << ")";
}

TEST_F(DenoiseRecoverTest, RecoverIsTheSameForAnyThreadCountAndBlended)
{
    const int w = 67, h = 45;
    const Image unprocessed = opkit::Noise(w, h, 3), current = opkit::Noise(w, h, 4);
    for (float opacity : {100.0f, 60.0f}) {
        SCOPED_TRACE(opacity);
        auto p = record("MP_calcPixelDeNoiseRecover", 0.5f);
        p->p[3][1] = opacity;
        const Image one = runRecover(*p, unprocessed, current, w, h, 1);
        EXPECT_EQ(runRecover(*p, unprocessed, current, w, h, 7), one);
        EXPECT_NE(one, current);
    }
}

// ---- All three ------------------------------------------------------------------------------------------

const MP_DriverFn kDrivers[] = {MP_MT_calcPixelDeNoiseColor, MP_MT_calcPixelDeNoiseFlatten,
                                MP_MT_calcPixelDeNoiseRecover};
const char* const kKeys[] = {"MP_calcPixelDeNoiseColor", "MP_calcPixelDeNoiseFlatten", "MP_calcPixelDeNoiseRecover"};

// A step grid that samples nothing (one column, a half-width off the step grid) keeps the source pixel rather
// than dividing by an empty sum.
TEST_F(DenoiseRecoverTest, NoSampleKeepsThePixel)
{
    const Image src = opkit::Noise(1, 7, 31);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(kKeys[k]);
        for (float opacity : {100.0f, 50.0f}) {
            auto p = record(kKeys[k], 1.0f);
            // Half-width 10 in every row, off the grids of steps 3 and 4: the column walk of a one-column image
            // starts past its last column.
            for (short& lx : p->lx) lx = 10;
            p->lx_max = 10;
            p->p[3][1] = opacity;
            const Image out = k == 2 ? runRecover(*p, opkit::Noise(1, 7, 32), src, 1, 7)
                                     : opkit::RunChecked(kDrivers[k], *p, src, 1, 7);
            for (std::size_t i = 0; i < src.size(); ++i)
                ASSERT_LE(std::abs(int(out[i]) - int(src[i])), 1) << "sample " << i << " is " << out[i];
        }
    }
}

// Noise at the list's defaults, with a blend, in panorama mode: one thread equals seven, in place equals out
// of place; panorama makes the first and last columns neighbours.
TEST_F(DenoiseRecoverTest, ColourAndFlattenAreTheSameForAnyThreadCountAndInPlace)
{
    const int w = 67, h = 45;
    const Image src = gentleNoise(w, h, 9);
    for (int k = 0; k < 2; ++k)
        for (int pano = 0; pano <= 1; ++pano)
            for (float opacity : {100.0f, 60.0f}) {
                SCOPED_TRACE(testing::Message() << kKeys[k] << ", panorama " << pano << ", opacity " << opacity);
                MP_UI_SetPanoramaMode(pano);
                auto p = record(kKeys[k], 0.75f);
                p->p[3][1] = opacity;
                EXPECT_NE(opkit::RunChecked(kDrivers[k], *p, src, w, h), src);
            }
    MP_UI_SetPanoramaMode(0);
    const auto p = record("MP_calcPixelDeNoiseColor", 1.0f);
    const Image flat = opkit::RunChecked(MP_MT_calcPixelDeNoiseColor, *p, src, w, h);
    MP_UI_SetPanoramaMode(1);
    const Image wrapped = opkit::RunChecked(MP_MT_calcPixelDeNoiseColor, *p, src, w, h);
    MP_UI_SetPanoramaMode(0);
    EXPECT_NE(opkit::PixelAt(wrapped, w, 0, 20), opkit::PixelAt(flat, w, 0, 20));
    EXPECT_EQ(opkit::PixelAt(wrapped, w, w / 2, 20), opkit::PixelAt(flat, w, w / 2, 20));
}

// Failures write nothing: each missing plane in turn, the abort flag, a null image or record; a size below 1
// succeeds without writing.
TEST_F(DenoiseRecoverTest, FailuresLeaveTheDestinationAlone)
{
    const int allocations[] = {2, 1, 2};   // scratch buffer and private plane; the flatten's plane is the scratch
    const Image src = opkit::Noise(9, 7, 2);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(kKeys[k]);
        auto p = record(kKeys[k], 0.5f);
        for (int a = 0; a < allocations[k]; ++a) {
            SCOPED_TRACE(testing::Message() << "allocation " << a);
            MP_ClearBuffer();
            MP_TestFailAllocations(1, a);
            int result = 0;
            const Image out = opkit::RunOutOfPlace(kDrivers[k], *p, src, 9, 7, &result);
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(result, MP_OUTOFMEMORY);
            EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        }
        MP_UI_SetAbort(1);
        Image in = src, before = opkit::Noise(9, 7, 3), out = before;
        EXPECT_EQ(kDrivers[k](9, 7, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(out, before) << "written while aborted";
        MP_UI_SetAbort(0);
        out = Image(src.size(), 0x5A5A);
        EXPECT_EQ(kDrivers[k](9, 7, nullptr, out.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(kDrivers[k](9, 7, in.data(), nullptr, 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(kDrivers[k](9, 7, in.data(), out.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(kDrivers[k](0, 7, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(kDrivers[k](9, -1, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        EXPECT_EQ(in, src);
    }
}

}   // namespace
