#pragma once

struct SPainterMaskSetView;

// What the main window needs of the selective painter when the series changes its geometry: its masks and
// composite images follow every mirror, flip, rotation and crop of the images. The painter window itself
// comes later; until then the main window holds none and skips these steps.
class ISelectivePainterOps
{
public:
    virtual ~ISelectivePainterOps() = default;
    virtual void PerformMirror() = 0;
    virtual void PerformFlip() = 0;
    virtual void PerformRotateLeft() = 0;
    virtual void PerformRotateRight() = 0;
    // Keeps columns x1 .. x2 - 1 and rows y1 .. y2 - 1.
    virtual void PerformCrop(int x1, int y1, int x2, int y2) = 0;
    // Fills *out with the painter's mask set (common/painter_mask_set.h); false when it holds none.
    virtual bool FillMaskSet(SPainterMaskSetView* out)
    {
        (void)out;
        return false;
    }
};
