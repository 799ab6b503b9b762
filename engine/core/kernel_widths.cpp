#include "kernel_widths.h"

#include "mp_math.h"
#include "mp_tasks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

float MP_DampPowTable[MP_POW_TABLE_SIZE];
float MP_PowTable[MP_POW_TABLE_SIZE];
short MP_SignedPowTable[MP_POW_TABLE_SIZE];

namespace {

// Just below 1/65535: the engine's 16-bit-to-float step, exact in single precision.
constexpr float kQ = 65537.0f / 4294967296.0f;

// The arguments each cached table was last built from; -1 before the first build. They sit next to their
// tables so that MP_invalidatePowTables() can reach them.
struct PowTableCache {
    float dampA = -1.0f;
    float dampB = -1.0f;
    bool dampStale = false;
    float powX = -1.0f;
    bool powStale = false;
};
PowTableCache g_cache;

// The core module's context: the common head, then the exponent and factor of the table being built.
struct CoreTableContext : MP_WorkContext {
    float exponent;
    float factor;
};
CoreTableContext g_tableContext;

void DampPowSlice(TaskFuncParams t)
{
    const auto* ctx = static_cast<const CoreTableContext*>(t.context);
    const float a = ctx->exponent, b = ctx->factor;
    for (int i = t.start; i < t.end; ++i) {
        const float power = std::pow(static_cast<float>(i) * kQ, a);   // single precision, as the readers expect
        MP_DampPowTable[i] = 1.0f - b * power;
    }
}

void PowSlice(TaskFuncParams t)
{
    const auto* ctx = static_cast<const CoreTableContext*>(t.context);
    const float p = ctx->exponent;
    for (int i = t.start; i < t.end; ++i)
        MP_PowTable[i] = std::pow(static_cast<float>(i) * kQ, p);
}

void SignedPowSlice(TaskFuncParams t)
{
    const auto* ctx = static_cast<const CoreTableContext*>(t.context);
    const float k = ctx->factor;
    for (int i = t.start; i < t.end; ++i) {
        const float v = static_cast<float>(i - 32768) * (1.0f / 32768.0f);
        float f;
        if (k < 1.0f) {
            const float power = std::pow(std::fabs(v), 0.5f + 0.5f * k);
            f = k * MP_sign(v) * power;
        } else {
            f = MP_fclamp(k * v, -1.0f, 1.0f);
        }
        const float scaled = f * 32767.0f;
        // A NaN strength must not reach the integer conversion (undefined); the table then stays flat.
        MP_SignedPowTable[i] = std::isnan(scaled) ? short(0) : static_cast<short>(scaled);   // truncate
    }
}

void runCoreTablePass(MP_SliceWorker worker, float exponent, float factor)
{
    g_tableContext.exponent = exponent;
    g_tableContext.factor = factor;
    TaskFuncParams block{};
    block.context = &g_tableContext;
    MP_MT_RunTablePass(worker, block, MP_POW_TABLE_SIZE);
}

bool matchesTableKey(const char* tableKey, const char* key, std::size_t keyLength)
{
    return std::strncmp(tableKey, key, keyLength) == 0;
}

}   // namespace

void MP_calcKernelWidths(int radius, MP_Params* params)
{
    if (!params) return;
    std::fill(std::begin(params->lx), std::end(params->lx), short(0));
    if (radius > MP_MAX_KERNEL_HEIGHT) {
        params->lx_max = MP_MAX_KERNEL_HEIGHT + 1;   // the kernels then see empty rows
        return;
    }
    const float r = static_cast<float>(radius);
    const float e = 1.0f / std::max(r, 1.0f);
    const float k = params->kernel_exponent;
    const float p1 = 2.0f / k;
    const float p2 = k * 0.5f;
    short widest = 0;
    for (int i = 0; i <= radius; ++i) {
        const float ie = static_cast<float>(i) * e;
        const float inner = std::pow(ie, p1);
        const float g = std::pow(1.0f - inner, p2);
        const float scaled = g * r;
        // An exponent that is not a number gives NaN widths; such a row counts as the narrowest.
        int h = std::isnan(scaled) ? 0 : static_cast<int>(scaled);   // truncate toward zero
        if (h % 2 == 0) h += 1;   // odd half-widths keep the row centred on its pixel
        params->lx[MP_MAX_KERNEL_HEIGHT + i] = static_cast<short>(h);
        params->lx[MP_MAX_KERNEL_HEIGHT - i] = static_cast<short>(h);
        widest = std::max(widest, static_cast<short>(h));
    }
    params->lx_max = widest;
}

int MP_calcLoopstep(int loopstep, int kernelsize, MP_Params* params)
{
    const float m = params ? params->cpu_loopstep_mulitplier : 1.0f;
    int divisor = 1;   // the multiplier comes from the options file; never divide by zero
    if (m >= 1.0f) divisor = m < 2147483648.0f ? static_cast<int>(m) : INT_MAX;
    return loopstep + kernelsize / divisor;
}

int MP_getHDKernelLaunchFactor(const char* key, MP_Params* params)
{
    if (!key || !params) return 0;
    enum class Kind { Graded, Fixed4, U2 };
    struct Entry { const char* key; Kind kind; };
    static const Entry kEntries[] = {
        {"MP_calcPixelDeNoiseHD", Kind::Graded},
        {"MP_calcPixelDeNoiseLumHD", Kind::Graded},
        {"MP_calcPixelDeNoiseLumIterHD", Kind::Graded},
        {"MP_calcPixelHDSharpen", Kind::Graded},
        {"MP_calcPixelHDLumSharpen", Kind::Graded},
        {"MP_calcPixelDeNoiseLumUHD", Kind::Fixed4},
        {"MP_calcPixelUHDLumSharpen", Kind::Fixed4},
        {"MP_calcPixelDeNoiseLumU2HD", Kind::U2},
        {"MP_calcPixelU2HDLumSharpen", Kind::U2},
    };
    static const int kGradedFactor[8] = {64, 64, 32, 32, 16, 16, 8, 8};   // by n = 0..7
    const std::size_t length = std::strlen(key);
    const float s = params->p[1][0];
    int factor = 0;
    for (const Entry& entry : kEntries) {
        if (!matchesTableKey(entry.key, key, length)) continue;
        switch (entry.kind) {
        case Kind::Graded: {
            const double v = s * 9.0f + 0.1;
            // n = trunc(v); compared as a double so no out-of-range slider reaches an int conversion.
            if (!(v < 8.0)) factor = 4;          // n >= 8 (and a NaN slider)
            else if (v < 2.0) factor = 64;       // n <= 1
            else factor = kGradedFactor[static_cast<int>(v)];
            break;
        }
        case Kind::Fixed4:
            factor = 4;
            break;
        case Kind::U2: {
            const double v = s * 49.0f + 1 + 0.001;
            factor = (v < 15.0) ? 16 : 8;   // trunc(v) < 15 exactly when v < 15
            break;
        }
        }
    }
    return factor;
}

int MP_getHDKernelReach(const char* key, MP_Params* params)
{
    if (!key || !params) return 0;
    enum class Kind { Standard, Iter, Wide, Free };
    struct Entry { const char* key; Kind kind; };
    static const Entry kEntries[] = {
        {"MP_calcPixelDeNoiseHD", Kind::Standard},
        {"MP_calcPixelDeNoiseLumHD", Kind::Standard},
        {"MP_calcPixelDeNoiseLumIterHD", Kind::Iter},
        {"MP_calcPixelHDSharpen", Kind::Standard},
        {"MP_calcPixelHDLumSharpen", Kind::Standard},
        {"MP_calcPixelDeNoiseLumUHD", Kind::Wide},
        {"MP_calcPixelUHDLumSharpen", Kind::Wide},
        {"MP_calcPixelDeNoiseLumU2HD", Kind::Free},
        {"MP_calcPixelU2HDLumSharpen", Kind::Free},
    };
    static const int kStandardK[10] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
    const std::size_t length = std::strlen(key);
    // The slider limited to 0..1 as the drivers and kernels read it (a NaN reads as 0).
    const float q = params->p[1][0] > 0.0f ? (params->p[1][0] < 1.0f ? params->p[1][0] : 1.0f) : 0.0f;
    const int index = std::min(9, static_cast<int>(q * 9.0f + 0.1f));
    int reach = 0;
    for (const Entry& entry : kEntries) {
        if (!matchesTableKey(entry.key, key, length)) continue;
        switch (entry.kind) {
        case Kind::Standard: reach = kStandardK[index] + index + 1; break;
        case Kind::Iter: reach = 1 + index + 1; break;
        case Kind::Wide: reach = 2 + index + 11; break;
        case Kind::Free: reach = 2 + std::clamp(static_cast<int>(q * 49.0f + 1.0f + 0.001f), 1, 50); break;
        }
    }
    return reach;
}

void MP_calcDampPowTable(float a, float b)
{
    const bool samePair = !g_cache.dampStale && a == g_cache.dampA && b == g_cache.dampB;
    if (!samePair && b >= 0.001f) {
        runCoreTablePass(DampPowSlice, a, b);
        g_cache.dampStale = false;
    }
    g_cache.dampA = a;
    g_cache.dampB = b;
}

void MP_calcPowTable(float x)
{
    if (g_cache.powStale || x != g_cache.powX) {   // NaN != NaN: always rebuilt
        float p = x * 0.999f;
        p = p + 1.0f;
        p = p + 0.001f;
        runCoreTablePass(PowSlice, p, 0.0f);
        g_cache.powStale = false;
    }
    g_cache.powX = x;
}

void MP_calcSignedPowTable(float x)
{
    const float k = 2.0f * x;
    runCoreTablePass(SignedPowSlice, 0.0f, k);
}

void MP_invalidatePowTables()
{
    g_cache.dampStale = true;
    g_cache.powStale = true;
}
