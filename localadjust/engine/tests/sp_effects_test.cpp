/*
 * Tests the selective-effects pass MP_UI_CalcSPEffects and several helpers built around it. A
 * Scene owns the output, original and destination images and one mask per effect, and `record()`
 * points an MP_SPEffectParams at them before each call. Tests switch effects on, run the pass and
 * compare pixels with worked values, independent oracles, or chained single-effect runs. The cases
 * cover per-effect results, effect order, skip rules, brush windows, in-place runs, thread-count
 * independence, failure codes with allocation counts, logging, the luminance map and
 * MP_SPApplyToImage.
 */
#include "sp_effects.h"

#include "localadjust_test_support.h"
#include "operator_test_kit.h"

#include "blur_family.h"
#include "driver_frame.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace {

using opkit::Image;
using opkit::Rgb;
using latest::Mask;

// kP is the source colour and kO the original colour in most scenes.
constexpr Rgb kP{40000, 20000, 10000};
constexpr Rgb kO{10000, 30000, 50000};

// An output image, its original and destination, and one mask per effect; record() points a record at them.
struct Scene {
    int width, height, maskWidth, maskHeight;
    Image original, source, dest;
    std::array<Mask, MP_SP_EFFECT_COUNT> masks;
    MP_SPEffectParams p = latest::EmptyRecord();

    // `dest` is declared after `source`, so `source` already holds the moved-in image when `dest`
    // reads its size.
    Scene(int w, int h, Image src, Image orig, int mw = 8, int mh = 8)
        : width(w), height(h), maskWidth(mw), maskHeight(mh), original(std::move(orig)), source(std::move(src)),
          dest(source.size(), 0)
    {
        p.iWidth = w;
        p.iHeight = h;
        p.iMaskWidth = mw;
        p.iMaskHeight = mh;
    }
    // Effect e on with a full mask (or the given one).
    void on(int e, float intensity, Mask mask = {})
    {
        // An empty mask argument means a full 65535 mask at the scene's mask size.
        masks[std::size_t(e)] = mask.empty() ? latest::UniformMask(maskWidth, maskHeight, 65535) : std::move(mask);
        p.bActive[e] = 1;
        p.fIntensity[e] = intensity;
    }
    MP_SPEffectParams& record()
    {
        p.pOriginal = original.data();
        p.pSource = source.data();
        p.pDest = dest.data();
        for (int e = 0; e < MP_SP_EFFECT_COUNT; ++e)
            p.pMask[e] = masks[std::size_t(e)].empty() ? nullptr : masks[std::size_t(e)].data();
        return p;
    }
    int run() { return MP_UI_CalcSPEffects(&record()); }
    Rgb at(int x, int y) const { return opkit::PixelAt(dest, width, x, y); }
};

// A 4 × 4 scene with a kP source, a kO original and the default 8 × 8 masks.
Scene PixelScene() { return Scene(4, 4, opkit::Uniform(4, 4, kP), opkit::Uniform(4, 4, kO)); }

class SPEffects : public latest::EffectPassTest {};

void ExpectNear(const Rgb& got, const Rgb& want, int tolerance)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_LE(std::abs(int(got[std::size_t(k)]) - int(want[std::size_t(k)])), tolerance)
            << "channel " << k << ": " << got[std::size_t(k)] << " against " << want[std::size_t(k)];
}

TEST_F(SPEffects, EachEffectOnTheTestPixel)
{
    struct Case {
        int effect;
        Rgb full, half;
        int tolerance;   // 0: exact
    };
    const Case cases[] = {
        {eFX_ORIGINALBLEND, {10001, 29999, 49997}, {25001, 24999, 29997}, 0},
        {eFX_EXPOSE, {9059, 566, 35}, {24529, 10283, 5017}, 1},
        {eFX_EXPOSE_NEG, {57934, 48736, 41015}, {48967, 34368, 25507}, 1},
        {eFX_COLORINTENSITY, {65535, 13334, 0}, {56664, 16666, 0}, 0},
        {eFX_COLORINTENSITY_NEG, {23334, 23332, 23332}, {31667, 21666, 16665}, 0},
        {eFX_COLORSHIFT, {7779, 23333, 38887}, {23890, 21666, 24442}, 1},
        {eFX_CONTRAST, {47232, 7233, 0}, {43616, 13617, 0}, 0},
        {eFX_CONTRAST_NEG, {32767, 32766, 32765}, {36383, 26382, 21382}, 0},
    };
    for (const Case& c : cases) {
        for (const float intensity : {1.0f, 0.5f}) {
            SCOPED_TRACE(testing::Message() << "effect " << c.effect << " at " << intensity);
            Scene s = PixelScene();
            s.on(c.effect, intensity);
            ASSERT_EQ(s.run(), MP_SUCCESS);
            // Pixel (1, 2) is arbitrary: a uniform source, original and mask should give the same
            // result everywhere, as the next line checks.
            ExpectNear(s.at(1, 2), intensity == 1.0f ? c.full : c.half, c.tolerance);
            EXPECT_EQ(s.dest, opkit::Uniform(4, 4, s.at(0, 0))) << "every pixel alike";
        }
    }
}

TEST_F(SPEffects, RedeyesPullsRedOnly)
{
    struct Case {
        Rgb in;
        float intensity;
        Rgb out;
    };
    // Only red is pulled down: green and blue must come back exactly, and a neutral grey or black
    // pixel is left alone.
    const Case cases[] = {
        {{50000, 10000, 8000}, 1.0f, {9001, 10000, 8000}},
        {{50000, 10000, 8000}, 0.5f, {29502, 10000, 8000}},
        {{30000, 30000, 30000}, 1.0f, {30000, 30000, 30000}},   // neutral grey
        {{0, 0, 0}, 1.0f, {0, 0, 0}},                           // no green and blue: a = 0.001
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in[0] << "/" << c.in[1] << "/" << c.in[2] << " at " << c.intensity);
        Scene s(4, 4, opkit::Uniform(4, 4, c.in), opkit::Uniform(4, 4, kO));
        s.on(eFX_REDEYES, c.intensity);
        ASSERT_EQ(s.run(), MP_SUCCESS);
        const Rgb got = s.at(2, 1);
        EXPECT_LE(std::abs(int(got[0]) - int(c.out[0])), 1) << got[0];
        EXPECT_EQ(got[1], c.out[1]);
        EXPECT_EQ(got[2], c.out[2]);
    }
}

TEST_F(SPEffects, SharpenRaisesTheLocalContrast)
{
    for (const auto& [intensity, centre, beside] :
         {std::tuple{1.0f, 40585, 14041}, std::tuple{0.5f, 35292, 17021}}) {
        SCOPED_TRACE(intensity);
        // A single 30000 pixel sits at the centre of a 20000 grey field, so sharpening raises the
        // centre to about 40585 and lowers its neighbour to about 14041.
        Scene s(5, 5, opkit::GreyWithPixel(5, 5, 20000, 2, 2, 30000), opkit::Uniform(5, 5, kO));
        s.on(eFX_SHARPEN, intensity);
        ASSERT_EQ(s.run(), MP_SUCCESS);
        ExpectNear(s.at(2, 2), {Rgb::value_type(centre), Rgb::value_type(centre), Rgb::value_type(centre)}, 1);
        ExpectNear(s.at(1, 2), {Rgb::value_type(beside), Rgb::value_type(beside), Rgb::value_type(beside)}, 1);
        EXPECT_EQ(s.at(0, 0), (Rgb{20000, 20000, 20000})) << "no bright pixel in its neighbourhood";
    }

    // A pixel whose luminance is 0 beside a bright one: its local contrast would divide by zero; it stays.
    Image dark = opkit::GreyWithPixel(3, 3, 30000, 1, 1, 0);
    // The centre pixel becomes {1, 1, 0}, which the comment above treats as luminance 0. The check
    // below expects it to come back unchanged.
    opkit::SetPixel(dark, 3, 1, 1, {1, 1, 0});
    Scene s(3, 3, dark, opkit::Uniform(3, 3, kO));
    s.on(eFX_SHARPEN, 1.0f);
    ASSERT_EQ(s.run(), MP_SUCCESS);
    EXPECT_EQ(s.at(1, 1), (Rgb{1, 1, 0}));
}

// The pass's own map for these effects: radius max(3, trunc(longest side x 0.02)), 3 passes.
opkit::Image BlurredMapOracle(int effect, const Image& src, int w, int h, float intensity)
{
    // For a 40 × 30 image the radius is max(3, trunc(40 × 0.02)) = max(3, 0) = 3.
    return latest::BlurredMapOracle(effect, src, w, h, intensity, std::max(3, int(float(std::max(w, h)) * 0.02f)), 3);
}

TEST_F(SPEffects, BlurredMapEffects)
{
    struct Case {
        int effect;
        void (*driver)(const MP_SPEffectParams*, int, int, int, int, int, const int*, const int*,
                       const unsigned short*);
        int uniformResult, tolerance;
    };
    const Case cases[] = {{eFX_DETAILS, MP_CalcSPEffects_Details, 19774, 3},
                          {eFX_DETAILS_NEG, MP_CalcSPEffects_Details_Neg, 19970, 2},
                          {eFX_BEAUTY, MP_CalcSPEffects_Beauty, 19963, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        // The gains on grey 20000 against a map of 19998, through the driver with the map handed in.
        Scene flat(16, 16, opkit::Uniform(16, 16, {20000, 20000, 20000}), opkit::Uniform(16, 16, kO));
        flat.on(c.effect, 1.0f);
        // The driver is called alone, outside the pass, so the destination is preloaded with the
        // source by hand. `record()` then re-points the record at the new buffer.
        flat.dest = flat.source;
        const Mask map(16 * 16, 19998);
        std::vector<int> lookup(16);
        // Output index i reads mask index i / 2, mapping the 16 output pixels onto the 8 mask
        // pixels in both directions.
        for (int i = 0; i < 16; ++i) lookup[std::size_t(i)] = i / 2;
        c.driver(&flat.record(), c.effect, 0, 0, 16, 16, lookup.data(), lookup.data(), map.data());
        const auto v = Rgb::value_type(c.uniformResult);
        ExpectNear(flat.at(7, 9), {v, v, v}, c.tolerance);
        ExpectNear(flat.at(0, 15), {v, v, v}, c.tolerance);

        // The whole pass against the map made and blurred independently.
        const Image noise = opkit::Noise(40, 30, 11);
        Scene s(40, 30, noise, opkit::Uniform(40, 30, kO));
        s.on(c.effect, 1.0f);
        ASSERT_EQ(s.run(), MP_SUCCESS);
        const Image want = BlurredMapOracle(c.effect, noise, 40, 30, 1.0f);
        int worst = 0;
        // The worst per-channel difference over the whole image is compared with a 2-unit
        // allowance.
        for (std::size_t i = 0; i < want.size(); ++i) worst = std::max(worst, std::abs(int(s.dest[i]) - int(want[i])));
        EXPECT_LE(worst, 2) << "single against double precision";
    }
}

TEST_F(SPEffects, BlurBlendsTowardsTheBoxBlurredSource)
{
    const int w = 40, h = 30;
    const Image noise = opkit::Noise(w, h, 5);
    Image blurred(noise.size());
    // The reference blur uses max(w, h) / 10 = 4 as its first argument for this 40 × 30 image.
    ASSERT_EQ(MP_MT_BoxBlurRGB48(std::max(w, h) / 10, 2, w, h, noise.data(), blurred.data(), 6, 6), MP_SUCCESS);
    Scene s(w, h, noise, opkit::Uniform(w, h, kO));
    s.on(eFX_BLUR, 1.0f);
    ASSERT_EQ(s.run(), MP_SUCCESS);
    Image want(noise.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        want[i] = static_cast<unsigned short>((noise[i] * 1u + blurred[i] * 16383u) >> 14);
    EXPECT_EQ(s.dest, want);
}

TEST_F(SPEffects, MaskZeroAndSkippedEffectsLeaveTheCopy)
{
    // A mask whose column 0 is 0 keeps output columns 0..2 (trunc(8 x / 20) = 0) byte for byte.
    Mask columnOff = latest::UniformMask(8, 8, 65535);
    // Zeroing mask column 0 covers output columns 0..2, since x = 3 already reads trunc(24 / 20) =
    // 1.
    for (int y = 0; y < 8; ++y) columnOff[std::size_t(y) * 8] = 0;
    const Image noise = opkit::Noise(20, 20, 3);
    for (int e = 0; e < MP_SP_EFFECT_COUNT; ++e) {
        SCOPED_TRACE(e);
        Scene s(20, 20, noise, opkit::Noise(20, 20, 4));
        s.on(e, 1.0f, columnOff);
        ASSERT_EQ(s.run(), MP_SUCCESS);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(s.at(x, y), opkit::PixelAt(noise, 20, x, y));
        // Every effect must change something outside the masked-off columns, or the byte-for-byte
        // check above would prove nothing.
        EXPECT_NE(s.dest, noise) << "the rest changes";
    }

    struct Skip {
        const char* what;
        int active;
        float intensity;
        bool mask;
    };
    // An infinite intensity is skipped, while 1e9 counts as 1 in the next test. An active flag of
    // 2 is skipped like 0.
    const Skip skips[] = {{"intensity 0", 1, 0.0f, true},
                          {"negative intensity", 1, -0.5f, true},
                          {"intensity not a number", 1, std::numeric_limits<float>::quiet_NaN(), true},
                          {"infinite intensity", 1, std::numeric_limits<float>::infinity(), true},
                          {"inactive", 0, 1.0f, true},
                          {"active 2", 2, 1.0f, true},
                          {"no mask", 1, 1.0f, false}};
    for (const Skip& k : skips) {
        SCOPED_TRACE(k.what);
        Scene s = PixelScene();
        for (int e = 0; e < MP_SP_EFFECT_COUNT; ++e) {
            // `on` sets active 1 and the intensity. Active is then overridden, and the mask is
            // dropped for the "no mask" case.
            s.on(e, k.intensity);
            s.p.bActive[e] = k.active;
            if (!k.mask) s.masks[std::size_t(e)].clear();
        }
        ASSERT_EQ(s.run(), MP_SUCCESS);
        EXPECT_EQ(s.dest, s.source);
    }
}

// Any finite intensity above 1 gives the same bytes as exactly 1.
TEST_F(SPEffects, IntensityAboveOneCountsAsOne)
{
    for (const int e : {int(eFX_ORIGINALBLEND), int(eFX_CONTRAST), int(eFX_EXPOSE), int(eFX_DETAILS)}) {
        SCOPED_TRACE(e);
        Scene one(16, 16, opkit::Noise(16, 16, 8), opkit::Noise(16, 16, 9));
        one.on(e, 1.0f);
        ASSERT_EQ(one.run(), MP_SUCCESS);
        Scene big(16, 16, opkit::Noise(16, 16, 8), opkit::Noise(16, 16, 9));
        big.on(e, 1e9f);
        ASSERT_EQ(big.run(), MP_SUCCESS);
        EXPECT_EQ(big.dest, one.dest);
    }
}

TEST_F(SPEffects, FixedOrder)
{
    const int w = 24, h = 20;
    const Image noise = opkit::Noise(w, h, 21);
    const Image original = opkit::Noise(w, h, 22);
    // Blur runs first, OriginalBlend second: the result is the original, not the blurred image.
    Scene both(w, h, noise, original);
    both.on(eFX_BLUR, 1.0f);
    both.on(eFX_ORIGINALBLEND, 1.0f);
    ASSERT_EQ(both.run(), MP_SUCCESS);
    int worst = 0;
    for (std::size_t i = 0; i < original.size(); ++i)
        worst = std::max(worst, std::abs(int(both.dest[i]) - int(original[i])));
    // A full OriginalBlend after the blur keeps only 1/16384 of the blurred pixels, so the result
    // is within a few units of the original.
    EXPECT_LE(worst, 4);

    // Sharpen runs last, on the blended pixels.
    Scene blendSharpen(w, h, noise, original);
    blendSharpen.on(eFX_ORIGINALBLEND, 1.0f);
    blendSharpen.on(eFX_SHARPEN, 1.0f);
    ASSERT_EQ(blendSharpen.run(), MP_SUCCESS);
    Scene blend(w, h, noise, original);
    blend.on(eFX_ORIGINALBLEND, 1.0f);
    ASSERT_EQ(blend.run(), MP_SUCCESS);
    Scene sharpenAfter(w, h, blend.dest, original);
    sharpenAfter.on(eFX_SHARPEN, 1.0f);
    ASSERT_EQ(sharpenAfter.run(), MP_SUCCESS);
    // A combined run must match running the blend first and then sharpening its output, which
    // shows Sharpen reads the blended pixels.
    EXPECT_EQ(blendSharpen.dest, sharpenAfter.dest);

    // The timing lines follow the order, with none for the contrast effects and the whole call last.
    Scene all(w, h, noise, original);
    for (int e = 0; e < MP_SP_EFFECT_COUNT; ++e) all.on(e, 0.7f);
    MP_UI_SetLogOutput(1);
    testing::internal::CaptureStdout();
    ASSERT_EQ(all.run(), MP_SUCCESS);
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetLogOutput(0);
    // Each timing line is some padding, a time with two decimals, "ms - ", the routine name and a
    // CRLF. The first group captures the name.
    const std::regex line(R"( *\d+\.\d\d ms - (\S+) \r\n)");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    // The contrast effects produce no timing line, so twelve names are expected, in the pass's
    // fixed order.
    const std::vector<std::string> want = {
        "MP_CalcSPEffects_Blur",       "MP_CalcSPEffects_OriginalBlend", "MP_CalcSPEffects_Redeyes",
        "MP_CalcSPEffects_Beauty",     "MP_CalcSPEffects_Expose",        "MP_CalcSPEffects_Expose_Neg",
        "MP_CalcSPEffects_Details",    "MP_CalcSPEffects_Details_Neg",   "MP_CalcSPEffects_ColorShift",
        "MP_CalcSPEffects_ColorIntensity", "MP_CalcSPEffects_ColorIntensity_Neg", "MP_CalcSPEffects_Sharpen"};
    EXPECT_EQ(names, want) << out;
    // The `$` anchor demands that the whole-call line comes last in the output.
    EXPECT_TRUE(std::regex_search(out, std::regex(R"( *\d+\.\d\d ms - MP_UI_CalcSPEffects Full \r\n$)"))) << out;

    // The log off: nothing.
    Scene quiet(w, h, noise, original);
    quiet.on(eFX_DETAILS, 1.0f);
    testing::internal::CaptureStdout();
    ASSERT_EQ(quiet.run(), MP_SUCCESS);
    // Logging was switched off above, so a run with an effect on must print nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(SPEffects, WorkBufferIsRebuiltForEachContent)
{
    const int w = 30, h = 24;
    const Image noise = opkit::Noise(w, h, 31);
    const Image original = opkit::Uniform(w, h, kO);
    struct Pair {
        int first, second;
    };
    // Blur leaves the blurred image, Beauty builds its own map; Details and Details_Neg each their own map.
    for (const Pair& pr : {Pair{eFX_BLUR, eFX_BEAUTY}, Pair{eFX_DETAILS, eFX_DETAILS_NEG}}) {
        SCOPED_TRACE(testing::Message() << pr.first << " then " << pr.second);
        Scene both(w, h, noise, original);
        both.on(pr.first, 1.0f);
        both.on(pr.second, 1.0f);
        ASSERT_EQ(both.run(), MP_SUCCESS);
        Scene first(w, h, noise, original);
        first.on(pr.first, 1.0f);
        ASSERT_EQ(first.run(), MP_SUCCESS);
        Scene second(w, h, first.dest, original);
        second.on(pr.second, 1.0f);
        ASSERT_EQ(second.run(), MP_SUCCESS);
        // A combined run must equal feeding the first effect's output into a second run. This
        // shows the second effect builds its map from the first effect's result rather than
        // reusing the first effect's work buffer.
        EXPECT_EQ(both.dest, second.dest);
    }
}

TEST_F(SPEffects, BrushWindow)
{
    const Image grey = opkit::Noise(16, 16, 41);
    Scene whole(16, 16, grey, opkit::Uniform(16, 16, kO));
    whole.on(eFX_CONTRAST, 1.0f);
    ASSERT_EQ(whole.run(), MP_SUCCESS);

    // Reach trunc(2 / 512 x 512) = 2 mask pixels; masks 8 x 8, output 16 x 16. Only the window is copied
    // and changed: the rest of the destination keeps its poison.
    struct Case {
        int brushX, brushY;
        int x0, y0, x1, y1;   // output window
    };
    const Case cases[] = {
        {3, 3, 2, 2, 10, 10},    // mask window [1, 5) x [1, 5)
        {0, 7, 0, 10, 4, 16},    // near the border: mask [0, 2) x [5, 8), clipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "brush " << c.brushX << "," << c.brushY);
        Scene s(16, 16, grey, opkit::Uniform(16, 16, kO));
        // The poison pattern fills the destination so any write outside the window shows up as a
        // difference.
        opkit::Sentinel poison(grey.size());
        s.dest = poison.image();
        s.p.iBrushX = c.brushX;
        s.p.iBrushY = c.brushY;
        s.p.fBrushScale = 2.0f / 512.0f;
        s.on(eFX_CONTRAST, 1.0f);
        ASSERT_EQ(s.run(), MP_SUCCESS);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                EXPECT_EQ(s.at(x, y), inside ? whole.at(x, y) : opkit::PixelAt(poison.image(), 16, x, y))
                    << x << "," << y;
            }
    }

    // Either position negative: the whole image.
    for (const auto& [bx, by] : {std::pair{-1, 3}, std::pair{3, -1}, std::pair{-1, -1}}) {
        Scene any(16, 16, grey, opkit::Uniform(16, 16, kO));
        any.p.iBrushX = bx;
        any.p.iBrushY = by;
        any.p.fBrushScale = 2.0f / 512.0f;
        any.on(eFX_CONTRAST, 1.0f);
        ASSERT_EQ(any.run(), MP_SUCCESS);
        EXPECT_EQ(any.dest, whole.dest);
    }
}

TEST_F(SPEffects, BrushScaleOutOfRange)
{
    const Image grey = opkit::Noise(16, 16, 43);
    Scene whole(16, 16, grey, opkit::Uniform(16, 16, kO));
    whole.on(eFX_CONTRAST, 1.0f);
    ASSERT_EQ(whole.run(), MP_SUCCESS);
    struct Case {
        const char* what;
        float scale;
        bool everything;
    };
    // A negative, NaN or infinite scale writes nothing, so the destination stays poisoned, while a
    // huge finite scale covers the whole image.
    const Case cases[] = {{"negative", -0.1f, false},
                          {"not a number", std::numeric_limits<float>::quiet_NaN(), false},
                          {"infinite", std::numeric_limits<float>::infinity(), false},
                          {"huge", 1e30f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s(16, 16, grey, opkit::Uniform(16, 16, kO));
        opkit::Sentinel poison(grey.size());
        s.dest = poison.image();
        s.p.iBrushX = 4;
        s.p.iBrushY = 4;
        s.p.fBrushScale = c.scale;
        s.on(eFX_CONTRAST, 1.0f);
        ASSERT_EQ(s.run(), MP_SUCCESS);
        if (c.everything)
            EXPECT_EQ(s.dest, whole.dest);
        else
            EXPECT_EQ(s.dest, poison.image());
    }
}

TEST_F(SPEffects, InPlaceEqualsOutOfPlace)
{
    const Image noise = opkit::Noise(20, 14, 51);
    Scene out(20, 14, noise, opkit::Noise(20, 14, 52));
    Scene in(20, 14, noise, opkit::Noise(20, 14, 52));
    for (int e = 0; e < MP_SP_EFFECT_COUNT; ++e) {
        out.on(e, 0.6f, latest::NoiseMask(8, 8, unsigned(e)));
        in.on(e, 0.6f, latest::NoiseMask(8, 8, unsigned(e)));
    }
    ASSERT_EQ(out.run(), MP_SUCCESS);
    // `record()` refreshes all pointers first, and only then is the destination aimed at the
    // source. The pass is called directly rather than through `run()`, which would call `record()`
    // again and restore `pDest`.
    in.record().pSource = in.source.data();
    in.p.pDest = in.source.data();
    ASSERT_EQ(MP_UI_CalcSPEffects(&in.p), MP_SUCCESS);
    EXPECT_EQ(in.source, out.dest);
}

TEST_F(SPEffects, BrushWindowOfBlurredMapEffectsMatchesTheWholeImage)
{
    const int w = 200, h = 150;
    const Image noise = opkit::Noise(w, h, 61);
    // Output window: mask [40, 80) x [30, 70) at mask size = output size.
    for (const int e : {int(eFX_DETAILS), int(eFX_DETAILS_NEG), int(eFX_BEAUTY)}) {
        SCOPED_TRACE(e);
        Scene whole(w, h, noise, noise, w, h);
        whole.on(e, 1.0f);
        whole.dest = noise;
        // Running in place leaves pixels outside a window holding the image's own values, so the
        // whole-image run can be compared with the windowed ones.
        whole.record().pSource = whole.dest.data();   // in place: pixels beyond the window stay the image's
        ASSERT_EQ(MP_UI_CalcSPEffects(&whole.p), MP_SUCCESS);

        std::vector<Image> results;
        // Scratch memory is filled with 0x00 and then 0xFF. Identical results show the windowed
        // map never reads scratch it has not written.
        for (const int poisonByte : {0x00, 0xFF}) {
            MP_TestPoisonAllocations(poisonByte);
            Scene s(w, h, noise, noise, w, h);
            s.on(e, 1.0f);
            s.dest = noise;
            s.record().pSource = s.dest.data();
            s.p.iBrushX = 60;
            s.p.iBrushY = 50;
            s.p.fBrushScale = 20.0f / 512.0f;
            ASSERT_EQ(MP_UI_CalcSPEffects(&s.p), MP_SUCCESS);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool inside = x >= 40 && x < 80 && y >= 30 && y < 70;
                    ASSERT_EQ(s.at(x, y), inside ? whole.at(x, y) : opkit::PixelAt(noise, w, x, y))
                        << x << "," << y;
                }
            results.push_back(s.dest);
        }
        EXPECT_EQ(results[0], results[1]);
    }
    MP_TestPoisonAllocations(-1);
}

TEST_F(SPEffects, MasksAreReadThroughTheLookupTables)
{
    // Left half 65535, right half 0. At 5 x 3 the columns read mask columns 0, 1, 3, 4, 6.
    Mask half = latest::UniformMask(8, 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) half[std::size_t(y) * 8 + std::size_t(x)] = 65535;
    Scene small(5, 3, opkit::Uniform(5, 3, kP), opkit::Uniform(5, 3, kO));
    small.on(eFX_CONTRAST, 1.0f, half);
    ASSERT_EQ(small.run(), MP_SUCCESS);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(small.at(x, y), (x < 3 ? Rgb{47232, 7233, 0} : kP)) << x << "," << y;

    // At 16 x 16 every mask pixel covers two output pixels: a single lit mask pixel (5, 2) lights [10, 12) x [4, 6).
    Mask dot = latest::UniformMask(8, 8, 0);
    dot[2 * 8 + 5] = 65535;
    Scene large(16, 16, opkit::Uniform(16, 16, kP), opkit::Uniform(16, 16, kO));
    large.on(eFX_CONTRAST, 1.0f, dot);
    ASSERT_EQ(large.run(), MP_SUCCESS);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool lit = x >= 10 && x < 12 && y >= 4 && y < 6;
            EXPECT_EQ(large.at(x, y), (lit ? Rgb{47232, 7233, 0} : kP)) << x << "," << y;
        }
}

// The odd 67 × 45 size and the 100 × 80 masks make the rows split unevenly between threads. Each
// effect alone and all together (e = −1) must give the same bytes with 1 and 7 threads.
TEST_F(SPEffects, SameBytesForAnyThreadCount)
{
    const int w = 67, h = 45;
    const Image noise = opkit::Noise(w, h, 71);
    const Image original = opkit::Noise(w, h, 72);
    auto runWith = [&](int threads, int effect) {
        MP_FrameSetThreadCount(threads);
        Scene s(w, h, noise, original, 100, 80);
        for (int e = 0; e < MP_SP_EFFECT_COUNT; ++e)
            if (effect < 0 || e == effect) s.on(e, 0.8f, latest::NoiseMask(100, 80, unsigned(90 + e)));
        EXPECT_EQ(s.run(), MP_SUCCESS);
        return s.dest;
    };
    for (int e = -1; e < MP_SP_EFFECT_COUNT; ++e) {
        SCOPED_TRACE(e < 0 ? std::string("all together") : std::to_string(e));
        EXPECT_EQ(runWith(1, e), runWith(7, e));
    }
}

TEST_F(SPEffects, Failures)
{
    EXPECT_EQ(MP_UI_CalcSPEffects(nullptr), MP_ZEROPOINTER);
    struct Case {
        const char* what;
        void (*spoil)(MP_SPEffectParams&);
        int expected;
    };
    // Null pointers are reported before sizes, as the last case shows. A rejected call allocates
    // nothing and leaves the destination poisoned.
    const Case cases[] = {
        {"no original", [](MP_SPEffectParams& p) { p.pOriginal = nullptr; }, MP_ZEROPOINTER},
        {"no source", [](MP_SPEffectParams& p) { p.pSource = nullptr; }, MP_ZEROPOINTER},
        {"no destination", [](MP_SPEffectParams& p) { p.pDest = nullptr; }, MP_ZEROPOINTER},
        {"width 0", [](MP_SPEffectParams& p) { p.iWidth = 0; }, MP_NORESOLUTION},
        {"negative height", [](MP_SPEffectParams& p) { p.iHeight = -4; }, MP_NORESOLUTION},
        {"mask width 0", [](MP_SPEffectParams& p) { p.iMaskWidth = 0; }, MP_NORESOLUTION},
        {"negative mask height", [](MP_SPEffectParams& p) { p.iMaskHeight = -1; }, MP_NORESOLUTION},
        {"null pointer before size", [](MP_SPEffectParams& p) { p.pSource = nullptr; p.iWidth = 0; }, MP_ZEROPOINTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s = PixelScene();
        opkit::Sentinel poison(s.source.size());
        s.dest = poison.image();
        s.on(eFX_CONTRAST, 1.0f);
        c.spoil(s.record());
        MP_TestResetAllocationCount();
        EXPECT_EQ(MP_UI_CalcSPEffects(&s.p), c.expected);
        EXPECT_EQ(MP_TestAllocationCount(), 0);
        EXPECT_EQ(s.dest, poison.image());
    }

    // Each scratch block refused in turn (a brush window with Details takes a fourth).
    for (int refused = 0; refused < 4; ++refused) {
        SCOPED_TRACE(refused);
        Scene s(40, 30, opkit::Noise(40, 30, 81), opkit::Uniform(40, 30, kO), 40, 30);
        opkit::Sentinel poison(s.source.size());
        s.dest = poison.image();
        s.on(eFX_DETAILS, 1.0f);
        s.p.iBrushX = 10;
        s.p.iBrushY = 10;
        s.p.fBrushScale = 4.0f / 512.0f;
        MP_TestResetAllocationCount();
        MP_TestFailAllocations(1, refused);
        EXPECT_EQ(s.run(), MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(MP_TestAllocationCount(), refused + 1) << "nothing taken after the refusal";
        EXPECT_EQ(s.dest, poison.image());
    }
}

TEST_F(SPEffects, ResultNames)
{
    EXPECT_STREQ(MP_SPResultName(0), "MP_SUCCESS");
    EXPECT_STREQ(MP_SPResultName(-1), "MP_OUTOFMEMORY");
    EXPECT_STREQ(MP_SPResultName(-2), "MP_ZEROPOINTER");
    EXPECT_STREQ(MP_SPResultName(-7), "MP_NORESOLUTION");
    EXPECT_STREQ(MP_SPResultName(-8), "MP_NOPATH");
    // Any code without a name maps to "___UNKNOWN___".
    EXPECT_STREQ(MP_SPResultName(5), "___UNKNOWN___");
}

TEST_F(SPEffects, LuminanceMapCoversTheWindowAndItsMargin)
{
    const int w = 10, h = 8;
    Image img = opkit::Uniform(w, h, {40000, 20000, 10000});
    MP_SPEffectParams p = latest::EmptyRecord();
    p.iWidth = w;
    p.iHeight = h;
    p.pDest = img.data();
    Mask map(std::size_t(w) * h, 7);
    // The expected area matches columns [3, 6) and rows [0, 2) widened by 2 on each side, with the
    // rows clipped at 0, which gives [1, 8) × [0, 4).
    MP_CalcSPLuminanceMap(&p, map.data(), 3, 0, 6, 2, 2);
    // (70000 x 5461) >> 14 = 23331 over columns [1, 8), rows [0, 4).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(map[std::size_t(y) * w + std::size_t(x)], (x >= 1 && x < 8 && y < 4) ? 23331 : 7) << x << "," << y;
}

// MP_SPApplyToImage reuses a prepared record's effects on a new image in place, over the whole
// image. It leaves the record and the buffers it points at unchanged.
TEST_F(SPEffects, ChainHandOver)
{
    const int w = 64, h = 48;
    Mask full = latest::UniformMask(8, 8, 65535);
    Image elsewhere = opkit::Uniform(4, 4, kP);
    MP_SPEffectParams prepared = latest::EmptyRecord();
    prepared.iBrushX = 3;
    prepared.iBrushY = 3;
    prepared.fBrushScale = 0.01f;
    prepared.iWidth = 4;
    prepared.iHeight = 4;
    prepared.pOriginal = elsewhere.data();
    prepared.pSource = elsewhere.data();
    prepared.pDest = elsewhere.data();
    prepared.iMaskWidth = 8;
    prepared.iMaskHeight = 8;
    prepared.pMask[eFX_ORIGINALBLEND] = full.data();
    prepared.bActive[eFX_ORIGINALBLEND] = 1;
    prepared.fIntensity[eFX_ORIGINALBLEND] = 1.0f;
    // This byte copy lets the memcmp below show that the prepared record is left exactly as it
    // was.
    const MP_SPEffectParams before = prepared;

    const Image original = opkit::Uniform(w, h, {20000, 20000, 20000});
    Image image = opkit::Uniform(w, h, {30000, 30000, 30000});
    ASSERT_EQ(MP_SPApplyToImage(&prepared, image.data(), w, h, original.data(), w, h), MP_SUCCESS);
    EXPECT_EQ(image, original) << "whole image, in place, towards the original";
    EXPECT_EQ(std::memcmp(&prepared, &before, sizeof(before)), 0) << "the prepared record is left alone";
    EXPECT_TRUE(elsewhere == opkit::Uniform(4, 4, kP));

    // An original of another size is brought to the image's size first.
    const Image larger = opkit::Uniform(128, 96, {20000, 20000, 20000});
    Image second = opkit::Uniform(w, h, {30000, 30000, 30000});
    // A 128 × 96 original is brought to 64 × 48 first. Being uniform, it gives the same result as
    // the same-size original.
    ASSERT_EQ(MP_SPApplyToImage(&prepared, second.data(), w, h, larger.data(), 128, 96), MP_SUCCESS);
    EXPECT_EQ(second, original);

    // Failures leave the image as it is.
    const Image untouched = opkit::Uniform(w, h, {30000, 30000, 30000});
    Image third = untouched;
    EXPECT_EQ(MP_SPApplyToImage(nullptr, third.data(), w, h, original.data(), w, h), MP_ZEROPOINTER);
    EXPECT_EQ(MP_SPApplyToImage(&prepared, third.data(), w, h, nullptr, w, h), MP_ZEROPOINTER);
    EXPECT_EQ(MP_SPApplyToImage(&prepared, nullptr, w, h, original.data(), w, h), MP_ZEROPOINTER);
    EXPECT_EQ(MP_SPApplyToImage(&prepared, third.data(), w, 0, original.data(), w, h), MP_NORESOLUTION);
    EXPECT_EQ(MP_SPApplyToImage(&prepared, third.data(), w, h, larger.data(), 0, 96), MP_NORESOLUTION);
    // Refusing the first allocation makes the call with the larger original fail. The image must
    // then still hold its starting values.
    MP_TestFailAllocations(1, 0);
    EXPECT_EQ(MP_SPApplyToImage(&prepared, third.data(), w, h, larger.data(), 128, 96), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(third, untouched);
}


} // namespace
