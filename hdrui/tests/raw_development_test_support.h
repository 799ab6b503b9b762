#pragma once

// What the RAW loading options window's tests share: a fresh per-user folder for each test (so rawdev.ini is
// missing until a test writes it), the engine values the window sets put back afterwards, message boxes
// recorded instead of shown, the window's controls by their object names (the rawdev.ini keys), and the six
// de-ghost controls of the window and of the HDR operator dock side by side.

#include "hdr_operator_dock_test_support.h"
#include "raw_development_window.h"

#include "common/message_answer_hook.h"
#include "engine/core/align_settings.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "resources/icon_theme.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class RawDevelopmentTest : public testing::Test
{
protected:
    RawDevelopmentTest()
        : m_OldDataHome(qgetenv("XDG_DATA_HOME")),
          m_OldMtbSize(MP_UI_GetAlignMTBSize()),
          m_OldPanorama(MP_UI_GetPanoramaSource()),
          m_Boxes([this](const MessageBoxRequest& request) {
              asked.push_back(request);
              return QMessageBox::No;
          })
    {
        qputenv("XDG_DATA_HOME", m_Data.path().toLocal8Bit());
        Resources::selectIconTheme();
        MP_UI_SetPanoramaSource(0);
    }
    ~RawDevelopmentTest() override
    {
        qputenv("XDG_DATA_HOME", m_OldDataHome);
        MP_UI_SetAlignMTBSize(m_OldMtbSize);
        MP_UI_SetPanoramaSource(m_OldPanorama);
    }

    QString folder() const { return m_Data.path() + QStringLiteral("/tessaro"); }
    QString file() const { return folder() + QStringLiteral("/rawdev.ini"); }
    QByteArray contents() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // rawdev.ini with exactly these lines under [General].
    void WriteFile(const QByteArray& lines) const
    {
        QDir().mkpath(folder());
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\n" + lines);
    }

    std::vector<MessageBoxRequest> asked;

private:
    QTemporaryDir m_Data;
    QByteArray m_OldDataHome;
    int m_OldMtbSize;
    int m_OldPanorama;
    MessageAnswerHook::Scoped m_Boxes;
};

// A control of the window by its object name; fails the test when there is none of that kind.
template <typename T>
T* Find(const QWidget& window, const QString& name)
{
    T* control = window.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}

// The state a control stores: checked state, current index, spin box value or slider value.
inline QVariant State(const QWidget& window, const QString& name)
{
    QWidget* control = window.findChild<QWidget*>(name);
    if (!control) return QVariant(QStringLiteral("<missing>"));
    if (auto* slider = qobject_cast<HDRSlider*>(control)) return slider->GetValue();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentIndex();
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(control)) return spin->value();
    if (auto* group = qobject_cast<QGroupBox*>(control)) return group->isChecked();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->isChecked();
    return QVariant(QStringLiteral("<unknown kind>"));
}

// Sets what State reads, with the control's normal setter.
inline void SetState(const QWidget& window, const QString& name, const QVariant& value)
{
    QWidget* control = window.findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name.toStdString();
    if (auto* slider = qobject_cast<HDRSlider*>(control)) slider->SetValueSilent(value.toInt());
    else if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setCurrentIndex(value.toInt());
    else if (auto* spin = qobject_cast<QDoubleSpinBox*>(control)) spin->setValue(value.toDouble());
    else if (auto* group = qobject_cast<QGroupBox*>(control)) group->setChecked(value.toBool());
    else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setChecked(value.toBool());
}

// The 52 keys of rawdev.ini in the order of the file.
inline QStringList StoredKeys()
{
    QStringList keys;
    for (int i = 1; i <= 9; ++i) keys << QStringLiteral("Typ%1Button").arg(i);
    keys << "m_pColorspaceGroupBox" << "m_pColorspaceComboBox" << "m_pOrientationCheckBox" << "m_pRAWjpgprvlumCheckBox"
         << "m_pRAWOptimizeCheckBox" << "m_pRAWNormalizeCheckBox" << "m_pScaleSpinBox" << "m_pScaleComboBox"
         << "m_pWhiteBalanceGroupBox" << "m_pDenoiseGroupBox" << "m_pDenoiseQualityButton1" << "m_pDenoiseQualityButton2"
         << "m_pDenoiseQualityButton3" << "m_pDenoiseSlider" << "m_pDenoiseDarkCheckBox" << "m_pDenoiseHotPixelCheckBox"
         << "m_pOptimizeGroupBox" << "m_pOptimizeExposureCheckBox" << "m_pOptimizeDarkGreyCheckBox"
         << "m_pOptimizeLightsCheckBox" << "m_pOptimizeUseSensorDataCheckBox" << "m_pAlignmentGroupBox"
         << "m_pAlignmentQualityButton1" << "m_pAlignmentQualityButton2" << "m_pAlignmentQualityButton3"
         << "m_pAlignmentQualityButton4" << "m_pAlignmentQualityButton5" << "m_pAlignmentMTBsizeComboBox"
         << "m_pAlignmentAutoCropCheckBox" << "m_pAlignmentReduceArtifactsComboBox" << "m_pAlignmentDisplacementCheckBox"
         << "m_pAlignmentRotateCheckBox" << "m_pAlignmentZoomCheckBox" << "m_pAlignmentDetailCheckBox"
         << "m_pAlignmentMicroDetailsCheckBox" << "m_pAlignmentAlignGeneticCheckBox" << "m_pDeGhostGroupBox"
         << "m_pDeGhostLocalCheckBox" << "m_pDeGhostLocalComboBox" << "m_pDeGhostBlendSlider" << "m_pDeGhostSlider"
         << "m_pDeGhostPanoramaCheckBox" << "m_pShowAgainCheckBox";
    return keys;
}

// The six de-ghost controls of one side.
struct SDeGhostControls
{
    QGroupBox* group = nullptr;
    QCheckBox* local = nullptr;
    QComboBox* method = nullptr;
    HDRSlider* blend = nullptr;
    HDRSlider* sharpness = nullptr;
    QCheckBox* panorama = nullptr;

    bool complete() const { return group && local && method && blend && sharpness && panorama; }
};

inline SDeGhostControls WindowDeGhost(const HDRRAWDevelopmentWindow& window)
{
    return {Find<QGroupBox>(window, "m_pDeGhostGroupBox"), Find<QCheckBox>(window, "m_pDeGhostLocalCheckBox"),
            Find<QComboBox>(window, "m_pDeGhostLocalComboBox"), Find<HDRSlider>(window, "m_pDeGhostBlendSlider"),
            Find<HDRSlider>(window, "m_pDeGhostSlider"), Find<QCheckBox>(window, "m_pDeGhostPanoramaCheckBox")};
}

// The dock's controls carry no names: found by their texts and tooltips, as a user tells them apart.
inline SDeGhostControls DockDeGhost(const HDROperatorDockWidget& dock)
{
    SDeGhostControls c;
    for (QGroupBox* group : dock.findChildren<QGroupBox*>())
        if (group->title() == QStringLiteral("Geisterbildkorrektur")) c.group = group;
    for (QCheckBox* box : dock.findChildren<QCheckBox*>()) {
        if (box->text() == QStringLiteral("use local MTB")) c.local = box;
        if (box->text() == QStringLiteral("panorama checkbox")) c.panorama = box;
    }
    for (QComboBox* combo : dock.findChildren<QComboBox*>())
        if (combo->toolTip() == HDROperatorDockWidget::ToolTipForm(QStringLiteral("LocalMTB Method"))) c.method = combo;
    for (HDRSlider* slider : dock.findChildren<HDRSlider*>()) {
        if (slider->toolTip() == HDROperatorDockWidget::ToolTipForm(QString::fromUtf8("RAW DeGhost Slider Intensität")))
            c.blend = slider;
        if (slider->toolTip() == HDROperatorDockWidget::ToolTipForm(QString::fromUtf8("RAW DeGhost Slider Schärfe")))
            c.sharpness = slider;
    }
    return c;
}

// Every state of a and b alike, enabled state of the method box included.
inline void ExpectSameDeGhost(const SDeGhostControls& a, const SDeGhostControls& b)
{
    ASSERT_TRUE(a.complete() && b.complete());
    EXPECT_EQ(a.group->isChecked(), b.group->isChecked());
    EXPECT_EQ(a.local->isChecked(), b.local->isChecked());
    EXPECT_EQ(a.method->currentIndex(), b.method->currentIndex());
    EXPECT_EQ(a.method->isEnabled(), b.method->isEnabled());
    EXPECT_EQ(a.blend->GetValue(), b.blend->GetValue());
    EXPECT_EQ(a.sharpness->GetValue(), b.sharpness->GetValue());
    EXPECT_EQ(a.panorama->isChecked(), b.panorama->isChecked());
}
