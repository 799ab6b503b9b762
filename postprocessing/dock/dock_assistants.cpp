// What the assistant groups of the post-processing dock share: the values the pipeline reads from them, the
// common ends of their slots and the way their buttons and sliders are made.

#include "post_processing_dock.h"
#include "presets_dock_services.h"

#include "common/main_window_services.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "post_processing.h"

#include <QIcon>
#include <QPushButton>

namespace {

// Wraps an already-translated text in the rich-text frame that every assistant tooltip uses: a
// level-four heading paragraph, then an empty paragraph.
QString AssistantToolTip(const QString& translated)
{
    return QStringLiteral("<H4><p>") + translated + QStringLiteral("</p></H4><p></p>");
}

}  // namespace

// Each group is read only when its control exists, so fields of groups that were never built keep
// whatever v held before the call. The film type is the exception and is always read through
// CurrentFilmType.
void HDRPostProcessingDockWidget::FillAssistantValues(SPostProcessingDockValues& v) const
{
    // The red slider stands for the whole spectrum set. When it exists, all eight values are
    // fetched in one call, red through magenta, into fSpectrum[0..7].
    if (m_pColorSpectrumSliderRed)
        SpectrumSliderValues(&v.fSpectrum[0], &v.fSpectrum[1], &v.fSpectrum[2], &v.fSpectrum[3], &v.fSpectrum[4],
                             &v.fSpectrum[5], &v.fSpectrum[6], &v.fSpectrum[7]);
    if (m_pGreyColorSpace1)
        v.iGreyColourSpace = GreyColourSpace();
    if (m_pGreyScaleColorSlider)
        v.fGreyValueA = m_pGreyScaleColorSlider->GetValueRel();
    if (m_pGreyScaleIntensitySlider)
        v.fGreyValueB = m_pGreyScaleIntensitySlider->GetValueRel();

    v.iFilmType = CurrentFilmType();
    if (m_pFilmTypIntensitySlider)
        v.fFilmIntensity = m_pFilmTypIntensitySlider->GetValueRel();
    if (m_pFilmTypGrainingSlider)
        v.fFilmGraining = m_pFilmTypGrainingSlider->GetValueRel();

    // The angle slider guards the whole colour-tone block. Type, opacity and saturation come from
    // helper getters; the angle comes straight from the slider's relative value.
    if (m_pColorTonesAngleSlider) {
        v.iColourTone = ColourToneType();
        v.fToneOpacity = ColourToneOpacity();
        v.fToneSaturation = ColourToneSaturation();
        v.fToneAngle = m_pColorTonesAngleSlider->GetValueRel();
    }

    // Inside this block the grain buttons and sliders are used without their own null checks, so
    // they must exist whenever the group box does. The two random values are stored members, not
    // controls.
    if (m_pGrainGroupBox) {
        v.bNaturalGrain = m_pGrainAnalogButton->isChecked();
        v.iNaturalGrainForm = GetLevelValue();
        v.fNaturalGrainRandom = m_pGrainAnalogRandomValue;
        v.fNaturalGrainIso = m_pGrainAnalogISOSlider->GetValueRel();
        v.fNaturalGrainSize = m_pGrainAnalogSizeSlider->GetValueRel();
        v.iNaturalGrainArea = GrainAnalogArea();
        v.bFractalGrain = m_pGrainFraktalButton->isChecked();
        v.fFractalGrainIso = m_pGrainFraktalISOSlider->GetValueRel();
        v.fFractalGrainRandom = m_pGrainFraktalRandomValue;
        v.fFractalGrainQuality = m_pGrainFraktalIterationSlider->GetValueRel();
    }

    // Every m_Optimizers button, the opacity slider and the type combo are assumed to exist
    // whenever the group box does. The four trends are picked by their enum index, independent of
    // the loop order.
    if (m_pOptimizerGroupBox) {
        for (int i = 0; i < kOptimizerCorrectionCount; ++i)
            v.bOptimizerCorrection[i] = m_Optimizers[i].pButton->isChecked();
        v.fDenoiseTrend = m_Optimizers[eOptDeNoise].fTrend;
        v.fGammaTrend = m_Optimizers[eOptGamma].fTrend;
        v.fContrastTrend = m_Optimizers[eOptContrast].fTrend;
        v.fSharpenTrend = m_Optimizers[eOptSharpen].fTrend;
        v.fOptimizerOpacity = m_pOptimizeOpacitySlider->GetValueRel();
        v.iOptimizationType = m_pOptimizeTypComboBox->currentIndex();
    }
}

// Order matters: preset previews stop before the chain is recalculated and restart after it, so
// the preset dock never computes against a half-changed chain. Both preset steps are skipped when
// no preset dock service exists.
void HDRPostProcessingDockWidget::AssistantChangeStep()
{
    if (PresetsDockServices* presets = PresetsDockServices::instance())
        presets->StopPreviewCalculation();
    ChainChanged(true);
    if (PresetsDockServices* presets = PresetsDockServices::instance())
        presets->RecalculatePresets(true);
}

QPushButton* HDRPostProcessingDockWidget::MakeAssistantButton(const QString& name, const QString& icon,
                                                              const QString& tipKey, int width, int height,
                                                              bool checkable)
{
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    // With both width and height positive the size is fixed; with only height positive just the
    // height is fixed. Otherwise the button keeps its natural size, so a width given alone is
    // ignored.
    if (width > 0 && height > 0)
        button->setFixedSize(width, height);
    else if (height > 0)
        button->setFixedHeight(height);
    button->setCheckable(checkable);
    if (!icon.isEmpty())
        button->setIcon(QIcon::fromTheme(icon, QIcon()));
    if (!tipKey.isEmpty())
        button->setToolTip(AssistantToolTip(tr(tipKey.toUtf8().constData())));
    return button;
}

HDRSlider* HDRPostProcessingDockWidget::MakeAssistantSlider(const QString& name, const QString& caption,
                                                            const QString& low, const QString& high,
                                                            const QString& unit, int minimum, int maximum,
                                                            const QString& gradient, const QString& tipKey,
                                                            int granularity)
{
    // The step of 10 and the two false flags are the same for every assistant slider; only texts,
    // range, gradient and granularity vary per call.
    auto* slider = new HDRSlider(this, caption, low, high, unit, minimum, maximum, 10, granularity, false, gradient,
                                 false);
    slider->setObjectName(name);
    // Held keys repeat every 400 ms on every assistant slider.
    slider->SetKeyRepeatInterval(400);
    if (!tipKey.isEmpty())
        slider->setToolTip(AssistantToolTip(tr(tipKey.toUtf8().constData())));
    return slider;
}
