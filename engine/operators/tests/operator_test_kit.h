#pragma once

// What every operator family's tests share: a record with the usual defaults, small images made in code, a
// runner that checks a driver the same way each time (1 thread against several, in place against out of place),
// the 16-bit round trip most results pass through, and a guard for the engine settings a test may change.
// Family set-up (registering the family's drivers, initialising the engine) stays in each family's own kit.

#include "driver_frame.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "record_completion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace opkit {

using Rgb = std::array<unsigned short, 3>;
using Image = std::vector<unsigned short>;   // interleaved RGB48

// Zeroed record: loopstep 1, luminance weights 0.3333/0.3334/0.3333, preview scale 1, kernel exponent 2,
// loop-step multiplier 11.375, unit kernel multiplier 0.5; the combo row at method 0, opacity 100.
// Heap-allocated (13 KiB).
inline std::unique_ptr<MP_Params> Record(int comboRow)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    p->lumr = 0.3333f;
    p->lumg = 0.3334f;
    p->lumb = 0.3333f;
    p->previewscalingfactor = 1.0f;
    p->kernel_exponent = 2.0f;
    p->cpu_loopstep_mulitplier = 11.375f;
    p->unit_kernel_multiplier = 0.5f;
    p->p[comboRow][1] = 100.0f;
    return p;
}

// Six points at x = 0, 0.2, ... 1.0 with the given y values into row `row`.
inline void SetCurve(MP_Params& p, int row, const std::array<float, 6>& y)
{
    static const float xs[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = xs[i];
        p.p[row][2 * i + 1] = y[std::size_t(i)];
    }
}

inline void SetLinearCurve(MP_Params& p, int row)   // y = x
{
    SetCurve(p, row, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f});
}

inline void SetFlatCurve(MP_Params& p, int row, float y)
{
    SetCurve(p, row, {y, y, y, y, y, y});
}

inline Image Uniform(int width, int height, Rgb value)
{
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (std::size_t i = 0; i < img.size(); i += 3) {
        img[i] = value[0];
        img[i + 1] = value[1];
        img[i + 2] = value[2];
    }
    return img;
}

// Record(comboRow) with lx and lx_max prepared for `key` as the run entry prepares them before a CPU driver.
inline std::unique_ptr<MP_Params> RecordFor(const char* key, int comboRow)
{
    auto p = Record(comboRow);
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

// A width x height grey image of `ground` with pixel (x, y) grey `value`.
inline Image GreyWithPixel(int width, int height, unsigned short ground, int x, int y, unsigned short value)
{
    Image img(std::size_t(width) * std::size_t(height) * 3, ground);
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    img[i] = img[i + 1] = img[i + 2] = value;
    return img;
}

// Seeded, fixed noise over the whole 16-bit range (neighbouring pixels differ).
inline Image Noise(int width, int height, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> dist(0, 65535);
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (unsigned short& v : img) v = static_cast<unsigned short>(dist(gen));
    return img;
}

// A sharp synthetic scene for the deblurring tests: on a mid-grey ground, bright and dark blocks, a disc and
// stripes running both ways, every edge a hard step, each channel a little apart so the colour operators see
// three different planes.
inline Image SharpScene(int width, int height)
{
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int v = 30000;
            if (x > width / 8 && x < width / 3 && y > height / 6 && y < height / 2) v = 52000;
            if (x > width / 2 && x < 3 * width / 4 && y > height / 3 && y < 2 * height / 3) v = 9000;
            const int dx = x - 3 * width / 4, dy = y - height / 4;
            if (dx * dx + dy * dy < (height / 6) * (height / 6)) v = 60000;
            if (y > 3 * height / 4 && (x / 6) % 2 == 0) v = 15000;        // vertical stripes along the bottom
            if (x < width / 10 && (y / 5) % 2 == 0) v = 45000;             // horizontal stripes down the left
            const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            img[i] = static_cast<unsigned short>(v);
            img[i + 1] = static_cast<unsigned short>(v * 9 / 10);
            img[i + 2] = static_cast<unsigned short>(v * 8 / 10);
        }
    return img;
}

// The image blurred along its rows by a box of `length` pixels (odd) centred on each pixel, the row's ends
// repeated, the mean truncated: the camera-shake blur the deblurring tests start from.
inline Image BoxBlurRows(const Image& img, int width, int height, int length)
{
    Image out(img.size());
    const int half = length / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k) {
                long sum = 0;
                for (int d = -half; d <= half; ++d) {
                    const int xx = x + d < 0 ? 0 : (x + d >= width ? width - 1 : x + d);
                    sum += img[(std::size_t(y) * std::size_t(width) + std::size_t(xx)) * 3 + std::size_t(k)];
                }
                out[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(k)] =
                    static_cast<unsigned short>(sum / length);
            }
    return out;
}

inline Rgb PixelAt(const Image& img, int width, int x, int y)
{
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return {img[i], img[i + 1], img[i + 2]};
}

inline void SetPixel(Image& img, int width, int x, int y, Rgb value)
{
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    img[i] = value[0];
    img[i + 1] = value[1];
    img[i + 2] = value[2];
}

// The 16-bit value v after the trip through a normalised float and back: what a driver that computes on
// normalised values writes for an unchanged sample (0 -> 0, 256 -> 255, 32768 -> 32767, 65535 -> 65535).
inline unsigned short storeOf(unsigned short v)
{
    return MP_FloatToUShort(MP_UShortToFloat(v));
}

// Runs driver on src out of place (fresh copy of params each call) and returns dst, which starts filled
// with 0x5A5A so an unwritten pixel shows. *result receives the driver's result when given; otherwise the
// result must be success.
inline Image RunOutOfPlace(MP_DriverFn driver, const MP_Params& params, const Image& src, int width, int height,
                           int* result = nullptr)
{
    auto p = std::make_unique<MP_Params>(params);
    Image in = src;
    Image out(src.size(), 0x5A5A);
    const int r = driver(width, height, in.data(), out.data(), 6, 6, p.get());
    if (result)
        *result = r;
    else
        EXPECT_EQ(r, MP_SUCCESS);
    EXPECT_EQ(in, src) << "the source was written";
    return out;
}

inline Image RunInPlace(MP_DriverFn driver, const MP_Params& params, const Image& src, int width, int height)
{
    auto p = std::make_unique<MP_Params>(params);
    Image img = src;
    EXPECT_EQ(driver(width, height, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
    return img;
}

// Runs driver with the frame pinned to 1 thread and to 7, in and out of place, and expects all four results
// to be equal; returns the result of the 1-thread run out of place.
inline Image RunChecked(MP_DriverFn driver, const MP_Params& params, const Image& src, int width, int height)
{
    MP_FrameSetThreadCount(1);
    const Image one = RunOutOfPlace(driver, params, src, width, height);
    const Image oneInPlace = RunInPlace(driver, params, src, width, height);
    MP_FrameSetThreadCount(7);
    const Image seven = RunOutOfPlace(driver, params, src, width, height);
    const Image sevenInPlace = RunInPlace(driver, params, src, width, height);
    MP_FrameSetThreadCount(0);
    EXPECT_EQ(one, seven) << "1 thread and 7 threads differ";
    EXPECT_EQ(one, oneInPlace) << "in place differs from out of place";
    EXPECT_EQ(one, sevenInPlace) << "in place with 7 threads differs";
    return one;
}

// Restores the engine settings an operator test may change (variant options, panorama mode, thread override,
// allocation hook, abort flag) when it goes out of scope.
class SettingsGuard {
public:
    SettingsGuard() : m_iVariantOptions(MP_UI_GetVariantOptions()), m_iPanorama(MP_UI_GetPanoramaMode()) {}
    ~SettingsGuard()
    {
        MP_UI_SetVariantOptions(m_iVariantOptions);
        MP_UI_SetPanoramaMode(m_iPanorama);
        MP_FrameSetThreadCount(0);
        MP_TestFailAllocations(0, 0);
        MP_UI_SetAbort(0);
    }
    SettingsGuard(const SettingsGuard&) = delete;
    SettingsGuard& operator=(const SettingsGuard&) = delete;

private:
    int m_iVariantOptions;
    int m_iPanorama;
};

}   // namespace opkit
