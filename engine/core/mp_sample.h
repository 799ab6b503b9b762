#pragma once

// The one pair of sample conversions every operator uses; no operator writes its own.
//
// 16-bit to float multiplies by 65537/2^32 in single precision (so 65535 gives exactly 1.0); float to
// 16-bit truncates x * 65535 formed in double precision, so an unchanged sample may come back one level
// lower (33,407 of the 65,536 values do) but never higher. NaN maps to 0 and x is clamped to 0..1 first:
// converting a NaN or out-of-range float to an integer is undefined in C++, and parameters come from files.

#include <cmath>

inline float MP_UShortToFloat(unsigned short v)
{
    return static_cast<float>(v) * (65537.0f / 4294967296.0f);
}

inline unsigned short MP_FloatToUShort(float x)
{
    if (!(x > 0.0f)) return 0;   // also NaN
    if (x >= 1.0f) return 65535;
    return static_cast<unsigned short>(static_cast<double>(x) * 65535.0);   // truncate, never round
}

inline unsigned char MP_FloatToByte(float x)
{
    if (!(x > 0.0f)) return 0;
    if (x >= 1.0f) return 255;
    return static_cast<unsigned char>(static_cast<double>(x) * 255.0);
}
