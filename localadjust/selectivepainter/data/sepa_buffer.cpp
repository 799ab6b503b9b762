#include "sepa_buffer.h"

#include <algorithm>
#include <cstring>

namespace {

// Square tiles keep both the reads and the writes of a quarter turn inside the cache.
constexpr int kTile = 64;

// dst(dx, dy) = src(x, y) for every source pixel, with (dx, dy) = map(x, y), tile by tile.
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

}  // namespace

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
        for (int x = 0; x < w; ++x) {
            const quint16* p = src + std::size_t(w - 1 - x) * N;
            for (int c = 0; c < N; ++c) dst[std::size_t(x) * N + std::size_t(c)] = p[c];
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
    RotateTiled<T::SamplesPerPixel>(this->Data(), w, h, destination.Data(), h, [w](int x, int y, int& dx, int& dy) {
        dx = y;
        dy = w - 1 - x;
    });
    return true;
}

template <typename T>
bool CSePa_Buffer<T>::RotateRightInto(CSePa_Buffer& destination) const
{
    const int w = this->m_iWidth, h = this->m_iHeight;
    if (!HoldsData() || !HasSize(destination, h, w)) return false;
    RotateTiled<T::SamplesPerPixel>(this->Data(), w, h, destination.Data(), h, [h](int x, int y, int& dx, int& dy) {
        dx = h - 1 - y;
        dy = x;
    });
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
