#pragma once

// The scroll area under the mask panel: disabling it (while the central controls show another page or a
// perspective pick is under way) keeps the vertical scroll position, which enabling it again restores unless
// the content's height changed in between.

#include "gui/section_frames.h"

class CSePa_ScrollArea : public GUI::CScrollArea
{
    Q_OBJECT

public:
    explicit CSePa_ScrollArea(QWidget* parent);

    // Hides QWidget::setEnabled (not virtual): callers that want the position kept call it on this type.
    // A call with the state the area already has does nothing.
    void setEnabled(bool enabled);
    void RestoreVisibleRegion();
    int SavedScrollPosition() const { return m_iSavedScrollPos; }

private slots:
    void VerticalRangeChanged(int minimum, int maximum);

private:
    int m_iSavedScrollPos = -1;
};
