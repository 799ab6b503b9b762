/*
 * MP_calc.cl - the OpenCL side of the engine's operators.
 *
 * OpenCLManager::init builds this text into one program per device. In front of it the build puts one
 * "#define" line per feature switch (FEATURE_FILTERLIST_LAYEREFFECT, _EXT, _EXT2, _EXT_HSV, _EXT_HSL,
 * FEATURE_FILTERLIST_GEOMETRY) and one per kernel that stays on the CPU (CL_DISABLE_Pixel<Name>), so
 * the text is written to compile with any subset of them.
 *
 * Layout: build switches, tuning macros, constants, the parameter record, the helpers (twins of the
 * CPU functions of the same names), then the kernels.
 *
 * Every helper works on float4 colours whose fourth component is 0 and whose channels are 0..1
 * (a 16-bit sample v is v / 65535). Exponentials, logarithms, powers and square roots go through the
 * fast-maths macros, so results differ from the CPU drivers in the last bits.
 *
 * Plain ASCII only: the build hands the text to the runtime as 8-bit characters.
 */

/* ---- Build switches -------------------------------------------------------------------------------- */

/* The algorithm blocks below stay out of the program: their operators always compute on the CPU. */
//#define CL_COMPILE_ALG_HDR
//#define CL_COMPILE_ALG_FOCUS
//#define CL_COMPILE_ALG_TONEMAPPING

/* Variant of the layer-method helper in use. */
//#define TEST_LAYERMETHOD_V0
//#define TEST_LAYERMETHOD_V1
//#define TEST_LAYERMETHOD_V2
//#define TEST_LAYERMETHOD_V3
//#define TEST_LAYERMETHOD_V4
#define TEST_LAYERMETHOD_V5

/* Variant of the geometry helper in use. */
//#define TEST_GEOMETRYMETHOD_V0
//#define TEST_GEOMETRYMETHOD_V1
#define TEST_GEOMETRYMETHOD_V2

/* Tested but never defined here:
 *   MP_PANORAMA_VERTIKAL  textures would also wrap vertically in the seamless fetches;
 *   MP_TM_ALLOWDETAIL     detail terms inside the tone-mapping kernels. */

/* ---- Tuning macros --------------------------------------------------------------------------------- */

/* Neighbourhood sizes of the HD denoise and sharpen kernels. */
#define DN_K1 1
#define DN_K2 2
#define DN_K3 2

/* Exponent of the superquadric neighbourhood shape. */
#define KERNEL_EXPONENT params->kernel_exponent

/* Address space of the record argument of every kernel. */
#define STRUCTTYPE __global

/* The gradation curve of the record at luminance lum0, into the kernel's variable v. With
 * USE_SPLINE_FROM_COEFFICIENT the kernels read the coefficients the run entry computed once instead of
 * solving the spline per pixel. */
#define SPLINECALL v = MP_cubicSplineFromCoefficients(lum0, params)
#define USE_SPLINE_FROM_COEFFICIENT

/* Fast maths: the device's native functions trade the last bits for speed. */
#define MYLOG native_log
#define MYLOG2 native_log2
#define MYPOW native_powr
#define MYEXP native_exp
#define MYSQRT native_sqrt
#define MYNORMALIZE fast_normalize

#define HDR_WEIGHT_POWER 3.0f

/* ---- Constants ------------------------------------------------------------------------------------- */

#define MP_WB_EXPONENT 2.0f              /* exponent of the colour-temperature weights */
#define MP_MAX_PARAMETER 11              /* parameter rows of the record */
#define MP_MAX_PARAMETERSETS 256         /* floats per parameter row */
#define MP_MAX_GEOMETRYSETS 32           /* geometry sets per geometry row */
#define MP_GEOMETRY_SHARPNESS_EXP 0.08f  /* geometry falloff shaping */
#define MP_GEOMETRY_LOW_CLIPPING 0.0025f /* geometry weights below it become 0 */
#define MP_MAX_HDR_KERNELSIZE 50         /* largest HDR neighbourhood */
#define MP_MAX_TM_KERNELSIZE 500         /* largest tone-mapping neighbourhood */
#define MP_MAX_EH_KERNELSIZE 500         /* largest enhancer neighbourhood */
#define MP_MAX_BL_KERNELSIZE 500         /* largest bloom/smooth neighbourhood */
#define MP_MAX_WH_KERNELSIZE 500         /* largest white-balance neighbourhood */
#define MP_MAX_LT_KERNELSIZE 50          /* largest light-tuner neighbourhood */
#define MP_MAX_PA_KERNELSIZE 50          /* largest painting neighbourhood */
#define MP_MAX_CA_KERNELSIZE 30          /* largest chromatic-aberration neighbourhood */
#define MP_MAX_DN_KERNELSIZE 50          /* largest denoise neighbourhood */
#define MP_MAX_KERNEL_HEIGHT 500         /* largest vertical reach of a kernel */
#define MP_KERNELSTRIPE_HEIGHT 500       /* rows per strip when an image is cut into strips */
#define MP_MAX_RB_KERNELSIZE 200         /* largest radial blur length */
#define MP_MAX_WARP_KERNELSIZE 500       /* largest warp ray length */
#define MP_HDR_MUL 65534.0f              /* HDR operator multiplier */
#define MP_HDR_ADD 1.0f                  /* HDR operator base addition */
#define MP_TM_MAKRO_MUL 1.3f             /* tone-mapping macro-detail multiplier */
#define MP_TM_MIKRO_MUL 5.0f             /* tone-mapping micro-detail multiplier */
#define MP_TM_DAMPBRIGHTNESS 0.7f        /* tone-mapping brightness damping */
#define MP_PI 3.14159265358979f

/* ---- Parameter record ------------------------------------------------------------------------------ */

/* The host's MP_Params, copied to the device as one block: same fields, same order, same widths, natural
 * alignment without padding (13,764 bytes). The host's depth-map pointer is 8 opaque bytes here; no
 * kernel reads depthmapwidth, depthmapheight or depthmap. */
struct Params
{
    int loopstep;                  /* 1 maximal .. 4 low quality */
    float lumr;                    /* luminance weights */
    float lumg;
    float lumb;
    float lummin;                  /* luminance range of the image, 0..1 */
    float lummax;
    float previewscalingfactor;    /* processed image size relative to the full-size image */
    float kernel_exponent;
    float anim_count;
    float gpu_loopstep_mulitplier; /* divisor of MP_calcLoopstep */
    float cpu_loopstep_mulitplier;
    float unit_kernel_multiplier;
    float tmedgeprotectexp;
    float tmedgeprotectmul;
    int panoramamode;              /* neighbourhoods wrap around horizontally when set */
    int geometry_needed;           /* sets 0 .. geometry_needed - 1 are evaluated; 0: no geometry */
    int geometry_addidx[MP_MAX_GEOMETRYSETS];
    int geometry_addam;
    int geometry_subidx[MP_MAX_GEOMETRYSETS];
    int geometry_subam;
    int width;                     /* size of the whole image being processed */
    int height;
    int y_offset;                  /* row of the whole image at which the kernel's buffer begins */
    float a[7];                    /* spline coefficients of the gradation curve, entries 1..6 */
    float b[7];
    float c[7];
    float d[7];
    float xp[7];                   /* spline knots, entries 1..6 */
    float p[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
    short lx[2 * MP_MAX_KERNEL_HEIGHT + 1]; /* half-width of the neighbourhood row dy at lx[dy + 500] */
    short lx_max;
    int depthmapwidth;
    int depthmapheight;
    char depthmap[8];
};

/* Guard against division by zero. */
#define MP_EPSILON 0.001f

/* ---- Loop step ------------------------------------------------------------------------------------- */

/* Sampling step of a neighbourhood of kernelsize: loopstep + kernelsize / trunc(divisor), integer
 * division. Kernels pass params->gpu_loopstep_mulitplier; a divisor below 1 (or not a number) counts as
 * 1, as on the CPU, so a bad options value cannot divide by zero. */
int MP_calcLoopstep(int loopstep, int kernelsize, float divisor)
{
    const int d = max(convert_int_sat(divisor), 1);
    return loopstep + kernelsize / d;
}

/* ---- Colour spaces --------------------------------------------------------------------------------- */

/* (r, g, b, 0) -> (h, s, v, 0), the chroma form: sort the channels with two swaps while tracking the
 * hue offset k, then h = |k + (g - b) / (6c + 1e-20)|, s = c / (r + 1e-20), v = r. */
float4 MP_RGBtoHSV(float4 rgb)
{
    float r = rgb.x;
    float g = rgb.y;
    float b = rgb.z;
    float k = 0.0f;
    if (g < b) {
        const float t = g;
        g = b;
        b = t;
        k = -1.0f;
    }
    if (r < g) {
        const float t = r;
        r = g;
        g = t;
        k = -0.33333334f - k;
    }
    const float c = r - fmin(g, b);
    return (float4)(fabs(k + (g - b) / (6.0f * c + 1e-20f)), c / (r + 1e-20f), r, 0.0f);
}

/* (h, s, v, 0) -> (r, g, b, 0) over six sectors. The CPU twin writes nothing for a hue outside 0..1;
 * here such a hue wraps around the colour circle, so h = 1 gives the colour of h = 0. */
float4 MP_HSVtoRGB(float4 hsv)
{
    const float h = hsv.x;
    const float s = hsv.y;
    const float v = hsv.z;
    if (s == 0.0f)
        return (float4)(v, v, v, 0.0f);
    const float x = h * 6.0f;
    const float fi = floor(x);
    const float f = x - fi;
    int i = convert_int_sat(fi) % 6;
    if (i < 0)
        i += 6;
    const float pp = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
    case 0: return (float4)(v, t, pp, 0.0f);
    case 1: return (float4)(q, v, pp, 0.0f);
    case 2: return (float4)(pp, v, t, 0.0f);
    case 3: return (float4)(pp, q, v, 0.0f);
    case 4: return (float4)(t, pp, v, 0.0f);
    default: return (float4)(v, pp, q, 0.0f);
    }
}

/* (r, g, b, 0) -> (h, s, l, 0). */
float4 MP_RGBtoHSL(float4 rgb)
{
    const float r = rgb.x;
    const float g = rgb.y;
    const float b = rgb.z;
    const float mi = fmin(fmin(r, g), b);
    const float ma = fmax(fmax(r, g), b);
    const float l = (ma + mi) * 0.5f;
    if (ma == mi)
        return (float4)(0.0f, 0.0f, l, 0.0f);
    const float d = ma - mi;
    const float s = l > 0.5f ? d / (2.0f - ma - mi) : d / (ma + mi);
    float h;
    if (r == ma)
        h = (g - b) / d + (g < b ? 6.0f : 0.0f);
    else if (g == ma)
        h = (b - r) / d + 2.0f;
    else
        h = (r - g) / d + 4.0f;
    return (float4)(h / 6.0f, s, l, 0.0f);
}

float MP_hue2rgb(float p, float q, float t)
{
    if (t < 0.0f)
        t += 1.0f;
    if (t > 1.0f)
        t -= 1.0f;
    if (t < 0.16666667f)
        return p + (q - p) * 6.0f * t;
    if (t < 0.5f)
        return q;
    if (t < 0.6666667f)
        return p + (q - p) * (0.6666667f - t) * 6.0f;
    return p;
}

/* (h, s, l, 0) -> (r, g, b, 0). */
float4 MP_HSLtoRGB(float4 hsl)
{
    const float h = hsl.x;
    const float s = hsl.y;
    const float l = hsl.z;
    if (s == 0.0f)
        return (float4)(l, l, l, 0.0f);
    const float q = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float pp = 2.0f * l - q;
    return (float4)(MP_hue2rgb(pp, q, h + 0.33333334f), MP_hue2rgb(pp, q, h),
                    MP_hue2rgb(pp, q, h - 0.33333334f), 0.0f);
}

/* ---- Layer methods and opacity --------------------------------------------------------------------- */

#ifdef TEST_LAYERMETHOD_V5

/* Keeps `value` in res where the method number is n: a component-wise select, no branch. */
#define MP_LAYER_PICK(n, value) res = select(res, (value), (int4)(-(int)(layertype == (n))))

/* HSV or HSL triple (x: hue, y: saturation, z: value or lightness) of the methods 50..58 / 60..68. */
#define MP_HSX_METHODS(first, hb, he, TORGB)                                                              \
    MP_LAYER_PICK((first) + 0, TORGB((float4)((he).x, (hb).y, (hb).z, 0.0f)));                            \
    MP_LAYER_PICK((first) + 1, TORGB((float4)((hb).x, (he).y, (hb).z, 0.0f)));                            \
    MP_LAYER_PICK((first) + 2, TORGB((float4)((he).x, (he).y, (hb).z, 0.0f)));                            \
    MP_LAYER_PICK((first) + 3, TORGB((float4)((hb).x, (hb).y, (he).z, 0.0f)));                            \
    MP_LAYER_PICK((first) + 4,                                                                            \
                  TORGB((float4)((hb).x, MYSQRT((he).y * (hb).y), MYSQRT((he).z * (hb).z), 0.0f)));       \
    MP_LAYER_PICK((first) + 5, TORGB((float4)((hb).x, (hb).y, fmin((he).z, (hb).z), 0.0f)));              \
    MP_LAYER_PICK((first) + 6, TORGB((float4)((hb).x, (hb).y, fmax((he).z, (hb).z), 0.0f)));              \
    MP_LAYER_PICK((first) + 7, TORGB((float4)((hb).x, fmin((he).y, (hb).y), (hb).z, 0.0f)));              \
    MP_LAYER_PICK((first) + 8, TORGB((float4)((hb).x, fmax((he).y, (hb).y), (hb).z, 0.0f)))

/* The effect colour colore combined with the base color0 by layer method `layertype`, then mixed by
 * `layeropa` and clamped to 0..1. Every method is computed and the selected one kept, so all work items
 * of a launch run the same instructions. Numbers without a method (0, 48, 49, 59, 69 and above,
 * negative) keep the effect colour.
 *
 * Where it differs from the CPU function of the same name:
 *  - means use 0.3333 (m0, me and method 30's threshold mean), the grey distance r0 then the factor 0.333;
 *  - method 21 rounds the method-19 value to the nearest integer instead of thresholding it at 0.5;
 *  - methods 45-47 clamp to 0..1 on both sides;
 *  - the opacity mix always runs, so an opacity above 1 extrapolates;
 *  - square roots and divisions use the native functions. */
float4 MP_calcLayerMethodOpacity(float4 color0, float4 colore, int layertype, float layeropa)
{
    float4 res = colore;
#ifdef FEATURE_FILTERLIST_LAYEREFFECT
    const float4 b = color0;
    const float4 e = colore;
    const float4 eps = (float4)(MP_EPSILON);
    const float m0 = (b.x + b.y + b.z) * 0.3333f;
    const float me = (e.x + e.y + e.z) * 0.3333f;

    MP_LAYER_PICK(1, fmax(b, e));
    MP_LAYER_PICK(2, fmin(b, e));
    MP_LAYER_PICK(3, b * e);
    MP_LAYER_PICK(4, (b + e) * 0.5f);
    MP_LAYER_PICK(5, MYSQRT(b * e * (b + e) * 0.5f));
    MP_LAYER_PICK(6, b + 2.0f * (e - b));
    MP_LAYER_PICK(7, fabs(e - b));
    MP_LAYER_PICK(8, 1.0f - fabs(1.0f - e - b));
    MP_LAYER_PICK(9, 1.0f - (1.0f - b) * (1.0f - e));
    MP_LAYER_PICK(10, b + e - 2.0f * b * e);
    MP_LAYER_PICK(11, select(native_divide(e * e, b + eps), native_divide(b * b, e + eps), b <= e));
    const float4 ep = fmax(e, 0.0f);
    MP_LAYER_PICK(12, select(ep + (2.0f * b - 1.0f) * (MYSQRT(ep) - ep), ep + (2.0f * b - 1.0f) * (ep - ep * ep),
                             b <= 0.5f));
    MP_LAYER_PICK(13, select(1.0f - 2.0f * (1.0f - b) * (1.0f - e), 2.0f * b * e, b <= 0.5f));
    MP_LAYER_PICK(14, native_divide(e, 1.0f - b + eps));
    MP_LAYER_PICK(15, 1.0f - native_divide(1.0f - e, b + eps));
    MP_LAYER_PICK(16, b + e);
    MP_LAYER_PICK(17, b + e - 1.0f);
    MP_LAYER_PICK(18, e + 2.0f * b - 1.0f);
    const float4 vivid = select(native_divide(e, 2.0f * (1.0f - b) + eps),
                                1.0f - native_divide(1.0f - e, 2.0f * b + eps), b <= 0.5f);
    MP_LAYER_PICK(19, vivid);
    MP_LAYER_PICK(20, select(select(e, 2.0f * b, e > 2.0f * b), 2.0f * b - 1.0f, e < 2.0f * b - 1.0f));
    MP_LAYER_PICK(21, round(vivid));
    MP_LAYER_PICK(22, native_divide(e * e, 1.0f - b + eps));
    MP_LAYER_PICK(23, native_divide(b * b, fmax(0.0f, 1.0f - e) + eps));
    MP_LAYER_PICK(24, fmin(b, e) - fmax(b, e) + 1.0f);
    MP_LAYER_PICK(25, native_divide(e, b + eps));
    MP_LAYER_PICK(26, MYSQRT(b * b * b + e * e * e));
    MP_LAYER_PICK(27, MYSQRT(0.5f * (b * b + e * e)));
    MP_LAYER_PICK(28, e - 0.5f * (me - b));
    MP_LAYER_PICK(29, e + 0.5f * (me - b));
    MP_LAYER_PICK(30, select(1.0f - 2.0f * (1.0f - b) * (1.0f - e), 2.0f * b * e, (int4)(-(int)(me < 0.5f))));
    MP_LAYER_PICK(31, b + e * (1.0f - e));

#ifdef FEATURE_FILTERLIST_LAYEREFFECT_EXT
    const float r0 = (fabs(m0 - b.x) + fabs(m0 - b.y) + fabs(m0 - b.z)) * 0.333f;
    const float grey = 1.0f - r0;
    MP_LAYER_PICK(32, mix(b, e, 1.0f - m0));
    MP_LAYER_PICK(33, mix(b, e, 1.0f - 2.0f * fabs(0.5f - m0)));
    MP_LAYER_PICK(34, mix(b, e, m0));
    MP_LAYER_PICK(35, mix(b, e, grey * grey * grey * grey));
    MP_LAYER_PICK(36, mix(b, e, MYSQRT(MYSQRT(r0))));
    MP_LAYER_PICK(37, (float4)(e.x, b.y, b.z, 0.0f));
    MP_LAYER_PICK(38, (float4)(b.x, e.y, b.z, 0.0f));
    MP_LAYER_PICK(39, (float4)(b.x, b.y, e.z, 0.0f));
    MP_LAYER_PICK(40, (float4)(b.x, e.y, e.z, 0.0f));
    MP_LAYER_PICK(41, (float4)(e.x, b.y, e.z, 0.0f));
    MP_LAYER_PICK(42, (float4)(e.x, e.y, b.z, 0.0f));
#endif

#ifdef FEATURE_FILTERLIST_LAYEREFFECT_EXT2
    MP_LAYER_PICK(43, mix(b, e, (1.0f - m0) * (1.0f - m0)));
    MP_LAYER_PICK(44, mix(b, e, m0 * m0));
    MP_LAYER_PICK(45, clamp(b + e, 0.0f, 1.0f));
    MP_LAYER_PICK(46, clamp(b + e * (1.0f - m0), 0.0f, 1.0f));
    MP_LAYER_PICK(47, clamp(e + fabs(e - b), 0.0f, 1.0f));
#endif

#ifdef FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSV
    {
        const float4 hb = MP_RGBtoHSV(b);
        const float4 he = MP_RGBtoHSV(e);
        MP_HSX_METHODS(50, hb, he, MP_HSVtoRGB);
    }
#endif

#ifdef FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSL
    {
        const float4 hb = MP_RGBtoHSL(b);
        const float4 he = MP_RGBtoHSL(e);
        MP_HSX_METHODS(60, hb, he, MP_HSLtoRGB);
    }
#endif

    res = clamp(mix(b, res, layeropa), 0.0f, 1.0f);
    res.w = 0.0f;
#endif /* FEATURE_FILTERLIST_LAYEREFFECT */
    return res;
}

#undef MP_HSX_METHODS
#undef MP_LAYER_PICK

#endif /* TEST_LAYERMETHOD_V5 */

/* ---- Geometry sets --------------------------------------------------------------------------------- */

#ifdef FEATURE_FILTERLIST_GEOMETRY
#ifdef TEST_GEOMETRYMETHOD_V2

/* Weight 0..1 of pixel (x, y) of the kernel's buffer from the geometry sets of parameter row `row`,
 * evaluated in closed form on the sets as the interface stores them (8 floats per set: mode, radius x,
 * radius y, hardness, shape, opacity, centre x, centre y; radii and centres as fractions of the whole
 * image). Rows are placed on the whole image through y_offset, so strips see the same shapes. Sets
 * 0 .. geometry_needed - 1 are visited; mode 1 adds, any other non-zero mode subtracts. Additive sets
 * combine by their maximum, subtractive ones by theirs, which is taken off; where no additive set exists
 * the weight starts at 1. Weights below MP_GEOMETRY_LOW_CLIPPING are 0.
 *
 * sizex and sizey (the buffer's size) are not read: the sets are placed on params->width x
 * params->height.
 *
 * Where it differs from the CPU's table-driven weight: radii are used as stored (no widening of 0),
 * the falloff is exact, and dy and L are tested with <= where the CPU tests below 1. */
float MP_calcGeometryMethodOpacity(int x, int y, int sizex, int sizey, int row, STRUCTTYPE struct Params* params)
{
    const float width = (float)params->width;
    const float x0 = (float)x / width;
    const float y1 = (float)(y + params->y_offset) / (float)params->height;
    const int panorama = params->panoramamode;
    float amax = -1.0f;
    float smax = -1.0f;
    int additive = 0;
    for (int i = 0; i < params->geometry_needed; i++) {
        STRUCTTYPE const float* set = &params->p[row][8 * i];
        const float mode = set[0];
        if (mode == 0.0f)
            continue;
        const int isAdd = mode == 1.0f;
        additive += isAdd;
        const float dy = fabs(y1 - set[7]) / set[2];
        float distx = fabs(x0 - set[6]);
        if (panorama != 0) {
            /* nearest of the three copies of the set: left of, on and right of the image */
            distx = fmin(fmin(set[6] - ((float)x - width) / width, distx), ((float)x + width) / width - set[6]);
        }
        const float dx = distx / set[1];
        if (!(dy <= 1.0f && dx < 1.0f))
            continue;
        const float lc = 0.001f + 0.999f * set[4];
        const float ex = lc < 0.5f ? 2.0f * lc + 1.0f : ((lc - 0.5f) * 8.0f) * ((lc - 0.5f) * 8.0f) + 2.0f;
        const float l = MYPOW(dx, ex) + MYPOW(dy, ex);
        if (!(l <= 1.0f))
            continue;
        const float h = 0.001f + (1.0f - set[3]) * 1.999f;
        const float inner = 1.0f / (ex * MP_GEOMETRY_SHARPNESS_EXP + (1.0f - MP_GEOMETRY_SHARPNESS_EXP));
        const float v = MYPOW(fmax(1.0f - MYPOW(l, inner), 0.0f), h) * set[5];
        if (isAdd)
            amax = fmax(amax, v);
        else
            smax = fmax(smax, v);
    }
    if (amax < 0.0f)
        amax = additive > 0 ? 0.0f : 1.0f;
    if (smax >= 0.0f)
        amax -= smax;
    if (amax < MP_GEOMETRY_LOW_CLIPPING)
        return 0.0f;
    return fmin(amax, 1.0f);
}

#endif /* TEST_GEOMETRYMETHOD_V2 */

/* The effect mixed with the base by the geometry weight of the pixel. */
float4 MP_calcGeometryMethod(float4 color0, float4 colore, int x, int y, int sizex, int sizey, int row,
                             STRUCTTYPE struct Params* params)
{
    return mix(color0, colore, MP_calcGeometryMethodOpacity(x, y, sizex, sizey, row, params));
}

/* a * effect + (1 - a) * base per channel, unclamped. */
float4 MP_calcGeometryMethodBlend(float4 color0, float4 colore, float a)
{
    return a * colore + (1.0f - a) * color0;
}

#endif /* FEATURE_FILTERLIST_GEOMETRY */

/* ---- Texel fetches --------------------------------------------------------------------------------- */
/* Textures are interleaved 16-bit RGB, texel (x, y) at sample (y * sizex + x) * 3; results are the three
 * channels / 65535. */

float4 MP_tex2D16intNoClip(int x, int y, int sizex, __global const unsigned short* texture)
{
    const int i = (y * sizex + x) * 3;
    return (float4)((float)texture[i], (float)texture[i + 1], (float)texture[i + 2], 0.0f) / 65535.0f;
}

/* Coordinates clamped to the texture. */
float4 MP_tex2D16intClip(int x, int y, int sizex, int sizey, __global const unsigned short* texture)
{
    return MP_tex2D16intNoClip(clamp(x, 0, sizex - 1), clamp(y, 0, sizey - 1), sizex, texture);
}

/* Texel (x1, y1) minus texel (x2, y2); no checks: callers stay inside the texture. */
float4 MP_tex2D16intdiffNoClip(int x1, int y1, int x2, int y2, int sizex, __global const unsigned short* texture)
{
    const int i = (y1 * sizex + x1) * 3;
    const int j = (y2 * sizex + x2) * 3;
    return (float4)((float)((int)texture[i] - (int)texture[j]), (float)((int)texture[i + 1] - (int)texture[j + 1]),
                    (float)((int)texture[i + 2] - (int)texture[j + 2]), 0.0f) /
           65535.0f;
}

/* Panorama fetch: x wraps once around the width (callers keep it within one width of the image); y
 * does not wrap unless MP_PANORAMA_VERTIKAL is defined. */
float4 MP_tex2D16intSeemless(int x, int y, int sizex, int sizey, __global const unsigned short* texture)
{
    if (x < 0)
        x += sizex;
    else if (x >= sizex)
        x -= sizex;
#ifdef MP_PANORAMA_VERTIKAL
    if (y < 0)
        y += sizey;
    else if (y >= sizey)
        y -= sizey;
#endif
    return MP_tex2D16intNoClip(x, y, sizex, texture);
}

/* ---- Splines --------------------------------------------------------------------------------------- */

/* The gradation curve from the coefficients the run entry stored in the record: segment 1, or the last
 * i of 2..6 with x >= xp[i]; ((d t + c) t + b) t + a with t = x - xp[i]; clamped to 0..1. */
float MP_cubicSplineFromCoefficients(float x, STRUCTTYPE struct Params* params)
{
    int idx = 1;
    for (int i = 2; i <= 6; i++) {
        if (x >= params->xp[i])
            idx = i;
    }
    const float t = x - params->xp[idx];
    return clamp(((params->d[idx] * t + params->c[idx]) * t + params->b[idx]) * t + params->a[idx], 0.0f, 1.0f);
}

/* The natural cubic spline through six points solved per call, with the end knots at -0.01 and 1.01
 * (x1 and x6 are not read), clamped to 0..1. An interval width or pivot that cannot divide is taken as
 * 0.001. The kernels use MP_cubicSplineFromCoefficients (USE_SPLINE_FROM_COEFFICIENT) instead. */
float MP_cubicSpline(float x, float x1, float x2, float x3, float x4, float x5, float x6, float y1, float y2,
                     float y3, float y4, float y5, float y6)
{
    const float X[7] = {0.0f, -0.01f, x2, x3, x4, x5, 1.01f};
    const float A[7] = {0.0f, y1, y2, y3, y4, y5, y6};
    float h[6];
    float hd[6];
    float alpha[6];
    float l[7];
    float mu[7];
    float z[7];
    float cc[7];
    float bb[7];
    float dd[7];
    for (int i = 1; i <= 5; i++) {
        h[i] = X[i + 1] - X[i];
        hd[i] = h[i] > 0.0f ? h[i] : 0.001f;
    }
    for (int i = 2; i <= 5; i++)
        alpha[i] = 3.0f * (A[i + 1] * hd[i - 1] - A[i] * (X[i + 1] - X[i - 1]) + A[i - 1] * hd[i]) / (hd[i] * hd[i - 1]);
    l[1] = 1.0f;
    mu[1] = 0.0f;
    z[1] = 0.0f;
    for (int i = 2; i <= 5; i++) {
        l[i] = 2.0f * (X[i + 1] - X[i - 1]) - h[i - 1] * mu[i - 1];
        if (l[i] == 0.0f)
            l[i] = 0.001f;
        mu[i] = h[i] / l[i];
        z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
    }
    cc[6] = 0.0f;
    for (int j = 5; j >= 1; j--) {
        cc[j] = z[j] - mu[j] * cc[j + 1];
        bb[j] = (A[j + 1] - A[j]) / hd[j] - hd[j] * (cc[j + 1] + 2.0f * cc[j]) / 3.0f;
        dd[j] = (cc[j + 1] - cc[j]) / (3.0f * hd[j]);
    }
    bb[6] = 0.0f;
    dd[6] = 0.0f;
    int idx = 1;
    for (int i = 2; i <= 6; i++) {
        if (x >= X[i])
            idx = i;
    }
    const float t = x - X[idx];
    return clamp(((dd[idx] * t + cc[idx]) * t + bb[idx]) * t + A[idx], 0.0f, 1.0f);
}

/* ---- Bilinear fetches ------------------------------------------------------------------------------ */
/* Interpolated in floating point (no 14-bit weights), vertical step first. */

/* Edges clamped: columns floor(x) and floor(x + 1), rows likewise, each clamped to the texture. */
float4 MP_tex2D16intBilinear(float x, float y, int sizex, int sizey, __global const unsigned short* texture)
{
    const float fx = floor(x);
    const float fy = floor(y);
    const int x1 = clamp(convert_int_sat(fx), 0, sizex - 1);
    const int x2 = clamp(convert_int_sat(floor(x + 1.0f)), 0, sizex - 1);
    const int y1 = clamp(convert_int_sat(fy), 0, sizey - 1);
    const int y2 = clamp(convert_int_sat(floor(y + 1.0f)), 0, sizey - 1);
    const float dx = x - fx;
    const float dy = y - fy;
    const float4 left = MP_tex2D16intNoClip(x1, y1, sizex, texture) * (1.0f - dy) +
                        MP_tex2D16intNoClip(x1, y2, sizex, texture) * dy;
    const float4 right = MP_tex2D16intNoClip(x2, y1, sizex, texture) * (1.0f - dy) +
                         MP_tex2D16intNoClip(x2, y2, sizex, texture) * dy;
    return left * (1.0f - dx) + right * dx;
}

/* Texel of the seamless bilinear fetch: x and y each wrap once by the size. */
float4 MP_tex2D16intForBilinearSeemless(int x, int y, int sizex, int sizey, __global const unsigned short* texture)
{
    if (x < 0)
        x += sizex;
    else if (x >= sizex)
        x -= sizex;
    if (y < 0)
        y += sizey;
    else if (y >= sizey)
        y -= sizey;
    return MP_tex2D16intNoClip(x, y, sizex, texture);
}

/* Edges wrapped (seamless tiling): the four texels around (x, y), each index wrapped once. */
float4 MP_tex2D16intBilinearSeemless(float x, float y, int sizex, int sizey, __global const unsigned short* texture)
{
    const float fx = floor(x);
    const float fy = floor(y);
    const int x1 = convert_int_sat(fx);
    const int y1 = convert_int_sat(fy);
    const int x2 = x1 + 1;
    const int y2 = y1 + 1;
    const float dx = x - fx;
    const float dy = y - fy;
    const float4 left = MP_tex2D16intForBilinearSeemless(x1, y1, sizex, sizey, texture) * (1.0f - dy) +
                        MP_tex2D16intForBilinearSeemless(x1, y2, sizex, sizey, texture) * dy;
    const float4 right = MP_tex2D16intForBilinearSeemless(x2, y1, sizex, sizey, texture) * (1.0f - dy) +
                         MP_tex2D16intForBilinearSeemless(x2, y2, sizex, sizey, texture) * dy;
    return left * (1.0f - dx) + right * dx;
}

/* ---- Colour temperature ---------------------------------------------------------------------------- */

/* Channel weights (r, g, b, 0) of a colour temperature in kelvin: curve fits on the 0..255 scale,
 * clamped, scaled to 0..1 and raised to MP_WB_EXPONENT. The green fit switches at 6500 K itself (the
 * CPU's MP_KelvinToRGB only above it). */
float4 GetRGBFromTemperatur(float temperature)
{
    const float u = MYPOW(temperature, -1.5f);
    const float v = MYLOG(temperature);
    const float red = temperature >= 800.0f ? 56100000.0f * u + 148.0f : 36.09f * v - 2204.0f;
    const float green = temperature >= 6500.0f ? 35200000.0f * u + 184.0f : 100.04f * v - 623.6f;
    const float blue = 194.18f * v - 1448.6f;
    const float4 rgb = clamp((float4)(red, green, blue, 0.0f), 0.0f, 255.0f) / 255.0f;
    return (float4)(MYPOW(rgb.x, MP_WB_EXPONENT), MYPOW(rgb.y, MP_WB_EXPONENT), MYPOW(rgb.z, MP_WB_EXPONENT), 0.0f);
}

/* ---- Kernel frame --------------------------------------------------------------------------------- */
/* The steps most kernels share, in their order: MP_kernelPixel at the start (the work items of the range
 * rounded up past the image return at once), MP_geometryWeightOrKeep once the source colour c0 is read (a
 * pixel the geometry sets leave at weight 0 keeps its source and the kernel returns), MP_lumWeights for the
 * luminance, and MP_storeBlended or MP_storeOverSource at the end. */

/* The work item's pixel (x, y), the buffer's width w and height h and the pixel's first sample i; false for a
 * work item outside the sizex x sizey buffer. */
bool MP_kernelPixel(const uint sizex, const uint sizey, int* x, int* y, int* w, int* h, size_t* i)
{
    *x = get_global_id(0);
    *y = get_global_id(1);
    *w = (int)sizex;
    *h = (int)sizey;
    *i = ((size_t)*y * sizex + *x) * 3;
    return *x < *w && *y < *h;
}

/* A 0..1 colour stored at sample i, each channel times 65535 and truncated. */
void MP_storeColour(float4 c, size_t i, __global unsigned short* dest)
{
    dest[i] = (unsigned short)(c.x * 65535.0f);
    dest[i + 1] = (unsigned short)(c.y * 65535.0f);
    dest[i + 2] = (unsigned short)(c.z * 65535.0f);
}

/* The source samples of the pixel at sample i, copied unconverted. */
void MP_copySamples(__global const unsigned short* source, size_t i, __global unsigned short* dest)
{
    dest[i] = source[i];
    dest[i + 1] = source[i + 1];
    dest[i + 2] = source[i + 2];
}

/* The weight of the geometry sets of row `row` at pixel (x, y): 1 without sets, or where the build leaves the
 * geometry out. At weight 0 the pixel keeps its source colour c0, stored here; the caller then returns. */
float MP_geometryWeightOrKeep(int x, int y, int w, int h, int row, float4 c0, size_t i,
                              __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    float gw = 1.0f;
#ifdef FEATURE_FILTERLIST_GEOMETRY
    if (params->geometry_needed != 0) {
        gw = MP_calcGeometryMethodOpacity(x, y, w, h, row, params);
        if (gw <= 0.0f)
            MP_storeColour(c0, i, dest);
    }
#endif
    return gw;
}

/* The same, where a pixel at weight 0 keeps its source samples unconverted. */
float MP_geometryWeightOrCopy(int x, int y, int w, int h, int row, __global const unsigned short* source, size_t i,
                              __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    float gw = 1.0f;
#ifdef FEATURE_FILTERLIST_GEOMETRY
    if (params->geometry_needed != 0) {
        gw = MP_calcGeometryMethodOpacity(x, y, w, h, row, params);
        if (gw <= 0.0f) {
            MP_copySamples(source, i, dest);
        }
    }
#endif
    return gw;
}

/* The record's luminance weights as a colour: dot(c, MP_lumWeights(params)) is the luminance of c. */
float4 MP_lumWeights(STRUCTTYPE struct Params* params)
{
    return (float4)(params->lumr, params->lumg, params->lumb, 0.0f);
}

/* The effect's colour res over the source colour c0 by the geometry weight gw, clamped to 0..1 and stored. */
void MP_storeOverSource(float4 c0, float4 res, float gw, size_t i, __global unsigned short* dest)
{
#ifdef FEATURE_FILTERLIST_GEOMETRY
    if (gw < 1.0f)
        res = MP_calcGeometryMethodBlend(c0, res, gw);
#endif
    MP_storeColour(clamp(res, 0.0f, 1.0f), i, dest);
}

/* The same after the layer method and opacity of row layerRow (method, opacity in %), which every pixel passes
 * through. */
void MP_storeBlended(float4 c0, float4 res, float gw, int layerRow, STRUCTTYPE struct Params* params, size_t i,
                     __global unsigned short* dest)
{
    const int layertype = convert_int_sat(params->p[layerRow][0]);
    const float layeropa = 0.01f * params->p[layerRow][1];
    MP_storeOverSource(c0, MP_calcLayerMethodOpacity(c0, res, layertype, layeropa), gw, i, dest);
}

/* The same, where the normal method at full opacity leaves res as it is. */
void MP_storeBlendedIfLayered(float4 c0, float4 res, float gw, int layerRow, STRUCTTYPE struct Params* params,
                              size_t i, __global unsigned short* dest)
{
    const int layertype = convert_int_sat(params->p[layerRow][0]);
    const float layeropa = 0.01f * params->p[layerRow][1];
    if (layertype > 0 || layeropa < 1.0f)
        res = MP_calcLayerMethodOpacity(c0, res, layertype, layeropa);
    MP_storeOverSource(c0, res, gw, i, dest);
}

/* The columns kx0..*kx1 of window row ky around column x: the record's half-width lx of that row (0..500), cut to
 * the image unless panoramamode is set; then the caller wraps the columns. */
int MP_windowRowSpan(int ky, int x, int w, STRUCTTYPE struct Params* params, int* kx1)
{
    const int lx = clamp((int)params->lx[ky + MP_MAX_KERNEL_HEIGHT], 0, MP_MAX_KERNEL_HEIGHT);
    int kx0 = -lx;
    *kx1 = lx;
    if (params->panoramamode == 0) {
        kx0 = max(kx0, -x);
        *kx1 = min(*kx1, w - 1 - x);
    }
    return kx0;
}

/* The same on the loop step's grid: the first column is -lx moved by whole steps into the image. */
int MP_windowRowSpanOnGrid(int ky, int x, int w, int step, STRUCTTYPE struct Params* params, int* kx1)
{
    const int lx = clamp((int)params->lx[ky + MP_MAX_KERNEL_HEIGHT], 0, MP_MAX_KERNEL_HEIGHT);
    int kx0 = -lx;
    *kx1 = lx;
    if (params->panoramamode == 0) {
        while (x + kx0 < 0)
            kx0 += step;
        *kx1 = min(*kx1, w - 1 - x);
    }
    return kx0;
}

/* The neighbour (u, v) of a window whose columns wrap around the width: the seamless fetch wraps once, a
 * column further off (an image narrower than the window) by a true modulo. */
float4 MP_wrappedNeighbour(int u, int v, int w, int h, __global const unsigned short* source)
{
    if (u < -w || u >= 2 * w)
        u = (u % w + w) % w;
    return MP_tex2D16intSeemless(u, v, w, h, source);
}

/* The rows ky0..*ky1 (returned, and into *ky1) of a window of radius R around row y that lie both in the buffer
 * of height h and in the whole image, whose row y + y_offset the buffer's row y is. */
int MP_windowRowsInImage(int y, int h, int R, STRUCTTYPE struct Params* params, int* ky1)
{
    const int imageRow = y + params->y_offset;
    *ky1 = min(R, min(h - 1 - y, params->height - 1 - imageRow));
    return max(-R, max(-y, -imageRow));
}

/* The first window row on the loop step's grid from -r that lies in the buffer. */
int MP_firstRowOnGrid(int y, int r, int step)
{
    int ky = -r;
    while (y + ky < 0)
        ky += step;
    return ky;
}

/* ==== Kernels ======================================================================================== */
/*
 * One kernel per operator, named by its kernel key MP_calcPixel<Name>, each with the signature
 *
 *   __kernel void MP_calcPixel<Name>(const uint sizex, const uint sizey, __global unsigned short* source,
 *                                    __global unsigned short* dest, STRUCTTYPE struct Params* params)
 *
 * one work item per pixel (x = get_global_id(0), y = get_global_id(1)), pixel (x, y) at sample
 * (y * sizex + x) * 3. In a strip run sizey is the strip's height and params->y_offset its first row in
 * the whole image; params->width and params->height stay the whole image's.
 *
 * Each kernel stands inside "#ifndef CL_DISABLE_Pixel<Name>", so the build can keep it on the CPU,
 * except the ones that always compile: MP_calcPixelColorSpaceConversion, MP_calcPixelDeNoiseMedian,
 * MP_calcPixelSyntheticExposePicture, MP_calcPixelReExposePicture, MP_calcPixelbwpoint and
 * MP_calcPixelHDRaverage. MP_calcPixelDeNoiseLumHD, MP_calcPixelDeNoiseLumUHD and MP_calcPixelDeNoiseLumU2HD
 * share the switch CL_DISABLE_PixelDeNoiseLumHD. Each operator adds its kernel here.
 */

/* ---- Tone mapping ---------------------------------------------------------------------------------- */
/* The tone-mapping helpers (MP_calcTMtonecompression, MP_calcTMdarkcompression, MP_calcTMdampbrightness,
 * MP_calcTMedgeprotect) and the tone-mapping kernels; each kernel also inside its CL_DISABLE_Pixel<Name>
 * where the build has one. The block is not compiled: tone mapping computes on the CPU. */
#ifdef CL_COMPILE_ALG_TONEMAPPING
#endif /* CL_COMPILE_ALG_TONEMAPPING */

/* ---- HDR fusion ------------------------------------------------------------------------------------ */
/* The exposure-fusion kernels. Not compiled: HDR fusion computes on the CPU. */
#ifdef CL_COMPILE_ALG_HDR
#endif /* CL_COMPILE_ALG_HDR */

/* ---- Focus stacking -------------------------------------------------------------------------------- */
/* The focus-stack kernels. Not compiled: focus stacking computes on the CPU. */
#ifdef CL_COMPILE_ALG_FOCUS
#endif /* CL_COMPILE_ALG_FOCUS */

/* ---- HDR fusion: constant weight (engine/hdr/fusion_weights.cpp) ------------------------------------ */
/* Always compiled, outside the fusion block. Twin of MP_MT_calcPixelHDRaverage: every pixel of the weight map
 * (one 16-bit value per pixel) gets trunc(w x MP_HDR_MUL + MP_HDR_ADD) with w = p[2][0] limited to 0..1 (a
 * value that is not a number counts as 0); the source is not read. The CPU-only trait keeps the run entry on
 * the CPU driver. */
__kernel void MP_calcPixelHDRaverage(const uint sizex, const uint sizey, __global unsigned short* source,
                                     __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    const uint x = get_global_id(0);
    const uint y = get_global_id(1);
    if (x >= sizex || y >= sizey)
        return;
    const float p = params->p[2][0];
    const float w = p > 0.0f ? (p < 1.0f ? p : 1.0f) : 0.0f;
    dest[(size_t)y * sizex + x] = (unsigned short)(w * MP_HDR_MUL + MP_HDR_ADD);
}

/* ---- Tonal: black and white point (engine/operators/tonal/bw_point.cpp) ---------------------------- */
/* Always compiled. The stretch of MP_MT_calcPixelbwpoint computed per pixel instead of through a table:
 * c' = (c / 65535 - lummin) * k, k = 1 / (lummax - lummin) where that is above 0, else 0; clamped,
 * times 65535, truncated. Where white is not above black this gives a black image (the CPU driver's
 * identity table leaves the image alone). The CPU-only trait keeps the run entry on the CPU driver. */
__kernel void MP_calcPixelbwpoint(const uint sizex, const uint sizey, __global unsigned short* source,
                                  __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x, y, w, h;
    size_t i;
    if (!MP_kernelPixel(sizex, sizey, &x, &y, &w, &h, &i))
        return;
    const float black = params->lummin;
    const float range = params->lummax - black;
    const float k = range > 0.0f ? 1.0f / range : 0.0f;
    for (int c = 0; c < 3; c++) {
        const float v = clamp(((float)source[i + c] / 65535.0f - black) * k, 0.0f, 1.0f);
        dest[i + c] = (unsigned short)(v * 65535.0f);
    }
}

/* ---- Exposure synthesis (engine/hdr/exposure_synthesis.cpp) ------------------------------------------ */
/* Always compiled. Twins of MP_MT_calcPixelSyntheticExposePicture and MP_MT_calcPixelReExposePicture, with
 * the powers computed per pixel instead of read from the drivers' tables: the synthetic exposure raises the
 * luminance itself (the CPU table stops at its last entry, so the two differ where luminance + 0.001 reaches
 * 1), and the store forms the product in single precision. The same limits as the drivers: a value that is
 * not a finite number counts as 0.5, exposure values are held to 0..1, the luminance to at least 0.001. */
__kernel void MP_calcPixelSyntheticExposePicture(const uint sizex, const uint sizey, __global unsigned short* source,
                                                 __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x, y, w, h;
    size_t i;
    if (!MP_kernelPixel(sizex, sizey, &x, &y, &w, &h, &i))
        return;
    float v = params->p[0][0];
    if (!isfinite(v))
        v = 0.5f;
    float sigma, e, offset;
    if (v > 0.5f) {
        sigma = (v - 0.5f) * 2.0f;
        e = 1.0f / (2.0f * sigma + 1.0f);
        offset = sigma * 0.5f;
    } else {
        sigma = (0.5f - v) * 2.0f;
        e = 2.0f * sigma + 1.0f;
        offset = -sigma * 0.125f;
    }
    float4 colour = MP_tex2D16intNoClip(x, y, w, source);
    const float lum0 = fmax(dot(colour.xyz, (float3)(params->lumr, params->lumg, params->lumb)) + MP_EPSILON,
                            MP_EPSILON);
    colour = clamp(colour * MYPOW(lum0, e - 1.0f) + offset, 0.0f, 1.0f) * 65535.0f;
    dest[i] = (unsigned short)colour.x;
    dest[i + 1] = (unsigned short)colour.y;
    dest[i + 2] = (unsigned short)colour.z;
}

float MP_reExposeBase(float p)
{
    return (1.0f - clamp(isfinite(p) ? p : 0.5f, 0.0f, 1.0f)) + 0.5f;
}

__kernel void MP_calcPixelReExposePicture(const uint sizex, const uint sizey, __global unsigned short* source,
                                          __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x, y, w, h;
    size_t i;
    if (!MP_kernelPixel(sizex, sizey, &x, &y, &w, &h, &i))
        return;
    const float oldev = 1.0f / MYPOW(MP_reExposeBase(params->p[0][0]), 1.3f);
    const float newev = MYPOW(MP_reExposeBase(params->p[1][0]), 1.3f);
    float4 colour = MP_tex2D16intNoClip(x, y, w, source);
    colour = clamp(MYPOW(colour, (float4)(oldev * newev)), 0.0f, 1.0f) * 65535.0f;
    dest[i] = (unsigned short)colour.x;
    dest[i + 1] = (unsigned short)colour.y;
    dest[i + 2] = (unsigned short)colour.z;
}

/* ---- Chromatic aberration -------------------------------------------------------------------------- */
#ifndef CL_DISABLE_PixelChromaticAberration
/* Twin of MP_MT_calcPixelChromaticAberration: pulls each pixel towards its own luminance by how much the
 * colours of its neighbours of similar luminance differ from it. Same radius ks (row 0, 1..500), strength
 * (20 x row 1), layer method and opacity (row 2), geometry sets (row 3), neighbourhood (rows clipped to
 * the device buffer, columns -lx..lx capped at ks, wrapped in panorama mode), constants and final mix.
 * Where it differs from the CPU driver:
 *  - the luminance is the dot product of the 0..1 colour with (lumr, lumg, lumb), not the 14-bit plane;
 *  - the spatial weight exp(-(kx^2 + ky^2) / ks^2) is computed per neighbour and does not stop at e^-1;
 *  - the range weight 1 / (|lum0 - lum1| + 0.05) is computed directly;
 *  - the channels are clamped to 0..1 before the conversion to 16 bits.
 * In a strip run y is the row in the strip; the geometry weight adds y_offset to place the sets on the
 * whole image. */
__kernel void MP_calcPixelChromaticAberration(const uint sizex, const uint sizey, __global unsigned short* source,
                                              __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x, y, w, h;
    size_t i;
    if (!MP_kernelPixel(sizex, sizey, &x, &y, &w, &h, &i))
        return;
    const float size = params->p[0][0] * (float)MP_MAX_CA_KERNELSIZE * params->previewscalingfactor *
                       params->unit_kernel_multiplier;
    const int ks = size >= 1.0f ? (size < (float)MP_MAX_KERNEL_HEIGHT ? (int)size : MP_MAX_KERNEL_HEIGHT) : 1;
    const float strength = 20.0f * params->p[1][0];

    const float4 c0 = MP_tex2D16intNoClip(x, y, w, source);
    const float gw = MP_geometryWeightOrKeep(x, y, w, h, 3, c0, i, dest, params);
    if (gw <= 0.0f)
        return;
    const float4 lumw = MP_lumWeights(params);
    const float lum0 = dot(c0, lumw);
    const float inv = 1.0f / (float)(ks * ks);
    float sumw = 0.0f;
    float sumc = 0.0f;
    const int ky0 = max(-ks, -y);
    const int ky1 = min(ks, h - 1 - y);
    for (int ky = ky0; ky <= ky1; ky++) {
        const int lx = min((int)params->lx[ky + MP_MAX_KERNEL_HEIGHT], ks);
        int kx0 = -lx;
        int kx1 = lx;
        if (params->panoramamode == 0) {
            kx0 = max(kx0, -x);
            kx1 = min(kx1, w - 1 - x);
        }
        for (int kx = kx0; kx <= kx1; kx++) {
            const float4 c1 = MP_wrappedNeighbour(x + kx, y + ky, w, h, source);
            const float lum1 = dot(c1, lumw);
            const float wgt = MYEXP(-(float)(kx * kx + ky * ky) * inv) / (fabs(lum0 - lum1) + 0.05f);
            const float4 d = fabs(c0 - c1);
            sumw += wgt;
            sumc += (d.x + d.y + d.z) * wgt;
        }
    }
    const float l = clamp((sumc * 0.3333f / sumw - 0.02f) * strength, 0.0f, 1.0f);
    float4 res = c0 * (1.0f - l) + (float4)(lum0, lum0, lum0, 0.0f) * l;
    MP_storeBlendedIfLayered(c0, res, gw, 2, params, i, dest);
}
#endif /* CL_DISABLE_PixelChromaticAberration */

/* ---- Smoothing: channel and edge-keeping smoothing (engine/operators/neighbourhood/smoothing.cpp) ---------- */
/* The radius and walk of the smoothing and colour-denoise kernels. */
/* The window radius of row 0 (trunc(v x 500 x previewscalingfactor x unit_kernel_multiplier), up to 500) cut to a
 * multiple of the GPU loop step, at least 1; the step goes to *step. */
int MP_blurRadiusOnGrid(STRUCTTYPE struct Params* params, int* step)
{
    const float size = params->p[0][0] * (float)MP_MAX_BL_KERNELSIZE * params->previewscalingfactor *
                       params->unit_kernel_multiplier;
    int r = size >= 1.0f ? (size < (float)MP_MAX_KERNEL_HEIGHT ? (int)size : MP_MAX_KERNEL_HEIGHT) : 0;
    const int s = max(MP_calcLoopstep(params->loopstep, r, params->gpu_loopstep_mulitplier), 1);
    r -= r % s;
    *step = s;
    return max(r, 1);
}

/* Weighted sums of the bilateral walk of radius MP_blurRadiusOnGrid around (x, y), each neighbour weighing
 * exp(-(kx^2 + ky^2) / r^2) / (d + eps) by its luminance difference d = |lum0 - lum1|: the sum of weights
 * (returned), of weighted colours (*sumc) and of weighted differences (*sump): d^q with q > 0, d itself with
 * q < 0, none with q = 0. */
float MP_smoothWalk(int x, int y, int w, int h, float4 c0, float eps, float q, __global const unsigned short* source,
                    STRUCTTYPE struct Params* params, float4* sumc, float* sump)
{
    int step = 1;
    const int r = MP_blurRadiusOnGrid(params, &step);
    const float4 lumw = MP_lumWeights(params);
    const float lum0 = dot(c0, lumw);
    const float inv = 1.0f / (float)(r * r);
    float sumw = 0.0f;
    float4 sc = (float4)(0.0f);
    float sp = 0.0f;
    const int ky1 = min(r, h - 1 - y);
    for (int ky = MP_firstRowOnGrid(y, r, step); ky <= ky1; ky += step) {
        int kx1;
        for (int kx = MP_windowRowSpanOnGrid(ky, x, w, step, params, &kx1); kx <= kx1; kx += step) {
            const float4 c1 = MP_wrappedNeighbour(x + kx, y + ky, w, h, source);
            const float d = fabs(lum0 - dot(c1, lumw));
            const float wgt = MYEXP(-(float)(kx * kx + ky * ky) * inv) / (d + eps);
            sumw += wgt;
            sc += c1 * wgt;
            if (q > 0.0f)
                sp += wgt * MYPOW(d, q);
            else if (q < 0.0f)
                sp += d * wgt;
        }
    }
    *sumc = sc;
    *sump = sp;
    return sumw;
}

#if !defined(CL_DISABLE_PixelChannelSmooth) || !defined(CL_DISABLE_PixelImageSmooth)
/* Twin of MP_MT_calcPixelChannelSmooth: each channel mixed with the edge-aware mean of its neighbourhood by its
 * own strength (rows 1..3), layer method and opacity (row 4), geometry sets (row 5). Radius r from row 0 as on
 * the CPU (trunc(v x 500 x previewscalingfactor x unit_kernel_multiplier), 1..500), loop step with
 * gpu_loopstep_mulitplier, row half-widths lx from the record. Rows are clipped on the step grid to the device
 * buffer, also in panorama mode; there the columns are not clipped but wrap around the width.
 * Where it differs from the CPU driver:
 *  - the spatial weight exp(-(kx^2 + ky^2) / r^2) is computed per neighbour (the CPU's table holds 2 r^2);
 *  - the luminance is the dot product of the 0..1 colour with (lumr, lumg, lumb), not the 14-bit plane, and
 *    the range weight 1 / (|lum0 - lum1| + 0.05) is computed directly;
 *  - every pixel passes through the layer method, and the result is clamped before the conversion.
 * A pixel whose walk samples no neighbour keeps its source samples. In a strip run y is the row in the strip;
 * the geometry weight adds y_offset to place the sets on the whole image. */
/* Twin of MP_MT_calcPixelImageSmooth: a pixel keeps more of itself where its neighbours' luminances differ from
 * its own (I, the weighted mean of |lum0 - lum1|^q with q = (row 1 x 0.999 + 0.001) x 2) and takes the
 * neighbourhood mean where they are alike, by the strength K of the curve of row 2 at its luminance; layer
 * method and opacity (row 3), geometry sets (row 4). Walk, weights and the differences from the CPU driver as
 * for the channel smoothing above; the curve is evaluated from the record's spline coefficients at the float
 * luminance, not read from a table. */
/* One pixel of either smoothing kernel: the channel smoothing (image = 0) or the edge-keeping smoothing
 * (image = 1), whose rows sit one lower. */
void MP_smoothPixel(const uint sizex, const uint sizey, __global unsigned short* source,
                    __global unsigned short* dest, STRUCTTYPE struct Params* params, const int image)
{
    int x, y, w, h;
    size_t i;
    if (!MP_kernelPixel(sizex, sizey, &x, &y, &w, &h, &i))
        return;
    const float q = image ? (params->p[1][0] * 0.999f + 0.001f) * 2.0f : 0.0f;
    const float4 c0 = MP_tex2D16intNoClip(x, y, w, source);
    const float gw = MP_geometryWeightOrKeep(x, y, w, h, image ? 4 : 5, c0, i, dest, params);
    if (gw <= 0.0f)
        return;
    float4 sumc;
    float sump;
    const float sumw = MP_smoothWalk(x, y, w, h, c0, 0.05f, q, source, params, &sumc, &sump);
    if (!(sumw > 0.0f)) {
        MP_copySamples(source, i, dest);   /* no neighbour sampled: nothing to divide by, the pixel stays */
        return;
    }
    float4 res;
    if (image) {
        const float lum0 = dot(c0, MP_lumWeights(params));
        const float K = MP_cubicSplineFromCoefficients(lum0, params);
        const float I = sump / sumw;
        res = K * (c0 * I + (1.0f - I) * (sumc / sumw)) + (1.0f - K) * c0;
    } else {
        const float4 s = (float4)(params->p[1][0], params->p[2][0], params->p[3][0], 0.0f);
        res = c0 * (1.0f - s) + s * (sumc / sumw);
    }
    MP_storeBlended(c0, res, gw, image ? 3 : 4, params, i, dest);
}
#endif /* ChannelSmooth or ImageSmooth */

#ifndef CL_DISABLE_PixelChannelSmooth
__kernel void MP_calcPixelChannelSmooth(const uint sizex, const uint sizey, __global unsigned short* source,
                                        __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    MP_smoothPixel(sizex, sizey, source, dest, params, 0);
}
#endif /* CL_DISABLE_PixelChannelSmooth */

#ifndef CL_DISABLE_PixelImageSmooth
__kernel void MP_calcPixelImageSmooth(const uint sizex, const uint sizey, __global unsigned short* source,
                                      __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    MP_smoothPixel(sizex, sizey, source, dest, params, 1);
}
#endif /* CL_DISABLE_PixelImageSmooth */

/* ---- Colour-cloud and banding denoise (engine/operators/neighbourhood/colour_denoise.cpp) ----------- */
#if !defined(CL_DISABLE_PixelColorClouds) || !defined(CL_DISABLE_PixelDeNoiseBanding)
/* Twins of MP_MT_calcPixelColorClouds and MP_MT_calcPixelDeNoiseBanding: the edge-preserving mean colour
 * where the neighbourhood is flat, the pixel where it carries detail; the colour-cloud form then restores
 * the pixel's own luminance. Same rows (radius 0, strength 1 limited to 0..1, mask curve 2, layer method 3,
 * geometry 4). Where they differ from the CPU drivers:
 *  - the loop step uses the GPU multiplier;
 *  - every luminance is the float dot product of the 0..1 colour with (lumr, lumg, lumb), no 14-bit plane;
 *  - the weight exp(-(kx^2 + ky^2) / r^2) / (|lum0 - lum1| + 0.01) is computed directly, no tables;
 *  - the detail pow(clamp(mean |lum0 - lum1| x 32, 0, 1), exponent) is not quantised;
 *  - the colour-cloud restore clamps the mix to 0.001..1 and multiplies by lum0 / lum(mix), with no added
 *    constant and no later limit before the curve;
 *  - the top rows are clipped on the step grid also in panorama mode; columns wrap by one width there (a
 *    narrower image than the neighbourhood wraps by a true modulo instead of reading outside the buffer);
 *  - the mask curve comes from the record's spline coefficients at the float lum0;
 *  - the layer method and the geometry are always applied, then the clamp to 0..1.
 * A pixel whose walk samples nothing (a tiny image and a large step), or whose restore has no positive
 * luminance to divide by (all weights 0), is written as it was. */
void MP_calcColourDenoisePixel(const uint sizex, const uint sizey, __global unsigned short* source,
                               __global unsigned short* dest, STRUCTTYPE struct Params* params, const int clouds)
{
    int x, y, w, h;
    size_t i;
    if (!MP_kernelPixel(sizex, sizey, &x, &y, &w, &h, &i))
        return;
    const float s = clamp(params->p[1][0], 0.0f, 1.0f);
    const float exponent = clouds ? 0.05f + 1.95f * s : 0.05f + 1.45f * s;

    const float4 c0 = MP_tex2D16intNoClip(x, y, w, source);
    const float gw = MP_geometryWeightOrKeep(x, y, w, h, 4, c0, i, dest, params);
    if (gw <= 0.0f)
        return;
    const float4 lumw = MP_lumWeights(params);
    const float lum0 = dot(c0, lumw);
    float4 sumc;
    float suml;
    const float sumd = MP_smoothWalk(x, y, w, h, c0, 0.01f, -1.0f, source, params, &sumc, &suml);
    if (!(sumd > 0.0f)) {
        MP_copySamples(source, i, dest);
        return;
    }
    const float4 colora = sumc / sumd;
    const float det = clamp(suml / sumd * 32.0f, 0.0f, 1.0f);
    const float lumdet = det > 0.0f ? MYPOW(det, exponent) : 0.0f;
    float4 colore;
    if (clouds) {
        const float t = lumdet * lumdet;
        colore = clamp(colora * (1.0f - t) + c0 * t, 0.001f, 1.0f);
        colore.w = 0.0f;
        const float lc = dot(colore, lumw);
        if (!(lc > 0.0f)) {
            MP_copySamples(source, i, dest);
            return;
        }
        colore *= lum0 / lc;
    } else {
        colore = colora * (1.0f - lumdet) + c0 * lumdet;
    }
    const float v = MP_cubicSplineFromCoefficients(lum0, params);
    colore = colore * v + c0 * (1.0f - v);
    MP_storeBlended(c0, colore, gw, 3, params, i, dest);
}
#endif /* ColorClouds or DeNoiseBanding */

#ifndef CL_DISABLE_PixelColorClouds
__kernel void MP_calcPixelColorClouds(const uint sizex, const uint sizey, __global unsigned short* source,
                                      __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    MP_calcColourDenoisePixel(sizex, sizey, source, dest, params, 1);
}
#endif /* CL_DISABLE_PixelColorClouds */

#ifndef CL_DISABLE_PixelDeNoiseBanding
__kernel void MP_calcPixelDeNoiseBanding(const uint sizex, const uint sizey, __global unsigned short* source,
                                         __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    MP_calcColourDenoisePixel(sizex, sizey, source, dest, params, 0);
}
#endif /* CL_DISABLE_PixelDeNoiseBanding */

/* ---- Bloom: image bloom (engine/operators/neighbourhood/bloom_neon.cpp) -------------------------------- */
#ifndef CL_DISABLE_PixelImageBloom
/* Twin of MP_MT_calcPixelImageBloom: each pixel becomes a glow from the mean luminance L around it, carried
 * over to the pixel's colour (fully at bright pixels, through sq = sqrt(lum0)), shifted against the white of
 * a colour temperature, squared and mixed in by the strength a, then weighted by the curve of row 3 at the
 * pixel's luminance. Same rows (radius 0, strength 1: a = 0.5 v, temperature 2: T = 15500 v + 1000 K, curve
 * 3, layer method and opacity 4, geometry sets 5), slider values limited to 0..1 as on the CPU. Radius r by
 * the CPU's rule with the GPU loop step; rows clipped on the step grid to the device buffer, columns wrapped
 * in panorama mode. Where it differs from the CPU driver:
 *  - each neighbour weighs exp(-(kx^2 + ky^2) / r^2) (a Gaussian), not the practically flat table weight;
 *  - lum0 and lum1 are dot products of the 0..1 colours with (lumr, lumg, lumb), not the 14-bit plane, and
 *    there is no colour-map variant (the trait keeps the key on the CPU while the variant word is positive);
 *  - sq and q = sq / (lum0 + 0.001) are computed from the float luminance, not read from a table;
 *  - the curve comes from the record's spline coefficients at lum0;
 *  - the white of the temperature is GetRGBFromTemperatur's (its green fit switches at 6500 K);
 *  - the result is clamped to 0..1 at both ends.
 * Where the walk samples no neighbour (a tiny image and a large step) the pixel's own luminance stands in
 * for the mean. In a strip run y is the row in the strip; the geometry weight adds y_offset. */
__kernel void MP_calcPixelImageBloom(const uint sizex, const uint sizey, __global unsigned short* source,
                                     __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x, y, w, h;
    size_t i;
    if (!MP_kernelPixel(sizex, sizey, &x, &y, &w, &h, &i))
        return;
    const float a = clamp(params->p[1][0], 0.0f, 1.0f) * 0.5f;
    const float temperature = clamp(params->p[2][0], 0.0f, 1.0f) * 15500.0f + 1000.0f;
    int step = 1;
    const int r = MP_blurRadiusOnGrid(params, &step);
    const int layertype = convert_int_sat(params->p[4][0]);
    const float layeropa = 0.01f * params->p[4][1];

    const float4 c0 = MP_tex2D16intNoClip(x, y, w, source);
    const float gw = MP_geometryWeightOrKeep(x, y, w, h, 5, c0, i, dest, params);
    if (gw <= 0.0f)
        return;
    const float4 lumw = MP_lumWeights(params);
    const float lum0 = dot(c0, lumw);
    const float inv = 1.0f / (float)(r * r);
    float sumw = 0.0f;
    float suml = 0.0f;
    const int ky1 = min(r, h - 1 - y);
    for (int ky = MP_firstRowOnGrid(y, r, step); ky <= ky1; ky += step) {
        int kx1;
        for (int kx = MP_windowRowSpanOnGrid(ky, x, w, step, params, &kx1); kx <= kx1; kx += step) {
            const float4 c1 = MP_wrappedNeighbour(x + kx, y + ky, w, h, source);
            const float k = MYEXP(-(float)(kx * kx + ky * ky) * inv);
            sumw += k;
            suml += k * dot(c1, lumw);
        }
    }
    const float L = sumw > 0.0f ? suml / sumw : lum0;
    const float sq = MYSQRT(max(lum0, 0.0f));
    const float q = sq / (lum0 + 0.001f);
    const float4 t = GetRGBFromTemperatur(temperature);
    const float v = 1.0f + (t.x + t.y + t.z) * 0.33333f;
    const float4 b = (q * c0 + (1.0f - sq)) * L * (v - t);
    const float4 e = c0 * (1.0f - a) + 1.7f * b * b * a;
    const float G = MP_cubicSplineFromCoefficients(lum0, params);
    float4 res = e * G + c0 * (1.0f - G);
    res.w = 0.0f;
    if (layertype > 0 || layeropa < 1.0f)
        res = MP_calcLayerMethodOpacity(c0, clamp(res, 0.0f, 1.0f), layertype, layeropa);
    MP_storeOverSource(c0, res, gw, i, dest);
}
#endif /* CL_DISABLE_PixelImageBloom */

/* ---- Colour space conversion (engine/operators/curves/colour_space.cpp) -------------------------------- */
/* Always compiled. Twin of MP_MT_calcPixelColorSpaceConversion: RGB into XYZ with the matrix of row 3, XYZ
 * into the output RGB with the matrix of row 4 (both row-major in slots 0..8). Where it differs from the CPU
 * driver: it works in floats on the 0..1 colour with the matrix values as stored (the CPU truncates each
 * coefficient to 1/1024 and shifts toward minus infinity, so its results can lie a few levels lower), and it
 * clamps each channel to 0..1 before the store. No layer method, no geometry. */
__kernel void MP_calcPixelColorSpaceConversion(const uint sizex, const uint sizey, __global unsigned short* source,
                                               __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x, y, w, h;
    size_t i;
    if (!MP_kernelPixel(sizex, sizey, &x, &y, &w, &h, &i))
        return;
    STRUCTTYPE const float* m = params->p[3];
    STRUCTTYPE const float* n = params->p[4];
    const float r = (float)source[i] / 65535.0f;
    const float g = (float)source[i + 1] / 65535.0f;
    const float b = (float)source[i + 2] / 65535.0f;
    const float cx = m[0] * r + m[1] * g + m[2] * b;
    const float cy = m[3] * r + m[4] * g + m[5] * b;
    const float cz = m[6] * r + m[7] * g + m[8] * b;
    const float outr = clamp(n[0] * cx + n[1] * cy + n[2] * cz, 0.0f, 1.0f);
    const float outg = clamp(n[3] * cx + n[4] * cy + n[5] * cz, 0.0f, 1.0f);
    const float outb = clamp(n[6] * cx + n[7] * cy + n[8] * cz, 0.0f, 1.0f);
    dest[i] = (unsigned short)(outr * 65535.0f);
    dest[i + 1] = (unsigned short)(outg * 65535.0f);
    dest[i + 2] = (unsigned short)(outb * 65535.0f);
}

/* ---- Median denoise (engine/operators/detail/denoise_average.cpp) ----------------------------------- */
/* Always compiled. Twin of MP_MT_calcPixelDeNoiseMedian: per channel the median of the 3 x 3
 * neighbourhood (rows clamped to the device buffer, which in a strip carries the halo row; columns clamped,
 * or wrapped when the record's panoramamode is 1) by the same 19-exchange network, mixed with the pixel by
 * "Schaerfe" e (row 0, limited to 0..1): cm = e med + (1 - e) v; the mask Z of the "Maskierung" curve
 * (row 1) at the centre's luminance level taken to 16 bits, where Z < 1 cm' = v (1 - Z) + Z cm. Without a
 * layer method, opacity below 100 % or geometry sets the work stays in 16-bit units and stores trunc(cm');
 * otherwise it is normalised and finishes with the layer method and opacity (row 2) and the geometry sets
 * (row 3), clamped, times 65535, truncated. Where it differs from the CPU driver: the mask curve comes from
 * the record's spline coefficients, and the device's maths may differ in the last bits. */
#define MP_MEDIAN_EXCHANGE(a, b)         \
    {                                    \
        if (v[a] > v[b]) {               \
            const ushort t_ = v[a];      \
            v[a] = v[b];                 \
            v[b] = t_;                   \
        }                                \
    }

ushort MP_medianOfNine(ushort* v)
{
    MP_MEDIAN_EXCHANGE(1, 2) MP_MEDIAN_EXCHANGE(4, 5) MP_MEDIAN_EXCHANGE(7, 8)
    MP_MEDIAN_EXCHANGE(0, 1) MP_MEDIAN_EXCHANGE(3, 4) MP_MEDIAN_EXCHANGE(6, 7)
    MP_MEDIAN_EXCHANGE(1, 2) MP_MEDIAN_EXCHANGE(4, 5) MP_MEDIAN_EXCHANGE(7, 8)
    MP_MEDIAN_EXCHANGE(0, 3) MP_MEDIAN_EXCHANGE(5, 8) MP_MEDIAN_EXCHANGE(4, 7)
    MP_MEDIAN_EXCHANGE(3, 6) MP_MEDIAN_EXCHANGE(1, 4) MP_MEDIAN_EXCHANGE(2, 5)
    MP_MEDIAN_EXCHANGE(4, 7) MP_MEDIAN_EXCHANGE(4, 2) MP_MEDIAN_EXCHANGE(6, 4)
    MP_MEDIAN_EXCHANGE(4, 2)
    return v[4];
}

/* The curve at a luminance level (16-bit units) taken to its low 16 bits, as the CPU's table index. */
float MP_medianMask(const float level, STRUCTTYPE struct Params* params)
{
    const uint index = level > 0.0f ? ((uint)level & 0xFFFFu) : 0u;
    const float lum0 = (float)index / 65535.0f;
    float v;
    SPLINECALL;
    return v;
}

__kernel void MP_calcPixelDeNoiseMedian(const uint sizex, const uint sizey, __global unsigned short* source,
                                        __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x, y, w, h;
    size_t i;
    if (!MP_kernelPixel(sizex, sizey, &x, &y, &w, &h, &i))
        return;
    const float e = clamp(params->p[0][0], 0.0f, 1.0f);
    const int layertype = convert_int_sat(params->p[2][0]);
    const float layeropa = 0.01f * params->p[2][1];
    const int panorama = params->panoramamode == 1;
    const int rows[3] = {max(y - 1, 0), y, min(y + 1, h - 1)};
    const int cols[3] = {x > 0 ? x - 1 : (panorama ? w - 1 : 0), x, x + 1 < w ? x + 1 : (panorama ? 0 : w - 1)};
    float med[3];
    for (int ch = 0; ch < 3; ch++) {
        ushort v[9];
        for (int k = 0; k < 9; k++)
            v[k] = source[((size_t)rows[k / 3] * sizex + cols[k % 3]) * 3 + ch];
        med[ch] = (float)MP_medianOfNine(v);
    }
    const int blend = params->geometry_needed != 0 || layertype > 0 || layeropa < 1.0f;
    if (!blend) {
        const float level = params->lumg * (float)source[i + 1] + params->lumr * (float)source[i] +
                            params->lumb * (float)source[i + 2];
        const float z = MP_medianMask(level, params);
        for (int ch = 0; ch < 3; ch++) {
            const float v = (float)source[i + ch];
            float cm = e * med[ch] + (1.0f - e) * v;
            if (z < 1.0f)
                cm = v * (1.0f - z) + z * cm;
            dest[i + ch] = (unsigned short)clamp(cm, 0.0f, 65535.0f);
        }
        return;
    }
    const float4 c0 = MP_tex2D16intNoClip(x, y, w, source);
    const float gw = MP_geometryWeightOrKeep(x, y, w, h, 3, c0, i, dest, params);
    if (gw <= 0.0f)
        return;
    const float z = MP_medianMask(65535.0f * (params->lumg * c0.y + params->lumr * c0.x + params->lumb * c0.z), params);
    const float4 m = (float4)(med[0], med[1], med[2], 0.0f) / 65535.0f;
    float4 cm = e * m + (1.0f - e) * c0;
    if (z < 1.0f)
        cm = c0 * (1.0f - z) + z * cm;
    float4 res = MP_calcLayerMethodOpacity(c0, cm, layertype, layeropa);
    MP_storeOverSource(c0, res, gw, i, dest);
}

/* ---- Detail: HD non-local-means denoise and sharpen (engine/operators/detail/hd_filter.cpp, hd_denoise.cpp) ---- */
#if !defined(CL_DISABLE_PixelDeNoiseLumHD) || !defined(CL_DISABLE_PixelHDLumSharpen)
/* Twins of the luminance drivers MP_MT_calcPixelDeNoiseLumHD, MP_MT_calcPixelDeNoiseLumUHD,
 * MP_MT_calcPixelDeNoiseLumU2HD and MP_MT_calcPixelHDLumSharpen: every pixel becomes the mean of the candidates
 * of the search diamond |cx - x| + |cy - y| <= L, each weighted by how similar the luminance of its patch
 * (diamond of radius K, weights exp(-(dx^2 + dy^2))) is to the pixel's own; sharpening pushes the pixel away
 * from that mean with gain 1.2. Same rows (0 strength, 1 "Qualitaet", 2 curve, 3 layer method and opacity,
 * 4 geometry), noise width h = 0.09 x p0^2 x psf x (1 - sqrt(1 - psf)) + 0.000001, K and L from the same
 * tables, the same clipping of patch and search set (here to the device buffer, which the run entry gives a
 * halo of at least K + L rows).
 * Where it differs from the CPU drivers:
 *  - the similarity weight exp(-t^2 / h^2) of the patch distance t, quantised to 16 bits as on the CPU, is
 *    computed directly (native exponential) instead of looked up in a table;
 *  - the curve is the spline at the pixel's luminance, not its table entry;
 *  - the opacity mix and geometry blend use the twins, which differ from the CPU functions in the last bits. */
float MP_hdNoiseWidth(STRUCTTYPE struct Params* params)
{
#pragma OPENCL FP_CONTRACT OFF
    const float s = clamp(params->p[0][0], 0.0f, 1.0f);
    const float psf = clamp(params->previewscalingfactor, 0.0f, 1.0f);
    return 0.09f * (s * s * psf) * (1.0f - sqrt(1.0f - psf)) + 0.000001f;
}

/* The quality index trunc(q x 9 + 0.1) of row 1, q limited to 0..1. */
int MP_hdQuality(STRUCTTYPE struct Params* params)
{
    return min((int)(clamp(params->p[1][0], 0.0f, 1.0f) * 9.0f + 0.1f), 9);
}

/* The patch radius of quality index q: 1 at the two lowest qualities, 2 above. */
int MP_hdPatchRadius(int q)
{
    const int ktab[10] = {DN_K1, DN_K1, DN_K2, DN_K2, DN_K2, DN_K3, DN_K3, DN_K3, DN_K3, DN_K3};
    return ktab[q];
}

/* A sample as the CPU's float image holds it: v x float(1/65535). */
float4 MP_hdSample(const int x, const int y, const int w, __global const unsigned short* source)
{
    const int i = (y * w + x) * 3;
    const float u = 1.0f / 65535.0f;
    return (float4)((float)source[i] * u, (float)source[i + 1] * u, (float)source[i + 2] * u, 0.0f);
}

float MP_hdLum(const float4 c, STRUCTTYPE struct Params* params)
{
#pragma OPENCL FP_CONTRACT OFF
    return params->lumr * c.x + params->lumg * c.y + params->lumb * c.z;
}

void MP_hdLumPixel(const uint sizex, const uint sizey, __global const unsigned short* source,
                   __global unsigned short* dest, STRUCTTYPE struct Params* params, int K, int L, const int sharpen)
{
    /* The distance is summed in the CPU's order and rounding so its 16-bit index agrees: where the weight is
     * steep, one step of 1/65535 moves a mean over full-range noise by tens of levels. */
#pragma OPENCL FP_CONTRACT OFF
    int x, y, w, h;
    size_t i;
    if (!MP_kernelPixel(sizex, sizey, &x, &y, &w, &h, &i))
        return;
    K = clamp(K, 0, 2);
    L = clamp(L, 0, 100);
    const float4 c0 = MP_hdSample(x, y, w, source);
    const int layertype = convert_int_sat(params->p[3][0]);
    const float layeropa = 0.01f * params->p[3][1];
    const float gw = MP_geometryWeightOrKeep(x, y, w, h, 4, c0, i, dest, params);
    if (gw <= 0.0f)
        return;
    /* exp(-(dx^2 + dy^2)) for dx^2 + dy^2 = 0, 1, 2, 3, 4, as single-precision constants. */
    const float gtab[5] = {1.0f, 0.36787945f, 0.13533528f, 0.049787067f, 0.018315639f};
    const int interior = x - K - L >= 0 && x + K + L < w && y - K - L >= 0 && y + K + L < h;
    /* Patch extent cut to the buffer; the search set keeps every candidate's patch inside it. */
    const int kx0 = max(-K, -x);
    const int kx1 = min(K, w - 1 - x);
    const int ky0 = max(-K, -y);
    const int ky1 = min(K, h - 1 - y);
    float gsum = 0.0f;
    for (int dy = ky0; dy <= ky1; dy++) {
        const int m = K - abs(dy);
        for (int dx = max(kx0, -m); dx <= min(kx1, m); dx++)
            gsum += gtab[dx * dx + dy * dy];
    }
    const float norm = 65535.0f / gsum;
    const float hw = MP_hdNoiseWidth(params);
    const float hkehr = 1.0f / (hw * hw);
    const float u = 1.0f / 65535.0f;
    float sw = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
    const int cy0 = max(y - L, -ky0);
    const int cy1 = min(y + L, h - 1 - ky1);
    for (int cy = cy0; cy <= cy1; cy++) {
        const int n = L - abs(cy - y);
        const int cx0 = max(x - n, -kx0);
        const int cx1 = min(x + n, w - 1 - kx1);
        for (int cx = cx0; cx <= cx1; cx++) {
            float s = 0.0f;
            for (int dy = ky0; dy <= ky1; dy++) {
                const int m = K - abs(dy);
                for (int dx = max(kx0, -m); dx <= min(kx1, m); dx++) {
                    const float d = MP_hdLum(MP_hdSample(cx + dx, cy + dy, w, source), params) -
                                    MP_hdLum(MP_hdSample(x + dx, y + dy, w, source), params);
                    /* Interior: normalised weights g x (65535 / sum g) inside the sum; border: after it. */
                    const float gd = interior ? gtab[dx * dx + dy * dy] * norm : gtab[dx * dx + dy * dy];
                    s += gd * d * d;
                }
            }
            const float q = interior ? s : norm * s;
            const float t = (q < 65535.0f ? floor(q) : 65535.0f) * u;
            /* Far-off candidates weigh nothing; the argument is bounded because the native exponential is
             * not defined far below its range. */
            const float wgt = MYEXP(max(-(t * t) * hkehr, -80.0f));
            const float4 c = MP_hdSample(cx, cy, w, source);
            sw += wgt;
            sr += wgt * c.x;
            sg += wgt * c.y;
            sb += wgt * c.z;
        }
    }
    /* The pixel itself weighs 1: sw >= 1. */
    const float4 mean = (float4)(sr / sw, sg / sw, sb / sw, 0.0f);
    float4 r = mean;
    if (sharpen) {
        const float4 s2 = 2.0f * c0 - mean;
        r = s2 + 0.2f * (s2 - c0);
    }
    const float lum0 = MP_hdLum(c0, params);
    float v;
    SPLINECALL;
    float4 res = v * r + (1.0f - v) * c0;
    if (layertype > 0 || layeropa < 1.0f)
        res = MP_calcLayerMethodOpacity(c0, res, layertype, layeropa);
    res = clamp(res, 0.0f, 1.0f);
#ifdef FEATURE_FILTERLIST_GEOMETRY
    if (gw < 1.0f)
        res = clamp(MP_calcGeometryMethodBlend(c0, res, gw), 0.0f, 1.0f);
#endif
    dest[i] = (unsigned short)(res.x * 65535.0f);
    dest[i + 1] = (unsigned short)(res.y * 65535.0f);
    dest[i + 2] = (unsigned short)(res.z * 65535.0f);
}
#endif /* CL_DISABLE_PixelDeNoiseLumHD || CL_DISABLE_PixelHDLumSharpen */

#ifndef CL_DISABLE_PixelDeNoiseLumHD
/* Patch radius 1 at the two lowest qualities, 2 above; search radius = index + 1. */
__kernel void MP_calcPixelDeNoiseLumHD(const uint sizex, const uint sizey, __global unsigned short* source,
                                       __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    const int q = MP_hdQuality(params);
    MP_hdLumPixel(sizex, sizey, source, dest, params, MP_hdPatchRadius(q), q + 1, 0);
}

/* Patch radius 2; search radius = index + 11. */
__kernel void MP_calcPixelDeNoiseLumUHD(const uint sizex, const uint sizey, __global unsigned short* source,
                                        __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    MP_hdLumPixel(sizex, sizey, source, dest, params, DN_K3, MP_hdQuality(params) + 11, 0);
}

/* Patch radius 2; search radius trunc(q x 49 + 1.001), 1..50. */
__kernel void MP_calcPixelDeNoiseLumU2HD(const uint sizex, const uint sizey, __global unsigned short* source,
                                         __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    const int L = clamp((int)(clamp(params->p[1][0], 0.0f, 1.0f) * 49.0f + 1.0f + 0.001f), 1, 50);
    MP_hdLumPixel(sizex, sizey, source, dest, params, DN_K3, L, 0);
}
#endif /* CL_DISABLE_PixelDeNoiseLumHD */

#ifndef CL_DISABLE_PixelHDLumSharpen
/* The CPU driver's noise-width factor 0.09 and gain 1.2, so a preset sharpens alike on the device and on the
 * CPU whichever the speed comparison picks. */
__kernel void MP_calcPixelHDLumSharpen(const uint sizex, const uint sizey, __global unsigned short* source,
                                       __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    const int q = MP_hdQuality(params);
    MP_hdLumPixel(sizex, sizey, source, dest, params, MP_hdPatchRadius(q), q + 1, 1);
}
#endif /* CL_DISABLE_PixelHDLumSharpen */

/* ---- Artistic: foil relief (engine/operators/artistic/relief.cpp) ------------------------------------- */
#ifndef CL_DISABLE_PixelPlastics
/* Twin of MP_MT_calcPixelPlastics: the luminance read as a height field, a surface normal from the height
 * differences in the window, every channel lifted to at least the light factor f. Same radius (row 0,
 * r = trunc(v x 50 x previewscalingfactor x unit_kernel_multiplier), 1..500), exponent e = 2 v + 0.001
 * (row 1), light L = (x - 0.5, y - 0.5, 0.1) (row 2), layer method and opacity (row 3), geometry sets
 * (row 4), window (rows clipped to the device buffer, columns -lx..lx clipped, or wrapped around the width
 * in panorama mode), heights (the 14-bit luminance the CPU's plane holds, computed per neighbour) and
 * weights r sign(k) / (|k| + 1) in single precision, summed in the CPU's order.
 * Where it differs from the CPU driver:
 *  - f = (1 + e/2) |q|^e is computed with the fast power instead of read from the table at trunc(|q| 65535);
 *  - the channels are v / 65535.
 * In a strip run y is the row in the strip; the geometry weight adds y_offset to place the sets on the whole
 * image. A row value that is not a finite number counts as the list default. */
float MP_plasticsRow(float v, float fallback)
{
    return isfinite(v) ? v : fallback;
}

float MP_plasticsHeight(int x, int y, int w, int4 weights, __global const unsigned short* source)
{
    const size_t i = ((size_t)y * w + x) * 3;
    const long sum = (long)weights.x * source[i] + (long)weights.y * source[i + 1] + (long)weights.z * source[i + 2];
    const int v = clamp((int)(sum >> 14), 0, 65535);
    return (float)v * (1.0f / 65535.0f);
}

__kernel void MP_calcPixelPlastics(const uint sizex, const uint sizey, __global unsigned short* source,
                                   __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x, y, w, h;
    size_t i;
    if (!MP_kernelPixel(sizex, sizey, &x, &y, &w, &h, &i))
        return;
    const float size = MP_plasticsRow(params->p[0][0], 0.5f) * 50.0f * params->previewscalingfactor *
                       params->unit_kernel_multiplier;
    const int r = size >= 1.0f ? (size < (float)MP_MAX_KERNEL_HEIGHT ? (int)size : MP_MAX_KERNEL_HEIGHT) : 1;
    const float e = 2.0f * MP_plasticsRow(params->p[1][0], 0.6f) + 0.001f;
    const float lightx = MP_plasticsRow(params->p[2][0], 0.75f) - 0.5f;
    const float lighty = MP_plasticsRow(params->p[2][1], 0.25f) - 0.5f;
    const float lightz = 0.1f;
    const float lightlength = sqrt(lightx * lightx + lighty * lighty + lightz * lightz);

    const float4 c0 = MP_tex2D16intNoClip(x, y, w, source);
    const float gw = MP_geometryWeightOrKeep(x, y, w, h, 4, c0, i, dest, params);
    if (gw <= 0.0f)
        return;
    const int4 weights = (int4)((int)(params->lumr * 16384.0f), (int)(params->lumg * 16384.0f),
                                (int)(params->lumb * 16384.0f), 0);
    const float l0 = MP_plasticsHeight(x, y, w, weights, source);
    const float fr = (float)r;
    float sx = 0.0f, sy = 0.0f, wx = 0.0f, wy = 0.0f;
    const int ky0 = max(-r, -y);
    const int ky1 = min(r, h - 1 - y);
    for (int ky = ky0; ky <= ky1; ky++) {
        const float dwy = (ky > 0 ? fr : (ky < 0 ? -fr : 0.0f)) / (float)(abs(ky) + 1);
        int kx1;
        for (int kx = MP_windowRowSpan(ky, x, w, params, &kx1); kx <= kx1; kx++) {
            int u = x + kx;
            if (params->panoramamode != 0)
                u = (u % w + w) % w;
            const float d = l0 - MP_plasticsHeight(u, y + ky, w, weights, source);
            const float dwx = (kx > 0 ? fr : (kx < 0 ? -fr : 0.0f)) / (float)(abs(kx) + 1);
            sx += dwx * d;
            sy += dwy * d;
            wx += fabs(dwx);
            wy += fabs(dwy);
        }
    }
    if (wx > 0.0f)
        sx = sx * 10.0f / wx;
    if (wy > 0.0f)
        sy = sy * 10.0f / wy;
    const float q = (lightx * sx + lighty * sy + lightz) / (sqrt(sx * sx + sy * sy + 1.0f) * lightlength);
    const float f = (1.0f + 0.5f * e) * MYPOW(fmin(fabs(q), 1.0f), e);
    float4 res = fmax(c0, (float4)(f, f, f, 0.0f));
    MP_storeBlendedIfLayered(c0, res, gw, 3, params, i, dest);
}
#endif /* CL_DISABLE_PixelPlastics */

/* ---- Artistic: warp zoom rays (engine/operators/artistic/warp.cpp) ------------------------------------- */
#ifndef CL_DISABLE_PixelWarp
/* Twin of MP_MT_calcPixelWarp: each pixel averaged along its ray towards the centre, brightened by the glow and
 * mixed with the source by the curve of row 3 over the luminance. Same ray length (row 0, len = trunc(500 v + 1),
 * 1 .. MP_MAX_WARP_KERNELSIZE + 1, not scaled by the preview factor), glow (row 1), centre (row 2, kept inside the
 * picture), sample count n = max(1, trunc(d q)) with q = len / sqrt(w^2 + h^2), step rate 0.003 len / n,
 * truncated sample positions, glow constant 0.707 and mix; layer method and opacity (row 4), geometry sets
 * (row 5). Where it differs from the CPU driver:
 *  - the curve is evaluated at the luminance from the record's spline coefficients, not read from the table;
 *  - the channels are v / 65535 and the result is clamped to 0..1 before the conversion.
 * The key runs on the whole image only (y_offset 0). A row value that is not a finite number counts as the list
 * default. */
float MP_warpRow(float v, float fallback)
{
    return isfinite(v) ? v : fallback;
}

__kernel void MP_calcPixelWarp(const uint sizex, const uint sizey, __global unsigned short* source,
                               __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x, y, w, h;
    size_t i;
    if (!MP_kernelPixel(sizex, sizey, &x, &y, &w, &h, &i))
        return;
    const float ln = MP_warpRow(params->p[0][0], 0.5f) * (float)MP_MAX_WARP_KERNELSIZE + 1.0f;
    const int len = ln >= 1.0f ? (ln < (float)(MP_MAX_WARP_KERNELSIZE + 1) ? (int)ln : MP_MAX_WARP_KERNELSIZE + 1) : 1;
    const float gw = clamp(MP_warpRow(params->p[1][0], 0.8f), 0.0f, 1.0f);
    const float xc = clamp(MP_warpRow(params->p[2][0], 0.5f) * (float)w, 0.0f, (float)(w - 1));
    const float yc = clamp(MP_warpRow(params->p[2][1], 0.5f) * (float)h, 0.0f, (float)(h - 1));

    const float4 c0 = MP_tex2D16intNoClip(x, y, w, source);
    const float gm = MP_geometryWeightOrKeep(x, y, w, h, 5, c0, i, dest, params);
    if (gm <= 0.0f)
        return;
    const float q = (float)len / sqrt((float)w * (float)w + (float)h * (float)h);
    const float dx = (float)x - xc;
    const float dy = (float)y - yc;
    const float samples = sqrt(dx * dx + dy * dy) * q;
    const int n = samples >= 1.0f ? (int)samples : 1;
    const float a = 0.003f * (float)len / (float)n;
    uint sr = source[i], sg = source[i + 1], sb = source[i + 2];
    float px = (float)x, py = (float)y;
    for (int k = 1; k < n; k++) {
        px += (xc - px) * a;
        py += (yc - py) * a;
        const size_t j = ((size_t)min((int)py, h - 1) * sizex + min((int)px, w - 1)) * 3;
        sr += source[j];
        sg += source[j + 1];
        sb += source[j + 2];
    }
    const float4 ca = (float4)((float)sr, (float)sg, (float)sb, 0.0f) / 65535.0f / (float)n;
    const float4 cg = fmin((c0 * c0 + ca * ca) * 0.707f, (float4)(1.0f));
    const float4 cr = gw * cg + (1.0f - gw) * ca;
    const float l0 = params->lumr * c0.x + params->lumg * c0.y + params->lumb * c0.z;
    const float v = MP_cubicSplineFromCoefficients(l0, params);
    float4 res = v * cr + (1.0f - v) * c0;
    MP_storeBlendedIfLayered(c0, res, gm, 4, params, i, dest);
}
#endif /* CL_DISABLE_PixelWarp */

/* ---- Pencil drawing (engine/operators/effects/pencil.cpp) ------------------------------------------------- */
#ifndef CL_DISABLE_PixelPencilPaint
/* Twin of MP_MT_calcPixelPencilPaint: grey strokes where the luminance of the window differs from the
 * pixel's own, mixed over the photograph by the "Maskierung" curve. Same radius R (trunc(25 x
 * previewscalingfactor x unit_kernel_multiplier), 2..500), exponents e + 0.001 and g, the shift and stretch
 * (S / N - 0.4) x 1.66666, layer method and opacity (row 3), geometry sets (row 4); window rows -R..R
 * limited to the whole image and the device buffer, row dy spanning -lx..lx, columns limited to the image
 * unless panoramamode is set, then wrapped.
 * Where it differs from the CPU driver:
 *  - the luminance is the dot product of the 0..1 colour with (lumr, lumg, lumb), not the 16-bit plane;
 *  - each difference term |lum0 - lum1|^(e + 0.001) and u = a^g are computed directly, not from tables;
 *  - the mask m is the curve from the record's spline coefficients (a, b, c, d, xp), clamped to 0..1;
 *  - layer method, opacity and geometry are always applied, and the result is clamped before the store
 *    (the CPU's direct form adds the integer sample instead).
 * A pixel of geometry weight 0 keeps its source samples. In a strip run y is the row in the strip; the
 * geometry weight adds y_offset to place the sets on the whole image. */
__kernel void MP_calcPixelPencilPaint(const uint sizex, const uint sizey, __global unsigned short* source,
                                      __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x, y, w, h;
    size_t i;
    if (!MP_kernelPixel(sizex, sizey, &x, &y, &w, &h, &i))
        return;
    const float size = 25.0f * params->previewscalingfactor * params->unit_kernel_multiplier;
    const int R = isfinite(size) && size >= 2.0f ? (size < (float)MP_MAX_KERNEL_HEIGHT ? (int)size : MP_MAX_KERNEL_HEIGHT) : 2;
    const float e = 1.0f - (params->p[0][0] * 0.16f + 0.74f) + 0.001f;
    const float g = (1.0f - params->p[1][0]) * 0.5f + 0.4f;
    int ky1;
    const int ky0 = MP_windowRowsInImage(y, h, R, params, &ky1);

    const float4 c0 = MP_tex2D16intNoClip(x, y, w, source);
    const float gw = MP_geometryWeightOrCopy(x, y, w, h, 4, source, i, dest, params);
    if (gw <= 0.0f)
        return;
    const float4 lumw = MP_lumWeights(params);
    const float lum0 = dot(c0, lumw);
    float sum = 0.0f;
    int visited = 0;
    for (int ky = ky0; ky <= ky1; ky++) {
        int kx1;
        for (int kx = MP_windowRowSpan(ky, x, w, params, &kx1); kx <= kx1; kx++) {
            const int u = ((x + kx) % w + w) % w;
            const float lum1 = dot(MP_tex2D16intNoClip(u, y + ky, w, source), lumw);
            sum += MYPOW(fabs(lum0 - lum1), e);
            visited++;
        }
    }
    const float a = fmin((sum / (float)visited - 0.4f) * 1.66666f, 1.0f);
    const float u = a > 0.0f ? MYPOW(a, g) : 0.0f;
    const float m = MP_cubicSplineFromCoefficients(lum0, params);
    const float paper = 1.0f - u;
    float4 res = m * (float4)(paper, paper, paper, 0.0f) + (1.0f - m) * c0;
    MP_storeBlended(c0, res, gw, 3, params, i, dest);
}
#endif /* CL_DISABLE_PixelPencilPaint */

/* ---- Comic style (engine/operators/effects/light_comic.cpp) ----------------------------------------------- */
#ifndef CL_DISABLE_PixelComicPaint
/* Twin of MP_MT_calcPixelComicPaint: the mean colour of a step-2 window, solarized and log-curved, ink where
 * the window's luminances differ, posterized into luminance steps. Same radius R (trunc(r0 x 50 x
 * previewscalingfactor x unit_kernel_multiplier), 1..500), exponent e + 0.001, solarize factor K, step size
 * St, ink colour (row 4), layer method and opacity (row 5), geometry sets (row 6); window rows -R, -R + 2, ...
 * starting at the top row of the image (or buffer) when -R is above it and ending at its bottom row, row dy
 * spanning -lx, -lx + 2, ... up to lx, limited like the rows unless panoramamode is set, then wrapped.
 * Where it differs from the CPU driver:
 *  - the luminance is the dot product of the 0..1 colour with (lumr, lumg, lumb), not the 16-bit plane;
 *  - |lum0 - lum1|^(e + 0.001), log2(mean + 1) and the solarize curve are computed directly, not from tables;
 *  - the posterize factor is (l0 - fmod(l0, St)) / l0 without the CPU's 0.001 floors, so pixels darker than
 *    one step come out 0 (a pixel of luminance 0 gets the factor 0 instead of a division by 0);
 *  - layer method, opacity and geometry are always applied, and the result is clamped before the store.
 * A pixel of geometry weight 0 keeps its source samples. In a strip run y is the row in the strip; the
 * geometry weight adds y_offset to place the sets on the whole image. */
__kernel void MP_calcPixelComicPaint(const uint sizex, const uint sizey, __global unsigned short* source,
                                     __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    int x, y, w, h;
    size_t i;
    if (!MP_kernelPixel(sizex, sizey, &x, &y, &w, &h, &i))
        return;
    const float size = params->p[0][0] * 50.0f * params->previewscalingfactor * params->unit_kernel_multiplier;
    const int R = isfinite(size) && size >= 1.0f ? (size < (float)MP_MAX_KERNEL_HEIGHT ? (int)size : MP_MAX_KERNEL_HEIGHT) : 1;
    const float e = 1.0f - (0.08f * params->p[1][0] + 0.82f) + 0.001f;
    const float K = 2.0f * params->p[2][0] + 1.0f;
    const float St = (0.3f - 0.3f * params->p[3][0]) * 0.99f + 0.005f;
    const float4 ink = (float4)(params->p[4][2], params->p[4][3], params->p[4][4], 0.0f);
    int ky1;
    const int ky0 = MP_windowRowsInImage(y, h, R, params, &ky1);

    const float4 c0 = MP_tex2D16intNoClip(x, y, w, source);
    const float gw = MP_geometryWeightOrCopy(x, y, w, h, 6, source, i, dest, params);
    if (gw <= 0.0f)
        return;
    const float4 lumw = MP_lumWeights(params);
    const float lum0 = dot(c0, lumw);
    float sum = 0.0f;
    float4 colours = (float4)(0.0f);
    int n = 0;
    for (int ky = ky0; ky <= ky1; ky += 2) {
        int kx1;
        for (int kx = MP_windowRowSpan(ky, x, w, params, &kx1); kx <= kx1; kx += 2) {
            const int u = ((x + kx) % w + w) % w;
            const float4 c1 = MP_tex2D16intNoClip(u, y + ky, w, source);
            sum += MYPOW(fabs(lum0 - dot(c1, lumw)), e);
            colours += c1;
            n++;
        }
    }
    float s = 0.0f;
    float4 mean = (float4)(0.0f);
    if (n > 0) {
        s = sum / (float)n;
        mean = colours / (float)n;
    }
    const float f = fmod(K * lum0, 2.0f);
    const float so = f <= 1.0f ? f : 2.0f - f;
    if (so > 0.0f && lum0 > 0.0f) {
        /* a zero mean turns grey, as on the CPU */
        float4 v = dot(mean, mean) > 0.0f ? MYNORMALIZE(mean) : (float4)(0.57734996f, 0.57734996f, 0.57734996f, 0.0f);
        const float top = fmax(v.x, fmax(v.y, v.z));
        if (top > 0.0f)
            v /= top;
        mean = v * so;
    }
    const float q = (s - 0.5f) * 2.0f;
    const float u = q < 0.0f ? 0.0f : sqrt(sqrt(q));
    const float O = (1.0f - u) * (1.0f - u);
    const float post = lum0 > 0.0f ? (lum0 - fmod(lum0, St)) / lum0 : 0.0f;
    const float4 curve = (float4)(MYLOG2(mean.x + 1.0f), MYLOG2(mean.y + 1.0f), MYLOG2(mean.z + 1.0f), 0.0f);
    float4 res = post * (O * curve + (1.0f - O) * ink);
    MP_storeBlended(c0, res, gw, 5, params, i, dest);
}
#endif /* CL_DISABLE_PixelComicPaint */
