/*
 * Checks the integer luminance workers and the row-1 spline table worker against hand-worked
 * values. Each luminance case fills a small image with one pixel value, runs the whole-image call,
 * and expects one output everywhere. The slice test calls the task entry directly, with a shared
 * worker context and a row range in TaskFuncParams. The spline test first fills the global
 * MP_CurveTable from curve row 1, then overwrites part of it with a slice task, so these two calls
 * must run in that order.
 */
#include "shared_workers.h"

#include "engine_test_support.h"
#include "mp_params.h"
#include "mp_state.h"
#include "slice_workers.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// Builds a zeroed record with only the three luminance weights set. The caller owns it through the
// returned unique_ptr.
std::unique_ptr<MP_Params> lumRecord(float r, float g, float b)
{
    auto rec = std::make_unique<MP_Params>();
    *rec = MP_Params{};
    rec->lumr = r;
    rec->lumg = g;
    rec->lumb = b;
    return rec;
}

struct LumCase {
    const char* what;
    std::array<float, 3> weights;
    // The pixel is repeated over the whole image, and out is the value every plane sample must
    // hold.
    std::array<unsigned short, 3> pixel;
    unsigned short out;
};

// Hand-computed: 14-bit weights 5460, 5462, 5460 for the defaults.
const LumCase kLumCases[] = {
    {"white, default weights", {0.3333f, 0.3334f, 0.3333f}, {65535, 65535, 65535}, 65527},
    {"colour, default weights", {0.3333f, 0.3334f, 0.3333f}, {30000, 20000, 10000}, 19997},
    {"black", {0.3333f, 0.3334f, 0.3333f}, {0, 0, 0}, 0},
    {"weights summing to 3 clamp at white", {1.0f, 1.0f, 1.0f}, {40000, 40000, 40000}, 65535},
    {"negative weights clamp at black", {1.0f, -1.0f, 0.0f}, {100, 65535, 0}, 0},
    {"red only", {1.0f, 0.0f, 0.0f}, {1234, 65535, 65535}, 1234},
};

TEST(NeighbourhoodLuminanceSliceB, WorkedExamples)
{
    EnsureEngineInitialised();
    // Worked example for white with the defaults: 65535 × (5460 + 5462 + 5460) >> 14 = 65527. For
    // (30000, 20000, 10000) the weighted sum is 327640000, which >> 14 gives 19997.
    for (const LumCase& c : kLumCases) {
        SCOPED_TRACE(c.what);
        const int w = 5, h = 7;
        std::vector<unsigned short> img(std::size_t(w) * h * 3);
        for (std::size_t i = 0; i < img.size(); ++i)
            img[i] = c.pixel[i % 3];
        // The plane is prefilled with 777 so that any sample the call leaves unwritten fails the
        // check.
        std::vector<unsigned short> plane(std::size_t(w) * h, 777);
        auto rec = lumRecord(c.weights[0], c.weights[1], c.weights[2]);
        MP_MT_calcLuminanceB(w, h, img.data(), plane.data(), rec.get());
        for (unsigned short v : plane)
            ASSERT_EQ(v, c.out);
    }
}

// A task writes only its rows, and a colour map in the caller's context does not change the weights.
TEST(NeighbourhoodLuminanceSliceB, WritesOnlyItsRowsAndIgnoresTheColourMap)
{
    EnsureEngineInitialised();
    const int w = 4, h = 6;
    std::vector<unsigned short> img(std::size_t(w) * h * 3, 65535);
    std::vector<unsigned short> map(img.size(), 16384);
    std::vector<unsigned short> plane(std::size_t(w) * h, 777);
    auto rec = lumRecord(0.3333f, 0.3334f, 0.3333f);
    MP_SharedWorkerContext ctx{};
    ctx.width = w;
    ctx.height = h;
    ctx.sourcePixels = img.data();
    ctx.maskBuffer = plane.data();
    ctx.secondImage = map.data();
    // The variant option is global. It is set to 1 only for the task call and put back straight
    // after, before any assertion can end the test.
    const int oldVariant = MP_UI_GetVariantOptions();
    MP_UI_SetVariantOptions(1);
    TaskFuncParams t{};
    // The range is end-exclusive, so only rows 2 and 3 must come out at 65527; every other row
    // keeps the 777 fill.
    t.start = 2;
    t.end = 4;
    t.params = rec.get();
    t.context = &ctx;
    MP_MT_LuminanceSliceB(t);
    MP_UI_SetVariantOptions(oldVariant);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(plane[std::size_t(y) * w + x], (y >= 2 && y < 4) ? 65527 : 777) << x << "," << y;
    EXPECT_EQ(ctx.secondImage, map.data()) << "the caller's context is left alone";
}

TEST(NeighbourhoodSplineTableSliceRow1, FillsTheCurveTableFromRowOne)
{
    EnsureEngineInitialised();
    auto rec = lumRecord(0.3333f, 0.3334f, 0.3333f);
    for (int i = 0; i < 6; ++i) {
        rec->p[1][2 * i] = 0.2f * float(i);
        rec->p[1][2 * i + 1] = 0.7f;   // row 1: flat at 0.7
        rec->p[2][2 * i] = 0.2f * float(i);
        rec->p[2][2 * i + 1] = 0.2f;   // row 2 must not be read
    }
    // Builds the table from row 1's six points. A flat row at 0.7 gives 0.7 at every index
    // sampled, while reading row 2 would give 0.2.
    MP_MT_calcSplineTableRow1(rec.get());
    for (int i : {0, 1, 32768, 65534, 65535})
        EXPECT_FLOAT_EQ(MP_CurveTable[i], 0.7f) << i;

    // A rising curve through the diagonal, over a part of the table only.
    for (int i = 0; i < 6; ++i)
        rec->p[1][2 * i + 1] = 0.2f * float(i);
    TaskFuncParams t{};
    t.start = 30000;
    t.end = 40000;
    t.params = rec.get();
    // Rewrites only indices 30000 to 39999 from the diagonal curve. Index 32768 maps to about
    // 32768 / 65535 ≈ 0.5, and the entries just outside the slice keep 0.7.
    MP_MT_SplineTableSliceRow1(t);
    EXPECT_FLOAT_EQ(MP_CurveTable[29999], 0.7f);
    EXPECT_FLOAT_EQ(MP_CurveTable[40000], 0.7f);
    EXPECT_NEAR(MP_CurveTable[32768], 0.5f, 0.01f);
    EXPECT_LT(MP_CurveTable[30000], MP_CurveTable[39999]);
}

}   // namespace
