// The HDR operator dock's de-ghost, depth-map, dynamics and export controls against a recording main window,
// a recording RAW loading options window, options and statistics stand-ins and the answer hook: what each
// control asks of the others, the questions before the weights are discarded, the dynamics optimisation
// loop and the dynamics text.

#include "hdr_operator_dock_test_support.h"

#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/raw_load_options.h"
#include "common/runtime_state.h"
#include "common/statistics_services.h"
#include "engine/core/mp_state.h"
#include "engine/operators/tonal/statistics.h"
#include "foundation/dialogs/hdr_histogram_dock_widget.h"
#include "model/exposure_series.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A result image the main window stand-in hands out.
struct SResult
{
    int width = 0;
    int height = 0;
    std::vector<unsigned short> pixels;
};

// Three channels per pixel, all set to the same value; the buffer size is computed in size_t.
SResult GreyResult(int width, int height, unsigned short value)
{
    return {width, height, std::vector<unsigned short>(size_t(width) * size_t(height) * 3, value)};
}

// Black and white pixels in turn: mean luminance one half whatever the luminance weights are.
SResult HalfGreyResult(int width, int height)
{
    SResult result = GreyResult(width, height, 0);
    // Every second pixel is set white in all three channels; with an even pixel count, as 64 by 64
    // has, the mean luminance is exactly 0.5.
    for (size_t pixel = 0; pixel < size_t(width) * size_t(height); pixel += 2)
        std::fill_n(result.pixels.begin() + std::ptrdiff_t(pixel * 3), 3, (unsigned short)65535);
    return result;
}

class RecordingWindow : public FakeMainWindow
{
public:
    // Every call the dock makes on the window appends a fixed string to the shared log, so a test
    // compares the whole ordered sequence, interleaved with the fixture's signal and question
    // entries.
    explicit RecordingWindow(Log& log) : m_Log(log) {}

    void recalcOperatorPreview(bool recalc) override
    {
        m_Log.push_back(recalc ? "recalcOperatorPreview(true)" : "recalcOperatorPreview(false)");
    }
    void applyOperatorChange(bool recalc) override
    {
        m_Log.push_back(recalc ? "applyOperatorChange(true)" : "applyOperatorChange(false)");
    }
    void operatorUpdatedIfLoaded() override { m_Log.push_back("operatorUpdatedIfLoaded"); }
    void saveDepthMapImage() override { m_Log.push_back("saveDepthMapImage"); }
    bool isPreviewModeButtonVisible() const override { return previewButtonVisible; }
    // As the central view's button does: it switches the preview mode.
    void togglePreviewModeButton() override
    {
        m_Log.push_back("togglePreviewModeButton");
        // Flips the global preview mode, so a toggle made by the dock shows through RuntimeState,
        // and a pair of toggles leaves the mode where it was.
        RuntimeState::SetPreviewMode(!RuntimeState::IsPreviewMode());
    }
    void saveZoomState() override { m_Log.push_back("saveZoomState"); }
    void restoreZoomState() override { m_Log.push_back("restoreZoomState"); }
    // The results getResultImage hands out, one per call, the last one again once they are used up.
    void Serve(std::vector<SResult> results)
    {
        m_Results = std::move(results);
        // Resetting the counter makes a new Serve begin again with its first result.
        m_iServed = 0;
    }
    // Null without any result.
    unsigned short* getResultImage(int* width, int* height) override
    {
        m_Log.push_back("getResultImage");
        // An empty list makes getResultImage return null without touching width and height.
        if (m_Results.empty())
            return nullptr;
        // The index stops at the last entry while the counter keeps rising: serving {a, b} yields
        // a, b, b, b and so on, so a single result serves a whole loop.
        SResult& result = m_Results[std::min(m_iServed++, m_Results.size() - 1)];
        *width = result.width;
        *height = result.height;
        return result.pixels.data();
    }
    void exportToImportApplication() override { m_Log.push_back("exportToImportApplication"); }
    void exitApplication() override { m_Log.push_back("exitApplication"); }

    // Read by the dock's dynamics text; false means there is no preview to switch off.
    bool previewButtonVisible = true;

private:
    Log& m_Log;
    std::vector<SResult> m_Results;
    size_t m_iServed = 0;
};

// The RAW loading options window as the dock sees it: it records each copy with the de-ghost state it got.
class RecordingRawWindow : public RawLoadOptionsProvider
{
public:
    // Registers as the RAW options provider. The group is read at each synchronisation, so the log
    // records the state the window was handed at that moment.
    RecordingRawWindow(Log& log, const QGroupBox* group) : m_Log(log), m_pGroup(group) { setInstance(this); }
    ~RecordingRawWindow() override { setInstance(nullptr); }
    RawLoadOptions snapshot() const override { return {}; }
    void SyncDeGhostOptions() override
    {
        m_Log.push_back(m_pGroup->isChecked() ? "window synchronised, group on" : "window synchronised, group off");
    }

private:
    Log& m_Log;
    const QGroupBox* m_pGroup;
};

class FakeOptions : public OptionsWindowServices
{
public:
    FakeOptions() { setInstance(this); }
    ~FakeOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 3; }
    // queries decides whether the dock asks its confirmation questions; tests change it per case.
    bool securityQueriesEnabled() const override { return queries; }
    bool queries = true;
};

class FakeStatistics : public StatisticsServices
{
public:
    FakeStatistics() { setInstance(this); }
    ~FakeStatistics() override { setInstance(nullptr); }
    // Each Add is kept in call order with its name and increment, repeats included.
    void Add(const QString& name, qint64 value) override { counted.push_back({name, value}); }
    std::vector<std::pair<QString, qint64>> counted;
};

// Tooltips are compared in the form ToolTipForm gives a key, so a test names a control by its key;
// the first match wins, and null means none matched.
template <class Widget>
Widget* WithToolTip(const HDROperatorDockWidget& dock, const char* key)
{
    for (Widget* widget : dock.findChildren<Widget*>())
        if (widget->toolTip() == HDROperatorDockWidget::ToolTipForm(QString::fromUtf8(key)))
            return widget;
    return nullptr;
}

// A dock with every stand-in around it. The dock's recalculation requests go into the same log as the calls
// on the stand-ins, with the real-time mode and the compression at the moment of the request.
class HDROperatorDockControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Preview and real-time modes are global, so they are saved before each test and restored
        // in TearDown.
        m_bPreview = RuntimeState::IsPreviewMode();
        m_bRealTime = RuntimeState::IsRealTimeMode();
        m_pDock = std::make_unique<DockUnderTest>();
        m_pWindow = std::make_unique<RecordingWindow>(log);
        // The group must be found before the RAW window is built, because that window reads the
        // group's state at every synchronisation.
        m_pGroup = WithToolTip<QGroupBox>(dock(), "RAW DeGhost Groupbox");
        ASSERT_NE(m_pGroup, nullptr);
        m_pRawWindow = std::make_unique<RecordingRawWindow>(log, m_pGroup);
        // The hook takes the place of each message box: it records the request, logs 'question' at
        // its place in the sequence and returns whatever answer holds at that moment, which tests
        // set before acting.
        m_pAnswers = std::make_unique<MessageAnswerHook::Scoped>([this](const MessageBoxRequest& request) {
            asked.push_back(request);
            log.push_back("question");
            return answer;
        });
        // Records the real-time mode and the dock's compression at emission time, because the
        // optimisation loop changes both while it runs.
        QObject::connect(&dock(), &HDROperatorDockWidget::operatorUpdatedForced, [this] {
            log.push_back(RuntimeState::IsRealTimeMode() ? "operatorUpdatedForced, real time"
                                                         : "operatorUpdatedForced");
            forcedCompressions.push_back(dock().CompressionValueRel());
        });
        // Plain operatorUpdated emissions are logged too, so a test sees one where only a forced
        // update was expected.
        QObject::connect(&dock(), &HDROperatorDockWidget::operatorUpdated, [this] { log.push_back("operatorUpdated"); });
    }
    void TearDown() override
    {
        dock().hide();
        m_pAnswers.reset();
        // The RAW window goes before the dock because it holds a pointer to the dock's group box;
        // the dock is released last.
        m_pRawWindow.reset();
        m_pWindow.reset();
        m_pDock.reset();
        RuntimeState::SetPreviewMode(m_bPreview);
        RuntimeState::SetRealTimeMode(m_bRealTime);
    }

    HDROperatorDockWidget& dock() const { return m_pDock->dock(); }
    RecordingWindow& window() const { return *m_pWindow; }
    QGroupBox* group() const { return m_pGroup; }
    // Controls are found by their visible text; Button trims it, so padded captions still match.
    QCheckBox* Check(const char* text) const
    {
        for (QCheckBox* box : dock().findChildren<QCheckBox*>())
            if (box->text() == QString::fromUtf8(text))
                return box;
        return nullptr;
    }
    HDRSlider* Slider(const char* caption) const
    {
        for (HDRSlider* slider : dock().findChildren<HDRSlider*>())
            if (slider->CaptionLabel()->text() == QString::fromUtf8(caption))
                return slider;
        return nullptr;
    }
    QPushButton* Button(const char* text) const
    {
        for (QPushButton* button : dock().findChildren<QPushButton*>())
            if (button->text().trimmed() == QString::fromUtf8(text))
                return button;
        return nullptr;
    }
    // Moves a slider as a user does: a new value, then its report.
    static void Move(HDRSlider* slider, float relative)
    {
        // The report is emitted explicitly, so the dock's slot runs after the new value is in
        // place, as after a user's drag.
        slider->SetValueRel(relative);
        emit slider->valueUpdated();
    }
    // The de-ghost group as a user would have it: on screen, so its questions are reached.
    void ShowDeGhostGroup()
    {
        // The dock asks its questions only while the group is visible, which also needs the dock
        // shown; a hidden group skips them, as a later test shows.
        dock().show();
        group()->show();
        ASSERT_TRUE(group()->isVisible());
    }

    Log log;
    std::vector<MessageBoxRequest> asked;
    // The default answer is No; tests set it before each action that may ask.
    QMessageBox::StandardButton answer = QMessageBox::No;
    std::vector<float> forcedCompressions;
    // Registered for every test, with questions on unless a test switches them off.
    FakeOptions options;

private:
    bool m_bPreview = true;
    bool m_bRealTime = true;
    std::unique_ptr<DockUnderTest> m_pDock;
    std::unique_ptr<RecordingWindow> m_pWindow;
    std::unique_ptr<RecordingRawWindow> m_pRawWindow;
    std::unique_ptr<MessageAnswerHook::Scoped> m_pAnswers;
    QGroupBox* m_pGroup = nullptr;
};

// Empty subclasses only group the tests by topic under the shared fixture.
class HDROperatorDockDeGhost : public HDROperatorDockControls {};
class HDROperatorDockDepthMap : public HDROperatorDockControls {};
class HDROperatorDockOptimisation : public HDROperatorDockControls {};
class HDROperatorDockDynamicsText : public HDROperatorDockControls {};
class HDROperatorDockExport : public HDROperatorDockControls {};

// ---- De-ghosting ----

TEST_F(HDROperatorDockDeGhost, EachControlCopiesItselfToTheWindowThenAsksForTheDeGhosting)
{
    QCheckBox* local = Check("use local MTB");
    QCheckBox* panorama = Check("panorama checkbox");
    GUI::CComboBox* method = WithToolTip<GUI::CComboBox>(dock(), "LocalMTB Method");
    HDRSlider* sharpness = Slider("Schärfe");
    HDRSlider* blend = Slider("Intensität");
    ASSERT_TRUE(local && panorama && method && sharpness && blend);

    struct Case
    {
        const char* what;
        bool groupOn;
        std::function<void()> act;
        Log expected;
    };
    // Every control first copies itself to the RAW window with the group's current state, then
    // asks for a preview recalculation. The intensity slider asks only for the result to be
    // recomputed if loaded, and the optimise slot does nothing. No question is asked, since the
    // group is not shown here.
    const Case cases[] = {
        {"local de-ghosting clicked off", true, [&] { local->click(); },
         {"window synchronised, group on", "recalcOperatorPreview(true)"}},
        {"local method chosen", true, [&] { method->setCurrentIndex(1); },
         {"window synchronised, group on", "recalcOperatorPreview(true)"}},
        {"local method chosen with de-ghosting off", false, [&] { method->setCurrentIndex(3); },
         {"window synchronised, group off", "recalcOperatorPreview(true)"}},
        {"panorama clicked", true, [&] { panorama->click(); },
         {"window synchronised, group on", "recalcOperatorPreview(true)"}},
        // With the group off its check boxes take no clicks; code still reaches the slots.
        {"panorama changed with de-ghosting off", false,
         [&] { QMetaObject::invokeMethod(&dock(), "deGhostPanoramaCheckBoxClicked"); },
         {"window synchronised, group off", "recalcOperatorPreview(true)"}},
        {"sharpness moved", true, [&] { Move(sharpness, 0.8f); },
         {"window synchronised, group on", "recalcOperatorPreview(true)"}},
        {"sharpness moved with de-ghosting off", false, [&] { Move(sharpness, 0.2f); },
         {"window synchronised, group off", "recalcOperatorPreview(true)"}},
        {"intensity moved: the maps stay, the result is recalculated", true, [&] { Move(blend, 0.25f); },
         {"window synchronised, group on", "operatorUpdatedIfLoaded"}},
        {"the optimise slot does nothing", true, [&] { QMetaObject::invokeMethod(&dock(), "deghostOptimizeButtonClicked"); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting the group's check state does not emit clicked, so this only prepares the state
        // the window will copy; the log is cleared afterwards.
        group()->setChecked(c.groupOn);
        log.clear();
        c.act();
        EXPECT_EQ(log, c.expected);
        EXPECT_TRUE(asked.empty());
    }
}

TEST_F(HDROperatorDockDeGhost, TheLocalCheckBoxAloneDecidesWhetherTheMethodCanBeChosen)
{
    QCheckBox* local = Check("use local MTB");
    GUI::CComboBox* method = WithToolTip<GUI::CComboBox>(dock(), "LocalMTB Method");
    ASSERT_TRUE(local && method);
    group()->setChecked(true);
    // Brings the method's enabled state in line with the local check box before the clicks are
    // tested.
    dock().UpdateDeGhostLocalState();
    ASSERT_TRUE(method->isEnabled());

    local->click();   // off
    EXPECT_FALSE(method->isEnabled());
    local->click();   // on again
    EXPECT_TRUE(method->isEnabled());

    // With de-ghosting off the slot, reached from code, enables the method all the same.
    group()->setChecked(false);
    // The state is set from code, so no slot runs here; the later invoke is what reaches the slot.
    local->setChecked(false);
    dock().UpdateDeGhostLocalState();
    local->setChecked(true);
    // Reached by name, as from code; with the group off the method is still enabled, because only
    // the local check box counts.
    QMetaObject::invokeMethod(&dock(), "deGhostLocalCheckBoxClicked");
    EXPECT_TRUE(method->isEnabled());
}

TEST_F(HDROperatorDockDeGhost, TheGroupAsksBeforeTheWeightsAreDiscarded)
{
    GUI::CComboBox* method = WithToolTip<GUI::CComboBox>(dock(), "LocalMTB Method");
    ASSERT_NE(method, nullptr);
    const QString onTitle = QStringLiteral("automatische Geisterbildkorrektur aktivieren?");
    const QString offTitle = QStringLiteral("automatische Geisterbildkorrektur deaktivieren?");
    struct Case
    {
        const char* what;
        bool switchOn;
        bool queries;
        QMessageBox::StandardButton answer;
        Log expected;
        bool groupAfter;
    };
    // In every row the window is synchronised with the new state first, then the question follows
    // if queries are on. Yes, or no queries, leads to recalcOperatorPreview(true) when switching
    // on and applyOperatorChange(true) when switching off. No, or a box closed without a button,
    // turns the group back and synchronises the window again with the old state.
    const Case cases[] = {
        {"on without questions", true, false, QMessageBox::No,
         {"window synchronised, group on", "recalcOperatorPreview(true)"}, true},
        {"on, confirmed", true, true, QMessageBox::Yes,
         {"window synchronised, group on", "question", "recalcOperatorPreview(true)"}, true},
        // The window took the switched state first; the refusal hands it the old one again.
        {"on, refused", true, true, QMessageBox::No,
         {"window synchronised, group on", "question", "window synchronised, group off"}, false},
        {"on, box closed without a button", true, true, QMessageBox::NoButton,
         {"window synchronised, group on", "question", "window synchronised, group off"}, false},
        {"off without questions", false, false, QMessageBox::No,
         {"window synchronised, group off", "applyOperatorChange(true)"}, false},
        {"off, confirmed", false, true, QMessageBox::Yes,
         {"window synchronised, group off", "question", "applyOperatorChange(true)"}, false},
        {"off, refused", false, true, QMessageBox::No,
         {"window synchronised, group off", "question", "window synchronised, group on"}, true},
    };
    ShowDeGhostGroup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The group starts in the opposite state, so each row is a real switch.
        group()->setChecked(!c.switchOn);
        options.queries = c.queries;
        answer = c.answer;
        log.clear();
        asked.clear();
        // setChecked plus an explicit clicked reproduces a user's click on the group's check box,
        // since setChecked alone does not emit clicked.
        group()->setChecked(c.switchOn);   // what a click on the group's check box does, then its report
        emit group()->clicked(c.switchOn);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(group()->isChecked(), c.groupAfter);
        // The method follows the group's final state because the local check box is on.
        EXPECT_EQ(method->isEnabled(), c.groupAfter);   // the local check box is on
        // Exactly one question per switch when queries are on, and none otherwise.
        ASSERT_EQ(asked.size(), c.queries ? 1u : 0u);
        if (c.queries) {
            const MessageBoxRequest& box = asked[0];
            EXPECT_EQ(box.parent, &dock());
            EXPECT_EQ(box.icon, QMessageBox::Question);
            EXPECT_EQ(box.title, c.switchOn ? onTitle : offTitle);
            EXPECT_EQ(box.text, c.switchOn ? QStringLiteral("Sollen die aktuellen Gewichte wirklich gelöscht und die "
                                                            "automatische Geisterbildkorrektur aktiviert werden?")
                                           : QStringLiteral("Sollen die aktuellen Gewichte wirklich gelöscht und die "
                                                            "Geisterbildkorrektur deaktiviert werden?"));
            EXPECT_EQ(box.acceptText, QStringLiteral("Ja"));
            EXPECT_EQ(box.rejectText, QStringLiteral("Nein"));
            EXPECT_FALSE(box.acceptIsDefault);
            EXPECT_EQ(box.styleSheet, QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        }
    }
}

TEST_F(HDROperatorDockDeGhost, TheHiddenGroupOnlyCopiesAndAppliesTheEnablingRule)
{
    GUI::CComboBox* method = WithToolTip<GUI::CComboBox>(dock(), "LocalMTB Method");
    ASSERT_NE(method, nullptr);
    // ShowDeGhostGroup is not called here, so the dock is not on screen.
    ASSERT_FALSE(group()->isVisible());
    // Yes is ready to be given, yet nothing is asked: a hidden group neither asks nor
    // recalculates; it only synchronises the window and applies the enabling rule.
    answer = QMessageBox::Yes;
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        log.clear();
        group()->setChecked(on);
        emit group()->clicked(on);
        EXPECT_EQ(log, Log{on ? "window synchronised, group on" : "window synchronised, group off"});
        EXPECT_EQ(method->isEnabled(), on);
    }
    EXPECT_TRUE(asked.empty());
}

TEST_F(HDROperatorDockDeGhost, WithoutTheWindowTheSlotsStillAskForTheDeGhosting)
{
    // Removes the RAW provider for this test only; the fixture's RecordingRawWindow sets it to
    // null once more on teardown.
    RawLoadOptionsProvider::setInstance(nullptr);
    HDRSlider* sharpness = Slider("Schärfe");
    ASSERT_NE(sharpness, nullptr);
    Move(sharpness, 0.7f);
    // With no provider there is no synchronisation entry, only the recalculation request.
    EXPECT_EQ(log, Log{"recalcOperatorPreview(true)"});
}

// ---- Depth map and the unconnected slot ----

TEST_F(HDROperatorDockDepthMap, ControlsAskForARecalculationOrSaveTheMap)
{
    HDRSlider* smooth = Slider("Depthmap Glättung");
    HDRSlider* erode = Slider("Depthmap Erode");
    QPushButton* invert = Button("Tiefenkarte invertieren");
    QPushButton* save = Button("Tiefenkarte speichern");
    ASSERT_TRUE(smooth && erode && invert && save);
    struct Case
    {
        const char* what;
        std::function<void()> act;
        Log expected;
    };
    // Smoothing, erosion, inversion and the slot reached by name each emit operatorUpdatedForced;
    // save calls the window instead.
    const Case cases[] = {
        {"smoothing moved", [&] { Move(smooth, 0.8f); }, {"operatorUpdatedForced, real time"}},
        {"erosion moved", [&] { Move(erode, 0.3f); }, {"operatorUpdatedForced, real time"}},
        {"inversion clicked", [&] { invert->click(); }, {"operatorUpdatedForced, real time"}},
        {"save clicked", [&] { save->click(); }, {"saveDepthMapImage"}},
        {"the black-and-white slot", [&] { QMetaObject::invokeMethod(&dock(), "bwCheckBoxChanged"); },
         {"operatorUpdatedForced, real time"}},
    };
    // Real-time mode is on, so every forced update appears as the 'real time' entry.
    RuntimeState::SetRealTimeMode(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        c.act();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(HDROperatorDockDepthMap, TheProjectResetPutsTheMapControlsBackSilently)
{
    HDRSlider* smooth = Slider("Depthmap Glättung");
    HDRSlider* erode = Slider("Depthmap Erode");
    QPushButton* invert = Button("Tiefenkarte invertieren");
    ASSERT_TRUE(smooth && erode && invert);
    smooth->SetValueRel(0.9f);
    erode->SetValueRel(0.6f);
    invert->setChecked(true);
    // The spy is attached after the checked state is set, so it counts only toggles caused by the
    // reset.
    QSignalSpy toggled(invert, &QPushButton::toggled);
    log.clear();

    // The reset sets smoothing to relative 0.5 (value 50), erosion to 0 and inversion off, with no
    // toggled signal and no request in the log.
    dock().ResetDepthMap();
    EXPECT_EQ(smooth->GetValueRel(), 0.5f);
    EXPECT_EQ(smooth->GetValue(), 50);
    EXPECT_EQ(erode->GetValueRel(), 0.0f);
    EXPECT_FALSE(invert->isChecked());
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_TRUE(log.empty());
}

// ---- Dynamics: the slider, the optimisation and the text ----

TEST_F(HDROperatorDockOptimisation, MovingTheCompressionRedrawsTheCurveAndRecalculates)
{
    HDRSlider* sigmoid = Slider("Kompression");
    auto* curve = WithToolTip<_QLabel>(dock(), "tooltip HDR Dynamik Label Tooltip");
    ASSERT_TRUE(sigmoid && curve);
    // The curve label's pixmap is compared before and after the move to prove a redraw; the new
    // one is 236 by 150.
    const QImage before = curve->pixmap().toImage();
    Move(sigmoid, 0.9f);
    const QImage after = curve->pixmap().toImage();
    EXPECT_EQ(after.size(), QSize(236, 150));
    EXPECT_NE(after, before);
    EXPECT_EQ(dock().CompressionValueRel(), 0.9f);
    EXPECT_EQ(log, Log{"operatorUpdatedForced, real time"});
    // A single forced recalculation, made after the dock already holds the new compression.
    EXPECT_EQ(forcedCompressions, std::vector<float>{0.9f});
}

TEST_F(HDROperatorDockOptimisation, TheFirstPassSetsTheCompressionFromTheMeanLuminance)
{
    const SResult half = HalfGreyResult(64, 64);
    // Anchors the arithmetic below: the luminance helper must give exactly 0.5 for the half-grey
    // result.
    ASSERT_EQ(MP_UI_GetAverageLuminanceFull(64.0f, 64.0f, half.pixels.data()), 0.5f);
    HDRSlider* sigmoid = Slider("Kompression");
    ASSERT_NE(sigmoid, nullptr);
    struct Case
    {
        const char* button;
        int value;           // where (1 - 0.5)^power lands on the slider's range -100..100
        float compression;   // the slider's own relative position of that value
    };
    // 0.5^6 = 0.015625: -100 + trunc(201 x 0.015625) = -97; 0.5^2.2 = 0.2176: -57; 0.5^0.5 = 0.7071: 42.
    const Case cases[] = {{"Hochkontrast", -97, 0.015f}, {"Optimal", -57, 0.215f}, {"Komprimiert", 42, 0.71f}};
    RuntimeState::SetPreviewMode(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QPushButton* button = Button(c.button);
        ASSERT_NE(button, nullptr);
        // Each row starts from the same position and the same served result, with the records
        // cleared.
        dock().SetDynamicsValueRel(0.5f);
        window().Serve({half});
        forcedCompressions.clear();
        log.clear();
        button->click();

        // The luminance does not change, so the second pass ends the loop.
        EXPECT_EQ(sigmoid->GetValue(), c.value);
        // The first pass sets the compression from the measured luminance; the second measures the
        // same luminance and ends the loop without changing it.
        ASSERT_EQ(forcedCompressions.size(), 2u);
        EXPECT_FLOAT_EQ(forcedCompressions[0], c.compression);
        EXPECT_EQ(forcedCompressions[1], forcedCompressions[0]);
        EXPECT_EQ(dock().CompressionValueRel(), sigmoid->GetValueRel());
        // The zoom state is saved before the first measurement and restored after the last
        // recalculation; each pass measures first, then recalculates.
        EXPECT_EQ(log, (Log{"saveZoomState", "getResultImage", "operatorUpdatedForced, real time", "getResultImage",
                            "operatorUpdatedForced, real time", "restoreZoomState"}));
        EXPECT_TRUE(asked.empty());   // the preview mode was on: nothing to ask
    }
}

TEST_F(HDROperatorDockOptimisation, TheLoopEndsWhenTheLuminanceSettlesOrAfterTenPasses)
{
    struct Case
    {
        const char* what;
        std::vector<SResult> results;   // one per pass
        size_t passes;
    };
    std::vector<SResult> rising;
    for (int pass = 0; pass < 12; ++pass)
        rising.push_back(GreyResult(8, 8, (unsigned short)(6553.5 * (1.0 + pass * 0.5))));   // +0.05 each pass
    // 13107, 26214 and 26600 over 65535 are about 0.2, 0.4 and 0.406: the change on the third pass
    // is under 0.01, so the loop stops there and the fourth result is never used.
    std::vector<SResult> settling = {GreyResult(8, 8, 13107), GreyResult(8, 8, 26214), GreyResult(8, 8, 26600),
                                     GreyResult(8, 8, 30000)};   // 0.2, 0.4, then less than 0.01 more
    // Passes are counted as forced recalculations: two for an unchanged luminance, three when it
    // settles on the third, and a cap of ten while it keeps changing.
    const Case cases[] = {
        {"a steady luminance", {GreyResult(8, 8, 20000)}, 2},
        {"a luminance that settles on the third pass", settling, 3},
        {"a luminance that keeps changing", rising, 10},
    };
    RuntimeState::SetPreviewMode(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window().Serve(c.results);
        forcedCompressions.clear();
        dock().OptimizeDynamics(2.2f);
        EXPECT_EQ(forcedCompressions.size(), c.passes);
    }
    // Each pass takes the luminance it measured: the brighter the result, the lower the compression.
    EXPECT_TRUE(std::is_sorted(forcedCompressions.rbegin(), forcedCompressions.rend()));
}

TEST_F(HDROperatorDockOptimisation, EveryPassRecalculatesInRealTimeModeWhichIsRestoredAfterwards)
{
    RuntimeState::SetPreviewMode(true);
    for (const bool realTime : {false, true}) {
        SCOPED_TRACE(realTime);
        // Whatever the mode before, each pass runs in real-time mode, and the old mode returns
        // when the loop ends.
        RuntimeState::SetRealTimeMode(realTime);
        window().Serve({GreyResult(8, 8, 20000)});
        log.clear();
        dock().OptimizeDynamics(6.0f);
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string("operatorUpdatedForced, real time")), 2);
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string("operatorUpdatedForced")), 0);
        EXPECT_EQ(RuntimeState::IsRealTimeMode(), realTime);
    }
}

TEST_F(HDROperatorDockOptimisation, OutsidePreviewModeItOffersToSwitchItOnMeanwhile)
{
    struct Case
    {
        const char* what;
        QMessageBox::StandardButton answer;
        Log expected;
    };
    // The question comes right after the zoom state is saved. Yes wraps the loop in two preview
    // toggles, the second one before the zoom state is restored, while No runs the same passes
    // without them. Either way preview mode is off again afterwards.
    const Case cases[] = {
        {"Ja: preview mode during the loop", QMessageBox::Yes,
         {"saveZoomState", "question", "togglePreviewModeButton", "getResultImage", "operatorUpdatedForced, real time",
          "getResultImage", "operatorUpdatedForced, real time", "togglePreviewModeButton", "restoreZoomState"}},
        {"Nein: the loop runs on the full-size result", QMessageBox::No,
         {"saveZoomState", "question", "getResultImage", "operatorUpdatedForced, real time", "getResultImage",
          "operatorUpdatedForced, real time", "restoreZoomState"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RuntimeState::SetPreviewMode(false);
        window().Serve({GreyResult(8, 8, 20000)});
        answer = c.answer;
        asked.clear();
        log.clear();
        dock().OptimizeDynamics(0.5f);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(RuntimeState::IsPreviewMode());
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].parent, &dock());
        EXPECT_EQ(asked[0].icon, QMessageBox::Question);
        EXPECT_EQ(asked[0].title, QStringLiteral("HDR-Dynamik Optimierung"));
        EXPECT_EQ(asked[0].text, QStringLiteral("Es wird empfohlen die HDR-Dynamik Optimierung im Vorschau-Modus "
                                                "durchzuführen. Soll dieser zwischenzeitlich aktiviert werden?"));
        EXPECT_EQ(asked[0].acceptText, QStringLiteral("Ja"));
        EXPECT_EQ(asked[0].rejectText, QStringLiteral("Nein"));
        EXPECT_FALSE(asked[0].acceptIsDefault);
        EXPECT_EQ(asked[0].styleSheet, QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    }
}

TEST_F(HDROperatorDockOptimisation, WithoutAResultNothingIsMeasuredOrChanged)
{
    struct Case
    {
        const char* what;
        std::vector<SResult> results;
    };
    SResult empty;
    // Width and height stay 0, so the buffer holds values but no pixel is measured.
    empty.pixels.assign(3, 30000);   // a buffer, but no pixels to measure
    const Case cases[] = {{"no result image", {}}, {"an empty result image", {empty}}};
    RuntimeState::SetPreviewMode(true);
    RuntimeState::SetRealTimeMode(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dock().SetDynamicsValueRel(0.3f);
        window().Serve(c.results);
        log.clear();
        dock().OptimizeDynamics(2.2f);
        // Without a measurable result the loop stops after the first fetch: no recalculation, the
        // compression keeps 0.3, and real-time mode is not switched on.
        EXPECT_EQ(log, (Log{"saveZoomState", "getResultImage", "restoreZoomState"}));
        EXPECT_EQ(dock().CompressionValueRel(), 0.3f);
        EXPECT_FALSE(RuntimeState::IsRealTimeMode());
    }
}

TEST_F(HDROperatorDockOptimisation, AClickDuringARecalculationDoesNotStartASecondLoop)
{
    RuntimeState::SetPreviewMode(true);
    window().Serve({GreyResult(8, 8, 20000)});
    QPushButton* optimal = Button("Optimal");
    ASSERT_NE(optimal, nullptr);
    // The progress window of a recalculation lets the user click again.
    const QMetaObject::Connection again =
        QObject::connect(&dock(), &HDROperatorDockWidget::operatorUpdatedForced, optimal, &QPushButton::click);
    forcedCompressions.clear();
    dock().OptimizeDynamics(2.2f);
    // Disconnected before checking, so no later recalculation triggers the button.
    QObject::disconnect(again);
    EXPECT_EQ(forcedCompressions.size(), 2u);
}

TEST_F(HDROperatorDockOptimisation, EachButtonCountsItsUse)
{
    RuntimeState::SetPreviewMode(true);
    {
        FakeStatistics statistics;
        // No results are served here, so each click runs a loop that measures nothing; the
        // counting happens regardless, one entry per click in click order, with a repeated button
        // counted again.
        for (const char* button : {"Hochkontrast", "Optimal", "Komprimiert", "Optimal"})
            Button(button)->click();
        const std::vector<std::pair<QString, qint64>> expected = {{"m_iHDRDynamicHighUsed", 1},
                                                                  {"m_iHDRDynamicOptimalUsed", 1},
                                                                  {"m_iHDRDynamicCompressedUsed", 1},
                                                                  {"m_iHDRDynamicOptimalUsed", 1}};
        EXPECT_EQ(statistics.counted, expected);
    }
    // Without the statistics the optimisation runs all the same.
    window().Serve({GreyResult(8, 8, 20000)});
    forcedCompressions.clear();
    Button("Optimal")->click();
    EXPECT_EQ(forcedCompressions.size(), 2u);
}

TEST_F(HDROperatorDockDynamicsText, ShowsTheSeriesContrastRatioOutsidePreviewMode)
{
    auto* label = WithToolTip<QLabel>(dock(), "tooltip HDR Dynamik anzeige");
    ASSERT_NE(label, nullptr);
    label->setText(QStringLiteral("before"));
    // No series exists yet, so UpdateDynamicsLabel leaves the text untouched.
    ASSERT_EQ(CExposureSeries::GetCurrent(), nullptr);
    dock().UpdateDynamicsLabel();
    EXPECT_EQ(label->text(), QStringLiteral("before"));   // no series: unchanged

    CExposureSeries series;
    struct Case
    {
        float range;
        bool preview;
        bool previewButton;
        const char* text;
    };
    // EV is log2(range + 1) with two decimals in a five-wide field: 1 gives ' 1.00', 63 gives '
    // 6.00' and 1023 gives '10.00'. In preview mode with the preview button visible, the ratio is
    // replaced by the full-screen-only text; without the button, the ratio shows even in preview
    // mode.
    const Case cases[] = {
        {1.0f, false, true, "Dynamik: 1:1 ( 1.00 EV)"},
        {1023.0f, false, true, "Dynamik: 1023:1 (10.00 EV)"},
        {1023.0f, true, true, "Dynamik: nur im Vollbild-Modus"},
        {1023.0f, true, false, "Dynamik: 1023:1 (10.00 EV)"},   // no preview to switch off
        {63.0f, false, false, "Dynamik: 63:1 ( 6.00 EV)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        series.SetDynamicRange(c.range);
        RuntimeState::SetPreviewMode(c.preview);
        window().previewButtonVisible = c.previewButton;
        dock().UpdateDynamicsLabel();
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
    }
    // The main window calls it by name too.
    series.SetDynamicRange(1.0f);
    RuntimeState::SetPreviewMode(false);
    // invokeMethod returning true shows the method is reachable by name through the meta-object
    // system.
    EXPECT_TRUE(QMetaObject::invokeMethod(&dock(), "UpdateDynamicsLabel"));
    EXPECT_EQ(label->text(), QStringLiteral("Dynamik: 1:1 ( 1.00 EV)"));
}

// ---- Export to the host application ----

TEST_F(HDROperatorDockExport, ShowsTheButtonsOfTheImagesSource)
{
    QPushButton* lightroom = WithToolTip<QPushButton>(dock(), "tooltip Abschließen and Export to LR");
    QPushButton* photoshop = WithToolTip<QPushButton>(dock(), "tooltip Abschließen and Export to Photoshop");
    QPushButton* elements = WithToolTip<QPushButton>(dock(), "tooltip Abschließen and Export to Photoshop Elements");
    QPushButton* cancel = WithToolTip<QPushButton>(dock(), "tooltip Export Abbrechen");
    ASSERT_TRUE(lightroom && photoshop && elements && cancel);
    struct Case
    {
        const char* application;
        const char* pluginType;
        bool lightroom, photoshop, elements, cancel;
        int height;   // 90 and, per button, its height and the spacing of 5
    };
    // An application name must match exactly: a lower-case initial or a trailing space shows no
    // export button. The cancel button appears only for plugin type FILTER in capitals. The dock's
    // height is 90, plus 51 for a shown export button and 41 for cancel.
    const Case cases[] = {
        {"Photoshop", "FILTER", false, true, false, true, 90 + 51 + 41},
        {"Lightroom", "", true, false, false, false, 90 + 51},
        {"Photoshop Elements", "", false, false, true, false, 90 + 51},
        {"photoshop", "FILTER", false, false, false, true, 90 + 41},
        {"Lightroom ", "filter", false, false, false, false, 90},
        {"", "", false, false, false, false, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.application) + "/" + c.pluginType);
        dock().SetImportApplication(QString::fromUtf8(c.application), QString::fromUtf8(c.pluginType));
        // isHidden is used rather than isVisible because the dock itself is not shown, which would
        // make every child report not visible.
        EXPECT_EQ(!lightroom->isHidden(), c.lightroom);
        EXPECT_EQ(!photoshop->isHidden(), c.photoshop);
        EXPECT_EQ(!elements->isHidden(), c.elements);
        EXPECT_EQ(!cancel->isHidden(), c.cancel);
        EXPECT_EQ(dock().height(), c.height);
    }
}

TEST_F(HDROperatorDockExport, ExportSendsTheResultAndCancelEndsWithoutTheSaveQuestion)
{
    struct Case
    {
        const char* toolTip;
        Log expected;
        int savePrompt;
    };
    // Each export button hands the result to the window and leaves the save prompt on; cancel
    // exits the application and turns the prompt off, so no save question follows.
    const Case cases[] = {
        {"tooltip Abschließen and Export to LR", {"exportToImportApplication"}, 1},
        {"tooltip Abschließen and Export to Photoshop", {"exportToImportApplication"}, 1},
        {"tooltip Abschließen and Export to Photoshop Elements", {"exportToImportApplication"}, 1},
        {"tooltip Export Abbrechen", {"exitApplication"}, 0},
    };
    // The save prompt is global, so it is saved here and put back after the rows.
    const int savePrompt = MP_UI_GetSavePrompt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toolTip);
        // Each row starts with the prompt at 1, so a row that clears it can be told from one that
        // keeps it.
        MP_UI_SetSavePrompt(1);
        log.clear();
        WithToolTip<QPushButton>(dock(), c.toolTip)->click();
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(MP_UI_GetSavePrompt(), c.savePrompt);
    }
    MP_UI_SetSavePrompt(savePrompt);
}

}  // namespace
