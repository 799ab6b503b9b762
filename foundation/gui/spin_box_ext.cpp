/*
 * Implements the arrowless spin box. User edits arrive through valueChanged in ValueChanged, which
 * restyles the box and reports only real changes. SetValue hands the shared baseline m_iLastValue
 * to SetValueReported, together with a restyle callback. UpdateStyle rebuilds the sheet from the
 * base sheet, adding a colour rule while the value is off the mark.
 */
#include "gui/spin_box_ext.h"

#include "gui/focus_wheel.h"
#include "gui/silent_value.h"
#include "gui/style_sheet.h"
#include "helper/maths.h"

namespace GUI {

CSpinBoxExt::CSpinBoxExt(QWidget* parent, int min, int max) : QSpinBox(parent)
{
    setRange(min, max);
    // Integer midpoint, truncated toward zero: 0..100 gives 50 and -5..2 gives -1. Default, mark
    // and last value all start there, so no highlight shows at first.
    setValue((min + max) / 2);
    m_iDefaultValue = m_iMarkValue = m_iLastValue = (min + max) / 2;
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Typed text that is not valid reverts to the previous value; without keyboard tracking,
    // valueChanged fires only when editing finishes.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSpinBox::valueChanged, this, &CSpinBoxExt::ValueChanged);
}

bool CSpinBoxExt::SetValue(int value, bool silent)
{
    return SetValueReported(*this, m_iLastValue, value, silent, [this] { UpdateStyle(); });
}

// Clamped to the current range, so for 0..100 a SetDefault(150) stores 100.
void CSpinBoxExt::SetDefault(int value) { m_iDefaultValue = Helper::Clamp(value, minimum(), maximum()); }

void CSpinBoxExt::SetMark(int value) { m_iMarkValue = Helper::Clamp(value, minimum(), maximum()); }

void CSpinBoxExt::ResetToDefault(bool silent)
{
    // Skipped when the box already holds the default, so no restyle or report happens.
    if (value() != m_iDefaultValue)
        SetValue(m_iDefaultValue, silent);
}

bool CSpinBoxExt::IsAtDefault() const { return value() == m_iDefaultValue; }

bool CSpinBoxExt::IsAtMark() const { return m_bHighlightEnabled && value() == m_iMarkValue; }

void CSpinBoxExt::SetHighlightEnabled(bool enabled) { m_bHighlightEnabled = enabled; }

void CSpinBoxExt::SetHighlightColor(const QColor& colour) { m_HighlightColor = colour; }

void CSpinBoxExt::SetBaseStyleSheet(const QString& styleSheet) { m_strBaseStyleSheet = styleSheet; }

void CSpinBoxExt::ValueChanged()
{
    // A hidden box is not restyled here; showEvent restyles it when it appears.
    if (isVisible())
        UpdateStyle();
    // Emits only when the value differs from the last recorded one, then records it.
    if (value() != m_iLastValue) {
        emit SigValueChanged();
        m_iLastValue = value();
    }
}

void CSpinBoxExt::wheelEvent(QWheelEvent* event)
{
    if (IgnoreWheelWithoutFocus(this, event))
        return;
    QSpinBox::wheelEvent(event);
}

void CSpinBoxExt::focusInEvent(QFocusEvent* event)
{
    FocusChanged(this, true);
    QSpinBox::focusInEvent(event);
}

void CSpinBoxExt::focusOutEvent(QFocusEvent* event)
{
    FocusChanged(this, false);
    QSpinBox::focusOutEvent(event);
}

void CSpinBoxExt::showEvent(QShowEvent* event)
{
    UpdateStyle();
    QSpinBox::showEvent(event);
}

void CSpinBoxExt::UpdateStyle()
{
    QString sheet = m_strBaseStyleSheet;
    // The highlight marks a value away from the mark, the opposite of IsAtMark: with mark 50, the
    // value 60 gets the coloured text rule.
    if (m_bHighlightEnabled && value() != m_iMarkValue)
        sheet += ReplaceColorTag(QStringLiteral("QSpinBox { color: COLOR_TAG; }"), m_HighlightColor);
    ApplyStyleSheet(this, sheet);
}

}  // namespace GUI
