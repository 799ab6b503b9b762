#include "text_shadow.h"

#include "mp_state.h"
#include "mp_tasks.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kShadowRadius = 5;

// The call's values, read by the row bands. One engine operation runs at a time, so one static context
// serves every call.
struct TextShadowContext : MP_WorkContext {
    unsigned short* image;
    const unsigned short* mask;
    int imageWidth;
    int maskWidth;
    int maskHeight;
    int maskX, maskY;   // where the mask's top-left pixel lies in the image
    int left, right;    // columns of the area, right exclusive
};

TextShadowContext g_shadowContext;

inline bool isText(const unsigned short* mask, int maskWidth, int mx, int my)
{
    return mask[(std::size_t(my) * maskWidth + mx) * 3] != 0;
}

// Bands of image rows [start, end). Along a row the window's text count slides one column at a time: a
// column of at most 11 mask pixels enters on the right and one leaves on the left, so a pixel costs about
// 22 mask reads instead of 121, and the count stays exact.
void MP_MT_PaintTextShadowRows(TaskFuncParams p)
{
    const TextShadowContext& c = *static_cast<const TextShadowContext*>(p.context);
    for (int y = p.start; y < p.end; ++y) {
        const int my = y - c.maskY;
        const int rowFirst = std::max(0, my - kShadowRadius);
        const int rowLast = std::min(c.maskHeight - 1, my + kShadowRadius);
        const int windowRows = rowLast - rowFirst + 1;
        if (windowRows <= 0) continue;

        auto columnCount = [&](int mx) {
            int n = 0;
            for (int r = rowFirst; r <= rowLast; ++r) n += isText(c.mask, c.maskWidth, mx, r) ? 1 : 0;
            return n;
        };

        const int firstMx = c.left - c.maskX;
        // Window columns of the first pixel; the count then follows the window as it moves right.
        int colFirst = std::max(0, firstMx - kShadowRadius);
        int colLast = std::min(c.maskWidth - 1, firstMx + kShadowRadius);
        int n = 0;
        for (int mx = colFirst; mx <= colLast; ++mx) n += columnCount(mx);

        unsigned short* row = c.image + std::size_t(y) * c.imageWidth * 3;
        for (int x = c.left; x < c.right; ++x) {
            const int mx = x - c.maskX;
            const int wantFirst = std::max(0, mx - kShadowRadius);
            const int wantLast = std::min(c.maskWidth - 1, mx + kShadowRadius);
            for (; colFirst < wantFirst; ++colFirst) n -= columnCount(colFirst);
            for (; colLast < wantLast; ++colLast) n += columnCount(colLast + 1);

            if (n == 0 || isText(c.mask, c.maskWidth, mx, my)) continue;   // factor 256, or caption itself
            const int area = (colLast - colFirst + 1) * windowRows;
            if (area <= 0) continue;
            // Integer part of (area - n) / area x 256: the integer quotient is that value exactly.
            const unsigned int factor = static_cast<unsigned int>((area - n) * 256 / area);
            unsigned short* px = row + std::size_t(x) * 3;
            for (int k = 0; k < 3; ++k) px[k] = static_cast<unsigned short>((px[k] * factor) >> 8);
        }
    }
}

}  // namespace

void MP_UI_PaintTextShadow(unsigned short* image, const unsigned short* mask, int imageWidth, int maskWidth,
                           int maskHeight, int minX, int maxX, int minY, int maxY, int x0, int x1, int y0, int y1)
{
    if (!image || !mask || imageWidth <= 0 || maskWidth <= 0 || maskHeight <= 0) return;

    // The text box widened by the radius. The right and bottom ends are exclusive, so the area reaches
    // radius - 1 pixels past the box there: the shadow is one pixel narrower on those sides.
    // The limits never reach past the mask: the mask is the only size this call knows, and a pixel
    // outside it would have no mask pixel to read.
    const int rightLimit = std::min(x1, x0 + maskWidth);
    const int bottomLimit = std::min(y1, y0 + maskHeight);
    const int left = std::min(std::max(minX - kShadowRadius, x0), rightLimit);
    const int right = std::min(std::max(maxX + kShadowRadius, x0), rightLimit);
    const int top = std::min(std::max(minY - kShadowRadius, y0), bottomLimit);
    const int bottom = std::min(std::max(maxY + kShadowRadius, y0), bottomLimit);
    if (right <= left || bottom <= top) return;

    TextShadowContext& c = g_shadowContext;
    c.width = maskWidth;
    c.height = maskHeight;
    c.kernelRadius = kShadowRadius;
    c.kernelTableFactor = 0.0f;
    c.image = image;
    c.mask = mask;
    c.imageWidth = imageWidth;
    c.maskWidth = maskWidth;
    c.maskHeight = maskHeight;
    c.maskX = x0;
    c.maskY = y0;
    c.left = left;
    c.right = right;

    TaskFuncParams block{};
    block.context = &c;
    for (const MP_Band& band : MP_SimpleBandPlan(bottom - top, MP_UI_GetIdealThreadCount())) {
        if (band.end <= band.start) continue;
        block.start = top + band.start;
        block.end = top + band.end;
        block.index = band.index;
        MP_MT_StartTask(MP_MT_PaintTextShadowRows, block);
    }
    MP_MT_WaitForTasks();
}
