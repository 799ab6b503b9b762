#include "spline_warp.h"

#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "sampling.h"

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>

float MP_OperatorLUT[MP_OPERATOR_LUT_SIZE];

namespace {

// The sine table's pi is the single-precision one; its rounding shows in the last digits of the entries.
constexpr float kPi = 3.1415927f;

// Stands in for a knot width or pivot l_i of 0 wherever one divides: equal xs give a steep curve, not NaN.
constexpr float kZeroGuard = 0.001f;

float guardZero(float v)
{
    return v == 0.0f ? kZeroGuard : v;
}

struct FreeDeleter {
    void operator()(void* p) const { MP_Free(p); }
};

// ---- Sine warp context ------------------------------------------------------------------------------------

struct SineWarpContext : MP_WorkContext {
    const unsigned short* source;
    unsigned short* work;
    float angleOffset;
    float twistFactor;
    float zoomDivisor;
    float centreX;
    float centreY;
    int seamless;
    // Rows the warp tasks finished: fewer than the height means the abort flag kept bands from starting.
    std::atomic<int> rowsDone;
};
SineWarpContext g_warpContext;

void SineWarpSlice(TaskFuncParams t)
{
    auto* ctx = static_cast<SineWarpContext*>(t.context);   // read-only but for the row count
    const int width = ctx->width, height = ctx->height;
    const float cx = ctx->centreX, cy = ctx->centreY;
    const float distanceScale = 1.0f / ctx->zoomDivisor * 0.9995f;
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    for (int y = t.start; y < t.end; ++y) {
        unsigned short* out = ctx->work + std::size_t(y) * std::size_t(width) * 3;
        const float dy = static_cast<float>(y) - cy;
        for (int x = 0; x < width; ++x, out += 3) {
            const float dx = static_cast<float>(x) - cx;
            const float e = MP_sqrt(dx * dx + dy * dy) * distanceScale;
            const float angle = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
            const float theta = angle + ctx->angleOffset + e * ctx->twistFactor;
            const int i = MP_SineTableIndex(theta);
            const float sx = cx - e * MP_OperatorLUT[i];
            const float sy = cy + e * MP_OperatorLUT[(i + 16384) & 0xFFFF];
            MP_Color3f c{0.0f, 0.0f, 0.0f};
            if (ctx->seamless)
                c = MP_tex2D16intBilinearSeemless(sx, sy, width, height, ctx->source);
            else if (sx >= 0.0f && sx < fw && sy >= 0.0f && sy < fh)
                c = MP_tex2D16intBilinear(sx, sy, width, height, ctx->source);
            out[0] = MP_FloatToUShort(c.r);
            out[1] = MP_FloatToUShort(c.g);
            out[2] = MP_FloatToUShort(c.b);
        }
    }
    ctx->rowsDone.fetch_add(t.end - t.start, std::memory_order_relaxed);
}

} // namespace

// ---- Natural spline -----------------------------------------------------------------------------------------

bool MP_CalcNaturalSplineTable(float x0, float x1, int count, float* table, int n, const float* xs,
                               const float* ys)
{
    if (!table || count < 0) return false;
    if (n > 0 && (!xs || !ys)) return false;
    if (n < 2) {
        // No curve to speak of: a constant (stored like every other value, negatives as 0).
        const float v = n == 1 ? MP_fmax(ys[0], 0.0f) : 0.0f;
        for (int k = 0; k <= count; ++k) table[k] = v;
        return true;
    }

    // h, alpha, l, mu, z, b, c, d: eight rows of n floats.
    std::unique_ptr<float[], FreeDeleter> store(static_cast<float*>(MP_Calloc(std::size_t(n) * 8, sizeof(float))));
    if (!store) return false;
    float* h = store.get();
    float* alpha = h + n;
    float* l = alpha + n;
    float* mu = l + n;
    float* z = mu + n;
    float* b = z + n;
    float* c = b + n;
    float* d = c + n;

    for (int i = 0; i < n - 1; ++i) h[i] = xs[i + 1] - xs[i];
    for (int i = 1; i < n - 1; ++i)
        alpha[i] = 3.0f / guardZero(h[i]) * (ys[i + 1] - ys[i]) - 3.0f / guardZero(h[i - 1]) * (ys[i] - ys[i - 1]);

    l[0] = 1.0f;
    mu[0] = 0.0f;
    z[0] = 0.0f;
    for (int i = 1; i < n - 1; ++i) {
        l[i] = guardZero(2.0f * (xs[i + 1] - xs[i - 1]) - h[i - 1] * mu[i - 1]);
        mu[i] = h[i] / l[i];
        z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
    }

    c[n - 1] = 0.0f;
    for (int j = n - 2; j >= 0; --j) {
        const float hj = guardZero(h[j]);
        c[j] = z[j] - mu[j] * c[j + 1];
        b[j] = (ys[j + 1] - ys[j]) / hj - hj * (c[j + 1] + 2.0f * c[j]) * 0.333333f;
        d[j] = (c[j + 1] - c[j]) / hj * 0.333333f;
    }

    // The step is added up rather than multiplied: the callers' tables depend on that drift (a curve to
    // (1, 1) in 65535 steps ends just below 1).
    const float step = (x1 - x0) * (1.0f / static_cast<float>(count));
    float x = x0;
    int segment = 0;
    for (int k = 0; k <= count; ++k) {
        // Last knot at or below x, limited to the last segment (n - 2): past the last knot it extends.
        while (segment > 0 && xs[segment] > x) --segment;
        while (segment < n - 2 && xs[segment + 1] <= x) ++segment;
        const float dx = x - xs[segment];
        const float v = ys[segment] + dx * (b[segment] + dx * (c[segment] + dx * d[segment]));
        table[k] = v < 0.0f ? 0.0f : v;
        x = x + step;
    }
    return true;
}

// ---- Sine table and warp ----------------------------------------------------------------------------------

void MP_Worker_BuildSineTable(TaskFuncParams t)
{
    const double turn = (1.0 / 65535.0) * 2.0 * static_cast<double>(kPi);
    const int end = t.end < MP_OPERATOR_LUT_SIZE ? t.end : MP_OPERATOR_LUT_SIZE;
    for (int i = t.start < 0 ? 0 : t.start; i < end; ++i)
        MP_OperatorLUT[i] = static_cast<float>(std::sin(static_cast<double>(i) * turn));
}

int MP_MT_SineWarp(int width, int height, const unsigned short* source, unsigned short* destination, float rotation,
                   float twist, float zoom, float centreX, float centreY, int seamless)
{
    if (!source || !destination) return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0) return MP_SUCCESS;

    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 3 * sizeof(unsigned short);
    std::unique_ptr<unsigned short, FreeDeleter> work(static_cast<unsigned short*>(MP_Malloc(bytes)));
    if (!work) return MP_OUTOFMEMORY;

    SineWarpContext& ctx = g_warpContext;
    ctx.width = width;
    ctx.height = height;
    ctx.kernelRadius = 0;
    ctx.kernelTableFactor = 0.0f;
    ctx.source = source;
    ctx.work = work.get();
    ctx.angleOffset = (rotation - 0.75f) * 2.0f * kPi;
    ctx.twistFactor = ((1.0f - twist) - 0.5f) * 0.01f;
    ctx.zoomDivisor = zoom + 1.0f;
    ctx.centreX = static_cast<float>(width) * centreX;
    ctx.centreY = static_cast<float>(height) * centreY;
    ctx.seamless = seamless;
    ctx.rowsDone.store(0);

    TaskFuncParams block{};
    block.context = &ctx;
    MP_MT_RunTablePass(MP_Worker_BuildSineTable, block, MP_OPERATOR_LUT_SIZE);
    MP_MT_RunRowPasses(SineWarpSlice, block, height, MP_ProgressCadence::None);

    // Rows of bands the abort flag kept from starting hold whatever the new buffer held: copy only a
    // complete warp, so an aborted run leaves the destination as it was.
    if (ctx.rowsDone.load() == height) std::memcpy(destination, work.get(), bytes);
    return MP_SUCCESS;
}
