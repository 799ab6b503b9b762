/*
 * Builds and edits Grey16 selection masks from a seed pixel. The fill marks pixels below the fill
 * value as free in a byte map framed by blocked cells. It floods outward from the seed over free
 * cells, one generation at a time, using two growable frontier lists, then writes the value into
 * every reached pixel. The pick reads an RGB48 mask-creation buffer: a plain copy for luminance or
 * a brightness-free colour direction for colour, box-blurred and cached by size and kind. It
 * compares each pixel with a 7 x 7 average around the seed and writes a weight that falls linearly
 * with distance. Each kind of pass keeps its parameters in one file-level context that is filled
 * before its row bands start.
 */
#include "sp_fill_pick.h"
#include "sp_band_run.h"
#include "sp_tables.h"
#include "sp_test_hooks.h"

#include "blur_family.h"
#include "log.h"
#include "mask_create_buffer.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// ---- Fill -----------------------------------------------------------------------------------------------

constexpr unsigned char kFree = 0, kBlocked = 1, kReached = 2;

// A test can set it through MP_SPTestSetFillListCapacity; the default for a 100 x 50 mask is 4 x
// 151 = 604 pairs per list, and the lists double past it as needed.
int g_fillListCapacity = 0;   // 0: 4 x (width + height + 1) pairs

struct FillContext : MP_WorkContext {
    unsigned short* mask;
    // Mask pixel (x, y) sits at (y + 1) x (width + 2) + x + 1, so the four neighbours of any mask
    // pixel, edges included, can be looked up without bounds checks.
    unsigned char* work;   // (width + 2) x (height + 2), a blocked frame around the mask
    unsigned short value;
};

FillContext g_fillCtx{};

// Marks mask pixels already at or above the fill value as blocked and the rest free: with a fill
// value of 808, a pixel of 900 stops the flood and one of 500 can be reached. Only inner cells are
// written; the caller sets the frame afterwards.
void FillPrepareSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const FillContext*>(t.context);
    const std::size_t W = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* m = c.mask + std::size_t(y) * W;
        unsigned char* w = c.work + (std::size_t(y) + 1) * (W + 2) + 1;
        for (std::size_t x = 0; x < W; ++x) w[x] = m[x] >= c.value ? kBlocked : kFree;
    }
}

// Pixels the flood never reached keep their old value, so areas already at or above the fill value
// are left as they were.
void FillFinalizeSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const FillContext*>(t.context);
    const std::size_t W = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        unsigned short* m = c.mask + std::size_t(y) * W;
        const unsigned char* w = c.work + (std::size_t(y) + 1) * (W + 2) + 1;
        for (std::size_t x = 0; x < W; ++x)
            if (w[x] == kReached)
                m[x] = c.value;
    }
}

struct FillPoint {
    std::int32_t x, y;
};

// A frontier list in engine memory that doubles when full, so a long generation never loses a candidate.
class FrontierList {
public:
    // A failed allocation leaves capacity 0 and valid() false; the fill checks valid() on both
    // lists before any push.
    explicit FrontierList(std::size_t capacity)
        : m_data(static_cast<FillPoint*>(MP_Malloc(capacity * sizeof(FillPoint)))), m_capacity(m_data ? capacity : 0)
    {
    }
    ~FrontierList() { MP_Free(m_data); }
    FrontierList(const FrontierList&) = delete;
    FrontierList& operator=(const FrontierList&) = delete;
    bool valid() const { return m_data != nullptr; }
    std::size_t size() const { return m_size; }
    const FillPoint& operator[](std::size_t i) const { return m_data[i]; }
    void clear() { m_size = 0; }
    void release()
    {
        MP_Free(m_data);
        m_data = nullptr;
        m_size = m_capacity = 0;
    }
    // Returns false, with the list as it was, when the doubled block cannot be allocated; the
    // flood takes that as its end.
    bool push(FillPoint p)
    {
        if (m_size == m_capacity) {
            auto* grown = static_cast<FillPoint*>(MP_Malloc(2 * m_capacity * sizeof(FillPoint)));
            if (!grown)
                return false;
            std::memcpy(grown, m_data, m_size * sizeof(FillPoint));
            MP_Free(m_data);
            m_data = grown;
            m_capacity *= 2;
        }
        m_data[m_size++] = p;
        return true;
    }
    void swap(FrontierList& other)
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    FillPoint* m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity;
};

struct FloodStats {
    int generations = 0;
    int mostAppended = 0;
};

// Generations from the seed over free pixels: per entry up, down, then the run to the left and the run to the
// right. Stops when a generation appends nothing, after width x height generations, or when a list cannot
// grow (what was reached is still filled).
FloodStats flood(unsigned char* work, int width, int height, int x, int y, FrontierList& current, FrontierList& next)
{
    // Same one-cell frame offset as the slices, so px = -1 or py = height lands on a blocked frame
    // cell and stops a step or run.
    const std::ptrdiff_t stride = width + 2;
    const auto at = [&](int px, int py) -> unsigned char& {
        return work[(std::ptrdiff_t(py) + 1) * stride + px + 1];
    };
    FloodStats stats;
    current.clear();
    current.push({x, y});
    const long long limit = (long long)width * height;
    bool growing = true;
    // Each generation visits the previous generation's points and appends newly reached neighbours
    // to next; a cell is marked reached as it is appended, so no pixel enters a list twice.
    for (long long g = 0; g < limit && growing; ++g) {
        next.clear();
        const auto take = [&](int px, int py) {
            if (!growing || at(px, py) != kFree)
                return false;
            if (!next.push({px, py})) {
                growing = false;
                return false;
            }
            at(px, py) = kReached;
            return true;
        };
        for (std::size_t k = 0; k < current.size() && growing; ++k) {
            const FillPoint p = current[k];
            take(p.x, p.y - 1);
            take(p.x, p.y + 1);
            // Each run walks along the row until a blocked or reached cell or a failed push,
            // appending every cell on the way, so one entry can add a whole row segment in one
            // generation.
            for (int px = p.x - 1; take(px, p.y); --px) {
            }
            for (int px = p.x + 1; take(px, p.y); ++px) {
            }
        }
        ++stats.generations;
        stats.mostAppended = std::max(stats.mostAppended, int(next.size()));
        if (next.size() == 0)
            break;
        // The new generation becomes current, and the old list's memory is reused after clear() in
        // the next round.
        current.swap(next);
    }
    return stats;
}

// ---- Pick -----------------------------------------------------------------------------------------------

struct PickContext : MP_WorkContext {
    const unsigned short* source;   // the mask-creation buffer
    unsigned short* mask;
    const int* table;
    int red, green, blue;           // reference
    int limit;                      // h
    bool merge;
    bool colour;
};

PickContext g_pickCtx{};

void PickSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const PickContext*>(t.context);
    const std::size_t W = std::size_t(c.width);
    // Reference luminance with green counted twice, the same formula as the per-pixel one below.
    const int lr = (c.blue + 2 * c.green + c.red) >> 2;
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = c.source + std::size_t(y) * W * 3;
        unsigned short* m = c.mask + std::size_t(y) * W;
        for (std::size_t x = 0; x < W; ++x, s += 3) {
            int d;
            if (c.colour) {
                // Green is doubled and the sum shifted by 4: the largest difference, 65535 in
                // every channel, gives 4 x 65535 >> 4 = 16383, the same top as the luminance
                // distance, so one limit in 1..16383 serves both modes.
                d = (std::abs(c.red - s[0]) + 2 * std::abs(c.green - s[1]) + std::abs(c.blue - s[2])) >> 4;
            } else {
                const int l = (s[2] + 2 * s[1] + s[0]) >> 2;
                d = std::abs(lr - l) >> 2;
            }
            const bool near = d < c.limit;
            // Within the limit the weight comes from the table: with limit 4095 and a distance of
            // 25 (each channel off by 100 in colour mode, 400 >> 4) it is (4095 - 25) x 65535 /
            // 4095 = 65134.
            const unsigned short w = near ? static_cast<unsigned short>(c.table[d]) : 0;
            // Replace mode writes every pixel, so far pixels drop to 0; merge mode only raises
            // near pixels and keeps the old selection elsewhere.
            if (!c.merge)
                m[x] = w;
            else if (near && m[x] < w)
                m[x] = w;
        }
    }
}

struct NormaliseContext : MP_WorkContext {
    const unsigned short* image;
    unsigned short* buffer;
};

NormaliseContext g_normaliseCtx{};

// The colour direction of the squared channels, of length 65535: brightness drops out.
void NormaliseSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const NormaliseContext*>(t.context);
    const std::size_t first = std::size_t(t.start) * std::size_t(c.width) * 3;
    const std::size_t last = std::size_t(t.end) * std::size_t(c.width) * 3;
    for (std::size_t i = first; i < last; i += 3) {
        const float R = float(c.image[i]) / 65535.0f, G = float(c.image[i + 1]) / 65535.0f,
                    B = float(c.image[i + 2]) / 65535.0f;
        // The 0.001 keeps the length above zero for black, so the division stays finite. Every
        // grey, black included, gets about 37836 (65535 / sqrt 3) in each channel, so only the
        // pixel's colour direction remains.
        const float g = 0.001f + G * G, r = 0.001f + R * R, b = 0.001f + B * B;
        const float s = 65535.0f / std::sqrt(r * r + g * g + b * b);
        c.buffer[i] = static_cast<unsigned short>(r * s);
        c.buffer[i + 1] = static_cast<unsigned short>(g * s);
        c.buffer[i + 2] = static_cast<unsigned short>(b * s);
    }
}

int pick(bool colour, int combine, int x, int y, int width, int height, unsigned short* mask,
         const unsigned short* image, float tolerance)
{
    if (!mask || !image)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_NORESOLUTION;
    if (!MP_GetBuffer(std::uint64_t(width) * std::uint64_t(height) * 6))
        return MP_OUTOFMEMORY;
    // A tolerance that is not a number counts as 0; other values are clamped to [0, 1].
    tolerance = std::isnan(tolerance) ? 0.0f : std::clamp(tolerance, 0.0f, 1.0f);
    // The limit grows with the square of the tolerance: 0.5 gives trunc(0.25 x 16383) = 4095. At 0
    // it is still 1, so a distance of 0 keeps the full weight 65535.
    const int limit = std::max(1, static_cast<int>(tolerance * tolerance * 16383.0f));
    int* table = MP_SPSharedTable();
    // Linear ramp from 65535 at distance 0 down towards 0 at the limit; the product stays at most
    // 16383 x 65535, below 2^31.
    for (int k = 0; k < limit; ++k) table[k] = (limit - k) * 65535 / limit;

    const unsigned short* buffer = MP_UI_AllocCreateMaskBuffer(width, height, image, colour ? 1 : 0);
    if (!buffer)
        return MP_OUTOFMEMORY;   // nothing to read: the mask stays as it is
    PickContext& c = g_pickCtx;
    c.width = width;
    c.height = height;
    c.source = buffer;
    c.mask = mask;
    c.table = table;
    // The reference is the mean of the 7 x 7 buffer pixels around (x, y), edges repeated, so a
    // single noisy seed pixel does not set it alone.
    MP_SP_GetBoxAverage(x, y, width, height, buffer, 3, &c.red, &c.green, &c.blue);
    c.limit = limit;
    // Any combine value other than 1 replaces the mask.
    c.merge = combine == 1;
    c.colour = colour;
    TaskFuncParams block{};
    block.context = &c;
    MP_SPRunBands(PickSlice, block, 0, height);
    return MP_SUCCESS;
}

int timedPick(bool colour, int combine, int x, int y, int width, int height, unsigned short* mask,
              const unsigned short* image, float tolerance)
{
    const double started = MP_GetTimestamp();
    const int result = pick(colour, combine, x, y, width, height, mask, image, tolerance);
    // Only a successful pick logs, and only when the log flag is exactly 1.
    if (result == MP_SUCCESS && MP_UI_GetLogOutput() == 1)
        LogPrintf(colour ? "MP_UI_CreateMaskAtPosFromColor %10.4f ms \r\n"
                         : "MP_UI_CreateMaskAtPosFromLuminance %10.4f ms \r\n",
                  MP_GetElapsedMs(started));
    return result;
}

} // namespace

void MP_SPTestSetFillListCapacity(int pairs)
{
    // A count of 0 or less restores the default size derived from the mask's sides.
    g_fillListCapacity = std::max(0, pairs);
}

void MP_UI_FillMaskAtPos(int x, int y, int width, int height, unsigned short* mask, int opacity)
{
    if (width < 1 || height < 1)
        return;
    const bool log = MP_UI_GetLogOutput() != 0;
    auto* work = reinterpret_cast<unsigned char*>(
        MP_GetBuffer((std::uint64_t(width) + 2) * (std::uint64_t(height) + 2)));
    const std::size_t capacity = g_fillListCapacity > 0
                                     ? std::size_t(g_fillListCapacity)
                                     : 4 * (std::size_t(width) + std::size_t(height) + 1);
    FrontierList current(capacity), next(capacity);
    if (log)
        LogPrintf("MP_UI_FillMaskAtPos(ipx=%d, ipy=%d, isizex=%d, isizey=%d, *mask=%d, opacity=%d) \r\n", x, y,
                  width, height, int(std::uint32_t(reinterpret_cast<std::uintptr_t>(mask))), opacity);
    const int clamped = std::clamp(opacity, 0, 65535);
    // The fill value is the opacity clamped to 0..65535 less 192, floored at 0: opacity 1000 fills
    // with 808, and any opacity of 192 or less fills with 0.
    const unsigned short value = static_cast<unsigned short>(clamped > 192 ? clamped - 192 : 0);
    // The seed is checked here: outside the mask it would be written out of bounds.
    const bool seedInside = x >= 0 && x < width && y >= 0 && y < height;
    // Without a mask, a scratch map, both lists and a seed inside the mask, nothing is written;
    // the lists are still released and the closing log line still printed.
    if (mask && work && current.valid() && next.valid() && seedInside) {
        double started = MP_GetTimestamp();
        FillContext& c = g_fillCtx;
        c.width = width;
        c.height = height;
        c.mask = mask;
        c.work = work;
        c.value = value;
        TaskFuncParams block{};
        block.context = &c;
        MP_SPRunBands(FillPrepareSlice, block, 0, height);
        const std::size_t stride = std::size_t(width) + 2;
        // The frame rows and columns are blocked after the bands fill the interior, so steps and
        // runs stop at the mask's edges.
        std::memset(work, kBlocked, stride);
        std::memset(work + (std::size_t(height) + 1) * stride, kBlocked, stride);
        for (std::size_t row = 1; row <= std::size_t(height); ++row) {
            work[row * stride] = kBlocked;
            work[row * stride + stride - 1] = kBlocked;
        }
        if (log)
            LogPrintf("Prepare Buffer.. %10.4f ms \r\n", MP_GetElapsedMs(started));

        started = MP_GetTimestamp();
        // The seed takes the value and is marked reached whatever its old value, so the flood
        // starts from it even when the prepare step blocked it.
        mask[std::size_t(y) * std::size_t(width) + std::size_t(x)] = value;
        work[(std::size_t(y) + 1) * stride + std::size_t(x) + 1] = kReached;
        const FloodStats stats = flood(work, width, height, x, y, current, next);
        if (log)
            LogPrintf("Flood fill...... %10.4f ms - Iterations: %d  MaxAm: %d\r\n", MP_GetElapsedMs(started),
                      stats.generations, stats.mostAppended);

        started = MP_GetTimestamp();
        // Finalize runs only after the whole flood, because any band's pixels can be reached from
        // any other band.
        MP_SPRunBands(FillFinalizeSlice, block, 0, height);
        if (log)
            LogPrintf("Finalize Buffer. %10.4f ms \r\n", MP_GetElapsedMs(started));
    }
    const double started = MP_GetTimestamp();
    // The lists' own blocks go back here, while the byte map came from MP_GetBuffer and is not
    // freed by this function.
    current.release();   // the work map stays with the scratch service
    next.release();
    if (log)
        LogPrintf("Free Memory..... %10.4f ms \r\n", MP_GetElapsedMs(started));
}

int MP_UI_CreateMaskAtPosFromColor(int combine, int x, int y, int width, int height, unsigned short* mask,
                                   const unsigned short* image, float tolerance)
{
    return timedPick(true, combine, x, y, width, height, mask, image, tolerance);
}

int MP_UI_CreateMaskAtPosFromLuminance(int combine, int x, int y, int width, int height, unsigned short* mask,
                                       const unsigned short* image, float tolerance)
{
    return timedPick(false, combine, x, y, width, height, mask, image, tolerance);
}

int MP_UI_CreateMaskAtPos(int kind, int combine, int x, int y, int width, int height, unsigned short* mask,
                          const unsigned short* image, float tolerance)
{
    if (kind == 1)
        return MP_UI_CreateMaskAtPosFromColor(combine, x, y, width, height, mask, image, tolerance);
    if (kind == 0)
        return MP_UI_CreateMaskAtPosFromLuminance(combine, x, y, width, height, mask, image, tolerance);
    // Kinds other than 0 and 1 return -99 without touching the mask.
    return -99;
}

int MP_SPCreateMaskBlurSize(int width, int height)
{
    // Example: 4000 x 3000 is 12 megapixels, below 18, so size 4; below 3 megapixels it is 2, and
    // from 18 on it is 6.
    const long long megapixels = (long long)width * (long long)height / 1000000;
    return megapixels < 3 ? 2 : (megapixels < 18 ? 4 : 6);
}

unsigned short* MP_UI_AllocCreateMaskBuffer(int width, int height, const unsigned short* image, int kind)
{
    const MP_CreateMaskBufferState& state = MP_GetCreateMaskBufferState();
    // Kept for the same size and kind, even when the picture changed: the painter releases it when it does.
    if (state.data && state.width == width && state.height == height && state.kind == kind)
        return state.data;
    // A cache miss with no image, a size below 1 or an unknown kind returns null and keeps the
    // cached buffer.
    if (!image || width < 1 || height < 1 || (kind != 0 && kind != 1))
        return nullptr;
    // The old buffer is released before the new one is allocated, so at most one is held. The new
    // one is registered before it is filled, and a failed allocation leaves none.
    MP_UI_ReleaseCreateMaskBuffer();
    const std::uint64_t samples = std::uint64_t(width) * std::uint64_t(height) * 3;
    auto* buffer = static_cast<unsigned short*>(MP_Malloc(samples * sizeof(unsigned short)));
    if (!buffer)
        return nullptr;
    MP_SetCreateMaskBuffer(buffer, width, height, kind);
    if (kind == 0) {
        std::memcpy(buffer, image, samples * sizeof(unsigned short));
    } else {
        g_normaliseCtx.width = width;
        g_normaliseCtx.height = height;
        g_normaliseCtx.image = image;
        g_normaliseCtx.buffer = buffer;
        TaskFuncParams block{};
        block.context = &g_normaliseCtx;
        MP_SPRunBands(NormaliseSlice, block, 0, height);
    }
    // The buffer is blurred in place with a size that grows with the picture, smoothing pixel
    // noise before the pick compares pixels.
    const int blur = MP_SPCreateMaskBlurSize(width, height);
    MP_MT_BoxBlurRGB48(blur, 2, width, height, buffer, buffer, 6, 6);
    if (MP_UI_GetLogOutput() == 1)
        LogPrintf("MP ---> MP_UI_AllocCreateMaskBuffer - Blursize: %d \r\n", blur);
    return buffer;
}

void MP_SP_GetBoxAverage(int x, int y, int width, int height, const unsigned short* buffer, int n, int* red,
                         int* green, int* blue)
{
    if (!buffer || width < 1 || height < 1 || !red || !green || !blue)
        return;
    // A negative radius counts as 0, which samples only the pixel at (x, y), clamped into the
    // image.
    n = std::max(0, n);
    long long sum[3] = {0, 0, 0};
    // Coordinates outside the image are clamped, so near an edge the border pixels count more than
    // once: at x = 0 with n = 3, column 0 is sampled four times per row.
    for (long long dy = -n; dy <= n; ++dy) {
        const long long py = std::clamp<long long>(y + dy, 0, height - 1);
        for (long long dx = -n; dx <= n; ++dx) {
            const long long px = std::clamp<long long>(x + dx, 0, width - 1);
            const unsigned short* p = buffer + (std::size_t(py) * std::size_t(width) + std::size_t(px)) * 3;
            for (int k = 0; k < 3; ++k) sum[k] += p[k];
        }
    }
    // The sum is divided by all (2n + 1)^2 samples, repeated ones included, and truncated toward
    // zero.
    const long long count = (2LL * n + 1) * (2LL * n + 1);
    *red = int(sum[0] / count);
    *green = int(sum[1] / count);
    *blue = int(sum[2] / count);
}
