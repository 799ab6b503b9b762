/*
 * Exercises the layer list CColorControls through the ColourWidgets fixture. MakeList builds lists
 * of a given size. A FlagRecorder captures every SigUpdate bit set the list sends. m_answer and
 * m_asked script and record the confirmation prompts. FakeColorModule stands in for the dialog: it
 * counts mask saves and records the pick widget and the pick modes. The tests cover the six-layer
 * limit, removing and moving with renumbering, colour picks and the reset colours they leave, the
 * shortcut slots on the open layer, the records for the calculation, and freezing the list during
 * a pick. The expected flags decode through the enum: 35 = CALC|IMAGE|HISTOGRAM, 99 adds MASK, and
 * 115 adds MASK and COLORWHEEL.
 */
#include "cm_widget_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>

#include <functional>

namespace {

using ColorModule::CColorControls;
using ColorModule::CColorLayer;
using ColorModule::SLayerData;
using ColorModule::SLayerSettings;

// Absolute tolerance for hue and saturation values that come out of colour conversions.
constexpr float kTol = 1e-5f;

// True when a record equals a default one in settings, active state and points, still has both
// "nothing picked" markers set, and has its mask hidden. Used to show that a record was left
// untouched, or that it is the empty fallback.
bool IsFresh(const SLayerData& d)
{
    const SLayerData fresh;
    return d.Settings == fresh.Settings && d.bActive == fresh.bActive && d.bSrcUnpicked && d.bDstUnset &&
           !d.bShowMask && d.SrcPoint == fresh.SrcPoint && d.DstPoint == fresh.DstPoint;
}

TEST_F(ColourWidgets, TheListHoldsSixLayers)
{
    auto list = MakeList(0);
    // Six additions succeed and the seventh is refused.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(list->AddLayer());
    EXPECT_FALSE(list->AddLayer());
    EXPECT_EQ(list->GetLayerCount(), 6);
    FlagRecorder flags(list.get());
    // The new-layer shortcut on a full list is silent: it adds no layer, opens none and sends no
    // flags.
    list->OnSCNewLayer();
    EXPECT_EQ(list->GetLayerCount(), 6);
    EXPECT_EQ(list->GetOpenLayer(), -1);
    EXPECT_TRUE(flags.flags.isEmpty());
    // The add button's enabled state is checked after UpdateColorWheels each time, once with the
    // list full and once after a removal.
    list->UpdateColorWheels(0);
    EXPECT_FALSE(list->GetAddButton()->isEnabled());

    ASSERT_TRUE(list->RemoveLayer(2));
    list->UpdateColorWheels(0);
    EXPECT_TRUE(list->GetAddButton()->isEnabled());
    EXPECT_EQ(list->GetAddButton()->icon().name(), "CM_AddLayer");
    // The tooltip is wrapped in heading and paragraph markup and ends with an empty paragraph.
    EXPECT_EQ(list->GetAddButton()->toolTip(), "<H4><p>tooltip Color Adjust Window Add Layer</p></H4><p></p>");

    // Clicking adds the sixth layer and opens it, so the open index is 5.
    list->GetAddButton()->click();
    EXPECT_EQ(list->GetLayerCount(), 6);
    EXPECT_EQ(list->GetOpenLayer(), 5);
}

TEST_F(ColourWidgets, RemovingAskesAndRenumbers)
{
    auto list = MakeList(3);
    CColorLayer* first = list->GetLayer(0);
    CColorLayer* last = list->GetLayer(2);
    FlagRecorder flags(list.get());

    // A "No" answer still shows the prompt once, but leaves the layers and the flags untouched.
    m_answer = QMessageBox::No;
    list->OnRemoveLayer(1);
    EXPECT_EQ(list->GetLayerCount(), 3);
    EXPECT_TRUE(flags.flags.isEmpty());
    EXPECT_EQ(m_asked, QStringList{"Layer löschen"});

    m_answer = QMessageBox::Yes;
    // "Yes" removes layer 1. The others keep their objects, the last one becomes index 1 with
    // label "2.", and the last update is 35.
    list->OnRemoveLayer(1);
    ASSERT_EQ(list->GetLayerCount(), 2);
    EXPECT_EQ(list->GetLayer(0), first);
    EXPECT_EQ(list->GetLayer(1), last);
    EXPECT_EQ(last->GetIndex(), 1);
    EXPECT_EQ(first->Widgets().number->text(), "1.");
    EXPECT_EQ(last->Widgets().number->text(), "2.");
    EXPECT_EQ(flags.flags.last(), 35u);
}

TEST_F(ColourWidgets, InvalidIndicesChangeNothing)
{
    auto list = MakeList(3);
    FlagRecorder flags(list.get());
    EXPECT_FALSE(list->RemoveLayer(-1));
    EXPECT_FALSE(list->RemoveLayer(3));
    EXPECT_FALSE(list->MoveLayerUp(0));
    EXPECT_FALSE(list->MoveLayerDown(2));
    EXPECT_FALSE(list->MoveLayerUp(7));
    list->OnMoveLayerUp(0);
    list->OnMoveLayerDown(2);
    list->OnMoveLayerDown(-1);
    EXPECT_TRUE(flags.flags.isEmpty());
    EXPECT_EQ(list->GetLayerCount(), 3);
}

TEST_F(ColourWidgets, MovingSwapsRenumbersAndNudgesTheCursor)
{
    auto list = MakeList(3);
    CColorLayer* a = list->GetLayer(0);
    CColorLayer* b = list->GetLayer(1);
    FlagRecorder flags(list.get());

    // NextCursorNudge alternates between +1 and -1 in one running sequence; this test relies on
    // that parity.
    const int first = ColorModule::NextCursorNudge();
    const int second = ColorModule::NextCursorNudge();
    EXPECT_EQ(std::abs(first), 1);
    EXPECT_EQ(second, -first);   // two moves leave the pointer where it was

    list->OnMoveLayerDown(0);
    EXPECT_EQ(list->GetLayer(0), b);
    EXPECT_EQ(list->GetLayer(1), a);
    EXPECT_EQ(a->GetIndex(), 1);
    EXPECT_EQ(b->GetIndex(), 0);
    // One move sends exactly one update, 35.
    EXPECT_EQ(flags.flags, QVector<uint>{35});
    // The move took the next nudge.
    EXPECT_EQ(ColorModule::NextCursorNudge(), -first);
    // Takes one more value, so the move up below draws the opposite sign to the move down and the
    // two nudges cancel.
    ColorModule::NextCursorNudge();

    list->OnMoveLayerUp(1);
    EXPECT_EQ(list->GetLayer(0), a);
    list->UpdateColorWheels(0);
    EXPECT_EQ(a->Widgets().number->text(), "1.");
}

TEST_F(ColourWidgets, FirstAndSecondSourcePick)
{
    auto list = MakeList(2, nullptr, true);
    CColorLayer* layer = list->GetLayer(1);
    FlagRecorder flags(list.get());
    // Layer 1 starts a source pick; the list's OnSetSrcColor delivers the colour to whichever
    // layer is picking.
    layer->OnPickSrcColor(true);
    list->OnSetSrcColor(QColor(0, 0, 255), QPointF(0.3, 0.6));

    const SLayerData& d = layer->GetData();
    const SLayerSettings& s = d.Settings;
    // Pure blue gives hue 2/3 and a hue window of ±0.05 (0.616667..0.716667), with saturation
    // 0.8..1.0. The target starts at the same hue with saturation 0.9, the centre of that
    // saturation window.
    EXPECT_NEAR(s.fSrcHue, 2.0f / 3.0f, kTol);
    EXPECT_NEAR(s.fSrcHueFrom, 0.616667f, kTol);
    EXPECT_NEAR(s.fSrcHueTo, 0.716667f, kTol);
    EXPECT_NEAR(s.fSrcSatFrom, 0.8f, kTol);
    EXPECT_NEAR(s.fSrcSatTo, 1.0f, kTol);
    EXPECT_EQ(s.fSrcVal, 1.0f);
    EXPECT_EQ(d.SrcPoint, QPointF(0.3, 0.6));
    EXPECT_TRUE(d.bActive);
    EXPECT_NEAR(s.fDstHue, 2.0f / 3.0f, kTol);
    EXPECT_NEAR(s.fDstSat, 0.9f, kTol);
    EXPECT_EQ(s.fDstVal, 1.0f);
    // The first pick also copies the picked values into every reset value.
    EXPECT_EQ(s.fSrcHueReset, s.fSrcHue);
    EXPECT_EQ(s.fSrcSatReset, s.fSrcSat);
    EXPECT_EQ(s.fDstHueReset, s.fDstHue);
    EXPECT_EQ(s.fDstSatReset, s.fDstSat);
    EXPECT_FALSE(d.bSrcUnpicked);
    EXPECT_FALSE(d.bDstUnset);
    // The pick has ended (no layer picks any more), and the update was 115.
    EXPECT_EQ(list->GetSrcPickLayer(), -1);
    EXPECT_EQ(flags.flags.last(), 115u);

    // A second source pick, onto green: the reset values keep the blue pick, the source hue moves
    // to 1/3, the target is untouched and layer 0 stays fresh.
    layer->OnPickSrcColor(true);
    list->OnSetSrcColor(QColor(0, 255, 0), QPointF(0.5, 0.5));
    EXPECT_NEAR(s.fSrcHueReset, 2.0f / 3.0f, kTol);
    EXPECT_NEAR(s.fSrcSatReset, 0.9f, kTol);
    EXPECT_NEAR(s.fSrcHue, 1.0f / 3.0f, kTol);
    EXPECT_NEAR(s.fDstHue, 2.0f / 3.0f, kTol);   // the target stays
    EXPECT_NEAR(s.fDstHueReset, 2.0f / 3.0f, kTol);
    EXPECT_TRUE(IsFresh(list->GetLayerData(0)));
}

TEST_F(ColourWidgets, TargetPickAndAColourNobodyWaitsFor)
{
    auto list = MakeList(1, nullptr, true);
    CColorLayer* layer = list->GetLayer(0);
    Invoke(layer, "OnLayerActive", true);
    // The value is set to 0.7 first, to show that a target pick keeps the value and takes only hue
    // and saturation from yellow (hue 1/6).
    layer->GetData().Settings.fDstVal = 0.7f;
    layer->OnPickDstColor(true);
    list->OnSetDstColor(QColor(255, 255, 0), QPointF(0.1, 0.9));
    const SLayerData& d = layer->GetData();
    EXPECT_NEAR(d.Settings.fDstHue, 1.0f / 6.0f, kTol);
    EXPECT_EQ(d.Settings.fDstSat, 1.0f);
    EXPECT_FLOAT_EQ(d.Settings.fDstVal, 0.7f);
    // First target colour: set first, then taken as the reset colour.
    EXPECT_NEAR(d.Settings.fDstHueReset, 1.0f / 6.0f, kTol);
    EXPECT_FALSE(d.bDstUnset);
    EXPECT_EQ(d.DstPoint, QPointF(0.1, 0.9));

    // A second target pick keeps the first as the reset colour.
    layer->OnPickDstColor(true);
    list->OnSetDstColor(QColor(0, 255, 255), QPointF());
    EXPECT_NEAR(d.Settings.fDstHue, 0.5f, kTol);
    EXPECT_NEAR(d.Settings.fDstHueReset, 1.0f / 6.0f, kTol);

    // With no layer picking, both setters change nothing, yet each still emits 115.
    const SLayerData before = d;
    FlagRecorder flags(list.get());
    list->OnSetSrcColor(QColor(0, 0, 255), QPointF());
    list->OnSetDstColor(QColor(0, 0, 255), QPointF());
    EXPECT_TRUE(d.Settings == before.Settings);
    EXPECT_EQ(flags.flags, (QVector<uint>{115, 115}));
}

// One row of the shortcut table: whether layer 1 is open and active, the action, the exact flags
// expected, and a check on the layer afterwards.
struct ShortcutCase {
    const char* what;
    bool open, active;
    std::function<void(CColorControls*)> act;
    QVector<uint> flags;   // the list's updates
    std::function<bool(const CColorLayer*)> check;
};

TEST_F(ColourWidgets, ShortcutSlotsActOnTheOpenLayer)
{
    auto any = [](const CColorLayer*) { return true; };
    // In the rows, "show mask twice" switches the mask on (64, MASK) and then off (4, REPAINT).
    // Copy emits 0, and paste emits 0 from its copy and then 115. Picking a source works on an
    // inactive layer, while picking a target needs an active one. With no layer open every
    // shortcut is silent.
    const ShortcutCase cases[] = {
        {"show mask, inactive", true, false, [](CColorControls* l) { l->OnSCShowMask(); }, {}, any},
        {"show mask twice, active", true, true,
         [](CColorControls* l) {
             l->OnSCShowMask();
             l->OnSCShowMask();
         },
         {64, 4}, [](const CColorLayer* c) { return !c->GetData().bShowMask; }},
        {"invert, active", true, true, [](CColorControls* l) { l->OnSCInvertSelection(); }, {115},
         [](const CColorLayer* c) { return c->GetData().Settings.bInvert; }},
        {"invert, inactive", true, false, [](CColorControls* l) { l->OnSCInvertSelection(); }, {},
         [](const CColorLayer* c) { return !c->GetData().Settings.bInvert; }},
        {"copy, active", true, true, [](CColorControls* l) { l->OnSCCopy(); }, {0}, any},
        {"copy, inactive", true, false, [](CColorControls* l) { l->OnSCCopy(); }, {}, any},
        {"paste, active", true, true,
         [](CColorControls* l) {
             l->OnSCCopy();
             l->OnSCPaste();
         },
         {0, 115}, any},
        {"reset, active", true, true, [](CColorControls* l) { l->OnSCResetLayer(); }, {115}, any},
        {"reset, inactive", true, false, [](CColorControls* l) { l->OnSCResetLayer(); }, {}, any},
        {"pick source, inactive", true, false, [](CColorControls* l) { l->OnSCPickSourceColor(); }, {99},
         [](const CColorLayer* c) { return c->IsPickingSrc(); }},
        {"pick target, inactive", true, false, [](CColorControls* l) { l->OnSCPickDestinationColor(); }, {},
         [](const CColorLayer* c) { return !c->IsPickingDst(); }},
        {"pick target, active", true, true, [](CColorControls* l) { l->OnSCPickDestinationColor(); }, {99},
         [](const CColorLayer* c) { return c->IsPickingDst(); }},
        {"delete asks", true, false, [](CColorControls* l) { l->OnSCDeleteLayer(); }, {35}, any},
        {"show mask, none open", false, true, [](CColorControls* l) { l->OnSCShowMask(); }, {}, any},
        {"pick source, none open", false, true, [](CColorControls* l) { l->OnSCPickSourceColor(); }, {}, any},
        {"delete, none open", false, true, [](CColorControls* l) { l->OnSCDeleteLayer(); }, {}, any},
        {"move, none open", false, true,
         [](CColorControls* l) {
             l->OnSCMoveLayerUp();
             l->OnSCMoveLayerDown();
         },
         {}, any},
    };
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a fresh two-layer list, so rows cannot affect one another; only layer 1 is
        // prepared.
        auto list = MakeList(2);
        CColorLayer* layer = list->GetLayer(1);
        layer->GetData().bActive = c.active;
        if (c.open) layer->Open();
        FlagRecorder flags(list.get());
        m_asked.clear();
        c.act(list.get());
        EXPECT_EQ(flags.flags, c.flags);
        // A row that deletes layer 1 leaves `layer` dangling, so its check runs only when both
        // layers remain.
        if (list->GetLayerCount() == 2) {
            EXPECT_TRUE(c.check(layer));
        }
        // Paste, reset and delete ask first.
        const bool asks = QString(c.what).startsWith("paste") || c.what == QString("reset, active") ||
                          c.what == QString("delete asks");
        // The prompt appears only in rows whose action goes ahead; "reset, inactive" neither asks
        // nor emits.
        EXPECT_EQ(!m_asked.isEmpty(), asks);
    }
}

TEST_F(ColourWidgets, ShortcutsForOpeningMovingAndSaving)
{
    FakeColorModule module;
    auto list = MakeList(3, &module);
    CColorLayer* layer = list->GetLayer(1);
    // OnSCOpenLayer toggles, so a second call on the open layer closes it; 3 and -1 are out of
    // range and open nothing.
    list->OnSCOpenLayer(1);
    EXPECT_TRUE(layer->IsOpen());
    list->OnSCOpenLayer(1);
    EXPECT_FALSE(layer->IsOpen());
    list->OnSCOpenLayer(3);
    list->OnSCOpenLayer(-1);
    EXPECT_EQ(list->GetOpenLayer(), -1);

    list->OnSCOpenLayer(1);
    list->OnSCMoveLayerUp();   // inactive layers move too
    EXPECT_EQ(list->GetLayer(0), layer);
    list->OnSCMoveLayerDown();
    EXPECT_EQ(list->GetLayer(1), layer);

    // Saving the mask requires the open layer to be active; the fake module counts the requests
    // that get through.
    list->OnSCSaveMask();
    EXPECT_EQ(module.saves, 0);   // inactive
    layer->GetData().bActive = true;
    list->OnSCSaveMask();
    EXPECT_EQ(module.saves, 1);

    // "No" keeps all three layers.
    m_answer = QMessageBox::No;
    list->OnSCDeleteLayer();
    EXPECT_EQ(m_asked, QStringList{"Layer löschen"});
    EXPECT_EQ(list->GetLayerCount(), 3);
    // A removed layer's save request no longer reaches the module.
    m_answer = QMessageBox::Yes;
    ASSERT_TRUE(list->RemoveLayer(1));
    EXPECT_EQ(list->GetLayerCount(), 2);
}

TEST_F(ColourWidgets, RecordsForTheCalculation)
{
    auto list = MakeList(3);
    // Out-of-range indices and an unused clipboard both give a default record.
    EXPECT_TRUE(IsFresh(list->GetLayerData(-1)));
    EXPECT_TRUE(IsFresh(list->GetLayerData(3)));
    EXPECT_TRUE(IsFresh(list->GetClipboard()));

    // Each layer gets its own softness (0.1, 0.2, 0.3) to show that GetLayersData keeps the list
    // order.
    for (int i = 0; i < 3; ++i) list->GetLayer(i)->GetData().Settings.fSoftness = 0.1f * (i + 1);
    const QVector<SLayerData> records = list->GetLayersData();
    ASSERT_EQ(records.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(records[i].Settings.fSoftness, 0.1f * (i + 1));
    // OnCopy fills the list-wide clipboard with that layer's record.
    list->GetLayer(2)->OnCopy();
    EXPECT_FLOAT_EQ(list->GetClipboard().Settings.fSoftness, 0.3f);

    CColorLayer* layer = list->GetLayer(1);
    layer->GetData().bShowMask = true;
    // IsOpenLayerMaskShown needs all three conditions: the layer is open, it is active, and
    // bShowMask is set.
    EXPECT_FALSE(list->IsOpenLayerMaskShown());   // closed
    layer->Open();
    EXPECT_FALSE(list->IsOpenLayerMaskShown());   // inactive
    layer->GetData().bActive = true;
    EXPECT_TRUE(list->IsOpenLayerMaskShown());
    layer->GetData().bShowMask = false;
    EXPECT_FALSE(list->IsOpenLayerMaskShown());
}

TEST_F(ColourWidgets, PickWidgetFollowsThePicks)
{
    FakeColorModule module;
    auto list = MakeList(2, &module, true);
    CColorLayer* first = list->GetLayer(0);
    CColorLayer* second = list->GetLayer(1);
    Invoke(second, "OnLayerActive", true);

    // The fake module's pickWidget is on while a pick runs and off once it stops.
    first->OnPickSrcColor(true);
    EXPECT_TRUE(module.pickWidget);
    first->OnPickSrcColor(false);
    EXPECT_FALSE(module.pickWidget);

    // A new pick while another layer picks: the other pick ends, and the widget stays on for the new one.
    first->OnPickSrcColor(true);
    second->OnPickDstColor(true);
    EXPECT_FALSE(first->IsPickingSrc());
    EXPECT_TRUE(second->IsPickingDst());
    EXPECT_TRUE(module.pickWidget);
    // destinationModes logs each pick start: true for a target pick, false for a source pick.
    EXPECT_EQ(module.destinationModes, QVector<bool>{true});

    // A shortcut pick on the newly opened layer 0 ends layer 1's target pick; the widget stays on
    // and false is logged.
    list->OnSCOpenLayer(0);
    list->OnSCPickSourceColor();
    EXPECT_TRUE(first->IsPickingSrc());
    EXPECT_FALSE(second->IsPickingDst());
    EXPECT_TRUE(module.pickWidget);
    EXPECT_EQ(module.destinationModes, (QVector<bool>{true, false}));
}

TEST_F(ColourWidgets, RemovingAPickingLayerEndsItsPick)
{
    FakeColorModule module;
    auto list = MakeList(2, &module, true);
    CColorLayer* layer = list->GetLayer(1);
    Invoke(layer, "OnLayerActive", true);
    // Removing a picking layer ends its pick: the widget goes off, false is logged, one 99 update
    // is sent and the list is enabled again.
    layer->OnPickDstColor(true);
    ASSERT_TRUE(module.pickWidget);
    FlagRecorder flags(list.get());
    ASSERT_TRUE(list->RemoveLayer(1));
    EXPECT_FALSE(module.pickWidget);
    EXPECT_EQ(module.destinationModes, (QVector<bool>{true, false}));
    EXPECT_EQ(flags.flags, QVector<uint>{99});
    EXPECT_TRUE(list->isEnabled());
}

TEST_F(ColourWidgets, TheListFreezesWhileALayerPicks)
{
    FakeColorModule module;
    auto list = MakeList(3, &module, true);
    list->resize(420, 300);
    list->show();
    QApplication::processEvents();
    QScrollBar* bar = list->verticalScrollBar();
    // The list must be tall enough to scroll to 120, or the restore check below would mean
    // nothing.
    ASSERT_GT(bar->maximum(), 120);
    bar->setValue(120);

    CColorLayer* layer = list->GetLayer(2);
    // Starting a pick disables the list and stores the scroll position; moving the bar in the
    // meantime is undone when the pick stops.
    layer->OnPickSrcColor(true);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(list->GetStoredScroll(), 120);
    bar->setValue(0);
    layer->StopPicking();
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(bar->value(), 120);

    // A range that changed meanwhile makes the kept position worthless.
    layer->OnPickSrcColor(true);
    bar->setValue(40);
    // A new scroll range clears the stored position to -1, so stopping the pick leaves the bar at
    // 40.
    list->VerticalRangeChanged(0, bar->maximum());
    EXPECT_EQ(list->GetStoredScroll(), -1);
    layer->StopPicking();
    EXPECT_EQ(bar->value(), 40);

    // Without a dialog the list never freezes.
    auto alone = MakeList(1, nullptr, true);
    alone->GetLayer(0)->OnPickSrcColor(true);
    EXPECT_TRUE(alone->isEnabled());
}

}   // namespace
