/*
 * Drives the selective painter's mask control panel through its slots, buttons, list boxes and
 * signals, then checks the effects on the mask container, the host and the main window that the
 * shared fixture provides. Most tests follow one order: paint or prepare a mask, call Poison(),
 * clear the recorded SigUpdate flags in updates, run one action, then compare the samples,
 * Recalculated() or Untouched(), and the exact flag vector. Clearing and poisoning first is what
 * lets each check cover only that one action. StdoutCapture either silences the panel's log output
 * or collects it, and some tests match exact log lines. FakeOptions and Questions control the
 * confirmation boxes for the lifetime of their scope.
 */
#include "selective_painter_test_support.h"

#include "sepa_mask_controls.h"
#include "sepa_type_control_stack.h"
#include "sp_erode.h"
#include "sp_mask_ops.h"

#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "gui/combo_box.h"
#include "gui/push_buttons.h"
#include "gui/slider.h"
#include "shortcuts/shortcut_manager.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTranslator>

#include <optional>

using namespace sepa_test;

namespace {

// Descriptions built from a type and a sub-mask value. The second argument is the value that the
// sub-type list stores as item data, not a row: kBeauty (0, 13) is list row 1, whose data is 13.
const CSePa_MaskDescription kOriginalBlend(0, 0);
const CSePa_MaskDescription kBeauty(0, 13);
const CSePa_MaskDescription kComposite1(1, 0);
const CSePa_MaskDescription kTexture1(2, 0);

// Helpers over the fixture's mask container. They assume that each description names a buffer that
// the container holds.
class SePaMaskControlsTest : public SePaPanelFixture
{
protected:
    // True only when every work-image sample still equals kPoison. After a Poison() call, this
    // shows that nothing rewrote the image.
    bool Untouched() const
    {
        const std::vector<quint16> w = WorkImage();
        return std::all_of(w.begin(), w.end(), [](quint16 v) { return v == kPoison; });
    }
    // Returns the buffer record by reference, so tests write bActive, bOccupied and the relative
    // values straight into the mask.
    SSePa_MaskBufferParam& B(const CSePa_MaskDescription& d) { return *masks.GetBuffer(d)->GetParam(); }
    std::vector<quint16> Samples(const CSePa_MaskDescription& d) { return sepa_test::Samples(*masks.GetBuffer(d)); }
    // The 64 x 48 mask of the operations: a 20 x 20 block of 40000 in a zero field.
    void PaintFixture(const CSePa_MaskDescription& d, bool active = true)
    {
        // QRect(10, 10, 20, 20) covers x and y from 10 to 29, the same cells that FixtureAfter
        // fills by hand.
        Paint(d, QRect(10, 10, 20, 20), 40000, active);
    }
    // Rebuilds the fixture block in a separate row-major buffer, runs the engine call on it and
    // expects a return of 0. For example, pixel (12, 11) lands at 11 * 64 + 12 = 716. The result
    // is the reference for what the panel's operation must produce on the real mask.
    std::vector<quint16> FixtureAfter(const std::function<int(int, int, unsigned short*)>& op)
    {
        std::vector<quint16> m(std::size_t(kWidth) * kHeight, 0);
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 30; ++x) m[std::size_t(y) * kWidth + std::size_t(x)] = 40000;
        EXPECT_EQ(op(kWidth, kHeight, m.data()), 0);
        return m;
    }
};

// Item texts in row order, used to compare a whole list in one assertion.
QStringList Texts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

// Item data of each row as unsigned. A row whose data cannot convert yields 0.
QList<uint> Data(const QComboBox* box)
{
    QList<uint> data;
    for (int i = 0; i < box->count(); ++i) data << box->itemData(i).toUInt();
    return data;
}

// The expected tool tip for a key with no translator installed: the key untranslated, inside the
// panel's HTML wrapper.
QString Tooltip(const char* key) { return QStringLiteral("<H4><p>") + QString::fromLatin1(key) + QStringLiteral("</p></H4><p></p>"); }

// Registers itself as the OptionsWindowServices instance on construction and removes the
// registration on destruction. Its scope therefore decides whether security queries are on, and
// the queries field fixes that answer.
class FakeOptions : public OptionsWindowServices
{
public:
    explicit FakeOptions(bool on) : queries(on) { setInstance(this); }
    ~FakeOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 3; }
    bool securityQueriesEnabled() const override { return queries; }
    bool queries;
};

// Answers every message box with a fixed button and records each request. Members initialise in
// declaration order, so answer and requests exist before scoped installs the hook. They are
// destroyed after it, so the hook lambda never sees a dead this.
struct Questions
{
    explicit Questions(QMessageBox::StandardButton a)
        : answer(a), scoped([this](const MessageBoxRequest& r) {
              requests.push_back(r);
              return answer;
          })
    {
    }
    QMessageBox::StandardButton answer;
    std::vector<MessageBoxRequest> requests;
    MessageAnswerHook::Scoped scoped;
};

}  // namespace

// ---- Construction and the lists ---------------------------------------------------------------------------

TEST_F(SePaMaskControlsTest, ConstructionLaysOutThePanel)
{
    // The panel is a scroll area fixed at 300 pixels wide; the group box inside it is 270 wide.
    EXPECT_EQ(panel->minimumWidth(), 300);
    EXPECT_EQ(panel->maximumWidth(), 300);
    EXPECT_EQ(panel->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(panel->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(panel->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(panel->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(panel->verticalScrollBar()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(panel->widget()->layout()->sizeConstraint(), QLayout::SetFixedSize);
    EXPECT_EQ(panel->GroupBox()->title(), QString("Mask control"));
    EXPECT_EQ(panel->GroupBox()->width(), 270);

    // Rows top to bottom: type buttons, activation, intensity, the three operation rows, the type stack.
    const auto top = [&](QWidget* w) { return w->mapTo(panel->GroupBox(), QPoint(0, 0)).y(); };
    // top() maps each widget's origin into group-box coordinates, so widgets in different nested
    // layouts compare on one y axis; equal tops mean they share a row.
    EXPECT_LT(top(panel->TypeButton(0)), top(panel->ActivationButton()));
    EXPECT_EQ(top(panel->ActivationButton()), top(panel->RemoveButton()));
    EXPECT_LT(top(panel->ActivationButton()), top(panel->IntensitySlider()));
    EXPECT_LT(top(panel->IntensitySlider()), top(panel->UndoButton()));
    EXPECT_LT(top(panel->UndoButton()), top(panel->OperationButton(0)));
    EXPECT_LT(top(panel->OperationButton(0)), top(panel->CopyButton()));
    EXPECT_LT(top(panel->CopyButton()), top(panel->TypeStack()));
    // Within a row the x positions fix the left-to-right order: activation, sub-type list, remove;
    // then copy, plain paste, the combining pastes, save, load.
    EXPECT_LT(panel->ActivationButton()->x(), panel->SubTypeSelector()->x());
    EXPECT_LT(panel->SubTypeSelector()->x(), panel->RemoveButton()->x());
    EXPECT_LT(panel->CopyButton()->x(), panel->PlainPasteButtons()[0]->x());
    EXPECT_LT(panel->CombiningPasteButtons()[2]->x(), panel->SaveButton()->x());
    EXPECT_LT(panel->SaveButton()->x(), panel->LoadButton()->x());

    // Standard, composite and texture buttons; the depth type has no enabled mask.
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        QPushButton* button = panel->TypeButton(type);
        // The exclusive button group's ids equal the type index. Button 3 exists and is checkable,
        // but stays hidden.
        EXPECT_EQ(panel->TypeButtons()->id(button), type);
        EXPECT_EQ(button->size(), QSize(44, 26));
        EXPECT_TRUE(button->isCheckable());
        EXPECT_EQ(button->isVisible(), type != 3);
    }
    EXPECT_TRUE(panel->TypeButtons()->exclusive());
    EXPECT_EQ(panel->TypeButtons()->parent(), panel);
    // Three available types match the three visible buttons, and type 0 starts checked.
    EXPECT_EQ(panel->InitialType(), 0);
    EXPECT_EQ(panel->AvailableTypes(), 3);
    EXPECT_TRUE(panel->TypeButton(0)->isChecked());

    EXPECT_TRUE(panel->ActivationButton()->isCheckable());
    EXPECT_EQ(panel->ActivationButton()->size(), QSize(26, 26));
    EXPECT_EQ(panel->SubTypeSelector()->sizeAdjustPolicy(), QComboBox::AdjustToContentsOnFirstShow);
    EXPECT_EQ(panel->SubTypeSelector()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(panel->IntensitySlider()->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(panel->IntensitySlider()->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    EXPECT_EQ(panel->PlainPasteButtons().size(), 1);
    EXPECT_EQ(panel->CombiningPasteButtons().size(), 3);
    // The flag is true for both arguments in this setup.
    EXPECT_TRUE(panel->PerspectiveHelperFlag(true));
    EXPECT_TRUE(panel->PerspectiveHelperFlag(false));

    // Tool tips wrap their keys.
    EXPECT_EQ(panel->ActivationButton()->toolTip(), Tooltip("tooltip Selective Painter Window Activate Mask"));
    // Tool tips are compared for a sample of buttons of each kind, including operation 3 and
    // combining paste 2.
    EXPECT_EQ(panel->TypeButton(2)->toolTip(), Tooltip("tooltip Selective Painter Window Type Select Texture"));
    EXPECT_EQ(panel->OperationButton(3)->toolTip(), Tooltip("tooltip Selective Painter Window Dilate Mask Strong"));
    EXPECT_EQ(panel->CombiningPasteButtons()[2]->toolTip(),
              Tooltip("tooltip Selective Painter Window Paste Mask MaxSubMin"));
    EXPECT_EQ(panel->LoadButton()->toolTip(), Tooltip("tooltip Selective Painter Window Load Mask"));
}

TEST_F(SePaMaskControlsTest, SubMaskListsAndNames)
{
    const QComboBox* list = panel->SubTypeSelector();
    EXPECT_EQ(Texts(list), QStringList({"mask_standard_originalblend", "mask_standard_beauty", "mask_standard_expose_pos",
                                        "mask_standard_expose_neg", "mask_standard_hueshift", "mask_standard_colorize_pos",
                                        "mask_standard_colorize_neg", "mask_standard_details_pos",
                                        "mask_standard_details_neg", "mask_standard_contrast_pos",
                                        "mask_standard_contrast_neg", "mask_standard_sharpen"}));
    // Rows are not in data order. For example, row 2 holds data 1 and row 11 holds 6, so code that
    // maps between row and mask must go through the item data.
    EXPECT_EQ(Data(list), QList<uint>({0, 13, 1, 2, 5, 3, 4, 8, 9, 10, 11, 6}));
    EXPECT_EQ(list->maxVisibleItems(), 14);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(masks.Selected(), kOriginalBlend);

    {
        StdoutCapture quiet;
        // Switching the type rebuilds the list. The composite list holds four entries with data 0
        // to 3.
        panel->OnTypeSelected(1);
    }
    EXPECT_EQ(Texts(list), QStringList({"mask_composite_1", "mask_composite_2", "mask_composite_3", "mask_composite_4"}));
    EXPECT_EQ(Data(list), QList<uint>({0, 1, 2, 3}));
    EXPECT_EQ(list->maxVisibleItems(), 4);
    {
        StdoutCapture quiet;
        panel->OnTypeSelected(2);
    }
    ASSERT_EQ(list->count(), 16);
    EXPECT_EQ(list->itemText(15), QString("mask_texture_16"));
    EXPECT_EQ(list->itemData(15).toUInt(), 15u);
    // The texture list has 16 rows with data 0 to 15. After the switch, the selection is the
    // description FromId builds from type 2 and 200, not one of the list's data values.
    EXPECT_EQ(masks.Selected(), CSePa_MaskDescription::FromId(2, 200));

    StdoutCapture quiet;
    // Each pair misses a name. Type 3 has no list, 7 and -1 are no types, 7, 12 and 14 are not
    // among the standard data values, and composite data stops at 3.
    for (const auto& [type, sub] : {std::pair{3, 0}, {7, 0}, {0, 7}, {0, 12}, {0, 14}, {1, 4}, {-1, 0}})
        EXPECT_EQ(panel->GetMaskName(type, sub), QString("___UNKNOWN___")) << type << "," << sub;
    // GetMaskName looks up by data value: (2, 3) gives the fourth texture name and (0, 13) the
    // beauty name, which sits in row 1.
    EXPECT_EQ(panel->GetMaskName(2, 3), QString("mask_texture_4"));
    EXPECT_EQ(panel->GetMaskName(0, 13), QString("mask_standard_beauty"));
}

TEST_F(SePaMaskControlsTest, LayerEffectSelectorHoldsTheBlendModes)
{
    const GUI::CComboBox* fx = panel->LayerFXSelector();
    // 14 of the 74 rows cannot be selected. The log line checked below reports the same count of
    // 60.
    EXPECT_EQ(fx->CountSelectable(), 60);
    EXPECT_EQ(fx->count(), 74);
    EXPECT_EQ(fx->maxVisibleItems(), 28);
    StdoutCapture out;
    panel->OnTypeSelected(1);
    EXPECT_NE(out.text().find("CSePa_MaskControls::InitTypeControls() -> Num available layer FX: 60\n"), std::string::npos);
}

// ---- Types and sub-masks ---------------------------------------------------------------------------------

TEST_F(SePaMaskControlsTest, SelectingTypes)
{
    QSignalSpy selected(panel, &CSePa_MaskControls::SigSelected);
    QSignalSpy stopped(panel, &CSePa_MaskControls::SigStopPainting);
    QSignalSpy update(panel, &CSePa_MaskControls::SigUpdate);
    std::vector<std::string> order;
    // Connected after the spies, these lambdas record the order across all three signals:
    // selection first, then stop painting, then the update with flag 16.
    QObject::connect(panel, &CSePa_MaskControls::SigSelected, panel, [&] { order.push_back("selected"); });
    QObject::connect(panel, &CSePa_MaskControls::SigStopPainting, panel, [&] { order.push_back("stop"); });
    QObject::connect(panel, &CSePa_MaskControls::SigUpdate, panel, [&](quint32 f) { order.push_back(std::to_string(f)); });
    {
        StdoutCapture out;
        panel->OnTypeSelected(1);
        EXPECT_NE(out.text().find("CSePa_MaskControls::OnTypeSelected() -> 1 - Forced: No\n"), std::string::npos);
    }
    EXPECT_EQ(panel->SubTypeSelector()->count(), 4);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].value<CSePa_MaskDescription>(), CSePa_MaskDescription::FromId(1, 100));
    EXPECT_EQ(order, (std::vector<std::string>{"selected", "stop", "16"}));
    EXPECT_EQ(masks.Selected(), CSePa_MaskDescription::FromId(1, 100));

    // The current type again, and indices outside the types: nothing.
    for (int type : {1, 4, -1}) {
        StdoutCapture out;
        panel->OnTypeSelected(type);
        EXPECT_EQ(out.text(), "") << type;
    }
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(update.count(), 1);
    EXPECT_EQ(panel->CurrentType(), 1);

    // A press on a type button selects that type.
    {
        StdoutCapture quiet;
        // A click goes through the type button group to the same selection. The second
        // stop-painting signal shows that the type changed again.
        QTest::mouseClick(panel->TypeButton(2), Qt::LeftButton);
    }
    EXPECT_EQ(panel->CurrentType(), 2);
    EXPECT_EQ(stopped.count(), 2);

    // Showing the panel again returns to the first type and its first mask.
    panel->hide();
    {
        StdoutCapture out;
        panel->show();
        EXPECT_NE(out.text().find("CSePa_MaskControls::OnTypeSelected() -> 0 - Forced: Yes\n"), std::string::npos);
    }
    EXPECT_EQ(panel->CurrentType(), 0);
    EXPECT_TRUE(panel->TypeButton(0)->isChecked());
    EXPECT_EQ(masks.Selected(), kOriginalBlend);
}

TEST_F(SePaMaskControlsTest, SelectingASubMask)
{
    QSignalSpy selected(panel, &CSePa_MaskControls::SigSelected);
    std::vector<std::string> order;
    QObject::connect(panel, &CSePa_MaskControls::SigSelected, panel, [&] { order.push_back("selected"); });
    QObject::connect(panel, &CSePa_MaskControls::SigStopPainting, panel, [&] { order.push_back("stop"); });
    {
        StdoutCapture out;
        // Row 1 maps to data 13, so the log prints Index 13 and the selection becomes kBeauty. A
        // sub-mask change reports flag 17, where a type change reports 16.
        panel->OnSubTypeSelected(1);
        EXPECT_NE(out.text().find("OCSePa_MaskControls::OnSubTypeSelected() -> Type: 0   Index: 13\n"), std::string::npos);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"selected", "stop"}));
    EXPECT_EQ(selected[0][0].value<CSePa_MaskDescription>(), kBeauty);
    EXPECT_EQ(masks.Selected(), kBeauty);
    EXPECT_EQ(updates, std::vector<quint32>{17});

    updates.clear();
    // Row 12 is one past the twelve standard rows and -1 means no row, so neither selects
    // anything.
    for (int index : {12, -1}) {
        StdoutCapture out;
        panel->OnSubTypeSelected(index);
        EXPECT_EQ(out.text(), "") << index;
    }
    EXPECT_EQ(selected.count(), 1);
    EXPECT_TRUE(updates.empty());

    // The user choosing an entry runs the same selection.
    {
        StdoutCapture quiet;
        // Choosing row 3 in the box runs the slot with that row, whose data 2 gives description
        // (0, 2).
        panel->SubTypeSelector()->setCurrentIndex(3);
    }
    EXPECT_EQ(masks.Selected(), CSePa_MaskDescription(0, 2));
}

// ---- Control states ---------------------------------------------------------------------------------------

TEST_F(SePaMaskControlsTest, ControlsFollowTheSelectedMask)
{
    // -1: not checked in this row.
    struct Expect {
        // One expected state per group of controls: 1 enabled or checked, 0 not, -1 skipped.
        int activationChecked, valueControls, remove, invert, undo, copyAndOps, plainPaste, combining, load;
    };
    struct Case {
        const char* what;
        std::function<void()> setUp;
        Expect expect;
    };
    const CSePa_MaskDescription other(0, 1);
    // The cases run in order on one panel and each builds on the state the previous one left: the
    // copy, the other mask and the invert snapshot all carry forward.
    const std::vector<Case> cases = {
        {"inactive, empty", [] {}, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"active, empty", [&] { B(kOriginalBlend).bActive = true; }, {1, 1, 1, 1, 0, 0, 0, 0, 1}},
        {"active, occupied", [&] { PaintFixture(kOriginalBlend); }, {1, 1, 1, 1, 0, 1, 0, 0, 1}},
        {"after a copy", [&] { panel->OnCopy(); }, {-1, -1, -1, -1, -1, 1, 1, 0, 1}},
        {"another active occupied mask after the copy",
         [&] {
             PaintFixture(other);
             Select(other);
         },
         {-1, -1, -1, -1, -1, 1, 1, 1, 1}},
        {"after an invert", [&] { panel->OnInvert(); }, {-1, -1, -1, -1, 1, -1, -1, -1, -1}},
        {"the snapshot's mask no longer selected", [&] { Select(kOriginalBlend); }, {-1, -1, -1, -1, 0, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            StdoutCapture quiet;
            c.setUp();
            // Update(0) pushes the new state into the controls after each setup.
            panel->Update(0);
        }
        const Expect& e = c.expect;
        const auto check = [](int expected, bool actual, const char* name) {
            if (expected >= 0) EXPECT_EQ(actual, expected == 1) << name;
        };
        EXPECT_TRUE(panel->ActivationButton()->isEnabled());
        check(e.activationChecked, panel->ActivationButton()->isChecked(), "activation checked");
        // Equal cache keys show that the button carries the same icon that ActivationIcon returns
        // for that state.
        if (e.activationChecked >= 0)
            EXPECT_EQ(panel->ActivationButton()->icon().cacheKey(),
                      panel->ActivationIcon(e.activationChecked == 1).cacheKey());
        check(e.valueControls, panel->IntensitySlider()->isEnabled(), "intensity");
        check(e.valueControls, panel->LayerFXSelector()->isEnabled(), "layer effect");
        check(e.remove, panel->RemoveButton()->isEnabled(), "remove");
        check(e.invert, panel->InvertButton()->isEnabled(), "invert");
        check(e.undo, panel->UndoButton()->isEnabled(), "undo");
        check(e.copyAndOps, panel->CopyButton()->isEnabled(), "copy");
        for (int id = 0; id < CSePa_MaskControls::kOperationCount; ++id)
            check(e.copyAndOps, panel->OperationButton(id)->isEnabled(), "operation");
        check(e.copyAndOps, panel->ClearButton()->isEnabled(), "clear");
        check(e.copyAndOps, panel->SaveButton()->isEnabled(), "save");
        check(e.plainPaste, panel->PlainPasteButtons()[0]->isEnabled(), "plain paste");
        for (QPushButton* button : panel->CombiningPasteButtons()) check(e.combining, button->isEnabled(), "combining");
        check(e.load, panel->LoadButton()->isEnabled(), "load");
    }
}

TEST_F(SePaMaskControlsTest, ValueControlsMarkersAndTypePages)
{
    // Standard masks: intensity, no layer effect; composite and texture: both.
    {
        StdoutCapture quiet;
        panel->Update(0);
    }
    // Standard masks show only the intensity slider; composite and texture masks also show the
    // layer effect box.
    EXPECT_TRUE(panel->IntensitySlider()->isVisible());
    EXPECT_FALSE(panel->LayerFXSelector()->isVisible());
    for (int type : {1, 2}) {
        StdoutCapture quiet;
        panel->OnTypeSelected(type);
        EXPECT_TRUE(panel->IntensitySlider()->isVisible()) << type;
        EXPECT_TRUE(panel->LayerFXSelector()->isVisible()) << type;
    }

    // The selector shows the entry of the mask's layer effect, without running the slot; a value without an
    // entry shows none.
    {
        StdoutCapture quiet;
        panel->OnTypeSelected(1);
    }
    B(kComposite1).iLayerFX = 3;
    B(kComposite1).bActive = true;
    B(kComposite1).fIntensityRel = 0.3f;
    {
        StdoutCapture out;
        // Refreshing from the record sets the box's entry without running OnLayerFXSelected, so
        // Update does not write the value back or trigger a recalculation.
        panel->Update(0);
        EXPECT_EQ(out.text().find("OnLayerFXSelected"), std::string::npos);
    }
    EXPECT_EQ(panel->LayerFXSelector()->currentData().toInt(), 3);
    // The slider factor is compared within 0.01, not exactly.
    EXPECT_NEAR(panel->IntensitySlider()->GetFactor(), 0.3f, 0.01f);
    EXPECT_EQ(B(kComposite1).iLayerFX, 3);
    // An active composite mask shows its page, an inactive one the empty page.
    EXPECT_EQ(panel->TypeStack()->currentIndex(), 2);
    // Value 99 has no entry, so the box shows no row. Making the mask inactive switches the stack
    // to the empty page 0.
    B(kComposite1).iLayerFX = 99;
    B(kComposite1).bActive = false;
    panel->Update(0);
    EXPECT_EQ(panel->LayerFXSelector()->currentIndex(), -1);
    EXPECT_EQ(panel->TypeStack()->currentIndex(), 0);

    // Markers: exactly the active masks carry the green one; every entry stays selectable.
    {
        StdoutCapture quiet;
        panel->OnTypeSelected(0);
    }
    B(kBeauty).bActive = true;
    panel->Update(0);
    const QComboBox* list = panel->SubTypeSelector();
    // Samples the centre of a 5 x 5 rendering of each row's icon: green for an active mask, fully
    // transparent otherwise.
    const auto colour = [&](int i) { return list->itemIcon(i).pixmap(5, 5).toImage().pixelColor(2, 2); };
    EXPECT_EQ(colour(1), QColor(Qt::green));
    EXPECT_EQ(colour(0).alpha(), 0);
    EXPECT_EQ(colour(2).alpha(), 0);
    const auto* model = qobject_cast<const QStandardItemModel*>(list->model());
    ASSERT_NE(model, nullptr);
    // Markers never disable rows; inactive masks stay selectable.
    for (int i = 0; i < list->count(); ++i) EXPECT_TRUE(model->item(i)->isEnabled()) << i;
}

TEST_F(SePaMaskControlsTest, PanelIsDisabledWhileTheCentralControlsAreBusy)
{
    // Enough content to scroll: the composite page gets a tall filler.
    auto* filler = new QWidget;
    filler->setFixedHeight(1500);
    panel->TypePageLayout(1)->addWidget(filler);
    B(kComposite1).bActive = true;
    {
        StdoutCapture quiet;
        panel->OnTypeSelected(1);
        panel->Update(0);
    }
    // Lets the layout settle before the scroll bar maximum is read.
    QCoreApplication::processEvents();
    QScrollBar* bar = panel->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100);
    bar->setValue(100);

    struct Case {
        int page, pick;
        bool enabled;
    };
    // Central page 1 or pick mode 2 disables the panel; page 0 with pick mode 0 enables it. Moving
    // the bar to 40 while disabled and finding 100 after re-enabling shows that the scroll
    // position is put back.
    for (const Case& c : {Case{1, 0, false}, Case{0, 0, true}, Case{0, 2, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.page << "/" << c.pick);
        host.centralPage = c.page;
        host.pickMode = c.pick;
        StdoutCapture out;
        panel->Update(0);
        const std::string log = out.text();
        EXPECT_EQ(panel->isEnabled(), c.enabled);
        if (!c.enabled) {
            EXPECT_NE(log.find("CSePa_ScrollArea::setEnabled(): 0\n"), std::string::npos);
            bar->setValue(40);   // the disabled area moves, e.g. by the layout
        } else {
            EXPECT_EQ(bar->value(), 100);
        }
    }
}

// ---- Slots ------------------------------------------------------------------------------------------------

TEST_F(SePaMaskControlsTest, ValueSlotsWriteTheRecordAndRecalculate)
{
    StdoutCapture quiet;
    PaintFixture(kOriginalBlend, false);
    Poison();
    updates.clear();
    // The click runs the activation slot: the record becomes active, the image is recalculated and
    // one update with flag 1 follows.
    QTest::mouseClick(panel->ActivationButton(), Qt::LeftButton);
    EXPECT_TRUE(B(kOriginalBlend).bActive);
    EXPECT_TRUE(Recalculated());
    EXPECT_EQ(updates, std::vector<quint32>{1});

    Poison();
    updates.clear();
    // Setting the factor reaches the intensity slot, which writes fIntensityRel and recalculates.
    panel->IntensitySlider()->SetFactor(0.5f, false);
    EXPECT_FLOAT_EQ(B(kOriginalBlend).fIntensityRel, 0.5f);
    EXPECT_TRUE(Recalculated());
    EXPECT_EQ(updates, std::vector<quint32>{1});

    panel->OnTypeSelected(1);
    PaintFixture(kComposite1);
    // The row of effect value 3 is looked up by data. The log prints that row index and the effect
    // value separately.
    const int row = panel->LayerFXSelector()->findData(3);
    ASSERT_GE(row, 0);
    Poison();
    updates.clear();
    {
        StdoutCapture out;
        panel->LayerFXSelector()->setCurrentIndex(row);
        EXPECT_NE(out.text().find("OCSePa_MaskControls::OnLayerFXSelected() -> Index: " + std::to_string(row) + "   FX: 3\n"),
                  std::string::npos);
    }
    EXPECT_EQ(B(kComposite1).iLayerFX, 3);
    EXPECT_TRUE(Recalculated());
    EXPECT_EQ(updates, std::vector<quint32>{1});
}

TEST_F(SePaMaskControlsTest, OperationsMatchTheEngineAndUndo)
{
    struct Case {
        int id;
        std::function<int(int, int, unsigned short*)> engine;
    };
    // Operation ids 0 to 5 map to engine calls: erode with 1 and 5, dilate with 1 and 5, then blur
    // with 0 and 1.
    const std::vector<Case> cases = {
        {0, [](int w, int h, unsigned short* m) { return MP_MT_CalcSPGrey16Erode(1, w, h, m); }},
        {1, [](int w, int h, unsigned short* m) { return MP_MT_CalcSPGrey16Erode(5, w, h, m); }},
        {2, [](int w, int h, unsigned short* m) { return MP_MT_CalcSPGrey16Dilate(1, w, h, m); }},
        {3, [](int w, int h, unsigned short* m) { return MP_MT_CalcSPGrey16Dilate(5, w, h, m); }},
        {4, [](int w, int h, unsigned short* m) { return MP_BlurSelectedMask(0, w, h, m); }},
        {5, [](int w, int h, unsigned short* m) { return MP_BlurSelectedMask(1, w, h, m); }},
    };
    StdoutCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PaintFixture(kOriginalBlend);
        const std::vector<quint16> fixture = Samples(kOriginalBlend);
        Poison();
        updates.clear();
        panel->OnOperation(c.id);
        // The expected mask comes from running the same engine call on an independent copy of the
        // fixture.
        const std::vector<quint16> expected = FixtureAfter(c.engine);
        EXPECT_EQ(Samples(kOriginalBlend), expected);
        // Requiring a change keeps the equality checks from passing on an untouched mask.
        EXPECT_NE(expected, fixture);
        EXPECT_TRUE(Recalculated());
        EXPECT_EQ(updates, std::vector<quint32>{1});
        EXPECT_TRUE(panel->UndoButton()->isEnabled());

        Poison();
        updates.clear();
        // Undo restores the snapshot taken before the operation, recalculates and reports flag 1.
        QTest::mouseClick(panel->UndoButton(), Qt::LeftButton);
        EXPECT_EQ(Samples(kOriginalBlend), fixture);
        EXPECT_TRUE(Recalculated());
        EXPECT_EQ(updates, std::vector<quint32>{1});
        Poison();
        updates.clear();
        // A second undo finds no snapshot: the image stays poisoned and only flag 0 is reported.
        panel->OnUndo();
        EXPECT_TRUE(Untouched());
        EXPECT_EQ(updates, std::vector<quint32>{0});
    }
    const std::vector<quint16> before = Samples(kOriginalBlend);
    Poison();
    updates.clear();
    // Ids 6 and -1 lie outside the operations, so nothing changes and no signal is emitted.
    panel->OnOperation(6);
    panel->OnOperation(-1);
    EXPECT_EQ(Samples(kOriginalBlend), before);
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(Untouched());
}

TEST_F(SePaMaskControlsTest, InvertClearCopyAndPaste)
{
    StdoutCapture quiet;
    // Invert of an active empty mask fills it; again, it empties it but stays occupied.
    B(kOriginalBlend).bActive = true;
    panel->Update(0);
    ASSERT_TRUE(panel->InvertButton()->isEnabled());
    Poison();
    updates.clear();
    // Inverting an all-zero mask gives 65535 in every sample and marks the mask occupied.
    QTest::mouseClick(panel->InvertButton(), Qt::LeftButton);
    std::vector<quint16> s = Samples(kOriginalBlend);
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](quint16 v) { return v == 65535; }));
    EXPECT_TRUE(B(kOriginalBlend).bOccupied);
    EXPECT_TRUE(Recalculated());
    EXPECT_EQ(updates, std::vector<quint32>{1});
    // A second invert brings every sample back to zero, yet bOccupied stays true; only clear
    // resets it.
    panel->OnInvert();
    EXPECT_TRUE(AllZero(*masks.GetBuffer(kOriginalBlend)));
    EXPECT_TRUE(B(kOriginalBlend).bOccupied);

    // Clear: all zero, not occupied, still active.
    PaintFixture(kOriginalBlend);
    Poison();
    updates.clear();
    panel->OnClear();
    EXPECT_TRUE(AllZero(*masks.GetBuffer(kOriginalBlend)));
    EXPECT_FALSE(B(kOriginalBlend).bOccupied);
    EXPECT_TRUE(B(kOriginalBlend).bActive);
    EXPECT_TRUE(Recalculated());
    EXPECT_EQ(updates, std::vector<quint32>{1});

    // Paste without a copy: nothing but a refresh.
    PaintFixture(kOriginalBlend);
    const std::vector<quint16> block = Samples(kOriginalBlend);
    updates.clear();
    // With no copy present, paste leaves the mask as it is and only refreshes with flag 0.
    panel->OnPaste(0);
    EXPECT_EQ(Samples(kOriginalBlend), block);
    EXPECT_EQ(updates, std::vector<quint32>{0});

    updates.clear();
    panel->OnCopy();
    EXPECT_EQ(updates, std::vector<quint32>{0});
    EXPECT_TRUE(masks.HasCopy());

    // Paste as maximum into another mask with an overlapping 10 x 10 block of 60000.
    const CSePa_MaskDescription other(0, 1);
    // The other mask gets a 10 x 10 block of 60000 at x and y 25 to 34. Because Paint is called
    // inactive, bOccupied is set by hand.
    Paint(other, QRect(25, 25, 10, 10), 60000, false);
    B(other).bOccupied = true;
    Select(other);
    Poison();
    // Mode 1 takes the per-pixel maximum of the copied block and the target. For example, (27, 27)
    // becomes max(40000, 60000) = 60000, (12, 12) stays at 40000 and (33, 33) at 60000. The paste
    // also activates the target.
    panel->OnPaste(1);
    s = Samples(other);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = std::size_t(y) * kWidth + std::size_t(x);
            const quint16 a = block[i];
            const quint16 b = (x >= 25 && x < 35 && y >= 25 && y < 35) ? 60000 : 0;
            ASSERT_EQ(s[i], std::max(a, b)) << x << "," << y;
        }
    EXPECT_TRUE(B(other).bOccupied);
    EXPECT_TRUE(B(other).bActive);
    EXPECT_TRUE(Recalculated());
    EXPECT_EQ(updates, std::vector<quint32>{1});

    // A mode no button sends: the snapshot is taken, the mask unchanged, only a refresh.
    masks.InvalidateUndo();
    const std::vector<quint16> pasted = Samples(other);
    updates.clear();
    panel->OnPaste(7);
    EXPECT_EQ(Samples(other), pasted);
    EXPECT_EQ(updates, std::vector<quint32>{0});
    EXPECT_TRUE(masks.HasUndo());
    EXPECT_TRUE(panel->UndoButton()->isEnabled());
}

TEST_F(SePaMaskControlsTest, SaveAndLoadGoThroughTheMainWindow)
{
    StdoutCapture quiet;
    PaintFixture(kOriginalBlend);
    updates.clear();
    // Save passes the 64 x 48 size and the mask samples to the main window and only refreshes with
    // flag 0.
    panel->OnSave();
    EXPECT_EQ(window.savedWidth, 64);
    EXPECT_EQ(window.savedHeight, 48);
    EXPECT_EQ(window.saved, Samples(kOriginalBlend));
    EXPECT_EQ(updates, std::vector<quint32>{0});

    // Cancelled: nothing changes.
    const std::vector<quint16> before = Samples(kOriginalBlend);
    // An empty file name stands for a cancelled dialog: the mask is unchanged, the image stays
    // poisoned and only flag 0 is reported.
    window.fileName.clear();
    Poison();
    updates.clear();
    panel->OnLoad();
    EXPECT_EQ(Samples(kOriginalBlend), before);
    EXPECT_EQ(updates, std::vector<quint32>{0});
    EXPECT_TRUE(Untouched());

    window.fileName = "/tmp/mask.png";
    // The loaded grey value follows x * 97 + y * 31. Sample (7, 5) at index 5 * 64 + 7 = 327 is
    // 679 + 155 = 834, and the last sample (63, 47) is 6111 + 1457 = 7568.
    window.greyPattern = [](int x, int y) { return quint16((x * 97 + y * 31) & 0xFFFF); };
    B(kOriginalBlend).bActive = false;
    Poison();
    updates.clear();
    QTest::mouseClick(panel->LoadButton(), Qt::LeftButton);
    const std::vector<quint16> loaded = Samples(kOriginalBlend);
    EXPECT_EQ(loaded[std::size_t(5) * kWidth + 7], quint16(7 * 97 + 5 * 31));
    EXPECT_EQ(loaded.back(), quint16(63 * 97 + 47 * 31));
    // Loading marks the mask active and occupied even though it was inactive before.
    EXPECT_TRUE(B(kOriginalBlend).bActive);
    EXPECT_TRUE(B(kOriginalBlend).bOccupied);
    EXPECT_TRUE(Recalculated());
    EXPECT_EQ(updates, std::vector<quint32>{1});
}

// ---- Removing and resetting -------------------------------------------------------------------------------

TEST_F(SePaMaskControlsTest, RemovingAMaskAsksAndClearsEverything)
{
    {
        StdoutCapture quiet;
        panel->OnTypeSelected(2);
    }
    // Sets every kind of state that removal must reset: samples, relative values, texture
    // parameters and, through the inverts, an undo snapshot.
    const auto prepare = [&] {
        StdoutCapture quiet;
        PaintFixture(kTexture1);
        B(kTexture1).fIntensityRel = 0.4f;
        B(kTexture1).iLayerFX = 3;
        SSePa_TypeParam& p = *masks.GetParam(kTexture1);
        p.iTXT_TextureIdx = 805;
        p.fTXT_ScaleRel = 0.7f;
        panel->OnInvert();   // leaves an undo snapshot of this mask
        panel->OnInvert();
    };
    prepare();
    const std::vector<quint16> painted = Samples(kTexture1);
    {
        // Answering No leaves both the samples and the texture index as they were. The test also
        // checks the title, text and button labels of the request.
        Questions no(QMessageBox::No);
        StdoutCapture quiet;
        panel->OnRemove();
        ASSERT_EQ(no.requests.size(), 1u);
        EXPECT_EQ(no.requests[0].title, QString::fromUtf8("Maske Löschen"));
        EXPECT_EQ(no.requests[0].text, QString::fromUtf8("Soll die Maske inklusive aller Einstellungen gelöscht werden?"));
        EXPECT_EQ(no.requests[0].acceptText, QString("Ja"));
        EXPECT_EQ(no.requests[0].rejectText, QString("Nein"));
    }
    EXPECT_EQ(Samples(kTexture1), painted);
    EXPECT_EQ(masks.GetParam(kTexture1)->iTXT_TextureIdx, 805);

    const SSePa_TypeParam fresh(0, 0);
    // With security queries off, removal proceeds without asking; with them on, it asks once and
    // the Yes answer lets it proceed.
    for (bool confirmations : {true, false}) {
        SCOPED_TRACE(confirmations);
        prepare();
        FakeOptions options(confirmations);
        Questions yes(QMessageBox::Yes);
        StdoutCapture quiet;
        Poison();
        updates.clear();
        panel->OnRemove();
        EXPECT_EQ(yes.requests.size(), confirmations ? 1u : 0u);
        EXPECT_TRUE(AllZero(*masks.GetBuffer(kTexture1)));
        EXPECT_FALSE(B(kTexture1).bOccupied);
        EXPECT_FALSE(B(kTexture1).bActive);
        // Removal resets intensity to 1.0, the effect to 0 and the texture index to -1. The type
        // parameters then match a fresh SSePa_TypeParam(0, 0), and the snapshot is gone.
        EXPECT_FLOAT_EQ(B(kTexture1).fIntensityRel, 1.0f);
        EXPECT_EQ(B(kTexture1).iLayerFX, 0);
        const SSePa_TypeParam& p = *masks.GetParam(kTexture1);
        EXPECT_EQ(p.iTXT_TextureIdx, -1);
        EXPECT_FALSE(p.Differs(fresh));
        EXPECT_FALSE(masks.HasUndo());
        EXPECT_TRUE(Recalculated());
        EXPECT_EQ(updates, std::vector<quint32>{1});
    }
}

TEST_F(SePaMaskControlsTest, DefaultsResetTheRelativeValuesOnly)
{
    {
        StdoutCapture quiet;
        panel->OnTypeSelected(2);
        PaintFixture(kTexture1);
    }
    SSePa_TypeParam& p = *masks.GetParam(kTexture1);
    const auto prepare = [&] {
        p.iTXT_TextureIdx = 805;
        p.fTXT_ScaleRel = 0.7f;
        p.fTXT_ContrastRel = 0.1f;
        p.iTXT_TextureQuality = 2;
    };
    SSePa_TypeParam defaults(0, 0);
    // SetDefaults gives the reference values. The assert makes sure that 0.7 really differs from
    // the default scale, so the reset can be seen.
    defaults.SetDefaults();
    ASSERT_NE(defaults.fTXT_ScaleRel, 0.7f);

    prepare();
    {
        Questions no(QMessageBox::No);
        StdoutCapture out;
        // The reset always asks first and logs its name; answering No keeps the prepared values.
        panel->Common_OnDefaults();
        EXPECT_NE(out.text().find("CSePa_MaskControls::Common_OnDefaults()\n"), std::string::npos);
        ASSERT_EQ(no.requests.size(), 1u);
        EXPECT_EQ(no.requests[0].title, QString::fromUtf8("Einstellungen zurücksetzen"));
        EXPECT_EQ(no.requests[0].text,
                  QString::fromUtf8("Sollen die Einstellungen für diesen Bereich wirklich zurückgesetzt werden?"));
    }
    EXPECT_FLOAT_EQ(p.fTXT_ScaleRel, 0.7f);

    {
        Questions yes(QMessageBox::Yes);
        StdoutCapture quiet;
        Poison();
        updates.clear();
        panel->Common_OnDefaults();
    }
    // After Yes, the relative values and the quality match the defaults, but the chosen texture
    // index 805 survives.
    EXPECT_FALSE(p.Differs(defaults));
    EXPECT_EQ(p.iTXT_TextureQuality, 0);
    EXPECT_EQ(p.iTXT_TextureIdx, 805);
    EXPECT_TRUE(Recalculated());
    EXPECT_EQ(updates, std::vector<quint32>{1});

    // A defaults button made for a page runs the same reset (the standard page is empty).
    auto* page = panel->TypePageLayout(0);
    GUI::CPushButton* button = nullptr;
    // Without an out pointer no button is added. With one, a 26 x 26 button is added and its click
    // runs the same confirmed reset.
    panel->CreateDefaultsButton(page, nullptr);
    EXPECT_EQ(page->count(), 0);
    panel->CreateDefaultsButton(page, &button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(page->count(), 1);
    EXPECT_EQ(button->size(), QSize(26, 26));
    EXPECT_EQ(button->toolTip(), Tooltip("tooltip Selective Painter Window Defaults"));
    prepare();
    {
        Questions yes(QMessageBox::Yes);
        StdoutCapture quiet;
        button->click();
        EXPECT_EQ(yes.requests.size(), 1u);
    }
    EXPECT_FALSE(p.Differs(defaults));
    // A second button on a layout that holds something comes after 20 pixels of spacing.
    GUI::CPushButton* second = nullptr;
    // On a layout that already holds an item, a 20 pixel spacer goes in first, so the count rises
    // from 1 to 3.
    panel->CreateDefaultsButton(page, &second);
    ASSERT_EQ(page->count(), 3);
    ASSERT_NE(page->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(page->itemAt(1)->spacerItem()->sizeHint().height(), 20);
}

// ---- Without a selection or an owner -----------------------------------------------------------------------

TEST_F(SePaMaskControlsTest, NothingHappensWithoutAValidSelection)
{
    std::vector<quint16> before;
    Questions boxes(QMessageBox::Yes);
    {
        StdoutCapture quiet;
        PaintFixture(kOriginalBlend);
        masks.ReleaseOverlay();   // the container is no longer prepared
        before = Samples(kOriginalBlend);
        updates.clear();
        // Without a prepared container, none of these asks a question or emits an update.
        panel->OnRemove();
        panel->Common_OnDefaults();
        for (int id = 0; id < 6; ++id) panel->OnOperation(id);
    }
    EXPECT_TRUE(boxes.requests.empty());
    EXPECT_TRUE(updates.empty());
    {
        StdoutCapture quiet;
        panel->OnInvert();
        panel->OnClear();
        panel->OnUndo();
        panel->OnCopy();
        panel->OnPaste(1);
        panel->OnSave();
        panel->OnLoad();
        // The value slots write the container's fallback record, never a mask's.
        {
            // The signal blocker keeps the uncheck from running the slot, so OnActivate is then
            // called alone with the button unchecked.
            const QSignalBlocker block(panel->ActivationButton());
            panel->ActivationButton()->setChecked(false);
        }
        panel->OnActivate();
        panel->IntensitySlider()->SetFactor(0.2f, false);
        panel->OnLayerFXSelected(panel->LayerFXSelector()->findData(3));
    }
    // The mask's record keeps its active state, intensity 1.0 and effect 0, so the value slots did
    // not reach the mask.
    EXPECT_TRUE(B(kOriginalBlend).bActive);
    EXPECT_FLOAT_EQ(B(kOriginalBlend).fIntensityRel, 1.0f);
    EXPECT_EQ(B(kOriginalBlend).iLayerFX, 0);
    EXPECT_EQ(Samples(kOriginalBlend), before);
    EXPECT_TRUE(B(kOriginalBlend).bOccupied);
    EXPECT_FALSE(masks.HasCopy());
    EXPECT_EQ(window.fileDialogs, 0);
    EXPECT_EQ(window.savedWidth, -1);
    // Any updates that were emitted carry only flag 0 or 1.
    for (quint32 f : updates) EXPECT_TRUE(f == 0 || f == 1) << f;
}

TEST(SePaMaskControlsWithoutOwner, ActsWithoutNeighbours)
{
    EnsureEngine();
    FakeHost host;
    QWidget frame;
    StdoutCapture quiet;
    // One panel has a host and one has none; both must get through every slot and still keep load
    // enabled.
    auto* panel = new CSePa_MaskControls(&host, &frame);
    auto* orphan = new CSePa_MaskControls(nullptr, &frame);
    frame.show();
    QSignalSpy update(panel, &CSePa_MaskControls::SigUpdate);
    for (CSePa_MaskControls* p : {panel, orphan}) {
        // Update is called with all flag bits set.
        p->Update(0xFFFFFFFF);
        EXPECT_TRUE(p->isEnabled());
        p->OnActivate();
        p->OnIntensity();
        p->OnLayerFXSelected(1);
        for (int id = 0; id < 6; ++id) p->OnOperation(id);
        p->OnInvert();
        p->OnClear();
        p->OnUndo();
        p->OnCopy();
        p->OnPaste(0);
        p->OnSave();
        p->OnLoad();
        p->OnRemove();
        p->Common_OnDefaults();
        EXPECT_TRUE(p->LoadButton()->isEnabled());
    }
    // Only the type selection of the first show reported anything.
    EXPECT_EQ(update.count(), 0);
}

// ---- Shortcut and translation ------------------------------------------------------------------------------

TEST_F(SePaMaskControlsTest, UndoShortcutClicksTheUndoButton)
{
    QTemporaryDir dir;
    CShortcutManager manager(WriteShortcutFile(dir.path(), "[SelectivePainter]\nundo=Ctrl+Z\n"));
    // Initialising again with no manager adds no second shortcut; exactly one, Ctrl+Z from the
    // file, exists.
    panel->InitShortcuts(&manager);
    panel->InitShortcuts(nullptr);
    const QList<QShortcut*> shortcuts = panel->findChildren<QShortcut*>();
    ASSERT_EQ(shortcuts.size(), 1);
    EXPECT_EQ(shortcuts[0]->key(), QKeySequence("Ctrl+Z"));

    StdoutCapture quiet;
    PaintFixture(kOriginalBlend);
    const std::vector<quint16> fixture = Samples(kOriginalBlend);
    // No snapshot: the button is disabled and the shortcut does nothing.
    updates.clear();
    // Firing the shortcut while the undo button is disabled does nothing.
    emit shortcuts[0]->activated();
    EXPECT_TRUE(updates.empty());
    // Operation 2 dilates and leaves a snapshot, so the next activation restores the fixture.
    panel->OnOperation(2);
    ASSERT_NE(Samples(kOriginalBlend), fixture);
    emit shortcuts[0]->activated();
    EXPECT_EQ(Samples(kOriginalBlend), fixture);
}

TEST_F(SePaMaskControlsTest, TooltipsAreTranslated)
{
    QTranslator english;
    // The translation file is loaded by a relative path, so the test depends on the working
    // directory.
    ASSERT_TRUE(english.load("translations/hdrondrel_en_GB.qm"));
    QCoreApplication::installTranslator(&english);
    FakeHost bare;
    // The panel is built while the translator is installed, so tool tips, title and names come out
    // translated. Removing the translator afterwards does not change the text already set, and the
    // mask name is read before the removal.
    CSePa_MaskControls translated(&bare, nullptr);
    const QString name = translated.GetMaskName(0, 13);
    QCoreApplication::removeTranslator(&english);
    const QString tip = translated.ActivationButton()->toolTip();
    EXPECT_TRUE(tip.startsWith("<H4><p>"));
    EXPECT_TRUE(tip.endsWith("</p></H4><p></p>"));
    EXPECT_FALSE(tip.contains("tooltip Selective Painter Window"));
    EXPECT_NE(translated.GroupBox()->title(), QString());
    EXPECT_FALSE(name.contains("mask_standard"));
}
