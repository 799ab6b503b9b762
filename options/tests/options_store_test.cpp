// The settings store: the first start, the read, the apply, the defaults and the accessors.
#include "options/hdr_options_window.h"
#include "options_test_support.h"

#include "engine/core/mp_math.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "foundation/gui/line_edit.h"
#include "foundation/runtime/runtime_state.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Each call reads the sandbox's INI file as it stands at that moment, so it sees whatever the
// window last wrote.
QSettings Stored(const OptionsSandbox& sandbox) { return QSettings(sandbox.optionsFile(), QSettings::IniFormat); }

// Returns the integer positions of the three luminance sliders in R, G, B order. One third shows
// as 33, so the sliders count in hundredths.
std::array<int, 3> Weights(const HDROptionsWindow& w)
{
    return {w.m_pLuminanceRSlider->GetValue(), w.m_pLuminanceGSlider->GetValue(), w.m_pLuminanceBSlider->GetValue()};
}

TEST(OptionsStore, FirstStartWritesEveryKeyAndHandsTheDefaultsToTheEngine)
{
    OptionsSandbox sandbox;
    // Mode 0 is set before construction so the GPU choice stays available. The next test covers
    // mode 1.
    MP_UI_SetCalcForceMode(0);
    // No stored file exists yet. Construction alone, without show, must write every key and hand
    // the defaults to the engine.
    HDROptionsWindow window(nullptr);

    ASSERT_TRUE(QFile::exists(sandbox.optionsFile()));
    QSettings s = Stored(sandbox);
    const QStringList keys = s.allKeys();
    // The file must hold exactly 75 keys, and on failure the message lists them. Adding or
    // removing a setting means changing this count.
    EXPECT_EQ(keys.size(), 75) << keys.join(", ").toStdString();
    for (const char* key : {"paths/projects", "paths/series", "paths/single", "paths/results", "paths/presets",
                            "external/useoriginalpath", "external/saveformat", "external/editor12",
                            "external/editorname12", "automatics/m_pBatchRecsursiveCheckBox", "gamma/view",
                            "compression/undosafetymem", "automatics/m_pAutoFirstImageComboBox"})
        EXPECT_TRUE(s.contains(key)) << key;

    struct Number { const char* key; double value; };
    // Slider settings are stored relative to their slider range. For example, JPEG quality 85 of
    // 90 is stored as 85/90, and quality 99 of 199 as 99/199.
    const Number numbers[] = {
        {"fileformat/m_pFFjpgQualitySlider", 85.0 / 90.0}, {"quality/samplerate", 0.65},
        {"quality/quality", 99.0 / 199.0}, {"quality/kernelexp", 49.0 / 99.0}, {"compression/level", 0.2},
        {"luminance/preset", 1}, {"luminance/r", 1.0 / 3.0}, {"luminance/g", 1.0 / 3.0}, {"luminance/b", 1.0 / 3.0},
        {"external/index", 0}, {"OpenCL/activated", 2}, {"ToolTips/enabled", 2},
        {"ProgressBar/m_pProgressBarComboBox", 3}, {"previewsize/value", 1.0}, {"previewsize/mode", 0},
        {"compression/undoamountindex", 5}, {"gamma/value", 2.2},
    };
    for (const Number& n : numbers) EXPECT_NEAR(s.value(n.key).toDouble(), n.value, 1e-6) << n.key;

    struct Text { const char* key; const char* value; };
    const Text texts[] = {
        {"external/exportsuffix", "Tessaro"}, {"external/exportprefix", ""},
        {"external/editorname", "Bildbearbeiter"}, {"external/editorname_cs6", "Bildbearbeiter CS6"},
        {"external/editorname5", "---"}, {"external/editor", ""}, {"external/editor_ele11", ""},
        {"external/editor9", ""},
    };
    for (const Text& t : texts) EXPECT_EQ(s.value(t.key).toString(), QString::fromUtf8(t.value)) << t.key;

    struct Flag { const char* key; bool value; };
    const Flag flags[] = {
        {"gamma/view", false}, {"automatics/m_pAutoSafeBoxCheckBox", true},
        {"automatics/m_pAutoInfoBoxCheckBox", true}, {"automatics/m_pAutoUndoRAWCheckBox", false},
        {"automatics/m_pBatchAutoAddExtensionCheckBox", true},
    };
    for (const Flag& f : flags) EXPECT_EQ(s.value(f.key).toBool(), f.value) << f.key;

    // Floats stand in the file as plain decimals.
    QFile file(sandbox.optionsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // QSettings writes non-plain QVariant values in INI files as "@Variant(...)". No such text may
    // appear.
    EXPECT_FALSE(text.contains("@Variant"));
    EXPECT_TRUE(text.contains("samplerate=0.65"));

    EXPECT_FLOAT_EQ(MP_UI_GetGamma(), 2.2f);
    EXPECT_EQ(MP_UI_GetCalcForceMode(), 0);
    // The stored relative level 0.2 reaches the engine as int(0.2 × 5) = 1.
    EXPECT_EQ(MP_UI_GetCompressionLevel(), 1);
    EXPECT_EQ(MP_UI_GetUndoSave(), 1);
    EXPECT_FLOAT_EQ(MP_UI_GetPreviewSize(), 1.0f);
    EXPECT_EQ(MP_UI_GetPreviewSizeMode(), 0);
    const float rel = 99.0f / 199.0f;
    // The relative quality 99/199 ≈ 0.4975 becomes 0.4975 × 0.75 + 0.25 ≈ 0.6231. Raised to the
    // power 1.464, this gives ≈ 0.5003, the value the next line checks.
    EXPECT_FLOAT_EQ(MP_UI_GetUnitKernelMultiplier(), MP_pow(rel * 0.75f + 0.25f, 1.464f));
    EXPECT_NEAR(MP_UI_GetUnitKernelMultiplier(), 0.5003, 1e-4);
    EXPECT_NEAR(MP_UI_GetKernelExponent(), 3.535, 1e-3);
    EXPECT_FLOAT_EQ(MP_UI_GetLoopstepMultiplier(), 0.65f);
    float r, g, b;
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    // The three sliders at 33 each are divided by their sum, 99, so each engine weight is one
    // third.
    EXPECT_FLOAT_EQ(r, 0.33f / 0.99f);
    EXPECT_FLOAT_EQ(g, 0.33f / 0.99f);
    EXPECT_FLOAT_EQ(b, 0.33f / 0.99f);

    // Construction registers the window both as the global pointer and as the services instance.
    EXPECT_EQ(g_pOptionsWindow, &window);
    EXPECT_EQ(OptionsWindowServices::instance(), &window);
    EXPECT_TRUE(window.hasInfoArea());
    EXPECT_EQ(window.focusWidget(), window.m_pOkButton);
}

TEST(OptionsStore, WithTheEngineForcedToTheCpuTheGpuChoiceIsGone)
{
    OptionsSandbox sandbox;
    // Mode 1 is CPU only. The GPU box must be disabled and unchecked, its group hidden, and the
    // file must store 0.
    MP_UI_SetCalcForceMode(1);
    HDROptionsWindow window(nullptr);
    EXPECT_FALSE(window.m_pOpenCLCheckBox->isEnabled());
    EXPECT_FALSE(window.m_pOpenCLCheckBox->isChecked());
    EXPECT_EQ(window.m_pOpenCLGroup->title(), QString::fromUtf8("GPU Beschleunigung (OpenCL nicht verfügbar)"));
    EXPECT_TRUE(window.m_pOpenCLGroup->isHidden());
    EXPECT_EQ(Stored(sandbox).value("OpenCL/activated").toInt(), 0);
    EXPECT_EQ(MP_UI_GetCalcForceMode(), 1);
}

// The window's destructor must clear both registrations. Otherwise later code would reach a
// destroyed window.
TEST(OptionsStore, GoneWindowLeavesNoInstanceBehind)
{
    OptionsSandbox sandbox;
    {
        HDROptionsWindow window(nullptr);
        EXPECT_EQ(g_pOptionsWindow, &window);
    }
    EXPECT_EQ(g_pOptionsWindow, nullptr);
    EXPECT_EQ(OptionsWindowServices::instance(), nullptr);
}

// Each case writes only its own keys to a fresh file. Every other key is absent and must be read
// as its default.
TEST(OptionsStore, ReadingTheFile)
{
    using Values = std::vector<std::pair<QString, QVariant>>;
    struct Case
    {
        const char* what;
        Values file;
        std::function<void(const HDROptionsWindow&, const QSettings&)> check;
    };
    const Case cases[] = {
        {"sample rate matching no button", {{"quality/samplerate", 0.7}},
         [](const HDROptionsWindow& w, const QSettings& s) {
             // 0.7 matches no sample-rate button, so button 1 is checked and the file is rewritten
             // with 0.65.
             EXPECT_TRUE(w.m_pSampleRateButton[1]->isChecked());
             EXPECT_NEAR(s.value("quality/samplerate").toDouble(), 0.65, 1e-6);
         }},
        {"hidden sample rate", {{"quality/samplerate", 2.5}},
         [](const HDROptionsWindow& w, const QSettings&) {
             // 2.5 is button 4's value, so it is kept and reaches the engine unchanged instead of
             // falling back to 0.65.
             EXPECT_TRUE(w.m_pSampleRateButton[4]->isChecked());
             EXPECT_FALSE(w.m_pSampleRateButton[1]->isChecked());
             EXPECT_FLOAT_EQ(MP_UI_GetLoopstepMultiplier(), 2.5f);
         }},
        {"weights without a preset", {{"luminance/r", 0.5}},
         [](const HDROptionsWindow& w, const QSettings&) { EXPECT_EQ(Weights(w), (std::array<int, 3>{33, 33, 33})); }},
        {"user weights", {{"luminance/preset", 0}, {"luminance/r", 0.5}, {"luminance/g", 0.3}, {"luminance/b", 0.2}},
         [](const HDROptionsWindow& w, const QSettings&) {
             // Preset 0 is the user preset. Only with it are the stored weights taken, here
             // 0.5/0.3/0.2, which show as sliders 50/30/20.
             EXPECT_EQ(w.m_pLuminancePresetsComboBox->currentText(), QString("Benutzer"));
             EXPECT_EQ(Weights(w), (std::array<int, 3>{50, 30, 20}));
             float r, g, b;
             MP_UI_GetLuminanceWeights(&r, &g, &b);
             EXPECT_NEAR(r, 0.5, 1e-6);
             EXPECT_NEAR(g, 0.3, 1e-6);
             EXPECT_NEAR(b, 0.2, 1e-6);
         }},
        {"send-to index out of range", {{"external/index", 15}},
         [](const HDROptionsWindow& w, const QSettings&) {
             // 15 lies outside the twelve editors 0 to 11, so the send-to index falls back to 0.
             EXPECT_EQ(w.sendToIndex(), 0);
             EXPECT_TRUE(w.m_pEditorCheckBox[0]->isChecked());
         }},
        {"send-to index 3", {{"external/index", 3}, {"external/editor_ele11", "/bin/sh"}},
         [](const HDROptionsWindow& w, const QSettings&) {
             // Exactly one editor box is checked, the stored one. Its path is returned because
             // /bin/sh is an existing executable.
             for (int i = 0; i < 12; ++i) EXPECT_EQ(w.m_pEditorCheckBox[i]->isChecked(), i == 3) << i;
             EXPECT_EQ(w.getCurrentEditorPath(), w.EditorPath(3));
             EXPECT_EQ(w.getCurrentEditorPath(), QString("/bin/sh"));
         }},
        {"stored GPU off while the GPU is usable", {{"OpenCL/activated", 0}},
         [](const HDROptionsWindow& w, const QSettings&) {
             // A stored 0 does not switch the GPU off while the engine is in mode 0. The box stays
             // checked and the mode stays 0.
             EXPECT_TRUE(w.m_pOpenCLCheckBox->isChecked());
             EXPECT_EQ(MP_UI_GetCalcForceMode(), 0);
         }},
        {"highest compression", {{"compression/level", 1.0}},
         [](const HDROptionsWindow& w, const QSettings&) {
             // The relative level 1.0 gives slider position 5, and the engine gets int(1.0 × 5) =
             // 5.
             EXPECT_EQ(w.m_pCompressionSlider->GetValue(), 5);
             EXPECT_EQ(MP_UI_GetCompressionLevel(), 5);
         }},
        {"preview mode 1", {{"previewsize/mode", 1}},
         [](const HDROptionsWindow& w, const QSettings& s) {
             EXPECT_TRUE(w.m_pPreviewSizeOriginalButton->isChecked());
             // Mode 1 checks the original-size button and disables the size spin box.
             EXPECT_FALSE(w.m_pPreviewSizeSpinBox->isEnabled());
             EXPECT_EQ(MP_UI_GetPreviewSizeMode(), 1);
             EXPECT_EQ(s.value("previewsize/mode").toInt(), 1);
         }},
        {"preview mode 7", {{"previewsize/mode", 7}},
         [](const HDROptionsWindow& w, const QSettings& s) {
             // An unknown mode checks neither button and falls back to mode 0, in the window, in
             // the engine and in the file.
             EXPECT_FALSE(w.m_pPreviewSizeOriginalButton->isChecked());
             EXPECT_FALSE(w.m_pPreviewSizeFastButton->isChecked());
             EXPECT_TRUE(w.m_pPreviewSizeSpinBox->isEnabled());
             EXPECT_EQ(MP_UI_GetPreviewSizeMode(), 0);
             EXPECT_EQ(s.value("previewsize/mode").toInt(), 0);
         }},
        {"progress index absent", {{"paths/projects", ""}},
         [](const HDROptionsWindow& w, const QSettings&) {
             EXPECT_EQ(w.m_pProgressBarComboBox->currentIndex(), 3);
             EXPECT_EQ(w.progressBarIndex(), 3);
             EXPECT_TRUE(w.m_pAutoInfoBoxCheckBox->isChecked());
             EXPECT_FALSE(w.m_pGammaViewCheckBox->isChecked());
         }},
        {"progress index 1", {{"ProgressBar/m_pProgressBarComboBox", 1}},
         [](const HDROptionsWindow& w, const QSettings&) {
             EXPECT_EQ(w.m_pProgressBarComboBox->currentIndex(), 1);
             EXPECT_EQ(w.progressBarIndex(), 1);
         }},
        {"undo index not a number", {{"compression/undoamountindex", "abc"}},
         [](const HDROptionsWindow& w, const QSettings&) {
             // "abc" is not a number, so it reads as index 0, which means one undo step.
             EXPECT_EQ(w.m_pUndoMaxAmount->currentIndex(), 0);
             EXPECT_EQ(w.getUndoAmount(), 1);
         }},
        {"combo indices outside their entries keep the defaults",
         {{"compression/undoamountindex", 9}, {"ProgressBar/m_pProgressBarComboBox", 4},
          {"external/saveformat", -1}, {"luminance/preset", 7}, {"fileformat/m_pFFtifCompressionComboBox", 4},
          {"fileformat/m_pFFpngCompressionComboBox", 12}},
         [](const HDROptionsWindow& w, const QSettings& s) {
             // Each index outside its combo's entries is dropped, and the default stays: undo 5,
             // progress 3, export 2, preset 1, TIFF 3, PNG 2. The file is rewritten with the
             // default.
             EXPECT_EQ(w.m_pUndoMaxAmount->currentIndex(), 5);
             EXPECT_EQ(w.progressBarIndex(), 3);
             EXPECT_EQ(w.m_pExportFormatComboBox->currentIndex(), 2);
             EXPECT_EQ(w.m_pLuminancePresetsComboBox->currentIndex(), 1);
             EXPECT_EQ(w.tiffCompressionIndex(), 3);
             EXPECT_EQ(w.pngCompressionIndex(), 2);
             EXPECT_EQ(s.value("compression/undoamountindex").toInt(), 5);
         }},
        {"a key added by hand", {{"foo/bar", 1}},
         [](const HDROptionsWindow&, const QSettings& s) { EXPECT_FALSE(s.contains("foo/bar")); }},
        {"tool tips stored as 5", {{"ToolTips/enabled", 5}},
         [](const HDROptionsWindow& w, const QSettings&) { EXPECT_TRUE(w.m_pToolTipsCheckBox->isChecked()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new sandbox per case keeps one case's file from leaking into the next. Engine state is
        // global, so the force mode is reset here too.
        OptionsSandbox sandbox;
        MP_UI_SetCalcForceMode(0);
        sandbox.writeOptions(c.file);
        HDROptionsWindow window(nullptr);
        c.check(window, Stored(sandbox));
        EXPECT_TRUE(sandbox.boxes.empty());   // reading the file warns of nothing
    }
}

TEST(OptionsStore, UnusableLuminanceWeightsReadAsTheDefaults)
{
    // Each of these would give every image the luminance 0 (or NaN) and be written back at every start.
    using Values = std::vector<std::pair<QString, QVariant>>;
    struct Case { const char* what; Values file; };
    const Case cases[] = {
        {"all three 0", {{"luminance/preset", 0}, {"luminance/r", 0}, {"luminance/g", 0}, {"luminance/b", 0}}},
        {"not a number", {{"luminance/preset", 0}, {"luminance/r", "nan"}, {"luminance/g", 0.5}, {"luminance/b", 0.5}}},
        {"infinite", {{"luminance/preset", 3}, {"luminance/r", 0.3}, {"luminance/g", "inf"}, {"luminance/b", 0.2}}},
        {"negative", {{"luminance/preset", 0}, {"luminance/r", -0.5}, {"luminance/g", 0.8}, {"luminance/b", 0.7}}},
        {"below the sliders' step", {{"luminance/preset", 0}, {"luminance/r", 0.001}, {"luminance/g", 0.001}, {"luminance/b", 0.001}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsSandbox sandbox;
        sandbox.writeOptions(c.file);
        // Other weights are set in the engine first. This way the expected thirds can only come
        // from the window, not from leftovers.
        MP_UI_SetLuminanceWeights(0.2f, 0.3f, 0.5f);
        HDROptionsWindow window(nullptr);
        EXPECT_EQ(window.m_pLuminancePresetsComboBox->currentIndex(), 1);
        EXPECT_EQ(Weights(window), (std::array<int, 3>{33, 33, 33}));
        float r = 0, g = 0, b = 0;
        MP_UI_GetLuminanceWeights(&r, &g, &b);
        EXPECT_FLOAT_EQ(r, 1.0f / 3.0f);
        EXPECT_FLOAT_EQ(g, 1.0f / 3.0f);
        EXPECT_FLOAT_EQ(b, 1.0f / 3.0f);
        const QSettings s = Stored(sandbox);
        // The file is rewritten with preset 1 and thirds. Without this, the bad values would be
        // read again at every start.
        EXPECT_EQ(s.value("luminance/preset").toInt(), 1);
        for (const char* key : {"luminance/r", "luminance/g", "luminance/b"})
            EXPECT_NEAR(s.value(key).toDouble(), 1.0 / 3.0, 1e-6) << key;
    }
}

TEST(OptionsStore, NumbersThatAreNoFiniteNumbersReadAsTheDefaults)
{
    using Values = std::vector<std::pair<QString, QVariant>>;
    struct Case { const char* what; Values file; std::function<void(const HDROptionsWindow&, const QSettings&)> check; };
    const Case cases[] = {
        {"gamma nan", {{"gamma/value", "nan"}},
         [](const HDROptionsWindow& w, const QSettings& s) {
             // "nan" falls back to 2.2 in the spin box, in the engine and in the file alike.
             EXPECT_DOUBLE_EQ(w.m_pGammaSpinBox->value(), 2.2);   // not the spin box's maximum 9.9
             EXPECT_FLOAT_EQ(MP_UI_GetGamma(), 2.2f);
             EXPECT_DOUBLE_EQ(s.value("gamma/value").toDouble(), 2.2);
         }},
        {"gamma -inf", {{"gamma/value", "-inf"}},
         [](const HDROptionsWindow& w, const QSettings&) { EXPECT_DOUBLE_EQ(w.m_pGammaSpinBox->value(), 2.2); }},
        {"compression nan", {{"compression/level", "nan"}},
         [](const HDROptionsWindow& w, const QSettings&) {
             // Like the default 0.2, a level of "nan" gives slider position 1 and engine level 1.
             EXPECT_EQ(w.m_pCompressionSlider->GetValue(), 1);
             EXPECT_EQ(MP_UI_GetCompressionLevel(), 1);
         }},
        {"preview size inf", {{"previewsize/value", "inf"}},
         [](const HDROptionsWindow& w, const QSettings&) {
             EXPECT_DOUBLE_EQ(w.m_pPreviewSizeSpinBox->value(), 1.0);
             EXPECT_FLOAT_EQ(MP_UI_GetPreviewSize(), 1.0f);
         }},
        {"quality and kernel exponent nan", {{"quality/quality", "nan"}, {"quality/kernelexp", "inf"}},
         [](const HDROptionsWindow&, const QSettings& s) {
             // Both values fall back to their defaults, 99/199 and 49/99, and the engine gets the
             // same kernel exponent as on a first start.
             EXPECT_NEAR(s.value("quality/quality").toDouble(), 99.0 / 199.0, 1e-6);
             EXPECT_NEAR(s.value("quality/kernelexp").toDouble(), 49.0 / 99.0, 1e-6);
             EXPECT_NEAR(MP_UI_GetKernelExponent(), 3.535, 1e-3);
         }},
        {"jpeg quality nan", {{"fileformat/m_pFFjpgQualitySlider", "nan"}},
         [](const HDROptionsWindow&, const QSettings& s) {
             EXPECT_NEAR(s.value("fileformat/m_pFFjpgQualitySlider").toDouble(), 85.0 / 90.0, 1e-6);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsSandbox sandbox;
        MP_UI_SetCalcForceMode(0);
        sandbox.writeOptions(c.file);
        HDROptionsWindow window(nullptr);
        c.check(window, Stored(sandbox));
    }
}

TEST(OptionsStore, CancelRereadsTheFile)
{
    OptionsSandbox sandbox;
    HDROptionsWindow window(nullptr);
    window.show();
    // A slider change reaches the engine at once, without Apply.
    window.m_pCompressionSlider->InnerSlider()->setValue(4);
    EXPECT_EQ(MP_UI_GetCompressionLevel(), 4);   // at once
    // Undo saving is checked by default, so this click unchecks it and the engine gets 0.
    window.m_pUndoSaveCheckBox->click();
    EXPECT_EQ(MP_UI_GetUndoSave(), 0);
    // Cancel must trigger exactly one editor-label update on the main side.
    const int before = sandbox.main.editorLabelUpdates;
    window.m_pCancelButton->click();
    // Cancel restores the values from the file, both in the widgets and in the engine, and then
    // hides the window.
    EXPECT_EQ(window.m_pCompressionSlider->GetValue(), 1);
    EXPECT_EQ(MP_UI_GetCompressionLevel(), 1);
    EXPECT_TRUE(window.m_pUndoSaveCheckBox->isChecked());
    EXPECT_EQ(MP_UI_GetUndoSave(), 1);
    EXPECT_EQ(sandbox.main.editorLabelUpdates, before + 1);
    EXPECT_FALSE(window.isVisible());
}

TEST(OptionsStore, CancelOfLanguageAndSafetyChangesWarnsOnlyOnce)
{
    OptionsSandbox sandbox({"de_DE", "fr_FR"});
    // With locale de_DE, the language combo starts at index 0. Index 1 is the other locale.
    CRuntimeState::GetInstance()->m_Locale = "de_DE";
    HDROptionsWindow window(nullptr);
    window.show();
    window.m_pLanguageComboBox->setCurrentIndex(1);
    // The safety box is checked by default, so this click unchecks it.
    window.m_pAutoSafeBoxCheckBox->click();
    EXPECT_EQ(sandbox.boxes.size(), 2u);   // the user's own two changes
    window.m_pCancelButton->click();
    EXPECT_EQ(window.m_pLanguageComboBox->currentIndex(), 0);
    EXPECT_TRUE(window.m_pAutoSafeBoxCheckBox->isChecked());
    EXPECT_EQ(sandbox.boxes.size(), 2u);   // throwing them away warns of nothing
}

TEST(OptionsStore, ApplyWritesEverythingAndHandsItOver)
{
    OptionsSandbox sandbox({"de_DE", "fr_FR"});
    CRuntimeState::GetInstance()->m_Locale = "de_DE";
    HDROptionsWindow window(nullptr);
    window.m_pEditorPathEdit[7]->setText("/usr/bin/editor");
    // Unchecking the GPU box must store 0 and put the engine into mode 1, CPU only.
    window.m_pOpenCLCheckBox->setChecked(false);
    window.m_pCompressionSlider->SetValueRel(0.8f);
    window.m_pLuminanceRSlider->SetValueRel(0.5f);
    window.m_pLuminanceGSlider->SetValueRel(0.5f);
    window.m_pLuminanceBSlider->SetValueRel(0.5f);
    window.m_pLanguageComboBox->setCurrentIndex(1);
    // Every sample-rate button is checked. Apply takes the last one, 3.9.
    for (QPushButton* b : window.m_pSampleRateButton) b->setChecked(true);
    EXPECT_TRUE(window.m_pApplyButton->isEnabled());

    // Apply writes every key, sets the applied flag and disables the Apply button until the next
    // change.
    window.applyClicked();
    EXPECT_TRUE(window.IsApplied());
    EXPECT_FALSE(window.m_pApplyButton->isEnabled());
    QSettings s = Stored(sandbox);
    EXPECT_EQ(s.value("external/editor8").toString(), QString("/usr/bin/editor"));
    // Path field 7 is stored under editor8, and its name stays the placeholder "---".
    EXPECT_EQ(s.value("external/editorname8").toString(), QString("---"));
    EXPECT_EQ(s.value("OpenCL/activated").toInt(), 0);
    EXPECT_EQ(MP_UI_GetCalcForceMode(), 1);
    EXPECT_EQ(window.m_pCompressionSlider->GetValue(), 4);   // trunc(6 * 0.8)
    EXPECT_EQ(MP_UI_GetCompressionLevel(), static_cast<int>(0.8f * 5.0f));
    // Sliders at 50/50/50 are divided by their sum, 150, so each weight is stored as one third and
    // the sliders show 33.
    EXPECT_EQ(Weights(window), (std::array<int, 3>{33, 33, 33}));
    for (const char* key : {"luminance/r", "luminance/g", "luminance/b"})
        EXPECT_NEAR(s.value(key).toDouble(), 1.0 / 3.0, 1e-6) << key;
    EXPECT_FLOAT_EQ(MP_UI_GetLoopstepMultiplier(), 3.9f);   // the last checked button wins
    EXPECT_NEAR(s.value("quality/samplerate").toDouble(), 3.9, 1e-6);
    // The chosen locale goes to a separate language.ini under the per-user folder, not to the
    // options file.
    EXPECT_EQ(QSettings(sandbox.home() + "/.local/share/tessaro/language.ini", QSettings::IniFormat).value("locale").toString(),
              QString("fr_FR"));

    // Checking the box again stores 2 and returns the engine to mode 0.
    window.m_pOpenCLCheckBox->setChecked(true);
    window.applyClicked();
    EXPECT_EQ(MP_UI_GetCalcForceMode(), 0);
    EXPECT_EQ(Stored(sandbox).value("OpenCL/activated").toInt(), 2);
}

TEST(OptionsStore, DefaultsResetOnlyTheFlaggedPage)
{
    OptionsSandbox sandbox;
    HDROptionsWindow window(nullptr);
    double total = -1, free = -1;
    MP_UI_GetDiskSpace(QString(sandbox.home() + "/.local/share/tessaro/").toUtf8().constData(), &total, &free);
    ASSERT_GT(total, 0.0);   // the window made the per-user folder, so its drive can be asked
    // Moves at least one setting on each of the five pages away from its default.
    auto moveAway = [&] {
        window.m_pPathEdit[2]->setText("/tmp");
        window.m_pGammaSpinBox->setValue(3.0);
        window.m_pCompressionSlider->SetValueRel(1.0f);
        window.m_pUndoSaveCheckBox->setChecked(false);
        window.m_pUndoMaxAmount->setCurrentIndex(1);
        window.m_pPreviewSizeSpinBox->setValue(2.0);
        window.m_pPreviewSizeFastButton->setChecked(true);
        window.m_pPreviewSizeSpinBox->setEnabled(false);
        window.m_pToolTipsCheckBox->setChecked(false);
        window.m_pProgressBarComboBox->setCurrentIndex(0);
        window.m_pExportFormatComboBox->setCurrentIndex(0);
        window.m_pUseOriginalPathCheckBox->setChecked(false);
        window.m_pEditorPathEdit[2]->setText("/bin/true");
        window.m_pSuffixEdit->setText("x");
        window.m_pQualitySlider->SetValueRel(0.0f);
        window.m_pSuperquadricSlider->SetValueRel(1.0f);
        window.m_pSampleRateButton[1]->setChecked(false);
        window.m_pSampleRateButton[3]->setChecked(true);
        window.m_pLuminancePresetsComboBox->setCurrentIndex(3);
        window.m_pFFjpgQualitySlider->SetValueRel(0.0f);
        window.m_pFFtifCompressionComboBox->setCurrentIndex(0);
        window.m_pFFpngInterlaceCheckBox->setChecked(true);
        window.m_pAutoSafeBoxCheckBox->setChecked(false);
        window.m_pBatchAutoLoadCheckBox->setChecked(true);
    };
    struct PageCheck { const char* what; std::function<bool()> atDefault; };
    // Each predicate is true only while its page shows every checked setting at its default.
    const PageCheck pages[] = {
        {"Programm", [&] {
             return window.m_pPathEdit[2]->text().isEmpty() && std::fabs(window.m_pGammaSpinBox->value() - 2.2) < 1e-9 &&
                    window.m_pCompressionSlider->GetValue() == 1 && window.m_pUndoSaveCheckBox->isChecked() &&
                    window.m_pUndoMaxAmount->currentIndex() == 5 && window.m_pPreviewSizeSpinBox->value() == 1.0 &&
                    window.m_pPreviewSizeSpinBox->isEnabled() && !window.m_pPreviewSizeFastButton->isChecked() &&
                    window.m_pToolTipsCheckBox->isChecked() && window.m_pProgressBarComboBox->currentIndex() == 3 &&
                    window.progressBarIndex() == 3;
         }},
        {"Export", [&] {
             return window.m_pExportFormatComboBox->currentIndex() == 2 && window.m_pUseOriginalPathCheckBox->isChecked() &&
                    window.m_pEditorPathEdit[2]->text().isEmpty() && window.m_pSuffixEdit->text() == "Tessaro" &&
                    window.sendToIndex() == 0;
         }},
        {"Berechnung", [&] {
             return window.m_pQualitySlider->GetValue() == 100 && window.m_pSuperquadricSlider->GetValue() == 50 &&
                    window.m_pSampleRateButton[1]->isChecked() && !window.m_pSampleRateButton[3]->isChecked() &&
                    window.m_pLuminancePresetsComboBox->currentIndex() == 1 && Weights(window) == std::array<int, 3>{33, 33, 33};
         }},
        {"Speicherformate", [&] {
             return window.m_pFFjpgQualitySlider->GetValue() == 95 && window.tiffCompressionIndex() == 3 &&
                    !window.pngInterlaced();
         }},
        {"Automatiken", [&] {
             return window.m_pAutoSafeBoxCheckBox->isChecked() && !window.m_pBatchAutoLoadCheckBox->isChecked();
         }},
    };
    for (int flag = 0; flag < 5; ++flag) {
        SCOPED_TRACE(pages[flag].what);
        moveAway();
        // The file and the engine values are captured before the reset. SetDefaults may change
        // only the widgets, so both must stay the same.
        const QByteArray fileBefore = [&] {
            QFile f(sandbox.optionsFile());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        const EngineSettings engineBefore = EngineSettings::Read();
        // Only the page whose flag is set may return to its defaults. The other four must keep the
        // values moveAway gave them.
        window.SetDefaults(flag == 0, flag == 1, flag == 2, flag == 3, flag == 4);
        for (int page = 0; page < 5; ++page) EXPECT_EQ(pages[page].atDefault(), page == flag) << pages[page].what;
        QFile f(sandbox.optionsFile());
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), fileBefore);
        EXPECT_EQ(MP_UI_GetCompressionLevel(), engineBefore.compressionLevel);
        EXPECT_EQ(MP_UI_GetLoopstepMultiplier(), engineBefore.loopstepMultiplier);
    }
    // The free space default: a tenth of the drive, in GiB.
    {
        window.m_pUndoSafetyMemSpinBox->setValue(1.0);
        window.SetDefaults(true, false, false, false, false);
        // The total size is divided by 1024 to give GiB, then by 10. For example, a total of
        // 204800 gives 200 GiB, so the default is 20 and the maximum 200.
        EXPECT_EQ(window.m_pUndoSafetyMemSpinBox->value(), std::trunc(total / 1024.0 / 10.0));
        EXPECT_EQ(window.m_pUndoSafetyMemSpinBox->maximum(), std::trunc(total / 1024.0));
    }

    // The send-to default is the first editor with a program.
    window.SetDefaults(false, true, false, false, false);
    // After the export reset, editor 3 carries its default name and editor 11 shows "---".
    EXPECT_EQ(window.getExternalProgramName(3), QString("Bildbearbeiter ELE11"));
    EXPECT_EQ(window.m_pEditorCheckBox[11]->text(), QString("---"));

    // Resetting the calculation page through the store applies it.
    for (QPushButton* b : window.m_pSampleRateButton) b->setChecked(false);
    // Only button 0 is checked, so Apply gives the engine 0.45.
    window.m_pSampleRateButton[0]->setChecked(true);
    window.applyClicked();
    EXPECT_FLOAT_EQ(MP_UI_GetLoopstepMultiplier(), 0.45f);
    // With only the calculation flag set, the store resets that page and applies it. The rate goes
    // back from 0.45 to 0.65, in the engine and in the file.
    window.SetCalculationSettings(false, false, true, false, false);
    EXPECT_FLOAT_EQ(MP_UI_GetLoopstepMultiplier(), 0.65f);
    EXPECT_NEAR(Stored(sandbox).value("quality/samplerate").toDouble(), 0.65, 1e-6);
}

TEST(OptionsStore, Accessors)
{
    OptionsSandbox sandbox;
    HDROptionsWindow window(nullptr);

    // Folders.
    const QString folder = sandbox.home() + "/presets";
    ASSERT_TRUE(QDir().mkpath(folder));
    window.m_pPathEdit[4]->setText(folder);
    // An existing folder is returned as typed. Once the folder is removed, the current directory
    // is returned. An empty field stays empty.
    EXPECT_EQ(window.DefaultPath(4), folder);
    EXPECT_EQ(window.getPresetsPath(), folder);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(window.DefaultPath(4), QDir::currentPath());
    window.m_pPathEdit[4]->setText(QString());
    EXPECT_EQ(window.DefaultPath(4), QString());
    for (int i = 0; i < 4; ++i) window.m_pPathEdit[i]->setText(sandbox.home());
    EXPECT_EQ(window.getProjectsPath(), window.DefaultPath(0));
    EXPECT_EQ(window.GetFolderSetting1(), window.DefaultPath(1));
    EXPECT_EQ(window.GetFolderSetting2(), window.DefaultPath(2));
    EXPECT_EQ(window.GetFolderSetting3(), window.DefaultPath(3));
    // Only indices 0 to 4 name a folder field. Others give an empty string.
    EXPECT_EQ(window.DefaultPath(5), QString());
    EXPECT_EQ(window.DefaultPath(-1), QString());

    // Editor programs: an existing file the user may execute, whatever its name.
    const QString program = sandbox.home() + "/editor.bin";
    const QString plain = sandbox.home() + "/notes.txt";
    // Both files have the same shebang line, so only the owner's execute permission tells the
    // program apart from the plain file.
    for (const QString& path : {program, plain}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile(plain).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    struct EditorCase { QString path; QString expected; };
    const EditorCase editors[] = {
        {program, program}, {plain, ""}, {sandbox.home() + "/missing", ""}, {sandbox.home(), ""},
    };
    for (const EditorCase& c : editors) {
        SCOPED_TRACE(c.path.toStdString());
        window.m_pEditorPathEdit[1]->setText(c.path);
        EXPECT_EQ(window.EditorPath(1), c.expected);
    }
    // 12 is past the last editor, index 11.
    EXPECT_EQ(window.EditorPath(12), QString());

    // Send-to target.
    window.SetSendToIndex(3);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(window.m_pEditorCheckBox[i]->isChecked(), i == 3) << i;
    EXPECT_EQ(window.sendToIndex(), 3);
    // An index outside 0 to 11 is ignored, and the previous target 3 stays checked.
    window.SetSendToIndex(12);
    EXPECT_EQ(window.sendToIndex(), 3);
    EXPECT_TRUE(window.m_pEditorCheckBox[3]->isChecked());

    // Undo steps.
    const int amounts[] = {1, 5, 10, 20, 50, 134217727};
    for (int i = 0; i < 6; ++i) {
        window.m_pUndoMaxAmount->setCurrentIndex(i);
        EXPECT_EQ(window.getUndoAmount(), amounts[i]) << i;
    }

    // Weights.
    window.m_pLuminanceRSlider->SetValueRel(0.5f);
    window.m_pLuminanceGSlider->SetValueRel(0.3f);
    window.m_pLuminanceBSlider->SetValueRel(0.2f);
    // The three values already sum to 1, so the engine gets them exactly as the sliders give them.
    window.ApplyLuminanceWeights();
    float r, g, b;
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    EXPECT_NEAR(r, 0.5, 1e-6);
    EXPECT_NEAR(g, 0.3, 1e-6);
    EXPECT_NEAR(b, 0.2, 1e-6);
    window.m_pLuminancePresetsComboBox->setCurrentIndex(3);
    const qint64 greyKey = window.m_pLuminanceGrayLabel->pixmap().cacheKey();
    // Setting the weights moves the sliders and the engine but leaves the preset combo at 3. The
    // grey preview pixmap is not redrawn either, so its cache key stays the same.
    window.SetLuminanceWeights(1.0f / 3, 1.0f / 3, 1.0f / 3);
    EXPECT_EQ(Weights(window), (std::array<int, 3>{33, 33, 33}));
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    EXPECT_NEAR(r, 1.0 / 3, 1e-6);
    EXPECT_EQ(window.m_pLuminancePresetsComboBox->currentIndex(), 3);
    EXPECT_EQ(window.m_pLuminanceGrayLabel->pixmap().cacheKey(), greyKey);

    // Texts.
    window.m_pPrefixEdit->setText("pre");
    window.m_pSuffixEdit->setText("post");
    EXPECT_EQ(window.getExportPrefix(), QString("pre"));
    EXPECT_EQ(window.getExportSuffix(), QString("post"));

    // Names, also unapplied ones, and numbers outside the table.
    sandbox.promptAnswer = QString("Mein Editor");
    window.m_pEditorRenameButton[4]->click();
    EXPECT_EQ(window.getExternalProgramName(4), QString("Mein Editor"));
    EXPECT_EQ(window.getExternalProgramName(12), QString());
    EXPECT_EQ(window.getExternalProgramName(-1), QString());
}

TEST(OptionsStore, PresetAndThirdFolderReachedThroughTheSeam)
{
    OptionsSandbox sandbox;
    HDROptionsWindow window(nullptr);
    // All lookups below go through the services interface, not through the window's own type.
    ASSERT_EQ(OptionsWindowServices::instance(), static_cast<OptionsWindowServices*>(&window));
    const QString existing = sandbox.home() + "/exports";
    ASSERT_TRUE(QDir().mkpath(existing));

    struct Case { const char* what; QString field3, field4, expected3, expected4; };
    const Case cases[] = {
        {"existing folders", existing, existing, existing, existing},
        {"missing folders read as the current directory", sandbox.home() + "/gone", sandbox.home() + "/weg",
         QDir::currentPath(), QDir::currentPath()},
        {"empty fields stay empty", QString(), QString(), QString(), QString()},
        {"the two fields are read separately", existing, QString(), existing, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fields 3 and 4 follow the same rule as DefaultPath: an existing folder as typed, a
        // missing one as the current directory, an empty one empty.
        window.m_pPathEdit[3]->setText(c.field3);
        window.m_pPathEdit[4]->setText(c.field4);
        const OptionsWindowServices* seam = OptionsWindowServices::instance();
        EXPECT_EQ(seam->GetFolderSetting3(), c.expected3);
        EXPECT_EQ(seam->getPresetsPath(), c.expected4);
    }
}

TEST(OptionsStore, AppliedFlag)
{
    OptionsSandbox sandbox;
    HDROptionsWindow window(nullptr);
    window.show();
    // Showing and closing the window does not set the flag. Only OK sets it, and OK also hides the
    // window.
    EXPECT_FALSE(window.IsApplied());
    window.close();
    EXPECT_FALSE(window.IsApplied());
    window.show();
    window.m_pOkButton->click();
    EXPECT_TRUE(window.IsApplied());
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
