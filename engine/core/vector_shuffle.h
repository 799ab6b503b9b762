#pragma once
// Lane shuffles of GCC vector types that both compilers take. GCC spells them with a mask vector
// (__builtin_shuffle), clang with constant lane numbers (__builtin_shufflevector); the lane numbers mean the
// same in both: 0 .. N-1 pick from the first vector, N .. 2N-1 from the second. Under GCC the macros expand
// to exactly the builtin the rows were written with, so the generated code is unchanged.
//
//   MP_SHUFFLE1(MaskType, a, lanes...)      one vector
//   MP_SHUFFLE2(MaskType, a, b, lanes...)   two vectors of one type

#if defined(__clang__)
#define MP_SHUFFLE1(MaskType, a, ...) __builtin_shufflevector((a), (a), __VA_ARGS__)
#define MP_SHUFFLE2(MaskType, a, b, ...) __builtin_shufflevector((a), (b), __VA_ARGS__)
#else
#define MP_SHUFFLE1(MaskType, a, ...) __builtin_shuffle((a), MaskType{__VA_ARGS__})
#define MP_SHUFFLE2(MaskType, a, b, ...) __builtin_shuffle((a), (b), MaskType{__VA_ARGS__})
#endif
