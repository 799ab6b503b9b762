/*
 * Holds one replaceable clock: now() uses it when one is installed and the system time otherwise,
 * and Scoped installs a clock and restores the previous one on destruction.
 */
#include "export_clock.h"

#include <utility>

namespace ExportClock {

namespace {
Clock& installedClock()
{
    static Clock clock;
    return clock;
}
}  // namespace

QDateTime now()
{
    if (const Clock clock = installedClock()) return clock();
    return QDateTime::currentDateTime();
}

Scoped::Scoped(Clock clock) : m_previous(std::move(installedClock())) { installedClock() = std::move(clock); }

Scoped::~Scoped() { installedClock() = std::move(m_previous); }

}  // namespace ExportClock
