#include "record_completion.h"

#include "kernel_traits.h"
#include "kernel_widths.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "slice_workers.h"

#include <climits>

namespace {

// Sets 28..31 of the geometry row: four subtractive half-planes (hard, near-rectangular sets reaching far
// past the image) that leave the operator's effect only in a window of about w around the point of interest.
void addPointOfInterestSets(MP_Params* params, int row)
{
    int mode = 0;
    float x = 0.0f, y = 0.0f, size = 0.0f;
    MP_UI_GetPointOfInterest(&mode, &x, &y, &size);
    if (MP_UI_GetPostProcessingActive() != 1 || mode != 1) return;
    const float w = (size * 1.3f + 0.2f) * 0.1f;   // half-width of the window, 0.02..0.15
    const float r = 1.0f + w;
    if (MP_UI_GetPanoramaMode() == 0) {
        OpenCLManager::setGeometrySet(params, row, 31, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, x - r, y);
        OpenCLManager::setGeometrySet(params, row, 30, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, x + r, y);
    } else {
        // The horizontal sets must not reach across the wrap seam: each covers only the stretch between
        // the window and its edge of the image.
        if (x - w > 0.0f) {
            const float left = x - w;
            OpenCLManager::setGeometrySet(params, row, 31, 2.0f, left * 1.001f / 2.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                          left / 2.0f, y);
        }
        if (x + w < 1.0f) {
            const float m = 1.0f - (x + w);
            OpenCLManager::setGeometrySet(params, row, 30, 2.0f, m * 1.001f / 2.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                          1.0f - m / 2.0f, y);
        }
    }
    OpenCLManager::setGeometrySet(params, row, 29, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, x, y - r);
    OpenCLManager::setGeometrySet(params, row, 28, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, x, y + r);
}

int highestUsedSetPlusOne(const MP_Params* params, int row)
{
    int count = 0;
    for (int s = 0; s < MP_MAX_GEOMETRYSETS; ++s)
        if (params->p[row][8 * s] != 0.0f) count = s + 1;   // a NaN mode counts as used
    return count;
}

}   // namespace

int MP_calcKernelBorderWidths(const char* key, MP_Params* params, int* rawBorder)
{
    if (!key || !params) return 0;
    int border = MP_getKernelBorder(key, params);
    if (border < 1) border = 1;
    if (rawBorder) *rawBorder = border;
    const float scaled = static_cast<float>(border) * params->unit_kernel_multiplier;
    int b = 1;   // a multiplier that is not a number or shrinks the border below 1 still gives 1
    if (scaled >= 1.0f) b = scaled < 2147483648.0f ? static_cast<int>(scaled) : INT_MAX;   // truncate
    MP_calcKernelWidths(b, params);
    return b;
}

int MP_completeKernelParams(const char* key, int width, int height, MP_Params* params, int* rawBorder)
{
    if (!key || !params) return 0;
    params->geometry_needed = 0;

    const int geometryRow = MP_getKernelGeometryIdx(key);
    if (geometryRow >= 0 && geometryRow < MP_MAX_PARAMETER) {
        addPointOfInterestSets(params, geometryRow);
        params->geometry_needed = highestUsedSetPlusOne(params, geometryRow);
    }

    const int splineRow = MP_getKernelSplineIdx(key);
    if (splineRow >= 0 && splineRow < MP_MAX_PARAMETER) {
        const float* s = params->p[splineRow];
        MP_calcSplineCoefficients(s[0], s[2], s[4], s[6], s[8], s[10], s[1], s[3], s[5], s[7], s[9], s[11], params);
    }

    params->panoramamode = MP_UI_GetPanoramaMode();
    params->tmedgeprotectexp = MP_UI_GetTMEdgeProtectExp();
    params->tmedgeprotectmul = MP_UI_GetTMEdgeProtectMul();
    params->width = width;
    params->height = height;
    params->y_offset = 0;

    params->unit_kernel_multiplier = MP_UI_GetUnitKernelMultiplier();
    params->anim_count = MP_UI_GetAnimCount();

    // Where row 0 is the radius slider, a value beyond the slider's end (from a file or a caller that did not
    // limit it) is read as the end: the kernel widths, and the driver's own reading of the row, then ask for
    // no more work than the slider's largest radius.
    if (MP_isSliderBorderKernel(key) && params->p[0][0] > 1.0f) params->p[0][0] = 1.0f;

    // Rounded to single precision before and after the factor 17.5: 0.65 gives 11.375.
    const float product = MP_UI_GetLoopstepMultiplier() * MP_getKernelLoopstepFactor(key);
    const float multiplier = 17.5f * product;
    params->gpu_loopstep_mulitplier = multiplier;
    params->cpu_loopstep_mulitplier = multiplier;

    return MP_calcKernelBorderWidths(key, params, rawBorder);
}
