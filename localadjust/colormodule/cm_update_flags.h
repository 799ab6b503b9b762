#pragma once

// What a change in the colour module asks the module's dialog to refresh. Widgets report a bit set of these
// upwards with SigUpdate(uint); nothing below the dialog recalculates an image itself.

namespace ColorModule {

enum EUpdateFlags : unsigned int {
    eUPDATE_CALC = 0x01,         // recalculate the result image
    eUPDATE_IMAGE = 0x02,        // show the new result
    eUPDATE_REPAINT = 0x04,      // repaint the image view only
    eUPDATE_RADAR = 0x08,
    eUPDATE_COLORWHEEL = 0x10,   // recolour the open layers' wheels
    eUPDATE_HISTOGRAM = 0x20,
    eUPDATE_MASK = 0x40,         // rebuild the shown layer mask
    eUPDATE_WHEELIMAGE = 0x80,
};

}   // namespace ColorModule
