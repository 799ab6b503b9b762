/*
 * Tests MP_MT_calcLuminancePlane and its band worker MP_MT_LuminancePlaneSlice, which turn
 * interleaved 16-bit RGB into one 16-bit luminance per pixel using the record's weights in 14-bit
 * fixed point. The first test checks whole images against hand-computed cases. The second runs one
 * band directly to show that a worker writes only its own rows.
 */
#include "luminance_plane.h"

#include "engine_test_support.h"
#include "mp_params.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

struct LumCase {
    const char* what;
    std::array<float, 3> weights;
    std::array<unsigned short, 3> pixel;
    unsigned short out;
};

// Hand-computed: 14-bit weights 5460, 5462, 5460 for the defaults.
const LumCase kCases[] = {
    {"white, default weights", {0.3333f, 0.3334f, 0.3333f}, {65535, 65535, 65535}, 65527},
    {"colour, default weights", {0.3333f, 0.3334f, 0.3333f}, {30000, 20000, 10000}, 19997},
    {"weights summing to 3 clamp at white", {1.0f, 1.0f, 1.0f}, {40000, 40000, 40000}, 65535},
    {"negative weights clamp at black", {1.0f, -1.0f, 0.0f}, {100, 65535, 0}, 0},
    {"blue only", {0.0f, 0.0f, 1.0f}, {65535, 65535, 4321}, 4321},
};

TEST(DetailLuminancePlaneSlice, WorkedExamples)
{
    EnsureEngineInitialised();
    for (const LumCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const int w = 6, h = 67;   // more rows than threads on most machines: several bands
        std::vector<unsigned short> img(std::size_t(w) * h * 3);
        for (std::size_t i = 0; i < img.size(); ++i)
            img[i] = c.pixel[i % 3];
        // 777 marks entries that were never written.
        std::vector<unsigned short> plane(std::size_t(w) * h, 777);
        auto rec = std::make_unique<MP_Params>();
        *rec = MP_Params{};
        rec->lumr = c.weights[0];
        rec->lumg = c.weights[1];
        rec->lumb = c.weights[2];
        MP_MT_calcLuminancePlane(w, h, img.data(), plane.data(), rec.get());
        for (unsigned short v : plane)
            ASSERT_EQ(v, c.out);
    }
}

TEST(DetailLuminancePlaneSlice, WritesOnlyTheRowsOfItsBand)
{
    EnsureEngineInitialised();
    const int w = 3, h = 5;
    std::vector<unsigned short> img(std::size_t(w) * h * 3, 65535);
    std::vector<unsigned short> plane(std::size_t(w) * h, 777);
    auto rec = std::make_unique<MP_Params>();
    *rec = MP_Params{};
    rec->lumr = 0.3333f;
    rec->lumg = 0.3334f;
    rec->lumb = 0.3333f;
    MP_SharedWorkerContext ctx{};
    ctx.width = w;
    ctx.height = h;
    ctx.sourcePixels = img.data();
    ctx.maskBuffer = plane.data();
    TaskFuncParams t{};
    // start 4 and end 5 cover one row; end is exclusive, so only row 4 may change.
    t.start = 4;
    t.end = 5;
    t.params = rec.get();
    t.context = &ctx;
    MP_MT_LuminancePlaneSlice(t);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(plane[std::size_t(y) * w + x], y == 4 ? 65527 : 777);
}

}   // namespace
