/*
 * User clicks reach Toggled through the toggled signal. SetChecked blocks the box's signals, so
 * only its own comparison with m_bLastState decides whether SigValueChanged fires. Both paths
 * re-apply the style. The style appends a coloured-indicator rule to the base sheet while
 * highlighting is on and the state differs from the default.
 */
#include "gui/check_box.h"

#include "gui/style_sheet.h"

namespace GUI {

CCheckBox::CCheckBox(QWidget* parent) : QCheckBox(parent)
{
    // Starts unchecked to match m_bLastState.
    setChecked(false);
    connect(this, &QCheckBox::toggled, this, &CCheckBox::Toggled);
    ApplyStyle();
}

void CCheckBox::SetHighlightEnabled(bool enabled) { m_bHighlightEnabled = enabled; }

void CCheckBox::SetDefaultState(bool checked) { m_bDefaultState = checked; }

void CCheckBox::SetHighlightColor(const QColor& colour) { m_HighlightColor = colour; }

void CCheckBox::SetChecked(bool checked, bool silent)
{
    const bool wasBlocked = blockSignals(true);
    setChecked(checked);
    blockSignals(wasBlocked);
    // Compares with the last reported state, not the widget's previous one. For example, with the
    // last state false, SetChecked(true, true) emits nothing but records true, so a later uncheck
    // by the user does emit.
    if (isChecked() != m_bLastState) {
        if (!silent)
            emit SigValueChanged();
        m_bLastState = isChecked();
    }
    ApplyStyle();
}

bool CCheckBox::IsDefaultState() const { return m_bHighlightEnabled && isChecked() == m_bDefaultState; }

void CCheckBox::Toggled(bool checked)
{
    ApplyStyle();
    if (checked != m_bLastState) {
        emit SigValueChanged();
        m_bLastState = checked;
    }
}

void CCheckBox::ApplyStyle()
{
    QString sheet = m_strBaseStyleSheet;
    // Both indicator states get the colour, so the highlight shows whichever way the state differs
    // from the default.
    if (m_bHighlightEnabled && isChecked() != m_bDefaultState)
        sheet += ReplaceColorTag(QStringLiteral("QCheckBox::indicator:checked { background: COLOR_TAG; }"
                                                "QCheckBox::indicator:unchecked { background: COLOR_TAG; }"),
                                 m_HighlightColor);
    ApplyStyleSheet(this, sheet);
}

}  // namespace GUI
