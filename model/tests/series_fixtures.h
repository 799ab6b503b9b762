#pragma once

// Series of several exposures made in code, for the runs on several exposures (model and main-window
// tests). Header only: the main window's tests build them too.
//
// Ramp series: previews 300 x 200 of the grey ramp trunc((2048 + 28000 x / 299) f) at column x, f the
// exposure's factor; every preview pixel is a 2 x 2 block of the 600 x 400 full image, so the preview is
// exactly the full image at half size.
//
// Ghost series: a textured scene of eight grey levels (8192 + 2048 j, one texel per preview pixel, a 2 x 2
// block at full size) taken three times at 0.5, 1 and 2 (no value clips and every pixel keeps its rank),
// with a 24 x 24 textured object that moves between the shots: its top-left corner lies at preview
// (147, 185), (229, 185) and (311, 185). Previews 600 x 400, full images 1200 x 800, exposure 1 the master.

#include "exposure_series.h"

#include "mp_state.h"
#include "statistics.h"
#include "white_balance.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace series_fixtures {

constexpr int kRampWidth = 600, kRampHeight = 400, kRampPreviewWidth = 300, kRampPreviewHeight = 200;

constexpr int kGhostWidth = 1200, kGhostHeight = 800, kGhostPreviewWidth = 600, kGhostPreviewHeight = 400;
constexpr float kGhostFactors[3] = {0.5f, 1.0f, 2.0f};
constexpr int kGhostObjectLeft[3] = {147, 229, 311};
constexpr int kGhostObjectTop = 185;
constexpr int kGhostObjectSize = 24;
// The engine's preview budget under which a 1200 x 800 image gets its 600 x 400 preview.
constexpr float kGhostPreviewMegapixels = 0.2405f;

// A record of the given sizes with its buffers (weight maps zero), named name, luminance 0.25. A batch
// record keeps only the weight map of the resolution in force when it is made.
inline CExposure* NewRecord(const QString& name, int width, int height, int previewWidth, int previewHeight,
                            bool batch = false)
{
    CExposure* e = batch ? new CExposureBatch : new CExposure;
    e->m_iWidth = width;
    e->m_iHeight = height;
    e->m_iPreviewWidth = previewWidth;
    e->m_iPreviewHeight = previewHeight;
    e->AllocateBuffers();
    e->SetFilePath(QStringLiteral("/series/") + name);
    e->m_fAvgLuminance = 0.25f;
    return e;
}

// Fills the preview with grey(x, y) and the full image with the same value in each 2 x 2 block.
template <class Grey>
void FillGrey(CExposure* e, const Grey& grey)
{
    const int pw = e->m_iPreviewWidth, ph = e->m_iPreviewHeight, w = e->m_iWidth;
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const unsigned short v = grey(x, y);
            unsigned short* p = e->m_pPreview + (std::size_t(y) * pw + x) * 3;
            p[0] = p[1] = p[2] = v;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    unsigned short* f = e->m_pImage + (std::size_t(2 * y + dy) * w + 2 * x + dx) * 3;
                    f[0] = f[1] = f[2] = v;
                }
        }
}

inline unsigned short RampGrey(int x, float factor)
{
    return static_cast<unsigned short>((2048.0 + 28000.0 * x / 299.0) * double(factor));
}

// A ramp exposure of the factor (the series keeps the order in which they are added: equal luminances).
inline CExposure* MakeRampExposure(const QString& name, float factor)
{
    CExposure* e = NewRecord(name, kRampWidth, kRampHeight, kRampPreviewWidth, kRampPreviewHeight);
    FillGrey(e, [factor](int x, int) { return RampGrey(x, factor); });
    return e;
}

// Eight grey levels drawn from a fixed seed, width x height texels.
inline std::vector<int> Levels(unsigned seed, int width, int height)
{
    std::mt19937 random(seed);
    std::vector<int> levels(std::size_t(width) * std::size_t(height));
    for (int& level : levels) level = int(random() % 8u);
    return levels;
}

inline bool InGhostObject(int index, int x, int y)
{
    return x >= kGhostObjectLeft[index] && x < kGhostObjectLeft[index] + kGhostObjectSize && y >= kGhostObjectTop &&
           y < kGhostObjectTop + kGhostObjectSize;
}

// The ghost series (the caller owns it); the engine's preview budget and factor must be set first
// (UseGhostPreviewSize). Average luminances measured as loading measures them, master chosen.
inline CExposureSeries* MakeGhostSeries(bool batch = false)
{
    const std::vector<int> scene = Levels(1234u, kGhostPreviewWidth, kGhostPreviewHeight);
    const std::vector<int> object = Levels(98765u, kGhostObjectSize, kGhostObjectSize);
    auto* series = new CExposureSeries;
    for (int i = 0; i < 3; ++i) {
        CExposure* e = NewRecord(QStringLiteral("ghost_%1.tif").arg(i), kGhostWidth, kGhostHeight, kGhostPreviewWidth,
                                 kGhostPreviewHeight, batch);
        const float factor = kGhostFactors[i];
        FillGrey(e, [&](int x, int y) {
            const int level = InGhostObject(i, x, y)
                                  ? object[std::size_t(y - kGhostObjectTop) * kGhostObjectSize + (x - kGhostObjectLeft[i])]
                                  : scene[std::size_t(y) * kGhostPreviewWidth + x];
            return static_cast<unsigned short>(float(8192 + 2048 * level) * factor);
        });
        e->m_fAvgLuminance = MP_UI_GetAverageLuminance(float(kGhostWidth), float(kGhostHeight), e->m_pImage);
        series->AddBatchExposure(e);
    }
    series->UpdateMaster();
    return series;
}

// Sets the engine's preview budget and scaling factor for the ghost series; false when the budget does
// not give the 600 x 400 preview (CalcHDR would then rebuild the previews and their maps).
inline bool UseGhostPreviewSize()
{
    MP_UI_SetPreviewSize(kGhostPreviewMegapixels);
    float pw = 0.0f, ph = 0.0f, scale = 0.0f;
    MP_UI_CalcPreviewSize(float(kGhostWidth), float(kGhostHeight), MP_UI_GetPreviewSize(), &pw, &ph, &scale);
    MP_UI_SetPreviewScalingFactor(0.5f);
    return int(pw) == kGhostPreviewWidth && int(ph) == kGhostPreviewHeight;
}

}  // namespace series_fixtures
