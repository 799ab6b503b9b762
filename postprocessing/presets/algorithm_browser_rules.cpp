/*
 * Pure functions for the variant browser's layout, timing and navigation: grid choice from fixed
 * tables, view size, frame time rounding, the presence animation, and clamped zoom and pan
 * targets. They keep no state. The browser calls them for each frame or input event.
 */
#include "algorithm_browser_rules.h"

#include <algorithm>

namespace AlgorithmBrowserRules {

namespace {

struct GridEntry
{
    int columns;
    int rows;
};

// Ordered from the largest grid down; the search runs from the end (the smallest).
const GridEntry kLandscapeGrids[] = {
    {32, 16}, {30, 15}, {28, 14}, {27, 14}, {27, 13}, {26, 13}, {26, 12}, {25, 12}, {23, 11}, {22, 11}, {22, 10},
    {21, 10}, {20, 9},  {19, 9},  {18, 9},  {18, 8},  {17, 8},  {16, 8},  {15, 8},  {15, 7},  {14, 7},  {12, 7},
    {12, 6},  {11, 6},  {10, 6},  {9, 6},   {8, 6},   {9, 5},   {8, 5},   {7, 5},   {6, 5},   {6, 4},   {5, 4},
    {6, 3},   {5, 3},   {4, 3},   {4, 2},   {3, 2},   {2, 2},   {2, 1},   {1, 1},
};
const GridEntry kPortraitGrids[] = {
    {42, 13}, {40, 12}, {40, 11}, {40, 10}, {35, 10}, {35, 9}, {30, 9}, {25, 8}, {25, 7}, {20, 6},
    {18, 5},  {16, 5},  {15, 5},  {15, 4},  {14, 4},  {12, 4}, {10, 4}, {10, 3}, {9, 3},  {8, 3},
    {7, 3},   {7, 2},   {6, 2},   {5, 2},   {4, 2},   {4, 1},  {3, 1},  {2, 1},  {1, 1},
};

// The first grid from the small end whose cell count reaches visible. For 7 landscape variants, 1
// x 1, 2 x 1, 2 x 2 and 3 x 2 are too small, and 4 x 2 (8) is returned.
template <std::size_t N>
QSize FirstFromEnd(const GridEntry (&grids)[N], int visible)
{
    for (std::size_t i = N; i-- > 0;) {
        if (grids[i].columns * grids[i].rows >= visible) return QSize(grids[i].columns, grids[i].rows);
    }
    return QSize(grids[0].columns, grids[0].rows);   // more than the largest grid holds: never with 512 at most
}

}  // namespace

QSize Grid(int visible, bool landscape)
{
    if (visible <= 0) return QSize(1, 1);
    return landscape ? FirstFromEnd(kLandscapeGrids, visible) : FirstFromEnd(kPortraitGrids, visible);
}

// On a 1920 x 1080 screen the first try gives 1728 x 864. That is lower than 1080, so it is kept.
// The f > 0.05 bound ends the loop on very flat screens.
QSize ViewSize(const QSize& screen)
{
    float f = 0.9f;
    int width = 0;
    int height = 0;
    do {
        width = static_cast<int>(screen.width() * f);
        height = static_cast<int>(screen.width() * f * 0.5f);
        f -= 0.05f;
    } while (height >= screen.height() && f > 0.05f);
    return QSize(width, height);
}

// Example: a scaled mean of 20 ms becomes 33.33, and the timer runs every 33 ms.
float FrameTimeClass(float scaledMean)
{
    if (scaledMean < 16.0f) return 16.66f;
    if (scaledMean < 32.0f) return 33.33f;
    if (scaledMean < 49.0f) return 50.0f;
    if (scaledMean < 65.0f) return 66.66f;
    return 100.0f;
}

// A freshly marked 99.999 becomes 92.499. A vanishing 24.999 becomes 22.499. Values of 100 and
// above stay unchanged.
float PresenceStep(float presence)
{
    if (presence >= 25.0f && presence < 100.0f) presence += (25.0f - presence) * 0.1f;
    if (presence < 25.0f) presence -= presence * 0.1f;
    return presence;
}

// From target 1 at dt 16.66 with a delta of 120, the zoom target becomes 1.2. When maxZoom is
// below 1 the range collapses to 1.
float WheelZoomTarget(float target, float dt, int delta, float maxZoom)
{
    return std::clamp(target + dt * static_cast<float>(delta) * 0.0001f, 1.0f, std::max(1.0f, maxZoom));
}

// A 100-pixel drag over 1000 pixels at zoom 2 moves the centre by 0.05. Dividing by zoom keeps the
// content under the mouse at any zoom.
float DragCenterTarget(float target, int delta, int extent, float zoom, float margin)
{
    if (extent <= 0 || zoom <= 0.0f) return target;
    const float moved = target - static_cast<float>(delta) / static_cast<float>(extent) / zoom;
    return std::clamp(moved, margin, std::max(margin, 1.0f - margin));
}

float KeyZoomStep(float maxZoom, int variantCount)
{
    return (maxZoom - 1.0f) * (variantCount <= 150 ? 0.5f : 0.25f);
}

}  // namespace AlgorithmBrowserRules
