#include "sp_effects.h"
#include "sp_tables.h"
#include "sp_texture.h"

#include "localadjust_test_support.h"
#include "operator_test_kit.h"

#include "driver_frame.h"
#include "mp_alloc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

using latest::MaskScene;
using opkit::Image;
using opkit::InstalledTexture;
using opkit::Rgb;

constexpr Rgb kP{40000, 20000, 10000};
constexpr int kSlot = 800;

void ExpectNear(const Rgb& got, const Rgb& want, int tolerance)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_LE(std::abs(int(got[std::size_t(k)]) - int(want[std::size_t(k)])), tolerance)
            << "channel " << k << ": " << got[std::size_t(k)] << " against " << want[std::size_t(k)];
}

void ExpectUniform(const MaskScene& s, const Rgb& want, int tolerance)
{
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
            ExpectNear(s.at(x, y), want, tolerance);
            if (testing::Test::HasFailure()) return;
        }
}

// An 8-bit RGB texture filled with one colour.
auto Colour(unsigned char r, unsigned char g, unsigned char b)
{
    return [=](std::size_t i) { return i % 3 == 0 ? r : (i % 3 == 1 ? g : b); };
}

// Seeded texture noise.
auto Seeded(unsigned seed)
{
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    std::mt19937 gen(seed);
    return [bytes, gen](std::size_t i) mutable {
        while (bytes->size() <= i) bytes->push_back(static_cast<unsigned char>(gen() & 0xFF));
        return (*bytes)[i];
    };
}

// Output, masks 16 x 16, image P, one neutral texture mask at full mask.
MaskScene TextureScene(float intensity = 1.0f, Image image = opkit::Uniform(16, 16, kP), int size = 16)
{
    MaskScene s(size, size, std::move(image), size, size);
    s.texture(0, intensity);
    return s;
}

class SPTexture : public latest::EffectPassTest {};

TEST_F(SPTexture, UniformTextureOverAUniformImage)
{
    // 16 x 16: the map's radius is 0 and L = ((40000 + 20000 + 10000) x 5461) >> 14 = 23332.
    InstalledTexture texture(kSlot, 16, 16, 3, Colour(128, 64, 32));
    struct Case {
        const char* name;
        float intensity, luminance, contrast;
        Rgb want;
    };
    const Case cases[] = {{"intensity 1", 1.0f, 1.0f, 0.0f, {26526, 13263, 6631}},
                          {"intensity 0.5", 0.5f, 1.0f, 0.0f, {33263, 16631, 8315}},
                          {"luminance 2", 1.0f, 2.0f, 0.0f, {65535, 37514, 18757}},
                          {"contrast 1", 1.0f, 1.0f, 1.0f, {26527, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaskScene s = TextureScene(c.intensity);
        s.p.fTxtLuminance[0] = c.luminance;
        s.p.fTxtContrast[0] = c.contrast;
        ASSERT_EQ(s.run(), MP_SUCCESS);
        ExpectUniform(s, c.want, 1);
    }
}

TEST_F(SPTexture, ColourSourceMixesTextureAndImageColour)
{
    {
        InstalledTexture grey(kSlot, 16, 16, 3, Colour(64, 64, 64));
        struct Case {
            float source;
            Rgb want;
        };
        // 1: the texture's grey; 0: the image's hue at the texture's brightness.
        for (const Case& c : {Case{1.0f, {13263, 13263, 13263}}, Case{0.0f, {22737, 11368, 5684}}}) {
            SCOPED_TRACE(testing::Message() << "colour source " << c.source);
            MaskScene s = TextureScene();
            s.p.fTxtColorSource[0] = c.source;
            ASSERT_EQ(s.run(), MP_SUCCESS);
            ExpectUniform(s, c.want, 1);
        }
    }
    // A black pixel: the image's channel sum counts as 0.001, no NaN reaches the result.
    InstalledTexture texture(kSlot, 16, 16, 3, Colour(128, 64, 32));
    MaskScene s = TextureScene(1.0f, opkit::Uniform(16, 16, {0, 0, 0}));
    s.p.fTxtColorSource[0] = 0.5f;
    ASSERT_EQ(s.run(), MP_SUCCESS);
    ExpectUniform(s, {5, 2, 1}, 0);
}

TEST_F(SPTexture, QualitySamplePatterns)
{
    {
        InstalledTexture uniform(kSlot, 16, 16, 3, Colour(128, 64, 32));
        for (int quality = 0; quality <= 4; ++quality) {
            SCOPED_TRACE(testing::Message() << "quality " << quality);
            MaskScene s = TextureScene();
            s.p.iTxtTextureQuality[0] = quality;
            ASSERT_EQ(s.run(), MP_SUCCESS);
            ExpectUniform(s, {26526, 13263, 6631}, 1);
        }
    }
    // On a seeded texture the patterns differ; a quality outside 0..4 takes the nearest one.
    InstalledTexture seeded(kSlot, 37, 23, 3, Seeded(3));
    const Image noise = opkit::Noise(24, 24, 4);
    auto run = [&](int quality) {
        MaskScene s = TextureScene(1.0f, noise, 24);
        s.p.iTxtTextureQuality[0] = quality;
        s.p.fTxtScale[0] = 3.0f;
        EXPECT_EQ(s.run(), MP_SUCCESS);
        return s.dest;
    };
    const Image q0 = run(0), q4 = run(4);
    EXPECT_NE(q0, q4);
    EXPECT_EQ(run(7), q4);
    EXPECT_EQ(run(-1), q0);
}

TEST_F(SPTexture, OffsetOfOneTextureWidthWraps)
{
    InstalledTexture seeded(kSlot, 37, 23, 3, Seeded(8));
    const Image noise = opkit::Noise(24, 24, 9);
    auto run = [&](float offset) {
        MaskScene s = TextureScene(1.0f, noise, 24);
        s.p.fTxtOffsetH[0] = offset;
        EXPECT_EQ(s.run(), MP_SUCCESS);
        return s.dest;
    };
    const Image none = run(0.0f);
    EXPECT_LE(latest::MaxDifference(run(1.0f), none), 1);
    EXPECT_GT(latest::MaxDifference(run(0.5f), none), 100);
}

TEST_F(SPTexture, PhongAndGammaTables)
{
    MP_SPEffectParams p = latest::EmptyRecord();
    p.iWidth = p.iHeight = p.iMaskWidth = p.iMaskHeight = 16;
    latest::NeutralTexture(p, 3, nullptr);
    // ep = (0 x 255 + 1) x (256 / 257) x 0.2 + 1 = 1.19922.
    MP_CalcSPPhongTable(&p, 3);
    const MP_SPTextureTables& tables = MP_GetSPTextureTables();
    EXPECT_NEAR(tables.phong[0], 0.5f, 1e-5);
    EXPECT_NEAR(tables.phong[32768], 0.93552f, 1e-5);
    EXPECT_NEAR(tables.phong[65535], 1.5f, 1e-5);
    EXPECT_NEAR(tables.phong[32768], std::pow(32768.0 / 65535.0, 1.0 + 0.2 * 256.0 / 257.0) + 0.5, 1e-5);
    for (int a : {0, 1000, 32768, 65535}) {
        EXPECT_NEAR(tables.gammaR[a], a / 65535.0, 1e-5) << "gamma 0.5 is the identity";
        EXPECT_NEAR(tables.gammaB[a], a / 65535.0, 1e-5);
    }

    // Gamma R 0: er = 1.995; the others lose half of R's distance from 1: eg = eb = 0.5025.
    p.fTxtGammaR[3] = 0.0f;
    MP_CalcSPPhongTable(&p, 3);
    EXPECT_NEAR(tables.gammaR[32768], 0.25088f, 1e-5);
    EXPECT_NEAR(tables.gammaG[32768], 0.70589f, 1e-5);
    EXPECT_NEAR(tables.gammaB[32768], 0.70589f, 1e-5);

    // Specularity 256: s = 1 and ep = 256 x (256 / 257) x 0.2 + 1, a narrow highlight.
    p.fTxtSpecularity[3] = 256.0f;
    MP_CalcSPPhongTable(&p, 3);
    EXPECT_NEAR(tables.phong[60000], std::pow(60000.0 / 65535.0, 256.0 * 256.0 / 257.0 * 0.2 + 1.0) + 0.5, 1e-4);
}

// The UV map of a `width` x `height` grey texture whose value at column x is grey(x).
std::vector<unsigned char> UVMapOf(int width, int height, unsigned char (*grey)(int x, int width))
{
    InstalledTexture texture(kSlot, width, height, 3, [=](std::size_t i) {
        return grey(int((i / 3) % std::size_t(width)), width);
    });
    MP_SPEffectParams p = latest::EmptyRecord();
    p.iTxtTextureIdx[2] = kSlot;
    const unsigned char* uv = MP_CalcSPUVMap(&p, 2);
    EXPECT_NE(uv, nullptr);
    if (!uv) return {};
    return std::vector<unsigned char>(uv, uv + std::size_t(width) * std::size_t(height) * 3);
}

unsigned char UVByte(const std::vector<unsigned char>& uv, int width, int x, int y, int byte)
{
    return uv[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(byte)];
}

TEST_F(SPTexture, UVMapSlopes)
{
    // A step from 0 to 10 after column 249: below 500 columns a 7 x 7 window (210 >> 4), from 500 on 9 x 9
    // (360 >> 5).
    auto step = [](int x, int) -> unsigned char { return x < 250 ? 0 : 10; };
    struct Case {
        int width;
        int slope;
    };
    for (const Case& c : {Case{499, 141}, Case{500, 139}}) {
        SCOPED_TRACE(testing::Message() << "width " << c.width);
        const auto uv = UVMapOf(c.width, 8, step);
        ASSERT_FALSE(uv.empty());
        EXPECT_EQ(UVByte(uv, c.width, 249, 3, 0), c.slope);
        EXPECT_EQ(UVByte(uv, c.width, 249, 3, 1), 0);
        EXPECT_EQ(UVByte(uv, c.width, 249, 3, 2), 128);
        EXPECT_EQ(UVByte(uv, c.width, 252, 3, 1), 10);
    }

    // A uniform texture has no slope anywhere.
    const auto flat = UVMapOf(20, 9, [](int, int) -> unsigned char { return 77; });
    ASSERT_FALSE(flat.empty());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(UVByte(flat, 20, x, y, 0), 128);
            ASSERT_EQ(UVByte(flat, 20, x, y, 1), 77);
            ASSERT_EQ(UVByte(flat, 20, x, y, 2), 128);
        }

    // A strong step is limited to 127 either way; the wrap makes the texture's first column the step down.
    const auto strong = UVMapOf(16, 8, [](int x, int) -> unsigned char { return x < 8 ? 0 : 255; });
    ASSERT_FALSE(strong.empty());
    EXPECT_EQ(UVByte(strong, 16, 7, 2, 0), 255);
    EXPECT_EQ(UVByte(strong, 16, 0, 2, 0), 1);
    EXPECT_EQ(UVByte(strong, 16, 3, 2, 0), 128);

    // Slots that are not 8-bit RGB give no map.
    MP_SPEffectParams p = latest::EmptyRecord();
    p.iTxtTextureIdx[0] = kSlot;
    MP_FreeTexture(kSlot);
    EXPECT_EQ(MP_CalcSPUVMap(&p, 0), nullptr);
    InstalledTexture wide(kSlot, 8, 8, 6, static_cast<unsigned char>(9));
    EXPECT_EQ(MP_CalcSPUVMap(&p, 0), nullptr);
}

TEST_F(SPTexture, GradientFromTheLuminanceMap)
{
    // L(x, y) = 1000 x on 8 x 4: inside gx = 3 x 2000, at the edges the wrap gives 3 x (1000 - 7000) or
    // 3 x (0 - 6000); the rows wrap too, so gy is 0.
    const int W = 8, H = 4;
    MP_SPEffectParams p = latest::EmptyRecord();
    p.iWidth = W;
    p.iHeight = H;
    std::vector<unsigned short> work(std::size_t(W) * H * 3, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) work[std::size_t(y) * W + std::size_t(x)] = static_cast<unsigned short>(1000 * x);
    struct Case {
        float strength;
        int inside, edge;
    };
    for (const Case& c : {Case{1.0f, 33143, 31643}, Case{0.5f, 32955, 32205}}) {
        SCOPED_TRACE(testing::Message() << "strength " << c.strength);
        MP_CalcGradientFromLuminanceMap(&p, work.data(), 0, 0, W, H, 1, c.strength);
        const unsigned short* g = work.data() + std::size_t(W) * H;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::size_t at = (std::size_t(y) * W + std::size_t(x)) * 2;
                EXPECT_EQ(g[at], (x == 0 || x == W - 1) ? c.edge : c.inside) << x << ", " << y;
                EXPECT_EQ(g[at + 1], 32768) << x << ", " << y;
            }
    }

    // Rows: L(x, y) = 1000 y; a window of one row with margin 1 covers rows 0..2 and leaves row 3 alone.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) work[std::size_t(y) * W + std::size_t(x)] = static_cast<unsigned short>(1000 * y);
    std::fill(work.begin() + W * H, work.end(), 7);
    MP_CalcGradientFromLuminanceMap(&p, work.data(), 0, 1, W, 2, 1, 1.0f);
    const unsigned short* g = work.data() + std::size_t(W) * H;
    auto gy = [&](int y) { return g[(std::size_t(y) * W + 3) * 2 + 1]; };
    EXPECT_EQ(gy(1), 32768 + (6000 >> 4));
    EXPECT_EQ(gy(0), 32768 - (6000 >> 4)) << "row 0 reads row 3 above it: 3 x (1000 - 3000)";
    EXPECT_EQ(gy(2), 32768 + (6000 >> 4));
    EXPECT_EQ(gy(3), 7) << "outside the window and its margin";

    // The map built for rows 0..2 only: a neighbour outside it reads the row itself.
    MP_CalcGradientFromLuminanceMap(&p, work.data(), 0, 1, W, 2, 1, 1.0f, 0, 0, W, 3);
    EXPECT_EQ(gy(0), 32768 + (3000 >> 4)) << "3 x (1000 - 0)";
    EXPECT_EQ(gy(1), 32768 + (6000 >> 4));
    EXPECT_EQ(gy(2), 32768 + (3000 >> 4)) << "row 3 is outside: 3 x (2000 - 1000)";
}

TEST_F(SPTexture, PerspectiveRamps)
{
    struct Case {
        float q;
        std::vector<float> want;
    };
    const Case cases[] = {
        {0.25f, {0.0f, 0.125f, 0.25f, 0.375f, 0.5f}},
        {0.5f, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        // The peak at the left edge reaches 1.25, so both ramps are divided by their summed maxima.
        {1.0f, {1.0f, 0.8f, 0.6f, 0.4f, 0.2f}},
        {-0.25f, {0.625f, 0.5f, 0.375f, 0.25f, 0.125f}},
        // From -0.5 on the peak moves from the left edge (-0.5) to the right (-1).
        {-1.0f, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {-0.5f, {1.0f, 0.8f, 0.6f, 0.4f, 0.2f}},
        {0.0f, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "q " << c.q);
        std::vector<float> h(5, -9.0f), v(5, -9.0f);
        MP_CalcSPTextureRamps(c.q, 0.0f, 5, 5, h.data(), v.data());
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(h[std::size_t(i)], c.want[std::size_t(i)], 1e-6) << i;
            EXPECT_EQ(v[std::size_t(i)], 0.0f) << i;
        }
        // The vertical ramp follows the same rules.
        MP_CalcSPTextureRamps(0.0f, c.q, 5, 5, h.data(), v.data());
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(v[std::size_t(i)], c.want[std::size_t(i)], 1e-6) << i;
    }

    // H = V = 0.5: each peaks at 1, the sum 2 halves both.
    std::vector<float> h(7), v(5);
    MP_CalcSPTextureRamps(0.5f, 0.5f, 7, 5, h.data(), v.data());
    EXPECT_FLOAT_EQ(h[6], 0.5f);
    EXPECT_FLOAT_EQ(v[4], 0.5f);

    // Whatever the perspective, every texture position stays finite: the pass gives the same bytes twice and
    // differs from no perspective.
    InstalledTexture seeded(kSlot, 37, 23, 3, Seeded(12));
    const Image noise = opkit::Noise(24, 24, 13);
    auto run = [&](float ph, float pv) {
        MaskScene s = TextureScene(1.0f, noise, 24);
        s.p.fTxtPerspectiveH[0] = ph;
        s.p.fTxtPerspectiveV[0] = pv;
        s.p.iTxtTextureQuality[0] = 4;
        EXPECT_EQ(s.run(), MP_SUCCESS);
        return s.dest;
    };
    for (float q : {0.5f, 1.0f, -1.0f, 0.75f}) {
        SCOPED_TRACE(testing::Message() << "perspective " << q);
        const Image once = run(q, q);
        EXPECT_EQ(run(q, q), once);
        EXPECT_NE(once, run(0.0f, 0.0f));
    }
}

TEST_F(SPTexture, SkippedTextureMasks)
{
    const Image noise = opkit::Noise(16, 16, 14);
    InstalledTexture texture(kSlot, 16, 16, 3, Colour(128, 64, 32));
    InstalledTexture wide(kSlot + 1, 8, 8, 6, static_cast<unsigned char>(200));   // 16-bit RGB
    InstalledTexture narrow(kSlot + 3, 8, 8, 1, static_cast<unsigned char>(200));   // 8-bit grey
    MP_FreeTexture(kSlot + 2);
    struct Case {
        const char* name;
        void (*spoil)(MaskScene&);
    };
    const Case cases[] = {
        {"slot 1024", [](MaskScene& s) { s.p.iTxtTextureIdx[0] = 1024; }},
        {"slot -1", [](MaskScene& s) { s.p.iTxtTextureIdx[0] = -1; }},
        {"empty slot", [](MaskScene& s) { s.p.iTxtTextureIdx[0] = kSlot + 2; }},
        {"16-bit slot", [](MaskScene& s) { s.p.iTxtTextureIdx[0] = kSlot + 1; }},
        {"grey slot", [](MaskScene& s) { s.p.iTxtTextureIdx[0] = kSlot + 3; }},
        {"active 2", [](MaskScene& s) { s.p.bTxtActive[0] = 2; }},
        {"intensity 0", [](MaskScene& s) { s.p.fTxtIntensity[0] = 0.0f; }},
        {"no mask", [](MaskScene& s) { s.txtMasks[0].clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaskScene s = TextureScene(1.0f, noise);
        c.spoil(s);
        ASSERT_EQ(s.run(), MP_SUCCESS);
        EXPECT_EQ(s.dest, noise);
    }
}

TEST_F(SPTexture, OnePixelOutput)
{
    // The texture scale divides by the longer side less 1, which is 0 here; held to 1, the pixel reads the texture
    // half a texture away from its origin, where it is grey 200 (texel (0, 0) alone is black). An infinite
    // scale would read texel (0, 0).
    {
        InstalledTexture grey(kSlot, 16, 16, 3, static_cast<unsigned char>(200));
        MaskScene s = TextureScene();
        ASSERT_EQ(s.run(), MP_SUCCESS);
        const Rgb want = s.at(5, 5);
        MP_FreeTexture(kSlot);
        InstalledTexture marked(kSlot, 16, 16, 3, [](std::size_t i) { return static_cast<unsigned char>(i < 3 ? 0 : 200); });
        MaskScene one = TextureScene(1.0f, opkit::Uniform(1, 1, kP), 1);
        ASSERT_EQ(one.run(), MP_SUCCESS);
        EXPECT_EQ(one.at(0, 0), want);
    }
    // With a uniform texture the position does not matter: the pixel is the 16 x 16 result.
    InstalledTexture texture(kSlot, 16, 16, 3, Colour(128, 64, 32));
    MaskScene s = TextureScene(1.0f, opkit::Uniform(1, 1, kP), 1);
    ASSERT_EQ(s.run(), MP_SUCCESS);
    ExpectNear(s.at(0, 0), {26526, 13263, 6631}, 1);
}

}   // namespace
