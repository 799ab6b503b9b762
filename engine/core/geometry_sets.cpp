#include "geometry_sets.h"

#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int kSets = MP_MAX_GEOMETRYSETS;
constexpr int kFieldsPerSet = 8;
constexpr int kFalloffEntries = 16384;
// Weights are 28-bit fixed point: kOne stands for 1.0, kBelowOne is the largest weight a covered
// pixel may have, and kOutside (2.0) marks a column or row beyond the shape.
constexpr std::int32_t kOne = 1 << 28;
constexpr std::int32_t kBelowOne = kOne - 1;
constexpr std::int32_t kOutside = 2 * kOne;
// The float nearest 1/16383: falloff entry j stands for j/16383, while the lookup index is the weight
// sum shifted right by 14 (a quantisation to 1/16384); the half-step mismatch is part of the design.
constexpr float kFalloffStep = 6.1038882e-05f;
// Per image row: the additive list, then the subtractive list, one byte per set index.
constexpr std::size_t kListBytesPerRow = 2 * kSets;

// A set as the weights use it, derived from the stored row in single precision.
struct DerivedSet {
    float kx, ky;   // reciprocal radii in pixels
    float h;        // falloff exponent: 0.001 (hard) .. 2.0 (soft)
    float E;        // superellipse exponent: 1.002 (diamond) .. 18 (near-rectangle)
    float s;        // opacity, the weight at the centre
    float cx, cy;   // centre in pixels
};

struct SetStorage {
    DerivedSet d{};
    // The (h, E, s) the falloff table was built from; NaN until the first build, and NaN compares
    // unequal, so the first preparation of every set builds its table.
    float builtH = std::numeric_limits<float>::quiet_NaN();
    float builtE = std::numeric_limits<float>::quiet_NaN();
    float builtS = std::numeric_limits<float>::quiet_NaN();
    // [2i] = weight of column i, [2i + 1] = weight of row i.
    std::int32_t* weights = nullptr;
};

SetStorage g_sets[kSets];
float g_falloff[kSets][kFalloffEntries];
std::size_t g_weightCapacity = 0;          // entries per set table; grows, never shrinks
unsigned char* g_rowLists = nullptr;       // kListBytesPerRow per row
int* g_rowCounts = nullptr;                // per row: additive count, subtractive count
std::size_t g_rowCapacity = 0;             // rows; grows, never shrinks
// False until a preparation completed (and after a failed or aborted one, and after the free): every
// weight is then 0, so a driver that went ahead anyway changes no pixel instead of reading stale tables.
bool g_ready = false;
long g_falloffBuilds = 0;

// Publishes the tables for the inline weight of the header (or withdraws them: ready false answers 0).
void publishTables(bool ready)
{
    MP_GeometryTables.ready = false;
    if (!ready) return;
    for (int i = 0; i < kSets; ++i) {
        MP_GeometryTables.weights[i] = g_sets[i].weights;
        MP_GeometryTables.falloff[i] = g_falloff[i];
    }
    MP_GeometryTables.rowLists = g_rowLists;
    MP_GeometryTables.rowCounts = g_rowCounts;
    MP_GeometryTables.ready = true;
}

// The module's context: the common head, then what the preparation's workers read.
struct GeometryContext : MP_WorkContext {
    int set;        // the set a falloff, column or row pass works on
    int panorama;   // columns wrap around the left and right edges
};
GeometryContext g_context;

void freeWeightTables()
{
    for (SetStorage& set : g_sets) {
        MP_Free(set.weights);
        set.weights = nullptr;
    }
    g_weightCapacity = 0;
}

void freeRowLists()
{
    MP_Free(g_rowLists);
    MP_Free(g_rowCounts);
    g_rowLists = nullptr;
    g_rowCounts = nullptr;
    g_rowCapacity = 0;
}

// Growing discards the old contents: every preparation rewrites what it reads.
bool growBuffers(int width, int height)
{
    const std::size_t entries = static_cast<std::size_t>(std::max(width, height));
    if (entries > g_weightCapacity) {
        freeWeightTables();
        for (SetStorage& set : g_sets) {
            set.weights = static_cast<std::int32_t*>(MP_Malloc(entries * 2 * sizeof(std::int32_t)));
            if (!set.weights) {
                freeWeightTables();
                return false;
            }
        }
        g_weightCapacity = entries;
    }
    const std::size_t rows = static_cast<std::size_t>(height);
    if (rows > g_rowCapacity) {
        freeRowLists();
        g_rowLists = static_cast<unsigned char*>(MP_Malloc(rows * kListBytesPerRow));
        g_rowCounts = static_cast<int*>(MP_Malloc(rows * 2 * sizeof(int)));
        if (!g_rowLists || !g_rowCounts) {
            freeRowLists();
            return false;
        }
        g_rowCapacity = rows;
    }
    return true;
}

DerivedSet deriveSet(const float* f, int width, int height)
{
    DerivedSet d;
    // Radius 0 is widened to 0.001 of the size, so no set collapses to a division by zero.
    d.kx = 1.0f / ((0.001f + 0.999f * f[1]) * static_cast<float>(width));
    d.ky = 1.0f / ((0.001f + 0.999f * f[2]) * static_cast<float>(height));
    d.h = 0.001f + (1.0f - f[3]) * 1.999f;
    const float l = 0.001f + 0.999f * f[4];
    if (l < 0.5f) {
        d.E = 2.0f * l + 1.0f;
    } else {
        const float t = (l - 0.5f) * 8.0f;
        d.E = t * t + 2.0f;
    }
    d.s = f[5];
    d.cx = f[6] * static_cast<float>(width);
    d.cy = f[7] * static_cast<float>(height);
    return d;
}

// u^E in 28-bit fixed point for a distance u in radii; kOutside beyond the radius. A NaN, or a result
// that no covered pixel can have (a negative or huge power from a nonsensical stored shape), counts as
// outside too: the sum of weights indexes the falloff table and must stay within it.
inline std::int32_t fixedWeight(float u, float E)
{
    if (!(u <= 1.0f)) return kOutside;
    const float w = MP_pow(u, E) * 268435456.0f;
    if (!(w >= 0.0f && w < 536870912.0f)) return kOutside;
    return static_cast<std::int32_t>(w);   // truncate toward zero
}

void FalloffSlice(TaskFuncParams t)
{
    const auto* ctx = static_cast<const GeometryContext*>(t.context);
    const DerivedSet& d = g_sets[ctx->set].d;
    const float inner = 1.0f / (d.E * MP_GEOMETRY_SHARPNESS_EXP + (1.0f - MP_GEOMETRY_SHARPNESS_EXP));
    float* table = g_falloff[ctx->set];
    for (int j = t.start; j < t.end; ++j) {
        const float l = static_cast<float>(j) * kFalloffStep;
        table[j] = MP_pow(1.0f - MP_pow(l, inner), d.h) * d.s;
    }
}

void ColumnWeightSlice(TaskFuncParams t)
{
    const auto* ctx = static_cast<const GeometryContext*>(t.context);
    const DerivedSet& d = g_sets[ctx->set].d;
    std::int32_t* w = g_sets[ctx->set].weights;
    const int width = ctx->width;
    for (int x = t.start; x < t.end; ++x) {
        float dist = std::fabs(static_cast<float>(x) - d.cx);
        if (ctx->panorama) {
            dist = MP_fmin(dist, std::fabs(static_cast<float>(x - width) - d.cx));
            dist = MP_fmin(dist, std::fabs(static_cast<float>(x + width) - d.cx));
        }
        w[2 * static_cast<std::size_t>(x)] = fixedWeight(dist * d.kx, d.E);
    }
}

void RowWeightSlice(TaskFuncParams t)   // rows never wrap, panorama or not
{
    const auto* ctx = static_cast<const GeometryContext*>(t.context);
    const DerivedSet& d = g_sets[ctx->set].d;
    std::int32_t* w = g_sets[ctx->set].weights;
    for (int y = t.start; y < t.end; ++y)
        w[2 * static_cast<std::size_t>(y) + 1] = fixedWeight(std::fabs(static_cast<float>(y) - d.cy) * d.ky, d.E);
}

// The sets that reach row y, so the per-pixel weight skips the others.
void RowListSlice(TaskFuncParams t)
{
    const MP_Params* params = t.params;
    for (int y = t.start; y < t.end; ++y) {
        unsigned char* lists = g_rowLists + static_cast<std::size_t>(y) * kListBytesPerRow;
        int* counts = g_rowCounts + 2 * static_cast<std::size_t>(y);
        const std::size_t rowEntry = 2 * static_cast<std::size_t>(y) + 1;
        int n = 0;
        for (int k = 0; k < params->geometry_addam; ++k) {
            const int i = params->geometry_addidx[k];
            if (g_sets[i].weights[rowEntry] <= kBelowOne) lists[n++] = static_cast<unsigned char>(i);
        }
        counts[0] = n;
        n = 0;
        for (int k = 0; k < params->geometry_subam; ++k) {
            const int i = params->geometry_subidx[k];
            if (g_sets[i].weights[rowEntry] <= kBelowOne) lists[kSets + n++] = static_cast<unsigned char>(i);
        }
        counts[1] = n;
    }
}

// The largest falloff value among the listed sets that cover (x, y); -1 when none does.
inline float strongestCover(const unsigned char* list, int count, std::size_t x, std::size_t y)
{
    float best = -1.0f;
    for (int k = 0; k < count; ++k) {
        const int i = list[k];
        const std::int32_t* w = g_sets[i].weights;
        std::int32_t sum = w[2 * x];
        if (sum > kBelowOne) continue;
        sum += w[2 * y + 1];   // both terms below 2^28: no overflow
        if (sum > kBelowOne) continue;
        const float v = g_falloff[i][sum >> 14];
        if (v > best) best = v;
    }
    return best;
}

}   // namespace

MP_GeometryLookup MP_GeometryTables;

int MP_calcGeometrySets(int width, int height, int row, MP_Params* params)
{
    if (!params) return MP_ZEROPOINTER;
    g_ready = false;
    publishTables(false);
    const float* sets = params->p[row];

    // Bookkeeping first: it needs no memory, so even a failed preparation leaves a record whose
    // geometry_needed sends the driver down its weighted path (where every weight is then 0).
    params->geometry_addam = 0;
    params->geometry_subam = 0;
    int used = 0;
    for (int i = 0; i < kSets; ++i) {
        const float mode = sets[i * kFieldsPerSet];
        if (mode == 0.0f) continue;   // a NaN mode is not 0: it counts, and joins neither list
        ++used;
        if (mode == 1.0f) params->geometry_addidx[params->geometry_addam++] = i;
        else if (mode == 2.0f) params->geometry_subidx[params->geometry_subam++] = i;
    }
    params->geometry_needed = used;

    if (width < 1 || height < 1) return MP_SUCCESS;   // no pixel to weigh
    if (!growBuffers(width, height)) return MP_OUTOFMEMORY;

    g_context.width = width;
    g_context.height = height;
    g_context.kernelRadius = 0;
    g_context.kernelTableFactor = 0.0f;
    g_context.panorama = MP_UI_GetPanoramaMode();
    TaskFuncParams block{};
    block.params = params;
    block.context = &g_context;

    for (int i = 0; i < kSets; ++i) {
        const float* f = sets + i * kFieldsPerSet;
        if (f[0] == 0.0f) continue;
        SetStorage& set = g_sets[i];
        // Derived values stay in the engine; the caller's row keeps the values the user set.
        set.d = deriveSet(f, width, height);
        g_context.set = i;
        if (!(set.d.h == set.builtH && set.d.E == set.builtE && set.d.s == set.builtS)) {
            // Forget the old triple first: a pass cut short by the abort flag must not be taken for a
            // finished table by the next preparation.
            set.builtH = set.builtE = set.builtS = std::numeric_limits<float>::quiet_NaN();
            MP_MT_RunTablePass(FalloffSlice, block, kFalloffEntries);
            ++g_falloffBuilds;
            if (!MP_UI_GetAbort()) {
                set.builtH = set.d.h;
                set.builtE = set.d.E;
                set.builtS = set.d.s;
            }
        }
        MP_MT_RunTablePass(ColumnWeightSlice, block, width);
        MP_MT_RunTablePass(RowWeightSlice, block, height);
    }
    MP_MT_RunTablePass(RowListSlice, block, height);

    // With the abort flag set no pass ran; the operator's own passes will not run either.
    g_ready = !MP_UI_GetAbort();
    publishTables(g_ready);
    return MP_SUCCESS;
}

float MP_calcGeometryMethodOpacity(int x, int y, int /*width*/, int /*height*/, int /*row*/,
                                   const MP_Params* params)
{
    if (!g_ready) return 0.0f;
    const std::size_t ux = static_cast<std::size_t>(x), uy = static_cast<std::size_t>(y);
    const unsigned char* lists = g_rowLists + uy * kListBytesPerRow;
    const int* counts = g_rowCounts + 2 * uy;
    float a = strongestCover(lists, counts[0], ux, uy);
    const float s = strongestCover(lists + kSets, counts[1], ux, uy);
    // Outside every additive set: nothing to do there if there are additive sets, full effect if there
    // are only subtractive ones.
    if (a < 0.0f) a = params->geometry_addam > 0 ? 0.0f : 1.0f;
    if (s >= 0.0f) a -= s;
    if (a < MP_GEOMETRY_LOW_CLIPPING) return 0.0f;
    if (a > 1.0f) return 1.0f;
    return a;
}

void MP_freeGeometryBuffers()
{
    freeWeightTables();
    freeRowLists();
    g_ready = false;
    publishTables(false);
}

long MP_TestGeometryFalloffBuilds() { return g_falloffBuilds; }
