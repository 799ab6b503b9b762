#pragma once

// Runs the engine with a given number of threads for the lifetime of the object, then puts the process'
// count back (and the geometry tables the engine start-up clears), so a test can compare thread counts.

#include "geometry_sets.h"
#include "mp_params.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <string>

class ScopedEngineThreads
{
public:
    explicit ScopedEngineThreads(int threads)
        : m_path(MP_UI_GetTexturesPath()), m_threads(MP_UI_GetIdealThreadCount())
    {
        Reinit(threads);
    }
    ~ScopedEngineThreads()
    {
        Reinit(m_threads);
        static MP_Params empty{};
        MP_calcGeometrySets(1024, 1024, 0, &empty);
    }
    ScopedEngineThreads(const ScopedEngineThreads&) = delete;
    ScopedEngineThreads& operator=(const ScopedEngineThreads&) = delete;

private:
    void Reinit(int threads)
    {
        testing::internal::CaptureStdout();
        MP_UI_Init(m_path.c_str(), threads);
        testing::internal::GetCapturedStdout();
    }
    std::string m_path;
    int m_threads;
};
