// The relief overlays (cloth, linen, crack, stone, paper, metal, wave, puzzle) through their drivers.

#include "effects_test_support.h"

#include "dispatch.h"
#include "geometry_sets.h"
#include "kernel_traits.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "record_completion.h"
#include "structure_relief.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace {

class StructureRelief : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

struct Relief {
    const char* key;
    MP_DriverFn driver;
    int firstSlot;
    int lastSlot;
    int geometryRow;
};

const Relief kReliefs[] = {
    {"MP_calcPixelStructureCloth", MP_MT_calcPixelStructureCloth, 4, 10, 5},
    {"MP_calcPixelStructureLinen", MP_MT_calcPixelStructureLinen, 46, 52, 5},
    {"MP_calcPixelStructureCrack", MP_MT_calcPixelStructureCrack, 11, 17, 5},
    {"MP_calcPixelStructureStone", MP_MT_calcPixelStructureStone, 200, 227, 7},
    {"MP_calcPixelStructurePaper", MP_MT_calcPixelStructurePaper, 18, 24, 5},
    {"MP_calcPixelStructureMetal", MP_MT_calcPixelStructureMetal, 25, 31, 6},
    {"MP_calcPixelStructureWave", MP_MT_calcPixelStructureWave, 400, 403, 5},
    {"MP_calcPixelStructurePuzzle", MP_MT_calcPixelStructurePuzzle, 33, 39, 5},
};

const Relief& reliefOf(const char* key)
{
    for (const Relief& r : kReliefs)
        if (std::strcmp(r.key, key) == 0) return r;
    ADD_FAILURE() << key;
    return kReliefs[0];
}

std::unique_ptr<MP_Params> RecordOf(const Relief& r)
{
    int combo = -1, geometry = -1;
    auto p = EffectsListRecord(r.key, &combo, &geometry);
    EXPECT_EQ(geometry, r.geometryRow) << r.key;
    EXPECT_EQ(combo, r.geometryRow - 1) << r.key;
    p->previewscalingfactor = 1.0f;
    return p;
}

// An 8-bit picture whose byte (x, y, channel) is fill(x, y, channel).
opkit::InstalledTexture* NewPicture(int slot, int w, int h, std::function<unsigned char(int, int, int)> fill)
{
    return new opkit::InstalledTexture(slot, w, h, 3, [w, fill](std::size_t i) {
        const std::size_t px = i / 3;
        return fill(int(px % std::size_t(w)), int(px / std::size_t(w)), int(i % 3));
    });
}
using Picture = std::unique_ptr<opkit::InstalledTexture>;

Image RunThreads(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h)
{
    MP_FrameSetThreadCount(1);
    const Image one = opkit::RunOutOfPlace(driver, p, src, w, h);
    for (int threads : {2, 3}) {
        MP_FrameSetThreadCount(threads);
        EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << threads << " threads";
        EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << threads << " threads, two buffers";
    }
    MP_FrameSetThreadCount(0);
    return one;
}

Image Ramp(int w, int h)
{
    Image img(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPixel(img, w, x, y,
                     {static_cast<unsigned short>(1000 + 40 * x), static_cast<unsigned short>(2000 + 30 * y),
                      static_cast<unsigned short>(30000 + 20 * (x + y))});
    return img;
}

// Runs of consecutive columns of row y whose channel 0 differs from `ground` by more than 2.
int StripesInRow(const Image& out, int w, int y, unsigned short ground)
{
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < w; ++x) {
        const bool lit = std::abs(int(PixelAt(out, w, x, y)[0]) - int(ground)) > 2;
        if (lit && !inside) ++runs;
        inside = lit;
    }
    return runs;
}

}   // namespace

// ---- What all eight share ------------------------------------------------------------------------------

// Every key runs its list defaults through the dispatcher with its first slot filled, the same on every
// thread count and in place, and reports progress after sub-passes 0, 4, 8, ...
TEST_F(StructureRelief, DefaultsRunThreadsAndReportEveryFourthSubPass)
{
    const Image src = opkit::Noise(64, 48, 7u);
    for (const Relief& r : kReliefs) {
        SCOPED_TRACE(r.key);
        const Picture picture(NewPicture(r.firstSlot, 32, 24, [](int x, int y, int ch) {
            return static_cast<unsigned char>((x * 37 + y * 11 + ch * 90) & 0xFF);
        }));
        auto p = RecordOf(r);
        Image img = src;
        ASSERT_EQ(MP_UI_CalcKernelCPU(r.key, 64, 48, img.data(), img.data(), 6, 6, p.get(), 5, 0.0f, 1.0f),
                  MP_SUCCESS);
        EXPECT_NE(img, src);
        const Image out = RunThreads(r.driver, *p, src, 64, 48);
        EXPECT_NE(out, src);

        const std::vector<float> got = EffectsProgress(r.key, *p, 20, 450);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_NEAR(got[0], 64.0f / 450.0f, 1e-6f);
        EXPECT_NEAR(got[1], 321.0f / 450.0f, 1e-6f);
    }
}

// No embossing and no displacement: every operator but the puzzle returns the source (a bilinear sample at a
// whole pixel is the pixel itself).
TEST_F(StructureRelief, NoReliefKeepsTheSource)
{
    const Image src = opkit::Noise(40, 30, 8u);
    struct Case {
        const char* key;
        std::vector<int> zeroRows;
    };
    const Case cases[] = {
        {"MP_calcPixelStructureCloth", {2, 3}}, {"MP_calcPixelStructureLinen", {2, 3}},
        {"MP_calcPixelStructureCrack", {2, 3}}, {"MP_calcPixelStructureStone", {2, 3}},
        {"MP_calcPixelStructurePaper", {2}},    {"MP_calcPixelStructureMetal", {2}},
        {"MP_calcPixelStructureWave", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Relief& r = reliefOf(c.key);
        const Picture picture(NewPicture(r.firstSlot, 16, 16, [](int x, int y, int ch) {
            return static_cast<unsigned char>((x * 53 + y * 29 + ch * 71) & 0xFF);
        }));
        auto p = RecordOf(r);
        for (int row : c.zeroRows) p->p[row][0] = 0.0f;
        const Image out = RunThreads(r.driver, *p, src, 40, 30);
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_EQ(out[i], storeOf(src[i])) << i;
    }
}

// Where the user masked the picture out (an additive set in the geometry row) the source stays exactly.
TEST_F(StructureRelief, BlendedFormKeepsMaskedPixels)
{
    constexpr float kSet[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.7f};
    const Image src = opkit::Noise(60, 50, 9u);
    for (const Relief& r : kReliefs) {
        SCOPED_TRACE(r.key);
        const Picture picture(NewPicture(r.firstSlot, 16, 16, [](int x, int y, int ch) {
            return static_cast<unsigned char>((x * 13 + y * 77 + ch * 40) & 0xFF);
        }));
        auto p = RecordOf(r);
        std::memcpy(p->p[r.geometryRow], kSet, sizeof kSet);
        const Image out = RunThreads(r.driver, *p, src, 60, 50);
        MP_Params q = *p;
        ASSERT_EQ(MP_calcGeometrySets(60, 50, r.geometryRow, &q), MP_SUCCESS);
        int outside = 0, changed = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x) {
                if (MP_geometryWeightAt(x, y, &q) <= 0.0f) {
                    ASSERT_EQ(PixelAt(out, 60, x, y), PixelAt(src, 60, x, y)) << x << "," << y;
                    ++outside;
                } else if (PixelAt(out, 60, x, y) != PixelAt(src, 60, x, y)) {
                    ++changed;
                }
            }
        EXPECT_GT(outside, 0);
        EXPECT_GT(changed, 0);
    }
}

TEST_F(StructureRelief, FailuresAndCancelLeaveTheDestination)
{
    const Image src = opkit::Noise(30, 20, 10u);
    for (const Relief& r : kReliefs) {
        SCOPED_TRACE(r.key);
        auto p = RecordOf(r);
        Image in = src;
        {
            // An empty slot, and a slot holding RGB48 where an 8-bit picture belongs.
            opkit::Sentinel dst(src.size());
            EXPECT_EQ(r.driver(30, 20, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
            const opkit::InstalledTexture deep(r.firstSlot, 8, 8, 6, 200);
            EXPECT_EQ(r.driver(30, 20, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
            EXPECT_TRUE(dst.untouched());
        }
        const opkit::InstalledTexture picture(r.firstSlot, 8, 8, 3, 180);
        {
            opkit::Sentinel dst(src.size());
            MP_ClearBuffer();
            MP_TestFailAllocations(1, 0);
            EXPECT_EQ(r.driver(30, 20, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
            MP_TestFailAllocations(0, 0);
            EXPECT_TRUE(dst.untouched());
        }
        {
            opkit::Sentinel dst(src.size());
            MP_UI_SetAbort(1);
            EXPECT_EQ(r.driver(30, 20, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
            MP_UI_SetAbort(0);
            EXPECT_TRUE(dst.untouched());
            EXPECT_EQ(r.driver(30, 20, in.data(), dst.data(), 6, 6, nullptr), MP_ZEROPOINTER);
            EXPECT_EQ(r.driver(30, 20, nullptr, dst.data(), 6, 6, p.get()), MP_ZEROPOINTER);
            EXPECT_EQ(r.driver(0, 20, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
            EXPECT_TRUE(dst.untouched());
        }
        EXPECT_EQ(in, src);
    }
}

TEST_F(StructureRelief, TypeChoosesTheSlot)
{
    const Image src = opkit::Noise(24, 20, 11u);
    for (const Relief& r : kReliefs) {
        SCOPED_TRACE(r.key);
        const opkit::InstalledTexture last(r.lastSlot, 8, 8, 3, 230);
        auto p = RecordOf(r);
        p->p[0][0] = 1.0f;
        opkit::Sentinel dst(src.size());
        Image in = src;
        EXPECT_EQ(r.driver(24, 20, in.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        p->p[0][0] = 0.0f;   // the first slot is empty
        opkit::Sentinel untouched(src.size());
        EXPECT_EQ(r.driver(24, 20, in.data(), untouched.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        EXPECT_TRUE(untouched.untouched());
    }
}

// ---- Cloth, linen and crack ------------------------------------------------------------------------------

TEST_F(StructureRelief, ClothLinenAndCrackDifferOnlyInTheirSlots)
{
    const Image src = opkit::Noise(50, 40, 12u);
    auto fill = [](int x, int y, int ch) { return static_cast<unsigned char>((x * 31 + y * 17 + ch * 5) & 0xFF); };
    const Picture a(NewPicture(4, 20, 20, fill)), b(NewPicture(46, 20, 20, fill)), c(NewPicture(11, 20, 20, fill));
    auto p = RecordOf(kReliefs[0]);
    p->p[3][0] = 0.6f;
    const Image cloth = RunThreads(MP_MT_calcPixelStructureCloth, *p, src, 50, 40);
    EXPECT_NE(cloth, src);
    EXPECT_EQ(RunThreads(MP_MT_calcPixelStructureLinen, *p, src, 50, 40), cloth);
    EXPECT_EQ(RunThreads(MP_MT_calcPixelStructureCrack, *p, src, 50, 40), cloth);
}

// A texture value of 0 takes the sample from (x + D, y - D), clamped at the edges; a value of one half
// displaces nothing.
TEST_F(StructureRelief, ClothDisplacement)
{
    const int w = 40, h = 30;
    const Image src = opkit::Noise(w, h, 13u);
    auto p = RecordOf(kReliefs[0]);
    p->p[2][0] = 0.0f;
    p->p[3][0] = 0.25f;   // D = 5
    {
        const opkit::InstalledTexture zero(4, 16, 16, 3, 0);
        const Image out = RunThreads(MP_MT_calcPixelStructureCloth, *p, src, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb s = PixelAt(src, w, std::min(x + 5, w - 1), std::max(y - 5, 0));
                ASSERT_EQ(PixelAt(out, w, x, y), (Rgb{storeOf(s[0]), storeOf(s[1]), storeOf(s[2])})) << x << "," << y;
            }
    }
    const opkit::InstalledTexture half(4, 16, 16, 3, 128);
    const Image ramp = Ramp(w, h);
    const Image out = RunThreads(MP_MT_calcPixelStructureCloth, *p, ramp, w, h);
    // A sample a hair off the pixel grid: the sampler's two truncating weight steps may lose 2.
    for (std::size_t i = 0; i < ramp.size(); ++i) ASSERT_NEAR(out[i], storeOf(ramp[i]), 2) << i;

    // A preview at half size displaces by half as much.
    const opkit::InstalledTexture zero(4, 16, 16, 3, 0);
    p->previewscalingfactor = 0.5f;
    p->p[3][0] = 0.5f;   // D = 10 x 0.5
    const Image preview = RunThreads(MP_MT_calcPixelStructureCloth, *p, src, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(PixelAt(preview, w, x, y)[0], storeOf(PixelAt(src, w, std::min(x + 5, w - 1), std::max(y - 5, 0))[0]));
}

TEST_F(StructureRelief, ClothEmbossing)
{
    struct Case {
        unsigned char texel;
        unsigned short in;
        unsigned short out;
    };
    // m = 0.996109 x 1.8 = 1.792996 for a texel of 255 with full embossing.
    const Case cases[] = {{255, 30000, 53789}, {255, 10000, 17929}, {255, 36000, 64547},
                          {255, 65535, 65535}, {0, 30000, 0},       {0, 65535, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.texel) << " " << c.in);
        const opkit::InstalledTexture picture(4, 8, 8, 3, c.texel);
        auto p = RecordOf(kReliefs[0]);
        p->p[2][0] = 1.0f;
        p->p[3][0] = 0.0f;
        const Image out = RunThreads(MP_MT_calcPixelStructureCloth, *p, Uniform(12, 10, {c.in, c.in, c.in}), 12, 10);
        for (unsigned short v : out) ASSERT_NEAR(v, c.out, 1);
    }
}

// "Feinheit" 0 shows one picture across the smaller image side, 1 shows six. The picture's bright band (texels
// 0..3) sits at the image centre.
TEST_F(StructureRelief, ClothFineness)
{
    const Picture column(NewPicture(4, 64, 64, [](int x, int, int) { return static_cast<unsigned char>(x < 4 ? 255 : 0); }));
    for (const auto& [fineness, stripes] : {std::pair{0.0f, 1}, std::pair{1.0f, 6}}) {
        auto p = RecordOf(kReliefs[0]);
        p->p[1][0] = fineness;
        p->p[2][0] = 1.0f;
        p->p[3][0] = 0.0f;
        const Image out = RunThreads(MP_MT_calcPixelStructureCloth, *p, Uniform(128, 128, {30000, 30000, 30000}), 128, 128);
        for (int y : {0, 77})
            EXPECT_EQ(StripesInRow(out, 128, y, 0), stripes) << "fineness " << fineness << ", row " << y;
    }
}

// ---- Stone ---------------------------------------------------------------------------------------------

namespace {

// Mean of channel 0 over a rectangle.
double MeanOf(const Image& img, int w, int x0, int y0, int x1, int y1)
{
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += PixelAt(img, w, x, y)[0];
    return sum / double((x1 - x0) * (y1 - y0));
}

}   // namespace

// A picture bright on its left half: unturned the relief splits the image left and right, a quarter turn splits
// it top and bottom, a half turn swaps the sides.
TEST_F(StructureRelief, StoneTurnsItsPicture)
{
    const Picture halves(NewPicture(200, 64, 64, [](int x, int, int) { return static_cast<unsigned char>(x < 32 ? 255 : 0); }));
    const int n = 128;
    const Image src = Uniform(n, n, {30000, 30000, 30000});
    double lr[3], tb[3];
    const float turns[3] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        auto p = RecordOf(reliefOf("MP_calcPixelStructureStone"));
        p->p[1][0] = 0.0f;   // F = 1: one picture spans twice the image side
        p->p[2][0] = 1.0f;
        p->p[3][0] = 0.0f;
        p->p[4][0] = turns[i];
        const Image out = RunThreads(MP_MT_calcPixelStructureStone, *p, src, n, n);
        lr[i] = MeanOf(out, n, 0, 0, n / 2, n) - MeanOf(out, n, n / 2, 0, n, n);
        tb[i] = MeanOf(out, n, 0, 0, n, n / 2) - MeanOf(out, n, 0, n / 2, n, n);
    }
    EXPECT_GT(std::fabs(lr[0]), 20000.0);
    EXPECT_LT(std::fabs(tb[0]), 2000.0);
    EXPECT_GT(std::fabs(tb[1]), 20000.0);
    EXPECT_LT(std::fabs(lr[1]), 2000.0);
    EXPECT_GT(std::fabs(lr[2]), 20000.0);
    EXPECT_LT(lr[0] * lr[2], 0.0);   // the bright side moved to where the dark one was
}

// Both temporaries and the turn's own buffer are needed: a refusal of any fails the run with nothing written.
TEST_F(StructureRelief, StoneWithoutItsBuffers)
{
    const opkit::InstalledTexture picture(200, 32, 32, 3, 99);
    const Image src = opkit::Noise(30, 20, 14u);
    auto p = RecordOf(reliefOf("MP_calcPixelStructureStone"));
    Image in = src;
    opkit::Sentinel warm(src.size());
    ASSERT_EQ(MP_MT_calcPixelStructureStone(30, 20, in.data(), warm.data(), 6, 6, p.get()), MP_SUCCESS);
    MP_TestResetAllocationCount();
    ASSERT_EQ(MP_MT_calcPixelStructureStone(30, 20, in.data(), warm.data(), 6, 6, p.get()), MP_SUCCESS);
    const long perRun = MP_TestAllocationCount();
    ASSERT_GE(perRun, 2);   // the temporary for the widened and the turned picture, the turn's work buffer
    for (long skip = 0; skip < perRun; ++skip) {
        SCOPED_TRACE(skip);
        opkit::Sentinel dst(src.size());
        MP_TestFailAllocations(1, int(skip));
        EXPECT_EQ(MP_MT_calcPixelStructureStone(30, 20, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
        EXPECT_TRUE(dst.untouched());
    }
    EXPECT_EQ(in, src);
}

// The stone prepares geometry row 7: the record completion puts the point-of-interest window there, so the
// window confines the relief.
TEST_F(StructureRelief, StonePointOfInterestWindow)
{
    EXPECT_EQ(MP_getKernelGeometryIdx("MP_calcPixelStructureStone"), 7);
    int mode = 0;
    float px = 0, py = 0, size = 0;
    MP_UI_GetPointOfInterest(&mode, &px, &py, &size);
    const int postProcessing = MP_UI_GetPostProcessingActive();
    MP_UI_SetPointOfInterest(1, 0.5f, 0.5f, 0.0f);
    MP_UI_SetPostProcessingActive(1);

    const opkit::InstalledTexture picture(200, 16, 16, 3, 255);
    const int w = 100, h = 100;
    const Image src = opkit::Noise(w, h, 15u);
    auto p = RecordOf(reliefOf("MP_calcPixelStructureStone"));
    MP_completeKernelParams("MP_calcPixelStructureStone", w, h, p.get(), nullptr);
    EXPECT_NE(p->geometry_needed, 0);
    const float combo[2] = {p->p[6][0], p->p[6][1]};
    const Image out = RunThreads(MP_MT_calcPixelStructureStone, *p, src, w, h);
    MP_UI_SetPointOfInterest(mode, px, py, size);
    MP_UI_SetPostProcessingActive(postProcessing);

    EXPECT_EQ(p->p[6][0], combo[0]);   // the combo row is left alone
    EXPECT_EQ(p->p[6][1], combo[1]);
    EXPECT_EQ(PixelAt(out, w, 5, 5), PixelAt(src, w, 5, 5));
    EXPECT_EQ(PixelAt(out, w, 95, 50), PixelAt(src, w, 95, 50));
    EXPECT_NE(PixelAt(out, w, 50, 50), PixelAt(src, w, 50, 50));
}

// ---- Paper ---------------------------------------------------------------------------------------------

TEST_F(StructureRelief, PaperTintWeights)
{
    struct Case {
        float r, g, b;
        float w[3];
    };
    const Case cases[] = {
        {1, 1, 1, {1.5f, 1.5f, 1.5f}},
        {1, 0, 0, {1.5f, 0.501f, 0.501f}},
        {0, 0, 0, {1.5f, 1.5f, 1.5f}},         // all raised to 0.001 alike
        {0.5f, 0.25f, 0, {1.5f, 1.0f, 0.502f}},
        {NAN, 1, 1, {0.501f, 1.5f, 1.5f}},     // not a number counts as none of the component
    };
    for (const Case& c : cases) {
        float w[3];
        MP_StructurePaperWeights(c.r, c.g, c.b, w);
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(w[ch], c.w[ch], 1e-5f) << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(StructureRelief, PaperTintsTheRelief)
{
    const opkit::InstalledTexture white(18, 8, 8, 3, 255);
    auto p = RecordOf(reliefOf("MP_calcPixelStructurePaper"));
    p->p[2][0] = 1.0f;
    const Image src = Uniform(20, 16, {65535, 65535, 65535});
    for (unsigned short v : RunThreads(MP_MT_calcPixelStructurePaper, *p, src, 20, 16)) ASSERT_EQ(v, 65535);
    p->p[3][2] = 1.0f;
    p->p[3][3] = p->p[3][4] = 0.0f;
    const Image red = RunThreads(MP_MT_calcPixelStructurePaper, *p, src, 20, 16);
    for (int i = 0; i < 20 * 16; ++i) {
        ASSERT_EQ(red[3 * i], 65535);
        ASSERT_NEAR(red[3 * i + 1], 32705, 1);
        ASSERT_NEAR(red[3 * i + 2], 32705, 1);
    }
}

// ---- Metal and wave ------------------------------------------------------------------------------------

TEST_F(StructureRelief, LightTerm)
{
    struct Case {
        float nx, ny, lx, ly, lt;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1.0f},                                 // flat normal, light at the centre
        {2, 0, -0.5f, 0, 0.0f},                             // facing away: dot 0
        {8, 8, -0.5f, -0.5f, 0.0f},                         // facing away: dot -7
        {1, 0, 0.5f, 0, 1.5f / std::sqrt(2.0f * 1.25f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MP_StructureReliefLight(c.nx, c.ny, c.lx, c.ly), c.lt, 1e-6f) << c.nx << " " << c.ny;
}

// The wave takes its contrast from the displaced photograph, the metal from the picture's channel 1.
TEST_F(StructureRelief, WaveContrastComesFromThePhotograph)
{
    const Image src = opkit::Noise(48, 36, 16u);
    auto picture = [](unsigned char g) {
        return [g](int x, int y, int ch) {
            return static_cast<unsigned char>(ch == 1 ? g : (x * 23 + y * 41 + ch * 100) & 0xFF);
        };
    };
    Image wave[2], metal[2];
    const unsigned char greens[2] = {20, 230};
    for (int i = 0; i < 2; ++i) {
        const Picture w(NewPicture(400, 16, 16, picture(greens[i]))), m(NewPicture(25, 16, 16, picture(greens[i])));
        wave[i] = RunThreads(MP_MT_calcPixelStructureWave, *RecordOf(reliefOf("MP_calcPixelStructureWave")), src, 48, 36);
        metal[i] = RunThreads(MP_MT_calcPixelStructureMetal, *RecordOf(reliefOf("MP_calcPixelStructureMetal")), src, 48, 36);
    }
    EXPECT_EQ(wave[0], wave[1]);
    EXPECT_NE(metal[0], metal[1]);
    EXPECT_NE(wave[0], src);
}

// A flat normal picture (t0 = t2 = 0.5 up to the 8-bit step) with the light at the centre: lt = 1, and with a
// grey channel 1 (g = 0) the metal multiplies by m = wl + 1 - k.
TEST_F(StructureRelief, MetalUnderAFlatNormal)
{
    const opkit::InstalledTexture flat(25, 8, 8, 3, 128);
    auto p = RecordOf(reliefOf("MP_calcPixelStructureMetal"));
    p->p[2][0] = 1.0f;         // k = 0.4, wl = 1
    p->p[4][0] = p->p[4][1] = 0.5f;
    const Image out = RunThreads(MP_MT_calcPixelStructureMetal, *p, Uniform(16, 12, {20000, 20000, 20000}), 16, 12);
    // t = 128 x 256 / 65535: g = 2t - 1 = 1.5e-5, h = g x sqrt(0.4); m = 1 + 0.6 + 0.4 g
    for (unsigned short v : out) ASSERT_NEAR(v, 32000, 2);
}

// ---- Puzzle --------------------------------------------------------------------------------------------

TEST_F(StructureRelief, PuzzleWithoutEmbossingBrightens)
{
    const Picture picture(NewPicture(33, 16, 16, [](int x, int y, int ch) {
        return static_cast<unsigned char>((x * 19 + y * 7 + ch * 61) & 0xFF);
    }));
    auto p = RecordOf(reliefOf("MP_calcPixelStructurePuzzle"));
    p->p[2][0] = 0.0f;   // Q = 1.2 everywhere
    struct Case {
        unsigned short in, out;
    };
    for (const Case& c : {Case{30000, 36000}, Case{60000, 65535}, Case{0, 0}, Case{1000, 1200}}) {
        const Image out = RunThreads(MP_MT_calcPixelStructurePuzzle, *p, Uniform(20, 14, {c.in, c.in, c.in}), 20, 14);
        for (unsigned short v : out) ASSERT_EQ(v, c.out) << c.in;
    }
}

// "Feinheit" 0 stretches the picture once over the image; 1 repeats it four times in each direction.
TEST_F(StructureRelief, PuzzleRepetitions)
{
    const Picture column(NewPicture(33, 32, 32, [](int x, int, int ch) {
        return static_cast<unsigned char>(ch == 0 && x == 16 ? 255 : 128);
    }));
    for (const auto& [fineness, stripes] : {std::pair{0.0f, 1}, std::pair{1.0f, 4}}) {
        auto p = RecordOf(reliefOf("MP_calcPixelStructurePuzzle"));
        p->p[1][0] = fineness;
        p->p[2][0] = 1.0f;
        p->p[3][0] = 1.0f;   // the light to the right: the bright column tilts towards it
        p->p[3][1] = 0.5f;
        const Image out = RunThreads(MP_MT_calcPixelStructurePuzzle, *p, Uniform(128, 96, {30000, 30000, 30000}), 128, 96);
        const unsigned short ground = PixelAt(out, 128, 0, 40)[0];
        EXPECT_EQ(StripesInRow(out, 128, 40, ground), stripes) << "fineness " << fineness;
    }
}

// The puzzle's curve lives in the shared power table only for its own run.
TEST_F(StructureRelief, PuzzleCurveDoesNotLeakIntoTheCachedPowerTable)
{
    const opkit::InstalledTexture picture(33, 8, 8, 3, 128);
    auto p = RecordOf(reliefOf("MP_calcPixelStructurePuzzle"));
    p->p[2][0] = 0.25f;   // exponent 1
    const Image src = Uniform(8, 8, {1000, 1000, 1000});
    MP_calcPowTable(0.0f);   // the cached builder's curve for argument 0: exponent 1.001
    RunThreads(MP_MT_calcPixelStructurePuzzle, *p, src, 8, 8);
    EXPECT_NEAR(MP_PowTable[32768], 1.2 * 32768.0 / 65535.0, 1e-6);
    MP_calcPowTable(0.0f);
    EXPECT_NEAR(MP_PowTable[32768], std::pow(32768.0 / 65535.0, 1.001), 1e-6);
}

// ---- Registration ----------------------------------------------------------------------------------------

TEST_F(StructureRelief, KeysHaveDrivers)
{
    for (const Relief& r : kReliefs) EXPECT_EQ(MP_GetDriver(r.key), r.driver) << r.key;
}

// With the relief overlays every key the dispatch table gives the effects family has its driver.
TEST_F(StructureRelief, EveryEffectsKeyHasADriver)
{
    int keys = 0;
    for (int i = 0; i < MP_GetKernelKeyCount(); ++i) {
        if (MP_GetKernelFamily(i) != MP_KernelFamily::Effects) continue;
        ++keys;
        EXPECT_NE(MP_GetDriver(MP_GetKernelKey(i)), nullptr) << MP_GetKernelKey(i);
    }
    EXPECT_EQ(keys, 41);
}
