#pragma once

// The panel of one colour layer in the colour module's layer list: a headline that is always shown (open,
// number, active, pick source colour, source and target swatches, pick target colour, remove, move up and
// down), and, while the layer is open, a tool row (invert, copy, paste, show and save the layer's mask) and a
// parameter area (the colour wheel, the source sliders and softness, the target sliders and the two contrasts,
// reset). The panel owns the layer's record and edits it; every change goes upwards as SigUpdate with the
// module's update flags (cm_update_flags.h). It never calculates an image. GUI thread only.

#include "cm_layer_data.h"

#include "gui/push_buttons.h"

#include <QString>
#include <QWidget>

class QLabel;
class QShowEvent;

namespace GUI {
class CCheckBox;
class CColorElement;
class CSlider;
}   // namespace GUI

namespace ColorModule {

class CColorControls;
class CColorImage;
class IColorModule;

// A flat section headline that takes its colours from the interface style.
class CHeadlineButton : public GUI::CPushButton
{
    Q_OBJECT
public:
    CHeadlineButton(const QString& text, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
};

// Hue, saturation and value sliders of one side of a layer: kind 0 the source, kind 1 the target (any other
// kind builds none). The hue slider works in hue units 0..1, shown as degrees 0..359.
class CColorBaseControls : public QWidget
{
    Q_OBJECT
public:
    CColorBaseControls(int kind, QWidget* parent);

    void SetHue(float hue);
    void SetHueReset(float hue);
    float GetHue() const;
    // The slider value is trunc(maximum x sat); its default likewise from the reset value.
    void SetSat(float sat);
    void SetSatReset(float sat);
    float GetSat() const;
    void SetVal(float val);
    void SetValReset(float val);
    float GetVal() const;

    GUI::CSlider* GetHueSlider() const { return m_pHue; }
    GUI::CSlider* GetSatSlider() const { return m_pSat; }
    GUI::CSlider* GetValSlider() const { return m_pVal; }

signals:
    void SigHueFinished();
    void SigSatFinished();
    void SigValFinished();

public slots:
    void OnHue();
    void OnSat();
    void OnVal();

private:
    int m_iKind = 0;
    GUI::CSlider* m_pHue = nullptr;
    GUI::CSlider* m_pSat = nullptr;
    GUI::CSlider* m_pVal = nullptr;
};

class CColorLayer : public QWidget
{
    Q_OBJECT
public:
    // A framed area of the panel in the panel's background colour.
    class CNestedAreaBaseWidget : public QWidget
    {
    public:
        explicit CNestedAreaBaseWidget(QWidget* parent);

    protected:
        void showEvent(QShowEvent* event) override;
    };

    // The panel's controls, for the list and for checks from outside.
    struct SWidgets {
        CNestedAreaBaseWidget* headlineArea = nullptr;
        CNestedAreaBaseWidget* toolArea = nullptr;
        CNestedAreaBaseWidget* parameterArea = nullptr;
        GUI::CPushButton* open = nullptr;
        QLabel* number = nullptr;
        GUI::CCheckBox* active = nullptr;
        GUI::CPushButton* pickSrc = nullptr;
        GUI::CColorElement* srcSwatch = nullptr;
        QLabel* arrow = nullptr;
        GUI::CColorElement* dstSwatch = nullptr;
        GUI::CPushButton* pickDst = nullptr;
        GUI::CPushButton* remove = nullptr;
        GUI::CPushButton* moveUp = nullptr;
        GUI::CPushButton* moveDown = nullptr;
        GUI::CPushButton* invert = nullptr;
        GUI::CPushButton* copy = nullptr;
        GUI::CPushButton* paste = nullptr;
        GUI::CPushButton* showMask = nullptr;
        GUI::CPushButton* saveMask = nullptr;
        QLabel* areaTitle = nullptr;
        CColorImage* wheel = nullptr;
        CHeadlineButton* srcHeadline = nullptr;
        CColorBaseControls* srcControls = nullptr;
        GUI::CSlider* softness = nullptr;
        CHeadlineButton* dstHeadline = nullptr;
        CColorBaseControls* dstControls = nullptr;
        GUI::CSlider* satContrast = nullptr;
        GUI::CSlider* valContrast = nullptr;
        GUI::CPushButton* reset = nullptr;
    };

    // owner: the list that numbers the layer and holds the clipboard; also the Qt parent.
    explicit CColorLayer(CColorControls* owner);
    ~CColorLayer() override;

    void UpdateControls();
    // Ends a running source or target pick.
    void StopPicking();
    void Open();
    // The current source (target) colour becomes the colour a reset slider returns to.
    void SetSrcResetValues();
    void SetDstResetValues();
    // "n." for index n - 1; a negative index means the layer's own; empty while that is negative too.
    QString GetNumberText(int index) const;

    int GetIndex() const { return m_iIndex; }
    void SetIndex(int index) { m_iIndex = index; }
    SLayerData& GetData() { return m_Data; }
    const SLayerData& GetData() const { return m_Data; }
    bool IsOpen() const { return m_bOpen; }
    bool IsPickingSrc() const { return m_bPickSrc; }
    bool IsPickingDst() const { return m_bPickDst; }
    // The dialog behind the list; null without one.
    IColorModule* Module() const;
    const SWidgets& Widgets() const { return m_W; }

signals:
    void SigUpdate(uint flags);
    void SigRemoveLayer(int index);
    void SigSaveModifiedMask();
    void SigMoveUp(int index);
    void SigMoveDown(int index);

public slots:
    void OnOpen(bool open);
    void OnPickSrcColor(bool pick);
    void OnPickDstColor(bool pick);
    void OnInvert(bool invert);
    void OnMoveUp();
    void OnMoveDown();
    void OnCopy();
    void OnPaste();
    void OnShowModifiedMask(bool show);
    void OnSaveModifiedMask();
    void OnReset();

private slots:
    void OnRemove();
    void OnLayerActive(bool active);
    void OnUpdate(uint flags);
    void OnSrcHeadline();
    void OnSrcHue();
    void OnSrcSat();
    void OnSrcVal();
    void OnSrcSoftness();
    void OnDstHeadline();
    void OnDstHue();
    void OnDstSat();
    void OnDstVal();
    void OnDstSatContrast();
    void OnDstValContrast();

private:
    void BuildHeadline();
    void BuildToolRow();
    void BuildParameterArea();
    GUI::CPushButton* MakeButton(QWidget* parent, int side, const char* icon, const QString& toolTipKey,
                                 bool checkable);
    void UpdateColorFields();
    void SetPickWidget(bool enabled);
    void CopySourceToDestination();
    // The source selection moved to (hue, sat, val), the hue widths kept; satHalf >= 0 makes the saturation
    // range symmetric with that half width, else its widths are kept too.
    void MoveSource(float hue, float sat, float val, float satHalf);

    CColorControls* m_pControls = nullptr;
    int m_iIndex = -1;
    SLayerData m_Data;
    bool m_bOpen = false;
    bool m_bPickSrc = false;
    bool m_bPickDst = false;
    SWidgets m_W;
};

}   // namespace ColorModule
