#pragma once

// The RAW loading options window: scaling, colour space, white balance and RAW decoding options that apply
// while images are loaded, plus the image type and the denoise, exposure optimisation, alignment and
// de-ghost groups. Those five are built complete and kept hidden, yet hold state: the defaults, rawdev.ini
// and the HDR operator dock set them, and the loading code reads them.
//
// One window per process, made by the main window at start and kept to the end; it is the store of the
// loading options. It hands them out as a value (snapshot(), RawLoadOptionsProvider) for the loaders,
// keeps them in rawdev.ini in the per-user folder (written on every close, read once at construction) and
// keeps its de-ghost controls equal to those of the HDR operator dock in both directions. Each control's
// object name is its member name, which is also its key in rawdev.ini. GUI thread only.

#include "common/raw_load_options.h"
#include "foundation/dialogs/hdr_info_dialog.h"
#include "mainwindow/work_dock_interfaces.h"

#include <QString>

#include <array>

class HDRSlider;
class HDRWhiteBalanceLabel;
class HDRWhiteBalanceSpinBox;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QShowEvent;
namespace GUI { class CComboBox; }

class HDRRAWDevelopmentWindow : public HDRInfoDialog, public IRawLoadOptionsWindow, public RawLoadOptionsProvider
{
    Q_OBJECT
    // The dock copies the de-ghost controls both ways (SyncDeGhostControls there, SyncDeGhostOptions here).
    friend class HDROperatorDockWidget;

public:
    // Builds the window with its defaults, then reads rawdev.ini over them.
    explicit HDRRAWDevelopmentWindow(QWidget* parent = nullptr);
    ~HDRRAWDevelopmentWindow() override;

    // The one window of the process: null before its construction has set it and from the start of its
    // destruction.
    static HDRRAWDevelopmentWindow* Instance();

    // 1..9 for the first checked image-type button, 0 for none.
    int GetImageType() const override;
    // 0 normal, 1 high, 2 ultra: the last checked of the three buttons wins; 1 when none is checked.
    int GetDenoiseQuality() const;
    // 0 fast .. 4 ultra plus: the last checked of the five buttons wins; 1 when none is checked.
    int GetAlignQuality() const;

    // The checked states of the colour space, RAW options, white balance, denoise, optimisation, alignment
    // and de-ghost groups: remembered, put back as remembered, all switched off.
    void SaveGroupStates() override;
    void RestoreGroupStates() override;
    void UncheckGroups() override;

    // Copies the HDR operator dock's six de-ghost controls into this window; nothing without a dock.
    void SyncDeGhostOptions() override;
    // The defaults, at once in rawdev.ini and in the dock's de-ghost controls.
    void ResetToDefaults() override;

    // rawdev.ini is name + ".ini" in the per-user folder; name must be a plain file name (no "/", no ".."),
    // else nothing happens but one log line. Writing also hands the MTB size to the engine; a failed write
    // is logged, never shown. Reading takes what the file holds over the controls (a missing file or key,
    // an index outside its combo box or a non-finite number leaves the control as it is), then hands the MTB
    // size to the engine and applies the rule of the de-ghost method box.
    void WriteSettings(const QString& name);
    void ReadSettings(const QString& name);

    // The controls as a value, for the loaders and conversions.
    RawLoadOptions snapshot() const override;

    QDialog* dialog() override { return this; }
    bool isShowAgainChecked() const override;
    bool isConfirmed() const override { return m_bConfirmed; }
    bool isAlignmentGroupChecked() const override;
    bool isAnyAlignmentBoxChecked() const override;
    bool isOptimizeGroupChecked() const override;
    bool isDeGhostGroupChecked() const override;

    // The chosen colour temperature in kelvin, -1 for automatic white balance (the image is measured).
    float WhiteBalanceTemperature() const { return m_fWhiteBalanceTemperature; }
    // Draws the colour bar with its marker at kelvin and keeps kelvin as the chosen temperature (exactly -1
    // for any negative value: automatic, no marker). The only place that changes the temperature.
    void UpdateWhiteBalanceBar(float kelvin);
    // A light-source row of the white-balance list, not yet in a list: the text, and kelvin as an int in
    // the user-data role.
    static QListWidgetItem* CreateWhiteBalanceItem(const QString& text, int kelvin);

signals:
    void closed();

    // The slots keep their order: their meta-object indices are the window's published slot list.
public slots:
    void whiteBalanceSelected(int row);
    void whiteBalanceSelected(float kelvin);
    void whiteBalanceSpinboxUpdated();
    void whiteBalanceSpinboxChanged();
    void alignmentAlgorithmSelected();
    void confirmClicked();
    void defaultClicked();
    void imageTypeClicked();
    void deGhostLocalClicked();
    void denoiseQualityClicked();
    void alignQualityClicked();
    // Every way of closing ends here: the info dock's text back, rawdev.ini written, the dock's de-ghost
    // controls synchronised, closed() emitted.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateImageTypeGroup(QLayout* row);
    QLayout* CreateLeftColumn();
    QLayout* CreateRightColumn();
    void CreateScaleGroup();
    void CreateColorspaceGroup();
    void CreateWhiteBalanceGroup();
    // The light-source list, the kelvin spin box with the range ends and the colour bar of barWidth.
    void CreateWhiteBalancePicker(QLayout* column, int barWidth);
    void ConnectWhiteBalanceControls();
    // Every tooltip of the window: the translated text as a small heading.
    static QString ToolTip(const QString& text);
    void CreateRAWOptionsGroup();
    void CreateDenoiseGroup();
    void CreateOptimizeGroup();
    void CreateAlignmentGroup();
    void CreateDeGhostGroup();
    QLayout* CreateBottomRow();
    // The seven groups whose checked states SaveGroupStates keeps, in that order, with their flags.
    std::array<std::pair<QGroupBox*, bool*>, 7> StoredGroups();
    // The de-ghost method box can be chosen only while de-ghosting and local de-ghosting are both on.
    void UpdateDeGhostLocalState();
    // Gives the engine the MTB size of the MTB combo box: index 0, 1, 2 as size 2, 4, 6.
    void PushMTBSize();
    // The controls rawdev.ini stores, in the file's order; each one's object name is its key.
    std::array<QWidget*, 52> StoredControls() const;

    QGroupBox* m_pScaleGroupBox = nullptr;
    QDoubleSpinBox* m_pScaleSpinBox = nullptr;
    GUI::CComboBox* m_pScaleComboBox = nullptr;
    bool m_bColorspaceGroupState = false;
    QGroupBox* m_pColorspaceGroupBox = nullptr;
    GUI::CComboBox* m_pColorspaceComboBox = nullptr;
    bool m_bRAWOptionsGroupState = false;
    QGroupBox* m_pRAWOptionsGroupBox = nullptr;
    QCheckBox* m_pRAWNormalizeCheckBox = nullptr;
    QCheckBox* m_pRAWOptimizeCheckBox = nullptr;
    QCheckBox* m_pOrientationCheckBox = nullptr;
    QCheckBox* m_pRAWjpgprvlumCheckBox = nullptr;
    bool m_bWhiteBalanceGroupState = false;
    QGroupBox* m_pWhiteBalanceGroupBox = nullptr;
    QListWidget* m_pWhiteBalanceListWidget = nullptr;
    QLabel* m_pWhiteBalanceMinLabel = nullptr;
    QLabel* m_pWhiteBalanceTextLabel = nullptr;
    HDRWhiteBalanceSpinBox* m_pWhiteBalanceSpinBox = nullptr;
    QLabel* m_pWhiteBalanceMaxLabel = nullptr;
    HDRWhiteBalanceLabel* m_pWhiteBalanceLabel = nullptr;
    float m_fWhiteBalanceTemperature = -1.0f;   // kelvin; -1 means automatic (the image is measured)
    bool m_bDenoiseGroupState = false;
    QGroupBox* m_pDenoiseGroupBox = nullptr;
    QPushButton* m_pDenoiseQualityButton1 = nullptr;
    QPushButton* m_pDenoiseQualityButton2 = nullptr;
    QPushButton* m_pDenoiseQualityButton3 = nullptr;
    HDRSlider* m_pDenoiseSlider = nullptr;
    QCheckBox* m_pDenoiseDarkCheckBox = nullptr;
    QCheckBox* m_pDenoiseHotPixelCheckBox = nullptr;
    bool m_bOptimizeGroupState = false;
    QGroupBox* m_pOptimizeGroupBox = nullptr;
    QCheckBox* m_pOptimizeExposureCheckBox = nullptr;
    QCheckBox* m_pOptimizeDarkGreyCheckBox = nullptr;
    QCheckBox* m_pOptimizeLightsCheckBox = nullptr;
    QCheckBox* m_pOptimizeUseSensorDataCheckBox = nullptr;
    bool m_bAlignmentGroupState = false;
    QGroupBox* m_pAlignmentGroupBox = nullptr;
    QPushButton* m_pAlignmentQualityButton1 = nullptr;
    QPushButton* m_pAlignmentQualityButton2 = nullptr;
    QPushButton* m_pAlignmentQualityButton3 = nullptr;
    QPushButton* m_pAlignmentQualityButton4 = nullptr;
    QPushButton* m_pAlignmentQualityButton5 = nullptr;
    GUI::CComboBox* m_pAlignmentMTBsizeComboBox = nullptr;
    QCheckBox* m_pAlignmentDisplacementCheckBox = nullptr;
    QCheckBox* m_pAlignmentRotateCheckBox = nullptr;
    QCheckBox* m_pAlignmentZoomCheckBox = nullptr;
    QCheckBox* m_pAlignmentDetailCheckBox = nullptr;
    QCheckBox* m_pAlignmentMicroDetailsCheckBox = nullptr;
    HDRSlider* m_pAlignmentSearchRadiusSlider = nullptr;
    HDRSlider* m_pAlignmentAccuracySlider = nullptr;
    QCheckBox* m_pAlignmentAlignGeneticCheckBox = nullptr;
    QCheckBox* m_pAlignmentAutoCropCheckBox = nullptr;
    GUI::CComboBox* m_pAlignmentReduceArtifactsComboBox = nullptr;
    bool m_bDeGhostGroupState = false;
    QGroupBox* m_pDeGhostGroupBox = nullptr;
    QCheckBox* m_pDeGhostLocalCheckBox = nullptr;
    GUI::CComboBox* m_pDeGhostLocalComboBox = nullptr;
    HDRSlider* m_pDeGhostBlendSlider = nullptr;
    HDRSlider* m_pDeGhostSlider = nullptr;
    QCheckBox* m_pDeGhostPanoramaCheckBox = nullptr;
    QPushButton* m_pContinueButton = nullptr;
    QPushButton* m_pDefaultButton = nullptr;
    QGroupBox* m_pImageTypeGroupBox = nullptr;
    std::array<QPushButton*, 9> m_pImageTypeButtons{};
    QCheckBox* m_pShowAgainCheckBox = nullptr;
    bool m_bConfirmed = false;
};
