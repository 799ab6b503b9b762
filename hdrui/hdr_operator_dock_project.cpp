// The HDR operator dock as a project participant: the fusion choice, the compression, the depth map and the
// de-ghost settings under "OperatorDock/" in the project file.
//
// A project file is outside input. Floats are written as doubles (plain numbers in the ini file); a value
// that is not a number reads as 0, one that is not finite counts as absent, and the sliders clamp the rest
// to their range. Indices outside their combo box or list count as absent.

#include "hdr_operator_dock.h"

#include "operator_list_widget.h"
#include "raw_development_window.h"

#include "foundation/dialogs/hdr_histogram_dock_widget.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <cmath>
#include <optional>

namespace {

QString Key(const char* name) { return QStringLiteral("OperatorDock/") + QLatin1String(name); }

QString ParameterKey(int row, int slot)
{
    return QStringLiteral("OperatorDock/Operator%1/Parameter%2")
        .arg(row, 4, 10, QLatin1Char('0'))
        .arg(slot, 4, 10, QLatin1Char('0'));
}

void WriteFloat(QSettings* settings, const QString& key, float value) { settings->setValue(key, double(value)); }

std::optional<float> ReadFloat(QSettings* settings, const QString& key)
{
    if (!settings->contains(key))
        return std::nullopt;
    bool ok = false;
    const float value = settings->value(key).toFloat(&ok);
    if (!ok)
        return 0.0f;
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// A present value moves the slider; an absent one puts it back to its default.
void ReadSliderOrDefault(QSettings* settings, const QString& key, HDRSlider* slider)
{
    if (const std::optional<float> value = ReadFloat(settings, key))
        slider->SetValueRel(*value);
    else
        slider->ResetToDefault();
}

// An index of a list of count entries; absent, or outside 0..count - 1, gives the fallback.
int ReadIndex(QSettings* settings, const QString& key, int count, int fallback)
{
    if (!settings->contains(key))
        return fallback;
    const int index = settings->value(key).toInt();
    return index >= 0 && index < count ? index : fallback;
}

}  // namespace

void HDROperatorDockWidget::SaveProject(QSettings* settings, const QString& dataFolder)
{
    (void)dataFolder;
    if (!settings)
        return;
    settings->setValue(Key("Preset"), m_pPresetComboBox->currentIndex());
    settings->setValue(Key("Operator"), m_pOperatorList->currentRow());
    for (int row = 0; row < int(m_iOperatorCount); ++row)
        for (int slot = 0; slot < kHDRParameterSlots; ++slot)
            if (const HDRSlider* slider = ParameterSlider(row, slot))
                WriteFloat(settings, ParameterKey(row, slot), slider->GetValueRel());
    WriteFloat(settings, Key("Sigmoid"), m_pSigmoidSlider->GetValueRel());
    WriteFloat(settings, Key("DepthSmooth"), m_pDepthmapSmoothSlider->GetValueRel());
    WriteFloat(settings, Key("DepthErode"), m_pDepthmapErodeSlider->GetValueRel());
    settings->setValue(Key("DepthInverted"), m_pDepthmapInvertButton->isChecked());
    settings->setValue(Key("m_pDeGhostGroupBox"), m_pDeGhostGroupBox->isChecked());
    settings->setValue(Key("m_pDeGhostLocalCheckBox"), m_pDeGhostLocalCheckBox->isChecked());
    settings->setValue(Key("m_pDeGhostLocalComboBox"), m_pDeGhostLocalComboBox->currentIndex());
    WriteFloat(settings, Key("m_pDeGhostBlendSlider"), m_pDeGhostBlendSlider->GetValueRel());
    WriteFloat(settings, Key("m_pDeGhostSlider"), m_pDeGhostSlider->GetValueRel());
    settings->setValue(Key("m_pDeGhostPanoramaCheckBox"), m_pDeGhostPanoramaCheckBox->isChecked());
}

void HDROperatorDockWidget::LoadProject(QSettings* settings, const QString& dataFolder)
{
    (void)dataFolder;
    if (!settings)
        return;
    const QSignalBlocker quiet(this);

    for (int row = 0; row < int(m_iOperatorCount); ++row)
        for (int slot = 0; slot < kHDRParameterSlots; ++slot)
            if (HDRSlider* slider = ParameterSlider(row, slot))
                slider->SetValueRel(ReadFloat(settings, ParameterKey(row, slot)).value_or(0.0f));

    const int row = ReadIndex(settings, Key("Operator"), int(m_iOperatorCount), 0);
    const int preset = ReadIndex(settings, Key("Preset"), m_pPresetComboBox->count(), 0);
    if (settings->contains(Key("Operator"))) {
        // The project says which operator was chosen and with which values: take them as they are. Neither the
        // row change nor the preset index may apply a preset over them.
        {
            const QSignalBlocker quietPresets(m_pPresetComboBox);
            const QSignalBlocker quietList(m_pOperatorList);
            m_pPresetComboBox->setCurrentIndex(preset);
            m_pOperatorList->setCurrentRow(row);
        }
        m_pParameterStack->setCurrentIndex(m_pOperatorList->currentRow());
        RefreshSmoothing();
        m_pParameterGroupBox->setTitle(CurrentOperatorName());
    } else {
        // Projects that only name a preset: the preset decides the operator and its values.
        m_pOperatorList->setCurrentRow(row);
        m_pPresetComboBox->setCurrentIndex(preset);
    }

    if (const std::optional<float> sigmoid = ReadFloat(settings, Key("Sigmoid")))
        m_pSigmoidSlider->SetValueRel(*sigmoid);
    else
        m_pSigmoidSlider->ResetToDefault();
    UpdateSigmoidCurve();
    ReadSliderOrDefault(settings, Key("DepthSmooth"), m_pDepthmapSmoothSlider);
    ReadSliderOrDefault(settings, Key("DepthErode"), m_pDepthmapErodeSlider);
    m_pDepthmapInvertButton->setChecked(settings->value(Key("DepthInverted"), false).toBool());

    {
        const QSignalBlocker quietMetric(m_pFusionMetricComboBox);
        m_pFusionMetricComboBox->setCurrentIndex(0);
    }
    {
        const QSignalBlocker quietFusion(m_pFusionComboBox);
        m_pFusionComboBox->setCurrentIndex(0);
    }
    m_pHDRMode1Button->setChecked(true);
    m_pHDRMode2Button->setChecked(false);
    m_pScenarioLabel->hide();
    m_pFusionMetricComboBox->hide();

    {
        const QSignalBlocker quietLocal(m_pDeGhostLocalCheckBox);
        const QSignalBlocker quietMethod(m_pDeGhostLocalComboBox);
        const QSignalBlocker quietBlend(m_pDeGhostBlendSlider);
        const QSignalBlocker quietSharpness(m_pDeGhostSlider);
        const QSignalBlocker quietPanorama(m_pDeGhostPanoramaCheckBox);
        m_pDeGhostGroupBox->setChecked(settings->value(Key("m_pDeGhostGroupBox"), false).toBool());
        m_pDeGhostLocalCheckBox->setChecked(settings->value(Key("m_pDeGhostLocalCheckBox"), true).toBool());
        m_pDeGhostLocalComboBox->setCurrentIndex(
            ReadIndex(settings, Key("m_pDeGhostLocalComboBox"), m_pDeGhostLocalComboBox->count(), 2));
        ReadSliderOrDefault(settings, Key("m_pDeGhostBlendSlider"), m_pDeGhostBlendSlider);
        ReadSliderOrDefault(settings, Key("m_pDeGhostSlider"), m_pDeGhostSlider);
        if (settings->contains(Key("m_pDeGhostPanoramaCheckBox")))
            m_pDeGhostPanoramaCheckBox->setChecked(settings->value(Key("m_pDeGhostPanoramaCheckBox")).toBool());
        UpdateDeGhostLocalState();
    }
    // The RAW loading options window keeps the same de-ghost settings.
    if (HDRRAWDevelopmentWindow* window = HDRRAWDevelopmentWindow::Instance())
        window->SyncDeGhostOptions();
}
