#pragma once

// The selective painter's erode and dilate in their per-pixel form: each pass reads a full copy of the mask
// and weighs every pixel on its own, one row after the other on the calling thread, dividing in integers.

namespace reference {

void ref_MP_MT_CalcSPGrey16Weigh(int passes, int width, int height, unsigned short* mask, bool grow);

}   // namespace reference
