#pragma once

#include <string>

// Runs MP_UI_Init(".", QThread::idealThreadCount()) once per test process, as start-up does, and keeps
// what it printed. Call it first in any test that reads engine state or tables. Do not call it while a
// standard-output capture of your own is active: the first call captures init's output itself.
// Also grows the geometry tables for images up to 1024 x 1024 (see the .cpp).
void EnsureEngineInitialised();

// What the one MP_UI_Init of this process printed (empty before EnsureEngineInitialised).
const std::string& EngineInitOutput();
