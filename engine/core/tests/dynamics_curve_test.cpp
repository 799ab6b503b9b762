/*
 * Checks three groups of engine routines: the sigmoid parameters derived from a dynamics value,
 * the sigmoid curve drawn into a 32-bit pixel buffer over a dotted grid, and the output curve that
 * blends an exposure's image into its output plane and writes a stretched, gamma-corrected float
 * RGB FreeImage bitmap. The drawing tests pin the background colour through a fixture and compare
 * exact pixel words against a padding value, so any write outside the drawn area shows up. The
 * exposure tests build their planes in an Exposure helper whose record points into its own
 * vectors. The output plane starts at 1111, so untouched samples stay visible. They force
 * allocation failures through the test allocator hook, which the fixture switches off again in
 * TearDown.
 */
#include "dynamics_curve.h"

#include "engine_test_support.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "progress.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// ---- Sigmoid parameters --------------------------------------------------------------------------------

TEST(SigmoidParams, SlopeAndFactor)
{
    struct Case {
        float x, p, q;
    };
    // For x = 0.5 the expected p = 0.1 and q = 0.871 give lo = 1 / (1 + 0.871 e^0.5) ≈ 0.4105 and
    // hi = 1 / (1 + 0.871 e^-0.5) ≈ 0.6543.
    const Case cases[] = {{0.5f, 0.1f, 0.871f}, {0.0f, 0.8f, 1.732f}, {1.0f, 0.8f, 0.01f}, {0.25f, 0.45f, 1.3015f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Outputs start at -1, so an output the function leaves unwritten fails the checks instead
        // of passing by chance.
        float p = -1, q = -1, lo = -1, hi = -1;
        MP_CalcSigmoidParams(c.x, &p, &q, &lo, &hi);
        EXPECT_NEAR(p, c.p, 1e-6);
        EXPECT_NEAR(q, c.q, 1e-6);
        // lo = s(-5), hi = s(5) of s(t) = 1 / (1 + q e^(-p t)), here in plain double arithmetic.
        EXPECT_NEAR(lo, 1.0 / (1.0 + c.q * std::exp(5.0 * c.p)), 1e-6);
        EXPECT_NEAR(hi, 1.0 / (1.0 + c.q * std::exp(-5.0 * c.p)), 1e-6);
    }
    MP_CalcSigmoidParams(0.5f, nullptr, nullptr, nullptr, nullptr);   // null outputs are skipped
}

// ---- Drawing the curve --------------------------------------------------------------------------------------

class SigmoidDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        // The previous colour is saved so TearDown can put it back;
        // EngineState.DerivedColoursFromTheStartColours asserts the start background and would
        // fail after this fixture otherwise.
        m_savedBackground = MP_UI_GetBackgroundColor();
        MP_UI_SetBackgroundColor(0x123456);
    }
    void TearDown() override { MP_UI_SetBackgroundColor(m_savedBackground); }

    // The drawing writes the set background 0x123456 with an opaque top byte, so expected words
    // carry 0xFF above the set colour.
    static constexpr unsigned kBackground = 0xFF123456u;
    static constexpr unsigned kGrid = 0xFF808080u;
    // Fill value for pixels nobody should write; a pixel still equal to it after a draw was not
    // touched.
    static constexpr unsigned kPadding = 0xDEADBEEFu;

private:
    int m_savedBackground = 0;
};

TEST_F(SigmoidDrawing, DockImageOfTheNeutralValue)
{
    // Width 236 with stride 240 leaves four padding pixels at the end of every row, so a row
    // overrun lands on kPadding and fails the last loop.
    const int w = 236, h = 150, stride = 240;
    std::vector<unsigned> buf(std::size_t(stride) * h, kPadding);
    ASSERT_EQ(MP_UI_DrawSigmoidCurve(buf.data(), w, h, stride, 0.5f), MP_SUCCESS);
    auto px = [&](int x, int y) { return buf[std::size_t(y) * stride + std::size_t(x)]; };

    // Grid lines sit at trunc((n - 1) * k / 4) for k = 0..4: for h = 150 that is 0, 37 (37.25), 74
    // (74.5), 111 (111.75), 149, and for w = 236 it is 0, 58, 117, 176, 235.
    const std::set<int> gridRows = {149, 111, 74, 37, 0}, gridColumns = {0, 58, 117, 176, 235};
    // Column 0 gets no grey: the grid over the background.
    for (int y = 0; y < h; ++y) {
        SCOPED_TRACE(y);
        // Column 0 is a grid column, so it is dotted on even rows and solid on every full grid
        // row.
        EXPECT_EQ(px(0, y), (y % 2 == 0 || gridRows.count(y)) ? kGrid : kBackground);
    }
    // The curve never reaches the top row: there the grid shows in full.
    for (int x = 0; x < w; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(px(x, 0), (x % 2 == 0 || gridColumns.count(x)) ? kGrid : kBackground);
    }
    // The last column is grey trunc(235 / 236 * 255) = 253 from row 1 down.
    for (int y = 1; y < h; ++y) EXPECT_EQ(px(235, y), 0xFFFDFDFDu) << y;
    // Mid column 117 (t = -0.0213): v = 0.5063 of the height, so 75 rows of grey 126 over the grid.
    EXPECT_EQ(px(117, 74), kGrid);
    // t = -0.0213 matches 117 / 235 * 10 - 5. With the 0.5 parameters, s(t) ≈ 0.5339 and (0.5339 -
    // 0.4105) / (0.6543 - 0.4105) ≈ 0.506. Then 0.5063 * 150 = 75.9 truncates to 75 rows, which
    // are rows 75 to 149. The grey is trunc(117 / 236 * 255) = 126 = 0x7E.
    for (int y = 75; y < h; ++y) EXPECT_EQ(px(117, y), 0xFF7E7E7Eu) << y;
    // Grid rows between the curve and the top, away from grid columns: every second pixel.
    EXPECT_EQ(px(20, 37), kGrid);
    // Column 21 is odd and not a grid column, so even on grid row 37 it shows background.
    EXPECT_EQ(px(21, 37), kBackground);
    // Row 38 is not a grid row, and column 21 is not a grid column, so nothing grey is drawn
    // there.
    EXPECT_EQ(px(21, 38), kBackground);
    // The stride's padding is not drawn on.
    for (int y = 0; y < h; ++y)
        for (int x = w; x < stride; ++x) ASSERT_EQ(px(x, y), kPadding);
}

// A null buffer is the only error; zero or negative widths and heights succeed without writing,
// which the all-padding check after these calls proves.
TEST_F(SigmoidDrawing, DegenerateSizesAndNullBuffer)
{
    std::vector<unsigned> buf(64, kPadding);
    EXPECT_EQ(MP_UI_DrawSigmoidCurve(nullptr, 8, 8, 8, 0.5f), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_DrawSigmoidCurve(buf.data(), 0, 8, 8, 0.5f), MP_SUCCESS);
    EXPECT_EQ(MP_UI_DrawSigmoidCurve(buf.data(), 8, 0, 8, 0.5f), MP_SUCCESS);
    EXPECT_EQ(MP_UI_DrawSigmoidCurve(buf.data(), -3, 8, 8, 0.5f), MP_SUCCESS);
    EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](unsigned v) { return v == kPadding; }));

    // One column is drawn at t = -5, where the curve is at its bottom: grid and background only.
    // Height 10: grid rows 9, 6, 4, 2, 0 and the grid column's even rows.
    ASSERT_EQ(MP_UI_DrawSigmoidCurve(buf.data(), 1, 10, 1, 0.0f), MP_SUCCESS);
    // Grid rows for height 10 are trunc(9 * k / 4) = 0, 2, 4, 6, 9; odd row 9 is grey only because
    // it is a grid row.
    for (int y = 0; y < 10; ++y) EXPECT_EQ(buf[std::size_t(y)], y % 2 == 0 || y == 9 ? kGrid : kBackground) << y;
    // Stride 1 makes the ten pixels contiguous, so index 10 is the first sample past the drawing
    // and must keep its padding.
    EXPECT_EQ(buf[10], kPadding);
}

// ---- Exposure blend and 32-bit result --------------------------------------------------------------------------

struct BitmapDeleter {
    // Lets unique_ptr unload FreeImage bitmaps, so a failed ASSERT that leaves a test early still
    // releases them.
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// Allocates a three-float-per-pixel bitmap with every channel set to fill, so the tests can tell
// which samples the engine overwrote.
Bitmap floatBitmap(int w, int h, float fill)
{
    Bitmap b(FreeImage_AllocateT(FIT_RGBF, w, h));
    for (int r = 0; r < h; ++r) {
        auto* line = reinterpret_cast<float*>(FreeImage_GetScanLine(b.get(), r));
        std::fill(line, line + std::size_t(w) * 3, fill);
    }
    return b;
}

float sample(FIBITMAP* b, int scanLine, int x, int c)
{
    return reinterpret_cast<const float*>(FreeImage_GetScanLine(b, scanLine))[x * 3 + c];
}

// An exposure of w x h pixels: image, luminance and detail planes with their record.
struct Exposure {
    int w, h;
    // The image plane holds three interleaved samples per pixel, as does output, while luminance
    // and detail hold one; output starts at 1111 so a skipped sample stays visible.
    std::vector<unsigned short> image, luminance, output;
    std::vector<short> detail;
    MP_ExposureRecord record{};

    // Sizes each plane from width and height, then points the record's slots at the vectors' data.
    // The vectors must not be resized afterwards, and an Exposure must not be copied, because the
    // copy's record would still point into the original.
    Exposure(int width, int height, unsigned short lum, short det)
        : w(width), h(height), image(std::size_t(w) * h * 3), luminance(std::size_t(w) * h, lum),
          output(std::size_t(w) * h * 3, 1111), detail(std::size_t(w) * h, det)
    {
        record.width = w;
        record.height = h;
        record.slot[MP_EXPOSURE_SLOT_IMAGE].pointer = image.data();
        record.slot[MP_EXPOSURE_SLOT_LUMINANCE].pointer = luminance.data();
        record.slot[MP_EXPOSURE_SLOT_DETAIL].pointer = detail.data();
        record.slot[MP_EXPOSURE_SLOT_OUTPUT].pointer = output.data();
    }
    // Writes v to all three channels of pixel (x, y), giving a grey pixel whose mean is v.
    void grey(int x, int y, unsigned short v)
    {
        for (int c = 0; c < 3; ++c) image[(std::size_t(y) * w + x) * 3 + c] = v;
    }
};

class ExposureServices : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        // Strength 1: the detail table is the linear gain trunc(d / 32768 * 32767), 0 at d = 0.
        MP_calcSignedPowTable(0.5f);
        // Gamma and the log flag are saved before being changed, so TearDown returns them to what
        // the previous test left.
        m_savedGamma = MP_UI_GetGamma();
        m_savedLog = MP_UI_GetLogOutput();
        MP_UI_SetGamma(2.2f);
    }
    void TearDown() override
    {
        // Switched off first so a test that stopped between arming and disarming the hook does not
        // pass failing allocations on to later tests.
        MP_TestFailAllocations(0, 0);
        MP_UI_SetGamma(m_savedGamma);
        MP_UI_SetLogOutput(m_savedLog);
    }

private:
    float m_savedGamma = 2.2f;
    int m_savedLog = 0;
};

TEST_F(ExposureServices, BlendWeights)
{
    struct Case {
        const char* what;
        unsigned short luminance;
        short detail;
        unsigned short in, out;
    };
    // With the linear detail table, detail 16384 maps to trunc(16384 / 32768 * 32767) = 16383, so
    // luminance 2 gives t = 2 + 2 * 16383 = 32768.
    const Case cases[] = {
        {"t = 64, a power of two, copies", 64, 0, 65535, 65535},
        {"t = 64 copies any sample", 64, 0, 12345, 12345},
        {"t = 100 loses a level at white", 100, 0, 65535, 65534},
        {"t = 100: floor(1000 * 2147483600 / 2^31)", 100, 0, 1000, 999},
        {"below 32 counts as 32", 3, 0, 40000, 40000},
        {"detail 16384 adds 2 * 16383: t = 32768", 2, 16384, 54321, 54321},
        {"detail -32768 pulls t below 0, raised to 32", 0, -32768, 777, 777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exposure e(3, 2, c.luminance, c.detail);
        std::fill(e.image.begin(), e.image.end(), c.in);
        // Rows run from the first argument up to but not including the second, so 0 to 2 covers
        // the whole 3 x 2 exposure.
        MP_ApplyOutputCurveToExposure(&e.record, 0, 2);
        for (unsigned short v : e.output) ASSERT_EQ(v, c.out);
    }
}

TEST_F(ExposureServices, BlendRowsAndMissingSlots)
{
    Exposure e(13, 9, 64, 0);
    std::mt19937 random(11);
    for (auto& v : e.image) v = static_cast<unsigned short>(random() & 0xFFFF);

    // Only rows 2, 3 and 4 are blended; every other row keeps 1111.
    MP_ApplyOutputCurveToExposure(&e.record, 2, 5);
    for (int y = 0; y < 9; ++y)
        for (int i = 0; i < 13 * 3; ++i) {
            const std::size_t k = std::size_t(y) * 39 + i;
            ASSERT_EQ(e.output[k], y >= 2 && y < 5 ? e.image[k] : 1111) << y;
        }

    // Rows beyond the image are not visited.
    MP_ApplyOutputCurveToExposure(&e.record, -4, 40);
    // Luminance 64 copies, so after the clipped full range every row of output equals the image.
    EXPECT_EQ(e.output, e.image);

    Exposure empty(13, 9, 64, 0);
    empty.record.slot[MP_EXPOSURE_SLOT_OUTPUT].pointer = nullptr;
    MP_ApplyOutputCurveToExposure(&empty.record, 0, 9);   // nothing to write into
    EXPECT_TRUE(std::all_of(empty.output.begin(), empty.output.end(), [](unsigned short v) { return v == 1111; }));

    Exposure starved(13, 9, 64, 0);
    // The next allocation fails, and the blend then writes nothing, so it allocates before
    // touching the output.
    MP_TestFailAllocations(1);
    MP_ApplyOutputCurveToExposure(&starved.record, 0, 9);
    MP_TestFailAllocations(0, 0);
    EXPECT_TRUE(std::all_of(starved.output.begin(), starved.output.end(), [](unsigned short v) { return v == 1111; }));
    // A null record must return without touching anything.
    MP_ApplyOutputCurveToExposure(nullptr, 0, 9);
}

// Means 0.2 and 0.8 are the image's lowest and highest, so the stretch maps 0.2 to 0 and 0.8 to 1
// before gamma 2.2: (0.500008 - 0.2) / 0.6 = 0.50001, raised to 2.2 gives 0.2177.
TEST_F(ExposureServices, ResultImageIsNormalisedAndFlipped)
{
    // Row 0: grey 0.2, 0.5, 0.8 of full scale; row 1: all 0.5.
    Exposure e(3, 2, 1000, 0);
    e.grey(0, 0, 13107);
    e.grey(1, 0, 32768);
    e.grey(2, 0, 52428);
    for (int x = 0; x < 3; ++x) e.grey(x, 1, 32768);
    Bitmap bmp = floatBitmap(3, 2, -1.0f);
    e.record.slot[MP_EXPOSURE_SLOT_BITMAP].pointer = bmp.get();

    // The last argument is the progress step that every update reports, as the progress test
    // checks.
    ASSERT_EQ(MP_ApplyOutputCurve(&e.record, 0, 2, 4), MP_SUCCESS);
    // Image row 0 is scan line 1.
    const double middle = std::pow((32768.0 / 65535 - 0.2) / 0.6, 2.2);   // 0.21765
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_NEAR(sample(bmp.get(), 1, 0, c), 0.0, 1e-6);
        EXPECT_NEAR(sample(bmp.get(), 1, 1, c), 0.2177, 5e-4);
        EXPECT_NEAR(sample(bmp.get(), 1, 1, c), middle, 1e-5);
        EXPECT_NEAR(sample(bmp.get(), 1, 2, c), 1.0, 1e-6);
        for (int x = 0; x < 3; ++x) EXPECT_NEAR(sample(bmp.get(), 0, x, c), middle, 1e-5);
    }
}

TEST_F(ExposureServices, ResultProgressOnTheGivenStep)
{
    Exposure e(2, 300, 1000, 0);
    // Distinct greys per row give the stretch a real range; the row count of 300 spans three
    // progress points per pass.
    for (int y = 0; y < 300; ++y) e.grey(0, y, static_cast<unsigned short>(y * 200));
    Bitmap bmp = floatBitmap(2, 300, 0.0f);
    e.record.slot[MP_EXPOSURE_SLOT_BITMAP].pointer = bmp.get();

    HDRProgressTestSink sink;
    ASSERT_EQ(MP_ApplyOutputCurve(&e.record, 0, 300, 4), MP_SUCCESS);
    std::vector<float> progress;
    for (const HDRProgressTestSink::Record& r : sink.records()) {
        // Every call the sink recorded must be a progress update on the step passed in.
        ASSERT_EQ(r.call, HDRProgressTestSink::UpdateProgressCall);
        ASSERT_EQ(r.message.step, 4);
        progress.push_back(r.message.progress);
    }
    // Rows 0, 128 and 256 of each pass; 0.25 between the passes; 0.8 at the end.
    const std::vector<float> expected = {0.0f,  128.0f / 300 * 0.4f,          256.0f / 300 * 0.4f,
                                         0.25f, 0.4f,                          128.0f / 300 * 0.4f + 0.4f,
                                         256.0f / 300 * 0.4f + 0.4f, 0.8f};
    // Eight updates: 128 / 300 * 0.4 ≈ 0.1707 and 256 / 300 * 0.4 ≈ 0.3413 in the first pass, the
    // same shifted by 0.4 in the second, with 0.25 and 0.4 between them and 0.8 last.
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6) << i;
}

TEST_F(ExposureServices, ResultOfFlatOrPlanelessExposureKeepsBrightness)
{
    // Every pixel has the same mean: no range to spread, only the gamma is applied.
    Exposure flat(5, 3, 1000, 0);
    // Equal samples make the lowest and highest mean coincide, so the stretch has nothing to
    // divide by and is left out.
    std::fill(flat.image.begin(), flat.image.end(), 32768);
    Bitmap bmp = floatBitmap(5, 3, -1.0f);
    flat.record.slot[MP_EXPOSURE_SLOT_BITMAP].pointer = bmp.get();
    ASSERT_EQ(MP_ApplyOutputCurve(&flat.record, 0, 3, 4), MP_SUCCESS);
    const double expected = std::pow(32768.0 / 65535, 2.2);   // 0.21765
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < 5; ++x)
            for (int c = 0; c < 3; ++c) ASSERT_NEAR(sample(bmp.get(), r, x, c), expected, 1e-5);

    // Without the detail plane every colour is 0 (and stays 0).
    Exposure bare(5, 3, 1000, 0);
    std::fill(bare.image.begin(), bare.image.end(), 32768);
    bare.record.slot[MP_EXPOSURE_SLOT_DETAIL].pointer = nullptr;
    Bitmap bareBmp = floatBitmap(5, 3, -1.0f);
    bare.record.slot[MP_EXPOSURE_SLOT_BITMAP].pointer = bareBmp.get();
    ASSERT_EQ(MP_ApplyOutputCurve(&bare.record, 0, 3, 4), MP_SUCCESS);
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < 5; ++x)
            for (int c = 0; c < 3; ++c) ASSERT_EQ(sample(bareBmp.get(), r, x, c), 0.0f);
}

TEST_F(ExposureServices, ResultFailuresLeaveTheBitmapAlone)
{
    Exposure e(4, 3, 1000, 0);
    std::fill(e.image.begin(), e.image.end(), 20000);
    // True when every float of the w x h bitmap still holds the 7.0 fill.
    auto untouched = [](FIBITMAP* b, int w, int h) {
        for (int r = 0; r < h; ++r)
            for (int i = 0; i < w * 3; ++i)
                if (reinterpret_cast<const float*>(FreeImage_GetScanLine(b, r))[i] != 7.0f) return false;
        return true;
    };

    // No buffers: reported, logged while the log flag is on, bitmap as it was (not a white image).
    Bitmap bmp = floatBitmap(4, 3, 7.0f);
    e.record.slot[MP_EXPOSURE_SLOT_BITMAP].pointer = bmp.get();
    // Log on: the out-of-memory failure must print a line naming MP_ApplyOutputCurve.
    MP_UI_SetLogOutput(1);
    MP_TestFailAllocations(1);
    testing::internal::CaptureStdout();
    const int result = MP_ApplyOutputCurve(&e.record, 0, 3, 4);
    const std::string log = testing::internal::GetCapturedStdout();
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(result, MP_OUTOFMEMORY);
    EXPECT_NE(log.find("MP_ApplyOutputCurve"), std::string::npos) << log;
    EXPECT_TRUE(untouched(bmp.get(), 4, 3));

    // Log off: the same failure must print nothing at all.
    MP_UI_SetLogOutput(0);
    MP_TestFailAllocations(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(MP_ApplyOutputCurve(&e.record, 0, 3, 4), MP_OUTOFMEMORY);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    MP_TestFailAllocations(0, 0);

    // A bitmap the record's rows would overrun, or of another type, is refused.
    Bitmap small = floatBitmap(3, 3, 7.0f);
    e.record.slot[MP_EXPOSURE_SLOT_BITMAP].pointer = small.get();
    // Width 3 is narrower than the record's 4, so the call refuses with MP_NORESOLUTION before
    // writing.
    EXPECT_EQ(MP_ApplyOutputCurve(&e.record, 0, 3, 4), MP_NORESOLUTION);
    EXPECT_TRUE(untouched(small.get(), 3, 3));
    // Four floats per pixel: refused even though width and height match.
    Bitmap rgba(FreeImage_AllocateT(FIT_RGBAF, 4, 3));
    e.record.slot[MP_EXPOSURE_SLOT_BITMAP].pointer = rgba.get();
    EXPECT_EQ(MP_ApplyOutputCurve(&e.record, 0, 3, 4), MP_NORESOLUTION);

    // A missing bitmap and a missing record both report MP_ZEROPOINTER.
    e.record.slot[MP_EXPOSURE_SLOT_BITMAP].pointer = nullptr;
    EXPECT_EQ(MP_ApplyOutputCurve(&e.record, 0, 3, 4), MP_ZEROPOINTER);
    EXPECT_EQ(MP_ApplyOutputCurve(nullptr, 0, 3, 4), MP_ZEROPOINTER);
}

} // namespace
