#pragma once

// Hand-overs between threads that the thread sanitizer cannot see.
//
// The system's Qt is not built for the sanitizer: a QThread's wait(), the global thread pool's queue and
// QFuture's wait all synchronise on futexes inside libQt6Core, so an instrumented build sees a value written
// on one thread and read on another with nothing in between and reports a race that is none. Where our code
// hands data over through such a Qt call, the sending side calls HandOverRelease(key) after its last write
// and the receiving side HandOverAcquire(key) after Qt's call returned and before its first read, with the
// same key (the address of the object handed over). The pair adds exactly the ordering Qt already gives, so
// every other access stays checked. Without the thread sanitizer both are empty inline functions.

#if defined(__SANITIZE_THREAD__)
#define TESSARO_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TESSARO_THREAD_SANITIZER 1
#endif
#endif

#ifdef TESSARO_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

// Everything this thread wrote so far is visible to the thread that next acquires `key`.
inline void HandOverRelease([[maybe_unused]] const void* key)
{
#ifdef TESSARO_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(key));
#endif
}

// Everything written before the last release of `key` (on any thread) is visible from here on.
inline void HandOverAcquire([[maybe_unused]] const void* key)
{
#ifdef TESSARO_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(key));
#endif
}

// Releases `key` when the scope ends, whichever way it ends: for a thread's run() with several returns.
class HandOverOnExit
{
public:
    explicit HandOverOnExit(const void* key) : m_key(key) {}
    ~HandOverOnExit() { HandOverRelease(m_key); }
    HandOverOnExit(const HandOverOnExit&) = delete;
    HandOverOnExit& operator=(const HandOverOnExit&) = delete;

private:
    const void* m_key;
};
