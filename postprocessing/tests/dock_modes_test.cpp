// The dock's two modes, the information assistant, the corrections and local-adjustment controls, copy to
// original and the dock's project state, with fakes for the main window, the presets dock and the painters.

#include "post_processing.h"
#include "post_processing_dock.h"
#include "presets_dock_services.h"
#include "catalogue_lists.h"
#include "hdr_algorithm_browser.h"
#include "stack_list_widget.h"
#include "variant_thumbnails.h"

#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/runtime_state.h"
#include "common/statistics_services.h"
#include "common/tests/test_doubles.h"
#include "common/user_paths.h"
#include "engine/core/mp_alloc.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_collapsible.h"
#include "foundation/gui/hdr_slider.h"
#include "localadjust/engine/stencil_block.h"
#include "model/exposure.h"
#include "model/exposure_series.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// Everything the fakes are asked, in order.
QStringList g_calls;

// Records each preset-dock request the dock makes as a line in g_calls and registers itself
// through setInstance while it lives, so the dock reaches this fake only during a fixture's
// lifetime.
class FakePresets : public PresetsDockServices
{
public:
    FakePresets() { setInstance(this); }
    ~FakePresets() override { setInstance(nullptr); }
    void StopPreviewCalculation() override { g_calls << QStringLiteral("stop previews"); }
    void RecalculatePresets(bool onlySelected) override
    {
        // Logs "presets true" or "presets false"; the tests look for "presets true" as the closing
        // step after painters, copy to original and browsers.
        g_calls << QStringLiteral("presets %1").arg(onlySelected ? "true" : "false");
    }
    void SetAllPresetsGreyScale(float a, float b) override
    {
        g_calls << QStringLiteral("presets grey %1 %2").arg(a).arg(b);
    }
    void SetAllPresetsFilmType(int filmType) override { g_calls << QStringLiteral("presets film %1").arg(filmType); }
    // Reports the public visible field, which starts as true.
    bool isDockVisible() const override { return visible; }
    bool visible = true;
};

// Logs each statistic as its name and value, e.g. "statistic m_iStencilWindowOpened 1" when the
// stencil painter opens.
class FakeStatistics : public StatisticsServices
{
public:
    FakeStatistics() { setInstance(this); }
    ~FakeStatistics() override { setInstance(nullptr); }
    void Add(const QString& name, qint64 value) override { g_calls << QStringLiteral("statistic %1 %2").arg(name).arg(value); }
};

// One undo flag answers both auto-undo questions, so setting it false drops the "undo" step from
// both painter sequences at once.
class FakeOptions : public OptionsWindowServices
{
public:
    FakeOptions() { setInstance(this); }
    ~FakeOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 0; }
    bool autoUndoStencil() const override { return undo; }
    bool autoUndoSelectivePaint() const override { return undo; }
    bool undo = true;
};

// The main window with its preview-mode button, real-time button, zoom and both painters.
class FakeMain : public MainWindowServices
{
public:
    FakeMain() { setInstance(this); }
    ~FakeMain() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(); }
    // Logs "recalculate" and then clears both change flags of the chain that Build attached, so
    // after each logged recalculation the chain reads as unchanged.
    void updateCurrentPostProcessing() override
    {
        g_calls << QStringLiteral("recalculate");
        if (chain) {
            chain->SetChanged(false);
            chain->SetTileChanged(false);
        }
    }
    void AddUsage(const QString& id) override { g_calls << QStringLiteral("usage ") + id; }
    void setUndo() override { g_calls << QStringLiteral("undo"); }
    void reorderExposures(bool withResult) override
    {
        g_calls << QStringLiteral("reorder %1").arg(withResult ? "true" : "false");
    }
    bool isRealtimeButtonChecked() const override { return realtime; }
    // Flips the stored state and logs the new one, so copy to original shows "realtime off" and
    // later "realtime on" when it starts with realtime true.
    void toggleRealtimeButton() override
    {
        realtime = !realtime;
        g_calls << QStringLiteral("realtime %1").arg(realtime ? "on" : "off");
    }
    void togglePreviewModeButton() override
    {
        // Flips the global preview flag in RuntimeState and logs the state that results, so a
        // logged "preview mode on" means the flag is now true.
        RuntimeState::SetPreviewMode(!RuntimeState::IsPreviewMode());
        g_calls << QStringLiteral("preview mode %1").arg(RuntimeState::IsPreviewMode() ? "on" : "off");
    }
    void saveZoomState() override { g_calls << QStringLiteral("save zoom"); }
    void restoreZoomState() override { g_calls << QStringLiteral("restore zoom"); }
    unsigned short* getPreviewImage(int* width, int* height) override
    {
        // Returns null while the test has supplied no preview. Otherwise it reports a fixed 8 x 6
        // size whatever the vector holds, so tests fill exactly 8 * 6 * 3 samples.
        if (preview.empty())
            return nullptr;
        *width = 8;
        *height = 6;
        return preview.data();
    }
    unsigned short* getDisplayImage(int* width, int* height) override
    {
        if (display.empty())
            return nullptr;
        // Each fetch notes the engine's thumbnail mode and progress at that moment. A four-variant
        // browser run is expected to leave {1, 0.25}, {1, 0.5}, {1, 0.75} and {1, 1.0}.
        thumbnailStates.emplace_back(MP_UI_GetThumbnailMode(), MP_UI_GetThumbnailProgress());
        *width = displayWidth;
        *height = displayHeight;
        return display.data();
    }
    int stencilCount() const override { return int(stencils.size()); }
    void getStencil(int index, SStencilParam* record) const override
    {
        // An index outside the stored records leaves the caller's record untouched.
        if (index >= 0 && index < int(stencils.size()))
            *record = stencils[size_t(index)];
    }
    void setStencil(int index, const SStencilParam& record) override
    {
        // The call is logged before the range check, so dropped stores still count. Indices above
        // 199 are not kept, which caps the fake at 200 records. A gap index grows the vector with
        // default-constructed records.
        g_calls << QStringLiteral("set stencil %1").arg(index);
        if (index > 199)
            return;
        if (index >= int(stencils.size()))
            stencils.resize(size_t(index) + 1);
        stencils[size_t(index)] = record;
    }
    void resetStencilPainter() override
    {
        g_calls << QStringLiteral("reset stencils");
        stencils.clear();
    }
    bool showStencilPainter(const unsigned short* image, int width, int height) override
    {
        // Logs "preview" only when the painter gets this fake's own preview buffer and it is
        // non-null, then the size and the stencil flag at opening. An example line is "stencil
        // painter preview 8x6 flag 1".
        g_calls << QStringLiteral("stencil painter %1 %2x%3 flag %4")
                       .arg(image == preview.data() && image ? "preview" : "none")
                       .arg(width)
                       .arg(height)
                       .arg(MP_UI_GetStencilActive());
        // A null image yields false even when painterResult is true.
        return image && painterResult;
    }
    void clearSelectivePainter() override { g_calls << QStringLiteral("clear selective"); }
    bool showSelectivePainter() override
    {
        // Logs the selective flag, the stencil flag and the preview mode at the moment the window
        // opens, so a test can see which layers were on while painting.
        g_calls << QStringLiteral("selective painter flags %1 %2 preview %3")
                       .arg(MP_UI_GetSelectivePainterActive())
                       .arg(MP_UI_GetStencilActive())
                       .arg(RuntimeState::IsPreviewMode() ? "on" : "off");
        return painterResult;
    }
    // Keeps the last state per key so a test can compare the whole map at once.
    void saveCollapsibleState(const QString& key, bool collapsed) override { saved[key] = collapsed; }

    // Set by DockFixture::Build so that a recalculation clears the change flags of the fixture's
    // chain.
    CPostProcessing* chain = nullptr;
    bool realtime = false;
    bool painterResult = true;
    std::vector<unsigned short> preview;
    std::vector<unsigned short> display;
    int displayWidth = 0;
    int displayHeight = 0;
    std::vector<SStencilParam> stencils;
    std::map<QString, bool> saved;
    std::vector<std::pair<int, float>> thumbnailStates;   // engine thumbnail mode and progress per display fetch
};

// Holds two operators, one of type geometry and one of type enhance. DockFixture hands this file
// to the dock only while the dock is being constructed.
const QString kDefinitions = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n"
    "<operator visible=\"1\" version=\"0\" name=\"Drehung\" kernel=\"MP_calcPixelRotate\" type=\"geometry\">"
    "<combo/><geometry/></operator>\n"
    "<operator visible=\"1\" version=\"0\" name=\"Schärfe\" kernel=\"MP_calcPixelSharpen\" type=\"enhance\">"
    "<combo/></operator>\n</operators>\n");

// Holds four rows with a separator at index 1. Combo index 2 is "Film Eins" and index 3 is "Film
// Zwei". The browser test expects a graining value of 0.3, the grainstrength of "Film Zwei", and
// only the three non-separator names.
const QString kFilmTypes = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<filmtypes>\n"
    "<operator visible=\"1\" version=\"0\" name=\"Kein Film\"/>\n"
    "<operator visible=\"1\" version=\"0\" name=\"--Separator--\"/>\n"
    "<operator visible=\"1\" version=\"0\" name=\"Film Eins\" grainstrength=\"0.5\"/>\n"
    "<operator visible=\"1\" version=\"0\" name=\"Film Zwei\" grainstrength=\"0.3\"/>\n"
    "</filmtypes>\n");

// Creates the parent folders first. The ASSERT_TRUE returns early from this helper only, so the
// calling test goes on after the failure is recorded.
void WriteText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

class DockFixture
{
public:
    DockFixture()
    {
        // The old working folder and HOME are saved here so the destructor can put them back after
        // the dock is gone.
        m_oldCurrent = QDir::currentPath();
        m_oldHome = qgetenv("HOME");
        // HOME and XDG_DATA_HOME must point into the temporary home before the user folder is
        // created, so the user folder lands there too.
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", QByteArray(m_home.path().toLocal8Bit()) + "/.local/share");
        QDir().mkpath(UserPaths::userFolder());
        // The film types are written to a relative settings/ path, and the working folder then
        // moves into m_current, so that relative path resolves inside the temporary folder.
        WriteText(m_current.filePath(QStringLiteral("settings/filmtypes_zalmo.xml")), kFilmTypes);
        QDir::setCurrent(m_current.path());
        WriteText(m_current.filePath(QStringLiteral("defs.xml")), kDefinitions);
        HDRPostProcessingDockWidget::SetDefinitionFile(m_current.filePath(QStringLiteral("defs.xml")));
        // These engine flags get known starting values, which the tests read back, e.g. stencil
        // active 1 and film position 1.
        MP_UI_SetFilmTypePrePost(1);
        MP_UI_SetStencilActive(1);
        RuntimeState::SetPreviewMode(false);
        Build();
    }
    // Builds the dock afresh (the previous one goes first).
    void Build()
    {
        // The old dock is destroyed before the new one is made, so two docks never share the
        // registered fakes at the same time.
        dock.reset();
        // QDir::current() is m_current here because the constructor switched to it, so a later
        // Build finds the same defs.xml.
        HDRPostProcessingDockWidget::SetDefinitionFile(QDir::current().filePath(QStringLiteral("defs.xml")));
        {
            // Catches the console output during construction so it stays off the test log.
            StdoutCapture quiet;
            dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Post"));
        }
        // The definition path is set only around construction; afterwards it is cleared.
        HDRPostProcessingDockWidget::SetDefinitionFile(QString());
        dock->SetExpertModeTitle(&chain);
        main.chain = &chain;
        // The chain's flags and g_calls are cleared last, so every test starts with an empty call
        // log and an unchanged chain.
        chain.SetChanged(false);
        chain.SetTileChanged(false);
        g_calls.clear();
    }
    ~DockFixture()
    {
        // The dock goes before the working folder and HOME are restored, while its paths and the
        // fakes are still valid.
        dock.reset();
        QDir::setCurrent(m_oldCurrent);
        qputenv("HOME", m_oldHome);
        // XDG_DATA_HOME is rebuilt from the restored HOME plus /.local/share. The engine flags
        // below return to the values DockFixture also starts from, and preview mode ends switched
        // on.
        qputenv("XDG_DATA_HOME", QByteArray(m_oldHome) + "/.local/share");
        MP_UI_SetFilmTypePrePost(1);
        MP_UI_SetStencilActive(1);
        MP_UI_SetSelectivePainterActive(0);
        RuntimeState::SetPreviewMode(true);
        g_calls.clear();
    }
    template <typename T> T* Find(const char* name) const
    {
        // When the object is absent, a non-fatal failure names it and the null that findChild
        // found is returned.
        T* widget = dock->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }
    HDRSlider* Slider(const char* name) const { return Find<HDRSlider>(name); }
    QString ProjectPath() const { return m_project.filePath(QStringLiteral("project.ini")); }

private:
    // The temporary folders are declared before the fakes and the dock, so they are destroyed
    // after them.
    QTemporaryDir m_current;
    QTemporaryDir m_home;
    QTemporaryDir m_project;
    QString m_oldCurrent;
    QByteArray m_oldHome;

public:
    // The fakes register in their constructors, which run before the constructor body calls Build,
    // so the new dock finds every service. They unregister in reverse order at the end.
    FakeMain main;
    FakePresets presets;
    FakeOptions options;
    FakeStatistics statistics;
    CPostProcessing chain;
    // Declared last, so it would be destroyed first among the members. The destructor resets it
    // explicitly before restoring the environment.
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
};

// ---- Modes ------------------------------------------------------------------------------------------------

TEST(DockModes, StartsInTheFinishingModeWithTwoButtonsOfHeight24)
{
    DockFixture f;
    EXPECT_TRUE(f.dock->FinishModeButton()->isChecked());
    EXPECT_FALSE(f.dock->ExpertModeButton()->isChecked());
    EXPECT_EQ(f.dock->FinishModeButton()->text(), "Finalisieren");
    EXPECT_EQ(f.dock->ExpertModeButton()->text(), "Experte");
    // Both mode buttons must be checkable, exactly 24 pixels high and inside the title bar widget.
    for (QPushButton* b : {f.dock->FinishModeButton(), f.dock->ExpertModeButton()}) {
        EXPECT_TRUE(b->isCheckable());
        EXPECT_EQ(b->minimumHeight(), 24);
        EXPECT_EQ(b->maximumHeight(), 24);
        // In the title-bar row.
        EXPECT_TRUE(f.dock->titleBarWidget()->isAncestorOf(b));
    }
}

// Each row gives a group and whether it should show in expert and in finishing mode. The modes are
// cycled expert, finishing, expert so that state left behind by a previous switch is caught.
TEST(DockModes, EachModeShowsItsGroups)
{
    DockFixture f;
    HDRPostProcessingDockWidget* d = f.dock.get();
    struct Row { const char* name; QWidget* group; bool expert; bool finish; };
    const std::vector<Row> rows = {
        {"tone-mapping catalogue", d->ToneMappingGroup(), false, false},
        {"filter catalogue", d->FilterGroup(), true, false},
        {"grey conversion", f.Find<QGroupBox>("m_pGreyConversionGroupBox"), false, true},
        {"film type", f.Find<QGroupBox>("m_pFilmTypGroupBox"), false, true},
        {"optimiser", f.Find<QGroupBox>("m_pOptimizerGroupBox"), false, true},
        {"luminance blending", d->LuminanceBlendGroup(), false, true},
        {"film grain", f.Find<QGroupBox>("m_pGrainGroupBox"), false, true},
        {"colour tones", f.Find<QGroupBox>("m_pColorTonesGroupBox"), false, true},
        {"corrections", d->StencilGroup(), false, true},
        {"local adjustments", d->SelectivePainterGroup(), false, true},
        {"light effect", d->LightEffectGroup(), false, false},
        {"structure", d->StructureGroup(), false, false},
        {"web animation", d->WebAnimationGroup(), false, false},
        {"point of interest", d->PointOfInterestGroup(), true, true},
        {"information assistant", d->InfoGroup(), true, false},
        {"chosen filters", d->StackGroup(), true, false},
    };
    // The export button is forced visible first; no mode switch may hide it.
    d->ExportLRButton()->setVisible(true);
    // The magnifier group may be absent. It is then treated as hidden and its check is skipped;
    // otherwise it must keep its starting visibility in both modes.
    const bool magnifierHidden = d->RadarGroup() ? d->RadarGroup()->isHidden() : true;
    for (bool expert : {true, false, true}) {
        (expert ? d->ExpertModeButton() : d->FinishModeButton())->click();
        // Exactly one of the two mode buttons is checked after each click.
        EXPECT_NE(d->ExpertModeButton()->isChecked(), d->FinishModeButton()->isChecked());
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.name) + (expert ? " expert" : " finishing"));
            ASSERT_NE(r.group, nullptr);
            EXPECT_EQ(!r.group->isHidden(), expert ? r.expert : r.finish);
        }
        // The page area shows only in expert mode with a stack row; the stack is empty here.
        EXPECT_TRUE(d->ParameterPages()->isHidden());
        EXPECT_FALSE(d->ExportLRButton()->isHidden());
        if (d->RadarGroup()) {
            EXPECT_EQ(d->RadarGroup()->isHidden(), magnifierHidden);
        }
    }
}

TEST(DockModes, ModeClicksKeepOneModeCheckedAndReportTheExpertModeOnce)
{
    DockFixture f;
    HDRPostProcessingDockWidget* d = f.dock.get();
    d->ExpertModeButton()->click();
    // A second click on a checked button unchecks it through the toggle. The dock must check it
    // again, and the usage "0701_ExpertMode" must be logged once across both clicks.
    d->ExpertModeButton()->click();   // toggles the button off; the slot keeps the mode
    EXPECT_TRUE(d->ExpertModeButton()->isChecked());
    EXPECT_FALSE(d->FinishModeButton()->isChecked());
    EXPECT_EQ(g_calls.count(QStringLiteral("usage 0701_ExpertMode")), 1);

    d->FinishModeButton()->click();
    d->FinishModeButton()->click();
    EXPECT_TRUE(d->FinishModeButton()->isChecked());
    EXPECT_FALSE(d->ExpertModeButton()->isChecked());

    // An info row's icon leads to the finishing mode, which hides the information assistant.
    d->ExpertModeButton()->click();
    EXPECT_FALSE(d->InfoGroup()->isHidden());
    // Clicking the icon of info row 2 is expected to switch to finishing mode, which hides the
    // assistant group.
    d->InfoIconButton(2)->click();
    EXPECT_TRUE(d->FinishModeButton()->isChecked());
    EXPECT_FALSE(d->ExpertModeButton()->isChecked());
    EXPECT_TRUE(d->InfoGroup()->isHidden());
}

TEST(DockModes, EnteringTheExpertModeRefreshesTheInformationAssistant)
{
    DockFixture f;
    // Turning on natural grain alone leaves row 6 hidden. Only the refresh that entering expert
    // mode triggers shows it and hides the "nothing active" label in row 8.
    f.Button("m_pGrainAnalogButton")->click();
    EXPECT_TRUE(f.dock->InfoLabel(6)->isHidden());   // rows follow only a refresh
    f.dock->ExpertModeButton()->click();
    EXPECT_FALSE(f.dock->InfoLabel(6)->isHidden());
    EXPECT_TRUE(f.dock->InfoLabel(8)->isHidden());
}

TEST(DockModes, ExpertPagesFollowTheStackAtTheNextModeUpdate)
{
    DockFixture f;
    HDRPostProcessingDockWidget* d = f.dock.get();
    d->ExpertModeButton()->click();
    // The stack is empty, so the pages stay hidden. After an operator is added, the next expert
    // click shows them, finishing mode hides them again, and adding in finishing mode keeps them
    // hidden.
    EXPECT_TRUE(d->ParameterPages()->isHidden());
    d->addNewOperator(d->CatalogueItem(0));
    d->ExpertModeButton()->click();
    EXPECT_FALSE(d->ParameterPages()->isHidden());
    d->FinishModeButton()->click();
    EXPECT_TRUE(d->ParameterPages()->isHidden());
    // Adding in the finishing mode does not show the pages there.
    d->addNewOperator(d->CatalogueItem(1));
    EXPECT_TRUE(d->ParameterPages()->isHidden());
}

TEST(DockModes, LookOfBothModes)
{
    DockFixture f;
    HDRPostProcessingDockWidget* d = f.dock.get();
    // The dock is shown and sized so that grab() renders a real layout. The width must not change
    // between modes.
    d->resize(300, 900);
    d->show();
    QCoreApplication::processEvents();
    struct Look { int width; bool listShown; bool stackShown; bool greyShown; int greyHeight; };
    // Events are processed before each grab so pending layout changes are applied to the measured
    // sizes.
    auto look = [&] {
        QCoreApplication::processEvents();
        const QImage picture = d->grab().toImage();
        QWidget* grey = f.Find<QGroupBox>("m_pGreyConversionGroupBox");
        return Look{picture.width(), d->FilterList()->isVisible(), d->StackGroup()->isVisible(), grey->isVisible(),
                    grey->isVisible() ? grey->height() : 0};
    };
    const Look finishing = look();
    d->ExpertModeButton()->click();
    const Look expert = look();
    EXPECT_EQ(finishing.width, expert.width);
    EXPECT_FALSE(finishing.listShown);
    EXPECT_FALSE(finishing.stackShown);
    EXPECT_TRUE(finishing.greyShown);
    EXPECT_GT(finishing.greyHeight, 50);
    EXPECT_TRUE(expert.listShown);
    EXPECT_TRUE(expert.stackShown);
    EXPECT_FALSE(expert.greyShown);
    EXPECT_GT(d->FilterList()->height(), 0);
}

// ---- Information assistant -------------------------------------------------------------------------------

TEST(InfoAssistant, AtDefaultsOnlyTheNothingActiveLabelShows)
{
    DockFixture f;
    HDRPostProcessingDockWidget* d = f.dock.get();
    EXPECT_EQ(d->InfoGroup()->title(), "Informations-Assistent");
    // Every row's icon, label and clear button start hidden. The icon buttons are flat and 20 x
    // 20, and row 8 alone shows the "keine Sonderfunktionen aktiv" text.
    for (int row = 0; row < HDRPostProcessingDockWidget::kInfoRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(d->InfoIconButton(row)->isHidden());
        EXPECT_TRUE(d->InfoLabel(row)->isHidden());
        EXPECT_TRUE(d->InfoClearButton(row)->isHidden());
        EXPECT_EQ(d->InfoIconButton(row)->size(), QSize(20, 20));
        EXPECT_TRUE(d->InfoIconButton(row)->isFlat());
        EXPECT_TRUE(d->InfoClearButton(row)->isFlat());
    }
    EXPECT_FALSE(d->InfoLabel(8)->isHidden());
    EXPECT_EQ(d->InfoLabel(8)->text(), "keine Sonderfunktionen aktiv");
}

TEST(InfoAssistant, EachConditionShowsItsRowAndItsClearButtonResetsIt)
{
    // Each case sets one condition, names the row it should light and gives that row's label text.
    struct Case {
        const char* what;
        int row;
        const char* label;
        std::function<void(DockFixture&)> make;
    };
    const std::vector<Case> cases = {
        {"spectrum", 0, "Farbempfindlichkeit aktiv",
         [](DockFixture& f) {
             f.Button("m_pColorSpectrum")->click();
             // The spectrum button is clicked before the red slider is raised, and the dock's
             // update method is then called directly.
             f.Slider("m_pColorSpectrumSliderRed")->SetValueRel(0.8f);
             f.dock->UpdateSpectrumResetEnabled();
         }},
        {"colour filter", 1, "Farbfilter aktiv",
         [](DockFixture& f) {
             f.Slider("m_pGreyScaleIntensitySlider")->SetValueRel(0.4f);
             f.dock->UpdateColourFilterResetEnabled();
         }},
        {"film type", 2, "Fotofilm aktiv", [](DockFixture& f) { f.Find<QComboBox>("m_pFilmTypComboBox")->setCurrentIndex(2); }},
        {"optimiser", 3, "Optimierungs-Assistent aktiv", [](DockFixture& f) { f.Button("m_pOptimizeAllActiveButton")->click(); }},
        {"luminance blending", 4, "X Color aktiv",
         [](DockFixture& f) {
             f.dock->LuminanceBlendSlider()->SetValueRel(0.3f);
             f.dock->UpdateLuminanceBlendResetButton();
         }},
        {"colour tone", 5, "Farbtonung aktiv", [](DockFixture& f) { f.Button("m_pColorTonesButton3")->click(); }},
        {"natural grain", 6, "Natürliches Korn aktiv", [](DockFixture& f) { f.Button("m_pGrainAnalogButton")->click(); }},
        {"fractal grain", 7, "Fraktales Korn aktiv", [](DockFixture& f) { f.Button("m_pGrainFraktalButton")->click(); }},
    };
    // Each case gets a fresh fixture so no condition leaks into the next. Expert mode refreshes
    // the assistant, after which only the case's row and its clear button may show. Clicking clear
    // must hide that row and bring back row 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DockFixture f;
        HDRPostProcessingDockWidget* d = f.dock.get();
        c.make(f);
        d->ExpertModeButton()->click();
        for (int row = 0; row < HDRPostProcessingDockWidget::kInfoRows; ++row) {
            EXPECT_EQ(!d->InfoLabel(row)->isHidden(), row == c.row) << row;
            EXPECT_EQ(!d->InfoClearButton(row)->isHidden(), row == c.row) << row;
        }
        EXPECT_EQ(d->InfoLabel(c.row)->text(), c.label);
        EXPECT_TRUE(d->InfoLabel(8)->isHidden());
        d->InfoClearButton(c.row)->click();
        EXPECT_TRUE(d->InfoLabel(c.row)->isHidden());
        EXPECT_FALSE(d->InfoLabel(8)->isHidden());
    }
}

TEST(InfoAssistant, IntensityThresholdsAreInclusiveAtOneThousandth)
{
    DockFixture f;
    HDRPostProcessingDockWidget* d = f.dock.get();
    struct Case { int row; HDRSlider* slider; };
    for (const Case& c : {Case{4, d->LuminanceBlendSlider()}, Case{1, f.Slider("m_pGreyScaleIntensitySlider")}}) {
        for (const float value : {0.0f, 0.0005f, 0.001f, 0.01f}) {
            c.slider->SetValueRel(value);
            // The expectation uses the value the slider reports back, not the one set, so 0.0005
            // is hidden and 0.001 shows whatever rounding the slider applies.
            const bool shown = c.slider->GetValueRel() >= 0.001f;
            d->RecalcExpertInfoArea();
            EXPECT_EQ(!d->InfoLabel(c.row)->isHidden(), shown) << c.row << " " << value;
        }
        // The slider is reset to zero after each case so the luminance row cannot still show while
        // the grey slider is being checked.
        c.slider->SetValueRel(0.0f);
    }
    d->LuminanceBlendSlider()->SetValueRel(0.0f);
    d->RecalcExpertInfoArea();
    EXPECT_TRUE(d->InfoLabel(4)->isHidden());
}

// ---- Corrections and local adjustments -------------------------------------------------------------------

TEST(LocalAdjustments, StartStateAndLayerSwitches)
{
    DockFixture f;
    HDRPostProcessingDockWidget* d = f.dock.get();
    // The dock starts with both layers on and the optimizer off. The buttons and the engine flags
    // must agree.
    EXPECT_TRUE(d->StencilActiveButton()->isChecked());
    EXPECT_EQ(MP_UI_GetStencilActive(), 1);
    EXPECT_FALSE(d->SelectivePainterOptimizerButton()->isChecked());
    EXPECT_TRUE(d->SelectivePainterActiveButton()->isChecked());
    EXPECT_EQ(MP_UI_GetSelectivePainterActive(), 1);
    EXPECT_EQ(d->StencilGroup()->title(), "Kratzer/Sensorverunreinigungen");
    EXPECT_EQ(d->SelectivePainterGroup()->title(), "lokale Anpassungen");
    EXPECT_EQ(d->StencilActiveButton()->size(), QSize(22, 22));
    EXPECT_EQ(d->StencilOpenButton()->maximumHeight(), 32);

    // Each layer switch sets its engine flag and asks for exactly one recalculation.
    d->StencilActiveButton()->click();
    EXPECT_EQ(MP_UI_GetStencilActive(), 0);
    EXPECT_EQ(g_calls, QStringList{"recalculate"});
    g_calls.clear();
    d->SelectivePainterActiveButton()->click();
    EXPECT_EQ(MP_UI_GetSelectivePainterActive(), 0);
    EXPECT_EQ(g_calls, QStringList{"recalculate"});
    g_calls.clear();
    // The optimizer button also switches the selective layer back on, both in its button and its
    // engine flag, with one recalculation.
    d->SelectivePainterOptimizerButton()->click();
    EXPECT_TRUE(d->SelectivePainterActiveButton()->isChecked());
    EXPECT_EQ(MP_UI_GetSelectivePainterActive(), 1);
    EXPECT_EQ(g_calls, QStringList{"recalculate"});
    EXPECT_TRUE(d->Values().bSelectivePainterOptimizer);

    g_calls.clear();
    // The engine flag and the button are switched off separately. The reset then re-checks the
    // button and clears the optimizer, but leaves the flag at 0 and logs no call.
    MP_UI_SetSelectivePainterActive(0);
    d->SelectivePainterActiveButton()->setChecked(false);
    d->ResetLocalAdjustmentButtons();
    EXPECT_FALSE(d->SelectivePainterOptimizerButton()->isChecked());
    EXPECT_TRUE(d->SelectivePainterActiveButton()->isChecked());
    EXPECT_EQ(MP_UI_GetSelectivePainterActive(), 0);
    EXPECT_TRUE(g_calls.isEmpty());
    EXPECT_FALSE(d->Values().bSelectivePainterOptimizer);
}

TEST(LocalAdjustments, OpeningTheStencilPainter)
{
    // Each case fixes the preview mode, auto-undo, whether a preview image exists and the
    // painter's result, then gives the exact call log and the preview mode expected afterwards.
    struct Case {
        const char* what;
        bool previewOn;
        bool undo;
        bool image;
        bool result;
        QStringList calls;
        bool previewAfter;
    };
    // In the first case preview mode is switched on for the painter and off again after it returns
    // true. In the second, preview mode is already on and a recalculation is logged instead of a
    // switch. In the third, the painter gets no image and returns false, and the preview mode
    // stays on.
    const std::vector<Case> cases = {
        {"preview off, painter true", false, true, true, true,
         {"undo", "statistic m_iStencilWindowOpened 1", "usage 0403_SensorCorrection", "save zoom", "preview mode on",
          "stop previews", "stencil painter preview 8x6 flag 1", "preview mode off", "restore zoom", "presets true"},
         false},
        {"preview on, painter false", true, false, true, false,
         {"statistic m_iStencilWindowOpened 1", "usage 0403_SensorCorrection", "save zoom", "recalculate",
          "stop previews", "stencil painter preview 8x6 flag 1", "restore zoom", "presets true"},
         true},
        {"no image", false, true, false, true,
         {"undo", "statistic m_iStencilWindowOpened 1", "usage 0403_SensorCorrection", "save zoom", "preview mode on",
          "stop previews", "stencil painter none 0x0 flag 1", "restore zoom", "presets true"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DockFixture f;
        RuntimeState::SetPreviewMode(c.previewOn);
        f.options.undo = c.undo;
        f.main.painterResult = c.result;
        if (c.image)
            f.main.preview.assign(8 * 6 * 3, 100);
        // The button is unchecked while the engine flag stays 1. After opening and closing, the
        // button must be checked again and the flag still 1.
        f.dock->StencilActiveButton()->setChecked(false);
        MP_UI_SetStencilActive(1);
        f.dock->StencilOpenButton()->click();
        EXPECT_EQ(g_calls, c.calls);
        EXPECT_EQ(RuntimeState::IsPreviewMode(), c.previewAfter);
        EXPECT_TRUE(f.dock->StencilActiveButton()->isChecked());
        EXPECT_EQ(MP_UI_GetStencilActive(), 1);
    }
}

TEST(LocalAdjustments, OpeningTheSelectivePainterComputesFullSizeWithoutBothLayers)
{
    DockFixture f;
    RuntimeState::SetPreviewMode(true);
    MP_UI_SetStencilActive(1);
    MP_UI_SetSelectivePainterActive(1);
    f.dock->SelectivePainterActiveButton()->setChecked(false);
    // The logged flags "1 0" show that the selective layer is on and the stencil layer is off
    // while the window is open. Preview mode is switched off for it and back on afterwards.
    f.dock->SelectivePainterOpenButton()->click();
    // The selective flag is back before the window opens, the stencil flag only after it closed.
    EXPECT_EQ(g_calls, (QStringList{"undo", "statistic m_iSelectivePaintWindowOpened 1", "usage 0402_SelectivePainter",
                                    "save zoom", "preview mode off", "stop previews",
                                    "selective painter flags 1 0 preview off", "preview mode on", "restore zoom",
                                    "presets true"}));
    EXPECT_EQ(MP_UI_GetStencilActive(), 1);
    EXPECT_EQ(MP_UI_GetSelectivePainterActive(), 1);
    EXPECT_TRUE(f.dock->SelectivePainterActiveButton()->isChecked());
    EXPECT_TRUE(RuntimeState::IsPreviewMode());
}

TEST(LocalAdjustments, ClickActivateAllCategoriesChecksEveryCategory)
{
    DockFixture f;
    // Three clicks toggle those categories first, so the activate-all call has something to turn
    // back on. The check loop relies on the category values running contiguously from eOpEnhance
    // to eOpMask.
    for (int type : {eOpEnhance, eOpGeometry, eOpMask})
        f.dock->CategoryButton(type)->click();
    f.dock->ClickActivateAllCategories();
    for (int type = eOpEnhance; type <= eOpMask; ++type)
        EXPECT_TRUE(f.dock->CategoryButton(type)->isChecked()) << type;
}

// ---- Copy to original ------------------------------------------------------------------------------------

CExposure* MakeExposure(int width, int height, unsigned short value)
{
    // The preview gets half of each side, e.g. 64 x 48 gives 32 x 24. Both buffers come from
    // MP_Calloc and are filled with the given value so a later copy can be told apart from it.
    auto* e = new CExposure;
    e->m_iWidth = width;
    e->m_iHeight = height;
    e->m_iPreviewWidth = width / 2;
    e->m_iPreviewHeight = height / 2;
    const size_t n = size_t(width) * size_t(height) * 3;
    e->m_pImage = static_cast<unsigned short*>(MP_Calloc(n, sizeof(unsigned short)));
    std::fill(e->m_pImage, e->m_pImage + n, value);
    const size_t p = size_t(e->m_iPreviewWidth) * size_t(e->m_iPreviewHeight) * 3;
    e->m_pPreview = static_cast<unsigned short*>(MP_Calloc(p, sizeof(unsigned short)));
    std::fill(e->m_pPreview, e->m_pPreview + p, value);
    return e;
}

TEST(CopyToOriginal, TheResultBecomesTheSourceAndTheGlobalEffectsGoOff)
{
    DockFixture f;
    HDRPostProcessingDockWidget* d = f.dock.get();
    CExposureSeries series;
    // The series holds a master exposure, a synthetic one of the same size, and a differently
    // sized one that the copy must leave alone.
    CExposure* master = MakeExposure(64, 48, 1000);
    CExposure* synthetic = MakeExposure(64, 48, 2000);
    synthetic->m_bSynthetic = true;
    CExposure* other = MakeExposure(32, 24, 3000);   // a size the result does not have
    series.AddBatchExposure(master);
    series.AddBatchExposure(synthetic);
    series.AddBatchExposure(other);
    f.main.displayWidth = 64;
    f.main.displayHeight = 48;
    f.main.display.resize(64 * 48 * 3);
    // The fill (i * 37) % 65536 differs from every constant fill, e.g. i = 2000 gives 74000 %
    // 65536 = 8464, so a full match proves the display image was copied.
    for (size_t i = 0; i < f.main.display.size(); ++i)
        f.main.display[i] = static_cast<unsigned short>((i * 37) % 65536);

    // Only a film type, a colour tone, natural grain and the optimiser change the image.
    f.Find<QComboBox>("m_pFilmTypComboBox")->setCurrentIndex(2);
    f.Button("m_pColorTonesButton2")->click();
    f.Button("m_pGrainAnalogButton")->click();
    f.Button("m_pOptimizeAllActiveButton")->click();
    d->RecalcExpertInfoArea();
    ASSERT_FALSE(d->InfoLabel(2)->isHidden());
    // Preview and realtime are both on before the click, so the expected log can show each being
    // switched off and back on.
    RuntimeState::SetPreviewMode(true);
    f.main.realtime = true;
    g_calls.clear();

    {
        StdoutCapture quiet;
        d->CopyToOriginalButton()->click();
    }

    EXPECT_TRUE(std::equal(f.main.display.begin(), f.main.display.end(), master->m_pImage));
    // The preview is rebuilt from the copied image (2 x 2 average of the new pixels, not the old 1000).
    EXPECT_NE(master->m_pPreview[0], 1000);
    // The synthetic exposure keeps its pixels but is expected to become inactive, while the master
    // stays active.
    EXPECT_EQ(synthetic->m_pImage[0], 2000);
    EXPECT_FALSE(synthetic->m_bActive);
    EXPECT_TRUE(master->m_bActive);
    EXPECT_EQ(other->m_pImage[0], 3000);

    for (int row = 0; row < HDRPostProcessingDockWidget::kInfoRows; ++row)
        EXPECT_TRUE(d->InfoLabel(row)->isHidden()) << row;
    EXPECT_FALSE(d->InfoLabel(8)->isHidden());

    // The order of the main-window steps.
    QStringList steps;
    // Usage, film, recalculation, preset and stop-preview calls are filtered out. What remains is
    // the ordered list of main-window steps, and the first, third and last raw calls are then
    // checked on their own.
    for (const QString& call : g_calls)
        if (!call.startsWith(QStringLiteral("usage")) && !call.startsWith(QStringLiteral("presets film")) &&
            call != QStringLiteral("recalculate") && call != QStringLiteral("presets true") &&
            call != QStringLiteral("stop previews"))
            steps << call;
    EXPECT_EQ(steps, (QStringList{"undo", "save zoom", "preview mode off", "realtime off", "clear selective",
                                  "reset stencils", "reorder false", "realtime on", "preview mode on", "restore zoom"}));
    EXPECT_EQ(g_calls.first(), "undo");
    EXPECT_EQ(g_calls.at(2), "stop previews");
    EXPECT_EQ(g_calls.last(), "presets true");
    EXPECT_TRUE(RuntimeState::IsPreviewMode());
    EXPECT_TRUE(f.main.realtime);
}

// ---- Project state ---------------------------------------------------------------------------------------

QStringList ExpectedProjectKeys(int stencils)
{
    // Every key sits under the PostProcessingDock group. The fixed keys come to 149, plus 7 per
    // stencil, e.g. 163 for two stencils. The recover loop alone gives 11 types times 4 values, 44
    // keys.
    QStringList keys;
    auto add = [&](const QString& k) { keys << QStringLiteral("PostProcessingDock/") + k; };
    for (const char* k : {"ToneMapping", "PostProcess", "Radar", "EnhanceButton", "GeometryButton", "ExposureButton",
                          "ColorizeButton", "SmoothButton", "ArtisticButton", "MaskButton", "PanoramaButton",
                          "ParnoramaMode", "RadiusDisplay", "GreyScaleColor", "GreyScaleSaturation"})
        add(QString::fromLatin1(k));
    for (int i = 1; i <= 4; ++i)
        add(QStringLiteral("m_pGreyColorSpace%1").arg(i));
    add(QStringLiteral("m_pColorSpectrum"));
    for (const char* c : {"Red", "Orange", "Yellow", "Green", "Cyan", "Blue", "Purple", "Magenta"})
        add(QStringLiteral("m_pColorSpectrumSlider") + QString::fromLatin1(c));
    for (const char* k : {"FilmTyp", "FilmTypPrePost", "FilmTypIntensitySlider", "FilmTypGrainingSlider",
                          "TonemappingMultipleMode", "TonemappingEdgeProtectExponent", "StructureDetectionTyp",
                          "StructureDetectionValueSmooth"})
        add(QString::fromLatin1(k));
    for (int i = 1; i <= 4; ++i)
        add(QStringLiteral("StructureDetectionValue%1").arg(i));
    for (int t = 0; t <= 10; ++t)
        for (int v = 1; v <= 4; ++v)
            add(QStringLiteral("StructureDetectionRecoverTyp%1/Value%2").arg(t).arg(v));
    add(QStringLiteral("PPIntensity"));
    add(QStringLiteral("m_pOptimizeOpacitySlider"));
    for (const char* o : {"DeNoise", "Gamma", "Contrast", "Color", "Sharpen"})
        add(QStringLiteral("Optimizer%1Checked").arg(QString::fromLatin1(o)));
    for (const char* o : {"DeNoise", "Gamma", "Contrast", "Color", "Sharpen"})
        add(QStringLiteral("Optimizer%1Trend").arg(QString::fromLatin1(o)));
    for (const char* k : {"OptimizeType", "POIActive", "POIPositionX", "POIPositionY", "POISize", "POIOnSaveActive",
                          "HSLBlendValue", "HSLBlendMethod"})
        add(QString::fromLatin1(k));
    for (int i = 1; i <= 8; ++i)
        add(QStringLiteral("ColorTonesTyp%1").arg(i));
    for (int i = 1; i <= 3; ++i)
        add(QStringLiteral("ColorTonesSlider%1").arg(i));
    add(QStringLiteral("StencilAmount"));
    for (int i = 0; i < stencils; ++i)
        for (const char* k : {"srcx", "srcy", "radius", "opacity", "dstx", "dsty", "findbestmatch"})
            add(QStringLiteral("Stencil%1/%2").arg(i).arg(QString::fromLatin1(k)));
    for (const char* k : {"StencilActive", "SelectivePainterActive", "SelectivePainterOptimize", "RadarActualX",
                          "RadarActualY", "RadarMode", "RadarLastX", "RadarLastY", "RadarLocked",
                          "m_pGrainAnalogResetButton", "m_pGrainAnalogButton", "m_pGrainAnalogRandomButton",
                          "m_pGrainAnalogRandomValue"})
        add(QString::fromLatin1(k));
    for (int i = 1; i <= 6; ++i)
        add(QStringLiteral("m_pGrainAnalogFormButton%1").arg(i));
    for (const char* k : {"m_pGrainAnalogCenterISOSlider", "m_pGrainAnalogISOSlider", "m_pGrainAnalogSizeSlider"})
        add(QString::fromLatin1(k));
    for (int i = 1; i <= 4; ++i)
        add(QStringLiteral("m_pGrainAnalogMaskButton%1").arg(i));
    for (const char* k : {"m_pGrainFraktalResetButton", "m_pGrainFraktalButton", "m_pGrainFraktalRandomButton",
                          "m_pGrainFraktalRandomValue", "m_pGrainFraktalISOSlider", "m_pGrainFraktalCenterISOSlider",
                          "m_pGrainFraktalIterationSlider"})
        add(QString::fromLatin1(k));
    return keys;
}

SStencilParam Stencil(double x, float radius)
{
    // Init runs first so any field not set below keeps its initial value. The four coordinates are
    // 0.1 apart, e.g. x = 0.3 gives 0.3, 0.4, 0.5 and 0.6, so each field can be told apart.
    SStencilParam s;
    s.Init();
    s.srcx = x;
    s.srcy = x + 0.1;
    s.dstx = x + 0.2;
    s.dsty = x + 0.3;
    s.radius = radius;
    s.opacity = 0.75f;
    s.findbestmatch = 0;
    return s;
}

TEST(DockProject, SaveWritesEveryKeyAndChangesNothing)
{
    DockFixture f;
    // The stencils come from the fake main window. The second one carries a long fraction to check
    // the saved precision.
    f.main.stencils = {Stencil(0.1, 0.02f), Stencil(0.123456789012345, 0.03f)};
    QSettings settings(f.ProjectPath(), QSettings::IniFormat);
    const QString before = f.dock->FilterGroup()->TitleLabel()->text();
    f.dock->SaveProject(&settings, QString());
    settings.sync();
    // Saving must ask no service for anything and must not change the filter group's title.
    EXPECT_TRUE(g_calls.isEmpty());
    EXPECT_EQ(f.dock->FilterGroup()->TitleLabel()->text(), before);

    QSettings read(f.ProjectPath(), QSettings::IniFormat);
    QStringList expected = ExpectedProjectKeys(2);
    QStringList actual = read.allKeys();
    // Both lists are sorted, so the comparison ignores the order in which keys were written.
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(read.value("PostProcessingDock/StencilAmount").toUInt(), 2u);
    // The saved file keeps the full double, while the round trip test sees float precision after a
    // load.
    EXPECT_DOUBLE_EQ(read.value("PostProcessingDock/Stencil1/srcx").toDouble(), 0.123456789012345);
    EXPECT_FALSE(read.value("PostProcessingDock/Stencil1/findbestmatch").toBool());
}

// The controls the load restores, as text.
QStringList Snapshot(DockFixture& f)
{
    // The state is built as text so that a mismatch shows in the failure message which control
    // differs.
    HDRPostProcessingDockWidget* d = f.dock.get();
    QStringList s;
    for (int type = eOpEnhance; type <= eOpMask; ++type)
        s << QString::number(d->CategoryButton(type)->isChecked());
    s << QString::number(d->PanoramaModeCheckBox()->isChecked());
    for (const char* n : {"m_pGreyScaleColorSlider", "m_pGreyScaleIntensitySlider", "m_pColorSpectrumSliderCyan",
                          "m_pFilmTypIntensitySlider", "m_pColorTonesOpacitySlider", "m_pGrainFraktalISOSlider"})
        s << QStringLiteral("%1 %2").arg(QString::fromLatin1(n)).arg(f.Slider(n)->GetValueRel());
    s << QString::number(f.Button("m_pGreyColorSpace3")->isChecked())
      << QString::number(f.Find<QComboBox>("m_pFilmTypComboBox")->currentIndex())
      << QString::number(d->IntensitySlider()->GetValueRel())
      << QString::number(d->LuminanceBlendSlider()->GetValueRel())
      << QString::number(d->LuminanceBlendCombo()->currentIndex())
      << QString::number(f.Button("m_pColorTonesButton4")->isChecked())
      << QString::number(d->StencilActiveButton()->isChecked())
      << QString::number(d->SelectivePainterOptimizerButton()->isChecked())
      << QString::number(f.Button("m_pGrainFraktalButton")->isChecked())
      << QString::number(d->GrainFraktalRandomValue());
    return s;
}

TEST(DockProject, RoundTripRestoresTheControls)
{
    DockFixture f;
    HDRPostProcessingDockWidget* d = f.dock.get();
    // A user's state.
    d->CategoryButton(eOpGeometry)->click();
    d->CategoryButton(eOpMask)->click();
    d->PanoramaModeCheckBox()->setChecked(true);
    f.Slider("m_pGreyScaleColorSlider")->SetValueRel(0.3f);
    f.Slider("m_pGreyScaleIntensitySlider")->SetValueRel(0.6f);
    f.Button("m_pGreyColorSpace3")->click();
    f.Slider("m_pColorSpectrumSliderCyan")->SetValueRel(0.7f);
    f.Find<QComboBox>("m_pFilmTypComboBox")->setCurrentIndex(3);
    f.Slider("m_pFilmTypIntensitySlider")->SetValueRel(0.4f);
    d->IntensitySlider()->SetValueRel(0.8f);
    d->LuminanceBlendSlider()->SetValueRel(0.25f);
    d->LuminanceBlendCombo()->setCurrentIndex(2);
    f.Button("m_pColorTonesButton4")->click();
    f.Slider("m_pColorTonesOpacitySlider")->SetValueRel(0.35f);
    d->StencilActiveButton()->setChecked(false);
    d->SelectivePainterOptimizerButton()->setChecked(true);
    f.Button("m_pGrainFraktalButton")->click();
    f.Slider("m_pGrainFraktalISOSlider")->SetValueRel(0.65f);
    f.main.stencils = {Stencil(0.123456789012345, 0.02f)};

    const QStringList saved = Snapshot(f);
    {
        QSettings settings(f.ProjectPath(), QSettings::IniFormat);
        d->SaveProject(&settings, QString());
    }

    // A fresh dock after the project reset's category click, then the load.
    f.Build();
    f.main.stencils.clear();
    f.dock->ClickActivateAllCategories();
    g_calls.clear();
    {
        QSettings settings(f.ProjectPath(), QSettings::IniFormat);
        f.dock->LoadProject(&settings, QString());
    }
    const QStringList loaded = Snapshot(f);
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
    EXPECT_EQ(MP_UI_GetStencilActive(), 0);
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);
    // The stencil comes back at float precision.
    ASSERT_EQ(f.main.stencils.size(), 1u);
    // Exact equality with double(float(x)) shows the loaded value has passed through a float.
    EXPECT_EQ(f.main.stencils[0].srcx, double(float(0.123456789012345)));
    EXPECT_FLOAT_EQ(f.main.stencils[0].radius, 0.02f);
    EXPECT_EQ(f.main.stencils[0].findbestmatch, 0);
    // The film type and colour filter reach the preset tiles; the load asks for no recalculation.
    EXPECT_TRUE(g_calls.contains(QStringLiteral("presets film %1").arg(f.dock->CurrentFilmType())));
    EXPECT_FALSE(g_calls.contains(QStringLiteral("recalculate")));
    EXPECT_FALSE(g_calls.contains(QStringLiteral("presets true")));
    EXPECT_FALSE(f.dock->InfoLabel(5)->isHidden());   // the assistant was refreshed
}

TEST(DockProject, AbsentAndBadValues)
{
    // Each case writes only its own keys into an otherwise empty project, loads it, and then
    // checks the result.
    struct Case {
        const char* what;
        std::map<QString, QVariant> values;
        std::function<void(DockFixture&)> check;
    };
    const QString p = QStringLiteral("PostProcessingDock/");
    const std::vector<Case> cases = {
        {"no category keys", {},
         [](DockFixture& f) {
             // With no category keys, every category before eOpMask is expected unchecked and
             // eOpMask checked.
             for (int type = eOpEnhance; type < eOpMask; ++type)
                 EXPECT_FALSE(f.dock->CategoryButton(type)->isChecked()) << type;
             EXPECT_TRUE(f.dock->CategoryButton(eOpMask)->isChecked());
         }},
        {"intensity without hue", {{p + "GreyScaleSaturation", 0.7}},
         [](DockFixture& f) {
             EXPECT_FLOAT_EQ(f.Slider("m_pGreyScaleColorSlider")->GetValueRel(), 0.5f);
             EXPECT_FLOAT_EQ(f.Slider("m_pGreyScaleIntensitySlider")->GetValueRel(), 0.0f);
         }},
        {"film type equal to the item count", {{p + "FilmTyp", 4}},
         [](DockFixture& f) {
             EXPECT_EQ(f.Find<QComboBox>("m_pFilmTypComboBox")->currentIndex(), 0);
             EXPECT_TRUE(f.Slider("m_pFilmTypIntensitySlider")->isHidden());
             EXPECT_FALSE(f.Button("m_pFilmTypResetButton")->isEnabled());
         }},
        {"negative film type", {{p + "FilmTyp", -3}},
         [](DockFixture& f) { EXPECT_EQ(f.Find<QComboBox>("m_pFilmTypComboBox")->currentIndex(), 0); }},
        {"film type naming the separator row", {{p + "FilmTyp", 1}},
         [](DockFixture& f) {
             EXPECT_EQ(f.Find<QComboBox>("m_pFilmTypComboBox")->currentIndex(), 0);
             EXPECT_EQ(f.dock->CurrentFilmType(), 0);
             EXPECT_TRUE(f.dock->InfoLabel(2)->isHidden());   // no "Fotofilm aktiv" that nothing can clear
             EXPECT_FALSE(f.Button("m_pFilmTypResetButton")->isEnabled());
             EXPECT_TRUE(f.Slider("m_pFilmTypIntensitySlider")->isHidden());
         }},
        {"no film position", {}, [](DockFixture&) { EXPECT_EQ(MP_UI_GetFilmTypePrePost(), 1); }},
        {"no global intensity", {}, [](DockFixture& f) { EXPECT_FLOAT_EQ(f.dock->IntensitySlider()->GetValueRel(), 0.5f); }},
        {"optimiser type and blend method out of range", {{p + "OptimizeType", 12}, {p + "HSLBlendMethod", -1}},
         [](DockFixture& f) {
             EXPECT_EQ(f.Find<QComboBox>("m_pOptimizeTypComboBox")->currentIndex(), 0);
             EXPECT_EQ(f.dock->LuminanceBlendCombo()->currentIndex(), 0);
         }},
        {"not a number", {{p + "PPIntensity", "nan"}, {p + "HSLBlendValue", "inf"}},
         [](DockFixture& f) {
             EXPECT_FLOAT_EQ(f.dock->IntensitySlider()->GetValueRel(), 0.5f);
             EXPECT_FLOAT_EQ(f.dock->LuminanceBlendSlider()->GetValueRel(), 0.0f);
         }},
        {"random values clamped", {{p + "m_pGrainAnalogRandomValue", 70000.0}, {p + "m_pGrainFraktalRandomValue", -2.0}},
         [](DockFixture& f) {
             EXPECT_EQ(f.dock->GrainAnalogRandomValue(), 1.0f);
             EXPECT_EQ(f.dock->GrainFraktalRandomValue(), 0.0f);
         }},
        {"no stencil count", {{p + "Stencil0/srcx", 0.2}},
         [](DockFixture& f) { EXPECT_TRUE(f.main.stencils.empty()); }},
        {"negative stencil count", {{p + "StencilAmount", -5}},
         [](DockFixture& f) { EXPECT_TRUE(f.main.stencils.empty()); }},
        {"absurd stencil count", {{p + "StencilAmount", 4000000000u}},
         [](DockFixture& f) {
             EXPECT_EQ(f.main.stencils.size(), 200u);
             int stores = 0;
             for (const QString& call : g_calls)
                 stores += call.startsWith(QStringLiteral("set stencil ")) ? 1 : 0;
             EXPECT_EQ(stores, 200);
         }},
        {"stencil fields", {{p + "StencilAmount", 3u}, {p + "Stencil1/srcx", 0.25}, {p + "Stencil1/dstx", "nan"},
                            {p + "Stencil0/radius", 5.0}, {p + "Stencil2/radius", 0.0001}},
         [](DockFixture& f) {
             ASSERT_EQ(f.main.stencils.size(), 3u);
             EXPECT_FLOAT_EQ(f.main.stencils[1].radius, 0.025f);   // absent: the fresh record's
             EXPECT_EQ(f.main.stencils[1].srcx, 0.25);
             EXPECT_EQ(f.main.stencils[1].dstx, 0.5);
             EXPECT_EQ(f.main.stencils[1].findbestmatch, 1);
             EXPECT_FLOAT_EQ(f.main.stencils[0].radius, 0.05f);
             EXPECT_FLOAT_EQ(f.main.stencils[2].radius, 0.009f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DockFixture f;
        // These non-default values are set before the load, so each check sees that the load
        // replaced them, e.g. the intensity must return to 0.5 rather than 0.9.
        f.dock->IntensitySlider()->SetValueRel(0.9f);
        MP_UI_SetFilmTypePrePost(0);
        f.main.stencils = {Stencil(0.3, 0.02f)};
        QSettings settings(f.ProjectPath(), QSettings::IniFormat);
        for (const auto& [key, value] : c.values)
            settings.setValue(key, value);
        settings.sync();
        g_calls.clear();
        f.dock->LoadProject(&settings, QString());
        c.check(f);
    }
}

TEST(DockProject, LoadKeepsTheUnsavedAssistantsAtTheirLoadValues)
{
    DockFixture f;
    HDRPostProcessingDockWidget* d = f.dock.get();
    // The light effect and structure type are moved off their defaults before saving. After the
    // save and load, the test expects the defaults again: light effect 0, default edge protection,
    // structure type 0, smoothing near 0.25 and all four structure sliders at 1.0.
    d->LightEffectButton(2)->click();
    d->StructureTypeButton(4)->click();
    MP_UI_SetFilmTypePrePost(1);
    QSettings settings(f.ProjectPath(), QSettings::IniFormat);
    d->SaveProject(&settings, QString());
    d->LoadProject(&settings, QString());
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);
    EXPECT_TRUE(d->LightEffectButton(0)->isChecked());
    EXPECT_FLOAT_EQ(d->TMEdgeProtectSlider()->GetValueRel(), d->TMEdgeProtectSlider()->GetDefaultValueRel());
    EXPECT_EQ(d->StructureType(), 0);
    EXPECT_NEAR(d->StructureSmoothingSlider()->GetValueRel(), 0.25f, 0.01f);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(d->StructureSlider(i)->GetValueRel(), 1.0f);
}

TEST(DockProject, ModeKeysAreReadButNeverWritten)
{
    DockFixture f;
    QSettings settings(f.ProjectPath(), QSettings::IniFormat);
    // The load reads these two mode keys and enters expert mode, but a later save must not write
    // them.
    settings.setValue("PostProcessingDock/SplittedModeExpertChecked", true);
    settings.setValue("PostProcessingDock/SplittedModeFinishChecked", false);
    f.dock->LoadProject(&settings, QString());
    EXPECT_TRUE(f.dock->ExpertModeButton()->isChecked());
    EXPECT_FALSE(f.dock->FinishModeButton()->isChecked());
    EXPECT_FALSE(f.dock->FilterGroup()->isHidden());
    settings.clear();
    f.dock->SaveProject(&settings, QString());
    EXPECT_FALSE(settings.contains("PostProcessingDock/SplittedModeExpertChecked"));
    EXPECT_FALSE(settings.contains("PostProcessingDock/SplittedModeFinishChecked"));
}

TEST(DockProject, CollapsibleStatesAndHelpText)
{
    DockFixture f;
    // Collapsing the filter group must be saved under "PostProcess" as true. The magnifier key is
    // expected only when that group exists.
    f.dock->FilterGroup()->SetExpanded(false);
    f.dock->SaveCollapsibleStates();
    std::map<QString, bool> expected = {{"PostProcessingDock/PostProcess", true}};
    if (f.dock->RadarGroup())
        expected["PostProcessingDock/Radar"] = !f.dock->RadarGroup()->IsExpanded();
    EXPECT_EQ(f.main.saved, expected);

    QString text;
    f.dock->GetHelpText(text);
    // Adjacent string literals join into one expected string ending in "</br>".
    EXPECT_EQ(text, "HDRPostProcessingDockWidget zalmo VERSION_PRO" "HDRPostProcessingDockWidget RealtimeAnimMode"
                    "HDRPostProcessingDockWidget PanoramaMode" "</br>");
}

// ---- Variant browsers ------------------------------------------------------------------------------------

TEST(VariantThumbnails, HighBytesOfEveryStepthPixel)
{
    // 5 x 3 pixels; sample (x, y, c) = 0x100 * (10 y + 3 x + c) + 0x7f, so its high byte is 10 y + 3 x + c.
    std::vector<unsigned short> image(5 * 3 * 3);
    // Each sample's low byte is 0x7f, so only a conversion that keeps the high byte yields the
    // values in full.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            for (int c = 0; c < 3; ++c)
                image[size_t((y * 5 + x) * 3 + c)] = static_cast<unsigned short>(0x100 * (10 * y + 3 * x + c) + 0x7f);
    std::vector<unsigned char> full;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            for (int c = 0; c < 3; ++c)
                full.push_back(static_cast<unsigned char>(10 * y + 3 * x + c));
    struct Case { int step; std::vector<unsigned char> expected; };
    // A step of 3 leaves one pixel. A step of 6 exceeds both sides and a step of 0 is expected to
    // give nothing.
    const std::vector<Case> cases = {
        {1, full},
        {2, {0, 1, 2, 6, 7, 8}},   // 5 / 2 = 2 columns, 3 / 2 = 1 row: pixels (0, 0) and (2, 0)
        {3, {0, 1, 2}},
        {6, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        // The output starts non-empty, so the checks prove it is replaced rather than appended to.
        // A null image must leave it empty.
        std::vector<unsigned char> out{99};
        MakeVariantThumbnail(image.data(), 5, 3, c.step, out);
        EXPECT_EQ(out, c.expected) << c.step;
    }
    std::vector<unsigned char> out{1};
    MakeVariantThumbnail(nullptr, 5, 3, 1, out);
    EXPECT_TRUE(out.empty());
}

// What the modal hook saw of one run.
struct SBrowserRun
{
    int count = 0;
    QStringList names;
    // -5 is no value a run would set, so a stale preselect is visible.
    int preselect = -5;
    std::vector<QSize> sizes;
    std::vector<unsigned char> firstBytes;
};

class BrowserFixture : public DockFixture
{
public:
    BrowserFixture()
        : hook([this](QDialog*) {
              run.count = browser.m_iVariantCount;
              run.names = browser.m_Names;
              run.preselect = browser.m_iCurrentVariant;
              run.sizes.clear();
              run.firstBytes.clear();
              for (int i = 0; i < run.count; ++i) {
                  run.sizes.push_back(QSize(browser.m_iVariantWidth[size_t(i)], browser.m_iVariantHeight[size_t(i)]));
                  run.firstBytes.push_back(browser.m_pVariantImage[size_t(i)] ? browser.m_pVariantImage[size_t(i)][0] : 0);
              }
              ++runs;
              browser.m_iSelectedVariant = result;
              return 0;
          })
    {
        main.displayWidth = 40;
        main.displayHeight = 30;
        // Every display sample is 0x1234, so a thumbnail's first byte is its high byte 0x12, and
        // 40 x 30 is the full-size thumbnail.
        main.display.assign(40 * 30 * 3, 0x1234);
    }
    HDRAlgorithmBrowser browser;
    MessageAnswerHook::ScopedModal hook;
    SBrowserRun run;
    int runs = 0;
    int result = -1;
};

TEST(VariantBrowsers, GreyColourSpaces)
{
    // The results -1 and -2 stand for closed and cancelled. The grey space button checked
    // afterwards and whether the zoom is restored are both expected to differ between them.
    struct Case { const char* what; int result; int checkedAfter; bool zoomRestored; };
    const std::vector<Case> cases = {
        {"chosen", 0, 0, true},
        {"closed without a choice", -1, 2, true},
        {"cancelled", -2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrowserFixture f;
        f.result = c.result;
        // The third grey space is checked first, so the browser should preselect index 2 and
        // report "selected: 2" in its console output.
        f.Button("m_pGreyColorSpace3")->click();
        g_calls.clear();
        {
            StdoutCapture out;
            f.Button("m_pGreyColorSpaceBrowserButton")->click();
            EXPECT_NE(out.text().find("HDR-Alg.Amount: 4 - selected: 2"), std::string::npos);
        }
        EXPECT_EQ(f.runs, 1);
        EXPECT_EQ(f.run.count, 4);
        EXPECT_EQ(f.run.names, (QStringList{"GreyColorSpace Browser RGB", "GreyColorSpace Browser HSV",
                                           "GreyColorSpace Browser HSL", "GreyColorSpace Browser Luma"}));
        EXPECT_EQ(f.run.preselect, 2);
        for (const QSize& size : f.run.sizes)
            EXPECT_EQ(size, QSize(40, 30));
        EXPECT_EQ(f.run.firstBytes[0], 0x12);
        EXPECT_EQ(MP_UI_GetThumbnailMode(), 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f.dock->findChild<QPushButton*>(QStringLiteral("m_pGreyColorSpace%1").arg(i + 1))->isChecked(),
                      i == c.checkedAfter) << i;
        EXPECT_EQ(g_calls.contains(QStringLiteral("restore zoom")), c.zoomRestored);
        // The preview mode was switched on for the run; a finished run switches it back, a cancelled one not.
        EXPECT_EQ(RuntimeState::IsPreviewMode(), !c.zoomRestored);
        // One recalculation per rendered variant, each in thumbnail mode with its progress.
        EXPECT_EQ(g_calls.filter(QStringLiteral("recalculate")).size(), 4);
        EXPECT_EQ(f.main.thumbnailStates, (std::vector<std::pair<int, float>>{{1, 0.25f}, {1, 0.5f}, {1, 0.75f}, {1, 1.0f}}));
    }
}

TEST(VariantBrowsers, GreyColourSpaceChosenWithThePreviewModeOnRecalculatesOnce)
{
    BrowserFixture f;
    RuntimeState::SetPreviewMode(true);
    // With preview mode already on, a chosen space must end with a reorder, one recalculation, the
    // zoom restore and the preset refresh, in that order.
    f.result = 3;
    {
        StdoutCapture quiet;
        f.Button("m_pGreyColorSpaceBrowserButton")->click();
    }
    ASSERT_GE(g_calls.size(), 5);
    EXPECT_EQ(g_calls.mid(g_calls.size() - 4),
              (QStringList{"reorder false", "recalculate", "restore zoom", "presets true"}));
    EXPECT_TRUE(f.Button("m_pGreyColorSpace4")->isChecked());
}

TEST(VariantBrowsers, FilmTypesSkipSeparatorsAndApplyTheChoice)
{
    BrowserFixture f;
    // The separator is skipped, so index 2 among the thumbnails is the file's fourth row, "Film
    // Zwei", whose grainstrength of 0.3 is expected on the graining slider.
    f.result = 2;   // the third thumbnail: "Film Zwei"
    {
        StdoutCapture out;
        f.Button("m_pFilmTypBrowserButton")->click();
        EXPECT_NE(out.text().find("Create Images: "), std::string::npos);
    }
    EXPECT_EQ(f.run.names, (QStringList{"Kein Film", "Film Eins", "Film Zwei"}));
    EXPECT_EQ(f.run.preselect, 0);
    EXPECT_EQ(f.run.sizes.front(), QSize(40, 30));
    auto* combo = f.Find<QComboBox>("m_pFilmTypComboBox");
    EXPECT_EQ(combo->currentText(), "Film Zwei");
    EXPECT_TRUE(f.Button("m_pFilmTypResetButton")->isEnabled());
    EXPECT_FLOAT_EQ(f.Slider("m_pFilmTypGrainingSlider")->GetValueRel(), 0.3f);
}

TEST(VariantBrowsers, OptimiserQuestion)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        BrowserFixture f;
        f.Find<QComboBox>("m_pOptimizeTypComboBox")->setCurrentIndex(1);
        QList<MessageBoxRequest> asked;
        // The hook answers the question box with Yes or No and keeps the request so its title and
        // button texts can be checked.
        MessageAnswerHook::Scoped box{[&](const MessageBoxRequest& r) {
            asked << r;
            return yes ? QMessageBox::Yes : QMessageBox::No;
        }};
        f.result = 4;
        g_calls.clear();
        {
            StdoutCapture quiet;
            f.Button("m_pOptimizeTypBrowserButton")->click();
        }
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].title, "Optimierungen einschalten?");
        EXPECT_EQ(asked[0].acceptText, "Ja");
        EXPECT_EQ(asked[0].rejectText, "Nein");
        // No must prevent the browser run, leave gamma and contrast off and the type at 1, and log
        // nothing. Yes must switch both on and apply the chosen index 4.
        EXPECT_EQ(f.runs, yes ? 1 : 0);
        const SOptimizerEntry& gamma = f.dock->OptimizerEntry(eOptGamma);
        const SOptimizerEntry& contrast = f.dock->OptimizerEntry(eOptContrast);
        EXPECT_EQ(gamma.pButton->isChecked(), yes);
        EXPECT_EQ(contrast.pButton->isChecked(), yes);
        auto* combo = f.Find<QComboBox>("m_pOptimizeTypComboBox");
        EXPECT_EQ(combo->currentIndex(), yes ? 4 : 1);
        if (yes) {
            EXPECT_EQ(f.run.count, combo->count());
            EXPECT_EQ(f.run.names.first(), combo->itemText(0));
            EXPECT_EQ(f.run.preselect, 1);
            EXPECT_TRUE(g_calls.contains(QStringLiteral("usage 0450_OptimizerBrowser")));
        } else {
            EXPECT_TRUE(g_calls.isEmpty());
        }
    }
}

TEST(VariantBrowsers, BlendModesOfTheSelectedOperator)
{
    BrowserFixture f;
    HDRPostProcessingDockWidget* d = f.dock.get();
    d->ExpertModeButton()->click();
    // The operator is added in expert mode so the stack has a current row, whose entry gives the
    // blend combo to browse.
    d->addNewOperator(d->CatalogueItem(0));
    const int entry = d->RowToOperatorIndex(d->StackList()->currentRow());
    ASSERT_GE(entry, 0);
    auto* combo = qobject_cast<QComboBox*>(d->Panels()[size_t(entry)].lists[SPanelWidgets::eBlendCombos].first());
    ASSERT_NE(combo, nullptr);
    int nonEmpty = 0;
    for (int i = 0; i < combo->count(); ++i)
        nonEmpty += combo->itemText(i).isEmpty() ? 0 : 1;
    f.result = 5;
    g_calls.clear();
    {
        StdoutCapture quiet;
        d->layermodeTypBrowserButtonClicked();
    }
    // 74 rows of which 14 separate the groups: 60 thumbnails at half size.
    EXPECT_EQ(combo->count(), 74);
    EXPECT_EQ(nonEmpty, 60);
    EXPECT_EQ(f.run.count, 60);
    EXPECT_EQ(f.run.sizes.front(), QSize(20, 15));
    EXPECT_EQ(combo->currentText(), f.run.names[5]);
    EXPECT_FALSE(g_calls.contains(QStringLiteral("presets true")));
}

}  // namespace
