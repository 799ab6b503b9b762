// A run whose abort flag is already set when it starts writes nothing: every key of the dispatch table, out
// of place and in place, leaves its destination (and its source) byte for byte as it was.

#include "operator_sweep.h"

#include "mp_state.h"

#include <gtest/gtest.h>

namespace {

TEST(AbortBeforeTheRun, NoKeyWritesItsDestination)
{
    sweep::EnsureSweepEngine();
    opkit::SettingsGuard guard;
    constexpr int kW = 41, kH = 27;
    const sweep::Image photo = sweep::PhotoFixture(kW, kH, 4101u);
    for (const std::string& key : sweep::DispatchKeys()) {
        SCOPED_TRACE(key);
        const auto record = sweep::DefaultRecord(key);

        sweep::Image src = photo;
        opkit::Sentinel dst(photo.size());
        MP_UI_SetAbort(1);
        sweep::RunKey(key, *record, src.data(), dst.data(), kW, kH);
        MP_UI_SetAbort(0);
        EXPECT_EQ(dst.firstChange(), -1) << "out of place: the destination was written";
        EXPECT_EQ(src, photo) << "out of place: the source was written";

        sweep::Image img = photo;
        MP_UI_SetAbort(1);
        sweep::RunKey(key, *record, img.data(), img.data(), kW, kH);
        MP_UI_SetAbort(0);
        EXPECT_EQ(img, photo) << "in place: the picture was written";
    }
}

}   // namespace
