/*
 * Routes time reads to an installed source when one is set, otherwise to the engine timer;
 * ElapsedMs turns a nanosecond difference into milliseconds by dividing by 1e6.
 */
#include "slider_clock.h"

#include "engine/core/mp_state.h"

#include <utility>

namespace GUI::SliderClock {

namespace {
Source& installedSource()
{
    // A function-local static, so the source exists at its first use.
    static Source source;
    return source;
}
}  // namespace

double Now()
{
    if (const Source& s = installedSource()) return s();
    return MP_GetTimestamp();
}

double ElapsedMs(double timestamp)
{
    if (const Source& s = installedSource()) return (s() - timestamp) / 1e6;
    return MP_GetElapsedMs(timestamp);
}

void SetSource(Source source) { installedSource() = std::move(source); }

}  // namespace GUI::SliderClock
