/*
 * Gives a thumbnail label a highlight that a press toggles and that is drawn through a style
 * sheet. mousePressEvent emits clicked() first. It then toggles the highlight, or keeps it when
 * m_bKeepHighlight is set. updateStyle is the only place that builds the style sheet. setHighlight
 * goes through updateStyle only while m_bHighlightable is true, and m_bClickLocked stops a press
 * from doing anything beyond QLabel's own handling. Double-click, enter and leave events are only
 * passed on as signals.
 */
#include "hdr_exposure_label.h"

#include "foundation/gui/style_sheet.h"

#include <QMouseEvent>

HDRExposureLabel::HDRExposureLabel(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags)
{
    setFixedSize(104, 60);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

HDRExposureLabel::~HDRExposureLabel() = default;

void HDRExposureLabel::setHighlight(bool highlighted)
{
    if (!m_bHighlightable)
        return;
    updateStyle(highlighted);
    m_bHighlighted = highlighted;
}

void HDRExposureLabel::updateStyle(bool highlighted)
{
    QString sheet;
    // With the default m_iBorderWidth of 2, a highlighted label gets a 4-pixel border in the
    // selection colour, and an unhighlighted one a 1-pixel gradient border.
    if (highlighted)
        sheet = QStringLiteral("QLabel { border-radius: STYLE_BORDERRADIUS; border-style: solid; border-width: %1px; "
                               "border-color: #STYLE_SELECTCOLOR; background: #STYLE_BACKGROUND; }")
                    .arg(m_iBorderWidth + 2);
    else
        sheet = QStringLiteral("QLabel { border-radius: STYLE_BORDERRADIUS-2; border-style: solid; border-width: %1px; "
                               "border-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, stop: 0 #STYLE_BORDERCOLOR+2, "
                               "stop: 1 #STYLE_BORDERCOLOR+3); background: #STYLE_BACKGROUND; }")
                    .arg(1);
    GUI::ApplyResolvedStyleSheet(this, sheet);
}

void HDRExposureLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    // A locked label still lets QLabel handle the press, but it emits no signal and keeps its
    // look.
    if (m_bClickLocked)
        return;
    // Read before the emit, because a receiver of clicked() may call setHighlight and change
    // m_bHighlighted.
    const bool old = m_bHighlighted;
    emit clicked();
    if (old && m_bKeepHighlight) {
        // A receiver of clicked() may have cleared the highlight (the presets dock clears every tile's):
        // the flag follows the look, so the label still counts as the selected one.
        if (m_bHighlightable) {
            updateStyle(true);
            m_bHighlighted = true;
        }
    } else if (m_bHighlightable) {
        // The toggle is taken from the state before the press, so whatever a receiver set during
        // clicked() is overwritten here.
        updateStyle(!old);
        m_bHighlighted = !old;
    }
}

void HDRExposureLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void HDRExposureLabel::enterEvent(QEnterEvent* event)
{
    emit entered();
    QWidget::enterEvent(event);
}

void HDRExposureLabel::leaveEvent(QEvent* event)
{
    emit left();
    QWidget::leaveEvent(event);
}
