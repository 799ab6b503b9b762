/*
 * Implements the frame's two per-pixel finishing steps and its table workers. The range-weight
 * table holds the reciprocal of each normalised 16-bit index plus 0.001. MP_MT_TMTablesSlice fills
 * that table and then the row-5 gradation over the same range, so one table pass prepares both
 * before the row passes read them.
 */
#include "tonemap_frame.h"

#include "kernel_widths.h"
#include "shared_tables.h"
#include "shared_workers.h"

#include <algorithm>

namespace {

constexpr int kTableEntries = 65536;

// Clamping keeps a task range that starts below 0 or ends past 65536 inside the table. Index 0
// gives 1 / 0.001 = 1000 and index 65535 gives about 0.999.
void reciprocalRange(int start, int end)
{
    start = std::max(start, 0);
    end = std::min(end, kTableEntries);
    for (int i = start; i < end; ++i)
        MP_DiffWeightAt(i) = 1.0f / (float(i) * MP_TM_INV65535 + 0.001f);
}

}   // namespace

MP_Color3f MP_calcTMtonecompression(MP_Color3f color0, float lum0, float licomp)
{
    const float v = licomp * 0.99f + 0.01f;
    const float t = lum0 - (1.0f - v);
    // With licomp = 0, v = 0.01, so only lum0 above 0.99 is compressed; with licomp = 1, v = 1 and
    // any lum0 > 0 is. Writing the test as !(t > 0) also hands a NaN luminance back unchanged.
    if (!(t > 0.0f))
        return color0;
    const float r = t / v;
    const float keep = 1.0f - r;
    auto channel = [&](float value) { return MP_PowTable[MP_TMTableIndex(value)] * r + value * keep; };
    return {channel(color0.r), channel(color0.g), channel(color0.b)};
}

MP_Color3f MP_calcTMdampdarkcompression(MP_Color3f color0b, MP_Color3f colore, MP_Color3f lumkonv, float l,
                                        float lum0)
{
    float d = colore.r * lumkonv.r + colore.g * lumkonv.g + colore.b * lumkonv.b;
    d = d > 0.0f ? (d < 1.0f ? d : 1.0f) : 0.0f;
    const float a = 1.0f - d * l;
    const float q = (0.5f - lum0) * 2.0f;
    const float q3 = q * q * q;
    const float t = q3 * q3;
    const float u = 1.0f - t;
    const float base = t + u * (1.0f - a);
    const float effect = u * a;
    return {color0b.r * base + colore.r * effect, color0b.g * base + colore.g * effect,
            color0b.b * base + colore.b * effect};
}

void MP_MT_ReciprocalTableSlice(TaskFuncParams t)
{
    reciprocalRange(t.start, t.end);
}

void MP_MT_TMTablesSlice(TaskFuncParams t)
{
    reciprocalRange(t.start, t.end);
    MP_MT_SplineTableSliceRow5(t);
}
