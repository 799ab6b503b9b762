#pragma once

// The HDR operator dock: how the exposure series is fused. It shows a fusion preset; behind it stand the
// fusion methods read from the compiled-in list ":/operators/HDROperators.xml" (one page of parameter sliders
// per method), the smoothing shortcut, the fusion-method and fusion-sum buttons and the de-ghost, depth-map
// and dynamics groups. Those are built complete and kept hidden, yet hold state: the calculation reads the
// kernel key and parameter block, the project file stores them.
//
// One dock per process, made by the main window and reachable through Instance(). It asks for a
// recalculation with operatorUpdated() (the fusion choice changed) and operatorUpdatedForced() (a change the
// series' own state does not show). GUI thread only, except CompressionValueRel(), DynamicsValueRel() and
// Instance(), which any thread may call.

#include "foundation/dialogs/hdr_dock_widget.h"
#include "hdr_operator_resource.h"
#include "mainwindow/work_dock_interfaces.h"
#include "model/project_participant.h"

#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

class HDRSlider;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class _QLabel;
class _QListWidgetWithContextMenu;
namespace GUI { class CComboBox; }

class HDROperatorDockWidget : public HDRDockWidget, public IProject, public IHdrOperatorDock
{
    Q_OBJECT
    // The RAW loading options window copies the de-ghost controls both ways.
    friend class HDRRAWDevelopmentWindow;

public:
    HDROperatorDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // The dock's height with only its preset group shown.
    static constexpr int kDockHeight = 90;
    ~HDROperatorDockWidget() override;

    // The one dock of the process: null before its construction has ended and from the start of its
    // destruction.
    static HDROperatorDockWidget* Instance();
    // The operator list a dock reads at construction: the compiled-in one unless another path is set (an
    // empty path returns to it). Tests build docks from small documents with it.
    static void SetResourcePath(const QString& path);
    static QString ResourcePath();
    // Called with each new dock before its construction builds anything, so tests can watch its signals from
    // the start. An empty function removes it.
    using ConstructionHook = std::function<void(HDROperatorDockWidget& dock)>;
    static void SetConstructionHook(ConstructionHook hook);

    void GetHelpText(QString& text) override;
    // The rich-text form of every tooltip of the dock.
    static QString ToolTipForm(const QString& text);

    // The fusion choice the HDR calculation takes: the current operator's kernel key (empty without a
    // current operator) and the 11 x 256 parameter block, whose element [j][0] is the relative value of slot
    // j's slider; everything else is 0. CurrentParameters writes the caller's block and allocates nothing.
    QString CurrentOperatorKernel() const override;
    void CurrentParameters(float* block) const;
    // Element [row][index] of that block (0 outside 0..10 / 0..255).
    float CurrentParameter(int row, int index) const override;

    // Sets the preset combo to "HDR Preset Entropie weich", which applies it. The project reset and the
    // project close ask for it (ResetSmoothing is the main window's name for it).
    void ResetPreset();
    void ResetSmoothing() override { ResetPreset(); }

    // The "Kompression" slider of the dynamics group by relative value. The readers take a copy kept on the
    // GUI thread, so the HDR calculation may read it from any thread; the set moves the slider silently.
    float DynamicsValueRel() const override;
    float CompressionValueRel() const override;
    void SetDynamicsValueRel(float value) override;

    void ApplyToolTipStyle() override;
    void ApplyButtonStyles() override;
    // Takes the de-ghost settings of the RAW loading options window.
    void SyncDeGhostControls() override;
    void ResetDepthMap() override;
    void SetImportApplication(const QString& application, const QString& pluginType) override;
    // The local de-ghost method can be chosen only while de-ghosting and local de-ghosting are both on.
    void UpdateDeGhostLocalState();
    // Redraws the compression curve for the slider's value and renews the copy the readers take.
    void UpdateSigmoidCurve();
    // Sets the compression from the current result's mean luminance L to (1 - L)^power, recalculates and
    // measures again until L settles (at most ten recalculations). A high power gives a low compression.
    void OptimizeDynamics(float power);

    // The dock's part of a project ("OperatorDock/..."); the data folder is not used. A load sets the
    // controls and never asks for a recalculation.
    void SaveProject(QSettings* settings, const QString& dataFolder) override;
    void LoadProject(QSettings* settings, const QString& dataFolder) override;

    // The controls, for the main window's layout code and for tests.
    GUI::CComboBox* PresetComboBox() const { return m_pPresetComboBox; }
    _QListWidgetWithContextMenu* OperatorList() const { return m_pOperatorList; }
    GUI::CComboBox* SmoothingComboBox() const { return m_pSmoothingComboBox; }
    QGroupBox* SmoothingGroupBox() const { return m_pSmoothingGroupBox; }
    QGroupBox* ParameterGroupBox() const { return m_pParameterGroupBox; }
    QStackedWidget* ParameterStack() const { return m_pParameterStack; }
    // The slider of slot 0..10 of operator row; null where there is none.
    HDRSlider* ParameterSlider(int row, int slot) const;
    int OperatorCount() const { return int(m_iOperatorCount); }

signals:
    void operatorUpdated();
    void operatorUpdatedForced();

    // The slots keep their order: their meta-object indices are the dock's published signal and slot list.
public slots:
    void deGhostGroupBoxClicked();
    void deGhostLocalCheckBoxClicked();
    void deGhostLocalComboBoxIndexChanged(int index);
    void deGhostPanoramaCheckBoxClicked();
    void deGhostSliderValueChanged();
    void deGhostBlendSliderValueChanged();
    void deghostOptimizeButtonClicked();
    void hdrFusionButtonClicked();
    void fusionMetricComboBoxIndexChanged(int index);
    void fusionComboBoxIndexChanged(int index);
    void comboBoxIndexChanged(int index);
    void hdrFusionSumButtonClicked();

private slots:
    void operatorSelected(int row);
    void parameterSliderValueChanged();
    void depthmapSmoothSliderValueChanged();
    void depthmapErodeSliderValueChanged();
    void depthmapInvertButtonClicked();
    void depthmapSaveButtonClicked();
    void sigmoidSliderValueChanged();
    void sigmoidDarkButtonClicked();
    void sigmoidOptimalButtonClicked();
    void sigmoidBrightButtonClicked();
    void bwCheckBoxChanged();
    void itemDoubleClicked(QListWidgetItem* item);
    void listItemEntered(QListWidgetItem* item);
    void smoothingSelected(int index);
    void exportLRButtonClicked();
    void exportPSButtonClicked();
    void exportPSEButtonClicked();
    void exportCancelButtonClicked();

public:
    // Every operator's sliders to their defaults, the second operator current (the first when there is only
    // one), the compression back to its default. The main window calls it by name with the dock's signals
    // blocked; so does construction.
    Q_INVOKABLE void ResetOperators();
    // Sets the dynamics text; the main window calls it when it switches the layout or the preview mode.
    Q_INVOKABLE void UpdateDynamicsLabel() override;

private:
    void CreateExportButtons();
    void CreateMethodGroup();
    void CreateFusionSumsGroup();
    void CreatePresetGroup();
    void CreateSmoothingGroup();
    void CreateParameterGroup();
    void CreateDeGhostGroup();
    void CreateDepthmapGroup();
    void CreateDynamicsGroup();
    void ListOperators(const std::vector<SHDROperatorRecord>& operators);
    void BuildParameterPages(const std::vector<SHDROperatorRecord>& operators);

    // Whether the dock's state differs from the preset the preset combo shows.
    bool PresetDiffers() const;
    void ResetOperatorParameters(int row);
    void RefreshSmoothing();
    void SyncFusionButtons();
    // Steps shared by the operator, slider and reset slots: the preset check, the smoothing levels and the
    // recalculation request.
    void OperatorStateChanged();
    HDRSlider* CurrentSlider(int slot) const;
    // The current row's entry text; empty without a current entry.
    QString CurrentOperatorName() const;
    // Hands the six de-ghost controls to the RAW loading options window, when there is one.
    void SyncDeGhostWindow();
    // Asks the main window to run the series' de-ghosting again and recalculate.
    void RequestDeGhosting();
    void CountUse(const QString& counter);
    void ExportToImportApplication();

    QGroupBox* m_pPresetGroupBox = nullptr;
    GUI::CComboBox* m_pPresetComboBox = nullptr;
    _QListWidgetWithContextMenu* m_pOperatorList = nullptr;
    QGroupBox* m_pSmoothingGroupBox = nullptr;
    GUI::CComboBox* m_pSmoothingComboBox = nullptr;
    QGroupBox* m_pParameterGroupBox = nullptr;
    QStackedWidget* m_pParameterStack = nullptr;
    std::vector<std::array<HDRSlider*, kHDRParameterSlots>> m_pParameterSliders;
    QPushButton* m_pExportLRButton = nullptr;
    QPushButton* m_pExportPSButton = nullptr;
    QPushButton* m_pExportPSEButton = nullptr;
    QPushButton* m_pExportCancelButton = nullptr;
    QGroupBox* m_pMethodGroupBox = nullptr;
    GUI::CComboBox* m_pFusionComboBox = nullptr;
    QPushButton* m_pHDRMode1Button = nullptr;
    QPushButton* m_pHDRMode2Button = nullptr;
    _QLabel* m_pScenarioLabel = nullptr;
    GUI::CComboBox* m_pFusionMetricComboBox = nullptr;
    QGroupBox* m_pFusionSumsGroupBox = nullptr;
    QPushButton* m_pFusionSumButton1 = nullptr;
    QPushButton* m_pFusionSumButton2 = nullptr;
    QPushButton* m_pFusionSumButton3 = nullptr;
    QPushButton* m_pFusionSharpButton = nullptr;
    QGroupBox* m_pDynamicsGroupBox = nullptr;
    HDRSlider* m_pSigmoidSlider = nullptr;
    _QLabel* m_pSigmoidCurveLabel = nullptr;
    QPushButton* m_pSigmoidDarkButton = nullptr;
    QPushButton* m_pSigmoidOptimalButton = nullptr;
    QPushButton* m_pSigmoidBrightButton = nullptr;
    QLabel* m_pDynamicsLabel = nullptr;
    QGroupBox* m_pDeGhostGroupBox = nullptr;
    QCheckBox* m_pDeGhostLocalCheckBox = nullptr;
    GUI::CComboBox* m_pDeGhostLocalComboBox = nullptr;
    HDRSlider* m_pDeGhostBlendSlider = nullptr;
    HDRSlider* m_pDeGhostSlider = nullptr;
    QCheckBox* m_pDeGhostPanoramaCheckBox = nullptr;
    QGroupBox* m_pDepthmapGroupBox = nullptr;
    HDRSlider* m_pDepthmapSmoothSlider = nullptr;
    HDRSlider* m_pDepthmapErodeSlider = nullptr;
    QPushButton* m_pDepthmapInvertButton = nullptr;
    QPushButton* m_pDepthmapSaveButton = nullptr;
    unsigned int m_iOperatorCount = 0;

    // The compression slider's relative value as the GUI thread last drew it; what other threads read.
    std::atomic<float> m_fCompressionRel{0.5f};
    // True while OptimizeDynamics runs.
    bool m_bOptimizingDynamics = false;
};
