/*
 * Checks the three soft-glow drivers (soft contour, intense glow, border light) and their guide
 * slices. The tests cover exact guide planes, worked outputs on uniform images, neutral settings,
 * clamping of out-of-range sliders, panorama wrap, thread counts, allocation failures, bad
 * arguments, progress, and the operator list entries with their dispatch paths. Records come from
 * record(), which writes each operator's slider rows and flat curve on top of opkit::Record.
 * runInDst() then runs a driver on a copy of both record and image, with the image in dst and a
 * zero src, and checks that src stays zero. The fixture pins progress, variant options and
 * panorama mode and holds an opkit::SettingsGuard for each test's lifetime.
 */
#include "soft_glow.h"

#include "dispatch.h"
#include "kernel_traits.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "neighbourhood_test_support.h"
#include "opencl_manager.h"
#include "operator_list_test_support.h"
#include "operator_test_kit.h"
#include "progress.h"
#include "record_completion.h"

#include <QDomDocument>
#include <QDomElement>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using opkit::Image;
using opkit::Rgb;

enum class Op { Contour, RGBContrast, Borderlight };
const Op kAll[] = {Op::Contour, Op::RGBContrast, Op::Borderlight};

const char* nameOf(Op op)
{
    switch (op) {
    case Op::Contour: return "soft contour";
    case Op::RGBContrast: return "intense glow";
    case Op::Borderlight: return "border light";
    }
    return "";
}

MP_DriverFn driverOf(Op op)
{
    switch (op) {
    case Op::Contour: return MP_MT_calcPixelSoftContour;
    case Op::RGBContrast: return MP_MT_calcPixelSoftRGBContrast;
    case Op::Borderlight: return MP_MT_calcPixelSoftBorderlight;
    }
    return nullptr;
}

int comboRowOf(Op op)
{
    // Border light uses rows 0 to 5 for sliders and 6 for its curve, so its combo row is 7; the
    // other two use rows 0 and 1 and a curve in row 2, so theirs is 3.
    return op == Op::Borderlight ? 7 : 3;
}

// A record at the operator's defaults ("Glättung", strength, borders 0.25), flat curve at 1, combo (0, 100).
std::unique_ptr<MP_Params> record(Op op)
{
    auto p = opkit::Record(comboRowOf(op));
    switch (op) {
    case Op::Contour:
        p->p[0][0] = 0.498f;
        p->p[1][0] = 0.25f;
        opkit::SetFlatCurve(*p, 2, 1.0f);
        break;
    case Op::RGBContrast:
        p->p[0][0] = 0.5f;
        p->p[1][0] = 0.5f;
        opkit::SetFlatCurve(*p, 2, 1.0f);
        break;
    case Op::Borderlight:
        p->p[0][0] = 0.75f;
        p->p[1][0] = 0.05f;
        // All four borders start at 0.25, the list default checked in OperatorListEntries.
        for (int k = 2; k <= 5; ++k) p->p[k][0] = 0.25f;
        opkit::SetFlatCurve(*p, 6, 1.0f);
        break;
    }
    return p;
}

// The image goes in dst; src holds zeros, which would show if it were read.
Image runInDst(Op op, const MP_Params& params, const Image& img, int w, int h, int* result = nullptr)
{
    // The driver gets a heap copy of params, so the caller's record is never handed to it.
    auto p = std::make_unique<MP_Params>(params);
    Image zeros(img.size(), 0), dst = img;
    const int rc = driverOf(op)(w, h, zeros.data(), dst.data(), 6, 6, p.get());
    // When result is given, the status goes there unchecked so failure tests can inspect it;
    // otherwise anything but MP_SUCCESS fails the test.
    if (result)
        *result = rc;
    else
        EXPECT_EQ(rc, MP_SUCCESS);
    EXPECT_EQ(zeros, Image(img.size(), 0)) << "src was written";
    return dst;
}

int maxDifference(const Image& a, const Image& b)
{
    int d = 0;
    // Indexes b by a's positions, so b must be at least as long as a.
    for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

Image roundTrip(const Image& img)
{
    Image out(img.size());
    // Each sample goes through opkit::storeOf; NeutralSettingsKeepTheImage expects the contour and
    // glow drivers at gain 1 to give this.
    std::transform(img.begin(), img.end(), out.begin(), opkit::storeOf);
    return out;
}

// A smooth colour ramp with mild noise: the contour guide then has both signs.
Image coloured(int w, int h)
{
    Image img = opkit::Noise(w, h, 991u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                unsigned short& v = img[(std::size_t(y) * w + x) * 3 + c];
                // A base of 8000, a ramp below 48000 and up to 1023 of noise keep every sample
                // between 8000 and 57022, away from both ends of the range.
                v = static_cast<unsigned short>(8000 + (x * 600 + y * 300 + c * 9000) % 48000 + v % 1024);
            }
    return img;
}

class SoftGlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureNeighbourhoodEngine();
        m_progress = MP_DriverProgressContext;
        MP_DriverProgressContext = {0, 0.0f, 1.0f};
        MP_UI_SetVariantOptions(0);
        MP_UI_SetPanoramaMode(0);
    }
    void TearDown() override { MP_DriverProgressContext = m_progress; }
    opkit::SettingsGuard m_guard;
    MP_DriverProgress m_progress{};
};

// ---- Guide planes ------------------------------------------------------------------------------------------

std::vector<short> contourGuide(const Image& img, int w, int h, float s)
{
    MP_NeighbourhoodContext c;
    // The guide is pre-filled with −7, so an entry the slice does not write would show. The slice
    // runs over rows 0 to h on a local context, with the strength in opValue[0].
    std::vector<short> guide(std::size_t(w) * h, -7);
    c.width = w;
    c.height = h;
    c.imagePixels = const_cast<unsigned short*>(img.data());
    c.maskBuffer = reinterpret_cast<unsigned short*>(guide.data());
    c.opValue[0] = s;
    auto p = opkit::Record(3);
    TaskFuncParams t{};
    t.start = 0;
    t.end = h;
    t.params = p.get();
    t.context = &c;
    MP_MT_SoftContourGuideSlice(t);
    return guide;
}

TEST_F(SoftGlow, ContourGuideMarksBrighterAndDarkerPixels)
{
    // A uniform image has no contour; one bright pixel is brighter than its window's mean, and every pixel
    // whose window holds it is darker than its own mean. Pixels farther than 3 away see nothing.
    const int w = 11, h = 9, bx = 5, by = 4;
    Image img = opkit::Uniform(w, h, {20000, 20000, 20000});
    for (float s : {1.5f, 0.0f, -1.5f}) {
        SCOPED_TRACE(s);
        const bool inv = s < 0.0f;
        const std::vector<short> flat = contourGuide(img, w, h, s);
        // A flat image gives the neutral value 16384, or 32767 − 16384 = 16383 when inverted; s =
        // 0 counts as not inverted.
        EXPECT_TRUE(std::all_of(flat.begin(), flat.end(), [&](short v) { return v == (inv ? 16383 : 16384); }));
        Image spot = img;
        spot[(std::size_t(by) * w + bx) * 3 + 1] = 24000;   // c = (R + 2G + B) >> 2 rises by 2000
        const std::vector<short> g = contourGuide(spot, w, h, s);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // This is the Chebyshev distance to the bright pixel; the window reaches 3 pixels
                // each way, so d ≤ 3 means the bright pixel lies in this pixel's window.
                const int d = std::max(std::abs(x - bx), std::abs(y - by));
                // The bright pixel saturates at 32767 (0 inverted), neighbours within reach drop
                // to 1 (32766 inverted), and the rest stay neutral.
                const short want = d == 0 ? (inv ? 0 : 32767) : d <= 3 ? (inv ? 32766 : 1) : (inv ? 16383 : 16384);
                EXPECT_EQ(g[std::size_t(y) * w + x], want) << x << "," << y;
            }
    }
    // A single pixel has no neighbour to compare with: no contour, no division by an empty window.
    EXPECT_EQ(contourGuide(opkit::Uniform(1, 1, {1000, 50000, 3}), 1, 1, 1.0f), std::vector<short>{16384});
    // Differences that average below one level count as none (the mean is truncated toward zero).
    Image faint = img;
    faint[(std::size_t(by) * w + bx) * 3] = 20003;       // c = 80007 >> 2 rises by 1: the pixel's mean
    faint[(std::size_t(by) * w + bx) * 3 + 1] = 20002;   // difference is 1, its neighbours' -1/48 -> 0
    // A mean difference of 1 is enough to saturate the centre, while the neighbour's −1/48
    // truncates to 0 and stays neutral.
    EXPECT_EQ(contourGuide(faint, w, h, 1.0f)[std::size_t(by) * w + bx], 32767);
    EXPECT_EQ(contourGuide(faint, w, h, 1.0f)[std::size_t(by) * w + bx + 1], 16384);
}

TEST_F(SoftGlow, BorderGuideLayout)
{
    struct Case {
        int w, h;
        float s;
    };
    const Case cases[] = {{5, 4, 1.0f}, {5, 4, -1.0f}, {6, 1, 1.0f}, {1, 3, 1.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << " x " << k.h << ", s " << k.s);
        MP_NeighbourhoodContext c;
        std::vector<short> guide(std::size_t(k.w) * k.h, -7);
        c.width = k.w;
        c.height = k.h;
        c.maskBuffer = reinterpret_cast<unsigned short*>(guide.data());
        c.opValue[0] = k.s;
        // Distinct values per border, set into opInt as left, right, top, bottom, show which
        // border each pixel took. The guide plane is pre-filled with −7 and no image is set.
        const int L = 100, R = 200, T = 300, B = 400;
        c.opInt[0] = L;
        c.opInt[1] = R;
        c.opInt[2] = T;
        c.opInt[3] = B;
        auto p = opkit::Record(7);
        TaskFuncParams t{};
        t.start = 0;
        t.end = k.h;
        t.params = p.get();
        t.context = &c;
        MP_MT_BorderGuideSlice(t);
        for (int y = 0; y < k.h; ++y)
            for (int x = 0; x < k.w; ++x) {
                int want = 16384;
                // Precedence runs top, bottom, left, right, so corners take the top or bottom
                // value. On a one-column image the middle rows take the left value, since x is
                // both 0 and w − 1. The s = −1 case expects the same layout.
                if (y == 0) want = T;   // the top row wins on a one-row image
                else if (y == k.h - 1) want = B;
                else if (x == 0) want = L;
                else if (x == k.w - 1) want = R;
                EXPECT_EQ(guide[std::size_t(y) * k.w + x], want) << x << "," << y;
            }
    }
}

// ---- Worked numbers ------------------------------------------------------------------------------------------

TEST_F(SoftGlow, UniformImagesGiveTheWorkedValues)
{
    struct Case {
        const char* what;
        Op op;
        float strength;   // row 1; < 0 keeps the default
        Rgb in, out;
    };
    const Case cases[] = {
        {"contour, strength 1.0 (s = 3, R = 4)", Op::Contour, 1.0f, {32768, 32768, 32768}, {31652, 31652, 31652}},
        {"contour, default strength (s = -1.5)", Op::Contour, -1.0f, {32768, 32768, 32768}, {32054, 32054, 32054}},
        {"border light, borders 0.5", Op::Borderlight, -1.0f, {32768, 32768, 32768}, {32162, 32162, 32162}},
        {"glow, grey", Op::RGBContrast, -1.0f, {32768, 32768, 32768}, {32703, 32703, 32703}},
        {"glow, colour", Op::RGBContrast, -1.0f, {40000, 20000, 10000}, {45561, 12167, 3031}},
        {"glow, white", Op::RGBContrast, -1.0f, {65535, 65535, 65535}, {65469, 65469, 65469}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = record(c.op);
        if (c.strength >= 0.0f) p->p[1][0] = c.strength;
        // The border light case raises all four borders from the default 0.25 to 0.5.
        if (c.op == Op::Borderlight)
            for (int k = 2; k <= 5; ++k) p->p[k][0] = 0.5f;
        const Image out = runInDst(c.op, *p, opkit::Uniform(64, 64, c.in), 64, 64);
        EXPECT_LE(maxDifference(out, opkit::Uniform(64, 64, c.out)), 2);
    }
}

TEST_F(SoftGlow, NeutralSettingsKeepTheImage)
{
    const int w = 23, h = 17;
    const Image img = coloured(w, h);
    // Strength 0 (k = 0): the gain is 1 whatever the guide says.
    auto contour = record(Op::Contour);
    // By the fit above, 0.5 is contour strength 0.
    contour->p[1][0] = 0.5f;
    EXPECT_EQ(runInDst(Op::Contour, *contour, img, w, h), roundTrip(img));
    auto glow = record(Op::RGBContrast);
    glow->p[1][0] = 0.0f;
    EXPECT_EQ(runInDst(Op::RGBContrast, *glow, img, w, h), roundTrip(img));
    // The border light's plain worker works in 16-bit units: gain 1 returns the input exactly.
    auto border = record(Op::Borderlight);
    border->p[1][0] = 0.5f;
    EXPECT_EQ(runInDst(Op::Borderlight, *border, img, w, h), img);
}

TEST_F(SoftGlow, OneRowBorderLightTakesTheTopValue)
{
    const int w = 64, h = 1;
    const Image img = opkit::Uniform(w, h, {32768, 32768, 32768});
    for (float bottom : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(bottom);
        auto p = record(Op::Borderlight);
        // Left and right are set to 0.5 and the bottom varies, but on one row every pixel is the
        // top row. Only row 4, the top border, decides: 0 blackens the image and 1 whitens it,
        // whatever the bottom value.
        p->p[2][0] = p->p[3][0] = 0.5f;
        p->p[5][0] = bottom;
        p->p[4][0] = 0.0f;
        EXPECT_EQ(runInDst(Op::Borderlight, *p, img, w, h), opkit::Uniform(w, h, {0, 0, 0}));
        p->p[4][0] = 1.0f;
        EXPECT_EQ(runInDst(Op::Borderlight, *p, img, w, h), opkit::Uniform(w, h, {65535, 65535, 65535}));
    }
}

TEST_F(SoftGlow, BorderLightFollowsTheBorders)
{
    // Bright borders on the left (value "hell") and dark on the right: the left edge is lifted, the right
    // lowered, against the same image with all four borders neutral; the centre of a wide image keeps the
    // neutral result.
    const int w = 96, h = 32;
    const Image img = opkit::Uniform(w, h, {30000, 30000, 30000});
    auto neutral = record(Op::Borderlight);
    for (int k = 2; k <= 5; ++k) neutral->p[k][0] = 0.5f;
    auto p = std::make_unique<MP_Params>(*neutral);
    p->p[2][0] = 1.0f;   // left
    p->p[3][0] = 0.0f;   // right
    const Image flat = runInDst(Op::Borderlight, *neutral, img, w, h);
    const Image out = runInDst(Op::Borderlight, *p, img, w, h);
    auto at = [&](const Image& i, int x) { return int(opkit::PixelAt(i, w, x, h / 2)[0]); };
    // Row h / 2 at x = 0 lies on the left border and x = w − 1 on the right; each must move at
    // least 2000 levels away from the neutral run.
    EXPECT_GT(at(out, 0), at(flat, 0) + 2000);
    EXPECT_LT(at(out, w - 1), at(flat, w - 1) - 2000);
    EXPECT_EQ(at(out, w / 2), at(flat, w / 2));
}

// ---- Where the image comes from, threads, workers ---------------------------------------------------------

TEST_F(SoftGlow, ReadsDstOnlyAndThreadCountsAgree)
{
    const int w = 67, h = 45;
    const Image img = coloured(w, h);
    for (Op op : kAll) {
        SCOPED_TRACE(nameOf(op));
        auto p = record(op);
        p->p[0][0] = 0.3f;
        p->p[1][0] = op == Op::Borderlight ? 0.9f : 0.8f;
        MP_FrameSetThreadCount(1);
        const Image one = runInDst(op, *p, img, w, h);
        Image inPlace = img;
        auto q = std::make_unique<MP_Params>(*p);
        // Passing the image as src as well as dst must give the same result as a zero src, so the
        // driver reads the image from dst only.
        ASSERT_EQ(driverOf(op)(w, h, inPlace.data(), inPlace.data(), 6, 6, q.get()), MP_SUCCESS);
        MP_FrameSetThreadCount(7);
        const Image seven = runInDst(op, *p, img, w, h);
        MP_FrameSetThreadCount(0);
        EXPECT_EQ(one, inPlace);
        EXPECT_EQ(one, seven);
        EXPECT_NE(one, img);

        // Opacity 99 % takes the blending worker: 99 % of the effect over 1 % of the input (within the
        // truncations, and where the plain worker's values were not limited).
        p->p[comboRowOf(op)][1] = 99.0f;
        const Image blended = runInDst(op, *p, img, w, h);
        int worst = 0;
        for (std::size_t i = 0; i < img.size(); ++i) {
            // Samples the plain worker left at 65535 may have been limited, so they are skipped;
            // up to 3 levels of truncation are allowed.
            if (one[i] == 65535) continue;
            const double want = 0.99 * one[i] + 0.01 * img[i];
            worst = std::max(worst, int(std::fabs(blended[i] - want)));
        }
        EXPECT_LE(worst, 3);
    }
}

TEST_F(SoftGlow, PanoramaWrapsTheGuideBlurExceptForBorderLight)
{
    // A bright first column: with the wrapped blur it reaches the last column too.
    const int w = 128, h = 8;
    Image img = opkit::Uniform(w, h, {20000, 20000, 20000});
    for (int y = 0; y < h; ++y)
        for (int c = 0; c < 3; ++c) img[std::size_t(y) * w * 3 + c] = 60000;
    for (Op op : kAll) {
        SCOPED_TRACE(nameOf(op));
        auto p = record(op);
        if (op == Op::RGBContrast) p->p[0][0] = 1.0f;   // R = 2 on 128 columns
        if (op == Op::Borderlight) p->p[1][0] = 0.9f;
        MP_UI_SetPanoramaMode(0);
        const Image clamped = runInDst(op, *p, img, w, h);
        MP_UI_SetPanoramaMode(1);
        const Image wrapped = runInDst(op, *p, img, w, h);
        MP_UI_SetPanoramaMode(0);
        const Rgb lastClamped = opkit::PixelAt(clamped, w, w - 1, h / 2);
        const Rgb lastWrapped = opkit::PixelAt(wrapped, w, w - 1, h / 2);
        // Panorama mode must leave border light's result unchanged. For the other two, the last
        // column must differ while the middle column, far from column 0, must not.
        if (op == Op::Borderlight) {
            EXPECT_EQ(wrapped, clamped);
        } else {
            EXPECT_NE(lastWrapped, lastClamped);
            EXPECT_EQ(opkit::PixelAt(wrapped, w, w / 2, h / 2), opkit::PixelAt(clamped, w, w / 2, h / 2));
        }
    }
}

TEST_F(SoftGlow, SliderValuesOutsideTheRangeAreClamped)
{
    const int w = 40, h = 30;
    const Image img = coloured(w, h);
    for (Op op : kAll) {
        SCOPED_TRACE(nameOf(op));
        // Each out-of-range record is paired with one holding the nearest limit, and their outputs
        // must match exactly. Row 0 goes below 0 and row 1 above 1; for border light, the left
        // border also goes below 0 and the top above 1.
        auto low = record(op), lowInside = record(op), high = record(op), highInside = record(op);
        low->p[0][0] = -2.0f;
        lowInside->p[0][0] = 0.0f;
        high->p[1][0] = 7.0f;
        highInside->p[1][0] = 1.0f;
        if (op == Op::Borderlight) {
            low->p[2][0] = -1.0f;
            lowInside->p[2][0] = 0.0f;
            high->p[4][0] = 3.0f;
            highInside->p[4][0] = 1.0f;
        }
        EXPECT_EQ(runInDst(op, *low, img, w, h), runInDst(op, *lowInside, img, w, h));
        EXPECT_EQ(runInDst(op, *high, img, w, h), runInDst(op, *highInside, img, w, h));
    }
}

TEST_F(SoftGlow, OnePixelWorks)
{
    // A single pixel has no neighbour (no contour, an empty 7 x 7 window) and no blur: it comes out as the
    // pixels of a uniform 5 x 5 image do, whose guides are flat and too small to blur as well.
    const Rgb value{30000, 20000, 45000};
    for (Op op : kAll) {
        SCOPED_TRACE(nameOf(op));
        auto p = record(op);
        p->p[1][0] = 1.0f;
        const Image one = runInDst(op, *p, opkit::Uniform(1, 1, value), 1, 1);
        EXPECT_NE(one, opkit::Uniform(1, 1, value));
        if (op == Op::Borderlight)
            continue;   // its one pixel is the top row, unlike the centre of a larger image
        const Image five = runInDst(op, *p, opkit::Uniform(5, 5, value), 5, 5);
        // Pixel (2, 2) of the 5 × 5 image starts at sample (2 · 5 + 2) · 3 = 36.
        EXPECT_EQ(one, Image(five.begin() + 36, five.begin() + 39));
    }
}

// ---- Failures, arguments, progress -------------------------------------------------------------------------

TEST_F(SoftGlow, FailuresLeaveDstUntouched)
{
    struct Case {
        const char* what;
        Op op;
        int succeedFirst;
        int w, h;
        float smoothing;
    };
    const Case cases[] = {
        {"contour, guide plane", Op::Contour, 0, 64, 64, 0.498f},
        {"contour, guide blur", Op::Contour, 1, 64, 64, 0.498f},
        {"glow, guide planes", Op::RGBContrast, 0, 200, 8, 1.0f},
        {"glow, guide blur", Op::RGBContrast, 1, 200, 8, 1.0f},
        {"border light, scratch block", Op::Borderlight, 0, 64, 64, 0.75f},
        {"border light, guide blur", Op::Borderlight, 1, 64, 64, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_ClearBuffer();
        auto p = record(c.op);
        p->p[0][0] = c.smoothing;
        const Image img = coloured(c.w, c.h);
        // succeedFirst sets how many allocations succeed before failures start. The case names
        // give 0 as the guide plane or scratch block, and 1 as the guide blur.
        MP_TestFailAllocations(100, c.succeedFirst);
        int rc = 0;
        const Image out = runInDst(c.op, *p, img, c.w, c.h, &rc);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        EXPECT_EQ(out, img);
    }
}

TEST_F(SoftGlow, BadArgumentsWriteNothing)
{
    Image img = opkit::Uniform(2, 2, {1000, 2000, 3000});
    const Image before = img;
    for (Op op : kAll) {
        SCOPED_TRACE(nameOf(op));
        auto p = record(op);
        // A null dst or a null record returns MP_ZEROPOINTER, and a zero or negative size returns
        // success.
        EXPECT_EQ(driverOf(op)(2, 2, img.data(), nullptr, 6, 6, p.get()), MP_ZEROPOINTER);
        EXPECT_EQ(driverOf(op)(2, 2, img.data(), img.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(driverOf(op)(0, 2, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_EQ(driverOf(op)(2, -1, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
        // src is never read: a null one is fine.
        auto q = record(op);
        EXPECT_EQ(driverOf(op)(2, 2, nullptr, img.data(), 6, 6, q.get()), MP_SUCCESS);
        // The run with a null src changes img, so it is restored before the next operator.
        img = before;
    }
    EXPECT_EQ(img, before);
}

TEST_F(SoftGlow, ProgressAfterEveryEighthFinalPass)
{
    const int w = 4, h = 17 * 64;   // one thread: 17 passes of 64 rows
    MP_FrameSetThreadCount(1);
    for (Op op : kAll) {
        SCOPED_TRACE(nameOf(op));
        MP_DriverProgressContext = {1, 0.1f, 0.8f};
        Image img = coloured(w, h);
        auto p = record(op);
        HDRProgressTestSink sink;
        // A null src is accepted here, as BadArgumentsWriteNothing shows.
        ASSERT_EQ(driverOf(op)(w, h, nullptr, img.data(), 6, 6, p.get()), MP_SUCCESS);
        const QList<HDRProgressTestSink::Record> records = sink.records();
        // Exactly three records over 17 passes means only passes 0, 8 and 16 report; no other
        // stage adds records.
        ASSERT_EQ(records.size(), 3);   // after passes 0, 8 and 16
        const float ends[3] = {64.0f, 576.0f, 1088.0f};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(records[i].message.step, 1);
            EXPECT_FLOAT_EQ(records[i].message.progress, ends[i] / float(h) * 0.8f + 0.1f);
        }
    }
    MP_FrameSetThreadCount(0);
}

// ---- The keys through the operator list, the dispatcher and the run entry ----------------------------------

struct Key {
    // Pairs each operator with its operator-list key, in kAll order.
    Op op;
    const char* key;
};
const Key kKeys[] = {{Op::Contour, "MP_calcPixelSoftContour"},
                     {Op::RGBContrast, "MP_calcPixelSoftRGBContrast"},
                     {Op::Borderlight, "MP_calcPixelSoftBorderlight"}};

TEST(SoftGlowKeys, OperatorListEntries)
{
    struct Element {
        const char* tag;
        const char* name;
        const char* low;
        const char* high;
        const char* min;
        const char* max;
        double def;
        const char* visible;
    };
    // Element positions equal record rows: the mask spline is the curve row, combo is
    // comboRowOf(), and geometryRow is the geometry element's index, 4 or 8.
    struct Definition {
        const char* key;
        const char* name;
        const char* pano;   // nullptr: left open
        std::vector<Element> elements;
        int geometryRow;
    };
    const Element mask{"spline", "Maskierung", nullptr, nullptr, nullptr, nullptr, 0.0, "1"};
    const Element combo{"combo", nullptr, nullptr, nullptr, nullptr, nullptr, 0.0, nullptr};
    const Element geometry{"geometry", nullptr, nullptr, nullptr, nullptr, nullptr, 0.0, nullptr};
    // Each border slider runs from −100 to 100 %, labelled "dunkel" to "hell", with default 0.25.
    auto border = [](const char* name) { return Element{"slider", name, "dunkel", "hell", "-100", "100", 0.25, "1"}; };
    const Definition defs[] = {
        {"MP_calcPixelSoftContour", "Weiche Kontur", "1",
         {{"slider", "Glättung", nullptr, nullptr, "1", "100", 0.498, "1"},
          {"slider", "Stärke", "hell", "dunkel", "-100", "100", 0.25, "1"}, mask, combo, geometry},
         4},
        {"MP_calcPixelSoftRGBContrast", "Intensives Leuchten", "1",
         {{"slider", "Glättung", nullptr, nullptr, "0", "100", 0.5, "1"},
          {"slider", "Leuchten", nullptr, nullptr, "0", "100", 0.5, "1"}, mask, combo, geometry},
         4},
        {"MP_calcPixelSoftBorderlight", "Randlicht-Verteilung", nullptr,
         {{"slider", "Glättung", nullptr, nullptr, "1", "100", 0.75, "1"},
          {"slider", "Stärke", "hell", "dunkel", "-100", "100", 0.05, "0"}, border("Links"), border("Rechts"),
          border("Oben"), border("Unten"), mask, combo, geometry},
         8},
    };
    const QDomDocument doc = oplist::operatorList();
    for (const Definition& d : defs) {
        SCOPED_TRACE(d.key);
        int occurrences = 0;
        const QDomElement op = oplist::definitionOf(doc, d.key, &occurrences);
        ASSERT_EQ(occurrences, 1);
        EXPECT_EQ(op.attribute(QStringLiteral("name")).toStdString(), d.name);
        // pano is checked only where the definition gives one; border light leaves it open.
        if (d.pano) {
            EXPECT_EQ(op.attribute(QStringLiteral("pano")).toStdString(), d.pano);
        }
        std::size_t i = 0;
        // Children must match the list in order, and i, compared after the loop, makes their
        // number match as well.
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++i) {
            ASSERT_LT(i, d.elements.size());
            const Element& x = d.elements[i];
            SCOPED_TRACE(testing::Message() << "element " << i);
            EXPECT_EQ(e.tagName().toStdString(), x.tag);
            if (x.name) {
                EXPECT_EQ(e.attribute(QStringLiteral("name")).toStdString(), x.name);
            }
            if (x.visible) {
                EXPECT_EQ(e.attribute(QStringLiteral("visible")).toStdString(), x.visible);
            }
            if (std::string(x.tag) == "slider") {
                EXPECT_EQ(e.attribute(QStringLiteral("unit")), QStringLiteral("%"));
                EXPECT_EQ(e.attribute(QStringLiteral("min")).toStdString(), x.min);
                EXPECT_EQ(e.attribute(QStringLiteral("max")).toStdString(), x.max);
                EXPECT_DOUBLE_EQ(e.attribute(QStringLiteral("default")).toDouble(), x.def);
                EXPECT_EQ(e.attribute(QStringLiteral("low")).toStdString(), x.low ? x.low : "");
                EXPECT_EQ(e.attribute(QStringLiteral("high")).toStdString(), x.high ? x.high : "");
                EXPECT_EQ(e.attribute(QStringLiteral("isradius")), QStringLiteral("0"));
            }
            if (std::string(x.tag) == "spline") {
                EXPECT_EQ(e.attribute(QStringLiteral("category")), QStringLiteral("1"));
                EXPECT_EQ(e.attribute(QStringLiteral("default")), QStringLiteral("1"));
            }
        }
        EXPECT_EQ(i, d.elements.size());
        EXPECT_EQ(MP_getKernelGeometryIdx(d.key), d.geometryRow);
    }
}

TEST(SoftGlowKeys, DispatcherAndRunEntryWithTheListDefaults)
{
    EnsureNeighbourhoodEngine();
    opkit::SettingsGuard guard;
    // Saves the calc mode and forces MP_CALCMODE_CPU for the test; the saved mode is restored at
    // the end.
    const int mode = MP_UI_GetCalcMode();
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    const int w = 67, h = 45;
    const Image src = coloured(w, h);
    const QDomDocument doc = oplist::operatorList();
    OpenCLManager* cl = OpenCLManager::getInstance();
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.key);
        ASSERT_NE(MP_GetDriver(k.key), nullptr);
        const QDomElement op = oplist::definitionOf(doc, k.key);
        auto p = oplist::defaultRecord(op);
        // Only the direct run's record is completed for this size. The run-entry calls below get
        // fresh list defaults and must still match it.
        MP_completeKernelParams(k.key, w, h, p.get(), nullptr);
        const Image direct = runInDst(k.op, *p, src, w, h);
        // The dispatcher hands the image over in dst, as the run entry does.
        Image zeros(src.size(), 0), viaDispatch = src;
        auto q = std::make_unique<MP_Params>(*p);
        ASSERT_EQ(MP_UI_CalcKernelCPU(k.key, w, h, zeros.data(), viaDispatch.data(), 6, 6, q.get(), -1, 0.0f, 1.0f),
                  MP_SUCCESS);
        EXPECT_EQ(viaDispatch, direct);
        EXPECT_NE(direct, src);

        auto r1 = oplist::defaultRecord(op);
        Image inPlace = src;
        MP_FrameSetThreadCount(1);
        // runKernel with src equal to dst must give the same image at one and at eight threads.
        ASSERT_EQ(cl->runKernel(k.key, w, h, inPlace.data(), inPlace.data(), 6, 6, r1.get(), -1, 0.0f, 1.0f, true,
                                true),
                  0);
        auto r8 = oplist::defaultRecord(op);
        Image eight = src;
        MP_FrameSetThreadCount(8);
        ASSERT_EQ(cl->runKernel(k.key, w, h, eight.data(), eight.data(), 6, 6, r8.get(), -1, 0.0f, 1.0f, true, true),
                  0);
        MP_FrameSetThreadCount(0);
        EXPECT_EQ(inPlace, eight);
        EXPECT_EQ(inPlace, direct);
    }
    MP_UI_SetCalcMode(mode);
}

}   // namespace
