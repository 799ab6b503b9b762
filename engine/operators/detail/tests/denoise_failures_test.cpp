// The six denoise drivers of the averaging and classic groups together: registration, refused memory,
// cancelled runs, empty images and thread counts.

#include "denoise_average.h"
#include "denoise_classic.h"

#include "detail_test_support.h"
#include "dispatch.h"
#include "operator_test_kit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using opkit::Image;

// Per operator: its key, its driver, and the record rows of its combo and mask curve. The rows
// feed defaults and the blending cases.
struct Operator {
    const char* key;
    MP_DriverFn driver;
    int comboRow;     // -1: none
    int curveRow;     // -1: none
};

const Operator kOperators[] = {
    {"MP_calcPixelDeNoiseGapfill", MP_MT_calcPixelDeNoiseGapfill, 4, 3},
    {"MP_calcPixelDeNoiseVariance", MP_MT_calcPixelDeNoiseVariance, 3, 2},
    {"MP_calcPixelDeNoiseIterative", MP_MT_calcPixelDeNoiseIterative, 4, 3},
    {"MP_calcPixelDeNoiseAverage", MP_MT_calcPixelDeNoiseAverage, 2, 1},
    {"MP_calcPixelSubDeNoiseAverage", MP_MT_calcPixelSubDeNoiseAverage, -1, -1},
    {"MP_calcPixelDeNoiseMedian", MP_MT_calcPixelDeNoiseMedian, 2, 1},
};

// Looks an operator up by key. An unknown key records a test failure and returns the first entry,
// so the loop still runs.
const Operator& op(const char* key)
{
    for (const Operator& o : kOperators)
        if (std::string(o.key) == key) return o;
    ADD_FAILURE() << key;
    return kOperators[0];
}

// The list defaults of each operator (the sub-average at the chain's strongest setting).
std::unique_ptr<MP_Params> defaults(const Operator& o)
{
    // Operators without a combo are built with row 3 standing in for it, with its column 1 set to
    // 0. Operators with a curve get a flat mask at 1.
    auto p = opkit::RecordFor(o.key, o.comboRow >= 0 ? o.comboRow : 3);
    if (o.comboRow < 0) p->p[3][1] = 0.0f;
    if (o.curveRow >= 0) opkit::SetFlatCurve(*p, o.curveRow, 1.0f);
    const std::string key = o.key;
    if (key == "MP_calcPixelDeNoiseGapfill") {
        p->p[0][0] = 0.25f;
        p->p[1][0] = 0.30f;
    } else if (key == "MP_calcPixelDeNoiseVariance") {
        p->p[0][0] = 0.20f;
        p->p[1][0] = 0.25f;
    } else if (key == "MP_calcPixelDeNoiseIterative") {
        p->p[0][0] = 0.20f;
        p->p[1][0] = 0.334f;
        p->p[2][0] = 0.25f;
    } else if (key == "MP_calcPixelDeNoiseAverage") {
        p->p[0][0] = 0.1f;
    } else if (key == "MP_calcPixelSubDeNoiseAverage") {
        p->p[0][0] = 1.0f;
        p->p[1][0] = 1.0f;
    } else {
        p->p[0][0] = 0.5f;
    }
    return p;
}

class DeNoiseDrivers : public testing::Test {
protected:
    void SetUp() override { EnsureDetailEngine(); }
    // Turns allocation poisoning off after each test, as the cancelled run does after its own
    // case.
    void TearDown() override { MP_TestPoisonAllocations(-1); }
    opkit::SettingsGuard m_guard;
};

TEST_F(DeNoiseDrivers, RegisteredAndRunByKey)
{
    const int w = 16, h = 16;
    const Image src = opkit::Noise(w, h, 1u);
    for (const Operator& o : kOperators) {
        SCOPED_TRACE(o.key);
        EXPECT_EQ(MP_GetDriver(o.key), o.driver);
        Image in = src, out(src.size(), 0);
        auto p = defaults(o);
        // The same run through the key entry must succeed and write something into the zeroed
        // destination.
        EXPECT_EQ(MP_UI_CalcKernelCPU(o.key, w, h, in.data(), out.data(), 6, 6, p.get(), -1, 0.0f, 1.0f), MP_SUCCESS);
        EXPECT_NE(out, Image(src.size(), 0));
    }
}

TEST_F(DeNoiseDrivers, RefusedMemoryLeavesDestination)
{
    struct Case {
        const char* key;
        const char* what;
        // For example, 1 lets the first allocation through and refuses the second, as for the gap
        // fill's second buffer.
        int succeedFirst;   // allocations that succeed before the refused one
        bool clearScratch;
    };
    const Case cases[] = {
        {"MP_calcPixelDeNoiseGapfill", "scratch block", 0, true},
        {"MP_calcPixelDeNoiseGapfill", "second buffer", 1, true},
        {"MP_calcPixelDeNoiseVariance", "luminance plane", 0, false},
        {"MP_calcPixelDeNoiseVariance", "scratch block", 1, true},
        {"MP_calcPixelDeNoiseIterative", "work buffer", 0, false},
        {"MP_calcPixelDeNoiseIterative", "its variance step's plane", 1, false},
        {"MP_calcPixelDeNoiseAverage", "scratch block", 0, true},
        {"MP_calcPixelSubDeNoiseAverage", "scratch block", 0, true},
        {"MP_calcPixelDeNoiseMedian", "own work buffer", 0, false},
    };
    const int w = 13, h = 9;
    const Image src = opkit::Noise(w, h, 2u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ": " + c.what);
        const Operator& o = op(c.key);
        // Cases that refuse the scratch block clear it first, so the run has to ask for it.
        if (c.clearScratch) MP_ClearBuffer();
        MP_TestFailAllocations(1, c.succeedFirst);
        int result = 0;
        const Image out = opkit::RunOutOfPlace(o.driver, *defaults(o), src, w, h, &result);
        // Allocations are made to succeed again before checking, so a failed expectation cannot
        // leave later cases refused.
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(result, MP_OUTOFMEMORY);
        // Running out of memory returns MP_OUTOFMEMORY and leaves the destination at the same
        // 0x5A5A fill that EmptyImages starts from.
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
    }
}

TEST_F(DeNoiseDrivers, CancelledRunWritesNothing)
{
    const int w = 13, h = 9;
    const Image src = opkit::Noise(w, h, 3u);
    for (const Operator& o : kOperators) {
        SCOPED_TRACE(o.key);
        MP_ClearBuffer();   // a fresh, poisoned scratch block: a copy of it would show
        // Scratch memory is filled with 0xA5 and the abort flag is set before the run, so even a
        // partial copy into the destination would show.
        MP_TestPoisonAllocations(0xA5);
        MP_UI_SetAbort(1);
        int result = -99;
        const Image out = opkit::RunOutOfPlace(o.driver, *defaults(o), src, w, h, &result);
        MP_UI_SetAbort(0);
        MP_TestPoisonAllocations(-1);
        // A cancelled run still reports success but writes nothing to the destination.
        EXPECT_EQ(result, MP_SUCCESS);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        Image img = src;   // in place as well
        MP_UI_SetAbort(1);
        // In place, with source and destination the same buffer, cancelling must also leave the
        // image as it was.
        EXPECT_EQ(o.driver(w, h, img.data(), img.data(), 6, 6, defaults(o).get()), MP_SUCCESS);
        MP_UI_SetAbort(0);
        EXPECT_EQ(img, src);
    }
}

TEST_F(DeNoiseDrivers, EmptyImages)
{
    for (const Operator& o : kOperators) {
        for (const auto& size : {std::pair{0, 5}, std::pair{5, 0}}) {
            SCOPED_TRACE(std::string(o.key) + " " + std::to_string(size.first) + " x " + std::to_string(size.second));
            Image in(30, 7), out(30, 0x5A5A);
            MP_TestResetAllocationCount();
            // A zero width or height returns success with no allocations, and the 30-value
            // destination keeps its fill.
            EXPECT_EQ(o.driver(size.first, size.second, in.data(), out.data(), 6, 6, defaults(o).get()), MP_SUCCESS);
            EXPECT_EQ(MP_TestAllocationCount(), 0);
            EXPECT_EQ(out, Image(30, 0x5A5A));
        }
    }
}

TEST_F(DeNoiseDrivers, ThreadsAndPlacesGiveTheSameBytes)
{
    const int w = 37, h = 23;
    const Image src = opkit::Noise(w, h, 4u);
    for (int panorama : {0, 1}) {
        MP_UI_SetPanoramaMode(panorama);
        for (const Operator& o : kOperators) {
            SCOPED_TRACE(std::string(o.key) + (panorama ? ", panorama" : ""));
            auto p = defaults(o);
            if (o.comboRow >= 0) {
                // Method 3 at 70 % opacity sends each operator with a combo row through its
                // blending path. The sub-average has no combo and runs only its defaults.
                p->p[o.comboRow][0] = 3.0f;   // a layer method and an opacity: the blending forms
                p->p[o.comboRow][1] = 70.0f;
            }
            EXPECT_NE(opkit::RunChecked(o.driver, *defaults(o), src, w, h), src);
            EXPECT_NE(opkit::RunChecked(o.driver, *p, src, w, h), src);
        }
    }
}

}   // namespace
