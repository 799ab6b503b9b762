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

#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVarLengthArray>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CPostProcessing;
class HDRCollapsible;
class HDRPositionPicker;
class HDRSlider;
class QCheckBox;
class QLabel;
class QMenu;
class _QListWidget;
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

// One correction of the optimiser: its controls, the automatic value the pipeline measured last, the user's
// trend on top of it and the trend learned from earlier result saves.
struct SOptimizerEntry
{
    QPushButton* pButton = nullptr;
    HDRSlider* pSlider = nullptr;
    float fAutomatic = 0.0f;
    float fTrend = 0.0f;
    float fStoredTrend = 0.0f;
    bool bSavedOn = false;
    float fSavedTrend = 0.0f;
    float fSavedStoredTrend = 0.0f;
};

// The names of the optimiser's corrections in EOptimizerCorrection order; they are the sections of
// optimizer.ini and the keys of the project state.
extern const char* const kOptimizerNames[kOptimizerCorrectionCount];

// The learned trend of one correction from optimizer.ini in the per-user folder: the newest 30 entries
// weighted by age, the newest 1 and the oldest read e^-1. 0 without entries. Always a finite number.
float ReadOptimizerTrend(const QString& name);
// The groove of an optimiser slider: dark, with a bright line at the automatic value a, a bright band up to
// a higher current value c, or a grey band down to a lower one.
QString OptimizerMarkerStops(float a, float c);
// The groove of the grain ISO sliders: twenty flat grey bands.
QString GrainIsoGradient();

// The widgets of one operator's parameter panel: its page in the dock's page stack and 14 lists of the
// widgets it holds (pointers only; the widgets belong to the page). A list's index is the element's ordinal
// among the elements of its kind.
struct SPanelWidgets
{
    enum EList { eBlendCombos = 0, eOpacityBoxes = 1, eSliders = 2, eSliderButtons = 3, ePositions = 4,
                 eLines = 5, eColours = 6, eCurves = 7, eGeometryHolders = 8, eGeometryEdit = 9,
                 eGeometryCopy = 10, eGeometryPaste = 11, eGeometryDelete = 12, eGradientPresets = 13,
                 eListCount = 14 };
    QGroupBox* pPage = nullptr;
    std::array<QList<QWidget*>, eListCount> lists;
    // The parameter index of each element, by parameter kind (EParamType) and ordinal.
    std::array<QList<int>, 7> parameterIndex;
    // Whether a slider carries a radius, by slider ordinal.
    QList<bool> radiusSliders;
    // The "keine Parameter verfügbar" label of a panel without controls; null otherwise.
    QLabel* pNoParameters = nullptr;
};

// The time source of the real-time playback: a time stamp and the milliseconds elapsed since one. Tests
// replace it with a clock they drive.
struct SPlaybackClock
{
    std::function<double()> now;
    std::function<double(double)> elapsedMs;
};

class HDRPostProcessingDockWidget : public HDRDockWidget, public IProject, public PostProcessingDockServices
{
    Q_OBJECT
public:
    HDRPostProcessingDockWidget(const QString& title, QWidget* parent = nullptr,
                                Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRPostProcessingDockWidget() override;

    void GetHelpText(QString& text) override;

    // The dock's project state under "PostProcessingDock/" in the project file (the data folder is not used).
    // The save changes no control; the load sets the controls silently and asks for no recalculation.
    void SaveProject(QSettings* settings, const QString& dataFolder) override;
    void LoadProject(QSettings* settings, const QString& dataFolder) override;
    // Writes the collapsed state of the dock's collapsible groups through the main window.
    void SaveCollapsibleStates();
    void SetUserFolder(const QString& folder) { m_sUserFolder = folder; }

    // Modes, corrections and local adjustments.
    void UpdateModeVisibility();
    void RecalcExpertInfoArea();
    // Shows or hides the information line on the bound chain's failed operators.
    void UpdateOperatorFailureLine();
    // Clicks the catalogue's hidden button that activates every category.
    void ClickActivateAllCategories();
    // Optimiser toggle off, on/off button on; no engine call, no recalculation.
    void ResetLocalAdjustmentButtons();
    QPushButton* FinishModeButton() const { return m_pFinishModeButton; }
    QPushButton* ExpertModeButton() const { return m_pExpertModeButton; }
    QGroupBox* StencilGroup() const { return m_pStencilGroupBox; }
    QPushButton* StencilOpenButton() const { return m_pStencilOpenButton; }
    QPushButton* StencilActiveButton() const { return m_pStencilActiveButton; }
    QGroupBox* SelectivePainterGroup() const { return m_pSelectivePainterGroupBox; }
    QPushButton* SelectivePainterOptimizerButton() const { return m_pSelectivePainterOptimizerButton; }
    QPushButton* SelectivePainterOpenButton() const { return m_pSelectivePainterOpenButton; }
    QPushButton* SelectivePainterActiveButton() const { return m_pSelectivePainterActiveButton; }
    // The information assistant: the group, and per row 0..7 its icon button, label and clear button;
    // row 8 is the label shown while nothing is active.
    QGroupBox* InfoGroup() const { return m_pInfoGroupBox; }
    QPushButton* InfoIconButton(int row) const { return m_InfoRows[row].pIcon; }
    QLabel* InfoLabel(int row) const { return row < kInfoRows ? m_InfoRows[row].pLabel : m_pInfoNothingLabel; }
    QPushButton* InfoClearButton(int row) const { return m_InfoRows[row].pClear; }
    static constexpr int kInfoRows = 8;
    // The information assistant's line on the operators the last run left out (hidden while it applied all).
    QLabel* OperatorFailureLabel() const { return m_pInfoFailureLabel; }
    // Why an operator was left out, for its row's tool tip and the information line (an EOperatorFailure).
    static QString OperatorFailureReason(int failure);
    // Marks the bound chain's failed operators in the stack and says once which were left out; another
    // chain's run changes nothing here.
    void ShowOperatorFailures(const CPostProcessing* chain) override;

    // Reads the definition file at path into document. A file that does not open gives false without a
    // message; one that does not parse writes "ERROR in <label>: ..." and leaves the document empty.
    static bool ReadDefinitionFile(const QString& path, const QString& label, QDomDocument& document);
    // The definition file read at construction: the compiled-in resource unless another path is set (an
    // empty path returns to the resource). Tests set small fixtures.
    static void SetDefinitionFile(const QString& path);
    // The construction log's time of one step: microseconds since timer last started, which restarts it.
    // The log sums steps in microseconds: a panel takes well under a millisecond, and whole milliseconds per
    // panel would add up to almost nothing. Tests give it a clock of their own (empty: the timer again).
    static qint64 TakeMicroseconds(QElapsedTimer& timer);
    static void SetStepClockForTest(std::function<qint64()> microseconds);

    // Adds the admitted definitions of one document to the catalogue (items, header records, pages).
    void AddEffectsToStackedWidget(const QDomDocument& document,
                                   const QString& source = QStringLiteral("PPOperators.xml"));
    // Puts the catalogue items into the two lists: types in order of first appearance, names case-blind.
    void AddEffectsToListWidgets();
    void RestoreCollapsibleStates();
    void UpdateGroupTitles();
    // Film types.
    int CurrentFilmType() const;
    // Grey conversion: the colour space 1..4 and the eight spectrum sliders' relative values (red, orange,
    // yellow, green, cyan, blue, purple, magenta; each pointer may be null).
    int GreyColourSpace() const;
    void SpectrumSliderValues(float* red, float* orange, float* yellow, float* green, float* cyan, float* blue,
                              float* purple, float* magenta) const;
    void UpdateSpectrumVisibility();
    void UpdateSpectrumResetEnabled();
    void ResetSpectrumSliders();
    void UpdateColourFilterResetEnabled();
    // Colour tones: the tone 1..8 (0 none), its opacity and saturation, and the two tone colours of the angle.
    int ColourToneType() const;
    float ColourToneOpacity() const;
    float ColourToneSaturation() const;
    void ColourSpectrumValues(float* r1, float* g1, float* b1, float* r2, float* g2, float* b2) const;
    void UpdateColourTonesControls();
    void UpdateToneSaturationGradient();
    // Film grain.
    int GetLevelValue() const;
    int GrainAnalogArea() const;
    float GrainAnalogRandomValue() const { return m_pGrainAnalogRandomValue; }
    float GrainFraktalRandomValue() const { return m_pGrainFraktalRandomValue; }
    void ResetGrain();
    void ResetFractalGrain();
    // The colour tones back to none (every tone button unchecked, the three sliders at 0), without a
    // recalculation: the project reset's step.
    void ResetColourTones();
    void UpdateGrainControls();
    // Optimiser.
    const SOptimizerEntry& OptimizerEntry(int correction) const { return m_Optimizers[correction]; }
    void LoadOptimizerTrends();
    void SaveOptimizerTrends();
    void ResetOptimizerTrends();
    void SetOptimizerDenoiseTrend(float automatic) override;
    void SetOptimizerGammaTrend(float automatic) override;
    void SetOptimizerContrastTrend(float automatic) override;
    void SetOptimizerColorTrend(float automatic);
    void SetOptimizerSharpenTrend(float automatic) override;
    bool IsOptimizerDenoiseActive() const;
    bool IsOptimizerActive() const;
    void StoreOptimizerState();
    void RestoreOptimizerState();
    void ActivateAllOptimizers();
    void DeactivateAllOptimizers();
    void UpdateOptimizerControls();
    void UpdateOptimizerAllButtons();
    void UpdateOptimizerResetButton();

    // Index of the first catalogue entry whose item carries id; -1 when none does.
    int RowOfOperator(quint32 id) const;
    // The catalogue index of the stack row's operator; -1 for a row of an operator the catalogue does not
    // hold, or no such row.
    int RowToOperatorIndex(int row) const;

    // Binds chain (not owned) and rebuilds the stack from it; null unbinds and empties the stack.
    void SetExpertModeTitle(CPostProcessing* chain);
    // Sets every stack row's layer-state icon and tool tip; the icon's name also goes to the row's
    // Qt::UserRole + 1.
    void UpdateStackItemStates();
    // Appends a checked copy of a catalogue item to the stack (the chain is not touched); returns the row's
    // item.
    QListWidgetItem* addOperator(QListWidgetItem* item, bool select = true);

    // The real-time playback's time source (null members: the engine clock).
    static void SetPlaybackClock(const SPlaybackClock& clock);

    // The geometry clipboard: 32 sets of 8 values.
    const float* GeometryClipboard() const { return &m_GeometryClipboard[0][0]; }
    // The check states as last seen by the dock, one per stack row.
    const QList<bool>& StackCheckStates() const { return m_StackCheckStates; }

    // The values the pipeline reads. The global intensity comes from its slider; every other value is the
    // freshly built dock's until the group that owns its control fills it in.
    SPostProcessingDockValues Values() const override;
    // The film-type table read from the film-type file at construction.
    const SFilmTypeTable& FilmTypes() const override { return *m_pFilmTypes; }

    // The bound chain (not owned); null until the main window binds one.
    CPostProcessing* PostProcessing() const { return m_pPostProcessing; }
    // The change step of the dock's controls: with a bound chain, marks it changed (and tile changed when
    // asked) and asks the main window to recalculate. False, and nothing done, without a chain.
    bool ChainChanged(bool tileChanged);
    // Only the marking part: with a bound chain, marks it changed (and tile changed when asked).
    bool MarkChainChanged(bool tileChanged);
    // Only the recalculation part: asks the main window to recalculate when a chain is bound.
    void RecalculateChain();

    HDRSlider* IntensitySlider() const { return m_pIntensitySlider; }
    _QListWidget* StackList() const { return m_pStackList; }
    HDRCollapsible* StackGroup() const { return m_pStackGroup; }
    QCheckBox* PanoramaModeCheckBox() const { return m_pPanoramaCheckBox; }
    QPushButton* RadiusDisplayButton() const { return m_pRadiusButton; }
    QPushButton* CopyToOriginalButton() const { return m_pCopyToOriginalButton; }
    // The hidden group-action buttons: all on, up to this, only this, all off.
    QPushButton* StackActionButton(int i) const { return m_pStackButtons[i]; }

    // Catalogue, index-aligned.
    const QStringList& KernelKeys() const { return m_KernelKeys; }
    const QStringList& OperatorTypes() const { return m_OperatorTypes; }
    int CatalogueCount() const { return int(m_CatalogueItems.size()); }
    QListWidgetItem* CatalogueItem(int i) const { return m_CatalogueItems[i]; }
    const std::vector<SPPOperator>& CatalogueOperators() const { return m_CatalogueOperators; }
    // The parameter panels, index-aligned with the catalogue. A panel is built when first needed (its operator
    // becomes current, code asks for its controls): these two build the panels they return.
    const std::vector<SPanelWidgets>& Panels();
    const SPanelWidgets& Panel(int entry);
    // Whether the panel of a catalogue entry has been built.
    bool IsPanelBuilt(int entry) const;
    // The page stack: one page per catalogue entry, its index the entry; an empty placeholder until the
    // entry's panel is built.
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
    // Daylight with the default edge protection (the light effect is kept in no project).
    void ResetLightEffect();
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
    void PPIntensityChanged();
    void panoramaModeClicked();
    void radiusDisplayClicked();
    void copyToOriginalClicked();

    // Modes, information assistant, corrections and local adjustments.
    void modeButtonClicked();
    void finishModeButtonClicked();
    void infoAreaClearButtonClicked();
    void stencilOpenButtonClicked();
    void stencilActiveButtonClicked();
    void selectivePainterOpenButtonClicked();
    void selectivePainterActiveButtonClicked();
    void selectivePainterOptimizerButtonClicked();
    // The variant browsers.
    void greyScaleColorSpaceBrowserButtonClicked();
    void filmTypeTypBrowserButtonClicked();
    void layermodeTypBrowserButtonClicked();
    void optimizeTypBrowserButtonClicked();

    // Parameter panels.
    void parameterValueChanged();
    void opactiySpinBoxValueChanged();
    void sliderButtonPressed();
    void selectOperator(int row);
    void textureButtonPressed();
    void geometryButtonPressed();

    // The operator stack.
    QListWidgetItem* addNewOperator(QListWidgetItem* item);
    QListWidgetItem* copyOperator(QListWidgetItem* item);
    void removeOperator(QListWidgetItem* item);
    void removeAllOperators();
    void resetOperator(QListWidgetItem* item);
    void operatorItemChanged(QListWidgetItem* item);
    void operatorOrderChanged();
    void choosenFilterButtonClicked();

    // Film types.
    void filmTypResetButtonClicked();
    void filmTypIndexChanged();
    void handleFilmTypIndexChanged();
    void filmTypPreButtonClicked();
    void filmTypPostButtonClicked();
    void SetFilmTypPrePost();
    void filmTypIntensitySliderChanged();
    void filmTypGrainingSliderChanged();
    // Grey conversion.
    void greycolorspaceButtonClicked();
    void farbspectrumButtonClicked();
    void farbspectrumResetButtonClicked();
    void farbspektrumSliderRedChanged();
    void farbspektrumSliderOrangeChanged();
    void farbspektrumSliderYellowChanged();
    void farbspektrumSliderGreenChanged();
    void farbspektrumSliderCyanChanged();
    void farbspektrumSliderBlueChanged();
    void farbspektrumSliderPurpleChanged();
    void farbspektrumSliderMagentaChanged();
    void farbspektrumSliderChanged();
    void farbfilterButtonClicked();
    void greyScaleColorSliderChanged();
    void greyScaleIntensitySliderChanged();
    void GreyScaleChanged();
    // Colour tones.
    void colortonesButtonClicked();
    void ColorTonesChanged();
    // Film grain.
    void GrainAnalogButtonClicked();
    void GrainAnalogResetButtonClicked();
    void GrainAnalogRandomButtonClicked();
    void GrainAnalogFormButtonClicked();
    void GrainAnalogMaskButtonClicked();
    void GrainAnalogISOSliderChanged();
    void GrainAnalogSizeSliderChanged();
    void GrainFraktalButtonClicked();
    void GrainFraktalResetButtonClicked();
    void GrainFraktalRandomButtonClicked();
    void GrainFraktalISOSliderChanged();
    void GrainFraktalIterationSliderChanged();
    // Optimiser.
    void optimizeDenoiseButtonClicked();
    void optimizeGammaButtonClicked();
    void optimizeContrastButtonClicked();
    void optimizeColorButtonClicked();
    void optimizeSharpenButtonClicked();
    void optimizeDenoiseSliderChanged();
    void optimizeGammaSliderChanged();
    void optimizeContrastSliderChanged();
    void optimizeColorSliderChanged();
    void optimizeSharpenSliderChanged();
    void optimizeOpacitySliderChanged();
    void optimizeTypComboBoxChanged(int index);
    void optimizeResetButtonClicked();
    void optimizeAllActiveButtonClicked();
    void optimizeAllInActiveButtonClicked();

private:
    void CreateModeButtons();
    void CreatePluginExportGroup();
    void CreateRadarGroup();
    void CreatePointOfInterestGroup();
    void CreateInfoGroup();
    void CreateFilterListGroups(QObject* mainWindow);
    void CreateGreyConversionGroup();
    void CreateFilmTypeGroup();
    void CreateLightEffectGroup();
    void CreateStructureGroup();
    void CreateOptimizerGroup();
    void CreateLuminanceBlendGroup();
    void CreateColourTonesGroup();
    void CreateGrainGroup();
    void CreateLocalAdjustmentsGroup();
    void CreateCorrectionsGroup();
    void CreateWebAnimationGroup();
    void CreateChosenFilterGroup(QObject* mainWindow);

    // Builds the parameter panel of catalogue entry as its page; adds the microseconds spent on each kind's rows
    // to kindUs (indexed by EParamType) unless it is null. A definition element the panel cannot show is
    // reported in one log line and left hidden.
    void BuildPanel(int entry, const SOperatorDefinition& def, const QString& name, qint64* kindUs);
    // The panel of catalogue entry, built first when it does not exist yet.
    SPanelWidgets& EnsurePanel(int entry);
    void ScrollPreviewToPointOfInterest();
    // Hands the structure settings to every preset and recalculates; the previews are stopped and restarted
    // only when withPreviews is set.
    void PushStructure(bool withPreviews);
    void SetStructureSlidersSilently(const float values[4]);
    void ExportToImportApplication();
    void SetDynamicStyleSheets();
    // The common end of the assistants' slots that change every preset's look: the preset previews stopped,
    // the chain marked changed and recalculated (when one is bound), the previews recalculated.
    void AssistantChangeStep();
    // The values of the assistant groups that exist.
    void FillAssistantValues(SPostProcessingDockValues& values) const;
    QPushButton* MakeAssistantButton(const QString& name, const QString& icon, const QString& tipKey, int width,
                                     int height, bool checkable);
    HDRSlider* MakeAssistantSlider(const QString& name, const QString& caption, const QString& low,
                                   const QString& high, const QString& unit, int minimum, int maximum,
                                   const QString& gradient, const QString& tipKey, int granularity = 1);
    void OptimizerButtonClicked(int correction);
    void OptimizerSliderChanged(int correction);
    void SetOptimizerTrend(int correction, float automatic);
    void ExclusiveGrainSelection(QPushButton* const* buttons, int count, QPushButton* clicked);
    static float NextRandomValue(float value);
    QWidget* MakeSliderRow(SPanelWidgets& panel, QGroupBox* page, const SParameterElement& element, bool shown);
    HDRPositionPicker* MakePicker(SPanelWidgets& panel, QGroupBox* page, const SParameterElement& element,
                                  int type, int list);
    // The chain operator at the stack's current row with its panel, or null when there is none.
    SPPOperator* CurrentOperator(const SPanelWidgets** panel);
    // Stores one parameter value; false, with one log line, when the operator has no parameter of that
    // index and kind.
    bool StoreParameter(SPPOperator& op, int index, int kind, const float* values, int count, bool* changed);
    void LoadParameters(const SPPOperator& op, const SPanelWidgets& panel);
    void ResetPanel(SPPOperator* op, const SPanelWidgets& panel);
    bool IsCurrentRowChecked() const;
    void RebuildCheckStates();
    void ShowPagesWhileRows();
    // A yes/no question with the title translated here; asked only while the safety switch is on, unless
    // always. True for "Ja" (and without a question).
    bool AskQuestion(const char* title, const QString& text, bool always = false);
    bool IsExpertMode() const;
    void MarkProjectModified();
    void RequestRecalculationAfterCalculation();
    void ApplyGradientPreset(HDRPositionPicker* holder, int preset);
    SPPOperator NewOperatorRecord(int entry) const;

    QPushButton* MakeStateButton(const char* tip, int colourIndex, const QString& icon, bool checkable);
    int EntryOfHash(quint32 hash) const;
    void UpdateGroupTitles(int shownFilters);

    QStringList m_KernelKeys;
    QStringList m_OperatorTypes;
    QMap<QString, QList<QListWidgetItem*>> m_ItemsByType;
    QVarLengthArray<QListWidgetItem*, 256> m_CatalogueItems;
    std::vector<SPPOperator> m_CatalogueOperators;
    // Sized with the catalogue; an entry's pPage is null until its panel is built.
    std::vector<SPanelWidgets> m_Panels;
    // Set by the first copy into the geometry clipboard: paste buttons of panels built later start enabled.
    bool m_bGeometryClipboardFilled = false;
    bool m_bBuildingPanel = false;
    QHash<quint32, int> m_EntryByHash;
    QStringList m_FoldedNames;   // case-folded display names, index-aligned with the catalogue
    QHash<const QListWidgetItem*, QPair<int, int>> m_FilterItemInfo;   // filter-list item: entry, category
    std::shared_ptr<COperatorCatalogue> m_pCatalogue;
    float m_GeometryClipboard[32][8] = {};
    float m_StructureTypes[11][4] = {};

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

    // Film types.
    QGroupBox* m_pFilmTypGroupBox = nullptr;
    QPushButton* m_pFilmTypResetButton = nullptr;
    QPushButton* m_pFilmTypBrowserButton = nullptr;
    GUI::CComboBox* m_pFilmTypComboBox = nullptr;
    QPushButton* m_pFilmTypPreButton = nullptr;
    QPushButton* m_pFilmTypPostButton = nullptr;
    HDRSlider* m_pFilmTypIntensitySlider = nullptr;
    HDRSlider* m_pFilmTypGrainingSlider = nullptr;
    // Grey conversion.
    QGroupBox* m_pGreyConversionGroupBox = nullptr;
    QPushButton* m_pGreyColorSpaceBrowserButton = nullptr;
    QPushButton* m_pGreyColorSpace1 = nullptr;
    QPushButton* m_pGreyColorSpace2 = nullptr;
    QPushButton* m_pGreyColorSpace3 = nullptr;
    QPushButton* m_pGreyColorSpace4 = nullptr;
    QPushButton* m_pColorSpectrumResetButton = nullptr;
    QPushButton* m_pColorSpectrum = nullptr;
    HDRSlider* m_pColorSpectrumSliderRed = nullptr;
    HDRSlider* m_pColorSpectrumSliderOrange = nullptr;
    HDRSlider* m_pColorSpectrumSliderYellow = nullptr;
    HDRSlider* m_pColorSpectrumSliderGreen = nullptr;
    HDRSlider* m_pColorSpectrumSliderCyan = nullptr;
    HDRSlider* m_pColorSpectrumSliderBlue = nullptr;
    HDRSlider* m_pColorSpectrumSliderPurple = nullptr;
    HDRSlider* m_pColorSpectrumSliderMagenta = nullptr;
    QLabel* m_pColorFilterLabel = nullptr;
    QPushButton* m_pColorFilterResetButton = nullptr;
    QPushButton* m_pColorFilterButtons[8] = {};   // white, red, orange, yellow, green, cyan, blue, violet
    HDRSlider* m_pGreyScaleColorSlider = nullptr;
    HDRSlider* m_pGreyScaleIntensitySlider = nullptr;
    // Colour tones.
    QGroupBox* m_pColorTonesGroupBox = nullptr;
    QPushButton* m_pColorTonesResetButton = nullptr;
    QPushButton* m_pColorTonesButtons[8] = {};
    HDRSlider* m_pColorTonesOpacitySlider = nullptr;
    HDRSlider* m_pColorTonesSaturationSlider = nullptr;
    HDRSlider* m_pColorTonesAngleSlider = nullptr;
    // Film grain.
    QGroupBox* m_pGrainGroupBox = nullptr;
    QPushButton* m_pGrainAnalogResetButton = nullptr;
    QPushButton* m_pGrainAnalogButton = nullptr;
    QPushButton* m_pGrainAnalogRandomButton = nullptr;
    float m_pGrainAnalogRandomValue = 0.5f;
    QLabel* m_pGrainAnalogFormLabel = nullptr;
    QPushButton* m_pGrainAnalogFormButtons[6] = {};
    HDRSlider* m_pGrainAnalogISOSlider = nullptr;
    HDRSlider* m_pGrainAnalogSizeSlider = nullptr;
    QLabel* m_pGrainAnalogMaskLabel = nullptr;
    QPushButton* m_pGrainAnalogMaskButtons[4] = {};
    QPushButton* m_pGrainFraktalResetButton = nullptr;
    QPushButton* m_pGrainFraktalButton = nullptr;
    QPushButton* m_pGrainFraktalRandomButton = nullptr;
    float m_pGrainFraktalRandomValue = 0.5f;
    HDRSlider* m_pGrainFraktalISOSlider = nullptr;
    HDRSlider* m_pGrainFraktalIterationSlider = nullptr;
    // Optimiser.
    SOptimizerEntry m_Optimizers[kOptimizerCorrectionCount];
    QGroupBox* m_pOptimizerGroupBox = nullptr;
    QPushButton* m_pOptimizeTypBrowserButton = nullptr;
    GUI::CComboBox* m_pOptimizeTypComboBox = nullptr;
    QPushButton* m_pOptimizeResetButton = nullptr;
    QPushButton* m_pOptimizeAllActiveButton = nullptr;
    QPushButton* m_pOptimizeAllInActiveButton = nullptr;
    HDRSlider* m_pOptimizeOpacitySlider = nullptr;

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
    _QListWidget* m_pStackList = nullptr;
    QList<bool> m_StackCheckStates;
    QPushButton* m_pStackButtons[4] = {};
    QCheckBox* m_pPanoramaCheckBox = nullptr;
    QPushButton* m_pRadiusButton = nullptr;
    QPushButton* m_pCopyToOriginalButton = nullptr;
    // Raised by every change of the stack's rows, order or binding; a playback ends when it moves.
    quint64 m_uiStackGeneration = 0;
    bool m_bRecalculationQueued = false;

    // Modes, information assistant, corrections and local adjustments.
    QPushButton* m_pFinishModeButton = nullptr;
    QPushButton* m_pExpertModeButton = nullptr;
    struct SInfoRow
    {
        QPushButton* pIcon = nullptr;
        QLabel* pLabel = nullptr;
        QPushButton* pClear = nullptr;
    };
    QGroupBox* m_pInfoGroupBox = nullptr;
    SInfoRow m_InfoRows[kInfoRows];
    QLabel* m_pInfoNothingLabel = nullptr;
    QLabel* m_pInfoFailureIcon = nullptr;
    QLabel* m_pInfoFailureLabel = nullptr;
    QGroupBox* m_pStencilGroupBox = nullptr;
    QPushButton* m_pStencilOpenButton = nullptr;
    QPushButton* m_pStencilActiveButton = nullptr;
    QGroupBox* m_pSelectivePainterGroupBox = nullptr;
    QPushButton* m_pSelectivePainterOptimizerButton = nullptr;
    QPushButton* m_pSelectivePainterOpenButton = nullptr;
    QPushButton* m_pSelectivePainterActiveButton = nullptr;
    QString m_sHelpText;
    QString m_sUserFolder;

    CPostProcessing* m_pPostProcessing = nullptr;
    std::unique_ptr<SFilmTypeTable> m_pFilmTypes;
    HDRSlider* m_pIntensitySlider = nullptr;
};

// The process-wide post-processing dock: set in the first step of its construction, null again after its
// destructor.
extern HDRPostProcessingDockWidget* g_pPostProcessingDock;
