#include "neighbourhood_test_support.h"

#include "detail.h"
#include "dispatch.h"
#include "engine_test_support.h"
#include "neighbourhood.h"
#include "tonal.h"

void EnsureNeighbourhoodEngine()
{
    static const bool registered = [] {
        MP_AddDriverRegistrar(MP_RegisterNeighbourhoodFamily);   // runs now if init already happened
        MP_AddDriverRegistrar(MP_RegisterDetailFamily);
        MP_AddDriverRegistrar(MP_RegisterTonalFamily);   // the chain harness runs the black and white point
        return true;
    }();
    (void)registered;
    EnsureEngineInitialised();
}
