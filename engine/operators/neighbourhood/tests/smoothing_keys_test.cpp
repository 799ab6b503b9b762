// What the five smoothing and glow keys share: dispatch, the run entry with the operator list's defaults, the
// blending worker's output rule, the abort flag and bad arguments, the operator list itself, and the two
// OpenCL kernels on PoCL's CPU device.

#include "aura_glare.h"
#include "smoothing.h"

#include "dispatch.h"
#include "kernel_traits.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "opencl_manager.h"
#include "opencl_test_env.h"
#include "operator_list_test_support.h"
#include "operator_test_kit.h"
#include "record_completion.h"

#include <QDomDocument>
#include <QDomElement>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using opkit::Image;

const char* const kKeys[] = {"MP_calcPixelChannelSmooth", "MP_calcPixelImageSmooth", "MP_calcPixelGaussSmooth",
                             "MP_calcPixelGaussAura", "MP_calcPixelVeilingGlare"};

// Record rows of a definition: sliders, positions, lines, splines, colours, combos, geometries, each in order.
std::vector<QDomElement> rowsOf(const QDomElement& op)
{
    std::vector<QDomElement> rows;
    for (const char* kind : {"slider", "position", "line", "spline", "color", "combo", "geometry"})
        for (QDomElement e = op.firstChildElement(QLatin1String(kind)); !e.isNull();
             e = e.nextSiblingElement(QLatin1String(kind)))
            rows.push_back(e);
    return rows;
}

// The operator list's defaults as the dock fills the record: slider positions, flat curves, combo (0, 100).
std::unique_ptr<MP_Params> defaultRecord(const char* key, int* comboRow = nullptr)
{
    const QDomDocument doc = oplist::operatorList();
    const std::vector<QDomElement> rows = rowsOf(oplist::definitionOf(doc, key));
    auto p = opkit::Record(0);
    p->p[0][1] = 0.0f;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const QString tag = rows[k].tagName();
        if (tag == QLatin1String("slider")) p->p[k][0] = rows[k].attribute(QStringLiteral("default")).toFloat();
        if (tag == QLatin1String("spline")) opkit::SetFlatCurve(*p, int(k), 1.0f);
        if (tag == QLatin1String("combo")) {
            p->p[k][1] = 100.0f;
            if (comboRow) *comboRow = int(k);
        }
    }
    return p;
}

class SmoothingKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureNeighbourhoodEngine();
        m_progress = MP_DriverProgressContext;
        m_mode = MP_UI_GetCalcMode();
    }
    void TearDown() override
    {
        MP_DriverProgressContext = m_progress;
        MP_UI_SetCalcMode(m_mode);
    }
    opkit::SettingsGuard m_guard;
    MP_DriverProgress m_progress{};
    int m_mode = 0;
};

TEST_F(SmoothingKeys, EveryKeyRunsThroughDispatchAndTheRunEntry)
{
    const int w = 67, h = 45;
    const Image src = opkit::Noise(w, h, 4567);
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    OpenCLManager* cl = OpenCLManager::getInstance();
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        ASSERT_NE(MP_GetDriver(key), nullptr);
        // Straight through the dispatcher: the same bytes as the driver (GaussAura's with four passes).
        auto p = defaultRecord(key);
        MP_completeKernelParams(key, w, h, p.get(), nullptr);
        auto q = std::make_unique<MP_Params>(*p);
        Image in = src, viaDispatch(src.size());
        ASSERT_EQ(MP_UI_CalcKernelCPU(key, w, h, in.data(), viaDispatch.data(), 6, 6, p.get(), -1, 0.0f, 1.0f),
                  MP_SUCCESS);
        EXPECT_EQ(viaDispatch, opkit::RunOutOfPlace(MP_GetDriver(key), *q, src, w, h));
        EXPECT_NE(viaDispatch, src);

        // The run entry on the CPU with the list's defaults, out of place and in place.
        auto r1 = defaultRecord(key);
        auto r2 = defaultRecord(key);
        Image a = src, outOfPlace(src.size(), 0x5A5A), inPlace = src;
        ASSERT_EQ(cl->runKernel(key, w, h, a.data(), outOfPlace.data(), 6, 6, r1.get(), -1, 0.0f, 1.0f, true, true),
                  0);
        ASSERT_EQ(cl->runKernel(key, w, h, inPlace.data(), inPlace.data(), 6, 6, r2.get(), -1, 0.0f, 1.0f, true, true),
                  0);
        EXPECT_EQ(a, src);
        EXPECT_EQ(outOfPlace, inPlace);
        EXPECT_NE(inPlace, src);
    }
}

TEST_F(SmoothingKeys, BlendingWorkerFollowsTheOutputRule)
{
    const int w = 40, h = 24;
    const Image src = opkit::Noise(w, h, 40);
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        int combo = -1;
        auto plain = defaultRecord(key, &combo);
        plain->p[0][0] = std::min(plain->p[0][0], 0.1f);   // a radius the small image can show
        MP_completeKernelParams(key, w, h, plain.get(), nullptr);
        ASSERT_GE(combo, 0);
        const MP_DriverFn driver = MP_GetDriver(key);
        const bool aura = std::strcmp(key, "MP_calcPixelGaussAura") == 0;

        // One additive, hard set over the left fifth: outside it every pixel comes back through the round trip.
        auto masked = std::make_unique<MP_Params>(*plain);
        const float set[8] = {1.0f, 0.2f, 2.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.5f};
        std::memcpy(masked->p[combo + 1], set, sizeof set);
        const Image full = opkit::RunOutOfPlace(driver, *plain, src, w, h);
        const Image part = opkit::RunOutOfPlace(driver, *masked, src, w, h);
        if (!aura) {   // the aura's final stretch moves the untouched pixels as well
            for (int y = 0; y < h; ++y)
                for (int x = w / 2; x < w; ++x)
                    for (int k = 0; k < 3; ++k)
                        ASSERT_EQ(opkit::PixelAt(part, w, x, y)[k], opkit::storeOf(opkit::PixelAt(src, w, x, y)[k]))
                            << x << "," << y;
        }
        EXPECT_NE(opkit::PixelAt(part, w, 0, h / 2), opkit::PixelAt(src, w, 0, h / 2));

        // Opacity 99 %: the plain result mixed with 1 % of the source, within the blending worker's rounding
        // (normalised values instead of 16-bit units, truncated twice).
        if (!aura) {
            auto faded = std::make_unique<MP_Params>(*plain);
            faded->p[combo][1] = 99.0f;
            const Image mixed = opkit::RunOutOfPlace(driver, *faded, src, w, h);
            for (std::size_t i = 0; i < src.size(); ++i) {
                const double want = 0.99 * full[i] + 0.01 * src[i];
                ASSERT_NEAR(mixed[i], want, 3.0) << "sample " << i;
            }
        }
    }
}

TEST_F(SmoothingKeys, AbortNullAndEmptyImages)
{
    const int w = 21, h = 13;
    const Image src = opkit::Noise(w, h, 21);
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        const MP_DriverFn driver = MP_GetDriver(key);
        auto p = defaultRecord(key);
        MP_completeKernelParams(key, w, h, p.get(), nullptr);
        Image in = src, out(src.size(), 0x5A5A);
        EXPECT_EQ(driver(w, h, nullptr, out.data(), 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driver(w, h, in.data(), nullptr, 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driver(w, h, in.data(), out.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(driver(0, h, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(driver(w, -1, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        EXPECT_EQ(in, src);
    }
    // The drivers that compute into the scratch block leave dst as it was when the run is cancelled.
    for (const char* key : {"MP_calcPixelChannelSmooth", "MP_calcPixelImageSmooth", "MP_calcPixelVeilingGlare"}) {
        SCOPED_TRACE(key);
        auto p = defaultRecord(key);
        MP_completeKernelParams(key, w, h, p.get(), nullptr);
        const Image before = opkit::Noise(w, h, 99);
        Image in = src, out = before;
        MP_UI_SetAbort(1);
        EXPECT_EQ(MP_GetDriver(key)(w, h, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        MP_UI_SetAbort(0);
        EXPECT_EQ(out, before);
    }
}

// ---- Operator list ---------------------------------------------------------------------------------------

struct Element {
    const char* tag;
    const char* name;
    const char* unit;
    const char* min;
    const char* max;
    double def;
};

TEST(SmoothingOperatorList, DefinitionsAsTheOperatorsReadThem)
{
    const QDomDocument doc = oplist::operatorList();
    const Element radiusPx{"slider", "Radius", "px", "1", "500", 0.5};
    const Element curve{"spline", "Maskierung", nullptr, nullptr, nullptr, 1.0};
    const Element combo{"combo", nullptr, nullptr, nullptr, nullptr, 0.0};
    const Element geometry{"geometry", nullptr, nullptr, nullptr, nullptr, 0.0};
    struct Definition {
        const char* key;
        const char* name;
        const char* type;
        std::vector<Element> elements;
    };
    const Definition defs[] = {
        {"MP_calcPixelChannelSmooth", "Farbkanal Weichzeichnung", "smooth",
         {radiusPx, {"slider", "Rotanteil", "%", "0", "100", 0.5}, {"slider", "Grünanteil", "%", "0", "100", 0.5},
          {"slider", "Blauanteil", "%", "0", "100", 0.5}, combo, geometry}},
        {"MP_calcPixelImageSmooth", "kantenerhaltende Weichzeichnung", "smooth",
         {radiusPx, {"slider", "Schärfe", "%", "0", "100", 0.25}, curve, combo, geometry}},
        {"MP_calcPixelGaussSmooth", "Gauss-Weichzeichnung", "smooth",
         {{"slider", "Radius", "%", "0", "100", 0.1}, combo, geometry}},
        {"MP_calcPixelGaussAura", "Aura", "smooth",
         {{"slider", "Radius", "%", "0", "100", 0.2}, {"slider", "Intensität", "%", "0", "200", 0.5},
          {"slider", "Abdunkeln", "%", "0", "100", 0.0}, combo, geometry}},
        {"MP_calcPixelVeilingGlare", "Veiling Glare", "exposure",
         {{"slider", "Radius", "px", "1", "500", 0.75}, {"slider", "Stärke", "%", "0", "100", 0.5}, curve, combo,
          geometry}},
    };
    for (const Definition& d : defs) {
        SCOPED_TRACE(d.key);
        int occurrences = 0;
        const QDomElement op = oplist::definitionOf(doc, d.key, &occurrences);
        ASSERT_EQ(occurrences, 1);
        EXPECT_EQ(op.attribute(QStringLiteral("name")).toStdString(), d.name);
        EXPECT_EQ(op.attribute(QStringLiteral("type")).toStdString(), d.type);
        std::vector<QDomElement> children;
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) children.push_back(e);
        ASSERT_EQ(children.size(), d.elements.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "element " << i);
            const QDomElement& e = children[i];
            const Element& x = d.elements[i];
            EXPECT_EQ(e.tagName().toStdString(), x.tag);
            if (x.name) {
                EXPECT_EQ(e.attribute(QStringLiteral("name")).toStdString(), x.name);
            }
            if (std::string(x.tag) == "slider") {
                EXPECT_EQ(e.attribute(QStringLiteral("unit")).toStdString(), x.unit);
                EXPECT_EQ(e.attribute(QStringLiteral("min")).toStdString(), x.min);
                EXPECT_EQ(e.attribute(QStringLiteral("max")).toStdString(), x.max);
                EXPECT_EQ(e.attribute(QStringLiteral("default")).toDouble(), x.def);
            }
            if (std::string(x.tag) == "spline") {
                EXPECT_EQ(e.attribute(QStringLiteral("default")), QStringLiteral("1"));
            }
        }
        // The rows the drivers read: the geometry row last, the curve where the traits look for it.
        const std::vector<QDomElement> rows = rowsOf(op);
        EXPECT_EQ(int(rows.size()) - 1, MP_getKernelGeometryIdx(d.key));
        const int spline = MP_getKernelSplineIdx(d.key);
        if (spline >= 0) {
            EXPECT_EQ(rows[std::size_t(spline)].tagName(), QStringLiteral("spline"));
        }
    }
}

// ---- The two kernels on PoCL's CPU device ----------------------------------------------------------------

const char* const kDeviceKeys[] = {"MP_calcPixelChannelSmooth", "MP_calcPixelImageSmooth"};

// Noise over a gentle ramp: neighbours alike enough for the range weights to matter, different enough to show.
Image smoothFixture(int w, int h, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> d(-200, 200);
    Image img(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k)
                img[3 * (std::size_t(y) * w + x) + k] =
                    static_cast<unsigned short>(20000 + 60 * x + 50 * y + 5000 * k + d(gen));
    return img;
}

// The kernels' formula in double precision: spatial weight exp(-(kx^2 + ky^2) / r^2), float luminances, range
// weight 1 / (|dl| + 0.05), the edge-keeping term |dl|^q, the curve from the record's coefficients, the GPU
// loop step; rows clipped on the step grid, columns clipped (no panorama).
Image hostModel(const char* key, const Image& src, int w, int h, const MP_Params& p)
{
    const bool image = std::strcmp(key, "MP_calcPixelImageSmooth") == 0;
    const float size = p.p[0][0] * 500.0f * p.previewscalingfactor * p.unit_kernel_multiplier;
    int r = size >= 1.0f ? int(size) : 0;
    const int step = std::max(1, p.loopstep + r / std::max(1, int(p.gpu_loopstep_mulitplier)));
    r = std::max(r - r % step, 1);
    const double q = (p.p[1][0] * 0.999 + 0.001) * 2.0;
    Image out(src.size());
    auto norm = [&](int x, int y, int k) { return src[3 * (std::size_t(y) * w + x) + k] / 65535.0; };
    auto lum = [&](int x, int y) { return p.lumr * norm(x, y, 0) + p.lumg * norm(x, y, 1) + p.lumb * norm(x, y, 2); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double l0 = lum(x, y);
            double sw = 0.0, sp = 0.0, sc[3] = {0.0, 0.0, 0.0};
            int ky0 = -r;
            while (y + ky0 < 0) ky0 += step;
            const int ky1 = y + r >= h - 1 ? h - 1 - y : r;
            for (int ky = ky0; ky <= ky1; ky += step) {
                const int lx = p.lx[500 + ky];
                int kx0 = -lx;
                while (x + kx0 < 0) kx0 += step;
                const int kx1 = x + lx >= w - 1 ? w - 1 - x : lx;
                for (int kx = kx0; kx <= kx1; kx += step) {
                    const double d = std::fabs(l0 - lum(x + kx, y + ky));
                    const double wt = std::exp(-double(kx * kx + ky * ky) / double(r * r)) / (d + 0.05);
                    sw += wt;
                    sp += wt * std::pow(d, q);
                    for (int k = 0; k < 3; ++k) sc[k] += wt * norm(x + kx, y + ky, k);
                }
            }
            double K = 1.0;
            if (image) {
                int idx = 1;
                for (int i = 2; i <= 6; ++i)
                    if (l0 >= p.xp[i]) idx = i;
                const double t = l0 - p.xp[idx];
                K = std::clamp(((p.d[idx] * t + p.c[idx]) * t + p.b[idx]) * t + p.a[idx], 0.0, 1.0);
            }
            for (int k = 0; k < 3; ++k) {
                const double c0 = norm(x, y, k);
                const double mean = sc[k] / sw;
                double v;
                if (image) {
                    const double I = sp / sw;
                    v = K * (c0 * I + (1.0 - I) * mean) + (1.0 - K) * c0;
                } else {
                    const double s = p.p[1 + k][0];
                    v = c0 * (1.0 - s) + s * mean;
                }
                out[3 * (std::size_t(y) * w + x) + k] = static_cast<unsigned short>(std::clamp(v, 0.0, 1.0) * 65535.0);
            }
        }
    return out;
}

struct Difference {
    int maxAbs = 0;
    double meanAbs = 0.0;
};

Difference compare(const Image& a, const Image& b)
{
    Difference d;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int diff = std::abs(int(a[i]) - int(b[i]));
        d.maxAbs = std::max(d.maxAbs, diff);
        sum += diff;
    }
    d.meanAbs = sum / double(a.size());
    return d;
}

// A record for the device: the list's defaults at `radius`, strengths apart so the channels differ, the curve a
// slope, completed by the run entry's completion (lx, spline coefficients, multipliers).
std::unique_ptr<MP_Params> deviceRecord(const char* key, int w, int h, float radius)
{
    auto p = defaultRecord(key);
    p->p[0][0] = radius;
    if (std::strcmp(key, "MP_calcPixelChannelSmooth") == 0) {
        p->p[1][0] = 1.0f;
        p->p[2][0] = 0.6f;
        p->p[3][0] = 0.3f;
    } else {
        p->p[1][0] = 0.4f;
        opkit::SetCurve(*p, 2, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f});
    }
    MP_completeKernelParams(key, w, h, p.get(), nullptr);
    return p;
}

class SmoothingDevice : public SmoothingKeys {
protected:
    static std::string deviceRun(OpenCLManager* cl, const char* key, Image& img, int w, int h, MP_Params& record)
    {
        testing::internal::CaptureStdout();
        EXPECT_EQ(cl->runKernel(key, w, h, img.data(), img.data(), 6, 6, &record, -1, 0.0f, 1.0f, true, true), 0);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(SmoothingDevice, KernelsAgreeWithTheirFormula)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 16, h = 12;
    const Image src = opkit::Noise(w, h, 1612);
    for (const char* key : kDeviceKeys) {
        for (float radius : {0.0f, 0.008f, 0.012f}) {   // r = 1, 2, 3 (step 1)
            SCOPED_TRACE(std::string(key) + " radius " + std::to_string(radius));
            const auto p = deviceRecord(key, w, h, radius);
            Image in = src, out(src.size());
            ASSERT_EQ(cl->runProgramKernel(key, w, h, in.data(), out.data(), 6, 6, p.get()), 0);
            const Difference d = compare(out, hostModel(key, src, w, h, *p));
            EXPECT_LE(d.maxAbs, 2);   // native exp and power, single precision
            EXPECT_NE(out, src);
        }
    }
}

TEST_F(SmoothingDevice, KernelsStayCloseToTheCpuDrivers)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 64, h = 48;
    const Image src = smoothFixture(w, h, 6448);
    for (const char* key : kDeviceKeys) {
        SCOPED_TRACE(key);
        // The list's defaults. The kernel's spatial weight falls off twice as fast (r^2 against 2 r^2) and its
        // luminance is a float dot product: within 1 % of full scale per channel, 32 levels on average.
        auto record = defaultRecord(key);
        auto cpuRecord = std::make_unique<MP_Params>(*record);
        MP_completeKernelParams(key, w, h, cpuRecord.get(), nullptr);
        Image in = src, cpu(src.size());
        ASSERT_EQ(MP_UI_CalcKernelCPU(key, w, h, in.data(), cpu.data(), 6, 6, cpuRecord.get(), -1, 0.0f, 1.0f),
                  MP_SUCCESS);
        Image device = src;
        const std::string out = deviceRun(cl, key, device, w, h, *record);
        EXPECT_NE(out.find(std::string(key) + "/OCL_CPU/komplett"), std::string::npos) << out;
        EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_OPENCL_CPU);
        const Difference d = compare(device, cpu);
        EXPECT_LE(d.maxAbs, 655);
        EXPECT_LT(d.meanAbs, 32.0);
        EXPECT_NE(device, src);

        // A uniform image comes back within a level.
        const Image flat = opkit::Uniform(w, h, {23456, 34567, 45678});
        auto flatRecord = defaultRecord(key);
        Image uniform = flat;
        deviceRun(cl, key, uniform, w, h, *flatRecord);
        EXPECT_LE(compare(uniform, flat).maxAbs, 1);
    }
}

TEST_F(SmoothingDevice, StripsGiveTheWholeImagesBytes)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 64, h = 1200;
    const Image src = smoothFixture(w, h, 1200);
    for (const char* key : kDeviceKeys) {
        SCOPED_TRACE(key);
        auto base = defaultRecord(key);
        base->p[0][0] = 0.05f;
        // Additive, the whole width, the lower half, soft: the strips must place it through y_offset.
        const float set[8] = {1.0f, 1.0f, 0.25f, 0.0f, 1.0f, 1.0f, 0.5f, 0.75f};
        std::memcpy(base->p[MP_getKernelGeometryIdx(key)], set, sizeof set);
        MP_UI_SetMaxMemAllocSize(2, MP_TestOpenCLLimit());
        auto wholeRecord = std::make_unique<MP_Params>(*base);
        Image whole = src;
        std::string out = deviceRun(cl, key, whole, w, h, *wholeRecord);
        EXPECT_NE(out.find("/OCL_CPU/komplett"), std::string::npos) << out;

        MP_UI_SetMaxMemAllocSize(2, 600000.0);
        auto stripRecord = std::make_unique<MP_Params>(*base);
        Image strips = src;
        out = deviceRun(cl, key, strips, w, h, *stripRecord);
        EXPECT_NE(out.find(std::string(key) + "/OCL_CPU/zerlegt"), std::string::npos) << out;
        EXPECT_EQ(strips, whole);
        // Above the set the image keeps its values (through the round trip); below it is smoothed.
        for (int k = 0; k < 3; ++k)
            EXPECT_LE(std::abs(int(opkit::PixelAt(strips, w, 20, 100)[k]) - int(opkit::PixelAt(src, w, 20, 100)[k])),
                      1);
        EXPECT_NE(opkit::PixelAt(strips, w, 20, 1000), opkit::PixelAt(src, w, 20, 1000));
    }
}

TEST_F(SmoothingDevice, NoSampleKeepsThePixel)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    // 1 x 1 at the default radius: the columns' step grid (-125 + 12 n) never reaches column 0.
    const Image src = {12345, 54321, 777};
    for (const char* key : kDeviceKeys) {
        SCOPED_TRACE(key);
        const auto p = deviceRecord(key, 1, 1, 0.5f);
        Image in = src, out(3, 0);
        ASSERT_EQ(cl->runProgramKernel(key, 1, 1, in.data(), out.data(), 6, 6, p.get()), 0);
        EXPECT_EQ(out, src);
    }
}

}   // namespace
