#pragma once

// The panel of one exposure in the exposure series dock: a colour and a weight-map thumbnail, the "Master"
// mark, a "Synthetisch" check box, a delete button and the global-weight and exposure-value sliders. The
// check box in the title switches the exposure on and off for the fusion. User actions leave as signals that
// carry the exposure; the dock connects them to the main window, which changes the series and recalculates.
// The panel does not own the exposure: whoever frees it first empties the panel (SetExposure(nullptr, ...)).
// GUI thread only.

#include <QGroupBox>

class CExposure;
class HDRExposureDockWidget;
class HDRExposureLabel;
class HDRSlider;
class QCheckBox;
class QLabel;
class QPushButton;

class HDRExposureGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    // dock: the dock that owns the panel, asked for the panel's place in the series (none: no place).
    explicit HDRExposureGroupBox(QWidget* parent = nullptr, HDRExposureDockWidget* dock = nullptr);
    ~HDRExposureGroupBox() override;

    // Shows exposure (null empties the panel); thumbnailsOnly renews only the two thumbnails of a non-null
    // exposure and leaves everything else as it is.
    void SetExposure(CExposure* exposure, bool thumbnailsOnly);
    void SetLabelHighlights(bool colour, bool weightmap);

    CExposure* Exposure() const { return m_pExposure; }
    // Whether the thumbnail last clicked was plain before the click, i.e. its picture is being displayed.
    bool DisplayToggle() const { return m_bDisplayToggle; }
    void SetDisplayToggle(bool on) { m_bDisplayToggle = on; }

    // The parts, for the dock and for owners that look at them.
    QLabel* MasterLabel() const { return m_pMasterLabel; }
    QCheckBox* SyntheticCheckBox() const { return m_pSyntheticCheckBox; }
    QPushButton* DeleteButton() const { return m_pDeleteButton; }
    HDRExposureLabel* ColourLabel() const { return m_pColourLabel; }
    HDRExposureLabel* WeightmapLabel() const { return m_pWeightmapLabel; }
    HDRSlider* WeightSlider() const { return m_pWeightSlider; }
    HDRSlider* ExposureValueSlider() const { return m_pExposureValueSlider; }
    QWidget* Spacer() const { return m_pSpacer; }

signals:
    void activateExposure(CExposure* exposure, bool active);
    void syntheticExposure(CExposure* exposure);
    void deleteExposure(CExposure* exposure);
    void displayExposureColour(CExposure* exposure);
    void displayExposureWeightmap(CExposure* exposure);
    void selectWeightColor();
    // The sliders' relative positions 0..1 (0.5 is the neutral exposure value).
    void globalWeightChanged(CExposure* exposure, float weight);
    void synExposureValueChanged(CExposure* exposure, float value);

public slots:
    void activateClicked(bool checked);
    void setMasterClicked();
    void syntheticClicked();
    void deleteClicked();
    void labelClicked();
    // Move the exposure one place up or down in the series (the dock offers no buttons for them).
    void upButtonClicked();
    void downButtonClicked();
    void sliderWeightValueChanged();
    void sliderSynExposureValueChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setThumbnails(CExposure* exposure);

    CExposure* m_pExposure = nullptr;   // not owned; null while the panel is empty
    QLabel* m_pMasterLabel = nullptr;
    QCheckBox* m_pSyntheticCheckBox = nullptr;
    QPushButton* m_pDeleteButton = nullptr;
    HDRExposureLabel* m_pColourLabel = nullptr;
    HDRExposureLabel* m_pWeightmapLabel = nullptr;
    HDRSlider* m_pWeightSlider = nullptr;
    HDRSlider* m_pExposureValueSlider = nullptr;
    QWidget* m_pSpacer = nullptr;
    bool m_bDisplayToggle = false;
    bool m_bStyled = false;   // the style of the first show is applied
    HDRExposureDockWidget* m_pDock = nullptr;
};
