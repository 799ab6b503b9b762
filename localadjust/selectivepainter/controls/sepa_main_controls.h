#pragma once

// The selective painter's side bar at the top: the radar in a collapsible section, the 1:1 button and the
// zoom slider. It follows the image view's zoom on every update and is disabled while the central controls
// show another page or a perspective pick is under way.

#include "sepa_control_base.h"

#include "gui/section_frames.h"

class CSePa_Radar;
class HDRCollapsible;
class QPushButton;
namespace GUI {
class CSlider;
}

class CSePa_MainControls : public CSePa_ControlBase<GUI::CGlobalSectionFrame>
{
    Q_OBJECT

public:
    // The 1:1 button is connected to the owner's image view when there is one already.
    CSePa_MainControls(ISePa_Host* owner, QWidget* parent);

    // Bit 2 rebuilds the radar's overview; every update repaints the radar and follows the view's zoom.
    void Update(quint32 flags);
    void UpdateRadarImage();
    // Before the dialog shows: no overview, the whole image framed, the section open as the user left it.
    void RestoreRadarState();

    CSePa_Radar* Radar() const { return m_pRadar; }
    HDRCollapsible* Collapsible() const { return m_pCollapsible; }
    QPushButton* ZoomOneToOneButton() const { return m_pZoom1To1; }
    GUI::CSlider* ZoomSlider() const { return m_pZoomSlider; }

signals:
    // For the dialog's update chain; the radar itself reports through its own SigUpdate.
    void SigUpdate(quint32 flags);

public slots:
    void OnZoom();

private:
    HDRCollapsible* m_pCollapsible = nullptr;
    CSePa_Radar* m_pRadar = nullptr;
    QPushButton* m_pZoom1To1 = nullptr;
    GUI::CSlider* m_pZoomSlider = nullptr;
};
