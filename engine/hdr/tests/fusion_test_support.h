#pragma once

// What the fusion weight, bilateral and focus-stacking tests share: the keys, a record with the weight
// operators' defaults, and runners that return the weight map (one value per pixel).

#include "hdr.h"
#include "hdr_test_support.h"

#include "dispatch.h"
#include "mp_params.h"
#include "mp_state.h"
#include "operator_test_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace fusiontest {

using Plane = std::vector<unsigned short>;
using opkit::Image;


// A grey ramp of `width` x `height` pixels, pixel i grey 4 i + 3 (clamped to 65535): 128 x 128 pixels hold
// every 14-bit luminance level once, from 3 up to white.
inline Image Ramp14(int width = 128, int height = 128)
{
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (std::size_t i = 0; i < img.size() / 3; ++i) {
        const std::size_t v = 4 * i + 3;
        img[3 * i] = img[3 * i + 1] = img[3 * i + 2] = static_cast<unsigned short>(v > 65535 ? 65535 : v);
    }
    return img;
}

// The image blurred with a 5 x 5 box (edges repeated, integer mean truncated): the out-of-focus copy of a
// sharp scene such as Noise.
inline Image BoxBlurred5(const Image& img, int width, int height)
{
    Image out(img.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                unsigned sum = 0;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int xx = x + dx < 0 ? 0 : x + dx >= width ? width - 1 : x + dx;
                        const int yy = y + dy < 0 ? 0 : y + dy >= height ? height - 1 : y + dy;
                        sum += img[(std::size_t(yy) * std::size_t(width) + std::size_t(xx)) * 3 + std::size_t(c)];
                    }
                out[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(c)] =
                    static_cast<unsigned short>(sum / 25);
            }
    return out;
}

struct KeyDriver {
    const char* key;
    MP_DriverFn driver;
};

inline const std::vector<KeyDriver>& AllKeys()
{
    static const std::vector<KeyDriver> keys = {
        {"MP_calcPixelHDRaverage", MP_MT_calcPixelHDRaverage},
        {"MP_calcPixelFastHDRentropy", MP_MT_calcPixelFastHDRentropy},
        {"MP_calcPixelFastHDRmaxentropy", MP_MT_calcPixelFastHDRmaxentropy},
        {"MP_calcPixelFastHDRabsdist", MP_MT_calcPixelFastHDRabsdist},
        {"MP_calcPixelFastHDRrgbabsdist", MP_MT_calcPixelFastHDRrgbabsdist},
        {"MP_calcPixelFastHDRdistance", MP_MT_calcPixelFastHDRdistance},
        {"MP_calcPixelFastHDRrgrbgb", MP_MT_calcPixelFastHDRrgrbgb},
        {"MP_calcPixelHDRdetail", MP_MT_calcPixelHDRdetail},
        {"MP_calcPixelHDRrgbdetail", MP_MT_calcPixelHDRrgbdetail},
        {"MP_calcPixelHDRlinear", MP_MT_calcPixelHDRlinear},
        {"MP_calcPixelHDRlumrgb", MP_MT_calcPixelHDRlumrgb},
        {"MP_calcPixelHDRloglinear", MP_MT_calcPixelHDRloglinear},
        {"MP_calcPixelHDRquadriclinear", MP_MT_calcPixelHDRquadriclinear},
        {"MP_calcPixelHDRsatlig", MP_MT_calcPixelHDRsatlig},
        {"MP_calcPixelHDRlumentropy", MP_MT_calcPixelHDRlumentropy},
        {"MP_calcPixelHDRfocusstacklin", MP_MT_calcPixelHDRfocusstacklin},
        {"MP_calcPixelHDRfocusstacklum", MP_MT_calcPixelHDRfocusstacklum},
        {"MP_calcPixelHDRfocusstackmce", MP_MT_calcPixelHDRfocusstackmce},
        {"MP_calcPixelHDRfocusstackmse", MP_MT_calcPixelHDRfocusstackmse},
        {"MP_calcPixelHDRfocusstackvar", MP_MT_calcPixelHDRfocusstackvar},
        {"MP_calcPixelHDRfocusstackrgb", MP_MT_calcPixelHDRfocusstackrgb},
        {"MP_calcPixelHDRfocusstackpyramidmce", MP_MT_calcPixelHDRfocusstackpyramidmce},
        {"MP_calcPixelHDRfocusstackpyramidmse", MP_MT_calcPixelHDRfocusstackpyramidmse},
        {"MP_calcPixelHDRfocusstackpyramidvar", MP_MT_calcPixelHDRfocusstackpyramidvar},
        {"MP_calcPixelHDRfocusstackpyramidrgb", MP_MT_calcPixelHDRfocusstackpyramidrgb},
    };
    return keys;
}

// Rows p0 0.1, p1 0.5, p2 0.5 (omega 1), p3 0.5, p5 1 and lx prepared for the key's border.
inline std::unique_ptr<MP_Params> FusionRecord(const char* key, float p0 = 0.1f)
{
    auto p = opkit::Record(6);
    p->p[0][0] = p0;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.5f;
    p->p[3][0] = 0.5f;
    p->p[5][0] = 1.0f;
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

// The driver's weight map of src (a fresh copy of the record each run); the map starts at 0, which no
// driver writes, so an unwritten value shows. Expects success and an untouched source unless result is given.
inline Plane RunMap(MP_DriverFn driver, const MP_Params& params, const Image& src, int width, int height,
                    int* result = nullptr)
{
    auto p = std::make_unique<MP_Params>(params);
    Image in = src;
    Plane out(std::size_t(width) * std::size_t(height), 0);
    const int r = driver(width, height, in.data(), out.data(), 6, 2, p.get());
    if (result)
        *result = r;
    else
        EXPECT_EQ(r, MP_SUCCESS);
    EXPECT_EQ(in, src) << "the source was written";
    return out;
}

// RunMap with the frame at 1 thread and at 7; both maps must agree. Returns the 1-thread map.
inline Plane RunMapChecked(MP_DriverFn driver, const MP_Params& params, const Image& src, int width, int height)
{
    MP_FrameSetThreadCount(1);
    const Plane one = RunMap(driver, params, src, width, height);
    MP_FrameSetThreadCount(7);
    const Plane seven = RunMap(driver, params, src, width, height);
    MP_FrameSetThreadCount(0);
    EXPECT_EQ(one, seven) << "1 thread and 7 threads differ";
    return one;
}

inline bool AllWithin(const Plane& map, int lo, int hi)
{
    return std::all_of(map.begin(), map.end(), [&](unsigned short v) { return v >= lo && v <= hi; });
}

inline bool AllEqual(const Plane& map, unsigned short v)
{
    return std::all_of(map.begin(), map.end(), [&](unsigned short m) { return m == v; });
}

// Engine registered and initialised, kernel exponent 4; settings restored afterwards.
class FusionTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureHdrEngine();
        m_exponent = MP_UI_GetKernelExponent();
        MP_UI_SetKernelExponent(4.0f);
    }
    void TearDown() override { MP_UI_SetKernelExponent(m_exponent); }
    opkit::SettingsGuard m_guard;
    float m_exponent = 4.0f;
};

}   // namespace fusiontest
