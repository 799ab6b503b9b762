// Time of day, season and flash: the hour and season values, the integer pixel map, the chained season
// operators and what they receive, the seeded bolt, its aura, the timing lines and the failures.

#include "daylight_flash.h"
#include "detail_test_support.h"
#include "operator_families.h"
#include "operator_test_kit.h"
#include "progress_test_kit.h"

#include "dispatch.h"
#include "geometry_sets.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Dispatcher keys. The first three name the operators under test. The last three name the slots
// the season chains, which the season tests replace and restore.
const char* const kDaytime = "MP_calcPixelDaytime";
const char* const kYeartime = "MP_calcPixelYeartime";
const char* const kFlash = "MP_calcPixelFlash";
const char* const kPalette = "MP_calcPixelColorPalette";
const char* const kTemperature = "MP_calcPixelColorTemperature";
const char* const kLightShadow = "MP_calcPixelLightShadow";

// List defaults.
std::unique_ptr<MP_Params> daytimeRecord(float hour = 0.65f)
{
    // Row 0 holds the hour slider. Row 1 holds a flat curve at level 1, which DaytimePixelMap
    // varies as the mask level (1 is the full mask, 0 leaves only the normalising curve).
    auto p = opkit::Record(2);
    p->p[0][0] = hour;
    opkit::SetFlatCurve(*p, 1, 1.0f);
    return p;
}

// Row 0 holds the day slider. Tests add row 1 (entry 1 is the opacity in percent, so 50 mixes
// half) and a geometry set in row 2 when they need them.
std::unique_ptr<MP_Params> seasonRecord(float day = 0.5f)
{
    auto p = opkit::Record(1);
    p->p[0][0] = day;
    return p;
}

std::unique_ptr<MP_Params> flashRecord()
{
    // Eight rows. Rows 0 to 5 take one value each, row 6 takes the bolt's line, row 7 a few
    // entries, and rows 8 (method, opacity) and 9 (geometry sets) stay as Record leaves them.
    auto p = opkit::Record(8);
    // In order: radius factor (0.25 gives 0.25 x 15 + 1 = 4.75), energy, branching, aura size (0.1
    // gives trunc(100 x 0.45 x 0.1) = 4 on a 100 pixel image), row 4, and variation (0 means no
    // reseed).
    const float rows[] = {0.25f, 0.75f, 0.20f, 0.5f, 0.5f, 0.0f};
    for (int k = 0; k < 6; ++k) p->p[k][0] = rows[k];
    // Start x, start y, end x, end y as fractions of the image. MP_FlashValuesOf maps each through
    // 1.04 v - 0.02, so 0.10 becomes 0.084 and 0.80 becomes 0.812.
    const float line[4] = {0.5f, 0.10f, 0.5f, 0.80f};
    std::memcpy(p->p[6], line, sizeof line);
    p->p[7][2] = 0.31f;
    p->p[7][3] = 0.31f;
    p->p[7][4] = 0.35f;
    return p;
}

// One hard set of the geometry row: {mode, radius x, radius y, hardness, shape, opacity, centre x, centre y}.
void putSet(MP_Params& p, int row, int set, std::array<float, 8> values)
{
    // Set k occupies floats 8k to 8k + 7 of the row, so set 0 overwrites the first eight floats
    // and leaves the rest of the row alone.
    std::memcpy(&p.p[row][8 * set], values.data(), sizeof(float) * 8);
}
// Radii of 2 around the centre (0.5, 0.5), at full hardness and opacity, reach past every edge.
// The set therefore covers each pixel, and a blend through it must match the unblended result.
const std::array<float, 8> kWholeImage{1.0f, 2.0f, 2.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f};

class DaylightOperators : public testing::Test {
protected:
    void SetUp() override
    {
        // Every test needs the detail engine's drivers registered before it dispatches by key.
        EnsureDetailEngine();
        MP_AddOperatorFamilyRegistrars();   // season chains the tonal and curve families
        // The progress context is saved here and put back in TearDown. Each test therefore starts
        // from the same context, and whatever a test reports cannot leak into the next.
        m_progress = MP_DriverProgressContext;
        MP_DriverProgressContext = {0, 0.0f, 1.0f};
        // The weights are saved and replaced by three near-thirds summing to 1. With them a grey
        // of 32897 has an average luminance of exactly 0.5, which the daytime expectations rely
        // on.
        MP_UI_GetLuminanceWeights(&m_weights[0], &m_weights[1], &m_weights[2]);
        MP_UI_SetLuminanceWeights(0.3333f, 0.3334f, 0.3333f);
    }
    void TearDown() override
    {
        // Restored in the reverse order of SetUp, so the saved values from before the test win.
        MP_DriverProgressContext = m_progress;
        MP_UI_SetLuminanceWeights(m_weights[0], m_weights[1], m_weights[2]);
        // The trace callbacks capture locals of the test by reference. Clearing them keeps a later
        // flash run from calling into a finished test's frame.
        MP_FlashSetTrace({});
    }
    opkit::SettingsGuard m_guard;
    MP_DriverProgress m_progress{};
    float m_weights[3] = {};
};

// ---- Registration ------------------------------------------------------------------------------------

TEST_F(DaylightOperators, KeysRunThroughTheDispatcher)
{
    const int w = 20, h = 14;
    const opkit::Image src = opkit::Noise(w, h, 75u);
    struct Case {
        const char* key;
        std::unique_ptr<MP_Params> record;
    } cases[] = {{kDaytime, daytimeRecord()}, {kYeartime, seasonRecord()}, {kFlash, flashRecord()}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Every output sample starts as 0x5A5A. Any sample an operator leaves unwritten keeps that
        // pattern and is counted below.
        opkit::Image in = src, out(src.size(), 0x5A5A);
        // Captured so the operators' timing lines stay out of the test log. The text itself is
        // discarded.
        testing::internal::CaptureStdout();
        // The two 6s are bytes per pixel on both sides: three 16-bit channels.
        const int rc = MP_UI_CalcKernelCPU(c.key, w, h, in.data(), out.data(), 6, 6, c.record.get(), 0, 0.0f, 1.0f);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(rc, MP_SUCCESS);
        // Noise input gives each of the three operators something to change, so an output equal to
        // the source means the key reached no work.
        EXPECT_NE(out, src);
        EXPECT_EQ(std::count(out.begin(), out.end(), 0x5A5A), 0) << "a sample was left unwritten";
    }
}

TEST_F(DaylightOperators, ThreadCountAndInPlaceDoNotChangeTheResult)
{
    const int w = 67, h = 45;
    const opkit::Image src = opkit::Noise(w, h, 7u);
    testing::internal::CaptureStdout();
    // RunChecked does the comparing; the body only picks records. They cover the plain path, a
    // blended daytime path, the season chain, and flash with and without a blend method.
    opkit::RunChecked(MP_MT_calcPixelDaytime, *daytimeRecord(), src, w, h);
    auto blended = daytimeRecord();
    // Row 2 is set as method 3 at 60 %, so the blended daytime path is compared too.
    blended->p[2][0] = 3.0f;
    blended->p[2][1] = 60.0f;
    opkit::RunChecked(MP_MT_calcPixelDaytime, *blended, src, w, h);
    opkit::RunChecked(MP_MT_calcPixelYeartime, *seasonRecord(0.3f), src, w, h);
    opkit::RunChecked(MP_MT_calcPixelFlash, *flashRecord(), src, w, h);
    auto flashBlend = flashRecord();
    // Flash's row 8 entry 0 is the layer method; a nonzero value takes the blend path.
    flashBlend->p[8][0] = 1.0f;
    opkit::RunChecked(MP_MT_calcPixelFlash, *flashBlend, src, w, h);
    testing::internal::GetCapturedStdout();
}

// ---- Time of day -------------------------------------------------------------------------------------

TEST_F(DaylightOperators, HourValues)
{
    struct Case {
        float slider;
        float h;
        int i;
        float f, brightness, exponent, temperature, kelvin;
        float gain[3];
        int g;
        int factor[3];
    };
    const Case cases[] = {
        // Noon: E just below 1, so it is not squared.
        {0.5f, 11.9988f, 11, 0.9988f, 1.000012f, 0.99998802f, 0.3538f, 6483.9f, {1.0f, 0.99576f, 1.0f}, 16360,
         {16360, 16430, 16360}},
        // Midnight: no daylight, E = 1.995 squared.
        {0.0f, 0.0f, 0, 0.0f, 0.0f, 3.98002505f, 0.25f, 4875.0f, {1.0f, 0.784977f, 0.617318f}, 13119,
         {13119, 16642, 19389}},
    };
    // For each slider every derived value is checked. The hour h splits into the whole hour i and
    // the fraction f (11.9988 gives 11 and 0.9988), followed by brightness, exponent E,
    // temperature and its kelvin, the per-channel gains, and the integer g and factors.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        const MP_DaytimeValues v = MP_DaytimeValuesOf(c.slider);
        EXPECT_NEAR(v.h, c.h, 1e-4f);
        EXPECT_EQ(v.i, c.i);
        EXPECT_NEAR(v.f, c.f, 1e-4f);
        EXPECT_NEAR(v.brightness, c.brightness, 1e-5f);
        EXPECT_NEAR(v.exponentE, c.exponent, 1e-5f);
        EXPECT_NEAR(v.temperature, c.temperature, 1e-6f);
        EXPECT_NEAR(v.kelvin, c.kelvin, 0.05f);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(v.gain[k], c.gain[k], 1e-5f) << "channel " << k;
        EXPECT_EQ(v.g, c.g);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(v.factor[k], c.factor[k]) << "channel " << k;
    }
}

TEST_F(DaylightOperators, HourSliderOutsideItsRangeIsClamped)
{
    // Each pair is an out-of-range slider and the value it must behave like: above 1 acts as 1,
    // below 0 and NaN act as 0.
    const float pairs[][2] = {{1.5f, 1.0f}, {-0.5f, 0.0f}, {NAN, 0.0f}};
    const opkit::Image src = opkit::Noise(9, 7, 3u);
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        const MP_DaytimeValues a = MP_DaytimeValuesOf(pair[0]), b = MP_DaytimeValuesOf(pair[1]);
        EXPECT_EQ(a.i, b.i);
        EXPECT_EQ(a.exponentE, b.exponentE);
        EXPECT_EQ(a.factor[1], b.factor[1]);
        // Besides the derived values, the whole image must match, so no part of the pixel path
        // reads the raw slider.
        EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelDaytime, *daytimeRecord(pair[0]), src, 9, 7),
                  opkit::RunOutOfPlace(MP_MT_calcPixelDaytime, *daytimeRecord(pair[1]), src, 9, 7));
    }
    // The last hour interpolates towards entry 24.
    const MP_DaytimeValues last = MP_DaytimeValuesOf(1.0f);
    // At the top end i stays 23 rather than 24, and brightness there is 0, the same as midnight's.
    EXPECT_EQ(last.i, 23);
    EXPECT_NEAR(last.brightness, 0.0f, 1e-6f);
}

TEST_F(DaylightOperators, DaytimePixelMap)
{
    // Grey 32897 has an average luminance of exactly 0.5, so the normalising curve is the identity.
    struct Case {
        const char* what;
        float hour;
        float maskLevel;
        opkit::Rgb out;
    };
    // Each pixel of the uniform grey must land within 1 of the listed colour in every channel, at
    // every position.
    const Case cases[] = {
        {"noon, full mask", 0.5f, 1.0f, {32846, 32987, 32846}},
        {"midnight, full mask", 0.0f, 1.0f, {1740, 4488, 8244}},
        {"noon, mask 0: the normalising curve alone, scaled by 32767 / 32768", 0.5f, 0.0f, {32895, 32895, 32895}},
    };
    const int w = 16, h = 12;
    // A uniform image makes every pixel share one expected value, so a single wrong band or column
    // shows up.
    const opkit::Image src = opkit::Uniform(w, h, {32897, 32897, 32897});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = daytimeRecord(c.hour);
        opkit::SetFlatCurve(*p, 1, c.maskLevel);
        const opkit::Image out = opkit::RunChecked(MP_MT_calcPixelDaytime, *p, src, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const opkit::Rgb px = opkit::PixelAt(out, w, x, y);
                for (int k = 0; k < 3; ++k)
                    ASSERT_LE(std::abs(int(px[std::size_t(k)]) - int(c.out[std::size_t(k)])), 1)
                        << "pixel " << x << ", " << y << " channel " << k << ": " << px[std::size_t(k)];
            }
    }
}

TEST_F(DaylightOperators, DaytimeTablesFollowTheExponentsAndTheMask)
{
    const int w = 8, h = 8;
    auto p = daytimeRecord(0.0f);
    // A flat curve at 0.5 makes the mask table constant.
    opkit::SetFlatCurve(*p, 1, 0.5f);
    opkit::RunOutOfPlace(MP_MT_calcPixelDaytime, *p, opkit::Uniform(w, h, {32897, 32897, 32897}), w, h);
    // The accessors expose the tables built by the most recent run. They are read after each run
    // and reflect only that run.
    const int* mask = MP_DaytimeMaskTableData();
    const int* pow = MP_DaytimePowTableData();
    const float* gamma = MP_DaytimeGammaTableData();
    // The checks sample both ends and two interior points of the 65536 entries.
    for (const int i : {0, 1, 20000, 65535}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mask[i], 16383);   // trunc(0.5 x 32767)
        // Midnight's E, 1.995 squared; the average luminance 0.5 makes the gamma curve the identity.
        EXPECT_NEAR(pow[i], 65535.0 * std::pow(i / 65535.0, 3.98002505), 1.0);
        EXPECT_NEAR(gamma[i], float(i), 0.02f);
    }
    // The top entry must be exactly 65535. The power curve maps full scale to full scale without
    // rounding below it.
    EXPECT_EQ(pow[65535], 65535);

    // A dark image (average luminance about 0.2): A about 0.66 brightens before the hour darkens.
    opkit::RunOutOfPlace(MP_MT_calcPixelDaytime, *p, opkit::Uniform(w, h, {13107, 13107, 13107}), w, h);
    // With an average of 13107 / 65535 = 0.2, the expected exponent is (0.2 - 0.5) x 1.7 + 1 =
    // 0.49. It is read back by solving gamma[16384] = 65535 (16384 / 65535)^a for a.
    const double a = std::log(double(gamma[16384]) / 65535.0) / std::log(16384.0 / 65535.0);
    EXPECT_NEAR(a, (0.2 - 0.5) * 1.7 + 1.0, 0.01);
}

TEST_F(DaylightOperators, DaytimeBlendVariant)
{
    const int w = 23, h = 17;
    const opkit::Image src = opkit::Noise(w, h, 11u);
    const opkit::Image plain = opkit::RunOutOfPlace(MP_MT_calcPixelDaytime, *daytimeRecord(0.3f), src, w, h);

    auto whole = daytimeRecord(0.3f);
    // Row 3 carries the daytime geometry sets. Row 2 holds the method and opacity.
    putSet(*whole, 3, 0, kWholeImage);
    const opkit::Image blended = opkit::RunChecked(MP_MT_calcPixelDaytime, *whole, src, w, h);
    int worst = 0;
    // The largest per-sample difference over the whole image; the float round trip of the blend
    // allows 1.
    for (std::size_t i = 0; i < src.size(); ++i) worst = std::max(worst, std::abs(int(plain[i]) - int(blended[i])));
    EXPECT_LE(worst, 1) << "one set over the whole image must give the plain result up to the float round trip";

    // A small set: pixels it does not reach keep their source (up to the truncating round trip).
    auto part = daytimeRecord(0.3f);
    // A set of radius 0.15 centred at a quarter of the width and height, so part of the image lies
    // outside it.
    putSet(*part, 3, 0, {1.0f, 0.15f, 0.15f, 1.0f, 1.0f, 1.0f, 0.25f, 0.25f});
    // This copy is prepared after the run with MP_calcGeometrySets. The test can then ask each
    // pixel's opacity without touching the record the operator received.
    MP_Params prepared = *part;
    const opkit::Image out = opkit::RunOutOfPlace(MP_MT_calcPixelDaytime, *part, src, w, h);
    MP_calcGeometrySets(w, h, 3, &prepared);
    int kept = 0, changed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const opkit::Rgb s = opkit::PixelAt(src, w, x, y), o = opkit::PixelAt(out, w, x, y);
            // Pixels at opacity 0 or below must hold the source after the store conversion
            // opkit::storeOf applies. Any other pixel counts as changed if it differs from the
            // plain result or from the source.
            if (MP_calcGeometryMethodOpacity(x, y, w, h, 3, &prepared) <= 0.0f) {
                ++kept;
                for (int k = 0; k < 3; ++k) EXPECT_EQ(o[std::size_t(k)], opkit::storeOf(s[std::size_t(k)]));
            } else if (o != opkit::PixelAt(plain, w, x, y) || o != s) {
                ++changed;
            }
        }
    // Both counts must be positive, so the small set really splits the image into kept and changed
    // pixels.
    EXPECT_GT(kept, 0);
    EXPECT_GT(changed, 0);
}

TEST_F(DaylightOperators, DaytimeProgressAfterEveryEighthRound)
{
    // A single thread fixes the number of band rounds, so the number of progress reports is fixed
    // as well.
    MP_FrameSetThreadCount(1);
    const int w = 3, h = 1100;   // 17 rounds of bands at one thread
    const opkit::Image src = opkit::Noise(w, h, 5u);
    const std::vector<float> progress =
        opkit::ProgressOf([&] { opkit::RunOutOfPlace(MP_MT_calcPixelDaytime, *daytimeRecord(), src, w, h); });
    ASSERT_EQ(progress.size(), 3u);   // rounds 0, 8, 16
    // The first report comes after the first band of about 64 of the 1100 rows. Later reports
    // grow, and the last is exactly 1.
    EXPECT_NEAR(progress[0], 64.0f / 1100.0f, 0.01f);
    EXPECT_LT(progress[0], progress[1]);
    EXPECT_EQ(progress[2], 1.0f);
}

// ---- Season ------------------------------------------------------------------------------------------

// The order in which the spies below were called.
std::string g_callOrder;

TEST_F(DaylightOperators, SeasonHandsEachChainedOperatorItsRows)
{
    struct Case {
        float day;
        float palette[8];
        float temperature;
        float highlights;
    };
    // Day 0 and day 1 give almost the same rows. Day 2 gives exactly day 1's rows, so sliders
    // above 1 act as 1.
    const Case cases[] = {
        {0.0f, {0.25f, 0.28f, 0.3f, 0.4f, 0.5f, 0.5f, 0.46f, 0.4f}, 0.28f, 0.1f},
        {0.5f, {0.5f, 0.569996f, 0.620036f, 0.580054f, 0.50001f, 0.5f, 0.5f, 0.5f}, 0.49998f, 0.49999f},
        {1.0f, {0.25028f, 0.280256f, 0.3002f, 0.4001f, 0.499972f, 0.499968f, 0.460004f, 0.40004f}, 0.280044f, 0.10006f},
        {2.0f, {0.25028f, 0.280256f, 0.3002f, 0.4001f, 0.499972f, 0.499968f, 0.460004f, 0.40004f}, 0.280044f, 0.10006f},
    };
    const int w = 10, h = 6;
    const opkit::Image src = opkit::Noise(w, h, 21u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        g_callOrder.clear();
        // Each replacement returns MP_SUCCESS, records its calls, size and record, and appends its
        // letter, so the string shows the call order.
        opkit::SlotStandIn palette(kPalette, MP_SUCCESS, [] { g_callOrder += "P"; });
        opkit::SlotStandIn temperature(kTemperature, MP_SUCCESS, [] { g_callOrder += "T"; });
        opkit::SlotStandIn lightShadow(kLightShadow, MP_SUCCESS, [] { g_callOrder += "L"; });
        auto p = seasonRecord(c.day);
        // The season's own geometry set goes in row 2. Each chained operator must receive that row
        // unchanged in its own geometry row.
        putSet(*p, 2, 0, {1.0f, 0.3f, 0.4f, 0.8f, 0.5f, 1.0f, 0.4f, 0.6f});
        // The geometry row is copied whole, 256 floats, so the comparisons below check every byte
        // and not only the set written above.
        float geometry[256];
        std::memcpy(geometry, p->p[2], sizeof geometry);
        const opkit::Image out = opkit::RunOutOfPlace(MP_MT_calcPixelYeartime, *p, src, w, h);
        EXPECT_EQ(g_callOrder, "PTL");
        ASSERT_EQ(palette.calls(), 1);
        ASSERT_EQ(temperature.calls(), 1);
        ASSERT_EQ(lightShadow.calls(), 1);
        EXPECT_EQ(palette.width(), w);
        EXPECT_EQ(palette.height(), h);

        const MP_Params& rp = palette.record();
        for (int k = 0; k < 8; ++k) EXPECT_NEAR(rp.p[k][0], c.palette[k], 1e-5f) << "palette row " << k;
        // Each chained record gets method 0 at opacity 100 in the row before its geometry, so the
        // chained operators never blend by themselves.
        EXPECT_EQ(rp.p[8][0], 0.0f);
        EXPECT_EQ(rp.p[8][1], 100.0f);
        EXPECT_EQ(std::memcmp(rp.p[9], geometry, sizeof geometry), 0) << "palette geometry row";

        const MP_Params& rt = temperature.record();
        EXPECT_NEAR(rt.p[0][0], c.temperature, 1e-5f);
        for (int k = 0; k < 6; ++k) {
            // Six spline points at x = 0, 0.2, ..., 1, all at y = 1: a flat curve, so the
            // temperature acts at full strength everywhere.
            EXPECT_NEAR(rt.p[1][2 * k], 0.2f * float(k), 1e-6f) << "spline x " << k;
            EXPECT_EQ(rt.p[1][2 * k + 1], 1.0f) << "spline y " << k;
        }
        EXPECT_EQ(rt.p[2][0], 0.0f);
        EXPECT_EQ(rt.p[2][1], 100.0f);
        EXPECT_EQ(std::memcmp(rt.p[3], geometry, sizeof geometry), 0) << "temperature geometry row";

        const MP_Params& rl = lightShadow.record();
        // Light/shadow receives fixed rows 0, 1 and 3. Only row 2, the highlights, comes from the
        // day.
        EXPECT_EQ(rl.p[0][0], 1.0f);
        EXPECT_EQ(rl.p[1][0], 0.0f);
        EXPECT_NEAR(rl.p[2][0], c.highlights, 1e-5f);
        EXPECT_EQ(rl.p[3][0], 0.5f);
        EXPECT_EQ(rl.p[4][0], 0.0f);
        EXPECT_EQ(rl.p[4][1], 100.0f);
        EXPECT_EQ(std::memcmp(rl.p[5], geometry, sizeof geometry), 0) << "light/shadow geometry row";
    }
}

// Which images a chained operator was handed: the source, the destination or another buffer.
struct Handed {
    const unsigned short* src;
    const unsigned short* dst;
};
std::vector<Handed> g_handed;
int copyingSpy(int width, int height, unsigned short* src, unsigned short* dst, int, int, MP_Params*)
{
    // Records which buffers the operator was handed. When they differ it copies src into dst
    // (width x height x 6 bytes), so the chain passes the image through unchanged.
    g_handed.push_back({src, dst});
    if (src != dst) std::memcpy(dst, src, std::size_t(width) * std::size_t(height) * 6);
    return MP_SUCCESS;
}

class SlotSwap {
public:
    // Remembers the slot's current driver before registering the replacement. The destructor puts
    // that driver back even when an expectation fails.
    SlotSwap(const char* key, MP_DriverFn fn) : m_key(key), m_previous(MP_GetDriver(key))
    {
        EXPECT_TRUE(MP_RegisterDriver(key, fn));
    }
    ~SlotSwap() { MP_RegisterDriver(m_key, m_previous); }
    // Copying is deleted because two owners would both restore the slot.
    SlotSwap(const SlotSwap&) = delete;
    SlotSwap& operator=(const SlotSwap&) = delete;

private:
    const char* m_key;
    MP_DriverFn m_previous;
};

TEST_F(DaylightOperators, SeasonPaletteWritesAnIntermediateImageTheOthersWorkInPlace)
{
    const int w = 7, h = 5;
    g_handed.clear();
    SlotSwap a(kPalette, copyingSpy), b(kTemperature, copyingSpy), c(kLightShadow, copyingSpy);
    opkit::Image src = opkit::Noise(w, h, 2u), dst(src.size(), 0);
    const opkit::Image original = src;
    // With copying replacements, the season's output equals its input, so any difference would
    // come from the season's own passes.
    ASSERT_EQ(MP_MT_calcPixelYeartime(w, h, src.data(), dst.data(), 6, 6, seasonRecord().get()), MP_SUCCESS);
    ASSERT_EQ(g_handed.size(), 3u);
    // Palette reads the source and writes into a third buffer, neither src nor dst. Temperature
    // and light/shadow then work in place on that buffer.
    EXPECT_EQ(g_handed[0].src, src.data());
    EXPECT_NE(g_handed[0].dst, dst.data());
    EXPECT_NE(g_handed[0].dst, src.data());
    for (int k = 1; k < 3; ++k) {
        EXPECT_EQ(g_handed[std::size_t(k)].src, g_handed[0].dst);
        EXPECT_EQ(g_handed[std::size_t(k)].dst, g_handed[0].dst);
    }
    EXPECT_EQ(dst, original);   // three copies and a copy without a blend pass
}

// The three real operators one after the other, with the records the season hands them.
opkit::Image chainByHand(const opkit::Image& src, int w, int h, float day)
{
    // value[0..7] feed the palette rows, value[8] the temperature and value[9] the highlights.
    // This mirrors the records checked in SeasonHandsEachChainedOperatorItsRows.
    const MP_SeasonValues v = MP_SeasonValuesOf(day);
    auto p = seasonRecord(day);
    opkit::Image in = src, mid(src.size());
    for (int k = 0; k < 8; ++k) p->p[k][0] = v.value[k];
    p->p[8][0] = 0.0f;
    p->p[8][1] = 100.0f;
    // The geometry rows are cleared, since seasonRecord sets none.
    std::memset(p->p[9], 0, sizeof p->p[9]);
    // Palette runs out of place into mid. The next two operators read and write mid, as the season
    // does.
    EXPECT_EQ(MP_GetDriver(kPalette)(w, h, in.data(), mid.data(), 6, 6, p.get()), MP_SUCCESS);
    // The same record is rewritten row by row for each operator, so only the rows listed here
    // differ from the previous step.
    p->p[0][0] = v.value[8];
    opkit::SetFlatCurve(*p, 1, 1.0f);
    p->p[2][0] = 0.0f;
    p->p[2][1] = 100.0f;
    std::memset(p->p[3], 0, sizeof p->p[3]);
    EXPECT_EQ(MP_GetDriver(kTemperature)(w, h, mid.data(), mid.data(), 6, 6, p.get()), MP_SUCCESS);
    p->p[0][0] = 1.0f;
    p->p[1][0] = 0.0f;
    p->p[2][0] = v.value[9];
    p->p[3][0] = 0.5f;
    p->p[4][0] = 0.0f;
    p->p[4][1] = 100.0f;
    std::memset(p->p[5], 0, sizeof p->p[5]);
    EXPECT_EQ(MP_GetDriver(kLightShadow)(w, h, mid.data(), mid.data(), 6, 6, p.get()), MP_SUCCESS);
    return mid;
}

TEST_F(DaylightOperators, SeasonWithTheRealOperators)
{
    const int w = 31, h = 19;
    const opkit::Image src = opkit::Noise(w, h, 99u);
    for (const float day : {0.0f, 0.37f, 0.5f, 0.8f}) {
        SCOPED_TRACE(day);
        const opkit::Image chained = chainByHand(src, w, h, day);
        // No blend: the chain's last image exactly.
        EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelYeartime, *seasonRecord(day), src, w, h), chained);

        // Opacity 50 %: the blend pass mixes source and chain.
        auto half = seasonRecord(day);
        // Row 1 entry 1 is the season's opacity in percent.
        half->p[1][1] = 50.0f;
        const opkit::Image mixed = opkit::RunOutOfPlace(MP_MT_calcPixelYeartime, *half, src, w, h);
        for (std::size_t i = 0; i < src.size(); ++i)
            ASSERT_LE(std::abs(2 * int(mixed[i]) - int(src[i]) - int(chained[i])), 3) << "sample " << i;
    }
    EXPECT_NE(chainByHand(src, w, h, 0.5f), src);   // summer does something
}

TEST_F(DaylightOperators, SeasonFailures)
{
    const int w = 9, h = 8;
    const opkit::Image src = opkit::Noise(w, h, 4u);
    const opkit::Image start = opkit::Noise(w, h, 5u);
    struct Case {
        const char* what;
        const char* key;        // slot replaced
        int spyResult;          // the replacement's result; MP_NODRIVER: the slot is emptied
        int allocationsToFail;  // intermediate image refused
    };
    const Case cases[] = {
        {"palette fails", kPalette, MP_OUTOFMEMORY, 0},
        {"temperature fails", kTemperature, MP_OUTOFMEMORY, 0},
        {"light/shadow fails", kLightShadow, MP_OUTOFMEMORY, 0},
        {"palette slot empty", kPalette, MP_NODRIVER, 0},
        {"light/shadow slot empty", kLightShadow, MP_NODRIVER, 0},
        {"intermediate image refused", nullptr, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<opkit::SlotStandIn> spy;
        std::unique_ptr<SlotSwap> empty;
        // MP_NODRIVER in the table means the slot is emptied by registering nullptr. Any other
        // result comes from a replacement that returns it.
        if (c.key && c.spyResult == MP_NODRIVER) empty = std::make_unique<SlotSwap>(c.key, nullptr);
        else if (c.key) spy = std::make_unique<opkit::SlotStandIn>(c.key, c.spyResult);
        opkit::Image in = src, out = start;
        // One refused allocation hits the intermediate image the palette writes into.
        if (c.allocationsToFail) MP_TestFailAllocations(c.allocationsToFail);
        const int rc = MP_MT_calcPixelYeartime(w, h, in.data(), out.data(), 6, 6, seasonRecord().get());
        // Allocation failure is switched off again before the checks, so gtest and later cases
        // allocate normally.
        MP_TestFailAllocations(0);
        // With no slot touched, the only failure is the refused allocation, which must surface as
        // MP_OUTOFMEMORY.
        EXPECT_EQ(rc, c.key ? c.spyResult : MP_OUTOFMEMORY);
        // Every failure leaves both images untouched, whichever step of the chain fails.
        EXPECT_EQ(out, start) << "dst was written";
        EXPECT_EQ(in, src) << "src was written";
    }
}

// ---- Flash -------------------------------------------------------------------------------------------

TEST_F(DaylightOperators, FlashValues)
{
    auto p = flashRecord();
    p->p[3][0] = 0.1f;
    const MP_FlashValues v = MP_FlashValuesOf(p.get(), 100, 100);
    // Row 0 at 0.25 gives a radius factor of 0.25 x 15 + 1 = 4.75.
    EXPECT_EQ(v.radiusFactor, 0.25f * 15.0f + 1.0f);
    EXPECT_EQ(v.dyn, 1.0f);
    // Variation 0 means no reseed. Even 0.001 gives one, and a value of 7 from a file is held at
    // 1000.
    EXPECT_EQ(v.reseeds, 0);
    // Row 6 entry 1, 0.1, maps to 0.1 x 1.04 - 0.02 = 0.084.
    EXPECT_NEAR(v.line[1], 0.1f * 1.04f - 0.02f, 1e-7f);
    EXPECT_NEAR(v.line[3], 0.8f * 1.04f - 0.02f, 1e-7f);
    EXPECT_EQ(v.auraRadius, 4);   // trunc(100 x 0.45 x 0.1)
    p->p[5][0] = 0.001f;
    EXPECT_EQ(MP_FlashValuesOf(p.get(), 100, 100).reseeds, 1);
    p->p[5][0] = 7.0f;   // from a file: at most 1000 reseeds
    EXPECT_EQ(MP_FlashValuesOf(p.get(), 100, 100).reseeds, 1000);
}

TEST_F(DaylightOperators, FlashWithoutEnergyOnlyPassesTheAdditions)
{
    const int w = 12, h = 10;
    // One pixel differs from the uniform rest, so a pass that moved or mixed pixels would show.
    opkit::Image src = opkit::Uniform(w, h, {30000, 0, 65535});
    opkit::SetPixel(src, w, 3, 4, {0, 65535, 30000});
    auto none = flashRecord();
    // Energy 0 means the bolt has nothing to spend.
    none->p[1][0] = 0.0f;
    // A line whose ends coincide has no direction: nothing is drawn, nothing becomes NaN.
    auto point = flashRecord();
    const float dot[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    std::memcpy(point->p[6], dot, sizeof dot);
    for (const MP_Params* p : {none.get(), point.get()}) {
        int streaks = 0, discs = 0;
        // The first callback counts streaks and the second counts discs. Neither run may draw a
        // disc.
        MP_FlashSetTrace({[&](int) { ++streaks; }, [&](long long, long long, float, float) { ++discs; }});
        // rc starts at a value other than MP_SUCCESS, so the check proves RunQuietly wrote it.
        int rc = -7;
        const opkit::Image out = opkit::RunQuietly(MP_MT_calcPixelFlash, *p, src, w, h, &rc);
        EXPECT_EQ(rc, MP_SUCCESS);
        EXPECT_EQ(discs, 0);
        EXPECT_LE(streaks, 1);
        // Only the additions touch the image: 30000 returns as 29998 while 0 and 65535 stay. Each
        // channel passes through those additions and nothing else.
        EXPECT_EQ(opkit::PixelAt(out, w, 0, 0), (opkit::Rgb{29998, 0, 65535}));
        EXPECT_EQ(opkit::PixelAt(out, w, 3, 4), (opkit::Rgb{0, 65535, 29998}));
    }
}

TEST_F(DaylightOperators, FlashDrawsTheSameBoltForTheSameVariation)
{
    const int w = 60, h = 50;
    const opkit::Image src = opkit::Uniform(w, h, {8000, 9000, 10000});
    const opkit::Image first = opkit::RunQuietly(MP_MT_calcPixelFlash, *flashRecord(), src, w, h);
    EXPECT_NE(first, src);
    // The same record redraws the identical bolt. The seed depends only on the record.
    EXPECT_EQ(opkit::RunQuietly(MP_MT_calcPixelFlash, *flashRecord(), src, w, h), first);
    auto other = flashRecord();
    // One reseed gives a different bolt, and that bolt is again identical across runs.
    other->p[5][0] = 0.001f;   // one reseed
    const opkit::Image second = opkit::RunQuietly(MP_MT_calcPixelFlash, *other, src, w, h);
    EXPECT_NE(second, first);
    EXPECT_EQ(opkit::RunQuietly(MP_MT_calcPixelFlash, *other, src, w, h), second);
}

TEST_F(DaylightOperators, FlashStreaksAndDiscs)
{
    const int w = 80, h = 60;
    const opkit::Image src = opkit::Uniform(w, h, {2000, 2000, 2000});
    struct Disc {
        long long col, row;
        float radius, intensity;
    };
    std::vector<Disc> discs;
    int streaks = 0, deepest = 0;
    // The streak callback gets the nesting depth. The disc callback gets column, row, radius and
    // intensity of each disc.
    MP_FlashSetTrace({[&](int depth) {
                          ++streaks;
                          deepest = std::max(deepest, depth);
                      },
                      [&](long long c, long long r, float rad, float x) { discs.push_back({c, r, rad, x}); }});

    // Without branching: the main streak alone; it fades in from intensity 0 at the line's start.
    auto single = flashRecord();
    single->p[2][0] = 0.0f;
    opkit::RunQuietly(MP_MT_calcPixelFlash, *single, src, w, h);
    EXPECT_EQ(streaks, 1);
    ASSERT_FALSE(discs.empty());
    EXPECT_EQ(discs[0].intensity, 0.0f);
    // The first disc sits at the line's start: 0.5 x 1.04 - 0.02 = 0.5 of 80 columns is 40.
    EXPECT_NEAR(double(discs[0].col), 40.0, 1.0);   // 0.5 x 1.04 - 0.02 of 80
    // 0.1 x 1.04 - 0.02 = 0.084 of 60 rows is 5.04, which truncates to 5.
    EXPECT_EQ(discs[0].row, 5);    // 0.1 x 1.04 - 0.02 of 60, truncated
    EXPECT_EQ(discs[0].radius, 0.25f * 15.0f + 1.0f);
    EXPECT_GT(discs[1].intensity, 0.0f);
    // It ends near the other end of the line (energy 0.75 of 0.5 per line length: 1.5 line lengths of steps of
    // 1 / sqrt 2 pixel, about 1.06 line lengths).
    EXPECT_NEAR(double(discs.back().row), 0.812 * 60 + 0.06 * 0.728 * 60, 8.0);

    // Full branching: more streaks, and the walk of the branches follows the same seed.
    auto branching = flashRecord();
    branching->p[2][0] = 1.0f;
    const float diagonal[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // A corner-to-corner line on a 200 x 200 image gives the branches room.
    std::memcpy(branching->p[6], diagonal, sizeof diagonal);
    const opkit::Image large = opkit::Uniform(200, 200, {2000, 2000, 2000});
    streaks = 0;
    discs.clear();
    opkit::RunQuietly(MP_MT_calcPixelFlash, *branching, large, 200, 200);
    EXPECT_GT(streaks, 1);
    const std::size_t branchedDiscs = discs.size();
    discs.clear();
    opkit::RunQuietly(MP_MT_calcPixelFlash, *branching, large, 200, 200);
    // A second run must draw the same number of discs, so the branches' walk depends only on the
    // seed.
    EXPECT_EQ(discs.size(), branchedDiscs);

    // Full branching, full energy, the longest line: the nesting stays within 300 streaks.
    auto wild = flashRecord();
    wild->p[0][0] = 0.0f;
    wild->p[1][0] = 1.0f;
    wild->p[2][0] = 1.0f;
    std::memcpy(wild->p[6], diagonal, sizeof diagonal);
    streaks = 0;
    deepest = 0;
    discs.clear();
    opkit::RunQuietly(MP_MT_calcPixelFlash, *wild, large, 200, 200);
    // Deep nesting must occur, yet no more than 300 levels.
    EXPECT_GT(deepest, 2);
    EXPECT_LE(deepest, 300);
}

TEST_F(DaylightOperators, FlashAuraBelowFivePixelsIsNotBlurred)
{
    // On black, the first addition writes the streaks S; the second adds 16 a times the (blurred) buffer.
    const int w = 100, h = 100;
    const opkit::Image black = opkit::Uniform(w, h, {0, 0, 0});
    auto streaksOnly = flashRecord();
    // Aura 0 gives an image of the streaks alone, the S of the opening comment.
    streaksOnly->p[3][0] = 0.0f;
    const opkit::Image s = opkit::RunQuietly(MP_MT_calcPixelFlash, *streaksOnly, black, w, h);
    ASSERT_NE(s, black);

    auto small = flashRecord();
    small->p[3][0] = 0.1f;   // ra = 4: no blur
    const opkit::Image unblurred = opkit::RunQuietly(MP_MT_calcPixelFlash, *small, black, w, h);
    auto wide = flashRecord();
    wide->p[3][0] = 0.12f;   // ra = 5: one pass radius of 1
    const opkit::Image blurred = opkit::RunQuietly(MP_MT_calcPixelFlash, *wide, black, w, h);
    int spread = 0;
    // The streak-only image went through the truncating trip once more than the first addition did, so a
    // buffer value below 2 / 65535 can read 0 there; the aura adds at most 1.6 times that.
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Where S is 0, the unblurred run may add at most 4. A blurred value above 4 there counts
        // as aura spread beside a streak.
        if (s[i] == 0) {
            ASSERT_LE(unblurred[i], 4) << "sample " << i << " got aura without streak";
            if (blurred[i] > 4) ++spread;
        } else if (s[i] < 20000) {
            // Unblurred, the aura is the streak itself scaled by 16 x 0.1.
            ASSERT_NEAR(double(unblurred[i]), double(s[i]) * 2.6, 6.0) << "sample " << i;
        }
    }
    EXPECT_GT(spread, 0) << "a blurred aura reaches pixels next to the streaks";
}

TEST_F(DaylightOperators, FlashTimingLinesAndProgress)
{
    const int w = 40, h = 30;
    const opkit::Image src = opkit::Noise(w, h, 8u);
    const int logOutput = MP_UI_GetLogOutput();
    // Both log settings must print the same five timing phases and report the same progress.
    for (const int log : {0, 1}) {
        SCOPED_TRACE(log);
        MP_UI_SetLogOutput(log);
        std::string out;
        const std::vector<float> progress = opkit::ProgressOf([&] {
            testing::internal::CaptureStdout();
            opkit::RunOutOfPlace(MP_MT_calcPixelFlash, *flashRecord(), src, w, h);
            out = testing::internal::GetCapturedStdout();
        });
        EXPECT_EQ(opkit::TimingPhases(out), (std::vector<std::string>{"Clear Buffer", "Calc Streaks",
                                                                      "Add Streaks to Image", "gauss-soften Aura",
                                                                      "Add Aura to Image"}));
        // Progress 0.1, 0.2, 0.9 and 1.0: four reports, ending at 1.
        EXPECT_EQ(progress, (std::vector<float>{0.1f, 0.2f, 0.9f, 1.0f}));
    }
    // Restored so later tests see the log setting they started with.
    MP_UI_SetLogOutput(logOutput);
}

TEST_F(DaylightOperators, FlashBlendAppliesMethodAndOpacityOnly)
{
    const int w = 60, h = 40;
    const opkit::Image src = opkit::Uniform(w, h, {32768, 20000, 50000});
    auto p = flashRecord();
    p->p[2][0] = 0.0f;   // one straight streak down the column 0.8 of the width
    p->p[4][0] = 0.0f;
    const float line[4] = {0.8f, 0.1f, 0.8f, 0.9f};
    std::memcpy(p->p[6], line, sizeof line);
    // Method 3 (multiply) at 70 % opacity.
    p->p[8][0] = 3.0f;   // multiply
    p->p[8][1] = 70.0f;
    // A set far from the line: every disc is scaled to nothing, but the blend still covers the whole image.
    putSet(*p, 9, 0, {1.0f, 0.1f, 0.1f, 1.0f, 1.0f, 1.0f, 0.2f, 0.5f});
    const opkit::Image out = opkit::RunQuietly(MP_MT_calcPixelFlash, *p, src, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const opkit::Rgb s = opkit::PixelAt(src, w, x, y), o = opkit::PixelAt(out, w, x, y);
            for (int k = 0; k < 3; ++k) {
                // The effect image is the source less 2 from the truncating additions. For 32768,
                // b is 0.5 and e about 0.49997, giving about 65535 x (0.7 x 0.5 x 0.49997 + 0.3 x
                // 0.5), roughly 21298.
                const double b = s[std::size_t(k)] / 65535.0, e = (s[std::size_t(k)] - 2) / 65535.0;
                ASSERT_NEAR(double(o[std::size_t(k)]), 65535.0 * (0.7 * b * e + 0.3 * b), 2.0)
                    << "pixel " << x << ", " << y << " channel " << k;
            }
        }
}

TEST_F(DaylightOperators, FlashFailures)
{
    const int w = 50, h = 40;
    const opkit::Image src = opkit::Noise(w, h, 12u), start = opkit::Noise(w, h, 13u);
    // `fail` is how many allocations to refuse after letting `after` succeed. src is checked here
    // on every run, and the output is returned for the dst check.
    auto run = [&](const MP_Params& record, int fail, int after, int* rc, std::vector<float>* progress) {
        opkit::Image in = src, out = start;
        auto p = std::make_unique<MP_Params>(record);
        MP_ClearBuffer();   // the scratch block grows only: make the run ask for it again
        *progress = opkit::ProgressOf([&] {
            MP_TestFailAllocations(fail, after);
            testing::internal::CaptureStdout();
            *rc = MP_MT_calcPixelFlash(w, h, in.data(), out.data(), 6, 6, p.get());
            testing::internal::GetCapturedStdout();
            MP_TestFailAllocations(0);
        });
        EXPECT_EQ(in, src) << "src was written";
        return out;
    };
    // The allocations before the aura blur: a run whose aura is too small to blur makes only those.
    auto noAura = flashRecord();
    noAura->p[3][0] = 0.0f;
    int rc = 0;
    std::vector<float> progress;
    // Counting from zero over a run without aura blur gives the number of allocations made before
    // the blur.
    MP_TestResetAllocationCount();
    run(*noAura, 0, 0, &rc, &progress);
    const int beforeBlur = int(MP_TestAllocationCount());
    ASSERT_EQ(rc, MP_SUCCESS);
    // At least the float buffer and the intermediate image.
    ASSERT_GE(beforeBlur, 2);

    struct Case {
        const char* what;
        int succeedFirst;
    };
    const Case cases[] = {{"float buffer refused", 0},
                          {"intermediate image refused", 1},
                          {"aura blur without memory", beforeBlur}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const opkit::Image out = run(*flashRecord(), 1, c.succeedFirst, &rc, &progress);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        // A failure at any of the three points leaves dst as it was.
        EXPECT_EQ(out, start) << "dst was written";
        ASSERT_FALSE(progress.empty());
        // Progress still reaches 1 on failure.
        EXPECT_EQ(progress.back(), 1.0f);
    }
}

// ---- All three ---------------------------------------------------------------------------------------

TEST_F(DaylightOperators, EmptyImagesAndMissingPointers)
{
    struct Case {
        const char* key;
        MP_DriverFn driver;
        std::unique_ptr<MP_Params> record;
    } cases[] = {{kDaytime, MP_MT_calcPixelDaytime, daytimeRecord()},
                 {kYeartime, MP_MT_calcPixelYeartime, seasonRecord()},
                 {kFlash, MP_MT_calcPixelFlash, flashRecord()}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.key);
        // 30 samples is 5 x 2 pixels of three channels, enough for the non-empty calls below.
        opkit::Image img(30, 0x1234), out(30, 0x4321);
        testing::internal::CaptureStdout();
        // A zero width or zero height succeeds without work.
        EXPECT_EQ(c.driver(0, 5, img.data(), out.data(), 6, 6, c.record.get()), MP_SUCCESS);
        EXPECT_EQ(c.driver(5, 0, img.data(), out.data(), 6, 6, c.record.get()), MP_SUCCESS);
        // A null src or a null record yields MP_ZEROPOINTER.
        EXPECT_EQ(c.driver(5, 2, nullptr, out.data(), 6, 6, c.record.get()), MP_ZEROPOINTER);
        EXPECT_EQ(c.driver(5, 2, img.data(), out.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        // None of these calls may print a timing line or write either buffer.
        EXPECT_TRUE(opkit::TimingPhases(testing::internal::GetCapturedStdout()).empty());
        EXPECT_EQ(out, opkit::Image(30, 0x4321));
        EXPECT_EQ(img, opkit::Image(30, 0x1234));
    }
}

}   // namespace
