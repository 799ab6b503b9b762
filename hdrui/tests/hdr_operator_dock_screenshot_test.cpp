// The HDR operator dock on a real display, in each shipped language: only its preset group shows, the preset
// combo holds the translated name of the first preset in full, and an English or French dock shows no German;
// for an image from a host the send-back and cancel buttons show above the presets. Checked by simple
// properties of the widgets and of the grab.

#include "hdr_operator_dock_test_support.h"

#include "common/tests/screenshot_support.h"
#include "resources/icon_theme.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The program's translation into one shipped language, installed while it lives.
class ScopedLanguage
{
public:
    explicit ScopedLanguage(const char* locale)
    {
        m_bLoaded = m_Translator.load(QCoreApplication::applicationDirPath() + QStringLiteral("/translations/hdrondrel_") +
                                      QLatin1String(locale) + QStringLiteral(".qm"));
        if (m_bLoaded)
            QCoreApplication::installTranslator(&m_Translator);
    }
    ~ScopedLanguage() { QCoreApplication::removeTranslator(&m_Translator); }
    bool loaded() const { return m_bLoaded; }

private:
    QTranslator m_Translator;
    bool m_bLoaded = false;
};

struct Language
{
    const char* locale;
    const char* title;
    const char* presetGroup;
    const char* firstPreset;
};

TEST(HDROperatorDockScreenshot, ShowsTheTranslatedPresetGroupOnly)
{
    Resources::selectIconTheme();
    const Language languages[] = {{"de_DE", "HDR-Algorithmen", "HDR-Voreinstellungen", "Durchschnitt"},
                                  {"en_GB", "HDR algorithms", "HDR presets", "Average"},
                                  {"fr_FR", "Algorithmes HDR", "Préréglages HDR", "Moyenne"}};
    for (const Language& language : languages) {
        SCOPED_TRACE(language.locale);
        const ScopedLanguage translation(language.locale);
        ASSERT_TRUE(translation.loaded());
        {
            DockUnderTest d;
            HDROperatorDockWidget& dock = d.dock();
            const QImage shot = ShowAndGrab(&dock, QStringLiteral("hdr_operator_dock_") + language.locale);
            EXPECT_EQ(shot.width(), 282);
            EXPECT_EQ(shot.height(), 90);
            EXPECT_EQ(dock.windowTitle(), QString::fromUtf8(language.title));

            // The one group shown, with its translated title and first preset.
            QGroupBox* shown = nullptr;
            for (QGroupBox* group : dock.findChildren<QGroupBox*>())
                if (group->isVisible()) {
                    EXPECT_EQ(shown, nullptr) << group->title().toStdString();
                    shown = group;
                }
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->title(), QString::fromUtf8(language.presetGroup));
            GUI::CComboBox* presets = dock.PresetComboBox();
            EXPECT_TRUE(presets->isVisible());
            EXPECT_EQ(presets->currentText(), QString::fromUtf8(language.firstPreset));
            EXPECT_LT(presets->fontMetrics().horizontalAdvance(presets->currentText()), presets->width() - 30);
            for (int i = 0; i < presets->count(); ++i)
                EXPECT_FALSE(presets->itemText(i).startsWith(QStringLiteral("HDR Preset"))) << i;
            EXPECT_FALSE(dock.OperatorList()->isVisible());

            // The combo and the group frame are drawn inside the dock's picture.
            const QRect combo(presets->mapTo(&dock, QPoint(0, 0)), presets->size());
            EXPECT_TRUE(HasDetail(shot, combo));
            EXPECT_TRUE(shot.rect().contains(combo));
        }
    }
}

// An image handed over by a host's filter: the dock grows by the send-back and cancel buttons, which show
// their translated texts above the presets, and the presets stay in sight.
TEST(HDROperatorDockScreenshot, ShowsTheHostButtonsAboveThePresets)
{
    Resources::selectIconTheme();
    struct Host
    {
        const char* locale;
        const char* sendBack;
        const char* cancel;
    };
    const Host languages[] = {{"de_DE", "Export -> Photoshop", "Abbrechen"},
                              {"en_GB", "Export -> Photoshop", "Cancel"},
                              {"fr_FR", "Exporter -> Photoshop", "Annuler"}};
    for (const Host& language : languages) {
        SCOPED_TRACE(language.locale);
        const ScopedLanguage translation(language.locale);
        ASSERT_TRUE(translation.loaded());
        {
            DockUnderTest d;
            HDROperatorDockWidget& dock = d.dock();
            dock.SetImportApplication(QStringLiteral("Photoshop"), QStringLiteral("FILTER"));
            const QImage shot = ShowAndGrab(&dock, QStringLiteral("hdr_operator_dock_host_") + language.locale);
            EXPECT_EQ(shot.width(), 282);
            EXPECT_EQ(shot.height(), 90 + 46 + 36 + 2 * 5);

            std::vector<QPushButton*> shown;
            for (QPushButton* button : dock.findChildren<QPushButton*>())
                if (button->isVisible())
                    shown.push_back(button);
            ASSERT_EQ(shown.size(), 2u);
            std::sort(shown.begin(), shown.end(), [&dock](QPushButton* a, QPushButton* b) {
                return a->mapTo(&dock, QPoint(0, 0)).y() < b->mapTo(&dock, QPoint(0, 0)).y();
            });
            EXPECT_EQ(shown[0]->text().trimmed(), QString::fromUtf8(language.sendBack));
            EXPECT_EQ(shown[1]->text().trimmed(), QString::fromUtf8(language.cancel));

            // Both buttons and the preset combo below them are drawn whole inside the dock's picture.
            GUI::CComboBox* presets = dock.PresetComboBox();
            ASSERT_TRUE(presets->isVisible());
            const QRect combo(presets->mapTo(&dock, QPoint(0, 0)), presets->size());
            for (QPushButton* button : shown) {
                const QRect area(button->mapTo(&dock, QPoint(0, 0)), button->size());
                EXPECT_TRUE(shot.rect().contains(area));
                EXPECT_TRUE(HasDetail(shot, area));
                EXPECT_LT(area.bottom(), combo.top());
            }
            EXPECT_TRUE(shot.rect().contains(combo));
            EXPECT_TRUE(HasDetail(shot, combo));
        }
    }
}

}  // namespace
