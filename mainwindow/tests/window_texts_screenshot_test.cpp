// Texts of the program's windows on a real display, under the program's style sheet and in each shipped
// language: no button or label cuts its text off, the option pages lay their groups out alike, and the fonts
// windows give their captions and titles survive the style sheet. Checked by simple properties of the
// widgets and their grabs.
#include "hdr_main_window.h"
#include "mainwindow_test_support.h"

#include "common/message_answer_hook.h"
#include "foundation/dialogs/hdr_shortcut_window.h"
#include "hdrui/hdr_rawformat_window.h"
#include "options/hdr_options_window.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "postprocessing/presets/hdr_presets_dock_widget.h"
#include "views/geometry/geometry_painter.h"
#include "views/srcompare/sr_compare_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

QString ScreenshotPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(TESSARO_SCREENSHOT_DIR));
    return QStringLiteral(TESSARO_SCREENSHOT_DIR "/") + name;
}

QImage Grab(QWidget* window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

int WidestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Every shown button, one-line label and combo box of root whose text (for a combo box, the chosen entry's) is
// wider than the room its widget gives it.
QStringList ClippedTexts(QWidget* root)
{
    QStringList clipped;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        QString text;
        int room = 0;
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            text = combo->currentText();
            if (text.isEmpty()) continue;
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            option.frame = combo->hasFrame();
            room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            // Wrapped and rich texts lay themselves out in the room they get.
            if (text.isEmpty() || label->wordWrap() || Qt::mightBeRichText(text)) continue;
            room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
            text.remove(QLatin1Char('&'));
            if (text.isEmpty()) continue;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text;
            option.icon = button->icon();
            option.iconSize = button->iconSize();
            QStyle::SubElement contents;
            if (qobject_cast<QPushButton*>(button))
                contents = QStyle::SE_PushButtonContents;
            else if (qobject_cast<QCheckBox*>(button))
                contents = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton*>(button))
                contents = QStyle::SE_RadioButtonContents;
            else
                continue;   // tool buttons size themselves to their text
            room = button->style()->subElementRect(contents, &option, button).width();
            if (!button->icon().isNull() && contents == QStyle::SE_PushButtonContents)
                room -= button->iconSize().width() + 4;
        } else {
            continue;
        }
        const int width = WidestLine(QFontMetrics(w->font()), text);
        if (width > room)
            clipped << QStringLiteral("%1 \"%2\": text %3 px, room %4 px")
                           .arg(QString::fromLatin1(w->metaObject()->className()), text)
                           .arg(width)
                           .arg(room);
    }
    return clipped;
}

// The clipped texts of root with each entry of each shown combo box chosen in turn (signals blocked, the choice
// put back).
QStringList ClippedComboEntries(QWidget* root)
{
    QStringList clipped;
    for (QComboBox* combo : root->findChildren<QComboBox*>()) {
        if (!combo->isVisible()) continue;
        const QSignalBlocker blocker(combo);
        const int chosen = combo->currentIndex();
        for (int i = 0; i < combo->count(); ++i) {
            combo->setCurrentIndex(i);
            for (const QString& text : ClippedTexts(combo->parentWidget()))
                if (text.startsWith(QLatin1String(combo->metaObject()->className())) && !clipped.contains(text))
                    clipped << text;
        }
        combo->setCurrentIndex(chosen);
    }
    return clipped;
}

struct Language
{
    const char* locale;
    const char* browserButton;   // the browser button of the shortcut and camera list windows
};
const Language kLanguages[] = {
    {"de_DE", "im Browser öffnen"}, {"en_GB", "Open in browser"}, {"fr_FR", "Ouvrir en HTML"}};

// Shows a modal window of the program through the modal hook, runs check on it, saves its grab, closes it.
template <typename Check>
void WithModalWindowShown(QDialog* window, const QString& grabName, Check check)
{
    MessageAnswerHook::ScopedModal hook([&](QDialog* dialog) {
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QTest::qWait(100);
        check(dialog);
        Grab(dialog).save(ScreenshotPath(grabName));
        dialog->hide();
        return int(QDialog::Rejected);
    });
    MessageAnswerHook::exec(window);
}

TEST(WindowTextsScreenshot, ButtonsAndLabelsShowTheirWholeTextInEveryLanguage)
{
    EnsureProgramEngineInitialised();
    MessageAnswerHook::Scoped boxes([](const MessageBoxRequest&) { return QMessageBox::No; });
    QTemporaryDir folder;
    const QString photo = WriteTestPhoto(folder.path());   // opened, so the docks are shown
    ASSERT_FALSE(photo.isEmpty());
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.locale);
        ScopedLanguage translation(language.locale);
        ASSERT_TRUE(translation.loaded());
        HDRMainWindow window(0, photo, QStringLiteral("Test OS"));
        ASSERT_NE(window.shortcutWindow(), nullptr);
        ASSERT_NE(window.optionsWindow(), nullptr);

        WithModalWindowShown(window.shortcutWindow(), QStringLiteral("shortcuts-%1.png").arg(language.locale),
                             [&](QDialog* dialog) {
                                 EXPECT_EQ(window.shortcutWindow()->BrowserButton()->text(),
                                           QString::fromUtf8(language.browserButton));
                                 const QStringList clipped = ClippedTexts(dialog);
                                 EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();
                             });

        auto* rawformat = window.findChild<HDRRawformatWindow*>(QStringLiteral("Rawformat window"));
        ASSERT_NE(rawformat, nullptr);
        WithModalWindowShown(rawformat, QStringLiteral("rawformat-%1.png").arg(language.locale), [&](QDialog* dialog) {
            EXPECT_EQ(rawformat->BrowserButton()->text(), QString::fromUtf8(language.browserButton));
            EXPECT_TRUE(rawformat->MakerLabel()->isVisible());
            const QStringList clipped = ClippedTexts(dialog);
            EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();
        });

        HDROptionsWindow* options = window.optionsWindow();
        auto* tabs = options->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        // Each page with the window's own buttons below it.
        WithModalWindowShown(options, QStringLiteral("options-%1.png").arg(language.locale), [&](QDialog* dialog) {
            for (int page = 0; page < tabs->count(); ++page) {
                SCOPED_TRACE(tabs->tabText(page).toStdString());
                tabs->setCurrentIndex(page);
                QTest::qWait(50);
                const QStringList clipped = ClippedTexts(dialog) + ClippedComboEntries(tabs->currentWidget());
                EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();
                Grab(options).save(ScreenshotPath(QStringLiteral("options-%1-page%2.png").arg(language.locale).arg(page)));
            }
        });

        // The docks of the main window: the post-processing dock in both its modes, and the presets dock with a
        // three-digit count on every category button (the most a user's presets are likely to reach).
        window.resize(1920, 1080);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        HDRPostProcessingDockWidget* dock = window.postProcessingDock();
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(dock->isVisible()) << "the photo on the command line shows the docks";
        for (QPushButton* mode : {dock->FinishModeButton(), dock->ExpertModeButton()}) {
            SCOPED_TRACE(mode->text().toStdString());
            mode->click();
            QTest::qWait(50);
            EXPECT_TRUE(dock->POIButton()->isVisible());
            EXPECT_EQ(dock->SelectivePainterOpenButton()->isVisible(), mode == dock->FinishModeButton());
            const QStringList clipped = ClippedTexts(dock);
            EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();
        }
        HDRPresetsDockWidget* presets = window.presetsDock();
        ASSERT_NE(presets, nullptr);
        ASSERT_GE(presets->FilterButtons().size(), 12);
        for (_QPushButton* button : presets->FilterButtons()) {
            button->setText(button->text().section(QLatin1Char(':'), 0, 0) + QStringLiteral(": 888"));
            EXPECT_TRUE(button->isVisible()) << button->text().toStdString();
        }
        QTest::qWait(50);
        const QStringList clipped = ClippedTexts(presets);
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();
        Grab(&window).save(ScreenshotPath(QStringLiteral("docks-%1.png").arg(language.locale)));
        window.hide();
    }
}

// Every shown group of every option page reaches from the page's left to its right edge (the tab pane's, as
// wide as the widest page), so no page ends in a ragged column.
TEST(WindowTextsScreenshot, OptionGroupsFillTheirPage)
{
    EnsureProgramEngineInitialised();
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    HDROptionsWindow* options = window.optionsWindow();
    ASSERT_NE(options, nullptr);
    auto* tabs = options->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    QStringList seen;
    WithModalWindowShown(options, QStringLiteral("options-groups.png"), [&](QDialog*) {
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QTest::qWait(50);
            QWidget* current = tabs->currentWidget();
            QWidget* pane = current->parentWidget();
            ASSERT_NE(pane, nullptr);
            SCOPED_TRACE(tabs->tabText(page).toStdString());
            for (QGroupBox* group : current->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!group->isVisible()) continue;
                seen << group->title();
                // The page's one-pixel margin and the two pixels the pane keeps beside a page lie between them.
                const QRect inPane(group->mapTo(pane, QPoint(0, 0)), group->size());
                const QRect room = pane->contentsRect();
                EXPECT_LE(inPane.left(), room.left() + 3) << group->title().toStdString();
                EXPECT_GE(inPane.right(), room.right() - 3)
                    << group->title().toStdString() << ": ends at " << inPane.right() << " of " << room.right();
            }
        }
    });
    // The groups that were sized apart from the others are among those compared.
    for (const char* title : {"Standardpfade", "Sprache", "Qualität", "Luminanzkonvertierung"})
        EXPECT_TRUE(seen.contains(QString::fromUtf8(title))) << title;
}

// The rows of area in image that differ from the area's most common colour ("ink"): their count and whether
// the lowest of them is one long line (an underline) across at least three quarters of the inked width.
struct SInk
{
    int rows = 0;
    bool underlined = false;
};

SInk InkOf(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    auto ink = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return std::abs(qRed(p) - qRed(ground)) + std::abs(qGreen(p) - qGreen(ground)) +
                   std::abs(qBlue(p) - qBlue(ground)) > 120;
    };
    int top = -1, bottom = -1, left = inside.right(), right = inside.left();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (ink(x, y)) {
                if (top < 0) top = y;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    SInk result;
    if (top < 0) return result;
    result.rows = bottom - top + 1;
    int run = 0, longest = 0;
    for (int x = left; x <= right; ++x) {
        run = ink(x, bottom) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    result.underlined = longest * 4 >= (right - left + 1) * 3;
    return result;
}

QRect RectInWindow(QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

TEST(WindowTextsScreenshot, CaptionAndTitleFontsSurviveTheStyleSheet)
{
    EnsureProgramEngineInitialised();
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The before/after window's captions: 20 pt Arial.
    CSRCompareWindow* compare = window.srCompareWindow();
    ASSERT_NE(compare, nullptr);
    QLabel* caption = compare->InfoArea()->LeftCaption();
    caption->setText(QStringLiteral("HHHH"));
    compare->resize(900, 600);
    compare->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(compare));
    QTest::qWait(200);
    EXPECT_EQ(QFontInfo(caption->font()).pointSize(), 20);
    QFont twenty(QStringLiteral("Arial"));
    twenty.setPointSize(20);
    const int capital = QFontMetrics(twenty).tightBoundingRect(QStringLiteral("H")).height();
    const QImage compareGrab = Grab(compare);
    compareGrab.save(ScreenshotPath(QStringLiteral("compare-captions.png")));
    const SInk captionInk = InkOf(compareGrab, RectInWindow(caption));
    EXPECT_GE(captionInk.rows, capital - 2) << "capital H of 20 pt: " << capital << " px";
    compare->hide();

    // The geometry painter's title: 1.5 times the window's font, underlined.
    CGeometryPainter* painter = window.geometryPainter();
    ASSERT_NE(painter, nullptr);
    QLabel* title = painter->TitleLabel();
    title->setText(QStringLiteral("HHHH"));
    painter->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(painter));
    QTest::qWait(200);
    EXPECT_TRUE(title->font().underline());
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), painter->font().pointSizeF() * 1.5);
    QFont larger = painter->font();
    larger.setPointSizeF(painter->font().pointSizeF() * 1.5);
    const int largerCapital = QFontMetrics(larger).tightBoundingRect(QStringLiteral("H")).height();
    const QImage painterGrab = Grab(painter);
    painterGrab.save(ScreenshotPath(QStringLiteral("geometry-title.png")));
    const SInk titleInk = InkOf(painterGrab, RectInWindow(title));
    EXPECT_GE(titleInk.rows, largerCapital) << "capital H at 1.5 times: " << largerCapital << " px";
    EXPECT_TRUE(titleInk.underlined);
    painter->hide();
}

}  // namespace
