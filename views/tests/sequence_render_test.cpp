/*
 * Tests two renderers. MP_UI_RenderSequenceBlend mixes a pair of 16-bit RGB images, with their
 * weight planes and de-ghosting maps, into ARGB pixels. MP_UI_RenderThumbnailStrip lays out
 * thumbnails of an image list in a film strip with holes and gaps. The blend fixture zeroes the
 * engine's signed curve so the maps add nothing unless a test builds the curve, and
 * SignedTableGuard restores the table afterwards. Failure tests use the allocator's test hooks to
 * refuse chosen allocations, then check the return code and that the output is untouched. Thread
 * tests compare bytes at one and three threads through ScopedEngineThreads.
 */
#include "sequence_render.h"

#include "engine_test_support.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "render_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Image = std::vector<unsigned short>;

// Every channel of every pixel holds value, giving w * h * 3 samples.
Image Uniform(int w, int h, unsigned short value) { return Image(size_t(w) * size_t(h) * 3, value); }

// Keeps the engine's signed curve as it was, so a test may rebuild it.
class SignedTableGuard
{
public:
    // The guard is a fixture member, so it copies the table in the fixture's constructor, before
    // SetUp zeroes it, and copies it back when the fixture is destroyed.
    SignedTableGuard() { std::copy(MP_SignedPowTable, MP_SignedPowTable + MP_POW_TABLE_SIZE, m_saved.begin()); }
    ~SignedTableGuard() { std::copy(m_saved.begin(), m_saved.end(), MP_SignedPowTable); }

private:
    // Sized in the member initialiser, which runs before the constructor body copies into the
    // vector.
    std::vector<short> m_saved = std::vector<short>(MP_POW_TABLE_SIZE);
};

class SequenceBlendTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        // With the curve all 0, a map value adds nothing, so only the weight planes count in
        // WorkedExamples.
        std::fill(MP_SignedPowTable, MP_SignedPowTable + MP_POW_TABLE_SIZE, short(0));
    }

    // A uniform 40000 and B uniform 20000, one pixel each, into one output pixel; its red byte.
    unsigned Render1x1(unsigned short weightA, unsigned short weightB, short mapA, short mapB, float fraction,
                       float weighting, int blend)
    {
        // The inputs are grey: 40000 >> 8 is 156 and 20000 >> 8 is 78, the bytes that the
        // blend-off and fraction-0 cases expect.
        const Image a = Uniform(1, 1, 40000), b = Uniform(1, 1, 20000);
        const unsigned short wA[1] = {weightA}, wB[1] = {weightB};
        const short mA[1] = {mapA}, mB[1] = {mapB};
        unsigned out = 0;
        // A return of 0 means success.
        EXPECT_EQ(MP_UI_RenderSequenceBlend(1, 1, a.data(), wA, mA, b.data(), wB, mB, 1, 1, &out, fraction, weighting,
                                            blend),
                  0);
        EXPECT_EQ(out >> 24, 0xFFu);
        EXPECT_EQ(out & 0xFF, (out >> 16) & 0xFF);   // grey in, grey out
        return (out >> 16) & 0xFF;
    }
    SignedTableGuard guard;
};

TEST_F(SequenceBlendTest, WorkedExamples)
{
    struct Case { const char* what; unsigned short wA, wB; float fraction, weighting; int blend; unsigned out; };
    // Weighting 0 at fraction 0.5 is the cross-fade (40000 + 20000) / 2 = 30000, and 30000 >> 8 =
    // 117. With no weight and weighting 0.75 the result is 29, about 117 / 4. Blend off switches
    // from A to B at exactly 0.5, whatever the weights.
    const Case cases[] = {
        {"no weight darkens to a quarter of the mix", 0, 0, 0.5f, 0.75f, 1, 29},
        {"weighting 0 is the plain cross-fade v >> 8", 0, 0, 0.5f, 0.0f, 1, 117},
        {"full weight", 65535, 65535, 0.5f, 0.75f, 1, 160},
        {"full weight, weighting 1", 65535, 65535, 0.5f, 1.0f, 1, 174},
        {"blend off below 0.5 shows A", 123, 4567, 0.49f, 0.0f, 0, 156},
        {"blend off at 0.5 shows B", 123, 4567, 0.5f, 0.0f, 0, 78},
        {"fraction 0 with blend shows A", 0, 0, 0.0f, 0.0f, 1, 156},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Render1x1(c.wA, c.wB, 0, 0, c.fraction, c.weighting, c.blend), c.out);
    }
}

TEST_F(SequenceBlendTest, DeGhostingMapGoesThroughTheSignedCurveAndNeverBelowZero)
{
    MP_calcSignedPowTable(0.5f);   // strength 1: the linear curve, -32768 maps to -32767
    ASSERT_EQ(MP_SignedPowTable[0], -32767);
    // Plane 65535 with the map at -32768: 65535 - 65534 = 1, nearly no weight: as with plane 0.
    EXPECT_EQ(Render1x1(65535, 65535, -32768, -32768, 0.5f, 0.75f, 1), 29);
    // Plane 1000 with the same map would be negative; held at 0 it darkens like no weight, while a negative
    // weight would wrap the result.
    EXPECT_EQ(Render1x1(1000, 1000, -32768, -32768, 0.5f, 0.75f, 1), 29);
    // A positive map adds twice the curve: plane 0 and map 32767 weigh like a full plane.
    EXPECT_EQ(Render1x1(0, 0, 32767, 32767, 0.5f, 0.75f, 1), 160);
}

TEST_F(SequenceBlendTest, NearestSourcePixelWhenEnlarging)
{
    // A 2 x 2 source (values by position) into 4 x 4: every output pixel repeats its quadrant's source.
    Image a(2 * 2 * 3), b(2 * 2 * 3, 0);
    const unsigned short values[4] = {0x1000, 0x5000, 0x9000, 0xD000};
    for (int i = 0; i < 4; ++i) a[size_t(i) * 3] = a[size_t(i) * 3 + 1] = a[size_t(i) * 3 + 2] = values[i];
    const std::vector<unsigned short> w(4, 0);
    const std::vector<short> m(4, 0);
    std::vector<unsigned> out(16, 0);
    ASSERT_EQ(MP_UI_RenderSequenceBlend(2, 2, a.data(), w.data(), m.data(), b.data(), w.data(), m.data(), 4, 4,
                                        out.data(), 0.0f, 0.0f, 1),
              0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // Output (x, y) reads source (x / 2, y / 2). For example, (3, 1) reads source index 0
            // * 2 + 1 = 1, which holds 0x5000 and so gives the byte 0x50.
            EXPECT_EQ(out[size_t(y) * 4 + size_t(x)] & 0xFF, unsigned(values[(y / 2) * 2 + x / 2] >> 8));
        }
}

TEST_F(SequenceBlendTest, MissingBuffersAndEmptySizesGiveMinusTwo)
{
    const Image a = Uniform(2, 2, 100);
    const std::vector<unsigned short> w(4, 0);
    const std::vector<short> m(4, 0);
    unsigned out[4] = {7, 7, 7, 7};
    struct Case { const char* what; const unsigned short* a; const unsigned short* wB; const short* mA; int sw, ow, oh; unsigned* o; };
    // Each case breaks one argument and leaves the others valid. Every case must return -2 with
    // out[0] still 7.
    const Case cases[] = {
        {"no image A", nullptr, w.data(), m.data(), 2, 2, 2, out},
        {"no weight plane B", a.data(), nullptr, m.data(), 2, 2, 2, out},
        {"no map A", a.data(), w.data(), nullptr, 2, 2, 2, out},
        {"no output", a.data(), w.data(), m.data(), 2, 2, 2, nullptr},
        {"source width 0", a.data(), w.data(), m.data(), 0, 2, 2, out},
        {"output width 0", a.data(), w.data(), m.data(), 2, 0, 2, out},
        {"output height -3", a.data(), w.data(), m.data(), 2, 2, -3, out},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MP_UI_RenderSequenceBlend(c.sw, 2, c.a, w.data(), c.mA, a.data(), c.wB, m.data(), c.ow, c.oh, c.o,
                                            0.5f, 0.5f, 1),
                  -2);
        EXPECT_EQ(out[0], 7u);
    }
}

TEST_F(SequenceBlendTest, SameBytesAtOneAndThreeThreads)
{
    // The output sizes are not whole multiples of the source, so rows and columns scale unevenly
    // wherever the work is split.
    const int sw = 67, sh = 45, ow = 101, oh = 59;
    Image a(size_t(sw) * sh * 3), b(a.size());
    std::vector<unsigned short> wa(size_t(sw) * sh), wb(wa.size());
    std::vector<short> ma(wa.size()), mb(wa.size());
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = static_cast<unsigned short>(i * 37);
        b[i] = static_cast<unsigned short>(65535 - i * 11);
    }
    for (size_t i = 0; i < wa.size(); ++i) {
        wa[i] = static_cast<unsigned short>(i * 97);
        wb[i] = static_cast<unsigned short>(i * 13);
        ma[i] = static_cast<short>(i * 31);
        mb[i] = static_cast<short>(-int(i) * 7);
    }
    // Builds a curve here so the maps take part in the blend; the fixture's guard restores the
    // table afterwards.
    MP_calcSignedPowTable(0.3f);
    std::vector<std::vector<unsigned>> results;
    for (int threads : {1, 3}) {
        ScopedEngineThreads scope(threads);
        std::vector<unsigned> out(size_t(ow) * oh, 0);
        ASSERT_EQ(MP_UI_RenderSequenceBlend(sw, sh, a.data(), wa.data(), ma.data(), b.data(), wb.data(), mb.data(), ow,
                                            oh, out.data(), 0.3f, 0.6f, 1),
                  0);
        results.push_back(out);
    }
    EXPECT_EQ(results[0], results[1]);
}

class ThumbnailStripTest : public testing::Test
{
protected:
    void SetUp() override { EnsureEngineInitialised(); }

    std::vector<unsigned> Strip(int width, int blend, std::vector<Image>& images, int result = 0)
    {
        std::vector<const unsigned short*> list;
        for (const Image& i : images) list.push_back(i.data());
        // Filled with 0x12345678 so that pixels left unwritten can be spotted. result is the
        // return code the call must give.
        std::vector<unsigned> out(size_t(width) * 50, 0x12345678u);
        EXPECT_EQ(MP_UI_RenderThumbnailStrip(100, 50, width, 50, int(list.size()), list.data(), out.data(), blend),
                  result);
        return out;
    }
    static unsigned Grey(unsigned v) { return 0xFF000000u | v << 16 | v << 8 | v; }
};

constexpr unsigned kFrame = 0xFF2E2E2Eu;

TEST_F(ThumbnailStripTest, SlotsAndBlending)
{
    std::vector<Image> two = {Uniform(100, 50, 40000), Uniform(100, 50, 20000)};
    // A 400-wide strip of 100-wide thumbnails holds four slots. Without blending, 40000 >> 8 = 156
    // = 0x9C shows for image 0 and 20000 >> 8 = 78 = 0x4E for image 1.
    const std::vector<unsigned> plain = Strip(400, 0, two);
    const auto at = [](const std::vector<unsigned>& s, int w, int x, int y) { return s[size_t(y) * size_t(w) + size_t(x)]; };
    EXPECT_EQ(at(plain, 400, 50, 25), 0xFF9C9C9Cu);    // slots at 0 and 100 show image 0
    EXPECT_EQ(at(plain, 400, 150, 25), 0xFF9C9C9Cu);
    EXPECT_EQ(at(plain, 400, 250, 25), 0xFF4E4E4Eu);   // slots at 200 and 300 image 1
    EXPECT_EQ(at(plain, 400, 399, 25), 0xFF4E4E4Eu);

    const std::vector<unsigned> blended = Strip(400, 1, two);
    EXPECT_EQ(at(blended, 400, 50, 25), 0xFF9C9C9Cu);    // t = 0
    // With B weighted 64 of 256, (192 * 40000 + 64 * 20000) >> 8 = 35000, and 35000 >> 8 = 136 =
    // 0x88.
    EXPECT_EQ(at(blended, 400, 150, 25), 0xFF888888u);   // t = 0.25: b = 64
    EXPECT_EQ(at(blended, 400, 250, 25), Grey(((128 * 20000 + 128 * 40000) >> 8) >> 8));

    // Film holes: frame colour in the outer rows, the image through the holes of rows 3 to 5 and mirrors.
    for (const auto* s : {&plain, &blended}) {
        EXPECT_EQ(at(*s, 400, 50, 0), kFrame);
        EXPECT_EQ(at(*s, 400, 48, 3), kFrame);
        EXPECT_EQ(at(*s, 400, 50, 6), kFrame);
        EXPECT_EQ(at(*s, 400, 50, 49), kFrame);
        EXPECT_EQ(at(*s, 400, 50, 3), 0xFF9C9C9Cu);
        EXPECT_EQ(at(*s, 400, 52, 45), 0xFF9C9C9Cu);
        EXPECT_EQ(at(*s, 400, 54, 44), kFrame);       // x mod 8 = 6 is no hole
        EXPECT_EQ(at(*s, 400, 50, 10), 0xFF9C9C9Cu);
    }
}

TEST_F(ThumbnailStripTest, SlotsSpreadFlushLeftAndRightWithBackgroundGaps)
{
    std::vector<Image> three = {Uniform(100, 50, 0x1000), Uniform(100, 50, 0x5000), Uniform(100, 50, 0x9000)};
    // 410 - 4 * 100 leaves 10 spare pixels, which become gaps of 3, 3 and 4 at columns 100..102,
    // 203..205 and 306..309.
    const std::vector<unsigned> s = Strip(410, 0, three);
    const auto at = [&](int x) { return s[size_t(25) * 410 + size_t(x)]; };
    // Slots at 0, 103, 206, 310: images trunc(3 x / 410) = 0, 0, 1, 2.
    EXPECT_EQ(at(0), Grey(0x10));
    EXPECT_EQ(at(99), Grey(0x10));
    EXPECT_EQ(at(100), kFrame);      // gap
    EXPECT_EQ(at(102), kFrame);
    EXPECT_EQ(at(103), Grey(0x10));
    EXPECT_EQ(at(205), kFrame);
    EXPECT_EQ(at(206), Grey(0x50));
    EXPECT_EQ(at(305), Grey(0x50));
    EXPECT_EQ(at(306), kFrame);
    EXPECT_EQ(at(309), kFrame);
    EXPECT_EQ(at(310), Grey(0x90));
    EXPECT_EQ(at(409), Grey(0x90));
}

TEST_F(ThumbnailStripTest, NarrowStripHoldsOneSlotCutAtTheRight)
{
    std::vector<Image> two = {Uniform(100, 50, 40000), Uniform(100, 50, 20000)};
    // 60 columns hold only one slot, whose 100-wide thumbnail is cut at column 59 and shows image
    // 0.
    const std::vector<unsigned> s = Strip(60, 0, two);
    for (int x : {0, 30, 59}) EXPECT_EQ(s[size_t(25) * 60 + size_t(x)], 0xFF9C9C9Cu) << x;
}

TEST_F(ThumbnailStripTest, VeryNarrowImageStillGetsOnePixelWideThumbnails)
{
    // 1 x 1000 images in a 50-pixel strip: the thumbnail width would truncate to 0.
    const Image a = Uniform(1, 1000, 40000), b = Uniform(1, 1000, 20000);
    const unsigned short* list[2] = {a.data(), b.data()};
    std::vector<unsigned> out(size_t(8) * 50, 0);
    // Two 1 x 1000 images in an 8 x 50 strip: column 0 must show image 0 and column 7 image 1.
    ASSERT_EQ(MP_UI_RenderThumbnailStrip(1, 1000, 8, 50, 2, list, out.data(), 0), 0);
    EXPECT_EQ(out[size_t(25) * 8], 0xFF9C9C9Cu);
    EXPECT_EQ(out[size_t(25) * 8 + 7], 0xFF4E4E4Eu);
}

TEST_F(ThumbnailStripTest, FailuresLeaveTheOutputAlone)
{
    std::vector<Image> two = {Uniform(100, 50, 40000), Uniform(100, 50, 20000)};
    for (int nth : {0, 1, 2}) {   // each of the three work buffers in turn
        SCOPED_TRACE(nth);
        // Refuses the nth allocation. The (0, 0) call right after switches refusing off, so later
        // tests allocate normally.
        MP_TestFailAllocations(1, nth);
        const std::vector<unsigned> s = Strip(400, 1, two, -1);
        MP_TestFailAllocations(0, 0);
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](unsigned p) { return p == 0x12345678u; }));
    }
    const unsigned short* list[2] = {two[0].data(), nullptr};
    std::vector<unsigned> out(400 * 50, 0x12345678u);
    // A null image in the list, or a null output, gives -2. A zero image height, a zero strip
    // width or no images give -1.
    EXPECT_EQ(MP_UI_RenderThumbnailStrip(100, 50, 400, 50, 2, list, out.data(), 0), -2);
    list[1] = two[1].data();
    EXPECT_EQ(MP_UI_RenderThumbnailStrip(100, 50, 400, 50, 2, list, nullptr, 0), -2);
    EXPECT_EQ(MP_UI_RenderThumbnailStrip(100, 0, 400, 50, 2, list, out.data(), 0), -1);
    EXPECT_EQ(MP_UI_RenderThumbnailStrip(100, 50, 0, 50, 2, list, out.data(), 0), -1);
    EXPECT_EQ(MP_UI_RenderThumbnailStrip(100, 50, 400, 50, 0, list, out.data(), 0), -1);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](unsigned p) { return p == 0x12345678u; }));
}

// In a strip lower than the images the thumbnails are interpolated, which needs the scaler's table: each
// allocation of a run refused in turn, plain and blending, gives -1 with the output as it was.
TEST_F(ThumbnailStripTest, EveryRefusedAllocationLeavesTheOutputAlone)
{
    const std::vector<Image> two = {Uniform(100, 50, 40000), Uniform(100, 50, 20000)};
    const unsigned short* list[2] = {two[0].data(), two[1].data()};
    const int width = 300, height = 40;   // thumbnails of 80 x 40: steps of 1.25
    for (int blend : {0, 1}) {
        SCOPED_TRACE(blend ? "blending" : "plain");
        std::vector<unsigned> out(std::size_t(width) * height, 0x12345678u);
        MP_TestResetAllocationCount();
        ASSERT_EQ(MP_UI_RenderThumbnailStrip(100, 50, width, height, 2, list, out.data(), blend), 0);
        // Counts the allocations of one successful run, then refuses each of them in turn.
        const long allocations = MP_TestAllocationCount();
        EXPECT_GT(allocations, 3) << "three work buffers and the scaler's tables";
        for (long k = 0; k < allocations; ++k) {
            SCOPED_TRACE(::testing::Message() << "allocation " << k << " refused");
            std::fill(out.begin(), out.end(), 0x12345678u);
            MP_TestFailAllocations(1, int(k));
            const int rc = MP_UI_RenderThumbnailStrip(100, 50, width, height, 2, list, out.data(), blend);
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(rc, -1);
            EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](unsigned p) { return p == 0x12345678u; }));
        }
    }
}

TEST_F(ThumbnailStripTest, SameBytesAtOneAndThreeThreads)
{
    std::vector<Image> images;
    for (int k = 0; k < 5; ++k) {
        Image im(size_t(67) * 45 * 3);
        for (size_t i = 0; i < im.size(); ++i) im[i] = static_cast<unsigned short>(i * (31 + k * 7));
        images.push_back(im);
    }
    std::vector<const unsigned short*> list;
    for (const Image& i : images) list.push_back(i.data());
    std::vector<std::vector<unsigned>> results;
    for (int threads : {1, 3}) {
        ScopedEngineThreads scope(threads);
        std::vector<unsigned> out(size_t(333) * 27, 0);
        // Blending is on, and the 67 x 45 images go into a 333 x 27 strip, so the thumbnails are
        // shrunk and interpolated.
        ASSERT_EQ(MP_UI_RenderThumbnailStrip(67, 45, 333, 27, 5, list.data(), out.data(), 1), 0);
        results.push_back(out);
    }
    EXPECT_EQ(results[0], results[1]);
}

}  // namespace
