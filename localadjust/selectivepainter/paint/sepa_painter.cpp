/*
 * Drives mask painting in the selective painter. SetActive selects an operation, and each
 * operation runs as a block: most Begin methods store undo and note whether the mask is inactive,
 * and the End methods run the effect pass through CalcResult. Brush strokes stamp the engine's
 * stroke buffer into the selected mask at spaced positions and track the changed rectangle, while
 * picks and fills write results across the whole mask. PrepareData gathers every enabled mask and
 * its parameters into one effect record for the engine; for internal use it adds the source,
 * result and work images. PrepareForShow must run before painting, because it creates the work
 * image that the pass writes into.
 */
#include "sepa_painter.h"

#include "../sepa_host.h"
#include "sepa_image_container.h"
#include "sepa_mask_container.h"
#include "sepa_paint_param_set.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "display_conversion.h"
#include "helper/colours.h"
#include "helper/exceptions.h"
#include "helper/maths.h"
#include "mask_create_buffer.h"
#include "sp_brush.h"
#include "sp_effects.h"
#include "sp_fill_pick.h"

#include <cmath>
#include <cstring>

namespace {

// The side length of the square stroke buffer, and of the brush preview made from it.
constexpr int kBrushWindow = MP_SP_BRUSH_WINDOW;

// Half-open bounds: x must lie in 0..width - 1 and y in 0..height - 1.
bool Inside(const QPoint& p, const Helper::SImageView& image)
{
    return p.x() >= 0 && p.y() >= 0 && p.x() < image.m_iWidth && p.y() < image.m_iHeight;
}

QSize SizeOf(const Helper::SImageView& image) { return QSize(image.m_iWidth, image.m_iHeight); }

// A relative value that is not a number would pass the clamp and reach the engine.
float MapRel(const SSePa_RelRange& range, float rel)
{
    // A value that is not a number counts as 0, which maps to the range's start.
    const float r = std::isnan(rel) ? 0.0f : rel;
    return Helper::Clamp(range.min + (range.max - range.min) * r, range.min, range.max);
}

// Index i names one slider of the type parameters; PrepareData uses 0..4 for composite masks and
// 5..21 for texture masks.
float TypeValue(const SSePa_TypeParam& param, int i) { return MapRel(SSePa_TypeParam::sRange(i), param.Rel(i)); }

// Reads a 16-bit image through the given main-window getter. Without services, without data, or
// with a size that is not positive, the view stays default-constructed.
Helper::SImageView ViewOf(unsigned short* (MainWindowServices::*get)(int*, int*))
{
    Helper::SImageView view;
    MainWindowServices* services = MainWindowServices::instance();
    if (!services) return view;
    int width = 0, height = 0;
    quint16* data = (services->*get)(&width, &height);
    if (data && width > 0 && height > 0) view.Set(data, QSize(width, height));
    return view;
}

}  // namespace

CSePa_Painter::CSePa_Painter(ISePa_Host* host, CSePa_MaskContainer* masks, CSePa_ImageContainer* images,
                             CSePa_PaintParamSet* params)
    : QObject(nullptr), m_pHost(host), m_pMasks(masks), m_pImages(images), m_pParams(params)
{
    // Host and images may be null. The mask colour then comes from a default host, and composite
    // images are left out of the pass.
    if (!masks || !params) throw Helper::CExceptionInvalidParameter();
    ResetEffectParams();
}

CSePa_Painter::~CSePa_Painter() { FreeDisplayBuffers(); }

void CSePa_Painter::FreeDisplayBuffers()
{
    // The brush's preview views the pixels: drop it first.
    m_Brush.Reset();
    m_BrushPreview.Destroy();
    m_WorkImage.Destroy();
}

// ---- Mode and state ---------------------------------------------------------------------------------------

void CSePa_Painter::SetActive(int mode, int dataId)
{
    LogPrintf("CSePa_Painter::SetActive() -> Mode: %d - DataId: %d\n", mode, dataId);
    // An unknown value must not select an operation.
    m_iMode = mode > kNone && mode <= kFill ? mode : kNone;
    // The data id is -1 whenever no operation is selected.
    m_iDataId = m_iMode == kNone ? -1 : dataId;
}

// Outside the brush modes, callers always get an empty area.
SSePa_BrushArea CSePa_Painter::GetBrushArea() const { return IsBrushMode() ? m_Brush : SSePa_BrushArea(); }

Helper::SImageView CSePa_Painter::GetSourceImage() const { return ViewOf(&MainWindowServices::getPreviewImage); }

Helper::SImageView CSePa_Painter::GetResultImage() const { return ViewOf(&MainWindowServices::getResultImage); }

// Goes through GetParam, so with no valid selection this is the fallback, reset to its defaults on
// each call.
CSePa_PaintParam* CSePa_Painter::SelectedParam() const { return m_pParams->GetParam(m_pMasks->Selected()); }

TSePa_MaskBuffer* CSePa_Painter::SelectedMaskFor(const Helper::SImageView& source) const
{
    if (!m_pMasks->IsSelectionValid() || !source.IsValid()) return nullptr;
    TSePa_MaskBuffer* mask = m_pMasks->GetBuffer(m_pMasks->Selected());
    // Only a mask that holds data at the source's size is returned, because the engine calls below
    // write width x height words into it.
    return mask->HoldsData() && mask->Size() == SizeOf(source) ? mask : nullptr;
}

// Maps opacity 0..1 onto the 16-bit mask level 0..65535, so 1 gives the full level and 0 gives
// none.
quint16 CSePa_Painter::ClipLevel(float opacity) { return Helper::InterpolateWord(0, 65535, opacity); }

// ---- Showing ----------------------------------------------------------------------------------------------

void CSePa_Painter::PrepareForShow()
{
    // Clears the effect record's image pointers before FreeDisplayBuffers releases the work image
    // they point into.
    PrepareData(false);
    MP_UI_ReleaseCreateMaskBuffer();
    FreeDisplayBuffers();
    m_iMode = kNone;
    m_iBlockState = kNoBlock;
    m_bMaskWasInactive = false;
    m_uiStampCount = 0;
    m_LastStamp = QPoint(-1, -1);
    ResetEffectParams();

    // These checks throw only after the state above has been reset, so a failed show leaves no
    // mode or block open.
    if (!m_pMasks->IsCreated()) throw CSePa_ExceptionMasksNotAvailable();
    const Helper::SImageView result = GetResultImage();
    const Helper::SImageView preview = GetSourceImage();
    if (!result.IsValid() || !preview.IsValid() || SizeOf(result) != SizeOf(preview))
        throw Helper::CExceptionInvalidImageMetric();
    m_WorkImage.Create(SizeOf(preview));
    // Three 16-bit channels per pixel: a 100 x 50 preview copies 15000 words, which is 30000
    // bytes.
    std::memcpy(m_WorkImage.Data(), preview.m_pData,
                std::size_t(preview.m_iWidth) * std::size_t(preview.m_iHeight) * 3 * sizeof(quint16));
}

void CSePa_Painter::ReleaseAfterShow()
{
    // Same release order as PrepareForShow, without creating anything again.
    PrepareData(false);
    MP_UI_ReleaseCreateMaskBuffer();
    FreeDisplayBuffers();
}

// ---- The effect record ------------------------------------------------------------------------------------

void CSePa_Painter::ResetEffectParams()
{
    // Zero leaves every mask and image pointer null and every slot inactive. Brush position -1
    // with scale 0 stands for the whole image, and texture index -1 stays on slots the loops skip.
    std::memset(&m_Params, 0, sizeof(m_Params));
    m_Params.iBrushX = -1;
    m_Params.iBrushY = -1;
    m_Params.fBrushScale = 0.0f;
    for (int& index : m_Params.iTxtTextureIdx) index = -1;
}

void CSePa_Painter::PrepareData(bool internal)
{
    ResetEffectParams();
    MP_SPEffectParams& p = m_Params;
    // A container that is not yet created gives a mask size of 0 x 0, so no composite image can
    // fit it.
    const QSize maskSize = m_pMasks->IsCreated() ? m_pMasks->Size() : QSize(0, 0);
    p.iMaskWidth = maskSize.width();
    p.iMaskHeight = maskSize.height();
    const SSePa_RelRange& intensity = SSePa_TypeParam::sIntensityRange();

    // Each enabled slot of a created container; null for the others. The pass reads every mask at the
    // container's size, which each of them has.
    auto slotMask = [this](int type, int slot) -> const TSePa_MaskBuffer* {
        const CSePa_MaskDescription description(type, slot);
        return description.IsValid() ? m_pMasks->FindBuffer(description) : nullptr;
    };
    auto dataOf = [](const TSePa_MaskBuffer* mask) -> const unsigned short* {
        return mask && mask->HoldsData() ? mask->Data() : nullptr;
    };

    for (int i = 0; i < MP_SP_EFFECT_COUNT; ++i) {
        const TSePa_MaskBuffer* mask = slotMask(CSePa_MaskDescription::kStandard, i);
        if (!mask) continue;
        const SSePa_MaskBufferParam& bp = *mask->GetParam();
        p.pMask[i] = dataOf(mask);
        // The mask panel's activation switch must turn the effect off, occupied or not.
        p.bActive[i] = bp.bActive && p.pMask[i] ? 1 : 0;
        p.fIntensity[i] = MapRel(intensity, bp.fIntensityRel);
    }

    // A composite image is read at the mask resolution: one of another size would be read past its end.
    const bool imagesFit = m_pImages && m_pImages->IsCreated() && m_pImages->Size() == maskSize;
    for (int k = 0; k < MP_SP_COMPOSITE_COUNT; ++k) {
        const TSePa_MaskBuffer* mask = slotMask(CSePa_MaskDescription::kComposite, k);
        if (!mask) continue;
        const SSePa_MaskBufferParam& bp = *mask->GetParam();
        // The type parameters are looked up by the same composite slot as the buffer.
        const SSePa_TypeParam& tp = *m_pMasks->GetParam(CSePa_MaskDescription(CSePa_MaskDescription::kComposite, k));
        p.pComMask[k] = dataOf(mask);
        if (imagesFit)
            if (const TSePa_ImageBuffer* image = m_pImages->FindBuffer(k); image && image->HoldsData())
                p.pComImage[k] = image->Data();
        // Unlike a standard slot, a composite slot's active flag follows the switch alone, with or
        // without mask data.
        p.bComActive[k] = bp.bActive ? 1 : 0;
        p.fComIntensity[k] = MapRel(intensity, bp.fIntensityRel);
        p.fComZoom[k] = TypeValue(tp, 0);
        p.fComScrollH[k] = TypeValue(tp, 1);
        p.fComScrollV[k] = TypeValue(tp, 2);
        p.bComTiling[k] = tp.bCOM_Tiling ? 1 : 0;
        p.fComLuminance[k] = TypeValue(tp, 3);
        p.bComAutoAspect[k] = tp.bCOM_AutoAspect ? 1 : 0;
        p.fComAspect[k] = TypeValue(tp, 4);
        p.iComOriginalWidth[k] = tp.iCOM_OriginalWidth;
        p.iComOriginalHeight[k] = tp.iCOM_OriginalHeight;
        p.iComLayerFX[k] = bp.iLayerFX;
    }

    for (int t = 0; t < MP_SP_TEXTURE_COUNT; ++t) {
        const TSePa_MaskBuffer* mask = slotMask(CSePa_MaskDescription::kTexture, t);
        if (!mask) continue;
        const SSePa_MaskBufferParam& bp = *mask->GetParam();
        const SSePa_TypeParam& tp = *m_pMasks->GetParam(CSePa_MaskDescription(CSePa_MaskDescription::kTexture, t));
        p.pTxtMask[t] = dataOf(mask);
        p.bTxtActive[t] = bp.bActive ? 1 : 0;
        p.fTxtIntensity[t] = MapRel(intensity, bp.fIntensityRel);
        // The texture index and quality are passed as stored, not mapped through a range.
        p.iTxtTextureIdx[t] = tp.iTXT_TextureIdx;
        p.iTxtTextureQuality[t] = tp.iTXT_TextureQuality;
        p.fTxtScale[t] = TypeValue(tp, 5);
        p.fTxtScaleH[t] = TypeValue(tp, 6);
        p.fTxtScaleV[t] = TypeValue(tp, 7);
        p.fTxtOffsetH[t] = TypeValue(tp, 8);
        p.fTxtOffsetV[t] = TypeValue(tp, 9);
        p.fTxtPerspectiveH[t] = TypeValue(tp, 10);
        p.fTxtPerspectiveV[t] = TypeValue(tp, 11);
        p.fTxtSpecularity[t] = TypeValue(tp, 12);
        p.fTxtLuminance[t] = TypeValue(tp, 13);
        p.fTxtContrast[t] = TypeValue(tp, 14);
        p.fTxtGammaR[t] = TypeValue(tp, 15);
        p.fTxtGammaG[t] = TypeValue(tp, 16);
        p.fTxtGammaB[t] = TypeValue(tp, 17);
        p.fTxtImageStructure[t] = TypeValue(tp, 18);
        p.fTxtDistortH[t] = TypeValue(tp, 19);
        p.fTxtDistortV[t] = TypeValue(tp, 20);
        p.fTxtColorSource[t] = TypeValue(tp, 21);
        p.iTxtLayerFX[t] = bp.iLayerFX;
    }

    if (internal) {
        // The pass reads and writes all three at iWidth x iHeight: a work image left from an earlier showing
        // at another size would be overrun, so images of different sizes are not handed over at all.
        const Helper::SImageView result = GetResultImage();
        const Helper::SImageView preview = GetSourceImage();
        if (result.IsValid() && preview.IsValid() && SizeOf(result) == SizeOf(preview) && m_WorkImage.IsValid() &&
            m_WorkImage.Size() == SizeOf(preview)) {
            // Original is the result image and source is the preview; the pass writes into the
            // work image.
            p.pOriginal = result.m_pData;
            p.pSource = preview.m_pData;
            p.pDest = m_WorkImage.Data();
            p.iWidth = m_WorkImage.Width();
            p.iHeight = m_WorkImage.Height();
        }
    }
    LogPrintf("CSePa_Painter::PrepareData() -> Prepared for %s use.\n", internal ? "internal" : "external");
}

void CSePa_Painter::CalcResult(const SSePa_BrushArea& area)
{
    // Usability is decided by the area itself. PrepareData(true) then resets the brush window to
    // the whole image, which only a usable area overrides.
    const bool brushOnly = area.IsUsable();
    if (IsBrushMode()) LogPrintf("CSePa_Painter::CalcResult() -> Brush area only: %s\n", brushOnly ? "Yes" : "No");
    PrepareData(true);
    // An area that is not usable (a size of 0 among others) would give a window of nothing: whole image.
    if (brushOnly) {
        m_Params.iBrushX = area.imagePos.x();
        m_Params.iBrushY = area.imagePos.y();
        m_Params.fBrushScale = area.sizeRel;
    }
    // The engine's return code is only logged by name; callers get no result.
    const int rc = MP_UI_CalcSPEffects(&m_Params);
    LogPrintf("CSePa_Painter::CalcResult() -> Calculation: %s\n", MP_SPResultName(rc));
}

// ---- Brush strokes ----------------------------------------------------------------------------------------

void CSePa_Painter::UpdateBrush(const QPoint& widgetPos, const QPoint& imagePos)
{
    // Any earlier brush is dropped first, so every early return below leaves no usable brush.
    if (!IsBrushMode()) return;
    m_Brush.Reset();
    const Helper::SImageView source = GetSourceImage();
    if (!source.IsValid() || !Inside(imagePos, source)) return;
    const SSePa_BrushSettings s = SelectedParam()->GetBrushSettings();
    // Renders the selected record's stroke around imagePos into the engine's stroke buffer, which
    // the preview below reads through MP_SP_GetStrokeBuffer.
    MP_SP_RenderBrushStroke(s.iBrushMode, imagePos.x(), imagePos.y(), source.m_iWidth, source.m_iHeight,
                            source.m_pData, s.fBrushSize, s.fOpacity, s.fEdgeDetect, s.fSoftness);
    m_BrushPreview.Create(QSize(kBrushWindow, kBrushWindow));
    const QColor colour = m_pHost ? m_pHost->MaskColor() : ISePa_Host().MaskColor();
    MP_MT_ConvertGrey16toARGB8888(kBrushWindow, kBrushWindow, 0, 0, kBrushWindow, kBrushWindow, kBrushWindow,
                                  kBrushWindow, MP_SP_GetStrokeBuffer(), m_BrushPreview.Data(), 1, 0.25f,
                                  colour.red(), colour.green(), colour.blue());
    // The QImage wraps the preview pixels without copying them, at four bytes per pixel. That is
    // why FreeDisplayBuffers drops the brush before destroying this buffer.
    const QImage preview(reinterpret_cast<uchar*>(m_BrushPreview.Data()), kBrushWindow, kBrushWindow,
                         4 * kBrushWindow, QImage::Format_ARGB32);
    m_Brush.Set(widgetPos, imagePos, s.iBrushSize, s.fBrushSize, preview);
}

// Undo is stored after the mask's state is noted and before any stamp, pick or fill of the block
// changes the mask.
void CSePa_Painter::OpenBlock(int state, const char* name, const char* inactiveText)
{
    LogPrintf("CSePa_Painter::%s()\n", name);
    emit SigRestoreEditFocus();
    m_iBlockState = state;
    m_bMaskWasInactive = false;
    if (!m_pMasks->GetMainBufferParam(m_pMasks->Selected())->bActive) {
        LogPrintf("CSePa_Painter::%s() -> %s\n", name, inactiveText);
        m_bMaskWasInactive = true;
    }
    m_pMasks->StoreUndo();
}

void CSePa_Painter::BeginDrawBlock()
{
    if (!IsBrushMode()) return;
    // A last stamp of (-1, -1) makes the stroke's first ApplyBrush always due.
    m_LastStamp = QPoint(-1, -1);
    m_uiStampCount = 0;
    m_StrokeRect = QRect();
    OpenBlock(kStrokeBlock, "BeginDrawBlock", "Mask needs to be enabled.");
}

bool CSePa_Painter::IsStampDue(const QPoint& imagePos) const
{
    if (m_LastStamp.x() < 0 || m_LastStamp.y() < 0) return true;
    // Compares squared distances in 64 bits. With spacing 5, a move of (3, 4) gives 25 >= 25 and
    // is due, while a move of (3, 3) gives 18 and is not.
    const qint64 dx = imagePos.x() - m_LastStamp.x(), dy = imagePos.y() - m_LastStamp.y();
    const qint64 spacing = GetBrushSpacing();
    return dx * dx + dy * dy >= spacing * spacing;
}

// A quarter of the brush diameter, limited to 1..5 pixels: 2 px gives 1, 12 px gives 3 and 40 px
// gives 5.
int CSePa_Painter::GetBrushSpacing() const { return Helper::Clamp(SelectedParam()->BrushSizePx() / 4, 1, 5); }

void CSePa_Painter::ApplyBrush()
{
    if (!IsBrushMode() || m_iBlockState != kStrokeBlock) return;
    TSePa_MaskBuffer* mask = SelectedMaskFor(GetSourceImage());
    if (!mask || !m_Brush.IsUsable() || !IsStampDue(m_Brush.imagePos)) return;
    const SSePa_BrushSettings s = SelectedParam()->GetBrushSettings();
    const int x = m_Brush.imagePos.x(), y = m_Brush.imagePos.y(), w = mask->Width(), h = mask->Height();
    switch (m_iMode) {
    case kAdd: MP_SP_PaintStroke(x, y, w, h, mask->Data()); break;
    case kAddClip: MP_SP_PaintStrokeToValue(x, y, w, h, mask->Data(), ClipLevel(s.fOpacity)); break;
    case kSubtract: MP_SP_EraseStroke(x, y, w, h, mask->Data()); break;
    case kSubtractClip: MP_SP_EraseStrokeToValue(x, y, w, h, mask->Data(), ClipLevel(s.fOpacity)); break;
    // Any other brush mode smooths the mask at the position.
    default: MP_SP_SmoothMaskAtPos(x, y, w, h, mask->Data()); break;
    }
    int i0 = 0, j0 = 0, i1 = 0, j1 = 0;
    // The bounds are relative to the stroke window centred at (x, y), with the end values
    // excluded. With window side W, columns i0..i1 - 1 map to x - W/2 + i0 .. x - W/2 + i1 - 1,
    // are cut to the mask and are joined to the stroke's rectangle.
    if (MP_SP_GetStrokeBounds(&i0, &j0, &i1, &j1)) {
        const int left = x - MP_SP_BRUSH_WINDOW / 2, top = y - MP_SP_BRUSH_WINDOW / 2;
        m_StrokeRect |= QRect(QPoint(left + i0, top + j0), QPoint(left + i1 - 1, top + j1 - 1)) & QRect(0, 0, w, h);
    }
    m_pMasks->CommitBrush(m_Brush);
    ++m_uiStampCount;
    // Spacing is measured from the last stamp, not from the last brush position.
    m_LastStamp = m_Brush.imagePos;
}

bool CSePa_Painter::EndDrawBlock()
{
    if (!IsBrushMode() || m_iBlockState != kStrokeBlock) return false;
    LogPrintf("CSePa_Painter::EndDrawBlock() -> %u Brush(es) has/have been committed.\n", m_uiStampCount);
    bool calculated = false;
    if (m_uiStampCount > 0) {
        // The stamps changed the mask inside the stroke's rectangle only: the overlay outside it is current.
        m_pMasks->RefreshOverlayRect(m_StrokeRect);
        if (m_uiStampCount == 1 && !m_bMaskWasInactive) {
            // The window must be around the stamp, even if the cursor moved less than the spacing since.
            SSePa_BrushArea stamp = m_Brush;
            stamp.imagePos = m_LastStamp;
            CalcResult(stamp);
        } else {
            // Several stamps, or a stroke begun on an inactive mask, recalculate the whole image.
            CalcResult(SSePa_BrushArea());
        }
        calculated = true;
    }
    m_iBlockState = kNoBlock;
    // The block closes whether or not anything was stamped; the result tells the caller whether
    // the pass ran.
    return calculated;
}

// ---- Picks and fills --------------------------------------------------------------------------------------

void CSePa_Painter::BeginPickBlock()
{
    if (m_iMode != kPick) return;
    OpenBlock(kPickBlock, "BeginPickBlock", "Mask needs to be anabled.");
}

void CSePa_Painter::Pick(const QPoint& imagePos, bool preview)
{
    if (m_iMode != kPick) return;
    const Helper::SImageView source = GetSourceImage();
    TSePa_MaskBuffer* target = nullptr;
    // A preview pick writes to the pick preview buffer and needs no open block; a real pick needs
    // the pick block and the selected mask.
    if (preview) {
        target = m_pMasks->GetPickPreviewBuffer();
        if (!source.IsValid() || !target->HoldsData() || target->Size() != SizeOf(source)) return;
    } else {
        if (m_iBlockState != kPickBlock) return;
        target = SelectedMaskFor(source);
        if (!target) return;
    }
    if (!Inside(imagePos, source)) {
        // Leaving the image during a preview clears the overlay.
        if (preview) m_pMasks->ClearOverlayMask();
        return;
    }
    const SSePa_BrushSettings s = SelectedParam()->GetBrushSettings();
    // Pick mode 1 (colour) is passed as 1 and luminance as 0; the second argument is 0 for a
    // preview and 1 for a real pick.
    MP_UI_CreateMaskAtPos(s.iPickMode == 1 ? 1 : 0, preview ? 0 : 1, imagePos.x(), imagePos.y(), target->Width(),
                          target->Height(), target->Data(), source.m_pData, s.fTolerance);
    if (preview)
        m_pMasks->CommitPickPreview();
    else
        m_pMasks->CommitBrush(SSePa_BrushArea());
}

bool CSePa_Painter::CloseWholeImageBlock(int mode, int state, const char* name)
{
    // Both the mode and the open block must match; otherwise nothing is calculated and false is
    // returned.
    if (m_iMode != mode || m_iBlockState != state) return false;
    LogPrintf("CSePa_Painter::%s()\n", name);
    CalcResult(SSePa_BrushArea());
    m_iBlockState = kNoBlock;
    return true;
}

bool CSePa_Painter::EndPickBlock() { return CloseWholeImageBlock(kPick, kPickBlock, "EndPickBlock"); }

void CSePa_Painter::BeginFillBlock()
{
    if (m_iMode != kFill) return;
    OpenBlock(kFillBlock, "BeginFillBlock", "Mask needs to be anabled.");
}

void CSePa_Painter::Fill(const QPoint& imagePos)
{
    if (m_iMode != kFill || m_iBlockState != kFillBlock) return;
    const Helper::SImageView source = GetSourceImage();
    TSePa_MaskBuffer* mask = SelectedMaskFor(source);
    if (!mask) return;
    if (!Inside(imagePos, source)) {
        LogPrintf("CSePa_Painter::Fill() -> Position isn't within image.\n");
        return;
    }
    // The fill level comes from opacity the same way as in the clip modes, so opacity 1 fills to
    // 65535.
    const quint16 level = ClipLevel(SelectedParam()->GetBrushSettings().fOpacity);
    MP_UI_FillMaskAtPos(imagePos.x(), imagePos.y(), mask->Width(), mask->Height(), mask->Data(), level);
    m_pMasks->CommitBrush(SSePa_BrushArea());
}

bool CSePa_Painter::EndFillBlock() { return CloseWholeImageBlock(kFill, kFillBlock, "EndFillBlock"); }

void CSePa_Painter::BeginPickMaskBlock()
{
    if (m_iMode != kPickMask) return;
    LogPrintf("CSePa_Painter::BeginPickMaskBlock()\n");
    // Unlike the other blocks, this one stores no undo and checks no mask state.
    m_iBlockState = kPickMaskBlock;
}

bool CSePa_Painter::EndPickMaskBlock()
{
    if (m_iMode != kPickMask || m_iBlockState != kPickMaskBlock) return false;
    LogPrintf("CSePa_Painter::EndPickMaskBlock()\n");
    m_iBlockState = kNoBlock;
    // Closing this block ends painting through the signal instead of running the effect pass.
    emit SigStopPainting();
    return true;
}
