#pragma once

// Adds the driver registrar of every operator family to the engine's start-up (MP_AddDriverRegistrar), so the
// next MP_UI_Init fills their dispatch slots; when the engine was initialised already, they register at once.
// The program calls it once before MP_UI_Init; test programs and benchmarks that run real operators too.
void MP_AddOperatorFamilyRegistrars();
