#pragma once

// The clock the slider control reads for its double press and its key throttle.
//
// By default it is the engine timer (MP_GetTimestamp / MP_GetElapsedMs, a nanosecond counter). Tests put
// a stepped source in its place, so no test has to sleep. GUI thread only.

#include <functional>

namespace GUI::SliderClock {

// A source returns the current time as a nanosecond count.
using Source = std::function<double()>;

// A time stamp to be handed to ElapsedMs later.
double Now();
// Milliseconds since a Now() value.
double ElapsedMs(double timestamp);

// Replaces the source; an empty function restores the engine timer.
void SetSource(Source source);

}  // namespace GUI::SliderClock
