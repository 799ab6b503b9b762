// The "Filmkorn" group: natural grain (form, ISO, size, area and a random pattern) and fractal grain (ISO,
// quality and a random pattern). The pipeline reads the controls at every run; the slots only keep the
// controls consistent and recalculate the applied chain. The preset previews do not show grain.

#include "post_processing_dock.h"

#include "common/main_window_services.h"
#include "engine/core/mp_math.h"
#include "foundation/gui/hdr_slider.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Reports a usage id to the main window's services; when no instance exists the id is dropped
// without error.
void AddUsage(const char* id)
{
    if (MainWindowServices* main = MainWindowServices::instance())
        main->AddUsage(QString::fromLatin1(id));
}

bool OffDefault(const HDRSlider* slider)
{
    return std::fabs(slider->GetValueRel() - slider->GetDefaultValueRel()) > 0.001f;
}

// Fixed stop list for the size slider's background, passed as is to MakeAssistantSlider.
const char* const kGrainSizeGradient =
    "stop:0 #4f4f4f, stop:0.05 #afafaf, stop:0.11 #535353, stop:0.18 #ababab, stop:0.26 #575757, "
    "stop:0.35 #a7a7a7, stop:0.45 #5b5b5b, stop:0.56 #a3a3a3, stop:0.68 #5f5f5f, stop:0.82 #9f9f9f, "
    "stop:1 #5b5b5b";

}  // namespace

// Builds the ISO sliders' stripe pattern: 20 flat bands, each 0.05 wide, every band drawn by two
// stops of the same grey at its start and end.
QString GrainIsoGradient()
{
    QStringList stops;
    for (int k = 0; k < 20; ++k) {
        int grey = 0x7f;
        // Band 0 is mid grey; odd bands step darker and even bands lighter by 4 per pair, so the
        // contrast grows to the right: k = 1 gives 0x7b, k = 2 gives 0x84, k = 19 gives 0x57.
        if (k % 2 == 1)
            grey = 0x7f - 4 * ((k + 1) / 2);
        else if (k > 0)
            grey = 0x80 + 4 * (k / 2);
        // The grey is written as two zero-padded hex digits, three times over: 0x7b becomes
        // #7b7b7b.
        const QString colour = QStringLiteral("#%1%1%1").arg(grey, 2, 16, QChar('0'));
        // Starting each band 0.001 after and ending it 0.001 before its edge keeps the stops of
        // neighbouring bands at distinct positions; k = 1 spans 0.051 to 0.099.
        const QString start = k == 0 ? QStringLiteral("0") : QString::asprintf("%.3f", k * 0.05 + 0.001);
        stops << QStringLiteral("stop:%1 %2").arg(start, colour)
              << QStringLiteral("stop:%1 %2").arg(QString::asprintf("%.3f", k * 0.05 + 0.049), colour);
    }
    return stops.join(QStringLiteral(", "));
}

// Builds the grain group top to bottom, wires every control to its slot and finally brings both
// halves to their start state.
void HDRPostProcessingDockWidget::CreateGrainGroup()
{
    m_pGrainGroupBox = new QGroupBox(tr("Filmkorn"), this);
    m_pGrainGroupBox->setObjectName(QStringLiteral("m_pGrainGroupBox"));
    // Equal minimum and maximum fix the box at 254 pixels wide.
    m_pGrainGroupBox->setMinimumWidth(254);
    m_pGrainGroupBox->setMaximumWidth(254);
    m_pGrainGroupBox->setToolTip(QStringLiteral("<H4><p>") + tr("tooltip Natural Grain Engine") +
                                 QStringLiteral("</p></H4><p></p>"));
    ContentLayout()->addWidget(m_pGrainGroupBox);
    auto* column = new QVBoxLayout(m_pGrainGroupBox);

    // Row 1: natural grain.
    auto* naturalRow = new QHBoxLayout();
    m_pGrainAnalogResetButton = MakeAssistantButton(QStringLiteral("m_pGrainAnalogResetButton"),
                                                    QStringLiteral("FarbfilterToDefault"),
                                                    QStringLiteral("Tooltip AnalogGrain Reset"), 18, 18, false);
    // Starts disabled; UpdateGrainControls at the end of construction decides the real state.
    m_pGrainAnalogResetButton->setEnabled(false);
    m_pGrainAnalogButton = MakeAssistantButton(QStringLiteral("m_pGrainAnalogButton"), QStringLiteral("InfoArea_Grain"),
                                               QStringLiteral("Tooltip AnalogGrain"), 0, 24, true);
    m_pGrainAnalogButton->setText(QStringLiteral("  ") + tr("Natürliches Filmkorn"));
    m_pGrainAnalogRandomButton = MakeAssistantButton(QStringLiteral("m_pGrainAnalogRandomButton"),
                                                     QStringLiteral("GrainRandom"),
                                                     QStringLiteral("Tooltip AnalogGrain Random"), 24, 24, false);
    naturalRow->addWidget(m_pGrainAnalogResetButton);
    naturalRow->addWidget(m_pGrainAnalogButton);
    naturalRow->addWidget(m_pGrainAnalogRandomButton);
    column->addLayout(naturalRow);

    // Rows 2, 3: form.
    m_pGrainAnalogFormLabel = new QLabel(tr("Form"), this);
    m_pGrainAnalogFormLabel->setObjectName(QStringLiteral("m_pGrainAnalogFormLabel"));
    column->addWidget(m_pGrainAnalogFormLabel);
    auto* formRow = new QHBoxLayout();
    // The six checkable form buttons share one slot, which finds the pressed one through sender();
    // their pointers go into m_pGrainAnalogFormButtons in order, the order GetLevelValue relies
    // on.
    for (int i = 0; i < 6; ++i) {
        QPushButton* button = MakeAssistantButton(QStringLiteral("m_pGrainAnalogFormButton%1").arg(i + 1),
                                                  QStringLiteral("GrainForm%1").arg(i + 1),
                                                  QStringLiteral("Tooltip AnalogGrain Formbutton"), 0, i == 0 ? 25 : 24,
                                                  true);
        button->setFlat(true);
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::GrainAnalogFormButtonClicked);
        formRow->addWidget(button);
        m_pGrainAnalogFormButtons[i] = button;
    }
    // Form 1 starts selected, which GetLevelValue reads as level 0.
    m_pGrainAnalogFormButtons[0]->setChecked(true);
    column->addLayout(formRow);

    // Rows 4, 5: ISO and size.
    m_pGrainAnalogISOSlider = MakeAssistantSlider(QStringLiteral("m_pGrainAnalogISOSlider"), tr("ISO"), tr("-"), tr("+"),
                                                  QStringLiteral(" "), 0, 6400, GrainIsoGradient(),
                                                  QStringLiteral("tooltip AnalogGrain Iso Slider"));
    // The default is set before ResetToDefault so the slider starts on it and OffDefault compares
    // against it.
    m_pGrainAnalogISOSlider->SetDefaultValueRel(1.0f / 64.0f);
    m_pGrainAnalogISOSlider->ResetToDefault();
    column->addWidget(m_pGrainAnalogISOSlider);
    m_pGrainAnalogSizeSlider = MakeAssistantSlider(QStringLiteral("m_pGrainAnalogSizeSlider"), tr("Größe"), tr("-"),
                                                   tr("+"), QStringLiteral("%"), 0, 100,
                                                   QString::fromLatin1(kGrainSizeGradient),
                                                   QStringLiteral("tooltip AnalogGrain Size Slider"));
    m_pGrainAnalogSizeSlider->SetDefaultValueRel(0.1f);
    m_pGrainAnalogSizeSlider->ResetToDefault();
    column->addWidget(m_pGrainAnalogSizeSlider);

    // Rows 6, 7: area.
    m_pGrainAnalogMaskLabel = new QLabel(tr("Wirkungsbereich"), this);
    m_pGrainAnalogMaskLabel->setObjectName(QStringLiteral("m_pGrainAnalogMaskLabel"));
    column->addWidget(m_pGrainAnalogMaskLabel);
    const char* const areaTips[4] = {"Tooltip AnalogGrain maskbutton vollständig", "Tooltip AnalogGrain maskbutton lichter",
                                     "Tooltip AnalogGrain maskbutton schatten",
                                     "Tooltip AnalogGrain maskbutton lichter+schatten"};
    auto* areaRow = new QHBoxLayout();
    for (int i = 0; i < 4; ++i) {
        QPushButton* button = MakeAssistantButton(QStringLiteral("m_pGrainAnalogMaskButton%1").arg(i + 1),
                                                  QStringLiteral("GrainMask%1").arg(i + 1),
                                                  QString::fromUtf8(areaTips[i]), 0, 25, true);
        button->setFlat(true);
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::GrainAnalogMaskButtonClicked);
        areaRow->addWidget(button);
        m_pGrainAnalogMaskButtons[i] = button;
    }
    // The first area is the start selection, read by GrainAnalogArea as 0.
    m_pGrainAnalogMaskButtons[0]->setChecked(true);
    column->addLayout(areaRow);
    column->addSpacing(8);

    // Rows 8 to 10: fractal grain.
    auto* fractalRow = new QHBoxLayout();
    m_pGrainFraktalResetButton = MakeAssistantButton(QStringLiteral("m_pGrainFraktalResetButton"),
                                                     QStringLiteral("FarbfilterToDefault"),
                                                     QStringLiteral("Tooltip FraktalGrain Reset"), 18, 18, false);
    m_pGrainFraktalResetButton->setEnabled(false);
    m_pGrainFraktalButton = MakeAssistantButton(QStringLiteral("m_pGrainFraktalButton"),
                                                QStringLiteral("InfoArea_GrainFraktal"),
                                                QStringLiteral("Tooltip FraktalGrain"), 0, 24, true);
    m_pGrainFraktalButton->setText(QStringLiteral("  ") + tr("Fraktales Filmkorn"));
    m_pGrainFraktalRandomButton = MakeAssistantButton(QStringLiteral("m_pGrainFraktalRandomButton"),
                                                      QStringLiteral("GrainRandom"),
                                                      QStringLiteral("Tooltip AnalogGrain Random"), 24, 24, false);
    fractalRow->addWidget(m_pGrainFraktalResetButton);
    fractalRow->addWidget(m_pGrainFraktalButton);
    fractalRow->addWidget(m_pGrainFraktalRandomButton);
    column->addLayout(fractalRow);

    m_pGrainFraktalISOSlider = MakeAssistantSlider(QStringLiteral("m_pGrainFraktalISOSlider"), tr("ISO"), tr("-"),
                                                   tr("+"), QStringLiteral(" "), 0, 6400, GrainIsoGradient(),
                                                   QStringLiteral("tooltip FraktalGrain Iso Slider"));
    m_pGrainFraktalISOSlider->SetDefaultValueRel(1.0f / 32.0f);
    m_pGrainFraktalISOSlider->ResetToDefault();
    column->addWidget(m_pGrainFraktalISOSlider);
    m_pGrainFraktalIterationSlider = MakeAssistantSlider(
        QStringLiteral("m_pGrainFraktalIterationSlider"), tr("Qualität"), tr("-"), tr("+"), QStringLiteral("%"), 0, 100,
        QStringLiteral("stop:0.0 #3f3f3f, stop:1.0 #bfbfbf"), QStringLiteral("tooltip FraktalGrain Iteration Slider"));
    m_pGrainFraktalIterationSlider->SetDefaultValueRel(0.5f);
    m_pGrainFraktalIterationSlider->ResetToDefault();
    column->addWidget(m_pGrainFraktalIterationSlider);

    connect(m_pGrainAnalogButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::GrainAnalogButtonClicked);
    connect(m_pGrainAnalogResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::GrainAnalogResetButtonClicked);
    connect(m_pGrainAnalogRandomButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::GrainAnalogRandomButtonClicked);
    connect(m_pGrainAnalogISOSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::GrainAnalogISOSliderChanged);
    connect(m_pGrainAnalogSizeSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::GrainAnalogSizeSliderChanged);
    connect(m_pGrainFraktalButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::GrainFraktalButtonClicked);
    connect(m_pGrainFraktalResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::GrainFraktalResetButtonClicked);
    connect(m_pGrainFraktalRandomButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::GrainFraktalRandomButtonClicked);
    connect(m_pGrainFraktalISOSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::GrainFraktalISOSliderChanged);
    connect(m_pGrainFraktalIterationSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::GrainFraktalIterationSliderChanged);

    // Resets both grain halves before UpdateGrainControls, so visibility and the reset buttons
    // match the start values: both toggles off, random values 0.5, sliders at default.
    ResetGrain();
    m_pGrainFraktalButton->setChecked(false);
    m_pGrainFraktalRandomValue = 0.5f;
    m_pGrainFraktalISOSlider->ResetToDefault();
    m_pGrainFraktalIterationSlider->ResetToDefault();
    UpdateGrainControls();
}

// Maps the selected form to a level: form k (2..6) gives (k - 1) * 3, so form 2 gives 3 and form 6
// gives 15; form 1 or no selection gives 0. Scanning down from form 6 lets the highest checked
// form win, and the null checks let it run before the buttons exist.
int HDRPostProcessingDockWidget::GetLevelValue() const
{
    for (int form = 6; form >= 2; --form)
        if (m_pGrainAnalogFormButtons[form - 1] && m_pGrainAnalogFormButtons[form - 1]->isChecked())
            return (form - 1) * 3;
    return 0;
}

// Returns the selected area as 0..3; the first area, no selection or missing buttons all give 0,
// and area 4 gives 3.
int HDRPostProcessingDockWidget::GrainAnalogArea() const
{
    for (int area = 4; area >= 2; --area)
        if (m_pGrainAnalogMaskButtons[area - 1] && m_pGrainAnalogMaskButtons[area - 1]->isChecked())
            return area - 1;
    return 0;
}

// Puts the natural-grain controls back to their start values; callers refresh the controls and the
// chain themselves.
void HDRPostProcessingDockWidget::ResetGrain()
{
    m_pGrainAnalogButton->setChecked(false);
    for (int i = 0; i < 6; ++i)
        m_pGrainAnalogFormButtons[i]->setChecked(i == 0);
    m_pGrainAnalogRandomValue = 0.5f;
    m_pGrainAnalogISOSlider->ResetToDefault();
    m_pGrainAnalogSizeSlider->ResetToDefault();
    for (int i = 0; i < 4; ++i)
        m_pGrainAnalogMaskButtons[i]->setChecked(i == 0);
}

void HDRPostProcessingDockWidget::ResetFractalGrain()
{
    m_pGrainFraktalButton->setChecked(false);
    m_pGrainFraktalRandomValue = 0.5f;
    m_pGrainFraktalISOSlider->ResetToDefault();
    m_pGrainFraktalIterationSlider->ResetToDefault();
}

// Derives visibility and enabled state from the toggles and slider values; every grain slot calls
// it after changing anything.
void HDRPostProcessingDockWidget::UpdateGrainControls()
{
    const bool natural = m_pGrainAnalogButton->isChecked();
    m_pGrainAnalogRandomButton->setEnabled(natural);
    // Both labels stay hidden whatever the toggle state.
    m_pGrainAnalogFormLabel->hide();
    m_pGrainAnalogMaskLabel->hide();
    for (QPushButton* button : m_pGrainAnalogFormButtons)
        button->setVisible(natural);
    m_pGrainAnalogISOSlider->setVisible(natural);
    m_pGrainAnalogSizeSlider->setVisible(natural);
    for (QPushButton* button : m_pGrainAnalogMaskButtons)
        button->setVisible(natural);
    // The natural reset button is enabled when grain is on, a slider is off its default or a form
    // other than the first is selected; grain off with the size moved still gives enabled.
    m_pGrainAnalogResetButton->setEnabled(OffDefault(m_pGrainAnalogISOSlider) || OffDefault(m_pGrainAnalogSizeSlider) ||
                                          !m_pGrainAnalogFormButtons[0]->isChecked() || natural);

    const bool fractal = m_pGrainFraktalButton->isChecked();
    m_pGrainFraktalRandomButton->setEnabled(fractal);
    m_pGrainFraktalISOSlider->setVisible(fractal);
    m_pGrainFraktalIterationSlider->setVisible(fractal);
    // Same rule for fractal grain, over its ISO and quality sliders.
    m_pGrainFraktalResetButton->setEnabled(OffDefault(m_pGrainFraktalISOSlider) ||
                                           OffDefault(m_pGrainFraktalIterationSlider) || fractal);
}

float HDRPostProcessingDockWidget::NextRandomValue(float value)
{
    // The next pattern is a fixed function of the current one, so a project reproduces its grain.
    const double x = static_cast<double>(value) * 16384.0 + 11111.0;
    // The seed depends only on value: 0.5 gives x = 19303 and seed 1265060711, so the same value
    // always leads to the same next one. For values from 0 to 1 the product stays within int (1.0
    // gives 1801939815).
    MP_SetRandomSeed(static_cast<int>(x * 65537.0));
    // Reseeding just before the draw makes this single draw the whole result; the draw is divided
    // by 32767.
    return static_cast<float>(MP_Random() / 32767.0);
}

// Leaves exactly one button of the group checked: the clicked one.
void HDRPostProcessingDockWidget::ExclusiveGrainSelection(QPushButton* const* buttons, int count, QPushButton* clicked)
{
    // Read before the loop: clicking the already checked button unchecks it, the loop re-checks
    // it, and selected is false, so the chain is recalculated only when the choice really changed.
    const bool selected = clicked->isChecked();
    for (int i = 0; i < count; ++i)
        buttons[i]->setChecked(buttons[i] == clicked);
    UpdateGrainControls();
    if (selected)
        ChainChanged(true);
}

// The toggle has already flipped when clicked fires, so UpdateGrainControls sees the new state
// before the chain is recalculated.
void HDRPostProcessingDockWidget::GrainAnalogButtonClicked()
{
    AddUsage("0421_AnalogGrainButton");
    UpdateGrainControls();
    ChainChanged(true);
}

void HDRPostProcessingDockWidget::GrainAnalogResetButtonClicked()
{
    AddUsage("0422_AnalogGrainReset");
    // Read before ResetGrain unchecks the toggle: with grain off, resetting its settings leaves
    // the image unchanged, so the chain is not recalculated.
    const bool wasOn = m_pGrainAnalogButton->isChecked();
    ResetGrain();
    UpdateGrainControls();
    if (wasOn)
        ChainChanged(true);
}

void HDRPostProcessingDockWidget::GrainAnalogRandomButtonClicked()
{
    AddUsage("0423_AnalogGrainRandom");
    // Each click steps the stored pattern value through NextRandomValue, so a sequence of clicks
    // from the start value gives the same values every time.
    m_pGrainAnalogRandomValue = NextRandomValue(m_pGrainAnalogRandomValue);
    UpdateGrainControls();
    ChainChanged(true);
}

void HDRPostProcessingDockWidget::GrainAnalogFormButtonClicked()
{
    AddUsage("0424_AnalogGrainShape");
    // Only a button of this group is accepted; a call that does not come from one, such as a
    // direct call with no sender, does nothing.
    auto* clicked = qobject_cast<QPushButton*>(sender());
    if (clicked && std::find(std::begin(m_pGrainAnalogFormButtons), std::end(m_pGrainAnalogFormButtons), clicked) !=
                       std::end(m_pGrainAnalogFormButtons))
        ExclusiveGrainSelection(m_pGrainAnalogFormButtons, 6, clicked);
}

void HDRPostProcessingDockWidget::GrainAnalogMaskButtonClicked()
{
    AddUsage("0425_AnalogGrainMask");
    // Same sender check as the form buttons, over the four area buttons.
    auto* clicked = qobject_cast<QPushButton*>(sender());
    if (clicked && std::find(std::begin(m_pGrainAnalogMaskButtons), std::end(m_pGrainAnalogMaskButtons), clicked) !=
                       std::end(m_pGrainAnalogMaskButtons))
        ExclusiveGrainSelection(m_pGrainAnalogMaskButtons, 4, clicked);
}

void HDRPostProcessingDockWidget::GrainAnalogISOSliderChanged()
{
    AddUsage("0426_AnalogGrainISO");
    // Refreshes the reset button, which depends on the slider being off its default, before
    // recalculating the chain.
    UpdateGrainControls();
    ChainChanged(true);
}

void HDRPostProcessingDockWidget::GrainAnalogSizeSliderChanged()
{
    AddUsage("0427_AnalogGrainSize");
    UpdateGrainControls();
    ChainChanged(true);
}

// Fractal counterpart of GrainAnalogButtonClicked: the toggle's new state drives the slider
// visibility.
void HDRPostProcessingDockWidget::GrainFraktalButtonClicked()
{
    AddUsage("0428_FractalGrainButton");
    UpdateGrainControls();
    ChainChanged(true);
}

void HDRPostProcessingDockWidget::GrainFraktalResetButtonClicked()
{
    AddUsage("0429_FractalGrainReset");
    // Same reasoning as the natural reset: no recalculation when fractal grain was off.
    const bool wasOn = m_pGrainFraktalButton->isChecked();
    ResetFractalGrain();
    UpdateGrainControls();
    if (wasOn)
        ChainChanged(true);
}

void HDRPostProcessingDockWidget::GrainFraktalRandomButtonClicked()
{
    AddUsage("0430_FractalGrainRandom");
    // Steps the fractal value on its own, apart from the natural one, with the same generator.
    m_pGrainFraktalRandomValue = NextRandomValue(m_pGrainFraktalRandomValue);
    UpdateGrainControls();
    ChainChanged(true);
}

void HDRPostProcessingDockWidget::GrainFraktalISOSliderChanged()
{
    AddUsage("0431_FractalGrainISO");
    UpdateGrainControls();
    ChainChanged(true);
}

void HDRPostProcessingDockWidget::GrainFraktalIterationSliderChanged()
{
    AddUsage("0432_FractalGrainQuality");
    UpdateGrainControls();
    ChainChanged(true);
}
