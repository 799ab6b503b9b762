#pragma once

// How the selected mask is drawn over the photograph: the overlay's opacity, one of eight overlay colours and
// a keyboard override that shows the overlay fully transparent or fully opaque while the user compares.

#include "sepa_control_base.h"

#include "gui/section_frames.h"

#include <QColor>
#include <QString>

class CShortcutManager;
class QButtonGroup;
namespace GUI {
class CSlider;
}

class CSePa_MaskDisplayControls : public CSePa_ControlBase<GUI::CGlobalSectionFrame>
{
    Q_OBJECT

public:
    static constexpr int kColourCount = 8;
    static constexpr int kDefaultColour = 3;

    CSePa_MaskDisplayControls(ISePa_Host* owner, QWidget* parent);

    // The overlay colour of the stored index; white for an index outside the table.
    QColor GetMaskColor() const;
    // The override's opacity while it is on, else the slider's; 0..1.
    float GetOpacity() const;
    // The colour of a table index; white outside it.
    static QColor sColourAt(int index);

    // "toggleMaskOpacity" switches the fully transparent override, with Shift the fully opaque one.
    void InitShortcuts(CShortcutManager* manager);
    // Back to the start: opacity 0.5, no override, colour 3; no signal.
    void Reset();
    // The slider shows the stored opacity (no signal) and is usable only while no override is on.
    void Update();

    int ColourIndex() const { return m_iMaskColor; }
    bool IsOverrideOn() const { return m_bOverride; }
    GUI::CSlider* OpacitySlider() const { return m_pOpacitySlider; }
    QButtonGroup* ColourButtons() const { return m_pColourButtons; }
    // The gradient stops the opacity slider's groove has now.
    const QString& GrooveStops() const { return m_strGrooveStops; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnMaskOpacity();
    void OnOpacityOverwriteMin();
    void OnOpacityOverwriteMax();
    void OnMaskColorChanged(int buttonId);

private:
    void UpdateOpacityGradient();
    void ToggleOverride(float value);

    GUI::CSlider* m_pOpacitySlider = nullptr;
    QButtonGroup* m_pColourButtons = nullptr;
    QString m_strGrooveStops;
    float m_fMaskOpacity = 0.5f;
    float m_fOverrideOpacity = 0.0f;
    bool m_bOverride = false;
    qint32 m_iMaskColor = kDefaultColour;
};
