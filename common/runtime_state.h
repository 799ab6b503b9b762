#pragma once

// The program's two runtime flags, readable from every thread.
//
// Preview mode: operations on "the current resolution" use the preview buffers and sizes while it is
// set, the full-size ones while it is clear. Real-time mode: interactive previews recompute while a
// control moves. Both start set. The runtime-state class of the application sets them; batch threads
// write them too, hence atomics. Read a flag at the moment of use, never cache it.

#include <atomic>

class RuntimeState
{
public:
    static bool IsPreviewMode();
    static void SetPreviewMode(bool on);
    static bool IsRealTimeMode();
    static void SetRealTimeMode(bool on);

    // The one storage of each flag. The application's runtime-state object binds its members to these,
    // so a write through either face is seen by every reader. The flags live for the whole process.
    static std::atomic<bool>& PreviewModeFlag();
    static std::atomic<bool>& RealTimeModeFlag();
};
