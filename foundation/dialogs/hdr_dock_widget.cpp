/*
 * Sets up the shared dock frame: a fixed-width dock that docks only left or right. It holds a
 * scroll area without a horizontal bar around a content widget with a vertical layout, plus a
 * spare layout that no widget owns yet.
 */
#include "hdr_dock_widget.h"

#include "hdr_info_dock_widget.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int kDockWidth = 282;
}

HDRDockWidget::HDRDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags), m_sTitle(title)
{
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // No closable feature here; a derived dock that wants a close button sets its own features.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setFixedWidth(kDockWidth);

    m_pContentWidget = new QWidget();
    m_pContentWidget->setFixedWidth(kDockWidth - 10);
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScrollArea->setWidget(m_pContentWidget);
    m_pContentLayout = new QVBoxLayout(m_pContentWidget);
    m_pSpareLayout = new QVBoxLayout();
    m_pSpareLayout->setContentsMargins(4, 5, 4, 5);
    setWidget(m_pScrollArea);
    setWindowTitle(title);
}

HDRDockWidget::~HDRDockWidget()
{
    if (!m_pSpareLayout->parent()) delete m_pSpareLayout;   // never placed by the derived dock
}

void HDRDockWidget::SetHighlighted(bool on)
{
    if (!on) {
        setWindowTitle(m_sTitle);
        return;
    }
    // The help text is fetched only when highlighting; turning the mark off just restores the
    // plain title.
    setWindowTitle(">> " + m_sTitle + " <<");
    QString help;
    GetHelpText(help);
    if (HDRInfoDockWidget* info = HDRInfoDockWidget::Instance()) info->setText(help);
}
