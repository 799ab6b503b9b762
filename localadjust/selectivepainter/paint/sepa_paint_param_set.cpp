/*
 * Creates one record per mask, each with its kind code, its index within its type and a preset,
 * and hands the records out by mask description or by position. Standard masks 12 and 13 get their
 * own presets, and the composite masks get theirs; all other records use the standard preset.
 * InitPaintParam and ResetPaintParams touch records 0..34 only, while GetParam resets the fallback
 * each time it hands it out.
 */
#include "sepa_paint_param_set.h"

#include "sepa_mask_description.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "sp_brush.h"

namespace {

constexpr int kKindStandard = 5;
constexpr int kKindComposite = 6;
constexpr int kKindTexture = 7;
constexpr int kKindDepth = 8;

}  // namespace

CSePa_PaintParamSet::CSePa_PaintParamSet()
{
    for (int i = 0; i < kCompositeFirst; ++i) {
        const SSePa_PaintValues preset = i == 12   ? CSePa_PaintParam::Standard12Defaults()
                                         : i == 13 ? CSePa_PaintParam::Standard13Defaults()
                                                   : CSePa_PaintParam::StandardDefaults();
        // Standard masks use their position as their index; the composite and texture loops below
        // count from 0 within their type.
        m_Records[std::size_t(i)] = std::make_unique<CSePa_PaintParam>(kKindStandard, i, preset);
    }
    for (int i = 0; i < kTextureFirst - kCompositeFirst; ++i)
        m_Records[std::size_t(kCompositeFirst + i)] =
            std::make_unique<CSePa_PaintParam>(kKindComposite, i, CSePa_PaintParam::CompositeDefaults());
    for (int i = 0; i < kDepth - kTextureFirst; ++i)
        m_Records[std::size_t(kTextureFirst + i)] =
            std::make_unique<CSePa_PaintParam>(kKindTexture, i, CSePa_PaintParam::StandardDefaults());
    m_Records[kDepth] = std::make_unique<CSePa_PaintParam>(kKindDepth, 0, CSePa_PaintParam::StandardDefaults());
    m_Records[kFallback] = std::make_unique<CSePa_PaintParam>(0, -1, CSePa_PaintParam::StandardDefaults());
}

CSePa_PaintParam* CSePa_PaintParamSet::Record(int i)
{
    return i >= 0 && i < kRecordCount ? m_Records[std::size_t(i)].get() : nullptr;
}

CSePa_PaintParam* CSePa_PaintParamSet::GetParam(const CSePa_MaskDescription& description)
{
    if (description.IsValid()) {
        // The id's position within its type is added to the type's first record, so composite
        // position 2 is record 16.
        const int position = CSePa_MaskDescription::sIndexOf(description.type, description.id);
        switch (description.type) {
        case CSePa_MaskDescription::kStandard: return m_Records[std::size_t(position)].get();
        case CSePa_MaskDescription::kComposite: return m_Records[std::size_t(kCompositeFirst + position)].get();
        case CSePa_MaskDescription::kTexture: return m_Records[std::size_t(kTextureFirst + position)].get();
        case CSePa_MaskDescription::kDepth: return m_Records[kDepth].get();
        default: break;
        }
    }
    // Resetting before handing out the fallback discards whatever the previous caller changed on
    // it.
    m_Records[kFallback]->Reset();
    return m_Records[kFallback].get();
}

void CSePa_PaintParamSet::InitPaintParam()
{
    // Without a preview image of positive size this half stays, giving each record a range of
    // 2..512.
    float s = 0.5f;
    int width = 0, height = 0;
    MainWindowServices* services = MainWindowServices::instance();
    if (services && services->getPreviewImage(&width, &height) && width > 0 && height > 0)
        s = MP_SP_CalcDefaultBrushSize(1.0f, width, height);
    for (int i = 0; i < kFallback; ++i) {
        CSePa_PaintParam& record = *m_Records[std::size_t(i)];
        record.InitBrushRange(s);
        LogPrintf("CSePa_PaintParam::Init() -> Brush size: %d - %d\n", record.iBrushSizeMin, record.iBrushSizeMax);
    }
}

void CSePa_PaintParamSet::ResetPaintParams()
{
    for (int i = 0; i < kFallback; ++i) m_Records[std::size_t(i)]->Reset();
}
