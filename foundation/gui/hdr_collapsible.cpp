/*
 * Builds a folding group box. A header row holds an arrow label and a fixed-width title, and a
 * press on it toggles the expanded state. Registered widgets are hidden and registered layouts
 * lose their margins when the box folds; the margins saved at registration come back when it
 * unfolds. Turning collapsing off forces the box open and remembers the state to return to. The
 * arrow's icon name combines the expanded state with the changed marker.
 */
#include "hdr_collapsible.h"

#include "style_sheet.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The two sheets differ only in the colour token used on hover.
const char* const kTitleSheet =
    "QLabel { font-size: STYLE_FONTSIZEHEADLINE; font-weight: bold; } QLabel:hover { color: #STYLE_TEXTCOLOR-4; }";
const char* const kFixedTitleSheet =
    "QLabel { font-size: STYLE_FONTSIZEHEADLINE; font-weight: bold; } QLabel:hover { color: #STYLE_TEXTCOLOR-1; }";

}  // namespace

HDRCollapsibleHeader::HDRCollapsibleHeader(QWidget* parent) : QWidget(parent) {}

void HDRCollapsibleHeader::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first; clicked then reaches collapseClicked, which toggles the box.
    QWidget::mousePressEvent(event);
    emit clicked();
}

HDRCollapsible::HDRCollapsible(QWidget* parent) : QGroupBox(parent)
{
    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setAlignment(Qt::AlignTop);
    m_pMainLayout->setSpacing(0);
    // The bottom margin of 11 matches the expanded state; SetExpanded switches it between 11 and
    // 2.
    m_pMainLayout->setContentsMargins(11, 2, 11, 11);

    m_pHeader = new HDRCollapsibleHeader(this);
    m_pMainLayout->addWidget(m_pHeader);
    auto* headerLayout = new QHBoxLayout(m_pHeader);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    headerLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(m_pHeader, &HDRCollapsibleHeader::clicked, this, &HDRCollapsible::collapseClicked);

    m_pArrowLabel = new QLabel(m_pHeader);
    m_pArrowLabel->setFixedSize(22, 22);
    m_pArrowLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    headerLayout->addWidget(m_pArrowLabel);
    // Needs m_pArrowLabel, so it runs only after the label exists.
    UpdateArrow();

    m_pTitleLabel = new QLabel(m_pHeader);
    m_pTitleLabel->setFixedWidth(200);
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headerLayout->addWidget(m_pTitleLabel);
    // The box starts collapsible.
    ApplyTitleStyle(true);
}

HDRCollapsible::~HDRCollapsible() = default;

void HDRCollapsible::SetTitle(const QString& title) { m_pTitleLabel->setText(title); }

void HDRCollapsible::MoveToolTip()
{
    m_pTitleLabel->setToolTip(toolTip());
    // Clearing the box's own tip keeps it from showing over the whole box as well.
    setToolTip(QString());
}

void HDRCollapsible::AddWidget(QWidget* widget, bool addToLayout, bool hideWhenFolded)
{
    // A widget can be registered for hiding without being in the main layout, e.g. one placed
    // inside an added layout.
    if (addToLayout) m_pMainLayout->addWidget(widget);
    if (hideWhenFolded) m_HiddenWidgets.append(widget);
}

void HDRCollapsible::AddHiddenWidget(QWidget* widget) { m_HiddenWidgets.append(widget); }

void HDRCollapsible::AddLayout(QLayout* layout, bool squeeze)
{
    // Index -1 appends at the end, with stretch 0.
    m_pMainLayout->insertLayout(-1, layout, 0);
    if (squeeze) {
        m_SqueezedLayouts.append(layout);
        // The margins are stored at the same index as their layout, which is how SetExpanded pairs
        // them when restoring.
        m_SavedMargins.append(layout->contentsMargins());
    }
}

void HDRCollapsible::CreateContentWidget(int height, bool addToLayout, bool hideWhenFolded)
{
    // The box is the parent, so the gap is owned even when it is not added to the layout.
    auto* gap = new QWidget(this);
    AddWidget(gap, addToLayout, hideWhenFolded);
    gap->setFixedHeight(height);
    GUI::ApplyResolvedStyleSheet(gap, "background: transparent;");
}

void HDRCollapsible::SetExpanded(bool expanded)
{
    // While collapsing is off nothing changes, which is why EnableCollapsing expands before it
    // clears the flag.
    if (!m_bCollapsible) return;
    for (QWidget* w : m_HiddenWidgets) w->setVisible(expanded);
    for (qsizetype i = 0; i < m_SqueezedLayouts.size(); ++i)
        m_SqueezedLayouts[i]->setContentsMargins(expanded ? m_SavedMargins[i] : QMargins(0, 0, 0, 0));
    m_bExpanded = expanded;
    UpdateArrow();
    // Folded, the bottom margin shrinks to 2 to match the top.
    m_pMainLayout->setContentsMargins(11, 2, 11, expanded ? 11 : 2);
    // Emitted on every call that passes the guard, including a call with the current state.
    emit collapse();
}

void HDRCollapsible::EnableCollapsing(bool collapsible)
{
    if (collapsible == m_bCollapsible) return;
    if (!collapsible) {
        // Kept so that switching collapsing back on restores the folding the user had.
        m_bRememberedExpanded = m_bExpanded;
        // Must run while m_bCollapsible is still true, or SetExpanded would return at once.
        SetExpanded(true);
        m_bCollapsible = false;
        m_pArrowLabel->hide();
        ApplyTitleStyle(false);
    } else {
        // The flag is set first for the same reason.
        m_bCollapsible = true;
        SetExpanded(m_bRememberedExpanded);
        m_pArrowLabel->show();
        ApplyTitleStyle(true);
    }
}

void HDRCollapsible::SetChangedMarker(bool changed)
{
    if (changed == m_bChanged) return;
    m_bChanged = changed;
    UpdateArrow();
}

void HDRCollapsible::UpdateArrow()
{
    // E.g. a folded box with changed values shows "CollapsableArrowDown_Changed".
    QString name = m_bExpanded ? "CollapsableArrowUp" : "CollapsableArrowDown";
    if (m_bChanged) name += "_Changed";
    // The icon is looked up in the theme; when none is found the fallback is an empty icon, and
    // the label gets an empty pixmap.
    const QIcon icon = QIcon::fromTheme(name, QIcon());
    m_pArrowLabel->setPixmap(icon.pixmap(16, QIcon::Normal, QIcon::Off));
}

void HDRCollapsible::collapseClicked()
{
    // Clicks on a box whose collapsing is off do nothing.
    if (m_bCollapsible) SetExpanded(!m_bExpanded);
}

void HDRCollapsible::ApplyTitleStyle(bool collapsible)
{
    GUI::ApplyResolvedStyleSheet(m_pTitleLabel, collapsible ? kTitleSheet : kFixedTitleSheet);
}
