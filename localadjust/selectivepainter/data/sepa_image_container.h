#pragma once

// The four RGB48 images the composite masks blend in (image i belongs to composite mask i). A new image
// shows the grey checkerboard until an image is loaded into it. GUI thread only.

#include "sepa_buffer_container.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <memory>

class CSePa_ImageContainer : public QObject, public CSePa_BufferContainer<TSePa_ImageBuffer>
{
    Q_OBJECT

public:
    static constexpr int kImageCount = 4;

    explicit CSePa_ImageContainer(QObject* owner);
    ~CSePa_ImageContainer() override;

    // Makes every enabled image exist at size (checkerboard), keeping them when they have it already.
    // Throws CExceptionInvalidParameter for a size that is not positive.
    void Create(const QSize& size);
    void Destroy();

    // Writes the resolution, the group of every enabled image and the files of the occupied ones; throws
    // CExceptionIOFailure when a file fails.
    void tSave(QSettings& settings, const QString& folder);
    // tSave without the files: true when Storage() holds the occupied images' entries, ready to be written.
    bool tSaveSettings(QSettings& settings, const QString& folder);
    // Destroys the images, then reads them back (new images show the checkerboard). False, nothing
    // allocated, when the stored resolution cannot be taken; an image whose file cannot be read shows the
    // checkerboard, is not occupied, and its file is appended to failedFiles.
    bool tLoad(QSettings& settings, const QString& folder, int versionMajor, QStringList& failedFiles);

    // Image slot when created and slot is 0..3; otherwise the fallback image, emptied.
    TSePa_ImageBuffer* GetBuffer(int slot);
    // Image slot when created and slot is 0..3, else null (no fallback).
    const TSePa_ImageBuffer* FindBuffer(int slot) const
    {
        return m_bCreated && slot >= 0 && slot < kImageCount ? m_Images[std::size_t(slot)].get() : nullptr;
    }

    // Clears ready; throws CSePa_ExceptionImagesNotAvailable without images and CExceptionInvalidParameter
    // for a size that is not positive; otherwise sets ready.
    void CheckReady();
    bool IsReady() const { return m_bReady; }
    void ClearReady() { m_bReady = false; }

protected:
    bool tPerformCrop(quint32 selector, const QRect& rect, TSePa_ImageBuffer& scratch) override;
    bool tPerformMirror(quint32 selector, TSePa_ImageBuffer& scratch) override;
    bool tPerformFlip(quint32 selector, TSePa_ImageBuffer& scratch) override;
    bool tPerformRotateLeft(quint32 selector, TSePa_ImageBuffer& scratch) override;
    bool tPerformRotateRight(quint32 selector, TSePa_ImageBuffer& scratch) override;

private:
    bool PerformSelected(const char* slot, int kind, quint32 selector, const QRect& rect, TSePa_ImageBuffer& scratch);

    bool m_bReady = false;
    std::array<std::unique_ptr<TSePa_ImageBuffer>, kImageCount> m_Images;
    TSePa_ImageBuffer m_FallbackImage;
};
