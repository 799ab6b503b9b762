// The assistant groups of the post-processing dock: film types, grey conversion, colour tones, film grain and
// the optimiser, driven through their widgets with fake presets dock and main window.

#include "pipeline_test_support.h"
#include "post_processing.h"
#include "post_processing_dock.h"
#include "presets_dock_services.h"

#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/tests/test_doubles.h"
#include "common/user_paths.h"
#include "engine/core/mp_math.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "icon_theme.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Everything the fakes are asked, in order.
QStringList g_events;

// Plays the presets dock. It registers itself as PresetsDockServices' instance for its lifetime
// and logs each call into g_events, so tests can compare the exact order of stop, recalculation,
// grey and film-type requests. The grey factors are kept for checks, and -1 means they were never
// set.
class FakePresetsDock : public PresetsDockServices
{
public:
    FakePresetsDock() { setInstance(this); }
    // Unregistering on destruction keeps a later lookup from reaching a destroyed object.
    ~FakePresetsDock() override { setInstance(nullptr); }
    void StopPreviewCalculation() override { g_events << QStringLiteral("stop"); }
    void RecalculatePresets(bool onlySelected) override
    {
        // The dock's change step asks for the selected presets only, which ChangeStep expects as
        // "presets"; a "presets all" entry would fail those comparisons.
        g_events << (onlySelected ? QStringLiteral("presets") : QStringLiteral("presets all"));
    }
    void SetAllPresetsGreyScale(float a, float b) override
    {
        g_events << QStringLiteral("grey");
        greyA = a;
        greyB = b;
    }
    void SetAllPresetsFilmType(int filmType) override { g_events << QStringLiteral("film %1").arg(filmType); }
    float greyA = -1.0f;
    float greyB = -1.0f;
};

// Records each recalculation with the chain's flags at that moment and clears them, as a main run does.
class FakeMainWindow : public MainWindowServices
{
public:
    FakeMainWindow() { setInstance(this); }
    ~FakeMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(); }
    void updateCurrentPostProcessing() override
    {
        // An "update" only counts when the dock marked the chain both changed and tile-changed
        // before asking. Clearing both flags afterwards means every later update must set them
        // again, so a step that does not set them shows up as "update unflagged".
        const bool flagged = chain && chain->IsChanged() && chain->IsTileChanged();
        g_events << (flagged ? QStringLiteral("update") : QStringLiteral("update unflagged"));
        if (chain) {
            chain->SetChanged(false);
            chain->SetTileChanged(false);
        }
    }
    void AddUsage(const QString& id) override { usages << id; }
    // Setting workspace to false sends the optimizer reset test down its branch for another
    // workspace.
    bool isPostProcessingWorkspace() const override { return workspace; }

    CPostProcessing* chain = nullptr;
    QStringList usages;
    bool workspace = true;
};

// securityQueriesEnabled decides whether the optimizer reset asks for confirmation, and the tests
// flip safety per case.
class FakeOptions : public OptionsWindowServices
{
public:
    FakeOptions() { setInstance(this); }
    ~FakeOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 0; }
    bool securityQueriesEnabled() const override { return safety; }
    bool safety = true;
};

// A definition document with a single visible operator, kept minimal for building the dock.
const QString kDefinitions = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n"
    "<operator visible=\"1\" version=\"0\" name=\"Drehung\" kernel=\"MP_calcPixelRotate\" type=\"geometry\">"
    "<combo/><geometry/></operator>\n</operators>\n");

// A neutral entry, a separator row and two film types; film 2 has grain strength 0.3.
const QString kFilmTypes = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<filmtypes>\n"
    "<operator visible=\"1\" version=\"0\" name=\"Kein Film\"/>\n"
    "<operator visible=\"1\" version=\"0\" name=\"--Separator--\"/>\n"
    "<operator visible=\"1\" version=\"0\" name=\"Film Eins\" contrast=\"0.4\" grainstrength=\"0.5\"/>\n"
    "<operator visible=\"1\" version=\"0\" name=\"Film Zwei\" brightness=\"0.7\" grainstrength=\"0.3\"/>\n"
    "</filmtypes>\n");

// Creates the parent folders first so nested paths such as settings/filmtypes_zalmo.xml can be
// written into a fresh temporary folder. Returns false when the file cannot be opened.
bool WriteText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    return true;
}

// The dock over a fixture definition document, a current folder with the fixture film-type file (none when
// filmTypes is empty), its own HOME for optimizer.ini, and fakes installed.
class AssistantFixture
{
public:
    // The order matters. HOME and XDG_DATA_HOME point into m_home before UserPaths::userFolder is
    // created, so the optimizer file lands there. The definition file is set only for the
    // constructor and cleared afterwards. The film position is set to 1 before beforeDock runs, so
    // a test can change it before the dock reads it. Events and usages from construction are
    // cleared so each test sees only its own.
    explicit AssistantFixture(bool bindChain = true, const QString& filmTypes = kFilmTypes,
                              const std::function<void()>& beforeDock = {})
    {
        m_oldCurrent = QDir::currentPath();
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", QByteArray(m_home.path().toLocal8Bit()) + "/.local/share");
        QDir().mkpath(UserPaths::userFolder());
        // With an empty filmTypes no file is written, which is the case the missing-file test
        // relies on.
        if (!filmTypes.isEmpty())
            WriteText(m_current.filePath(QStringLiteral("settings/filmtypes_zalmo.xml")), filmTypes);
        QDir::setCurrent(m_current.path());
        WriteText(m_current.filePath(QStringLiteral("defs.xml")), kDefinitions);
        HDRPostProcessingDockWidget::SetDefinitionFile(m_current.filePath(QStringLiteral("defs.xml")));
        MP_UI_SetFilmTypePrePost(1);
        if (beforeDock)
            beforeDock();
        {
            // The dock prints while it is built; the capture keeps that out of the test output.
            StdoutCapture quiet;
            dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Post"));
        }
        HDRPostProcessingDockWidget::SetDefinitionFile(QString());
        // When bindChain is false, main.chain stays null, which changes what ChangeStep returns.
        if (bindChain) {
            dock->SetExpertModeTitle(&chain);
            main.chain = &chain;
        }
        g_events.clear();
        main.usages.clear();
    }
    ~AssistantFixture()
    {
        // The dock is destroyed first, while the working folder and HOME are still the fixture's.
        dock.reset();
        QDir::setCurrent(m_oldCurrent);
        qputenv("HOME", m_oldHome);
        qputenv("XDG_DATA_HOME", QByteArray(m_oldHome) + "/.local/share");
        // Puts the film position back to 1 for the next fixture.
        MP_UI_SetFilmTypePrePost(1);
        g_events.clear();
    }

    // Returns nullptr after recording a failure; the ASSERT macros cannot be used in a function
    // that returns a value.
    template <typename T> T* Find(const QString& name) const
    {
        T* widget = dock->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QPushButton* Button(const QString& name) const { return Find<QPushButton>(name); }
    HDRSlider* Slider(const QString& name) const { return Find<HDRSlider>(name); }
    // Moves a slider as the user does: the control announces the new value.
    static void Move(HDRSlider* slider, int value) { slider->InnerSlider()->setValue(value); }
    // optimizer.ini lives under the fixture's HOME, so each test starts without learned trends.
    QString OptimizerFile() const { return UserPaths::userFolder() + QStringLiteral("optimizer.ini"); }

    // The events of one ordinary change: stop the preview, update the main chain, then recalculate
    // the selected presets. Without a bound chain the dock leaves out the main-window update
    // altogether, as the film-type test without a chain shows, so an "update unflagged" entry
    // would not match.
    QStringList ChangeStep() const
    {
        return main.chain ? QStringList{"stop", "update", "presets"} : QStringList{"stop", "presets"};
    }

private:
    QTemporaryDir m_current;
    QTemporaryDir m_home;
    QString m_oldCurrent;
    QByteArray m_oldHome;

public:
    // The fakes are declared before dock, so they exist when the dock is built and are destroyed
    // only after it.
    FakeMainWindow main;
    FakePresetsDock presets;
    CPostProcessing chain;
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
};

// ---- The freshly built dock --------------------------------------------------------------------------------

TEST(DockAssistants, FreshDockReportsTheAsBuiltValues)
{
    // Fields without a literal check are compared with a default-built SPostProcessingDockValues,
    // so the test follows whatever those defaults are.
    AssistantFixture f;
    const SPostProcessingDockValues v = f.dock->Values();
    const SPostProcessingDockValues built;
    EXPECT_EQ(v.fSpectrum, built.fSpectrum);
    EXPECT_EQ(v.iGreyColourSpace, 1);
    EXPECT_FLOAT_EQ(v.fGreyValueA, 0.5f);
    EXPECT_FLOAT_EQ(v.fGreyValueB, 0.0f);
    EXPECT_EQ(v.iFilmType, 0);
    EXPECT_FLOAT_EQ(v.fFilmIntensity, 1.0f);
    EXPECT_FLOAT_EQ(v.fFilmGraining, 0.2f);
    EXPECT_EQ(v.iColourTone, 0);
    EXPECT_FLOAT_EQ(v.fToneOpacity, 0.0f);
    EXPECT_FLOAT_EQ(v.fToneSaturation, 0.0f);
    EXPECT_FLOAT_EQ(v.fToneAngle, 0.0f);
    EXPECT_FALSE(v.bNaturalGrain);
    EXPECT_EQ(v.iNaturalGrainForm, 0);
    EXPECT_FLOAT_EQ(v.fNaturalGrainRandom, 0.5f);
    EXPECT_FLOAT_EQ(v.fNaturalGrainIso, built.fNaturalGrainIso);
    EXPECT_FLOAT_EQ(v.fNaturalGrainSize, built.fNaturalGrainSize);
    EXPECT_EQ(v.iNaturalGrainArea, 0);
    EXPECT_FALSE(v.bFractalGrain);
    EXPECT_FLOAT_EQ(v.fFractalGrainIso, built.fFractalGrainIso);
    EXPECT_FLOAT_EQ(v.fFractalGrainRandom, 0.5f);
    EXPECT_FLOAT_EQ(v.fFractalGrainQuality, 0.5f);
    EXPECT_EQ(v.bOptimizerCorrection, built.bOptimizerCorrection);
    EXPECT_EQ(v.fDenoiseTrend, 0.0f);
    EXPECT_EQ(v.fGammaTrend, 0.0f);
    EXPECT_EQ(v.fContrastTrend, 0.0f);
    EXPECT_EQ(v.fSharpenTrend, 0.0f);
    EXPECT_FLOAT_EQ(v.fOptimizerOpacity, 1.0f);
    EXPECT_EQ(v.iOptimizationType, 0);
    EXPECT_FLOAT_EQ(v.fLuminanceBlendIntensity, 0.0f);
    EXPECT_EQ(v.iLuminanceBlendMethod, 0);
    // The binding handed the chain the dock's colour filter and film type.
    EXPECT_FLOAT_EQ(f.chain.GetFactorA(), 0.5f);
    EXPECT_FLOAT_EQ(f.chain.GetFactorB(), 0.0f);
    // GetFlags carries the film type: it is 2 after row 3 is chosen and 0 after the reset in the
    // film-type tests.
    EXPECT_EQ(f.chain.GetFlags(), 0);
}

TEST(DockAssistants, EachGroupIs254WideAndTheDockIsThePipelinesSource)
{
    AssistantFixture f;
    for (const char* name : {"m_pFilmTypGroupBox", "m_pGreyConversionGroupBox", "m_pColorTonesGroupBox",
                             "m_pGrainGroupBox", "m_pOptimizerGroupBox"}) {
        QGroupBox* group = f.Find<QGroupBox>(QString::fromLatin1(name));
        ASSERT_NE(group, nullptr);
        // Equal minimum and maximum widths pin each group at 254.
        EXPECT_EQ(group->minimumWidth(), 254) << name;
        EXPECT_EQ(group->maximumWidth(), 254) << name;
    }
    // The dock registers as the pipeline's source, and CurrentFilmTypeTable hands out the dock's
    // own table; destroying the dock clears the registration.
    EXPECT_EQ(PostProcessingDockServices::instance(), f.dock.get());
    EXPECT_EQ(&CurrentFilmTypeTable(), &f.dock->FilmTypes());
    f.dock.reset();
    EXPECT_EQ(PostProcessingDockServices::instance(), nullptr);
}

TEST(DockAssistants, ButtonIconsResolveInTheTheme)
{
    // The theme is chosen before the dock exists, so its buttons look their icons up in it.
    Resources::selectIconTheme();
    AssistantFixture f;
    QStringList missing;
    for (QPushButton* button : f.dock->findChildren<QPushButton*>()) {
        const QString name = button->objectName();
        // Unnamed buttons and the two all-on/all-off buttons carry no icon and are left out; only
        // buttons with an assistant-group prefix are checked.
        const bool iconless = name.isEmpty() || name == QLatin1String("m_pOptimizeAllActiveButton") ||
                              name == QLatin1String("m_pOptimizeAllInActiveButton");
        const bool assistant = name.startsWith(QLatin1String("m_pFilmTyp")) ||
                               name.startsWith(QLatin1String("m_pGreyColorSpace")) ||
                               name.startsWith(QLatin1String("m_pColor")) || name.startsWith(QLatin1String("m_pGrain")) ||
                               name.startsWith(QLatin1String("m_pOptimize"));
        if (assistant && !iconless && button->icon().isNull())
            missing << name;
    }
    // Missing names are gathered so all of them are reported at once.
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

// ---- Film types ----------------------------------------------------------------------------------------------

TEST(DockFilmTypes, ComboHoldsTheFileRowsAndStartsNeutral)
{
    AssistantFixture f;
    auto* combo = f.Find<GUI::CComboBox>(QStringLiteral("m_pFilmTypComboBox"));
    ASSERT_NE(combo, nullptr);
    // Four rows come from four operator elements, and the separator element becomes a separator
    // row.
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Kein Film"));
    // The item data skips the separator: rows 0, 2 and 3 carry 0, 1 and 2. The same numbers index
    // FilmTypes().entries, so entries[1] is Film Eins and entries[2] is Film Zwei.
    EXPECT_EQ(combo->itemData(0).toInt(), 0);
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(combo->itemData(1, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("separator"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Film Eins"));
    EXPECT_EQ(combo->itemData(2).toInt(), 1);
    EXPECT_EQ(combo->itemData(3).toInt(), 2);
    EXPECT_EQ(combo->maxVisibleItems(), 70);
    EXPECT_EQ(combo->height(), 26);
    EXPECT_EQ(combo->currentIndex(), 0);
    // Filling the combo must not fire the change slot; if it did, "film 0" and a change step would
    // be logged.
    EXPECT_TRUE(g_events.isEmpty()) << "filling the combo ran the slot";

    // iCount is 3: the neutral entry and the two films, without the separator.
    EXPECT_EQ(f.dock->FilmTypes().iCount, 3);
    EXPECT_FLOAT_EQ(f.dock->FilmTypes().entries[2].brightness, 0.7f);
    EXPECT_FLOAT_EQ(f.dock->FilmTypes().entries[1].contrast, 0.4f);

    EXPECT_TRUE(f.Slider(QStringLiteral("m_pFilmTypIntensitySlider"))->isHidden());
    EXPECT_TRUE(f.Slider(QStringLiteral("m_pFilmTypGrainingSlider"))->isHidden());
    EXPECT_FALSE(f.Button(QStringLiteral("m_pFilmTypResetButton"))->isEnabled());
    EXPECT_TRUE(f.Button(QStringLiteral("m_pFilmTypPostButton"))->isHidden());
    EXPECT_FALSE(f.Button(QStringLiteral("m_pFilmTypPreButton"))->isChecked());   // the engine starts after
}

TEST(DockFilmTypes, BeforeButtonShowsTheEnginePosition)
{
    // beforeDock runs after the fixture sets position 1, so 0 is what the dock reads.
    AssistantFixture f(true, kFilmTypes, [] { MP_UI_SetFilmTypePrePost(0); });
    EXPECT_TRUE(f.Button(QStringLiteral("m_pFilmTypPreButton"))->isChecked());
}

TEST(DockFilmTypes, MissingFileLeavesTheComboEmpty)
{
    // An empty filmTypes writes no file.
    AssistantFixture f(true, QString());
    EXPECT_EQ(f.Find<GUI::CComboBox>(QStringLiteral("m_pFilmTypComboBox"))->count(), 0);
    EXPECT_EQ(f.dock->CurrentFilmType(), 0);
    EXPECT_EQ(f.dock->FilmTypes().iCount, 0);
}

TEST(DockFilmTypes, ChoosingAFilmTypeShowsItsSlidersAndReachesChainAndPresets)
{
    AssistantFixture f;
    auto* combo = f.Find<GUI::CComboBox>(QStringLiteral("m_pFilmTypComboBox"));
    HDRSlider* intensity = f.Slider(QStringLiteral("m_pFilmTypIntensitySlider"));
    HDRSlider* graining = f.Slider(QStringLiteral("m_pFilmTypGrainingSlider"));
    // The intensity is moved first to show that choosing a film puts it back to 100.
    intensity->SetValueRel(0.4f);

    combo->setCurrentIndex(3);
    EXPECT_EQ(f.dock->CurrentFilmType(), 2);
    EXPECT_FALSE(intensity->isHidden());
    EXPECT_FALSE(graining->isHidden());
    EXPECT_EQ(intensity->GetValue(), 100);
    // The graining default and value come from the film's grainstrength of 0.3, which is 30 on the
    // slider.
    EXPECT_EQ(graining->GetDefaultValue(), 30);
    EXPECT_EQ(graining->GetValue(), 30);
    EXPECT_FLOAT_EQ(graining->GetValueRel(), 0.3f);
    EXPECT_TRUE(f.Button(QStringLiteral("m_pFilmTypResetButton"))->isEnabled());
    EXPECT_EQ(f.chain.GetFlags(), 2);
    // The film type reaches the presets before the change step runs.
    EXPECT_EQ(g_events, (QStringList{"film 2", "stop", "update", "presets"}));

    const SPostProcessingDockValues v = f.dock->Values();
    EXPECT_EQ(v.iFilmType, 2);
    EXPECT_FLOAT_EQ(v.fFilmIntensity, 1.0f);
    EXPECT_FLOAT_EQ(v.fFilmGraining, 0.3f);

    // Back to the neutral row through the reset button: one change.
    g_events.clear();
    // The reset goes through the combo, so one change is logged, not two.
    f.Button(QStringLiteral("m_pFilmTypResetButton"))->click();
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_TRUE(intensity->isHidden());
    EXPECT_TRUE(graining->isHidden());
    EXPECT_FALSE(f.Button(QStringLiteral("m_pFilmTypResetButton"))->isEnabled());
    EXPECT_EQ(f.chain.GetFlags(), 0);
    EXPECT_EQ(g_events, (QStringList{"film 0", "stop", "update", "presets"}));
}

TEST(DockFilmTypes, WithoutAChainThePresetsStillHearOfTheChange)
{
    AssistantFixture f(false);
    f.Find<GUI::CComboBox>(QStringLiteral("m_pFilmTypComboBox"))->setCurrentIndex(2);
    // With no chain there is no main-window update at all.
    EXPECT_EQ(g_events, (QStringList{"film 1", "stop", "presets"}));
}

TEST(DockFilmTypes, SlidersRunTheChangeStepWithoutTouchingTheChainsFilm)
{
    AssistantFixture f;
    f.Find<GUI::CComboBox>(QStringLiteral("m_pFilmTypComboBox"))->setCurrentIndex(2);
    g_events.clear();
    // No film row here has the value 7, so it shows whether the sliders rewrite the chain's film.
    // Each move logs one change step, and 60 and 80 read back as 0.6 and 0.8.
    f.chain.SetFlags(7);   // a value only the combo writes
    AssistantFixture::Move(f.Slider(QStringLiteral("m_pFilmTypIntensitySlider")), 60);
    AssistantFixture::Move(f.Slider(QStringLiteral("m_pFilmTypGrainingSlider")), 80);
    EXPECT_EQ(g_events, f.ChangeStep() + f.ChangeStep());
    EXPECT_EQ(f.chain.GetFlags(), 7);
    EXPECT_FLOAT_EQ(f.dock->Values().fFilmIntensity, 0.6f);
    EXPECT_FLOAT_EQ(f.dock->Values().fFilmGraining, 0.8f);
}

// Without a film, the position buttons only flip the engine setting. The before button toggles
// between 0 and 1 on each click, and the after button mirrors it.
TEST(DockFilmTypes, BeforeButtonSetsThePositionAndRecalculatesOnlyWithAFilm)
{
    AssistantFixture f;
    QPushButton* before = f.Button(QStringLiteral("m_pFilmTypPreButton"));
    QPushButton* after = f.Button(QStringLiteral("m_pFilmTypPostButton"));
    before->click();
    EXPECT_EQ(MP_UI_GetFilmTypePrePost(), 0);
    EXPECT_FALSE(after->isChecked());
    EXPECT_TRUE(g_events.isEmpty());
    before->click();
    EXPECT_EQ(MP_UI_GetFilmTypePrePost(), 1);
    EXPECT_TRUE(after->isChecked());
    EXPECT_TRUE(g_events.isEmpty());

    f.Find<GUI::CComboBox>(QStringLiteral("m_pFilmTypComboBox"))->setCurrentIndex(2);
    g_events.clear();
    // With film 1 chosen, the same click recalculates once.
    before->click();
    EXPECT_EQ(MP_UI_GetFilmTypePrePost(), 0);
    EXPECT_EQ(g_events, f.ChangeStep());
}

// ---- Grey conversion -------------------------------------------------------------------------------------------

TEST(DockGreyConversion, ColourSpaceButtonsBehaveAsARadioGroup)
{
    AssistantFixture f;
    // Buttons m_pGreyColorSpace1..4 map to colour spaces 1..4.
    QPushButton* spaces[4];
    for (int i = 0; i < 4; ++i)
        spaces[i] = f.Button(QStringLiteral("m_pGreyColorSpace%1").arg(i + 1));

    // Clicking the button that is already checked keeps it checked and logs nothing.
    spaces[0]->click();   // the checked one
    EXPECT_TRUE(spaces[0]->isChecked());
    EXPECT_TRUE(g_events.isEmpty());

    spaces[2]->click();
    EXPECT_EQ(g_events, f.ChangeStep());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(spaces[i]->isChecked(), i == 2) << i;
    EXPECT_EQ(f.dock->GreyColourSpace(), 3);
    EXPECT_EQ(f.dock->Values().iGreyColourSpace, 3);

    // The highest checked button wins.
    const struct { bool checked[4]; int space; } cases[] = {
        {{true, false, false, true}, 4}, {{false, true, true, false}, 3}, {{true, true, false, false}, 2},
        {{false, false, false, false}, 1}};
    // setChecked from code reaches states that clicks cannot. GreyColourSpace then reports the
    // highest checked button, or 1 when none is checked.
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i)
            spaces[i]->setChecked(c.checked[i]);
        EXPECT_EQ(f.dock->GreyColourSpace(), c.space);
    }
}

TEST(DockGreyConversion, SpectrumToggleResetAndValues)
{
    AssistantFixture f;
    QPushButton* toggle = f.Button(QStringLiteral("m_pColorSpectrum"));
    QPushButton* reset = f.Button(QStringLiteral("m_pColorSpectrumResetButton"));
    const char* names[8] = {"Red", "Orange", "Yellow", "Green", "Cyan", "Blue", "Purple", "Magenta"};
    HDRSlider* bands[8];
    for (int i = 0; i < 8; ++i)
        bands[i] = f.Slider(QStringLiteral("m_pColorSpectrumSlider%1").arg(names[i]));

    for (HDRSlider* band : bands)
        EXPECT_TRUE(band->isHidden());
    // The toggle shows the eight bands and counts as a change.
    toggle->click();
    for (HDRSlider* band : bands)
        EXPECT_FALSE(band->isHidden());
    EXPECT_EQ(f.main.usages, QStringList{"0490_ColorSpectrumButton"});
    EXPECT_EQ(g_events, f.ChangeStep());

    // Each band reports its own value in its own place, with its own usage id.
    f.main.usages.clear();
    // The bands move to -90, -65 and so on up to 85, and read back as (v + 100) / 200: red at -90
    // gives 10/200 = 0.05, magenta at 85 gives 185/200 = 0.925.
    for (int i = 0; i < 8; ++i)
        AssistantFixture::Move(bands[i], -90 + 25 * i);
    const QStringList usages{"0492_ColorSpectrumRed",   "0493_ColorSpectrumOrange", "0494_ColorSpectrumYellow",
                             "0495_ColorSpectrumGreen", "0496_ColorSpectrumCyan",   "0497_ColorSpectrumBlue",
                             "0498_ColorSpectrumPurple", "0499_ColorSpectrumMagenta"};
    EXPECT_EQ(f.main.usages, usages);
    toggle->click();   // hidden, still reported
    const SPostProcessingDockValues v = f.dock->Values();
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(v.fSpectrum[i], (10.0f + 25.0f * i) / 200.0f) << names[i];

    // +10 on red alone enables the reset, back to 0 disables it.
    f.Button(QStringLiteral("m_pColorSpectrumResetButton"))->click();
    // The reset click zeroes the bands and disables itself.
    EXPECT_FALSE(reset->isEnabled());
    AssistantFixture::Move(bands[0], 10);
    EXPECT_TRUE(reset->isEnabled());
    AssistantFixture::Move(bands[0], 0);
    EXPECT_FALSE(reset->isEnabled());

    // The reset returns all eight silently, unchecks the toggle and hides them.
    toggle->click();
    // The bands return to zero without usages or changes of their own, leaving one reset usage and
    // one change step.
    AssistantFixture::Move(bands[5], -30);
    g_events.clear();
    f.main.usages.clear();
    reset->click();
    EXPECT_EQ(f.main.usages, QStringList{"0491_ColorSpectrumReset"});
    EXPECT_EQ(g_events, f.ChangeStep());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(reset->isEnabled());
    for (HDRSlider* band : bands) {
        EXPECT_EQ(band->GetValue(), 0);
        EXPECT_TRUE(band->isHidden());
    }
}

TEST(DockGreyConversion, ColourFilterButtons)
{
    // Each button sets hue and intensity. White and the reset give hue 180 with intensity 0 and
    // leave the reset disabled; every colour gives intensity 100 and enables it.
    const struct { const char* button; const char* usage; int hue; int intensity; bool reset; } cases[] = {
        {"m_pColorFilterButton4", "0474_ColorFilterGreen", 120, 100, true},
        {"m_pColorFilterResetButton", "0478_ColorFilterReset", 180, 0, false},
        {"m_pColorFilterButton1", "0471_ColorFilterRed", 0, 100, true},
        {"m_pColorFilterButton0", "0470_ColorFilterWhite", 180, 0, false},
        {"m_pColorFilterButton2", "0472_ColorFilterOrange", 30, 100, true},
        {"m_pColorFilterButton3", "0473_ColorFilterYellow", 60, 100, true},
        {"m_pColorFilterButton5", "0475_ColorFilterCyan", 180, 100, true},
        {"m_pColorFilterButton6", "0476_ColorFilterBlue", 240, 100, true},
        {"m_pColorFilterButton7", "0477_ColorFilterPurple", 300, 100, true},
    };
    AssistantFixture f;
    HDRSlider* hue = f.Slider(QStringLiteral("m_pGreyScaleColorSlider"));
    HDRSlider* intensity = f.Slider(QStringLiteral("m_pGreyScaleIntensitySlider"));
    QPushButton* reset = f.Button(QStringLiteral("m_pColorFilterResetButton"));
    for (const auto& c : cases) {
        g_events.clear();
        f.main.usages.clear();
        QPushButton* button = f.Button(QString::fromLatin1(c.button));
        button->setEnabled(true);   // the reset button is disabled while the filter is neutral
        button->click();
        EXPECT_EQ(hue->GetValue(), c.hue) << c.button;
        EXPECT_EQ(intensity->GetValue(), c.intensity) << c.button;
        EXPECT_EQ(reset->isEnabled(), c.reset) << c.button;
        EXPECT_EQ(f.main.usages, QStringList{QString::fromLatin1(c.usage)}) << c.button;
        // Each click sends the grey factors to the presets before the change step. The presets,
        // the chain and Values all receive the sliders' relative positions.
        EXPECT_EQ(g_events, QStringList{"grey"} + f.ChangeStep()) << c.button;
        EXPECT_FLOAT_EQ(f.presets.greyA, hue->GetValueRel());
        EXPECT_FLOAT_EQ(f.presets.greyB, intensity->GetValueRel());
        EXPECT_FLOAT_EQ(f.chain.GetFactorA(), hue->GetValueRel());
        EXPECT_FLOAT_EQ(f.chain.GetFactorB(), intensity->GetValueRel());
        EXPECT_FLOAT_EQ(f.dock->Values().fGreyValueA, hue->GetValueRel());
        EXPECT_FLOAT_EQ(f.dock->Values().fGreyValueB, intensity->GetValueRel());
    }
}

TEST(DockGreyConversion, HueAndIntensitySlidersPassTheFilterOn)
{
    AssistantFixture f;
    // Each slider move records its usage, sends the grey factors and runs a change step; 90 and
    // 150 arrive at the chain as 0.25 and 0.5.
    AssistantFixture::Move(f.Slider(QStringLiteral("m_pGreyScaleColorSlider")), 90);
    AssistantFixture::Move(f.Slider(QStringLiteral("m_pGreyScaleIntensitySlider")), 150);
    EXPECT_EQ(f.main.usages, (QStringList{"0479_ColorFilterColor", "0480_ColorFilterIntensity"}));
    EXPECT_EQ(g_events, QStringList{"grey"} + f.ChangeStep() + QStringList{"grey"} + f.ChangeStep());
    EXPECT_FLOAT_EQ(f.chain.GetFactorA(), 0.25f);
    EXPECT_FLOAT_EQ(f.chain.GetFactorB(), 0.5f);
    EXPECT_TRUE(f.Button(QStringLiteral("m_pColorFilterResetButton"))->isEnabled());
}

// ---- Colour tones ------------------------------------------------------------------------------------------------

TEST(DockColourTones, ToneButtonsSetTheirValues)
{
    // Per tone button 1..8: opacity, saturation, angle. Values reports them as /100, /100 and
    // /360.
    const int table[8][3] = {{50, 50, 20}, {80, 80, 220}, {50, 40, 90}, {50, 60, 180},
                             {40, 60, 140}, {60, 30, 270}, {50, 40, 60}, {50, 40, 10}};
    AssistantFixture f;
    HDRSlider* opacity = f.Slider(QStringLiteral("m_pColorTonesOpacitySlider"));
    HDRSlider* saturation = f.Slider(QStringLiteral("m_pColorTonesSaturationSlider"));
    HDRSlider* angle = f.Slider(QStringLiteral("m_pColorTonesAngleSlider"));
    QPushButton* reset = f.Button(QStringLiteral("m_pColorTonesResetButton"));
    EXPECT_EQ(f.dock->ColourToneType(), 0);
    EXPECT_TRUE(opacity->isHidden());
    EXPECT_FALSE(reset->isEnabled());

    for (int tone = 1; tone <= 8; ++tone) {
        g_events.clear();
        f.main.usages.clear();
        f.Button(QStringLiteral("m_pColorTonesButton%1").arg(tone))->click();
        EXPECT_EQ(opacity->GetValue(), table[tone - 1][0]) << tone;
        EXPECT_EQ(saturation->GetValue(), table[tone - 1][1]) << tone;
        EXPECT_EQ(angle->GetValue(), table[tone - 1][2]) << tone;
        for (HDRSlider* s : {opacity, saturation, angle}) {
            // Each tone also makes its values the sliders' defaults.
            EXPECT_EQ(s->GetDefaultValue(), s->GetValue()) << tone;
            EXPECT_FALSE(s->isHidden()) << tone;
        }
        // The tone buttons are exclusive.
        for (int other = 1; other <= 8; ++other)
            EXPECT_EQ(f.Button(QStringLiteral("m_pColorTonesButton%1").arg(other))->isChecked(), other == tone);
        EXPECT_TRUE(reset->isEnabled());
        EXPECT_EQ(f.main.usages, QStringList{"0416_ColorTonesButton"});
        EXPECT_EQ(g_events, f.ChangeStep());
        const SPostProcessingDockValues v = f.dock->Values();
        EXPECT_EQ(v.iColourTone, tone);
        EXPECT_FLOAT_EQ(v.fToneOpacity, table[tone - 1][0] / 100.0f);
        EXPECT_FLOAT_EQ(v.fToneSaturation, table[tone - 1][1] / 100.0f);
        EXPECT_FLOAT_EQ(v.fToneAngle, table[tone - 1][2] / 360.0f);
    }

    // The checked tone clicked again stays checked and gets its values back.
    AssistantFixture::Move(opacity, 90);
    // Opacity was moved to 90; clicking the checked tone 8 again brings back its 50.
    f.Button(QStringLiteral("m_pColorTonesButton8"))->click();
    EXPECT_TRUE(f.Button(QStringLiteral("m_pColorTonesButton8"))->isChecked());
    EXPECT_EQ(opacity->GetValue(), 50);

    g_events.clear();
    f.main.usages.clear();
    reset->click();
    EXPECT_EQ(f.dock->ColourToneType(), 0);
    for (HDRSlider* s : {opacity, saturation, angle}) {
        EXPECT_EQ(s->GetValue(), 0);
        EXPECT_TRUE(s->isHidden());
    }
    EXPECT_FALSE(reset->isEnabled());
    EXPECT_EQ(f.main.usages, QStringList{"0417_ColorTonesReset"});
    EXPECT_EQ(g_events, f.ChangeStep());
}

// The project reset takes the tones away without a recalculation of its own and without a usage.
TEST(DockColourTones, ResetForTheProjectResetLeavesNoTone)
{
    AssistantFixture f;
    f.Button(QStringLiteral("m_pColorTonesButton4"))->click();
    ASSERT_EQ(f.dock->ColourToneType(), 4);
    g_events.clear();
    f.main.usages.clear();
    // The project reset zeroes the values and defaults, hides the sliders and disables the reset,
    // with no usage and no events.
    f.dock->ResetColourTones();
    EXPECT_EQ(f.dock->ColourToneType(), 0);
    EXPECT_FLOAT_EQ(f.dock->Values().fToneOpacity, 0.0f);
    for (const char* name : {"m_pColorTonesOpacitySlider", "m_pColorTonesSaturationSlider", "m_pColorTonesAngleSlider"}) {
        HDRSlider* slider = f.Slider(QString::fromLatin1(name));
        EXPECT_EQ(slider->GetValue(), 0) << name;
        EXPECT_EQ(slider->GetDefaultValue(), 0) << name;
        EXPECT_TRUE(slider->isHidden()) << name;
    }
    EXPECT_FALSE(f.Button(QStringLiteral("m_pColorTonesResetButton"))->isEnabled());
    EXPECT_TRUE(f.main.usages.isEmpty());
    EXPECT_TRUE(g_events.isEmpty());
}

TEST(DockColourTones, SaturationGrooveFollowsTheAngle)
{
    AssistantFixture f;
    HDRSlider* saturation = f.Slider(QStringLiteral("m_pColorTonesSaturationSlider"));
    HDRSlider* angle = f.Slider(QStringLiteral("m_pColorTonesAngleSlider"));
    // The saturation groove gradient is built from the angle and is rewritten whenever the angle
    // changes.
    EXPECT_TRUE(saturation->InnerSlider()->styleSheet().contains("stop:0.0 #959292, stop:1.0 #fc1818"))
        << saturation->InnerSlider()->styleSheet().toStdString();
    f.Button(QStringLiteral("m_pColorTonesButton4"))->click();   // angle 180
    EXPECT_EQ(angle->GetValue(), 180);
    EXPECT_TRUE(saturation->InnerSlider()->styleSheet().contains("stop:0.0 #909494, stop:1.0 #11b3b3"))
        << saturation->InnerSlider()->styleSheet().toStdString();

    // The dock's tone colours are those of the angle slider.
    float r1, g1, b1, r2, g2, b2;
    // At angle 180 the two tone colours are (0.1, 1, 1) and (1, 0.1, 0.1).
    f.dock->ColourSpectrumValues(&r1, &g1, &b1, &r2, &g2, &b2);
    EXPECT_FLOAT_EQ(r1, 0.1f);
    EXPECT_FLOAT_EQ(g1, 1.0f);
    EXPECT_FLOAT_EQ(b1, 1.0f);
    EXPECT_FLOAT_EQ(r2, 1.0f);
    EXPECT_FLOAT_EQ(g2, 0.1f);
    EXPECT_FLOAT_EQ(b2, 0.1f);

    // A slider move keeps the tone and runs the change step.
    g_events.clear();
    // An angle move keeps the tone, runs one change step and gives the groove a different end
    // colour.
    AssistantFixture::Move(angle, 90);
    EXPECT_EQ(g_events, f.ChangeStep());
    EXPECT_TRUE(saturation->InnerSlider()->styleSheet().contains("stop:1.0 #"));
    EXPECT_FALSE(saturation->InnerSlider()->styleSheet().contains("#11b3b3"));
}

// ---- Film grain ----------------------------------------------------------------------------------------------

TEST(DockGrain, StartsOffWithItsDefaults)
{
    AssistantFixture f;
    EXPECT_FLOAT_EQ(f.dock->GrainAnalogRandomValue(), 0.5f);
    EXPECT_FLOAT_EQ(f.dock->GrainFraktalRandomValue(), 0.5f);
    // ISO 100 against a top of 6400 gives 1/64 as a relative value; the fractal ISO of 200 gives
    // 1/32.
    EXPECT_EQ(f.Slider(QStringLiteral("m_pGrainAnalogISOSlider"))->GetValue(), 100);
    EXPECT_EQ(f.Slider(QStringLiteral("m_pGrainAnalogISOSlider"))->maximum(), 6400);
    EXPECT_FLOAT_EQ(f.Slider(QStringLiteral("m_pGrainAnalogISOSlider"))->GetValueRel(), 1.0f / 64.0f);
    EXPECT_EQ(f.Slider(QStringLiteral("m_pGrainAnalogSizeSlider"))->GetValue(), 10);
    EXPECT_EQ(f.Slider(QStringLiteral("m_pGrainFraktalISOSlider"))->GetValue(), 200);
    EXPECT_FLOAT_EQ(f.Slider(QStringLiteral("m_pGrainFraktalISOSlider"))->GetValueRel(), 1.0f / 32.0f);
    EXPECT_EQ(f.Slider(QStringLiteral("m_pGrainFraktalIterationSlider"))->GetValue(), 50);
    EXPECT_TRUE(f.Button(QStringLiteral("m_pGrainAnalogFormButton1"))->isChecked());
    EXPECT_TRUE(f.Button(QStringLiteral("m_pGrainAnalogMaskButton1"))->isChecked());
    // While grain is off, its reset and random buttons are disabled and its forms, masks and
    // sliders are hidden.
    for (const char* name : {"m_pGrainAnalogResetButton", "m_pGrainFraktalResetButton", "m_pGrainAnalogRandomButton",
                             "m_pGrainFraktalRandomButton"})
        EXPECT_FALSE(f.Button(QString::fromLatin1(name))->isEnabled()) << name;
    for (const char* name : {"m_pGrainAnalogFormButton1", "m_pGrainAnalogMaskButton4"})
        EXPECT_TRUE(f.Button(QString::fromLatin1(name))->isHidden()) << name;
    for (const char* name : {"m_pGrainAnalogISOSlider", "m_pGrainAnalogSizeSlider", "m_pGrainFraktalISOSlider",
                             "m_pGrainFraktalIterationSlider"})
        EXPECT_TRUE(f.Slider(QString::fromLatin1(name))->isHidden()) << name;
}

TEST(DockGrain, ControlsFollowTheirState)
{
    AssistantFixture f;
    QPushButton* natural = f.Button(QStringLiteral("m_pGrainAnalogButton"));
    QPushButton* naturalReset = f.Button(QStringLiteral("m_pGrainAnalogResetButton"));
    QPushButton* fractal = f.Button(QStringLiteral("m_pGrainFraktalButton"));
    QPushButton* fractalReset = f.Button(QStringLiteral("m_pGrainFraktalResetButton"));
    HDRSlider* iso = f.Slider(QStringLiteral("m_pGrainAnalogISOSlider"));
    HDRSlider* fractalIso = f.Slider(QStringLiteral("m_pGrainFraktalISOSlider"));

    natural->click();
    // Switching natural grain on enables random and reset, shows the form and mask buttons and the
    // sliders, and hides the form label.
    EXPECT_TRUE(f.Button(QStringLiteral("m_pGrainAnalogRandomButton"))->isEnabled());
    EXPECT_FALSE(f.Button(QStringLiteral("m_pGrainAnalogFormButton3"))->isHidden());
    EXPECT_FALSE(f.Button(QStringLiteral("m_pGrainAnalogMaskButton2"))->isHidden());
    EXPECT_FALSE(iso->isHidden());
    EXPECT_FALSE(f.Slider(QStringLiteral("m_pGrainAnalogSizeSlider"))->isHidden());
    EXPECT_TRUE(f.Find<QWidget>(QStringLiteral("m_pGrainAnalogFormLabel"))->isHidden());
    EXPECT_TRUE(naturalReset->isEnabled());

    // Off, form 1, sliders at default: disabled even with another area chosen.
    f.Button(QStringLiteral("m_pGrainAnalogMaskButton3"))->click();
    // Reset enabling looks at on/off, the form and the slider defaults, but not at the area; mask
    // button 3 gives area 2.
    natural->click();
    EXPECT_FALSE(naturalReset->isEnabled());
    EXPECT_EQ(f.dock->GrainAnalogArea(), 2);
    // An ISO more than 0.001 off its default enables it; exactly at the default does not.
    iso->SetValueSilent(107);
    // SetValueSilent runs no slot, so the controls are refreshed by hand. 107 is 7/6400 ≈ 0.0011
    // away from the default, above the 0.001 limit; 106 is 6/6400 ≈ 0.00094, below it.
    f.dock->UpdateGrainControls();
    EXPECT_TRUE(naturalReset->isEnabled());
    iso->SetValueSilent(106);   // 6/6400 < 0.001
    f.dock->UpdateGrainControls();
    EXPECT_FALSE(naturalReset->isEnabled());

    // The fractal reset follows the switch. Moving quality from its default of 50 to 70 enables
    // the reset even while fractal grain is off.
    fractal->click();
    EXPECT_TRUE(fractalReset->isEnabled());
    EXPECT_FALSE(fractalIso->isHidden());
    EXPECT_TRUE(f.Button(QStringLiteral("m_pGrainFraktalRandomButton"))->isEnabled());
    fractal->click();
    EXPECT_FALSE(fractalReset->isEnabled());
    EXPECT_TRUE(fractalIso->isHidden());
    AssistantFixture::Move(f.Slider(QStringLiteral("m_pGrainFraktalIterationSlider")), 70);
    EXPECT_TRUE(fractalReset->isEnabled());
}

TEST(DockGrain, RandomPatternsAreAFixedSequence)
{
    AssistantFixture f;
    QPushButton* natural = f.Button(QStringLiteral("m_pGrainAnalogButton"));
    natural->click();
    g_events.clear();
    // Three presses give a fixed sequence of draws, each stored as draw/32767. Casting the double
    // quotient matches the dock's value exactly, so EXPECT_EQ is used.
    const int expected[3] = {28717, 24352, 27483};
    for (int press = 0; press < 3; ++press) {
        f.Button(QStringLiteral("m_pGrainAnalogRandomButton"))->click();
        EXPECT_EQ(f.dock->GrainAnalogRandomValue(), static_cast<float>(expected[press] / 32767.0)) << press;
    }
    // Grain changes log only the main update: no preview stop and no presets.
    EXPECT_EQ(g_events, (QStringList{"update", "update", "update"}));
    EXPECT_FLOAT_EQ(f.dock->Values().fNaturalGrainRandom, 27483 / 32767.0f);

    f.Button(QStringLiteral("m_pGrainFraktalButton"))->click();
    f.Button(QStringLiteral("m_pGrainFraktalRandomButton"))->click();
    // The fractal's first draw equals the natural one's, since both start from a random value of
    // 0.5.
    EXPECT_FLOAT_EQ(f.dock->GrainFraktalRandomValue(), static_cast<float>(28717 / 32767.0));
}

TEST(DockGrain, RandomDrawLeavesTheEngineSeedAfterItsStep)
{
    AssistantFixture f;
    f.Button(QStringLiteral("m_pGrainAnalogButton"))->click();
    f.Button(QStringLiteral("m_pGrainAnalogRandomButton"))->click();
    // The seed comes from the random value 0.5 as (0.5·16384 + 11111)·65537. The engine then holds
    // the value one step of x·214013 + 2531011 past it, in unsigned 32-bit arithmetic.
    const int seed = static_cast<int>((0.5 * 16384.0 + 11111.0) * 65537.0);
    const int after = static_cast<int>(static_cast<unsigned>(seed) * 214013u + 2531011u);
    EXPECT_EQ(MP_GetRandomSeed(), after);
}

TEST(DockGrain, FormAndAreaButtonsAreExclusive)
{
    AssistantFixture f;
    f.Button(QStringLiteral("m_pGrainAnalogButton"))->click();
    g_events.clear();
    // Clicking the already checked form 1 logs nothing.
    f.Button(QStringLiteral("m_pGrainAnalogFormButton1"))->click();
    EXPECT_TRUE(f.Button(QStringLiteral("m_pGrainAnalogFormButton1"))->isChecked());
    EXPECT_TRUE(g_events.isEmpty());
    // Form buttons 2..6 give levels 3, 6, 9, 12 and 15; form 1 gives 0.
    const int levels[7] = {0, 0, 3, 6, 9, 12, 15};
    for (int form = 2; form <= 6; ++form) {
        g_events.clear();
        f.Button(QStringLiteral("m_pGrainAnalogFormButton%1").arg(form))->click();
        EXPECT_EQ(f.dock->GetLevelValue(), levels[form]) << form;
        EXPECT_EQ(f.dock->Values().iNaturalGrainForm, levels[form]) << form;
        for (int other = 1; other <= 6; ++other)
            EXPECT_EQ(f.Button(QStringLiteral("m_pGrainAnalogFormButton%1").arg(other))->isChecked(), other == form);
        EXPECT_EQ(g_events, QStringList{"update"}) << form;
    }
    // Set from code, the highest checked form wins; none checked is 0.
    f.Button(QStringLiteral("m_pGrainAnalogFormButton3"))->setChecked(true);
    // With form 6 still checked, checking form 3 from code leaves 15, because the highest checked
    // form wins.
    EXPECT_EQ(f.dock->GetLevelValue(), 15);
    for (int form = 1; form <= 6; ++form)
        f.Button(QStringLiteral("m_pGrainAnalogFormButton%1").arg(form))->setChecked(false);
    EXPECT_EQ(f.dock->GetLevelValue(), 0);

    // Mask buttons 2..4 give areas 1..3 and button 1 gives area 0. They are clicked from 4 down so
    // that each click changes the area.
    const int areas[5] = {0, 0, 1, 2, 3};
    for (int area = 4; area >= 1; --area) {
        g_events.clear();
        f.Button(QStringLiteral("m_pGrainAnalogMaskButton%1").arg(area))->click();
        EXPECT_EQ(f.dock->Values().iNaturalGrainArea, areas[area]) << area;
        EXPECT_EQ(g_events, QStringList{"update"}) << area;
    }
    g_events.clear();
    f.Button(QStringLiteral("m_pGrainAnalogMaskButton1"))->click();
    EXPECT_TRUE(f.Button(QStringLiteral("m_pGrainAnalogMaskButton1"))->isChecked());
    EXPECT_TRUE(g_events.isEmpty());
    // Every usage recorded has an id, and shape and mask each have their own.
    EXPECT_FALSE(f.main.usages.contains(QString()));
    EXPECT_TRUE(f.main.usages.contains(QStringLiteral("0424_AnalogGrainShape")));
    EXPECT_TRUE(f.main.usages.contains(QStringLiteral("0425_AnalogGrainMask")));
}

TEST(DockGrain, ResetsRecalculateOnlyAKindThatWasOn)
{
    AssistantFixture f;
    HDRSlider* iso = f.Slider(QStringLiteral("m_pGrainAnalogISOSlider"));
    // Off, but moved: the reset restores and recalculates nothing.
    AssistantFixture::Move(iso, 800);
    // With grain off, the reset restores ISO 100 and logs nothing.
    g_events.clear();
    f.Button(QStringLiteral("m_pGrainAnalogResetButton"))->click();
    EXPECT_EQ(iso->GetValue(), 100);
    EXPECT_TRUE(g_events.isEmpty());

    // On: reset and one recalculation; the reset returns to a default a project load set.
    f.Button(QStringLiteral("m_pGrainAnalogButton"))->click();
    // A default set after the dock is built, 0.25 of 6400, is what the reset returns to: 1600. The
    // reset also switches the grain off and logs one update.
    iso->SetDefaultValueRel(0.25f);
    AssistantFixture::Move(iso, 3000);
    g_events.clear();
    f.Button(QStringLiteral("m_pGrainAnalogResetButton"))->click();
    EXPECT_EQ(iso->GetValue(), 1600);
    EXPECT_FALSE(f.Button(QStringLiteral("m_pGrainAnalogButton"))->isChecked());
    EXPECT_EQ(g_events, QStringList{"update"});

    QPushButton* fractal = f.Button(QStringLiteral("m_pGrainFraktalButton"));
    fractal->click();
    f.Button(QStringLiteral("m_pGrainFraktalRandomButton"))->click();
    g_events.clear();
    f.Button(QStringLiteral("m_pGrainFraktalResetButton"))->click();
    EXPECT_FLOAT_EQ(f.dock->GrainFraktalRandomValue(), 0.5f);
    EXPECT_FALSE(fractal->isChecked());
    EXPECT_EQ(g_events, QStringList{"update"});

    // Grain never touches the presets dock; without a chain nothing at all is asked.
    EXPECT_FALSE(g_events.contains(QStringLiteral("stop")));
}

TEST(DockGrain, SlotsUseTheirUsageIdsAndNeverThePresets)
{
    // Without a chain, the grain slots log no events at all but still record their usage ids in
    // this order.
    AssistantFixture f(false);
    f.Button(QStringLiteral("m_pGrainAnalogButton"))->click();
    f.Button(QStringLiteral("m_pGrainAnalogRandomButton"))->click();
    AssistantFixture::Move(f.Slider(QStringLiteral("m_pGrainAnalogISOSlider")), 400);
    AssistantFixture::Move(f.Slider(QStringLiteral("m_pGrainAnalogSizeSlider")), 40);
    f.Button(QStringLiteral("m_pGrainAnalogResetButton"))->click();
    f.Button(QStringLiteral("m_pGrainFraktalButton"))->click();
    f.Button(QStringLiteral("m_pGrainFraktalRandomButton"))->click();
    AssistantFixture::Move(f.Slider(QStringLiteral("m_pGrainFraktalISOSlider")), 400);
    AssistantFixture::Move(f.Slider(QStringLiteral("m_pGrainFraktalIterationSlider")), 40);
    f.Button(QStringLiteral("m_pGrainFraktalResetButton"))->click();
    EXPECT_EQ(f.main.usages,
              (QStringList{"0421_AnalogGrainButton", "0423_AnalogGrainRandom", "0426_AnalogGrainISO",
                           "0427_AnalogGrainSize", "0422_AnalogGrainReset", "0428_FractalGrainButton",
                           "0430_FractalGrainRandom", "0431_FractalGrainISO", "0432_FractalGrainQuality",
                           "0429_FractalGrainReset"}));
    EXPECT_TRUE(g_events.isEmpty());
}

TEST(DockGrain, ResetFunctionsAreQuiet)
{
    AssistantFixture f;
    f.Button(QStringLiteral("m_pGrainAnalogButton"))->click();
    f.Button(QStringLiteral("m_pGrainFraktalButton"))->click();
    g_events.clear();
    f.main.usages.clear();
    // The reset functions switch both kinds of grain off without usages or events.
    f.dock->ResetGrain();
    f.dock->ResetFractalGrain();
    EXPECT_TRUE(g_events.isEmpty());
    EXPECT_TRUE(f.main.usages.isEmpty());
    EXPECT_FALSE(f.dock->Values().bNaturalGrain);
    EXPECT_FALSE(f.dock->Values().bFractalGrain);
}

TEST(DockGrain, IsoGrooveHasTwentyBands)
{
    const QString g1 = GrainIsoGradient();
    // Twenty bands of 0.05 each, with the colour held from just after one band edge to just before
    // the next (0.051 to 0.099). The length of 794 characters pins the whole string.
    EXPECT_EQ(g1.size(), 794);
    EXPECT_TRUE(g1.startsWith("stop:0 #7f7f7f, stop:0.049 #7f7f7f, stop:0.051 #7b7b7b, stop:0.099 #7b7b7b"));
    EXPECT_TRUE(g1.contains("stop:0.101 #848484, stop:0.149 #848484"));
    EXPECT_TRUE(g1.endsWith("stop:0.951 #575757, stop:0.999 #575757"));
    AssistantFixture f;
    EXPECT_TRUE(f.Slider(QStringLiteral("m_pGrainAnalogISOSlider"))->InnerSlider()->styleSheet().contains(g1));
    EXPECT_TRUE(f.Slider(QStringLiteral("m_pGrainAnalogSizeSlider"))
                    ->InnerSlider()
                    ->styleSheet()
                    .contains("stop:0 #4f4f4f, stop:0.05 #afafaf, stop:0.11 #535353"));
}

// ---- Optimiser ----------------------------------------------------------------------------------------------

class OptimizerFile
{
public:
    explicit OptimizerFile(const QString& path) : m_settings(path, QSettings::IniFormat) {}
    // Writes one history entry as <name>/<index>/trend and <name>/<index>/timestamp.
    void Add(const QString& name, int index, int trend, quint32 time)
    {
        m_settings.setValue(QStringLiteral("%1/%2/trend").arg(name).arg(index), trend);
        m_settings.setValue(QStringLiteral("%1/%2/timestamp").arg(name).arg(index), time);
    }
    // The amount is stored as text, so values that are not numbers can be written too.
    void Amount(const QString& name, const QString& amount) { m_settings.setValue(name + "/amount", amount); }
    // Syncing on destruction makes the file complete when the block that owns this object ends.
    ~OptimizerFile() { m_settings.sync(); }

private:
    QSettings m_settings;
};

TEST(DockOptimizer, ReadTrendWeighsTheNewestThirtyEntries)
{
    AssistantFixture f;
    struct SCase {
        const char* what;
        std::function<void(OptimizerFile&)> fill;
        double expected;
    };
    // The reference for forty entries: entries 10..39, trend i, timestamp 1000 + 10 i.
    double sum = 0.0, weights = 0.0;
    // The reference uses only the newest thirty entries, 10..39, with trends in hundredths. Each
    // weight is exp(-(newest − stamp)/span), with newest 1390 and span 1390 − 1100 = 290. The
    // first ten entries carry trend 5000 and would dominate if they were read.
    for (int i = 10; i < 40; ++i) {
        const double w = std::exp(-(1390.0 - (1000.0 + 10.0 * i)) / 290.0);
        sum += w * i * 0.01;
        weights += w;
    }
    // With equal timestamps the span is 0 and the result is the plain mean (0.1+0.2+0.6)/3 = 0.3.
    // A timestamp of 0 widens the span to 0..200 but is left out of the sum, giving weights
    // exp(-100/200) and 1 on the trends 0.1 and 0.2.
    const SCase cases[] = {
        {"no entries", [](OptimizerFile&) {}, 0.0},
        {"one entry", [](OptimizerFile& file) { file.Amount("Gamma", "1"); file.Add("Gamma", 0, 25, 1700000000u); },
         0.25},
        {"forty entries",
         [](OptimizerFile& file) {
             file.Amount("Gamma", "40");
             for (int i = 0; i < 40; ++i)
                 file.Add("Gamma", i, i < 10 ? 5000 : i, 1000u + 10u * i);
         },
         sum / weights},
        {"same timestamps",
         [](OptimizerFile& file) {
             file.Amount("Gamma", "3");
             file.Add("Gamma", 0, 10, 5000u);
             file.Add("Gamma", 1, 20, 5000u);
             file.Add("Gamma", 2, 60, 5000u);
         },
         0.3},
        {"timestamp 0 counts for the span only",
         [](OptimizerFile& file) {
             file.Amount("Gamma", "3");
             file.Add("Gamma", 0, 90, 0u);
             file.Add("Gamma", 1, 10, 100u);
             file.Add("Gamma", 2, 20, 200u);
         },
         (std::exp(-0.5) * 0.1 + 0.2) / (std::exp(-0.5) + 1.0)},
        {"clock set back between saves",
         [](OptimizerFile& file) {
             // The expected value gives the 30 and 20 entries full weight and the 100 entry
             // exp(-100/100), as if newest were 200 and the span 100.
             file.Amount("Gamma", "3");
             file.Add("Gamma", 0, 10, 100u);
             file.Add("Gamma", 1, 30, 4000000000u);
             file.Add("Gamma", 2, 20, 200u);
         },
         (0.1 * std::exp(-100.0 / 100.0) + 0.3 + 0.2) / (std::exp(-1.0) + 2.0)},
        {"amount that is no number", [](OptimizerFile& file) { file.Amount("Gamma", "viele"); }, 0.0},
    };
    for (const SCase& c : cases) {
        // Each case starts with no file.
        QFile::remove(f.OptimizerFile());
        {
            OptimizerFile file(f.OptimizerFile());
            c.fill(file);
        }
        const float trend = ReadOptimizerTrend(QStringLiteral("Gamma"));
        EXPECT_TRUE(std::isfinite(trend)) << c.what;
        EXPECT_NEAR(trend, c.expected, 1e-6) << c.what;
    }
}

TEST(DockOptimizer, SaveAppendsTheActiveTrendsAndRelearns)
{
    AssistantFixture f;
    QPushButton* denoise = f.Button(QStringLiteral("m_pOptimizeDeNoiseButton"));
    HDRSlider* slider = f.Slider(QStringLiteral("m_pOptimizeDeNoiseSlider"));
    denoise->click();
    // With automatic at 0.25, the slider at 50 means a trend of 0.5 − 0.25 = 0.25.
    f.dock->SetOptimizerDenoiseTrend(0.25f);   // automatic 0.25, slider at 0.25 + trend 0
    AssistantFixture::Move(slider, 50);         // trend 0.25
    EXPECT_FLOAT_EQ(f.dock->OptimizerEntry(eOptDeNoise).fTrend, 0.25f);

    const qint64 before = QDateTime::currentSecsSinceEpoch();
    // Only active corrections are saved: one entry with trend 25 in hundredths, a timestamp
    // between the two clock readings, and amount 1.
    f.dock->SaveOptimizerTrends();
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    {
        QSettings file(f.OptimizerFile(), QSettings::IniFormat);
        EXPECT_EQ(file.value("DeNoise/amount").toInt(), 1);
        EXPECT_EQ(file.value("DeNoise/0/trend").toInt(), 25);
        const qint64 stamp = file.value("DeNoise/0/timestamp").toLongLong();
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
        for (const char* off : {"Gamma", "Contrast", "Color", "Sharpen"})
            EXPECT_FALSE(file.contains(QString::fromLatin1(off) + "/amount")) << off;
    }
    // Saving makes the saved trend the learned one.
    EXPECT_FLOAT_EQ(f.dock->OptimizerEntry(eOptDeNoise).fStoredTrend, 0.25f);

    // Switching it off and on starts from the learned trend.
    denoise->click();
    f.dock->SetOptimizerDenoiseTrend(0.1f);
    AssistantFixture::Move(slider, 10);   // trend 0
    denoise->click();
    denoise->click();
    // After the off/on clicks the trend is the learned 0.25, not the 0 the slider gave.
    EXPECT_FLOAT_EQ(f.dock->OptimizerEntry(eOptDeNoise).fTrend, 0.25f);
}

TEST(DockOptimizer, SavedTrendsAreTruncatedHundredths)
{
    // Saved trends are cut toward zero: −0.057 becomes −5, not −6, and 0.129 becomes 12. NaN and
    // infinity are stored as 0.
    const struct { float trend; int stored; } cases[] = {{-0.057f, -5}, {0.129f, 12}, {0.25f, 25},
                                                         {NAN, 0},       {INFINITY, 0}};
    for (const auto& c : cases) {
        AssistantFixture f;
        f.dock->ActivateAllOptimizers();
        // The batch's and a project's road: trends set without a slider move.
        const_cast<SOptimizerEntry&>(f.dock->OptimizerEntry(eOptSharpen)).fTrend = c.trend;
        f.dock->SaveOptimizerTrends();
        QSettings file(f.OptimizerFile(), QSettings::IniFormat);
        EXPECT_EQ(file.value("Sharpen/0/trend").toInt(), c.stored) << c.trend;
        // Activating all includes the hidden Color correction, which is saved too.
        EXPECT_EQ(file.value("Color/amount").toInt(), 1);
    }
}

TEST(DockOptimizer, AnAmountThatCannotGrowStartsAgainAtZero)
{
    AssistantFixture f;
    {
        OptimizerFile file(f.OptimizerFile());
        // Gamma's amount cannot grow past the int maximum and Contrast's is negative, so both
        // restart with entry 0 and amount 1. Sharpen's amount of 7 gets entry 7 and amount 8.
        file.Amount("Gamma", "2147483647");
        file.Amount("Contrast", "-4");
        file.Amount("Sharpen", "7");
    }
    f.dock->ActivateAllOptimizers();
    f.dock->SaveOptimizerTrends();
    QSettings file(f.OptimizerFile(), QSettings::IniFormat);
    EXPECT_EQ(file.value("Gamma/amount").toInt(), 1);
    EXPECT_TRUE(file.contains("Gamma/0/trend"));
    EXPECT_EQ(file.value("Contrast/amount").toInt(), 1);
    EXPECT_EQ(file.value("Sharpen/amount").toInt(), 8);
    EXPECT_TRUE(file.contains("Sharpen/7/timestamp"));
}

TEST(DockOptimizer, ButtonsAndSlidersSetTheTrend)
{
    AssistantFixture f;
    {
        OptimizerFile file(f.OptimizerFile());
        file.Amount("Contrast", "1");
        file.Add("Contrast", 0, -20, 1700000000u);
    }
    f.dock->LoadOptimizerTrends();
    QPushButton* contrast = f.Button(QStringLiteral("m_pOptimizeContrastButton"));
    HDRSlider* slider = f.Slider(QStringLiteral("m_pOptimizeContrastSlider"));
    // Switching on takes the loaded −20 hundredths as a trend of −0.2, with one update.
    contrast->click();
    EXPECT_FLOAT_EQ(f.dock->OptimizerEntry(eOptContrast).fTrend, -0.2f);
    EXPECT_EQ(g_events, QStringList{"update"});
    f.dock->SetOptimizerContrastTrend(0.6f);
    // The slider shows automatic plus trend: 0.6 − 0.2 = 0.4.
    EXPECT_EQ(slider->GetValue(), 40);
    g_events.clear();
    AssistantFixture::Move(slider, 75);
    // The trend is the slider minus automatic: 0.75 − 0.6 = 0.15.
    EXPECT_FLOAT_EQ(f.dock->OptimizerEntry(eOptContrast).fTrend, 0.75f - 0.6f);
    EXPECT_EQ(g_events, QStringList{"update"});
    EXPECT_FLOAT_EQ(f.dock->Values().fContrastTrend, 0.75f - 0.6f);
}

TEST(DockOptimizer, TrendSetterMovesTheSliderSilently)
{
    AssistantFixture f;
    HDRSlider* gamma = f.Slider(QStringLiteral("m_pOptimizeGammaSlider"));
    f.Button(QStringLiteral("m_pOptimizeGammaButton"))->click();
    AssistantFixture::Move(gamma, 60);   // trend 0.1 on automatic 0
    f.dock->SetOptimizerGammaTrend(0.0f);
    // With automatic at 0, moving the slider to 10 leaves a trend of 0.1.
    AssistantFixture::Move(gamma, 10);
    ASSERT_FLOAT_EQ(f.dock->OptimizerEntry(eOptGamma).fTrend, 0.1f);
    g_events.clear();
    // Through the pipeline's seam.
    PostProcessingDockServices::instance()->SetOptimizerGammaTrend(0.4f);
    EXPECT_TRUE(g_events.isEmpty());
    // The setter keeps the trend, so the slider sits at 0.4 + 0.1 = 0.5. The default sits at the
    // automatic 40, the marker runs from automatic to slider, and no slot runs.
    EXPECT_FLOAT_EQ(gamma->GetValueRel(), 0.5f);
    EXPECT_EQ(gamma->GetDefaultValue(), 40);
    EXPECT_TRUE(gamma->InnerSlider()->styleSheet().contains(OptimizerMarkerStops(0.4f, 0.5f)));
    EXPECT_FLOAT_EQ(f.dock->OptimizerEntry(eOptGamma).fAutomatic, 0.4f);

    // Limited to the groove.
    f.dock->SetOptimizerGammaTrend(0.95f);
    // 0.95 + 0.1 lies beyond the groove and stops at 100.
    EXPECT_EQ(gamma->GetValue(), 100);
}

TEST(DockOptimizer, MarkerStops)
{
    // The band between the two positions is bounded by stops 0.001 outside it; equal positions
    // give a single-stop band.
    EXPECT_EQ(OptimizerMarkerStops(0.5f, 0.6f),
              QStringLiteral("stop:0 #5f5f5f, stop:0.499000 #5f5f5f, stop:0.500000 #bfbfbf, stop:0.600000 #bfbfbf, "
                             "stop:0.601000 #5f5f5f, stop:1 #5f5f5f"));
    EXPECT_EQ(OptimizerMarkerStops(0.3f, 0.3f),
              QStringLiteral("stop:0 #5f5f5f, stop:0.299000 #5f5f5f, stop:0.300000 #bfbfbf, stop:0.301000 #5f5f5f, "
                             "stop:1 #5f5f5f"));
    // When the first position is above the second, the band is still ordered low to high but drawn
    // in a different colour.
    EXPECT_EQ(OptimizerMarkerStops(0.6f, 0.5f),
              QStringLiteral("stop:0 #5f5f5f, stop:0.499000 #5f5f5f, stop:0.500000 #9f9f9f, stop:0.600000 #9f9f9f, "
                             "stop:0.601000 #5f5f5f, stop:1 #5f5f5f"));
}

TEST(DockOptimizer, VisibilityAndAllButtons)
{
    AssistantFixture f;
    QPushButton* allOn = f.Button(QStringLiteral("m_pOptimizeAllActiveButton"));
    QPushButton* allOff = f.Button(QStringLiteral("m_pOptimizeAllInActiveButton"));
    HDRSlider* opacity = f.Slider(QStringLiteral("m_pOptimizeOpacitySlider"));
    EXPECT_FALSE(allOn->isChecked());
    EXPECT_TRUE(allOff->isChecked());
    EXPECT_TRUE(f.Button(QStringLiteral("m_pOptimizeColorButton"))->isHidden());
    EXPECT_TRUE(opacity->isHidden());

    // All-on follows any shown correction and brings the opacity slider with it.
    for (const char* name : {"DeNoise", "Gamma", "Contrast", "Sharpen"}) {
        QPushButton* button = f.Button(QStringLiteral("m_pOptimize%1Button").arg(name));
        HDRSlider* slider = f.Slider(QStringLiteral("m_pOptimize%1Slider").arg(name));
        button->click();
        EXPECT_FALSE(slider->isHidden()) << name;
        EXPECT_FALSE(opacity->isHidden()) << name;
        EXPECT_TRUE(allOn->isChecked()) << name;
        EXPECT_FALSE(allOff->isChecked()) << name;
        button->click();
        EXPECT_TRUE(slider->isHidden()) << name;
        EXPECT_TRUE(opacity->isHidden()) << name;
        EXPECT_TRUE(allOff->isChecked()) << name;
    }

    g_events.clear();
    // All-on switches every correction on, including the hidden Color one, with one update;
    // all-off does the same in reverse.
    allOn->click();
    EXPECT_EQ(g_events, QStringList{"update"});
    EXPECT_TRUE(f.dock->IsOptimizerActive());
    EXPECT_TRUE(f.dock->IsOptimizerDenoiseActive());
    const SPostProcessingDockValues v = f.dock->Values();
    for (int i = 0; i < kOptimizerCorrectionCount; ++i)
        EXPECT_TRUE(v.bOptimizerCorrection[i]) << i;
    EXPECT_TRUE(f.Button(QStringLiteral("m_pOptimizeColorButton"))->isHidden());
    EXPECT_TRUE(f.Slider(QStringLiteral("m_pOptimizeColorSlider"))->isHidden());
    EXPECT_TRUE(allOn->isChecked());
    EXPECT_FALSE(allOff->isChecked());

    g_events.clear();
    allOff->click();
    EXPECT_EQ(g_events, QStringList{"update"});
    EXPECT_FALSE(f.dock->IsOptimizerActive());
    EXPECT_TRUE(allOff->isChecked());
    EXPECT_FALSE(allOn->isChecked());
    EXPECT_EQ(f.main.usages, (QStringList{"0452_OptimizerOn", "0453_OptimizerOff"}));

    // DeNoise alone is not "active"; the hidden Color correction is.
    f.Button(QStringLiteral("m_pOptimizeDeNoiseButton"))->click();
    // Denoise alone leaves IsOptimizerActive false, while Color makes it true and shows the
    // opacity slider. isVisibleTo is used because the dock is not shown.
    EXPECT_TRUE(f.dock->IsOptimizerDenoiseActive());
    EXPECT_FALSE(f.dock->IsOptimizerActive());
    f.Button(QStringLiteral("m_pOptimizeColorButton"))->click();
    EXPECT_TRUE(f.dock->IsOptimizerActive());
    EXPECT_TRUE(opacity->isVisibleTo(f.dock.get()));
}

TEST(DockOptimizer, ResetAsksAndForgetsEverything)
{
    struct SCase {
        const char* what;
        bool safety;
        QMessageBox::StandardButton answer;
        bool workspace;
        bool resets;
        QStringList events;
    };
    // With safety on, the reset asks: No keeps everything and Yes resets. With safety off it
    // resets without asking. Outside the post-processing workspace it resets with no events.
    const SCase cases[] = {
        {"no", true, QMessageBox::No, true, false, {}},
        {"yes", true, QMessageBox::Yes, true, true, {"stop", "update", "presets"}},
        {"switch off", false, QMessageBox::No, true, true, {"stop", "update", "presets"}},
        {"other workspace", false, QMessageBox::No, false, true, {}},
    };
    for (const SCase& c : cases) {
        AssistantFixture f;
        FakeOptions options;
        options.safety = c.safety;
        f.main.workspace = c.workspace;
        {
            OptimizerFile file(f.OptimizerFile());
            file.Amount("Gamma", "1");
            file.Add("Gamma", 0, 30, 1700000000u);
        }
        f.dock->LoadOptimizerTrends();
        QPushButton* reset = f.Button(QStringLiteral("m_pOptimizeResetButton"));
        // A learned trend exists, so refreshing the controls enables the reset.
        f.dock->SetOptimizerGammaTrend(0.4f);   // refreshes the reset button
        ASSERT_TRUE(reset->isEnabled()) << c.what;
        // Switching gamma on takes the learned 0.3.
        f.Button(QStringLiteral("m_pOptimizeGammaButton"))->click();   // trend 0.3
        f.dock->SetOptimizerGammaTrend(0.4f);
        AssistantFixture::Move(f.Slider(QStringLiteral("m_pOptimizeOpacitySlider")), 70);
        g_events.clear();
        f.main.usages.clear();

        QList<MessageBoxRequest> asked;
        // The hook answers in place of a dialog and records what was asked.
        MessageAnswerHook::Scoped hook{[&](const MessageBoxRequest& request) {
            asked << request;
            return c.answer;
        }};
        reset->click();
        EXPECT_EQ(asked.size(), c.safety ? 1 : 0) << c.what;
        if (!asked.isEmpty()) {
            EXPECT_EQ(asked[0].title, QStringLiteral("Alle Trends löschen?"));
            EXPECT_EQ(asked[0].text, QStringLiteral("Sollen alle Trends gelöscht werden?"));
            EXPECT_EQ(asked[0].acceptText, QStringLiteral("Ja"));
            EXPECT_EQ(asked[0].rejectText, QStringLiteral("Nein"));
            EXPECT_EQ(asked[0].icon, QMessageBox::Question);
        }
        const SOptimizerEntry& gamma = f.dock->OptimizerEntry(eOptGamma);
        if (c.resets) {
            // A reset deletes optimizer.ini, zeroes the trend and the learned trend, returns the
            // gamma slider to its automatic 40 and opacity to 100, and disables itself.
            EXPECT_FALSE(QFile::exists(f.OptimizerFile())) << c.what;
            EXPECT_EQ(gamma.fTrend, 0.0f) << c.what;
            EXPECT_EQ(gamma.fStoredTrend, 0.0f) << c.what;
            EXPECT_EQ(f.Slider(QStringLiteral("m_pOptimizeGammaSlider"))->GetValue(), 40) << c.what;
            EXPECT_EQ(f.Slider(QStringLiteral("m_pOptimizeOpacitySlider"))->GetValue(), 100) << c.what;
            EXPECT_FALSE(reset->isEnabled()) << c.what;
            EXPECT_EQ(f.main.usages, QStringList{"0454_OptimizerReset"}) << c.what;
        } else {
            EXPECT_TRUE(QFile::exists(f.OptimizerFile())) << c.what;
            EXPECT_FLOAT_EQ(gamma.fTrend, 0.3f) << c.what;
            EXPECT_FLOAT_EQ(gamma.fStoredTrend, 0.3f) << c.what;
            EXPECT_TRUE(f.main.usages.isEmpty()) << c.what;
        }
        EXPECT_EQ(g_events, c.events) << c.what;
    }
}

TEST(DockOptimizer, StoreRestoreAndBatchSwitches)
{
    AssistantFixture f;
    {
        OptimizerFile file(f.OptimizerFile());
        file.Amount("Sharpen", "1");
        file.Add("Sharpen", 0, 15, 1700000000u);
    }
    f.dock->LoadOptimizerTrends();
    f.Button(QStringLiteral("m_pOptimizeGammaButton"))->click();
    f.dock->SetOptimizerGammaTrend(0.2f);
    AssistantFixture::Move(f.Slider(QStringLiteral("m_pOptimizeGammaSlider")), 50);   // trend 0.3
    HDRSlider* gammaSlider = f.Slider(QStringLiteral("m_pOptimizeGammaSlider"));
    g_events.clear();

    // Store keeps the switches, trends and sliders. Activate all gives each correction its learned
    // trend: 0.15 for Sharpen and 0 for Gamma, whose 0.3 came from the slider only.
    f.dock->StoreOptimizerState();
    f.dock->ActivateAllOptimizers();
    EXPECT_FLOAT_EQ(f.dock->OptimizerEntry(eOptSharpen).fTrend, 0.15f);
    EXPECT_FLOAT_EQ(f.dock->OptimizerEntry(eOptGamma).fTrend, 0.0f);
    EXPECT_TRUE(f.Button(QStringLiteral("m_pOptimizeAllActiveButton"))->isChecked());
    f.dock->DeactivateAllOptimizers();
    EXPECT_FALSE(f.dock->IsOptimizerActive());
    EXPECT_TRUE(f.Button(QStringLiteral("m_pOptimizeAllInActiveButton"))->isChecked());
    // Restore brings back gamma at 0.3 with the slider at 50 and Sharpen off, all without slot
    // events.
    f.dock->RestoreOptimizerState();
    EXPECT_TRUE(f.Button(QStringLiteral("m_pOptimizeGammaButton"))->isChecked());
    EXPECT_FALSE(f.Button(QStringLiteral("m_pOptimizeSharpenButton"))->isChecked());
    EXPECT_FLOAT_EQ(f.dock->OptimizerEntry(eOptGamma).fTrend, 0.3f);
    EXPECT_FLOAT_EQ(f.dock->OptimizerEntry(eOptSharpen).fStoredTrend, 0.15f);
    EXPECT_EQ(gammaSlider->GetValue(), 50);
    EXPECT_FALSE(gammaSlider->isHidden());
    EXPECT_TRUE(g_events.isEmpty()) << "state changes from code ran a slot";
}

TEST(DockOptimizer, TypeComboHoldsTwelveLooks)
{
    AssistantFixture f;
    auto* combo = f.Find<GUI::CComboBox>(QStringLiteral("m_pOptimizeTypComboBox"));
    // Twelve looks. Changing one prints the slot name, logs one update and the usage, and sets the
    // type index.
    ASSERT_EQ(combo->count(), 12);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Optimierungstyp: natürlich"));
    EXPECT_EQ(combo->itemText(9), QStringLiteral("Optimierungstyp: High Key"));
    EXPECT_EQ(combo->itemText(11), QStringLiteral("Optimierungstyp: Low Key Farbenfroh"));
    EXPECT_EQ(combo->maxVisibleItems(), 20);
    StdoutCapture out;
    combo->setCurrentIndex(7);
    EXPECT_NE(out.text().find("HDRPostProcessingDockWidget::optimizeTypComboBoxChanged()\n"), std::string::npos);
    EXPECT_EQ(g_events, QStringList{"update"});
    EXPECT_EQ(f.main.usages, QStringList{"0451_OptimizerTypeChanged"});
    EXPECT_EQ(f.dock->Values().iOptimizationType, 7);
    g_events.clear();
    // Opacity 60 reads back as 0.6, with one update.
    AssistantFixture::Move(f.Slider(QStringLiteral("m_pOptimizeOpacitySlider")), 60);
    EXPECT_EQ(g_events, QStringList{"update"});
    EXPECT_FLOAT_EQ(f.dock->Values().fOptimizerOpacity, 0.6f);
}

// ---- The pipeline reads the groups ---------------------------------------------------------------------------

class AssistantPipelineRun : public ::testing::Test
{
protected:
    // The log, thumbnail and painter settings are saved and zeroed so the recorded kernel calls
    // depend on the chain only. TearDown restores them after freeing the shared work buffers.
    void SetUp() override
    {
        EnsurePipelineEngine();
        m_Log = MP_UI_GetLogOutput();
        m_Thumbnail = MP_UI_GetThumbnailMode();
        m_Painter = MP_UI_GetSelectivePainterActive();
        MP_UI_SetLogOutput(0);
        MP_UI_SetThumbnailMode(0);
        MP_UI_SetSelectivePainterActive(0);
    }
    void TearDown() override
    {
        CPostProcessing::FreeWorkBuffers();
        MP_UI_SetLogOutput(m_Log);
        MP_UI_SetThumbnailMode(m_Thumbnail);
        MP_UI_SetSelectivePainterActive(m_Painter);
    }
    // Runs chain on a small colour image and returns the kernel calls.
    static std::vector<KernelCall> Run(CPostProcessing& chain)
    {
        // The recorder collects kernel calls while it is alive, so it must outlive the Process
        // call.
        RecordingRunner recorder;
        const int w = 24, h = 16;
        std::vector<unsigned short> image(size_t(w) * h * 3);
        // The values 5000 + (i·797 mod 50000) give a repeatable 5000..54999 spread over the 24×16
        // RGB image.
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<unsigned short>(5000 + (i * 797) % 50000);
        EXPECT_TRUE(CPostProcessing::PrepareSource(image.data(), QSize(w, h), QSize(0, 0), false));
        chain.Process(w, h, false);
        return recorder.calls();
    }
    int m_Log = 0, m_Thumbnail = 0, m_Painter = 0;
};

TEST_F(AssistantPipelineRun, FreshDockConvertsLikeNoDock)
{
    // A bare chain with factor A at 0.5 matches what binding a fresh dock sets (0.5 and 0), so
    // both runs must call the same kernels with the same rows.
    CPostProcessing alone;
    alone.SetFactorA(0.5f);
    const std::vector<KernelCall> withoutDock = Run(alone);

    AssistantFixture f;
    const std::vector<KernelCall> withDock = Run(f.chain);
    ASSERT_EQ(withDock.size(), withoutDock.size());
    for (size_t i = 0; i < withDock.size(); ++i) {
        EXPECT_EQ(withDock[i].key, withoutDock[i].key) << i;
        EXPECT_EQ(withDock[i].rows, withoutDock[i].rows) << withDock[i].key.toStdString();
    }
}

TEST_F(AssistantPipelineRun, GrainKernelsTakeTheDocksControls)
{
    AssistantFixture f;
    f.Button(QStringLiteral("m_pGrainAnalogButton"))->click();
    f.Button(QStringLiteral("m_pGrainAnalogFormButton4"))->click();
    f.Button(QStringLiteral("m_pGrainAnalogRandomButton"))->click();
    AssistantFixture::Move(f.Slider(QStringLiteral("m_pGrainAnalogISOSlider")), 1600);
    f.Button(QStringLiteral("m_pGrainFraktalButton"))->click();
    AssistantFixture::Move(f.Slider(QStringLiteral("m_pGrainFraktalIterationSlider")), 80);

    const std::vector<KernelCall> calls = Run(f.chain);
    auto find = [&](const char* key) {
        for (const KernelCall& call : calls)
            if (call.key == QLatin1String(key))
                return &call;
        return static_cast<const KernelCall*>(nullptr);
    };
    const KernelCall* natural = find("MP_calcPixelAnalogGrain");
    ASSERT_NE(natural, nullptr);
    // Form 4 is level 9 (see the form test) and reaches the kernel as 9/17 + 0.000001. Row 1 is
    // the first random draw, and row 2 is ISO 1600/6400 = 0.25.
    EXPECT_FLOAT_EQ(natural->row(0), 9.0f / 17.0f + 0.000001f);
    EXPECT_FLOAT_EQ(natural->row(1), 28717 / 32767.0f);
    EXPECT_FLOAT_EQ(natural->row(2), 0.25f);
    const KernelCall* fractal = find("MP_calcPixelFractalGrain");
    ASSERT_NE(fractal, nullptr);
    // The fractal random value stays at 0.5, and quality 80 gives 0.8.
    EXPECT_FLOAT_EQ(fractal->row(1), 0.5f);
    EXPECT_FLOAT_EQ(fractal->row(2), 0.8f);
}

// ---- Look ----------------------------------------------------------------------------------------------------

QColor MeanColour(const QImage& image, const QRect& area)
{
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
            ++n;
        }
    // Averages an inclusive rectangle; an empty rectangle gives an invalid colour.
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

TEST(DockAssistantsLook, GroupsWithFilmToneAndGrain)
{
    AssistantFixture f;
    // A film, tone 1 and both grains are switched on so every group lays out with its sliders
    // visible.
    f.Find<GUI::CComboBox>(QStringLiteral("m_pFilmTypComboBox"))->setCurrentIndex(3);
    f.Button(QStringLiteral("m_pColorTonesButton1"))->click();
    f.Button(QStringLiteral("m_pGrainAnalogButton"))->click();
    f.Button(QStringLiteral("m_pGrainFraktalButton"))->click();
    f.dock->resize(300, 2400);
    f.dock->show();
    // Events are processed so the shown dock lays out before anything is grabbed.
    QCoreApplication::processEvents();
    for (const char* name : {"m_pFilmTypGroupBox", "m_pGreyConversionGroupBox", "m_pColorTonesGroupBox",
                             "m_pGrainGroupBox", "m_pOptimizerGroupBox"}) {
        QGroupBox* group = f.Find<QGroupBox>(QString::fromLatin1(name));
        EXPECT_EQ(group->grab().width(), 254) << name;
    }
    HDRSlider* saturation = f.Slider(QStringLiteral("m_pColorTonesSaturationSlider"));
    ASSERT_TRUE(saturation->isVisible());
    QSlider* inner = saturation->InnerSlider();
    const QImage groove = inner->grab().toImage();
    ASSERT_GT(groove.width(), 20);
    // Samples the left and right ends of the groove's middle rows; a summed channel difference
    // above 60 shows that the saturation gradient is really drawn.
    const int y = groove.height() / 2;
    const QColor left = MeanColour(groove, QRect(1, y - 1, 4, 3));
    const QColor right = MeanColour(groove, QRect(groove.width() - 5, y - 1, 4, 3));
    const int difference = std::abs(left.red() - right.red()) + std::abs(left.green() - right.green()) +
                           std::abs(left.blue() - right.blue());
    EXPECT_GT(difference, 60) << left.name().toStdString() << " " << right.name().toStdString();
}

}  // namespace
