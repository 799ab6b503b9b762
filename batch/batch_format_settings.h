#pragma once

// The output formats of the batch run and the file that remembers the chosen one per mode.
//
// Post-processing results are 8- or 16-bit images, fusion results 32-bit float images; the result writers
// pick the format from the extension. "batchsaveformat.ini" in the per-user folder holds the chosen list
// index of each mode at top level ("saveformat_pp", "saveformat_fusion").

#include <QString>

#include <vector>

struct SBatchFormat
{
    const char* extension;   // with its dot: the combo box entry's data
    const char* label;       // source text in the context "HDRBatchWindow"
};

const std::vector<SBatchFormat>& BatchFormats(bool fusion);
// ".jpg" (1) for post-processing, ".hdr" (0) for fusion.
int BatchDefaultFormatIndex(bool fusion);
QString BatchFormatSettingsPath();
// The stored index of the mode; the default when the file or the key is missing. Unchecked against the list.
int LoadBatchFormatIndex(bool fusion);
// Writes the index under the mode's key, creating the file when needed.
void SaveBatchFormatIndex(bool fusion, int index);
// index when it names an entry of the mode's list, else the mode's default: a stored index outside the list
// would leave the selector empty and the results without an extension.
int UsableBatchFormatIndex(bool fusion, int index);
