// The composite page of the mask panel: the image a composite mask lays into the photograph, loaded through
// the page's thumbnail, with its tiling, aspect, mirror and flip buttons and five sliders.

#include "sepa_mask_controls.h"

#include "../sepa_host.h"
#include "sepa_buffer.h"
#include "sepa_image_container.h"
#include "sepa_mask_container.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "gui/push_buttons.h"
#include "gui/slider.h"
#include "gui/style_sheet.h"
#include "helper/exceptions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>

namespace {

// Builds and drives the composite page: a thumbnail that loads an image into the selected
// composite mask's slot of the owner's image container, four buttons, and five sliders built from
// a table. CreatePageSlider, StoreCompositeSlider and UpdateCompositeControls all walk
// CompositeSliderRows, so each row's caption, default, record field and slot stay paired by index
// with EComSlider. Every edit writes the selected mask's type record and calls Recalculate;
// loading, mirroring and flipping the image also set kUpdateTypePages. UpdateCompositeControls
// shows whatever m_ComContent the last UpdateImageParam built, and redraws the thumbnail only
// after UpdateImageParam has cleared m_bComThumbnailCurrent.
constexpr char kPlainGroove[] = "stop:0 #3f3f3f, stop:1 #bfbfbf";
// The number of composite image slots this page addresses; SelectedCompositeIndex and
// UpdateImageParam reject indices outside 0..3, so GetBuffer is only asked for one of these.
constexpr int kCompositeImages = 4;

// Maps a loadRgbImage result code to the text the log prints; any code other than the four listed
// logs ___UNKNOWN___.
const char* LoadResultText(int result)
{
    switch (result) {
    case -8: return "MP_NOPATH";
    case -7: return "MP_NORESOLUTION";
    case -2: return "MP_ZEROPOINTER";
    case -1: return "MP_OUTOFMEMORY";
    default: return "___UNKNOWN___";
    }
}

}  // namespace

// Built once, on first call, as a function-local static. The order must follow EComSlider, because
// m_ComSliders and every lookup index rows by that enum. Each row holds a pointer to its float in
// SSePa_TypeParam and to its slot, so a new slider needs one row here and one enum value before
// kComSliderCount.
const std::array<CSePa_MaskControls::SSliderRow, CSePa_MaskControls::kComSliderCount>&
CSePa_MaskControls::CompositeSliderRows()
{
    static const std::array<SSliderRow, kComSliderCount> rows{{
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Aspect"), "-", "+", kPlainGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Composite Image Aspect"),
         &SSePa_TypeParam::fCOM_AspectRel, &CSePa_MaskControls::COM_OnAspect, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Zoom"), "-", "+", kPlainGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Composite Image Zoom"),
         &SSePa_TypeParam::fCOM_ZoomRel, &CSePa_MaskControls::COM_OnZoom, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Scroll horizontal"), "-", "+", kPlainGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Composite Image Scroll Horizontal"),
         &SSePa_TypeParam::fCOM_ScrollHRel, &CSePa_MaskControls::COM_OnScrollH, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Scroll vertical"), "-", "+", kPlainGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Composite Image Scroll Vertical"),
         &SSePa_TypeParam::fCOM_ScrollVRel, &CSePa_MaskControls::COM_OnScrollV, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Luminance"), "-", "+", kPlainGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Composite Image Luminance"),
         &SSePa_TypeParam::fCOM_LuminanceRel, &CSePa_MaskControls::COM_OnLuminance, 0, 0},
    }};
    return rows;
}

GUI::CSlider* CSePa_MaskControls::CompositeSlider(int row) const
{
    // Null for a row outside 0..kComSliderCount-1, and also before CreateCompositeControls has
    // filled the zero-initialised array.
    return row >= 0 && row < kComSliderCount ? m_ComSliders[std::size_t(row)] : nullptr;
}

// ---- Building ----------------------------------------------------------------------------------------------

GUI::CSlider* CSePa_MaskControls::CreatePageSlider(QWidget* parent, const SSliderRow& row)
{
    // Shared by both pages. tr translates captions and tooltips here in the CSePa_MaskControls
    // context, matching the QT_TRANSLATE_NOOP context used in both slider tables.
    auto* slider = new GUI::CSlider(parent, tr(row.caption), tr(row.minText), tr(row.maxText));
    slider->SetGrooveGradient(QString::fromLatin1(row.groove));
    slider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    slider->setToolTip(GUI::ToolTipText(tr(row.tooltip)));
    // The default comes from the range the painter and the records share, so the three never disagree.
    SSePa_TypeParam defaults;
    defaults.SetDefaults();
    // defaults.*row.field picks this row's one float out of a freshly defaulted record.
    slider->SetDefaultFromFactor(defaults.*row.field);
    // row.slot is a member-function pointer, so each slider calls its own COM_ or TXT_ slot, which
    // then stores through the same row's field.
    connect(slider, &GUI::CSlider::SigValueChanged, this, row.slot);
    return slider;
}

GUI::CPushButton* CSePa_MaskControls::CreatePageButton(QWidget* parent, const char* icon, const char* tooltip,
                                                       bool checkable)
{
    auto* button = new GUI::CPushButton(parent, false);
    button->setFixedSize(26, 26);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    button->setToolTip(GUI::ToolTipText(tr(tooltip)));
    // Checkable buttons start unchecked; the update methods later set their state from the record.
    if (checkable) {
        button->setCheckable(true);
        button->setChecked(false);
    }
    return button;
}

void CSePa_MaskControls::CreateCompositeControls(QVBoxLayout* layout)
{
    // Widgets are parented to the layout's widget when the layout already sits on one, else to
    // this panel.
    QWidget* page = layout->parentWidget() ? layout->parentWidget() : this;
    m_pComThumbnail = new CSePa_Thumbnail(true, page);
    m_pComThumbnail->SetSize(QSize(202, 151));
    m_pComThumbnail->setToolTip(
        GUI::ToolTipText(tr("tooltip Selective Painter Window Composite Image Selector")));
    layout->addWidget(m_pComThumbnail, 0, Qt::AlignHCenter);
    // clicked starts a load through COM_OnImageClicked; the thumbnail acts as a push button.
    connect(m_pComThumbnail, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnImageClicked);

    // Equal stretches centre the four buttons, with 13 pixels between the two toggles and the two
    // one-shot image operations.
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    m_pComTiling = CreatePageButton(
        page, "SP_Tiling", QT_TR_NOOP("tooltip Selective Painter Window Composite Image Tiling"), true);
    m_pComAutoAspect = CreatePageButton(
        page, "SP_AspectLock", QT_TR_NOOP("tooltip Selective Painter Window Composite Image Auto Aspect"), true);
    m_pComMirror = CreatePageButton(
        page, "SP_ComposingMirror", QT_TR_NOOP("tooltip Selective Painter Window Composite Image Flip Horizontally"),
        false);
    m_pComFlip = CreatePageButton(
        page, "SP_ComposingFlip", QT_TR_NOOP("tooltip Selective Painter Window Composite Image Flip Vertically"),
        false);
    buttons->addWidget(m_pComTiling);
    buttons->addWidget(m_pComAutoAspect);
    buttons->addSpacing(13);
    buttons->addWidget(m_pComMirror);
    buttons->addWidget(m_pComFlip);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Tiling and auto aspect connect clicked, which setChecked from code does not emit, so the
    // state changes in UpdateCompositeControls do not write back into the record.
    connect(m_pComTiling, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnTiling);
    connect(m_pComAutoAspect, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnAutoAspect);
    connect(m_pComMirror, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnImageFlipX);
    connect(m_pComFlip, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnImageFlipY);

    for (int i = 0; i < kComSliderCount; ++i) {
        // Slider i comes from row i, so m_ComSliders stays indexable by EComSlider.
        m_ComSliders[std::size_t(i)] = CreatePageSlider(page, CompositeSliderRows()[std::size_t(i)]);
        layout->addWidget(m_ComSliders[std::size_t(i)]);
    }
    // The defaults row goes last; m_pComDefaults is kept for the enable test in
    // UpdateCompositeControls.
    CreateDefaultsButton(layout, &m_pComDefaults);
}

// ---- Selection -----------------------------------------------------------------------------------------------

int CSePa_MaskControls::SelectedCompositeIndex() const
{
    CSePa_MaskContainer* masks = Masks();
    // -1 stands for every failure: no container, no valid selection, a non-composite type, or an
    // index from sIndexOf outside 0..3. Callers test only index < 0.
    if (!masks || !masks->IsSelectionValid()) return -1;
    const CSePa_MaskDescription selected = masks->Selected();
    if (selected.type != CSePa_MaskDescription::kComposite) return -1;
    const int index = CSePa_MaskDescription::sIndexOf(selected.type, selected.id);
    return index >= 0 && index < kCompositeImages ? index : -1;
}

// ---- Value slots ---------------------------------------------------------------------------------------------

void CSePa_MaskControls::StoreCompositeSlider(int row)
{
    SSePa_TypeParam* p = SelectedTypeParam();
    // The row check guards direct calls. SelectedTypeParam is null only without a container; with
    // no valid selection the value lands in the container's fallback record.
    if (!p || row < 0 || row >= kComSliderCount) return;
    // The slider is read as a factor, the same scale SetDefaultFromFactor and SetFactor use.
    p->*(CompositeSliderRows()[std::size_t(row)].field) = m_ComSliders[std::size_t(row)]->GetFactor();
    Recalculate(kUpdateResult);
}

// Each slot forwards its own table row; if an enum value named a different row, another field
// would change.
void CSePa_MaskControls::COM_OnZoom() { StoreCompositeSlider(kComZoom); }
void CSePa_MaskControls::COM_OnScrollH() { StoreCompositeSlider(kComScrollH); }
void CSePa_MaskControls::COM_OnScrollV() { StoreCompositeSlider(kComScrollV); }
void CSePa_MaskControls::COM_OnLuminance() { StoreCompositeSlider(kComLuminance); }
void CSePa_MaskControls::COM_OnAspect() { StoreCompositeSlider(kComAspect); }

void CSePa_MaskControls::COM_OnTiling()
{
    SSePa_TypeParam* p = SelectedTypeParam();
    if (!p) return;
    // clicked fires after the toggle, so isChecked is already the new state.
    p->bCOM_Tiling = m_pComTiling->isChecked();
    Recalculate(kUpdateResult);
}

void CSePa_MaskControls::COM_OnAutoAspect()
{
    SSePa_TypeParam* p = SelectedTypeParam();
    if (!p) return;
    p->bCOM_AutoAspect = m_pComAutoAspect->isChecked();
    Recalculate(kUpdateResult);
}

// ---- The image -----------------------------------------------------------------------------------------------

void CSePa_MaskControls::COM_OnImageClicked()
{
    // kUpdateTypePages is added because the page's image changed, not just the result.
    if (LoadImage()) Recalculate(kUpdateResult | kUpdateTypePages);
}

bool CSePa_MaskControls::LoadImage()
{
    // Returns before any dialog when there is no composite selection or no image container.
    const int index = SelectedCompositeIndex();
    CSePa_ImageContainer* images = Owner() ? Owner()->ImageContainer() : nullptr;
    if (index < 0 || !images) return false;
    // Checked before the dialog: the user is not asked for a file that has nowhere to go.
    TSePa_ImageBuffer* image = images->GetBuffer(index);
    if (!image->HoldsData()) return false;
    MainWindowServices* window = MainWindowServices::instance();
    if (!window) return false;
    const QString path = window->getOpenImageFileName();
    // An empty path means the user cancelled; nothing changes.
    if (path.isEmpty()) return false;

    // The record changes only with a loaded image: a path that was never read would enable the page's
    // controls over the placeholder and be saved with the project.
    int fileWidth = 0;
    int fileHeight = 0;
    // loadRgbImage writes into the buffer's existing Width x Height storage and reports the file's
    // own size through fileWidth and fileHeight. Only 0 counts as success; any other result is
    // logged by name and leaves the record unchanged.
    const int result =
        window->loadRgbImage(path, image->Width(), image->Height(), image->Data(), &fileWidth, &fileHeight, true);
    if (result == 0) {
        LogPrintf("CSePa_MaskControls::LoadImage() -> Size: %d / %d   File: %s\n", fileWidth, fileHeight,
                  qPrintable(path));
        SSePa_TypeParam* p = SelectedTypeParam();
        p->strCOM_ImagePath = path;
        p->iCOM_OriginalWidth = fileWidth;
        p->iCOM_OriginalHeight = fileHeight;
        // bOccupied is set together with the record, so the buffer slot and the record agree that
        // this mask has an image.
        image->GetParam()->bOccupied = true;
        return true;
    }
    LogPrintf("CSePa_MaskControls::LoadImage() -> %s\n", LoadResultText(result));
    return false;
}

// Only resets the pixels to the checkerboard. It neither clears strCOM_ImagePath nor recalculates
// nor emits a signal.
void CSePa_MaskControls::RemoveImage()
{
    const int index = SelectedCompositeIndex();
    CSePa_ImageContainer* images = Owner() ? Owner()->ImageContainer() : nullptr;
    if (index < 0 || !images) return;
    TSePa_ImageBuffer* image = images->GetBuffer(index);
    if (!image->HoldsData()) return;
    LogPrintf("CSePa_MaskControls::RemoveImage()\n");
    image->SetCheckerboard();
}

void CSePa_MaskControls::COM_OnImageFlipX() { MirrorOrFlipImage(true); }
void CSePa_MaskControls::COM_OnImageFlipY() { MirrorOrFlipImage(false); }

void CSePa_MaskControls::MirrorOrFlipImage(bool mirror)
{
    // Both image buttons share this path; the log line names the slot that was pressed.
    LogPrintf(mirror ? "CSePa_MaskControls::COM_OnImageFlipX()\n" : "CSePa_MaskControls::COM_OnImageFlipY()\n");
    const int index = SelectedCompositeIndex();
    CSePa_ImageContainer* images = Owner() ? Owner()->ImageContainer() : nullptr;
    if (index < 0 || !images) return;
    // An exception from the container is shown to the user and skips the recalculation.
    try {
        // The index as selector turns this mask's image alone.
        if (mirror) images->Mirror(quint32(index));
        else images->Flip(quint32(index));
    } catch (const std::exception& e) {
        Helper::ShowSystemError(e);
        return;
    }
    Recalculate(kUpdateResult | kUpdateTypePages);
}

// ---- Update --------------------------------------------------------------------------------------------------

void CSePa_MaskControls::UpdateImageParam()
{
    // m_ComContent is cleared first, so every early return leaves empty content: no container or
    // valid selection, a non-composite record, no stored path, or no buffer holding data.
    m_ComContent = SSePa_TextureRef();
    CSePa_MaskContainer* masks = Masks();
    if (!masks || !masks->IsSelectionValid()) return;
    const SSePa_TypeParam* p = masks->GetParam(masks->Selected());
    // The code compares the record's iCode with kComposite + 1 to recognise a composite record.
    if (p->iCode != CSePa_MaskDescription::kComposite + 1) return;
    LogPrintf("CSePa_MaskControls::UpdateImageParam()\n");
    // Without a path the mask has only the placeholder, and the thumbnail stays empty.
    if (p->strCOM_ImagePath.isEmpty()) return;
    const int index = CSePa_MaskDescription::sIndexOf(masks->Selected().type, masks->Selected().id);
    CSePa_ImageContainer* images = Owner() ? Owner()->ImageContainer() : nullptr;
    if (images && index >= 0 && index < kCompositeImages) {
        TSePa_ImageBuffer* image = images->GetBuffer(index);
        // Content stays empty when the buffer holds no data.
        if (image->HoldsData())
            m_ComContent = SSePa_TextureRef::FromImageView(Helper::SImageView(image->Data(), image->Size()));
    }
    // Makes UpdateCompositeControls hand the content to the thumbnail once. It is also reached
    // when no buffer matched, but empty content is re-sent on every update anyway.
    m_bComThumbnailCurrent = false;
}

void CSePa_MaskControls::UpdateCompositeControls(const SSePa_TypeParam& p, bool shown)
{
    // Empty content is pushed on every call, real content only once after UpdateImageParam, so the
    // frequent updates during strokes do not redraw the thumbnail image.
    if (!m_ComContent.image.IsValid()) {
        m_pComThumbnail->SetImage(SSePa_TextureRef());
    } else if (!m_bComThumbnailCurrent) {
        m_pComThumbnail->SetImage(m_ComContent);
        m_bComThumbnailCurrent = true;
    }

    const auto& rows = CompositeSliderRows();
    // Sliders and toggles are re-read from the record on every call, whether the page is shown or
    // not.
    for (int i = 0; i < kComSliderCount; ++i) m_ComSliders[std::size_t(i)]->SetFactor(p.*(rows[std::size_t(i)].field), true);
    GUI::SetCheckedSilently(m_pComTiling, p.bCOM_Tiling, true);
    GUI::SetCheckedSilently(m_pComAutoAspect, p.bCOM_AutoAspect, true);

    // shown alone gates the thumbnail; the other controls also need a stored path, so a composite
    // mask without an image only offers loading. Example: a path is set and auto aspect is
    // checked, so four sliders are enabled and Aspect is disabled.
    const bool image = shown && !p.strCOM_ImagePath.isEmpty();
    m_pComThumbnail->setEnabled(shown);
    for (int i = 0; i < kComSliderCount; ++i)
        m_ComSliders[std::size_t(i)]->setEnabled(image && (i != kComAspect || !p.bCOM_AutoAspect));
    for (GUI::CPushButton* button : {m_pComTiling, m_pComAutoAspect, m_pComMirror, m_pComFlip})
        button->setEnabled(image);
    // Enabled only when the record differs from a fresh record with the same code and index, that
    // is, when there is something to reset.
    m_pComDefaults->setEnabled(image && p.Differs(SSePa_TypeParam(p.iCode, p.iIndex)));
}
