/*
 * Builds the post-processing dock and keeps its operator lists in step with the operator
 * catalogue. The constructor builds the groups in a fixed order and logs the time of each step. It
 * then reads the built-in definition file and the active add-on files, and installs the catalogue.
 * For each definition it appends, at one shared index, a list item, a header record, a case-folded
 * name, a panel slot and an empty parameter page. Items are sorted into the tone mapping list or
 * the filter list. The filter list is then shown or hidden by search text, category, panorama and
 * importance buttons. The group steps must come first, because reading definitions uses the
 * parameter pages and the lists.
 */
#include "post_processing_dock.h"

#include "catalogue_lists.h"
#include "film_types.h"
#include "stack_list_widget.h"
#include "post_processing.h"
#include "addons/addon_info.h"
#include "foundation/gui/hdr_slider.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "common/user_paths.h"
#include "engine/core/kernel_traits.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_collapsible.h"
#include "foundation/gui/hdr_slider.h"
#include "foundation/gui/line_edit.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// The live dock. The constructor sets it; the destructor clears it only while it still points to
// that dock.
HDRPostProcessingDockWidget* g_pPostProcessingDock = nullptr;

namespace {
// An override of the built-in definition path. When empty, the constructor reads the catalogue's
// resource path.
QString g_definitionFile;
}

// Only docks constructed afterwards see the new path, since the constructor reads it once.
void HDRPostProcessingDockWidget::SetDefinitionFile(const QString& path)
{
    g_definitionFile = path;
}

namespace {
// An optional clock for tests. When set, its value replaces the elapsed-timer reading.
std::function<qint64()> g_stepClock;
}

// Returns the span since the timer's last restart and restarts it, so successive calls measure
// consecutive spans. Nanoseconds are truncated to microseconds, e.g. 2,499,999 ns gives 2499.
qint64 HDRPostProcessingDockWidget::TakeMicroseconds(QElapsedTimer& timer)
{
    const qint64 us = g_stepClock ? g_stepClock() : timer.nsecsElapsed() / 1000;
    timer.restart();
    return us;
}

// Passing an empty function returns to the real timer.
void HDRPostProcessingDockWidget::SetStepClockForTest(std::function<qint64()> microseconds)
{
    g_stepClock = std::move(microseconds);
}

namespace {

// The translation context shared by operator names and their tooltip keys.
const char* const kDefinitionContext = "PPOperators.xml";

QString TranslatedName(const QString& name)
{
    // Qt returns the source text unchanged when it finds no translation.
    return QCoreApplication::translate(kDefinitionContext, name.toUtf8().constData());
}

QString ToolTipText(const QString& translated)
{
    // Wraps the text as a heading-sized paragraph followed by an empty paragraph.
    return QStringLiteral("<H4><p>") + translated + QStringLiteral("</p></H4><p></p>");
}

void Highlight()
{
    // Does nothing when no main window services are registered.
    if (MainWindowServices* main = MainWindowServices::instance())
        main->highlightPostProcessingDockWidget();
}

// Lower-case forms compared by UTF-16 code units.
bool CaseInsensitiveLessThan(const QString& a, const QString& b)
{
    return a.toLower() < b.toLower();
}

// Logs " <ms> ms - <label>" for the time since the last step and restarts the timer.
void LogStep(QElapsedTimer& timer, const char* label)
{
    LogPrintf(" %d ms - %s\n", int(timer.restart()), label);
}

}  // namespace

HDRPostProcessingDockWidget::HDRPostProcessingDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    QElapsedTimer timer;
    timer.start();

    m_KernelKeys.clear();
    m_OperatorTypes.clear();
    // The catalogue is shared so that it can be installed process-wide while the dock keeps its
    // own reference.
    m_pCatalogue = std::make_shared<COperatorCatalogue>();
    // The custom title bar replaces the dock's default one. Its width comes from the dock's width
    // at construction, less 10 pixels.
    auto* titleBar = new QWidget(this);
    titleBar->setLayout(SpareLayout());
    titleBar->setFixedWidth(width() - 10);
    setTitleBarWidget(titleBar);
    // Geometry clipboard sets start as zeros and structure type records as ones.
    for (auto& set : m_GeometryClipboard)
        std::fill(std::begin(set), std::end(set), 0.0f);
    for (auto& record : m_StructureTypes)
        std::fill(std::begin(record), std::end(record), 1.0f);
    QVBoxLayout* content = ContentLayout();
    content->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // With a fixed size constraint the content takes exactly the size its widgets ask for.
    content->setSizeConstraint(QLayout::SetFixedSize);
    content->setSpacing(5);
    content->setContentsMargins(9, 11, 7, 11);
    g_pPostProcessingDock = this;
    // Filled by the film-type group, which reads the film-type file once.
    m_pFilmTypes = std::make_unique<SFilmTypeTable>();
    PostProcessingDockServices::setInstance(this);
    // Each LogStep labels the time spent since the previous one.
    LogStep(timer, "Clear Data");

    LoadOptimizerTrends();
    LogStep(timer, "SetupOptimizerTrends");

    // The parent widget is handed on as the main window.
    QObject* mainWindow = parent;
    CreateModeButtons();
    LogStep(timer, "InitializeEditingMode");
    CreatePluginExportGroup();
    LogStep(timer, "InitializeExportArea");
    CreateRadarGroup();
    LogStep(timer, "InitializeRadarLabel");
    CreatePointOfInterestGroup();
    LogStep(timer, "InitializePointOfInterestArea");
    CreateInfoGroup();
    LogStep(timer, "InitializeExpertInfoArea");
    CreateFilterListGroups(mainWindow);
    LogStep(timer, "InitializeTonemappingPostprocessList");
    CreateGreyConversionGroup();
    LogStep(timer, "InitializeGreyConversion");
    CreateFilmTypeGroup();
    LogStep(timer, "InitializeFilmtypes");
    CreateLightEffectGroup();
    LogStep(timer, "InitializeMultipleTonemapping");
    CreateStructureGroup();
    LogStep(timer, "InitializeStructureDetection");
    CreateOptimizerGroup();
    LogStep(timer, "InitializeOptimizerArea");
    CreateLuminanceBlendGroup();
    LogStep(timer, "InitializeHSLBlendArea");
    CreateColourTonesGroup();
    LogStep(timer, "InitializeColorTones");
    CreateGrainGroup();
    LogStep(timer, "InitializeGrainEngine");
    CreateLocalAdjustmentsGroup();
    LogStep(timer, "InitializeSelectivePainter");
    CreateCorrectionsGroup();
    LogStep(timer, "InitializeStencilPainter");
    CreateWebAnimationGroup();
    LogStep(timer, "InitializeWebAnimArea");
    CreateChosenFilterGroup(mainWindow);
    LogStep(timer, "InitializeFilterStack");

    {
        QDomDocument document;
        // The label is the fixed file name, whichever path is read. The read result is not
        // checked; the document goes on with whatever it holds.
        ReadDefinitionFile(g_definitionFile.isEmpty() ? COperatorCatalogue::ResourcePath() : g_definitionFile, QStringLiteral("PPOperators.xml"), document);
        AddEffectsToStackedWidget(document);
    }
    LogStep(timer, "AddEffectsToStackedWidget");

    if (MainWindowServices* main = MainWindowServices::instance()) {
        const QString folder = UserPaths::userFolder() + QStringLiteral("Addons/xml/");
        // Add-on slots 0 to 127 are polled. Empty names and inactive slots are skipped.
        for (int i = 0; i < 128; ++i) {
            const QString name = main->getAddonOperatorList(i);
            if (name.isEmpty() || !main->isAddonActive(i))
                continue;
            if (!IsPlainAddonFileName(name)) {
                // The name comes from an add-on package: it must not reach files outside the add-on folder.
                LogPrintf("Addon XML name \"%s\" is not a plain file name: skipped\n", name.toUtf8().constData());
                continue;
            }
            const QString path = folder + name;
            QDomDocument document;
            // A listed add-on file that does not exist is skipped without a message.
            if (!QFile::exists(path))
                continue;
            // Only a successful read is logged. The document is passed on in either case, with the
            // path as its source.
            if (ReadDefinitionFile(path, path, document))
                LogPrintf("Addon XML %s successful\n", path.toUtf8().constData());
            AddEffectsToStackedWidget(document, path);
        }
    }
    // The catalogue is installed only once the built-in and add-on definitions are all in it.
    InstallOperatorCatalogue(m_pCatalogue);
    LogStep(timer, "Addons AddEffectsToStackedWidget");

    // Items reach the lists only after every file is read, so each type is sorted across built-in
    // and add-on operators together.
    AddEffectsToListWidgets();
    LogStep(timer, "AddEffectsToListWidgets");
    RecalcExpertInfoArea();
    LogStep(timer, "RecalcExpertInfoArea");
    UpdateGroupTitles();
    LogStep(timer, "updateListHeader");
    // The tone mapping list update is not logged. The restart keeps its time out of the next step.
    updateFilterTMList();
    timer.restart();
    SetDynamicStyleSheets();
    LogStep(timer, "SetDynamicStyleSheets");
    // The click checks every category button and runs the filter, which sets each filter item's
    // visibility and the group titles.
    m_pFilterAllButton->click();
    LogStep(timer, "ResetAllFilterButtons");
    UpdateModeVisibility();
    LogStep(timer, "SetupDockWidgetByMode");
}

// Items that went into a list belong to that QListWidget and are deleted with it.
HDRPostProcessingDockWidget::~HDRPostProcessingDockWidget()
{
    // Items that never went into a list (a repeated name of one type) are not owned by any widget.
    for (QListWidgetItem* item : m_CatalogueItems)
        if (!item->listWidget())
            delete item;
    m_CatalogueItems.clear();
    m_ItemsByType.clear();
    m_OperatorTypes.clear();
    m_KernelKeys.clear();
    m_Panels.clear();
    m_CatalogueOperators.clear();
    m_FoldedNames.clear();
    m_FilterItemInfo.clear();
    // The global catalogue is cleared so nothing keeps the one this dock installed.
    InstallOperatorCatalogue(nullptr);
    // The globals are cleared only while they point to this dock, so a newer dock's registration
    // survives.
    if (g_pPostProcessingDock == this)
        g_pPostProcessingDock = nullptr;
    if (PostProcessingDockServices::instance() == this)
        PostProcessingDockServices::setInstance(nullptr);
}

SPostProcessingDockValues HDRPostProcessingDockWidget::Values() const
{
    // Fields whose widget does not exist keep their default values.
    SPostProcessingDockValues values;
    if (m_pIntensitySlider)
        values.fGlobalIntensity = m_pIntensitySlider->GetValueRel();
    FillAssistantValues(values);
    if (m_pSelectivePainterOptimizerButton)
        values.bSelectivePainterOptimizer = m_pSelectivePainterOptimizerButton->isChecked();
    if (m_pHSLBlendSlider && m_pHSLBlendComboBox) {
        values.fLuminanceBlendIntensity = m_pHSLBlendSlider->GetValueRel();
        // A combo with no selection reports -1; this is stored as method 0.
        values.iLuminanceBlendMethod = std::max(m_pHSLBlendComboBox->currentIndex(), 0);
    }
    return values;
}

// Returns false when there is no chain. The tile flag is only ever set here, never cleared.
bool HDRPostProcessingDockWidget::MarkChainChanged(bool tileChanged)
{
    if (!m_pPostProcessing)
        return false;
    m_pPostProcessing->SetChanged(true);
    if (tileChanged)
        m_pPostProcessing->SetTileChanged(true);
    return true;
}

void HDRPostProcessingDockWidget::RecalculateChain()
{
    // Without a chain nothing is asked of the main window.
    if (!m_pPostProcessing)
        return;
    if (MainWindowServices* main = MainWindowServices::instance())
        main->updateCurrentPostProcessing();
}

// Marks the chain changed, then asks the main window to recompute it. Returns false, and asks
// nothing, when there is no chain.
bool HDRPostProcessingDockWidget::ChainChanged(bool tileChanged)
{
    if (!MarkChainChanged(tileChanged))
        return false;
    RecalculateChain();
    return true;
}

void HDRPostProcessingDockWidget::PPIntensityChanged()
{
    ChainChanged(true);
}

bool HDRPostProcessingDockWidget::ReadDefinitionFile(const QString& path, const QString& label, QDomDocument& document)
{
    QFile file(path);
    // An unreadable file gives false and leaves the document untouched; otherwise the parser's
    // result is returned.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ParseDefinitionDocument(file.readAll(), label, document);
}

// Each new definition appends exactly one entry to m_CatalogueItems, m_CatalogueOperators,
// m_FoldedNames, m_Panels and the parameter pages. Catalogue index i therefore addresses all of
// them, as long as they started in step.
void HDRPostProcessingDockWidget::AddEffectsToStackedWidget(const QDomDocument& document, const QString& source)
{
    QElapsedTimer timer;
    timer.start();
    int elements = 0;
    const QString tag = QStringLiteral("operator");
    // Counts only the root's direct "operator" children, and only for the log line.
    for (QDomElement e = document.documentElement().firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag))
        ++elements;
    // The index of the first definition this document adds. Definitions from earlier documents are
    // not revisited.
    const int first = m_pCatalogue->Count();
    m_pCatalogue->AddDefinitions(document, source);
    const qint64 initUs = TakeMicroseconds(timer);

    qint64 baseUs = 0;
    // Indexed by parameter kind value; kinds outside 0 to 6 are not counted.
    int kindCount[7] = {};
    qint64 kindUs[7] = {};
    for (int i = first; i < m_pCatalogue->Count(); ++i) {
        const SOperatorDefinition& def = m_pCatalogue->Definitions()[size_t(i)];
        timer.restart();
        const QString name = TranslatedName(def.sName);
        m_KernelKeys.append(def.sKernel);
        auto* item = new QListWidgetItem();
        item->setText(name);
        // The kernel hash in UserRole is how every later lookup finds the catalogue entry of an
        // item.
        item->setData(Qt::UserRole, def.uiKernelHash);
        // The background colour also carries the category. updateFilterList recovers the category
        // by comparing this colour.
        item->setBackground(OperatorTypeColours[def.eType]);
        m_CatalogueItems.append(item);
        // m_OperatorTypes keeps type texts in first-seen order, and the lists are filled in that
        // order.
        if (!m_OperatorTypes.contains(def.sTypeText)) {
            m_OperatorTypes.append(def.sTypeText);
            m_ItemsByType.insert(def.sTypeText, {});
        }
        m_ItemsByType[def.sTypeText].append(item);
        SPPOperator header = def.HeaderRecord();
        header.sName = name;
        m_CatalogueOperators.push_back(header);
        m_FoldedNames.append(name.toCaseFolded());
        // The first definition with a hash keeps it. For example, if entries 4 and 9 share a hash,
        // EntryOfHash gives 4 for both items.
        if (!m_EntryByHash.contains(def.uiKernelHash))
            m_EntryByHash.insert(def.uiKernelHash, i);
        baseUs += TakeMicroseconds(timer);

        // The operator's parameter panel is built when first needed; until then an empty placeholder holds
        // its page index, the catalogue index. The engine needs the texture slots before any panel exists.
        m_pParameterPages->addWidget(new QWidget(m_pParameterPages));
        m_Panels.emplace_back();
        for (const SParameterElement& element : def.parameters) {
            const int kind = int(element.eKind);
            if (kind >= 0 && kind < 7)
                ++kindCount[kind];
            // Texture ranges are marked for every parameter now, even though no panel is built
            // yet.
            MarkTextureRange(element);
        }
        baseUs += TakeMicroseconds(timer);
    }

    // Summary order: combo, geometry, slider, spline, line, position, colour.
    const struct { const char* label; int kind; } summary[] = {
        {" eCOMBO  ", eCOMBO}, {" eGEO    ", eGEO}, {" eSLIDER ", eSLIDER}, {" eSPLINE ", eSPLINE},
        {" eLINE   ", eLINE}, {" ePOS    ", ePOS}, {" eCOLOR  ", eCOLOR}};
    // Times are logged as whole milliseconds, e.g. 1999 µs shows as 1 ms.
    LogPrintf(" init    %d ms (%d)\n", int(initUs / 1000), elements);
    LogPrintf(" base    %d ms (%d)\n", int(baseUs / 1000), m_pCatalogue->Count() - first);
    qint64 totalUs = initUs + baseUs;
    for (const auto& line : summary) {
        LogPrintf("%s%d ms (%d)\n", line.label, int(kindUs[line.kind] / 1000), kindCount[line.kind]);
        totalUs += kindUs[line.kind];
    }
    LogPrintf(" total   %d ms\n", int(totalUs / 1000));
}

// For each type, in first-seen order, item texts are sorted case-insensitively. The sort is
// stable, so names equal when lowered keep catalogue order. Type "tonemapping" fills the tone
// mapping list; every other type fills the filter list.
void HDRPostProcessingDockWidget::AddEffectsToListWidgets()
{
    for (const QString& type : std::as_const(m_OperatorTypes)) {
        const QList<QListWidgetItem*>& items = m_ItemsByType[type];
        QStringList texts;
        for (const QListWidgetItem* item : items)
            texts.append(item->text());
        std::stable_sort(texts.begin(), texts.end(), CaseInsensitiveLessThan);
        QListWidget* list = type == QLatin1String("tonemapping") ? static_cast<QListWidget*>(m_pToneMappingList)
                                                                  : static_cast<QListWidget*>(m_pFilterList);
        for (const QString& text : std::as_const(texts)) {
            // With repeated names the first item of that text is taken each time (the list keeps it once).
            for (QListWidgetItem* item : items) {
                if (item->text() == text) {
                    // From here the list widget owns the item.
                    list->addItem(item);
                    break;
                }
            }
        }
    }
}

// A stored value is negated before SetExpanded, so a stored true leaves its group collapsed. Keys
// not stored and groups not created are skipped.
void HDRPostProcessingDockWidget::RestoreCollapsibleStates()
{
    MainWindowServices* main = MainWindowServices::instance();
    if (!main)
        return;
    const struct { const char* key; HDRCollapsible* group; } groups[] = {
        {"PostProcessingDock/PostProcess", m_pFilterGroup},
        {"PostProcessingDock/Radar", m_pRadarGroup},
        {"PostProcessingDock/StencilPainter", m_pCorrectionsGroup},
        {"PostProcessingDock/SelectivePainter", m_pLocalAdjustmentsGroup},
        {"PostProcessingDock/ColorTones", m_pColourTonesGroup}};
    for (const auto& g : groups) {
        const QString key = QString::fromLatin1(g.key);
        if (g.group && main->hasCollapsibleState(key))
            g.group->SetExpanded(!main->loadCollapsibleState(key));
    }
    UpdateColourTonesControls();
}

void HDRPostProcessingDockWidget::UpdateGroupTitles()
{
    // Passes -1, so both lists are counted here.
    UpdateGroupTitles(-1);
}

// shownFilters: the number of shown filter-list items when the caller has just counted them, -1 to count here
// (asking a list view whether a row is hidden searches its hidden rows).
void HDRPostProcessingDockWidget::UpdateGroupTitles(int shownFilters)
{
    // Counts visible items by asking each item whether it is hidden.
    auto shownOf = [](QListWidget* list) {
        int hidden = 0;
        for (int i = 0; i < list->count(); ++i)
            hidden += list->item(i)->isHidden() ? 1 : 0;
        return list->count() - hidden;
    };
    auto title = [](const QString& text, int shown, int count) {
        return text + QStringLiteral(" (%1/%2)").arg(shown).arg(count);
    };
    if (m_pToneMappingGroup && m_pToneMappingList)
        m_pToneMappingGroup->SetTitle(
            title(tr("Tonemapping"), shownOf(m_pToneMappingList), m_pToneMappingList->count()));
    if (m_pFilterGroup && m_pFilterList)
        m_pFilterGroup->SetTitle(title(tr("Post-Processing Filter"),
                                       shownFilters >= 0 ? shownFilters : shownOf(m_pFilterList),
                                       m_pFilterList->count()));
    // The chosen-filter title counts checked items against all items.
    if (m_pStackGroup && m_pStackList) {
        const int n = m_pStackList->count();
        int checked = 0;
        for (int i = 0; i < n; ++i)
            checked += m_pStackList->item(i)->checkState() == Qt::Checked ? 1 : 0;
        m_pStackGroup->SetTitle(tr("gewählte Filter") + QStringLiteral(" (%1/%2)").arg(checked).arg(n));
        // The list is sized for one row more than it holds, capped at 200 rows. For 3 items: 4 ×
        // 17.9 = 71.6, floored to 71, plus 2 gives 73 pixels. An empty list gets 19.
        const int rows = std::clamp(n + 1, 1, 200);
        m_pStackList->setFixedHeight(2 + int(std::floor(double(rows) * double(17.9f))));
    }
}

// A linear search in creation order. It returns the catalogue index of the first item with that
// hash, not a row of a list widget, or -1 if none matches.
int HDRPostProcessingDockWidget::RowOfOperator(quint32 id) const
{
    for (qsizetype i = 0; i < m_CatalogueItems.size(); ++i)
        if (m_CatalogueItems[i]->data(Qt::UserRole).toUInt() == id)
            return int(i);
    return -1;
}

int HDRPostProcessingDockWidget::EntryOfHash(quint32 hash) const
{
    // Gives the first catalogue entry registered for the hash, or -1.
    return m_EntryByHash.value(hash, -1);
}

QPushButton* HDRPostProcessingDockWidget::CategoryButton(int type) const
{
    // Types outside eOpEnhance..eOpMask give null.
    return type >= eOpEnhance && type <= eOpMask ? m_pCategoryButtons[type] : nullptr;
}

QList<QPushButton*> HDRPostProcessingDockWidget::StateButtons() const
{
    // Returned in the order the buttons sit in the state row.
    return {m_pFilterAllButton, m_pCategoryButtons[eOpMask], m_pCategoryButtons[eOpEnhance],
            m_pCategoryButtons[eOpGeometry], m_pCategoryButtons[eOpExposure], m_pCategoryButtons[eOpColor],
            m_pCategoryButtons[eOpSmooth], m_pCategoryButtons[eOpArtwork], m_pPanoramaButton, m_pFilterNoneButton};
}

// Every state button runs filterButtonClicked and then highlights the dock. A null tip means no
// tooltip, colour index -1 means no background, and an empty icon name means no icon. m_pStateRow
// must exist before the first call.
QPushButton* HDRPostProcessingDockWidget::MakeStateButton(const char* tip, int colourIndex, const QString& icon,
                                                          bool checkable)
{
    auto* button = new QPushButton(this);
    button->setFixedSize(18, 18);
    button->setCheckable(checkable);
    if (tip)
        button->setToolTip(ToolTipText(tr(tip)));
    if (!icon.isEmpty())
        button->setIcon(QIcon::fromTheme(icon));
    if (colourIndex >= 0) {
        const QColor& c = OperatorTypeColours[colourIndex];
        button->setStyleSheet(QString::asprintf("QPushButton { background: rgba(%i,%i,%i,%i); }", c.red(), c.green(),
                                                c.blue(), c.alpha()));
    }
    connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::filterButtonClicked);
    connect(button, &QPushButton::clicked, this, [] { Highlight(); });
    m_pStateRow->addWidget(button);
    return button;
}

void HDRPostProcessingDockWidget::CreateFilterListGroups(QObject* mainWindow)
{
    (void)mainWindow;   // the main window is reached through MainWindowServices
    QVBoxLayout* content = ContentLayout();

    m_pToneMappingGroup = new HDRCollapsible(ContentWidget());
    m_pToneMappingGroup->SetTitle(tr("Tonemapping"));
    m_pToneMappingGroup->setFixedWidth(254);
    content->addWidget(m_pToneMappingGroup);
    m_pToneMappingGroup->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    m_pToneMappingGroup->setToolTip(ToolTipText(tr("tooltip Tonemapping groupBox")));
    m_pToneMappingGroup->MoveToolTip();
    auto* tmRow = new QHBoxLayout();
    m_pToneMappingGroup->AddLayout(tmRow, true);
    const char* const tmIcons[3] = {"FilterListTM_ImportanceAll", "FilterListTM_Importance1",
                                    "FilterListTM_Importance2"};
    const char* const tmTips[3] = {QT_TR_NOOP("Tooltip gewählteTM priority 0 aktivieren"),
                                   QT_TR_NOOP("Tooltip gewählteTM priority 1 aktivieren"),
                                   QT_TR_NOOP("Tooltip gewählteTM priority 2 aktivieren")};
    // Only importance 1 starts checked. With "all" off, class-2 tone mapping operators start
    // hidden.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(m_pToneMappingGroup);
        button->setFlat(true);
        button->setCheckable(true);
        button->setFixedSize(74, 20);
        button->setIcon(QIcon::fromTheme(QString::fromLatin1(tmIcons[i])));
        button->setToolTip(ToolTipText(tr(tmTips[i])));
        button->setChecked(i == 1);
        tmRow->addWidget(button);
        m_pToneMappingGroup->AddWidget(button, false, true);
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::filterTMImportanceButtonClicked);
        // The buttons are kept by index: 0 means all classes, and 1 and 2 are the class numbers
        // the tone mapping filter checks.
        m_pTMImportanceButtons[i] = button;
    }
    m_pToneMappingList = new HDRTonemappingListWidget(this);
    m_pToneMappingGroup->AddWidget(m_pToneMappingList, true, true);
    m_pToneMappingList->setFixedWidth(230);
    m_pToneMappingList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pToneMappingList->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    // The tone mapping group starts hidden.
    m_pToneMappingGroup->hide();

    m_pFilterGroup = new HDRCollapsible(ContentWidget());
    m_pFilterGroup->SetTitle(tr("Post-Processing Filter"));
    m_pFilterGroup->setFixedWidth(254);
    // The title with its counts is longer than a collapsible's title width at the headline font: it takes the
    // header's whole width beside the arrow and wraps rather than being cut off.
    m_pFilterGroup->TitleLabel()->setFixedWidth(254 - 2 * 11 - 22);
    m_pFilterGroup->TitleLabel()->setWordWrap(true);
    content->addWidget(m_pFilterGroup);
    m_pFilterGroup->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    m_pFilterGroup->setToolTip(ToolTipText(tr("tooltip Post-Processing Filter groupBox")));
    m_pFilterGroup->MoveToolTip();
    auto* row = new QHBoxLayout();
    m_pFilterGroup->AddLayout(row, true);
    const char* const icons[4] = {"FilterList_ImportanceAll", "FilterList_Importance1", "FilterList_Importance2",
                                  "FilterList_Importance3"};
    const char* const tips[4] = {QT_TR_NOOP("Tooltip gewählteFilter priority 0 aktivieren"),
                                 QT_TR_NOOP("Tooltip gewählteFilter priority 1 aktivieren"),
                                 QT_TR_NOOP("Tooltip gewählteFilter priority 2 aktivieren"),
                                 QT_TR_NOOP("Tooltip gewählteFilter priority 3 aktivieren")};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(m_pFilterGroup);
        button->setFlat(true);
        button->setCheckable(true);
        button->setFixedSize(56, 20);
        button->setIcon(QIcon::fromTheme(QString::fromLatin1(icons[i])));
        button->setToolTip(ToolTipText(tr(tips[i])));
        // "All" starts checked, so importance does not filter at first.
        button->setChecked(i == 0);
        row->addWidget(button);
        m_pFilterGroup->AddWidget(button, false, true);
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::filterImportanceButtonClicked);
        m_pImportanceButtons[i] = button;
    }

    m_pStateRow = new QHBoxLayout();
    m_pStateRow->setSpacing(0);
    m_pStateRow->setContentsMargins(0, 0, 0, 0);
    m_pFilterAllButton = MakeStateButton(QT_TR_NOOP("alle aktivieren"), -1, QStringLiteral("FilterListAllActive"),
                                         false);
    // Buttons are stored by type value; this list fixes their order in the row.
    for (int type : {eOpMask, eOpEnhance, eOpGeometry, eOpExposure, eOpColor, eOpSmooth, eOpArtwork})
        m_pCategoryButtons[type] = MakeStateButton(nullptr, type, QString(), true);
    // The panorama button uses colour index 8.
    m_pPanoramaButton = MakeStateButton(nullptr, 8, QString(), true);
    m_pFilterNoneButton = MakeStateButton(QT_TR_NOOP("alle deaktivieren"), -1,
                                          QStringLiteral("FilterListAllInActive"), false);
    m_pFilterGroup->AddLayout(m_pStateRow, false);

    m_pSearchField = new GUI::CLineEdit(1, QStringLiteral("LineeditSearch"), m_pFilterGroup);
    m_pFilterGroup->AddWidget(m_pSearchField, true, true);
    m_pSearchField->setToolTip(ToolTipText(tr("Tooltip PP Effekt Suchfilter")));
    m_pSearchField->setMaxLength(100);
    m_pSearchField->setFixedHeight(24);
    m_pSearchField->setContextMenuPolicy(Qt::NoContextMenu);
    // Every edit of the search text reruns the whole filter.
    connect(m_pSearchField, &QLineEdit::textChanged, this, &HDRPostProcessingDockWidget::updateFilterList);

    m_pFilterList = new HDRPostProcessListWidget(this);
    m_pFilterGroup->AddWidget(m_pFilterList, true, true);
    m_pFilterList->setFixedSize(230, 207);
    m_pFilterList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pFilterList->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
}

// An item stays visible only if all of these hold: its folded name contains the folded search
// text, its category button is checked, it is a panorama operator when the panorama button is
// checked, and its importance class (1 to 3) has its button checked unless "all" is on. An empty
// search text matches every name.
void HDRPostProcessingDockWidget::updateFilterList()
{
    // Each item's state is decided first and set once; the shown items are counted on the way, since asking
    // the view whether a row is hidden costs a search of its hidden rows.
    const QString search = m_pSearchField->text().toCaseFolded();
    const bool allClasses = m_pImportanceButtons[0]->isChecked();
    int shown = 0;
    for (int row = 0; row < m_pFilterList->count(); ++row) {
        QListWidgetItem* item = m_pFilterList->item(row);
        // An item's entry and its category (found by comparing its background with the category colours)
        // are looked up once per item; neither changes while the item lives.
        auto info = m_FilterItemInfo.constFind(item);
        // The cache is keyed by item pointer and filled the first time each item is seen.
        if (info == m_FilterItemInfo.cend()) {
            const QColor background = item->background().color();
            int category = -1;
            // Should two categories share a colour, the last match in this order wins.
            for (int type : {eOpEnhance, eOpGeometry, eOpExposure, eOpColor, eOpSmooth, eOpArtwork, eOpMask})
                if (background == OperatorTypeColours[type])
                    category = type;
            info = m_FilterItemInfo.insert(item, {EntryOfHash(item->data(Qt::UserRole).toUInt()), category});
        }
        const int entry = info->first;
        const int category = info->second;
        // An item with no catalogue entry keeps its state and is counted if visible.
        if (entry < 0) {
            shown += item->isHidden() ? 0 : 1;
            continue;
        }
        const SPPOperator& op = m_CatalogueOperators[size_t(entry)];
        bool hidden = true;
        if (m_FoldedNames[entry].contains(search)) {   // the name contains the search text in any case
            // An item of no category colour keeps its state.
            hidden = category >= 0 ? !m_pCategoryButtons[category]->isChecked() : item->isHidden();
            if (m_pPanoramaButton->isChecked() && !op.bPano)
                hidden = true;
        }
        if (!hidden && !allClasses) {
            // Classes outside 1 to 3 are never hidden by importance.
            const int cls = MP_getKernelFilterClass(op.sKernel.toLatin1().constData());
            if (cls >= 1 && cls <= 3 && !m_pImportanceButtons[cls]->isChecked())
                hidden = true;
        }
        item->setHidden(hidden);
        shown += hidden ? 0 : 1;
    }
    // The count is passed so the titles do not ask every item again.
    UpdateGroupTitles(shown);
}

// Every item is shown first, then hidden by importance. An item with no catalogue entry counts as
// class 3; there is no button check for class 3, so such items always stay visible.
void HDRPostProcessingDockWidget::updateFilterTMList()
{
    int shown = 0;
    for (int row = 0; row < m_pToneMappingList->count(); ++row) {
        QListWidgetItem* item = m_pToneMappingList->item(row);
        item->setHidden(false);
        if (!m_pTMImportanceButtons[0]->isChecked()) {
            const int entry = EntryOfHash(item->data(Qt::UserRole).toUInt());
            const int cls = entry < 0 ? 3
                                      : MP_getKernelFilterClass(
                                            m_CatalogueOperators[size_t(entry)].sKernel.toLatin1().constData());
            if ((cls == 1 || cls == 2) && !m_pTMImportanceButtons[cls]->isChecked())
                item->setHidden(true);
        }
        shown += item->isHidden() ? 0 : 1;
    }
    // The list is 18 pixels per shown item less 2, at least 70. For example, 3 items give 52,
    // raised to 70; 10 items give 178.
    m_pToneMappingList->setFixedHeight(std::max(18 * shown - 2, 70));
    // No count is passed, so both lists are counted again.
    UpdateGroupTitles();
}

void HDRPostProcessingDockWidget::filterButtonClicked()
{
    QObject* from = sender();
    // "All" and "none" set every category button from eOpEnhance to eOpMask, but not the panorama
    // button. setChecked emits no clicked signal, so this does not re-enter. A category button's
    // own click has already toggled it.
    if (from == m_pFilterAllButton || from == m_pFilterNoneButton) {
        const bool on = from == m_pFilterAllButton;
        for (int type = eOpEnhance; type <= eOpMask; ++type)
            m_pCategoryButtons[type]->setChecked(on);
    }
    updateFilterList();
}

// The buttons act as a group where only one is checked. Clicking the checked button toggles it
// off, and the loop then checks it again.
void HDRPostProcessingDockWidget::filterImportanceButtonClicked()
{
    QObject* from = sender();
    for (QPushButton* button : m_pImportanceButtons)
        button->setChecked(button == from);
    updateFilterList();
}

// Works the same way for the tone mapping importance buttons.
void HDRPostProcessingDockWidget::filterTMImportanceButtonClicked()
{
    QObject* from = sender();
    for (QPushButton* button : m_pTMImportanceButtons)
        button->setChecked(button == from);
    updateFilterTMList();
}

void HDRPostProcessingDockWidget::listItemEntered(QListWidgetItem* item)
{
    auto* list = qobject_cast<QListWidget*>(sender());
    if (!item || !list)
        return;
    const int entry = EntryOfHash(item->data(Qt::UserRole).toUInt());
    if (entry < 0)
        return;
    // The tooltip is set on the whole list, from the translation of "tooltip " plus the kernel
    // key. Items with no entry leave the previous tooltip.
    const QString key = QStringLiteral("tooltip ") + m_CatalogueOperators[size_t(entry)].sKernel;
    list->setToolTip(ToolTipText(TranslatedName(key)));
}

void HDRPostProcessingDockWidget::removeFilterButtonMargins()
{
    // Restores the zero spacing and margins the state row got when it was created.
    m_pStateRow->setSpacing(0);
    m_pStateRow->setContentsMargins(0, 0, 0, 0);
}
