#pragma once

// What the local-adjustment engine tests share: the engine started once (its tables are needed), an effect
// record with every pointer null, Grey16 masks made in code, and a guard for the engine's log flag. Images,
// pixel access, the poisoned destination and the settings guard come from the operator test kit (opkit).

#include "sp_effect_params.h"

#include "mp_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace latest {

using Mask = std::vector<unsigned short>;   // Grey16, row stride = width

// Starts the engine once per process (the fourth-root table and the other tables) and leaves the log flag off.
inline void EnsureLocalAdjustEngine()
{
    static const bool started = [] {
        testing::internal::CaptureStdout();
        MP_UI_Init(".", int(std::max(1u, std::thread::hardware_concurrency())));
        testing::internal::GetCapturedStdout();
        MP_UI_SetLogOutput(0);
        return true;
    }();
    (void)started;
}

// Every pointer null, every effect off, no brush (the whole image).
inline MP_SPEffectParams EmptyRecord()
{
    MP_SPEffectParams p;
    std::memset(&p, 0, sizeof(p));
    p.iBrushX = -1;
    p.iBrushY = -1;
    return p;
}

inline Mask UniformMask(int width, int height, unsigned short value)
{
    return Mask(std::size_t(width) * std::size_t(height), value);
}

// Seeded mask noise over the whole range, zeros included.
inline Mask NoiseMask(int width, int height, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> dist(0, 65535);
    Mask m(std::size_t(width) * std::size_t(height));
    for (unsigned short& v : m) v = static_cast<unsigned short>(dist(gen));
    return m;
}

// Restores the engine's log flag on the way out.
class LogFlagGuard {
public:
    LogFlagGuard() : m_flag(MP_UI_GetLogOutput()) {}
    ~LogFlagGuard() { MP_UI_SetLogOutput(m_flag); }
    LogFlagGuard(const LogFlagGuard&) = delete;
    LogFlagGuard& operator=(const LogFlagGuard&) = delete;

private:
    int m_flag;
};

// Runs the engine with another thread count for the guard's lifetime, then restores the count and the log
// flag. Passes that take their count from MP_UI_GetIdealThreadCount() (the table passes, the colour module's
// interleaved rows) only see a count that MP_UI_Init set, so the engine is started again, twice.
class EngineThreadsGuard {
public:
    explicit EngineThreadsGuard(int threads)
        : m_path(MP_UI_GetTexturesPath()), m_threads(MP_UI_GetIdealThreadCount()), m_log(MP_UI_GetLogOutput())
    {
        Reinit(threads);
    }
    ~EngineThreadsGuard() { Reinit(m_threads); }
    EngineThreadsGuard(const EngineThreadsGuard&) = delete;
    EngineThreadsGuard& operator=(const EngineThreadsGuard&) = delete;

private:
    void Reinit(int threads)
    {
        testing::internal::CaptureStdout();
        MP_UI_Init(m_path.c_str(), threads);
        testing::internal::GetCapturedStdout();
        MP_UI_SetLogOutput(m_log);
    }
    std::string m_path;
    int m_threads;
    int m_log;
};

}   // namespace latest
