#pragma once

// Reading and writing single values of the selective painter's settings file. Everything read from a file
// is checked where it is read: a value that cannot be read as its type keeps the given fallback, so no
// file can hand the painter a value outside the range its user expects.

#include <QString>

class QSettings;

namespace SePaIo {

// true and false; anything else (also "1" or "abc") is the fallback.
bool ReadBool(const QSettings& settings, const QString& key, bool fallback);
// A decimal int; an unreadable one is the fallback.
int ReadInt(const QSettings& settings, const QString& key, int fallback);
// A relative value: clamped to 0..1; unreadable, infinite or not a number gives the fallback.
float ReadRel(const QSettings& settings, const QString& key, float fallback);
// Floats go to the file as doubles in the float's shortest form, which reads back bit for bit.
void WriteFloat(QSettings& settings, const QString& key, float value);

}  // namespace SePaIo
