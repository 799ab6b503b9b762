#include "engine_test_support.h"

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
}

const std::string& EngineInitOutput() { return g_initOutput; }
