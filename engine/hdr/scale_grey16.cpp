/*
 * Shrinks a 16-bit plane by box averaging. Each output pixel takes the mean of a source window
 * centred where its position maps into the rectangle x0..x1 by y0..y1, clipped to the plane's
 * edges. Samples are read as signed and the mean's bits are written back unsigned.
 */
#include "scale_grey16.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

void MP_ScaleGrey16(float outWidth, float outHeight, float outStride, float srcWidth, float srcHeight, float x0,
                    float y0, float x1, float y1, const unsigned short* src, unsigned short* dst)
{
    // The negated comparisons also reject NaN sizes.
    if (!src || !dst || !(outWidth > 0.0f) || !(outHeight > 0.0f)) return;
    const int ow = static_cast<int>(outWidth);
    const int oh = static_cast<int>(outHeight);
    const std::size_t stride = static_cast<std::size_t>(outStride);
    const int sw = static_cast<int>(srcWidth);
    const int sh = static_cast<int>(srcHeight);
    if (ow < 1 || oh < 1 || sw < 1 || sh < 1) return;
    const float fx = (x1 - x0) / outWidth;
    const float fy = (y1 - y0) / outHeight;
    // Half the step, truncated: with fx 4, halfX is 2, so each window spans 5 columns around its
    // centre.
    const int halfX = static_cast<int>(fx * 0.5f);
    const int halfY = static_cast<int>(fy * 0.5f);
    const short* plane = reinterpret_cast<const short*>(src);   // weight maps hold signed values

    for (int i = 0; i < oh; ++i) {
        const int centreY = static_cast<int>(y0) + static_cast<int>(fy * static_cast<float>(i));
        const int top = std::max(0, centreY - halfY);
        const int bottom = std::min(sh - 1, centreY + halfY);
        unsigned short* out = dst + static_cast<std::size_t>(i) * stride;
        for (int j = 0; j < ow; ++j) {
            const int centreX = static_cast<int>(x0) + static_cast<int>(fx * static_cast<float>(j));
            const int left = std::max(0, centreX - halfX);
            const int right = std::min(sw - 1, centreX + halfX);
            // The window is empty only when it lies wholly outside the plane after clipping.
            if (right < left || bottom < top) {
                out[j] = 0;
                continue;
            }
            // A 64-bit sum keeps large windows from overflowing.
            std::int64_t sum = 0;
            for (int y = top; y <= bottom; ++y) {
                const short* row = plane + static_cast<std::size_t>(y) * static_cast<std::size_t>(sw);
                for (int x = left; x <= right; ++x) sum += row[x];
            }
            const std::int64_t count = std::int64_t(right - left + 1) * std::int64_t(bottom - top + 1);
            const float mean = static_cast<float>(sum) * (1.0f / static_cast<float>(count));
            // The cast truncates toward zero, so a mean of -3.7 becomes -3, which is stored as its
            // two's-complement bits.
            out[j] = static_cast<unsigned short>(static_cast<int>(mean));
        }
    }
}
