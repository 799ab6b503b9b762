#include "tonal.h"

#include "log.h"

// Called through MP_AddDriverRegistrar, never from a static object: nothing references such an object in
// a static library, so the linker would drop it and the keys would silently lose their drivers.
void MP_RegisterTonalFamily()
{
    bool ok = MP_RegisterMaskDrivers();
    ok = MP_RegisterBWPointDrivers() && ok;
    ok = MP_RegisterWeighedBWDrivers() && ok;
    ok = MP_RegisterColourDrivers() && ok;
    ok = MP_RegisterColour2Drivers() && ok;
    ok = MP_RegisterTintRedEyeDrivers() && ok;
    ok = MP_RegisterLocalWhitebalanceDrivers() && ok;
    ok = MP_RegisterChromaticAberrationDrivers() && ok;
    ok = MP_RegisterLightShadowDrivers() && ok;
    ok = MP_RegisterExposureValueDrivers() && ok;
    ok = MP_RegisterBalanceDrivers() && ok;
    ok = MP_RegisterChannelTransformDrivers() && ok;
    ok = MP_RegisterCompoundColourDrivers() && ok;
    ok = MP_RegisterCompoundToneDrivers() && ok;
    if (!ok) LogPrintf("MP_RegisterTonalFamily: a tonal key is missing from the dispatch table\r\n");
}
