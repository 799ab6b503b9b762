#include "mp_math.h"

#include <cstdint>

namespace {

// Seeds are kept unsigned: the step wraps around at 2^32, which signed int arithmetic may not do in C++.
std::uint32_t g_randomSeed = MP_RandomStartSeed;
std::uint32_t g_streamSeeds[MP_RandomStreamCount] = {};

inline std::uint32_t nextSeed(std::uint32_t seed)
{
    return seed * 214013u + 2531011u;
}

inline int drawFrom(std::uint32_t seed)
{
    return static_cast<int>((seed >> 16) & 0x7FFFu);
}

inline bool isStream(int stream)
{
    return stream >= 0 && stream < MP_RandomStreamCount;
}

} // namespace

void MP_ResetRandomSeeds()
{
    g_randomSeed = MP_RandomStartSeed;
    for (std::uint32_t& s : g_streamSeeds) s = 0;
}

void MP_SetRandomSeed(int seed)
{
    g_randomSeed = static_cast<std::uint32_t>(seed);
}

int MP_GetRandomSeed()
{
    return static_cast<int>(g_randomSeed);   // modular, as the 32-bit seed always was
}

int MP_Random()
{
    g_randomSeed = nextSeed(g_randomSeed);
    return drawFrom(g_randomSeed);
}

void MP_RandomStep()
{
    g_randomSeed = static_cast<std::uint32_t>(drawFrom(nextSeed(g_randomSeed)));
}

void MP_SetRandomSeedN(int stream, int seed)
{
    if (!isStream(stream)) return;   // would write outside the stream table
    g_streamSeeds[stream] = static_cast<std::uint32_t>(seed);
}

int MP_RandomN(int stream)
{
    if (!isStream(stream)) return 0;
    g_streamSeeds[stream] = nextSeed(g_streamSeeds[stream]);
    return drawFrom(g_streamSeeds[stream]);
}

unsigned MP_SeedRandomStreamFromGlobal(int stream)
{
    // Two statements: the high half must be drawn first, and the order of two calls inside one
    // expression is unspecified.
    const int hi = MP_Random() & 0x7FFF;
    const int lo = MP_Random() & 0x7FFF;
    MP_SetRandomSeedN(stream, hi * 65536 + lo);
    return unsigned(hi * 65536 + lo);
}

unsigned MP_ReseedRandomStream(int stream)
{
    const int hi = MP_RandomN(stream) & 0x7FFF;
    const int lo = MP_RandomN(stream) & 0x7FFF;
    MP_SetRandomSeedN(stream, hi * 65536 + lo);
    return unsigned(hi * 65536 + lo);
}
