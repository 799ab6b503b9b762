#pragma once

// The stencil table the stencil painter hands to the pipeline: a count and five columns of up to 200 entries
// (target position, source position, radius; positions relative 0..1), and the one call point through which
// the pipeline applies it. The stencil engine registers its apply function at start-up; without one the
// stencil step applies nothing.

#include <cstdint>

constexpr int SP_MAX_STENCILS = 200;

struct SStencilBlock
{
    std::uint32_t count = 0;
    float dstx[SP_MAX_STENCILS] = {};
    float dsty[SP_MAX_STENCILS] = {};
    float srcx[SP_MAX_STENCILS] = {};
    float srcy[SP_MAX_STENCILS] = {};
    float radius[SP_MAX_STENCILS] = {};
};

// One stencil of the stencil painter as the project keeps it: whether the painter searches the best matching
// source, the radius (relative, kept within 0.009..0.05), the opacity and the target and source positions
// (relative 0..1).
struct SStencilParam
{
    static constexpr float kMinRadius = 0.009f;
    static constexpr float kMaxRadius = 0.05f;

    std::int32_t findbestmatch;
    float radius;
    float opacity;
    double dstx;
    double dsty;
    double srcx;
    double srcy;

    // A fresh record: best match on, radius 0.025, full opacity, both positions in the middle.
    void Init()
    {
        findbestmatch = 1;
        radius = 0.025f;
        opacity = 1.0f;
        dstx = dsty = srcx = srcy = 0.5;
    }
};

// Applies every stencil of block to the RGB48 image target (width x height), reading from source.
using MP_StencilApplyAllFunction = void (*)(const SStencilBlock* block, unsigned short* target,
                                            const unsigned short* source, int width, int height);

// Installs (or with nullptr removes) the process-wide apply function.
inline MP_StencilApplyAllFunction& MP_StencilApplyAllSlot()
{
    static MP_StencilApplyAllFunction slot = nullptr;
    return slot;
}
inline void MP_RegisterStencilApplyAll(MP_StencilApplyAllFunction function) { MP_StencilApplyAllSlot() = function; }
