// Converters between a piece of host samples (at most one row of at most 1000 pixels) and a piece of
// the exchange image (three channels of 16-bit most-significant-byte-first integers or 32-bit floats).
// The buffers are part of the object, so no piece allocates. Argument faults throw EError -1715; sizes
// that do not fit return false.
#pragma once

#include "plugin_types.h"

#include <cstddef>
#include <cstdint>

// Channels of an image type: 3 for RGB types, 1 for greyscale types, 0 above 6; type 0 throws -1715.
uint32_t ChannelCountOf(int32_t type);

class IConvertBuffer {
public:
    virtual ~IConvertBuffer() = default;
    virtual bool Init() = 0;
    virtual void Reset() = 0;
    virtual uint32_t GetPixelsPerPiece() const = 0;
    virtual uint32_t GetSrcChannels() const = 0;
    virtual uint32_t GetDstChannels() const = 0;
    virtual bool SetSrcData(const void* data, uint32_t bytesAvailable, uint32_t pixels) = 0;
    virtual bool Convert(uint32_t pixels) = 0;
    virtual bool GetDstData(const void** data, uint32_t* bytes, uint32_t pixels) const = 0;
    virtual void GetSrcHeader(SImageHeader& header, uint32_t width, uint32_t height) const = 0;
    virtual void GetDstHeader(SImageHeader& header, uint32_t width, uint32_t height) const = 0;
    virtual const void* GetSrcBuffer() const = 0;
    virtual void* GetSrcBuffer() = 0;
    virtual uint32_t GetSrcBufferSize() const = 0;
    virtual uint32_t GetSrcPixelBytes() const = 0;
    virtual const void* GetDstBuffer() const = 0;
    virtual void* GetDstBuffer() = 0;
    virtual uint32_t GetDstBufferSize() const = 0;
    virtual uint32_t GetDstPixelBytes() const = 0;

protected:
    bool IsInitialised() const;
    // The value, or EError -1715 when the converter is not initialised.
    uint32_t Checked(uint32_t value) const;

    uint32_t m_srcChannels = 0;
    uint32_t m_dstChannels = 0;
    uint32_t m_pixelsPerPiece = 0;
    uint32_t m_srcPixelBytes = 0;
    uint32_t m_dstPixelBytes = 0;
    uint32_t m_srcBufferSize = 0;
    uint32_t m_dstBufferSize = 0;
    int32_t m_srcElements = 0;
    int32_t m_dstElements = 0;
    float m_reciprocal = 0.0f;
};

// Dir 0 converts host samples to the exchange image, 1 the exchange image back to host samples.
template <typename Dst, typename Src, int Dir>
class CConvertBuffer final : public IConvertBuffer {
public:
    static constexpr uint32_t kElements = 3000;

    CConvertBuffer(int32_t dstType, int32_t srcType);
    ~CConvertBuffer() override;

    bool Init() override;
    void Reset() override;
    uint32_t GetPixelsPerPiece() const override;
    uint32_t GetSrcChannels() const override;
    uint32_t GetDstChannels() const override;
    bool SetSrcData(const void* data, uint32_t bytesAvailable, uint32_t pixels) override;
    bool Convert(uint32_t pixels) override;
    bool GetDstData(const void** data, uint32_t* bytes, uint32_t pixels) const override;
    void GetSrcHeader(SImageHeader& header, uint32_t width, uint32_t height) const override;
    void GetDstHeader(SImageHeader& header, uint32_t width, uint32_t height) const override;
    const void* GetSrcBuffer() const override { return m_src; }
    void* GetSrcBuffer() override { return m_src; }
    uint32_t GetSrcBufferSize() const override { return m_srcBufferSize; }
    uint32_t GetSrcPixelBytes() const override { return m_srcPixelBytes; }
    const void* GetDstBuffer() const override { return m_dst; }
    void* GetDstBuffer() override { return m_dst; }
    uint32_t GetDstBufferSize() const override { return m_dstBufferSize; }
    uint32_t GetDstPixelBytes() const override { return m_dstPixelBytes; }

private:
    int32_t m_srcType;
    int32_t m_dstType;
    Src m_src[kElements];
    Dst m_dst[kElements];
};

using CExport16 = CConvertBuffer<unsigned short, unsigned short, 0>;
using CImport16 = CConvertBuffer<unsigned short, unsigned short, 1>;
using CExport8 = CConvertBuffer<unsigned short, unsigned char, 0>;
using CImport8 = CConvertBuffer<unsigned char, unsigned short, 1>;
using CExportFloat = CConvertBuffer<float, float, 0>;
using CImportFloat = CConvertBuffer<float, float, 1>;

extern template class CConvertBuffer<unsigned short, unsigned short, 0>;
extern template class CConvertBuffer<unsigned short, unsigned short, 1>;
extern template class CConvertBuffer<unsigned short, unsigned char, 0>;
extern template class CConvertBuffer<unsigned char, unsigned short, 1>;
extern template class CConvertBuffer<float, float, 0>;
extern template class CConvertBuffer<float, float, 1>;

// The sample conversion of the 16-bit RGB converters: direction 0 host samples (0..32768) to the exchange
// image's (0..65535, most significant byte first), 1 back, each in single precision and truncated. With
// vector false only the plain per-sample loop runs: the reference the vector path equals for every value.
void ConvertSamples16(const unsigned short* src, unsigned short* dst, uint32_t count, int direction,
                      bool vector = true);

// The converter of a host image type for export (direction 0) or import (1), not yet initialised; null
// for an unsupported type or direction or when memory runs out. The caller owns it.
IConvertBuffer* MakeConverter(EImageType hostType, int direction);
