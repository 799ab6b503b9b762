/*
 * Finds regions where an exposure's class bitmap disagrees with the reference and lowers their
 * weight in two maps. MP_DeGhostDetect builds the bitmap from the preview image and then walks
 * blocks from the largest size to the smallest. A block whose share of differing classes passes
 * MP_DeGhostMinShare is marked class 2 in the bitmap, so smaller blocks over it count those pixels
 * as excluded. For each marked block, a disc stamp of negative depth is painted into the preview
 * map and, divided by the preview scale, into the full map. Panorama sources get extra stamps
 * shifted by one image width so the stamp wraps.
 */
#include "deghost.h"

#include "threshold_bitmaps.h"

#include "log.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// Deleter that sends the MP_Malloc bitmap back through MP_Free on every return path.
struct BlockFree {
    void operator()(void* p) const { MP_Free(p); }
};

// Beyond this a coordinate or radius cannot touch any map the engine holds, and its truncation to int
// would no longer be defined.
constexpr float kFarAway = 1.0e9f;

} // namespace

void MP_PaintWeightStamp(int width, int height, float x, float y, short* map, float radius, float strength)
{
    if (!map || width <= 0 || height <= 0)
        return;
    // A radius below 1 (or not a number) would make k infinite and k x 0 undefined: no stamp.
    if (!(radius >= 1.0f) || !(radius < kFarAway) || !(std::fabs(x) < kFarAway) || !(std::fabs(y) < kFarAway))
        return;
    const float s = std::isnan(strength) ? 0.0f : std::clamp(strength, -1.0f, 1.0f);
    const int64_t R = static_cast<int64_t>(radius);
    const int64_t X = static_cast<int64_t>(x);
    const int64_t Y = static_cast<int64_t>(y);
    // A disc wholly off the map paints nothing. The int64 arithmetic keeps X ± R and the squares
    // from overflowing for coordinates up to kFarAway.
    if (X + R < 0 || Y + R < 0 || X - R >= width || Y - R >= height)
        return;
    const float k = 32767.0f * s / (radius * radius);
    const int64_t y0 = std::max<int64_t>(0, Y - R), y1 = std::min<int64_t>(height - 1, Y + R);
    for (int64_t row = y0; row <= y1; ++row) {
        const int64_t rho = R * R - (row - Y) * (row - Y);
        // h is the disc's half-width on this row, so every painted cell has shape >= 0 and the add
        // keeps the sign of s.
        const int64_t h = static_cast<int64_t>(std::floor(sqrtf(static_cast<float>(rho))));
        const int64_t x0 = std::max<int64_t>(0, X - h), x1 = std::min<int64_t>(width - 1, X + h);
        short* line = map + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        for (int64_t col = x0; col <= x1; ++col) {
            const float shape = static_cast<float>(rho - (col - X) * (col - X));
            const int add = static_cast<int>(k * shape);   // truncated toward zero; |k x shape| <= 32767
            const int v = std::clamp(int(line[col]) + add, -32767, 32767);
            line[col] = static_cast<short>(v);
        }
    }
}

float MP_DeGhostMinShare(float strength, bool local)
{
    return (local ? 0.18f : 0.14f) - 0.06f * strength;
}

// Writes up to 9 sizes, largest first, which lets each marked block exclude its pixels from the
// smaller blocks tested later. Method 3 goes down to 2 and 1 pixel blocks; the others stop at 4.
int MP_DeGhostBlockSizes(int method, int* sizes)
{
    static constexpr int kSizes[9] = {16, 14, 12, 10, 8, 6, 4, 2, 1};
    const int count = method == 3 ? 9 : 7;
    std::copy(kSizes, kSizes + count, sizes);
    return count;
}

// The depth is negative and grows with the fourth root of the differing share. Example: strength 1
// with 16 of 256 pixels differing gives -0.5.
float MP_DeGhostStampDepth(float strength, int differing, int pixels)
{
    if (pixels <= 0)
        return 0.0f;
    const float share = static_cast<float>(differing) / static_cast<float>(pixels);
    return -strength * sqrtf(sqrtf(share));
}

// The stamp is centred on the block. Its radius is 66 for a 16-pixel block and 66 (b / 16)^0.8 for
// smaller blocks, about 7.2 for b = 1. The full-resolution values are divided by the preview
// scale.
MP_DeGhostStamp MP_DeGhostStampFor(int left, int top, int blockSize, float previewScale)
{
    MP_DeGhostStamp s{};
    s.x = static_cast<float>(left + blockSize / 2);
    s.y = static_cast<float>(top + blockSize / 2);
    s.radius = 66.0f * powf(static_cast<float>(blockSize) / 16.0f, 0.8f);
    s.fullX = s.x / previewScale;
    s.fullY = s.y / previewScale;
    s.fullRadius = s.radius / previewScale;
    return s;
}

// Returns 1 when any block was marked, and 0 when none was or the thresholds show no usable
// classes. Otherwise it returns the bitmap builder's error, MP_ZEROPOINTER or MP_OUTOFMEMORY.
int MP_DeGhostDetect(int width, int height, int fullWidth, int fullHeight, const unsigned short* image,
                     const unsigned char* reference, short* previewMap, short* fullMap, float strength)
{
    if (!image || !reference)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return 0;
    const std::size_t w = static_cast<std::size_t>(width);
    std::unique_ptr<unsigned char[], BlockFree> bitmap(static_cast<unsigned char*>(MP_Malloc(w * std::size_t(height))));
    if (!bitmap)
        return MP_OUTOFMEMORY;

    // The local flag picks both the threshold builder and the minimum share.
    const bool local = MP_UI_GetDeGhostLocal() != 0;
    float t45 = 0.0f, t55 = 1.0f;
    const int built = local ? MP_CalcMTBThresholdsLocal(image, bitmap.get(), width, height, &t45, &t55)
                            : MP_CalcMTBThresholds(image, bitmap.get(), width, height, &t45, &t55);
    if (built != MP_SUCCESS)
        return built;
    const float minShare = MP_DeGhostMinShare(strength, local);
    LogPrintf("DeGhost MinError: %f - mtb45: %f / mtb55: %f \r\n", minShare, t45, t55);
    // A nearly black, nearly white or flat preview has no usable classes.
    if (!(t45 > 0.02f && t45 < 0.98f && t55 > 0.02f && t55 < 0.98f))
        return 0;

    int sizes[9];
    const int method = MP_UI_GetDeGhostLocalMethod();
    // Methods outside 0..3 fall back to method 0.
    const int blockCount = MP_DeGhostBlockSizes(method >= 0 && method <= 3 ? method : 0, sizes);
    const bool panorama = MP_UI_GetPanoramaSource() != 0;
    const float scale = MP_UI_GetPreviewScalingFactor();
    int result = 0;
    for (int bi = 0; bi < blockCount; ++bi) {
        const int b = sizes[bi];
        for (int top = 0; top < height; top += b) {
            const int bottom = std::min(height, top + b);
            for (int left = 0; left < width; left += b) {
                const int right = std::min(width, left + b);
                int differing = 0, excluded = 0;
                for (int y = top; y < bottom; ++y) {
                    const unsigned char* own = bitmap.get() + std::size_t(y) * w;
                    const unsigned char* ref = reference + std::size_t(y) * w;
                    for (int x = left; x < right; ++x) {
                        // Class 2 in either bitmap, whether set by the builder or by an earlier
                        // block's mark, counts as excluded rather than differing.
                        if (own[x] == 2 || ref[x] == 2)
                            ++excluded;
                        else if (own[x] != ref[x])
                            ++differing;
                    }
                }
                const int n = (bottom - top) * (right - left);
                if (n <= 0)
                    continue;
                const float dShare = static_cast<float>(differing) / static_cast<float>(n);
                const float eShare = static_cast<float>(excluded) / static_cast<float>(n);
                // A block is marked only when its differing share exceeds the minimum and less
                // than 65% of its pixels are excluded.
                if (!(dShare > minShare && eShare < 0.65f))
                    continue;
                result = 1;
                // Marked pixels are excluded from the smaller blocks over them.
                for (int y = top; y < bottom; ++y)
                    std::fill(bitmap.get() + std::size_t(y) * w + left, bitmap.get() + std::size_t(y) * w + right,
                              static_cast<unsigned char>(2));
                const float depth = MP_DeGhostStampDepth(strength, differing, n);
                const MP_DeGhostStamp s = MP_DeGhostStampFor(left, top, b, scale);
                MP_PaintWeightStamp(width, height, s.x, s.y, previewMap, s.radius, depth);
                MP_PaintWeightStamp(fullWidth, fullHeight, s.fullX, s.fullY, fullMap, s.fullRadius, depth);
                if (panorama) {   // the stamp wraps around the left and right edges
                    MP_PaintWeightStamp(width, height, s.x + float(width), s.y, previewMap, s.radius, depth);
                    MP_PaintWeightStamp(width, height, s.x - float(width), s.y, previewMap, s.radius, depth);
                    MP_PaintWeightStamp(fullWidth, fullHeight, s.fullX + float(fullWidth), s.fullY, fullMap,
                                        s.fullRadius, depth);
                    MP_PaintWeightStamp(fullWidth, fullHeight, s.fullX - float(fullWidth), s.fullY, fullMap,
                                        s.fullRadius, depth);
                }
            }
        }
    }
    return result;
}
