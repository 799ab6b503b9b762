#pragma once

// Test hook beside MP_GetIterContrastSettings (mp_state.h): overrides the 13 iterative settings, in the same
// order, which the program itself never sets. Engine start-up (MP_UI_Init) sets the held values again.
void MP_TestSetIterContrastSettings(int iterations, float detailgain, float detailexp, float softdetail,
                                    float localcontrast, float gradation, float lscontrast, float shadows,
                                    float lights, float balanceshadows, float balancelights, float aura,
                                    float vibrance);
