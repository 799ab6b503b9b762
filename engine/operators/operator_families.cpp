#include "operator_families.h"

#include "artistic.h"
#include "curves.h"
#include "detail.h"
#include "dispatch.h"
#include "effects.h"
#include "hdr.h"
#include "neighbourhood.h"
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
        return true;
    }();
    (void)added;
}
