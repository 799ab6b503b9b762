#include "sepa_scroll_area.h"

#include "common/log.h"

#include <QScrollBar>

CSePa_ScrollArea::CSePa_ScrollArea(QWidget* parent) : GUI::CScrollArea(parent, true)
{
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &CSePa_ScrollArea::VerticalRangeChanged);
}

void CSePa_ScrollArea::setEnabled(bool enabled)
{
    if (isEnabled() == enabled) return;
    LogPrintf("CSePa_ScrollArea::setEnabled(): %d\n", enabled ? 1 : 0);
    if (!enabled) m_iSavedVertical = verticalScrollBar()->value();
    QWidget::setEnabled(enabled);
    RestoreVisibleRegion();
}

void CSePa_ScrollArea::VerticalRangeChanged()
{
    LogPrintf("CSePa_ScrollArea::VerticalRangeChanged()\n");
    m_iSavedVertical = -1;
}

void CSePa_ScrollArea::RestoreVisibleRegion()
{
    LogPrintf("CSePa_ScrollArea::RestoreVisibleRegion()\n");
    QScrollBar* bar = verticalScrollBar();
    if (m_iSavedVertical < bar->minimum() || m_iSavedVertical > bar->maximum() || m_iSavedVertical == bar->value())
        return;
    bar->setValue(m_iSavedVertical);
    LogPrintf("CSePa_ScrollArea::RestoreVisibleRegion() -> Vertical scroll position restored.\n");
}
