#pragma once

class CShortcutManager;
struct SPainterMaskSetView;

// The main window's one interface to the selective painter. Its masks and composite images follow every
// mirror, flip, rotation and crop of the series; the main window opens it, clears it, closes it when the
// project is reset, hands it the shortcut manager once, and lets the chain apply its effects.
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
    // Creates the painter's keyboard shortcuts; a null manager creates none. The manager is not kept.
    virtual void InitShortcuts(CShortcutManager* manager) = 0;
    // Runs the painter modally for the current image; false when it could not be prepared or was closed by
    // the program itself.
    virtual bool Show() = 0;
    // Removes every mask, composite image and painter setting.
    virtual void Clear() = 0;
    // Closes a shown painter whatever page it shows, so a project reset never clears data under an open
    // window; a hidden painter is left alone.
    virtual void CloseForReset() = 0;
    // Applies the painted adjustments to image (RGB48, width x height) in place; original is the unprocessed
    // image, resampled when its size differs. Answers the effect pass's code.
    virtual int ApplyEffects(unsigned short* image, int width, int height, const unsigned short* original,
                             int originalWidth, int originalHeight) = 0;
};
