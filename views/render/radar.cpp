/*
 * Draws the post-processing dock's radar into ARGB32 buffers and registers the drawing routines
 * with the dock. MP_UI_DrawRadar samples a window of two RGB48 images, then halves the frame,
 * blends the centre column through CentreLine and may add dashes. MP_UI_ClearRadarDisplay paints
 * the background and the same centre column. Colours come from the interface's background and
 * highlight colours, read at each call.
 */
#include "radar.h"

#include "curve_preview.h"
#include "position_picker.h"
#include "post_processing_dock.h"
#include "mp_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Channel-wise colour from the stored highlight colour, each channel times factor / 100, at most 255.
unsigned int ScaledHighlight(int percent)
{
    // Example: a channel of 0x80 becomes 0xC0 at 150 percent and is capped at 255 at 300 percent.
    // Alpha is always 0xFF.
    const int c = MP_UI_GetHighlightColor(1);
    unsigned int out = 0xFF000000u;
    for (int shift : {16, 8, 0}) out |= unsigned(std::min(((c >> shift) & 0xFF) * percent / 100, 255)) << shift;
    return out;
}

// Each channel becomes half the pixel plus half the line colour, each halved separately, so 255
// and 255 give 254. Alpha becomes 0xFF.
void CentreLine(unsigned int* out, int width, int height, int stride)
{
    if (width <= 0) return;
    const unsigned int line = ScaledHighlight(150);
    for (int y = 0; y < height; ++y) {
        unsigned int& p = out[std::int64_t(y) * stride + width / 2];
        unsigned int v = 0xFF000000u;
        for (int shift : {16, 8, 0})
            v |= ((((p >> shift) & 0xFF) / 2) + (((line >> shift) & 0xFF) / 2)) << shift;
        p = v;
    }
}

// The shift moves each channel's low bit into the channel below it, and the mask drops those bits.
unsigned int Halved(unsigned int p) { return (p & 0xFF000000u) | ((p >> 1) & 0x007F7F7Fu); }

// The window's first source column: px - share * width, kept inside the source, or centred (rounded toward
// zero) when the source is narrower than the shown width.
int WindowStart(float p, float share, int shown, int source, int centreDivisor, int width)
{
    // Example: a source 100 wide under a window 200 wide starts at (100 - 200) / 2 = -50. Columns
    // -50 .. -1 and 100 .. 149 then fall outside the source and show as black with alpha 0x3F.
    if (source < shown) return (source - width) / centreDivisor;
    const float start = p - share * static_cast<float>(width);
    // Non-finite or far-out positions are clamped before the conversion; the result is the same.
    const int s = std::isnan(start) ? 0 : static_cast<int>(std::clamp(start, -1.0f, static_cast<float>(source)));
    // Example: with source 1000, shown 200 and position 950, the start is 850. It is clamped to
    // 800 so the window ends at the source's edge.
    return std::clamp(s, 0, source - shown);
}

}   // namespace

int MP_UI_ClearRadarDisplay(unsigned int* out, int width, int height, int stride)
{
    if (!out) return -2;
    const unsigned int background = 0xFF000000u | (unsigned(MP_UI_GetBackgroundColor()) & 0xFFFFFFu);
    for (int y = 0; y < height; ++y) std::fill_n(out + std::int64_t(y) * stride, std::max(width, 0), background);
    CentreLine(out, width, height, stride);
    return 0;
}

int MP_UI_DrawRadar(unsigned int* out, int width, int height, int stride, float x, float y, int sourceWidth,
                    int sourceHeight, const unsigned short* a, const unsigned short* b, int mode, int dashedFrame)
{
    if (!out || !a || !b) return -2;
    if (width <= 0 || height <= 0) return 0;
    const float px = static_cast<float>(sourceWidth) * x, py = static_cast<float>(sourceHeight) * y;
    const int half = width / 2;
    // In mode 0 the right half continues the same window from b. In mode 1 it restarts at x0, so
    // both halves show the same columns.
    if (mode == 0 || mode == 1) {
        const int x0 = mode == 0 ? WindowStart(px, 0.5f, width, sourceWidth, 2, width)
                                 : WindowStart(px, 0.25f, half, sourceWidth, 4, width);
        const int y0 = WindowStart(py, 0.5f, height, sourceHeight, 2, height);
        auto sample = [&](const unsigned short* image, int sx, int sy) -> unsigned int {
            if (sx < 0 || sy < 0 || sx >= sourceWidth || sy >= sourceHeight) return 0x3F000000u;
            const unsigned short* s = image + (std::int64_t(sy) * sourceWidth + sx) * 3;
            return 0xFF000000u | (unsigned(s[0] >> 8) << 16) | (unsigned(s[1] >> 8) << 8) | unsigned(s[2] >> 8);
        };
        for (int row = 0; row < height; ++row) {
            unsigned int* line = out + std::int64_t(row) * stride;
            for (int col = 0; col < half; ++col) line[col] = sample(a, x0 + col, y0 + row);
            for (int col = half; col < width; ++col)
                line[col] = sample(b, mode == 0 ? x0 + col : x0 + col - half, y0 + row);
        }
    }
    // Frame: the outer columns, then the outer rows (the corners are halved twice). Each keeps its alpha.
    for (int row = 0; row < height; ++row) {
        unsigned int* line = out + std::int64_t(row) * stride;
        line[0] = Halved(line[0]);
        if (width > 1) line[width - 1] = Halved(line[width - 1]);
    }
    for (int col = 0; col < width; ++col) {
        out[col] = Halved(out[col]);
        if (height > 1) out[std::int64_t(height - 1) * stride + col] = Halved(out[std::int64_t(height - 1) * stride + col]);
    }
    CentreLine(out, width, height, stride);
    if (dashedFrame) {
        const unsigned int dash = ScaledHighlight(300);
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col) {
                // Inside the 3-pixel border, pixels where bit 2 of col + row is clear form
                // diagonal runs of four dashed pixels and four gaps.
                const bool border = col < 3 || col >= width - 3 || row < 3 || row >= height - 3;
                if (border && ((col + row) & 4) == 0) out[std::int64_t(row) * stride + col] = dash;
            }
    }
    return 0;
}

void InstallDockRenderers()
{
    SetRadarRenderers(&MP_UI_DrawRadar, &MP_UI_ClearRadarDisplay);
    SetCurvePreviewRenderer(&MP_UI_RenderCurvePreview);
}
