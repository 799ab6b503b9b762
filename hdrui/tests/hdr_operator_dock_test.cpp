// The HDR operator dock built from the shipped fusion-method list and from small documents: its start state,
// the widgets it builds from the list, the fusion presets and smoothing levels, the operator list's context
// menu, the fusion-method and fusion-sum controls and the values other threads read.

#include "hdr_operator_dock_test_support.h"

#include "common/tests/test_doubles.h"
#include "engine/core/mp_state.h"
#include "foundation/dialogs/hdr_histogram_dock_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMetaMethod>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The parameter block as these tests read it: 11 rows of 256 floats, row r starting at element r *
// 256, so 2816 floats in all.
constexpr int kBlock = 11 * 256;

// Returns a copy of the block the dock fills through CurrentParameters.
std::vector<float> Block(const HDROperatorDockWidget& dock)
{
    // Every element starts at -1, so one the dock leaves unwritten shows up as -1 and fails
    // ExpectBlock, which expects 0 or a listed value everywhere.
    std::vector<float> block(kBlock, -1.0f);
    dock.CurrentParameters(block.data());
    return block;
}

// The sliders of a page from top to bottom, by caption.
QStringList PageCaptions(const HDROperatorDockWidget& dock, int row)
{
    // Builds the list in layout order, so a page's sliders come out top to bottom.
    QStringList captions;
    // A row past the stack's end gives a null page; the loop's `page &&` test then returns an
    // empty list instead of dereferencing it.
    QWidget* page = dock.ParameterStack()->widget(row);
    // Only layout items whose widget casts to HDRSlider are taken, so spacers and other widgets on
    // the page are skipped.
    for (int i = 0; page && i < page->layout()->count(); ++i)
        if (auto* slider = qobject_cast<HDRSlider*>(page->layout()->itemAt(i)->widget()))
            captions << slider->CaptionLabel()->text();
    return captions;
}

// Every element of the block but the listed [row][0] ones is 0.
void ExpectBlock(const std::vector<float>& block, const std::vector<std::pair<int, float>>& firsts)
{
    // Builds the whole expected block: zeros, plus each listed value at element row * 256. For
    // example {{2, 0.2f}} puts 0.2 at element 512 and nothing else.
    std::vector<float> expected(kBlock, 0.0f);
    for (const auto& [row, value] : firsts)
        expected[size_t(row) * 256] = value;
    // Compares floats exactly and stops at the first mismatch; element 514 is reported as row 2
    // index 2.
    for (int i = 0; i < kBlock; ++i)
        ASSERT_EQ(block[size_t(i)], expected[size_t(i)]) << "row " << i / 256 << " index " << i % 256;
}

// Returns the first group box whose title matches exactly, or null, searching all descendants of
// the dock, hidden ones included.
QGroupBox* Group(const HDROperatorDockWidget& dock, const QString& title)
{
    for (QGroupBox* group : dock.findChildren<QGroupBox*>())
        if (group->title() == title)
            return group;
    return nullptr;
}

// Tooltips are stored in the dock's wrapped form, so the key goes through ToolTipForm before
// comparing; the first match or null is returned.
QPushButton* Button(const HDROperatorDockWidget& dock, const QString& toolTipKey)
{
    for (QPushButton* button : dock.findChildren<QPushButton*>())
        if (button->toolTip() == HDROperatorDockWidget::ToolTipForm(toolTipKey))
            return button;
    return nullptr;
}

// Same lookup as Button for combo boxes, with the key given as a Latin-1 C string.
GUI::CComboBox* ComboWithToolTip(const HDROperatorDockWidget& dock, const char* toolTipKey)
{
    for (GUI::CComboBox* combo : dock.findChildren<GUI::CComboBox*>())
        if (combo->toolTip() == HDROperatorDockWidget::ToolTipForm(QString::fromLatin1(toolTipKey)))
            return combo;
    return nullptr;
}

// Finds a slider by its caption label's text; the first match or null.
HDRSlider* SliderWithCaption(const HDROperatorDockWidget& dock, const QString& caption)
{
    for (HDRSlider* slider : dock.findChildren<HDRSlider*>())
        if (slider->CaptionLabel()->text() == caption)
            return slider;
    return nullptr;
}

TEST(HDROperatorDockConstruction, StartsOnTheAverageWithItsPresetAndOnlyThePresetGroupShown)
{
    DockUnderTest d;
    HDROperatorDockWidget& dock = d.dock();
    // The dock registers itself as the process-wide instance while it lives;
    // TheProcessWidePointerLivesWithTheDock checks that it is cleared again.
    EXPECT_EQ(HDROperatorDockWidget::Instance(), &dock);

    // The list: two entries, the first current.
    QListWidget* list = dock.OperatorList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Durchschnitt"));
    // Each entry carries its kernel name under Qt::UserRole; CurrentOperatorKernel returns the
    // current entry's value.
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("MP_calcPixelHDRaverage"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Entropie"));
    EXPECT_EQ(list->item(1)->data(Qt::UserRole).toString(), QStringLiteral("MP_calcPixelFastHDRentropy"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(dock.ParameterStack()->currentIndex(), 0);
    EXPECT_EQ(dock.ParameterGroupBox()->title(), QStringLiteral("Durchschnitt"));

    // The presets of the two operators, the first one shown.
    ASSERT_EQ(dock.PresetComboBox()->count(), 5);
    EXPECT_EQ(dock.PresetComboBox()->currentIndex(), 0);
    EXPECT_EQ(dock.PresetComboBox()->currentText(), QStringLiteral("HDR Preset Durchschintt"));
    EXPECT_EQ(dock.PresetComboBox()->itemText(4), QStringLiteral("HDR Preset Entropie sehr weich"));

    // The fusion choice: "Entrauschung" of the average at 0.2 (value 20 of 0..100), nothing else.
    EXPECT_EQ(dock.CurrentOperatorKernel(), QStringLiteral("MP_calcPixelHDRaverage"));
    ExpectBlock(Block(dock), {{2, 0.2f}});
    // ParameterSlider takes (operator row, slot), and a slider's slot is the block row it writes,
    // so slot 2 lands in block row 2.
    EXPECT_EQ(dock.ParameterSlider(0, 2)->GetValue(), 20);
    EXPECT_EQ(dock.CurrentParameter(2, 0), 0.2f);
    // CurrentParameter returns 0 for an unused index in a used row, for a row without a value, and
    // for rows or indices outside 0..10 and 0..255.
    for (const auto& [row, index] : std::vector<std::pair<int, int>>{{2, 1}, {0, 0}, {-1, 0}, {11, 0}, {2, 256}, {2, -1}})
        EXPECT_EQ(dock.CurrentParameter(row, index), 0.0f) << row << "/" << index;

    // The entropy's sliders at their defaults; Nacht-Tag lands on 0 of -360..360.
    EXPECT_EQ(dock.ParameterSlider(1, 2)->GetValueRel(), 0.0f);
    EXPECT_EQ(dock.ParameterSlider(1, 4)->GetValueRel(), 0.5f);
    EXPECT_EQ(dock.ParameterSlider(1, 3)->GetValueRel(), 0.5f);
    EXPECT_EQ(dock.ParameterSlider(1, 3)->GetValue(), 0);

    // Only the preset group shows; no export button.
    QGroupBox* presets = Group(dock, QStringLiteral("HDR Presets"));
    ASSERT_NE(presets, nullptr);
    // isHidden rather than isVisible, because the dock is never shown in this test and isVisible
    // would be false for every widget.
    EXPECT_FALSE(presets->isHidden());
    for (QGroupBox* group : dock.findChildren<QGroupBox*>())
        if (group != presets && group->parentWidget() == dock.ContentWidget()) {
            EXPECT_TRUE(group->isHidden()) << group->title().toStdString();
        }
    EXPECT_TRUE(list->isHidden());
    for (QPushButton* button : dock.findChildren<QPushButton*>())
        if (button->parentWidget() == dock.ContentWidget()) {
            EXPECT_TRUE(button->isHidden()) << button->text().toStdString();
        }

    // Sizes.
    EXPECT_EQ(dock.minimumHeight(), 90);
    // Equal minimum and maximum fix the dock's height at 90, the height the screenshot test
    // expects of its grab.
    EXPECT_EQ(dock.maximumHeight(), 90);
    EXPECT_EQ(dock.PresetComboBox()->minimumWidth(), 242);
    EXPECT_EQ(dock.PresetComboBox()->maximumWidth(), 242);
    // Three rows of at least 8 pixels each: with a row hint of 20 the list is 60 high, with a hint
    // of 5 it is 24.
    EXPECT_EQ(list->minimumHeight(), 3 * std::max(8, list->sizeHintForRow(0)));
    EXPECT_EQ(list->maximumHeight(), list->minimumHeight());

    // The compression at half, its curve drawn.
    HDRSlider* sigmoid = SliderWithCaption(dock, QStringLiteral("Kompression"));
    ASSERT_NE(sigmoid, nullptr);
    EXPECT_EQ(sigmoid->GetValueRel(), 0.5f);
    EXPECT_EQ(dock.CompressionValueRel(), 0.5f);
    // Both read-outs follow the Kompression slider's relative position;
    // TheCompressionIsReadableFromOtherThreads checks them after a change.
    EXPECT_EQ(dock.DynamicsValueRel(), 0.5f);
    bool curveFound = false;
    // The curve label has no text to find it by, so it is found by its tooltip.
    for (QLabel* label : dock.findChildren<QLabel*>())
        if (label->toolTip() == HDROperatorDockWidget::ToolTipForm(QStringLiteral("tooltip HDR Dynamik Label Tooltip"))) {
            curveFound = true;
            EXPECT_EQ(label->pixmap().size(), QSize(236, 150));
        }
    EXPECT_TRUE(curveFound);

    // Construction asked for no recalculation.
    EXPECT_EQ(d.updated, 0);
    EXPECT_EQ(d.forced, 0);

    QString help;
    dock.GetHelpText(help);
    EXPECT_EQ(help, QStringLiteral("HDROperatorDockWidget zalmo"));
}

TEST(HDROperatorDockConstruction, PagesHoldTheVisibleSlidersInTheirOrder)
{
    DockUnderTest d;
    HDROperatorDockWidget& dock = d.dock();
    ASSERT_EQ(dock.ParameterStack()->count(), 2);
    EXPECT_EQ(PageCaptions(dock, 0), QStringList({QStringLiteral("Entrauschung")}));
    EXPECT_EQ(PageCaptions(dock, 1),
              QStringList({QStringLiteral("Entrauschung"), QStringLiteral("Glättung"), QStringLiteral("Nacht-Tag")}));
    // The average has a slider only at slot 2, the entropy only at slots 2 to 4; every other slot
    // gives null.
    for (int slot = 0; slot < 11; ++slot) {
        EXPECT_EQ(dock.ParameterSlider(0, slot) != nullptr, slot == 2) << slot;
        EXPECT_EQ(dock.ParameterSlider(1, slot) != nullptr, slot >= 2 && slot <= 4) << slot;
    }

    HDRSlider* denoise = dock.ParameterSlider(0, 2);
    // The tooltip is wrapped as an H4 paragraph followed by an empty paragraph.
    EXPECT_EQ(denoise->toolTip(), QStringLiteral("<H4><p>tooltip Entrauschung</p></H4><p></p>"));
    EXPECT_EQ(denoise->LowLabel()->text(), QStringLiteral("scharf"));
    EXPECT_EQ(denoise->HighLabel()->text(), QStringLiteral("weich"));
    EXPECT_EQ(denoise->UnitLabel()->text(), QStringLiteral("%"));
    // The parameter's style gives the groove a grey gradient.
    EXPECT_TRUE(denoise->InnerSlider()->styleSheet().contains(QStringLiteral("stop:0 #bfbfbf, stop:1 #3f3f3f")));
    EXPECT_TRUE(dock.ParameterSlider(1, 4)->InnerSlider()->styleSheet().isEmpty());   // a blank style: plain groove
    // The Nacht-Tag parameter's range comes through to the slider unchanged.
    EXPECT_EQ(dock.ParameterSlider(1, 3)->minimum(), -360);
    EXPECT_EQ(dock.ParameterSlider(1, 3)->maximum(), 360);
    EXPECT_EQ(dock.ParameterSlider(1, 3)->UnitLabel()->text(), QStringLiteral("min"));

    // The entries keep a transparent background (white of alpha 0).
    EXPECT_EQ(dock.OperatorList()->item(0)->background().color().alpha(), 0);
}

TEST(HDROperatorDockConstruction, BuildsItsHiddenGroupsComplete)
{
    DockUnderTest d;
    HDROperatorDockWidget& dock = d.dock();

    // The export buttons wear the main window's button looks.
    ASSERT_EQ(d.window().green.size(), 3u);
    ASSERT_EQ(d.window().red.size(), 1u);
    EXPECT_EQ(d.window().green[0], Button(dock, QStringLiteral("tooltip Abschließen and Export to LR")));
    EXPECT_EQ(d.window().red[0], Button(dock, QStringLiteral("tooltip Export Abbrechen")));
    // The cancel text carries two leading spaces; the screenshot test trims them before comparing.
    EXPECT_EQ(d.window().red[0]->text(), QStringLiteral("  Abbrechen"));
    EXPECT_EQ(d.window().red[0]->height(), 36);

    QPushButton* mode1 = Button(dock, QStringLiteral("tooltip 32-Bit HDR"));
    QPushButton* mode2 = Button(dock, QStringLiteral("tooltip 64-Bit ultra HDR"));
    ASSERT_TRUE(mode1 && mode2);
    EXPECT_FALSE(mode1->isChecked());
    EXPECT_TRUE(mode2->isChecked());
    EXPECT_EQ(mode1->size(), QSize(115, 32));
    EXPECT_FALSE(mode1->icon().isNull());

    GUI::CComboBox* metric = ComboWithToolTip(dock, "tooltip HDRFusion Metric Combobox");
    GUI::CComboBox* fusion = ComboWithToolTip(dock, "tooltip HDRFusion Combobox");
    ASSERT_TRUE(metric && fusion);
    EXPECT_EQ(metric->count(), 7);
    EXPECT_EQ(metric->itemText(6), QStringLiteral("Metrik: Innen & Außen"));
    EXPECT_EQ(fusion->count(), 2);
    EXPECT_EQ(fusion->currentIndex(), 0);

    GUI::CComboBox* local = ComboWithToolTip(dock, "LocalMTB Method");
    ASSERT_NE(local, nullptr);
    // The local de-ghost method starts at index 2 but disabled, because it needs both de-ghosting
    // and local de-ghosting switched on.
    EXPECT_EQ(local->currentIndex(), 2);
    EXPECT_FALSE(local->isEnabled());
    EXPECT_EQ(local->size(), QSize(130, 24));

    HDRSlider* blend = SliderWithCaption(dock, QStringLiteral("Intensität"));
    HDRSlider* sharpness = SliderWithCaption(dock, QStringLiteral("Schärfe"));
    HDRSlider* smooth = SliderWithCaption(dock, QStringLiteral("Depthmap Glättung"));
    HDRSlider* erode = SliderWithCaption(dock, QStringLiteral("Depthmap Erode"));
    ASSERT_TRUE(blend && sharpness && smooth && erode);
    EXPECT_EQ(blend->maximum(), 200);
    EXPECT_EQ(blend->GetDefaultValue(), 100);
    EXPECT_EQ(sharpness->GetDefaultValue(), 50);
    EXPECT_EQ(sharpness->GetValue(), 50);
    EXPECT_EQ(smooth->GetValueRel(), 0.5f);
    EXPECT_EQ(erode->GetValueRel(), 0.0f);
    // The depth-map smoothing groove has its own gradient, starting its first stop at 0.05.
    EXPECT_TRUE(smooth->InnerSlider()->styleSheet().contains(QStringLiteral("stop:0.05 #bfbfbf")));

    EXPECT_NE(Group(dock, QStringLiteral("Geisterbildkorrektur")), nullptr);
    EXPECT_NE(Group(dock, QStringLiteral("Tiefenkarte")), nullptr);
    EXPECT_NE(Group(dock, QStringLiteral("HDR-Dynamik")), nullptr);
    EXPECT_NE(Group(dock, QStringLiteral("Fusion Sums Groupbox")), nullptr);
}

TEST(HDROperatorDockConstruction, SignalsAndSlotsKeepTheirPublishedOrder)
{
    // The order below is the declaration order of the dock's signals, slots and invokables, which
    // these tests reach by index or by name.
    const QStringList expected = {
        "operatorUpdated()", "operatorUpdatedForced()", "deGhostGroupBoxClicked()", "deGhostLocalCheckBoxClicked()",
        "deGhostLocalComboBoxIndexChanged(int)", "deGhostPanoramaCheckBoxClicked()", "deGhostSliderValueChanged()",
        "deGhostBlendSliderValueChanged()", "deghostOptimizeButtonClicked()", "hdrFusionButtonClicked()",
        "fusionMetricComboBoxIndexChanged(int)", "fusionComboBoxIndexChanged(int)", "comboBoxIndexChanged(int)",
        "hdrFusionSumButtonClicked()", "operatorSelected(int)", "parameterSliderValueChanged()",
        "depthmapSmoothSliderValueChanged()", "depthmapErodeSliderValueChanged()", "depthmapInvertButtonClicked()",
        "depthmapSaveButtonClicked()", "sigmoidSliderValueChanged()", "sigmoidDarkButtonClicked()",
        "sigmoidOptimalButtonClicked()", "sigmoidBrightButtonClicked()", "bwCheckBoxChanged()",
        "itemDoubleClicked(QListWidgetItem*)", "listItemEntered(QListWidgetItem*)", "smoothingSelected(int)",
        "exportLRButtonClicked()", "exportPSButtonClicked()", "exportPSEButtonClicked()",
        "exportCancelButtonClicked()",
        // The main window reaches these two by name.
        "ResetOperators()", "UpdateDynamicsLabel()"};
    const QMetaObject& meta = HDROperatorDockWidget::staticMetaObject;
    QStringList found;
    // Starting at methodOffset leaves out the methods inherited from the base classes, so only
    // those the dock class declares are listed.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        found << QString::fromLatin1(meta.method(i).methodSignature());
    EXPECT_EQ(found, expected);
    // Offsets 2 and 13 are deGhostGroupBoxClicked and hdrFusionSumButtonClicked, which are public
    // slots; offset 14, operatorSelected, is private.
    EXPECT_EQ(meta.method(meta.methodOffset() + 2).access(), QMetaMethod::Public);
    EXPECT_EQ(meta.method(meta.methodOffset() + 13).access(), QMetaMethod::Public);
    EXPECT_EQ(meta.method(meta.methodOffset() + 14).access(), QMetaMethod::Private);

    // The list subclass declares its reset signal first and its context-click slot second.
    const QMetaObject& list = _QListWidgetWithContextMenu::staticMetaObject;
    EXPECT_EQ(QString::fromLatin1(list.method(list.methodOffset()).methodSignature()),
              QStringLiteral("itemContextResetClicked(QListWidgetItem*)"));
    EXPECT_EQ(QString::fromLatin1(list.method(list.methodOffset() + 1).methodSignature()), QStringLiteral("contextClick()"));
}

TEST(HDROperatorDockConstruction, ListDocumentsBuildTheirEntriesPagesAndSliders)
{
    // A complete, visible operator at version 0, used as the one entry that must survive.
    const QString visible = QStringLiteral("visible=\"1\" version=\"0\" name=\"B\" kernel=\"kb\" whiteopacity=\"0\"");
    {
        // The entries with visible 0 and version 301 are dropped; only B is listed, and its page
        // is the only one.
        SCOPED_TRACE("an invisible and a too new operator before a visible one");
        DockUnderTest d(OperatorDocument(
            OperatorElement(QStringLiteral("visible=\"0\" version=\"0\" name=\"A\" kernel=\"ka\" whiteopacity=\"0\""),
                            SliderParameter(QStringLiteral("a"), 0)) +
            OperatorElement(QStringLiteral("visible=\"1\" version=\"301\" name=\"N\" kernel=\"kn\" whiteopacity=\"0\""),
                            SliderParameter(QStringLiteral("n"), 0)) +
            OperatorElement(visible, SliderParameter(QStringLiteral("b"), 0))));
        ASSERT_EQ(d->OperatorList()->count(), 1);
        EXPECT_EQ(d->OperatorList()->item(0)->text(), QStringLiteral("B"));
        EXPECT_EQ(d->OperatorList()->currentRow(), 0);
        EXPECT_EQ(d->ParameterStack()->count(), 1);
        EXPECT_EQ(PageCaptions(d.dock(), 0), QStringList({QStringLiteral("b")}));
        EXPECT_EQ(d->CurrentOperatorKernel(), QStringLiteral("kb"));
        // One operator offers only the first preset.
        EXPECT_EQ(d->PresetComboBox()->count(), 1);
    }
    {
        // Grating 5 snaps slider values to multiples of 5, grating 0.0 leaves them as they are,
        // and a parameter without min or name still gets a slider.
        SCOPED_TRACE("gratings, white opacity and a parameter without min and name");
        DockUnderTest d(OperatorDocument(OperatorElement(
            QStringLiteral("visible=\"1\" version=\"0\" name=\"A\" kernel=\"ka\" whiteopacity=\"128\""),
            SliderParameter(QStringLiteral("five"), 0).replace(QStringLiteral("grating=\"0\""), QStringLiteral("grating=\"5\"")) +
                SliderParameter(QStringLiteral("every"), 1).replace(QStringLiteral("grating=\"0\""),
                                                                    QStringLiteral("grating=\"0.0\"")) +
                QStringLiteral("<parameter visible=\"1\" type=\"slider\" order=\"2\" max=\"50\" default=\"1\" grating=\"0\"/>"))));
        ASSERT_EQ(d->OperatorCount(), 1);
        // The whiteopacity attribute becomes the alpha of the entry's white background: 128 here,
        // 0 for the shipped list.
        EXPECT_EQ(d->OperatorList()->item(0)->background().color(), QColor(255, 255, 255, 128));
        HDRSlider* five = d->ParameterSlider(0, 0);
        HDRSlider* every = d->ParameterSlider(0, 1);
        HDRSlider* bare = d->ParameterSlider(0, 2);
        ASSERT_TRUE(five && every && bare);
        five->SetValueRel(0.33f);
        every->SetValueRel(0.33f);
        EXPECT_EQ(five->GetValue() % 5, 0);
        // The same position 0.33 gives 33 on the ungrated slider and 35 on the one with grating 5.
        EXPECT_EQ(five->GetValue(), 35);
        EXPECT_EQ(every->GetValue(), 33);
        // A missing min starts the range at 0, and a missing name leaves the caption empty.
        EXPECT_EQ(bare->minimum(), 0);
        EXPECT_EQ(bare->maximum(), 50);
        EXPECT_TRUE(bare->CaptionLabel()->text().isEmpty());
    }
    {
        // The visible attribute must be present and set; without it the operator is not taken.
        SCOPED_TRACE("an operator without visible attribute is not taken");
        DockUnderTest d(OperatorDocument(
            OperatorElement(QStringLiteral("version=\"0\" name=\"A\" kernel=\"ka\" whiteopacity=\"0\""),
                            SliderParameter(QStringLiteral("a"), 0))));
        EXPECT_EQ(d->OperatorCount(), 0);
    }
    {
        // Only the first eleven parameters get sliders, one per block row, so p11 and p12 are
        // dropped and slot 11 stays null.
        SCOPED_TRACE("thirteen parameters: sliders for the eleven rows of the block");
        QString thirteen;
        for (int j = 0; j < 13; ++j)
            thirteen += SliderParameter(QStringLiteral("p%1").arg(j), j);
        DockUnderTest d(OperatorDocument(OperatorElement(visible, thirteen)));
        EXPECT_EQ(PageCaptions(d.dock(), 0).size(), 11);
        EXPECT_EQ(PageCaptions(d.dock(), 0).last(), QStringLiteral("p10"));
        EXPECT_EQ(d->ParameterSlider(0, 11), nullptr);
        // Each of the eleven sliders writes its default, 0.5, into the first element of its row.
        ExpectBlock(Block(d.dock()), {{0, 0.5f}, {1, 0.5f}, {2, 0.5f}, {3, 0.5f}, {4, 0.5f}, {5, 0.5f}, {6, 0.5f},
                                      {7, 0.5f}, {8, 0.5f}, {9, 0.5f}, {10, 0.5f}});
    }
}

TEST(HDROperatorDockConstruction, AMissingOrBrokenListLeavesAWorkingDockWithoutOperators)
{
    struct Case
    {
        const char* what;
        bool broken;
    };
    // One dock built from a path that cannot be opened and one from a document whose operator
    // element is never closed.
    for (const Case c : {Case{"a list that cannot be opened", false}, Case{"a list that does not parse", true}}) {
        SCOPED_TRACE(c.what);
        // Captures what the dock prints to stdout while it is being built.
        StdoutCapture out;
        // Held by pointer because the two cases are built two ways: from document bytes, or
        // through the FromPath factory.
        std::unique_ptr<DockUnderTest> made;
        if (c.broken)
            made = std::make_unique<DockUnderTest>(QByteArray(
                "<?xml version=\"1.0\"?>\n<operators>\n<operator visible=\"1\" version=\"0\"></operators>\n"));
        else
            made = DockUnderTest::FromPath(QStringLiteral("/nonexistent/HDROperators.xml"));
        const QString printed = QString::fromStdString(out.text());
        if (c.broken) {
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^ERROR in HDROperators\\.xml: .+ at line 3 column [0-9]+\n$"))
                            .match(printed)
                            .hasMatch())
                << printed.toStdString();
        }
        else
            EXPECT_TRUE(printed.isEmpty()) << printed.toStdString();

        DockUnderTest& d = *made;
        EXPECT_EQ(d->OperatorList()->count(), 0);
        EXPECT_EQ(d->ParameterStack()->count(), 0);
        EXPECT_EQ(d->PresetComboBox()->count(), 0);
        EXPECT_TRUE(d->CurrentOperatorKernel().isEmpty());
        ExpectBlock(Block(d.dock()), {});

        // Every slot and invokable, called by name, finds nothing to act on.
        const QMetaObject& meta = HDROperatorDockWidget::staticMetaObject;
        // Calls each of the dock's own slots and invokables by name on a dock without operators;
        // invoke returns true once the method is found and called, and the call must not fail.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            // Signals are skipped; only slots and invokables are called.
            if (method.methodType() == QMetaMethod::Signal)
                continue;
            SCOPED_TRACE(method.methodSignature().toStdString());
            if (method.parameterCount() == 0) {
                EXPECT_TRUE(method.invoke(&d.dock(), Qt::DirectConnection));
            }
            else if (method.parameterType(0) == QMetaType::Int) {
                EXPECT_TRUE(method.invoke(&d.dock(), Qt::DirectConnection, Q_ARG(int, 1)));
            }
            else
                EXPECT_TRUE(method.invoke(&d.dock(), Qt::DirectConnection, Q_ARG(QListWidgetItem*, nullptr)));
        }
        // With no presets, resetting the preset selects no operator, and the block stays all
        // zeros.
        d->ResetPreset();
        EXPECT_TRUE(d->CurrentOperatorKernel().isEmpty());
        ExpectBlock(Block(d.dock()), {});
        // With no current operator the smoothing combo keeps only its first entry and stays
        // disabled.
        EXPECT_EQ(d->SmoothingComboBox()->count(), 1);
        EXPECT_FALSE(d->SmoothingComboBox()->isEnabled());
    }
}

TEST(HDROperatorDockSelection, PresetsSlidersAndSmoothingDriveEachOther)
{
    struct Case
    {
        const char* what;
        void (*act)(HDROperatorDockWidget&);
        int row;          // current operator afterwards
        int preset;       // preset index afterwards
        std::vector<std::pair<int, float>> block;
        int updated;      // operatorUpdated() emitted
    };
    // Each case runs on a fresh dock. The updated counts come from one emission per operator
    // switch, applied preset or reset; setting a slider from code emits nothing.
    const Case cases[] = {
        {"the project reset's preset: Entropie weich",
         [](HDROperatorDockWidget& dock) { dock.ResetPreset(); }, 1, 3, {{2, 0.0f}, {3, 0.5f}, {4, 0.2f}}, 2},
        {"preset Entropie scharf", [](HDROperatorDockWidget& dock) { dock.PresetComboBox()->setCurrentIndex(1); }, 1, 1,
         {{2, 0.0f}, {3, 0.5f}, {4, 0.0f}}, 2},
        {"the operators reset with the first preset shown: Entropie stays current",
         [](HDROperatorDockWidget& dock) { dock.ResetOperators(); }, 1, 0, {{2, 0.0f}, {3, 0.5f}, {4, 0.5f}}, 1},
        {"a user's slider change leaves preset 3: the first preset is applied",
         [](HDROperatorDockWidget& dock) {
             // Preset 3 makes the entropy current with slot 4 at 0.2.
             dock.ResetPreset();
             HDRSlider* smoothing = dock.ParameterSlider(1, 4);
             smoothing->SetValueRel(0.6f);
             // SetValueRel alone emits nothing, so the user's change is simulated by emitting
             // valueUpdated by hand; the preset check then finds 0.6 against the preset's 0.2.
             emit smoothing->valueUpdated();
         },
         0, 0, {{2, 0.2f}}, 5},
        {"smoothing very soft after preset 3: slot 4 set, the first preset shown but not applied",
         [](HDROperatorDockWidget& dock) {
             dock.ResetPreset();
             // Item 4 carries 0.75, which is written to slot 4; the preset combo falls back to
             // index 0 without applying that preset.
             dock.SmoothingComboBox()->setCurrentIndex(4);
         },
         1, 0, {{2, 0.0f}, {3, 0.5f}, {4, 0.75f}}, 3},
        {"choosing \"individuell\" does nothing",
         [](HDROperatorDockWidget& dock) {
             dock.OperatorList()->setCurrentRow(1);
             // Index 1 ("scharf", 0.0) sets slot 4 to 0, and going back to index 0, whose data is
             // -1, leaves it there; hence slot 4 at 0 and two updates.
             dock.SmoothingComboBox()->setCurrentIndex(1);
             dock.SmoothingComboBox()->setCurrentIndex(0);
         },
         1, 0, {{2, 0.0f}, {3, 0.5f}, {4, 0.0f}}, 2},
        {"a double click puts the entropy's sliders back to their defaults",
         [](HDROperatorDockWidget& dock) {
             dock.OperatorList()->setCurrentRow(1);
             dock.ParameterSlider(1, 2)->SetValueRel(0.7f);
             dock.ParameterSlider(1, 3)->SetValueRel(0.9f);
             // The row change counts one update and the double click's reset another; the two
             // slider settings from code count none.
             emit dock.OperatorList()->itemDoubleClicked(dock.OperatorList()->item(1));
         },
         1, 0, {{2, 0.0f}, {3, 0.5f}, {4, 0.5f}}, 2},
        {"the context menu's reset does the same",
         [](HDROperatorDockWidget& dock) {
             dock.OperatorList()->setCurrentRow(1);
             dock.ParameterSlider(1, 4)->SetValueRel(0.1f);
             // The list's reset signal carries the item, and the dock resets that operator's
             // sliders just as the double click does.
             emit dock.OperatorList()->itemContextResetClicked(dock.OperatorList()->item(1));
         },
         1, 0, {{2, 0.0f}, {3, 0.5f}, {4, 0.5f}}, 2},
    };
    // A new dock per case keeps the counters and the slider values of one case out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DockUnderTest d;
        c.act(d.dock());
        EXPECT_EQ(d->OperatorList()->currentRow(), c.row);
        EXPECT_EQ(d->ParameterStack()->currentIndex(), c.row);
        EXPECT_EQ(d->PresetComboBox()->currentIndex(), c.preset);
        ExpectBlock(Block(d.dock()), c.block);
        // No case here may ask for a forced recalculation.
        EXPECT_EQ(d.updated, c.updated);
        EXPECT_EQ(d.forced, 0);
    }
}

TEST(HDROperatorDockSelection, AnAppliedPresetMatchesTheSlidersExactly)
{
    // Preset values go through the sliders unchanged, so a preset just applied does not count as left.
    DockUnderTest d;
    for (const int index : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(index);
        d->PresetComboBox()->setCurrentIndex(index);
        // Each preset may switch the operator, so the slider is looked up on the row that is
        // current after applying it.
        HDRSlider* denoise = d->ParameterSlider(d->OperatorList()->currentRow(), 2);
        emit denoise->valueUpdated();   // the preset check runs and must find no difference
        EXPECT_EQ(d->PresetComboBox()->currentIndex(), index);
    }
}

TEST(HDROperatorDockSelection, TheGuardPresetDiffersExactlyWhenAnOperatorIsCurrent)
{
    {
        DockUnderTest d;
        // Index -1 selects no preset, while the average stays current.
        d->PresetComboBox()->setCurrentIndex(-1);   // the guard applies nothing
        EXPECT_EQ(d->OperatorList()->currentRow(), 0);
        // With an operator current, no preset matches, so the check applies the first preset and
        // the combo comes back to index 0.
        emit d->ParameterSlider(0, 2)->valueUpdated();
        EXPECT_EQ(d->PresetComboBox()->currentIndex(), 0);
    }
    {
        // An empty document gives no operators, so there is nothing to compare, and the combo
        // stays at -1.
        DockUnderTest d(OperatorDocument(QString()));
        QMetaObject::invokeMethod(&d.dock(), "parameterSliderValueChanged");
        EXPECT_EQ(d->PresetComboBox()->currentIndex(), -1);
    }
}

TEST(HDROperatorDockSelection, SmoothingLevelsFollowTheCurrentOperator)
{
    DockUnderTest d;
    GUI::CComboBox* smoothing = d->SmoothingComboBox();
    // The average has no smoothing levels.
    EXPECT_EQ(smoothing->count(), 1);
    EXPECT_EQ(smoothing->itemText(0), QStringLiteral("individuell"));
    EXPECT_FALSE(smoothing->isEnabled());
    EXPECT_EQ(d->SmoothingGroupBox()->title(), QStringLiteral("Durchschnitt Glättung"));

    d->OperatorList()->setCurrentRow(1);
    EXPECT_EQ(d->SmoothingGroupBox()->title(), QStringLiteral("Entropie Glättung"));
    ASSERT_EQ(smoothing->count(), 5);
    EXPECT_TRUE(smoothing->isEnabled());
    const QStringList texts = {"individuell", "scharf", "normal", "weich", "sehr weich"};
    // The first item's -1 marks "individuell"; the other four are the slot-4 values the levels
    // stand for.
    const float data[] = {-1.0f, 0.0f, 0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(smoothing->itemText(i), texts[i]);
        EXPECT_EQ(smoothing->itemData(i).toFloat(), data[i]);
    }
    struct Level
    {
        float slot4;
        int index;
    };
    // Slot 4 at 0.5 selects "weich" (index 3), 0.0 "scharf", 0.75 "sehr weich", 0.25 "normal"; 0.3
    // matches no level, so "individuell" at index 0.
    for (const Level l : {Level{0.5f, 3}, Level{0.3f, 0}, Level{0.0f, 1}, Level{0.75f, 4}, Level{0.25f, 2}}) {
        SCOPED_TRACE(l.slot4);
        d->ParameterSlider(1, 4)->SetValueRel(l.slot4);
        emit d->ParameterSlider(1, 4)->valueUpdated();
        d->OperatorList()->setCurrentRow(1);   // the preset check may have gone back to the average
        EXPECT_EQ(smoothing->currentIndex(), l.index);
    }
}

TEST(HDROperatorDockSelection, TheListTooltipNamesTheOperatorUnderTheMouse)
{
    DockUnderTest d;
    MapTranslator translator;
    // The dock looks up operator tooltips in the "HDROperators.xml" translation context under
    // "tooltip " followed by the kernel name.
    translator.entries[{QStringLiteral("HDROperators.xml"), QStringLiteral("tooltip MP_calcPixelHDRaverage")}] =
        QStringLiteral("Mittelt die Belichtungen");
    QCoreApplication::installTranslator(&translator);
    emit d->OperatorList()->itemEntered(d->OperatorList()->item(0));
    QCoreApplication::removeTranslator(&translator);
    // The tooltip is built when the entry is entered, so it keeps the translated text after the
    // translator is removed.
    EXPECT_EQ(d->OperatorList()->toolTip(), QStringLiteral("<H4><p>Mittelt die Belichtungen</p></H4><p></p>"));
    emit d->OperatorList()->itemEntered(d->OperatorList()->item(1));
    // Without a translation the untranslated key is shown, wrapped in the same form.
    EXPECT_EQ(d->OperatorList()->toolTip(), QStringLiteral("<H4><p>tooltip MP_calcPixelFastHDRentropy</p></H4><p></p>"));
}

TEST(HDROperatorDockSelection, TheContextMenuOffersTheResetOnEntriesOnly)
{
    Resources::selectIconTheme();
    // A list on its own, without a dock, to test the context menu alone.
    _QListWidgetWithContextMenu list;
    list.addItems({QStringLiteral("Durchschnitt"), QStringLiteral("Entropie")});
    list.resize(200, 120);
    QStringList shown;
    bool trigger = false;
    // The runner stands in for opening the menu: it records the offered actions' texts and, when
    // asked, triggers the first action.
    _QListWidgetWithContextMenu::SetMenuRunner([&](QMenu& menu, const QPoint&) {
        for (QAction* action : menu.actions())
            shown << action->text();
        if (trigger)
            menu.actions().first()->trigger();
    });
    std::vector<QListWidgetItem*> reset;
    QObject::connect(&list, &_QListWidgetWithContextMenu::itemContextResetClicked,
                     [&](QListWidgetItem* item) { reset.push_back(item); });
    auto rightClick = [&](const QPoint& pos) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, list.viewport()->mapToGlobal(pos));
        QCoreApplication::sendEvent(list.viewport(), &event);
    };

    // A right click on an entry offers only the reset action; without a trigger nothing is
    // emitted.
    rightClick(list.visualItemRect(list.item(1)).center());
    EXPECT_EQ(shown, QStringList({QStringLiteral("zurücksetzen")}));
    EXPECT_TRUE(reset.empty());
    EXPECT_FALSE(list.ResetAction()->icon().isNull());

    shown.clear();
    trigger = true;
    // Triggering the reset emits the signal once, with the entry under the click.
    rightClick(list.visualItemRect(list.item(1)).center());
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(reset[0], list.item(1));

    shown.clear();
    // A click below the last entry runs no menu at all, so no texts are recorded and no reset is
    // emitted.
    rightClick(QPoint(100, 110));   // below the entries
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(reset.size(), 1u);

    // Triggered without a menu (no entry remembered) it names nothing.
    _QListWidgetWithContextMenu fresh;
    bool emitted = false;
    QObject::connect(&fresh, &_QListWidgetWithContextMenu::itemContextResetClicked, [&] { emitted = true; });
    fresh.ResetAction()->trigger();
    EXPECT_FALSE(emitted);
    // Clears the runner so later tests do not reach this test's captured variables.
    _QListWidgetWithContextMenu::SetMenuRunner({});
}

TEST(HDROperatorDockSelection, FusionMethodButtonsAndSumsAskForAForcedRecalculation)
{
    DockUnderTest d;
    HDROperatorDockWidget& dock = d.dock();
    QPushButton* mode1 = Button(dock, QStringLiteral("tooltip 32-Bit HDR"));
    QPushButton* mode2 = Button(dock, QStringLiteral("tooltip 64-Bit ultra HDR"));
    GUI::CComboBox* fusion = ComboWithToolTip(dock, "tooltip HDRFusion Combobox");
    GUI::CComboBox* metric = ComboWithToolTip(dock, "tooltip HDRFusion Metric Combobox");
    QLabel* scenario = nullptr;
    for (QLabel* label : dock.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Szenario"))
            scenario = label;
    ASSERT_TRUE(mode1 && mode2 && fusion && metric && scenario);

    // The 64-bit button selects fusion method 1 and shows the Szenario label and the metric combo;
    // the forced request comes from the combo's index change.
    mode2->click();
    EXPECT_EQ(fusion->currentIndex(), 1);
    EXPECT_FALSE(mode1->isChecked());
    EXPECT_TRUE(mode2->isChecked());
    EXPECT_FALSE(scenario->isHidden());
    EXPECT_FALSE(metric->isHidden());
    EXPECT_EQ(d.forced, 1);   // the combo's change

    mode1->click();
    EXPECT_EQ(fusion->currentIndex(), 0);
    EXPECT_TRUE(mode1->isChecked());
    EXPECT_FALSE(mode2->isChecked());
    EXPECT_TRUE(scenario->isHidden());
    EXPECT_TRUE(metric->isHidden());
    EXPECT_EQ(d.forced, 2);

    // The log line only while the engine's log output is on.
    const int wasLogging = MP_UI_GetLogOutput();
    for (const int logging : {1, 0}) {
        SCOPED_TRACE(logging);
        MP_UI_SetLogOutput(logging);
        // Counters start from zero for each logging setting.
        d.ResetCounts();
        StdoutCapture out;
        fusion->setCurrentIndex(1);
        metric->setCurrentIndex(2);
        // With logging on, each index change prints its slot's name and the new index; the forced
        // requests count the same either way.
        EXPECT_EQ(out.text(), logging ? "fusionComboBoxIndexChanged: 1\nfusionMetricComboBoxIndexChanged: 2\n" : "");
        EXPECT_EQ(d.forced, 2);
        fusion->setCurrentIndex(0);
        // Back to index 0 for the next pass; the counters are reset at its start, so these changes
        // do not count.
        metric->setCurrentIndex(0);
    }
    MP_UI_SetLogOutput(wasLogging);

    // The three sums exclude each other, the sharp button stands apart; every click asks once.
    QPushButton* sum1 = Button(dock, QStringLiteral("tooltip Fusion Sums Focus Squared"));
    QPushButton* sum2 = Button(dock, QStringLiteral("tooltip Fusion Sums Focus Cubed"));
    QPushButton* sum3 = Button(dock, QStringLiteral("tooltip Fusion Sums Focus Infinity"));
    QPushButton* sharp = Button(dock, QStringLiteral("tooltip Fusion Razor Sharp"));
    ASSERT_TRUE(sum1 && sum2 && sum3 && sharp);
    // Five clicks follow (sharp once, the sums four times), each asking for one forced
    // recalculation and no plain update.
    d.ResetCounts();
    sharp->click();
    sum1->click();
    EXPECT_TRUE(sum1->isChecked());
    sum2->click();
    EXPECT_FALSE(sum1->isChecked());
    EXPECT_TRUE(sum2->isChecked());
    EXPECT_FALSE(sum3->isChecked());
    EXPECT_TRUE(sharp->isChecked());
    sum3->click();
    EXPECT_FALSE(sum2->isChecked());
    EXPECT_TRUE(sum3->isChecked());
    sum3->click();   // off again: the others stay off
    EXPECT_FALSE(sum1->isChecked() || sum2->isChecked() || sum3->isChecked());
    EXPECT_EQ(d.forced, 5);
    EXPECT_EQ(d.updated, 0);
    // Neither the fusion method nor the sums enter the parameter block.
    ExpectBlock(Block(dock), {{2, 0.2f}});
}

TEST(HDROperatorDockSelection, StylesComeResolvedFromTheMainWindow)
{
    DockUnderTest d;
    // The stack's style sheet comes from the main window with its STYLE_ names already replaced by
    // values.
    const QString sheet = d->ParameterStack()->styleSheet();
    EXPECT_TRUE(sheet.startsWith(QStringLiteral("QWidget { background-color: transparent; } QToolTip {"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("font-family: \"Arial\"")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("#STYLE_")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("STYLE_")));

    // The recorded buttons are cleared, so that ApplyButtonStyles can be shown to hand over the
    // same three green and one red again.
    d.window().green.clear();
    d.window().red.clear();
    d->ApplyButtonStyles();
    EXPECT_EQ(d.window().green.size(), 3u);
    EXPECT_EQ(d.window().red.size(), 1u);
}

TEST(HDROperatorDockDynamics, TheCompressionIsReadableFromOtherThreads)
{
    DockUnderTest d;
    HDRSlider* sigmoid = SliderWithCaption(d.dock(), QStringLiteral("Kompression"));
    ASSERT_NE(sigmoid, nullptr);
    d->SetDynamicsValueRel(0.3f);
    EXPECT_EQ(sigmoid->GetValue(), -40);   // -100 + trunc(201 x 0.3)
    EXPECT_EQ(sigmoid->GetValueRel(), 0.3f);
    // Set to -1 first, so a value the thread never wrote would show.
    float seen = -1.0f, seenDynamics = -1.0f;
    std::thread reader([&] {
        // The read goes through the process-wide pointer from a second thread, as other threads
        // do.
        seen = HDROperatorDockWidget::Instance()->CompressionValueRel();
        seenDynamics = HDROperatorDockWidget::Instance()->DynamicsValueRel();
    });
    // Joined before the check, so the thread's writes are seen.
    reader.join();
    EXPECT_EQ(seen, 0.3f);
    EXPECT_EQ(seenDynamics, 0.3f);
    EXPECT_EQ(d.updated + d.forced, 0);   // a set from code asks for nothing

    // Out of range: the slider clamps, the copy follows the slider.
    d->SetDynamicsValueRel(7.0f);
    // The value 7.0 is clamped to the slider's top, 1.0, and the read-out gives that.
    EXPECT_EQ(d->CompressionValueRel(), 1.0f);
    // Resetting the operators puts the compression back to half.
    d->ResetOperators();
    EXPECT_EQ(d->CompressionValueRel(), 0.5f);
}

TEST(HDROperatorDockDynamics, TheProcessWidePointerLivesWithTheDock)
{
    {
        DockUnderTest d;
        EXPECT_EQ(HDROperatorDockWidget::Instance(), &d.dock());
    }
    // Destroying the dock clears the process-wide pointer.
    EXPECT_EQ(HDROperatorDockWidget::Instance(), nullptr);
}

TEST(HDROperatorDockDynamics, TheDeGhostMethodNeedsDeGhostingAndLocalDeGhostingOn)
{
    DockUnderTest d;
    QGroupBox* group = Group(d.dock(), QStringLiteral("Geisterbildkorrektur"));
    QCheckBox* local = nullptr;
    for (QCheckBox* box : d->findChildren<QCheckBox*>())
        if (box->text() == QStringLiteral("use local MTB"))
            local = box;
    GUI::CComboBox* method = ComboWithToolTip(d.dock(), "LocalMTB Method");
    ASSERT_TRUE(group && local && method);
    EXPECT_TRUE(group->isCheckable());
    struct Case
    {
        bool group, local, enabled;
    };
    // The method combo is enabled only when both the group and the local box are checked.
    for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                         Case{true, true, true}}) {
        group->setChecked(c.group);
        local->setChecked(c.local);
        // The state is recomputed after both boxes are set, then the combo's enabled flag is read.
        d->UpdateDeGhostLocalState();
        EXPECT_EQ(method->isEnabled(), c.enabled) << c.group << c.local;
    }
}

}  // namespace
