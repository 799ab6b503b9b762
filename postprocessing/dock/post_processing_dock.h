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
#include <QLabel>
#include <QMap>
#include <QStringList>
#include <QVarLengthArray>

#include <memory>
#include <vector>

class CPostProcessing;
class HDRCollapsible;
class HDRPositionPicker;
class HDRPostProcessListWidget;
class HDRSlider;
class HDRTonemappingListWidget;
class QDomDocument;
class QGroupBox;
class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
namespace GUI { class CComboBox; class CLineEdit; }

// Draws the magnifier picture into out (ARGB32, width x height, rows stride pixels apart): a window around the
// relative centre (x, y) of two images of sourceWidth x sourceHeight (RGB48), the source and the processed one;
// mode 0 split in the middle, 1 side by side; locked non-zero adds the lock frame. 0, or -2 without a buffer.
using RadarDrawRenderer = int (*)(unsigned int* out, int width, int height, int stride, float x, float y,
                                  int sourceWidth, int sourceHeight, const unsigned short* source,
                                  const unsigned short* processed, int mode, int locked);
// Draws the empty magnifier picture into out. 0, or -2 without a buffer.
using RadarClearRenderer = int (*)(unsigned int* out, int width, int height, int stride);
// Installs the view rendering's two magnifier routines (null: the magnifier shows a uniform dark picture).
void SetRadarRenderers(RadarDrawRenderer draw, RadarClearRenderer clear);

// The magnifier's picture: a label that reports every mouse press.
class _QRadarLabel : public QLabel
{
    Q_OBJECT
public:
    explicit _QRadarLabel(QWidget* parent = nullptr) : QLabel(parent) {}
signals:
    void clicked();
protected:
    void mousePressEvent(QMouseEvent* event) override;
};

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

    // Magnifier. The centre and the last position are relative to the image; mode 0 split, 1 side by side.
    static constexpr int kRadarWidth = 230;
    static constexpr int kRadarHeight = 172;
    void UpdateRadar(float x, float y);
    void ResetRadar();
    void ResetRadarDisplay();
    void SetRadarToolTip(const QString& keyText);
    HDRCollapsible* RadarGroup() const { return m_pRadarGroup; }
    QPushButton* RadarCompareButton() const { return m_pRadarWindowButton; }
    _QRadarLabel* RadarLabel() const { return m_pRadarLabel; }
    float RadarCentreX() const { return m_fRadarX; }
    float RadarCentreY() const { return m_fRadarY; }
    float RadarLastX() const { return m_fRadarLastX; }
    float RadarLastY() const { return m_fRadarLastY; }
    int RadarMode() const { return m_iRadarMode; }
    bool IsRadarLocked() const { return m_bRadarLocked; }

    // Point of interest.
    void UpdatePointOfInterest();
    void ResetPointOfInterest();
    void DisablePointOfInterest(bool recalculate);
    void EnablePointOfInterest(bool recalculate);
    bool IsPointOfInterestOn() const;
    bool IsPointOfInterestRemovedOnSave() const;
    void UpdatePoiPreview() override;
    QGroupBox* PointOfInterestGroup() const { return m_pPOIGroup; }
    QPushButton* POIResetButton() const { return m_pPOIResetButton; }
    QPushButton* POIButton() const { return m_pPOIButton; }
    QPushButton* POIOnSaveRemoveButton() const { return m_pPOIOnSaveRemoveButton; }
    HDRSlider* POISizeSlider() const { return m_pPOISizeSlider; }
    HDRPositionPicker* POIPicker() const { return m_pPOIPicker; }

    // Light effect: buttons 0 daylight, 1 dusk, 2 night.
    void ApplyLightEffect();
    void SyncLightEffectButtons();
    QGroupBox* LightEffectGroup() const { return m_pLightEffectGroup; }
    QPushButton* LightEffectButton(int i) const { return m_pLightEffectButtons[i]; }
    HDRSlider* TMEdgeProtectSlider() const { return m_pTMEdgeProtectSlider; }

    // Structure assistant: type 0 is none, 1..10 the content types.
    void UpdateStructureButtons(int type);
    int StructureType() const;
    void SetStructureValues(float smoothing, float value1, float value2, float value3, float value4);
    float StructureRecoverValue(int type, int category) const { return m_StructureTypes[type][category]; }
    qint32 StructureColour(int category) const { return m_iStructureColours[category]; }
    QGroupBox* StructureGroup() const { return m_pStructureGroup; }
    QPushButton* StructureTypeButton(int type) const { return m_pStructureTypeButtons[type]; }
    QPushButton* StructureShowDetectionButton() const { return m_pStructureShowDetectionButton; }
    QPushButton* StructureZeroButton() const { return m_pStructureZeroButton; }
    QPushButton* StructureFullButton() const { return m_pStructureFullButton; }
    HDRSlider* StructureSlider(int category) const { return m_pStructureSliders[category]; }
    HDRSlider* StructureSmoothingSlider() const { return m_pStructureSmoothingSlider; }
    QWidget* StructureSeparator(int i) const { return m_pStructureSeparators[i]; }

    // Luminance blending.
    void UpdateLuminanceBlendResetButton();
    QGroupBox* LuminanceBlendGroup() const { return m_pLuminanceBlendGroup; }
    QPushButton* LuminanceBlendResetButton() const { return m_pHSLBlendResetButton; }
    GUI::CComboBox* LuminanceBlendCombo() const { return m_pHSLBlendComboBox; }
    HDRSlider* LuminanceBlendSlider() const { return m_pHSLBlendSlider; }

    // Web animation and the export buttons of a hand-over.
    void SetImportApplication(const QString& application, const QString& pluginType);
    void ApplyButtonStyles();
    QGroupBox* WebAnimationGroup() const { return m_pWebAnimationGroup; }
    GUI::CLineEdit* WebTitleEdit() const { return m_pWebTitleEdit; }
    GUI::CLineEdit* WebAuthorEdit() const { return m_pWebAuthorEdit; }
    HDRSlider* WebJpgQualitySlider() const { return m_pWebJpgQualitySlider; }
    QPushButton* WebAnimSaveButton() const { return m_pWebAnimSaveButton; }
    QPushButton* ExportLRButton() const { return m_pExportLRButton; }
    QPushButton* ExportPSButton() const { return m_pExportPSButton; }
    QPushButton* ExportPSEButton() const { return m_pExportPSEButton; }
    QPushButton* ExportCancelButton() const { return m_pExportCancelButton; }

public slots:
    void RadarWindowButtonClicked();
    void RadarLabelClicked();
    void OnRadarLock();
    void POIResetButtonClicked();
    void POIPositionChanged();
    void POIButtonClicked();
    void POISliderChanged();
    void tonemappingMultipleButtonClicked();
    void tonemappingEdgeProtectSliderClicked();
    void structureTypButtonClicked();
    void structureTypToZeroButtonClicked();
    void structureTypToFullButtonClicked();
    void structureSliderChanged();
    void hslblendComboBoxChanged(int index);
    void hslblendResetButtonClicked();
    void hslblendSliderChanged();
    void webAnimSaveButtonClicked();
    void exportLRButtonClicked();
    void exportPSButtonClicked();
    void exportPSEButtonClicked();
    void exportCancelButtonClicked();

    void updateFilterList();
    void updateFilterTMList();
    void filterButtonClicked();
    void filterImportanceButtonClicked();
    void filterTMImportanceButtonClicked();
    void listItemEntered(QListWidgetItem* item);
    void removeFilterButtonMargins();

private:
    void CreateModeButtons() {}
    void CreatePluginExportGroup();
    void CreateRadarGroup();
    void CreatePointOfInterestGroup();
    void CreateInfoGroup() {}
    void CreateFilterListGroups(QObject* mainWindow);
    void CreateGreyConversionGroup() {}
    void CreateFilmTypeGroup() {}
    void CreateLightEffectGroup();
    void CreateStructureGroup();
    void CreateOptimizerGroup() {}
    void CreateLuminanceBlendGroup();
    void CreateColourTonesGroup() {}
    void CreateGrainGroup() {}
    void CreateLocalAdjustmentsGroup() {}
    void CreateCorrectionsGroup() {}
    void CreateWebAnimationGroup();
    void CreateChosenFilterGroup(QObject* mainWindow);
    void LoadOptimizerTrends() {}
    void RecalcExpertInfoArea() {}
    void UpdateModeVisibility() {}

    // Marks the current chain changed and tile changed and asks the main window to recalculate; nothing
    // without a chain.
    void RecalculateChain();
    // The common end of a change that alters every preset's look: stop the previews, recalculate, restart them.
    void RecalculateChainAndPresets();
    void ScrollPreviewToPointOfInterest();
    // Hands the structure settings to every preset and recalculates; the previews are stopped and restarted
    // only when withPreviews is set.
    void PushStructure(bool withPreviews);
    void SetStructureSlidersSilently(const float values[4]);
    void ExportToImportApplication();
    void SetDynamicStyleSheets();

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

    // Magnifier.
    HDRCollapsible* m_pRadarGroup = nullptr;
    QPushButton* m_pRadarWindowButton = nullptr;
    _QRadarLabel* m_pRadarLabel = nullptr;
    float m_fRadarX = 0.5f;
    float m_fRadarY = 0.5f;
    float m_fRadarLastX = 0.5f;
    float m_fRadarLastY = 0.5f;
    int m_iRadarMode = 0;
    bool m_bRadarLocked = false;

    // Point of interest.
    QGroupBox* m_pPOIGroup = nullptr;
    QPushButton* m_pPOIResetButton = nullptr;
    QPushButton* m_pPOIButton = nullptr;
    QPushButton* m_pPOIOnSaveRemoveButton = nullptr;
    HDRSlider* m_pPOISizeSlider = nullptr;
    HDRPositionPicker* m_pPOIPicker = nullptr;

    // Light effect.
    QGroupBox* m_pLightEffectGroup = nullptr;
    QPushButton* m_pLightEffectButtons[3] = {};
    HDRSlider* m_pTMEdgeProtectSlider = nullptr;

    // Structure assistant.
    QGroupBox* m_pStructureGroup = nullptr;
    QPushButton* m_pStructureTypeButtons[11] = {};
    QPushButton* m_pStructureShowDetectionButton = nullptr;
    QPushButton* m_pStructureZeroButton = nullptr;
    QPushButton* m_pStructureFullButton = nullptr;
    HDRSlider* m_pStructureSliders[4] = {};
    HDRSlider* m_pStructureSmoothingSlider = nullptr;
    QWidget* m_pStructureSeparators[2] = {};
    qint32 m_iStructureColours[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};

    // Luminance blending.
    QGroupBox* m_pLuminanceBlendGroup = nullptr;
    QPushButton* m_pHSLBlendResetButton = nullptr;
    GUI::CComboBox* m_pHSLBlendComboBox = nullptr;
    HDRSlider* m_pHSLBlendSlider = nullptr;

    // Web animation and export buttons.
    QGroupBox* m_pWebAnimationGroup = nullptr;
    GUI::CLineEdit* m_pWebTitleEdit = nullptr;
    GUI::CLineEdit* m_pWebAuthorEdit = nullptr;
    HDRSlider* m_pWebJpgQualitySlider = nullptr;
    QPushButton* m_pWebAnimSaveButton = nullptr;
    QPushButton* m_pExportLRButton = nullptr;
    QPushButton* m_pExportPSButton = nullptr;
    QPushButton* m_pExportPSEButton = nullptr;
    QPushButton* m_pExportCancelButton = nullptr;

    // Groups built by other parts of the dock; null until they exist.
    HDRCollapsible* m_pCorrectionsGroup = nullptr;
    HDRCollapsible* m_pLocalAdjustmentsGroup = nullptr;
    HDRCollapsible* m_pColourTonesGroup = nullptr;
    HDRCollapsible* m_pStackGroup = nullptr;
    QListWidget* m_pStackList = nullptr;
};

// The process-wide post-processing dock: set in the first step of its construction, null again after its
// destructor.
extern HDRPostProcessingDockWidget* g_pPostProcessingDock;
