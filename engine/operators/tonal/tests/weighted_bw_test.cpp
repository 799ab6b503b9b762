// Weighted black and white point and the tonal blend step: thresholds from designed histograms, the
// blend paths, the allocation seam, progress, failures and the geometry row prepared twice.

#include "tonal_test_support.h"

#include "bw_point.h"
#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "progress.h"
#include "weighted_bw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Image = std::vector<unsigned short>;

// Rows: 0 spread · 1 layer method, opacity % · 2 geometry.
std::unique_ptr<MP_Params> weighedRecord(float spread, float method = 0.0f, float opacity = 100.0f)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    p->previewscalingfactor = 1.0f;
    p->p[0][0] = spread;
    p->p[1][0] = method;
    p->p[1][1] = opacity;
    return p;
}

void addSet(MP_Params& p, int row, float rx, float ry, float cx, float cy)
{
    float* g = &p.p[row][0];
    const float set[8] = {1.0f, rx, ry, 1.0f, 0.5f, 1.0f, cx, cy};
    std::copy(set, set + 8, g);
}

// Samples in order: `runs` of (count, level); the rest of the image holds `rest`.
Image samples(int pixels, std::initializer_list<std::pair<int, int>> runs, int rest)
{
    Image img(size_t(pixels) * 3, static_cast<unsigned short>(rest));
    size_t at = 0;
    for (const auto& [count, level] : runs)
        for (int i = 0; i < count; ++i)
            img[at++] = static_cast<unsigned short>(level);
    return img;
}

// A 64 x 48 image of varied levels (odd band edges, neighbours differ).
Image varied(int w, int h)
{
    Image img(size_t(w) * h * 3);
    for (size_t i = 0; i < img.size(); ++i)
        img[i] = static_cast<unsigned short>(3000 + (i * 2654435761u >> 16) % 50000);
    return img;
}

int run(int w, int h, const Image& src, Image& dst, MP_Params* p)
{
    return MP_MT_calcPixelWeighedBW(w, h, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, p);
}

class WeighedBW : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureTonalEngine();
        m_abort = MP_UI_GetAbort();
        MP_UI_SetAbort(0);
    }
    void TearDown() override
    {
        MP_TestFailAllocations(0, 0);
        MP_UI_SetAbort(m_abort);
    }
    int m_abort = 0;
};

TEST_F(WeighedBW, ThresholdsFollowTheClipFraction)
{
    // 100 x 100 pixels = 30,000 samples. s = 0: t = 0.00005 (1.5 samples), white clips t / 4.
    // s = 1: t = 0.25005 (7,501.5 samples); the white side clips 0.0625125, so a cumulative fraction
    // of exactly 0.9375 (28,125 samples) is already beyond it (it would not be for 0.0625).
    struct Case {
        const char* what;
        float spread;
        Image img;
        int black, white;   // expected levels: lummin = black / 65535, lummax = white / 65535
    };
    const Case cases[] = {
        {"s = 0: one sample may lie at or below black", 0.0f,
         samples(10000, {{1, 500}, {1, 600}}, 3000), 599, 3000},
        {"s = 0: white is the top level present", 0.0f,
         samples(10000, {{1, 500}, {29998, 3000}}, 60000), 2999, 60000},
        {"s = 1: 7,501 samples pass, 7,502 do not; 28,125 samples exceed the white limit", 1.0f,
         samples(10000, {{7501, 1000}, {20624, 2000}}, 40000), 1999, 2000},
        {"constant level 0", 0.0f, samples(10000, {}, 0), 0, 0},
        {"constant level 30000", 0.0f, samples(10000, {}, 30000), 29999, 30000},
        {"half 10000, half 50000", 0.0f, samples(10000, {{15000, 10000}}, 50000), 9999, 50000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = weighedRecord(c.spread);
        Image dst(c.img.size());
        ASSERT_EQ(run(100, 100, c.img, dst, p.get()), MP_SUCCESS);
        EXPECT_EQ(p->lummin, float(c.black) / 65535.0f);
        EXPECT_EQ(p->lummax, float(c.white) / 65535.0f);
    }
}

TEST_F(WeighedBW, ConstantImages)
{
    auto p0 = weighedRecord(0.0f);
    const Image zero(size_t(16) * 16 * 3, 0);
    Image dst(zero.size(), 4242);
    ASSERT_EQ(run(16, 16, zero, dst, p0.get()), MP_SUCCESS);
    EXPECT_TRUE(dst == zero);   // identity table at lummin = lummax = 0

    auto pv = weighedRecord(0.0f);
    const Image level(size_t(16) * 16 * 3, 30000);
    ASSERT_EQ(run(16, 16, level, dst, pv.get()), MP_SUCCESS);
    // (v - 1) / 65535 .. v / 65535: the stretch pushes the level to the top of the range.
    EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](unsigned short v) { return v >= 65534; }));
}

TEST_F(WeighedBW, DefaultComboAllocatesNoProcessedImage)
{
    const Image src = varied(64, 48);
    Image dst(src.size());
    MP_GetBuffer(131072);   // the stretch table's block exists already
    struct Case {
        const char* what;
        float opacity;
        long allocations;
    };
    const Case cases[] = {{"opacity 100 %: the histogram store only", 100.0f, 1},
                          {"opacity 50 %: histogram store and processed image", 50.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = weighedRecord(0.3f, 0.0f, c.opacity);
        MP_TestResetAllocationCount();
        ASSERT_EQ(run(64, 48, src, dst, p.get()), MP_SUCCESS);
        EXPECT_EQ(MP_TestAllocationCount(), c.allocations);
    }
}

TEST_F(WeighedBW, HalfOpacityMixesWithFourteenBitWeights)
{
    const Image src = varied(64, 48);
    Image full(src.size()), mixed(src.size()), halfFull(src.size()), halfMixed(src.size());
    auto pf = weighedRecord(0.4f);
    auto pm = weighedRecord(0.4f, 0.0f, 50.0f);
    ASSERT_EQ(run(64, 48, src, full, pf.get()), MP_SUCCESS);
    ASSERT_EQ(run(64, 48, src, mixed, pm.get()), MP_SUCCESS);
    auto phf = weighedRecord(0.4f);
    auto phm = weighedRecord(0.4f, 0.0f, 50.0f);
    ASSERT_EQ(MP_MT_calcPixelHalfWeighedBW(64, 48, const_cast<unsigned short*>(src.data()), halfFull.data(), 6, 6,
                                           phf.get()),
              MP_SUCCESS);
    ASSERT_EQ(MP_MT_calcPixelHalfWeighedBW(64, 48, const_cast<unsigned short*>(src.data()), halfMixed.data(), 6, 6,
                                           phm.get()),
              MP_SUCCESS);
    for (size_t i = 0; i < src.size(); ++i) {
        ASSERT_EQ(mixed[i], (full[i] + src[i]) >> 1) << i;             // a14 = 8192
        ASSERT_EQ(halfFull[i], (src[i] + full[i]) >> 1) << i;          // half strength
        ASSERT_EQ(halfMixed[i], (halfFull[i] + src[i]) >> 1) << i;
    }
}

TEST_F(WeighedBW, GeometryBlendsOnlyInsideTheSetAtItsPlace)
{
    // One additive set around (16, 16) of a 64 x 64 image, radius 0.1 (6.4 pixels). The row is prepared
    // by the driver and again by the blend step; a preparation that rewrote the row would shrink or move
    // the set on the second pass.
    const int w = 64, h = 64;
    const Image src = varied(w, h);
    Image full(src.size()), dst(src.size());
    auto pf = weighedRecord(0.6f);
    ASSERT_EQ(run(w, h, src, full, pf.get()), MP_SUCCESS);
    auto p = weighedRecord(0.6f);
    addSet(*p, 2, 0.1f, 0.1f, 0.25f, 0.25f);
    ASSERT_EQ(run(w, h, src, dst, p.get()), MP_SUCCESS);
    EXPECT_EQ(p->geometry_needed, 1);
    EXPECT_EQ(p->p[2][1], 0.1f);   // the row as stored
    EXPECT_EQ(p->p[2][6], 0.25f);
    auto at = [&](const Image& img, int x, int y, int c) { return int(img[(size_t(y) * w + x) * 3 + c]); };
    // Share of the stretch a pixel received: 1 at the centre, most of it five pixels away in each
    // direction, alike on all four sides (a moved set would be lopsided, a shrunk one would miss them).
    auto share = [&](int x, int y) {
        double sum = 0.0;
        int n = 0;
        for (int c = 0; c < 3; ++c) {
            const double s = at(src, x, y, c), f = at(full, x, y, c), d = at(dst, x, y, c);
            if (std::abs(f - s) > 2000.0) {
                sum += (d - s) / (f - s);
                ++n;
            }
        }
        return n ? sum / n : -1.0;
    };
    EXPECT_NEAR(share(16, 16), 1.0, 0.001);
    const double sides[4] = {share(11, 16), share(21, 16), share(16, 11), share(16, 21)};
    for (double w5 : sides) {
        EXPECT_GT(w5, 0.8);
        EXPECT_NEAR(w5, sides[0], 0.05);
    }
    // Outside the set: the source, or one level lower through the float round trip.
    int lowered = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (std::abs(x - 16) <= 8 && std::abs(y - 16) <= 8)
                continue;
            for (int c = 0; c < 3; ++c) {
                const int s = at(src, x, y, c), d = at(dst, x, y, c);
                ASSERT_TRUE(d == s || d == s - 1) << x << "," << y;
                lowered += d == s - 1;
            }
        }
    EXPECT_GT(lowered, 0);
}

TEST_F(WeighedBW, InPlaceEqualsOutOfPlace)
{
    struct Case {
        const char* what;
        float opacity;
        bool geometry;
    };
    const Case cases[] = {{"direct stretch", 100.0f, false},
                          {"opacity mix", 50.0f, false},
                          {"tonal blend worker", 70.0f, true}};
    const Image src = varied(67, 45);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto po = weighedRecord(0.5f, 0.0f, c.opacity);
        auto pi = weighedRecord(0.5f, 0.0f, c.opacity);
        if (c.geometry) {
            addSet(*po, 2, 0.3f, 0.3f, 0.5f, 0.5f);
            addSet(*pi, 2, 0.3f, 0.3f, 0.5f, 0.5f);
        }
        Image out(src.size()), in = src;
        ASSERT_EQ(run(67, 45, src, out, po.get()), MP_SUCCESS);
        ASSERT_EQ(MP_MT_calcPixelWeighedBW(67, 45, in.data(), in.data(), 6, 6, pi.get()), MP_SUCCESS);
        EXPECT_TRUE(in == out);
        EXPECT_EQ(pi->lummin, po->lummin);
        EXPECT_EQ(pi->lummax, po->lummax);
    }
}

TEST_F(WeighedBW, ProgressAndFailuresKeepTheNewRange)
{
    // Through the dispatcher: progress at offset + scale * 0.5 and offset + scale * 1.0.
    const Image src = samples(100, {{150, 10000}}, 50000);
    struct Case {
        const char* what;
        float opacity;
        int failAfter;   // allocations that succeed before one fails; -1: none fails
        int result;
    };
    const Case cases[] = {
        {"success", 100.0f, -1, MP_SUCCESS},
        {"processed image cannot be allocated", 50.0f, 1, MP_OUTOFMEMORY},
        {"stretch table cannot be had: the stretch's failure is passed on", 100.0f, 1, MP_OUTOFMEMORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = weighedRecord(0.0f, 0.0f, c.opacity);
        Image dst(src.size(), 4242);
        if (c.failAfter >= 0) {
            MP_ClearBuffer();   // the stretch has to ask for its table block
            if (c.opacity < 100.0f)
                MP_GetBuffer(131072);   // ... except where the processed image is the one to fail
            MP_TestFailAllocations(1, c.failAfter);
        }
        HDRProgressTestSink sink;
        const int rc = MP_UI_CalcKernelCPU("MP_calcPixelWeighedBW", 10, 10, const_cast<unsigned short*>(src.data()),
                                           dst.data(), 6, 6, p.get(), 3, 0.2f, 0.5f);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, c.result);
        EXPECT_EQ(p->lummin, 9999.0f / 65535.0f);
        EXPECT_EQ(p->lummax, 50000.0f / 65535.0f);
        const auto records = sink.records();
        ASSERT_EQ(records.size(), 2);
        EXPECT_EQ(records[0].message.step, 3);
        EXPECT_FLOAT_EQ(records[0].message.progress, 0.45f);
        EXPECT_EQ(records[1].message.step, 3);
        EXPECT_FLOAT_EQ(records[1].message.progress, 0.7f);
        if (c.result != MP_SUCCESS)
            EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](unsigned short v) { return v == 4242; }));
        else
            EXPECT_EQ(dst[0], 1);   // black is 9999: 10000 lies 1 / 40001 of the range above it
    }
}

TEST_F(WeighedBW, HistogramStoreFailureTouchesNothing)
{
    const Image src = varied(8, 8);
    Image dst(src.size(), 4242);
    auto p = weighedRecord(0.0f);
    p->lummin = 0.3f;
    p->lummax = 0.6f;
    HDRProgressTestSink sink;
    MP_TestFailAllocations(1);
    EXPECT_EQ(run(8, 8, src, dst, p.get()), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](unsigned short v) { return v == 4242; }));
    EXPECT_EQ(p->lummin, 0.3f);
    EXPECT_EQ(p->lummax, 0.6f);
    EXPECT_TRUE(sink.records().isEmpty());
}

TEST_F(WeighedBW, AbortedRunStoresDefinedThresholds)
{
    // No histogram task runs, so the store holds only the zeros it is cleared to: no sample anywhere,
    // every F(k) = 0 <= t, black = 1.0 and white stays 1.0. No stretch task runs either. Fresh blocks are
    // poisoned, so a store that was not cleared would give other thresholds.
    const Image src = varied(16, 16);
    Image dst(src.size(), 4242);
    auto p = weighedRecord(0.0f);
    MP_TestPoisonAllocations(0x05);   // small enough that uncleared counts stay positive
    MP_UI_SetAbort(1);
    const int rc = run(16, 16, src, dst, p.get());
    MP_UI_SetAbort(0);
    MP_TestPoisonAllocations(-1);
    EXPECT_EQ(rc, MP_SUCCESS);
    EXPECT_EQ(p->lummin, 1.0f);
    EXPECT_EQ(p->lummax, 1.0f);
    EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](unsigned short v) { return v == 4242; }));
}

TEST_F(WeighedBW, OutOfRangeParametersStayInRange)
{
    // Values from a file: a negative opacity mixes nothing in instead of wrapping 16-bit samples; a NaN
    // spread gives no clip fraction (black 0, white 1) rather than an undefined threshold.
    const Image src = varied(32, 8);
    Image dst(src.size());
    auto neg = weighedRecord(0.5f, 0.0f, -50.0f);
    ASSERT_EQ(run(32, 8, src, dst, neg.get()), MP_SUCCESS);
    EXPECT_TRUE(dst == src);
    auto nan = weighedRecord(std::nanf(""));
    ASSERT_EQ(run(32, 8, src, dst, nan.get()), MP_SUCCESS);
    EXPECT_EQ(nan->lummin, 0.0f);
    EXPECT_EQ(nan->lummax, 1.0f);
}

TEST_F(WeighedBW, TonalBlendStepServesAnyGeometryRow)
{
    // The entry later operators call with their own rows: here combo row 3, geometry row 4.
    const int w = 40, h = 30;
    const Image o = varied(w, h);
    Image pimg(o.size());
    for (size_t i = 0; i < pimg.size(); ++i)
        pimg[i] = static_cast<unsigned short>(65535 - o[i]);
    auto p = weighedRecord(0.0f);
    p->p[3][0] = 0.0f;
    p->p[3][1] = 100.0f;
    Image d(o.size(), 4242);
    ASSERT_EQ(MP_MT_TonalBlendStep(w, h, o.data(), pimg.data(), d.data(), 4, p.get(), false), MP_SUCCESS);
    EXPECT_TRUE(d == pimg);   // nothing to blend: P copied byte for byte

    p->p[3][1] = 50.0f;      // float worker for every operator but WeighedBW: (o + p) / 2 within a level
    ASSERT_EQ(MP_MT_TonalBlendStep(w, h, o.data(), pimg.data(), d.data(), 4, p.get(), false), MP_SUCCESS);
    for (size_t i = 0; i < o.size(); ++i)
        ASSERT_NEAR(d[i], (double(o[i]) + pimg[i]) / 2.0, 1.0) << i;

    EXPECT_EQ(MP_MT_TonalBlendStep(w, h, o.data(), pimg.data(), d.data(), 0, p.get(), false), MP_ZEROPOINTER);
    EXPECT_EQ(MP_MT_TonalBlendStep(w, h, o.data(), nullptr, d.data(), 4, p.get(), false), MP_ZEROPOINTER);
}

} // namespace
