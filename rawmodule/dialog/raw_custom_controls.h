#pragma once

// The three compound controls of the RAW controls panel: the white-balance colour picker (item 4), the rotate
// picker (item 68) and the grid control (item 64). The preview image does the picking and the drawing; these
// hold the switches and values and pass picked results into the development values.
//
// A pick started by a picker's own button is announced to the panel; a pick state the panel sends back (or
// one the preview or Escape ended) only moves the button, so the state never circles between the two.

#include "raw_value_controls.h"

#include <QColor>
#include <QSize>

class QLabel;
class QPixmap;

namespace GUI {
class CPushButton;
}

// Pen width of the picked horizon line: 3 on a screen larger than 1920 x 1080 in both directions, else 1.
int RawLineWidthFor(const QSize& screen);

class CRawModuleCustomControl : public CRawModuleControl<QWidget, SRawModuleCustomControlDesc>
{
    Q_OBJECT
public:
    CRawModuleCustomControl(CRawModuleControls* pParent, int iGroup, const SRawModuleCustomControlDesc& desc);

    // Back to the state of a fresh opening of the dialog.
    virtual void ResetState() {}
    // Shows the current state and values.
    virtual void UpdateState() {}
};

class CRawModuleColorPicker : public CRawModuleCustomControl
{
    Q_OBJECT
public:
    CRawModuleColorPicker(CRawModuleControls* pParent, int iGroup, const SRawModuleCustomControlDesc& desc);
    ~CRawModuleColorPicker() override;

    void UpdateState() override;

    CRawModuleControls* m_pControls = nullptr;
    GUI::CPushButton* m_pPipetteButton = nullptr;
    GUI::CPushButton* m_pResetButton = nullptr;
    QLabel* m_pColorLabel = nullptr;
    QPixmap* m_pColorPixmap = nullptr;
    QColor m_Color;

signals:
    void SigControlUpdate();
    void SigPickColor(bool bState);

private slots:
    void OnControlUpdated();
    void OnPickColor(bool bState);
    void OnSetColor(QColor Color);
    void OnResetColor();

private:
    // The colour spin box of item 1, 2 or 3; null when the panel has none.
    GUI::CSpinBoxExt* ColorSpinBox(int iItem) const;
    void ShowColor(const QColor& color);

    // The panel relays its signals to these slots; it is the one class allowed to call them.
    friend class CRawModuleControls;
};

class CRawModuleRotatePicker : public CRawModuleCustomControl
{
    Q_OBJECT
public:
    CRawModuleRotatePicker(CRawModuleControls* pParent, int iGroup, const SRawModuleCustomControlDesc& desc);

    void ResetState() override;
    void UpdateState() override;

    bool m_bShowCircle = true;
    int m_iLineWidth = 1;
    CRawModuleControls* m_pControls = nullptr;
    GUI::CPushButton* m_pHorizonButton = nullptr;
    GUI::CPushButton* m_pCircleButton = nullptr;

signals:
    void SigUpdate(quint32 uiUpdateFlags);
    void SigControlUpdate();
    void SigPickRotate(bool bState);

private slots:
    void OnControlUpdated();
    void OnPickRotate(bool bState);
    void OnSetRotate(int iRotate);
    void OnRotateCircle(bool bState);

private:
    friend class CRawModuleControls;
};

class CRawModuleGridControl : public CRawModuleCustomControl
{
    Q_OBJECT
public:
    CRawModuleGridControl(CRawModuleControls* pParent, int iGroup, const SRawModuleCustomControlDesc& desc);

    void ResetState() override;
    void UpdateState() override;

    bool m_bGrid = false;
    float m_fGridSize = 0.5f;
    float m_fGridOpacity = 0.5f;
    QWidget* m_pControls = nullptr;
    GUI::CPushButton* m_pGridButton = nullptr;
    GUI::CSlider* m_pSizeSlider = nullptr;
    GUI::CSlider* m_pOpacitySlider = nullptr;

signals:
    void SigUpdate(quint32 uiUpdateFlags);

private slots:
    void OnGridEnable(bool bState);
    void OnGridSize();
    void OnGridOpacity();
};
