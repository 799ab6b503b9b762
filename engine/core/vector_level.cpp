/*
 * Detects the widest instruction set the processor supports once and reports it capped by a
 * relaxed atomic limit that tests can lower; the default MP_VectorAvx512 caps nothing.
 */
#include "vector_level.h"

#include <algorithm>
#include <atomic>

namespace {

MP_VectorLevel detect()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl"))
        return MP_VectorAvx512;
    if (__builtin_cpu_supports("avx2")) return MP_VectorAvx2;
    return MP_VectorBaseline;
}

std::atomic<int> g_limit{MP_VectorAvx512};

}   // namespace

MP_VectorLevel MP_VectorLevelAvailable()
{
    static const MP_VectorLevel level = detect();
    return level;
}

MP_VectorLevel MP_GetVectorLevel()
{
    return static_cast<MP_VectorLevel>(
        std::min<int>(MP_VectorLevelAvailable(), g_limit.load(std::memory_order_relaxed)));
}

void MP_SetVectorLevelLimit(MP_VectorLevel limit)
{
    // Out-of-range values clamp into the enum, so -3 becomes MP_VectorBaseline.
    g_limit.store(std::clamp<int>(limit, MP_VectorBaseline, MP_VectorAvx512), std::memory_order_relaxed);
}
