/*
 * Builds a photo mosaic or a theme mosaic of the source and lays it over dst. A driver reads its
 * layout (tile size, tone, and either the cut-out count or the texture slot), allocates the effect
 * image, tile library and scratch tile, and prepares the single context MP_ArtisticCtx. It then
 * fills the library: scaled cut-outs of the source, or cells of a theme texture, each in five tone
 * curves, with photo tiles also in three flipped forms. tileAndFinish then runs one task per band
 * of tile rows; each task gives every cell the library tile with the smallest sum of absolute
 * differences, tinted towards the cell's mean colour. The library must be complete before tiling
 * starts, and all tasks must end before the finishing step reads the effect image.
 */
#include "mosaics.h"

#include "common/log.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "effect_blend.h"
#include "mp_alloc.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "resampling.h"
#include "vector_level.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <immintrin.h>

namespace {

// The combo and geometry row indices handed to MP_ArtisticPrepare; rows 0 to 2 are the layout
// sliders.
constexpr int kMosaicCombo = 3;
constexpr int kMosaicGeometry = 4;
// Theme slots 540, 541 and 542, picked by the "type" slider in MP_ThemeMosaikLayout.
constexpr unsigned kThemeSlotBase = 540;
constexpr int kThemeCells = 6;   // cells per side of a theme texture
// Exponents of the tone curves; toneTable's power argument is an index 0..4 into this array, not
// an exponent.
constexpr float kTonePowers[5] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};

// Valid only for tasks whose context pointer was set to an MP_ArtisticContext by MP_FrameBlock.
const MP_ArtisticContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_ArtisticContext*>(t.context);
}

// The drivers' own images live in C-allocator blocks (the engine's failure hook reaches them).
struct BlockFree {
    void operator()(void* p) const { MP_Free(p); }
};
using OwnedImage = std::unique_ptr<unsigned short, BlockFree>;

// A request of zero bytes yields null, which the drivers report as an allocation failure.
OwnedImage allocate(std::size_t bytes)
{
    return OwnedImage(bytes ? static_cast<unsigned short*>(MP_Malloc(bytes)) : nullptr);
}

// A side of the tile: max(5, trunc(extent x f)), never beyond the picture.
int tileSide(int extent, float f)
{
    // Example: width 1000 with f = 0.008 gives 8; width 400 gives 3.2, raised to 5; a width of 3
    // gives min(5, 3) = 3.
    const float s = float(extent) * f;
    const int side = s >= 5.0f ? int(s) : 5;
    return std::min(side, extent);
}

// The five tone curves as 16-bit tables, one per power: the same values the formula gives per sample, read
// from a table because a library of large tiles would otherwise take millions of powers.
const unsigned short* toneTable(int power)
{
    // Built once, on first use, as a function-local static, so its C++ initialisation is not
    // repeated by later calls or by concurrent tasks. It holds 5 x 65536 entries, where each entry
    // is (v / 65535)^power scaled back to 65535.
    static const std::vector<unsigned short> tables = [] {
        std::vector<unsigned short> t(5 * 65536);
        const float c = 1.0f / 65535.0f;
        for (int k = 0; k < 5; ++k)
            for (int v = 0; v < 65536; ++v) {
                const float x = float(v) * c;
                t[std::size_t(k) * 65536 + std::size_t(v)] = MP_FrameStore16(std::pow(x, kTonePowers[k]) * 65535.0f);
            }
        return t;
    }();
    return tables.data() + std::size_t(power) * 65536;
}

// ---- Matching ------------------------------------------------------------------------------------------------

// Sum of |a[i] - b[i]| over n samples. Whole numbers: every build gives the same sum.
std::uint64_t rowDifferenceScalar(const unsigned short* a, const unsigned short* b, int n)
{
    std::uint64_t s = 0;
    for (int i = 0; i < n; ++i) s += std::uint64_t(a[i] > b[i] ? a[i] - b[i] : b[i] - a[i]);
    return s;
}

std::uint64_t rowDifferenceSse2(const unsigned short* a, const unsigned short* b, int n)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i acc = _mm_setzero_si128();   // four 32-bit lanes; a row adds at most n / 4 x 2 x 65535 to a lane
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        // Saturating subtraction gives zero in one direction, so OR-ing both directions yields |x
        // - y| without a sign.
        const __m128i d = _mm_or_si128(_mm_subs_epu16(x, y), _mm_subs_epu16(y, x));
        // Unpacking against zero widens the eight 16-bit differences to 32 bits, and each lane
        // takes two of them per step.
        acc = _mm_add_epi32(acc, _mm_add_epi32(_mm_unpacklo_epi16(d, zero), _mm_unpackhi_epi16(d, zero)));
    }
    alignas(16) std::uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), acc);
    std::uint64_t s = std::uint64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
    // Fewer than 8 samples remain; they are summed one by one.
    return s + rowDifferenceScalar(a + i, b + i, n - i);
}

__attribute__((target("avx2"))) std::uint64_t rowDifferenceAvx2(const unsigned short* a, const unsigned short* b,
                                                                 int n)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i acc = _mm256_setzero_si256();
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        const __m256i d = _mm256_or_si256(_mm256_subs_epu16(x, y), _mm256_subs_epu16(y, x));
        // The AVX2 unpacks work inside each 128-bit half, which changes the order of the addends
        // but not the sum.
        acc = _mm256_add_epi32(acc, _mm256_add_epi32(_mm256_unpacklo_epi16(d, zero), _mm256_unpackhi_epi16(d, zero)));
    }
    alignas(32) std::uint32_t lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), acc);
    std::uint64_t s = 0;
    for (std::uint32_t v : lanes) s += v;
    // The tail of fewer than 16 samples goes through the SSE2 form, which in turn passes its last
    // samples to the scalar form.
    return s + rowDifferenceSse2(a + i, b + i, n - i);
}

using RowDifference = std::uint64_t (*)(const unsigned short*, const unsigned short*, int);

// Chosen once per task, never per row: the sums are whole numbers, so each build chooses the same tiles.
RowDifference rowDifference()
{
    const MP_VectorLevel level = MP_GetVectorLevel();
    if (level >= MP_VectorAvx2) return rowDifferenceAvx2;
    if (level >= MP_VectorBaseline) return rowDifferenceSse2;
    return rowDifferenceScalar;   // below every level: the plain sums the vector forms are held to
}

// The index of the best tile for the cell of `cols` x `rows` pixels whose top left sample is `cell`.
int bestTile(const MP_ArtisticContext& c, RowDifference difference, const unsigned short* cell, int cols, int rows)
{
    // The cell is read with the picture's row stride and the tile with its own. Only the visible
    // cols x rows part is compared, so edge cells smaller than a tile compare against the tile's
    // top left corner.
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    const std::size_t tileRow = std::size_t(c.tileWidth) * 3;
    const std::size_t tileSamples = tileRow * std::size_t(c.tileHeight);
    const int n = 3 * cols;
    // With this start, a first tile whose score reaches 2^31 - 1 is dropped, and the result then
    // stays 0.
    std::int64_t best = 2147483647;   // 2^31 - 1
    int chosen = 0;
    for (int i = 0; i < c.tileCount; ++i) {
        const unsigned short* tile = c.tileLibrary + std::size_t(i) * tileSamples;
        std::int64_t score = 0;
        bool dropped = false;
        for (int r = 0; r < rows; ++r) {
            // Each row sum is divided by 256 before it is added, so the score is coarse. Example:
            // row sums 1000 and 255 add 3 + 0.
            score += std::int64_t(difference(cell + std::size_t(r) * rowSamples, tile + std::size_t(r) * tileRow, n) >> 8);
            if (score >= best) {   // it can no longer win: a tie keeps the earlier tile
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            best = score;
            chosen = i;
        }
    }
    return chosen;
}

}   // namespace

void MP_Worker_MosaicTileRow(TaskFuncParams t)
{
    // One task covers one band of tile rows starting at t.start; t.end is not read here.
    const MP_ArtisticContext& c = ctx(t);
    const RowDifference difference = rowDifference();
    const int a = t.start;
    // The last band is clipped: height 100, tile height 8 and a = 96 give 4 rows.
    const int rows = std::min(c.tileHeight, c.height - a);
    if (rows < 1) return;
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    const std::size_t tileRow = std::size_t(c.tileWidth) * 3;
    const std::size_t tileSamples = tileRow * std::size_t(c.tileHeight);
    const float tone = c.mosaicTone;
    for (int x0 = 0; x0 < c.width; x0 += c.tileWidth) {
        const int cols = std::min(c.tileWidth, c.width - x0);
        // Index of the cell's top left sample; the same offset is used in mosaicImage.
        const std::size_t first = std::size_t(a) * rowSamples + std::size_t(x0) * 3;
        const unsigned short* cell = c.sourcePixels + first;
        const unsigned short* tile =
            c.tileLibrary + std::size_t(bestTile(c, difference, cell, cols, rows)) * tileSamples;

        // The cell's average over its visible pixels.
        std::uint64_t sum[3] = {0, 0, 0};
        for (int r = 0; r < rows; ++r) {
            const unsigned short* s = cell + std::size_t(r) * rowSamples;
            for (int x = 0; x < cols; ++x)
                for (int k = 0; k < 3; ++k) sum[k] += s[3 * x + k];
        }
        const std::uint64_t count = std::uint64_t(rows) * std::uint64_t(cols);
        float avg[3];
        // An integer division, so each channel mean is truncated.
        for (int k = 0; k < 3; ++k) avg[k] = float(sum[k] / count);
        // Mean brightness of the cell in 0..1. The 0.001 floor keeps black cells from dividing by
        // zero in the tint.
        const float P = std::max(0.001f, ((avg[0] + avg[1] + avg[2]) / 3.0f) / 65535.0f);

        // The tile drawn over the same pixels, its own brightness kept relative to the cell's.
        for (int r = 0; r < rows; ++r) {
            const unsigned short* tp = tile + std::size_t(r) * tileRow;
            unsigned short* out = c.mosaicImage + first + std::size_t(r) * rowSamples;
            for (int x = 0; x < cols; ++x) {
                const unsigned short* q = tp + 3 * x;
                const float lum = (float(int(q[0]) + int(q[1]) + int(q[2])) / 3.0f) / 65535.0f;
                for (int k = 0; k < 3; ++k) {
                    // The tile pixel's brightness relative to the cell's scales the cell's mean
                    // colour. Example: avg = (30000, 20000, 10000) gives P ≈ 0.305; a tile pixel
                    // of lum 0.61 yields (60000, 40000, 20000), each channel clamped to 65535.
                    const float tinted = std::min(65535.0f, avg[k] * lum / P);
                    // Tone 1 draws only the tinted colour; tone 0 draws the tile unchanged.
                    out[3 * x + k] = MP_FrameStore16(tone * tinted + (1.0f - tone) * float(q[k]));
                }
            }
        }
    }
}

// ---- Library ---------------------------------------------------------------------------------------------------

int MP_MosaicAddTiles(int next, int tw, int th, const unsigned short* source, int sw, int sh, float x0, float y0,
                      float x1, float y1, unsigned short* scratch, unsigned short* library, bool orientations)
{
    // Scales the region (x0, y0)..(x1, y1), given as fractions of the source, into the tw x th
    // scratch tile. On success, 5 tiles (or 20 with orientations) are appended from index next,
    // and the new next is returned. The library must have room for them.
    if (MP_MT_ScaleRGB48(float(tw), float(th), float(tw), float(sw), float(sh), x0 * float(sw), y0 * float(sh),
                         x1 * float(sw), y1 * float(sh), source, scratch) != MP_SUCCESS)
        return MP_OUTOFMEMORY;   // nothing appended
    const std::size_t tileRow = std::size_t(tw) * 3;
    const std::size_t tileSamples = tileRow * std::size_t(th);
    // One variant per tone power, each looked up sample by sample from the 16-bit table.
    for (int k = 0; k < 5; ++k) {
        const unsigned short* table = toneTable(k);
        unsigned short* variant = library + std::size_t(next) * tileSamples;
        for (std::size_t i = 0; i < tileSamples; ++i) variant[i] = table[scratch[i]];
        ++next;
        if (!orientations) continue;
        // Flipped top to bottom, mirrored left to right, turned by 180 degrees.
        for (int o = 1; o <= 3; ++o) {
            unsigned short* turned = library + std::size_t(next) * tileSamples;
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x) {
                    const int sx = (o & 2) ? tw - 1 - x : x;
                    const int sy = (o & 1) ? th - 1 - y : y;
                    const unsigned short* s = variant + std::size_t(sy) * tileRow + std::size_t(sx) * 3;
                    unsigned short* d = turned + std::size_t(y) * tileRow + std::size_t(x) * 3;
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                }
            ++next;
        }
    }
    return next;
}

// Cuts the source into a cutouts x cutouts grid and adds 20 tiles per region; cutouts 3 gives 9
// regions and 180 tiles. Returns the tile count, or the negative failure code at the first region
// that fails to scale.
int MP_FotoMosaikLibrary(const unsigned short* source, int width, int height, int cutouts, int tw, int th,
                         unsigned short* scratch, unsigned short* library)
{
    int next = 0;
    const float k = float(cutouts);
    for (int i = 0; i < cutouts; ++i)
        for (int j = 0; j < cutouts; ++j) {
            next = MP_MosaicAddTiles(next, tw, th, source, width, height, float(j) / k, float(i) / k,
                                     float(j + 1) / k, float(i + 1) / k, scratch, library, true);
            if (next < 0)
                return next;
        }
    return next;
}

MP_MosaicLayout MP_FotoMosaikLayout(const MP_Params* params, int width, int height)
{
    MP_MosaicLayout L;
    const float fineness = MP_FrameSlider01(MP_ArtisticRowValue(params, 0, 0.75f));
    const float cutouts = MP_FrameSlider01(MP_ArtisticRowValue(params, 1, 0.56f));
    // Default 0.56 gives trunc(0.561 x 9 + 1) = 6; the slider at 1 gives 10.
    L.cutouts = std::clamp(int((cutouts + 0.001f) * 9.0f + 1.0f), 1, 10);
    // f runs from 0.030 at fineness 0 down to 0.008 at fineness 1. The default 0.75 gives 0.0135,
    // so a width of 2000 yields 27.
    const float f = (1.0f - fineness) * 0.022f + 0.008f;
    L.tileWidth = tileSide(width, f);
    L.tileHeight = tileSide(height, f);
    L.tone = MP_FrameSlider01(MP_ArtisticRowValue(params, 2, 0.5f));
    return L;
}

MP_MosaicLayout MP_ThemeMosaikLayout(const MP_Params* params, int width, int height)
{
    MP_MosaicLayout L;
    // Theme tiles come from texture cells, not from cut-outs of the source.
    L.cutouts = 0;
    const float type = MP_FrameSlider01(MP_ArtisticRowValue(params, 0, 0.0f));
    // Type 0 selects slot 540 and type 1 selects slot 542; the added 0.05 lets 0.5 reach 541.
    L.slot = kThemeSlotBase + unsigned(int(2.0f * type + 0.05f));
    const float fineness = MP_FrameSlider01(MP_ArtisticRowValue(params, 1, 0.75f));
    // f runs from 0.030 at fineness 0 down to 0.004 at fineness 1.
    const float f = (1.0f - fineness) * 0.026f + 0.004f;
    L.tileWidth = tileSide(width, f);
    L.tileHeight = tileSide(height, f);
    L.tone = MP_FrameSlider01(MP_ArtisticRowValue(params, 2, 0.5f));
    return L;
}

// ---- Drivers ---------------------------------------------------------------------------------------------------

namespace {

// After the workers: a reference build of this file then starts its own copies of them.

// The artistic context of a tile mosaic prepared for the run, with the layout's tile size and tone; null, the
// failure logged under key, where the geometry sets could not be prepared.
MP_ArtisticContext* mosaicContext(const char* key, const MP_MosaicLayout& L, int width, int height,
                                  unsigned short* src, unsigned short* dst, MP_Params* params)
{
    // Every call fills the same object, MP_ArtisticCtx, and the returned pointer refers to it.
    MP_ArtisticContext& c = MP_ArtisticCtx;
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kMosaicCombo, kMosaicGeometry, &blended)) {
        MP_FrameLogFailure(key, "geometry sets not prepared", MP_OUTOFMEMORY);
        return nullptr;
    }
    c.tileWidth = L.tileWidth;
    c.tileHeight = L.tileHeight;
    c.mosaicTone = L.tone;
    return &c;
}

// The tiling passes and the finishing step, once the library is in place.
void tileAndFinish(MP_ArtisticContext& c, MP_Params* params, int width, int height, unsigned short* dst,
                   unsigned short* effect)
{
    // The workers write into mosaicImage, which is set only for the tiling passes.
    c.mosaicImage = effect;
    TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    const int threads = std::max(1, MP_FrameThreadCount());
    int started = 0;
    // One task per band of tile rows. After every `threads` tasks, all are awaited and progress a
    // / height is reported. Example: height 1000, tile height 10 and 4 threads report 0.03 after
    // the fourth task.
    for (int a = 0; a < height; a += c.tileHeight) {
        block.start = a;
        block.end = std::min(height, a + c.tileHeight);
        block.index = started;
        MP_MT_StartTask(MP_Worker_MosaicTileRow, block);
        if (++started % threads == 0) {
            MP_MT_WaitForTasks();
            MP_FrameReport(float(a) / float(height));
        }
    }
    // The last tasks must end before the finishing step reads the effect image.
    MP_MT_WaitForTasks();

    // The context's pointers are cleared before the drivers return and free the effect image and
    // library, so it keeps no pointer to freed blocks.
    c.mosaicImage = nullptr;
    c.effectImage = effect;
    block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    MP_ArtisticFinishEffect(MP_Worker_TileHelper, block, dst, effect, MP_FrameImageBytes(width, height, 6));
    MP_FrameReport(1.0f);
    c.effectImage = nullptr;
    c.tileLibrary = nullptr;
}

}   // namespace

int MP_MT_calcPixelFotoMosaik(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    const char* key = "MP_calcPixelFotoMosaik";
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // The layout fixes the tile size, and with it the sizes of the library, scratch and effect
    // allocations.
    const MP_MosaicLayout L = MP_FotoMosaikLayout(params, width, height);
    const std::size_t tileBytes = MP_FrameImageBytes(L.tileWidth, L.tileHeight, 6);
    OwnedImage effect = allocate(MP_FrameImageBytes(width, height, 6));
    OwnedImage library = allocate(tileBytes * std::size_t(MP_MOSAIC_PHOTO_TILES));
    OwnedImage scratch = allocate(tileBytes);
    if (!effect || !library || !scratch) {
        MP_FrameLogFailure(key, "effect image, tile library or scratch tile not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_ArtisticContext* prepared = mosaicContext(key, L, width, height, src, dst, params);
    if (!prepared)
        return MP_OUTOFMEMORY;
    MP_ArtisticContext& c = *prepared;
    // Number of tiles appended, or a negative failure code.
    c.tileCount = MP_FotoMosaikLibrary(src, width, height, L.cutouts, L.tileWidth, L.tileHeight, scratch.get(),
                                       library.get());
    if (c.tileCount < 0) {
        MP_FrameLogFailure(key, "cut-out not scaled", c.tileCount);
        return MP_OUTOFMEMORY;
    }
    c.tileLibrary = library.get();
    tileAndFinish(c, params, width, height, dst, effect.get());
    // The owned images are freed on return, after tileAndFinish has cleared the context's pointers
    // to them.
    return MP_SUCCESS;
}

int MP_MT_calcPixelThemeMosaik(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                               MP_Params* params)
{
    const char* key = "MP_calcPixelThemeMosaik";
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    const MP_MosaicLayout L = MP_ThemeMosaikLayout(params, width, height);
    // A texture without one texel per cell along each axis, or of another texel size, counts as missing: no
    // cell read leaves it.
    const auto* texture = static_cast<const unsigned short*>(MP_GetTextureData(L.slot));
    const int textureWidth = MP_GetTextureWidth(L.slot), textureHeight = MP_GetTextureHeight(L.slot);
    if (!texture || MP_GetTextureBytesPerPixel(L.slot) != 6 || textureWidth < kThemeCells ||
        textureHeight < kThemeCells) {
        MP_FrameLogFailure(key, "no theme texture in the slot", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    // Integer division: a 600 x 600 texture gives 100 x 100 cells, and any pixels beyond six whole
    // cells are not read.
    const int cellWidth = textureWidth / kThemeCells, cellHeight = textureHeight / kThemeCells;
    const std::size_t tileBytes = MP_FrameImageBytes(L.tileWidth, L.tileHeight, 6);
    OwnedImage effect = allocate(MP_FrameImageBytes(width, height, 6));
    OwnedImage library = allocate(tileBytes * std::size_t(MP_MOSAIC_THEME_TILES));
    OwnedImage cellImage = allocate(MP_FrameImageBytes(cellWidth, cellHeight, 6));
    OwnedImage scratch = allocate(tileBytes);
    if (!effect || !library || !cellImage || !scratch) {
        MP_FrameLogFailure(key, "effect image, tile library, cell or scratch tile not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_ArtisticContext* prepared = mosaicContext(key, L, width, height, src, dst, params);
    if (!prepared)
        return MP_OUTOFMEMORY;
    MP_ArtisticContext& c = *prepared;
    int next = 0;
    const std::size_t cellRow = std::size_t(cellWidth) * 3;
    // 36 cells, each adding 5 tone variants without orientations, so a theme library holds 180
    // tiles.
    for (int r = 0; r < kThemeCells; ++r)
        for (int col = 0; col < kThemeCells; ++col) {
            // Copies the cell's rows out of the texture into a packed image, which
            // MP_MosaicAddTiles then scales as a whole.
            for (int y = 0; y < cellHeight; ++y)
                std::memcpy(cellImage.get() + std::size_t(y) * cellRow,
                            texture + (std::size_t(r * cellHeight + y) * std::size_t(textureWidth) +
                                       std::size_t(col) * std::size_t(cellWidth)) * 3,
                            cellRow * sizeof(unsigned short));
            next = MP_MosaicAddTiles(next, L.tileWidth, L.tileHeight, cellImage.get(), cellWidth, cellHeight, 0.0f,
                                     0.0f, 1.0f, 1.0f, scratch.get(), library.get(), false);
            if (next < 0) {
                MP_FrameLogFailure(key, "texture cell not scaled", next);
                return MP_OUTOFMEMORY;
            }
        }
    c.tileCount = next;
    c.tileLibrary = library.get();
    tileAndFinish(c, params, width, height, dst, effect.get());
    return MP_SUCCESS;
}

bool MP_RegisterMosaicDrivers()
{
    // Both keys are registered even when the first fails; the result is true only if both succeed.
    bool ok = MP_RegisterDriver("MP_calcPixelFotoMosaik", MP_MT_calcPixelFotoMosaik);
    ok = MP_RegisterDriver("MP_calcPixelThemeMosaik", MP_MT_calcPixelThemeMosaik) && ok;
    return ok;
}
