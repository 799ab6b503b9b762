/*
 * Stores the preview and real-time flags as two atomics that live for the whole process, both
 * starting true. The getters and setters use acquire and release order. The flag accessors hand
 * out the same atomics, so direct writes land in the same storage.
 */
#include "runtime_state.h"

#include <atomic>

namespace {
std::atomic<bool> g_previewMode{true};
std::atomic<bool> g_realTimeMode{true};
}

bool RuntimeState::IsPreviewMode() { return g_previewMode.load(std::memory_order_acquire); }
void RuntimeState::SetPreviewMode(bool on) { g_previewMode.store(on, std::memory_order_release); }
bool RuntimeState::IsRealTimeMode() { return g_realTimeMode.load(std::memory_order_acquire); }
void RuntimeState::SetRealTimeMode(bool on) { g_realTimeMode.store(on, std::memory_order_release); }
std::atomic<bool>& RuntimeState::PreviewModeFlag() { return g_previewMode; }
std::atomic<bool>& RuntimeState::RealTimeModeFlag() { return g_realTimeMode; }
