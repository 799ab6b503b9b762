/*
 * Renders a camera view of an equirectangular RGB48 panorama into 32-bit pixels on the engine's
 * task runner. MP_UI_CalcPanoramaView checks its arguments, stores them in the file-level job
 * g_Panorama, cuts the rows into bands on a 32-row grid, starts one MP_MT_CalcPanoramaSlice per
 * band and waits. Each slice walks its band in square blocks, and RenderBlock either interpolates
 * panorama coordinates from the block's corners or maps every pixel through RayAt and ToPanorama.
 * The job is written before any task starts, is only read by the tasks, and is rewritten by the
 * next call.
 */
#include "panorama_render.h"

#include "mp_state.h"
#include "mp_tasks.h"
#include "layer_methods.h"
#include "slice_workers.h"

#include <algorithm>
#include <cmath>

namespace {

struct SPanoramaJob {
    float yaw = 0, pitch = 0, zoom = 1;
    int width = 0, height = 0, stride = 0;
    int sourceWidth = 0, sourceHeight = 0;
    const unsigned short* source = nullptr;
    unsigned int* output = nullptr;
};

SPanoramaJob g_Panorama;
bool g_bPanoramaPerPixel = false;

// Weight of the forward axis against the image-plane offsets: at zoom 1, b spans -1 .. 1 and a
// spans -0.5 .. 0.5 against 0.7.
constexpr float kFocal = 0.7f;

struct Ray {
    float x, y, z;
};

// The camera ray through view pixel (column, row); a grows downwards, b to the right.
inline Ray RayAt(const SPanoramaJob& j, float column, float row)
{
    // Rows map to -0.5 .. 0.5 and columns to -1 .. 1, and both are divided by zoom, so zoom 2
    // halves both offsets around the view centre.
    const float a = (row / float(j.height) - 0.5f) / j.zoom;
    const float b = (2.0f * column / float(j.width) - 1.0f) / j.zoom;
    const float sy = std::sin(j.yaw), cy = std::cos(j.yaw), sp = std::sin(j.pitch), cp = std::cos(j.pitch);
    // The ray is kFocal times the forward axis (-sy*cp, -sp, cy*cp), plus a along (sy*sp, -cp,
    // -cy*sp) and b along (cy, 0, sy). Example: with yaw -pi/2 and pitch 0, the centre pixel gives
    // (0.7, 0, 0), which ToPanorama places at u = sourceWidth / 2.
    return {sy * sp * a + cy * b - kFocal * sy * cp, -cp * a - kFocal * sp, -cy * sp * a + sy * b + kFocal * cy * cp};
}

// Longitude is atan2(z, x) divided by 2 pi, which gives u from 0 to sourceWidth. Latitude is
// asin(y / length) divided by pi, which gives v from 0 to sourceHeight. A zero ray lands at the
// image centre.
inline void ToPanorama(const SPanoramaJob& j, const Ray& d, float* u, float* v)
{
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The clamp stops rounding from pushing the ratio past ±1, where asin would return NaN.
    const float s = length > 0.0f ? std::clamp(d.y / length, -1.0f, 1.0f) : 0.0f;
    *u = float(j.sourceWidth) * (0.5f - std::atan2(d.z, d.x) * 0.15915494f);
    *v = float(j.sourceHeight) * (0.5f - std::asin(s) * 0.31830987f);
}

// Keeps only the high byte of each channel, packed as 0x00RRGGBB with a zero alpha byte.
inline unsigned int Pack(const unsigned short* p)
{
    return (unsigned(p[0] >> 8) << 16) | (unsigned(p[1] >> 8) << 8) | unsigned(p[2] >> 8);
}

inline unsigned short ToSample(float c) { return static_cast<unsigned short>(std::lrint(c * 65535.0f)); }

void RenderBlock(const SPanoramaJob& j, int x0, int y0, int x1, int y1, int n)
{
    // Corners of the whole block, also where the view's edge cuts it, so neighbouring blocks agree.
    float u[4], v[4];
    // Corners are in the order top-left, top-right, bottom-left, bottom-right, and the bilinear
    // step below depends on this order. They sit at x0 + n and y0 + n even when x1 or y1 clips the
    // block.
    const int cx[4] = {x0, x0 + n, x0, x0 + n}, cy[4] = {y0, y0, y0 + n, y0 + n};
    for (int k = 0; k < 4; ++k)
        ToPanorama(j, RayAt(j, float(cx[k]), float(cy[k])), &u[k], &v[k]);
    const float uMin = std::min({u[0], u[1], u[2], u[3]}), uMax = std::max({u[0], u[1], u[2], u[3]});
    const float vMin = std::min({v[0], v[1], v[2], v[3]}), vMax = std::max({v[0], v[1], v[2], v[3]});
    const float W = float(j.sourceWidth), H = float(j.sourceHeight);
    // The u spread test catches blocks across the seam, where u jumps between about 0 and
    // sourceWidth (corners at 10 and W - 10 spread W - 20). The v bounds send blocks near the
    // poles, where longitude changes fast, to the per-pixel path.
    const bool interpolate = !g_bPanoramaPerPixel && uMax - uMin < 0.5f * W && vMin > 0.05f * H && vMax < 0.95f * H;

    if (interpolate) {
        // Inside the block u and v are bilinear in the corners: per row the two edge values, then a fixed
        // step per pixel.
        const float inv = 1.0f / float(n);
        for (int y = y0; y < y1; ++y) {
            unsigned int* line = j.output + size_t(y) * size_t(j.stride);
            const float ty = float(y - y0) * inv;
            const float uLeft = u[0] + (u[2] - u[0]) * ty, uRight = u[1] + (u[3] - u[1]) * ty;
            const float vLeft = v[0] + (v[2] - v[0]) * ty, vRight = v[1] + (v[3] - v[1]) * ty;
            const float du = (uRight - uLeft) * inv, dv = (vRight - vLeft) * inv;
            for (int x = x0; x < x1; ++x) {
                const float k = float(x - x0);
                // atan2 reaches -pi at a corner, so u can reach the width: keep every read inside the image.
                const int column = std::clamp(int(uLeft + du * k), 0, j.sourceWidth - 1);
                const int row = std::clamp(int(vLeft + dv * k), 0, j.sourceHeight - 1);
                line[x] = Pack(j.source + (size_t(row) * size_t(j.sourceWidth) + size_t(column)) * 3);
            }
        }
        return;
    }
    for (int y = y0; y < y1; ++y) {
        unsigned int* line = j.output + size_t(y) * size_t(j.stride);
        for (int x = x0; x < x1; ++x) {
            float pu, pv;
            ToPanorama(j, RayAt(j, float(x), float(y)), &pu, &pv);
            const MP_Color3f c = MP_tex2D16intSeemless(pu, pv, j.sourceWidth, j.sourceHeight, j.source);
            // The sampler's 0..1 floats are turned back into 16-bit values so that Pack can take
            // the high byte.
            const unsigned short p[3] = {ToSample(c.r), ToSample(c.g), ToSample(c.b)};
            line[x] = Pack(p);
        }
    }
}

}  // namespace

void MP_UI_SetPanoramaPerPixel(bool perPixel) { g_bPanoramaPerPixel = perPixel; }

void MP_MT_CalcPanoramaSlice(TaskFuncParams params)
{
    const SPanoramaJob& j = g_Panorama;
    // Bands start on multiples of 32, so the blocks of every band fall on one global grid of n.
    const int n = j.width < 1600 ? 16 : 32;
    for (int y0 = params.start; y0 < params.end; y0 += n)
        for (int x0 = 0; x0 < j.width; x0 += n)
            RenderBlock(j, x0, y0, std::min(j.width, x0 + n), std::min(params.end, y0 + n), n);
}

void MP_UI_CalcPanoramaView(float yaw, float pitch, float zoom, int width, int height, int stride, int sourceWidth,
                            int sourceHeight, const unsigned short* source, unsigned int* output)
{
    if (!source || !output || width < 1 || height < 1 || stride < width || sourceWidth < 1 || sourceHeight < 1)
        return;
    g_Panorama = {yaw, pitch, zoom, width, height, stride, sourceWidth, sourceHeight, source, output};

    const int count = std::max(1, MP_UI_GetIdealThreadCount());
    int start = 0;
    for (int k = 1; k <= count; ++k) {
        // Band ends on the block grid (32 rows), so blocks never straddle two bands; the last band takes
        // whatever rows a height off the grid leaves.
        int end = std::min(height, int(double(k) * height / count));
        // Example: height 500 and four threads give raw ends 125, 250, 375 and 500, which round
        // down to 96, 224, 352 and 500.
        end = k == count ? height : end - end % 32;
        // A band is empty when the height is below 32 times the thread count. Empty bands are
        // skipped, and start never moves backwards.
        if (end > start) {
            TaskFuncParams task{};
            task.start = start;
            task.end = end;
            task.index = k - 1;
            MP_MT_StartTask(MP_MT_CalcPanoramaSlice, task);
        }
        start = std::max(start, end);
    }
    // Waiting means the output is complete on return and the job cannot be rewritten while slices
    // still read it.
    MP_MT_WaitForTasks();
}
