#include "sepa_params.h"

#include "helper/maths.h"

namespace {

// In the order of SSePa_TypeParam's relative fields.
constexpr SSePa_RelRange kRanges[SSePa_TypeParam::kRelCount] = {
    {0.5f, 1.5f, 1.0f},     // COM zoom
    {-1.0f, 1.0f, 0.0f},    // COM scroll H
    {-1.0f, 1.0f, 0.0f},    // COM scroll V
    {0.1f, 1.9f, 1.0f},     // COM luminance
    {0.1f, 1.9f, 1.0f},     // COM aspect
    {1.0f, 20.0f, 1.0f},    // TXT scale
    {-1.0f, 1.0f, 0.0f},    // TXT scale H
    {-1.0f, 1.0f, 0.0f},    // TXT scale V
    {-1.0f, 1.0f, 0.0f},    // TXT offset H
    {-1.0f, 1.0f, 0.0f},    // TXT offset V
    {-1.0f, 1.0f, 0.0f},    // TXT perspective H
    {-1.0f, 1.0f, 0.0f},    // TXT perspective V
    {1.0f, 256.0f, 1.0f},   // TXT specularity
    {0.0f, 2.0f, 1.0f},     // TXT luminance
    {-1.0f, 1.0f, 0.0f},    // TXT contrast
    {0.0f, 1.0f, 0.5f},     // TXT gamma R
    {0.0f, 1.0f, 0.5f},     // TXT gamma G
    {0.0f, 1.0f, 0.5f},     // TXT gamma B
    {0.0f, 2.0f, 0.4f},     // TXT image structure
    {-1.0f, 1.0f, 0.0f},    // TXT distort H
    {-1.0f, 1.0f, 0.0f},    // TXT distort V
    {0.0f, 1.0f, 0.5f},     // TXT colour source
};

constexpr SSePa_RelRange kIntensity = {0.0f, 1.0f, 1.0f};

}  // namespace

void SSePa_MaskBufferParam::Reset()
{
    SSePa_BufferParam::Reset();
    bActive = false;
    fIntensityRel = 1.0f;
    iLayerFX = 0;
}

float SSePa_RelRange::DefaultRel() const { return Helper::InverseLerp(min, max, def); }

const SSePa_RelRange& SSePa_TypeParam::sRange(int i)
{
    return kRanges[i >= 0 && i < kRelCount ? i : 0];
}

const SSePa_RelRange& SSePa_TypeParam::sIntensityRange() { return kIntensity; }

SSePa_TypeParam::SSePa_TypeParam(int code, int index) : SSePa_ParamBase(code, index, true) { Reset(); }

void SSePa_TypeParam::Reset()
{
    strCOM_ImagePath.clear();
    bCOM_Tiling = false;
    bCOM_AutoAspect = false;
    iCOM_OriginalWidth = 0;
    iCOM_OriginalHeight = 0;
    iTXT_TextureIdx = -1;
    SetDefaults();
}

void SSePa_TypeParam::SetDefaults()
{
    for (int i = 0; i < kRelCount; ++i) Rel(i) = kRanges[i].DefaultRel();
    iTXT_TextureQuality = 0;
}

bool SSePa_TypeParam::Differs(const SSePa_TypeParam& other) const
{
    if (iTXT_TextureQuality != other.iTXT_TextureQuality) return true;
    for (int i = 0; i < kRelCount; ++i)
        if (Rel(i) != other.Rel(i)) return true;
    return false;
}

float& SSePa_TypeParam::Rel(int i)
{
    float* const fields[kRelCount] = {
        &fCOM_ZoomRel, &fCOM_ScrollHRel, &fCOM_ScrollVRel, &fCOM_LuminanceRel, &fCOM_AspectRel,
        &fTXT_ScaleRel, &fTXT_ScaleHRel, &fTXT_ScaleVRel, &fTXT_OffsetHRel, &fTXT_OffsetVRel,
        &fTXT_PerspectiveHRel, &fTXT_PerspectiveVRel, &fTXT_SpecularityRel, &fTXT_LuminanceRel,
        &fTXT_ContrastRel, &fTXT_GammaRRel, &fTXT_GammaGRel, &fTXT_GammaBRel, &fTXT_ImageStructureRel,
        &fTXT_DistortHRel, &fTXT_DistortVRel, &fTXT_ColorSourceRel};
    return *fields[i >= 0 && i < kRelCount ? i : 0];
}

float SSePa_TypeParam::Rel(int i) const { return const_cast<SSePa_TypeParam*>(this)->Rel(i); }

void SSePa_BrushArea::Reset() { *this = SSePa_BrushArea(); }

void SSePa_BrushArea::Set(const QPoint& widget, const QPoint& image, int diameterPx, float diameterRel,
                          const QImage& previewImage)
{
    widgetPos = widget;
    imagePos = image;
    sizePx = diameterPx;
    sizeRel = diameterRel;
    preview = previewImage;
    valid = true;
}

bool SSePa_BrushArea::IsUsable() const
{
    return valid && sizePx > 0 && sizeRel > 0.0f && widgetPos.x() >= 0 && widgetPos.y() >= 0 && imagePos.x() >= 0 &&
           imagePos.y() >= 0 && !preview.isNull();
}
