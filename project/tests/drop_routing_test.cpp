// Drops on the main window and reopening history entries.
#include "drop_routing.h"

#include "loading_test_support.h"
#include "message_interpreter.h"

#include "common/message_answer_hook.h"
#include "postprocessing/dock/presets_dock_services.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QSettings>

#include <functional>

#include "test_doubles.h"

#include <gtest/gtest.h>

namespace {

// Registers itself as the presets-dock instance while it lives and records each call; its
// destructor clears the instance, so only one can be in use at a time.
class LoadingPresets : public PresetsDockServices
{
public:
    LoadingPresets() { PresetsDockServices::setInstance(this); }
    ~LoadingPresets() override { PresetsDockServices::setInstance(nullptr); }
    void StopPreviewCalculation() override { calls << "StopPreviewCalculation"; }
    // QString::arg(bool) writes 1 or 0, which is why the expectations read
    // "RecalculatePresets(1)".
    void RecalculatePresets(bool onlySelected) override { calls << QStringLiteral("RecalculatePresets(%1)").arg(onlySelected); }
    QStringList calls;
};

// Spins the event loop in slices of up to 5 ms until at least ms milliseconds have passed, so
// timer-delayed work runs before the checks.
void RunEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Members are built in the order they are declared, so the recording loader exists before the
// interpreter and the routing that are given it.
class DropRoutingTest : public ::testing::Test
{
protected:
    LoadingFlagsGuard flags;
    LoadingStatistics statistics;
    LoadingProject project;
    LoadingWindow window;
    LoadingOptions options;
    RecordingLoading loading;
    CMessageInterpreter interpreter{loading};
    CDropRouting routing{loading, interpreter};
};

} // namespace

// dragEnterEvent is static. Both events start unaccepted, so the result shows the handler's own
// decision: URL data is taken, while plain text carrying the same path is not.
TEST_F(DropRoutingTest, DragEnterAcceptsUrlsOnly)
{
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/x/a.jpg")});
    QMimeData text;
    text.setText("/x/a.jpg");
    QDragEnterEvent withUrls(QPoint(1, 1), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent withText(QPoint(1, 1), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    withUrls.setAccepted(false);
    withText.setAccepted(false);
    CDropRouting::dragEnterEvent(&withUrls);
    CDropRouting::dragEnterEvent(&withText);
    EXPECT_TRUE(withUrls.isAccepted());
    EXPECT_FALSE(withText.isAccepted());
}

TEST_F(DropRoutingTest, DropKinds)
{
    // A real folder and a real folder with a .lif name are created because the routing tells them
    // apart on disk; the other dropped paths need not exist.
    const QString folder = ImageFolder() + "drop folder";
    const QString lifFolder = ImageFolder() + "f.lif";
    QDir().mkpath(folder);
    QDir().mkpath(lifFolder);
    struct Case
    {
        const char* what;
        QString path;
        QStringList projectCalls, windowCalls, loadCalls;
        const char* counter;
    };
    // Each case gives the dropped path, the calls expected on the project, window and loader
    // fakes, and the statistics counter that must rise by one (null for none). Both project
    // endings open with the save prompt, an add-on goes to importAddon, a folder sets the batch
    // source and then opens the series browser, and the upper-case "a.LIF" loads as an ordinary
    // image.
    const Case cases[] = {
        {"project", "/p/x.tessaroProject", {"openProject(/p/x.tessaroProject) prompt 1"}, {"ActivateAndRaise"}, {},
         "m_iDragDropLoadProject"},
        {"older project", "/p/x.zalmoProject", {"openProject(/p/x.zalmoProject) prompt 1"}, {"ActivateAndRaise"}, {},
         "m_iDragDropLoadProject"},
        {"add-on", "/p/p.onaddon", {}, {"ActivateAndRaise", "importAddon(/p/p.onaddon)"}, {}, nullptr},
        // A hand-over file that is not there (or is a folder) is told by name and read no further.
        {"hand-over file, not there", "/p/d.lif", {}, {"ActivateAndRaise"}, {}, nullptr},
        {"a folder named like a hand-over file", lifFolder, {}, {"ActivateAndRaise"}, {}, nullptr},
        {"folder", folder, {}, {"ActivateAndRaise", "setBatchSourcePath(" + folder + ")", "exposureSeriesBrowse"}, {},
         "m_iDragDropLoadFolder"},
        {"upper-case ending is an image", "/p/a.LIF", {}, {"ActivateAndRaise"},
         {"loadImage(/p/a.LIF, 1) rawdev 1 prompt 1"}, "m_iDragDropLoadImage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        project.calls.clear();
        window.calls.clear();
        loading.calls.clear();
        statistics.added.clear();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(c.path)});
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        // Both settings are set to 1 in every round, which is where "rawdev 1 prompt 1" in the
        // expected load call comes from.
        MP_UI_SetSavePrompt(1);
        MP_UI_SetRawDevOnImport(1);
        QStringList boxes;
        // Every box is answered Ok and its text kept, so a stray box in a case that expects none
        // makes the comparison fail.
        MessageAnswerHook::Scoped answer([&boxes](const MessageBoxRequest& request) {
            boxes << request.text;
            return QMessageBox::Ok;
        });
        StdoutCapture out;
        routing.dropEvent(&drop);
        // Without these 40 ms the delayed exposureSeriesBrowse call would not yet be in the
        // window's list.
        RunEvents(40);   // the folder's browser opens after a short delay
        const std::string log = out.text();
        // Every drop is accepted, whatever the path turns out to be.
        EXPECT_TRUE(drop.isAccepted());
        EXPECT_EQ(project.calls, c.projectCalls);
        EXPECT_EQ(window.calls, c.windowCalls);
        EXPECT_EQ(loading.calls, c.loadCalls);
        if (c.counter) {
            EXPECT_EQ(statistics.total(c.counter), 1);
        }
        // A hand-over file takes the interpreter's road (as a second start would), which names a missing one.
        const bool handOver = QString(c.what).startsWith("hand-over") || QString(c.what).contains("named like");
        EXPECT_EQ(log.find("Open .lif File: " + c.path.toStdString()), std::string::npos) << log;
        EXPECT_EQ(boxes, handOver ? QStringList{"Die Datei wurde nicht gefunden:\n" + c.path} : QStringList());
    }
}

TEST_F(DropRoutingTest, TwoFilesAndFilterMode)
{
    QList<MessageBoxRequest> boxes;
    MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
        boxes.append(r);
        return QMessageBox::No;
    });
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile("/x/a.jpg"), QUrl::fromLocalFile("/x/b.jpg")});
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    routing.dropEvent(&drop);
    // Two URLs give a single warning box, whose title, text, button and style sheet are fixed
    // here, and no load.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes[0].title, "Warnung");
    EXPECT_EQ(boxes[0].text, "Bitte nur eine Datei einladen.");
    EXPECT_EQ(boxes[0].rejectText, "Ok");
    EXPECT_EQ(boxes[0].styleSheet, "QPushButton{min-width:50px; min-height: 20px}");
    EXPECT_TRUE(loading.calls.isEmpty());

    // In filter mode a single file is refused with notice 1 and no box at all.
    project.filterMode = true;
    boxes.clear();
    QMimeData one;
    one.setUrls({QUrl::fromLocalFile("/x/a.jpg")});
    QDropEvent filtered(QPointF(1, 1), Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
    routing.dropEvent(&filtered);
    EXPECT_EQ(project.calls, QStringList{"notice 1"});
    EXPECT_TRUE(loading.calls.isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DropRoutingTest, HistoryBrowser)
{
    struct Case
    {
        const char* what;
        bool filter, postProcessing;
        QString choice;
        QStringList presetCalls;
        bool opened;
    };
    const QString entry = ImageFolder() + "hist_000000001.ini";
    {
        // The inner scope destroys QSettings, so the keys are in the file before historyShow reads
        // it.
        QSettings file(entry, QSettings::IniFormat);
        file.setValue("IsProject", true);
        file.setValue("ProjectPath", "/p/x.tessaroProject");
    }
    // Filter mode refuses with notice 3 and opens nothing; otherwise the view is opened and
    // counted. With post-processing checked the preview calculation is stopped, and the presets
    // are recalculated only when the view closes without a choice, since a chosen entry opens its
    // project instead.
    const Case cases[] = {
        {"filter mode", true, true, "", {}, false},
        {"closed without a choice while post-processing", false, true, "", {"StopPreviewCalculation", "RecalculatePresets(1)"}, true},
        {"closed without a choice otherwise", false, false, "", {}, true},
        {"an entry chosen: no recalculation here", false, true, entry, {"StopPreviewCalculation"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new LoadingPresets for each case, so its call list starts empty and the dock instance
        // is registered afresh.
        LoadingPresets presets;
        project.filterMode = c.filter;
        project.calls.clear();
        window.calls.clear();
        statistics.added.clear();
        window.postProcessingChecked = c.postProcessing;
        window.historyChoice = c.choice;
        routing.historyShow();
        EXPECT_EQ(presets.calls, c.presetCalls);
        EXPECT_EQ(window.calls.contains("execHistoryView"), c.opened);
        EXPECT_EQ(statistics.total("m_iHistoryBrowserOpened"), c.opened ? 1 : 0);
        if (c.filter) {
            EXPECT_EQ(project.calls, QStringList{"notice 3"});
        }
        if (!c.choice.isEmpty()) {
            EXPECT_EQ(project.calls, QStringList{"openProject(/p/x.tessaroProject) prompt 1"});
        }
    }
}

TEST_F(DropRoutingTest, HistoryEntries)
{
    struct Case
    {
        const char* what;
        QMap<QString, QVariant> keys;
        QStringList projectCalls, loadCalls;
    };
    // Image entries give their ImagePath_ keys, numbered with five digits from 0, to
    // loadExposureLatitude in order; a project entry without ProjectPath opens with an empty path.
    // In the last case an Images count of 2147483647 with one path key expects that path and a
    // single empty string, so the stored count does not set the list's length.
    const Case cases[] = {
        {"image entry", {{"IsProject", false}, {"Images", 2}, {"ImagePath_00000", "/x/a.jpg"}, {"ImagePath_00001", "/x/b b.jpg"}},
         {}, {"loadExposureLatitude([/x/a.jpg, /x/b b.jpg], 1) prompt 1"}},
        {"project entry", {{"IsProject", true}, {"ProjectPath", "/p/x.tessaroProject"}},
         {"openProject(/p/x.tessaroProject) prompt 1"}, {}},
        {"project entry without a path asks for one", {{"IsProject", true}}, {"openProject() prompt 1"}, {}},
        {"no images", {{"IsProject", false}, {"Images", 0}}, {}, {"loadExposureLatitude([], 1) prompt 1"}},
        {"a damaged count walks only the keys there are",
         {{"Images", 2147483647}, {"ImagePath_00000", "/x/a.jpg"}}, {}, {"loadExposureLatitude([/x/a.jpg, ], 1) prompt 1"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new file for each case, numbered from 1, so keys written for an earlier case cannot
        // leak into a later one.
        const QString path = ImageFolder() + QStringLiteral("entry_%1.ini").arg(++n);
        {
            QSettings file(path, QSettings::IniFormat);
            for (auto it = c.keys.begin(); it != c.keys.end(); ++it) file.setValue(it.key(), it.value());
        }
        project.calls.clear();
        loading.calls.clear();
        MP_UI_SetSavePrompt(1);
        MP_UI_SetIsProject(1);
        // The recording switch is off while the entry loads and on again afterwards.
        class Watching : public RecordingLoading
        {
        public:
            // Reads the global flag at the moment of the load call; -1 remains when no load
            // happens.
            void loadExposureLatitude(QStringList paths, bool force) override
            {
                recording = MP_UI_GetIsProject();
                RecordingLoading::loadExposureLatitude(paths, force);
            }
            int recording = -1;
        } watching;
        // A separate routing over the watching loader, sharing the fixture's interpreter, so that
        // the override sees the load.
        CDropRouting history(watching, interpreter);
        history.loadHistoryEntry(path);
        EXPECT_EQ(project.calls, c.projectCalls);
        EXPECT_EQ(watching.calls, c.loadCalls);
        if (!c.loadCalls.isEmpty()) {
            EXPECT_EQ(watching.recording, 0);
        }
        // Checked in every case, including project entries, which never reach the loader.
        EXPECT_EQ(MP_UI_GetIsProject(), 1);
    }
}

TEST_F(DropRoutingTest, FilterModeRefusalTable)
{
    // Every operation of this area that filter mode refuses: its notice number, and nothing else happens.
    project.filterMode = true;
    // Real loading, interpreter and routing objects instead of the recording fake, so any refusal
    // has to come from their own code while the project fake is in filter mode.
    CImageLoading realLoading;
    CMessageInterpreter realInterpreter(realLoading);
    CDropRouting realRouting(realLoading, realInterpreter);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/x/a.jpg")});
    struct Case
    {
        const char* operation;
        std::function<void()> run;
        int notice;
    };
    const Case cases[] = {
        {"InterpretReceivedMessage", [&] { realInterpreter.InterpretReceivedMessage("/x/a.jpg", false); }, 1},
        {"dropEvent",
         [&] {
             QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             realRouting.dropEvent(&drop);
         },
         1},
        {"loadImage", [&] { realLoading.loadImage("/x/a.jpg"); }, 1},
        {"loadImageFromAction", [&] { realLoading.loadImageFromAction(); }, 1},
        {"loadExposureLatitudeFromAction", [&] { realLoading.loadExposureLatitudeFromAction({"/x/a.jpg"}); }, 1},
        {"historyShow", [&] { realRouting.historyShow(); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        project.calls.clear();
        window.calls.clear();
        statistics.added.clear();
        int dialogs = 0, boxes = 0;
        // Both hooks only count. A refusal may post its notice and nothing else: no file dialog,
        // no box, no window call and no statistics.
        MessageAnswerHook::ScopedFileHook files([&](const FileDialogRequest&) {
            ++dialogs;
            return QStringList();
        });
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest&) {
            ++boxes;
            return QMessageBox::No;
        });
        c.run();
        // Exactly one notice per operation, number 1 for the loading paths and 3 for the history
        // browser.
        EXPECT_EQ(project.calls, QStringList{QStringLiteral("notice %1").arg(c.notice)});
        EXPECT_TRUE(window.calls.isEmpty());
        EXPECT_TRUE(statistics.added.isEmpty());
        EXPECT_EQ(dialogs, 0);
        EXPECT_EQ(boxes, 0);
    }
}
