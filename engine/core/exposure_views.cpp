/*
 * Draws small ARGB diagnostic pictures into buffers the caller owns: a histogram graph of an RGB48
 * image and a grey preview of a plane with its detail plane. The graph clears its area, dots a
 * grid, bins subsampled pixels per channel and for luminance, optionally smooths and accumulates
 * the bins, and scales them by the tallest shown interior bin. It then fills shaded areas column
 * by column, draws the curves with the line routine and dots the grid again on top. The grey
 * preview is a nearest-sample zoom whose columns step in fixed point with 14 fractional bits.
 */
#include "exposure_views.h"

#include "kernel_widths.h"
#include "mp_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace {

constexpr unsigned int kGraphBackground = 0xFF202020u;
constexpr unsigned int kGridDot = 0xFF606060u;

// Grid dots: every second pixel of the chosen rows, every second row of the chosen columns. A graph
// lower or narrower than 5 has no grid step; then only the border rows (or columns) are candidates.
void drawGrid(unsigned int* out, int stride, int w, int h, int allGridLines)
{
    // Only the value 1 turns on the inner lines; 2 or -1 count as off.
    const bool all = allGridLines == 1;
    auto drawRow = [&](int y) {
        for (int x = 0; x < w; x += 2) out[static_cast<std::int64_t>(y) * stride + x] = kGridDot;
    };
    auto drawColumn = [&](int x) {
        for (int y = 0; y < h; y += 2) out[static_cast<std::int64_t>(y) * stride + x] = kGridDot;
    };
    // Rows step up from the bottom: for h = 100 the candidate rows are 99, 79, 59, 39 and 19.
    const int g = h / 5;
    if (g > 0) {
        for (int y = h - 1; y >= 0; y -= g)
            if (all || y == h - 1 || y == 0) drawRow(y);
    } else {
        drawRow(h - 1);
        drawRow(0);
    }
    // Columns step right from the left edge: for w = 100 they are 0, 20, 40, 60 and 80.
    const int s = w / 5;
    if (s > 0) {
        for (int x = 0; x < w; x += s)
            if (all || x == w - 1 || x == 0) drawColumn(x);
    } else {
        drawColumn(0);
        drawColumn(w - 1);
    }
}

inline unsigned int clampByte(int v) { return static_cast<unsigned int>(std::clamp(v, 0, 255)); }

}  // namespace

int MP_UI_DrawLineARGB(unsigned int* out, int stride, int width, int height, float x0, float y0, float x1, float y1,
                       int red, int green, int blue)
{
    if (!out) return -2;
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    float length = std::sqrt(dx * dx + dy * dy);
    // A zero or NaN length becomes 1, so the division is defined; a line whose ends coincide then
    // plots its start point once.
    if (!(length > 0.0f)) length = 1.0f;
    const float ux = dx / length;
    const float uy = dy / length;
    // The point count is the length truncated and capped at the height: a length of 3.7 gives 3
    // points, and a negative height gives none.
    const int steps = static_cast<int>(std::min(length, static_cast<float>(std::max(height, 0))));
    const unsigned int colour = 0xFF000000u | clampByte(red) << 16 | clampByte(green) << 8 | clampByte(blue);
    for (int k = 0; k < steps; ++k) {
        const float px = x0 + (static_cast<float>(k) + 0.5f) * ux;
        const float py = y0 + (static_cast<float>(k) + 0.5f) * uy;
        // Truncation towards zero, tested in floats first so that far-away points never overflow an int.
        if (!(px > -1.0f && px < static_cast<float>(width) && py > -1.0f && py < static_cast<float>(height)))
            continue;
        // Coordinates between -1 and 0 truncate to 0, so such points land in the first row or
        // column.
        const int ix = static_cast<int>(px);
        const int iy = static_cast<int>(py);
        out[static_cast<std::int64_t>(iy) * stride + ix] = colour;
    }
    return 0;
}

int MP_UI_DrawGraph(const unsigned short* image, unsigned int* out, int stride, int imageWidth, int imageHeight,
                    int graphWidth, int graphHeight, int showLuminance, int showRed, int showGreen, int showBlue,
                    int cumulative, int allGridLines)
{
    const int w = graphWidth;
    const int h = graphHeight;
    if (!out || w <= 0 || h <= 0) return -2;

    for (int y = 0; y < h; ++y) std::fill_n(out + static_cast<std::int64_t>(y) * stride, w, kGraphBackground);
    drawGrid(out, stride, w, h, allGridLines);
    if (!image) return -2;

    // Smoothing radius grows with width: none below 50, 1 for widths 50 to 299, 2 for 300 to 449.
    const int radius = w < 50 ? 0 : std::max(1, w / 150);

    // Counters are 64-bit: smoothing multiplies by 64 and the cumulative form sums every bin.
    enum { kRed, kGreen, kBlue, kLum, kWork, kArrays };
    // Five arrays of w + 1 counters: four histograms and a scratch array for smoothing.
    std::vector<std::int64_t> hist[kArrays];
    try {
        for (auto& a : hist) a.assign(static_cast<std::size_t>(w) + 1, 0);
    } catch (const std::bad_alloc&) {
        // Background and grid are already drawn when this failure is returned.
        return -1;
    }

    float wr = 0.0f, wg = 0.0f, wb = 0.0f;
    MP_UI_GetLuminanceWeights(&wr, &wg, &wb);
    // Sampling steps are at least 4: a 6000-pixel-wide image is sampled every 40th pixel.
    const int sx = std::max(4, imageWidth / 150);
    const int sy = std::max(4, imageHeight / 150);
    auto clampBin = [w](std::int64_t bin) { return static_cast<std::size_t>(std::clamp<std::int64_t>(bin, 0, w - 1)); };
    // Narrower graphs bin in integers, bin = (w * sample) >> 16: for w = 300, 65535 falls in bin
    // 299 and 32768 in bin 150. Wider graphs use floats.
    if (w < 16384) {
        // Weights become fixed point with 8 fractional bits, truncated: a weight of 0.299 gives
        // 76.
        const std::int64_t ir = static_cast<std::int64_t>(wr * 256.0f);
        const std::int64_t ig = static_cast<std::int64_t>(wg * 256.0f);
        const std::int64_t ib = static_cast<std::int64_t>(wb * 256.0f);
        for (int y = 0; y < imageHeight; y += sy) {
            const unsigned short* row = image + static_cast<std::int64_t>(y) * imageWidth * 3;
            for (int x = 0; x < imageWidth; x += sx) {
                const std::int64_t r = row[3 * x], g = row[3 * x + 1], b = row[3 * x + 2];
                ++hist[kRed][clampBin((w * r) >> 16)];
                ++hist[kGreen][clampBin((w * g) >> 16)];
                ++hist[kBlue][clampBin((w * b) >> 16)];
                // Arithmetic shifts: negative weights give negative sums, which the clamp catches.
                ++hist[kLum][clampBin((w * ((ir * r + ig * g + ib * b) >> 8)) >> 16)];
            }
        }
    } else {
        const float fw = static_cast<float>(w);
        for (int y = 0; y < imageHeight; y += sy) {
            const unsigned short* row = image + static_cast<std::int64_t>(y) * imageWidth * 3;
            for (int x = 0; x < imageWidth; x += sx) {
                // Dividing by 65536 keeps 65535 below 1, so the top sample stays below bin w, as
                // on the integer path.
                const float r = row[3 * x] / 65536.0f, g = row[3 * x + 1] / 65536.0f, b = row[3 * x + 2] / 65536.0f;
                ++hist[kRed][clampBin(static_cast<std::int64_t>(r * fw))];
                ++hist[kGreen][clampBin(static_cast<std::int64_t>(g * fw))];
                ++hist[kBlue][clampBin(static_cast<std::int64_t>(b * fw))];
                ++hist[kLum][clampBin(static_cast<std::int64_t>((r * wr + g * wg + b * wb) * fw))];
            }
        }
    }

    // Box filter of width 2 * radius + 1 with the edge bins repeated; counts are multiplied by 64
    // first so the division keeps fractions: bins 1, 0, 0 with radius 1 give 64 / 3 = 21 in the
    // middle.
    if (radius >= 1) {
        auto& work = hist[kWork];
        for (int c = kRed; c <= kLum; ++c) {
            auto& a = hist[c];
            for (int i = 0; i < w; ++i) {
                std::int64_t sum = 0;
                for (int j = -radius; j <= radius; ++j) sum += 64 * a[static_cast<std::size_t>(std::clamp(i + j, 0, w - 1))];
                work[static_cast<std::size_t>(i)] = sum / (2 * radius + 1);
            }
            // Results go through the scratch array, so each output reads only unsmoothed
            // neighbours.
            std::copy_n(work.begin(), w, a.begin());
        }
    }

    // Each bin adds the already accumulated bin to its left, so the counts become a running total.
    if (cumulative) {
        for (int c = kRed; c <= kLum; ++c)
            for (int i = 0; i < w; ++i) hist[c][static_cast<std::size_t>(i)] += hist[c][static_cast<std::size_t>(std::max(i - 1, 0))];
    }

    const bool shown[4] = {showRed != 0, showGreen != 0, showBlue != 0, showLuminance != 0};
    // The columns near both ends are left out of the scale, so the smoothing edges do not set it.
    std::int64_t scale = 1;
    {
        // For w = 300 and radius 2 the scale comes from bins 3 to 296. Narrow graphs collapse to a
        // single bin. Starting the scale at 1 keeps an empty histogram from dividing by zero.
        int first = radius + 1;
        int last = w - radius - 2;
        if (last < first) last = first;
        last = std::min(last, w - 1);
        for (int c = kRed; c <= kLum; ++c)
            if (shown[c])
                for (int i = first; i <= last; ++i) scale = std::max(scale, hist[c][static_cast<std::size_t>(i)]);
    }
    const double cScale = static_cast<double>(scale);

    for (int i = 0; i < w; ++i) {
        int top[4];
        for (int c = kRed; c <= kLum; ++c)
            top[c] = shown[c] ? h - static_cast<int>(static_cast<double>(hist[c][static_cast<std::size_t>(i)]) / cScale * h) : h;
        // Shade rises from 0 at the left edge to 254 at the right edge for w = 300.
        const int shade = static_cast<int>(static_cast<double>(i) / w * 255.0);
        int lumTop = std::max(top[kLum], 0);
        int first = std::clamp(std::min({top[kRed], top[kGreen], top[kBlue], top[kLum]}), 0, h);
        // Colour areas are painted only above the luminance top; below it the column is
        // overwritten with the grey shade, so the luminance area covers the channels beneath it. A
        // hidden luminance leaves lumTop at h, so no grey is drawn.
        for (int y = first; y < lumTop; ++y) {
            unsigned int& p = out[static_cast<std::int64_t>(y) * stride + i];
            int r = static_cast<int>(p >> 16 & 0xFF), g = static_cast<int>(p >> 8 & 0xFF), b = static_cast<int>(p & 0xFF);
            // Each component is brightened only inside its own channel's area: a background
            // component of 32 with shade 100 becomes 132.
            if (y >= top[kRed]) r = std::min(255, r + shade);
            if (y >= top[kGreen]) g = std::min(255, g + shade);
            if (y >= top[kBlue]) b = std::min(255, b + shade);
            p = 0xFF000000u | static_cast<unsigned int>(r) << 16 | static_cast<unsigned int>(g) << 8 | static_cast<unsigned int>(b);
        }
        const unsigned int grey = 0xFF000000u + static_cast<unsigned int>(shade) * 0x010101u;
        for (int y = lumTop; y < h; ++y) out[static_cast<std::int64_t>(y) * stride + i] = grey;
    }

    static const int kCurve[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    auto curveY = [&](int c, int k) {
        // The 0.9 is subtracted before truncation: for h = 100 a bin equal to the scale gives 100
        // - 99 = 1, and an empty bin gives 100, outside the drawing area.
        return static_cast<float>(h - static_cast<int>(static_cast<double>(hist[c][static_cast<std::size_t>(k)]) / cScale * h - 0.9));
    };
    // Each pair of neighbouring columns gets red, green, blue, then luminance, so white lies on
    // top there.
    for (int i = 0; i + 1 < w; ++i)
        for (int c = kRed; c <= kLum; ++c)
            if (shown[c])
                MP_UI_DrawLineARGB(out, stride, w, h, static_cast<float>(i), curveY(c, i), static_cast<float>(i + 1),
                                   curveY(c, i + 1), kCurve[c][0], kCurve[c][1], kCurve[c][2]);

    // Dots the grid again so it stays visible over the areas and curves.
    drawGrid(out, stride, w, h, allGridLines);
    return 0;
}

void MP_UI_RenderGreyPreview(int outWidth, int outHeight, int outStride, int sourceWidth, int sourceHeight, float x0,
                             float y0, float x1, float y1, const unsigned short* plane, const short* detail,
                             unsigned int* out)
{
    if (!plane || !detail || !out || outWidth <= 0 || outHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
    // For x0 = 10, x1 = 20 and outWidth = 40, step = 4096, so output column j reads source column
    // 10 + j / 4.
    const std::int64_t startX = static_cast<std::int64_t>(x0 * 16384.0f);
    const std::int64_t step = static_cast<std::int64_t>((x1 - x0) / static_cast<float>(outWidth) * 16384.0f);
    for (int i = 0; i < outHeight; ++i) {
        const int row = std::clamp(static_cast<int>(y0 + static_cast<float>(i) * (y1 - y0) / static_cast<float>(outHeight)), 0, sourceHeight - 1);
        const std::int64_t base = static_cast<std::int64_t>(row) * sourceWidth;
        unsigned int* line = out + static_cast<std::int64_t>(i) * outStride;
        for (int j = 0; j < outWidth; ++j) {
            // The clamp keeps a rectangle reaching past the plane on its edge columns.
            const std::int64_t column = std::clamp<std::int64_t>((startX + j * step) >> 14, 0, sourceWidth - 1);
            const int p = plane[base + column];
            const int d = detail[base + column];
            // The signed detail d is shifted to table index d + 32768; the table value is doubled,
            // added to the plane value and shifted to 8 bits. With a zero table entry, p = 32768
            // gives grey 128.
            const int v = std::clamp((p + 2 * static_cast<int>(MP_SignedPowTable[d + 32768])) >> 8, 0, 255);
            line[j] = 0xFF000000u + static_cast<unsigned int>(v) * 0x010101u;
        }
    }
}
