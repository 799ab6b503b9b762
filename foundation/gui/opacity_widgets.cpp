/*
 * Provides paint handlers for the opacity wrappers. Each one sets the painter's opacity from the
 * inherited m_fOpacity before drawing. The group box and the button are drawn through the style's
 * own control drawing. The label draws plain text in its contents rectangle and applies its stored
 * sheet when shown.
 */
#include "gui/opacity_widgets.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTextOption>

namespace GUI {

COpacityLabel::COpacityLabel(const QString& text, QWidget* parent) : COpacityBase<QLabel>(text, parent) {}

void COpacityLabel::setStoredStyleSheet(const QString& styleSheet) { m_strStoredStyleSheet = styleSheet; }

void COpacityLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(m_fOpacity);
    // Draws with a default text option, so the label's alignment and word-wrap settings are not
    // applied here.
    painter.drawText(QRectF(contentsRect()), text(), QTextOption());
}

void COpacityLabel::showEvent(QShowEvent* event)
{
    // Checking for an identical sheet avoids setting the same sheet again at every show.
    if (!m_strStoredStyleSheet.isEmpty() && m_strStoredStyleSheet != styleSheet())
        setStyleSheet(m_strStoredStyleSheet);
    QLabel::showEvent(event);
}

COpacityGroupBox::COpacityGroupBox(QWidget* parent) : COpacityBase<QGroupBox>(parent) {}

// As QGroupBox paints itself, with the painter's opacity.
void COpacityGroupBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setOpacity(m_fOpacity);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

COpacityPushButton::COpacityPushButton(QWidget* parent) : COpacityBase<QPushButton>(parent) {}

// As QPushButton paints itself, with the painter's opacity.
void COpacityPushButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setOpacity(m_fOpacity);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace GUI
