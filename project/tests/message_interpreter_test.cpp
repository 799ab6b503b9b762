// Interpreting a command line, a second start's message or a hand-over file.
#include "message_interpreter.h"

#include "loading_test_support.h"
#include "engine_test_support.h"
#include "test_doubles.h"

#include "common/message_answer_hook.h"
#include "engine/core/progress.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Fixture that wires a CMessageInterpreter to recording loading, project, window, options and
// statistics objects; the tests read the calls these objects record after each message.
class MessageInterpreterTest : public ::testing::Test
{
protected:
    // Each test starts with raw development on import off and the save prompt on; the cases later
    // check that the interpreter puts both flags back to exactly these values after its call.
    void SetUp() override
    {
        MP_UI_SetRawDevOnImport(0);
        MP_UI_SetSavePrompt(1);
    }
    // Runs the interpreter and returns what it logged.
    std::string interpret(const QString& text, bool startUp)
    {
        // The capture collects stdout only while it lives, so the returned text holds exactly what
        // this one call printed.
        StdoutCapture out;
        // The tests pass true for the program's own start-up command line and false for a message
        // from another start, which the refusal and hand-over tests rely on.
        interpreter.InterpretReceivedMessage(text, startUp);
        return out.text();
    }

    LoadingFlagsGuard flags;
    LoadingStatistics statistics;
    LoadingProject project;
    LoadingWindow window;
    LoadingOptions options;
    RecordingLoading loading;
    // Declared last because members are built in declaration order, so loading, which the
    // interpreter takes by reference, is already constructed when the interpreter is built.
    CMessageInterpreter interpreter{loading};
};

// Builds a hand-over XML text with one image: arg fills %1 to %4 with application, plugin type,
// folder and image name in that order, and the folder fills both ImportPath and ExportPath while
// the export image name is fixed. For example, HandOver("EXPORT", app, "/tmp/exch", "a.ppm") lists
// a.ppm as Image0000 under /tmp/exch.
QString HandOver(const QString& pluginType, const QString& application, const QString& folder,
                 const QString& imageName)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<General>\r\n"
                          "  <SourceApplication>%1</SourceApplication>\r\n  <PluginType>%2</PluginType>\r\n"
                          "  <ImageCount>1</ImageCount>\r\n  <ImportPath>%3</ImportPath>\r\n"
                          "  <SourcePath>NA</SourcePath>\r\n  <ImageList>\r\n    <Image0000>%4</Image0000>\r\n"
                          "  </ImageList>\r\n  <ExportPath>%3</ExportPath>\r\n"
                          "  <ExportImage>Tessaro_6_professional_Processed.ppm</ExportImage>\r\n</General>\r\n")
        .arg(application, pluginType, folder, imageName);
}

// Writes the text as UTF-8 under name in the image folder and returns the full path, which the
// tests then hand to the interpreter as the message.
QString WriteHandOver(const QString& name, const QString& text)
{
    const QString path = ImageFolder() + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
    return path;
}

} // namespace

TEST_F(MessageInterpreterTest, TextsOpenWhatTheyName)
{
    struct Case
    {
        const char* text;
        QStringList loads;     // the loading calls
        QStringList projects;  // the project calls
    };
    // One path, even with spaces, loads as a single image; two paths with the same ending load as
    // a list, with backslashes turned into slashes; different endings are taken as one path; a
    // project ending alone opens the project with the prompt left at 1; a leading -rawdevelopment
    // turns raw development on only for the load; the switch at the end, a folder and empty text
    // start nothing.
    const Case cases[] = {
        {"C:/My Photos/a b.JPG", {"loadImage(C:/My Photos/a b.JPG, 1) rawdev 1 prompt 0"}, {}},
        {"C:\\x\\a.jpg C:\\x\\b.jpg", {"loadExposureLatitude([C:/x/a.jpg, C:/x/b.jpg], 1) prompt 0"}, {}},
        {"C:/x/a.jpg C:/x/b.png", {"loadImage(C:/x/a.jpg C:/x/b.png, 1) rawdev 1 prompt 0"}, {}},
        {"/p/x.tessaroProject", {}, {"openProject(/p/x.tessaroProject) prompt 1"}},
        {"C:\\p\\old.zalmoProject", {}, {"openProject(C:/p/old.zalmoProject) prompt 1"}},
        {"/p/x.tessaroProject /p/a.jpg", {"loadImage(/p/x.tessaroProject /p/a.jpg, 1) rawdev 1 prompt 0"}, {}},
        {"-rawdevelopment C:/a.jpg", {"loadImage(C:/a.jpg, 1) rawdev 1 prompt 0"}, {}},
        {"C:/a.jpg -rawdevelopment", {}, {}},
        {"a.jpeg b.jpeg", {"loadExposureLatitude([a.jpeg, b.jpeg], 1) prompt 0"}, {}},
        {"a.tif32 b.tif32", {"loadExposureLatitude([a.tif32, b.tif32], 1) prompt 0"}, {}},
        {"/r/photo.tif.tiff", {"loadImage(/r/photo.tif.tiff, 1) rawdev 1 prompt 0"}, {}},
        {"/r/a.PFM", {"loadImage(/r/a.PFM, 1) rawdev 1 prompt 0"}, {}},
        {"/folder/only", {}, {}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Calls are cleared per case so each comparison sees only the calls made for this text.
        loading.calls.clear();
        project.calls.clear();
        interpret(QString::fromUtf8(c.text), true);
        EXPECT_EQ(loading.calls, c.loads);
        EXPECT_EQ(project.calls, c.projects);
        // After every text, both flags must be back at their SetUp values, even where the load ran
        // with different ones.
        EXPECT_EQ(MP_UI_GetRawDevOnImport(), 0);
        EXPECT_EQ(MP_UI_GetSavePrompt(), 1);
    }
}

TEST_F(MessageInterpreterTest, LogLinesAndCounters)
{
    std::string log = interpret("/p/x.tessaroProject", true);
    EXPECT_NE(log.find("OpenProject: /p/x.tessaroProject\n"), std::string::npos);
    EXPECT_TRUE(window.calls.contains("ActivateAndRaise"));
    EXPECT_TRUE(window.calls.contains("setWelcomeShown"));

    // A loaded file is logged once as given and once in lower case.
    log = interpret("C:/X/Bild.JPG", true);
    EXPECT_NE(log.find("Command Line Load:C:/X/Bild.JPG\n"), std::string::npos);
    EXPECT_NE(log.find("Command Line Lower:c:/x/bild.jpg\n"), std::string::npos);

    // Even an empty message logs how long the interpretation took, in milliseconds.
    log = interpret("", true);
    EXPECT_NE(log.find("InterpretReceivedMessage: "), std::string::npos);
    EXPECT_NE(log.find(" ms\n"), std::string::npos);

    // Of the three loads only the .ppm and .pfm files are expected to count towards
    // m_iImagesFromPlugin, so the total is 2.
    statistics.added.clear();
    interpret("/x/a.ppm", true);
    interpret("/x/b.pfm", true);
    interpret("/x/c.jpg", true);
    EXPECT_EQ(statistics.total("m_iImagesFromPlugin"), 2);
}

TEST_F(MessageInterpreterTest, RefusalsEndAtOnceWithoutChangingAFlag)
{
    struct Case
    {
        const char* what;
        bool batch;
        bool scope;
        bool running;   // the engine's calculation flag
        bool filter;
        QString boxText;    // empty: no box
        QString notice;     // empty: no notice
    };
    const Case cases[] = {
        {"batch window shown", true, false, false, false,
         QString::fromUtf8("Der Ladevorgang konnte nicht während des Batch ausgeführt werden."), ""},
        {"a calculation runs", false, true, false, false,
         QString::fromUtf8("Während einer Berechnung können keine neue Bilddaten geladen werden."), ""},
        // The progress display "never" shows no window, yet the calculation runs all the same.
        {"a calculation runs without progress windows", false, false, true, false,
         QString::fromUtf8("Während einer Berechnung können keine neue Bilddaten geladen werden."), ""},
        {"filter mode", false, false, false, true, "", "notice 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.batchVisible = c.batch;
        project.filterMode = c.filter;
        project.calls.clear();
        loading.calls.clear();
        // Progress index 3 together with a live HDRProgressThread makes the case where a
        // calculation runs with its progress shown; index 0 with the engine flag set makes the
        // case described above.
        options.progressIndex = c.scope ? 3 : 0;
        std::unique_ptr<HDRProgressThread> scope(c.scope ? new HDRProgressThread(1, 1000) : nullptr);
        MP_UI_SetCalculationRunning(c.running ? 1 : 0);
        QList<MessageBoxRequest> boxes;
        // The hook records every box and answers No, so no box can let the load go on.
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
            boxes.append(r);
            return QMessageBox::No;
        });
        const std::string log = interpret("/x/a.jpg", false);
        // The running flag and the progress thread are undone before the checks, so a failed
        // expectation cannot leave them set for the next case.
        MP_UI_SetCalculationRunning(0);
        scope.reset();
        EXPECT_TRUE(loading.calls.isEmpty());
        // A refusal returns before the timing line is printed, so the interpreter's name never
        // appears in the output.
        EXPECT_EQ(log.find("InterpretReceivedMessage"), std::string::npos);
        EXPECT_EQ(MP_UI_GetSavePrompt(), 1);
        if (c.boxText.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty());
        } else {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].title, "Ladevorgang abgelehnt");
            EXPECT_EQ(boxes[0].text, c.boxText);
            EXPECT_EQ(boxes[0].rejectText, "Ok");
            EXPECT_EQ(boxes[0].acceptText, "");
            EXPECT_EQ(boxes[0].styleSheet, "QPushButton {min-width:60px; min-height: 25px}");
            EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
        }
        // Filter mode refuses with project notice 1 instead of a message box; the other refusals
        // send no notice.
        EXPECT_EQ(project.calls, c.notice.isEmpty() ? QStringList() : QStringList{c.notice});
    }
    window.batchVisible = false;
    project.filterMode = false;
}

TEST_F(MessageInterpreterTest, RawOptionGroupsFollowTheImportOption)
{
    struct Case
    {
        const char* what;
        bool autoRawDev;
        QString text;
        QStringList groupCalls;
        int rawDevDuringLoad;
    };
    // With the import option off, a single image saves, unchecks and restores the raw option
    // groups; the switch keeps them checked and loads with raw development 1; a list restores the
    // groups once more before it loads and its rawdev flag is not checked (-1); with the option on
    // no group call happens.
    const Case cases[] = {
        {"option off, no switch: unchecked and put back", false, "/x/a.jpg",
         {"SaveGroupStates", "UncheckGroups", "RestoreGroupStates"}, 0},
        {"option off, with the switch: never unchecked", false, "-rawdevelopment /x/a.jpg", {"SaveGroupStates"}, 1},
        {"option off, a list: put back before the list loads", false, "/x/a.jpg /x/b.jpg",
         {"SaveGroupStates", "UncheckGroups", "RestoreGroupStates", "RestoreGroupStates"}, -1},
        {"option on: the groups are left alone", true, "/x/a.jpg", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built inside the loop so its call list holds only this message's group calls.
        LoadingRawOptions raw;
        options.autoRawDev = c.autoRawDev;
        loading.calls.clear();
        MP_UI_SetRawDevOnImport(0);
        interpret(c.text, true);
        EXPECT_EQ(raw.calls, c.groupCalls);
        ASSERT_EQ(loading.calls.size(), 1);
        if (c.rawDevDuringLoad >= 0) {
            EXPECT_TRUE(loading.calls[0].contains(QStringLiteral("rawdev %1").arg(c.rawDevDuringLoad)))
                << loading.calls[0].toStdString();
        }
        // Whatever value the load ran with, the import flag is back at 0 afterwards.
        EXPECT_EQ(MP_UI_GetRawDevOnImport(), 0);
    }
}

TEST_F(MessageInterpreterTest, AFilterHandOverFromAnotherStartIsRefused)
{
    const QString path = WriteHandOver("second.lif", HandOver("FILTER", "Photoshop", "/tmp/exch", "a.ppm"));
    statistics.added.clear();
    // Passed as coming from another start, a FILTER hand-over is answered with notice 4 alone:
    // nothing is loaded or counted and filter mode stays off.
    interpret(path, false);
    EXPECT_EQ(project.calls, QStringList{"notice 4"});
    EXPECT_TRUE(loading.calls.isEmpty());
    EXPECT_TRUE(statistics.added.isEmpty());
    EXPECT_FALSE(project.IsFilterMode());
}

TEST_F(MessageInterpreterTest, HandOverLogLines)
{
    const QString path = WriteHandOver("log.lif", HandOver("EXPORT", "Lightroom", "/tmp/exch", "a.ppm"));
    const std::string log = interpret(path, true);
    // The hand-over fields are logged between two lines of 63 dashes in the order below; the image
    // path joins the import folder and the image name, and the SourcePath line is expected empty
    // although the file holds NA.
    const std::string dashes(63, '-');
    const std::string expected = dashes + "\nOpen .lif File: " + path.toStdString() +
                                 "\nSourceApplication: Lightroom\nImageCount: 1\nImportPath: /tmp/exch\n"
                                 "ExportPath: /tmp/exch\nSourcePath: \nPluginType: EXPORT\n"
                                 "ExportFile: Tessaro_6_professional_Processed.ppm\n"
                                 "Path of Image 0: /tmp/exch/a.ppm\n" + dashes + "\n";
    EXPECT_NE(log.find(expected), std::string::npos) << log;
}

TEST_F(MessageInterpreterTest, AHandOverWithoutImagesChangesNothing)
{
    const QString noImages = WriteHandOver(
        "none.lif", QStringLiteral("<?xml version=\"1.0\"?>\r\n<General><PluginType>FILTER</PluginType>"
                                   "<ImportPath>/i</ImportPath></General>\r\n"));
    // The missing file raises a not-found box; answering Ok lets the interpretation end without
    // loading.
    MessageAnswerHook::Scoped notFound([](const MessageBoxRequest&) { return QMessageBox::Ok; });
    // Both a file whose XML lists no image and a file that does not exist must leave loading,
    // project and statistics untouched.
    for (const QString& path : {noImages, ImageFolder() + "missing.lif"}) {
        SCOPED_TRACE(path.toStdString());
        project.calls.clear();
        statistics.added.clear();
        interpret(path, true);
        EXPECT_TRUE(loading.calls.isEmpty());
        EXPECT_TRUE(project.calls.isEmpty());   // nothing closed, stored or switched into filter mode
        EXPECT_TRUE(statistics.added.isEmpty());
        EXPECT_FALSE(project.IsFilterMode());
    }
}

TEST_F(MessageInterpreterTest, AnExportHandOverKeepsItsTextsButIsNoFilter)
{
    const QString path = WriteHandOver("export.lif", HandOver("EXPORT", "Lightroom", "/tmp/exch", "a b.ppm"));
    interpret(path, true);
    // The image name with its space stays one list entry, joined to the import folder.
    EXPECT_EQ(loading.calls, QStringList{"loadExposureLatitude([/tmp/exch/a b.ppm], 1) prompt 0"});
    // An EXPORT hand-over still records its type, paths and source application, yet the project
    // stays out of filter mode.
    EXPECT_EQ(project.calls,
              (QStringList{"pluginType(EXPORT)",
                           "paths(|Tessaro_6_professional_Processed.ppm|/tmp/exch|/tmp/exch)",
                           "setImportApplication(Lightroom, EXPORT)"}));
    EXPECT_FALSE(project.IsFilterMode());
}

// The filter hand-over on the start-up command line, with the real loading road into a series.
TEST(MessageInterpreterLoading, AFilterHandOverAtStartLoadsIntoFilterMode)
{
    // The real CImageLoading is used here, so the engine must be set up before it builds a series.
    EnsureEngineInitialised();
    LoadingFlagsGuard flags;
    LoadingStatistics statistics;
    LoadingProject project;
    LoadingWindow window;
    LoadingOptions options;
    const QString folder = ImageFolder() + QStringLiteral("exch");
    QDir().mkpath(folder);
    // A 16 x 12 PPM with 16-bit samples becomes the one image the hand-over names; an empty
    // returned path means the write failed.
    ASSERT_FALSE(WritePpm16(folder + "/Tessaro_6_professional.ppm", 16, 12, {1000, 20000, 40000}).isEmpty());
    const QString path = WriteHandOver("Data.lif", HandOver("FILTER", "Photoshop", folder, "Tessaro_6_professional.ppm"));

    // Filter mode must already hold while the images load.
    bool filterDuringLoad = false;
    // Loader that notes, at the moment the list is loaded, whether ProjectServices already reports
    // filter mode, then runs the real load.
    class Loading : public CImageLoading
    {
    public:
        explicit Loading(bool* seen) : m_seen(seen) {}
        void loadExposureLatitudeVecSExp(VecSExp& list, bool force) override
        {
            // instance() may return null, hence the check before asking IsFilterMode.
            ProjectServices* project = ProjectServices::instance();
            *m_seen = project && project->IsFilterMode();
            CImageLoading::loadExposureLatitudeVecSExp(list, force);
        }
        bool* m_seen;
    } loading(&filterDuringLoad);
    CMessageInterpreter interpreter(loading);
    interpreter.InterpretReceivedMessage(path, true);

    // One image in the current exposure series shows the real load went through.
    ASSERT_NE(CExposureSeries::GetCurrent(), nullptr);
    EXPECT_EQ(CExposureSeries::GetCurrent()->Count(), 1);
    EXPECT_TRUE(filterDuringLoad);
    EXPECT_TRUE(project.IsFilterMode());
    EXPECT_EQ(project.calls,
              (QStringList{"pluginType(FILTER)",
                           "paths(|Tessaro_6_professional_Processed.ppm|" + folder + "|" + folder + ")",
                           "setImportApplication(Photoshop, FILTER)"}));
    EXPECT_TRUE(window.calls.contains("updateWindowTitle"));
    // One hand-over import and one image loaded from it are expected in the statistics.
    EXPECT_EQ(statistics.total("m_iLIFImports"), 1);
    EXPECT_EQ(statistics.total("m_iLIFImagesLoaded"), 1);
}

// A hand-over file that is not there is told by name instead of loading nothing without a word.
TEST_F(MessageInterpreterTest, AMissingHandOverFileIsToldByName)
{
    QStringList boxes;
    MessageAnswerHook::Scoped hook([&boxes](const MessageBoxRequest& r) {
        boxes << r.text;
        return QMessageBox::Ok;
    });
    const QString path = ImageFolder() + "gone.lif";
    // Sent from another start with a path that does not exist; the box must name that path and
    // nothing is loaded or recorded.
    interpret(path, false);
    EXPECT_EQ(boxes, QStringList{"Die Datei wurde nicht gefunden:\n" + path});
    EXPECT_TRUE(loading.calls.isEmpty());
    EXPECT_TRUE(project.calls.isEmpty());
}
