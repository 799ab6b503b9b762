/*
 * Aligns an exposure locally with a mesh. A grid of nodes is laid over the image, and each node
 * looks at nearby offsets for the place where a diamond of reference bitmap samples around it best
 * matches the exposure's bitmap. The displacements may then be smoothed, and the RGB48 image is
 * warped triangle by triangle so that each rest position takes the pixels found at its moved
 * position. MP_AlignSearch runs these steps in order: bitmap and starting equality, grid, node
 * searches, smoothing, copy into the work image, warp, measurement and acceptance. Thread-local
 * state can keep the grids for tests.
 */
#include "align_grid.h"

#include "align_common.h"
#include "align_global.h"
#include "align_transforms.h"
#include "threshold_bitmaps.h"

#include "align_settings.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "sampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

using namespace mp_align;

namespace {

// Upper bound of nodes per grid side; MP_AlignGridSize clamps to it, so a grid holds at most 101 x
// 101 nodes.
constexpr int kMaxNodes = 101;
// Largest patch radius, reached by MP_AlignPatchRadius at quality 1 (10 + 54 = 64); the patch
// buffer is sized for it.
constexpr int kMaxPatchRadius = 64;
constexpr int kPatchSide = 2 * kMaxPatchRadius + 1;   // 129
// Fractional bits of the nearest-mode source positions: 12.5 becomes 204800, and shifting that
// right by 14 gives column 12.
constexpr int kFix = 14;                              // the warp's fixed-point positions

// Per thread, so searches running at once in different groups neither see nor overwrite each
// other's grids.
thread_local bool t_keepGrids = false;
thread_local MP_AlignGridRecord t_grids;

// Hands MP_Malloc blocks back to MP_Free, so every early return releases them.
struct BlockFree {
    void operator()(void* p) const { MP_Free(p); }
};
template <class T>
using Block = std::unique_ptr<T[], BlockFree>;

// Replicates the edge: -3 gives 0, and size + 2 gives size - 1.
inline int clampTo(int v, int size)
{
    return v < 0 ? 0 : (v >= size ? size - 1 : v);
}

// Gives -1 for NaN, for positions at or below -1 and for those at or above size; otherwise it
// truncates toward zero, so -0.5 maps to row 0.
inline int truncIndex(float v, int size)
{
    if (!(v > -1.0f && v < static_cast<float>(size)))
        return -1;
    return static_cast<int>(v);
}

struct Vec {
    float x, y;
};

// Node (j, i) of a v x v grid, stored row by row as x, y float pairs.
inline Vec nodeAt(const float* grid, int v, int j, int i)
{
    const std::size_t k = (std::size_t(j) * std::size_t(v) + std::size_t(i)) * 2;
    return {grid[k], grid[k + 1]};
}

inline Vec lerp(Vec a, Vec b, float t)
{
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// One node's search for where the reference's neighbourhood of the node lies in the exposure's bitmap.
struct NodeSearch {
    const unsigned char* ref;
    const unsigned char* bitmap;
    int width, height;
    int l;                // patch radius
    int64_t k;            // patch samples
    int64_t needed;       // equal samples a place must exceed
    // Consecutive offset rows without a better count that are tolerated before a node's search
    // stops.
    int stopCount;
    unsigned char* patch; // kPatchSide x kPatchSide
    long* evaluated;      // candidates tried (cross test included)

    // Both readers clamp coordinates, so patches and candidates near the border read replicated
    // edge pixels.
    unsigned char bitmapAt(int x, int y) const
    {
        return bitmap[std::size_t(clampTo(y, height)) * std::size_t(width) + std::size_t(clampTo(x, width))];
    }
    unsigned char refAt(int x, int y) const
    {
        return ref[std::size_t(clampTo(y, height)) * std::size_t(width) + std::size_t(clampTo(x, width))];
    }

    // The equal samples of the patch placed at (x, y), abandoned (returning at most `needed`) once the
    // misses make `needed` unreachable.
    int64_t patchEqual(int x, int y) const
    {
        // Once misses reach k - needed, even matching every remaining sample cannot lift the total
        // above needed. The partial count returned then never beats a best count that starts at
        // needed.
        const int64_t allowedMisses = k - needed;
        int64_t equal = 0, misses = 0;
        // The samples form a diamond on a 4-pixel lattice: rows every 4 pixels, each spanning l -
        // |o| to either side. For l = 10 the rows hold 1, 3, 5, 5, 3, 1 samples, 18 in all.
        for (int o = -l; o <= l; o += 4) {
            const int m = l - std::abs(o);
            const unsigned char* p = patch + std::size_t(l + o) * kPatchSide + std::size_t(l);
            int64_t rowEqual = 0, rowSamples = 0;
            for (int c = -m; c <= m; c += 4, ++rowSamples)
                rowEqual += p[c] == bitmapAt(x + c, y + o);
            equal += rowEqual;
            misses += rowSamples - rowEqual;
            // Tested once per row, so a row is always finished before the loop stops.
            if (misses >= allowedMisses)
                break;
        }
        return equal;
    }

    // Searches node (ix, iy) within reach (rx, ry); returns the offset found, (0, 0) when none beat `needed`.
    Vec search(int ix, int iy, int rx, int ry) const
    {
        // The reference neighbourhood is copied once per node, so each candidate reads it without
        // clamping.
        for (int py = -l; py <= l; ++py)
            for (int px = -l; px <= l; ++px)
                patch[std::size_t(py + l) * kPatchSide + std::size_t(px + l)] = refAt(ix + px, iy + py);
        // Pre-test: the node and the points two pixels to each side must all match exactly before
        // the full patch is counted. A candidate failing it still counts in evaluated.
        static constexpr int kCross[5][2] = {{0, 0}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}};
        unsigned char crossRef[5];
        for (int c = 0; c < 5; ++c)
            crossRef[c] = refAt(ix + kCross[c][0], iy + kCross[c][1]);

        // The best count starts at needed, so only a place with more than needed equal samples
        // replaces the zero offset.
        int64_t bestCount = needed;
        int64_t last = -1;
        int stale = 0;
        Vec found{0.0f, 0.0f};
        // Offsets are tried nearest first in both axes, so among equal counts the one closest to
        // no shift wins. Both loops end once a place matches all k samples.
        for (int ky = 0; ky <= 2 * ry && bestCount < k; ++ky) {
            const int dy = MP_AlignOffsetAt(ky);
            const int y = iy + dy;
            if (y >= 0 && y < height) {
                for (int kx = 0; kx <= 2 * rx && bestCount < k; ++kx) {
                    const int dx = MP_AlignOffsetAt(kx);
                    const int x = ix + dx;
                    if (x < 0 || x >= width)
                        continue;
                    ++*evaluated;
                    bool cross = true;
                    for (int c = 0; c < 5 && cross; ++c)
                        cross = bitmapAt(x + kCross[c][0], y + kCross[c][1]) == crossRef[c];
                    if (!cross)
                        continue;
                    const int64_t equal = patchEqual(x, y);
                    if (equal > bestCount) {
                        bestCount = equal;
                        found = {static_cast<float>(dx), static_cast<float>(dy)};
                    }
                }
            }
            // Each finished offset row that leaves the best count unchanged adds to stale, even a
            // row outside the image. The search ends once stale exceeds stopCount, and any
            // improvement resets it.
            if (bestCount == last) {
                if (++stale > stopCount)
                    break;
            } else {
                stale = 0;
                last = bestCount;
            }
        }
        return found;
    }
};

// Fills the rows of one triangle between `top` and `bottom` (rest space); the left and right ends run
// along the rest edges a and b, their sources along the moved edges.
struct Edge {
    Vec restFrom, restTo, movedFrom, movedTo;
};

// t runs from 0 to 1 down the triangle. The left and right rest x and their source points are
// interpolated along the edges, and the source steps linearly across each row.
void fillTriangle(int mode, int width, int height, float top, float bottom, const Edge& left, const Edge& right,
                  const unsigned short* src, unsigned short* dst)
{
    const float span = bottom - top;
    for (int y = static_cast<int>(top); y <= static_cast<int>(bottom); ++y) {
        if (y < 0 || y >= height)
            continue;
        // A flat triangle (span 0) uses t = 0; the clamp keeps truncated rows that fall outside
        // top..bottom on the edges.
        const float t = span > 0.0f ? std::clamp((static_cast<float>(y) - top) / span, 0.0f, 1.0f) : 0.0f;
        const float xl = lerp(left.restFrom, left.restTo, t).x;
        const float xr = lerp(right.restFrom, right.restTo, t).x;
        const Vec sl = lerp(left.movedFrom, left.movedTo, t);
        const Vec sr = lerp(right.movedFrom, right.movedTo, t);
        const float across = xr - xl;
        // Source step per destination pixel; in a zero-width row the source stays at the left end.
        const Vec step = across > 0.0f ? Vec{(sr.x - sl.x) / across, (sr.y - sl.y) / across} : Vec{0.0f, 0.0f};
        // Columns are cut to the image, so a rest x equal to width (the grid's last column) ends
        // at width - 1.
        const int x0 = std::max(0, static_cast<int>(xl));
        const int x1 = std::min(static_cast<int>(xr), width - 1);
        if (x0 > x1)
            continue;
        // Moves the source from the fractional left end to the whole pixel x0: xl = 10.4 gives x0
        // = 10 and a shift of -0.4 steps.
        const float shift = static_cast<float>(x0) - xl;   // from the left end to the first pixel
        Vec s{sl.x + shift * step.x, sl.y + shift * step.y};
        // Rows whose first source row lies outside the image keep what dst already held.
        if (truncIndex(s.y, height) < 0)
            continue;
        unsigned short* out = dst + (std::size_t(y) * std::size_t(width) + std::size_t(x0)) * 3;
        if (mode <= 0) {
            // Walks the source in 14-bit fixed point, adding the truncated steps once per pixel.
            // The right shift floors negative positions, and the clamps then bring them to 0.
            int64_t fx = static_cast<int64_t>(s.x * float(1 << kFix));
            int64_t fy = static_cast<int64_t>(s.y * float(1 << kFix));
            const int64_t stepX = static_cast<int64_t>(step.x * float(1 << kFix));
            const int64_t stepY = static_cast<int64_t>(step.y * float(1 << kFix));
            for (int x = x0; x <= x1; ++x, out += 3, fx += stepX, fy += stepY) {
                // The column is kept inside as the nearest form always did; the row is kept inside too, since
                // a moved edge may carry the row's far end past the image.
                const int cx = clampTo(static_cast<int>(fx >> kFix), width);
                const int cy = clampTo(static_cast<int>(fy >> kFix), height);
                std::memcpy(out, src + (std::size_t(cy) * std::size_t(width) + std::size_t(cx)) * 3,
                            3 * sizeof(unsigned short));
            }
        } else {
            // Any mode above 0 samples the float source position through the bilinear table.
            for (int x = x0; x <= x1; ++x, out += 3, s.x += step.x, s.y += step.y)
                MP_tex2D16intBilinearTable(s.x, s.y, width, height, src, out);
        }
    }
}

// A node counts as moved when either coordinate differs from its rest position, by any amount.
bool nodeMoved(const float* rest, const float* moved, int v, int j, int i)
{
    const Vec r = nodeAt(rest, v, j, i), m = nodeAt(moved, v, j, i);
    return r.x != m.x || r.y != m.y;
}

} // namespace

// About one node per cell x cell pixels: v = sqrt(area / cell^2 + 1) with integer division,
// clamped to 2..101. For 4000 x 3000 with cell 100 this gives sqrt(1201), truncated to 34. With
// cell 10 the root of 346 is clamped to 101.
int MP_AlignGridSize(int width, int height, int cell)
{
    const int64_t c = std::max(1, cell);
    const int64_t area = int64_t(std::max(0, width)) * int64_t(std::max(0, height));
    const int v = static_cast<int>(std::sqrt(static_cast<double>(area / (c * c) + 1)));
    return std::clamp(v, 2, kMaxNodes);
}

// Quality 0 gives radius 10 and quality 1 gives 64; values outside 0..1 are clamped first.
int MP_AlignPatchRadius(float quality)
{
    return std::min(kMaxPatchRadius, 10 + static_cast<int>(54.0f * clampUnit(quality)));
}

// Half the sum of the sides, times 1 percent, times radius, plus 4. For 4000 x 3000 at radius 1
// this is 4 + 35 = 39; at radius 0 it is 4.
int MP_AlignSearchReach(int width, int height, float radius)
{
    return 4 + static_cast<int>(double(width + height) * 0.5 * double(0.01f) * double(clampUnit(radius)));
}

// Counts the diamond as patchEqual takes it. A row reaching m pixels each way holds floor((2m + 1)
// / 4) + 1 samples, the same count as c = -m, -m + 4, ..., m.
int MP_AlignPatchSamples(int patchRadius)
{
    int k = 0;
    for (int o = -patchRadius; o <= patchRadius; o += 4)
        k += ((2 * (patchRadius - std::abs(o)) + 1) >> 2) + 1;
    return k;
}

// The last column lies at x = width, while the last row is pinned to height - 1. For v = 3 on 100
// x 60 this gives x = 0, 50, 100 and y = 0, 30, 59.
void MP_AlignRestGrid(int v, int width, int height, float* rest)
{
    for (int j = 0; j < v; ++j)
        for (int i = 0; i < v; ++i) {
            float* n = rest + (std::size_t(j) * std::size_t(v) + std::size_t(i)) * 2;
            n[0] = static_cast<float>(i) * static_cast<float>(width) / static_cast<float>(v - 1);
            n[1] = j == v - 1 ? static_cast<float>(height - 1)
                              : static_cast<float>(j) * static_cast<float>(height) / static_cast<float>(v - 1);
        }
}

// Each interior node's displacement becomes the 1-2-1 / 2-8-2 weighted mean of its 3 x 3
// neighbourhood; the weights sum to 20, hence 0.05. A snapshot makes the result independent of
// visiting order. Border nodes keep their positions. Returns false only when the snapshot is
// refused, with moved unchanged.
bool MP_AlignSmoothGrid(int v, const float* rest, float* moved)
{
    if (v < 3)
        return true;
    const std::size_t count = std::size_t(v) * std::size_t(v) * 2;
    Block<float> snapshot(static_cast<float*>(MP_Malloc(count * sizeof(float))));
    if (!snapshot)
        return false;
    std::memcpy(snapshot.get(), moved, count * sizeof(float));
    static constexpr float kWeights[3][3] = {{1, 2, 1}, {2, 8, 2}, {1, 2, 1}};
    for (int j = 1; j <= v - 2; ++j)
        for (int i = 1; i <= v - 2; ++i) {
            float sx = 0.0f, sy = 0.0f;
            for (int a = -1; a <= 1; ++a)
                for (int b = -1; b <= 1; ++b) {
                    const Vec r = nodeAt(rest, v, j + a, i + b), m = nodeAt(snapshot.get(), v, j + a, i + b);
                    sx += kWeights[a + 1][b + 1] * (m.x - r.x);
                    sy += kWeights[a + 1][b + 1] * (m.y - r.y);
                }
            const Vec r = nodeAt(rest, v, j, i);
            float* n = moved + (std::size_t(j) * std::size_t(v) + std::size_t(i)) * 2;
            n[0] = r.x + 0.05f * sx;
            n[1] = r.y + 0.05f * sy;
        }
    return true;
}

// Each cell splits along its (j, i)-(j + 1, i + 1) diagonal into two triangles. A triangle none of
// whose nodes moved is skipped, so dst must already hold src there. Null pointers, an empty size
// or v below 2 write nothing.
void MP_AlignWarpGrid(int mode, int width, int height, int v, const float* rest, const float* moved,
                      const unsigned short* src, unsigned short* dst)
{
    if (!rest || !moved || !src || !dst || width <= 0 || height <= 0 || v < 2)
        return;
    // The two nodes on each row of a cell share y on the rest grid, so both triangles span r00.y
    // to r11.y.
    for (int j = 0; j <= v - 2; ++j)
        for (int i = 0; i <= v - 2; ++i) {
            const bool m00 = nodeMoved(rest, moved, v, j, i), m01 = nodeMoved(rest, moved, v, j, i + 1);
            const bool m10 = nodeMoved(rest, moved, v, j + 1, i), m11 = nodeMoved(rest, moved, v, j + 1, i + 1);
            const Vec r00 = nodeAt(rest, v, j, i), r01 = nodeAt(rest, v, j, i + 1);
            const Vec r10 = nodeAt(rest, v, j + 1, i), r11 = nodeAt(rest, v, j + 1, i + 1);
            const Vec s00 = nodeAt(moved, v, j, i), s01 = nodeAt(moved, v, j, i + 1);
            const Vec s10 = nodeAt(moved, v, j + 1, i), s11 = nodeAt(moved, v, j + 1, i + 1);
            // Upper-right triangle (j, i), (j, i + 1), (j + 1, i + 1): left end on the diagonal, right end on
            // the right edge.
            if (m00 || m01 || m11)
                fillTriangle(mode, width, height, r00.y, r11.y, Edge{r00, r11, s00, s11}, Edge{r01, r11, s01, s11},
                             src, dst);
            // Lower-left triangle (j, i), (j + 1, i), (j + 1, i + 1): left end on the left edge, right end on
            // the diagonal.
            if (m00 || m10 || m11)
                fillTriangle(mode, width, height, r00.y, r11.y, Edge{r00, r10, s00, s10}, Edge{r00, r11, s00, s11},
                             src, dst);
        }
}

// Switching off also clears the record.
void MP_AlignKeepGrids(bool keep)
{
    t_keepGrids = keep;
    if (!keep)
        t_grids = MP_AlignGridRecord{};
}

// A search that returns before its node searches finish leaves the previous record in place.
MP_AlignGridRecord MP_AlignLastGrids()
{
    return t_grids;
}

int MP_AlignSearch(int group, unsigned char* work, const unsigned short* master, unsigned short* image, int width,
                   int height, int mode, float quality, float radius, int cell, float share, float* before,
                   float* after, const unsigned char* reference)
{
    Equalities eq;
    MP_AlignFound& found = lastFound();
    // Reset on entry; of its fields this search fills only comparisons, through the node searches.
    found = MP_AlignFound{};
    // Every exit goes through finish, which writes the equalities to whichever outputs are not
    // null.
    auto finish = [&](int result) {
        if (before)
            *before = eq.before;
        if (after)
            *after = eq.after;
        return result;
    };
    if (!master || !image)
        return finish(MP_ZEROPOINTER);
    if (width <= 0 || height <= 0)
        return finish(MP_ALIGN_NOINFO);
    Workspace ws;
    // A null reference is reported as out of memory, the same as a refused buffer.
    if (!reference || !ws.acquire(work, width, height))
        return finish(MP_OUTOFMEMORY);
    // Grids, patch and snapshot on the heap: pool threads promise no large stack.
    const int v = MP_AlignGridSize(width, height, cell);
    const std::size_t gridFloats = std::size_t(v) * std::size_t(v) * 2;
    Block<unsigned char> frame(static_cast<unsigned char*>(
        MP_Malloc(2 * gridFloats * sizeof(float) + std::size_t(kPatchSide) * kPatchSide)));
    if (!frame)
        return finish(MP_OUTOFMEMORY);
    float* rest = reinterpret_cast<float*>(frame.get());
    float* moved = rest + gridFloats;
    unsigned char* patch = reinterpret_cast<unsigned char*>(moved + gridFloats);

    // The exposure bitmap goes into ws.bitmap; a result other than MP_SUCCESS is returned as it
    // stands.
    if (const int started = buildExposureBitmap(group, image, width, height, false, ws); started != MP_SUCCESS)
        return finish(started);
    const float e0 = MP_CompareMTBSampled(reference, ws.bitmap, width, height);
    eq.before = e0;
    // after starts equal to before, so every early return reports the starting equality for both.
    eq.after = e0;
    if (e0 >= MP_def_pic_percentil_for_equal)
        return finish(MP_ALIGN_ALREADY);

    MP_AlignRestGrid(v, width, height, rest);
    std::memcpy(moved, rest, gridFloats * sizeof(float));
    // Cell size, used to cap each node's reach at a quarter cell, so two neighbours together move
    // less than their spacing.
    const float cw = static_cast<float>(width) / static_cast<float>(v);
    const float ch = static_cast<float>(height) / static_cast<float>(v);
    const int reach = MP_AlignSearchReach(width, height, radius);
    // NaN falls back to 0.8. The upper bound stays below 1, so needed stays below k and a full
    // match can still exceed it.
    const float g = std::clamp(std::isnan(share) ? 0.8f : share, 0.8f, 0.99999988f);
    NodeSearch search{reference, ws.bitmap, width, height, MP_AlignPatchRadius(quality), 0, 0,
                      MP_align_search_stopcount, patch, &found.comparisons};
    search.k = MP_AlignPatchSamples(search.l);
    // With share 0.9 and radius 10: k = 18 and needed = trunc(16.2) = 16, so a place needs 17 or
    // 18 equal samples.
    search.needed = static_cast<int64_t>(g * static_cast<float>(search.k));
    for (int j = 0; j < v; ++j)
        for (int i = 0; i < v; ++i) {
            const Vec r = nodeAt(rest, v, j, i);
            // Border nodes move only along their border; corner nodes stay.
            const int ry = (j == 0 || j == v - 1) ? 0 : std::min(reach, static_cast<int>(ch * 0.25f));
            const int rx = (i == 0 || i == v - 1) ? 0 : std::min(reach, static_cast<int>(cw * 0.25f));
            // The node position is truncated to whole pixels.
            const Vec d = search.search(static_cast<int>(r.x), static_cast<int>(r.y), rx, ry);
            float* n = moved + (std::size_t(j) * std::size_t(v) + std::size_t(i)) * 2;
            n[0] = r.x + d.x;
            n[1] = r.y + d.y;
        }
    // The raw grid is recorded before smoothing. smoothed gets a copy even when smoothing is off,
    // and then equals found.
    if (t_keepGrids) {
        t_grids.v = v;
        t_grids.rest.assign(rest, rest + gridFloats);
        t_grids.found.assign(moved, moved + gridFloats);
    }
    if (MP_UI_GetAlignSearchSmooth() && !MP_AlignSmoothGrid(v, rest, moved))
        return finish(MP_OUTOFMEMORY);
    if (t_keepGrids)
        t_grids.smoothed.assign(moved, moved + gridFloats);

    // The work image starts as a full copy, so triangles the warp skips keep the original pixels.
    MP_MT_CopyImage(MP_UI_GetIdealThreadCount(), group, width, height, image, ws.image);
    // A cancel can leave a grouped copy incomplete, so nothing after it may be used.
    if (cancelled(group))
        return finish(MP_ALIGN_NOGAIN);
    // Reads the untouched image and writes only ws.image.
    MP_AlignWarpGrid(mode, width, height, v, rest, moved, image, ws.image);
    // A negative measurement means a buffer was refused.
    const float measured = measureWorkImage(group, reference, width, height, ws);
    if (measured < 0.0f)
        return finish(MP_OUTOFMEMORY);
    if (cancelled(group))
        return finish(MP_ALIGN_NOGAIN);
    eq.after = measured;
    // acceptWorkImage makes the final decision from both equalities; after holds the measured
    // value whatever it decides.
    return finish(acceptWorkImage(group, image, width, height, e0, measured, ws));
}

// Quality 0 and radius 0 give a patch radius of 10 and a reach of 4, with 10-pixel cells and a
// share of 0.9.
int MP_AlignSearchDefault(int group, unsigned char* work, const unsigned short* master, unsigned short* image,
                          int width, int height, int mode, float* before, float* after,
                          const unsigned char* reference)
{
    return MP_AlignSearch(group, work, master, image, width, height, mode, 0.0f, 0.0f, 10, 0.9f, before, after,
                          reference);
}
