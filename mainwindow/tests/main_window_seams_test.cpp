// The seams of common/ against the program's own implementations: every virtual member that landed code calls
// is implemented by the object the program installs (the main window, the options window, the project
// controller, the statistics), and a member left at its default says why in the tables below.
//
// Whether an object overrides a member is read from its virtual table under the Itanium C++ ABI (GCC and
// Clang on Linux): a member function pointer to a virtual member holds the member's slot, and an object
// that does not override the member has the base's own function in that slot, as an object of a class that
// overrides nothing has. The same ABI gives the number of slots, so a member added to a seam without a row
// here fails the test too.
#include "hdr_main_window.h"

#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/project_services.h"
#include "common/statistics_services.h"
#include "options/hdr_options_window.h"
#include "options/hdr_statistic.h"
#include "project/project_controller.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// The slot of a virtual member function pointer; -1 for a pointer to a non-virtual member.
template <class Pmf>
std::ptrdiff_t SlotOf(Pmf member)
{
    // The pointer must be two words, a function-or-offset word and a this-adjustment word; on a
    // layout of any other size the build stops here rather than reading the wrong bytes below.
    static_assert(sizeof(Pmf) == 2 * sizeof(std::ptrdiff_t), "an Itanium member function pointer");
    std::ptrdiff_t words[2];
    // The bytes are copied rather than cast, because a member function pointer cannot be converted
    // to integers directly.
    std::memcpy(words, &member, sizeof words);
#if defined(__arm__) || defined(__aarch64__)
    // The ARM variant keeps the virtual flag in the adjustment word.
    if (!(words[1] & 1)) return -1;
    // On ARM the first word is the plain byte offset into the table. Dividing by the pointer size
    // gives the slot: an offset of 16 with 8-byte pointers is slot 2.
    return words[0] / std::ptrdiff_t(sizeof(void*));
#else
    // Elsewhere a virtual member's first word is its table offset plus one. The ABI keeps function
    // addresses even, so an even first word is a non-virtual member's address.
    if (!(words[0] & 1)) return -1;
    // Dropping the flag and dividing gives the slot: a first word of 17 with 8-byte pointers gives
    // (17 - 1) / 8 = slot 2.
    return (words[0] - 1) / std::ptrdiff_t(sizeof(void*));
#endif
}

// Because the object is taken as const Base&, a class with several bases is converted at the call
// to its Base subobject. The table read is then the one that calls through Base reach.
template <class Base>
const void* SlotEntry(const Base& object, std::ptrdiff_t slot)
{
    // A polymorphic subobject starts with its table pointer, so the first word of the subobject is
    // read as a pointer to the array of entries.
    const void* const* table = *reinterpret_cast<const void* const* const*>(&object);
    return table[slot];
}

// A class that adds one virtual member after those of Defaults: its slot is the number of Defaults' slots.
template <class Defaults>
struct SlotCounter : Defaults
{
    // The slot count includes the two entries the ABI gives a virtual destructor. That is why
    // ExpectSeamImplemented subtracts two before comparing with the number of rows.
    virtual void sentinel() {}
};

// One virtual member of a seam: its name, its slot in the seam's table, and whether the program
// must override it.
struct SSeamRow
{
    // The member's name as written in the row. SCOPED_TRACE prints it with any failure for that
    // row.
    const char* name;
    // The value comes from SlotOf, so a non-virtual member gives -1, and the range check in
    // ExpectSeamImplemented rejects it.
    std::ptrdiff_t slot;
    const char* whyDefault;   // null: the implementation must override the member
};

// The member name is resolved against a local alias named Seam. Each block must declare `using
// Seam = ...` before building its rows, or the macros do not compile.
#define IMPLEMENTED(member) SSeamRow{#member, SlotOf(&Seam::member), nullptr}
// The reason string is only checked for null. Its text shows up solely in the source, so a reader
// knows why the member stays at its default.
#define AT_DEFAULT(member, why) SSeamRow{#member, SlotOf(&Seam::member), why}

// Expects every row's member overridden by implementation exactly when the row asks for it, and one row for
// every virtual member of the seam (the destructor's two slots aside).
template <class Base, class Defaults>
void ExpectSeamImplemented(const Base& implementation, const std::vector<SSeamRow>& rows)
{
    // For every member it does not define itself, a Defaults object's table holds the seam's own
    // function. That entry is what counts as "not overridden".
    Defaults defaults;
    // Example: a seam with three virtual members and a virtual destructor has slots 0 to 4. The
    // sentinel lands at slot 5, so three rows are expected.
    const std::ptrdiff_t slotCount = SlotOf(&SlotCounter<Defaults>::sentinel);
    // This collects the slots already seen, so two rows naming one member, or two members sharing
    // a slot, fail the duplicate check.
    QSet<std::ptrdiff_t> listed;
    for (const SSeamRow& row : rows) {
        SCOPED_TRACE(row.name);
        // An ASSERT here returns from this helper. The remaining rows of the seam go unchecked,
        // but the test goes on to the next seam.
        ASSERT_GE(row.slot, 0);
        ASSERT_LT(row.slot, slotCount);
        EXPECT_FALSE(listed.contains(row.slot));
        listed.insert(row.slot);
        // Entries are compared by address. A member counts as overridden when the implementation's
        // table reaches a different function than the Defaults object's table does.
        const bool overridden = SlotEntry<Base>(implementation, row.slot) != SlotEntry<Base>(defaults, row.slot);
        if (row.whyDefault)
            EXPECT_FALSE(overridden) << "implemented now: list it as implemented";
        else
            EXPECT_TRUE(overridden) << "left at the seam's default, while landed code calls it";
    }
    // Together with the range and duplicate checks, an equal count means each non-destructor slot
    // has exactly one row. A virtual member added to the seam without a row therefore fails here.
    EXPECT_EQ(std::ptrdiff_t(rows.size()), slotCount - 2) << "a virtual member of the seam has no row";
}

// This class only overrides two members. Every other slot of its table stays at
// MainWindowServices' own function, which is what the AT_DEFAULT rows are compared against.
class MainWindowDefaults : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(); }
};

class OptionsDefaults : public OptionsWindowServices
{
public:
    int progressBarIndex() const override { return 3; }
};

// Nothing is overridden here, so every slot is the seam's own function. This includes
// interpretReceivedMessage, the member the project controller is expected to leave alone.
class ProjectDefaults : public ProjectServices
{
};

// Add is defined here, so its slot in this object holds this class's empty function. Any function
// of the statistic's own in that slot therefore counts as overridden.
class StatisticsDefaults : public StatisticsServices
{
public:
    void Add(const QString&, qint64) override {}
};

TEST(ProgramSeams, EveryMemberThatLandedCodeCallsIsImplemented)
{
    // One window serves all four seams. It implements the main-window seam itself and owns the
    // options window, the project controller and the statistic that implement the other three.
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    {
        SCOPED_TRACE("MainWindowServices");
        using Seam = MainWindowServices;
        // A member left at its default names what it waits for: the window it would reach is built later.
        const std::vector<SSeamRow> rows = {
            IMPLEMENTED(getStyleSheet), IMPLEMENTED(geometry), IMPLEMENTED(startMode),
            IMPLEMENTED(sourceApplication), IMPLEMENTED(EnableResultAction),
            AT_DEFAULT(CountHdrRun, "no usage counter counts HDR runs"),
            IMPLEMENTED(updateWindowTitle), IMPLEMENTED(fitPreviewOnce), IMPLEMENTED(IsPostProcessingDockVisible),
            IMPLEMENTED(refreshCompareDock), IMPLEMENTED(weightPresetIndex), IMPLEMENTED(previewViewingArea),
            IMPLEMENTED(enableSaveProjectAction), IMPLEMENTED(countRecalculation), IMPLEMENTED(timelineDeselectAll),
            IMPLEMENTED(setPreviewRefreshEnabled), IMPLEMENTED(setPreviewRefreshLock), IMPLEMENTED(getResultImage),
            IMPLEMENTED(FillStencilParams),
            IMPLEMENTED(runSelectivePainter),
            IMPLEMENTED(CreatePixmapThreadSafe), IMPLEMENTED(paintCropResult), IMPLEMENTED(calcCropRectForImage),
            IMPLEMENTED(compressionSliderPosition), IMPLEMENTED(GetSaveMode), IMPLEMENTED(isInfoActionChecked),
            IMPLEMENTED(isInfoActionEnabled), IMPLEMENTED(setInfoActionChecked),
            IMPLEMENTED(showInfoClickedExternal), IMPLEMENTED(setSliderText), IMPLEMENTED(setRedButtonStyle),
            IMPLEMENTED(setGreenButtonStyle), IMPLEMENTED(updateEditorLabels),
            IMPLEMENTED(highlightPostProcessingDockWidget), IMPLEMENTED(AddUsage),
            IMPLEMENTED(getAddonOperatorList), IMPLEMENTED(isAddonActive), IMPLEMENTED(getAddonPresetPrefix),
            IMPLEMENTED(OpenHomepage), IMPLEMENTED(clearProjectResetFlag), IMPLEMENTED(hasCollapsibleState),
            IMPLEMENTED(loadCollapsibleState), IMPLEMENTED(saveCollapsibleState),
            IMPLEMENTED(isPostProcessingWorkspace), IMPLEMENTED(getPreviewImage), IMPLEMENTED(execCompareWindow),
            IMPLEMENTED(scrollToPoint), IMPLEMENTED(isMouseOverPreviewLabel), IMPLEMENTED(exportWebAnimation),
            IMPLEMENTED(exportToImportApplication), IMPLEMENTED(exitApplication), IMPLEMENTED(previewDisplayLabel),
            IMPLEMENTED(pickCursor), IMPLEMENTED(loadCurveFileDialog), IMPLEMENTED(saveCurveFileDialog),
            IMPLEMENTED(updateCurrentPostProcessing), IMPLEMENTED(togglePreviewModeButton),
            IMPLEMENTED(setPlaybackText), IMPLEMENTED(repaintImagePreview), IMPLEMENTED(execGradientWindow),
            IMPLEMENTED(execGeometryPainter), IMPLEMENTED(execTextureSelector), IMPLEMENTED(lastDialogPath),
            IMPLEMENTED(getDisplayImage), IMPLEMENTED(getResultImageSecond), IMPLEMENTED(saveZoomState),
            IMPLEMENTED(restoreZoomState), IMPLEMENTED(writeResultImage), IMPLEMENTED(homepageUrl),
            IMPLEMENTED(openHandCursor), IMPLEMENTED(setUndo), IMPLEMENTED(reorderExposures),
            IMPLEMENTED(isRealtimeButtonChecked), IMPLEMENTED(toggleRealtimeButton),
            IMPLEMENTED(stencilCount),
            IMPLEMENTED(getStencil),
            IMPLEMENTED(setStencil),
            IMPLEMENTED(resetStencilPainter),
            IMPLEMENTED(showStencilPainter),
            IMPLEMENTED(clearSelectivePainter),
            IMPLEMENTED(showSelectivePainter),
            IMPLEMENTED(painterMaskSet), IMPLEMENTED(getOpenImageFileName), IMPLEMENTED(loadGreyImage),
            IMPLEMENTED(getSwapPixmapResult), IMPLEMENTED(getSwapPixmapSource), IMPLEMENTED(isGreyPreview),
            IMPLEMENTED(updateRadar), IMPLEMENTED(isActionChecked), IMPLEMENTED(showCropWindow),
            IMPLEMENTED(isExposureDockVisible), IMPLEMENTED(SaveOptimizerTrends),
            IMPLEMENTED(DisablePointOfInterest), IMPLEMENTED(EnablePointOfInterest),
            IMPLEMENTED(isPointOfInterestChecked), IMPLEMENTED(isPoiOnSaveRemoveChecked),
            IMPLEMENTED(getSeriesResultBuffer), IMPLEMENTED(getChainResultBuffer), IMPLEMENTED(hdrDynamicsValueRel),
            IMPLEMENTED(setHdrDynamicsValueRel), IMPLEMENTED(GetCaptionText), IMPLEMENTED(familyComboCurrentIndex),
            IMPLEMENTED(familyComboCount), IMPLEMENTED(familyComboItemText), IMPLEMENTED(exportPath),
            IMPLEMENTED(exportImage), IMPLEMENTED(isExampleProject), IMPLEMENTED(showFilterPluginModeInfo),
            IMPLEMENTED(currentProjectPath), IMPLEMENTED(sourcePath), IMPLEMENTED(isActionEnabled),
            IMPLEMENTED(previewLabelPixmap), IMPLEMENTED(isPreviewModeButtonChecked), IMPLEMENTED(dialogParent),
            IMPLEMENTED(setActionEnabled), IMPLEMENTED(triggerAction), IMPLEMENTED(setActionThemeIcon),
            IMPLEMENTED(getProgressDelay), IMPLEMENTED(showLoadedState), IMPLEMENTED(editExposureLatitude),
            IMPLEMENTED(hideAllSubWindows), IMPLEMENTED(fillMainToolBar), IMPLEMENTED(updateDockWidgets),
            IMPLEMENTED(syncTimelineAction), IMPLEMENTED(setFitPending), IMPLEMENTED(setGreyPreview),
            IMPLEMENTED(FreeAllTextures), IMPLEMENTED(postProcessingIfIdle), IMPLEMENTED(readWriteWindowSettings), IMPLEMENTED(resetInfoDocks),
            IMPLEMENTED(closeToolWindowsForReset), IMPLEMENTED(deleteToneMappingStyleWindow),
            IMPLEMENTED(setExposureSeries), IMPLEMENTED(deleteExposureSeries), IMPLEMENTED(GetStartTime),
            IMPLEMENTED(WriteHistoryEntry), IMPLEMENTED(postProcessingResetGrain),
            IMPLEMENTED(postProcessingResetColourTones),
            IMPLEMENTED(postProcessingUpdateGrainControls), IMPLEMENTED(postProcessingClickFinishMode),
            IMPLEMENTED(postProcessingResetRadar), IMPLEMENTED(postProcessingResetRadarDisplay),
            IMPLEMENTED(postProcessingResetLightEffect),
            IMPLEMENTED(postProcessingResetPointOfInterest),
            AT_DEFAULT(postProcessingResetSlider, "the post-processing dock's reset of its one slider, not named yet"),
            IMPLEMENTED(postProcessingSaveCollapsibleStates), IMPLEMENTED(postProcessingSetImportApplication),
            IMPLEMENTED(hdrDockCurrentOperatorKernel), IMPLEMENTED(hdrDockCurrentParameters),
            IMPLEMENTED(hdrDockSyncDeGhostControls), IMPLEMENTED(hdrDockResetSmoothing),
            IMPLEMENTED(hdrDockResetDepthMap), IMPLEMENTED(hdrDockSetImportApplication),
            IMPLEMENTED(recalcOperatorPreview), IMPLEMENTED(applyOperatorChange), IMPLEMENTED(operatorUpdatedIfLoaded),
            IMPLEMENTED(saveDepthMapImage), IMPLEMENTED(isPreviewModeButtonVisible),
            IMPLEMENTED(exposureDockVisible), IMPLEMENTED(exposureDockResetDisplayToggle),
            IMPLEMENTED(exposureDockResetPresetToIndex), IMPLEMENTED(removeUnusedImages),
            IMPLEMENTED(analyseExposureSeries), IMPLEMENTED(exifDockResetSections),
            IMPLEMENTED(panoramaResetClicked), IMPLEMENTED(cropWindowReset), IMPLEMENTED(compareDockReset),
            IMPLEMENTED(compareDockSetUpdateLocked),
            IMPLEMENTED(stencilPainterReset),
            IMPLEMENTED(sequencePlayerReset), IMPLEMENTED(imagePreviewResetControls), IMPLEMENTED(ActivateAndRaise),
            IMPLEMENTED(setWelcomeShown), IMPLEMENTED(prepareSeriesFromOperatorDock),
            IMPLEMENTED(exposureSeriesBrowse), IMPLEMENTED(openImageFilter), IMPLEMENTED(saveImageFilter),
            IMPLEMENTED(importAddon),
            IMPLEMENTED(isBatchWindowVisible),
            IMPLEMENTED(setBatchSourcePath),
            IMPLEMENTED(execHistoryView), IMPLEMENTED(runRawDevelopment),
            IMPLEMENTED(TextureSlotFileExists), IMPLEMENTED(DeleteTextureSlotFile),
            IMPLEMENTED(DeleteAllTextureSlotFiles), IMPLEMENTED(FreeAllTextureSlots), IMPLEMENTED(SaveTextureDatabase),
            IMPLEMENTED(LoadTextureDatabase), IMPLEMENTED(CreateTextures), IMPLEMENTED(SaveTextureImage),
            IMPLEMENTED(saveMaskImage),
            IMPLEMENTED(CreateSeamlessTexture),
            IMPLEMENTED(SendUsageId), IMPLEMENTED(GetOSName), IMPLEMENTED(GetOpenCLDeviceName),
            IMPLEMENTED(closeBenchmarkWindow),
            IMPLEMENTED(SaveTextureDatabaseDialog), IMPLEMENTED(LoadTextureDatabaseDialog),
            IMPLEMENTED(loadRgbImage),
        };
        // The window is passed as const MainWindowServices&, so the table read is that of the
        // services subobject, not the QMainWindow base.
        ExpectSeamImplemented<MainWindowServices, MainWindowDefaults>(window, rows);
    }
    {
        SCOPED_TRACE("OptionsWindowServices");
        using Seam = OptionsWindowServices;
        const std::vector<SSeamRow> rows = {
            IMPLEMENTED(progressBarIndex), IMPLEMENTED(ApplyLuminanceWeights), IMPLEMENTED(viewGammaOption),
            IMPLEMENTED(tiffCompressionIndex), IMPLEMENTED(pngCompressionIndex), IMPLEMENTED(pngInterlaced),
            IMPLEMENTED(jpegQualityPosition), IMPLEMENTED(jpegOptimize), IMPLEMENTED(jpegProgressive),
            IMPLEMENTED(MultithreadCompression), IMPLEMENTED(securityQueriesEnabled), IMPLEMENTED(getPresetsPath),
            IMPLEMENTED(GetFolderSetting3), IMPLEMENTED(autoPoiFullsize), IMPLEMENTED(autoUndoStencil),
            IMPLEMENTED(autoUndoSelectivePaint), IMPLEMENTED(autoSaveImageCropWindow), IMPLEMENTED(autoSaveImagePreviewMode),
            IMPLEMENTED(getCurrentEditorPath), IMPLEMENTED(exportFormatIndex), IMPLEMENTED(useOriginalPath),
            IMPLEMENTED(getExportPrefix), IMPLEMENTED(getExportSuffix), IMPLEMENTED(SetSendToIndex),
            IMPLEMENTED(selectExternalClicked), IMPLEMENTED(applyClicked), IMPLEMENTED(resetGrainEngineOnReset),
            IMPLEMENTED(getUndoAmount), IMPLEMENTED(minimumFreeSpaceGiB), IMPLEMENTED(getProjectsPath),
            IMPLEMENTED(autoRawDevOnImport), IMPLEMENTED(GetFolderSetting1), IMPLEMENTED(GetFolderSetting2),
            IMPLEMENTED(batchAutoAddExtension), IMPLEMENTED(batchRecursive), IMPLEMENTED(batchAutoLoad),
        };
        // A missing options window would make the dereference below invalid. The ASSERT ends the
        // whole test instead, and the later seams are not checked.
        ASSERT_NE(window.optionsWindow(), nullptr);
        ExpectSeamImplemented<OptionsWindowServices, OptionsDefaults>(*window.optionsWindow(), rows);
    }
    {
        SCOPED_TRACE("ProjectServices");
        using Seam = ProjectServices;
        // interpretReceivedMessage is expected at its default; a project controller that overrides
        // it fails with the "implemented now" message.
        const std::vector<SSeamRow> rows = {
            AT_DEFAULT(interpretReceivedMessage, "the default hands the text to the installed interpreter"),
            IMPLEMENTED(saveProjectTo), IMPLEMENTED(IsFilterMode), IMPLEMENTED(openProject), IMPLEMENTED(newProject),
            IMPLEMENTED(showFilterPluginModeInfo), IMPLEMENTED(setImportApplication), IMPLEMENTED(setHandOverPluginType),
            IMPLEMENTED(setHandOverPaths),
        };
        // The project controller must exist before its table can be read; a null controller ends
        // the test here.
        ASSERT_NE(window.projectController(), nullptr);
        ExpectSeamImplemented<ProjectServices, ProjectDefaults>(*window.projectController(), rows);
    }
    {
        SCOPED_TRACE("StatisticsServices");
        using Seam = StatisticsServices;
        const std::vector<SSeamRow> rows = {IMPLEMENTED(Add), IMPLEMENTED(GetReport)};
        // The statistic must exist; its two members are then both expected to be overridden.
        ASSERT_NE(window.statistic(), nullptr);
        ExpectSeamImplemented<StatisticsServices, StatisticsDefaults>(*window.statistic(), rows);
    }
}

#undef IMPLEMENTED
#undef AT_DEFAULT

}  // namespace
