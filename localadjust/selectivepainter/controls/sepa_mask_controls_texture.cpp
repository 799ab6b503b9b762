// The texture page of the mask panel: the texture a texture mask lays over the photograph, chosen through the
// page's thumbnail in the texture selector, with its quality, seventeen sliders and the buttons that pick the
// perspective in the image and switch the helper grid the view draws during a pick.

#include "sepa_mask_controls.h"

#include "../sepa_host.h"
#include "sepa_image.h"
#include "sepa_mask_container.h"

#include "common/log.h"
#include "gui/combo_box.h"
#include "gui/push_buttons.h"
#include "gui/slider.h"
#include "gui/style_sheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Builds and drives the texture page: a thumbnail that asks for a texture through
// SigSelectTexture, a quality list, seventeen sliders built from a table, and four checkable
// buttons that start a perspective pick and switch the helper grids. TextureSliderRows pairs each
// slider with its record field and slot by ETxtSlider index, and also says where extra spacing
// goes and which two rows sit between the pick and helper buttons. Value edits write the selected
// type record and call Recalculate. Pick and helper toggles only emit SigPickPerspective or set
// m_bHorHelper or m_bVerHelper, then emit SigUpdate(0).
constexpr char kPlainGroove[] = "stop:0 #3f3f3f, stop:1 #bfbfbf";
// Like the other groove strings, passed to SetGrooveGradient after Latin-1 conversion.
constexpr char kScaleGroove[] =
    "stop:0 #3f3f3f, stop:0.18 #bfbfbf, stop:0.32 #3f3f3f, stop:0.44 #bfbfbf, stop:0.55 #3f3f3f, stop:0.65 #bfbfbf, "
    "stop:0.74 #3f3f3f, stop:0.82 #bfbfbf, stop:0.89 #3f3f3f, stop:0.95 #bfbfbf, stop:1 #3f3f3f";
constexpr char kPerspectiveGroove[] = "stop:0 #3f2f2f, stop:0.24 #bfafaf, stop:0.25 #afbfaf, stop:0.5 #3f4f3f, "
                                      "stop:0.75 #afbfaf, stop:0.76 #bfafaf, stop:1 #3f2f2f";
constexpr char kOffsetGroove[] = "stop:0 #bfbfbf, stop:0.5 #5f5f5f, stop:1 #bfbfbf";
constexpr char kColorSourceGroove[] =
    "stop:0 #8f7f7f, stop:0.125 #7f8f7f, stop:0.249 #7f7f8f, stop:0.25 #af7f7f, stop:0.375 #7faf7f, "
    "stop:0.499 #7f7faf, stop:0.5 #cf7f7f, stop:0.625 #7fcf7f, stop:0.749 #7f7fcf, stop:0.75 #ef7f7f, "
    "stop:0.875 #7fef7f, stop:1 #7f7fef";
constexpr char kImageStructureGroove[] =
    "stop:0 #7f7f7f, stop:0.11 #7f7f7f, stop:0.111 #6f6f6f, stop:0.22 #6f6f6f, stop:0.221 #8f8f8f, "
    "stop:0.33 #8f8f8f, stop:0.331 #5f5f5f, stop:0.44 #5f5f5f, stop:0.441 #9f9f9f, stop:0.55 #9f9f9f, "
    "stop:0.551 #4f4f4f, stop:0.66 #4f4f4f, stop:0.661 #afafaf, stop:0.77 #afafaf, stop:0.771 #3f3f3f, "
    "stop:0.88 #3f3f3f, stop:0.881 #bfbfbf, stop:1.0 #bfbfbf";

// Items get data q equal to their position 0..2. TXT_OnQualityChanged stores the combo index,
// which equals the data only because the items are added in that order.
constexpr int kQualityCount = 3;
constexpr std::array<const char*, kQualityCount> kQualities{{
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "Texture quality 0"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "Texture quality 1"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "Texture quality 2"),
}};

}  // namespace

// Same contract as CompositeSliderRows: the order must follow ETxtSlider. Spacing 20 opens a gap
// before PerspectiveH, Luminance and Specularity. Pick 1 and 2 mark the PerspectiveH and
// PerspectiveV rows for their own line in CreateTextureControls.
const std::array<CSePa_MaskControls::SSliderRow, CSePa_MaskControls::kTxtSliderCount>&
CSePa_MaskControls::TextureSliderRows()
{
    using C = CSePa_MaskControls;
    using P = SSePa_TypeParam;
    static const std::array<SSliderRow, kTxtSliderCount> rows{{
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Scale"), "-", "+", kPlainGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Scale"),
         &P::fTXT_ScaleRel, &C::TXT_OnScale, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "ScaleH"), "-", "+", kScaleGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture ScaleH"),
         &P::fTXT_ScaleHRel, &C::TXT_OnScaleH, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "ScaleV"), "-", "+", kScaleGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture ScaleV"),
         &P::fTXT_ScaleVRel, &C::TXT_OnScaleV, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "PerspectiveH"), QT_TRANSLATE_NOOP("CSePa_MaskControls", "Links"),
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "Rechts"), kPerspectiveGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture PerspectiveH"),
         &P::fTXT_PerspectiveHRel, &C::TXT_OnPerspectiveH, 20, 1},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "PerspectiveV"), QT_TRANSLATE_NOOP("CSePa_MaskControls", "Oben"),
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "Unten"), kPerspectiveGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture PerspectiveV"),
         &P::fTXT_PerspectiveVRel, &C::TXT_OnPerspectiveV, 0, 2},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "OffsetH"), "-", "+", kOffsetGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture OffsetH"),
         &P::fTXT_OffsetHRel, &C::TXT_OnOffsetH, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "OffsetV"), "-", "+", kOffsetGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture OffsetV"),
         &P::fTXT_OffsetVRel, &C::TXT_OnOffsetV, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Luminance"), "-", "+", "stop:0 #2f2f2f, stop:1 #dfdfdf",
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Luminance"),
         &P::fTXT_LuminanceRel, &C::TXT_OnLuminance, 20, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Contrast"), "-", "+",
         "stop:0 #1f1f1f, stop:0.49 #6f6f6f, stop:0.51 #8f8f8f, stop:1 #efefef",
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Contrast"),
         &P::fTXT_ContrastRel, &C::TXT_OnContrast, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "GammaR"), "-", "+", "stop:0 #5fafaf, stop:1 #af5f5f",
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture GammaR"),
         &P::fTXT_GammaRRel, &C::TXT_OnGammaR, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "GammaG"), "-", "+", "stop:0 #af5faf, stop:1 #5faf5f",
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture GammaG"),
         &P::fTXT_GammaGRel, &C::TXT_OnGammaG, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "GammaB"), "-", "+", "stop:0 #afaf5f, stop:1 #5f5faf",
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture GammaB"),
         &P::fTXT_GammaBRel, &C::TXT_OnGammaB, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Color source"), "-", "+", kColorSourceGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Color source"),
         &P::fTXT_ColorSourceRel, &C::TXT_OnColorSource, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Specularity"), "-", "+",
         "stop:0 #0f0f0f, stop:0.25 #2f2f2f, stop:0.75 #dfdfdf, stop:1 #efefef",
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Specularity"),
         &P::fTXT_SpecularityRel, &C::TXT_OnSpecularity, 20, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Image structure"), "-", "+", kImageStructureGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Image Structure"),
         &P::fTXT_ImageStructureRel, &C::TXT_OnImageStructure, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Distortion horizontal"), "-", "+", kPlainGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Distortion Horizontal"),
         &P::fTXT_DistortHRel, &C::TXT_OnDistortH, 0, 0},
        {QT_TRANSLATE_NOOP("CSePa_MaskControls", "Distortion vertical"), "-", "+", kPlainGroove,
         QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Texture Distortion Vertical"),
         &P::fTXT_DistortVRel, &C::TXT_OnDistortV, 0, 0},
    }};
    return rows;
}

GUI::CSlider* CSePa_MaskControls::TextureSlider(int row) const
{
    // Null outside 0..kTxtSliderCount-1, and before CreateTextureControls has run.
    return row >= 0 && row < kTxtSliderCount ? m_TxtSliders[std::size_t(row)] : nullptr;
}

// ---- Building ----------------------------------------------------------------------------------------------

void CSePa_MaskControls::CreateTextureControls(QVBoxLayout* layout)
{
    // Widgets go to the layout's widget when it has one, else to this panel.
    QWidget* page = layout->parentWidget() ? layout->parentWidget() : this;
    m_pTxtThumbnail = new CSePa_Thumbnail(true, page);
    m_pTxtThumbnail->SetSize(QSize(151, 151));
    m_pTxtThumbnail->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window Texture Selector")));
    layout->addWidget(m_pTxtThumbnail, 0, Qt::AlignHCenter);
    connect(m_pTxtThumbnail, &QPushButton::clicked, this, &CSePa_MaskControls::TXT_OnTextureClicked);

    layout->addSpacing(10);
    m_pTxtQuality = new GUI::CComboBox(page, false);
    // The widest item sets the width once, on first show.
    m_pTxtQuality->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_pTxtQuality->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_pTxtQuality->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window Texture Quality")));
    for (int q = 0; q < kQualityCount; ++q) m_pTxtQuality->addItem(tr(kQualities[std::size_t(q)]), QVariant(q));
    layout->addWidget(m_pTxtQuality);
    // currentIndexChanged also fires when code changes the index, which is why
    // UpdateTextureControls blocks the combo's signals while it sets the index.
    connect(m_pTxtQuality, &QComboBox::currentIndexChanged, this, &CSePa_MaskControls::TXT_OnQualityChanged);

    m_pTxtPickH = CreatePageButton(page, "SP_PickVerHorizon",
                                   QT_TR_NOOP("tooltip Selective Painter Window Texture Pick PerspectiveH"), true);
    m_pTxtHelperH = CreatePageButton(
        page, "SP_ShowVerHorizon", QT_TR_NOOP("tooltip Selective Painter Window Texture Pick PerspectiveH Helper"), true);
    m_pTxtPickV = CreatePageButton(page, "SP_PickHorHorizon",
                                   QT_TR_NOOP("tooltip Selective Painter Window Texture Pick PerspectiveV"), true);
    m_pTxtHelperV = CreatePageButton(
        page, "SP_ShowHorHorizon", QT_TR_NOOP("tooltip Selective Painter Window Texture Pick PerspectiveV Helper"), true);
    // These four connect toggled, which fires on every state change, including setChecked from
    // code, unlike the clicked connections on the composite page.
    connect(m_pTxtPickH, &QPushButton::toggled, this, &CSePa_MaskControls::TXT_OnPickPerspectiveH);
    connect(m_pTxtPickV, &QPushButton::toggled, this, &CSePa_MaskControls::TXT_OnPickPerspectiveV);
    connect(m_pTxtHelperH, &QPushButton::toggled, this, &CSePa_MaskControls::TXT_OnPickPerspectiveHelperH);
    connect(m_pTxtHelperV, &QPushButton::toggled, this, &CSePa_MaskControls::TXT_OnPickPerspectiveHelperV);

    const auto& rows = TextureSliderRows();
    for (int i = 0; i < kTxtSliderCount; ++i) {
        const SSliderRow& row = rows[std::size_t(i)];
        // The gap goes in front of the slider. Only the rows with pick set get their own
        // horizontal line.
        if (row.spacing > 0) layout->addSpacing(row.spacing);
        GUI::CSlider* slider = CreatePageSlider(page, row);
        m_TxtSliders[std::size_t(i)] = slider;
        if (row.pick == 0) {
            layout->addWidget(slider);
            continue;
        }
        // The perspective sliders stand between the button that starts their pick and the helper switch.
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        // Pick 1 uses the horizontal pair, any other nonzero value the vertical pair.
        line->addWidget(row.pick == 1 ? m_pTxtPickH : m_pTxtPickV);
        line->addSpacing(15);
        line->addWidget(slider);
        line->addSpacing(15);
        line->addWidget(row.pick == 1 ? m_pTxtHelperH : m_pTxtHelperV);
        layout->addLayout(line);
    }
    // The defaults row comes last, after all seventeen sliders.
    CreateDefaultsButton(layout, &m_pTxtDefaults);
}

// ---- Texture and quality -----------------------------------------------------------------------------------

void CSePa_MaskControls::TXT_OnTextureClicked()
{
    const SSePa_TypeParam* p = SelectedTypeParam();
    // Sends -1 when there is no record, that is, without a container.
    emit SigSelectTexture(p ? p->iTXT_TextureIdx : -1);
}

void CSePa_MaskControls::TXT_OnSelect(int textureIndex)
{
    LogPrintf("CSePa_MaskControls::TXT_OnSelect() -> Index: %d\n", textureIndex);
    CSePa_MaskContainer* masks = Masks();
    // Unlike the slider slots, this checks the selection and type itself, so a choice that arrives
    // while a non-texture mask is selected is dropped instead of going into a fallback record.
    if (!masks || !masks->IsSelectionValid() || masks->Selected().type != CSePa_MaskDescription::kTexture) return;
    // Stored as the selector reports it: the engine refuses a slot it does not hold.
    masks->GetParam(masks->Selected())->iTXT_TextureIdx = textureIndex;
    // kUpdateTypePages is added because the page's texture changed.
    Recalculate(kUpdateResult | kUpdateTypePages);
}

void CSePa_MaskControls::TXT_OnQualityChanged(int quality)
{
    LogPrintf("CSePa_MaskControls::TXT_OnQualityChanged() -> Quality: %d\n", quality);
    SSePa_TypeParam* p = SelectedTypeParam();
    if (!p) return;
    // quality is the combo index, which equals the item data 0..2.
    p->iTXT_TextureQuality = quality;
    Recalculate(kUpdateResult);
}

// ---- Value slots ---------------------------------------------------------------------------------------------

void CSePa_MaskControls::StoreTextureSlider(int row)
{
    SSePa_TypeParam* p = SelectedTypeParam();
    // As on the composite page: the row check guards direct calls, and the record is null only
    // without a container.
    if (!p || row < 0 || row >= kTxtSliderCount) return;
    // Writes the slider's factor into the field this row names, then recalculates the result.
    p->*(TextureSliderRows()[std::size_t(row)].field) = m_TxtSliders[std::size_t(row)]->GetFactor();
    Recalculate(kUpdateResult);
}

// Each slot forwards its own ETxtSlider row.
void CSePa_MaskControls::TXT_OnScale() { StoreTextureSlider(kTxtScale); }
void CSePa_MaskControls::TXT_OnScaleH() { StoreTextureSlider(kTxtScaleH); }
void CSePa_MaskControls::TXT_OnScaleV() { StoreTextureSlider(kTxtScaleV); }
void CSePa_MaskControls::TXT_OnOffsetH() { StoreTextureSlider(kTxtOffsetH); }
void CSePa_MaskControls::TXT_OnOffsetV() { StoreTextureSlider(kTxtOffsetV); }
void CSePa_MaskControls::TXT_OnSpecularity() { StoreTextureSlider(kTxtSpecularity); }
void CSePa_MaskControls::TXT_OnLuminance() { StoreTextureSlider(kTxtLuminance); }
void CSePa_MaskControls::TXT_OnContrast() { StoreTextureSlider(kTxtContrast); }
void CSePa_MaskControls::TXT_OnGammaR() { StoreTextureSlider(kTxtGammaR); }
void CSePa_MaskControls::TXT_OnGammaG() { StoreTextureSlider(kTxtGammaG); }
void CSePa_MaskControls::TXT_OnGammaB() { StoreTextureSlider(kTxtGammaB); }
void CSePa_MaskControls::TXT_OnImageStructure() { StoreTextureSlider(kTxtImageStructure); }
void CSePa_MaskControls::TXT_OnDistortH() { StoreTextureSlider(kTxtDistortH); }
void CSePa_MaskControls::TXT_OnDistortV() { StoreTextureSlider(kTxtDistortV); }
void CSePa_MaskControls::TXT_OnColorSource() { StoreTextureSlider(kTxtColorSource); }

void CSePa_MaskControls::TXT_OnPerspectiveH()
{
    LogPrintf("CSePa_MaskControls::TXT_OnPerspectiveH()\n");
    // Logs, then stores like the other sliders.
    StoreTextureSlider(kTxtPerspectiveH);
}

void CSePa_MaskControls::TXT_OnPerspectiveV()
{
    LogPrintf("CSePa_MaskControls::TXT_OnPerspectiveV()\n");
    StoreTextureSlider(kTxtPerspectiveV);
}

// ---- Perspective pick and helper grid ----------------------------------------------------------------------

void CSePa_MaskControls::TXT_OnPickPerspectiveH(bool state)
{
    LogPrintf("CSePa_MaskControls::TXT_OnPiclPerspectiveH(): %d\n", state ? 1 : 0);
    // Mode 1 while the horizontal pick button is down, 0 when it is released. SigUpdate(0) asks
    // for a refresh with no update flags set.
    emit SigPickPerspective(state ? 1 : 0);
    emit SigUpdate(0);
}

void CSePa_MaskControls::TXT_OnPickPerspectiveV(bool state)
{
    LogPrintf("CSePa_MaskControls::TXT_OnPickPerspectiveV(): %d\n", state ? 1 : 0);
    // Releasing either pick button sends 0, whichever mode the owner currently holds.
    emit SigPickPerspective(state ? 2 : 0);
    emit SigUpdate(0);
}

void CSePa_MaskControls::TXT_OnPickPerspectiveHelperH(bool state)
{
    LogPrintf("CSePa_MaskControls::TXT_OnPickPerspectiveHelperH(): %d\n", state ? 1 : 0);
    // Only the flag changes. PerspectiveHelperFlag reports it to the view; no record is written
    // and nothing recalculates.
    m_bHorHelper = state;
    emit SigUpdate(0);
}

void CSePa_MaskControls::TXT_OnPickPerspectiveHelperV(bool state)
{
    LogPrintf("CSePa_MaskControls::TXT_OnPickPerspectiveHelperV(): %d\n", state ? 1 : 0);
    m_bVerHelper = state;
    emit SigUpdate(0);
}

// ---- Update --------------------------------------------------------------------------------------------------

void CSePa_MaskControls::UpdateTextureParam()
{
    // m_TxtContent is cleared first, so every early return leaves no texture: no container or
    // valid selection, a record whose iCode is not kTexture + 1, or a negative texture index.
    m_TxtContent = SSePa_TextureRef();
    CSePa_MaskContainer* masks = Masks();
    if (!masks || !masks->IsSelectionValid()) return;
    const SSePa_TypeParam* p = masks->GetParam(masks->Selected());
    if (p->iCode != CSePa_MaskDescription::kTexture + 1) return;
    LogPrintf("CSePa_MaskControls::UpdateTextureParam()\n");
    // m_bTxtThumbnailCurrent is cleared only when there is a texture, so UpdateTextureControls
    // hands it to the thumbnail once.
    if (p->iTXT_TextureIdx >= 0) {
        m_TxtContent = SSePa_TextureRef::FromTexture(p->iTXT_TextureIdx, false, false);
        m_bTxtThumbnailCurrent = false;
    }
}

void CSePa_MaskControls::UpdateTextureControls(const SSePa_TypeParam& p, bool shown)
{
    // Empty content is re-sent on every call; a texture goes to the thumbnail only once after
    // UpdateTextureParam.
    if (m_TxtContent.iTextureIdx < 0) {
        m_pTxtThumbnail->SetTexture(SSePa_TextureRef());
    } else if (!m_bTxtThumbnailCurrent) {
        m_pTxtThumbnail->SetTexture(m_TxtContent);
        m_bTxtThumbnailCurrent = true;
    }

    {
        // Blocks currentIndexChanged, so showing the record's quality does not call
        // TXT_OnQualityChanged and recalculate. findData returns -1 for a quality outside 0..2,
        // which leaves no item selected.
        const QSignalBlocker block(m_pTxtQuality);
        m_pTxtQuality->setCurrentIndex(m_pTxtQuality->findData(QVariant(p.iTXT_TextureQuality)));
    }
    const auto& rows = TextureSliderRows();
    // All sliders are re-read on every call, whether the page is shown or not.
    for (int i = 0; i < kTxtSliderCount; ++i) m_TxtSliders[std::size_t(i)]->SetFactor(p.*(rows[std::size_t(i)].field), true);

    // Everything except the thumbnail needs a texture index >= 0. The helper buttons also need an
    // image view that reports IsLargeEnoughForHelper. Example: a texture is chosen but the view is
    // too small, so the pick buttons are enabled and the helper buttons disabled.
    const bool texture = shown && p.iTXT_TextureIdx >= 0;
    const CSePa_Image* view = Owner() ? Owner()->ImageView() : nullptr;
    const bool helper = texture && view && view->IsLargeEnoughForHelper();
    m_pTxtThumbnail->setEnabled(shown);
    m_pTxtQuality->setEnabled(texture);
    for (GUI::CSlider* slider : m_TxtSliders) slider->setEnabled(texture);
    m_pTxtPickH->setEnabled(texture);
    m_pTxtPickV->setEnabled(texture);
    m_pTxtHelperH->setEnabled(helper);
    m_pTxtHelperV->setEnabled(helper);

    // The pick buttons follow the owner's mode (0 without an owner), and the helper buttons follow
    // this panel's flags; all four are set on every call.
    const int pickMode = Owner() ? Owner()->PerspectivePickMode() : 0;
    GUI::SetCheckedSilently(m_pTxtPickH, pickMode == 1, true);
    GUI::SetCheckedSilently(m_pTxtPickV, pickMode == 2, true);
    GUI::SetCheckedSilently(m_pTxtHelperH, m_bHorHelper, true);
    GUI::SetCheckedSilently(m_pTxtHelperV, m_bVerHelper, true);

    // Enabled only with a texture and a record that differs from a fresh record with the same code
    // and index.
    m_pTxtDefaults->setEnabled(texture && p.Differs(SSePa_TypeParam(p.iCode, p.iIndex)));
}
