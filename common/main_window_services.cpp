#include "main_window_services.h"

#include <atomic>

namespace {
std::atomic<MainWindowServices*> g_mainWindowServices{nullptr};
}

MainWindowServices::~MainWindowServices() = default;

MainWindowServices* MainWindowServices::instance()
{
    return g_mainWindowServices.load(std::memory_order_acquire);
}

void MainWindowServices::setInstance(MainWindowServices* services)
{
    g_mainWindowServices.store(services, std::memory_order_release);
}
