#pragma once

// The thumbnails of a browsing run: the display image (RGB48) decimated to every s-th pixel of every s-th
// row, each sample reduced to its high byte.

#include <vector>

// Fills out with (width / step) x (height / step) pixels of 8-bit RGB (integer division; rows top-down, no
// padding) from image (width x height, RGB48). An empty out for a null image, a non-positive size or step.
void MakeVariantThumbnail(const unsigned short* image, int width, int height, int step,
                          std::vector<unsigned char>& out);
