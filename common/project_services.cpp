#include "project_services.h"

#include <atomic>

namespace {
std::atomic<ProjectServices*> g_projectServices{nullptr};
}

ProjectServices::~ProjectServices() = default;

ProjectServices* ProjectServices::instance() { return g_projectServices.load(std::memory_order_acquire); }

void ProjectServices::setInstance(ProjectServices* services)
{
    g_projectServices.store(services, std::memory_order_release);
}
