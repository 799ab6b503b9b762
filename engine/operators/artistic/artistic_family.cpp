/*
 * Registers the artistic family's driver groups, and the geometric group as well, into the
 * dispatch table by calling each group's registration function in turn. A group that fails is only
 * logged: the later calls still run, so one unknown key never stops the other groups from
 * registering. The function returns nothing to its caller.
 */
#include "artistic.h"
#include "geometric.h"

#include "common/log.h"

// Called through MP_AddDriverRegistrar, never from a static object (a static library would drop it).
void MP_RegisterArtisticFamily()
{
    // Each group's registrar returns false when any of its keys is missing from the dispatch
    // table. The message names only the group, not the key.
    if (!MP_RegisterBorderThresholdSolarizeDrivers())
        LogPrintf("MP_RegisterArtisticFamily: a border, threshold or solarize key is not in the dispatch table\n");
    if (!MP_RegisterUnderWaterFractalPaletteDrivers())
        LogPrintf("MP_RegisterArtisticFamily: an under water, fractal or palette key is not in the dispatch table\n");
    if (!MP_RegisterKaleidoscopePaintingCubesDrivers())
        LogPrintf("MP_RegisterArtisticFamily: a kaleidoscope, painting or cubes key is not in the dispatch table\n");
    if (!MP_RegisterPosterizePopartPsychoDrivers())
        LogPrintf("MP_RegisterArtisticFamily: a posterize, pop art or psychedelic key is not in the dispatch table\n");
    if (!MP_RegisterReliefDrivers())
        LogPrintf("MP_RegisterArtisticFamily: a relief or mosaic key is not in the dispatch table\n");
    // The geometric group has no registration point of its own in this file set, so it is
    // registered here through geometric.h.
    if (!MP_RegisterGeometricDrivers())
        LogPrintf("MP_RegisterArtisticFamily: a geometric key is not in the dispatch table\n");
    if (!MP_RegisterStylesDrivers())
        LogPrintf("MP_RegisterArtisticFamily: a photo style key is not in the dispatch table\n");
    if (!MP_RegisterMosaicDrivers())
        LogPrintf("MP_RegisterArtisticFamily: a mosaic key is not in the dispatch table\n");
    if (!MP_RegisterOverlayDrivers())
        LogPrintf("MP_RegisterArtisticFamily: a flag or motif key is not in the dispatch table\n");
    if (!MP_RegisterWarpDrivers())
        LogPrintf("MP_RegisterArtisticFamily: the warp key is not in the dispatch table\n");
    if (!MP_RegisterOrnamentDrivers())
        LogPrintf("MP_RegisterArtisticFamily: the ornament key is not in the dispatch table\n");
    if (!MP_RegisterBubbleDrivers())
        LogPrintf("MP_RegisterArtisticFamily: a bubble key is not in the dispatch table\n");
    if (!MP_RegisterHalftoneDrivers())
        LogPrintf("MP_RegisterArtisticFamily: the halftone key is not in the dispatch table\n");
}
