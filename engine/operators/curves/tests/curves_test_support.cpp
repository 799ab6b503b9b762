#include "curves_test_support.h"

#include "curves.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "engine_test_support.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

void EnsureCurvesEngine()
{
    static const bool registered = [] {
        MP_AddDriverRegistrar(MP_RegisterCurvesFamily);   // runs now if init already happened
        return true;
    }();
    (void)registered;
    EnsureEngineInitialised();
}

std::unique_ptr<MP_Params> CurvesRecord(int comboRow)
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

void SetCurve(MP_Params& p, int row, const std::array<float, 6>& y)
{
    static const float xs[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = xs[i];
        p.p[row][2 * i + 1] = y[std::size_t(i)];
    }
}

void SetLinearCurve(MP_Params& p, int row)
{
    SetCurve(p, row, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f});
}

void SetFlatCurve(MP_Params& p, int row, float y)
{
    SetCurve(p, row, {y, y, y, y, y, y});
}

Image Uniform(int width, int height, Rgb value)
{
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (std::size_t i = 0; i < img.size(); i += 3) {
        img[i] = value[0];
        img[i + 1] = value[1];
        img[i + 2] = value[2];
    }
    return img;
}

Image Noise(int width, int height, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> dist(0, 65535);
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (unsigned short& v : img) v = static_cast<unsigned short>(dist(gen));
    return img;
}

Rgb PixelAt(const Image& img, int width, int x, int y)
{
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return {img[i], img[i + 1], img[i + 2]};
}

Image RunOutOfPlace(MP_DriverFn driver, const MP_Params& params, const Image& src, int width, int height, int* result)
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

Image RunInPlace(MP_DriverFn driver, const MP_Params& params, const Image& src, int width, int height)
{
    auto p = std::make_unique<MP_Params>(params);
    Image img = src;
    EXPECT_EQ(driver(width, height, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
    return img;
}

Image RunChecked(MP_DriverFn driver, const MP_Params& params, const Image& src, int width, int height)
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

CurvesSettingsGuard::CurvesSettingsGuard()
    : m_iVariantOptions(MP_UI_GetVariantOptions()), m_iPanorama(MP_UI_GetPanoramaMode())
{
}

CurvesSettingsGuard::~CurvesSettingsGuard()
{
    MP_UI_SetVariantOptions(m_iVariantOptions);
    MP_UI_SetPanoramaMode(m_iPanorama);
    MP_FrameSetThreadCount(0);
    MP_TestFailAllocations(0, 0);
    MP_UI_SetAbort(0);
}
