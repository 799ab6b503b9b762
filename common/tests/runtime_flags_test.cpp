// The two runtime flags have one storage: the accessors and the flag references are the same atomics.
#include "runtime_state.h"

#include <gtest/gtest.h>

TEST(RuntimeFlagStorage, AccessorsAndFlagReferencesShareOneStorage)
{
    std::atomic<bool>& preview = RuntimeState::PreviewModeFlag();
    std::atomic<bool>& realTime = RuntimeState::RealTimeModeFlag();
    ASSERT_NE(&preview, &realTime);
    EXPECT_EQ(&preview, &RuntimeState::PreviewModeFlag());

    preview = false;
    EXPECT_FALSE(RuntimeState::IsPreviewMode());
    EXPECT_TRUE(RuntimeState::IsRealTimeMode());
    RuntimeState::SetPreviewMode(true);
    EXPECT_TRUE(preview.load());

    realTime = false;
    EXPECT_FALSE(RuntimeState::IsRealTimeMode());
    EXPECT_TRUE(RuntimeState::IsPreviewMode());
    RuntimeState::SetRealTimeMode(true);
    EXPECT_TRUE(realTime.load());
}
