#pragma once

// The light-streak module: effects that trace paths through the image along its brightness structure
// (Kirlian glow, fire, and the flow-line effects built on the same pieces). One task block and one context,
// one operation at a time. The shared pipeline:
//   float luminance plane -> gradient data (horizontal gradient, centre-surround contrast, vertical gradient
//   per pixel, 32767 standing for zero) -> box blur of the two gradient channels -> the operator's own fields
//   -> streaks from every start pixel -> glow normalisation -> merge.
// Gradient data is RGB48-shaped: channel 0 the horizontal gradient, 1 the contrast, 2 the vertical gradient.
// Mainly vertical streaks run on transposed images, so their paths follow rows of memory: the value of
// untransposed pixel (x, y) then sits at index x * height + y.

#include "detail_tables.h"
#include "driver_frame.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct MP_LightStreakContext : MP_FrameContext {
    float streakColour[3] = {};          // colour element normalised to length 1
    float decay = 1.0f;                  // weight factor after every point
    float initialWeight = 0.0f;          // weight of a streak's first point
    float cohesion = 0.0f;               // how strongly the gradient bends a streak
    float baseFactor = 0.0f;             // merge factor of the base image or of the glow
    float directionFactor = 0.0f;        // Kirlian: scale of the first step; fire: wind
    float unrest = 0.0f;                 // Kirlian: strength of the random vector field
    int streakLength = 0;                // flow-line effects: points per streak
    int budget = 0;                      // nmax of the run
    int fixedPoint = 1;                  // 1: positions in 15-bit fixed point; 0: floats
    float lengthQ = 0.0f;                // q of the length rule
    float lengthScale = 0.0f;            // S of the length rule
    float lengthThreshold = 0.0f;        // t0 of the length rule
    int imageWidth = 0;                  // untransposed size (the geometry sets are laid out for it)
    int imageHeight = 0;
    const unsigned short* gradientData = nullptr;   // read by the streak passes
    const short* randomField = nullptr;             // Kirlian: (x, y) per pixel, -32767..32767
    const unsigned short* smoothedImage = nullptr;  // Kirlian's pre-smoothed image
    std::int64_t* glowSums = nullptr;               // 3 sums per pixel in MP_GLOW_FIXED_ONE units
    float* glow = nullptr;                          // the same block as floats after the streak pass
    float* secondFloatBuffer = nullptr;             // flow field or average buffer of later effects
    float gradientScale[4] = {};                    // scaled gradients: f, b of channel 0, f, b of channel 2
};

extern MP_LightStreakContext MP_LightStreakCtx;
extern TaskFuncParams MP_LightStreakBlock;

// ---- Values ---------------------------------------------------------------------------------------------

// r = max(1, trunc(unit_kernel_multiplier x (previewscalingfactor x 25))), limited to 500 (the weight tables
// and lx reach that far; a product that is not a number gives 1).
int MP_LightStreakRadius(const MP_Params* params);
// MP_SlopeWeightTable / MP_SlopeWeightAbsTable for k = -r..r: weight(k) = sign(k) r / (|k| + 1), absweight =
// |weight|, each a float. Entries outside -r..r keep their values. r is limited to 0..500.
// The gradient worker reads its own copy of the same weights, filled as far as the record's widths reach
// (odd widths reach one column beyond an even radius): shared entries beyond r hold whatever another operator
// left there, and the gradients must not depend on what ran before. params may be null (reach r).
void MP_LightStreakWeightTables(int r, const MP_Params* params = nullptr);
// Budget nmax: w = initial weight; while w >= 0.0001 and nmax < cap: w *= decay (float), nmax += 1, stop once
// w < 0.0001. 0 when the initial weight is below 0.0001 (or not a number).
int MP_LightStreakBudget(float initialWeight, float decay, int cap);
// q = sqrt(sqrt(w h)), each root a float.
float MP_LightStreakQ(int width, int height);
// Streak length of a start pixel: ((2 |j1 / 65535 - 0.5| - t0) x q) x S x opacity in float; 0 when below 1,
// else min(len, budget). The streak has trunc(length) points.
float MP_LightStreakLength(unsigned short j1, float t0, float q, float scale, float opacity, int budget);

// 15-bit fixed point: a coordinate or step c is held as trunc(c x 32767), its pixel is the value >> 15
// (arithmetic), so integer coordinates 1..32766 land on the pixel before them.
inline int MP_StreakFixed(float c) { return static_cast<int>(c * 32767.0f); }
inline int MP_StreakPixel(int fixed) { return fixed >> 15; }
// A fixed-point position is outside when a coordinate is negative or its pixel is at or beyond the size.
inline bool MP_StreakFixedOutside(int fx, int fy, int width, int height)
{
    return fx < 0 || fy < 0 || MP_StreakPixel(fx) >= width || MP_StreakPixel(fy) >= height;
}
// Positions are fixed point when both traced sides are below 32767, else floats.
inline bool MP_StreakUsesFixedPoint(int width, int height) { return width < 32767 && height < 32767; }
// Tests only: every run takes the floating-point form whatever its size. Off by default.
void MP_LightStreakForceFloat(bool on);
bool MP_LightStreakFixedPointFor(int width, int height);

// A scaled gradient channel: 32769 + trunc(32767 x (f x (v - 32767) x float(1/65535) + b)), limited to 16 bits.
unsigned short MP_ScaledGradient(unsigned short v, float f, float b);

// ---- Workers (ten task words, everything else from the context) -------------------------------------------

// Rows [start, end) of the gradient data (the context's imagePixels) from its source (sourcePixels) and float
// plane, over the rows -kernelRadius..kernelRadius and the columns of the record's lx, with the weights of the
// last MP_LightStreakWeightTables.
void MP_MT_GradientDataSlice(TaskFuncParams t);
// Rows [start, end) of the gradient data (imagePixels): channels 0 and 2 scaled by gradientScale.
void MP_MT_ScaleGradientsSlice(TaskFuncParams t);
// Rows [start, end) of the width x height image sourcePixels written as columns of imagePixels (height x width).
void MP_MT_TransposeSlice(TaskFuncParams t);
// Rows [start, end) of the width x height output imagePixels read from the columns of sourcePixels (the
// transposed image, height x width).
void MP_MT_TransposeBackSlice(TaskFuncParams t);
// Rows [start, end) of the average buffer (secondFloatBuffer, three floats a pixel, the context's width) set to 0.
void MP_MT_ClearParticlesSlice(TaskFuncParams t);
// The transposition on the calling thread: out[x * height + y] = in[y * width + x], three samples a pixel.
void MP_TransposeRGB48(const unsigned short* in, unsigned short* out, int width, int height);

// ---- Glow -------------------------------------------------------------------------------------------------

// Glow contributions are summed as 64-bit integers of this many units per 1.0: integer additions give the same
// sum in any order, so the picture does not depend on how the streaks were shared among threads.
constexpr double MP_GLOW_FIXED_ONE = 68719476736.0;   // 2^36

// The glow (or density) block of a run: channels x pixels 64-bit sums while the streaks are traced, then
// (toFloat) the same memory holds as many floats at its start.
class MP_GlowBlock {
public:
    MP_GlowBlock() = default;
    ~MP_GlowBlock();
    MP_GlowBlock(const MP_GlowBlock&) = delete;
    MP_GlowBlock& operator=(const MP_GlowBlock&) = delete;
    bool allocate(std::size_t pixels, int channels = 3);   // false when refused
    void release();
    void clear();                        // all sums 0
    std::int64_t* sums() const { return m_pSums; }
    // Turns the sums into floats in place (calling thread) and returns them.
    float* toFloat();
    float* floats() const { return reinterpret_cast<float*>(m_pSums); }

private:
    std::int64_t* m_pSums = nullptr;
    std::size_t m_values = 0;
};

// Adds the contribution (c x w per channel, each product a float) to the glow sums of pixel index i.
inline void MP_GlowAdd(std::int64_t* sums, std::size_t i, float r, float g, float b)
{
    std::int64_t* s = sums + 3 * i;
    std::atomic_ref<std::int64_t>(s[0]).fetch_add(static_cast<std::int64_t>(double(r) * MP_GLOW_FIXED_ONE),
                                                  std::memory_order_relaxed);
    std::atomic_ref<std::int64_t>(s[1]).fetch_add(static_cast<std::int64_t>(double(g) * MP_GLOW_FIXED_ONE),
                                                  std::memory_order_relaxed);
    std::atomic_ref<std::int64_t>(s[2]).fetch_add(static_cast<std::int64_t>(double(b) * MP_GLOW_FIXED_ONE),
                                                  std::memory_order_relaxed);
}

// Adds v (a float) to the sum at index i.
inline void MP_GlowAddOne(std::int64_t* sums, std::size_t i, float v)
{
    std::atomic_ref<std::int64_t>(sums[i]).fetch_add(static_cast<std::int64_t>(double(v) * MP_GLOW_FIXED_ONE),
                                                     std::memory_order_relaxed);
}

// The sums of a streak pass that every task shares: each step is an atomic addition.
struct MP_SharedGlow {
    std::int64_t* sums;
    void add(std::size_t at, float r, float g, float b) const { MP_GlowAdd(sums, at, r, g, b); }
    void addOne(std::size_t at, float v) const { MP_GlowAddOne(sums, at, v); }
};

// Locks over the shared sums of a tiled pass, one for every stretch of `pixels` pixels: a tile's hand-over and its
// steps beyond the tile add plainly while they hold the locks of the pixels they write.
struct MP_GlowStripes {
    std::size_t pixels = 1;
    std::mutex* locks = nullptr;
};

// A task's own rows of the glow sums. Streaks from a chunk of start rows mostly stay within a few rows of it, so
// the task adds their steps with plain additions into a block that covers the chunk and a margin of rows around
// it, and hands the block to the shared sums once the chunk is traced. A step beyond the block goes straight to
// the shared sums (under its stripe's lock). The sums are integers, so neither the chunking nor the order of the hand-overs
// can change a single bit of the result.
class MP_GlowTile {
public:
    // Covers the pixels [first, first + pixels) of the shared sums with `block`, which holds channels x pixels
    // sums and must be all 0.
    void place(std::int64_t* block, std::int64_t* shared, const MP_GlowStripes* stripes, int channels,
               std::size_t first, std::size_t pixels)
    {
        m_pStripes = stripes;
        m_pBlock = block;
        m_pShared = shared;
        m_channels = std::size_t(channels);
        m_first = first;
        m_pixels = pixels;
        m_low = pixels;
        m_high = 0;
    }
    void add(std::size_t at, float r, float g, float b)
    {
        const std::size_t k = at - m_first;   // wraps round (and so fails the test) below the block
        if (k >= m_pixels) {
            spill(at, r, g, b);
            return;
        }
        touch(k);
        std::int64_t* s = m_pBlock + 3 * k;
        s[0] += static_cast<std::int64_t>(double(r) * MP_GLOW_FIXED_ONE);
        s[1] += static_cast<std::int64_t>(double(g) * MP_GLOW_FIXED_ONE);
        s[2] += static_cast<std::int64_t>(double(b) * MP_GLOW_FIXED_ONE);
    }
    void addOne(std::size_t at, float v)
    {
        const std::size_t k = at - m_first;
        if (k >= m_pixels) {
            spillOne(at, v);
            return;
        }
        touch(k);
        m_pBlock[k] += static_cast<std::int64_t>(double(v) * MP_GLOW_FIXED_ONE);
    }
    // Adds the block's sums to the shared sums (stripe by stripe under their locks: another task may hand over
    // overlapping rows at the same time) and leaves the block all 0 for the next chunk. Only the pixels the steps
    // reached are read.
    void flush();

private:
    void spill(std::size_t at, float r, float g, float b);
    void spillOne(std::size_t at, float v);
    void touch(std::size_t k)
    {
        m_low = k < m_low ? k : m_low;
        m_high = k > m_high ? k : m_high;
    }

    const MP_GlowStripes* m_pStripes = nullptr;
    std::int64_t* m_pBlock = nullptr;
    std::int64_t* m_pShared = nullptr;
    std::size_t m_channels = 3;
    std::size_t m_first = 0;
    std::size_t m_pixels = 0;
    std::size_t m_low = 0, m_high = 0;   // the pixels reached, when m_low <= m_high
};

// Scales the glow so that its largest value becomes target: factor target / m (m the largest of the values,
// from 0), or 0 when m is 0; every value multiplied by the factor. Returns the factor.
float MP_NormalizeGlow(float* glow, std::size_t values, float target);

// ---- Scheduling -------------------------------------------------------------------------------------------

// Gradient waves: R = max(1, trunc(H / (64 T))) waves of n bands; band i (1-based) of wave j ends at
// min(H, trunc(i H / (n R) + j H / R)) and starts where the band before it ended.
std::vector<std::vector<MP_Band>> MP_GradientWavePlan(int height, int tasks, int threads);
// Streak bands: B = max(1, trunc(H / (f T))) bands, band i (1-based) ending at min(H, trunc(i / B x H)); empty
// bands are left out.
std::vector<MP_Band> MP_StreakBandPlan(int height, int f, int threads);
// Gradient pass over the wave plan of `height` with the frame's thread count, a wait after every wave.
void MP_LightStreakRunGradientWaves(MP_SliceWorker worker, TaskFuncParams block, int height);
// Streak pass: per band n tasks (n = the frame's task count) with start/end the band, index spacing x t and
// count spacing x n; the driver waits after each band and reports end / height. A worker traces the start pixels
// of the band's rows whose column is index, index + count, ... (with spacing 2 it also takes every second row
// from the band's start).
void MP_LightStreakRunStreakBands(MP_SliceWorker worker, TaskFuncParams block, int height, int f, int spacing = 1);

// A streak worker that adds into a task's own rows: rows [start, end) of the traced image, every start column
// from index in steps of count.
using MP_GlowTileWorker = void (*)(TaskFuncParams, MP_GlowTile&);
// The streak pass with every task on its own rows: the traced image's rows are cut into chunks, each traced by
// one task into its own tile (the chunk and MP_GLOW_TILE_MARGIN rows on either side) and handed over once. The
// tasks take the chunks in turn, from as many stretches of the image as there are tasks, so tasks at work at
// the same time hand over rows far apart; rounds with a wait and a progress report (share of the chunks done)
// after each. Start
// pixels as the band pass takes them (every column, or with spacing 2 every second row counted from 0 and every
// second column), the same sums: the glow comes out the same, to the bit, as from MP_LightStreakRunStreakBands
// with `shared`, which runs instead when the tiles cannot be had (or the test switch asks for it).
void MP_LightStreakRunStreaks(MP_SliceWorker shared, MP_GlowTileWorker tiled, TaskFuncParams block, int height,
                              int width, int channels, std::int64_t* sums, int f, int spacing = 1);
constexpr int MP_GLOW_TILE_MARGIN = 32;
// Chunk height of the pass over `height` rows with `threads` tasks: about four chunks a task, 8..64 rows.
int MP_GlowTileChunkRows(int height, int threads);
// Tests only: every streak pass takes the shared band form. Off by default.
void MP_LightStreakForceSharedSums(bool on);

// ---- Driver helpers ---------------------------------------------------------------------------------------

// The dispatcher's progress span, restored when a driver returns.
class MP_ProgressSpanSaver {
public:
    MP_ProgressSpanSaver() : m_saved(MP_DriverProgressContext) {}
    ~MP_ProgressSpanSaver() { MP_DriverProgressContext = m_saved; }
    MP_ProgressSpanSaver(const MP_ProgressSpanSaver&) = delete;
    MP_ProgressSpanSaver& operator=(const MP_ProgressSpanSaver&) = delete;

private:
    MP_DriverProgress m_saved;
};

// Runs the driver in the slot of `key` on (src -> dst) with `copy` inside the first tenth of the progress span,
// then moves the span past it (offset += that tenth, scale x 9). MP_NODRIVER for an empty slot.
int MP_LightStreakRunNested(const char* key, int width, int height, unsigned short* src, unsigned short* dst,
                            int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* copy);
// The six spline points (0, 1), (0.2, 1) ... (1, 1) of a nested record's row.
void MP_LightStreakFlatSpline(MP_Params* p, int row);

// A copy of the record for a nested smoothing or contrast run: rows 0 and 1 set, the mask curve of row 2 flat,
// the normal method at full opacity (row 3) and no geometry (row 4).
std::unique_ptr<MP_Params> MP_LightStreakNestedRecord(const MP_Params* params, float row0, float row1);

// The streak drivers' first phase: src with its local contrast flattened (the contrast operator at radius value
// 0.2 and its least strength) into dst, a six-byte image. MP_SUCCESS or the nested run's result.
int MP_LightStreakFlattenContrast(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, const MP_Params* params);

// Phase timing lines, always printed: "%8.2f ms <phase>\r\n" with the time since the previous line.
class MP_StreakPhaseClock {
public:
    explicit MP_StreakPhaseClock(bool print = true);
    void line(const char* phase);
    void normalizeLine(float factor);   // "%8.2f ms normalize glow - %f\r\n"

private:
    double m_start;
    bool m_bPrint;
};

// An engine block freed on every return.
struct MP_StreakBlock {
    MP_StreakBlock() = default;
    explicit MP_StreakBlock(std::size_t bytes);
    ~MP_StreakBlock();
    MP_StreakBlock(const MP_StreakBlock&) = delete;
    MP_StreakBlock& operator=(const MP_StreakBlock&) = delete;
    void reset();
    unsigned short* data = nullptr;
};

// The gradient data of `image` (the context's size; its floatPlane set) into `gradient`: luminance pass, weight
// tables ("create tables"), gradient waves ("create gradient data"), then the blur of channels 0 and 2 with
// radius `smoothing` when it is 1 or more ("smooth gradient data"). MP_SUCCESS, or MP_OUTOFMEMORY when the blur
// cannot get its work memory (the gradient data is then unsmoothed and must not be used).
int MP_LightStreakGradientPhases(MP_LightStreakContext& c, TaskFuncParams block, const unsigned short* image,
                                 unsigned short* gradient, int r, int smoothing, MP_StreakPhaseClock& clock);

// The opening of the streak drivers that start from the flattened contrast (Fire, Smoke), up to the smoothed
// gradient data: src with its local contrast flattened into `smoothed` ("reduce LocalContrast"), the float
// plane, `gradient` (both image-sized RGB48) and `glow` with `glowChannels` sums a pixel, the geometry sets of
// `geometryRow`, the fresh context with its block, then the gradient phases. The caller owns the blocks; the
// context's float plane is cleared again. MP_SUCCESS or the failure, logged under `key`.
int MP_LightStreakFlattenedGradients(const char* key, int width, int height, unsigned short* src,
                                     int srcBytesPerPixel, MP_Params* params, int geometryRow, int glowChannels,
                                     int smoothing, MP_StreakBlock& smoothed, MP_StreakBlock& gradient,
                                     MP_GlowBlock& glow, MP_StreakPhaseClock& clock,
                                     MP_LightStreakContext*& context, TaskFuncParams& block);

// Logs "<key>: <what> (<code>)" while the engine's log output is on and returns code.
int MP_LightStreakFailure(const char* key, const char* what, int code);

// The module's context reset for a run on width x height.
MP_LightStreakContext& MP_LightStreakFreshContext(int width, int height);

// Registers the light-streak operators' drivers; false for a key the dispatch table does not know.
bool MP_RegisterLightStreakDrivers();
