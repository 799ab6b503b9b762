/*
 * Adapts the program's current exposure series to the player's source interface. Each accessor
 * looks up the current series again on every call and checks the index against its count. With no
 * series or an index out of range, it returns null or an empty value instead of passing the index
 * on. The weight plane is read from the exposure's scratch buffer and the de-ghosting map from its
 * weight map.
 */
#include "sequence_source.h"

#include "exposure.h"
#include "exposure_series.h"
#include "runtime_state.h"

ISequenceSource::~ISequenceSource() = default;

namespace {

// Null for no current series as well as for an index outside 0..Count() - 1, so every accessor
// below has a single check.
CExposureSeries* Series(int index)
{
    CExposureSeries* s = CExposureSeries::GetCurrent();
    // The series clamps indices; the player must not see another image under a wrong index.
    return s && index >= 0 && index < s->Count() ? s : nullptr;
}

}  // namespace

int SeriesSequenceSource::Count() const
{
    const CExposureSeries* s = CExposureSeries::GetCurrent();
    return s ? s->Count() : 0;
}

const unsigned short* SeriesSequenceSource::Image(int index) const
{
    const CExposureSeries* s = Series(index);
    return s ? s->GetExposureBuffer(index) : nullptr;
}

const unsigned short* SeriesSequenceSource::WeightPlane(int index) const
{
    const CExposureSeries* s = Series(index);
    return s ? s->GetExposureScratch(index) : nullptr;
}

const short* SeriesSequenceSource::DeGhostMap(int index) const
{
    const CExposureSeries* s = Series(index);
    return s ? s->GetExposureWeightMap(index) : nullptr;
}

QString SeriesSequenceSource::FileName(int index) const
{
    const CExposureSeries* s = Series(index);
    return s ? s->GetExposureFileName(index) : QString();
}

// Every image is taken to have the size of exposure 0. While the preview mode is on, the preview
// dimensions are returned instead of the full ones; no series or no first exposure gives an empty
// size.
QSize SeriesSequenceSource::ImageSize() const
{
    const CExposureSeries* s = Series(0);
    if (!s) return QSize();
    const CExposure* e = s->GetExposure(0);
    if (!e) return QSize();
    return RuntimeState::IsPreviewMode() ? QSize(e->m_iPreviewWidth, e->m_iPreviewHeight) : QSize(e->m_iWidth, e->m_iHeight);
}
