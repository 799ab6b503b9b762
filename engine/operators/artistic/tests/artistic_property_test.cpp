// Properties every registered key of the artistic family keeps, run over the dispatch table so each key
// joins as soon as its driver is registered: its default record from the operator list on a seeded odd-sized
// fixture, against threads, aliasing, allocation failures, cancel, null arguments, tiny pictures and the
// cached power table. Also the progress reports of this family's drivers.

#include "artistic.h"

#include "artistic_test_support.h"
#include "dispatch.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "operator_list_test_support.h"

#include <QThreadPool>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keys whose in-place run legitimately differs from a run with two buffers: the polygon mosaic reads its
// input from the destination and never the source (which may be null).
const char* const kInPlaceExceptions[] = {"MP_calcPixelPolygonize"};

bool inPlaceException(const std::string& key)
{
    for (const char* k : kInPlaceExceptions)
        if (key == k) return true;
    return false;
}

std::vector<std::string> registeredArtisticKeys()
{
    EnsureArtisticEngine();
    std::vector<std::string> keys;
    for (int i = 0; i < MP_GetKernelKeyCount(); ++i)
        if (MP_GetKernelFamily(i) == MP_KernelFamily::Artistic && MP_GetDriver(MP_GetKernelKey(i)))
            keys.emplace_back(MP_GetKernelKey(i));
    return keys;
}

// Small synthetic textures in the slots the family reads: RGB48 and 8-bit RGB.
void installTextures()
{
    const unsigned wide[] = {2, 3, 40, 41, 42, 43, 44, 45, 540, 541, 542};
    const unsigned narrow[] = {360, 420, 480};
    for (unsigned slot : wide) {
        if (MP_GetTextureBytesPerPixel(slot) == 6) continue;
        MP_AllocTexture(slot, 17, 13, 6, 0);
        auto* t = static_cast<unsigned short*>(MP_GetTextureData(slot));
        ASSERT_NE(t, nullptr);
        for (int i = 0; i < 17 * 13 * 3; ++i) t[i] = static_cast<unsigned short>((unsigned(i + slot) * 2654435761u) >> 16);
    }
    EnsureCubeTexture();   // the cubes' sprite sheet, 64 rows per cube size
    for (unsigned slot : narrow) {
        if (MP_GetTextureBytesPerPixel(slot) == 3) continue;
        MP_AllocTexture(slot, 19, 11, 3, 0);
        auto* t = static_cast<unsigned char*>(MP_GetTextureData(slot));
        ASSERT_NE(t, nullptr);
        for (int i = 0; i < 19 * 11 * 3; ++i) t[i] = static_cast<unsigned char>((unsigned(i + slot) * 40503u) >> 8);
    }
}

class ArtisticProperties : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        EnsureArtisticEngine();
        installTextures();
        doc = oplist::operatorList();
        def = oplist::definitionOf(doc, GetParam().c_str());
        ASSERT_FALSE(def.isNull()) << "no list entry";
        driver = MP_GetDriver(GetParam().c_str());
        ASSERT_NE(driver, nullptr);
        record = ArtisticListRecord(def);
    }
    void TearDown() override { QThreadPool::globalInstance()->setMaxThreadCount(poolMaximum); }

    // One run out of place on a guarded destination; the guard samples after it must stay.
    Image run(const Image& src, int w, int h, int* rc, const Image* start = nullptr)
    {
        MP_Params p = *record;
        Image in = src;
        Image out = start ? *start : Image(src.size(), 0x5A5A);
        out.insert(out.end(), kGuard, 0xC0DE);
        *rc = driver(w, h, in.data(), out.data(), 6, 6, &p);
        EXPECT_EQ(in, src) << "the source was written";
        EXPECT_TRUE(std::all_of(out.end() - kGuard, out.end(), [](unsigned short v) { return v == 0xC0DE; }))
            << "written past the destination";
        out.resize(src.size());
        return out;
    }

    static constexpr int kW = 67, kH = 45;
    static constexpr std::size_t kGuard = 48;
    opkit::SettingsGuard guard;
    int poolMaximum = QThreadPool::globalInstance()->maxThreadCount();
    QDomDocument doc;
    QDomElement def;
    MP_DriverFn driver = nullptr;
    std::unique_ptr<MP_Params> record;
};

TEST_P(ArtisticProperties, ThreadsAndAliasingGiveTheSameBytes)
{
    const Image src = Noise(kW, kH, 670u);
    int rc = -99;
    MP_FrameSetThreadCount(1);
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    const Image one = run(src, kW, kH, &rc);
    EXPECT_EQ(rc, MP_SUCCESS);
    MP_FrameSetThreadCount(8);
    QThreadPool::globalInstance()->setMaxThreadCount(8);
    EXPECT_EQ(run(src, kW, kH, &rc), one) << "1 thread and 8 threads differ";
    EXPECT_EQ(rc, MP_SUCCESS);
    if (!inPlaceException(GetParam())) {
        MP_Params p = *record;
        Image img = src;
        EXPECT_EQ(driver(kW, kH, img.data(), img.data(), 6, 6, &p), MP_SUCCESS);
        EXPECT_EQ(img, one) << "in place differs from two buffers";
    }
}

TEST_P(ArtisticProperties, FailedAllocationsLeaveTheDestination)
{
    const Image src = Noise(kW, kH, 671u);
    const Image start = Noise(kW, kH, 672u);
    int rc = -99;
    for (int n = 1; n <= 64; ++n) {
        MP_ClearBuffer();   // so the scratch block is really allocated
        MP_TestFailAllocations(1, n - 1);
        const Image out = run(src, kW, kH, &rc, &start);
        MP_TestFailAllocations(0, 0);
        if (rc == MP_SUCCESS) return;
        EXPECT_EQ(rc, MP_OUTOFMEMORY) << "allocation " << n;
        EXPECT_EQ(out, start) << "allocation " << n;
    }
    ADD_FAILURE() << "no run succeeded within 64 allocations";
}

TEST_P(ArtisticProperties, CancelledRunLeavesTheDestination)
{
    const Image src = Noise(kW, kH, 673u);
    const Image start = Noise(kW, kH, 674u);
    MP_ClearBuffer();
    MP_TestPoisonAllocations(0x3C);
    MP_UI_SetAbort(1);
    int rc = -99;
    const Image out = run(src, kW, kH, &rc, &start);
    MP_UI_SetAbort(0);
    MP_TestPoisonAllocations(-1);
    EXPECT_EQ(rc, MP_SUCCESS);
    EXPECT_EQ(out, start);
}

TEST_P(ArtisticProperties, NullArgumentsAndTinyPictures)
{
    Image img = Noise(9, 9, 675u);
    const Image before = img;
    MP_Params p = *record;
    if (inPlaceException(GetParam())) {
        Image copy = img;
        EXPECT_EQ(driver(9, 9, nullptr, copy.data(), 6, 6, &p), MP_SUCCESS);
    } else {
        EXPECT_EQ(driver(9, 9, nullptr, img.data(), 6, 6, &p), MP_ZEROPOINTER);
    }
    EXPECT_EQ(driver(9, 9, img.data(), nullptr, 6, 6, &p), MP_ZEROPOINTER);
    EXPECT_EQ(driver(9, 9, img.data(), img.data(), 6, 6, nullptr), MP_ZEROPOINTER);
    EXPECT_EQ(img, before);
    for (const auto& size : {std::pair{0, 9}, std::pair{9, 0}, std::pair{-3, 5}}) {
        MP_TestResetAllocationCount();
        EXPECT_EQ(driver(size.first, size.second, img.data(), img.data(), 6, 6, &p), MP_SUCCESS);
        EXPECT_EQ(MP_TestAllocationCount(), 0);
        EXPECT_EQ(img, before);
    }
    for (const auto& size : {std::pair{1, 1}, std::pair{1, 9}, std::pair{9, 1}}) {
        SCOPED_TRACE(std::to_string(size.first) + " x " + std::to_string(size.second));
        int rc = -99;
        run(Noise(size.first, size.second, 676u), size.first, size.second, &rc);
        EXPECT_EQ(rc, MP_SUCCESS);
    }
}

TEST_P(ArtisticProperties, CachedPowerTableSurvives)
{
    MP_calcPowTable(1.37f);
    const std::vector<float> cached(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE);
    int rc = -99;
    run(Noise(kW, kH, 677u), kW, kH, &rc);
    EXPECT_EQ(rc, MP_SUCCESS);
    EXPECT_TRUE(std::equal(cached.begin(), cached.end(), MP_PowTable));
}

INSTANTIATE_TEST_SUITE_P(EveryKey, ArtisticProperties, ::testing::ValuesIn(registeredArtisticKeys()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param.substr(12); });

// ---- Progress ---------------------------------------------------------------------------------------------

class ArtisticProgress : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureArtisticEngine();
        EnsureCubeTexture();
    }
    opkit::SettingsGuard guard;
};

TEST_F(ArtisticProgress, EachDriverReportsOnItsCadence)
{
    const QDomDocument doc = oplist::operatorList();
    const float h = 450.0f;
    struct Case {
        const char* key;
        std::vector<float> values;
    };
    const Case cases[] = {
        {"MP_calcPixelBorder", {64 / h}},
        {"MP_calcPixelColorSolarize", {64 / h}},
        {"MP_calcPixelUnderWater", {64 / h}},
        {"MP_calcPixelTessaro", {64 / h, 321 / h}},
        {"MP_calcPixelMandelbrot", {64 / h, 128 / h, 192 / h, 257 / h, 321 / h, 385 / h, 1.0f}},
        {"MP_calcPixelCubify", {64 / h}},
        {"MP_calcPixelPosterize", {64 / h, 321 / h}},
        {"MP_calcPixelPopart", {64 / h}},
        {"MP_calcPixelPsycho", {64 / h}},
        {"MP_calcPixelWaxPaint", {64 / h, 128 / h, 192 / h, 257 / h, 321 / h, 385 / h, 1.0f}},
        {"MP_calcPixelPlastics", {64 / h, 128 / h, 192 / h, 257 / h, 321 / h, 385 / h, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto p = ArtisticListRecord(oplist::definitionOf(doc, c.key));
        const std::vector<float> got = ReportedProgress(c.key, *p, 8, 450);
        ASSERT_EQ(got.size(), c.values.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.values[i]) << i;
        // A picture of one pass reports once, at the end of the span.
        auto q = ArtisticListRecord(oplist::definitionOf(doc, c.key));
        const std::vector<float> once = ReportedProgress(c.key, *q, 8, 30, 0.2f, 0.5f);
        ASSERT_EQ(once.size(), 1u);
        EXPECT_FLOAT_EQ(once[0], 0.7f);
    }
    auto p = ArtisticListRecord(oplist::definitionOf(doc, "MP_calcPixelC64"));
    p->p[0][0] = 0.0f;   // s = 1: block rows end on every row
    const std::vector<float> blocks = ReportedProgress("MP_calcPixelC64", *p, 4, 2100);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_FLOAT_EQ(blocks[0], 1024.0f / 2100.0f);
    EXPECT_FLOAT_EQ(blocks[1], 2048.0f / 2100.0f);
}

// Rows read from a file may hold values no slider gives: every derived count and index stays in range, and a
// value that is not a number reads as the element's default.
using ArtisticRecordGuards = ArtisticProgress;

TEST_F(ArtisticRecordGuards, DerivedCountsStayInRange)
{
    const QDomDocument doc = oplist::operatorList();
    struct Case {
        const char* key;
        int row, column;
        float value;       // from a file
        float sameAs;      // the value whose picture it must give
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"MP_calcPixelC64", 0, 0, -5.0f, 0.0f},         // s would be 0: one pixel high blocks
        {"MP_calcPixelC64", 0, 0, nan, 0.2222f},
        {"MP_calcPixelMandelbrot", 0, 0, 50.0f, 1.0f},  // N at most 10000
        {"MP_calcPixelMandelbrot", 0, 0, -3.0f, 0.0f},  // N at least 16
        {"MP_calcPixelMandelbrot", 0, 0, nan, 0.0241f},
        {"MP_calcPixelMandelbrot", 1, 0, -5.0f, 0.0f},  // Z at least 1
        {"MP_calcPixelMandelbrot", 1, 0, nan, 0.0f},
        {"MP_calcPixelMandelbrot", 3, 1, nan, 0.5f},
        {"MP_calcPixelTessaro", 0, 0, 1.0e9f, 2.0f},    // radius at most 500
        {"MP_calcPixelTessaro", 0, 0, nan, 0.5f},
        {"MP_calcPixelTessaro", 1, 0, nan, 0.5f},
        {"MP_calcPixelBorder", 0, 0, nan, 0.4f},
        {"MP_calcPixelBorder", 1, 0, nan, 0.05f},
        {"MP_calcPixelColorSolarize", 0, 0, nan, 0.2f},
        {"MP_calcPixelUnderWater", 0, 0, nan, 0.3f},
        {"MP_calcPixelKaleidoskop", 0, 0, 50.0f, 1.0f},     // N at most 16
        {"MP_calcPixelKaleidoskop", 0, 0, -9.0f, 0.0f},     // N at least 3
        {"MP_calcPixelKaleidoskop", 0, 0, nan, 0.25f},
        {"MP_calcPixelKaleidoskop", 2, 0, nan, 0.0f},
        {"MP_calcPixelKaleidoskop", 4, 1, nan, 0.5f},
        {"MP_calcPixelPointilize", 0, 0, 1.0e9f, 1.0f},     // n at most 50
        {"MP_calcPixelPointilize", 0, 0, -2.0f, 0.0f},      // n at least 1
        {"MP_calcPixelPointilize", 0, 0, nan, 0.505f},
        {"MP_calcPixelPointilize", 1, 0, 7.0f, 1.0f},       // the own share at most 250 / 256
        {"MP_calcPixelCubify", 0, 0, -5.0f, 0.0f},          // C = 0 would read above the sprite sheet
        {"MP_calcPixelCubify", 0, 0, 50.0f, 1.0f},          // C at most 8
        {"MP_calcPixelCubify", 0, 0, nan, 0.43f},
        {"MP_calcPixelCubify", 2, 0, 50.0f, 1.0f},          // b at most 8
        {"MP_calcPixelCubify", 2, 0, -3.0f, 0.0f},
        {"MP_calcPixelPosterize", 0, 0, 1.0168f, 1.0f},     // the step would be 0
        {"MP_calcPixelPosterize", 0, 0, nan, 0.48f},
        {"MP_calcPixelPopart", 0, 0, 40.0f, 1.0f},          // t at most 10
        {"MP_calcPixelPopart", 0, 0, nan, 0.12f},
        {"MP_calcPixelPopart", 1, 0, nan, 0.5f},
        {"MP_calcPixelPsycho", 2, 0, nan, 0.25f},
        {"MP_calcPixelChromaticMove", 0, 0, nan, 0.3f},
        {"MP_calcPixelChromaticMove", 0, 0, -5.0f, 0.0f},    // b stays positive
        {"MP_calcPixelChromaticMove", 2, 0, nan, 0.0f},
        {"MP_calcPixelDissolve", 0, 0, 1.0e9f, 1.0f},        // N at most 50
        {"MP_calcPixelDissolve", 0, 0, nan, 0.505f},
        {"MP_calcPixelDissolve", 1, 0, 1.0e9f, 1.0f},        // n at most 100
        {"MP_calcPixelDissolve", 2, 0, -3.0f, 0.0f},
        {"MP_calcPixelMagnet", 1, 0, nan, 0.5f},
        {"MP_calcPixelMagnet", 2, 0, -7.0f, 0.0f},           // zoom at least 1
        {"MP_calcPixelAirbag", 0, 0, nan, 0.25f},
        {"MP_calcPixelLensCorrection", 0, 0, 40.0f, 1.0f},
        {"MP_calcPixelLensCorrection", 1, 1, nan, 0.5f},
        {"MP_calcPixelGlasStruct", 0, 0, nan, 0.2f},
        {"MP_calcPixelWaveDistort", 4, 0, -1.0f, 0.0f},      // iz at most 1
        {"MP_calcPixelWaveDistort", 2, 0, nan, 0.3f},
        {"MP_calcPixelWaxPaint", 0, 0, nan, 0.5f},
        {"MP_calcPixelWaxPaint", 1, 0, nan, 0.5f},
        {"MP_calcPixelWaxPaint", 2, 1, nan, 0.4f},
        {"MP_calcPixelPlastics", 1, 0, nan, 0.6f},
        {"MP_calcPixelPlastics", 2, 0, nan, 0.75f},
        {"MP_calcPixelPolygonize", 1, 0, 3.0f, 1.0f},     // N at most 200
        {"MP_calcPixelPolygonize", 1, 0, -2.0f, 0.0f},    // N at least 5
        {"MP_calcPixelPolygonize", 1, 0, nan, 0.505f},
        {"MP_calcPixelPolygonize", 3, 0, 7.0f, 1.0f},     // four corners at most
        {"MP_calcPixelPolygonize", 3, 0, -9.0f, 0.0f},    // three at least
        {"MP_calcPixelPolygonize", 6, 0, 5.0f, 1.0f},     // D at most 4096
        {"MP_calcPixelPolygonize", 6, 0, -1.0f, 0.0f},
        {"MP_calcPixelPolygonize", 2, 0, nan, 0.5f},
        {"MP_calcPixelPolygonize", 0, 0, 1.0e9f, 20.0f},  // the gradient radius stays within the tables
        {"MP_calcPixelOrnament", 3, 0, 9.0f, 1.0f},        // 40 rays at most
        {"MP_calcPixelOrnament", 3, 0, nan, 0.75f},
        {"MP_calcPixelOrnament", 6, 0, -4.0f, 0.0f},       // the seed still scrambled once
        {"MP_calcPixelBubble", 0, 0, nan, 0.25f},
        {"MP_calcPixelBubble", 2, 1, nan, 0.35f},
        {"MP_calcPixelAirBubbles", 0, 0, 50.0f, 1.0f},     // N at most 1000
        {"MP_calcPixelAirBubbles", 0, 0, -3.0f, 0.0f},     // N at least 10
        {"MP_calcPixelSoapBubbles", 1, 0, nan, 0.8f},
        {"MP_calcPixelHalftone", 0, 0, -5.0f, 0.0f},       // f at least 2 pixels apart
        {"MP_calcPixelHalftone", 0, 0, nan, 0.49f},
        {"MP_calcPixelHalftone", 1, 0, 3.0f, 1.0f},        // the darkening at most the whole pixel
    };
    const int w = 23, h = 19;
    const Image src = Noise(w, h, 90u);
    const opkit::InstalledTexture glass(2, 17, 13, 6, [](std::size_t i) {   // the glass pane's slot
        return static_cast<unsigned char>((i * 2654435761u) >> 24);
    });
    // The six bubble sprites: without them the bubble operators fail before reading a row.
    std::vector<std::unique_ptr<opkit::InstalledTexture>> sprites;
    for (int slot = 40; slot < 46; ++slot)
        sprites.push_back(std::make_unique<opkit::InstalledTexture>(slot, 16, 16, 6, [slot](std::size_t i) {
            return static_cast<unsigned char>((i * 40503u + unsigned(slot)) >> 3);
        }));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " row " + std::to_string(c.row) + " = " + std::to_string(c.value));
        const MP_DriverFn driver = MP_GetDriver(c.key);
        auto odd = ArtisticListRecord(oplist::definitionOf(doc, c.key));
        auto plain = ArtisticListRecord(oplist::definitionOf(doc, c.key));
        odd->p[c.row][c.column] = c.value;
        plain->p[c.row][c.column] = c.sameAs;
        if (std::string(c.key) != "MP_calcPixelC64" && std::string(c.key) != "MP_calcPixelMandelbrot") {
            // the walk widths as the run entry prepares them
            MP_calcKernelBorderWidths(c.key, plain.get(), nullptr);
            std::memcpy(odd->lx, plain->lx, sizeof plain->lx);
            odd->lx_max = plain->lx_max;
        }
        if (inPlaceException(c.key))   // its input is the destination
            EXPECT_EQ(opkit::RunInPlace(driver, *odd, src, w, h), opkit::RunInPlace(driver, *plain, src, w, h));
        else
            EXPECT_EQ(RunOutOfPlace(driver, *odd, src, w, h), RunOutOfPlace(driver, *plain, src, w, h));
    }
}

}   // namespace
