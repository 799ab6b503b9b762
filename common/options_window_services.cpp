/*
 * Keeps the one process-wide OptionsWindowServices pointer in an atomic; release stores and
 * acquire loads let other threads see an instance installed on the GUI thread.
 */
#include "options_window_services.h"

#include <atomic>

namespace {
std::atomic<OptionsWindowServices*> g_optionsWindowServices{nullptr};
}

OptionsWindowServices::~OptionsWindowServices() = default;

OptionsWindowServices* OptionsWindowServices::instance()
{
    return g_optionsWindowServices.load(std::memory_order_acquire);
}

void OptionsWindowServices::setInstance(OptionsWindowServices* services)
{
    g_optionsWindowServices.store(services, std::memory_order_release);
}
