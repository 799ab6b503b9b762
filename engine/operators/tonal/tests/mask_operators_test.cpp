/*
 * Tests the mask operators by running them through MP_UI_CalcKernelCPU and comparing the engine's
 * global work buffers against plain-arithmetic oracles. Chain stands in for the post-processing
 * chain. It allocates the RGB and two grey work buffers before a mask operator. After a plain
 * operator it blends the image back through the accumulated mask, and it frees the buffers when it
 * goes out of scope. Each test reads two things: the operator's own mask (Grey2) and the
 * accumulated mask (Grey1). The oracles normalised, inverted, linearCurve, lum14 and blurred
 * rebuild the expected planes from the documented formulas. The fixture saves the global variant
 * options and panorama mode, zeroes them, and starts and ends every test with no work buffers and
 * no injected allocation failures.
 */
#include "tonal/mask_operators.h"

#include "blur_family.h"
#include "dispatch.h"
#include "kernel_traits.h"
#include "mp_alloc.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "slice_workers.h"
#include "sp_erode.h"
#include "tonal/mask_helpers.h"
#include "tonal_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Plane = std::vector<unsigned short>;

// Interleaved 16-bit RGB image, w x h x 3 values row by row, all zero at construction.
struct Image {
    int w, h;
    std::vector<unsigned short> px;
    Image(int width, int height) : w(width), h(height), px(std::size_t(width) * height * 3, 0) {}
    // Points at the red value of pixel (x, y); green and blue follow. There is no range check, so
    // callers keep x in 0..w-1 and y in 0..h-1.
    unsigned short* at(int x, int y) { return &px[(std::size_t(y) * w + x) * 3]; }
    // Each int is narrowed by static_cast, so a value above 65535 would wrap modulo 65536; callers
    // pass 0..65535.
    void set(int x, int y, int r, int g, int b)
    {
        unsigned short* p = at(x, y);
        p[0] = static_cast<unsigned short>(r);
        p[1] = static_cast<unsigned short>(g);
        p[2] = static_cast<unsigned short>(b);
    }
};

// Neighbouring pixels differ, colours vary; deterministic.
Image pattern(int w, int h)
{
    // Each channel is reduced modulo 65536 and so stays a valid level. For example, pixel (1, 0)
    // gets R 2039, G 20613, B 5000.
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, (x * 2039 + y * 977) % 65536, (x * 613 + y * 3011 + 20000) % 65536,
                    (x * y * 131 + 5000) % 65536);
    // Forcing a black and a white corner makes every kind of mask span a wide range, so
    // normalisation has real work to do.
    img.set(0, 0, 0, 0, 0);
    img.set(w - 1, h - 1, 65535, 65535, 65535);
    return img;
}

// The record the chain builds for an operator, with the operator's default slider positions.
MP_Params maskRecord(const std::string& key)
{
    // Value-initialisation zeroes every slider row. The weights sum to 1.0, and a preview scale of
    // 1 leaves the smoothing radius unscaled.
    MP_Params rec{};
    rec.loopstep = 1;
    rec.lumr = 0.3333f;
    rec.lumg = 0.3334f;
    rec.lumb = 0.3333f;
    rec.previewscalingfactor = 1.0f;
    rec.kernel_exponent = 2.0f;
    // Sets the second column of the row just after an operator's last slider row to 100.0. The row
    // differs per operator: 6 for MinMax and Colour, 5 for the others.
    auto combo = [&](int row) { rec.p[row][1] = 100.0f; };
    // MinMax has six slider rows, with smoothing in row 2 and display therefore in row 5.
    if (key == "MP_calcPixelMaskMinMax") {
        const float d[] = {0.251f, 0.750f, 0.1f, 0.5f, 0.0f, 0.0f};
        for (int r = 0; r < 6; ++r)
            rec.p[r][0] = d[r];
        combo(6);
    } else if (key == "MP_calcPixelMaskGradation") {
        const float d[] = {0.1f, 0.5f, 0.0f, 0.0f};
        for (int r = 0; r < 4; ++r)
            rec.p[r][0] = d[r];
        const float linear[12] = {0, 0, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1};
        std::copy(linear, linear + 12, rec.p[4]);
        combo(5);
    } else if (key != "MP_calcPixelMaskRemove") {
        // Rows: main slider 0.5, smoothing 0.1, amount 0.5, invert 0, display 0. The gradation
        // test shows amount 1.0 giving a = 1, while the default 0.5 adds nothing.
        const float d[] = {0.5f, 0.1f, 0.5f, 0.0f, 0.0f};
        for (int r = 0; r < 5; ++r)
            rec.p[r][0] = d[r];
        // Colour keeps its target colour in columns 2 to 4 of row 5, mid-grey by default, which
        // pushes the extra row to 6.
        if (key == "MP_calcPixelMaskColor") {
            rec.p[5][2] = rec.p[5][3] = rec.p[5][4] = 0.5f;
            combo(6);
        } else {
            combo(5);
        }
    }
    return rec;
}

// The row of "Maske glätten" per operator.
int smoothRow(const std::string& key)
{
    // The display row is always smoothRow + 3 (5, 3 or 4), which the failure tests use to switch
    // display on.
    return key == "MP_calcPixelMaskMinMax" ? 2 : key == "MP_calcPixelMaskGradation" ? 0 : 1;
}

// Zero smoothing skips the blur, so the own mask is exactly the normalised curve values and the
// integer oracles can pin it.
MP_Params sharpRecord(const std::string& key)   // smoothing 0: exact values
{
    MP_Params rec = maskRecord(key);
    rec.p[smoothRow(key)][0] = 0.0f;
    return rec;
}

// What the post-processing chain does around its operators with the working buffers: allocate them
// before a mask operator unless all three exist; after a non-mask operator blend its result with the
// copy in the colour buffer through the accumulated mask; after every operator copy the image into the
// colour buffer (both only while the buffers exist with the image's size); free them at the end.
class Chain {
public:
    // Holds a reference, so the image must outlive the Chain. The destructor frees the global
    // buffers, so a second Chain created later in a test starts with none.
    explicit Chain(Image& img) : m_img(img) {}
    ~Chain() { MP_FreeWorkBuffers(); }

    // Buffers are allocated only for a mask key, and only when one of the three is missing.
    // Buffers that already exist are kept, whatever their size. The image is processed in place,
    // and after() runs whatever the return code.
    int run(const char* key, MP_Params rec)
    {
        const bool mask = MP_isMaskKernel(key) != 0;
        if (mask && !(MP_GetWorkBufferRGB() && MP_GetWorkBufferGrey1() && MP_GetWorkBufferGrey2()))
            MP_UI_AllocWorkBuffers(m_img.w, m_img.h);
        const int rc =
            MP_UI_CalcKernelCPU(key, m_img.w, m_img.h, m_img.px.data(), m_img.px.data(), 6, 6, &rec, 0, 0.0f, 1.0f);
        after(mask);
        return rc;
    }
    // A plain (non-mask) operator: any change of the image in place.
    template <typename Op>
    void runPlain(Op op)
    {
        op(m_img);
        after(false);
    }

    // Both accessors copy the buffer, sized by the work buffer's own dimensions rather than the
    // image's. They return an empty plane when the buffer is absent.
    static Plane accumulated() { return plane(MP_GetWorkBufferGrey1()); }
    static Plane own() { return plane(MP_GetWorkBufferGrey2()); }

private:
    static Plane plane(const unsigned short* p)
    {
        if (!p)
            return {};
        return Plane(p, p + std::size_t(MP_GetWorkBufferWidth()) * MP_GetWorkBufferHeight());
    }
    // Does nothing once the buffers are gone (for example after removal) or belong to another
    // size. The blend must come before the copy, so the next operator's saved copy is the already
    // restricted image.
    void after(bool mask)
    {
        unsigned short* rgb = MP_GetWorkBufferRGB();
        if (!rgb || !MP_GetWorkBufferGrey1() || MP_GetWorkBufferWidth() != m_img.w ||
            MP_GetWorkBufferHeight() != m_img.h)
            return;
        if (!mask)
            MP_MT_BlendRGB48ByMask(m_img.w, m_img.h, rgb, m_img.px.data(), MP_GetWorkBufferGrey1());
        // px.size() x 2 bytes is w x h x 3 unsigned shorts.
        std::memcpy(rgb, m_img.px.data(), m_img.px.size() * 2);
    }
    Image& m_img;
};

// ---- Oracles: plain arithmetic of the documented formulas -----------------------------------------------

// Stretch to 0..65532 as integers; constant stays.
Plane normalised(Plane m)
{
    // Integer division happens before the x 4, so the top level is 65532, not 65535. Example: lo
    // 0, hi 65527, v 32764 gives 32764 x 16383 / 65527 = 8191, then 32764. A constant plane (hi <=
    // lo) comes back unchanged.
    const int lo = *std::min_element(m.begin(), m.end()), hi = *std::max_element(m.begin(), m.end());
    if (hi <= lo)
        return m;
    for (auto& v : m)
        v = static_cast<unsigned short>(std::int64_t(v - lo) * 16383 / (hi - lo) * 4);
    return m;
}

// The complement of a normalised top level 65532 is 3, not 0.
Plane inverted(Plane m)
{
    for (auto& v : m)
        v = static_cast<unsigned short>(65535 - v);
    return m;
}

// The response curve at the main slider 0.5 (linear): floor((g + (1 - g) x) * 65535), g = 0.0000505.
int linearCurve(float x)
{
    // At slider 0.5 the exponent is 1, so the curve is linear with g = 0.505 x 0.0001. Input 0
    // gives floor(0.0000505 x 65535) = 3, and 65527/65535 gives 65527.
    const float g = ((1.0f - 0.5f) * 0.99f + 0.01f) * 0.0001f;
    return int(std::floor(double(g + (1.0f - g) * x) * 65535.0));
}

// Luminance plane value with the record's default weights (14-bit: 5460, 5462, 5460).
int lum14(const unsigned short* p) { return (p[0] * 5460 + p[1] * 5462 + p[2] * 5460) >> 14; }

// In-place box blur with the same border arguments (2, 2) the engine is expected to use. The
// return code is not checked.
Plane blurred(Plane m, int w, int h, int kernel, int passes)
{
    MP_MT_BlurUnsignedShortBufferKernelSize(kernel, passes, w, h, m.data(), m.data(), 2, 2);
    return m;
}

// Thirteen mask operator keys; removal is not among them, since it needs no buffers.
const char* const kMaskKeys[] = {
    "MP_calcPixelMaskDetail",     "MP_calcPixelMaskNonDetail", "MP_calcPixelMaskLuminance",
    "MP_calcPixelMaskSaturation", "MP_calcPixelMaskColor",     "MP_calcPixelMaskHighlights",
    "MP_calcPixelMaskMidtones",   "MP_calcPixelMaskShadows",   "MP_calcPixelMaskChannelR",
    "MP_calcPixelMaskChannelG",   "MP_calcPixelMaskChannelB",  "MP_calcPixelMaskMinMax",
    "MP_calcPixelMaskGradation",
};

class MaskOperators : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureTonalEngine();
        m_variant = MP_UI_GetVariantOptions();
        m_pano = MP_UI_GetPanoramaMode();
        MP_UI_SetVariantOptions(0);
        MP_UI_SetPanoramaMode(0);
        // Freeing here keeps buffers left by an earlier test from turning the first run into a
        // reuse of old buffers.
        MP_FreeWorkBuffers();
    }
    void TearDown() override
    {
        // Clears any allocation refusal a failed assertion may have left armed.
        MP_TestFailAllocations(0, 0);
        MP_FreeWorkBuffers();
        MP_UI_SetVariantOptions(m_variant);
        MP_UI_SetPanoramaMode(m_pano);
    }
    int m_variant = 0, m_pano = 0;
};

// ---- Luminance: the worked example ------------------------------------------------------------------------

TEST_F(MaskOperators, LuminanceWorkedExample)
{
    // Black, mid-grey, white in two rows. Luminance plane 0, 32764, 65527; curve values 3, 32765, 65527;
    // normalised 0, 32764, 65532.
    Image img(3, 2);
    // Column 0 stays black from construction. The curve values 3, 32765 and 65527 normalise to 0,
    // (32762 x 16383 / 65524) x 4 = 32764, and 65532.
    for (int y = 0; y < 2; ++y) {
        img.set(1, y, 32768, 32768, 32768);
        img.set(2, y, 65535, 65535, 65535);
    }
    EXPECT_EQ(linearCurve(MP_UShortToFloat(0)), 3);
    EXPECT_EQ(linearCurve(MP_UShortToFloat(32764)), 32765);
    EXPECT_EQ(linearCurve(MP_UShortToFloat(65527)), 65527);
    const Image before = img;
    Chain chain(img);
    ASSERT_EQ(chain.run("MP_calcPixelMaskLuminance", sharpRecord("MP_calcPixelMaskLuminance")), MP_SUCCESS);
    const Plane expected = {0, 32764, 65532, 0, 32764, 65532};
    EXPECT_EQ(Chain::own(), expected);
    EXPECT_EQ(Chain::accumulated(), expected);
    // With display 0 a mask operator writes only the buffers, never the image.
    EXPECT_EQ(img.px, before.px);
}

// The smoothing radius is 50 x slider x preview scale, truncated to the box kernel. Radius 5 gives
// kernel 5, radius 2.5 gives kernel 2. Above radius 1 there are two passes, and the blurred mask
// is normalised again.
TEST_F(MaskOperators, SmoothingIsFiftyPixelsTimesThePreviewScale)
{
    const int w = 40, h = 30;
    const Image src = pattern(w, h);
    auto ownWith = [&](float smoothing, float previewScale) {
        Image img = src;
        Chain chain(img);
        MP_Params rec = maskRecord("MP_calcPixelMaskLuminance");
        rec.p[1][0] = smoothing;
        rec.previewscalingfactor = previewScale;
        EXPECT_EQ(chain.run("MP_calcPixelMaskLuminance", rec), MP_SUCCESS);
        return Chain::own();
    };
    const Plane sharp = ownWith(0.0f, 1.0f);
    // Default 0.10 at scale 1: radius 5, two passes, then normalised again.
    EXPECT_EQ(ownWith(0.1f, 1.0f), normalised(blurred(sharp, w, h, 5, 2)));
    // At scale 0.5: radius 2.5, kernel 2.
    EXPECT_EQ(ownWith(0.1f, 0.5f), normalised(blurred(sharp, w, h, 2, 2)));
}

// ---- The chain: accumulated mask, removal, effect restricted to the mask ----------------------------------

TEST_F(MaskOperators, TwoMasksLeaveTheirMinimum)
{
    const Image src = pattern(32, 24);
    Image img = src;
    Plane first, second;
    {
        Chain chain(img);
        ASSERT_EQ(chain.run("MP_calcPixelMaskLuminance", sharpRecord("MP_calcPixelMaskLuminance")), MP_SUCCESS);
        first = Chain::accumulated();
        ASSERT_EQ(chain.run("MP_calcPixelMaskSaturation", sharpRecord("MP_calcPixelMaskSaturation")), MP_SUCCESS);
        second = Chain::own();
        Plane expected(first.size());
        for (std::size_t i = 0; i < first.size(); ++i)
            expected[i] = std::min(first[i], second[i]);
        // The second mask narrows the accumulated one to the per-pixel minimum, then stretches
        // that again.
        EXPECT_EQ(Chain::accumulated(), normalised(expected));
        EXPECT_NE(Chain::accumulated(), second);
    }
    // "Maske entfernen" in between frees the buffers: the second mask starts from white.
    img = src;
    Chain chain(img);
    ASSERT_EQ(chain.run("MP_calcPixelMaskLuminance", sharpRecord("MP_calcPixelMaskLuminance")), MP_SUCCESS);
    // When removal is a mask key, run() first allocates any missing buffers. The operator itself
    // must then leave all three freed, as the following checks show.
    ASSERT_EQ(chain.run("MP_calcPixelMaskRemove", maskRecord("MP_calcPixelMaskRemove")), MP_SUCCESS);
    EXPECT_EQ(MP_GetWorkBufferGrey1(), nullptr);
    EXPECT_EQ(MP_GetWorkBufferRGB(), nullptr);
    ASSERT_EQ(chain.run("MP_calcPixelMaskSaturation", sharpRecord("MP_calcPixelMaskSaturation")), MP_SUCCESS);
    EXPECT_EQ(Chain::own(), second);
    // Fresh buffers start the accumulated mask at white, so the minimum with the own mask is the
    // own mask itself.
    EXPECT_EQ(Chain::accumulated(), second);
}

TEST_F(MaskOperators, PlainOperatorActsOnlyWhereTheMaskIsWhite)
{
    // Grey levels 30000, 30700, ..; MinMax from 0.4995 to 0.6004 (sliders 0.5 and 0.6) selects 32800 to
    // 39100 with the red-only luminance weights (plane = R).
    Image img(16, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 16; ++x)
            img.set(x, y, 30000 + 700 * x, 30000 + 700 * x, 30000 + 700 * x);
    const Image before = img;
    Chain chain(img);
    MP_Params rec = sharpRecord("MP_calcPixelMaskMinMax");
    rec.lumr = 1.0f;
    rec.lumg = rec.lumb = 0.0f;
    rec.p[0][0] = 0.5f;
    rec.p[1][0] = 0.6f;
    ASSERT_EQ(chain.run("MP_calcPixelMaskMinMax", rec), MP_SUCCESS);
    // The plain operator complements every channel. after(false) then keeps that only where the
    // accumulated mask is white.
    chain.runPlain([](Image& im) {
        for (auto& v : im.px)
            v = static_cast<unsigned short>(65535 - v);
    });
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 16; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const int v = before.px[(y * 16 + x) * 3];
            const bool inside = x >= 4 && x <= 13;
            EXPECT_EQ(Chain::accumulated()[y * 16 + x], inside ? 65532 : 0);
            // White: (second x 16383 + first) >> 14 with m = 65532 >> 2; black keeps the image.
            const int expected = inside ? ((65535 - v) * 16383 + v) >> 14 : v;
            EXPECT_EQ(img.at(x, y)[0], expected);
            EXPECT_EQ(img.at(x, y)[2], expected);
        }
    }
}

// ---- Slider mappings -----------------------------------------------------------------------------------

TEST_F(MaskOperators, InvertFromSixTenths)
{
    const Image src = pattern(20, 12);
    auto ownWith = [&](float invert) {
        Image img = src;
        Chain chain(img);
        MP_Params rec = sharpRecord("MP_calcPixelMaskMidtones");
        rec.p[3][0] = invert;
        EXPECT_EQ(chain.run("MP_calcPixelMaskMidtones", rec), MP_SUCCESS);
        return Chain::own();
    };
    // The invert slider is a threshold: below 0.6 nothing changes, and from 0.6 up the own mask is
    // the complement of the uninverted one.
    const Plane plain = ownWith(0.0f);
    EXPECT_EQ(ownWith(0.5f), plain);
    EXPECT_EQ(ownWith(0.59f), plain);
    EXPECT_EQ(ownWith(0.6f), inverted(plain));
    EXPECT_EQ(ownWith(1.0f), inverted(plain));
}

TEST_F(MaskOperators, DisplayShowsTheAccumulatedMask)
{
    const Image src = pattern(20, 12);
    Image img = src;
    {
        Chain chain(img);
        ASSERT_EQ(chain.run("MP_calcPixelMaskShadows", sharpRecord("MP_calcPixelMaskShadows")), MP_SUCCESS);
        EXPECT_EQ(img.px, src.px);   // display 0
    }
    // The first Chain's destructor freed the buffers, so this run starts from fresh ones and a
    // white accumulated mask.
    Chain chain(img);
    MP_Params rec = sharpRecord("MP_calcPixelMaskShadows");
    rec.p[4][0] = 1.0f;
    ASSERT_EQ(chain.run("MP_calcPixelMaskShadows", rec), MP_SUCCESS);
    const Plane acc = Chain::accumulated();
    for (int i = 0; i < 20 * 12; ++i) {
        for (int k = 0; k < 3; ++k) {
            const int v = img.px[i * 3 + k];
            // The displayed grey equals the accumulated level or one below, as the overlay's float
            // scale in the helper tests allows.
            ASSERT_TRUE(v == acc[i] || v == acc[i] - 1) << i;
        }
    }
}

TEST_F(MaskOperators, MinMaxSelectsBothEndsIncluded)
{
    // Black 0.8 x 0.999 = 0.7992; white 0.3 x 0.999 + 0.001 is not above it and becomes 0.8002.
    // Levels from 0.7992 x 65535 = 52375.6 to 0.8002 x 65535 = 52441.1: 52376 .. 52441.
    const int levels[] = {52375, 52376, 52400, 52441, 52442, 0, 65535, 30000};
    // Only red is set, and the red-only weights make the plane equal to the red level. The band
    // edges can therefore be tested level by level.
    Image img(8, 1);
    for (int x = 0; x < 8; ++x)
        img.set(x, 0, levels[x], 0, 0);
    Chain chain(img);
    MP_Params rec = sharpRecord("MP_calcPixelMaskMinMax");
    rec.lumr = 1.0f;
    rec.lumg = rec.lumb = 0.0f;
    rec.p[0][0] = 0.8f;
    rec.p[1][0] = 0.3f;
    ASSERT_EQ(chain.run("MP_calcPixelMaskMinMax", rec), MP_SUCCESS);
    // Both ends, 52376 and 52441, are selected; 52375 and 52442 are not.
    EXPECT_EQ(Chain::accumulated(), (Plane{0, 65532, 65532, 65532, 0, 0, 0, 0}));
}

TEST_F(MaskOperators, GradationReadsItsRowsShiftedByOne)
{
    // Falling curve; the red-only weights make the plane equal R.
    const float pts[12] = {0.0f, 1.0f, 0.2f, 0.8f, 0.4f, 0.6f, 0.6f, 0.3f, 0.8f, 0.2f, 1.0f, 0.0f};
    const int levels[] = {0, 9000, 20000, 32768, 41000, 52000, 60000, 65535};
    Image img(8, 1);
    for (int x = 0; x < 8; ++x)
        img.set(x, 0, levels[x], 3000, 60000);
    std::vector<float> table(MP_CURVE_TABLE_SIZE);
    // The builder takes the six x values (even entries) and then the six y values (odd entries).
    // This gives the same table the engine should build from row 4.
    MP_calcSplineTable(0, MP_CURVE_TABLE_SIZE, table.data(), pts[0], pts[2], pts[4], pts[6], pts[8], pts[10], pts[1],
                       pts[3], pts[5], pts[7], pts[9], pts[11]);
    Plane raw(8);
    for (int x = 0; x < 8; ++x)
        raw[x] = static_cast<unsigned short>(std::floor(double(table[levels[x]]) * 65535.0));
    const Plane expected = normalised(raw);

    auto record = [&] {
        MP_Params rec = sharpRecord("MP_calcPixelMaskGradation");
        rec.lumr = 1.0f;
        rec.lumg = rec.lumb = 0.0f;
        std::copy(pts, pts + 12, rec.p[4]);
        return rec;
    };
    const Image src = img;
    {
        Chain chain(img);
        ASSERT_EQ(chain.run("MP_calcPixelMaskGradation", record()), MP_SUCCESS);
        EXPECT_EQ(Chain::own(), expected);
        // The engine's global curve table after the run equals the one built here.
        EXPECT_EQ(std::vector<float>(MP_CurveTable, MP_CurveTable + MP_CURVE_TABLE_SIZE), table);
        EXPECT_EQ(img.px, src.px);
    }
    {
        SCOPED_TRACE("invert in row 2");
        Chain chain(img);
        MP_Params rec = record();
        rec.p[2][0] = 1.0f;
        ASSERT_EQ(chain.run("MP_calcPixelMaskGradation", rec), MP_SUCCESS);
        EXPECT_EQ(Chain::own(), inverted(expected));
    }
    {
        SCOPED_TRACE("display in row 3, amount in row 1");
        Chain chain(img);
        MP_Params rec = record();
        rec.p[3][0] = 1.0f;
        rec.p[1][0] = 1.0f;   // a = 1: + 2 x max(0, v - 32768)
        ASSERT_EQ(chain.run("MP_calcPixelMaskGradation", rec), MP_SUCCESS);
        Plane lifted = raw;
        for (int x = 0; x < 8; ++x)
            lifted[x] = static_cast<unsigned short>(std::min(65535, raw[x] + 2 * std::max(0, levels[x] - 32768)));
        EXPECT_EQ(Chain::own(), normalised(lifted));
        const Plane acc = Chain::accumulated();
        for (int x = 0; x < 8; ++x)
            EXPECT_TRUE(img.at(x, 0)[1] == acc[x] || img.at(x, 0)[1] == acc[x] - 1) << x;
    }
}

// ---- The mask value of each kind ----------------------------------------------------------------------------

TEST_F(MaskOperators, MaskValuePerKind)
{
    const int rgb[][3] = {{0, 0, 0},         {65535, 65535, 65535}, {65535, 0, 0},       {0, 65535, 0},
                          {0, 0, 65535},     {30000, 20000, 10000}, {5000, 40000, 60000}, {32768, 32768, 32768},
                          {50000, 50000, 0}, {12000, 12000, 12000}};
    const int n = int(std::size(rgb));
    Image img(n, 1);
    for (int x = 0; x < n; ++x)
        img.set(x, 0, rgb[x][0], rgb[x][1], rgb[x][2]);
    // Written into row 5 for every kind; only the Colour oracle reads it.
    const float colour[3] = {1.0f, 0.25f, 0.0f};

    struct Kind {
        const char* key;
        float (*x)(const unsigned short* px, float L, const float* colour);
    };
    const Kind kinds[] = {
        {"MP_calcPixelMaskLuminance", [](const unsigned short*, float L, const float*) { return L; }},
        {"MP_calcPixelMaskSaturation",
         [](const unsigned short* p, float, const float*) {
             // Zero maximum (black) gives 0. Equal channels use a difference of 0.001, so grey
             // gets 0.001/max, not 0.
             const float r = MP_UShortToFloat(p[0]), g = MP_UShortToFloat(p[1]), b = MP_UShortToFloat(p[2]);
             const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
             if (mx <= 0.0f)
                 return 0.0f;
             const float d = mx - mn > 0.0f ? mx - mn : 0.001f;
             return std::min(1.0f, d / mx);
         }},
        {"MP_calcPixelMaskColor",
         [](const unsigned short* p, float, const float* c) {
             // Averages the squared per-channel closeness to the target colour, then raises it to
             // the fourth power. A pixel equal to the target gives 1.
             float k = 0.0f;
             for (int i = 0; i < 3; ++i) {
                 const float d = 1.0f - std::fabs(c[i] - MP_UShortToFloat(p[i]));
                 k += d * d;
             }
             k /= 3.0f;
             return (k * k) * (k * k);
         }},
        {"MP_calcPixelMaskHighlights",
         [](const unsigned short*, float L, const float*) { return std::max(0.0f, 2.0f * L - 1.0f); }},
        {"MP_calcPixelMaskMidtones",
         [](const unsigned short*, float L, const float*) { return 1.0f - 2.0f * std::fabs(0.5f - L); }},
        {"MP_calcPixelMaskShadows",
         [](const unsigned short*, float L, const float*) { return std::max(0.0f, 1.0f - 2.0f * L); }},
        {"MP_calcPixelMaskChannelR",
         [](const unsigned short* p, float, const float*) {
             // The + 1 keeps black from dividing by zero; the fraction is squared.
             const float f = float(p[0]) / float(p[0] + p[1] + p[2] + 1);
             return f * f;
         }},
        {"MP_calcPixelMaskChannelG",
         [](const unsigned short* p, float, const float*) {
             const float f = float(p[1]) / float(p[0] + p[1] + p[2] + 1);
             return f * f;
         }},
        {"MP_calcPixelMaskChannelB",
         [](const unsigned short* p, float, const float*) {
             const float f = float(p[2]) / float(p[0] + p[1] + p[2] + 1);
             return f * f;
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.key);
        Plane raw(n);
        for (int x = 0; x < n; ++x) {
            const unsigned short* p = img.at(x, 0);
            // Every kind gets L from the same 14-bit luminance plane, and its value passes through
            // the linear curve of slider 0.5.
            raw[x] = static_cast<unsigned short>(linearCurve(k.x(p, MP_UShortToFloat(lum14(p)), colour)));
        }
        Image run = img;
        Chain chain(run);
        MP_Params rec = sharpRecord(k.key);
        rec.p[5][2] = colour[0];
        rec.p[5][3] = colour[1];
        rec.p[5][4] = colour[2];
        ASSERT_EQ(chain.run(k.key, rec), MP_SUCCESS);
        EXPECT_EQ(Chain::own(), normalised(raw));
        // Computing a mask leaves the image untouched for every kind.
        EXPECT_EQ(run.px, img.px);
    }
}

TEST_F(MaskOperators, ResponseCurveOfTheMainSlider)
{
    // Luminance levels 0 .. 65535 in a row; slider s gives offset g and exponent e.
    Image img(9, 1);
    for (int x = 0; x < 9; ++x) {
        // x = 8 would be 65536, so it is limited to 65535.
        const int v = std::min(65535, x * 8192);
        img.set(x, 0, v, v, v);
    }
    for (float s : {0.0f, 0.2f, 0.8f, 1.0f}) {
        SCOPED_TRACE(s);
        // For s >= 0.5 the exponent is 1 - d^2, otherwise 1 + 4 d^2, with d = |s - 0.5| x 1.999.
        // For s = 0.2, d = 0.5997 and e is about 2.439. For s = 1, e is about 0.001.
        const float g = ((1.0f - s) * 0.99f + 0.01f) * 0.0001f;
        const float d = (s >= 0.5f ? s - 0.5f : 0.5f - s) * 1.999f;
        const float e = s >= 0.5f ? 1.0f - d * d : d * d * 4.0f + 1.0f;
        Plane raw(9);
        for (int x = 0; x < 9; ++x) {
            const float L = MP_UShortToFloat(lum14(img.at(x, 0)));
            const float f = float(std::pow(double(g + (1.0f - g) * L), double(e)));
            raw[x] = static_cast<unsigned short>(std::floor(double(f) * 65535.0));
        }
        Image run = img;
        Chain chain(run);
        MP_Params rec = sharpRecord("MP_calcPixelMaskLuminance");
        rec.p[0][0] = s;
        ASSERT_EQ(chain.run("MP_calcPixelMaskLuminance", rec), MP_SUCCESS);
        EXPECT_EQ(Chain::own(), normalised(raw));
    }
}

// ---- Detail kinds ---------------------------------------------------------------------------------------------

TEST_F(MaskOperators, NonDetailErodesAndInvertsTheAccumulatedMask)
{
    const Image src = pattern(20, 16);
    Image a = src, b = src;
    Plane detailOwn;
    {
        Chain chain(a);
        MP_Params rec = sharpRecord("MP_calcPixelMaskDetail");
        rec.p[0][0] = 0.25f;
        ASSERT_EQ(chain.run("MP_calcPixelMaskDetail", rec), MP_SUCCESS);
        detailOwn = Chain::own();
        // A fresh accumulated mask starts white, so plain detail leaves it equal to the own mask.
        EXPECT_EQ(Chain::accumulated(), detailOwn);   // plain detail: no erosion, no inversion
    }
    Chain chain(b);
    MP_Params rec = sharpRecord("MP_calcPixelMaskNonDetail");
    rec.p[0][0] = 0.75f;   // strength 1 - 0.75: the same own mask as "Details" at 0.25
    ASSERT_EQ(chain.run("MP_calcPixelMaskNonDetail", rec), MP_SUCCESS);
    EXPECT_EQ(Chain::own(), detailOwn);
    Plane expected = detailOwn;
    // The non-detail accumulated mask is the own mask eroded with radius 1, then complemented,
    // with no further normalisation.
    ASSERT_EQ(MP_MT_CalcSPGrey16Erode(1, 20, 16, expected.data()), MP_SUCCESS);
    EXPECT_EQ(Chain::accumulated(), inverted(expected));
    EXPECT_EQ(b.px, src.px);
}

// ---- Colour map ---------------------------------------------------------------------------------------------

TEST_F(MaskOperators, ColourMapWeightsTheLuminance)
{
    // Pure red: map (32701, 32, 32) with the power bit 0x100, so the plane is (65535 x 32701) >> 15 = 65401
    // against 21839 with the default weights. A uniform image keeps its curve values (nothing to stretch).
    // With the blur bit alone no weights are written, so the record's weights hold: 21839 as without a word.
    struct Case {
        const char* what;
        int options;
        int plane;
    };
    // The uniform red image gives one plane value everywhere, so normalisation leaves the curve
    // value as it is.
    const Case cases[] = {{"no option", 0, 21839}, {"power 1", 0x100, 65401}, {"blur only", 0x1000, 21839}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetVariantOptions(c.options);
        Image img(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                img.set(x, y, 65535, 0, 0);
        Chain chain(img);
        ASSERT_EQ(chain.run("MP_calcPixelMaskLuminance", sharpRecord("MP_calcPixelMaskLuminance")), MP_SUCCESS);
        EXPECT_EQ(Chain::own(), Plane(16, static_cast<unsigned short>(linearCurve(MP_UShortToFloat(c.plane)))));
    }
}

// ---- Failures --------------------------------------------------------------------------------------------------

TEST_F(MaskOperators, WithoutMatchingWorkingBuffersNothingIsWritten)
{
    const Image src = pattern(8, 8);
    for (const char* key : kMaskKeys) {
        SCOPED_TRACE(key);
        Image img = src;
        MP_Params rec = maskRecord(key);
        rec.p[smoothRow(key) + 3][0] = 1.0f;   // display on: any write would show
        // No buffers at all: the run fails with MP_ZEROPOINTER before touching the image.
        MP_FreeWorkBuffers();
        EXPECT_EQ(MP_UI_CalcKernelCPU(key, 8, 8, img.px.data(), img.px.data(), 6, 6, &rec, 0, 0.0f, 1.0f),
                  MP_ZEROPOINTER);
        EXPECT_EQ(img.px, src.px);

        // Buffers left from a smaller image: -2, neither they nor the image are written.
        MP_UI_AllocWorkBuffers(4, 4);
        // A known fill shows that the run writes nothing into the mismatched own buffer. The
        // accumulated buffer must stay white, as allocation left it.
        std::fill_n(MP_GetWorkBufferGrey2(), 16, 1234);
        EXPECT_EQ(MP_UI_CalcKernelCPU(key, 8, 8, img.px.data(), img.px.data(), 6, 6, &rec, 0, 0.0f, 1.0f),
                  MP_ZEROPOINTER);
        // Chain::own reads 16 values because it uses the 4 x 4 buffer's size, not the image's.
        EXPECT_EQ(Chain::own(), Plane(16, 1234));
        EXPECT_EQ(Chain::accumulated(), Plane(16, 65535));
        EXPECT_EQ(img.px, src.px);
        MP_FreeWorkBuffers();
    }
    // Removing needs no buffers.
    Image img = src;
    MP_Params rec = maskRecord("MP_calcPixelMaskRemove");
    // Removal returns success with no buffers.
    EXPECT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelMaskRemove", 8, 8, img.px.data(), img.px.data(), 6, 6, &rec, 0, 0.0f,
                                  1.0f),
              MP_SUCCESS);
}

TEST_F(MaskOperators, FailedLuminancePlaneChangesNothing)
{
    const Image src = pattern(8, 8);
    for (const char* key : kMaskKeys) {
        SCOPED_TRACE(key);
        Image img = src;
        MP_Params rec = maskRecord(key);
        rec.p[smoothRow(key) + 3][0] = 1.0f;
        MP_UI_AllocWorkBuffers(8, 8);
        // A known fill detects any write into the own mask buffer.
        std::fill_n(MP_GetWorkBufferGrey2(), 64, 777);
        // The one-argument form arms a refusal for this run, which must then report MP_OUTOFMEMORY
        // and leave both buffers and the image as they were.
        MP_TestFailAllocations(1);
        EXPECT_EQ(MP_UI_CalcKernelCPU(key, 8, 8, img.px.data(), img.px.data(), 6, 6, &rec, 0, 0.0f, 1.0f),
                  MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(Chain::own(), Plane(64, 777));
        EXPECT_EQ(Chain::accumulated(), Plane(64, 65535));
        EXPECT_EQ(img.px, src.px);
        MP_FreeWorkBuffers();
    }
}

// Each allocation of a smoothing operator's run refused in turn, the own mask's blur among them: the operator
// fails and neither the accumulated mask nor the image changes (an unblurred own mask would narrow the
// accumulated one differently).
TEST_F(MaskOperators, RefusedAllocationsChangeNothing)
{
    const int w = 40, h = 30;
    const Image src = pattern(w, h);
    const char* const key = "MP_calcPixelMaskLuminance";
    MP_Params rec = maskRecord(key);   // smoothing 0.1: radius 5
    rec.p[smoothRow(key) + 3][0] = 1.0f;   // display on: any write would show
    MP_UI_AllocWorkBuffers(w, h);
    // Grey1 is reset to this level before each run, since a successful run narrows it and would
    // hide a later partial write.
    const Plane ground(std::size_t(w) * h, 40000);
    auto runWithRefusal = [&](Image& img, int refused) {
        std::copy(ground.begin(), ground.end(), MP_GetWorkBufferGrey1());
        MP_Params copy = rec;
        // A negative index runs with no refusal; it is used once to count the allocations a full
        // run makes.
        if (refused >= 0) MP_TestFailAllocations(1, refused);
        const int rc = MP_UI_CalcKernelCPU(key, w, h, img.px.data(), img.px.data(), 6, 6, &copy, 0, 0.0f, 1.0f);
        MP_TestFailAllocations(0, 0);
        return rc;
    };
    Image counted = src;
    MP_TestResetAllocationCount();
    ASSERT_EQ(runWithRefusal(counted, -1), MP_SUCCESS);
    // Every allocation index below this count is refused once in turn by the loop.
    const long allocations = MP_TestAllocationCount();
    ASSERT_NE(Chain::accumulated(), ground);
    EXPECT_GE(allocations, 2);   // the luminance plane and the blur's buffer at least
    for (long k = 0; k < allocations; ++k) {
        SCOPED_TRACE(::testing::Message() << "allocation " << k << " refused");
        Image img = src;
        EXPECT_EQ(runWithRefusal(img, int(k)), MP_OUTOFMEMORY);
        EXPECT_EQ(Chain::accumulated(), ground);
        EXPECT_EQ(img.px, src.px);
    }
}

TEST_F(MaskOperators, FailedSecondImageOnlyDropsTheColourMap)
{
    MP_UI_SetVariantOptions(0x100);
    Image img(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            img.set(x, y, 65535, 0, 0);
    Chain chain(img);
    MP_UI_AllocWorkBuffers(4, 4);
    // Refusing allocation index 1 still returns success. The own mask then uses the record's
    // weights, (65535 x 5460 ...) = 21839, as with no option word.
    MP_TestFailAllocations(1, 1);   // the luminance plane succeeds, the second image fails
    ASSERT_EQ(chain.run("MP_calcPixelMaskLuminance", sharpRecord("MP_calcPixelMaskLuminance")), MP_SUCCESS);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(Chain::own(), Plane(16, static_cast<unsigned short>(linearCurve(MP_UShortToFloat(21839)))));
}

TEST_F(MaskOperators, BrokenSliderValuesStayDefined)
{
    // Preset files reach the drivers unchecked.
    const Image src = pattern(12, 9);
    // Each block uses its own Chain, so every run starts from fresh buffers and a white
    // accumulated mask.
    const float nan = std::nanf("");
    Plane plain;
    {
        Image img = src;
        Chain chain(img);
        ASSERT_EQ(chain.run("MP_calcPixelMaskMidtones", sharpRecord("MP_calcPixelMaskMidtones")), MP_SUCCESS);
        plain = Chain::own();
    }
    {
        SCOPED_TRACE("NaN invert and display: not inverted, not shown; NaN amount adds nothing");
        Image img = src;
        Chain chain(img);
        MP_Params rec = sharpRecord("MP_calcPixelMaskMidtones");
        // Rows 2, 3 and 4 are amount, invert and display for Midtones.
        rec.p[2][0] = nan;
        rec.p[3][0] = nan;
        rec.p[4][0] = nan;
        ASSERT_EQ(chain.run("MP_calcPixelMaskMidtones", rec), MP_SUCCESS);
        EXPECT_EQ(Chain::own(), plain);
        EXPECT_EQ(img.px, src.px);
    }
    {
        SCOPED_TRACE("NaN smoothing does not blur");
        Image img = src;
        Chain chain(img);
        MP_Params rec = sharpRecord("MP_calcPixelMaskMidtones");
        rec.p[1][0] = nan;
        ASSERT_EQ(chain.run("MP_calcPixelMaskMidtones", rec), MP_SUCCESS);
        EXPECT_EQ(Chain::own(), plain);
    }
    {
        SCOPED_TRACE("NaN main slider: a NaN curve is stored as 0");
        Image img = src;
        Chain chain(img);
        MP_Params rec = sharpRecord("MP_calcPixelMaskMidtones");
        rec.p[0][0] = nan;
        ASSERT_EQ(chain.run("MP_calcPixelMaskMidtones", rec), MP_SUCCESS);
        // A NaN main slider makes g and the exponent NaN, and every curve value is stored as 0.
        EXPECT_EQ(Chain::own(), Plane(12 * 9, 0));
    }
    {
        SCOPED_TRACE("display far beyond 1 counts as 1");
        Image a = src, b = src;
        MP_Params full = sharpRecord("MP_calcPixelMaskMidtones"), huge = full;
        full.p[4][0] = 1.0f;
        // Display 1e20 must behave exactly like display 1, so both images come out identical.
        huge.p[4][0] = 1e20f;
        {
            Chain chain(a);
            ASSERT_EQ(chain.run("MP_calcPixelMaskMidtones", full), MP_SUCCESS);
        }
        Chain chain(b);
        ASSERT_EQ(chain.run("MP_calcPixelMaskMidtones", huge), MP_SUCCESS);
        EXPECT_EQ(a.px, b.px);
    }
    {
        SCOPED_TRACE("gradation points outside 0..1 and NaN");
        Image img = src;
        Chain chain(img);
        MP_Params rec = sharpRecord("MP_calcPixelMaskGradation");
        // Points are mixed: negative, above 1, NaN and 1e30, in both x and y positions.
        const float pts[12] = {-3.0f, 5.0f, nan, 0.2f, 0.4f, -7.0f, 0.6f, nan, 9.0f, 0.8f, 1.0f, 1e30f};
        std::copy(pts, pts + 12, rec.p[4]);
        ASSERT_EQ(chain.run("MP_calcPixelMaskGradation", rec), MP_SUCCESS);
        EXPECT_EQ(img.px, src.px);
        for (float v : std::vector<float>(MP_CurveTable, MP_CurveTable + MP_CURVE_TABLE_SIZE))
            ASSERT_FALSE(v > 1.0f || v < 0.0f) << v;   // the spline table is clamped (or NaN, stored as 0)
    }
}

} // namespace
