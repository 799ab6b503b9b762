#pragma once

// The colour module's panels around the layer list: the image controls (the view and the button that ends a
// pick), the overview with its zoom slider and one-to-one button, the histogram with the colour under the
// mouse, the display switches (real-time mode, overlay colours) and the close button. A panel that belongs to
// a dialog is disabled while a layer of the dialog picks a colour; the image controls stay usable. GUI thread.

#include "gui/section_frames.h"

#include <QColor>
#include <QVector>

class CColorModule;
class QButtonGroup;
class QPushButton;

namespace GUI {
class CColorElement;
class CPushButton;
class CSlider;
}   // namespace GUI

namespace ColorModule {

class CHistogrammImage;
class CImage;
class CRadarImage;

// A side panel: it knows its dialog (null for a panel on its own) and reports its changes as update flags.
class CModulePanel : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    CModulePanel(QWidget* parent, CColorModule* module);

    bool HasModule() const { return m_bHasModule; }

signals:
    void SigUpdate(uint flags);

protected:
    // Enabled exactly while no layer of the panel's dialog picks; a panel without a dialog stays enabled.
    void ApplyPickingLock();

    CColorModule* m_pModule = nullptr;
    bool m_bHasModule = false;
};

class CImageControls : public GUI::CLocalSectionFrame
{
    Q_OBJECT
public:
    CImageControls(QWidget* parent, CColorModule* module);

    bool HasModule() const { return m_bHasModule; }
    CImage* GetImage() const { return m_pImage; }
    GUI::CPushButton* GetPickWidget() const { return m_pPickWidget; }

signals:
    void SigUpdate(uint flags);

public slots:
    void OnUpdate(uint flags);

private:
    CColorModule* m_pModule = nullptr;
    bool m_bHasModule = false;
    CImage* m_pImage = nullptr;
    GUI::CPushButton* m_pPickWidget = nullptr;
};

class CRadarControls : public CModulePanel
{
    Q_OBJECT
public:
    CRadarControls(QWidget* parent, CColorModule* module);

    // The dialog's refresh: the overview picture with eUPDATE_RADAR, the one-to-one button, the slider, the lock.
    void Refresh(uint flags);
    CRadarImage* GetRadarImage() const { return m_pRadar; }
    GUI::CSlider* GetZoomSlider() const { return m_pZoom; }
    GUI::CPushButton* GetOneToOneButton() const { return m_pOneToOne; }

public slots:
    void OnUpdate(uint flags);
    void OnZoom();

private:
    CRadarImage* m_pRadar = nullptr;
    GUI::CSlider* m_pZoom = nullptr;
    GUI::CPushButton* m_pOneToOne = nullptr;
};

class CHistogrammControls : public CModulePanel
{
    Q_OBJECT
public:
    CHistogrammControls(QWidget* parent, CColorModule* module);

    // The dialog's refresh: the histogram with eUPDATE_HISTOGRAM, the lock.
    void Refresh(uint flags);
    CHistogrammImage* GetHistogramImage() const { return m_pHistogram; }
    // Kinds 0 (RGB), 1 (HSL) and 2 (swatch).
    GUI::CColorElement* GetColorElement(int kind) const { return m_Elements.value(kind); }

public slots:
    void OnSetMouseColor(bool inside, QColor colour);

private:
    CHistogrammImage* m_pHistogram = nullptr;
    QVector<GUI::CColorElement*> m_Elements;
};

class CDisplayControls : public CModulePanel
{
    Q_OBJECT
public:
    static constexpr int kMaskColours = 8;

    CDisplayControls(QWidget* parent, CColorModule* module);

    // The dialog's refresh: the buttons show the state, the lock.
    void Refresh(uint flags);
    bool IsRealtime() const { return m_bRealtime; }
    int GetPickableMaskColorIndex() const { return m_iPickableMaskColor; }
    int GetModifiedMaskColorIndex() const { return m_iModifiedMaskColor; }
    QColor GetModifiedMaskColor() const { return ModifiedMaskColor(m_iModifiedMaskColor); }
    QColor GetPickableMaskColor() const { return PickableMaskColor(m_iPickableMaskColor); }
    // The tables: an index outside them gives white (modified mask) or black (pickable mask).
    static QColor ModifiedMaskColor(int index);
    static QColor PickableMaskColor(int index);

    QPushButton* GetRealtimeButton() const { return m_pRealtime; }
    QPushButton* GetPickableMaskButton() const { return m_pPickable; }
    QPushButton* GetModifiedMaskButton(int index) const { return m_MaskButtons.value(index); }

public slots:
    void OnRealtimeUpdate(bool on);
    void OnMMColorChanged(int index);
    void OnPMColorChanged(bool white);

private:
    bool m_bRealtime = true;
    int m_iPickableMaskColor = 0;
    int m_iModifiedMaskColor = 1;
    int m_iShownRealtime = -1;   // what the buttons' icons show
    int m_iShownPickable = -1;
    QPushButton* m_pRealtime = nullptr;
    QPushButton* m_pPickable = nullptr;
    QButtonGroup* m_pMaskGroup = nullptr;
    QVector<QPushButton*> m_MaskButtons;
};

class CPageControls : public CModulePanel
{
    Q_OBJECT
public:
    CPageControls(QWidget* parent, CColorModule* module);

    void Refresh(uint flags);
    GUI::CPushButton* GetCloseButton() const { return m_pClose; }

public slots:
    void OnUpdate(uint flags);

private:
    GUI::CPushButton* m_pClose = nullptr;
};

}   // namespace ColorModule
