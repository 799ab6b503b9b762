/*
 * Registers the detail driver family once per process and initialises the engine before detail
 * tests.
 */
#include "detail_test_support.h"

#include "detail.h"
#include "dispatch.h"
#include "engine_test_support.h"

void EnsureDetailEngine()
{
    static const bool registered = [] {
        MP_AddDriverRegistrar(MP_RegisterDetailFamily);   // runs now if init already happened
        return true;
    }();
    (void)registered;
    EnsureEngineInitialised();
}
