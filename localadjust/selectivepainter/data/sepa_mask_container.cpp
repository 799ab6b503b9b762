/*
 * Keeps one mask buffer and one type record for every standard, composite, texture and depth slot,
 * and allocates only the enabled slots' masks, plus the copy, undo and pick-preview masks, at one
 * shared size. Create (or tLoad) must come first. Prepare then builds the display buffers and
 * clears the selection, and only after that does OnSelectMask take a selection. Every whole-mask
 * edit resolves m_Selected through SelectedMask and then renders the ARGB overlay again, either
 * whole through RenderFull or in part through RenderRect. m_Copied and m_Undo name the masks whose
 * snapshots sit in m_CopyMask and m_UndoMask, and the transforms clear both because they zero
 * those snapshots.
 */
#include "sepa_mask_container.h"

#include "../sepa_host.h"

#include "common/main_window_services.h"
#include "display_conversion.h"
#include "helper/maths.h"
#include "sp_effects.h"
#include "sp_erode.h"
#include "sp_mask_ops.h"

#include <new>

namespace {

// Section kinds of the masks and of the type records (they name the groups of the project data).
constexpr int kMaskKind[CSePa_MaskDescription::kTypeCount] = {9, 10, 11, 12};
// Both tables are indexed in the order the constructor uses them: standard, composite, texture,
// depth.
constexpr int kTypeKind[CSePa_MaskDescription::kTypeCount] = {1, 2, 3, 4};
// The flags SigUpdate carries after a selection change.
constexpr quint32 kUpdateSelection = 17;

// Turns the slot into its id with sIdAt and asks whether that id is enabled; EnabledMask and the
// composite swap in PerformAll both rely on it.
bool IsEnabledSlot(int type, int slot)
{
    return CSePa_MaskDescription::sIsEnabled(type, CSePa_MaskDescription::sIdAt(type, slot));
}

// The QImage wraps the pixel memory without copying it (4 bytes per pixel, no row padding). It is
// only valid while that buffer lives at that size, which is why every resize or release drops the
// image first.
QImage ViewOf(Helper::CARGB32Buffer& pixels)
{
    return QImage(reinterpret_cast<uchar*>(pixels.Data()), pixels.Width(), pixels.Height(), 4 * pixels.Width(),
                  QImage::Format_ARGB32);
}

}  // namespace

// Every slot's buffer and type record is built here once; the buffers stay empty until Create or
// tLoad allocates the enabled ones.
CSePa_MaskContainer::CSePa_MaskContainer(QObject* owner, ISePa_Host* host)
    : QObject(owner), CSePa_BufferContainer<TSePa_MaskBuffer>(owner), m_pHost(host), m_FallbackParam(0, -1)
{
    CSePa_MaskDescription::sRegisterMetaTypes();
    for (int i = 0; i < int(m_Standard.size()); ++i) {
        m_Standard[std::size_t(i)] = std::make_unique<TSePa_MaskBuffer>(kMaskKind[0], i, true, true);
        m_StandardParams[std::size_t(i)] = std::make_unique<SSePa_TypeParam>(kTypeKind[0], i);
    }
    for (int i = 0; i < int(m_Composite.size()); ++i) {
        m_Composite[std::size_t(i)] = std::make_unique<TSePa_MaskBuffer>(kMaskKind[1], i, true, true);
        m_CompositeParams[std::size_t(i)] = std::make_unique<SSePa_TypeParam>(kTypeKind[1], i);
    }
    for (int i = 0; i < int(m_Texture.size()); ++i) {
        m_Texture[std::size_t(i)] = std::make_unique<TSePa_MaskBuffer>(kMaskKind[2], i, true, true);
        m_TextureParams[std::size_t(i)] = std::make_unique<SSePa_TypeParam>(kTypeKind[2], i);
    }
    // The depth mask is shown as an opaque grey image, not as an overlay.
    m_Depth = std::make_unique<TSePa_MaskBuffer>(kMaskKind[3], 0, true, false);
    m_DepthParam = std::make_unique<SSePa_TypeParam>(kTypeKind[3], -1);
}

CSePa_MaskContainer::~CSePa_MaskContainer()
{
    // Destroy empties and counts the masks; ReleaseOverlay then drops the images before the pixel
    // buffers they view.
    Destroy();
    ReleaseOverlay();
}

// ---- Slots ------------------------------------------------------------------------------------------------

TSePa_MaskBuffer* CSePa_MaskContainer::SlotMask(int type, int slot) const
{
    // The bounds equal the array sizes (14, 4, 16, 1). Destroy dereferences the result unchecked,
    // so sCapacity(type) must never exceed them.
    switch (type) {
    case CSePa_MaskDescription::kStandard: return slot >= 0 && slot < 14 ? m_Standard[std::size_t(slot)].get() : nullptr;
    case CSePa_MaskDescription::kComposite: return slot >= 0 && slot < 4 ? m_Composite[std::size_t(slot)].get() : nullptr;
    case CSePa_MaskDescription::kTexture: return slot >= 0 && slot < 16 ? m_Texture[std::size_t(slot)].get() : nullptr;
    case CSePa_MaskDescription::kDepth: return slot == 0 ? m_Depth.get() : nullptr;
    default: return nullptr;
    }
}

SSePa_TypeParam* CSePa_MaskContainer::SlotParam(int type, int slot)
{
    switch (type) {
    case CSePa_MaskDescription::kStandard:
        return slot >= 0 && slot < 14 ? m_StandardParams[std::size_t(slot)].get() : nullptr;
    case CSePa_MaskDescription::kComposite:
        return slot >= 0 && slot < 4 ? m_CompositeParams[std::size_t(slot)].get() : nullptr;
    case CSePa_MaskDescription::kTexture:
        return slot >= 0 && slot < 16 ? m_TextureParams[std::size_t(slot)].get() : nullptr;
    case CSePa_MaskDescription::kDepth: return slot == 0 ? m_DepthParam.get() : nullptr;
    default: return nullptr;
    }
}

TSePa_MaskBuffer* CSePa_MaskContainer::EnabledMask(int type, int slot)
{
    return IsEnabledSlot(type, slot) ? SlotMask(type, slot) : nullptr;
}

// ---- Lifetime ---------------------------------------------------------------------------------------------

void CSePa_MaskContainer::Allocate(TSePa_MaskBuffer& mask, const QSize& size)
{
    // Test hook using a post-increment. With n = 1, the copy mask's call compares 0 == 1 and moves
    // the counter to 1, and the undo mask's call compares 1 == 1 and throws before Recreate.
    if (m_iFailingAllocation >= 0 && m_iAllocations++ == m_iFailingAllocation) throw std::bad_alloc();
    mask.Recreate(size);
    // A newly recreated buffer starts from reset parameters, so no flag of its earlier content
    // survives.
    mask.GetParam()->Reset();
    // Counted only after Recreate returned, so an allocation that throws is never counted.
    CountBuffer(mask);
}

void CSePa_MaskContainer::Create(const QSize& size)
{
    // Checked before the created test, so a bad size throws even when the masks already exist.
    if (size.width() <= 0 || size.height() <= 0) throw Helper::CExceptionInvalidParameter();
    if (m_bCreated) {
        // Every working mask and every enabled slot must already be valid at size. A single
        // mismatch, for example Create(120x80) on masks made at 100x80, destroys all of them, and
        // the code below reallocates every mask with its content lost.
        bool valid = IsBufferValid(m_CopyMask, size) && IsBufferValid(m_UndoMask, size) &&
                     IsBufferValid(m_PickPreviewMask, size);
        for (int type = 0; valid && type < CSePa_MaskDescription::kTypeCount; ++type)
            for (int slot = 0; valid && slot < CSePa_MaskDescription::sCapacity(type); ++slot)
                if (TSePa_MaskBuffer* mask = EnabledMask(type, slot)) valid = IsBufferValid(*mask, size);
        if (!valid) Destroy();
    }
    if (m_bCreated) return;

    // The size stays zero until SetCreated records it, so a throw on the way never leaves a size
    // claimed for masks that do not exist.
    m_iWidth = 0;
    m_iHeight = 0;
    ResetCount();
    // Restarted so the failing index counts from this creation's first allocation.
    m_iAllocations = 0;
    try {
        Allocate(m_CopyMask, size);
        Allocate(m_UndoMask, size);
        Allocate(m_PickPreviewMask, size);
        for (int type = 0; type < CSePa_MaskDescription::kTypeCount; ++type)
            for (int slot = 0; slot < CSePa_MaskDescription::sCapacity(type); ++slot)
                if (TSePa_MaskBuffer* mask = EnabledMask(type, slot)) Allocate(*mask, size);
    } catch (...) {
        // A half-made family would leave masks allocated in a container that says it has none.
        Destroy();
        // Rethrown after the cleanup, so the caller still sees the original exception.
        throw;
    }
    SetCreated(size);
}

void CSePa_MaskContainer::Destroy()
{
    m_bCreated = false;
    m_iWidth = 0;
    m_iHeight = 0;
    ResetCount();
    // Working masks are counted only when they held data.
    for (TSePa_MaskBuffer* mask : {&m_CopyMask, &m_UndoMask, &m_PickPreviewMask})
        if (mask->HoldsData()) {
            CountBuffer(*mask);
            mask->Empty();
        }
    for (int type = 0; type < CSePa_MaskDescription::kTypeCount; ++type)
        for (int slot = 0; slot < CSePa_MaskDescription::sCapacity(type); ++slot) {
            // Every slot is emptied and its type record reset, whether or not it is enabled.
            TSePa_MaskBuffer* mask = SlotMask(type, slot);
            if (mask->HoldsData()) CountBuffer(*mask);
            mask->Empty();
            SlotParam(type, slot)->Reset();
        }
    CommitDestroy();
}

void CSePa_MaskContainer::ReleaseOverlay()
{
    // The images view the pixels: release them first.
    m_OverlayImage = QImage();
    m_PickPreviewImage = QImage();
    m_OverlayPixels.Destroy();
    m_PickPreviewPixels.Destroy();
    m_BrushAreaPixels.Destroy();
    // Without prepared, IsSelectionValid fails, and with it every edit, until the next Prepare.
    m_bPrepared = false;
}

void CSePa_MaskContainer::Prepare()
{
    // The selection, copy and undo are cleared before the created check, so even a throwing
    // Prepare leaves nothing selected and prepared false.
    ReleaseOverlay();
    m_bOverlayValid = false;
    m_bPickPreviewValid = false;
    m_bUndoEnabled = true;
    m_Selected = m_Copied = m_Undo = CSePa_MaskDescription();
    if (!m_bCreated) throw CSePa_ExceptionMasksNotAvailable();
    // Built at the container size; RenderFull and UpdatePickPreview rebuild them when a mask's
    // size differs.
    m_OverlayPixels.Create(Size());
    m_PickPreviewPixels.Create(Size());
    m_bPrepared = true;
}

// ---- Lookups ----------------------------------------------------------------------------------------------

TSePa_MaskBuffer* CSePa_MaskContainer::GetBuffer(const CSePa_MaskDescription& description)
{
    // Never null: an invalid description, an uncreated container or an id sIndexOf cannot place
    // yields m_FallbackMask.
    if (m_bCreated && description.IsValid())
        if (TSePa_MaskBuffer* mask =
                SlotMask(description.type, CSePa_MaskDescription::sIndexOf(description.type, description.id)))
            return mask;
    // Emptied on every fallback, so anything a caller wrote into it is gone at the next fallback.
    m_FallbackMask.Empty();
    return &m_FallbackMask;
}

const TSePa_MaskBuffer* CSePa_MaskContainer::FindBuffer(const CSePa_MaskDescription& description) const
{
    if (!m_bCreated || !description.IsValid()) return nullptr;
    return SlotMask(description.type, CSePa_MaskDescription::sIndexOf(description.type, description.id));
}

SSePa_TypeParam* CSePa_MaskContainer::GetParam(const CSePa_MaskDescription& description)
{
    if (m_bCreated && description.IsValid())
        if (SSePa_TypeParam* param =
                SlotParam(description.type, CSePa_MaskDescription::sIndexOf(description.type, description.id)))
            return param;
    LogPrintf("CSePa_MaskContainer::GetParam() -> Parameter of selected mask are not available -> using fallback.\n");
    // Reset each time, so callers always get default values rather than what an earlier caller
    // left.
    m_FallbackParam.Reset();
    return &m_FallbackParam;
}

SSePa_MaskBufferParam* CSePa_MaskContainer::GetMainBufferParam(const CSePa_MaskDescription& description)
{
    SSePa_MaskBufferParam* own = GetBuffer(description)->GetParam();
    // When the description's own buffer is not the main one, the scan below takes the first
    // description of the same type, built from 0 up to sAvailableCount, whose buffer param is
    // main.
    if (own->bMain) return own;
    for (int i = 0; i < CSePa_MaskDescription::sAvailableCount(description.type); ++i) {
        const CSePa_MaskDescription candidate(description.type, i);
        SSePa_MaskBufferParam* param = GetBuffer(candidate)->GetParam();
        if (param->bMain) return param;
    }
    // No main buffer among them: a reset fallback, so the result is never null.
    m_FallbackMaskParam.Reset();
    return &m_FallbackMaskParam;
}

bool CSePa_MaskContainer::IsSelectionValid() const { return m_bPrepared && m_Selected.IsValid(); }

bool CSePa_MaskContainer::HasCopy() const { return IsSelectionValid() && m_Copied.IsValid(); }

// Each check adds to the one before: IsCopyOfSelection implies HasCopy, which implies
// IsSelectionValid.
bool CSePa_MaskContainer::IsCopyOfSelection() const { return HasCopy() && m_Copied == m_Selected; }

bool CSePa_MaskContainer::HasUndo() const
{
    // The snapshot is offered only for the mask it was taken from. Selecting another mask hides it
    // without discarding it, and selecting back offers it again.
    return m_bUndoEnabled && IsSelectionValid() && m_Undo.IsValid() && m_Undo == m_Selected;
}

const QImage* CSePa_MaskContainer::GetOverlayImage() const
{
    // Never null; callers get the shared empty image instead.
    return IsSelectionValid() && m_bOverlayValid ? &m_OverlayImage : &m_EmptyImage;
}

const QImage* CSePa_MaskContainer::GetPickPreviewImage() const
{
    // Unlike the overlay, this does not depend on a selection.
    return m_bPickPreviewValid ? &m_PickPreviewImage : &m_EmptyImage;
}

// ---- Edits ------------------------------------------------------------------------------------------------

TSePa_MaskBuffer* CSePa_MaskContainer::SelectedMask()
{
    if (!IsSelectionValid()) return nullptr;
    TSePa_MaskBuffer* mask = GetBuffer(m_Selected);
    // An unresolved selection yields the emptied fallback, which this check turns into null, as it
    // does for a slot that holds no data.
    return mask->HoldsData() ? mask : nullptr;
}

bool CSePa_MaskContainer::CopySelectedMask()
{
    TSePa_MaskBuffer* mask = SelectedMask();
    if (!mask || !CopyBuffer(m_CopyMask, *mask)) return false;
    // The selection is recorded only after the samples were copied, so a failed copy leaves any
    // earlier copy offered.
    m_Copied = m_Selected;
    return true;
}

bool CSePa_MaskContainer::StoreUndo()
{
    TSePa_MaskBuffer* mask = SelectedMask();
    // Refused while undo is disabled; after success, HasUndo is true for this selection.
    if (!mask || !m_bUndoEnabled || !CopyBuffer(m_UndoMask, *mask)) return false;
    m_Undo = m_Selected;
    return true;
}

bool CSePa_MaskContainer::UndoSelectedMask()
{
    TSePa_MaskBuffer* mask = SelectedMask();
    if (!mask || !HasUndo() || !CopyBuffer(*mask, m_UndoMask)) return false;
    // The snapshot is used once: m_Undo is cleared below, so a second undo fails. Unlike
    // MarkFilled, this does not set bActive.
    mask->GetParam()->bOccupied = true;
    m_Undo = CSePa_MaskDescription();
    RefreshOverlay();
    return true;
}

bool CSePa_MaskContainer::PasteToSelectedMask(int mode)
{
    TSePa_MaskBuffer* mask = SelectedMask();
    // The copy must match the mask's size.
    if (!mask || !HasCopy() || !m_CopyMask.HoldsData() || m_CopyMask.Size() != mask->Size()) return false;
    // For example, mode 2 passes through, while 5 or -1 becomes 0.
    const int engineMode = mode >= 1 && mode <= 3 ? mode : 0;
    if (MP_MT_CalcSPGrey16PasteBoolean(engineMode, mask->Width(), mask->Height(), m_CopyMask.Data(), mask->Data()) != 0)
        return false;
    return MarkFilled(*mask);
}

bool CSePa_MaskContainer::MarkFilled(TSePa_MaskBuffer& mask)
{
    mask.GetParam()->bOccupied = true;
    mask.GetParam()->bActive = true;
    RefreshOverlay();
    return true;
}

bool CSePa_MaskContainer::InvertSelectedMask()
{
    TSePa_MaskBuffer* mask = SelectedMask();
    if (!mask) return false;
    // The occupied and active flags stay as they were.
    mask->Invert();
    RefreshOverlay();
    return true;
}

bool CSePa_MaskContainer::ClearSelectedMask()
{
    TSePa_MaskBuffer* mask = SelectedMask();
    if (!mask) return false;
    mask->GetParam()->bOccupied = false;
    // Only the samples in use are zeroed.
    std::fill_n(mask->Data(), mask->SamplesInUse(), quint16(0));
    RefreshOverlay();
    return true;
}

bool CSePa_MaskContainer::PerformOnSelectedMask(int operation, bool strong)
{
    TSePa_MaskBuffer* mask = SelectedMask();
    if (!mask) return false;
    LogPrintf("CSePa_MaskContainer::PerformOnSelectedMask() -> Operation: %d   Strong: %d\n", operation, strong ? 1 : 0);
    // Erode and dilate take 1 or 5 passes; blur gets the strong flag as 1 or 0 instead.
    const int passes = strong ? 5 : 1;
    int result;
    switch (operation) {
    case 0: result = MP_MT_CalcSPGrey16Erode(passes, mask->Width(), mask->Height(), mask->Data()); break;
    case 1: result = MP_MT_CalcSPGrey16Dilate(passes, mask->Width(), mask->Height(), mask->Data()); break;
    case 2: result = MP_BlurSelectedMask(strong ? 1 : 0, mask->Width(), mask->Height(), mask->Data()); break;
    default: return false;
    }
    // A failure skips the overlay render.
    if (result != 0) return false;
    RefreshOverlay();
    return true;
}

bool CSePa_MaskContainer::CommitBrush(const SSePa_BrushArea& brush)
{
    TSePa_MaskBuffer* mask = SelectedMask();
    if (!mask) return false;
    mask->GetParam()->bOccupied = true;
    mask->GetParam()->bActive = true;
    // Renders only around the brush while the overlay is valid, and whole otherwise.
    UpdateOverlay(brush);
    return true;
}

bool CSePa_MaskContainer::LoadToSelectedMask()
{
    TSePa_MaskBuffer* mask = SelectedMask();
    MainWindowServices* services = MainWindowServices::instance();
    if (!mask || !services) return false;
    const QString path = services->getOpenImageFileName();
    if (path.isEmpty()) return false;
    // A loader that fails half-way must never leave a half-written mask: load beside it, copy on success.
    TSePa_MaskBuffer loaded;
    loaded.Create(mask->Size());
    // The loader is asked to fill exactly the mask's width × height into the side buffer.
    const int result = services->loadGreyImage(path, mask->Width(), mask->Height(), loaded.Data());
    LogPrintf("CSePa_MaskContainer::LoadToSelectedMask() -> Resolution: %d/%d    Result: %s\n", mask->Width(),
              mask->Height(), MP_SPResultName(result));
    // The mask is touched only after both the load and the copy succeeded.
    if (result != 0 || !CopyBuffer(*mask, loaded)) return false;
    return MarkFilled(*mask);
}

bool CSePa_MaskContainer::SaveSelectedMask()
{
    TSePa_MaskBuffer* mask = SelectedMask();
    if (!mask) return false;
    LogPrintf("CSePa_MaskContainer::SaveSelectedMask() -> Resolution: %d/%d\n", mask->Width(), mask->Height());
    // Returns true whether or not a services instance exists; the save call's outcome is not
    // checked.
    if (MainWindowServices* services = MainWindowServices::instance())
        services->saveMaskImage(mask->Width(), mask->Height(), mask->Data());
    return true;
}

// ---- Pick preview and overlay -----------------------------------------------------------------------------

void CSePa_MaskContainer::ClearOverlayMask()
{
    // Nothing happens unless the pick-preview mask holds data and is occupied.
    if (!m_PickPreviewMask.HoldsData() || !m_PickPreviewMask.IsOccupied()) return;
    m_PickPreviewMask.GetParam()->bOccupied = false;
    std::fill_n(m_PickPreviewMask.Data(), m_PickPreviewMask.SamplesInUse(), quint16(0));
    UpdatePickPreview();
    LogPrintf("CSePa_MaskContainer::ClearOverlayMask() -> Done.\n");
}

void CSePa_MaskContainer::CommitPickPreview()
{
    if (!m_PickPreviewMask.HoldsData()) return;
    m_PickPreviewMask.GetParam()->bOccupied = true;
    UpdatePickPreview();
}

QColor CSePa_MaskContainer::MaskColour() const
{
    // A null host falls back to a default-constructed ISePa_Host's colour.
    return m_pHost ? m_pHost->MaskColor() : ISePa_Host().MaskColor();
}

void CSePa_MaskContainer::UpdatePickPreview()
{
    // Invalidated first, so the early return leaves the preview hidden.
    m_bPickPreviewValid = false;
    if (!m_PickPreviewMask.HoldsData()) return;
    const int w = m_PickPreviewMask.Width(), h = m_PickPreviewMask.Height();
    // The old image is dropped first because it views the pixels about to be freed.
    if (m_PickPreviewPixels.Size() != m_PickPreviewMask.Size()) {
        m_PickPreviewImage = QImage();
        m_PickPreviewPixels.Destroy();
        m_PickPreviewPixels.Create(m_PickPreviewMask.Size());
    }
    const QColor colour = MaskColour();
    // Whole frame, from (0,0) to (w,h) with output w×h. The preview always passes display mode 1,
    // whereas the overlay follows mask.bOverlay.
    MP_MT_ConvertGrey16toARGB8888(w, h, 0, 0, w, h, w, h, m_PickPreviewMask.Data(), m_PickPreviewPixels.Data(), 1,
                                  1.0f, colour.red(), colour.green(), colour.blue());
    m_PickPreviewImage = ViewOf(m_PickPreviewPixels);
    m_bPickPreviewValid = true;
}

void CSePa_MaskContainer::RenderFull(TSePa_MaskBuffer& mask, const QColor& colour)
{
    const int w = mask.Width(), h = mask.Height();
    // After a transform the display buffers still have the old size; the overlay follows the mask.
    if (m_OverlayPixels.Size() != mask.Size()) {
        m_OverlayImage = QImage();
        m_OverlayPixels.Destroy();
        m_OverlayPixels.Create(mask.Size());
    }
    MP_MT_ConvertGrey16toARGB8888(w, h, 0, 0, w, h, w, h, mask.Data(), m_OverlayPixels.Data(), mask.bOverlay ? 1 : 0,
                                  1.0f, colour.red(), colour.green(), colour.blue());
    m_OverlayImage = ViewOf(m_OverlayPixels);
    m_bOverlayValid = true;
    // These record what the whole render used; RefreshOverlayRect compares them to decide whether
    // a partial render is enough.
    m_OverlayMask = m_Selected;
    m_OverlayColour = colour.rgb();
    m_bOverlayDisplay = mask.bOverlay;
}

void CSePa_MaskContainer::RenderRect(TSePa_MaskBuffer& mask, const QColor& colour, QRect rect)
{
    // A rectangle that falls entirely outside the mask is empty after clamping and changes
    // nothing.
    Helper::ClampRectToRect(rect, QRect(QPoint(0, 0), mask.Size()));
    if (rect.isEmpty()) return;
    m_BrushAreaPixels.Create(rect.size());
    // QRect's right() and bottom() are inclusive, hence the +1 ends. For rect (10,20) with size
    // 5×3, right() is 14 and bottom() is 22, so the call passes 15 and 23 and an output of 5×3.
    MP_MT_ConvertGrey16toARGB8888(mask.Width(), mask.Height(), rect.left(), rect.top(), rect.right() + 1,
                                  rect.bottom() + 1, rect.width(), rect.height(), mask.Data(),
                                  m_BrushAreaPixels.Data(), mask.bOverlay ? 1 : 0, 1.0f, colour.red(), colour.green(),
                                  colour.blue());
    // Each patch row lands at (left, top + row) in the overlay, whose row stride is its width.
    // With width 100, left 10 and top 20, row 0 starts at word 2010.
    const std::size_t rowWords = std::size_t(rect.width());
    for (int row = 0; row < rect.height(); ++row)
        std::copy_n(m_BrushAreaPixels.Data() + std::size_t(row) * rowWords, rowWords,
                    m_OverlayPixels.Data() + std::size_t(rect.top() + row) * std::size_t(m_OverlayPixels.Width()) +
                        std::size_t(rect.left()));
}

void CSePa_MaskContainer::UpdateOverlay(const SSePa_BrushArea& brush)
{
    if (!IsSelectionValid()) return;
    const QColor colour = MaskColour();
    TSePa_MaskBuffer* mask = GetBuffer(m_Selected);
    if (!m_bOverlayValid || !brush.IsUsable()) {
        // Cleared first, so a selected mask without data leaves the overlay invalid and
        // GetOverlayImage returns the empty image.
        m_bOverlayValid = false;
        if (mask->HoldsData()) RenderFull(*mask, colour);
        return;
    }
    if (!mask->HoldsData()) return;
    // The square is centred on the brush position and widened by 2 on every side. For size 10 at
    // (50,40), half is 5, so the square covers 45..54 × 35..44 and the padded one 43..56 × 33..46,
    // which is 14×14.
    const int half = Helper::RoundToInt(float(brush.sizePx) * 0.5f);
    QRect square(brush.imagePos.x() - half, brush.imagePos.y() - half, brush.sizePx, brush.sizePx);
    square.adjust(-2, -2, 2, 2);
    RenderRect(*mask, colour, square);
}

void CSePa_MaskContainer::RefreshOverlay() { UpdateOverlay(SSePa_BrushArea()); }

void CSePa_MaskContainer::RefreshOverlayRect(const QRect& rect)
{
    if (!IsSelectionValid()) return;
    const QColor colour = MaskColour();
    TSePa_MaskBuffer* mask = GetBuffer(m_Selected);
    if (!mask->HoldsData()) return;
    // Any change of mask, size, colour or display mode since the last whole render forces a whole
    // render.
    const bool current = m_bOverlayValid && m_OverlayMask == m_Selected && m_OverlayPixels.Size() == mask->Size() &&
                         m_OverlayColour == colour.rgb() && m_bOverlayDisplay == mask->bOverlay;
    if (!current) {
        RefreshOverlay();
        return;
    }
    RenderRect(*mask, colour, rect);
}

void CSePa_MaskContainer::OnSelectMask(CSePa_MaskDescription description)
{
    // Selections before Prepare are ignored.
    if (!m_bPrepared) return;
    m_Selected = description;
    RefreshOverlay();
    // The host recomputes before listeners get the selection flag.
    if (m_pHost) m_pHost->CalcResultWholeImage();
    emit SigUpdate(kUpdateSelection);
}

// ---- Transforms -------------------------------------------------------------------------------------------

bool CSePa_MaskContainer::PerformAll(int kind, const QRect& rect, TSePa_MaskBuffer& scratch)
{
    // Copy and undo are forgotten because the working masks below are zeroed at scratch's size.
    m_Copied = m_Undo = CSePa_MaskDescription();
    // The overlay and the pick preview show the old geometry until they are rendered again.
    m_bOverlayValid = false;
    m_bPickPreviewValid = false;
    for (TSePa_MaskBuffer* working : {&m_CopyMask, &m_UndoMask, &m_PickPreviewMask})
        if (working->HoldsData()) working->ZeroAt(scratch.Size());
    bool result = false;
    for (int type = 0; type < CSePa_MaskDescription::kTypeCount; ++type)
        for (int slot = 0; slot < CSePa_MaskDescription::sCapacity(type); ++slot)
            if (TSePa_MaskBuffer* mask = EnabledMask(type, slot)) {
                const bool done = tPerformTask(kind, rect, scratch, *mask);
                // Only the depth mask's outcome is returned; with the depth slot disabled, the
                // result stays false.
                if (type == CSePa_MaskDescription::kDepth) result = done;
            }
    // A rotation swaps each enabled composite record's original dimensions, so that 3000×2000
    // becomes 2000×3000.
    if (kind == kRotateLeft || kind == kRotateRight)
        for (int slot = 0; slot < CSePa_MaskDescription::sCapacity(CSePa_MaskDescription::kComposite); ++slot)
            if (IsEnabledSlot(CSePa_MaskDescription::kComposite, slot)) {
                SSePa_TypeParam* param = SlotParam(CSePa_MaskDescription::kComposite, slot);
                std::swap(param->iCOM_OriginalWidth, param->iCOM_OriginalHeight);
            }
    return result;
}

bool CSePa_MaskContainer::Perform(const char* slot, int kind, const QRect& rect, TSePa_MaskBuffer& scratch)
{
    // slot is only the calling method's name, used for the log line.
    LogPrintf("CSePa_MaskContainer::%s()\n", slot);
    return PerformAll(kind, rect, scratch);
}

bool CSePa_MaskContainer::tPerformCrop(quint32, const QRect& rect, TSePa_MaskBuffer& scratch)
{
    return Perform("tPerformCrop", kCrop, rect, scratch);
}

// The other transforms take no rectangle: they pass the empty one.
bool CSePa_MaskContainer::tPerformMirror(quint32, TSePa_MaskBuffer& scratch)
{
    return Perform("tPerformMirror", kMirror, QRect(0, 0, 0, 0), scratch);
}

bool CSePa_MaskContainer::tPerformFlip(quint32, TSePa_MaskBuffer& scratch)
{
    return Perform("tPerformFlip", kFlip, QRect(0, 0, 0, 0), scratch);
}

bool CSePa_MaskContainer::tPerformRotateLeft(quint32, TSePa_MaskBuffer& scratch)
{
    return Perform("tPerformRotateLeft", kRotateLeft, QRect(0, 0, 0, 0), scratch);
}

bool CSePa_MaskContainer::tPerformRotateRight(quint32, TSePa_MaskBuffer& scratch)
{
    return Perform("tPerformRotateRight", kRotateRight, QRect(0, 0, 0, 0), scratch);
}
