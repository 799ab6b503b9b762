// The RAW loading options window on a real (virtual) display, in each shipped language: four groups in one
// column above the bottom row, drawn with content, their texts in the session's language.
#include "common/tests/screenshot_support.h"
#include "grey_style.h"

#include "raw_development_window.h"

#include "engine/core/align_settings.h"
#include "resources/icon_theme.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Maps the widget's origin into `top`'s coordinates and keeps its size, giving the rectangle it
// covers in a grab of `top`. For example, a group at (12,40) inside a child placed at (0,30) gives
// a top-left of (12,70).
QRect In(const QWidget* w, const QWidget* top) { return QRect(w->mapTo(top, QPoint(0, 0)), w->size()); }

}  // namespace

TEST(RawDevelopmentWindowLook, FourGroupsInTheSessionsLanguage)
{
    // The icon theme is chosen before any window is built, so its buttons are constructed with
    // icons.
    Resources::selectIconTheme();
    GreyStyle style;
    QTemporaryDir data;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    // Anything the window reads or writes under the data home goes to a fresh temporary folder.
    // The old value is put back at the end.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    // Building the window writes its own MTB default into the engine, so the engine's value is
    // kept here and restored after all languages have run.
    const int mtb = MP_UI_GetAlignMTBSize();
    struct Language
    {
        const char* locale;
        const char* title;
        const char* groups[4];
    };
    // Titles are UTF-8 literals compared through `fromUtf8`, so accented texts such as
    // "Weißabgleich" match exactly.
    const Language languages[] = {
        {"de_DE", "RAW-Entwicklung", {"Skalierung", "Farbraum", "Weißabgleich", "RAW-Optionen"}},
        {"en_GB", "RAW development", {"Scaling", "Colour space", "White balance", "RAW options"}},
        {"fr_FR", "Développement RAW",
         {"Mise à l'échelle", "Espace colorimétrique", "Balance des blancs", "Options RAW"}},
    };
    // Object names in the top-to-bottom order the column check walks. Each entry lines up with the
    // same index in `groups`.
    const char* const groupNames[] = {"m_pScaleGroupBox", "m_pColorspaceGroupBox", "m_pWhiteBalanceGroupBox",
                                      "m_pRAWOptionsGroupBox"};
    // Filled by the de_DE pass. de_DE must stay first in `languages`, or the later passes compare
    // against an empty list and prove nothing.
    QStringList germanTexts;
    for (const Language& language : languages) {
        SCOPED_TRACE(language.locale);
        QTranslator translator;
        // The assertion ends the test if a language's catalogue is missing beside the test binary.
        ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() + QStringLiteral("/translations/hdrondrel_") +
                                    QLatin1String(language.locale) + QStringLiteral(".qm")));
        // Installed before the window is built, so the window's constructor translates its texts
        // with this catalogue.
        QCoreApplication::installTranslator(&translator);
        {
            HDRRAWDevelopmentWindow window;
            const QImage shot = ShowAndGrab(&window, QStringLiteral("raw_development_window_") + language.locale, 100);
            EXPECT_EQ(window.windowTitle(), QString::fromUtf8(language.title));

            // Holds the rectangle of the group above. Each later group must share its left edge
            // and start at or below its bottom. QRect::bottom() is top + height - 1, so touching
            // groups pass the check.
            QRect previous;
            for (int i = 0; i < 4; ++i) {
                QGroupBox* group = window.findChild<QGroupBox*>(QLatin1String(groupNames[i]));
                ASSERT_NE(group, nullptr);
                EXPECT_TRUE(group->isVisible());
                EXPECT_EQ(group->title(), QString::fromUtf8(language.groups[i]));
                const QRect r = In(group, &window);
                // The whole group must lie inside the grabbed image, not only partly, before its
                // pixels are checked for drawn content.
                EXPECT_TRUE(shot.rect().contains(r));
                EXPECT_TRUE(HasDetail(shot, r));
                if (i > 0) {
                    EXPECT_EQ(r.left(), previous.left());
                    EXPECT_GE(r.top(), previous.bottom());
                }
                previous = r;
            }
            // The bottom row lies under the column: the defaults button at its left, Continue at its right.
            const QRect reset = In(window.findChild<QPushButton*>(QStringLiteral("m_pDefaultButton")), &window);
            const QRect proceed = In(window.findChild<QPushButton*>(QStringLiteral("m_pContinueButton")), &window);
            // Strict comparisons: both buttons must start below the last group's bottom edge, not
            // level with it.
            EXPECT_GT(reset.top(), previous.bottom());
            EXPECT_GT(proceed.top(), previous.bottom());
            EXPECT_LT(reset.left(), proceed.left());
            EXPECT_TRUE(HasDetail(shot, proceed));
            // The de-ghost group is built but must stay hidden in this window. The pointer is used
            // unchecked, so a renamed group would crash here rather than fail.
            EXPECT_FALSE(window.findChild<QGroupBox*>(QStringLiteral("m_pDeGhostGroupBox"))->isVisible());

            // What a user reads: in English and French none of it is the German text.
            QStringList texts;
            // Gathers every visible text a user can read: group titles, check box texts, the white
            // balance rows that are not hidden, and the window title.
            for (QGroupBox* group : window.findChildren<QGroupBox*>())
                if (group->isVisible()) texts << group->title();
            for (QCheckBox* box : window.findChildren<QCheckBox*>())
                if (box->isVisible()) texts << box->text();
            QListWidget* list = window.findChild<QListWidget*>(QStringLiteral("m_pWhiteBalanceListWidget"));
            for (int row = 0; row < list->count(); ++row)
                if (!list->item(row)->isHidden()) texts << list->item(row)->text();
            texts << window.windowTitle();
            // The German pass only records its texts. Each other language fails on any text
            // identical to a German one, so a catalogue that leaves a string untranslated is
            // caught.
            if (QLatin1String(language.locale) == QLatin1String("de_DE"))
                germanTexts = texts;
            else
                for (const QString& text : texts) EXPECT_FALSE(germanTexts.contains(text)) << text.toStdString();
            // Closed before the scope ends so the window is hidden and torn down while its
            // translator is still installed.
            window.close();
        }
        // Removed so the next language's window is built with only its own catalogue installed.
        QCoreApplication::removeTranslator(&translator);
    }
    MP_UI_SetAlignMTBSize(mtb);
    qputenv("XDG_DATA_HOME", oldData);
}
