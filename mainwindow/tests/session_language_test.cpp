// The whole program in an English session shows no German where texts used to slip past the translation: the
// tool tips of the post-processing dock's expert lists (their buttons and every entry's description) and the
// lines of the progress window while a project is saved.
#include "hdr_main_window.h"
#include "mainwindow_test_support.h"

#include "common/message_answer_hook.h"
#include "engine/core/progress.h"
#include "foundation/gui/hdr_collapsible.h"
#include "model/exposure_series.h"
#include "postprocessing/dock/post_processing_dock.h"

#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Words of the German texts that were seen in English sessions.
const char* const kGermanWords[] = {"wird", "Belichtung", "gewählte", "aktivieren"};

// The German words text contains.
QStringList GermanIn(const QString& text)
{
    QStringList found;
    for (const char* word : kGermanWords)
        if (text.contains(QString::fromUtf8(word))) found << QString::fromUtf8(word);
    return found;
}

}  // namespace

TEST(SessionLanguage, EnglishSessionShowsNoGermanInExpertTipsOrSaveProgress)
{
    EnsureProgramEngineInitialised();
    ScopedLanguage english("en_GB");
    ASSERT_TRUE(english.loaded());
    MessageAnswerHook::Scoped boxes([](const MessageBoxRequest&) { return QMessageBox::No; });
    QTemporaryDir folder;
    const QString image = WriteTestPhoto(folder.path());
    ASSERT_FALSE(image.isEmpty());
    HDRMainWindow window(0, image, QStringLiteral("Test OS"));
    ASSERT_NE(window.exposureSeries(), nullptr);
    HDRPostProcessingDockWidget* dock = window.postProcessingDock();
    ASSERT_NE(dock, nullptr);

    // Every tool tip of the two list groups, and the description each entry shows while the mouse is on it.
    QStringList german;
    int tips = 0;
    int entries = 0;
    for (HDRCollapsible* group : dock->findChildren<HDRCollapsible*>()) {
        auto lists = group->findChildren<QListWidget*>();
        if (lists.isEmpty()) continue;
        for (QWidget* widget : group->findChildren<QWidget*>()) {
            const QString tip = widget->toolTip();
            if (tip.isEmpty()) continue;
            ++tips;
            for (const QString& word : GermanIn(tip))
                german << QStringLiteral("%1 \"%2\": %3").arg(widget->objectName(), tip, word);
        }
        for (QListWidget* list : lists) {
            for (int row = 0; row < list->count(); ++row) {
                QListWidgetItem* item = list->item(row);
                emit list->itemEntered(item);
                ++entries;
                for (const QString& word : GermanIn(list->toolTip()))
                    german << QStringLiteral("%1: %2").arg(item->text(), word);
            }
        }
    }
    EXPECT_GT(tips, 7);      // the seven importance buttons at least
    EXPECT_GT(entries, 100);
    EXPECT_TRUE(german.isEmpty()) << german.join(QLatin1Char('\n')).toStdString();

    // The progress lines of a project save.
    HDRProgressTestSink sink;
    const QString project = folder.path() + QStringLiteral("/session.tessaroProject");
    ASSERT_TRUE(window.saveProjectTo(project));
    QStringList lines;
    for (const HDRProgressTestSink::Record& record : sink.records())
        if (!record.message.text.isEmpty()) lines << record.message.text;
    EXPECT_FALSE(lines.isEmpty());
    QStringList germanLines;
    for (const QString& line : lines)
        if (!GermanIn(line).isEmpty()) germanLines << line;
    EXPECT_TRUE(germanLines.isEmpty()) << germanLines.join(QLatin1Char('\n')).toStdString();
}
