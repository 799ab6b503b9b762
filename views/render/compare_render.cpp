/*
 * Renders a split compare view of two 16-bit RGB images into a 32-bit ARGB buffer. The image is
 * fitted centred into the target, the margins are filled with the background colour, and a split
 * line given by two normalised points chooses, row by row, from which column on the second image
 * is shown. Per-call settings go into the file-level job g_Compare and the shared highlight and
 * gamma tables before row ranges are started as tasks and waited for. The worker slices read them
 * concurrently, so calls must not overlap. The file also gives the fit rectangle as fractions and
 * draws a hatched luminance scale using the same highlight rule.
 */
#include "compare_render.h"

#include "mp_state.h"
#include "mp_tasks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct SCompareJob {
    unsigned int* destination = nullptr;
    int width = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    const unsigned short* left = nullptr;
    const unsigned short* right = nullptr;
    bool gammaLeft = false;
    bool gammaRight = false;
    bool colour = true;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    const int* split = nullptr;   // one column per row from y0
};

// Filled by MP_UI_RenderCompare and read by every slice task; split is valid only while that call
// runs.
SCompareJob g_Compare;
// Indexed by the 16-bit luminance (r + 2g + b) / 4; 1 marks a level for hatching.
std::vector<int> g_Highlight(65536, 0);
std::vector<int> g_Gamma(65536, 0);
float g_fGammaOfTable = -1.0f;   // the view gamma the table was built for; -1 before the first build
int g_ScaleHighlight[256];

// Both bounds in double from the float markers: in single precision 21/22 + 1/22 rounds to 1 and would
// mark the level just below white too.
void BuildHighlight(int* table, int size, double m0, double m1, int mode, bool strictLower)
{
    const double band = double(MP_COMPARE_LUMINANCE_BAND);
    const double top = double(size - 1);
    const int lo0 = int(top * (m0 - band)), hi0 = int(top * (m0 + band));
    const int lo1 = int(top * (m1 - band)), hi1 = int(top * (m1 + band));
    // Mode 1 marks open bands around each marker, mode 2 the range between the markers, and mode 3
    // the levels outside them. Example: size 256 with markers 0.25 and 0.75 gives a = 63 and b =
    // 191; mode 2 marks 63..191, or 64..191 when strictLower is set.
    const int a = int(top * m0), b = int(top * m1);
    for (int i = 0; i < size; ++i) {
        bool marked = false;
        switch (mode) {
        case 1: marked = (lo0 < i && i < hi0) || (lo1 < i && i < hi1); break;
        case 2: marked = (strictLower ? a < i : a <= i) && i <= b; break;
        case 3: marked = (strictLower ? i < a : i <= a) || i >= b; break;
        default: break;
        }
        table[i] = marked ? 1 : 0;
    }
}

int Modulo(int a, int n)
{
    // Gives a non-negative remainder, so Modulo(−1, 4) = 3 and hatch patterns stay continuous
    // where x − y is negative.
    const int r = a % n;
    return r < 0 ? r + n : r;
}

void FitInteger(int width, int height, int sw, int sh, int* x0, int* x1, int* y0, int* y1)
{
    // fw is the image width at full target height. Example: target 800 × 600 and image 4000 × 2000
    // give fw 1200 > 800, so fh is 400 and y runs from 100 to 500.
    const int fw = int(float(height) * float(sw) / float(sh));
    const int fh = int(float(width) * float(sh) / float(sw));
    if (fw <= width) {
        *x0 = (width - fw) / 2;
        *x1 = *x0 + fw;
        *y0 = 0;
        *y1 = height;
    } else {
        *x0 = 0;
        *x1 = width;
        *y0 = (height - fh) / 2;
        *y1 = *y0 + fh;
    }
    *x0 = std::clamp(*x0, 0, width);
    *x1 = std::clamp(*x1, 0, width);
    *y0 = std::clamp(*y0, 0, height);
    *y1 = std::clamp(*y1, 0, height);
}

void FillOutside(unsigned int* dst, int width, int height, int x0, int x1, int y0, int y1)
{
    // Only the low 24 bits of the background colour are used, with full alpha forced.
    const unsigned int background = 0xFF000000u | (unsigned(MP_UI_GetBackgroundColor()) & 0xFFFFFFu);
    for (int y = 0; y < height; ++y) {
        unsigned int* line = dst + size_t(y) * size_t(width);
        // Rows outside the fitted band are filled completely; rows inside it get only their left
        // and right margins filled.
        if (y < y0 || y >= y1) {
            std::fill(line, line + width, background);
            continue;
        }
        std::fill(line, line + x0, background);
        std::fill(line + x1, line + width, background);
    }
}

}  // namespace

int MP_UI_CalcFitRect(int targetWidth, int targetHeight, int sourceWidth, int sourceHeight, float* left, float* top,
                      float* right, float* bottom)
{
    float l = 0, t = 0, r = 0, b = 0;
    // Invalid sizes return 0 with all four outputs zero; null output pointers are skipped.
    const bool valid = targetWidth >= 1 && targetHeight >= 1 && sourceWidth >= 1 && sourceHeight >= 1;
    if (valid) {
        const int W = targetWidth, H = targetHeight;
        const int fw = int(float(sourceWidth) * float(H) / float(sourceHeight));
        int li, ti, ri, bi;
        if (W < fw) {
            const int fh = int(float(sourceHeight) * float(W) / float(sourceWidth));
            ti = (H - fh) / 2;
            bi = ti + fh;
            li = 0;
            ri = W;
        } else {
            li = (W - fw) / 2;
            ri = li + fw;
            ti = 0;
            bi = H;
        }
        ri = std::max(0, ri);
        ti = std::max(0, ti);
        bi = std::max(0, bi);
        // Results are fractions of the target. In the 800 × 600 example, top is 100/600 ≈ 0.167
        // and bottom is 500/600 ≈ 0.833.
        l = float(std::min(li, W)) / float(W);
        t = float(std::min(ti, H)) / float(H);
        r = float(std::min(ri, W)) / float(W);
        b = float(std::min(bi, H)) / float(H);
    }
    if (left) *left = l;
    if (top) *top = t;
    if (right) *right = r;
    if (bottom) *bottom = b;
    return valid ? 1 : 0;
}

void MP_MT_RenderCompareSlice(TaskFuncParams params)
{
    const SCompareJob& job = g_Compare;
    const int fw = job.x1 - job.x0;
    const int fh = job.y1 - job.y0;
    if (fw <= 0 || fh <= 0)
        return;
    for (int y = params.start; y < params.end; ++y) {
        unsigned int* line = job.destination + size_t(y) * size_t(job.width);
        // Nearest-neighbour row lookup, capped at the last image row.
        const int sy = std::min(job.imageHeight - 1, int(float(y - job.y0) / float(fh) * float(job.imageHeight)));
        // Columns at or right of u come from the right image.
        const int u = std::clamp(job.split[y - job.y0], job.x0, job.x1 - 1);
        for (int x = job.x0; x < job.x1; ++x) {
            const bool right = x >= u;
            const unsigned short* image = right ? job.right : job.left;
            const bool gamma = right ? job.gammaRight : job.gammaLeft;
            const int sx = std::min(job.imageWidth - 1, int(float(x - job.x0) * float(job.imageWidth) / float(fw)));
            const unsigned short* p = image + (size_t(sy) * size_t(job.imageWidth) + size_t(sx)) * 3;
            int r = p[0], g = p[1], b = p[2];
            // Luminance is taken from the raw 16-bit values before gamma, so the highlight does
            // not depend on the gamma setting.
            const bool marked = g_Highlight[(r + 2 * g + b) >> 2] != 0;
            if (gamma) {
                r = g_Gamma[r];
                g = g_Gamma[g];
                b = g_Gamma[b];
            }
            r >>= 8;
            g >>= 8;
            b >>= 8;
            // Inverts marked pixels along two diagonal families, which forms the hatch.
            if (marked && (Modulo(x - y, 4) == 0 || Modulo(x + y, 4) == 2)) {
                r = 255 - r;
                g = 255 - g;
                b = 255 - b;
            }
            // Greying is applied after the hatch, so hatched pixels also turn grey.
            if (!job.colour)
                r = g = b = (r + g + b) / 3;
            line[x] = 0xFF000000u | (unsigned(r) << 16) | (unsigned(g) << 8) | unsigned(b);
        }
    }
}

int MP_UI_RenderCompare(int width, int height, unsigned int* destination, int imageWidth, int imageHeight,
                        const unsigned short* imageA, const unsigned short* imageB, int gammaA, int gammaB, float x1,
                        float y1, float x2, float y2, int flip, float marker0, float marker1, int mode, int colour)
{
    // Ensures point 1 is the upper one, so the interpolation below runs downward.
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (!destination || !imageA || !imageB)
        return 0;
    if (width < 1 || height < 1 || imageWidth < 1 || imageHeight < 1)
        return 0;

    int fx0, fx1, fy0, fy1;
    FitInteger(width, height, imageWidth, imageHeight, &fx0, &fx1, &fy0, &fy1);
    FillOutside(destination, width, height, fx0, fx1, fy0, fy1);

    std::vector<int> split(size_t(std::max(0, fy1 - fy0)), fx0);
    const int px1 = fx0 + int(x1 * float(fx1 - fx0 - 1));
    const int px2 = fx0 + int(x2 * float(fx1 - fx0 - 1));
    const int py1 = fy0 + int(y1 * float(fy1 - fy0 - 1));
    const int py2 = fy0 + int(y2 * float(fy1 - fy0 - 1));
    for (int y = fy0; y < fy1; ++y) {
        int column;
        // A near-horizontal line puts rows above py1 at the right edge and all other rows at fx0,
        // so the image changes across a horizontal boundary.
        if (std::fabs(y2 - y1) <= 0.01f) {
            column = y < py1 ? fx1 : fx0;
        } else if (std::fabs(x2 - x1) <= 0.01f) {
            column = px1;
        } else {
            // Example: py1 100, py2 201, px1 50, px2 150 give q = 1/100, so row 150 has t = 0.5
            // and column 100.
            const float q = (py2 - py1 - 1) > 0 ? 1.0f / float(py2 - py1 - 1) : 1.0f;
            const float t = float(y - py1) * q;
            column = int(float(px1) * (1.0f - t) + float(px2) * t);
        }
        split[size_t(y - fy0)] = column;
    }

    // Rebuilt on every call, since the markers and the mode can change each time.
    BuildHighlight(g_Highlight.data(), 65536, double(marker0), double(marker1), mode, false);
    // 65,536 powers cost more than a small view's pixels: the table is built again only for another gamma.
    if ((gammaA || gammaB) && MP_UI_GetGamma() != g_fGammaOfTable) {
        g_fGammaOfTable = MP_UI_GetGamma();
        const double g = double(g_fGammaOfTable);
        for (int i = 0; i < 65536; ++i)
            g_Gamma[size_t(i)] = int(65535.0 * std::pow(double(i) / 65535.0, g));
    }

    g_Compare.destination = destination;
    g_Compare.width = width;
    g_Compare.imageWidth = imageWidth;
    g_Compare.imageHeight = imageHeight;
    // flip swaps which image and which gamma flag go on each side.
    g_Compare.left = flip ? imageB : imageA;
    g_Compare.right = flip ? imageA : imageB;
    g_Compare.gammaLeft = (flip ? gammaB : gammaA) != 0;
    g_Compare.gammaRight = (flip ? gammaA : gammaB) != 0;
    g_Compare.colour = colour != 0;
    g_Compare.x0 = fx0;
    g_Compare.x1 = fx1;
    g_Compare.y0 = fy0;
    g_Compare.y1 = fy1;
    g_Compare.split = split.data();

    const int rows = fy1 - fy0;
    const int count = std::max(1, MP_UI_GetIdealThreadCount());
    int start = fy0;
    for (int k = 1; k <= count; ++k) {
        // Splits the rows into count near-equal ranges. Example: 10 rows and 4 tasks end at 2, 5,
        // 7 and 10. With fewer rows than tasks, empty ranges are skipped.
        const int end = std::min(fy1, fy0 + int(double(k) * rows / count));
        if (end > start) {
            TaskFuncParams task{};
            task.start = start;
            task.end = end;
            task.index = k - 1;
            MP_MT_StartTask(MP_MT_RenderCompareSlice, task);
        }
        start = std::max(start, end);
    }
    // The wait must finish before split goes out of scope; the pointer is then cleared so that it
    // does not dangle.
    MP_MT_WaitForTasks();
    g_Compare.split = nullptr;
    return 1;
}

int MP_UI_DrawLuminanceScale(int width, int height, unsigned int* destination, float marker0, float marker1, int mode,
                             int phase)
{
    if (!destination || width < 1 || height < 1)
        return 0;
    BuildHighlight(g_ScaleHighlight, 256, double(marker0), double(marker1), mode, true);
    for (int i = 0; i < width; ++i) {
        const int t = (i * 255) / width;
        // Mode 0 compresses the ramp to 63..126.
        int c = mode == 0 ? t / 4 + 63 : t;
        if (i > 0 && i < width - 1)
            for (int k = 1; k <= 10; ++k)
                if (i == (k * width) / 11)
                    c = (303 - t) >> 1;
        const unsigned int column = 0xFF000000u | unsigned(c) * 0x010101u;
        unsigned int hatch = column;
        if (g_ScaleHighlight[t]) {
            // Highlighted columns get a hatch level that blends the column level with the inverse
            // of the ramp.
            const int m = (176 * c + 80 * (255 - t)) >> 8;
            hatch = 0xFF000000u | unsigned(m) * 0x010101u;
        }
        for (int r = 0; r < height; ++r) {
            // Two diagonal stripe families with period 6; changing phase shifts them row by row.
            const bool onHatch = Modulo(i, 6) == Modulo(phase + r, 6) || Modulo(i + phase + r, 6) == 4;
            destination[size_t(r) * size_t(width) + size_t(i)] = onHatch ? hatch : column;
        }
    }
    return 1;
}
