/*
 * Geometry and fading arithmetic for the texture page, with no widget state. Each function works
 * out its result from its arguments and the fixed insets below.
 */
#include "sepa_thumbnail_layout.h"

#include <algorithm>

namespace SePa {

namespace {
constexpr int kIconInset = 5;      // the icon area of a thumbnail starts 5 pixels in
constexpr int kOverlayInset = 5;   // and the buttons sit 5 more pixels in from its corners
constexpr int kBottomRow = 68;     // height kept for the set and general controls
constexpr int kGridSpacing = 5;
constexpr float kFadeStep = 0.2f;
}  // namespace

int OverlaySide(const QSize& iconSize)
{
    // Example: a 90 x 50 icon gives 50 / 3 = 16; 40 x 40 gives 13, made even as 12; 200 x 200
    // gives 66, clamped to 24.
    const int third = std::clamp(std::min(iconSize.width(), iconSize.height()) / 3, 10, 24);
    return third & ~1;
}

QPoint OverlayOffset(int overlay, const QSize& iconSize, int side)
{
    const int left = kIconInset + kOverlayInset;
    // Example: a 90 x 90 icon with side 24 puts left and top at 10 and right and bottom at 66.
    const int right = kIconInset + iconSize.width() - kOverlayInset - side;
    const int top = kIconInset + kOverlayInset;
    const int bottom = kIconInset + iconSize.height() - kOverlayInset - side;
    switch (overlay) {
    case eOverlayOpen:
    case eOverlayClose: return QPoint(right, top);
    case eOverlayLoad: return QPoint(left, top);
    case eOverlaySave: return QPoint(left, bottom);
    case eOverlayDelete: return QPoint(right, bottom);
    // An unknown overlay falls back to the top-left corner.
    default: return QPoint(left, top);
    }
}

int GridThumbnailSide(const QSize& contents, int rows, int columns)
{
    const int width = contents.width();
    const int height = contents.height() - kBottomRow;
    if (rows < 1 || columns < 1 || width < 1 || height <= 0) return 0;
    // Example: contents of 500 x 400 with a 4 x 4 grid leave a height of 332, so the side is
    // min(125, 83) = 83 and 78 is returned.
    const int side = std::min(width / columns, height / rows);
    if (side < 6) return 0;
    return side - kGridSpacing;
}

float OpacityStep(float current, float target)
{
    if (current > target) return std::max(current - kFadeStep, target);
    if (current < target) return std::min(current + kFadeStep, target);
    return current;
}

bool IsGridCorner(int index, int rows, int columns)
{
    // Example: an 8 x 8 grid gives cells 0, 7, 56 and 63; with a single row, the first and last
    // cells match twice.
    return index == 0 || index == columns - 1 || index == (rows - 1) * columns || index == rows * columns - 1;
}

QString RichToolTip(const QString& text) { return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>"); }

}  // namespace SePa
