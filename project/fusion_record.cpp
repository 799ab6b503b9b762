/*
 * Fills the exposure record that the output curve reads for one series. FirstActiveExposure picks
 * the exposure whose planes fill the image, luminance and detail slots and whose exposure value
 * fills its own slot. FillFusionRecord also sets the size, the optional reference image, the
 * dynamics value and the target bitmap, and preview chooses the preview or full-size planes
 * throughout.
 */
#include "fusion_record.h"

#include "dynamics_curve.h"
#include "exposure_series.h"

namespace {
// Slots the output curve does not read, kept filled for the record's other readers.
constexpr int kSlotExposureValue = 3;
constexpr int kSlotReferenceImage = 4;
}  // namespace

const CExposure* FirstActiveExposure(const CExposureSeries& series)
{
    for (const CExposure* e : series.Exposures())
        if (e && e->m_bActive) return e;
    return nullptr;
}

void FillFusionRecord(MP_ExposureRecord* record, const CExposureSeries& series, bool preview,
                      const CExposure* reference, float dynamics, FIBITMAP* bitmap)
{
    record->width = preview ? series.m_iPreviewWidth : series.m_iWidth;
    record->height = preview ? series.m_iPreviewHeight : series.m_iHeight;
    // The record has room for one exposure: the active one.
    if (const CExposure* active = FirstActiveExposure(series)) {
        record->slot[MP_EXPOSURE_SLOT_IMAGE].pointer = preview ? active->m_pPreview : active->m_pImage;
        record->slot[MP_EXPOSURE_SLOT_LUMINANCE].pointer = preview ? active->m_pScratchPreview : active->m_pScratch;
        record->slot[MP_EXPOSURE_SLOT_DETAIL].pointer = preview ? active->m_pWeightMapPreview : active->m_pWeightMap;
        record->slot[kSlotExposureValue].value = active->m_fExposureValue;
    }
    // With a null reference this slot is not written, so it keeps the value the caller
    // initialised.
    if (reference)
        record->slot[kSlotReferenceImage].pointer = preview ? reference->m_pPreview : reference->m_pImage;
    record->slot[MP_EXPOSURE_SLOT_DYNAMICS].value = dynamics;
    record->slot[MP_EXPOSURE_SLOT_BITMAP].pointer = bitmap;
}
