// The helpers of the kernel source against the CPU functions they mirror.
//
// Test kernels appended to the program evaluate one helper per case and write float results into the
// destination buffer; the cases travel in the source buffer (as raw floats) or in the record. Every
// comparison states its tolerance and why the two sides may differ by that much; where the kernel
// source deliberately computes something else, the difference has a case of its own with numbers
// worked out by hand.

#include "opencl_test_env.h"

#include "geometry_sets.h"
#include "kernel_widths.h"
#include "layer_methods.h"
#include "mp_math.h"
#include "mp_params.h"
#include "mp_state.h"
#include "sampling.h"
#include "slice_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Operation codes of MP_calcPixelTwinEval, read from p[0][0].
enum TwinOp {
    kOpLayer = 1,       // in0 = (base, method), in1 = (effect, opacity)
    kOpRGBtoHSV = 2,    // in0 = colour
    kOpHSVtoRGB = 3,
    kOpRGBtoHSL = 4,
    kOpHSLtoRGB = 5,
    kOpHue2rgb = 6,     // in0 = (p, q, t)
    kOpSpline = 7,      // in0.x = x; out = (from coefficients, solved per call from p[1][0..11])
    kOpLoopstep = 8,    // in0 = (loopstep, kernel size, divisor)
    kOpTemperature = 9, // in0.x = kelvin
};

// Fetch kinds of MP_calcPixelTwinFetch, one per case in p[1][i].
enum FetchKind {
    kFetchClip = 0,
    kFetchSeemless = 1,
    kFetchNoClip = 2,
    kFetchDiffNoClip = 3,
    kFetchBilinear = 4,
    kFetchBilinearSeemless = 5,
};

constexpr int kGeometryRow = 3;

const bool kTwinKernelsAdded = MP_TestAddKernelSource(R"CL(
/* One helper per case: case i reads two float4 from the source, writes one float4 to dest.
 * p[0][0] = operation, p[0][1] = number of cases. */
__kernel void MP_calcPixelTwinEval(const uint sizex, const uint sizey, __global unsigned short* source,
                                   __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    const int i = (int)(get_global_id(1) * sizex + get_global_id(0));
    if (get_global_id(0) >= sizex || get_global_id(1) >= sizey || i >= (int)params->p[0][1])
        return;
    __global const float* in = (__global const float*)source;
    const float4 a = vload4(2 * i, in);
    const float4 b = vload4(2 * i + 1, in);
    const float4 a3 = (float4)(a.x, a.y, a.z, 0.0f);
    float4 r = (float4)(0.0f);
    __global const float* k = params->p[1];
    switch ((int)params->p[0][0]) {
    case 1: r = MP_calcLayerMethodOpacity(a3, (float4)(b.x, b.y, b.z, 0.0f), (int)a.w, b.w); break;
    case 2: r = MP_RGBtoHSV(a3); break;
    case 3: r = MP_HSVtoRGB(a3); break;
    case 4: r = MP_RGBtoHSL(a3); break;
    case 5: r = MP_HSLtoRGB(a3); break;
    case 6: r.x = MP_hue2rgb(a.x, a.y, a.z); break;
    case 7:
        r.x = MP_cubicSplineFromCoefficients(a.x, params);
        r.y = MP_cubicSpline(a.x, k[0], k[2], k[4], k[6], k[8], k[10], k[1], k[3], k[5], k[7], k[9], k[11]);
        break;
    case 8: r.x = (float)MP_calcLoopstep((int)a.x, (int)a.y, a.z); break;
    case 9: r = GetRGBFromTemperatur(a.x); break;
    }
    vstore4(r, i, (__global float*)dest);
}

/* Texel fetches from the source image: case i has kind p[1][i], coordinates (p[2][i], p[3][i]) and for
 * the difference a second texel (p[5][i], p[6][i]); the helpers see a texture of p[4][0] x p[4][1]. */
__kernel void MP_calcPixelTwinFetch(const uint sizex, const uint sizey, __global unsigned short* source,
                                    __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    const int i = (int)(get_global_id(1) * sizex + get_global_id(0));
    if (get_global_id(0) >= sizex || get_global_id(1) >= sizey || i >= (int)params->p[0][1])
        return;
    const float x = params->p[2][i];
    const float y = params->p[3][i];
    const int tx = (int)params->p[4][0];
    const int ty = (int)params->p[4][1];
    float4 r = (float4)(0.0f);
    switch ((int)params->p[1][i]) {
    case 0: r = MP_tex2D16intClip((int)x, (int)y, tx, ty, source); break;
    case 1: r = MP_tex2D16intSeemless((int)x, (int)y, tx, ty, source); break;
    case 2: r = MP_tex2D16intNoClip((int)x, (int)y, tx, source); break;
    case 3: r = MP_tex2D16intdiffNoClip((int)x, (int)y, (int)params->p[5][i], (int)params->p[6][i], tx, source); break;
    case 4: r = MP_tex2D16intBilinear(x, y, tx, ty, source); break;
    case 5: r = MP_tex2D16intBilinearSeemless(x, y, tx, ty, source); break;
    }
    vstore4(r, i, (__global float*)dest);
}

/* One float per pixel from the geometry sets of row 3: p[0][0] = 0 the weight, 1 the red of
 * MP_calcGeometryMethod from base 0.2 to effect 0.8, 2 the same through MP_calcGeometryMethodBlend. */
__kernel void MP_calcPixelTwinGeometry(const uint sizex, const uint sizey, __global unsigned short* source,
                                       __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    const int x = (int)get_global_id(0);
    const int y = (int)get_global_id(1);
    if (x >= (int)sizex || y >= (int)sizey)
        return;
    const float4 base = (float4)(0.2f, 0.2f, 0.2f, 0.0f);
    const float4 effect = (float4)(0.8f, 0.8f, 0.8f, 0.0f);
    const float weight = MP_calcGeometryMethodOpacity(x, y, sizex, sizey, 3, params);
    float r = weight;
    if (params->p[0][0] == 1.0f)
        r = MP_calcGeometryMethod(base, effect, x, y, sizex, sizey, 3, params).x;
    else if (params->p[0][0] == 2.0f)
        r = MP_calcGeometryMethodBlend(base, effect, weight).x;
    ((__global float*)dest)[y * (int)sizex + x] = r;
}

/* Fields spread over the record, as the device sees them, and the size of its declaration. */
__kernel void MP_calcPixelTwinRecord(const uint sizex, const uint sizey, __global unsigned short* source,
                                     __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    if (get_global_id(0) != 0 || get_global_id(1) != 0)
        return;
    __global int* out = (__global int*)dest;
    out[0] = params->y_offset;
    out[1] = params->geometry_subam;
    out[2] = as_int(params->xp[6]);
    out[3] = as_int(params->p[10][255]);
    out[4] = params->lx[0];
    out[5] = params->lx[1000];
    out[6] = params->lx_max;
    out[7] = (int)sizeof(struct Params);
}
)CL");

using Vec4 = std::array<float, 4>;

std::unique_ptr<MP_Params> zeroRecord()
{
    return std::make_unique<MP_Params>();   // value-initialised: all zero
}

class OpenCLTwins : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_REQUIRE_OPENCL_PROGRAM(m_cl);
        m_settings = std::make_unique<OpenCLTestSettings>();
    }
    void TearDown() override { m_settings.reset(); }

    // Runs MP_calcPixelTwinEval on the cases (two float4 each) and returns one float4 per case. The image
    // is 64 pixels wide and tall enough for the 32 input bytes per case (6 bytes per pixel).
    std::vector<Vec4> evaluate(TwinOp op, const std::vector<Vec4>& inputs, MP_Params* record = nullptr)
    {
        const int count = int(inputs.size() / 2);
        const int width = 64;
        const int height = (count * 32 + width * 6 - 1) / (width * 6) + 1;
        std::vector<unsigned short> source(std::size_t(width) * height * 3, 0);
        std::vector<unsigned short> destination(source.size(), 0);
        std::memcpy(source.data(), inputs.data(), inputs.size() * sizeof(Vec4));
        std::unique_ptr<MP_Params> own;
        if (!record) {
            own = zeroRecord();
            record = own.get();
        }
        record->p[0][0] = float(op);
        record->p[0][1] = float(count);
        const int result = m_cl->runProgramKernel("MP_calcPixelTwinEval", width, height, source.data(),
                                                  destination.data(), 6, 6, record);
        EXPECT_EQ(result, 0);
        std::vector<Vec4> out(static_cast<std::size_t>(count));
        std::memcpy(out.data(), destination.data(), out.size() * sizeof(Vec4));
        return out;
    }

    OpenCLManager* m_cl = nullptr;
    std::unique_ptr<OpenCLTestSettings> m_settings;
};

// ---- Layer methods ------------------------------------------------------------------------------------

Vec4 layerIn(MP_Color3f c, float w) { return {c.r, c.g, c.b, w}; }

TEST_F(OpenCLTwins, LayerMethodsAgreeWithTheCPU)
{
    // Clearly coloured bases (channel spread at least 0.1): the mean factors of the two sides differ
    // (0.3333 here, 0.333 on the CPU), which moves the grey distance of a near-grey base a lot.
    const MP_Color3f bases[] = {{0.9f, 0.2f, 0.1f},  {0.1f, 0.8f, 0.3f},  {0.2f, 0.3f, 0.95f}, {0.6f, 0.5f, 0.2f},
                                {0.35f, 0.45f, 0.6f}, {0.05f, 0.15f, 0.25f}, {0.75f, 0.95f, 0.85f},
                                {0.5f, 0.1f, 0.7f},  {1.0f, 0.0f, 0.5f},  {0.45f, 0.55f, 0.3f}};
    const MP_Color3f effects[] = {{0.3f, 0.6f, 0.9f}, {0.8f, 0.8f, 0.2f},   {0.0f, 0.0f, 0.0f},
                                  {1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.5f},   {0.15f, 0.7f, 0.4f},
                                  {0.95f, 0.05f, 0.6f}, {0.25f, 0.35f, 0.3f}};
    struct Case {
        MP_Color3f base, effect;
        int method;
        float opacity;
    };
    std::vector<Case> cases;
    std::vector<Vec4> inputs;
    for (float opacity : {0.25f, 1.0f}) {
        for (int method = 0; method <= 68; ++method) {
            // Method 21 rounds on the device: below full opacity that shows through the mix (own case).
            if (method == 21 && opacity < 1.0f) continue;
            for (const MP_Color3f& b : bases) {
                for (const MP_Color3f& e : effects) {
                    cases.push_back({b, e, method, opacity});
                    inputs.push_back(layerIn(b, float(method)));
                    inputs.push_back(layerIn(e, opacity));
                }
            }
        }
    }
    const std::vector<Vec4> out = evaluate(kOpLayer, inputs);
    ASSERT_EQ(out.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const MP_Color3f want = MP_calcLayerMethodOpacity(c.base, c.effect, c.method, c.opacity);
        const float got[3] = {out[i][0], out[i][1], out[i][2]};
        const float cpu[3] = {want.r, want.g, want.b};
        for (int ch = 0; ch < 3; ++ch) {
            // 5e-3: the device's native square roots and divisions, and its means with 0.3333 (up to
            // 0.0009 on a mean, less after the methods' weights).
            ASSERT_NEAR(got[ch], cpu[ch], 5e-3f)
                << "method " << c.method << " opacity " << c.opacity << " base (" << c.base.r << ", " << c.base.g
                << ", " << c.base.b << ") effect (" << c.effect.r << ", " << c.effect.g << ", " << c.effect.b
                << ") channel " << ch;
        }
    }
}

TEST_F(OpenCLTwins, LayerMethodDifferencesThatAreMeantToBe)
{
    struct Case {
        const char* what;
        MP_Color3f base, effect;
        int method;
        float opacity;
        MP_Color3f device;   // worked out by hand from the kernel's formula
        MP_Color3f cpu;      // worked out by hand from the CPU's formula
        float tolerance;     // on the device value
    };
    const Case cases[] = {
        // Method 19 gives -1.494, 2.494 and 0.5005 here. The device rounds them to -1, 2 and 1, so the
        // half-opacity mix gives -0.4 and 1.4 before the clamp; the CPU thresholds them to 0, 1, 1.
        {"method 21 rounds instead of thresholding", {0.2f, 0.8f, 0.5f}, {0.0f, 1.0f, 0.5f}, 21, 0.5f,
         {0.0f, 1.0f, 0.75f}, {0.1f, 0.9f, 0.75f}, 1e-5f},
        // b + e = (-0.3, 0.1, -0.1): the device clamps it to (0, 0.1, 0) before mixing with the base,
        // the CPU caps only at 1 and clamps after the mix.
        {"method 45 clamps at 0 too", {0.2f, 0.6f, 0.4f}, {-0.5f, -0.5f, -0.5f}, 45, 0.5f, {0.1f, 0.35f, 0.2f},
         {0.0f, 0.35f, 0.15f}, 1e-5f},
        // b + e (1 - m0) with m0 = 1.2 x 0.3333 (device) or 1.2 x 0.333 (CPU): -0.10002 / -0.1002 in red.
        {"method 46 clamps at 0 too", {0.2f, 0.6f, 0.4f}, {-0.5f, -0.5f, -0.5f}, 46, 0.5f,
         {0.1f, 0.44999f, 0.24999f}, {0.0499f, 0.4499f, 0.2499f}, 1e-5f},
        // The device always mixes: b + (e - b) x 1.5; the CPU leaves e alone from opacity 1 on.
        {"an opacity above 1 extrapolates", {0.2f, 0.4f, 0.6f}, {0.6f, 0.5f, 0.4f}, 0, 1.5f, {0.8f, 0.55f, 0.3f},
         {0.6f, 0.5f, 0.4f}, 1e-5f},
        // White base: m0 = 0.9999 on the device, 0.999 on the CPU, so the grey distance r0 is 0.0000999
        // or 0.000999. Method 35 weighs the black effect by (1 - r0)^4, method 36 by r0^(1/4).
        {"method 35 on a grey base", {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 35, 1.0f,
         {0.0003995f, 0.0003995f, 0.0003995f}, {0.00399f, 0.00399f, 0.00399f}, 2e-5f},
        {"method 36 on a grey base", {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 36, 1.0f,
         {0.900021f, 0.900021f, 0.900021f}, {0.822217f, 0.822217f, 0.822217f}, 1e-4f},
    };
    std::vector<Vec4> inputs;
    for (const Case& c : cases) {
        inputs.push_back(layerIn(c.base, float(c.method)));
        inputs.push_back(layerIn(c.effect, c.opacity));
    }
    const std::vector<Vec4> out = evaluate(kOpLayer, inputs);
    ASSERT_EQ(out.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const MP_Color3f cpu = MP_calcLayerMethodOpacity(c.base, c.effect, c.method, c.opacity);
        // The device's tolerances: native maths (the roots of method 36) and float rounding of the mix.
        EXPECT_NEAR(out[i][0], c.device.r, c.tolerance);
        EXPECT_NEAR(out[i][1], c.device.g, c.tolerance);
        EXPECT_NEAR(out[i][2], c.device.b, c.tolerance);
        // The CPU side, to show the two really part here (its own rounding only).
        EXPECT_NEAR(cpu.r, c.cpu.r, 1e-5f);
        EXPECT_NEAR(cpu.g, c.cpu.g, 1e-5f);
        EXPECT_NEAR(cpu.b, c.cpu.b, 1e-5f);
    }
}

// ---- Colour spaces ------------------------------------------------------------------------------------

std::vector<Vec4> colourGrid()
{
    std::vector<Vec4> colours = {{1, 0, 0, 0},          {0, 1, 0, 0},       {0, 0, 1, 0},       {1, 1, 0, 0},
                                 {0, 1, 1, 0},          {1, 0, 1, 0},       {0, 0, 0, 0},       {1, 1, 1, 0},
                                 {0.5f, 0.5f, 0.5f, 0}, {0.9f, 0.2f, 0.1f, 0}, {0.3f, 0.6f, 0.9f, 0}};
    const float steps[] = {0.0f, 0.15f, 0.4f, 0.7f, 1.0f};
    for (float r : steps)
        for (float g : steps)
            for (float b : steps) colours.push_back({r, g, b, 0});
    return colours;
}

// Two input slots per case; the second is not read by the conversions.
std::vector<Vec4> asCases(const std::vector<Vec4>& values)
{
    std::vector<Vec4> inputs;
    for (const Vec4& v : values) {
        inputs.push_back(v);
        inputs.push_back({0, 0, 0, 0});
    }
    return inputs;
}

void expectNear3(const Vec4& got, float a, float b, float c, float tolerance, int index)
{
    EXPECT_NEAR(got[0], a, tolerance) << "case " << index;
    EXPECT_NEAR(got[1], b, tolerance) << "case " << index;
    EXPECT_NEAR(got[2], c, tolerance) << "case " << index;
}

TEST_F(OpenCLTwins, ColourSpaceConversionsAgreeWithTheCPU)
{
    // 1e-5: the same single-precision steps; only the device's contraction of products into
    // multiply-adds (-cl-mad-enable) may move the last bits.
    constexpr float kTolerance = 1e-5f;
    const std::vector<Vec4> colours = colourGrid();

    const std::vector<Vec4> hsv = evaluate(kOpRGBtoHSV, asCases(colours));
    const std::vector<Vec4> hsl = evaluate(kOpRGBtoHSL, asCases(colours));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        float h, s, v;
        MP_RGBtoHSV(colours[i][0], colours[i][1], colours[i][2], &h, &s, &v);
        expectNear3(hsv[i], h, s, v, kTolerance, int(i));
        MP_RGBtoHSL(colours[i][0], colours[i][1], colours[i][2], &h, &s, &v);
        expectNear3(hsl[i], h, s, v, kTolerance, int(i));
    }

    // Back to RGB from hue, saturation and value or lightness. Hues stay below 1: from 1 on the CPU
    // writes nothing and the device's result is not defined.
    std::vector<Vec4> hsx;
    for (float h : {0.0f, 0.05f, 0.2f, 0.33333334f, 0.45f, 0.5f, 0.62f, 0.8f, 0.97f, 0.999f})
        for (float s : {0.0f, 0.3f, 1.0f})
            for (float v : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) hsx.push_back({h, s, v, 0});
    const std::vector<Vec4> fromHsv = evaluate(kOpHSVtoRGB, asCases(hsx));
    const std::vector<Vec4> fromHsl = evaluate(kOpHSLtoRGB, asCases(hsx));
    for (std::size_t i = 0; i < hsx.size(); ++i) {
        float r = -1.0f, g = -1.0f, b = -1.0f;
        MP_HSVtoRGB(hsx[i][0], hsx[i][1], hsx[i][2], &r, &g, &b);
        expectNear3(fromHsv[i], r, g, b, kTolerance, int(i));
        MP_HSLtoRGB(hsx[i][0], hsx[i][1], hsx[i][2], &r, &g, &b);
        expectNear3(fromHsl[i], r, g, b, kTolerance, int(i));
    }

    // hue2rgb on its own, including t outside 0..1 (wrapped once) and each of its four branches.
    std::vector<Vec4> hue;
    for (float t : {-0.4f, -0.05f, 0.0f, 0.1f, 0.16666667f, 0.3f, 0.5f, 0.6f, 0.6666667f, 0.9f, 1.0f, 1.2f})
        hue.push_back({0.2f, 0.9f, t, 0});
    const std::vector<Vec4> fromHue = evaluate(kOpHue2rgb, asCases(hue));
    for (std::size_t i = 0; i < hue.size(); ++i)
        EXPECT_NEAR(fromHue[i][0], MP_hue2rgb(hue[i][0], hue[i][1], hue[i][2]), kTolerance) << "t " << hue[i][2];
}

// ---- Splines and loop step ------------------------------------------------------------------------------

TEST_F(OpenCLTwins, SplinesAgreeWithTheCPU)
{
    struct Curve {
        const char* what;
        float x[6], y[6];
        bool overshoots;   // the unclamped curve leaves 0..1 on both sides
    };
    const Curve curves[] = {
        {"identity points", {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, false},
        // Overshoots to about -0.9 and 1.2: both sides must clamp.
        {"overshooting points", {0.0f, 0.3f, 0.35f, 0.6f, 0.8f, 1.0f}, {0.0f, 0.0f, 0.8f, 0.2f, 0.0f, 0.0f}, true},
        // Ends mid-range, so that beyond the last knot the value y6 differs from the last cubic.
        {"ending at 0.5", {0.0f, 0.25f, 0.5f, 0.6f, 0.75f, 1.0f}, {0.1f, 0.2f, 0.6f, 0.7f, 0.55f, 0.5f}, false},
    };
    for (const Curve& c : curves) {
        SCOPED_TRACE(c.what);
        auto record = zeroRecord();
        MP_calcSplineCoefficients(c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1], c.y[2], c.y[3],
                                  c.y[4], c.y[5], record.get());
        for (int k = 0; k < 6; ++k) {
            record->p[1][2 * k] = c.x[k];
            record->p[1][2 * k + 1] = c.y[k];
        }
        std::vector<float> table(65536);
        MP_calcSplineTable(0, 65536, table.data(), c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1],
                           c.y[2], c.y[3], c.y[4], c.y[5]);
        // Table entries (at the table's own abscissa i * q), then points outside 0..1 that only the spline
        // itself answers: below the first knot (first segment extended), at and beyond the last knot.
        std::vector<int> entries;
        std::vector<Vec4> inputs;
        for (int i = 0; i <= 65536; i += 97) {
            const int entry = std::min(i, 65535);
            entries.push_back(entry);
            inputs.push_back({float(entry) * (65537.0f / 4294967296.0f), 0, 0, 0});
            inputs.push_back({0, 0, 0, 0});
        }
        for (float x : {-0.2f, 1.01f, 1.3f}) {
            entries.push_back(-1);
            inputs.push_back({x, 0, 0, 0});
            inputs.push_back({0, 0, 0, 0});
        }
        const std::vector<Vec4> out = evaluate(kOpSpline, inputs, record.get());
        float lowest = 1.0f, highest = 0.0f;
        for (std::size_t n = 0; n < entries.size(); ++n) {
            const float x = inputs[2 * n][0];
            SCOPED_TRACE(::testing::Message() << "x " << x);
            const float cpu = MP_cubicSpline(x, c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1], c.y[2],
                                             c.y[3], c.y[4], c.y[5], 1);
            // 1e-5: the same cubic in single precision; multiply-adds on the device move the last bits.
            if (entries[n] >= 0) {
                ASSERT_NEAR(out[n][0], table[std::size_t(entries[n])], 1e-5f) << "from coefficients";
            }
            ASSERT_NEAR(out[n][0], cpu, 1e-5f) << "from coefficients";
            ASSERT_NEAR(out[n][1], cpu, 1e-5f) << "solved per call";
            lowest = std::min(lowest, out[n][0]);
            highest = std::max(highest, out[n][0]);
        }
        if (c.overshoots) {
            EXPECT_EQ(lowest, 0.0f);
            EXPECT_EQ(highest, 1.0f);
        }
    }
}

TEST_F(OpenCLTwins, LoopstepIsExact)
{
    struct Case {
        int loopstep, size;
        float divisor;
    };
    const Case cases[] = {{1, 100, 11.375f}, {1, 0, 11.375f}, {2, 37, 7.0875f}, {4, 500, 17.5f},
                          {3, -20, 11.375f}, {1, 10, 1.0f},  {1, 10, 0.5f}};
    std::vector<Vec4> inputs;
    for (const Case& c : cases) {
        inputs.push_back({float(c.loopstep), float(c.size), c.divisor, 0});
        inputs.push_back({0, 0, 0, 0});
    }
    const std::vector<Vec4> out = evaluate(kOpLoopstep, inputs);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        MP_Params record{};
        record.cpu_loopstep_mulitplier = cases[i].divisor;
        EXPECT_EQ(int(out[i][0]), MP_calcLoopstep(cases[i].loopstep, cases[i].size, &record)) << "case " << i;
    }
    EXPECT_EQ(int(out[0][0]), 10);   // 1 + 100 / 11
    EXPECT_EQ(int(out[4][0]), 2);    // 3 + (-20 / 11), truncated toward zero
    EXPECT_EQ(int(out[6][0]), 11);   // a divisor below 1 counts as 1
}

// ---- Colour temperature -----------------------------------------------------------------------------------

TEST_F(OpenCLTwins, ColourTemperatureWeights)
{
    struct Case {
        float kelvin;
        Vec4 want;
    };
    // The white values of the CPU's MP_KelvinToRGB; at 6500 K the device already takes the upper green
    // fit (0.9702) where the CPU still takes the lower one (0.9977).
    const Case cases[] = {{2000.0f, {1.0f, 0.2878f, 0.0115f, 0}},
                          {3000.0f, {1.0f, 0.4837f, 0.173f, 0}},
                          {5000.0f, {1.0f, 0.8027f, 0.648f, 0}},
                          {10000.0f, {0.6406f, 0.7389f, 1.0f, 0}},
                          {6500.0f, {1.0f, 0.9702f, 1.0f, 0}}};
    std::vector<Vec4> inputs;
    for (const Case& c : cases) {
        inputs.push_back({c.kelvin, 0, 0, 0});
        inputs.push_back({0, 0, 0, 0});
    }
    const std::vector<Vec4> out = evaluate(kOpTemperature, inputs);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].kelvin);
        // 1e-3: native powers and logarithms, and the four-digit reference values.
        expectNear3(out[i], cases[i].want[0], cases[i].want[1], cases[i].want[2], 1e-3f, int(i));
    }
}

// ---- Texel fetches -------------------------------------------------------------------------------------

TEST_F(OpenCLTwins, TexelFetches)
{
    // 10 x 12 texels, every sample distinct: red 100 y + x + 1, green + 20000, blue + 40000.
    constexpr int kW = 10, kH = 12;
    std::vector<unsigned short> texture(std::size_t(kW) * kH * 3);
    auto texel = [](int x, int y) { return 100 * y + x + 1; };
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::size_t i = (std::size_t(y) * kW + x) * 3;
            texture[i] = static_cast<unsigned short>(texel(x, y));
            texture[i + 1] = static_cast<unsigned short>(texel(x, y) + 20000);
            texture[i + 2] = static_cast<unsigned short>(texel(x, y) + 40000);
        }
    }
    struct Case {
        const char* what;
        FetchKind kind;
        float x, y;
        int sizey;             // texture height handed to the helper
        int wantX, wantY;      // texel read (nearest fetches); for the difference, minus texel (x2, y2)
        float x2 = 0, y2 = 0;
    };
    const Case cases[] = {
        {"clip: left of the texture", kFetchClip, -3, 2, kH, 0, 2},
        {"clip: right of the texture", kFetchClip, kW + 5, 0, kH, kW - 1, 0},
        {"clip: above", kFetchClip, 4, -1, kH, 4, 0},
        {"clip: below", kFetchClip, 4, 20, kH, 4, kH - 1},
        {"clip: inside", kFetchClip, 7, 5, kH, 7, 5},
        {"seamless: x = -1 wraps to the last column", kFetchSeemless, -1, 3, kH, kW - 1, 3},
        {"seamless: x = width wraps to column 0", kFetchSeemless, kW, 3, kH, 0, 3},
        // One wrap only: 25 becomes 15, which lands on column 5 of the next row.
        {"seamless: x wraps once", kFetchSeemless, 25, 3, kH, 5, 4},
        // y is not wrapped: with a texture height of 10, row 10 is read as it is (the buffer has 12).
        {"seamless: y does not wrap", kFetchSeemless, 3, 10, 10, 3, 10},
        {"no clip", kFetchNoClip, 7, 11, kH, 7, 11},
        {"difference", kFetchDiffNoClip, 7, 11, kH, 7, 11, 2, 3},
    };
    auto record = zeroRecord();
    const int count = int(std::size(cases));
    record->p[0][1] = float(count);
    record->p[4][0] = float(kW);
    for (int i = 0; i < count; ++i) {
        record->p[1][i] = float(cases[i].kind);
        record->p[2][i] = cases[i].x;
        record->p[3][i] = cases[i].y;
        record->p[5][i] = cases[i].x2;
        record->p[6][i] = cases[i].y2;
    }
    // One run per texture height the cases hand to the helpers.
    std::vector<Vec4> out(static_cast<std::size_t>(count));
    for (int sizey : {kH, 10}) {
        record->p[4][1] = float(sizey);
        std::vector<unsigned short> destination(texture.size(), 0);
        ASSERT_EQ(m_cl->runProgramKernel("MP_calcPixelTwinFetch", kW, kH, texture.data(), destination.data(), 6, 6,
                                         record.get()),
                  0);
        for (int i = 0; i < count; ++i)
            if (cases[i].sizey == sizey) std::memcpy(&out[std::size_t(i)], &destination[std::size_t(i) * 8], 16);
    }
    for (int i = 0; i < count; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        int want = texel(c.wantX, c.wantY);
        if (c.kind == kFetchDiffNoClip) want -= texel(int(c.x2), int(c.y2));   // the same for every channel
        const int offsets[3] = {0, c.kind == kFetchDiffNoClip ? 0 : 20000, c.kind == kFetchDiffNoClip ? 0 : 40000};
        for (int ch = 0; ch < 3; ++ch) {
            // Results are samples / 65535: scaled back they must name the texel exactly.
            EXPECT_EQ(std::lround(out[std::size_t(i)][std::size_t(ch)] * 65535.0f), want + offsets[ch])
                << "channel " << ch;
        }
        if (c.kind == kFetchClip) {
            // The CPU fetch clamps the same way.
            int r, g, b;
            MP_tex2D16intClip(c.x, c.y, kW, kH, texture.data(), &r, &g, &b);
            EXPECT_EQ(std::lround(out[std::size_t(i)][0] * 65535.0f), r);
            EXPECT_EQ(std::lround(out[std::size_t(i)][1] * 65535.0f), g);
            EXPECT_EQ(std::lround(out[std::size_t(i)][2] * 65535.0f), b);
        }
    }
}

TEST_F(OpenCLTwins, BilinearFetchesAgreeWithTheCPU)
{
    // A smooth ramp plus a checker, so that both interpolation directions matter.
    constexpr int kW = 10, kH = 12;
    std::vector<unsigned short> texture(std::size_t(kW) * kH * 3);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int ch = 0; ch < 3; ++ch)
                texture[(std::size_t(y) * kW + x) * 3 + ch] =
                    static_cast<unsigned short>(3000 * x + 2000 * y + 500 * ch + ((x + y) % 2) * 7000);
    struct Case {
        FetchKind kind;
        float x, y;
    };
    const Case cases[] = {
        {kFetchBilinear, 3.0f, 4.0f},   {kFetchBilinear, 3.25f, 2.75f},  {kFetchBilinear, 0.5f, 0.5f},
        {kFetchBilinear, kW - 0.5f, 6.2f}, {kFetchBilinear, -0.5f, 3.5f}, {kFetchBilinear, 4.9f, kH - 0.25f},
        {kFetchBilinearSeemless, 3.25f, 2.75f}, {kFetchBilinearSeemless, -0.25f, 5.5f},
        {kFetchBilinearSeemless, kW - 0.5f, kH - 0.5f}, {kFetchBilinearSeemless, 6.0f, 7.0f},
    };
    auto record = zeroRecord();
    const int count = int(std::size(cases));
    record->p[0][1] = float(count);
    record->p[4][0] = float(kW);
    record->p[4][1] = float(kH);
    for (int i = 0; i < count; ++i) {
        record->p[1][i] = float(cases[i].kind);
        record->p[2][i] = cases[i].x;
        record->p[3][i] = cases[i].y;
    }
    std::vector<unsigned short> destination(texture.size(), 0);
    ASSERT_EQ(m_cl->runProgramKernel("MP_calcPixelTwinFetch", kW, kH, texture.data(), destination.data(), 6, 6,
                                     record.get()),
              0);
    for (int i = 0; i < count; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << (c.kind == kFetchBilinear ? "clamped" : "seamless") << " at (" << c.x
                                          << ", " << c.y << ")");
        Vec4 got;
        std::memcpy(got.data(), &destination[std::size_t(i) * 8], 16);
        const MP_Color3f want = c.kind == kFetchBilinear ? MP_tex2D16intBilinear(c.x, c.y, kW, kH, texture.data())
                                                         : MP_tex2D16intBilinearSeemless(c.x, c.y, kW, kH,
                                                                                         texture.data());
        // 5e-5: the CPU interpolates in 14-bit fixed point and truncates after each of its two steps (up
        // to 2 sample units, 3.1e-5), the device in floating point.
        expectNear3(got, want.r, want.g, want.b, 5e-5f, i);
    }
}

// ---- Geometry sets -------------------------------------------------------------------------------------

using SetFields = std::array<float, 8>;   // mode, rx, ry, hardness, shape, opacity, cx, cy

constexpr int kGeoW = 100;
constexpr int kGeoH = 80;
constexpr SetFields kReference{1.0f, 0.2f, 0.25f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f};

SetFields with(SetFields f, int field, float value)
{
    f[std::size_t(field)] = value;
    return f;
}

// L = dx^E + dy^E of pixel (x, y) for a set as stored, E the shape exponent: the set's edge is L = 1.
double superellipse(const SetFields& f, int x, int y, bool panorama)
{
    const double l = 0.001 + 0.999 * f[4];
    const double e = l < 0.5 ? 2.0 * l + 1.0 : ((l - 0.5) * 8.0) * ((l - 0.5) * 8.0) + 2.0;
    double dx = std::fabs(double(x) / kGeoW - f[6]);
    if (panorama) dx = std::min({dx, std::fabs(double(x) / kGeoW - 1.0 - f[6]), std::fabs(double(x) / kGeoW + 1.0 - f[6])});
    const double dy = std::fabs(double(y) / kGeoH - f[7]);
    return std::pow(dx / f[1], e) + std::pow(dy / f[2], e);
}

TEST_F(OpenCLTwins, GeometryWeightsAgreeWithTheCPUAwayFromTheEdges)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, SetFields>> sets;   // set index, fields
        int panorama;
        int firstRow;   // > 0: the device computes rows firstRow.. as a strip of the whole image
    };
    const Case cases[] = {
        {"additive", {{0, kReference}}, 0, 0},
        {"subtractive", {{0, with(kReference, 0, 2.0f)}}, 0, 0},
        {"opacity 0.5", {{0, with(kReference, 5, 0.5f)}}, 0, 0},
        {"hardness 1", {{0, with(kReference, 3, 1.0f)}}, 0, 0},
        {"panorama wrap", {{0, SetFields{1.0f, 0.05f, 0.05f, 0.0f, 0.5f, 1.0f, 0.98f, 0.5f}}}, 1, 0},
        {"additive and subtractive overlapping",
         {{4, SetFields{1.0f, 0.3f, 0.35f, 0.0f, 0.5f, 0.9f, 0.4f, 0.45f}},
          {6, SetFields{2.0f, 0.15f, 0.2f, 0.5f, 0.2f, 0.6f, 0.55f, 0.5f}}},
         0, 0},
        {"a strip from row 30", {{0, kReference}, {1, with(with(kReference, 0, 2.0f), 1, 0.1f)}}, 0, 30},
    };
    const int savedPanorama = MP_UI_GetPanoramaMode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto cpuRecord = zeroRecord();
        auto deviceRecord = zeroRecord();
        int highest = -1;
        for (const auto& [index, fields] : c.sets) {
            std::memcpy(&cpuRecord->p[kGeometryRow][8 * index], fields.data(), sizeof(float) * 8);
            highest = std::max(highest, index);
        }
        std::memcpy(deviceRecord->p[kGeometryRow], cpuRecord->p[kGeometryRow], sizeof(cpuRecord->p[kGeometryRow]));
        MP_UI_SetPanoramaMode(c.panorama);
        ASSERT_EQ(MP_calcGeometrySets(kGeoW, kGeoH, kGeometryRow, cpuRecord.get()), MP_SUCCESS);
        // What the run entry puts into the record of a device run.
        deviceRecord->geometry_needed = highest + 1;
        deviceRecord->panoramamode = c.panorama;
        deviceRecord->width = kGeoW;
        deviceRecord->height = kGeoH;
        deviceRecord->y_offset = c.firstRow;

        const int rows = kGeoH - c.firstRow;
        std::vector<unsigned short> source(std::size_t(kGeoW) * rows * 3, 0);
        std::vector<unsigned short> destination(source.size(), 0);
        ASSERT_EQ(m_cl->runProgramKernel("MP_calcPixelTwinGeometry", kGeoW, rows, source.data(), destination.data(),
                                         6, 6, deviceRecord.get()),
                  0);
        std::vector<float> weights(std::size_t(kGeoW) * rows);
        std::memcpy(weights.data(), destination.data(), weights.size() * sizeof(float));

        const float outside = MP_calcGeometryMethodOpacity(0, 0, kGeoW, kGeoH, kGeometryRow, cpuRecord.get());
        int compared = 0, shaped = 0, wrapped = 0;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < kGeoW; ++x) {
                const int imageRow = y + c.firstRow;
                // Near a set's edge the two sides may fall on either side of it: the CPU widens the radii
                // by 0.001 + 0.999 r and quantises L to 14 bits, and a hard edge drops from full weight to 0.
                bool nearEdge = false;
                for (const auto& [index, fields] : c.sets) {
                    const double l = superellipse(fields, x, imageRow, c.panorama != 0);
                    nearEdge = nearEdge || (l > 0.9 && l < 1.1);
                }
                if (nearEdge) continue;
                const float cpu = MP_calcGeometryMethodOpacity(x, imageRow, kGeoW, kGeoH, kGeometryRow, cpuRecord.get());
                const float device = weights[std::size_t(y) * kGeoW + x];
                // 0.02: the CPU reads its falloff from a 16,384-entry table at a 14-bit L and uses the widened
                // radii; the device computes the falloff exactly with native powers.
                ASSERT_NEAR(device, cpu, 0.02f) << "pixel " << x << ", " << imageRow;
                ++compared;
                shaped += cpu != outside;
                wrapped += c.panorama != 0 && x < 5 && cpu > 0.0f;
            }
        }
        // The comparison really covers the shapes, not just the untouched background.
        EXPECT_GT(compared, kGeoW * rows / 2);
        EXPECT_GT(shaped, 20);
        if (c.panorama != 0) {
            EXPECT_GT(wrapped, 0);
        }
    }
    MP_UI_SetPanoramaMode(savedPanorama);
}

TEST_F(OpenCLTwins, GeometryDifferencesThatAreMeantToBe)
{
    struct Case {
        const char* what;
        SetFields set;
        float device, cpu;   // weight at the set's centre, pixel (50, 40)
    };
    const Case cases[] = {
        // The device subtracts with every non-zero mode other than 1; the CPU counts mode 3 as used but
        // lets it weigh nothing, so without an additive set its weight stays 1.
        {"mode 3 subtracts on the device", with(kReference, 0, 3.0f), 0.0f, 1.0f},
        // The CPU widens a radius of 0 to 0.001 of the width; the device divides by 0 and covers no pixel,
        // so the additive set leaves weight 0 even at its centre.
        {"a radius of 0 covers nothing on the device", with(kReference, 1, 0.0f), 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = zeroRecord();
        std::memcpy(&record->p[kGeometryRow][0], c.set.data(), sizeof(float) * 8);
        record->geometry_needed = 1;
        record->width = kGeoW;
        record->height = kGeoH;
        std::vector<unsigned short> source(std::size_t(kGeoW) * kGeoH * 3, 0);
        std::vector<unsigned short> destination(source.size(), 0);
        ASSERT_EQ(m_cl->runProgramKernel("MP_calcPixelTwinGeometry", kGeoW, kGeoH, source.data(), destination.data(),
                                         6, 6, record.get()),
                  0);
        float device;
        std::memcpy(&device, reinterpret_cast<const char*>(destination.data()) + (40 * kGeoW + 50) * sizeof(float),
                    sizeof(float));
        EXPECT_EQ(device, c.device);
        ASSERT_EQ(MP_calcGeometrySets(kGeoW, kGeoH, kGeometryRow, record.get()), MP_SUCCESS);
        EXPECT_EQ(MP_calcGeometryMethodOpacity(50, 40, kGeoW, kGeoH, kGeometryRow, record.get()), c.cpu);
    }
}

TEST_F(OpenCLTwins, GeometryMixesFollowTheWeight)
{
    auto record = zeroRecord();
    std::memcpy(&record->p[kGeometryRow][0], kReference.data(), sizeof(float) * 8);
    record->geometry_needed = 1;
    record->width = kGeoW;
    record->height = kGeoH;
    std::vector<float> results[3];
    for (int what = 0; what < 3; ++what) {   // weight, MP_calcGeometryMethod, MP_calcGeometryMethodBlend
        record->p[0][0] = float(what);
        std::vector<unsigned short> source(std::size_t(kGeoW) * kGeoH * 3, 0);
        std::vector<unsigned short> destination(source.size(), 0);
        ASSERT_EQ(m_cl->runProgramKernel("MP_calcPixelTwinGeometry", kGeoW, kGeoH, source.data(), destination.data(),
                                         6, 6, record.get()),
                  0);
        results[what].resize(std::size_t(kGeoW) * kGeoH);
        std::memcpy(results[what].data(), destination.data(), results[what].size() * sizeof(float));
    }
    int between = 0;
    for (std::size_t i = 0; i < results[0].size(); ++i) {
        const float w = results[0][i];
        const float cpu = MP_calcGeometryMethodBlend({0.2f, 0.2f, 0.2f}, {0.8f, 0.8f, 0.8f}, w).r;
        // 1e-6: the mix of 0.2 and 0.8 by the same weight, rounded in float in either form.
        ASSERT_NEAR(results[1][i], 0.2f + 0.6f * w, 1e-6f) << "pixel " << i;
        ASSERT_NEAR(results[2][i], cpu, 1e-6f) << "pixel " << i;
        between += w > 0.1f && w < 0.9f;
    }
    EXPECT_GT(between, 100);   // the soft edge of the set, where the mix really mixes
}

// ---- Record layout -------------------------------------------------------------------------------------

TEST_F(OpenCLTwins, RecordLayoutMatchesTheDeviceDeclaration)
{
    // Every field distinct, so a field read at a shifted offset would return a neighbour's value.
    auto record = zeroRecord();
    record->loopstep = 2;
    record->geometry_needed = 17;
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i) {
        record->geometry_addidx[i] = 100 + i;
        record->geometry_subidx[i] = 200 + i;
    }
    record->geometry_addam = 31;
    record->geometry_subam = 29;
    record->width = 4001;
    record->height = 3002;
    record->y_offset = 1234567;
    for (int i = 0; i < 7; ++i) {
        record->a[i] = 10.0f + i;
        record->b[i] = 20.0f + i;
        record->c[i] = 30.0f + i;
        record->d[i] = 40.0f + i;
        record->xp[i] = 50.25f + i;
    }
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        for (int s = 0; s < MP_MAX_PARAMETERSETS; ++s) record->p[r][s] = float(r * 1000 + s) + 0.5f;
    for (int i = 0; i < 2 * MP_MAX_KERNEL_HEIGHT + 1; ++i) record->lx[i] = static_cast<short>(3 * i - 1700);
    record->lx_max = 4321;
    record->depthmapwidth = 77;
    record->depthmapheight = 66;

    std::vector<unsigned short> source(8 * 8 * 3, 0);
    std::vector<unsigned short> destination(source.size(), 0);
    ASSERT_EQ(m_cl->runProgramKernel("MP_calcPixelTwinRecord", 8, 8, source.data(), destination.data(), 6, 6,
                                     record.get()),
              0);
    int out[8];
    std::memcpy(out, destination.data(), sizeof(out));
    float xp6, p10;
    std::memcpy(&xp6, &out[2], sizeof(float));
    std::memcpy(&p10, &out[3], sizeof(float));
    EXPECT_EQ(out[0], 1234567);
    EXPECT_EQ(out[1], 29);
    EXPECT_EQ(xp6, 56.25f);
    EXPECT_EQ(p10, 10255.5f);
    EXPECT_EQ(out[4], -1700);
    EXPECT_EQ(out[5], 1300);
    EXPECT_EQ(out[6], 4321);
    EXPECT_EQ(out[7], 13764);   // the device declaration is exactly as large as the host record
}

}   // namespace
