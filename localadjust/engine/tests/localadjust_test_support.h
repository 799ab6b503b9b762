#pragma once

// What the local-adjustment engine tests share: the engine started once (its tables are needed), an effect
// record with every pointer null, composite and texture entries with neutral values, Grey16 masks made in code,
// a scene that owns the images and masks of one pass, the blurred-map oracle and a guard for the engine's log
// flag. Images, pixel access, the poisoned destination, installed textures and the settings guard come from the
// operator test kit (opkit).

#include "sp_brush.h"
#include "sp_effect_params.h"
#include "sp_effects.h"

#include "blur_family.h"
#include "mp_state.h"
#include "operator_test_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace latest {

using Mask = std::vector<unsigned short>;   // Grey16, row stride = width

// Starts the engine once per process (the fourth-root table and the other tables) and leaves the log flag off.
inline void EnsureLocalAdjustEngine()
{
    static const bool started = [] {
        testing::internal::CaptureStdout();
        MP_UI_Init(".", int(std::max(1u, std::thread::hardware_concurrency())));
        testing::internal::GetCapturedStdout();
        MP_UI_SetLogOutput(0);
        return true;
    }();
    (void)started;
}

// Every pointer null, every effect off, no brush (the whole image).
inline MP_SPEffectParams EmptyRecord()
{
    MP_SPEffectParams p;
    std::memset(&p, 0, sizeof(p));
    p.iBrushX = -1;
    p.iBrushY = -1;
    return p;
}

inline Mask UniformMask(int width, int height, unsigned short value)
{
    return Mask(std::size_t(width) * std::size_t(height), value);
}

// Seeded mask noise over the whole range, zeros included.
inline Mask NoiseMask(int width, int height, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> dist(0, 65535);
    Mask m(std::size_t(width) * std::size_t(height));
    for (unsigned short& v : m) v = static_cast<unsigned short>(dist(gen));
    return m;
}

// Fills the brush's 1024 x 1024 stroke buffer, which the apply and smooth steps read, with `value`.
inline void FillStrokeBuffer(unsigned short value)
{
    std::fill(MP_SP_GetStrokeBuffer(), MP_SP_GetStrokeBuffer() + std::size_t(MP_SP_BRUSH_WINDOW) * MP_SP_BRUSH_WINDOW,
              value);
}

// Composite k with neutral values: zoom 1, no scroll, no tiling, luminance 1, aspect 1 (not automatic), loaded
// at 16 x 16, plain blend.
inline void NeutralComposite(MP_SPEffectParams& p, int k, const unsigned short* mask, const unsigned short* image,
                             float intensity = 1.0f)
{
    p.pComMask[k] = mask;
    p.pComImage[k] = image;
    p.bComActive[k] = 1;
    p.fComIntensity[k] = intensity;
    p.fComZoom[k] = 1.0f;
    p.fComScrollH[k] = 0.0f;
    p.fComScrollV[k] = 0.0f;
    p.bComTiling[k] = 0;
    p.fComLuminance[k] = 1.0f;
    p.bComAutoAspect[k] = 0;
    p.fComAspect[k] = 1.0f;
    p.iComOriginalWidth[k] = 16;
    p.iComOriginalHeight[k] = 16;
    p.iComLayerFX[k] = 0;
}

// Texture mask t with neutral values: slot 800, quality 0, scale 1, no stretch, perspective, offset or
// distortion, luminance 1, contrast 0, gamma 0.5 (identity curves), texture colour only, specularity 1 and no
// image structure (so no highlight: the light is the mask weight), plain blend.
inline void NeutralTexture(MP_SPEffectParams& p, int t, const unsigned short* mask, float intensity = 1.0f,
                           int slot = 800)
{
    p.pTxtMask[t] = mask;
    p.bTxtActive[t] = 1;
    p.fTxtIntensity[t] = intensity;
    p.iTxtTextureIdx[t] = slot;
    p.iTxtTextureQuality[t] = 0;
    p.fTxtScale[t] = 1.0f;
    p.fTxtScaleH[t] = p.fTxtScaleV[t] = 0.0f;
    p.fTxtPerspectiveH[t] = p.fTxtPerspectiveV[t] = 0.0f;
    p.fTxtOffsetH[t] = p.fTxtOffsetV[t] = 0.0f;
    p.fTxtLuminance[t] = 1.0f;
    p.fTxtContrast[t] = 0.0f;
    p.fTxtGammaR[t] = p.fTxtGammaG[t] = p.fTxtGammaB[t] = 0.5f;
    p.fTxtColorSource[t] = 1.0f;
    p.fTxtSpecularity[t] = 1.0f;
    p.fTxtImageStructure[t] = 0.0f;
    p.fTxtDistortH[t] = p.fTxtDistortV[t] = 0.0f;
    p.iTxtLayerFX[t] = 0;
}

// The images and masks of one pass: output images, a mask per composite and texture entry, composite images.
// record() points the record at them (a null pointer for an empty mask or image).
struct MaskScene {
    int width, height, maskWidth, maskHeight;
    opkit::Image original, source, dest;
    std::array<Mask, MP_SP_COMPOSITE_COUNT> comMasks;
    std::array<opkit::Image, MP_SP_COMPOSITE_COUNT> comImages;
    std::array<Mask, MP_SP_TEXTURE_COUNT> txtMasks;
    std::array<Mask, MP_SP_EFFECT_COUNT> masks;
    MP_SPEffectParams p = EmptyRecord();

    MaskScene(int w, int h, opkit::Image src, int mw, int mh)
        : width(w), height(h), maskWidth(mw), maskHeight(mh), original(src), source(std::move(src)),
          dest(source.size(), 0)
    {
        p.iWidth = w;
        p.iHeight = h;
        p.iMaskWidth = mw;
        p.iMaskHeight = mh;
    }
    // Fills the brush's 1024 x 1024 stroke buffer, which the apply and smooth steps read, with `value`.
inline void FillStrokeBuffer(unsigned short value)
{
    std::fill(MP_SP_GetStrokeBuffer(), MP_SP_GetStrokeBuffer() + std::size_t(MP_SP_BRUSH_WINDOW) * MP_SP_BRUSH_WINDOW,
              value);
}

// Composite k with neutral values over a full mask (or the given one).
    void composite(int k, opkit::Image image, float intensity = 1.0f, Mask mask = {})
    {
        comMasks[std::size_t(k)] = mask.empty() ? UniformMask(maskWidth, maskHeight, 65535) : std::move(mask);
        comImages[std::size_t(k)] = std::move(image);
        NeutralComposite(p, k, nullptr, nullptr, intensity);
    }
    // Texture mask t with neutral values over a full mask (or the given one).
    void texture(int t, float intensity = 1.0f, Mask mask = {}, int slot = 800)
    {
        txtMasks[std::size_t(t)] = mask.empty() ? UniformMask(maskWidth, maskHeight, 65535) : std::move(mask);
        NeutralTexture(p, t, nullptr, intensity, slot);
    }
    void effect(int e, float intensity)
    {
        masks[std::size_t(e)] = UniformMask(maskWidth, maskHeight, 65535);
        p.bActive[e] = 1;
        p.fIntensity[e] = intensity;
    }
    MP_SPEffectParams& record()
    {
        p.pOriginal = original.data();
        p.pSource = source.data();
        p.pDest = dest.data();
        for (int k = 0; k < MP_SP_COMPOSITE_COUNT; ++k) {
            p.pComMask[k] = comMasks[std::size_t(k)].empty() ? nullptr : comMasks[std::size_t(k)].data();
            p.pComImage[k] = comImages[std::size_t(k)].empty() ? nullptr : comImages[std::size_t(k)].data();
        }
        for (int t = 0; t < MP_SP_TEXTURE_COUNT; ++t)
            p.pTxtMask[t] = txtMasks[std::size_t(t)].empty() ? nullptr : txtMasks[std::size_t(t)].data();
        for (int e = 0; e < MP_SP_EFFECT_COUNT; ++e)
            p.pMask[e] = masks[std::size_t(e)].empty() ? nullptr : masks[std::size_t(e)].data();
        return p;
    }
    int run() { return MP_UI_CalcSPEffects(&record()); }
    opkit::Rgb at(int x, int y) const { return opkit::PixelAt(dest, width, x, y); }
};

// Details, Details_Neg and Beauty computed independently: the map from the luminance function, blurred by the
// engine's blur with `radius` and `passes`, then the gains in double precision.
inline opkit::Image BlurredMapOracle(int effect, const opkit::Image& src, int w, int h, float intensity, int radius,
                                     int passes)
{
    MP_SPEffectParams p = EmptyRecord();
    p.iWidth = w;
    p.iHeight = h;
    opkit::Image img = src;
    p.pDest = img.data();
    Mask map(std::size_t(w) * std::size_t(h));
    MP_CalcSPLuminanceMap(&p, map.data(), 0, 0, w, h, radius);
    EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(radius, passes, w, h, map.data(), map.data(), 2, 2),
              MP_SUCCESS);
    const double strength = effect == eFX_DETAILS ? 1.0 : (effect == eFX_DETAILS_NEG ? 0.75 : 0.5);
    const unsigned S = unsigned(int(intensity * float(strength) * 16384.0f));
    const double f = double((65535u * S) >> 14) / 65535.0;
    for (std::size_t i = 0; i < map.size(); ++i) {
        double x[3];
        for (int k = 0; k < 3; ++k) x[k] = std::max(src[i * 3 + std::size_t(k)] / 65535.0, 1.0 / 65535.0);
        const double D = (x[0] + x[1] + x[2]) / 3.0;
        const double iv = 1.0 / (map[i] / 65535.0 + 0.001);
        double gain;
        if (effect == eFX_DETAILS) {
            double E = f * D * iv + 1 - f;
            E = E * (E * D * iv * f + 1 - f);
            const double H = 1 - std::fabs(D - std::min(1.0, E * D));
            const double G = 1 - 4 * (0.5 - D) * (0.5 - D);
            gain = 1 - G + G * (1 - H + H * E);
        } else {
            const double H = 1 + f - f * D * iv;
            const double M = 1 - 2 * std::fabs(0.5 - D);
            gain = 1 - M + M * H * (1 + f - f * H * D * iv);
        }
        double y = 0;
        for (double c : x) y += std::clamp(c * gain, 0.0, 1.0);
        const double ratio = (y / 3.0) / (D + 0.001);
        for (int k = 0; k < 3; ++k)
            img[i * 3 + std::size_t(k)] = static_cast<unsigned short>(65535.0 * std::clamp(x[k] * ratio, 0.0, 1.0));
    }
    return img;
}

// Runs `call` with standard output captured and returns what it printed.
template <typename Call>
std::string CapturedOutput(Call&& call)
{
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}

// The largest difference of two images of equal size, sample by sample.
inline int MaxDifference(const opkit::Image& a, const opkit::Image& b)
{
    EXPECT_EQ(a.size(), b.size());
    int worst = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

// Restores the engine's log flag on the way out.
class LogFlagGuard {
public:
    LogFlagGuard() : m_flag(MP_UI_GetLogOutput()) {}
    ~LogFlagGuard() { MP_UI_SetLogOutput(m_flag); }
    LogFlagGuard(const LogFlagGuard&) = delete;
    LogFlagGuard& operator=(const LogFlagGuard&) = delete;

private:
    int m_flag;
};

// Runs the engine with another thread count for the guard's lifetime, then restores the count and the log
// flag. Passes that take their count from MP_UI_GetIdealThreadCount() (the table passes, the colour module's
// interleaved rows) only see a count that MP_UI_Init set, so the engine is started again, twice.
class EngineThreadsGuard {
public:
    explicit EngineThreadsGuard(int threads)
        : m_path(MP_UI_GetTexturesPath()), m_threads(MP_UI_GetIdealThreadCount()), m_log(MP_UI_GetLogOutput())
    {
        Reinit(threads);
    }
    ~EngineThreadsGuard() { Reinit(m_threads); }
    EngineThreadsGuard(const EngineThreadsGuard&) = delete;
    EngineThreadsGuard& operator=(const EngineThreadsGuard&) = delete;

private:
    void Reinit(int threads)
    {
        testing::internal::CaptureStdout();
        MP_UI_Init(m_path.c_str(), threads);
        testing::internal::GetCapturedStdout();
        MP_UI_SetLogOutput(m_log);
    }
    std::string m_path;
    int m_threads;
    int m_log;
};

// The fixture of the effect-pass tests: the engine up, its log quiet, three bands, and every setting a test
// changes (threads, allocation hooks, the log flag) restored afterwards.
class EffectPassTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureLocalAdjustEngine();
        MP_UI_SetLogOutput(0);
        MP_FrameSetThreadCount(3);
    }
    void TearDown() override { MP_TestPoisonAllocations(-1); }
    opkit::SettingsGuard m_settings;
    LogFlagGuard m_log;
};

}   // namespace latest
