/*
 * Defines the detail module's shared context and task block, the test switch that forces blending
 * workers, and the table and luminance workers other families also start. Each worker fills only
 * the [start, end) range its task block gives, of a table or of image rows. This lets a pass split
 * one table or frame among several calls.
 */
#include "detail_tables.h"

#include "mp_state.h"
#include "shared_tables.h"
#include "slice_workers.h"

#include <cmath>

// The module's single context and block, which its drivers fill before their passes.
MP_DetailContext MP_DetailCtx;
TaskFuncParams MP_DetailBlock{};

namespace {
bool s_forceBlend = false;
}

void MP_DetailForceBlend(bool on)
{
    s_forceBlend = on;
}

bool MP_DetailBlendForced()
{
    return s_forceBlend;
}

bool MP_DetailUseBlend(const MP_FrameContext& c)
{
    return s_forceBlend || MP_needsBlendedPath(MP_FrameLayerBlend(c));
}

namespace {

// Entries [start, end) of MP_CurveTable from the six points of row k.
void splineRow(const TaskFuncParams& t, int k)
{
    const float* r = t.params->p[k];
    MP_calcSplineTable(t.start, t.end, MP_CurveTable, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7],
                       r[9], r[11]);
}

// Weights from a file need not sum to 1: the sum is formed in 64 bits and clamped instead of wrapping.
int clamp16(int v)
{
    return v < 0 ? 0 : v > 65535 ? 65535 : v;
}

struct Weights14 {
    int r, g, b;
};

Weights14 weights14(const MP_Params* p)
{
    // Weights truncate to 14-bit fixed point: 0.299, 0.587 and 0.114 give 4898, 9617 and 1867,
    // summing to 16382, so white maps to 65535 x 16382 >> 14 = 65527.
    return {int(p->lumr * 16384.0f), int(p->lumg * 16384.0f), int(p->lumb * 16384.0f)};
}

}   // namespace

void MP_MT_GradationTableSlice(TaskFuncParams t)
{
    splineRow(t, 3);
}

void MP_MT_GradationPowTableSlice(TaskFuncParams t)
{
    splineRow(t, 2);
    const MP_FrameContext* c = static_cast<const MP_FrameContext*>(t.context);
    const float e = c->powExponent;
    // The loop stops before MP_DIFF_TABLE_ORIGIN. Worked: i = 0 gives w = 1 / 0.05 = 20; i = 65535
    // gives x = 1, p = 1, w = 1 / 1.05 ≈ 0.952.
    const int end = t.end < MP_DIFF_TABLE_ORIGIN ? t.end : MP_DIFF_TABLE_ORIGIN;
    for (int i = t.start; i < end; ++i) {
        const float x = float(i) / 65535.0f;
        const float p = std::pow(x, e);
        const float w = 1.0f / (x + 0.05f);
        // Symmetric layout: a difference d and -d share one weight.
        MP_DiffPowAt(i) = p;
        MP_DiffPowAt(-i) = p;
        MP_DiffWeightAt(i) = w;
        MP_DiffWeightAt(-i) = w;
    }
}

void MP_Worker_LuminanceToGrey16(TaskFuncParams t)
{
    const MP_FrameContext* c = static_cast<const MP_FrameContext*>(t.context);
    const int width = c->width;
    const unsigned short* src = c->sourcePixels;
    unsigned short* grey = c->maskBuffer;
    const unsigned short* map = c->secondImage;
    // Without a weight image the record's weights serve, even when the option word asks for the map.
    const bool useMap = map != nullptr && MP_UI_GetVariantOptions() > 0;
    const Weights14 w = weights14(t.params);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            const std::size_t i = row + std::size_t(x);
            const unsigned short* px = src + 3 * i;
            int v;
            if (useMap) {
                const unsigned short* m = map + 3 * i;
                // Products in 64 bits: three 16-bit x 16-bit products can sum past the int range.
                v = int(((long long)(px[0]) * m[0] + (long long)(px[1]) * m[1] + (long long)(px[2]) * m[2]) >> 15);
            } else {
                v = int(((long long)(w.r) * px[0] + (long long)(w.g) * px[1] + (long long)(w.b) * px[2]) >> 14);
            }
            grey[i] = static_cast<unsigned short>(clamp16(v));
        }
    }
}

void MP_Worker_LuminanceToFloatFixed(TaskFuncParams t)
{
    const MP_FrameContext* c = static_cast<const MP_FrameContext*>(t.context);
    const int width = c->width;
    const unsigned short* src = c->sourcePixels;
    float* plane = c->floatPlane;
    const Weights14 w = weights14(t.params);
    const float inv = 1.0f / 65535.0f;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            const unsigned short* px = src + 3 * (row + std::size_t(x));
            const int v =
                clamp16(int(((long long)(w.r) * px[0] + (long long)(w.g) * px[1] + (long long)(w.b) * px[2]) >> 14));
            // The clamped value scaled to 0..1: 65535 gives 1 up to float rounding.
            plane[row + std::size_t(x)] = float(v) * inv;
        }
    }
}
