/*
 * Checks the in-place exposure buffer codec on interleaved 16-bit RGB images:
 * MP_EncodeExposureBuffer and MP_DecodeExposureBuffer take a mode choosing byte planes (1), row
 * deltas of half values (2), both (3), or two 8 × 8 cosine-transform layouts (4 and 8). Each test
 * encodes a copy of a built image, compares the stored layout with values derived independently
 * here, then decodes and bounds the round-trip error per mode. The plane transforms are also
 * called directly, and allocation failure is injected to show that a failed call leaves the buffer
 * as it was.
 */
#include "exposure_codec.h"

#include "mp_alloc.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

using Image = std::vector<unsigned short>;

// Builds an interleaved w × h × 3 image, calling f once for each channel of each pixel in row
// order.
Image MakeImage(int w, int h, const std::function<unsigned short(int x, int y, int c)>& f)
{
    Image img(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) img[(std::size_t(y) * w + x) * 3 + c] = f(x, y, c);
    return img;
}

Image Gradient(int w, int h)
{
    // Channels differ by 7919 and values change along both axes; the cast wraps modulo 65536, but
    // at the sizes used here (up to 21 × 17) the largest value, 1000 + 997 × 20 + 1531 × 16 + 7919
    // × 2 = 61274, stays in range.
    return MakeImage(w, h, [](int x, int y, int c) { return static_cast<unsigned short>(1000 + 997 * x + 1531 * y + 7919 * c); });
}

// Encoded and Decoded take the image by value and work on the copy in place, so the caller's image
// is untouched; a failing code is recorded but the buffer is still returned.
Image Encoded(Image img, int w, int h, int mode)
{
    EXPECT_EQ(MP_EncodeExposureBuffer(img.data(), w, h, mode), MP_SUCCESS);
    return img;
}

Image Decoded(Image img, int w, int h, int mode)
{
    EXPECT_EQ(MP_DecodeExposureBuffer(img.data(), w, h, mode), MP_SUCCESS);
    return img;
}

// The raw bytes of the buffer in memory order, two per value, for checking byte-plane layouts.
std::vector<unsigned char> Bytes(const Image& img)
{
    std::vector<unsigned char> b(img.size() * 2);
    std::memcpy(b.data(), img.data(), b.size());
    return b;
}

// One channel plane of an interleaved image.
std::vector<unsigned short> Plane(const Image& img, int w, int h, int c)
{
    std::vector<unsigned short> p(std::size_t(w) * h);
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = img[i * 3 + c];
    return p;
}

// The zig-zag walk written out independently of the codec: diagonals d = r + c, odd diagonals top to
// bottom, even ones bottom to top.
std::vector<std::pair<int, int>> ZigZagPositions()
{
    std::vector<std::pair<int, int>> order;
    for (int d = 0; d < 15; ++d)
        for (int i = 0; i < 8; ++i) {
            // On diagonal d the row is i for odd d and d − i for even d; cells outside the 8 × 8
            // block are skipped, so the 15 diagonals yield 64 positions in all.
            const int r = (d % 2 == 1) ? i : d - i;
            const int c = d - r;
            if (r >= 0 && r < 8 && c >= 0 && c < 8) order.emplace_back(r, c);
        }
    return order;
}

// Largest absolute difference over all values; a and b must have the same size.
int MaxDifference(const Image& a, const Image& b)
{
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

TEST(ExposureCodec, ModeZeroChangesNothing)
{
    const Image img = Gradient(13, 11);
    EXPECT_EQ(Encoded(img, 13, 11, 0), img);
    EXPECT_EQ(Decoded(img, 13, 11, 0), img);
}

TEST(ExposureCodec, BytePlanesOfOnePixel)
{
    // Mode 1 stores all low bytes first (0x34, 0x78, 0xbc), then all high bytes, and decoding
    // restores the pixel exactly.
    const Image pixel{0x1234, 0x5678, 0x9abc};
    const std::vector<unsigned char> expected{0x34, 0x78, 0xbc, 0x12, 0x56, 0x9a};
    const Image stored = Encoded(pixel, 1, 1, 1);
    EXPECT_EQ(Bytes(stored), expected);
    EXPECT_EQ(Decoded(stored, 1, 1, 1), pixel);
}

TEST(ExposureCodec, HalfValueDeltaOfOneRow)
{
    // Channel 0 carries the worked row; the others carry values that take a different lowest bit.
    const Image row{1001, 2, 65535, 1003, 5, 0, 1006, 9, 3};
    // Channel 0 holds 1001, 1003, 1006; mode 2 keeps the first value and stores each later one as
    // the difference of halved values plus 32768: 501 − 500 = 1 → 32769, then 503 − 501 = 2 →
    // 32770.
    const Image stored = Encoded(row, 3, 1, 2);
    EXPECT_EQ(Plane(stored, 3, 1, 0), (std::vector<unsigned short>{1001, 32769, 32770}));
    // Decoding rebuilds 500 + 1 = 501 → 1003 and 501 + 2 = 503 → 1007, taking each lowest bit from
    // the first value (1001 is odd), so 1006 comes back as 1007.
    EXPECT_EQ(Plane(Decoded(stored, 3, 1, 2), 3, 1, 0), (std::vector<unsigned short>{1001, 1003, 1007}));
}

TEST(ExposureCodec, EveryDeltaModeKeepsUpperBitsAndTakesTheRowsFirstLowestBit)
{
    const int w = 16, h = 9;
    const Image img = Gradient(w, h);
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        const Image back = Decoded(Encoded(img, w, h, mode), w, h, mode);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    // Generalises that trace for both delta modes: each decoded value keeps its
                    // own upper 15 bits and takes bit 0 from the first value of its row in the
                    // same channel.
                    const unsigned v = img[(std::size_t(y) * w + x) * 3 + c];
                    const unsigned first = img[(std::size_t(y) * w) * 3 + c];
                    ASSERT_EQ(back[(std::size_t(y) * w + x) * 3 + c], (v & ~1u) | (first & 1u)) << x << "," << y;
                }
    }
}

TEST(ExposureCodec, ModeThreeIsBytePlanesOfTheDeltaForm)
{
    const Image img = Gradient(16, 9);
    const Image delta = Encoded(img, 16, 9, 2);
    // Encoding with mode 3 gives the same buffer as encoding with mode 2 and then encoding that
    // result with mode 1.
    EXPECT_EQ(Encoded(img, 16, 9, 3), Encoded(delta, 16, 9, 1));
}

// One flat 8 × 8 case: the pixel value, the DC each plane stores for it, and the value it decodes
// to.
struct UniformBlock
{
    unsigned short value;
    unsigned short dc;
    unsigned short decoded;
};

TEST(ExposureCodec, UniformBlocksStoreTheirDcAndDecodeFlat)
{
    // The DC follows the reference formula below: a flat block gives s = 64v × 0.25 × 0.5 / 64 = v
    // / 8, stored as floor(v / 8 + 32767.5), so 32768 → 4096 + 32767 = 36863, 65535 →
    // floor(40959.375) = 40959 and 0 → 32767; the 32768 block decodes one lower, to 32767.
    const UniformBlock cases[] = {{32768, 36863, 32767}, {65535, 40959, 65535}, {0, 32767, 0}};
    for (const UniformBlock& k : cases) {
        SCOPED_TRACE(k.value);
        const Image img(8 * 8 * 3, k.value);
        for (int mode : {4, 8}) {
            const Image stored = Encoded(img, 8, 8, mode);
            for (int p = 0; p < 3; ++p) {
                // Both layouts put the DC first in each plane; every other stored value is the zero level.
                EXPECT_EQ(stored[p * 64], k.dc);
                for (int i = 1; i < 64; ++i) ASSERT_EQ(stored[p * 64 + i], 32767) << "mode " << mode << " i " << i;
            }
            const Image back = Decoded(stored, 8, 8, mode);
            for (unsigned short v : back) ASSERT_EQ(v, k.decoded);
        }
    }
}

TEST(ExposureCodec, ForwardTransformIsTheBlockCosineTransformOverSixtyFour)
{
    // A textured block against the transform in double precision: the integer row pass with 11-bit
    // cosines keeps every coefficient within a few units.
    std::vector<unsigned short> plane(64), coeff(64, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) plane[y * 8 + x] = static_cast<unsigned short>((x * 7919 + y * 104729 + x * y * 31) % 65536);
    MP_ForwardDCTPlane(plane.data(), coeff.data(), 8, 8);
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
            double s = 0.0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    s += plane[y * 8 + x] * std::cos((2 * x + 1) * u * M_PI / 16) * std::cos((2 * y + 1) * v * M_PI / 16);
            s *= 0.25 * (u == 0 ? M_SQRT1_2 : 1.0) * (v == 0 ? M_SQRT1_2 : 1.0) / 64.0;
            // Coefficients are clamped to ±32767 and offset by 32767 with rounding, the same
            // coding the uniform cases show, where 32767 stands for zero.
            const double expected = std::floor(std::clamp(s, -32767.0, 32767.0) + 32767.5);
            EXPECT_NEAR(coeff[v * 8 + u], expected, 4.0) << v << "," << u;
        }
}

TEST(ExposureCodec, PlaneTransformsLeaveTheStripsOfTheDestination)
{
    // An 11 × 10 plane holds a single whole 8 × 8 block; both transforms write only that block of
    // the destination.
    const int w = 11, h = 10;
    std::vector<unsigned short> src(std::size_t(w) * h, 1234), dst(std::size_t(w) * h, 0xBEEF);
    MP_ForwardDCTPlane(src.data(), dst.data(), w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x >= 8 || y >= 8) {
                ASSERT_EQ(dst[y * w + x], 0xBEEF) << x << "," << y;
            }
    std::fill(dst.begin(), dst.end(), 0xBEEF);
    MP_InverseDCTPlane(src.data(), dst.data(), w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x >= 8 || y >= 8) {
                ASSERT_EQ(dst[y * w + x], 0xBEEF) << x << "," << y;
            }
}

TEST(ExposureCodec, FrequencyOrderOfATenByNineImage)
{
    const int w = 10, h = 9;
    const Image img = Gradient(w, h);
    // Mode 8 stores the planes one after another, w × h values each: the 64 block coefficients in
    // zig-zag order, then the raw right strip row by row (x 8 and 9 for rows 0 to 7), then all of
    // row 8, so 64 + 16 + 10 = 90 = 10 × 9.
    const Image stored = Encoded(img, w, h, 8);
    const auto zigzag = ZigZagPositions();
    ASSERT_EQ(zigzag.size(), 64u);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const std::vector<unsigned short> plane = Plane(img, w, h, c);
        std::vector<unsigned short> coeff(plane.size(), 0);
        MP_ForwardDCTPlane(plane.data(), coeff.data(), w, h);
        std::vector<unsigned short> expected;
        for (const auto& [r, col] : zigzag) expected.push_back(coeff[r * w + col]);   // one block: 64 single groups
        for (int y = 0; y < 8; ++y)
            for (int x = 8; x < w; ++x) expected.push_back(plane[y * w + x]);        // right strip, 2 per row
        for (int x = 0; x < w; ++x) expected.push_back(plane[8 * w + x]);            // row 8, all 10
        const std::vector<unsigned short> got(stored.begin() + c * w * h, stored.begin() + (c + 1) * w * h);
        EXPECT_EQ(got, expected);
    }
    // Strip pixels are stored raw, so they decode exactly; only the block is lossy.
    const Image back = Decoded(stored, w, h, 8);
    ASSERT_EQ(back.size(), img.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x >= 8 || y >= 8) {
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(back[(std::size_t(y) * w + x) * 3 + c], img[(std::size_t(y) * w + x) * 3 + c]);
            }
}

TEST(ExposureCodec, ImagesWithoutACompleteBlockOnlyChangeLayout)
{
    // A 7 × 5 image holds no 8 × 8 block, so modes 4 and 8 only split the values into three
    // consecutive planes, and decoding interleaves them back exactly.
    const int w = 7, h = 5;
    const Image img = Gradient(w, h);
    Image planar;
    for (int c = 0; c < 3; ++c) {
        const auto p = Plane(img, w, h, c);
        planar.insert(planar.end(), p.begin(), p.end());
    }
    for (int mode : {4, 8}) {
        SCOPED_TRACE(mode);
        const Image stored = Encoded(img, w, h, mode);
        EXPECT_EQ(stored, planar);
        EXPECT_EQ(Decoded(stored, w, h, mode), img);
    }
}

TEST(ExposureCodec, PlaneBlockRoundTripStaysClose)
{
    // Steps of 4000 per column and 3000 per row give one block with a steep slope in both
    // directions.
    const Image img = MakeImage(8, 8, [](int x, int y, int) { return static_cast<unsigned short>(1000 + 4000 * x + 3000 * y); });
    const Image back = Decoded(Encoded(img, 8, 8, 8), 8, 8, 8);
    // Within 64 by design; the pinned rounding points give exactly 28 on this block.
    EXPECT_EQ(MaxDifference(img, back), 28);
}

TEST(ExposureCodec, EveryModeRoundTripsToTheSameSize)
{
    const int w = 21, h = 17;
    const Image img = Gradient(w, h);
    for (int mode = 0; mode < 32; ++mode) {
        SCOPED_TRACE(mode);
        const Image back = Decoded(Encoded(img, w, h, mode), w, h, mode);
        ASSERT_EQ(back.size(), img.size());
        // Bit 16 counts for nothing. Mixed modes (a transform of byte planes or of deltas) are defined
        // but not close: an error in one stored value spreads over bytes or along the row.
        const int m = mode & 15;
        if (m <= 1) {
            EXPECT_EQ(back, img);
        } else if (m == 2 || m == 3) {
            // Delta modes can differ only in bit 0, so by at most 1.
            EXPECT_LE(MaxDifference(img, back), 1);
        } else if (m == 4 || m == 8 || m == 12) {
            EXPECT_LE(MaxDifference(img, back), 128);
        }
    }
}

TEST(ExposureCodec, WithoutItsWorkingCopyNothingChanges)
{
    const Image img = Gradient(16, 16);
    // For modes 1, 3, 4, 8 and 15 with allocation failure injected, encode and decode both return
    // MP_OUTOFMEMORY and leave the buffer exactly as it was; a null buffer gives MP_ZEROPOINTER.
    for (int mode : {1, 3, 4, 8, 15}) {
        SCOPED_TRACE(mode);
        Image a = img, b = img;
        MP_TestFailAllocations(1);
        EXPECT_EQ(MP_EncodeExposureBuffer(a.data(), 16, 16, mode), MP_OUTOFMEMORY);
        MP_TestFailAllocations(1);
        EXPECT_EQ(MP_DecodeExposureBuffer(b.data(), 16, 16, mode), MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(a, img);
        EXPECT_EQ(b, img);
    }
    EXPECT_EQ(MP_EncodeExposureBuffer(nullptr, 4, 4, 8), MP_ZEROPOINTER);
}

}  // namespace
