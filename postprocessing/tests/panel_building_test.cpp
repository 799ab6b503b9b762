// Parameter panels are built when first needed. Every operator of the shipped catalogue is run through the
// ways its values reach a panel, in a dock that builds the panel late and in one whose panels were all built
// at once; both must show the same controls in the same states and leave the same records.

#include "position_picker.h"
#include "post_processing.h"
#include "post_processing_dock.h"
#include "stack_list_widget.h"

#include "common/tests/test_doubles.h"
#include "engine/core/mp_state.h"
#include "foundation/gui/hdr_collapsible.h"
#include "foundation/gui/hdr_slider.h"
#include "icon_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<HDRPostProcessingDockWidget> MakeDock(const QString& definitions = QString())
{
    Resources::selectIconTheme();
    if (!definitions.isEmpty())
        HDRPostProcessingDockWidget::SetDefinitionFile(definitions);
    StdoutCapture quiet;
    auto dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Post"));
    HDRPostProcessingDockWidget::SetDefinitionFile(QString());
    return dock;
}

QString Floats(const float* v, int n)
{
    QStringList parts;
    for (int i = 0; i < n; ++i)
        parts << QString::number(double(v[i]), 'g', 9);
    return parts.join(QLatin1Char(' '));
}

// Everything a panel shows or keeps, widget by widget: values, defaults, hidden and enabled states.
QStringList Snapshot(const SPanelWidgets& panel)
{
    QStringList out;
    if (!panel.pPage)
        return {QStringLiteral("not built")};
    out << panel.pPage->title() << QString::number(panel.pNoParameters ? 1 : 0);
    for (size_t l = 0; l < panel.lists.size(); ++l) {
        for (QWidget* w : panel.lists[l]) {
            QString s = QStringLiteral("%1:%2%3 ").arg(l).arg(w->isHidden() ? 'h' : 's').arg(w->isEnabled() ? 'e' : 'd');
            if (auto* slider = qobject_cast<HDRSlider*>(w)) {
                s += QStringLiteral("slider %1 default %2 range %3..%4")
                         .arg(slider->GetValue())
                         .arg(double(slider->GetDefaultValueRel()))
                         .arg(slider->minimum())
                         .arg(slider->maximum());
            } else if (auto* picker = qobject_cast<HDRPositionPicker*>(w)) {
                float def[HDRPositionPicker::kFloats];
                picker->CopyDefaultTable(def);
                s += QStringLiteral("picker %1 preset %2 current %3 default %4")
                         .arg(picker->type())
                         .arg(picker->curvePresetIndex())
                         .arg(Floats(picker->currentTable(), HDRPositionPicker::kFloats),
                              Floats(def, HDRPositionPicker::kFloats));
                for (QComboBox* combo : {picker->gradationCombo(), picker->effectCombo()})
                    if (combo)
                        s += QStringLiteral(" combo %1").arg(combo->currentIndex());
            } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                s += QStringLiteral("combo %1").arg(combo->currentIndex());
            } else if (auto* box = qobject_cast<QDoubleSpinBox*>(w)) {
                s += QStringLiteral("box %1").arg(box->value());
            }
            out << s;
        }
    }
    return out;
}

QStringList Records(const CPostProcessing& chain)
{
    QStringList out;
    for (const SPPOperator& op : chain.Operators()) {
        out << op.sKernel + (op.bActive ? QStringLiteral(" on") : QStringLiteral(" off"));
        for (const SPPParameter& p : op.parameters)
            out << QString::number(p.eType) + QLatin1Char(' ') + Floats(p.pfValues, PP_PARAM_VALUES);
    }
    return out;
}

// A record of the entry with values other than the defaults, as a preset or a project brings them.
SPPOperator ChangedRecord(const SOperatorDefinition& def)
{
    SPPOperator op = def.HeaderRecord();
    op.bActive = true;
    int ordinal = 0;
    for (const SParameterElement& e : def.parameters) {
        SPPParameter p(e.eKind);
        float* v = p.pfValues;
        const float shift = 0.05f * float(ordinal++);
        switch (e.eKind) {
        case eSLIDER: v[0] = 0.3f + shift; break;
        case ePOS: v[0] = 0.3f; v[1] = 0.6f - shift; break;
        case eLINE: v[0] = 0.1f; v[1] = 0.2f; v[2] = 0.7f; v[3] = 0.8f - shift; break;
        case eSPLINE: {
            const float curve[12] = {0.0f, 0.0f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.65f, 0.8f, 0.85f, 1.0f, 1.0f - shift};
            std::copy(curve, curve + 12, v);
            break;
        }
        case eCOLOR: v[0] = 0.4f; v[1] = 0.5f; v[2] = 0.9f; v[3] = 0.2f; v[4] = 0.1f + shift; break;
        case eCOMBO: v[0] = 3.0f; v[1] = 40.0f; break;
        case eGEO: {
            const float set[8] = {1.0f, 0.2f, 0.3f, 0.6f, 0.7f, 0.5f, 0.1f, 0.0f};
            std::copy(set, set + 8, v);
            break;
        }
        }
        op.AddParameter(p);
    }
    return op;
}

// A user's edit of every control of the current panel, each through the signal the control reports with.
void ChangeEveryControl(const SPanelWidgets& panel)
{
    for (QWidget* w : panel.lists[SPanelWidgets::eSliders]) {
        auto* slider = static_cast<HDRSlider*>(w);
        slider->SetValueSilent(slider->minimum() + (slider->maximum() - slider->minimum()) / 3);
        emit slider->valueUpdated();
    }
    for (QWidget* w : panel.lists[SPanelWidgets::eBlendCombos])
        static_cast<QComboBox*>(w)->setCurrentIndex(5);
    for (QWidget* w : panel.lists[SPanelWidgets::eOpacityBoxes])
        static_cast<QDoubleSpinBox*>(w)->setValue(70.0);
    for (int list : {SPanelWidgets::ePositions, SPanelWidgets::eLines, SPanelWidgets::eColours}) {
        for (QWidget* w : panel.lists[size_t(list)]) {
            auto* picker = static_cast<HDRPositionPicker*>(w);
            picker->SetPosition(0.35f, 0.45f, 0);
            picker->EmitValueUpdated();
        }
    }
    for (QWidget* w : panel.lists[SPanelWidgets::eCurves]) {
        auto* picker = static_cast<HDRPositionPicker*>(w);
        if (QComboBox* combo = picker->gradationCombo() ? picker->gradationCombo() : picker->effectCombo())
            combo->setCurrentIndex(3);
    }
    for (QWidget* w : panel.lists[SPanelWidgets::eGeometryHolders]) {
        auto* holder = static_cast<HDRPositionPicker*>(w);
        holder->SetPoints(1.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 2);
        holder->EmitValueUpdated();
    }
}

// A dock with a bound chain. eager: every panel built before anything else happens, as all were at start.
struct BoundDock
{
    explicit BoundDock(bool eager) : dock(MakeDock())
    {
        if (eager)
            dock->Panels();
        dock->SetExpertModeTitle(&chain);
    }
    ~BoundDock() { dock->SetExpertModeTitle(nullptr); }
    // Replaces the chain's records and binds it again, as loading a preset or a project does.
    void Bind(std::vector<SPPOperator> records)
    {
        chain.Operators() = std::move(records);
        dock->SetExpertModeTitle(&chain);
    }
    // The panel of the current stack row, as shown.
    QStringList Shown() { return Snapshot(dock->Panel(dock->RowToOperatorIndex(dock->StackList()->currentRow()))); }

    CPostProcessing chain;
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
};

}  // namespace

TEST(PanelBuilding, StartBuildsNoPanelAndAsksForTheOneNeeded)
{
    BoundDock lazy(false);
    HDRPostProcessingDockWidget& dock = *lazy.dock;
    ASSERT_GT(dock.CatalogueCount(), 2);
    EXPECT_EQ(dock.ParameterPages()->count(), dock.CatalogueCount());
    for (int entry = 0; entry < dock.CatalogueCount(); ++entry)
        EXPECT_FALSE(dock.IsPanelBuilt(entry)) << entry;
    // Binding a chain selects its first row: only that panel is built, in the page of its catalogue index.
    const int first = 1, second = 2;
    lazy.Bind({ChangedRecord(dock.Catalogue()->Definitions()[first])});
    EXPECT_TRUE(dock.IsPanelBuilt(first));
    EXPECT_FALSE(dock.IsPanelBuilt(second));
    EXPECT_EQ(dock.ParameterPages()->currentIndex(), first);
    EXPECT_EQ(dock.ParameterPages()->currentWidget(), dock.Panel(first).pPage);
    // Adding an operator makes it current and shows its panel.
    dock.addNewOperator(dock.CatalogueItem(second));
    EXPECT_EQ(dock.ParameterPages()->currentWidget(), dock.Panel(second).pPage);
    EXPECT_EQ(dock.ParameterPages()->indexOf(dock.Panel(second).pPage), second);
    EXPECT_EQ(dock.ParameterPages()->count(), dock.CatalogueCount());
}

// Records set before the panel exists (a preset, a project, the chain) are what the panel shows when it is
// built; the panel shows them exactly as a panel built at start shows them.
TEST(PanelBuilding, ValuesSetBeforeThePanelExistsMatchTheEagerForm)
{
    BoundDock eager(true);
    BoundDock lazy(false);
    const std::vector<SOperatorDefinition>& defs = lazy.dock->Catalogue()->Definitions();
    ASSERT_EQ(int(defs.size()), eager.dock->CatalogueCount());
    // One chain with every operator: binding it shows the first row and selects the last on the way.
    std::vector<SPPOperator> records;
    for (const SOperatorDefinition& def : defs)
        records.push_back(ChangedRecord(def));
    eager.Bind(records);
    lazy.Bind(records);
    const int count = int(defs.size());
    for (int row = 1; row + 1 < count; ++row)
        EXPECT_FALSE(lazy.dock->IsPanelBuilt(row)) << row;
    for (int row = 0; row < count; ++row) {
        SCOPED_TRACE(defs[size_t(row)].sKernel.toStdString());
        eager.dock->selectOperator(row);
        lazy.dock->selectOperator(row);
        ASSERT_EQ(lazy.dock->StackList()->currentRow(), row);
        EXPECT_EQ(lazy.Shown(), eager.Shown());
    }
    EXPECT_EQ(Records(lazy.chain), Records(eager.chain));
}

// Show each operator's panel, change every control, hide it (the next operator becomes current), save the
// project, load it into a fresh dock: the late-built panels give the same records and show the same states
// as eager ones, in the dock that edited them and in the one that loaded them.
TEST(PanelBuilding, ShowChangeHideSaveAndLoadMatchTheEagerForm)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int count = CurrentOperatorCatalogue()->Count();
    ASSERT_GT(count, 2);
    QStringList saved[2];
    {
        BoundDock eager(true), lazy(false);
        BoundDock* docks[2] = {&eager, &lazy};
        for (int d = 0; d < 2; ++d) {
            BoundDock& b = *docks[d];
            for (int entry = 0; entry < count; ++entry) {
                if (d == 1) {
                    ASSERT_FALSE(b.dock->IsPanelBuilt(entry)) << entry;
                }
                b.dock->addNewOperator(b.dock->CatalogueItem(entry));
                ChangeEveryControl(b.dock->Panel(entry));
            }
            ASSERT_TRUE(b.chain.SaveAs(dir.filePath(QStringLiteral("chain%1.ini").arg(d)), true));
            QSettings project(dir.filePath(QStringLiteral("project%1.ini").arg(d)), QSettings::IniFormat);
            b.dock->SaveProject(&project, dir.path());
            project.sync();
            saved[d] = Records(b.chain);
        }
        EXPECT_EQ(saved[1], saved[0]);
    }

    BoundDock eager(true), lazy(false);
    BoundDock* loaded[2] = {&eager, &lazy};
    for (int d = 0; d < 2; ++d) {
        BoundDock& b = *loaded[d];
        CPostProcessing chain;
        chain.SetFilePath(dir.filePath(QStringLiteral("chain%1.ini").arg(d)));
        ASSERT_TRUE(chain.Load());
        QSettings project(dir.filePath(QStringLiteral("project%1.ini").arg(d)), QSettings::IniFormat);
        b.dock->LoadProject(&project, dir.path());
        b.Bind(chain.Operators());
        ASSERT_EQ(b.chain.GetOperatorCount(), count);
    }
    for (int row = 1; row + 1 < count; ++row)
        EXPECT_FALSE(lazy.dock->IsPanelBuilt(row)) << row;
    for (int row = 0; row < count; ++row) {
        SCOPED_TRACE(lazy.dock->KernelKeys()[row].toStdString());
        eager.dock->selectOperator(row);
        lazy.dock->selectOperator(row);
        EXPECT_EQ(lazy.Shown(), eager.Shown());
    }
    EXPECT_EQ(Records(lazy.chain), Records(eager.chain));
}

// Every panel fits the dock: no control reaches beyond the scroll area's viewport, which never scrolls
// sideways; and the filter group's title shows in full.
TEST(PanelBuilding, EveryPanelFitsTheDockWidth)
{
    BoundDock b(false);
    HDRPostProcessingDockWidget& dock = *b.dock;
    dock.show();
    dock.ExpertModeButton()->click();   // the mode that shows the stack's parameter pages
    QWidget* viewport = dock.ScrollArea()->viewport();
    for (int entry = 0; entry < dock.CatalogueCount(); ++entry) {
        SCOPED_TRACE(dock.KernelKeys()[entry].toStdString());
        b.Bind({});
        dock.addNewOperator(dock.CatalogueItem(entry));
        dock.UpdateModeVisibility();
        QCoreApplication::processEvents();
        const SPanelWidgets& panel = dock.Panel(entry);
        ASSERT_TRUE(panel.pPage->isVisible());
        for (QWidget* w : panel.pPage->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            const int right = w->mapTo(viewport, QPoint(w->width(), 0)).x();
            EXPECT_LE(right, viewport->width()) << w->metaObject()->className() << " " << w->objectName().toStdString()
                                                << " width " << w->width();
        }
    }
    // The title at the program's headline font (its style sheet gives 14 px bold) shows every character.
    QLabel* title = dock.FilterGroup()->TitleLabel();
    ASSERT_TRUE(title->text().contains(QStringLiteral("Post-Processing Filter (")));
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 14px; font-weight: bold; }"));
    dock.FilterGroup()->SetExpanded(true);
    QCoreApplication::processEvents();
    dock.ContentWidget()->adjustSize();
    QCoreApplication::processEvents();
    const QRect needed = QFontMetrics(title->font()).boundingRect(QRect(0, 0, title->contentsRect().width(), 1000),
                                                                  Qt::TextWordWrap, title->text());
    EXPECT_LE(needed.width(), title->contentsRect().width()) << title->text().toStdString();
    EXPECT_LE(needed.height(), title->contentsRect().height()) << title->text().toStdString();
}

// A definition the dock cannot show in full is reported when its panel is first built, in one line, and the
// panel shows the sound controls; the start reports nothing about it.
TEST(PanelBuilding, FaultyDefinitionIsReportedAtFirstBuild)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defs.xml"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n"
            "<operator visible=\"1\" version=\"0\" name=\"Kaputt\" kernel=\"MP_calcPixelRotate\" type=\"geometry\">"
            "<slider visible=\"1\" version=\"0\" name=\"gut\" min=\"0\" max=\"100\" default=\"0.5\"/>"
            "<slider visible=\"1\" version=\"0\" name=\"ohne max\" min=\"0\" default=\"0.5\"/>"
            "<slider visible=\"1\" version=\"0\" name=\"verkehrt\" min=\"50\" max=\"10\" default=\"0.5\"/>"
            "<knob visible=\"1\" version=\"0\" name=\"Drehknopf\"/>"
            "<spline visible=\"1\" version=\"0\" name=\"Kurve\" category=\"nan\" default=\"1\"/>"
            "<position visible=\"1\" version=\"0\" name=\"Punkt\" x=\"0.5\"/>"
            "<combo visible=\"1\" version=\"0\"/><geometry visible=\"1\" version=\"0\"/></operator>\n"
            "<operator visible=\"1\" version=\"0\" name=\"Heil\" kernel=\"MP_calcPixelMaskLuminance\" type=\"mask\">"
            "<slider visible=\"1\" version=\"0\" name=\"a\" min=\"0\" max=\"100\" default=\"0.5\"/>"
            "<combo visible=\"1\" version=\"0\"/><geometry visible=\"1\" version=\"0\"/></operator>\n"
            "</operators>\n");
    }
    Resources::selectIconTheme();
    HDRPostProcessingDockWidget::SetDefinitionFile(path);
    StdoutCapture start;
    auto dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Post"));
    HDRPostProcessingDockWidget::SetDefinitionFile(QString());
    const QString startLog = QString::fromStdString(start.text());
    EXPECT_FALSE(startLog.contains(QStringLiteral("shown without"))) << startLog.toStdString();
    ASSERT_EQ(dock->CatalogueCount(), 2);

    CPostProcessing chain;
    StdoutCapture first;
    dock->SetExpertModeTitle(&chain);
    dock->addNewOperator(dock->CatalogueItem(0));
    dock->addNewOperator(dock->CatalogueItem(1));
    dock->selectOperator(0);
    const QString log = QString::fromStdString(first.text());
    EXPECT_EQ(log.count(QStringLiteral("Operator definition ")), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Operator definition MP_calcPixelRotate: unknown element <knob>, slider 2: "
                                            "\"max\" missing or no number, slider 3: min above max, position 1: "
                                            "\"y\" missing or no number, spline 1: \"category\" missing or no "
                                            "number: shown without them")))
        << log.toStdString();
    // The record keeps every row; the faulty controls are there but hidden and disabled.
    ASSERT_EQ(chain.GetOperatorCount(), 2);
    EXPECT_EQ(chain.Operators()[0].ParameterCount(), 7);
    const SPanelWidgets& panel = dock->Panel(0);
    ASSERT_EQ(panel.lists[SPanelWidgets::eSliders].size(), 3);
    EXPECT_FALSE(panel.lists[SPanelWidgets::eSliders][0]->isHidden());
    EXPECT_TRUE(panel.lists[SPanelWidgets::eSliders][1]->isHidden());
    EXPECT_TRUE(panel.lists[SPanelWidgets::eSliders][2]->isHidden());
    EXPECT_TRUE(panel.lists[SPanelWidgets::eCurves][0]->isHidden());
    EXPECT_FALSE(panel.lists[SPanelWidgets::eCurves][0]->isEnabled());
    EXPECT_TRUE(panel.lists[SPanelWidgets::ePositions][0]->isHidden());
    EXPECT_FALSE(panel.lists[SPanelWidgets::eBlendCombos][0]->isHidden());
    dock->SetExpertModeTitle(nullptr);
}

// The shipped definitions have nothing a panel would leave out.
TEST(PanelBuilding, ShippedDefinitionsBuildWithoutFaults)
{
    auto dock = MakeDock();
    StdoutCapture capture;
    dock->Panels();
    const std::string log = capture.text();
    EXPECT_EQ(log.find("Operator definition"), std::string::npos) << log;
}
