#pragma once

// Colour interpolation and whole-image pixel conversions. Integer results are rounded half away from zero
// (RoundToInt) and clamped between the two ends, which may be given in either order.

#include <QColor>
#include <QSize>
#include <QtGlobal>

class QImage;

namespace Helper {

// RoundToInt(a + (b − a)·t) clamped between a and b.
int Interpolate(int a, int b, float t);
quint16 InterpolateWord(quint16 a, quint16 b, float t);
// Interpolate per red, green, blue and alpha from c1 (t = 0) to c2 (t = 1).
QColor InterpolateColor(const QColor& c1, const QColor& c2, float t);
// t clamped to [0, 1] and folded into a triangle (0 → 0, 0.5 → 1, 1 → 0) before Interpolate.
int InterpolatePingPong(int a, int b, float t);
QColor InterpolateColorPingPong(const QColor& c1, const QColor& c2, float t);
// |Δred| + |Δgreen| + |Δblue| (0..765)
int ColorDistance(const QColor& a, const QColor& b);
// An RGB colour with its brightest channel scaled up to 1 (alpha kept); black and other colour specs are
// returned unchanged.
QColor NormalizeColorBrightness(const QColor& c);
// Every pixel of a 32-bit image becomes grey (11·R + 16·G + 5·B) >> 5 with its alpha kept. False for a
// null image and for one whose pixels are not 32 bits wide.
bool ConvertToGreyscale(QImage* image);
// height × width pixels of a 32-bit image in memory byte order B, G, R, A become R·257, G·257, B·257.
// Writes nothing for a null pointer, a side of 0 or less, or overlapping source and destination.
void CopyRGB32ToRGB48(const QSize& size, quint16* destination, const uchar* source);

}  // namespace Helper
