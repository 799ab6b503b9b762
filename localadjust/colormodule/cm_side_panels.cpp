/*
 * Builds the colour module's side panels and connects their widgets. Each panel passes its changes
 * upward as SigUpdate bit sets. The radar, histogram, display and page panels each have a
 * Refresh(flags) that brings their widgets back in line with the module and its image. Those four
 * derive from CModulePanel and end every Refresh with ApplyPickingLock, so they grey out while the
 * module reports a pick; the image controls use a different frame class and never lock. The
 * display state (real-time switch, overlay colour indices) lives in CDisplayControls and changes
 * only through its slots. A null module is allowed: the steps that touch it are guarded.
 */
#include "cm_side_panels.h"

#include "cm_color_module.h"
#include "cm_image.h"
#include "cm_update_flags.h"

#include "gui/color_element.h"
#include "gui/push_buttons.h"
#include "gui/slider.h"
#include "helper/maths.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QVBoxLayout>

namespace ColorModule {

// ---- CModulePanel ---------------------------------------------------------------------------------------------

CModulePanel::CModulePanel(QWidget* parent, CColorModule* module)
    : GUI::CGlobalSectionFrame(parent), m_pModule(module), m_bHasModule(module != nullptr)
{
}

// The order of the two operands matters: with no module the first one is already true, so
// m_pModule is never dereferenced. Each Refresh below calls this as its last step.
void CModulePanel::ApplyPickingLock() { setEnabled(!m_bHasModule || !m_pModule->IsPicking()); }

// ---- CImageControls --------------------------------------------------------------------------------------------

CImageControls::CImageControls(QWidget* parent, CColorModule* module)
    : GUI::CLocalSectionFrame(parent), m_pModule(module), m_bHasModule(module != nullptr)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(4, 4, 4, 4);
    m_pImage = new CImage(this, module);
    m_pImage->setMinimumSize(200, 150);
    // Stretch factor 1 gives the image all spare height; the abort button below keeps its natural
    // size and stays centred.
    box->addWidget(m_pImage, 1);
    m_pPickWidget = new GUI::CPushButton(tr("Auswahl abbrechen"), this, false);
    m_pPickWidget->setToolTip(tr("tooltip Color Adjust Window Abort Pick"));
    // Starts disabled; nothing in this file enables it, and other code reaches it through
    // GetPickWidget.
    m_pPickWidget->setEnabled(false);
    box->addWidget(m_pPickWidget, 0, Qt::AlignHCenter);
    // Image changes go out unchanged through OnUpdate, so whoever owns the panel only has to
    // listen to the panel.
    connect(m_pImage, &CImage::SigUpdate, this, &CImageControls::OnUpdate);
}

void CImageControls::OnUpdate(uint flags) { emit SigUpdate(flags); }

// ---- CRadarControls --------------------------------------------------------------------------------------------

CRadarControls::CRadarControls(QWidget* parent, CColorModule* module) : CModulePanel(parent, module)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    m_pRadar = new CRadarImage(this, module);
    box->addWidget(m_pRadar, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    m_pZoom = new GUI::CSlider(this, tr("Zoom"), QString(), QString());
    m_pZoom->setToolTip(tr("tooltip Color Adjust Window Zoom"));
    m_pZoom->SetTracking(true);
    row->addWidget(m_pZoom, 1);
    m_pOneToOne = new GUI::CPushButton(this, false);
    m_pOneToOne->setIcon(QIcon::fromTheme(QStringLiteral("Zoom1to1")));
    m_pOneToOne->setToolTip(tr("tooltip Color Adjust Window Zoom 1:1"));
    row->addWidget(m_pOneToOne, 0, Qt::AlignBottom);
    box->addLayout(row);

    connect(m_pRadar, &CRadarImage::SigUpdate, this, &CRadarControls::OnUpdate);
    connect(m_pZoom, &GUI::CSlider::SigValueChanged, this, &CRadarControls::OnZoom);
    // Without a module there is no image to reset, so the one-to-one button stays unconnected.
    if (module) connect(m_pOneToOne, &QPushButton::clicked, module->GetImage(), &CImage::OnZoom1To1);
}

// The radar picture is rebuilt only when eUPDATE_RADAR is set. The button and slider are
// resynchronised on every call, because the zoom can also change on the image side, for example
// through the one-to-one slot.
void CRadarControls::Refresh(uint flags)
{
    if (m_pModule) {
        if (flags & eUPDATE_RADAR) m_pRadar->UpdateImage();
        const CImage* image = m_pModule->GetImage();
        // Enabled only while the current zoom differs from the one-to-one zoom; the float
        // comparison goes through FloatEqual rather than ==.
        m_pOneToOne->setEnabled(!Helper::FloatEqual(image->GetZoom(), image->GetZoomFor1To1(1.0f)));
        m_pZoom->SetFactor(image->GetZoomSliderPos(), true);
    }
    ApplyPickingLock();
}

void CRadarControls::OnUpdate(uint flags) { emit SigUpdate(flags); }

void CRadarControls::OnZoom()
{
    // This is the slider-to-image direction. Refresh does the reverse, so the slider is set back
    // from the image's own position on the next refresh.
    if (m_pModule) m_pModule->GetImage()->SetZoomFromSlider(m_pZoom->GetFactor());
}

// ---- CHistogrammControls ---------------------------------------------------------------------------------------

CHistogrammControls::CHistogrammControls(QWidget* parent, CColorModule* module) : CModulePanel(parent, module)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    m_pHistogram = new CHistogrammImage(this, module);
    box->addWidget(m_pHistogram, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    // Three read-outs side by side, indexed by kind. Only kind 2 gets true as the second
    // constructor argument, and kinds 0 and 1 are made read-only.
    for (int kind = 0; kind < 3; ++kind) {
        auto* element = new GUI::CColorElement(kind, kind == 2, this);
        if (kind < 2) element->SetReadOnly(true);
        // They start black and disabled, the same look OnSetMouseColor gives them when the mouse
        // is outside.
        element->SetColor(QColor(0, 0, 0));
        element->setEnabled(false);
        m_Elements << element;
        row->addWidget(element);
    }
    box->addLayout(row);
}

void CHistogrammControls::Refresh(uint flags)
{
    // update() is scheduled only when UpdateImage returns true, so a refresh without
    // eUPDATE_HISTOGRAM, or one where UpdateImage returns false, repaints nothing.
    if ((flags & eUPDATE_HISTOGRAM) && m_pHistogram->UpdateImage()) m_pHistogram->update();
    ApplyPickingLock();
}

void CHistogrammControls::OnSetMouseColor(bool inside, QColor colour)
{
    // Outside the image all elements show black and are disabled; inside, all three get the same
    // colour and are enabled.
    const QColor shown = inside ? colour : QColor(0, 0, 0);
    for (GUI::CColorElement* element : m_Elements) {
        element->setEnabled(inside);
        element->SetColor(shown);
    }
}

// ---- CDisplayControls ------------------------------------------------------------------------------------------

namespace {

// A 14 x 14 solid icon, used for the overlay colour buttons.
QPixmap Swatch(const QColor& colour)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(colour);
    return pixmap;
}

}   // namespace

QColor CDisplayControls::ModifiedMaskColor(int index)
{
    // Eight entries, one per kMaskColours; the table is a function-local static, so it is built
    // once.
    static const QColor kTable[kMaskColours] = {
        QColor(255, 255, 255), QColor(255, 32, 32), QColor(255, 165, 32), QColor(224, 224, 32),
        QColor(32, 192, 32),   QColor(48, 224, 224), QColor(64, 64, 255), QColor(192, 32, 192)};
    // An out-of-range index such as -1 or 8 falls back to white instead of reading past the table.
    return index >= 0 && index < kMaskColours ? kTable[index] : QColor(255, 255, 255);
}

// Only index 1 gives white; 0 and every other value give black. The pickable button maps checked
// to 1 and unchecked to 0.
QColor CDisplayControls::PickableMaskColor(int index) { return index == 1 ? QColor(255, 255, 255) : QColor(0, 0, 0); }

CDisplayControls::CDisplayControls(QWidget* parent, CColorModule* module) : CModulePanel(parent, module)
{
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    m_pRealtime = new GUI::CPushButton(this, false);
    m_pRealtime->setCheckable(true);
    // The first icon is the "on" one, and m_iShownRealtime records it as 1. This matches only
    // because m_bRealtime starts true; Refresh swaps the icon whenever the two differ.
    m_pRealtime->setChecked(m_bRealtime);
    m_pRealtime->setIcon(QIcon::fromTheme(QStringLiteral("CM_Realtime_on")));
    m_iShownRealtime = 1;
    m_pRealtime->setToolTip(tr("tooltip Color Adjust Window Realtime"));
    box->addWidget(m_pRealtime);

    m_pPickable = new GUI::CPushButton(this, false);
    m_pPickable->setCheckable(true);
    m_pPickable->setToolTip(tr("tooltip Color Adjust Window Pickable Mask Color"));
    box->addWidget(m_pPickable);
    box->addSpacing(8);

    m_pMaskGroup = new QButtonGroup(this);
    m_pMaskGroup->setExclusive(true);
    // Button ids equal the table indices, so idToggled and idClicked deliver a colour index
    // directly.
    for (int i = 0; i < kMaskColours; ++i) {
        auto* button = new GUI::CPushButton(this, false);
        button->setCheckable(true);
        button->setIcon(QIcon(Swatch(ModifiedMaskColor(i))));
        button->setToolTip(tr("tooltip Color Adjust Window Modified Mask Color"));
        button->setFixedWidth(24);
        m_pMaskGroup->addButton(button, i);
        m_MaskButtons << button;
        box->addWidget(button);
    }
    box->addStretch(1);
    // Checked before the connections below exist, so this first choice emits nothing.
    // m_iModifiedMaskColor starts at 1, so the second swatch is checked.
    m_MaskButtons[m_iModifiedMaskColor]->setChecked(true);
    m_pPickable->setIcon(QIcon(Swatch(GetPickableMaskColor())));
    m_iShownPickable = m_iPickableMaskColor;

    connect(m_pRealtime, &QPushButton::toggled, this, &CDisplayControls::OnRealtimeUpdate);
    connect(m_pPickable, &QPushButton::toggled, this, &CDisplayControls::OnPMColorChanged);
    // Both idToggled (checked only) and idClicked reach OnMMColorChanged. A click on a new button
    // fires both, and the second call returns early because the index is already stored, so only
    // one SigUpdate goes out.
    connect(m_pMaskGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) OnMMColorChanged(id);
    });
    connect(m_pMaskGroup, &QButtonGroup::idClicked, this, &CDisplayControls::OnMMColorChanged);
}

// Pushes the stored state into the buttons; the real-time and pickable buttons are set without
// emitting. The picking lock is then applied again.
void CDisplayControls::Refresh(uint)
{
    GUI::SetCheckedSilently(m_pRealtime, m_bRealtime, true);
    // Every mouse move passes here: the icons are made only when what they show changed.
    if (m_iShownRealtime != int(m_bRealtime)) {
        m_pRealtime->setIcon(QIcon::fromTheme(m_bRealtime ? QStringLiteral("CM_Realtime_on") : QStringLiteral("CM_Realtime_off")));
        m_iShownRealtime = int(m_bRealtime);
    }
    // Not blocked: the echo carries the index it already has and changes nothing.
    if (m_iModifiedMaskColor >= 0 && m_iModifiedMaskColor < kMaskColours) m_MaskButtons[m_iModifiedMaskColor]->setChecked(true);
    // Checked exactly when the pickable index is 1, the white entry.
    GUI::SetCheckedSilently(m_pPickable, m_iPickableMaskColor == 1, true);
    if (m_iShownPickable != m_iPickableMaskColor) {
        m_pPickable->setIcon(QIcon(Swatch(GetPickableMaskColor())));
        m_iShownPickable = m_iPickableMaskColor;
    }
    ApplyPickingLock();
}

void CDisplayControls::OnRealtimeUpdate(bool on)
{
    m_bRealtime = on;
    // Flags 0: no refresh bit is requested, but the change is still reported and the new state can
    // be read through IsRealtime.
    emit SigUpdate(0);
}

void CDisplayControls::OnMMColorChanged(int index)
{
    // Returning on a repeated index is what collapses the toggled/clicked pair into a single
    // update.
    if (index == m_iModifiedMaskColor) return;
    m_iModifiedMaskColor = index;
    emit SigUpdate(eUPDATE_MASK);
}

void CDisplayControls::OnPMColorChanged(bool white)
{
    // Checked means white (1) and unchecked means black (0), the indices PickableMaskColor
    // understands.
    const int colour = white ? 1 : 0;
    if (colour == m_iPickableMaskColor) return;
    m_iPickableMaskColor = colour;
    emit SigUpdate(eUPDATE_MASK);
}

// ---- CPageControls ---------------------------------------------------------------------------------------------

CPageControls::CPageControls(QWidget* parent, CColorModule* module) : CModulePanel(parent, module)
{
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    box->addStretch(1);
    m_pClose = new GUI::CPushButton(tr("Schließen"), this, false);
    m_pClose->setToolTip(tr("tooltip Color Adjust Window Close"));
    box->addWidget(m_pClose);
    // Close goes straight to the module; without one the button does nothing.
    if (module) connect(m_pClose, &QPushButton::clicked, module, &CColorModule::OnClose);
}

// Only the picking lock; the flags are ignored.
void CPageControls::Refresh(uint) { ApplyPickingLock(); }

void CPageControls::OnUpdate(uint flags) { emit SigUpdate(flags); }

}   // namespace ColorModule
