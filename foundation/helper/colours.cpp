#include "helper/colours.h"

#include "helper/maths.h"

#include <QImage>

#include <cstdint>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Helper {

int Interpolate(int a, int b, float t)
{
    const float value = static_cast<float>(a) + static_cast<float>(std::int64_t(b) - a) * t;
    return Clamp(RoundToInt(value), a, b);
}

quint16 InterpolateWord(quint16 a, quint16 b, float t) { return static_cast<quint16>(Interpolate(a, b, t)); }

QColor InterpolateColor(const QColor& c1, const QColor& c2, float t)
{
    return QColor(Interpolate(c1.red(), c2.red(), t), Interpolate(c1.green(), c2.green(), t),
                  Interpolate(c1.blue(), c2.blue(), t), Interpolate(c1.alpha(), c2.alpha(), t));
}

int InterpolatePingPong(int a, int b, float t)
{
    t = Clamp(t, 0.0f, 1.0f);
    const float f = t <= 0.5f ? 2.0f * t : 1.0f - 2.0f * (t - 0.5f);
    return Interpolate(a, b, f);
}

QColor InterpolateColorPingPong(const QColor& c1, const QColor& c2, float t)
{
    return QColor(InterpolatePingPong(c1.red(), c2.red(), t), InterpolatePingPong(c1.green(), c2.green(), t),
                  InterpolatePingPong(c1.blue(), c2.blue(), t), InterpolatePingPong(c1.alpha(), c2.alpha(), t));
}

int ColorDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

QColor NormalizeColorBrightness(const QColor& c)
{
    QColor result = c;
    if (c != c.toRgb()) return result;   // only plain RGB colours are normalised; others come back as given
    const float r = c.redF(), g = c.greenF(), b = c.blueF();
    const float m = Max(Max(r, g), b);
    if (m > 0.0f)
        result.setRgbF(Clamp(r / m, 0.0f, 1.0f), Clamp(g / m, 0.0f, 1.0f), Clamp(b / m, 0.0f, 1.0f), c.alphaF());
    return result;
}

bool ConvertToGreyscale(QImage* image)
{
    if (!image || image->isNull() || image->depth() != 32) return false;
    const int width = image->width();
    for (int y = 0; y < image->height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image->scanLine(y));
        int x = 0;
#if defined(__SSE2__)
        // Four pixels at a time, the same integer arithmetic: every product fits the low 16 bits of its
        // 32-bit lane (at most 16 · 255 · 2), so 16-bit multiplies give the exact sums.
        const __m128i low8 = _mm_set1_epi32(0xFF);
        const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const __m128i k11 = _mm_set1_epi32(11), k5 = _mm_set1_epi32(5);
        for (; x + 4 <= width; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x));
            const __m128i b = _mm_and_si128(p, low8);
            const __m128i g = _mm_and_si128(_mm_srli_epi32(p, 8), low8);
            const __m128i r = _mm_and_si128(_mm_srli_epi32(p, 16), low8);
            const __m128i sum =
                _mm_add_epi32(_mm_add_epi32(_mm_mullo_epi16(r, k11), _mm_slli_epi32(g, 4)), _mm_mullo_epi16(b, k5));
            const __m128i grey = _mm_srli_epi32(sum, 5);
            const __m128i rgb = _mm_or_si128(grey, _mm_or_si128(_mm_slli_epi32(grey, 8), _mm_slli_epi32(grey, 16)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line + x), _mm_or_si128(rgb, _mm_and_si128(p, alphaMask)));
        }
#endif
        for (; x < width; ++x) {
            const QRgb p = line[x];
            const unsigned grey = (11u * qRed(p) + 16u * qGreen(p) + 5u * qBlue(p)) >> 5;
            line[x] = qRgba(int(grey), int(grey), int(grey), qAlpha(p));
        }
    }
    return true;
}

void CopyRGB32ToRGB48(const QSize& size, quint16* destination, const uchar* source)
{
    if (!destination || !source || size.width() <= 0 || size.height() <= 0) return;
    const std::size_t pixels = std::size_t(size.width()) * std::size_t(size.height());
    const auto dstBegin = reinterpret_cast<std::uintptr_t>(destination);
    const auto srcBegin = reinterpret_cast<std::uintptr_t>(source);
    if (dstBegin < srcBegin + pixels * 4 && srcBegin < dstBegin + pixels * 6) return;   // overlapping
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time. Interleaving a byte with itself gives byte · 257; each pixel's R, G, B, A is
    // stored as 8 bytes, the A slot being overwritten by the next pixel's R, so the loop stops while a
    // pixel after the block is left to take the last pixel's spare sample.
    for (; i + 5 <= pixels; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 4 * i));
        __m128i lo = _mm_unpacklo_epi8(v, v);   // B0 G0 R0 A0 B1 G1 R1 A1, each × 257
        __m128i hi = _mm_unpackhi_epi8(v, v);
        lo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        hi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        quint16* d = destination + 3 * i;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), lo);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + 3), _mm_srli_si128(lo, 8));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + 6), hi);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + 9), _mm_srli_si128(hi, 8));
    }
#endif
    for (; i < pixels; ++i) {
        const uchar* s = source + 4 * i;
        quint16* d = destination + 3 * i;
        d[0] = static_cast<quint16>(s[2] * 257);
        d[1] = static_cast<quint16>(s[1] * 257);
        d[2] = static_cast<quint16>(s[0] * 257);
    }
}

}  // namespace Helper
