/*
 * Tests the detail family's table and luminance workers by running them through
 * MP_FrameRunTablePass and MP_FrameRunLuminancePass with hand-built contexts and records. It then
 * reads back the shared tables (MP_CurveTable, MP_DiffPowAt, MP_DiffWeightAt) or the plane each
 * worker wrote. The fixture saves the variant options before each test and restores them after,
 * because the grey-plane cases switch them.
 */
#include "detail_tables.h"

#include "detail_test_support.h"
#include "mp_state.h"
#include "shared_tables.h"
#include "slice_workers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A zeroed record with the default luminance weights; the curve rows stay zero until a test fills
// them.
MP_Params record()
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.3333f;
    p.lumg = 0.3334f;
    p.lumb = 0.3333f;
    return p;
}

// Six (x, y) points with x from 0 to 1 in steps of 0.2, all at height y. This is a constant curve,
// so every table entry should come out as y.
void constantCurve(float* row, float y)
{
    for (int i = 0; i < 6; ++i) {
        row[2 * i] = 0.2f * float(i);
        row[2 * i + 1] = y;
    }
}

class DetailTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureDetailEngine();
        m_options = MP_UI_GetVariantOptions();
    }
    void TearDown() override { MP_UI_SetVariantOptions(m_options); }
    int m_options = 0;
};

TEST_F(DetailTablesTest, GradationTableReadsRowThree)
{
    MP_Params p = record();
    // Rows 2 and 3 get different constants, so the table's value shows which row was read: 0.25
    // means row 3.
    constantCurve(p.p[2], 0.75f);
    constantCurve(p.p[3], 0.25f);
    MP_DetailContext ctx;
    MP_FrameRunTablePass(MP_MT_GradationTableSlice, MP_FrameBlock(&MP_DetailBlock, &ctx, &p));
    for (int i : {0, 1, 32768, 65535}) EXPECT_FLOAT_EQ(MP_CurveTable[i], 0.25f);
}

TEST_F(DetailTablesTest, GradationPowTablesAreSymmetricAndFollowTheContextExponent)
{
    MP_Params p = record();
    constantCurve(p.p[2], 0.5f);
    constantCurve(p.p[3], 0.25f);
    // Two module contexts: each worker run reads the exponent of the context it was given.
    MP_DetailContext detail;
    detail.powExponent = 1.0f;
    MP_FrameRunTablePass(MP_MT_GradationPowTableSlice, MP_FrameBlock(&MP_DetailBlock, &detail, &p));
    EXPECT_FLOAT_EQ(MP_CurveTable[1000], 0.5f);
    for (int i : {0, 1, 300, 32768, 65535}) {
        SCOPED_TRACE(i);
        // With exponent 1 the pow table is linear, exactly i / 65535, and the checks below show
        // both tables are even in i.
        EXPECT_EQ(MP_DiffPowAt(i), float(i) / 65535.0f);
        EXPECT_EQ(MP_DiffPowAt(-i), MP_DiffPowAt(i));
        EXPECT_EQ(MP_DiffWeightAt(-i), MP_DiffWeightAt(i));
    }
    EXPECT_FLOAT_EQ(MP_DiffWeightAt(0), 20.0f);
    // 1.0 / 1.05 and 0.952381 are the same number, so the weight table also agrees at the two far
    // ends.
    EXPECT_NEAR(MP_DiffWeightAt(65535), 1.0 / 1.05, 1e-6);
    EXPECT_NEAR(MP_DiffWeightAt(-65535), 0.952381, 1e-6);

    MP_NeighbourhoodContext other;
    other.powExponent = 2.0f;
    MP_FrameRunTablePass(MP_MT_GradationPowTableSlice, MP_FrameBlock(&MP_NeighbourhoodBlock, &other, &p));
    // With exponent 2, 65535 gives 1 and -32768 gives (32768 / 65535)^2, about 0.25001, so the
    // sign is dropped before the power.
    EXPECT_FLOAT_EQ(MP_DiffPowAt(65535), 1.0f);
    EXPECT_NEAR(MP_DiffPowAt(-32768), 0.25, 1e-4);
}

struct GreyCase {
    const char* what;
    int options;
    bool withMap;
    unsigned short pixel[3];
    unsigned short map[3];
    unsigned short expected;
};

TEST_F(DetailTablesTest, LuminanceToGrey16)
{
    // White under the weights 5460, 5462, 5460 is 65527, and 32768 gives (32768 x 16382) >> 14 =
    // 32764. Red alone under the record's weights gives (65535 x 5460) >> 14 = 21839. With option
    // 0x100, a weight image changes the result when present.
    const GreyCase cases[] = {
        {"word 0: white", 0, true, {65535, 65535, 65535}, {32767, 0, 0}, 65527},
        {"word 0: 32768", 0, false, {32768, 32768, 32768}, {0, 0, 0}, 32764},
        {"word 0x100: map weights", 0x100, true, {65535, 0, 0}, {32767, 0, 0}, 65533},
        {"word 0x100 without a weight image: the record's weights", 0x100, false, {65535, 0, 0}, {0, 0, 0}, 21839},
    };
    for (const GreyCase& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetVariantOptions(c.options);
        MP_Params p = record();
        const int w = 3, h = 2;
        std::vector<unsigned short> src(w * h * 3), map(w * h * 3), plane(w * h, 1);
        for (int i = 0; i < w * h; ++i)
            for (int k = 0; k < 3; ++k) {
                src[3 * i + k] = c.pixel[k];
                map[3 * i + k] = c.map[k];
            }
        // Both module contexts carry the fields at the same places.
        MP_DetailContext detail;
        MP_NeighbourhoodContext neighbourhood;
        for (MP_FrameContext* ctx : {static_cast<MP_FrameContext*>(&detail), static_cast<MP_FrameContext*>(&neighbourhood)}) {
            // Reset to 1 before each context, so a value left by the previous context can't pass
            // for this one.
            std::fill(plane.begin(), plane.end(), 1);
            ctx->width = w;
            ctx->height = h;
            ctx->sourcePixels = src.data();
            ctx->maskBuffer = plane.data();
            // nullptr runs the pass without a weight image.
            ctx->secondImage = c.withMap ? map.data() : nullptr;
            TaskFuncParams block{};
            block.params = &p;
            block.context = ctx;
            MP_FrameRunLuminancePass(MP_Worker_LuminanceToGrey16, block, h);
            for (unsigned short v : plane) EXPECT_EQ(v, c.expected);
        }
    }
}

TEST_F(DetailTablesTest, LuminanceToFloatFixed)
{
    MP_Params p = record();
    const int w = 2, h = 3;
    std::vector<unsigned short> src(w * h * 3, 65535);
    // Black first pixel; every other pixel is white.
    src[0] = src[1] = src[2] = 0;
    std::vector<float> plane(w * h, -1.0f);
    MP_DetailContext ctx;
    ctx.width = w;
    ctx.height = h;
    ctx.sourcePixels = src.data();
    ctx.floatPlane = plane.data();
    MP_FrameRunLuminancePass(MP_Worker_LuminanceToFloatFixed, MP_FrameBlock(&MP_DetailBlock, &ctx, &p), h);
    EXPECT_EQ(plane[0], 0.0f);
    // White becomes the 16-bit luminance 65527 scaled by 1 / 65535, computed the same way in float
    // so exact equality holds.
    for (int i = 1; i < w * h; ++i) EXPECT_EQ(plane[i], 65527.0f * (1.0f / 65535.0f));
}

}   // namespace
