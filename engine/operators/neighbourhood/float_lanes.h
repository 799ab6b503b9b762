#pragma once

// Four or eight float lanes side by side, as the SSE2 and AVX2 registers hold them: the walks that form the same
// sums for neighbouring pixels write their loop once, for FloatLanesOf<4>::type and FloatLanesOf<8>::type. Each
// lane is rounded alone (the engine builds without fused multiply-add), so a lane's sums are the scalar ones.

typedef float FloatLanes4 __attribute__((vector_size(16)));
typedef float FloatLanes8 __attribute__((vector_size(32)));

template <int N>
struct FloatLanesOf;

template <>
struct FloatLanesOf<4> {
    using type = FloatLanes4;
};

template <>
struct FloatLanesOf<8> {
    using type = FloatLanes8;
};
