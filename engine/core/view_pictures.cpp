/*
 * Paints small controls into 32-bit ARGB buffers whose rows are stride pixels apart: grey columns
 * rising along a power curve, a Kelvin colour strip with a marker, a hue field with a boxed
 * selection, and a magnifier grid. MP_StyleFieldColor serves both the field painter and
 * MP_UI_FindStyleColorPosition, so a colour found by the search lies where the field draws it.
 */
#include "view_pictures.h"

#include "mp_sample.h"
#include "white_balance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr unsigned int kBarBackground = 0xFF2E2E2Eu;

unsigned int Argb(float r, float g, float b)
{
    return 0xFF000000u | (unsigned(MP_FloatToByte(r)) << 16) | (unsigned(MP_FloatToByte(g)) << 8) |
           unsigned(MP_FloatToByte(b));
}

// The sector boundaries red, yellow, green, cyan, blue, magenta, red, in 1/256.
constexpr float kStyleRed[7] = {100, 100, 54, 54, 54, 100, 100};
constexpr float kStyleGreen[7] = {54, 100, 100, 100, 54, 54, 54};
constexpr float kStyleBlue[7] = {54, 54, 54, 100, 100, 100, 54};

}   // namespace

int MP_UI_DrawOptimizeBar(unsigned int* out, int width, int height, int stride, float power)
{
    if (!out) return -2;
    for (int y = 0; y < height; ++y) std::fill_n(out + std::int64_t(y) * stride, std::max(width, 0), kBarBackground);
    for (int i = 0; i < width; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(width);
        // E.g. height 50, power 2, column 50 of 100: u = 0.5, top = 50 * 0.75 = 37.5, so rows 37
        // to 49 become grey 127; column 0 has top = height for positive power and keeps the
        // background.
        const float top = static_cast<float>(height) * (1.0f - std::pow(u, power));
        // A top that is not a number or lies outside the bar leaves the column (or the part above 0) alone.
        if (!(top < static_cast<float>(height))) continue;
        const int a = top > 0.0f ? static_cast<int>(top) : 0;
        const unsigned int grey = static_cast<unsigned int>(u * 255.0f);
        for (int y = a; y < height; ++y) out[std::int64_t(y) * stride + i] = 0xFF000000u + grey * 0x010101u;
    }
    return 0;
}

float MP_UI_DrawWhiteBalanceBar(unsigned int* out, int width, int height, int stride, float minimumKelvin,
                                float maximumKelvin, float position)
{
    if (!out) return -2.0f;
    int marker = -100;   // far enough left that no marker column lands in the area
    // A negative or non-finite position, or no width, keeps the marker off the strip; a position
    // of 1 or more pins it to the last column.
    if (std::isfinite(position) && position >= 0.0f && width > 0) {
        const float m = static_cast<float>(width) * position;
        marker = m >= static_cast<float>(width) ? width - 1 : static_cast<int>(m);
    }
    for (int j = 0; j < width; ++j) {
        const float t = minimumKelvin + (static_cast<float>(j) / static_cast<float>(width)) * (maximumKelvin - minimumKelvin);
        float c[3];
        MP_KelvinToRGB(t, &c[0], &c[1], &c[2]);
        // E.g. width 200, position 0.25: marker at column 50 is inverted, columns 48 and 49 move
        // halfway toward 0.7, columns 51 and 52 halfway toward 0.3.
        const int d = j - marker;
        for (float& v : c) {
            if (d == 0) v = 1.0f - v;
            else if (d == -2 || d == -1) v = (v + 0.7f) / 2.0f;
            else if (d == 1 || d == 2) v = (v + 0.3f) / 2.0f;
        }
        const unsigned int pixel = Argb(c[0], c[1], c[2]);
        for (int y = 0; y < height; ++y) out[std::int64_t(y) * stride + j] = pixel;
    }
    return minimumKelvin + position * (maximumKelvin - minimumKelvin);
}

void MP_StyleFieldColor(int x, int y, int width, int height, int bright, float* r, float* g, float* b)
{
    // E.g. x = width / 4 gives u = 1.5, sector 1, h = 0.5, so red at row 0 is (54 * 0.5 + 100 *
    // 0.5) / 256 = 77 / 256; the clamp keeps x = width in sector 5 with h = 1.
    const float u = 6.0f * static_cast<float>(x) / static_cast<float>(width);
    const int a = std::clamp(static_cast<int>(u), 0, 5);
    const float h = u - static_cast<float>(a);
    const float v = static_cast<float>(y) / static_cast<float>(height);
    const float scale = bright ? 1.9f : 1.0f;
    auto channel = [&](const float* t) {
        return ((t[a + 1] * h + t[a] * (1.0f - h)) / 256.0f * (1.0f - v) + 0.4f * v) * scale;
    };
    *r = channel(kStyleRed);
    *g = channel(kStyleGreen);
    *b = channel(kStyleBlue);
}

int MP_UI_DrawStyleColorField(unsigned int* out, int width, int height, int stride, float x, float y, int bright)
{
    constexpr int kNoSelection = 0x5F5F5F;
    if (!out || width <= 0 || height <= 0) return kNoSelection;
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            float r, g, b;
            MP_StyleFieldColor(j, i, width, height, bright, &r, &g, &b);
            out[std::int64_t(i) * stride + j] = Argb(r, g, b);
        }
    // The cell is the truncated product; a product in (-1, width) truncates into the field.
    const float cx = static_cast<float>(width) * x, cy = static_cast<float>(height) * y;
    if (!(cx > -1.0f && cx < static_cast<float>(width) && cy > -1.0f && cy < static_cast<float>(height)))
        return kNoSelection;
    const int sx = static_cast<int>(cx), sy = static_cast<int>(cy);
    // The colour is read before the box overwrites that pixel; masking drops alpha so it returns
    // as plain RGB like kNoSelection.
    const int selected = static_cast<int>(out[std::int64_t(sy) * stride + sx] & 0xFFFFFFu);
    for (int i = std::max(sy - 3, 0); i <= std::min(sy + 3, height - 1); ++i)
        for (int j = std::max(sx - 3, 0); j <= std::min(sx + 3, width - 1); ++j) {
            const bool ring = std::abs(i - sy) == 3 || std::abs(j - sx) == 3;
            const float c = ring ? 0.1f : 0.9f;
            out[std::int64_t(i) * stride + j] = Argb(c, c, c);
        }
    return selected;
}

void MP_UI_FindStyleColorPosition(int width, int height, int colour, int bright, float* x, float* y)
{
    if (!x || !y) return;
    const float r = static_cast<float>((colour >> 16) & 0xFF) / 256.0f;
    const float g = static_cast<float>((colour >> 8) & 0xFF) / 256.0f;
    const float b = static_cast<float>(colour & 0xFF) / 256.0f;
    float best = 100.0f, bestX = 0.5f, bestY = 0.5f;
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            float fr, fg, fb;
            MP_StyleFieldColor(j, i, width, height, bright, &fr, &fg, &fb);
            const float d = std::fabs(fr - r) + std::fabs(fg - g) + std::fabs(fb - b);
            // The strict comparison keeps the first closest cell in row-major order; with no cells
            // the result stays 0.5, 0.5.
            if (d < best) {
                best = d;
                bestX = static_cast<float>(j) / static_cast<float>(width);
                bestY = static_cast<float>(i) / static_cast<float>(height);
            }
        }
    *x = bestX;
    *y = bestY;
}

void MP_UI_RenderMagnifier(int outWidth, int outHeight, int cols, int rows, const unsigned int* source,
                           unsigned int* out)
{
    if (!source || !out || cols <= 0 || rows <= 0) return;
    // Cells are truncated to outWidth / cols pixels, e.g. 100 / 7 = 14, leaving output columns 98
    // and 99 unwritten; out rows are outWidth apart, with no stride.
    const int cw = outWidth / cols, ch = outHeight / rows;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const unsigned int frame = (j == cols / 2 && i == rows / 2) ? 0xFFFFFFFFu : 0xFF2E2E2Eu;
            const unsigned int colour = 0xFF000000u | (source[i * cols + j] & 0xFFFFFFu);
            for (int k = 0; k < ch; ++k)
                for (int l = 0; l < cw; ++l) {
                    const int px = j * cw + l, py = i * ch + k;
                    unsigned int v;
                    // Cell edges are white on the output's border, else the frame colour, white
                    // only for the centre cell.
                    if (l > 0 && l < cw - 1 && k > 0 && k < ch - 1) v = colour;
                    else if (px == 0 || py == 0 || px == outWidth - 1 || py == outHeight - 1) v = 0xFFFFFFFFu;
                    else v = frame;
                    out[std::int64_t(py) * outWidth + px] = v;
                }
        }
}
