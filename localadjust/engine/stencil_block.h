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
