#pragma once

// The program's settings dialog and, through its controls, the settings store itself.
//
// The controls hold the live settings at all times, also while the dialog is hidden: the rest of the program
// reads them through the accessors below or asks a control directly. options.ini in the per-user folder keeps
// them between runs; an apply rewrites the whole file from the controls and hands the calculation settings to
// the engine. One object per process, created by the main window; it installs itself as the
// OptionsWindowServices instance and as g_pOptionsWindow. GUI thread only, except progressBarIndex().

#include "common/options_window_services.h"
#include "foundation/dialogs/hdr_info_dialog.h"

#include <QString>

#include <array>
#include <atomic>
#include <vector>

class HDRSlider;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
namespace GUI {
class CComboBox;
class CLineEdit;
}

class HDROptionsWindow : public HDRInfoDialog, public OptionsWindowServices
{
    Q_OBJECT
public:
    static constexpr int EditorCount = 12;
    static constexpr int FolderCount = 5;
    static constexpr int SampleRateCount = 6;

    explicit HDROptionsWindow(QWidget* parent);
    ~HDROptionsWindow() override;

    // The store.
    void LoadSettings();
    void SetDefaults(bool program, bool exportPage, bool calculation, bool fileFormats, bool automatics);
    void SetCalculationSettings(bool program, bool exportPage, bool calculation, bool fileFormats, bool automatics);
    // The path of options.ini.
    static QString SettingsFilePath();

    // Accessors. Numbers outside the fields' ranges give an empty text.
    QString DefaultPath(int n) const;
    QString EditorPath(int n) const;
    void SetSendToIndex(unsigned n) override;
    void SetLuminanceWeights(float r, float g, float b);
    QString getProjectsPath() const { return DefaultPath(0); }
    QString GetFolderSetting1() const { return DefaultPath(1); }
    QString GetFolderSetting2() const { return DefaultPath(2); }
    QString GetFolderSetting3() const override { return DefaultPath(3); }
    QString getPresetsPath() const override { return DefaultPath(4); }
    QString getCurrentEditorPath() const override { return EditorPath(m_iSendToIndex); }
    QString getExportPrefix() const override;
    QString getExportSuffix() const override;
    // The send-to and saving options the result saver reads.
    bool autoSaveImageCropWindow() const override;
    bool autoSaveImagePreviewMode() const override;
    int exportFormatIndex() const override;
    bool useOriginalPath() const override;
    int getUndoAmount() const;
    QString getExternalProgramName(int n) const;
    int sendToIndex() const { return m_iSendToIndex; }
    bool IsApplied() const { return m_bApplied; }
    void SelectCurrentLanguage();
    // The colour wheel drawn at the first luminance preview (null before it), kept until destruction.
    const unsigned int* colorWheelImage() const { return m_ColorWheelImage.empty() ? nullptr : m_ColorWheelImage.data(); }

    // OptionsWindowServices, all from the live controls.
    int progressBarIndex() const override { return m_iProgressBarIndex.load(std::memory_order_relaxed); }
    void ApplyLuminanceWeights() override;
    bool viewGammaOption() const override;
    int tiffCompressionIndex() const override;
    int pngCompressionIndex() const override;
    bool pngInterlaced() const override;
    float jpegQualityPosition() const override;
    bool jpegOptimize() const override;
    bool jpegProgressive() const override;
    bool securityQueriesEnabled() const override;
    bool autoPoiFullsize() const override;
    bool autoUndoStencil() const override;
    bool autoUndoSelectivePaint() const override;
    // What the project reset, the undo points and the image import read.
    bool resetGrainEngineOnReset() const override;
    double minimumFreeSpaceGiB() const override;
    bool autoRawDevOnImport() const override;
    bool batchAutoAddExtension() const override;
    bool batchRecursive() const override;
    bool batchAutoLoad() const override;
    bool MultithreadCompression() const override;

    // The frame.
    QTabWidget* m_pTabWidget = nullptr;
    QPushButton* m_pDefaultButton = nullptr;
    QPushButton* m_pOkButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QPushButton* m_pApplyButton = nullptr;

    // Programm page.
    std::array<QWidget*, FolderCount> m_pPathRow{};
    std::array<GUI::CLineEdit*, FolderCount> m_pPathEdit{};
    std::array<QPushButton*, FolderCount> m_pPathButton{};
    QGroupBox* m_pPathGroup = nullptr;
    QGroupBox* m_pGammaGroup = nullptr;
    QDoubleSpinBox* m_pGammaSpinBox = nullptr;
    QCheckBox* m_pGammaViewCheckBox = nullptr;
    QGroupBox* m_pLanguageGroup = nullptr;
    GUI::CComboBox* m_pLanguageComboBox = nullptr;
    QGroupBox* m_pOpenCLGroup = nullptr;
    QCheckBox* m_pOpenCLCheckBox = nullptr;
    QCheckBox* m_pToolTipsCheckBox = nullptr;
    GUI::CComboBox* m_pProgressBarComboBox = nullptr;
    HDRSlider* m_pCompressionSlider = nullptr;
    QCheckBox* m_pMultithreadCompressionCheckBox = nullptr;
    QCheckBox* m_pUndoSaveCheckBox = nullptr;
    GUI::CComboBox* m_pUndoMaxAmount = nullptr;
    QDoubleSpinBox* m_pUndoSafetyMemSpinBox = nullptr;
    QPushButton* m_pPreviewSizeOriginalButton = nullptr;   // "1:1 Pixel"
    QPushButton* m_pPreviewSizeFastButton = nullptr;       // "schnell"
    QDoubleSpinBox* m_pPreviewSizeSpinBox = nullptr;

    // Export page.
    GUI::CComboBox* m_pExportFormatComboBox = nullptr;
    QCheckBox* m_pUseOriginalPathCheckBox = nullptr;
    QLabel* m_pPrefixLabel = nullptr;
    GUI::CLineEdit* m_pPrefixEdit = nullptr;
    QLabel* m_pSuffixLabel = nullptr;
    GUI::CLineEdit* m_pSuffixEdit = nullptr;
    QLabel* m_pExampleLabel = nullptr;
    std::array<QCheckBox*, EditorCount> m_pEditorCheckBox{};
    std::array<QPushButton*, EditorCount> m_pEditorRenameButton{};
    std::array<GUI::CLineEdit*, EditorCount> m_pEditorPathEdit{};
    std::array<QPushButton*, EditorCount> m_pEditorSelectButton{};

    // Berechnung page.
    QGroupBox* m_pQualityGroup = nullptr;
    QGroupBox* m_pLuminanceGroup = nullptr;
    HDRSlider* m_pQualitySlider = nullptr;
    HDRSlider* m_pSuperquadricSlider = nullptr;
    QLabel* m_pQualityLabel = nullptr;
    std::array<QPushButton*, SampleRateCount> m_pSampleRateButton{};   // niedrig .. ultimativ
    GUI::CComboBox* m_pLuminancePresetsComboBox = nullptr;
    HDRSlider* m_pLuminanceRSlider = nullptr;
    HDRSlider* m_pLuminanceGSlider = nullptr;
    HDRSlider* m_pLuminanceBSlider = nullptr;
    QLabel* m_pLuminanceColorLabel = nullptr;
    QLabel* m_pLuminanceGrayLabel = nullptr;

    // Speicherformate page.
    std::array<QGroupBox*, 3> m_pFileFormatGroup{};
    HDRSlider* m_pFFjpgQualitySlider = nullptr;
    QCheckBox* m_pFFjpgOptimizeCheckBox = nullptr;
    QCheckBox* m_pFFjpgProgressiveCheckBox = nullptr;
    GUI::CComboBox* m_pFFtifCompressionComboBox = nullptr;
    GUI::CComboBox* m_pFFpngCompressionComboBox = nullptr;
    QCheckBox* m_pFFpngInterlaceCheckBox = nullptr;

    // Automatiken page.
    QGroupBox* m_pFirstImageGroup = nullptr;
    GUI::CComboBox* m_pAutoFirstImageComboBox = nullptr;
    QCheckBox* m_pResetGrainEngineCheckBox = nullptr;
    QCheckBox* m_pAutoSafeBoxCheckBox = nullptr;
    QCheckBox* m_pAutoInfoBoxCheckBox = nullptr;
    QCheckBox* m_pAutoUndoRAWCheckBox = nullptr;
    QCheckBox* m_pAutoUndoHDRpaintCheckBox = nullptr;
    QCheckBox* m_pAutoUndoStencilCheckBox = nullptr;
    QCheckBox* m_pAutoUndoSelectivePaintCheckBox = nullptr;
    QCheckBox* m_pAutoUndoColorModuleCheckBox = nullptr;
    QCheckBox* m_pAutoRawDevOnImportCheckBox = nullptr;
    QCheckBox* m_pAutoSaveImagePreviewModeCheckBox = nullptr;
    QCheckBox* m_pAutoSaveImageCropWindowCheckBox = nullptr;
    QCheckBox* m_pAutoPOIFullsizeCheckBox = nullptr;
    QCheckBox* m_pBatchRecsursiveCheckBox = nullptr;
    QCheckBox* m_pBatchAutoLoadCheckBox = nullptr;
    QCheckBox* m_pBatchAutoAddExtensionCheckBox = nullptr;

    // The pages in tab order.
    std::array<QWidget*, 5> m_pPage{};

public slots:
    void selectPathClicked();
    void selectExternalCheckboxClicked();
    void selectRenameExternalClicked();
    void selectExternalClicked();
    void defaultClicked();
    void confirmClicked();
    void cancelClicked();
    void applyClicked();
    void CompressionLevelChanged();
    void UndoSaveChanged();
    void previewSizeClicked();
    void sampleRateClicked();
    void qualityChanged();
    void luminancePresetSelected();
    void luminanceSliderUpdated();
    void luminanceUpdated();
    void tabChanged(int index);
    void anythingChanged();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildProgramPage();
    QWidget* BuildExportPage();
    QWidget* BuildCalculationPage();
    QWidget* BuildFileFormatPage();
    QWidget* BuildAutomaticsPage();
    // Gives every group of every page the width of the widest page, so each group reaches the page's edge.
    void FitGroupsToWidestPage();
    void BuildButtonRow(class QVBoxLayout* column);
    void SetProgressIndex(int index);
    void CheckSendToBox(int index);
    void CopyEditorNames();
    void ShowWarning(const QString& text);
    bool CalculationAvailable() const { return m_bOpenCLAvailable; }

    bool m_bApplied = false;
    int m_iSendToIndex = 0;
    std::array<QString, EditorCount> m_EditorNames;
    std::vector<unsigned int> m_ColorWheelImage;
    std::atomic<int> m_iProgressBarIndex{3};
    bool m_bOpenCLAvailable = true;
    bool m_bLoading = false;   // LoadSettings runs: the validation pass warns of nothing the user did not do
};

// The one options window; null before it is built and after it is gone.
extern HDROptionsWindow* g_pOptionsWindow;
