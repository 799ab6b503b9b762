/*
 * Implements the geometric module's shared driver runner and its registration. The runner checks
 * its arguments and takes the engine buffer as its scratch target. It then prepares the context
 * and geometry sets, runs an optional table pass and then the plain or full band passes, and
 * copies the scratch block into dst.
 */
#include "geometric.h"

#include "driver_frame.h"
#include "mp_state.h"

#include <algorithm>
#include <cstdint>

int MP_GeometricRun(int width, int height, const unsigned short* src, unsigned short* dst, MP_Params* params,
                    int comboRow, int geometryRow, MP_SliceWorker table, MP_SliceWorker plain, MP_SliceWorker full,
                    MP_ProgressCadence cadence)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // The workers write RGB48, whatever pixel size the caller names.
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    // The scratch block comes from MP_GetBuffer and is not freed here. The workers write it, never
    // dst, which lets dst be src.
    unsigned short* scratch = MP_GetBuffer(std::uint64_t(bytes));
    if (!scratch)
        return MP_OUTOFMEMORY;
    MP_GeometricContext& c = MP_GeometricCtx;
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, scratch, params, comboRow, geometryRow, &blended))
        return MP_OUTOFMEMORY;
    const TaskFuncParams block = MP_FrameBlock(&MP_GeometricBlock, &c, params);
    // The table pass runs before any band pass, so its results are ready when the workers start.
    if (table)
        MP_FrameRunTablePass(table, block);
    MP_FrameRunBandPasses(blended ? full : plain, block, height, cadence);
    MP_FrameCopyResult(dst, scratch, bytes);
    return MP_SUCCESS;
}

bool MP_RegisterGeometricDrivers()
{
    // Every module registers even after an earlier failure; the result is false if any of the five
    // fails.
    bool ok = MP_RegisterShiftMirrorKeystoneDrivers();
    ok = MP_RegisterRotationHorizonSwirlDrivers() && ok;
    ok = MP_RegisterDissolveChromaticDrivers() && ok;
    ok = MP_RegisterRadialDistortionDrivers() && ok;
    ok = MP_RegisterGlassWaveDrivers() && ok;
    return ok;
}
