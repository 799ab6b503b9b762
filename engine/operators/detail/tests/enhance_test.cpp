// The three edge enhancers: radius and step, worked pixels, the reach of the neighbourhood, the fast workers'
// column zones against the clipped walk, the artistic kernel table, blending, the hue match and empty
// neighbourhoods.

#include "enhance.h"

#include "chromatic_aberration.h"
#include "detail_tables.h"
#include "detail_test_support.h"
#include "dispatch.h"
#include "mp_math.h"
#include "mp_tables.h"
#include "operator_test_kit.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using opkit::Image;
using opkit::Rgb;

// The three drivers under test; info maps each one to its registry key, driver, fast slice worker
// and the two record rows it uses.
enum class Op { Edge, Hue, Artwork };

struct OpInfo {
    const char* key;
    MP_DriverFn driver;
    MP_SliceWorker fast;
    // comboRow goes to opkit::Record; geometryRow is where FullWorkersBlendAndMatchTheFastOnes
    // writes its geometry set.
    int comboRow;
    int geometryRow;
};

OpInfo info(Op op)
{
    switch (op) {
    case Op::Edge: return {"MP_calcPixelEnhance", MP_MT_calcPixelEnhance, MP_MT_EnhanceFastSlice, 4, 5};
    case Op::Hue: return {"MP_calcPixelColorEnhance", MP_MT_calcPixelColorEnhance, MP_MT_ColorEnhanceFastSlice, 4, 5};
    // Artwork breaks out of the switch and takes the final return, so every enum value yields an
    // entry.
    case Op::Artwork: break;
    }
    return {"MP_calcPixelArtworkEnhance", MP_MT_calcPixelArtworkEnhance, MP_MT_ArtworkEnhanceFastSlice, 2, 3};
}

const Op kOps[] = {Op::Edge, Op::Hue, Op::Artwork};

// The list defaults of the operator with "Radius" `radius`, lx prepared for that radius.
std::unique_ptr<MP_Params> record(Op op, float radius)
{
    const OpInfo o = info(op);
    auto p = opkit::Record(o.comboRow);
    // p[0][0] is the radius slider, between 0 and 1 in these tests.
    p->p[0][0] = radius;
    switch (op) {
    case Op::Edge:
        p->p[1][0] = 0.6f;
        p->p[2][0] = 0.1f;
        opkit::SetFlatCurve(*p, 3, 1.0f);
        break;
    case Op::Hue:
        p->p[1][0] = 0.5f;
        p->p[2][0] = 0.2f;
        // Hue target of white (1, 1, 1).
        p->p[3][2] = p->p[3][3] = p->p[3][4] = 1.0f;
        break;
    case Op::Artwork:
        p->p[1][0] = 0.5f;
        break;
    }
    // Fills the border widths from the finished record; lx_max, read later, comes from here.
    MP_calcKernelBorderWidths(o.key, p.get(), nullptr);
    return p;
}

Image greyImage(int w, int h, unsigned short v) { return opkit::Uniform(w, h, {v, v, v}); }

void setGrey(Image& img, int w, int x, int y, unsigned short v) { opkit::SetPixel(img, w, x, y, {v, v, v}); }

// storeOf is the level an unaltered input is written back as, so tests expecting an untouched
// pixel compare against it rather than the raw source.
Rgb storeOf(Rgb v) { return {opkit::storeOf(v[0]), opkit::storeOf(v[1]), opkit::storeOf(v[2])}; }

Image storeOfImage(const Image& img)
{
    Image out(img.size());
    for (std::size_t i = 0; i < img.size(); ++i) out[i] = opkit::storeOf(img[i]);
    return out;
}

class Enhance : public testing::Test {
protected:
    void SetUp() override { EnsureDetailEngine(); }
    // Forced blend is global, so it's switched off even when a test stopped midway; m_guard holds
    // the other settings for the test's lifetime.
    void TearDown() override { MP_DetailForceBlend(false); }
    opkit::SettingsGuard m_guard;
};

TEST_F(Enhance, RadiusStepAndRadialScaleOfEachDriver)
{
    struct Case {
        float slider;
        int k, step;
    };
    // Each slider gives a kernel radius k and a step, which in these cases is k / 10, or 1 when k
    // = 1.
    const Case cases[] = {{0.0f, 1, 1}, {0.5f, 120, 12}, {0.7f, 160, 16}, {1.0f, 230, 23}};
    const int w = 9, h = 7;
    const Image src = opkit::Noise(w, h, 3u);
    for (Op op : kOps)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(info(op).key) + " slider " + std::to_string(c.slider));
            auto p = record(op, c.slider);
            opkit::RunOutOfPlace(info(op).driver, *p, src, w, h);
            EXPECT_EQ(MP_EnhanceCtx.kernelRadius, c.k);
            EXPECT_EQ(MP_EnhanceCtx.loopStep, c.step);
            // Artwork scales by 1 / k^2 and the others by 65535 / (2 k^2). For k = 160 that is
            // 65535 / 51200 = 1.27998, which the next check pins down as a float.
            const float scale = op == Op::Artwork ? 1.0f / float(c.k * c.k) : 65535.0f / (2.0f * float(c.k * c.k));
            EXPECT_FLOAT_EQ(MP_EnhanceCtx.kernelTableFactor, scale);
            if (op != Op::Artwork && c.k == 160) {
                EXPECT_NEAR(MP_EnhanceCtx.kernelTableFactor, 1.2799805f, 1e-6f);
            }
        }
}

TEST_F(Enhance, WorkedPixels)
{
    struct Case {
        const char* what;
        Op op;
        Image src;
        int w, h;
        float radius;
        int x, y;
        unsigned short expected;
    };
    // 3x3 grids with a centre 10000 above or below a flat ground, read at (1, 1) with radius 0, so
    // the whole image is the neighbourhood.
    Image brightCentre = greyImage(3, 3, 20000);
    setGrey(brightCentre, 3, 1, 1, 30000);
    Image darkCentre = greyImage(3, 3, 30000);
    setGrey(darkCentre, 3, 1, 1, 20000);
    Image levels(3 * 3 * 3);   // luminance levels -1, 0, +1 across each row
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) setGrey(levels, 3, x, y, static_cast<unsigned short>(29999 + x));
    // Cancelling neighbours leave the factor at 1, so the centre comes back as 29999, the same
    // single truncation a uniform grey shows in the next test.
    const Case cases[] = {
        {"bright centre: delta 0.0096681, F 1.0104405", Op::Edge, brightCentre, 3, 3, 0.0f, 1, 1, 30313},
        {"dark centre", Op::Edge, darkCentre, 3, 3, 0.0f, 1, 1, 19754},
        {"a level below and a level above cancel", Op::Edge, levels, 3, 3, 0.0f, 1, 1, 29999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = record(c.op, c.radius);
        const Image out = opkit::RunOutOfPlace(info(c.op).driver, *p, c.src, c.w, c.h);
        EXPECT_EQ(opkit::PixelAt(out, c.w, c.x, c.y), (Rgb{c.expected, c.expected, c.expected}));
    }
}

TEST_F(Enhance, ImagesThatComeBackThroughTheTruncatingPath)
{
    const int w = 11, h = 9;
    {
        SCOPED_TRACE("uniform grey, edge and hue enhancer at their defaults: F = 1, one truncation");
        const Image src = greyImage(w, h, 30000);
        for (Op op : {Op::Edge, Op::Hue}) {
            const Image out = opkit::RunChecked(info(op).driver, *record(op, 0.7f), src, w, h);
            // 30000 is written back as 29999 by the truncation alone.
            EXPECT_EQ(out, greyImage(w, h, 29999)) << info(op).key;
        }
    }
    {
        SCOPED_TRACE("gradation curve at 0");
        auto p = record(Op::Edge, 0.7f);
        // A flat curve at 0 in row 3 switches the edge enhancer off, so even noise comes back only
        // stored.
        opkit::SetFlatCurve(*p, 3, 0.0f);
        const Image src = opkit::Noise(w, h, 5u);
        EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelEnhance, *p, src, w, h), storeOfImage(src));
    }
    {
        SCOPED_TRACE("pure red against a blue target: tau <= 0");
        auto p = record(Op::Hue, 0.7f);
        // The target (0, 0, 1) is far from pure red, so tau drops to 0 or below and the pixel is
        // left alone.
        p->p[3][2] = 0.0f;
        p->p[3][3] = 0.0f;
        p->p[3][4] = 1.0f;
        Image src = opkit::Uniform(w, h, {65535, 0, 0});
        opkit::SetPixel(src, w, 4, 4, {30000, 0, 0});   // a neighbourhood that would change it if it were read
        EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelColorEnhance, *p, src, w, h), storeOfImage(src));
    }
}

TEST_F(Enhance, EnhancedValuesBeyondTheRangeAreClamped)
{
    // Macro and micro detail at 1 on a grey pixel amid the opposite extreme: the dark one is pushed below 0,
    // the bright one above 1.
    const int w = 25, h = 25;
    auto p = record(Op::Edge, 0.05f);
    // Small radius, with both detail sliders (rows 1 and 2) at their maximum.
    p->p[1][0] = 1.0f;
    p->p[2][0] = 1.0f;
    Image darkInWhite = greyImage(w, h, 65535);
    setGrey(darkInWhite, w, 12, 12, 3000);
    // A dark pixel in white is pushed below 0 and clamped to black.
    EXPECT_EQ(opkit::PixelAt(opkit::RunOutOfPlace(MP_MT_calcPixelEnhance, *p, darkInWhite, w, h), w, 12, 12),
              (Rgb{0, 0, 0}));
    Image brightInBlack = greyImage(w, h, 0);
    setGrey(brightInBlack, w, 12, 12, 60000);
    EXPECT_EQ(opkit::PixelAt(opkit::RunOutOfPlace(MP_MT_calcPixelEnhance, *p, brightInBlack, w, h), w, 12, 12),
              (Rgb{65535, 65535, 65535}));
}

TEST_F(Enhance, RadiusZeroReachesTheEightNeighboursAndWrapsOnlyColumns)
{
    const int w = 9, h = 7;
    for (Op op : kOps) {
        SCOPED_TRACE(info(op).key);
        auto p = record(op, 0.0f);
        if (op == Op::Hue) p->p[3][2] = p->p[3][3] = p->p[3][4] = 1.0f;
        struct Case {
            int panorama, x, y;
        };
        // The cases are an interior pixel without wrap, a corner with wrap, and the same corner
        // without it.
        for (const Case& c : {Case{0, 4, 3}, Case{1, 0, 0}, Case{0, 0, 0}}) {
            SCOPED_TRACE("panorama " + std::to_string(c.panorama) + " at " + std::to_string(c.x) + "," +
                         std::to_string(c.y));
            MP_UI_SetPanoramaMode(c.panorama);
            Image src = greyImage(w, h, 20000);
            setGrey(src, w, c.x, c.y, 60000);
            const Image out = opkit::RunOutOfPlace(info(op).driver, *p, src, w, h);
            // The level an untouched 20000 pixel is written as.
            const Rgb ground = storeOf(Rgb{20000, 20000, 20000});
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (x == c.x && y == c.y) continue;
                    // With panorama, the column distance wraps round the width, so with w = 9, x =
                    // 8 is at distance 1 from x = 0. Rows never wrap.
                    const int dx = c.panorama ? std::min((x - c.x + w) % w, (c.x - x + w) % w) : std::abs(x - c.x);
                    // Only the 3x3 block around the bright pixel, clipped or wrapped at the edges,
                    // may differ from the ground.
                    const bool near = dx <= 1 && std::abs(y - c.y) <= 1;
                    if (near)
                        EXPECT_NE(opkit::PixelAt(out, w, x, y), ground) << x << "," << y;
                    else
                        EXPECT_EQ(opkit::PixelAt(out, w, x, y), ground) << x << "," << y;
                }
        }
    }
}

TEST_F(Enhance, FastColumnZonesEqualTheClippedWalk)
{
    // After a run, the fast worker is run again over all rows with a reach that leaves no interior column, so
    // every pixel takes the clipped (or wrapped) walk; the bytes must equal those of the run's three zones.
    struct Size {
        int w, h;
        float radius;
    };
    const Size sizes[] = {{37, 23, 0.02f}, {21, 13, 0.05f}, {16, 9, 0.05f}};   // lx_max 5, 12 (> w / 2), 12
    for (Op op : kOps)
        for (int panorama : {0, 1})
            for (const Size& s : sizes) {
                SCOPED_TRACE(std::string(info(op).key) + " panorama " + std::to_string(panorama) + " width " +
                             std::to_string(s.w));
                MP_UI_SetPanoramaMode(panorama);
                const Image src = opkit::Noise(s.w, s.h, unsigned(s.w * 7 + panorama));
                auto p = record(op, s.radius);
                if (op == Op::Hue) {   // a target that most noise pixels match enough to be enhanced
                    p->p[3][2] = 0.6f;
                    p->p[3][3] = 0.6f;
                    p->p[3][4] = 0.5f;
                }
                if (s.w == 21) {
                    // Here the reach is more than half the width, and the zones must still agree
                    // with the walk.
                    EXPECT_GT(p->lx_max, s.w / 2);
                }
                // With one thread the image is one band, and the tables, plane and context left
                // behind all belong to this single run.
                MP_FrameSetThreadCount(1);
                Image zoned(src.size(), 0);
                Image in = src;
                auto run = std::make_unique<MP_Params>(*p);
                ASSERT_EQ(info(op).driver(s.w, s.h, in.data(), zoned.data(), 6, 6, run.get()), MP_SUCCESS);
                // The run must have changed something, or matching the walk would prove nothing.
                ASSERT_NE(zoned, storeOfImage(src));
                // The run's tables, plane and context are still in place; the wrap table is rebuilt here.
                MP_FrameWrapTable wrap;
                ASSERT_TRUE(wrap.build(s.w));
                MP_EnhanceContext clipped = MP_EnhanceCtx;
                // A reach beyond the width leaves no column far enough from both edges to count as
                // interior.
                clipped.walkReach = s.w + 1;
                // Wrapped columns only in panorama mode; nullptr makes the walk clip at the edges.
                clipped.wrapColumns = panorama ? wrap.columns() : nullptr;
                clipped.sourcePixels = in.data();
                Image walked(src.size(), 0);
                clipped.imagePixels = walked.data();
                // The luminance plane is the scratch block, still holding this run's plane.
                TaskFuncParams t = MP_EnhanceBlock;
                t.start = 0;
                t.end = s.h;
                t.params = run.get();
                t.context = &clipped;
                info(op).fast(t);
                EXPECT_EQ(walked, zoned);
            }
}

TEST_F(Enhance, ArtisticKernelTableForRadiusTen)
{
    // k = trunc(0.04 x 500 x 0.5) = 10, factor 1 / 100 as a float (just below 0.01), so the entries at exactly
    // 100 and 200 fall one entry lower than the exact product would give.
    const int w = 5, h = 5;
    auto p = record(Op::Artwork, 0.04f);
    opkit::RunOutOfPlace(MP_MT_calcPixelArtworkEnhance, *p, opkit::Noise(w, h, 9u), w, h);
    ASSERT_EQ(MP_EnhanceCtx.kernelRadius, 10);
    for (int ky = -10; ky <= 10; ++ky)
        for (int kx = -10; kx <= 10; ++kx) {
            const int r2 = kx * kx + ky * ky;
            SCOPED_TRACE(std::to_string(kx) + "," + std::to_string(ky));
            if (r2 <= 100) {
                EXPECT_EQ(MP_KernelTableAt(ky, kx), MP_ExpTable[0]);
            } else if (r2 <= 200) {
                EXPECT_EQ(MP_KernelTableAt(ky, kx), MP_ExpTable[1]);
            }
        }
    // (0, 10) has r^2 = 100, the edge of the first ring, and its entry is exactly 1; (10, 10) has
    // r^2 = 200, the edge of the second ring.
    EXPECT_EQ(MP_KernelTableAt(0, 10), 1.0f);
    EXPECT_EQ(MP_KernelTableAt(10, 10), MP_ExpTable[1]);
}

TEST_F(Enhance, FullWorkersBlendAndMatchTheFastOnes)
{
    const int w = 17, h = 11;
    const Image src = opkit::Noise(w, h, 11u);
    for (Op op : kOps) {
        SCOPED_TRACE(info(op).key);
        const OpInfo o = info(op);
        auto p = record(op, 0.02f);
        const Image fast = opkit::RunOutOfPlace(o.driver, *p, src, w, h);
        // Forcing the blend workers with no geometry set must give the same bytes as the fast
        // workers.
        MP_DetailForceBlend(true);
        const Image full = opkit::RunChecked(o.driver, *p, src, w, h);
        MP_DetailForceBlend(false);
        EXPECT_EQ(full, fast);

        // One geometry set over the whole image at opacity 0, then 0.5.
        const float none[8] = {1.0f, 2.0f, 2.0f, 1.0f, 1.0f, 0.0f, 0.5f, 0.5f};
        std::copy(none, none + 8, p->p[o.geometryRow]);
        // Opacity 0, at index 5 of the set, gives back the stored source.
        EXPECT_EQ(opkit::RunOutOfPlace(o.driver, *p, src, w, h), storeOfImage(src));
        p->p[o.geometryRow][5] = 0.5f;
        const Image half = opkit::RunChecked(o.driver, *p, src, w, h);
        bool changed = false;
        for (std::size_t i = 0; i < src.size(); ++i) {
            // At opacity 0.5 each value may lie at most one level from the mean of the source and
            // the full effect; for example, 20000 and 20100 allow 20049 to 20051.
            const int mean = (int(src[i]) + int(fast[i])) / 2;
            ASSERT_LE(std::abs(int(half[i]) - mean), 1) << i;
            // changed makes sure the full effect isn't the identity, which would make the mean
            // check trivial.
            changed = changed || fast[i] != opkit::storeOf(src[i]);
        }
        EXPECT_TRUE(changed);
    }
}

// The hue enhancer's pixel by hand, in double precision on the 16-bit grid the tables use.
unsigned short handHueEnhanced(const Image& img, int w, int h, int x, int y, const float target[3], float macro,
                               float micro)
{
    // Luminance with the same 14-bit weights as the engine.
    auto lum = [&](int px, int py) {
        const std::size_t i = (std::size_t(py) * w + px) * 3;
        const long long r = 5460, g = 5462, b = 5460;   // trunc(0.3333 x 16384), trunc(0.3334 x 16384)
        return int((img[i] * r + img[i + 1] * g + img[i + 2] * b) >> 14);
    };
    const std::size_t i = (std::size_t(y) * w + x) * 3;
    // The pixel's colour on a 0 to 1 scale, and q, the inverse of its length; the + 0.001 keeps
    // black from dividing by zero.
    const double c[3] = {img[i] / 65535.0, img[i + 1] / 65535.0, img[i + 2] / 65535.0};
    const double mag = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    const double q = 1.0 / (mag + 0.001);
    // The target is shifted by 0.001 per channel and normalised. sigma then sums the channel
    // differences between the two unit directions, so it is 0 for the same hue.
    double t[3] = {target[0] + 0.001, target[1] + 0.001, target[2] + 0.001};
    const double tl = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    double sigma = 0.0;
    for (int k = 0; k < 3; ++k) sigma += std::fabs(t[k] / tl - c[k] * q);
    // index puts the match on the 16-bit grid, 65535 for a perfect match. tau = (index^24 - 0.1) /
    // 0.9 turns it into the effect's strength, and a match whose 24th power is 0.1 or less gives
    // tau <= 0.
    const int index = int((1.0 - sigma * 0.333333) * 65535.0);
    const double tau = (std::pow(index / 65535.0, 24.0) - 0.1) / 0.9;
    // The macro slider sets the exponent e; at macro 0.5, e = 0.75.
    const double e = 1.0 - 0.5 * macro;
    const int l0 = lum(x, y);
    // den starts at 0.0001, so a window with no samples can't divide by zero.
    double num = 0.0, den = 0.0001;
    for (int ky = -1; ky <= 1; ++ky)
        for (int kx = -1; kx <= 1; ++kx) {
            if (x + kx < 0 || x + kx >= w || y + ky < 0 || y + ky >= h) continue;
            const int d = lum(x + kx, y + ky) - l0;
            // The spatial weight is exp(-floor(32767.5 r^2) / 65535): about exp(-0.5) for the four
            // direct neighbours, exp(-1) for the diagonals and 1 for the centre.
            const double spatial = std::exp(-std::floor(32767.5 * (kx * kx + ky * ky)) / 65535.0);
            const double a = 1.0 / (std::abs(d) / 65535.0 + 0.001);
            // Brighter neighbours pull the sum negative and darker ones positive; the centre (d =
            // 0) adds only to den.
            const double pw = (d >= 0 ? -1.0 : 1.0) * std::pow(std::abs(d) / 65535.0, e);
            num += spatial * a * pw;
            den += spatial * a;
        }
    const double lambda = num / den;
    // F mixes the macro term 1 + lambda with the micro term 1 + 5 lambda q by the micro slider,
    // scaled by tau, while 1 - tau keeps the original. Only the red channel is returned, clamped
    // at 1.
    const double f = tau * ((1.0 - micro) * (1.0 + lambda) + micro * (1.0 + 5.0 * lambda * q)) + (1.0 - tau);
    return static_cast<unsigned short>(std::min(1.0, c[0] * f) * 65535.0);
}

TEST_F(Enhance, HueMatchEnhancesPixelsAlongTheTarget)
{
    const int w = 3, h = 3;
    // The ground, the centre and the target all point along (4, 2, 1), so the centre matches the
    // target and is enhanced.
    Image src = opkit::Uniform(w, h, {20000, 10000, 5000});
    opkit::SetPixel(src, w, 1, 1, {30000, 15000, 7500});
    const float target[3] = {1.0f, 0.5f, 0.25f};
    auto p = record(Op::Hue, 0.0f);
    p->p[3][2] = target[0];
    p->p[3][3] = target[1];
    p->p[3][4] = target[2];
    const Image out = opkit::RunChecked(MP_MT_calcPixelColorEnhance, *p, src, w, h);
    // Macro 0.5 and micro 0.2 are the hue defaults that record sets.
    const unsigned short expected = handHueEnhanced(src, w, h, 1, 1, target, 0.5f, 0.2f);
    EXPECT_NEAR(int(opkit::PixelAt(out, w, 1, 1)[0]), int(expected), 1);
    EXPECT_GT(opkit::PixelAt(out, w, 1, 1)[0], 29999);   // darker neighbours: the brighter centre is raised
    // A pixel off the target stays as it is.
    opkit::SetPixel(src, w, 1, 1, {0, 30000, 0});
    const Image off = opkit::RunOutOfPlace(MP_MT_calcPixelColorEnhance, *p, src, w, h);
    EXPECT_EQ(opkit::PixelAt(off, w, 1, 1), storeOf(Rgb{0, 30000, 0}));
}

TEST_F(Enhance, EmptyNeighbourhoodKeepsTheSourcePixel)
{
    // loopstep 3 and radius 0: k = 1 is lowered to 0 by the step 3 and raised to 1 again; in row 0 every row
    // offset is stepped past the border, so no sample is taken.
    const int w = 7, h = 5;
    const Image src = opkit::Noise(w, h, 13u);
    for (Op op : {Op::Edge, Op::Artwork}) {
        SCOPED_TRACE(info(op).key);
        auto p = record(op, 0.0f);
        p->loopstep = 3;
        for (bool blend : {false, true}) {
            MP_DetailForceBlend(blend);
            // Row 0 must come back only stored, in both the fast and the blend workers.
            const Image out = opkit::RunOutOfPlace(info(op).driver, *p, src, w, h);
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(opkit::PixelAt(out, w, x, 0), storeOf(opkit::PixelAt(src, w, x, 0))) << x;
        }
        MP_DetailForceBlend(false);
    }
}

TEST_F(Enhance, ThreadsAndInPlaceGiveTheSameBytes)
{
    const int w = 29, h = 150;   // more than one pass with one thread
    const Image src = opkit::Noise(w, h, 17u);
    for (int panorama : {0, 1})
        for (Op op : kOps) {
            SCOPED_TRACE(std::string(info(op).key) + " panorama " + std::to_string(panorama));
            MP_UI_SetPanoramaMode(panorama);
            auto p = record(op, 0.02f);
            // A hue target most noise pixels match, as in the zone test, so the hue run changes
            // something.
            if (op == Op::Hue) {
                p->p[3][2] = 0.6f;
                p->p[3][3] = 0.6f;
                p->p[3][4] = 0.5f;
            }
            // This assertion makes sure each run changed the image; the checks inside RunChecked
            // run for every operator and panorama mode.
            const Image out = opkit::RunChecked(info(op).driver, *p, src, w, h);
            EXPECT_NE(out, storeOfImage(src));
        }
}

}   // namespace
