/*
 * Holds the composite images as a fixed array of buffers that exist for the container's whole
 * life, while their samples exist only between Create and Destroy, and only for enabled slots.
 * Create reuses a family that already has the requested size and otherwise rebuilds it; enabled
 * images start zeroed and then shown as a checkerboard. The five transform hooks share one loop,
 * which hands each selected enabled image to the base class's tPerformTask along with the shared
 * scratch buffer.
 */
#include "sepa_image_container.h"

#include "sepa_mask_description.h"
#include "sepa_params.h"

namespace {

constexpr int kImageKind = 13;

bool IsEnabledImage(int slot)
{
    return CSePa_MaskDescription::sIsEnabled(CSePa_MaskDescription::kComposite,
                                             CSePa_MaskDescription::sIdAt(CSePa_MaskDescription::kComposite, slot));
}

}  // namespace

// Each buffer record is named by kImageKind and its slot index; the records are made once here and
// reused by every later Create.
CSePa_ImageContainer::CSePa_ImageContainer(QObject* owner)
    : QObject(owner), CSePa_BufferContainer<TSePa_ImageBuffer>(owner)
{
    for (int i = 0; i < kImageCount; ++i)
        m_Images[std::size_t(i)] = std::make_unique<TSePa_ImageBuffer>(kImageKind, i, true, true);
}

CSePa_ImageContainer::~CSePa_ImageContainer() { Destroy(); }

void CSePa_ImageContainer::Create(const QSize& size)
{
    // Sizes such as 0 x 10 throw before anything is freed.
    if (size.width() <= 0 || size.height() <= 0) throw Helper::CExceptionInvalidParameter();
    // Example: a family created at 100 x 80 asked for 100 x 80 returns untouched, keeping its
    // samples; asked for 80 x 100, it fails the size check and is rebuilt.
    if (m_bCreated) {
        bool valid = true;
        for (int i = 0; valid && i < kImageCount; ++i)
            if (IsEnabledImage(i)) valid = IsBufferValid(*m_Images[std::size_t(i)], size);
        if (!valid) Destroy();
    }
    if (m_bCreated) return;

    m_iWidth = 0;
    m_iHeight = 0;
    ResetCount();
    try {
        for (int i = 0; i < kImageCount; ++i) {
            if (!IsEnabledImage(i)) continue;
            TSePa_ImageBuffer& image = *m_Images[std::size_t(i)];
            // Recreate drops the old samples, so a rebuilt image starts zeroed instead of keeping
            // stale content.
            image.Recreate(size);
            image.GetParam()->Reset();
            CountBuffer(image);
        }
    } catch (...) {
        // A failed allocation frees the images already allocated and leaves the container
        // uncreated before the exception is passed on.
        Destroy();
        throw;
    }
    SetCreated(size);
    // With no enabled image the container is still marked created, but there is nothing to paint.
    if (m_uiCount == 0) return;
    for (int i = 0; i < kImageCount; ++i)
        if (IsEnabledImage(i)) m_Images[std::size_t(i)]->SetCheckerboard();
}

void CSePa_ImageContainer::Destroy()
{
    m_bCreated = false;
    m_iWidth = 0;
    m_iHeight = 0;
    ResetCount();
    for (auto& image : m_Images) {
        // Only images that still hold data are counted, so the log reports the bytes actually
        // freed; every slot is emptied, enabled or not.
        if (image->HoldsData()) CountBuffer(*image);
        image->Empty();
    }
    CommitDestroy();
}

TSePa_ImageBuffer* CSePa_ImageContainer::GetBuffer(int slot)
{
    // Never returns null: an uncreated container or an out-of-range slot gets the fallback image,
    // emptied on each call.
    if (m_bCreated && slot >= 0 && slot < kImageCount) return m_Images[std::size_t(slot)].get();
    m_FallbackImage.Empty();
    return &m_FallbackImage;
}

void CSePa_ImageContainer::CheckReady()
{
    // m_bReady is cleared first, so either throw below leaves it false.
    m_bReady = false;
    if (!m_bCreated) throw CSePa_ExceptionImagesNotAvailable();
    if (m_iWidth <= 0 || m_iHeight <= 0) throw Helper::CExceptionInvalidParameter();
    m_bReady = true;
}

bool CSePa_ImageContainer::PerformSelected(const char* slot, int kind, quint32 selector, const QRect& rect,
                                           TSePa_ImageBuffer& scratch)
{
    LogPrintf("CSePa_ImageContainer::%s()\n", slot);
    bool result = false;
    // A selector above 3, such as kAllBuffers, picks every enabled image, while 0 to 3 picks that
    // one image alone.
    for (int i = 0; i < kImageCount; ++i)
        if ((selector > 3 || selector == quint32(i)) && IsEnabledImage(i))
            result = tPerformTask(kind, rect, scratch, *m_Images[std::size_t(i)]);
    // The value returned comes from the last image processed.
    return result;
}

bool CSePa_ImageContainer::tPerformCrop(quint32 selector, const QRect& rect, TSePa_ImageBuffer& scratch)
{
    return PerformSelected("tPerformCrop", kCrop, selector, rect, scratch);
}

bool CSePa_ImageContainer::tPerformMirror(quint32 selector, TSePa_ImageBuffer& scratch)
{
    // The rectangle is unused here, since tPerformTask reads it only for a crop.
    return PerformSelected("tPerformMirror", kMirror, selector, QRect(0, 0, 0, 0), scratch);
}

bool CSePa_ImageContainer::tPerformFlip(quint32 selector, TSePa_ImageBuffer& scratch)
{
    return PerformSelected("tPerformFlip", kFlip, selector, QRect(0, 0, 0, 0), scratch);
}

bool CSePa_ImageContainer::tPerformRotateLeft(quint32 selector, TSePa_ImageBuffer& scratch)
{
    return PerformSelected("tPerformRotateLeft", kRotateLeft, selector, QRect(0, 0, 0, 0), scratch);
}

bool CSePa_ImageContainer::tPerformRotateRight(quint32 selector, TSePa_ImageBuffer& scratch)
{
    return PerformSelected("tPerformRotateRight", kRotateRight, selector, QRect(0, 0, 0, 0), scratch);
}
