/*
 * Holds the process-wide PresetsDockServices pointer in an atomic; the store uses release and the
 * load uses acquire, so a reader that gets the pointer sees the installed object.
 */
#include "presets_dock_services.h"

#include <atomic>

namespace {
std::atomic<PresetsDockServices*> g_presetsDock{nullptr};
}

PresetsDockServices::~PresetsDockServices() = default;

PresetsDockServices* PresetsDockServices::instance()
{
    return g_presetsDock.load(std::memory_order_acquire);
}

void PresetsDockServices::setInstance(PresetsDockServices* services)
{
    g_presetsDock.store(services, std::memory_order_release);
}
