/*
 * Test helpers for the tonal operators. One adds the tonal family's driver registrar once per
 * process, then makes sure the engine is initialised. The other calls a driver with null pointers
 * and invalid sizes, checks each result code, and checks that the destination still holds its
 * sentinel fill.
 */
#include "tonal_test_support.h"
#include "mp_state.h"
#include <gtest/gtest.h>

#include "dispatch.h"
#include "engine_test_support.h"
#include "tonal.h"

void EnsureTonalEngine()
{
    // The static's initialiser runs the lambda only on the first call, so the registrar is added
    // once however many tests call this.
    static const bool registered = [] {
        MP_AddDriverRegistrar(MP_RegisterTonalFamily);   // runs now if init already happened
        return true;
    }();
    (void)registered;
    EnsureEngineInitialised();
}

void ExpectBadArgumentsWriteNothing(MP_DriverFn driver, int width, int height, unsigned short* src,
                                    std::vector<unsigned short>& dst, MP_Params* record, unsigned short sentinel)
{
    struct Case {
        const char* what;
        int width, height;
        unsigned short* src;
        unsigned short* dst;
        MP_Params* params;
        int result;
    };
    const Case cases[] = {
        {"null source", width, height, nullptr, dst.data(), record, MP_ZEROPOINTER},
        {"null destination", width, height, src, nullptr, record, MP_ZEROPOINTER},
        {"null record", width, height, src, dst.data(), nullptr, MP_ZEROPOINTER},
        {"zero width", 0, height, src, dst.data(), record, -99},
        {"negative height", width, -1, src, dst.data(), record, -99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(driver(c.width, c.height, c.src, c.dst, 6, 6, c.params), c.result);
        // dst is checked after every case, so a stray write in one case would fail that case's
        // check.
        for (unsigned short v : dst) ASSERT_EQ(v, sentinel);
    }
}
