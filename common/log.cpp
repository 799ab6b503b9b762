#include "log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

void LogPrintf(const char* format, ...)
{
    static std::mutex mutex;   // one call's text stays together even when it takes several writes
    std::lock_guard<std::mutex> lock(mutex);
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fflush(stdout);
}
