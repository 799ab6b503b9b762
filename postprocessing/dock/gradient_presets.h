#pragma once

// The ready-made gradients of the geometry buttons: each one geometry set (direction, half width, half
// height, hardness, shape, strength, centre x, centre y) that replaces an operator's sets. 0..15 run from
// the top, bottom, left and right edges, 16..31 grow from the four corners, 32..47 are horizontal and
// vertical bands (36..39 and 44..47 subtract), 48..55 centred ellipses (52..55 subtract).

constexpr int kGradientPresetCount = 56;

// Writes preset index into set; false, set untouched, for an index outside 0..55.
bool GradientPreset(int index, float set[8]);
