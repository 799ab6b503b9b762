// rawdev.ini: the RAW loading options window's state from one program run to the next, and the MTB size it
// hands to the engine whenever it writes or reads the file.
//
// The file is outside input: a key that is missing, an index outside its combo box and a number that is not
// finite leave the control as it is; a value that does not convert reads as the converter's zero (false, 0),
// and the spin box and sliders clamp what is left to their ranges. Numbers are written as plain decimals;
// older files that hold a slider position as a serialised float read the same.

#include "raw_development_window.h"

#include "common/log.h"
#include "common/user_paths.h"
#include "engine/core/align_settings.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QList>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {

// The window only ever passes "rawdev"; anything that could leave the per-user folder is refused.
bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral(".."));
}

QString SettingsPath(const QString& name) { return UserPaths::userFolder() + name + QStringLiteral(".ini"); }

// The settings class keeps the keys of a section in alphabetical order on this platform; the file lists them
// in the window's order instead, so that it reads like the window and like the files the program always
// wrote. Lines of other sections and unknown keys stay where they are after the known ones.
void KeepKeyOrder(const QString& path, const QStringList& keys)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return;
    QList<QByteArray> lines = in.readAll().split('\n');
    in.close();
    const auto header = std::find(lines.begin(), lines.end(), QByteArray("[General]"));
    if (header == lines.end())
        return;
    const auto first = header + 1;
    const auto last = std::find_if(first, lines.end(), [](const QByteArray& line) { return line.startsWith('['); });
    const auto rank = [&keys](const QByteArray& line) {
        const qsizetype index = keys.indexOf(QString::fromUtf8(line.left(line.indexOf('='))));
        return index < 0 ? keys.size() : index;
    };
    std::stable_sort(first, last, [&](const QByteArray& a, const QByteArray& b) {
        // Blank lines close the section in the file; they stay behind its keys.
        if (a.isEmpty() || b.isEmpty())
            return !a.isEmpty() && b.isEmpty();
        return rank(a) < rank(b);
    });
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return;
    out.write(lines.join('\n'));
    out.commit();
}

}  // namespace

std::array<QWidget*, 52> HDRRAWDevelopmentWindow::StoredControls() const
{
    return {m_pImageTypeButtons[0],
            m_pImageTypeButtons[1],
            m_pImageTypeButtons[2],
            m_pImageTypeButtons[3],
            m_pImageTypeButtons[4],
            m_pImageTypeButtons[5],
            m_pImageTypeButtons[6],
            m_pImageTypeButtons[7],
            m_pImageTypeButtons[8],
            m_pColorspaceGroupBox,
            m_pColorspaceComboBox,
            m_pOrientationCheckBox,
            m_pRAWjpgprvlumCheckBox,
            m_pRAWOptimizeCheckBox,
            m_pRAWNormalizeCheckBox,
            m_pScaleSpinBox,
            m_pScaleComboBox,
            m_pWhiteBalanceGroupBox,
            m_pDenoiseGroupBox,
            m_pDenoiseQualityButton1,
            m_pDenoiseQualityButton2,
            m_pDenoiseQualityButton3,
            m_pDenoiseSlider,
            m_pDenoiseDarkCheckBox,
            m_pDenoiseHotPixelCheckBox,
            m_pOptimizeGroupBox,
            m_pOptimizeExposureCheckBox,
            m_pOptimizeDarkGreyCheckBox,
            m_pOptimizeLightsCheckBox,
            m_pOptimizeUseSensorDataCheckBox,
            m_pAlignmentGroupBox,
            m_pAlignmentQualityButton1,
            m_pAlignmentQualityButton2,
            m_pAlignmentQualityButton3,
            m_pAlignmentQualityButton4,
            m_pAlignmentQualityButton5,
            m_pAlignmentMTBsizeComboBox,
            m_pAlignmentAutoCropCheckBox,
            m_pAlignmentReduceArtifactsComboBox,
            m_pAlignmentDisplacementCheckBox,
            m_pAlignmentRotateCheckBox,
            m_pAlignmentZoomCheckBox,
            m_pAlignmentDetailCheckBox,
            m_pAlignmentMicroDetailsCheckBox,
            m_pAlignmentAlignGeneticCheckBox,
            m_pDeGhostGroupBox,
            m_pDeGhostLocalCheckBox,
            m_pDeGhostLocalComboBox,
            m_pDeGhostBlendSlider,
            m_pDeGhostSlider,
            m_pDeGhostPanoramaCheckBox,
            m_pShowAgainCheckBox};
}

void HDRRAWDevelopmentWindow::PushMTBSize()
{
    MP_UI_SetAlignMTBSize(4);
    if (m_pAlignmentMTBsizeComboBox->currentIndex() == 0)
        MP_UI_SetAlignMTBSize(2);
    if (m_pAlignmentMTBsizeComboBox->currentIndex() == 2)
        MP_UI_SetAlignMTBSize(6);
}

void HDRRAWDevelopmentWindow::WriteSettings(const QString& name)
{
    if (!IsPlainName(name)) {
        LogPrintf("RAW loading options: no settings file named \"%s\"\n", name.toUtf8().constData());
        return;
    }
    UserPaths::ensureUserFolder();
    const QString path = SettingsPath(name);
    QStringList keys;
    bool failed = false;
    {
        QSettings settings(path, QSettings::IniFormat);
        for (QWidget* control : StoredControls()) {
            const QString key = control->objectName();
            keys << key;
            if (auto* slider = qobject_cast<HDRSlider*>(control)) {
                settings.setValue(key, double(slider->GetValueRel()));
            } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
                settings.setValue(key, combo->currentIndex());
                if (combo == m_pAlignmentMTBsizeComboBox)
                    PushMTBSize();
            } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(control)) {
                settings.setValue(key, spin->value());
            } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
                settings.setValue(key, group->isChecked());
            } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                settings.setValue(key, button->isChecked());
            }
        }
        settings.sync();
        // A format error only says the old file was damaged; the new one was still written.
        failed = settings.status() == QSettings::AccessError;
    }
    if (failed) {
        LogPrintf("%s.ini could not be written: %s\n", name.toUtf8().constData(), path.toUtf8().constData());
        return;
    }
    KeepKeyOrder(path, keys);
}

void HDRRAWDevelopmentWindow::ReadSettings(const QString& name)
{
    if (!IsPlainName(name)) {
        LogPrintf("RAW loading options: no settings file named \"%s\"\n", name.toUtf8().constData());
        return;
    }
    const QString path = SettingsPath(name);
    if (QFileInfo::exists(path)) {
        QSettings settings(path, QSettings::IniFormat);
        for (QWidget* control : StoredControls()) {
            const QString key = control->objectName();
            if (!settings.contains(key))
                continue;
            const QVariant value = settings.value(key);
            if (auto* slider = qobject_cast<HDRSlider*>(control)) {
                // A float written by older versions comes back as a float variant, a plain number as text.
                bool ok = false;
                const double position = value.toDouble(&ok);
                if (!ok)
                    slider->SetValueRel(0.0f);
                else if (std::isfinite(position))
                    slider->SetValueRel(float(position));
            } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
                const int index = value.toInt();
                if (index >= 0 && index < combo->count())
                    combo->setCurrentIndex(index);
            } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(control)) {
                bool ok = false;
                const double percent = value.toDouble(&ok);
                if (!ok)
                    spin->setValue(0.0);
                else if (std::isfinite(percent))
                    spin->setValue(percent);
            } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
                group->setChecked(value.toBool());
            } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                button->setChecked(value.toBool());
            }
        }
    }
    PushMTBSize();
    UpdateDeGhostLocalState();
}
