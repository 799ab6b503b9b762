#pragma once

// The exposure series dock: the panel of the current series' first exposure (the series holds one image),
// its title with the image count, and the weight presets that set the global weights of every exposure.
// The preset group is built but kept hidden; its choice drives every HDR calculation (WeightPresetIndex)
// and is stored in the project under "ExposureDock/Preset".
//
// The dock's parent (the main window) is also the receiver of the panel's seven exposure signals, which
// are connected by name to its slots of the same names. The rest of what the dock asks of the main window
// goes through MainWindowServices. GUI thread only.

#include "foundation/dialogs/hdr_dock_widget.h"
#include "mainwindow/work_dock_interfaces.h"
#include "model/project_participant.h"

class CExposureSeries;
class HDRExposureGroupBox;
class QGroupBox;
namespace GUI {
class CComboBox;
}

class HDRExposureDockWidget : public HDRDockWidget, public IProject, public IExposureDock
{
    Q_OBJECT
public:
    // The weight presets, in the order of the combo box; the index goes unchanged to
    // CExposureSeries::CalcGlobalHDRWeights.
    enum WeightPreset { ePresetCustom, ePresetEqual, ePresetLuminance, ePresetCongruence, ePresetLuminanceCongruence,
                        ePresetCount };

    HDRExposureDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRExposureDockWidget() override;

    void GetHelpText(QString& text) override;

    // IProject: the preset index under "ExposureDock/Preset". A load sets the stored index without
    // recalculating the weights; a missing or damaged value (not a number, outside the list) reads as 0.
    void SaveProject(QSettings* settings, const QString& dataFolder) override;
    void LoadProject(QSettings* settings, const QString& dataFolder) override;

    // Shows the series' first exposure and the image count in the title; a null or empty series empties the
    // panel. thumbnailsOnly renews only the thumbnails of the exposure the panel shows; when the series no
    // longer holds that exposure first, the panel is emptied instead, so it never keeps a freed exposure.
    void SetExposureSeries(CExposureSeries* series, bool thumbnailsOnly) override;
    // With at least one exposure in the series: the displayed picture counts as not displayed any more.
    void ResetDisplayToggle(CExposureSeries* series) override;
    void ScrollToTop() override;
    int WeightPresetIndex() const override;
    // 0 for the dock's own panel, -1 for any other.
    int GroupBoxIndex(const HDRExposureGroupBox* groupBox) const;

    HDRExposureGroupBox* GroupBox() const { return m_pExposureGroupBox; }
    GUI::CComboBox* WeightPresetComboBox() const { return m_pWeightPresetComboBox; }
    QGroupBox* WeightPresetGroup() const { return m_pWeightPresetGroup; }
    QWidget* SpacerWidget() const { return m_pSpacerWidget; }

public slots:
    void resetLabelHighlights() override;
    void invertOrder();
    void removeUnused();
    void resetAnalyseExposureSeries();
    void analyseExposureSeries();
    void selectWeightColor();
    void comboBoxIndexChanged(int index);
    void weightPresetButtonClicked();
    // Sets the preset index without recalculating anything (no change signal).
    void ResetPresetToIndex(int index) override;
    void SetWeightPresetButtonByComboBoxIndex();

private:
    void connectToReceiver(QObject* receiver);
    void showEmptySeries();

    HDRExposureGroupBox* m_pExposureGroupBox = nullptr;   // owned
    int m_iExposureGroupBoxCount = 0;                      // 1 while the panel shows an exposure
    GUI::CComboBox* m_pWeightPresetComboBox = nullptr;
    QGroupBox* m_pWeightPresetGroup = nullptr;             // built and kept hidden
    QWidget* m_pSpacerWidget = nullptr;
};
