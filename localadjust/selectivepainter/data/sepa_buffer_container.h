#pragma once

// The base of the selective painter's two containers: a family of equally sized buffers that is counted
// when created and destroyed and transformed as a whole when the image is cropped, mirrored, flipped or
// rotated. The derived containers own the buffers and walk them in the five transform slots; every
// transform writes into one scratch buffer, which is kept from one transform to the next (a transform of a
// large family would otherwise allocate and clear it each time) and freed when the family is destroyed.

#include "sepa_buffer.h"
#include "sepa_mask_storage.h"

#include "common/log.h"
#include "helper/exceptions.h"
#include "helper/texts.h"

#include <QObject>
#include <QRect>
#include <QSize>

#include <algorithm>

class QSettings;

// What reading a stored resolution gave: none stored (or 0 x 0), a size to create, or a value that cannot
// be taken (not a size, a side outside 1..32767, too many pixels, or more than the memory budget holds).
enum class ESePa_StoredSize { kNone, kValid, kRefused };
// Reads key as a size for a family that needs bytesPerPixel bytes per pixel (all its buffers together).
ESePa_StoredSize SePa_ReadStoredSize(const QSettings& settings, const QString& key, int bytesPerPixel, QSize* size);

template <typename T_BUFFER>
class CSePa_BufferContainer
{
public:
    // Selector of every image; the image container transforms image n alone for n = 0..3.
    static constexpr quint32 kAllBuffers = 0xFFFFFFFFu;
    enum ETask { kCrop = 0, kMirror = 1, kFlip = 2, kRotateLeft = 3, kRotateRight = 4 };

    explicit CSePa_BufferContainer(QObject* owner) : m_pOwner(owner) {}
    virtual ~CSePa_BufferContainer() { m_Scratch.Empty(); }
    CSePa_BufferContainer(const CSePa_BufferContainer&) = delete;
    CSePa_BufferContainer& operator=(const CSePa_BufferContainer&) = delete;

    bool IsCreated() const { return m_bCreated; }
    QSize Size() const { return QSize(m_iWidth, m_iHeight); }
    // Buffers allocated by the last creation or freed by the last destruction, and their bytes.
    quint32 BufferCount() const { return m_uiCount; }
    quint64 BufferBytes() const { return m_uiBytes; }
    CSePa_MaskStorage& Storage() { return m_Storage; }

    // "<folder>/<base><index>.dat", the index as at least two digits ("StandardMask03.dat").
    static QString BufferFileName(const QString& folder, const QString& baseName, int index)
    {
        return QStringLiteral("%1/%2%3.dat").arg(folder, baseName).arg(index, 2, 10, QLatin1Char('0'));
    }

    // Keeps columns left .. right - 1 and rows top .. bottom - 1. Throws CExceptionInvalidParameter, with
    // nothing changed, when that rectangle is empty or does not lie inside the family. Nothing happens
    // while the container is not created.
    void Crop(quint32 selector, int left, int top, int right, int bottom)
    {
        if (!m_bCreated) return;
        if (right - 1 < left || bottom - 1 < top) throw Helper::CExceptionInvalidParameter();
        // A rectangle reaching outside the family would zero every occupied buffer or read before it.
        if (left < 0 || top < 0 || right > m_iWidth || bottom > m_iHeight) throw Helper::CExceptionInvalidParameter();
        LogPrintf("CSePa_BufferContainer::Crop() -> TL = %d/%d   BR = %d/%d\n", top, left, bottom - 1, right - 1);
        const QRect rect(QPoint(left, top), QPoint(right - 1, bottom - 1));
        PrepareScratch(rect.size());
        tPerformCrop(selector, rect, m_Scratch);
        m_iWidth = rect.width();
        m_iHeight = rect.height();
    }
    void Mirror(quint32 selector) { Transform(kMirror, selector); }
    void Flip(quint32 selector) { Transform(kFlip, selector); }
    void RotateLeft(quint32 selector) { Transform(kRotateLeft, selector); }
    void RotateRight(quint32 selector) { Transform(kRotateRight, selector); }

protected:
    virtual bool tPerformCrop(quint32 selector, const QRect& rect, T_BUFFER& scratch) = 0;
    virtual bool tPerformMirror(quint32 selector, T_BUFFER& scratch) = 0;
    virtual bool tPerformFlip(quint32 selector, T_BUFFER& scratch) = 0;
    virtual bool tPerformRotateLeft(quint32 selector, T_BUFFER& scratch) = 0;
    virtual bool tPerformRotateRight(quint32 selector, T_BUFFER& scratch) = 0;

    void SetCreated(const QSize& size)
    {
        m_bCreated = true;
        m_iWidth = size.width();
        m_iHeight = size.height();
        if (m_uiCount != 0)
            LogPrintf("CSePa_BufferContainer::SetCreated() -> %u Buffer created (%d/%d = %s).\n", m_uiCount, m_iWidth,
                      m_iHeight, qPrintable(SizeText()));
    }
    void CommitDestroy()
    {
        m_Scratch.Empty();
        if (m_uiCount != 0)
            LogPrintf("CSePa_BufferContainer< T_BUFFER >::CommitDestroy() -> %u Buffer destroyed (%s).\n", m_uiCount,
                      qPrintable(SizeText()));
    }
    void ResetCount()
    {
        m_uiCount = 0;
        m_uiBytes = 0;
    }
    void CountBuffer(const T_BUFFER& buffer)
    {
        ++m_uiCount;
        m_uiBytes += quint64(buffer.SamplesInUse()) * 2u;
    }
    bool IsBufferValid(const T_BUFFER& buffer, const QSize& size) const
    {
        const bool valid = buffer.Width() == size.width() && buffer.Height() == size.height();
        LogPrintf("CSePa_BufferContainer< T_BUFFER >::IsBufferValid() -> Buffer size ( %d / %d ) - Requested size: "
                  "( %d / %d ) -> %s\n",
                  buffer.Width(), buffer.Height(), size.width(), size.height(), valid ? "Valid" : "Invalid");
        return valid;
    }

    // One transform of one buffer: an occupied buffer is transformed into the scratch buffer and exchanges
    // arrays with it, so the result moves in without a copy and the scratch buffer goes on with the old
    // array; every other buffer that holds data (unoccupied, or whose transform failed) becomes all zero at
    // the scratch buffer's size. Nothing is allocated while the arrays are large enough.
    bool tPerformTask(int kind, const QRect& rect, T_BUFFER& scratch, T_BUFFER& buffer)
    {
        bool done = false;
        if (buffer.IsOccupied()) {
            LogPrintf("CSePa_BufferContainer< T_BUFFER >::tPerformTask() -> Buffer is occupied -> Performing task.\n");
            switch (kind) {
            case kCrop: done = buffer.CropInto(rect, scratch); break;
            case kMirror: done = buffer.MirrorInto(scratch); break;
            case kFlip: done = buffer.FlipInto(scratch); break;
            case kRotateLeft: done = buffer.RotateLeftInto(scratch); break;
            case kRotateRight: done = buffer.RotateRightInto(scratch); break;
            default: break;
            }
        }
        if (!buffer.HoldsData()) return false;
        const QSize size = scratch.Size();
        if (!done) {
            buffer.ZeroAt(size);
            return false;
        }
        buffer.SwapSamples(scratch);
        scratch.Create(size);
        return true;
    }

    QObject* m_pOwner = nullptr;
    bool m_bCreated = false;
    int m_iWidth = 0;
    int m_iHeight = 0;
    T_BUFFER m_Scratch;
    CSePa_MaskStorage m_Storage;
    quint32 m_uiCount = 0;
    quint64 m_uiBytes = 0;

private:
    QString SizeText() const { return Helper::MemorySizeText(quint32(std::min<quint64>(m_uiBytes, 0xFFFFFFFFu))); }

    // Every transform writes the whole scratch buffer, so a kept array needs no clearing.
    void PrepareScratch(const QSize& size)
    {
        m_Scratch.Create(size);
        m_Scratch.GetParam()->Reset();
    }

    void Transform(int kind, quint32 selector)
    {
        if (!m_bCreated) return;
        const bool turn = kind == kRotateLeft || kind == kRotateRight;
        PrepareScratch(turn ? QSize(m_iHeight, m_iWidth) : QSize(m_iWidth, m_iHeight));
        switch (kind) {
        case kMirror: tPerformMirror(selector, m_Scratch); break;
        case kFlip: tPerformFlip(selector, m_Scratch); break;
        case kRotateLeft: tPerformRotateLeft(selector, m_Scratch); break;
        default: tPerformRotateRight(selector, m_Scratch); break;
        }
        if (turn) std::swap(m_iWidth, m_iHeight);
    }
};
