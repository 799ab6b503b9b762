// The dock as a project participant: its controls under "PostProcessingDock/" in the project file, the
// collapsed state of its collapsible groups across runs, and its help text.
//
// The save writes a fixed list of keys and touches no control. The load sets controls silently (buttons with
// setChecked, sliders through SetValueRel, combo boxes with blocked signals), hands the engine and the preset
// tiles what they keep themselves, and asks for no recalculation: the project open recalculates once all
// participants have loaded. A project file is outside input: numbers that are not finite count as absent,
// combo indices out of range and absurd stencil counts are ignored.

#include "post_processing_dock.h"

#include "position_picker.h"
#include "presets_dock_services.h"
#include "common/main_window_services.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_collapsible.h"
#include "foundation/gui/hdr_slider.h"
#include "localadjust/engine/stencil_block.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Prefix of every project key this dock writes or reads.
const QString kGroup = QStringLiteral("PostProcessingDock/");

// For example, Key("FilmTyp") gives "PostProcessingDock/FilmTyp".
QString Key(const char* name)
{
    return kGroup + QString::fromLatin1(name);
}

// Index i here pairs with index i of the red-to-magenta slider arrays in SaveProject and
// LoadProject, so these keys and those arrays must keep the same order.
const char* const kSpectrumKeys[8] = {"m_pColorSpectrumSliderRed",    "m_pColorSpectrumSliderOrange",
                                      "m_pColorSpectrumSliderYellow", "m_pColorSpectrumSliderGreen",
                                      "m_pColorSpectrumSliderCyan",   "m_pColorSpectrumSliderBlue",
                                      "m_pColorSpectrumSliderPurple", "m_pColorSpectrumSliderMagenta"};

// The category buttons in key order: enhance, geometry, exposure, color, smooth, artwork (then mask).
const struct { const char* key; int type; } kCategoryKeys[] = {
    {"EnhanceButton", eOpEnhance}, {"GeometryButton", eOpGeometry}, {"ExposureButton", eOpExposure},
    {"ColorizeButton", eOpColor},  {"SmoothButton", eOpSmooth},     {"ArtisticButton", eOpArtwork},
};

// Floats go into the file as doubles; ReadFloat converts them back to float.
void WriteFloat(QSettings* s, const QString& key, float value)
{
    s->setValue(key, double(value));
}

// A float value of the file: absent, unreadable or not finite gives nothing.
std::optional<float> ReadFloat(QSettings* s, const QString& key)
{
    // An absent key gives nothing, so the caller keeps its control as it is or uses its own
    // fallback.
    if (!s->contains(key))
        return std::nullopt;
    bool ok = false;
    const float value = s->value(key).toFloat(&ok);
    if (!ok) {
        // The settings class reads an unreadable value as 0.0.
        return 0.0f;
    }
    // NaN and infinities from the file count as absent.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

void ReadSlider(QSettings* s, const QString& key, HDRSlider* slider)
{
    // A null slider, or a missing or non-finite value, leaves the slider unchanged.
    if (!slider)
        return;
    if (const std::optional<float> value = ReadFloat(s, key))
        slider->SetValueRel(*value);
}

void ReadChecked(QSettings* s, const QString& key, QAbstractButton* button)
{
    // Uses setChecked rather than click, so no clicked handler runs. A missing key leaves the
    // button as it is; a present key is read as a bool.
    if (button && s->contains(key))
        button->setChecked(s->value(key).toBool());
}

// Sets index into combo with its signals blocked when the file holds a key with an index of one of its rows;
// any other value leaves the combo as it is.
void ReadComboIndex(QSettings* s, const QString& key, QComboBox* combo)
{
    if (!combo || !s->contains(key))
        return;
    // For example, a combo with 3 rows accepts 0, 1 or 2; a value of 3 or -1 is ignored.
    const int index = s->value(key).toInt();
    if (index < 0 || index >= combo->count())
        return;
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
}

}  // namespace

// Writes every key every time. Controls that were not built get neutral values: false for a button
// or collapsed state, 0 for a slider, combo or structure type, and 0.5 for each coordinate of the
// point of interest.
void HDRPostProcessingDockWidget::SaveProject(QSettings* s, const QString& dataFolder)
{
    (void)dataFolder;
    // A missing group counts as expanded, so it is saved as not collapsed.
    auto collapsed = [](const HDRCollapsible* group) { return group && !group->IsExpanded(); };
    auto checked = [](const QAbstractButton* button) { return button && button->isChecked(); };
    auto rel = [](const HDRSlider* slider) { return slider ? slider->GetValueRel() : 0.0f; };

    s->setValue(Key("ToneMapping"), collapsed(m_pToneMappingGroup));
    s->setValue(Key("PostProcess"), collapsed(m_pFilterGroup));
    s->setValue(Key("Radar"), collapsed(m_pRadarGroup));
    // The six categories from the table come first; the mask category, which the table leaves out,
    // is written separately.
    for (const auto& category : kCategoryKeys)
        s->setValue(Key(category.key), checked(CategoryButton(category.type)));
    s->setValue(Key("MaskButton"), checked(CategoryButton(eOpMask)));
    s->setValue(Key("PanoramaButton"), checked(m_pPanoramaButton));
    s->setValue(Key("ParnoramaMode"), m_pPanoramaCheckBox && m_pPanoramaCheckBox->isChecked());
    s->setValue(Key("RadiusDisplay"), checked(m_pRadiusButton));
    WriteFloat(s, Key("GreyScaleColor"), rel(m_pGreyScaleColorSlider));
    WriteFloat(s, Key("GreyScaleSaturation"), rel(m_pGreyScaleIntensitySlider));
    const QPushButton* spaces[4] = {m_pGreyColorSpace1, m_pGreyColorSpace2, m_pGreyColorSpace3, m_pGreyColorSpace4};
    for (int i = 0; i < 4; ++i)
        s->setValue(kGroup + QStringLiteral("m_pGreyColorSpace%1").arg(i + 1), checked(spaces[i]));
    s->setValue(Key("m_pColorSpectrum"), checked(m_pColorSpectrum));
    const HDRSlider* spectrum[8] = {m_pColorSpectrumSliderRed,   m_pColorSpectrumSliderOrange,
                                    m_pColorSpectrumSliderYellow, m_pColorSpectrumSliderGreen,
                                    m_pColorSpectrumSliderCyan,  m_pColorSpectrumSliderBlue,
                                    m_pColorSpectrumSliderPurple, m_pColorSpectrumSliderMagenta};
    for (int i = 0; i < 8; ++i)
        WriteFloat(s, Key(kSpectrumKeys[i]), rel(spectrum[i]));
    s->setValue(Key("FilmTyp"), m_pFilmTypComboBox ? m_pFilmTypComboBox->currentIndex() : 0);
    s->setValue(Key("FilmTypPrePost"), MP_UI_GetFilmTypePrePost());
    WriteFloat(s, Key("FilmTypIntensitySlider"), rel(m_pFilmTypIntensitySlider));
    WriteFloat(s, Key("FilmTypGrainingSlider"), rel(m_pFilmTypGrainingSlider));
    s->setValue(Key("TonemappingMultipleMode"), MP_UI_GetTonemappingMultipleMode());
    WriteFloat(s, Key("TonemappingEdgeProtectExponent"), rel(m_pTMEdgeProtectSlider));
    s->setValue(Key("StructureDetectionTyp"), m_pStructureGroup ? StructureType() : 0);
    WriteFloat(s, Key("StructureDetectionValueSmooth"), rel(m_pStructureSmoothingSlider));
    for (int i = 0; i < 4; ++i)
        WriteFloat(s, kGroup + QStringLiteral("StructureDetectionValue%1").arg(i + 1), rel(m_pStructureSliders[i]));
    // Types 0 through 10 with four values each give 44 keys, from
    // "StructureDetectionRecoverTyp0/Value1" to "StructureDetectionRecoverTyp10/Value4".
    // LoadProject does not read them back.
    for (int type = 0; type <= 10; ++type)
        for (int v = 0; v < 4; ++v)
            WriteFloat(s, kGroup + QStringLiteral("StructureDetectionRecoverTyp%1/Value%2").arg(type).arg(v + 1),
                       m_StructureTypes[type][v]);
    WriteFloat(s, Key("PPIntensity"), rel(m_pIntensitySlider));
    WriteFloat(s, Key("m_pOptimizeOpacitySlider"), rel(m_pOptimizeOpacitySlider));
    // Keys are built from kOptimizerNames, so changing a name changes the project key, and files
    // written with the old key no longer load that optimiser.
    for (int i = 0; i < kOptimizerCorrectionCount; ++i)
        s->setValue(kGroup + QStringLiteral("Optimizer%1Checked").arg(kOptimizerNames[i]),
                    checked(m_Optimizers[i].pButton));
    for (int i = 0; i < kOptimizerCorrectionCount; ++i)
        WriteFloat(s, kGroup + QStringLiteral("Optimizer%1Trend").arg(kOptimizerNames[i]), m_Optimizers[i].fTrend);
    s->setValue(Key("OptimizeType"), m_pOptimizeTypComboBox ? m_pOptimizeTypComboBox->currentIndex() : 0);
    s->setValue(Key("POIActive"), checked(m_pPOIButton));
    // The centre, 0.5 and 0.5, is saved when no picker exists; otherwise the picker's point 0
    // overwrites it.
    float poiX = 0.5f;
    float poiY = 0.5f;
    if (m_pPOIPicker)
        m_pPOIPicker->GetPoint(&poiX, &poiY, 0);
    WriteFloat(s, Key("POIPositionX"), poiX);
    WriteFloat(s, Key("POIPositionY"), poiY);
    WriteFloat(s, Key("POISize"), rel(m_pPOISizeSlider));
    s->setValue(Key("POIOnSaveActive"), checked(m_pPOIOnSaveRemoveButton));
    WriteFloat(s, Key("HSLBlendValue"), rel(m_pHSLBlendSlider));
    s->setValue(Key("HSLBlendMethod"), m_pHSLBlendComboBox ? m_pHSLBlendComboBox->currentIndex() : 0);
    for (int i = 0; i < 8; ++i)
        s->setValue(kGroup + QStringLiteral("ColorTonesTyp%1").arg(i + 1), checked(m_pColorTonesButtons[i]));
    const HDRSlider* tones[3] = {m_pColorTonesAngleSlider, m_pColorTonesSaturationSlider, m_pColorTonesOpacitySlider};
    for (int i = 0; i < 3; ++i)
        WriteFloat(s, kGroup + QStringLiteral("ColorTonesSlider%1").arg(i + 1), rel(tones[i]));

    MainWindowServices* main = MainWindowServices::instance();
    // The count is clamped to 0..SP_MAX_STENCILS before the loop, so StencilAmount always equals
    // the number of Stencil<i>/ groups written, with i running from 0.
    const int stencils = main ? std::clamp(main->stencilCount(), 0, SP_MAX_STENCILS) : 0;
    s->setValue(Key("StencilAmount"), uint(stencils));
    for (int i = 0; i < stencils; ++i) {
        // Init runs before getStencil fills the record.
        SStencilParam record;
        record.Init();
        main->getStencil(i, &record);
        const QString prefix = kGroup + QStringLiteral("Stencil%1/").arg(i);
        s->setValue(prefix + QStringLiteral("srcx"), record.srcx);
        s->setValue(prefix + QStringLiteral("srcy"), record.srcy);
        s->setValue(prefix + QStringLiteral("radius"), double(record.radius));
        s->setValue(prefix + QStringLiteral("opacity"), double(record.opacity));
        s->setValue(prefix + QStringLiteral("dstx"), record.dstx);
        s->setValue(prefix + QStringLiteral("dsty"), record.dsty);
        // Stored as a bool; LoadProject turns it back into 1 or 0.
        s->setValue(prefix + QStringLiteral("findbestmatch"), record.findbestmatch != 0);
    }
    s->setValue(Key("StencilActive"), checked(m_pStencilActiveButton));
    s->setValue(Key("SelectivePainterActive"), checked(m_pSelectivePainterActiveButton));
    s->setValue(Key("SelectivePainterOptimize"), checked(m_pSelectivePainterOptimizerButton));
    // Magnifier position, mode and lock state are saved here, but LoadProject does not restore
    // them.
    WriteFloat(s, Key("RadarActualX"), m_fRadarX);
    WriteFloat(s, Key("RadarActualY"), m_fRadarY);
    s->setValue(Key("RadarMode"), m_iRadarMode);
    WriteFloat(s, Key("RadarLastX"), m_fRadarLastX);
    WriteFloat(s, Key("RadarLastY"), m_fRadarLastY);
    s->setValue(Key("RadarLocked"), m_bRadarLocked);

    s->setValue(Key("m_pGrainAnalogResetButton"), checked(m_pGrainAnalogResetButton));
    s->setValue(Key("m_pGrainAnalogButton"), checked(m_pGrainAnalogButton));
    s->setValue(Key("m_pGrainAnalogRandomButton"), checked(m_pGrainAnalogRandomButton));
    WriteFloat(s, Key("m_pGrainAnalogRandomValue"), m_pGrainAnalogRandomValue);
    for (int i = 0; i < 6; ++i)
        s->setValue(kGroup + QStringLiteral("m_pGrainAnalogFormButton%1").arg(i + 1), checked(m_pGrainAnalogFormButtons[i]));
    // The ISO slider's default goes under a separate "Center" key, so LoadProject can restore the
    // default before the value.
    WriteFloat(s, Key("m_pGrainAnalogCenterISOSlider"),
               m_pGrainAnalogISOSlider ? m_pGrainAnalogISOSlider->GetDefaultValueRel() : 0.0f);
    WriteFloat(s, Key("m_pGrainAnalogISOSlider"), rel(m_pGrainAnalogISOSlider));
    WriteFloat(s, Key("m_pGrainAnalogSizeSlider"), rel(m_pGrainAnalogSizeSlider));
    for (int i = 0; i < 4; ++i)
        s->setValue(kGroup + QStringLiteral("m_pGrainAnalogMaskButton%1").arg(i + 1), checked(m_pGrainAnalogMaskButtons[i]));
    s->setValue(Key("m_pGrainFraktalResetButton"), checked(m_pGrainFraktalResetButton));
    s->setValue(Key("m_pGrainFraktalButton"), checked(m_pGrainFraktalButton));
    s->setValue(Key("m_pGrainFraktalRandomButton"), checked(m_pGrainFraktalRandomButton));
    WriteFloat(s, Key("m_pGrainFraktalRandomValue"), m_pGrainFraktalRandomValue);
    WriteFloat(s, Key("m_pGrainFraktalISOSlider"), rel(m_pGrainFraktalISOSlider));
    WriteFloat(s, Key("m_pGrainFraktalCenterISOSlider"),
               m_pGrainFraktalISOSlider ? m_pGrainFraktalISOSlider->GetDefaultValueRel() : 0.0f);
    WriteFloat(s, Key("m_pGrainFraktalIterationSlider"), rel(m_pGrainFraktalIterationSlider));
}

// Runs in numbered steps whose order carries meaning. For example, the film type sets the graining
// default before the saved graining is read, and the grain ISO defaults are set before the ISO
// values.
void HDRPostProcessingDockWidget::LoadProject(QSettings* s, const QString& dataFolder)
{
    (void)dataFolder;
    MainWindowServices* main = MainWindowServices::instance();
    PresetsDockServices* presets = PresetsDockServices::instance();

    // 1. The catalogue groups.
    if (m_pToneMappingGroup)
        m_pToneMappingGroup->SetExpanded(!s->value(Key("ToneMapping")).toBool());
    // The saved flag means collapsed, so it is negated. A missing key reads false and expands the
    // group.
    if (m_pFilterGroup)
        m_pFilterGroup->SetExpanded(!s->value(Key("PostProcess")).toBool());

    // 2. The categories start all on (the project reset clicks "alle aktivieren"); a category saved off is
    // clicked off, which refilters the list.
    for (const auto& category : kCategoryKeys)
        if (!s->value(Key(category.key)).toBool())
            if (QPushButton* button = CategoryButton(category.type))
                button->click();
    // For the six table categories a missing key also reads false and clicks the category off.
    // Mask is clicked off only when its key is present and false, so a file without "MaskButton"
    // leaves mask on.
    if (s->contains(Key("MaskButton")) && !s->value(Key("MaskButton")).toBool())
        if (QPushButton* button = CategoryButton(eOpMask))
            button->click();

    // 3. Panorama restriction, panorama mode, radius display.
    if (m_pPanoramaButton) {
        // Cleared silently first, then clicked only when saved on, so the panorama click handler
        // runs only in that case.
        m_pPanoramaButton->setChecked(false);
        if (s->value(Key("PanoramaButton")).toBool())
            m_pPanoramaButton->click();
    }
    if (m_pPanoramaCheckBox) {
        // Panorama mode and radius display are set without a click and then pushed straight into
        // their engine flags.
        m_pPanoramaCheckBox->setChecked(false);
        if (s->value(Key("ParnoramaMode")).toBool())
            m_pPanoramaCheckBox->setChecked(true);
        MP_UI_SetPanoramaMode(m_pPanoramaCheckBox->isChecked() ? 1 : 0);
    }
    if (m_pRadiusButton) {
        m_pRadiusButton->setChecked(false);
        if (s->value(Key("RadiusDisplay")).toBool())
            m_pRadiusButton->setChecked(true);
        MP_UI_SetRadiusDisplay(m_pRadiusButton->isChecked() ? 1 : 0);
    }

    // 4. Grey conversion.
    if (m_pGreyScaleColorSlider && m_pGreyScaleIntensitySlider) {
        // Both grey sliders have their signals blocked until the end of this block.
        const QSignalBlocker blockHue(m_pGreyScaleColorSlider);
        const QSignalBlocker blockIntensity(m_pGreyScaleIntensitySlider);
        const std::optional<float> hue = ReadFloat(s, Key("GreyScaleColor"));
        const std::optional<float> intensity = ReadFloat(s, Key("GreyScaleSaturation"));
        // Hue and intensity are taken only as a pair. If either is missing or not finite, both
        // fall back: hue to 0.5 and intensity to 0.
        m_pGreyScaleColorSlider->SetValueRel(hue && intensity ? *hue : 0.5f);
        m_pGreyScaleIntensitySlider->SetValueRel(hue && intensity ? *intensity : 0.0f);
        QPushButton* spaces[4] = {m_pGreyColorSpace1, m_pGreyColorSpace2, m_pGreyColorSpace3, m_pGreyColorSpace4};
        for (int i = 0; i < 4; ++i)
            ReadChecked(s, kGroup + QStringLiteral("m_pGreyColorSpace%1").arg(i + 1), spaces[i]);
        ReadChecked(s, Key("m_pColorSpectrum"), m_pColorSpectrum);
        // The spectrum sliders are reset first, so a slider whose key is missing ends at its reset
        // value instead of the previous project's value.
        ResetSpectrumSliders();
        HDRSlider* spectrum[8] = {m_pColorSpectrumSliderRed,   m_pColorSpectrumSliderOrange,
                                  m_pColorSpectrumSliderYellow, m_pColorSpectrumSliderGreen,
                                  m_pColorSpectrumSliderCyan,  m_pColorSpectrumSliderBlue,
                                  m_pColorSpectrumSliderPurple, m_pColorSpectrumSliderMagenta};
        for (int i = 0; i < 8; ++i)
            ReadSlider(s, Key(kSpectrumKeys[i]), spectrum[i]);
        UpdateSpectrumVisibility();
        UpdateSpectrumResetEnabled();
        UpdateColourFilterResetEnabled();
        // The preset tiles get the grey values actually set on the sliders.
        if (presets)
            presets->SetAllPresetsGreyScale(m_pGreyScaleColorSlider->GetValueRel(),
                                            m_pGreyScaleIntensitySlider->GetValueRel());
    }

    // 5. Film type.
    if (m_pFilmTypComboBox) {
        {
            const QSignalBlocker block(m_pFilmTypComboBox);
            // The combo starts at row 0, so a missing or rejected index falls back to the first
            // row.
            m_pFilmTypComboBox->setCurrentIndex(0);
            if (s->contains(Key("FilmTyp"))) {
                // A project saved against another film file can name a separator row, which carries no film:
                // such an index, like one outside the list, reads as no film type.
                const int index = s->value(Key("FilmTyp")).toInt();
                if (index >= 0 && index < m_pFilmTypComboBox->count() && m_pFilmTypComboBox->itemData(index).isValid())
                    m_pFilmTypComboBox->setCurrentIndex(index);
            }
            if (presets)
                presets->SetAllPresetsFilmType(CurrentFilmType());
            // The film reset button is enabled only while CurrentFilmType is not 0.
            m_pFilmTypResetButton->setEnabled(CurrentFilmType() != 0);
        }
        const int id = CurrentFilmType();
        // The graining default comes from the film table entry of the selected id, but only when
        // the id lies within the table. ResetToDefault then moves the slider to that default, and
        // a saved graining, if present, overrides it.
        if (id >= 0 && id < m_pFilmTypes->iCount)
            m_pFilmTypGrainingSlider->SetDefaultValueRel(m_pFilmTypes->entries[id].grainstrength);
        m_pFilmTypGrainingSlider->ResetToDefault();
        ReadSlider(s, Key("FilmTypIntensitySlider"), m_pFilmTypIntensitySlider);
        ReadSlider(s, Key("FilmTypGrainingSlider"), m_pFilmTypGrainingSlider);
        // Both film sliders are hidden while the id is 0.
        m_pFilmTypIntensitySlider->setVisible(id != 0);
        m_pFilmTypGrainingSlider->setVisible(id != 0);
    }

    // 6. The light effect is not kept in the project.
    ResetLightEffect();

    // 7. Film-type position.
    MP_UI_SetFilmTypePrePost(s->contains(Key("FilmTypPrePost")) ? s->value(Key("FilmTypPrePost")).toInt() : 1);
    // A missing "FilmTypPrePost" key sets 1. The buttons then follow the engine's value: Pre is
    // checked for 0, Post for any other value.
    if (m_pFilmTypPreButton && m_pFilmTypPostButton) {
        const QSignalBlocker blockPre(m_pFilmTypPreButton);
        const QSignalBlocker blockPost(m_pFilmTypPostButton);
        m_pFilmTypPreButton->setChecked(MP_UI_GetFilmTypePrePost() == 0);
        m_pFilmTypPostButton->setChecked(MP_UI_GetFilmTypePrePost() != 0);
    }

    // 8. The structure assistant is not kept either.
    if (m_pStructureGroup) {
        // Structure controls go back to type 0 and these fixed values, whatever the file holds.
        UpdateStructureButtons(0);
        SetStructureValues(0.25f, 1.0f, 1.0f, 1.0f, 1.0f);
    }

    // 9. Global intensity and optimiser opacity.
    if (m_pIntensitySlider)
        m_pIntensitySlider->SetValueRel(ReadFloat(s, Key("PPIntensity")).value_or(0.5f));
    // A missing or non-finite intensity falls back to 0.5; a missing opacity falls back to the
    // slider's own default.
    if (m_pOptimizeOpacitySlider) {
        if (const std::optional<float> value = ReadFloat(s, Key("m_pOptimizeOpacitySlider")))
            m_pOptimizeOpacitySlider->SetValueRel(*value);
        else
            m_pOptimizeOpacitySlider->ResetToDefault();
    }

    // 10. Optimiser: the trends before the buttons.
    if (m_pOptimizerGroupBox) {
        // A missing or non-finite trend keeps the value already in m_Optimizers.
        for (int i = 0; i < kOptimizerCorrectionCount; ++i)
            if (const std::optional<float> trend =
                    ReadFloat(s, kGroup + QStringLiteral("Optimizer%1Trend").arg(kOptimizerNames[i])))
                m_Optimizers[i].fTrend = *trend;
        for (int i = 0; i < kOptimizerCorrectionCount; ++i)
            ReadChecked(s, kGroup + QStringLiteral("Optimizer%1Checked").arg(kOptimizerNames[i]), m_Optimizers[i].pButton);
        ReadComboIndex(s, Key("OptimizeType"), m_pOptimizeTypComboBox);
        // The two update calls run once, after trends, buttons and type are all in place.
        // setChecked emits no clicked signal, so nothing updates the controls earlier.
        UpdateOptimizerControls();
        UpdateOptimizerAllButtons();
    }

    // 11. Point of interest.
    if (m_pPOIPicker) {
        ReadChecked(s, Key("POIActive"), m_pPOIButton);
        // A missing coordinate falls back to the image centre, 0.5.
        const float x = ReadFloat(s, Key("POIPositionX")).value_or(0.5f);
        const float y = ReadFloat(s, Key("POIPositionY")).value_or(0.5f);
        m_pPOIPicker->SetPosition(x, y, 0);
        ReadSlider(s, Key("POISize"), m_pPOISizeSlider);
        ReadChecked(s, Key("POIOnSaveActive"), m_pPOIOnSaveRemoveButton);
        // Runs once, after the active state, position, size and removal flag are all set.
        UpdatePointOfInterest();
    }

    // 12. Modes (never written by this system, read when present).
    ReadChecked(s, Key("SplittedModeExpertChecked"), m_pExpertModeButton);
    ReadChecked(s, Key("SplittedModeFinishChecked"), m_pFinishModeButton);
    // SaveProject never writes the two mode keys, so the current mode usually stays. If a file
    // checks both buttons, the finishing visibilities win because that branch runs last.
    UpdateModeVisibility();

    // 13. Luminance blending.
    if (m_pHSLBlendSlider) {
        // Value and method are read silently; the reset button's state is updated once after both.
        ReadSlider(s, Key("HSLBlendValue"), m_pHSLBlendSlider);
        ReadComboIndex(s, Key("HSLBlendMethod"), m_pHSLBlendComboBox);
        UpdateLuminanceBlendResetButton();
    }

    // 14. Colour tones.
    if (m_pColorTonesGroupBox) {
        // Eight tone-type buttons and three sliders (angle, saturation, opacity), with 1-based
        // keys as in SaveProject.
        for (int i = 0; i < 8; ++i)
            ReadChecked(s, kGroup + QStringLiteral("ColorTonesTyp%1").arg(i + 1), m_pColorTonesButtons[i]);
        HDRSlider* tones[3] = {m_pColorTonesAngleSlider, m_pColorTonesSaturationSlider, m_pColorTonesOpacitySlider};
        for (int i = 0; i < 3; ++i)
            ReadSlider(s, kGroup + QStringLiteral("ColorTonesSlider%1").arg(i + 1), tones[i]);
        UpdateColourTonesControls();
    }

    // 15. Stencils: at most the painter's 200 slots are read (a count from the file may be anything).
    if (main)
        main->resetStencilPainter();
    // The count is read as a 64-bit value before clamping, so a count beyond the int range cannot
    // wrap around; a negative count such as -5 reads as 0.
    const int stencils = int(std::clamp<qlonglong>(s->value(Key("StencilAmount")).toLongLong(), 0, SP_MAX_STENCILS));
    for (int i = 0; i < stencils; ++i) {
        SStencilParam record;
        // Fields missing from the file keep their Init values.
        record.Init();
        const QString prefix = kGroup + QStringLiteral("Stencil%1/").arg(i);
        // Coordinates pass through ReadFloat, so they are narrowed to float precision before being
        // widened back to double.
        auto coordinate = [&](const char* name, double& field) {
            if (const std::optional<float> value = ReadFloat(s, prefix + QString::fromLatin1(name)))
                field = double(*value);
        };
        coordinate("srcx", record.srcx);
        coordinate("srcy", record.srcy);
        if (const std::optional<float> radius = ReadFloat(s, prefix + QStringLiteral("radius")))
            record.radius = std::clamp(*radius, SStencilParam::kMinRadius, SStencilParam::kMaxRadius);
        if (const std::optional<float> opacity = ReadFloat(s, prefix + QStringLiteral("opacity")))
            record.opacity = *opacity;
        if (s->contains(prefix + QStringLiteral("findbestmatch")))
            record.findbestmatch = s->value(prefix + QStringLiteral("findbestmatch")).toBool() ? 1 : 0;
        coordinate("dstx", record.dstx);
        coordinate("dsty", record.dsty);
        // Records go to indices 0..stencils-1 of the painter that was reset above.
        if (main)
            main->setStencil(i, record);
    }

    // 16. Layer switches.
    if (m_pStencilActiveButton) {
        // The state is read silently, then pushed into the engine flag.
        ReadChecked(s, Key("StencilActive"), m_pStencilActiveButton);
        MP_UI_SetStencilActive(m_pStencilActiveButton->isChecked() ? 1 : 0);
    }
    if (m_pSelectivePainterActiveButton) {
        ReadChecked(s, Key("SelectivePainterActive"), m_pSelectivePainterActiveButton);
        // The optimiser toggle is restored as saved. Unlike its click handler, this does not force
        // the selective layer on.
        ReadChecked(s, Key("SelectivePainterOptimize"), m_pSelectivePainterOptimizerButton);
        MP_UI_SetSelectivePainterActive(m_pSelectivePainterActiveButton->isChecked() ? 1 : 0);
    }

    // 17. Film grain; the ISO defaults before the ISO values.
    if (m_pGrainGroupBox) {
        ReadChecked(s, Key("m_pGrainAnalogResetButton"), m_pGrainAnalogResetButton);
        ReadChecked(s, Key("m_pGrainAnalogButton"), m_pGrainAnalogButton);
        ReadChecked(s, Key("m_pGrainAnalogRandomButton"), m_pGrainAnalogRandomButton);
        // Random values are clamped to 0..1; for example, 1.7 becomes 1.
        if (const std::optional<float> value = ReadFloat(s, Key("m_pGrainAnalogRandomValue")))
            m_pGrainAnalogRandomValue = std::clamp(*value, 0.0f, 1.0f);
        for (int i = 0; i < 6; ++i)
            ReadChecked(s, kGroup + QStringLiteral("m_pGrainAnalogFormButton%1").arg(i + 1), m_pGrainAnalogFormButtons[i]);
        // The saved default is restored before the saved value. A missing value leaves the slider
        // where it was, not at the new default.
        if (const std::optional<float> value = ReadFloat(s, Key("m_pGrainAnalogCenterISOSlider")))
            m_pGrainAnalogISOSlider->SetDefaultValueRel(*value);
        ReadSlider(s, Key("m_pGrainAnalogISOSlider"), m_pGrainAnalogISOSlider);
        ReadSlider(s, Key("m_pGrainAnalogSizeSlider"), m_pGrainAnalogSizeSlider);
        for (int i = 0; i < 4; ++i)
            ReadChecked(s, kGroup + QStringLiteral("m_pGrainAnalogMaskButton%1").arg(i + 1), m_pGrainAnalogMaskButtons[i]);
        ReadChecked(s, Key("m_pGrainFraktalResetButton"), m_pGrainFraktalResetButton);
        ReadChecked(s, Key("m_pGrainFraktalButton"), m_pGrainFraktalButton);
        ReadChecked(s, Key("m_pGrainFraktalRandomButton"), m_pGrainFraktalRandomButton);
        if (const std::optional<float> value = ReadFloat(s, Key("m_pGrainFraktalRandomValue")))
            m_pGrainFraktalRandomValue = std::clamp(*value, 0.0f, 1.0f);
        if (const std::optional<float> value = ReadFloat(s, Key("m_pGrainFraktalCenterISOSlider")))
            m_pGrainFraktalISOSlider->SetDefaultValueRel(*value);
        ReadSlider(s, Key("m_pGrainFraktalISOSlider"), m_pGrainFraktalISOSlider);
        ReadSlider(s, Key("m_pGrainFraktalIterationSlider"), m_pGrainFraktalIterationSlider);
    }

    // 18.
    UpdateGrainControls();
    // The information area is recomputed last, once every control has its loaded state.
    RecalcExpertInfoArea();
}

// Does nothing without a main window service. Null groups are skipped; each saved value is true
// when the group is collapsed.
void HDRPostProcessingDockWidget::SaveCollapsibleStates()
{
    MainWindowServices* main = MainWindowServices::instance();
    if (!main)
        return;
    // Of the groups whose state the main window keeps, only the catalogue filter group and the magnifier are
    // collapsible; the corrections, local-adjustments and colour-tones groups are plain group boxes.
    const struct { const char* key; HDRCollapsible* group; } groups[] = {
        {"PostProcessingDock/PostProcess", m_pFilterGroup},
        {"PostProcessingDock/Radar", m_pRadarGroup},
    };
    for (const auto& g : groups)
        if (g.group)
            main->saveCollapsibleState(QString::fromLatin1(g.key), !g.group->IsExpanded());
}

void HDRPostProcessingDockWidget::GetHelpText(QString& text)
{
    // m_sHelpText is rebuilt on every call from three translated entries plus a line-break tag,
    // then copied into text.
    m_sHelpText = tr("HDRPostProcessingDockWidget zalmo VERSION_PRO");
    m_sHelpText += tr("HDRPostProcessingDockWidget RealtimeAnimMode");
    m_sHelpText += tr("HDRPostProcessingDockWidget PanoramaMode");
    m_sHelpText += QStringLiteral("</br>");
    text = m_sHelpText;
}
