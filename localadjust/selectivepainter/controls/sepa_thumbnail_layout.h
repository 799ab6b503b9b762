#pragma once

// The arithmetic of the texture page, kept apart from the widgets so it can be checked as tables: where a
// texture thumbnail's hover buttons go, how large the grid's thumbnails are for an area, how one fading step
// moves the opacity, and which grid cells are corners (the cells texture generation always uses).

#include <QPoint>
#include <QSize>
#include <QString>

namespace SePa {

// The hover buttons of a texture thumbnail, in the order the thumbnail keeps them.
enum EThumbnailOverlay { eOverlayOpen = 0, eOverlayClose, eOverlayLoad, eOverlaySave, eOverlayDelete, eOverlayCount };

// Side of the square hover buttons over an icon: a third of the icon's smaller side, kept within 10..24 and
// made even, so the buttons stay clickable on small thumbnails and do not cover large ones.
int OverlaySide(const QSize& iconSize);

// Top-left corner of a hover button of that side in its thumbnail: the icon sits 5 pixels in from the
// thumbnail's edge and the buttons 5 pixels in from the icon's corners (open and close share the top right).
QPoint OverlayOffset(int overlay, const QSize& iconSize, int side);

// Side of every thumbnail of a rows x columns grid in a page whose contents are contents; the bottom 68
// pixels belong to the set controls and 5 pixels go to the grid spacing. 0 when the page is too small to
// change the thumbnails (they keep their size).
int GridThumbnailSide(const QSize& contents, int rows, int columns);

// One fading step: 0.2 towards target, never past it.
float OpacityStep(float current, float target);

// The four corner cells of a rows x columns grid counted row by row.
bool IsGridCorner(int index, int rows, int columns);

// The rich text every tool tip of the page uses.
QString RichToolTip(const QString& text);

}  // namespace SePa
