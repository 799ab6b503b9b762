/*
 * Drives the post-processing dock widget through gtest cases. Each Fixture writes an operator
 * definition XML into a temporary folder, builds the dock from it, then binds a CPostProcessing
 * chain and adds catalogue entries to it. The widgets are driven directly: sliders, position
 * pickers, combos, buttons, the stack list and its context menu. The checks cover the chain's
 * parameter values, its changed flags, the recalculation count, row check states and the icon
 * names on the rows. Main-window, options and statistics services are replaced by classes that
 * register themselves as the global instance for their lifetime and record every call.
 */
#include "catalogue_lists.h"
#include "film_types.h"
#include "position_picker.h"
#include "post_processing.h"
#include "post_processing_dock.h"
#include "pipeline_test_support.h"
#include "stack_list_widget.h"

#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/runtime_state.h"
#include "common/statistics_services.h"
#include "common/tests/test_doubles.h"
#include "engine/core/mp_alloc.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/hdr_collapsible.h"
#include "foundation/gui/hdr_slider.h"
#include "icon_theme.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// Registers itself as the main-window instance for as long as it lives and clears that on
// destruction, so only one may exist at a time and it must outlive any dock that calls it. Its
// methods count calls and return the values the test set in its public fields.
class FakeMainWindow : public MainWindowServices
{
public:
    FakeMainWindow() { setInstance(this); }
    ~FakeMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(); }
    // Each call counts as one recalculation, so tests read the dock's recalculation requests from
    // `recalculations`. `onRecalculate` runs inside the call; the Playback tests use it to advance
    // the clock and sample the slider during a sweep.
    void updateCurrentPostProcessing() override
    {
        ++recalculations;
        if (onRecalculate)
            onRecalculate();
    }
    // Flips the global preview mode for real, so a test can see both the count and the mode the
    // dock left behind.
    void togglePreviewModeButton() override
    {
        ++previewToggles;
        RuntimeState::SetPreviewMode(!RuntimeState::IsPreviewMode());
    }
    void setPlaybackText(const QString& text) override { playbackTexts << text; }
    // Returns `gradient`, which the geometry preset button treats as the chosen preset row; the
    // default of -1 is the case in which no set is changed.
    int execGradientWindow() override { ++gradientWindows; return gradient; }
    // Keeps the holder and title it was handed; `painterResult` chooses the outcome, with 0 tested
    // as a cancelled edit and 1 as an accepted one.
    int execGeometryPainter(HDRPositionPicker* holder, const QString& title) override
    {
        painterHolder = holder;
        painterTitle = title;
        return painterResult;
    }
    // Keeps the slider it was handed and returns `texture` as the chosen slot value.
    int execTextureSelector(HDRSlider* slider) override { textureSlider = slider; return texture; }
    void enableSaveProjectAction() override { ++saveEnabled; }
    void highlightPostProcessingDockWidget() override { ++highlights; }

    int recalculations = 0;
    int previewToggles = 0;
    int gradientWindows = 0;
    int gradient = -1;
    int painterResult = 0;
    int texture = -1;
    int saveEnabled = 0;
    int highlights = 0;
    HDRPositionPicker* painterHolder = nullptr;
    HDRSlider* textureSlider = nullptr;
    QString painterTitle;
    QStringList playbackTexts;
    // Called after the counter is raised, so inside the hook `recalculations` already includes the
    // current request.
    std::function<void()> onRecalculate;
};

// Only `safety` varies. When it is false, the Operations test expects removals to go ahead without
// a question.
class FakeOptions : public OptionsWindowServices
{
public:
    FakeOptions() { setInstance(this); }
    ~FakeOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 0; }
    bool securityQueriesEnabled() const override { return safety; }
    bool safety = true;
};

// Adds each reported value to a running total under its name. A name reported twice is summed, not
// replaced.
class FakeStatistics : public StatisticsServices
{
public:
    FakeStatistics() { setInstance(this); }
    ~FakeStatistics() override { setInstance(nullptr); }
    void Add(const QString& name, qint64 value) override { added[name] += value; }
    std::map<QString, qint64> added;
};

// Answers every question with answer and records the texts.
struct Answers
{
    // The hook lambda captures `this` and reads `answer` and `asked`. Both are declared before
    // `scoped`, so they exist before the hook is installed, and the hook is removed first on
    // destruction. Each question is recorded as "title / text".
    explicit Answers(QMessageBox::StandardButton a = QMessageBox::Yes)
        : answer(a), scoped([this](const MessageBoxRequest& r) {
              asked << r.title + QStringLiteral(" / ") + r.text;
              return answer;
          })
    {
    }
    QMessageBox::StandardButton answer;
    QStringList asked;
    MessageAnswerHook::Scoped scoped;
};

// Wraps operator elements in an XML declaration and an `operators` root element. The fixtures use
// it to build the definition files.
QString Document(const QString& operators)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n") + operators +
           QStringLiteral("</operators>\n");
}

// The arguments fill %1 to %4 in the order name, key, type, body, so the key lands in the `kernel`
// attribute and the name in `name`.
QString Op(const QString& key, const QString& name, const QString& type, const QString& body)
{
    return QStringLiteral("<operator visible=\"1\" version=\"0\" name=\"%1\" kernel=\"%2\" type=\"%3\">%4</operator>\n")
        .arg(name, key, type, body);
}

// Catalogue index 0: every element kind; 1: a mask operator; 2: a texture slider; 3 and 4: plain operators
// (4 has no controls at all).
const QString kFixture = Document(
    Op("MP_calcPixelRotate", "Alles", "geometry",
       "<slider visible=\"1\" version=\"0\" name=\"Stärke\" unit=\"%\" min=\"0\" max=\"100\" default=\"0.75\" "
       "grating=\"0\" isradius=\"1\" low=\"weich\" high=\"hart\"/>"
       "<color visible=\"1\" version=\"0\" name=\"Farbe\" r=\"0.2\" g=\"0.4\" b=\"0.6\"/>"
       "<spline visible=\"1\" version=\"0\" name=\"Kurve\" category=\"0\" default=\"1\"/>"
       "<position visible=\"1\" version=\"0\" name=\"Punkt\" x=\"0.25\" y=\"0.75\" type=\"1\"/>"
       "<line visible=\"1\" version=\"0\" name=\"Linie\" x1=\"0.1\" y1=\"0.2\" x2=\"0.3\" y2=\"0.4\"/>"
       "<combo visible=\"1\" version=\"0\"/><geometry visible=\"1\" version=\"0\"/>") +
    Op("MP_calcPixelMaskLuminance", "Maske", "mask",
       "<slider visible=\"1\" version=\"0\" name=\"Helligkeit\" unit=\"%\" min=\"0\" max=\"100\" default=\"0.5\" "
       "grating=\"0\"/><combo visible=\"0\" version=\"0\"/><geometry visible=\"0\" version=\"0\"/>") +
    Op("MP_calcPixelMaskColor", "Textur", "artwork",
       "<slider visible=\"1\" version=\"0\" name=\"Textur\" min=\"900\" max=\"950\" default=\"0\" grating=\"0\" "
       "hastexture=\"1\"/><combo visible=\"1\" version=\"0\"/><geometry visible=\"1\" version=\"0\"/>") +
    Op("MP_calcPixelMaskDetail", "Eins", "enhance",
       "<slider visible=\"1\" version=\"0\" name=\"Menge\" unit=\"%\" min=\"0\" max=\"200\" default=\"0.5\" "
       "grating=\"10\"/><combo visible=\"1\" version=\"0\"/><geometry visible=\"1\" version=\"0\"/>") +
    Op("MP_calcPixelMaskRemove", "Leer", "mask", "<combo visible=\"0\" version=\"0\"/><geometry visible=\"0\" version=\"0\"/>"));

// Builds one dock against a private definition file. The member order matters: `main` is
// constructed first and `dock` last, so the dock is destroyed before the chain and the main-window
// instance it uses.
struct Fixture
{
    explicit Fixture(const QString& text = kFixture)
    {
        Resources::selectIconTheme();
        // Preview mode starts on and the running-calculation flag starts cleared, so every test
        // begins from the same global state whatever the previous test left.
        RuntimeState::SetPreviewMode(true);
        MP_UI_SetCalculationRunning(0);
        // With an empty text no file is written and no definition path is set before the dock is
        // built.
        if (!text.isEmpty()) {
            const QString path = dir.filePath(QStringLiteral("defs.xml"));
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(text.toUtf8());
            f.close();
            HDRPostProcessingDockWidget::SetDefinitionFile(path);
        }
        StdoutCapture capture;
        dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Post"));
        // The definition path is cleared right after construction, so only this dock reads the
        // test file.
        HDRPostProcessingDockWidget::SetDefinitionFile(QString());
    }
    // Binds the chain and adds the catalogue entries in order, then forgets the recalculations so far.
    void Build(std::initializer_list<int> entries)
    {
        // Binding the chain comes first; `addNewOperator` returns null and adds nothing when no
        // chain is bound.
        dock->SetExpertModeTitle(&chain);
        for (int e : entries)
            dock->addNewOperator(dock->CatalogueItem(e));
        // Adding entries raises recalculations and sets the changed flag. Both are reset so a test
        // sees only the effects of its own actions.
        main.recalculations = 0;
        chain.SetChanged(false);
    }
    // Panels are indexed by catalogue entry, not by stack row. In a chain built from {3, 0}, the
    // operator in row 1 is edited through `Panel(0)`.
    const SPanelWidgets& Panel(int entry) const { return dock->Panels()[size_t(entry)]; }
    // Casts widget `i` of widget list `list` in entry's panel without a check, so the caller must
    // name the right type. The lists used here are: 0 combo, 1 opacity box, 2 slider, 3 play or
    // texture button, 4 position, 5 line, 6 colour, 7 curve, 8 geometry holder, 9 to 13 geometry
    // buttons.
    template <class T>
    T* W(int entry, int list, int i = 0) const { return static_cast<T*>(Panel(entry).lists[size_t(list)][i]); }
    _QListWidget* Stack() const { return dock->StackList(); }
    QStringList Keys() const
    {
        QStringList keys;
        for (const SPPOperator& op : chain.Operators())
            keys << op.sKernel;
        return keys;
    }
    // Reads value `v` of parameter `param` of the operator at chain position `row`, which follows
    // stack order after moves.
    float P(int row, int param, int v = 0) const { return chain.Operators()[size_t(row)].parameters[size_t(param)].pfValues[v]; }

    FakeMainWindow main;
    QTemporaryDir dir;
    CPostProcessing chain;
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
};

}  // namespace

// The dock is held in a unique_ptr so the test can destroy it and check that it unregisters as the
// dock-values service instance.
TEST(DockValueService, DockRegistersAndReportsItsValues)
{
    std::unique_ptr<Fixture> f = std::make_unique<Fixture>();
    ASSERT_EQ(PostProcessingDockServices::instance(), f->dock.get());
    // The global intensity follows its slider; the assistants' fields, tested with the assistants, start at the
    // freshly built values.
    const SPostProcessingDockValues built;
    SPostProcessingDockValues v = f->dock->Values();
    // The intensity slider runs from 0 to 200 and the reported value is slider/200: 100 gives 0.5,
    // and 150 gives 0.75.
    EXPECT_FLOAT_EQ(v.fGlobalIntensity, 0.5f);
    EXPECT_EQ(f->dock->IntensitySlider()->GetValue(), 100);
    f->dock->IntensitySlider()->SetValueSilent(150);
    v = f->dock->Values();
    EXPECT_FLOAT_EQ(v.fGlobalIntensity, 0.75f);
    // The intensity is copied over from the reference so the remaining fields can be compared one
    // by one. The spectrum array is compared bytewise with memcmp.
    v.fGlobalIntensity = built.fGlobalIntensity;
    EXPECT_EQ(std::memcmp(&v.fSpectrum, &built.fSpectrum, sizeof(v.fSpectrum)), 0);
    EXPECT_EQ(v.iGreyColourSpace, built.iGreyColourSpace);
    EXPECT_EQ(v.fGreyValueA, built.fGreyValueA);
    EXPECT_EQ(v.fGreyValueB, built.fGreyValueB);
    EXPECT_EQ(v.iFilmType, built.iFilmType);
    EXPECT_EQ(v.fFilmIntensity, built.fFilmIntensity);
    EXPECT_EQ(v.fFilmGraining, built.fFilmGraining);
    EXPECT_EQ(v.fLuminanceBlendIntensity, built.fLuminanceBlendIntensity);
    EXPECT_EQ(v.iColourTone, built.iColourTone);
    EXPECT_EQ(v.bNaturalGrain, built.bNaturalGrain);
    EXPECT_EQ(v.bFractalGrain, built.bFractalGrain);
    EXPECT_EQ(v.bOptimizerCorrection, built.bOptimizerCorrection);
    EXPECT_EQ(v.fOptimizerOpacity, built.fOptimizerOpacity);
    EXPECT_EQ(v.iOptimizationType, built.iOptimizationType);

    // The dock's film type table must hold the same bytes as the shipped file, and the global
    // accessor must return the dock's own table by address.
    const SFilmTypeTable file = ReadFilmTypes(FilmTypeFilePath()).table;
    EXPECT_EQ(f->dock->FilmTypes().iCount, file.iCount);
    EXPECT_EQ(std::memcmp(f->dock->FilmTypes().entries.data(), file.entries.data(), sizeof(file.entries)), 0);
    EXPECT_EQ(&CurrentFilmTypeTable(), &f->dock->FilmTypes());
    f.reset();
    EXPECT_EQ(PostProcessingDockServices::instance(), nullptr);
}

// Checks the panel that catalogue entry 0 builds: its page title and margins, the row order, and
// each widget's size, range, icon and visibility.
TEST(ParameterPanels, RowsAndWidgets)
{
    Fixture f;
    const SPanelWidgets& all = f.Panel(0);
    QGroupBox* page = all.pPage;
    EXPECT_EQ(page->title(), QStringLiteral("Alles"));
    EXPECT_EQ(f.dock->ParameterPages()->indexOf(page), 0);
    EXPECT_EQ(page->layout()->contentsMargins(), QMargins(9, 0, 10, 11));
    // Row order: combo, geometry (holder, then buttons), slider, line, position, spline, colour.
    QList<QWidget*> order;
    QLayout* layout = page->layout();
    // A widget row contributes its widget directly. A nested row contributes its second item when
    // it has more than one, so the geometry button row is recognised by its copy button, list 10.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* it = layout->itemAt(i);
        if (it->widget())
            order << it->widget();
        else if (it->layout() && it->layout()->count() > 0)
            order << it->layout()->itemAt(it->layout()->count() > 1 ? 1 : 0)->widget();
    }
    const QList<QWidget*> expected = {all.lists[0][0], all.lists[8][0], all.lists[10][0], all.lists[2][0],
                                      all.lists[5][0], all.lists[4][0], all.lists[7][0], all.lists[6][0]};
    EXPECT_EQ(order, expected);

    auto* combo = f.W<QComboBox>(0, 0);
    // Every blend entry shows at once because the visible item count equals the item count.
    EXPECT_EQ(combo->count(), 74);
    EXPECT_EQ(combo->maxVisibleItems(), 74);
    // The opacity box shows whole percents from 0 to 100 in steps of 10 and starts at 100, which
    // is the second value of the combo parameter.
    auto* box = f.W<QDoubleSpinBox>(0, 1);
    EXPECT_EQ(box->size(), QSize(55, 22));
    EXPECT_EQ(box->decimals(), 0);
    EXPECT_EQ(box->maximum(), 100.0);
    EXPECT_EQ(box->singleStep(), 10.0);
    EXPECT_EQ(box->value(), 100.0);
    EXPECT_EQ(box->suffix(), QStringLiteral("%"));
    auto* play = f.W<QPushButton>(0, 3);
    EXPECT_EQ(play->size(), QSize(14, 18));
    EXPECT_EQ(play->icon().name(), QStringLiteral("Play"));
    auto* slider = f.W<HDRSlider>(0, 2);
    EXPECT_EQ(slider->width(), 212);
    EXPECT_EQ(slider->Text(), QStringLiteral("Stärke"));
    // A default of 0.75 on a 0 to 100 slider shows as 75; `isradius="1"` sets the radius flag.
    EXPECT_EQ(slider->GetValue(), 75);
    EXPECT_FLOAT_EQ(slider->GetDefaultValueRel(), 0.75f);
    EXPECT_TRUE(slider->m_bIsRadius);
    EXPECT_EQ(f.W<HDRSlider>(3, 2)->Granularity(), 10);
    EXPECT_EQ(f.W<HDRSlider>(1, 2)->Granularity(), 1);   // grating 0 counts as 1
    for (int list : {4, 5, 6, 7})
        EXPECT_EQ(f.W<QWidget>(0, list)->width(), 230) << list;
    // The geometry holder of a visible element stays enabled but hidden. The mask's geometry
    // element has visible="0", so its holder is disabled.
    auto* holder = f.W<HDRPositionPicker>(0, 8);
    EXPECT_TRUE(holder->isHidden());
    EXPECT_TRUE(holder->isEnabled());
    EXPECT_FALSE(f.W<HDRPositionPicker>(1, 8)->isEnabled());   // hidden element: disabled holder
    // Only paste, list 11, starts disabled; the clipboard test shows it enabled on every panel
    // once a copy has been made.
    const struct { int list; QSize size; const char* icon; } buttons[] = {
        {9, {52, 32}, "GeometryEdit"}, {10, {32, 32}, "GeometryCopy"}, {11, {32, 32}, "GeometryPaste"},
        {13, {32, 32}, "GeometryPreset"}, {12, {40, 32}, "GeometryDelete"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.icon);
        auto* w = f.W<QPushButton>(0, b.list);
        EXPECT_EQ(w->size(), b.size);
        EXPECT_EQ(w->icon().name(), QString::fromLatin1(b.icon));
        EXPECT_EQ(w->isEnabled(), b.list != 11);
    }
    // A slider with `hastexture="1"` is hidden, and the texture button on list 3 is shown in its
    // place.
    auto* texture = f.W<QPushButton>(2, 3);
    EXPECT_EQ(texture->height(), 51);
    EXPECT_EQ(texture->icon().name(), QStringLiteral("TextureSelect"));
    EXPECT_TRUE(f.W<HDRSlider>(2, 2)->isHidden());
    // The mask operator hides its combo and geometry rows and shows its slider; only "Leer" has no controls.
    EXPECT_TRUE(f.W<QComboBox>(1, 0)->isHidden());
    EXPECT_TRUE(f.W<QPushButton>(1, 9)->isHidden());
    EXPECT_FALSE(f.W<HDRSlider>(1, 2)->isHidden());
    // Entry 4 has only invisible elements, so it alone gets the "no parameters" label.
    for (int e = 0; e < 5; ++e)
        EXPECT_EQ(f.Panel(e).pNoParameters != nullptr, e == 4) << e;
    QLabel* none = f.Panel(4).pNoParameters;
    EXPECT_EQ(none->text(), QStringLiteral("keine Parameter verfügbar"));
    EXPECT_EQ(none->size(), QSize(233, 15));
}

// The flag table is cleared first so only building the dock can set it. The texture slider's range
// of 900 to 950 is marked at both ends inclusive, and 951 is checked to stay 0.
TEST(ParameterPanels, TextureRangeMarkedWhenBuilt)
{
    for (int slot = 900; slot <= 951; ++slot)
        MP_UI_SetFlagTableEntry(slot, 0);
    Fixture f;
    EXPECT_EQ(MP_UI_GetFlagTableEntry(900), 1);
    EXPECT_EQ(MP_UI_GetFlagTableEntry(950), 1);
    EXPECT_EQ(MP_UI_GetFlagTableEntry(951), 0);
}

// Each case gets a fresh dock with "Alles" as the only row. After the action, the stored parameter
// must equal what the widget shows, the changed flag must match the case, and exactly one
// recalculation must have been requested.
TEST(ParameterPanels, StoringAValue)
{
    // Operator 0 ("Alles"): slider 0, position 1, line 2, curve 3, colour 4, combo 5, geometry 6.
    struct Case {
        const char* what;
        std::function<void(Fixture&)> act;
        int param;
        bool changed;
        int recalculations;
    };
    const Case cases[] = {
        {"slider moved by 0.0001", [](Fixture& f) {
             // The chain holds 0.7501 and the slider stores 0.75, a difference of 0.0001. The
             // value is written and a recalculation is requested, but the chain is not marked
             // changed.
             f.chain.Operators()[0].parameters[0].pfValues[0] = 0.7501f;
             emit f.W<HDRSlider>(0, 2)->valueUpdated(); }, 0, false, 1},
        {"slider moved by a step", [](Fixture& f) {
             f.W<HDRSlider>(0, 2)->SetValueSilent(80);
             emit f.W<HDRSlider>(0, 2)->valueUpdated(); }, 0, true, 1},
        {"position moved", [](Fixture& f) {
             auto* p = f.W<HDRPositionPicker>(0, 4);
             p->SetPosition(0.5f, 0.5f, 0);
             p->EmitValueUpdated(); }, 1, true, 1},
        {"curve: only point 7 differs", [](Fixture& f) {
             auto* p = f.W<HDRPositionPicker>(0, 7);
             p->SetPosition(0.9f, 0.1f, 7);
             p->EmitValueUpdated(); }, 3, false, 1},
        {"colour [2] differs", [](Fixture& f) {
             auto* p = f.W<HDRPositionPicker>(0, 6);
             p->SetColour(0.9f, 0.1f, 0.1f);
             p->EmitValueUpdated(); }, 4, true, 1},
        {"blend combo to red channel", [](Fixture& f) {
             auto* c = f.W<QComboBox>(0, 0);
             c->setCurrentIndex(c->findData(37)); }, 5, true, 1},
        {"opacity 100 to 90", [](Fixture& f) { f.W<QDoubleSpinBox>(0, 1)->setValue(90.0); }, 5, true, 1},
        {"geometry set 31 differs", [](Fixture& f) {
             auto* h = f.W<HDRPositionPicker>(0, 8);
             h->SetPoints(1, 0.1f, 0.1f, 0.1f, 0.5f, 1, 0.5f, 0.5f, 31);
             h->EmitValueUpdated(); }, 6, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.Build({0});
        c.act(f);
        const SPanelWidgets& panel = f.Panel(0);
        // Zero-filled so that tables the picker copies, and unused tail entries, compare exactly.
        float expected[256] = {};
        switch (c.param) {
        case 0: expected[0] = f.W<HDRSlider>(0, 2)->GetValueRel(); break;
        case 1: f.W<HDRPositionPicker>(0, 4)->CopyCurrentTable(expected); break;
        case 3: f.W<HDRPositionPicker>(0, 7)->CopyCurrentTable(expected); break;
        case 4: f.W<HDRPositionPicker>(0, 6)->CopyCurrentTable(expected); break;
        case 5: expected[0] = float(f.W<QComboBox>(0, 0)->currentData().toInt());
                expected[1] = float(f.W<QDoubleSpinBox>(0, 1)->value()); break;
        case 6: f.W<HDRPositionPicker>(0, 8)->CopyCurrentTable(expected); break;
        }
        (void)panel;
        // The slider is compared as one float, the combo parameter as two floats (blend data and
        // opacity), and every picker table as all 256 floats.
        const int count = c.param == 0 ? 1 : c.param == 5 ? 2 : 256;
        EXPECT_EQ(std::memcmp(f.chain.Operators()[0].parameters[size_t(c.param)].pfValues, expected,
                              size_t(count) * sizeof(float)), 0);
        EXPECT_EQ(f.chain.IsChanged(), c.changed);
        EXPECT_EQ(f.main.recalculations, c.recalculations);
    }
    {
        Fixture f;
        f.Build({0});
        auto* c = f.W<QComboBox>(0, 0);
        c->setCurrentIndex(c->findData(37));
        // The combo stores its item data, not the index. The opacity 100 sits beside it as the
        // second value, and the row's icon name follows the blend.
        EXPECT_EQ(f.P(0, 5, 0), 37.0f);
        EXPECT_EQ(f.P(0, 5, 1), 100.0f);
        EXPECT_EQ(f.Stack()->item(0)->data(Qt::UserRole + 1).toString(), QStringLiteral("Layer_02_lighten"));
        // Unchecked: stored, not marked, not recalculated.
        f.Stack()->item(0)->setCheckState(Qt::Unchecked);
        f.chain.SetChanged(false);
        f.main.recalculations = 0;
        f.W<QDoubleSpinBox>(0, 1)->setValue(50.0);
        EXPECT_EQ(f.P(0, 5, 1), 50.0f);
        EXPECT_FALSE(f.chain.IsChanged());
        EXPECT_EQ(f.main.recalculations, 0);
    }
    {
        Fixture f;
        // With a bound but empty chain, panel edits have no operator to write into and request
        // nothing.
        f.dock->SetExpertModeTitle(&f.chain);   // empty stack: nothing to store into
        f.W<QDoubleSpinBox>(0, 1)->setValue(40.0);
        f.W<HDRSlider>(0, 2)->SetValueSilent(10);
        emit f.W<HDRSlider>(0, 2)->valueUpdated();
        EXPECT_EQ(f.main.recalculations, 0);
        EXPECT_FALSE(f.chain.IsChanged());
    }
}

// Selecting a row loads the stored values into the widgets without emitting edits, so
// recalculations stay 0 and the chain keeps 0.2.
TEST(ParameterPanels, SelectingLoadsTheOperatorWithoutSignals)
{
    Fixture f;
    f.Build({0, 3});
    SPPOperator& op = f.chain.Operators()[0];
    op.parameters[0].pfValues[0] = 0.2f;
    op.parameters[1].pfValues[0] = 0.6f;
    op.parameters[1].pfValues[1] = 0.4f;
    // Combo data 14 matches no item, so the combo falls back to its last item. The 30 still
    // reaches the opacity box.
    op.parameters[5].pfValues[0] = 14.0f;   // no such method: the combo stays on its last item
    op.parameters[5].pfValues[1] = 30.0f;
    op.parameters[6].pfValues[8] = 2.0f;
    f.main.recalculations = 0;
    f.dock->selectOperator(0);
    EXPECT_EQ(f.dock->ParameterPages()->currentIndex(), 0);
    EXPECT_EQ(f.Stack()->currentRow(), 0);
    // A stored 0.2 on the 0 to 100 slider loads as 20.
    EXPECT_EQ(f.W<HDRSlider>(0, 2)->GetValue(), 20);
    float x = 0, y = 0;
    f.W<HDRPositionPicker>(0, 4)->GetPoint(&x, &y, 0);
    EXPECT_FLOAT_EQ(x, 0.6f);
    EXPECT_FLOAT_EQ(y, 0.4f);
    EXPECT_EQ(f.W<QComboBox>(0, 0)->currentIndex(), f.W<QComboBox>(0, 0)->count() - 1);
    EXPECT_EQ(f.W<QDoubleSpinBox>(0, 1)->value(), 30.0);
    EXPECT_EQ(f.W<HDRPositionPicker>(0, 8)->currentTable()[8], 2.0f);
    EXPECT_EQ(f.main.recalculations, 0);   // loading asks for nothing
    EXPECT_FLOAT_EQ(f.P(0, 0), 0.2f);
    // The radius button follows the operator's radius slider.
    EXPECT_TRUE(f.dock->RadiusDisplayButton()->isEnabled());
    f.dock->selectOperator(1);
    EXPECT_FALSE(f.dock->RadiusDisplayButton()->isEnabled());
    EXPECT_EQ(f.dock->ParameterPages()->currentIndex(), 3);
    // A row of -1 is ignored, so the page stays on 3.
    emit f.Stack()->currentRowChanged(-1);   // a negative row from the list does nothing
    EXPECT_EQ(f.dock->ParameterPages()->currentIndex(), 3);
}

// Binding sets the window title from the chain's display name. The group title shows checked and
// total rows, (0/0) for an empty chain, and the empty list is 19 pixels high.
TEST(OperatorStack, BindingAndAdding)
{
    Fixture f;
    f.chain.SetDisplayName(QStringLiteral("Mein Preset"));
    f.chain.SetCategory(QStringLiteral("user"));
    f.dock->SetExpertModeTitle(&f.chain);
    EXPECT_EQ(f.dock->windowTitle(), QStringLiteral("Expertenmodus: Mein Preset"));
    EXPECT_EQ(f.dock->StackGroup()->TitleLabel()->text(), QStringLiteral("gewählte Filter (0/0)"));
    EXPECT_EQ(f.Stack()->height(), 19);
    // One add gives one recalculation and marks the chain changed. The parameters follow element
    // order, and their defaults come from the XML.
    QListWidgetItem* row = f.dock->addNewOperator(f.dock->CatalogueItem(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(f.main.recalculations, 1);
    EXPECT_TRUE(f.chain.IsChanged());
    ASSERT_EQ(f.chain.GetOperatorCount(), 1);
    const SPPOperator& op = f.chain.Operators()[0];
    ASSERT_EQ(op.ParameterCount(), 7);
    const qint32 kinds[] = {eSLIDER, ePOS, eLINE, eSPLINE, eCOLOR, eCOMBO, eGEO};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(op.parameters[size_t(i)].eType, kinds[i]) << i;
    EXPECT_FLOAT_EQ(f.P(0, 0), 0.75f);
    EXPECT_FLOAT_EQ(f.P(0, 1, 0), 0.25f);
    EXPECT_FLOAT_EQ(f.P(0, 1, 1), 0.75f);
    // Index 2 of the line parameter is x2, 0.3 in the fixture.
    EXPECT_FLOAT_EQ(f.P(0, 2, 2), 0.3f);
    // The combo parameter starts at blend data 0 with opacity 100, and all 256 geometry values
    // start at zero.
    EXPECT_EQ(f.P(0, 5, 0), 0.0f);
    EXPECT_EQ(f.P(0, 5, 1), 100.0f);
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(f.P(0, 6, v), 0.0f);
    EXPECT_EQ(row->checkState(), Qt::Checked);
    EXPECT_EQ(f.Stack()->currentRow(), 0);
    EXPECT_EQ(f.dock->StackGroup()->TitleLabel()->text(), QStringLiteral("gewählte Filter (1/1)"));

    // Rebinding a chain with an inactive operator: unchecked without a recalculation.
    CPostProcessing other = f.chain;
    other.Operators().push_back(f.chain.Operators()[0]);
    other.Operators()[0].bActive = false;
    f.main.recalculations = 0;
    f.dock->SetExpertModeTitle(&other);
    ASSERT_EQ(f.Stack()->count(), 2);
    EXPECT_EQ(f.Stack()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.Stack()->item(1)->checkState(), Qt::Checked);
    // The row text is the operator's name attribute, not its kernel key.
    EXPECT_EQ(f.Stack()->item(0)->text(), QStringLiteral("Alles"));
    EXPECT_EQ(f.Stack()->currentRow(), 0);
    EXPECT_EQ(f.main.recalculations, 0);
    // A double click in the catalogue adds too.
    QListWidget* catalogue = f.dock->FilterList();
    QListWidgetItem* eins = catalogue->findItems(QStringLiteral("Eins"), Qt::MatchExactly).value(0);
    ASSERT_NE(eins, nullptr);
    // A double click on a catalogue row adds that operator to the bound chain and makes the new
    // row current.
    emit catalogue->itemDoubleClicked(eins);
    ASSERT_EQ(other.GetOperatorCount(), 3);
    EXPECT_EQ(other.Operators()[2].sKernel, QStringLiteral("MP_calcPixelMaskDetail"));
    EXPECT_EQ(f.Stack()->currentRow(), 2);
    for (int i = 0; i < 6; ++i)
        f.dock->addNewOperator(f.dock->CatalogueItem(3));
    // With nine rows the list is 180 pixels high, against 19 when empty.
    EXPECT_EQ(f.Stack()->height(), 180);   // 9 rows
}

namespace {

// Three operators A, B, C (catalogue entries 0, 3, 1); B unchecked.
struct ThreeFixture : Fixture
{
    ThreeFixture()
    {
        Build({0, 3, 1});
        Stack()->item(1)->setCheckState(Qt::Unchecked);
        main.recalculations = 0;
    }
    // Each row is written as its text with "+" when checked and "-" when not.
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < Stack()->count(); ++i)
            rows << Stack()->item(i)->text() + (Stack()->item(i)->checkState() == Qt::Checked ? "+" : "-");
        return rows;
    }
    // Maps each kernel key to the same display names as `Rows()`, so the chain and the stack
    // compare as equal lists. Only these three kernels may appear in the chain.
    QStringList Chain() const
    {
        QStringList names;
        const QStringList keys = {"MP_calcPixelRotate", "MP_calcPixelMaskDetail", "MP_calcPixelMaskLuminance"};
        const QStringList letters = {"Alles", "Eins", "Maske"};
        for (const SPPOperator& op : chain.Operators())
            names << letters[keys.indexOf(op.sKernel)] + (op.bActive ? "+" : "-");
        return names;
    }
};

}  // namespace

// Each case runs with its own options, fixture and answer. It checks the rows and the chain
// against the same expected list, the recalculation count, whether a question was asked, and the
// dock's record of check states.
TEST(OperatorStack, Operations)
{
    struct Case {
        const char* what;
        bool safety;
        QMessageBox::StandardButton answer;
        std::function<void(ThreeFixture&)> act;
        QStringList after;
        int recalculations;
    };
    const Case cases[] = {
        {"copy B", true, QMessageBox::Yes, [](ThreeFixture& f) { f.dock->copyOperator(f.Stack()->item(1)); },
         {"Alles+", "Eins-", "Maske+", "Eins+"}, 1},
        {"remove A", true, QMessageBox::Yes, [](ThreeFixture& f) { f.dock->removeOperator(f.Stack()->item(0)); },
         {"Eins-", "Maske+"}, 1},
        {"remove B (unchecked)", true, QMessageBox::Yes,
         [](ThreeFixture& f) { f.dock->removeOperator(f.Stack()->item(1)); }, {"Alles+", "Maske+"}, 0},
        {"remove A, answered no", true, QMessageBox::No,
         [](ThreeFixture& f) { f.dock->removeOperator(f.Stack()->item(0)); }, {"Alles+", "Eins-", "Maske+"}, 0},
        {"remove all", true, QMessageBox::Yes, [](ThreeFixture& f) { f.dock->removeAllOperators(); }, {}, 1},
        {"safety off, remove A", false, QMessageBox::No,
         [](ThreeFixture& f) { f.dock->removeOperator(f.Stack()->item(0)); }, {"Eins-", "Maske+"}, 1},
        {"check B", true, QMessageBox::Yes,
         [](ThreeFixture& f) {
             f.Stack()->item(1)->setCheckState(Qt::Checked);
             f.Stack()->item(1)->setCheckState(Qt::Checked);
         },
         {"Alles+", "Eins+", "Maske+"}, 1},
        {"to top on C", true, QMessageBox::Yes,
         [](ThreeFixture& f) { f.Stack()->MoveItem(f.Stack()->item(2), true); }, {"Maske+", "Alles+", "Eins-"}, 1},
        {"drag onto its own place", true, QMessageBox::Yes,
         [](ThreeFixture& f) { f.Stack()->CheckOrder(f.Stack()->ItemsInOrder()); }, {"Alles+", "Eins-", "Maske+"}, 0},
        {"up to the selected row 2", true, QMessageBox::Yes,
         [](ThreeFixture& f) {
             // With row 2 selected, the toggle switches on every row from the top through row 2,
             // so A, which was unchecked first, comes back on along with B.
             f.Stack()->item(0)->setCheckState(Qt::Unchecked);
             f.main.recalculations = 0;
             f.Stack()->item(2)->setSelected(true);
             emit f.Stack()->contextFilterAllToggle();
         },
         {"Alles+", "Eins+", "Maske+"}, 1},
        {"up to this with nothing selected", true, QMessageBox::Yes,
         [](ThreeFixture& f) {
             // With no selection only the first row is left on, and the later rows are switched
             // off.
             f.Stack()->clearSelection();
             emit f.Stack()->contextFilterAllToggle();
         },
         {"Alles+", "Eins-", "Maske-"}, 1},
        {"only the selected row", true, QMessageBox::Yes,
         [](ThreeFixture& f) {
             f.Stack()->clearSelection();
             f.Stack()->item(1)->setSelected(true);
             emit f.Stack()->contextFilterAllSingle();
         },
         {"Alles-", "Eins+", "Maske-"}, 1},
        {"all on", true, QMessageBox::Yes, [](ThreeFixture& f) { emit f.Stack()->contextFilterAllActivate(); },
         {"Alles+", "Eins+", "Maske+"}, 1},
        {"all off", true, QMessageBox::Yes, [](ThreeFixture& f) { emit f.Stack()->contextFilterAllDeactivate(); },
         {"Alles-", "Eins-", "Maske-"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeOptions options;
        options.safety = c.safety;
        ThreeFixture f;
        Answers answers(c.answer);
        c.act(f);
        EXPECT_EQ(f.Rows(), c.after);
        EXPECT_EQ(f.Chain(), c.after);   // the chain and its active flags follow the rows
        EXPECT_EQ(f.main.recalculations, c.recalculations);
        // A question is expected only for the removal cases, and only when safety queries are
        // enabled.
        EXPECT_EQ(answers.asked.isEmpty(), !c.safety || !QString(c.what).startsWith("remove"));
        // The dock keeps its own list of check states, which must match the rows after every
        // operation. That includes the empty list after "remove all".
        std::vector<bool> mirror;
        for (int i = 0; i < f.Stack()->count(); ++i)
            mirror.push_back(f.Stack()->item(i)->checkState() == Qt::Checked);
        // Compared as vectors: Qt's own comparison of two empty lists hands memcmp null pointers.
        const QList<bool> states = f.dock->StackCheckStates();
        EXPECT_EQ(std::vector<bool>(states.begin(), states.end()), mirror);
    }
    {
        ThreeFixture f;
        Answers answers;
        f.dock->removeOperator(f.Stack()->item(0));
        EXPECT_EQ(answers.asked, QStringList({"Operator entfernen / Soll der Operator \"Alles\" aus der Liste entfernt werden?"}));
        f.main.recalculations = 0;
        // After A is removed, checking the new row 0 (B) requests a recalculation, which shows the
        // dock's state list shifted along with the removal.
        f.Stack()->item(0)->setCheckState(Qt::Checked);   // the mirror followed the removal
        EXPECT_EQ(f.main.recalculations, 1);
        f.dock->removeAllOperators();
        EXPECT_EQ(answers.asked.last(), QStringLiteral("Alle Operatoren entfernen / Sollen alle Operatoren aus der Liste entfernt werden?"));
        // Removing every operator hides the parameter pages and shrinks the list back to its empty
        // height of 19.
        EXPECT_TRUE(f.dock->ParameterPages()->isHidden());
        EXPECT_EQ(f.Stack()->height(), 19);
    }
    {
        ThreeFixture f;
        f.Stack()->MoveItem(f.Stack()->item(2), true);
        // The order map records, for each new row, the old row it came from: C moved to the top
        // gives {2, 0, 1}.
        EXPECT_EQ(_QListWidget::s_OrderIndices, QList<int>({2, 0, 1}));
        // A copy of B keeps its parameters.
        f.chain.Operators()[2].parameters[0].pfValues[0] = 0.3f;
        f.dock->copyOperator(f.Stack()->item(2));
        EXPECT_EQ(f.chain.Operators()[3].parameters[0].pfValues[0], 0.3f);
        EXPECT_TRUE(f.chain.Operators()[3].bActive);
    }
}

// Row 1 holds "Alles" (entry 0), so its panel is `Panel(0)`. Reset returns the values to the XML
// defaults: 0.75, blend data 0, opacity 100, geometry 0. It also reloads the selected panel's
// widgets and requests one recalculation.
TEST(OperatorStack, ResetReturnsToThePanelDefaults)
{
    Fixture f;
    f.Build({3, 0});
    f.chain.Operators()[1].parameters[0].pfValues[0] = 0.1f;
    f.chain.Operators()[1].parameters[5].pfValues[0] = 37.0f;
    f.chain.Operators()[1].parameters[5].pfValues[1] = 20.0f;
    f.chain.Operators()[1].parameters[6].pfValues[0] = 1.0f;
    f.dock->selectOperator(1);
    f.main.recalculations = 0;
    f.dock->resetOperator(f.Stack()->item(1));
    EXPECT_FLOAT_EQ(f.P(1, 0), 0.75f);
    EXPECT_EQ(f.P(1, 5, 0), 0.0f);
    EXPECT_EQ(f.P(1, 5, 1), 100.0f);
    EXPECT_EQ(f.P(1, 6, 0), 0.0f);
    EXPECT_EQ(f.W<HDRSlider>(0, 2)->GetValue(), 75);
    EXPECT_EQ(f.W<QComboBox>(0, 0)->currentIndex(), 0);
    EXPECT_EQ(f.main.recalculations, 1);
}

TEST(OperatorStack, ContextMenus)
{
    ThreeFixture f;
    // Builds the menu for an item and lists the action texts, with "|" for each separator.
    auto texts = [&f](QListWidgetItem* item) {
        QMenu menu;
        f.Stack()->FillContextMenu(&menu, item);
        QStringList t;
        for (QAction* a : menu.actions())
            t << (a->isSeparator() ? QStringLiteral("|") : a->text());
        return t;
    };
    // The last row offers no "move to bottom", the first row no "move to top", and a checked row
    // offers deactivation. With no item only the all-on, all-off and remove-all entries remain.
    EXPECT_EQ(texts(f.Stack()->item(2)), QStringList({"deaktivieren", "|", "m_pFilterAllActivateAct",
        "m_pFilterAllToggleAct", "m_pFilterAllSingleAct", "m_pFilterAllDeactivateAct", "|", "kopieren",
        "zurücksetzen", "|", "zum Listenanfang", "|", "entfernen", "alle entfernen"}));
    EXPECT_EQ(texts(f.Stack()->item(1)), QStringList({"aktivieren", "|", "m_pFilterAllActivateAct",
        "m_pFilterAllToggleAct", "m_pFilterAllSingleAct", "m_pFilterAllDeactivateAct", "|", "kopieren",
        "zurücksetzen", "|", "zum Listenanfang", "zum Listenende", "|", "entfernen", "alle entfernen"}));
    EXPECT_FALSE(texts(f.Stack()->item(0)).contains("zum Listenanfang"));
    EXPECT_EQ(texts(nullptr), QStringList({"m_pFilterAllActivateAct", "m_pFilterAllDeactivateAct", "|",
                                           "alle entfernen"}));
    {
        Fixture one;
        one.Build({0});
        QMenu menu;
        one.Stack()->FillContextMenu(&menu, one.Stack()->item(0));
        QStringList t;
        for (QAction* a : menu.actions())
            t << (a->isSeparator() ? QStringLiteral("|") : a->text());
        EXPECT_EQ(t, QStringList({"deaktivieren", "|", "m_pFilterAllActivateAct", "m_pFilterAllToggleAct",
                                  "m_pFilterAllSingleAct", "m_pFilterAllDeactivateAct", "|", "kopieren",
                                  "zurücksetzen", "|", "entfernen", "alle entfernen"}));
    }
    // The actions reach the dock: deactivate the remembered row, then copy it.
    QMenu menu;
    // Filling the menu remembers item 0, and the actions work on that row. Deactivating gives A-,
    // B-, C+. Copying appends an active A. Moving the remembered row to the bottom gives B-, C+,
    // A+, A-.
    f.Stack()->FillContextMenu(&menu, f.Stack()->item(0));
    f.Stack()->Action(_QListWidget::eDeactivate)->trigger();
    EXPECT_FALSE(f.chain.Operators()[0].bActive);
    f.Stack()->Action(_QListWidget::eCopy)->trigger();
    EXPECT_EQ(f.chain.GetOperatorCount(), 4);
    f.Stack()->Action(_QListWidget::eToBottom)->trigger();
    EXPECT_EQ(f.Chain(), QStringList({"Eins-", "Maske+", "Alles+", "Alles-"}));
}

// Blend data 37 plus one geometry set yield "Layer_02_lighten+selective". The row tooltip reports
// the layer effect and the operator's kernel tooltip.
TEST(OperatorStack, LayerStates)
{
    Fixture f;
    f.Build({0, 4});
    auto* combo = f.W<QComboBox>(0, 0);
    f.dock->selectOperator(0);
    combo->setCurrentIndex(combo->findData(37));
    auto* holder = f.W<HDRPositionPicker>(0, 8);
    holder->SetPoints(1, 0.2f, 0.2f, 0.1f, 0.5f, 1, 0.5f, 0.5f, 0);
    holder->EmitValueUpdated();
    f.dock->UpdateStackItemStates();
    QListWidgetItem* a = f.Stack()->item(0);
    EXPECT_EQ(a->data(Qt::UserRole + 1).toString(), QStringLiteral("Layer_02_lighten+selective"));
    EXPECT_EQ(a->toolTip(), QStringLiteral("<H4><p>Layer Effekt: aktiv<br/><br/>tooltip MP_calcPixelRotate</p></H4><p></p>"));
    combo->setCurrentIndex(combo->findData(0));
    // Per the tests, `LoadPoints(false)` leaves the holder with no geometry sets, so the
    // "+selective" suffix goes.
    holder->LoadPoints(false);
    holder->EmitValueUpdated();
    f.dock->UpdateStackItemStates();   // a geometry edit alone does not refresh the states
    EXPECT_EQ(a->data(Qt::UserRole + 1).toString(), QStringLiteral("Layer_00_normal"));
    EXPECT_TRUE(a->toolTip().startsWith(QStringLiteral("<H4><p>Layer Effekt: normal<br/>")));
    // "Leer" has a (hidden) blend element: normal; an operator without one is impossible.
    f.chain.Operators()[1].parameters.clear();
    f.dock->UpdateStackItemStates();
    EXPECT_EQ(f.Stack()->item(1)->data(Qt::UserRole + 1).toString(), QStringLiteral("Layer_xx_impossible"));
    EXPECT_TRUE(f.Stack()->item(1)->toolTip().contains(QStringLiteral("nicht verfügbar")));
}

// Four operators of the shipped catalogue, as their rows are in the shipped definitions: the bokeh reads texture
// slot 68 at "Typ" 0.
const QString kFailureFixture = Document(
    Op("MP_calcPixelNegative", "Negativ", "color", "<combo visible=\"1\" version=\"0\"/><geometry visible=\"1\" version=\"0\"/>") +
    Op("MP_calcPixelBokehBlur", "Bokeh", "smooth",
       "<slider visible=\"1\" version=\"0\" name=\"Typ\" min=\"68\" max=\"99\" default=\"0.00\" grating=\"0\" hastexture=\"1\"/>"
       "<slider visible=\"1\" version=\"0\" name=\"Unschärfe\" min=\"0\" max=\"100\" default=\"0.50\" grating=\"0\"/>"
       "<slider visible=\"1\" version=\"0\" name=\"Winkel\" min=\"-180\" max=\"180\" default=\"0.50\" grating=\"0\"/>"
       "<slider visible=\"1\" version=\"0\" name=\"Leuchten\" min=\"0\" max=\"200\" default=\"0.25\" grating=\"0\"/>"
       "<slider visible=\"1\" version=\"0\" name=\"Sättigung\" min=\"-100\" max=\"100\" default=\"0.5\" grating=\"0\"/>"
       "<slider visible=\"1\" version=\"0\" name=\"Präzision\" min=\"0\" max=\"100\" default=\"0.50\" grating=\"0\"/>"
       "<combo visible=\"1\" version=\"0\"/><geometry visible=\"1\" version=\"0\"/>") +
    Op("MP_calcPixelGaussSmooth", "Gauss", "smooth",
       "<slider visible=\"1\" version=\"0\" name=\"Radius\" min=\"0\" max=\"100\" default=\"0.3\" grating=\"0\"/>"
       "<combo visible=\"1\" version=\"0\"/><geometry visible=\"1\" version=\"0\"/>") +
    Op("MP_calcPixelSepia", "Sepia", "color",
       "<slider visible=\"1\" version=\"0\" name=\"Stärke\" min=\"0\" max=\"100\" default=\"0.5\" grating=\"0\"/>"
       "<combo visible=\"1\" version=\"0\"/><geometry visible=\"1\" version=\"0\"/>"));

// A chain whose bokeh finds its texture slot empty and whose blur is refused its memory: after each
// recalculation both rows carry the mark and a tip saying why, the other two rows none, and the information
// area names the two once; with the two switched off the marks and the line go.
TEST(OperatorStack, FailedOperatorsAreMarkedAndNamedOnce)
{
    // Texture slot 68 is freed before the dock is built, so the bokeh finds its slot empty. The
    // refusing runner refuses memory to the Gauss kernel. Expert mode is switched on before the
    // chain is built.
    EnsurePipelineEngine();
    MP_FreeTexture(68);
    Fixture f(kFailureFixture);
    f.dock->ExpertModeButton()->click();
    f.Build({0, 1, 2, 3});
    const int w = 40, h = 30;
    std::vector<unsigned short> image(std::size_t(w) * h * 3);
    // Fills the 40×30 RGB image with index-derived 16-bit values so the source is not uniform.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<unsigned short>((i * 2654435761u) >> 16);
    RefusingRunner refusing("MP_calcPixelGaussSmooth");
    const QString marked = QStringLiteral("Layer_failed");
    // Two runs over the same chain check that marks and the information line are replaced on each
    // recalculation, not added to, so each failing operator is named once.
    for (int recalculation = 0; recalculation < 2; ++recalculation) {
        SCOPED_TRACE(recalculation);
        // The source must be prepared before each `Process` call.
        ASSERT_TRUE(CPostProcessing::PrepareSource(image.data(), QSize(w, h), QSize(0, 0), false));
        f.chain.Process(w, h, false);
        const struct { int row; const char* reason; } rows[] = {
            {0, nullptr}, {1, "Nicht angewendet: Textur fehlt"}, {2, "Nicht angewendet: nicht genug Speicher"}, {3, nullptr}};
        for (const auto& r : rows) {
            SCOPED_TRACE(r.row);
            QListWidgetItem* item = f.Stack()->item(r.row);
            EXPECT_EQ(item->data(Qt::UserRole + 1).toString() == marked, r.reason != nullptr);
            EXPECT_EQ(item->toolTip().contains(QStringLiteral("Nicht angewendet")), r.reason != nullptr);
            if (r.reason) EXPECT_TRUE(item->toolTip().contains(QString::fromUtf8(r.reason))) << item->toolTip().toStdString();
        }
        QLabel* line = f.dock->OperatorFailureLabel();
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisibleTo(f.dock.get()));
        EXPECT_EQ(line->text(), QStringLiteral("Nicht angewendet: Bokeh (Textur fehlt), Gauss (nicht genug Speicher)"));
    }

    // Clearing the refusal and unchecking the bokeh leaves nothing to fail, so no row keeps the
    // "Layer_failed" icon and the information line is hidden again. The work buffers are freed at
    // the end.
    refusing.refuse(nullptr);
    f.Stack()->item(1)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(CPostProcessing::PrepareSource(image.data(), QSize(w, h), QSize(0, 0), false));
    f.chain.Process(w, h, false);
    for (int row = 0; row < 4; ++row) EXPECT_NE(f.Stack()->item(row)->data(Qt::UserRole + 1).toString(), marked) << row;
    EXPECT_FALSE(f.dock->OperatorFailureLabel()->isVisibleTo(f.dock.get()));
    CPostProcessing::FreeWorkBuffers();
}

// The stack list is 230 wide. The copy-to-original button is flat, and the four group action
// buttons exist but stay hidden.
TEST(ChosenFilterGroup, GroupSlots)
{
    Fixture f;
    EXPECT_EQ(f.Stack()->width(), 230);
    EXPECT_TRUE(f.dock->CopyToOriginalButton()->isFlat());
    EXPECT_EQ(f.dock->CopyToOriginalButton()->height(), 26);
    EXPECT_EQ(f.dock->CopyToOriginalButton()->text(), QStringLiteral("  copy2original"));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(f.dock->StackActionButton(i)->isHidden());
    EXPECT_EQ(f.dock->StackActionButton(1)->toolTip(),
              QStringLiteral("<H4><p>alle bis zum selektierten Filter einschalten</p></H4><p></p>"));
    HDRSlider* intensity = f.dock->IntensitySlider();
    EXPECT_EQ(intensity->minimum(), 0);
    EXPECT_EQ(intensity->maximum(), 200);
    // Without a chain nothing is asked.
    intensity->SetValueSilent(120);
    emit intensity->valueUpdated();
    EXPECT_EQ(f.main.recalculations, 0);
    f.Build({0});
    emit intensity->valueUpdated();
    EXPECT_TRUE(f.chain.IsChanged());
    EXPECT_TRUE(f.chain.IsTileChanged());
    EXPECT_EQ(f.main.recalculations, 1);
    // The panorama checkbox and the radius button each toggle their engine flag, and each click
    // requests a recalculation: 1 + 4 = 5.
    f.dock->PanoramaModeCheckBox()->click();
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
    f.dock->PanoramaModeCheckBox()->click();
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    f.dock->RadiusDisplayButton()->click();
    EXPECT_EQ(MP_UI_GetRadiusDisplay(), 1);
    f.dock->RadiusDisplayButton()->click();
    EXPECT_EQ(MP_UI_GetRadiusDisplay(), 0);
    EXPECT_EQ(f.main.recalculations, 5);
    // The hidden group buttons act and highlight the dock; group actions mark changed, not tile changed.
    f.chain.SetTileChanged(false);
    f.Stack()->item(0)->setCheckState(Qt::Unchecked);
    const int highlights = f.main.highlights;
    f.dock->StackActionButton(0)->click();
    EXPECT_EQ(f.Stack()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(f.main.highlights, highlights + 1);
    EXPECT_FALSE(f.chain.IsTileChanged());
}

namespace {

// A clock the test drives: each recalculation "takes" msPerRecalculation.
struct FakeClock
{
    // Installs a clock whose current time is `now` and whose elapsed time since `s` is `now - s`.
    // Destruction installs an empty clock.
    FakeClock()
    {
        HDRPostProcessingDockWidget::SetPlaybackClock({[this] { return now; }, [this](double s) { return now - s; }});
    }
    ~FakeClock() { HDRPostProcessingDockWidget::SetPlaybackClock({}); }
    double now = 0.0;
};

}  // namespace

// The slider starts at 50. Play sweeps it across its whole range, 0 to 100, and returns it to 50.
// With each step taking 0 ms the sweep runs 1500 steps; at 7 ms per step it runs 501.
TEST(Playback, SweepBudgetAndEnds)
{
    FakeStatistics statistics;
    for (double ms : {0.0, 7.0}) {
        SCOPED_TRACE(ms);
        Fixture f;
        FakeClock clock;
        f.Build({0});
        auto* slider = f.W<HDRSlider>(0, 2);
        slider->InitValueRel(0.5f);
        MP_UI_SetLoopstepMultiplier(1.0f);
        MP_UI_SetKernelExponent(2.0f);
        int minSeen = 1000, maxSeen = -1, during = 0;
        // Counts the steps that run with dragging set, a loop-step multiplier of 0.45 and a kernel
        // exponent of 3.5. All but the final step should do so, because the settings are restored
        // before the last recalculation.
        f.main.onRecalculate = [&] {
            clock.now += ms;
            minSeen = std::min(minSeen, slider->GetValue());
            maxSeen = std::max(maxSeen, slider->GetValue());
            during += MP_UI_GetSliderDragging() == 1 && MP_UI_GetLoopstepMultiplier() == 0.45f &&
                      MP_UI_GetKernelExponent() == 3.5f;
        };
        f.W<QPushButton>(0, 3)->click();
        EXPECT_EQ(f.main.recalculations, ms == 0.0 ? 1500 : 501);
        EXPECT_EQ(during, f.main.recalculations - 1);   // the last step runs after the restore
        EXPECT_EQ(minSeen, 0);
        EXPECT_EQ(maxSeen, 100);
        EXPECT_EQ(slider->GetValue(), 50);
        EXPECT_FLOAT_EQ(f.P(0, 0), 0.5f);
        EXPECT_EQ(MP_UI_GetSliderDragging(), 0);
        EXPECT_EQ(MP_UI_GetLoopstepMultiplier(), 1.0f);
        EXPECT_EQ(MP_UI_GetKernelExponent(), 2.0f);
        // Saving is enabled once per sweep. The playback text passes through the default 75% and
        // ends on the start value of 50%.
        EXPECT_EQ(f.main.saveEnabled, 1);
        EXPECT_TRUE(f.main.playbackTexts.contains(QStringLiteral("Stärke 75%")));
        EXPECT_EQ(f.main.playbackTexts.last(), QStringLiteral("Stärke 50%"));
    }
    // Each of the two sweeps adds 1 to the animation statistic.
    EXPECT_EQ(statistics.added[QStringLiteral("m_iAnimModeUsed")], 2);
}

TEST(Playback, EndsEarly)
{
    {
        Fixture f;
        FakeClock clock;
        f.Build({0});
        auto* slider = f.W<HDRSlider>(0, 2);
        slider->InitValueRel(0.5f);
        // Escape at step 100 stops the sweep after 101 requests. The reached value stays and is
        // stored, and the flag is cleared so later tests are not stopped.
        f.main.onRecalculate = [&] { if (f.main.recalculations == 100) MP_UI_SetEscapePressed(1); };
        f.W<QPushButton>(0, 3)->click();
        EXPECT_EQ(f.main.recalculations, 101);
        EXPECT_GT(slider->GetValue(), 50);   // the reached value stays
        EXPECT_FLOAT_EQ(f.P(0, 0), slider->GetValueRel());
        MP_UI_SetEscapePressed(0);
    }
    {
        Fixture f;
        FakeClock clock;
        f.Build({0});
        auto* slider = f.W<HDRSlider>(0, 2);
        slider->InitValueRel(0.5f);
        // Clearing the dragging flag from outside also ends the sweep, but in this case the start
        // value of 50 returns.
        f.main.onRecalculate = [&] { if (f.main.recalculations == 100) MP_UI_SetSliderDragging(0); };
        f.W<QPushButton>(0, 3)->click();
        EXPECT_EQ(slider->GetValue(), 50);   // cleared from outside: the start value returns
    }
    {
        // The operator goes away during the sweep: it ends at once and restores the engine settings.
        Fixture f;
        FakeClock clock;
        // Safety is off so the removal needs no answer. Removing the swept operator ends the sweep
        // within a couple of steps and still restores dragging and the loop-step multiplier.
        FakeOptions options;
        options.safety = false;
        f.Build({0, 3});
        f.dock->selectOperator(0);
        MP_UI_SetLoopstepMultiplier(1.0f);
        f.main.onRecalculate = [&] {
            if (f.main.recalculations == 10)
                f.dock->removeOperator(f.Stack()->item(0));
        };
        f.W<QPushButton>(0, 3)->click();
        EXPECT_LE(f.main.recalculations, 12);
        EXPECT_EQ(MP_UI_GetSliderDragging(), 0);
        EXPECT_EQ(MP_UI_GetLoopstepMultiplier(), 1.0f);
        EXPECT_EQ(f.Keys(), QStringList({"MP_calcPixelMaskDetail"}));
    }
    {
        // Preview mode off: the question; "Nein" changes nothing, "Ja" switches the preview on first.
        Fixture f;
        f.Build({0});
        // With preview off, play first asks a question. "No" leaves everything untouched. "Yes"
        // turns preview on through the main window and then runs the full 1500-step sweep with the
        // clock standing still.
        RuntimeState::SetPreviewMode(false);
        {
            Answers no(QMessageBox::No);
            f.W<QPushButton>(0, 3)->click();
            EXPECT_EQ(no.asked, QStringList({"Titel Echtzeit-Wiedergabe / Message Echtzeit-Wiedergabe nur im Preview Mode"}));
            EXPECT_EQ(f.main.recalculations, 0);
            EXPECT_EQ(f.main.previewToggles, 0);
            EXPECT_EQ(f.main.saveEnabled, 0);
        }
        FakeClock clock;
        Answers yes;
        f.W<QPushButton>(0, 3)->click();
        EXPECT_EQ(f.main.previewToggles, 1);
        EXPECT_TRUE(RuntimeState::IsPreviewMode());
        EXPECT_EQ(f.main.recalculations, 1500);
    }
}

// Fills all 32 geometry sets of "Alles" and copies them. Paste becomes enabled on every panel that
// has geometry, and the clipboard holds the holder's table.
TEST(GeometryButtons, ClipboardDeleteAndPresets)
{
    Fixture f;
    f.Build({0, 3});
    f.dock->selectOperator(0);
    auto* a = f.W<HDRPositionPicker>(0, 8);
    for (int r = 0; r < 32; ++r)
        a->SetPoints(1, 0.1f + r * 0.01f, 0.3f, 0.17f, 0.5f, 1, 1.0f / 3.0f, 0.7f, r);
    a->EmitValueUpdated();
    f.W<QPushButton>(0, 10)->click();   // copy
    for (int e : {0, 2, 3})
        EXPECT_TRUE(f.W<QPushButton>(e, 11)->isEnabled()) << e;
    EXPECT_EQ(std::memcmp(f.dock->GeometryClipboard(), a->currentTable(), 256 * sizeof(float)), 0);

    // Row 1 is "Eins" (entry 3), so its buttons are on panel 3, and its geometry is parameter 2.
    f.dock->selectOperator(1);
    {
        Answers no(QMessageBox::No);
        f.W<QPushButton>(3, 11)->click();
        EXPECT_EQ(no.asked, QStringList({"Geometrien einfügen / Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?"}));
        EXPECT_EQ(f.P(1, 2, 0), 0.0f);
    }
    // An accepted paste copies all 256 values and adds "+selective" to the row's icon. Delete asks
    // first and then clears the sets and the suffix.
    Answers yes;
    f.W<QPushButton>(3, 11)->click();
    EXPECT_EQ(std::memcmp(f.chain.Operators()[1].parameters[2].pfValues, f.chain.Operators()[0].parameters[6].pfValues,
                          256 * sizeof(float)), 0);
    EXPECT_TRUE(f.Stack()->item(1)->data(Qt::UserRole + 1).toString().endsWith(QStringLiteral("+selective")));

    f.W<QPushButton>(3, 12)->click();   // delete
    EXPECT_EQ(yes.asked.last(), QStringLiteral("Alle Geometrien löschen / Sollen alle Geometrien für diesen Effekt entfernt werden?"));
    EXPECT_EQ(f.P(1, 2, 0), 0.0f);
    EXPECT_FALSE(f.Stack()->item(1)->data(Qt::UserRole + 1).toString().endsWith(QStringLiteral("+selective")));

    // Preset 52 over three sets: one subtractive ellipse; the three sets go to the clipboard.
    auto* b = f.W<HDRPositionPicker>(3, 8);
    for (int r = 0; r < 3; ++r)
        b->SetPoints(1, 0.2f, 0.2f, 0.1f, 0.5f, 1, 0.1f * r, 0.5f, r);
    float three[256];
    b->CopyCurrentTable(three);
    // Preset 52 replaces the three sets with one ellipse in set 0 and zeros after it. The three
    // sets it replaced go to the clipboard.
    f.main.gradient = 52;
    f.W<QPushButton>(3, 13)->click();
    const float ellipse[8] = {2, 0.35f, 0.35f, 0.1f, 0.5f, 1, 0.5f, 0.5f};
    EXPECT_EQ(std::memcmp(f.chain.Operators()[1].parameters[2].pfValues, ellipse, sizeof(ellipse)), 0);
    for (int v = 8; v < 256; ++v)
        ASSERT_EQ(f.P(1, 2, v), 0.0f) << v;
    EXPECT_EQ(std::memcmp(f.dock->GeometryClipboard(), three, sizeof(three)), 0);

    // A result of -1 changes no set; a preset over no sets leaves the clipboard alone.
    f.main.gradient = -1;
    f.main.recalculations = 0;
    f.W<QPushButton>(3, 13)->click();
    EXPECT_EQ(std::memcmp(f.chain.Operators()[1].parameters[2].pfValues, ellipse, sizeof(ellipse)), 0);
    EXPECT_EQ(f.main.recalculations, 1);   // the holder's signal still went out once
    b->LoadPoints(false);
    b->EmitValueUpdated();
    float before[256];
    std::memcpy(before, f.dock->GeometryClipboard(), sizeof(before));
    // With no sets in the holder, a preset leaves the clipboard unchanged.
    f.main.gradient = 0;
    f.W<QPushButton>(3, 13)->click();
    EXPECT_EQ(std::memcmp(f.dock->GeometryClipboard(), before, sizeof(before)), 0);

    // Edit: preview mode switched on for the painter, back after an accepted edit.
    RuntimeState::SetPreviewMode(false);
    f.main.painterResult = 0;
    f.W<QPushButton>(3, 9)->click();
    EXPECT_EQ(f.main.painterHolder, b);
    EXPECT_EQ(f.main.painterTitle, QStringLiteral("Eins"));
    EXPECT_TRUE(RuntimeState::IsPreviewMode());   // cancelled: stays on
    RuntimeState::SetPreviewMode(false);
    f.main.painterResult = 1;
    f.W<QPushButton>(3, 9)->click();
    EXPECT_FALSE(RuntimeState::IsPreviewMode());
    EXPECT_EQ(f.main.previewToggles, 3);
    RuntimeState::SetPreviewMode(true);
}

// Each preset row index the gradient window returns writes the listed eight values into the first
// set of "Eins"'s geometry parameter.
TEST(GeometryButtons, PresetRows)
{
    struct Row { int index; float set[8]; };
    const Row rows[] = {
        {0, {1, 1, 1, 0.1f, 0.9f, 1, 0.5f, 0}}, {7, {1, 1, 1, 0.1f, 0.9f, 1, 0.5f, 1}},
        {16, {1, 1, 1, 0.3f, 0.5f, 1, 0, 0}}, {31, {1, 1, 1, 0.3f, 0.5f, 1, 1, 1}},
        {36, {2, 1, 0.2f, 0.1f, 0.8f, 1, 0.5f, 0.5f}}, {47, {2, 0.5f, 1, 0.1f, 0.8f, 1, 0.5f, 0.5f}},
        {52, {2, 0.35f, 0.35f, 0.1f, 0.5f, 1, 0.5f, 0.5f}}, {55, {2, 0.8f, 0.8f, 0.1f, 0.5f, 1, 0.5f, 0.5f}}};
    Fixture f;
    FakeOptions options;
    f.Build({3});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        f.main.gradient = r.index;
        f.W<QPushButton>(3, 13)->click();
        EXPECT_EQ(std::memcmp(f.chain.Operators()[0].parameters[2].pfValues, r.set, sizeof(r.set)), 0);
    }
}

// The texture slider runs from 900 to 950, so choosing 905 stores (905 - 900) / (950 - 900) = 0.1.
// It also requests one recalculation.
TEST(TextureButton, StoresTheChosenTexture)
{
    Fixture f;
    f.Build({2, 3});
    f.dock->selectOperator(0);
    f.main.texture = 905;
    f.main.recalculations = 0;
    f.W<QPushButton>(2, 3)->click();
    EXPECT_EQ(f.main.textureSlider, f.W<HDRSlider>(2, 2));
    EXPECT_EQ(f.W<HDRSlider>(2, 2)->GetValue(), 905);
    EXPECT_FLOAT_EQ(f.P(0, 0), 0.1f);
    EXPECT_EQ(f.main.recalculations, 1);
    // A texture button of another panel does nothing.
    f.dock->selectOperator(1);
    f.main.textureSlider = nullptr;
    f.W<QPushButton>(2, 3)->click();
    EXPECT_EQ(f.main.textureSlider, nullptr);
}

// With no chain bound, adding returns null and removing everything requests nothing.
TEST(StackFaults, UnknownOperatorsShortChainsAndNoChain)
{
    Fixture f;
    // No chain bound: nothing is added.
    EXPECT_EQ(f.dock->addNewOperator(f.dock->CatalogueItem(0)), nullptr);
    EXPECT_EQ(f.Stack()->count(), 0);
    f.dock->removeAllOperators();
    EXPECT_EQ(f.main.recalculations, 0);

    // An operator whose kernel is not in the catalogue has no panel. Its row shows the kernel key
    // and the "impossible" icon, copy returns null and reset leaves the chain as it is. Checking
    // and moving still work.
    SPPOperator unknown;
    unknown.sKernel = QStringLiteral("MP_calcPixelNotThere");
    unknown.uiKernelHash = SPPOperator::HashKernel(unknown.sKernel);
    unknown.AddParameter(SPPParameter(eSLIDER));
    f.chain.Operators().push_back(unknown);
    SPPOperator shortOne = f.dock->CatalogueOperators()[0];
    shortOne.AddParameter(SPPParameter(eSLIDER));   // "Alles" with its slider only
    f.chain.Operators().push_back(shortOne);
    f.dock->SetExpertModeTitle(&f.chain);
    EXPECT_EQ(f.dock->RowToOperatorIndex(0), -1);
    EXPECT_EQ(f.Stack()->item(0)->text(), QStringLiteral("MP_calcPixelNotThere"));
    EXPECT_EQ(f.Stack()->item(0)->data(Qt::UserRole + 1).toString(), QStringLiteral("Layer_xx_impossible"));
    EXPECT_EQ(f.dock->copyOperator(f.Stack()->item(0)), nullptr);
    f.dock->resetOperator(f.Stack()->item(0));
    EXPECT_EQ(f.chain.GetOperatorCount(), 2);
    f.Stack()->item(0)->setCheckState(Qt::Unchecked);   // still switched and moved
    EXPECT_FALSE(f.chain.Operators()[0].bActive);
    f.Stack()->MoveItem(f.Stack()->item(0), false);
    EXPECT_EQ(f.Keys(), QStringList({"MP_calcPixelRotate", "MP_calcPixelNotThere"}));

    // The short operator: edits past its parameters write nothing.
    f.dock->selectOperator(0);
    f.W<QDoubleSpinBox>(0, 1)->setValue(10.0);
    auto* holder = f.W<HDRPositionPicker>(0, 8);
    holder->SetPoints(1, 1, 1, 1, 1, 1, 1, 1, 0);
    holder->EmitValueUpdated();
    EXPECT_EQ(f.chain.Operators()[0].ParameterCount(), 1);
    f.W<HDRSlider>(0, 2)->SetValueSilent(10);
    emit f.W<HDRSlider>(0, 2)->valueUpdated();
    EXPECT_FLOAT_EQ(f.P(0, 0), 0.1f);
    // A reorder map that is no permutation of the chain is refused.
    _QListWidget::s_OrderIndices = {0, 0};
    f.dock->operatorOrderChanged();
    EXPECT_EQ(f.Keys(), QStringList({"MP_calcPixelRotate", "MP_calcPixelNotThere"}));
}

// While a calculation is running, an opacity edit is stored and marked changed at once, but its
// recalculation waits. The test polls for up to 100 × 5 ms after the flag clears.
TEST(StackFaults, OpacityDuringACalculationIsStoredAndRecalculatedAfterwards)
{
    Fixture f;
    f.Build({0});
    MP_UI_SetCalculationRunning(1);
    f.W<QDoubleSpinBox>(0, 1)->setValue(60.0);
    EXPECT_EQ(f.P(0, 5, 1), 60.0f);
    EXPECT_TRUE(f.chain.IsChanged());
    EXPECT_EQ(f.main.recalculations, 0);
    MP_UI_SetCalculationRunning(0);
    for (int i = 0; i < 100 && f.main.recalculations == 0; ++i)
        QTest::qWait(5);
    EXPECT_EQ(f.main.recalculations, 1);
}

TEST(ChosenFilterGroup, IconsResolve)
{
    // Every icon name the dock uses, including each "Layer_0N_lighten" with and without
    // "+selective", must resolve in the selected theme.
    Resources::selectIconTheme();
    QStringList names = {"HDRBrowser", "Play", "TextureSelect", "GeometryEdit", "GeometryCopy", "GeometryPaste",
                         "GeometryPreset", "GeometryDelete", "KontextMenuInactive", "KontextMenuActive",
                         "StacklistAllActive", "StacklistUptothis", "StacklistOnlythis", "StacklistAllInActive",
                         "KontextMenuDuplicate", "KontextMenuToDefault", "KontextMenuTop", "KontextMenuBottom",
                         "KontextMenuDelete", "KontextMenuDeleteAll", "RadiusDisplay", "Copy2Original",
                         "Layer_00_normal", "Layer_xx_impossible"};
    for (int i = 1; i <= 4; ++i)
        names << QStringLiteral("Layer_0%1_lighten").arg(i);
    for (int i = 0; i <= 4; ++i)
        names << (i == 0 ? QStringLiteral("Layer_00_normal") : QStringLiteral("Layer_0%1_lighten").arg(i)) +
                     QStringLiteral("+selective");
    for (const QString& name : names)
        EXPECT_FALSE(QIcon::fromTheme(name).isNull()) << name.toStdString();
}

TEST(ChosenFilterGroup, LookOfTheDock)
{
    Fixture f;
    f.Build({0, 3, 1});
    f.dock->selectOperator(0);
    f.dock->resize(282, 900);
    f.dock->show();
    // The stack and its pages are shown only in expert mode, so the button is clicked before
    // grabbing.
    f.dock->ExpertModeButton()->click();   // the stack and its pages belong to the expert mode
    QCoreApplication::processEvents();
    const QImage shot = f.Stack()->grab().toImage();
    EXPECT_EQ(shot.width(), 230);
    // Each row shows its category colour over the list's background: rows of different types differ.
    auto rowMean = [&shot](int row) {
        const int y = 2 + row * 18 + 9;
        qint64 sum[3] = {};
        for (int x = 60; x < 220; ++x) {
            const QColor c = shot.pixelColor(x, y);
            sum[0] += c.red(); sum[1] += c.green(); sum[2] += c.blue();
        }
        return QColor(int(sum[0] / 160), int(sum[1] / 160), int(sum[2] / 160));
    };
    // The three rows come from the geometry, enhance and mask types, so their colours must differ.
    EXPECT_NE(rowMean(0), rowMean(1));
    EXPECT_NE(rowMean(1), rowMean(2));
    EXPECT_NE(rowMean(0), rowMean(2));
    EXPECT_TRUE(f.dock->ParameterPages()->isVisible());
    EXPECT_EQ(f.W<HDRPositionPicker>(0, 4)->previewLabel()->size(), QSize(233, 233));
}

TEST(ChosenFilterGroup, ShippedTranslationsCoverPanelsAndStack)
{
    // Reads the compiled-in operator definitions and checks each shipped translation file against
    // them, then shows the same translator on a live dock.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/translations/");
    QDomDocument resource;
    {
        QFile file(COperatorCatalogue::ResourcePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(bool(resource.setContent(file.readAll())));
    }
    struct Lang { const char* file; const char* title; const char* caption; const char* removeAll; };
    const Lang langs[] = {{"hdrondrel_en_GB.qm", "selected filters (0/0)", "Strength", "remove all"},
                          {"hdrondrel_fr_FR.qm", "filtres choisis (0/0)", "Force", "tout supprimer"}};
    for (const Lang& l : langs) {
        SCOPED_TRACE(l.file);
        QTranslator translator;
        ASSERT_TRUE(translator.load(folder + QString::fromLatin1(l.file)));
        // Every caption, end text and tool tip of the compiled-in elements has a translation.
        const QDomNodeList ops = resource.documentElement().elementsByTagName(QStringLiteral("operator"));
        // Every non-empty name, low, high and tooltip attribute of every operator child element
        // must translate in the "PPOperators.xml" context.
        for (int i = 0; i < ops.size(); ++i)
            for (QDomElement e = ops.at(i).firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
                for (const char* attribute : {"name", "low", "high", "tooltip"}) {
                    const QString text = e.attribute(QString::fromLatin1(attribute));
                    if (!text.isEmpty()) {
                        EXPECT_FALSE(translator.translate("PPOperators.xml", text.toUtf8().constData()).isEmpty())
                            << text.toStdString();
                    }
                }
        // With the translator installed, a newly built dock shows the translated group title,
        // slider caption and remove-all action. The translator is removed before it goes out of
        // scope.
        QCoreApplication::installTranslator(&translator);
        {
            Fixture f;
            f.dock->SetExpertModeTitle(&f.chain);
            EXPECT_EQ(f.dock->StackGroup()->TitleLabel()->text(), QString::fromUtf8(l.title));
            EXPECT_EQ(f.W<HDRSlider>(0, 2)->Text(), QString::fromUtf8(l.caption));
            EXPECT_EQ(f.Stack()->Action(_QListWidget::eRemoveAll)->text(), QString::fromUtf8(l.removeAll));
        }
        QCoreApplication::removeTranslator(&translator);
    }
}
