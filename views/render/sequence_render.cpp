/*
 * Renders two player views into ARGB32. MP_UI_RenderSequenceBlend stores two RGB48 frames, with
 * their weight planes and signed maps, in the file-level job g_SequenceBlend. It splits the output
 * rows into bands and runs MP_MT_RenderSequenceBlendSlice on each band, then waits; the slice
 * cross-fades the frames by nearest sampling and can scale the result by the blended weights.
 * MP_UI_RenderThumbnailStrip scales frames into an RGB48 work buffer, optionally blending
 * neighbouring frames by position, draws the film frame and converts the buffer at the end.
 */
#include "sequence_render.h"

#include "display_conversion.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "resampling.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// Index 0 holds frame A and index 1 frame B. All planes are sourceWidth x sourceHeight with no
// padding: images have three 16-bit channels per pixel, weights and maps one value per pixel.
struct SSequenceBlendJob {
    int sourceWidth = 0, sourceHeight = 0;
    const unsigned short* image[2] = {nullptr, nullptr};
    const unsigned short* weight[2] = {nullptr, nullptr};
    const short* map[2] = {nullptr, nullptr};
    int outputWidth = 0, outputHeight = 0;
    unsigned int* output = nullptr;
    int d = 0;   // share of B in 1/256
    int e = 0;   // share of the weight-scaled picture in 1/255
};

SSequenceBlendJob g_SequenceBlend;

inline std::int64_t EffectiveWeight(const unsigned short* plane, const short* map, size_t u)
{
    // Adding 32768 turns the signed map value into a table index from 0 to 65535.
    const std::int64_t w = std::int64_t(plane[u]) + 2 * std::int64_t(MP_SignedPowTable[int(map[u]) + 32768]);
    return w < 0 ? 0 : w;   // a strong de-ghosting veto removes the exposure, it does not invert it
}

// Deleter for MpBuffer, so every buffer goes back through MP_Free on each return path, including
// the early ones.
struct MpFree {
    void operator()(void* p) const { MP_Free(p); }
};
using MpBuffer = std::unique_ptr<unsigned short, MpFree>;

MpBuffer AllocRgb48(int width, int height)
{
    return MpBuffer(static_cast<unsigned short*>(MP_Malloc(size_t(width) * size_t(height) * 3 * sizeof(unsigned short))));
}

}  // namespace

void MP_MT_RenderSequenceBlendSlice(TaskFuncParams params)
{
    const SSequenceBlendJob& j = g_SequenceBlend;
    // Single precision on purpose: the column step is one float, as the player has always sampled.
    const float columnStep = float(j.sourceWidth) / float(j.outputWidth);
    const int d = j.d, e = j.e;
    for (int y = params.start; y < params.end; ++y) {
        // Nearest row from the top. Example: outputHeight 100, sourceHeight 1000 and y 99 give row
        // 990.
        const int row = std::min(j.sourceHeight - 1, int(float(y) / float(j.outputHeight) * float(j.sourceHeight)));
        unsigned int* line = j.output + size_t(y) * size_t(j.outputWidth);
        for (int x = 0; x < j.outputWidth; ++x) {
            const int column = std::min(j.sourceWidth - 1, int(float(x) * columnStep));
            const size_t u = size_t(j.sourceWidth) * size_t(row) + size_t(column);
            const std::int64_t wA = EffectiveWeight(j.weight[0], j.map[0], u);
            const std::int64_t wB = EffectiveWeight(j.weight[1], j.map[1], u);
            // The weights are mixed in 1/256 shares and shifted by 16, so W is the mixed weight
            // divided by 256: d 0 and wA 65535 give W 255. W15 is 1.5 times W.
            const std::int64_t W = ((256 - d) * wA + d * wB) >> 16;
            const std::int64_t W15 = (3 * W) >> 1;
            const unsigned short* a = j.image[0] + u * 3;
            const unsigned short* b = j.image[1] + u * 3;
            unsigned int out[3];
            for (int c = 0; c < 3; ++c) {
                // Cross-fade of one 16-bit channel; d 128 gives the average of A and B.
                const std::int64_t v = (std::int64_t(a[c]) * (256 - d) + std::int64_t(b[c]) * d) >> 8;
                // o mixes v with v * W15 / 256 in shares of e and keeps the high byte. Example: v
                // 40000, e 255 and W 255 give W15 382, a scaled value of 59687 and o 232; with e
                // 0, o is v >> 8.
                const std::int64_t o = ((256 - e) * v + e * ((v * W15) >> 8)) >> 16;
                out[c] = unsigned(std::min<std::int64_t>(o, 255));
            }
            line[x] = 0xFF000000u | (out[0] << 16) | (out[1] << 8) | out[2];
        }
    }
}

int MP_UI_RenderSequenceBlend(int sourceWidth, int sourceHeight, const unsigned short* imageA,
                              const unsigned short* weightA, const short* mapA, const unsigned short* imageB,
                              const unsigned short* weightB, const short* mapB, int outputWidth, int outputHeight,
                              unsigned int* output, float fraction, float weighting, int blend)
{
    if (!imageA || !weightA || !mapA || !imageB || !weightB || !mapB || !output)
        return -2;
    // The sampling divides by both sizes.
    if (sourceWidth < 1 || sourceHeight < 1 || outputWidth < 1 || outputHeight < 1)
        return -2;

    // Without blend the view snaps to the nearer frame, showing B from 0.5 upwards.
    if (!blend)
        fraction = fraction >= 0.5f ? 1.0f : 0.0f;
    SSequenceBlendJob& j = g_SequenceBlend;
    j.sourceWidth = sourceWidth;
    j.sourceHeight = sourceHeight;
    j.image[0] = imageA;
    j.image[1] = imageB;
    j.weight[0] = weightA;
    j.weight[1] = weightB;
    j.map[0] = mapA;
    j.map[1] = mapB;
    j.outputWidth = outputWidth;
    j.outputHeight = outputHeight;
    j.output = output;
    j.d = std::clamp(int(fraction * 256.0f), 0, 256);
    j.e = std::clamp(int(weighting * 255.0f), 0, 255);

    const int count = std::max(1, MP_UI_GetIdealThreadCount());
    int start = 0;
    for (int k = 1; k <= count; ++k) {
        // Example: 10 rows on four threads give bands ending at 2, 5, 7 and 10.
        const int end = std::min(outputHeight, int(double(k) * outputHeight / count));
        if (end > start) {
            TaskFuncParams task{};
            task.start = start;
            task.end = end;
            task.index = k - 1;
            MP_MT_StartTask(MP_MT_RenderSequenceBlendSlice, task);
        }
        start = std::max(start, end);
    }
    MP_MT_WaitForTasks();
    return 0;
}

int MP_UI_RenderThumbnailStrip(int sourceWidth, int sourceHeight, int width, int height, int count,
                               const unsigned short* const* images, unsigned int* output, int blend)
{
    if (!output || !images)
        return -2;
    // All count images are checked before the sizes, so a missing image gives -2 even where a size
    // would give -1.
    for (int i = 0; i < count; ++i)
        if (!images[i])
            return -2;
    if (sourceWidth < 1 || sourceHeight < 1 || width < 1 || height < 1 || count < 1)
        return -1;

    const int W = width, H = height;
    // A very narrow image in a low strip would give thumbnails of no width and a division by zero below.
    const int tw = std::max(1, int(std::int64_t(H) * sourceWidth / sourceHeight));
    MpBuffer work = AllocRgb48(W, H);
    // tw is the source width scaled to the strip height: 1920 x 1080 at H 90 gives 160. Any failed
    // allocation returns -1 before output is written.
    MpBuffer thumb = AllocRgb48(tw, H);
    MpBuffer next = AllocRgb48(tw, H);
    if (!work || !thumb || !next)
        return -1;

    std::fill(work.get(), work.get() + size_t(W) * size_t(H) * 3, static_cast<unsigned short>(0x2E00));
    const int slots = std::max(1, W / tw);
    const float sw = float(sourceWidth), sh = float(sourceHeight);
    // Each frame is scaled whole into tw x H. Any result other than MP_SUCCESS makes the strip
    // return -1 with output untouched.
    const auto scale = [&](int index, unsigned short* target) {
        return MP_MT_ScaleRGB48(float(tw), float(H), float(tw), sw, sh, 0.0f, 0.0f, sw, sh, images[index], target) ==
               MP_SUCCESS;
    };
    for (int i = 0; i < slots; ++i) {
        // Slots are spread so the first starts at 0 and, with more than one slot, the last ends at
        // W. Example: W 1000 and tw 160 give six slots at 0, 168, 336, 504, 672 and 840.
        const int x0 = int(std::int64_t(W - tw) * i / std::max(slots - 1, 1));
        if (blend) {
            // t is the slot's place in the sequence. Example: five frames and x0 504 of W 1000
            // give t 2.016, so frames 2 and 3 are blended with b 4, in 256ths of frame 3.
            const float t = float(std::max(count - 1, 1)) * float(x0) / float(W);
            const int jThis = std::min(int(t), count - 1);
            const int jNext = std::min(jThis + 1, count - 1);
            const int b = int((t - float(int(t))) * 256.0f);
            if (!scale(jThis, thumb.get()) || !scale(jNext, next.get()))
                return -1;
            unsigned short* p = thumb.get();
            const unsigned short* q = next.get();
            for (size_t k = 0, n = size_t(tw) * size_t(H) * 3; k < n; ++k)
                p[k] = static_cast<unsigned short>((b * int(q[k]) + (256 - b) * int(p[k])) >> 8);
        } else {
            const int index = std::min(int(std::int64_t(count) * x0 / W), count - 1);
            if (!scale(index, thumb.get()))
                return -1;
        }
        // Clips the copy to the strip for a thumbnail wider than W.
        const int first = std::max(0, x0), last = std::min(W, x0 + tw);
        for (int y = 0; y < H && first < last; ++y)
            std::copy(thumb.get() + (size_t(y) * size_t(tw) + size_t(first - x0)) * 3,
                      thumb.get() + (size_t(y) * size_t(tw) + size_t(last - x0)) * 3,
                      work.get() + (size_t(y) * size_t(W) + size_t(first)) * 3);
    }

    // Film holes: the seven outer rows are the strip's frame, with holes in the middle three of them.
    for (int r = 0; r < 7; ++r)
        for (const int y : {r, H - 1 - r}) {
            // Strips under 7 rows skip rows outside the buffer, and below 14 rows the top and
            // bottom edges share rows.
            if (y < 0 || y >= H)
                continue;
            unsigned short* line = work.get() + size_t(y) * size_t(W) * 3;
            const bool holes = r >= 3 && r <= 5;
            for (int x = 0; x < W; ++x) {
                // In rows 3 to 5, columns where x mod 8 is 2 to 5 keep the picture, which gives
                // 4-pixel holes every 8 pixels.
                if (holes && (x % 8) >= 2 && (x % 8) <= 5)
                    continue;
                line[size_t(x) * 3] = line[size_t(x) * 3 + 1] = line[size_t(x) * 3 + 2] = 0x2E00;
            }
        }
    MP_MT_ConvertRGB48toARGB8888(W, H, work.get(), output);
    return 0;
}
