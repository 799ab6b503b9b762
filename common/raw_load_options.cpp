/*
 * Answers the current RAW loading options and keeps the pointer to the window that supplies them.
 * current() asks the installed provider for a snapshot and falls back to default-built options
 * when none is installed.
 */
#include "raw_load_options.h"

#include <atomic>

namespace {
std::atomic<RawLoadOptionsProvider*> g_rawLoadOptionsProvider{nullptr};
}

bool RawLoadOptions::alignmentWanted() const
{
    // A checked group alone is not enough: with only the genetic or automatic-crop box set, this
    // still answers false.
    return alignmentGroup && (alignmentDisplacement || alignmentRotate || alignmentZoom || alignmentDetail ||
                              alignmentMicroDetails);
}

RawLoadOptions RawLoadOptions::current()
{
    if (RawLoadOptionsProvider* provider = RawLoadOptionsProvider::instance()) return provider->snapshot();
    return RawLoadOptions();
}

RawLoadOptionsProvider::~RawLoadOptionsProvider() = default;

RawLoadOptionsProvider* RawLoadOptionsProvider::instance()
{
    return g_rawLoadOptionsProvider.load(std::memory_order_acquire);
}

void RawLoadOptionsProvider::setInstance(RawLoadOptionsProvider* provider)
{
    g_rawLoadOptionsProvider.store(provider, std::memory_order_release);
}
