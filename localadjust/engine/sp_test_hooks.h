#pragma once

// Test hooks of the selective painter's brush and fill: the starting capacity of the frontier lists, so a test
// can make them grow on a small mask (a value below 1 restores the normal capacity), the brush's window copy
// and edge map as the last render left them, and the effect pass's per-pixel forms. Not for production code.

// Brush fill: entries per frontier list (normally 8192).
void MP_SPTestSetBrushListCapacity(int entries);
// Mask fill: (x, y) pairs per frontier list (normally 4 x (width + height + 1)).
void MP_SPTestSetFillListCapacity(int pairs);

// The last render's smoothed window copy (MP_SP_BRUSH_WINDOW squared RGB48 pixels) and its edge map (one value per
// window pixel).
const unsigned short* MP_SPTestBrushWindow();
const unsigned short* MP_SPTestBrushEdges();

// The effect pass with its per-pixel forms (true) or its tuned paths (false, the default): the window copy row by
// row on the calling thread, and a composite fetch per pixel with its position worked out there. Both give the
// same bytes; the benchmarks time one against the other.
void MP_SPTestUsePlainForms(bool plain);
bool MP_SPTestPlainForms();

// The effect pass's earlier tuned forms (true) or its present ones (false, the default): the composite's vertical
// fetch step per pixel instead of once per element of the row its taps read, and the window copied in a pooled
// pass of its own instead of by the first effect's rows. Both give the same bytes; the benchmarks time one against
// the other.
void MP_SPTestUseEarlierTunedForms(bool earlier);
bool MP_SPTestEarlierTunedForms();
