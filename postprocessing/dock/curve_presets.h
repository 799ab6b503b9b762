#pragma once

// Built-in curve presets and curve files.
//
// A curve is points 0 to 5 of a 128-point table (256 floats, x then y per point): x the input level, y the
// output level, both 0..1. Two classes of presets: 0 gradation curves, 1 effect curves; index 0 of a class
// is the custom curve (no points), 1 to 11 the built-in presets.

#include <QString>

namespace CurvePresets {

constexpr int kTableFloats = 256;
constexpr int kPresetCount = 12;   // index 0 custom, 1..11 presets

// The untranslated item text of preset index of the class ("eSplGradation linear", ...); null for an
// index or class out of range. Translated in context "HDRPositionPicker".
const char* PresetKey(int curveClass, int index);

// Writes preset index (1..11) of the class into table: points 0 to 5 from the preset, 6 to 127 (0, 0).
// Returns false and leaves table alone for the custom curve or an index or class out of range.
bool FillPresetTable(int curveClass, int index, float* table);

// The first preset 1..11 of the class whose 128 points all lie within 0.05 (inclusive) of table in both
// coordinates; 0 (custom) when none does.
int MatchPreset(int curveClass, const float* table);

// Sets "x1".."x6", "y1".."y6" of the ini file at path from points 0 to 5 of table (as doubles), keeping the
// file's other keys, and writes "x1: <x> - y1: <y>" lines (six significant digits) to standard output.
void WriteCurveFile(const QString& path, const float* table);

// Reads the ini file at path: for each k in 1..6 with both "xk" and "yk" present, point k-1 of table
// becomes their values, converted to float (a value that does not convert reads 0). A value that is not a
// finite number counts as missing, so the point keeps its place. A missing file changes nothing.
void ReadCurveFile(const QString& path, float* table);

}  // namespace CurvePresets
