#pragma once

// The one owner interface of the selective painter: every class of the painter reaches its owning dialog
// through it, so the containers and panels can be used and tested long before the dialog exists. Each
// member has a neutral default that every caller copes with; a null host acts as these defaults.

#include <QColor>

class CSePa_Image;
class CSePa_ImageContainer;
class CSePa_MaskContainer;
class CSePa_Painter;

class ISePa_Host
{
public:
    virtual ~ISePa_Host() = default;

    // The colour the selected mask is shown in.
    virtual QColor MaskColor() const { return QColor(255, 255, 255); }
    // Recalculates the effects of every mask over the whole image.
    virtual void CalcResultWholeImage() {}

    // The painter and the mask container of the dialog; null until they exist.
    virtual CSePa_Painter* Painter() const { return nullptr; }
    virtual CSePa_MaskContainer* MaskContainer() const { return nullptr; }
    // The central image view; null until it exists.
    virtual CSePa_Image* ImageView() const { return nullptr; }
    // The page the central controls show: 0 the image.
    virtual int CentralPage() const { return 0; }
    // The texture-perspective pick under way: 0 none, 1 horizontal, 2 vertical.
    virtual int PerspectivePickMode() const { return 0; }
    // How opaque the selected mask's overlay is drawn, 0..1.
    virtual float MaskOverlayOpacity() const { return 0.5f; }
    // Whether the perspective helper grid is shown for a horizontal (or vertical) pick.
    virtual bool PerspectiveHelperFlag(bool horizontal) const { (void)horizontal; return true; }

    // The composite images of the dialog; null until they exist.
    virtual CSePa_ImageContainer* ImageContainer() const { return nullptr; }
};
