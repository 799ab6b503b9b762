// The selective painter's composite mask works out each column's fetch once per call, fetches inline and reads a
// narrow copy of the curve; the effect pass copies the window in bands, or lets the first composite copy each row
// as it blends it. Against the per-pixel form (tests/reference) and against the pass with its per-pixel forms,
// byte for byte: geometries that keep the composite inside, push it past every edge, wrap it far and negatively,
// land exactly on its last column and row, reach no finite position at all, on masks of one column and of other
// sizes than the output, plain and through layer methods, over the whole image and brush windows, in place and
// out of place, with band counts from one to more than there are rows, with each vector build the processor can
// run; with the vertical fetch step per pixel and per element of the row the taps read. The masks' lookup against
// its dividing form.

#include "engine_test_support.h"
#include "vector_level_equality.h"
#include "reference/sp_composite_reference.h"

#include "driver_frame.h"
#include "sp_composite.h"
#include "sp_effects.h"
#include "sp_tables.h"
#include "sp_test_hooks.h"
#include "vector_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    int width, height, maskWidth, maskHeight;
    float zoom, scrollH, scrollV, aspect;
    int autoAspect, tiling, method;
    float intensity, luminance;
};

// Output 37 x 23 unless stated: odd sizes so that bands and columns never divide evenly.
const Case kCases[] = {
    {"same size, zoom 1 (last column and row read exactly)", 37, 23, 37, 23, 1.0f, 0.0f, 0.0f, 1.0f, 0, 0, 0, 1.0f, 1.0f},
    {"larger mask, zoom in, scrolled", 37, 23, 50, 31, 0.8f, 0.3f, -0.2f, 1.0f, 0, 0, 0, 0.7f, 1.4f},
    {"zoom out past every edge", 37, 23, 41, 19, 1.3f, 0.0f, 0.0f, 1.0f, 0, 0, 0, 1.0f, 0.6f},
    {"wide aspect, auto aspect", 37, 23, 29, 40, 1.0f, 0.1f, 0.1f, 1.9f, 1, 0, 0, 1.0f, 1.0f},
    {"narrow aspect, tiled, scrolled negatively", 37, 23, 13, 11, 0.9f, -1.7f, -2.3f, 0.25f, 0, 1, 0, 1.0f, 1.2f},
    {"tiled far away", 37, 23, 17, 9, 1.1f, 1.0e6f, -3.0e5f, 1.0f, 0, 1, 0, 0.5f, 1.0f},
    {"zoom 0: no finite position, tiled", 37, 23, 16, 16, 0.0f, 0.0f, 0.0f, 1.0f, 0, 1, 0, 1.0f, 1.0f},
    {"zoom 0: no finite position, not tiled", 37, 23, 16, 16, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0, 0, 1.0f, 1.0f},
    {"mask of one column, one row", 37, 23, 1, 1, 1.0f, 0.0f, 0.0f, 1.0f, 0, 0, 0, 1.0f, 1.0f},
    {"mask of one column, tiled", 37, 23, 1, 7, 0.95f, 0.4f, 0.0f, 1.0f, 0, 1, 0, 1.0f, 1.0f},
    {"layer method 3, scrolled", 37, 23, 40, 30, 1.0f, 0.5f, 0.0f, 1.0f, 0, 0, 3, 1.0f, 1.0f},
    {"layer method 9, tiled", 37, 23, 21, 14, 0.9f, 0.2f, 0.7f, 1.0f, 0, 1, 9, 0.6f, 1.7f},
    // Reads a few elements of each wide composite row: too sparse for the vertical step per row element.
    {"composite far wider than the output, zoomed out, tiled", 37, 23, 150, 40, 0.8f, 0.1f, 0.0f, 1.0f, 0, 1, 0, 1.0f, 1.3f},
};

std::vector<unsigned short> noise(std::size_t count, std::uint32_t seed, bool withZeros)
{
    std::mt19937 random(seed);
    std::vector<unsigned short> v(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t r = random();
        v[i] = static_cast<unsigned short>(withZeros && r % 5 == 0 ? 0 : (r % 7 == 0 ? 65535 : r >> 16));
    }
    return v;
}

struct Images {
    std::vector<unsigned short> original, source, mask, picture, mask2, picture2;
    Images(const Case& c, std::uint32_t seed)
        : original(noise(std::size_t(c.width) * c.height * 3, seed, false)),
          source(noise(original.size(), seed + 1, false)),
          mask(noise(std::size_t(c.maskWidth) * c.maskHeight, seed + 2, true)),
          picture(noise(mask.size() * 3, seed + 3, false)), mask2(noise(mask.size(), seed + 4, true)),
          picture2(noise(picture.size(), seed + 5, false))
    {
    }
};

MP_SPEffectParams record(const Case& c, Images& im, unsigned short* dest)
{
    MP_SPEffectParams p;
    std::memset(&p, 0, sizeof(p));
    p.iBrushX = -1;
    p.iBrushY = -1;
    p.iWidth = c.width;
    p.iHeight = c.height;
    p.pOriginal = im.original.data();
    p.pSource = im.source.data();
    p.pDest = dest;
    p.iMaskWidth = c.maskWidth;
    p.iMaskHeight = c.maskHeight;
    for (int t = 0; t < MP_SP_TEXTURE_COUNT; ++t) p.iTxtTextureIdx[t] = -1;
    p.pComMask[1] = im.mask.data();
    p.pComImage[1] = im.picture.data();
    p.bComActive[1] = 1;
    p.fComIntensity[1] = c.intensity;
    p.fComZoom[1] = c.zoom;
    p.fComScrollH[1] = c.scrollH;
    p.fComScrollV[1] = c.scrollV;
    p.fComAspect[1] = c.aspect;
    p.bComAutoAspect[1] = c.autoAspect;
    p.iComOriginalWidth[1] = c.maskWidth * 2;
    p.iComOriginalHeight[1] = c.maskHeight;
    p.bComTiling[1] = c.tiling;
    p.iComLayerFX[1] = c.method;
    p.fComLuminance[1] = c.luminance;
    return p;
}

std::vector<int> lookup(int outSize, int maskSize)
{
    std::vector<int> table(static_cast<std::size_t>(outSize));
    for (int i = 0; i < outSize; ++i)
        table[std::size_t(i)] = std::min(maskSize - 1, int(std::int64_t(i) * maskSize / outSize));
    return table;
}

class CompositeEquality : public VectorLevelEquality {
protected:
    void TearDown() override
    {
        MP_SPTestUsePlainForms(false);
        MP_SPTestUseEarlierTunedForms(false);
        MP_FrameSetThreadCount(0);
        VectorLevelEquality::TearDown();
    }
};

constexpr int kBands[] = {1, 3, 40};

// Windows of the output: the whole image, an inner rectangle, one column, the last row.
struct Window {
    int x0, y0, x1, y1;
};
std::vector<Window> windows(const Case& c)
{
    return {{0, 0, c.width, c.height}, {5, 3, c.width - 4, c.height - 6}, {c.width - 1, 0, c.width, c.height},
            {0, c.height - 1, c.width, c.height}};
}

TEST_P(CompositeEquality, CompositeEqualsThePerPixelForm)
{
    if (LevelMissing()) GTEST_SKIP() << "the processor lacks this vector level";
    std::uint32_t seed = 6021u;
    for (const Case& c : kCases) {
        Images im(c, seed += 10);
        const std::vector<int> columns = lookup(c.width, c.maskWidth), rows = lookup(c.height, c.maskHeight);
        for (const Window& w : windows(c)) {
            for (const int bands : kBands) {
                SCOPED_TRACE(std::string(c.name) + ", window " + std::to_string(w.x0) + ", " + std::to_string(w.y0) +
                             " - " + std::to_string(w.x1) + ", " + std::to_string(w.y1) + ", " +
                             std::to_string(bands) + " bands");
                MP_FrameSetThreadCount(bands);
                std::vector<unsigned short> fast = im.source, ref = im.source, stepPerPixel = im.source;
                MP_SPEffectParams p = record(c, im, fast.data());
                MP_CalcSPCompositeTable(&p, 1);
                MP_CalcSPComposite(&p, 1, w.x0, w.y0, w.x1, w.y1, columns.data(), rows.data());
                p.pDest = stepPerPixel.data();
                MP_SPTestUseEarlierTunedForms(true);
                MP_CalcSPComposite(&p, 1, w.x0, w.y0, w.x1, w.y1, columns.data(), rows.data());
                MP_SPTestUseEarlierTunedForms(false);
                p.pDest = ref.data();
                reference::ref_MP_CalcSPComposite(&p, 1, w.x0, w.y0, w.x1, w.y1, columns.data(), rows.data());
                EXPECT_TRUE(fast == ref) << "composite differs";
                EXPECT_TRUE(stepPerPixel == ref) << "composite with the vertical step per pixel differs";

                // Copying each row first from the source gives the same window over any former contents and
                // leaves the rest of the destination alone.
                std::vector<unsigned short> copied(im.source.size(), 0x5A5A);
                std::vector<unsigned short> expected = copied;
                for (int y = w.y0; y < w.y1; ++y)
                    for (int i = w.x0 * 3; i < w.x1 * 3; ++i)
                        expected[std::size_t(y) * c.width * 3 + i] = ref[std::size_t(y) * c.width * 3 + i];
                p.pDest = copied.data();
                MP_CalcSPCompositeOverSource(&p, 1, w.x0, w.y0, w.x1, w.y1, columns.data(), rows.data());
                EXPECT_TRUE(copied == expected) << "composite over the source differs";
            }
        }
    }
}

// The shared table also serves the pick tool: entries beyond 16 bits are read as they are.
TEST_P(CompositeEquality, TableBeyondSixteenBitsIsReadAsItIs)
{
    if (LevelMissing()) GTEST_SKIP() << "the processor lacks this vector level";
    const Case& c = kCases[1];
    Images im(c, 77u);
    const std::vector<int> columns = lookup(c.width, c.maskWidth), rows = lookup(c.height, c.maskHeight);
    std::vector<unsigned short> fast = im.source, ref = im.source;
    MP_SPEffectParams p = record(c, im, fast.data());
    int* table = MP_SPSharedTable();
    for (int a = 0; a < MP_SP_TABLE_ENTRIES; ++a) table[a] = (a * 3) % 90001;
    MP_CalcSPComposite(&p, 1, 0, 0, c.width, c.height, columns.data(), rows.data());
    p.pDest = ref.data();
    reference::ref_MP_CalcSPComposite(&p, 1, 0, 0, c.width, c.height, columns.data(), rows.data());
    EXPECT_TRUE(fast == ref) << "composite differs";
    EXPECT_NE(fast, im.source) << "the composite changed nothing";
}

// The curve is built once per exponent and copied into the shared table on later calls; the blend reads its
// narrow copy only while the shared table holds exactly that curve.
TEST_P(CompositeEquality, CachedCurveFollowsTheLuminanceAndTheSharedTable)
{
    if (LevelMissing()) GTEST_SKIP() << "the processor lacks this vector level";
    const Case& c = kCases[1];
    Images im(c, 515u);
    const std::vector<int> columns = lookup(c.width, c.maskWidth), rows = lookup(c.height, c.maskHeight);
    std::vector<unsigned short> dest = im.source;
    MP_SPEffectParams p = record(c, im, dest.data());
    int* table = MP_SPSharedTable();
    const auto built = [&](float luminance, bool earlier) {
        p.fComLuminance[1] = luminance;
        MP_SPTestUseEarlierTunedForms(earlier);
        MP_CalcSPCompositeTable(&p, 1);
        MP_SPTestUseEarlierTunedForms(false);
        return std::vector<int>(table, table + MP_SP_TABLE_ENTRIES);
    };
    const std::vector<int> bright = built(1.6f, true), dark = built(0.4f, true);
    ASSERT_NE(bright, dark);
    EXPECT_TRUE(built(1.6f, false) == bright) << "first build";
    EXPECT_TRUE(built(0.4f, false) == dark) << "another luminance";
    EXPECT_TRUE(built(1.6f, false) == bright) << "the first luminance again";
    for (int a = 0; a < MP_SP_TABLE_ENTRIES; a += 3) table[a] = 65535 - a;   // the pick tool wrote the table
    EXPECT_TRUE(built(1.6f, false) == bright) << "after the table was overwritten";

    // A table that is not the cached curve any more is read as it stands: every entry changed, or every
    // seventh, or only the last one (the composite pictures hold many 65535 words).
    for (const int every : {1, 7, 65535}) {
        SCOPED_TRACE("changed entries " + std::to_string(every) + " apart, from the last one");
        built(1.6f, false);
        for (int a = MP_SP_TABLE_ENTRIES - 1; a >= 0; a -= every) table[a] = (table[a] + 777) % 65536;
        std::vector<unsigned short> fast = im.source, ref = im.source;
        p.pDest = fast.data();
        MP_CalcSPComposite(&p, 1, 0, 0, c.width, c.height, columns.data(), rows.data());
        p.pDest = ref.data();
        reference::ref_MP_CalcSPComposite(&p, 1, 0, 0, c.width, c.height, columns.data(), rows.data());
        EXPECT_TRUE(fast == ref) << "composite differs";
    }
}

// Brush positions of the pass checks: none (the whole image), inside, and at the corner.
struct Brush {
    int x, y;
    float scale;
};
const Brush kBrushes[] = {{-1, -1, 0.0f}, {20, 9, 12.0f / 512.0f}, {0, 0, 5.0f / 512.0f}};

// The whole pass, tuned against its per-pixel forms (window copy on the calling thread, composite fetch per
// pixel): one composite, or two before an effect, over the whole image and brush windows, in and out of place.
TEST_P(CompositeEquality, PassEqualsItsPerPixelForms)
{
    if (LevelMissing()) GTEST_SKIP() << "the processor lacks this vector level";
    std::uint32_t seed = 9011u;
    for (const Case& c : kCases) {
        Images im(c, seed += 10);
        for (const Brush& b : kBrushes) {
            for (const bool second : {false, true}) {
                {
                    const bool effect = second;   // a second composite, then an effect on what both left
                    for (const bool inPlace : {false, true}) {
                        for (const int bands : {1, 7}) {
                            SCOPED_TRACE(std::string(c.name) + ", brush " + std::to_string(b.x) + ", " +
                                         std::to_string(b.y) + (second ? ", second composite" : "") +
                                         (effect ? ", expose" : "") + (inPlace ? ", in place" : "") + ", " +
                                         std::to_string(bands) + " bands");
                            MP_FrameSetThreadCount(bands);
                            std::vector<unsigned short> fast = inPlace ? im.source : noise(im.source.size(), 5u, false);
                            std::vector<unsigned short> plain = fast;
                            auto run = [&](std::vector<unsigned short>& dest, bool plainForms) {
                                MP_SPEffectParams p = record(c, im, dest.data());
                                if (inPlace) p.pSource = dest.data();
                                p.iBrushX = b.x;
                                p.iBrushY = b.y;
                                p.fBrushScale = b.scale;
                                if (second) {
                                    p.pComMask[3] = im.mask2.data();
                                    p.pComImage[3] = im.picture2.data();
                                    p.bComActive[3] = 1;
                                    p.fComIntensity[3] = 0.8f;
                                    p.fComZoom[3] = 1.05f;
                                    p.fComAspect[3] = 1.0f;
                                    p.bComTiling[3] = 1;
                                    p.fComLuminance[3] = 0.7f;
                                }
                                if (effect) {
                                    p.pMask[eFX_EXPOSE] = im.mask2.data();
                                    p.bActive[eFX_EXPOSE] = 1;
                                    p.fIntensity[eFX_EXPOSE] = 0.9f;
                                }
                                MP_SPTestUsePlainForms(plainForms);
                                const int result = MP_UI_CalcSPEffects(&p);
                                MP_SPTestUsePlainForms(false);
                                return result;
                            };
                            ASSERT_EQ(run(fast, false), MP_SUCCESS);
                            ASSERT_EQ(run(plain, true), MP_SUCCESS);
                            EXPECT_TRUE(fast == plain) << "pass differs";
                        }
                    }
                }
            }
        }
    }
}

// Without composite and texture masks the first effect copies each window row just before it works on it (an
// effect that builds its map from pDest first has the window copied beforehand): every effect first, alone and
// followed by another, over the whole image and brush windows, in and out of place, against the pass that copies
// the whole window on the calling thread first.
TEST_P(CompositeEquality, EffectCopyingItsRowsEqualsTheWindowCopiedFirst)
{
    if (LevelMissing()) GTEST_SKIP() << "the processor lacks this vector level";
    const Case& c = kCases[1];
    Images im(c, 4242u);
    for (int first = 0; first < MP_SP_EFFECT_COUNT; ++first) {
        for (const int second : {-1, int(eFX_EXPOSE), int(eFX_SHARPEN)}) {
            if (second == first)
                continue;
            for (const Brush& b : kBrushes) {
                for (const bool inPlace : {false, true}) {
                    for (const int bands : {1, 7}) {
                        SCOPED_TRACE("effect " + std::to_string(first) + " then " + std::to_string(second) +
                                     ", brush " + std::to_string(b.x) + ", " + std::to_string(b.y) +
                                     (inPlace ? ", in place, " : ", ") + std::to_string(bands) + " bands");
                        MP_FrameSetThreadCount(bands);
                        std::vector<unsigned short> fast =
                            inPlace ? im.source : noise(im.source.size(), 5u, false);
                        std::vector<unsigned short> plain = fast;
                        auto run = [&](std::vector<unsigned short>& dest, bool plainForms) {
                            MP_SPEffectParams p = record(c, im, dest.data());
                            p.pComMask[1] = nullptr;   // effects alone
                            if (inPlace) p.pSource = dest.data();
                            p.iBrushX = b.x;
                            p.iBrushY = b.y;
                            p.fBrushScale = b.scale;
                            for (const int e : {first, second}) {
                                if (e < 0) continue;
                                p.pMask[e] = e == first ? im.mask.data() : im.mask2.data();
                                p.bActive[e] = 1;
                                p.fIntensity[e] = e == first ? 0.8f : 0.6f;
                            }
                            MP_SPTestUsePlainForms(plainForms);
                            const int result = MP_UI_CalcSPEffects(&p);
                            MP_SPTestUsePlainForms(false);
                            return result;
                        };
                        ASSERT_EQ(run(fast, false), MP_SUCCESS);
                        ASSERT_EQ(run(plain, true), MP_SUCCESS);
                        EXPECT_TRUE(fast == plain) << "pass differs";
                        EXPECT_FALSE(MP_SPWindowRowsCopyPending()) << "a copy request outlived the pass";
                    }
                }
            }
        }
    }
}

// The masks' lookup steps its quotient on instead of dividing per entry: equal over sizes that divide evenly,
// that are coprime, masks larger and smaller than the output, one-pixel sides and sizes near the int range.
TEST(SPMaskLookupEquality, LookupEqualsTheDividingForm)
{
    struct Sizes {
        int out, mask;
    };
    const Sizes cases[] = {{1, 1},     {1, 7200},  {37, 1},      {6000, 7200}, {7200, 6000},  {1224, 1224},
                           {816, 4800}, {4001, 97}, {97, 4001},  {3, 2147483647}, {5000, 2147483646},
                           {65536, 65535}};
    for (const Sizes& c : cases) {
        SCOPED_TRACE(std::to_string(c.out) + " entries for a mask of " + std::to_string(c.mask));
        std::vector<int> fast(std::size_t(c.out), -1), ref(std::size_t(c.out), -2);
        MP_SPFillMaskLookup(fast.data(), c.out, c.mask);
        reference::ref_MP_SPFillMaskLookup(ref.data(), c.out, c.mask);
        EXPECT_TRUE(fast == ref) << "lookup differs";
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, CompositeEquality, ::testing::ValuesIn(kEveryVectorLevel), VectorLevelName);

}   // namespace
