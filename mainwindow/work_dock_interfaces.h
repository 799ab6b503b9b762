#pragma once

// What the main window asks of the HDR operator dock, the exposure series dock and the RAW loading options
// window. Their own classes come later; each implements its interface, and the window finds it on the dock
// it holds (a dock without the interface is treated as absent).

#include <QString>

class CExposureSeries;
class QDialog;

class IHdrOperatorDock
{
public:
    virtual ~IHdrOperatorDock() = default;
    // The chosen operator's kernel key and its parameter block (11 rows of 256 values).
    virtual QString CurrentOperatorKernel() const = 0;
    virtual float CurrentParameter(int row, int index) const = 0;
    // Takes the de-ghosting settings of the RAW loading options window.
    virtual void SyncDeGhostControls() = 0;
    virtual void UpdateDynamicsLabel() = 0;
    virtual void ApplyToolTipStyle() = 0;
    virtual void ApplyButtonStyles() = 0;
    // The "HDR-Dynamik" slider by relative value 0..1; the set moves it without signals. A dock without that
    // slider answers -1 and ignores the set.
    virtual float DynamicsValueRel() const { return -1.0f; }
    virtual void SetDynamicsValueRel(float value) { (void)value; }
    // The relative position 0..1 of the "Kompression" slider; a dock without it answers 0.5.
    virtual float CompressionValueRel() const { return 0.5f; }
    // What the project reset puts back: the fusion preset combo box to its entry 3 (which applies that
    // preset), and the two depth-map sliders to their defaults with the depth-map check box unchecked.
    virtual void ResetSmoothing() = 0;
    virtual void ResetDepthMap() = 0;
    // Keeps the name of the application that handed images over and shows its export buttons.
    virtual void SetImportApplication(const QString& application, const QString& pluginType) = 0;
};

class IExposureDock
{
public:
    virtual ~IExposureDock() = default;
    // Shows the series' exposures (null: none); refreshOnly refreshes the group box instead of a rebuild.
    virtual void SetExposureSeries(CExposureSeries* series, bool refreshOnly) = 0;
    virtual void resetLabelHighlights() = 0;
    virtual void ResetPresetToIndex(int index) = 0;
    virtual void ResetDisplayToggle(CExposureSeries* series) = 0;
    virtual void ScrollToTop() = 0;
    // The index of the weight preset in force; a dock without weight presets answers -1.
    virtual int WeightPresetIndex() const { return -1; }
};

class IRawLoadOptionsWindow
{
public:
    virtual ~IRawLoadOptionsWindow() = default;
    virtual QDialog* dialog() = 0;
    virtual bool isShowAgainChecked() const = 0;
    // Whether the last modal run was confirmed.
    virtual bool isConfirmed() const = 0;
    // The alignment group and its three boxes, the optimise and de-ghost groups.
    virtual bool isAlignmentGroupChecked() const = 0;
    virtual bool isAnyAlignmentBoxChecked() const = 0;
    virtual bool isOptimizeGroupChecked() const = 0;
    virtual bool isDeGhostGroupChecked() const = 0;
    // Every loading option back to its default (the reset of the calculation settings).
    virtual void ResetToDefaults() = 0;
};
