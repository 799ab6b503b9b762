#pragma once
// Preset ini format helpers and the operator catalogue that preset reading checks kernel keys against.

#include <QString>
#include <QtGlobal>

#include <functional>

// The catalogue lookup: for a key that equals a catalogue key up to letter case, the catalogue's own
// spelling; otherwise an empty text. At start the lookup asks the process-wide operator catalogue (the
// compiled-in resource until the dock installs its own); an empty lookup knows no key, so no key from a
// file can reach the dispatcher unchecked.
using PPKernelCatalogue = std::function<QString(const QString& key)>;
void PP_SetKernelCatalogue(PPKernelCatalogue catalogue);
PPKernelCatalogue PP_GetKernelCatalogue();
QString PP_CatalogueKernelKey(const QString& key);

// A parameter value as stored in a preset: value x 1000 in double precision, truncated; negative or NaN
// values are stored as 0 and values beyond the 32-bit range as 4294967295 (nothing wraps).
quint32 PP_EncodePresetValue(float value);
// The stored integer back to a value: uiValue x 0.001 in single precision.
float PP_DecodePresetValue(quint32 stored);
