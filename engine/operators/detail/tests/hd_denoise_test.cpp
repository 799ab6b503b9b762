// HD non-local-means denoise and sharpen on the CPU: derived values, pass layouts seen through progress, the
// filter against plain loops, flat images, strength 0, fast against full members, sharpening gains, the
// masked operators' steps, failures and registration.

#include "hd_denoise.h"

#include "detail_tables.h"
#include "detail_test_support.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "operator_test_kit.h"
#include "progress_test_kit.h"
#include "progress.h"
#include "slice_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using opkit::Image;

// Ties each registry key to its CPU driver, the record row of its combo (the spline row is always
// the one before it) and whether it denoises, false meaning it sharpens.
struct KeyInfo {
    const char* key;
    MP_DriverFn driver;
    int comboRow;
    int splineRow;
    bool denoise;
};

// Eleven keys. The Iter key has one extra leading row, which puts its combo at row 4, and the two
// masked keys carry five mask rows, which puts their combo at row 8.
const KeyInfo kKeys[] = {
    {"MP_calcPixelDeNoiseHD", MP_MT_calcPixelDeNoiseHD, 3, 2, true},
    {"MP_calcPixelHDSharpen", MP_MT_calcPixelHDSharpen, 3, 2, false},
    {"MP_calcPixelDeNoiseLumHD", MP_MT_calcPixelDeNoiseLumHD, 3, 2, true},
    {"MP_calcPixelHDLumSharpen", MP_MT_calcPixelHDLumSharpen, 3, 2, false},
    {"MP_calcPixelDeNoiseLumIterHD", MP_MT_calcPixelDeNoiseLumIterHD, 4, 3, true},
    {"MP_calcPixelDeNoiseLumUHD", MP_MT_calcPixelDeNoiseLumUHD, 3, 2, true},
    {"MP_calcPixelUHDLumSharpen", MP_MT_calcPixelUHDLumSharpen, 3, 2, false},
    {"MP_calcPixelDeNoiseLumU2HD", MP_MT_calcPixelDeNoiseLumU2HD, 3, 2, true},
    {"MP_calcPixelU2HDLumSharpen", MP_MT_calcPixelU2HDLumSharpen, 3, 2, false},
    {"MP_calcPixelMaskDeNoiseLumHD", MP_MT_calcPixelMaskDeNoiseLumHD, 8, 7, true},
    {"MP_calcPixelMaskHDLumSharpen", MP_MT_calcPixelMaskHDLumSharpen, 8, 7, false},
};

// Only the two Mask keys in kKeys have combo row 8, so this row number alone identifies them.
bool isMasked(const KeyInfo& k) { return k.comboRow == 8; }

// The record as the operator list gives it by default: strength, "Qualität", flat curve, combo (0, 100).
std::unique_ptr<MP_Params> defaultRecord(const KeyInfo& k)
{
    // Quality comes out as 0.195 for U2HD keys, 0.5 for UHD keys and 0.223 for the rest. Those are
    // the values QualityTablesGiveRadii maps to K, L of 2, 10 on the Free table, 2, 15 on Wide and
    // 2, 3 on Standard.
    auto p = opkit::RecordFor(k.key, k.comboRow);
    const std::string key = k.key;
    p->p[0][0] = k.denoise ? 0.3f : 0.5f;
    p->p[1][0] = key.find("U2HD") != std::string::npos ? 0.195f : (key.find("UHD") != std::string::npos ? 0.5f : 0.223f);
    // The Iter key's extra row 2 sits before its spline row 3.
    if (key == "MP_calcPixelDeNoiseLumIterHD") p->p[2][0] = 0.05f;
    // The mask rows hold neutral defaults. Row 4 at 0.5 gives lumAdd 0. Row 3 at 0.1 gives a 5 px
    // smoothing at full scale. Row 6 at 0 shows no overlay. Row 5 at 1.0 reads as inverted for the
    // denoiser, as the row-0 cases of MaskedValues expect.
    if (isMasked(k)) {
        p->p[2][0] = 0.5f;
        p->p[3][0] = 0.1f;
        p->p[4][0] = 0.5f;
        p->p[5][0] = k.denoise ? 1.0f : 0.0f;
        p->p[6][0] = 0.0f;
    }
    // With the curve flat at 1.0, the blend v * r + (1 - v) * c0 in bruteFilter reduces to the
    // filtered value r.
    opkit::SetFlatCurve(*p, k.splineRow, 1.0f);
    return p;
}

// Finds a key by linear strcmp. An unknown key records a non-fatal failure and returns the first
// entry, so the test goes on and reports rather than crashing.
const KeyInfo& info(const char* key)
{
    for (const KeyInfo& k : kKeys)
        if (std::strcmp(k.key, key) == 0) return k;
    ADD_FAILURE() << "unknown key " << key;
    return kKeys[0];
}

// Each test starts from a zeroed progress context. TearDown puts back the saved context, turns off
// forced blending and stops allocation poisoning, so no test's toggles reach the next one.
class HDDeNoise : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureDetailEngine();
        m_progress = MP_DriverProgressContext;
        // A context spanning 0 to 1 lets the progress values read in
        // PassLayoutsSeenThroughProgress be the driver's own fractions, such as 0.25 to 1.0 for
        // four equal passes.
        MP_DriverProgressContext = {0, 0.0f, 1.0f};
    }
    void TearDown() override
    {
        MP_DriverProgressContext = m_progress;
        MP_DetailForceBlend(false);
        MP_TestPoisonAllocations(-1);
    }
    opkit::SettingsGuard m_guard;
    MP_DriverProgress m_progress{};
};

// Compares only the common prefix of both images, so a size mismatch alone does not show here. Two
// empty images give 0.
int maxDiff(const Image& a, const Image& b)
{
    int d = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

// Root mean square over every sample of a. b must be at least as long as a.
double rms(const Image& a, const Image& b)
{
    double s = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double d = double(a[i]) - double(b[i]);
        s += d * d;
    }
    return std::sqrt(s / double(a.size()));
}

// ---- Derived values ----------------------------------------------------------------------------------------

TEST_F(HDDeNoise, QualityTablesGiveRadii)
{
    // Each case names a table set and a quality, with the patch radius K and search radius L
    // expected back.
    struct Case { MP_HDTables tables; float q; int K, L; };
    const Case cases[] = {
        {MP_HDTables::Standard, 0.223f, 2, 3}, {MP_HDTables::Iter, 0.223f, 1, 3},
        {MP_HDTables::Wide, 0.223f, 2, 13},    {MP_HDTables::Free, 0.223f, 2, 11},
        {MP_HDTables::Wide, 0.5f, 2, 15},      {MP_HDTables::Free, 0.195f, 2, 10},
        {MP_HDTables::Standard, 1.0f, 2, 10},  {MP_HDTables::Wide, 1.0f, 2, 20},
        {MP_HDTables::Free, 1.0f, 2, 50},      {MP_HDTables::Standard, 0.0f, 1, 1},
        {MP_HDTables::Standard, 0.12f, 1, 2},  {MP_HDTables::Free, 0.35f, 2, 18},
        // Out of range: the 10-entry tables are never indexed outside, U2HD stays 1..50.
        {MP_HDTables::Standard, 7.0f, 2, 10},  {MP_HDTables::Wide, -3.0f, 2, 11},
        {MP_HDTables::Free, 2.0f, 2, 50},      {MP_HDTables::Free, -1.0f, 2, 1},
        {MP_HDTables::Standard, std::nanf(""), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.tables) << " q " << c.q);
        // Both radii start at -1 so that an output the call leaves unwritten fails the checks.
        int K = -1, L = -1;
        MP_HDRadii(c.tables, c.q, &K, &L);
        EXPECT_EQ(K, c.K);
        EXPECT_EQ(L, c.L);
    }
    EXPECT_EQ(MP_HDQualityIndex(0.223f), 2);
    EXPECT_EQ(MP_HDQualityIndex(0.6f), 5);
}

TEST_F(HDDeNoise, NoiseWidth)
{
    // The worked values fit 0.09 x 0.3^2 + 0.000001 = 0.008101 and 0.27 x 0.09 + 0.000001 =
    // 0.024301. Strength 0 leaves only the 0.000001 floor.
    EXPECT_NEAR(MP_HDNoiseWidth(0.3f, 1.0f, 0.09f), 0.008101f, 1e-8f);
    EXPECT_NEAR(MP_HDNoiseWidth(0.3f, 1.0f, 0.27f), 0.024301f, 1e-8f);
    EXPECT_EQ(MP_HDNoiseWidth(0.0f, 1.0f, 0.09f), 0.000001f);
    // In a quarter-size preview the strength part shrinks by 0.25 x (1 - sqrt(0.75)) = 0.033494.
    const float full = MP_HDNoiseWidth(0.3f, 1.0f, 0.09f) - 0.000001f;
    const float preview = MP_HDNoiseWidth(0.3f, 0.25f, 0.09f) - 0.000001f;
    EXPECT_NEAR(preview / full, 0.033494f, 2e-5f);
}

TEST_F(HDDeNoise, MaskedValues)
{
    auto p = defaultRecord(info("MP_calcPixelMaskDeNoiseLumHD"));
    struct Case { int row; float value; float f; int invert; int overlay; };
    const Case cases[] = {
        {0, 1.0f, 1.75f, 1, 0}, {0, 3.0f, 1.75f, 1, 0},   // row 0 limited: f never above 1.75
        {5, 0.5f, 1.225f, 0, 0}, {5, 0.6f, 1.225f, 1, 0},
        {6, 0.0001f, 1.225f, 1, 1}, {6, 0.0002f, 1.225f, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " = " << c.value);
        // Each case gets its own copy of the default record, so changing one row never carries
        // into the next case.
        auto q = std::make_unique<MP_Params>(*p);
        q->p[c.row][0] = c.value;
        const MP_HDMaskSettings m = MP_HDMaskDerive(q.get());
        EXPECT_FLOAT_EQ(m.strength, c.f);
        EXPECT_EQ(m.invert, c.invert);
        EXPECT_EQ(m.overlay, c.overlay);
    }
    // "Luminanz addieren": sign(t) (2|t|)^2 around the default 0.5; "Maske glätten" in pixels.
    p->p[4][0] = 0.75f;
    p->p[3][0] = 0.1f;
    // The preview factor scales the smoothing radius. Row 3 at 0.1 gives 2.5 px here and 5 px at
    // full size, which is 50 px per unit times the factor.
    p->previewscalingfactor = 0.5f;
    EXPECT_FLOAT_EQ(MP_HDMaskDerive(p.get()).lumAdd, 0.25f);
    EXPECT_FLOAT_EQ(MP_HDMaskDerive(p.get()).smoothRadius, 2.5f);
    p->p[4][0] = 0.0f;
    // With t = 0 - 0.5 = -0.5, the formula gives sign(t)(2 x 0.5)^2 = -1. The earlier 0.75 gave t
    // = 0.25 and (0.5)^2 = 0.25.
    EXPECT_FLOAT_EQ(MP_HDMaskDerive(p.get()).lumAdd, -1.0f);
}

// ---- Pass layouts ------------------------------------------------------------------------------------------

TEST_F(HDDeNoise, PassLayoutsSeenThroughProgress)
{
    // reports lists the leading progress values expected, and an empty list leaves them unchecked.
    // count is the exact number of reports.
    struct Case { const char* key; float q; bool cancelled; std::vector<float> reports; int count; };
    // The wide searches run cancelled: the passes and their reports happen, the costly filtering does not.
    const Case cases[] = {
        {"MP_calcPixelDeNoiseLumHD", 0.223f, false, {0.25f, 0.5f, 0.75f, 1.0f}, 4},
        {"MP_calcPixelDeNoiseLumU2HD", 1.0f, true, {}, 24},
        {"MP_calcPixelDeNoiseLumU2HD", 0.35f, true, {}, 8},
        {"MP_calcPixelDeNoiseLumUHD", 0.5f, true, {}, 4},
        {"MP_calcPixelDeNoiseHD", 0.223f, false, {16.0f / 256, 80.0f / 256, 144.0f / 256, 208.0f / 256}, 4},
        {"MP_calcPixelDeNoiseHD", 0.6f, false, {}, 16},
    };
    const int w = 256, h = 256;
    const Image src = opkit::WithNoise(opkit::Ramp(w, h, 8000, 50000), 600.0, 3u);
    // A single worker keeps the number and order of progress reports deterministic.
    MP_FrameSetThreadCount(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " q " << c.q);
        const KeyInfo& k = info(c.key);
        auto p = defaultRecord(k);
        p->p[1][0] = c.q;
        // The abort flag is set before a cancelled run and cleared right after, so that the
        // following cases and the comparison run go through in full.
        MP_UI_SetAbort(c.cancelled ? 1 : 0);
        // The 0x5A5A fill is a sentinel that reveals any write to the destination.
        Image dst(src.size(), 0x5A5A);
        Image in = src;
        int result = -5;
        const auto values = opkit::ProgressOf([&] { result = k.driver(w, h, in.data(), dst.data(), 6, 6, p.get()); });
        MP_UI_SetAbort(0);
        EXPECT_EQ(result, MP_SUCCESS);
        // ASSERT stops the test here, so the indexed comparisons below never read past the
        // collected values.
        ASSERT_EQ(int(values.size()), c.count);
        for (std::size_t i = 0; i < c.reports.size(); ++i) EXPECT_FLOAT_EQ(values[i], c.reports[i]);
        if (c.cancelled) {
            EXPECT_EQ(dst, Image(src.size(), 0x5A5A)) << "a cancelled run that started no task writes nothing";
        } else {
            // A finished run must give the same bytes as the kit's out-of-place run of the same
            // record, and must visibly change the image.
            EXPECT_EQ(dst, opkit::RunOutOfPlace(k.driver, *p, src, w, h));
            EXPECT_GT(maxDiff(dst, src), 50);
        }
        // The driver must leave its source buffer untouched.
        EXPECT_EQ(in, src);
    }
}

// ---- The filter against plain loops -----------------------------------------------------------------------

// The filter of one pixel written out as plain loops over the clipped patch and the restricted search diamond,
// with the weight table and curve table the driver left.
Image bruteFilter(const Image& src, int w, int h, const MP_Params& p, int K, int L, bool chroma, bool sharpen)
{
    // Pixels are interleaved RGB, three samples per pixel, read as floats. The 65535 scaling below
    // treats them as lying in 0 to 1.
    auto at = [&](int x, int y, int ch) { return MP_UShortToFloat(src[(std::size_t(y) * w + x) * 3 + ch]); };
    auto lum = [&](int x, int y) { return p.lumr * at(x, y, 0) + p.lumg * at(x, y, 1) + p.lumb * at(x, y, 2); };
    // The chroma variants compare each channel on its own, while the luminance variants compare
    // the weighted luminance for every channel.
    auto I = [&](int x, int y, int ch) { return chroma ? at(x, y, ch) : lum(x, y); };
    Image out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The patch offsets are clipped so that the centre pixel's patch stays inside the
            // image. Candidates then reuse the same clipped offsets.
            const int kx0 = std::max(-K, -x), kx1 = std::min(K, w - 1 - x);
            const int ky0 = std::max(-K, -y), ky1 = std::min(K, h - 1 - y);
            std::vector<std::array<int, 2>> patch;
            // The patch is the diamond |dx| + |dy| <= K cut to the clip. Unclipped, K = 2 gives 13
            // offsets and K = 1 gives 5.
            for (int dy = ky0; dy <= ky1; ++dy)
                for (int dx = std::max(kx0, -(K - std::abs(dy))); dx <= std::min(kx1, K - std::abs(dy)); ++dx)
                    patch.push_back({dx, dy});
            float gs = 0.0f;
            // gs, the sum of the Gaussian factors exp(-(dx^2 + dy^2)) over the patch, normalises
            // the distance.
            for (const auto& q : patch) gs += std::exp(-float(q[0] * q[0] + q[1] * q[1]));
            float sw[3] = {}, sc[3] = {};
            // Candidate rows and columns are limited so that every candidate's patch fits in the
            // image. The search is a diamond of half-width n = L - |cy - y|, so an unclipped L
            // gives 2L^2 + 2L + 1 candidates: 25 for L = 3 and 5,101 for L = 50.
            for (int cy = std::max(y - L, -ky0); cy <= std::min(y + L, h - 1 - ky1); ++cy) {
                const int n = L - std::abs(cy - y);
                for (int cx = std::max(x - n, -kx0); cx <= std::min(x + n, w - 1 - kx1); ++cx) {
                    for (int ch = 0; ch < 3; ++ch) {
                        // For luminance variants ich is 0, so all three channels share one
                        // distance and weight, yet each channel averages its own values.
                        const int ich = chroma ? ch : 0;
                        float s = 0.0f;
                        for (const auto& q : patch) {
                            const float d = I(cx + q[0], cy + q[1], ich) - I(x + q[0], y + q[1], ich);
                            s += std::exp(-float(q[0] * q[0] + q[1] * q[1])) * d * d;
                        }
                        const float D = s / gs;
                        // The normalised distance indexes the weight table, capped at its last
                        // entry. For example, D = 0.001 gives index 65.
                        const int index = std::min(65535, int(65535.0f * D));
                        const float wgt = MP_HDWeightTable[index];
                        sw[ch] += wgt;
                        sc[ch] += wgt * at(cx, cy, ch);
                    }
                }
            }
            // The curve is looked up at the centre pixel's luminance, kept to 16 bits by the mask.
            const float v = MP_CurveTable[int(65535.0f * lum(x, y)) & 0xFFFF];
            for (int ch = 0; ch < 3; ++ch) {
                const float c0 = at(x, y, ch), m = sc[ch] / sw[ch];
                float r = m;
                // The chroma variant sharpens with gain 1 as 2 c0 - m. The luminance variant uses
                // c0 + 1.2 (c0 - m), the 1.2 that
                // LuminanceSharpeningIsOnePointTwoTimesChromaSharpening measures.
                if (sharpen) r = chroma ? 2.0f * c0 - m : c0 + 1.2f * (c0 - m);
                float o = v * r + (1.0f - v) * c0;
                // Only sharpening can overshoot the 0 to 1 range. A weighted mean of in-range
                // samples cannot.
                if (sharpen) o = std::clamp(o, 0.0f, 1.0f);
                out[(std::size_t(y) * w + x) * 3 + ch] = MP_FloatToUShort(o);
            }
        }
    return out;
}

TEST_F(HDDeNoise, FilterEqualsPlainLoops)
{
    struct Case { const char* key; float q; int K, L; };
    // Each case pins K and L, so the test also checks which table the driver's quality reads from:
    // Iter for the Iter key, Standard for the rest.
    const Case cases[] = {
        {"MP_calcPixelDeNoiseLumHD", 0.0f, 1, 1},     {"MP_calcPixelDeNoiseLumIterHD", 0.223f, 1, 3},
        {"MP_calcPixelDeNoiseLumIterHD", 0.45f, 1, 5}, {"MP_calcPixelDeNoiseLumHD", 0.223f, 2, 3},
        {"MP_calcPixelDeNoiseLumHD", 0.45f, 2, 5},    {"MP_calcPixelHDLumSharpen", 0.0f, 1, 1},
        {"MP_calcPixelHDLumSharpen", 0.223f, 2, 3},   {"MP_calcPixelHDLumSharpen", 0.45f, 2, 5},
        {"MP_calcPixelDeNoiseHD", 0.0f, 1, 1},        {"MP_calcPixelDeNoiseHD", 0.223f, 2, 3},
        {"MP_calcPixelDeNoiseHD", 0.45f, 2, 5},       {"MP_calcPixelHDSharpen", 0.0f, 1, 1},
        {"MP_calcPixelHDSharpen", 0.45f, 2, 5},
    };
    // At 12 x 9 the clipping of patch and search reaches most pixels for L = 5. At 40 x 30 the
    // interior cases dominate.
    const int sizes[2][2] = {{12, 9}, {40, 30}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.key << " q " << c.q << " on " << w << " x " << h);
            const KeyInfo& k = info(c.key);
            // The two keys without Lum in their names filter each channel separately.
            const bool chroma = k.key == std::string("MP_calcPixelDeNoiseHD") || k.key == std::string("MP_calcPixelHDSharpen");
            // Noise of a size that gives a spread of weights: about a tenth of the noise width.
            const Image src = opkit::WithNoise(opkit::Ramp(w, h, 20000, 40000), chroma ? 9000.0 : 3000.0, 11u);
            auto p = defaultRecord(k);
            // Strength 1 gives the widest noise width the record allows, so the weights spread
            // well at these noise levels.
            p->p[0][0] = 1.0f;
            p->p[1][0] = c.q;
            int K = 0, L = 0;
            MP_HDRadii(k.key == std::string("MP_calcPixelDeNoiseLumIterHD") ? MP_HDTables::Iter : MP_HDTables::Standard,
                       c.q, &K, &L);
            ASSERT_EQ(K, c.K);
            ASSERT_EQ(L, c.L);
            const Image out = opkit::RunOutOfPlace(k.driver, *p, src, w, h);
            const Image ref = bruteFilter(src, w, h, *p, K, L, chroma, !k.denoise);
            // A one-level tolerance absorbs float summation order against the driver.
            EXPECT_LE(maxDiff(out, ref), 1);
            EXPECT_GT(maxDiff(out, src), 50) << "the fixture must be filtered visibly";
        }
    }
}

TEST_F(HDDeNoise, FlatImagesComeBackUpToTheRoundTrip)
{
    // The values cover both ends, byte boundaries and mid-range, plus 100 values from a fixed seed
    // so that any failure repeats.
    std::vector<unsigned short> values = {0, 1, 2, 255, 256, 32767, 32768, 65534, 65535};
    std::mt19937 gen(5u);
    std::uniform_int_distribution<int> dist(0, 65535);
    for (int i = 0; i < 100; ++i) values.push_back(static_cast<unsigned short>(dist(gen)));
    const int w = 16, h = 16;
    for (const char* key : {"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseHD"}) {
        const KeyInfo& k = info(key);
        auto p = defaultRecord(k);
        for (const unsigned short v : values) {
            SCOPED_TRACE(testing::Message() << key << " value " << v);
            const Image out = opkit::RunOutOfPlace(k.driver, *p, opkit::Uniform(w, h, {v, v, v}), w, h);
            for (const unsigned short o : out) {
                // o is promoted to int, so o + 1 cannot wrap. Each sample must come back exact or
                // one level low, and exact at 0 and 65535.
                ASSERT_TRUE(o == v || o + 1 == v) << o;
                if (v == 0 || v == 65535) ASSERT_EQ(o, v);
            }
        }
    }
}

TEST_F(HDDeNoise, StrengthZeroKeepsFullRangeNoiseButSmoothsTinyNoise)
{
    const int w = 24, h = 18;
    const Image loud = opkit::Noise(w, h, 9u);
    // Within about 256 levels a candidate's distance index is still 0, so it weighs fully.
    const Image quiet = opkit::WithNoise(opkit::Uniform(w, h, {30000, 30000, 30000}), 40.0, 9u);
    for (const KeyInfo& k : kKeys) {
        // Only the plain denoisers are checked. Sharpening and masked blending would change even a
        // perfectly weighted result.
        if (!k.denoise || isMasked(k)) continue;
        SCOPED_TRACE(k.key);
        auto p = defaultRecord(k);
        p->p[0][0] = 0.0f;
        // At the 0.000001 floor, candidates in full-range noise are too far off to weigh, so only
        // the centre pixel counts.
        EXPECT_LE(maxDiff(opkit::RunOutOfPlace(k.driver, *p, loud, w, h), loud), 1);
        // Tiny noise must lose at least half its RMS even at strength 0.
        EXPECT_LT(rms(opkit::RunOutOfPlace(k.driver, *p, quiet, w, h), opkit::Uniform(w, h, {30000, 30000, 30000})),
                  0.5 * rms(quiet, opkit::Uniform(w, h, {30000, 30000, 30000})));
    }
}

TEST_F(HDDeNoise, FastMembersEqualFullMembersAndThreadCountsAgree)
{
    const int w = 31, h = 23;
    const Image src = opkit::WithNoise(opkit::Ramp(w, h, 1000, 64000), 2500.0, 21u);
    for (const KeyInfo& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto p = defaultRecord(k);
        // Strength 0.8 makes the output differ from the source, so an equal pair cannot come from
        // two untouched copies.
        p->p[0][0] = 0.8f;
        MP_DetailForceBlend(false);
        const Image fast = opkit::RunChecked(k.driver, *p, src, w, h);
        MP_DetailForceBlend(true);
        const Image full = opkit::RunChecked(k.driver, *p, src, w, h);
        MP_DetailForceBlend(false);
        // The fast path and the forced full blend must agree to the byte for every key.
        EXPECT_EQ(fast, full);
        EXPECT_GT(maxDiff(fast, src), 50);
    }
}

TEST_F(HDDeNoise, FullPathKeepsPixelsOutsideTheGeometry)
{
    const int w = 20, h = 16;
    const Image src = opkit::WithNoise(opkit::Ramp(w, h, 5000, 60000), 3000.0, 2u);
    for (const KeyInfo& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto p = defaultRecord(k);
        p->p[0][0] = 1.0f;
        // The geometry set goes into the row after the combo. It covers only the top-left, so the
        // whole bottom-right quadrant lies outside it.
        const float set[8] = {1.0f, 0.25f, 0.25f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f};   // additive, top-left, hard
        std::copy(set, set + 8, p->p[k.comboRow + 1]);
        const Image out = opkit::RunChecked(k.driver, *p, src, w, h);
        for (int y = h / 2; y < h; ++y)
            for (int x = w / 2; x < w; ++x)
                for (int ch = 0; ch < 3; ++ch) {
                    const int s = opkit::PixelAt(src, w, x, y)[ch], o = opkit::PixelAt(out, w, x, y)[ch];
                    if (!isMasked(k)) {
                        // Unmasked keys keep the source there exactly, apart from the store's own
                        // conversion of the value.
                        ASSERT_EQ(o, opkit::storeOf(static_cast<unsigned short>(s))) << x << "," << y;
                    } else {
                        // The processed image keeps the source there; the mask blend at f = 1.75 then moves
                        // the truncation's one level by up to 1.75 levels.
                        ASSERT_LE(std::abs(o - s), 2) << x << "," << y;
                    }
                }
        EXPECT_GT(maxDiff(out, src), 50);
    }
}

TEST_F(HDDeNoise, DenoiseLowersTheErrorAgainstTheCleanImage)
{
    // Wide enough that the one-sided searches near the left and right edges, which pull a pixel along the ramp,
    // stay a small share of the image.
    const int w = 128, h = 96;
    // A grey ramp with a +12000 step from x = 2w/3 gives each denoiser both a smooth region and an
    // edge to preserve.
    Image clean = opkit::Ramp(w, h, 20000, 34000);
    for (int y = 0; y < h; ++y)
        for (int x = 2 * w / 3; x < w; ++x) {
            const unsigned short v = static_cast<unsigned short>(opkit::PixelAt(clean, w, x, y)[0] + 12000);
            opkit::SetPixel(clean, w, x, y, {v, v, v});
        }
    const Image noisy = opkit::WithNoise(clean, 655.0, 17u);
    const double before = rms(noisy, clean);
    for (const KeyInfo& k : kKeys) {
        if (!k.denoise) continue;
        SCOPED_TRACE(k.key);
        auto p = defaultRecord(k);
        const Image out = opkit::RunOutOfPlace(k.driver, *p, noisy, w, h);
        // Each denoiser at its default record must cut the error by at least 5 %.
        EXPECT_LT(rms(out, clean), 0.95 * before);
    }
}

TEST_F(HDDeNoise, LuminanceSharpeningIsOnePointTwoTimesChromaSharpening)
{
    const int w = 16, h = 10;
    const Image edge = opkit::StepEdge(w, h, 24000, 40000);
    const float s = 0.5f;
    auto lum = defaultRecord(info("MP_calcPixelHDLumSharpen"));
    auto chroma = defaultRecord(info("MP_calcPixelHDSharpen"));
    // The noise width goes as the table factor times s^2. Using s x sqrt(3) with factor 0.09
    // matches s with 0.27. For s = 0.5 that is 0.866, so the cap at 1 does not apply.
    lum->p[0][0] = s * std::sqrt(3.0f) > 1.0f ? 1.0f : s * std::sqrt(3.0f);
    chroma->p[0][0] = s;
    // Equal noise widths: 0.09 x 3 s^2 = 0.27 s^2.
    ASSERT_NEAR(MP_HDNoiseWidth(lum->p[0][0], 1.0f, 0.09f), MP_HDNoiseWidth(s, 1.0f, 0.27f), 1e-6f);
    const Image a = opkit::RunOutOfPlace(MP_MT_calcPixelHDLumSharpen, *lum, edge, w, h);
    const Image b = opkit::RunOutOfPlace(MP_MT_calcPixelHDSharpen, *chroma, edge, w, h);
    int moved = 0;
    for (std::size_t i = 0; i < edge.size(); ++i) {
        const double dl = double(a[i]) - double(edge[i]);
        const double dc = double(b[i]) - double(edge[i]);
        // Per sample, the luminance change must be 1.2 times the chroma change, within 2 levels.
        EXPECT_NEAR(dl, 1.2 * dc, 2.0) << i;
        if (std::abs(dc) > 100.0) ++moved;
    }
    EXPECT_GT(moved, 0) << "the edge must be sharpened";
    // Both clamp: an edge from black to white stays black and white.
    const Image hard = opkit::StepEdge(w, h, 0, 65535);
    lum->p[0][0] = 1.0f;
    chroma->p[0][0] = 1.0f;
    EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelHDLumSharpen, *lum, hard, w, h), hard);
    EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelHDSharpen, *chroma, hard, w, h), hard);
}

// ---- Masked operators --------------------------------------------------------------------------------------

TEST_F(HDDeNoise, MaskBlendWorkedValues)
{
    // The expected values fit out = s + f x (k / 65535) x (p - s), truncated and clamped to 0 to
    // 65535. For example, 10000 + 1.75 x 10000 = 27500 becomes 27499, 20000 - 1.75 x 15000 clamps
    // to 0, and mask 0 keeps 20000.
    struct Case { unsigned short s, p, k; float f; unsigned short out; };
    const Case cases[] = {
        {10000, 20000, 65535, 1.0f, 19999}, {10000, 20000, 65535, 1.75f, 27499},
        {20000, 10000, 65535, 1.0f, 10000}, {20000, 10000, 65535, 1.75f, 2500},
        {20000, 5000, 65535, 1.75f, 0},     {20000, 5000, 0, 1.75f, 20000},
        {60000, 65535, 65535, 1.75f, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s << " " << c.p << " " << c.k << " " << c.f);
        const unsigned short src[3] = {c.s, c.s, c.s};
        const unsigned short processed[3] = {c.p, c.p, c.p};
        const unsigned short mask[1] = {c.k};
        unsigned short out[3] = {1, 1, 1};
        // A one-pixel context is filled with only the buffers the blend slice reads. valueBuffer
        // holds the mask, one value per pixel.
        MP_HDContext ctx;
        ctx.width = 1;
        ctx.height = 1;
        ctx.sourcePixels = src;
        ctx.hdProcessed = processed;
        ctx.valueBuffer = mask;
        ctx.imagePixels = out;
        ctx.hdMaskStrength = c.f;
        auto rec = opkit::Record(8);
        // The task covers the single pixel, from index 0 up to but not including 1.
        TaskFuncParams t{};
        t.start = 0;
        t.end = 1;
        t.params = rec.get();
        t.context = &ctx;
        MP_MT_HDMaskBlendSlice(t);
        for (const unsigned short o : out) EXPECT_EQ(o, c.out);
    }
}

// Left half flat, right half textured: the detail mask tells them apart.
Image halfTextured(int w, int h)
{
    Image img = opkit::Uniform(w, h, {30000, 30000, 30000});
    // Noise of 6000 levels on the right half only gives the detail mask a clear difference between
    // the halves.
    const Image noise = opkit::WithNoise(img, 6000.0, 4u);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x) opkit::SetPixel(img, w, x, y, opkit::PixelAt(noise, w, x, y));
    return img;
}

TEST_F(HDDeNoise, MaskOverlayAndInversion)
{
    const int w = 32, h = 24;
    const Image src = halfTextured(w, h);
    for (const char* key : {"MP_calcPixelMaskDeNoiseLumHD", "MP_calcPixelMaskHDLumSharpen"}) {
        SCOPED_TRACE(key);
        const KeyInfo& k = info(key);
        auto p = defaultRecord(k);
        p->p[6][0] = 0.0f;
        const Image none = opkit::RunChecked(k.driver, *p, src, w, h);
        p->p[6][0] = 0.0001f;   // 14-bit strength 1: no overlay
        EXPECT_EQ(opkit::RunChecked(k.driver, *p, src, w, h), none);

        // Row 6 at 1.0 shows the mask itself as grey. Rows 5 at 0.5 and 0.6 toggle inversion, as
        // in MaskedValues.
        p->p[6][0] = 1.0f;
        p->p[5][0] = 0.5f;
        const Image shown = opkit::RunChecked(k.driver, *p, src, w, h);
        p->p[5][0] = 0.6f;
        const Image inverted = opkit::RunChecked(k.driver, *p, src, w, h);
        long darkerLeft = 0, darkerRight = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const opkit::Rgb a = opkit::PixelAt(shown, w, x, y), b = opkit::PixelAt(inverted, w, x, y);
                ASSERT_TRUE(a[0] == a[1] && a[1] == a[2]) << "the full overlay is grey at " << x << "," << y;
                ASSERT_TRUE(b[0] == b[1] && b[1] == b[2]);
                // Complemented mask: mask' = 65535 - mask, so the sum of both grey images is about white.
                EXPECT_NEAR(int(a[0]) + int(b[0]), 65535, 800) << x << "," << y;
                (x < w / 2 ? darkerLeft : darkerRight) += a[0];
            }
        // The textured half must show brighter than the flat half when the mask is not inverted.
        EXPECT_LT(darkerLeft, darkerRight) << "without inversion the textured half shows bright";
    }
}

TEST_F(HDDeNoise, MaskSmoothingThresholds)
{
    const int w = 32, h = 24;
    const Image src = halfTextured(w, h);
    const KeyInfo& k = info("MP_calcPixelMaskDeNoiseLumHD");
    auto p = defaultRecord(k);
    p->p[6][0] = 1.0f;   // show the mask so its smoothing is seen directly
    // Row 3 at 0 gives the unsmoothed mask that the later radii are compared against.
    p->p[3][0] = 0.0f;
    const Image zero = opkit::RunOutOfPlace(k.driver, *p, src, w, h);
    // 0.0005 gives 0.025 px, which must leave the mask exactly as it was.
    p->p[3][0] = 0.0005f;
    EXPECT_EQ(opkit::RunOutOfPlace(k.driver, *p, src, w, h), zero);
    p->p[3][0] = 0.01f;   // 0.5 px: normalised once more, but a blur below 1 px does nothing
    EXPECT_EQ(opkit::RunOutOfPlace(k.driver, *p, src, w, h), zero);
    p->p[3][0] = 0.1f;    // 5 px
    EXPECT_NE(opkit::RunOutOfPlace(k.driver, *p, src, w, h), zero);
}

TEST_F(HDDeNoise, ColourMapOnlyWithAPowerBit)
{
    const int w = 24, h = 18;
    Image src = opkit::Noise(w, h, 8u);
    for (std::size_t i = 0; i < src.size(); i += 3) src[i] = static_cast<unsigned short>(src[i] / 4);   // coloured
    for (const char* key : {"MP_calcPixelMaskDeNoiseLumHD", "MP_calcPixelMaskHDLumSharpen"}) {
        SCOPED_TRACE(key);
        const KeyInfo& k = info(key);
        auto p = defaultRecord(k);
        p->p[6][0] = 1.0f;
        // Options 0 give the plain run. 0x100 must change the output, while 0x10 must not.
        MP_UI_SetVariantOptions(0);
        const Image plain = opkit::RunOutOfPlace(k.driver, *p, src, w, h);
        MP_UI_SetVariantOptions(0x100);
        EXPECT_NE(opkit::RunOutOfPlace(k.driver, *p, src, w, h), plain);
        // The map is allocated but never written without a power bit: poisoned memory must not show.
        MP_TestPoisonAllocations(0xA5);
        MP_UI_SetVariantOptions(0x10);
        EXPECT_EQ(opkit::RunOutOfPlace(k.driver, *p, src, w, h), plain);
        MP_TestPoisonAllocations(-1);
        // A map that cannot be allocated: the record's weights serve (allocations: float image, processed
        // image, search scratch, two masks, then the map).
        MP_UI_SetVariantOptions(0x100);
        // Refusing allocation 5, the sixth in the comment's list and so the map, must fall back to
        // the plain result, not fail the run.
        MP_TestFailAllocations(1, 5);
        EXPECT_EQ(opkit::RunOutOfPlace(k.driver, *p, src, w, h), plain);
        MP_TestFailAllocations(0, 0);
        MP_UI_SetVariantOptions(0);
    }
}

// ---- Failures, sizes, registration -------------------------------------------------------------------------

TEST_F(HDDeNoise, RefusedMemoryLeavesTheDestination)
{
    const int w = 20, h = 14;
    const Image src = opkit::Noise(w, h, 6u);
    for (const KeyInfo& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto p = defaultRecord(k);
        // Fail each allocation in turn until the run succeeds.
        bool succeeded = false;
        // Attempts go up to index 11, so a driver that still needed a twelfth allocation would
        // fail the final EXPECT_TRUE.
        for (int first = 0; first < 12 && !succeeded; ++first) {
            SCOPED_TRACE(testing::Message() << "allocation " << first << " refused");
            MP_ClearBuffer();
            MP_TestFailAllocations(1, first);
            Image in = src;
            Image dst(src.size(), 0x5A5A);
            const int r = k.driver(w, h, in.data(), dst.data(), 6, 6, p.get());
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(in, src);
            // A run either succeeds and writes the destination, or reports MP_OUTOFMEMORY and
            // leaves the sentinel in place.
            if (r == MP_SUCCESS) {
                succeeded = true;
                EXPECT_NE(dst, Image(src.size(), 0x5A5A));
            } else {
                EXPECT_EQ(r, MP_OUTOFMEMORY);
                EXPECT_EQ(dst, Image(src.size(), 0x5A5A));
            }
            if (first == 0) EXPECT_EQ(r, MP_OUTOFMEMORY) << "the first allocation is always needed";
        }
        EXPECT_TRUE(succeeded);
    }
}

// The masked operators blur their detail mask: each allocation of a run refused in turn, that blur's among
// them, fails the run with the picture as it was, in and out of place.
TEST_F(HDDeNoise, MaskedOperatorsFailOnEveryRefusedAllocation)
{
    const int w = 40, h = 30;
    const Image src = opkit::Noise(w, h, 8u);
    for (const KeyInfo& k : kKeys) {
        if (!isMasked(k))
            continue;
        SCOPED_TRACE(k.key);
        auto p = defaultRecord(k);
        // Radii below 1 px skip the blur, as MaskSmoothingThresholds shows, so the default record
        // must reach 1 px for the blur's allocation to be among those refused.
        ASSERT_GE(MP_HDMaskDerive(p.get()).smoothRadius, 1.0f) << "the record must blur the mask";
        // The helper's returned count must be at least 6 for each masked key.
        EXPECT_GE(opkit::ExpectRefusalsFailOrChangeNothing(k.driver, *p, src, w, h), 6);
    }
}

TEST_F(HDDeNoise, EmptyImagesWriteNothing)
{
    // A zero width or zero height must succeed and leave all 48 sentinel samples unchanged.
    Image src(3 * 16, 1000), dst(3 * 16, 0x5A5A);
    for (const KeyInfo& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto p = defaultRecord(k);
        EXPECT_EQ(k.driver(0, 16, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(k.driver(16, 0, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(dst, Image(3 * 16, 0x5A5A));
    }
}

TEST_F(HDDeNoise, EveryKeyRunsThroughTheDispatcher)
{
    const int w = 32, h = 24;
    const Image src = opkit::Noise(w, h, 12u);
    for (const KeyInfo& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto p = defaultRecord(k);
        Image in = src, dst(src.size(), 0x5A5A);
        // The CPU dispatcher, called by key, must give the same bytes as calling the driver
        // directly and must leave the input unchanged.
        EXPECT_EQ(MP_UI_CalcKernelCPU(k.key, w, h, in.data(), dst.data(), 6, 6, p.get(), 0, 0.0f, 1.0f), MP_SUCCESS);
        EXPECT_EQ(dst, opkit::RunOutOfPlace(k.driver, *p, src, w, h));
        EXPECT_EQ(in, src);
    }
}

}   // namespace
