// The effects family's frame: registration, the seeded generator the operators rely on, extent passes, the
// blended output in row and pixel form, texture access and chooser, and the shared blend tasks.

#include "effects_test_support.h"

#include "blend_rows.h"
#include "dispatch.h"
#include "effects.h"
#include "geometry_sets.h"
#include "mp_math.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <cstring>

namespace {

class EffectsFrame : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

Image Pattern(int w, int h, unsigned seed) { return opkit::Noise(w, h, seed); }

// One geometry set of 8 floats into row `row`, set `index`: mode, radii, hardness, shape, opacity, centre.
void PutSet(MP_Params& p, int row, int index, const float (&set)[8])
{
    std::memcpy(&p.p[row][8 * index], set, sizeof set);
}

constexpr float kHardCentre[8] = {1.0f, 0.25f, 0.3f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
constexpr float kSoftLeft[8] = {1.0f, 0.35f, 0.45f, 0.2f, 0.5f, 0.8f, 0.3f, 0.5f};

}   // namespace

TEST_F(EffectsFrame, RegisteredKeysHaveTheirDrivers)
{
    for (const char* key : {"MP_calcPixelStars", "MP_calcPixelMoon", "MP_calcPixelLensFlare", "MP_calcPixelLensGlow",
                            "MP_calcPixelRegenbogen", "MP_calcPixelPolarLight", "MP_calcPixelReflection",
                            "MP_calcPixelTiltFog"}) {
        SCOPED_TRACE(key);
        EXPECT_NE(MP_GetDriver(key), nullptr);
    }
}

// The oracle predicts the engine's draws; the first seven after the family's seed are the ones the star sky
// turns into its first star.
TEST_F(EffectsFrame, RandomOracleFollowsTheEngine)
{
    const int first[7] = {13289, 23359, 19469, 24737, -1, 14229, 6193};   // the fifth is not pinned
    opkit::RandomOracle again(MP_EFFECTS_RANDOM_SEED);
    MP_SetRandomSeed(MP_EFFECTS_RANDOM_SEED);
    for (int i = 0; i < 7; ++i) {
        const int r = MP_Random();
        EXPECT_EQ(again.next(), r) << "draw " << i;
        if (first[i] >= 0) {
            EXPECT_EQ(r, first[i]) << "draw " << i;
        }
    }
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(again.next(), MP_Random()) << "draw " << 7 + i;
}

// Every row of an extent, negative rows included, goes to exactly one task, for thread counts 1 to 9.
namespace {
constexpr int kExtentLow = -40;
std::atomic<int> g_rowVisits[120];
void countRows(TaskFuncParams t)
{
    for (int y = t.start; y < t.end; ++y) g_rowVisits[y - kExtentLow].fetch_add(1);
}
}   // namespace

TEST_F(EffectsFrame, ExtentPassHandsEveryRowToOneTask)
{
    struct Extent {
        int b, e;
    };
    const Extent extents[] = {{-13, 26}, {-40, 80}, {0, 1}, {-1, 2}, {5, 7}, {-7, 0}};
    auto p = opkit::Record(0);
    for (int threads = 1; threads <= 9; ++threads)
        for (const Extent& ex : extents) {
            SCOPED_TRACE(::testing::Message() << threads << " threads, rows " << ex.b << " +" << ex.e);
            for (auto& v : g_rowVisits) v = 0;
            MP_FrameSetThreadCount(threads);
            MP_EffectsRunExtentPass(countRows, MP_FrameBlock(&MP_EffectsBlock, &MP_EffectsCtx, p.get()), ex.b, ex.e);
            for (int y = kExtentLow; y < kExtentLow + 120; ++y)
                ASSERT_EQ(g_rowVisits[y - kExtentLow].load(), y >= ex.b && y < ex.b + ex.e ? 1 : 0) << "row " << y;
        }
}

// The row form and the pixel form give the same bytes in every blending situation, in place and out of place,
// on runs of awkward length; a pixel the geometry masks out keeps its source samples exactly, and every other
// pixel is what the shared row blend writes.
TEST_F(EffectsFrame, RowAndPixelFormsAgreeAndKeepMaskedPixels)
{
    const int w = 130, h = 6;
    Image src = Pattern(w, h, 11u);
    SetPixel(src, w, 0, 0, {1, 256, 32768});   // values the float round trip would lower
    const Image effect = Pattern(w, h, 12u);
    auto effectAt = [&](int y) {
        return [&effect, w, y](MP_Color3f, int x) {
            const Rgb e = PixelAt(effect, w, x, y);
            return MP_Color3f{MP_UShortToFloat(e[0]), MP_UShortToFloat(e[1]), MP_UShortToFloat(e[2])};
        };
    };
    struct Geometry {
        const char* name;
        int sets;   // 0 none, 1 hard centre, 2 hard centre and soft left
    };
    const Geometry geometries[] = {{"none", 0}, {"hard", 1}, {"hard and soft", 2}};
    const int methods[] = {0, 1, 5, 11};
    const float opacities[] = {1.0f, 0.5f, 0.0f};
    const int runs[] = {1, 63, 64, 65, 130};
    for (const Geometry& g : geometries)
        for (int method : methods)
            for (float opacity : opacities) {
                SCOPED_TRACE(::testing::Message() << g.name << ", method " << method << ", opacity " << opacity);
                auto p = opkit::Record(0);
                if (g.sets >= 1) PutSet(*p, 3, 0, kHardCentre);
                if (g.sets >= 2) PutSet(*p, 3, 1, kSoftLeft);
                ASSERT_EQ(MP_calcGeometrySets(w, h, 3, p.get()), MP_SUCCESS);
                const MP_LayerBlend blend{method, opacity, p->geometry_needed};
                for (int run : runs) {
                    const int x0 = w - run;
                    Image rows(src.size()), pixels(src.size()), shared(src.size()), inPlace = src;
                    for (int y = 0; y < h; ++y) {
                        const std::size_t at = (std::size_t(y) * w + x0) * 3;
                        MP_EffectsBlendRow(src.data() + at, rows.data() + at, x0, run, y, blend, p.get(), effectAt(y));
                        MP_EffectsBlendRow(inPlace.data() + at, inPlace.data() + at, x0, run, y, blend, p.get(),
                                           effectAt(y));
                        MP_blendRow(src.data() + at, shared.data() + at, x0, run, y, blend, p.get(), effectAt(y));
                        for (int x = x0; x < w; ++x) {
                            const std::size_t i = (std::size_t(y) * w + x) * 3;
                            MP_EffectsBlendPixel(src.data() + i, pixels.data() + i, x, y, blend, p.get(),
                                                 [&](MP_Color3f b) { return effectAt(y)(b, x); });
                        }
                    }
                    for (int y = 0; y < h; ++y)
                        for (int x = x0; x < w; ++x) {
                            const Rgb r = PixelAt(rows, w, x, y);
                            ASSERT_EQ(r, PixelAt(pixels, w, x, y)) << "run " << run << " at " << x << "," << y;
                            ASSERT_EQ(r, PixelAt(inPlace, w, x, y)) << "run " << run << " in place at " << x << "," << y;
                            const bool masked = g.sets > 0 && MP_geometryWeightAt(x, y, p.get()) <= 0.0f;
                            ASSERT_EQ(r, masked ? PixelAt(src, w, x, y) : PixelAt(shared, w, x, y))
                                << "run " << run << " at " << x << "," << y << (masked ? " (masked out)" : "");
                        }
                }
            }
}

TEST_F(EffectsFrame, TextureChooserAndAccess)
{
    struct Choice {
        int base, width;
        float v;
        int slot;
    };
    const Choice choices[] = {
        {440, 31, 0.0f, 440}, {440, 31, 1.0f, 471}, {140, 31, 1.0f, 171}, {61, 6, 1.0f, 67},
        {110, 29, 1.0f, 139}, {520, 7, 0.5f, 523},  {440, 31, 1.7f, 471}, {440, 31, -0.2f, 440},
        {440, 31, std::numeric_limits<float>::quiet_NaN(), 440},
    };
    for (const Choice& c : choices)
        EXPECT_EQ(MP_EffectTextureSlot(c.base, c.width, c.v), c.slot) << c.base << " + " << c.width << " at " << c.v;

    const opkit::InstalledTexture rgb(700, 5, 4, 3, 200);
    const opkit::InstalledTexture deep(701, 3, 2, 6, 100);
    const MP_EffectTexture t = MP_EffectsTexture(700, 3);
    ASSERT_TRUE(t);
    EXPECT_EQ(t.data, MP_GetTextureData(700));
    EXPECT_EQ(t.width, 5);
    EXPECT_EQ(t.height, 4);
    EXPECT_TRUE(MP_EffectsTexture(701, 6));
    // The other layout, an empty slot and slots outside the registry are "no texture".
    EXPECT_FALSE(MP_EffectsTexture(700, 6));
    EXPECT_FALSE(MP_EffectsTexture(701, 3));
    EXPECT_FALSE(MP_EffectsTexture(702, 3));
    EXPECT_FALSE(MP_EffectsTexture(-1, 3));
    EXPECT_FALSE(MP_EffectsTexture(1024, 3));
}

// ---- Shared blend tasks ---------------------------------------------------------------------------------

namespace {

struct BlendTask {
    const char* name;
    MP_SliceWorker task;
    int row;
};
const BlendTask kBlendTasks[] = {{"PolarLight", MP_PolarLightBlendTask, 7},
                                 {"LensFlare", MP_LensFlareBlendTask, 8},
                                 {"Hatching", MP_HatchingBlendTask, 5}};

// Runs `task` over the whole image as a driver of the family would, with the geometry sets of `geometryRow`.
Image RunBlendTask(MP_SliceWorker task, MP_Params& p, int geometryRow, const Image& src, const Image* effect, int w,
                   int h, int threads, bool effectIsDestination = false)
{
    Image out = effectIsDestination ? *effect : Image(src.size(), 0x5A5A);
    MP_EffectsContext& c = MP_EffectsCtx;
    bool blended = false;
    EXPECT_TRUE(MP_EffectsPrepare(&c, w, h, src.data(), out.data(), &p, 0, geometryRow, &blended));
    c.effectImage = effectIsDestination ? out.data() : effect->data();
    MP_FrameSetThreadCount(threads);
    MP_FrameRunBandPasses(task, MP_FrameBlock(&MP_EffectsBlock, &c, &p), h, MP_ProgressCadence::None);
    MP_FrameSetThreadCount(0);
    return out;
}

}   // namespace

TEST_F(EffectsFrame, BlendTasksMixSourceAndEffect)
{
    const int w = 9, h = 5;
    const Image src = Uniform(w, h, {13107, 26214, 39321});
    const Image effect = Uniform(w, h, {39321, 0, 65535});
    for (const BlendTask& b : kBlendTasks) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(MP_EffectsBlendTaskRow(b.task), b.row);
        auto p = opkit::Record(0);
        p->p[0][1] = 50.0f;
        const Image out = RunBlendTask(b.task, *p, b.row, src, &effect, w, h, 1);
        const Rgb expected{26214, 13107, 52428};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_NEAR(PixelAt(out, w, x, y)[ch], expected[ch], 1) << x << "," << y;
    }
    EXPECT_EQ(MP_EffectsBlendTaskRow(MP_MT_PowTableSlice), -1);
}

// Each task reads the geometry sets of its own row only; outside its set the source comes back exactly; the
// effect image may be the destination; the thread count changes nothing.
TEST_F(EffectsFrame, BlendTasksUseTheirOwnGeometryRow)
{
    const int w = 40, h = 30;
    Image src = Pattern(w, h, 21u);
    SetPixel(src, w, 0, 0, {1, 256, 32768});
    const Image effect = Pattern(w, h, 22u);
    for (const BlendTask& owner : kBlendTasks) {
        SCOPED_TRACE(::testing::Message() << "set in row " << owner.row);
        auto p = opkit::Record(0);
        p->p[0][1] = 70.0f;
        PutSet(*p, owner.row, 0, kHardCentre);
        for (const BlendTask& b : kBlendTasks) {
            SCOPED_TRACE(b.name);
            // The driver prepares the sets of the task's own row.
            const Image out = RunBlendTask(b.task, *p, b.row, src, &effect, w, h, 1);
            const Image eight = RunBlendTask(b.task, *p, b.row, src, &effect, w, h, 8);
            const Image throughDestination = RunBlendTask(b.task, *p, b.row, src, &effect, w, h, 3, true);
            EXPECT_EQ(out, eight);
            EXPECT_EQ(out, throughDestination);
            int kept = 0, mixed = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const Rgb o = PixelAt(out, w, x, y), s = PixelAt(src, w, x, y), e = PixelAt(effect, w, x, y);
                    const float g = b.row == owner.row ? MP_geometryWeightAt(x, y, p.get()) : 1.0f;
                    if (g <= 0.0f) {
                        ASSERT_EQ(o, s) << "masked out at " << x << "," << y;
                        ++kept;
                        continue;
                    }
                    if (g < 1.0f) continue;   // the set's rim
                    ++mixed;
                    for (int ch = 0; ch < 3; ++ch)
                        ASSERT_NEAR(o[ch], 0.3 * s[ch] + 0.7 * e[ch], 2.0) << x << "," << y;
                }
            if (b.row == owner.row) {
                EXPECT_GT(kept, 0);
            }
            EXPECT_GT(mixed, 0);
        }
    }
}
