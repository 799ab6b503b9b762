/*
 * Turns engine images into ARGB32 display words. MP_UI_CalcBenchmarkView picks the nearest source
 * row for each output row and, in 14-bit fixed point, the nearest source column for each pixel.
 * When the engine reports AVX2, it uses a vector row copier for the one-to-one case.
 * MP_UI_DrawTextureThumbnail fills the file-level ThumbnailContext for one registry slot and
 * paints the margins itself. It then runs MP_MT_RenderTextureThumbnailRows on bands of the inner
 * rectangle and waits for all of them; the next call rewrites the context.
 */
#include "scaled_views.h"

#include "mp_state.h"
#include "sampling.h"
#include "slice_workers.h"
#include "vector_level.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>

namespace {

// One view row from one source column per column: each channel's high byte, alpha 0xFF. The plain form.
void BenchmarkRowPlain(const unsigned short* p, unsigned int* line, int width)
{
    // The channels land in separate bytes, so adding them gives the same result as or-ing them.
    for (int j = 0; j < width; ++j, p += 3)
        line[j] = 0xFF000000u + (unsigned(p[0] >> 8) << 16) + (unsigned(p[1] >> 8) << 8) + unsigned(p[2] >> 8);
}

// The same row eight pixels (48 source bytes) at a time: each 128-bit lane takes four pixels from two
// overlapping 16-byte loads (pixels 0-1 at byte 0, pixels 2-3 at byte 8) and picks the high bytes into
// B, G, R order; the tail goes through the plain form.
__attribute__((target("avx2"))) inline __m256i LoadLanes(const unsigned char* low, const unsigned char* high)
{
    // Two unaligned 16-byte loads, the first into the low lane and the second into the high lane.
    // The shuffles below work on each lane separately.
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

__attribute__((target("avx2"))) void BenchmarkRowWide(const unsigned short* p, unsigned int* line, int width)
{
    // Per lane, bytes 5, 3 and 1 are the high bytes of pixel 0's third, second and first channels
    // and become word 0 as 0x00RRGGBB. Bytes 11, 9 and 7 do the same for pixel 1 into word 1, and
    // -1 writes zero.
    const __m256i pickFirst = _mm256_setr_epi8(5, 3, 1, -1, 11, 9, 7, -1, -1, -1, -1, -1, -1, -1, -1, -1,   //
                                               5, 3, 1, -1, 11, 9, 7, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    // The second load starts 8 bytes later, so pixel 2 (group bytes 12 .. 17) has its high bytes
    // at 5, 7 and 9, and pixel 3 at 11, 13 and 15. These fill words 2 and 3, while words 0 and 1
    // stay zero for the or below.
    const __m256i pickSecond = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 9, 7, 5, -1, 15, 13, 11, -1,   //
                                                -1, -1, -1, -1, -1, -1, -1, -1, 9, 7, 5, -1, 15, 13, 11, -1);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(p);
    int j = 0;
    // The loads cover bytes 0 .. 15, 8 .. 23, 24 .. 39 and 32 .. 47, so none reads past the
    // group's 48 bytes.
    for (; j + 8 <= width; j += 8, bytes += 48) {
        const __m256i first = _mm256_shuffle_epi8(LoadLanes(bytes, bytes + 24), pickFirst);
        const __m256i second = _mm256_shuffle_epi8(LoadLanes(bytes + 8, bytes + 32), pickSecond);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + j), _mm256_or_si256(_mm256_or_si256(first, second), alpha));
    }
    BenchmarkRowPlain(p + std::size_t(j) * 3, line + j, width - j);
}

}   // namespace

void MP_UI_CalcBenchmarkView(int outWidth, int outHeight, int outStride, int sourceWidth, int sourceHeight,
                             float x0, float y0, float x1, float y1, const unsigned short* source, unsigned int* out)
{
    if (!source || !out || outWidth <= 0 || outHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
    // 16384 is one source column in 14-bit fixed point. Example: x0 0, x1 1920 and outWidth 960
    // give a step of 32768, which is every second column.
    const std::int64_t startX = static_cast<std::int64_t>(x0 * 16384.0f);
    const std::int64_t step = static_cast<std::int64_t>((x1 - x0) / static_cast<float>(outWidth) * 16384.0f);
    // (startX + j x 16384) >> 14 is (startX >> 14) + j exactly for startX >= 0.
    const bool unitStep = step == 16384 && startX >= 0 && (startX >> 14) + outWidth <= sourceWidth;
    const bool wide = MP_GetVectorLevel() >= MP_VectorAvx2;
    for (int i = 0; i < outHeight; ++i) {
        const float fy = y0 + static_cast<float>(i) * (y1 - y0) / static_cast<float>(outHeight);
        // A negative or NaN row position fails the test and reads row 0. Positions beyond the
        // image read the last row.
        const int row = fy > 0.0f ? static_cast<int>(std::min(fy, static_cast<float>(sourceHeight - 1))) : 0;
        const unsigned short* base = source + std::int64_t(row) * sourceWidth * 3;
        unsigned int* line = out + std::int64_t(i) * outStride;
        if (unitStep) {
            // One source column per view column (the benchmark's own case): no scaling, no clamping.
            (wide ? BenchmarkRowWide : BenchmarkRowPlain)(base + (startX >> 14) * 3, line, outWidth);
            continue;
        }
        for (int j = 0; j < outWidth; ++j) {
            // The shift floors negative positions, and the clamp sends them to column 0.
            const std::int64_t column = std::clamp<std::int64_t>((startX + j * step) >> 14, 0, sourceWidth - 1);
            const unsigned short* p = base + column * 3;
            line[j] = 0xFF000000u + (unsigned(p[0] >> 8) << 16) + (unsigned(p[1] >> 8) << 8) + unsigned(p[2] >> 8);
        }
    }
}

namespace {

// The texture is drawn in the inner rectangle at left, top, innerWidth x innerHeight. Width,
// height and the kernel fields come from MP_WorkContext, and output rows are width words apart.
struct ThumbnailContext : MP_WorkContext {
    unsigned int* out;
    const void* texture;
    int textureWidth, textureHeight, bytesPerPixel, mode;
    int left, top, innerWidth, innerHeight;
};

ThumbnailContext g_thumbnailContext;

// One texel (three channels on the 16-bit scale) by the nearest-texel sampler of the texture's format. A
// texture of one 16-bit sample per pixel gives that sample in all three channels.
void Texel(const ThumbnailContext& c, float sx, float sy, int* r, int* g, int* b)
{
    if (c.bytesPerPixel == 3) {
        MP_tex2D8intClip(sx, sy, c.textureWidth, c.textureHeight, static_cast<const unsigned char*>(c.texture), r, g, b);
    } else if (c.bytesPerPixel == 2) {
        // Truncation picks the texel that contains the coordinate. NaN or negative coordinates
        // read texel 0, and large ones read the last texel.
        const int x = std::clamp(sx > 0.0f ? static_cast<int>(sx) : 0, 0, c.textureWidth - 1);
        const int y = std::clamp(sy > 0.0f ? static_cast<int>(sy) : 0, 0, c.textureHeight - 1);
        *r = *g = *b = static_cast<const unsigned short*>(c.texture)[std::int64_t(y) * c.textureWidth + x];
    } else {
        MP_tex2D16intClip(sx, sy, c.textureWidth, c.textureHeight, static_cast<const unsigned short*>(c.texture), r, g, b);
    }
}

// For the RGB formats this is the bilinear second channel. The one-sample format falls back to its
// nearest texel.
int GreenChannel(const ThumbnailContext& c, float sx, float sy)
{
    if (c.bytesPerPixel == 3)
        return MP_tex2D8intBilinearChannel1(sx, sy, c.textureWidth, c.textureHeight,
                                            static_cast<const unsigned char*>(c.texture));
    if (c.bytesPerPixel == 2) {
        int r, g, b;
        Texel(c, sx, sy, &r, &g, &b);
        return g;
    }
    return MP_tex2D16intBilinearChannel1Int(sx, sy, c.textureWidth, c.textureHeight,
                                            static_cast<const unsigned short*>(c.texture));
}

// Multiplying the clamped value by 0x010101 repeats it in all three channels.
unsigned int Grey(int v) { return 0xFF000000u + static_cast<unsigned int>(std::clamp(v, 0, 255)) * 0x010101u; }

}   // namespace

void MP_MT_RenderTextureThumbnailRows(TaskFuncParams params)
{
    const ThumbnailContext& c = *static_cast<const ThumbnailContext*>(params.context);
    for (int y = params.start; y < params.end; ++y) {
        unsigned int* line = c.out + std::int64_t(y) * c.width;
        // Dividing by innerHeight + 1 stops the last row short of the texture's end. Example: with
        // innerHeight 49 and textureHeight 100, inner row 48 samples row 96.
        const float sy = static_cast<float>(y - c.top) * static_cast<float>(c.textureHeight) /
                         static_cast<float>(c.innerHeight + 1);
        for (int x = c.left; x < c.left + c.innerWidth; ++x) {
            const float sx = static_cast<float>(x - c.left) * static_cast<float>(c.textureWidth) /
                             static_cast<float>(c.innerWidth + 1);
            switch (c.mode) {
            case 0:
                line[x] = Grey(GreenChannel(c, sx, sy) >> 8);
                break;
            case 1: {
                int r, g, b;
                Texel(c, sx, sy, &r, &g, &b);
                // Values of 65280 and above have high byte 0xFF, so pure magenta shows as 8 x 8
                // squares alternating between greys 0x4F and 0x2F.
                if (r >= 65280 && g == 0 && b >= 65280)
                    line[x] = Grey((((x >> 3) ^ (y >> 3)) & 1) ? 0x4F : 0x2F);
                else
                    line[x] = 0xFF000000u + (unsigned(r >> 8) << 16) + (unsigned(g >> 8) << 8) + unsigned(b >> 8);
                break;
            }
            case 2: {
                int r, g, b;
                Texel(c, sx, sy, &r, &g, &b);
                // (v + 32767) >> 9 maps 0 to 63 and 65535 to 191.
                line[x] = 0xFF000000u + (unsigned((r + 32767) >> 9) << 16) + (unsigned((g + 32767) >> 9) << 8) +
                          unsigned((b + 32767) >> 9);
                break;
            }
            case 3: {
                int r, g, b;
                Texel(c, sx, sy, &r, &g, &b);
                // (r + g) >> 9 is the high byte of the average of red and green, at most 255.
                line[x] = Grey((r + g) >> 9);
                break;
            }
            // Other modes write nothing inside the inner rectangle.
            default:
                break;
            }
        }
    }
}

int MP_UI_DrawTextureThumbnail(int width, int height, unsigned int* out, int slot)
{
    if (!out || slot < 0 || slot >= MP_MAX_TEXTURES) return 0;
    const MP_TextureSlot& s = MP_TextureRegistry[slot];
    if (!s.data || s.width <= 0 || s.height <= 0 || width <= 0 || height <= 0) return 0;

    ThumbnailContext& c = g_thumbnailContext;
    c.width = width;
    c.height = height;
    c.kernelRadius = 0;
    c.kernelTableFactor = 0.0f;
    c.out = out;
    c.texture = s.data;
    c.textureWidth = s.width;
    c.textureHeight = s.height;
    c.bytesPerPixel = s.bytesPerPixel;
    c.mode = s.kind;
    // fitted is the width the texture takes at the full output height. Example: a 400 x 100
    // texture in 200 x 100 gives 400, which is too wide, so h is 50 and top is 25. A 100 x 100
    // texture gives 100, with left 50.
    const std::int64_t fitted = std::int64_t(height) * s.width / s.height;
    if (fitted > width) {
        const int h = static_cast<int>(std::int64_t(s.height) * width / s.width);
        c.left = 0;
        c.innerWidth = width;
        c.top = std::clamp((height - h) / 2, 0, height);
        c.innerHeight = std::clamp(h, 0, height - c.top);
    } else {
        c.left = std::clamp(static_cast<int>((width - fitted) / 2), 0, width);
        c.innerWidth = std::clamp(static_cast<int>(fitted), 0, width - c.left);
        c.top = 0;
        c.innerHeight = height;
    }

    const unsigned int background = 0xFF000000u | (unsigned(MP_UI_GetBackgroundColor()) & 0xFFFFFFu);
    // Only pixels outside the inner rectangle are painted here, and the tasks fill the rest.
    for (int y = 0; y < height; ++y) {
        unsigned int* line = out + std::int64_t(y) * width;
        const bool innerRow = y >= c.top && y < c.top + c.innerHeight;
        for (int x = 0; x < width; ++x)
            if (!innerRow || x < c.left || x >= c.left + c.innerWidth) line[x] = background;
    }

    TaskFuncParams block{};
    block.context = &c;
    // Bands count inner rows from 0 and are shifted down by top. Empty bands start no task.
    for (const MP_Band& band : MP_SimpleBandPlan(c.innerHeight, MP_UI_GetIdealThreadCount())) {
        if (band.end <= band.start) continue;
        block.start = c.top + band.start;
        block.end = c.top + band.end;
        block.index = band.index;
        MP_MT_StartTask(MP_MT_RenderTextureThumbnailRows, block);
    }
    // Waiting ensures the shared context and out are no longer in use after the return.
    MP_MT_WaitForTasks();
    return 1;
}
