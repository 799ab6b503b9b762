/*
 * Keeps one process-wide failure note; noting only ever raises it, so the highest cause since the
 * last clear survives.
 */
#include "failure_cause.h"

#include <atomic>

namespace {
std::atomic<int> g_cause{MP_CAUSE_NONE};
}  // namespace

void MP_ClearFailureCause() { g_cause.store(MP_CAUSE_NONE, std::memory_order_relaxed); }

int MP_GetFailureCause() { return g_cause.load(std::memory_order_relaxed); }

void MP_NoteFailureCause(int cause)
{
    if (cause <= MP_CAUSE_NONE || cause > MP_CAUSE_OUT_OF_MEMORY) return;
    int seen = g_cause.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so a concurrent higher note ends the loop.
    while (seen < cause && !g_cause.compare_exchange_weak(seen, cause, std::memory_order_relaxed)) {
    }
}
