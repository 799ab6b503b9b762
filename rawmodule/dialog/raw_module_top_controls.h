#pragma once

// The top controls of the RAW adjustment window: the histogram of the picture on screen and the colour under
// the mouse as a swatch and as RGB and HSL readouts.

#include "foundation/gui/section_frames.h"

#include <QColor>
#include <QPixmap>

class CRawModule;
class CRawModuleHistogramm;
class QLabel;

namespace GUI {
class CColorElement;
}

class CRawModuleTopControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CRawModuleTopControls(CRawModule* dialog);

    CRawModuleHistogramm* m_pHistogram = nullptr;
    GUI::CColorElement* m_pRgbElement = nullptr;
    GUI::CColorElement* m_pHslElement = nullptr;
    QLabel* m_pColorLabel = nullptr;
    // The colour the swatch shows; opaque black while the mouse is off the picture.
    QColor m_Color;

signals:
    // Part of the panels' common wiring; the readouts change nothing, so it is never raised.
    void SigUpdate(quint32 uiUpdateFlags);

public slots:
    void OnSetMouseColor(bool bVisible, QColor color);

private:
    void FillSwatch(const QColor& colour);

    QPixmap m_ColorPixmap;
};
