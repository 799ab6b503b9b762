/*
 * Builds the three compound rows of the RAW controls panel and keeps their buttons in step with
 * their state. Each constructor lays out a tight row of icon buttons and fixed gaps. The colour
 * and rotate pickers also add value controls the panel creates, spin boxes for items 1 to 3 and a
 * slider for item 67, and pass their changes on as SigControlUpdate. The grid control owns its two
 * sliders and reports through SigUpdate(4). ResetState restores member defaults without touching
 * widgets, and UpdateState pushes the members into the widgets.
 */
#include "raw_custom_controls.h"

#include "raw_module_controls.h"

#include "common/log.h"
#include "foundation/gui/push_buttons.h"
#include "foundation/gui/style_sheet.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QHBoxLayout* TightRow(QWidget* parent)
{
    // With no spacing and no margins, the row's widths come only from the fixed-size buttons and
    // the Gap widgets.
    auto* layout = new QHBoxLayout(parent);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QWidget* Gap(QWidget* parent, int width)
{
    // A zero-height widget of fixed width adds exactly that many pixels, even when the layout
    // stretches.
    auto* gap = new QWidget(parent);
    gap->setFixedSize(width, 0);
    return gap;
}

GUI::CPushButton* IconButton(QWidget* parent, const char* icon, const QString& toolTip, bool checkable)
{
    auto* button = new GUI::CPushButton(parent, false);
    button->setFixedSize(22, 22);
    // A missing theme icon falls back to an empty QIcon, so the button still shows, just without
    // an image.
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon), QIcon()));
    button->setFlat(true);
    button->setCheckable(checkable);
    button->setChecked(false);
    button->setToolTip(GUI::ToolTipText(toolTip));
    return button;
}

// Moves a button to a state it is told about, without announcing it again.
void SetCheckedSilently(QAbstractButton* button, bool bState)
{
    // Returning early when the state already matches avoids a setChecked call that would do
    // nothing.
    if (button->isChecked() == bState) return;
    // blockSignals returns the earlier blocking state; restoring that value instead of false keeps
    // a block set by a caller in place.
    const bool blocked = button->blockSignals(true);
    button->setChecked(bState);
    button->blockSignals(blocked);
}

}  // namespace

// 1920 x 1080 itself gives 1, 2560 x 1440 gives 3, and 3840 x 1080 gives 1, because both sides
// must exceed the limits.
int RawLineWidthFor(const QSize& screen) { return screen.width() > 1920 && screen.height() > 1080 ? 3 : 1; }

CRawModuleCustomControl::CRawModuleCustomControl(CRawModuleControls* pParent, int iGroup,
                                                 const SRawModuleCustomControlDesc& desc)
    : CRawModuleControl(iGroup, desc, pParent)
{
}

// ---- Colour picker ----

CRawModuleColorPicker::CRawModuleColorPicker(CRawModuleControls* pParent, int iGroup,
                                             const SRawModuleCustomControlDesc& desc)
    : CRawModuleCustomControl(pParent, iGroup, desc), m_pControls(pParent)
{
    QHBoxLayout* layout = TightRow(this);
    // The label's stretch factor of 1 takes the spare width, pushing the buttons and spin boxes to
    // the right edge.
    layout->addWidget(new QLabel(tr("Farbe"), this), 1, Qt::AlignLeft);

    m_pPipetteButton = IconButton(this, "Pipette", tr("tooltip Raw Adjust Window Weißabgleich Farbe Pipette"), true);
    layout->addWidget(m_pPipetteButton, 0, Qt::AlignRight);
    // When the user toggles the pipette, OnPickColor finds the button already in the new state and
    // only announces the pick.
    connect(m_pPipetteButton, &QAbstractButton::toggled, this, &CRawModuleColorPicker::OnPickColor);
    layout->addWidget(Gap(this, 22), 0, Qt::AlignRight);

    m_pResetButton = IconButton(this, "Reset", tr("tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen"), false);
    layout->addWidget(m_pResetButton, 0, Qt::AlignRight);
    connect(m_pResetButton, &QAbstractButton::clicked, this, &CRawModuleColorPicker::OnResetColor);
    layout->addWidget(Gap(this, 10), 0, Qt::AlignRight);

    // The panel may return null for an item; that channel then gets no widget, and UpdateState
    // reads it as 0.
    for (int item : {1, 2, 3}) {
        if (CRawModuleSpinBox* spinBox = m_pControls->CreateSpinBox(item, iGroup)) {
            layout->addWidget(spinBox, 0, Qt::AlignRight);
            connect(spinBox, &GUI::CSpinBoxExt::SigValueChanged, this, &CRawModuleColorPicker::OnControlUpdated);
        }
    }
    layout->addWidget(Gap(this, 5), 0, Qt::AlignRight);

    m_pColorLabel = new QLabel(this);
    m_pColorLabel->setFixedSize(20, 20);
    m_pColorLabel->setScaledContents(true);
    GUI::ApplyResolvedStyleSheet(m_pColorLabel, QStringLiteral("border: 2px solid; border-color: #STYLE_BACKGROUND+1;"));
    layout->addWidget(m_pColorLabel);
    // A 4 x 4 pixmap filled with one colour is enough because the label scales it to 20 x 20. It
    // is a plain pointer, deleted in the destructor.
    m_pColorPixmap = new QPixmap(4, 4);
    // Starting with black also sets m_Color, so UpdateState's comparison always has a defined
    // colour to check against.
    ShowColor(QColor(0, 0, 0, 255));

    setTabOrder(m_pResetButton, m_pPipetteButton);
}

CRawModuleColorPicker::~CRawModuleColorPicker() { delete m_pColorPixmap; }

GUI::CSpinBoxExt* CRawModuleColorPicker::ColorSpinBox(int iItem) const
{
    // The spin boxes are found among direct children, because adding them to this widget's layout
    // reparents them here. dynamic_cast skips the label, buttons and gaps.
    for (QObject* child : children())
        if (auto* spinBox = dynamic_cast<CRawModuleSpinBox*>(child); spinBox && spinBox->m_Desc.iItem == iItem)
            return spinBox;
    return nullptr;
}

void CRawModuleColorPicker::ShowColor(const QColor& color)
{
    m_Color = color;
    m_pColorPixmap->fill(m_Color);
    m_pColorLabel->setPixmap(*m_pColorPixmap);
}

void CRawModuleColorPicker::UpdateState()
{
    // Channels without a spin box stay 0. The reset button is enabled when any channel differs
    // from its default. For example, values 255, 128, 0 show orange, and the swatch is redrawn
    // only when the colour changed.
    int channel[3] = {0, 0, 0};
    bool awayFromReset = false;
    for (int i = 0; i < 3; ++i) {
        if (const GUI::CSpinBoxExt* spinBox = ColorSpinBox(i + 1)) {
            channel[i] = spinBox->value();
            awayFromReset = awayFromReset || !spinBox->IsAtDefault();
        }
    }
    const QColor color(channel[0], channel[1], channel[2], 255);
    if (color != m_Color) ShowColor(color);
    m_pResetButton->setEnabled(awayFromReset);
}

void CRawModuleColorPicker::OnSetColor(QColor Color)
{
    const int channel[3] = {Color.red(), Color.green(), Color.blue()};
    for (int i = 0; i < 3; ++i)
        if (GUI::CSpinBoxExt* spinBox = ColorSpinBox(i + 1)) spinBox->SetValue(channel[i], true);
    emit SigControlUpdate();
}

void CRawModuleColorPicker::OnResetColor()
{
    for (int item : {1, 2, 3})
        if (GUI::CSpinBoxExt* spinBox = ColorSpinBox(item)) spinBox->ResetToDefault(true);
    emit SigControlUpdate();
}

void CRawModuleColorPicker::OnPickColor(bool bState)
{
    SetCheckedSilently(m_pPipetteButton, bState);
    // Emits only for the button's own toggle. A call from the panel without a signal just moves
    // the button, so a state sent back never loops.
    if (sender() == m_pPipetteButton) emit SigPickColor(bState);
}

void CRawModuleColorPicker::OnControlUpdated() { emit SigControlUpdate(); }

// ---- Rotate picker ----

CRawModuleRotatePicker::CRawModuleRotatePicker(CRawModuleControls* pParent, int iGroup,
                                               const SRawModuleCustomControlDesc& desc)
    : CRawModuleCustomControl(pParent, iGroup, desc), m_pControls(pParent)
{
    QHBoxLayout* layout = TightRow(this);
    m_pHorizonButton = IconButton(this, "RAWhorizon", tr("tooltip Raw Adjust Window Verzeichnung Drehung Picker"), true);
    layout->addWidget(m_pHorizonButton, 0, Qt::AlignLeft);
    connect(m_pHorizonButton, &QAbstractButton::toggled, this, &CRawModuleRotatePicker::OnPickRotate);
    layout->addWidget(Gap(this, 15), 0, Qt::AlignLeft);

    // Item 67 is the rotation value; OnSetRotate later finds it through FindControl(67) and relies
    // on it being this slider.
    if (CRawModuleSlider* slider = m_pControls->CreateSlider(67, iGroup)) {
        layout->addWidget(slider);
        connect(slider, &GUI::CSlider::SigValueChanged, this, &CRawModuleRotatePicker::OnControlUpdated);
    }
    layout->addWidget(Gap(this, 15), 0, Qt::AlignRight);

    m_pCircleButton = IconButton(this, "RAWShowAngle",
                                 tr("tooltip Raw Adjust Window Verzeichnung Drehung Picker Rotate-Circle"), true);
    layout->addWidget(m_pCircleButton, 0, Qt::AlignRight);
    connect(m_pCircleButton, &QAbstractButton::toggled, this, &CRawModuleRotatePicker::OnRotateCircle);
}

void CRawModuleRotatePicker::ResetState()
{
    m_bShowCircle = true;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the empty QSize gives line width 1.
    m_iLineWidth = RawLineWidthFor(screen ? screen->geometry().size() : QSize());
}

// Only the circle button mirrors state; the horizon button follows the pick state through
// OnPickRotate.
void CRawModuleRotatePicker::UpdateState() { SetCheckedSilently(m_pCircleButton, m_bShowCircle); }

void CRawModuleRotatePicker::OnSetRotate(int iRotate)
{
    if (CRawModuleControlBase* control = m_pControls->FindControl(67))
        static_cast<CRawModuleSlider*>(control)->SetValue(iRotate, true);
    emit SigControlUpdate();
}

void CRawModuleRotatePicker::OnPickRotate(bool bState)
{
    SetCheckedSilently(m_pHorizonButton, bState);
    if (sender() == m_pHorizonButton) emit SigPickRotate(bState);
}

void CRawModuleRotatePicker::OnRotateCircle(bool bState)
{
    LogPrintf("CRawModuleRotatePicker::OnRotateCircle: %d\n", bState ? 1 : 0);
    m_bShowCircle = bState;
    // The circle setting is reported with update flag 4, the same flag the grid control sends for
    // its changes.
    emit SigUpdate(4);
}

void CRawModuleRotatePicker::OnControlUpdated() { emit SigControlUpdate(); }

// ---- Grid control ----

CRawModuleGridControl::CRawModuleGridControl(CRawModuleControls* pParent, int iGroup,
                                             const SRawModuleCustomControlDesc& desc)
    : CRawModuleCustomControl(pParent, iGroup, desc), m_pControls(pParent)
{
    QHBoxLayout* layout = TightRow(this);

    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    m_pGridButton = new GUI::CPushButton(this, false);
    // The button is twice as tall as wide so it spans both slider rows beside it.
    m_pGridButton->setFixedSize(26, 52);
    m_pGridButton->setFlat(true);
    m_pGridButton->setIcon(QIcon::fromTheme(QStringLiteral("RAWadjust_grid"), QIcon()));
    m_pGridButton->setCheckable(true);
    m_pGridButton->setChecked(false);
    m_pGridButton->setToolTip(GUI::ToolTipText(tr("tooltip Raw Adjust Window Grid")));
    buttonColumn->addWidget(m_pGridButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pGridButton, &QAbstractButton::toggled, this, &CRawModuleGridControl::OnGridEnable);
    layout->addLayout(buttonColumn);

    auto* sliderColumn = new QVBoxLayout;
    sliderColumn->setContentsMargins(0, 0, 0, 0);
    const auto makeRow = [&](const QString& caption, const QString& toolTip) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(Gap(this, 12), 0, Qt::AlignLeft);
        auto* slider = new GUI::CSlider(this, caption, QStringLiteral("-"), QStringLiteral("+"));
        slider->SetGrooveGradient(QStringLiteral("stop:0 #3f3f3f, stop:1 #dfdfdf"));
        slider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
        // Default and start value are both 0.5, matching ResetState's size and opacity, so a fresh
        // dialog shows the sliders at their defaults.
        slider->SetDefaultFromFactor(0.5f);
        slider->SetFactor(0.5f, true);
        slider->SetTracking(true);
        slider->setToolTip(GUI::ToolTipText(toolTip));
        row->addWidget(slider);
        sliderColumn->addLayout(row);
        return slider;
    };
    m_pSizeSlider = makeRow(tr("Größe"), tr("tooltip Raw Adjust Window Grid Size"));
    m_pOpacitySlider = makeRow(tr("Sichtbarkeit"), tr("tooltip Raw Adjust Window Grid Visibility"));
    connect(m_pSizeSlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleGridControl::OnGridSize);
    connect(m_pOpacitySlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleGridControl::OnGridOpacity);
    layout->addLayout(sliderColumn);
}

void CRawModuleGridControl::ResetState()
{
    // Changes only the members; the widgets change when UpdateState runs afterwards.
    m_bGrid = false;
    m_fGridSize = 0.5f;
    m_fGridOpacity = 0.5f;
}

void CRawModuleGridControl::UpdateState()
{
    SetCheckedSilently(m_pGridButton, m_bGrid);
    // Size and opacity can be changed only while the grid is on. Their stored factors are still
    // pushed, so they show the right values when enabled.
    m_pSizeSlider->SetEnabled(m_bGrid);
    m_pOpacitySlider->SetEnabled(m_bGrid);
    m_pSizeSlider->SetFactor(m_fGridSize, true);
    m_pOpacitySlider->SetFactor(m_fGridOpacity, true);
}

void CRawModuleGridControl::OnGridEnable(bool bState)
{
    m_bGrid = bState;
    emit SigUpdate(4);
}

void CRawModuleGridControl::OnGridSize()
{
    // Stores the slider's factor so UpdateState shows it later, then reports the change with flag
    // 4.
    m_fGridSize = m_pSizeSlider->GetFactor();
    emit SigUpdate(4);
}

void CRawModuleGridControl::OnGridOpacity()
{
    // Same as the size slider: keep the factor, then report with flag 4.
    m_fGridOpacity = m_pOpacitySlider->GetFactor();
    emit SigUpdate(4);
}
