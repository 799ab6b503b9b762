/*
 * Draws the three preview pictures into ARGB buffers and maps a colour back to a position on the
 * wheel. MP_UI_ColorWheelColor turns a relative position into an HSV colour. DrawWheel samples it
 * once per pixel and passes the channels to a packing lambda: ChannelByte per channel for the
 * colour image, or one weighted grey byte for the luminance image. MP_UI_FindColorWheelPosition
 * searches the same function on a 256-step grid. The quality bar is computed row by row from two
 * pow calls, and no state is kept between calls.
 */
#include "colour_wheel.h"

#include <algorithm>
#include <cmath>

void MP_UI_ColorWheelColor(float x, float y, float* r, float* g, float* b)
{
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    // Maps 0..1 to -1..1, so s is 1 on the rim of the disc. A corner such as (0, 0) gives s =
    // sqrt(2) and stays black.
    const float dx = 2.0f * (x - 0.5f);
    const float dy = 2.0f * (y - 0.5f);
    const float s = std::sqrt(dx * dx + dy * dy);
    // A NaN position fails this test too and stays black, so nothing below converts a NaN to int.
    if (s <= 1.0f) {
        const float v = 1.0f - s;
        if (s == 0.0f) {
            red = green = blue = v;
        } else {
            // Degrees in double: the quarter turns (top, right, ...) come out as whole numbers, so the
            // top of the wheel is hue 0 and not 359.99997.
            float hue = static_cast<float>(std::atan2(double(dy), double(dx)) * 180.0 / 3.14159265358979323846 + 90.0);
            // atan2 gives -180..180, so hue starts in -90..270. A tiny negative hue plus 360 can
            // round to exactly 360.0f, and the next test turns that into 0.
            if (hue < 0.0f) hue += 360.0f;
            if (hue >= 360.0f) hue -= 360.0f;
            const float h = hue / 60.0f;
            int u = static_cast<int>(h);   // 0..5: hue is finite and within 0..360 here
            // Catches a quotient that rounds up to 6 and keeps it in the last sector.
            if (u > 5) u = 5;
            const float f = h - static_cast<float>(u);
            // Example: s = 0.5 at hue 90 gives v = 0.5, h = 1.5, u = 1, f = 0.5, p = 0.25 and q =
            // t = 0.375, so the colour is (0.375, 0.5, 0.25).
            const float p = v * (1.0f - s);
            const float q = v * (1.0f - s * f);
            const float t = v * (1.0f - s * (1.0f - f));
            switch (u) {
            case 0: red = v; green = t; blue = p; break;
            case 1: red = q; green = v; blue = p; break;
            case 2: red = p; green = v; blue = t; break;
            case 3: red = p; green = q; blue = v; break;
            case 4: red = t; green = p; blue = v; break;
            default: red = v; green = p; blue = q; break;
            }
        }
    }
    if (r) *r = red;
    if (g) *g = green;
    if (b) *b = blue;
}

namespace {
constexpr unsigned int kQualityBackground = 0xFF2E2E2Eu;
constexpr unsigned int kWhite = 0xFFFFFFFFu;

// A channel 0..1 as a byte, truncated; anything outside the range (or NaN) is held to 0..255.
unsigned int ChannelByte(float c)
{
    const float v = 255.0f * c;
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    // Truncation: c = 0.5 gives 127.5 and so 127, not 128.
    return static_cast<unsigned int>(v);
}
}  // namespace

int MP_UI_DrawQualityBar(unsigned int* image, int width, int height, int rowPixels, float exponent)
{
    // Tested before the sizes, so a null image gives -2 even when width or height is 0.
    if (!image) return -2;
    if (width <= 0 || height <= 0) return 0;
    const float halfHeight = static_cast<float>(height) / 2.0f;
    const float halfWidth = static_cast<float>(width) / 2.0f;
    const int centreColumn = width / 2;
    for (int y = 0; y < height; ++y) {
        unsigned int* row = image + static_cast<long>(y) * rowPixels;
        for (int x = 0; x < width; ++x) row[x] = kQualityBackground;
        // t is 1 on the first row and falls towards 0 at the middle. Exponent 1 makes span^2 + t^2
        // = 1 (an ellipse), and exponent 2 a diamond. Example: width = height = 100, exponent 1, y
        // = 25 gives t = 0.5, inner = 0.75, span = 43.3 and c = 43, so columns 7..92 turn white.
        const float t = std::fabs(static_cast<float>(y) - halfHeight) / halfHeight;
        float inner = 1.0f - std::pow(t, 2.0f / exponent);
        if (!(inner > 0.0f)) inner = 0.0f;   // also NaN from a negative exponent's edge cases
        const float span = std::pow(inner, exponent / 2.0f) * halfWidth;
        int c = span > 0.0f ? static_cast<int>(span) : 0;
        if (c > centreColumn) c = centreColumn;   // keeps the span inside the row
        for (int x = centreColumn - c; x < centreColumn + c && x < width; ++x) row[x] = kWhite;
        // Set on every row, including rows whose span is 0.
        row[centreColumn] = kWhite;
    }
    // Drawn after all rows, so this line covers the shape on row height / 2.
    if (width >= 2) {
        unsigned int* row = image + static_cast<long>(height / 2) * rowPixels;
        for (int x = 0; x <= width - 2; ++x) row[x] = kWhite;
    }
    return 0;
}

namespace {

// Samples the wheel at (x / width, y / height) for every pixel and stores pixel(r, g, b) there.
template <class Pixel>
int DrawWheel(unsigned int* image, int width, int height, int rowPixels, Pixel pixel)
{
    // Non-positive sizes only skip the loops and return 0.
    if (!image) return -2;
    for (int y = 0; y < height; ++y) {
        unsigned int* row = image + static_cast<long>(y) * rowPixels;
        for (int x = 0; x < width; ++x) {
            float r, g, b;
            // x / width never reaches 1. With width 256, pixel 128 samples exactly 0.5, the
            // centre.
            MP_UI_ColorWheelColor(static_cast<float>(x) / static_cast<float>(width),
                                  static_cast<float>(y) / static_cast<float>(height), &r, &g, &b);
            row[x] = pixel(r, g, b);
        }
    }
    return 0;
}

}  // namespace

int MP_UI_DrawColorWheelImage(unsigned int* image, int width, int height, int rowPixels)
{
    return DrawWheel(image, width, height, rowPixels, [](float r, float g, float b) {
        return 0xFF000000u | (ChannelByte(r) << 16) | (ChannelByte(g) << 8) | ChannelByte(b);
    });
}

int MP_UI_DrawColorWheelLuminance(unsigned int* image, int width, int height, int rowPixels, float wr, float wg,
                                  float wb)
{
    return DrawWheel(image, width, height, rowPixels, [=](float r, float g, float b) {
        const unsigned int q = ChannelByte(r * wr + g * wg + b * wb);
        // Multiplying by 0x010101 copies the grey byte into red, green and blue: 0x80 gives
        // 0x808080.
        return 0xFF000000u | (q * 0x010101u);
    });
}

namespace {

float WheelDistance(int ix, int iy, float r, float g, float b)
{
    float wr = 0.0f, wg = 0.0f, wb = 0.0f;
    MP_UI_ColorWheelColor(static_cast<float>(ix) / 256.0f, static_cast<float>(iy) / 256.0f, &wr, &wg, &wb);
    const float dr = wr - r, dg = wg - g, db = wb - b;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

void MP_UI_FindColorWheelPosition(float r, float g, float b, float* x, float* y)
{
    int bestX = 0, bestY = 0;
    // (0, 0) lies outside the disc and so is black. A black target keeps it, because no later
    // point can be strictly nearer than distance 0.
    float best = WheelDistance(0, 0, r, g, b);
    for (int iy = 0; iy < 256; iy += 4) {
        for (int ix = 0; ix < 256; ix += 4) {
            const float d = WheelDistance(ix, iy, r, g, b);
            if (d < best) { best = d; bestX = ix; bestY = iy; }
        }
    }
    const int centreX = bestX, centreY = bestY;
    // A window of up to 9 x 9 around the coarse best, cut at the edges: a coarse best at 252 scans
    // 248..255.
    for (int iy = std::max(0, centreY - 4); iy <= std::min(255, centreY + 4); ++iy) {
        for (int ix = std::max(0, centreX - 4); ix <= std::min(255, centreX + 4); ++ix) {
            const float d = WheelDistance(ix, iy, r, g, b);
            if (d < best) { best = d; bestX = ix; bestY = iy; }
        }
    }
    if (x) *x = static_cast<float>(bestX) / 256.0f;
    if (y) *y = static_cast<float>(bestY) / 256.0f;
}
