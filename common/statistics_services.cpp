/*
 * Keeps the installed statistics object in an atomic pointer. setInstance publishes with release
 * order, and instance() reads with acquire order, answering null until one is installed.
 */
#include "statistics_services.h"

#include <atomic>

namespace {
std::atomic<StatisticsServices*> g_statisticsServices{nullptr};
}

StatisticsServices::~StatisticsServices() = default;

StatisticsServices* StatisticsServices::instance()
{
    return g_statisticsServices.load(std::memory_order_acquire);
}

void StatisticsServices::setInstance(StatisticsServices* services)
{
    g_statisticsServices.store(services, std::memory_order_release);
}
