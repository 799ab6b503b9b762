#pragma once

// The tonal and black-and-white operators: what other families and the chain call directly.
// Each group's own header (statistics.h, chain_steps.h, mask_helpers.h, bw_point.h, weighted_bw.h, ...)
// declares its drivers and services; this header gathers the family's registration.

// Fills the dispatcher's slots of every tonal key. Added with MP_AddDriverRegistrar by the program's
// start-up and by the test programs, before MP_UI_Init.
void MP_RegisterTonalFamily();

// One registration function per operator group, called by MP_RegisterTonalFamily. Each returns false
// when a key it registers is not in the dispatch table (a typo).
bool MP_RegisterMaskDrivers();
bool MP_RegisterBWPointDrivers();
bool MP_RegisterWeighedBWDrivers();
bool MP_RegisterColourDrivers();
bool MP_RegisterColour2Drivers();
bool MP_RegisterTintRedEyeDrivers();
bool MP_RegisterLocalWhitebalanceDrivers();
bool MP_RegisterChromaticAberrationDrivers();
bool MP_RegisterLightShadowDrivers();
bool MP_RegisterExposureValueDrivers();
bool MP_RegisterBalanceDrivers();
bool MP_RegisterChannelTransformDrivers();
bool MP_RegisterCompoundColourDrivers();
bool MP_RegisterCompoundToneDrivers();
