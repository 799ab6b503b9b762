#pragma once

// Soft shadow around caption text, applied to a saved result before the text is drawn into it.
//
// image: interleaved RGB48 rows of imageWidth pixels, changed in place. mask: RGB48 of maskWidth x
// maskHeight pixels, placed at (x0, y0) of the image; a mask pixel is text when its red channel is not 0.
// minX..maxX and minY..maxY: the text box in image coordinates, inclusive (an empty mask gives a box with
// min > max). x1 and y1: right and bottom limits of the area, exclusive (the crop rectangle's ends); limits
// past the mask's right or bottom edge are taken as that edge.
//
// The box is widened by 5 pixels and clamped to the limits. Every non-text pixel there is multiplied by
// the share of non-text pixels in the 11 x 11 window of mask pixels around it (clipped to the mask), in
// steps of 1/256; text pixels are never changed. Rows run as bands on the engine's task runner; the call
// returns when all are done. Null buffers or a mask without pixels: nothing happens.
void MP_UI_PaintTextShadow(unsigned short* image, const unsigned short* mask, int imageWidth, int maskWidth,
                           int maskHeight, int minX, int maxX, int minY, int maxY, int x0, int x1, int y0, int y1);
