/*
 * Keeps the vertical scroll position across a disable/enable cycle. Any change of the range
 * discards the saved position, because it may no longer point at the same content.
 */
#include "sepa_scroll_area.h"

#include "common/log.h"

#include <QScrollBar>

CSePa_ScrollArea::CSePa_ScrollArea(QWidget* parent) : GUI::CScrollArea(parent, true)
{
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &CSePa_ScrollArea::VerticalRangeChanged);
}

void CSePa_ScrollArea::setEnabled(bool enabled)
{
    // WA_Disabled holds the widget's current state, so a call that repeats it returns before the
    // saved position is touched.
    if (enabled == !testAttribute(Qt::WA_Disabled)) return;
    LogPrintf("CSePa_ScrollArea::setEnabled(): %d\n", enabled ? 1 : 0);
    // Saved before disabling, while the scrollbar still reports the visible position.
    if (!enabled) m_iSavedScrollPos = verticalScrollBar()->value();
    QWidget::setEnabled(enabled);
    RestoreVisibleRegion();
}

void CSePa_ScrollArea::RestoreVisibleRegion()
{
    LogPrintf("CSePa_ScrollArea::RestoreVisibleRegion()\n");
    QScrollBar* bar = verticalScrollBar();
    // -1 means nothing is saved. A saved value outside the current range, or one equal to the
    // current value, is not applied.
    if (m_iSavedScrollPos < 0 || m_iSavedScrollPos < bar->minimum() || m_iSavedScrollPos > bar->maximum() ||
        m_iSavedScrollPos == bar->value())
        return;
    bar->setValue(m_iSavedScrollPos);
    LogPrintf("CSePa_ScrollArea::RestoreVisibleRegion() -> Vertical scroll position restored.\n");
}

void CSePa_ScrollArea::VerticalRangeChanged(int, int)
{
    LogPrintf("CSePa_ScrollArea::VerticalRangeChanged()\n");
    m_iSavedScrollPos = -1;
}
