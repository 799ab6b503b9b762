#include "engine_test_support.h"

#include "geometry_sets.h"
#include "mp_params.h"
#include "mp_state.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {
std::string g_initOutput;
bool g_initialised = false;
}  // namespace

void EnsureEngineInitialised()
{
    if (g_initialised) return;
    g_initialised = true;
    testing::internal::CaptureStdout();
    MP_UI_Init(".", QThread::idealThreadCount());
    g_initOutput = testing::internal::GetCapturedStdout();

    // The geometry tables grow with the largest image prepared so far (34 blocks the first time). Growing
    // them once here, beyond every fixture size, keeps tests that count a driver's own allocations
    // independent of which test happened to run first in the process.
    static MP_Params empty{};
    MP_calcGeometrySets(1024, 1024, 0, &empty);
}

const std::string& EngineInitOutput() { return g_initOutput; }
