#pragma once

// Raw pixel containers of the class code: a typed array that only ever grows, plus a width and a height.
//
// A buffer never shrinks and is not cleared when it is reused: Create() with a smaller size keeps the array,
// its element count and its contents and only changes width and height. Every allocation and every free
// writes one line to standard output with the size in bytes. Element counts are limited to 32 bits: a size
// whose count does not fit is refused with CExceptionInvalidParameter rather than wrapped.

#include "helper/exceptions.h"

#include "common/log.h"

#include <QMetaType>
#include <QSize>
#include <QtGlobal>

#include <cstdint>
#include <memory>

namespace Helper {

// T is quint32 or quint16.
template <typename T>
class CGrowingBuffer
{
public:
    CGrowingBuffer() = default;
    // Runs the base Destroy(): a buffer's array is always freed, and logged, when it dies.
    virtual ~CGrowingBuffer() { CGrowingBuffer<T>::Destroy(); }

    CGrowingBuffer(const CGrowingBuffer&) = delete;
    CGrowingBuffer& operator=(const CGrowingBuffer&) = delete;

    // Makes room for n elements. False when the present array is large enough and was kept (contents and
    // count unchanged); true when a new, zero-filled array was allocated (after Destroy() through the
    // virtual slot, so an image buffer also loses its size first). A failed allocation throws
    // std::bad_alloc and leaves the buffer empty (count 0, no array).
    bool tCreate(quint32 n)
    {
        if (m_pData && n <= m_uiCount)
            return false;
        Destroy();
        m_pData = std::make_unique<T[]>(n);   // value-initialised: zero bytes
        m_uiCount = n;
        LogPrintf("CGrowingBuffer::tCreate() -> Size: %llu\n", ByteCount());
        return true;
    }

    // Frees the array; nothing (and no log line) when there is none.
    virtual void Destroy()
    {
        if (!m_pData && m_uiCount == 0)
            return;
        LogPrintf("CGrowingBuffer::Destroy() -> Size: %llu\n", ByteCount());
        m_uiCount = 0;
        m_pData.reset();
    }

    // The array, or null when none is allocated or it holds no element.
    T* Data() const { return m_uiCount != 0 ? m_pData.get() : nullptr; }
    // The capacity in elements, not the number in use.
    quint32 Count() const { return m_uiCount; }

protected:
    unsigned long long ByteCount() const { return static_cast<unsigned long long>(m_uiCount) * sizeof(T); }

    quint32 m_uiCount = 0;
    std::unique_ptr<T[]> m_pData;
};

// N samples per pixel, rows top to bottom without padding.
template <typename T, int N>
class CImageBuffer : public CGrowingBuffer<T>
{
public:
    static constexpr int SamplesPerPixel = N;

    // Sizes the buffer for size pixels; the result is tCreate()'s (true when reallocated). Width and height
    // are stored also when the array was kept. Throws CExceptionInvalidParameter, leaving the buffer
    // untouched, for a side of 0 or less or a size whose element count does not fit 32 bits.
    bool Create(const QSize& size)
    {
        if (size.width() <= 0 || size.height() <= 0)
            throw CExceptionInvalidParameter();
        const std::uint64_t count = std::uint64_t(size.width()) * std::uint64_t(size.height()) * std::uint64_t(N);
        if (count > std::uint64_t(UINT32_MAX))
            throw CExceptionInvalidParameter();
        const bool reallocated = this->tCreate(static_cast<quint32>(count));
        m_iWidth = size.width();
        m_iHeight = size.height();
        return reallocated;
    }

    void Destroy() override
    {
        m_iWidth = 0;
        m_iHeight = 0;
        CGrowingBuffer<T>::Destroy();
    }

    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }
    QSize Size() const { return QSize(m_iWidth, m_iHeight); }

protected:
    int m_iWidth = 0;
    int m_iHeight = 0;
};

// 0xAARRGGBB pixels.
class CARGB32Buffer : public CImageBuffer<quint32, 1>
{
};

// R, G, B 16-bit samples interleaved.
class CRGB48Buffer : public CImageBuffer<quint16, 3>
{
public:
    // An array, a non-zero count and both sides above 0.
    bool IsValid() const;
    // Fills the buffer with the grey checkerboard that stands for an empty image (24 cells along the longer
    // side, 0x585858 and 0xA8A8A8, each channel × 257). False, buffer unchanged, when it was never created.
    bool SetCheckerboard();
};

// One 16-bit grey or mask value per pixel.
class CMono16Buffer : public CImageBuffer<quint16, 1>
{
public:
    struct SPixel
    {
        quint16 value = 0;
    };
};

// A non-owning view of a 16-bit image; it never allocates or frees.
struct SImageView
{
    SImageView() = default;
    SImageView(quint16* data, const QSize& size) { Set(data, size); }

    void Set(quint16* data, const QSize& size)
    {
        m_pData = data;
        m_iWidth = size.width();
        m_iHeight = size.height();
    }
    void Clear()
    {
        m_pData = nullptr;
        m_iWidth = 0;
        m_iHeight = 0;
    }
    bool IsValid() const { return m_pData != nullptr && m_iWidth > 0 && m_iHeight > 0; }

    quint16* m_pData = nullptr;
    int m_iWidth = 0;
    int m_iHeight = 0;
};

}  // namespace Helper

Q_DECLARE_METATYPE(Helper::CMono16Buffer::SPixel)
