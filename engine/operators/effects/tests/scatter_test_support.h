#pragma once

// What the tests of the scattering operators (rain, snow, chalk drawing, hatching) share: runs at several
// frame thread counts, the masked-outside check and the refused-allocation walk.

#include "effects_test_support.h"

#include "geometry_sets.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <cstring>

namespace scatter {

using opkit::Image;
using opkit::PixelAt;

// An additive rectangle around the centre.
constexpr float kSetAroundCentre[8] = {1.0f, 0.2f, 0.2f, 1.0f, 0.5f, 1.0f, 0.5f, 0.2f};

// The result of `driver` with 1 frame thread, and the same with 2, 3 and 8, in place and out of place (the
// source must stay as it was with two buffers), and once more: all must agree.
inline Image RunThreads(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h)
{
    MP_FrameSetThreadCount(1);
    const Image one = opkit::RunOutOfPlace(driver, p, src, w, h);
    for (int threads : {2, 3, 4, 8}) {
        MP_FrameSetThreadCount(threads);
        EXPECT_EQ(opkit::RunOutOfPlace(driver, p, src, w, h), one) << threads << " threads";
        EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << threads << " threads in place";
    }
    MP_FrameSetThreadCount(0);
    EXPECT_EQ(opkit::RunInPlace(driver, p, src, w, h), one) << "a second run";
    return one;
}

// Outside an additive set around the centre every pixel keeps its source value exactly; inside something
// changed.
inline void ExpectMaskedOutsideKept(MP_DriverFn driver, MP_Params p, int geometryRow, const Image& src, int w, int h)
{
    std::memcpy(p.p[geometryRow], kSetAroundCentre, sizeof kSetAroundCentre);
    const Image out = RunThreads(driver, p, src, w, h);
    ASSERT_EQ(MP_calcGeometrySets(w, h, geometryRow, &p), MP_SUCCESS);
    bool inside = false, outside = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (MP_geometryWeightAt(x, y, &p) > 0.0f) {
                inside = inside || PixelAt(out, w, x, y) != PixelAt(src, w, x, y);
                continue;
            }
            outside = true;
            ASSERT_EQ(PixelAt(out, w, x, y), PixelAt(src, w, x, y)) << x << "," << y;
        }
    EXPECT_TRUE(outside);
    EXPECT_TRUE(inside);
}

// Every allocation of a run refused in turn: the run either still succeeds or answers MP_OUTOFMEMORY with the
// picture untouched (two buffers: the sentinel destination and the source; one buffer: the image). Returns
// whether any refusal made the run fail.
inline bool RefusalsLeaveThePicture(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h)
{
    bool refused = false;
    for (int n = 1; n <= 64; ++n) {
        opkit::Sentinel dst(src.size());
        Image in = src;
        MP_Params copy = p;
        MP_ClearBuffer();
        MP_TestFailAllocations(1, n - 1);
        const int rc = driver(w, h, in.data(), dst.data(), 6, 6, &copy);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(in, src) << "allocation " << n << ": the source was written";
        if (rc == MP_SUCCESS) {
            // The same refusal in place.
            Image img = src;
            copy = p;
            MP_ClearBuffer();
            MP_TestFailAllocations(1, n - 1);
            const int again = driver(w, h, img.data(), img.data(), 6, 6, &copy);
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(again, MP_SUCCESS);
            break;
        }
        refused = true;
        EXPECT_EQ(rc, MP_OUTOFMEMORY) << "allocation " << n;
        EXPECT_TRUE(dst.untouched()) << "allocation " << n << " wrote at sample " << dst.firstChange();
        Image img = src;
        copy = p;
        MP_ClearBuffer();
        MP_TestFailAllocations(1, n - 1);
        EXPECT_EQ(driver(w, h, img.data(), img.data(), 6, 6, &copy), MP_OUTOFMEMORY) << "allocation " << n;
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(img, src) << "allocation " << n << ": a refused run changed the picture in place";
    }
    return refused;
}

}   // namespace scatter
