#pragma once

// Which vector instruction set the engine's tuned paths use. The product is built for the x86-64 baseline
// (SSE2); wider forms of a path are compiled as separate functions and chosen at run time from what the
// processor has. Every form computes the same bits, so the choice changes only the speed.
//
// The limit lets the equality tests run every form on one machine: a path asks for the level each time it
// chooses (once per run, row or block, never per sample) instead of keeping the first answer.

enum MP_VectorLevel : int {
    MP_VectorBaseline = 0,   // SSE2 only
    MP_VectorAvx2 = 1,       // AVX2 (no FMA: results must stay those of separate multiply and add)
    MP_VectorAvx512 = 2,     // AVX-512 F, BW and VL
};

// The widest level the processor supports.
MP_VectorLevel MP_VectorLevelAvailable();

// The level the tuned paths use now: the available one, capped by the limit.
MP_VectorLevel MP_GetVectorLevel();

// Caps the level (tests). MP_VectorAvx512, the default, lets the processor decide.
void MP_SetVectorLevelLimit(MP_VectorLevel limit);
