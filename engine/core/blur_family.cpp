// The vertical sweeps are plain per-sample loops over distinct buffers; the default -O2 cost model of
// GCC 12 ("very cheap") does not vectorise them because of their remainder iterations. Vectorising keeps
// every sample's arithmetic unchanged (no reassociation), so results stay bit-identical.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("vect-cost-model=dynamic")
#endif

#include "blur_family.h"

#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

// The per-sample lambdas below must melt into their loops, or the running sums live in memory.
#define MP_INLINE __attribute__((always_inline))

// ---- Sample layouts -----------------------------------------------------------------------------------

struct ShortLayout {
    using T = short;
    static constexpr int Stride = 1;
    static constexpr unsigned Mask = 0b1;
};
struct UShortLayout {
    using T = unsigned short;
    static constexpr int Stride = 1;
    static constexpr unsigned Mask = 0b1;
};
struct RGB48Layout {
    using T = unsigned short;
    static constexpr int Stride = 3;
    static constexpr unsigned Mask = 0b111;
};
// Only the first and third sample of each pixel take part; the middle one is never read or written.
struct GlowLayout {
    using T = unsigned short;
    static constexpr int Stride = 3;
    static constexpr unsigned Mask = 0b101;
};
struct Float3Layout {
    using T = float;
    static constexpr int Stride = 3;
    static constexpr unsigned Mask = 0b111;
};
struct Float1Layout {
    using T = float;
    static constexpr int Stride = 1;
    static constexpr unsigned Mask = 0b1;
};

// How sums become samples and how the edges behave.
enum class Kind {
    IntRepeat,    // (w * (S >> 8)) >> 8, edges repeated
    IntWrap,      // the same, wrapped around
    FloatPlain,   // horizontal: plain sums; vertical: T * k with k = (1 / (2r + 1)) / (2r + 1)
    FloatSmoke,   // both half-passes scale by 1 / (2r + 1); vertical results below 0 become 0
};

constexpr bool isFloat(Kind k) { return k == Kind::FloatPlain || k == Kind::FloatSmoke; }

// Integer window sums of 2r + 1 samples stay within 32 bits up to radius 16,383 for 16-bit samples; above
// that (wide panoramas) a pass sums in 64 bits. The results are the same either way.
bool needsWideSums(int r) { return (2 * std::int64_t(r) + 1) * 65535 > 2147483647; }

// One half-pass job. The multi-threaded members keep it in the file's context; the caller's-thread
// members keep their own copy on the stack.
struct BlurContext : MP_WorkContext {   // kernelRadius = radius of the current pass
    const void* in;
    void* out;
    void* sums;                  // width * Stride running sums (room for 64-bit ones), shared out by column range
    std::int64_t weight;         // integer members: 65536 / (2r + 1)
    float scale;                 // float members: k (plain) or h (smoke)
};

BlurContext g_context;

// Turns window sums into samples; built once per row or column range so the weights sit in registers.
template <class T, class Sum, Kind K>
struct Emitter {
    Sum weight;
    float scale;
    explicit Emitter(const BlurContext& c) : weight(static_cast<Sum>(c.weight)), scale(c.scale) {}

    T horizontal(Sum s) const
    {
        if constexpr (K == Kind::FloatPlain) return s;
        else if constexpr (K == Kind::FloatSmoke) return s * scale;
        else return static_cast<T>((weight * (s >> 8)) >> 8);
    }
    T vertical(Sum s) const
    {
        if constexpr (K == Kind::FloatPlain) return s * scale;
        else if constexpr (K == Kind::FloatSmoke) {
            const float v = s * scale;
            return v < 0.0f ? 0.0f : v;
        } else return static_cast<T>((weight * (s >> 8)) >> 8);
    }
};

// Calls f(std::integral_constant<int, ch>) for every channel the layout uses, with ch known at compile
// time, so per-channel sums live in registers.
template <class L, class F>
MP_INLINE inline void forChannels(F&& f)
{
    [&]<int... I>(std::integer_sequence<int, I...>) MP_INLINE {
        ((((L::Mask >> I) & 1u) ? f(std::integral_constant<int, I>{}) : void()), ...);
    }(std::make_integer_sequence<int, L::Stride>{});
}

inline int wrapIndex(std::int64_t k, int n)
{
    const std::int64_t m = k % n;
    return static_cast<int>(m < 0 ? m + n : m);
}

// ---- Horizontal half-pass, one row ---------------------------------------------------------------------

template <class L, Kind K, class Sum>
void horizontalRowRepeat(const typename L::T* x, typename L::T* y, int n, int r, const Emitter<typename L::T, Sum, K>& e)
{
    constexpr int St = L::Stride;
    Sum S[St] = {};
    forChannels<L>([&](auto ch) MP_INLINE {
        S[ch] = static_cast<Sum>(r) * x[ch];
        for (int k = 0; k < r; ++k) S[ch] += x[k * St + ch];
    });
    auto step = [&](int j, int enter, int leave) MP_INLINE {
        forChannels<L>([&](auto ch) MP_INLINE {
            S[ch] += x[enter * St + ch];
            y[j * St + ch] = e.horizontal(S[ch]);
            S[ch] -= x[leave * St + ch];
        });
    };
    if (2 * r < n) {
        // Three stretches: left edge (leaving sample x[0]), middle, right edge (entering sample x[n - 1]).
        int j = 0;
        for (; j <= r; ++j) step(j, j + r, 0);
        for (; j <= n - 1 - r; ++j) step(j, j + r, j - r);
        for (; j < n; ++j) step(j, n - 1, j - r);
    } else {
        for (int j = 0; j < n; ++j) step(j, std::min(j + r, n - 1), std::max(j - r, 0));
    }
}

template <class L, Kind K, class Sum>
void horizontalRowWrap(const typename L::T* x, typename L::T* y, int n, int r, const Emitter<typename L::T, Sum, K>& e)
{
    constexpr int St = L::Stride;
    Sum S[St] = {};
    forChannels<L>([&](auto ch) MP_INLINE {
        for (int k = -r; k < r; ++k) S[ch] += x[wrapIndex(k, n) * St + ch];
    });
    for (int j = 0; j < n; ++j) {
        const int enter = j + r >= n ? j + r - n : j + r;   // r <= n - 1
        const int leave = j - r < 0 ? j - r + n : j - r;
        forChannels<L>([&](auto ch) MP_INLINE {
            S[ch] += x[enter * St + ch];
            y[j * St + ch] = e.horizontal(S[ch]);
            S[ch] -= x[leave * St + ch];
        });
    }
}

template <class L, Kind K, class Sum>
void horizontalRows(const BlurContext& c, int rowBegin, int rowEnd)
{
    const std::size_t rowSamples = std::size_t(c.width) * L::Stride;
    const auto* in = static_cast<const typename L::T*>(c.in);
    auto* out = static_cast<typename L::T*>(c.out);
    const Emitter<typename L::T, Sum, K> e(c);
    for (int row = rowBegin; row < rowEnd; ++row) {
        const typename L::T* x = in + row * rowSamples;
        typename L::T* y = out + row * rowSamples;
        if constexpr (K == Kind::IntWrap) horizontalRowWrap<L, K, Sum>(x, y, c.width, c.kernelRadius, e);
        else horizontalRowRepeat<L, K, Sum>(x, y, c.width, c.kernelRadius, e);
    }
}

// ---- Vertical half-pass, one column range ----------------------------------------------------------------

template <class L, Kind K, class Sum>
void verticalColumns(const BlurContext& c, int colBegin, int colEnd)
{
    using T = typename L::T;
    constexpr int St = L::Stride;
    const int H = c.height, r = c.kernelRadius;
    const std::size_t rowSamples = std::size_t(c.width) * St;
    const T* in = static_cast<const T*>(c.in);
    T* out = static_cast<T*>(c.out);
    Sum* sums = static_cast<Sum*>(c.sums);
    const Emitter<T, Sum, K> e(c);
    auto rowOf = [&](std::int64_t y) { return in + std::size_t(y) * rowSamples; };

    for (int x = colBegin; x < colEnd; ++x) {
        forChannels<L>([&](auto ch) MP_INLINE {
            const std::size_t s = std::size_t(x) * St + ch;
            Sum t{};
            if constexpr (K == Kind::IntWrap) {
                // The 2r + 1 rows from -r on: whole turns through the column plus a partial one. Integer
                // sums are exact, so this equals adding row by row (r may be many times the height).
                const std::int64_t n = 2 * std::int64_t(r) + 1, turns = n / H, partial = n % H;
                Sum column{};
                if (turns > 0)
                    for (int y = 0; y < H; ++y) column += rowOf(y)[s];
                t = static_cast<Sum>(turns) * column;
                for (std::int64_t k = -r; k < -r + partial; ++k) t += rowOf(wrapIndex(k, H))[s];
            } else if constexpr (K == Kind::IntRepeat) {
                // r x y[0] + y[0..r] with indices limited to H - 1, the rows past the end counted at once.
                const int inside = std::min(r, H - 1);
                t = static_cast<Sum>(r) * rowOf(0)[s];
                for (int k = 0; k <= inside; ++k) t += rowOf(k)[s];
                t += static_cast<Sum>(r - inside) * rowOf(H - 1)[s];
            } else {
                // Float sums keep the row-by-row order.
                t = static_cast<Sum>(r) * rowOf(0)[s];
                for (int k = 0; k <= r; ++k) t += rowOf(std::min(k, H - 1))[s];
            }
            sums[s] = t;
        });
    }
    const std::size_t first = std::size_t(colBegin) * St, last = std::size_t(colEnd) * St;
    for (int i = 0; i < H; ++i) {
        const T* enter;
        const T* leave;
        if constexpr (K == Kind::IntWrap) {
            enter = rowOf(wrapIndex(std::int64_t(i) + r + 1, H));
            leave = rowOf(wrapIndex(std::int64_t(i) - r, H));
        } else {
            enter = rowOf(std::min<std::int64_t>(std::int64_t(i) + r + 1, H - 1));
            leave = rowOf(std::max(i - r, 0));
        }
        // Distinct buffers (the work buffer, the destination, the task's own sums): telling the compiler
        // lets it vectorise the sweep.
        T* __restrict z = out + std::size_t(i) * rowSamples;
        Sum* __restrict t = sums;
        const T* __restrict in1 = enter;
        const T* __restrict out1 = leave;
        auto update = [&](std::size_t s) MP_INLINE {
            z[s] = e.vertical(t[s]);
            if constexpr (K == Kind::FloatSmoke) t[s] = (t[s] - out1[s]) + in1[s];
            else t[s] += in1[s] - out1[s];
        };
        if constexpr (L::Mask == (1u << St) - 1) {
            // Every sample takes part: one flat sweep the compiler can vectorise.
            for (std::size_t s = first; s < last; ++s) update(s);
        } else {
            for (int x = colBegin; x < colEnd; ++x) forChannels<L>([&](auto ch) MP_INLINE { update(std::size_t(x) * St + ch); });
        }
    }
}

template <class L, Kind K, class Sum>
void HorizontalSlice(TaskFuncParams p)
{
    horizontalRows<L, K, Sum>(*static_cast<const BlurContext*>(p.context), p.start, p.end);
}

// Task k of N walks columns k * W / N .. (k + 1) * W / N.
template <class L, Kind K, class Sum>
void VerticalSlice(TaskFuncParams p)
{
    const auto& c = *static_cast<const BlurContext*>(p.context);
    const int begin = std::max(0, static_cast<int>(std::int64_t(p.index) * c.width / p.count));
    const int end = std::min(c.width, static_cast<int>(std::int64_t(p.index + 1) * c.width / p.count));
    verticalColumns<L, K, Sum>(c, begin, end);
}

int taskCount() { return std::max(1, MP_UI_GetIdealThreadCount() * MP_TasksPerThread); }

template <class L, Kind K, class Sum>
void runHorizontal(BlurContext& c, bool threaded)
{
    if (!threaded) {
        horizontalRows<L, K, Sum>(c, 0, c.height);
        return;
    }
    TaskFuncParams block{};
    block.context = &c;
    MP_MT_RunPlan(HorizontalSlice<L, K, Sum>, block, MP_SimpleBandPlan(c.height, taskCount()));   // no empty band
}

template <class L, Kind K, class Sum>
void runVertical(BlurContext& c, bool threaded)
{
    if (!threaded) {
        verticalColumns<L, K, Sum>(c, 0, c.width);
        return;
    }
    const int n = taskCount();
    TaskFuncParams block{};
    block.context = &c;
    block.count = n;
    for (int k = 0; k < n; ++k) {
        if (std::int64_t(k + 1) * c.width / n <= std::int64_t(k) * c.width / n) continue;   // no column
        block.index = k;
        MP_MT_StartTask(VerticalSlice<L, K, Sum>, block);
    }
    MP_MT_WaitForTasks();
}

// Runs one half-pass with the sum type the pass's radius needs.
template <class L, Kind K>
void halfPass(BlurContext& c, bool threaded, bool vertical)
{
    if constexpr (isFloat(K)) {
        if (vertical) runVertical<L, K, float>(c, threaded);
        else runHorizontal<L, K, float>(c, threaded);
    } else if (needsWideSums(c.kernelRadius)) {
        if (vertical) runVertical<L, K, std::int64_t>(c, threaded);
        else runHorizontal<L, K, std::int64_t>(c, threaded);
    } else {
        if (vertical) runVertical<L, K, std::int32_t>(c, threaded);
        else runHorizontal<L, K, std::int32_t>(c, threaded);
    }
}

// Room for one row of the widest running sums.
template <class L>
std::size_t sumsBytes(int width)
{
    return std::size_t(width) * L::Stride * sizeof(std::int64_t);
}

// Fills the per-pass fields of the context for radius r.
template <Kind K>
void setRadius(BlurContext& c, int r)
{
    c.kernelRadius = r;
    const int d = 2 * r + 1;
    c.weight = 65536 / d;
    if constexpr (K == Kind::FloatPlain) c.scale = (1.0f / static_cast<float>(d)) / static_cast<float>(d);
    else c.scale = 1.0f / static_cast<float>(d);
}

// ---- Iterated members ------------------------------------------------------------------------------------

// Per-pass radii: the even split repeats one radius; the share splits hand out min(q, rest) until the
// kernel is used up (a pass of radius 0 is skipped).
struct RadiusPlan {
    bool share;
    int radius;   // even split
    int q;        // share
    int rest;     // share, starts at the kernel

    static RadiusPlan even(int radius) { return {false, radius, 0, 0}; }
    static RadiusPlan shared(int kernel, int q) { return {true, 0, q, kernel}; }
    bool empty() const { return share ? rest <= 0 : radius <= 0; }
    int next()
    {
        if (!share) return radius;
        const int r = std::max(0, std::min(q, rest));
        rest -= r;
        return r;
    }
};

// The work buffer of a large image is fresh memory on every call, and first touches of 4 KiB pages cost
// more than the blur itself; asking for transparent huge pages over the block's aligned interior cuts
// the faults about 500-fold. Only advice: where the system declines, nothing changes.
void adviseHugePages(void* block, std::size_t bytes)
{
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    if (bytes < 4 * kHuge) return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(block) + kHuge - 1) & ~(kHuge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(kHuge - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

struct Member {
    bool threaded;
    bool tmpMember;      // the caller gives the work buffer
    bool copyWhenIdle;   // RGB48 box blurs: a run that blurs nothing still fills a distinct destination
};

template <class L, Kind K>
int blurIterated(const Member& m, int width, int height, const typename L::T* src, typename L::T* dst,
                 typename L::T* callerWork, int passes, RadiusPlan plan)
{
    using T = typename L::T;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    auto idle = [&] {
        if (m.copyWhenIdle && src != dst) std::memcpy(dst, src, pixels * L::Stride * sizeof(T));
        return MP_SUCCESS;
    };
    if (passes <= 0) return idle();   // nothing to divide over

    T* work = callerWork;
    if (m.tmpMember) {
        if (!work) return MP_OUTOFMEMORY;
    } else {
        work = static_cast<T*>(MP_Malloc(pixels * L::Stride * sizeof(T)));
        if (!work) return MP_OUTOFMEMORY;
        adviseHugePages(work, pixels * L::Stride * sizeof(T));
    }
    auto releaseWork = [&] {
        if (!m.tmpMember) MP_Free(work);
    };
    if (plan.empty()) {
        releaseWork();
        return idle();
    }
    // Every column's running sums exist before anything is written, so a failed allocation cannot
    // leave a half-blurred image behind.
    void* sums = MP_Malloc(sumsBytes<L>(width));
    if (!sums) {
        releaseWork();
        return MP_OUTOFMEMORY;
    }

    BlurContext local;
    BlurContext& c = m.threaded ? g_context : local;
    c.width = width;
    c.height = height;
    c.kernelTableFactor = 0.0f;
    c.sums = sums;
    bool first = true;
    for (int pass = 0; pass < passes; ++pass) {
        int r = plan.next();
        if (plan.share && r == 0) continue;
        r = std::max(0, std::min(r, width - 1));
        setRadius<K>(c, r);
        c.in = first ? static_cast<const void*>(src) : dst;
        c.out = work;
        halfPass<L, K>(c, m.threaded, false);
        c.in = work;
        c.out = dst;
        halfPass<L, K>(c, m.threaded, true);
        first = false;
    }
    MP_Free(sums);
    releaseWork();
    return MP_SUCCESS;
}

// Float to int toward zero without the undefined conversion of NaN or out-of-range values (records
// come from preset files).
int truncToInt(float v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return 2147483647;
    if (v <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(v);
}

constexpr Member kCallerThread{false, false, false};
constexpr Member kTasks{true, false, false};
constexpr Member kTasksTmp{true, true, false};
constexpr Member kRGB48Box{true, false, true};
constexpr Member kRGB48BoxTmp{true, true, true};
constexpr int kBadSize = -99;

template <Kind K>
int blurShortParam(int width, int height, const short* src, short* dst, const MP_Params* params)
{
    const float kernel = params->p[0][0], passesF = params->p[1][0];
    const int passes = truncToInt(passesF);
    if (passes <= 0) return MP_SUCCESS;   // before the division by the pass count
    return blurIterated<ShortLayout, K>(kCallerThread, width, height, src, dst, nullptr, passes,
                                        RadiusPlan::even(truncToInt(kernel / passesF)));
}

int oneDirectionRadius(int radius, int width)
{
    return std::max(0, std::min(radius, width - 1));
}

}  // namespace

int MP_BlurShortBuffer(int width, int height, const short* src, short* dst, int, int, const MP_Params* params)
{
    return blurShortParam<Kind::IntRepeat>(width, height, src, dst, params);
}

int MP_BlurShortBufferWrapped(int width, int height, const short* src, short* dst, int, int,
                              const MP_Params* params)
{
    return blurShortParam<Kind::IntWrap>(width, height, src, dst, params);
}

int MP_BlurUnsignedShortBufferPanorama2(int width, int height, const unsigned short* src, unsigned short* dst,
                                        int, int, const MP_Params* params)
{
    const int kernel = truncToInt(params->p[0][0]);
    const int passes = truncToInt(params->p[1][0]);
    if (passes <= 0) return MP_SUCCESS;
    // (kernel + 1) / passes: with 10 over 3 one unit of the kernel stays unused (3, 3, 3).
    const int q = static_cast<int>((std::int64_t(kernel) + 1) / passes);
    return blurIterated<UShortLayout, Kind::IntWrap>(kCallerThread, width, height, src, dst, nullptr, passes,
                                                     RadiusPlan::shared(kernel, q));
}

int MP_MT_BlurShortBufferKernelSize(int kernel, int passes, int width, int height, const short* src, short* dst,
                                    int, int)
{
    if (passes <= 0) return MP_SUCCESS;
    return blurIterated<ShortLayout, Kind::IntRepeat>(kTasks, width, height, src, dst, nullptr, passes,
                                                      RadiusPlan::even(kernel / passes));
}

int MP_MT_BlurShortBufferKernelSizeTmp(int kernel, int passes, int width, int height, const short* src,
                                       short* dst, int, int, short* work)
{
    if (passes <= 0) return MP_SUCCESS;
    return blurIterated<ShortLayout, Kind::IntRepeat>(kTasksTmp, width, height, src, dst, work, passes,
                                                      RadiusPlan::even(kernel / passes));
}

int MP_MT_BlurUnsignedShortBufferKernelSize(int kernel, int passes, int width, int height,
                                            const unsigned short* src, unsigned short* dst, int, int)
{
    if (passes <= 0) return MP_SUCCESS;
    const int q = static_cast<int>((std::int64_t(kernel) + passes - 1) / passes);
    return blurIterated<UShortLayout, Kind::IntRepeat>(kTasks, width, height, src, dst, nullptr, passes,
                                                       RadiusPlan::shared(kernel, q));
}

int MP_MT_BlurUnsignedShortBufferKernelSizeTmp(int kernel, int passes, int width, int height,
                                               const unsigned short* src, unsigned short* dst, int, int,
                                               unsigned short* work)
{
    if (passes <= 0) return MP_SUCCESS;
    return blurIterated<UShortLayout, Kind::IntRepeat>(kTasksTmp, width, height, src, dst, work, passes,
                                                       RadiusPlan::even(kernel / passes));
}

int MP_MT_BoxBlurRGB48(int kernel, int passes, int width, int height, const unsigned short* src,
                       unsigned short* dst, int, int)
{
    if (width <= 0 || height <= 0) return kBadSize;
    const int radius = passes > 0 ? kernel / passes : 0;
    return blurIterated<RGB48Layout, Kind::IntRepeat>(kRGB48Box, width, height, src, dst, nullptr, passes,
                                                      RadiusPlan::even(radius));
}

int MP_MT_BoxBlurRGB48Tmp(int kernel, int passes, int width, int height, const unsigned short* src,
                          unsigned short* dst, int, int, unsigned short* work)
{
    if (width <= 0 || height <= 0) return kBadSize;
    const int radius = passes > 0 ? kernel / passes : 0;
    return blurIterated<RGB48Layout, Kind::IntRepeat>(kRGB48BoxTmp, width, height, src, dst, work, passes,
                                                      RadiusPlan::even(radius));
}

int MP_MT_BlurUnsignedShortBufferGlow(int kernel, int passes, int width, int height, const unsigned short* src,
                                      unsigned short* dst, int, int)
{
    if (passes <= 0) return MP_SUCCESS;
    return blurIterated<GlowLayout, Kind::IntRepeat>(kTasks, width, height, src, dst, nullptr, passes,
                                                     RadiusPlan::even(kernel / passes));
}

int MP_BlurFloatBufferSmoke(int kernel, int passes, int width, int height, const float* src, float* dst, int,
                            int)
{
    if (passes <= 0) return MP_SUCCESS;
    return blurIterated<Float1Layout, Kind::FloatSmoke>(kCallerThread, width, height, src, dst, nullptr, passes,
                                                        RadiusPlan::even(kernel / passes));
}

int MP_MT_BlurFloatBuffer(int kernel, int passes, int width, int height, const float* src, float* dst, int, int)
{
    if (passes <= 0) return MP_SUCCESS;
    return blurIterated<Float3Layout, Kind::FloatPlain>(kTasks, width, height, src, dst, nullptr, passes,
                                                        RadiusPlan::even(kernel / passes));
}

int MP_MT_BoxBlurHorizontal(int radius, int width, int height, const unsigned short* src, unsigned short* dst,
                            int, int)
{
    if (width <= 0 || height <= 0) return kBadSize;
    BlurContext& c = g_context;
    c.width = width;
    c.height = height;
    c.kernelTableFactor = 0.0f;
    c.sums = nullptr;
    setRadius<Kind::IntRepeat>(c, oneDirectionRadius(radius, width));
    c.in = src;
    c.out = dst;
    halfPass<RGB48Layout, Kind::IntRepeat>(c, true, false);
    return MP_SUCCESS;
}

int MP_MT_BoxBlurVertical(int radius, int width, int height, const unsigned short* src, unsigned short* dst,
                          int, int)
{
    if (width <= 0 || height <= 0) return kBadSize;
    void* sums = MP_Malloc(sumsBytes<RGB48Layout>(width));
    if (!sums) return MP_OUTOFMEMORY;
    BlurContext& c = g_context;
    c.width = width;
    c.height = height;
    c.kernelTableFactor = 0.0f;
    c.sums = sums;
    setRadius<Kind::IntRepeat>(c, oneDirectionRadius(radius, width));
    c.in = src;
    c.out = dst;
    halfPass<RGB48Layout, Kind::IntRepeat>(c, true, true);
    MP_Free(sums);
    return MP_SUCCESS;
}
