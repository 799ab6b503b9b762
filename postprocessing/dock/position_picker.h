#pragma once

// The parameter widget for every operator parameter that is neither a slider nor a combo box: a position
// in the image, a line, three points, a six-point curve, a colour on the colour wheel, or the hidden store
// of an operator's geometry sets. The value is a table of 128 (x, y) points, the 256 floats of one
// parameter slot. A small label shows the value over the image (or the colour wheel); the user drags its
// points. Position and colour can also be picked in the central image, during which the picker captures
// the application's input.

#include "foundation/gui/global_state.h"

#include <QLabel>
#include <QWidget>

class CPostProcessing;
class QComboBox;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QPushButton;

using f32 = float;

// Draws the preview of a picker into out (ARGB32, width x height, rows width pixels apart): source image
// (RGB48) or null, fill colour (16-bit channels), switches (non-zero on) for fill, show image, position
// marker, line, triangle, curve, colour marker, then marker kind, curve kind and diagonal. 0 on success.
using CurvePreviewRenderer = int (*)(int sourceWidth, int sourceHeight, const unsigned short* source, int width,
                                     int height, unsigned int* out, float* points, unsigned short fillRed,
                                     unsigned short fillGreen, unsigned short fillBlue, int fill, int showImage,
                                     int positionMarker, int line, int triangle, int curve, int colourMarker,
                                     int markerKind, int curveKind, int diagonal);

// Registers the process-wide preview renderer; a null pointer removes it. Without one the preview is the
// plain background. GUI thread.
void SetCurvePreviewRenderer(CurvePreviewRenderer renderer);

// The preview label: reports mouse presses, releases and moves as positions relative to its size (0..1).
class HDRPositionPickerLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HDRPositionPickerLabel(QWidget* parent = nullptr);

signals:
    void mouseMove(f32 x, f32 y);
    void mouseDrag(f32 x, f32 y);
    void mousePress(f32 x, f32 y);
    void mouseRelease(f32 x, f32 y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Relative(const QPointF& position, float* x, float* y) const;
};

class HDRPositionPicker : public QWidget, public IGlobalStateReceiver
{
    Q_OBJECT

public:
    enum Type { Position = 0, Line = 1, ThreePoints = 2, Curve = 3, Colour = 4, GeometryStore = 5 };
    static constexpr int kPoints = 128;
    static constexpr int kFloats = 256;
    static constexpr int kRecords = 32;

    HDRPositionPicker(int type, const QString& caption, QWidget* parent, int curveClass);

    void SetPostProcessing(CPostProcessing* chain) { m_pPostProcessing = chain; }
    CPostProcessing* postProcessing() const { return m_pPostProcessing; }
    void SetCurveColour(int colour) { m_iCurveColour = colour; }
    void SetMarkerStyle(int style) { m_iMarkerStyle = style; }

    // Default point k; no redraw.
    void SetPoint(float x, float y, int k);
    // Colour type: the default colour from channels 0..1.
    void SetColourFromFloats(float r, float g, float b);
    // Colour type: the current colour from channels 0..1.
    void SetColour(float r, float g, float b);
    // Current point k (the colour type takes the wheel colour at (x, y)); no redraw, no signal.
    void SetPosition(float x, float y, int k);
    // Points 4r..4r+3 of record r (0..31); other records are ignored.
    void SetPoints(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, int record);
    // Floats 8r..8r+7 of the current table into the non-null pointers.
    void GetPointRecord(int record, float* p0, float* p1, float* p2, float* p3, float* p4, float* p5, float* p6,
                        float* p7) const;
    void GetPoint(float* x, float* y, int k) const;
    // Restores the default table into the current one; redraws when asked.
    void LoadPoints(bool redraw);
    void CopyCurrentTable(float* destination) const;
    void CopyDefaultTable(float* destination) const;
    void UpdateRanges();
    void UpdatePreview();
    void SetSpinBoxesVisible(bool visible);
    void EmitValueUpdated() { emit valueUpdated(); }

    // Curves: shows the combo of the class and selects index in it; every type stores class and index and
    // copies the current table into the default one.
    void SetCurvePreset(int curveClass, int index);
    // Curves: selects, without signals, the preset that matches the current points (custom when none).
    void SyncFromOperator();
    void SaveSplineFile(const QString& path);
    void LoadSplineFile(const QString& path);

    // Channels 0..255.
    void SetColourRGB(int r, int g, int b);
    void SetDefaultColourRGB(int r, int g, int b);

    // IGlobalStateReceiver
    void EnterState() override;
    void LeaveState() override;
    bool FilterEvent(QObject* watched, QEvent* event) override;

    int type() const { return m_iType; }
    int curveClass() const { return m_iCurveClass; }
    int curvePresetIndex() const { return m_iCurvePreset; }
    int hoveredPoint() const { return m_iHovered; }
    const float* currentTable() const { return m_fCurrent; }

    // The parts, for the panels and tests.
    QLabel* captionLabel() const { return m_pCaption; }
    QStackedWidget* controlArea() const { return m_pStack; }
    QWidget* firstPage() const { return m_pFirstPage; }
    QToolButton* pipetteButton() const { return m_pPipette; }
    QToolButton* positionButton() const { return m_pPositionButton; }
    QLabel* coordinateLabel(int i) const { return m_pCoordLabel[i]; }
    QSpinBox* spinBox(int i) const { return m_pSpin[i]; }
    QComboBox* gradationCombo() const { return m_pGradationCombo; }
    QComboBox* effectCombo() const { return m_pEffectCombo; }
    QPushButton* toClipboardButton() const { return m_pToClipboard; }
    QPushButton* fromClipboardButton() const { return m_pFromClipboard; }
    QPushButton* saveButton() const { return m_pSave; }
    QPushButton* loadButton() const { return m_pLoad; }
    HDRPositionPickerLabel* previewLabel() const { return m_pLabel; }

signals:
    void valueUpdated();

public slots:
    void spinboxEditingFinished();
    void comboBoxIndexChanged(int index);
    void mouseMove(f32 x, f32 y);
    void mouseDrag(f32 x, f32 y);
    void mousePress(f32 x, f32 y);
    void mouseRelease(f32 x, f32 y);
    void pipetteButtonClicked();
    void OnPositionButtonClicked();
    void toClipboardButtonClicked();
    void fromClipboardButtonClicked();
    void saveButtonClicked();
    void loadButtonClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ApplyType(int type);
    void ConstrainPoint(float* x, float* y, int k) const;
    void MovePoint(float x, float y, int k);
    void SetCombosToCustom();
    void PickButtonClicked(QToolButton* button, bool* underMouse);

    int m_iType = -1;
    float m_fCurrent[kFloats] = {};
    float m_fDefault[kFloats] = {};
    int m_iCurveClass = 0;
    int m_iCurvePreset = 1;
    int m_iCurveColour = 0;
    int m_iMarkerStyle = 0;
    int m_iHovered = -1;
    CPostProcessing* m_pPostProcessing = nullptr;

    QLabel* m_pCaption = nullptr;
    QStackedWidget* m_pStack = nullptr;
    QToolButton* m_pPipette = nullptr;
    QToolButton* m_pPositionButton = nullptr;
    QLabel* m_pCoordLabel[3] = {};
    QSpinBox* m_pSpin[3] = {};
    QComboBox* m_pGradationCombo = nullptr;
    QComboBox* m_pEffectCombo = nullptr;
    QPushButton* m_pToClipboard = nullptr;
    QPushButton* m_pFromClipboard = nullptr;
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pLoad = nullptr;
    HDRPositionPickerLabel* m_pLabel = nullptr;
    QWidget* m_pFirstPage = nullptr;

    bool m_bPicked = false;
    bool m_bPipetteUnderMouse = false;
    bool m_bPositionUnderMouse = false;
    bool m_bShownOnce = false;
};
