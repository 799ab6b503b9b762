/*
 * Tests for the post-processing dock widget. Each test builds a dock over an operator definition
 * file written to a temporary folder, then checks one area: the construction log and its timing
 * sums, the instance registry and catalogue lifetime, the layout, add-on merging, sorting and
 * filtering of the lists, tooltips, context menus and restored collapse states. FakeMainWindow
 * stands in for the main window services while it lives. It counts highlight requests and answers
 * add-on and collapse-state queries from its maps. Tests that need those answers during
 * construction create it before the DockFixture.
 */
#include "catalogue_lists.h"
#include "post_processing.h"
#include "post_processing_dock.h"

#include "common/main_window_services.h"
#include "common/tests/test_doubles.h"
#include "common/user_paths.h"
#include "engine/core/kernel_traits.h"
#include "icon_theme.h"
#include "foundation/gui/hdr_collapsible.h"
#include "foundation/gui/line_edit.h"
#include "model/project_participant.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QDir>
#include <QIcon>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Main window double that registers itself as the services instance for exactly its own lifetime.
// Its answers come only from the public maps, which a test fills before building the dock.
class FakeMainWindow : public MainWindowServices
{
public:
    // Registering in the constructor and clearing in the destructor keeps the instance pointer
    // from outliving this object. Once it is destroyed, code under test sees no main window.
    FakeMainWindow() { setInstance(this); }
    ~FakeMainWindow() override { setInstance(nullptr); }
    // Returns the style sheet unchanged, so dock style sheets can be compared literally.
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(); }
    // Counts calls so tests can check that a click asked for the dock to be highlighted.
    void highlightPostProcessingDockWidget() override { ++highlights; }
    // The count check guards at(), which would throw for an absent index. An unknown index yields
    // a null name.
    QString getAddonOperatorList(int index) const override { return addons.count(index) ? addons.at(index).first : QString(); }
    bool isAddonActive(int index) const override { return addons.count(index) && addons.at(index).second; }
    // A state is known only if the key was put into states.
    bool hasCollapsibleState(const QString& key) const override { return states.count(key) > 0; }
    // Returns false for absent keys. A stored true makes RestoreCollapsibleStates fold the
    // matching group, as the last collapse test shows.
    bool loadCollapsibleState(const QString& key) const override { return states.count(key) && states.at(key); }

    // Number of highlightPostProcessingDockWidget calls so far.
    int highlights = 0;
    // Add-on index mapped to its file name and whether it is active.
    std::map<int, std::pair<QString, bool>> addons;
    // Collapsible key mapped to the stored state; only keys present here count as saved.
    std::map<QString, bool> states;
};

// Wraps operator elements in a full definition document with an XML prologue and a DOCTYPE.
// Passing an empty string gives an operators element with no children.
QString DocumentText(const QString& operators)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE operators [\n"
                          "<!ELEMENT operators (operator*)>\n]>\n<operators>\n") +
           operators + QStringLiteral("</operators>\n");
}

// Builds one operator element. The arguments fill %1 to %5 in order: name, kernel key, type, extra
// attributes and body. For example, Op("K","N","mask") gives name="N" kernel="K" type="mask" with
// one combo and one geometry child. This default body is why kTwo's log reports eCOMBO and eGEO
// counts of 2.
QString Op(const QString& key, const QString& name, const QString& type, const QString& more = QString(),
           const QString& body = QStringLiteral("<combo/><geometry/>"))
{
    return QStringLiteral("<operator visible=\"1\" version=\"0\" name=\"%1\" kernel=\"%2\" type=\"%3\" %4>%5</operator>\n")
        .arg(name, key, type, more, body);
}

bool WriteFile(const QString& path, const QString& text)
{
    // Creates any missing parent folders first, so nested add-on paths can be written into an
    // empty user folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Truncate replaces any earlier content, so a reused path holds only this text. The function
    // reports false only when the file cannot be opened.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(text.toUtf8());
    return true;
}

QString AddonFolder()
{
    // The folder under the user folder where add-on definition files are placed for the dock to
    // read.
    return UserPaths::userFolder() + QStringLiteral("Addons/xml/");
}

// A dock built over a fixture definition file (the compiled-in resource when text is empty).
struct DockFixture
{
    // With empty text no definition file is set, so the dock reads the compiled-in resource.
    explicit DockFixture(const QString& text = QString())
    {
        if (!text.isEmpty()) {
            // The file lives in this fixture's temporary directory, which is removed with the
            // fixture.
            path = dir.filePath(QStringLiteral("defs.xml"));
            WriteFile(path, text);
            HDRPostProcessingDockWidget::SetDefinitionFile(path);
        }
        // Standard output is captured only while the dock is constructed, so log holds the
        // construction messages alone.
        StdoutCapture capture;
        dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Post"));
        log = QString::fromStdString(capture.text());
        // Resets the definition file right after construction, so the next fixture without text
        // reads the compiled-in resource and never this temporary file.
        HDRPostProcessingDockWidget::SetDefinitionFile(QString());
    }
    // Texts of every item in the list in row order, hidden ones included.
    QStringList ListTexts(QListWidget* list) const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // Texts of the filter list's visible items in row order; this is how tests see the effect of
    // search and filter switches.
    QStringList ShownTexts() const
    {
        QStringList texts;
        for (int i = 0; i < dock->FilterList()->count(); ++i)
            if (!dock->FilterList()->item(i)->isHidden())
                texts << dock->FilterList()->item(i)->text();
        return texts;
    }
    // Declared before dock, so members are destroyed in reverse order: the dock goes first and the
    // folder holding its definition file last.
    QTemporaryDir dir;
    QString path;
    // Everything the dock printed while it was built.
    QString log;
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
};

// Two operators with the default body. The rotate entry is a geometry type marked for panoramas;
// the luminance mask is a mask type.
const QString kTwo = Op("MP_calcPixelRotate", "Drehung", "geometry", "pano=\"1\"") +
                     Op("MP_calcPixelMaskLuminance", "Maske - Luminanz", "mask");

}  // namespace

// Every step line has the form " <n> ms - <label>". The test expects exactly these labels in
// exactly this order, so adding, removing or reordering a construction step needs this list
// changed as well.
TEST(PostProcessingDock, ConstructionLogsEveryStepInOrder)
{
    FakeMainWindow main;
    DockFixture f(DocumentText(kTwo));
    const QStringList labels = {"Clear Data", "SetupOptimizerTrends", "InitializeEditingMode", "InitializeExportArea",
        "InitializeRadarLabel", "InitializePointOfInterestArea", "InitializeExpertInfoArea",
        "InitializeTonemappingPostprocessList", "InitializeGreyConversion", "InitializeFilmtypes",
        "InitializeMultipleTonemapping", "InitializeStructureDetection", "InitializeOptimizerArea",
        "InitializeHSLBlendArea", "InitializeColorTones", "InitializeGrainEngine", "InitializeSelectivePainter",
        "InitializeStencilPainter", "InitializeWebAnimArea", "InitializeFilterStack", "AddEffectsToStackedWidget",
        "Addons AddEffectsToStackedWidget", "AddEffectsToListWidgets", "RecalcExpertInfoArea", "updateListHeader",
        "SetDynamicStyleSheets", "ResetAllFilterButtons", "SetupDockWidgetByMode"};
    QStringList steps;
    // The label is taken as everything after the dash, up to the end of the line.
    const QRegularExpression step(QStringLiteral("^ \\d+ ms - (.+)$"));
    for (const QString& line : f.log.split('\n')) {
        const auto m = step.match(line);
        if (m.hasMatch())
            steps << m.captured(1);
    }
    EXPECT_EQ(steps, labels);
    // The reader's summary: two operator elements, two entries, one combo and geometry each.
    for (const char* expected : {"^ init    \\d+ ms \\(2\\)$", "^ base    \\d+ ms \\(2\\)$", "^ eCOMBO  \\d+ ms \\(2\\)$",
                                 "^ eGEO    \\d+ ms \\(2\\)$", "^ eSLIDER \\d+ ms \\(0\\)$", "^ total   \\d+ ms$"})
        EXPECT_TRUE(f.log.contains(QRegularExpression(QString::fromLatin1(expected),
                                                      QRegularExpression::MultilineOption)))
            << expected << "\n" << f.log.toStdString();
}

// Checks that the timing summary adds the raw step durations first and truncates to whole
// milliseconds only at the end.
TEST(PostProcessingDock, ConstructionLogSumsStepTimesBeforeCuttingToMilliseconds)
{
    // Every step takes 0.9 ms: per operator that is 0 whole milliseconds, for the two operators 1.8 ms.
    struct ClockGuard {
        // The guard installs a fixed-duration step clock for its scope. Its destructor passes an
        // empty function to restore the normal clock.
        ClockGuard() { HDRPostProcessingDockWidget::SetStepClockForTest([] { return qint64(900); }); }
        ~ClockGuard() { HDRPostProcessingDockWidget::SetStepClockForTest({}); }
    };
    FakeMainWindow main;
    std::unique_ptr<DockFixture> f;
    {
        ClockGuard clock;
        f = std::make_unique<DockFixture>(DocumentText(kTwo));
    }
    // The first summary is the definition file's (an add-on summary may follow).
    const auto first = [&f](const char* label) {
        const QRegularExpression line(QStringLiteral("^ %1 +(\\d+) ms").arg(QString::fromLatin1(label)),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = line.match(f->log);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    EXPECT_EQ(first("init"), 0);     // one step of 0.9 ms
    // Two steps per operator (its catalogue entry, its placeholder page): 1.8 ms each, 3.6 ms for both; cut per
    // operator they would read 2.
    EXPECT_EQ(first("base"), 3);
    // Panels are built when first needed, so no row of any kind is built at start.
    for (const char* kind : {"eCOMBO", "eGEO", "eSLIDER", "eSPLINE", "eLINE", "ePOS", "eCOLOR"})
        EXPECT_EQ(first(kind), 0) << kind;
    EXPECT_EQ(first("total"), 4) << f->log.toStdString();   // (1 + 4) x 0.9 ms = 4.5 ms
}

// Counts empty participant slots; a live dock must occupy exactly one.
TEST(PostProcessingDock, InstanceRegistryAndCatalogueFollowTheDockLifetime)
{
    auto freeSlots = [] {
        int n = 0;
        for (int i = 0; i < IProject::MaxParticipants; ++i)
            n += IProject::Slot(i) ? 0 : 1;
        return n;
    };
    const int before = freeSlots();
    {
        DockFixture f(DocumentText(kTwo));
        // The global dock pointer tracks the dock for exactly the fixture's lifetime and returns
        // to null afterwards.
        EXPECT_EQ(g_pPostProcessingDock, f.dock.get());
        EXPECT_EQ(freeSlots(), before - 1);
        EXPECT_EQ(CurrentOperatorCatalogue()->Count(), 2);
        EXPECT_EQ(f.dock->CatalogueCount(), 2);
        EXPECT_EQ(int(f.dock->CatalogueOperators().size()), 2);
        EXPECT_EQ(int(f.dock->Panels().size()), 2);
        EXPECT_EQ(f.dock->ParameterPages()->count(), 2);
        const SPPOperator& rotate = f.dock->CatalogueOperators()[0];
        EXPECT_EQ(rotate.sKernel, QStringLiteral("MP_calcPixelRotate"));
        EXPECT_TRUE(rotate.bPano);
        // Each catalogue item stores the seed-0 hash of its kernel key under Qt::UserRole.
        // RowOfOperator uses this hash to find the row back.
        EXPECT_EQ(f.dock->CatalogueItem(0)->data(Qt::UserRole).toUInt(), quint32(qHash(rotate.sKernel, 0)));
        // Entries are tinted with the colour of their operator type; rotate is a geometry
        // operator.
        EXPECT_EQ(f.dock->CatalogueItem(0)->background().color(), OperatorTypeColours[eOpGeometry]);
        EXPECT_EQ(f.dock->RowOfOperator(f.dock->CatalogueItem(1)->data(Qt::UserRole).toUInt()), 1);
        EXPECT_EQ(f.dock->RowOfOperator(12345u), -1);   // no entry: never a real operator
    }
    EXPECT_EQ(g_pPostProcessingDock, nullptr);
    EXPECT_EQ(freeSlots(), before);
    EXPECT_GT(CurrentOperatorCatalogue()->Count(), 2);   // the compiled-in catalogue answers again
}

// Pins the dock's fixed geometry: the title bar is 10 pixels narrower than the dock and uses the
// spare layout, and the content layout has fixed spacing, margins and size constraint.
TEST(PostProcessingDock, LayoutOfTitleBarAndContent)
{
    DockFixture f(DocumentText(kTwo));
    ASSERT_NE(f.dock->titleBarWidget(), nullptr);
    EXPECT_EQ(f.dock->titleBarWidget()->width(), f.dock->width() - 10);
    EXPECT_EQ(f.dock->titleBarWidget()->layout(), static_cast<QLayout*>(f.dock->SpareLayout()));
    EXPECT_EQ(f.dock->ContentLayout()->spacing(), 5);
    EXPECT_EQ(f.dock->ContentLayout()->contentsMargins(), QMargins(9, 11, 7, 11));
    EXPECT_EQ(f.dock->ContentLayout()->sizeConstraint(), QLayout::SetFixedSize);
}

// The compiled-in definitions are merged with the add-on file at index 3. A valid, active add-on
// may only add new keys. Every other case leaves the two resource keys alone, and each error case
// must leave a log line naming the problem.
TEST(PostProcessingDock, AddonDefinitions)
{
    const QString resource = DocumentText(Op("MP_calcPixelRotate", "A", "geometry") +
                                          Op("MP_calcPixelMaskLuminance", "B", "mask"));
    const QString addonB = DocumentText(Op("MP_calcPixelMaskLuminance", "B2", "mask", QString(),
                                           "<slider name=\"s\"/><combo/><geometry/>") +
                                        Op("MP_calcPixelLocalContrast", "C", "enhance"));
    // One scenario: add-on name and active flag, file content, expected key order and expected log
    // pattern.
    struct Case
    {
        const char* what;
        QString name;
        bool active;
        // A null string means no file is written for the case.
        QString fileText;   // null: no file
        QStringList keys;
        const char* logPattern;   // null: no add-on line at all
    };
    const QStringList abc = {"MP_calcPixelRotate", "MP_calcPixelMaskLuminance", "MP_calcPixelLocalContrast"};
    const QStringList ab = {"MP_calcPixelRotate", "MP_calcPixelMaskLuminance"};
    // In the last case, ten sliders plus a combo and a geometry make 12 parameters, one more than
    // the 11 allowed.
    const Case cases[] = {
        {"active add-on", "extra.xml", true, addonB, abc, "Addon XML .*extra.xml successful"},
        {"inactive", "extra.xml", false, addonB, ab, nullptr},
        {"empty name", "", true, addonB, ab, nullptr},
        {"missing file", "missing.xml", true, QString(), ab, nullptr},
        {"syntax error", "bad.xml", true, QStringLiteral("<operators><operator></operators>"), ab,
         "ERROR in .*bad.xml: .* at line \\d+ column \\d+"},
        {"leaves its folder", "../extra.xml", true, addonB, ab, "not a plain file name"},
        {"unknown key", "odd.xml", true, DocumentText(Op("MP_calcPixelMask", "M", "mask")), ab, "MP_calcPixelMask"},
        {"too many parameters", "big.xml", true,
         DocumentText(Op("MP_calcPixelLocalContrast", "C", "enhance", QString(),
                         QStringLiteral("<slider/>").repeated(10) + "<combo/><geometry/>")), ab, "more than 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the add-on folder so no file from an earlier case is read.
        QDir(AddonFolder()).removeRecursively();
        if (!c.fileText.isNull()) {
            WriteFile(AddonFolder() + c.name, c.fileText);
            // Also places extra.xml one level above the add-on folder, so the "../extra.xml" case
            // names a file that really exists and must still be rejected for its path.
            WriteFile(UserPaths::userFolder() + QStringLiteral("Addons/extra.xml"), c.fileText);
        }
        FakeMainWindow main;
        // Index 3 is the add-on slot the dock is expected to consult for this file name.
        main.addons[3] = {c.name, c.active};
        DockFixture f(resource);
        EXPECT_EQ(f.dock->KernelKeys(), c.keys);
        EXPECT_EQ(f.dock->Catalogue()->KernelKeys(), c.keys);
        // Preset reading follows the dock's catalogue: the add-on's key is known only with the add-on.
        EXPECT_EQ(CurrentOperatorCatalogue()->IsKnownKernel(QStringLiteral("MP_calcPixelLocalContrast")),
                  c.keys.size() == 3);
        if (c.logPattern)
            EXPECT_TRUE(f.log.contains(QRegularExpression(QString::fromLatin1(c.logPattern)))) << f.log.toStdString();
        else
            EXPECT_FALSE(f.log.contains(QStringLiteral("Addon XML"))) << f.log.toStdString();
        // A repeated key keeps the resource's definition.
        EXPECT_EQ(f.dock->CatalogueOperators()[1].sName, QStringLiteral("B"));
        // The resource's B has two parameters (combo, geometry) and the add-on's B2 has three. A
        // count of 2 therefore shows that the duplicate key kept the resource's definition.
        EXPECT_TRUE(f.dock->Catalogue()->Find("MP_calcPixelMaskLuminance")->parameters.size() == 2);
    }
    // Removes the whole Addons folder, including the file written outside xml/, so later tests
    // start without add-ons.
    QDir(UserPaths::userFolder() + QStringLiteral("Addons")).removeRecursively();
}

// A preset that names an operator only an add-on defines: it loads while the dock holds the add-on's
// definition, reports the missing effect without it, and loads again from the compiled-in definitions once the
// dock is gone.
TEST(PostProcessingDock, PresetNamingAnAddonKeyFollowsTheDock)
{
    const QString resource = DocumentText(Op("MP_calcPixelRotate", "A", "geometry"));
    const QString addon = DocumentText(Op("MP_calcPixelLocalContrast", "C", "enhance"));
    QTemporaryDir presets;
    const QString presetPath = presets.filePath(QStringLiteral("addon.ini"));
    // A preset with two operator sections, each naming a kernel. The loaded chain is expected to
    // keep this section order.
    ASSERT_TRUE(WriteFile(presetPath, QStringLiteral("[Operator_000000]\nKernel=MP_calcPixelLocalContrast\n"
                                                     "[Operator_000001]\nKernel=MP_calcPixelRotate\n")));
    // Loads the preset into a new chain, captures what Load prints and returns the kernel keys in
    // loaded order.
    auto load = [&](std::string* printed) {
        CPostProcessing chain;
        chain.SetFilePath(presetPath);
        StdoutCapture capture;
        chain.Load();
        *printed = capture.text();
        QStringList keys;
        for (const SPPOperator& op : chain.Operators()) keys << op.sKernel;
        return keys;
    };
    const std::string missing = "Missing Effect: MP_calcPixelLocalContrast";
    const QStringList both = {"MP_calcPixelLocalContrast", "MP_calcPixelRotate"};
    QDir(AddonFolder()).removeRecursively();
    ASSERT_TRUE(WriteFile(AddonFolder() + QStringLiteral("extra.xml"), addon));
    // The same add-on file is tried active and inactive. The expected chain differs only by
    // whether the add-on's key is accepted.
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "add-on active" : "add-on inactive");
        FakeMainWindow main;
        // This test uses add-on index 5, so the add-on here is not tied to index 3.
        main.addons[5] = {QStringLiteral("extra.xml"), active};
        DockFixture f(resource);
        std::string printed;
        const QStringList keys = load(&printed);
        if (active) {
            EXPECT_EQ(keys, both);
            EXPECT_EQ(printed.find(missing), std::string::npos) << printed;
        } else {
            EXPECT_EQ(keys, QStringList({"MP_calcPixelRotate"}));
            EXPECT_NE(printed.find(missing), std::string::npos) << printed;
        }
    }
    std::string printed;
    EXPECT_EQ(load(&printed), both);   // the compiled-in definitions hold the key
    EXPECT_EQ(printed.find(missing), std::string::npos) << printed;
    QDir(UserPaths::userFolder() + QStringLiteral("Addons")).removeRecursively();
}

// Even though the fixture file is defs.xml, the expected error names PPOperators.xml. A failed
// parse leaves the catalogue and the filter list empty.
TEST(PostProcessingDock, UnparsableResourceIsReportedAndEmpty)
{
    DockFixture f(QStringLiteral("<operators><operator></operators>"));
    EXPECT_TRUE(f.log.contains(QRegularExpression(QStringLiteral("ERROR in PPOperators.xml: .* at line \\d+ column \\d+"))))
        << f.log.toStdString();
    EXPECT_EQ(f.dock->CatalogueCount(), 0);
    EXPECT_EQ(f.dock->FilterList()->count(), 0);
}

// Types keep their order of first appearance (color, mask, tonemapping), and names sort case-blind
// within each type. That gives A, b for color and a, Z for mask. Tonemapping operators go to the
// tone-mapping list instead of the filter list.
TEST(PostProcessingDock, ListsSortTypesByFirstAppearanceAndNamesCaseBlind)
{
    DockFixture f(DocumentText(Op("MP_calcPixelColorPalette", "b", "color") +
                               Op("MP_calcPixelMaskLuminance", "Z", "mask") +
                               Op("MP_calcPixelLocalContrast", "A", "color") +
                               Op("MP_calcPixelMaskDetail", "a", "mask") +
                               Op("MP_calcPixelRotate", "T", "tonemapping")));
    EXPECT_EQ(f.ListTexts(f.dock->FilterList()), QStringList({"A", "b", "a", "Z"}));
    EXPECT_EQ(f.ListTexts(f.dock->ToneMappingList()), QStringList({"T"}));
    EXPECT_EQ(f.dock->OperatorTypes(), QStringList({"color", "mask", "tonemapping"}));
}

// Checks the sizes, flags and initial check states of the filter controls. The middle tone-mapping
// importance button and the first filter importance button start checked.
TEST(PostProcessingDock, WidgetsAsBuilt)
{
    FakeMainWindow main;
    DockFixture f(DocumentText(kTwo));
    HDRPostProcessingDockWidget& d = *f.dock;
    EXPECT_TRUE(d.ToneMappingGroup()->isHidden());
    EXPECT_EQ(d.FilterGroup()->width(), 254);
    EXPECT_EQ(d.FilterGroup()->styleSheet(), QStringLiteral("padding-top: 0px;"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.TMImportanceButton(i)->size(), QSize(74, 20));
        EXPECT_TRUE(d.TMImportanceButton(i)->isFlat() && d.TMImportanceButton(i)->isCheckable());
        EXPECT_EQ(d.TMImportanceButton(i)->isChecked(), i == 1);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.ImportanceButton(i)->size(), QSize(56, 20));
        EXPECT_EQ(d.ImportanceButton(i)->isChecked(), i == 0);
    }
    const QList<QPushButton*> state = d.StateButtons();
    // Expected colour index for each of the ten state buttons. -1 means the style sheet is not
    // checked, and 8 is used as a raw index into OperatorTypeColours.
    const int colours[10] = {-1, eOpMask, eOpEnhance, eOpGeometry, eOpExposure, eOpColor, eOpSmooth, eOpArtwork, 8, -1};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(state[i]->size(), QSize(18, 18));
        EXPECT_TRUE(state[i]->isHidden());
        EXPECT_EQ(d.StateButtonRow()->itemAt(i)->widget(), state[i]);
        if (colours[i] >= 0) {
            const QColor& c = OperatorTypeColours[colours[i]];
            // Each coloured state button gets a background rule built from its colour's RGBA
            // components.
            EXPECT_EQ(state[i]->styleSheet(), QString::asprintf("QPushButton { background: rgba(%i,%i,%i,%i); }",
                                                                c.red(), c.green(), c.blue(), c.alpha()));
        }
    }
    EXPECT_EQ(d.SearchField()->maxLength(), 100);
    EXPECT_EQ(d.SearchField()->height(), 24);
    EXPECT_EQ(d.SearchField()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(d.FilterList()->size(), QSize(230, 207));
    EXPECT_EQ(d.FilterList()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(d.ToneMappingList()->width(), 230);
    // Every click on a state button also highlights the dock.
    const int before = main.highlights;
    state[1]->click();
    EXPECT_EQ(main.highlights, before + 1);
    // Clicking a filter list entry also asks for a highlight, so both paths add one.
    emit d.FilterList()->itemClicked(d.FilterList()->item(0));
    EXPECT_EQ(main.highlights, before + 2);
    EXPECT_TRUE(d.FilterList()->hasMouseTracking());
    // Folding the group takes the state row's spacing and margins away.
    d.StateButtonRow()->setSpacing(4);
    d.FilterGroup()->collapseClicked();
    EXPECT_EQ(d.StateButtonRow()->spacing(), 0);
}

// Search text, the context filter switches and the importance buttons act together on which
// entries are hidden.
TEST(PostProcessingDock, FilterVisibility)
{
    // Drehung (geometry, panorama), Maske - Luminanz and Maske - Details (mask), Lokaler Kontrast (enhance).
    DockFixture f(DocumentText(kTwo + Op("MP_calcPixelMaskDetail", "Maske - Details", "mask", "pano=\"1\"") +
                               Op("MP_calcPixelLocalContrast", "Lokaler KONTRAST", "enhance")));
    HDRPostProcessingDockWidget& d = *f.dock;
    HDRPostProcessListWidget* list = d.FilterList();
    // Row order follows the sort rule: geometry first, then the masks sorted by name, then
    // enhance.
    const QStringList all = {"Drehung", "Maske - Details", "Maske - Luminanz", "Lokaler KONTRAST"};
    EXPECT_EQ(f.ShownTexts(), all);

    // The search matches part of the name regardless of case.
    d.SearchField()->setText(QStringLiteral("kontrast"));
    EXPECT_EQ(f.ShownTexts(), QStringList({"Lokaler KONTRAST"}));
    d.SearchField()->setText(QStringLiteral("zzz"));
    EXPECT_TRUE(f.ShownTexts().isEmpty());
    d.SearchField()->clear();

    // "None" hides every entry and also clears the panorama switch.
    emit list->contextFilterNone();
    EXPECT_TRUE(f.ShownTexts().isEmpty());
    EXPECT_FALSE(d.PanoramaButton()->isChecked());
    emit list->contextFilterAll();
    EXPECT_EQ(f.ShownTexts(), all);

    // Panorama is a toggle that keeps only panorama operators. As the next steps show, None
    // followed by All does not lift it; a second toggle does.
    emit list->contextFilterPanorama();
    EXPECT_EQ(f.ShownTexts(), QStringList({"Drehung", "Maske - Details"}));
    emit list->contextFilterNone();
    emit list->contextFilterAll();
    EXPECT_EQ(f.ShownTexts(), QStringList({"Drehung", "Maske - Details"}));
    emit list->contextFilterPanorama();
    EXPECT_EQ(f.ShownTexts(), all);

    // The mask switch toggles mask-type operators out of view; the second emit shows them again.
    emit list->contextFilterMask();
    EXPECT_EQ(f.ShownTexts(), QStringList({"Drehung", "Lokaler KONTRAST"}));
    emit list->contextFilterMask();

    // Importance: exactly the operators of the chosen class stay.
    for (int cls = 1; cls <= 3; ++cls) {
        d.ImportanceButton(cls)->click();
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(d.ImportanceButton(b)->isChecked(), b == cls);
        for (int i = 0; i < list->count(); ++i) {
            // Maps the list item back to its catalogue operator through the kernel hash stored in
            // the item.
            const SPPOperator& op = d.CatalogueOperators()[size_t(d.RowOfOperator(list->item(i)->data(Qt::UserRole).toUInt()))];
            // An entry is visible exactly when its kernel's filter class matches the chosen
            // importance button.
            EXPECT_EQ(list->item(i)->isHidden(), MP_getKernelFilterClass(op.sKernel.toLatin1().constData()) != cls)
                << op.sKernel.toStdString();
        }
    }
    d.ImportanceButton(3)->click();   // clicked again: stays checked
    EXPECT_TRUE(d.ImportanceButton(3)->isChecked());
    // Importance button 0 means all classes, so every entry shows again.
    d.ImportanceButton(0)->click();
    EXPECT_EQ(f.ShownTexts(), all);
}

// The compiled-in resource holds no tone-mapping operators, so that group reads 0/0.
TEST(PostProcessingDock, GroupTitlesCountShownEntries)
{
    DockFixture f;   // the compiled-in resource
    HDRPostProcessingDockWidget& d = *f.dock;
    EXPECT_EQ(d.ToneMappingGroup()->TitleLabel()->text(), QStringLiteral("Tonemapping (0/0)"));
    const int total = d.FilterList()->count();
    ASSERT_GE(total, 37);
    // Hiding 12 entries by hand and recomputing the titles gives "shown/total", here (total -
    // 12)/total.
    for (int i = 0; i < 12; ++i)
        d.FilterList()->item(i)->setHidden(true);
    d.UpdateGroupTitles();
    EXPECT_EQ(d.FilterGroup()->TitleLabel()->text(),
              QStringLiteral("Post-Processing Filter (%1/%2)").arg(total - 12).arg(total));
}

// The list height depends on the number of shown entries: both 1 and 4 entries give 70 pixels, and
// 6 entries give 106.
TEST(PostProcessingDock, ToneMappingListHeightFollowsShownEntries)
{
    const char* keys[] = {"MP_calcPixelRotate", "MP_calcPixelMaskLuminance", "MP_calcPixelMaskDetail",
                          "MP_calcPixelLocalContrast", "MP_calcPixelColorPalette", "MP_calcPixelMaskRemove"};
    for (const auto& [n, height] : {std::pair{1, 70}, {4, 70}, {6, 106}}) {
        QString ops;
        for (int i = 0; i < n; ++i)
            ops += Op(keys[i], QStringLiteral("T%1").arg(i), "tonemapping");
        DockFixture f(DocumentText(ops));
        // Importance button 0 shows every class, so all n entries count as shown.
        f.dock->TMImportanceButton(0)->click();   // all classes
        EXPECT_EQ(f.dock->ToneMappingList()->height(), height) << n;
        EXPECT_EQ(f.dock->ToneMappingGroup()->TitleLabel()->text(), QStringLiteral("Tonemapping (%1/%1)").arg(n));
    }
}

TEST(PostProcessingDock, ItemToolTipNamesTheOperator)
{
    DockFixture f(DocumentText(kTwo));
    MapTranslator translator;
    // The tooltip text is looked up with PPOperators.xml as the context and "tooltip " plus the
    // kernel key as the source text.
    translator.entries.insert({QStringLiteral("PPOperators.xml"), QStringLiteral("tooltip MP_calcPixelRotate")},
                              QStringLiteral("Turns the image"));
    QCoreApplication::installTranslator(&translator);
    QListWidget* list = f.dock->FilterList();
    QListWidgetItem* rotate = list->findItems(QStringLiteral("Drehung"), Qt::MatchExactly).value(0);
    ASSERT_NE(rotate, nullptr);
    emit list->itemEntered(rotate);
    // The translator can be removed before the check because the tooltip is set when the entry is
    // hovered.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(list->toolTip(), QStringLiteral("<H4><p>Turns the image</p></H4><p></p>"));
}

TEST(PostProcessingDock, ContextMenus)
{
    Resources::selectIconTheme();
    DockFixture f(DocumentText(kTwo));
    HDRPostProcessListWidget* list = f.dock->FilterList();
    list->resize(230, 207);
    // One point lies on the first entry; the other lies in empty space below the two entries.
    const QPoint onEntry = list->visualItemRect(list->item(0)).center();
    const QPoint empty(5, 200);
    auto texts = [](QMenu* menu) {
        QStringList t;
        for (QAction* a : menu->actions())
            t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    };
    // The expected texts are the action names exactly as they appear in the menu, with "-"
    // standing for a separator.
    const QStringList filters = {"m_pFilterAllAct", "m_pFilterNoneAct", "-", "m_pFilterMaskAct", "m_pFilterEnhanceAct",
        "m_pFilterGeometryAct", "m_pFilterExposureAct", "m_pFilterColorizeAct", "m_pFilterSmoothAct",
        "m_pFilterArtisticAct", "-", "m_pFilterPanoramaAct"};
    // The caller owns the returned menu. Over an entry it begins with an add action and a
    // separator before the filter actions.
    std::unique_ptr<QMenu> menu(list->BuildContextMenu(onEntry));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(texts(menu.get()), QStringList({"hinzufügen", "-"}) + filters);
    QListWidgetItem* added = nullptr;
    QObject::connect(list, &HDRTonemappingListWidget::contextItemAdd, [&](QListWidgetItem* item) { added = item; });
    // The add action reports the entry under the point where the menu was built.
    list->AddAction()->trigger();
    EXPECT_EQ(added, list->item(0));
    menu.reset(list->BuildContextMenu(empty));
    EXPECT_EQ(texts(menu.get()), filters);

    // State icons follow the buttons.
    auto iconName = [&](int which) { return list->FilterAction(which)->icon().name(); };
    menu.reset(list->BuildContextMenu(empty));
    EXPECT_EQ(iconName(HDRPostProcessListWidget::eMask), QStringLiteral("FilterListMaskActive"));
    EXPECT_EQ(iconName(HDRPostProcessListWidget::ePanorama), QStringLiteral("FilterListPanoramaInActive"));
    // Triggering the panorama action also checks the dock's panorama button. The rebuilt menu then
    // shows both icons flipped.
    list->FilterAction(HDRPostProcessListWidget::ePanorama)->trigger();
    list->FilterAction(HDRPostProcessListWidget::eMask)->trigger();
    EXPECT_TRUE(f.dock->PanoramaButton()->isChecked());
    menu.reset(list->BuildContextMenu(empty));
    EXPECT_EQ(iconName(HDRPostProcessListWidget::eMask), QStringLiteral("FilterListMaskInActive"));
    EXPECT_EQ(iconName(HDRPostProcessListWidget::ePanorama), QStringLiteral("FilterListPanoramaActive"));

    HDRTonemappingListWidget* tm = f.dock->ToneMappingList();
    // The tone-mapping list offers no context menu at this point.
    EXPECT_EQ(std::unique_ptr<QMenu>(tm->BuildContextMenu(QPoint(5, 5))), nullptr);
}

TEST(PostProcessingDock, RestoreCollapsibleStates)
{
    {
        DockFixture f(DocumentText(kTwo));
        // No FakeMainWindow exists in this scope, so no main window instance is registered.
        f.dock->RestoreCollapsibleStates();   // no main window: nothing happens
        EXPECT_TRUE(f.dock->FilterGroup()->IsExpanded());
    }
    FakeMainWindow main;
    DockFixture f(DocumentText(kTwo));
    // A saved state for a group that was never built changes nothing.
    main.states[QStringLiteral("PostProcessingDock/Radar")] = true;   // group not built: no effect
    f.dock->RestoreCollapsibleStates();
    EXPECT_TRUE(f.dock->FilterGroup()->IsExpanded());
    // A stored true state for the post-process key folds the filter group.
    main.states[QStringLiteral("PostProcessingDock/PostProcess")] = true;
    f.dock->RestoreCollapsibleStates();
    EXPECT_FALSE(f.dock->FilterGroup()->IsExpanded());
}

TEST(PostProcessingDock, IconNamesResolveInTheTheme)
{
    // The theme must be selected first for QIcon::fromTheme to find these names.
    Resources::selectIconTheme();
    for (const char* name : {"FilterListAllActive", "FilterListAllInActive", "FilterListEnhanceActive",
             "FilterListEnhanceInActive", "FilterListGeometryActive", "FilterListGeometryInActive",
             "FilterListLuminanceActive", "FilterListLuminanceInActive", "FilterListColorActive",
             "FilterListColorInActive", "FilterListSmoothActive", "FilterListSmoothInActive",
             "FilterListArtisticActive", "FilterListArtisticInActive", "FilterListMaskActive",
             "FilterListMaskInActive", "FilterListPanoramaActive", "FilterListPanoramaInActive",
             "FilterListTM_ImportanceAll", "FilterListTM_Importance1", "FilterListTM_Importance2",
             "FilterList_ImportanceAll", "FilterList_Importance1", "FilterList_Importance2", "FilterList_Importance3",
             "LineeditSearch", "KontextMenuTMadd"})
        EXPECT_FALSE(QIcon::fromTheme(QString::fromLatin1(name)).isNull()) << name;
}
