// The HDR operator dock's fusion choice: the current operator and its parameter block, the fusion presets,
// the smoothing levels and the fusion-method and fusion-sum controls.
//
// The preset combo and the operator list drive each other: choosing a preset makes its operator current,
// and an operator or slider change that leaves the shown preset behind puts the combo on its first preset
// (which, through the combo's signal, applies it).

#include "hdr_operator_dock.h"

#include "hdr_fusion_presets.h"
#include "operator_list_widget.h"

#include "common/log.h"
#include "engine/core/mp_params.h"
#include "engine/core/mp_state.h"
#include "foundation/dialogs/hdr_histogram_dock_widget.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>
#include <iterator>

static_assert(kHDRParameterSlots == MP_MAX_PARAMETER, "one parameter row per slider slot");

namespace {

// The smoothing combo sets slot 4, the "Glättung" parameter of the shipped operators.
constexpr int kSmoothingSlot = 4;

struct SSmoothingLevel
{
    const char* pText;
    float fValue;
};
const SSmoothingLevel kSmoothingLevels[] = {
    {QT_TRANSLATE_NOOP("HDROperatorDockWidget", "scharf"), 0.0f},
    {QT_TRANSLATE_NOOP("HDROperatorDockWidget", "normal"), 0.25f},
    {QT_TRANSLATE_NOOP("HDROperatorDockWidget", "weich"), 0.5f},
    {QT_TRANSLATE_NOOP("HDROperatorDockWidget", "sehr weich"), 0.75f},
};

}  // namespace

QString HDROperatorDockWidget::CurrentOperatorKernel() const
{
    const QListWidgetItem* item = m_pOperatorList->item(m_pOperatorList->currentRow());
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void HDROperatorDockWidget::CurrentParameters(float* block) const
{
    if (!block)
        return;
    std::fill(block, block + MP_MAX_PARAMETER * MP_MAX_PARAMETERSETS, 0.0f);
    const int row = m_pOperatorList->currentRow();
    for (int slot = 0; slot < kHDRParameterSlots; ++slot)
        if (const HDRSlider* slider = ParameterSlider(row, slot))
            block[slot * MP_MAX_PARAMETERSETS] = slider->GetValueRel();
}

float HDROperatorDockWidget::CurrentParameter(int row, int index) const
{
    if (index != 0)
        return 0.0f;   // only the first value of a row is used, and indices outside the block have none
    const HDRSlider* slider = ParameterSlider(m_pOperatorList->currentRow(), row);
    return slider ? slider->GetValueRel() : 0.0f;
}

HDRSlider* HDROperatorDockWidget::CurrentSlider(int slot) const
{
    return ParameterSlider(m_pOperatorList->currentRow(), slot);
}

QString HDROperatorDockWidget::CurrentOperatorName() const
{
    const QListWidgetItem* item = m_pOperatorList->item(m_pOperatorList->currentRow());
    return item ? item->text() : QString();
}

bool HDROperatorDockWidget::PresetDiffers() const
{
    const SHDRFusionPreset& preset = HDRFusionPresetForIndex(m_pPresetComboBox->currentIndex());
    if (preset.iOperatorRow != m_pOperatorList->currentRow())
        return true;
    for (int slot = 0; slot < kHDRFusionPresetSlots; ++slot) {
        // Exact: a preset sets these values, and a slider gives them back unchanged.
        const HDRSlider* slider = ParameterSlider(preset.iOperatorRow, slot);
        if (slider && slider->GetValueRel() != preset.fValues[slot])
            return true;
    }
    return false;
}

void HDROperatorDockWidget::OperatorStateChanged()
{
    if (PresetDiffers())
        m_pPresetComboBox->setCurrentIndex(0);   // not blocked: a change of index applies that preset
    RefreshSmoothing();
}

void HDROperatorDockWidget::operatorSelected(int)
{
    OperatorStateChanged();
    m_pParameterGroupBox->setTitle(CurrentOperatorName());
    emit operatorUpdated();
}

void HDROperatorDockWidget::parameterSliderValueChanged()
{
    OperatorStateChanged();
    emit operatorUpdated();
}

void HDROperatorDockWidget::itemDoubleClicked(QListWidgetItem* item)
{
    ResetOperatorParameters(item ? m_pOperatorList->row(item) : -1);
    OperatorStateChanged();
    emit operatorUpdated();
}

void HDROperatorDockWidget::ResetOperatorParameters(int row)
{
    if (row < 0 || row >= int(m_iOperatorCount))
        return;
    for (HDRSlider* slider : m_pParameterSliders[size_t(row)]) {
        if (!slider)
            continue;
        const QSignalBlocker quiet(slider);
        slider->ResetToDefault();
    }
}

void HDROperatorDockWidget::comboBoxIndexChanged(int index)
{
    const SHDRFusionPreset& preset = HDRFusionPresetForIndex(index);
    const int row = preset.iOperatorRow;
    if (row < 0 || row >= int(m_iOperatorCount))
        return;
    for (int slot = 0; slot < kHDRFusionPresetSlots; ++slot)
        if (HDRSlider* slider = ParameterSlider(row, slot))
            slider->SetValueRel(preset.fValues[slot]);
    // A change of row runs operatorSelected, whose preset check finds the values just set.
    m_pOperatorList->setCurrentRow(row);
    RefreshSmoothing();
    emit operatorUpdated();
}

void HDROperatorDockWidget::ResetPreset() { m_pPresetComboBox->setCurrentIndex(3); }

void HDROperatorDockWidget::smoothingSelected(int index)
{
    if (index <= 0)
        return;
    if (HDRSlider* slider = CurrentSlider(kSmoothingSlot))
        slider->SetValueRel(m_pSmoothingComboBox->itemData(index).toFloat());
    {
        // The shown preset no longer holds, but choosing a level must not replace the operator's values.
        const QSignalBlocker quiet(m_pPresetComboBox);
        m_pPresetComboBox->setCurrentIndex(0);
    }
    emit operatorUpdated();
}

void HDROperatorDockWidget::RefreshSmoothing()
{
    m_pSmoothingGroupBox->setTitle(CurrentOperatorName() + QLatin1Char(' ') + tr("Glättung"));
    const QSignalBlocker quiet(m_pSmoothingComboBox);
    m_pSmoothingComboBox->clear();
    m_pSmoothingComboBox->addItem(tr("individuell"), -1.0f);
    const HDRSlider* slider = CurrentSlider(kSmoothingSlot);
    // The first operator has no smoothing of its own; without a smoothing slider there is nothing to choose.
    const bool levels = m_pOperatorList->currentRow() > 0 && slider;
    m_pSmoothingComboBox->setEnabled(levels);
    if (!levels)
        return;
    for (const SSmoothingLevel& level : kSmoothingLevels)
        m_pSmoothingComboBox->addItem(tr(level.pText), level.fValue);
    const float value = slider->GetValueRel();
    for (int i = 0; i < int(std::size(kSmoothingLevels)); ++i)
        if (std::fabs(kSmoothingLevels[i].fValue - value) < 0.01f) {
            m_pSmoothingComboBox->setCurrentIndex(i + 1);
            break;
        }
}

void HDROperatorDockWidget::listItemEntered(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString key = QStringLiteral("tooltip ") + item->data(Qt::UserRole).toString();
    m_pOperatorList->setToolTip(
        ToolTipForm(QCoreApplication::translate("HDROperators.xml", key.toUtf8().constData())));
}

void HDROperatorDockWidget::ResetOperators()
{
    for (int row = 0; row < int(m_iOperatorCount); ++row)
        ResetOperatorParameters(row);
    if (m_iOperatorCount > 0)
        m_pOperatorList->setCurrentRow(m_iOperatorCount > 1 ? 1 : 0);
    m_pSigmoidSlider->ResetToDefault();
    UpdateSigmoidCurve();
}

void HDROperatorDockWidget::hdrFusionButtonClicked()
{
    if (sender() == m_pHDRMode1Button)
        m_pFusionComboBox->setCurrentIndex(0);
    else if (sender() == m_pHDRMode2Button)
        m_pFusionComboBox->setCurrentIndex(1);
    SyncFusionButtons();
}

void HDROperatorDockWidget::SyncFusionButtons()
{
    const bool discrete = m_pFusionComboBox->currentIndex() == 0;
    m_pHDRMode1Button->setChecked(discrete);
    m_pHDRMode2Button->setChecked(!discrete);
    m_pScenarioLabel->setVisible(!discrete);
    m_pFusionMetricComboBox->setVisible(!discrete);
}

void HDROperatorDockWidget::fusionComboBoxIndexChanged(int index)
{
    if (MP_UI_GetLogOutput())
        LogPrintf("fusionComboBoxIndexChanged: %d\n", index);
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::fusionMetricComboBoxIndexChanged(int index)
{
    if (MP_UI_GetLogOutput())
        LogPrintf("fusionMetricComboBoxIndexChanged: %d\n", index);
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::hdrFusionSumButtonClicked()
{
    // The three sums exclude each other; the sharp button stands apart.
    QPushButton* sums[] = {m_pFusionSumButton1, m_pFusionSumButton2, m_pFusionSumButton3};
    for (QPushButton* clicked : sums) {
        if (sender() != clicked || !clicked->isChecked())
            continue;
        for (QPushButton* other : sums)
            if (other != clicked)
                other->setChecked(false);
    }
    emit operatorUpdatedForced();
}
