/*
 * Tests for two mask edits: the flood fill, MP_UI_FillMaskAtPos, and the colour or luminance pick,
 * MP_UI_CreateMaskAtPos, which reads a cached mask-creation buffer. Fill results are checked
 * against FillOracle, a plain breadth-first search. The buffer contents are checked against
 * NormalisedOracle followed by the same box blur. BufferCopy reads the cached buffer through
 * MP_GetCreateMaskBufferState. The buffer, the fill-list capacity hook and the log flag are global
 * state, so the fixture resets all three around every test.
 */
#include "sp_fill_pick.h"
#include "sp_tables.h"
#include "sp_test_hooks.h"

#include "localadjust_test_support.h"

#include "blur_family.h"
#include "mask_create_buffer.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <regex>
#include <string>
#include <vector>

namespace {

using latest::CapturedOutput;
using latest::Mask;
using latest::NoiseMask;
using latest::UniformMask;

class FillPick : public latest::EffectPassTest {
protected:
    void SetUp() override
    {
        latest::EffectPassTest::SetUp();
        // The buffer is reused whenever the size and kind match, even if the picture differs, as
        // BufferIsKeptForTheSameSizeAndKind shows. A buffer left by an earlier test would
        // otherwise be read instead of being rebuilt.
        MP_UI_ReleaseCreateMaskBuffer();   // no buffer kept from another test
    }
    void TearDown() override
    {
        // Puts the capacity hook back to 0, so a small capacity set by one test does not carry
        // over into the next.
        MP_SPTestSetFillListCapacity(0);
        MP_UI_SetLogOutput(0);   // the guard restores the flag
        MP_UI_ReleaseCreateMaskBuffer();
        latest::EffectPassTest::TearDown();
    }
};

// The region a fill must reach, found plainly: 4-connected pixels below the fill value, from the seed.
Mask FillOracle(Mask m, int w, int h, int x, int y, unsigned short value)
{
    // A pixel is marked when it is queued, not when it is popped, so no pixel enters the queue
    // twice.
    std::vector<char> seen(m.size(), 0);
    std::deque<std::pair<int, int>> queue{{x, y}};
    seen[std::size_t(y) * w + x] = 1;
    while (!queue.empty()) {
        const auto [px, py] = queue.front();
        queue.pop_front();
        // The seed is written whatever its value, just like the fill itself, which overwrites a
        // 50000 seed with 29808.
        m[std::size_t(py) * w + px] = value;
        const int steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        for (const auto& s : steps) {
            const int nx = px + s[0], ny = py + s[1];
            if (nx < 0 || nx >= w || ny < 0 || ny >= h) continue;
            const std::size_t at = std::size_t(ny) * w + nx;
            // Pixels at or above the fill value block the fill, and that includes pixels already
            // written with it; the seen check covers those anyway.
            if (seen[at] || m[at] >= value) continue;
            seen[at] = 1;
            queue.push_back({nx, ny});
        }
    }
    return m;
}

TEST_F(FillPick, FillStopsAtValuesAtOrAboveTheFillValue)
{
    // A ring of 65535 on rows and columns 1 and 6; opacity 65535 fills with 65343.
    Mask ring = UniformMask(8, 8, 0);
    // Rows 1 and 6 and columns 1 to 6 enclose the 4 x 4 interior at 2..5. Row 0, row 7, column 0
    // and column 7 stay 0 because 65535 is at or above 65343 and the fill cannot cross the ring.
    for (int k = 1; k <= 6; ++k) {
        ring[1 * 8 + k] = ring[6 * 8 + k] = 65535;
        ring[k * 8 + 1] = ring[k * 8 + 6] = 65535;
    }
    Mask m = ring;
    MP_UI_FillMaskAtPos(3, 3, 8, 8, m.data(), 65535);
    Mask expected = ring;
    for (int y = 2; y <= 5; ++y)
        for (int x = 2; x <= 5; ++x) expected[std::size_t(y) * 8 + x] = 65343;
    EXPECT_EQ(m, expected);

    // Opacity 150: the fill value is 0, every pixel is blocked, only the seed is written.
    Mask low = UniformMask(4, 3, 1000);
    // The fill value is 0 here, and 1000 is not below 0, so no neighbour qualifies.
    MP_UI_FillMaskAtPos(1, 1, 4, 3, low.data(), 150);
    Mask lowExpected = UniformMask(4, 3, 1000);
    lowExpected[1 * 4 + 1] = 0;
    EXPECT_EQ(low, lowExpected);

    // A seed above the fill value still takes it, and its free neighbours are filled.
    Mask high = UniformMask(4, 3, 0);
    high[2] = 50000;
    // Every neighbour is 0, below 29808, so the whole 4 x 3 mask takes 29808. The seed at index 2
    // also drops from 50000.
    MP_UI_FillMaskAtPos(2, 0, 4, 3, high.data(), 30000);
    EXPECT_EQ(high, UniformMask(4, 3, 29808));
}

TEST_F(FillPick, FillPrintsItsFiveLinesWhileTheLogIsOn)
{
    Mask m = UniformMask(4, 3, 0);
    // For the fill, any nonzero flag prints. The buffer rebuild only logs when the flag is exactly
    // 1.
    MP_UI_SetLogOutput(2);   // any value other than 0
    const std::string out = CapturedOutput([&] { MP_UI_FillMaskAtPos(0, 0, 4, 3, m.data(), 65535); });
    EXPECT_EQ(m, UniformMask(4, 3, 65343));
    const std::string number = R"( *[0-9]+\.[0-9]{4})";
    // The iteration and MaxAm figures are fixed for a 4 x 3 all-zero mask seeded at the corner (0,
    // 0).
    const std::regex lines(R"(MP_UI_FillMaskAtPos\(ipx=0, ipy=0, isizex=4, isizey=3, \*mask=-?[0-9]+, opacity=65535\) \r\n)"
                           "Prepare Buffer\\.\\." + number + " ms \\r\\n"
                           "Flood fill\\.\\.\\.\\.\\.\\." + number + " ms - Iterations: 4  MaxAm: 4\\r\\n"
                           "Finalize Buffer\\." + number + " ms \\r\\n"
                           "Free Memory\\.\\.\\.\\.\\." + number + " ms \\r\\n");
    EXPECT_TRUE(std::regex_match(out, lines)) << out;
    // The header prints the low 32 bits of the address as a signed int, which is why the pattern
    // allows a minus sign.
    const std::string pointer = std::to_string(int(std::uint32_t(reinterpret_cast<std::uintptr_t>(m.data()))));
    EXPECT_NE(out.find("*mask=" + pointer + ","), std::string::npos) << out;

    MP_UI_SetLogOutput(0);
    EXPECT_EQ(CapturedOutput([&] { MP_UI_FillMaskAtPos(0, 0, 4, 3, m.data(), 65535); }), "");
}

TEST_F(FillPick, FillWithoutMaskMemoryOrSeedInsideChangesNothing)
{
    const Mask original = NoiseMask(4, 3, 5);
    // When the fill is skipped, only the header and the Free Memory line appear; the prepare, fill
    // and finalize lines are missing.
    const std::regex skipped(R"(MP_UI_FillMaskAtPos\(.*\) \r\nFree Memory\.\.\.\.\. *[0-9]+\.[0-9]{4} ms \r\n)");
    MP_UI_SetLogOutput(1);
    EXPECT_TRUE(std::regex_match(CapturedOutput([&] { MP_UI_FillMaskAtPos(0, 0, 4, 3, nullptr, 65535); }), skipped));
    // Each of these seeds lies one step outside a border: x below 0, x equal to the width, y equal
    // to the height.
    for (const auto& seed : {std::pair{-1, 0}, std::pair{4, 0}, std::pair{0, 3}}) {
        Mask m = original;
        const std::string out =
            CapturedOutput([&] { MP_UI_FillMaskAtPos(seed.first, seed.second, 4, 3, m.data(), 65535); });
        EXPECT_TRUE(std::regex_match(out, skipped)) << out;
        EXPECT_EQ(m, original) << seed.first << ", " << seed.second;
    }
    Mask m = original;
    // With allocations failing, the fill takes the same skipped path and leaves the mask as it
    // was. The hook is reset right away so the following call can allocate.
    MP_TestFailAllocations(1000);
    const std::string out = CapturedOutput([&] { MP_UI_FillMaskAtPos(0, 0, 4, 3, m.data(), 65535); });
    MP_TestFailAllocations(0, 0);
    EXPECT_TRUE(std::regex_match(out, skipped)) << out;
    EXPECT_EQ(m, original);
    // A size below 1 returns at once.
    EXPECT_EQ(CapturedOutput([&] { MP_UI_FillMaskAtPos(0, 0, 0, 3, m.data(), 65535); }), "");
}

TEST_F(FillPick, FillReachesTheConnectedRegionWithGrowingListsOnAnyThreadCount)
{
    // Lists that start with room for 4 pairs grow until the whole free mask is filled.
    MP_SPTestSetFillListCapacity(4);
    Mask open = UniformMask(64, 64, 0);
    MP_UI_FillMaskAtPos(17, 40, 64, 64, open.data(), 65535);
    EXPECT_EQ(open, UniformMask(64, 64, 65343));

    // A noisy mask: a maze of blocking values, against the plain search.
    const Mask noise = NoiseMask(67, 45, 31);
    // The fill value is the opacity minus 192: 65535 gives 65343 and 30000 gives 29808. An opacity
    // of 150, below 192, gives 0.
    const Mask expected = FillOracle(noise, 67, 45, 30, 20, 50000 - 192);
    // Each combination of list capacity and thread count must give exactly the oracle's region.
    for (int capacity : {0, 4}) {
        MP_SPTestSetFillListCapacity(capacity);
        for (int threads : {1, 7}) {
            MP_FrameSetThreadCount(threads);
            Mask m = noise;
            MP_UI_FillMaskAtPos(30, 20, 67, 45, m.data(), 50000);
            EXPECT_EQ(m, expected) << "capacity " << capacity << ", " << threads << " threads";
        }
    }
}

// ---- Pick -----------------------------------------------------------------------------------------------

constexpr int kW = 64, kH = 48;

opkit::Image Halves(opkit::Rgb left, opkit::Rgb right)
{
    // Column 32 starts the right colour. The pick tests check columns 0 to 29 and 34 to 63,
    // leaving the blurred band at the edge unchecked.
    return opkit::VerticalEdge(kW, kH, 32, left, right);
}

// The colour direction of the squared channels at length 65535, in single precision.
opkit::Image NormalisedOracle(const opkit::Image& img)
{
    opkit::Image out(img.size());
    for (std::size_t i = 0; i < img.size(); i += 3) {
        float c[3];
        for (int k = 0; k < 3; ++k) {
            const float v = float(img[i + std::size_t(k)]) / 65535.0f;
            // Adding 0.001 keeps black from giving a zero vector. Black gives each c = 0.001, so
            // every channel becomes 65535 / √3 = 37836.
            c[k] = 0.001f + v * v;
        }
        // s scales the vector to length 65535. Equal channels, as in grey 30000, also land on
        // 37836 each.
        const float s = 65535.0f / std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        for (int k = 0; k < 3; ++k) out[i + std::size_t(k)] = static_cast<unsigned short>(c[k] * s);
    }
    return out;
}

opkit::Image BufferCopy(int w, int h)
{
    // Copies w x h x 3 channels from the cached buffer, or gives an empty image when no buffer
    // exists.
    const unsigned short* data = MP_GetCreateMaskBufferState().data;
    return data ? opkit::Image(data, data + std::size_t(w) * h * 3) : opkit::Image{};
}

TEST_F(FillPick, ColourBufferIsTheBlurredColourDirection)
{
    const opkit::Image picture = Halves({30000, 30000, 30000}, {60000, 10000, 10000});
    opkit::Image expected = NormalisedOracle(picture);
    EXPECT_EQ(opkit::PixelAt(expected, kW, 0, 0), (opkit::Rgb{37836, 37836, 37836}));
    EXPECT_EQ(opkit::PixelAt(expected, kW, 63, 0), (opkit::Rgb{65480, 1894, 1894}));
    EXPECT_EQ(opkit::PixelAt(NormalisedOracle(opkit::Uniform(1, 1, {0, 0, 0})), 1, 0, 0),
              (opkit::Rgb{37836, 37836, 37836}));
    // The expected buffer is this direction image blurred in place with size 2, the size
    // MP_SPCreateMaskBlurSize gives for 64 x 48.
    ASSERT_EQ(MP_MT_BoxBlurRGB48(2, 2, kW, kH, expected.data(), expected.data(), 6, 6), MP_SUCCESS);

    // Kind 1 builds the buffer from the colour direction, and kind 0 from the picture itself.
    const unsigned short* buffer = MP_UI_AllocCreateMaskBuffer(kW, kH, picture.data(), 1);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(BufferCopy(kW, kH), expected);
    EXPECT_EQ(opkit::PixelAt(expected, kW, 8, 24), (opkit::Rgb{37546, 37546, 37546}));
    EXPECT_EQ(opkit::PixelAt(expected, kW, 50, 24), (opkit::Rgb{65193, 1621, 1621}));

    // Kind 0: the picture itself, blurred the same way.
    opkit::Image plain = picture;
    ASSERT_EQ(MP_MT_BoxBlurRGB48(2, 2, kW, kH, plain.data(), plain.data(), 6, 6), MP_SUCCESS);
    ASSERT_NE(MP_UI_AllocCreateMaskBuffer(kW, kH, picture.data(), 0), nullptr);
    EXPECT_EQ(BufferCopy(kW, kH), plain);
}

TEST_F(FillPick, BufferIsKeptForTheSameSizeAndKind)
{
    const opkit::Image grey = opkit::Uniform(kW, kH, {30000, 30000, 30000});
    const opkit::Image red = opkit::Uniform(kW, kH, {60000, 10000, 10000});
    ASSERT_NE(MP_UI_AllocCreateMaskBuffer(kW, kH, grey.data(), 1), nullptr);
    const opkit::Image first = BufferCopy(kW, kH);
    // Same size and kind: the first picture's buffer, although the picture changed.
    ASSERT_NE(MP_UI_AllocCreateMaskBuffer(kW, kH, red.data(), 1), nullptr);
    // The buffer is reused: the red picture is ignored and the grey result remains.
    EXPECT_EQ(BufferCopy(kW, kH), first);
    // Another kind or size rebuilds.
    ASSERT_NE(MP_UI_AllocCreateMaskBuffer(kW, kH, red.data(), 0), nullptr);
    EXPECT_NE(BufferCopy(kW, kH), first);
    ASSERT_NE(MP_UI_AllocCreateMaskBuffer(kW, kH - 1, red.data(), 1), nullptr);
    EXPECT_EQ(MP_GetCreateMaskBufferState().height, kH - 1);
    ASSERT_NE(MP_UI_AllocCreateMaskBuffer(kW, kH, red.data(), 1), nullptr);
    EXPECT_NE(BufferCopy(kW, kH), first);
    // After a release the next call rebuilds from the picture it gets.
    MP_UI_ReleaseCreateMaskBuffer();
    ASSERT_NE(MP_UI_AllocCreateMaskBuffer(kW, kH, grey.data(), 1), nullptr);
    // A rebuild from the grey picture reproduces the first buffer exactly, so its contents depend
    // only on the picture, size and kind.
    EXPECT_EQ(BufferCopy(kW, kH), first);

    // The blur size and the lines of a rebuild while the log flag is exactly 1.
    const struct {
        int w, h, size;
    } sizes[] = {{64, 48, 2}, {1999, 1500, 2}, {2000, 1500, 4}, {5999, 3000, 4}, {6000, 3000, 6}};
    for (const auto& s : sizes) EXPECT_EQ(MP_SPCreateMaskBlurSize(s.w, s.h), s.size) << s.w << " x " << s.h;
    MP_UI_SetLogOutput(1);
    // Changing the kind releases the old buffer and builds a new one, and each step prints a line.
    EXPECT_EQ(CapturedOutput([&] { MP_UI_AllocCreateMaskBuffer(kW, kH, grey.data(), 0); }),
              "MP ---> MP_UI_ReleaseCreateMaskBuffer \r\nMP ---> MP_UI_AllocCreateMaskBuffer - Blursize: 2 \r\n");
    MP_UI_SetLogOutput(2);
    EXPECT_EQ(CapturedOutput([&] { MP_UI_AllocCreateMaskBuffer(kW, kH, grey.data(), 1); }), "");
}

TEST_F(FillPick, ColourPickFallsOffWithTheColourDistance)
{
    const opkit::Image picture = Halves({30000, 30000, 30000}, {60000, 10000, 10000});
    const struct {
        float tolerance;
        unsigned short left, right;
    } cases[] = {{1.0f, 65535, 31681}, {0.5f, 65535, 0}, {0.0f, 65535, 0}};
    for (const auto& c : cases) {
        Mask m = UniformMask(kW, kH, 1234);
        // With combine 0 the starting 1234 is overwritten, not merged.
        ASSERT_EQ(MP_UI_CreateMaskAtPos(1, 0, 8, 24, kW, kH, m.data(), picture.data(), c.tolerance), MP_SUCCESS);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x <= 29; ++x) ASSERT_EQ(m[std::size_t(y) * kW + x], c.left) << c.tolerance << " " << x;
            for (int x = 34; x < kW; ++x) ASSERT_EQ(m[std::size_t(y) * kW + x], c.right) << c.tolerance << " " << x;
        }
        if (c.tolerance == 0.0f)   // only distance 0 weighs
            for (unsigned short v : m) ASSERT_TRUE(v == 0 || v == 65535) << v;
    }
}

TEST_F(FillPick, LuminancePickAndItsFalloffTable)
{
    const opkit::Image picture = Halves({20000, 20000, 20000}, {30000, 30000, 30000});
    Mask m = UniformMask(kW, kH, 0);
    ASSERT_EQ(MP_UI_CreateMaskAtPos(0, 0, 8, 24, kW, kH, m.data(), picture.data(), 0.5f), MP_SUCCESS);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x <= 29; ++x) ASSERT_EQ(m[std::size_t(y) * kW + x], 65535) << x;
        for (int x = 34; x < kW; ++x) ASSERT_EQ(m[std::size_t(y) * kW + x], 25589) << x;
    }
    // Tolerance 0.5: h = 4095, entry k = (h - k) x 65535 / h.
    const int* table = MP_SPSharedTable();
    EXPECT_EQ(table[0], 65535);
    EXPECT_EQ(table[1], 65518);
    EXPECT_EQ(table[2000], 33527);
}

TEST_F(FillPick, MergeRaisesOnlyWhatIsBelowItsWeight)
{
    const opkit::Image picture = Halves({30000, 30000, 30000}, {60000, 10000, 10000});
    Mask weights = UniformMask(kW, kH, 0);
    ASSERT_EQ(MP_UI_CreateMaskAtPos(1, 0, 8, 24, kW, kH, weights.data(), picture.data(), 1.0f), MP_SUCCESS);
    Mask merged = UniformMask(kW, kH, 40000);
    ASSERT_EQ(MP_UI_CreateMaskAtPos(1, 1, 8, 24, kW, kH, merged.data(), picture.data(), 1.0f), MP_SUCCESS);
    // Combine 1 keeps the larger of the pick weight and the existing 40000.
    for (std::size_t i = 0; i < merged.size(); ++i)
        ASSERT_EQ(merged[i], std::max<unsigned short>(weights[i], 40000)) << i;
    // Combine 0 and combine 5 both overwrite the mask with the plain weights.
    for (int combine : {0, 5}) {
        Mask overwritten = UniformMask(kW, kH, 40000);
        ASSERT_EQ(MP_UI_CreateMaskAtPos(1, combine, 8, 24, kW, kH, overwritten.data(), picture.data(), 1.0f),
                  MP_SUCCESS);
        EXPECT_EQ(overwritten, weights) << combine;
    }
}

TEST_F(FillPick, BoxAverageClampsAtTheBorder)
{
    opkit::Image buffer = opkit::Uniform(8, 8, {1000, 1000, 1000});
    opkit::SetPixel(buffer, 8, 0, 0, {50000, 50000, 50000});
    int r = 0, g = 0, b = 0;
    // Coordinates clamp at the border, so offsets -3 to 0 on each axis all land on (0, 0): that
    // gives 16 samples of 50000 and 33 of 1000, and (800000 + 33000) / 49 = 17000.
    MP_SP_GetBoxAverage(0, 0, 8, 8, buffer.data(), 3, &r, &g, &b);   // (0, 0) counted 16 times of 49
    EXPECT_EQ(r, 17000);
    EXPECT_EQ(g, 17000);
    EXPECT_EQ(b, 17000);
    // The box around (5, 5) reaches columns and rows 2 to 8, clamped to 7, so it never touches (0,
    // 0).
    MP_SP_GetBoxAverage(5, 5, 8, 8, buffer.data(), 3, &r, &g, &b);
    EXPECT_EQ(r, 1000);
}

TEST_F(FillPick, PickResultsAndTimingLines)
{
    const opkit::Image picture = Halves({30000, 30000, 30000}, {60000, 10000, 10000});
    const Mask original = NoiseMask(kW, kH, 9);
    Mask m = original;
    // Null pointers are rejected before any allocation, and a null pointer takes precedence over a
    // bad width.
    MP_TestResetAllocationCount();
    EXPECT_EQ(MP_UI_CreateMaskAtPos(1, 0, 8, 24, kW, kH, nullptr, picture.data(), 1.0f), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_CreateMaskAtPos(0, 0, 8, 24, kW, kH, m.data(), nullptr, 1.0f), MP_ZEROPOINTER);
    EXPECT_EQ(MP_UI_CreateMaskAtPos(1, 0, 8, 24, 0, kH, nullptr, picture.data(), 1.0f), MP_ZEROPOINTER);
    EXPECT_EQ(MP_TestAllocationCount(), 0);
    EXPECT_EQ(MP_UI_CreateMaskAtPos(2, 0, 8, 24, kW, kH, m.data(), picture.data(), 1.0f), -99);
    EXPECT_EQ(MP_UI_CreateMaskAtPos(-1, 0, 8, 24, kW, kH, m.data(), picture.data(), 1.0f), -99);
    EXPECT_EQ(MP_UI_CreateMaskAtPos(1, 0, 8, 24, 0, kH, m.data(), picture.data(), 1.0f), MP_NORESOLUTION);
    EXPECT_EQ(MP_UI_CreateMaskAtPos(0, 0, 8, 24, kW, -3, m.data(), picture.data(), 1.0f), MP_NORESOLUTION);
    EXPECT_EQ(m, original);

    // No scratch block.
    MP_ClearBuffer();
    // The first allocation, the scratch block, fails, so the pick returns at once with the mask
    // untouched.
    MP_TestFailAllocations(1);
    EXPECT_EQ(MP_UI_CreateMaskAtPos(1, 0, 8, 24, kW, kH, m.data(), picture.data(), 1.0f), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(m, original);
    // The scratch block is had, the mask-creation buffer is not: nothing to read, the buffer stays released.
    MP_ClearBuffer();
    // When only the buffer allocation fails, the buffer state is left empty: a null data pointer
    // and height -1.
    MP_TestFailAllocations(1, 1);
    EXPECT_EQ(MP_UI_CreateMaskAtPos(1, 0, 8, 24, kW, kH, m.data(), picture.data(), 1.0f), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(m, original);
    EXPECT_EQ(MP_GetCreateMaskBufferState().data, nullptr);
    EXPECT_EQ(MP_GetCreateMaskBufferState().height, -1);

    const std::regex colourLine(R"(MP_UI_CreateMaskAtPosFromColor +[0-9]+\.[0-9]{4} ms \r\n)");
    const std::regex luminanceLine(R"(MP_UI_CreateMaskAtPosFromLuminance +[0-9]+\.[0-9]{4} ms \r\n)");
    MP_UI_SetLogOutput(1);
    // Building the buffer first means the pick's own timing line is the only output.
    ASSERT_NE(MP_UI_AllocCreateMaskBuffer(kW, kH, picture.data(), 1), nullptr);   // built: only the pick's line
    EXPECT_TRUE(std::regex_match(
        CapturedOutput([&] { MP_UI_CreateMaskAtPos(1, 0, 8, 24, kW, kH, m.data(), picture.data(), 1.0f); }),
        colourLine));
    ASSERT_NE(MP_UI_AllocCreateMaskBuffer(kW, kH, picture.data(), 0), nullptr);
    EXPECT_TRUE(std::regex_match(
        CapturedOutput([&] { MP_UI_CreateMaskAtPos(0, 0, 8, 24, kW, kH, m.data(), picture.data(), 1.0f); }),
        luminanceLine));
    // Unlike the fill, the pick prints nothing with flag 2.
    for (int flag : {0, 2}) {
        MP_UI_SetLogOutput(flag);
        EXPECT_EQ(CapturedOutput([&] { MP_UI_CreateMaskAtPos(0, 0, 8, 24, kW, kH, m.data(), picture.data(), 1.0f); }),
                  "")
            << flag;
    }
}

TEST_F(FillPick, PickGivesTheSameBytesOnAnyThreadCount)
{
    const opkit::Image picture = opkit::Noise(67, 45, 17);
    for (int kind : {0, 1}) {
        Mask one = NoiseMask(67, 45, 4), seven = one;
        MP_FrameSetThreadCount(1);
        // Releasing the buffer makes each thread count rebuild it, so both the buffer and the pick
        // are compared.
        MP_UI_ReleaseCreateMaskBuffer();
        ASSERT_EQ(MP_UI_CreateMaskAtPos(kind, 1, 3, 40, 67, 45, one.data(), picture.data(), 0.7f), MP_SUCCESS);
        MP_FrameSetThreadCount(7);
        MP_UI_ReleaseCreateMaskBuffer();
        ASSERT_EQ(MP_UI_CreateMaskAtPos(kind, 1, 3, 40, 67, 45, seven.data(), picture.data(), 0.7f), MP_SUCCESS);
        EXPECT_EQ(one, seven) << "kind " << kind;
        // Checks that the pick changed the mask, so the equality above is not just two untouched
        // copies.
        EXPECT_NE(one, NoiseMask(67, 45, 4)) << "kind " << kind;
    }
}

}   // namespace
