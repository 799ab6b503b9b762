/*
 * Turns the picture into a mosaic of flat-coloured polygons and writes it back over dst. The
 * driver builds a luminance gradient plane and places an (nx + 1) x (ny + 1) grid of vertices that
 * jitter and then snap to the strongest gradient in their cell window. It splits each cell into
 * two triangles and rasterises them into a per-pixel id map. Each id takes the mean colour of its
 * pixels, optionally merged with similar colours. The fill, structure and outline workers paint
 * the mosaic, the wax-paint operator shades it, and the layer rows blend it over dst. Workers read
 * the shared MP_ArtisticCtx, whose fields the driver sets before each pass, and PolygonBuffers
 * owns every working buffer.
 */
#include "polygonize.h"

#include "common/log.h"
#include "dispatch.h"
#include "effect_blend.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "relief.h"
#include "relief_workers.h"
#include "shared_tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Row numbers handed to MP_ArtisticPrepare for the layer blend and the geometry sets.
constexpr int kPolygonCombo = 8;
constexpr int kPolygonGeometry = 9;
// Bounds of N, the number of cells along the longer side of the picture.
constexpr int kMinResolution = 5;
constexpr int kMaxResolution = 200;

const MP_ArtisticContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_ArtisticContext*>(t.context);
}

inline int clampInt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Window bound trunc(k / n x span) of grid index k (float arithmetic, as the grid point).
inline int gridCoordinate(float k, int n, int span) { return static_cast<int>(k / float(n) * float(span)); }

}   // namespace

// ---- Stages ---------------------------------------------------------------------------------------------------

int MP_PolygonResolution(float fineness)
{
    const float v = std::clamp(MP_ArtisticFinite(fineness, 0.505f), 0.0f, 1.0f);   // a slider row
    // The slider is squared, so its low end changes N more finely. v = 0 gives 5, v = 1 gives 200,
    // and the default 0.505 gives about 54.7, returned as 54.
    const float n = v * v * 195.0f + 5.0f;
    // Above 209 the triangles would reference vertices never stored; a file may hold any row.
    if (!(n > float(kMinResolution))) return kMinResolution;
    return n >= float(kMaxResolution) ? kMaxResolution : static_cast<int>(n);
}

void MP_PolygonGridSize(int width, int height, int N, int* nx, int* ny)
{
    // Example: 1600 x 900 with N = 54 gives nx = 54 and ny = trunc(30.375) = 30.
    const float longer = float(std::max(width, height));
    // A picture more than N times as wide as high (or the reverse) would get no cell at all.
    *nx = std::max(1, static_cast<int>(float(width) / longer * float(N)));
    *ny = std::max(1, static_cast<int>(float(height) / longer * float(N)));
}

int MP_PolygonVertices(int width, int height, int nx, int ny, const unsigned short* gradient, float* vx, float* vy)
{
    const int W1 = width - 1, H1 = height - 1;
    // The jitter reaches up to 40% of a cell, and at least 1 so the modulo below never divides by
    // zero.
    const int jx = std::max(1, static_cast<int>(float(W1) / float(nx) * 0.4f));
    const int jy = std::max(1, static_cast<int>(float(H1) / float(ny) * 0.4f));
    int count = 0;
    for (int iy = 0; iy <= ny; ++iy) {
        for (int ix = 0; ix <= nx; ++ix) {
            // Cell window, the first and last index keep to their border column or row.
            int x0, x1, y0, y1;
            if (ix == 0) x0 = 0, x1 = 1;
            else if (ix == nx) x0 = W1, x1 = width;
            else x0 = gridCoordinate(float(ix) - 0.49f, nx, W1), x1 = gridCoordinate(float(ix) + 0.49f, nx, W1);
            if (iy == 0) y0 = 0, y1 = 1;
            else if (iy == ny) y0 = H1, y1 = height;
            else y0 = gridCoordinate(float(iy) - 0.49f, ny, H1), y1 = gridCoordinate(float(iy) + 0.49f, ny, H1);

            const int gx = clampInt(gridCoordinate(float(ix), nx, W1), 0, W1);
            const int gy = clampInt(gridCoordinate(float(iy), ny, H1), 0, H1);
            // The starting score is the gradient at the unjittered grid point. The window scan
            // moves the vertex only to a strictly greater gradient (the first such maximum in row
            // order); otherwise the jittered position stands.
            unsigned short best = gradient[std::size_t(gy) * std::size_t(width) + std::size_t(gx)];
            int x = gx, y = gy;
            // Border vertices draw nothing for their fixed coordinate; the order of draws fixes the mosaic.
            if (ix != 0 && ix != nx) {
                if (MP_Random() & 1) x = gx + MP_Random() % jx;
                else x = gx - MP_Random() % jx;
            }
            if (iy != 0 && iy != ny) {
                if (MP_Random() & 1) y = gy + MP_Random() % jy;
                else y = gy - MP_Random() % jy;
            }
            x = clampInt(x, 0, W1);
            y = clampInt(y, 0, H1);
            x0 = clampInt(x0, 0, width), x1 = clampInt(x1, 0, width);
            y0 = clampInt(y0, 0, height), y1 = clampInt(y1, 0, height);
            for (int yy = y0; yy < y1; ++yy) {
                const unsigned short* g = gradient + std::size_t(yy) * std::size_t(width);
                for (int xx = x0; xx < x1; ++xx)
                    if (g[xx] > best) best = g[xx], x = xx, y = yy;
            }
            // Vertices beyond the cap are dropped. The driver then sees a short count and lays no
            // triangles.
            if (count < MP_POLYGON_MAX_VERTICES) {
                // Dividing by W1 and H1 puts border vertices at exactly 0 and 1.
                vx[count] = float(x) / float(W1);
                vy[count] = float(y) / float(H1);
                ++count;
            }
        }
    }
    return count;
}

// Vertex k of row iy has index iy(nx + 1) + ix; each cell's two triangles share the diagonal from
// a + 1 to c. Example with nx = 2: cell 0 gives (0, 1, 3) and (1, 4, 3).
int MP_PolygonTriangles(int nx, int ny, int* triangles)
{
    int count = 0;
    for (int iy = 0; iy < ny; ++iy) {
        for (int ix = 0; ix < nx; ++ix) {
            // The count only grows in pairs, so it stays even and each cell keeps both halves,
            // which the four-corner id t / 2 relies on.
            if (count >= MP_POLYGON_MAX_TRIANGLES - 2) return count;
            const int a = iy * (nx + 1) + ix, c = (iy + 1) * (nx + 1) + ix;
            int* t = triangles + 3 * std::size_t(count);
            t[0] = a, t[1] = a + 1, t[2] = c;
            t[3] = a + 1, t[4] = c + 1, t[5] = c;
            count += 2;
        }
    }
    return count;
}

int MP_PolygonRasterise(int width, int height, const float* vx, const float* vy, const int* triangles, int count,
                        int corners, int* ids)
{
    // Stays -1 when count is 0. Otherwise it becomes the largest id of any triangle, including
    // ones covering no pixel.
    int m = -1;
    for (int t = 0; t < count; ++t) {
        // With four corners both triangles of a cell share the cell's id, forming a quad:
        // triangles 6 and 7 are id 3.
        const int id = corners == 4 ? t / 2 : t;
        int X[3], Y[3];
        for (int k = 0; k < 3; ++k) {
            const int v = triangles[3 * std::size_t(t) + k];
            // A vertex on the right or bottom edge lands on width or height.
            X[k] = static_cast<int>(float(width) * vx[v]);
            Y[k] = static_cast<int>(float(height) * vy[v]);
        }
        const int top = clampInt(std::min({Y[0], Y[1], Y[2]}), 0, height);
        const int bottom = clampInt(std::max({Y[0], Y[1], Y[2]}), 0, height);
        for (int y = top; y < bottom; ++y) {
            int lo = 0, hi = 0;
            bool any = false;
            for (int i = 0; i < 3; ++i) {
                const int j = (i + 1) % 3;
                // Horizontal edges and edges that do not span row y are skipped. For the rest, the
                // edge's x at row y is interpolated, and lo and hi keep the outermost crossings.
                if (Y[i] == Y[j] || y < std::min(Y[i], Y[j]) || y > std::max(Y[i], Y[j])) continue;
                const int x = static_cast<int>(float(X[i]) + float(y - Y[i]) * float(X[j] - X[i]) / float(Y[j] - Y[i]));
                lo = any ? std::min(lo, x) : x;
                hi = any ? std::max(hi, x) : x;
                any = true;
            }
            if (!any) continue;
            lo = std::max(lo, 0);
            hi = std::min(hi, width);
            int* row = ids + std::size_t(y) * std::size_t(width);
            // Spans are half-open: a later triangle overwrites an earlier one, and pixels no
            // triangle reaches keep their old id.
            for (int x = lo; x < hi; ++x) row[x] = id;
        }
        m = std::max(m, id);
    }
    return m;
}

namespace {

// An id in the colour grid of the merge: its cell (each channel / D, plus 1 so a neighbour cell is never
// negative) and the id.
struct GridEntry {
    int r, g, b, id;
    bool operator<(const GridEntry& o) const
    {
        if (r != o.r) return r < o.r;
        if (g != o.g) return g < o.g;
        if (b != o.b) return b < o.b;
        return id < o.id;
    }
};

}   // namespace

// Returns false, leaving the identity map, when the grid cannot be allocated. Every entry names an
// id that maps to itself: a root i is never claimed later, because only ids above the current
// survivor can join.
bool MP_PolygonMergeMap(const unsigned short* colours, int m, int D, int* merge)
{
    for (int i = 0; i <= m; ++i) merge[i] = i;
    if (m < 1 || D < 1) return true;
    // Every id in a grid of colour cells D wide, sorted by cell, then id: colours closer than D in every channel
    // lie in the same or a neighbouring cell, so each survivor looks at 27 cells instead of every later id. It
    // compares the same pairs that can be close, each with the survivor's own mean, so the map is the plain
    // scan's (for i ascending, every later id that is still its own joins i when close).
    const std::size_t n = std::size_t(m) + 1;
    auto* grid = static_cast<GridEntry*>(MP_Malloc(n * sizeof(GridEntry)));
    if (!grid) return false;
    for (std::size_t id = 0; id < n; ++id) {
        const unsigned short* c = colours + 3 * id;
        // Example: D = 4096 puts 16-bit channels into cells 1 to 16, so a neighbour cell is at
        // least 0.
        grid[id] = {c[0] / D + 1, c[1] / D + 1, c[2] / D + 1, int(id)};
    }
    // Sorting by cell, then id, makes each cell's ids contiguous and ascending for the lower_bound
    // below.
    std::sort(grid, grid + n);
    for (int i = 0; i <= m; ++i) {
        if (merge[i] != i) continue;
        const unsigned short* ci = colours + 3 * std::size_t(i);
        const int r = ci[0] / D + 1, g = ci[1] / D + 1, b = ci[2] / D + 1;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dg = -1; dg <= 1; ++dg)
                for (int db = -1; db <= 1; ++db) {
                    // Using i + 1 as the lowest key makes lower_bound land on the first id above i
                    // in that cell. The loop stops when the cell changes.
                    const GridEntry first{r + dr, g + dg, b + db, i + 1};   // the cell's ids above i
                    for (const GridEntry* e = std::lower_bound(grid, grid + n, first);
                         e != grid + n && e->r == first.r && e->g == first.g && e->b == first.b; ++e) {
                        const int k = e->id;
                        if (merge[k] != k) continue;
                        const unsigned short* ck = colours + 3 * std::size_t(k);
                        if (std::abs(int(ci[0]) - int(ck[0])) < D && std::abs(int(ci[1]) - int(ck[1])) < D &&
                            std::abs(int(ci[2]) - int(ck[2])) < D)
                            merge[k] = i;
                    }
                }
    }
    MP_Free(grid);
    return true;
}

// ---- Workers --------------------------------------------------------------------------------------------------

void MP_Worker_PolygonFill(TaskFuncParams t)
{
    // Paints each pixel with its id's colour, so colours must hold an entry for every id in the
    // map.
    const MP_ArtisticContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t first = std::size_t(y) * std::size_t(c.width);
        const int* id = c.polygonIds + first;
        unsigned short* d = c.polygonImage + 3 * first;
        for (int x = 0; x < c.width; ++x) {
            const unsigned short* colour = c.polygonColours + 3 * std::size_t(id[x]);
            d[3 * x] = colour[0];
            d[3 * x + 1] = colour[1];
            d[3 * x + 2] = colour[2];
        }
    }
}

void MP_Worker_PolygonStructure(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const MP_Params* p = t.params;
    const float a = c.polygonStrength, keep = 1.0f - a;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t first = 3 * std::size_t(y) * std::size_t(c.width);
        unsigned short* d = c.polygonImage + first;
        const unsigned short* in = c.polygonInput + first;
        for (int x = 0; x < c.width; ++x) {
            unsigned short* px = d + 3 * x;
            const unsigned short* s = in + 3 * x;
            const float m0 = p->lumr * float(px[0]) + p->lumg * float(px[1]) + p->lumb * float(px[2]);
            const float m1 = p->lumr * float(s[0]) + p->lumg * float(s[1]) + p->lumb * float(s[2]);
            // Scales the flat colour so its luminance becomes a·m1 + (1 − a)·m0 while its channel
            // ratios stay. Example: a = 0.5, m0 = 20000, m1 = 30000 gives f = 1.25. A black pixel
            // divides by 0.001.
            const float f = (a * m1 + keep * m0) / (m0 > 0.0f ? m0 : 0.001f);
            for (int ch = 0; ch < 3; ++ch) px[ch] = MP_FrameStore16(std::min(65535.0f, float(px[ch]) * f));
        }
    }
}

void MP_Worker_PolygonOutline(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    // Uses 14-bit fixed point. Strength 0.25 gives share 12288 and border 4096, so an edge pixel
    // becomes 25% border colour and 75% its own colour.
    const int share = static_cast<int>((1.0f - c.polygonStrength) * 16384.0f);
    const int border = 16384 - share;
    std::int64_t Ck[3];
    for (int ch = 0; ch < 3; ++ch)
        Ck[ch] = std::int64_t(static_cast<int>(c.polygonBorder[ch] * 65535.0f)) * border;
    const int W = c.width, H = c.height;
    for (int y = t.start; y < t.end; ++y) {
        const int* row = c.polygonIds + std::size_t(y) * std::size_t(W);
        const int* up = c.polygonIds + std::size_t(std::max(y - 1, 0)) * std::size_t(W);
        const int* down = c.polygonIds + std::size_t(std::min(y + 1, H - 1)) * std::size_t(W);
        unsigned short* d = c.polygonImage + 3 * std::size_t(y) * std::size_t(W);
        for (int x = 0; x < W; ++x) {
            const int id = row[x];
            // Only pixels whose id differs from a 4-neighbour are tinted; at the image edge the
            // pixel stands in for its missing neighbour. Ids are only read and each band writes
            // its own rows.
            if (id == up[x] && id == down[x] && id == row[std::max(x - 1, 0)] && id == row[std::min(x + 1, W - 1)])
                continue;
            for (int ch = 0; ch < 3; ++ch)
                d[3 * x + ch] = static_cast<unsigned short>((Ck[ch] + std::int64_t(share) * d[3 * x + ch]) >> 14);
        }
    }
}

// ---- Driver ---------------------------------------------------------------------------------------------------

namespace {

// Every working buffer of one run, freed on every way out.
struct PolygonBuffers {
    unsigned short* image = nullptr;     // the mosaic, RGB48
    float* luminance = nullptr;
    int* ids = nullptr;
    unsigned short* gradient = nullptr;
    float* vx = nullptr;
    float* vy = nullptr;
    int* triangles = nullptr;
    int* merge = nullptr;
    double* sums = nullptr;              // R, G, B and count per id, exact for any picture size
    unsigned short* colours = nullptr;
    MP_Params* record = nullptr;         // the relief call's copy

    ~PolygonBuffers()
    {
        freeWorking();
        MP_Free(image);
        MP_Free(record);
    }
    // Frees everything but the mosaic and the relief record, which outlive this stage, and nulls
    // the pointers so the destructor does not free them again.
    void freeWorking()
    {
        for (void* b : {static_cast<void*>(luminance), static_cast<void*>(ids), static_cast<void*>(gradient),
                        static_cast<void*>(vx), static_cast<void*>(vy), static_cast<void*>(triangles),
                        static_cast<void*>(merge), static_cast<void*>(sums), static_cast<void*>(colours)})
            MP_Free(b);
        luminance = nullptr, ids = nullptr, gradient = nullptr, vx = nullptr, vy = nullptr;
        triangles = nullptr, merge = nullptr, sums = nullptr, colours = nullptr;
    }
    // Per-pixel planes are sized to the image and per-id tables to MP_POLYGON_MAX_TRIANGLES.
    // Returns true only if every block was obtained; partial allocations are released by the
    // destructor.
    bool allocate(int width, int height)
    {
        const std::size_t pixels = std::size_t(width) * std::size_t(height);
        const std::size_t T = MP_POLYGON_MAX_TRIANGLES;
        image = static_cast<unsigned short*>(MP_Calloc(pixels * 3, sizeof(unsigned short)));
        luminance = static_cast<float*>(MP_Malloc(pixels * sizeof(float)));
        ids = static_cast<int*>(MP_Malloc(pixels * sizeof(int)));
        gradient = static_cast<unsigned short*>(MP_Malloc(pixels * sizeof(unsigned short)));
        vx = static_cast<float*>(MP_Malloc(std::size_t(MP_POLYGON_MAX_VERTICES) * sizeof(float)));
        vy = static_cast<float*>(MP_Malloc(std::size_t(MP_POLYGON_MAX_VERTICES) * sizeof(float)));
        triangles = static_cast<int*>(MP_Malloc(T * 3 * sizeof(int)));
        merge = static_cast<int*>(MP_Malloc(T * sizeof(int)));
        sums = static_cast<double*>(MP_Calloc(T * 4, sizeof(double)));
        colours = static_cast<unsigned short*>(MP_Calloc(T * 3, sizeof(unsigned short)));
        record = static_cast<MP_Params*>(MP_Malloc(sizeof(MP_Params)));
        return image && luminance && ids && gradient && vx && vy && triangles && merge && sums && colours && record;
    }
};

void logFailure(const char* what, int code)
{
    if (MP_UI_GetLogOutput())
        LogPrintf("MP_calcPixelPolygonize: %s (%d)\n", what, code);
}

// Sums of ids 0..m over the picture in row order.
void sumColours(const unsigned short* picture, const int* ids, std::size_t pixels, double* sums, int m)
{
    // Clears ids 0 to m first, so every value in ids must be at most m.
    std::fill(sums, sums + 4 * std::size_t(m + 1), 0.0);
    for (std::size_t i = 0; i < pixels; ++i) {
        double* s = sums + 4 * std::size_t(ids[i]);
        s[0] += picture[3 * i];
        s[1] += picture[3 * i + 1];
        s[2] += picture[3 * i + 2];
        s[3] += 1.0;
    }
}

// Means of ids 0..last: the truncated exact mean (a polygon of one colour keeps it); 0 without pixels.
void meanColours(const double* sums, int last, unsigned short* colours)
{
    for (int id = 0; id <= last; ++id) {
        const double* s = sums + 4 * std::size_t(id);
        for (int ch = 0; ch < 3; ++ch)
            colours[3 * id + ch] = s[3] > 0.0 ? static_cast<unsigned short>(s[ch] / s[3]) : 0;
    }
}

// The relief step on the mosaic, reported within 0.5 .. 0.85 of the stored span.
int reliefStep(int width, int height, unsigned short* image, int sbpp, int dbpp, MP_Params* record, float strength)
{
    // Rewrites rows of the copy of params before running wax paint in place on the mosaic, so the
    // caller's record keeps its rows.
    const float ps = record->previewscalingfactor, ukm = record->unit_kernel_multiplier;
    record->p[0][0] = 0.25f;
    MP_calcKernelWidths(static_cast<int>(ps * 12.5f * ukm), record);
    record->p[1][0] = strength;
    record->p[2][0] = record->p[2][1] = 0.42f;
    record->p[3][0] = 0.0f;
    record->p[3][1] = 100.0f;
    std::fill(record->p[4], record->p[4] + MP_MAX_PARAMETERSETS, 0.0f);
    // Maps the relief's own 0 to 1 onto 0.5 to 0.85 of the caller's span: offset 0 and scale 1
    // become offset 0.5 and scale 0.35. The span is restored whatever the result.
    MP_DriverProgress& span = MP_DriverProgressContext;
    const MP_DriverProgress kept = span;
    span.offset = kept.offset + 0.5f * kept.scale;
    span.scale = 0.35f * kept.scale;
    const int result = MP_MT_calcPixelWaxPaint(width, height, image, image, sbpp, dbpp, record);
    span = kept;
    return result;
}

}   // namespace

// The source argument is not read: dst is both the picture and the output.
int MP_MT_calcPixelPolygonize(int width, int height, unsigned short*, unsigned short* dst, int sbpp, int dbpp,
                              MP_Params* params)
{
    if (!dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;

    // 1. Values and buffers.
    const int r = MP_SlopeRadius(params, MP_ArtisticRowValue(params, 0, 0.0f), 50.0f);
    const int N = MP_PolygonResolution(params->p[1][0]);
    const float relief = MP_ArtisticRowValue(params, 2, 0.5f);
    // Four corners once row 3 reaches 0.99; below that, triangles.
    const int corners = MP_ArtisticRowValue(params, 3, 1.0f) + 3.01f >= 4.0f ? 4 : 3;
    // The outline strength is scaled by the preview scaling factor (1 when that is not finite),
    // then clamped to 0 to 1.
    const float outline =
        std::clamp(MP_ArtisticRowValue(params, 4, 0.25f) * MP_ArtisticFinite(params->previewscalingfactor, 1.0f),
                   0.0f, 1.0f);
    const float structure = std::clamp(MP_ArtisticRowValue(params, 5, 0.0f), 0.0f, 1.0f);
    const float mergeRow = MP_ArtisticRowValue(params, 6, 0.0f);
    // The merge distance is in 16-bit units: row 6 at 0.25 gives 1024, at 1 or above 4096, and at
    // 0 or below no merge.
    const int D = mergeRow >= 1.0f ? 4096 : mergeRow > 0.0f ? static_cast<int>(mergeRow * 16.0f * 256.0f) : 0;
    float border[3];
    for (int ch = 0; ch < 3; ++ch) border[ch] = std::clamp(MP_ArtisticRowValue(params, 7, 0.1f, 2 + ch), 0.0f, 1.0f);
    int nx = 1, ny = 1;
    MP_PolygonGridSize(width, height, N, &nx, &ny);

    PolygonBuffers b;
    // The destructor releases whatever was obtained.
    if (!b.allocate(width, height)) {
        logFailure("working buffers not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    const std::size_t pixels = std::size_t(width) * std::size_t(height);

    // 2. The relief's record.
    std::memcpy(b.record, params, sizeof(MP_Params));

    // 3 - 6. Power table, luminance plane, weights, gradient plane.
    MP_ArtisticContext& c = MP_ArtisticCtx;
    // maskBuffer points at b.gradient, which MP_PolygonVertices later reads as the gradient plane.
    c.width = width;
    c.height = height;
    c.sourcePixels = dst;
    c.imagePixels = nullptr;
    c.floatPlane = b.luminance;
    c.maskBuffer = b.gradient;
    c.kernelRadius = r;
    c.loopStep = 1;
    c.panorama = 0;
    c.wrapColumns = nullptr;
    c.powExponent = 0.5f;
    TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    MP_FrameRunTablePass(MP_Worker_BuildPowerTable, block);
    MP_FrameRunLuminancePass(MP_Worker_LuminanceToFloat, block, height);
    const int reach = MP_SlopeTableReach(params, r);
    for (int k = -reach; k <= reach; ++k) {
        // Example: r = 10 and k = -3 give w = -2.5, stored beside its absolute value 2.5.
        const float w = MP_sign(float(k)) * float(r) / float(std::abs(k) + 1);
        MP_SlopeWeightTable[k + MP_SLOPE_TABLE_ORIGIN] = w;
        MP_SlopeWeightAbsTable[k + MP_SLOPE_TABLE_ORIGIN] = std::fabs(w);
    }
    MP_FrameRunBandPasses(MP_Worker_GradientLuminance, block, height, MP_ProgressCadence::None);
    MP_FrameReport(0.25f);

    // 7 - 10. Vertices, triangles, the id map. A picture one pixel wide or high has no grid to lay: it is one
    // polygon, id 0.
    MP_SetRandomSeed(0x12345678);
    // A fixed seed gives the same mosaic for the same picture and rows.
    const bool grid = width > 1 && height > 1;
    const int vertices = grid ? MP_PolygonVertices(width, height, nx, ny, b.gradient, b.vx, b.vy) : 0;
    MP_FrameReport(0.3f);
    int triangles = 0;
    // Triangles are laid only when every grid vertex was stored. Otherwise Rasterise returns -1
    // and the picture stays one polygon.
    if (grid && vertices == (nx + 1) * (ny + 1))
        triangles = MP_PolygonTriangles(nx, ny, b.triangles);
    std::fill(b.ids, b.ids + pixels, 0);
    int m = MP_PolygonRasterise(width, height, b.vx, b.vy, b.triangles, triangles, corners, b.ids);
    m = std::max(m, 0);   // uncovered pixels (and a picture without grid) are id 0
    MP_FrameReport(0.35f);

    // 11 - 13. Sums, means, merge.
    sumColours(dst, b.ids, pixels, b.sums, std::max(m, triangles - 1));
    MP_FrameReport(0.4f);
    meanColours(b.sums, std::max(m, triangles - 1), b.colours);
    if (D >= 1) {
        // A failure returns before dst is written.
        if (!MP_PolygonMergeMap(b.colours, m, D, b.merge)) {
            logFailure("merge grid not allocated", MP_OUTOFMEMORY);
            return MP_OUTOFMEMORY;
        }
        // One lookup per pixel suffices because every merge entry is a root. No merged id exceeds
        // m, so the new sums cover ids 0 to m.
        for (std::size_t i = 0; i < pixels; ++i) b.ids[i] = b.merge[b.ids[i]];
        sumColours(dst, b.ids, pixels, b.sums, m);
        meanColours(b.sums, m, b.colours);
    }

    // 14 - 15. Fill, structure, outline on the mosaic.
    c.polygonInput = dst;
    c.polygonImage = b.image;
    c.polygonIds = b.ids;
    c.polygonColours = b.colours;
    for (int ch = 0; ch < 3; ++ch) c.polygonBorder[ch] = border[ch];
    block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    // Fill, then structure, then outline: the outline tints the edges of the already structured
    // mosaic.
    MP_FrameRunLuminancePass(MP_Worker_PolygonFill, block, height);
    MP_FrameReport(0.43f);
    if (structure > 0.0f) {
        c.polygonStrength = structure;
        MP_FrameRunBandPasses(MP_Worker_PolygonStructure, block, height, MP_ProgressCadence::None);
    }
    MP_FrameReport(0.47f);
    if (outline > 0.0f) {
        c.polygonStrength = outline;
        MP_FrameRunLuminancePass(MP_Worker_PolygonOutline, block, height);
    }
    MP_FrameReport(0.5f);
    c.polygonInput = nullptr, c.polygonIds = nullptr, c.polygonColours = nullptr;
    c.floatPlane = nullptr, c.maskBuffer = nullptr;
    // Only the mosaic and the relief record are kept past this point.
    b.freeWorking();

    // 16. The relief, shading the mosaic in place. The picture is still untouched: a failure leaves it so.
    if (relief > 0.0f) {
        const int shaded = reliefStep(width, height, b.image, sbpp, dbpp, b.record, relief);
        if (shaded != MP_SUCCESS) {
            logFailure("relief failed", shaded);
            // polygonImage is cleared on each return after it was set.
            c.polygonImage = nullptr;
            return shaded;
        }
    }
    MP_FrameReport(0.85f);

    // 17. The blend over the picture (the relief rewrote the module's context), or the copy.
    bool blended = false;
    // dst is both the source and the target. blended chooses between the layer blend with the
    // mosaic as effect and a straight copy of the RGB48 mosaic, 6 bytes per pixel.
    if (!MP_ArtisticPrepare(&c, width, height, dst, dst, params, kPolygonCombo, kPolygonGeometry, &blended)) {
        logFailure("geometry sets not prepared", MP_OUTOFMEMORY);
        c.polygonImage = nullptr;
        return MP_OUTOFMEMORY;
    }
    c.effectImage = b.image;
    block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    // No reports inside: the passes would restart the bar from 0 after 0.85.
    if (blended)
        MP_FrameRunBandPasses(MP_Worker_BlendEffectRow9, block, height, MP_ProgressCadence::None);
    else
        MP_FrameCopyResult(dst, b.image, pixels * 6);
    MP_FrameReport(1.0f);
    c.effectImage = nullptr;
    c.polygonImage = nullptr;
    return MP_SUCCESS;
}
