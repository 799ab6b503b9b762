#pragma once

// The storage form of an exposure's RGB48 image inside a project: an in-place rearrangement that the
// compressing buffer writer packs better, chosen by the save mode (a bit set; only the bits 1, 2, 4 and 8
// count). The encoder runs its steps in the order 2, 1, 4|8, the decoder undoes them in the reverse order:
//
//   2  half-value delta along each row and channel: s[x] = ((v[x] >> 1) - (v[x-1] >> 1) + 32768) mod 65536,
//      v[0] kept. Decoding rebuilds v[x] = v[x-1] + 2 (s[x] - 32768), so every sample keeps its upper 15
//      bits and takes the lowest bit of its row's first sample of that channel.
//   1  byte planes: the low bytes of all R, all G, all B samples, then the high bytes, in pixel order.
//   4  planar layout (R plane, G plane, B plane) and the 8 x 8 block cosine transform of each plane over the
//      complete blocks; the right and bottom strips keep their values.
//   8  as 4, then each plane regrouped by zig-zag position: 64 groups, each holding that position's
//      coefficient of every block (block rows top down, blocks left to right), then the right strip row by
//      row, then the bottom strip row by row.
//
// Modes with the bits 2, 4 or 8 lose precision; 0 and 1 give the image back exactly. Both functions take
// one working copy of the image (6 * width * height bytes) before the first step and reuse it for every
// step; when it cannot be had they return MP_OUTOFMEMORY with the image untouched, so stored data always
// decodes with the mode recorded for it. MP_ZEROPOINTER for a null image; MP_SUCCESS otherwise (a
// non-positive size changes nothing). One image per call; calls on different images may run in parallel.

int MP_EncodeExposureBuffer(unsigned short* rgb48, int width, int height, int mode);
int MP_DecodeExposureBuffer(unsigned short* rgb48, int width, int height, int mode);

// The block transforms of one 16-bit plane of width x height values (rows top down, no padding). They
// write the complete 8 x 8 blocks of dst (covering the first width & ~7 columns and height & ~7 rows) and
// leave every other position of dst untouched. src and dst must not overlap.
//
// Forward, per block p(y, x): row pass T(y, u) = sum_x I((2x + 1) u) p(y, x) in 32-bit integers with
// I(n) = trunc(2048 c(n)), c(n) = cos(n pi / 16) in single precision; column pass in single precision
// S(v, u) = sum_y T(y, u) F((2y + 1) v), F(n) = c(n) / 524288, times 0.70710677 for v = 0 and again for
// u = 0; stored floor(S + 32767.5) of S clamped to -32767..32767 at block row v, column u.
void MP_ForwardDCTPlane(const unsigned short* src, unsigned short* dst, int width, int height);
// Inverse, per block of stored values q(v, u): R(v, x) = sum over u = 1..7 of (q(v, u) - 32767) I((2x + 1) u)
// in 32-bit integers, as single precision, plus float((q(v, 0) - 32767) 2048) 0.70710677; then
// P(y, x) = sum_v R(v, x) G((2y + 1) v), G(n) = c(n) / 128 and G(0) also times 0.70710677, clamped to
// 0..65535 and truncated.
void MP_InverseDCTPlane(const unsigned short* src, unsigned short* dst, int width, int height);
