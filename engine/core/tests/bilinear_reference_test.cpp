// The vectorised bilinear scaler and texel fetches against their previous plain forms (reference_sampling.h):
// every output byte must be the same, on seeded random and extreme-valued images of awkward sizes, for
// enlargements, reductions, odd offsets, rectangles leaving the source and coordinates of every kind.

#include "resampling.h"
#include "sampling.h"

#include "align_settings.h"
#include "engine_test_support.h"
#include "reference_sampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Samples = std::vector<unsigned short>;

enum class Content { Random, Extremes };

// Random samples over the whole range, or 0 and 65535 in a pattern that changes every pixel and channel:
// the largest differences between neighbours, where extrapolating weights leave the 16-bit range.
Samples image(int width, int height, int channels, Content content, unsigned seed)
{
    Samples s(std::size_t(width) * height * channels);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> sample(0, 65535);
    for (std::size_t k = 0; k < s.size(); ++k)
        s[k] = content == Content::Random ? static_cast<unsigned short>(sample(random))
                                         : static_cast<unsigned short>(((k * 7) / 3 + k / 5) % 2 ? 65535 : 0);
    return s;
}

struct Size {
    int w, h;
};
const Size kSourceSizes[] = {{1, 1}, {97, 61}, {1031, 7}, {2, 3}};

// A geometry relative to the source: target size = factor * source size (at least 1, or an explicit
// fractional size), the rectangle's origin and its end as offsets from the source's corners, and padding
// pixels at the end of every target row.
struct Geometry {
    const char* what;
    float fx, fy;                      // factors; 0 takes tw, th below
    float tw, th;
    float dx0, dy0, dx1, dy1;          // x0 = dx0, x1 = sw + dx1 (likewise y)
    int padding;
};
const Geometry kGeometries[] = {
    {"enlarge 1.5", 1.5f, 1.5f, 0, 0, 0, 0, 0, 0, 0},
    {"enlarge 2.0", 2.0f, 2.0f, 0, 0, 0, 0, 0, 0, 3},
    {"reduce 0.6 (step 1.67)", 0.6f, 0.6f, 0, 0, 0, 0, 0, 0, 1},
    {"reduce 0.37 across, enlarge 1.5 down", 0.37f, 1.5f, 0, 0, 0, 0, 0, 0, 0},
    {"enlarge 1.5 across, reduce 0.37 down", 1.5f, 0.37f, 0, 0, 0, 0, 0, 0, 2},
    {"enlarge 3.1 across, 0.9 down", 3.1f, 0.9f, 0, 0, 0, 0, 0, 0, 0},
    {"odd offsets inside", 1.5f, 1.3f, 0, 0, 0.3f, 0.7f, -0.45f, -0.2f, 1},
    {"rectangle partly outside, negative origin", 1.2f, 1.7f, 0, 0, -2.5f, -1.25f, 2.0f, 1.0f, 0},
    {"fractional negative origin", 1.5f, 1.5f, 0, 0, -0.4f, -0.9f, 0, 0, 0},
    {"rectangle past the right and bottom edges", 1.4f, 1.1f, 0, 0, 0.5f, 0.25f, 7.5f, 3.0f, 1},
    {"reversed rectangle", 1.5f, 1.5f, 0, 0, 0, 0, 0, 0, 0},   // x0, x1 swapped below
    {"fractional target size", 0, 0, 5.5f, 3.25f, 0.1f, 0.1f, 0, 0, 1},
    {"one target pixel", 0, 0, 1, 1, 0.5f, 0.5f, 0, 0, 0},
    {"one target column", 0, 0, 1, 9, 0.25f, 0, 0, 0, 0},
    {"two target columns", 0, 0, 2, 5, 0, 0, 0, 0, 0},
};

struct Rectangle {
    float tw, th, ts, x0, y0, x1, y1;
};

Rectangle rectangle(const Geometry& g, const Size& s)
{
    Rectangle r;
    r.tw = g.fx > 0 ? std::max(1.0f, std::floor(g.fx * float(s.w))) : g.tw;
    r.th = g.fy > 0 ? std::max(1.0f, std::floor(g.fy * float(s.h))) : g.th;
    r.ts = std::floor(r.tw) + float(g.padding);
    r.x0 = g.dx0;
    r.y0 = g.dy0;
    r.x1 = float(s.w) + g.dx1;
    r.y1 = float(s.h) + g.dy1;
    if (std::string_view(g.what) == "reversed rectangle") std::swap(r.x0, r.x1);
    return r;
}

bool interpolates(const Rectangle& r)
{
    const float xs = (r.x1 - r.x0) / r.tw, ys = (r.y1 - r.y0) / r.th;
    return !(r.tw == r.x1 - r.x0 && r.th == r.y1 - r.y0) && (xs < 2.0f || ys < 2.0f);
}

class BilinearReference : public ::testing::Test {
protected:
    void SetUp() override { EnsureEngineInitialised(); }
};

TEST_F(BilinearReference, ScalersGiveThePreviousBytes)
{
    using Scaler = int (*)(float, float, float, float, float, float, float, float, float, const unsigned short*,
                           unsigned short*);
    struct NamedScaler {
        const char* name;
        Scaler scale;
        int channels;
    };
    const NamedScaler scalers[] = {{"MP_ScaleRGB48", MP_ScaleRGB48, 3},
                                   {"MP_MT_ScaleRGB48", MP_MT_ScaleRGB48, 3},
                                   {"MP_MT_ScaleGrey16Bilinear", MP_MT_ScaleGrey16Bilinear, 1}};
    int compared = 0;
    for (const Content content : {Content::Random, Content::Extremes})
        for (const Size& s : kSourceSizes)
            for (const Geometry& g : kGeometries) {
                const Rectangle r = rectangle(g, s);
                for (const NamedScaler& scaler : scalers) {
                    // The RGB48 scalers copy or average at other geometries; the one-channel one always
                    // interpolates.
                    if (scaler.channels == 3 && !interpolates(r)) continue;
                    SCOPED_TRACE(::testing::Message()
                                 << scaler.name << ", " << g.what << ", source " << s.w << " x " << s.h
                                 << (content == Content::Random ? ", random" : ", extremes"));
                    const Samples src = image(s.w, s.h, scaler.channels, content, unsigned(s.w * 31 + s.h));
                    const std::size_t targetSamples = std::size_t(r.ts) * std::size_t(r.th) * scaler.channels;
                    Samples expected(targetSamples, 0x5A5A), actual(targetSamples, 0x5A5A);
                    if (scaler.channels == 3)
                        reference::ScaleBilinear<3>(r.tw, r.th, r.ts, float(s.w), float(s.h), r.x0, r.y0, r.x1, r.y1,
                                                    src.data(), expected.data());
                    else
                        reference::ScaleBilinear<1>(r.tw, r.th, r.ts, float(s.w), float(s.h), r.x0, r.y0, r.x1, r.y1,
                                                    src.data(), expected.data());
                    ASSERT_EQ(scaler.scale(r.tw, r.th, r.ts, float(s.w), float(s.h), r.x0, r.y0, r.x1, r.y1,
                                           src.data(), actual.data()),
                              0);
                    ASSERT_EQ(actual.size(), expected.size());
                    for (std::size_t k = 0; k < actual.size(); ++k) {
                        const std::size_t pixel = k / scaler.channels;
                        ASSERT_EQ(actual[k], expected[k])
                            << "row " << pixel / std::size_t(r.ts) << " column " << pixel % std::size_t(r.ts)
                            << " channel " << k % scaler.channels;
                    }
                    ++compared;
                }
            }
    // The table must not have been filtered down to nothing by the method choice.
    EXPECT_GT(compared, 100);
}

// Rectangles no dialog would give, but a corrupt setting or a hostile caller can: origins left of and above
// the image (near and far), ends far outside, infinite or not a number, and steps so small or large that
// positions land far outside. Each scaler must stay defined (the sanitizer run checks this), read the edge
// sample wherever a position lies outside (never extrapolate past it), and give the plain form's bytes.
TEST_F(BilinearReference, ScalersStayDefinedOnHostileRectangles)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Hostile {
        const char* what;
        float tw, th, x0, y0, x1, y1;
    };
    const Hostile cases[] = {
        {"origin one pixel left and above", 4, 6, -1, -1, 1, 2},
        {"origin half a pixel left and above", 6, 5, -0.5f, -0.5f, 1.75f, 2.25f},
        {"origin a hair left of the image", 5, 7, -1e-3f, 0.25f, 1.5f, 2.5f},
        {"origin several pixels left and above, steps below 1", 9, 8, -3.3f, -2.7f, 2, 3},
        {"origin far left and above", 7, 5, -1e9f, -1e9f, 3, 2},
        {"origin far right and below", 7, 5, 1e9f, 3e10f, 2e10f, 4e10f},
        {"negative fraction origin, extremes extrapolated", 9, 9, -0.625f, -0.9f, 1.2f, 0.8f},
        {"origin beyond int", 6, 4, -3e10f, 3e10f, -3e10f + 5, 3e10f + 3},
        {"infinite origin", 5, 5, -inf, -inf, 2, 2},
        {"infinite end", 5, 5, 0, 0, inf, inf},
        {"origin not a number", 5, 5, nan, nan, 2, 2},
        {"end not a number", 5, 5, 0.5f, 0.5f, nan, nan},
        {"huge step", 4, 4, -1e12f, -1e12f, 1e12f, 1e12f},
    };
    for (const Content content : {Content::Random, Content::Extremes})
        for (const Size& s : {Size{97, 61}, Size{2, 3}, Size{1, 1}})
            for (const Hostile& h : cases)
                for (int channels : {1, 3}) {
                    SCOPED_TRACE(::testing::Message() << h.what << ", source " << s.w << " x " << s.h << ", "
                                                      << channels << " channel(s)");
                    const Samples src = image(s.w, s.h, channels, content, unsigned(s.w + 7 * s.h));
                    const std::size_t samples = std::size_t(h.tw) * std::size_t(h.th) * channels;
                    Samples expected(samples, 0x5A5A), actual(samples, 0x5A5A);
                    if (channels == 3) {
                        reference::ScaleBilinear<3>(h.tw, h.th, h.tw, float(s.w), float(s.h), h.x0, h.y0, h.x1,
                                                    h.y1, src.data(), expected.data());
                        // The RGB48 scalers: their method choice may average instead, which is checked below.
                        const Rectangle r{h.tw, h.th, h.tw, h.x0, h.y0, h.x1, h.y1};
                        if (!interpolates(r)) continue;
                        EXPECT_EQ(MP_ScaleRGB48(h.tw, h.th, h.tw, float(s.w), float(s.h), h.x0, h.y0, h.x1, h.y1,
                                                src.data(), actual.data()),
                                  0);
                        EXPECT_EQ(actual, expected) << "MP_ScaleRGB48";
                        Samples multi(samples, 0x5A5A);
                        EXPECT_EQ(MP_MT_ScaleRGB48(h.tw, h.th, h.tw, float(s.w), float(s.h), h.x0, h.y0, h.x1,
                                                   h.y1, src.data(), multi.data()),
                                  0);
                        EXPECT_EQ(multi, expected) << "MP_MT_ScaleRGB48";
                    } else {
                        reference::ScaleBilinear<1>(h.tw, h.th, h.tw, float(s.w), float(s.h), h.x0, h.y0, h.x1,
                                                    h.y1, src.data(), expected.data());
                        EXPECT_EQ(MP_MT_ScaleGrey16Bilinear(h.tw, h.th, h.tw, float(s.w), float(s.h), h.x0, h.y0,
                                                            h.x1, h.y1, src.data(), actual.data()),
                                  0);
                        EXPECT_EQ(actual, expected);
                    }
                }
}

// Averaging windows placed from huge coordinates: the window of the middle target pixel of a rectangle
// centred on the image covers all of it (the whole image's mean), the others lie outside (0); sizes that do
// not fit an int are refused before anything is written.
TEST_F(BilinearReference, AveragingAndSizesStayDefinedOnHostileInput)
{
    Samples src(std::size_t(4) * 3 * 3);
    for (std::size_t k = 0; k < src.size(); ++k) src[k] = static_cast<unsigned short>(1000 * (k % 3 + 1) + k);
    std::uint64_t sum[3] = {0, 0, 0};
    for (std::size_t k = 0; k < src.size(); ++k) sum[k % 3] += src[k];
    Samples out(3 * 3, 0x5A5A);
    ASSERT_EQ(MP_MT_ScaleRGB48(3, 1, 3, 4, 3, -4e11f, 0.0f, 8e11f, 2e11f, src.data(), out.data()), 0);
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_EQ(out[ch], 0) << "left window lies outside";
        EXPECT_NEAR(out[3 + ch], double(sum[ch]) / 12.0, 1.0) << "middle window covers the image";
        EXPECT_EQ(out[6 + ch], 0) << "right window lies outside";
    }

    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Sizes {
        float tw, th, ts, sw, sh;
    };
    for (const Sizes& z : {Sizes{3e9f, 1, 3, 4, 3}, Sizes{2, 1e10f, 2, 4, 3}, Sizes{2, 1, inf, 4, 3},
                           Sizes{2, 1, 2, 5e9f, 3}, Sizes{2, 1, 2, 4, nan}, Sizes{2, 1, 2, -3e9f, 3}, Sizes{2, 2, -2, 4, 3}}) {
        SCOPED_TRACE(::testing::Message() << z.tw << " x " << z.th << ", stride " << z.ts << ", source " << z.sw
                                          << " x " << z.sh);
        Samples target(6, 0x5A5A);
        EXPECT_EQ(MP_ScaleRGB48(z.tw, z.th, z.ts, z.sw, z.sh, 0, 0, 1, 1, src.data(), target.data()), -99);
        EXPECT_EQ(MP_MT_ScaleRGB48(z.tw, z.th, z.ts, z.sw, z.sh, 0, 0, 1, 1, src.data(), target.data()), -99);
        EXPECT_EQ(MP_MT_ScaleGrey16Bilinear(z.tw, z.th, z.ts, z.sw, z.sh, 0, 0, 1, 1, src.data(), target.data()),
                  -99);
        EXPECT_EQ(target, Samples(6, 0x5A5A));
    }
}

// ---- Texel fetches -----------------------------------------------------------------------------------------

// Coordinates of every kind for an axis of `size`: inside, on texels, at and past both edges, negative
// fractions, huge, infinite and not a number.
std::vector<float> edgeCoordinates(int size)
{
    const float n = float(size);
    return {0.0f,           0.5f,       0.37f,     1.0f,      n - 1.0f,   n - 1.0001f, n - 0.5f,
            n,              n + 0.25f,  -0.25f,    -1.0f,     -1.5f,      -0.9999f,    1e-30f,
            1e9f,           -1e9f,      3e10f,     std::numeric_limits<float>::infinity(),
            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
            n * 0.5f + 0.61f};
}

// Pairs of those coordinates and random ones in [-3, size + 3).
std::vector<std::pair<float, float>> coordinates(int width, int height, unsigned seed)
{
    std::vector<std::pair<float, float>> out;
    for (float x : edgeCoordinates(width))
        for (float y : edgeCoordinates(height)) out.emplace_back(x, y);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> rx(-3.0f, float(width) + 3.0f), ry(-3.0f, float(height) + 3.0f);
    for (int k = 0; k < 3000; ++k) out.emplace_back(rx(random), ry(random));
    return out;
}

// One member reduced to three ints (unwritten outputs keep a marker), and what its previous form gives.
struct FetchCase {
    const char* name;
    void (*fetch)(float x, float y, int w, int h, const unsigned short* t, int out[3]);
    void (*previous)(float x, float y, int w, int h, const unsigned short* t, int out[3]);
};

int bitsOf(float f)
{
    std::int32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

void clampInts(float x, float y, int w, int h, const unsigned short* t, int out[3])
{
    reference::clampFetch<false>(x, y, w, h, t, out);
}
void clampFloats(float x, float y, int w, int h, const unsigned short* t, int out[3])
{
    reference::clampFetch<false>(x, y, w, h, t, out);
    for (int c = 0; c < 3; ++c) out[c] = bitsOf(reference::toFloat(out[c]));
}
void tableInts(float x, float y, int w, int h, const unsigned short* t, int out[3])
{
    reference::clampFetch<true>(x, y, w, h, t, out);
}
void wrapInts(float x, float y, int w, int h, const unsigned short* t, int out[3])
{
    reference::wrapFetch(x, y, w, h, t, out);
}
void wrapFloats(float x, float y, int w, int h, const unsigned short* t, int out[3])
{
    reference::wrapFetch(x, y, w, h, t, out);
    for (int c = 0; c < 3; ++c) out[c] = bitsOf(reference::toFloat(out[c]));
}

constexpr int kUnwritten = -7;

const FetchCase kFetches[] = {
    {"MP_tex2D16intBilinear",
     [](float x, float y, int w, int h, const unsigned short* t, int out[3]) {
         const MP_Color3f c = MP_tex2D16intBilinear(x, y, w, h, t);
         out[0] = bitsOf(c.r);
         out[1] = bitsOf(c.g);
         out[2] = bitsOf(c.b);
     },
     clampFloats},
    {"MP_tex2D16intBilinearChannel0, 1, 2",
     [](float x, float y, int w, int h, const unsigned short* t, int out[3]) {
         out[0] = bitsOf(MP_tex2D16intBilinearChannel0(x, y, w, h, t));
         out[1] = bitsOf(MP_tex2D16intBilinearChannel1(x, y, w, h, t));
         out[2] = bitsOf(MP_tex2D16intBilinearChannel2(x, y, w, h, t));
     },
     clampFloats},
    {"MP_tex2D16intBilinearRGB",
     [](float x, float y, int w, int h, const unsigned short* t, int out[3]) {
         MP_tex2D16intBilinearRGB(x, y, w, h, t, &out[0], &out[1], &out[2]);
     },
     clampInts},
    {"MP_tex2D16intBilinearAddRGB",
     [](float x, float y, int w, int h, const unsigned short* t, int out[3]) {
         out[0] = out[1] = out[2] = 100000;
         MP_tex2D16intBilinearAddRGB(x, y, w, h, t, &out[0], &out[1], &out[2]);
         for (int c = 0; c < 3; ++c) out[c] -= 100000;
     },
     clampInts},
    {"MP_tex2D16intBilinearRGBShort",
     [](float x, float y, int w, int h, const unsigned short* t, int out[3]) {
         unsigned short v[3];
         MP_tex2D16intBilinearRGBShort(x, y, w, h, t, &v[0], &v[1], &v[2]);
         for (int c = 0; c < 3; ++c) out[c] = v[c];
     },
     clampInts},
    {"MP_tex2D16intBilinearPart and Channel1Int",
     [](float x, float y, int w, int h, const unsigned short* t, int out[3]) {
         unsigned short v[2];
         MP_tex2D16intBilinearPart(x, y, w, h, t, &v[0], &v[1]);
         out[0] = v[0];
         out[1] = MP_tex2D16intBilinearChannel1Int(x, y, w, h, t);
         out[2] = v[1];   // Part's second value is channel 1 as well
     },
     [](float x, float y, int w, int h, const unsigned short* t, int out[3]) {
         reference::clampFetch<false>(x, y, w, h, t, out);
         out[2] = out[1];
     }},
    {"MP_tex2D16intBilinearTable",
     [](float x, float y, int w, int h, const unsigned short* t, int out[3]) {
         unsigned short v[3];
         MP_tex2D16intBilinearTable(x, y, w, h, t, v);
         for (int c = 0; c < 3; ++c) out[c] = v[c];
     },
     tableInts},
    {"MP_tex2D16intBilinearRGB64",
     [](float x, float y, int w, int h, const unsigned short* t, int out[3]) {
         MP_tex2D16intBilinearRGB64(x, y, w, h, t, &out[0], &out[1], &out[2]);
     },
     reference::unsignedClampFetch},
    {"MP_tex2D16intBilinearSeemlessRGB",
     [](float x, float y, int w, int h, const unsigned short* t, int out[3]) {
         MP_tex2D16intBilinearSeemlessRGB(x, y, w, h, t, &out[0], &out[1], &out[2]);
     },
     wrapInts},
    {"MP_tex2D16intBilinearSeemless",
     [](float x, float y, int w, int h, const unsigned short* t, int out[3]) {
         const MP_Color3f c = MP_tex2D16intBilinearSeemless(x, y, w, h, t);
         out[0] = bitsOf(c.r);
         out[1] = bitsOf(c.g);
         out[2] = bitsOf(c.b);
     },
     wrapFloats},
    {"MP_tex2D16intBilinearSeemlessChannel1",
     [](float x, float y, int w, int h, const unsigned short* t, int out[3]) {
         out[0] = out[2] = kUnwritten;
         out[1] = bitsOf(MP_tex2D16intBilinearSeemlessChannel1(x, y, w, h, t));
     },
     [](float x, float y, int w, int h, const unsigned short* t, int out[3]) {
         wrapFloats(x, y, w, h, t, out);
         out[0] = out[2] = kUnwritten;
     }},
};

TEST_F(BilinearReference, TexelFetchesGiveThePreviousValues)
{
    // Besides the linear start-up table, one of another shape; the linear one is put back however the test
    // ends.
    struct LinearTableAtEnd {
        ~LinearTableAtEnd() { MP_UI_CalcZoomTable(1); }
    } restore;
    for (const int zoomTable : {1, 5}) {
        MP_UI_CalcZoomTable(zoomTable);
        for (const Content content : {Content::Random, Content::Extremes})
            for (const Size& s : kSourceSizes) {
                // The texture ends its block, so a read past its last texel would leave the vector's memory.
                const Samples texture = image(s.w, s.h, 3, content, unsigned(s.w * 7 + s.h));
                const auto points = coordinates(s.w, s.h, unsigned(s.w + s.h * 13));
                for (const FetchCase& f : kFetches) {
                    SCOPED_TRACE(::testing::Message()
                                 << f.name << ", texture " << s.w << " x " << s.h << ", zoom table " << zoomTable
                                 << (content == Content::Random ? ", random" : ", extremes"));
                    for (const auto& [x, y] : points) {
                        int actual[3] = {kUnwritten, kUnwritten, kUnwritten};
                        int expected[3] = {kUnwritten, kUnwritten, kUnwritten};
                        f.fetch(x, y, s.w, s.h, texture.data(), actual);
                        f.previous(x, y, s.w, s.h, texture.data(), expected);
                        for (int c = 0; c < 3; ++c)
                            ASSERT_EQ(actual[c], expected[c]) << "at (" << x << ", " << y << ") value " << c;
                    }
                }
            }
    }
}

// The row members read their vertical axis (and the plain row member its horizontal one) through the same
// clamped axis as the single fetches.
TEST_F(BilinearReference, RowFetchesGiveThePreviousSamples)
{
    struct Walk {
        float xStart, xStep;
    };
    const Walk walks[] = {{0.0f, 1.0f}, {0.37f, 0.5f}, {-1.2f, 0.9f}, {3.5f, -0.7f}, {0.0f, 1.3f}, {-0.25f, 0.03f}};
    for (const Content content : {Content::Random, Content::Extremes})
        for (const Size& s : kSourceSizes) {
            const Samples texture = image(s.w, s.h, 3, content, unsigned(s.w * 5 + s.h));
            for (const Walk& walk : walks)
                for (const float y : edgeCoordinates(s.h)) {
                    SCOPED_TRACE(::testing::Message() << "texture " << s.w << " x " << s.h << ", x from "
                                                      << walk.xStart << " by " << walk.xStep << ", y " << y);
                    const std::size_t samples = std::size_t(s.w) * 3;
                    Samples expected(samples, 0x5A5A), actual(samples, 0x5A5A);
                    for (const bool skip : {false, true}) {
                        reference::RowBilinear(walk.xStart, walk.xStep, y, s.w, s.h, texture.data(), expected.data(),
                                               skip);
                        if (skip)
                            MP_tex2D16RowBilinearCount(walk.xStart, walk.xStep, y, s.w, s.h, texture.data(),
                                                       actual.data());
                        else
                            MP_tex2D16RowBilinear(walk.xStart, walk.xStep, y, s.w, s.h, texture.data(), actual.data());
                        ASSERT_EQ(actual, expected) << (skip ? "Count member" : "plain member");
                    }
                    std::vector<int> table(std::size_t(s.w) * 4, 0);
                    MP_tex2DRowPrecalc(walk.xStart, walk.xStep, s.w, table.data());
                    reference::RowFromTable(y, s.w, s.h, texture.data(), expected.data(), table.data(), true);
                    MP_tex2D16RowPrecalcMasked(walk.xStart, walk.xStep, y, s.w, s.h, texture.data(), actual.data(),
                                               table.data());
                    ASSERT_EQ(actual, expected) << "masked table member";
                    // The unmasked member uses every entry: only walks that stay inside the row give valid ones.
                    bool allValid = true;
                    for (std::size_t k = 3; k < table.size(); k += 4) allValid = allValid && table[k] == 1;
                    if (allValid) {
                        reference::RowFromTable(y, s.w, s.h, texture.data(), expected.data(), table.data(), false);
                        MP_tex2D16RowPrecalc(0, 0, y, s.w, s.h, texture.data(), actual.data(), table.data());
                        ASSERT_EQ(actual, expected) << "table member";
                    }
                }
        }
}

}  // namespace
