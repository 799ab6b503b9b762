#include "sp_brush.h"
#include "sp_band_run.h"
#include "sp_test_hooks.h"

#include "blur_family.h"
#include "mp_state.h"
#include "vector_level.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <immintrin.h>

namespace {

constexpr int kWin = MP_SP_BRUSH_WINDOW;
constexpr int kCentre = kWin / 2;
constexpr std::size_t kWinPixels = std::size_t(kWin) * kWin;
constexpr int kTableEntries = 65536;
constexpr int kNoEdgeThreshold = 65536;   // above every edge value: nothing stops the brush
constexpr int kMaxGenerations = 1 << 20;
constexpr int kDefaultBrushListCapacity = 8192;

// Process-wide brush storage (zero-initialised, touched on first use).
unsigned short g_window[kWinPixels * 3];
unsigned short g_edges[kWinPixels];
alignas(std::atomic_ref<unsigned short>::required_alignment) unsigned short g_stroke[kWinPixels];
unsigned char g_visit[kWinPixels];
unsigned short g_costTable[kTableEntries];
float g_costTableEdge = 0.0f;
bool g_costTableBuilt = false;
int g_brushListCapacity = kDefaultBrushListCapacity;

float unitOrZero(float v)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

// o = e^0.166 of the edge sensitivity, 0 below 0.001.
float edgeExponent(float edge)
{
    const float e = edge < 0.001f ? 0.0f : edge;
    return std::pow(e, 0.166f);
}

int thresholdOf(float o)
{
    if (o < 0.001f)
        return kNoEdgeThreshold;
    return static_cast<int>((1.0f - o) * 16384.0f + (1.0f - 0.99f * o) * 2048.0f);
}

struct BrushContext : MP_WorkContext {
    const unsigned short* image;   // picture
    int pictureWidth;
    int pictureHeight;
    int x, y;                      // brush centre in the picture
    int edgeRadius;                // r of the edge map
    int threshold;                 // t
    float tableEdge;               // o the cost table is built for
    int rays;                      // N
    int radius;                    // D
    float opacity;
};

BrushContext g_brushCtx{};

void CostTableSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const BrushContext*>(t.context);
    const float o = c.tableEdge;
    const float exponent = 1.0f - 0.25f * o;
    for (int a = t.start; a < t.end; ++a) {
        const float v = o * 65535.0f * std::pow(float(a) / 65535.0f, exponent);
        g_costTable[a] = static_cast<unsigned short>(std::min(65535.0f, v));
    }
}

void WindowCopySlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const BrushContext*>(t.context);
    const int W = c.pictureWidth, H = c.pictureHeight;
    for (int j = t.start; j < t.end; ++j) {
        // The copy repeats the picture's border, so the border itself makes no edge.
        const long long py = std::clamp<long long>((long long)c.y - kCentre + j, 0, H - 1);
        const unsigned short* row = c.image + std::size_t(py) * std::size_t(W) * 3;
        unsigned short* out = g_window + std::size_t(j) * kWin * 3;
        for (int i = 0; i < kWin; ++i) {
            const long long px = std::clamp<long long>((long long)c.x - kCentre + i, 0, W - 1);
            std::memcpy(out + std::size_t(i) * 3, row + std::size_t(px) * 3, 3 * sizeof(unsigned short));
        }
    }
}

// The edge value of a pixel is the largest channel difference to twelve neighbours. Worked on the interleaved
// rows, channel by channel: with the neighbour's column offset applied to the row pointer, the differences of a
// stretch of pixels are one contiguous run, so whole vectors of channel values go at once.
// kNeighbours: the twelve neighbours as (row of rows[], column offset).
constexpr int kNeighbours[12][2] = {{2, -1}, {2, 1}, {2, -2}, {2, 2}, {1, 0}, {3, 0},
                                    {0, 0},  {4, 0}, {1, -1}, {1, 1}, {3, -1}, {3, 1}};

// worst[v] = max over the neighbours of |centre[v] - neighbour[v]| for v in [from, count).
void channelWorstTail(const unsigned short* centre, const unsigned short* const neighbour[12], int from, int count,
                      unsigned short* worst)
{
    for (int v = from; v < count; ++v) {
        int w = 0;
        for (int n = 0; n < 12; ++n) w = std::max(w, std::abs(int(centre[v]) - int(neighbour[n][v])));
        worst[v] = static_cast<unsigned short>(w);
    }
}

// Eight values at a time in SSE2 (every x86-64): |a - b| as the sum of both saturated differences, the
// maximum as a saturated difference added back.
void channelWorstBase(const unsigned short* centre, const unsigned short* const neighbour[12], int count,
                      unsigned short* worst)
{
    int v = 0;
    for (; v + 8 <= count; v += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(centre + v));
        __m128i w = _mm_setzero_si128();
        for (int n = 0; n < 12; ++n) {
            const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(neighbour[n] + v));
            const __m128i d = _mm_or_si128(_mm_subs_epu16(c, q), _mm_subs_epu16(q, c));
            w = _mm_add_epi16(_mm_subs_epu16(w, d), d);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(worst + v), w);
    }
    channelWorstTail(centre, neighbour, v, count, worst);
}

__attribute__((target("avx2"))) void channelWorstAvx2(const unsigned short* centre,
                                                      const unsigned short* const neighbour[12], int count,
                                                      unsigned short* worst)
{
    int v = 0;
    for (; v + 16 <= count; v += 16) {
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(centre + v));
        __m256i w = _mm256_setzero_si256();
        for (int n = 0; n < 12; ++n) {
            const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(neighbour[n] + v));
            w = _mm256_max_epu16(w, _mm256_or_si256(_mm256_subs_epu16(c, q), _mm256_subs_epu16(q, c)));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(worst + v), w);
    }
    channelWorstTail(centre, neighbour, v, count, worst);
}

void EdgeMapSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const BrushContext*>(t.context);
    const int r = c.edgeRadius;
    const bool wide = MP_GetVectorLevel() >= MP_VectorAvx2;
    unsigned short worst[3 * kWin];
    for (int j = t.start; j < t.end; ++j) {
        unsigned short* out = g_edges + std::size_t(j) * kWin;
        const int dj = j - kCentre;
        if (std::abs(dj) > r) {
            std::fill(out, out + kWin, 65535);
            continue;
        }
        const int h = static_cast<int>(std::sqrt(float(r * r - dj * dj)));
        const int i0 = std::max(2, kCentre - h), i1 = std::min(kWin - 2, kCentre + h);
        std::fill(out, out + i0, 65535);
        std::fill(out + std::max(i0, i1), out + kWin, 65535);
        if (i1 <= i0)
            continue;
        const auto rowAt = [](int row) { return g_window + std::size_t(std::clamp(row, 0, kWin - 1)) * kWin * 3; };
        const unsigned short* rows[5] = {rowAt(j - 2), rowAt(j - 1), rowAt(j), rowAt(j + 1), rowAt(j + 2)};
        // i0 >= 2 and i1 <= kWin - 2: every neighbour column lies inside the window.
        const unsigned short* neighbour[12];
        for (int n = 0; n < 12; ++n)
            neighbour[n] = rows[kNeighbours[n][0]] + 3 * std::ptrdiff_t(i0 + kNeighbours[n][1]);
        const unsigned short* centre = rows[2] + 3 * std::size_t(i0);
        const int count = 3 * (i1 - i0);
        if (wide)
            channelWorstAvx2(centre, neighbour, count, worst);
        else
            channelWorstBase(centre, neighbour, count, worst);
        for (int i = i0; i < i1; ++i) {
            const unsigned short* w = worst + 3 * std::size_t(i - i0);
            out[i] = std::max(w[0], std::max(w[1], w[2]));
        }
    }
}

// Rays of different bands may cross the same pixels: each write keeps the larger value, atomically, so no
// band's value is lost and the result does not depend on the band count.
void strokeMax(int i, int j, unsigned short v)
{
    if (i < 0 || i >= kWin || j < 0 || j >= kWin)
        return;
    std::atomic_ref<unsigned short> cell(g_stroke[std::size_t(j) * kWin + std::size_t(i)]);
    unsigned short current = cell.load(std::memory_order_relaxed);
    while (current < v && !cell.compare_exchange_weak(current, v, std::memory_order_relaxed)) {
    }
}

void paintCross(int i, int j, unsigned short v)
{
    strokeMax(i, j, v);
    strokeMax(i - 1, j, v);
    strokeMax(i + 1, j, v);
    strokeMax(i, j - 1, v);
    strokeMax(i, j + 1, v);
}

void RaySlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const BrushContext*>(t.context);
    const int N = c.rays;
    const float D = float(c.radius);
    const int peak = static_cast<int>(c.opacity * 16384.0f);
    for (int k = t.start; k < t.end; ++k) {
        const float phi = 2.0f * (float(k) / float(N) * 3.1415927f);
        const int ex = -static_cast<int>(std::sin(phi) * D);
        const int ey = -static_cast<int>(std::cos(phi) * D);
        const float L = std::sqrt(float(ex * ex + ey * ey));
        int energy = 65535;
        if (!(L > 0.0f)) {
            // The end point collapsed onto the centre: the ray has no direction, only its start.
            paintCross(kCentre, kCentre, static_cast<unsigned short>((peak * energy) >> 14));
            continue;
        }
        const int stepX = static_cast<int>(float(ex) / L * 65536.0f);
        const int stepY = static_cast<int>(float(ey) / L * 65536.0f);
        const int decrement = static_cast<int>(65536.0f / L);
        int px = kCentre << 16, py = kCentre << 16;
        while (energy > 0) {
            const int i = px >> 16, j = py >> 16;
            paintCross(i, j, static_cast<unsigned short>((peak * energy) >> 14));
            if (i >= 0 && i < kWin && j >= 0 && j < kWin) {
                const int e = g_edges[std::size_t(j) * kWin + std::size_t(i)];
                if (e > c.threshold)
                    energy -= g_costTable[e - c.threshold];
            }
            px += stepX;
            py += stepY;
            energy -= decrement;
        }
    }
}

struct WindowPoint {
    unsigned short i, j;
};

// The edge-limited fill: from the centre over free pixels of the disc whose edge value is below the threshold,
// generation by generation, each reached pixel weighted by opacity x (1 - d^2 / R2). Runs on the calling thread.
void fillStroke(int radius, int R2, int threshold, float opacity)
{
    std::memset(g_stroke, 0, sizeof(g_stroke));
    std::memset(g_visit, 1, sizeof(g_visit));
    // Only the disc's bounding square can hold a free pixel.
    const int lo = std::max(0, kCentre - radius), hi = std::min(kWin - 1, kCentre + radius);
    for (int j = lo; j <= hi; ++j) {
        const int dj = j - kCentre;
        for (int i = lo; i <= hi; ++i) {
            const int di = i - kCentre;
            if (di * di + dj * dj <= R2)
                g_visit[std::size_t(j) * kWin + std::size_t(i)] = 0;
        }
    }
    const float g = opacity * 65535.0f * (1.0f / float(R2));
    std::vector<WindowPoint> current, next;
    current.reserve(std::size_t(g_brushListCapacity));
    next.reserve(std::size_t(g_brushListCapacity));
    g_visit[std::size_t(kCentre) * kWin + kCentre] = 2;
    g_stroke[std::size_t(kCentre) * kWin + kCentre] = static_cast<unsigned short>(opacity * 65535.0f);
    current.push_back({kCentre, kCentre});
    static constexpr int kSteps[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    for (int generation = 0; generation < kMaxGenerations && !current.empty(); ++generation) {
        next.clear();
        for (const WindowPoint& p : current) {
            for (const auto& s : kSteps) {
                const int i = p.i + s[0], j = p.j + s[1];
                if (i < 0 || i >= kWin || j < 0 || j >= kWin)
                    continue;
                const std::size_t at = std::size_t(j) * kWin + std::size_t(i);
                if (g_visit[at] != 0 || g_edges[at] >= threshold)
                    continue;
                g_visit[at] = 2;
                // The lists grow: no reached pixel is ever dropped.
                next.push_back({static_cast<unsigned short>(i), static_cast<unsigned short>(j)});
                const int di = i - kCentre, dj = j - kCentre;
                g_stroke[at] = static_cast<unsigned short>(g * float(R2 - di * di - dj * dj));
            }
        }
        current.swap(next);
    }
}

// Window columns [i0, i1) and rows [j0, j1) that lie on a width x height mask for a brush at (x, y).
struct WindowRange {
    int i0, i1, j0, j1;
    bool empty() const { return i1 <= i0 || j1 <= j0; }
};

WindowRange windowRange(int x, int y, int width, int height)
{
    const auto lo = [](int c) { return int(std::clamp<long long>(kCentre - (long long)c, 0, kWin)); };
    const auto hi = [](int c, int size) {
        return int(std::clamp<long long>((long long)size - c + kCentre, 0, kWin));
    };
    return {lo(x), hi(x, width), lo(y), hi(y, height)};
}

struct MaskContext : MP_WorkContext {
    unsigned short* mask;
    const unsigned short* copy;   // smoothing: the mask as it was
    int x, y;
    int value;
    int direction;
    int radius;                   // smoothing box half-width e
};

MaskContext g_maskCtx{};

// Points the mask context at a brush on a mask and returns the band block over the window's mask range
// (columns in spare1 / spare2).
TaskFuncParams maskBlock(int x, int y, int width, int height, unsigned short* mask, const WindowRange& r)
{
    g_maskCtx.width = width;
    g_maskCtx.height = height;
    g_maskCtx.mask = mask;
    g_maskCtx.x = x;
    g_maskCtx.y = y;
    TaskFuncParams block{};
    block.context = &g_maskCtx;
    block.spare1 = r.i0;
    block.spare2 = r.i1;
    return block;
}

void ApplySlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MaskContext*>(t.context);
    const unsigned value = unsigned(c.value);
    const int dx = c.x - kCentre;   // window column i is mask column i + dx
    for (int j = t.start; j < t.end; ++j) {
        const unsigned short* stroke = g_stroke + std::size_t(j) * kWin;
        unsigned short* row = c.mask + std::size_t(c.y - kCentre + j) * std::size_t(c.width);
        for (int i = t.spare1; i < t.spare2; ++i) {
            const unsigned m = row[i + dx];
            const bool moves = c.direction == 1 ? m < value : (c.direction == -1 && m > value);
            if (!moves)
                continue;
            const unsigned f = unsigned(stroke[i]) >> 3;
            row[i + dx] = static_cast<unsigned short>(((16384u - f) * m + value * f) >> 14);
        }
    }
}

void SmoothSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MaskContext*>(t.context);
    const int e = c.radius, W = c.width, H = c.height;
    // Column sums of the box rows over the columns the window's boxes reach, then a running sum along the row.
    const int mx0 = c.x - kCentre + t.spare1, mx1 = c.x - kCentre + t.spare2;   // mask columns [mx0, mx1)
    const int cx0 = std::max(0, mx0 - e), cx1 = std::min(W, mx1 + e);
    std::vector<std::uint32_t> columns(std::size_t(std::max(0, cx1 - cx0)));
    for (int j = t.start; j < t.end; ++j) {
        const int my = c.y - kCentre + j;
        const int y0 = std::max(0, my - e), y1 = std::min(H - 1, my + e);
        for (int cx = cx0; cx < cx1; ++cx) {
            std::uint32_t sum = 0;
            for (int yy = y0; yy <= y1; ++yy) sum += c.copy[std::size_t(yy) * std::size_t(W) + std::size_t(cx)];
            columns[std::size_t(cx - cx0)] = sum;
        }
        const std::uint32_t rows = std::uint32_t(y1 - y0 + 1);
        const unsigned short* stroke = g_stroke + std::size_t(j) * kWin;
        unsigned short* row = c.mask + std::size_t(my) * std::size_t(W);
        // Running box over columns [bx0, bx1].
        int bx0 = std::max(0, mx0 - e), bx1 = std::min(W - 1, mx0 + e);
        std::uint32_t box = 0;
        for (int cx = bx0; cx <= bx1; ++cx) box += columns[std::size_t(cx - cx0)];
        for (int mx = mx0; mx < mx1; ++mx) {
            const int nx0 = std::max(0, mx - e), nx1 = std::min(W - 1, mx + e);
            while (bx1 < nx1) box += columns[std::size_t(++bx1 - cx0)];
            while (bx0 < nx0) box -= columns[std::size_t(bx0++ - cx0)];
            const unsigned s = stroke[mx - (c.x - kCentre)];
            if (s <= 7)
                continue;
            const std::uint32_t average = box / (rows * std::uint32_t(bx1 - bx0 + 1));
            const unsigned f = s >> 3;
            row[mx] = static_cast<unsigned short>((average * f + (16384u - f) * row[mx]) >> 14);
        }
    }
}

} // namespace

int MP_SPEdgeThreshold(float edge)
{
    return thresholdOf(edgeExponent(unitOrZero(edge)));
}

int MP_SPBrushSoftnessRadius(float softness, int radius)
{
    return static_cast<int>(std::pow(unitOrZero(softness), 1.5f) * float(radius) * 0.1f);
}

const unsigned short* MP_SPEdgeCostTable()
{
    return g_costTable;
}

unsigned short* MP_SP_GetStrokeBuffer()
{
    return g_stroke;
}

bool MP_SP_GetStrokeBounds(int* i0, int* j0, int* i1, int* j1)
{
    // Rows as 64-bit words: a row is empty when their or is 0.
    constexpr int kWords = kWin / 4;
    const auto rowUsed = [](int j) {
        const unsigned short* row = g_stroke + std::size_t(j) * kWin;
        std::uint64_t any = 0;
        for (int w = 0; w < kWords; ++w) {
            std::uint64_t v;
            std::memcpy(&v, row + 4 * w, sizeof(v));
            any |= v;
        }
        return any != 0;
    };
    int top = 0, bottom = kWin;
    while (top < kWin && !rowUsed(top)) ++top;
    while (bottom > top && !rowUsed(bottom - 1)) --bottom;
    int left = 0, right = 0;
    if (top < bottom) {
        // The or of the used rows, column by column, gives the columns in use.
        std::uint16_t used[kWin] = {};
        for (int j = top; j < bottom; ++j) {
            const unsigned short* row = g_stroke + std::size_t(j) * kWin;
            for (int i = 0; i < kWin; ++i) used[i] = static_cast<std::uint16_t>(used[i] | row[i]);
        }
        left = 0;
        while (used[left] == 0) ++left;
        right = kWin;
        while (used[right - 1] == 0) --right;
    } else {
        top = bottom = 0;
    }
    if (i0) *i0 = left;
    if (j0) *j0 = top;
    if (i1) *i1 = right;
    if (j1) *j1 = bottom;
    return bottom > top;
}

void MP_SPTestSetBrushListCapacity(int entries)
{
    g_brushListCapacity = entries < 1 ? kDefaultBrushListCapacity : entries;
}

const unsigned short* MP_SPTestBrushWindow() { return g_window; }

const unsigned short* MP_SPTestBrushEdges() { return g_edges; }

void MP_SP_RenderBrushStroke(int mode, int x, int y, int width, int height, const unsigned short* image, float size,
                             float opacity, float edge, float softness)
{
    if (!image || width < 1 || height < 1)
        return;
    size = unitOrZero(size);
    opacity = unitOrZero(opacity);
    softness = unitOrZero(softness);
    const int D = std::max(1, static_cast<int>(size * 510.0f));
    const int R2 = std::max(1, D * D);
    const float o = edgeExponent(unitOrZero(edge));
    const int threshold = thresholdOf(o);

    BrushContext& c = g_brushCtx;
    c.width = kWin;
    c.height = kWin;
    c.image = image;
    c.pictureWidth = width;
    c.pictureHeight = height;
    c.x = x;
    c.y = y;
    c.threshold = threshold;
    c.radius = D;
    c.opacity = opacity;
    c.edgeRadius = std::max(1, static_cast<int>(size * 509.0f));
    TaskFuncParams block{};
    block.context = &c;

    // The cost table depends only on the sensitivity: rebuilt only when it changes.
    if (!g_costTableBuilt || o != g_costTableEdge) {
        g_costTableBuilt = true;
        g_costTableEdge = o;
        c.tableEdge = o;
        for (const MP_Band& band : MP_TableBandPlan(kTableEntries, MP_FrameThreadCount())) {
            block.start = band.start;
            block.end = band.end;
            block.index = band.index;
            MP_MT_StartTask(CostTableSlice, block);
        }
        MP_MT_WaitForTasks();
    }

    if (mode == 1 || mode == 2) {
        MP_SPRunBands(WindowCopySlice, block, 0, kWin);
        // Smoothing the rows the brush can reach keeps noise from reading as edges.
        const int B = std::min(kCentre, kCentre + 2 - D);
        if (kWin - 2 * B > 0)
            MP_MT_BoxBlurRGB48(4, 1, kWin, kWin - 2 * B, g_window + std::size_t(B) * kWin * 3,
                               g_window + std::size_t(B) * kWin * 3, 6, 6);
        MP_SPRunBands(EdgeMapSlice, block, 0, kWin);   // writes every entry
    }
    if (mode == 2) {
        fillStroke(D, R2, threshold, opacity);
    } else if (mode == 1) {
        std::memset(g_stroke, 0, sizeof(g_stroke));
        c.rays = static_cast<int>(float(D) * 6.2831855f);
        MP_SPRunBands(RaySlice, block, 0, c.rays);
    }

    const int s = MP_SPBrushSoftnessRadius(softness, D);
    if (s == 1)
        MP_MT_BlurUnsignedShortBufferKernelSize(1, 1, kWin, kWin, g_stroke, g_stroke, 2, 2);
    else if (s >= 2)
        MP_MT_BlurUnsignedShortBufferKernelSize(s, 2, kWin, kWin, g_stroke, g_stroke, 2, 2);
}

void MP_SP_ApplyStroke(int x, int y, int width, int height, unsigned short* mask, int value, int direction)
{
    if (!mask || width < 1 || height < 1)
        return;
    const WindowRange r = windowRange(x, y, width, height);
    if (r.empty())
        return;
    const TaskFuncParams block = maskBlock(x, y, width, height, mask, r);
    g_maskCtx.value = std::clamp(value, 0, 65535);
    g_maskCtx.direction = direction;
    // Two half steps per call: a full stroke takes 0 to 32763, then 49146, towards 65535.
    MP_SPRunBands(ApplySlice, block, r.j0, r.j1 - r.j0);
    MP_SPRunBands(ApplySlice, block, r.j0, r.j1 - r.j0);
}

void MP_SP_PaintStroke(int x, int y, int width, int height, unsigned short* mask)
{
    MP_SP_ApplyStroke(x, y, width, height, mask, 65535, 1);
}

void MP_SP_PaintStrokeToValue(int x, int y, int width, int height, unsigned short* mask, int value)
{
    MP_SP_ApplyStroke(x, y, width, height, mask, value, 1);
}

void MP_SP_EraseStroke(int x, int y, int width, int height, unsigned short* mask)
{
    MP_SP_ApplyStroke(x, y, width, height, mask, 0, -1);
}

void MP_SP_EraseStrokeToValue(int x, int y, int width, int height, unsigned short* mask, int value)
{
    MP_SP_ApplyStroke(x, y, width, height, mask, value, -1);
}

int MP_SP_GetSmoothRadius(int width, int height)
{
    const long long megapixels = (long long)width * (long long)height / 1000000;
    return megapixels < 8 ? 4 : (megapixels < 33 ? 5 : 6);
}

float MP_SP_CalcDefaultBrushSize(float value, int width, int height)
{
    const double area = double(width) * double(height) / 24000000.0;
    return value * float(std::clamp(std::sqrt(std::max(0.0, area)), 0.0, 1.0));
}

void MP_SP_SmoothMaskAtPos(int x, int y, int width, int height, unsigned short* mask)
{
    if (!mask || width < 1 || height < 1)
        return;
    const WindowRange r = windowRange(x, y, width, height);
    if (r.empty())
        return;
    const int e = MP_SP_GetSmoothRadius(width, height);
    unsigned short* copy = MP_GetBuffer(std::uint64_t(width) * std::uint64_t(height) * 2);
    if (!copy)
        return;
    // The boxes read the mask as it was before this call: copy the window and its margin of e.
    const int cx0 = int(std::max<long long>(0, (long long)x - e - kCentre));
    const int cx1 = int(std::min<long long>(width, (long long)x + e + kCentre));
    const int cy0 = int(std::max<long long>(0, (long long)y - e - kCentre));
    const int cy1 = int(std::min<long long>(height, (long long)y + e + kCentre));
    for (int my = cy0; my < cy1; ++my) {
        const std::size_t at = std::size_t(my) * std::size_t(width) + std::size_t(cx0);
        std::memcpy(copy + at, mask + at, std::size_t(cx1 - cx0) * sizeof(unsigned short));
    }
    const TaskFuncParams block = maskBlock(x, y, width, height, mask, r);
    g_maskCtx.copy = copy;
    g_maskCtx.radius = e;
    MP_SPRunBands(SmoothSlice, block, r.j0, r.j1 - r.j0);
}
