// The iterative tone mapping: the chain of steps it calls and the rows, planes and progress span each gets
// (through recording steps), the luminance mask and the final blend, and the whole chain with the real
// operators, including failures and a cancel.

#include "hdr_test_support.h"
#include "operator_test_kit.h"

#include "dispatch.h"
#include "iter_contrast_hook.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "progress.h"
#include "slice_workers.h"
#include "tonemap_iterative.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using opkit::Image;
using opkit::Rgb;

namespace {

// ---- Recording steps -------------------------------------------------------------------------------------------

struct Call {
    // Name the step was registered under in kRecording, which is how stepsOf and the iteration
    // count in record tell steps apart.
    std::string step;
    const unsigned short* src;
    const unsigned short* dst;
    // Extra plane pointers in the order the step received them. The tests compare these pointers
    // across calls to prove that the driver reuses the same planes in every iteration.
    std::vector<const unsigned short*> planes;
    int passes;                       // the aura's first argument, else -1
    // A copy taken when the call happened, so a later change to the driver's record cannot alter
    // what the test inspects for this call.
    std::unique_ptr<MP_Params> rows;  // the record as the step got it
    // The global progress span as it stood when the step was entered, before record overwrote it.
    MP_DriverProgress span;
};

// Shared state of every recording step, reached through g_rec. The fail fields turn one chosen
// call into an error, and fill decides what a successful step writes.
struct Recorder {
    std::vector<Call> calls;
    std::string failStep;   // this step returns failResult in iteration failIteration
    int failIteration = -1;
    int failResult = MP_SUCCESS;
    unsigned short fill = 0;   // 0: the step copies src to dst; else it writes this value everywhere
};
// Set in SetUp and cleared in TearDown. record dereferences it without a check, so the recording
// steps may only run while a TMIter test is active.
Recorder* g_rec = nullptr;

// Common body of every recording step. It logs the call, optionally fails it, writes the
// destination and then scrambles the progress span.
int record(const char* step, int w, int h, unsigned short* src, unsigned short* dst, MP_Params* p,
           std::vector<const unsigned short*> planes, int passes = -1)
{
    Recorder& r = *g_rec;
    int iteration = 0;
    // Zero-based iteration of this step, counted from its earlier calls. For example, the third
    // fattal call gets iteration 2.
    for (const Call& c : r.calls) iteration += c.step == step;
    // The call is logged before the failure check, so a failing call still appears in calls. The
    // failure test relies on this when it counts 5 or 6 calls.
    r.calls.push_back(Call{step, src, dst, std::move(planes), passes, std::make_unique<MP_Params>(*p),
                           MP_DriverProgressContext});
    // Returns before touching dst, so a failing step leaves the working image as it was.
    if (r.failStep == step && r.failIteration == iteration) return r.failResult;
    // Samples, not pixels: three channels per pixel.
    const std::size_t n = std::size_t(w) * std::size_t(h) * 3;
    if (r.fill) std::fill(dst, dst + n, r.fill);
    else if (src != dst) std::memcpy(dst, src, n * 2);
    // Any step offset computed from the current span would land far from the expected values after
    // this. The checks that each step gets offset i/8 or i/36 therefore prove that the driver sets
    // the span afresh for every step.
    MP_DriverProgressContext = {99, 7.0f, 3.0f};   // a callee that moves the span must not shift the later steps
    return MP_SUCCESS;
}

// The name is a template argument so that each slot gets a distinct function that still knows its
// own name. The two unnamed ints match the step signature and are ignored.
template <const char* kName>
int twoPlanes(int w, int h, unsigned short* s, unsigned short* d, int, int, MP_Params* p, unsigned short* a,
              unsigned short* b)
{
    return record(kName, w, h, s, d, p, {a, b});
}
template <const char* kName>
int threePlanes(int w, int h, unsigned short* s, unsigned short* d, int, int, MP_Params* p, unsigned short* a,
                unsigned short* b, unsigned short* e)
{
    return record(kName, w, h, s, d, p, {a, b, e});
}
template <const char* kName>
int noPlanes(int w, int h, unsigned short* s, unsigned short* d, int, int, MP_Params* p)
{
    return record(kName, w, h, s, d, p, {});
}
int onePlaneRetinex(int w, int h, unsigned short* s, unsigned short* d, int, int, MP_Params* p, unsigned short* a)
{
    return record("retinex", w, h, s, d, p, {a});
}
// passes is logged separately from the planes, so the tests can check the aura's first argument (2
// in the every-step test).
int auraStep(int passes, int w, int h, unsigned short* s, unsigned short* d, int, int, MP_Params* p,
             unsigned short* a, unsigned short* b)
{
    return record("aura", w, h, s, d, p, {a, b}, passes);
}

// Each name doubles as a template argument for the step wrappers and as the expected value in the
// step-order checks.
constexpr char kFattal[] = "fattal", kLumRetinex[] = "lumretinex", kSoftDetail[] = "softdetail",
               kLocalContrast[] = "localcontrast", kVibrance[] = "vibrance", kGradation[] = "gradation",
               kLightShadow[] = "lightshadow", kBalance[] = "balance", kSoftContrast[] = "softcontrast";

// A positional initialiser: each function fills the slot at its position in MP_TMIterSteps, so
// this order must follow the order of that type's members.
const MP_TMIterSteps kRecording = {
    twoPlanes<kFattal>,       twoPlanes<kLumRetinex>,   onePlaneRetinex,        threePlanes<kSoftDetail>,
    threePlanes<kLocalContrast>, noPlanes<kVibrance>,   noPlanes<kGradation>,   twoPlanes<kLightShadow>,
    noPlanes<kBalance>,       auraStep,                 threePlanes<kSoftContrast>,
};

// The record the driver's tests start from: rows 0 0.5, 1 0.5 (P' 0.505), 2 0.25, 5 flat at 1, 6 (0, 100).
std::unique_ptr<MP_Params> IterRecord(float strength = 0.5f)
{
    auto p = opkit::Record(6);
    // The record carries the engine's current luminance weights, as the real callers' records
    // would.
    MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
    p->p[0][0] = 0.5f;
    p->p[1][0] = strength;
    p->p[2][0] = 0.25f;
    // Row 5 flat at 1. The luminance-mask test shows that a flat 1 returns the processed image
    // unchanged.
    opkit::SetFlatCurve(*p, 5, 1.0f);
    return p;
}

// Checks a row as six curve points. The x values sit at 0, 0.2, …, 1 in the even elements and the
// expected y values in the odd ones.
void expectCurve(const MP_Params& p, int row, const std::vector<float>& y)
{
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(p.p[row][2 * i], 0.2f * float(i), 1e-6) << "row " << row << " x" << i;
        EXPECT_NEAR(p.p[row][2 * i + 1], y[std::size_t(i)], 1e-5) << "row " << row << " y" << i;
    }
}
// The blend row a step gets: 0 and 100. FinalBlend shows that this pair yields the processed image
// byte for byte.
void expectBlend(const MP_Params& p, int row)
{
    EXPECT_EQ(p.p[row][0], 0.0f) << "row " << row;
    EXPECT_EQ(p.p[row][1], 100.0f) << "row " << row;
}
// Every element of the row is zero. ASSERT stops at the first nonzero element so a bad row reports
// once.
void expectEmpty(const MP_Params& p, int row)
{
    for (int i = 0; i < 256; ++i) ASSERT_EQ(p.p[row][i], 0.0f) << "row " << row << " element " << i;
}
// Expected row 2 of the brilliance detail step and of the optional steps.
const std::vector<float> kMid = {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f};
// Expected row 2 of the contrast detail step.
const std::vector<float> kDark = {1.0f, 0.9f, 0.65f, 0.35f, 0.1f, 0.0f};

class TMIter : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureHdrEngine();
        MP_UI_SetVariantOptions(0);
        // The progress span is a global. It is saved here and restored in TearDown so that the
        // scrambling done by record does not leak into other tests.
        saved = MP_DriverProgressContext;
        MP_DriverProgressContext = {5, 0.0f, 1.0f};
        g_rec = &rec;
    }
    void TearDown() override
    {
        // Restores the real steps and the held settings: four iterations, 3.0, 1.0 and every
        // optional step off. The chain tests assume these values unless they set their own.
        MP_TestResetTMIterSteps();
        MP_TestSetIterContrastSettings(4, 3.0f, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        MP_DriverProgressContext = saved;
        g_rec = nullptr;
    }
    // Runs the driver with the recording steps on a 32 x 24 textured image.
    int runRecorded(MP_Params& p, int brilliance, int contrast, int base, Image* out = nullptr)
    {
        // The recording steps are installed on every run, because TearDown of the previous test
        // reset them.
        MP_TestSetTMIterSteps(kRecording);
        // Stored in the fixture so tests can compare each step's src pointer with src.data().
        src = opkit::Noise(w, h, 5);
        // 0x5A5A acts as a canary: any sample still holding it was never written by the driver.
        Image dst(src.size(), 0x5A5A);
        // Reset before each run because an earlier run's last step left {99, 7, 3} behind.
        MP_DriverProgressContext = {5, 0.0f, 1.0f};
        // The two 6s match the other driver calls in these tests. brilliance, contrast and base
        // pick the detail step and the base step.
        const int rc = MP_MT_calcTMiter(w, h, src.data(), dst.data(), 6, 6, &p, brilliance, contrast, base);
        if (out) *out = dst;
        return rc;
    }
    const int w = 32, h = 24;
    Image src;
    Recorder rec;
    opkit::SettingsGuard guard;
    MP_DriverProgress saved{};
};

std::vector<std::string> stepsOf(const Recorder& r)
{
    std::vector<std::string> s;
    for (const Call& c : r.calls) s.push_back(c.step);
    return s;
}

}   // namespace

// ---- Registration and the recorded chain ------------------------------------------------------------------------

TEST_F(TMIter, KeysReachTheirEntries)
{
    // Both keys must resolve through the dispatch table to the iterative entries.
    EXPECT_EQ(MP_GetDriver("MP_calcPixelTMitercontrast"), MP_MT_calcPixelTMitercontrast);
    EXPECT_EQ(MP_GetDriver("MP_calcPixelTMiterbrillance"), MP_MT_calcPixelTMiterbrillance);
    MP_TestSetTMIterSteps(kRecording);
    const Image img = opkit::Noise(w, h, 1);
    for (const auto& [key, detail] : {std::pair{"MP_calcPixelTMitercontrast", kSoftDetail},
                                      std::pair{"MP_calcPixelTMiterbrillance", kSoftContrast}}) {
        SCOPED_TRACE(key);
        rec.calls.clear();
        auto p = IterRecord();
        Image in = img, out(img.size(), 0);
        ASSERT_EQ(MP_UI_CalcKernelCPU(key, w, h, in.data(), out.data(), 6, 6, p.get(), 5, 0.0f, 1.0f), MP_SUCCESS);
        // Four held iterations, each a Fattal step followed by the detail step that belongs to the
        // key.
        const std::vector<std::string> expected = {kFattal, detail, kFattal, detail, kFattal, detail, kFattal, detail};
        EXPECT_EQ(stepsOf(rec), expected);
    }
}

TEST_F(TMIter, ChainWithTheHeldSettings)
{
    struct Mode {
        const char* what;
        int brilliance, contrast;
        const char* detail;
        float B, row1;
        const std::vector<float>* curve;
    };
    // In the contrast mode row 1 of the detail step is 0.505 + 0.5 × 0.495 = 0.7525 for strength
    // 0.5. The other values in each entry are what the two modes write into the Fattal and detail
    // records.
    const Mode modes[] = {{"contrast", 0, 1, kSoftDetail, 0.4f, 0.7525f, &kDark},
                          {"brilliance", 1, 0, kSoftContrast, 0.25f, 0.4495f, &kMid}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.what);
        rec.calls.clear();
        auto p = IterRecord();
        const MP_Params before = *p;
        ASSERT_EQ(runRecorded(*p, m.brilliance, m.contrast, 0), MP_SUCCESS);
        ASSERT_EQ(rec.calls.size(), 8u);
        // The first call reveals the working image and the two planes. Every later call must reuse
        // exactly these pointers.
        const unsigned short* working = rec.calls[0].dst;
        const unsigned short* luminance = rec.calls[0].planes[0];
        const unsigned short* colourMap = rec.calls[0].planes[1];
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("iteration " + std::to_string(k));
            const Call& f = rec.calls[std::size_t(2 * k)];
            const Call& d = rec.calls[std::size_t(2 * k + 1)];
            EXPECT_EQ(f.step, kFattal);
            EXPECT_EQ(d.step, m.detail);
            // Only the first Fattal step reads the caller's source. Every later step reads and
            // writes the working image, so the source is never written.
            EXPECT_EQ(f.src, k == 0 ? src.data() : working);
            EXPECT_EQ(f.dst, working);
            EXPECT_EQ(d.src, working);
            EXPECT_EQ(d.dst, working);
            EXPECT_EQ(f.planes, (std::vector<const unsigned short*>{luminance, colourMap}));
            ASSERT_EQ(d.planes.size(), 3u);
            EXPECT_EQ(d.planes[0], luminance);
            EXPECT_EQ(d.planes[1], colourMap);
            EXPECT_NE(d.planes[2], nullptr);
            // No buffer may alias the source, so writing them in place cannot damage the caller's
            // input.
            for (const unsigned short* b : {working, luminance, colourMap, d.planes[2]})
                EXPECT_TRUE(b != src.data() && b != nullptr);
            // The Fattal step's copy: rows 0 to 4 as the caller's, whatever the previous mode step wrote.
            for (int r = 0; r < 5; ++r) EXPECT_EQ(f.rows->p[r][0], before.p[r][0]) << "row " << r;
            // Fattal's row 5 is flat at B: 0.4 for contrast, 0.25 for brilliance.
            expectCurve(*f.rows, 5, std::vector<float>(6, m.B));
            expectBlend(*f.rows, 6);
            expectEmpty(*f.rows, 7);
            // The detail step's row 0 grows linearly with the iteration: 0.75, 1.5, 2.25, 3.0.
            // OneIteration shows 3.0 when there is only one iteration.
            EXPECT_NEAR(d.rows->p[0][0], 0.75f * float(k + 1), 1e-5);
            EXPECT_NEAR(d.rows->p[1][0], m.row1, 1e-5);
            expectCurve(*d.rows, 2, *m.curve);
            expectBlend(*d.rows, 3);
            expectEmpty(*d.rows, 4);
            // Two portions of 1/8 per iteration, whatever the steps did to the stored span.
            EXPECT_EQ(f.span.step, 5);
            EXPECT_NEAR(f.span.offset, float(2 * k) / 8.0f, 1e-6);
            EXPECT_NEAR(f.span.scale, 1.0f / 8.0f, 1e-7);
            EXPECT_NEAR(d.span.offset, float(2 * k + 1) / 8.0f, 1e-6);
        }
        // The caller's record: the same apart from the geometry bookkeeping.
        MP_Params after = *p;
        after.geometry_needed = before.geometry_needed;
        std::memcpy(after.geometry_addidx, before.geometry_addidx, sizeof after.geometry_addidx);
        after.geometry_addam = before.geometry_addam;
        std::memcpy(after.geometry_subidx, before.geometry_subidx, sizeof after.geometry_subidx);
        after.geometry_subam = before.geometry_subam;
        EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
    }
}

TEST_F(TMIter, ModeRowsFollowTheStrength)
{
    const struct {
        float strength, contrastRow1, brillianceRow1;
    } cases[] = {{0.0f, 0.505f, 0.499f}, {0.5f, 0.7525f, 0.4495f}, {1.0f, 1.0f, 0.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strength);
        for (int brilliance : {0, 1}) {
            rec.calls.clear();
            auto p = IterRecord(c.strength);
            ASSERT_EQ(runRecorded(*p, brilliance, 1 - brilliance, 0), MP_SUCCESS);
            ASSERT_EQ(rec.calls.size(), 8u);
            EXPECT_NEAR(rec.calls[1].rows->p[1][0], brilliance ? c.brillianceRow1 : c.contrastRow1, 1e-5);
            // Fattal sees the caller's strength unchanged. Only the detail step gets the derived
            // value P'.
            EXPECT_EQ(rec.calls[0].rows->p[1][0], c.strength);   // the Fattal step gets the row, not P'
        }
    }
}

TEST_F(TMIter, OneIteration)
{
    MP_TestSetIterContrastSettings(1, 3.0f, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (int brilliance : {0, 1}) {
        rec.calls.clear();
        auto p = IterRecord();
        ASSERT_EQ(runRecorded(*p, brilliance, 1 - brilliance, 0), MP_SUCCESS);
        ASSERT_EQ(rec.calls.size(), 2u);
        // With one iteration Fattal's row 5 is flat at 1.0, where four iterations give 0.4.
        expectCurve(*rec.calls[0].rows, 5, std::vector<float>(6, 1.0f));
        EXPECT_NEAR(rec.calls[1].rows->p[0][0], 3.0f, 1e-6);
        // Brilliance: 0.5 − 0.0505 / 0.25 = 0.298. Contrast: 1.0.
        EXPECT_NEAR(rec.calls[1].rows->p[1][0], brilliance ? 0.5f - 0.0505f / 0.25f : 1.0f, 1e-5);
    }
    // A count below 1 counts as 1.
    MP_TestSetIterContrastSettings(0, 3.0f, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    rec.calls.clear();
    auto p = IterRecord();
    ASSERT_EQ(runRecorded(*p, 0, 1, 0), MP_SUCCESS);
    EXPECT_EQ(rec.calls.size(), 2u);
    // A count of 0 runs one iteration of two steps, so each step gets half the span.
    EXPECT_NEAR(rec.calls[1].span.scale, 0.5f, 1e-7);
}

TEST_F(TMIter, ChainWithEveryOptionalStep)
{
    // Every optional coefficient is nonzero, so each iteration runs all nine steps.
    MP_TestSetIterContrastSettings(4, 3.0f, 1.0f, 0.5f, 0.6f, 0.4f, 0.2f, 0.1f, 0.3f, 0.8f, 0.2f, 0.4f, 0.5f);
    auto p = IterRecord();
    ASSERT_EQ(runRecorded(*p, 0, 1, 0), MP_SUCCESS);
    // Nine steps per iteration, 36 in all. Each step therefore owns 1/36 of the span, at offset
    // (9k + i)/36.
    const std::vector<std::string> perIteration = {kFattal,    kSoftDetail,  kLocalContrast, kVibrance, kGradation,
                                                   kLightShadow, kBalance,   "aura",         kSoftDetail};
    std::vector<std::string> expected;
    for (int k = 0; k < 4; ++k) expected.insert(expected.end(), perIteration.begin(), perIteration.end());
    ASSERT_EQ(stepsOf(rec), expected);
    // Expected lx_max of the local contrast record, one value per iteration.
    const int lxMax[4] = {13, 33, 55, 75};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("iteration " + std::to_string(k));
        const Call* c = &rec.calls[std::size_t(9 * k)];
        EXPECT_NEAR(c[0].span.offset, float(9 * k) / 36.0f, 1e-6);
        EXPECT_NEAR(c[0].span.scale, 1.0f / 36.0f, 1e-7);
        for (int i = 1; i < 9; ++i) EXPECT_NEAR(c[i].span.offset, float(9 * k + i) / 36.0f, 1e-6) << c[i].step;

        const MP_Params& sd = *c[1].rows;   // optional soft detail
        EXPECT_NEAR(sd.p[0][0], 0.75f * float(k + 1), 1e-5);
        EXPECT_NEAR(sd.p[1][0], 0.5444146f, 1e-5);
        expectCurve(sd, 2, kMid);
        expectBlend(sd, 3);
        expectEmpty(sd, 4);

        const MP_Params& lc = *c[2].rows;
        // The radius rises linearly from 0.05 to 0.3 over the four iterations, in steps of 0.25/3.
        const float radius[4] = {0.05f, 0.1333333f, 0.2166667f, 0.3f};
        EXPECT_NEAR(lc.p[0][0], radius[k], 1e-5);
        EXPECT_EQ(lc.lx_max, lxMax[k]);
        EXPECT_NEAR(lc.p[1][0], 0.3625f, 1e-5);
        expectCurve(lc, 2, kMid);
        expectBlend(lc, 3);
        expectEmpty(lc, 4);

        const MP_Params& vb = *c[3].rows;
        EXPECT_NEAR(vb.p[0][0], 0.5533410f, 1e-5);
        expectCurve(vb, 1, std::vector<float>(6, 1.0f));
        expectBlend(vb, 2);
        expectEmpty(vb, 3);

        const MP_Params& gr = *c[4].rows;
        expectCurve(gr, 0, {0.0f, 0.216f, 0.421f, 0.619f, 0.814f, 1.0f});
        expectBlend(gr, 1);
        expectEmpty(gr, 2);

        const MP_Params& ls = *c[5].rows;
        EXPECT_EQ(ls.p[0][0], 1.0f);
        EXPECT_EQ(ls.p[1][0], 0.0f);
        EXPECT_NEAR(ls.p[2][0], 0.5625f, 1e-5);
        EXPECT_NEAR(ls.p[3][0], 0.4875f, 1e-5);
        expectBlend(ls, 4);
        expectEmpty(ls, 5);
        EXPECT_EQ(c[5].planes.size(), 2u);

        const MP_Params& bl = *c[6].rows;
        EXPECT_NEAR(bl.p[0][0], 0.3456844f, 1e-5);
        EXPECT_NEAR(bl.p[1][0], 0.1384587f, 1e-5);
        expectBlend(bl, 2);
        expectEmpty(bl, 3);

        const MP_Params& au = *c[7].rows;
        EXPECT_EQ(c[7].passes, 2);
        // The aura reuses the second and third planes of the optional soft-detail call rather than
        // buffers of its own.
        EXPECT_EQ(c[7].planes, (std::vector<const unsigned short*>{c[1].planes[1], c[1].planes[2]}));
        // The aura's row 0 grows by 0.025 per iteration, starting at 0.1.
        EXPECT_NEAR(au.p[0][0], 0.1f + 0.025f * float(k), 1e-6);
        EXPECT_NEAR(au.p[1][0], 0.1f, 1e-6);
        EXPECT_NEAR(au.p[2][0], 0.01f, 1e-6);
        expectBlend(au, 3);
        expectEmpty(au, 4);

        EXPECT_NEAR(c[8].rows->p[1][0], 0.7525f, 1e-5);
        expectCurve(*c[8].rows, 2, kDark);
    }
}

// The gradation curve bends with the coefficients of its sign; 0 is no step. A negative aura counts in the step
// count but runs no step, so each iteration ends one portion short.
TEST_F(TMIter, GradationSignAndNegativeAura)
{
    // Only gradation is on, with a negative coefficient: Fattal, gradation and detail, three steps
    // per iteration, 12 calls. The curve bends below the diagonal, whereas the positive case above
    // bends above it.
    MP_TestSetIterContrastSettings(4, 3.0f, 1.0f, 0, 0, -0.4f, 0, 0, 0, 0, 0, 0, 0);
    auto p = IterRecord();
    ASSERT_EQ(runRecorded(*p, 0, 1, 0), MP_SUCCESS);
    ASSERT_EQ(rec.calls.size(), 12u);
    expectCurve(*rec.calls[1].rows, 0, {0.0f, 0.185f, 0.376f, 0.574f, 0.781f, 1.0f});

    // With only a negative aura, portions are sized for three steps (1/12) but only the two steps
    // that run advance the offset. Iteration k's Fattal therefore starts at 2k/12 and the run ends
    // at 8/12.
    MP_TestSetIterContrastSettings(4, 3.0f, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, -0.1f, 0);
    rec.calls.clear();
    ASSERT_EQ(runRecorded(*p, 0, 1, 0), MP_SUCCESS);
    ASSERT_EQ(stepsOf(rec).size(), 8u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(rec.calls[std::size_t(2 * k)].span.offset, float(2 * k) / 12.0f, 1e-6) << k;
        EXPECT_NEAR(rec.calls[std::size_t(2 * k)].span.scale, 1.0f / 12.0f, 1e-7) << k;
    }
}

TEST_F(TMIter, RetinexBaseOperators)
{
    // Base 1 replaces Fattal with the luminance retinex on two planes. Base 2 uses the plain
    // retinex on one plane.
    for (int base : {1, 2}) {
        SCOPED_TRACE(base);
        rec.calls.clear();
        auto p = IterRecord();
        ASSERT_EQ(runRecorded(*p, 0, 1, base), MP_SUCCESS);
        ASSERT_EQ(rec.calls.size(), 8u);
        const unsigned short* working = rec.calls[0].dst;
        // The base step writes into the plane that the detail step reads as its third.
        const unsigned short* retinex = rec.calls[1].planes[2];
        const unsigned short* colourMap = rec.calls[1].planes[1];
        for (int k = 0; k < 4; ++k) {
            const Call& b = rec.calls[std::size_t(2 * k)];
            EXPECT_EQ(b.step, base == 1 ? kLumRetinex : "retinex");
            EXPECT_EQ(b.src, k == 0 ? src.data() : working);
            EXPECT_EQ(b.dst, working);
            const std::vector<const unsigned short*> planes =
                base == 1 ? std::vector<const unsigned short*>{retinex, colourMap}
                          : std::vector<const unsigned short*>{retinex};
            EXPECT_EQ(b.planes, planes);
        }
    }
}

// ---- Luminance mask and final blend -------------------------------------------------------------------------------

TEST_F(TMIter, LuminanceMask)
{
    const int mw = 16, mh = 8;
    const Image source = opkit::Uniform(mw, mh, {20001, 20001, 20001});
    struct Case {
        const char* what;
        std::vector<float> y;
        unsigned short out;
        bool canarySurvives;
    };
    // The mask m is trunc(y × 16384) and out = (m × working + (16384 − m) × source) >> 14. For
    // example, flat 0.5 gives m = 8192 and (8192 × 40000 + 8192 × 20001) >> 14 = 30000.
    const Case cases[] = {
        {"flat 0.5", std::vector<float>(6, 0.5f), 30000, false},
        {"flat 0", std::vector<float>(6, 0.0f), 20001, false},
        {"flat 1", std::vector<float>(6, 1.0f), 40000, true},
        {"all 0.9995", std::vector<float>(6, 0.9995f), 40000, true},
        // m = trunc(0.999 x 16384) = 16367: (16367 x 40000 + 17 x 20001) >> 14
        {"all 0.999", std::vector<float>(6, 0.999f), 39979, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = IterRecord();
        opkit::SetCurve(*p, 5, {c.y[0], c.y[1], c.y[2], c.y[3], c.y[4], c.y[5]});
        Image working = opkit::Uniform(mw, mh, {40000, 40000, 40000});
        // Canary in the curve table. The curves at 1 and 0.9995 leave it alone and return the
        // working image unchanged, while lower curves rebuild the table.
        MP_CurveTable[12345] = -7.0f;
        MP_MT_calcLuminanceMask(mw, mh, source.data(), working.data(), p.get());
        EXPECT_EQ(MP_CurveTable[12345] == -7.0f, c.canarySurvives);
        for (unsigned short v : working) ASSERT_EQ(v, c.out);
    }
}

TEST_F(TMIter, FinalBlend)
{
    const Image img = opkit::Noise(w, h, 9);
    // Each step overwrites the working image with 40000, so the blend mixes the noisy source with
    // a constant.
    rec.fill = 40000;   // every step writes 40000 into the working image
    MP_TestSetTMIterSteps(kRecording);
    auto run = [&](MP_Params& p) {
        Image in = img, out(img.size(), 0x5A5A);
        EXPECT_EQ(MP_MT_calcPixelTMitercontrast(w, h, in.data(), out.data(), 6, 6, &p), MP_SUCCESS);
        return out;
    };
    auto p = IterRecord();
    // The blend row (0, 100) gives the working image byte for byte.
    EXPECT_EQ(run(*p), opkit::Uniform(w, h, {40000, 40000, 40000}));   // a byte copy of the working image

    // At 50 each sample is floor(65535 × (0.5 × source + 0.5 × working)) in float, within 1.
    p->p[6][1] = 50.0f;
    const Image half = run(*p);
    for (std::size_t i = 0; i < img.size(); ++i) {
        const double c0 = MP_UShortToFloat(img[i]), ce = MP_UShortToFloat(40000);
        ASSERT_NEAR(half[i], std::floor(65535.0 * (0.5 * c0 + 0.5 * ce)), 1.0) << i;
    }

    auto q = IterRecord();
    const float left[8] = {1.0f, 0.25f, 0.6f, 1.0f, 0.5f, 1.0f, 0.25f, 0.5f};   // additive, left half
    std::copy(left, left + 8, q->p[7]);
    const Image shaped = run(*q);
    // Every pixel right of the middle column gets the source through storeOf, untouched by the
    // processed image.
    for (int y = 0; y < h; ++y)
        for (int x = w / 2 + 1; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = (std::size_t(y) * w + x) * 3 + c;
                ASSERT_EQ(shaped[i], opkit::storeOf(img[i])) << x << "," << y;
            }
    const unsigned short inside = opkit::storeOf(40000);
    // A pixel in the left quarter gets the processed 40000 through storeOf.
    EXPECT_EQ(opkit::PixelAt(shaped, w, w / 4, h / 2), (Rgb{inside, inside, inside}));
}

// ---- Failures ----------------------------------------------------------------------------------------------------

TEST_F(TMIter, AFailingStepStopsTheChain)
{
    for (const char* step : {kFattal, kSoftDetail}) {
        SCOPED_TRACE(step);
        rec.calls.clear();
        rec.failStep = step;
        // Failing at iteration 2 records f0 d0 f1 d1 f2 for Fattal (5 calls) and one more call for
        // the detail step (6). Later steps never run.
        rec.failIteration = 2;
        rec.failResult = MP_OUTOFMEMORY;
        auto p = IterRecord();
        Image out;
        EXPECT_EQ(runRecorded(*p, 0, 1, 0, &out), MP_OUTOFMEMORY);
        // Every destination sample is still 0x5A5A: a failure writes nothing.
        EXPECT_EQ(std::count(out.begin(), out.end(), 0x5A5A), std::ptrdiff_t(out.size()));
        EXPECT_EQ(rec.calls.size(), std::string(step) == kFattal ? 5u : 6u);
    }
}

// ---- The whole chain with the real operators -------------------------------------------------------------------

TEST_F(TMIter, EndToEnd)
{
    const int ew = 64, eh = 48;
    const Image img = opkit::Noise(ew, eh, 13);
    const MP_DriverFn entries[2] = {MP_MT_calcPixelTMitercontrast, MP_MT_calcPixelTMiterbrillance};

    // The mask curve at 0 pulls everything back to the source.
    for (MP_DriverFn entry : entries) {
        auto p = IterRecord();
        opkit::SetFlatCurve(*p, 5, 0.0f);
        // With the mask curve at 0 the result is exactly the source, whatever the real steps did.
        EXPECT_EQ(opkit::RunOutOfPlace(entry, *p, img, ew, eh), img);
    }

    // Thread counts and in place; the two modes differ.
    const Image contrast = opkit::RunChecked(entries[0], *IterRecord(), img, ew, eh);
    const Image brilliance = opkit::RunChecked(entries[1], *IterRecord(), img, ew, eh);
    EXPECT_NE(contrast, brilliance);
    EXPECT_NE(contrast, img);

    // Progress: only the detail steps report, each at the end of its iteration's portion.
    for (MP_DriverFn entry : entries) {
        HDRProgressTestSink sink;
        MP_DriverProgressContext = {5, 0.0f, 1.0f};
        opkit::RunOutOfPlace(entry, *IterRecord(), img, ew, eh);
        std::vector<float> seen;
        for (const auto& r : sink.records())
            if (r.call == HDRProgressTestSink::UpdateProgressCall) seen.push_back(r.message.progress);
        // With four iterations each detail step reports at the end of its quarter. The Fattal
        // steps report nothing.
        const std::vector<float> expected = {0.25f, 0.5f, 0.75f, 1.0f};
        ASSERT_EQ(seen.size(), expected.size());
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-6);
    }

    // A soft-detail radius larger than the image.
    const Image small = opkit::Noise(40, 30, 17);
    // A 40 × 30 image must still change when the soft-detail radius exceeds it.
    EXPECT_NE(opkit::RunOutOfPlace(entries[0], *IterRecord(), small, 40, 30), small);
}

TEST_F(TMIter, EndToEndFailuresAndCancel)
{
    const int ew = 40, eh = 30;
    const Image img = opkit::Noise(ew, eh, 19);
    // Each of the four buffers in turn: -1, the destination untouched, no progress.
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE("buffer " + std::to_string(n));
        HDRProgressTestSink sink;
        // n from 0 to 3 picks which of the driver's four buffers fails. Each must end in
        // MP_OUTOFMEMORY, with no output and no progress.
        MP_TestFailAllocations(1, n);
        int result = 0;
        const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelTMitercontrast, *IterRecord(), img, ew, eh, &result);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(result, MP_OUTOFMEMORY);
        EXPECT_EQ(std::count(out.begin(), out.end(), 0x5A5A), std::ptrdiff_t(out.size()));
        EXPECT_TRUE(sink.records().isEmpty());
    }
    // An allocation failing inside a later step: that step's result, the destination untouched.
    MP_TestResetAllocationCount();
    opkit::RunOutOfPlace(MP_MT_calcPixelTMitercontrast, *IterRecord(), img, ew, eh);
    const long total = MP_TestAllocationCount();
    ASSERT_GT(total, 4);
    // The count must be 4 driver buffers plus the same number per iteration for the index below to
    // hit iteration 2.
    ASSERT_EQ((total - 4) % 4, 0) << "every iteration allocates alike";
    // 4 + per-iteration × 2 is the first allocation of zero-based iteration 2. For example, 20
    // allocations in total give 4 per iteration and index 12.
    MP_TestFailAllocations(1, int(4 + (total - 4) / 4 * 2));   // the first one of iteration 2
    int result = 0;
    const Image failed = opkit::RunOutOfPlace(MP_MT_calcPixelTMitercontrast, *IterRecord(), img, ew, eh, &result);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(result, MP_OUTOFMEMORY);
    EXPECT_EQ(std::count(failed.begin(), failed.end(), 0x5A5A), std::ptrdiff_t(failed.size()));

    // Cancelled: 0, the destination untouched, also on poisoned blocks.
    for (int poison : {-1, 0xAB}) {
        MP_TestPoisonAllocations(poison);
        MP_UI_SetAbort(1);
        // Preset to −5 so the check proves that the driver returned MP_SUCCESS rather than leaving
        // result unset.
        result = -5;
        const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelTMitercontrast, *IterRecord(), img, ew, eh, &result);
        MP_UI_SetAbort(0);
        MP_TestPoisonAllocations(-1);
        EXPECT_EQ(result, MP_SUCCESS);
        EXPECT_EQ(std::count(out.begin(), out.end(), 0x5A5A), std::ptrdiff_t(out.size()));
    }
}

TEST_F(TMIter, EmptySizesAndNullRecord)
{
    for (MP_DriverFn entry : {MP_MT_calcPixelTMitercontrast, MP_MT_calcPixelTMiterbrillance}) {
        Image img(12, 1), out(12, 0x5A5A);
        auto p = IterRecord();
        MP_TestResetAllocationCount();
        // A zero width or negative height is an empty image: success and no allocation.
        EXPECT_EQ(entry(0, 2, img.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(entry(2, -1, img.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(MP_TestAllocationCount(), 0);
        // A null record is reported as MP_ZEROPOINTER and the destination stays untouched.
        EXPECT_EQ(entry(2, 2, img.data(), out.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(std::count(out.begin(), out.end(), 0x5A5A), 12);
    }
}
