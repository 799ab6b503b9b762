#pragma once

// The fusion presets of the HDR operator dock: an operator row and the relative values of slots 0..4 set in
// one step. Preset combo index i shows entry i + 1; entry 0 is a guard (operator row -1) that only an empty
// combo, index -1, reaches. The operator rows never decrease along the table, so the entries whose row exists
// in the dock's list are always the first ones.

constexpr int kHDRFusionPresetEntries = 79;
constexpr int kHDRFusionPresetSlots = 5;

struct SHDRFusionPreset
{
    const char* pName;   // translation key in the context "HDROperatorDockWidget"; null for the guard
    int iOperatorRow;
    float fValues[kHDRFusionPresetSlots];
};

extern const SHDRFusionPreset kHDRFusionPresets[kHDRFusionPresetEntries];

// The entry that preset combo index shows; the guard for every index outside 0..77.
const SHDRFusionPreset& HDRFusionPresetForIndex(int index);
