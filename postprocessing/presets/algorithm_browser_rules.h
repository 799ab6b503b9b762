#pragma once

// The arithmetic of the variant browser, free of widgets so that each rule can be checked on its own.

#include <QSize>

namespace AlgorithmBrowserRules {

// At most this many variants fit into the browser.
constexpr int kMaxVariants = 512;

// The grid (columns x rows) for `visible` laid-out variants: the smallest grid of the orientation's list that
// holds them all (1 x 1 for none). Landscape grids are wide; portrait grids are very wide, so tall images still
// fill the twice-as-wide view.
QSize Grid(int visible, bool landscape);

// The view size on a screen: twice as wide as high, 90 % of the screen width, stepping the share down by 5 %
// while the view would be at least as high as the screen.
QSize ViewSize(const QSize& screen);

// The frame time for a measured 1.5 x mean frame duration (milliseconds): raised to the next display rate
// 16.66, 33.33, 50, 66.66 or 100. The timer interval is its integer part.
float FrameTimeClass(float scaledMean);

// One frame of a variant's presence animation (percent): a marked variant (25 up to under 100) moves 10 % of
// the way to 25, and then a vanishing one (under 25) loses 10 % of itself.
float PresenceStep(float presence);

// Presence bands.
inline bool IsLaidOut(float presence) { return presence > 0.5f; }
inline bool IsMarked(float presence) { return presence >= 25.0f && presence < 100.0f; }

// Zoom target after a wheel step of delta (eighths of a degree) at frame time dt: clamped to 1..maxZoom.
float WheelZoomTarget(float target, float dt, int delta, float maxZoom);
// Centre target after a drag of delta pixels over a view extent of `extent` pixels at the given zoom: the
// content follows the mouse; clamped to margin..1 - margin.
float DragCenterTarget(float target, int delta, int extent, float zoom, float margin);
// Zoom step of the keyboard: (maxZoom - 1) x 0.5 for at most 150 variants, x 0.25 above.
float KeyZoomStep(float maxZoom, int variantCount);

}  // namespace AlgorithmBrowserRules
