#pragma once

// The clock the benchmark window reads for the run's elapsed time and each frame's computing time. The
// engine's counter by default; tests install a clock they move by hand, so the phase edges and the report's
// cut-off are reached without waiting.

#include "mp_state.h"

class IBenchmarkClock
{
public:
    virtual ~IBenchmarkClock() = default;
    // A time stamp in the clock's own unit.
    virtual double now() = 0;
    // Milliseconds since the time stamp `since` of now().
    virtual double elapsedMs(double since) = 0;
};

class CEngineBenchmarkClock final : public IBenchmarkClock
{
public:
    double now() override { return MP_GetTimestamp(); }
    double elapsedMs(double since) override { return MP_GetElapsedMs(since); }
};
