// The dialog: frame, help, language list, validation pass, editors, previews and the last three pages.
#include "options/hdr_options_window.h"
#include "options_test_support.h"

#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "foundation/gui/line_edit.h"
#include "foundation/runtime/runtime_state.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds the tooltip HTML the window is expected to produce: the text in a paragraph inside an H4
// heading, followed by an empty paragraph; for example, Tip("OK") gives
// "<H4><p>OK</p></H4><p></p>".
QString Tip(const char* text) { return QString("<H4><p>%1</p></H4><p></p>").arg(QString::fromUtf8(text)); }

// Returns the three luminance slider values as one array, so that a case can compare all three
// against its expectation in a single check.
std::array<int, 3> Weights(const HDROptionsWindow& w)
{
    return {w.m_pLuminanceRSlider->GetValue(), w.m_pLuminanceGSlider->GetValue(), w.m_pLuminanceBSlider->GetValue()};
}

TEST(OptionsWindow, Frame)
{
    // The sandbox is declared first so that the window is destroyed before it, while the fake main
    // window and dock the window uses are still registered.
    OptionsSandbox sandbox;
    HDROptionsWindow window(nullptr);
    EXPECT_EQ(window.windowTitle(), QString("Einstellungen"));
    EXPECT_EQ(window.objectName(), QString("options_window"));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.m_pTabWidget->objectName(), QString("options_programm_tab"));
    // Tabs 0 and 1 share the object name properties_program, so the second tab's page is expected
    // under the same name as the first.
    const char* tabs[] = {"Programm", "Export", "Berechnung", "Speicherformate", "Automatiken"};
    const char* pages[] = {"properties_program", "properties_program", "properties_calc", "properties_fileformat",
                           "properties_automatics"};
    ASSERT_EQ(window.m_pTabWidget->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(window.m_pTabWidget->tabText(i), QString(tabs[i]));
        EXPECT_EQ(window.m_pTabWidget->widget(i)->objectName(), QString(pages[i]));
    }
    EXPECT_TRUE(window.m_pDefaultButton->text().isEmpty());
    EXPECT_FALSE(window.m_pDefaultButton->icon().isNull());
    EXPECT_EQ(window.m_pDefaultButton->size(), QSize(34, 34));
    EXPECT_EQ(window.m_pDefaultButton->toolTip(), Tip("Einstellungen auf Standardwerte zurücksetzen"));
    struct Button { QPushButton* button; const char* text; };
    for (const Button& b : {Button{window.m_pOkButton, "OK"}, Button{window.m_pCancelButton, "Abbrechen"},
                            Button{window.m_pApplyButton, "Übernehmen"}}) {
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.text));
        EXPECT_EQ(b.button->size(), QSize(76, 34));
    }
    // Building the window styles exactly one button red (Cancel) and one green (Apply) through the
    // fake main window.
    ASSERT_EQ(sandbox.main.redButtons.size(), 1u);
    EXPECT_EQ(sandbox.main.redButtons[0], window.m_pCancelButton);
    ASSERT_EQ(sandbox.main.greenButtons.size(), 1u);
    EXPECT_EQ(sandbox.main.greenButtons[0], window.m_pApplyButton);
    EXPECT_TRUE(sandbox.boxes.empty());   // no restart warning while building

    // Programm page.
    for (int i = 0; i < 5; ++i) {
        // There are five path rows; only row 1 is expected to be hidden.
        EXPECT_EQ(window.m_pPathEdit[i]->size(), QSize(400, 24));
        EXPECT_EQ(window.m_pPathButton[i]->size(), QSize(64, 24));
        EXPECT_EQ(window.m_pPathButton[i]->text(), QString("..."));
        EXPECT_EQ(window.m_pPathRow[i]->isHidden(), i == 1) << i;
    }
    EXPECT_TRUE(window.m_pGammaGroup->isHidden());
    EXPECT_EQ(window.m_pUndoSafetyMemSpinBox->minimum(), 1.0);
    EXPECT_EQ(window.m_pUndoSafetyMemSpinBox->suffix(), QString(" GB"));
    EXPECT_EQ(window.m_pPreviewSizeSpinBox->minimum(), 0.3);
    EXPECT_EQ(window.m_pPreviewSizeSpinBox->maximum(), 2.5);
    EXPECT_EQ(window.m_pPreviewSizeSpinBox->decimals(), 2);
    EXPECT_EQ(window.m_pPreviewSizeSpinBox->suffix(), QString(" Megapixel"));
    EXPECT_EQ(window.m_pCompressionSlider->minimum(), 0);
    EXPECT_EQ(window.m_pCompressionSlider->maximum(), 5);
    EXPECT_EQ(window.m_pCompressionSlider->GetDefaultValue(), 2);
    ASSERT_EQ(window.m_pProgressBarComboBox->count(), 4);
    EXPECT_EQ(window.m_pProgressBarComboBox->itemText(3), QString("ProgressBar Immer"));
}

TEST(OptionsWindow, ShowingPutsThePageHelpIntoTheDockAndClosingGivesItBack)
{
    OptionsSandbox sandbox;
    HDROptionsWindow window(nullptr);
    // The tab index and the enabled Apply button are set before show(), to prove that showing
    // returns to tab 0 and disables Apply.
    window.m_pTabWidget->setCurrentIndex(3);
    sandbox.dock->setText("vorher");
    window.m_pApplyButton->setEnabled(true);
    window.show();
    EXPECT_FALSE(window.IsApplied());
    EXPECT_EQ(window.m_pTabWidget->currentIndex(), 0);
    EXPECT_FALSE(window.m_pApplyButton->isEnabled());
    // Showing stores the dock's previous text in m_sSavedText and replaces it with the Programm
    // page help, which is several help keys joined together.
    EXPECT_EQ(sandbox.dock->m_sSavedText, QString("vorher"));
    EXPECT_EQ(sandbox.dock->text(), QString("HDROptionsWindow Programm zalmoHDROptionsWindow ToolTips"
                                            "HDROptionsWindow CompressionHDROptionsWindow Undo"
                                            "HDROptionsWindow Previewsize"));
    EXPECT_EQ(window.infoText()->toPlainText(), sandbox.dock->textBrowser()->toPlainText());
    EXPECT_TRUE(window.infoText()->toPlainText().contains("HDROptionsWindow Programm zalmo"));
    const char* help[] = {"HDROptionsWindow Berechnung zalmo", "HDROptionsWindow Fileformat",
                          "HDROptionsWindow Automatics"};
    // Tabs 2 to 4 each put their own help text into both the dock and the window's info text.
    for (int i = 2; i <= 4; ++i) {
        window.m_pTabWidget->setCurrentIndex(i);
        EXPECT_EQ(sandbox.dock->text(), QString(help[i - 2]));
        EXPECT_TRUE(window.infoText()->toPlainText().contains(help[i - 2]));
    }
    // Closing puts the saved text back into the dock.
    window.close();
    EXPECT_EQ(sandbox.dock->text(), QString("vorher"));
}

TEST(OptionsWindow, LanguageListFollowsTheTranslationFiles)
{
    {
        SCOPED_TRACE("two translations");
        OptionsSandbox sandbox({"de_DE", "fr_FR"});
        // Set after the sandbox has reset the runtime state but before the window is built, so the
        // combo box starts on fr_FR at index 1.
        CRuntimeState::GetInstance()->m_Locale = "fr_FR";
        HDROptionsWindow window(nullptr);
        ASSERT_EQ(window.m_pLanguageComboBox->count(), 2);
        EXPECT_EQ(window.m_pLanguageComboBox->itemText(0), QString("Deutsch"));
        EXPECT_EQ(window.m_pLanguageComboBox->itemData(0).toString(), QString("de_DE"));
        EXPECT_EQ(window.m_pLanguageComboBox->itemText(1), QString("French"));
        EXPECT_EQ(window.m_pLanguageComboBox->itemData(1).toString(), QString("fr_FR"));
        EXPECT_EQ(window.m_pLanguageComboBox->currentIndex(), 1);
        // Selecting the current locale while the window is being built raises no restart warning.
        EXPECT_TRUE(sandbox.boxes.empty());
    }
    {
        SCOPED_TRACE("none");
        // With no translation files present, the list falls back to a single en_GB entry.
        OptionsSandbox sandbox;
        HDROptionsWindow window(nullptr);
        ASSERT_EQ(window.m_pLanguageComboBox->count(), 1);
        EXPECT_EQ(window.m_pLanguageComboBox->itemText(0), QString("English GB"));
        EXPECT_EQ(window.m_pLanguageComboBox->itemData(0).toString(), QString("en_GB"));
    }
}

TEST(OptionsWindow, ValidationPass)
{
    struct Case
    {
        const char* what;
        std::function<void(HDROptionsWindow&)> change;
        std::function<void(const HDROptionsWindow&, const OptionsSandbox&)> check;
        bool hidden = false;
    };
    // The test's own executable path, upper-cased and with backslashes; the editor case below
    // expects it to be recognised as the program itself even in this form.
    const QString self = QCoreApplication::applicationFilePath().toUpper().replace('/', '\\');
    const Case cases[] = {
        {"prefix with path characters",
         [](HDROptionsWindow& w) {
             // Both fields are cleared so that the example shows only the typed prefix; keyClicks
             // sends one character at a time, so "a/b:c" becomes "a_b_c".
             w.m_pSuffixEdit->clear();
             w.m_pPrefixEdit->clear();
             QTest::keyClicks(w.m_pPrefixEdit, "a/b:c");
         },
         [](const HDROptionsWindow& w, const OptionsSandbox& s) {
             EXPECT_EQ(w.m_pPrefixEdit->text(), QString("a_b_c"));
             EXPECT_EQ(w.m_pExampleLabel->text(), QString("-> <b>a_b_c_Dateiname.tiff</b>"));
             EXPECT_TRUE(s.boxes.empty());
         }},
        {"suffix of allowed characters", [](HDROptionsWindow& w) { w.m_pSuffixEdit->setText("x y#(1)+-"); },
         [](const HDROptionsWindow& w, const OptionsSandbox&) { EXPECT_EQ(w.m_pSuffixEdit->text(), QString("x y#(1)+-")); }},
        {"suffix with an umlaut", [](HDROptionsWindow& w) { w.m_pSuffixEdit->setText(QString::fromUtf8("ä")); },
         [](const HDROptionsWindow& w, const OptionsSandbox&) { EXPECT_EQ(w.m_pSuffixEdit->text(), QString("_")); }},
        {"jpeg export with a suffix",
         [](HDROptionsWindow& w) {
             // Index 1 selects JPEG, so with an empty prefix and suffix "s" the example becomes
             // Dateiname_s.jpg.
             w.m_pExportFormatComboBox->setCurrentIndex(1);
             w.m_pPrefixEdit->setText("");
             w.m_pSuffixEdit->setText("s");
         },
         [](const HDROptionsWindow& w, const OptionsSandbox&) {
             EXPECT_EQ(w.m_pExampleLabel->text(), QString("-> <b>Dateiname_s.jpg</b>"));
         }},
        {"original path unchecked", [](HDROptionsWindow& w) { w.m_pUseOriginalPathCheckBox->click(); },
         [](const HDROptionsWindow& w, const OptionsSandbox&) {
             for (const QWidget* x : std::initializer_list<const QWidget*>{w.m_pPrefixLabel, w.m_pPrefixEdit,
                                                                           w.m_pSuffixLabel, w.m_pSuffixEdit,
                                                                           w.m_pExampleLabel})
                 EXPECT_TRUE(x->isHidden());
         }},
        {"original path checked again",
         [](HDROptionsWindow& w) {
             // Two clicks leave the box checked again, which should show the prefix and example
             // widgets once more.
             w.m_pUseOriginalPathCheckBox->click();
             w.m_pUseOriginalPathCheckBox->click();
         },
         [](const HDROptionsWindow& w, const OptionsSandbox&) {
             EXPECT_FALSE(w.m_pPrefixEdit->isHidden());
             EXPECT_FALSE(w.m_pExampleLabel->isHidden());
         }},
        {"the program itself as an editor", [self](HDROptionsWindow& w) { w.m_pEditorPathEdit[6]->setText(self); },
         [](const HDROptionsWindow& w, const OptionsSandbox& s) {
             // The field is emptied, and a single warning appears with an Ok reject button and no
             // accept button.
             EXPECT_TRUE(w.m_pEditorPathEdit[6]->text().isEmpty());
             ASSERT_EQ(s.boxes.size(), 1u);
             EXPECT_EQ(s.boxes[0].text, QString("Unzulässiger Export exe Pfad gefunden"));
             EXPECT_EQ(s.boxes[0].rejectText, QString("Ok"));
             EXPECT_TRUE(s.boxes[0].acceptText.isEmpty());
             EXPECT_EQ(s.boxes[0].icon, QMessageBox::Warning);
         }},
        {"language changed by the user",
         [](HDROptionsWindow& w) { w.m_pLanguageComboBox->setCurrentIndex(1); },
         [](const HDROptionsWindow&, const OptionsSandbox& s) {
             // Moving from de_DE at index 0 to fr_FR at index 1 raises the restart message once.
             ASSERT_EQ(s.boxes.size(), 1u);
             EXPECT_EQ(s.boxes[0].text, QString("Messagebox Erfordert einen Neustart des Programms."));
         }},
        {"safety queries off while shown", [](HDROptionsWindow& w) { w.m_pAutoSafeBoxCheckBox->click(); },
         [](const HDROptionsWindow& w, const OptionsSandbox& s) {
             // Switching the safety queries off on a shown window warns once, and the seam then
             // reports them as disabled.
             ASSERT_EQ(s.boxes.size(), 1u);
             EXPECT_EQ(s.boxes[0].text, QString::fromUtf8("Das Abschalten der Sicherheitsabfragen ist gefährlich."));
             EXPECT_FALSE(w.securityQueriesEnabled());
         }},
        {"safety queries off while hidden", [](HDROptionsWindow& w) { w.m_pAutoSafeBoxCheckBox->click(); },
         [](const HDROptionsWindow&, const OptionsSandbox& s) { EXPECT_TRUE(s.boxes.empty()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsSandbox sandbox({"de_DE", "fr_FR"});
        CRuntimeState::GetInstance()->m_Locale = "de_DE";
        HDROptionsWindow window(nullptr);
        // The hidden case skips show(), and in that case the same click raises no safety warning.
        if (!c.hidden) window.show();
        // Apply is disabled first, so the check after the change proves that the change itself
        // enabled it; applyClicked must then disable it again.
        window.m_pApplyButton->setEnabled(false);
        c.change(window);
        c.check(window, sandbox);
        EXPECT_TRUE(window.m_pApplyButton->isEnabled());
        window.applyClicked();
        EXPECT_FALSE(window.m_pApplyButton->isEnabled());
    }
}

TEST(OptionsWindow, Editors)
{
    OptionsSandbox sandbox;
    HDROptionsWindow window(nullptr);
    window.show();
    window.m_pTabWidget->setCurrentIndex(1);

    // The editor boxes are exclusive: checking 5 unchecks every other box and makes 5 the send-to
    // index.
    window.m_pEditorCheckBox[5]->click();
    EXPECT_EQ(window.sendToIndex(), 5);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(window.m_pEditorCheckBox[i]->isChecked(), i == 5) << i;
    window.m_pEditorCheckBox[3]->click();
    // Clicking the checked box again unchecks it, and the choice falls back to editor 0 rather
    // than leaving no editor checked.
    window.m_pEditorCheckBox[3]->click();   // the checked box clicked again
    EXPECT_EQ(window.sendToIndex(), 0);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(window.m_pEditorCheckBox[i]->isChecked(), i == 0) << i;

    for (int i = 0; i < 12; ++i) {
        // Editors 1 to 3 are fixed; their rename buttons are disabled and carry the
        // cannot-be-renamed tooltip.
        const bool fixed = i >= 1 && i <= 3;
        EXPECT_EQ(window.m_pEditorRenameButton[i]->isEnabled(), !fixed) << i;
        EXPECT_EQ(window.m_pEditorRenameButton[i]->toolTip(),
                  fixed ? Tip("tooltip Externe Anwendung kann nicht umbenannt werden")
                        : Tip("tooltip Externe Anwendung umbenennen"))
            << i;
    }

    // Renaming through the prompt.
    sandbox.promptAnswer = QString();
    // An empty answer is still an accepted prompt: the label becomes empty and the editor labels
    // are refreshed once.
    const int updates = sandbox.main.editorLabelUpdates;
    window.m_pEditorRenameButton[5]->click();
    ASSERT_EQ(sandbox.prompts.size(), 1u);
    EXPECT_EQ(sandbox.prompts[0].title, QString("Exportfeld umbenennen"));
    // The prompt label is padded with 50 spaces after the question text.
    EXPECT_EQ(sandbox.prompts[0].label, QString("Vergeben Sie einen Namen:") + QString(50, ' '));
    EXPECT_EQ(sandbox.prompts[0].text, QString("---"));
    EXPECT_EQ(sandbox.prompts[0].sheet, QString("QPushButton{min-width:80px; min-height: 25px}"));
    EXPECT_TRUE(window.m_pEditorCheckBox[5]->text().isEmpty());
    EXPECT_EQ(sandbox.main.editorLabelUpdates, updates + 1);
    // With the answer reset to nullopt, the prompt is cancelled: editor 6 keeps its "---" label
    // and no further label update occurs.
    sandbox.promptAnswer.reset();
    window.m_pEditorRenameButton[6]->click();
    EXPECT_EQ(window.m_pEditorCheckBox[6]->text(), QString("---"));
    EXPECT_EQ(sandbox.main.editorLabelUpdates, updates + 1);

    // Program and folder choices.
    struct Choice { QPushButton* button; QLineEdit* field; const char* caption; FileDialogRequest::Kind kind; };
    const Choice choices[] = {
        {window.m_pEditorSelectButton[2], window.m_pEditorPathEdit[2], "Programm auswählen", FileDialogRequest::OpenFileName},
        {window.m_pPathButton[3], window.m_pPathEdit[3], "Pfad auswählen", FileDialogRequest::ExistingDirectory},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.caption);
        // The field's current text is passed to the dialog as its start path.
        c.field->setText("/start/here");
        sandbox.fileDialogs.clear();
        sandbox.fileAnswer = {"/chosen/one"};
        c.button->click();
        ASSERT_EQ(sandbox.fileDialogs.size(), 1u);
        EXPECT_EQ(sandbox.fileDialogs[0].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(sandbox.fileDialogs[0].startPath, QString("/start/here"));
        EXPECT_EQ(sandbox.fileDialogs[0].kind, c.kind);
        EXPECT_EQ(c.field->text(), QString("/chosen/one"));
        // An empty answer list leaves the field holding the earlier choice.
        sandbox.fileAnswer = {};
        c.button->click();
        EXPECT_EQ(c.field->text(), QString("/chosen/one"));
    }
    // Called directly, the choice goes to the first checked editor.
    window.SetSendToIndex(9);
    sandbox.fileAnswer = {"/direct"};
    window.selectExternalClicked();
    EXPECT_EQ(window.m_pEditorPathEdit[9]->text(), QString("/direct"));

    // The default button resets only the visible page.
    window.m_pEditorPathEdit[11]->setText("/x");
    // Path row 0 belongs to the page of tab 0, so the reset on tab 1 must leave it alone.
    window.m_pPathEdit[0]->setText("/y");
    window.m_pDefaultButton->click();
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(window.m_pEditorPathEdit[i]->text().isEmpty()) << i;
    // The reset also restores labels: editor 5 returns to "---" and editor 2 to its preset name.
    EXPECT_EQ(window.m_pEditorCheckBox[5]->text(), QString("---"));
    EXPECT_EQ(window.m_pEditorCheckBox[2]->text(), QString("Bildbearbeiter LR4"));
    EXPECT_EQ(window.m_pPathEdit[0]->text(), QString("/y"));
}

TEST(OptionsWindow, PreviewButtonsExcludeEachOther)
{
    OptionsSandbox sandbox;
    HDROptionsWindow window(nullptr);
    window.show();
    // Choosing Original disables the size spin box, and Fast does the same while unchecking
    // Original.
    window.m_pPreviewSizeOriginalButton->click();
    EXPECT_TRUE(window.m_pPreviewSizeOriginalButton->isChecked());
    EXPECT_FALSE(window.m_pPreviewSizeSpinBox->isEnabled());
    window.m_pPreviewSizeFastButton->click();
    EXPECT_FALSE(window.m_pPreviewSizeOriginalButton->isChecked());
    EXPECT_TRUE(window.m_pPreviewSizeFastButton->isChecked());
    EXPECT_FALSE(window.m_pPreviewSizeSpinBox->isEnabled());
    // Clicking the checked Fast button unchecks it, leaving neither button checked and the spin
    // box enabled again.
    window.m_pPreviewSizeFastButton->click();
    EXPECT_TRUE(window.m_pPreviewSizeSpinBox->isEnabled());
}

TEST(OptionsWindow, QualityPreviewAndSampleRate)
{
    OptionsSandbox sandbox;
    HDROptionsWindow window(nullptr);
    EXPECT_EQ(window.m_pQualityLabel->size(), QSize(101, 101));
    {
        const QImage image = window.m_pQualityLabel->pixmap().toImage();
        // The side is 101 scaled by (value/199 × 0.55 + 0.4); at 99 the factor is about 0.6736,
        // and 101 × 0.6736 truncates to 68, while value 1 gives 40.68, which truncates to 40.
        ASSERT_EQ(image.size(), QSize(int(101 * (99.0f / 199.0f * 0.55f + 0.4f)), int(101 * (99.0f / 199.0f * 0.55f + 0.4f))));
        // The corner holds the background colour and the centre is white.
        EXPECT_EQ(image.pixel(0, 0), 0xFF2E2E2Eu);
        EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), 0xFFFFFFFFu);
    }
    window.m_pQualitySlider->InnerSlider()->setValue(1);
    // At the lowest quality with superquadric 100, every pixel of the 40×40 preview is white.
    window.m_pSuperquadricSlider->InnerSlider()->setValue(100);
    {
        const QImage image = window.m_pQualityLabel->pixmap().toImage();
        ASSERT_EQ(image.size(), QSize(40, 40));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(image.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
    }
    window.m_pQualitySlider->InnerSlider()->setValue(200);
    // 95 is what the formula gives for 199: 0.95 × 101 = 95.95, truncated.
    EXPECT_EQ(window.m_pQualityLabel->pixmap().size(), QSize(95, 95));

    window.show();
    // Sample-rate buttons 4 and 5 exist but are hidden and flat.
    EXPECT_TRUE(window.m_pSampleRateButton[4]->isHidden());
    EXPECT_TRUE(window.m_pSampleRateButton[5]->isHidden());
    EXPECT_TRUE(window.m_pSampleRateButton[4]->isFlat());
    window.m_pSampleRateButton[2]->click();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(window.m_pSampleRateButton[i]->isChecked(), i == 2) << i;
    // Unlike the editor boxes, clicking the checked sample-rate button leaves it checked.
    window.m_pSampleRateButton[2]->click();
    EXPECT_TRUE(window.m_pSampleRateButton[2]->isChecked());
}

TEST(OptionsWindow, LuminancePresetsAndCoupledSliders)
{
    OptionsSandbox sandbox;
    HDROptionsWindow window(nullptr);
    ASSERT_EQ(window.m_pLuminancePresetsComboBox->count(), 4);
    const char* names[] = {"Benutzer", "Linear", "SDTV", "HDTV"};
    // The item data does not follow the combo order: SDTV carries 3 and HDTV carries 2.
    const int data[] = {-1, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(window.m_pLuminancePresetsComboBox->itemText(i), QString(names[i]));
        EXPECT_EQ(window.m_pLuminancePresetsComboBox->itemData(i).toInt(), data[i]);
    }
    // The wheel pointer and colour pixmap key are saved so that each case can check that neither
    // is rebuilt.
    const unsigned int* wheel = window.colorWheelImage();
    ASSERT_NE(wheel, nullptr);
    const qint64 colourKey = window.m_pLuminanceColorLabel->pixmap().cacheKey();

    // preset and move go through signals, so coupling and preset updates run; set uses
    // SetValueSilent to place values without triggering either.
    auto preset = [&](int index) { window.m_pLuminancePresetsComboBox->setCurrentIndex(index); };
    auto move = [&](HDRSlider* s, int value) { s->InnerSlider()->setValue(value); };
    auto set = [&](int r, int g, int b) {
        window.m_pLuminanceRSlider->SetValueSilent(r);
        window.m_pLuminanceGSlider->SetValueSilent(g);
        window.m_pLuminanceBSlider->SetValueSilent(b);
    };
    struct Case { const char* what; std::function<void()> action; std::array<int, 3> sliders; int combo; };
    // The expected numbers fit a rule where moving one slider rescales the other two to fill 100
    // in their previous ratio: green to 50 from 33/33/33 gives 25/25, blue to 0 from 60/20/20
    // gives 75/25, and any manual move returns the combo to Benutzer.
    const Case cases[] = {
        {"HDTV", [&] { preset(3); }, {21, 72, 7}, 3},
        {"SDTV", [&] { preset(2); }, {30, 59, 11}, 2},
        {"Linear", [&] { preset(1); }, {33, 33, 33}, 1},
        {"red to 100", [&] { set(0, 0, 0); move(window.m_pLuminanceRSlider, 100); }, {100, 0, 0}, 0},
        {"green to 50", [&] { preset(1); move(window.m_pLuminanceGSlider, 50); }, {25, 50, 25}, 0},
        {"blue to 0", [&] { set(60, 20, 20); move(window.m_pLuminanceBSlider, 0); }, {75, 25, 0}, 0},
        {"Benutzer chosen", [&] { preset(1); set(10, 20, 30); preset(0); }, {10, 20, 30}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The grey preview must be redrawn by every case except choosing Benutzer, which the
        // condition below leaves out.
        const qint64 greyKey = window.m_pLuminanceGrayLabel->pixmap().cacheKey();
        c.action();
        EXPECT_EQ(Weights(window), c.sliders);
        EXPECT_EQ(window.m_pLuminancePresetsComboBox->currentIndex(), c.combo);
        if (c.combo != 0 || std::string(c.what) != "Benutzer chosen") {
            EXPECT_NE(window.m_pLuminanceGrayLabel->pixmap().cacheKey(), greyKey);
        }
        EXPECT_EQ(window.colorWheelImage(), wheel);
        EXPECT_EQ(window.m_pLuminanceColorLabel->pixmap().cacheKey(), colourKey);
    }
}

TEST(OptionsWindow, FileFormatAndAutomaticsPages)
{
    OptionsSandbox sandbox;
    HDROptionsWindow window(nullptr);
    // The JPEG quality slider runs from 10 to 100 and defaults to 95.
    EXPECT_EQ(window.m_pFFjpgQualitySlider->minimum(), 10);
    EXPECT_EQ(window.m_pFFjpgQualitySlider->maximum(), 100);
    EXPECT_EQ(window.m_pFFjpgQualitySlider->GetDefaultValue(), 95);
    EXPECT_EQ(window.m_pFFjpgOptimizeCheckBox->text(), QString("Optimiertes Jpeg"));
    EXPECT_EQ(window.m_pFFjpgProgressiveCheckBox->text(), QString("Progressive Jpeg speichern"));
    const QStringList tif = {"nicht komprimiert", "Packbits", "Deflate", "LZW"};
    const QStringList png = {"nicht komprimiert", "png compress schnell", "png compress normal", "png compress maximal"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(window.m_pFFtifCompressionComboBox->itemText(i), tif[i]);
        EXPECT_EQ(window.m_pFFpngCompressionComboBox->itemText(i), png[i]);
    }
    EXPECT_EQ(window.m_pFFpngInterlaceCheckBox->text(), QString("Interlaced"));
    // 689 wide at least; as wide as the widest page's groups (the path group's), so every page is filled.
    for (QGroupBox* g : window.m_pFileFormatGroup) {
        EXPECT_GE(g->width(), 689);
        EXPECT_EQ(g->width(), window.m_pPathGroup->width());
        EXPECT_EQ(g->width(), window.m_pQualityGroup->width());
    }
    EXPECT_TRUE(window.m_pFirstImageGroup->isHidden());
    EXPECT_TRUE(window.m_pAutoUndoHDRpaintCheckBox->isHidden());
    EXPECT_TRUE(window.m_pAutoUndoColorModuleCheckBox->isHidden());
    EXPECT_EQ(window.m_pBatchRecsursiveCheckBox->text(),
              QString("im Bilddatenbrowser / Stapelverarbeitung 'Unterordner einbeziehen'' aktivieren"));

    // Every control of the two pages enables the apply button; the seam follows the live controls.
    std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"jpeg quality", [&] { window.m_pFFjpgQualitySlider->InnerSlider()->setValue(50); }},
        {"optimise", [&] { window.m_pFFjpgOptimizeCheckBox->toggle(); }},
        {"progressive", [&] { window.m_pFFjpgProgressiveCheckBox->toggle(); }},
        {"tiff", [&] { window.m_pFFtifCompressionComboBox->setCurrentIndex(1); }},
        {"png", [&] { window.m_pFFpngCompressionComboBox->setCurrentIndex(3); }},
        {"interlace", [&] { window.m_pFFpngInterlaceCheckBox->toggle(); }},
        {"first image", [&] { window.m_pAutoFirstImageComboBox->setCurrentIndex(0); }},
    };
    // Each automatics box becomes a separate change under the same trace label, toggled once.
    for (QCheckBox* box : {window.m_pResetGrainEngineCheckBox, window.m_pAutoInfoBoxCheckBox, window.m_pAutoUndoRAWCheckBox,
                           window.m_pAutoUndoStencilCheckBox, window.m_pAutoUndoSelectivePaintCheckBox,
                           window.m_pAutoRawDevOnImportCheckBox, window.m_pAutoSaveImagePreviewModeCheckBox,
                           window.m_pAutoSaveImageCropWindowCheckBox, window.m_pAutoPOIFullsizeCheckBox,
                           window.m_pBatchRecsursiveCheckBox, window.m_pBatchAutoLoadCheckBox,
                           window.m_pBatchAutoAddExtensionCheckBox, window.m_pAutoSafeBoxCheckBox})
        changes.emplace_back("automatics box", [box] { box->toggle(); });
    // All changes run on the same window, so the seam values read below reflect the state left by
    // the whole list.
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        window.m_pApplyButton->setEnabled(false);
        change();
        EXPECT_TRUE(window.m_pApplyButton->isEnabled());
    }
    // The window registers itself as the OptionsWindowServices instance that other code reads
    // options through.
    const OptionsWindowServices* seam = OptionsWindowServices::instance();
    ASSERT_EQ(seam, &window);
    // Quality 50 on the 10–100 slider gives position (50 − 10) / (100 − 10) = 40/90.
    EXPECT_FLOAT_EQ(seam->jpegQualityPosition(), 40.0f / 90.0f);
    // One toggle each leaves optimise, progressive and interlace true, so all three start
    // unchecked.
    EXPECT_TRUE(seam->jpegOptimize());
    EXPECT_TRUE(seam->jpegProgressive());
    EXPECT_EQ(seam->tiffCompressionIndex(), 1);
    EXPECT_EQ(seam->pngCompressionIndex(), 3);
    EXPECT_TRUE(seam->pngInterlaced());
    // The automatics list toggled the safety box once, which switches the queries off.
    EXPECT_FALSE(seam->securityQueriesEnabled());
    window.m_pGammaViewCheckBox->setChecked(true);
    EXPECT_TRUE(seam->viewGammaOption());
    window.m_pProgressBarComboBox->setCurrentIndex(2);
    EXPECT_EQ(seam->progressBarIndex(), 2);
    // The project writer asks whether to write its data pieces in parallel.
    window.m_pMultithreadCompressionCheckBox->setChecked(false);
    EXPECT_FALSE(seam->MultithreadCompression());
    window.m_pMultithreadCompressionCheckBox->setChecked(true);
    EXPECT_TRUE(seam->MultithreadCompression());
    // The point of interest asks whether switching it on leaves preview mode.
    window.m_pAutoPOIFullsizeCheckBox->setChecked(false);
    EXPECT_FALSE(seam->autoPoiFullsize());
    window.m_pAutoPOIFullsizeCheckBox->setChecked(true);
    EXPECT_TRUE(seam->autoPoiFullsize());
    // The two painters ask whether to store an undo point first, each from its own box.
    for (const bool stencil : {false, true}) {
        for (const bool selective : {false, true}) {
            window.m_pAutoUndoStencilCheckBox->setChecked(stencil);
            window.m_pAutoUndoSelectivePaintCheckBox->setChecked(selective);
            EXPECT_EQ(seam->autoUndoStencil(), stencil);
            EXPECT_EQ(seam->autoUndoSelectivePaint(), selective);
        }
    }
}

}  // namespace
