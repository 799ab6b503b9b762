#pragma once

// What the layer list and its layers need of the colour module's dialog. The dialog implements it; the list
// works without one (tests), and then skips every call: no pick widget, no destination-pick mode, the
// real-time switch reads as off and saving a mask does nothing.

namespace ColorModule {

class IColorModule
{
public:
    virtual ~IColorModule() = default;

    // The widget that shows what a pick would take; enabled while a layer waits for a click in the image.
    virtual bool IsPickWidgetEnabled() const = 0;
    virtual void SetPickWidgetEnabled(bool enabled) = 0;
    // The image view's mode that picks a target colour (it shows a colour wheel meanwhile).
    virtual void SetDestinationPickMode(bool on) = 0;
    // On: a wheel drag recalculates the image while it runs; off: only the wheels follow the drag.
    virtual bool IsRealtime() const = 0;
    // Saves the mask of the layer the image view shows.
    virtual void SaveModifiedMask() = 0;
};

}   // namespace ColorModule
