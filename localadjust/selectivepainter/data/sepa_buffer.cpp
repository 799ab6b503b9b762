#include "sepa_buffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Square tiles keep both the reads and the writes of a quarter turn inside the cache.
constexpr int kTile = 64;

// dst(dx, dy) = src(x, y) for every source pixel, with (dx, dy) = map(x, y), tile by tile: the quarter
// turns of images (three samples per pixel).
template <int N, typename Map>
void RotateTiled(const quint16* src, int w, int h, quint16* dst, int dstWidth, Map map)
{
    for (int ty = 0; ty < h; ty += kTile) {
        const int yEnd = std::min(h, ty + kTile);
        for (int tx = 0; tx < w; tx += kTile) {
            const int xEnd = std::min(w, tx + kTile);
            for (int y = ty; y < yEnd; ++y) {
                const quint16* row = src + std::size_t(y) * std::size_t(w) * N;
                for (int x = tx; x < xEnd; ++x) {
                    int dx, dy;
                    map(x, y, dx, dy);
                    quint16* out = dst + (std::size_t(dy) * std::size_t(dstWidth) + std::size_t(dx)) * N;
                    for (int c = 0; c < N; ++c) out[c] = row[std::size_t(x) * N + std::size_t(c)];
                }
            }
        }
    }
}

#if defined(__SSE2__)
// One mask row reversed: dst[w - 1 - x] = src[x], eight samples at a time. The source is read forwards
// and the destination written backwards, which streams faster than the other way round.
void MirrorRow(const quint16* src, quint16* dst, int w)
{
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        v = _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
        v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
        v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + (w - 8 - x)), v);
    }
    for (; x < w; ++x) dst[w - 1 - x] = src[x];
}

// Turns r[0..7], eight rows of an 8 x 8 block, into its eight columns, in place: afterwards r[j] holds
// column j from the top row to the bottom one.
void Transpose8(__m128i r[8])
{
    __m128i t[8], u[8];
    for (int i = 0; i < 4; ++i) {
        t[2 * i] = _mm_unpacklo_epi16(r[2 * i], r[2 * i + 1]);
        t[2 * i + 1] = _mm_unpackhi_epi16(r[2 * i], r[2 * i + 1]);
    }
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 2; ++k) {
            u[4 * i + 2 * k] = _mm_unpacklo_epi32(t[4 * i + k], t[4 * i + k + 2]);
            u[4 * i + 2 * k + 1] = _mm_unpackhi_epi32(t[4 * i + k], t[4 * i + k + 2]);
        }
    for (int j = 0; j < 4; ++j) {
        r[2 * j] = _mm_unpacklo_epi64(u[j], u[j + 4]);
        r[2 * j + 1] = _mm_unpackhi_epi64(u[j], u[j + 4]);
    }
}
#else
void MirrorRow(const quint16* src, quint16* dst, int w)
{
    for (int x = 0; x < w; ++x) dst[x] = src[w - 1 - x];
}
#endif

// A quarter turn of a mask: full 8 x 8 blocks go through the vector transpose, tile by tile; the columns
// and rows left over at the right and bottom edges go pixel by pixel. left: buffer(x, y) goes to
// (y, w - 1 - x), else to (h - 1 - y, x); the destination is h x w.
void RotateMask(const quint16* src, int w, int h, quint16* dst, bool left)
{
    const std::size_t sw = std::size_t(w), dw = std::size_t(h);
#if defined(__SSE2__)
    const int w8 = w & ~7, h8 = h & ~7;
    // Destination rows of up to a page: strips of eight source rows across 512 columns read the source
    // row after row while the destination lines they fill stay cached. Longer destination rows would spread
    // a strip over too many pages, so square tiles take over.
    const bool strips = dw * sizeof(quint16) <= 4096;
    const int tileWidth = strips ? 512 : kTile, tileHeight = strips ? 8 : kTile;
    for (int ty = 0; ty < h8; ty += tileHeight) {
        const int yEnd = std::min(h8, ty + tileHeight);
        for (int tx = 0; tx < w8; tx += tileWidth) {
            const int xEnd = std::min(w8, tx + tileWidth);
            // Along a tile's columns, so consecutive blocks fill the same eight destination rows.
            for (int x = tx; x < xEnd; x += 8)
                for (int y = ty; y < yEnd; y += 8) {
                    __m128i r[8];
                    // Turning right reads the rows bottom up, so each column comes out already reversed.
                    for (int k = 0; k < 8; ++k)
                        r[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(
                            src + std::size_t(left ? y + k : y + 7 - k) * sw + std::size_t(x)));
                    Transpose8(r);
                    for (int j = 0; j < 8; ++j) {
                        quint16* out = left ? dst + std::size_t(w - 1 - x - j) * dw + std::size_t(y)
                                            : dst + std::size_t(x + j) * dw + std::size_t(h - 8 - y);
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), r[j]);
                    }
                }
        }
    }
#else
    const int w8 = 0, h8 = h;
#endif
    auto put = [&](int x, int y) {
        const quint16 v = src[std::size_t(y) * sw + std::size_t(x)];
        if (left) dst[std::size_t(w - 1 - x) * dw + std::size_t(y)] = v;
        else dst[std::size_t(x) * dw + std::size_t(h - 1 - y)] = v;
    };
    for (int y = 0; y < h; ++y)
        for (int x = w8; x < w; ++x) put(x, y);
    for (int y = h8; y < h; ++y)
        for (int x = 0; x < w8; ++x) put(x, y);
}

}  // namespace

void SePa_ZeroSamples(quint16* data, std::size_t count)
{
    if (!data || count == 0) return;
    char* const begin = reinterpret_cast<char*>(data);
    char* const end = begin + count * sizeof(quint16);
    // Below a megabyte the system call costs more than the writes.
    constexpr std::size_t kHandBackBytes = std::size_t(1) << 20;
    static const long page = ::sysconf(_SC_PAGESIZE);
    if (page > 0 && std::size_t(end - begin) >= kHandBackBytes) {
        const std::uintptr_t mask = ~(std::uintptr_t(page) - 1);
        char* const first = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(begin) + std::uintptr_t(page) - 1) & mask);
        char* const last = reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(end) & mask);
        // Buffer arrays come from the heap, private anonymous memory, which reads as zeros once dropped. Only
        // pages lying wholly inside the span are dropped; the partial pages at its ends are written.
        if (first < last && ::madvise(first, std::size_t(last - first), MADV_DONTNEED) == 0) {
            std::memset(begin, 0, std::size_t(first - begin));
            std::memset(last, 0, std::size_t(end - last));
            return;
        }
    }
    std::memset(begin, 0, std::size_t(end - begin));
}

template <typename T>
bool CSePa_Buffer<T>::CropInto(const QRect& rect, CSePa_Buffer& destination) const
{
    if (!HoldsData()) return false;
    const int rw = rect.width(), rh = rect.height();
    if (destination.Width() != rw || destination.Height() != rh) return false;
    if (rect.left() < 0 || rect.top() < 0) return false;
    if (this->m_iWidth - rect.left() < rw || this->m_iHeight - rect.top() < rh) return false;
    if (rw <= 0 || rh <= 0) return true;
    if (!destination.HoldsData()) return false;
    constexpr int N = T::SamplesPerPixel;
    const std::size_t rowBytes = std::size_t(rw) * N * sizeof(quint16);
    for (int y = 0; y < rh; ++y) {
        const quint16* from =
            this->Data() + (std::size_t(rect.top() + y) * std::size_t(this->m_iWidth) + std::size_t(rect.left())) * N;
        std::memcpy(destination.Data() + std::size_t(y) * std::size_t(rw) * N, from, rowBytes);
    }
    return true;
}

template <typename T>
bool CSePa_Buffer<T>::MirrorInto(CSePa_Buffer& destination) const
{
    const int w = this->m_iWidth, h = this->m_iHeight;
    if (!HoldsData() || !HasSize(destination, w, h)) return false;
    constexpr int N = T::SamplesPerPixel;
    for (int y = 0; y < h; ++y) {
        const quint16* src = this->Data() + std::size_t(y) * std::size_t(w) * N;
        quint16* dst = destination.Data() + std::size_t(y) * std::size_t(w) * N;
        if constexpr (N == 1) {
            MirrorRow(src, dst, w);
        } else {
            for (int x = 0; x < w; ++x) {
                const quint16* p = src + std::size_t(w - 1 - x) * N;
                for (int c = 0; c < N; ++c) dst[std::size_t(x) * N + std::size_t(c)] = p[c];
            }
        }
    }
    return true;
}

template <typename T>
bool CSePa_Buffer<T>::FlipInto(CSePa_Buffer& destination) const
{
    const int w = this->m_iWidth, h = this->m_iHeight;
    if (!HoldsData() || !HasSize(destination, w, h)) return false;
    constexpr int N = T::SamplesPerPixel;
    const std::size_t rowSamples = std::size_t(w) * N;
    for (int y = 0; y < h; ++y)
        std::memcpy(destination.Data() + std::size_t(y) * rowSamples, this->Data() + std::size_t(h - 1 - y) * rowSamples,
                    rowSamples * sizeof(quint16));
    return true;
}

template <typename T>
bool CSePa_Buffer<T>::RotateLeftInto(CSePa_Buffer& destination) const
{
    const int w = this->m_iWidth, h = this->m_iHeight;
    if (!HoldsData() || !HasSize(destination, h, w)) return false;
    if constexpr (T::SamplesPerPixel == 1) {
        RotateMask(this->Data(), w, h, destination.Data(), true);
    } else {
        RotateTiled<T::SamplesPerPixel>(this->Data(), w, h, destination.Data(), h, [w](int x, int y, int& dx, int& dy) {
            dx = y;
            dy = w - 1 - x;
        });
    }
    return true;
}

template <typename T>
bool CSePa_Buffer<T>::RotateRightInto(CSePa_Buffer& destination) const
{
    const int w = this->m_iWidth, h = this->m_iHeight;
    if (!HoldsData() || !HasSize(destination, h, w)) return false;
    if constexpr (T::SamplesPerPixel == 1) {
        RotateMask(this->Data(), w, h, destination.Data(), false);
    } else {
        RotateTiled<T::SamplesPerPixel>(this->Data(), w, h, destination.Data(), h, [h](int x, int y, int& dx, int& dy) {
            dx = h - 1 - y;
            dy = x;
        });
    }
    return true;
}

template <typename T>
quint16 CSePa_Buffer<T>::GetValue(const QPoint& point) const
{
    if (!HoldsData() || point.x() < 0 || point.y() < 0 || point.x() >= this->m_iWidth || point.y() >= this->m_iHeight)
        return 0;
    return this->Data()[(std::size_t(point.y()) * std::size_t(this->m_iWidth) + std::size_t(point.x())) *
                        T::SamplesPerPixel];
}

template <typename T>
void CSePa_Buffer<T>::Invert()
{
    m_pParam->bOccupied = true;
    if (!HoldsData()) return;
    quint16* p = this->Data();
    const quint32 n = SamplesInUse();
    for (quint32 i = 0; i < n; ++i) p[i] = quint16(~p[i]);
}

template <typename T>
bool CopyBuffer(CSePa_Buffer<T>& destination, const CSePa_Buffer<T>& source)
{
    if (!destination.HoldsData() || !source.HoldsData()) return false;
    if (destination.SamplesInUse() != source.SamplesInUse()) return false;
    if (&destination != &source)
        std::memcpy(destination.Data(), source.Data(), std::size_t(source.SamplesInUse()) * sizeof(quint16));
    return true;
}

template class CSePa_Buffer<Helper::CMono16Buffer>;
template class CSePa_Buffer<Helper::CRGB48Buffer>;
template bool CopyBuffer(TSePa_MaskBuffer&, const TSePa_MaskBuffer&);
template bool CopyBuffer(TSePa_ImageBuffer&, const TSePa_ImageBuffer&);
