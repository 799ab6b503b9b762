/*
 * Builds the geometry painter dialog: sliders for the selected set's roundness, sharpness and
 * intensity above the geometry label, and buttons for adding, inverting, duplicating, deleting,
 * selecting and display mode below it. Show loads the operator's position picker into the label
 * and runs the dialog. Two signal paths join the parts: SigUpdate only re-renders the label and
 * refreshes enabled states, while SigUpdateGeometry writes every set back into the picker and
 * tells it its value changed. A timer advances the outline animation, and the keyboard shortcuts
 * are created blocked and work only while the pointer is inside the dialog.
 */
#include "geometry_painter.h"

#include "dialogs/user_queries.h"
#include "gui/hdr_slider.h"
#include "gui/push_buttons.h"
#include "helper/maths.h"
#include "log.h"
#include "main_window_services.h"
#include "mp_state.h"
#include "position_picker.h"
#include "shortcuts/shortcut_manager.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalMapper>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Points at the most recently constructed painter; a destructor clears it only when it still
// points at that painter.
CGeometryPainter* g_pPainter = nullptr;

// Milliseconds between animation ticks.
constexpr int kTimerInterval = 100;
constexpr int kBarButtonSize = 34;
const char* const kGroove = "stop:0 #3f3f3f, stop:1 #dfdfdf";
// Order left, right, up, down; OnMoveGeometry's offsets follow the same order within each step
// size.
const char* const kMoveNames[4] = {"moveLeft", "moveRight", "moveUp", "moveDown"};
// Order matches the cases in CGePaBottomControls::CreateShortcuts: 0 delete, 1 previous, 2 next,
// 3..5 display modes.
const char* const kBarShortcutNames[6] = {"deleteSelected", "selectPrevious", "selectNext",
                                          "displayNone", "displaySelected", "displayAll"};

QString ToolTip(const QString& text)
{
    // Wraps the text as a rich-text heading followed by an empty paragraph.
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

}  // namespace

// ---- CGePaTopControls ---------------------------------------------------------------------------------

CGePaTopControls::CGePaTopControls(CGeometryPainter* painter, QWidget* parent)
    : GUI::CGlobalSectionFrame(parent), m_pPainter(painter)
{
    auto* layout = new QHBoxLayout(this);
    // The painter has its fixed size before the top controls are made, so this uses the final
    // width: 1536 gives round(39.9) = 40, anything below about 770 gives the minimum 20.
    const int spacing = CGeometryPainter::SliderSpacing(painter->width());
    // The stretches on both sides keep the three sliders centred.
    layout->addStretch(1);
    m_pRoundness = MakeSlider(tr("Rundung"), tr("Raute"), tr("Rechteck"), "tooltip Geometry Window Exponent");
    m_pSharpness = MakeSlider(tr("Schärfe"), tr("Weich"), tr("Scharf"), "tooltip Geometry Window Sharpness");
    m_pIntensity = MakeSlider(tr("Stärke"), tr("Gering"), tr("Hoch"), "tooltip Geometry Window Intensity");
    layout->addWidget(m_pRoundness, 0, Qt::AlignCenter);
    layout->addSpacing(spacing);
    layout->addWidget(m_pSharpness, 0, Qt::AlignCenter);
    layout->addSpacing(spacing);
    layout->addWidget(m_pIntensity, 0, Qt::AlignCenter);
    layout->addStretch(1);
}

HDRSlider* CGePaTopControls::MakeSlider(const QString& caption, const QString& low, const QString& high,
                                        const char* tooltipKey)
{
    auto* slider = new HDRSlider(this, caption, low, high, tr("%"), 0, 100, 5, 1, true, QString::fromLatin1(kGroove),
                                 false);
    slider->SetGradient(QString::fromLatin1(kGroove));
    slider->setFixedWidth(200);
    slider->SetFixedTextWidth(28);
    // Each slider starts in the middle, which is also its default value.
    slider->SetDefaultValueRel(0.5f);
    slider->SetValueRel(0.5f);
    slider->setToolTip(ToolTip(tr(tooltipKey)));
    // controlUpdated only applies the value and re-renders; controlFinished also writes the sets
    // back to the picker.
    connect(slider, &HDRSlider::controlUpdated, this, &CGePaTopControls::OnSliderControlUpdated);
    connect(slider, &HDRSlider::controlFinished, this, &CGePaTopControls::OnSliderControlFinished);
    return slider;
}

void CGePaTopControls::ApplyToSelected()
{
    CGeometryLabel* label = m_pPainter->Label();
    const int selected = label->SelectedIndex();
    if (selected < 0)
        return;
    SGeometryData& data = label->Geometry(selected)->data;
    // Relative slider values are stored as they are; Set keeps them within 0..1.
    data.Set(SGeometryData::Roundness, m_pRoundness->GetValueRel());
    data.Set(SGeometryData::Sharpness, m_pSharpness->GetValueRel());
    data.Set(SGeometryData::Intensity, m_pIntensity->GetValueRel());
}

void CGePaTopControls::UpdateEnabled()
{
    const bool selected = m_pPainter->Label()->SelectedIndex() >= 0;
    m_pRoundness->SetEnabledSilent(selected);
    m_pSharpness->SetEnabledSilent(selected);
    m_pIntensity->SetEnabledSilent(selected);
}

// The reverse of ApplyToSelected; nothing changes when no set is selected.
void CGePaTopControls::TakeFromSelected()
{
    CGeometryLabel* label = m_pPainter->Label();
    const int selected = label->SelectedIndex();
    if (selected < 0)
        return;
    const SGeometryData& data = label->Geometry(selected)->data;
    m_pRoundness->SetValueRel(data.Get(SGeometryData::Roundness));
    m_pSharpness->SetValueRel(data.Get(SGeometryData::Sharpness));
    m_pIntensity->SetValueRel(data.Get(SGeometryData::Intensity));
}

void CGePaTopControls::OnSliderControlUpdated()
{
    ApplyToSelected();
    emit SigUpdate();
}

void CGePaTopControls::OnSliderControlFinished()
{
    ApplyToSelected();
    emit SigUpdateGeometry();
}

// ---- CGePaBottomControls ------------------------------------------------------------------------------

CGePaBottomControls::CGePaBottomControls(CGeometryPainter* painter, QWidget* parent)
    : GUI::CGlobalSectionFrame(parent), m_pPainter(painter)
{
    auto* layout = new QHBoxLayout(this);
    layout->addSpacing(4);
    auto* reset = new QPushButton(tr("Reset"), this);
    reset->setFixedSize(152, 34);
    reset->setToolTip(ToolTip(tr("tooltip Geometry Window Reset")));
    // Reset sits at the left, Finish at the right, the icon buttons in between.
    layout->addWidget(reset, 1, Qt::AlignLeft);
    m_pButtons[eRESET] = reset;

    auto* inner = new QHBoxLayout();
    // The lambda captures the layout and this by reference and is used only within this
    // constructor; contextMenu true makes a CContextMenuPushButton, which the static_cast below
    // depends on.
    auto iconButton = [&](Button id, const char* icon, const char* tooltipKey, bool contextMenu) {
        QPushButton* button = contextMenu ? new GUI::CContextMenuPushButton(this) : new QPushButton(this);
        button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
        button->setFixedSize(kBarButtonSize, kBarButtonSize);
        button->setToolTip(ToolTip(tr(tooltipKey)));
        inner->addWidget(button);
        m_pButtons[id] = button;
        return button;
    };
    connect(iconButton(eADD_POSITIVE, "GeometryAddPositive", "tooltip Geometry Window Add Positive", false),
            &QPushButton::clicked, this, &CGePaBottomControls::OnAddPos);
    connect(iconButton(eADD_NEGATIVE, "GeometryAddNegative", "tooltip Geometry Window Add Negative", false),
            &QPushButton::clicked, this, &CGePaBottomControls::OnAddNeg);
    inner->addSpacing(10);
    connect(iconButton(eINVERT, "GeometryInvert", "tooltip Geometry Window Invert Selected", false),
            &QPushButton::clicked, this, &CGePaBottomControls::OnInvertSelected);
    connect(iconButton(eDUPLICATE, "GeometryDuplicate", "tooltip Geometry Window Duplicate Selected", false),
            &QPushButton::clicked, this, &CGePaBottomControls::OnDuplicateSelected);
    connect(iconButton(eDELETE, "GeometrySingleDelete", "tooltip Geometry Window Delete Selected", false),
            &QPushButton::clicked, this, &CGePaBottomControls::OnDeleteSelected);
    inner->addSpacing(10);
    connect(iconButton(eINVERT_ALL, "GeometryInvertAll", "tooltip Geometry Window Invert All", false),
            &QPushButton::clicked, this, &CGePaBottomControls::OnInvertAll);
    inner->addSpacing(50);

    m_pDisplayGroup = new QButtonGroup(this);
    m_pDisplayGroup->setExclusive(true);
    // Group ids 0, 1 and 2 are the display modes none, hovered and selected, and all. Context id 0
    // opens the strength menu on the two modes that draw an overlay; -1 opens nothing.
    const struct {
        Button id;
        const char* icon;
        const char* tooltip;
        int contextId;
    } displays[3] = {
        {eSHOW_NONE, "GeometryShowNone", "tooltip Geometry Window Display Geometries None", -1},
        {eSHOW_SINGLE, "GeometryShowSingle", "tooltip Geometry Window Display Geometries Single", 0},
        {eSHOW_ALL, "GeometryShowAll", "tooltip Geometry Window Display Geometries All", 0},
    };
    for (int i = 0; i < 3; ++i) {
        auto* button = static_cast<GUI::CContextMenuPushButton*>(
            iconButton(displays[i].id, displays[i].icon, displays[i].tooltip, true));
        button->setCheckable(true);
        button->SetId(displays[i].contextId);
        m_pDisplayGroup->addButton(button, i);
        connect(button, &GUI::CContextMenuPushButton::SigContextMenu, this, &CGePaBottomControls::OnContextmenu);
    }
    // Only presses change the mode; the setChecked below does not emit idPressed.
    connect(m_pDisplayGroup, &QButtonGroup::idPressed, this, &CGePaBottomControls::OnDisplayGeometriesChanged);
    inner->addSpacing(50);

    // The mapper gives next the value 1 and previous 0, which OnSelectOther reads as a direction.
    auto* mapper = new QSignalMapper(this);
    QPushButton* next = iconButton(eSELECT_NEXT, "GeometrySelectNext", "tooltip Geometry Window Select Next Geometry",
                                   false);
    QPushButton* previous = iconButton(eSELECT_PREVIOUS, "GeometrySelectPrevious",
                                       "tooltip Geometry Window Select Previous Geometry", false);
    connect(next, &QPushButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
    connect(previous, &QPushButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
    mapper->setMapping(next, 1);
    mapper->setMapping(previous, 0);
    connect(mapper, &QSignalMapper::mappedInt, this, &CGePaBottomControls::OnSelectOther);
    layout->addLayout(inner);

    auto* finish = new QPushButton(tr("Beenden"), this);
    finish->setFixedSize(152, 34);
    finish->setToolTip(ToolTip(tr("tooltip Geometry Window Beenden")));
    layout->addWidget(finish, 1, Qt::AlignRight);
    layout->addSpacing(4);
    m_pButtons[eFINISH] = finish;

    m_pButtons[eSHOW_NONE]->setChecked(true);
}

void CGePaBottomControls::SetOverlayStrength(float strength)
{
    m_fOverlayStrength = strength;
}

// Duplicating needs a selection and a free slot; stepping needs at least two used sets, and Reset
// and Invert All need one.
void CGePaBottomControls::UpdateEnabled()
{
    const CGeometryLabel* label = m_pPainter->Label();
    const int used = label->UsedCount();
    const bool free = label->HasFreeSlot();
    const bool selected = label->SelectedIndex() >= 0;
    m_pButtons[eRESET]->setEnabled(used > 0);
    m_pButtons[eINVERT_ALL]->setEnabled(used > 0);
    m_pButtons[eADD_POSITIVE]->setEnabled(free);
    m_pButtons[eADD_NEGATIVE]->setEnabled(free);
    m_pButtons[eINVERT]->setEnabled(selected);
    m_pButtons[eDELETE]->setEnabled(selected);
    m_pButtons[eDUPLICATE]->setEnabled(selected && free);
    m_pButtons[eSELECT_NEXT]->setEnabled(used > 1);
    m_pButtons[eSELECT_PREVIOUS]->setEnabled(used > 1);
    update();
}

void CGePaBottomControls::CreateShortcuts(CShortcutManager* manager)
{
    if (!manager)
        return;
    manager->SetCategory(QStringLiteral("GeometryPainter"));
    for (int i = 0; i < 6; ++i) {
        // A name without a key sequence has no shortcut; blocking and unblocking skip it.
        QShortcut* shortcut = manager->CreateShortcut(m_pPainter, QString::fromLatin1(kBarShortcutNames[i]));
        m_pShortcuts[i] = shortcut;
        if (!shortcut)
            continue;
        // Each shortcut starts blocked and is unblocked through BlockShortcuts when the pointer
        // enters the dialog.
        shortcut->blockSignals(true);
        switch (i) {
        case 0:
            // QPushButton::click does nothing while the button is disabled, so this shortcut
            // follows the delete button's enabled state; the two selection shortcuts call
            // OnSelectOther directly.
            connect(shortcut, &QShortcut::activated, m_pButtons[eDELETE], &QPushButton::click);
            break;
        case 1:
            connect(shortcut, &QShortcut::activated, this, [this] { OnSelectOther(0); });
            break;
        case 2:
            connect(shortcut, &QShortcut::activated, this, [this] { OnSelectOther(1); });
            break;
        default:
            // Cases 3, 4 and 5 click the button at eSHOW_NONE plus 0, 1 and 2, so the three
            // display ids must follow one another in that order.
            connect(shortcut, &QShortcut::activated, m_pButtons[eSHOW_NONE + (i - 3)], &QPushButton::click);
            break;
        }
    }
    m_bShortcutsCreated = true;
}

void CGePaBottomControls::BlockShortcuts(bool block)
{
    if (!m_bShortcutsCreated)
        return;
    // Before CreateShortcuts has run this does nothing; names that produced no shortcut are
    // skipped.
    for (QShortcut* s : m_pShortcuts)
        if (s)
            s->blockSignals(block);
}

QMenu* CGePaBottomControls::BuildStrengthMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const QString texts[3] = {tr("Darstellung stark"), tr("Darstellung normal"), tr("Darstellung schwach")};
    auto* group = new QActionGroup(menu);
    for (int i = 0; i < 3; ++i) {
        QAction* action = menu->addAction(texts[i]);
        action->setCheckable(true);
        action->setData(i);
        // The entry within 0.1 of the current strength is checked; the group keeps at most one
        // checked.
        action->setChecked(std::fabs(m_fOverlayStrength - kStrengths[i]) < 0.1f);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, i] {
            // Choosing an entry stores the strength and re-renders, since the label reads it
            // through OverlayStrength.
            m_fOverlayStrength = kStrengths[i];
            emit SigUpdate();
        });
    }
    return menu;
}

void CGePaBottomControls::ShowStrengthMenu(const QPoint& position)
{
    // The previous menu is deleted before a new one is built, so repeated right-clicks keep at
    // most one menu alive.
    delete m_pLastMenu;
    m_pLastMenu = BuildStrengthMenu(this);
    m_pLastMenu->adjustSize();
    // Moves the menu up by its own height so its bottom edge sits at the given point.
    m_pLastMenu->popup(QPoint(position.x(), position.y() - m_pLastMenu->sizeHint().height()));
}

void CGePaBottomControls::OnAddPos()
{
    // Written back even when no slot was free; the picker then receives unchanged sets.
    m_pPainter->Label()->AddGeometry(true);
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnAddNeg()
{
    m_pPainter->Label()->AddGeometry(false);
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnSelectOther(int next)
{
    m_pPainter->Label()->SelectOther(next != 0);
    // Selection only changes what is drawn and the slider values, so it re-renders without writing
    // back.
    emit SigUpdate();
}

void CGePaBottomControls::OnInvertSelected()
{
    const int selected = m_pPainter->Label()->SelectedIndex();
    if (selected >= 0)
        m_pPainter->Label()->InvertGeometry(selected);
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnDuplicateSelected()
{
    m_pPainter->Label()->DuplicateSelected();
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnDeleteSelected()
{
    m_pPainter->Label()->DeleteSelected();
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnInvertAll()
{
    m_pPainter->Label()->InvertAll();
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnDisplayGeometriesChanged(int id)
{
    // Any id other than 1 or 2 counts as no overlay.
    m_iDisplayMode = (id == 1 || id == 2) ? id : 0;
    emit SigUpdate();
}

void CGePaBottomControls::OnContextmenu(int id, QPoint position)
{
    if (id == 0)
        ShowStrengthMenu(position);
}

// ---- CGeometryPainter ---------------------------------------------------------------------------------

CGeometryPainter::CGeometryPainter(QWidget* parent) : GUI::CDialog(parent)
{
    g_pPainter = this;
    QSize screen(1920, 1080);
    // Falls back to 1920 x 1080 when there is no primary screen.
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screen = primary->geometry().size();
    // 80% of the screen in each direction; 1920 x 1080 gives 1536 x 864.
    const QSize size = DialogSizeForScreen(screen);
    m_iFixedWidth = size.width();
    m_iFixedHeight = size.height();
    setFixedSize(size);
    // A fixed-size dialog with title and close button only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Geometry Painter"));
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CGeometryPainter::OnTimer);

    m_pTitle = new QLabel(this);
    // 1.5 times the window's font, underlined, as a style sheet rule of the title's own: a font set with
    // setFont() loses against the program's style sheet once that gives labels a font size.
    m_pTitle->setObjectName(QStringLiteral("GeometryPainterTitle"));
    const QFont base = this->font();   // a font given in pixels has no point size
    // A 10 pt font gives "15pt"; a 13 px font gives qRound(19.5) = 20, so "20px".
    const QString titleSize = base.pointSizeF() > 0 ? QStringLiteral("%1pt").arg(base.pointSizeF() * 1.5)
                                                    : QStringLiteral("%1px").arg(qRound(base.pixelSize() * 1.5));
    m_pTitle->setStyleSheet(
        QStringLiteral("QLabel#GeometryPainterTitle { font-size: %1; text-decoration: underline; }").arg(titleSize));
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(m_pTitle, 0, Qt::AlignCenter);
    layout->addLayout(titleRow);
    layout->addSpacing(10);

    m_pTop = new CGePaTopControls(this, this);
    layout->addWidget(m_pTop);
    // The painter itself is the label's owner, so the label reads display mode, strength and
    // pointer state from it.
    m_pLabel = new CGeometryLabel(this, this);
    m_pLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto* labelRow = new QHBoxLayout();
    labelRow->addWidget(m_pLabel);
    layout->addLayout(labelRow, 1);
    m_pBottom = new CGePaBottomControls(this, this);
    layout->addWidget(m_pBottom);

    connect(m_pTop, &CGePaTopControls::SigUpdate, this, &CGeometryPainter::OnUpdate);
    connect(m_pTop, &CGePaTopControls::SigUpdateGeometry, this, &CGeometryPainter::OnUpdateGeometry);
    connect(m_pBottom, &CGePaBottomControls::SigUpdate, this, &CGeometryPainter::OnUpdate);
    connect(m_pBottom, &CGePaBottomControls::SigUpdateGeometry, this, &CGeometryPainter::OnUpdateGeometry);
    // Mouse edits in the label only re-render here; the label sends the geometry write-back
    // through OnUpdateGeometry as its owner.
    connect(m_pLabel, &CGeometryLabel::SigUpdate, this, &CGeometryPainter::OnUpdate);
    connect(m_pBottom->ButtonAt(CGePaBottomControls::eRESET), &QPushButton::clicked, this, &CGeometryPainter::OnReset);
    connect(m_pBottom->ButtonAt(CGePaBottomControls::eFINISH), &QPushButton::clicked, this,
            &CGeometryPainter::OnFinish);
}

CGeometryPainter::~CGeometryPainter()
{
    if (g_pPainter == this)
        g_pPainter = nullptr;
}

CGeometryPainter* CGeometryPainter::Instance()
{
    return g_pPainter;
}

QSize CGeometryPainter::DialogSizeForScreen(const QSize& screen)
{
    // Truncated, not rounded.
    return QSize(int(0.8 * screen.width()), int(0.8 * screen.height()));
}

int CGeometryPainter::SliderSpacing(int dialogWidth)
{
    return std::max(20, Helper::RoundToInt(0.026f * float(dialogWidth)));
}

int CGeometryPainter::DisplayMode() const
{
    // The fallbacks equal the label's own when it has no owner.
    return m_pBottom ? m_pBottom->DisplayMode() : 0;
}

float CGeometryPainter::OverlayStrength() const
{
    return m_pBottom ? m_pBottom->OverlayStrength() : 0.5f;
}

bool CGeometryPainter::Show(HDRPositionPicker* picker, const QString& name)
{
    bool result = false;
    // Without a picker the dialog is not shown and the result is false.
    if (picker) {
        m_pPicker = picker;
        m_pTitle->setText(name);
        m_pLabel->LoadFrom(picker);
        // The result is false only when the dialog ends as eCONTROLLED_CLOSED.
        result = GUI::CDialog::Show() != GUI::CDialog::eCONTROLLED_CLOSED;
    }
    LogPrintf("CGeometryPainter::Show() -> Return value: %d\n", result ? 1 : 0);
    return result;
}

void CGeometryPainter::RefreshAll()
{
    // Renders first, then updates enabled states, so both reflect the sets as they are now.
    m_pLabel->Render();
    m_pTop->UpdateEnabled();
    m_pBottom->UpdateEnabled();
    update();
}

bool CGeometryPainter::Refresh()
{
    // Lets callers outside the dialog re-render only while it is on screen.
    if (!isVisible())
        return false;
    RefreshAll();
    return true;
}

void CGeometryPainter::CreateShortcuts(CShortcutManager* manager)
{
    if (!manager)
        return;
    manager->SetCategory(QStringLiteral("GeometryPainter"));
    for (int variant = 0; variant < 3; ++variant) {
        for (int n = 0; n < 4; ++n) {
            // Three step sizes times four directions give ids 0..11; moveDown in variant 2 is id 3
            // + 8 = 11, which OnMoveGeometry turns into a step of (0, 10).
            const int id = n + 4 * variant;
            QShortcut* shortcut = manager->CreateShortcut(this, QString::fromLatin1(kMoveNames[n]), variant);
            m_pMoveShortcuts[id] = shortcut;
            if (!shortcut)
                continue;
            // Holding a key moves the set only once.
            shortcut->setAutoRepeat(false);
            shortcut->blockSignals(true);
            connect(shortcut, &QShortcut::activated, this, [this, id] { OnMoveGeometry(id); });
        }
    }
    m_bMoveShortcutsCreated = true;
    m_pBottom->CreateShortcuts(manager);
}

void CGeometryPainter::BlockShortcuts(bool block)
{
    if (m_bMoveShortcutsCreated)
        for (QShortcut* s : m_pMoveShortcuts)
            if (s)
                s->blockSignals(block);
    m_pBottom->BlockShortcuts(block);
}

void CGeometryPainter::OnUpdate()
{
    RefreshAll();
}

void CGeometryPainter::OnUpdateGeometry()
{
    LogPrintf("CGeometryPainter::OnUpdateGeometry\n");
    if (!m_pPicker)
        return;
    // The picker's points are reloaded with LoadPoints(true) before every set writes itself, then
    // the picker announces the new value.
    m_pLabel->WriteTo(m_pPicker);
    m_pPicker->EmitValueUpdated();
}

void CGeometryPainter::OnReset()
{
    if (!m_pPicker)
        return;
    if (!GUI::SecurityQuery(this, tr("Alle Geometrien löschen"), tr("Sollen alle Geometrien wirklich gelöscht werden?"),
                            tr("Ja"), tr("Nein"), true, true))
        return;
    // After confirmation the picker's points are reloaded with LoadPoints(true) and the label
    // reloads them, and the result is written back and announced.
    m_pPicker->LoadPoints(true);
    m_pLabel->LoadFrom(m_pPicker);
    OnUpdateGeometry();
}

void CGeometryPainter::OnMoveGeometry(int id)
{
    static const QPoint kOffsets[kMoveShortcutCount] = {
        {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-5, 0}, {5, 0}, {0, -5}, {0, 5}, {-10, 0}, {10, 0}, {0, -10}, {0, 10}};
    // An unknown id moves by (0, 0) but still writes back.
    const QPoint offset = (id >= 0 && id < kMoveShortcutCount) ? kOffsets[id] : QPoint();
    m_pLabel->MoveSelected(offset.x(), offset.y());
    OnUpdateGeometry();
}

void CGeometryPainter::OnFinish()
{
    accept();
}

void CGeometryPainter::OnTimer()
{
    if (!m_pPicker || !isVisible())
        return;
    // A non-negative override replaces the measured time; with the 100 ms timer the phase wraps
    // every 20 ticks.
    const double elapsed = m_fElapsedOverride >= 0.0 ? m_fElapsedOverride : MP_GetElapsedMs(m_fLastTick);
    // The timestamp is renewed on every tick, so elapsed time counts from the previous tick only.
    m_fLastTick = MP_GetTimestamp();
    m_pLabel->AdvancePhase(float(elapsed));
    // repaint draws at once instead of waiting for a queued update.
    repaint();
}

void CGeometryPainter::OnSelectionChanged()
{
    m_pTop->TakeFromSelected();
}

void CGeometryPainter::enterEvent(QEnterEvent* event)
{
    m_bMouseInside = true;
    BlockShortcuts(false);
    // Re-rendering now that the pointer counts as inside brings back the overlay and outlines.
    RefreshAll();
    GUI::CDialog::enterEvent(event);
}

void CGeometryPainter::leaveEvent(QEvent* event)
{
    // A leave event while the cursor is still over the dialog's frame, such as its title bar,
    // keeps the shortcuts and overlay active.
    if (!frameGeometry().contains(QCursor::pos())) {
        m_bMouseInside = false;
        BlockShortcuts(true);
        RefreshAll();
    }
    GUI::CDialog::leaveEvent(event);
}

void CGeometryPainter::showEvent(QShowEvent* event)
{
    int width = 0, height = 0;
    if (MainWindowServices* services = MainWindowServices::instance())
        if (!services->getDisplayImage(&width, &height))
            width = height = 0;
    m_pLabel->SetCapturedSize(width, height);
    m_fLastTick = MP_GetTimestamp();
    m_pTimer->start(kTimerInterval);
    RefreshAll();
    // The dialog takes the focus when shown.
    setFocus(Qt::OtherFocusReason);
    GUI::CDialog::showEvent(event);
}

void CGeometryPainter::hideEvent(QHideEvent* event)
{
    // A 0 x 0 size makes the label skip rendering while hidden; the animation timer stops too.
    m_pLabel->SetCapturedSize(0, 0);
    m_pTimer->stop();
    GUI::CDialog::hideEvent(event);
}
