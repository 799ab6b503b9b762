/*
 * Exercises the project controller's lifecycle (the save question, project reset, new project and
 * application close) through gtest cases on a fixture that links a controller to a real timeline
 * dock. Each test sets state on the controller, the window fake and engine flags, and answers
 * message boxes and file dialogs through scoped hooks. It then checks return values, the shared
 * call log, timed lines captured from stdout, and files on disk. Several tests clear the call log
 * just before the action so that only its calls are compared, and global engine flags and the test
 * clock are restored after the tests that change them.
 */
#include "project_test_support.h"
#include "remove_dir.h"
#include "timeline/hdr_timeline_dock_widget.h"

#include "test_doubles.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

class LifecycleTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        // The base setup runs first and any fatal failure in it stops this setup before the
        // controller and timeline are wired to each other.
        ASSERT_NO_FATAL_FAILURE(ProjectFixture::SetUp());
        // The link goes both ways, so the reset can empty the timeline and the timeline can reach
        // its controller.
        controller.setTimelineDock(&timeline);
        timeline.setController(&controller);
    }

    RecordingPresets presets;
    HDRTimelineDockWidget timeline{"Timeline Window"};
    CProjectController controller;
    FixedTimelineDiskSpace diskSpace;
};

// The result encodes the answer: 1 means saved, 0 means go on without saving, and -1 means stop.
// Custom answers 0, 1 and 2 stand for the three buttons in their shown order.
TEST_F(LifecycleTest, SaveQuestion)
{
    struct Case {
        const char* what;
        bool example;
        bool queries;
        QMessageBox::StandardButton answer;
        // When this is false the path is left empty, and the file dialog hook below returns
        // nothing, so "Ja" cannot write a file and yields -1.
        bool saveWorks;   // a path is set and the save succeeds
        int result;
        bool asked;
        bool saved;
    };
    const Case cases[] = {
        {"example project", true, true, MessageAnswerHook::customAnswer(0), true, 0, false, false},
        {"queries off", false, false, MessageAnswerHook::customAnswer(0), true, 0, false, false},
        {"Ja", false, true, MessageAnswerHook::customAnswer(0), true, 1, true, true},
        {"Nein", false, true, MessageAnswerHook::customAnswer(1), true, 0, true, false},
        {"Abbrechen", false, true, MessageAnswerHook::customAnswer(2), true, -1, true, false},
        {"closed without a button", false, true, QMessageBox::NoButton, true, 0, true, false},
        {"Ja but nothing written", false, true, MessageAnswerHook::customAnswer(0), false, -1, true, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own file (q0 to q6), so a file saved by an earlier case cannot
        // satisfy a later case's existence check.
        const QString path = m_temp.path() + QString("/q%1.tessaroProject").arg(index++);
        controller.setProjectPath(c.saveWorks ? path : QString());
        controller.setExampleProject(c.example);
        options.queries = c.queries;
        std::vector<MessageBoxRequest> boxes;
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return c.answer;
        });
        // An empty list makes any save-as dialog behave as if it were cancelled.
        MessageAnswerHook::ScopedFileHook files([](const FileDialogRequest&) { return QStringList(); });
        EXPECT_EQ(controller.askSaveProject(), c.result);
        // The example project and the disabled queries both skip the question entirely, while
        // closing the box with NoButton still counts as asked and returns 0.
        EXPECT_EQ(!boxes.empty(), c.asked);
        EXPECT_EQ(QFileInfo::exists(path), c.saved);
        if (!boxes.empty()) {
            const MessageBoxRequest& box = boxes[0];
            EXPECT_EQ(box.icon, QMessageBox::Question);
            EXPECT_EQ(box.text, QString("Warnung"));
            EXPECT_EQ(box.informativeText, QString("Projekt nicht gespeichert. Speichern?"));
            ASSERT_EQ(box.customButtons.size(), 3);
            EXPECT_EQ(box.customButtons[0].text, QString("Ja"));
            EXPECT_EQ(box.customButtons[1].text, QString("Nein"));
            EXPECT_EQ(box.customButtons[2].text, QString("Abbrechen"));
            EXPECT_FALSE(box.customButtons[0].redStyle);
            EXPECT_TRUE(box.customButtons[2].redStyle);
            for (const MessageBoxButton& button : box.customButtons) EXPECT_EQ(button.role, QMessageBox::ActionRole);
            EXPECT_TRUE(box.styleSheet.startsWith("QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox"));
            EXPECT_TRUE(box.styleSheet.contains("min-width:85px; min-height: 20px;  background-color"));
            EXPECT_TRUE(box.styleSheet.endsWith("|resolved")) << "markers resolved by the style service";
        }
    }
}

TEST_F(LifecycleTest, ResetWithoutAnImageOnlyClosesToolWindows)
{
    // Log output is enabled so that the reset writes its timed step lines to the captured stdout.
    MP_UI_SetLogOutput(1);
    StdoutCapture out;
    EXPECT_TRUE(controller.resetProject());
    const std::string text = out.text();
    EXPECT_EQ(CallLog(), QStringList{"closeToolWindowsForReset"});
    // Each timed line is padded with spaces, gives milliseconds with exactly four decimals, and
    // ends with a space and CRLF.
    EXPECT_TRUE(std::regex_search(text, std::regex(" +[0-9]+\\.[0-9]{4} ms - CloseControlled\\(\\) \r\n")));
}

TEST_F(LifecycleTest, ResetRunsItsStepsInOrderAndLeavesAnEmptyProject)
{
    OpenImage();
    // Two undo folders are created so the end of the test can show that the reset leaves them on
    // disk.
    for (int n = 0; n < 2; ++n) MakeUndoFolder(UserUndoFolder(n), "n");
    controller.setUndoLevel(1);
    // The thumbnail holds 160 × 120 × 3 = 57600 zero samples, three channels per pixel, as
    // AddEntry reads them.
    std::vector<unsigned short> thumb(160 * 120 * 3, 0);
    timeline.AddEntry(thumb.data(), 160, 120, 0, "n", true);
    controller.setProjectPath(m_temp.path() + "/p.tessaroProject");
    controller.setExampleProject(false);
    controller.setHandOver("/src", "EXPORT", "i.tif", "/imp", "/exp");
    controller.setUndoChangeCount(5);
    for (const char* action : {"saveProjectAct", "saveProjectAsAct", "setUndoAct", "getUndoAct", "timelineWindowAct",
                               "frameColorAct", "showInfoAct"})
        window.enabled[action] = true;
    window.checked["postProcessingAct"] = true;
    MP_UI_SetSavePrompt(1);
    MP_UI_SetLogOutput(1);
    // Setup calls such as OpenImage also write to the log, so it is cleared here and the
    // comparison covers the reset alone.
    CallLog().clear();
    // Answer 1 is "Nein", so the save question is passed without writing a file and the reset goes
    // on.
    MessageAnswerHook::Scoped hook([](const MessageBoxRequest&) { return MessageAnswerHook::customAnswer(1); });
    StdoutCapture out;
    EXPECT_TRUE(controller.resetProject());
    const std::string text = out.text();

    // The comparison is exact, so adding, dropping or reordering any reset step fails here. The
    // flags in entries such as "cropWindowReset 1 0" and "fillMainToolBar 0" are part of the
    // match.
    const QStringList expected{
        "closeToolWindowsForReset", "ApplyLuminanceWeights", "hdrDockSyncDeGhostControls",
        "presets StopPreviewCalculation", "hdrDockSetImportApplication none ",
        "postProcessingSetImportApplication none ", "postProcessingResetGrain", "postProcessingResetColourTones",
        "postProcessingUpdateGrainControls", "setFitPending", "FreeAllTextures", "presets ResetSearchFilter",
        "setGreyPreview 1", "exposureDockResetDisplayToggle", "deleteExposureSeries", "editExposureLatitude",
        "hideAllSubWindows", "imagePreviewResetControls", "presets DisableAllPresets", "presets ClearPreviews",
        "postProcessingClickFinishMode", "postProcessingResetRadar", "postProcessingResetRadarDisplay",
        "postProcessingResetLightEffect", "postProcessingResetPointOfInterest", "hdrDockResetSmoothing",
        "hdrDockResetDepthMap", "postProcessingResetSlider", "exposureDockResetPresetToIndex 1",
        "exifDockResetSections", "panoramaResetClicked", "cropWindowReset 1 0", "compareDockReset",
        "stencilPainterReset", "sequencePlayerReset", "clearSelectivePainter", "syncTimelineAction",
        "fillMainToolBar 0", "updateDockWidgets 0", "resetInfoDocks", "updateWindowTitle"};
    EXPECT_EQ(CallLog(), expected);

    // The log: header, one timed line per named step in order, closing line.
    const std::string hyphens(50, '-');
    std::string pattern = hyphens + "\n----------------- newProject\\(\\) -------------------\n" + hyphens + "\n";
    // The lazy "(.|\n)*?" before each step lets other output appear in between while still
    // requiring these steps in this order.
    for (const char* step : {"CloseControlled\\(\\)", "endPaintMode\\(\\)", "SetDeGhostValuesFromRAWDevelopment\\(\\)",
                             "Reset Areas", "FreeAllTextures\\(\\)", "ClearAllSelectedExposureDockStates\\(\\)",
                             "SAFE_DELETE\\(m_pExposureSeries\\)", "editExposureLatitude\\(\\)",
                             "hideAllSubWindows\\(\\)", "MP_ClearBuffer\\(\\)", "MP_free_TMcalcColmap\\(\\)",
                             "g_Options.init\\(\\)", "ResetAllPresets\\(\\)", "ClearAllPreviews\\(\\)",
                             "ResetRadar, POI, SelectivePainter", "m_pHDROperatorDock->ResetPreset\\(\\)",
                             "Reset DepthMap", "Reset SubWindows", "updateDockWidgets\\(eNONE\\)"})
        pattern += std::string("(.|\n)*? +[0-9]+\\.[0-9]{4} ms - ") + step + " \r\n";
    pattern += "(.|\n)*" + hyphens + "\n";
    EXPECT_TRUE(std::regex_search(text, std::regex(pattern))) << text;

    EXPECT_EQ(CExposureSeries::GetCurrent(), nullptr);
    EXPECT_TRUE(controller.projectPath().isEmpty());
    EXPECT_FALSE(controller.isExampleProject());
    EXPECT_EQ(controller.importApplication(), QString("none"));
    EXPECT_TRUE(controller.sourcePath().isEmpty() && controller.pluginType().isEmpty() &&
                controller.exportImage().isEmpty() && controller.importPath().isEmpty() &&
                controller.exportPath().isEmpty());
    for (const char* action : {"saveProjectAct", "saveProjectAsAct", "setUndoAct", "getUndoAct", "timelineWindowAct",
                               "frameColorAct"})
        EXPECT_FALSE(window.enabled[action]) << action;
    // An undo level of -1 and a change count of 0 mean that no history remains after the reset.
    EXPECT_EQ(controller.undoLevel(), -1);
    EXPECT_EQ(controller.undoChangeCount(), 0);
    EXPECT_EQ(timeline.GetCount(), 0);
    // The reset empties the timeline but does not delete the undo folders. Closing the application
    // does delete them, as CloseHandler checks.
    EXPECT_TRUE(QFileInfo::exists(UserUndoFolder(0)));
    EXPECT_TRUE(QFileInfo::exists(UserUndoFolder(1)));
}

TEST_F(LifecycleTest, GrainStaysWhenItsResetIsSwitchedOff)
{
    OpenImage();
    options.resetGrain = false;
    // With the save prompt off, no question is asked, so this test needs no message hook.
    MP_UI_SetSavePrompt(0);
    EXPECT_TRUE(controller.resetProject());
    EXPECT_FALSE(CallLog().contains("postProcessingResetGrain"));
    EXPECT_FALSE(CallLog().contains("postProcessingResetColourTones"));
    // The grain controls are still refreshed even though their values are kept.
    EXPECT_TRUE(CallLog().contains("postProcessingUpdateGrainControls"));
}

TEST_F(LifecycleTest, CancelKeepsEverything)
{
    OpenImage();
    CExposureSeries* open = CExposureSeries::GetCurrent();
    controller.setProjectPath("/mine/p.tessaroProject");
    controller.setUndoLevel(2);
    controller.setUndoChangeCount(4);
    window.enabled["saveProjectAct"] = true;
    MP_UI_SetSavePrompt(1);
    CallLog().clear();
    // Answer 2 is "Abbrechen", which makes the reset stop and return false.
    MessageAnswerHook::Scoped hook([](const MessageBoxRequest&) { return MessageAnswerHook::customAnswer(2); });
    EXPECT_FALSE(controller.resetProject());
    EXPECT_EQ(CExposureSeries::GetCurrent(), open);
    EXPECT_EQ(controller.projectPath(), QString("/mine/p.tessaroProject"));
    EXPECT_EQ(controller.undoLevel(), 2);
    EXPECT_EQ(controller.undoChangeCount(), 4);
    // Only these three steps run before the save question, so a cancel leaves everything from the
    // fourth step onward untouched.
    EXPECT_EQ(CallLog(), (QStringList{"closeToolWindowsForReset", "ApplyLuminanceWeights", "hdrDockSyncDeGhostControls"}));

    // newProject locks the compare dock around the same reset and hands its answer on.
    CallLog().clear();
    // The cancelling hook is still in place, so newProject returns false. Its first and last log
    // entries show the compare dock being locked and then unlocked, with no other calls in the log
    // sitting outside that pair.
    EXPECT_FALSE(controller.newProject());
    EXPECT_EQ(CallLog().first(), QString("compareDockSetUpdateLocked 1 0"));
    EXPECT_EQ(CallLog().last(), QString("compareDockSetUpdateLocked 0 0"));

    // In filter mode the action refuses with the notice.
    controller.setHandOver("", "FILTER", "", "", "");
    std::vector<MessageBoxRequest> boxes;
    // This hook is installed last and is the one that receives the notice, as the single recorded
    // box shows.
    MessageAnswerHook::Scoped notices([&](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return QMessageBox::Ok;
    });
    // In filter mode the refusal comes before any reset, so the open series is still current
    // afterwards.
    EXPECT_FALSE(controller.newProjectFromAction());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString("Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden."));
    EXPECT_EQ(CExposureSeries::GetCurrent(), open);
}

TEST_F(LifecycleTest, CloseHandler)
{
    struct Case {
        const char* what;
        bool dragging;
        bool calculating;
        bool filter;
        QMessageBox::StandardButton answer;
        bool closes;
        bool asked;
    };
    // A dragged slider or a running calculation refuses the close before any question is asked.
    // Filter mode closes without asking, so its answer of 2 is never consulted.
    const Case cases[] = {
        {"slider dragged", true, false, false, MessageAnswerHook::customAnswer(1), false, false},
        {"calculation running", false, true, false, MessageAnswerHook::customAnswer(1), false, false},
        {"filter mode", false, false, true, MessageAnswerHook::customAnswer(2), true, false},
        {"cancelled", false, false, false, MessageAnswerHook::customAnswer(2), false, true},
        {"not saved", false, false, false, MessageAnswerHook::customAnswer(1), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The undo folder is recreated in every case, so its absence afterwards shows that this
        // close removed it.
        MakeUndoFolder(UserUndoFolder(0), "n");
        MP_UI_SetSliderDragging(c.dragging);
        MP_UI_SetCalculationRunning(c.calculating);
        controller.setHandOver("", c.filter ? "FILTER" : "", "", "", "");
        window.enabled["saveProjectAct"] = true;
        MP_UI_SetSavePrompt(1);
        CallLog().clear();
        int asked = 0;
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest&) {
            ++asked;
            return c.answer;
        });
        StdoutCapture out;
        EXPECT_EQ(controller.closeRequested(), c.closes);
        const std::string text = out.text();
        EXPECT_EQ(asked > 0, c.asked);
        EXPECT_EQ(QFileInfo::exists(UserUndoFolder(0)), !c.closes);
        // Window settings are written only on a close that goes through, and the collapsible
        // states and tone-mapping window are handled on that same path.
        EXPECT_EQ(CallLog().contains("readWriteWindowSettings 1"), c.closes);
        if (c.closes) {
            EXPECT_TRUE(CallLog().contains("postProcessingSaveCollapsibleStates"));
            EXPECT_TRUE(CallLog().contains("deleteToneMappingStyleWindow"));
        }
        // The timing lines appear only when the close is not refused early. The start time of 1000
        // comes from the fixture's clock.
        if (!c.dragging && !c.calculating) {
            EXPECT_NE(text.find("Starting Time: 1000\n"), std::string::npos);
            EXPECT_NE(text.find("Closing  Time: "), std::string::npos);
        }
    }
    // Both flags are global engine state and would leak into later tests if they were left set.
    MP_UI_SetSliderDragging(0);
    MP_UI_SetCalculationRunning(0);
}

TEST_F(LifecycleTest, CloseDurationWithTheClockSetBack)
{
    struct Case {
        quint32 now;
        const char* line;
    };
    // The start time is 1000. With now at 1060 the difference is 1060 − 1000 = 60 sec. With now at
    // 900 the clock is behind the start, and the printed difference is 0 rather than a negative or
    // wrapped unsigned value.
    for (const Case c : {Case{1060, "Difference   : 60 sec\n"}, Case{900, "Difference   : 0 sec\n"}}) {
        CProjectController::SetClockForTest([c] { return c.now; });
        MP_UI_SetSavePrompt(0);
        StdoutCapture out;
        EXPECT_TRUE(controller.closeRequested());
        const std::string text = out.text();
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
        EXPECT_NE(text.find("Closing  Time: " + std::to_string(c.now) + "\n"), std::string::npos);
    }
    // An empty function puts back the clock that the controller uses outside these tests.
    CProjectController::SetClockForTest({});
}

}  // namespace
