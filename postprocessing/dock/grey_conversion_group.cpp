// The "Grauwandlung" group: how the chain turns colour into grey. One of four grey colour spaces, an
// eight-band colour sensitivity and a colour filter of hue and intensity with nine quick filters.

#include "post_processing_dock.h"
#include "presets_dock_services.h"

#include "common/main_window_services.h"
#include "foundation/gui/hdr_slider.h"
#include "post_processing.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Reports a usage id to the main window's services when an instance exists.
void AddUsage(const char* id)
{
    if (MainWindowServices* main = MainWindowServices::instance())
        main->AddUsage(QString::fromLatin1(id));
}

// Everything that differs between the eight spectrum sliders: object name, caption, background
// stops and usage id.
struct SSpectrumBand {
    const char* member;
    // Marked with QT_TRANSLATE_NOOP under the class's context, so tr() inside the class translates
    // it at run time.
    const char* caption;
    const char* stops;
    const char* usage;
};

// The index order, red to magenta, matches the bands, bandSlots and out arrays, so index i names
// the same band in all of them.
constexpr SSpectrumBand kSpectrumBands[8] = {
    {"m_pColorSpectrumSliderRed", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Rot"),
     "stop:0 #3f0f0f, stop:1 #ff3f3f", "0492_ColorSpectrumRed"},
    {"m_pColorSpectrumSliderOrange", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Orange"),
     "stop:0 #3f1f0f, stop:1 #ff7f3f", "0493_ColorSpectrumOrange"},
    {"m_pColorSpectrumSliderYellow", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Gelb"),
     "stop:0 #3f3f0f, stop:1 #ffff3f", "0494_ColorSpectrumYellow"},
    {"m_pColorSpectrumSliderGreen", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Grün"),
     "stop:0 #0f3f0f, stop:1 #3fff3f", "0495_ColorSpectrumGreen"},
    {"m_pColorSpectrumSliderCyan", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Himmelblau"),
     "stop:0 #0f3f3f, stop:1 #3fffff", "0496_ColorSpectrumCyan"},
    {"m_pColorSpectrumSliderBlue", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Königsblau"),
     "stop:0 #0f0f3f, stop:1 #3f3fff", "0497_ColorSpectrumBlue"},
    {"m_pColorSpectrumSliderPurple", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Violett"),
     "stop:0 #2f0f2f, stop:1 #bf2fbf", "0498_ColorSpectrumPurple"},
    {"m_pColorSpectrumSliderMagenta", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Magenta"),
     "stop:0 #3f0f1f, stop:1 #ff3fbf", "0499_ColorSpectrumMagenta"},
};

// The quick filters after the reset button: icon, tool tip key, usage id, hue and intensity (relative).
struct SColourFilter {
    const char* icon;
    const char* tipKey;
    const char* usage;
    float hue;
    float intensity;
};

// Hues are fractions of the full circle, such as orange at 1/12 and blue at 2/3; the first entry
// carries the same hue 0.5 and intensity 0 as the reset button, so it clears the filter.
constexpr SColourFilter kColourFilters[8] = {
    {"Farbfilter_weiss", "Tooltip Farbfilter weiss", "0470_ColorFilterWhite", 0.5f, 0.0f},
    {"Farbfilter_rot", "Tooltip Farbfilter rot", "0471_ColorFilterRed", 0.0f, 0.333f},
    {"Farbfilter_orange", "Tooltip Farbfilter orange", "0472_ColorFilterOrange", 1.0f / 12.0f, 0.333f},
    {"Farbfilter_gelb", "Tooltip Farbfilter gelb", "0473_ColorFilterYellow", 1.0f / 6.0f, 0.333f},
    {"Farbfilter_grun", "Tooltip Farbfilter grun", "0474_ColorFilterGreen", 1.0f / 3.0f, 0.333f},
    {"Farbfilter_cyan", "Tooltip Farbfilter cyan", "0475_ColorFilterCyan", 0.5f, 0.333f},
    {"Farbfilter_blau", "Tooltip Farbfilter blau", "0476_ColorFilterBlue", 2.0f / 3.0f, 0.333f},
    {"Farbfilter_violett", "Tooltip Farbfilter violett", "0477_ColorFilterPurple", 5.0f / 6.0f, 0.333f},
};

// Compares relative slider values with a tolerance of 0.001, so 0.5004 counts as 0.5.
bool Near(float value, float target)
{
    return std::fabs(value - target) < 0.001f;
}

}  // namespace

// Builds the grey conversion group top to bottom; the bands must exist before the spectrum state
// is first updated, and every slider's default is set before it is reset.
void HDRPostProcessingDockWidget::CreateGreyConversionGroup()
{
    m_pGreyConversionGroupBox = new QGroupBox(tr("Grauwandlung"), this);
    m_pGreyConversionGroupBox->setObjectName(QStringLiteral("m_pGreyConversionGroupBox"));
    // Equal minimum and maximum fix the box at 254 pixels wide.
    m_pGreyConversionGroupBox->setMinimumWidth(254);
    m_pGreyConversionGroupBox->setMaximumWidth(254);
    ContentLayout()->addWidget(m_pGreyConversionGroupBox);
    auto* column = new QVBoxLayout(m_pGreyConversionGroupBox);

    // 1. Browser and colour spaces. The browser's slot belongs to the variant browsers.
    auto* spaceRow = new QHBoxLayout();
    m_pGreyColorSpaceBrowserButton = MakeAssistantButton(QStringLiteral("m_pGreyColorSpaceBrowserButton"),
                                                         QStringLiteral("HDRBrowser"),
                                                         QStringLiteral("Tooltip GreyColorSpace Browser Button"), 32,
                                                         26, false);
    m_pGreyColorSpaceBrowserButton->setFlat(true);
    connect(m_pGreyColorSpaceBrowserButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::greyScaleColorSpaceBrowserButtonClicked);
    spaceRow->addWidget(m_pGreyColorSpaceBrowserButton);
    const char* const spaceIcons[4] = {"Grey_Colorspace1_rgb", "Grey_Colorspace2_hsv", "Grey_Colorspace3_hsl",
                                       "Grey_Colorspace4_hsy"};
    // Pointers to the four members let one loop create and store each button; the buttons share
    // one slot that tells them apart by sender().
    QPushButton** spaces[4] = {&m_pGreyColorSpace1, &m_pGreyColorSpace2, &m_pGreyColorSpace3, &m_pGreyColorSpace4};
    for (int i = 0; i < 4; ++i) {
        *spaces[i] = MakeAssistantButton(QStringLiteral("m_pGreyColorSpace%1").arg(i + 1),
                                         QString::fromLatin1(spaceIcons[i]),
                                         QStringLiteral("Tooltip GreyColorSpace%1 Button").arg(i + 1), 0, 32, true);
        connect(*spaces[i], &QPushButton::clicked, this, &HDRPostProcessingDockWidget::greycolorspaceButtonClicked);
        spaceRow->addWidget(*spaces[i]);
    }
    // Space 1 starts checked, matching GreyColourSpace's fallback.
    m_pGreyColorSpace1->setChecked(true);
    column->addLayout(spaceRow);

    // 2., 3. The spectrum's reset and toggle.
    column->addSpacing(8);
    auto* spectrumRow = new QHBoxLayout();
    m_pColorSpectrumResetButton = MakeAssistantButton(QStringLiteral("m_pColorSpectrumResetButton"),
                                                      QStringLiteral("FarbfilterToDefault"),
                                                      QStringLiteral("Tooltip Farbspektrum Reset"), 18, 18, false);
    // Starts disabled; UpdateSpectrumResetEnabled decides its real state once the bands exist.
    m_pColorSpectrumResetButton->setEnabled(false);
    connect(m_pColorSpectrumResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::farbspectrumResetButtonClicked);
    m_pColorSpectrum = MakeAssistantButton(QStringLiteral("m_pColorSpectrum"), QStringLiteral("InfoArea_FarbSpektrum"),
                                           QStringLiteral("Tooltip Farbspektrum Reset"), 0, 0, true);
    m_pColorSpectrum->setText(QStringLiteral(" ") + tr("Farbempfindlichkeit"));
    connect(m_pColorSpectrum, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::farbspectrumButtonClicked);
    spectrumRow->addWidget(m_pColorSpectrumResetButton);
    spectrumRow->addWidget(m_pColorSpectrum);
    column->addLayout(spectrumRow);

    // 4. The eight bands.
    HDRSlider** bands[8] = {&m_pColorSpectrumSliderRed,  &m_pColorSpectrumSliderOrange, &m_pColorSpectrumSliderYellow,
                            &m_pColorSpectrumSliderGreen, &m_pColorSpectrumSliderCyan,  &m_pColorSpectrumSliderBlue,
                            &m_pColorSpectrumSliderPurple, &m_pColorSpectrumSliderMagenta};
    // Member-function pointers let each band connect to its own slot, which records that band's
    // usage id.
    void (HDRPostProcessingDockWidget::*bandSlots[8])() = {
        &HDRPostProcessingDockWidget::farbspektrumSliderRedChanged,
        &HDRPostProcessingDockWidget::farbspektrumSliderOrangeChanged,
        &HDRPostProcessingDockWidget::farbspektrumSliderYellowChanged,
        &HDRPostProcessingDockWidget::farbspektrumSliderGreenChanged,
        &HDRPostProcessingDockWidget::farbspektrumSliderCyanChanged,
        &HDRPostProcessingDockWidget::farbspektrumSliderBlueChanged,
        &HDRPostProcessingDockWidget::farbspektrumSliderPurpleChanged,
        &HDRPostProcessingDockWidget::farbspektrumSliderMagentaChanged};
    for (int i = 0; i < 8; ++i) {
        // Each slider takes its object name, caption and stops from the matching table row; the
        // caption goes through tr() here.
        HDRSlider* slider = MakeAssistantSlider(QString::fromLatin1(kSpectrumBands[i].member),
                                                tr(kSpectrumBands[i].caption), tr("-"), tr("+"), QStringLiteral("%"),
                                                -100, 100, QString::fromLatin1(kSpectrumBands[i].stops),
                                                QStringLiteral("tooltip Spektrum Slider"));
        // Relative 0.5 is the value UpdateSpectrumResetEnabled treats as neutral.
        slider->SetDefaultValueRel(0.5f);
        slider->ResetToDefault();
        connect(slider, &HDRSlider::valueUpdated, this, bandSlots[i]);
        column->addWidget(slider);
        *bands[i] = slider;
    }

    // 5. The colour filter's label.
    column->addSpacing(6);
    // Stretch factor 1 in the column lets the label take spare vertical space.
    m_pColorFilterLabel = new QLabel(tr("Farbfilter Label"), this);
    m_pColorFilterLabel->setObjectName(QStringLiteral("m_pColorFilterLabel"));
    m_pColorFilterLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(m_pColorFilterLabel, 1);
    // Both updates read all eight band sliders, so they run only after the loop has created them;
    // the bands stay hidden unless the spectrum toggle is checked.
    UpdateSpectrumResetEnabled();
    UpdateSpectrumVisibility();

    // 6. The filter buttons.
    auto* filterRow = new QHBoxLayout();
    m_pColorFilterResetButton = MakeAssistantButton(QStringLiteral("m_pColorFilterResetButton"),
                                                    QStringLiteral("FarbfilterToDefault"),
                                                    QStringLiteral("Tooltip Farbfilter Reset"), 18, 18, false);
    m_pColorFilterResetButton->setEnabled(false);
    // The reset button shares farbfilterButtonClicked with the eight filters; the slot tells them
    // apart by sender().
    connect(m_pColorFilterResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::farbfilterButtonClicked);
    filterRow->addWidget(m_pColorFilterResetButton);
    for (int i = 0; i < 8; ++i) {
        m_pColorFilterButtons[i] = MakeAssistantButton(QStringLiteral("m_pColorFilterButton%1").arg(i),
                                                       QString::fromLatin1(kColourFilters[i].icon),
                                                       QString::fromLatin1(kColourFilters[i].tipKey), 18, 18, false);
        connect(m_pColorFilterButtons[i], &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::farbfilterButtonClicked);
        filterRow->addWidget(m_pColorFilterButtons[i]);
    }
    column->addLayout(filterRow);

    // 7., 8. Hue and intensity of the filter.
    m_pGreyScaleColorSlider = MakeAssistantSlider(
        QStringLiteral("m_pGreyScaleColorSlider"), tr("Farbton"), tr("-180°"), tr("180°"), QStringLiteral("°"), 0, 360,
        QStringLiteral("stop:0.0 #ff0000, stop:0.16 #ffff00, stop:0.33 #00ff00, stop:0.5 #00ffff, stop:0.66 #0000ff, "
                       "stop:0.83 #ff00ff, stop:1.0 #ff0000"),
        QStringLiteral("tooltip Greyscale Farbton Slider"));
    // Starts the hue at the middle of its range, the hue the reset and the white filter also use.
    m_pGreyScaleColorSlider->SetValueRel(0.5f);
    connect(m_pGreyScaleColorSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::greyScaleColorSliderChanged);
    column->addWidget(m_pGreyScaleColorSlider);

    m_pGreyScaleIntensitySlider = MakeAssistantSlider(
        QStringLiteral("m_pGreyScaleIntensitySlider"), tr("Intensität"), tr("schwach"), tr("stark"), QStringLiteral("%"),
        0, 300, QStringLiteral("stop:0 #7f7f7f, stop:1 #ffffff"), QStringLiteral("tooltip Greyscale Intensity Slider"));
    // Intensity 0 is the value UpdateColourFilterResetEnabled treats as neutral.
    m_pGreyScaleIntensitySlider->SetDefaultValueRel(0.0f);
    m_pGreyScaleIntensitySlider->ResetToDefault();
    connect(m_pGreyScaleIntensitySlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::greyScaleIntensitySliderChanged);
    column->addWidget(m_pGreyScaleIntensitySlider);
}

// Returns 1..4 for the checked space, checking 4 first; with none checked it gives 1.
int HDRPostProcessingDockWidget::GreyColourSpace() const
{
    if (m_pGreyColorSpace4->isChecked())
        return 4;
    if (m_pGreyColorSpace3->isChecked())
        return 3;
    if (m_pGreyColorSpace2->isChecked())
        return 2;
    return 1;
}

// Copies the eight bands' relative values into the given outputs; a null pointer skips that band,
// so a caller may ask for any subset.
void HDRPostProcessingDockWidget::SpectrumSliderValues(float* red, float* orange, float* yellow, float* green,
                                                       float* cyan, float* blue, float* purple, float* magenta) const
{
    const HDRSlider* bands[8] = {m_pColorSpectrumSliderRed,   m_pColorSpectrumSliderOrange,
                                 m_pColorSpectrumSliderYellow, m_pColorSpectrumSliderGreen,
                                 m_pColorSpectrumSliderCyan,   m_pColorSpectrumSliderBlue,
                                 m_pColorSpectrumSliderPurple, m_pColorSpectrumSliderMagenta};
    float* out[8] = {red, orange, yellow, green, cyan, blue, purple, magenta};
    // Bands are read from red to magenta, the same order as the parameters.
    for (int i = 0; i < 8; ++i)
        if (out[i])
            *out[i] = bands[i]->GetValueRel();
}

void HDRPostProcessingDockWidget::greycolorspaceButtonClicked()
{
    auto* clicked = qobject_cast<QPushButton*>(sender());
    QPushButton* spaces[4] = {m_pGreyColorSpace1, m_pGreyColorSpace2, m_pGreyColorSpace3, m_pGreyColorSpace4};
    // Ignores calls that do not come from one of the four space buttons.
    if (!clicked || std::find(std::begin(spaces), std::end(spaces), clicked) == std::end(spaces))
        return;
    // A click on the checked button unchecked it: that is not a choice, and it stays checked.
    const bool accepted = clicked->isChecked();
    // Checking only the clicked button keeps exactly one space checked.
    for (QPushButton* space : spaces)
        space->setChecked(space == clicked);
    if (accepted)
        AssistantChangeStep();
}

// Shows the eight band sliders only while the spectrum toggle is checked.
void HDRPostProcessingDockWidget::UpdateSpectrumVisibility()
{
    const bool shown = m_pColorSpectrum->isChecked();
    for (HDRSlider* slider : {m_pColorSpectrumSliderRed, m_pColorSpectrumSliderOrange, m_pColorSpectrumSliderYellow,
                              m_pColorSpectrumSliderGreen, m_pColorSpectrumSliderCyan, m_pColorSpectrumSliderBlue,
                              m_pColorSpectrumSliderPurple, m_pColorSpectrumSliderMagenta})
        slider->setVisible(shown);
}

// Enables the spectrum reset when any band is 0.001 or more away from 0.5; seven bands at 0.5 and
// red at 0.6 enable it.
void HDRPostProcessingDockWidget::UpdateSpectrumResetEnabled()
{
    float values[8];
    SpectrumSliderValues(&values[0], &values[1], &values[2], &values[3], &values[4], &values[5], &values[6],
                         &values[7]);
    bool neutral = true;
    // neutral stays true only while every band so far is near 0.5.
    for (float v : values)
        neutral = neutral && Near(v, 0.5f);
    m_pColorSpectrumResetButton->setEnabled(!neutral);
}

// Returns every band to its default, 0.5 as set at creation; callers refresh visibility and the
// reset button.
void HDRPostProcessingDockWidget::ResetSpectrumSliders()
{
    for (HDRSlider* slider : {m_pColorSpectrumSliderRed, m_pColorSpectrumSliderOrange, m_pColorSpectrumSliderYellow,
                              m_pColorSpectrumSliderGreen, m_pColorSpectrumSliderCyan, m_pColorSpectrumSliderBlue,
                              m_pColorSpectrumSliderPurple, m_pColorSpectrumSliderMagenta})
        slider->ResetToDefault();
}

// The toggle has already flipped, so visibility follows the new state; the reset enablement is
// rechecked and the step is reported through AssistantChangeStep.
void HDRPostProcessingDockWidget::farbspectrumButtonClicked()
{
    AddUsage("0490_ColorSpectrumButton");
    UpdateSpectrumVisibility();
    UpdateSpectrumResetEnabled();
    AssistantChangeStep();
}

void HDRPostProcessingDockWidget::farbspectrumResetButtonClicked()
{
    AddUsage("0491_ColorSpectrumReset");
    // Order matters: the sliders go back to neutral and the toggle is unchecked before the two
    // updates, so the bands end hidden and the reset button disabled.
    ResetSpectrumSliders();
    m_pColorSpectrum->setChecked(false);
    UpdateSpectrumVisibility();
    UpdateSpectrumResetEnabled();
    AssistantChangeStep();
}

// Each band slot records its own usage id by table index and then goes on to
// farbspektrumSliderChanged.
void HDRPostProcessingDockWidget::farbspektrumSliderRedChanged()
{
    AddUsage(kSpectrumBands[0].usage);
    farbspektrumSliderChanged();
}

void HDRPostProcessingDockWidget::farbspektrumSliderOrangeChanged()
{
    AddUsage(kSpectrumBands[1].usage);
    farbspektrumSliderChanged();
}

void HDRPostProcessingDockWidget::farbspektrumSliderYellowChanged()
{
    AddUsage(kSpectrumBands[2].usage);
    farbspektrumSliderChanged();
}

void HDRPostProcessingDockWidget::farbspektrumSliderGreenChanged()
{
    AddUsage(kSpectrumBands[3].usage);
    farbspektrumSliderChanged();
}

void HDRPostProcessingDockWidget::farbspektrumSliderCyanChanged()
{
    AddUsage(kSpectrumBands[4].usage);
    farbspektrumSliderChanged();
}

void HDRPostProcessingDockWidget::farbspektrumSliderBlueChanged()
{
    AddUsage(kSpectrumBands[5].usage);
    farbspektrumSliderChanged();
}

void HDRPostProcessingDockWidget::farbspektrumSliderPurpleChanged()
{
    AddUsage(kSpectrumBands[6].usage);
    farbspektrumSliderChanged();
}

void HDRPostProcessingDockWidget::farbspektrumSliderMagentaChanged()
{
    AddUsage(kSpectrumBands[7].usage);
    farbspektrumSliderChanged();
}

// Shared tail of the eight band slots: rechecks the reset button, then reports the step.
void HDRPostProcessingDockWidget::farbspektrumSliderChanged()
{
    UpdateSpectrumResetEnabled();
    AssistantChangeStep();
}

// Handles the reset button and the eight filter buttons: the reset applies hue 0.5 and intensity
// 0, a filter applies its table entry, and both end in GreyScaleChanged.
void HDRPostProcessingDockWidget::farbfilterButtonClicked()
{
    auto* clicked = qobject_cast<QPushButton*>(sender());
    // A direct call without a sender does nothing.
    if (!clicked)
        return;
    float hue = 0.5f;
    float intensity = 0.0f;
    if (clicked == m_pColorFilterResetButton) {
        AddUsage("0478_ColorFilterReset");
    } else {
        const auto found = std::find(std::begin(m_pColorFilterButtons), std::end(m_pColorFilterButtons), clicked);
        // A sender that is neither the reset button nor a filter button is ignored.
        if (found == std::end(m_pColorFilterButtons))
            return;
        // The button's position in m_pColorFilterButtons picks its table entry: the third button,
        // index 2, gives yellow with hue 1/6 and intensity 0.333.
        const SColourFilter& filter = kColourFilters[found - std::begin(m_pColorFilterButtons)];
        AddUsage(filter.usage);
        hue = filter.hue;
        intensity = filter.intensity;
    }
    // Both sliders are set before GreyScaleChanged reads them back, so the presets and the chain
    // see the new pair.
    m_pGreyScaleColorSlider->SetValueRel(hue);
    m_pGreyScaleIntensitySlider->SetValueRel(intensity);
    GreyScaleChanged();
}

// Manual hue changes take the same path as the quick filters after recording their usage id.
void HDRPostProcessingDockWidget::greyScaleColorSliderChanged()
{
    AddUsage("0479_ColorFilterColor");
    GreyScaleChanged();
}

// Intensity changes follow the same path as hue changes.
void HDRPostProcessingDockWidget::greyScaleIntensitySliderChanged()
{
    AddUsage("0480_ColorFilterIntensity");
    GreyScaleChanged();
}

// Enables the filter reset unless the hue is near 0.5 and the intensity near 0; hue 0.5 with
// intensity 0.333 enables it.
void HDRPostProcessingDockWidget::UpdateColourFilterResetEnabled()
{
    const bool neutral = Near(m_pGreyScaleColorSlider->GetValueRel(), 0.5f) &&
                         Near(m_pGreyScaleIntensitySlider->GetValueRel(), 0.0f);
    m_pColorFilterResetButton->setEnabled(!neutral);
}

// Sends the current hue and intensity to every preset through PresetsDockServices and to the
// post-processing object as factors A and B, each only when present, then reports the step.
void HDRPostProcessingDockWidget::GreyScaleChanged()
{
    // Runs first so the reset button matches the values about to be sent.
    UpdateColourFilterResetEnabled();
    const float hue = m_pGreyScaleColorSlider->GetValueRel();
    const float intensity = m_pGreyScaleIntensitySlider->GetValueRel();
    if (PresetsDockServices* presets = PresetsDockServices::instance())
        presets->SetAllPresetsGreyScale(hue, intensity);
    if (m_pPostProcessing) {
        m_pPostProcessing->SetFactorA(hue);
        m_pPostProcessing->SetFactorB(intensity);
    }
    // The step is reported last, after the presets and the post-processing object hold the new
    // values.
    AssistantChangeStep();
}
