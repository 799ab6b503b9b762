/*
 * Drives the paint tool bar through gtest against the painter fixture. Each test builds the bar on
 * a parent widget and acts on it through clicks, key presses, slot calls or shortcut activations.
 * It then reads back the painter's mode, the selected mask's parameter record, the pages the
 * capsules show and the SigUpdate emissions. The bar gets the fixture's painter, mask container
 * and parameter set through the host, so selecting a mask on the container decides which record
 * the bar reads and writes. Tests that depend on layout or focus show the parent and wait for it
 * to be exposed before measuring.
 */
#include "selective_painter_test_support.h"

#include "sepa_paint_controls.h"

#include "gui/button_group.h"
#include "gui/hide_capsule.h"
#include "gui/opacity_slider.h"
#include "gui/slider.h"
#include "shortcuts/shortcut_manager.h"

#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace sepa_test;

namespace {

// Standard mask 0 is selected in SetUp, and its record takes the value slots' writes unless a test
// selects something else.
const CSePa_MaskDescription kStandard0 = CSePa_MaskDescription::FromId(0, 0);

// The tool bar on a top-level parent of the given width, over the painter fixture's own records, painter
// and mask container.
class SePaPaintControlsTest : public SePaPainterFixture
{
protected:
    // The host must point at the fixture's painter and masks before Build, because the bar is
    // constructed with the host. Selecting kStandard0 first gives the bar a valid record from the
    // start.
    void SetUp() override
    {
        SePaPainterFixture::SetUp();
        host.painter = &painter;
        host.maskContainer = &masks;
        Ready(kStandard0);
        Build(1400);
    }

    void Build(int parentWidth)
    {
        // The old bar is a child of the old parent, so it is destroyed first. Replacing the parent
        // first would delete the bar through Qt's child ownership and leave this pointer to delete
        // it a second time.
        bar.reset();
        parent = std::make_unique<QWidget>();
        parent->resize(parentWidth, 200);
        bar = std::make_unique<CSePa_PaintControls>(&host, &params, parent.get());
    }

    // The slider a capsule shows, null for the empty page.
    static GUI::CSlider* Shown(GUI::CSliderHideCapsule* capsule)
    {
        return capsule->currentIndex() == 0 ? nullptr : qobject_cast<GUI::CSlider*>(capsule->currentWidget());
    }
    // Same rule for the mode capsules, which hold push buttons instead of sliders.
    static QPushButton* Shown(GUI::CPushButtonHideCapsule* capsule)
    {
        return capsule->currentIndex() == 0 ? nullptr : qobject_cast<QPushButton*>(capsule->currentWidget());
    }
    // Slider readings in the order size, tolerance, opacity, edge detect, softness, matching the
    // preset tables below.
    std::vector<int> SliderValues() const
    {
        return {bar->SizeSlider()->GetValue(), bar->ToleranceSlider()->GetValue(), bar->OpacitySlider()->GetValue(),
                bar->EdgeDetectSlider()->GetValue(), bar->SoftnessSlider()->GetValue()};
    }
    std::vector<GUI::CSlider*> Sliders() const
    {
        return {bar->SizeSlider(), bar->ToleranceSlider(), bar->OpacitySlider(), bar->EdgeDetectSlider(),
                bar->SoftnessSlider()};
    }
    // Id of the first checked tool button, or -1 when none is checked; the tests use -1 to show
    // that a stop or init cleared the group.
    int CheckedTool() const
    {
        for (int id = 0; id < CSePa_PaintControls::kToolCount; ++id)
            if (bar->ToolButton(id)->isChecked()) return id;
        return -1;
    }

    // Declared before bar so that the bar, a child widget, is destroyed before its parent when the
    // fixture ends.
    std::unique_ptr<QWidget> parent;
    std::unique_ptr<CSePa_PaintControls> bar;
};

// The horizontal distance between two neighbouring widgets once laid out.
int GapBetween(const QWidget* left, const QWidget* right)
{
    // Takes the right edge of left and the left edge of right, both in window coordinates, so
    // widgets nested in different capsules can be compared. For example, a left widget ending at
    // x=126 and a right one starting at x=136 give 10.
    const QPoint l = left->mapTo(left->window(), QPoint(left->width(), 0));
    const QPoint r = right->mapTo(right->window(), QPoint(0, 0));
    return r.x() - l.x();
}

}  // namespace

TEST_F(SePaPaintControlsTest, ToolButtonsInOrder)
{
    // Tooltip keys by tool id 0..6, in the order the bar hands the buttons out.
    const char* const keys[] = {"Add", "Add Clip", "Subtract", "Subtract Clip", "Smooth", "Pick", "Fill"};
    for (int id = 0; id < CSePa_PaintControls::kToolCount; ++id) {
        QPushButton* b = bar->ToolButton(id);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isCheckable());
        EXPECT_FALSE(b->isChecked());
        EXPECT_EQ(b->size(), QSize(26, 26));
        EXPECT_FALSE(b->icon().isNull()) << id;
        EXPECT_EQ(b->toolTip(), QStringLiteral("<H4><p>tooltip Selective Painter Window Paint Mode %1</p></H4><p></p>")
                                    .arg(QLatin1String(keys[id])));
    }
    // Ids outside 0..kToolCount-1 give null instead of a button.
    EXPECT_EQ(bar->ToolButton(7), nullptr);
    EXPECT_EQ(bar->ToolButton(-1), nullptr);

    // Every id reaches OnEdit through the group.
    QSignalSpy updates(bar.get(), &CSePa_PaintControls::SigUpdate);
    // A real click on tool 6 goes through the button group, so the painter ends in kFill and
    // SigUpdate fires once.
    QTest::mouseClick(bar->ToolButton(6), Qt::LeftButton);
    EXPECT_EQ(painter.Mode(), CSePa_Painter::kFill);
    EXPECT_EQ(updates.count(), 1);
}

TEST_F(SePaPaintControlsTest, GapsFollowTheParentWidth)
{
    struct SCase
    {
        int parentWidth;
        int gap;
        int sliderGap;
    };
    // At 1400 pixels both gaps are 10; at 1600 the row gap grows to 30 and the slider gap to 20.
    for (const SCase c : {SCase{1400, 10, 10}, SCase{1600, 30, 20}}) {
        Build(c.parentWidth);
        bar->UpdateFromParam();
        // Mode kAdd makes the opacity and edge-detect capsules show their sliders, as the state
        // table below expects for mode 1. The gap between them is therefore measured on real
        // widgets, not on empty pages.
        painter.SetActive(CSePa_Painter::kAdd, -1);
        bar->UpdateControlStates();
        parent->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.get()));
        // The bar is sized to the parent's width explicitly, and processEvents then lets the
        // layout apply before any position is read.
        bar->resize(c.parentWidth, bar->sizeHint().height());
        QApplication::processEvents();
        // Spacers of 10 follow tools 1, 3 and 4; the tool row ends at tool 6.
        EXPECT_EQ(GapBetween(bar->ToolButton(1), bar->ToolButton(2)) - GapBetween(bar->ToolButton(0), bar->ToolButton(1)), 10);
        EXPECT_EQ(GapBetween(bar->ToolButton(3), bar->ToolButton(4)) - GapBetween(bar->ToolButton(0), bar->ToolButton(1)), 10);
        EXPECT_EQ(GapBetween(bar->ToolButton(4), bar->ToolButton(5)) - GapBetween(bar->ToolButton(0), bar->ToolButton(1)), 10);
        EXPECT_EQ(GapBetween(bar->ToolButton(5), bar->ToolButton(6)), GapBetween(bar->ToolButton(0), bar->ToolButton(1)));
        const int spacing = bar->layout()->spacing();
        EXPECT_GE(GapBetween(bar->OpacityCapsule(), bar->EdgeDetectCapsule()), c.sliderGap) << c.parentWidth;
        // The layout spacing comes on top of the slider gap, so at 1400 pixels the distance is 10
        // plus the spacing.
        EXPECT_EQ(GapBetween(bar->OpacityCapsule(), bar->EdgeDetectCapsule()), c.sliderGap + spacing)
            << c.parentWidth;
        // Between the tools' and the modes' rows: the row's trailing spacer, the gap and the spacings.
        EXPECT_GE(GapBetween(bar->ToolButton(6), bar->LeftModeCapsule()), c.gap) << c.parentWidth;
        EXPECT_GE(GapBetween(bar->RightModeCapsule(), bar->SizeToleranceCapsule()), c.gap) << c.parentWidth;
        parent->hide();
    }
}

TEST_F(SePaPaintControlsTest, ModeCapsulesAndSliders)
{
    // Both mode capsules hold exactly two buttons, a brush-mode one and a pick-mode one, at the
    // same two indices.
    for (GUI::CPushButtonHideCapsule* capsule : {bar->LeftModeCapsule(), bar->RightModeCapsule()}) {
        ASSERT_EQ(capsule->ObjectCount(), 2);
        for (int index : {bar->BrushModeIndex(), bar->PickModeIndex()}) {
            QPushButton* b = capsule->GetObject(index);
            EXPECT_TRUE(b->isCheckable());
            EXPECT_EQ(b->size(), QSize(26, 26));
            EXPECT_FALSE(b->icon().isNull());
        }
    }
    EXPECT_NE(bar->BrushModeIndex(), bar->PickModeIndex());
    EXPECT_EQ(bar->LeftModeCapsule()->GetObject(bar->BrushModeIndex())->toolTip(),
              QStringLiteral("<H4><p>tooltip Selective Painter Window Brush Mode Fill</p></H4><p></p>"));
    EXPECT_EQ(bar->RightModeCapsule()->GetObject(bar->PickModeIndex())->toolTip(),
              QStringLiteral("<H4><p>tooltip Selective Painter Window Pick Mode Luminanz</p></H4><p></p>"));

    struct SSlider
    {
        GUI::CSlider* slider;
        int minimum;
        const char* tooltip;
    };
    // Only the size slider starts at 1. Every slider ends at 100 and is 110 to 220 pixels wide.
    const SSlider sliders[] = {{bar->SizeSlider(), 1, "Brush Size"},
                               {bar->ToleranceSlider(), 0, "Pick Tolerance"},
                               {bar->OpacitySlider(), 0, "Brush Opacity"},
                               {bar->EdgeDetectSlider(), 0, "Brush Edgedetect"},
                               {bar->SoftnessSlider(), 0, "Brush Softness"}};
    for (const SSlider& s : sliders) {
        EXPECT_EQ(s.slider->GetMinimum(), s.minimum) << s.tooltip;
        EXPECT_EQ(s.slider->GetMaximum(), 100);
        EXPECT_EQ(s.slider->minimumWidth(), 110);
        EXPECT_EQ(s.slider->maximumWidth(), 220);
        EXPECT_EQ(s.slider->toolTip(),
                  QStringLiteral("<H4><p>tooltip Selective Painter Window %1</p></H4><p></p>").arg(QLatin1String(s.tooltip)));
    }
    // Of the two sliders checked here, only the size slider draws its highlight mark.
    EXPECT_TRUE(bar->SizeSlider()->GetSlider()->IsHighlightMark());
    EXPECT_FALSE(bar->OpacitySlider()->GetSlider()->IsHighlightMark());
    EXPECT_EQ(bar->SizeToleranceCapsule()->GetObject(bar->SizeIndex()), bar->SizeSlider());
    EXPECT_EQ(bar->SizeToleranceCapsule()->GetObject(bar->ToleranceIndex()), bar->ToleranceSlider());
    // Escape stays disabled until a tool becomes active.
    EXPECT_FALSE(bar->EscapeShortcut()->isEnabled());
    EXPECT_EQ(bar->EscapeShortcut()->key(), QKeySequence(Qt::Key_Escape));
}

TEST_F(SePaPaintControlsTest, UpdateFromParamShowsTheSelectedPreset)
{
    struct SCase
    {
        CSePa_MaskDescription mask;
        std::vector<int> values;   // size, tolerance, opacity, edge, softness
    };
    // Most values are the preset's relative value times 100. For example, the composite record for
    // 1/100 has opacity 1.0 → 100 and softness 0.75 → 75, while size reverses its (v - 0.99) / 99
    // mapping. The type 2 record carries the general preset of all 50s.
    const SCase cases[] = {
        {kStandard0, {50, 50, 50, 50, 50}},
        {CSePa_MaskDescription::FromId(0, 13), {75, 50, 50, 65, 100}},
        {CSePa_MaskDescription::FromId(1, 100), {100, 50, 100, 50, 75}},
        {CSePa_MaskDescription::FromId(2, 203), {50, 50, 50, 50, 50}},
    };
    QSignalSpy updates(bar.get(), &CSePa_PaintControls::SigUpdate);
    for (const SCase& c : cases) {
        masks.OnSelectMask(c.mask);
        bar->UpdateFromParam();
        EXPECT_EQ(SliderValues(), c.values) << c.mask.type << "/" << c.mask.id;
        // The marks sit at the preset: here the current values are the defaults.
        const std::vector<GUI::CSlider*> sliders = Sliders();
        for (std::size_t i = 0; i < sliders.size(); ++i) {
            EXPECT_EQ(sliders[i]->GetSlider()->GetDefault(), c.values[i]) << i;
            EXPECT_EQ(sliders[i]->GetSlider()->GetMark(), c.values[i]) << i;
        }
    }
    // UpdateFromParam only mirrors the record into the controls and never emits SigUpdate here.
    EXPECT_EQ(updates.count(), 0);

    // A changed value moves the slider, the mark stays at the default; the flags pick the right buttons.
    CSePa_PaintParam* p = params.GetParam(kStandard0);
    p->current.m_fOpacityRel = 0.2f;
    p->current.m_bRayCastEnabled = true;
    p->current.m_bPickLuminanceEnabled = true;
    masks.OnSelectMask(kStandard0);
    bar->UpdateFromParam();
    EXPECT_EQ(bar->OpacitySlider()->GetValue(), 20);
    EXPECT_EQ(bar->OpacitySlider()->GetSlider()->GetMark(), 50);
    // Ray casting checks the right capsule's brush button and leaves the left one unchecked;
    // luminance picking checks the right capsule's pick button.
    EXPECT_TRUE(bar->RightModeCapsule()->GetObject(bar->BrushModeIndex())->isChecked());
    EXPECT_FALSE(bar->LeftModeCapsule()->GetObject(bar->BrushModeIndex())->isChecked());
    EXPECT_TRUE(bar->RightModeCapsule()->GetObject(bar->PickModeIndex())->isChecked());
    // Clearing ray casting moves the checked brush button back to the left capsule.
    p->current.m_bRayCastEnabled = false;
    bar->UpdateFromParam();
    EXPECT_TRUE(bar->LeftModeCapsule()->GetObject(bar->BrushModeIndex())->isChecked());
    EXPECT_FALSE(bar->RightModeCapsule()->GetObject(bar->BrushModeIndex())->isChecked());
    EXPECT_EQ(updates.count(), 0);
}

TEST_F(SePaPaintControlsTest, ControlStatesFollowPageModeAndSelection)
{
    struct SCase
    {
        int page, pick, mode;
        bool valid;
        bool tools;
        int modePage;   // 0 none, 1 brush, 2 pick
        bool size, tolerance, opacity, edge, softness;
    };
    // Columns: central page, pick, painter mode, valid selection, tools enabled, mode page, then
    // whether size, tolerance, opacity, edge and softness are shown. A nonzero page or pick
    // disables the tools and hides every capsule. With both at 0, modes 1 and 5 show the brush
    // controls, mode 6 shows the pick buttons and tolerance, mode 8 shows opacity alone and mode 0
    // shows nothing. An invalid selection only disables the tools.
    const SCase cases[] = {
        {0, 0, 1, true, true, 1, true, false, true, true, true},
        {0, 0, 5, true, true, 1, true, false, true, true, true},
        {0, 0, 6, true, true, 2, false, true, false, false, false},
        {0, 0, 8, true, true, 0, false, false, true, false, false},
        {0, 0, 0, true, true, 0, false, false, false, false, false},
        {1, 0, 1, true, false, 0, false, false, false, false, false},
        {2, 0, 6, true, false, 0, false, false, false, false, false},
        {0, 1, 8, true, false, 0, false, false, false, false, false},
        {0, 0, 1, false, false, 1, true, false, true, true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << "," << c.pick << "," << c.mode << "," << c.valid);
        host.centralPage = c.page;
        host.pickMode = c.pick;
        // A default-constructed description is the invalid selection.
        masks.OnSelectMask(c.valid ? kStandard0 : CSePa_MaskDescription());
        painter.SetActive(c.mode, -1);
        bar->UpdateControlStates();
        for (int id = 0; id < CSePa_PaintControls::kToolCount; ++id) EXPECT_EQ(bar->ToolButton(id)->isEnabled(), c.tools);
        const int index = c.modePage == 1 ? bar->BrushModeIndex() : c.modePage == 2 ? bar->PickModeIndex() : -1;
        for (GUI::CPushButtonHideCapsule* capsule : {bar->LeftModeCapsule(), bar->RightModeCapsule()}) {
            // A shown mode button must also be enabled; hidden pages are not checked for their
            // enabled state.
            EXPECT_EQ(Shown(capsule), index < 0 ? nullptr : capsule->GetObject(index));
            if (index >= 0) {
                EXPECT_TRUE(capsule->GetObject(index)->isEnabled());
            }
        }
        GUI::CSlider* sizeOrTolerance = Shown(bar->SizeToleranceCapsule());
        EXPECT_EQ(sizeOrTolerance == bar->SizeSlider(), c.size);
        EXPECT_EQ(sizeOrTolerance == bar->ToleranceSlider(), c.tolerance);
        EXPECT_EQ(Shown(bar->OpacityCapsule()) != nullptr, c.opacity);
        EXPECT_EQ(Shown(bar->EdgeDetectCapsule()) != nullptr, c.edge);
        EXPECT_EQ(Shown(bar->SoftnessCapsule()) != nullptr, c.softness);
    }
}

TEST_F(SePaPaintControlsTest, ValueSlotsWriteTheSelectedRecord)
{
    struct SCase
    {
        const char* name;
        std::function<void()> act;
        quint32 flags;
        std::function<bool(const SSePa_PaintValues&)> stored;
    };
    // Each case names the slot expected in the log, gives a trigger, the flag word SigUpdate must
    // carry and a check on a record. The slider cases call SetValue, so the slot is reached from
    // the slider; for example, tolerance 20 is stored as 0.2 and size 100 as 1.0.
    const SCase cases[] = {
        {"OnBrushMode", [&] { bar->OnBrushMode(1); }, 4, [](const SSePa_PaintValues& v) { return v.m_bRayCastEnabled; }},
        {"OnPickMode", [&] { bar->OnPickMode(1); }, 0,
         [](const SSePa_PaintValues& v) { return v.m_bPickLuminanceEnabled; }},
        {"OnBrushSize", [&] { bar->SizeSlider()->SetValue(100, false); }, 36,
         [](const SSePa_PaintValues& v) { return v.m_fBrushSizeRel == 1.0f; }},
        {"OnTolerance", [&] { bar->ToleranceSlider()->SetValue(20, false); }, 36,
         [](const SSePa_PaintValues& v) { return v.m_fToleranceRel == 0.2f; }},
        {"OnOpacity", [&] { bar->OpacitySlider()->SetValue(0, false); }, 36,
         [](const SSePa_PaintValues& v) { return v.m_fOpacityRel == 0.0f; }},
        {"OnEdgeDetect", [&] { bar->EdgeDetectSlider()->SetValue(90, false); }, 36,
         [](const SSePa_PaintValues& v) { return v.m_fEdgeDetectRel == 0.9f; }},
        {"OnSoftness", [&] { bar->SoftnessSlider()->SetValue(10, false); }, 36,
         [](const SSePa_PaintValues& v) { return v.m_fSoftnessRel == 0.1f; }},
    };
    // A second standard mask whose record must stay unchanged, which shows that the write lands
    // only in the selected record.
    const CSePa_MaskDescription other = CSePa_MaskDescription::FromId(0, 1);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Valid selection: the selected mask's record takes the change, another mask's does not.
        masks.OnSelectMask(kStandard0);
        // Resetting before each case keeps an earlier case's write from satisfying this case's
        // check.
        params.GetParam(kStandard0)->Reset();
        bar->UpdateFromParam();
        QSignalSpy updates(bar.get(), &CSePa_PaintControls::SigUpdate);
        StdoutCapture log;
        c.act();
        const std::string text = log.text();
        // Each slot logs its own qualified name on entry.
        EXPECT_NE(text.find(std::string("CSePa_PaintControls::") + c.name + "()"), std::string::npos);
        ASSERT_EQ(updates.count(), 1);
        EXPECT_EQ(updates.at(0).at(0).value<quint32>(), c.flags);
        EXPECT_TRUE(c.stored(params.GetParam(kStandard0)->current));
        EXPECT_FALSE(c.stored(params.GetParam(other)->current));

        // Invalid selection: the fallback takes it and is back at its defaults the next time it is handed out.
        params.GetParam(kStandard0)->Reset();
        masks.OnSelectMask(CSePa_MaskDescription());
        bar->UpdateFromParam();
        {
            StdoutCapture quiet;
            c.act();
        }
        // The fallback record holds the write, yet GetParam on the invalid description hands it
        // back reset, so the same check fails there. The standard record stays at its defaults.
        EXPECT_TRUE(c.stored(params.Record(CSePa_PaintParamSet::kFallback)->current));
        EXPECT_FALSE(c.stored(params.GetParam(CSePa_MaskDescription())->current));
        EXPECT_EQ(params.GetParam(kStandard0)->current, params.GetParam(kStandard0)->defaults);
    }
}

TEST_F(SePaPaintControlsTest, EditSetsThePainterMode)
{
    struct SCase
    {
        int id, mode;
        quint32 flags;
        bool escape;
    };
    // Tool id to painter mode: 0 → 1, 4 → 5, 5 → 6, 6 → 8. Ids -1 and 7 leave mode 0 and keep
    // Escape off. Every call emits one SigUpdate with the flag word listed.
    for (const SCase c : {SCase{0, 1, 4, true}, SCase{4, 5, 4, true}, SCase{5, 6, 8, true}, SCase{6, 8, 0, true},
                          SCase{-1, 0, 0, false}, SCase{7, 0, 0, false}}) {
        // Starting from kAdd with data id 3 shows that OnEdit replaces the mode and resets the
        // data id to -1 in every case.
        painter.SetActive(CSePa_Painter::kAdd, 3);
        QSignalSpy updates(bar.get(), &CSePa_PaintControls::SigUpdate);
        StdoutCapture log;
        bar->OnEdit(c.id);
        EXPECT_NE(log.text().find("CSePa_PaintControls::OnEdit() -> Button id: " + std::to_string(c.id)),
                  std::string::npos);
        EXPECT_EQ(painter.Mode(), c.mode) << c.id;
        EXPECT_EQ(painter.DataId(), -1) << c.id;
        EXPECT_EQ(bar->EscapeShortcut()->isEnabled(), c.escape) << c.id;
        ASSERT_EQ(updates.count(), 1);
        EXPECT_EQ(updates.at(0).at(0).value<quint32>(), c.flags) << c.id;
    }
}

TEST_F(SePaPaintControlsTest, StopPaintingAndEscape)
{
    parent->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.get()));
    parent->activateWindow();
    // Escape with no tool active does nothing.
    QTest::keyClick(parent.get(), Qt::Key_Escape);
    EXPECT_EQ(painter.Mode(), CSePa_Painter::kNone);

    QTest::mouseClick(bar->ToolButton(2), Qt::LeftButton);
    EXPECT_EQ(painter.Mode(), CSePa_Painter::kSubtract);
    EXPECT_EQ(CheckedTool(), 2);
    EXPECT_TRUE(bar->EscapeShortcut()->isEnabled());
    QSignalSpy activated(bar->EscapeShortcut(), &QShortcut::activated);
    // The key goes to the checked tool button. The shortcut fires once, unchecks the group, stops
    // the painter and disables itself.
    QTest::keyClick(bar->ToolButton(2), Qt::Key_Escape);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(CheckedTool(), -1);
    EXPECT_EQ(painter.Mode(), CSePa_Painter::kNone);
    EXPECT_FALSE(bar->EscapeShortcut()->isEnabled());

    bar->ToolButton(0)->click();
    EXPECT_EQ(painter.Mode(), CSePa_Painter::kAdd);
    StdoutCapture log;
    // OnStopPainting logs itself and then takes the edit path with id -1, which is why a "Button
    // id: -1" line also appears.
    bar->OnStopPainting();
    const std::string text = log.text();
    EXPECT_NE(text.find("CSePa_PaintControls::OnStopPainting()"), std::string::npos);
    EXPECT_NE(text.find("Button id: -1"), std::string::npos);
    EXPECT_EQ(CheckedTool(), -1);
    EXPECT_EQ(painter.Mode(), CSePa_Painter::kNone);
}

TEST_F(SePaPaintControlsTest, RestoreEditFocusGoesToTheCheckedTool)
{
    parent->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.get()));
    // The window has to be active for focusWidget to report the widget that was given focus.
    QApplication::setActiveWindow(parent.get());
    bar->SizeSlider()->setFocus();
    QWidget* before = QApplication::focusWidget();
    // With no checked tool, the focus is left where it was.
    bar->OnRestoreEditFocus();   // none checked
    EXPECT_EQ(QApplication::focusWidget(), before);

    bar->ToolButton(3)->click();
    bar->OnRestoreEditFocus();
    EXPECT_EQ(QApplication::focusWidget(), bar->ToolButton(3));
}

TEST_F(SePaPaintControlsTest, ShortcutsFromTheShippedFile)
{
    const QString shipped = QStringLiteral(TESSARO_SHIPPED_SHORTCUTS);
    ASSERT_TRUE(QFile::exists(shipped));
    CShortcutManager manager(shipped);
    manager.SetCategory(QStringLiteral("SelectivePainter"));
    bar->InitShortcuts(&manager);
    // Only shortcuts parented directly to the bar are counted.
    const QList<QShortcut*> shortcuts = bar->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly);
    // Looks up a shortcut by key among the bar's own, leaving out the Escape one.
    const auto find = [&](const QKeySequence& key) -> QShortcut* {
        for (QShortcut* s : shortcuts)
            if (s != bar->EscapeShortcut() && s->key() == key) return s;
        return nullptr;
    };
    // Seven tools, two brush modes, ten slider steps, and the Escape shortcut.
    EXPECT_EQ(shortcuts.size(), 20);

    QShortcut* add = find(QKeySequence(QStringLiteral("A")));
    ASSERT_NE(add, nullptr);
    // Emitting activated directly runs the connected slot without needing a focused window.
    emit add->activated();
    EXPECT_EQ(CheckedTool(), 0);
    EXPECT_EQ(painter.Mode(), CSePa_Painter::kAdd);

    QShortcut* raycast = find(QKeySequence(QStringLiteral("R")));
    ASSERT_NE(raycast, nullptr);
    emit raycast->activated();
    EXPECT_TRUE(params.GetParam(kStandard0)->current.m_bRayCastEnabled);
    EXPECT_TRUE(bar->RightModeCapsule()->GetObject(bar->BrushModeIndex())->isChecked());

    // The sliders are synced to the record first, so the step is measured from the preset size.
    bar->UpdateFromParam();
    const int size = bar->SizeSlider()->GetValue();
    QShortcut* bigger = find(QKeySequence(Qt::Key_Plus));
    ASSERT_NE(bigger, nullptr);
    emit bigger->activated();
    // One step of this shortcut moves the size slider by 5.
    EXPECT_EQ(bar->SizeSlider()->GetValue(), size + 5);
    QShortcut* softer = find(QKeySequence(QStringLiteral("5")));
    ASSERT_NE(softer, nullptr);
    emit softer->activated();
    // Softness starts at the general preset's 50 and this shortcut steps it down to 45.
    EXPECT_EQ(bar->SoftnessSlider()->GetValue(), 45);
    // The tolerance slider and the pick buttons have none.
    EXPECT_EQ(manager.GetUsedKeySequenceCount(QStringLiteral("SelectivePainter"), QStringLiteral("toleranceMinus")), 0);
}

TEST_F(SePaPaintControlsTest, ShortcutsNeedAManagerAndAName)
{
    bar->InitShortcuts(nullptr);
    // Without a manager, only the Escape shortcut exists.
    EXPECT_EQ(bar->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly).size(), 1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shortcuts.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two bindings in the category give two shortcuts plus Escape.
    file.write("[SelectivePainter]\npaintModeFill=F\nbrushOpacityPlus=2\n");
    file.close();
    CShortcutManager manager(path);
    manager.SetCategory(QStringLiteral("SelectivePainter"));
    bar->InitShortcuts(&manager);
    const QList<QShortcut*> shortcuts = bar->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(shortcuts.size(), 3);
    for (QShortcut* s : shortcuts) {
        if (s->key() == QKeySequence(QStringLiteral("F"))) {
            emit s->activated();
            EXPECT_EQ(painter.Mode(), CSePa_Painter::kFill);
        }
    }
}

TEST_F(SePaPaintControlsTest, InitUnchecksWithoutEditing)
{
    bar->ToolButton(1)->click();
    ASSERT_EQ(painter.Mode(), CSePa_Painter::kAddClip);
    QSignalSpy updates(bar.get(), &CSePa_PaintControls::SigUpdate);
    StdoutCapture log;
    // InitPaintParam unchecks the tools without going through OnEdit: nothing is logged and no
    // SigUpdate is emitted. It also sets the selected record's brush range.
    bar->InitPaintParam();
    EXPECT_EQ(log.text().find("OnEdit"), std::string::npos);
    EXPECT_EQ(CheckedTool(), -1);
    EXPECT_EQ(updates.count(), 0);
    // The mode is the painter's own business until the dialog resets it.
    EXPECT_EQ(painter.Mode(), CSePa_Painter::kAddClip);
    EXPECT_TRUE(params.GetParam(kStandard0)->bBrushRangeSet);
}
