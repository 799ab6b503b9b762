// Loading images into the series, the loaders with progress and the file dialogs.
#include "image_loading.h"

#include "dialog_memory.h"
#include "loading_test_support.h"
#include "engine_test_support.h"

#include "common/message_answer_hook.h"
#include "common/user_paths.h"
#include "engine/core/progress.h"

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Start folder expected when nothing is remembered and no options folder is set; it is taken from
// Qt's writable pictures location, so the expectation matches the platform the tests run on.
QString Pictures() { return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation); }

// Every test starts without dialog memory.
class ImageLoadingTest : public ::testing::Test
{
protected:
    // Dialog memory is cleared before every test: later cases reset the remembered dialog path by
    // removing lastsaveformat.ini alone, and the cancelled-dialog test relies on
    // lastfilefilter.ini being gone so that loadLastFileFilter() returns an empty preselection.
    void SetUp() override
    {
        // The user folder is created first, so the paths built from userFolder() point into an
        // existing folder.
        UserPaths::ensureUserFolder();
        QFile::remove(UserPaths::userFolder() + "lastsaveformat.ini");
        QFile::remove(UserPaths::userFolder() + "lastfilefilter.ini");
    }

    LoadingFlagsGuard flags;
    // Counters raised by the loaders are read back through total(name). Cases clear added between
    // runs, so each expectation counts only what the current case raised.
    LoadingStatistics statistics;
    // Records the project calls the loaders make. Its newProjectAnswer and filterMode fields steer
    // the answers the loaders get back.
    LoadingProject project;
    // Records window calls in order. prepareAnswer decides whether series preparation succeeds,
    // and handOverSourcePath feeds the image dialog's start folder.
    LoadingWindow window;
    LoadingOptions options;
};

// The dialogs asked, answered with answer (and the filter chosen, when given).
struct DialogRecorder
{
    // Every file dialog raised while the recorder lives is appended to requests and answered with
    // answer. When the request carries a chosenFilter pointer and a filter was given, the filter
    // is written through it, as if the user had switched filters. This is how the first test sees
    // the chosen filter being remembered.
    explicit DialogRecorder(QStringList answer, QString filter = QString())
        : hook([this, answer, filter](const FileDialogRequest& r) {
              requests.push_back(r);
              if (r.chosenFilter && !filter.isEmpty()) *r.chosenFilter = filter;
              return answer;
          })
    {
    }
    std::vector<FileDialogRequest> requests;
    // Declared after requests, so requests already exists when the hook is installed and still
    // exists for as long as the hook can fire.
    MessageAnswerHook::ScopedFileHook hook;
};

} // namespace

// Three cases trace the single-image dialog. A remembered "/r" is used as the start path and then
// replaced by the chosen file's folder (ImageFolder() without its trailing separator). An options
// folder "/s" wins and leaves "/r" untouched. With nothing set, the pictures folder is used.
TEST_F(ImageLoadingTest, SingleImageDialogStartFolder)
{
    struct Case
    {
        const char* what;
        QString remembered;
        QString singleImageFolder;
        QString expectedStart;
        QString rememberedAfter;
    };
    const QString chosen = ImageFolder() + "chosen.png";
    const Case cases[] = {
        {"remembered folder", "/r", "", "/r", ImageFolder().chopped(1)},
        {"the single-image folder wins and nothing is remembered", "/r", "/s", "/s", "/r"},
        {"nothing at all: the pictures folder", "", "", Pictures(), ImageFolder().chopped(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Memory is reset per case, so a case without a remembered folder does not inherit the
        // previous case's answer.
        QFile::remove(UserPaths::userFolder() + "lastsaveformat.ini");
        if (!c.remembered.isEmpty()) SaveLastDialogPath(c.remembered, "lastDialogPath", false);
        // The preselected filter must reach the dialog as selectedFilter, while the recorder
        // answers with the TIFF filter, which must then replace it in memory.
        saveLastFileFilter("PNG (*.png)");
        options.singleImageFolder = c.singleImageFolder;
        statistics.added.clear();
        // Overriding loadExposureLatitude captures the hand-off instead of loading. loadImage is
        // expected to pass the single answer on as a one-element list.
        class NoLoad : public CImageLoading
        {
        public:
            void loadExposureLatitude(QStringList paths, bool) override { loaded = paths; }
            QStringList loaded;
        } loading;
        DialogRecorder dialogs({chosen}, "TIFF (*.tif *.tiff *.tif32)");
        loading.loadImage();
        ASSERT_EQ(dialogs.requests.size(), 1u);
        const FileDialogRequest& r = dialogs.requests[0];
        EXPECT_EQ(r.kind, FileDialogRequest::OpenFileName);
        EXPECT_EQ(r.caption, "zalmo ondrel Einzelbild laden");
        EXPECT_EQ(r.startPath, c.expectedStart);
        EXPECT_EQ(r.filter, MainWindowServices::openImageFilterText());
        EXPECT_EQ(r.selectedFilter, "PNG (*.png)");
        EXPECT_EQ(loadLastFileFilter(), "TIFF (*.tif *.tiff *.tif32)");
        EXPECT_EQ(GetLastDialogPath("lastDialogPath"), c.rememberedAfter);
        EXPECT_EQ(loading.loaded, QStringList{chosen});
        // The counter rises even though loading is stubbed, so loadImage counts before handing
        // off.
        EXPECT_EQ(statistics.total("m_iSingleImagesLoaded"), 1);
    }
}

TEST_F(ImageLoadingTest, ImageFilterListsAllFilesFirstAndTheRareFormatsLast)
{
    const QString filter = MainWindowServices::openImageFilterText();
    EXPECT_TRUE(filter.startsWith("Alle Dateien (*.*);;JPEG (*.jpeg *.jpg *.jp2 *.jif);;"));
    EXPECT_TRUE(filter.endsWith(";;Portable Pixmap (*.ppm);;others (*.koa *.iff *.lbm *.pict *.pct *.pic *.sgi)"));
    // 29 separators means 30 filter entries in all.
    EXPECT_EQ(filter.count(";;"), 29);
}

// The hook records whether a series is current at the moment the dialog opens. "closed" proves
// that loadImageFromAction calls newProject before asking for a file.
TEST_F(ImageLoadingTest, TheMenuFormClosesTheProjectBeforeTheDialog)
{
    CExposureSeries* series = new CExposureSeries;
    (void)series;
    CImageLoading loading;
    QStringList order;
    MessageAnswerHook::ScopedFileHook hook([&](const FileDialogRequest&) {
        order << QStringLiteral("dialog, series %1").arg(CExposureSeries::GetCurrent() ? "open" : "closed");
        return QStringList();
    });
    loading.loadImageFromAction();
    EXPECT_EQ(project.calls, QStringList{"newProject"});
    EXPECT_EQ(order, QStringList{"dialog, series closed"});
    EXPECT_EQ(CExposureSeries::GetCurrent(), nullptr);
    EXPECT_EQ(loadLastFileFilter(), "");   // the cancelled dialog kept the (empty) preselection
}

TEST_F(ImageLoadingTest, ACancelledSaveQuestionLoadsNothing)
{
    // newProjectAnswer false makes newProject report refusal. Both entry points call it once and
    // stop before any dialog, leaving this series current.
    CExposureSeries* series = new CExposureSeries;
    project.newProjectAnswer = false;
    CImageLoading loading;
    DialogRecorder dialogs({ImageFolder() + "x.png"});
    const QString named = ImageFolder() + "named.png";
    QFile file(named);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));   // there: a missing file would stop before the question
    file.close();
    loading.loadImage();
    loading.loadExposureLatitude({named}, true);
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(CExposureSeries::GetCurrent(), series);
    EXPECT_EQ(project.calls, (QStringList{"newProject", "newProject"}));
}

TEST_F(ImageLoadingTest, FilterModeRefusals)
{
    // Each operation of this area that filter mode refuses shows its notice number and does nothing else.
    project.filterMode = true;
    struct Case
    {
        const char* what;
        std::function<void(CImageLoading&)> run;
        QStringList calls;
    };
    const Case cases[] = {
        {"loadImage", [](CImageLoading& l) { l.loadImage(); }, {"notice 1"}},
        {"loadImageFromAction", [](CImageLoading& l) { l.loadImageFromAction("/x/a.png"); }, {"notice 1"}},
        {"loadExposureLatitudeFromAction", [](CImageLoading& l) { l.loadExposureLatitudeFromAction(); }, {"notice 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        project.calls.clear();
        // Any dialog the refused operation opened would be recorded here and answered as
        // cancelled.
        DialogRecorder dialogs({});
        CImageLoading loading;
        c.run(loading);
        EXPECT_EQ(project.calls, c.calls);
        EXPECT_TRUE(dialogs.requests.empty());
    }
    // The list form itself has no filter test: the hand-over load runs through it in filter mode.
    project.calls.clear();
    DialogRecorder dialogs({});
    CImageLoading().loadExposureLatitude();
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(project.calls.isEmpty());
}

// Only files that read as images are handed on, and in the order given. The names with a space and
// a non-ASCII letter check that such paths survive.
TEST_F(ImageLoadingTest, OnlyReadableFilesGoOnInListOrder)
{
    const QString a = WritePpm16(ImageFolder() + "a 1.ppm", 8, 8, {100, 200, 300});
    const QString notImage = ImageFolder() + "b.txt";
    QFile text(notImage);
    text.open(QIODevice::WriteOnly);
    text.write("not an image");
    text.close();
    const QString c = WritePpm16(ImageFolder() + "c ü.ppm", 8, 8, {100, 200, 300});
    class Recording : public CImageLoading
    {
    public:
        // Collects the names handed to the series loader instead of loading them.
        void loadExposureLatitudeVecSExp(VecSExp& list, bool) override
        {
            for (const SExp& e : list) names << e.m_strFileName;
        }
        QStringList names;
    };
    Recording loading;
    loading.loadExposureLatitude({a, notImage, c}, false);
    EXPECT_EQ(loading.names, (QStringList{a, c}));

    // A missing file with an image ending does not pass either; the user is told its name.
    QStringList boxes;
    // Records each message text and answers Ok, so the missing-file notice does not block.
    MessageAnswerHook::Scoped answer([&boxes](const MessageBoxRequest& request) {
        boxes << request.text;
        return QMessageBox::Ok;
    });
    loading.names.clear();
    loading.loadExposureLatitude({ImageFolder() + "missing.jpg", c}, false);
    EXPECT_EQ(loading.names, QStringList{c});
    EXPECT_EQ(boxes, QStringList{"Die Datei wurde nicht gefunden:\n" + ImageFolder() + "missing.jpg"});

    // None passing: nothing is loaded and the open series stays.
    CExposureSeries* series = new CExposureSeries;
    loading.names.clear();
    loading.loadExposureLatitude({notImage}, false);
    EXPECT_TRUE(loading.names.isEmpty());
    EXPECT_EQ(CExposureSeries::GetCurrent(), series);

    // Only missing files: one message names them all, and the open project is not closed for them.
    boxes.clear();
    project.calls.clear();
    // The second argument is true here, yet project.calls stays empty. With no file passing,
    // newProject is not reached.
    loading.loadExposureLatitude({ImageFolder() + "x.jpg", ImageFolder() + "y.jpg"}, true);
    EXPECT_EQ(boxes, QStringList{"Die Datei wurde nicht gefunden:\n" + ImageFolder() + "x.jpg\n" + ImageFolder() + "y.jpg"});
    EXPECT_TRUE(project.calls.isEmpty());
    EXPECT_EQ(CExposureSeries::GetCurrent(), series);
}

// The series dialog starts at the remembered "/r". It remembers the first answer's folder, because
// only the first name lies in ImageFolder(). The three answers give one series, three images and a
// highest amount of 3.
TEST_F(ImageLoadingTest, SeriesDialogCountsAndRemembers)
{
    SaveLastDialogPath("/r", "lastDialogPath", false);
    const QString first = ImageFolder() + "s1.png";
    class NoCheck : public CImageLoading
    {
    public:
        // An empty override keeps the answers from being checked or loaded.
        void loadExposureLatitudeVecSExp(VecSExp&, bool) override {}
    } loading;
    // The chosen names need not exist here: what is counted and remembered is the dialog's answer.
    MessageAnswerHook::Scoped notFound([](const MessageBoxRequest&) { return QMessageBox::Ok; });
    {
        DialogRecorder dialogs({first, "/elsewhere/s2.png", "/elsewhere/s3.png"});
        loading.loadExposureLatitude();
        ASSERT_EQ(dialogs.requests.size(), 1u);
        EXPECT_EQ(dialogs.requests[0].kind, FileDialogRequest::OpenFileNames);
        EXPECT_EQ(dialogs.requests[0].caption, "Bildsequenz laden");
        EXPECT_EQ(dialogs.requests[0].startPath, "/r");
    }
    EXPECT_EQ(GetLastDialogPath("lastDialogPath"), ImageFolder().chopped(1));
    EXPECT_EQ(statistics.total("m_iExposureSeriesLoaded"), 1);
    EXPECT_EQ(statistics.total("m_iExposureSeriesImagesLoaded"), 3);
    EXPECT_EQ(statistics.total("m_iSeriesHighestImageAmount"), 3);

    // The series folder of the options wins and is not overwritten; a list from a caller is not counted.
    options.seriesFolder = "/series";
    statistics.added.clear();
    {
        DialogRecorder dialogs({first});
        loading.loadExposureLatitude();
        EXPECT_EQ(dialogs.requests[0].startPath, "/series");
    }
    EXPECT_EQ(GetLastDialogPath("lastDialogPath"), ImageFolder().chopped(1));
    // This list comes from the caller, so the series counter stays at the 1 raised by the dialog
    // load after the clear.
    loading.loadExposureLatitude({first});
    EXPECT_EQ(statistics.total("m_iExposureSeriesLoaded"), 1);
}

// Worked from the cases: the base is 3 steps. Alignment adds one only together with the
// displacement method. Optimize adds one, and deGhost adds one. So {false, true, false, true}
// gives 3+1 = 4, and all four set give 3+1+1+1 = 6.
TEST_F(ImageLoadingTest, SeriesProgressSteps)
{
    struct Case
    {
        bool alignment, method, optimize, deGhost;
        int steps;
    };
    const Case cases[] = {{false, false, false, false, 3}, {true, false, false, false, 3},
                          {true, true, false, false, 4},   {false, false, true, false, 4},
                          {false, true, false, true, 4},   {true, true, true, true, 6}};
    for (const Case& c : cases) {
        RawLoadOptions o;
        o.alignmentGroup = c.alignment;
        o.alignmentDisplacement = c.method;
        o.optimizeGroup = c.optimize;
        o.deGhostGroup = c.deGhost;
        EXPECT_EQ(CImageLoading::seriesLoadStepCount(o), c.steps)
            << c.alignment << c.method << c.optimize << c.deGhost;
    }
}

TEST_F(ImageLoadingTest, LoadingEntriesIntoTheSeries)
{
    EnsureEngineInitialised();
    LoadingRawOptions raw;
    // imageType 7 is expected to raise the counter named with that number, m_iRawDevMotiv7.
    raw.imageType = 7;
    const QString path = WritePpm16(ImageFolder() + "entry.ppm", 16, 12, {30000, 30001, 30002});
    CImageLoading loading;
    MP_UI_SetIsProject(1);
    VecSExp list(1);
    list[0].m_strFileName = path;
    loading.loadExposureLatitudeVecSExp(list);
    ASSERT_NE(CExposureSeries::GetCurrent(), nullptr);
    EXPECT_EQ(CExposureSeries::GetCurrent()->Count(), 1);
    window.calls.removeAll("updateWindowTitle");   // the series' own result run may refresh the title
    // Expected order: preparation, handing the series to the window, the loaded state and a
    // history entry.
    EXPECT_EQ(window.calls, (QStringList{"prepareSeriesFromOperatorDock", "setExposureSeries",
                                         "showLoadedState(0, 0)", "WriteHistoryEntry(0) recording 1"}));
    EXPECT_EQ(statistics.total("m_iRawDevMotiv7"), 1);

    // A failed preparation closes the project and loads nothing.
    window.calls.clear();
    project.calls.clear();
    // With preparation failing, the loader calls newProject and no series remains current.
    window.prepareAnswer = false;
    loading.loadExposureLatitudeVecSExp(list);
    EXPECT_EQ(window.calls, QStringList{"prepareSeriesFromOperatorDock"});
    EXPECT_EQ(project.calls, QStringList{"newProject"});
    EXPECT_EQ(CExposureSeries::GetCurrent(), nullptr);

    // A series that took no image is deleted.
    window.calls.clear();
    window.prepareAnswer = true;
    VecSExp missing(1);
    missing[0].m_strFileName = ImageFolder() + "gone.ppm";
    // The file does not exist, so the series is created and handed over, takes no image and is
    // then deleted again.
    loading.loadExposureLatitudeVecSExp(missing);
    window.calls.removeAll("updateWindowTitle");
    EXPECT_EQ(window.calls, (QStringList{"prepareSeriesFromOperatorDock", "setExposureSeries", "deleteExposureSeries"}));
    EXPECT_EQ(CExposureSeries::GetCurrent(), nullptr);
}

// Both loaders share these result codes and their precedence. A null target (-2) is checked before
// size and path. A zero width or height (-7) is checked before an empty path (-8). A missing file
// gives -1.
TEST_F(ImageLoadingTest, ColourLoaderResults)
{
    const QString file = WritePpm16(ImageFolder() + "colour 64.ppm", 64, 48, {1000, 2000, 3000});
    std::vector<quint16> target(64 * 48 * 3, 7);
    struct Case
    {
        const char* what;
        QString path;
        int width, height;
        bool target;
        int result;
    };
    const Case cases[] = {
        {"null target before size and path", "", 0, 0, false, -2},
        {"width 0 before the empty path", "", 0, 48, true, -7},
        {"height 0", file, 64, 0, true, -7},
        {"empty path", "", 64, 48, true, -8},
        {"missing file", ImageFolder() + "missing.ppm", 64, 48, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // -5 marks the size outputs as untouched, so any write on failure would show.
        int w = -5, h = -5;
        EXPECT_EQ(CImageLoading::LoadImageWithProgress(c.path, c.width, c.height, c.target ? target.data() : nullptr,
                                                       &w, &h, false),
                  c.result);
        EXPECT_EQ(CImageLoading::LoadGreyImageWithProgress(c.path, c.width, c.height, c.target ? target.data() : nullptr),
                  c.result);
        EXPECT_EQ(w, -5);
        // The target was filled with 7, so an unchanged first value shows nothing was written.
        EXPECT_EQ(target[0], 7);   // nothing written
    }
}

// Progress on step 1 follows 0, 0.7, 0.99, 1 when the sizes match. Rescaling to 32x24 inserts 0.9.
// Without progress, nothing is reported. Either way the reported size is the file's own 64x48, not
// the target's.
TEST_F(ImageLoadingTest, ColourLoaderSizesAndProgress)
{
    const QString file = WritePpm16(ImageFolder() + "colour 64.ppm", 64, 48, {1000, 2000, 3000});
    struct Case
    {
        const char* what;
        int width, height;
        bool progress;
        std::vector<float> reports;
    };
    const Case cases[] = {
        {"same size, converted directly", 64, 48, true, {0.0f, 0.7f, 0.99f, 1.0f}},
        {"smaller target, rescaled first", 32, 24, true, {0.0f, 0.7f, 0.9f, 0.99f, 1.0f}},
        {"no progress", 32, 24, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HDRProgressTestSink sink;
        // Three 16-bit channels per pixel at the requested size.
        std::vector<quint16> target(std::size_t(c.width) * c.height * 3, 0);
        int w = 0, h = 0;
        ASSERT_EQ(CImageLoading::LoadImageWithProgress(file, c.width, c.height, target.data(), &w, &h, c.progress), 0);
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 48);
        // A uniform image stays uniform at any size.
        EXPECT_EQ(target[0], 1000);
        EXPECT_EQ(target[1], 2000);
        EXPECT_EQ(target[target.size() - 1], 3000);
        std::vector<float> reports;
        for (const auto& r : sink.records())
            if (r.call == HDRProgressTestSink::SetStepProgressCall && r.message.step == 1) reports.push_back(r.message.progress);
        EXPECT_EQ(reports, c.reports);
    }
    // Either size pointer may be null.
    std::vector<quint16> target(64 * 48 * 3);
    // Null size pointers are accepted and still give result 0.
    EXPECT_EQ(CImageLoading::LoadImageWithProgress(file, 64, 48, target.data(), nullptr, nullptr, false), 0);
}

// The three channels average to (30000+30001+30002)/3 = 30001. Even at the file's own 20x10, the
// reports include 0.9 and 0.97, so the grey loader rescales at every size.
TEST_F(ImageLoadingTest, GreyLoaderAveragesTheChannelsAndAlwaysRescales)
{
    const QString file = WritePpm16(ImageFolder() + "grey.ppm", 20, 10, {30000, 30001, 30002});
    for (const QSize size : {QSize(20, 10), QSize(7, 5)}) {
        SCOPED_TRACE(size.width());
        HDRProgressTestSink sink;
        std::vector<quint16> grey(std::size_t(size.width()) * size.height(), 0);
        ASSERT_EQ(CImageLoading::LoadGreyImageWithProgress(file, size.width(), size.height(), grey.data()), 0);
        for (quint16 v : grey) ASSERT_EQ(v, 30001);
        std::vector<float> reports;
        for (const auto& r : sink.records())
            if (r.call == HDRProgressTestSink::SetStepProgressCall && r.message.step == 1) reports.push_back(r.message.progress);
        EXPECT_EQ(reports, (std::vector<float>{0.0f, 0.7f, 0.9f, 0.97f, 0.99f, 1.0f}));
    }
}

TEST_F(ImageLoadingTest, DialogStartFoldersAndMemory)
{
    struct Case
    {
        const char* what;
        // The remembered folder applies to all three dialogs. The options folder is the
        // single-image folder for dialog 0 and the presets folder for dialogs 1 and 2.
        int dialog;   // 0 open image, 1 load curve, 2 save curve
        QString remembered, optionsFolder, sourcePath;
        QString expectedStart;
        bool remembers;
    };
    const QString user = UserPaths::userFolder();
    const Case cases[] = {
        {"image: the single-image folder wins", 0, "/r", "/s", "", "/s", false},
        {"image: the remembered folder", 0, "/r", "", "", "/r", true},
        {"image: the pictures folder", 0, "", "", "", Pictures(), true},
        {"image: a hand-over source path wins over all", 0, "/r", "/s", "/host/", "/host/", false},
        {"load curve: the presets folder wins", 1, "/r", "/presets", "", "/presets", false},
        {"load curve: the remembered folder", 1, "/r", "", "", "/r", true},
        {"load curve: the per-user folder", 1, "", "", "", user, true},
        {"save curve: the presets folder", 2, "/r", "/presets", "", "/presets/My Curve", false},
        {"save curve: the per-user folder", 2, "", "", "", user + "My Curve", true},
    };
    const QString picked = ImageFolder() + "picked.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(user + "lastsaveformat.ini");
        if (!c.remembered.isEmpty()) SaveLastDialogPath(c.remembered, "lastDialogPath", false);
        options.singleImageFolder = c.dialog == 0 ? c.optionsFolder : QString();
        options.presetsFolder = c.dialog != 0 ? c.optionsFolder : QString();
        // A hand-over source path is expected to win for the image dialog, over both the options
        // folder and memory.
        window.handOverSourcePath = c.sourcePath;
        CImageLoading loading;
        // The cancelled run goes first, so its check confirms that cancelling leaves memory as it
        // was before the pick changes it.
        for (const bool cancel : {true, false}) {
            DialogRecorder dialogs(cancel ? QStringList() : QStringList{picked});
            const QString result = c.dialog == 0   ? loading.getOpenImageFileName()
                                   : c.dialog == 1 ? loading.LoadCurveFileDialog()
                                                   : loading.SaveCurveFileDialog();
            EXPECT_EQ(result, cancel ? QString() : picked);
            ASSERT_EQ(dialogs.requests.size(), 1u);
            const FileDialogRequest& r = dialogs.requests[0];
            EXPECT_EQ(r.startPath, c.expectedStart);
            EXPECT_EQ(r.kind, c.dialog == 2 ? FileDialogRequest::SaveFileName : FileDialogRequest::OpenFileName);
            EXPECT_EQ(r.caption, c.dialog == 0   ? "Bild einladen"
                                 : c.dialog == 1 ? "Kurvendatei einladen"
                                                 : "Kurvendatei speichern");
            EXPECT_EQ(r.filter, c.dialog == 0 ? MainWindowServices::openImageFilterText() : "Kuvendatei (*.ini)");
            EXPECT_EQ(r.selectedFilter, "");
            // Memory changes only when a file was picked and the case remembers. For example,
            // "load curve: the remembered folder" ends with ImageFolder() minus its separator
            // after the pick, and keeps "/r" after the cancel.
            const QString expectedMemory = !cancel && c.remembers ? ImageFolder().chopped(1) : c.remembered;
            EXPECT_EQ(GetLastDialogPath("lastDialogPath"), expectedMemory) << (cancel ? "cancelled" : "picked");
        }
    }
}
