#pragma once

// The one owner interface of the selective painter: every class of the painter reaches its owning dialog
// through it, so the containers and panels can be used and tested long before the dialog exists. Each
// member has a neutral default that every caller copes with; a null host acts as these defaults.

#include <QColor>

class ISePa_Host
{
public:
    virtual ~ISePa_Host() = default;

    // The colour the selected mask is shown in.
    virtual QColor MaskColor() const { return QColor(255, 255, 255); }
    // Recalculates the effects of every mask over the whole image.
    virtual void CalcResultWholeImage() {}
};
