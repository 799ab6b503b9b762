// The pencil and colour pencil drawings through their drivers.

#include "effects_test_support.h"

#include "dispatch.h"
#include "geometry_sets.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "pencil.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr const char* kPencil = "MP_calcPixelPencilPaint";
constexpr const char* kColour = "MP_calcPixelColorPencilPaint";
constexpr int kCombo = 3, kGeometry = 4, kCurve = 2;

class Pencil : public ::testing::Test {
protected:
    void SetUp() override { EnsureEffectsEngine(); }
    opkit::SettingsGuard m_guard;
};

// The list's defaults with the kernel widths the run entry prepares.
std::unique_ptr<MP_Params> PencilRecord(const char* key)
{
    int combo = 0, geometry = 0;
    auto p = EffectsListRecord(key, &combo, &geometry);
    EXPECT_EQ(combo, kCombo);
    EXPECT_EQ(geometry, kGeometry);
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

struct Operator {
    const char* key;
    MP_DriverFn driver;
};
const Operator kOperators[] = {{kPencil, MP_MT_calcPixelPencilPaint}, {kColour, MP_MT_calcPixelColorPencilPaint}};

// 1 and 3 frame threads, in place and out of place: all four equal; returns the result.
Image RunThreads(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h)
{
    MP_FrameSetThreadCount(1);
    const Image one = opkit::RunOutOfPlace(driver, p, src, w, h);
    EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << "1 thread, in place";
    MP_FrameSetThreadCount(3);
    EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << "3 threads";
    EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << "3 threads, in place";
    MP_FrameSetThreadCount(0);
    return one;
}

}   // namespace

TEST_F(Pencil, FlatImagesAreBlankPaper)
{
    const Rgb colours[] = {{0, 0, 0}, {65535, 65535, 65535}, {12000, 40000, 3000}, {32768, 32768, 32768}};
    for (const Operator& op : kOperators)
        for (const Rgb& colour : colours) {
            SCOPED_TRACE(std::string(op.key) + " colour " + std::to_string(colour[0]));
            const Image out = RunThreads(op.driver, *PencilRecord(op.key), Uniform(40, 30, colour), 40, 30);
            for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], 65535) << "sample " << i;
        }
}

TEST_F(Pencil, MaskCurveAtZeroKeepsThePhotograph)
{
    const Image src = opkit::SharpScene(48, 40);
    for (const Operator& op : kOperators) {
        SCOPED_TRACE(op.key);
        auto p = PencilRecord(op.key);
        opkit::SetFlatCurve(*p, kCurve, 0.0f);
        const Image out = RunThreads(op.driver, *p, src, 48, 40);
        for (std::size_t i = 0; i < src.size(); ++i) {
            // The grey pencil's direct form works on the integer samples; the colour pencil stores 0..1 values.
            const unsigned short expected = op.driver == MP_MT_calcPixelPencilPaint ? src[i] : storeOf(src[i]);
            ASSERT_EQ(out[i], expected) << "sample " << i;
        }
    }
}

// Strokes follow the edge and nothing else: columns beyond the window stay white paper, also in the rows
// where the window is cut by the top and bottom of the picture (N counts only the pixels visited).
TEST_F(Pencil, StepEdgeDrawsStrokesBesideTheEdgeOnly)
{
    const int w = 128, h = 64;
    const Image src = opkit::StepEdge(w, h, 8000, 56000);
    for (const Operator& op : kOperators) {
        SCOPED_TRACE(op.key);
        auto p = PencilRecord(op.key);
        const int R = MP_PencilPaintRadius(p.get());
        ASSERT_EQ(R, 12);
        const Image out = RunThreads(op.driver, *p, src, w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                if (x < w / 2 - R - 1 || x > w / 2 + R)
                    ASSERT_EQ(PixelAt(out, w, x, y), (Rgb{65535, 65535, 65535})) << x << "," << y;
            for (int x : {w / 2 - 1, w / 2}) {
                const Rgb v = PixelAt(out, w, x, y);
                EXPECT_LT(v[0], 65000) << "no stroke at " << x << "," << y;
                // Grey strokes are grey; coloured ones are the pixel's own grey here.
                EXPECT_EQ(v[0], v[1]);
                EXPECT_EQ(v[1], v[2]);
            }
        }
    }
}

// The colour pencil's strongest strokes take the pixel's colour, the grey pencil's stay grey.
TEST_F(Pencil, ColourPencilStrokesTakeThePixelsColour)
{
    const int w = 64, h = 32;
    const Image src = opkit::VerticalEdge(w, h, w / 2, {65535, 30000, 30000}, {0, 0, 0});
    const Image grey = RunThreads(MP_MT_calcPixelPencilPaint, *PencilRecord(kPencil), src, w, h);
    const Image colour = RunThreads(MP_MT_calcPixelColorPencilPaint, *PencilRecord(kColour), src, w, h);
    const Rgb g = PixelAt(grey, w, w / 2 - 1, h / 2), c = PixelAt(colour, w, w / 2 - 1, h / 2);
    EXPECT_EQ(g[0], g[1]);
    EXPECT_LT(g[0], 65535);
    EXPECT_GT(int(c[0]) - int(c[1]), 1000);   // red side of the edge: a reddish stroke
    EXPECT_EQ(c[1], c[2]);
}

TEST_F(Pencil, RadiusFollowsThePreviewScale)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float psf, ukm;
        int radius;
    } cases[] = {
        {0.01f, 0.5f, 2}, {0.0001f, 0.5f, 2}, {0.5f, 0.5f, 6}, {1.0f, 1.0f, 25}, {1.0f, 0.5f, 12},
        {100.0f, 2.0f, 500},   // beyond the kernel widths: limited
        {nan, 1.0f, 2},        {inf, 1.0f, 2}, {-1.0f, 1.0f, 2},
    };
    for (const auto& c : cases) {
        auto p = opkit::Record(kCombo);
        p->previewscalingfactor = c.psf;
        p->unit_kernel_multiplier = c.ukm;
        EXPECT_EQ(MP_PencilPaintRadius(p.get()), c.radius) << c.psf << " x " << c.ukm;
    }
}

// A driver called with a radius above the kernel widths still runs within them.
TEST_F(Pencil, LargeRadiusStaysInsideTheWidths)
{
    auto p = PencilRecord(kPencil);
    p->previewscalingfactor = 20.0f;   // widths for a radius of 500
    p->unit_kernel_multiplier = 1.0f;
    MP_calcKernelBorderWidths(kPencil, p.get(), nullptr);
    p->previewscalingfactor = 100.0f;   // a product of 5000
    p->unit_kernel_multiplier = 2.0f;
    const Image out = RunThreads(MP_MT_calcPixelPencilPaint, *p, opkit::StepEdge(24, 12, 8000, 56000), 24, 12);
    EXPECT_LT(PixelAt(out, 24, 11, 6)[0], 65535);
}

// An edge that exists only across the picture's seam: the left and right columns see it in panorama mode.
TEST_F(Pencil, PanoramaWrapsTheWindowAroundTheSeam)
{
    const int w = 128, h = 24;
    const Image src = opkit::VerticalEdge(w, h, w - 40, {8000, 8000, 8000}, {56000, 56000, 56000});
    for (const Operator& op : kOperators)
        for (int panorama : {0, 1}) {
            SCOPED_TRACE(std::string(op.key) + (panorama ? " panorama" : " flat"));
            MP_UI_SetPanoramaMode(panorama);
            const Image out = RunThreads(op.driver, *PencilRecord(op.key), src, w, h);
            for (int y = 0; y < h; ++y)
                for (int x : {0, w - 1}) {
                    if (panorama)
                        EXPECT_LT(PixelAt(out, w, x, y)[0], 65000) << x << "," << y;
                    else
                        EXPECT_EQ(PixelAt(out, w, x, y)[0], 65535) << x << "," << y;
                }
            // The edge inside the picture is drawn either way.
            EXPECT_LT(PixelAt(out, w, w - 40, h / 2)[0], 65000);
        }
}

// Method 0, opacity 100 and no geometry take the direct form, which with the mask at 0 hands back the
// integer samples; every other combination goes through the 0..1 blend and stores what it read.
TEST_F(Pencil, FormFollowsMethodOpacityAndGeometry)
{
    const Image src = opkit::Noise(32, 24, 5u);
    const struct {
        const char* name;
        float method, opacity;
        bool geometry, direct;
    } cases[] = {
        {"method 0, opacity 100", 0.0f, 100.0f, false, true},
        {"opacity 99", 0.0f, 99.0f, false, false},
        {"method 1", 1.0f, 100.0f, false, false},
        {"one geometry set", 0.0f, 100.0f, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = PencilRecord(kPencil);
        opkit::SetFlatCurve(*p, kCurve, 0.0f);
        p->p[kCombo][0] = c.method;
        p->p[kCombo][1] = c.opacity;
        if (c.geometry) {
            // The whole picture at full weight.
            const float set[8] = {1.0f, 2.0f, 2.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f};
            std::memcpy(p->p[kGeometry], set, sizeof set);
        }
        const Image out = RunThreads(MP_MT_calcPixelPencilPaint, *p, src, 32, 24);
        if (c.direct) {
            EXPECT_EQ(out, src);
        } else {
            EXPECT_NE(out, src);
            if (c.method == 0.0f)   // the photograph again, through 0..1 (a mix may round once more)
                for (std::size_t i = 0; i < src.size(); ++i) ASSERT_NEAR(out[i], storeOf(src[i]), 1) << i;
        }
    }
}

TEST_F(Pencil, PixelsOutsideTheGeometryKeepTheirValues)
{
    const int w = 60, h = 40;
    const Image src = opkit::SharpScene(w, h);
    const float set[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
    for (const Operator& op : kOperators) {
        SCOPED_TRACE(op.key);
        auto p = PencilRecord(op.key);
        std::memcpy(p->p[kGeometry], set, sizeof set);
        const Image out = RunThreads(op.driver, *p, src, w, h);
        auto q = *p;
        ASSERT_EQ(MP_calcGeometrySets(w, h, kGeometry, &q), MP_SUCCESS);
        int outside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (MP_geometryWeightAt(x, y, &q) <= 0.0f) {
                    ASSERT_EQ(PixelAt(out, w, x, y), PixelAt(src, w, x, y)) << x << "," << y;
                    ++outside;
                }
        EXPECT_GT(outside, w * h / 2);
        // Inside, the drawing replaces the photograph: the centre of the scene is paper or stroke.
        EXPECT_NE(PixelAt(out, w, w / 2, h / 2), PixelAt(src, w, w / 2, h / 2));
    }
}

TEST_F(Pencil, RefusedMemoryLeavesTheDestinationUntouched)
{
    const int w = 32, h = 24;
    const Image src = opkit::SharpScene(w, h);
    for (const Operator& op : kOperators) {
        SCOPED_TRACE(op.key);
        auto p = PencilRecord(op.key);
        {   // the luminance image
            opkit::Sentinel dst(src.size());
            Image in = src;
            MP_ClearBuffer();
            MP_TestFailAllocations(1);
            EXPECT_EQ(op.driver(w, h, in.data(), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
            MP_TestFailAllocations(0);
            EXPECT_TRUE(dst.untouched());
        }
        // The panorama wrap table: the allocation after the luminance image. Without panorama the same
        // allocation is not asked for and the run succeeds.
        for (int panorama : {1, 0}) {
            MP_UI_SetPanoramaMode(panorama);
            opkit::Sentinel dst(src.size());
            Image in = src;
            MP_ClearBuffer();
            MP_TestFailAllocations(1, 1);
            const int result = op.driver(w, h, in.data(), dst.data(), 6, 6, p.get());
            MP_TestFailAllocations(0);
            if (panorama) {
                EXPECT_EQ(result, MP_OUTOFMEMORY);
                EXPECT_TRUE(dst.untouched());
            } else {
                EXPECT_EQ(result, MP_SUCCESS);
                EXPECT_FALSE(dst.untouched());
            }
        }
        MP_UI_SetPanoramaMode(0);
    }
}

TEST_F(Pencil, NullAndEmptyImages)
{
    Image img = Uniform(4, 4, {1, 2, 3});
    for (const Operator& op : kOperators) {
        auto p = PencilRecord(op.key);
        EXPECT_EQ(op.driver(4, 4, nullptr, img.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(op.driver(4, 4, img.data(), img.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(op.driver(0, 4, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(img, Uniform(4, 4, {1, 2, 3}));
    }
}

TEST_F(Pencil, ReportsProgressAfterEverySubPass)
{
    for (const Operator& op : kOperators) {
        SCOPED_TRACE(op.key);
        auto p = PencilRecord(op.key);
        const std::vector<float> got = EffectsProgress(op.key, *p, 8, 450);
        const std::vector<float> expected = {64.0f / 450, 128.0f / 450, 192.0f / 450, 257.0f / 450,
                                             321.0f / 450, 385.0f / 450, 1.0f};
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6f) << i;
    }
}
