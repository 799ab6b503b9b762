#include "chromatic_aberration.h"

#include "dispatch.h"
#include "kernel_traits.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "mp_tables.h"
#include "device_test_kit.h"
#include "opencl_test_env.h"
#include "progress.h"
#include "progress_test_kit.h"
#include "record_completion.h"
#include "tonal_context.h"
#include "tonal_test_support.h"

#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr const char* kKey = "MP_calcPixelChromaticAberration";

using Image = std::vector<unsigned short>;
using Pixel = std::array<unsigned short, 3>;

Image filled(int width, int height, Pixel value)
{
    Image img(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < img.size(); i += 3) {
        img[i] = value[0];
        img[i + 1] = value[1];
        img[i + 2] = value[2];
    }
    return img;
}

Pixel pixelAt(const Image& img, int width, int x, int y)
{
    const std::size_t i = (std::size_t(y) * width + x) * 3;
    return {img[i], img[i + 1], img[i + 2]};
}

void setPixel(Image& img, int width, int x, int y, Pixel value)
{
    const std::size_t i = (std::size_t(y) * width + x) * 3;
    img[i] = value[0];
    img[i + 1] = value[1];
    img[i + 2] = value[2];
}

// The record as the chain hands it to the run entry, completed as the run entry does.
MP_Params completedRecord(int width, int height, float radius = 0.4f, float sharpness = 0.5f)
{
    MP_Params r{};
    r.loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&r.lumr, &r.lumg, &r.lumb);
    r.previewscalingfactor = 1.0f;
    r.kernel_exponent = MP_UI_GetKernelExponent();
    r.p[0][0] = radius;
    r.p[1][0] = sharpness;
    r.p[2][0] = 0.0f;
    r.p[2][1] = 100.0f;
    MP_completeKernelParams(kKey, width, height, &r, nullptr);
    return r;
}

// A grey edge (dark left, bright right) with a one-pixel orange halo on the edge, in the upper half only
// with a flat orange area in the lower half (flatBelow), else over the whole height.
constexpr Pixel kHalo{52000, 38000, 20000};
constexpr Pixel kFlatColour{40000, 20000, 10000};
Image fringeFixture(int width, int height, bool flatBelow = true)
{
    Image img(std::size_t(width) * height * 3);
    const int edge = width / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Pixel v = x < edge ? Pixel{12000, 12000, 12000} : Pixel{48000, 48000, 48000};
            if (x == edge) v = kHalo;
            if (flatBelow && y >= height / 2) v = kFlatColour;
            setPixel(img, width, x, y, v);
        }
    return img;
}

// The device comparison's fixture: the fringe over the whole height in the left half, and in the right
// half vertical stripes, six pixels wide, of two colours of equal luminance. A stripe pixel's correction
// depends on how many pixels of the other colour its neighbourhood holds, so it stays between 0 and 1 and
// follows the radius, the strength and the geometry weight.
Image deviceFixture(int width, int height)
{
    Image img = fringeFixture(width / 2, height, false);
    Image out(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            setPixel(out, width, x, y,
                     x < width / 2 ? pixelAt(img, width / 2, x, y)
                                   : ((x / 6) % 2 ? Pixel{44000, 30000, 16000} : Pixel{16000, 30000, 44000}));
    return out;
}

int saturation(Pixel p)
{
    return *std::max_element(p.begin(), p.end()) - *std::min_element(p.begin(), p.end());
}

// Settings the tests change, restored afterwards.
class ChromaticAberration : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureTonalEngine();
        m_unit = MP_UI_GetUnitKernelMultiplier();
        m_pano = MP_UI_GetPanoramaMode();
    }
    void TearDown() override
    {
        MP_UI_SetUnitKernelMultiplier(m_unit);
        MP_UI_SetPanoramaMode(m_pano);
        MP_TestFailAllocations(0, 0);
    }

    static int run(Image& src, Image& dst, int width, int height, MP_Params& record)
    {
        return MP_UI_CalcKernelCPU(kKey, width, height, src.data(), dst.data(), 6, 6, &record, -1, 0.0f, 1.0f);
    }

private:
    float m_unit = 0.5f;
    int m_pano = 0;
};

// ---- Radial kernel table ----------------------------------------------------------------------------

TEST_F(ChromaticAberration, KernelTableWorkedExample)
{
    MP_WorkContext ctx{};
    const float f = 65535.0f / 9.0f;   // rounded to single precision: f * 9 is just below 65535
    ASSERT_LT(static_cast<double>(f) * 9.0, 65535.0);
    MP_KernelTable[(0 + 500) * 1001 + (4 + 500)] = -7.0f;   // outside the square of radius 3
    MP_MT_RunKernelTablePass(&ctx, 3, f);
    EXPECT_EQ(ctx.kernelRadius, 3);
    EXPECT_EQ(ctx.kernelTableFactor, f);
    EXPECT_EQ(MP_KernelTableAt(0, 0), MP_ExpTable[0]);
    EXPECT_EQ(MP_KernelTableAt(0, 0), 1.0f);
    EXPECT_EQ(MP_KernelTableAt(0, 3), MP_ExpTable[65534]);
    EXPECT_EQ(MP_KernelTableAt(-3, 0), MP_ExpTable[65534]);
    EXPECT_EQ(MP_KernelTableAt(3, 3), MP_ExpTable[65535]);
    EXPECT_FLOAT_EQ(MP_KernelTableAt(3, 3), std::exp(-1.0f));
    // 1 + 4 = 5: 5 * 65535 / 9 = 36408.33..., truncated.
    EXPECT_EQ(MP_KernelTableAt(1, -2), MP_ExpTable[36408]);
    EXPECT_EQ(MP_KernelTableAt(0, 4), -7.0f);
}

TEST_F(ChromaticAberration, KernelTableRadiusAboveTheTableIsCapped)
{
    MP_WorkContext ctx{};
    MP_MT_RunKernelTablePass(&ctx, 900, 65535.0f / (900.0f * 900.0f));
    EXPECT_EQ(ctx.kernelRadius, 500);
    // 2 * 500^2 / 900^2 of the scale: entry trunc(0.617 * 65535).
    const double corner = double(65535.0f / (900.0f * 900.0f)) * 500000.0;
    EXPECT_EQ(MP_KernelTableAt(500, -500), MP_ExpTable[static_cast<int>(corner)]);
    EXPECT_EQ(MP_KernelTableAt(-500, 500), MP_ExpTable[static_cast<int>(corner)]);
}

TEST(KernelTableBandPlan, EveryRowInExactlyOneTask)
{
    const std::pair<int, int> cases[] = {{3, 1},  {3, 4},   {3, 7},  {3, 8},   {3, 32}, {0, 4},
                                         {1, 64}, {12, 5},  {30, 7}, {120, 16}, {500, 3}, {500, 1000}};
    for (const auto& [r, threads] : cases) {
        SCOPED_TRACE(::testing::Message() << "r " << r << ", T " << threads);
        const std::vector<MP_Band> bands = MP_KernelTableBandPlan(r, threads);
        std::map<int, int> writes;
        int next = -r;
        for (const MP_Band& b : bands) {
            EXPECT_LT(b.start, b.end) << "an empty task was planned";
            EXPECT_EQ(b.start, next) << "tasks must follow each other";
            next = b.end;
            for (int row = b.start; row < b.end; ++row) ++writes[row];
        }
        EXPECT_EQ(next, r + 1);
        EXPECT_LE(bands.size(), std::size_t(threads));
        for (int row = -r; row <= r; ++row) EXPECT_EQ(writes[row], 1) << "row " << row;
        EXPECT_EQ(writes.size(), std::size_t(2 * r + 1));
    }
    // r = 3, T = 4: cuts at -3 + trunc(7j / 4) = -2, 0, 2, 4 -> 3 (capped).
    const std::vector<MP_Band> four = MP_KernelTableBandPlan(3, 4);
    const std::vector<MP_Band> expected = {{-3, -1, 0}, {-1, 1, 1}, {1, 3, 2}, {3, 4, 3}};
    EXPECT_EQ(four, expected);
}

// ---- Driver --------------------------------------------------------------------------------------------

TEST_F(ChromaticAberration, KernelRadius)
{
    struct Case {
        const char* what;
        float slider, unit, preview;
        int ks;
    };
    const Case cases[] = {
        {"slider 0", 0.0f, 0.5f, 1.0f, 1},
        {"product below 1", 0.4f, 0.5f, 0.1f, 1},
        {"default, multiplier 1.0", 0.4f, 1.0f, 1.0f, 12},
        {"default, engine's multiplier 0.5", 0.4f, 0.5f, 1.0f, 6},
        {"far beyond the table", 1.0f, 100.0f, 1.0f, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetUnitKernelMultiplier(c.unit);
        Image src = fringeFixture(24, 12);
        Image dst(src.size());
        MP_Params record = completedRecord(24, 12, c.slider);
        record.previewscalingfactor = c.preview;
        ASSERT_EQ(run(src, dst, 24, 12, record), MP_SUCCESS);
        EXPECT_EQ(MP_TonalCtx.kernelRadius, c.ks);
        EXPECT_EQ(MP_TonalCtx.kernelTableFactor, 65535.0f / float(c.ks * c.ks));
    }
}

TEST_F(ChromaticAberration, RangeTable)
{
    Image src = fringeFixture(8, 8);
    Image dst(src.size());
    MP_Params record = completedRecord(8, 8);
    ASSERT_EQ(run(src, dst, 8, 8, record), MP_SUCCESS);
    const float* range = MP_ChromaticAberrationRangeTable();
    EXPECT_EQ(range[0], 20.0f);
    EXPECT_FLOAT_EQ(range[65535], static_cast<float>(1.0 / 1.05));
    EXPECT_FLOAT_EQ(range[-65535], static_cast<float>(1.0 / 1.05));
    for (int d : {1, 2, 100, 32767, 40000, 65534}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(range[-d], range[d]);
        EXPECT_NEAR(range[d], 1.0 / (d / 65535.0 + 0.05), 2e-6);
    }
}

TEST_F(ChromaticAberration, FlatImageAndStrengthZero)
{
    struct Case {
        const char* what;
        bool flat;
        float sharpness;
        float opacity;
    };
    const Case cases[] = {
        {"flat image, direct form", true, 0.5f, 100.0f},
        {"flat image, full sharpness", true, 1.0f, 100.0f},
        {"strength 0, direct form", false, 0.0f, 100.0f},
        {"flat image, blended form", true, 0.5f, 99.0f},
        {"strength 0, blended form", false, 0.0f, 99.0f},
    };
    const int w = 21, h = 13;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image src = c.flat ? filled(w, h, kFlatColour) : fringeFixture(w, h);
        Image dst(src.size(), 1);
        MP_Params record = completedRecord(w, h, 0.4f, c.sharpness);
        record.p[2][1] = c.opacity;
        ASSERT_EQ(run(src, dst, w, h, record), MP_SUCCESS);
        for (std::size_t i = 0; i < src.size(); ++i) {
            if (c.opacity >= 100.0f) {
                ASSERT_EQ(dst[i], src[i]) << "sample " << i;
            } else {
                ASSERT_TRUE(dst[i] == src[i] || dst[i] + 1 == src[i]) << "sample " << i << ": " << dst[i];
            }
        }
    }
}

TEST_F(ChromaticAberration, FringeLosesSaturationFlatColourStays)
{
    const int w = 48, h = 32;
    Image src = fringeFixture(w, h);
    Image dst(src.size());
    MP_Params record = completedRecord(w, h);
    ASSERT_EQ(run(src, dst, w, h, record), MP_SUCCESS);
    const Pixel halo = pixelAt(dst, w, w / 2, h / 4);
    EXPECT_LT(saturation(halo), saturation(kHalo) / 2) << halo[0] << " " << halo[1] << " " << halo[2];
    // Deep inside the flat area (more than ks = 6 rows and columns from anything else).
    for (int y = h / 2 + 7; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(pixelAt(dst, w, x, y), kFlatColour) << x << "," << y;
    // Grey pixels away from the halo keep their colour.
    EXPECT_EQ(pixelAt(dst, w, 2, 2), (Pixel{12000, 12000, 12000}));
}

TEST_F(ChromaticAberration, InPlaceEqualsSeparateBuffers)
{
    const int w = 37, h = 29;
    for (float opacity : {100.0f, 70.0f}) {
        SCOPED_TRACE(opacity);
        Image src = fringeFixture(w, h);
        Image separate(src.size());
        MP_Params record = completedRecord(w, h, 0.6f);
        record.p[2][1] = opacity;
        ASSERT_EQ(run(src, separate, w, h, record), MP_SUCCESS);
        Image inPlace = src;
        ASSERT_EQ(run(inPlace, inPlace, w, h, record), MP_SUCCESS);
        EXPECT_EQ(inPlace, separate);
        EXPECT_NE(separate, src);
    }
}

TEST_F(ChromaticAberration, PanoramaWrapsColumnsNotRows)
{
    const int w = 40, h = 20;
    const Pixel grey{30000, 30000, 30000};
    Image src = filled(w, h, grey);
    for (int y = 5; y <= 15; ++y)
        for (int x = w - 3; x < w; ++x) setPixel(src, w, x, y, Pixel{60000, 15000, 15000});
    for (int x = 0; x < w; ++x) setPixel(src, w, x, h - 1, Pixel{60000, 15000, 15000});
    for (int pano : {0, 1}) {
        SCOPED_TRACE(pano);
        MP_UI_SetPanoramaMode(pano);
        Image dst(src.size());
        MP_Params record = completedRecord(w, h, 0.4f, 1.0f);
        ASSERT_EQ(run(src, dst, w, h, record), MP_SUCCESS);
        const Pixel edge = pixelAt(dst, w, 0, 10);
        if (pano == 0) {
            EXPECT_EQ(edge, grey);   // 37 columns away: out of reach
        } else {
            // Columns w - 3 .. w - 1 are one to three columns away through the wrap: the grey pixel is
            // pulled towards its 14-bit luminance 29996.
            for (unsigned short v : edge) {
                EXPECT_LT(v, 30000);
                EXPECT_GE(v, 29996);
            }
        }
        // The top rows do not see the coloured bottom row.
        EXPECT_EQ(pixelAt(dst, w, 20, 0), grey);
        EXPECT_EQ(pixelAt(dst, w, 20, 1), grey);
    }
}

// On an image narrower than the neighbourhood the offsets wrap several times around: the result must be
// that of the middle copy of the image tiled side by side, computed without panorama mode.
TEST_F(ChromaticAberration, PanoramaOnImagesNarrowerThanTheNeighbourhood)
{
    MP_UI_SetUnitKernelMultiplier(1.0f);   // ks = 12
    const int w = 5, h = 16, copies = 7, wide = w * copies;
    const Image src = deviceFixture(w, h);
    Image tiled(std::size_t(wide) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < wide; ++x) setPixel(tiled, wide, x, y, pixelAt(src, w, x % w, y));

    MP_UI_SetPanoramaMode(1);
    Image in = src;
    Image narrowOut(src.size());
    MP_Params narrowRecord = completedRecord(w, h);
    ASSERT_EQ(run(in, narrowOut, w, h, narrowRecord), MP_SUCCESS);
    EXPECT_EQ(MP_TonalCtx.kernelRadius, 12);

    MP_UI_SetPanoramaMode(0);
    Image wideOut(tiled.size());
    MP_Params wideRecord = completedRecord(wide, h);
    ASSERT_EQ(run(tiled, wideOut, wide, h, wideRecord), MP_SUCCESS);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(pixelAt(narrowOut, w, x, y), pixelAt(wideOut, wide, 3 * w + x, y)) << x << "," << y;
    EXPECT_NE(narrowOut, src);
}

TEST_F(ChromaticAberration, MissingBuffersOrACancelWriteNothing)
{
    struct Case {
        const char* what;
        int pano;
        int succeedFirst;   // allocations that succeed before the failing one; -1: none fails, the run is cancelled
    };
    const Case cases[] = {{"scratch buffer", 0, 0}, {"panorama wrap table", 1, 1}, {"cancelled run", 0, -1}};
    const int w = 16, h = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetPanoramaMode(c.pano);
        Image src = fringeFixture(w, h);
        Image dst(src.size(), 4242);
        MP_Params record = completedRecord(w, h);
        MP_ClearBuffer();   // the scratch buffer is grow-only: make the driver ask for it
        if (c.succeedFirst < 0) {
            // No row pass starts after a cancel: the fresh (poisoned) scratch must not reach dst.
            MP_TestPoisonAllocations(0xA5);
            MP_UI_SetAbort(1);
            EXPECT_EQ(run(src, dst, w, h, record), MP_SUCCESS);
            MP_UI_SetAbort(0);
            MP_TestPoisonAllocations(-1);
        } else {
            MP_TestFailAllocations(1, c.succeedFirst);
            EXPECT_EQ(run(src, dst, w, h, record), MP_OUTOFMEMORY);
            MP_TestFailAllocations(0, 0);
        }
        for (unsigned short v : dst) ASSERT_EQ(v, 4242);
    }
}

TEST_F(ChromaticAberration, ProgressAfterEveryPass)
{
    const int threads = MP_UI_GetIdealThreadCount();
    const int w = 3, h = 64 * threads * 3 + 17;
    Image src = fringeFixture(w, h);
    Image dst(src.size());
    MP_Params record = completedRecord(w, h);
    const std::vector<float> expected = opkit::ProgressAfterEachPass(h, threads, 0.2f, 0.5f);
    ASSERT_GE(expected.size(), 3u);
    HDRProgressTestSink sink;
    ASSERT_EQ(MP_UI_CalcKernelCPU(kKey, w, h, src.data(), dst.data(), 6, 6, &record, 7, 0.2f, 0.5f), MP_SUCCESS);
    const std::vector<float> reported = opkit::ReportedProgress(sink, 7);
    ASSERT_EQ(reported.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(reported[i], expected[i]) << i;
}

TEST_F(ChromaticAberration, BadArguments)
{
    const int w = 8, h = 6;
    Image src = fringeFixture(w, h);
    Image dst(src.size(), 4242);
    MP_Params record = completedRecord(w, h);
    ExpectBadArgumentsWriteNothing(MP_MT_calcPixelChromaticAberration, w, h, src.data(), dst, &record, 4242);
}

TEST_F(ChromaticAberration, NotANumberParameters)
{
    const int w = 12, h = 9;
    const float nan = std::nanf("");
    Image src = fringeFixture(w, h);
    {
        SCOPED_TRACE("radius and sharpness");   // ks 1, strength NaN: no correction anywhere
        Image dst(src.size());
        MP_Params record = completedRecord(w, h, nan, nan);
        ASSERT_EQ(run(src, dst, w, h, record), MP_SUCCESS);
        EXPECT_EQ(MP_TonalCtx.kernelRadius, 1);
        EXPECT_EQ(dst, src);
    }
    {
        SCOPED_TRACE("layer method and opacity");
        Image dst(src.size());
        MP_Params record = completedRecord(w, h, 0.4f, 0.0f);
        record.p[2][0] = nan;
        record.p[2][1] = nan;
        ASSERT_EQ(run(src, dst, w, h, record), MP_SUCCESS);
        for (std::size_t i = 0; i < src.size(); ++i) ASSERT_LE(src[i] - dst[i], 1) << i;
    }
}

// ---- Registration and operator list ---------------------------------------------------------------

TEST_F(ChromaticAberration, RegisteredAndRunsItsDefaultRecord)
{
    ASSERT_NE(MP_GetDriver(kKey), nullptr);
    EXPECT_EQ(MP_GetDriver(kKey), &MP_MT_calcPixelChromaticAberration);
    const int w = 19, h = 11;
    Image src = fringeFixture(w, h);
    Image dst(src.size(), 0);
    MP_Params record = completedRecord(w, h);
    EXPECT_EQ(run(src, dst, w, h, record), MP_SUCCESS);
    EXPECT_NE(dst, Image(src.size(), 0));
}

struct ElementSpec {
    const char* tag;
    std::map<QString, QString> attributes;
};

void checkDefinition(const char* key, const std::map<QString, QString>& operatorAttributes,
                     const std::vector<ElementSpec>& elements)
{
    QFile file(QStringLiteral(":/operators/PPOperators.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(bool(doc.setContent(&file)));
    QDomElement found;
    int count = 0;
    for (QDomElement op = doc.documentElement().firstChildElement(QStringLiteral("operator")); !op.isNull();
         op = op.nextSiblingElement(QStringLiteral("operator")))
        if (op.attribute(QStringLiteral("kernel")) == QLatin1String(key)) {
            found = op;
            ++count;
        }
    ASSERT_EQ(count, 1) << key;
    for (const auto& [name, value] : operatorAttributes)
        EXPECT_EQ(found.attribute(name).toStdString(), value.toStdString()) << name.toStdString();
    std::vector<QDomElement> children;
    for (QDomElement e = found.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) children.push_back(e);
    ASSERT_EQ(children.size(), elements.size());
    int geometryRow = -1;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children[i].tagName().toStdString(), elements[i].tag);
        for (const auto& [name, value] : elements[i].attributes)
            EXPECT_EQ(children[i].attribute(name).toStdString(), value.toStdString()) << name.toStdString();
        if (children[i].tagName() == QLatin1String("geometry")) geometryRow = int(i);
    }
    EXPECT_EQ(geometryRow, MP_getKernelGeometryIdx(key));
}

TEST_F(ChromaticAberration, OperatorDefinition)
{
    checkDefinition(kKey,
                    {{"visible", "1"}, {"version", "0"}, {"name", "chromatische Aberrationen korrigieren"},
                     {"type", "color"}, {"precalcSmooth", "0"}, {"readBWpoint", "0"}, {"calcBW", "0"},
                     {"calcGradation", "0"}, {"pano", "1"}},
                    {{"slider",
                      {{"visible", "0"}, {"name", "Radius"}, {"isradius", "1"}, {"low", "gering"}, {"high", "hoch"},
                       {"unit", "px"}, {"min", "1"}, {"max", "50"}, {"default", "0.4"}}},
                     {"slider",
                      {{"visible", "1"}, {"name", "Schärfe"}, {"low", "schwach"}, {"high", "stark"}, {"unit", "%"},
                       {"min", "0"}, {"max", "100"}, {"default", "0.5"}}},
                     {"combo", {}},
                     {"geometry", {}}});
}

// ---- The OpenCL kernel on PoCL's CPU device -------------------------------------------------------------

// The kernel differs from the CPU driver by design: its luminance is the float dot product instead of the
// 14-bit plane (a few levels), its spatial weight is exact instead of table-quantised and keeps falling
// beyond e^-1, its range weight is exact, and it clamps before the store. On the fringe fixture that stays
// well within 1 % of full scale per channel and 32 levels on average; a wrong radius, a missing strength
// factor or a missing geometry weight does not.
constexpr int kMaxChannelDifference = 655;   // 1 % of 65535
constexpr double kMaxMeanDifference = 32.0;

class ChromaticAberrationDevice : public ChromaticAberration {
protected:
    // CPU result of the same record (completed for the whole image).
    static Image cpuResult(const Image& src, int w, int h, MP_Params record)
    {
        Image in = src;
        Image out(src.size());
        EXPECT_EQ(MP_UI_CalcKernelCPU(kKey, w, h, in.data(), out.data(), 6, 6, &record, -1, 0.0f, 1.0f),
                  MP_SUCCESS);
        return out;
    }
    static std::string deviceRun(OpenCLManager* cl, Image& img, int w, int h, MP_Params& record)
    {
        testing::internal::CaptureStdout();
        EXPECT_EQ(cl->runKernel(kKey, w, h, img.data(), img.data(), 6, 6, &record, -1, 0.0f, 1.0f, true, true), 0);
        return testing::internal::GetCapturedStdout();
    }
};

MP_Params withLowerHalfGeometry(MP_Params record)
{
    float* set = &record.p[3][0];
    // Additive, the whole width, a quarter of the height each way around the centre of the lower half,
    // soft, near-rectangular, full opacity. Soft, because the CPU widens radii by 0.1 % and a hard edge
    // would then fall on different rows in the kernel's closed form and the CPU's tables.
    const float values[8] = {1.0f, 1.0f, 0.25f, 0.0f, 1.0f, 1.0f, 0.5f, 0.75f};
    std::copy(values, values + 8, set);
    return record;
}

TEST_F(ChromaticAberrationDevice, WholeImageMatchesTheCpuDriver)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 64, h = 48;
    const Image src = deviceFixture(w, h);
    MP_Params record = completedRecord(w, h);
    const Image cpu = cpuResult(src, w, h, record);
    Image device = src;
    const std::string out = deviceRun(cl, device, w, h, record);
    EXPECT_NE(out.find("MP_calcPixelChromaticAberration/OCL_CPU/komplett"), std::string::npos) << out;
    EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_OPENCL_CPU);
    const opkit::Difference d = opkit::Compare(device, cpu);
    EXPECT_LE(d.maxAbs, kMaxChannelDifference) << "pixel " << d.where / 3 % w << "," << d.where / 3 / w;
    EXPECT_LT(d.meanAbs, kMaxMeanDifference);
    EXPECT_NE(device, src);   // it did correct the halo
}

TEST_F(ChromaticAberrationDevice, StripsMatchTheCpuDriverAndTheWholeImage)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 64, h = 1200;
    const Image src = deviceFixture(w, h);
    for (bool geometry : {false, true}) {
        SCOPED_TRACE(geometry ? "geometry over the lower half" : "no geometry");
        MP_Params base = completedRecord(w, h);
        if (geometry) {
            base = withLowerHalfGeometry(base);
            MP_completeKernelParams(kKey, w, h, &base, nullptr);
        }
        const Image cpu = cpuResult(src, w, h, base);

        MP_UI_SetMaxMemAllocSize(2, MP_TestOpenCLLimit());
        MP_Params wholeRecord = base;
        Image whole = src;
        std::string out = deviceRun(cl, whole, w, h, wholeRecord);
        EXPECT_NE(out.find("/OCL_CPU/komplett"), std::string::npos) << out;

        MP_UI_SetMaxMemAllocSize(2, 600000.0);
        MP_Params stripRecord = base;
        Image strips = src;
        out = deviceRun(cl, strips, w, h, stripRecord);
        EXPECT_NE(out.find("MP_calcPixelChromaticAberration/OCL_CPU/zerlegt"), std::string::npos) << out;
        EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_OPENCL_CPU);

        EXPECT_EQ(strips, whole);
        for (const Image* img : {&whole, &strips}) {
            const opkit::Difference d = opkit::Compare(*img, cpu);
            EXPECT_LE(d.maxAbs, kMaxChannelDifference) << "pixel " << d.where / 3 % w << "," << d.where / 3 / w;
            EXPECT_LT(d.meanAbs, kMaxMeanDifference);
        }
        if (geometry) {
            // Above the set nothing changes; below it the halo is corrected.
            const Pixel above = pixelAt(strips, w, w / 4, 100);   // through the float round trip
            for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(int(above[k]) - int(kHalo[k])), 1) << k;
            EXPECT_LT(saturation(pixelAt(strips, w, w / 4, 1000)), saturation(kHalo));
        }
    }
}

}   // namespace
