/*
 * Registers the curves driver family only on the first call in the process, then makes sure the
 * engine is initialised.
 */
#include "curves_test_support.h"

#include "curves.h"
#include "dispatch.h"
#include "engine_test_support.h"

void EnsureCurvesEngine()
{
    static const bool registered = [] {
        MP_AddDriverRegistrar(MP_RegisterCurvesFamily);   // runs now if init already happened
        return true;
    }();
    (void)registered;
    EnsureEngineInitialised();
}
