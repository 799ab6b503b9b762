#pragma once

// The selective painter's 16-bit buffers: a mask (one sample per pixel) or a composite image (three),
// each owning its parameter record, with the per-buffer geometric transforms the containers use when the
// image is cropped, mirrored, flipped or rotated.
//
// A buffer "holds data" when its data pointer is set, its samples in use (width x height x samples per
// pixel) are above 0 and its width and height are positive. The grow-only base keeps a larger array when
// a buffer shrinks, so everything here works on the samples in use, never on the capacity.

#include "sepa_params.h"

#include "helper/image_buffer.h"

#include <QPoint>
#include <QRect>

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

// Sets count samples from data on to 0. A large span hands its whole pages back to the system, which maps
// fresh zero pages on the next touch: far cheaper than writing them, and the memory is free until then.
void SePa_ZeroSamples(quint16* data, std::size_t count);

template <typename T>
class CSePa_Buffer : public T
{
public:
    using Param = std::conditional_t<T::SamplesPerPixel == 1, SSePa_MaskBufferParam, SSePa_BufferParam>;

    // Parameter kind 0, index -1, main, shown as an overlay.
    CSePa_Buffer() : m_pParam(std::make_unique<Param>(0, -1, true)) {}
    // kind and index name the record's group; main is the record's bMain, overlay the display's kind.
    CSePa_Buffer(int kind, int index, bool main, bool overlay)
        : bOverlay(overlay), m_pParam(std::make_unique<Param>(kind, index, main))
    {
    }
    ~CSePa_Buffer() override { m_pParam.reset(); }

    Param* GetParam() const { return m_pParam.get(); }
    bool IsOccupied() const { return m_pParam->bOccupied; }

    quint32 SamplesInUse() const
    {
        return quint32(this->m_iWidth) * quint32(this->m_iHeight) * quint32(T::SamplesPerPixel);
    }
    bool HoldsData() const
    {
        return this->Data() != nullptr && this->m_iWidth > 0 && this->m_iHeight > 0 && SamplesInUse() > 0;
    }
    // Frees the samples and resets the parameters.
    void Empty()
    {
        this->Destroy();
        m_pParam->Reset();
    }
    // Drops the old samples and allocates zeroed ones at size (the grow-only base would keep old samples).
    void Recreate(const QSize& size)
    {
        this->Destroy();
        this->Create(size);
    }

    // Exchanges the samples (array, capacity, width and height) with other; the parameter records and the
    // display kinds stay where they are. The transforms move their results in this way instead of copying.
    void SwapSamples(CSePa_Buffer& other)
    {
        std::swap(this->m_pData, other.m_pData);
        std::swap(this->m_uiCount, other.m_uiCount);
        std::swap(this->m_iWidth, other.m_iWidth);
        std::swap(this->m_iHeight, other.m_iHeight);
    }
    // Makes the buffer size, all zero, keeping its array when that is large enough (as Create does) and
    // allocating a fresh zeroed one otherwise. Throws as Create does.
    void ZeroAt(const QSize& size)
    {
        if (!this->Create(size)) SePa_ZeroSamples(this->Data(), SamplesInUse());
    }

    // Each writes the whole destination and returns true; false, destination untouched, when this buffer
    // holds no data or the destination does not have the resulting size. The crop rectangle has inclusive
    // corners and must lie inside this buffer; a rectangle of height 0 copies nothing.
    bool CropInto(const QRect& rect, CSePa_Buffer& destination) const;
    bool MirrorInto(CSePa_Buffer& destination) const;
    bool FlipInto(CSePa_Buffer& destination) const;
    bool RotateLeftInto(CSePa_Buffer& destination) const;   // counter-clockwise
    bool RotateRightInto(CSePa_Buffer& destination) const;  // clockwise

    // The first sample at point, 0 outside.
    quint16 GetValue(const QPoint& point) const;
    // Marks the buffer occupied and replaces every sample v by 65535 - v.
    void Invert();

    bool bOverlay = true;

private:
    bool HasSize(const CSePa_Buffer& other, int width, int height) const
    {
        return other.Width() == width && other.Height() == height && other.HoldsData();
    }

    std::unique_ptr<Param> m_pParam;
};

using TSePa_MaskBuffer = CSePa_Buffer<Helper::CMono16Buffer>;
using TSePa_ImageBuffer = CSePa_Buffer<Helper::CRGB48Buffer>;

// Copies the source's samples in use over the destination's: false when either holds no data or their
// samples in use differ (sizes may differ, as 4 x 6 and 6 x 4).
template <typename T>
bool CopyBuffer(CSePa_Buffer<T>& destination, const CSePa_Buffer<T>& source);

extern template class CSePa_Buffer<Helper::CMono16Buffer>;
extern template class CSePa_Buffer<Helper::CRGB48Buffer>;
extern template bool CopyBuffer(TSePa_MaskBuffer&, const TSePa_MaskBuffer&);
extern template bool CopyBuffer(TSePa_ImageBuffer&, const TSePa_ImageBuffer&);
