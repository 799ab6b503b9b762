/*
 * Tests the colour layer panel through the ColourWidgets fixture. MakeList builds a list of
 * layers, GetLayer reaches one, and UpdateColorWheels(0) brings every control in line with each
 * layer's record. Most tests edit a layer's record or drive one of its slots, refresh, and then
 * compare four things: the widgets, the stored settings, the update flags caught by FlagRecorder,
 * and the question titles gathered in m_asked. Those questions are answered from m_answer. Slots
 * are reached either directly or by name through Invoke, and sliders are moved with
 * SetValue(value, false).
 */
#include "cm_widget_test_support.h"

#include "cm_color_image.h"

#include "gui/check_box.h"
#include "gui/color_element.h"
#include "gui/slider.h"

#include <QApplication>
#include <QLabel>
#include <QWheelEvent>

#include <functional>

namespace {

using ColorModule::CColorControls;
using ColorModule::CColorLayer;
using ColorModule::SLayerData;
using ColorModule::SLayerSettings;

// Tolerance for float settings derived from slider positions, such as ranges computed from a hue
// of 120/360.
constexpr float kTol = 1e-5f;

// Expected tool tip for a plain key: the key inside the heading markup, followed by an empty
// paragraph.
QString ToolTipOf(const QString& key) { return "<H4><p>" + key + "</p></H4><p></p>"; }

// Settles the controls with the record: the dialog's refresh runs on every update, twice here so the "copy to
// target" button, which compares the sliders before the pass moves them, has caught up too.
void Settle(CColorControls* list)
{
    // The first pass refreshes the sliders. The second lets the copy button see the values the
    // first pass set.
    list->UpdateColorWheels(0);
    list->UpdateColorWheels(0);
}

// A new layer shows the default record: source and target are equal, the parameter area is
// disabled, and nothing can be reset.
TEST_F(ColourWidgets, FreshLayerShowsTheResetRecord)
{
    auto list = MakeList(1, nullptr, true);
    CColorLayer* layer = list->GetLayer(0);
    Settle(list.get());
    const CColorLayer::SWidgets& w = layer->Widgets();

    EXPECT_EQ(w.srcControls->GetHueSlider()->GetValue(), 0);
    // 0.9f is 0.899999976: the read-out truncates to 89.
    EXPECT_EQ(w.srcControls->GetSatSlider()->GetValue(), 89);
    EXPECT_EQ(w.srcControls->GetValSlider()->GetValue(), 100);
    EXPECT_EQ(w.softness->GetValue(), 50);
    EXPECT_EQ(w.satContrast->GetValue(), 0);
    EXPECT_EQ(w.valContrast->GetValue(), 0);
    EXPECT_FLOAT_EQ(w.satContrast->GetFactor(), 0.5f);
    EXPECT_EQ(w.dstControls->GetHueSlider()->GetValue(), 0);
    EXPECT_EQ(w.dstControls->GetSatSlider()->GetValue(), 89);
    EXPECT_EQ(w.dstControls->GetValSlider()->GetValue(), 100);

    // The swatch colour is rebuilt from the stored saturation, so the check does not depend on the
    // slider's truncated 89.
    const QColor swatch = QColor::fromHsvF(0.0f, layer->GetData().Settings.fSrcSat, 1.0f);
    EXPECT_EQ(w.srcSwatch->GetColor(), swatch);
    EXPECT_EQ(w.dstSwatch->GetColor(), swatch);
    // Hue 0 at full value gives a red channel of 255 whatever the saturation is.
    EXPECT_EQ(swatch.red(), 255);
    EXPECT_FALSE(w.srcSwatch->isEnabled());
    EXPECT_FALSE(w.dstSwatch->isEnabled());
    EXPECT_FALSE(w.pickDst->isEnabled());
    EXPECT_FALSE(w.parameterArea->isEnabled());
    EXPECT_TRUE(w.pickSrc->isEnabled());
    EXPECT_FALSE(w.dstHeadline->isEnabled());   // source and target sliders equal
    EXPECT_FALSE(w.reset->isEnabled());         // settings equal a reset record
    // The label uses the layer's list index plus one. GetNumberText(-1) falls back to the layer's
    // own index, and an explicit index n gives "n+1.".
    EXPECT_EQ(w.number->text(), "1.");
    EXPECT_EQ(layer->GetNumberText(-1), "1.");
    EXPECT_EQ(layer->GetNumberText(4), "5.");

    // A layer built outside the list has no index, so -1 yields an empty label while an explicit
    // index still works.
    CColorLayer unnumbered(list.get());
    EXPECT_EQ(unnumbered.GetNumberText(-1), "");
    EXPECT_EQ(unnumbered.GetNumberText(0), "1.");
}

// Checks the fixed geometry, slider ranges, icons and tool tips that the layer sets up at
// construction, before any refresh.
TEST_F(ColourWidgets, PanelConstruction)
{
    auto list = MakeList(1, nullptr, true);
    CColorLayer* layer = list->GetLayer(0);
    const CColorLayer::SWidgets& w = layer->Widgets();

    for (QWidget* area : {static_cast<QWidget*>(w.headlineArea), static_cast<QWidget*>(w.toolArea),
                          static_cast<QWidget*>(w.parameterArea)}) {
        EXPECT_EQ(area->minimumWidth(), 348);
        EXPECT_EQ(area->maximumWidth(), 348);
        EXPECT_EQ(area->objectName(), "AreaBaseWidget");
    }
    EXPECT_EQ(w.wheel->minimumSize(), QSize(322, 322));
    EXPECT_EQ(w.wheel->maximumSize(), QSize(322, 322));
    EXPECT_EQ(w.srcSwatch->minimumSize(), QSize(39, 26));
    EXPECT_EQ(w.dstSwatch->maximumSize(), QSize(39, 26));
    EXPECT_EQ(w.arrow->maximumSize(), QSize(16, 16));
    EXPECT_EQ(w.number->font().pointSize(), 10);
    // The number label is wide enough for "100.", so three-digit numbers fit without moving the
    // headline.
    EXPECT_EQ(w.number->minimumWidth(), QFontMetrics(w.number->font()).horizontalAdvance("100."));

    struct SliderCase {
        const char* what;
        GUI::CSlider* slider;
        int min, max;
    };
    // Source saturation and value start at 10, while the target sliders start at 0. A source range
    // therefore never centres below 0.1.
    const SliderCase sliders[] = {
        {"source hue", w.srcControls->GetHueSlider(), 0, 359},
        {"source saturation", w.srcControls->GetSatSlider(), 10, 100},
        {"source value", w.srcControls->GetValSlider(), 10, 100},
        {"target hue", w.dstControls->GetHueSlider(), 0, 359},
        {"target saturation", w.dstControls->GetSatSlider(), 0, 100},
        {"target value", w.dstControls->GetValSlider(), 0, 100},
        {"softness", w.softness, 0, 100},
        {"saturation contrast", w.satContrast, -100, 100},
        {"value contrast", w.valContrast, -100, 100},
    };
    for (const SliderCase& c : sliders) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.slider->GetMinimum(), c.min);
        EXPECT_EQ(c.slider->GetMaximum(), c.max);
        EXPECT_EQ(c.slider->minimumWidth(), 322);
        EXPECT_EQ(c.slider->maximumWidth(), 322);
        EXPECT_FALSE(c.slider->IsLocked());
    }
    // Slider tool tips wrap their keys the same way as the buttons do.
    EXPECT_EQ(w.srcControls->GetHueSlider()->toolTip(), ToolTipOf("tooltip Color Adjust Window Quell Farbton"));
    EXPECT_EQ(w.dstControls->GetValSlider()->toolTip(), ToolTipOf("tooltip Color Adjust Window Ziel Belichtung"));
    EXPECT_EQ(w.softness->toolTip(), ToolTipOf("tooltip Color Adjust Window Source Softness"));

    struct ButtonCase {
        const char* what;
        QPushButton* button;
        int side;
        const char* icon;
        const char* key;
        bool pass;
    };
    // A side of -1 marks the headline buttons, which have no fixed square size. Pass tells whether
    // the wheel test below expects the event to be accepted.
    const ButtonCase buttons[] = {
        {"open", w.open, 26, "CM_CloseLayer", "tooltip Color Adjust Window Open Layer", true},
        {"pick source", w.pickSrc, 26, "CM_PickFromImage", "tooltip Color Adjust Window Pick Source Color", true},
        {"pick target", w.pickDst, 26, "CM_PickColor", "tooltip Color Adjust Window Pick Destination Color", true},
        {"remove", w.remove, 26, "CM_DeleteLayer", "tooltip Color Adjust Window Remove Layer", false},
        {"move up", w.moveUp, 14, "CM_LayerMoveUp", "tooltip Color Adjust Window Move Layer Up", false},
        {"move down", w.moveDown, 14, "CM_LayerMoveDown", "tooltip Color Adjust Window Move Layer Down", false},
        {"invert", w.invert, 34, "CM_Invert", "tooltip Color Adjust Window Invert Source Color", true},
        {"copy", w.copy, 34, "CM_Copy", "tooltip Color Adjust Window Copy Layer Data", true},
        {"paste", w.paste, 34, "CM_Paste", "tooltip Color Adjust Window Paste Layer Data", true},
        {"show mask", w.showMask, 34, "CM_ShowMask_disabled", "tooltip Color Adjust Window Show Modified Mask", true},
        {"save mask", w.saveMask, 34, "CM_SaveMask", "tooltip Color Adjust Window Save Modified Mask", true},
        {"reset", w.reset, 34, "CM_Reset", "tooltip Color Adjust Window Reset Color Settings", true},
        {"source headline", w.srcHeadline, -1, "CM_SourceShowValues_off",
         "tooltip Color Adjust Window Show Source Base Parameters", true},
        {"target headline", w.dstHeadline, -1, "CM_DestParamCopy",
         "tooltip Color Adjust Window Copy Source Parameters To Destination", true},
    };
    for (const ButtonCase& c : buttons) {
        SCOPED_TRACE(c.what);
        // Only buttons with a fixed side are checked for size.
        if (c.side > 0) {
            EXPECT_EQ(c.button->minimumSize(), QSize(c.side, c.side));
            EXPECT_EQ(c.button->maximumSize(), QSize(c.side, c.side));
        }
        EXPECT_EQ(c.button->icon().name(), c.icon);
        EXPECT_EQ(c.button->toolTip(), ToolTipOf(c.key));
        // A disabled "pass" button still takes the wheel, so a wheel over it scrolls the list.
        c.button->setEnabled(false);
        // One notch of vertical wheel (120) over the button's inside.
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        EXPECT_EQ(QApplication::sendEvent(c.button, &wheel), c.pass);
    }
    EXPECT_TRUE(w.srcHeadline->isFlat());
    EXPECT_EQ(w.srcHeadline->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    EXPECT_EQ(w.srcHeadline->text(), "Quell Parameter");
    EXPECT_EQ(w.areaTitle->text(), "Parameterbereich");
    EXPECT_EQ(layer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

// Style sheets are applied only when the list is shown, so this test resizes and shows it first.
TEST_F(ColourWidgets, AreasAndHeadlinesTakeTheirStyleWhenShown)
{
    auto list = MakeList(1, nullptr, true);
    list->resize(420, 600);
    list->show();
    const CColorLayer::SWidgets& w = list->GetLayer(0)->Widgets();
    EXPECT_EQ(w.headlineArea->styleSheet(), "#AreaBaseWidget { background-color:#323232; }");
    EXPECT_TRUE(w.dstHeadline->styleSheet().startsWith("QPushButton:disabled { background-color: #"));
    // The resolver receives the headline style with its colour placeholders still unresolved,
    // which shows the placeholders are resolved outside the layer.
    EXPECT_TRUE(m_style.resolver.received.contains(
        "QPushButton:disabled { background-color: #STYLE_BACKGROUND+3; border: none; } "
        "QPushButton:enabled { background-color: #STYLE_BACKGROUND+4; border: none; } "
        "QPushButton:hover { background-color: #STYLE_BACKGROUND+5; border: none; } "));
}

// One row of the slot table.
struct FlagCase {
    const char* what;
    // Prepares the layer or the list before the refresh and before recording starts, so its own
    // updates are not counted.
    std::function<void(CColorLayer*, CColorControls*)> setUp;
    std::function<void(CColorLayer*)> act;
    // Expected flags of every update the slot reports, in order. An empty vector means no update
    // at all.
    QVector<uint> flags;
    // Answer the fake question box gives if the slot asks.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // Whether the slot must raise a question at all.
    bool asks = false;
};

// Runs each slot on a fresh single-layer list and checks both the flags it reports and whether it
// asked first.
TEST_F(ColourWidgets, EverySlotReportsItsUpdate)
{
    auto none = [](CColorLayer*, CColorControls*) {};
    auto active = [](CColorLayer* l, CColorControls*) { l->GetData().bActive = true; };
    auto copied = [](CColorLayer* l, CColorControls* list) { list->SetClipboard(l->GetData()); };
    auto closed = [](CColorLayer* l, CColorControls*) { l->OnOpen(false); };
    // The source sliders need an active layer to report a change, so those rows use the active
    // set-up. "paste, no" and "reset, no" show that declining a question reports nothing.
    const FlagCase cases[] = {
        {"open", closed, [](CColorLayer* l) { l->OnOpen(true); }, {51}},
        {"open showing the mask",
         [](CColorLayer* l, CColorControls*) {
             l->OnOpen(false);
             l->GetData().bShowMask = true;
         },
         [](CColorLayer* l) { l->OnOpen(true); }, {115}},
        {"close", none, [](CColorLayer* l) { l->OnOpen(false); }, {35}},
        {"pick source", none, [](CColorLayer* l) { l->OnPickSrcColor(true); }, {99}},
        {"invert", active, [](CColorLayer* l) { l->OnInvert(true); }, {115}},
        {"copy", none, [](CColorLayer* l) { l->OnCopy(); }, {0}},
        {"paste, yes", copied, [](CColorLayer* l) { l->OnPaste(); }, {115}, QMessageBox::Yes, true},
        {"paste, no", copied, [](CColorLayer* l) { l->OnPaste(); }, {}, QMessageBox::No, true},
        {"paste, empty clipboard", none, [](CColorLayer* l) { l->OnPaste(); }, {}, QMessageBox::Yes, false},
        {"show mask", none, [](CColorLayer* l) { l->OnShowModifiedMask(true); }, {64}},
        {"hide mask", none, [](CColorLayer* l) { l->OnShowModifiedMask(false); }, {4}},
        {"reset, yes", none, [](CColorLayer* l) { l->OnReset(); }, {115}, QMessageBox::Yes, true},
        {"reset, no", none, [](CColorLayer* l) { l->OnReset(); }, {}, QMessageBox::No, true},
        {"switch on", none, [](CColorLayer* l) { Invoke(l, "OnLayerActive", true); }, {99}},
        {"switch off while picking the source",
         [](CColorLayer* l, CColorControls*) {
             l->GetData().bActive = true;
             l->OnPickSrcColor(true);
         },
         [](CColorLayer* l) { Invoke(l, "OnLayerActive", false); }, {99, 99}},
        {"source headline", none, [](CColorLayer* l) { Invoke(l, "OnSrcHeadline"); }, {0}},
        {"source hue", active, [](CColorLayer* l) { Invoke(l, "OnSrcHue"); }, {115}},
        {"source saturation", active, [](CColorLayer* l) { Invoke(l, "OnSrcSat"); }, {115}},
        {"source value", active, [](CColorLayer* l) { Invoke(l, "OnSrcVal"); }, {115}},
        {"softness", active, [](CColorLayer* l) { Invoke(l, "OnSrcSoftness"); }, {115}},
        {"copy source to target", none, [](CColorLayer* l) { Invoke(l, "OnDstHeadline"); }, {35}, QMessageBox::Yes,
         true},
        {"target hue", active, [](CColorLayer* l) { Invoke(l, "OnDstHue"); }, {99}},
        {"target saturation", active, [](CColorLayer* l) { Invoke(l, "OnDstSat"); }, {99}},
        {"target value", active, [](CColorLayer* l) { Invoke(l, "OnDstVal"); }, {99}},
        {"saturation contrast", active, [](CColorLayer* l) { Invoke(l, "OnDstSatContrast"); }, {99}},
        {"value contrast", active, [](CColorLayer* l) { Invoke(l, "OnDstValContrast"); }, {99}},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = MakeList(1, nullptr, true);
        CColorLayer* layer = list->GetLayer(0);
        c.setUp(layer, list.get());
        // Refreshes after set-up so the controls match the prepared record before the slot runs.
        list->UpdateColorWheels(0);
        // The recorder is attached only now, so the set-up and the refresh add no flags.
        FlagRecorder flags(layer);
        m_asked.clear();
        m_answer = c.answer;
        c.act(layer);
        EXPECT_EQ(flags.flags, c.flags);
        // Compares "a question was raised" with the row's asks, not the question's text.
        EXPECT_EQ(!m_asked.isEmpty(), c.asks);
    }
}

// Layer 1 of three emits its current index with each request. The list acts on each request, so
// the index moves between calls.
TEST_F(ColourWidgets, IndexSignalsCarryTheLayersIndex)
{
    auto list = MakeList(3);
    CColorLayer* layer = list->GetLayer(1);
    QVector<QPair<QString, int>> seen;
    QObject::connect(layer, &CColorLayer::SigMoveUp, [&](int i) { seen.append({"up", i}); });
    QObject::connect(layer, &CColorLayer::SigMoveDown, [&](int i) { seen.append({"down", i}); });
    QObject::connect(layer, &CColorLayer::SigRemoveLayer, [&](int i) { seen.append({"remove", i}); });
    int saves = 0;
    QObject::connect(layer, &CColorLayer::SigSaveModifiedMask, [&] { ++saves; });
    // Answering No keeps all three layers, so the remove request is seen but the layer stays.
    m_answer = QMessageBox::No;   // the list asks before it removes
    layer->OnMoveUp();
    layer->OnMoveDown();
    Invoke(layer, "OnRemove");
    layer->OnSaveModifiedMask();
    // The list acts on each move, so the layer asks to move down from its new place.
    const QVector<QPair<QString, int>> expected = {{"up", 1}, {"down", 0}, {"remove", 1}};
    // Up from 1 moves the layer to 0. Down from 0 moves it back to 1, which the remove request
    // then reports.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(saves, 1);
}

// Clicking the headline buttons calls the same slots as the direct calls, and the two pick buttons
// exclude each other.
TEST_F(ColourWidgets, HeadlineControlsDriveTheLayer)
{
    auto list = MakeList(2);
    CColorLayer* layer = list->GetLayer(1);
    const CColorLayer::SWidgets& w = layer->Widgets();
    FlagRecorder flags(layer);
    w.open->click();
    EXPECT_TRUE(layer->IsOpen());
    w.active->click();
    EXPECT_TRUE(layer->GetData().bActive);
    w.pickSrc->click();
    EXPECT_TRUE(layer->IsPickingSrc());
    // The checked state of the pick button follows the record only after a refresh.
    list->UpdateColorWheels(0);
    EXPECT_TRUE(w.pickSrc->isChecked());
    // Starting the target pick ends the source pick, so both IsPicking results change.
    w.pickDst->click();   // one pick at a time
    EXPECT_FALSE(layer->IsPickingSrc());
    EXPECT_TRUE(layer->IsPickingDst());
    list->UpdateColorWheels(0);
    EXPECT_FALSE(w.pickSrc->isChecked());
    // One open update, then four updates for activating and for starting and ending the picks.
    EXPECT_EQ(flags.flags, (QVector<uint>{51, 99, 99, 99, 99}));
}

// The list keeps at most one layer open: opening another first closes the open one.
TEST_F(ColourWidgets, OpeningClosesTheOpenLayerFirst)
{
    auto list = MakeList(2);
    list->GetLayer(0)->Open();
    FlagRecorder flags(list.get());
    // Reopening the layer that is already open reports nothing.
    list->GetLayer(0)->OnOpen(true);
    EXPECT_TRUE(flags.flags.isEmpty());
    // The close of layer 0 is reported before the open of layer 1.
    list->GetLayer(1)->OnOpen(true);
    EXPECT_EQ(flags.flags, (QVector<uint>{35, 51}));
    EXPECT_FALSE(list->GetLayer(0)->IsOpen());
    EXPECT_EQ(list->GetOpenLayer(), 1);
    EXPECT_TRUE(list->GetLayer(0)->Widgets().toolArea->isHidden());
    EXPECT_FALSE(list->GetLayer(1)->Widgets().parameterArea->isHidden());
}

// Moving a source slider shifts the matching from/to range so that it keeps its width and is
// centred on the new value where the limits allow.
TEST_F(ColourWidgets, SourceSlidersMoveTheRangeAndKeepItsWidths)
{
    auto list = MakeList(1, nullptr, true);
    CColorLayer* layer = list->GetLayer(0);
    layer->GetData().bActive = true;
    // Activates the layer and refreshes it so the slider changes reach the record.
    list->UpdateColorWheels(0);
    const SLayerSettings& s = layer->GetData().Settings;
    const CColorLayer::SWidgets& w = layer->Widgets();

    // Hue 120 gives 120/360 = 0.3333. The default range width of 0.1 stays centred: 0.2833 to
    // 0.3833. Saturation keeps its default range of 0.8 to 1.0 around 0.9.
    w.srcControls->GetHueSlider()->SetValue(120, false);
    EXPECT_NEAR(s.fSrcHueFrom, 0.283333f, kTol);
    EXPECT_NEAR(s.fSrcHueTo, 0.383333f, kTol);
    EXPECT_NEAR(s.fSrcHue, 1.0f / 3.0f, kTol);
    EXPECT_NEAR(s.fSrcSatFrom, 0.8f, kTol);
    EXPECT_NEAR(s.fSrcSatTo, 1.0f, kTol);

    struct SatCase {
        int slider;
        float from, to;
    };
    // Each case starts from the range 0.2 to 0.8 (width 0.6). At 100 the range stops at the top,
    // giving 0.4 to 1.0. At 10 it stops at the slider's floor of 0.1, giving 0.1 to 0.7. At 55 it
    // centres on 0.55, giving 0.25 to 0.85.
    for (const SatCase& c : {SatCase{100, 0.4f, 1.0f}, SatCase{10, 0.1f, 0.7f}, SatCase{55, 0.25f, 0.85f}}) {
        SCOPED_TRACE(c.slider);
        layer->GetData().Settings.fSrcSatFrom = 0.2f;
        layer->GetData().Settings.fSrcSatTo = 0.8f;
        // Recomputes the centres from the edited ranges before the refresh, so the slider starts
        // from 0.5.
        layer->GetData().UpdateCentres();
        list->UpdateColorWheels(0);
        w.srcControls->GetSatSlider()->SetValue(c.slider, false);
        EXPECT_NEAR(s.fSrcSatFrom, c.from, kTol);
        EXPECT_NEAR(s.fSrcSatTo, c.to, kTol);
        EXPECT_NEAR(s.fSrcHueFrom, 0.283333f, kTol);   // the hue range stays
    }

    // The value slider only sets fSrcVal; neither range moves.
    const SLayerSettings before = s;
    w.srcControls->GetValSlider()->SetValue(50, false);
    EXPECT_FLOAT_EQ(s.fSrcVal, 0.5f);
    EXPECT_NEAR(s.fSrcHueFrom, before.fSrcHueFrom, kTol);
    EXPECT_NEAR(s.fSrcHueTo, before.fSrcHueTo, kTol);
    EXPECT_NEAR(s.fSrcSatFrom, before.fSrcSatFrom, kTol);
    EXPECT_NEAR(s.fSrcSatTo, before.fSrcSatTo, kTol);

    // Softness is stored as slider value / 100.
    w.softness->SetValue(80, false);
    EXPECT_FLOAT_EQ(s.fSoftness, 0.8f);
}

// Target sliders store their plain value, hue over 360 and saturation over 100, while contrast
// maps -100..100 onto 0..1.
TEST_F(ColourWidgets, TargetSlidersAndTheHueScale)
{
    auto list = MakeList(1, nullptr, true);
    CColorLayer* layer = list->GetLayer(0);
    layer->GetData().bActive = true;
    list->UpdateColorWheels(0);
    const CColorLayer::SWidgets& w = layer->Widgets();
    const SLayerSettings& s = layer->GetData().Settings;

    w.dstControls->GetHueSlider()->SetValue(359, false);
    EXPECT_NEAR(s.fDstHue, 359.0f / 360.0f, kTol);
    w.dstControls->GetSatSlider()->SetValue(0, false);
    EXPECT_EQ(s.fDstSat, 0.0f);
    // Contrast 50 gives (50 + 100) / 200 = 0.75, so 0 gives 0.5 and -100 gives 0.
    w.valContrast->SetValue(50, false);
    EXPECT_FLOAT_EQ(s.fDstValContrast, 0.75f);

    // A stored hue of 1.0 would read as 360, beyond the slider's maximum of 359. The reset hue of
    // 0.5 becomes the slider default of 180.
    layer->GetData().Settings.fDstHue = 1.0f;
    layer->GetData().Settings.fDstHueReset = 0.5f;
    list->UpdateColorWheels(0);
    EXPECT_EQ(w.dstControls->GetHueSlider()->GetValue(), 359);
    EXPECT_EQ(w.dstControls->GetHueSlider()->GetSlider()->GetDefault(), 180);
    // The target differs from the source now, so the copy button offers itself (one pass later).
    list->UpdateColorWheels(0);
    EXPECT_TRUE(w.dstHeadline->isEnabled());
    EXPECT_TRUE(w.reset->isEnabled());
}

// A contrast that falls between two slider steps is snapped to the step that the slider shows.
TEST_F(ColourWidgets, ContrastBetweenTwoStepsIsStoredAsTheStepShown)
{
    auto list = MakeList(2, nullptr, true);
    CColorLayer* source = list->GetLayer(0);
    CColorLayer* target = list->GetLayer(1);
    source->GetData().Settings.fDstSatContrast = 0.503f;
    source->OnCopy();
    FlagRecorder flags(target);
    // 0.503 maps to (0.503 × 200) − 100 = 0.6, which rounds to 1. Step 1 stores back as (1 + 100)
    // / 200 = 0.505, and this rewrite is reported as one update with flag 99.
    target->OnPaste();
    EXPECT_EQ(target->Widgets().satContrast->GetValue(), 1);
    EXPECT_FLOAT_EQ(target->GetData().Settings.fDstSatContrast, 0.505f);
    EXPECT_EQ(flags.flags.count(99u), 1);
}

// Copying the source to the target copies hue, saturation and value but not the contrasts, and
// answering No changes nothing.
TEST_F(ColourWidgets, CopyingTheSourceColourToTheTarget)
{
    auto list = MakeList(1, nullptr, true);
    CColorLayer* layer = list->GetLayer(0);
    SLayerData& d = layer->GetData();
    d.bActive = true;
    // Only the hue follows the blue (240/360 = 2/3). The target saturation of 0.9 comes from the
    // source saturation, not from the pure blue.
    d.SetSourceColor(QColor(0, 0, 255), QPointF(0.2, 0.2));   // source blue, target still red
    d.Settings.fDstSatContrast = 0.7f;

    // On this first copy the copied values also become the reset values, and bDstUnset clears.
    Invoke(layer, "OnDstHeadline");
    const SLayerSettings& s = d.Settings;
    EXPECT_NEAR(s.fDstHue, 2.0f / 3.0f, kTol);
    EXPECT_NEAR(s.fDstSat, 0.9f, kTol);
    EXPECT_EQ(s.fDstVal, 1.0f);
    EXPECT_EQ(s.fDstHueReset, s.fDstHue);
    EXPECT_EQ(s.fDstSatReset, s.fDstSat);
    EXPECT_FALSE(d.bDstUnset);
    EXPECT_FLOAT_EQ(s.fDstSatContrast, 0.7f);   // contrasts are not copied

    // With the target already set, a second copy takes the source hue again while the reset value
    // keeps the previous target hue of 0.5.
    d.Settings.fDstHue = 0.5f;
    Invoke(layer, "OnDstHeadline");
    EXPECT_NEAR(s.fDstHue, 2.0f / 3.0f, kTol);
    EXPECT_FLOAT_EQ(s.fDstHueReset, 0.5f);

    // Declining the question leaves both the target hue and its reset value as they were.
    d.Settings.fDstHue = 0.25f;
    m_answer = QMessageBox::No;
    Invoke(layer, "OnDstHeadline");
    EXPECT_FLOAT_EQ(s.fDstHue, 0.25f);
    EXPECT_FLOAT_EQ(s.fDstHueReset, 0.5f);
}

// Reset restores only the settings. Paste replaces the whole record, including the flags and the
// picked points.
TEST_F(ColourWidgets, ResetKeepsTheFlagsAndPasteReplacesEverything)
{
    auto list = MakeList(2, nullptr, true);
    CColorLayer* layer = list->GetLayer(1);
    SLayerData& d = layer->GetData();
    d.bActive = d.bShowMask = d.bSrcParamsShown = true;
    d.bSrcUnpicked = d.bDstUnset = false;
    d.SrcPoint = QPointF(0.1, 0.2);
    d.DstPoint = QPointF(0.3, 0.4);
    d.SetSourceColor(QColor(0, 255, 0), d.SrcPoint);
    d.Settings.bInvert = true;
    d.Settings.fSoftness = 0.9f;

    // Settings equal a default SLayerData's, while every flag and both points set above survive.
    layer->OnReset();
    EXPECT_TRUE(d.Settings == SLayerData().Settings);
    EXPECT_TRUE(d.bActive);
    EXPECT_TRUE(d.bShowMask);
    EXPECT_TRUE(d.bSrcParamsShown);
    EXPECT_FALSE(d.bSrcUnpicked);
    EXPECT_FALSE(d.bDstUnset);
    EXPECT_EQ(d.SrcPoint, QPointF(0.1, 0.2));
    EXPECT_EQ(d.DstPoint, QPointF(0.3, 0.4));

    // The fresh, inactive layer 0 pasted onto the active layer 1: the flags come along.
    list->GetLayer(0)->OnCopy();
    // Layer 0 is fresh and inactive, so its unpicked flags and the (-1, -1) source point overwrite
    // layer 1's.
    layer->OnPaste();
    EXPECT_FALSE(d.bActive);
    EXPECT_FALSE(d.bShowMask);
    EXPECT_TRUE(d.bSrcUnpicked);
    EXPECT_TRUE(d.bDstUnset);
    EXPECT_EQ(d.SrcPoint, QPointF(-1, -1));
    // One question per action in call order: first the reset, then the paste.
    EXPECT_EQ(m_asked, (QStringList{"Farbeinstellungen zurücksetzen", "Layer kopieren"}));
}

// Switching a layer off ends a source pick, but a target pick keeps running until StopPicking.
TEST_F(ColourWidgets, SwitchingOffEndsOnlyTheSourcePick)
{
    // The fake module records the pick widget and each change to destination mode.
    FakeColorModule module;
    auto list = MakeList(1, &module, true);
    CColorLayer* layer = list->GetLayer(0);
    Invoke(layer, "OnLayerActive", true);
    // The pick registers the pick widget with the module, and switching off removes it again.
    layer->OnPickSrcColor(true);
    EXPECT_TRUE(module.pickWidget);
    Invoke(layer, "OnLayerActive", false);
    EXPECT_FALSE(layer->IsPickingSrc());
    EXPECT_FALSE(module.pickWidget);

    Invoke(layer, "OnLayerActive", true);
    layer->OnPickDstColor(true);
    Invoke(layer, "OnLayerActive", false);
    EXPECT_TRUE(layer->IsPickingDst());
    EXPECT_TRUE(module.pickWidget);
    // Only the target pick switches destination mode on, so a single true is recorded.
    EXPECT_EQ(module.destinationModes, QVector<bool>{true});
    // StopPicking switches destination mode off and clears the pick widget.
    layer->StopPicking();
    EXPECT_EQ(module.destinationModes, (QVector<bool>{true, false}));
    EXPECT_FALSE(module.pickWidget);
}

// Swatch tool tips list the current RGB channels, and they follow the record after a refresh.
TEST_F(ColourWidgets, SwatchToolTipsShowTheColours)
{
    auto list = MakeList(1, nullptr, true);
    const CColorLayer::SWidgets& w = list->GetLayer(0)->Widgets();
    const QColor c = w.srcSwatch->GetColor();
    // The channels are read from the swatch's own colour, so the expected text does not depend on
    // how 0.9 rounds.
    const QString filled = QString("tooltip Source Color<br/>R: %1<br/>G: %2<br/>B: %3").arg(c.red()).arg(c.green()).arg(c.blue());
    EXPECT_EQ(w.srcSwatch->toolTip(), "<H4><p><p style='white-space:pre'>" + filled + "</p></H4><p></p>");
    const QString target =
        QString("tooltip Destination Color<br/>R: %1<br/>G: %2<br/>B: %3").arg(c.red()).arg(c.green()).arg(c.blue());
    EXPECT_EQ(w.dstSwatch->toolTip(),
              "<H4><p><p style='white-space:pre'>" + target + "</p></H4><p></p></p></H4><p></p>");

    // Pure blue with the saturation forced to 1.0, so the swatch reads exactly 0, 0, 255.
    list->GetLayer(0)->GetData().SetSourceColor(QColor(0, 0, 255), QPointF());
    list->GetLayer(0)->GetData().Settings.fSrcSat = 1.0f;
    list->UpdateColorWheels(0);
    EXPECT_EQ(w.srcSwatch->toolTip(),
              "<H4><p><p style='white-space:pre'>tooltip Source Color<br/>R: 0<br/>G: 0<br/>B: 255</p></H4><p></p>");
}

// The first layer cannot move up and the last cannot move down. A single layer can do neither.
TEST_F(ColourWidgets, MoveButtonsAtTheEndsOfTheList)
{
    auto one = MakeList(1);
    EXPECT_FALSE(one->GetLayer(0)->Widgets().moveUp->isEnabled());
    EXPECT_FALSE(one->GetLayer(0)->Widgets().moveDown->isEnabled());

    auto three = MakeList(3);
    // One row per layer: moveUp enabled, then moveDown enabled.
    const bool expected[3][2] = {{false, true}, {true, true}, {true, false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(three->GetLayer(i)->Widgets().moveUp->isEnabled(), expected[i][0]);
        EXPECT_EQ(three->GetLayer(i)->Widgets().moveDown->isEnabled(), expected[i][1]);
    }
}

// Each reset setter prints its qualified name on stdout and copies the current values into the
// reset fields.
TEST_F(ColourWidgets, ResetValuesAreLogged)
{
    auto list = MakeList(1);
    CColorLayer* layer = list->GetLayer(0);
    layer->GetData().Settings.fSrcHue = 0.4f;
    layer->GetData().Settings.fDstVal = 0.3f;
    // Stdout is captured so the printed method names can be searched.
    testing::internal::CaptureStdout();
    layer->SetSrcResetValues();
    layer->SetDstResetValues();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ColorModule::CColorLayer::SetSrcResetValues()\n"), std::string::npos);
    EXPECT_NE(out.find("ColorModule::CColorLayer::SetDstResetValues()\n"), std::string::npos);
    EXPECT_FLOAT_EQ(layer->GetData().Settings.fSrcHueReset, 0.4f);
    EXPECT_FLOAT_EQ(layer->GetData().Settings.fDstValReset, 0.3f);
}

}   // namespace
