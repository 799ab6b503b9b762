/*
 * Holds two fixed sets of curve presets, class 0 for gradation and class 1 for effect, each preset
 * being six (x, y) points stored as twelve floats. Index 0 of each class is the custom entry,
 * which has a key but no points. The functions look up a preset's text key, copy a preset into a
 * curve table, find which preset a table matches within a tolerance, and save or load a table as
 * an INI file with keys x1..x6 and y1..y6. Every table-taking function treats the table as the
 * flat x0, y0, ..., x5, y5 layout used here.
 */
#include "curve_presets.h"

#include "common/log.h"

#include <QSettings>
#include <QVariant>

#include <cmath>
#include <cstring>

namespace CurvePresets {

namespace {

// A text key and its six points; custom rows leave the points all zero.
struct Preset
{
    const char* key;
    float points[12];   // x0, y0, ..., x5, y5
};

// Keys are only marked for extraction; callers translate them in the HDRPositionPicker context.
// The points' x values rise across each row from 0 to 1.
const Preset kGradation[kPresetCount] = {
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation custom"), {}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation linear"),
     {0.0f, 0.0f, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation over exposed"),
     {0.0f, 0.0f, 0.2f, 0.27f, 0.4f, 0.52f, 0.6f, 0.74f, 0.8f, 0.9f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation under exposed"),
     {0.0f, 0.0f, 0.2f, 0.08f, 0.4f, 0.2f, 0.6f, 0.39f, 0.8f, 0.7f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation compress"),
     {0.0f, 0.0f, 0.2f, 0.26f, 0.4f, 0.45f, 0.6f, 0.55f, 0.8f, 0.75f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation expand"),
     {0.0f, 0.0f, 0.2f, 0.1f, 0.4f, 0.35f, 0.6f, 0.65f, 0.8f, 0.9f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation compress intense"),
     {0.0f, 0.0f, 0.2f, 0.4f, 0.4f, 0.49f, 0.6f, 0.51f, 0.8f, 0.6f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation overexpand"),
     {0.0f, 0.2f, 0.2f, 0.0f, 0.4f, 0.3f, 0.6f, 0.7f, 0.8f, 1.0f, 1.0f, 0.8f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation bright light"),
     {0.0f, 0.0f, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.65f, 0.8f, 0.88f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation deep shadow"),
     {0.0f, 0.0f, 0.2f, 0.12f, 0.4f, 0.35f, 0.6f, 0.6f, 0.8f, 0.8f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation Artwork"),
     {0.0f, 0.0f, 0.2f, 0.16f, 0.27f, 0.33f, 0.73f, 0.67f, 0.8f, 0.84f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation inverted"),
     {0.0f, 1.0f, 0.2f, 0.8f, 0.4f, 0.6f, 0.6f, 0.4f, 0.8f, 0.2f, 1.0f, 0.0f}},
};

// Same layout as the gradation table, reached through curve class 1.
const Preset kEffect[kPresetCount] = {
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect custom"), {}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect flat"),
     {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect lights"),
     {0.0f, 0.0f, 0.2f, 0.02f, 0.4f, 0.04f, 0.6f, 0.2f, 0.8f, 0.8f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect midtones"),
     {0.0f, 0.0f, 0.2f, 0.15f, 0.4f, 0.85f, 0.6f, 0.85f, 0.8f, 0.15f, 1.0f, 0.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect shadows"),
     {0.0f, 1.0f, 0.2f, 0.8f, 0.4f, 0.2f, 0.6f, 0.04f, 0.8f, 0.02f, 1.0f, 0.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect extremes"),
     {0.0f, 1.0f, 0.15f, 0.8f, 0.3f, 0.3f, 0.7f, 0.3f, 0.85f, 0.8f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect constant low"),
     {0.0f, 0.0f, 0.2f, 0.1f, 0.4f, 0.35f, 0.6f, 0.65f, 0.8f, 0.9f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect cut extremes"),
     {0.0f, 1.0f, 0.2f, 0.9f, 0.4f, 0.65f, 0.6f, 0.35f, 0.8f, 0.1f, 1.0f, 0.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect protect light"),
     {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 0.8f, 1.0f, 0.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect protect shadow"),
     {0.0f, 0.0f, 0.2f, 0.8f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect protect light&shadow"),
     {0.0f, 0.0f, 0.2f, 0.8f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 0.8f, 1.0f, 0.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect centered"),
     {0.0f, 0.5f, 0.2f, 0.9f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 0.9f, 1.0f, 0.5f}},
};

// Classes other than 0 and 1 give null, which every public function checks before indexing.
const Preset* ClassTable(int curveClass)
{
    if (curveClass == 0) return kGradation;
    if (curveClass == 1) return kEffect;
    return nullptr;
}

// The value of key as a finite float; false when the key is missing or its value is not finite.
bool ReadValue(const QSettings& settings, const QString& key, float* value)
{
    if (!settings.contains(key)) return false;
    bool ok = false;
    const float v = settings.value(key).toFloat(&ok);
    // A stored value that does not convert counts as read, not as missing.
    if (!ok) {
        *value = 0.0f;   // a value that does not convert reads 0
        return true;
    }
    // Infinite or NaN values are rejected, so the caller leaves that point unchanged.
    if (!std::isfinite(v)) return false;
    *value = v;
    return true;
}

}  // namespace

// Returns the untranslated key, including the custom key at index 0, or null for an unknown class
// or an index out of range.
const char* PresetKey(int curveClass, int index)
{
    const Preset* presets = ClassTable(curveClass);
    if (!presets || index < 0 || index >= kPresetCount) return nullptr;
    return presets[index].key;
}

// Index 0 is refused because custom has no points. The whole table of kTableFloats floats is
// zeroed before the twelve preset floats are copied in, e.g. class 0, index 1 yields 0, 0, 0.2,
// 0.2, ..., 1, 1 and zeros after that.
bool FillPresetTable(int curveClass, int index, float* table)
{
    const Preset* presets = ClassTable(curveClass);
    if (!presets || index < 1 || index >= kPresetCount || !table) return false;
    std::memset(table, 0, sizeof(float) * kTableFloats);
    std::memcpy(table, presets[index].points, sizeof(presets[index].points));
    return true;
}

// Returns the first preset in index order whose every float lies within 0.05 of the table, or 0
// (custom) when none does. A gradation table equal to linear except y1 = 0.24 still gives 1, since
// 0.24 is 0.04 from 0.2. Floats past the twelfth are compared too, against the zeros
// FillPresetTable writes.
int MatchPreset(int curveClass, const float* table)
{
    if (!ClassTable(curveClass) || !table) return 0;
    float preset[kTableFloats];
    for (int index = 1; index < kPresetCount; ++index) {
        // The class and index are already known valid here, so the fill cannot fail.
        FillPresetTable(curveClass, index, preset);
        bool matches = true;
        for (int i = 0; i < kTableFloats && matches; ++i)
            matches = std::fabs(preset[i] - table[i]) <= 0.05f;
        if (matches) return index;
    }
    return 0;
}

// The table is not null-checked and must hold twelve floats. Keys are numbered from 1, so point k
// - 1 is saved as xk and yk, stored as double, and each pair is logged.
void WriteCurveFile(const QString& path, const float* table)
{
    QSettings settings(path, QSettings::IniFormat);
    for (int k = 1; k <= 6; ++k) {
        const float x = table[2 * (k - 1)];
        const float y = table[2 * (k - 1) + 1];
        settings.setValue(QStringLiteral("x%1").arg(k), static_cast<double>(x));
        settings.setValue(QStringLiteral("y%1").arg(k), static_cast<double>(y));
        LogPrintf("x%d: %g - y%d: %g\n", k, static_cast<double>(x), k, static_cast<double>(y));
    }
    // Flushes the values to the file before the settings object is destroyed.
    settings.sync();
}

// Only points whose x and y both read successfully are written into the table; any other point
// keeps its earlier value, and an x read without its y is thrown away.
void ReadCurveFile(const QString& path, float* table)
{
    QSettings settings(path, QSettings::IniFormat);
    for (int k = 1; k <= 6; ++k) {
        float x = 0.0f, y = 0.0f;
        if (!ReadValue(settings, QStringLiteral("x%1").arg(k), &x)) continue;
        if (!ReadValue(settings, QStringLiteral("y%1").arg(k), &y)) continue;
        table[2 * (k - 1)] = x;
        table[2 * (k - 1) + 1] = y;
    }
}

}  // namespace CurvePresets
