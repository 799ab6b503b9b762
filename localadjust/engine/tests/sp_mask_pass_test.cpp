// Composite and texture masks inside the whole effect pass: their order, the work buffer they leave for
// Beauty, the timing lines, threads, in-place runs and the brush window.

#include "sp_effects.h"

#include "localadjust_test_support.h"
#include "operator_test_kit.h"

#include "driver_frame.h"
#include "mp_alloc.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

using latest::MaskScene;
using opkit::Image;
using opkit::InstalledTexture;

constexpr int kSlot = 800;

auto Seeded(unsigned seed)
{
    return [seed](std::size_t i) { return static_cast<unsigned char>((i * 2654435761u + seed * 40503u) >> 13); };
}

class SPMaskPass : public latest::EffectPassTest {};

TEST_F(SPMaskPass, TexturesSeeTheCompositedPixels)
{
    InstalledTexture texture(kSlot, 37, 23, 3, Seeded(1));
    const int w = 60, h = 50;
    const Image noise = opkit::Noise(w, h, 2), picture = opkit::Noise(w, h, 3);
    auto prepare = [&](MaskScene& s, bool composite, bool texture) {
        if (composite) s.composite(0, picture, 0.8f);
        if (texture) {
            s.texture(0, 0.9f);
            s.p.fTxtImageStructure[0] = 1.0f;
            s.p.fTxtDistortH[0] = 0.7f;
        }
    };
    MaskScene both(w, h, noise, w, h);
    prepare(both, true, true);
    ASSERT_EQ(both.run(), MP_SUCCESS);

    MaskScene first(w, h, noise, w, h);
    prepare(first, true, false);
    ASSERT_EQ(first.run(), MP_SUCCESS);
    MaskScene second(w, h, first.dest, w, h);
    prepare(second, false, true);
    ASSERT_EQ(second.run(), MP_SUCCESS);
    EXPECT_EQ(both.dest, second.dest);

    MaskScene textureAlone(w, h, noise, w, h);
    prepare(textureAlone, false, true);
    ASSERT_EQ(textureAlone.run(), MP_SUCCESS);
    EXPECT_NE(both.dest, textureAlone.dest);
}

TEST_F(SPMaskPass, BeautyReusesTheTextureMap)
{
    InstalledTexture texture(kSlot, 16, 16, 3, Seeded(4));
    // 160 x 120: radius 3 for both maps, blurred as 2 + 1 by the texture path and 1 + 1 + 1 by Beauty. (At
    // 200 x 150 the radius is 4, which both split as 2 + 2, so the two maps would be the same.)
    const int w = 160, h = 120;
    const Image noise = opkit::Noise(w, h, 5);
    // A texture mask that paints nothing still leaves its map (radius 3, 2 passes) for Beauty.
    MaskScene s(w, h, noise, w, h);
    s.texture(0, 1.0f, latest::UniformMask(w, h, 0));
    s.effect(eFX_BEAUTY, 1.0f);
    ASSERT_EQ(s.run(), MP_SUCCESS);
    EXPECT_LE(latest::MaxDifference(s.dest, latest::BlurredMapOracle(eFX_BEAUTY, noise, w, h, 1.0f, 3, 2)), 2);

    MaskScene alone(w, h, noise, w, h);
    alone.effect(eFX_BEAUTY, 1.0f);
    ASSERT_EQ(alone.run(), MP_SUCCESS);
    EXPECT_LE(latest::MaxDifference(alone.dest, latest::BlurredMapOracle(eFX_BEAUTY, noise, w, h, 1.0f, 3, 3)), 2);
    EXPECT_NE(alone.dest, s.dest);

    // Blur overwrites the work buffer: Beauty builds its own map from Blur's result.
    MaskScene blurred(w, h, noise, w, h);
    blurred.texture(0, 1.0f, latest::UniformMask(w, h, 0));
    blurred.effect(eFX_BLUR, 0.6f);
    blurred.effect(eFX_BEAUTY, 1.0f);
    ASSERT_EQ(blurred.run(), MP_SUCCESS);
    MaskScene blurOnly(w, h, noise, w, h);
    blurOnly.effect(eFX_BLUR, 0.6f);
    ASSERT_EQ(blurOnly.run(), MP_SUCCESS);
    MaskScene beautyAfter(w, h, blurOnly.dest, w, h);
    beautyAfter.effect(eFX_BEAUTY, 1.0f);
    ASSERT_EQ(beautyAfter.run(), MP_SUCCESS);
    EXPECT_EQ(blurred.dest, beautyAfter.dest);
}

TEST_F(SPMaskPass, TimingLines)
{
    InstalledTexture texture(kSlot, 16, 16, 3, Seeded(6));
    const Image noise = opkit::Noise(24, 20, 7);
    MaskScene s(24, 20, noise, 24, 20);
    s.composite(0, opkit::Noise(24, 20, 8));
    s.texture(0);
    s.texture(1);
    MP_UI_SetLogOutput(1);
    testing::internal::CaptureStdout();
    ASSERT_EQ(s.run(), MP_SUCCESS);
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetLogOutput(0);
    const std::regex line(R"( *\d+\.\d\d ms - ([^\r\n]*) \r\n)");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    // The second texture mask reuses the map, blur and gradient of the first.
    const std::vector<std::string> want = {
        "Composite create table",
        "Compositemask: 0 - Active: 1 - Scale:1.000000 - Scroll H:0.000000 V:0.000000",
        "MP_CalcSPLuminanceMap",
        "MP_MT_BlurUnsignedShortBufferKernelSize",
        "MP_CalcGradientFromLuminanceMap",
        "Phongtable",
        "Create UV-Map",
        "Texturemask: 0 - Index:800 - Scale:1.000000 - Phong:1.000000",
        "Phongtable",
        "Create UV-Map",
        "Texturemask: 1 - Index:800 - Scale:1.000000 - Phong:1.000000",
        "MP_UI_CalcSPEffects Full"};
    EXPECT_EQ(names, want) << out;

    testing::internal::CaptureStdout();
    ASSERT_EQ(s.run(), MP_SUCCESS);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Two composite and two texture masks with every option that changes the workers' paths.
MaskScene BusyScene(const Image& image, int w, int h, int mw, int mh)
{
    MaskScene s(w, h, image, mw, mh);
    s.composite(0, opkit::Noise(mw, mh, 21), 0.8f, latest::NoiseMask(mw, mh, 22));
    s.p.bComTiling[0] = 1;
    s.p.fComZoom[0] = 0.8f;
    s.p.fComScrollH[0] = 0.3f;
    s.composite(2, opkit::Noise(mw, mh, 23), 0.6f, latest::NoiseMask(mw, mh, 24));
    s.p.iComLayerFX[2] = 9;
    s.p.fComLuminance[2] = 1.4f;
    for (int t : {1, 4}) {
        s.texture(t, 0.9f, latest::NoiseMask(mw, mh, unsigned(30 + t)));
        s.p.iTxtTextureQuality[t] = 4;
        s.p.fTxtPerspectiveH[t] = 0.3f;
        s.p.fTxtPerspectiveV[t] = -0.6f;
        s.p.fTxtDistortH[t] = 0.5f;
        s.p.fTxtImageStructure[t] = 1.5f;
        s.p.fTxtSpecularity[t] = 64.0f;
        s.p.iTxtLayerFX[t] = 13;
    }
    s.p.fTxtScale[4] = 4.0f;
    s.p.iTxtLayerFX[4] = 0;
    return s;
}

TEST_F(SPMaskPass, SameBytesForAnyThreadCountAndInPlace)
{
    InstalledTexture texture(kSlot, 37, 23, 3, Seeded(9));
    const Image noise = opkit::Noise(67, 45, 10);
    MP_FrameSetThreadCount(1);
    MaskScene one = BusyScene(noise, 67, 45, 50, 40);
    ASSERT_EQ(one.run(), MP_SUCCESS);
    EXPECT_GT(latest::MaxDifference(one.dest, noise), 1000);

    MP_FrameSetThreadCount(7);
    MaskScene seven = BusyScene(noise, 67, 45, 50, 40);
    ASSERT_EQ(seven.run(), MP_SUCCESS);
    EXPECT_EQ(seven.dest, one.dest);

    MaskScene inPlace = BusyScene(noise, 67, 45, 50, 40);
    MP_SPEffectParams& p = inPlace.record();
    p.pDest = inPlace.source.data();
    ASSERT_EQ(MP_UI_CalcSPEffects(&p), MP_SUCCESS);
    EXPECT_EQ(inPlace.source, one.dest);
}

TEST_F(SPMaskPass, BrushWindow)
{
    InstalledTexture texture(kSlot, 37, 23, 3, Seeded(11));
    const Image noise = opkit::Noise(64, 64, 12);
    for (bool composite : {true, false}) {
        SCOPED_TRACE(composite ? "composite" : "texture");
        auto scene = [&] {
            MaskScene s(64, 64, noise, 64, 64);
            if (composite) s.composite(0, opkit::Noise(64, 64, 13), 0.9f);
            else s.texture(0, 0.9f);
            s.p.fTxtImageStructure[0] = 1.0f;
            s.dest = noise;   // the painter's result buffer holds the image beyond the window
            return s;
        };
        MaskScene whole = scene();
        ASSERT_EQ(whole.run(), MP_SUCCESS);
        // fBrushScale 4 / 512 reaches 4 mask pixels: the window [4, 12) x [4, 12), away from the edges.
        MaskScene window = scene();
        window.p.iBrushX = window.p.iBrushY = 8;
        window.p.fBrushScale = 4.0f / 512.0f;
        ASSERT_EQ(window.run(), MP_SUCCESS);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
                const opkit::Rgb want = inside ? whole.at(x, y) : opkit::PixelAt(noise, 64, x, y);
                ASSERT_EQ(window.at(x, y), want) << x << ", " << y;
            }
    }
}

TEST_F(SPMaskPass, BrushWindowAtTheEdgeReadsOnlyItsOwnMap)
{
    // A window at the image corner: the gradient's wrapped neighbours lie outside the map the window built.
    // Poisoning the scratch differently must not change a byte.
    InstalledTexture texture(kSlot, 37, 23, 3, Seeded(14));
    const int w = 120, h = 90;
    const Image noise = opkit::Noise(w, h, 15);
    auto run = [&](int poison) {
        MaskScene s(w, h, noise, w, h);
        s.texture(0, 1.0f);
        // A faint relief, so the light follows the gradient instead of saturating at the table's end.
        s.p.fTxtImageStructure[0] = 0.005f;
        s.p.fTxtSpecularity[0] = 8.0f;
        s.effect(eFX_BEAUTY, 1.0f);
        s.p.iBrushX = 3;
        s.p.iBrushY = 2;
        s.p.fBrushScale = 6.0f / 512.0f;
        s.dest = noise;
        MP_TestPoisonAllocations(poison);
        EXPECT_EQ(s.run(), MP_SUCCESS);
        MP_TestPoisonAllocations(-1);
        return s.dest;
    };
    const Image zeros = run(0x00);
    EXPECT_EQ(run(0xFF), zeros);
    EXPECT_NE(opkit::PixelAt(zeros, w, 0, 0), opkit::PixelAt(noise, w, 0, 0)) << "the corner was painted";
}

}   // namespace
