#include "gamma_tables.h"

#include "kernel_widths.h"
#include "mp_sample.h"
#include "slice_workers.h"

#include <cmath>

float MP_AuxTable[MP_AUX_TABLE_SIZE];

namespace {

// The curve family's context until its drivers land: the three exponents after the common head.
struct GammaContext : MP_WorkContext {
    float gamma[3];
};
GammaContext s_curvesCtx{};

}   // namespace

void MP_MT_GammaTablesSlice(TaskFuncParams t)
{
    const double g1 = t.fptr1[0], g2 = t.fptr1[1], g3 = t.fptr1[2];
    for (int i = t.start; i < t.end; ++i) {
        const double x = MP_UShortToFloat(static_cast<unsigned short>(i));
        MP_PowTable[i] = static_cast<float>(std::pow(x, g1));
        MP_CurveTable[i] = static_cast<float>(std::pow(x, g2));
        MP_AuxTable[i] = static_cast<float>(std::pow(x, g3));
    }
}

void MP_MT_calcGammaTables(float g1, float g2, float g3)
{
    s_curvesCtx.gamma[0] = g1;
    s_curvesCtx.gamma[1] = g2;
    s_curvesCtx.gamma[2] = g3;
    TaskFuncParams block{};
    block.fptr1 = s_curvesCtx.gamma;
    block.context = &s_curvesCtx;
    MP_MT_RunTablePass(MP_MT_GammaTablesSlice, block, MP_AUX_TABLE_SIZE);
    // MP_PowTable now holds a red gamma curve, not the argument MP_calcPowTable last stored.
    MP_invalidatePowTables();
}
