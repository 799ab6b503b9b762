/*
 * A composite slider. An outer QAbstractSlider holds the value, range and default, while a visible
 * _QSlider and an optional number field mirror it. ShowValue rounds to the granularity and writes
 * all three with their signals blocked. User input from either part flows through sliderUpdated or
 * spinboxUpdated into Announce, which emits valueUpdated only when the value differs from
 * m_iLastReported, so setting that member to INT_MAX forces the next announcement. For radius
 * sliders each paint rescales the range by the engine's kernel multiplier, keeping the relative
 * position and the default.
 */
#include "hdr_slider.h"

#include "focus_wheel.h"
#include "slider_clock.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "engine/core/mp_state.h"
#include "foundation/helper/maths.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Hides the number field's up and down buttons by giving them zero size.
const char* const kNoButtonsSheet =
    "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }";

// Relative positions come from options files, presets and projects: a NaN or a value outside 0..1 would
// make the truncations below undefined.
float SaneRel(float r)
{
    // std::clamp would pass a NaN through, since every comparison with it is false.
    if (std::isnan(r)) return 0.0f;
    return std::clamp(r, 0.0f, 1.0f);
}

// Single step of a range, chosen so that a step moves a visible distance.
int AutomaticStep(int minimum, int maximum)
{
    // 0.1f widened to double: the threshold of the rounding is that constant, not 0.1.
    const int n = static_cast<int>((maximum - minimum) / 20.0 + static_cast<double>(0.1f));
    // E.g. 0..100 gives n 5 and step 5; 0..1000 gives n 50 and step 50; any range under 38, an
    // empty one included, gives step 1.
    if (n < 2) return 1;
    if (n == 2) return 2;
    if (n <= 7) return 5;
    if (n <= 15) return 10;
    if (n <= 36) return 25;
    if (n <= 74) return 50;
    if (n <= 174) return 100;
    if (n <= 374) return 250;
    if (n <= 749) return 500;
    if (n <= 1499) return 1000;
    if (n <= 2999) return 2000;
    if (n <= 5999) return 4000;
    return 8000;
}

}  // namespace

// ---- _QSlider --------------------------------------------------------------------------------------------

_QSlider::_QSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

_QSlider::~_QSlider() = default;

void _QSlider::mousePressEvent(QMouseEvent* event) { QSlider::mousePressEvent(event); }

void _QSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // A press on the groove (not on the handle) moves nothing, since the page step is 0: the release puts
    // the value where the groove was clicked. The outermost pixels reach beyond the range and are clamped,
    // so both ends are easy to hit.
    if (!isSliderDown() && width() > 0) {
        const double x = event->position().x();
        // Maps the width onto range size plus 2 values, shifted down by one, so the outer pixels
        // fall outside and are clamped: with width 100 and range 0..100, x 0 gives -1 (clamped to
        // 0), x 50 gives 50, and x 99.5 gives 100.49, truncated to 100.
        setValue(static_cast<int>(x / width() * (maximum() - minimum() + 2) + minimum() - 1));
    }
    QSlider::mouseReleaseEvent(event);
}

void _QSlider::wheelEvent(QWheelEvent* event)
{
    if (GUI::IgnoreWheelWithoutFocus(this, event)) return;   // the enclosing scroll area scrolls
    // One single step per notch. Qt's own wheel handling never moves further than the page step, which is
    // 0 here, so it would not move at all.
    const QPoint delta = event->angleDelta();
    // Horizontal wheels report x when y is 0; partial deltas from smooth-scrolling devices
    // accumulate until they make a notch.
    m_iWheelRemainder += delta.y() != 0 ? delta.y() : delta.x();
    // One notch is 120 eighths of a degree. Integer division truncates toward zero, so the
    // remainder keeps its sign: 250 gives 2 notches with 10 left over, and -130 gives -1 notch
    // with -10 left over.
    const int notches = m_iWheelRemainder / 120;
    m_iWheelRemainder -= notches * 120;
    for (int i = 0; i < std::abs(notches); ++i)
        triggerAction(notches > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    // Accepted so the enclosing scroll area does not scroll as well.
    event->accept();
}

void _QSlider::keyPressEvent(QKeyEvent* event)
{
    // Only a key event that comes at least the interval after the last one that passed reaches the
    // base handler; BuildControl sets the interval to 100 ms.
    if (GUI::SliderClock::ElapsedMs(m_fLastKeyTime) >= m_fKeyRepeatInterval) {
        m_fLastKeyTime = GUI::SliderClock::Now();
        QAbstractSlider::keyPressEvent(event);
        return;
    }
    event->accept();   // swallowed: auto-repeat moves the slider at most once per interval
}

// ---- HDRSlider -------------------------------------------------------------------------------------------

HDRSlider::HDRSlider(QWidget* parent, const QString& caption, const QString& lowText, const QString& highText,
                     const QString& unitText, int minimum, int maximum, int step, int granularity,
                     bool reportWhileDragging, const QString& gradientStops, bool compact)
    : QAbstractSlider(parent)
{
    // Set before BuildControl; the other constructors leave it as declared.
    m_bReportWhileDragging = reportWhileDragging;
    BuildControl(caption, lowText, highText, unitText, minimum, maximum, step, granularity, gradientStops, true,
                 compact);
}

HDRSlider::HDRSlider(QWidget* parent, const QString& caption, const QString& lowText, const QString& highText,
                     const QString& unitText, int minimum, int maximum, bool compact)
    : QAbstractSlider(parent)
{
    // A step of 5 asks BuildControl for an automatic step; the one-character gradient " " is too
    // short to be applied.
    BuildControl(caption, lowText, highText, unitText, minimum, maximum, 5, 1, " ", true, compact);
}

HDRSlider::HDRSlider(QWidget* parent, const QString& caption, const QString& lowText, const QString& highText,
                     bool compact)
    : QAbstractSlider(parent)
{
    BuildControl(caption, lowText, highText, tr("%"), 0, 100, 5, 1, " ", true, compact);
}

HDRSlider::HDRSlider(QWidget* parent, const QString& lowText, const QString& highText) : QAbstractSlider(parent)
{
    // With showEntry false the caption and the number field are hidden, leaving the end labels and
    // the slider.
    BuildControl("UNDEFINED", lowText, highText, "UNDEFINED", 0, 100, 5, 1, " ", false, false);
}

HDRSlider::~HDRSlider() = default;

void HDRSlider::BuildControl(const QString& caption, const QString& lowText, const QString& highText,
                             const QString& unitText, int minimum, int maximum, int step, int granularity,
                             const QString& gradientStops, bool showEntry, bool compact)
{
    // The control's own base never takes the keyboard: keys or a wheel reaching it would change its value
    // behind the number field and the visible slider. Its parts take the focus instead.
    setFocusPolicy(Qt::NoFocus);
    // The range comes first: the automatic step, the default and the number field's range all read
    // it.
    setRange(minimum, maximum);
    m_fLastPressTime = 0.0;
    m_bStyled = false;
    // INT_MAX counts as nothing announced yet, so the first change always emits.
    m_iLastReported = INT_MAX;
    m_iBuiltMinimum = minimum;
    m_iBuiltMaximum = maximum;
    m_bIsRadius = false;
    m_iCaptionFontSize = 10;
    m_iUnitFontSize = 11;
    m_iLowFontSize = 9;
    m_iHighFontSize = 9;

    // A requested 5 means "choose a step", e.g. on 0..1000 it becomes 50.
    setSingleStep(step == 5 ? AutomaticStep(minimum, maximum) : step);
    // With a page step of 0, presses on the groove move nothing; _QSlider's release and wheel
    // handling rely on this.
    setPageStep(0);

    // The default starts in the middle: 0..100 gives 50.
    SetDefaultValueRel(0.5f);
    // Both 0 and negative granularities become 1.
    m_iGranularity = granularity == 0 ? 1 : std::max(1, granularity);

    auto* column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignTop);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    auto* firstRow = new QHBoxLayout();
    firstRow->setSpacing(0);
    firstRow->setContentsMargins(0, 0, 0, 0);
    column->addLayout(firstRow);

    m_pLowLabel = new QLabel(lowText, this);
    m_pLowLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    firstRow->addWidget(m_pLowLabel);
    if (compact)
        BuildCompactValueRow(firstRow, caption, unitText);
    else
        BuildValueRow(firstRow, caption, unitText);
    m_pHighLabel = new QLabel(highText, this);
    m_pHighLabel->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    firstRow->addWidget(m_pHighLabel);

    // Both row builders create the caption label, so it exists here.
    if (!showEntry) {
        m_pCaptionLabel->hide();
        SetSpinBoxVisible(false);
    }

    auto* secondRow = new QHBoxLayout();
    secondRow->setSpacing(0);
    secondRow->setContentsMargins(0, 0, 0, 0);
    column->addLayout(secondRow);

    m_pSlider = new _QSlider(this);
    m_pSlider->setFixedHeight(14);
    m_pSlider->SetKeyRepeatInterval(100.0);
    m_pSlider->setRange(this->minimum(), this->maximum());
    m_pSlider->setSingleStep(singleStep());
    m_pSlider->setPageStep(pageStep());
    // Tracking on makes valueChanged fire during a drag; sliderUpdated then decides whether to
    // report.
    m_pSlider->setTracking(true);
    secondRow->addWidget(m_pSlider);
    SetGradient(gradientStops);

    // Order matters: the number follows the handle before the change is judged.
    connect(m_pSlider, &QSlider::valueChanged, this, &HDRSlider::updateSpinBoxValue);
    // valueChanged and sliderReleased both lead to sliderUpdated: during a drag it reports only
    // with m_bReportWhileDragging, and the release finishes the change.
    connect(m_pSlider, &QSlider::valueChanged, this, &HDRSlider::sliderUpdated);
    connect(m_pSlider, &QSlider::sliderReleased, this, &HDRSlider::sliderUpdated);
    // Presses feed the double-press reset in sliderClicked.
    connect(m_pSlider, &QSlider::sliderPressed, this, &HDRSlider::sliderClicked);
}

GUI::CSpinBox* HDRSlider::MakeSpinBox()
{
    auto* box = new GUI::CSpinBox(this);
    box->setFixedWidth(40);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setRange(minimum(), maximum());
    box->setContextMenuPolicy(Qt::NoContextMenu);
    // With keyboard tracking off, valueChanged comes when the entry is committed, not at each
    // typed digit.
    box->setKeyboardTracking(false);
    connect(box, &QSpinBox::valueChanged, this, &HDRSlider::spinboxUpdated);
    return box;
}

void HDRSlider::BuildValueRow(QHBoxLayout* row, const QString& caption, const QString& unitText)
{
    m_pCaptionLabel = new QLabel(caption, this);
    m_pCaptionLabel->setMinimumWidth(90);
    m_pCaptionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_pCaptionLabel);
    row->addSpacing(2);
    m_pSpinBox = MakeSpinBox();
    row->addWidget(m_pSpinBox);
    row->addSpacing(2);
    m_pUnitLabel = new QLabel(unitText, this);
    m_pUnitLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_pUnitLabel);
    m_sCaption = caption;
    m_sUnit = unitText;
}

void HDRSlider::BuildCompactValueRow(QHBoxLayout* row, const QString& caption, const QString& unitText)
{
    auto* group = new QHBoxLayout();
    row->addLayout(group);
    group->addStretch(8);
    m_pCaptionLabel = new QLabel(caption, this);
    m_pCaptionLabel->setAlignment(Qt::AlignVCenter);
    group->addWidget(m_pCaptionLabel);
    // These spacers exist only in the compact row; SetSpinBoxVisible shrinks them to 0 when the
    // field is hidden.
    m_pSpacerBefore = new QSpacerItem(4, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    group->addSpacerItem(m_pSpacerBefore);
    m_pSpinBox = MakeSpinBox();
    m_pSpinBox->setAlignment(Qt::AlignVCenter);
    group->addWidget(m_pSpinBox);
    m_pSpacerAfter = new QSpacerItem(4, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    group->addSpacerItem(m_pSpacerAfter);
    m_pUnitLabel = new QLabel(unitText, this);
    m_pUnitLabel->setAlignment(Qt::AlignVCenter);
    group->addWidget(m_pUnitLabel);
    group->addStretch(8);
    m_sCaption = caption;
    m_sUnit = unitText;
}

int HDRSlider::GetValue() const { return value(); }

void HDRSlider::SetValueSilent(int v)
{
    ShowValue(v);
    // Otherwise a button setting 100 after the user chose 150 would swallow the user's drag back to 150.
    m_iLastReported = value();
}

void HDRSlider::ShowValue(int v)
{
    // Unsigned, as the stored values were made: granularity above 1 only occurs on non-negative ranges, and
    // with granularity 1 a negative value passes unchanged.
    const unsigned g = static_cast<unsigned>(m_iGranularity);
    // Rounds half up to the nearest multiple of the granularity: with g 5, v 12 gives 14 - 4 = 10
    // and v 13 gives 15; with g 1 the value passes unchanged.
    const unsigned shifted = static_cast<unsigned>(v) + g / 2;
    const int rounded = static_cast<int>(shifted - shifted % g);

    // Each blocked for its own set only; a caller that blocked them already keeps them blocked.
    const bool wasBlocked = blockSignals(true);
    setValue(rounded);
    blockSignals(wasBlocked);
    if (m_pSpinBox) {
        const bool spinBlocked = m_pSpinBox->blockSignals(true);
        m_pSpinBox->setValue(rounded);
        m_pSpinBox->blockSignals(spinBlocked);
    }
    if (m_pSlider) {
        const bool sliderBlocked = m_pSlider->blockSignals(true);
        m_pSlider->setValue(rounded);
        m_pSlider->blockSignals(sliderBlocked);
    }
}

void HDRSlider::SetValueRel(float r)
{
    r = SaneRel(r);
    // The +1 spreads 101 values over 0..1 so that r 1 reaches the top: on 0..100, r 0.5 gives 50,
    // r 0.999 gives 100, and r 1 gives 101, which setValue clamps to 100.
    SetValueSilent(minimum() + static_cast<int>((maximum() - minimum() + 1.0) * r));
}

void HDRSlider::InitValueRel(float r)
{
    // The same as SetValueRel; the value is marked as announced.
    SetValueRel(r);
}

float HDRSlider::GetValueRel() const
{
    // An empty or one-value range gives 0 rather than dividing by zero.
    if (maximum() - minimum() <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(value() - minimum()) / (maximum() - minimum()));
}

float HDRSlider::GetValueRelClamped() const
{
    if (maximum() - minimum() <= 0) return 0.0f;
    const float rel = static_cast<float>(value() - minimum()) / static_cast<float>(maximum() - minimum());
    return Helper::Clamp(rel, 0.0f, 1.0f);
}

void HDRSlider::SetValueRelRounded(float f)
{
    f = SaneRel(f);
    // Rounds instead of truncating: on 0..100, f 0.996 gives 100 where SetValueRel gives 100 as
    // well, but f 0.995 gives 100 here and 100 there only because of the +1.
    const int v = minimum() + Helper::RoundToInt(static_cast<float>(maximum() - minimum()) * f);
    SetValueSilent(std::min(std::max(v, minimum()), maximum()));
}

void HDRSlider::SetDefaultValue(int d)
{
    // The default is kept inside the current range.
    d = std::max(d, minimum());
    d = std::min(d, maximum());
    m_iDefaultValue = d;
}

void HDRSlider::SetDefaultValueRel(float r)
{
    r = SaneRel(r);
    // No +1 here, unlike SetValueRel: a default read back through GetDefaultValueRel can come back one lower.
    SetDefaultValue(minimum() + static_cast<int>(static_cast<double>(maximum() - minimum()) * static_cast<double>(r)));
}

void HDRSlider::SetDefaultValueRelRounded(float f)
{
    f = SaneRel(f);
    // The rounded counterpart of SetDefaultValueRel: on 0..100, r 0.996 gives 100 here but 99
    // there.
    SetDefaultValue(minimum() + Helper::RoundToInt(static_cast<float>(maximum() - minimum()) * f));
}

float HDRSlider::GetDefaultValueRel() const
{
    if (maximum() - minimum() <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(m_iDefaultValue - minimum()) / (maximum() - minimum()));
}

void HDRSlider::ResetToDefault()
{
    SetValueSilent(m_iDefaultValue);
    // Forgets the announced value, so the next user change is announced even if it returns to the
    // value held before the reset.
    m_iLastReported = INT_MAX;
}

void HDRSlider::SetEnabledSilent(bool enabled)
{
    blockSignals(true);
    QWidget::setEnabled(enabled);
    blockSignals(false);
    // The number field's colour follows the new enabled state.
    UpdateSpinBoxStyle();
}

void HDRSlider::SetGradient(const QString& stops)
{
    // A one-character string like the constructors' " " means no gradient, and the groove keeps
    // its style.
    if (!m_pSlider || stops.size() <= 1) return;
    m_pSlider->setStyleSheet("QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, " +
                             stops + "); }");
}

void HDRSlider::SetFixedTextWidth(int width)
{
    if (m_pSpinBox) m_pSpinBox->setFixedWidth(width);
}

void HDRSlider::SetSpinBoxVisible(bool visible)
{
    if (m_pSpinBox && m_pUnitLabel) {
        m_pSpinBox->setVisible(visible);
        m_pUnitLabel->setVisible(visible);
    }
    if (m_pSpacerBefore && m_pSpacerAfter) {
        const int w = visible ? 4 : 0;
        m_pSpacerBefore->changeSize(w, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_pSpacerAfter->changeSize(w, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The layout is invalidated so it recomputes with the resized spacers.
        if (layout()) layout()->invalidate();
    }
}

void HDRSlider::SetText(const QString& text)
{
    m_sCaption = text;
    if (m_pCaptionLabel) m_pCaptionLabel->setText(text);
}

QString HDRSlider::Text() const { return m_sCaption; }

void HDRSlider::UpdateSpinBoxStyle()
{
    if (!m_pSpinBox) return;
    if (isEnabled()) {
        m_pSpinBox->setStyleSheet(kNoButtonsSheet);
        return;
    }
    // A disabled control shows no number: the text takes the field's own background colour.
    const QColor c = m_pSpinBox->palette().color(m_pSpinBox->backgroundRole());
    m_pSpinBox->setStyleSheet(QString(kNoButtonsSheet) + " " +
                              QString::asprintf("QSpinBox { color : rgba( %i, %i, %i, %i ); }", c.red(), c.green(),
                                                c.blue(), c.alpha()));
}

void HDRSlider::SetKeyRepeatInterval(double ms)
{
    if (m_pSlider) m_pSlider->SetKeyRepeatInterval(ms);
}

void HDRSlider::Announce()
{
    // The visible slider's value is compared, since ShowValue keeps all three values equal.
    const int v = m_pSlider->value();
    if (v != m_iLastReported) {
        m_iLastReported = v;
        emit valueUpdated();
    }
}

void HDRSlider::spinboxUpdated()
{
    // Entries go through ShowValue for the granularity rounding; the field stays blocked while
    // listeners run, so a listener that sets it does not re-enter this slot.
    ShowValue(m_pSpinBox->value());
    m_pSpinBox->blockSignals(true);
    Announce();
    // Every committed entry finishes the control, even when nothing was announced.
    emit controlFinished();
    m_pSpinBox->blockSignals(false);
}

void HDRSlider::sliderUpdated()
{
    // True during a drag; the release connection calls again with held false.
    const bool held = m_pSlider->isSliderDown();
    // Without reporting while dragging, a drag only moves the number, through updateSpinBoxValue,
    // until the release.
    if (!held || m_bReportWhileDragging) {
        ShowValue(m_pSlider->value());
        Announce();
    }
    // Wheel steps, keys and groove clicks arrive with held false and finish the control at once.
    if (!held)
        emit controlFinished();
    else if (m_bReportWhileDragging)
        emit controlUpdated();
}

void HDRSlider::sliderClicked()
{
    // With the reset off, no press times are kept.
    if (!m_bDoublePressReset) return;
    // A press within 200 ms of the previous one shows the default.
    if (GUI::SliderClock::ElapsedMs(m_fLastPressTime) <= 200.0) {
        ShowValue(m_iDefaultValue);
        m_iLastReported = INT_MAX;   // the release that follows announces the default
    }
    // Stored on every press, so each further quick press resets again.
    m_fLastPressTime = GUI::SliderClock::Now();
}

void HDRSlider::updateSpinBoxValue(int v)
{
    if (!m_pSpinBox) return;
    // Blocked so that mirroring the slider does not trigger spinboxUpdated.
    m_pSpinBox->blockSignals(true);
    m_pSpinBox->setValue(v);
    m_pSpinBox->blockSignals(false);
}

void HDRSlider::wheelEvent(QWheelEvent* event)
{
    // The same wheel rule as the parts: without focus the event goes on to the parent.
    if (GUI::IgnoreWheelWithoutFocus(this, event)) return;
    QAbstractSlider::wheelEvent(event);
}

void HDRSlider::FollowKernelMultiplier()
{
    const int oldMax = maximum();
    // E.g. with multiplier 1.5 and a built maximum of 100: 1.5 * 100 * 2 + 0.5 = 300.5, truncated
    // to 300.
    const double product = static_cast<double>(MP_UI_GetUnitKernelMultiplier() * m_iBuiltMaximum * 2) + 0.5;
    // The engine stores the multiplier as it gets it: an unusable one keeps the current range.
    if (!std::isfinite(product) || MP_UI_GetUnitKernelMultiplier() <= 0.0f || product >= double(INT_MAX)) return;
    const int newMax = static_cast<int>(product);
    // A maximum below the built minimum would invert the range, and an unchanged one needs no
    // work.
    if (newMax < m_iBuiltMinimum || newMax == oldMax) return;

    LogPrintf("SliderMax from %d to %d\n", oldMax, newMax);
    // All three parts are blocked, so the rescale emits nothing.
    blockSignals(true);
    m_pSlider->blockSignals(true);
    if (m_pSpinBox) m_pSpinBox->blockSignals(true);

    // Read before setRange, which may clamp the value.
    const float rel = GetValueRel();
    const bool announced = m_iLastReported == value();   // a new scale is no change of the user's
    const int d = m_iDefaultValue;
    setRange(m_iBuiltMinimum, newMax);
    // An old maximum of 0 would divide by zero; the default then keeps its number.
    if (oldMax > 0) {
        const float diff = static_cast<float>(d - m_iBuiltMinimum);   // single precision, as stored defaults were
        // Scaled and rounded: a default of 50 on 0..100 with a new maximum of 300 gives 50 * 300 /
        // 100 + 0.5 = 150.5, truncated to 150.
        SetDefaultValue(static_cast<int>(diff * newMax / oldMax + m_iBuiltMinimum + 0.5));
    }
    m_pSlider->setRange(m_iBuiltMinimum, newMax);
    if (m_pSpinBox) m_pSpinBox->setRange(m_iBuiltMinimum, newMax);
    // The same relative position on the new range; SetValueSilent marks the value announced.
    SetValueRel(rel);
    // A value that had not been announced stays pending, so the next Announce still emits.
    if (!announced) m_iLastReported = INT_MAX;

    if (m_pSpinBox) m_pSpinBox->blockSignals(false);
    m_pSlider->blockSignals(false);
    blockSignals(false);
}

void HDRSlider::paintEvent(QPaintEvent* event)
{
    if (m_bIsRadius) {
        // Radius sliders follow the engine's multiplier on every paint, then send their caption to
        // the main window and their value to the engine.
        FollowKernelMultiplier();
        if (MainWindowServices* main = MainWindowServices::instance()) main->setSliderText(m_sCaption);
        MP_UI_SetSliderHighlight(static_cast<float>(minimum() + GetValueRel() * (maximum() - minimum())));
    }
    QWidget::paintEvent(event);
}

void HDRSlider::showEvent(QShowEvent* event)
{
    // Label fonts are applied once, on the first show.
    if (!m_bStyled) {
        m_bStyled = true;
        const auto styleLabel = [](QLabel* label, int size) {
            // A size of 0 or less leaves the label's style as it is; otherwise e.g. a size of 10
            // gives "font: 10px;".
            if (label && size > 0) label->setStyleSheet(QString::asprintf("font: %dpx;", size));
        };
        styleLabel(m_pCaptionLabel, m_iCaptionFontSize);
        styleLabel(m_pUnitLabel, m_iUnitFontSize);
        styleLabel(m_pLowLabel, m_iLowFontSize);
        styleLabel(m_pHighLabel, m_iHighFontSize);
        if (m_pSpinBox) m_pSpinBox->setStyleSheet(kNoButtonsSheet);
    }
    QWidget::showEvent(event);
}
