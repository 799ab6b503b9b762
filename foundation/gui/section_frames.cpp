/*
 * Provides a scroll area and two section frames. The bordered scroll area and the local frame set
 * a border sheet, with a style colour tag, at every show. The global frame only receives its
 * object name.
 */
#include "gui/section_frames.h"

#include "gui/style_sheet.h"

namespace GUI {

CScrollArea::CScrollArea(QWidget* parent, bool bordered) : QScrollArea(parent), m_bBordered(bordered) {}

void CScrollArea::showEvent(QShowEvent* event)
{
    if (m_bBordered) {
        // When no sheet is resolved, the area keeps its current sheet.
        if (const std::optional<QString> sheet =
                ResolveStyleSheet(QStringLiteral("QScrollArea { border: 1px solid; border-color: #STYLE_BORDERCOLOR; }")))
            setStyleSheet(*sheet);
    }
    QScrollArea::showEvent(event);
}

CLocalSectionFrame::CLocalSectionFrame(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The frame rectangle is taken from the widget's size at construction.
    setFrameRect(rect());
    setObjectName(QStringLiteral("LocalFrame"));
}

void CLocalSectionFrame::showEvent(QShowEvent* event)
{
    // Set at every show, so the border colour follows a changed style.
    ApplyResolvedStyleSheet(this, QStringLiteral("#LocalFrame { border: 1px solid; border-color: #STYLE_BORDERCOLOR; }"));
    QFrame::showEvent(event);
}

CGlobalSectionFrame::CGlobalSectionFrame(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("GlobalFrame"));
}

}  // namespace GUI
