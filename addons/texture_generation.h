#pragma once

// Growing a few user textures into a full set, and exporting one user texture as an image file.
//
// The 64 user slots form an 8 x 8 grid (slot 800 + i at column i mod 8, row i div 8). Every slot without a
// file gets a weighted mean of the anchors: the slots with a file, and the four corners whether or not they
// have one (a corner without a file is black). GUI thread only.

#include "texture_slots.h"

#include <QString>

#include <vector>

// Distance of two grid cells: their Euclidean distance over 7, limited to 0..1, in single precision.
float TextureCellDistance(int i, int j);

// The blend exponent of cell i for the anchor cells (ascending): P = 7 (1 - ((1 - m) dmin + m^2)) + 1, with
// m the smallest distance between two anchors and dmin the smallest distance from i to an anchor elsewhere.
float TextureBlendExponent(int i, const std::vector<int>& anchors);

// Fills every user slot without a file from the anchors (the files present when the call starts), writes
// the slot files, then reloads the user slots. Progress step 1 of a scope of its own.
void CreateTextures(const UserTextureContext& context);

// Writes the registry's copy of user slot (512 x 512, each 8-bit value times 256) to fileName in the format
// of its ending; with an empty name asks the save dialog. -10 for a slot outside 800..863, -8 when no name
// was given or chosen, otherwise 0 (an empty slot writes nothing).
int SaveTextureImage(const UserTextureContext& context, QString fileName, int slot);
