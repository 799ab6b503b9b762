/*
 * Fits an RGB48 image, centred and with its aspect kept, into an ARGB32 target and fills the
 * margins with the interface background colour. With a geometry row, the picture can also be
 * darkened and overlaid with the opacity of the geometry sets. MP_UI_RenderThumbnail fills the
 * margins, stores its arguments in g_Job and the row in g_Params, and lets MP_calcGeometrySets
 * prepare those params. It then splits the fitted rows into bands and runs
 * MP_MT_RenderThumbnailSlice on each. The slices only read the two globals, so the caller waits
 * for every band before returning, and only one render may run at a time.
 */
#include "thumbnail_render.h"

#include "geometry_sets.h"
#include "mp_params.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "sampling.h"

#include <algorithm>
#include <cstring>

namespace {

// The arguments of the running render; the slices only read them.
struct SThumbnailJob {
    // Rows of `width` pixels; a slice writes only columns [x0, x1) of rows [y0, y1).
    unsigned int* destination = nullptr;
    int width = 0;
    const unsigned short* source = nullptr;
    int sourceWidth = 0;
    int sourceHeight = 0;
    // Fitted rectangle in target pixels, right and bottom exclusive.
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    // True whenever a geometry row pointer was passed, even with a row length of 0.
    bool overlay = false;
    int strength = 0;   // 0..256
};

SThumbnailJob g_Job;
MP_Params g_Params;

}  // namespace

// Example: a 100x100 source in a 200x100 target gives fw = 100 <= 200, so l = 50 and r = 150,
// which become the fractions 0.25, 0, 0.75, 1.
int MP_UI_CalcFitRectF(int targetWidth, int targetHeight, int sourceWidth, int sourceHeight, float* left,
                       float* top, float* right, float* bottom)
{
    float l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
    const bool valid = targetWidth >= 1 && targetHeight >= 1 && sourceWidth >= 1 && sourceHeight >= 1;
    if (valid) {
        const float w = float(targetWidth);
        const float h = float(targetHeight);
        const float fw = float(sourceWidth) * h / float(sourceHeight);
        if (fw <= w) {
            l = std::max(0.0f, (w - fw) / 2.0f);
            r = fw + l;
            t = 0.0f;
            b = h;
        } else {
            // Example: a 400x100 source in a 200x100 target gives fh = 50, so t = 25 and b = 75,
            // which become the fractions 0, 0.25, 1, 0.75.
            const float fh = float(sourceHeight) * w / float(sourceWidth);
            t = (h - fh) / 2.0f;
            b = fh + t;
            l = 0.0f;
            r = w;
        }
        r = std::max(0.0f, r);
        t = std::max(0.0f, t);
        b = std::max(0.0f, b);
        l = std::min(l, w) / w;
        t = std::min(t, h) / h;
        r = std::min(r, w) / w;
        b = std::min(b, h) / h;
    }
    if (left) *left = l;
    if (top) *top = t;
    if (right) *right = r;
    if (bottom) *bottom = b;
    return valid ? 1 : 0;
}

void MP_MT_RenderThumbnailSlice(TaskFuncParams params)
{
    const SThumbnailJob& job = g_Job;
    const int u = job.x1 - job.x0;
    const int v = job.y1 - job.y0;
    // The steps divide the source by the fitted size plus one, so the last column samples at (u -
    // 1) * sx.
    const float sx = float(job.sourceWidth) / float(u + 1);
    const float sy = float(job.sourceHeight) / float(v + 1);
    const int s = job.strength;
    // The set veil is computed only when the params' geometry_needed flag is non-zero; otherwise
    // the overlay path just darkens.
    const bool withSets = job.overlay && params.params->geometry_needed != 0;
    for (int y = params.start; y < params.end; ++y) {
        unsigned int* line = job.destination + size_t(y) * size_t(job.width);
        const float fy = float(y - job.y0) * sy;
        for (int x = job.x0; x < job.x1; ++x) {
            int r = 0, g = 0, b = 0;
            MP_tex2D16intBilinearRGB(float(x - job.x0) * sx, fy, job.sourceWidth, job.sourceHeight, job.source,
                                     &r, &g, &b);
            if (!job.overlay) {
                r >>= 8;
                g >>= 8;
                b >>= 8;
            } else if (!withSets) {
                // Shifting by 17 instead of 8 halves the result as well, so even at strength 0 a
                // full channel of 65535 gives 127.
                r = ((256 - s) * r) >> 17;
                g = ((256 - s) * g) >> 17;
                b = ((256 - s) * b) >> 17;
            } else {
                // Opacity of the sets at this pixel, in fitted coordinates, scaled to the 16-bit
                // range so it can be mixed like a channel.
                const float opacity = MP_calcGeometryMethodOpacity(x - job.x0, y - job.y0, u, v, 0, params.params);
                const int o = int(65535.0f * opacity);
                // Weighted mix of veil and picture with weight s/256, then reduced to 8 bits and
                // halved: s = 256 with full opacity gives 127.
                r = (s * o + (256 - s) * r) >> 17;
                g = (s * o + (256 - s) * g) >> 17;
                b = (s * o + (256 - s) * b) >> 17;
            }
            line[x] = 0xFF000000u | (unsigned(r) << 16) | (unsigned(g) << 8) | unsigned(b);
        }
    }
}

int MP_UI_RenderThumbnail(int width, int height, unsigned int* destination, int sourceWidth, int sourceHeight,
                          const unsigned short* source, const float* overlayRow, int rowLength, float strength)
{
    // While an engine calculation runs, nothing is drawn and 0 is returned, so the caller keeps
    // its old picture.
    if (MP_UI_GetCalculationRunning() || !destination || !source)
        return 0;
    if (width < 1 || height < 1 || sourceWidth < 1 || sourceHeight < 1)
        return 0;

    // Truncated fitted sizes. Example: width 200, height 100 and a 400x100 source give fw = 400 >
    // 200, so fh = 50, y0 = 25 and y1 = 75.
    const int fw = int(float(height) * float(sourceWidth) / float(sourceHeight));
    const int fh = int(float(width) * float(sourceHeight) / float(sourceWidth));
    int x0, x1, y0, y1;
    if (fw <= width) {
        x0 = (width - fw) / 2;
        x1 = x0 + fw;
        y0 = 0;
        y1 = height;
    } else {
        x0 = 0;
        x1 = width;
        y0 = (height - fh) / 2;
        y1 = y0 + fh;
    }
    x0 = std::clamp(x0, 0, width);
    x1 = std::clamp(x1, 0, width);
    y0 = std::clamp(y0, 0, height);
    y1 = std::clamp(y1, 0, height);

    // Only the low 24 bits of the interface colour are used, with an opaque alpha.
    const unsigned int background = 0xFF000000u | (unsigned(MP_UI_GetBackgroundColor()) & 0xFFFFFFu);
    for (int y = 0; y < height; ++y) {
        unsigned int* line = destination + size_t(y) * size_t(width);
        if (y < y0 || y >= y1) {
            std::fill(line, line + width, background);
            continue;
        }
        // Inside the fitted rows only the left and right margins are filled; the slices write the
        // columns between them.
        std::fill(line, line + x0, background);
        std::fill(line + x1, line + width, background);
    }

    // The params are cleared on every call, so sets from an earlier render never carry over. At
    // most MP_MAX_PARAMETERSETS floats of the row are copied.
    std::memset(&g_Params, 0, sizeof(g_Params));
    if (overlayRow && rowLength > 0)
        std::memcpy(g_Params.p[0], overlayRow, sizeof(float) * size_t(std::min(rowLength, MP_MAX_PARAMETERSETS)));
    g_Job.destination = destination;
    g_Job.width = width;
    g_Job.source = source;
    g_Job.sourceWidth = sourceWidth;
    g_Job.sourceHeight = sourceHeight;
    g_Job.x0 = x0;
    g_Job.x1 = x1;
    g_Job.y0 = y0;
    g_Job.y1 = y1;
    g_Job.overlay = overlayRow != nullptr;
    // Example: strength 0.5 gives 128; values outside 0..1 are clamped first.
    g_Job.strength = int(std::clamp(strength, 0.0f, 1.0f) * 256.0f);
    MP_calcGeometrySets(x1 - x0, y1 - y0, 0, &g_Params);

    const int rows = y1 - y0;
    const int count = std::max(1, MP_UI_GetIdealThreadCount());
    // Band k ends at y0 + k * rows / count. With 5 rows and 8 threads the ends are 0, 1, 1, 2, 3,
    // 3, 4, 5 past y0, and the empty bands are skipped.
    int start = y0;
    for (int k = 1; k <= count; ++k) {
        const int end = std::min(y1, y0 + int(double(k) * rows / count));
        if (end > start) {
            TaskFuncParams task{};
            task.start = start;
            task.end = end;
            task.index = k - 1;
            task.params = &g_Params;
            MP_MT_StartTask(MP_MT_RenderThumbnailSlice, task);
        }
        start = std::max(start, end);
    }
    // The slices read g_Job and g_Params and write the caller's buffer, so the call must not
    // return before they finish.
    MP_MT_WaitForTasks();
    return 1;
}
