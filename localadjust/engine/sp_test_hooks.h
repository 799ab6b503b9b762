#pragma once

// Test hooks of the selective painter's fill lists: the starting capacity of the frontier lists, so a test can
// make them grow on a small mask. A value below 1 restores the normal capacity. Not for production code.

// Brush fill: entries per frontier list (normally 8192).
void MP_SPTestSetBrushListCapacity(int entries);
// Mask fill: (x, y) pairs per frontier list (normally 4 x (width + height + 1)).
void MP_SPTestSetFillListCapacity(int pairs);
