// The tone mappers' shared frame: the finishing steps, the tables a run leaves, the worker choice and store
// rules, the window's edges, progress, failures and the invariants every operator on the frame keeps. Runs
// through every keyed tone mapper.

#include "hdr_test_support.h"
#include "operator_test_kit.h"

#include "chromatic_aberration.h"
#include "dispatch.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_tables.h"
#include "progress.h"
#include "shared_tables.h"
#include "slice_workers.h"
#include "tonemap_frame.h"
#include "tonemap_fattal.h"
#include "tonemap_mean.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using opkit::Image;
using opkit::Rgb;

namespace {

using TMKey = TMOperator;
const TMKey kMeanDiff{"MP_calcPixelTMmeandiff", MP_MT_calcPixelTMmeandiff, true};
const TMKey kMeanLog{"MP_calcPixelTMmeanlog", MP_MT_calcPixelTMmeanlog, true};

class TMFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureHdrEngine();
        MP_UI_SetVariantOptions(0);
        MP_UI_SetPanoramaMode(0);
    }
    opkit::SettingsGuard guard;
};

// A record for `key` with a window radius of k0 before the rounding and the given loop step.
std::unique_ptr<MP_Params> recordWithWindow(const char* key, int k0, int loopstep)
{
    auto p = TMRecord(key, TMRadiusRow(k0));
    p->loopstep = loopstep;
    TMPrepareWidths(key, *p);
    return p;
}

Image run(const TMKey& k, const MP_Params& p, const Image& src, int w, int h)
{
    return opkit::RunOutOfPlace(k.driver, p, src, w, h);
}

// A textured grey-scale image: neighbouring pixels differ, channels differ a little.
Image textured(int w, int h, unsigned seed)
{
    Image img = opkit::Noise(w, h, seed);
    for (std::size_t i = 0; i < img.size(); i += 3) {
        const unsigned short g = img[i];
        img[i + 1] = static_cast<unsigned short>(std::min(65535, g / 2 + 20000));
        img[i + 2] = static_cast<unsigned short>(g / 3);
    }
    return img;
}

}   // namespace

// ---- Finishing steps ----------------------------------------------------------------------------------------

TEST_F(TMFrame, ToneCompressionTouchesOnlyPixelsAboveTheOnset)
{
    MP_calcPowTable(0.0f);
    const MP_Color3f c{0.8f, 0.6f, 0.4f};
    struct Case {
        float lum0;
        bool changed;
    };
    const Case cases[] = {{0.0f, false}, {0.5f, false}, {0.99f, false}, {0.995f, true}, {1.0f, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lum0);
        const MP_Color3f r = MP_calcTMtonecompression(c, k.lum0, 0.0f);
        const bool same = r.r == c.r && r.g == c.g && r.b == c.b;
        EXPECT_EQ(same, !k.changed);
        if (k.changed) {   // pulled towards value^1.001, which lies below the value
            EXPECT_LT(r.r, c.r);
            EXPECT_LT(r.b, c.b);
        }
    }
    // With full light compression at lum0 = 1 every channel is the table's power of itself.
    MP_calcPowTable(1.0f);
    const MP_Color3f full = MP_calcTMtonecompression(c, 1.0f, 1.0f);
    EXPECT_NEAR(full.r, std::pow(0.8f, 2.0f), 1e-4);
    EXPECT_NEAR(full.b, std::pow(0.4f, 2.0f), 1e-4);
}

TEST_F(TMFrame, DampingAndDarkCompression)
{
    const MP_Color3f base{0.5f, 0.5f, 0.5f};
    const MP_Color3f effect{0.8f, 0.6f, 0.4f};
    const MP_Color3f weights{0.3333f, 0.3334f, 0.3333f};
    struct Case {
        float lum0;
        MP_Color3f expected;
    };
    const Case cases[] = {
        {0.0f, {0.5f, 0.5f, 0.5f}},
        {1.0f, {0.5f, 0.5f, 0.5f}},
        {0.5f, {0.674f, 0.558f, 0.442f}},
        {0.25f, {0.6712812f, 0.5570937f, 0.4429063f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lum0);
        const MP_Color3f r = MP_calcTMdampdarkcompression(base, effect, weights, MP_TM_DAMPBRIGHTNESS, k.lum0);
        if (k.lum0 == 0.0f || k.lum0 == 1.0f) {   // exactly the compressed colour
            EXPECT_EQ(r.r, base.r);
            EXPECT_EQ(r.g, base.g);
            EXPECT_EQ(r.b, base.b);
        }
        EXPECT_NEAR(r.r, k.expected.r, 1e-6);
        EXPECT_NEAR(r.g, k.expected.g, 1e-6);
        EXPECT_NEAR(r.b, k.expected.b, 1e-6);
    }
}

// ---- Tables a run leaves --------------------------------------------------------------------------------------

TEST_F(TMFrame, TablesAfterOneRun)
{
    const Image src = textured(12, 9, 3);
    // meandiff at K = 1: the scale 1/K^2, the range weights and the curve of row 5 on the diagonal.
    auto diff = TMRecord("MP_calcPixelTMmeandiff", 0.0f);
    opkit::SetLinearCurve(*diff, 5);
    run(kMeanDiff, *diff, src, 12, 9);
    EXPECT_NEAR(MP_DiffWeightAt(0), 999.99994f, 1e-3);
    EXPECT_EQ(MP_DiffWeightAt(0), 1.0f / 0.001f);
    EXPECT_NEAR(MP_DiffWeightAt(65535), 0.999001f, 1e-6);
    EXPECT_NEAR(MP_CurveTable[32768], 0.500008f, 2e-6);
    EXPECT_NEAR(MP_KernelTableAt(0, 0), 1.0f, 1e-8);
    for (const auto& o : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, -1}, std::pair{-1, 0}})
        EXPECT_NEAR(MP_KernelTableAt(o.first, o.second), 0.99998474f, 1e-8);
    for (const auto& o : {std::pair{1, 1}, std::pair{-1, 1}, std::pair{1, -1}, std::pair{-1, -1}})
        EXPECT_NEAR(MP_KernelTableAt(o.first, o.second), 0.99996948f, 1e-8);

    // meanlog at K = 10: the Gaussian scale 65535 / (2 K^2).
    auto log = recordWithWindow("MP_calcPixelTMmeanlog", 10, 1);
    run(kMeanLog, *log, src, 12, 9);
    EXPECT_EQ(MP_KernelTableAt(0, 10), MP_ExpTable[32767]);
    EXPECT_NEAR(MP_KernelTableAt(0, 10), 0.606535f, 1e-6);
}

// ---- Worker choice and store rules ------------------------------------------------------------------------

// With the gradation flat at 0 every worker stores the source colour, each by its own store rule, which
// shows which worker ran: the plain and layer workers go through the normalised float (1 -> 0, 100 -> 99),
// the 3 x 3 worker mixes on the 16-bit scale (1 -> 1, 100 -> 100).
TEST_F(TMFrame, StoreRuleShowsTheWorker)
{
    const unsigned short values[] = {0, 1, 100, 257, 32767, 32768, 65535};
    const int w = int(std::size(values)), h = 5;
    Image src(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            opkit::SetPixel(src, w, x, y, {values[x], values[(x + y) % w], values[(x + 2 * y) % w]});
    struct Stored {
        unsigned short in, plain, box;
    };
    const Stored stored[] = {{0, 0, 0},         {1, 0, 1},         {100, 99, 100},     {257, 256, 256},
                             {32767, 32767, 32767}, {32768, 32767, 32768}, {65535, 65535, 65535}};
    struct Case {
        const char* what;
        int k0;
        int loopstep;
        float opacity;
        bool box;
    };
    const Case cases[] = {
        {"K0 7, step 3: K 6, plain worker", 7, 3, 100.0f, false},
        {"K0 2, step 3: K 1, 3 x 3 worker", 2, 3, 100.0f, true},
        {"K 1 at opacity 99: layer worker", 2, 3, 99.0f, false},
        {"K 24, opacity 99: layer worker", 25, 1, 99.0f, false},
    };
    for (const TMKey& k : TMKeyedOperators()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.key) + ": " + c.what);
            auto p = recordWithWindow(k.key, c.k0, c.loopstep);
            opkit::SetFlatCurve(*p, 5, 0.0f);
            p->p[6][1] = c.opacity;
            const Image out = run(k, *p, src, w, h);
            for (std::size_t i = 0; i < src.size(); ++i) {
                const Stored* s = std::find_if(std::begin(stored), std::end(stored),
                                               [&](const Stored& e) { return e.in == src[i]; });
                ASSERT_EQ(out[i], c.box ? s->box : s->plain) << "sample " << i << " of " << src[i];
            }
        }
    }
}

TEST_F(TMFrame, GeometryKeepsTheSourceOutsideItsSet)
{
    const int w = 40, h = 24;
    const Image src = textured(w, h, 5);
    for (const TMKey& k : TMKeyedOperators()) {
        SCOPED_TRACE(k.key);
        auto p = TMRecord(k.key, 0.1f);
        const float left[8] = {1.0f, 0.25f, 0.6f, 1.0f, 0.5f, 1.0f, 0.25f, 0.5f};   // additive, left half
        std::copy(left, left + 8, p->p[7]);
        const Image out = run(k, *p, src, w, h);
        const Image full = run(k, *TMRecord(k.key, 0.1f), src, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = w / 2 + 1; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    const std::size_t i = (std::size_t(y) * w + x) * 3 + c;
                    ASSERT_EQ(out[i], opkit::storeOf(src[i])) << x << "," << y;
                }
        int processed = 0;
        for (int y = h / 2 - 2; y <= h / 2 + 2; ++y)   // the set's core, weight 1
            for (int x = w / 4 - 2; x <= w / 4 + 2; ++x)
                for (int c = 0; c < 3; ++c) {
                    const std::size_t i = (std::size_t(y) * w + x) * 3 + c;
                    EXPECT_NEAR(out[i], full[i], 2);
                    processed += out[i] != opkit::storeOf(src[i]);
                }
        EXPECT_GT(processed, 30);
    }
}

// ---- The window's edges -----------------------------------------------------------------------------------

TEST_F(TMFrame, PanoramaWrapsColumnsNeverRows)
{
    const int w = 16, h = 12;
    // A dark, textured base: with a large mean difference in every window, also the gradient tone mapper, whose
    // gain sees the mean luminance only through its product with the mean difference, notices the far column.
    Image dark = textured(w, h, 31);
    for (unsigned short& v : dark) v = static_cast<unsigned short>(v / 4);
    Image brightColumn = dark, brightRow = dark;
    for (int y = 0; y < h; ++y) opkit::SetPixel(brightColumn, w, w - 1, y, {60000, 60000, 60000});
    for (int x = 0; x < w; ++x) opkit::SetPixel(brightRow, w, x, h - 1, {60000, 60000, 60000});
    struct Case {
        const char* what;
        int k0;
        int loopstep;
        float opacity;
    };
    const Case cases[] = {{"plain", 4, 1, 100.0f}, {"3 x 3", 1, 1, 100.0f}, {"layer", 4, 1, 90.0f}};
    auto column0 = [&](const Image& img, int y) { return opkit::PixelAt(img, w, 0, y); };
    for (const TMKey& k : TMKeyedOperators()) {
        if (!k.windowed) continue;   // its neighbourhood counts only through the edge protection
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.key) + ", " + c.what);
            auto p = recordWithWindow(k.key, c.k0, c.loopstep);
            p->p[1][0] = 1.0f;
            p->p[6][1] = c.opacity;
            MP_UI_SetPanoramaMode(0);
            const Image flatOff = run(k, *p, dark, w, h);
            const Image columnOff = run(k, *p, brightColumn, w, h);
            const Image rowOff = run(k, *p, brightRow, w, h);
            MP_UI_SetPanoramaMode(1);
            const Image flatOn = run(k, *p, dark, w, h);
            const Image columnOn = run(k, *p, brightColumn, w, h);
            const Image rowOn = run(k, *p, brightRow, w, h);
            MP_UI_SetPanoramaMode(0);
            EXPECT_EQ(column0(columnOff, h / 2), column0(flatOff, h / 2)) << "wrapped without panorama";
            EXPECT_NE(column0(columnOn, h / 2), column0(flatOn, h / 2)) << "no wrap in panorama mode";
            for (int x = 0; x < w; ++x) {
                EXPECT_EQ(opkit::PixelAt(rowOn, w, x, 0), opkit::PixelAt(flatOn, w, x, 0)) << "rows wrapped";
                EXPECT_EQ(opkit::PixelAt(rowOff, w, x, 0), opkit::PixelAt(flatOff, w, x, 0));
            }
        }
    }
}

// K0 2 with loop step 3 at opacity 99 %: the layer worker walks the stepped window of radius 1, whose first
// row offset is +2, so row 0's window holds no sample; it is computed as a window of the pixel alone, which
// on a uniform image is what every other row gets too.
TEST_F(TMFrame, EmptyWindowCountsAsThePixelAlone)
{
    const int w = 9, h = 7;
    const Image src = opkit::Uniform(w, h, {30000, 30000, 30000});
    for (const TMKey& k : TMKeyedOperators()) {
        SCOPED_TRACE(k.key);
        auto p = recordWithWindow(k.key, 2, 3);
        p->p[6][1] = 99.0f;
        p->p[1][0] = 0.8f;
        const Image out = run(k, *p, src, w, h);
        const Rgb first = opkit::PixelAt(out, w, 3, 0);
        EXPECT_NE(first[0], opkit::storeOf(30000)) << "not processed";
        // The Fattal centre comes from the pixel's colour, a few units from its luminance-image value, so a
        // window with samples sees a small difference that the pixel alone does not.
        const int tolerance = std::string(k.key) == "MP_calcPixelTMfattal" ? 1 : 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_NEAR(opkit::PixelAt(out, w, x, y)[c], first[c], tolerance) << x << "," << y;
    }
}

// The half-widths of lx are made for the radius before the rounding to the step, so a row reaches columns
// beyond K; they get weights from the same formula, whatever an earlier run left in the table.
TEST_F(TMFrame, ColumnsBeyondTheRadiusGetWeights)
{
    const int w = 30, h = 20;
    const Image src = textured(w, h, 11);
    for (const TMKey& k : TMKeyedOperators()) {
        SCOPED_TRACE(k.key);
        auto p = recordWithWindow(k.key, 7, 3);
        ASSERT_EQ(p->lx[MP_MAX_KERNEL_HEIGHT], 7);
        std::fill(std::begin(MP_KernelTable), std::end(MP_KernelTable), std::numeric_limits<float>::quiet_NaN());
        const Image afterNaN = run(k, *p, src, w, h);
        auto wide = TMRecord("MP_calcPixelTMmeanlog", 1.0f);
        run(kMeanLog, *wide, src, w, h);   // leaves the weights of a far wider window
        const Image afterWide = run(k, *p, src, w, h);
        EXPECT_EQ(afterNaN, afterWide);
        for (std::size_t i = 0; i < src.size(); ++i)
            if (src[i] > 1000) ASSERT_NE(afterNaN[i], 0) << "sample " << i;
    }
}

// ---- Invariants --------------------------------------------------------------------------------------------

TEST_F(TMFrame, ThreadsAndInPlaceGiveTheSameBytes)
{
    const int w = 67, h = 45;
    const Image src = textured(w, h, 17);
    for (const TMKey& k : TMKeyedOperators()) {
        for (float opacity : {100.0f, 60.0f}) {
            SCOPED_TRACE(std::string(k.key) + " opacity " + std::to_string(opacity));
            auto p = TMRecord(k.key, 0.1f);
            p->p[6][1] = opacity;
            opkit::RunChecked(k.driver, *p, src, w, h);
        }
    }
}

TEST_F(TMFrame, EveryRowIsWrittenWhateverTheStripes)
{
    MP_FrameSetThreadCount(1);
    const int w = 5;
    for (const TMKey& k : TMKeyedOperators()) {
        for (int h : {1, 63, 64, 65, 197}) {
            for (float radius : {0.1f, 0.0f}) {
                SCOPED_TRACE(std::string(k.key) + " height " + std::to_string(h) + " radius " + std::to_string(radius));
                const Image src = opkit::Uniform(w, h, {20000, 20000, 20000});
                const Image out = run(k, *TMRecord(k.key, radius), src, w, h);
                for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NE(out[i], 0x5A5A) << "sample " << i;
            }
        }
    }
}

TEST_F(TMFrame, ProgressAfterEveryStripe)
{
    MP_FrameSetThreadCount(1);
    struct Case {
        int height;
        std::vector<float> reports;
    };
    const auto at = [](int e) { return 0.2f + 0.5f * (float(e) / 450.0f); };
    const Case cases[] = {
        {63, {0.7f}},
        {450, {at(64), at(128), at(192), at(257), at(321), at(385), at(450)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const Image src = textured(8, c.height, 2);
        Image dst(src.size());
        Image in = src;
        auto p = TMRecord("MP_calcPixelTMmeanexp", 0.02f);
        HDRProgressTestSink sink;
        ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelTMmeanexp", 8, c.height, in.data(), dst.data(), 6, 6, p.get(), 5,
                                      0.2f, 0.5f),
                  0);
        std::vector<float> seen;
        for (const auto& r : sink.records())
            if (r.call == HDRProgressTestSink::UpdateProgressCall) {
                EXPECT_EQ(r.message.step, 5);
                seen.push_back(r.message.progress);
            }
        ASSERT_EQ(seen.size(), c.reports.size());
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.reports[i], 1e-6) << i;
    }
}

// ---- Settings and rows without effect -----------------------------------------------------------------------

TEST_F(TMFrame, EdgeProtection)
{
    const int w = 24, h = 10;
    const Image edge = opkit::StepEdge(w, h, 6000, 50000);
    for (const TMKey& k : TMKeyedOperators()) {
        SCOPED_TRACE(k.key);
        auto p = TMRecord(k.key, 0.02f, 0.5f);   // K 5: the edge lies outside the windows of the outer columns
        const Image off = run(k, *p, edge, w, h);
        // Below 0.001 the protection is off and the table keeps its previous build.
        MP_calcDampPowTable(2.0f, 0.3f);
        const std::vector<float> before(std::begin(MP_DampPowTable), std::end(MP_DampPowTable));
        p->tmedgeprotectmul = 0.0005f;
        p->tmedgeprotectexp = 1.0f;
        EXPECT_EQ(run(k, *p, edge, w, h), off);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), std::begin(MP_DampPowTable)));
        // On: pixels near the edge keep more of the compressed colour; the flat parts far from it stay.
        p->tmedgeprotectmul = 0.5f;
        const Image on = run(k, *p, edge, w, h);
        const int row = h / 2;
        int changed = 0;   // next to the edge
        for (int x = w / 2 - 2; x < w / 2 + 2; ++x) changed += opkit::PixelAt(on, w, x, row) != opkit::PixelAt(off, w, x, row);
        EXPECT_GT(changed, 0);
        // The flat parts: the Fattal centre, taken from the colour, differs from its neighbours by a few
        // units, which the protection weighs at most one unit.
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(opkit::PixelAt(on, w, 0, row)[c], opkit::PixelAt(off, w, 0, row)[c], 1);
            EXPECT_NEAR(opkit::PixelAt(on, w, w - 1, row)[c], opkit::PixelAt(off, w, w - 1, row)[c], 1);
        }
    }
}

TEST_F(TMFrame, DetailRowsChangeNothing)
{
    const int w = 20, h = 14;
    const Image src = textured(w, h, 23);
    for (const TMKey& k : TMKeyedOperators()) {
        SCOPED_TRACE(k.key);
        auto p = TMRecord(k.key, 0.05f);
        p->p[3][0] = p->p[4][0] = 0.0f;
        const Image zero = run(k, *p, src, w, h);
        p->p[3][0] = p->p[4][0] = 0.5f;
        EXPECT_EQ(run(k, *p, src, w, h), zero);
        p->p[3][0] = p->p[4][0] = 1.0f;
        EXPECT_EQ(run(k, *p, src, w, h), zero);
    }
}

// The colour map weighs the channels only when the option word sets a power bit; a blur bit alone leaves
// the record's luminance weights.
TEST_F(TMFrame, ColourMapOnlyWithAPowerBit)
{
    const int w = 40, h = 30;
    Image src(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            opkit::SetPixel(src, w, x, y,
                            {static_cast<unsigned short>(1500 * x), static_cast<unsigned short>(2000 * y),
                             static_cast<unsigned short>(40000 - 600 * x)});
    for (const TMKey& k : TMKeyedOperators()) {
        SCOPED_TRACE(k.key);
        auto p = TMRecord(k.key, 0.05f, 0.8f);
        MP_UI_SetVariantOptions(0);
        const Image none = run(k, *p, src, w, h);
        MP_UI_SetVariantOptions(0x10);
        EXPECT_EQ(run(k, *p, src, w, h), none) << "blur bit";
        MP_UI_SetVariantOptions(0x100);
        EXPECT_NE(run(k, *p, src, w, h), none) << "power bit";
        MP_UI_SetVariantOptions(0);
    }
}

TEST_F(TMFrame, BlackStaysBlack)
{
    const int w = 10, h = 8;
    const Image black = opkit::Uniform(w, h, {0, 0, 0});
    struct Case {
        const char* what;
        float radius;
        float opacity;
    };
    const Case cases[] = {{"plain", 0.1f, 100.0f}, {"3 x 3", 0.0f, 100.0f}, {"layer", 0.1f, 50.0f}};
    for (const TMKey& k : TMKeyedOperators())
        for (const Case& c : cases)
            for (float strength : {0.0f, 1.0f}) {
                SCOPED_TRACE(std::string(k.key) + ", " + c.what);
                auto p = TMRecord(k.key, c.radius, strength);
                p->p[6][1] = c.opacity;
                EXPECT_EQ(run(k, *p, black, w, h), black);
            }
}

// ---- Failures, empty sizes, cancel ----------------------------------------------------------------------------

// Every allocation a run makes fails in turn (with the shared block cleared, so it must be allocated too):
// -1, the destination as it was, no progress report.
TEST_F(TMFrame, EveryFailedBufferLeavesTheDestination)
{
    const int w = 12, h = 9;
    const Image src = opkit::Noise(w, h, 4);
    for (int panorama : {0, 1}) {
        MP_UI_SetPanoramaMode(panorama);
        for (const TMKey& k : TMKeyedOperators()) {
            auto p = TMRecord(k.key, 0.02f);
            MP_ClearBuffer();
            MP_TestResetAllocationCount();
            opkit::RunOutOfPlace(k.driver, *p, src, w, h);
            const long allocations = MP_TestAllocationCount();
            // The luminance image, the colour map, meandiff's scratch image, the wrap table in panorama mode.
            EXPECT_GE(allocations, (k.driver == MP_MT_calcPixelTMmeandiff ? 3 : 2) + panorama);
            for (long n = 0; n < allocations; ++n) {
                SCOPED_TRACE(std::string(k.key) + " allocation " + std::to_string(n) + " panorama " +
                             std::to_string(panorama));
                MP_ClearBuffer();
                HDRProgressTestSink sink;
                MP_TestFailAllocations(1, int(n));
                int result = 0;
                const Image out = opkit::RunOutOfPlace(k.driver, *p, src, w, h, &result);
                MP_TestFailAllocations(0, 0);
                EXPECT_EQ(result, MP_OUTOFMEMORY);
                EXPECT_EQ(std::count(out.begin(), out.end(), 0x5A5A), std::ptrdiff_t(out.size()));
                EXPECT_TRUE(sink.records().isEmpty());
            }
        }
    }
    MP_UI_SetPanoramaMode(0);
}

TEST_F(TMFrame, EmptySizesAndNullRecord)
{
    for (const TMKey& k : TMKeyedOperators()) {
        SCOPED_TRACE(k.key);
        auto p = TMRecord(k.key, 0.1f);
        unsigned short px[3] = {1000, 2000, 3000};
        unsigned short out[3] = {7, 7, 7};
        for (const auto& size : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 0}, std::pair{-3, 2}}) {
            MP_TestResetAllocationCount();
            EXPECT_EQ(k.driver(size.first, size.second, px, out, 6, 6, p.get()), MP_SUCCESS);
            EXPECT_EQ(MP_TestAllocationCount(), 0);
        }
        EXPECT_EQ(k.driver(1, 1, px, out, 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(out[0], 7);
        EXPECT_EQ(out[2], 7);
    }
}

// A run started with the abort flag set writes nothing: the row passes start no task, and meandiff does
// not copy its unfinished scratch image (even when fresh blocks hold garbage).
TEST_F(TMFrame, CancelledRunLeavesTheDestination)
{
    const int w = 10, h = 8;
    const Image src = opkit::Noise(w, h, 9);
    for (const TMKey& k : TMKeyedOperators()) {
        SCOPED_TRACE(k.key);
        auto p = TMRecord(k.key, 0.02f);
        MP_ClearBuffer();
        MP_TestPoisonAllocations(0x33);
        MP_UI_SetAbort(1);
        int result = -5;
        const Image out = opkit::RunOutOfPlace(k.driver, *p, src, w, h, &result);
        MP_UI_SetAbort(0);
        MP_TestPoisonAllocations(-1);
        EXPECT_EQ(result, MP_SUCCESS);
        EXPECT_EQ(std::count(out.begin(), out.end(), 0x5A5A), std::ptrdiff_t(out.size()));
    }
}

// A radius row far beyond 1 (from a preset file) is held at the tables' reach: the run stays inside them.
TEST_F(TMFrame, RadiusBeyondTheTables)
{
    const int w = 24, h = 20;
    const Image src = opkit::Noise(w, h, 12);
    for (const TMKey& k : TMKeyedOperators()) {
        SCOPED_TRACE(k.key);
        auto p = TMRecord(k.key, 5.0f);
        p->unit_kernel_multiplier = 2.0f;
        TMPrepareWidths(k.key, *p);
        const Image out = opkit::RunOutOfPlace(k.driver, *p, src, w, h);
        EXPECT_NE(out, src);
    }
}
