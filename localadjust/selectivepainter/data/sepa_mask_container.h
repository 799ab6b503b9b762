#pragma once

// Every mask of the selective painter: 14 standard, 4 composite and 16 texture slots and the depth slot (of
// which the enabled ones are allocated), the three working masks (copy, undo, pick preview), the type
// records of every slot, the selection and the coloured overlay of the selected mask. It carries out the
// edits that work on the selected mask as a whole and follows the image's crops, mirrors, flips and
// rotations. GUI thread only.

#include "sepa_buffer_container.h"
#include "sepa_mask_description.h"
#include "sepa_params.h"

#include <QImage>
#include <QStringList>
#include <QObject>

#include <array>
#include <memory>

class ISePa_Host;

class CSePa_MaskContainer : public QObject, public CSePa_BufferContainer<TSePa_MaskBuffer>
{
    Q_OBJECT

public:
    // A null host acts as ISePa_Host's defaults.
    CSePa_MaskContainer(QObject* owner, ISePa_Host* host);
    ~CSePa_MaskContainer() override;

    // Makes every enabled mask and the working masks exist at size, keeping them (content and parameters)
    // when they have it already. Throws CExceptionInvalidParameter for a size that is not positive; any
    // exception on the way leaves nothing allocated and the container not created.
    void Create(const QSize& size);
    // Frees every mask and resets its parameters and type record.
    void Destroy();
    // Writes the resolution, the type and mask groups of every enabled slot and the files of the occupied
    // masks into folder; throws CExceptionIOFailure when a file fails (Storage().FailedFiles() names it).
    void tSave(QSettings& settings, const QString& folder);
    // tSave without the files: true when Storage() holds the occupied masks' entries, ready to be written
    // (alone or together with other entries, so that one parallel write covers a whole project).
    bool tSaveSettings(QSettings& settings, const QString& folder);
    // Destroys the masks, then reads them back from settings and folder. False, nothing allocated, when the
    // stored resolution cannot be taken. A mask whose file cannot be read stays zero with its record reset;
    // its file is appended to failedFiles. Exceptions (a failed allocation) leave the container destroyed.
    bool tLoad(QSettings& settings, const QString& folder, int versionMajor, QStringList& failedFiles);

    // Sets up the display each time the painter opens; throws CSePa_ExceptionMasksNotAvailable when the
    // container is not created.
    void Prepare();
    // Frees the display buffers and images and clears prepared.
    void ReleaseOverlay();

    TSePa_MaskBuffer* GetBuffer(const CSePa_MaskDescription& description);
    // The mask a valid description names while the container is created, else null (no fallback).
    const TSePa_MaskBuffer* FindBuffer(const CSePa_MaskDescription& description) const;
    SSePa_TypeParam* GetParam(const CSePa_MaskDescription& description);
    SSePa_MaskBufferParam* GetMainBufferParam(const CSePa_MaskDescription& description);

    bool IsPrepared() const { return m_bPrepared; }
    CSePa_MaskDescription Selected() const { return m_Selected; }
    bool IsSelectionValid() const;
    bool HasCopy() const;
    bool IsCopyOfSelection() const;
    bool HasUndo() const;
    void SetUndoEnabled(bool enabled) { m_bUndoEnabled = enabled; }

    // The overlay when the selection and the overlay are valid, else the empty image.
    const QImage* GetOverlayImage() const;
    TSePa_MaskBuffer* GetPickPreviewBuffer() { return &m_PickPreviewMask; }
    // The pick preview when it is current, else the empty image.
    const QImage* GetPickPreviewImage() const;

    // Whole-mask edits of the selected mask: false, nothing done, unless the selection is valid and its
    // mask holds data; a change of samples renders the whole overlay again.
    bool CopySelectedMask();
    bool StoreUndo();
    bool UndoSelectedMask();
    // mode 0 copy, 1, 2, 3 the engine's combinations; any other value acts as 0.
    bool PasteToSelectedMask(int mode);
    bool InvertSelectedMask();
    bool ClearSelectedMask();
    // operation 0 erode, 1 dilate (5 passes when strong), 2 blur; any other fails.
    bool PerformOnSelectedMask(int operation, bool strong);
    // After the painter stamped into the selected mask: marks it occupied and active and renders the
    // overlay in the brush square only (everything for an unusable brush area).
    bool CommitBrush(const SSePa_BrushArea& brush);
    bool LoadToSelectedMask();
    bool SaveSelectedMask();

    void ClearOverlayMask();
    void CommitPickPreview();
    void UpdatePickPreview();
    void UpdateOverlay(const SSePa_BrushArea& brush);
    void RefreshOverlay();
    // After edits of the selected mask confined to `rect` (mask pixels): renders the overlay there only, with
    // the bytes RefreshOverlay() would give. Renders it whole when it is not valid or was rendered for another
    // mask, size, colour or display mode.
    void RefreshOverlayRect(const QRect& rect);

    // Makes the n-th buffer allocation of later creations throw std::bad_alloc (counting from 0); -1 off.
    void SetFailingAllocationForTest(int n) { m_iFailingAllocation = n; }

    // Forgets the undo snapshot's owner, so no mask offers an undo (a removed mask must not get its content
    // back).
    void InvalidateUndo() { m_Undo = CSePa_MaskDescription(); }

public slots:
    void OnSelectMask(CSePa_MaskDescription description);

signals:
    void SigUpdate(quint32 flags);

protected:
    bool tPerformCrop(quint32 selector, const QRect& rect, TSePa_MaskBuffer& scratch) override;
    bool tPerformMirror(quint32 selector, TSePa_MaskBuffer& scratch) override;
    bool tPerformFlip(quint32 selector, TSePa_MaskBuffer& scratch) override;
    bool tPerformRotateLeft(quint32 selector, TSePa_MaskBuffer& scratch) override;
    bool tPerformRotateRight(quint32 selector, TSePa_MaskBuffer& scratch) override;

private:
    // The mask of an enabled slot, null for a disabled one.
    TSePa_MaskBuffer* EnabledMask(int type, int slot);
    TSePa_MaskBuffer* SlotMask(int type, int slot) const;
    SSePa_TypeParam* SlotParam(int type, int slot);
    TSePa_MaskBuffer* SelectedMask();
    void Allocate(TSePa_MaskBuffer& mask, const QSize& size);
    bool PerformAll(int kind, const QRect& rect, TSePa_MaskBuffer& scratch);
    bool Perform(const char* slot, int kind, const QRect& rect, TSePa_MaskBuffer& scratch);
    // Marks the mask occupied and active and renders the overlay; true.
    bool MarkFilled(TSePa_MaskBuffer& mask);
    void RenderFull(TSePa_MaskBuffer& mask, const QColor& colour);
    // Renders `rect` (clipped to the mask, which has the overlay's size) into the overlay.
    void RenderRect(TSePa_MaskBuffer& mask, const QColor& colour, QRect rect);
    QColor MaskColour() const;

    ISePa_Host* m_pHost = nullptr;
    bool m_bPrepared = false;
    bool m_bOverlayValid = false;
    bool m_bPickPreviewValid = false;
    bool m_bUndoEnabled = true;
    CSePa_MaskDescription m_Selected;
    CSePa_MaskDescription m_Copied;
    CSePa_MaskDescription m_Undo;
    QImage m_OverlayImage;
    QImage m_PickPreviewImage;
    const QImage m_EmptyImage;
    Helper::CARGB32Buffer m_OverlayPixels;
    // What the overlay was last rendered whole from.
    CSePa_MaskDescription m_OverlayMask;
    QRgb m_OverlayColour = 0;
    bool m_bOverlayDisplay = false;
    Helper::CARGB32Buffer m_PickPreviewPixels;
    Helper::CARGB32Buffer m_BrushAreaPixels;
    TSePa_MaskBuffer m_CopyMask;
    TSePa_MaskBuffer m_UndoMask;
    TSePa_MaskBuffer m_PickPreviewMask;
    std::array<std::unique_ptr<TSePa_MaskBuffer>, 14> m_Standard;
    std::array<std::unique_ptr<TSePa_MaskBuffer>, 4> m_Composite;
    std::array<std::unique_ptr<TSePa_MaskBuffer>, 16> m_Texture;
    std::unique_ptr<TSePa_MaskBuffer> m_Depth;
    TSePa_MaskBuffer m_FallbackMask;
    std::array<std::unique_ptr<SSePa_TypeParam>, 14> m_StandardParams;
    std::array<std::unique_ptr<SSePa_TypeParam>, 4> m_CompositeParams;
    std::array<std::unique_ptr<SSePa_TypeParam>, 16> m_TextureParams;
    std::unique_ptr<SSePa_TypeParam> m_DepthParam;
    SSePa_TypeParam m_FallbackParam;
    SSePa_MaskBufferParam m_FallbackMaskParam;
    int m_iFailingAllocation = -1;
    int m_iAllocations = 0;
};
