/*
 * Implements a horizontal slider whose value changes from keys, wheel, clicks and SetValue all
 * meet in m_iLastValue, so SigValueChanged fires only when the value really moves. They also all
 * reach UpdateStyle, which rebuilds the sheet from the groove gradient, plus a coloured handle
 * while the highlight is on and the value is off the mark. A click off the handle jumps to that
 * position on release, and a double click on the handle restores the default value.
 * m_bJumpedByClick and m_bResetByDoubleClick keep one double click from doing both. Hover over the
 * handle is tracked for painting, and painting applies the inherited opacity.
 */
#include "gui/opacity_slider.h"

#include "gui/focus_wheel.h"
#include "gui/silent_value.h"
#include "gui/style_sheet.h"
#include "helper/maths.h"
#include "log.h"

#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace GUI {

COpacitySlider::COpacitySlider(int min, int max, QWidget* parent) : COpacityBase<QSlider>(Qt::Horizontal, parent)
{
    setRange(min, max);
    // Integer division: 0..100 starts at 50, and -5..0 starts at -2.
    setValue((min + max) / 2);
    setSingleStep(1);
    setPageStep(0);   // a click on the groove jumps on release instead of paging
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);   // a wheel focus policy would let a passing wheel take the focus
    // The last reported value starts at the initial value, so the first real change is reported.
    m_iDefaultValue = m_iMarkValue = m_iLastValue = (min + max) / 2;
    // A single-shot 100 ms timer; keyPressEvent starts it and drops keys while it runs.
    m_pKeyTimer = new QTimer(this);
    m_pKeyTimer->setSingleShot(true);
    m_pKeyTimer->setInterval(100);
    // Only changes made through the base class arrive here, such as dragging or setValue().
    // SetValue blocks the signals and reports by itself.
    connect(this, &QSlider::valueChanged, this, &COpacitySlider::ValueChanged);
    connect(this, &QSlider::sliderReleased, this, &COpacitySlider::SliderReleased);
}

bool COpacitySlider::SetValue(int value, bool silent)
{
    return SetValueReported(*this, m_iLastValue, value, silent, [this] { UpdateStyle(); });
}

void COpacitySlider::SetGrooveGradient(const QString& stops)
{
    // An empty stop list clears the groove part, so UpdateStyle then builds the sheet only from
    // the handle highlight.
    m_strGrooveStyleSheet =
        stops.isEmpty() ? QString()
                        : QStringLiteral("QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, ") +
                              stops + QStringLiteral("); }");
    // A hidden slider is restyled in showEvent instead.
    if (isVisible())
        UpdateStyle();
}

// Clamped against the range at the time of the call.
void COpacitySlider::SetDefault(int value) { m_iDefaultValue = Helper::Clamp(value, minimum(), maximum()); }

void COpacitySlider::SetMark(int value)
{
    m_iMarkValue = Helper::Clamp(value, minimum(), maximum());
    if (isVisible())
        UpdateStyle();
}

void COpacitySlider::SetHighlightMark(bool highlight)
{
    m_bHighlightMark = highlight;
    if (isVisible())
        UpdateStyle();
}

void COpacitySlider::SetQuantizeFromMinimum(bool quantize) { m_bQuantizeFromMinimum = quantize; }

void COpacitySlider::SetColor(const QColor& handleColour)
{
    m_HandleColor = handleColour;
    if (isVisible())
        UpdateStyle();
}

void COpacitySlider::SingleStepMinus()
{
    // SetValue clamps the result, so a step below the minimum stops at the minimum.
    if (isEnabled())
        SetValue(value() - singleStep(), false);
}

void COpacitySlider::SingleStepPlus()
{
    if (!isEnabled())
        return;
    const int step = singleStep();
    int target = value() + step;
    // From a minimum off the step grid the first step lands on the grid, so later steps hit round values.
    if (m_bQuantizeFromMinimum && step != 0 && value() == minimum() && target % step != 0) {
        // Example: minimum 3, step 5: from 3 the target 8 is cut to 5, and further steps give 10,
        // 15 and so on.
        target = step * (target / step);
        LogPrintf("GUI::COpacitySlider::SingleStepPlus() -> New value has been quantised.\n");
    }
    SetValue(target, false);
}

// Restyles on every base change, also in mid-drag, but reports only a value that differs from the
// last reported one.
void COpacitySlider::ValueChanged()
{
    UpdateStyle();
    if (value() != m_iLastValue) {
        emit SigValueChanged();
        m_iLastValue = value();
    }
}

// Emits on every release, whether or not the value changed.
void COpacitySlider::SliderReleased()
{
    UpdateStyle();
    emit SigSliderReleased();
}

bool COpacitySlider::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Left and Right are consumed here and never reach keyPressEvent, so the key timer
        // throttles only the other keys.
        if (key->key() == Qt::Key_Left) {
            SingleStepMinus();
            key->accept();
            return true;
        }
        if (key->key() == Qt::Key_Right) {
            SingleStepPlus();
            key->accept();
            return true;
        }
        break;
    }
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        // The hover state is updated, and the event still goes on to the base handler.
        UpdateHover(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    default:
        break;
    }
    return COpacityBase<QSlider>::event(event);
}

void COpacitySlider::mousePressEvent(QMouseEvent* event)
{
    // Cleared on each press and set again only when the following release jumps.
    m_bJumpedByClick = false;
    COpacityBase<QSlider>::mousePressEvent(event);
}

void COpacitySlider::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    // A press on the handle is left to the base class for dragging, and the release that ends a
    // double-click reset does not jump.
    if (!IsOnHandle(position) && !m_bResetByDoubleClick) {
        const QRect handle = HandleRect();
        const QRect groove = GrooveRect();
        const int span = std::max(0, (groove.right() - handle.width()) - groove.left());
        // A groove no wider than the handle has no usable span: the value stays where it is.
        if (span > 0) {
            const int x = Helper::Clamp(position.x() - handle.width() / 2, groove.left(), groove.left() + span);
            // Example: groove 0..199, handle 20 wide: span 179. A release at x 100 gives x 90, and
            // a 0..100 range yields round(100·90/179) = 50.
            const int target = minimum() + Helper::RoundToInt(float(maximum() - minimum()) * float(x - groove.left()) / float(span));
            SetValue(target, false);
            UpdateHover(position);
            m_bJumpedByClick = true;
        }
    }
    // Cleared on every release, so only the release right after a reset is skipped.
    m_bResetByDoubleClick = false;
    COpacityBase<QSlider>::mouseReleaseEvent(event);
}

void COpacitySlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    // When the first click jumped, the handle now lies under the pointer; without the flag check
    // the double click would also reset it.
    if (IsOnHandle(position) && !m_bJumpedByClick) {
        setValue(m_iDefaultValue);   // the base setter: ValueChanged() reports it
        UpdateHover(position);
        // Keeps the release that follows from also jumping.
        m_bResetByDoubleClick = true;
    }
    COpacityBase<QSlider>::mouseDoubleClickEvent(event);
}

void COpacitySlider::wheelEvent(QWheelEvent* event)
{
    if (IgnoreWheelWithoutFocus(this, event))
        return;
    if (pageStep() > 0) {
        COpacityBase<QSlider>::wheelEvent(event);
        return;
    }
    // Qt limits a wheel turn to one page step, and the page step is 0 here (a click jumps instead of
    // paging): the wheel would do nothing. It steps by the single step per notch instead, as the arrow keys
    // do; partial turns of fine-grained wheels add up until they make a notch.
    const QPoint angle = event->angleDelta();
    int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (event->inverted())
        delta = -delta;
    m_iWheelDelta += delta;
    const int notches = m_iWheelDelta / 120;
    // Example: three partial turns of 40 make one step on the third. A turn of -200 gives one step
    // down and keeps -80, because division truncates toward zero.
    m_iWheelDelta -= notches * 120;
    for (int i = 0; i < std::abs(notches); ++i) {
        if (notches > 0)
            SingleStepPlus();
        else
            SingleStepMinus();
    }
    // Accepted even when no full notch has built up yet, so the parent does not scroll.
    event->accept();
}

void COpacitySlider::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is throttled to ten steps a second; presses while the timer runs are dropped.
    if (m_pKeyTimer->isActive())
        return;
    COpacityBase<QSlider>::keyPressEvent(event);
    // Restarted after every handled press.
    m_pKeyTimer->start();
}

void COpacitySlider::focusInEvent(QFocusEvent* event)
{
    FocusChanged(this, true);
    COpacityBase<QSlider>::focusInEvent(event);
}

void COpacitySlider::focusOutEvent(QFocusEvent* event)
{
    FocusChanged(this, false);
    COpacityBase<QSlider>::focusOutEvent(event);
}

void COpacitySlider::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setOpacity(m_fOpacity);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;   // no tick marks
    // Pressed while dragging, hovered while the pointer is over the handle, and otherwise no part
    // is drawn as active.
    if (isSliderDown()) {
        option.activeSubControls = QStyle::SC_SliderHandle;
        option.state |= QStyle::State_Sunken;
    } else if (m_iHover == 2) {
        option.activeSubControls = QStyle::SC_SliderHandle;
        option.state |= QStyle::State_MouseOver;
    } else {
        option.activeSubControls = QStyle::SC_None;
    }
    painter.drawComplexControl(QStyle::CC_Slider, option);
}

void COpacitySlider::showEvent(QShowEvent* event)
{
    UpdateStyle();
    COpacityBase<QSlider>::showEvent(event);
}

QRect COpacitySlider::HandleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Both rectangles come from the current style for the current value, so they follow the handle
    // as it moves.
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QRect COpacitySlider::GrooveRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
}

bool COpacitySlider::IsOnHandle(const QPoint& position) const { return HandleRect().contains(position); }

void COpacitySlider::UpdateHover(const QPoint& position)
{
    const int hover = IsOnHandle(position) ? 2 : 0;
    // Repaints only when the hover state changes, not on every move.
    if (hover != m_iHover) {
        m_iHover = hover;
        update();
    }
}

void COpacitySlider::UpdateStyle()
{
    QString sheet = m_strGrooveStyleSheet;
    if (m_bHighlightMark && value() != m_iMarkValue) {
        // The numbered tags are replaced whole; the bare "COLOR_TAG" inside them is never touched.
        QString handle = QStringLiteral("QSlider::handle:horizontal { background: COLOR_TAG0; }"
                                        "QSlider::handle:horizontal:hover { background: COLOR_TAG1; }");
        handle.replace(QStringLiteral("COLOR_TAG0"), m_HandleColor.name(), Qt::CaseSensitive);
        // The hovered handle is drawn 30% lighter than the set colour.
        handle.replace(QStringLiteral("COLOR_TAG1"), m_HandleColor.lighter(130).name(), Qt::CaseSensitive);
        sheet += handle;
    }
    // The sheet is rebuilt from scratch each time, so the handle colour disappears once the value
    // is back on the mark or the highlight is off.
    ApplyStyleSheet(this, sheet);
}

}  // namespace GUI
