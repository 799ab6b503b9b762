/*
 * Converts RGB48 pixels through two 3 x 3 matrices in integer arithmetic. The driver stores the
 * size and image pointers in the shared neighbourhood context and runs band passes without
 * progress. Each slice turns parameter rows 3 and 4 into fixed-point coefficients once, then
 * applies the first matrix and then the second to every pixel of its rows.
 */
#include "colour_space.h"

#include "dispatch.h"
#include "mp_state.h"
#include "point_rows.h"

#include <cstdint>

namespace {

struct FixedMatrices {
    std::int64_t m[9], n[9];
};

// A coefficient beyond +-16384 (no colour matrix comes near) is held there, so the 64-bit sums can never
// overflow either stage.
constexpr std::int64_t kCoefficientLimit = std::int64_t(1) << 24;

// Scales by 1024 in double and truncates toward zero: 0.5 gives 512 and -0.0009 gives 0. NaN
// becomes 0, and anything past the limit is held at it.
inline std::int64_t fixedOf(float v)
{
    const double x = double(v) * 1024.0;   // truncated toward zero below
    if (x != x)
        return 0;
    if (x <= -double(kCoefficientLimit))
        return -kCoefficientLimit;
    if (x >= double(kCoefficientLimit))
        return kCoefficientLimit;
    return static_cast<std::int64_t>(x);
}

FixedMatrices matricesOf(const MP_Params& p)
{
    FixedMatrices f;
    for (int k = 0; k < 9; ++k) {
        f.m[k] = fixedOf(p.p[3][k]);
        f.n[k] = fixedOf(p.p[4][k]);
    }
    return f;
}

// Clamps to 0..65535 before narrowing, so a negative result becomes 0 instead of wrapping.
inline unsigned short channel(std::int64_t v)
{
    return static_cast<unsigned short>(v < 0 ? 0 : v > 65535 ? 65535 : v);
}

}   // namespace

void MP_MT_ColorSpaceConversionSlice(TaskFuncParams t)
{
    const FixedMatrices f = matricesOf(*t.params);   // once per task
    const int width = static_cast<const MP_FrameContext*>(t.context)->width;
    MP_PointRows(t, [&](int, const unsigned short* s, unsigned short* d) {
        for (int x = 0; x < width; ++x, s += 3, d += 3) {
            // All three channels are read before any is written, which is what lets d equal s.
            // Identity example: coefficient 1024 gives X = 1024 r >> 8 = 4 r, then (1024 x 4 r) >>
            // 12 = r, so 65535 comes back as 65535.
            const std::int64_t r = s[0], g = s[1], b = s[2];
            // >> on a negative value is an arithmetic shift (toward minus infinity) since C++20.
            const std::int64_t X = (f.m[0] * r + f.m[1] * g + f.m[2] * b) >> 8;
            const std::int64_t Y = (f.m[3] * r + f.m[4] * g + f.m[5] * b) >> 8;
            const std::int64_t Z = (f.m[6] * r + f.m[7] * g + f.m[8] * b) >> 8;
            d[0] = channel((f.n[0] * X + f.n[1] * Y + f.n[2] * Z) >> 12);
            d[1] = channel((f.n[3] * X + f.n[4] * Y + f.n[5] * Z) >> 12);
            d[2] = channel((f.n[6] * X + f.n[7] * Y + f.n[8] * Z) >> 12);
        }
    });
}

int MP_MT_calcPixelColorSpaceConversion(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                        MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.imagePixels = dst;
    MP_FrameRunBandPasses(MP_MT_ColorSpaceConversionSlice, MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params), height,
                          MP_ProgressCadence::None);
    return MP_SUCCESS;
}

bool MP_RegisterColourSpaceDrivers()
{
    return MP_RegisterDriver("MP_calcPixelColorSpaceConversion", MP_MT_calcPixelColorSpaceConversion);
}
