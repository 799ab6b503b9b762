// De-ghosting: the paraboloid stamp, the rule's numbers (threshold, depth, block sizes, stamp geometry) and
// the detector on a noisy preview with a changed block.

#include "hdr.h"
#include "hdr_test_support.h"
#include "exposure_test_kit.h"

#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "operator_test_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using hdrkit::Bitmap;
using opkit::Image;
using Map = std::vector<short>;

// Fixture for every de-ghosting test: SetUp makes sure the HDR engine is ready, and an
// hdrkit::SettingsGuard member is held for the length of each test, while tests change preview
// scaling, local thresholds and panorama mode.
class DeGhost : public ::testing::Test {
protected:
    void SetUp() override { EnsureHdrEngine(); }
    hdrkit::SettingsGuard m_settings;
};

// Reads a weight map stored row by row with stride w; there is no bounds check, so x and y must
// lie inside the map.
short At(const Map& m, int w, int x, int y)
{
    return m[std::size_t(y) * w + x];
}

// Radius 2, strength -1 on an 11 × 11 map centred at (5, 5): the expected values fit strength ×
// 32767 × (1 − d²/r²) truncated toward zero, so d² = 1 gives 0.75 × 32767 = 24575.25 → -24575 and
// d² = 2 gives 16383.5 → -16383, while d² = 4 lies on the rim and stays 0; only the centre and its
// 8 neighbours change.
TEST_F(DeGhost, StampOfTheWorkedExample)
{
    Map m(121, 0);
    MP_PaintWeightStamp(11, 11, 5.0f, 5.0f, m.data(), 2.0f, -1.0f);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            const int d2 = (x - 5) * (x - 5) + (y - 5) * (y - 5);
            const short expected = d2 == 0 ? -32767 : d2 == 1 ? -24575 : d2 == 2 ? -16383 : 0;
            EXPECT_EQ(At(m, 11, x, y), expected) << x << ", " << y;
        }

    // Radius 66, strength -0.5: k = -3.7611342, the centre k x 4356 truncated.
    Map big(141 * 141, 0);
    MP_PaintWeightStamp(141, 141, 70.0f, 70.0f, big.data(), 66.0f, -0.5f);
    EXPECT_EQ(At(big, 141, 70, 70), -16383);
    // Exactly at the radius the weight is zero; one pixel inside it is still negative.
    EXPECT_EQ(At(big, 141, 70 + 66, 70), 0);
    EXPECT_LT(At(big, 141, 70 + 65, 70), 0);
}

TEST_F(DeGhost, StampsClampSaturateAndClip)
{
    Map once(121, 0);
    MP_PaintWeightStamp(11, 11, 5.0f, 5.0f, once.data(), 2.0f, 1.0f);

    // A strength of 3 paints the same map as a strength of 1, so the centre tops out at 32767.
    Map clamped(121, 0);
    MP_PaintWeightStamp(11, 11, 5.0f, 5.0f, clamped.data(), 2.0f, 3.0f);
    EXPECT_EQ(clamped, once);
    EXPECT_EQ(At(clamped, 11, 5, 5), 32767);

    // Three stamps of -1 add up and saturate at -32767 instead of wrapping: the centre, the d² = 1
    // ring (3 × -24575) and the d² = 2 ring (3 × -16383 = -49149) all pin there, while (7, 5) on
    // the rim stays 0.
    Map repeated(121, 0);
    for (int i = 0; i < 3; ++i)
        MP_PaintWeightStamp(11, 11, 5.0f, 5.0f, repeated.data(), 2.0f, -1.0f);
    EXPECT_EQ(At(repeated, 11, 5, 5), -32767);
    EXPECT_EQ(At(repeated, 11, 6, 5), -32767);
    EXPECT_EQ(At(repeated, 11, 6, 6), -32767);
    EXPECT_EQ(At(repeated, 11, 7, 5), 0);

    // Centred on the corner: only the quarter inside is painted.
    Map corner(121, 0);
    MP_PaintWeightStamp(11, 11, 0.0f, 0.0f, corner.data(), 2.0f, -1.0f);
    EXPECT_EQ(At(corner, 11, 0, 0), -32767);
    EXPECT_EQ(At(corner, 11, 1, 0), -24575);
    EXPECT_EQ(At(corner, 11, 1, 1), -16383);
    // The four painted pixels are (0, 0), (1, 0), (0, 1) and (1, 1): the centre plus the parts of
    // the two inner rings that fall inside the map.
    EXPECT_EQ(std::count_if(corner.begin(), corner.end(), [](short v) { return v != 0; }), 4);
}

// Each case gives either a radius of 0.5 or less, a radius that is not finite, a NaN strength, or
// a square lying wholly off the 11 × 11 map; the map prefilled with 7 must come back unchanged.
TEST_F(DeGhost, StampsThatCannotPaintChangeNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        float x, y, radius, strength;
    } cases[] = {
        {"radius 0.5", 5, 5, 0.5f, -1},
        {"radius 0", 5, 5, 0.0f, -1},
        {"radius NaN", 5, 5, nan, -1},
        {"radius infinite", 5, 5, inf, -1},
        {"strength NaN", 5, 5, 3.0f, nan},
        {"square wholly left", -4, 5, 3.0f, -1},
        {"square wholly below", 5, 14, 3.0f, -1},
        {"centre not a number", nan, 5, 3.0f, -1},
        {"centre far away", -3.0e9f, 5, 3.0f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Map m(121, 7);
        MP_PaintWeightStamp(11, 11, c.x, c.y, m.data(), c.radius, c.strength);
        EXPECT_EQ(m, Map(121, 7));
    }
    MP_PaintWeightStamp(11, 11, 5, 5, nullptr, 3.0f, -1.0f);   // a null map is skipped
}

TEST_F(DeGhost, TheRulesNumbers)
{
    // The minimum share is 0.08 at strength 1 and 0.14 at strength 0, and the flag adds 0.04 in
    // both cases; the detector logs below show the flagged values with local thresholds (0.12,
    // 0.18) and the unflagged one with global thresholds (0.08).
    EXPECT_FLOAT_EQ(MP_DeGhostMinShare(1.0f, false), 0.08f);
    EXPECT_FLOAT_EQ(MP_DeGhostMinShare(1.0f, true), 0.12f);
    EXPECT_FLOAT_EQ(MP_DeGhostMinShare(0.0f, false), 0.14f);
    EXPECT_FLOAT_EQ(MP_DeGhostMinShare(0.0f, true), 0.18f);
    EXPECT_FLOAT_EQ(MP_DeGhostStampDepth(1.0f, 8, 16), -0.8408964f);
    // Strength 0 gives depth exactly 0, which is why the strength-0 detection below marks a block
    // but paints nothing.
    EXPECT_EQ(MP_DeGhostStampDepth(0.0f, 8, 16), 0.0f);

    // sizes has room for nine: method 3 fills all nine, methods 0 to 2 only the first seven, and
    // the return value is the count used.
    int sizes[9] = {};
    const std::vector<int> seven{16, 14, 12, 10, 8, 6, 4}, nine{16, 14, 12, 10, 8, 6, 4, 2, 1};
    for (int method = 0; method < 3; ++method)
        EXPECT_EQ(std::vector<int>(sizes, sizes + MP_DeGhostBlockSizes(method, sizes)), seven) << method;
    EXPECT_EQ(std::vector<int>(sizes, sizes + MP_DeGhostBlockSizes(3, sizes)), nine);

    // Stamp radius per block size at full strength, from 66 for size 16 down to about 7.18 for
    // size 1; 66 is also the reach that OnlyNear is given below.
    const float radii[9] = {66.0f, 59.313068f, 52.43158f, 45.31562f, 37.907043f, 30.114035f, 21.771879f, 12.504662f, 7.182042f};
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(MP_DeGhostStampFor(0, 0, nine[std::size_t(i)], 1.0f).radius, radii[i]) << nine[std::size_t(i)];

    // Geometry at preview scaling 0.25: the centre is the block origin plus b / 2 (16 + 8 = 24, 0
    // + 8 = 8), and the full-resolution centre and radius are the preview ones divided by the
    // scaling (96, 32 and 66 / 0.25 = 264).
    const MP_DeGhostStamp s = MP_DeGhostStampFor(16, 0, 16, 0.25f);
    EXPECT_EQ(s.x, 24.0f);
    EXPECT_EQ(s.y, 8.0f);
    EXPECT_EQ(s.radius, 66.0f);
    EXPECT_EQ(s.fullX, 96.0f);
    EXPECT_EQ(s.fullY, 32.0f);
    EXPECT_EQ(s.fullRadius, 264.0f);
    const MP_DeGhostStamp t = MP_DeGhostStampFor(16, 4, 8, 0.25f);   // preview (20, 8)
    EXPECT_EQ(t.x, 20.0f);
    EXPECT_EQ(t.y, 8.0f);
    EXPECT_EQ(t.fullX, 80.0f);
    EXPECT_EQ(t.fullY, 32.0f);
    EXPECT_EQ(MP_DeGhostStampFor(0, 0, 1, 1.0f).x, 0.0f);   // b / 2 in integers
}

// ---- The detector -------------------------------------------------------------------------------------

constexpr int kW = 256, kH = 192, kFullW = 1024, kFullH = 768;

// Everything one detector run leaves behind: its return code (preset to -9, a value no test
// expects), both weight maps and whatever it printed.
struct Detection {
    int result = -9;
    Map preview, full;
    std::string log;
};

// Runs MP_DeGhostDetect on freshly zeroed maps, a 256 × 192 preview and a 1024 × 768 full map
// (four times each side, matching the 0.25 scaling the fixture sets), and captures stdout so tests
// can compare the log line.
Detection Detect(const Image& image, const Bitmap& reference, float strength)
{
    Detection d;
    d.preview.assign(std::size_t(kW) * kH, 0);
    d.full.assign(std::size_t(kFullW) * kFullH, 0);
    testing::internal::CaptureStdout();
    d.result = MP_DeGhostDetect(kW, kH, kFullW, kFullH, image.data(), reference.data(), d.preview.data(),
                                d.full.data(), strength);
    d.log = testing::internal::GetCapturedStdout();
    return d;
}

// Builds the per-pixel class bitmap from local MTB thresholds; the reference built below treats
// class 2 as excluded and 0 and 1 as the two usable classes.
Bitmap LocalBitmap(const Image& img)
{
    Bitmap b(std::size_t(kW) * kH);
    EXPECT_EQ(MP_CalcMTBThresholdsLocal(img.data(), b.data(), kW, kH, nullptr, nullptr), MP_SUCCESS);
    return b;
}

// img with the 16 x 16 block at (left, top) taken from other.
Image WithBlock(const Image& img, const Image& other, int left, int top)
{
    Image out = img;
    for (int y = top; y < top + 16; ++y)
        for (int x = left; x < left + 16; ++x)
            opkit::SetPixel(out, kW, x, y, opkit::PixelAt(other, kW, x, y));
    return out;
}

bool AllZero(const Map& m)
{
    return std::all_of(m.begin(), m.end(), [](short v) { return v == 0; });
}

// Every non-zero value lies within `reach` of one of the centres.
bool OnlyNear(const Map& m, int w, int h, const std::vector<std::pair<int, int>>& centres, double reach)
{
    // Scans every pixel and fails on the first non-zero one lying beyond reach (Euclidean) of all
    // centres; an all-zero map passes, so callers check separately that something was painted.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (At(m, w, x, y) == 0)
                continue;
            bool near = false;
            for (const auto& [cx, cy] : centres)
                near = near || std::hypot(x - cx, y - cy) <= reach;
            if (!near)
                return false;
        }
    return true;
}

// Detector fixture: a noise exposure, a second noise image to paste changed blocks from, and a
// reference bitmap made from the exposure itself, so an unchanged exposure agrees with it
// everywhere.
class DeGhostDetect : public DeGhost {
protected:
    void SetUp() override
    {
        DeGhost::SetUp();
        MP_UI_SetPreviewScalingFactor(0.25f);
        m_image = opkit::Noise(kW, kH, 1234u);
        m_other = opkit::Noise(kW, kH, 5678u);
        m_reference = LocalBitmap(m_image);
    }
    Image m_image, m_other;
    Bitmap m_reference;
};

TEST_F(DeGhostDetect, AnExposureEqualToTheReferenceHasNoGhost)
{
    // Identical bitmaps give result 0 and no paint; the log shows the local-threshold share 0.12
    // at strength 1 alongside mtb45 0.45 and mtb55 0.55.
    const Detection d = Detect(m_image, m_reference, 1.0f);
    EXPECT_EQ(d.result, 0);
    EXPECT_TRUE(AllZero(d.preview));
    EXPECT_TRUE(AllZero(d.full));
    EXPECT_EQ(d.log, "DeGhost MinError: 0.120000 - mtb45: 0.450000 / mtb55: 0.550000 \r\n");
}

TEST_F(DeGhostDetect, AChangedBlockIsStampedIntoBothMaps)
{
    // The pasted 16 × 16 block at (32, 32) has its centre at (40, 40) in the preview and, four
    // times that, at (160, 160) in the full map; both get a deep stamp there, while (200, 150)
    // lies far beyond the reach and stays 0.
    const Detection d = Detect(WithBlock(m_image, m_other, 32, 32), m_reference, 1.0f);
    EXPECT_EQ(d.result, 1);
    EXPECT_LT(At(d.preview, kW, 40, 40), -10000);
    EXPECT_LT(At(d.full, kFullW, 160, 160), -10000);
    // Blocks next to the changed one may be marked too (their neighbourhoods reach into it), but no stamp
    // lies further than a block's stamp radius from the changed block.
    EXPECT_TRUE(OnlyNear(d.preview, kW, kH, {{40, 40}}, 16 + 66));
    EXPECT_TRUE(OnlyNear(d.full, kFullW, kFullH, {{160, 160}}, (16 + 66) * 4));
    EXPECT_EQ(At(d.preview, kW, 200, 150), 0);
    EXPECT_FALSE(AllZero(d.full));
}

TEST_F(DeGhostDetect, StrengthZeroMarksButPaintsNothing)
{
    // Strength 0 still reports the ghost (result 1), but with depth 0 both maps stay zero; the log
    // shows the strength-0 share 0.18.
    const Detection d = Detect(WithBlock(m_image, m_other, 32, 32), m_reference, 0.0f);
    EXPECT_EQ(d.result, 1);
    EXPECT_TRUE(AllZero(d.preview));
    EXPECT_TRUE(AllZero(d.full));
    EXPECT_EQ(d.log, "DeGhost MinError: 0.180000 - mtb45: 0.450000 / mtb55: 0.550000 \r\n");
}

TEST_F(DeGhostDetect, MostlyExcludedBlocksAreNeverMarked)
{
    // A reference that disagrees with every usable class, excluded on a pattern: every block of the even
    // sizes at their even origins holds exactly that share of excluded positions.
    const Bitmap own = LocalBitmap(m_image);
    // Builds a reference from the exposure's own classes: excluded positions become 2, class 2
    // stays 2, and 0 and 1 are swapped, so every usable pixel disagrees.
    auto reference = [&](const std::function<bool(int, int)>& excluded) {
        Bitmap r(own.size());
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const unsigned char c = own[std::size_t(y) * kW + x];
                r[std::size_t(y) * kW + x] = excluded(x, y) ? 2 : c == 2 ? 2 : static_cast<unsigned char>(1 - c);
            }
        return r;
    };
    // Odd x or odd y is excluded, three of every 2 × 2 positions, so no block is marked despite
    // total disagreement everywhere else.
    const Detection threeQuarters = Detect(m_image, reference([](int x, int y) { return x % 2 || y % 2; }), 1.0f);
    EXPECT_EQ(threeQuarters.result, 0);
    EXPECT_TRUE(AllZero(threeQuarters.preview));
    // Half excluded (plus the exposure's own excluded pixels) stays below 0.65: marked.
    const Detection half = Detect(m_image, reference([](int x, int) { return x % 2 != 0; }), 1.0f);
    EXPECT_EQ(half.result, 1);
}

TEST_F(DeGhostDetect, UnusableGlobalThresholdsStopAfterTheLogLine)
{
    // With global thresholds, reducing every value modulo 200 leaves thresholds the detector
    // rejects (the log's mtb45 starts with 0.00): it prints its line, returns 0 and paints
    // nothing; rfind at position 0 checks that the log starts with this prefix.
    MP_UI_SetDeGhostLocal(0);
    Image dark = m_image;
    for (unsigned short& v : dark)
        v = static_cast<unsigned short>(v % 200);
    const Detection d = Detect(dark, m_reference, 1.0f);
    EXPECT_EQ(d.result, 0);
    EXPECT_TRUE(AllZero(d.preview));
    EXPECT_TRUE(AllZero(d.full));
    EXPECT_EQ(d.log.rfind("DeGhost MinError: 0.080000 - mtb45: 0.00", 0), 0u) << d.log;

    // The same detector with global thresholds on the usable noise does run.
    Bitmap global(std::size_t(kW) * kH);
    ASSERT_EQ(MP_CalcMTBThresholds(m_image.data(), global.data(), kW, kH, nullptr, nullptr), MP_SUCCESS);
    const Detection usable = Detect(WithBlock(m_image, m_other, 32, 32), global, 1.0f);
    EXPECT_EQ(usable.result, 1);
    EXPECT_LT(At(usable.preview, kW, 40, 40), 0);
}

TEST_F(DeGhostDetect, PanoramaStampsWrapToTheRightEdge)
{
    // The changed block touches the left edge (centre (8, 40)); with the panorama source set, its
    // stamp also reaches the last column of the preview and of the full map, which stay 0 without
    // it, while the left stamp is the same in both runs.
    const Image changed = WithBlock(m_image, m_other, 0, 32);
    const Detection flat = Detect(changed, m_reference, 1.0f);
    MP_UI_SetPanoramaSource(1);
    const Detection wrapped = Detect(changed, m_reference, 1.0f);
    EXPECT_EQ(flat.result, 1);
    EXPECT_EQ(wrapped.result, 1);
    EXPECT_EQ(At(flat.preview, kW, kW - 1, 40), 0);
    EXPECT_LT(At(wrapped.preview, kW, kW - 1, 40), 0);
    EXPECT_EQ(At(flat.full, kFullW, kFullW - 1, 160), 0);
    EXPECT_LT(At(wrapped.full, kFullW, kFullW - 1, 160), 0);
    EXPECT_EQ(At(wrapped.preview, kW, 8, 40), At(flat.preview, kW, 8, 40));   // the left stamp as before
}

TEST_F(DeGhostDetect, RefusedBitmapAndBadInput)
{
    const Image changed = WithBlock(m_image, m_other, 32, 32);
    // With allocation failure injected for this run, the detector returns MP_OUTOFMEMORY and
    // neither map is written.
    MP_TestFailAllocations(1);
    const Detection refused = Detect(changed, m_reference, 1.0f);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(refused.result, MP_OUTOFMEMORY);
    EXPECT_TRUE(AllZero(refused.preview));
    EXPECT_TRUE(AllZero(refused.full));

    // A null image or reference gives MP_ZEROPOINTER, and a zero width returns 0 with the preview
    // left zero; all three calls pass a null full map.
    Map preview(std::size_t(kW) * kH, 0);
    EXPECT_EQ(MP_DeGhostDetect(kW, kH, kFullW, kFullH, nullptr, m_reference.data(), preview.data(), nullptr, 1.0f),
              MP_ZEROPOINTER);
    EXPECT_EQ(MP_DeGhostDetect(kW, kH, kFullW, kFullH, changed.data(), nullptr, preview.data(), nullptr, 1.0f),
              MP_ZEROPOINTER);
    EXPECT_EQ(MP_DeGhostDetect(0, kH, kFullW, kFullH, changed.data(), m_reference.data(), preview.data(), nullptr, 1.0f), 0);
    EXPECT_TRUE(AllZero(preview));
}

}   // namespace
