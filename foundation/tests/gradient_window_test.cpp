/*
 * Tests HDRGradientWindow, a dialog with 56 gradient preset buttons in seven rows of eight, a
 * close button and no help column. Open runs the window through the modal hook and expects act to
 * have hidden it. SelectedIndex then holds the index of the clicked preset, or -1. The last test
 * installs a MapTranslator while the windows are built and checks that each text was translated
 * under its own class context.
 */
#include "foundation/dialogs/hdr_gradient_window.h"

#include "info_main_window_fake.h"
#include "test_doubles.h"

#include "foundation/gui/hdr_slider.h"

#include "common/message_answer_hook.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Opens the window through the modal-run hook and lets act close it.
template <class Act>
void Open(HDRGradientWindow& window, Act act)
{
    MessageAnswerHook::ScopedModal scoped([&](QDialog* d) {
        d->show();
        act();
        // Each way of closing must hide the window before the hook returns its result.
        EXPECT_FALSE(d->isVisible());
        return d->result();
    });
    MessageAnswerHook::exec(&window);
}

}  // namespace

TEST(HDRGradientWindowTest, PresetButtons)
{
    InfoMainWindowFake main;
    HDRGradientWindow window;
    EXPECT_EQ(window.windowTitle(), QString("Select a Gradient Preset"));
    EXPECT_FALSE(window.hasInfoArea());
    ASSERT_EQ(window.PresetButtons().size(), 56);
    const QString tip = "<H4><p>Tooltip GradientButtonPreset auswählen</p></H4><p></p>";
    for (int i = 0; i < 56; ++i) {
        SCOPED_TRACE(i);
        QPushButton* b = window.PresetButtons()[i];
        EXPECT_EQ(b->size(), QSize(72, 72));
        EXPECT_EQ(b->toolTip(), tip);
        EXPECT_FALSE(b->icon().isNull());
        // Button i shows the theme icon with the one-based, two-digit number; for example, i = 0
        // gives "Gradient01".
        EXPECT_EQ(b->icon().pixmap(64).toImage(),
                  QIcon::fromTheme(QString::asprintf("Gradient%02d", i + 1)).pixmap(64).toImage());
    }
    // Pictures pairwise different.
    for (int i = 0; i < 56; ++i)
        for (int j = i + 1; j < 56; ++j)
            ASSERT_NE(window.PresetButtons()[i]->icon().pixmap(64).toImage(),
                      window.PresetButtons()[j]->icon().pixmap(64).toImage())
                << i << " " << j;

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // 7 rows of 8, row by row: same row, same top; next row below.
    for (int i = 0; i < 56; ++i) {
        const QRect r = window.PresetButtons()[i]->geometry();
        // The first button of i's row; for example, i = 13 gives (13 / 8) * 8 = 8.
        const QRect first = window.PresetButtons()[(i / 8) * 8]->geometry();
        EXPECT_EQ(r.top(), first.top()) << i;
        if (i % 8) {
            EXPECT_GT(r.left(), window.PresetButtons()[i - 1]->geometry().left()) << i;
        }
        if (i >= 8) {
            EXPECT_GT(r.top(), window.PresetButtons()[i - 8]->geometry().top()) << i;
        }
    }
    QPushButton* close = window.CloseButton();
    EXPECT_EQ(close->text(), QString("Schließen"));
    EXPECT_EQ(close->size(), QSize(106, 34));
    EXPECT_EQ(close->toolTip(), QString("<H4><p>Fenster schließen</p></H4><p></p>"));
    EXPECT_GT(close->geometry().top(), window.PresetButtons()[55]->geometry().top());
    window.hide();
}

TEST(HDRGradientWindowTest, ChoiceAndClosing)
{
    InfoMainWindowFake main;
    main.action.setChecked(true);
    main.dock->show();
    HDRGradientWindow window;

    // Clicking a preset records its index and closes the window.
    Open(window, [&] { QTest::mouseClick(window.PresetButtons()[8 + 2], Qt::LeftButton); });
    EXPECT_EQ(window.SelectedIndex(), 10);   // third button of the second row

    Open(window, [&] {
        EXPECT_EQ(window.SelectedIndex(), -1);   // every show starts without a choice
        QTest::mouseClick(window.CloseButton(), Qt::LeftButton);
    });
    EXPECT_EQ(window.SelectedIndex(), -1);

    // Closing the window directly leaves no choice, just as the close button does.
    Open(window, [&] { window.close(); });
    EXPECT_EQ(window.SelectedIndex(), -1);

    // No help column: the main window's information switch and dock are left alone.
    EXPECT_TRUE(main.infoActionSets.empty());
    EXPECT_TRUE(main.externalShows.empty());
    EXPECT_TRUE(main.action.isChecked());
    EXPECT_TRUE(main.dock->isVisible());
}

// The texts are looked up in the window classes' own translation contexts.
TEST(HDRGradientWindowTest, TextsTranslateInTheirClassContexts)
{
    MapTranslator translator;
    translator.entries[{"HDRGradientWindow", "Select a Gradient Preset"}] = "Pick";
    translator.entries[{"HDRGradientWindow", "Schließen"}] = "Close";
    translator.entries[{"HDRGradientWindow", "Fenster schließen"}] = "Close the window";
    translator.entries[{"HDRGradientWindow", "Tooltip GradientButtonPreset auswählen"}] = "Apply";
    translator.entries[{"HDRInfoDialog", "Informationen"}] = "Information";
    translator.entries[{"HDRSlider", "%"}] = "pct";
    // The translator is removed before any check. The expected texts therefore prove the lookups
    // happened while the objects were being built.
    QCoreApplication::installTranslator(&translator);
    HDRGradientWindow window;
    HDRInfoDialog tool;
    tool.createInfoArea();
    HDRSlider percent(nullptr, "Deckkraft", "", "", false);
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(window.windowTitle(), QString("Pick"));
    EXPECT_EQ(window.CloseButton()->text(), QString("Close"));
    EXPECT_EQ(window.CloseButton()->toolTip(), QString("<H4><p>Close the window</p></H4><p></p>"));
    EXPECT_EQ(window.PresetButtons()[0]->toolTip(), QString("<H4><p>Apply</p></H4><p></p>"));
    EXPECT_EQ(tool.infoButton()->toolTip(), QString("<H4><p>Information</p></H4><p></p>"));
    // The slider's "%" unit label is looked up in the HDRSlider context.
    EXPECT_EQ(percent.UnitLabel()->text(), QString("pct"));
}
