/*
 * CSlider combines a titled COpacitySlider with minimum and maximum labels; the second constructor
 * adds a CSpinBoxExt and a unit label. It keeps its own m_iValue and copies it silently into both
 * children. Child signals arrive in SliderUpdated and SpinBoxUpdated, which adopt the child's
 * value and report through SigValueChanged and then SigControlFinished. m_iLastEmitted holds the
 * last reported value, and m_bPending marks a reported change whose finish signal is still owed.
 * While the handle is dragged, changes are reported only with tracking on, and the finish waits
 * for the release.
 */
#include "gui/slider.h"

#include "helper/colours.h"
#include "helper/maths.h"
#include "log.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace GUI {

namespace {

// The single step grows with the width of the range, so every range takes a similar number of steps.
int SingleStepForWidth(int width)
{
    static const struct { int atLeast, step; } kSteps[] = {{15000, 1000}, {7500, 500}, {3000, 250}, {1500, 100},
                                                             {750, 50},     {300, 25},  {150, 10},   {60, 5},
                                                             {30, 2}};
    // Thresholds run from widest to narrowest, so the first match wins. Example: width 1000 gives
    // 50, width 100 gives 5, and width 29 gives 1.
    for (const auto& s : kSteps)
        if (width >= s.atLeast)
            return s.step;
    return 1;
}

QHBoxLayout* NewRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

}  // namespace

CSlider::CSlider(QWidget* parent, const QString& title, const QString& minText, const QString& maxText)
    : QWidget(parent)
{
    Build(title, minText, maxText, QString(), 0);
}

CSlider::CSlider(QWidget* parent, const QString& title, const QString& minText, const QString& maxText,
                 const QString& unit, int min, int max, int spinBoxWidth)
    : QWidget(parent), m_iMinimum(min), m_iMaximum(max), m_bHasSpinBox(true)
{
    Build(title, minText, maxText, unit, spinBoxWidth);
}

void CSlider::Build(const QString& title, QString minText, QString maxText, const QString& unit, int spinBoxWidth)
{
    // The children are set to this middle value silently, so construction reports nothing.
    m_iValue = m_iLastEmitted = (m_iMinimum + m_iMaximum) / 2;
    // An empty label text falls back to the range limit as a number.
    if (minText.isEmpty())
        minText = QString::number(m_iMinimum);
    if (maxText.isEmpty())
        maxText = QString::number(m_iMaximum);

    m_pMinLabel = new COpacityLabel(minText, this);
    m_pMaxLabel = new COpacityLabel(maxText, this);
    m_pTitleLabel = new COpacityLabel(title, this);
    m_pMinLabel->setStoredStyleSheet(QStringLiteral("font: 9px;"));
    m_pMaxLabel->setStoredStyleSheet(QStringLiteral("font: 9px;"));
    m_pTitleLabel->setStoredStyleSheet(QStringLiteral("font: 10px;"));
    if (m_bHasSpinBox) {
        m_pUnitLabel = new COpacityLabel(unit, this);
        m_pUnitLabel->setStoredStyleSheet(QStringLiteral("font: 10px;"));
        m_pSpinBox = new CSpinBoxExt(this, m_iMinimum, m_iMaximum);
        if (spinBoxWidth > 0)
            m_pSpinBox->setFixedWidth(spinBoxWidth);
        m_pSpinBox->SetValue(m_iValue, true);
        connect(m_pSpinBox, &CSpinBoxExt::SigValueChanged, this, &CSlider::SpinBoxUpdated);
    }
    m_pSlider = new COpacitySlider(m_iMinimum, m_iMaximum, this);
    m_pSlider->SetValue(m_iValue, true);
    connect(m_pSlider, &COpacitySlider::SigValueChanged, this, &CSlider::SliderUpdated);
    // The release is routed into SliderUpdated too, so a drag ends with its finish signal.
    connect(m_pSlider, &COpacitySlider::SigSliderReleased, this, &CSlider::SliderUpdated);
    // Only the slider's step follows the range width; the spin box's step is not set here.
    m_pSlider->setSingleStep(SingleStepForWidth(m_iMaximum - m_iMinimum));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addSpacing(4);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    QHBoxLayout* left = NewRow();
    QHBoxLayout* middle = NewRow();
    QHBoxLayout* right = NewRow();
    left->addWidget(m_pMinLabel, 0, Qt::AlignLeft | Qt::AlignBottom);
    left->addStretch();
    // With a spin box the title sits at the right of the left column, and the spin box and unit
    // open the right column; without one the title is centred in the middle column.
    if (m_bHasSpinBox) {
        left->addWidget(m_pTitleLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
        middle->addSpacing(2);
        right->addWidget(m_pSpinBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
        right->addSpacing(2);
        right->addWidget(m_pUnitLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        middle->addWidget(m_pTitleLabel, 0, Qt::AlignCenter);
    }
    right->addStretch();
    right->addWidget(m_pMaxLabel, 0, Qt::AlignRight | Qt::AlignBottom);
    grid->addLayout(left, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addLayout(right, 0, 2);
    outer->addLayout(grid);
    QHBoxLayout* sliderRow = NewRow();
    sliderRow->addWidget(m_pSlider);
    outer->addLayout(sliderRow);

    SetOpacity(1.0f);
}

float CSlider::ValueToFactor(int minimum, int maximum, int position)
{
    const int width = maximum - minimum;
    if (width <= 0)
        return 0.0f;
    // Example: 10..110 at 35 gives 0.25. Positions outside the range are clamped to 0 or 1, and an
    // empty or reversed range gives 0.
    return std::clamp(float(position - minimum) / float(width), 0.0f, 1.0f);
}

bool CSlider::UpdateValue(int value)
{
    value = Helper::Clamp(value, m_iMinimum, m_iMaximum);
    bool childChanged = m_pSlider->SetValue(value, true);
    if (m_pSpinBox)
        childChanged = m_pSpinBox->SetValue(value, true) || childChanged;
    if (value != m_iValue) {
        m_iValue = value;
        return true;
    }
    // Returns true when this value or either child changed, and false when all already held the
    // clamped value.
    return childChanged;
}

void CSlider::ReportFinished()
{
    if (m_iValue != m_iLastEmitted) {
        emit SigValueChanged();
        m_iLastEmitted = m_iValue;
        // Marks the finish as owed, so the finish signal follows every reported value.
        m_bPending = true;
    }
    if (m_bPending) {
        emit SigControlFinished();
        m_bPending = false;
    }
}

void CSlider::SliderUpdated()
{
    UpdateValue(m_pSlider->value());
    // Clicks, keys, the wheel and the release finish at once; a drag in progress finishes only
    // when released.
    if (!m_pSlider->isSliderDown()) {
        ReportFinished();
    } else if (m_bTracking && m_iValue != m_iLastEmitted) {
        emit SigValueChanged();
        m_iLastEmitted = m_iValue;
        m_bPending = true;
    }
}

void CSlider::SpinBoxUpdated()
{
    if (!m_pSpinBox)
        return;
    UpdateValue(m_pSpinBox->value());
    // A spin box change always finishes at once.
    ReportFinished();
}

void CSlider::SetValue(int value, bool silent)
{
    // Nothing changed: any owed finish stays pending.
    if (!UpdateValue(value))
        return;
    if (m_iValue != m_iLastEmitted) {
        // Even when silent, the last reported value is updated and the pending finish is dropped,
        // so a later change is compared against this value.
        if (!silent)
            emit SigValueChanged();
        m_iLastEmitted = m_iValue;
        m_bPending = true;
    }
    if (m_bPending) {
        if (!silent)
            emit SigControlFinished();
        m_bPending = false;
    }
}

void CSlider::SetFactor(float factor, bool silent) { SetValue(Helper::Interpolate(m_iMinimum, m_iMaximum, factor), silent); }

float CSlider::GetFactor() const { return ValueToFactor(m_iMinimum, m_iMaximum, m_iValue); }

void CSlider::SetDefault(int value) { m_pSlider->SetDefault(value); }

void CSlider::SetDefaultFromFactor(float factor) { m_pSlider->SetDefault(Helper::Interpolate(m_iMinimum, m_iMaximum, factor)); }

void CSlider::SetMarkFromFactor(float factor) { m_pSlider->SetMark(Helper::Interpolate(m_iMinimum, m_iMaximum, factor)); }

void CSlider::SetHighlightMark(bool highlight) { m_pSlider->SetHighlightMark(highlight); }

void CSlider::SetQuantizeFromMinimum(bool quantize) { m_pSlider->SetQuantizeFromMinimum(quantize); }

void CSlider::SetColor(const QColor& handleColour) { m_pSlider->SetColor(handleColour); }

// False whenever the highlight is off, wherever the value is.
bool CSlider::IsAtMark() const { return m_pSlider->IsHighlightMark() && m_pSlider->value() == m_pSlider->GetMark(); }

void CSlider::SetGrooveGradient(const QString& stops) { m_pSlider->SetGrooveGradient(stops); }

void CSlider::SetTracking(bool tracking) { m_bTracking = tracking; }

// The integer is cast straight to a QAbstractSlider action.
void CSlider::TriggerAction(int action) { m_pSlider->triggerAction(QAbstractSlider::SliderAction(action)); }

void CSlider::SetEnabled(bool enabled)
{
    m_pSlider->setEnabled(enabled);
    if (m_pSpinBox)
        m_pSpinBox->setEnabled(enabled);
}

// True when either child is enabled.
bool CSlider::IsEnabled() const { return m_pSlider->isEnabled() || (m_pSpinBox && m_pSpinBox->isEnabled()); }

void CSlider::SetOpacity(float opacity)
{
    if (m_bHasSpinBox)
        opacity = 1.0f;   // a faded number next to a live spin box would read as disabled
    // The unit label is null without a spin box and is skipped; each label is repainted only when
    // its opacity changes.
    for (COpacityLabel* label : {m_pMinLabel, m_pTitleLabel, m_pMaxLabel, m_pUnitLabel}) {
        if (label && label->GetOpacity() != opacity) {
            label->SetOpacity(opacity);
            label->repaint();
        }
    }
    if (m_pSlider->GetOpacity() != opacity) {
        m_pSlider->SetOpacity(opacity);
        m_pSlider->repaint();
    }
}

void CSlider::SetLocked(bool locked) { m_bLocked = locked; }

void CSlider::SingleStepMinus() { m_pSlider->SingleStepMinus(); }

void CSlider::SingleStepPlus() { m_pSlider->SingleStepPlus(); }

bool CSlider::event(QEvent* event)
{
    // Only key presses are handled here; every other event goes to the base class.
    if (event->type() != QEvent::KeyPress)
        return QWidget::event(event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Return confirms the typed number; the focus goes back to the slider so the arrow keys step it.
        if (m_pSpinBox && m_pSpinBox->hasFocus()) {
            m_pSlider->setFocus();
            LogPrintf("GUI::CSlider::event() -> Focus of spinbox removed.\n");
        }
        // Return and Enter are consumed whether or not the spin box had the focus.
        key->accept();
        return true;
    }
    // Other key presses are returned unhandled without reaching the base handler.
    return false;
}

}  // namespace GUI
