/*
 * Tests the stencil engine. The soft copy blends a disc of a source picture onto a target point
 * with a falloff weight. The tests also cover batch application through plain arrays and through a
 * block adapter, disc masks, the best-match search with its one stdout line, the direction colour
 * table and the variation view. Expected pixels are worked out by hand from the weight formula.
 * Guard samples catch out-of-range writes. Thread counts and failing allocations are set per test
 * and reset where a later call depends on them.
 */
#include "stencil_engine.h"

#include "localadjust_test_support.h"
#include "operator_test_kit.h"
#include "stencil_fixture.h"

#include "blur_family.h"
#include "bw_point.h"
#include "driver_frame.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "mp_tables.h"
#include "operator_families.h"
#include "statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using opkit::Image;
using opkit::Rgb;

// Quiet NaN that the tests feed in as a coordinate, a radius or an intensity to check how
// undefined input is handled.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Fixture for every test. SetUp makes sure the engine is present before any call. The two guard
// members are built before each test body and destroyed after it.
class StencilEngine : public testing::Test {
protected:
    void SetUp() override { latest::EnsureLocalAdjustEngine(); }
    opkit::SettingsGuard m_settings;
    latest::LogFlagGuard m_log;
};

// 40 x 20: columns 0..19 at 20000, 20..39 at 40000, all channels.
Image TwoHalves() { return opkit::VerticalEdge(40, 20, 20, {20000, 20000, 20000}, {40000, 40000, 40000}); }

// Reads channel 0 only. The pictures passed here are grey, so every channel holds the same value.
unsigned short Grey(const Image& img, int width, int x, int y) { return opkit::PixelAt(img, width, x, y)[0]; }

// An image inside guard samples on both sides, so a write past either end shows.
struct Guarded {
    // 192 samples, which is 64 RGB pixels, on each side. They are filled with 777, a value that no
    // soft copy of TwoHalves can produce, since every blend lies between 20000 and 40000.
    static constexpr std::size_t kGuard = 3 * 64;
    std::vector<unsigned short> all;
    std::size_t samples;
    explicit Guarded(const Image& img) : all(img.size() + 2 * kGuard, 777), samples(img.size())
    {
        std::copy(img.begin(), img.end(), all.begin() + kGuard);
    }
    // Pointer to the first picture sample, past the leading guard, to hand to the engine as the
    // target.
    unsigned short* data() { return all.data() + kGuard; }
    // Copies out only the picture samples, leaving out both guards, so the result can be compared
    // with a plain Image.
    Image image() const { return Image(all.begin() + kGuard, all.begin() + kGuard + std::ptrdiff_t(samples)); }
    // Checks the leading guard and the trailing guard in one loop. A single changed sample on
    // either side fails the check.
    bool guardsIntact() const
    {
        for (std::size_t i = 0; i < kGuard; ++i)
            if (all[i] != 777 || all[kGuard + samples + i] != 777) return false;
        return true;
    }
};

// ---- Soft copy and apply ------------------------------------------------------------------------------------

TEST_F(StencilEngine, SoftCopyWorkedExample)
{
    // R = 4 around target (10, 10), source (30, 10): the weight 1 - (d/R)^4 in 4096ths.
    Image img = TwoHalves();
    const Image before = img;
    const Image source = img;
    // Coordinates scale by the picture size: target (0.25 * 40, 0.5 * 20) = (10, 10), source (30,
    // 10), radius 0.2 * 20 = 4. Each pixel becomes target + (source - target) * w, truncated,
    // where w = 1 - d^4 / R^4. At (11, 10), d = 1 gives w = 4080/4096, so 20000 + 20000 *
    // 4080/4096 = 39921. At (13, 11), d² = 10 gives w = 1 - 100/256, so 32187.
    ASSERT_EQ(MP_StencilSoftCopy(0.25f, 0.5f, 0.2f, 0.75f, 0.5f, 40, 20, img.data(), source.data()), MP_SUCCESS);
    struct Px { int x, y; unsigned short value; };
    const Px expected[] = {{10, 10, 40000}, {11, 10, 39921}, {12, 10, 38750}, {13, 10, 33671},
                           {14, 10, 20000},   // d2 = 16 is not below R2
                           {13, 11, 32187}, {12, 12, 35000}, {10, 13, 33671}};
    for (const Px& p : expected) {
        SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
        EXPECT_EQ(opkit::PixelAt(img, 40, p.x, p.y), (Rgb{p.value, p.value, p.value}));
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // Only pixels with d² below R² = 16 may change; every other pixel must equal the
            // starting picture.
            if ((x - 10) * (x - 10) + (y - 10) * (y - 10) < 16) continue;
            ASSERT_EQ(opkit::PixelAt(img, 40, x, y), opkit::PixelAt(before, 40, x, y)) << x << "," << y;
        }
}

TEST_F(StencilEngine, SoftCopyRadiusAtOrBelowZero)
{
    struct Case { const char* what; float radius; bool copiesCentre; };
    // The radii scale by the height of 20 to 0, -0.8 and -1 pixels. At 0 and -0.8 the centre pixel
    // still takes the source value in full. At -1 nothing is copied.
    const Case cases[] = {{"radius 0", 0.0f, true}, {"R = -0.8", -0.04f, true}, {"R = -1", -0.05f, false}};
    const Image source = opkit::Noise(40, 20, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image img = opkit::Uniform(40, 20, {1000, 2000, 3000});
        Image expected = img;
        // Only the centre pixel differs from the starting picture: it takes the source pixel at
        // (30, 10) unweighted.
        if (c.copiesCentre) opkit::SetPixel(expected, 40, 10, 10, opkit::PixelAt(source, 40, 30, 10));
        ASSERT_EQ(MP_StencilSoftCopy(0.25f, 0.5f, c.radius, 0.75f, 0.5f, 40, 20, img.data(), source.data()), 0);
        EXPECT_EQ(img, expected);
    }
}

TEST_F(StencilEngine, SoftCopyAtTheRightEdgeWritesOnlyInside)
{
    // Target centre column 40 (dstx 1) from source column 10: only offsets -1..-3 land inside.
    {
        Guarded img(TwoHalves());
        const Image source = TwoHalves();
        // dstx 1.0 maps to column 40, one past the last column. Column 39 (d = 1) blends source
        // column 9 (20000) into 40000: 40000 - 20000 * 4080/4096 = 20078. Columns 38 and 37 give
        // 21250 and 26328.
        ASSERT_EQ(MP_StencilSoftCopy(1.0f, 0.5f, 0.2f, 0.25f, 0.5f, 40, 20, img.data(), source.data()), 0);
        EXPECT_TRUE(img.guardsIntact());
        Image expected = TwoHalves();
        const std::pair<int, unsigned short> row10[] = {{39, 20078}, {38, 21250}, {37, 26328}};
        for (auto [x, v] : row10) opkit::SetPixel(expected, 40, x, 10, {v, v, v});
        const Image got = img.image();
        for (int x = 36; x < 40; ++x) EXPECT_EQ(Grey(got, 40, x, 10), Grey(expected, 40, x, 10)) << x;
        // Above and below the centre row the circle reaches columns 37..39 too; left of 36 nothing changes.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 36; ++x) ASSERT_EQ(Grey(got, 40, x, y), Grey(expected, 40, x, y)) << x << "," << y;
    }
    // Source centre column 40 (srcx 1): only target columns left of the centre get a source pixel.
    {
        Guarded img(TwoHalves());
        const Image source = TwoHalves();
        // Here the source centre is column 40. Target column 9 reads source column 39 (40000) and
        // gets 39921. Targets 10 and 11 would read columns 40 and 41, so they keep 20000.
        ASSERT_EQ(MP_StencilSoftCopy(0.25f, 0.5f, 0.2f, 1.0f, 0.5f, 40, 20, img.data(), source.data()), 0);
        EXPECT_TRUE(img.guardsIntact());
        const Image got = img.image();
        EXPECT_EQ(Grey(got, 40, 9, 10), 39921);
        EXPECT_EQ(Grey(got, 40, 10, 10), 20000);   // its source column 40 is outside
        EXPECT_EQ(Grey(got, 40, 11, 10), 20000);
    }
}

TEST_F(StencilEngine, HugeOrUndefinedRadius)
{
    // A radius of 1e6 copies the shifted source exactly wherever it lies inside, and returns at once.
    const Image source = opkit::Noise(40, 20, 11);
    Image img = opkit::Uniform(40, 20, {5, 6, 7});
    // At this radius the weight is 1 at every distance, so the result is the source shifted by
    // (+10, -5). Target pixels whose source would lie off the picture keep 5, 6, 7.
    ASSERT_EQ(MP_StencilSoftCopy(0.25f, 0.5f, 1.0e6f, 0.5f, 0.25f, 40, 20, img.data(), source.data()), 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const int sx = x + 10, sy = y - 5;   // source (20, 5) for target (10, 10)
            const Rgb want = (sx < 40 && sy >= 0) ? opkit::PixelAt(source, 40, sx, sy) : Rgb{5, 6, 7};
            ASSERT_EQ(opkit::PixelAt(img, 40, x, y), want) << x << "," << y;
        }
    // NaN or an infinite radius copies nothing.
    for (float r : {kNaN, std::numeric_limits<float>::infinity()}) {
        Image untouched = opkit::Uniform(40, 20, {5, 6, 7});
        ASSERT_EQ(MP_StencilSoftCopy(0.25f, 0.5f, r, 0.5f, 0.25f, 40, 20, untouched.data(), source.data()), 0);
        EXPECT_EQ(untouched, opkit::Uniform(40, 20, {5, 6, 7}));
    }
}

// MP_StencilApplyAll returns nothing, so every rejection is seen only as an unchanged picture.
TEST_F(StencilEngine, ApplyAllSkipsWhatItCannotPlace)
{
    const Image source = opkit::Noise(40, 20, 5);
    const Image start = opkit::Uniform(40, 20, {100, 200, 300});
    const float good[5] = {0.25f, 0.5f, 0.2f, 0.75f, 0.5f};   // dstx, dsty, radius, srcx, srcy

    // Any of the five arrays missing: nothing happens.
    for (int missing = 0; missing < 5; ++missing) {
        SCOPED_TRACE(missing);
        // Each pass nulls one of the five arrays in turn.
        const float* a[5] = {&good[0], &good[1], &good[2], &good[3], &good[4]};
        a[missing] = nullptr;
        Image img = start;
        MP_StencilApplyAll(1, a[0], a[1], a[2], a[3], a[4], 40, 20, img.data(), source.data());
        EXPECT_EQ(img, start);
    }
    // A coordinate outside 0..1 (or NaN) skips the stencil; the radius is not tested.
    for (int coordinate : {0, 1, 3, 4}) {
        for (float bad : {-0.01f, 1.01f, kNaN}) {
            SCOPED_TRACE(testing::Message() << "coordinate " << coordinate << " = " << bad);
            float v[5] = {good[0], good[1], good[2], good[3], good[4]};
            v[coordinate] = bad;
            Image img = start;
            MP_StencilApplyAll(1, &v[0], &v[1], &v[2], &v[3], &v[4], 40, 20, img.data(), source.data());
            EXPECT_EQ(img, start);
        }
    }
    Image img = start;
    MP_StencilApplyAll(1, &good[0], &good[1], &good[2], &good[3], &good[4], 40, 20, img.data(), source.data());
    // The valid stencil proves the rejections above were real: at the disc centre the weight is 1,
    // so the pixel equals the source exactly.
    EXPECT_EQ(opkit::PixelAt(img, 40, 10, 10), opkit::PixelAt(source, 40, 30, 10));
}

TEST_F(StencilEngine, ApplyAllOrder)
{
    const Image original = opkit::Noise(40, 20, 6);
    // Two stencils on one target: the later one wins.
    {
        const float dstx[2] = {0.25f, 0.25f}, dsty[2] = {0.5f, 0.5f}, radius[2] = {0.2f, 0.2f};
        const float srcx[2] = {0.75f, 0.5f}, srcy[2] = {0.5f, 0.25f};
        Image img = original;
        MP_StencilApplyAll(2, dstx, dsty, radius, srcx, srcy, 40, 20, img.data(), original.data());
        // Both stencils target (10, 10). The second, with source (0.5, 0.25) = (20, 5), is applied
        // last, so its source pixel is what remains.
        EXPECT_EQ(opkit::PixelAt(img, 40, 10, 10), opkit::PixelAt(original, 40, 20, 5));
    }
    // One picture for both: stencil 1 takes its source from stencil 0's corrected target, so its target centre
    // ends with the value of stencil 0's source centre. With a separate source it would not.
    {
        const float dstx[2] = {0.25f, 0.5f}, dsty[2] = {0.5f, 0.5f}, radius[2] = {0.2f, 0.2f};
        const float srcx[2] = {0.75f, 0.25f}, srcy[2] = {0.5f, 0.5f};
        Image img = original;
        // Target and source share one buffer. Stencil 0 copies (30, 10) onto (10, 10). Stencil 1
        // then reads (10, 10) for target (20, 10) and so passes that value on.
        MP_StencilApplyAll(2, dstx, dsty, radius, srcx, srcy, 40, 20, img.data(), img.data());
        EXPECT_EQ(opkit::PixelAt(img, 40, 20, 10), opkit::PixelAt(original, 40, 30, 10));
        Image separate = original;
        MP_StencilApplyAll(2, dstx, dsty, radius, srcx, srcy, 40, 20, separate.data(), original.data());
        EXPECT_EQ(opkit::PixelAt(separate, 40, 20, 10), opkit::PixelAt(original, 40, 10, 10));
        // Makes sure the two originals differ; if they were equal, the in-place and separate cases
        // could not be told apart.
        ASSERT_NE(opkit::PixelAt(original, 40, 10, 10), opkit::PixelAt(original, 40, 30, 10));
    }
}

TEST_F(StencilEngine, NullImagesAndDiscMask)
{
    Image img = TwoHalves();
    // A null target or source gives MP_ZEROPOINTER, and the picture must stay as it was.
    EXPECT_EQ(MP_StencilSoftCopy(0.25f, 0.5f, 0.2f, 0.75f, 0.5f, 40, 20, img.data(), nullptr), MP_ZEROPOINTER);
    EXPECT_EQ(MP_StencilSoftCopy(0.25f, 0.5f, 0.2f, 0.75f, 0.5f, 40, 20, nullptr, img.data()), MP_ZEROPOINTER);
    EXPECT_EQ(img, TwoHalves());

    // R = 2 around (4, 4): the nine bytes within squared distance 3.
    std::vector<unsigned char> mask(64, 0);
    // Radius 0.25 * 8 = 2 around (4, 4). The disc marks only d² values 0, 1 and 2, which is one
    // plus four plus four, nine bytes, each set to 1. Bytes at d² = 4 stay 0.
    ASSERT_EQ(MP_StencilMarkDisc(0.5f, 0.5f, 0.25f, 8, 8, mask.data()), MP_SUCCESS);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int d2 = (x - 4) * (x - 4) + (y - 4) * (y - 4);
            EXPECT_EQ(mask[std::size_t(y * 8 + x)], d2 <= 3 ? 1 : 0) << x << "," << y;
        }
    EXPECT_EQ(MP_StencilMarkDisc(0.5f, 0.5f, 0.25f, 8, 8, nullptr), MP_ZEROPOINTER);
    // Undefined radii mark nothing; a huge one marks the whole mask and nothing beyond it.
    std::vector<unsigned char> none(64, 0);
    // A negative radius also counts as undefined here: success, no bytes marked.
    for (float r : {kNaN, std::numeric_limits<float>::infinity(), -0.5f})
        ASSERT_EQ(MP_StencilMarkDisc(0.5f, 0.5f, r, 8, 8, none.data()), MP_SUCCESS);
    EXPECT_EQ(none, std::vector<unsigned char>(64, 0));
    std::vector<unsigned char> guarded(64 + 16, 0);
    // Eight zero bytes on each side of the 64-byte mask show that the huge radius stays inside the
    // mask.
    ASSERT_EQ(MP_StencilMarkDisc(0.5f, 0.5f, 1.0e6f, 8, 8, guarded.data() + 8), MP_SUCCESS);
    for (std::size_t i = 0; i < guarded.size(); ++i) EXPECT_EQ(guarded[i], (i >= 8 && i < 72) ? 1 : 0) << i;
}

TEST_F(StencilEngine, ChainAdapter)
{
    const Image source = opkit::Noise(32, 32, 8);
    // Heap-allocated because the block carries fixed arrays for the largest stencil count.
    auto block = std::make_unique<SStencilBlock>();
    block->count = 3;
    const float d[3][5] = {{0.2f, 0.2f, 0.05f, 0.7f, 0.7f}, {0.5f, 0.3f, 0.1f, 0.2f, 0.8f}, {0.9f, 0.9f, 0.2f, 0.4f, 0.5f}};
    for (int i = 0; i < 3; ++i) {
        block->dstx[i] = d[i][0];
        block->dsty[i] = d[i][1];
        block->radius[i] = d[i][2];
        block->srcx[i] = d[i][3];
        block->srcy[i] = d[i][4];
    }
    Image viaBlock = source, direct = source;
    // The adapter must give the same result as calling MP_StencilApplyAll with the block's arrays,
    // both in place.
    MP_StencilApplyBlock(block.get(), viaBlock.data(), viaBlock.data(), 32, 32);
    MP_StencilApplyAll(3, block->dstx, block->dsty, block->radius, block->srcx, block->srcy, 32, 32, direct.data(),
                       direct.data());
    EXPECT_EQ(viaBlock, direct);
    // Guards against a vacuous match: the three stencils must actually change the picture.
    EXPECT_NE(viaBlock, source);

    // A count above 200 applies the 200 entries the block holds.
    for (int i = 0; i < SP_MAX_STENCILS; ++i) {
        block->dstx[i] = float(i % 16) / 16.0f;
        block->dsty[i] = float(i / 16) / 16.0f;
        block->radius[i] = 0.05f;
        block->srcx[i] = 0.5f;
        block->srcy[i] = 0.5f;
    }
    // A count past the capacity must be capped at the capacity, not read past the arrays.
    block->count = 300;
    Image capped = source, all200 = source;
    MP_StencilApplyBlock(block.get(), capped.data(), capped.data(), 32, 32);
    MP_StencilApplyAll(200, block->dstx, block->dsty, block->radius, block->srcx, block->srcy, 32, 32, all200.data(),
                       all200.data());
    EXPECT_EQ(capped, all200);
    Image unchanged = source;
    // A null block is ignored and leaves the picture as it was.
    MP_StencilApplyBlock(nullptr, unchanged.data(), unchanged.data(), 32, 32);
    EXPECT_EQ(unchanged, source);
}

TEST_F(StencilEngine, StartUpInstallsTheChainAdapter)
{
    MP_AddOperatorFamilyRegistrars();
    // After start-up registration, the apply slot must hold the block adapter's address.
    EXPECT_EQ(MP_StencilApplyAllSlot(), &MP_StencilApplyBlock);
}

// ---- Search -------------------------------------------------------------------------------------------------

struct SearchRun {
    int result;
    float x, y;
    std::string out;
};

SearchRun Search(const Image& img, int width, int height, int count, int index, const float* dstx, const float* dsty,
                 const float* radius, float quality = 1.0f)
{
    // Both outputs start at -7, so an output the search never writes stays at -7 and can be told
    // apart from the -1 it writes on some failures.
    SearchRun r{0, -7.0f, -7.0f, {}};   // sentinels
    testing::internal::CaptureStdout();
    r.result = MP_StencilFindBestMatch(quality, count, index, dstx, dsty, radius, width, height, img.data(), &r.x, &r.y);
    r.out = testing::internal::GetCapturedStdout();
    return r;
}

// Expected form of the search's single stdout line: elapsed milliseconds with two decimals, the
// shown radius, and an ME value. The search runs with the log flag off, so the line does not
// depend on it.
const std::regex kSearchLine(R"(^ *[0-9]+\.[0-9]{2} ms - MP_StencilFindBestMatch - r=(.*) - ME: (.*)\n$)");

TEST_F(StencilEngine, SearchFindsThePlantedCopyAtEveryThreadCount)
{
    MP_UI_SetLogOutput(0);   // the search's line does not depend on the log flag
    const Image img = stencilfix::PlantedPicture();
    const float dstx[1] = {stencilfix::kTargetX}, dsty[1] = {stencilfix::kTargetY}, radius[1] = {stencilfix::kRadius};
    // Thread counts both below and above the slice limit must all find the same planted copy.
    for (int threads : {1, 4, 7, 32, 40}) {   // 40 threads give 32 slices
        SCOPED_TRACE(threads);
        MP_FrameSetThreadCount(threads);
        const SearchRun r = Search(img, 64, 64, 1, 0, dstx, dsty, radius);
        EXPECT_EQ(r.result, MP_SUCCESS);
        EXPECT_EQ(r.x, stencilfix::kPlantedX);
        EXPECT_EQ(r.y, stencilfix::kPlantedY);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(r.out, m, kSearchLine)) << r.out;
        // An exact copy gives an ME of 0.000000. The radius is shown with two decimals.
        EXPECT_EQ(m[1].str(), "0.10");
        EXPECT_EQ(m[2].str(), "0.000000");
    }
}

TEST_F(StencilEngine, SearchAvoidsEveryTarget)
{
    // A second stencil whose target sits on the planted copy excludes it.
    const Image img = stencilfix::PlantedPicture();
    // Stencil 1's target sits on the planted copy, so that position must be excluded.
    const float dstx[2] = {0.25f, stencilfix::kPlantedX}, dsty[2] = {0.25f, stencilfix::kPlantedY};
    const float radius[2] = {0.1f, 0.1f};
    const SearchRun r = Search(img, 64, 64, 2, 0, dstx, dsty, radius);
    ASSERT_EQ(r.result, MP_SUCCESS);
    EXPECT_FALSE(r.x == stencilfix::kPlantedX && r.y == stencilfix::kPlantedY);
    // The found circle touches neither target: centres at least 2 radii and a pixel apart (12.8 + 1 px).
    for (int i = 0; i < 2; ++i)
        EXPECT_GE(std::hypot(64.0f * (r.x - dstx[i]), 64.0f * (r.y - dsty[i])), 13.8f) << i;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.out, m, kSearchLine)) << r.out;
    // With the exact copy excluded, the best remaining match has a positive ME.
    EXPECT_GT(std::stod(m[2].str()), 0.0);

    // On a uniform picture every candidate is perfect: the first outside the exclusion disc of 13.8 px around
    // (9, 9) in scan order wins, pixel (23, 6).
    MP_FrameSetThreadCount(1);
    const Image flat = opkit::Uniform(64, 64, {30000, 20000, 10000});
    const float fx[1] = {0.15f}, fy[1] = {0.15f}, fr[1] = {0.1f};
    const SearchRun u = Search(flat, 64, 64, 1, 0, fx, fy, fr);
    EXPECT_EQ(u.result, MP_SUCCESS);
    // Outputs are pixel / 64: 23 / 64 = 0.359375 and 6 / 64 = 0.09375.
    EXPECT_EQ(u.x, 0.359375f);
    EXPECT_EQ(u.y, 0.09375f);
}

TEST_F(StencilEngine, SearchResults)
{
    const Image img = stencilfix::PlantedPicture();
    const float dstx[2] = {0.25f, 0.5f}, dsty[2] = {0.25f, 0.5f};
    const float radius[2] = {0.1f, 0.1f};
    const float centred[1] = {0.5f}, wide[1] = {0.45f}, outside[1] = {1.5f}, nan[1] = {kNaN}, huge[1] = {1.0e6f};
    struct Case {
        const char* what;
        int count, index, width;
        const float *x, *y, *r;
        bool image;
        // The index of the failing allocation: 0 is the working copy, 1 the mask.
        int failAfter;   // -1: no failing allocation; n: the allocation after n good ones fails
        int result;
        bool outputsMinusOne;
        const char* shownRadius;
    };
    // Code -3 means no usable position; both outputs become -1. Code -2 means a null input;
    // outputs keep -7. Code -1 means an allocation failed; outputs become -1. The shown radius is
    // radius[index] when there is one, and 0.00 when the index is out of range or the radius array
    // is missing. NaN prints as " nan".
    const Case cases[] = {
        {"every position excluded", 1, 0, 64, centred, centred, wide, true, -1, -3, true, "0.45"},
        {"target outside the picture", 1, 0, 64, outside, centred, radius, true, -1, -3, true, "0.10"},
        {"index beyond the count", 2, 5, 64, dstx, dsty, radius, true, -1, -3, true, "0.00"},
        {"no stencil", 0, 0, 64, dstx, dsty, radius, true, -1, -3, true, "0.00"},
        {"picture without width", 1, 0, 0, dstx, dsty, radius, true, -1, -3, true, "0.10"},
        {"radius NaN", 1, 0, 64, centred, centred, nan, true, -1, -3, true, " nan"},
        {"radius 1e6", 1, 0, 64, centred, centred, huge, true, -1, -3, true, "1000000.00"},
        {"no dstx", 1, 0, 64, nullptr, dsty, radius, true, -1, -2, false, "0.10"},
        {"no dsty", 1, 0, 64, dstx, nullptr, radius, true, -1, -2, false, "0.10"},
        {"no radius", 1, 0, 64, dstx, dsty, nullptr, true, -1, -2, false, "0.00"},
        {"no picture", 1, 0, 64, dstx, dsty, radius, false, -1, -2, false, "0.10"},
        {"working copy missing", 1, 0, 64, dstx, dsty, radius, true, 0, -1, true, "0.10"},
        {"mask missing", 1, 0, 64, dstx, dsty, radius, true, 1, -1, true, "0.10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.failAfter >= 0) MP_TestFailAllocations(1, c.failAfter);
        SearchRun r{0, -7.0f, -7.0f, {}};
        testing::internal::CaptureStdout();
        r.result = MP_StencilFindBestMatch(1.0f, c.count, c.index, c.x, c.y, c.r, c.width, 64,
                                           c.image ? img.data() : nullptr, &r.x, &r.y);
        r.out = testing::internal::GetCapturedStdout();
        // Turns injected failures off again so the next case allocates normally.
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(r.result, c.result);
        const float want = c.outputsMinusOne ? -1.0f : -7.0f;
        EXPECT_EQ(r.x, want);
        EXPECT_EQ(r.y, want);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(r.out, m, kSearchLine)) << r.out;
        EXPECT_EQ(m[1].str(), c.shownRadius);
        // On every failure path the printed ME is -1.
        EXPECT_EQ(m[2].str(), "-1.000000");
    }
    // A missing output is refused too, the other one keeps its value.
    float kept = -7.0f;
    testing::internal::CaptureStdout();
    // A null output pointer also returns -2 and still prints the line.
    EXPECT_EQ(MP_StencilFindBestMatch(1.0f, 1, 0, dstx, dsty, radius, 64, 64, img.data(), &kept, nullptr), -2);
    EXPECT_TRUE(std::regex_match(testing::internal::GetCapturedStdout(), kSearchLine));
    EXPECT_EQ(kept, -7.0f);
}

TEST_F(StencilEngine, SearchOnAReducedCopy)
{
    const Image img = stencilfix::PlantedPicture();
    const float dstx[1] = {0.25f}, dsty[1] = {0.25f}, radius[1] = {0.1f};
    // Quality 0.5 searches a reduced copy, so the result may be off by up to 0.03, about two
    // pixels of 64.
    const SearchRun r = Search(img, 64, 64, 1, 0, dstx, dsty, radius, 0.5f);
    EXPECT_EQ(r.result, MP_SUCCESS);
    EXPECT_NEAR(r.x, stencilfix::kPlantedX, 0.03f);
    EXPECT_NEAR(r.y, stencilfix::kPlantedY, 0.03f);
    // A negative quality counts as 0 (a quarter of the area) and still ends.
    const SearchRun n = Search(img, 64, 64, 1, 0, dstx, dsty, radius, -5.0f);
    EXPECT_EQ(n.result, MP_SUCCESS);
}

TEST_F(StencilEngine, ChromaTableEntries)
{
    // Entry (r, g, b): the direction (r, g, b) / 32 scaled to at most 255, packed R8 G8 B8.
    const auto formula = [](int r, int g, int b) {
        const float v[3] = {float(r) / 32.0f, float(g) / 32.0f, float(b) / 32.0f};
        const float s = 1.0f / (std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) + 0.001f);
        int packed = 0;
        for (float c : v) packed = packed * 256 + int(255.0f * c * s);
        return packed;
    };
    struct Entry { int r, g, b; };
    for (const Entry e : {Entry{0, 0, 0}, Entry{31, 0, 0}, Entry{16, 16, 16}, Entry{1, 2, 3}}) {
        SCOPED_TRACE(testing::Message() << e.r << "," << e.g << "," << e.b);
        EXPECT_EQ(MP_DirectionColorTable[e.r * 1024 + e.g * 32 + e.b], formula(e.r, e.g, e.b));
    }
    EXPECT_EQ(MP_DirectionColorTable[0], 0);
    // (31/32, 0, 0) has length 0.96875. Scaled by 1 / 0.96975 it gives 255 * 0.99897 = 254.7,
    // which truncates to 254, packed into the red byte.
    EXPECT_EQ(MP_DirectionColorTable[31 * 1024], 254 * 65536);
}

// ---- Variation view -----------------------------------------------------------------------------------------

TEST_F(StencilEngine, VariationOfAUniformPicture)
{
    // No local contrast: the map is 0, and (256 - d) / 256 of the picture stays; the stretch has nothing to do.
    struct Case { float intensity; unsigned short value; };
    // Each output is 30000 * (256 - d) >> 8, with d = int((0.96 + 0.04 * intensity) * 256).
    // Intensity 0 gives d = 245 and 330000 / 256 = 1289. Intensity 0.5 gives d = 250 and 703.
    // Intensity 1 gives d = 256 and 0.
    for (const Case c : {Case{0.0f, 1289}, Case{0.5f, 703}, Case{1.0f, 0}}) {
        SCOPED_TRACE(c.intensity);
        const Image src = opkit::Uniform(16, 16, {30000, 30000, 30000});
        // Filled with 1 so that an output of 0 must have been written, not just left in place.
        Image dst(src.size(), 1);
        MP_StencilRenderVariation(c.intensity, 16, 16, src.data(), dst.data());
        EXPECT_EQ(dst, opkit::Uniform(16, 16, {c.value, c.value, c.value}));
    }
}

// The view written out plainly, one thread: grey, blur, eight squared differences, table, blend, stretch.
Image VariationOracle(const Image& src, int w, int h, float intensity)
{
    std::vector<short> grey(std::size_t(w) * h);
    for (std::size_t i = 0; i < grey.size(); ++i)
        grey[i] = short((src[3 * i] + 2 * src[3 * i + 1] + src[3 * i + 2]) >> 3);
    auto blur = std::make_unique<MP_Params>();
    blur->p[0][0] = 6.0f;
    blur->p[1][0] = 2.0f;
    // Blurs the grey image in place with fixed parameters; the engine must use the same ones for
    // the outputs to match.
    EXPECT_EQ(MP_BlurShortBuffer(w, h, grey.data(), grey.data(), 2, 2, blur.get()), MP_SUCCESS);
    const float k = float(0.8 - 0.5 * double(intensity));
    const int d = int(float(0.96 + 0.04 * double(intensity)) * 256.0f);
    const auto g = [&](int x, int y) {
        // Neighbour coordinates are clamped, so edge pixels compare against repeated edge values.
        return int(grey[std::size_t(std::clamp(y, 0, h - 1)) * w + std::size_t(std::clamp(x, 0, w - 1))]);
    };
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float v = 0.0f;
            // The neighbours are summed in a fixed order so the float total matches the engine's
            // rounding exactly.
            const int order[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
            for (const auto& o : order) {
                const int diff = g(x, y) - g(x + o[0], y + o[1]);
                v += float(diff * diff);
            }
            // 140737488355328 is 2^47. The scaled square root is capped at 65535 before it is used
            // as a table index.
            const int idx = std::min(65535, int(65535.0f * std::sqrt(float(double(v) * 16385.0 / 140737488355328.0))));
            // Tone curve with exponent 2k. A higher intensity lowers k and so lifts mid values.
            const int t = int(float(std::pow(double(idx) / 65535.0, double(2.0f * k))) * 65535.0f);
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = (std::size_t(y) * w + x) * 3 + c;
                // Mixes picture and map in 256ths: d/256 of the map, the rest of the picture.
                out[i] = (unsigned short)((src[i] * (256 - d) + t * d) >> 8);
            }
        }
    auto stretch = std::make_unique<MP_Params>();
    stretch->loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&stretch->lumr, &stretch->lumg, &stretch->lumb);
    stretch->kernel_exponent = MP_UI_GetKernelExponent();
    stretch->previewscalingfactor = 1.0f;
    MP_GetLuminanceMinMax(float(w), float(h), out.data(), &stretch->lummin, &stretch->lummax);
    stretch->p[0][1] = 100.0f;
    // The stretch uses the current UI settings, luminance weights and the picture's own luminance
    // range, as the engine does.
    MP_MT_calcPixelautomaticbwpoint(w, h, out.data(), out.data(), 6, 6, stretch.get());
    return out;
}

TEST_F(StencilEngine, VariationMatchesThePlainSteps)
{
    const int w = 23, h = 17;
    const Image src = opkit::Noise(w, h, 99);
    for (float intensity : {0.0f, 0.3f, 1.0f}) {
        SCOPED_TRACE(intensity);
        const Image expected = VariationOracle(src, w, h, intensity);
        // One thread and seven threads must both match the single-threaded oracle exactly.
        for (int threads : {1, 7}) {
            SCOPED_TRACE(threads);
            MP_FrameSetThreadCount(threads);
            Image dst(src.size(), 0);
            MP_StencilRenderVariation(intensity, w, h, src.data(), dst.data());
            EXPECT_EQ(dst, expected);
            Image inPlace = src;
            // The same buffer as source and target must give the same result.
            MP_StencilRenderVariation(intensity, w, h, inPlace.data(), inPlace.data());
            EXPECT_EQ(inPlace, expected);
        }
    }
}

TEST_F(StencilEngine, VariationStretchesToTheFullRange)
{
    // A 4 x 4 white square on black gives strong variation at its edges, so the stretch has a
    // range to expand.
    const Image src = opkit::Square(32, 32, 14, 14, 4, {0, 0, 0}, {65535, 65535, 65535});
    Image dst(src.size(), 0);
    MP_StencilRenderVariation(1.0f, 32, 32, src.data(), dst.data());
    EXPECT_EQ(*std::min_element(dst.begin(), dst.end()), 0);
    EXPECT_EQ(*std::max_element(dst.begin(), dst.end()), 65535);
}

TEST_F(StencilEngine, VariationFailuresLeaveTheTarget)
{
    const Image src = opkit::Noise(8, 8, 1);
    opkit::Sentinel target(src.size());
    // A null source, a zero width and a failing first allocation (the grey image) must each leave
    // the target untouched.
    MP_StencilRenderVariation(0.5f, 8, 8, nullptr, target.data());
    MP_StencilRenderVariation(0.5f, 0, 8, src.data(), target.data());
    MP_TestFailAllocations(1, 0);   // the grey image
    MP_StencilRenderVariation(0.5f, 8, 8, src.data(), target.data());
    MP_TestFailAllocations(0, 0);
    EXPECT_TRUE(target.untouched());
    // A null target is checked only for not crashing.
    MP_StencilRenderVariation(0.5f, 8, 8, src.data(), nullptr);   // must not crash

    // Intensities beyond the slider's range act as its ends.
    struct Case { float intensity, as; };
    // -3 and NaN must act as 0 and 7 as 1: each result equals the render at that end value.
    for (const Case c : {Case{-3.0f, 0.0f}, Case{kNaN, 0.0f}, Case{7.0f, 1.0f}}) {
        SCOPED_TRACE(c.intensity);
        Image got(src.size()), want(src.size());
        MP_StencilRenderVariation(c.intensity, 8, 8, src.data(), got.data());
        MP_StencilRenderVariation(c.as, 8, 8, src.data(), want.data());
        EXPECT_EQ(got, want);
    }
}

}   // namespace
