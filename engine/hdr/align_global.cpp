/*
 * Global alignment of an exposure to a reference threshold bitmap by a shift, a rotation or a
 * zoom. Each search opens the same way: a SearchCall clears the thread's found record and later
 * writes before, after and the log line; openSearch checks the inputs and takes the workspace; and
 * buildExposureBitmap makes the exposure's bitmap. The search scores candidates on bitmaps only,
 * writes what it found to t_found, transforms the exposure into ws.image and lets measureAndAccept
 * decide. Crop outputs change only on success, except that the shift search first sets them to the
 * full frame.
 */
#include "align_global.h"

#include "align_common.h"
#include "align_transforms.h"
#include "threshold_bitmaps.h"

#include "align_settings.h"
#include "common/log.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "sampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using namespace mp_align;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
// From this size on the zoomed comparison computes every sample instead of using its column table.
constexpr int kDirectZoomSize = 30000;

// There is one record per thread, so searches on different threads do not overwrite each other's
// result; every SearchCall clears it and MP_AlignLastFound returns a copy.
thread_local MP_AlignFound t_found;

// Lets unique_ptr free blocks taken with MP_Malloc, so every early return releases them.
struct BlockFree {
    void operator()(void* p) const { MP_Free(p); }
};
template <class T>
using Block = std::unique_ptr<T[], BlockFree>;

// A float position truncated, or -1 when it is no index of 0..size - 1 (NaN and huge values included).
inline int truncIndex(float v, int size)
{
    // Truncation goes toward zero, so -0.5 still gives index 0 and size - 0.5 gives size - 1; NaN
    // fails both comparisons.
    if (!(v > -1.0f && v < static_cast<float>(size)))
        return -1;
    return static_cast<int>(v);
}

// A float truncated to an int without overflow, for crop rectangles.
int truncInt(float v)
{
    // Crop bounds from far-off corners stay within plus or minus 10^9 instead of overflowing the
    // int.
    if (!(v > -1.0e9f))
        return -1000000000;
    return v < 1.0e9f ? static_cast<int>(v) : 1000000000;
}

struct Point {
    float x, y;
};

// Corner c turned by angle about (cx, cy).
Point turned(float x, float y, float cx, float cy, float angle)
{
    // This is a plain rotation written with the angle offset by a quarter turn: the result is (cx
    // + r cos(t + angle), cy + r sin(t + angle)), with t the point's own angle, so angle 0 returns
    // the point itself up to rounding.
    const float dx = x - cx;
    const float dy = y - cy;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float a = std::atan2(dy, dx) + angle - kHalfPi;
    return {cx - std::sin(a) * r, cy + std::cos(a) * r};
}

int samplingStep(int extent, int rate)
{
    // A rate of 1000 on a 4000-pixel side samples every 4th pixel; a rate of 0 or less leaves a
    // single sample at 0.
    return std::max(1, rate > 0 ? extent / rate : extent);
}

int sampleCount(int extent, int step)
{
    // Ceiling of extent / step: an extent of 10 with step 4 counts the samples at 0, 4 and 8.
    return extent > 0 ? (extent + step - 1) / step : 0;
}

// The search's common frame: outputs kept in locals, the log line on every way out but a null image.
class SearchCall {
public:
    SearchCall(const char* format, float* before, float* after)
        : m_pFormat(format), m_pBefore(before), m_pAfter(after), m_dStart(MP_GetTimestamp())
    {
        // The record is cleared first, so a search that fails early leaves no record of the
        // previous one.
        t_found = MP_AlignFound{};
    }
    int finish(int result)
    {
        // Outputs are written from the locals on every path, errors included.
        if (m_pBefore)
            *m_pBefore = eq.before;
        if (m_pAfter)
            *m_pAfter = eq.after;
        // A null image gets no log line.
        if (result != MP_ZEROPOINTER && MP_UI_GetLogOutput())
            LogPrintf(m_pFormat, double(eq.before), double(eq.after), MP_GetElapsedMs(m_dStart));
        return result;
    }
    // The figure before the search, kept as both before and after; true where the images already agree and
    // the search has nothing to do.
    bool startsAligned(float e0)
    {
        eq.before = e0;
        eq.after = e0;
        return e0 >= MP_def_pic_percentil_for_equal;
    }
    Equalities eq;

private:
    const char* m_pFormat;
    float* m_pBefore;
    float* m_pAfter;
    double m_dStart;
};

// The checks every search opens with: MP_ZEROPOINTER without images, MP_ALIGN_NOINFO for an empty size and
// MP_OUTOFMEMORY without a reference bitmap or a workspace; MP_SUCCESS where the search goes on with ws held.
int openSearch(const unsigned short* master, const unsigned short* image, int width, int height,
               const unsigned char* reference, unsigned char* work, Workspace& ws)
{
    // The order of the checks decides which error a caller sees: null pointers come before an
    // empty size, and both before any allocation.
    if (!master || !image)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_ALIGN_NOINFO;
    if (!reference || !ws.acquire(work, width, height))
        return MP_OUTOFMEMORY;
    return MP_SUCCESS;
}

// The end every search shares: the work image's figure against the reference (with measure; without, the
// search's own figure stands), then the image taken where it gains (MP_SUCCESS). A cancel or a figure that
// could not be measured answers MP_ALIGN_NOGAIN or MP_OUTOFMEMORY, and call.eq.after stays as it was.
int measureAndAccept(SearchCall& call, bool measure, float measured, int group, const unsigned char* reference,
                     unsigned short* image, int width, int height, float e0, Workspace& ws)
{
    // With measure false, the caller's figure (the search's best score) becomes after without a
    // new comparison.
    if (measure) {
        measured = measureWorkImage(group, reference, width, height, ws);
        if (cancelled(group) || measured < 0.0f)
            return measured < 0.0f ? int(MP_OUTOFMEMORY) : int(MP_ALIGN_NOGAIN);
    }
    call.eq.after = measured;
    return acceptWorkImage(group, image, width, height, e0, measured, ws);
}

// ---- Shift search ---------------------------------------------------------------------------------------

struct ShiftScorer {
    const unsigned char* ref;
    const unsigned char* bitmap;
    int width, height, sx, sy;
    float best = 0.0f;
    int bestDx = 0, bestDy = 0;
    long evaluated = 0;

    void evaluate(int dx, int dy)
    {
        // Reference (x, y) is compared with bitmap (x + dx, y + dy) on the overlap only: on a
        // width of 100, dx = 3 keeps x 0..96 and dx = -3 keeps x 3..99.
        const int x0 = std::max(0, -dx), xEnd = width - std::max(dx, 0);
        const int y0 = std::max(0, -dy), yEnd = height - std::max(dy, 0);
        if (x0 >= xEnd || y0 >= yEnd)
            return;
        ++evaluated;
        const int64_t cols = sampleCount(xEnd - x0, sx);
        const int64_t n = cols * sampleCount(yEnd - y0, sy);
        // This is the count an offset must reach; the rows stop once even all remaining samples
        // could not reach it, so an offset cut short is never taken.
        const int64_t needed = static_cast<int64_t>(static_cast<float>(n) * best);
        int64_t count = 0;
        int64_t remaining = n;
        for (int y = y0; y < yEnd; y += sy) {
            const unsigned char* r = ref + std::size_t(y) * std::size_t(width);
            const unsigned char* b = bitmap + std::size_t(y + dy) * std::size_t(width) + dx;
            for (int x = x0; x < xEnd; x += sx)
                count += r[x] == b[x];
            remaining -= cols;
            if (count + remaining < needed)
                break;
        }
        // The test is strictly greater, so a tie keeps the earlier offset, and (0, 0), evaluated
        // first, beats equal shifts.
        if (static_cast<float>(count) > static_cast<float>(n) * best) {
            best = static_cast<float>(count) / static_cast<float>(n);
            bestDx = dx;
            bestDy = dy;
        }
    }
};

// The three sweeps of offsets: 0; -1 .. -r; 1 .. r.
int sweepLength(int sweep, int r)
{
    // With r = 3 the offsets run 0, -1, -2, -3, 1, 2, 3.
    return sweep == 0 ? 1 : r;
}
int sweepOffset(int sweep, int i)
{
    return sweep == 0 ? 0 : (sweep == 1 ? -(i + 1) : i + 1);
}

void searchShift(ShiftScorer& s, int r)
{
    const float enough = MP_def_pic_percentil_for_equal;
    // Each row offset sweeps all column offsets in the same order. A column sweep stops after
    // hStop offsets in a row that did not raise best, and a row sweep after vStop (half the
    // configured count) rows that did not. Both counters restart with each sweep, and with hStop 0
    // or less every column sweep evaluates only one offset.
    const int vStop = MP_align_scroll_vstopcount >> 1;
    const int hStop = MP_align_scroll_hstopcount;
    for (int sweepY = 0; sweepY < 3; ++sweepY) {
        int staleY = 0;
        for (int iy = 0; iy < sweepLength(sweepY, r); ++iy) {
            if (s.best >= enough)
                return;
            const float beforeRow = s.best;
            const int dy = sweepOffset(sweepY, iy);
            for (int sweepX = 0; sweepX < 3; ++sweepX) {
                int staleX = 0;
                for (int ix = 0; ix < sweepLength(sweepX, r); ++ix) {
                    if (s.best >= enough)
                        break;
                    const float prev = s.best;
                    s.evaluate(sweepOffset(sweepX, ix), dy);
                    staleX = s.best == prev ? staleX + 1 : 0;
                    if (staleX >= hStop)
                        break;
                }
            }
            staleY = s.best == beforeRow ? staleY + 1 : 0;
            if (staleY >= vStop)
                break;
        }
    }
}

// ---- Rotation and zoom centres ----------------------------------------------------------------------------

int centreSteps(int steps, int pass)
{
    // With pass reduction each later pass uses one step fewer: 3 steps at pass 2 become 2, never
    // below 0.
    if (MP_align_pass_reduce == 1)
        steps = std::max(0, steps + 1 - pass);
    return std::max(0, steps);
}

float centreAt(int index, int steps, int extent, float span)
{
    // The centre is index / (steps + 1) of half the span times the extent, taken about the middle:
    // extent 1000, span 0.5, steps 2 and index -2 give 500 - 166.7 = 333.3.
    const float e = static_cast<float>(extent);
    return static_cast<float>(index) / static_cast<float>(steps + 1) * e * span * 0.5f + e * 0.5f;
}

} // namespace

MP_AlignFound MP_AlignLastFound()
{
    return t_found;
}

MP_AlignFound& mp_align::lastFound()
{
    return t_found;
}

int MP_AlignOffsetAt(int k)
{
    // Walks outward from 0, alternating sides: k = 1, 2, 3, 4 give -1, 1, -2, 2.
    if (k <= 0)
        return 0;
    return (k & 1) ? -((k + 1) / 2) : k / 2;
}

int MP_AlignRotateCoarseStep(int steps)
{
    // The coarse step is the rounded cube root of steps, at least 1: 27 steps give 3 and 10 steps
    // give 2.
    const float root = static_cast<float>(std::cbrt(static_cast<double>(std::max(0, steps))));
    return std::max(1, static_cast<int>(root + 0.5f));
}

float MP_AlignRotateAngle(int direction, int k, int steps, float maxAngle)
{
    // Angles grow with the square of k / steps, so they lie densest near 0: steps 10, k 5 and a
    // maximum of 2 degrees give 0.5 degrees, about 0.00873 radians.
    const float t = static_cast<float>(k) / static_cast<float>(std::max(1, steps));
    return static_cast<float>(direction) * t * t * maxAngle / 180.0f * kPi;
}

float MP_AlignZoomFactor(int m, float percent, int steps)
{
    // Factors are linear about 1: percent 0.05, steps 5 and m = -2 give 1.02.
    return 1.0f - static_cast<float>(m) * percent / static_cast<float>(std::max(1, steps));
}

float MP_AlignZoomFineFactor(float z, int m, float percent, int steps)
{
    const float s = static_cast<float>(std::max(1, steps));
    // Divides a coarse step by steps again: with the figures above, m = 1 moves z down by 0.002.
    return z - static_cast<float>(m) * percent / s / s;
}

// ---- Comparisons ------------------------------------------------------------------------------------------

namespace {

// The rotated comparison's sampling: the turned corners and the sampled grid.
struct RotatedGrid {
    Point p00, u, down;   // row start = p00 + v down; sample = start + x u
    // sx and sy are the sampling steps; nx and ny are the samples per row and per column.
    int sx, sy, nx, ny;
};

RotatedGrid rotatedGrid(int width, int height, float angle, float cx, float cy)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Point p00 = turned(0.0f, 0.0f, cx, cy, angle);
    const Point pw0 = turned(w, 0.0f, cx, cy, angle);
    const Point p0h = turned(0.0f, h, cx, cy, angle);
    RotatedGrid g;
    g.p00 = p00;
    // u is one pixel along the turned top edge; down is the whole turned left edge, scaled per row
    // by y / height.
    g.u = {(pw0.x - p00.x) / w, (pw0.y - p00.y) / w};
    g.down = {p0h.x - p00.x, p0h.y - p00.y};
    g.sx = samplingStep(width, MP_align_rotate_abtastrate);
    g.sy = samplingStep(height, MP_align_rotate_abtastrate);
    g.nx = sampleCount(width, g.sx);
    g.ny = sampleCount(height, g.sy);
    return g;
}

// The grid's samples row by row: sample(ix, iy, r) with (ix, iy) the turned pixel of a sample (-1 outside the
// image) and r the reference's value at the sample; endRow() after each row, false to stop the walk there.
template <class Sample, class EndRow>
inline void walkRotated(const RotatedGrid& g, const unsigned char* ref, int width, int height, Sample&& sample,
                        EndRow&& endRow)
{
    const float h = static_cast<float>(height);
    for (int y = 0; y < height; y += g.sy) {
        const float v = static_cast<float>(y) / h;
        const float lx = g.p00.x + v * g.down.x;
        const float ly = g.p00.y + v * g.down.y;
        const unsigned char* r = ref + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; x += g.sx) {
            const float fx = static_cast<float>(x);
            // Each reference sample (x, y) is compared with the bitmap at its turned position,
            // found by truncation.
            sample(truncIndex(lx + fx * g.u.x, width), truncIndex(ly + fx * g.u.y, height), r[x]);
        }
        if (!endRow())
            break;
    }
}

} // namespace

float MP_CompareMTBRotatedSkip(const unsigned char* ref, const unsigned char* bitmap, int width, int height,
                               float angle, float cx, float cy, float minimum)
{
    if (!ref || !bitmap || width <= 0 || height <= 0)
        return 0.0f;
    const RotatedGrid g = rotatedGrid(width, height, angle, cx, cy);
    const int64_t k = int64_t(g.nx) * g.ny;
    // Samples the rotation throws outside the image stay in k as misses, unlike in the full
    // comparison; needed is minimum x k.
    const int64_t needed = minimum > 0.0f ? static_cast<int64_t>(minimum * static_cast<float>(k)) : 0;
    int64_t count = 0;
    int64_t row = 0;
    walkRotated(
        g, ref, width, height,
        [&](int ix, int iy, unsigned char r) {
            if (ix >= 0 && iy >= 0)
                count += bitmap[std::size_t(iy) * std::size_t(width) + std::size_t(ix)] == r;
        },
        [&] {
            ++row;
            // The samples not yet visited plus two rows of slack.
            return !(count + k - (row - 2) * g.nx < needed);
        });
    // With width and height positive, k is at least 1, and at k = 1 count is already the fraction.
    return k <= 1 ? static_cast<float>(count) : static_cast<float>(count) / static_cast<float>(k);
}

float MP_CompareMTBRotatedFull(int /*group*/, const unsigned char* ref, const unsigned char* bitmap, int width,
                               int height, float angle, float cx, float cy)
{
    if (!ref || !bitmap || width <= 0 || height <= 0)
        return 0.0f;
    const RotatedGrid g = rotatedGrid(width, height, angle, cx, cy);
    int64_t equal = 0, inside = 0;
    walkRotated(
        g, ref, width, height,
        [&](int ix, int iy, unsigned char r) {
            if (ix < 0 || iy < 0)
                return;
            // Only samples landing inside are counted, so the figure is the agreement on the
            // overlap.
            ++inside;
            equal += bitmap[std::size_t(iy) * std::size_t(width) + std::size_t(ix)] == r;
        },
        [] { return true; });
    // No sample inside: the turned bitmap misses the reference, which is no agreement at all.
    return inside > 0 ? static_cast<float>(equal) / static_cast<float>(inside) : 0.0f;
}

float MP_CompareMTBRotated(int group, const unsigned char* ref, const unsigned char* bitmap, int width, int height,
                           float angle, float cx, float cy, float minimum)
{
    // Only the skipping comparison uses minimum; the full one ignores it.
    if (MP_align_rotate_singleskip == 1)
        return MP_CompareMTBRotatedSkip(ref, bitmap, width, height, angle, cx, cy, minimum);
    return MP_CompareMTBRotatedFull(group, ref, bitmap, width, height, angle, cx, cy);
}

float MP_CompareMTBZoomed(int* columns, const unsigned char* ref, const unsigned char* bitmap, int width, int height,
                          float zoom, float cx, float cy, float minimum)
{
    if (!ref || !bitmap || width <= 0 || height <= 0)
        return 0.0f;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Source positions are c + zoom (p - c): width 1000, centre 500 and zoom 1.02 give x00 = -10
    // and xw0 = 1010, a step of 1.02 per column at sx = 1.
    const float x00 = cx + zoom * (0.0f - cx);
    const float xw0 = cx + zoom * (w - cx);
    const float y00 = cy + zoom * (0.0f - cy);
    const float y0h = cy + zoom * (h - cy);
    const int sx = samplingStep(width, MP_align_zoom_abtastrate);
    const int sy = samplingStep(height, MP_align_zoom_abtastrate);
    const float stepX = (xw0 - x00) * static_cast<float>(sx) / w;
    const float stepY = (y0h - y00) * static_cast<float>(sy) / h;

    if (width >= kDirectZoomSize || height >= kDirectZoomSize) {
        // Too wide for the callers' column arrays to be trusted: every sample computed, no early stop.
        int64_t equal = 0, inside = 0;
        float fy = y00;
        for (int y = 0; y < height; y += sy, fy += stepY) {
            const int sr = truncIndex(fy, height);
            if (sr < 0)
                continue;
            const unsigned char* r = ref + std::size_t(y) * std::size_t(width);
            const unsigned char* b = bitmap + std::size_t(sr) * std::size_t(width);
            float fx = x00;
            for (int x = 0; x < width; x += sx, fx += stepX) {
                const int sc = truncIndex(fx, width);
                if (sc < 0)
                    continue;
                ++inside;
                equal += b[sc] == r[x];
            }
        }
        return inside > 0 ? static_cast<float>(equal) / static_cast<float>(inside) : 0.0f;
    }

    // A caller without a column array gets a local one of width entries.
    std::vector<int> own;
    if (!columns) {
        own.resize(std::size_t(width));
        columns = own.data();
    }
    // The valid source columns: those before the first inside one are skipped, storing ends at the first
    // one that reaches the width (a positive zoom steps monotonically).
    int nc = 0, firstX = 0;
    float fx = x00;
    // In the example above, columns 0..8 map below -1 and are skipped, column 9 (about -0.82)
    // truncates to 0 and becomes firstX, and the walk stops near column 991 where the source
    // passes 1000, so nc is about 982.
    for (int x = 0; x < width; x += sx, fx += stepX) {
        const int sc = truncIndex(fx, width);
        if (sc < 0) {
            if (nc == 0 && fx < 0.0f)
                continue;
            break;
        }
        if (nc == 0)
            firstX = x;
        columns[nc++] = sc;
    }
    int64_t validRows = 0;
    float fy = y00;
    for (int y = 0; y < height; y += sy, fy += stepY)
        validRows += truncIndex(fy, height) >= 0;
    const int64_t k = int64_t(nc) * validRows;
    // No sample inside: no agreement at all (a division by zero would let a NaN win or lose at random).
    if (k == 0)
        return 0.0f;
    // These are the misses allowed before the figure can no longer reach minimum. Past that the
    // rows stop and the partial equal / k is returned, which is below minimum, so the caller's s >
    // best test rejects it.
    const int64_t allowed = minimum > 0.0f ? static_cast<int64_t>((1.0f - minimum) * static_cast<float>(k)) : k;
    int64_t equal = 0, misses = 0;
    fy = y00;
    for (int y = 0; y < height; y += sy, fy += stepY) {
        const int sr = truncIndex(fy, height);
        if (sr < 0)
            continue;
        // firstX and sx place each stored column back on its reference column.
        const unsigned char* r = ref + std::size_t(y) * std::size_t(width) + firstX;
        const unsigned char* b = bitmap + std::size_t(sr) * std::size_t(width);
        int64_t rowEqual = 0;
        for (int c = 0; c < nc; ++c)
            rowEqual += b[columns[c]] == r[std::size_t(c) * std::size_t(sx)];
        equal += rowEqual;
        misses += nc - rowEqual;
        if (misses > allowed)
            break;
    }
    return static_cast<float>(equal) / static_cast<float>(k);
}

// ---- Searches ---------------------------------------------------------------------------------------------

int MP_AlignScroll(int group, unsigned char* work, const unsigned short* master, unsigned short* image, int width,
                   int height, float /*quality*/, float radius, float* before, float* after, int* left, int* top,
                   int* right, int* bottom, const unsigned char* reference)
{
    // The crop starts as the full frame, so every failure reports it unchanged.
    if (left) *left = 0;
    if (top) *top = 0;
    if (right) *right = width;
    if (bottom) *bottom = height;
    SearchCall call("AlignScroll %f -> %f | Time:%9.2f ms \r\n", before, after);
    Workspace ws;
    if (const int opened = openSearch(master, image, width, height, reference, work, ws); opened != MP_SUCCESS)
        return call.finish(opened);
    if (const int started = buildExposureBitmap(group, image, width, height, true, ws); started != MP_SUCCESS)
        return call.finish(started);
    const float e0 = MP_CompareMTBSampled(reference, ws.bitmap, width, height);
    if (call.startsAligned(e0))
        return call.finish(MP_ALIGN_ALREADY);

    // The search radius comes from the mean side: 4000 x 3000, a scroll radius of 0.05 and a
    // radius of 0.5 give 3500 x 0.025, which truncates to 87 pixels.
    const int r = static_cast<int>(double(width + height) * 0.5 * double(MP_align_scroll_radius) *
                                   double(clampUnit(radius)));
    // best starts at 0 and e0 is not fed in, so the first offset, (0, 0), sets it.
    ShiftScorer s{reference, ws.bitmap, width, height, samplingStep(width, MP_align_scroll_abtastrate),
                  samplingStep(height, MP_align_scroll_abtastrate)};
    searchShift(s, r);
    t_found.dx = s.bestDx;
    t_found.dy = s.bestDy;
    t_found.comparisons = s.evaluated;
    // No offset beat (0, 0), so there is nothing to shift.
    if (s.bestDx == 0 && s.bestDy == 0)
        return call.finish(MP_ALIGN_NOGAIN);

    // The shifted copy goes into ws.image; image is overwritten only on acceptance.
    MP_MT_ShiftRGB48(group, s.bestDx, s.bestDy, width, height, ws.image, image);
    if (cancelled(group))
        return call.finish(MP_ALIGN_NOGAIN);
    const int result = measureAndAccept(call, true, 0.0f, group, reference, image, width, height, e0, ws);
    if (result == MP_SUCCESS) {
        // The rectangle moves by minus the shift: dx = 5 gives left -5 and right width - 5.
        if (left) *left -= s.bestDx;
        if (top) *top -= s.bestDy;
        if (right) *right -= s.bestDx;
        if (bottom) *bottom -= s.bestDy;
    }
    return call.finish(result);
}

int MP_AlignRotate(int pass, int group, unsigned char* work, const unsigned short* master, unsigned short* image,
                   int width, int height, int mode, float /*quality*/, float /*step*/, float /*share*/, float* before,
                   float* after, int* left, int* top, int* right, int* bottom, const unsigned char* reference)
{
    SearchCall call("AlignRotate %f -> %f | Time:%9.2f ms \r\n", before, after);
    Workspace ws;
    if (const int opened = openSearch(master, image, width, height, reference, work, ws); opened != MP_SUCCESS)
        return call.finish(opened);
    if (const int started = buildExposureBitmap(group, image, width, height, false, ws); started != MP_SUCCESS)
        return call.finish(started);
    const float midX = static_cast<float>(width) * 0.5f, midY = static_cast<float>(height) * 0.5f;
    const bool selfCongruence = MP_align_use_self_congruence == 1;
    // This is the identity scored with the rotation comparison; with self-congruence it is also
    // e0, so before and the search use one measure.
    const float identity = MP_CompareMTBRotated(group, reference, ws.bitmap, width, height, 0.0f, midX, midY, 0.0f);
    const float e0 = selfCongruence ? identity : MP_CompareMTBSampled(reference, ws.bitmap, width, height);
    if (call.startsAligned(e0))
        return call.finish(MP_ALIGN_ALREADY);

    float best = identity;
    // base stays the identity score, used for each direction's start and for the fall-off test.
    const float base = best;
    float bestAngle = 0.0f, bestCx = midX, bestCy = midY;
    long evaluated = 1;
    const int n = centreSteps(MP_align_rotate_centersteps, pass);
    const int steps = MP_align_rotate_anglesteps;
    const int q = MP_AlignRotateCoarseStep(steps);
    const float maxAngle = MP_align_rotate_maxangle;
    auto score = [&](int d, int k, float cx, float cy) {
        const float angle = MP_AlignRotateAngle(d, k, steps, maxAngle);
        // Passing best as minimum lets the skipping comparison stop once this angle cannot win.
        const float s = MP_CompareMTBRotated(group, reference, ws.bitmap, width, height, angle, cx, cy, best);
        ++evaluated;
        if (s > best) {
            best = s;
            bestAngle = angle;
            bestCx = cx;
            bestCy = cy;
        }
        return s;
    };
    // The (2n + 1)^2 centres are visited from the middle outward on both axes.
    for (int ia = 0; ia <= 2 * n; ++ia) {
        const float cy = centreAt(MP_AlignOffsetAt(ia), n, height, MP_align_rotate_centerspan);
        for (int ib = 0; ib <= 2 * n; ++ib) {
            const float cx = centreAt(MP_AlignOffsetAt(ib), n, width, MP_align_rotate_centerspan);
            for (int d = -1; d <= 1; d += 2) {
                float bestInDirection = base, previous = base;
                int bestK = 0, falls = 0;
                // The coarse pass covers every q-th step; after 3 falling scores in a row, with
                // the last below 95 % of base, the direction is given up.
                for (int k = q; k <= steps; k += q) {
                    const float s = score(d, k, cx, cy);
                    if (s > bestInDirection) {
                        bestInDirection = s;
                        bestK = k;
                    }
                    falls = s < previous ? falls + 1 : 0;
                    previous = s;
                    if (falls >= 3 && s < 0.95f * base)
                        break;
                }
                // Fills in the steps between the coarse neighbours of bestK: q = 3 and bestK = 6
                // score 4, 5, 7 and 8; with bestK 0 only 1 and 2 are scored.
                for (int k = std::max(1, bestK - q + 1); k <= std::min(steps, bestK + q - 1); ++k)
                    if (k % q != 0)
                        score(d, k, cx, cy);
            }
        }
    }
    t_found.angle = bestAngle;
    t_found.cx = bestCx;
    t_found.cy = bestCy;
    t_found.comparisons = evaluated;
    // A best angle within 0.0001 degrees of 0 counts as no rotation.
    if (std::fabs(bestAngle * 180.0f / kPi) <= 0.0001f)
        return call.finish(MP_ALIGN_NOGAIN);

    // Pixels whose source falls outside are not written: they keep the exposure's own.
    MP_MT_CopyImage(MP_UI_GetIdealThreadCount(), group, width, height, image, ws.image);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Point p00 = turned(0.0f, 0.0f, bestCx, bestCy, bestAngle);
    const Point pw0 = turned(w, 0.0f, bestCx, bestCy, bestAngle);
    const Point p0h = turned(0.0f, h, bestCx, bestCy, bestAngle);
    const Point pwh = turned(w, h, bestCx, bestCy, bestAngle);
    // Corner order: top-left, top-right, bottom-left, bottom-right of the turned frame.
    const float corners[8] = {p00.x, p00.y, pw0.x, pw0.y, p0h.x, p0h.y, pwh.x, pwh.y};
    MP_MT_RotateRGB48(group, mode, width, height, corners, ws.image, image);
    if (cancelled(group))
        return call.finish(MP_ALIGN_NOGAIN);
    const int result =
        measureAndAccept(call, !selfCongruence, best, group, reference, image, width, height, e0, ws);
    if (result == MP_SUCCESS) {
        // The crop is the box between the inner corner coordinates, clipped to the frame; crop
        // outputs are written only on success.
        if (left) *left = std::max(0, truncInt(std::max(p00.x, p0h.x)));
        if (right) *right = std::min(width, truncInt(std::min(pw0.x, pwh.x)));
        if (top) *top = std::max(0, truncInt(std::max(p00.y, pw0.y)));
        if (bottom) *bottom = std::min(height, truncInt(std::min(p0h.y, pwh.y)));
    }
    return call.finish(result);
}

int MP_AlignZoom(int pass, int group, unsigned char* work, const unsigned short* master, unsigned short* image,
                 int width, int height, int mode, float /*quality*/, float /*step*/, float /*share*/, float* before,
                 float* after, int* left, int* top, int* right, int* bottom, const unsigned char* reference)
{
    SearchCall call("AlignZoom   %f -> %f | Time:%9.2f ms \r\n", before, after);
    Workspace ws;
    if (const int opened = openSearch(master, image, width, height, reference, work, ws); opened != MP_SUCCESS)
        return call.finish(opened);
    // One column table of width ints is shared by every zoomed comparison of this search.
    Block<int> columns(static_cast<int*>(MP_Malloc(std::size_t(width) * sizeof(int))));
    if (!columns)
        return call.finish(MP_OUTOFMEMORY);
    if (const int started = buildExposureBitmap(group, image, width, height, false, ws); started != MP_SUCCESS)
        return call.finish(started);
    const float midX = static_cast<float>(width) * 0.5f, midY = static_cast<float>(height) * 0.5f;
    auto zoomed = [&](float z, float cx, float cy, float minimum) {
        return MP_CompareMTBZoomed(columns.get(), reference, ws.bitmap, width, height, z, cx, cy, minimum);
    };
    const bool selfCongruence = MP_align_use_self_congruence == 1;
    const float identity = zoomed(1.0f, midX, midY, 0.0f);
    const float e0 = selfCongruence ? identity : MP_CompareMTBSampled(reference, ws.bitmap, width, height);
    if (call.startsAligned(e0))
        return call.finish(MP_ALIGN_ALREADY);

    float best = identity;
    float zBest = 1.0f, bestCx = midX, bestCy = midY;
    long evaluated = 1;
    auto score = [&](float z, float cx, float cy) {
        const float s = zoomed(z, cx, cy, best);
        ++evaluated;
        if (s > best) {
            best = s;
            zBest = z;
            bestCx = cx;
            bestCy = cy;
        }
    };
    int direction = 0;   // +1: only factors below 1, -1: only above
    // Compares two factors below 1 with two above, at the middle; a lead of 0.005 restricts the
    // lattice to that side, otherwise both sides are searched.
    if (MP_align_zoom_predict_direction == 1) {
        const float low = zoomed(0.99f, midX, midY, 0.0f) + zoomed(0.98f, midX, midY, 0.0f);
        const float high = zoomed(1.01f, midX, midY, 0.0f) + zoomed(1.02f, midX, midY, 0.0f);
        evaluated += 4;
        if (high - low >= 0.005f)
            direction = -1;
        else if (low - high >= 0.005f)
            direction = 1;
    }
    const int n = centreSteps(MP_align_zoom_centersteps, pass);
    const int steps = MP_align_zoom_steps;
    const float percent = MP_align_zoom_percent;
    for (int ia = 0; ia <= 2 * n; ++ia) {
        const float cy = centreAt(MP_AlignOffsetAt(ia), n, height, MP_align_zoom_centerspan);
        for (int ib = 0; ib <= 2 * n; ++ib) {
            const float cx = centreAt(MP_AlignOffsetAt(ib), n, width, MP_align_zoom_centerspan);
            // m runs -1, 1, -2, 2 up to plus or minus steps, so factor 1 is never scored again; m
            // >= 1 gives factors below 1.
            for (int k = 1; k <= 2 * steps; ++k) {
                const int m = MP_AlignOffsetAt(k);
                if ((direction > 0 && m < 0) || (direction < 0 && m > 0))
                    continue;
                score(MP_AlignZoomFactor(m, percent, steps), cx, cy);
            }
        }
    }
    // Fine lattice about the coarse best, which stays its centre while the pass runs.
    const float zCoarse = zBest, cxCoarse = bestCx, cyCoarse = bestCy;
    // The fine factors lie m = plus or minus 1 to steps - 1 fine steps from the coarse best, and
    // they ignore the predicted direction.
    for (int k = 1; k <= 2 * (steps - 1); ++k)
        score(MP_AlignZoomFineFactor(zCoarse, MP_AlignOffsetAt(k), percent, steps), cxCoarse, cyCoarse);
    t_found.zoom = zBest;
    t_found.cx = bestCx;
    t_found.cy = bestCy;
    t_found.comparisons = evaluated;
    t_found.zoomDirection = direction;
    // A factor within 0.0001 of 1 counts as no zoom.
    if (std::fabs(zBest - 1.0f) <= 0.0001f)
        return call.finish(MP_ALIGN_NOGAIN);

    // A factor above 1 leaves a border unwritten: it keeps the exposure's own pixels.
    if (zBest > 1.0f)
        MP_MT_CopyImage(MP_UI_GetIdealThreadCount(), group, width, height, image, ws.image);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // These are the source corners of the output frame: above 1 they lie outside the image (x00 =
    // -10 in the 1000-pixel example), below 1 inside it.
    const float x00 = bestCx + zBest * (0.0f - bestCx);
    const float y00 = bestCy + zBest * (0.0f - bestCy);
    const float xw0 = bestCx + zBest * (w - bestCx);
    const float y0h = bestCy + zBest * (h - bestCy);
    const float corners[8] = {x00, y00, xw0, y00, x00, y0h, xw0, y0h};
    Block<int> table;
    // If this allocation fails, table stays null and the zoom still runs.
    if (mode >= 1) {
        // Without the table the row samplers compute the same columns on every row.
        table.reset(static_cast<int*>(MP_Malloc(std::size_t(width) * 4 * sizeof(int))));
        if (table)
            MP_tex2DRowPrecalc(x00, (xw0 - x00) / w, width, table.get());
    }
    MP_MT_ZoomRGB48(group, mode, width, height, corners, ws.image, image, table.get());
    if (cancelled(group))
        return call.finish(MP_ALIGN_NOGAIN);
    const int result =
        measureAndAccept(call, !selfCongruence, best, group, reference, image, width, height, e0, ws);
    if (result == MP_SUCCESS && zBest > 1.0f) {
        // The crop moves inward by the overhang: x00 = -10 and xw0 = 1010 on width 1000 give left
        // 10 and right 990. For factors below 1, the crop outputs keep the caller's values.
        if (left) *left = truncInt(-x00);
        if (top) *top = truncInt(-y00);
        if (right) *right = width - truncInt(xw0 - w);
        if (bottom) *bottom = height - truncInt(y0h - h);
    }
    return call.finish(result);
}
