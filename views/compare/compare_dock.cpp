/*
 * Builds a dock holding the compare view between two rows of buttons: four exclusive orientation
 * buttons and a flip toggle above it, and a grey toggle, a luminance toggle, a mode button and the
 * luminance scale below it. Each slot stores its setting in a member and then calls Update. Update
 * is the one place that renders, drawing the scale first and then the compare view from those
 * members. While m_bUpdateLocked is set, Update does nothing. Reset must run after every widget
 * exists, because it touches each of them and sets the first icons.
 */
#include "compare_dock.h"

#include "common/log.h"
#include "compare_label.h"
#include "luminance_label.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Side length in pixels of every square button MakeButton creates.
constexpr int kButtonSize = 26;

// Wraps already translated text as a rich-text heading paragraph followed by an empty paragraph.
QString Tooltip(const QString& text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// Theme icon base names, indexed by orientation button id 0 to 3.
const char* const kOrientationIcons[4] = {"CompareVertikal", "CompareHorizontal", "CompareDiagonal1",
                                          "CompareDiagonal2"};
// Theme icon names, indexed by m_iModeIndex 0 to 2.
const char* const kModeIcons[3] = {"CompareLuminanceSelect1", "CompareLuminanceSelect2", "CompareLuminanceSelect3"};

}  // namespace

CCompareDockWidget::CCompareDockWidget(QWidget* parent, Qt::WindowFlags flags) : QDockWidget(parent, flags)
{
    m_sBaseTitle = tr("Compare Window");
    setWindowTitle(m_sBaseTitle);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setContentsMargins(0, 0, 0, 0);
    // The dock starts at the fixed docked size; ApplySizeLimits loosens this once it floats.
    setFixedSize(kDefaultSize, kDefaultSize);

    auto* inner = new QWidget(this);
    auto* column = new QVBoxLayout(inner);

    auto* top = new QHBoxLayout();
    top->addStretch(1);
    m_pOrientationGroup = new QButtonGroup(this);
    m_pOrientationGroup->setExclusive(true);
    // QT_TR_NOOP only marks the keys for translation; MakeButton passes them through tr at run
    // time. Each index is the button id that idPressed later reports.
    const char* const orientationTips[4] = {
        QT_TR_NOOP("tooltip Compare Window Vertikal"), QT_TR_NOOP("tooltip Compare Window Horizontal"),
        QT_TR_NOOP("tooltip Compare Window Diagonal1"), QT_TR_NOOP("tooltip Compare Window Diagonal2")};
    for (int id = 0; id < 4; ++id) {
        m_pOrientationButtons[id] = MakeButton(orientationTips[id], true);
        m_pOrientationGroup->addButton(m_pOrientationButtons[id], id);
        top->addWidget(m_pOrientationButtons[id], 0, Qt::AlignCenter);
    }
    // idPressed fires on a user press only, so checking a button in code (as Reset does) does not
    // reach OnOrientationChanged.
    connect(m_pOrientationGroup, &QButtonGroup::idPressed, this, &CCompareDockWidget::OnOrientationChanged);
    top->addSpacing(10);
    m_pFlipButton = MakeButton(QT_TR_NOOP("tooltip Compare Window Buffer Flip"), true);
    m_pFlipButton->setIcon(QIcon::fromTheme(QStringLiteral("CompareBufferFlip")));
    connect(m_pFlipButton, &QPushButton::toggled, this, &CCompareDockWidget::OnFlipSide);
    top->addWidget(m_pFlipButton);
    top->addStretch(1);
    column->addLayout(top);

    m_pCompareLabel = new CCompareLabel(inner);
    // Dragging the split line emits SigUpdate, and the full Update re-renders the view so the
    // halves follow the line.
    connect(m_pCompareLabel, &CCompareLabel::SigUpdate, this, &CCompareDockWidget::OnUpdate);
    // The view takes every pixel the rows of buttons leave, also in a floating dock made larger.
    column->addWidget(m_pCompareLabel, 1);

    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    m_pGreyButton = MakeButton(QT_TR_NOOP("tooltip Compare Window Grey Toggle"), true);
    m_pGreyButton->setIcon(QIcon::fromTheme(QStringLiteral("CompareGreyToggle")));
    connect(m_pGreyButton, &QPushButton::toggled, this, &CCompareDockWidget::OnGreyEnable);
    bottom->addWidget(m_pGreyButton, 0, Qt::AlignRight);
    bottom->addSpacing(10);
    m_pLuminanceButton = MakeButton(QT_TR_NOOP("tooltip Compare Window Luminance Toggle"), true);
    m_pLuminanceButton->setIcon(QIcon::fromTheme(QStringLiteral("CompareLuminanceSelectOnOff")));
    connect(m_pLuminanceButton, &QPushButton::toggled, this, &CCompareDockWidget::OnLuminanceEnable);
    bottom->addWidget(m_pLuminanceButton, 0, Qt::AlignRight);
    // Not checkable: each press steps to the next luminance mode.
    m_pModeButton = MakeButton(QT_TR_NOOP("tooltip Compare Window Luminance Mode"), false);
    connect(m_pModeButton, &QPushButton::pressed, this, &CCompareDockWidget::OnLuminanceMode);
    bottom->addWidget(m_pModeButton, 0, Qt::AlignRight);
    m_pLuminanceLabel = new CLuminanceLabel(inner);
    m_pLuminanceLabel->setFixedHeight(25);
    m_pLuminanceLabel->setMinimumWidth(26);
    m_pLuminanceLabel->setMaximumWidth(520);
    m_pLuminanceLabel->setToolTip(Tooltip(tr("tooltip Compare Window Luminance Thresholds")));
    connect(m_pLuminanceLabel, &CLuminanceLabel::SigUpdate, this, &CCompareDockWidget::OnUpdate);
    // Stretch factor 1 lets the scale take the spare row width, within 26 to 520 pixels.
    bottom->addWidget(m_pLuminanceLabel, 1, Qt::AlignBottom);
    bottom->addStretch(1);
    column->addLayout(bottom);

    inner->adjustSize();
    setWidget(inner);
    // Orientation buttons get their first icons here, and the first button becomes checked.
    Reset();
}

// Buttons are children of the dock and start unchecked.
QPushButton* CCompareDockWidget::MakeButton(const char* tooltipKey, bool checkable)
{
    auto* button = new QPushButton(this);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setCheckable(checkable);
    button->setChecked(false);
    button->setToolTip(Tooltip(tr(tooltipKey)));
    return button;
}

// Returns an empty name outside 0 to 3. Example: id 1 with flip on gives
// "CompareHorizontalFlipped".
QString CCompareDockWidget::OrientationIconName(int id) const
{
    if (id < 0 || id > 3)
        return QString();
    QString name = QString::fromLatin1(kOrientationIcons[id]);
    if (m_bFlip)
        name += QStringLiteral("Flipped");
    return name;
}

QString CCompareDockWidget::ModeIconName() const
{
    // Indexing is safe because OnLuminanceMode wraps the index with % 3 and Reset sets it to 0.
    return QString::fromLatin1(kModeIcons[m_iModeIndex]);
}

void CCompareDockWidget::UpdateOrientationIcons()
{
    for (int id = 0; id < 4; ++id)
        m_pOrientationButtons[id]->setIcon(QIcon::fromTheme(OrientationIconName(id)));
}

void CCompareDockWidget::UpdateModeIcon()
{
    m_pModeButton->setIcon(QIcon::fromTheme(ModeIconName()));
}

void CCompareDockWidget::UpdateEnabled()
{
    // Orientation and flip need the image rectangle that a successful Render stores in the split.
    // The mode button and the scale follow the luminance toggle.
    const bool hasImage = m_pCompareLabel->Split()->HasImageRect();
    for (QPushButton* b : m_pOrientationButtons)
        b->setEnabled(hasImage);
    m_pFlipButton->setEnabled(hasImage);
    m_pModeButton->setEnabled(m_bLuminance);
    m_pLuminanceLabel->setEnabled(m_bLuminance);
}

void CCompareDockWidget::Update()
{
    if (m_bUpdateLocked)
        return;
    // Mode 0 means the luminance display is off; otherwise it is 1 to 3. Example: index 2 with
    // luminance on gives mode 3.
    const int mode = m_bLuminance ? m_iModeIndex + 1 : 0;
    setWindowTitle(m_sBaseTitle);
    // The scale is rendered before the view, which reads the scale's marker positions.
    m_pLuminanceLabel->Render(mode);
    m_pCompareLabel->Render(mode, m_bFlip, m_bGrey, m_pLuminanceLabel);
    // Runs after rendering, because Render may have just set the image rectangle.
    UpdateEnabled();
    repaint();
}

bool CCompareDockWidget::IsVisibleAndUpdate()
{
    if (!isVisible())
        return false;
    Update();
    return true;
}

void CCompareDockWidget::SetUpdateLocked(bool locked, bool refresh)
{
    // Asking for the current state again returns at once, with no refresh and no log line.
    if (locked == m_bUpdateLocked)
        return;
    m_bUpdateLocked = locked;
    if (!locked && refresh && isVisible())
        Update();
    LogPrintf("CCompareDockWidget::SetUpdateLocked(): %d\n", locked ? 1 : 0);
}

void CCompareDockWidget::Reset()
{
    CCompareSplit* split = m_pCompareLabel->Split();
    split->Reset();
    m_pLuminanceLabel->ResetMarkers();
    m_pOrientationButtons[0]->setChecked(true);
    split->SetOrientation(CCompareSplit::eVERTICAL);
    // 0.5 puts the split line in the middle of the image.
    split->SetPosition(0.5f);
    // The toggles are set back quietly: their slots would render with half-reset settings.
    for (QPushButton* b : {m_pFlipButton, m_pGreyButton, m_pLuminanceButton}) {
        // blockSignals returns the earlier state, so restoring it keeps any blocking set by an
        // outer caller.
        const bool blocked = b->blockSignals(true);
        b->setChecked(false);
        b->blockSignals(blocked);
    }
    m_bFlip = false;
    m_bLuminance = false;
    m_bGrey = false;
    // Reset also lifts an update lock, without refreshing.
    m_bUpdateLocked = false;
    m_iModeIndex = 0;
    // With flip cleared, the orientation icons go back to their unflipped names.
    UpdateOrientationIcons();
    UpdateModeIcon();
}

void CCompareDockWidget::ApplySizeLimits()
{
    // Floating, the dock may grow without limit but never below the default; docked, it stays
    // fixed.
    if (isFloating()) {
        setMinimumSize(kDefaultSize, kDefaultSize);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(kDefaultSize, kDefaultSize);
    }
}

void CCompareDockWidget::SetDefaultSize(bool adjust)
{
    ApplySizeLimits();
    // Fitting the dock to its contents is done only while floating, and only on request.
    if (isFloating() && adjust)
        adjustSize();
}

void CCompareDockWidget::OnUpdate()
{
    Update();
}

void CCompareDockWidget::OnOrientationChanged(int id)
{
    if (id >= 0 && id <= 3) {
        CCompareSplit* split = m_pCompareLabel->Split();
        // The split orientation is the button id plus one. Each change also re-centres the line.
        // An id out of range still triggers an update.
        split->SetOrientation(id + 1);
        split->SetPosition(0.5f);
    }
    Update();
}

void CCompareDockWidget::OnFlipSide(bool on)
{
    m_bFlip = on;
    // The orientation icons switch to or from their "Flipped" variants.
    UpdateOrientationIcons();
    Update();
}

void CCompareDockWidget::OnGreyEnable(bool on)
{
    m_bGrey = on;
    Update();
}

void CCompareDockWidget::OnLuminanceEnable(bool on)
{
    m_bLuminance = on;
    Update();
}

void CCompareDockWidget::OnLuminanceMode()
{
    // Cycles the index 0, 1, 2, 0.
    m_iModeIndex = (m_iModeIndex + 1) % 3;
    UpdateModeIcon();
    Update();
}

void CCompareDockWidget::resizeEvent(QResizeEvent* event)
{
    // Every resize re-renders the view at its new contents size, unless updates are locked.
    Update();
    QDockWidget::resizeEvent(event);
}

void CCompareDockWidget::closeEvent(QCloseEvent* event)
{
    // SigClosed is emitted before the base class handles the close.
    emit SigClosed();
    QDockWidget::closeEvent(event);
}

void CCompareDockWidget::showEvent(QShowEvent* event)
{
    // Size limits are reapplied on show, since the dock may have become floating or docked while
    // hidden.
    ApplySizeLimits();
    Update();
    QDockWidget::showEvent(event);
}
