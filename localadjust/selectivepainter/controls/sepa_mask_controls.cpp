/*
 * Builds and drives the selective painter's mask side panel. It is a fixed-width scroll area
 * around one group box, which holds the type buttons, the activation row, the intensity and
 * layer-effect controls, the mask operation buttons and a stack with one page per mask type. Every
 * control acts on whichever mask the owner's container has selected: direct edits write into that
 * buffer's parameter block, container operations store an undo first, and both end in Recalculate
 * or SigUpdate. Update, called from outside with flags, mirrors the selected mask back into the
 * widgets and enables each button from its active, occupied and copy state. Choosing a type
 * refills the sub-type selector, whose first entry then emits SigSelected and SigStopPainting.
 */
#include "sepa_mask_controls.h"

#include "../sepa_host.h"
#include "sepa_buffer.h"
#include "sepa_image.h"
#include "sepa_mask_container.h"
#include "sepa_painter.h"
#include "sepa_params.h"
#include "sepa_type_control_stack.h"

#include "common/log.h"
#include "dialogs/user_queries.h"
#include "postprocessing/dock/blend_modes.h"
#include "gui/combo_box.h"
#include "gui/push_buttons.h"
#include "gui/slider.h"
#include "gui/style_sheet.h"
#include "shortcuts/shortcut_manager.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// GetMaskName returns this name for any type, slot or id it cannot name.
constexpr char kUnknownName[] = "___UNKNOWN___";
// Rows the layer-effect drop-down shows before it starts to scroll.
constexpr int kLayerFXVisibleItems = 28;

// Theme icon name and untranslated tooltip key for one button; tr runs on the key at use, so the
// keys carry this class as their translation context.
struct SButtonText
{
    const char* icon;
    const char* tooltip;
};

// Indexed by type id, which CreateTypeButtons also uses as each button's id in the exclusive
// group.
constexpr std::array<SButtonText, CSePa_MaskDescription::kTypeCount> kTypeButtons{{
    {"SP_ModeEffects", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Type Select Standard")},
    {"SP_ModeComposite", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Type Select Composite")},
    {"SP_ModeTexture", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Type Select Texture")},
    {"SP_Mode3D", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Type Select 3D")},
}};

// Erode, dilate and smooth, each light and strong, in button and id order.
constexpr std::array<SButtonText, CSePa_MaskControls::kOperationCount> kOperations{{
    {"SP_ErodeSmall", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Erode Mask Light")},
    {"SP_ErodeLarge", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Erode Mask Strong")},
    {"SP_DilateSmall", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Dilate Mask Light")},
    {"SP_DilateLarge", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Dilate Mask Strong")},
    {"SP_SmoothLight", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Smooth Mask Light")},
    {"SP_SmoothStrong", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Smooth Mask Strong")},
}};

// Plain paste first, then maximum, minimum and maximum minus minimum: the id is the container's paste mode.
constexpr std::array<SButtonText, 4> kPastes{{
    {"SP_MaskPaste", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Paste Mask")},
    {"SP_MaskPaste_Max", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Paste Mask Max")},
    {"SP_MaskPaste_Min", QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Paste Mask Min")},
    {"SP_MaskPaste_MaxSubMin",
     QT_TRANSLATE_NOOP("CSePa_MaskControls", "tooltip Selective Painter Window Paste Mask MaxSubMin")},
}};

// The standard masks' names by slot.
constexpr std::array<const char*, 14> kStandardNames{{
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_originalblend"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_expose_pos"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_expose_neg"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_colorize_pos"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_colorize_neg"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_hueshift"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_sharpen"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_blur"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_details_pos"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_details_neg"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_contrast_pos"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_contrast_neg"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_redeyes"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_beauty"),
}};

// GetMaskName names a depth mask only when its id equals this value; any other depth id comes back
// as unknown.
constexpr int kDepthMapId = 300;

// A 5x5 solid swatch used as a sub-type selector item icon; with a fully transparent colour the
// icon keeps its size but shows nothing.
QIcon Marker(const QColor& colour)
{
    QPixmap pixmap(5, 5);
    pixmap.fill(colour);
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    return icon;
}

// Zero margins, so nested rows line up with the other contents of the group box.
QHBoxLayout* Row()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

// QIcon::fromTheme gives a null icon when the theme has no such name, so a wrong name shows an
// empty button rather than failing.
QIcon Theme(const char* name) { return QIcon::fromTheme(QString::fromLatin1(name)); }

}  // namespace

// The build calls run in visual order and append to the group's own layout, so the QVBoxLayout on
// m_pGroup must exist before the activation and intensity helpers run.
CSePa_MaskControls::CSePa_MaskControls(ISePa_Host* owner, QWidget* parent)
    : CSePa_ControlBase<CSePa_ScrollArea>(owner, parent)
{
    // Runs while the thumbnail pointers are still null, so it only resets the member values here.
    ResetState();
    m_InactiveMarker = Marker(QColor(0, 0, 0, 0));
    m_ActiveMarker = Marker(QColor(Qt::green));
    m_ActiveIcon = Theme("SP_MaskActive");
    m_InactiveIcon = Theme("SP_MaskInActive");
    // List position k in the standard selector shows slot m_StandardOrder[k]: position 1 shows
    // slot 12 and position 2 shows slot 13, while position 0 stays slot 0.
    m_StandardOrder = {0, 12, 13, 1, 2, 5, 3, 4, 7, 8, 9, 10, 11, 6};

    setFixedWidth(300);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the scroll bar always on, the viewport width stays the same whether or not the contents
    // overflow.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);

    auto* inner = new QWidget(this);
    auto* innerLayout = new QVBoxLayout(inner);
    // SetFixedSize makes the inner widget take its layout's size hint, so a taller type page grows
    // it and the area scrolls vertically.
    innerLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pGroup = new QGroupBox(tr("Mask control"), inner);
    m_pGroup->setFixedWidth(270);
    auto* groupLayout = new QVBoxLayout(m_pGroup);
    innerLayout->addWidget(m_pGroup);

    CreateTypeButtons(groupLayout);
    groupLayout->addSpacing(10);
    CreateActivationControls(m_pGroup);
    CreateIntensityControls(m_pGroup);
    CreateMaskOperationControls(groupLayout);
    groupLayout->addSpacing(10);
    CreateTypeControlStack(groupLayout);
    setWidget(inner);
}

CSePa_MaskControls::~CSePa_MaskControls() = default;

// ---- Building --------------------------------------------------------------------------------------------

void CSePa_MaskControls::CreateTypeButtons(QVBoxLayout* layout)
{
    // First pass: a type counts as available when it has at least one enabled mask, and the first
    // such type becomes the one the first show selects.
    std::array<bool, kTypeCount> available{};
    for (int type = 0; type < kTypeCount; ++type) {
        available[std::size_t(type)] = CSePa_MaskDescription::sEnabledCount(type) > 0;
        if (!available[std::size_t(type)]) continue;
        ++m_iAvailableTypes;
        if (m_iInitialType < 0) m_iInitialType = type;
    }
    QHBoxLayout* row = Row();
    m_pTypeGroup = new QButtonGroup(this);
    m_pTypeGroup->setExclusive(true);
    // idPressed delivers the button id, which is the type index, and fires on press rather than on
    // release.
    connect(m_pTypeGroup, &QButtonGroup::idPressed, this, [this](int type) { OnTypeSelected(type); });
    for (int type = 0; type < kTypeCount; ++type) {
        auto* button = new QPushButton(m_pGroup);
        button->setCheckable(true);
        button->setChecked(false);
        button->setFixedSize(44, 26);
        button->setIcon(Theme(kTypeButtons[std::size_t(type)].icon));
        button->setToolTip(GUI::ToolTipText(tr(kTypeButtons[std::size_t(type)].tooltip)));
        m_pTypeGroup->addButton(button, type);
        // Buttons show only when at least two types are available; with one type there is nothing
        // to choose. If only standard and texture are enabled, the count is 2, so those two show
        // and the others stay hidden.
        button->setVisible(m_iAvailableTypes >= 2 && available[std::size_t(type)]);
        row->addWidget(button);
        // Every type gets a stored button, hidden or not, so TypeButton and showEvent can index
        // any type.
        m_TypeButtons[std::size_t(type)] = button;
    }
    row->addStretch(1);
    layout->addLayout(row);
}

void CSePa_MaskControls::CreateActivationControls(QWidget* group)
{
    QHBoxLayout* row = Row();
    m_pActivate = new GUI::CPushButton(group, false);
    m_pActivate->setFixedSize(26, 26);
    m_pActivate->setCheckable(true);
    m_pActivate->setChecked(false);
    m_pActivate->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window Activate Mask")));
    row->addWidget(m_pActivate, 0, Qt::AlignLeft);

    m_pSubType = new GUI::CComboBox(group, false);
    m_pSubType->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_pSubType->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pSubType->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window Subtype Selector")));
    row->addWidget(m_pSubType);

    m_pRemove = new GUI::CPushButton(group, false);
    m_pRemove->setFixedSize(26, 26);
    m_pRemove->setIcon(Theme("SP_RemoveMask"));
    m_pRemove->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window Remove Mask")));
    row->addWidget(m_pRemove, 0, Qt::AlignRight);
    // The row joins the panel only when the group already has a box layout, which the constructor
    // creates before this call.
    if (auto* layout = qobject_cast<QBoxLayout*>(group->layout())) layout->addLayout(row);

    connect(m_pActivate, &QPushButton::clicked, this, &CSePa_MaskControls::OnActivate);
    // FillSubTypeList blocks this signal while it rebuilds the list and then calls the slot
    // itself.
    connect(m_pSubType, &QComboBox::currentIndexChanged, this, &CSePa_MaskControls::OnSubTypeSelected);
    connect(m_pRemove, &QPushButton::clicked, this, &CSePa_MaskControls::OnRemove);
}

void CSePa_MaskControls::CreateIntensityControls(QWidget* group)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    m_pIntensity = new GUI::CSlider(group, tr("Intensity"), QStringLiteral("-"), QStringLiteral("+"));
    m_pIntensity->SetGrooveGradient(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    m_pIntensity->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    m_pIntensity->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window Mask Intensity")));
    // The slider's reset value is the type parameter's default intensity, given as a factor of its
    // range.
    m_pIntensity->SetDefaultFromFactor(SSePa_TypeParam::sIntensityRange().DefaultRel());
    column->addWidget(m_pIntensity);

    m_pLayerFX = new GUI::CComboBox(group, false);
    m_pLayerFX->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_pLayerFX->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pLayerFX->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window Layer FX Selector")));
    // The blend-mode list is the same for every dock, so the selector is always filled.
    FillBlendModeCombo(m_pLayerFX);
    m_pLayerFX->setMaxVisibleItems(kLayerFXVisibleItems);
    column->addWidget(m_pLayerFX);
    if (auto* layout = qobject_cast<QBoxLayout*>(group->layout())) layout->addLayout(column);

    // Each slider change writes the new factor into the selected buffer and recalculates.
    connect(m_pIntensity, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::OnIntensity);
    connect(m_pLayerFX, &QComboBox::currentIndexChanged, this, &CSePa_MaskControls::OnLayerFXSelected);
}

// Appends a reset button to the given layout, 20 pixels below any existing items, and stores it
// through slot. A click resets the selected mask's type settings; a layout without a parent widget
// gets its button parented to this panel.
void CSePa_MaskControls::CreateDefaultsButton(QBoxLayout* layout, GUI::CPushButton** slot)
{
    if (!slot || !layout) return;
    if (layout->count() > 0) layout->addSpacing(20);
    QHBoxLayout* row = Row();
    QWidget* parent = layout->parentWidget() ? layout->parentWidget() : this;
    auto* button = new GUI::CPushButton(parent, false);
    button->setFixedSize(26, 26);
    button->setIcon(Theme("SP_ToDefault"));
    button->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window Defaults")));
    row->addWidget(button, 0, Qt::AlignLeft);
    layout->addLayout(row);
    connect(button, &QPushButton::clicked, this, &CSePa_MaskControls::Common_OnDefaults);
    *slot = button;
}

// Gets its icons from a name and the same name with "_disabled" appended, e.g. "SP_Undo" and
// "SP_Undo_disabled". The tooltip key goes through tr, so it must be marked in this class's
// context.
GUI::CPushButton* CSePa_MaskControls::OperationButton(QWidget* parent, const char* icon, const char* tooltip)
{
    auto* button = new GUI::CPushButton(parent, false);
    button->setFixedSize(26, 26);
    const QString name = QString::fromLatin1(icon);
    button->SetIcons(QIcon::fromTheme(name), QIcon::fromTheme(name + QStringLiteral("_disabled")));
    button->setToolTip(GUI::ToolTipText(tr(tooltip)));
    return button;
}

void CSePa_MaskControls::CreateMaskOperationControls(QVBoxLayout* layout)
{
    layout->addSpacing(10);
    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);

    // First row: undo on the left, invert and clear on the right.
    QHBoxLayout* first = Row();
    m_pUndo = OperationButton(m_pGroup, "SP_Undo", QT_TR_NOOP("tooltip Selective Painter Window Undo"));
    first->addWidget(m_pUndo, 0, Qt::AlignLeft);
    first->addStretch(1);
    m_pInvert = OperationButton(m_pGroup, "SP_MaskInvert", QT_TR_NOOP("tooltip Selective Painter Window Invert Mask"));
    m_pClear = OperationButton(m_pGroup, "SP_MaskClear", QT_TR_NOOP("tooltip Selective Painter Window Clear Mask"));
    first->addWidget(m_pInvert, 0, Qt::AlignRight);
    first->addWidget(m_pClear, 0, Qt::AlignRight);
    rows->addLayout(first);
    connect(m_pUndo, &QPushButton::clicked, this, &CSePa_MaskControls::OnUndo);
    connect(m_pInvert, &QPushButton::clicked, this, &CSePa_MaskControls::OnInvert);
    connect(m_pClear, &QPushButton::clicked, this, &CSePa_MaskControls::OnClear);

    QHBoxLayout* second = Row();
    // Second row, ids 0 to 5: 0 right-aligned, 1 left, stretch, 2 right, 3 left, stretch, 4 right,
    // 5 left. This gives three pairs of light and strong buttons.
    for (int id = 0; id < kOperationCount; ++id) {
        GUI::CPushButton* button = OperationButton(m_pGroup, kOperations[std::size_t(id)].icon,
                                                   kOperations[std::size_t(id)].tooltip);
        // Pairs: the first right-aligned, the second left-aligned, space between the pairs.
        if (id % 2 == 0 && id > 0) second->addStretch(1);
        second->addWidget(button, 0, id % 2 == 0 ? Qt::AlignRight : Qt::AlignLeft);
        // The id is captured by value; OnOperation splits it into operation and strength.
        connect(button, &QPushButton::clicked, this, [this, id] { OnOperation(id); });
        m_Operations[std::size_t(id)] = button;
    }
    rows->addLayout(second);

    QHBoxLayout* third = Row();
    m_pCopy = OperationButton(m_pGroup, "SP_MaskCopy", QT_TR_NOOP("tooltip Selective Painter Window Copy Mask"));
    third->addWidget(m_pCopy, 0, Qt::AlignLeft);
    connect(m_pCopy, &QPushButton::clicked, this, &CSePa_MaskControls::OnCopy);
    // Third row: copy, the four paste modes, stretch, then save and load. The captured mode is the
    // paste mode handed to the container.
    for (int mode = 0; mode < int(kPastes.size()); ++mode) {
        GUI::CPushButton* button =
            OperationButton(m_pGroup, kPastes[std::size_t(mode)].icon, kPastes[std::size_t(mode)].tooltip);
        third->addWidget(button, 0, Qt::AlignLeft);
        connect(button, &QPushButton::clicked, this, [this, mode] { OnPaste(mode); });
        (mode == 0 ? m_PlainPaste : m_CombiningPaste).append(button);
    }
    third->addStretch(1);
    m_pSave = OperationButton(m_pGroup, "SP_save_mask", QT_TR_NOOP("tooltip Selective Painter Window Save Mask"));
    m_pLoad = OperationButton(m_pGroup, "SP_load_mask", QT_TR_NOOP("tooltip Selective Painter Window Load Mask"));
    third->addWidget(m_pSave, 0, Qt::AlignRight);
    third->addWidget(m_pLoad, 0, Qt::AlignRight);
    connect(m_pSave, &QPushButton::clicked, this, &CSePa_MaskControls::OnSave);
    connect(m_pLoad, &QPushButton::clicked, this, &CSePa_MaskControls::OnLoad);
    rows->addLayout(third);

    layout->addLayout(rows);
}

void CSePa_MaskControls::CreateTypeControlStack(QVBoxLayout* layout)
{
    // Stack pages are added one per type in type order, and m_TypePageLayouts keeps each page's
    // layout for later filling.
    m_pTypeStack = new CSePa_TypeControlStack(this);
    // The empty page continues the group box's gradient behind it.
    m_pTypeStack->EmptyPage()->SetHost(m_pGroup);
    m_pTypeStack->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    layout->addWidget(m_pTypeStack);
    // The enter and leave signals reach the image view only when the owner already has one at
    // construction.
    if (CSePa_Image* view = Owner() ? Owner()->ImageView() : nullptr) {
        connect(m_pTypeStack, &CSePa_TypeControlStack::SigEnter, view, &CSePa_Image::OnShowOnMaskControls);
        connect(m_pTypeStack, &CSePa_TypeControlStack::SigLeave, view, &CSePa_Image::OnHideOnMaskControls);
    }
    for (int type = 0; type < kTypeCount; ++type) {
        auto* page = new QWidget(m_pTypeStack);
        page->setObjectName(QStringLiteral("TypeControl"));
        auto* pageLayout = new QVBoxLayout(page);
        // The ignored vertical policy lets each page take the height the stack gives it rather
        // than its own hint.
        page->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored);
        // The composite and texture pages are filled with their controls; the others stay empty.
        if (type == CSePa_MaskDescription::kComposite) CreateCompositeControls(pageLayout);
        else if (type == CSePa_MaskDescription::kTexture) CreateTextureControls(pageLayout);
        else pageLayout->setContentsMargins(0, 0, 0, 0);
        m_pTypeStack->addWidget(page);
        m_TypePageLayouts[std::size_t(type)] = pageLayout;
    }
}

// ---- Access ----------------------------------------------------------------------------------------------

int CSePa_MaskControls::CurrentType() const { return m_pTypeStack->Type(); }

// These index accessors return null for any index outside their array.
QPushButton* CSePa_MaskControls::TypeButton(int type) const
{
    return type >= 0 && type < kTypeCount ? m_TypeButtons[std::size_t(type)] : nullptr;
}

GUI::CPushButton* CSePa_MaskControls::OperationButton(int id) const
{
    return id >= 0 && id < kOperationCount ? m_Operations[std::size_t(id)] : nullptr;
}

QVBoxLayout* CSePa_MaskControls::TypePageLayout(int type) const
{
    return type >= 0 && type < kTypeCount ? m_TypePageLayouts[std::size_t(type)] : nullptr;
}

// Null without an owner; every handler below checks for that before acting.
CSePa_MaskContainer* CSePa_MaskControls::Masks() const { return Owner() ? Owner()->MaskContainer() : nullptr; }

// With no valid selection it asks for a default-constructed description rather than returning
// null.
SSePa_TypeParam* CSePa_MaskControls::SelectedTypeParam() const
{
    CSePa_MaskContainer* masks = Masks();
    if (!masks) return nullptr;
    return masks->GetParam(masks->IsSelectionValid() ? masks->Selected() : CSePa_MaskDescription());
}

SSePa_MaskBufferParam* CSePa_MaskControls::SelectedBufferParam() const
{
    CSePa_MaskContainer* masks = Masks();
    if (!masks) return nullptr;
    // An unprepared container still hands out the selected mask; a value written then must not reach it.
    return masks->GetBuffer(masks->IsSelectionValid() ? masks->Selected() : CSePa_MaskDescription())->GetParam();
}

// Registers "undo" in the painter's category. Activation clicks m_pUndo, and
// QAbstractButton::click does nothing on a disabled button, so the shortcut follows the same
// enable rule as the button.
void CSePa_MaskControls::InitShortcuts(CShortcutManager* manager)
{
    if (!manager) return;
    manager->SetCategory(QStringLiteral("SelectivePainter"));
    if (QShortcut* shortcut = manager->CreateShortcut(this, QStringLiteral("undo")))
        connect(shortcut, &QShortcut::activated, m_pUndo, &QPushButton::click);
}

// Standard masks are named by slot. Composite and texture masks are numbered by their position
// among the enabled ids, plus one: position 2 gives "mask_composite_3".
QString CSePa_MaskControls::GetMaskName(int type, int subType) const
{
    const QString unknown = QString::fromLatin1(kUnknownName);
    // A slot outside zero to capacity minus one has no id.
    if (CSePa_MaskDescription::sCapacity(type) <= subType || subType < 0) return unknown;
    const int id = CSePa_MaskDescription::sIdAt(type, subType);
    if (id < 0 || !CSePa_MaskDescription::sIsEnabled(type, id)) return unknown;
    const int position = CSePa_MaskDescription::sIndexOf(type, id);
    switch (type) {
    case CSePa_MaskDescription::kStandard:
        // Slots beyond the 14 known names fall back to the unknown name.
        return subType < int(kStandardNames.size()) ? tr(kStandardNames[std::size_t(subType)]) : unknown;
    case CSePa_MaskDescription::kComposite:
        return tr("mask_composite_%1").arg(position + 1);
    case CSePa_MaskDescription::kTexture:
        return tr("mask_texture_%1").arg(position + 1);
    case CSePa_MaskDescription::kDepth:
        return id == kDepthMapId ? tr("mask_3d_depth_map") : unknown;
    default:
        return unknown;
    }
}

// ---- Types and sub-masks ---------------------------------------------------------------------------------

void CSePa_MaskControls::showEvent(QShowEvent* event)
{
    // Every show, not just the first, re-checks the initial type's button and forces the
    // selection. The selector is refilled and its first sub-mask selected each time; with no
    // available type nothing is selected.
    if (m_iInitialType >= 0 && m_iInitialType < kTypeCount) {
        m_TypeButtons[std::size_t(m_iInitialType)]->setChecked(true);
        OnTypeSelected(m_iInitialType, true);
    }
    CSePa_ControlBase<CSePa_ScrollArea>::showEvent(event);
}

void CSePa_MaskControls::OnTypeSelected(int type) { OnTypeSelected(type, false); }

// force skips the same-type early return, which showEvent needs because the stack may already be
// on that type.
void CSePa_MaskControls::OnTypeSelected(int type, bool force)
{
    if (type < 0 || type >= kTypeCount) return;
    if (!force && type == m_pTypeStack->Type()) return;
    LogPrintf("CSePa_MaskControls::OnTypeSelected() -> %d - Forced: %s\n", type, force ? "Yes" : "No");
    // The stack's type is set first, because FillSubTypeList and InitTypeControls read the type
    // back from the stack.
    m_pTypeStack->SetType(type);
    FillSubTypeList();
    InitTypeControls();
    // kUpdateTypePages makes Update render the type's thumbnails again.
    emit SigUpdate(kUpdateTypePages);
}

void CSePa_MaskControls::FillSubTypeList()
{
    // blockSignals returns the previous state, and the end restores it, so an outer block stays in
    // force.
    const bool blocked = m_pSubType->blockSignals(true);
    m_pSubType->clear();
    const int type = CurrentType();
    if (type >= 0 && type < kTypeCount) {
        const int count = CSePa_MaskDescription::sCapacity(type);
        // Allows as many visible rows as the type has slots, so the list shows whole even before
        // disabled ids are skipped.
        m_pSubType->setMaxVisibleItems(count);
        for (int k = 0; k < count; ++k) {
            // Item data holds the slot, not the list position. At standard position 1 the data is
            // 12; for other types position and slot match.
            const int subType = type == CSePa_MaskDescription::kStandard ? m_StandardOrder.value(k, k) : k;
            const int id = CSePa_MaskDescription::sIdAt(type, subType);
            if (id < 0 || !CSePa_MaskDescription::sIsEnabled(type, id)) continue;
            m_pSubType->addItem(QIcon(), GetMaskName(type, subType), QVariant(uint(subType)));
        }
    }
    // On an empty list no selection is emitted, so the container keeps whatever it had selected.
    if (m_pSubType->count() > 0) {
        m_pSubType->setCurrentIndex(0);
        // Called directly: the selector's own signal is blocked, so the selection runs once.
        OnSubTypeSelected(0);
    }
    m_pSubType->blockSignals(blocked);
}

void CSePa_MaskControls::OnSubTypeSelected(int index)
{
    const int type = CurrentType();
    if (type < 0 || type >= kTypeCount || index < 0 || index >= m_pSubType->count()) return;
    // The description comes from the item's stored slot, so a reordered or filtered list still
    // selects the right mask.
    const CSePa_MaskDescription description(type, int(m_pSubType->itemData(index).toUInt()));
    LogPrintf("OCSePa_MaskControls::OnSubTypeSelected() -> Type: %d   Index: %d\n", type,
              CSePa_MaskDescription::sIndexOf(description.type, description.id));
    // Selection is announced before painting is stopped.
    emit SigSelected(description);
    emit SigStopPainting();
}

void CSePa_MaskControls::InitTypeControls()
{
    // The newly chosen type's thumbnail starts empty; the update that follows fills it again.
    const int type = CurrentType();
    if (type == CSePa_MaskDescription::kComposite && m_pComThumbnail) {
        m_ComContent = SSePa_TextureRef();
        m_pComThumbnail->SetImage(m_ComContent);
    } else if (type == CSePa_MaskDescription::kTexture && m_pTxtThumbnail) {
        m_TxtContent = SSePa_TextureRef();
        m_pTxtThumbnail->SetTexture(m_TxtContent);
    }
    LogPrintf("CSePa_MaskControls::InitTypeControls() -> Num available layer FX: %d\n", m_pLayerFX->CountSelectable());
}

void CSePa_MaskControls::ResetState()
{
    // Both thumbnails are marked as not current and emptied, and both helper flags go back on.
    m_bComThumbnailCurrent = false;
    m_bTxtThumbnailCurrent = false;
    m_ComContent = SSePa_TextureRef();
    m_TxtContent = SSePa_TextureRef();
    m_bHorHelper = true;
    m_bVerHelper = true;
    // The constructor runs this before the pages and their thumbnails exist.
    if (m_pComThumbnail) m_pComThumbnail->SetImage(m_ComContent);
    if (m_pTxtThumbnail) m_pTxtThumbnail->SetTexture(m_TxtContent);
}

// ---- Update ----------------------------------------------------------------------------------------------

void CSePa_MaskControls::Update(quint32 flags)
{
    const int type = CurrentType();
    CSePa_MaskContainer* masks = Masks();
    if (masks && type >= 0 && type < kTypeCount) {
        // Each listed sub-mask gets the green marker only when its buffer exists and is active; a
        // buffer the container does not find counts as inactive.
        for (int i = 0; i < m_pSubType->count(); ++i) {
            const int id = CSePa_MaskDescription::sIdAt(type, int(m_pSubType->itemData(i).toUInt()));
            if (id < 0 || !CSePa_MaskDescription::sIsEnabled(type, id)) continue;
            const TSePa_MaskBuffer* mask = masks->FindBuffer(CSePa_MaskDescription::FromId(type, id));
            const bool active = mask && mask->GetParam()->bActive;
            m_pSubType->setItemIcon(i, active ? m_ActiveMarker : m_InactiveMarker);
        }
    }
    // Only a new type, image or texture renders a thumbnail again, never the updates of a stroke.
    if (flags & kUpdateTypePages) {
        UpdateImageParam();
        UpdateTextureParam();
    }
    UpdateFromMask();
    ISePa_Host* owner = Owner();
    // The whole panel is disabled while the central controls show another page or a perspective
    // pick is running; with no owner it stays enabled.
    setEnabled(!owner || (owner->CentralPage() == 0 && owner->PerspectivePickMode() == 0));
}

void CSePa_MaskControls::UpdateSubTypeAvailability()
{
    CSePa_MaskContainer* masks = Masks();
    const int type = CurrentType();
    if (!masks || type < 0 || type >= kTypeCount) return;
    // An entry stays selectable when it is a main mask or when its main mask is active. A sub-mask
    // therefore cannot be chosen until its main mask is switched on.
    for (int i = 0; i < m_pSubType->count(); ++i) {
        const CSePa_MaskDescription description(type, int(m_pSubType->itemData(i).toUInt()));
        const SSePa_MaskBufferParam* own = masks->GetBuffer(description)->GetParam();
        m_pSubType->SetItemEnabled(i, own->bMain || masks->GetMainBufferParam(description)->bActive);
    }
}

void CSePa_MaskControls::UpdateFromMask()
{
    // With no container or no selected parameter, a default-constructed block drives every
    // control.
    static const SSePa_MaskBufferParam kNoMask;
    CSePa_MaskContainer* masks = Masks();
    const CSePa_MaskDescription selected = masks ? masks->Selected() : CSePa_MaskDescription();
    const SSePa_MaskBufferParam* selectedParam = SelectedBufferParam();
    const SSePa_MaskBufferParam& b = selectedParam ? *selectedParam : kNoMask;
    const bool active = b.bActive;
    // shown follows the selected mask's main buffer and gates the type page, the intensity and the
    // layer-effect controls.
    const bool shown = masks ? masks->GetMainBufferParam(selected)->bActive : false;
    // A mask counts as occupied only while it is also active, so deactivating disables copy,
    // clear, save and the shaping operations.
    const bool occupied = active && b.bOccupied;

    {
        // The blocker silences the button only while its check state is mirrored from the mask.
        const QSignalBlocker block(m_pActivate);
        m_pActivate->setChecked(active);
    }
    m_pActivate->setIcon(active ? m_ActiveIcon : m_InactiveIcon);
    m_pIntensity->SetFactor(b.fIntensityRel, true);
    m_pRemove->setEnabled(active);
    UpdateSubTypeAvailability();
    m_pTypeStack->ShowTypePage(shown);

    m_pActivate->setEnabled(true);
    m_pIntensity->setEnabled(shown);
    m_pLayerFX->setEnabled(shown);
    {
        // A value without an entry (an older or edited project) shows no entry rather than a stale one.
        const QSignalBlocker block(m_pLayerFX);
        m_pLayerFX->setCurrentIndex(m_pLayerFX->findData(QVariant(b.iLayerFX)));
    }

    // hasCopy is false without a container, so the combining-paste test below never reaches a null
    // container.
    const bool hasCopy = masks && masks->HasCopy();
    m_pCopy->setEnabled(occupied);
    for (QPushButton* button : m_PlainPaste) button->setEnabled(hasCopy);
    // Combining pastes need an occupied target, a copy, and a copy taken from a different mask; a
    // plain paste needs only a copy.
    for (QPushButton* button : m_CombiningPaste) button->setEnabled(occupied && hasCopy && !masks->IsCopyOfSelection());
    // Undo is offered only on an active mask that has an undo step; load stays enabled always.
    m_pUndo->setEnabled(active && masks && masks->HasUndo());

    for (GUI::CPushButton* button : m_Operations) button->setEnabled(occupied);
    m_pClear->setEnabled(occupied);
    m_pSave->setEnabled(occupied);
    m_pInvert->setEnabled(active);
    m_pLoad->setEnabled(true);

    // Standard shows intensity alone, composite and texture show both selectors and refresh their
    // page controls, and depth shows neither.
    switch (CurrentType()) {
    case CSePa_MaskDescription::kStandard:
        m_pIntensity->setVisible(true);
        m_pLayerFX->setVisible(false);
        break;
    case CSePa_MaskDescription::kComposite:
        m_pIntensity->setVisible(true);
        m_pLayerFX->setVisible(true);
        if (const SSePa_TypeParam* p = SelectedTypeParam()) UpdateCompositeControls(*p, shown);
        break;
    case CSePa_MaskDescription::kTexture:
        m_pIntensity->setVisible(true);
        m_pLayerFX->setVisible(true);
        if (const SSePa_TypeParam* p = SelectedTypeParam()) UpdateTextureControls(*p, shown);
        break;
    case CSePa_MaskDescription::kDepth:
        m_pIntensity->setVisible(false);
        m_pLayerFX->setVisible(false);
        break;
    default:
        break;
    }
}

// ---- Activation, intensity and layer effect --------------------------------------------------------------

void CSePa_MaskControls::Recalculate(quint32 flags)
{
    // The painter recalculates with a default-constructed brush area before the flags go out;
    // without a painter only the signal is emitted.
    if (CSePa_Painter* painter = Owner() ? Owner()->Painter() : nullptr) painter->CalcResult(SSePa_BrushArea());
    emit SigUpdate(flags);
}

void CSePa_MaskControls::OnActivate()
{
    SSePa_MaskBufferParam* b = SelectedBufferParam();
    if (!b) return;
    // By the time clicked fires, the check state has already toggled, so it holds the new value.
    b->bActive = m_pActivate->isChecked();
    Recalculate(kUpdateResult);
}

void CSePa_MaskControls::OnIntensity()
{
    SSePa_MaskBufferParam* b = SelectedBufferParam();
    if (!b) return;
    b->fIntensityRel = m_pIntensity->GetFactor();
    Recalculate(kUpdateResult);
}

void CSePa_MaskControls::OnLayerFXSelected(int index)
{
    const int type = CurrentType();
    if (type < 0 || type >= kTypeCount || index < 0 || index >= m_pLayerFX->count()) return;
    SSePa_MaskBufferParam* b = SelectedBufferParam();
    if (!b) return;
    // The item data is the blend mode value, stored in the buffer as an int.
    const uint fx = m_pLayerFX->itemData(index).toUInt();
    LogPrintf("OCSePa_MaskControls::OnLayerFXSelected() -> Index: %d   FX: %u\n", index, fx);
    b->iLayerFX = int(fx);
    Recalculate(kUpdateResult);
}

// ---- Mask operations -------------------------------------------------------------------------------------

void CSePa_MaskControls::OnOperation(int id)
{
    if (id < 0 || id >= kOperationCount) return;
    // id 3 gives operation 1 strong (dilate strong in kOperations order); id 4 gives operation 2
    // light.
    PerformOperation(id / 2, id % 2 == 1);
}

void CSePa_MaskControls::PerformOperation(int operation, bool strong)
{
    CSePa_MaskContainer* masks = Masks();
    if (!masks) return;
    // The undo step is stored even when the operation then fails and nothing is recalculated.
    masks->StoreUndo();
    if (masks->PerformOnSelectedMask(operation, strong)) Recalculate(kUpdateResult);
}

void CSePa_MaskControls::OnInvert()
{
    CSePa_MaskContainer* masks = Masks();
    if (!masks) return;
    masks->StoreUndo();
    masks->InvertSelectedMask();
    Recalculate(kUpdateResult);
}

void CSePa_MaskControls::OnClear()
{
    CSePa_MaskContainer* masks = Masks();
    if (!masks) return;
    masks->StoreUndo();
    masks->ClearSelectedMask();
    Recalculate(kUpdateResult);
}

void CSePa_MaskControls::OnUndo()
{
    CSePa_MaskContainer* masks = Masks();
    if (!masks) return;
    // A failed undo still emits SigUpdate(0), so the buttons are refreshed.
    if (masks->UndoSelectedMask()) Recalculate(kUpdateResult);
    else emit SigUpdate(0);
}

void CSePa_MaskControls::OnCopy()
{
    CSePa_MaskContainer* masks = Masks();
    if (!masks) return;
    // Copying leaves the result unchanged, so there is no recalculation; the update only enables
    // the paste buttons.
    masks->CopySelectedMask();
    emit SigUpdate(0);
}

void CSePa_MaskControls::OnPaste(int copyMode)
{
    CSePa_MaskContainer* masks = Masks();
    if (!masks) return;
    masks->StoreUndo();
    // Modes 0 to 3 match kPastes; an out-of-range mode or a failed paste ends in a plain update,
    // with the undo step already stored.
    if (copyMode >= 0 && copyMode <= 3 && masks->PasteToSelectedMask(copyMode)) Recalculate(kUpdateResult);
    else emit SigUpdate(0);
}

void CSePa_MaskControls::OnSave()
{
    CSePa_MaskContainer* masks = Masks();
    if (!masks) return;
    // Saving does not change the mask, so only the buttons are refreshed.
    masks->SaveSelectedMask();
    emit SigUpdate(0);
}

void CSePa_MaskControls::OnLoad()
{
    CSePa_MaskContainer* masks = Masks();
    if (!masks) return;
    masks->StoreUndo();
    // A failed load leaves the stored undo step and only refreshes the buttons.
    if (masks->LoadToSelectedMask()) Recalculate(kUpdateResult);
    else emit SigUpdate(0);
}

// ---- Removing and resetting ------------------------------------------------------------------------------

void CSePa_MaskControls::OnRemove()
{
    CSePa_MaskContainer* masks = Masks();
    // Removal needs a valid selection; the query text differs for a main mask and a sub-mask.
    if (!masks || !masks->IsSelectionValid()) return;
    const CSePa_MaskDescription selected = masks->Selected();
    SSePa_MaskBufferParam* b = masks->GetBuffer(selected)->GetParam();
    const QString text = b->bMain ? tr("Soll die Maske inklusive aller Einstellungen gelöscht werden?")
                                  : tr("Soll die untergeordnete Maske wirklich gelöscht werden?");
    // Declining the query returns before anything is changed.
    if (!GUI::SecurityQuery(this, tr("Maske Löschen"), text, tr("Ja"), tr("Nein"), true, true)) return;
    RemoveImage();
    ResetState();
    // The undo history is invalidated before the clear, so the removed mask cannot be brought back
    // by undo.
    masks->InvalidateUndo();
    masks->ClearSelectedMask();
    b->bOccupied = false;
    b->bActive = false;
    // Intensity returns to a factor of 1 and the layer effect to the value 0.
    b->fIntensityRel = 1.0f;
    b->iLayerFX = 0;
    // Only a main mask also resets its type's settings; a sub-mask leaves them for its siblings.
    if (b->bMain) masks->GetParam(selected)->Reset();
    Recalculate(kUpdateResult);
}

void CSePa_MaskControls::Common_OnDefaults()
{
    LogPrintf("CSePa_MaskControls::Common_OnDefaults()\n");
    CSePa_MaskContainer* masks = Masks();
    if (!masks || !masks->IsSelectionValid()) return;
    if (!GUI::SecurityQuery(this, tr("Einstellungen zurücksetzen"),
                            tr("Sollen die Einstellungen für diesen Bereich wirklich zurückgesetzt werden?"), tr("Ja"),
                            tr("Nein"), true, true))
        return;
    // Only the type settings of the selected mask go back to their defaults; the painted buffer
    // and its flags stay as they are.
    masks->GetParam(masks->Selected())->SetDefaults();
    Recalculate(kUpdateResult);
}
