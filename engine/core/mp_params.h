#pragma once

// MP_Params: the one record an operator run carries besides its pixels.
//
// The very same bytes are copied to an OpenCL device, where the kernel source declares the record as
// `struct Params`: field order, widths and offsets are a format shared with the kernels and pinned by
// the static_asserts below. Misspelt field names are kept on purpose: the kernels use them.
//
// Shared row layouts of p[k] (what a row means is specified with each operator):
//  - slider:        p[k][0] = relative position 0..1; each operator maps it to its own range.
//  - layer effect:  p[k][0] = layer method (truncated to int, 0 = none), p[k][1] = opacity in percent 0..100.
//  - colour:        p[k][2], p[k][3], p[k][4] = red, green, blue, each 0..1.
//  - spline:        six points, x at even and y at odd entries: p[k][0],p[k][1] = x1,y1 .. p[k][10],p[k][11].
//  - geometry sets: 32 sets of 8 floats, set s at p[k][8s..8s+7]: mode (0 off, 1 additive, 2 subtractive),
//                   radius x, radius y, hardness (1 hard), shape, opacity, centre x, centre y. Radii and
//                   centres are fractions of width and height; centre y is measured on the whole image.

#include <cstddef>

#define MP_MAX_PARAMETER 11
#define MP_MAX_PARAMETERSETS 256
#define MP_MAX_GEOMETRYSETS 32
#define MP_MAX_KERNEL_HEIGHT 500

// Packed to 4 bytes so the 8-byte host pointer at the end sits where the kernel side reserves its
// 8 bytes (offset 13756) and the host size equals the kernel's 13764: the device copy is the whole record.
#pragma pack(push, 4)
struct MP_Params {
    int loopstep;                  // 1 maximal .. 4 low quality
    float lumr, lumg, lumb;        // luminance weights
    float lummin, lummax;          // luminance range of the image, 0..1
    float previewscalingfactor;    // processed image size relative to the full-size image
    float kernel_exponent;         // exponent of the superquadric neighbourhood shape
    float anim_count;
    float gpu_loopstep_mulitplier;
    float cpu_loopstep_mulitplier;
    float unit_kernel_multiplier;
    float tmedgeprotectexp;
    float tmedgeprotectmul;
    int panoramamode;              // neighbourhoods wrap around horizontally when set
    int geometry_needed;
    int geometry_addidx[MP_MAX_GEOMETRYSETS];
    int geometry_addam;
    int geometry_subidx[MP_MAX_GEOMETRYSETS];
    int geometry_subam;
    int width, height;
    int y_offset;                  // first row of the whole image in a strip run
    float a[7], b[7], c[7], d[7];  // spline coefficients, entries 1..6
    float xp[7];                   // spline knots, entries 1..6
    float p[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
    short lx[2 * MP_MAX_KERNEL_HEIGHT + 1];   // half-width per vertical offset dy at lx[dy + 500]; odd values
    short lx_max;                  // largest entry of lx; 501 when the radius exceeds 500
    int depthmapwidth;
    int depthmapheight;
    unsigned short* depthmap;      // no kernel reads it; the kernel side reserves 8 bytes here
};
#pragma pack(pop)

static_assert(offsetof(MP_Params, loopstep) == 0);
static_assert(offsetof(MP_Params, lumr) == 4);
static_assert(offsetof(MP_Params, tmedgeprotectmul) == 52);
static_assert(offsetof(MP_Params, panoramamode) == 56);
static_assert(offsetof(MP_Params, geometry_needed) == 60);
static_assert(offsetof(MP_Params, geometry_addidx) == 64);
static_assert(offsetof(MP_Params, geometry_addam) == 192);
static_assert(offsetof(MP_Params, geometry_subidx) == 196);
static_assert(offsetof(MP_Params, geometry_subam) == 324);
static_assert(offsetof(MP_Params, width) == 328);
static_assert(offsetof(MP_Params, height) == 332);
static_assert(offsetof(MP_Params, y_offset) == 336);
static_assert(offsetof(MP_Params, a) == 340);
static_assert(offsetof(MP_Params, b) == 368);
static_assert(offsetof(MP_Params, c) == 396);
static_assert(offsetof(MP_Params, d) == 424);
static_assert(offsetof(MP_Params, xp) == 452);
static_assert(offsetof(MP_Params, p) == 480);
static_assert(offsetof(MP_Params, lx) == 11744);
static_assert(offsetof(MP_Params, lx_max) == 13746);
static_assert(offsetof(MP_Params, depthmapwidth) == 13748);
static_assert(offsetof(MP_Params, depthmapheight) == 13752);
static_assert(offsetof(MP_Params, depthmap) == 13756);
static_assert(sizeof(MP_Params) == 13764);
