/*
 * Shared machinery for the light-streak operators registered at the end (Kirlian, fire, smoke and
 * their variants). A driver calls MP_LightStreakFlattenedGradients, which runs the local-contrast
 * driver on a copy of the record to soften the image, allocates the gradient and glow buffers,
 * resets the global context and runs the gradient phases. Those phases are a luminance pass, the
 * weight tables, gradient waves that write gx, contrast and gy into three 16-bit channels, and an
 * optional blur. Streaks then add 64-bit fixed-point sums into the glow, either through band tasks
 * on the shared sums or through per-task tiles flushed under stripe locks. MP_GlowBlock::toFloat
 * converts the sums in place and MP_NormalizeGlow scales them to a target. The context, the block,
 * the weight tables and s_tiled are globals, so one operation runs at a time.
 */
#include "light_streaks.h"

#include "kirlian_fire.h"
#include "smoke_flow.h"

#include "common/log.h"
#include "blur_family.h"
#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "shared_tables.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

// The context every worker reads through t.context; MP_LightStreakFreshContext overwrites it at
// the start of each run.
MP_LightStreakContext MP_LightStreakCtx;
TaskFuncParams MP_LightStreakBlock{};

namespace {

// Test switch: when set, MP_LightStreakFixedPointFor answers false whatever the image size.
bool s_forceFloat = false;
// Test switch: when set, MP_LightStreakRunStreaks skips the tiles and runs every step on the
// shared sums.
bool s_forceSharedSums = false;

// The gradient worker's weights, -500..500 at k + 500.
float s_weights[MP_SLOPE_TABLE_SIZE];
// Absolute values of s_weights, summed by the gradient worker to normalise its weighted
// differences.
float s_absWeights[MP_SLOPE_TABLE_SIZE];

inline float weightAt(int k) { return s_weights[k + MP_SLOPE_TABLE_ORIGIN]; }
inline float absWeightAt(int k) { return s_absWeights[k + MP_SLOPE_TABLE_ORIGIN]; }

// sign(k) x r / (|k| + 1): antisymmetric, heaviest next to the centre; with r = 5, k = 1 gives
// 2.5, k = -4 gives -1.
inline float gradientWeight(int k, int r) { return MP_sign(float(k)) * float(r) / float(std::abs(k) + 1); }

// A NaN fails the first test and stores 0; v = 0.5 stores trunc(32767.5) = 32767.
inline unsigned short store01(float v)
{
    // trunc(65535 x clamp(v, 0, 1)) in float, as the gradient channels are defined
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 65535;
    return static_cast<unsigned short>(65535.0f * v);
}

}   // namespace

// ---- Values ---------------------------------------------------------------------------------------------

int MP_LightStreakRadius(const MP_Params* params)
{
    // A kernel multiplier of 1 and a preview scaling of 0.4 give 10; NaN or anything below 1 gives
    // 1, and the result never exceeds MP_FRAME_MAX_RADIUS.
    const float v = params->unit_kernel_multiplier * (params->previewscalingfactor * 25.0f);
    if (!(v >= 1.0f)) return 1;
    return v >= float(MP_FRAME_MAX_RADIUS) ? MP_FRAME_MAX_RADIUS : int(v);
}

// Must run before the gradient waves. The local tables cover offsets out to the wider of r and the
// frame's maximum half width, because row scans may reach past r; the shared slope tables are
// filled only within ±r.
void MP_LightStreakWeightTables(int r, const MP_Params* params)
{
    r = std::clamp(r, 0, MP_FRAME_MAX_RADIUS);
    const int reach = params ? std::max(r, MP_FrameMaxHalfWidth(params)) : r;
    for (int k = -reach; k <= reach; ++k) {
        const float w = gradientWeight(k, r);
        s_weights[k + MP_SLOPE_TABLE_ORIGIN] = w;
        s_absWeights[k + MP_SLOPE_TABLE_ORIGIN] = MP_fabs(w);
        if (std::abs(k) <= r) {
            MP_SlopeWeightTable[k + MP_SLOPE_TABLE_ORIGIN] = w;
            MP_SlopeWeightAbsTable[k + MP_SLOPE_TABLE_ORIGIN] = MP_fabs(w);
        }
    }
}

// Counts the decays until the weight drops below 0.0001: weight 1 and decay 0.5 stop at 2^-14,
// giving 14. A start below the threshold or NaN gives 0, and a decay of 1 or more runs to cap.
int MP_LightStreakBudget(float initialWeight, float decay, int cap)
{
    int n = 0;
    float w = initialWeight;
    if (!(w >= 0.0001f)) return 0;
    while (n < cap) {
        w = w * decay;
        ++n;
        if (!(w >= 0.0001f)) break;
    }
    return n;
}

// Fourth root of the area: 1600 x 900 gives sqrt(1200) ≈ 34.64.
float MP_LightStreakQ(int width, int height)
{
    const float inner = std::sqrt(float(width) * float(height));
    return std::sqrt(inner);
}

// The channel's doubled distance from 0.5 minus the threshold t0, scaled by q, scale and opacity.
// With MP_UShortToFloat(j1) = 1, t0 = 0.2, q = 34.64 and scale and opacity 1, that gives 27.7,
// capped to a budget of 14. Anything under 1 gives no streak.
float MP_LightStreakLength(unsigned short j1, float t0, float q, float scale, float opacity, int budget)
{
    float len = (2.0f * MP_fabs(MP_UShortToFloat(j1) - 0.5f) - t0) * q * scale;
    len = len * opacity;
    if (!(len >= 1.0f)) return 0.0f;
    return std::min(len, float(budget));
}

void MP_LightStreakForceFloat(bool on)
{
    s_forceFloat = on;
}

bool MP_LightStreakFixedPointFor(int width, int height)
{
    return !s_forceFloat && MP_StreakUsesFixedPoint(width, height);
}

// Rescales a gradient channel about its midpoint with factor f and offset b. v = 32767 with b = 0
// gives 32769; v = 65535, f = 1, b = 0 gives 32769 + trunc(16383.75) = 49152. The result is
// clamped to 0..65535.
unsigned short MP_ScaledGradient(unsigned short v, float f, float b)
{
    const float k = 1.0f / 65535.0f;
    const float x = 32767.0f * (f * float(int(v) - 32767) * k + b);
    const long long s = 32769LL + static_cast<long long>(x);   // truncated toward zero
    return static_cast<unsigned short>(std::clamp<long long>(s, 0, 65535));
}

// ---- Workers --------------------------------------------------------------------------------------------

void MP_MT_GradientDataSlice(TaskFuncParams t)
{
    // For each pixel, luminance u comes from the source pixels. The differences u minus the float
    // plane over rows within ±r and columns within the frame's row half width are weighted by the
    // signed horizontal and vertical tables. gx and gy are ten times the weighted sum over the
    // absolute-weight sum, and contrast is the mean difference relative to u. All three are stored
    // offset by 0.5.
    const MP_LightStreakContext& c = *static_cast<const MP_LightStreakContext*>(t.context);
    const MP_Params* params = t.params;
    const int width = c.width, height = c.height, r = c.kernelRadius;
    const float lumr = params->lumr, lumg = params->lumg, lumb = params->lumb;
    const float* plane = c.floatPlane;
    for (int y = t.start; y < t.end; ++y) {
        // Clips the row offsets at the image's top and bottom.
        const int k1 = std::max(-r, -y), k2 = std::min(r, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const unsigned short* px = c.sourcePixels + 3 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
            const float u = (float(px[1]) / 65535.0f * lumg + float(px[0]) / 65535.0f * lumr) +
                            float(px[2]) / 65535.0f * lumb;
            float sh = 0.0f, wh = 0.0f, sv = 0.0f, wv = 0.0f, total = 0.0f, count = 0.0f;
            for (int k = k1; k <= k2; ++k) {
                const int lx = MP_FrameRowHalfWidth(params, k);
                // The half width comes from the frame per row offset, and is then clipped at the
                // image's left and right edges.
                const int l1 = std::max(-lx, -x), l2 = std::min(lx, width - 1 - x);
                const float* row = plane + std::size_t(y + k) * std::size_t(width) + std::size_t(x);
                float ck = 0.0f;
                for (int l = l1; l <= l2; ++l) {
                    const float d = u - row[l];
                    sh += weightAt(l) * d;
                    wh += absWeightAt(l);
                    ck += d;
                }
                // The whole row's difference sum takes the single vertical weight of its offset,
                // and the row's column count scales that weight's absolute value.
                const float nk = float(l2 - l1 + 1);
                total += ck;
                count += nk;
                sv += ck * weightAt(k);
                wv += nk * absWeightAt(k);
            }
            // When no weighted neighbour contributes, the raw sum stands in for the normalised
            // one, avoiding a division by zero.
            const float gx = wh > 0.0f ? 10.0f * sh / wh : sh;
            const float gy = wv > 0.0f ? 10.0f * sv / wv : sv;
            // The 0.001 keeps a black pixel from dividing by zero.
            const float contrast = total / (u + 0.001f) / count;
            unsigned short* out = c.imagePixels + 3 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
            // A zero gradient stores 32767; gx of -0.5 or below stores 0 and gx of 0.5 or above
            // stores 65535.
            out[0] = store01(gx + 0.5f);
            out[1] = store01(0.5f * contrast + 0.5f);
            out[2] = store01(gy + 0.5f);
        }
    }
}

// Rescales the two gradient channels, 0 with gradientScale[0..1] and 2 with [2..3], as (factor,
// offset) pairs; the contrast channel 1 is left as it is.
void MP_MT_ScaleGradientsSlice(TaskFuncParams t)
{
    const MP_LightStreakContext& c = *static_cast<const MP_LightStreakContext*>(t.context);
    const std::size_t width = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        unsigned short* row = c.imagePixels + 3 * std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            row[3 * x] = MP_ScaledGradient(row[3 * x], c.gradientScale[0], c.gradientScale[1]);
            row[3 * x + 2] = MP_ScaledGradient(row[3 * x + 2], c.gradientScale[2], c.gradientScale[3]);
        }
    }
}

// Writes pixel (x, y) of the width-wide source to (y, x) of a height-wide image; each task takes
// whole source rows. The source and destination must be different buffers.
void MP_MT_TransposeSlice(TaskFuncParams t)
{
    const MP_LightStreakContext& c = *static_cast<const MP_LightStreakContext*>(t.context);
    const std::size_t w = std::size_t(c.width), h = std::size_t(c.height);
    for (int y = t.start; y < t.end; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const unsigned short* in = c.sourcePixels + 3 * (std::size_t(y) * w + x);
            unsigned short* out = c.imagePixels + 3 * (x * h + std::size_t(y));
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
}

// Inverse of the transpose: reads the height-wide image and writes rows [start, end) of the
// width-wide one.
void MP_MT_TransposeBackSlice(TaskFuncParams t)
{
    const MP_LightStreakContext& c = *static_cast<const MP_LightStreakContext*>(t.context);
    const std::size_t w = std::size_t(c.width), h = std::size_t(c.height);
    for (int y = t.start; y < t.end; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const unsigned short* in = c.sourcePixels + 3 * (x * h + std::size_t(y));
            unsigned short* out = c.imagePixels + 3 * (std::size_t(y) * w + x);
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
}

// Zeroes three floats per pixel for the task's rows of the second float buffer.
void MP_MT_ClearParticlesSlice(TaskFuncParams t)
{
    const MP_LightStreakContext& c = *static_cast<const MP_LightStreakContext*>(t.context);
    const std::size_t w = std::size_t(c.width);
    float* rows = c.secondFloatBuffer + 3 * std::size_t(t.start) * w;
    std::fill(rows, rows + 3 * std::size_t(t.end - t.start) * w, 0.0f);
}

// Single-threaded form of the transpose: out is height pixels wide and width rows tall, three
// shorts per pixel.
void MP_TransposeRGB48(const unsigned short* in, unsigned short* out, int width, int height)
{
    const std::size_t w = std::size_t(width), h = std::size_t(height);
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const unsigned short* p = in + 3 * (y * w + x);
            unsigned short* q = out + 3 * (x * h + y);
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
}

// ---- Glow -----------------------------------------------------------------------------------------------

MP_GlowBlock::~MP_GlowBlock()
{
    release();
}

// One 64-bit sum per channel per pixel, with at least one channel. Zero pixels, or a byte count
// that would overflow size_t, are refused. Releasing first means a failure leaves the block empty.
bool MP_GlowBlock::allocate(std::size_t pixels, int channels)
{
    release();
    const std::size_t n = std::size_t(std::max(1, channels));
    if (pixels == 0 || pixels > (std::size_t(-1) / n) / sizeof(std::int64_t)) return false;
    m_pSums = static_cast<std::int64_t*>(MP_Malloc(n * pixels * sizeof(std::int64_t)));
    m_values = m_pSums ? n * pixels : 0;
    return m_pSums != nullptr;
}

void MP_GlowBlock::release()
{
    MP_Free(m_pSums);
    m_pSums = nullptr;
    m_values = 0;
}

void MP_GlowBlock::clear()
{
    if (m_pSums) std::memset(m_pSums, 0, m_values * sizeof(std::int64_t));
}

float* MP_GlowBlock::toFloat()
{
    // Float i occupies bytes 4i..4i+3, which belong to sums already read (sum i/2 or earlier): ascending order
    // never overwrites a sum before it is converted.
    unsigned char* bytes = reinterpret_cast<unsigned char*>(m_pSums);
    for (std::size_t i = 0; i < m_values; ++i) {
        std::int64_t s;
        std::memcpy(&s, bytes + i * sizeof(std::int64_t), sizeof s);
        // Divided in double so that large sums keep their precision until the narrowing; a sum of
        // 3 x MP_GLOW_FIXED_ONE becomes 3.0f.
        const float f = static_cast<float>(double(s) / MP_GLOW_FIXED_ONE);
        std::memcpy(bytes + i * sizeof(float), &f, sizeof f);
    }
    return floats();
}

// Scales every value so the maximum becomes target and returns the factor; a maximum of 4 and a
// target of 0.8 give 0.2. If no value is positive, m stays 0 and every value becomes 0.
float MP_NormalizeGlow(float* glow, std::size_t values, float target)
{
    float m = 0.0f;
    for (std::size_t i = 0; i < values; ++i)
        if (glow[i] > m) m = glow[i];
    const float factor = m > 0.0f ? target / m : m;
    for (std::size_t i = 0; i < values; ++i) glow[i] = glow[i] * factor;
    return factor;
}

// ---- Scheduling -----------------------------------------------------------------------------------------

std::vector<std::vector<MP_Band>> MP_GradientWavePlan(int height, int tasks, int threads)
{
    // waves = height / (64 x threads), at least 1; each wave splits its share of rows into `tasks`
    // bands at truncated ends. With height 1000, 8 tasks and 4 threads there are 3 waves, and wave
    // 0 runs [0,41), [41,83), ... [291,333). Empty bands are skipped, and the index is the band's
    // slot in its wave.
    std::vector<std::vector<MP_Band>> plan;
    if (height < 1) return plan;
    tasks = std::max(1, tasks);
    threads = std::max(1, threads);
    const int waves = std::max(1, height / (64 * threads));
    int previous = 0;
    for (int j = 0; j < waves; ++j) {
        std::vector<MP_Band> wave;
        for (int i = 1; i <= tasks; ++i) {
            const double e = double(i) * height / (double(tasks) * waves) + double(j) * height / waves;
            const int end = std::min(height, int(e));
            if (end > previous) wave.push_back({previous, end, i - 1});
            previous = std::max(previous, end);
        }
        if (!wave.empty()) plan.push_back(std::move(wave));
    }
    // Truncation may stop the last band short of the height.
    if (previous < height) {
        // The extra band takes the next index after the last wave's bands.
        if (plan.empty()) plan.emplace_back();
        plan.back().push_back({previous, height, int(plan.back().size())});
    }
    return plan;
}

std::vector<MP_Band> MP_StreakBandPlan(int height, int f, int threads)
{
    // bands = height / (f x threads), at least 1, at float-computed ends: height 1000, f 16 and 4
    // threads give 15 bands, the first [0,66).
    std::vector<MP_Band> plan;
    if (height < 1) return plan;
    const int bands = std::max(1, height / (std::max(1, f) * std::max(1, threads)));
    int previous = 0;
    for (int i = 1; i <= bands; ++i) {
        const int end = std::min(height, int(float(i) / float(bands) * float(height)));
        if (end > previous) plan.push_back({previous, end, i - 1});
        previous = std::max(previous, end);
    }
    if (previous < height) plan.push_back({previous, height, bands});
    return plan;
}

// All bands of a wave run at once, and each wave waits for the last one to finish before the next
// wave starts.
void MP_LightStreakRunGradientWaves(MP_SliceWorker worker, TaskFuncParams block, int height)
{
    const int threads = MP_FrameThreadCount();
    for (const std::vector<MP_Band>& wave : MP_GradientWavePlan(height, threads * MP_TasksPerThread, threads)) {
        for (const MP_Band& b : wave) {
            block.start = b.start;
            block.end = b.end;
            block.index = b.index;
            MP_MT_StartTask(worker, block);
        }
        MP_MT_WaitForTasks();
    }
}

// All tasks share each band's rows and split its columns: task t starts at spacing x t and steps
// by spacing x tasks. With spacing 2 and 8 tasks, task 3 takes columns 6, 22, 38, ... Progress is
// reported after each band as the fraction of rows done.
void MP_LightStreakRunStreakBands(MP_SliceWorker worker, TaskFuncParams block, int height, int f, int spacing)
{
    const int threads = MP_FrameThreadCount();
    const int tasks = threads * MP_TasksPerThread;
    for (const MP_Band& b : MP_StreakBandPlan(height, f, threads)) {
        block.start = b.start;
        block.end = b.end;
        block.count = spacing * tasks;
        for (int t = 0; t < tasks; ++t) {
            block.index = spacing * t;
            MP_MT_StartTask(worker, block);
        }
        MP_MT_WaitForTasks();
        MP_FrameReport(float(b.end) / float(height));
    }
}

void MP_LightStreakForceSharedSums(bool on)
{
    s_forceSharedSums = on;
}

// 1000 rows on 4 threads give 62 rows; 100 rows would give 6, raised to 8.
int MP_GlowTileChunkRows(int height, int threads)
{
    return std::clamp(height / (4 * std::max(1, threads)), 8, 64);
}

// Adds the tile's touched range [m_low, m_high] into the shared sums one stripe at a time, holding
// only that stripe's lock, then zeroes those tile values and marks the range empty. With stripes
// of 1000 pixels and a tile starting at pixel 1500, the first pass covers tile pixels 0..499 under
// lock 1.
void MP_GlowTile::flush()
{
    if (m_low > m_high) return;
    const std::size_t n = m_pStripes->pixels;
    std::size_t k = m_low;
    while (k <= m_high) {
        // The pixels of the tile up to the end of this stripe.
        const std::size_t stripe = (m_first + k) / n;
        const std::size_t end = std::min(m_high + 1, (stripe + 1) * n - m_first);
        std::int64_t* block = m_pBlock + m_channels * k;
        std::int64_t* shared = m_pShared + m_channels * (m_first + k);
        const std::size_t values = m_channels * (end - k);
        {
            const std::lock_guard<std::mutex> hold(m_pStripes->locks[stripe]);
            for (std::size_t i = 0; i < values; ++i) shared[i] += block[i];
        }
        std::memset(block, 0, values * sizeof(std::int64_t));
        k = end;
    }
    m_low = m_pixels;
    m_high = 0;
}

// Adds a step straight into the shared sums under its pixel's stripe lock, converting to fixed
// point by truncation toward zero; spillOne does the same for a single-channel glow.
void MP_GlowTile::spill(std::size_t at, float r, float g, float b)
{
    std::int64_t* s = m_pShared + 3 * at;
    const std::lock_guard<std::mutex> hold(m_pStripes->locks[at / m_pStripes->pixels]);
    s[0] += static_cast<std::int64_t>(double(r) * MP_GLOW_FIXED_ONE);
    s[1] += static_cast<std::int64_t>(double(g) * MP_GLOW_FIXED_ONE);
    s[2] += static_cast<std::int64_t>(double(b) * MP_GLOW_FIXED_ONE);
}

void MP_GlowTile::spillOne(std::size_t at, float v)
{
    const std::lock_guard<std::mutex> hold(m_pStripes->locks[at / m_pStripes->pixels]);
    m_pShared[at] += static_cast<std::int64_t>(double(v) * MP_GLOW_FIXED_ONE);
}

namespace {

// The tiled streak pass in flight (the module runs one operation at a time): the chunks of the current round
// are taken in turn from `next`, a position in the order that visits stretch 0, 1, ... of `stretches` (each
// `stretchChunks` long) in turn.
struct TiledStreakPass {
    MP_GlowTileWorker worker = nullptr;
    std::int64_t* tiles = nullptr;   // one block of tileValues sums per task, all 0 between chunks
    std::size_t tileValues = 0;
    // The shared glow sums every tile flushes into.
    std::int64_t* sums = nullptr;
    MP_GlowStripes stripes;   // one lock per chunk
    int channels = 3;
    int width = 0, height = 0, chunkRows = 0, spacing = 1;
    int chunks = 0, stretches = 1, stretchChunks = 1;
    // Positions still to be taken in the current round; tasks claim them with fetch_add, so each
    // position goes to one task.
    std::atomic<int> next{0};
    // First position past the current round.
    int roundEnd = 0;
    bool firstRound = false;   // the tiles are zeroed by their tasks (on their own threads' pages)
};
TiledStreakPass s_tiled;

// Each task uses the tile block at its own index. Position i maps to chunk (i mod stretches) x
// stretchChunks + i / stretches: with 10 chunks, 4 stretches and 3 chunks a stretch, positions
// 0..7 give 0, 3, 6, 9, 1, 4, 7, 10. Chunk 10 lies past the end and is skipped. Each chunk is
// walked by a single task over all columns of the spacing, on a tile spanning its rows plus
// MP_GLOW_TILE_MARGIN rows above and below, clipped to the image. The tile is flushed after every
// chunk.
void tiledStreakTask(TaskFuncParams t)
{
    TiledStreakPass& pass = s_tiled;
    const std::size_t w = std::size_t(pass.width);
    MP_GlowTile tile;
    std::int64_t* block = pass.tiles + std::size_t(t.index) * pass.tileValues;
    if (pass.firstRound) std::memset(block, 0, pass.tileValues * sizeof(std::int64_t));
    for (int i = pass.next.fetch_add(1); i < pass.roundEnd; i = pass.next.fetch_add(1)) {
        if (MP_UI_GetAbort()) return;   // the driver drops the glow of a cancelled run
        const int k = (i % pass.stretches) * pass.stretchChunks + i / pass.stretches;
        if (k >= pass.chunks) continue;
        TaskFuncParams chunk = t;
        chunk.start = k * pass.chunkRows;
        chunk.end = std::min(pass.height, chunk.start + pass.chunkRows);
        chunk.index = 0;
        chunk.count = pass.spacing;
        const int top = std::max(0, chunk.start - MP_GLOW_TILE_MARGIN);
        const int bottom = std::min(pass.height, chunk.end + MP_GLOW_TILE_MARGIN);
        tile.place(block, pass.sums, &pass.stripes, pass.channels, std::size_t(top) * w,
                   std::size_t(bottom - top) * w);
        pass.worker(chunk, tile);
        tile.flush();
    }
}

}   // namespace

// Each task's tile holds the chunk's rows plus both margins, capped at the image height, times
// width times channels. The run falls back to the shared band pass when the switch is set, the
// image is empty, the size would overflow or the allocation fails. There is one lock per chunk,
// and stripes of chunkRows x width pixels, so a pixel's stripe is its chunk.
void MP_LightStreakRunStreaks(MP_SliceWorker shared, MP_GlowTileWorker tiled, TaskFuncParams block, int height,
                              int width, int channels, std::int64_t* sums, int f, int spacing)
{
    const int threads = MP_FrameThreadCount();
    const int tasks = threads * MP_TasksPerThread;
    const int chunkRows = MP_GlowTileChunkRows(height, threads);
    const std::size_t tileValues =
        std::size_t(std::min(height, chunkRows + 2 * MP_GLOW_TILE_MARGIN)) * std::size_t(width) * std::size_t(channels);
    std::int64_t* tiles = nullptr;
    if (!s_forceSharedSums && height > 0 && width > 0 &&
        tileValues <= (std::size_t(-1) / sizeof(std::int64_t)) / std::size_t(tasks))
        tiles = static_cast<std::int64_t*>(MP_Malloc(std::size_t(tasks) * tileValues * sizeof(std::int64_t)));
    if (!tiles) {
        // Without the tiles the shared sums take every step, with the same result.
        MP_LightStreakRunStreakBands(shared, block, height, f, spacing);
        return;
    }
    TiledStreakPass& pass = s_tiled;
    pass.worker = tiled;
    pass.tiles = tiles;
    pass.tileValues = tileValues;
    pass.sums = sums;
    pass.channels = channels;
    pass.width = width;
    pass.height = height;
    pass.chunkRows = chunkRows;
    pass.spacing = spacing;
    pass.chunks = (height + chunkRows - 1) / chunkRows;
    // The locks live until this function returns; pass.stripes.locks is cleared before that.
    const std::unique_ptr<std::mutex[]> locks(new std::mutex[std::size_t(pass.chunks)]);
    pass.stripes.pixels = std::size_t(chunkRows) * std::size_t(width);
    pass.stripes.locks = locks.get();
    pass.stretches = std::min(tasks, pass.chunks);
    pass.stretchChunks = (pass.chunks + pass.stretches - 1) / pass.stretches;
    // Rounds of a few chunks a task: enough for the tasks to even out, a report now and then.
    const int positions = pass.stretches * pass.stretchChunks, perRound = 4 * pass.stretches;
    pass.firstRound = true;
    // Rounds of four positions per stretch, each ending in a wait and a progress report; 4
    // stretches of 3 chunks give 12 positions, all in one round of 16.
    for (int first = 0; first < positions; first += perRound) {
        pass.next.store(first);
        pass.roundEnd = std::min(positions, first + perRound);
        for (int t = 0; t < tasks; ++t) {
            block.index = t;
            MP_MT_StartTask(tiledStreakTask, block);
        }
        MP_MT_WaitForTasks();
        // Only the first round's tasks zero their tiles.
        pass.firstRound = false;
        MP_FrameReport(float(pass.roundEnd) / float(positions));
    }
    pass.stripes.locks = nullptr;
    pass.worker = nullptr;
    pass.tiles = nullptr;
    pass.sums = nullptr;
    MP_Free(tiles);
}

// ---- Driver helpers -------------------------------------------------------------------------------------

int MP_LightStreakRunNested(const char* key, int width, int height, unsigned short* src, unsigned short* dst,
                            int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* copy)
{
    // The nested driver reports within a tenth of the current span. Afterwards the offset moves
    // past that tenth and the scale becomes nine tenths: scale 1 at offset 0 becomes offset 0.1,
    // scale 0.9. A missing driver returns MP_NODRIVER and still advances the span.
    MP_DriverProgress& span = MP_DriverProgressContext;
    span.scale *= 0.1f;
    const MP_DriverFn nested = MP_GetDriver(key);
    const int result =
        nested ? nested(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, copy) : MP_NODRIVER;
    span.offset += span.scale;
    span.scale *= 9.0f;
    return result;
}

// Six points at x = 0, 0.2, ... 1, all with y = 1.
void MP_LightStreakFlatSpline(MP_Params* p, int row)
{
    static const float xs[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        p->p[row][2 * i] = xs[i];
        p->p[row][2 * i + 1] = 1.0f;
    }
}

// A copy of the record, owned by the caller: rows 0 and 1 get their first values, row 2 a flat
// spline, row 3 zeros with 100 at index 1, and row 4 zeros.
std::unique_ptr<MP_Params> MP_LightStreakNestedRecord(const MP_Params* params, float row0, float row1)
{
    auto copy = std::make_unique<MP_Params>(*params);
    copy->p[0][0] = row0;
    copy->p[1][0] = row1;
    MP_LightStreakFlatSpline(copy.get(), 2);
    std::memset(copy->p[3], 0, sizeof(copy->p[3]));
    copy->p[3][1] = 100.0f;
    std::memset(copy->p[4], 0, sizeof(copy->p[4]));
    return copy;
}

// Runs the local-contrast driver with row values 0.2 and 0, writing dst at 6 bytes a pixel (three
// 16-bit channels).
int MP_LightStreakFlattenContrast(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, const MP_Params* params)
{
    auto copy = MP_LightStreakNestedRecord(params, 0.2f, 0.0f);
    return MP_LightStreakRunNested("MP_calcPixelLocalContrast", width, height, src, dst, srcBytesPerPixel, 6,
                                   copy.get());
}

// Each line reports the time since the previous line when printing is on, and restarts the timer
// either way.
MP_StreakPhaseClock::MP_StreakPhaseClock(bool print) : m_start(MP_GetTimestamp()), m_bPrint(print) {}

void MP_StreakPhaseClock::line(const char* phase)
{
    if (m_bPrint) LogPrintf("%8.2f ms %s\r\n", MP_GetElapsedMs(m_start), phase);
    m_start = MP_GetTimestamp();
}

void MP_StreakPhaseClock::normalizeLine(float factor)
{
    if (m_bPrint) LogPrintf("%8.2f ms normalize glow - %f\r\n", MP_GetElapsedMs(m_start), double(factor));
    m_start = MP_GetTimestamp();
}

// Owns a buffer from MP_Malloc, null if allocation failed; reset and the destructor give it back
// with MP_Free.
MP_StreakBlock::MP_StreakBlock(std::size_t bytes) : data(static_cast<unsigned short*>(MP_Malloc(bytes))) {}

MP_StreakBlock::~MP_StreakBlock()
{
    reset();
}

void MP_StreakBlock::reset()
{
    MP_Free(data);
    data = nullptr;
}

// Order matters. sourcePixels is set before the luminance pass, and the weight tables are filled
// before the gradient waves read them and c.floatPlane. The waves write into gradient, which is
// then blurred in place with radius 5 x smoothing (smoothing 2 gives 10). A negative blur code is
// passed on, and any other failure becomes MP_OUTOFMEMORY.
int MP_LightStreakGradientPhases(MP_LightStreakContext& c, TaskFuncParams block, const unsigned short* image,
                   unsigned short* gradient, int r, int smoothing, MP_StreakPhaseClock& clock)
{
    const int width = c.width, height = c.height;
    c.kernelRadius = r;
    c.sourcePixels = image;
    MP_FrameRunLuminancePass(MP_Worker_LuminanceToFloatFixed, block, height);
    MP_LightStreakWeightTables(r, block.params);
    clock.line("create tables");
    c.imagePixels = gradient;
    MP_LightStreakRunGradientWaves(MP_MT_GradientDataSlice, block, height);
    clock.line("create gradient data");
    if (smoothing >= 1) {
        const int rc = MP_MT_BlurUnsignedShortBufferGlow(5 * smoothing, 5, width, height, gradient, gradient, 6, 6);
        if (rc != MP_SUCCESS) return rc < 0 ? rc : MP_OUTOFMEMORY;
    }
    clock.line("smooth gradient data");
    return MP_SUCCESS;
}

// On any failure the code is logged and returned. The smoothed, gradient and glow blocks belong to
// the caller and release their buffers in their own destructors. context and block are set before
// the gradient phases, so the caller has them even when those fail.
int MP_LightStreakFlattenedGradients(const char* key, int width, int height, unsigned short* src,
                                     int srcBytesPerPixel, MP_Params* params, int geometryRow, int glowChannels,
                                     int smoothing, MP_StreakBlock& smoothed, MP_StreakBlock& gradient,
                                     MP_GlowBlock& glow, MP_StreakPhaseClock& clock,
                                     MP_LightStreakContext*& context, TaskFuncParams& block)
{
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);
    // Holds the pre-smoothed image until the gradient pass, then the transposed gradient data.
    smoothed.data = static_cast<unsigned short*>(MP_Malloc(imageBytes));
    if (!smoothed.data) return MP_LightStreakFailure(key, "no pre-smoothed image", MP_OUTOFMEMORY);
    if (const int rc = MP_LightStreakFlattenContrast(width, height, src, smoothed.data, srcBytesPerPixel, params);
        rc != MP_SUCCESS)
        return MP_LightStreakFailure(key, "contrast reduction failed", rc);
    clock.line("reduce LocalContrast");

    // One float per pixel for the luminance plane.
    float* plane = reinterpret_cast<float*>(MP_GetBuffer(pixels * 4));
    gradient.data = static_cast<unsigned short*>(MP_Malloc(imageBytes));
    if (!plane || !gradient.data || !glow.allocate(pixels, glowChannels))
        return MP_LightStreakFailure(key, "buffers not allocated", MP_OUTOFMEMORY);
    if (MP_calcGeometrySets(width, height, geometryRow, params) != MP_SUCCESS)
        return MP_LightStreakFailure(key, "geometry sets not prepared", MP_OUTOFMEMORY);

    MP_LightStreakContext& c = MP_LightStreakFreshContext(width, height);
    context = &c;
    c.floatPlane = plane;
    block = MP_FrameBlock(&MP_LightStreakBlock, &c, params);
    const int rc = MP_LightStreakGradientPhases(c, block, smoothed.data, gradient.data, MP_LightStreakRadius(params),
                                                smoothing, clock);
    if (rc != MP_SUCCESS) return MP_LightStreakFailure(key, "gradient blur failed", rc);
    // The plane is no longer needed by the context once the gradients exist.
    c.floatPlane = nullptr;
    return MP_SUCCESS;
}

// Logs only when log output is on; the code is returned unchanged.
int MP_LightStreakFailure(const char* key, const char* what, int code)
{
    if (MP_UI_GetLogOutput()) LogPrintf("%s: %s (%d)\n", key, what, code);
    return code;
}

// Resets every field of the global context, then sets both size pairs to the image, the kernel
// radius to 1 and the loop step to 1.
MP_LightStreakContext& MP_LightStreakFreshContext(int width, int height)
{
    MP_LightStreakContext& c = MP_LightStreakCtx;
    c = MP_LightStreakContext{};
    c.width = width;
    c.height = height;
    c.imageWidth = width;
    c.imageHeight = height;
    c.kernelRadius = 1;
    c.loopStep = 1;
    return c;
}

// Every registration is attempted even after a failure, since ok sits on the right of each &&; the
// result is true only if all five succeed.
bool MP_RegisterLightStreakDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelKirlian", MP_MT_calcPixelKirlian);
    ok = MP_RegisterDriver("MP_calcPixelFire", MP_MT_calcPixelFire) && ok;
    ok = MP_RegisterDriver("MP_calcPixelSmoke", MP_MT_calcPixelSmoke) && ok;
    ok = MP_RegisterDriver("MP_calcPixelSoftKirlian", MP_MT_calcPixelSoftKirlian) && ok;
    ok = MP_RegisterDriver("MP_calcPixelFluidKirlian", MP_MT_calcPixelFluidKirlian) && ok;
    return ok;
}
