// The dock's magnifier, point of interest, light effect, structure assistant, luminance blending, web
// animation and hand-over export buttons, against fakes of the main window, the presets dock, the options
// window and the view rendering.

#include "post_processing_dock.h"

#include "common/animation_export.h"
#include "common/compare_data.h"
#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/runtime_state.h"
#include "common/tests/test_doubles.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_collapsible.h"
#include "foundation/gui/hdr_slider.h"
#include "foundation/gui/line_edit.h"
#include "position_picker.h"
#include "post_processing.h"
#include "presets_dock_services.h"
#include "resources/icon_theme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// One ordered log of what the dock asks of the main window and the presets dock.
std::vector<std::string> g_events;

// One recorded compare-window request: the title as a QString (empty when the request's title
// pointer is null) and a copy of the whole request, so later assertions can read every field after
// the dock's own request is gone.
struct CompareCall
{
    QString title;
    SSRCompareData data;
};

// Implements the main-window services by writing every call into members or into g_events. The
// tests then assert both what was asked and in which order relative to the presets dock's calls.
class FakeMainWindow : public MainWindowServices
{
public:
    // Registers itself as the process-wide instance for its lifetime, so the dock built later in
    // SetUp reaches this object. The destructor unregisters it.
    FakeMainWindow() { setInstance(this); }
    ~FakeMainWindow() override { setInstance(nullptr); }
    // Markers resolve to nothing here: the look of the sheets is the style service's affair.
    QString getStyleSheet(const QString& styleSheet) override { (void)styleSheet; return QString(); }
    // Always an empty rectangle, so nothing the dock positions from the main window's geometry
    // depends on real screen values.
    QRect geometry() const override { return QRect(); }

    // Collects usage ids in call order; tests clear the list before each case so one action's ids
    // can be compared exactly.
    void AddUsage(const QString& id) override { usages << id; }
    // Logs "update(marked)" only when a chain is linked and both its changed and tile-changed
    // flags are set. Otherwise it logs plain "update". Recalculations() counts both forms.
    void updateCurrentPostProcessing() override
    {
        // The chain must be marked before the main window is asked to run it.
        g_events.push_back(chain && chain->IsChanged() && chain->IsTileChanged() ? "update(marked)" : "update");
        // Clearing both flags after each call means a second update without a fresh mark logs
        // plain "update". For example, two calls in a row after one mark give "update(marked)" and
        // then "update".
        if (chain) {
            chain->SetChanged(false);
            chain->SetTileChanged(false);
        }
    }
    void togglePreviewModeButton() override { g_events.push_back("togglePreviewMode"); }
    // With no source set, returns null and leaves width and height untouched. The caller's own
    // zeros then stand, which is what the compare test expects for the no-image case.
    unsigned short* getResultImage(int* width, int* height) override
    {
        if (!source) return nullptr;
        *width = sourceWidth;
        *height = sourceHeight;
        return source;
    }
    // Same contract as getResultImage: null and untouched sizes when no processed buffer is set.
    // The magnifier tests use this to check that nothing is drawn.
    unsigned short* getPreviewImage(int* width, int* height) override
    {
        if (!processed) return nullptr;
        *width = processedWidth;
        *height = processedHeight;
        return processed;
    }
    // Stores the title converted from the request's UTF-16 pointer together with the request
    // itself. Always returns 1, whatever the request holds.
    int execCompareWindow(const SSRCompareData& request) override
    {
        compares.push_back({request.pTitle ? QString::fromStdU16String(request.pTitle) : QString(), request});
        return 1;
    }
    // Each scroll request is kept as an (x, y) pair, so tests can check both the count and the
    // exact point.
    void scrollToPoint(float x, float y) override { scrolls.push_back({x, y}); }
    // The magnifier lock toggles only when this returns true and the dock is shown; tests flip
    // this flag to cover both cases.
    bool isMouseOverPreviewLabel() const override { return mouseOver; }
    // Stores the export request by value, so the test can inspect it after the dock's click
    // handler returns.
    void exportWebAnimation(const SAnimationExport& request) override { webRequests.push_back(request); }
    void exportToImportApplication() override { g_events.push_back("exportToImportApplication"); }
    // Logs the engine's save-prompt value at the moment of exit. The cancel test can therefore
    // prove the prompt was already cleared before exit was requested.
    void exitApplication() override
    {
        g_events.push_back("exit(prompt " + std::to_string(MP_UI_GetSavePrompt()) + ")");
    }
    // Buttons are appended in call order, so the tests compare whole vectors: three green buttons
    // in LR, PS, PSE order and then one red.
    void setGreenButtonStyle(QPushButton* button) override { green.push_back(button); }
    void setRedButtonStyle(QPushButton* button) override { red.push_back(button); }

    // Points at the fixture's chain; a null value makes every update log plain "update". SetUp
    // links it right after constructing the dock.
    CPostProcessing* chain = nullptr;
    QStringList usages;
    // Not owned: GiveImages points this and processed into the fixture's vectors, which outlive
    // every call made during a test.
    unsigned short* source = nullptr;
    int sourceWidth = 0, sourceHeight = 0;
    unsigned short* processed = nullptr;
    int processedWidth = 0, processedHeight = 0;
    std::vector<CompareCall> compares;
    std::vector<std::pair<float, float>> scrolls;
    bool mouseOver = false;
    std::vector<SAnimationExport> webRequests;
    std::vector<QPushButton*> green, red;
};

// One SetAllPresetsStructure call, with the eleven arguments kept in their call order: type,
// smoothing, four slider values, the show flag and four colours.
struct StructureCall
{
    qint32 type;
    float smoothing, v1, v2, v3, v4;
    bool show;
    qint32 c1, c2, c3, c4;
};

// Implements the presets-dock services by logging each call into the shared g_events. Its entries
// interleave with the main window's, so the order of "stopPreviews", "update" and
// "recalculatePresets" shows.
class FakePresetsDock : public PresetsDockServices
{
public:
    FakePresetsDock() { setInstance(this); }
    ~FakePresetsDock() override { setInstance(nullptr); }
    // Logged as "stopPreviews"; it is the first entry of kChangeStep.
    void StopPreviewCalculation() override { g_events.push_back("stopPreviews"); }
    // The flag is kept in the log text, so kChangeStep can require that only the selected presets
    // are recalculated.
    void RecalculatePresets(bool onlySelected) override
    {
        g_events.push_back(onlySelected ? "recalculatePresets(true)" : "recalculatePresets(false)");
    }
    // "structure" is logged before the values are stored. The event order then shows the push
    // happening before the change step, for example {"structure", "stopPreviews",
    // "update(marked)", "recalculatePresets(true)"}.
    void SetAllPresetsStructure(qint32 type, float smoothing, float v1, float v2, float v3, float v4,
                                bool showStructure, qint32 c1, qint32 c2, qint32 c3, qint32 c4) override
    {
        g_events.push_back("structure");
        structures.push_back({type, smoothing, v1, v2, v3, v4, showStructure, c1, c2, c3, c4});
    }
    std::vector<StructureCall> structures;
};

// Options services with a fixed progress-bar index of 3. The full-size point-of-interest option is
// read from the public fullsize flag, so each test case can set it.
class FakeOptions : public OptionsWindowServices
{
public:
    FakeOptions() { setInstance(this); }
    ~FakeOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 3; }
    bool autoPoiFullsize() const override { return fullsize; }
    bool fullsize = false;
};

// The view rendering's magnifier routines, recording their arguments.
struct RadarDraw
{
    // Arguments of one magnifier draw, kept so tests can check the size, the stride, the centre,
    // both buffer pointers, the mode and the lock flag.
    int width, height, stride;
    float x, y;
    int sourceWidth, sourceHeight;
    const unsigned short* source;
    const unsigned short* processed;
    int mode, locked;
};
// Each draw and each clear made through the recording routines. A clear is kept as {width, height,
// stride}, for example {230, 172, 230}.
std::vector<RadarDraw> g_draws;
std::vector<std::vector<int>> g_clears;
// Colours the recording renderer paints into the left and right halves.
unsigned int g_left = 0xFFFF0000u, g_right = 0xFF0000FFu;

// Records its arguments, then fills each row's first width/2 columns with g_left and the rest with
// g_right. For the 230-wide magnifier, columns 0 to 114 get g_left and 115 to 229 get g_right,
// which is why the tests sample x = 10 or 20 and x = 210 or 220.
int RecordingDraw(unsigned int* out, int width, int height, int stride, float x, float y, int sourceWidth,
                  int sourceHeight, const unsigned short* source, const unsigned short* processed, int mode, int locked)
{
    g_draws.push_back({width, height, stride, x, y, sourceWidth, sourceHeight, source, processed, mode, locked});
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            out[row * stride + col] = col < width / 2 ? g_left : g_right;
    return 0;
}

// Fills height × stride entries with opaque green, for example 172 × 230 = 39560 pixels.
// ResetRadarDisplay's picture can then be told apart from both the drawn halves and the dark
// default.
int RecordingClear(unsigned int* out, int width, int height, int stride)
{
    g_clears.push_back({width, height, stride});
    for (int i = 0; i < height * stride; ++i)
        out[i] = 0xFF00FF00u;
    return 0;
}

// Counts calls to the picker renderer and ignores every argument; the pipeline test expects
// exactly one call.
int g_pickerRenders = 0;
int CountingPickerRenderer(int, int, const unsigned short*, int, int, unsigned int*, float*, unsigned short,
                           unsigned short, unsigned short, int, int, int, int, int, int, int, int, int, int)
{
    ++g_pickerRenders;
    return 0;
}

// An XML definitions document with a single visible operator of type geometry. SetUp writes it to
// a temporary file that the dock reads during construction.
QString SmallDefinitions()
{
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE operators [\n<!ELEMENT operators (operator*)>\n]>\n"
        "<operators>\n<operator visible=\"1\" version=\"0\" name=\"Drehung\" kernel=\"MP_calcPixelRotate\" "
        "type=\"geometry\"><combo/><geometry/></operator>\n</operators>\n");
}

// The engine values the dock writes, saved and restored around each test.
struct EngineState
{
    // Captures the engine and runtime values the dock writes, before SetUp changes any of them.
    EngineState()
    {
        MP_UI_GetPointOfInterest(&poiMode, &poiX, &poiY, &poiSize);
        tmMode = MP_UI_GetTonemappingMultipleMode();
        edgeMul = MP_UI_GetTMEdgeProtectMul();
        savePrompt = MP_UI_GetSavePrompt();
        preview = RuntimeState::IsPreviewMode();
    }
    // Restores each captured value, so one test's point of interest, light-effect mode, edge
    // protection, save prompt or preview mode cannot leak into the next.
    ~EngineState()
    {
        MP_UI_SetPointOfInterest(poiMode, poiX, poiY, poiSize);
        MP_UI_SetTonemappingMultipleMode(tmMode);
        MP_UI_SetTMEdgeProtect(edgeMul);
        MP_UI_SetSavePrompt(savePrompt);
        RuntimeState::SetPreviewMode(preview);
        int w = 0, h = 0;
        MP_UI_CalcLoadSize(1000, 800, &w, &h);   // load scale factor back to 1
    }
    // Starting values only; the constructor overwrites each of them from the engine.
    int poiMode = 0;
    float poiX = 0, poiY = 0, poiSize = 0;
    int tmMode = 0;
    float edgeMul = 0;
    int savePrompt = 1;
    bool preview = true;
};

// Builds one dock per test against the recording services and the recording magnifier routines,
// and keeps the image buffers that GiveImages hands to the main window.
class DockMagnifierAndExports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The theme is selected before the dock exists; GroupsAsBuilt expects the compare button
        // to come out of construction with a non-null icon.
        Resources::selectIconTheme();
        // The globals live for the whole test binary, so every test starts by emptying them.
        g_events.clear();
        g_draws.clear();
        g_clears.clear();
        g_pickerRenders = 0;
        // Installed before construction, so any magnifier drawing the dock does while it is built
        // goes to the recording routines.
        SetRadarRenderers(RecordingDraw, RecordingClear);
        // Values the construction must overwrite.
        MP_UI_SetPointOfInterest(1, 0.1f, 0.2f, 0.9f);
        MP_UI_SetTonemappingMultipleMode(2);
        MP_UI_SetTMEdgeProtect(0.7f);
        // ASSERT_TRUE inside SetUp stops SetUp on failure, so no dock is built without its
        // definitions file.
        const QString path = m_Dir.filePath(QStringLiteral("defs.xml"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(SmallDefinitions().toUtf8());
        f.close();
        // The path is set statically before construction, because the dock reads it while it is
        // being built.
        HDRPostProcessingDockWidget::SetDefinitionFile(path);
        {
            StdoutCapture quiet;
            m_Dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Post"));
        }
        // Cleared right after construction, because the file lives in m_Dir and disappears with
        // the fixture.
        HDRPostProcessingDockWidget::SetDefinitionFile(QString());
        // The chain is linked to the main window and handed to the dock. Tests that pass nullptr
        // to SetExpertModeTitle check the "without a chain" road.
        m_Main.chain = &m_Chain;
        m_Dock->SetExpertModeTitle(&m_Chain);
        // Three-channel buffers: 64 × 48 × 3 = 9216 values for source and processed, and 40 × 30 ×
        // 3 = 3600 for the differently sized image. The tests tell them apart by pointer.
        m_Source.assign(size_t(64) * 48 * 3, 1000);
        m_Processed.assign(size_t(64) * 48 * 3, 2000);
        m_Other.assign(size_t(40) * 30 * 3, 3000);
        // Drops whatever the construction logged, so each test's expected event lists start from
        // its own actions.
        g_events.clear();
    }
    void TearDown() override
    {
        // The dock goes first while the services it calls are still registered. The magnifier and
        // curve-preview routines are then cleared, so no later test inherits this test's
        // recorders.
        m_Dock.reset();
        SetRadarRenderers(nullptr, nullptr);
        SetCurvePreviewRenderer(nullptr);
    }

    // Both images at 64 × 48; cases that need a mismatch or a missing image change processed
    // afterwards.
    void GiveImages()
    {
        m_Main.source = m_Source.data();
        m_Main.sourceWidth = 64;
        m_Main.sourceHeight = 48;
        m_Main.processed = m_Processed.data();
        m_Main.processedWidth = 64;
        m_Main.processedHeight = 48;
    }
    // rfind(prefix, 0) == 0 is a prefix test, so both "update" and "update(marked)" count. For
    // example, {"stopPreviews", "update(marked)", "recalculatePresets(true)"} gives 1.
    int Recalculations() const
    {
        int n = 0;
        for (const std::string& e : g_events)
            n += e.rfind("update", 0) == 0 ? 1 : 0;
        return n;
    }
    // Goes through the inner QSlider, whose setValue emits valueChanged only when the value
    // actually changes. Unlike SetValueSilent, this runs the dock's handlers; moving to the
    // current value runs nothing.
    static void Move(HDRSlider* slider, int value) { slider->InnerSlider()->setValue(value); }

    // Members are destroyed in reverse order, so m_Engine is destroyed last and restores the
    // engine after the dock and the services are gone.
    EngineState m_Engine;
    FakeMainWindow m_Main;
    FakePresetsDock m_Presets;
    FakeOptions m_Options;
    CPostProcessing m_Chain;
    QTemporaryDir m_Dir;
    std::unique_ptr<HDRPostProcessingDockWidget> m_Dock;
    std::vector<unsigned short> m_Source, m_Processed, m_Other;
};

using Events = std::vector<std::string>;
// The sequence an ordinary setting change is expected to produce: previews stopped, the marked
// chain recalculated, then only the selected presets recalculated.
const Events kChangeStep = {"stopPreviews", "update(marked)", "recalculatePresets(true)"};

// ---- Construction ----------------------------------------------------------------------------------------

TEST_F(DockMagnifierAndExports, GroupsAsBuilt)
{
    // Checks the state right after construction in SetUp, before any test action.
    HDRPostProcessingDockWidget& d = *m_Dock;
    // Magnifier.
    EXPECT_EQ(d.RadarGroup()->TitleLabel()->text(), QStringLiteral("Lupe"));
    // Minimum and maximum are both 254, so the magnifier group has a fixed width of 254.
    EXPECT_EQ(d.RadarGroup()->minimumWidth(), 254);
    EXPECT_EQ(d.RadarGroup()->maximumWidth(), 254);
    EXPECT_EQ(d.RadarGroup()->styleSheet(), QStringLiteral("padding-top: 0px;"));
    EXPECT_EQ(d.RadarCompareButton()->text(), QStringLiteral(" RadarWindow Button"));
    EXPECT_EQ(d.RadarCompareButton()->height(), 24);
    EXPECT_FALSE(d.RadarCompareButton()->icon().isNull());
    // The magnifier picture is 230 × 172; every draw and clear in the tests is expected at this
    // size with stride 230.
    EXPECT_EQ(d.RadarLabel()->size(), QSize(230, 172));
    EXPECT_EQ(d.RadarCentreX(), 0.5f);
    EXPECT_EQ(d.RadarMode(), 0);
    EXPECT_FALSE(d.IsRadarLocked());

    // Point of interest: off, told to the engine with the size slider's relative default.
    EXPECT_FALSE(d.POIButton()->isChecked());
    EXPECT_TRUE(d.POIButton()->isCheckable());
    EXPECT_EQ(d.POIButton()->text(), QStringLiteral("  Point of Interest aktivieren"));
    EXPECT_TRUE(d.POIOnSaveRemoveButton()->isChecked());
    EXPECT_FALSE(d.POIResetButton()->isEnabled());
    EXPECT_TRUE(d.POIPicker()->isHidden());
    EXPECT_TRUE(d.POISizeSlider()->isHidden());
    EXPECT_EQ(d.POISizeSlider()->minimum(), 10);
    EXPECT_EQ(d.POISizeSlider()->maximum(), 200);
    EXPECT_EQ(d.POISizeSlider()->GetValue(), 100);
    EXPECT_EQ(d.POISizeSlider()->GetDefaultValue(), 100);
    EXPECT_EQ(d.POIPicker()->width(), 230);
    EXPECT_EQ(d.POIPicker()->type(), 0);
    EXPECT_TRUE(d.POIPicker()->spinBox(0)->isHidden());
    int mode = -1;
    float x = 0, y = 0, size = 0;
    MP_UI_GetPointOfInterest(&mode, &x, &y, &size);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.5f);
    // The engine's relative size is (value − minimum) / (maximum − minimum) = (100 − 10) / (200 −
    // 10) = 90/190, about 0.474.
    EXPECT_FLOAT_EQ(size, 90.0f / 190.0f);

    // Light effect: hidden, daylight, edge protection 0 in the engine.
    EXPECT_TRUE(d.LightEffectGroup()->isHidden());
    EXPECT_TRUE(d.TMEdgeProtectSlider()->isHidden());
    EXPECT_TRUE(d.LightEffectButton(0)->isChecked());
    EXPECT_FALSE(d.LightEffectButton(1)->isChecked());
    EXPECT_FALSE(d.LightEffectButton(2)->isChecked());
    EXPECT_EQ(d.LightEffectButton(1)->text(), QString::fromUtf8("Dämmerung"));
    // SetUp had written mode 2 and edge protection 0.7 before construction, so these zeros come
    // from the dock.
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);
    EXPECT_EQ(MP_UI_GetTMEdgeProtectMul(), 0.0f);

    // Structure assistant in its type-0 state.
    EXPECT_TRUE(d.StructureGroup()->isHidden());
    EXPECT_TRUE(d.StructureTypeButton(0)->isChecked());
    EXPECT_EQ(d.StructureTypeButton(0)->text(), QStringLiteral("-"));
    EXPECT_EQ(d.StructureTypeButton(0)->size(), QSize(20, 22));
    // Type buttons are not uniform: type 0 is 20 wide and type 7 is 32 wide, both 22 high.
    EXPECT_EQ(d.StructureTypeButton(7)->size(), QSize(32, 22));
    EXPECT_EQ(d.StructureType(), 0);
    EXPECT_FALSE(d.StructureShowDetectionButton()->isEnabled());
    EXPECT_FALSE(d.StructureZeroButton()->isEnabled());
    EXPECT_FALSE(d.StructureFullButton()->isEnabled());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(d.StructureSlider(i)->isHidden());
        EXPECT_EQ(d.StructureSlider(i)->Text(), QStringLiteral(" "));
        EXPECT_EQ(d.StructureSlider(i)->GetValueRel(), 1.0f);
        EXPECT_EQ(d.StructureColour(i), 0xFFFFFF);
    }
    EXPECT_TRUE(d.StructureSeparator(0)->isHidden());
    EXPECT_TRUE(d.StructureSmoothingSlider()->isHidden());
    EXPECT_EQ(d.StructureSmoothingSlider()->GetValueRel(), 0.25f);
    // The recover table holds eleven types (0 to 10) by four sliders, every entry starting at 1.0.
    for (int type = 0; type <= 10; ++type)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d.StructureRecoverValue(type, i), 1.0f) << type << " " << i;

    // Luminance blending.
    const QStringList methods = {QStringLiteral("HSL Blend: HSL Belichtung"),
                                 QString::fromUtf8("HSL Blend: RGB gleichmäßig"), QStringLiteral("HSL Blend: RGB gewichtet"),
                                 QStringLiteral("HSL Blend: RGB quadratisch"), QString::fromUtf8("HSL Blend: RGB Länge")};
    ASSERT_EQ(d.LuminanceBlendCombo()->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d.LuminanceBlendCombo()->itemText(i), methods[i]);
        // Items carry no data, so the blend method is identified only by its index; Values()
        // reports that index.
        EXPECT_FALSE(d.LuminanceBlendCombo()->itemData(i).isValid());
    }
    EXPECT_EQ(d.LuminanceBlendCombo()->currentIndex(), 0);
    EXPECT_EQ(d.LuminanceBlendCombo()->maxVisibleItems(), 10);
    EXPECT_EQ(d.LuminanceBlendSlider()->GetValue(), 0);
    EXPECT_EQ(d.LuminanceBlendSlider()->maximum(), 100);
    EXPECT_EQ(d.LuminanceBlendResetButton()->size(), QSize(22, 22));
    EXPECT_FALSE(d.LuminanceBlendResetButton()->isEnabled());
    EXPECT_FALSE(d.LuminanceBlendGroup()->isHidden());

    // Web animation.
    EXPECT_TRUE(d.WebAnimationGroup()->isHidden());
    EXPECT_TRUE(d.WebTitleEdit()->text().isEmpty());
    EXPECT_TRUE(d.WebAuthorEdit()->text().isEmpty());
    EXPECT_EQ(d.WebJpgQualitySlider()->minimum(), 10);
    EXPECT_EQ(d.WebJpgQualitySlider()->maximum(), 100);
    EXPECT_EQ(d.WebJpgQualitySlider()->GetValue(), 80);
    EXPECT_EQ(d.WebAnimSaveButton()->text(), QStringLiteral("Web-Animation speichern"));
    EXPECT_EQ(d.WebAnimSaveButton()->height(), 40);

    // Export buttons: in the title bar, hidden, styled by the main window at construction.
    for (QPushButton* b : {d.ExportLRButton(), d.ExportPSButton(), d.ExportPSEButton(), d.ExportCancelButton()}) {
        EXPECT_TRUE(b->isHidden());
        EXPECT_TRUE(b->isFlat());
        EXPECT_EQ(b->parentWidget(), d.titleBarWidget());
    }
    EXPECT_EQ(d.ExportPSButton()->text(), QStringLiteral("  Export -> Photoshop"));
    EXPECT_EQ(d.ExportPSEButton()->height(), 46);
    EXPECT_EQ(d.ExportCancelButton()->height(), 36);
    // Styling order is part of the check: the main window is asked for green on LR, PS and PSE,
    // then red on cancel.
    EXPECT_EQ(m_Main.green, (std::vector<QPushButton*>{d.ExportLRButton(), d.ExportPSButton(), d.ExportPSEButton()}));
    EXPECT_EQ(m_Main.red, (std::vector<QPushButton*>{d.ExportCancelButton()}));
}

TEST_F(DockMagnifierAndExports, GroupOrderInTheMainColumn)
{
    QVBoxLayout* column = m_Dock->ContentLayout();
    // QLayout::indexOf returns −1 for widgets not directly in the column. The first check proves
    // the magnifier is present, and the ascending chain implies every later group is present too.
    auto indexOf = [column](QWidget* w) { return column->indexOf(w); };
    const int radar = indexOf(m_Dock->RadarGroup());
    const int poi = indexOf(m_Dock->PointOfInterestGroup());
    const int light = indexOf(m_Dock->LightEffectGroup());
    const int structure = indexOf(m_Dock->StructureGroup());
    const int blend = indexOf(m_Dock->LuminanceBlendGroup());
    const int web = indexOf(m_Dock->WebAnimationGroup());
    EXPECT_GE(radar, 0);
    EXPECT_LT(radar, poi);
    EXPECT_LT(poi, indexOf(m_Dock->FilterGroup()));
    EXPECT_LT(indexOf(m_Dock->FilterGroup()), light);
    EXPECT_LT(light, structure);
    EXPECT_LT(structure, blend);
    EXPECT_LT(blend, web);
}

// ---- Magnifier -------------------------------------------------------------------------------------------

TEST_F(DockMagnifierAndExports, UpdateRadar)
{
    struct Case
    {
        const char* what;
        float x, y;
        int factorWidth;      // image width handed to the load-size calculation (40000: factor 2)
        bool locked;
        int images;           // 0 both 64 x 48, 1 processed of another size, 2 no processed image
        float centreX, centreY;
        bool drawn;
    };
    // Each case starts from a reset magnifier. A y of 0 keeps the centre at 0.5 while still
    // drawing, an x of 0 moves it, and −1/−1 redraws at the current centre.
    const Case cases[] = {
        {"plain move", 0.25f, 0.75f, 1000, false, 0, 0.25f, 0.75f, true},
        {"y of 0 does not move", 0.3f, 0.0f, 1000, false, 0, 0.5f, 0.5f, true},
        {"x of 0 moves", 0.0f, 0.4f, 1000, false, 0, 0.0f, 0.4f, true},
        {"redraw at the centre", -1.0f, -1.0f, 1000, false, 0, 0.5f, 0.5f, true},
        {"load scale factor 2 clamps", 0.6f, 0.6f, 40000, false, 0, 1.0f, 1.0f, true},
        {"locked", 0.6f, 0.6f, 1000, true, 0, 0.5f, 0.5f, true},
        {"images of different sizes", 0.25f, 0.75f, 1000, false, 1, 0.25f, 0.75f, false},
        {"no processed image", 0.25f, 0.75f, 1000, false, 2, 0.25f, 0.75f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset returns the centre to 0.5/0.5 and unlocks the magnifier, so the cases do not
        // depend on each other.
        m_Dock->ResetRadar();
        int w = 0, h = 0;
        MP_UI_CalcLoadSize(c.factorWidth, 600, &w, &h);
        // A width of 40000 is expected to give factor 2 and 1000 to give factor 1. EngineState's
        // destructor later calls the calculation with 1000 to bring the factor back to 1.
        ASSERT_EQ(MP_UI_GetLoadScaleFactor(), c.factorWidth == 40000 ? 2 : 1);
        GiveImages();
        if (c.images == 1) {
            m_Main.processed = m_Other.data();
            m_Main.processedWidth = 40;
            m_Main.processedHeight = 30;
        } else if (c.images == 2) {
            m_Main.processed = nullptr;
        }
        // The lock toggles only with the dock shown and the mouse over the preview, so both are
        // arranged before OnRadarLock.
        if (c.locked) {
            m_Dock->show();
            m_Main.mouseOver = true;
            m_Dock->OnRadarLock();
            ASSERT_TRUE(m_Dock->IsRadarLocked());
        }
        // An empty pixmap first, so the not-drawn cases can prove that UpdateRadar set no picture.
        m_Dock->RadarLabel()->setPixmap(QPixmap());
        g_draws.clear();

        m_Dock->UpdateRadar(c.x, c.y);

        EXPECT_FLOAT_EQ(m_Dock->RadarCentreX(), c.centreX);
        EXPECT_FLOAT_EQ(m_Dock->RadarCentreY(), c.centreY);
        // The last position is expected to follow every call exactly, even when the centre stays
        // put or nothing is drawn.
        EXPECT_EQ(m_Dock->RadarLastX(), c.x);
        EXPECT_EQ(m_Dock->RadarLastY(), c.y);
        if (!c.drawn) {
            EXPECT_TRUE(g_draws.empty());
            EXPECT_TRUE(m_Dock->RadarLabel()->pixmap().isNull());
            continue;
        }
        ASSERT_EQ(g_draws.size(), 1u);
        const RadarDraw& d = g_draws[0];
        EXPECT_EQ(d.width, 230);
        EXPECT_EQ(d.height, 172);
        // Stride equals width, so the renderer writes into a buffer with no row padding.
        EXPECT_EQ(d.stride, 230);
        EXPECT_FLOAT_EQ(d.x, c.centreX);
        EXPECT_FLOAT_EQ(d.y, c.centreY);
        EXPECT_EQ(d.sourceWidth, 64);
        EXPECT_EQ(d.sourceHeight, 48);
        EXPECT_EQ(d.source, m_Source.data());
        EXPECT_EQ(d.processed, m_Processed.data());
        EXPECT_EQ(d.mode, 0);
        EXPECT_EQ(d.locked, c.locked ? 1 : 0);
        EXPECT_EQ(m_Dock->RadarLabel()->pixmap().size(), QSize(230, 172));
        // Undoes the lock setup for the next case. The not-drawn cases skip this through continue,
        // but none of them is locked.
        m_Dock->hide();
        m_Main.mouseOver = false;
    }
}

TEST_F(DockMagnifierAndExports, RadarPictureKeepsItsPixmapWithoutImagesAndIsDarkWithoutRenderer)
{
    GiveImages();
    m_Dock->UpdateRadar(0.5f, 0.5f);
    const QImage drawn = m_Dock->RadarLabel()->pixmap().toImage();
    ASSERT_EQ(drawn.size(), QSize(230, 172));
    // The picture carries the recording renderer's colours: x = 10 lies in the g_left half and x =
    // 220 in the g_right half.
    EXPECT_EQ(drawn.pixel(10, 80), g_left);
    EXPECT_EQ(drawn.pixel(220, 80), g_right);

    // A later call without images leaves the picture as it was.
    m_Main.source = nullptr;
    m_Dock->UpdateRadar(0.7f, 0.7f);
    EXPECT_EQ(m_Dock->RadarLabel()->pixmap().toImage().pixel(220, 80), g_right);

    // Without the view's routines the picture is uniformly dark.
    SetRadarRenderers(nullptr, nullptr);
    GiveImages();
    m_Dock->UpdateRadar(0.5f, 0.5f);
    const QImage blank = m_Dock->RadarLabel()->pixmap().toImage();
    // With no magnifier routines installed, the whole 230 × 172 picture is expected in RGB 46, 46,
    // 46, corner to corner.
    EXPECT_EQ(blank.pixel(0, 0), qRgb(46, 46, 46));
    EXPECT_EQ(blank.pixel(229, 171), qRgb(46, 46, 46));
    // Resetting the display without a clear routine also gives the dark grey, checked here at the
    // centre pixel.
    m_Dock->ResetRadarDisplay();
    EXPECT_EQ(m_Dock->RadarLabel()->pixmap().toImage().pixel(115, 86), qRgb(46, 46, 46));
}

TEST_F(DockMagnifierAndExports, RadarModeLockAndReset)
{
    GiveImages();
    m_Dock->UpdateRadar(0.3f, 0.4f);
    g_draws.clear();

    // A press on the label toggles the mode and redraws at the same centre; a second returns to split.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(m_Dock->RadarLabel(), &press);
    ASSERT_EQ(g_draws.size(), 1u);
    EXPECT_EQ(g_draws[0].mode, 1);
    EXPECT_FLOAT_EQ(g_draws[0].x, 0.3f);
    EXPECT_FLOAT_EQ(g_draws[0].y, 0.4f);
    // Calling the click handler directly is expected to toggle the mode back to 0 and redraw at
    // the unchanged centre 0.3.
    m_Dock->RadarLabelClicked();
    EXPECT_EQ(m_Dock->RadarMode(), 0);
    EXPECT_EQ(g_draws.back().mode, 0);
    EXPECT_FLOAT_EQ(g_draws.back().x, 0.3f);

    // The lock acts only while the dock is shown and the mouse is over the central preview.
    struct LockCase { const char* what; bool shown, mouseOver, toggles; };
    // The cases run in order on the same dock: the first two must leave it unlocked, and only the
    // third locks it and draws once.
    const LockCase locks[] = {{"hidden dock", false, true, false},
                              {"mouse outside the preview", true, false, false},
                              {"shown, mouse over", true, true, true}};
    for (const LockCase& c : locks) {
        SCOPED_TRACE(c.what);
        c.shown ? m_Dock->show() : m_Dock->hide();
        m_Main.mouseOver = c.mouseOver;
        g_draws.clear();
        m_Dock->OnRadarLock();
        EXPECT_EQ(m_Dock->IsRadarLocked(), c.toggles);
        EXPECT_EQ(g_draws.size(), c.toggles ? 1u : 0u);
    }
    // Locked: mouse moves change only the last position; unlocking moves the centre there.
    m_Dock->UpdateRadar(0.8f, 0.9f);
    EXPECT_FLOAT_EQ(m_Dock->RadarCentreX(), 0.3f);
    EXPECT_EQ(g_draws.back().locked, 1);
    // Unlocking moves the centre to the last recorded position and redraws with locked = 0.
    m_Dock->OnRadarLock();
    EXPECT_FALSE(m_Dock->IsRadarLocked());
    EXPECT_FLOAT_EQ(m_Dock->RadarCentreX(), 0.8f);
    EXPECT_FLOAT_EQ(m_Dock->RadarCentreY(), 0.9f);
    EXPECT_EQ(g_draws.back().locked, 0);

    // Mode 1 and the lock are set first, so the reset has both a non-split mode and a lock to
    // undo.
    m_Dock->RadarLabelClicked();
    m_Dock->OnRadarLock();
    m_Dock->ResetRadar();
    EXPECT_EQ(m_Dock->RadarCentreX(), 0.5f);
    EXPECT_EQ(m_Dock->RadarCentreY(), 0.5f);
    EXPECT_EQ(m_Dock->RadarLastX(), 0.5f);
    EXPECT_EQ(m_Dock->RadarLastY(), 0.5f);
    EXPECT_EQ(m_Dock->RadarMode(), 0);
    EXPECT_FALSE(m_Dock->IsRadarLocked());

    // The display reset is expected to call the clear routine once with the full picture size and
    // to show its green fill.
    m_Dock->ResetRadarDisplay();
    ASSERT_EQ(g_clears.size(), 1u);
    EXPECT_EQ(g_clears[0], (std::vector<int>{230, 172, 230}));
    EXPECT_EQ(m_Dock->RadarLabel()->pixmap().toImage().pixel(100, 100), 0xFF00FF00u);
}

TEST_F(DockMagnifierAndExports, RadarToolTipAndCompareWindow)
{
    {
        // The translator maps a (context, source text) pair to a translation. It is installed only
        // while the tooltip is built and removed before it goes out of scope at the end of the
        // block.
        MapTranslator translator;
        translator.entries[{QStringLiteral("HDRPostProcessingDockWidget"), QStringLiteral("tooltip Radar groupBox")}] =
            QStringLiteral("Lupe sperren mit %1");
        QCoreApplication::installTranslator(&translator);
        // The shortcut text replaces %1 in the translated text, giving "Lupe sperren mit Strg+L"
        // inside the H4 wrapper.
        m_Dock->SetRadarToolTip(QStringLiteral("Strg+L"));
        QCoreApplication::removeTranslator(&translator);
    }
    // The text sits on the header's title, not on the whole group.
    EXPECT_EQ(m_Dock->RadarGroup()->TitleLabel()->toolTip(),
              QStringLiteral("<H4><p>Lupe sperren mit Strg+L</p></H4><p></p>"));
    EXPECT_TRUE(m_Dock->RadarGroup()->toolTip().isEmpty());

    struct Case { const char* what; bool images; };
    // The first case gives mismatched sizes (64 × 48 against 40 × 30); the request is expected to
    // carry them unchanged.
    for (const Case& c : {Case{"source and processed of different sizes", true}, Case{"no images", false}}) {
        SCOPED_TRACE(c.what);
        m_Main.compares.clear();
        m_Main.usages.clear();
        if (c.images) {
            GiveImages();
            m_Main.processed = m_Other.data();
            m_Main.processedWidth = 40;
            m_Main.processedHeight = 30;
        } else {
            // With both images null, the main window leaves the sizes untouched, and the request
            // is expected to hold zeros for them.
            m_Main.source = m_Main.processed = nullptr;
        }
        m_Dock->RadarCompareButton()->click();
        EXPECT_EQ(m_Main.usages, QStringList{QStringLiteral("0210_RadarCompareWindow")});
        ASSERT_EQ(m_Main.compares.size(), 1u);
        const SSRCompareData& r = m_Main.compares[0].data;
        EXPECT_EQ(m_Main.compares[0].title, QStringLiteral("Vergleichsansicht"));
        EXPECT_EQ(r.pOriginal, c.images ? m_Source.data() : nullptr);
        EXPECT_EQ(r.iOriginalWidth, c.images ? 64 : 0);
        EXPECT_EQ(r.iOriginalHeight, c.images ? 48 : 0);
        EXPECT_EQ(r.pProcessed, c.images ? m_Other.data() : nullptr);
        EXPECT_EQ(r.iProcessedWidth, c.images ? 40 : 0);
        EXPECT_EQ(r.iProcessedHeight, c.images ? 30 : 0);
        // The compare window is expected to start at the centre 0.5/0.5 with no captions, no
        // output buffer and zero view rectangle.
        EXPECT_EQ(r.fStartCentreX, 0.5f);
        EXPECT_EQ(r.fStartCentreY, 0.5f);
        EXPECT_EQ(r.pOriginalCaption, nullptr);
        EXPECT_EQ(r.pProcessedCaption, nullptr);
        EXPECT_EQ(r.pOutput, nullptr);
        EXPECT_EQ(r.iOutputWidth + r.iOutputHeight + r.iDividerColumn + r.iDisplayMode + r.iSampling, 0);
        EXPECT_EQ(r.fViewTop + r.fViewLeft + r.fViewBottom + r.fViewRight, 0.0f);
    }
}

// ---- Point of interest -----------------------------------------------------------------------------------

TEST_F(DockMagnifierAndExports, PointOfInterestSwitch)
{
    struct Case
    {
        const char* what;
        bool fullsizeOption, previewMode;
        Events events;
    };
    // With the full-size option set in preview mode, switching on is expected to ask for the
    // preview-mode toggle instead of a recalculation. The other two cases recalculate once.
    const Case cases[] = {
        {"plain", false, true, {"update(marked)"}},
        {"full-size option in full-size mode", true, false, {"update(marked)"}},
        {"full-size option in preview mode", true, true, {"togglePreviewMode"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts switched off with default values, so the click always switches on.
        m_Dock->ResetPointOfInterest();
        m_Options.fullsize = c.fullsizeOption;
        RuntimeState::SetPreviewMode(c.previewMode);
        // The engine is expected to take the picker's point at switch-on, and the main window to
        // scroll there.
        m_Dock->POIPicker()->SetPosition(0.25f, 0.6f, 0);
        g_events.clear();
        m_Main.usages.clear();
        m_Main.scrolls.clear();

        m_Dock->POIButton()->click();

        EXPECT_EQ(g_events, c.events);
        EXPECT_FALSE(m_Dock->POIPicker()->isHidden());
        EXPECT_FALSE(m_Dock->POISizeSlider()->isHidden());
        int mode = 0;
        float x = 0, y = 0, size = 0;
        MP_UI_GetPointOfInterest(&mode, &x, &y, &size);
        EXPECT_EQ(mode, 1);
        EXPECT_EQ(x, 0.25f);
        EXPECT_EQ(y, 0.6f);
        EXPECT_FLOAT_EQ(size, 90.0f / 190.0f);
        EXPECT_EQ(m_Main.usages, QStringList{QStringLiteral("0408_PointOfInterest")});
        ASSERT_EQ(m_Main.scrolls.size(), 1u);
        EXPECT_EQ(m_Main.scrolls[0], std::make_pair(0.25f, 0.6f));

        // Switching off recalculates once, counts nothing and scrolls nowhere.
        g_events.clear();
        m_Dock->POIButton()->click();
        EXPECT_EQ(g_events, Events{"update(marked)"});
        // Switching off adds no usage and no scroll, so the counts stay at the one from switching
        // on.
        EXPECT_EQ(m_Main.usages.size(), 1);
        EXPECT_EQ(m_Main.scrolls.size(), 1u);
        EXPECT_TRUE(m_Dock->POIPicker()->isHidden());
        MP_UI_GetPointOfInterest(&mode, &x, &y, &size);
        EXPECT_EQ(mode, 0);
    }
}

TEST_F(DockMagnifierAndExports, PointOfInterestResetButton)
{
    // Enabled when the point or the size leaves its default by more than 0.001.
    struct Case { const char* what; float x, y; int size; bool enabled; };
    // The threshold is 0.001 from the defaults: 0.5005 differs by 0.0005 and keeps the button
    // disabled, while 0.502 differs by 0.002 and enables it. A size of 110 against 100 also
    // enables it.
    const Case cases[] = {
        {"defaults", 0.5f, 0.5f, 100, false},
        {"x within 0.001", 0.5005f, 0.5f, 100, false},
        {"x moved", 0.502f, 0.5f, 100, true},
        {"y moved", 0.5f, 0.2f, 100, true},
        {"size moved", 0.5f, 0.5f, 110, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Dock->POIPicker()->SetPosition(c.x, c.y, 0);
        // Values are set silently and UpdatePointOfInterest is called explicitly, so only the
        // reset button's state is refreshed.
        m_Dock->POISizeSlider()->SetValueSilent(c.size);
        m_Dock->UpdatePointOfInterest();
        EXPECT_EQ(m_Dock->POIResetButton()->isEnabled(), c.enabled);
    }

    // Resetting while off changes the controls and recalculates nothing; while on it recalculates once.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        m_Dock->POIButton()->setChecked(on);
        m_Dock->POIPicker()->SetPosition(0.2f, 0.3f, 0);
        m_Dock->POISizeSlider()->SetValueSilent(150);
        m_Dock->POIOnSaveRemoveButton()->setChecked(false);
        m_Dock->UpdatePointOfInterest();
        ASSERT_TRUE(m_Dock->POIResetButton()->isEnabled());
        g_events.clear();
        m_Dock->POIResetButton()->click();
        EXPECT_EQ(Recalculations(), on ? 1 : 0);
        EXPECT_FALSE(m_Dock->POIButton()->isChecked());
        float x = 0, y = 0;
        m_Dock->POIPicker()->GetPoint(&x, &y, 0);
        EXPECT_EQ(x, 0.5f);
        EXPECT_EQ(y, 0.5f);
        EXPECT_EQ(m_Dock->POISizeSlider()->GetValue(), 100);
        EXPECT_TRUE(m_Dock->POIOnSaveRemoveButton()->isChecked());
        EXPECT_FALSE(m_Dock->POIResetButton()->isEnabled());
        int mode = 1;
        float ex = 0, ey = 0, size = 0;
        MP_UI_GetPointOfInterest(&mode, &ex, &ey, &size);
        EXPECT_EQ(mode, 0);
        EXPECT_EQ(ex, 0.5f);
    }
}

TEST_F(DockMagnifierAndExports, PointOfInterestMovesAndSwitches)
{
    // Passing false switches on without a recalculation, so the log stays empty.
    m_Dock->EnablePointOfInterest(false);
    EXPECT_TRUE(g_events.empty());

    // A picker move: the engine gets the point, one recalculation, the preview scrolls to it.
    m_Dock->POIPicker()->SetPosition(0.7f, 0.2f, 0);
    // Emitting the picker's update signal by hand runs the dock's handler as a user drag would.
    m_Dock->POIPicker()->EmitValueUpdated();
    EXPECT_EQ(g_events, Events{"update(marked)"});
    int mode = 0;
    float x = 0, y = 0, size = 0;
    MP_UI_GetPointOfInterest(&mode, &x, &y, &size);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(x, 0.7f);
    EXPECT_EQ(y, 0.2f);
    ASSERT_EQ(m_Main.scrolls.size(), 1u);
    EXPECT_EQ(m_Main.scrolls[0], std::make_pair(0.7f, 0.2f));

    // A size move: one recalculation with the new relative size (200 is relative 1).
    g_events.clear();
    // 200 is the top of the 10 to 200 range, so the relative size is (200 − 10) / 190 = 1.0.
    Move(m_Dock->POISizeSlider(), 200);
    EXPECT_EQ(g_events, Events{"update(marked)"});
    MP_UI_GetPointOfInterest(&mode, &x, &y, &size);
    EXPECT_EQ(size, 1.0f);

    // The save road: switched off and on again around the save, each with one recalculation when asked.
    struct Case { const char* what; bool enable, recalculate; int mode, recalculations; };
    // The boolean chooses between one recalculation and none, and switching off hides the picker
    // again.
    const Case cases[] = {{"disable, recalculate", false, true, 0, 1}, {"enable, recalculate", true, true, 1, 1},
                          {"disable only", false, false, 0, 0}, {"enable only", true, false, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_events.clear();
        c.enable ? m_Dock->EnablePointOfInterest(c.recalculate) : m_Dock->DisablePointOfInterest(c.recalculate);
        EXPECT_EQ(Recalculations(), c.recalculations);
        EXPECT_EQ(m_Dock->IsPointOfInterestOn(), c.enable);
        MP_UI_GetPointOfInterest(&mode, &x, &y, &size);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(m_Dock->POIPicker()->isHidden(), !c.enable);
    }

    // Without a chain nothing is recalculated.
    m_Dock->SetExpertModeTitle(nullptr);
    g_events.clear();
    m_Dock->DisablePointOfInterest(true);
    EXPECT_TRUE(g_events.empty());

    // The project reset: back to the defaults without a recalculation.
    m_Dock->SetExpertModeTitle(&m_Chain);
    m_Dock->EnablePointOfInterest(false);
    g_events.clear();
    m_Dock->POIOnSaveRemoveButton()->setChecked(false);
    m_Dock->ResetPointOfInterest();
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(m_Dock->IsPointOfInterestOn());
    EXPECT_TRUE(m_Dock->IsPointOfInterestRemovedOnSave());
    MP_UI_GetPointOfInterest(&mode, &x, &y, &size);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(size, 90.0f / 190.0f);
}

TEST_F(DockMagnifierAndExports, PipelineRedrawsThePointOfInterestPicker)
{
    // The counting renderer is installed and the dock is checked to be the registered
    // dock-services instance, so the call below reaches this dock.
    SetCurvePreviewRenderer(CountingPickerRenderer);
    ASSERT_EQ(PostProcessingDockServices::instance(), m_Dock.get());
    PostProcessingDockServices::instance()->UpdatePoiPreview();
    EXPECT_EQ(g_pickerRenders, 1);
}

// ---- Light effect ----------------------------------------------------------------------------------------

TEST_F(DockMagnifierAndExports, LightEffect)
{
    // Clicking dusk: engine mode 1, the others unchecked, previews stopped, one recalculation, previews again.
    m_Dock->LightEffectButton(1)->click();
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 1);
    EXPECT_FALSE(m_Dock->LightEffectButton(0)->isChecked());
    EXPECT_TRUE(m_Dock->LightEffectButton(1)->isChecked());
    EXPECT_FALSE(m_Dock->LightEffectButton(2)->isChecked());
    EXPECT_EQ(g_events, kChangeStep);

    // The checked button again: stays checked, nothing happens.
    g_events.clear();
    // Clicking the checked button is expected to leave it checked and change nothing.
    m_Dock->LightEffectButton(1)->click();
    EXPECT_TRUE(m_Dock->LightEffectButton(1)->isChecked());
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 1);
    EXPECT_TRUE(g_events.empty());

    m_Dock->LightEffectButton(2)->click();
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 2);

    // Sync from the engine.
    struct Sync { int mode; int checked; };
    // Mode values outside 0 to 2, here 7 and −1, are expected to check button 0.
    for (const Sync& s : {Sync{1, 1}, Sync{2, 2}, Sync{0, 0}, Sync{7, 0}, Sync{-1, 0}}) {
        SCOPED_TRACE(s.mode);
        MP_UI_SetTonemappingMultipleMode(s.mode);
        m_Dock->SyncLightEffectButtons();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(m_Dock->LightEffectButton(i)->isChecked(), i == s.checked) << i;
    }

    // ApplyLightEffect sets nothing with no button checked.
    for (int i = 0; i < 3; ++i)
        m_Dock->LightEffectButton(i)->setChecked(false);
    MP_UI_SetTonemappingMultipleMode(2);
    m_Dock->ApplyLightEffect();
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 2);

    // Detail protection: the engine gets the relative value, one recalculation, the presets untouched.
    g_events.clear();
    // A slider value of 40 gives multiplier 0.4 and exponent 1 − 0.4^0.4 × 0.7 ≈ 1 − 0.693 × 0.7 ≈
    // 0.515. Only the chain is recalculated; no preview or preset step is logged.
    Move(m_Dock->TMEdgeProtectSlider(), 40);
    EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectMul(), 0.4f);
    EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectExp(), 1.0f - std::pow(0.4f, 0.4f) * 0.7f);
    EXPECT_EQ(g_events, Events{"update(marked)"});
}

// ---- Structure assistant ---------------------------------------------------------------------------------

TEST_F(DockMagnifierAndExports, UpdateStructureButtons)
{
    struct Case
    {
        int type;
        QStringList captions;            // empty: unchanged
        QStringList grooveEnds;          // empty: unchanged
        std::vector<qint32> colours;     // empty: unchanged
        bool fourthShown;
        int checked;                     // -1: none
    };
    // Types 9 and 10 hide the fourth slider. Types 11 and −1 are out of range and expected to
    // check no button.
    const Case cases[] = {
        {1, {"organisch", "blauer Himmel", "Wolken/Nebel", "andere"}, {"#7fdf7f", "#7f7fdf", "#dfdfdf", "#df7fdf"},
         {0x1FDF1F, 0x1F1FDF, 0xDFDFDF, 0xDF1FDF}, true, 1},
        {9, {"Lichter", QString::fromUtf8("Mitteltöne"), "Schatten", "leer"}, {"#dfdf7f", "#bfbfbf", "#7f7fdf", "#dfdfdf"},
         {0xDFDF7F, 0xBFBFBF, 0x1F1F7F, 0x0F0F0F}, false, 9},
        {10, {QString::fromUtf8("kräftige Farbe"), "normale Farbe", "gringe Farbe", "leer"}, {},
         {0xDF1F1F, 0xDFDF7F, 0xAFAFAF, 0x0F0F0F}, false, 10},
        {0, {"leer", "leer", "leer", "leer"}, {}, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, false, 0},
        {11, {}, {}, {}, false, -1},
        {-1, {}, {}, {}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Start from type 2 with its captions and colours, so changes and non-changes both show.
        m_Dock->UpdateStructureButtons(2);
        QStringList sheetsBefore;
        for (int i = 0; i < 4; ++i)
            sheetsBefore << m_Dock->StructureSlider(i)->InnerSlider()->styleSheet();
        g_events.clear();
        m_Presets.structures.clear();

        m_Dock->UpdateStructureButtons(c.type);

        for (int t = 0; t <= 10; ++t)
            EXPECT_EQ(m_Dock->StructureTypeButton(t)->isChecked(), t == c.checked) << t;
        // With no button checked, for out-of-range types, the type is expected to read 0.
        EXPECT_EQ(m_Dock->StructureType(), std::max(c.checked, 0));
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            HDRSlider* slider = m_Dock->StructureSlider(i);
            EXPECT_EQ(slider->Text(), c.captions.isEmpty() ? m_Dock->StructureSlider(i)->Text() : c.captions[i]);
            // For out-of-range types, type 2's sheets, colours and visible sliders are expected to
            // stay in force.
            if (c.type < 0 || c.type > 10) {
                // Type 2 stays in force.
                EXPECT_EQ(slider->InnerSlider()->styleSheet(), sheetsBefore[i]);
                EXPECT_EQ(m_Dock->StructureColour(i), (std::vector<qint32>{0x1F1FDF, 0xDFAF1F, 0xDFDFDF, 0xDF1FDF}[i]));
                EXPECT_FALSE(slider->isHidden());
                continue;
            }
            if (!c.grooveEnds.isEmpty()) {
                // Each slider's groove is expected to run from #3f3f3f to the type's colour for
                // that slider.
                EXPECT_TRUE(slider->InnerSlider()->styleSheet().contains(QStringLiteral("stop:0 #3f3f3f, stop:1 ") + c.grooveEnds[i]))
                    << slider->InnerSlider()->styleSheet().toStdString();
            }
            if (c.type == 0) {
                EXPECT_EQ(slider->InnerSlider()->styleSheet(), sheetsBefore[i]);
            }
            EXPECT_EQ(m_Dock->StructureColour(i), c.colours[size_t(i)]);
            // All four sliders are hidden for type 0; for other types only the fourth is hidden,
            // and only when the type does not show it.
            EXPECT_EQ(slider->isHidden(), c.type == 0 || (i == 3 && !c.fourthShown));
        }
        if (c.type >= 0 && c.type <= 10) {
            // The show-detection, zero and full buttons, the second separator and the smoothing
            // slider are enabled or shown only when a type above 0 is chosen.
            const bool chosen = c.type > 0;
            EXPECT_EQ(m_Dock->StructureShowDetectionButton()->isEnabled(), chosen);
            EXPECT_EQ(m_Dock->StructureZeroButton()->isEnabled(), chosen);
            EXPECT_EQ(m_Dock->StructureFullButton()->isEnabled(), chosen);
            EXPECT_EQ(m_Dock->StructureSeparator(1)->isHidden(), !chosen);
            EXPECT_EQ(m_Dock->StructureSmoothingSlider()->isHidden(), !chosen);
        }
        // The interface only: nothing pushed, nothing recalculated.
        EXPECT_TRUE(g_events.empty());
        EXPECT_TRUE(m_Presets.structures.empty());
    }
}

TEST_F(DockMagnifierAndExports, StructurePushAndRecoverTable)
{
    // Choosing type 1: the push hands the eleven values over, then the change step.
    m_Dock->StructureTypeButton(1)->click();
    EXPECT_EQ(g_events, (Events{"structure", "stopPreviews", "update(marked)", "recalculatePresets(true)"}));
    ASSERT_EQ(m_Presets.structures.size(), 1u);
    StructureCall s = m_Presets.structures.back();
    EXPECT_EQ(s.type, 1);
    // A fresh push carries smoothing 0.25 and all four values at 1.0, so their sum is 4.
    EXPECT_EQ(s.smoothing, 0.25f);
    EXPECT_EQ(s.v1 + s.v2 + s.v3 + s.v4, 4.0f);
    EXPECT_FALSE(s.show);
    EXPECT_EQ(std::vector<qint32>({s.c1, s.c2, s.c3, s.c4}), (std::vector<qint32>{0x1FDF1F, 0x1F1FDF, 0xDFDFDF, 0xDF1FDF}));

    // Slider 1 to 0.3, then type 2 (its row: all 1.0), then type 1 again: slider 1 reads 0.3.
    Move(m_Dock->StructureSlider(0), 30);
    s = m_Presets.structures.back();
    EXPECT_FLOAT_EQ(s.v1, 0.3f);
    EXPECT_FLOAT_EQ(m_Dock->StructureRecoverValue(1, 0), 0.3f);
    // Type 2's row still holds 1.0 and is loaded into the slider; returning to type 1 brings back
    // 0.3.
    m_Dock->StructureTypeButton(2)->click();
    EXPECT_EQ(m_Dock->StructureType(), 2);
    EXPECT_EQ(m_Dock->StructureSlider(0)->GetValueRel(), 1.0f);
    m_Dock->StructureTypeButton(1)->click();
    EXPECT_EQ(m_Dock->StructureType(), 1);
    EXPECT_FLOAT_EQ(m_Dock->StructureSlider(0)->GetValueRel(), 0.3f);

    // Clicking the chosen type stores the current values under type 0, then reloads the type's row.
    Move(m_Dock->StructureSlider(1), 60);
    m_Dock->StructureSlider(1)->SetValueSilent(20);   // a value not yet in the table
    // Clicking the already chosen type keeps it checked, stores the on-screen 0.2 under type 0 and
    // reloads type 1's stored 0.6.
    m_Dock->StructureTypeButton(1)->click();
    EXPECT_TRUE(m_Dock->StructureTypeButton(1)->isChecked());
    EXPECT_FLOAT_EQ(m_Dock->StructureRecoverValue(0, 1), 0.2f);
    EXPECT_FLOAT_EQ(m_Dock->StructureSlider(1)->GetValueRel(), 0.6f);

    // Types 8 to 10 hide slider 4, but its value is still pushed and stored.
    m_Dock->StructureTypeButton(9)->click();
    EXPECT_TRUE(m_Dock->StructureSlider(3)->isHidden());
    Move(m_Dock->StructureSlider(3), 40);
    s = m_Presets.structures.back();
    EXPECT_EQ(s.type, 9);
    EXPECT_FLOAT_EQ(s.v4, 0.4f);
    EXPECT_FLOAT_EQ(m_Dock->StructureRecoverValue(9, 3), 0.4f);
    // The fourth colour for type 9 is also pushed, even with that slider hidden.
    EXPECT_EQ(s.c4, 0x0F0F0F);

    // The smoothing slider pushes too.
    Move(m_Dock->StructureSmoothingSlider(), 70);
    EXPECT_FLOAT_EQ(m_Presets.structures.back().smoothing, 0.7f);

    // Without a chain the presets still get everything, and nothing is recalculated.
    m_Dock->SetExpertModeTitle(nullptr);
    g_events.clear();
    Move(m_Dock->StructureSlider(0), 50);
    // Without a chain, the "update" step is missing while the presets are still stopped and
    // recalculated.
    EXPECT_EQ(g_events, (Events{"structure", "stopPreviews", "recalculatePresets(true)"}));
}

TEST_F(DockMagnifierAndExports, StructureZeroFullAndShowDetection)
{
    // Type 3 is chosen first; that choice logs its own change step before the cases clear the log.
    m_Dock->StructureTypeButton(3)->click();
    struct Case { const char* what; bool zero; std::vector<int> start; bool pushes; float value; };
    // A button that would change nothing, all values already at its target, is expected to push
    // nothing. One value off the target triggers a push and a full change step.
    const Case cases[] = {
        {"full at full", false, {100, 100, 100, 100}, false, 1.0f},
        {"full with one below", false, {100, 90, 100, 100}, true, 1.0f},
        {"zero at zero", true, {0, 0, 0, 0}, false, 0.0f},
        {"zero with one above", true, {0, 0, 10, 0}, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 4; ++i)
            m_Dock->StructureSlider(i)->SetValueSilent(c.start[size_t(i)]);
        // The stored value is read before the click, so the test can show that zero and full leave
        // the recover table alone.
        const float before = m_Dock->StructureRecoverValue(3, 1);
        g_events.clear();
        m_Presets.structures.clear();
        (c.zero ? m_Dock->StructureZeroButton() : m_Dock->StructureFullButton())->click();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m_Dock->StructureSlider(i)->GetValueRel(), c.value) << i;
        if (c.pushes) {
            EXPECT_EQ(g_events, (Events{"structure", "stopPreviews", "update(marked)", "recalculatePresets(true)"}));
            ASSERT_EQ(m_Presets.structures.size(), 1u);
            EXPECT_EQ(m_Presets.structures[0].v2, c.value);
        } else {
            EXPECT_TRUE(g_events.empty());
        }
        // Neither writes the recover table.
        EXPECT_EQ(m_Dock->StructureRecoverValue(3, 1), before);
    }

    // Show detection: pushes with 1 and recalculates the chain, previews left alone; unchecking restarts them.
    g_events.clear();
    // Checking detection is expected to push with show set and recalculate only the chain.
    // Unchecking is expected to push and run the full change step.
    m_Dock->StructureShowDetectionButton()->click();
    EXPECT_EQ(g_events, (Events{"structure", "update(marked)"}));
    EXPECT_TRUE(m_Presets.structures.back().show);
    EXPECT_EQ(m_Presets.structures.back().type, 3);
    g_events.clear();
    m_Dock->StructureShowDetectionButton()->click();
    EXPECT_EQ(g_events, (Events{"structure", "stopPreviews", "update(marked)", "recalculatePresets(true)"}));
    EXPECT_FALSE(m_Presets.structures.back().show);

    // The project loader's reset: values set silently.
    g_events.clear();
    // Values from the project loader are set without any push or recalculation.
    m_Dock->SetStructureValues(0.25f, 1, 1, 1, 1);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(m_Dock->StructureSmoothingSlider()->GetValueRel(), 0.25f);
    EXPECT_EQ(m_Dock->StructureSlider(2)->GetValueRel(), 1.0f);

    // With no type button checked the type is 0.
    m_Dock->UpdateStructureButtons(11);
    EXPECT_EQ(m_Dock->StructureType(), 0);
}

// ---- Luminance blending ----------------------------------------------------------------------------------

TEST_F(DockMagnifierAndExports, LuminanceBlending)
{
    struct Case { const char* what; int method; int intensity; const char* usage; bool resetEnabled; };
    // The cases run in order on the same dock. The reset button is expected to be enabled exactly
    // while the method is not 0 or the intensity is not 0, and each control logs its own usage id.
    const Case cases[] = {
        {"method 1 at intensity 0", 1, -1, "0418_XColorTypeChanged", true},
        {"back to method 0 at intensity 0", 0, -1, "0418_XColorTypeChanged", false},
        {"intensity 40", -1, 40, "0419_XColorIntensity", true},
        {"intensity back to 0", -1, 0, "0419_XColorIntensity", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_events.clear();
        m_Main.usages.clear();
        if (c.method >= 0)
            m_Dock->LuminanceBlendCombo()->setCurrentIndex(c.method);
        else
            Move(m_Dock->LuminanceBlendSlider(), c.intensity);
        EXPECT_EQ(m_Main.usages, QStringList{QString::fromLatin1(c.usage)});
        EXPECT_EQ(g_events, kChangeStep);
        EXPECT_EQ(m_Dock->LuminanceBlendResetButton()->isEnabled(), c.resetEnabled);
    }

    // The dock values report the relative intensity and the method index.
    m_Dock->LuminanceBlendCombo()->setCurrentIndex(2);
    Move(m_Dock->LuminanceBlendSlider(), 40);
    // Intensity 40 is reported as the relative 0.4, and the method as combo index 2.
    SPostProcessingDockValues values = m_Dock->Values();
    EXPECT_FLOAT_EQ(values.fLuminanceBlendIntensity, 0.4f);
    EXPECT_EQ(values.iLuminanceBlendMethod, 2);
    // Every other value is the freshly built dock's.
    SPostProcessingDockValues fresh;
    EXPECT_EQ(values.fGlobalIntensity, fresh.fGlobalIntensity);
    EXPECT_EQ(values.iFilmType, fresh.iFilmType);

    // The reset: combo silently to 0 (its slot does not run), slider to its default, one recalculation.
    g_events.clear();
    m_Main.usages.clear();
    // Two controls change, but only one change step and one usage id are expected, because the
    // combo is reset silently.
    m_Dock->LuminanceBlendResetButton()->click();
    EXPECT_EQ(m_Main.usages, QStringList{QStringLiteral("0420_XColorReset")});
    EXPECT_EQ(g_events, kChangeStep);
    EXPECT_EQ(m_Dock->LuminanceBlendCombo()->currentIndex(), 0);
    EXPECT_EQ(m_Dock->LuminanceBlendSlider()->GetValue(), 0);
    EXPECT_FALSE(m_Dock->LuminanceBlendResetButton()->isEnabled());
    values = m_Dock->Values();
    EXPECT_EQ(values.fLuminanceBlendIntensity, 0.0f);
    EXPECT_EQ(values.iLuminanceBlendMethod, 0);
}

// ---- Web animation and export buttons --------------------------------------------------------------------

TEST_F(DockMagnifierAndExports, WebAnimationRequest)
{
    m_Dock->WebTitleEdit()->setText(QStringLiteral("Herbst"));
    m_Dock->WebAuthorEdit()->setText(QStringLiteral("A. Muster"));
    struct Case { const char* what; int value; int quality; };
    // The slider value is expected to pass into the request unchanged, from the ends 10 and 100 to
    // the middle 55.
    const Case cases[] = {{"default", 80, 80}, {"left end", 10, 10}, {"right end", 100, 100}, {"middle", 55, 55}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Dock->WebJpgQualitySlider()->SetValueSilent(c.value);
        m_Main.webRequests.clear();
        m_Main.usages.clear();
        // Each click is expected to build one request in mode 1, with the title and author from
        // the edits and every flag and the frame width at 0.
        m_Dock->WebAnimSaveButton()->click();
        EXPECT_EQ(m_Main.usages, QStringList{QStringLiteral("0460_WebAnimAsHtml")});
        ASSERT_EQ(m_Main.webRequests.size(), 1u);
        const SAnimationExport& r = m_Main.webRequests[0];
        EXPECT_FALSE(r.bUseSourcePath);
        EXPECT_EQ(r.iMode, 1);
        EXPECT_EQ(r.iJpgQuality, c.quality);
        EXPECT_EQ(r.iFrameWidth, 0);
        EXPECT_EQ(r.iFocalFlags + r.iLightFlags + r.iRotationFlags + r.iStereoMode, 0);
        EXPECT_EQ(r.sAuthor, QStringLiteral("A. Muster"));
        EXPECT_EQ(r.sTitle, QStringLiteral("Herbst"));
    }
}

TEST_F(DockMagnifierAndExports, ImportApplicationButtons)
{
    struct Case { const char* application; const char* type; bool lr, ps, pse, cancel; };
    // The matching is case-sensitive: "photoshop" shows nothing. The cancel button appears only
    // with "Photoshop" and "FILTER", and Lightroom with "filter" shows only its own button.
    const Case cases[] = {
        {"Photoshop", "FILTER", false, true, false, true},
        {"photoshop", "", false, false, false, false},
        {"Lightroom", "", true, false, false, false},
        {"Photoshop Elements", "", false, false, true, false},
        {"none", "", false, false, false, false},
        {"Lightroom", "filter", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.application) + " / " + c.type);
        // The cases run on the same dock, so each one also checks that the previous case's buttons
        // are hidden again.
        m_Dock->SetImportApplication(QString::fromLatin1(c.application), QString::fromLatin1(c.type));
        EXPECT_EQ(!m_Dock->ExportLRButton()->isHidden(), c.lr);
        EXPECT_EQ(!m_Dock->ExportPSButton()->isHidden(), c.ps);
        EXPECT_EQ(!m_Dock->ExportPSEButton()->isHidden(), c.pse);
        EXPECT_EQ(!m_Dock->ExportCancelButton()->isHidden(), c.cancel);
    }

    for (QPushButton* b : {m_Dock->ExportLRButton(), m_Dock->ExportPSButton(), m_Dock->ExportPSEButton()}) {
        g_events.clear();
        b->click();
        EXPECT_EQ(g_events, Events{"exportToImportApplication"});
    }
    // Cancel: the save prompt is cleared before the program quits.
    MP_UI_SetSavePrompt(1);
    g_events.clear();
    m_Dock->ExportCancelButton()->click();
    EXPECT_EQ(g_events, Events{"exit(prompt 0)"});
    EXPECT_EQ(MP_UI_GetSavePrompt(), 0);

    // A style change restyles the four buttons.
    m_Main.green.clear();
    m_Main.red.clear();
    // Restyling is expected to ask again for green on the three export buttons and red on cancel.
    m_Dock->ApplyButtonStyles();
    EXPECT_EQ(m_Main.green.size(), 3u);
    EXPECT_EQ(m_Main.red, (std::vector<QPushButton*>{m_Dock->ExportCancelButton()}));
}

// ---- Look ------------------------------------------------------------------------------------------------

TEST_F(DockMagnifierAndExports, MagnifierAndPointOfInterestLook)
{
    GiveImages();
    // The dock is sized, shown and given one event pass, so layout and painting are done before
    // the widgets are grabbed.
    m_Dock->resize(300, 900);
    m_Dock->show();
    m_Dock->UpdateRadar(0.5f, 0.5f);
    m_Dock->EnablePointOfInterest(false);
    QCoreApplication::processEvents();

    // The magnifier's picture: the renderer's two colours left and right.
    QLabel* label = m_Dock->RadarLabel();
    // grab() renders the label as shown. x = 20 falls in g_left's half and x = 210 in g_right's
    // half.
    const QImage radar = label->grab().toImage();
    ASSERT_EQ(radar.size(), QSize(230, 172));
    EXPECT_EQ(radar.pixelColor(20, 86).rgb(), QColor(g_left).rgb());
    EXPECT_EQ(radar.pixelColor(210, 86).rgb(), QColor(g_right).rgb());

    // The point of interest on: the picker is shown inside its group. Once shown, the picker's own fixed-size
    // layout fits it around its preview label, which is a little wider than the 230 the dock asks for.
    HDRPositionPicker* picker = m_Dock->POIPicker();
    EXPECT_TRUE(picker->isVisible());
    EXPECT_GE(picker->width(), 230);
    EXPECT_TRUE(picker->previewLabel()->isVisible());
    EXPECT_FALSE(picker->previewLabel()->pixmap().isNull());
    const QImage group = m_Dock->PointOfInterestGroup()->grab().toImage();
    EXPECT_GE(group.width(), 230);
    // The group's rect() is in the group's own coordinates, and the picker's pos() is in its
    // parent's. The containment check holds only while the picker's parent widget is that group.
    EXPECT_TRUE(m_Dock->PointOfInterestGroup()->rect().contains(QRect(picker->pos(), picker->size())));
}

}  // namespace
