#include "hdr_test_support.h"

#include "engine_test_support.h"
#include "kernel_traits.h"
#include "operator_families.h"
#include "operator_test_kit.h"
#include "record_completion.h"
#include "tonemap_fattal.h"
#include "tonemap_gradient.h"
#include "tonemap_mean.h"

void EnsureHdrEngine()
{
    MP_AddOperatorFamilyRegistrars();   // once per process; runs the registrars now if init already happened
    EnsureEngineInitialised();
}

std::unique_ptr<MP_Params> TMRecord(const char* key, float radius, float strength, float licomp)
{
    auto p = opkit::Record(6);
    // As the record completion makes it from the loop-step setting 0.65 and the key's factor.
    p->cpu_loopstep_mulitplier = 17.5f * (0.65f * MP_getKernelLoopstepFactor(key));
    p->p[0][0] = radius;
    p->p[1][0] = strength;
    p->p[2][0] = licomp;
    p->p[3][0] = 0.5f;
    p->p[4][0] = 0.5f;
    opkit::SetFlatCurve(*p, 5, 1.0f);
    p->tmedgeprotectmul = 0.0f;
    p->tmedgeprotectexp = 1.0f;
    TMPrepareWidths(key, *p);
    return p;
}

void TMPrepareWidths(const char* key, MP_Params& params)
{
    MP_calcKernelBorderWidths(key, &params, nullptr);
}

float TMRadiusRow(int k0)
{
    // trunc(row x 500 x 0.5) = k0, a little above the integer so the single-precision product does not
    // fall below it.
    return (float(k0) + 0.05f) / 250.0f;
}

const std::vector<TMOperator>& TMKeyedOperators()
{
    static const std::vector<TMOperator> operators = {
        {"MP_calcPixelTMmeandiff", MP_MT_calcPixelTMmeandiff, true},
        {"MP_calcPixelTMmeanlog", MP_MT_calcPixelTMmeanlog, true},
        {"MP_calcPixelTMmeanlin", MP_MT_calcPixelTMmeanlin, true},
        {"MP_calcPixelTMmeanexp", MP_MT_calcPixelTMmeanexp, true},
        {"MP_calcPixelTMfattal", MP_MT_calcPixelTMfattal, true},
        {"MP_calcPixelTMintense", MP_MT_calcPixelTMintense, false},
        {"MP_calcPixelTMgradlum", MP_MT_calcPixelTMgradlum, true},
        {"MP_calcPixelTMconstgradlum", MP_MT_calcPixelTMconstgradlum, true},
        {"MP_calcPixelTMsigmoid", MP_MT_calcPixelTMsigmoid, true},
        {"MP_calcPixelTMlummeangrad", MP_MT_calcPixelTMlummeangrad, true},
    };
    return operators;
}
