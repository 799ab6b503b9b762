#include "crop_view.h"

#include "mp_state.h"
#include "mp_tasks.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// The call's values, read by the row bands.
struct MP_CropViewContext : MP_WorkContext {
    int fitLeft, fitTop, fitRight, fitBottom;   // right and bottom exclusive
    int selLeft, selRight, selTop, selBottom;   // a pixel is inside only strictly between these
    int fitWidth, fitHeight;
    int imageWidth, imageHeight;
    int bufferWidth;
    const unsigned short* image;
    unsigned int* buffer;
    const int* columns;   // per fit column: offset of its source pixel's first channel in a source row
    unsigned int background;
};

// Source columns are the same on every row: computed once per render, read by every band.
std::vector<int> g_cropViewColumns;

MP_CropViewContext g_cropViewContext;

// Half away from zero, then truncation.
inline int roundHalfAway(float x)
{
    return static_cast<int>(x >= 0.0f ? x + 0.5f : x - 0.5f);
}

void MP_MT_RenderCropViewRows(TaskFuncParams p)
{
    const MP_CropViewContext& c = *static_cast<const MP_CropViewContext*>(p.context);
    if (c.fitHeight <= 0 || p.start >= p.end) return;   // a fit 0 columns wide still fills its rows
    const float fh = static_cast<float>(c.fitHeight);
    for (int y = p.start; y < p.end; ++y) {
        const int sy = std::min(c.imageHeight - 1,
                                static_cast<int>(static_cast<float>(y - c.fitTop) / fh * c.imageHeight));
        const unsigned short* src = c.image + std::size_t(sy) * c.imageWidth * 3;
        unsigned int* dst = c.buffer + std::size_t(y) * c.bufferWidth;
        const bool rowInside = c.selTop < y && y < c.selBottom;
        // The letterbox columns of this row; rows above and below the fit are filled by the caller.
        std::fill(dst, dst + c.fitLeft, c.background);
        std::fill(dst + c.fitRight, dst + c.bufferWidth, c.background);
        for (int x = c.fitLeft; x < c.fitRight; ++x) {
            const unsigned short* px = src + c.columns[x - c.fitLeft];
            const unsigned int r = px[0] >> 8, g = px[1] >> 8, b = px[2] >> 8;
            if (rowInside && c.selLeft < x && x < c.selRight) {
                dst[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
            } else {
                // Half the luminance lifted by 16: the dimmed area stays readable from 16 to 143.
                const unsigned int v = (((b + 2 * g + r) >> 2) + 32) >> 1;
                dst[x] = 0xFF000000u | (v << 16) | (v << 8) | v;
            }
        }
    }
}

inline void setOutput(float* out, float value)
{
    if (out) *out = value;
}

}  // namespace

int MP_UI_RenderCropViewBands(int bufferWidth, int bufferHeight, unsigned int* buffer, int imageWidth,
                              int imageHeight, const unsigned short* image, float left, float top, float right,
                              float bottom, float* outLeft, float* outTop, float* outRight, float* outBottom,
                              int bands)
{
    // A size below 1 would divide by zero in the fit and the outputs: treated like a missing buffer.
    if (!buffer || !image || bufferWidth < 1 || bufferHeight < 1 || imageWidth < 1 || imageHeight < 1) {
        setOutput(outLeft, -1.0f);
        setOutput(outTop, -1.0f);
        setOutput(outRight, -1.0f);
        setOutput(outBottom, -1.0f);
        return 0;
    }
    const bool measureOnly = outLeft && outTop && outRight;

    const float bw = static_cast<float>(bufferWidth), bh = static_cast<float>(bufferHeight);
    const float iw = static_cast<float>(imageWidth), ih = static_cast<float>(imageHeight);
    const int fitW = static_cast<int>(iw * bh / ih);
    const int fitH = static_cast<int>(ih * bw / iw);
    int fl, ft, fr, fb;
    if (fitW <= bufferWidth) {
        fl = (bufferWidth - fitW) / 2;
        fr = fl + fitW;
        ft = 0;
        fb = bufferHeight;
    } else {
        ft = (bufferHeight - fitH) / 2;
        fb = ft + fitH;
        fl = 0;
        fr = bufferWidth;
    }
    fl = std::clamp(fl, 0, bufferWidth);
    fr = std::clamp(fr, 0, bufferWidth);
    ft = std::clamp(ft, 0, bufferHeight);
    fb = std::clamp(fb, 0, bufferHeight);
    const int W = fr - fl, H = fb - ft;

    auto writeOutputs = [&] {
        setOutput(outLeft, fl / bw);
        setOutput(outTop, ft / bh);
        setOutput(outRight, fr / bw);
        setOutput(outBottom, fb / bh);
    };
    if (measureOnly) {
        writeOutputs();
        return 1;
    }

    // Rows above and below the fit are background only; the bands fill the side columns of their rows.
    const unsigned int background = 0xFF000000u | (static_cast<unsigned int>(MP_UI_GetBackgroundColor()) & 0xFFFFFFu);
    std::fill(buffer, buffer + std::size_t(bufferWidth) * ft, background);
    std::fill(buffer + std::size_t(bufferWidth) * fb, buffer + std::size_t(bufferWidth) * bufferHeight, background);

    MP_CropViewContext& c = g_cropViewContext;
    c.background = background;
    c.width = bufferWidth;
    c.height = bufferHeight;
    c.kernelRadius = 0;
    c.kernelTableFactor = 0.0f;
    c.fitLeft = fl;
    c.fitTop = ft;
    c.fitRight = fr;
    c.fitBottom = fb;
    // The -1 and +1 keep the selection's outermost pixels on the dimmed side when it reaches past the middle.
    c.selLeft = fl + roundHalfAway(static_cast<float>(W - 1) * left) - (left >= 0.5f ? 1 : 0);
    c.selTop = ft + roundHalfAway(static_cast<float>(H - 1) * top) - (top >= 0.5f ? 1 : 0);
    c.selRight = fl + roundHalfAway(static_cast<float>(W - 1) * right) + (right <= 0.5f ? 1 : 0);
    c.selBottom = ft + roundHalfAway(static_cast<float>(H - 1) * bottom) + (bottom <= 0.5f ? 1 : 0);
    c.fitWidth = W;
    c.fitHeight = H;
    c.imageWidth = imageWidth;
    c.imageHeight = imageHeight;
    c.bufferWidth = bufferWidth;
    c.image = image;
    c.buffer = buffer;
    g_cropViewColumns.resize(static_cast<std::size_t>(std::max(0, W)));
    for (int i = 0; i < W; ++i) {
        const int sx = std::min(imageWidth - 1, static_cast<int>(static_cast<float>(i) / static_cast<float>(W) * iw));
        g_cropViewColumns[static_cast<std::size_t>(i)] = sx * 3;
    }
    c.columns = g_cropViewColumns.data();

    const int n = std::max(1, bands);
    TaskFuncParams block{};
    block.context = &c;
    int start = ft;
    for (int k = 0; k < n; ++k) {
        const int end = std::min(fb, ft + static_cast<int>(static_cast<float>(k + 1) * H / n));
        if (end > start) {
            block.start = start;
            block.end = end;
            block.index = k;
            MP_MT_StartTask(MP_MT_RenderCropViewRows, block);
            start = end;
        }
    }
    MP_MT_WaitForTasks();

    writeOutputs();
    return 1;
}

int MP_UI_RenderCropView(int bufferWidth, int bufferHeight, unsigned int* buffer, int imageWidth, int imageHeight,
                         const unsigned short* image, float left, float top, float right, float bottom,
                         float* outLeft, float* outTop, float* outRight, float* outBottom)
{
    return MP_UI_RenderCropViewBands(bufferWidth, bufferHeight, buffer, imageWidth, imageHeight, image, left, top,
                                     right, bottom, outLeft, outTop, outRight, outBottom, MP_UI_GetIdealThreadCount());
}
