#include "tonal_test_support.h"

#include "dispatch.h"
#include "engine_test_support.h"
#include "tonal.h"

void EnsureTonalEngine()
{
    static const bool registered = [] {
        MP_AddDriverRegistrar(MP_RegisterTonalFamily);   // runs now if init already happened
        return true;
    }();
    (void)registered;
    EnsureEngineInitialised();
}
