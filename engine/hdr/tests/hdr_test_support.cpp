#include "hdr_test_support.h"

#include "engine_test_support.h"
#include "operator_families.h"

void EnsureHdrEngine()
{
    MP_AddOperatorFamilyRegistrars();   // once per process; runs the registrars now if init already happened
    EnsureEngineInitialised();
}
