#pragma once

// Test hooks of the selective painter's brush and fill: the starting capacity of the frontier lists, so a test
// can make them grow on a small mask (a value below 1 restores the normal capacity), and the brush's window copy
// and edge map as the last render left them. Not for production code.

// Brush fill: entries per frontier list (normally 8192).
void MP_SPTestSetBrushListCapacity(int entries);
// Mask fill: (x, y) pairs per frontier list (normally 4 x (width + height + 1)).
void MP_SPTestSetFillListCapacity(int pairs);

// The last render's smoothed window copy (MP_SP_BRUSH_WINDOW squared RGB48 pixels) and its edge map (one value per
// window pixel).
const unsigned short* MP_SPTestBrushWindow();
const unsigned short* MP_SPTestBrushEdges();
