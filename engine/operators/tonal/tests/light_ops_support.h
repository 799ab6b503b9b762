#pragma once

// Fixtures shared by the tests of the light/shadow, exposure, balance and channel-transform operators.

#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace lightops {

using Driver = int (*)(int, int, unsigned short*, unsigned short*, int, int, MP_Params*);

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned short> px;
    Image() = default;
    Image(int width, int height, unsigned short fill = 0)
        : w(width), h(height), px(std::size_t(width) * height * 3, fill) {}
    unsigned short* at(int x, int y) { return &px[(std::size_t(y) * w + x) * 3]; }
    const unsigned short* at(int x, int y) const { return &px[(std::size_t(y) * w + x) * 3]; }
    void set(int x, int y, int r, int g, int b)
    {
        unsigned short* p = at(x, y);
        p[0] = static_cast<unsigned short>(r);
        p[1] = static_cast<unsigned short>(g);
        p[2] = static_cast<unsigned short>(b);
    }
    bool operator==(const Image&) const = default;
};

// Neighbouring pixels differ, colours vary, black and white included; odd sizes so bands do not divide evenly.
inline Image pattern(int w = 67, int h = 45)
{
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, (x * 2039 + y * 977) % 65536, (x * 613 + y * 3011 + 20000) % 65536,
                    (x * y * 131 + 5000) % 65536);
    img.set(0, 0, 0, 0, 0);
    img.set(w - 1, h - 1, 65535, 65535, 65535);
    return img;
}

// Every 16-bit level once, as a grey pixel: 256 x 256.
inline Image allLevels()
{
    Image img(256, 256);
    for (int v = 0; v < 65536; ++v)
        img.set(v % 256, v / 256, v, v, v);
    return img;
}

// The record the chain builds: default luminance weights, the given slider positions in rows 0.., the
// combo row at opacity 100 %, an empty geometry row after it.
inline MP_Params record(std::initializer_list<float> sliders, int comboRow)
{
    MP_Params rec{};
    rec.loopstep = 1;
    rec.lumr = 0.3333f;
    rec.lumg = 0.3334f;
    rec.lumb = 0.3333f;
    rec.previewscalingfactor = 1.0f;
    rec.kernel_exponent = 2.0f;
    int row = 0;
    for (float v : sliders) rec.p[row++][0] = v;
    rec.p[comboRow][0] = 0.0f;
    rec.p[comboRow][1] = 100.0f;
    return rec;
}

// One additive, hard-edged ellipse in the top-left quarter of the image: pixels in the bottom-right
// quarter get weight 0, the centre pixel of the ellipse weight 1.
inline void addCornerGeometry(MP_Params& rec, int geometryRow)
{
    float* set = rec.p[geometryRow];
    set[0] = 1.0f;    // additive
    set[1] = 0.15f;   // radius x
    set[2] = 0.15f;   // radius y
    set[3] = 1.0f;    // hard
    set[4] = 0.5f;    // ellipse
    set[5] = 1.0f;    // full strength
    set[6] = 0.25f;   // centre
    set[7] = 0.25f;
}

inline Image run(Driver driver, const Image& src, MP_Params rec, int* result = nullptr)
{
    Image in = src, out(src.w, src.h, 0);
    const int rc = driver(src.w, src.h, in.px.data(), out.px.data(), 6, 6, &rec);
    if (result) {
        *result = rc;
    } else {
        EXPECT_EQ(rc, MP_SUCCESS);
    }
    return out;
}

inline Image runInPlace(Driver driver, const Image& src, MP_Params rec)
{
    Image img = src;
    EXPECT_EQ(driver(src.w, src.h, img.px.data(), img.px.data(), 6, 6, &rec), MP_SUCCESS);
    return img;
}

inline int maxDiff(const Image& a, const Image& b)
{
    int d = 0;
    for (std::size_t i = 0; i < a.px.size(); ++i) d = std::max(d, std::abs(int(a.px[i]) - int(b.px[i])));
    return d;
}

// True when every sample is v or v - 1 of the source: the float round trip of an untouched pixel.
inline bool sourceUpToRoundTrip(const unsigned short* out, const unsigned short* src)
{
    for (int c = 0; c < 3; ++c)
        if (!(out[c] == src[c] || out[c] + 1 == src[c])) return false;
    return true;
}

// The blended form at opacity 99 % equals 0.99 x the direct form + 0.01 x the source within 2 levels (where
// the direct form did not clamp); with
// a geometry set, pixels of weight 0 (bottom-right quarter) are the source and the ellipse's centre is
// the direct result (within 2); in place equals out of place.
inline void expectBlendedFormsAgree(Driver driver, const Image& src, const MP_Params& direct, int comboRow)
{
    const Image plain = run(driver, src, direct);

    MP_Params faded = direct;
    faded.p[comboRow][1] = 99.0f;
    const Image blended = run(driver, src, faded);
    int worst = 0;
    for (std::size_t i = 0; i < src.px.size(); ++i) {
        if (plain.px[i] == 0 || plain.px[i] == 65535) continue;   // clamped: the unclamped effect is unknown
        const double expected = 0.99 * plain.px[i] + 0.01 * src.px[i];
        worst = std::max(worst, int(std::abs(blended.px[i] - expected) + 0.5));
    }
    EXPECT_LE(worst, 2) << "opacity 99 %";

    MP_Params shaped = direct;
    addCornerGeometry(shaped, comboRow + 1);
    const Image masked = run(driver, src, shaped);
    for (int y = src.h / 2 + 1; y < src.h; ++y)
        for (int x = src.w / 2 + 1; x < src.w; ++x)
            ASSERT_TRUE(sourceUpToRoundTrip(masked.at(x, y), src.at(x, y))) << "weight 0 at " << x << "," << y;
    const int cx = src.w / 4, cy = src.h / 4;
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(masked.at(cx, cy)[c], plain.at(cx, cy)[c], 2) << "weight 1";

    EXPECT_EQ(runInPlace(driver, src, direct), plain) << "in place, direct form";
    EXPECT_EQ(runInPlace(driver, src, shaped), masked) << "in place, blended form";
}

// The UpdateProgress values recorded by the sink, in call order.
inline std::vector<float> progressValues(const HDRProgressTestSink& sink)
{
    std::vector<float> values;
    for (const HDRProgressTestSink::Record& r : sink.records())
        if (r.call == HDRProgressTestSink::UpdateProgressCall) values.push_back(r.message.progress);
    return values;
}

// Restores the engine settings the tests change.
class EngineSettingsGuard {
public:
    EngineSettingsGuard() : m_variant(MP_UI_GetVariantOptions()) {}
    ~EngineSettingsGuard()
    {
        MP_UI_SetVariantOptions(m_variant);
        MP_TestFailAllocations(0, 0);
    }

private:
    int m_variant;
};

} // namespace lightops
