/*
 * Tests the min/max denoise driver MP_MT_calcPixelDeNoiseMinMax, both directly and through the key
 * dispatcher MP_UI_CalcKernelCPU, on small interleaved 16-bit RGB images built by the helpers
 * below. Every test starts from minMaxRecord, which zeroes a record and sets the luminance
 * weights, a sharpness in p[0][0], a flat curve in row 1 and 100 at p[2][1]. The fixture saves the
 * global progress context and panorama mode before each test and restores them afterwards. It also
 * clears any forced allocation failure and the thread override, so a test that changes them leaves
 * nothing behind for the next one.
 */
#include "denoise_minmax.h"

#include "detail_test_support.h"
#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "progress.h"
#include "shared_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Image = std::vector<unsigned short>;

// Builds the record all tests start from. The memset comes first so every field not set here, row
// 3 included, is zero. The weights sum to 1.0 and give the 14-bit weights 5460, 5462, 5460 that
// the scratch-plane test recomputes.
MP_Params minMaxRecord(float sharpness)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = 1;
    p.lumr = 0.3333f;
    p.lumg = 0.3334f;
    p.lumb = 0.3333f;
    p.previewscalingfactor = 1.0f;
    p.p[0][0] = sharpness;
    // Six (x, y) pairs with x at 0, 0.2, ..., 1 and y always 1: a flat curve at 1 in row 1.
    const float flat[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
    std::copy(flat, flat + 12, p.p[1]);
    // p[2][1] is the value the blend test sets to 0 to keep the source; 100 here.
    p.p[2][1] = 100.0f;
    return p;
}

// Interleaved RGB, three values per pixel, all set to v; the size_t cast keeps w * h * 3 from
// being computed in int.
Image grey(int w, int h, unsigned short v)
{
    return Image(std::size_t(w) * h * 3, v);
}

void setPixel(Image& img, int w, int x, int y, unsigned short v)
{
    // Index 3 * (y * w + x) + k, so for example (2, 2) in width 5 writes values 36 to 38.
    for (int k = 0; k < 3; ++k) img[3 * (std::size_t(y) * w + x) + k] = v;
}

unsigned short at(const Image& img, int w, int x, int y, int k = 0)
{
    return img[3 * (std::size_t(y) * w + x) + k];
}

// Seeded std::mt19937 gives the same image for the same seed, so a failure reproduces; values span
// 0 to 65535.
Image noise(int w, int h, unsigned seed)
{
    Image img(std::size_t(w) * h * 3);
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> d(0, 65535);
    for (auto& v : img) v = static_cast<unsigned short>(d(gen));
    return img;
}

class MinMaxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureDetailEngine();
        // Keep the global progress context and panorama mode so TearDown can put them back.
        m_progress = MP_DriverProgressContext;
        m_panorama = MP_UI_GetPanoramaMode();
        // Start every test from a zeroed progress context.
        MP_DriverProgressContext = {0, 0.0f, 1.0f};
    }
    void TearDown() override
    {
        MP_DriverProgressContext = m_progress;
        MP_UI_SetPanoramaMode(m_panorama);
        // Zero arguments clear any allocation failure a test armed, even if the test stopped
        // before clearing it.
        MP_TestFailAllocations(0, 0);
        // Drop any fixed thread count a test set.
        MP_FrameSetThreadCount(0);
    }
    MP_DriverProgress m_progress{};
    int m_panorama = 0;
};

// Runs the operator by its registry key on a copy of src into a zeroed buffer, then checks the
// copy is unchanged, so the driver may write only dst. p is taken by value, so whatever the driver
// writes into the record stays local to this call.
Image runByKey(const Image& src, int w, int h, MP_Params p)
{
    Image in = src, out(src.size(), 0);
    EXPECT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelDeNoiseMinMax", w, h, in.data(), out.data(), 6, 6, &p, 0, 0.0f, 1.0f),
              MP_SUCCESS);
    EXPECT_EQ(in, src);
    return out;
}

TEST_F(MinMaxTest, WorkedExamples)
{
    struct Case {
        const char* what;
        unsigned short flat, centre;
        int checkedDx;   // 0: the centre, -1: its left neighbour
        unsigned short expected;
    };
    // Each case is a 5x5 flat image with one different centre at (2, 2). checkedDx picks the
    // centre or the pixel left of it, and results may be off by one. The last two cases differ by
    // one level in the flat value and fall on either side of the point where a white centre starts
    // to move.
    const Case cases[] = {
        {"dark outlier", 30000, 29000, 0, 29768},
        {"neighbour of the dark outlier", 30000, 29000, -1, 29903},
        {"bright outlier", 30000, 40000, 0, 39537},
        {"neighbour of the bright outlier", 30000, 40000, -1, 30057},
        {"range 10576 keeps the pixel", 54958, 65535, 0, 65535},
        {"range 10575 moves it", 54959, 65535, 0, 65534},
    };
    const int w = 5, h = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image src = grey(w, h, c.flat);
        setPixel(src, w, 2, 2, c.centre);
        const Image out = runByKey(src, w, h, minMaxRecord(0.5f));
        // The image is grey, so all three channels must agree with the expected level.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(at(out, w, 2 + c.checkedDx, 2, k), c.expected, 1);
    }
}

TEST_F(MinMaxTest, PixelsItMustLeaveAlone)
{
    const int w = 9, h = 7;
    {
        // With sharpness 0 the output must equal the input exactly, even for noise.
        SCOPED_TRACE("sharpness 0 leaves any image value for value");
        const Image src = noise(w, h, 1);
        EXPECT_EQ(runByKey(src, w, h, minMaxRecord(0.0f)), src);
    }
    {
        SCOPED_TRACE("luminance 0 and a flat luminance");
        Image src = grey(w, h, 20000);
        setPixel(src, w, 4, 3, 0);   // black pixel amid grey: its luminance is 0
        // A coloured pixel of the same luminance as its grey neighbours: the window is flat in luminance.
        src[3 * (1 * w + 1) + 0] = 20000 + 300;
        // Red +300 and blue -300 cancel in luminance because both carry the weight 5460, so the
        // window around (1, 1) is flat in luminance and the pixel keeps its colour.
        src[3 * (1 * w + 1) + 2] = 20000 - 300;
        const Image out = runByKey(src, w, h, minMaxRecord(0.5f));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(at(out, w, 4, 3, k), 0);
            EXPECT_EQ(at(out, w, 1, 1, k), at(src, w, 1, 1, k));
            EXPECT_EQ(at(out, w, 7, 6, k), 20000);   // far from both: flat
        }
    }
}

TEST_F(MinMaxTest, InvLumTableAndScratchPlane)
{
    const int w = 6, h = 4;
    const Image src = noise(w, h, 7);
    MP_Params p = minMaxRecord(0.5f);
    Image in = src, out(src.size());
    // Called directly rather than by key, so the shared tables and the scratch buffer it leaves
    // behind can be inspected.
    ASSERT_EQ(MP_MT_calcPixelDeNoiseMinMax(w, h, in.data(), out.data(), 6, 6, &p), MP_SUCCESS);
    for (int L : {0, 1, 100, 29996, 65535}) {
        SCOPED_TRACE(L);
        // Exact float equality: the table must hold exactly this expression, for example 0.111111f
        // / 0.001f at L = 0.
        EXPECT_EQ(MP_InvLumTable[L], 0.111111f / (float(L) + 0.001f));
    }
    // The scratch buffer holds the luminance plane and stays allocated.
    const unsigned short* plane = MP_GetBuffer(std::uint64_t(w) * h * 2);
    ASSERT_NE(plane, nullptr);
    for (int i = 0; i < w * h; ++i) {
        // For example, a white pixel gives (65535 x 16382) >> 14 = 65527.
        const long v = (5460L * src[3 * i] + 5462L * src[3 * i + 1] + 5460L * src[3 * i + 2]) >> 14;
        ASSERT_EQ(plane[i], v);
    }
}

TEST_F(MinMaxTest, WithoutScratchItFailsAndLeavesDst)
{
    const int w = 6, h = 4;
    const Image src = noise(w, h, 8);
    MP_Params p = minMaxRecord(0.5f);
    Image in = src, out(src.size(), 99);
    // Drop the kept scratch buffer first so the driver has to allocate, then make that single
    // allocation fail.
    MP_ClearBuffer();
    MP_TestFailAllocations(1);
    EXPECT_EQ(MP_MT_calcPixelDeNoiseMinMax(w, h, in.data(), out.data(), 6, 6, &p), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    // dst was filled with 99 beforehand, so any write by the failed run would show here.
    EXPECT_EQ(out, Image(src.size(), 99));
    EXPECT_EQ(in, src);
}

TEST_F(MinMaxTest, ProgressAfterEveryEighthRound)
{
    // With one thread every round is one band, so the number of rounds is fixed.
    MP_FrameSetThreadCount(1);
    const int w = 4, h = 64 * 17 + 5;   // 17 rounds of one band
    const Image src = noise(w, h, 2);
    MP_Params p = minMaxRecord(0.5f);
    Image in = src, out(src.size());
    HDRProgressTestSink sink;
    ASSERT_EQ(MP_MT_calcPixelDeNoiseMinMax(w, h, in.data(), out.data(), 6, 6, &p), MP_SUCCESS);
    const auto records = sink.records();
    ASSERT_EQ(records.size(), 3);   // rounds 0, 8, 16
    for (int i = 0; i < 3; ++i) {
        const int round = 8 * i;
        // The expected progress for round r is trunc(h / 17 + r / 17 x h) / h. For round 8 that is
        // 1093 / 17 + 8 / 17 x 1093 = 578.6, so 578 / 1093.
        const double end = std::trunc(double(h) / 17.0 + double(round) / 17.0 * h);
        EXPECT_NEAR(records[i].message.progress, end / h, 1e-6);
    }
}

TEST_F(MinMaxTest, PanoramaJoinsLeftAndRightOnly)
{
    const int w = 8, h = 6;
    Image src = grey(w, h, 30000);
    setPixel(src, w, 0, 2, 40000);   // left edge
    setPixel(src, w, 4, 0, 40000);   // top edge
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // Panorama is a global UI setting; TearDown restores it.
        MP_UI_SetPanoramaMode(mode);
        const Image out = runByKey(src, w, h, minMaxRecord(0.5f));
        EXPECT_EQ(at(out, w, w - 1, 2) != 30000, mode == 1);   // the right edge sees the left
        EXPECT_EQ(at(out, w, 4, h - 1), 30000);                  // the bottom never sees the top
        // (1, 2) is a direct neighbour of the bright left-edge pixel, so it changes in both modes;
        // this keeps the mode-0 check from passing on a run that did nothing.
        EXPECT_NE(at(out, w, 1, 2), 30000);
    }
}

TEST_F(MinMaxTest, InPlaceAndBlendVariant)
{
    const int w = 23, h = 17;
    const Image src = noise(w, h, 4);
    MP_Params p = minMaxRecord(0.7f);
    const Image plain = runByKey(src, w, h, p);
    Image inPlace = src;
    // Using the same buffer for input and output must give the same bytes as the run with separate
    // buffers.
    ASSERT_EQ(MP_MT_calcPixelDeNoiseMinMax(w, h, inPlace.data(), inPlace.data(), 6, 6, &p), MP_SUCCESS);
    EXPECT_EQ(inPlace, plain);
    // Opacity 100 % through the blend path (method 0 but one geometry set over everything) stays within one
    // level of the plain variant (the normalised path truncates once more); opacity 0 keeps the source.
    MP_Params full = p;
    const float everything[8] = {1.0f, 2.0f, 2.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f};
    std::copy(everything, everything + 8, full.p[3]);
    const Image blended = runByKey(src, w, h, full);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_LE(std::abs(int(blended[i]) - int(plain[i])), 1) << i;
    EXPECT_NE(blended, plain);   // the normalised path ran: some values come back one lower
    MP_Params none = p;
    none.p[2][1] = 0.0f;
    const Image kept = runByKey(src, w, h, none);
    for (std::size_t i = 0; i < src.size(); ++i) ASSERT_LE(std::abs(int(kept[i]) - int(src[i])), 1) << i;
    // The plain run must differ from the source, or the within-one check on kept would prove
    // nothing.
    EXPECT_NE(plain, src);
}

TEST_F(MinMaxTest, LocalContrastRecordWritesOnlyDst)
{
    const int w = 16, h = 9;
    const Image src = noise(w, h, 12);
    MP_Params p = minMaxRecord(0.5f);   // p[0][0] 0.5, flat row 1, row 2 (0, 100), row 3 zero
    Image in = src, out(src.size(), 3);
    ASSERT_EQ(MP_MT_calcPixelDeNoiseMinMax(w, h, in.data(), out.data(), 6, 6, &p), MP_SUCCESS);
    EXPECT_EQ(in, src);
    // dst was filled with 3, so this shows the driver wrote it.
    EXPECT_NE(out, Image(src.size(), 3));
    // The key the other tests dispatch by is registered.
    EXPECT_NE(MP_GetDriver("MP_calcPixelDeNoiseMinMax"), nullptr);
}

TEST_F(MinMaxTest, EmptyImageReturnsAtOnce)
{
    MP_Params p = minMaxRecord(0.5f);
    // Twelve values, a 2x2 RGB image, but the call passes width 0.
    Image img(12, 5);
    MP_TestResetAllocationCount();
    // Width 0 with height 2: the driver must return success before allocating anything or touching
    // either buffer.
    EXPECT_EQ(MP_MT_calcPixelDeNoiseMinMax(0, 2, img.data(), img.data(), 6, 6, &p), MP_SUCCESS);
    EXPECT_EQ(MP_TestAllocationCount(), 0);
    EXPECT_EQ(img, Image(12, 5));
}

}   // namespace
