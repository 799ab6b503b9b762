#pragma once

// The mask panel's scroll area. The panel is disabled while the centre shows another page, and a disabled
// widget may lose its scroll position; this area keeps the vertical one across a disable and enable, unless
// the scrollable range changed meanwhile (the saved value would point at other content then).

#include "gui/section_frames.h"

class CSePa_ScrollArea : public GUI::CScrollArea
{
    Q_OBJECT

public:
    explicit CSePa_ScrollArea(QWidget* parent);

    // Hides QWidget::setEnabled, which is not virtual: callers reach this one only through this type, so the
    // panel calls it on a CSePa_ScrollArea pointer, never on a QWidget one.
    void setEnabled(bool enabled);
    // -1 when none is saved.
    int SavedVerticalPosition() const { return m_iSavedVertical; }

private slots:
    void VerticalRangeChanged();

private:
    void RestoreVisibleRegion();

    int m_iSavedVertical = -1;
};
