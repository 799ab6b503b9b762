/*
 * Builds small RGB48 pictures in a work buffer and converts them to ARGB32.
 * MP_UI_RenderCurvePreview first fills the buffer, then runs a fixed series of steps, each
 * switched by its own flag: a grey copy of a source image, a position marker, an extended line, a
 * triangle, an image mapped through a spline curve with a ramp strip, and a colour-wheel marker.
 * The points array holds x, y pairs normalised to the buffer and scaled by its width and height.
 * StepLine clips line pixels one by one, and box markers are pulled back inside the border. Later
 * steps paint over earlier ones, so the step order decides what ends on top.
 */
#include "curve_preview.h"

#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tables.h"
#include "resampling.h"
#include "slice_workers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Component values on the full 16-bit scale; only the high byte of each survives the final ARGB32
// conversion.
constexpr unsigned short kLightGrey = 52000;
constexpr unsigned short kWhite = 0xFFFF;
constexpr unsigned short kGridDot = 0xBFFF;

// trunc(v) when it lands in 0 .. size - 1 (values in (-1, 0) truncate to 0); false when outside or not finite.
bool Cell(float v, int size, int* out)
{
    // Written as a negated range test so that a NaN also fails it, since every comparison with NaN
    // is false.
    if (!(v > -1.0f && v < static_cast<float>(size))) return false;
    *out = static_cast<int>(v);
    return true;
}

// The integer part of a coordinate that may lie far outside; callers clamp the result into the buffer, so
// values beyond +-4 sizes are cut there first. Not finite: false.
bool Coordinate(float v, int size, int* out)
{
    if (!std::isfinite(v)) return false;
    // For a size of 100 the limit is 416, so any value that survives the clamp fits in an int.
    const float limit = 4.0f * static_cast<float>(size) + 16.0f;
    *out = static_cast<int>(std::clamp(v, -limit, limit));
    return true;
}

unsigned short* Pixel(unsigned short* buffer, int stride, int x, int y)
{
    // The product is widened to 64 bits before scaling by the three channels, so large buffers
    // cannot overflow int.
    return buffer + (std::int64_t(y) * stride + x) * 3;
}

// Calls put(x, y) for every step point of the line inside the buffer.
template <typename Put>
void StepLine(int width, int height, float x0, float y0, float x1, float y1, Put put)
{
    // Samples the segment once per whole unit of length, at the midpoint of each unit step.
    // Example: (0,0) to (3,4) has length 5, and samples at 0.5 to 4.5 give (0,0), (0,1), (1,2),
    // (2,2), (2,3), so the end point itself is never drawn.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    const float dx = x1 - x0, dy = y1 - y0;
    float length = std::sqrt(dx * dx + dy * dy);
    // A zero-length segment gets length 1 with a zero direction, so one step is taken and only the
    // start cell is drawn.
    if (!(length > 0.0f)) length = 1.0f;
    // Catches dx*dx + dy*dy overflowing to infinity with finite end points, which would otherwise
    // cast an infinite step count.
    if (!std::isfinite(length)) return;
    const float ux = dx / length, uy = dy / length;
    const std::int64_t steps = static_cast<std::int64_t>(length);
    for (std::int64_t k = 0; k < steps; ++k) {
        const float kk = static_cast<float>(k) + 0.5f;
        int x, y;
        if (Cell(x0 + kk * ux, width, &x) && Cell(y0 + kk * uy, height, &y)) put(x, y);
    }
}

void SetPixel(unsigned short* buffer, int stride, int x, int y, unsigned short r, unsigned short g, unsigned short b)
{
    unsigned short* p = Pixel(buffer, stride, x, y);
    p[0] = r;
    p[1] = g;
    p[2] = b;
}

// Draws a square of side 2*half+1 with a dark outline and a white inside. Example: half 4 gives
// 9x9, with 32 outline pixels and 49 inside.
template <typename Put>
void BoxMarker(int cx, int cy, int width, int height, int half, Put put)
{
    // The centre is pulled to 1..size-2, so a marker far off the buffer still appears at its edge;
    // pixels of the square beyond the buffer are skipped below.
    cx = std::min(std::max(cx, 1), width - 2);
    cy = std::min(std::max(cy, 1), height - 2);
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            const int x = cx + dx, y = cy + dy;
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            const bool outline = dx == -half || dx == half || dy == -half || dy == half;
            put(x, y, outline ? static_cast<unsigned short>(0x3FFF) : kWhite);
        }
}

// Grey (R + 2G + B) div 4 in place.
void MakeGrey(unsigned short* buffer, std::int64_t pixels)
{
    for (std::int64_t i = 0; i < pixels; ++i) {
        unsigned short* p = buffer + i * 3;
        // The sum is done in int, with a maximum of 4*65535, so the weights 1, 2 and 1 cannot
        // overflow before the division.
        const unsigned short g = static_cast<unsigned short>((p[0] + 2 * p[1] + p[2]) / 4);
        p[0] = p[1] = p[2] = g;
    }
}

void BoxAt(unsigned short* buffer, int width, int height, float x, float y)
{
    int cx, cy;
    // Stride equals width here, because the work buffer has no padding.
    if (Coordinate(x, width, &cx) && Coordinate(y, height, &cy))
        MP_DrawBoxMarkerRGB48(cx, cy, width, height, width, 4, buffer);
}

// The white arms around P and its box marker.
void Crosshair(unsigned short* buffer, int width, int height, float px, float py)
{
    // The arms are drawn before the box, so the box covers the centre of the cross.
    MP_DrawLineRGB48(buffer, width, height, px, py - 8.0f, px, py + 8.0f, kWhite, kWhite, kWhite);
    MP_DrawLineRGB48(buffer, width, height, px - 8.0f, py, px + 8.0f, py, kWhite, kWhite, kWhite);
    BoxAt(buffer, width, height, px, py);
}

struct Tint {
    int r, g, b;
};

Tint CurveTint(int kind)
{
    switch (kind) {
    // The components are later multiplied by the ramp and divided by 256, so 255 gives nearly the
    // full level.
    case 1: case 5: return {255, 96, 64};
    case 2: case 6: return {96, 255, 96};
    case 3: case 7: return {96, 96, 255};
    default: return {255, 255, 255};
    }
}

float Spline(float x, const float* p, int clampResult)
{
    // Passes the even entries (the x values of six points), then the odd entries (their y values),
    // matching the x, y pairs that MP_DrawCurveRGB48 marks.
    return MP_cubicSpline(x, p[0], p[2], p[4], p[6], p[8], p[10], p[1], p[3], p[5], p[7], p[9], p[11], clampResult);
}

}   // namespace

void MP_DrawLineRGB48(unsigned short* buffer, int width, int height, float x0, float y0, float x1, float y1,
                      unsigned short red, unsigned short green, unsigned short blue)
{
    if (!buffer) return;
    StepLine(width, height, x0, y0, x1, y1, [&](int x, int y) { SetPixel(buffer, width, x, y, red, green, blue); });
}

void MP_DrawLineRGB48Blend(unsigned short* buffer, int width, int height, float x0, float y0, float x1, float y1,
                           unsigned short red, unsigned short green, unsigned short blue, float opacity)
{
    if (!buffer) return;
    const float colour[3] = {float(red), float(green), float(blue)};
    StepLine(width, height, x0, y0, x1, y1, [&](int x, int y) {
        unsigned short* p = Pixel(buffer, width, x, y);
        for (int c = 0; c < 3; ++c) {
            // The mix is cut to 0..65535 before narrowing, so an opacity outside 0..1 cannot wrap
            // around.
            const float v = opacity * colour[c] + (1.0f - opacity) * float(p[c]);
            p[c] = v > 0.0f ? static_cast<unsigned short>(std::min(v, 65535.0f)) : 0;
        }
    });
}

void MP_DrawThickLineRGB48(unsigned short* buffer, int width, int height, float x0, float y0, float x1, float y1,
                           unsigned short red, unsigned short green, unsigned short blue)
{
    if (!buffer) return;
    StepLine(width, height, x0, y0, x1, y1, [&](int x, int y) {
        // Each step point becomes a 3x3 square clipped to the buffer, giving lines about three
        // pixels wide.
        for (int yy = std::max(y - 1, 0); yy <= std::min(y + 1, height - 1); ++yy)
            for (int xx = std::max(x - 1, 0); xx <= std::min(x + 1, width - 1); ++xx)
                SetPixel(buffer, width, xx, yy, red, green, blue);
    });
}

void MP_DrawBoxMarkerRGB48(int cx, int cy, int width, int height, int stride, int half, unsigned short* buffer)
{
    if (!buffer) return;
    BoxMarker(cx, cy, width, height, half,
              [&](int x, int y, unsigned short v) { SetPixel(buffer, stride, x, y, v, v, v); });
}

void MP_DrawBoxMarkerRGB48Blend(int cx, int cy, int width, int height, int stride, int half, unsigned short* buffer,
                                float opacity)
{
    if (!buffer) return;
    // Opacity becomes a weight of 0..256 out of 256. Example: 0.5 gives t = 128, and white over
    // black ends at (128*65535)>>8 = 32767.
    const int t = static_cast<int>(std::clamp(opacity, 0.0f, 1.0f) * 256.0f);
    BoxMarker(cx, cy, width, height, half, [&](int x, int y, unsigned short v) {
        unsigned short* p = Pixel(buffer, stride, x, y);
        for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned short>((t * v + p[c] * (256 - t)) >> 8);
    });
}

void MP_DrawGridRGB48(unsigned short* buffer, int width, int height, int stride, int divisions)
{
    if (!buffer || divisions <= 0 || width <= 0 || height <= 0) return;
    auto dot = [&](int x, int y, bool border) {
        unsigned short* p = Pixel(buffer, stride, x, y);
        for (int c = 0; c < 3; ++c)
            p[c] = border ? kGridDot : static_cast<unsigned short>(0.5f * float(p[c]) + 24575.625f);
    };
    const float h1 = static_cast<float>(height - 1), w1 = static_cast<float>(width - 1);
    for (int i = 0; i <= divisions; ++i) {
        // Rows are counted from the bottom. Example: height 101 with 5 divisions gives rows 100,
        // 80, 60, 40, 20 and 0.
        const int y = static_cast<int>(h1 - h1 * static_cast<float>(i) / static_cast<float>(divisions));
        const int x = static_cast<int>(w1 * static_cast<float>(i) / static_cast<float>(divisions));
        if (y >= 0 && y < height)
            for (int xx = 0; xx < width; xx += 2) dot(xx, y, y == 0 || y == height - 1);
        if (x >= 0 && x < width)
            for (int yy = 0; yy < height; yy += 2) dot(x, yy, x == 0 || x == width - 1);
    }
}

int MP_DrawCurveRGB48(unsigned short* buffer, int width, int height, int stride, const float* points, int curveKind)
{
    // Returns -2 for a missing buffer or point array; otherwise 0.
    if (!buffer || !points) return -2;
    MP_DrawGridRGB48(buffer, width, height, stride, 5);
    for (int i = 0; i < width; ++i) {
        const float g = Spline(static_cast<float>(i) / static_cast<float>(width), points, 0);
        if (!std::isfinite(g)) continue;
        unsigned short c[3];
        // Values below 0 are drawn bluish and values above 1 reddish, so the parts of the curve
        // that leave the range stand out.
        if (g < 0.0f) c[0] = 16000, c[1] = 16000, c[2] = 52000;
        else if (g > 1.0f) c[0] = 52000, c[1] = 22000, c[2] = 16000;
        else c[0] = c[1] = c[2] = kLightGrey;
        switch (curveKind) {
        // The tint halves the two channels other than the curve's own one, matching the kinds in
        // CurveTint.
        case 1: case 5: c[1] /= 2; c[2] /= 2; break;
        case 2: case 6: c[0] /= 2; c[2] /= 2; break;
        case 3: case 7: c[0] /= 2; c[1] /= 2; break;
        default: break;
        }
        // The clamp keeps the later int cast in range when the spline returns a huge value.
        const float gh = std::clamp(g * static_cast<float>(height), -2.0f * height - 4.0f, 2.0f * height + 4.0f);
        const int y = std::max(height - static_cast<int>(gh), 0);
        const int centre = std::min(y, height - 1);
        // Three rows around the curve are drawn. Example: height 100 with g 0.5 gives rows 49 to
        // 51, while g 0 gives centre 99 and rows 98, 99, 99.
        for (int r = centre - 1; r <= centre + 1; ++r)
            SetPixel(buffer, stride, i, std::clamp(r, 0, height - 1), c[0], c[1], c[2]);
    }
    for (int k = 0; k < 6; ++k) {
        int x, y;
        if (!Coordinate(points[2 * k] * static_cast<float>(width), width, &x) ||
            !Coordinate(points[2 * k + 1] * static_cast<float>(height), height, &y))
            continue;
        // The y is flipped because curve values grow upward and rows grow downward; the boxes are
        // half transparent so the curve shows through.
        MP_DrawBoxMarkerRGB48Blend(x, height - y, width, height, stride, 4, buffer, 0.5f);
    }
    return 0;
}

int MP_UI_RenderCurvePreview(int sourceWidth, int sourceHeight, const unsigned short* source, int width, int height,
                             unsigned int* out, float* points, unsigned short fillRed, unsigned short fillGreen,
                             unsigned short fillBlue, int fill, int showImage, int positionMarker, int line,
                             int triangle, int curve, int colourMarker, int markerKind, int curveKind, int diagonal)
{
    // Returns -2 for a missing output or buffer, MP_OUTOFMEMORY when a scaling fails (out is then
    // left unwritten), and 0 otherwise, including for an empty size.
    if (!out) return -2;
    if (width <= 0 || height <= 0) return 0;
    const std::int64_t pixels = std::int64_t(width) * height;
    unsigned short* work = MP_GetBuffer(static_cast<std::uint64_t>(pixels) * 3 * sizeof(unsigned short));
    if (!work) return -2;
    const float w = static_cast<float>(width), h = static_cast<float>(height);

    // 1. Zeroed, or the fill colour.
    for (std::int64_t i = 0; i < pixels; ++i) {
        work[i * 3] = fill ? fillRed : 0;
        work[i * 3 + 1] = fill ? fillGreen : 0;
        work[i * 3 + 2] = fill ? fillBlue : 0;
    }
    // 2. The source as grey.
    if (showImage && source && sourceWidth > 0 && sourceHeight > 0) {
        if (MP_ScaleRGB48(w, h, w, float(sourceWidth), float(sourceHeight), 0, 0, float(sourceWidth),
                          float(sourceHeight), source, work) != MP_SUCCESS)
            return MP_OUTOFMEMORY;
        MakeGrey(work, pixels);
    }
    // 3. Position marker.
    if (positionMarker && points) {
        // The grid is drawn before the marker, so the marker stays on top of it.
        MP_DrawGridRGB48(work, width, height, width, 4);
        const float px = w * points[0], py = h * points[1];
        if (markerKind == 1) {
            if (std::isfinite(px) && std::isfinite(py)) {
                // 64 black spokes from radius 9 to P, then 16 yellow ones, give a dark disc with a
                // yellow star. The rim offsets are truncated to whole pixels.
                for (int k = 0; k < 64; ++k) {
                    const double a = k * std::numbers::pi / 32.0;
                    MP_DrawLineRGB48(work, width, height, px + float(int(9.0 * std::sin(a))),
                                     py + float(int(9.0 * std::cos(a))), px, py, 0, 0, 0);
                }
                for (int k = 0; k < 16; ++k) {
                    const double a = k * std::numbers::pi / 8.0;
                    MP_DrawLineRGB48(work, width, height, px + float(int(9.0 * std::sin(a))),
                                     py + float(int(9.0 * std::cos(a))), px, py, kWhite, kWhite, 0);
                }
            }
        } else if (markerKind == 0 || markerKind == 2 || markerKind == 3) {
            if (markerKind == 3) MP_DrawThickLineRGB48(work, width, height, 0, py, w, py, kLightGrey, kLightGrey, kLightGrey);
            // This kind replaces the work buffer with a grey copy of the sample image before
            // drawing the crosshair.
            if (markerKind == 2 && MP_SampleImage) {
                const float s = float(MP_SAMPLE_IMAGE_SIZE);
                if (MP_ScaleRGB48(w, h, w, s, s, 0, 0, s, s, MP_SampleImage, work) != MP_SUCCESS)
                    return MP_OUTOFMEMORY;
                MakeGrey(work, pixels);
            }
            Crosshair(work, width, height, px, py);
        }
    }
    // 4. The line through two points, reaching past the borders.
    if (line && points) {
        MP_DrawGridRGB48(work, width, height, width, 4);
        const float x0 = w * points[0], y0 = h * points[1], x1 = w * points[2], y1 = h * points[3];
        const float dx = x1 - x0, dy = y1 - y0;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Two equal points give no direction: only their markers are drawn.
        if (length > 0.0f && std::isfinite(length)) {
            // With s = 1000 / length, each end is pushed 1000 pixels further along the line.
            // Example: points 10 apart give s = 100, and 100*10 = 1000. StepLine then clips the
            // result to the buffer.
            const float s = 1000.0f / length;
            MP_DrawThickLineRGB48(work, width, height, x0 - s * dx, y0 - s * dy, x1 + s * dx, y1 + s * dy, kLightGrey,
                                  kLightGrey, kLightGrey);
        }
        BoxAt(work, width, height, x0, y0);
        BoxAt(work, width, height, x1, y1);
    }
    // 5. Triangle.
    if (triangle && points) {
        float x[3], y[3];
        for (int k = 0; k < 3; ++k) x[k] = w * points[2 * k], y[k] = h * points[2 * k + 1];
        // The (k + 1) % 3 index closes the triangle from the third point back to the first. The
        // boxes are drawn after the edges so they sit on top.
        for (int k = 0; k < 3; ++k)
            MP_DrawLineRGB48(work, width, height, x[k], y[k], x[(k + 1) % 3], y[(k + 1) % 3], kLightGrey, kLightGrey,
                             kLightGrey);
        for (int k = 0; k < 3; ++k) BoxAt(work, width, height, x[k], y[k]);
    }
    // 6. The image through the curve, the ramp strip, the diagonal and the curve.
    if (curve && points) {
        float table[256];
        for (int i = 0; i < 256; ++i) {
            const float v = Spline(static_cast<float>(i) / 255.0f, points, 0);
            // Any value that is not a number fails the test and becomes 0, so the table always
            // holds 0..1.
            table[i] = v > 0.0f ? std::min(v, 1.0f) : 0.0f;   // also a value that is not a number
        }
        float wr, wg, wb;
        MP_UI_GetLuminanceWeights(&wr, &wg, &wb);
        // The luminance weights are turned into fixed point with 14 fractional bits, which the
        // shift by 14 below removes.
        const std::int64_t ir = static_cast<std::int64_t>(wr * 16384.0f), ig = static_cast<std::int64_t>(wg * 16384.0f),
                           ib = static_cast<std::int64_t>(wb * 16384.0f);
        for (std::int64_t i = 0; i < pixels; ++i) {
            unsigned short* p = work + i * 3;
            // Weights outside the usual range could push L past the table: it is kept to 0..65535.
            const std::int64_t l = std::clamp<std::int64_t>((ir * p[0] + ig * p[1] + ib * p[2]) >> 14, 0, 65535);
            // 90 percent comes from the curve and 10 percent from the original luminance, scaled
            // to at most 32767. The mapped image therefore stays at half brightness under the
            // brighter curve and grid. Example: table 1 and l 65535 give 32767.
            const float v = 32767.0f * (0.9f * table[l >> 8] + 0.1f * static_cast<float>(l) / 65535.0f);
            p[0] = p[1] = p[2] = static_cast<unsigned short>(v);
        }
        const Tint tint = CurveTint(curveKind);
        // A strip of 12 rows at the bottom holds the input ramp. Kinds 4 and above use a squared
        // ramp and no ticks.
        const int strip = std::max(height - 12, 0);
        for (int x = 0; x < width; ++x) {
            const float fx = static_cast<float>(x) / w;
            const int v = curveKind >= 4 ? static_cast<int>(65535.0f * fx * fx) : static_cast<int>(65535.0f * static_cast<float>(x) / w);
            bool tick = false;
            if (curveKind < 4)
                for (int m = 1; m <= 10; ++m) tick = tick || x == static_cast<int>(static_cast<float>(m) * w / 11.0f);
            // The grey runs against the ramp. Example: v 0 gives 38911 and v 65535 gives 6144, so
            // ticks and the top line stay visible over both ends.
            const unsigned short grey = static_cast<unsigned short>((77823 - v) / 2);
            for (int y = strip; y < height; ++y) {
                if (y == strip || tick) SetPixel(work, width, x, y, grey, grey, grey);
                else
                    SetPixel(work, width, x, y, static_cast<unsigned short>(v * tint.r / 256),
                             static_cast<unsigned short>(v * tint.g / 256), static_cast<unsigned short>(v * tint.b / 256));
            }
        }
        // The diagonal runs from bottom-left to top-right, which is the identity curve, at 40
        // percent opacity under the curve.
        if (diagonal) MP_DrawLineRGB48Blend(work, width, height, 0, h, w, 0, kWhite, kWhite, kWhite, 0.4f);
        MP_DrawCurveRGB48(work, width, height, width, points, curveKind);
    }
    // 7. Colour marker on the colour wheel.
    if (colourMarker && points) {
        const float s = float(MP_COLOR_WHEEL_SIZE);
        // The colour wheel is scaled into the work buffer.
        if (MP_ScaleRGB48(w, h, w, s, s, 0, 0, s, s, MP_ColorWheelTable, work) != MP_SUCCESS)
            return MP_OUTOFMEMORY;
        const unsigned short c[3] = {MP_FloatToUShort(points[2]), MP_FloatToUShort(points[3]), MP_FloatToUShort(points[4])};
        const int cornersX[2] = {0, width - 1}, cornersY[2] = {0, height - 1};
        // Each corner gets a diamond of radius 30 (|dx| + |dy| <= 30) in the chosen colour,
        // clipped to the buffer, so a quarter of each is visible.
        for (int cy : cornersY)
            for (int cx : cornersX)
                for (int y = std::max(cy - 30, 0); y <= std::min(cy + 30, height - 1); ++y)
                    for (int x = std::max(cx - 30, 0); x <= std::min(cx + 30, width - 1); ++x)
                        if (std::abs(x - cx) + std::abs(y - cy) <= 30) SetPixel(work, width, x, y, c[0], c[1], c[2]);
        Crosshair(work, width, height, w * points[0], h * points[1]);
    }
    // 8. To ARGB32.
    for (std::int64_t i = 0; i < pixels; ++i) {
        const unsigned short* p = work + i * 3;
        // Only the high byte of each 16-bit channel is kept, with alpha set to opaque.
        out[i] = 0xFF000000u | (unsigned(p[0] >> 8) << 16) | (unsigned(p[1] >> 8) << 8) | unsigned(p[2] >> 8);
    }
    return 0;
}
