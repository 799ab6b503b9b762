// Compound colour operators: each operator against the chain of stage calls it stands for, the pastel
// transform, the white-correction median and stage choice, the tone-calibration curves and marks, the
// automatic transform's iterations, progress, failures (own scratch and failing stages), records,
// registration and the operator list entries.

#include "tonal_test_support.h"

#include "bw_point.h"
#include "channel_transform.h"
#include "compound_colour.h"
#include "dispatch.h"
#include "gradation.h"
#include "kernel_traits.h"
#include "light_shadow.h"
#include "local_contrast.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "progress.h"
#include "record_completion.h"
#include "soft_contrast.h"
#include "statistics.h"
#include "tonal_context.h"

#include "operator_list_test_support.h"

#include <QDomDocument>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Image = std::vector<unsigned short>;
// Default image size, 48 x 32, so 1,536 pixels. The chain functions below use W and H directly, so
// any record compared against a chain must be built and run at this size.
constexpr int W = 48, H = 32;

// Returns a deterministic noise image of w x h RGB pixels, three unsigned shorts each. A linear
// congruential step advances a 32-bit state, which wraps modulo 2^32, and each sample takes the
// state's upper 16 bits. The same seed always gives the same image.
Image noise(int w, int h, unsigned seed)
{
    Image img(std::size_t(w) * h * 3);
    // Stepping the state before the first write means the seed itself never appears as a sample.
    unsigned s = seed;
    for (auto& v : img) {
        s = s * 1664525u + 1013904223u;
        v = static_cast<unsigned short>(s >> 16);
    }
    return img;
}

// A caller's record for `key` as the run entry leaves it: default weights, preview factor 1, the key's
// kernel widths.
std::unique_ptr<MP_Params> record(const char* key, std::initializer_list<float> sliders, int comboRow, int w = W,
                                  int h = H)
{
    auto p = std::make_unique<MP_Params>();
    // Zeroing the whole record first means every row, curve and bookkeeping field that is not set
    // below starts at 0.
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    p->lumr = 0.3333f;
    p->lumg = 0.3334f;
    p->lumb = 0.3333f;
    p->previewscalingfactor = 1.0f;
    // Sliders fill rows 0, 1, 2, … in the order given, each in column 0. A key's combo row must
    // therefore come after its last slider row.
    int row = 0;
    for (float v : sliders)
        p->p[row++][0] = v;
    // Combo row: column 0 is set to 0 and column 1 to 100. The stage records and the expected
    // records below use the same pair.
    p->p[comboRow][0] = 0.0f;
    p->p[comboRow][1] = 100.0f;
    // Completion runs last and is given the run's w and h. This lets it derive the key's kernel
    // widths from the finished rows, the way the run entry would leave the record.
    MP_completeKernelParams(key, w, h, p.get(), nullptr);
    return p;
}

// A stage's record: a copy of the caller's with the listed rows set, combo (0, 100), geometry row zero.
MP_Params stage(const MP_Params& caller, int comboRow, int geometryRow)
{
    // Stage records start from the caller's weights, preview factor and completed fields. Only the
    // combo row and the geometry row are overwritten.
    MP_Params c = caller;
    c.p[comboRow][0] = 0.0f;
    c.p[comboRow][1] = 100.0f;
    // Zeroing all MP_MAX_PARAMETERSETS entries of the geometry row leaves the stage with none of
    // the caller's geometry sets.
    std::fill(c.p[geometryRow], c.p[geometryRow] + MP_MAX_PARAMETERSETS, 0.0f);
    return c;
}

// Copies (x, y) pairs into row `row` from column 0. Twelve floats give a six-point curve; the list
// must not be longer than the row.
void curve(MP_Params& p, int row, std::initializer_list<float> xy)
{
    std::copy(xy.begin(), xy.end(), &p.p[row][0]);
}

// Bell-shaped curve with points at x 0, 0.2, …, 1: it rises from 0 to 1 over x 0 to 0.4, stays at
// 1 to x 0.6, and falls back to 0 at x 1.
const std::initializer_list<float> kC1 = {0, 0, 0.2f, 0.8f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 0.8f, 1.0f, 0};
// Curve flat at y = 1 for all six points.
const std::initializer_list<float> kFlat = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};

using Driver = int (*)(int, int, unsigned short*, unsigned short*, int, int, MP_Params*);

// The driver signature takes a non-const source, hence the const_cast. Every call here writes
// through dst and only reads src, unless src and dst are the same buffer.
int run(Driver d, const Image& src, Image& dst, MP_Params* p, int w = W, int h = H)
{
    return d(w, h, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, p);
}

// Median bin of the one-in-nine sample, by plain counting (weights trunc(w x 16383)).
int sampleMedian(const Image& img, int w, int h, float lr, float lg, float lb)
{
    // The sample holds one value per visited pixel. Every third row and every third column are
    // visited, starting at 0.
    std::vector<long long> lum;
    // Weights are truncated the same way the engine does: for example 0.3333 x 16383 = 5460.45
    // gives 5460.
    const long long wr = (long long)(lr * 16383.0f), wg = (long long)(lg * 16383.0f), wb = (long long)(lb * 16383.0f);
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3) {
            const unsigned short* px = &img[(std::size_t(y) * w + x) * 3];
            // A weighted sum shifted right by 16 maps 0..65535 into 0..16383. The min caps weights
            // that sum above 1: with all three at 1.0, white reaches about 49149 and is held at
            // bin 16383.
            lum.push_back(std::min<long long>((px[0] * wr + px[1] * wg + px[2] * wb) >> 16, 16383));
        }
    std::sort(lum.begin(), lum.end());
    // Worked example: 12 samples give half = 6, and the result is the sixth smallest value.
    const std::size_t half = lum.size() / 2;   // first bin whose running count reaches n / 2
    // An empty sample, which needs w or h of 0, yields bin 0 instead of indexing before the start
    // of the vector.
    return half == 0 ? 0 : int(lum[half - 1]);
}

// Per channel the value whose cumulative count first reaches `count` (bin 0 for a count of 0).
unsigned short channelRank(const Image& img, int ch, long long count)
{
    // A count of 0 or below means no rank is reached, so bin 0 is returned.
    if (count <= 0)
        return 0;
    // Collects channel `ch` of every pixel by stepping through the interleaved buffer in strides
    // of 3.
    std::vector<unsigned short> v;
    for (std::size_t i = ch; i < img.size(); i += 3)
        v.push_back(img[i]);
    std::sort(v.begin(), v.end());
    // The count is 1-based, so count 1 gives the smallest value. The count must not exceed the
    // number of pixels.
    return v[std::size_t(count - 1)];
}

// Fixture that puts the engine's global abort flag and driver progress context into a known state
// for each test and restores them afterwards. One test's settings then cannot leak into the next.
class CompoundColour : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Prepares the tonal engine before any driver runs in this fixture.
        EnsureTonalEngine();
        m_abort = MP_UI_GetAbort();
        MP_UI_SetAbort(0);
        m_progress = MP_DriverProgressContext;
        // Each test starts from the same progress offset and scale. The AutoRGBTransform test
        // reads the values the run leaves behind.
        MP_DriverProgressContext = MP_DriverProgress{0, 0.0f, 1.0f};
    }
    void TearDown() override
    {
        // Turns off injected allocation failures even when a test ends early after enabling them,
        // so later tests allocate normally.
        MP_TestFailAllocations(0, 0);
        MP_UI_SetAbort(m_abort);
        MP_DriverProgressContext = m_progress;
    }
    int m_abort = 0;
    MP_DriverProgress m_progress{};
};

// ---- Chains ----------------------------------------------------------------------------------------------

struct ChainCase {
    // Label shown through SCOPED_TRACE when a case fails.
    const char* what;
    // The operator's driver, compared against the chain.
    Driver driver;
    // Builds a fresh caller record for the case, so a run cannot affect the chain's inputs.
    std::function<std::unique_ptr<MP_Params>()> caller;
    // Writes the chain's processed image P from src; returns false when a stage fails.
    std::function<void(const MP_Params&, const Image&, Image&)> chain;
};

// Polfilter as six stages in order. LocalContrast runs from the source into P; SoftContrast,
// LightShadow, ColorLightShadow, GradationLagrange and the automatic black/white point then run in
// place on P. Each stage gets its own combo and geometry rows through stage().
void polfilterChain(const MP_Params& r, const Image& src, Image& P)
{
    // D, Li and Fa are the first three slider rows of the caller, named Details, Lichter and Farbe
    // in the operator list.
    const float D = r.p[0][0], Li = r.p[1][0], Fa = r.p[2][0];
    unsigned short* s = const_cast<unsigned short*>(src.data());
    MP_Params c = stage(r, 3, 4);
    c.p[0][0] = 1.0f;
    // Worked value: at Details 0.5 this is 0.625; at Details 0 it is 0.25.
    c.p[1][0] = 0.75f * D + 0.25f;
    curve(c, 2, kC1);
    ASSERT_EQ(MP_MT_calcPixelLocalContrast(W, H, s, P.data(), 6, 6, &c), 0);
    c = stage(r, 3, 4);
    c.p[0][0] = 1.0f;
    // SoftContrast strength falls with Details: 0.5 gives 0.425, 0 gives 0.5.
    c.p[1][0] = 0.5f - 0.15f * D;
    curve(c, 2, kC1);
    ASSERT_EQ(MP_MT_calcPixelSoftContrast(W, H, P.data(), P.data(), 6, 6, &c), 0);
    c = stage(r, 4, 5);
    c.p[0][0] = 1.0f;
    c.p[1][0] = 0.0f;
    c.p[2][0] = Li;
    c.p[3][0] = 0.5f;
    ASSERT_EQ(MP_MT_calcPixelLightShadow(W, H, P.data(), P.data(), 6, 6, &c), 0);
    c = stage(r, 2, 3);
    c.p[0][0] = Fa;
    c.p[1][0] = 0.5f;
    ASSERT_EQ(MP_MT_calcPixelColorLightShadow(W, H, P.data(), P.data(), 6, 6, &c), 0);
    c = stage(r, 1, 2);
    // Worked value: Lichter 0.75 gives q = 0.7. The inner curve points become y = 0.7 x while the
    // endpoints stay at (0, 0) and (1, 1), which darkens the mid tones.
    const float q = 1.0f - 0.4f * Li;
    curve(c, 0, {0, 0, 0.2f, 0.2f * q, 0.4f, 0.4f * q, 0.6f, 0.6f * q, 0.8f, 0.8f * q, 1, 1});
    ASSERT_EQ(MP_MT_calcPixelGradationLagrange(W, H, P.data(), P.data(), 6, 6, &c), 0);
    c = stage(r, 0, 1);
    // The black/white point stage reads lummin and lummax from its record. They are measured on
    // the intermediate image P, after all previous stages, not on the source.
    MP_GetLuminanceMinMax(float(W), float(H), P.data(), &c.lummin, &c.lummax);
    ASSERT_EQ(MP_MT_calcPixelautomaticbwpoint(W, H, P.data(), P.data(), 6, 6, &c), 0);
}

// White correction with one brightness term: the highlight or shadow shape around the sample's median.
void bwBrightnessChain(const MP_Params& r, const Image& src, Image& P, bool white)
{
    // Maps the median bin to -1..1. Bin 8192 gives L = 0; bin 16383 gives L close to 1; bin 0
    // gives L = -1.
    const float L = (float(sampleMedian(src, W, H, r.lumr, r.lumg, r.lumb)) / 16384.0f - 0.5f) * 2.0f;
    // The white case reads slider row 0 and the black case row 4. Slider 1 gives u = 1.1, slider 0
    // gives u = -1.1, and 0.5 gives u = 0, which is the neutral curve y = x.
    const float u = ((white ? 2.0f * r.p[0][0] : 2.0f * r.p[4][0]) - 1.0f) * 1.1f;
    MP_Params c = r;
    // Clears every row so that only the curve and combo set below reach the gradation stage. Then
    // stage() puts the combo in row 1 and clears geometry row 2.
    for (auto& row : c.p)
        std::fill(row, row + MP_MAX_PARAMETERSETS, 0.0f);
    c = stage(c, 1, 2);
    if (white) {
        // Highlight shape: x positions move with L and y rises by growing multiples of u toward
        // the bright end. For L = 0 and u = 1.1 the inner points are (0.2, 0.222), (0.5, 0.555),
        // (0.65, 0.76) and (0.8, 0.965).
        const float x1 = 0.2f + 0.05f * L, x2 = 0.5f + 0.12f * L, x3 = 0.65f + 0.09f * L, x4 = 0.8f + 0.04f * L;
        curve(c, 0, {0, 0, x1, x1 + 0.02f * u, x2, x2 + 0.05f * u, x3, x3 + 0.1f * u, x4, x4 + 0.15f * u, 1, 1});
    } else {
        // Shadow shape, the mirror of the highlight one: x moves against L and the largest lift,
        // 0.15 u, sits at the darkest inner point.
        const float x1 = 0.2f - 0.04f * L, x2 = 0.35f - 0.09f * L, x3 = 0.5f - 0.12f * L, x4 = 0.8f - 0.05f * L;
        curve(c, 0, {0, 0, x1, x1 + 0.15f * u, x2, x2 + 0.1f * u, x3, x3 + 0.05f * u, x4, x4 + 0.02f * u, 1, 1});
    }
    ASSERT_EQ(MP_MT_calcPixelGradationLagrange(W, H, const_cast<unsigned short*>(src.data()), P.data(), 6, 6, &c), 0);
}

void toneCalibrateChain(const MP_Params& r, const Image& src, Image& P)
{
    // Smoothing slider row 4 maps to k in 0.1..0.5. The default 0.5 gives k = 0.3.
    const float k = 0.4f * r.p[4][0] + 0.1f;
    float curves[4][12];
    // The colour value is fixed at 0.5 here, so the chain only matches cases whose colour row is
    // set to 0.5. Slider rows 0..3 become s in -1..1.
    MP_ToneCalibrateCurve(0.5f, 2.0f * r.p[0][0] - 1.0f, k, curves[0]);
    MP_ToneCalibrateCurve(0.5f, 2.0f * r.p[1][0] - 1.0f, k, curves[1]);
    MP_ToneCalibrateCurve(0.5f, 2.0f * r.p[2][0] - 1.0f, k, curves[2]);
    MP_ToneCalibrateCurve(0.5f, 2.0f * r.p[3][0] - 1.0f, k, curves[3]);
    // Colour gradation takes the red, green and blue curves in rows 0..2, with combo row 3 and
    // geometry row 4.
    MP_Params c = stage(r, 3, 4);
    for (int ch = 0; ch < 3; ++ch)
        std::copy(curves[ch], curves[ch] + 12, &c.p[ch][0]);
    ASSERT_EQ(MP_MT_calcPixelColorGradation(W, H, const_cast<unsigned short*>(src.data()), P.data(), 6, 6, &c), 0);
    // The luminance curve then runs on P in place, through the single-curve gradation with combo
    // row 1 and geometry row 2.
    c = stage(r, 1, 2);
    std::copy(curves[3], curves[3] + 12, &c.p[0][0]);
    ASSERT_EQ(MP_MT_calcPixelGradationLagrange(W, H, P.data(), P.data(), 6, 6, &c), 0);
}

// N RGBTransforms from the source; only the last one's gamma position stays in P.
void autoRgbChain(const MP_Params& r, const Image& src, Image& P, float lastGamma)
{
    // At 48 x 32 = 1,536 pixels: lo = trunc(3.84) = 3 and hi = trunc(1535.98) = 1535. So the black
    // point is each channel's third smallest value and the white point its 1,535th.
    const long long lo = (long long)(W * 0.0025 * H), hi = (long long)(double(H) * W * 0.99999);
    // RGBTransform reads three rows per channel: black point, gamma position and white point. Its
    // combo is row 9 and its geometry row 10.
    MP_Params c = stage(r, 9, 10);
    for (int ch = 0; ch < 3; ++ch) {
        c.p[3 * ch][0] = float(channelRank(src, ch, lo)) / 65535.0f;
        c.p[3 * ch + 1][0] = lastGamma;
        c.p[3 * ch + 2][0] = float(channelRank(src, ch, hi)) / 65535.0f;
    }
    // A single transform from the source stands for the last iteration, using the gamma position
    // the case passes in.
    ASSERT_EQ(MP_MT_calcPixelRGBTransform(W, H, const_cast<unsigned short*>(src.data()), P.data(), 6, 6, &c), 0);
}

TEST_F(CompoundColour, OperatorsEqualTheirStageChains)
{
    // One noise image, seed 7, serves every chain case.
    const Image src = noise(W, H, 7);
    auto bw = [](int row, float v) {
        // White correction with all eight sliders neutral and combo row 8. The lambda then moves
        // one slider, so only one brightness term acts.
        auto p = record("MP_calcPixelBWcorrection", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 8);
        p->p[row][0] = v;
        return p;
    };
    const ChainCase cases[] = {
        {"Polfilter defaults", MP_MT_calcPixelPolfilter,
         [] { return record("MP_calcPixelPolfilter", {0.5f, 0.75f, 0.75f}, 3); }, polfilterChain},
        {"Polfilter Details 0", MP_MT_calcPixelPolfilter,
         [] { return record("MP_calcPixelPolfilter", {0.0f, 0.75f, 0.75f}, 3); }, polfilterChain},
        {"Pastell strength 0", MP_MT_calcPixelPastell,
         [] { return record("MP_calcPixelPastell", {0.0f, 0.5f, 0.5f}, 3); },
         [](const MP_Params& r, const Image& s, Image& P) {
             // Pastell runs its slice over all H rows in one call through the shared tonal
             // context, which the driver also uses.
             MP_TonalCtx.width = W;
             MP_TonalCtx.height = H;
             MP_TonalCtx.src = const_cast<unsigned short*>(s.data());
             MP_TonalCtx.dst = P.data();
             MP_TonalCtx.pastStrength = 0.0f;
             TaskFuncParams b{};
             b.start = 0;
             b.end = H;
             b.context = &MP_TonalCtx;
             MP_MT_PastellSlice(b);
             MP_Params c = stage(r, 3, 4);
             // Worked value: 0.5 x 0.5 x 0.95 + 0.05 = 0.16875.
             c.p[0][0] = 0.5f * 0.5f * 0.95f + 0.05f;
             c.p[1][0] = 0.5f;   // 0.5 - (0.5 x 1.4 + 0.1) x 0: neutral
             curve(c, 2, kFlat);
             ASSERT_EQ(MP_MT_calcPixelSoftContrast(W, H, P.data(), P.data(), 6, 6, &c), 0);
         }},
        {"BWcorrection only Weiss 1.0", MP_MT_calcPixelBWcorrection, [&] { return bw(0, 1.0f); },
         [](const MP_Params& r, const Image& s, Image& P) { bwBrightnessChain(r, s, P, true); }},
        {"BWcorrection only Schwarz 0.0", MP_MT_calcPixelBWcorrection, [&] { return bw(4, 0.0f); },
         [](const MP_Params& r, const Image& s, Image& P) { bwBrightnessChain(r, s, P, false); }},
        {"ToneCalibrate only Rot 1.0", MP_MT_calcPixelToneCalibrate,
         [] {
             // Slider row 5, the display switch, is 0, so no marks are drawn into the result.
             auto p = record("MP_calcPixelToneCalibrate", {1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f}, 7);
             // Columns 2..4 of row 6 are the colour element's r, g and b. At 0.5 the colour gives
             // e = 0.5, which the chain assumes.
             p->p[6][2] = p->p[6][3] = p->p[6][4] = 0.5f;
             return p;
         },
         toneCalibrateChain},
        {"ToneCalibrate all neutral", MP_MT_calcPixelToneCalibrate,
         [] {
             auto p = record("MP_calcPixelToneCalibrate", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f}, 7);
             p->p[6][2] = p->p[6][3] = p->p[6][4] = 0.5f;
             return p;
         },
         toneCalibrateChain},
        {"AutoRGBTransform Helligkeit 0", MP_MT_calcPixelAutoRGBTransform,
         [] { return record("MP_calcPixelAutoRGBTransform", {0.0f, 0.5f}, 2); },
         [](const MP_Params& r, const Image& s, Image& P) { autoRgbChain(r, s, P, 1.0f / 256.0f); }},   // 0.5^8
        {"AutoRGBTransform Helligkeit 1.0", MP_MT_calcPixelAutoRGBTransform,
         [] { return record("MP_calcPixelAutoRGBTransform", {1.0f, 0.0f}, 2); },
         [](const MP_Params& r, const Image& s, Image& P) { autoRgbChain(r, s, P, 1.0f - 1.0f / 32.0f); }},   // N = 5
    };
    // For each case the chain writes P and the driver writes dst. Equality proves the operator is
    // exactly that chain. Comparing dst with src proves the case actually changes the image.
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto rec = c.caller();
        // P starts at 0 and dst at 1, so a run that leaves its output unwritten cannot match the
        // other by chance.
        Image P(src.size(), 0);
        c.chain(*rec, src, P);
        Image dst(src.size(), 1);
        ASSERT_EQ(run(c.driver, src, dst, rec.get()), 0);
        EXPECT_TRUE(dst == P);
        EXPECT_FALSE(dst == src);
    }
}

// ---- Pastell ---------------------------------------------------------------------------------------------

void pastell(const Image& src, Image& dst, int w, int h, float t, int threads)
{
    // Feeds the Pastell slice through the shared tonal context and the row-pass runner, with no
    // progress reports. This allows any thread count and any image size.
    MP_TonalCtx.width = w;
    MP_TonalCtx.height = h;
    MP_TonalCtx.src = const_cast<unsigned short*>(src.data());
    MP_TonalCtx.dst = dst.data();
    MP_TonalCtx.pastStrength = t;
    TaskFuncParams b{};
    b.context = &MP_TonalCtx;
    MP_MT_RunRowPasses(MP_MT_PastellSlice, b, h, MP_ProgressCadence::None, threads);
}

TEST_F(CompoundColour, PastellTransformKeepsColoursAtStrengthZeroAndFloorsGreySaturation)
{
    // Two pixels, a mid grey and black, both at strength 0.
    const Image grey = {32768, 32768, 32768, 0, 0, 0};
    Image out(6, 7);
    pastell(grey, out, 2, 1, 0.0f, 1);
    // Grey does not stay exactly grey: R comes out one level below the input, and G and B come out
    // 65 levels below R.
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], 32702);
    EXPECT_EQ(out[2], 32702);
    // Black: V = 0 gives H = S = 0; the floor saturation leaves it black.
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[4], 0);
    EXPECT_EQ(out[5], 0);

    // Coloured pixels in every hue sector stay within one level.
    const Image colours = {60000, 20000, 10000, 50000, 60000, 10000, 10000, 60000, 20000, 10000, 50000, 60000,
                           20000, 10000, 60000, 60000, 10000, 50000, 65535, 0, 0, 100, 65535, 30000};
    Image c(colours.size());
    pastell(colours, c, 8, 1, 0.0f, 1);
    for (std::size_t i = 0; i < c.size(); ++i)
        EXPECT_LE(std::abs(int(c[i]) - int(colours[i])), 1) << i;

    // Strength 1: the value is raised to 0.1, a grey stays grey.
    const Image mid = {16384, 16384, 16384};
    Image m(3);
    pastell(mid, m, 1, 1, 1.0f, 1);
    // Worked value: 16384 / 65535 is about 0.25, and 0.25^0.1 is about 0.8706, which is about
    // 57054 levels.
    const double v = std::pow(16384.0 / 65535.0, 0.1);   // about 0.8706
    EXPECT_NEAR(m[0], v * 65535.0, 2.0);
    // G must not exceed R and may fall below it by at most about 72 levels (0.0011 of full scale,
    // plus one).
    EXPECT_LE(m[1], m[0]);
    EXPECT_GE(m[1], m[0] - int(0.0011 * 65535) - 1);
}

TEST_F(CompoundColour, PastellTransformIsTheSameOnOneThreadAndOnAll)
{
    // 64 rows per thread plus 37 left over, so the row bands cannot split evenly. This checks that
    // band edges do not change the result.
    const int h = 64 * MP_UI_GetIdealThreadCount() + 37;
    const Image src = noise(20, h, 3);
    Image one(src.size()), all(src.size());
    pastell(src, one, 20, h, 0.75f, 1);
    pastell(src, all, 20, h, 0.75f, MP_UI_GetIdealThreadCount());
    EXPECT_TRUE(one == all);
}

// ---- BWcorrection ----------------------------------------------------------------------------------------

TEST_F(CompoundColour, WhiteCorrectionMedianSamplesOneInNineAndClampsItsBin)
{
    // Sampled pixels (rows and columns 0, 3, 6, ...) at 32773, all others black: median bin 8192.
    const int w = 10, h = 7;
    // With w = 10 and h = 7, the visited pixels are columns 0, 3, 6 and 9 of rows 0, 3 and 6:
    // twelve samples.
    Image img(std::size_t(w) * h * 3, 0);
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3)
            for (int c = 0; c < 3; ++c)
                img[(std::size_t(y) * w + x) * 3 + c] = 32773;
    // An empty slider list keeps every slider row at 0. Only the weights and the combo matter to
    // the median.
    auto rec = record("MP_calcPixelBWcorrection", {}, 8, w, h);
    // The bins start at -5, so the result must not depend on what the caller's histogram already
    // holds.
    std::vector<int> bins(16384, -5);
    // Worked value: 32773 x 5460 + 32773 x 5461 + 32773 x 5460, shifted right by 16, gives 8192.
    EXPECT_EQ(MP_BWcorrectionMedianBin(w, h, img.data(), *rec, bins.data()), 8192);

    // Weights summing far above 1 would index past the 16,384 bins: held at the last bin.
    const Image white(std::size_t(w) * h * 3, 65535);
    // Weights of 1.0 each push a white pixel to about 49149 before the cap.
    rec->lumr = rec->lumg = rec->lumb = 1.0f;
    EXPECT_EQ(MP_BWcorrectionMedianBin(w, h, white.data(), *rec, bins.data()), 16383);
    EXPECT_EQ(bins[16383], 12);   // 4 columns x 3 rows sampled
}

TEST_F(CompoundColour, WhiteCorrectionCurveAroundAMedianOfHalfLevel)
{
    // Every sampled pixel 32773 gives L = 0; "Weiß" 1.0 gives the highlight shape with u = 1.1.
    const int w = 12, h = 9;
    // The pixel index i / 3 is divisible by 3 exactly where x is, because w = 12 is. Every visited
    // column therefore gets 32773 while the other pixels vary.
    Image src(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = (i / 3) % 3 == 0 ? 32773 : static_cast<unsigned short>(5000 + 97 * i);
    for (int y = 0; y < h; ++y)
        if (y % 3 == 0)
            for (int x = 0; x < w; x += 3)
                std::fill_n(&src[(std::size_t(y) * w + x) * 3], 3, 32773);
    auto rec = record("MP_calcPixelBWcorrection", {1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 8, w, h);
    // Builds the expected single-stage record by hand: all rows zero, then the combo in row 1 and
    // the highlight curve for L = 0 and u = 1.1 in row 0.
    MP_Params c = *rec;
    for (auto& row : c.p)
        std::fill(row, row + MP_MAX_PARAMETERSETS, 0.0f);
    c.p[1][1] = 100.0f;
    curve(c, 0, {0, 0, 0.2f, 0.222f, 0.5f, 0.555f, 0.65f, 0.76f, 0.8f, 0.965f, 1, 1});
    Image expected(src.size());
    ASSERT_EQ(MP_MT_calcPixelGradationLagrange(w, h, src.data(), expected.data(), 6, 6, &c), 0);
    Image dst(src.size());
    ASSERT_EQ(run(MP_MT_calcPixelBWcorrection, src, dst, rec.get(), w, h), 0);
    // The curve points are single-precision sums (0.2 + 0.02 x 1.1, ...): at most one level apart.
    for (std::size_t i = 0; i < dst.size(); ++i)
        ASSERT_LE(std::abs(int(dst[i]) - int(expected[i])), 1) << i;
}

TEST_F(CompoundColour, WhiteCorrectionAtNeutralCopiesOrBlendsTheSourceWithItself)
{
    const Image src = noise(W, H, 11);
    auto rec = record("MP_calcPixelBWcorrection", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 8);
    // Counts allocations from here, so only this run's blocks are counted.
    MP_TestResetAllocationCount();
    Image dst(src.size(), 0);
    ASSERT_EQ(run(MP_MT_calcPixelBWcorrection, src, dst, rec.get()), 0);
    EXPECT_TRUE(dst == src);
    EXPECT_EQ(MP_TestAllocationCount(), 2);   // processed image and histogram only: no stage ran

    // Combo row 8, column 1, at 50 instead of 100. Blending the source with itself may round one
    // level down, as the next loop allows.
    rec->p[8][1] = 50.0f;
    ASSERT_EQ(run(MP_MT_calcPixelBWcorrection, src, dst, rec.get()), 0);
    for (std::size_t i = 0; i < dst.size(); ++i)
        ASSERT_TRUE(dst[i] == src[i] || dst[i] + 1 == src[i]) << i;
    EXPECT_FALSE(dst == src);
}

// ---- ToneCalibrate ---------------------------------------------------------------------------------------

TEST_F(CompoundColour, ToneCalibrationCurves)
{
    // Each case gives the colour value e, the signed slider s and the smoothing k, with the six y
    // values the curve must have.
    struct Case {
        const char* what;
        float e, s, k;
        float y[6];
    };
    const Case cases[] = {
        {"Rot 1.0, default colour", 0.5f, 1.0f, 0.3f, {0, 0.3795f, 0.725f, 0.775f, 0.7705f, 1}},
        {"neutral slider", 0.5f, 0.0f, 0.3f, {0, 0.27f, 0.45f, 0.55f, 0.73f, 1}},
        // f = e = 0.501: E outer 0.5 x 0.3 x 0.501 = 0.07515, inner 0.2505.
        {"colour 0.501, Rot 1.0", 0.501f, 1.0f, 0.3f,
         {0, 0.27054f + 0.07515f * (1 - 0.27054f), 0.4509f + 0.2505f * (1 - 0.4509f),
          0.5509f + 0.2505f * (1 - 0.5509f), 0.73054f + 0.07515f * (1 - 0.73054f), 1}},
        // s < 0 at e = 0.5: f = 1; y = x (1 - E) with E 0.15 and 0.5.
        {"Rot 0.0, default colour", 0.5f, -1.0f, 0.3f, {0, 0.2295f, 0.225f, 0.275f, 0.6205f, 1}},
    };
    // Curve x positions: the first row is for e = 0.5, the second for e = 0.501, where the points
    // move off the neutral grid.
    const float xs[2][6] = {{0, 0.27f, 0.45f, 0.55f, 0.73f, 1}, {0, 0.27054f, 0.4509f, 0.5509f, 0.73054f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float pts[12];
        MP_ToneCalibrateCurve(c.e, c.s, c.k, pts);
        // The case decides which x row to use by whether e is exactly 0.5.
        const float* x = c.e == 0.5f ? xs[0] : xs[1];
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(pts[2 * i], x[i], 1e-6) << i;
            EXPECT_NEAR(pts[2 * i + 1], c.y[i], 1e-6) << i;
        }
    }
}

TEST_F(CompoundColour, ToneCalibrationMarksStayInsideAndTinyImagesGoWithout)
{
    struct Case {
        int w, h;
        bool marks;
    };
    // Images with a side below 3 pixels (2 x 8, 8 x 2, 1 x 1) must draw no marks. 3 x 3 and 9 x 5
    // must draw them.
    for (const Case& c : {Case{3, 3, true}, Case{9, 5, true}, Case{2, 8, false}, Case{8, 2, false}, Case{1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const Image src(std::size_t(c.w) * c.h * 3, 0);
        auto rec = record("MP_calcPixelToneCalibrate", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f}, 7, c.w, c.h);
        rec->p[6][2] = rec->p[6][3] = rec->p[6][4] = 0.5f;
        // Thirty extra entries past the image, all set to 4242, detect any write beyond w x h x 3.
        Image plain(src.size() + 30, 4242), drawn(src.size() + 30, 4242);
        ASSERT_EQ(run(MP_MT_calcPixelToneCalibrate, src, plain, rec.get(), c.w, c.h), 0);
        // Slider row 5 at 1 switches the marks on for the second run.
        rec->p[5][0] = 1.0f;
        ASSERT_EQ(run(MP_MT_calcPixelToneCalibrate, src, drawn, rec.get(), c.w, c.h), 0);
        EXPECT_EQ(plain == drawn, !c.marks);
        for (std::size_t i = src.size(); i < drawn.size(); ++i)
            ASSERT_EQ(drawn[i], 4242);
        if (c.marks) {
            // A mark's grey is at least half scale, in the channel of its curve.
            const int cx = c.w / 2;
            bool found = false;
            for (int y = 0; y < c.h; ++y)
                found = found || drawn[(std::size_t(y) * c.w + cx) * 3] >= 32767;
            EXPECT_TRUE(found);
        }
    }
}

// ---- AutoRGBTransform ------------------------------------------------------------------------------------

TEST_F(CompoundColour, AutomaticTransformIteratesFiveToElevenTimes)
{
    const Image src = noise(W, H, 5);
    // Iteration slider 0 gives 5 iterations, 1 gives 11 and 0.5 gives 8. The brightness slider
    // stays at 0.15.
    for (const auto& [slider, n] : {std::pair{0.0f, 5}, std::pair{1.0f, 11}, std::pair{0.5f, 8}}) {
        SCOPED_TRACE(n);
        auto rec = record("MP_calcPixelAutoRGBTransform", {0.15f, slider}, 2);
        Image dst(src.size());
        HDRProgressTestSink sink;
        // Runs through the dispatcher with cadence 3 over the span from offset 0 with scale 1, so
        // the sink receives progress reports.
        ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelAutoRGBTransform", W, H, const_cast<unsigned short*>(src.data()),
                                      dst.data(), 6, 6, rec.get(), 3, 0.0f, 1.0f),
                  0);
        // After the run the driver leaves the progress context at one iteration's share of the
        // span, 1 / N, with the offset moved to 1.
        EXPECT_EQ(MP_DriverProgressContext.scale, 1.0f / float(n));
        EXPECT_NEAR(MP_DriverProgressContext.offset, 1.0f, 1e-5f);
        // RGBTransform reports its end once per iteration, at (i + 1) / N.
        int ends = 0;
        for (const auto& r : sink.records()) {
            EXPECT_GE(r.message.progress, 0.0f);
            EXPECT_LE(r.message.progress, 1.0f + 1e-6f);
            for (int i = 1; i <= n; ++i)
                if (std::fabs(r.message.progress - float(i) / float(n)) < 1e-5f)
                    ++ends;
        }
        // Each of the N iteration ends, i / N, must be reported at least once.
        EXPECT_GE(ends, n);
    }
}

// ---- Progress --------------------------------------------------------------------------------------------

std::vector<float> progressOf(const HDRProgressTestSink& sink)
{
    // Progress values in the order the sink received them.
    std::vector<float> v;
    for (const auto& r : sink.records())
        v.push_back(r.message.progress);
    return v;
}

// `wanted` appears in order within `got`.
bool inOrder(const std::vector<float>& got, std::initializer_list<float> wanted)
{
    // Each wanted value must be found after the previous match, within 1e-6, and each match uses
    // up one report. An empty wanted list is always in order.
    auto it = got.begin();
    for (float w : wanted) {
        it = std::find_if(it, got.end(), [w](float g) { return std::fabs(g - w) < 1e-6f; });
        if (it == got.end())
            return false;
        ++it;
    }
    return true;
}

struct OperatorCase {
    const char* key;
    Driver driver;
    std::function<std::unique_ptr<MP_Params>(int, int)> rec;
};

// Records with non-default sliders, so every operator has work to do. For ToneCalibrate, display
// row 5 at 1 also draws the marks.
std::vector<OperatorCase> operators()
{
    return {
        {"MP_calcPixelPolfilter", MP_MT_calcPixelPolfilter,
         [](int w, int h) { return record("MP_calcPixelPolfilter", {0.5f, 0.75f, 0.75f}, 3, w, h); }},
        {"MP_calcPixelPastell", MP_MT_calcPixelPastell,
         [](int w, int h) { return record("MP_calcPixelPastell", {0.75f, 0.5f, 0.5f}, 3, w, h); }},
        {"MP_calcPixelBWcorrection", MP_MT_calcPixelBWcorrection,
         [](int w, int h) {
             return record("MP_calcPixelBWcorrection", {0.8f, 0.3f, 0.6f, 0.5f, 0.2f, 0.5f, 0.7f, 0.4f}, 8, w, h);
         }},
        {"MP_calcPixelToneCalibrate", MP_MT_calcPixelToneCalibrate,
         [](int w, int h) {
             auto p = record("MP_calcPixelToneCalibrate", {0.8f, 0.4f, 0.6f, 0.7f, 0.5f, 1.0f}, 7, w, h);
             p->p[6][2] = 0.3f;
             p->p[6][3] = 0.6f;
             p->p[6][4] = 0.45f;
             return p;
         }},
        {"MP_calcPixelAutoRGBTransform", MP_MT_calcPixelAutoRGBTransform,
         [](int w, int h) { return record("MP_calcPixelAutoRGBTransform", {0.15f, 0.5f}, 2, w, h); }},
    };
}

TEST_F(CompoundColour, ProgressReportsInOrderAndInsideTheSpan)
{
    const Image src = noise(W, H, 9);
    struct Case {
        const char* key;
        std::vector<float> own;
    };
    // Checkpoints each operator must report in this order. Polfilter and AutoRGBTransform have
    // none, so only the range check applies to them.
    const Case cases[] = {{"MP_calcPixelPastell", {0.4f, 0.9f, 1.0f}},
                          {"MP_calcPixelBWcorrection", {0.3f, 0.5f, 0.8f, 0.9f, 1.0f}},
                          {"MP_calcPixelToneCalibrate", {0.9f, 1.0f}}};
    for (const OperatorCase& op : operators()) {
        SCOPED_TRACE(op.key);
        auto rec = op.rec(W, H);
        Image dst(src.size());
        HDRProgressTestSink sink;
        ASSERT_EQ(MP_UI_CalcKernelCPU(op.key, W, H, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6,
                                      rec.get(), 3, 0.0f, 1.0f),
                  0);
        const std::vector<float> got = progressOf(sink);
        for (float g : got) {
            EXPECT_GE(g, 0.0f);
            EXPECT_LE(g, 1.0f + 1e-6f);
        }
        for (const Case& c : cases)
            if (std::string(c.key) == op.key) {
                // Same ordered search as inOrder, but it names the first checkpoint that is
                // missing.
                std::vector<float> own = c.own;
                auto it = got.begin();
                for (float w : own) {
                    it = std::find_if(it, got.end(), [w](float g) { return std::fabs(g - w) < 1e-6f; });
                    EXPECT_TRUE(it != got.end()) << w;
                    if (it == got.end())
                        break;
                    ++it;
                }
                // Every operator with checkpoints must end on a report of 1.0.
                EXPECT_FLOAT_EQ(got.back(), 1.0f);
            }
    }
    // White correction at neutral runs no stage and still reports all five.
    auto neutral = record("MP_calcPixelBWcorrection", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 8);
    Image dst(src.size());
    HDRProgressTestSink sink;
    ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelBWcorrection", W, H, const_cast<unsigned short*>(src.data()),
                                  dst.data(), 6, 6, neutral.get(), 3, 0.0f, 1.0f),
              0);
    // The exact sequence, not only its order: even a neutral run with no stage reports every
    // checkpoint once.
    EXPECT_EQ(progressOf(sink), (std::vector<float>{0.3f, 0.5f, 0.8f, 0.9f, 1.0f}));
    EXPECT_TRUE(inOrder(progressOf(sink), {0.3f, 1.0f}));
}

// ---- Failures --------------------------------------------------------------------------------------------

TEST_F(CompoundColour, FailedScratchOrStageLeavesTheDestinationUntouched)
{
    const Image src = noise(W, H, 13);
    for (const OperatorCase& op : operators()) {
        SCOPED_TRACE(op.key);
        auto good = op.rec(W, H);
        Image expected(src.size());
        // The good run's allocation count sets how many allocations the loop below tries to fail.
        MP_TestResetAllocationCount();
        ASSERT_EQ(run(op.driver, src, expected, good.get()), 0);
        const long allocations = MP_TestAllocationCount();
        ASSERT_GE(allocations, 1);

        // The processed image: -1, nothing written; progress 1.0 only for the operators that report it.
        {
            auto rec = op.rec(W, H);
            Image dst(src.size(), 4321);
            HDRProgressTestSink sink;
            // Fails the run's first allocation, the processed image, before any stage can
            // allocate.
            MP_TestFailAllocations(1);
            EXPECT_EQ(MP_UI_CalcKernelCPU(op.key, W, H, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6,
                                          rec.get(), 3, 0.0f, 1.0f),
                      MP_OUTOFMEMORY);
            MP_TestFailAllocations(0, 0);
            // 4321 is a sentinel: a failed run must not write a single entry of the destination.
            EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](unsigned short v) { return v == 4321; }));
            const std::vector<float> got = progressOf(sink);
            // Pastell, BWcorrection and ToneCalibrate still report 1.0 when the processed image
            // cannot be allocated. Polfilter and AutoRGBTransform report nothing.
            const bool reports = std::string(op.key) == "MP_calcPixelPastell" ||
                                 std::string(op.key) == "MP_calcPixelBWcorrection" ||
                                 std::string(op.key) == "MP_calcPixelToneCalibrate";
            if (reports) {
                EXPECT_EQ(got, std::vector<float>{1.0f});
            } else {
                EXPECT_TRUE(got.empty());
            }
        }
        // Every later allocation, failing alone: either the run still succeeds with the same result (a
        // stage that tolerates it), or it fails and the destination stays as it was.
        int failures = 0;
        // Fails allocation n alone, for each n from 1 to one below the good run's count.
        // Allocation 0, the processed image, was covered above.
        for (long n = 1; n < allocations; ++n) {
            SCOPED_TRACE(n);
            auto rec = op.rec(W, H);
            Image dst(src.size(), 4321);
            // Injection is switched off straight after the run, before any other code allocates.
            MP_TestFailAllocations(1, int(n));
            const int rc = run(op.driver, src, dst, rec.get());
            MP_TestFailAllocations(0, 0);
            if (rc == 0) {
                // A stage that goes on without the block it missed (its own documented fallback).
                EXPECT_FALSE(std::all_of(dst.begin(), dst.end(), [](unsigned short v) { return v == 4321; }));
            } else {
                ++failures;
                EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](unsigned short v) { return v == 4321; }));
            }
        }
        // Each operator has a stage or scratch block whose loss fails the run (LocalContrast's planes,
        // SoftContrast's guide, the gradation stage's table, the curve store, RGBTransform's block).
        EXPECT_GT(failures, 0);
    }
}

TEST_F(CompoundColour, PolfilterReturnsTheFailureOfItsFirstStage)
{
    // LocalContrast is the first stage: its first allocation follows the processed image.
    const Image src = noise(W, H, 17);
    auto rec = record("MP_calcPixelPolfilter", {0.5f, 0.75f, 0.75f}, 3);
    Image dst(src.size(), 99);
    HDRProgressTestSink sink;
    // Fails allocation 1, which for Polfilter is LocalContrast's first block. The driver must pass
    // on the stage's out-of-memory code.
    MP_TestFailAllocations(1, 1);
    EXPECT_EQ(run(MP_MT_calcPixelPolfilter, src, dst, rec.get()), MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](unsigned short v) { return v == 99; }));
}

// ---- Records, in place, registration ---------------------------------------------------------------------

// Everything but the geometry bookkeeping.
void expectSameRecord(const MP_Params& a, const MP_Params& b)
{
    // Works on copies, so the caller's records stay as they are.
    MP_Params x = a, y = b;
    for (MP_Params* p : {&x, &y}) {
        // A run may fill these geometry fields. They are cleared in both copies so that only the
        // rest of the record is compared byte for byte.
        p->geometry_needed = 0;
        std::fill(std::begin(p->geometry_addidx), std::end(p->geometry_addidx), 0);
        std::fill(std::begin(p->geometry_subidx), std::end(p->geometry_subidx), 0);
        p->geometry_addam = p->geometry_subam = 0;
    }
    EXPECT_EQ(std::memcmp(&x, &y, sizeof(MP_Params)), 0);
}

TEST_F(CompoundColour, CallersRecordIsKeptAndInPlaceEqualsOutOfPlace)
{
    const Image src = noise(W, H, 21);
    for (const OperatorCase& op : operators()) {
        SCOPED_TRACE(op.key);
        auto rec = op.rec(W, H);
        // One additive set over the left half, so the blend step prepares and uses the operator's row.
        const int g = MP_getKernelGeometryIdx(op.key);
        ASSERT_GT(g, 0);
        // The set is centred at x 0.25 with radius 0.25 in x, covering x 0..0.5, the left half.
        // Its radius in y is 2 around y 0.5, which covers every row.
        const float set[8] = {1.0f, 0.25f, 2.0f, 1.0f, 0.0f, 1.0f, 0.25f, 0.5f};
        std::copy(set, set + 8, &rec->p[g][0]);
        const MP_Params before = *rec;
        Image out(src.size());
        ASSERT_EQ(run(op.driver, src, out, rec.get()), 0);
        // The run must leave every field except the geometry bookkeeping exactly as the caller set
        // it.
        expectSameRecord(*rec, before);
        // The geometry bookkeeping the run filled shows that the set was seen.
        EXPECT_NE(rec->geometry_needed, 0);

        Image inPlace = src;
        // Starts from the record as it was before the first run, so both runs get the same input.
        auto rec2 = std::make_unique<MP_Params>(before);
        ASSERT_EQ(op.driver(W, H, inPlace.data(), inPlace.data(), 6, 6, rec2.get()), 0);
        EXPECT_TRUE(inPlace == out);
        // The right edge lies outside the set: the source there, after the blend's round trip.
        for (int y = 0; y < H; ++y)
            for (int c = 0; c < 3; ++c) {
                // Column W - 1 lies at about x 0.98, outside the set, so it keeps the source. The
                // blend may round one level down.
                const std::size_t i = (std::size_t(y) * W + (W - 1)) * 3 + c;
                ASSERT_TRUE(out[i] == src[i] || out[i] + 1 == src[i]) << y;
            }
    }
}

TEST_F(CompoundColour, KeysReachTheirDriversThroughTheDispatcher)
{
    const Image src = noise(W, H, 25);
    for (const OperatorCase& op : operators()) {
        SCOPED_TRACE(op.key);
        // The dispatcher must map the key to the same function pointer that the direct call uses.
        EXPECT_EQ(MP_GetDriver(op.key), op.driver);
        auto a = op.rec(W, H);
        auto b = op.rec(W, H);
        Image direct(src.size()), dispatched(src.size());
        ASSERT_EQ(run(op.driver, src, direct, a.get()), 0);
        // The dispatched run uses a separate fresh record, so nothing the direct run left in its
        // record can affect it.
        ASSERT_EQ(MP_UI_CalcKernelCPU(op.key, W, H, const_cast<unsigned short*>(src.data()), dispatched.data(), 6, 6,
                                      b.get(), 3, 0.0f, 1.0f),
                  0);
        EXPECT_TRUE(direct == dispatched);
    }
    // Empty images: nothing allocated, success.
    for (const OperatorCase& op : operators()) {
        auto rec = op.rec(W, H);
        // A one-pixel buffer gives valid pointers even though no pixel is processed.
        Image one(3);
        MP_TestResetAllocationCount();
        // A width of 0 or a negative height must succeed without touching the buffer, and no
        // allocation may happen.
        EXPECT_EQ(op.driver(0, 5, one.data(), one.data(), 6, 6, rec.get()), 0) << op.key;
        EXPECT_EQ(op.driver(5, -1, one.data(), one.data(), 6, 6, rec.get()), 0) << op.key;
        EXPECT_EQ(MP_TestAllocationCount(), 0) << op.key;
    }
}

// ---- Operator list ---------------------------------------------------------------------------------------

using oplist::definitionOf;

TEST_F(CompoundColour, OperatorListDefinitions)
{
    QFile file(QStringLiteral(":/operators/PPOperators.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(&file));

    struct Slider {
        const char* name;
        const char* low;
        const char* high;
        const char* unit;   // null: no unit attribute
        const char* min;
        const char* max;
        double def;
        const char* tooltip;   // null: none
        bool visible;
    };
    struct Def {
        const char* key;
        const char* name;
        const char* type;
        const char* version;
        std::vector<Slider> sliders;
        bool colour;
    };
    // Every white-correction tooltip is this prefix followed by the slider's own label.
    const char* L = "tooltip LI BWcorrection ";
    const std::string t[8] = {std::string(L) + "Weiß",    std::string(L) + "WeißCyan",    std::string(L) + "WeißMagenta",
                              std::string(L) + "WeißGelb", std::string(L) + "Schwarz",     std::string(L) + "SchwarzCyan",
                              std::string(L) + "SchwarzMagenta", std::string(L) + "SchwarzGelb"};
    const std::vector<Def> defs = {
        {"MP_calcPixelPolfilter", "Polfilter", "color", "14",
         {{"Details", "gering", "hoch", "%", "0", "200", 0.5, "tooltip CO Polfilter Details", true},
          {"Lichter", "normal", "hell", "%", "0", "200", 0.75, "tooltip CO Polfilter Licht", true},
          {"Farbe", "gering", "hoch", "%", "0", "200", 0.75, "tooltip CO Polfilter Farbe", true}},
         false},
        {"MP_calcPixelPastell", "Pastellfarben", "color", "14",
         {{"Stärke", "gering", "hoch", "%", "0", "100", 0.75, nullptr, true},
          {"Detailtiefe", "flach", "tief", "%", "0", "100", 0.5, nullptr, true},
          {"Detailgröße", "fein", "grob", "%", "0", "100", 0.5, nullptr, true}},
         false},
        {"MP_calcPixelBWcorrection", "Weißkorrektur", "exposure", "0",
         {{"Weiß", "dunkel", "hell", "%", "-100", "100", 0.5, t[0].c_str(), true},
          {"Cyan", "-", "+", "%", "-100", "100", 0.5, t[1].c_str(), true},
          {"Magenta", "-", "+", "%", "-100", "100", 0.5, t[2].c_str(), true},
          {"Gelb", "-", "+", "%", "-100", "100", 0.5, t[3].c_str(), true},
          {"Schwarz", "dunkel", "hell", "%", "-100", "100", 0.5, t[4].c_str(), true},
          {"Cyan", "-", "+", "%", "-100", "100", 0.5, t[5].c_str(), true},
          {"Magenta", "-", "+", "%", "-100", "100", 0.5, t[6].c_str(), true},
          {"Gelb", "-", "+", "%", "-100", "100", 0.5, t[7].c_str(), true}},
         false},
        {"MP_calcPixelToneCalibrate", "Farbwert kalibrieren", "color", "14",
         {{"Rot", "dunkel", "hell", "‰", "-1000", "1000", 0.5, nullptr, true},
          {"Grün", "dunkel", "hell", "‰", "-1000", "1000", 0.5, nullptr, true},
          {"Blau", "dunkel", "hell", "‰", "-1000", "1000", 0.5, nullptr, true},
          {"Luminanz", "dunkel", "hell", "‰", "-1000", "1000", 0.5, nullptr, true},
          {"Glättung", "-", "+", "‰", "0", "1000", 0.5, nullptr, true},
          {"Anzeige", "aus", "an", nullptr, "0", "1", 0.0, nullptr, false}},
         true},
        {"MP_calcPixelAutoRGBTransform", "RGB Transformation (autom.)", "color", "14",
         {{"Helligkeit", "dunkel", "hell", "‰", "0", "1000", 0.15, nullptr, true},
          {"Iterationen", "5", "11", nullptr, "5", "11", 0.5, nullptr, true}},
         false},
    };
    // The geometry row of each definition, in the same order as defs. It comes after the sliders,
    // the optional colour and the combo. For example ToneCalibrate has 6 sliders, a colour in row
    // 6, the combo in row 7 and its geometry in row 8.
    const int geometryRows[5] = {4, 4, 9, 8, 3};
    for (std::size_t d = 0; d < defs.size(); ++d) {
        const Def& def = defs[d];
        SCOPED_TRACE(def.key);
        int occurrences = 0;
        // Also counts how many operators carry this kernel. The key must appear exactly once.
        const QDomElement op = definitionOf(doc, def.key, &occurrences);
        ASSERT_FALSE(op.isNull());
        EXPECT_EQ(occurrences, 1);
        EXPECT_EQ(op.attribute("name").toStdString(), def.name);
        EXPECT_EQ(op.attribute("type").toStdString(), def.type);
        EXPECT_EQ(op.attribute("version").toStdString(), def.version);
        EXPECT_EQ(op.attribute("visible"), QStringLiteral("1"));
        EXPECT_EQ(op.attribute("pano"), QStringLiteral("1"));
        // None of these four flags may be set on the five operators.
        for (const char* flag : {"precalcSmooth", "readBWpoint", "calcBW", "calcGradation"})
            EXPECT_EQ(op.attribute(flag), QStringLiteral("0")) << flag;

        std::vector<QDomElement> children;
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            children.push_back(e);
        // Expected child count: the sliders, one colour element when present, then the combo and
        // the geometry elements.
        const std::size_t expectedCount = def.sliders.size() + (def.colour ? 1 : 0) + 2;
        ASSERT_EQ(children.size(), expectedCount);
        for (std::size_t i = 0; i < def.sliders.size(); ++i) {
            const Slider& s = def.sliders[i];
            const QDomElement& e = children[i];
            SCOPED_TRACE(s.name);
            EXPECT_EQ(e.tagName(), QStringLiteral("slider"));
            EXPECT_EQ(e.attribute("name").toStdString(), s.name);
            EXPECT_EQ(e.attribute("low").toStdString(), s.low);
            EXPECT_EQ(e.attribute("high").toStdString(), s.high);
            // The unit attribute must be missing exactly where the table gives null. It must not
            // merely be empty.
            EXPECT_EQ(e.hasAttribute("unit"), s.unit != nullptr);
            if (s.unit) {
                EXPECT_EQ(e.attribute("unit").toStdString(), s.unit);
            }
            EXPECT_EQ(e.attribute("min").toStdString(), s.min);
            EXPECT_EQ(e.attribute("max").toStdString(), s.max);
            EXPECT_DOUBLE_EQ(e.attribute("default").toDouble(), s.def);
            EXPECT_EQ(e.hasAttribute("tooltip"), s.tooltip != nullptr);
            if (s.tooltip) {
                EXPECT_EQ(e.attribute("tooltip").toStdString(), s.tooltip);
            }
            // Only the display switch of ToneCalibrate is hidden.
            EXPECT_EQ(e.attribute("visible"), s.visible ? QStringLiteral("1") : QStringLiteral("0"));
        }
        std::size_t next = def.sliders.size();
        if (def.colour) {
            // The colour element comes right after the last slider and is named Farbton, with r, g
            // and b at 0.5.
            const QDomElement& c = children[next++];
            EXPECT_EQ(c.tagName(), QStringLiteral("color"));
            EXPECT_EQ(c.attribute("name"), QStringLiteral("Farbton"));
            for (const char* ch : {"r", "g", "b"})
                EXPECT_DOUBLE_EQ(c.attribute(ch).toDouble(), 0.5) << ch;
        }
        // The combo and the geometry element must be the last two children, in that order.
        EXPECT_EQ(children[next].tagName(), QStringLiteral("combo"));
        EXPECT_EQ(children[next + 1].tagName(), QStringLiteral("geometry"));
        // The geometry element's row in the record is the row the engine reads.
        EXPECT_EQ(int(children.size()) - 1, geometryRows[d]);
        // The engine's geometry row for the key must match the row the list gives.
        EXPECT_EQ(MP_getKernelGeometryIdx(def.key), geometryRows[d]);
    }
}

} // namespace
