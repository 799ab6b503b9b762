// The "Farbtonungen" group: eight toning looks, each an opacity, a saturation and an angle on the tone colour
// wheel, adjustable while a look is chosen.

#include "post_processing_dock.h"

#include "common/main_window_services.h"
#include "foundation/gui/hdr_slider.h"
#include "foundation/style/style_service.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Opacity, saturation and angle (relative) of the eight tones.
constexpr float kTones[8][3] = {
    {0.5f, 0.5f, 1.0f / 15.0f}, {0.75f, 0.75f, 0.6166667f}, {0.5f, 0.35f, 0.25f}, {0.5f, 0.6f, 0.5f},
    {0.4f, 0.6f, 0.4f},         {0.6f, 0.25f, 0.75f},       {0.5f, 0.4f, 0.1583333f}, {0.5f, 0.35f, 0.0277778f},
};

}  // namespace

// Builds the three hidden sliders, then the group box with its row of nine buttons (reset plus
// eight tones) above the sliders in the order angle, saturation, opacity. The slider getters below
// dereference these sliders unchecked, so this must run before them.
void HDRPostProcessingDockWidget::CreateColourTonesGroup()
{
    // The tone sliders step by 10, so that the tones' relative values land on the values the tones name.
    m_pColorTonesOpacitySlider = MakeAssistantSlider(
        QStringLiteral("m_pColorTonesOpacitySlider"), tr("Deckkraft"), tr("gering"), tr("hoch"), QStringLiteral("%"), 0,
        100, QStringLiteral("stop:0.0 #3f3f3f, stop:1.0 #bfbfbf"), QStringLiteral("tooltip ColorTones Deckkraft Slider"),
        10);
    m_pColorTonesSaturationSlider = MakeAssistantSlider(
        QStringLiteral("m_pColorTonesSaturationSlider"), tr("Sättigung"), tr("gering"), tr("hoch"), QStringLiteral("%"),
        0, 100, QStringLiteral("stop:0.0 #3f3f3f, stop:1.0 #bfbfbf"),
        QStringLiteral("tooltip ColorTones Saturation Slider"), 10);
    m_pColorTonesAngleSlider = MakeAssistantSlider(
        QStringLiteral("m_pColorTonesAngleSlider"), tr("Farbton"), tr("-180°"), tr("180°"), QStringLiteral("°"), 0, 360,
        QStringLiteral("stop:0.0 #ff0000, stop:0.16 #ffff00, stop:0.33 #00ff00, stop:0.5 #00ffff, stop:0.66 #0000ff, "
                       "stop:0.83 #ff00ff, stop:1.0 #ff00ff"),
        QStringLiteral("tooltip ColorTones Angle Slider"), 10);
    // Each slider starts at relative 0 and hidden, matching the state with no tone chosen; any
    // move reaches ColorTonesChanged.
    for (HDRSlider* slider : {m_pColorTonesOpacitySlider, m_pColorTonesSaturationSlider, m_pColorTonesAngleSlider}) {
        slider->SetValueRel(0.0f);
        slider->hide();
        connect(slider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::ColorTonesChanged);
    }

    m_pColorTonesGroupBox = new QGroupBox(tr("Farbtonungen"), this);
    m_pColorTonesGroupBox->setObjectName(QStringLiteral("m_pColorTonesGroupBox"));
    m_pColorTonesGroupBox->setMinimumWidth(254);
    m_pColorTonesGroupBox->setMaximumWidth(254);
    m_pColorTonesGroupBox->setToolTip(QStringLiteral("<H4><p>") + tr("tooltip Farbtonungen Groupbox") +
                                      QStringLiteral("</p></H4><p></p>"));
    // The box goes into the dock's shared content layout at whatever position the earlier groups
    // leave.
    ContentLayout()->addWidget(m_pColorTonesGroupBox);
    auto* column = new QVBoxLayout(m_pColorTonesGroupBox);

    auto* row = new QHBoxLayout();
    m_pColorTonesResetButton = MakeAssistantButton(QStringLiteral("m_pColorTonesResetButton"),
                                                   QStringLiteral("FarbfilterToDefault"),
                                                   QStringLiteral("Tooltip ColorTones Reset"), 18, 18, false);
    // Disabled because no tone is chosen yet; UpdateColourTonesControls enables it once one is.
    m_pColorTonesResetButton->setEnabled(false);
    connect(m_pColorTonesResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::colortonesButtonClicked);
    row->addWidget(m_pColorTonesResetButton);
    // The array runs 0 to 7 while names, icons and tooltips run 1 to 8. Reset and tone buttons
    // share one slot, which tells them apart by sender.
    for (int i = 0; i < 8; ++i) {
        m_pColorTonesButtons[i] = MakeAssistantButton(QStringLiteral("m_pColorTonesButton%1").arg(i + 1),
                                                      QStringLiteral("Farbtonung%1").arg(i + 1),
                                                      QStringLiteral("Tooltip Colortones %1").arg(i + 1), 18, 18, true);
        connect(m_pColorTonesButtons[i], &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::colortonesButtonClicked);
        row->addWidget(m_pColorTonesButtons[i]);
    }
    column->addLayout(row);
    column->addWidget(m_pColorTonesAngleSlider);
    column->addWidget(m_pColorTonesSaturationSlider);
    column->addWidget(m_pColorTonesOpacitySlider);
    // Computed from the angle slider's starting value, so the saturation bar is coloured before
    // any tone is picked.
    UpdateToneSaturationGradient();
}

// Returns the 1-based number of the highest checked tone, so a checked button at index 2 gives 3,
// and 0 when none is checked. The null test lets it run before the buttons exist.
int HDRPostProcessingDockWidget::ColourToneType() const
{
    for (int i = 7; i >= 0; --i)
        if (m_pColorTonesButtons[i] && m_pColorTonesButtons[i]->isChecked())
            return i + 1;
    return 0;
}

float HDRPostProcessingDockWidget::ColourToneOpacity() const
{
    return m_pColorTonesOpacitySlider->GetValueRel();
}

float HDRPostProcessingDockWidget::ColourToneSaturation() const
{
    return m_pColorTonesSaturationSlider->GetValueRel();
}

// The leading :: reaches the free function, which this member of the same name would otherwise
// hide.
void HDRPostProcessingDockWidget::ColourSpectrumValues(float* r1, float* g1, float* b1, float* r2, float* g2,
                                                       float* b2) const
{
    ::ColourSpectrumValues(m_pColorTonesAngleSlider->GetValueRel(), r1, g1, b1, r2, g2, b2);
}

void HDRPostProcessingDockWidget::colortonesButtonClicked()
{
    auto* clicked = qobject_cast<QPushButton*>(sender());
    if (!clicked)
        return;
    // The offset of the found button also selects the tone's row in kTones.
    const auto found = std::find(std::begin(m_pColorTonesButtons), std::end(m_pColorTonesButtons), clicked);
    const bool isTone = found != std::end(m_pColorTonesButtons);
    // Clicks from any other button are ignored.
    if (!isTone && clicked != m_pColorTonesResetButton)
        return;

    // Everything is unchecked first and the clicked tone rechecked afterwards, so whatever state
    // the click left, exactly that tone ends checked and a second click on it keeps it chosen.
    for (QPushButton* tone : m_pColorTonesButtons)
        tone->setChecked(false);
    MainWindowServices* main = MainWindowServices::instance();
    // The reset path: each slider returns to relative 0.
    if (!isTone) {
        if (main)
            main->AddUsage(QStringLiteral("0417_ColorTonesReset"));
        for (HDRSlider* slider : {m_pColorTonesOpacitySlider, m_pColorTonesSaturationSlider, m_pColorTonesAngleSlider})
            slider->SetValueRel(0.0f);
    } else {
        if (main)
            main->AddUsage(QStringLiteral("0416_ColorTonesButton"));
        // For the button at index 2 this is {0.5, 0.35, 0.25}: opacity 0.5, saturation 0.35, angle
        // 0.25.
        const float* tone = kTones[found - std::begin(m_pColorTonesButtons)];
        m_pColorTonesOpacitySlider->SetValueRel(tone[0]);
        m_pColorTonesSaturationSlider->SetValueRel(tone[1]);
        m_pColorTonesAngleSlider->SetValueRel(tone[2]);
        clicked->setChecked(true);
    }
    // The default is the value itself: taken back through a relative position it could land one lower.
    for (HDRSlider* slider : {m_pColorTonesOpacitySlider, m_pColorTonesSaturationSlider, m_pColorTonesAngleSlider})
        slider->SetDefaultValue(slider->GetValue());
    // Shows or hides the sliders and the reset button to match the new choice, then redraws the
    // saturation gradient.
    UpdateColourTonesControls();
    AssistantChangeStep();
}

// Same end state as the reset button, but without the usage entry and without calling
// AssistantChangeStep.
void HDRPostProcessingDockWidget::ResetColourTones()
{
    for (QPushButton* tone : m_pColorTonesButtons)
        tone->setChecked(false);
    for (HDRSlider* slider : {m_pColorTonesOpacitySlider, m_pColorTonesSaturationSlider, m_pColorTonesAngleSlider}) {
        slider->SetValueRel(0.0f);
        slider->SetDefaultValue(slider->GetValue());
    }
    UpdateColourTonesControls();
}

void HDRPostProcessingDockWidget::ColorTonesChanged()
{
    UpdateColourTonesControls();
    AssistantChangeStep();
}

// The group box is null until CreateColourTonesGroup has run, so calls made earlier do nothing.
void HDRPostProcessingDockWidget::UpdateColourTonesControls()
{
    if (!m_pColorTonesGroupBox)
        return;
    const bool toning = ColourToneType() > 0;
    for (HDRSlider* slider : {m_pColorTonesOpacitySlider, m_pColorTonesSaturationSlider, m_pColorTonesAngleSlider})
        slider->setVisible(toning);
    m_pColorTonesResetButton->setEnabled(toning);
    UpdateToneSaturationGradient();
}

// Colours the saturation slider from the tone at the current angle: the first spectrum colour is
// passed through ColourFilterVector at strength 0 for the left stop and 1 for the right stop.
void HDRPostProcessingDockWidget::UpdateToneSaturationGradient()
{
    float r = 0.0f, g = 0.0f, b = 0.0f;
    // Only the first colour is asked for; the second triple is passed as null.
    ColourSpectrumValues(&r, &g, &b, nullptr, nullptr, nullptr);
    float low[3], high[3];
    ColourFilterVector(r, g, b, 0.0f, &low[0], &low[1], &low[2]);
    ColourFilterVector(r, g, b, 1.0f, &high[0], &high[1], &high[2]);
    // Channels are scaled by 255 and truncated, e.g. 0.5 gives 127.
    auto hex = [](const float c[3]) {
        return ColorToHexString(int(c[0] * 255.0f), int(c[1] * 255.0f), int(c[2] * 255.0f));
    };
    m_pColorTonesSaturationSlider->SetGradient(QStringLiteral("stop:0.0 #") + hex(low) + QStringLiteral(", stop:1.0 #") +
                                               hex(high));
}
