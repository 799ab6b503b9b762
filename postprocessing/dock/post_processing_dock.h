#pragma once

// The post-processing dock: the operator catalogue read from the compiled-in definitions and from the
// definition files of active add-ons, the two catalogue lists with their filters, and the groups that the
// other parts of the dock add. Constructed once by the main window after the engine's start-up; reaches the
// main window only through MainWindowServices. GUI thread only.

#include "dock_values.h"
#include "foundation/dialogs/hdr_dock_widget.h"
#include "operator_definitions.h"
#include "pp_operator.h"
#include "model/project_participant.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <QVarLengthArray>

#include <memory>
#include <vector>

class CPostProcessing;
class HDRCollapsible;
class HDRPostProcessListWidget;
class HDRTonemappingListWidget;
class QDomDocument;
class QGroupBox;
class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
namespace GUI { class CLineEdit; }

// The widgets of one operator's parameter panel: its page in the dock's page stack.
struct SPanelWidgets
{
    QGroupBox* pPage = nullptr;
};

class HDRPostProcessingDockWidget : public HDRDockWidget, public IProject, public PostProcessingDockServices
{
    Q_OBJECT
public:
    HDRPostProcessingDockWidget(const QString& title, QWidget* parent = nullptr,
                                Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRPostProcessingDockWidget() override;

    void GetHelpText(QString& text) override { (void)text; }

    // The values the pipeline reads at every run: from the controls that exist, the freshly built dock's
    // value for every other field.
    SPostProcessingDockValues Values() const override;
    // The film-type table read from the film-type file at construction.
    const SFilmTypeTable& FilmTypes() const override { return m_FilmTypeTable; }

    // The chain the main window applied last; null before the first one. Value slots mark it changed and ask
    // the main window to recalculate; without one they recalculate nothing.
    void SetCurrentPostProcessing(CPostProcessing* chain) { m_pCurrentPostProcessing = chain; }
    CPostProcessing* CurrentPostProcessing() const { return m_pCurrentPostProcessing; }
    void SaveProject(QSettings* settings, const QString& dataFolder) override { (void)settings; (void)dataFolder; }
    void LoadProject(QSettings* settings, const QString& dataFolder) override { (void)settings; (void)dataFolder; }

    // Reads the definition file at path into document. A file that does not open gives false without a
    // message; one that does not parse writes "ERROR in <label>: ..." and leaves the document empty.
    static bool ReadDefinitionFile(const QString& path, const QString& label, QDomDocument& document);
    // Whether an add-on's definition file name stays inside the add-on folder: a plain file name.
    static bool IsPlainAddonFileName(const QString& name);
    // The definition file read at construction: the compiled-in resource unless another path is set (an
    // empty path returns to the resource). Tests set small fixtures.
    static void SetDefinitionFile(const QString& path);

    // Adds the admitted definitions of one document to the catalogue (items, header records, pages).
    void AddEffectsToStackedWidget(const QDomDocument& document,
                                   const QString& source = QStringLiteral("PPOperators.xml"));
    // Puts the catalogue items into the two lists: types in order of first appearance, names case-blind.
    void AddEffectsToListWidgets();
    void RestoreCollapsibleStates();
    void UpdateGroupTitles();
    void UpdateColourTonesControls() {}
    // Index of the first catalogue entry whose item carries id; 0 when none does.
    int RowOfOperator(quint32 id) const;

    // Catalogue, index-aligned.
    const QStringList& KernelKeys() const { return m_KernelKeys; }
    const QStringList& OperatorTypes() const { return m_OperatorTypes; }
    int CatalogueCount() const { return int(m_CatalogueItems.size()); }
    QListWidgetItem* CatalogueItem(int i) const { return m_CatalogueItems[i]; }
    const std::vector<SPPOperator>& CatalogueOperators() const { return m_CatalogueOperators; }
    const std::vector<SPanelWidgets>& Panels() const { return m_Panels; }
    QStackedWidget* ParameterPages() const { return m_pParameterPages; }
    std::shared_ptr<const COperatorCatalogue> Catalogue() const { return m_pCatalogue; }

    // Widgets of the catalogue groups.
    HDRCollapsible* ToneMappingGroup() const { return m_pToneMappingGroup; }
    HDRCollapsible* FilterGroup() const { return m_pFilterGroup; }
    HDRTonemappingListWidget* ToneMappingList() const { return m_pToneMappingList; }
    HDRPostProcessListWidget* FilterList() const { return m_pFilterList; }
    GUI::CLineEdit* SearchField() const { return m_pSearchField; }
    // The state button of an operator type (1 enhance .. 7 mask); null otherwise.
    QPushButton* CategoryButton(int type) const;
    QPushButton* PanoramaButton() const { return m_pPanoramaButton; }
    QPushButton* FilterAllButton() const { return m_pFilterAllButton; }
    QPushButton* FilterNoneButton() const { return m_pFilterNoneButton; }
    // The ten state buttons in row order: all, mask, enhance, geometry, exposure, color, smooth, artwork,
    // panorama, none.
    QList<QPushButton*> StateButtons() const;
    // Importance buttons: index 0 all classes, then class 1..3 (tone-mapping list: 1..2).
    QPushButton* ImportanceButton(int i) const { return m_pImportanceButtons[i]; }
    QPushButton* TMImportanceButton(int i) const { return m_pTMImportanceButtons[i]; }
    QHBoxLayout* StateButtonRow() const { return m_pStateRow; }

public slots:
    void updateFilterList();
    void updateFilterTMList();
    void filterButtonClicked();
    void filterImportanceButtonClicked();
    void filterTMImportanceButtonClicked();
    void listItemEntered(QListWidgetItem* item);
    void removeFilterButtonMargins();

private:
    void CreateModeButtons() {}
    void CreatePluginExportGroup() {}
    void CreateRadarGroup() {}
    void CreatePointOfInterestGroup() {}
    void CreateInfoGroup() {}
    void CreateFilterListGroups(QObject* mainWindow);
    void CreateGreyConversionGroup() {}
    void CreateFilmTypeGroup() {}
    void CreateLightEffectGroup() {}
    void CreateStructureGroup() {}
    void CreateOptimizerGroup() {}
    void CreateLuminanceBlendGroup() {}
    void CreateColourTonesGroup() {}
    void CreateGrainGroup() {}
    void CreateLocalAdjustmentsGroup() {}
    void CreateCorrectionsGroup() {}
    void CreateWebAnimationGroup() {}
    void CreateChosenFilterGroup(QObject* mainWindow);
    void LoadOptimizerTrends() {}
    void RecalcExpertInfoArea() {}
    void UpdateModeVisibility() {}

    QPushButton* MakeStateButton(const QString& tipKey, int colourIndex, const QString& icon, bool checkable);
    int EntryOfHash(quint32 hash) const;

    QStringList m_KernelKeys;
    QStringList m_OperatorTypes;
    QMap<QString, QList<QListWidgetItem*>> m_ItemsByType;
    QVarLengthArray<QListWidgetItem*, 256> m_CatalogueItems;
    std::vector<SPPOperator> m_CatalogueOperators;
    std::vector<SPanelWidgets> m_Panels;
    QHash<quint32, int> m_EntryByHash;
    std::shared_ptr<COperatorCatalogue> m_pCatalogue;
    float m_GeometryClipboard[32][8] = {};
    float m_StructureTypes[11][4] = {};
    SFilmTypeTable m_FilmTypeTable;
    CPostProcessing* m_pCurrentPostProcessing = nullptr;

    QStackedWidget* m_pParameterPages = nullptr;
    HDRCollapsible* m_pToneMappingGroup = nullptr;
    HDRCollapsible* m_pFilterGroup = nullptr;
    HDRTonemappingListWidget* m_pToneMappingList = nullptr;
    HDRPostProcessListWidget* m_pFilterList = nullptr;
    GUI::CLineEdit* m_pSearchField = nullptr;
    QPushButton* m_pCategoryButtons[kOperatorTypeCount] = {};
    QPushButton* m_pPanoramaButton = nullptr;
    QPushButton* m_pFilterAllButton = nullptr;
    QPushButton* m_pFilterNoneButton = nullptr;
    QPushButton* m_pImportanceButtons[4] = {};
    QPushButton* m_pTMImportanceButtons[3] = {};
    QHBoxLayout* m_pStateRow = nullptr;

    // Groups built by other parts of the dock; null until they exist.
    HDRCollapsible* m_pRadarGroup = nullptr;
    HDRCollapsible* m_pCorrectionsGroup = nullptr;
    HDRCollapsible* m_pLocalAdjustmentsGroup = nullptr;
    HDRCollapsible* m_pColourTonesGroup = nullptr;
    HDRCollapsible* m_pStackGroup = nullptr;
    QListWidget* m_pStackList = nullptr;
};

// The process-wide post-processing dock: set in the first step of its construction, null again after its
// destructor.
extern HDRPostProcessingDockWidget* g_pPostProcessingDock;
