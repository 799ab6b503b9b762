#include "operator_families.h"

#include "artistic.h"
#include "curves.h"
#include "detail.h"
#include "dispatch.h"
#include "effects.h"
#include "hdr.h"
#include "neighbourhood.h"
#include "stencil_engine.h"
#include "tonal.h"

void MP_AddOperatorFamilyRegistrars()
{
    // Once per process: a registrar added twice would register its family twice at every init.
    static const bool added = [] {
        MP_AddDriverRegistrar(MP_RegisterTonalFamily);
        MP_AddDriverRegistrar(MP_RegisterNeighbourhoodFamily);
        MP_AddDriverRegistrar(MP_RegisterCurvesFamily);
        MP_AddDriverRegistrar(MP_RegisterDetailFamily);
        MP_AddDriverRegistrar(MP_RegisterArtisticFamily);
        MP_AddDriverRegistrar(MP_RegisterEffectsFamily);
        MP_AddDriverRegistrar(MP_RegisterHdrFamily);
        // Not a driver family: it installs the function the chain's stencil step calls.
        MP_AddDriverRegistrar(MP_RegisterStencilEngine);
        return true;
    }();
    (void)added;
}
