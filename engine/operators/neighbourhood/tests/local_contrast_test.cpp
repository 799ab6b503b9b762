/*
 * Checks the two local contrast drivers, the plain one and the mask form, by calling them
 * directly, through the precalc entry, through the key dispatcher and through the kernel runner.
 * Records start from engineRecord, get the operator list's default rows, and are then completed
 * for the key and image size by MP_completeKernelParams. Engine state is global: progress context,
 * variant options, panorama mode, thread count and forced allocation failures. The fixture saves
 * these before each case and puts them back after it. Further sections check the list definitions
 * of both forms and of the min-max de-noise, and the local contrast step of the chain's grey
 * conversion.
 */
#include "local_contrast.h"

#include "denoise_minmax.h"
#include "gamma_tables.h"
#include "shared_tables.h"
#include "dispatch.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "operator_test_kit.h"
#include "progress.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Image = std::vector<unsigned short>;

// Dispatcher keys of the two forms, shared by the key lookups, record completion and list checks.
const char* const kLocalContrast = "MP_calcPixelLocalContrast";
const char* const kMaskLocalContrast = "MP_calcPixelMaskLocalContrast";

// Six x/y pairs at x = 0, 0.2, …, 1, all at 1.0: a mask curve that weighs every luminance fully.
// The tables below read it back as 1.0 at any index.
void setFlatCurve(float* row)
{
    const float flat[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
    std::copy(flat, flat + 12, row);
}

// Zeroed record with only the fields every run needs. The three luminance weights sum to exactly
// 1.0 (0.3333 + 0.3334 + 0.3333).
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

// The defaults of the operator list: radius 0.5, strength 0.5, flat curve, combo (0, 100), no geometry.
MP_Params localContrastRecord(int width, int height, float psf = 1.0f)
{
    // The psf argument replaces the preview scale of 1.0, so callers can run at a reduced preview
    // scale.
    MP_Params p = engineRecord();
    p.previewscalingfactor = psf;
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.5f;
    setFlatCurve(p.p[2]);
    // Row 3 is the combo; its entry 1 is the opacity in percent, and 100 sends the run along the
    // plain path rather than the blending worker.
    p.p[3][1] = 100.0f;
    // Lets the engine derive the remaining record fields for this key and size, as a run started
    // from the operator list would.
    MP_completeKernelParams(kLocalContrast, width, height, &p, nullptr);
    return p;
}

MP_Params maskLocalContrastRecord(int width, int height, float psf = 1.0f)
{
    // Rows follow the mask form's list order: radius, strength, details, mask smoothing (0.2),
    // added luminance, invert (0), show mask (0), curve in row 7, combo in row 8.
    MP_Params p = engineRecord();
    p.previewscalingfactor = psf;
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.5f;
    p.p[2][0] = 0.5f;
    p.p[3][0] = 0.2f;
    p.p[4][0] = 0.5f;
    p.p[5][0] = 0.0f;
    p.p[6][0] = 0.0f;
    setFlatCurve(p.p[7]);
    p.p[8][1] = 100.0f;
    MP_completeKernelParams(kMaskLocalContrast, width, height, &p, nullptr);
    return p;
}

Image uniform(int w, int h, unsigned short v)
{
    return Image(std::size_t(w) * h * 3, v);
}

// Left half flat grey `flat`, right half seeded noise around mid-grey (grey pixels, so channels agree).
Image halfFlatHalfTextured(int w, int h, unsigned short flat = 32768)
{
    // The fixed seed makes the textured half identical on every run. Each pixel writes one value
    // to all three channels, so single-channel statistics describe the whole image.
    Image img(std::size_t(w) * h * 3);
    std::mt19937 gen(1234);
    std::uniform_int_distribution<int> d(16000, 50000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned short v = x < w / 2 ? flat : static_cast<unsigned short>(d(gen));
            for (int k = 0; k < 3; ++k) img[3 * (std::size_t(y) * w + x) + k] = v;
        }
    return img;
}

Image colouredNoise(int w, int h, unsigned seed)
{
    // Channels are drawn independently, and the range 2000..63000 keeps samples away from 0 and
    // 65535.
    Image img(std::size_t(w) * h * 3);
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> d(2000, 63000);
    for (auto& v : img) v = static_cast<unsigned short>(d(gen));
    return img;
}

// Population standard deviation of the first channel over columns x0..x1-1 of every row; x1 must
// exceed x0 or n is zero.
double stddevOfColumns(const Image& img, int w, int h, int x0, int x1)
{
    double s = 0.0, s2 = 0.0;
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = x0; x < x1; ++x) {
            const double v = img[3 * (std::size_t(y) * w + x)];
            s += v;
            s2 += v * v;
            ++n;
        }
    const double m = s / n;
    return std::sqrt(s2 / n - m * m);
}

class LocalContrastTest : public ::testing::Test {
protected:
    // Saves the global state that cases change, then sets the progress context to offset 0 and
    // scale 1 so reported fractions can be compared directly.
    void SetUp() override
    {
        EnsureNeighbourhoodEngine();
        m_progress = MP_DriverProgressContext;
        m_options = MP_UI_GetVariantOptions();
        m_panorama = MP_UI_GetPanoramaMode();
        MP_DriverProgressContext = {0, 0.0f, 1.0f};
    }
    void TearDown() override
    {
        MP_DriverProgressContext = m_progress;
        MP_UI_SetVariantOptions(m_options);
        MP_UI_SetPanoramaMode(m_panorama);
        // Clears forced allocation failures and the thread count even when a case stops early, so
        // later cases run normally.
        MP_TestFailAllocations(0, 0);
        MP_FrameSetThreadCount(0);
    }
    MP_DriverProgress m_progress{};
    int m_options = 0;
    int m_panorama = 0;
};

TEST_F(LocalContrastTest, StrengthMapping)
{
    // Slider 0.25 maps to strength 0, and slider 0 gives a negative strength. Above 0.25 the
    // mapping is not linear: a line through (0.25, 0) and (1, 7.5) would give 2.5 at 0.5, not
    // 3.29.
    EXPECT_FLOAT_EQ(MP_LocalContrastStrength(0.0f), -1.25f);
    EXPECT_FLOAT_EQ(MP_LocalContrastStrength(0.25f), 0.0f);
    EXPECT_NEAR(MP_LocalContrastStrength(0.5f), 3.2902f, 1e-4f);
    EXPECT_FLOAT_EQ(MP_LocalContrastStrength(1.0f), 7.5f);
}

TEST_F(LocalContrastTest, TablesOfTheCurveRow)
{
    MP_Params p = engineRecord();
    setFlatCurve(p.p[2]);
    MP_NeighbourhoodContext ctx;
    // Builds the curve, aux and difference-weight tables from the record's curve row in a single
    // table pass.
    MP_FrameRunTablePass(MP_MT_LocalContrastTablesSlice, MP_FrameBlock(&MP_NeighbourhoodBlock, &ctx, &p));
    EXPECT_EQ(MP_CurveTable[0], 1.0f);
    EXPECT_EQ(MP_CurveTable[40000], 1.0f);
    EXPECT_EQ(MP_AuxTable[0], 0.0f);
    EXPECT_FLOAT_EQ(MP_AuxTable[65535], 1.0f);
    // x = 0.5: 0.5^3
    EXPECT_NEAR(MP_AuxTable[32768], std::pow(32768.0 / 65535.0, 4.0 * 32768.0 / 65535.0 + 1.0), 1e-6);
    // Difference weights follow 1 / (d / 65535 + 0.01), so d = 0 gives 100. Negative indices
    // mirror the positive ones: -101 holds d = 100, which gives 1 / 0.011526 ≈ 86.76.
    EXPECT_FLOAT_EQ(MP_DiffWeightAt(0), 100.0f);
    EXPECT_FLOAT_EQ(MP_DiffWeightAt(-1), 100.0f);   // -i - 1 holds the weight of i
    EXPECT_NEAR(MP_DiffWeightAt(65535), 1.0 / 1.01, 1e-6);
    EXPECT_NEAR(MP_DiffWeightAt(-65536), 1.0 / 1.01, 1e-6);
    EXPECT_NEAR(MP_DiffWeightAt(-101), 1.0 / (100.0 / 65535.0 + 0.01), 1e-3);
}

TEST_F(LocalContrastTest, UniformImagesLoseALittleBrightness)
{
    struct Case {
        unsigned short in, out;
    };
    // A flat image loses 26 codes at mid-grey and at white and 24 at 1000, the same for each
    // strength tried, including the neutral 0.25.
    const Case cases[] = {{32768, 32742}, {1000, 976}, {65535, 65509}};
    for (float strength : {0.5f, 0.25f, 1.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "strength " << strength << " input " << c.in);
            const int w = 24, h = 20;
            MP_Params p = localContrastRecord(w, h);
            p.p[1][0] = strength;
            Image src = uniform(w, h, c.in), dst(src.size(), 0);
            ASSERT_EQ(MP_MT_calcPixelLocalContrast(w, h, src.data(), dst.data(), 6, 6, &p), MP_SUCCESS);
            for (unsigned short v : dst) ASSERT_NEAR(v, c.out, 1);
        }
    }
}

TEST_F(LocalContrastTest, StrengthOnTheHalfTexturedFixture)
{
    const int w = 128, h = 64;
    const Image src = halfFlatHalfTextured(w, h);
    const double textureBefore = stddevOfColumns(src, w, h, w / 2, w);
    // Columns more than 20 from the texture edge lie beyond the neighbourhood at this preview
    // scale, so they must come out bit-identical.
    auto farFlatUnchanged = [&](const Image& out) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2 - 20; ++x)
                for (int k = 0; k < 3; ++k)
                    if (out[3 * (std::size_t(y) * w + x) + k] != src[3 * (std::size_t(y) * w + x) + k]) return false;
        return true;
    };
    {
        SCOPED_TRACE("strength 1.0 raises the texture, the far flat part is copied");
        MP_Params p = localContrastRecord(w, h, 0.1f);
        p.p[1][0] = 1.0f;
        Image in = src, out(src.size());
        ASSERT_EQ(MP_MT_calcPixelLocalContrast(w, h, in.data(), out.data(), 6, 6, &p), MP_SUCCESS);
        EXPECT_TRUE(farFlatUnchanged(out));
        EXPECT_GT(stddevOfColumns(out, w, h, w / 2, w), textureBefore * 1.01);
        // An out-of-place run must leave its source buffer unwritten.
        EXPECT_EQ(in, src);
    }
    {
        SCOPED_TRACE("strength 0.0 inverts the mask: the far flat part darkens slightly, the texture flattens");
        MP_Params p = localContrastRecord(w, h, 0.1f);
        p.p[1][0] = 0.0f;
        Image out(src.size());
        Image in = src;
        ASSERT_EQ(MP_MT_calcPixelLocalContrast(w, h, in.data(), out.data(), 6, 6, &p), MP_SUCCESS);
        EXPECT_FALSE(farFlatUnchanged(out));
        const unsigned short v = out[3 * (10 * w + 5)];
        EXPECT_LT(v, 32768);
        // The darkening of the flat area must stay under 0.4 %, a bound of about 131 codes below
        // 32768.
        EXPECT_GT(v, 32768 - 32768 * 0.004);   // about 0.2 % darker
        EXPECT_LT(stddevOfColumns(out, w, h, w / 2, w), textureBefore);
    }
    {
        SCOPED_TRACE("MaskLocalContrast at strength 0.0 does not invert its mask");
        MP_Params p = maskLocalContrastRecord(w, h, 0.1f);
        p.p[1][0] = 0.0f;
        Image in = src, out(src.size());
        ASSERT_EQ(MP_MT_calcPixelMaskLocalContrast(w, h, in.data(), out.data(), 6, 6, &p), MP_SUCCESS);
        EXPECT_TRUE(farFlatUnchanged(out));
    }
}

TEST_F(LocalContrastTest, StrengthQuarterOnlyDarkensByTheRatio)
{
    const int w = 64, h = 48;
    const Image src = colouredNoise(w, h, 9);
    MP_Params p = localContrastRecord(w, h);
    p.p[1][0] = 0.25f;
    std::vector<unsigned short> mask(std::size_t(w) * h);
    Image denoised(src.size()), dst(src.size());
    Image in = src;
    // The precalc entry also hands back the luminance mask plane and the de-noised image, and the
    // per-pixel bound below is computed from the latter.
    ASSERT_EQ(MP_MT_calcPixelLocalContrastPrecalc(w, h, in.data(), dst.data(), 6, 6, &p, mask.data(), nullptr,
                                                  denoised.data()),
              MP_SUCCESS);
    int changed = 0;
    for (std::size_t i = 0; i < std::size_t(w) * h; ++i) {
        const unsigned short* d = &denoised[3 * i];
        // The luminance plane value of the pixel: 14-bit weights of the de-noised colour.
        const long g0 = (5460L * d[0] + 5462L * d[1] + 5460L * d[2]) >> 14;
        const double l0 = double(g0) / 65535.0;
        for (int k = 0; k < 3; ++k) {
            const double v = src[3 * i + k];
            const double out = dst[3 * i + k];
            ASSERT_LE(out, v) << "pixel " << i;
            // At strength 0 the output only darkens, by at most v · 0.001 / (l0 + 0.001) plus one
            // code of rounding. Worked: at l0 = 0.5 that is about 0.2 % of v, while near l0 = 0
            // the bound grows towards v itself.
            ASSERT_LE(v - out, v * 0.001 / (l0 + 0.001) + 1.0) << "pixel " << i;
            changed += out != v;
        }
    }
    EXPECT_GT(changed, 0);
}

TEST_F(LocalContrastTest, NoSampledNeighbourTakesTheOwnLuminance)
{
    MP_Params p = localContrastRecord(1, 1);
    p.p[0][0] = 1.0f;   // r 230, step 23, lx[500] 251: the step grid misses the only column
    Image src = uniform(1, 1, 32768), dst(3, 0);
    ASSERT_EQ(MP_MT_calcPixelLocalContrast(1, 1, src.data(), dst.data(), 6, 6, &p), MP_SUCCESS);
    // With no neighbour sampled, the pixel uses its own luminance and comes out as in the uniform
    // case above, 32742.
    for (unsigned short v : dst) EXPECT_NEAR(v, 32742, 1);
}

// Shown mask of MaskLocalContrast with "Maske anzeigen" at 1.0.
Image shownMask(const Image& src, int w, int h, float invert, float luminance)
{
    // Row 6 at 1.0 shows the mask in full; rows 5 and 4 set the invert and added-luminance sliders
    // under test.
    MP_Params p = maskLocalContrastRecord(w, h, 0.1f);
    p.p[6][0] = 1.0f;
    p.p[5][0] = invert;
    p.p[4][0] = luminance;
    Image in = src, out(src.size());
    EXPECT_EQ(MP_MT_calcPixelMaskLocalContrast(w, h, in.data(), out.data(), 6, 6, &p), MP_SUCCESS);
    return out;
}

TEST_F(LocalContrastTest, MaskOverlay)
{
    const int w = 128, h = 64;
    const Image src = halfFlatHalfTextured(w, h, 50000);
    const Image shown = shownMask(src, w, h, 0.0f, 0.5f);
    for (std::size_t i = 0; i < std::size_t(w) * h; ++i) {
        // The overlay is grey: all three channels of each pixel are equal.
        ASSERT_EQ(shown[3 * i], shown[3 * i + 1]);
        ASSERT_EQ(shown[3 * i], shown[3 * i + 2]);
    }
    // Textured pixels (columns 100 and 110) must show a brighter mask than flat ones (column 5).
    EXPECT_GT(shown[3 * (10 * w + 100)] + shown[3 * (20 * w + 110)], shown[3 * (10 * w + 5)] + shown[3 * (20 * w + 5)]);

    {
        SCOPED_TRACE("0.5 does not invert, 0.6 does: the shown masks complement each other");
        const Image half = shownMask(src, w, h, 0.5f, 0.5f);
        // An invert value of 0.5 gives exactly the uninverted mask, so inversion starts only above
        // 0.5.
        EXPECT_EQ(half, shown);
        const Image inverted = shownMask(src, w, h, 0.6f, 0.5f);
        // Shown value = (M * 16383) >> 14, or one below: the two sums lie in 65531 - 3 .. 65531.
        for (std::size_t i = 0; i < std::size_t(w) * h; ++i) {
            const int sum = int(shown[3 * i]) + int(inverted[3 * i]);
            ASSERT_GE(sum, 65528) << "pixel " << i;
            ASSERT_LE(sum, 65531) << "pixel " << i;
        }
    }
    {
        SCOPED_TRACE("\"Luminanz addieren\" 1.0 lights bright flat pixels");
        const Image biased = shownMask(src, w, h, 0.0f, 1.0f);
        EXPECT_GT(biased[3 * (10 * w + 5)], shown[3 * (10 * w + 5)]);
    }
    {
        SCOPED_TRACE("0.0001 is no overlay");
        MP_Params p = maskLocalContrastRecord(w, h, 0.1f);
        Image in = src, plain(src.size()), tiny(src.size());
        ASSERT_EQ(MP_MT_calcPixelMaskLocalContrast(w, h, in.data(), plain.data(), 6, 6, &p), MP_SUCCESS);
        p.p[6][0] = 0.0001f;
        ASSERT_EQ(MP_MT_calcPixelMaskLocalContrast(w, h, in.data(), tiny.data(), 6, 6, &p), MP_SUCCESS);
        // A show-mask value of 0.0001 must give the same bytes as 0, so the overlay has a
        // threshold above that value.
        EXPECT_EQ(plain, tiny);
    }
}

TEST_F(LocalContrastTest, PrecalcEqualsTheDriverAndKeepsItsPlanes)
{
    const int w = 64, h = 40;
    const Image src = colouredNoise(w, h, 21);
    MP_Params p = localContrastRecord(w, h);
    // The de-noised image and the mask plane start filled with 1, so any buffer the run fails to
    // write shows up.
    Image in = src, byDriver(src.size()), byPrecalc(src.size()), denoised(src.size(), 1);
    std::vector<unsigned short> mask(std::size_t(w) * h, 1);
    ASSERT_EQ(MP_MT_calcPixelLocalContrast(w, h, in.data(), byDriver.data(), 6, 6, &p), MP_SUCCESS);

    // Offset 0.3 and scale 0.4 map the run's own fraction into a span of the caller's progress
    // bar. The single report at 0.7 is offset plus scale.
    MP_DriverProgressContext = {2, 0.3f, 0.4f};
    HDRProgressTestSink sink;
    ASSERT_EQ(MP_MT_calcPixelLocalContrastPrecalc(w, h, in.data(), byPrecalc.data(), 6, 6, &p, mask.data(), nullptr,
                                                  denoised.data()),
              MP_SUCCESS);
    EXPECT_EQ(byPrecalc, byDriver);
    // Only the de-noise run reports, once on a one-pass image, with the stored values as they were.
    ASSERT_EQ(sink.records().size(), 1);
    EXPECT_FLOAT_EQ(sink.records()[0].message.progress, 0.7f);
    EXPECT_EQ(MP_DriverProgressContext.offset, 0.3f);
    EXPECT_EQ(MP_DriverProgressContext.scale, 0.4f);

    // The de-noised buffer is the min-max result of the source with the flat record.
    MP_Params local = p;
    // The de-noise record: row 0 is the slider at 0.5, row 1 the flat curve, row 2 the combo at
    // opacity 100, and row 3, the geometry, is all zeros.
    local.p[0][0] = 0.5f;
    setFlatCurve(local.p[1]);
    local.p[2][0] = 0.0f;
    local.p[2][1] = 100.0f;
    std::fill(std::begin(local.p[3]), std::end(local.p[3]), 0.0f);
    Image expected(src.size());
    ASSERT_EQ(MP_MT_calcPixelDeNoiseMinMax(w, h, in.data(), expected.data(), 6, 6, &local), MP_SUCCESS);
    EXPECT_EQ(denoised, expected);
    // The mask plane holds a normalised mask: its top value maps to 65532.
    EXPECT_EQ(*std::max_element(mask.begin(), mask.end()), 65532);
    EXPECT_EQ(in, src);
}

TEST_F(LocalContrastTest, PrecalcRefusesMissingPlanesAtOnce)
{
    const int w = 8, h = 8;
    // The record is completed for 8×8, matching the image.
    MP_Params p = localContrastRecord(w, h);
    Image src = colouredNoise(w, h, 2), dst(src.size(), 77), denoised(src.size());
    std::vector<unsigned short> mask(std::size_t(w) * h);
    // A null mask plane or a null de-noised buffer is refused with MP_OUTOFMEMORY before anything
    // is written, so dst keeps its fill of 77.
    EXPECT_EQ(MP_MT_calcPixelLocalContrastPrecalc(w, h, src.data(), dst.data(), 6, 6, &p, nullptr, nullptr,
                                                  denoised.data()),
              MP_OUTOFMEMORY);
    EXPECT_EQ(MP_MT_calcPixelLocalContrastPrecalc(w, h, src.data(), dst.data(), 6, 6, &p, mask.data(), nullptr, nullptr),
              MP_OUTOFMEMORY);
    EXPECT_EQ(dst, Image(src.size(), 77));
}

TEST_F(LocalContrastTest, ProgressAndStoredSpan)
{
    // One thread makes the number and order of progress reports deterministic.
    MP_FrameSetThreadCount(1);
    const int w = 64, h = 64;
    for (const char* key : {kLocalContrast, kMaskLocalContrast}) {
        SCOPED_TRACE(key);
        MP_DriverProgressContext = {0, 0.0f, 1.0f};
        MP_Params p = key == kLocalContrast ? localContrastRecord(w, h) : maskLocalContrastRecord(w, h);
        Image src = colouredNoise(w, h, 4), dst(src.size());
        HDRProgressTestSink sink;
        const MP_DriverFn fn = key == kLocalContrast ? MP_MT_calcPixelLocalContrast : MP_MT_calcPixelMaskLocalContrast;
        ASSERT_EQ(fn(w, h, src.data(), dst.data(), 6, 6, &p), MP_SUCCESS);
        const auto records = sink.records();
        // Both forms report four times, at 0.1, 0.2, 0.5 and 1.0 of their span. After the run the
        // stored context holds offset 0.5 and scale 0.5, not the initial values.
        const float expected[] = {0.1f, 0.2f, 0.5f, 1.0f};
        ASSERT_EQ(records.size(), 4);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(records[i].message.progress, expected[i], 1e-6f);
        EXPECT_EQ(MP_DriverProgressContext.offset, 0.5f);
        EXPECT_EQ(MP_DriverProgressContext.scale, 0.5f);
        EXPECT_EQ(MP_GetBuffer(0), nullptr);   // the scratch buffer was released
    }
}

TEST_F(LocalContrastTest, WeightImageFromTheColourMap)
{
    const int w = 48, h = 32;
    const Image src = colouredNoise(w, h, 77);
    // Each call sets the variant options and builds a fresh record at strength 1.0, so runs differ
    // only by the option bits.
    auto run = [&](int options) {
        MP_UI_SetVariantOptions(options);
        MP_Params p = localContrastRecord(w, h);
        p.p[1][0] = 1.0f;
        Image in = src, out(src.size());
        EXPECT_EQ(MP_MT_calcPixelLocalContrast(w, h, in.data(), out.data(), 6, 6, &p), MP_SUCCESS);
        return out;
    };
    const Image plain = run(0);
    // Bit 0x100 makes the run take its weights from the colour map, which changes the result.
    EXPECT_NE(run(0x100), plain);
    // Only blur bits: the colour map writes no weights, so the run keeps the record's weights.
    EXPECT_EQ(run(0x1000), plain);
    // The weight image is the third allocation of the run: without it the record's weights serve.
    MP_ClearBuffer();
    // The first argument turns forced failures on, and the second lets two allocations succeed, so
    // the third, the weight image, is refused.
    MP_TestFailAllocations(1, 2);
    EXPECT_EQ(run(0x100), plain);
}

TEST_F(LocalContrastTest, FailuresLeaveDstUntouched)
{
    const int w = 16, h = 12;
    const Image src = colouredNoise(w, h, 8);
    struct Case {
        const char* what;
        int succeedFirst;
    };
    // Allocation order: mask plane, de-noised image, scratch buffer of the de-noise run, luminance plane.
    // A first run of each form lets the engine's grow-only tables (geometry sets) reach their size, so
    // the failing runs allocate nothing else before the luminance plane.
    for (bool masked : {false, true}) {
        // Warm-up runs of both forms; without them the grow-only tables would allocate during the
        // failing runs and shift the refused index.
        MP_Params p = masked ? maskLocalContrastRecord(w, h) : localContrastRecord(w, h);
        Image in = src, out(src.size());
        ASSERT_EQ(masked ? MP_MT_calcPixelMaskLocalContrast(w, h, in.data(), out.data(), 6, 6, &p)
                         : MP_MT_calcPixelLocalContrast(w, h, in.data(), out.data(), 6, 6, &p),
                  MP_SUCCESS);
    }
    // succeedFirst counts the allocations allowed before the refusal, in the order given in the
    // comment above.
    const Case cases[] = {{"mask plane", 0}, {"de-noised image", 1}, {"de-noise scratch", 2}, {"luminance plane", 3}};
    for (const Case& c : cases) {
        for (bool masked : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (masked ? " (mask form)" : ""));
            MP_Params p = masked ? maskLocalContrastRecord(w, h) : localContrastRecord(w, h);
            p.p[6][0] = 1.0f;   // an overlay that must not run after a failure
            Image in = src, dst(src.size(), 555);
            MP_ClearBuffer();
            MP_TestFailAllocations(1, c.succeedFirst);
            const int rc = masked ? MP_MT_calcPixelMaskLocalContrast(w, h, in.data(), dst.data(), 6, 6, &p)
                                  : MP_MT_calcPixelLocalContrast(w, h, in.data(), dst.data(), 6, 6, &p);
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(rc, MP_OUTOFMEMORY);
            // After any refused allocation the destination keeps its fill of 555, so nothing was
            // written, not even the overlay.
            EXPECT_EQ(dst, Image(src.size(), 555));
        }
    }
}

// Each allocation of a run refused in turn, the detail mask blur's among them (the plain form always blurs its
// mask, the mask form with row 3 above 0): MP_OUTOFMEMORY with the picture as it was, in and out of place.
TEST_F(LocalContrastTest, EveryRefusedAllocationFailsTheRun)
{
    const int w = 40, h = 30;
    const Image src = colouredNoise(w, h, 9);
    const MP_Params plain = localContrastRecord(w, h), mask = maskLocalContrastRecord(w, h);
    struct Form {
        const char* what;
        MP_DriverFn driver;
        const MP_Params& record;
    };
    for (const Form& f : {Form{"plain", MP_MT_calcPixelLocalContrast, plain},
                          Form{"mask form", MP_MT_calcPixelMaskLocalContrast, mask}}) {
        SCOPED_TRACE(f.what);
        // The helper refuses each allocation of a run in turn, and both forms must have at least
        // four such allocations.
        EXPECT_GE(opkit::ExpectRefusalsFailOrChangeNothing(f.driver, f.record, src, w, h), 4);
    }
}

TEST_F(LocalContrastTest, EmptyImagesReturnAtOnce)
{
    MP_Params p = localContrastRecord(4, 4);
    Image img(48, 9);
    MP_TestResetAllocationCount();
    // A width of 0 and a height of -1 both return MP_SUCCESS at once, allocating nothing and
    // leaving the shared buffer as it was.
    EXPECT_EQ(MP_MT_calcPixelLocalContrast(0, 4, img.data(), img.data(), 6, 6, &p), MP_SUCCESS);
    EXPECT_EQ(MP_MT_calcPixelMaskLocalContrast(4, -1, img.data(), img.data(), 6, 6, &p), MP_SUCCESS);
    EXPECT_EQ(MP_TestAllocationCount(), 0);
    EXPECT_EQ(img, Image(48, 9));
}

TEST_F(LocalContrastTest, DirectCallInPlaceEqualsOutOfPlace)
{
    const int w = 67, h = 45;
    const Image src = colouredNoise(w, h, 31);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        MP_UI_SetPanoramaMode(mode);
        // As the compound operators do: a copy of the record with lx for their own radius.
        MP_Params p = engineRecord();
        // The record is not completed: the multipliers are set by hand and MP_calcKernelWidths
        // fills the widths for a radius of 25.
        p.cpu_loopstep_mulitplier = 11.375f;
        p.unit_kernel_multiplier = 0.5f;
        p.p[0][0] = 0.2f;
        p.p[1][0] = 0.7f;
        setFlatCurve(p.p[2]);
        p.p[3][1] = 100.0f;
        MP_calcKernelWidths(25, &p);
        Image in = src, out(src.size());
        ASSERT_EQ(MP_MT_calcPixelLocalContrast(w, h, in.data(), out.data(), 6, 6, &p), MP_SUCCESS);
        Image inPlace = src;
        ASSERT_EQ(MP_MT_calcPixelLocalContrast(w, h, inPlace.data(), inPlace.data(), 6, 6, &p), MP_SUCCESS);
        // In-place and out-of-place runs must give the same bytes, so the driver never reads
        // pixels it has already written.
        EXPECT_EQ(inPlace, out);
        EXPECT_NE(out, src);
        // A single thread must match the default thread count in both panorama modes.
        MP_FrameSetThreadCount(1);
        Image one(src.size());
        ASSERT_EQ(MP_MT_calcPixelLocalContrast(w, h, in.data(), one.data(), 6, 6, &p), MP_SUCCESS);
        EXPECT_EQ(one, out);
        MP_FrameSetThreadCount(0);
    }
}

TEST_F(LocalContrastTest, BlendingWorkerWithOpacity)
{
    const int w = 40, h = 30;
    const Image src = colouredNoise(w, h, 12);
    MP_Params p = localContrastRecord(w, h);
    p.p[1][0] = 1.0f;
    Image in = src, full(src.size()), none(src.size()), half(src.size());
    ASSERT_EQ(MP_MT_calcPixelLocalContrast(w, h, in.data(), full.data(), 6, 6, &p), MP_SUCCESS);
    // Opacity 0 must stay within one code of the source.
    p.p[3][1] = 0.0f;   // opacity 0: the blending worker keeps the source (through the round trip)
    ASSERT_EQ(MP_MT_calcPixelLocalContrast(w, h, in.data(), none.data(), 6, 6, &p), MP_SUCCESS);
    p.p[3][1] = 50.0f;
    ASSERT_EQ(MP_MT_calcPixelLocalContrast(w, h, in.data(), half.data(), 6, 6, &p), MP_SUCCESS);
    for (std::size_t i = 0; i < src.size(); ++i) {
        ASSERT_LE(std::abs(int(none[i]) - int(src[i])), 1);
        // At 50 % each sample lies between the source and the full result, with two codes of slack
        // for rounding.
        const int lo = std::min(full[i], src[i]) - 2, hi = std::max(full[i], src[i]) + 2;
        ASSERT_GE(half[i], lo);
        ASSERT_LE(half[i], hi);
    }
    EXPECT_NE(full, src);
}

TEST_F(LocalContrastTest, KeysReachTheirDrivers)
{
    const int w = 20, h = 16;
    for (const char* key : {kLocalContrast, kMaskLocalContrast}) {
        SCOPED_TRACE(key);
        EXPECT_NE(MP_GetDriver(key), nullptr);
        MP_Params p = key == kLocalContrast ? localContrastRecord(w, h) : maskLocalContrastRecord(w, h);
        Image src = colouredNoise(w, h, 3), viaKey(src.size()), direct(src.size());
        // The dispatcher path must give the same bytes as the direct driver call.
        ASSERT_EQ(MP_UI_CalcKernelCPU(key, w, h, src.data(), viaKey.data(), 6, 6, &p, 0, 0.0f, 1.0f), MP_SUCCESS);
        const MP_DriverFn fn = key == kLocalContrast ? MP_MT_calcPixelLocalContrast : MP_MT_calcPixelMaskLocalContrast;
        ASSERT_EQ(fn(w, h, src.data(), direct.data(), 6, 6, &p), MP_SUCCESS);
        EXPECT_EQ(viaKey, direct);
        EXPECT_NE(viaKey, src);
    }
}

}   // namespace

// ---- Operator list ------------------------------------------------------------------------------------------

#include "kernel_traits.h"

#include "operator_list_test_support.h"

#include <QDomDocument>
#include <QFile>

namespace {

using oplist::definitionOf;

// Record rows: sliders, positions, lines, splines, colours, combos, geometries, each in document order.
std::vector<QDomElement> rowsOf(const QDomElement& op)
{
    // Rows are gathered kind by kind in this fixed order, not in document order, so the last entry
    // is the geometry's record row.
    std::vector<QDomElement> rows;
    for (const char* kind : {"slider", "position", "line", "spline", "color", "combo", "geometry"})
        for (QDomElement e = op.firstChildElement(QLatin1String(kind)); !e.isNull();
             e = e.nextSiblingElement(QLatin1String(kind)))
            rows.push_back(e);
    return rows;
}

// One expected child element. A null name, unit, min or max is left unchecked, except that for
// sliders a null unit means the unit attribute must be absent.
struct ListElement {
    const char* tag;
    const char* name;
    const char* unit;
    const char* min;
    const char* max;
    double def;
};

struct ListDefinition {
    const char* key;
    const char* name;
    const char* type;
    // Nonnegative values give the record row the spline trait must report.
    int splineRow;   // -1: exempt from the trait comparison
    std::vector<ListElement> elements;
};

TEST(NeighbourhoodOperatorList, DefinitionsOfLocalContrastAndMinMax)
{
    // The list is read from the Qt resource, the same file the dock loads.
    QFile file(QStringLiteral(":/operators/PPOperators.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(&file));
    const ListElement curve{"spline", "Maskierung", nullptr, nullptr, nullptr, 1.0};
    const ListElement combo{"combo", nullptr, nullptr, nullptr, nullptr, 0.0};
    const ListElement geometry{"geometry", nullptr, nullptr, nullptr, nullptr, 0.0};
    const ListElement radius{"slider", "Radius", "px", "1", "500", 0.5};
    const ListElement strength{"slider", "Stärke", "%", "-100", "300", 0.5};
    // Expected children in document order. A spline default is the flat preset, so it is checked
    // through the category and default attributes.
    const ListDefinition defs[] = {
        {"MP_calcPixelLocalContrast", "Local Contrast", "exposure", 2, {radius, strength, curve, combo, geometry}},
        // The curve is row 7 while the trait says 2: exempt from the spline comparison.
        {"MP_calcPixelMaskLocalContrast", "Local Contrast (Mask)", "exposure", -1,
         {radius, strength, {"slider", "Details", "%", "0", "100", 0.5},
          {"slider", "Maske glätten", "px", "0", "50", 0.2}, {"slider", "Luminanz addieren", "%", "-100", "100", 0.5},
          {"slider", "Maske invertieren", nullptr, "0", "1", 0.0}, {"slider", "Maske anzeigen", "%", "0", "100", 0.0},
          curve, combo, geometry}},
        {"MP_calcPixelDeNoiseMinMax", "Entrauschen (Min-Max)", "enhance", 1,
         {{"slider", "Schärfe", "%", "0", "100", 0.5}, curve, combo, geometry}},
    };
    for (const ListDefinition& d : defs) {
        SCOPED_TRACE(d.key);
        int occurrences = 0;
        const QDomElement op = definitionOf(doc, d.key, &occurrences);
        ASSERT_EQ(occurrences, 1);
        EXPECT_EQ(op.attribute(QStringLiteral("name")).toStdString(), d.name);
        EXPECT_EQ(op.attribute(QStringLiteral("type")).toStdString(), d.type);
        EXPECT_EQ(op.attribute(QStringLiteral("pano")), QStringLiteral("1"));
        EXPECT_EQ(op.attribute(QStringLiteral("visible")), QStringLiteral("1"));
        EXPECT_EQ(op.attribute(QStringLiteral("version")), QStringLiteral("0"));
        // These four operator flags must all read 0.
        for (const char* flag : {"precalcSmooth", "readBWpoint", "calcBW", "calcGradation"})
            EXPECT_EQ(op.attribute(QLatin1String(flag)), QStringLiteral("0")) << flag;
        std::vector<QDomElement> children;
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) children.push_back(e);
        ASSERT_EQ(children.size(), d.elements.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "element " << i);
            const QDomElement& e = children[i];
            const ListElement& x = d.elements[i];
            EXPECT_EQ(e.tagName().toStdString(), x.tag);
            EXPECT_EQ(e.attribute(QStringLiteral("visible")), QStringLiteral("1"));
            if (x.name) {
                EXPECT_EQ(e.attribute(QStringLiteral("name")).toStdString(), x.name);
            }
            if (std::string(x.tag) == "slider") {
                EXPECT_EQ(e.attribute(QStringLiteral("unit")).toStdString(), x.unit ? x.unit : "");
                // A slider's unit attribute is present exactly when the expectation names a unit.
                EXPECT_EQ(e.hasAttribute(QStringLiteral("unit")), x.unit != nullptr);
                EXPECT_EQ(e.attribute(QStringLiteral("min")).toStdString(), x.min);
                EXPECT_EQ(e.attribute(QStringLiteral("max")).toStdString(), x.max);
                EXPECT_EQ(e.attribute(QStringLiteral("default")).toDouble(), x.def);
                EXPECT_FALSE(e.hasAttribute(QStringLiteral("low")));
            }
            if (std::string(x.tag) == "spline") {
                EXPECT_EQ(e.attribute(QStringLiteral("category")), QStringLiteral("1"));   // the flat mask preset
                EXPECT_EQ(e.attribute(QStringLiteral("default")), QStringLiteral("1"));
            }
        }
        const std::vector<QDomElement> rows = rowsOf(op);
        // The geometry index reported by the trait equals the last record row: with rowsOf, that
        // is the total row count minus one.
        EXPECT_EQ(int(rows.size()) - 1, MP_getKernelGeometryIdx(d.key));
        if (d.splineRow >= 0) {
            EXPECT_EQ(MP_getKernelSplineIdx(d.key), d.splineRow);
            // The spline row named by the trait must actually hold a spline element.
            EXPECT_EQ(rows[std::size_t(d.splineRow)].tagName(), QStringLiteral("spline"));
        }
    }
}

}   // namespace

// ---- The chain's grey conversion, local contrast part -----------------------------------------------------

#include "opencl_manager.h"
#include "statistics.h"

namespace {

// Steps 3 and 4 of the chain's grey conversion through the kernel runner: black and white point from the
// measured luminance range, then local contrast at radius 0.15 and strength 0.25 - 0.25 sqrt(B).
void greyConversionLocalContrast(std::vector<unsigned short>& img, int w, int h, float greyB)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = 1;
    // The record uses the engine's current luminance weights and kernel exponent rather than
    // engineRecord's fixed ones.
    MP_UI_GetLuminanceWeights(&p.lumr, &p.lumg, &p.lumb);
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = MP_UI_GetKernelExponent();
    OpenCLManager* cl = OpenCLManager::getInstance();
    // The black and white point kernel reads lummin and lummax, so the range is measured on the
    // image before that kernel runs.
    MP_GetLuminanceMinMax(float(w), float(h), img.data(), &p.lummin, &p.lummax);
    ASSERT_EQ(cl->runKernel("MP_calcPixelbwpoint", w, h, img.data(), img.data(), 6, 6, &p, -1, 0.0f, 1.0f, true, true),
              0);
    p.p[0][0] = 0.15f;
    // Grey value B = 0 gives slider 0.25, which maps to strength 0. B = 1 gives slider 0, which
    // maps to strength -1.25 and flattens texture.
    p.p[1][0] = 0.25f - 0.25f * std::sqrt(greyB);
    setFlatCurve(p.p[2]);
    p.p[3][0] = 0.0f;
    p.p[3][1] = 100.0f;
    // Row 4, the geometry, is all zeros; the combo in row 3 has opacity 100.
    std::fill(std::begin(p.p[4]), std::end(p.p[4]), 0.0f);
    ASSERT_EQ(cl->runKernel(kLocalContrast, w, h, img.data(), img.data(), 6, 6, &p, -1, 0.0f, 1.0f, true, true), 0);
}

TEST_F(LocalContrastTest, ChainGreyConversionRunsLocalContrastOnlyWhenGreyValueBAsksForIt)
{
    const int savedMode = MP_UI_GetCalcMode();
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    const int w = 96, h = 64;
    // A noisy flat area spanning the full range, so the black and white point leaves it as it is.
    Image src(std::size_t(w) * h * 3);
    std::mt19937 gen(99);
    std::uniform_int_distribution<int> d(-1500, 1500);
    for (std::size_t i = 0; i < std::size_t(w) * h; ++i) {
        const unsigned short v = static_cast<unsigned short>(32768 + d(gen));
        for (int k = 0; k < 3; ++k) src[3 * i + k] = v;
    }
    // One black and one white pixel make the measured range span 0..65535, so the black and white
    // point leaves the image as it is.
    src[0] = src[1] = src[2] = 0;
    src[3] = src[4] = src[5] = 65535;
    // The reference: the black and white point alone.
    Image stretched = src;
    {
        MP_Params p;
        std::memset(&p, 0, sizeof p);
        MP_UI_GetLuminanceWeights(&p.lumr, &p.lumg, &p.lumb);
        MP_GetLuminanceMinMax(float(w), float(h), stretched.data(), &p.lummin, &p.lummax);
        ASSERT_EQ(OpenCLManager::getInstance()->runKernel("MP_calcPixelbwpoint", w, h, stretched.data(),
                                                          stretched.data(), 6, 6, &p, -1, 0.0f, 1.0f, true, true),
                  0);
    }
    Image b0 = src;
    greyConversionLocalContrast(b0, w, h, 0.0f);
    // The strength-0 run must return exactly the stretched reference, so it wrote nothing.
    EXPECT_EQ(b0, stretched);   // strength 0.25: skipped as inactive
    Image b1 = src;
    greyConversionLocalContrast(b1, w, h, 1.0f);
    // Eight columns on each side are left out of the statistic, and within them B = 1 must lower
    // the spread.
    EXPECT_LT(stddevOfColumns(b1, w, h, 8, w - 8), stddevOfColumns(stretched, w, h, 8, w - 8));
    MP_TestRestoreCalcMode(savedMode);
}

}   // namespace
