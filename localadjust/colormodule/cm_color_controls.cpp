/*
 * Keeps the colour-adjust layer panels as a vertical stack inside a scroll area, with an add
 * button under them, and passes their requests on through SigUpdate. m_Layers holds the panels in
 * display order; each add, remove or move edits it, renumbers the panels and rebuilds the box from
 * it. Panel signals reach the On* slots with a position, and the OnSC* shortcut slots act on the
 * open panel. While a panel picks a colour from the image, UpdateColorWheels disables the area and
 * keeps its scroll position; the picked colour comes back through OnSetSrcColor or OnSetDstColor,
 * which end every pick and request an update.
 */
#include "cm_color_controls.h"

#include "cm_color_image.h"
#include "cm_color_layer.h"
#include "cm_module_interface.h"
#include "cm_update_flags.h"

#include "dialogs/user_queries.h"
#include "gui/push_buttons.h"
#include "helper/maths.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QIcon>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ColorModule {

namespace {

// Sent after the list of panels changes.
constexpr unsigned int kCalcFlags = eUPDATE_CALC | eUPDATE_IMAGE | eUPDATE_HISTOGRAM;                    // 35
constexpr unsigned int kTargetFlags = kCalcFlags | eUPDATE_MASK;                                         // 99
// Sent after a colour pick; it adds the wheel and mask to the calculation flags.
constexpr unsigned int kSourceFlags = kCalcFlags | eUPDATE_COLORWHEEL | eUPDATE_MASK;                    // 115

// Shared by every controls object; it flips on each nudge.
bool g_bNudgeDown = true;

}   // namespace

// Returns 1, then -1, then 1 and so on, so after two moves the pointer is back where it started.
int NextCursorNudge()
{
    const int offset = g_bNudgeDown ? 1 : -1;
    g_bNudgeDown = !g_bNudgeDown;
    return offset;
}

// ---- CScrollArea ---------------------------------------------------------------------------------------------

CScrollArea::CScrollArea(QWidget* parent) : GUI::CScrollArea(parent, false)
{
    // A new scroll range makes a stored position meaningless, so that slot discards it.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &CScrollArea::VerticalRangeChanged);
}

void CScrollArea::RestoreScrollPosition()
{
    QScrollBar* bar = verticalScrollBar();
    // Restores only a stored position (-1 means none) that still lies inside the range and differs
    // from the current value.
    if (m_iStoredScroll >= 0 && m_iStoredScroll >= bar->minimum() && m_iStoredScroll <= bar->maximum() &&
        m_iStoredScroll != bar->value())
        bar->setValue(m_iStoredScroll);
}

void CScrollArea::VerticalRangeChanged(int, int) { m_iStoredScroll = -1; }

// ---- CColorControls --------------------------------------------------------------------------------------------

CColorControls::CColorControls(QWidget* parent, IColorModule* module)
    : CScrollArea(parent), m_pModule(module), m_bHasModule(module != nullptr)
{
    // The inner widget follows the area's size.
    setWidgetResizable(true);
    auto* inner = new QWidget(this);
    auto* box = new QVBoxLayout(inner);
    // Holds only the panels; RebuildLayout empties and refills it.
    m_pLayersBox = new QVBoxLayout();
    box->addLayout(m_pLayersBox);

    // Below the panels' box, so rebuilding that box never touches it.
    auto* addRow = new QHBoxLayout();
    m_pAddButton = new GUI::CPushButton(inner, true);
    m_pAddButton->setFixedSize(26, 26);
    m_pAddButton->setIcon(QIcon::fromTheme(QStringLiteral("CM_AddLayer")));
    m_pAddButton->setToolTip("<H4><p>" + tr("tooltip Color Adjust Window Add Layer") + "</p></H4><p></p>");
    connect(m_pAddButton, &QPushButton::clicked, this, &CColorControls::OnAddLayer);
    addRow->addWidget(m_pAddButton, 0, Qt::AlignLeft);
    addRow->addStretch();
    box->addLayout(addRow);
    box->addStretch();
    setWidget(inner);
}

CColorControls::~CColorControls()
{
    // The panels refer to the list while they go: delete them first, each after its connections.
    while (!m_Layers.isEmpty()) {
        CColorLayer* layer = m_Layers.takeLast();
        // Cuts this panel's connections to the controls before deleting it, so nothing it sends
        // while going reaches this object.
        layer->disconnect(this);
        delete layer;
    }
}

CColorLayer* CColorControls::GetLayer(int index) const
{
    // Out of range, including the -1 of the Get*Layer searches, gives null, which the callers
    // treat as no panel.
    return Helper::IsValidIndex(index, m_Layers.size()) ? m_Layers[index] : nullptr;
}

void CColorControls::SetClipboard(const SLayerData& data)
{
    m_Clipboard = data;
    // Until this is set, GetClipboard returns a default SLayerData.
    m_bClipboardFilled = true;
}

void CColorControls::Renumber()
{
    // Keeps each panel's index equal to its position, which is what the index-taking slots look up
    // in m_Layers.
    for (int i = 0; i < m_Layers.size(); ++i) m_Layers[i]->SetIndex(i);
}

void CColorControls::RebuildLayout()
{
    m_pLayersBox->invalidate();
    while (QLayoutItem* item = m_pLayersBox->takeAt(0)) delete item;
    for (CColorLayer* layer : m_Layers) m_pLayersBox->addWidget(layer, 0, Qt::AlignLeft);
    m_pLayersBox->update();
}

bool CColorControls::AddLayer()
{
    // Refuses at kMaxLayers; UpdateColorWheels disables the add button in that case.
    if (m_Layers.size() >= kMaxLayers) return false;
    auto* layer = new CColorLayer(this);
    connect(layer, &CColorLayer::SigUpdate, this, &CColorControls::OnUpdate);
    connect(layer, &CColorLayer::SigRemoveLayer, this, &CColorControls::OnRemoveLayer);
    connect(layer, &CColorLayer::SigMoveUp, this, &CColorControls::OnMoveLayerUp);
    connect(layer, &CColorLayer::SigMoveDown, this, &CColorControls::OnMoveLayerDown);
    // Saving a mask needs the module, so this signal is connected only when there is one.
    if (m_bHasModule)
        connect(layer, &CColorLayer::SigSaveModifiedMask, this, &CColorControls::OnLayerSaveModifiedMask);
    m_Layers.append(layer);
    Renumber();
    RebuildLayout();
    return true;
}

bool CColorControls::RemoveLayer(int index)
{
    CColorLayer* layer = GetLayer(index);
    // An invalid index removes nothing.
    if (!layer) return false;
    // A removed layer must not leave the pick widget or the image view's target pick running; its update
    // still reaches the list.
    layer->StopPicking();
    disconnect(layer, &CColorLayer::SigUpdate, nullptr, nullptr);
    disconnect(layer, &CColorLayer::SigRemoveLayer, nullptr, nullptr);
    disconnect(layer, &CColorLayer::SigSaveModifiedMask, nullptr, nullptr);
    disconnect(layer, &CColorLayer::SigMoveUp, nullptr, nullptr);
    disconnect(layer, &CColorLayer::SigMoveDown, nullptr, nullptr);
    // Taken out of the list and the box before it is deleted.
    m_Layers.removeAt(index);
    Renumber();
    RebuildLayout();
    delete layer;
    return true;
}

bool CColorControls::MoveLayerUp(int index)
{
    // Needs a panel above, so index 0 or an index past the end fails; with three panels, index 2
    // swaps positions 1 and 2.
    if (!Helper::IsValidIndex(index - 1, m_Layers.size()) || !Helper::IsValidIndex(index, m_Layers.size()))
        return false;
    m_Layers.swapItemsAt(index - 1, index);
    Renumber();
    RebuildLayout();
    // The panels moved under a resting pointer: a one-pixel move makes the widgets look at their hover again.
    QCursor::setPos(QCursor::pos() + QPoint(0, NextCursorNudge()));
    return true;
}

bool CColorControls::MoveLayerDown(int index)
{
    // Needs a panel below, so the last index fails.
    if (!Helper::IsValidIndex(index, m_Layers.size()) || !Helper::IsValidIndex(index + 1, m_Layers.size()))
        return false;
    m_Layers.swapItemsAt(index, index + 1);
    Renumber();
    RebuildLayout();
    QCursor::setPos(QCursor::pos() + QPoint(0, NextCursorNudge()));
    return true;
}

void CColorControls::CloseAllLayers()
{
    for (CColorLayer* layer : m_Layers) layer->OnOpen(false);
}

void CColorControls::StopPickingAll()
{
    for (CColorLayer* layer : m_Layers) layer->StopPicking();
}

int CColorControls::GetOpenLayer() const
{
    // The first open panel, or -1 when none is open.
    for (int i = 0; i < m_Layers.size(); ++i)
        if (m_Layers[i]->IsOpen()) return i;
    return -1;
}

int CColorControls::GetSrcPickLayer() const
{
    // The first panel picking a source colour, or -1 when none does.
    for (int i = 0; i < m_Layers.size(); ++i)
        if (m_Layers[i]->IsPickingSrc()) return i;
    return -1;
}

int CColorControls::GetDstPickLayer() const
{
    for (int i = 0; i < m_Layers.size(); ++i)
        if (m_Layers[i]->IsPickingDst()) return i;
    return -1;
}

CColorLayer* CColorControls::OpenActiveLayer() const
{
    CColorLayer* layer = GetLayer(GetOpenLayer());
    // The open panel only if it is switched on; the shortcuts that change a layer go through this.
    return layer && layer->GetData().bActive ? layer : nullptr;
}

bool CColorControls::IsOpenLayerMaskShown() const
{
    const CColorLayer* layer = OpenActiveLayer();
    return layer && layer->GetData().bShowMask;
}

SLayerData CColorControls::GetLayerData(int index) const
{
    const CColorLayer* layer = GetLayer(index);
    // An invalid index yields a default record.
    return layer ? layer->GetData() : SLayerData();
}

SLayerData CColorControls::GetClipboard() const { return m_bClipboardFilled ? m_Clipboard : SLayerData(); }

QVector<SLayerData> CColorControls::GetLayersData() const
{
    QVector<SLayerData> records;
    records.reserve(m_Layers.size());
    for (const CColorLayer* layer : m_Layers) records.append(layer->GetData());
    return records;
}

void CColorControls::UpdateColorWheels(uint flags)
{
    for (CColorLayer* layer : m_Layers) {
        // Only open panels get the wheel work.
        if (!layer->IsOpen()) continue;
        CColorImage* wheel = layer->Widgets().wheel;
        // Both run before they are combined, so hover and drag are each updated on every pass.
        const bool hoverChanged = wheel->UpdateHover();
        const bool dragChanged = wheel->ApplyDrag();
        bool changed = hoverChanged || dragChanged;
        bool imagesBuilt = false;
        if (flags & eUPDATE_COLORWHEEL) {
            // UpdateBackground is called on the left so || does not skip it when changed is
            // already true.
            changed = wheel->UpdateBackground() || changed;
            imagesBuilt = wheel->UpdateImages();
        }
        if (imagesBuilt || changed) wheel->repaint();
    }
    // The controls of every panel are refreshed, open or not.
    for (CColorLayer* layer : m_Layers) layer->UpdateControls();
    m_pAddButton->setEnabled(m_Layers.size() < kMaxLayers);

    // Freezing the list applies only with a module.
    if (!m_bHasModule) return;
    const bool picking = GetSrcPickLayer() >= 0 || GetDstPickLayer() >= 0;
    // Acts only when the picking state changes, so the scroll position is stored once per pick.
    if (picking == m_bFrozen) return;
    m_bFrozen = picking;
    if (picking) {
        // The list stays still while the user clicks into the image.
        m_iStoredScroll = verticalScrollBar()->value();
        setEnabled(false);
    } else {
        setEnabled(true);
    }
    // Runs on both changes; at the start of a pick the stored value equals the current one, so
    // nothing moves.
    RestoreScrollPosition();
}

// ---- Slots ---------------------------------------------------------------------------------------------------

void CColorControls::OnUpdate(uint flags) { emit SigUpdate(flags); }

void CColorControls::OnAddLayer()
{
    // The new panel opens; nothing happens when the list is full.
    if (AddLayer()) m_Layers.last()->Open();
}

void CColorControls::OnRemoveLayer(int index)
{
    // Removes only after the user confirms.
    if (!GUI::SecurityQuery(this, tr("Layer löschen"), tr("Soll dieser Layer wirklich gelöscht werden?"), tr("Ja"),
                            tr("Nein"), true, true))
        return;
    // The update goes out only when a panel was actually removed.
    if (RemoveLayer(index)) emit SigUpdate(kCalcFlags);
}

void CColorControls::OnMoveLayerUp(int index)
{
    if (MoveLayerUp(index)) emit SigUpdate(kCalcFlags);
}

void CColorControls::OnMoveLayerDown(int index)
{
    if (MoveLayerDown(index)) emit SigUpdate(kCalcFlags);
}

void CColorControls::OnSetSrcColor(QColor colour, QPointF point)
{
    // When no panel is in source-pick mode the colour is dropped, but picking still ends and the
    // update still goes out.
    const int index = GetSrcPickLayer();
    if (CColorLayer* layer = GetLayer(index)) {
        SLayerData& d = layer->GetData();
        if (d.bSrcUnpicked) {
            // The first pick switches the layer on and, while it has none, gives it the colour as target too.
            d.SetSourceColor(colour, point);
            // Taken after the colour is set, so a reset returns to this first pick.
            layer->SetSrcResetValues();
            d.bActive = true;
            if (d.bDstUnset) {
                SLayerSettings& s = d.Settings;
                // The unset target takes the source values clamped to 0..1.
                s.fDstHue = Helper::Clamp(s.fSrcHue, 0.0f, 1.0f);
                s.fDstSat = Helper::Clamp(s.fSrcSat, 0.0f, 1.0f);
                s.fDstVal = Helper::Clamp(s.fSrcVal, 0.0f, 1.0f);
                layer->SetDstResetValues();
                d.bDstUnset = false;
            }
            d.bSrcUnpicked = false;
        } else {
            // The colour picked before becomes the one a reset returns to.
            layer->SetSrcResetValues();
            d.SetSourceColor(colour, point);
        }
    }
    // Ends the pick of every panel, not only the one that took the colour.
    StopPickingAll();
    emit SigUpdate(kSourceFlags);
}

void CColorControls::OnSetDstColor(QColor colour, QPointF point)
{
    if (CColorLayer* layer = GetLayer(GetDstPickLayer())) {
        SLayerData& d = layer->GetData();
        // Same order as for the source: a first target sets its own reset values, while a later
        // one saves the previous target first.
        if (d.bDstUnset) {
            d.SetDestination(colour, point);
            layer->SetDstResetValues();
            d.bDstUnset = false;
        } else {
            layer->SetDstResetValues();
            d.SetDestination(colour, point);
        }
    }
    StopPickingAll();
    emit SigUpdate(kSourceFlags);
}

void CColorControls::OnSCOpenLayer(int index)
{
    // Toggles the panel open or closed.
    if (CColorLayer* layer = GetLayer(index)) layer->OnOpen(!layer->IsOpen());
}

void CColorControls::OnSCNewLayer() { OnAddLayer(); }

void CColorControls::OnSCDeleteLayer()
{
    const int index = GetOpenLayer();
    // With no open panel there is nothing to delete; otherwise the confirmation still applies.
    if (index >= 0) OnRemoveLayer(index);
}

void CColorControls::OnSCPickSourceColor()
{
    CColorLayer* layer = GetLayer(GetOpenLayer());
    // Does nothing when no panel is open or it is already picking.
    if (!layer || layer->IsPickingSrc()) return;
    // Ends the other picks before it switches the pick widget on; an inactive layer may pick too.
    layer->OnPickSrcColor(true);
}

void CColorControls::OnSCPickDestinationColor()
{
    // A target pick needs an open panel that is switched on.
    if (CColorLayer* layer = OpenActiveLayer()) layer->OnPickDstColor(true);
}

void CColorControls::OnSCInvertSelection()
{
    // Toggles the panel's inversion.
    if (CColorLayer* layer = OpenActiveLayer()) layer->OnInvert(!layer->GetData().Settings.bInvert);
}

void CColorControls::OnSCCopy()
{
    if (CColorLayer* layer = OpenActiveLayer()) layer->OnCopy();
}

void CColorControls::OnSCPaste()
{
    if (CColorLayer* layer = OpenActiveLayer()) layer->OnPaste();
}

void CColorControls::OnSCShowMask()
{
    // Toggles the panel's mask display.
    if (CColorLayer* layer = OpenActiveLayer()) layer->OnShowModifiedMask(!layer->GetData().bShowMask);
}

void CColorControls::OnSCSaveMask()
{
    if (CColorLayer* layer = OpenActiveLayer()) layer->OnSaveModifiedMask();
}

void CColorControls::OnSCResetLayer()
{
    if (CColorLayer* layer = OpenActiveLayer()) layer->OnReset();
}

void CColorControls::OnSCMoveLayerUp()
{
    // Goes through the panel's own move handler rather than calling MoveLayerUp directly.
    if (CColorLayer* layer = GetLayer(GetOpenLayer())) layer->OnMoveUp();
}

void CColorControls::OnSCMoveLayerDown()
{
    if (CColorLayer* layer = GetLayer(GetOpenLayer())) layer->OnMoveDown();
}

void CColorControls::OnLayerSaveModifiedMask()
{
    // m_pModule is checked here as well, although the signal is connected only when a module
    // exists.
    if (m_pModule) m_pModule->SaveModifiedMask();
}

}   // namespace ColorModule
