// The exposure series dock and its panel against a receiver that records the seven exposure slots (the
// dock's parent, as the main window is) and a main-window fake that records what the dock asks of it.
#include "hdr_exposure_dock.h"
#include "hdr_exposure_group_box.h"
#include "hdr_exposure_label.h"

#include "series_test_support.h"

#include "common/main_window_services.h"
#include "engine_test_support.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "resources/icon_theme.h"
#include "test_doubles.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One call that reached the receiver or the main-window fake.
struct Call
{
    // Slot or method name as the recorder writes it; Names collects these to compare call orders.
    QString name;
    CExposure* exposure = nullptr;
    double value = 0.0;         // the bool or float argument
    float storedWeight = 0.0f;  // globalWeightChanged: the exposure's weight when the call arrived
};
using CallLog = std::vector<Call>;

// Reduces a log to its names in call order, for sequence checks and readable failure messages.
QStringList Names(const CallLog& log)
{
    QStringList names;
    for (const Call& c : log) names << c.name;
    return names;
}

}  // namespace

// The seven exposure slots of the main window, recording. Like the main window, it keeps the weight it is
// given as the exposure's stored weight.
class RecordingReceiver : public QWidget
{
    Q_OBJECT
public:
    // The log is shared with FakeWindow, so the dock's slot calls and its main-window requests
    // land interleaved in one order.
    explicit RecordingReceiver(CallLog* log) : m_pLog(log) {}
    std::function<void()> onDisplay;   // runs inside the two display slots

public slots:
    // The bool is stored as 1.0 or 0.0 in value, so tests compare it with a double.
    void activateExposure(CExposure* e, bool active) { m_pLog->push_back({"activateExposure", e, active ? 1.0 : 0.0}); }
    void syntheticExposure(CExposure* e) { m_pLog->push_back({"syntheticExposure", e}); }
    void deleteExposure(CExposure* e) { m_pLog->push_back({"deleteExposure", e}); }
    void displayExposureColour(CExposure* e)
    {
        m_pLog->push_back({"displayExposureColour", e});
        // Runs after the call is logged, letting a test read the panel's state at the moment the
        // slot is reached.
        if (onDisplay) onDisplay();
    }
    void displayExposureWeightmap(CExposure* e)
    {
        m_pLog->push_back({"displayExposureWeightmap", e});
        if (onDisplay) onDisplay();
    }
    void globalWeightChanged(CExposure* e, float weight)
    {
        // The weight held before this call is logged first, so a test sees what the dock had
        // stored when the signal arrived; a null exposure logs 0 and nothing is stored.
        m_pLog->push_back({"globalWeightChanged", e, weight, e ? e->m_fGlobalWeight : 0.0f});
        if (e) e->m_fGlobalWeight = weight;
    }
    void synExposureValueChanged(CExposure* e, float value)
    {
        m_pLog->push_back({"synExposureValueChanged", e, value});
    }

private:
    // Not owned; points at the fixture's log.
    CallLog* m_pLog;
};

namespace {

// Registers itself as the main-window services instance when built and clears it when destroyed,
// so only one may live at a time; the fixture declares it before the receiver, so it is destroyed
// after the dock the receiver owns.
class FakeWindow : public MainWindowServices
{
public:
    explicit FakeWindow(CallLog* log) : m_pLog(log) { setInstance(this); }
    ~FakeWindow() override { setInstance(nullptr); }
    // Records what was asked and answers with the markers resolved to plain values, behind a prefix that
    // shows the answer (not the raw sheet) was applied.
    QString getStyleSheet(const QString& sheet) override
    {
        // Each raw sheet is kept, so a test can check what was asked and that a later show asks
        // nothing.
        asked.push_back(sheet);
        // The colour pattern runs first and takes the '#' with it, so '#STYLE_TEXTCOLOR+2' becomes
        // '#808080'; only the bare markers left over become 3px.
        static const QRegularExpression colour(QStringLiteral("#STYLE_[A-Z]+([+-]\\d+)?"));
        static const QRegularExpression other(QStringLiteral("STYLE_[A-Z]+([+-]\\d+)?"));
        return prefix + QString(sheet).replace(colour, QStringLiteral("#808080")).replace(other, QStringLiteral("3px"));
    }
    QRect geometry() const override { return QRect(); }
    void reorderExposures(bool withResult) override
    {
        // withResult is logged as 1.0 or 0.0 in value.
        m_pLog->push_back({"reorderExposures", nullptr, withResult ? 1.0 : 0.0});
    }
    void removeUnusedImages() override { m_pLog->push_back({"removeUnusedImages"}); }
    void analyseExposureSeries() override { m_pLog->push_back({"analyseExposureSeries"}); }
    void exposureDockResetDisplayToggle() override { m_pLog->push_back({"exposureDockResetDisplayToggle"}); }

    // Tests change the prefix between shows to tell which request's answer a widget holds.
    QString prefix = QStringLiteral("/*resolved*/");
    std::vector<QString> asked;

private:
    CallLog* m_pLog;
};

// A flat exposure of 208 x 120 pixels (preview the same), named name, whose scratch planes and weight maps
// are filled too, so both thumbnails have something to show.
CExposure* MakeNamed(const char* name, unsigned short grey)
{
    // The flat grey sets the image; the loop below fills the single planes the thumbnails draw
    // from.
    CExposure* e = MakeFlatExposure(208, 120, 208, 120, grey);
    e->m_strFileName = QString::fromUtf8(name);
    const std::size_t n = std::size_t(208) * 120;
    // One value per pixel in scratch and weight planes, full and preview alike; every pixel gets
    // the same weight, so the weight thumbnail is flat.
    for (std::size_t i = 0; i < n; ++i) {
        e->m_pScratch[i] = e->m_pScratchPreview[i] = grey;
        e->m_pWeightMap[i] = e->m_pWeightMapPreview[i] = 8192;
    }
    return e;
}

// Samples the centre of the label's current pixmap, away from any edge of the thumbnail.
QRgb CentrePixel(const QLabel* label)
{
    const QImage image = label->pixmap().toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

QString Tip(const char* key)
{
    // The tool-tip form the tests expect the dock to build from a text key: the key in an H4
    // paragraph, then an empty paragraph; with no translator loaded the key itself is the text.
    return QStringLiteral("<H4><p>") + QString::fromUtf8(key) + QStringLiteral("</p></H4><p></p>");
}

// The title check box of a checkable group box, pressed and released with the space key as a user would.
void ToggleTitleCheckBox(QGroupBox* box) { QTest::keyClick(box, Qt::Key_Space); }

// Each test gets a fresh dock whose parent is the receiver, so the dock's signals reach the
// recorder; members are declared so the log outlives both recorders and the window outlives the
// dock.
class ExposureDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QSignalSpy and queued delivery need CExposure* registered as a meta type to carry it as
        // an argument.
        qRegisterMetaType<CExposure*>("CExposure*");
        EnsureEngineInitialised();
        Resources::selectIconTheme();
        // Passing the receiver as parent is what connects the dock to the seven recording slots.
        dock = new HDRExposureDockWidget(QStringLiteral("Belichtungsreihe"), &receiver);
        box = dock->GroupBox();
    }

    CallLog log;
    FakeWindow window{&log};
    RecordingReceiver receiver{&log};
    HDRExposureDockWidget* dock = nullptr;   // owned by the receiver
    HDRExposureGroupBox* box = nullptr;
};

using HDRExposureDockConstruction = ExposureDockTest;
using HDRExposureDockSeries = ExposureDockTest;
using HDRExposureDockPanel = ExposureDockTest;
using HDRExposureDockPresets = ExposureDockTest;
using HDRExposureDockSlots = ExposureDockTest;

}  // namespace

// ---- Construction -----------------------------------------------------------------------------------------

TEST_F(HDRExposureDockConstruction, BuildsTheHiddenWeightPresetsAndTheLayout)
{
    GUI::CComboBox* combo = dock->WeightPresetComboBox();
    // Five untranslated keys, in this order, with no icon and no item data.
    const QStringList texts = {"HDR WeightPreset custom", "HDR WeightPreset equal", "HDR WeightPreset Luminance",
                               "HDR WeightPreset Congruence", "HDR WeightPreset LuminanceCongruence"};
    ASSERT_EQ(combo->count(), texts.size());
    for (int i = 0; i < combo->count(); ++i) {
        EXPECT_EQ(combo->itemText(i), texts[i]);
        EXPECT_TRUE(combo->itemIcon(i).isNull());
        EXPECT_FALSE(combo->itemData(i).isValid());
    }
    // Index 1 is the start preset, in the combo and through WeightPresetIndex alike.
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(dock->WeightPresetIndex(), 1);
    EXPECT_EQ(combo->maxVisibleItems(), 10);
    EXPECT_EQ(dock->WeightPresetGroup()->title(), QStringLiteral("HDR WeightPresets"));
    EXPECT_EQ(dock->WeightPresetGroup()->toolTip(), Tip("tooltip HDRWeightPreset Groupbox"));
    // The preset group is built but stays hidden.
    EXPECT_TRUE(dock->WeightPresetGroup()->isHidden());

    // Preset group, panel and a fixed 200-pixel spacer are stacked in that order in a fixed-size
    // layout.
    QVBoxLayout* layout = dock->ContentLayout();
    EXPECT_EQ(layout->sizeConstraint(), QLayout::SetFixedSize);
    EXPECT_EQ(layout->spacing(), 5);
    EXPECT_EQ(layout->contentsMargins(), QMargins(9, 11, 7, 11));
    EXPECT_EQ(layout->indexOf(dock->WeightPresetGroup()), 0);
    EXPECT_EQ(layout->indexOf(box), 1);
    EXPECT_EQ(layout->indexOf(dock->SpacerWidget()), 2);
    EXPECT_EQ(dock->SpacerWidget()->minimumHeight(), 200);
    EXPECT_EQ(dock->SpacerWidget()->maximumHeight(), 200);
    EXPECT_EQ(box->toolTip(), Tip("tooltip Belichtungsreihenbild an/aus"));

    QString help;
    // The help text comes back through the out parameter; untranslated it is the plain key.
    dock->GetHelpText(help);
    EXPECT_EQ(help, QStringLiteral("HDRExposureDockWidget zalmo"));

    bool registered = false;
    // The dock must sit among the project's participant slots, which is how SaveAll and
    // LoadProject reach it.
    for (int i = 0; i < IProject::MaxParticipants; ++i) registered |= IProject::Slot(i) == dock;
    EXPECT_TRUE(registered);
    // The single panel has index 0; a null panel is not found and gives -1.
    EXPECT_EQ(dock->GroupBoxIndex(box), 0);
    EXPECT_EQ(dock->GroupBoxIndex(nullptr), -1);

    // Showing a series never brings the preset group back.
    CExposureSeries series;
    series.AddBatchExposure(MakeNamed("a.tif", 20000));
    dock->SetExposureSeries(&series, false);
    // Showing the receiver shows the dock and its children, the moment show handling could bring
    // the hidden group back.
    receiver.show();
    EXPECT_TRUE(dock->WeightPresetGroup()->isHidden());
}

TEST_F(HDRExposureDockConstruction, TheStartPresetRecalculatesNothing)
{
    CExposureSeries series;
    CExposure* e = MakeNamed("a.tif", 20000);
    series.AddBatchExposure(e);
    e->m_fGlobalWeight = 0.125f;
    // A second dock is built while an exposure with a non-preset weight exists; its constructor
    // must set the start preset without applying it.
    HDRExposureDockWidget second(QStringLiteral("Belichtungsreihe"), &receiver);
    EXPECT_EQ(second.WeightPresetIndex(), 1);
    EXPECT_EQ(e->m_fGlobalWeight, 0.125f);   // preset 1 would have made it 0.5
    // Nothing reaches the receiver or the window while the dock is built.
    EXPECT_TRUE(log.empty());
}

TEST_F(HDRExposureDockConstruction, LogsItsStepsAndItsDestruction)
{
    // Captures stdout only around the inner scope, which both builds and destroys a dock without a
    // parent.
    StdoutCapture capture;
    { HDRExposureDockWidget alone(QStringLiteral("Belichtungsreihe")); }
    const QString text = QString::fromStdString(capture.text());
    // Anchored at both ends: the three step timings and the destruction line must be the whole
    // output, in this order.
    static const QRegularExpression steps(QStringLiteral("^ \\d+ ms - HDRWeightPresets\n \\d+ ms - HDRGroupBoxes\n"
                                                         " \\d+ ms - spacerItem\n~HDRExposureDockWidget: \\d+ ms\n$"));
    EXPECT_TRUE(steps.match(text).hasMatch()) << text.toStdString();
}

TEST_F(HDRExposureDockConstruction, AReceiverWithoutTheSlotsIsNamedAndTheDockStillWorks)
{
    // A plain QWidget parent has none of the seven slots the dock looks for.
    QWidget plain;
    StdoutCapture capture;
    // Owned by plain, which deletes it at the end of the test.
    auto* other = new HDRExposureDockWidget(QStringLiteral("Belichtungsreihe"), &plain);
    const QString text = QString::fromStdString(capture.text());
    // Each missing slot is named exactly once, with the parent's class name and the normalised
    // signature.
    for (const char* slot : {"activateExposure(CExposure*,bool)", "syntheticExposure(CExposure*)",
                             "deleteExposure(CExposure*)", "displayExposureColour(CExposure*)",
                             "displayExposureWeightmap(CExposure*)", "globalWeightChanged(CExposure*,float)",
                             "synExposureValueChanged(CExposure*,float)"})
        EXPECT_EQ(text.count(QStringLiteral("slot not available: QWidget::") + slot), 1) << slot;

    CExposureSeries series;
    series.AddBatchExposure(MakeNamed("a.tif", 20000));
    other->SetExposureSeries(&series, false);
    // Without a receiver the dock still fills its panel from a series.
    EXPECT_EQ(other->GroupBox()->title(), QStringLiteral("a.tif"));
}

TEST_F(HDRExposureDockConstruction, ThePanelStartsEmpty)
{
    // Before any series the panel holds no exposure and is neither checkable, checked nor enabled.
    EXPECT_FALSE(box->isCheckable());
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->maximumWidth(), 260);
    EXPECT_EQ(box->Exposure(), nullptr);
    EXPECT_TRUE(box->SyntheticCheckBox()->isHidden());
    EXPECT_EQ(box->SyntheticCheckBox()->text(), QStringLiteral("Synthetisch"));
    EXPECT_EQ(box->SyntheticCheckBox()->toolTip(), Tip("tooltip Synthetisch checkbox"));
    EXPECT_TRUE(box->MasterLabel()->isHidden());
    EXPECT_EQ(box->MasterLabel()->text(), QStringLiteral("Master"));
    // The delete button is limited to 18 x 18 and carries an icon from the selected theme.
    EXPECT_EQ(box->DeleteButton()->maximumSize(), QSize(18, 18));
    EXPECT_FALSE(box->DeleteButton()->icon().isNull());
    EXPECT_EQ(box->DeleteButton()->toolTip(), Tip("Bild entfernen"));
    EXPECT_EQ(box->ColourLabel()->toolTip(), Tip("tooltip Belichtungsreihenbild"));
    EXPECT_EQ(box->WeightmapLabel()->toolTip(), Tip("tooltip Gewichtungsbild"));
    EXPECT_EQ(box->Spacer()->minimumHeight(), 80);
    EXPECT_EQ(box->Spacer()->maximumHeight(), 80);

    // One row per slider checks range, default, the three captions, the unit and the tip together;
    // SCOPED_TRACE names the slider that fails.
    struct SliderCase
    {
        HDRSlider* slider;
        int minimum, maximum, defaultValue;
        const char *caption, *low, *high, *tip;
    };
    const SliderCase sliders[] = {
        {box->WeightSlider(), 0, 100, 50, "Globales Gewicht", "schwach", "stark", "tooltip Global weight slider"},
        {box->ExposureValueSlider(), -100, 100, 0, "Belichtungswert", "dunkel", "hell", "tooltip EV slider"},
    };
    for (const SliderCase& c : sliders) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.slider->minimum(), c.minimum);
        EXPECT_EQ(c.slider->maximum(), c.maximum);
        EXPECT_EQ(c.slider->GetDefaultValue(), c.defaultValue);
        EXPECT_EQ(c.slider->CaptionLabel()->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.slider->LowLabel()->text(), QString::fromUtf8(c.low));
        EXPECT_EQ(c.slider->HighLabel()->text(), QString::fromUtf8(c.high));
        EXPECT_EQ(c.slider->UnitLabel()->text(), QStringLiteral("%"));
        EXPECT_EQ(c.slider->toolTip(), Tip(c.tip));
    }
    EXPECT_EQ(box->WeightSlider()->minimumWidth(), 246);
    // The value slider steps by 10 on its -100 to 100 range.
    EXPECT_EQ(box->ExposureValueSlider()->singleStep(), 10);
}

TEST_F(HDRExposureDockConstruction, TheFirstShowStylesTheMasterMarkOnce)
{
    // The raw sheet the panel is expected to ask for its master mark, colour marker included.
    const QString sheet = QStringLiteral("font-weight: bold; color: #STYLE_TEXTCOLOR+2;");
    window.prefix = QStringLiteral("/*first*/");
    receiver.show();
    ASSERT_TRUE(box->isVisible());
    ASSERT_FALSE(window.asked.empty());
    EXPECT_EQ(window.asked.back(), sheet);
    // The prefix proves the service's answer was applied, with the colour marker resolved.
    EXPECT_EQ(box->MasterLabel()->styleSheet(), QStringLiteral("/*first*/font-weight: bold; color: #808080;"));
    EXPECT_EQ(box->Spacer()->styleSheet(), QStringLiteral("QWidget { background: transparent; }"));

    receiver.hide();
    window.prefix = QStringLiteral("/*second*/");
    window.asked.clear();
    // After hide and show the service is not asked again and the label keeps the first answer, so
    // the mark is styled on the first show only.
    receiver.show();
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(window.asked.empty());
    EXPECT_EQ(box->MasterLabel()->styleSheet(), QStringLiteral("/*first*/font-weight: bold; color: #808080;"));
}

// ---- Showing a series -------------------------------------------------------------------------------------

TEST_F(HDRExposureDockSeries, ShowsTheFirstExposure)
{
    // Each row sets the exposure and the expected positions: weight 0 to 1 maps onto 0 to 100, so
    // 0.3 gives 30; value 0 to 1 maps onto -100 to 100, so 0.25 gives -50, 0.5 gives 0 and 1.0
    // gives 100.
    struct Case
    {
        const char* what;
        bool master, active;
        float weight, value;
        int weightSlider, valueSlider;
    };
    const Case cases[] = {
        {"master and active", true, true, 0.3f, 0.5f, 30, 0},
        {"neither master nor active", false, false, 0.7f, 0.25f, 70, -50},
        {"a preset weight reads as 0", false, true, -1.0f, 1.0f, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CExposureSeries series;
        CExposure* e = MakeNamed("a.tif", 20000);
        series.AddBatchExposure(e);
        e->m_bMaster = c.master;
        e->m_bActive = c.active;
        e->m_fGlobalWeight = c.weight;
        e->m_fExposureValue = c.value;

        // The expected content height is the panel's height from before the call plus 20.
        const int before = box->height();
        dock->SetExposureSeries(&series, false);
        EXPECT_EQ(dock->ContentWidget()->height(), before + 20);
        // With one exposure the dock title adds the image count.
        EXPECT_EQ(dock->Title(), QStringLiteral("Belichtungsreihe mit 1 Bild(ern)"));

        EXPECT_EQ(box->Exposure(), e);
        EXPECT_FALSE(box->isHidden());
        EXPECT_TRUE(box->isCheckable());
        EXPECT_EQ(box->isChecked(), c.active);
        EXPECT_TRUE(box->isEnabled());
        EXPECT_EQ(box->title(), QStringLiteral("a.tif"));
        // The master mark shows only for the master and the delete button only for others; button,
        // thumbnails and sliders are enabled only when the exposure is active.
        EXPECT_EQ(box->MasterLabel()->isHidden(), !c.master);
        EXPECT_TRUE(box->SyntheticCheckBox()->isHidden());
        EXPECT_EQ(box->DeleteButton()->isHidden(), c.master);
        EXPECT_EQ(box->DeleteButton()->isEnabled(), c.active);
        for (HDRExposureLabel* label : {box->ColourLabel(), box->WeightmapLabel()}) {
            EXPECT_FALSE(label->isHidden());
            EXPECT_EQ(label->isEnabled(), c.active);
            // Thumbnails are half the 208 x 120 preview each way: 104 x 60.
            EXPECT_EQ(label->pixmap().size(), QSize(104, 60));
        }
        for (HDRSlider* slider : {box->WeightSlider(), box->ExposureValueSlider()}) {
            EXPECT_FALSE(slider->isHidden());
            EXPECT_EQ(slider->isEnabled(), c.active);
        }
        EXPECT_EQ(box->WeightSlider()->GetValue(), c.weightSlider);
        EXPECT_EQ(box->ExposureValueSlider()->GetValue(), c.valueSlider);
        EXPECT_TRUE(box->Spacer()->isHidden());
        // Filling the panel sends nothing to the receiver or the window.
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(HDRExposureDockSeries, TheTitleShowsAFileNameWithAnAmpersandAsItIs)
{
    CExposureSeries series;
    series.AddBatchExposure(MakeNamed("R&D.tif", 20000));
    dock->SetExposureSeries(&series, false);
    EXPECT_EQ(box->title(), QStringLiteral("R&&D.tif"));   // "&&" is drawn as one "&", not as a shortcut mark
}

TEST_F(HDRExposureDockSeries, ANullOrEmptySeriesEmptiesThePanel)
{
    // Both the null series and one without exposures must leave the same empty panel.
    for (bool null : {true, false}) {
        SCOPED_TRACE(null ? "no series" : "a series without exposures");
        {
            CExposureSeries shown;
            shown.AddBatchExposure(MakeNamed("a.tif", 20000));
            dock->SetExposureSeries(&shown, false);
            ASSERT_FALSE(box->ColourLabel()->pixmap().isNull());
            const int height = dock->ContentWidget()->height();

            CExposureSeries empty;
            dock->SetExposureSeries(null ? nullptr : &empty, false);
            // Emptying the panel leaves the content height as it was.
            EXPECT_EQ(dock->ContentWidget()->height(), height);
        }
        EXPECT_EQ(box->Exposure(), nullptr);
        EXPECT_TRUE(box->isHidden());
        EXPECT_FALSE(box->isCheckable());
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(box->isEnabled());
        EXPECT_TRUE(box->title().isEmpty());
        EXPECT_TRUE(box->ColourLabel()->pixmap().isNull());
        EXPECT_TRUE(box->WeightmapLabel()->pixmap().isNull());
        // The empty panel shows the synthetic check box, unchecked, where a filled one hides it.
        EXPECT_FALSE(box->SyntheticCheckBox()->isHidden());
        EXPECT_FALSE(box->SyntheticCheckBox()->isChecked());
        EXPECT_TRUE(box->DeleteButton()->isHidden());
        EXPECT_TRUE(box->MasterLabel()->isHidden());
        // The title falls back to the plain caption without a count.
        EXPECT_EQ(dock->Title(), QStringLiteral("Belichtungsreihe"));
    }
}

TEST_F(HDRExposureDockSeries, ARefreshRenewsOnlyTheThumbnails)
{
    CExposureSeries series;
    CExposure* e = MakeNamed("a.tif", 10000);
    series.AddBatchExposure(e);
    e->m_fGlobalWeight = 0.3f;
    dock->SetExposureSeries(&series, false);
    const QRgb dark = CentrePixel(box->ColourLabel());
    const int height = dock->ContentWidget()->height();

    // Brightens every channel of preview and image and changes weight, name and dock title, so the
    // refresh shows which of these it picks up.
    for (std::size_t i = 0; i < std::size_t(208) * 120 * 3; ++i) e->m_pPreview[i] = e->m_pImage[i] = 50000;
    e->m_fGlobalWeight = 0.9f;
    e->m_strFileName = QStringLiteral("b.tif");
    dock->SetTitleText(QStringLiteral("unchanged"));
    // true asks for a refresh: only the colour thumbnail follows, brighter than before; name,
    // slider, dock title, height and exposure stay.
    dock->SetExposureSeries(&series, true);
    EXPECT_NE(CentrePixel(box->ColourLabel()), dark);
    EXPECT_GT(qGray(CentrePixel(box->ColourLabel())), qGray(dark));
    EXPECT_EQ(box->title(), QStringLiteral("a.tif"));
    EXPECT_EQ(box->WeightSlider()->GetValue(), 30);
    EXPECT_EQ(dock->Title(), QStringLiteral("unchanged"));
    EXPECT_EQ(dock->ContentWidget()->height(), height);
    EXPECT_EQ(box->Exposure(), e);
}

// A refresh must not keep an exposure the series no longer holds first: the main window frees series and
// exposures without telling the dock, and a later click would hand the freed exposure on.
TEST_F(HDRExposureDockSeries, ARefreshWithoutThePanelsExposureEmptiesThePanel)
{
    struct Case
    {
        const char* what;
        bool nullSeries, emptySeries;
    };
    const Case cases[] = {{"no series", true, false}, {"an empty series", false, true},
                          {"another exposure first", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto shown = std::make_unique<CExposureSeries>();
        shown->AddBatchExposure(MakeNamed("a.tif", 20000));
        dock->SetExposureSeries(shown.get(), false);
        // The next exposure is made while the shown one lives, so it cannot take over its address.
        auto next = std::make_unique<CExposureSeries>();
        // Only the third case puts an exposure first, and it is not the one the panel shows.
        if (!c.nullSeries && !c.emptySeries) next->AddBatchExposure(MakeNamed("b.tif", 30000));
        shown.reset();
        // A refresh with a series that lacks the shown exposure at position 0.
        dock->SetExposureSeries(c.nullSeries ? nullptr : next.get(), true);
        EXPECT_EQ(box->Exposure(), nullptr);
        EXPECT_TRUE(box->isHidden());
        EXPECT_TRUE(box->ColourLabel()->pixmap().isNull());
        EXPECT_EQ(dock->Title(), QStringLiteral("Belichtungsreihe"));

        // Clicks and a slider slot on the emptied panel must reach neither the receiver nor the
        // window.
        emit box->ColourLabel()->clicked();
        emit box->WeightmapLabel()->clicked();
        box->sliderWeightValueChanged();
        EXPECT_TRUE(log.empty()) << Names(log).join(' ').toStdString();
    }
}

// ---- Panel actions ------------------------------------------------------------------------------------------

TEST_F(HDRExposureDockPanel, TheLastActiveExposureCannotBeSwitchedOff)
{
    CExposureSeries series;
    CExposure* e = MakeNamed("a.tif", 20000);
    series.AddBatchExposure(e);
    dock->SetExposureSeries(&series, false);
    QSignalSpy activate(box, &HDRExposureGroupBox::activateExposure);
    ASSERT_TRUE(activate.isValid());

    // With one active exposure the box stays checked, no signal is sent and the exposure stays
    // active with its controls enabled.
    ToggleTitleCheckBox(box);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(activate.count(), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(e->m_bActive);
    EXPECT_TRUE(box->DeleteButton()->isEnabled());
    EXPECT_TRUE(box->WeightSlider()->isEnabled());
    EXPECT_TRUE(box->ColourLabel()->isEnabled());
}

TEST_F(HDRExposureDockPanel, SwitchingOffAndOnWithTwoActiveExposures)
{
    CExposureSeries series;
    CExposure* a = MakeNamed("a.tif", 10000);
    CExposure* b = MakeNamed("b.tif", 40000);
    series.AddBatchExposure(a);
    series.AddBatchExposure(b);
    dock->SetExposureSeries(&series, false);
    // The panel shows the first exposure of the series.
    ASSERT_EQ(box->Exposure(), a);
    // The spies check that switching the controls off and on leaves the slider values unmoved.
    QSignalSpy weight(box->WeightSlider(), &HDRSlider::valueUpdated);
    QSignalSpy value(box->ExposureValueSlider(), &HDRSlider::valueUpdated);

    // With a second active exposure the toggle goes through: one activateExposure with false, then
    // every control of the panel is disabled.
    ToggleTitleCheckBox(box);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, QStringLiteral("activateExposure"));
    EXPECT_EQ(log[0].exposure, a);
    EXPECT_EQ(log[0].value, 0.0);
    EXPECT_FALSE(box->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{box->DeleteButton(), box->WeightSlider(),
                                                      box->ExposureValueSlider(), box->ColourLabel(),
                                                      box->WeightmapLabel()})
        EXPECT_FALSE(w->isEnabled());

    ToggleTitleCheckBox(box);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].name, QStringLiteral("activateExposure"));
    EXPECT_EQ(log[1].value, 1.0);
    // All of the panel is usable again, the thumbnails too.
    for (QWidget* w : std::initializer_list<QWidget*>{box->DeleteButton(), box->WeightSlider(),
                                                      box->ExposureValueSlider(), box->ColourLabel(),
                                                      box->WeightmapLabel()})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(weight.count(), 0);
    EXPECT_EQ(value.count(), 0);
}

TEST_F(HDRExposureDockPanel, TheSlidersReportTheirRelativePositions)
{
    CExposureSeries series;
    CExposure* e = MakeNamed("a.tif", 20000);
    series.AddBatchExposure(e);
    dock->SetExposureSeries(&series, false);

    // Setting the inner slider runs the panel's slot: 70 on 0 to 100 is reported as 0.7.
    box->WeightSlider()->InnerSlider()->setValue(70);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, QStringLiteral("globalWeightChanged"));
    EXPECT_EQ(log[0].exposure, e);
    EXPECT_EQ(float(log[0].value), 0.7f);

    struct Case
    {
        int position;
        float reported;
    };
    // The value slider maps -100 to 100 onto 0 to 1: -100 gives 0, 0 gives 0.5 and 100 gives 1.
    const Case cases[] = {{-100, 0.0f}, {100, 1.0f}, {0, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        log.clear();
        box->ExposureValueSlider()->InnerSlider()->setValue(c.position);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].name, QStringLiteral("synExposureValueChanged"));
        EXPECT_EQ(log[0].exposure, e);
        EXPECT_EQ(float(log[0].value), c.reported);
    }

    // Called by anyone but the exposure-value slider, the slot reports nothing.
    log.clear();
    box->sliderSynExposureValueChanged();
    EXPECT_TRUE(log.empty());
}

TEST_F(HDRExposureDockPanel, DeleteResetsTheDisplayToggleFirst)
{
    CExposureSeries series;
    CExposure* e = MakeNamed("a.tif", 20000);
    series.AddBatchExposure(e);
    dock->SetExposureSeries(&series, false);
    receiver.show();
    ASSERT_TRUE(box->DeleteButton()->isVisible());

    // The window's display toggle is reset before the delete signal reaches the receiver.
    QTest::mouseClick(box->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(Names(log), QStringList({"exposureDockResetDisplayToggle", "deleteExposure"}));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].exposure, e);
}

// Without an exposure the check box, the delete button and the title still send their signal, with no
// exposure; the main window ignores them.
TEST_F(HDRExposureDockPanel, SignalsOfAnEmptyPanelCarryNoExposure)
{
    // The panel is hidden after this, so its slots are called directly rather than by clicks.
    dock->SetExposureSeries(nullptr, false);
    receiver.show();
    ASSERT_TRUE(box->isHidden());

    EXPECT_FALSE(box->SyntheticCheckBox()->isHidden());
    box->syntheticClicked();
    EXPECT_EQ(Names(log), QStringList({"exposureDockResetDisplayToggle", "syntheticExposure"}));
    log.clear();
    box->deleteClicked();
    EXPECT_EQ(Names(log), QStringList({"exposureDockResetDisplayToggle", "deleteExposure"}));
    log.clear();
    // The title slot asks for no display reset, unlike synthetic and delete.
    box->activateClicked(true);
    EXPECT_EQ(Names(log), QStringList({"activateExposure"}));
    for (const Call& c : log) EXPECT_EQ(c.exposure, nullptr);

    // With an exposure the synthetic slot leaves the display toggle alone.
    CExposureSeries series;
    CExposure* e = MakeNamed("a.tif", 20000);
    series.AddBatchExposure(e);
    dock->SetExposureSeries(&series, false);
    log.clear();
    box->syntheticClicked();
    EXPECT_EQ(Names(log), QStringList({"syntheticExposure"}));
    EXPECT_EQ(log[0].exposure, e);
}

TEST_F(HDRExposureDockPanel, AThumbnailClickDisplaysThenHighlights)
{
    CExposureSeries series;
    CExposure* e = MakeNamed("a.tif", 20000);
    series.AddBatchExposure(e);
    dock->SetExposureSeries(&series, false);
    receiver.show();
    HDRExposureLabel* colour = box->ColourLabel();
    HDRExposureLabel* weightmap = box->WeightmapLabel();

    struct Seen
    {
        bool colour, weightmap, toggle;
    };
    std::vector<Seen> seen;
    // The hook records both highlights and the toggle while the display slot runs: after the
    // toggle changed, before the highlight is set.
    receiver.onDisplay = [&] {
        seen.push_back({colour->m_bHighlighted, weightmap->m_bHighlighted, box->DisplayToggle()});
    };

    struct Step
    {
        const char* what;
        HDRExposureLabel* label;
        const char* slot;
        Seen inSlot;     // the labels before the press, the toggle already set
        Seen after;
    };
    // A first click on a thumbnail sets the toggle and highlights it, a second on the same one
    // clears both, and a click on the other keeps the toggle on and moves the highlight.
    const Step steps[] = {
        {"first click on the colour thumbnail", colour, "displayExposureColour", {false, false, true},
         {true, false, true}},
        {"second click on it", colour, "displayExposureColour", {true, false, false}, {false, false, false}},
        {"colour again", colour, "displayExposureColour", {false, false, true}, {true, false, true}},
        {"then the weight map", weightmap, "displayExposureWeightmap", {true, false, true}, {false, true, true}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        log.clear();
        seen.clear();
        // Every click first asks the window to reset the display toggle, then calls the matching
        // display slot.
        QTest::mouseClick(s.label, Qt::LeftButton);
        EXPECT_EQ(Names(log), QStringList({"exposureDockResetDisplayToggle", s.slot}));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].colour, s.inSlot.colour);
        EXPECT_EQ(seen[0].weightmap, s.inSlot.weightmap);
        EXPECT_EQ(seen[0].toggle, s.inSlot.toggle);
        EXPECT_EQ(colour->m_bHighlighted, s.after.colour);
        EXPECT_EQ(weightmap->m_bHighlighted, s.after.weightmap);
        EXPECT_EQ(box->DisplayToggle(), s.after.toggle);
    }
}

TEST_F(HDRExposureDockPanel, ResetDisplayToggleNeedsAnExposureInTheSeries)
{
    CExposureSeries series;
    series.AddBatchExposure(MakeNamed("a.tif", 20000));
    dock->SetExposureSeries(&series, false);
    receiver.show();
    QTest::mouseClick(box->ColourLabel(), Qt::LeftButton);
    ASSERT_TRUE(box->DisplayToggle());

    CExposureSeries empty;
    // Neither an empty nor a null series clears the toggle; only a series holding an exposure
    // does.
    dock->ResetDisplayToggle(&empty);
    EXPECT_TRUE(box->DisplayToggle());
    dock->ResetDisplayToggle(nullptr);
    EXPECT_TRUE(box->DisplayToggle());
    dock->ResetDisplayToggle(&series);
    EXPECT_FALSE(box->DisplayToggle());
}

// ---- Weight presets and the project ------------------------------------------------------------------------

TEST_F(HDRExposureDockPresets, ChoosingAPresetSetsTheWeightsAndSendsExposureZerosOnce)
{
    CExposureSeries series;
    CExposure* dark = MakeNamed("dark.tif", 2621);     // luminance 0.04: weight 1 - sqrt(0.36) = 0.4
    CExposure* bright = MakeNamed("bright.tif", 42598);   // luminance 0.65: weight 1 - sqrt(0.25) = 0.5
    series.AddBatchExposure(dark);
    series.AddBatchExposure(bright);
    ASSERT_EQ(series.GetExposure(0), dark);
    dock->SetExposureSeries(&series, false);
    dark->m_strFileName = QStringLiteral("renamed.tif");   // shows up only when the panel is refreshed
    QSignalSpy moved(box->WeightSlider(), &HDRSlider::valueUpdated);

    // Preset 2 gives every exposure a weight; only exposure 0, the one in the panel, is sent with
    // globalWeightChanged, and the panel is refreshed, so the new name shows.
    dock->WeightPresetComboBox()->setCurrentIndex(2);
    ASSERT_EQ(Names(log), QStringList({"globalWeightChanged"}));
    EXPECT_EQ(log[0].exposure, dark);
    EXPECT_EQ(float(log[0].value), 0.4f);
    EXPECT_EQ(log[0].storedWeight, -1.0f);   // the main window keeps the preset
    EXPECT_NEAR(bright->m_fGlobalWeight, 0.5f, 1e-3f);
    // 0.4 on the 0 to 100 slider gives 40, set without the slider's valueUpdated.
    EXPECT_EQ(box->WeightSlider()->GetValue(), 40);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(dock->WeightPresetIndex(), 2);
    EXPECT_EQ(box->title(), QStringLiteral("renamed.tif"));
}

TEST_F(HDRExposureDockPresets, AResetSetsTheIndexWithoutRecalculating)
{
    CExposureSeries series;
    CExposure* e = MakeNamed("a.tif", 20000);
    series.AddBatchExposure(e);
    e->m_fGlobalWeight = 0.125f;
    QSignalSpy changed(dock->WeightPresetComboBox(), &QComboBox::currentIndexChanged);

    // The combo takes index 3 without currentIndexChanged and without touching weights or calling
    // anyone.
    dock->ResetPresetToIndex(3);
    EXPECT_EQ(dock->WeightPresetIndex(), 3);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(e->m_fGlobalWeight, 0.125f);
    EXPECT_TRUE(log.empty());
}

TEST_F(HDRExposureDockPresets, TheProjectKeepsThePresetAndALoadRecalculatesNothing)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("p.tessaroProject"));
    dock->ResetPresetToIndex(2);
    {
        QSettings settings(file, QSettings::IniFormat);
        // SaveAll reaches the dock through the registered participants; the scope closes the
        // settings so the file is written before it is read back.
        ASSERT_TRUE(IProject::SaveAll(&settings, folder.path()));
    }
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(QStringLiteral("ExposureDock/Preset")).toInt(), 2);

    CExposureSeries series;
    CExposure* e = MakeNamed("a.tif", 20000);
    series.AddBatchExposure(e);
    e->m_fGlobalWeight = 0.125f;
    // A different index before loading shows that the load sets it.
    dock->ResetPresetToIndex(4);
    QSignalSpy changed(dock->WeightPresetComboBox(), &QComboBox::currentIndexChanged);
    QSettings settings(file, QSettings::IniFormat);
    // The load sets index 2 without the combo's signal and recalculates no weight.
    dock->LoadProject(&settings, folder.path());
    EXPECT_EQ(dock->WeightPresetIndex(), 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(e->m_fGlobalWeight, 0.125f);
    EXPECT_TRUE(log.empty());
}

TEST_F(HDRExposureDockPresets, AMissingOrDamagedKeyReadsAsCustom)
{
    struct Case
    {
        const char* what;
        QVariant stored;   // invalid: no key
        int index;
    };
    // Only whole numbers 0 to 4, stored as numbers or as numeric strings, are kept; a missing key,
    // out-of-range or non-integer values give 0.
    const Case cases[] = {
        {"no key", QVariant(), 0},           {"7", QVariant(7), 0},      {"5", QVariant(5), 0},
        {"-1", QVariant(-1), 0},             {"x", QVariant("x"), 0},   {"2.5", QVariant("2.5"), 0},
        {"4, the last preset", QVariant(4), 4}, {"\"3\"", QVariant("3"), 3},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own file named after it, quotes removed; the no-key case writes
        // nothing to it.
        const QString file = folder.filePath(QString::fromUtf8(c.what).remove('"') + QStringLiteral(".ini"));
        if (c.stored.isValid())
            QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("ExposureDock/Preset"), c.stored);
        // Starting from 2 each time shows that every case set the index itself.
        dock->ResetPresetToIndex(2);
        QSettings settings(file, QSettings::IniFormat);
        dock->LoadProject(&settings, folder.path());
        EXPECT_EQ(dock->WeightPresetIndex(), c.index);
    }
}

// ---- The other slots -----------------------------------------------------------------------------------------

TEST_F(HDRExposureDockSlots, InvertOrderReversesTheSeriesAndAlwaysRefreshes)
{
    struct Case
    {
        QStringList before, after;
    };
    // A series holds at most three images.
    const Case cases[] = {
        {{}, {}},
        {{"a.tif"}, {"a.tif"}},
        {{"a.tif", "b.tif"}, {"b.tif", "a.tif"}},
        {{"a.tif", "b.tif", "c.tif"}, {"c.tif", "b.tif", "a.tif"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.join(' ').toStdString());
        CExposureSeries series;
        unsigned short grey = 10000;
        // grey rises by 10000 per image so the exposures differ; the dock's slots act on this
        // series without it being passed to them.
        for (const QString& name : c.before)
            series.AddBatchExposure(MakeNamed(name.toUtf8().constData(), grey += 10000));
        log.clear();
        // Even an empty or single-image series ends in reorderExposures with a result.
        dock->invertOrder();
        QStringList order;
        for (int i = 0; i < series.Count(); ++i) order << series.GetExposureFileName(i);
        EXPECT_EQ(order, c.after);
        ASSERT_EQ(Names(log), QStringList({"reorderExposures"}));
        EXPECT_EQ(log[0].value, 1.0);
    }
}

TEST_F(HDRExposureDockSlots, ResetAnalyseActivatesEveryExposure)
{
    CExposureSeries series;
    CExposure* a = MakeNamed("a.tif", 10000);
    CExposure* b = MakeNamed("b.tif", 30000);
    CExposure* c = MakeNamed("c.tif", 50000);
    for (CExposure* e : {a, b, c}) series.AddBatchExposure(e);
    a->m_bActive = false;
    c->m_bActive = false;
    // Every exposure becomes active again, then the window reorders with a result.
    dock->resetAnalyseExposureSeries();
    EXPECT_TRUE(a->m_bActive && b->m_bActive && c->m_bActive);
    ASSERT_EQ(Names(log), QStringList({"reorderExposures"}));
    EXPECT_EQ(log[0].value, 1.0);

    log.clear();
    // These two slots only forward to the window, in call order.
    dock->removeUnused();
    dock->analyseExposureSeries();
    EXPECT_EQ(Names(log), QStringList({"removeUnusedImages", "analyseExposureSeries"}));
}

TEST_F(HDRExposureDockSlots, WithoutASeriesOrExposuresNothingIsCalled)
{
    // No series exists here, so every slot and preset change must return before calling anyone.
    ASSERT_EQ(CExposureSeries::GetCurrent(), nullptr);
    dock->invertOrder();
    dock->resetAnalyseExposureSeries();
    dock->comboBoxIndexChanged(2);
    dock->WeightPresetComboBox()->setCurrentIndex(3);
    // The panel's up and down slots also need a series.
    box->upButtonClicked();
    box->downButtonClicked();
    EXPECT_TRUE(log.empty()) << Names(log).join(' ').toStdString();

    // A series without exposures has no exposure 0 to carry a preset's weight.
    CExposureSeries empty;
    dock->comboBoxIndexChanged(2);
    dock->WeightPresetComboBox()->setCurrentIndex(4);
    EXPECT_TRUE(log.empty()) << Names(log).join(' ').toStdString();
}

TEST_F(HDRExposureDockSlots, UpAndDownMoveThePanelsExposure)
{
    {
        // With one exposure there is nowhere to move, in either direction.
        CExposureSeries one;
        CExposure* e = MakeNamed("a.tif", 20000);
        one.AddBatchExposure(e);
        box->upButtonClicked();
        box->downButtonClicked();
        EXPECT_EQ(one.GetExposure(0), e);
        EXPECT_TRUE(log.empty());
    }
    CExposureSeries two;
    CExposure* a = MakeNamed("a.tif", 10000);
    CExposure* b = MakeNamed("b.tif", 30000);
    two.AddBatchExposure(a);
    two.AddBatchExposure(b);
    box->upButtonClicked();   // the panel is the first: there is no place above it
    EXPECT_TRUE(log.empty());
    // Down swaps the panel's exposure with the next one and reorders with a result.
    box->downButtonClicked();
    EXPECT_EQ(two.GetExposure(0), b);
    EXPECT_EQ(two.GetExposure(1), a);
    ASSERT_EQ(Names(log), QStringList({"reorderExposures"}));
    EXPECT_EQ(log[0].value, 1.0);

    // A panel the dock does not own has no place in the series.
    log.clear();
    HDRExposureGroupBox stray(nullptr, dock);
    // The dock finds this panel nowhere among its own, so the move is dropped.
    stray.downButtonClicked();
    EXPECT_TRUE(log.empty());
}

TEST_F(HDRExposureDockSlots, ScrollToTopScrollsTheContent)
{
    // At 200 pixels tall the dock cannot fit its content with the 200-pixel spacer, so once events
    // are processed the bar has a range.
    dock->resize(282, 200);
    receiver.show();
    QScrollBar* bar = dock->ScrollArea()->verticalScrollBar();
    QApplication::processEvents();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    // From the bottom of the range the content must come back to the top.
    dock->ScrollToTop();
    EXPECT_EQ(bar->value(), 0);
}

// ---- Texts -------------------------------------------------------------------------------------------------

TEST(HDRExposureDockTexts, EveryLanguageHasItsOwnTexts)
{
    EnsureEngineInitialised();
    struct Case
    {
        const char* file;
        bool german;
    };
    // Each translation file must load from the working folder; only the German one may show German
    // captions.
    const Case cases[] = {{"translations/hdrondrel_de_DE.qm", true},
                          {"translations/hdrondrel_en_GB.qm", false},
                          {"translations/hdrondrel_fr_FR.qm", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QString::fromLatin1(c.file)));
        // The translator is installed while the dock is built and the help text is read, then
        // removed, so the texts checked were fixed while it was active.
        QCoreApplication::installTranslator(&translator);
        HDRExposureDockWidget dock(QStringLiteral("Belichtungsreihe"));
        CExposureSeries series;
        series.AddBatchExposure(MakeNamed("a.tif", 20000));
        dock.SetExposureSeries(&series, false);
        HDRExposureGroupBox* box = dock.GroupBox();
        QString help;
        dock.GetHelpText(help);
        QCoreApplication::removeTranslator(&translator);

        // Keys never reach the user.
        QStringList shown = {help, dock.Title(), dock.WeightPresetGroup()->title(), dock.WeightPresetGroup()->toolTip(),
                             box->toolTip(), box->ColourLabel()->toolTip(), box->WeightmapLabel()->toolTip(),
                             box->SyntheticCheckBox()->toolTip(), box->DeleteButton()->toolTip(),
                             box->WeightSlider()->toolTip(), box->ExposureValueSlider()->toolTip()};
        for (int i = 0; i < dock.WeightPresetComboBox()->count(); ++i)
            shown << dock.WeightPresetComboBox()->itemText(i);
        for (const QString& text : shown) {
            // No untranslated key marker may remain in any shown text.
            EXPECT_FALSE(text.contains(QStringLiteral("tooltip"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("zalmo"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("WeightPreset"))) << text.toStdString();
        }
        // The count 1 must be filled in and no %n placeholder left.
        EXPECT_TRUE(dock.Title().contains(QLatin1Char('1'))) << dock.Title().toStdString();
        EXPECT_FALSE(dock.Title().contains(QStringLiteral("%n")));

        // An English or French session shows no German caption.
        const QStringList german = {"Globales Gewicht", "schwach", "stark", "Belichtungswert", "dunkel", "hell",
                                    "Synthetisch", "Belichtungsreihe mit 1 Bild(ern)"};
        const QStringList texts = {box->WeightSlider()->CaptionLabel()->text(), box->WeightSlider()->LowLabel()->text(),
                                   box->WeightSlider()->HighLabel()->text(),
                                   box->ExposureValueSlider()->CaptionLabel()->text(),
                                   box->ExposureValueSlider()->LowLabel()->text(),
                                   box->ExposureValueSlider()->HighLabel()->text(), box->SyntheticCheckBox()->text(),
                                   dock.Title()};
        // German needs each caption filled; every other language must differ from the German text
        // at the same position.
        for (int i = 0; i < german.size(); ++i) {
            if (c.german)
                EXPECT_FALSE(texts[i].isEmpty());
            else
                EXPECT_NE(texts[i].toStdString(), german[i].toStdString());
        }
    }
}

#include "hdr_exposure_dock_test.moc"
