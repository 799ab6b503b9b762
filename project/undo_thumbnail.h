#pragma once

// The pictures of an undo point: the preview box (a fifth of the screen width, 4:3), the display image
// fitted into it on the interface background, and the 160 x 120 strip thumbnail stored raw as "undo.dat".

#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

constexpr int UndoThumbWidth = 160;
constexpr int UndoThumbHeight = 120;
// Bytes of "undo.dat": 160 x 120 pixels of three 16-bit samples, no header.
constexpr int UndoThumbBytes = UndoThumbWidth * UndoThumbHeight * 3 * 2;

// An engine allocation (MP_Malloc, so the engine's failure hook reaches it), freed with MP_Free.
struct MpFreeDeleter
{
    void operator()(unsigned short* block) const;
};
using MpSampleBuffer = std::unique_ptr<unsigned short[], MpFreeDeleter>;

// The preview box for a screen of screenWidth pixels: width / 5 by that x 3 / 4 (integer divisions).
void GetThumbnailSize(int screenWidth, int* width, int* height);

// The size an image of width x height takes in a box of boxWidth x boxHeight: shrunk by factors of 0.9999
// while it is too large, then rounded; an image that fits keeps its size (nothing is enlarged).
void FitIntoThumbnailBox(int width, int height, int boxWidth, int boxHeight, int* fitWidth, int* fitHeight);

// The box buffer (RGB48, boxWidth x boxHeight): background 0xRRGGBB as samples RR x 256, GG x 256, BB x 256,
// with image (RGB48, width x height) scaled to its fitted size and centred. Empty when an allocation fails.
MpSampleBuffer MakeThumbnailBox(const unsigned short* image, int width, int height, int boxWidth,
                                             int boxHeight, int background);

// The 160 x 120 strip thumbnail of a box buffer. Empty when an allocation fails.
MpSampleBuffer MakeStripThumbnail(const unsigned short* box, int boxWidth, int boxHeight);

// Writes a 160 x 120 RGB48 thumbnail as "undo.dat" (little-endian samples, rows top-down); false when the
// file does not open or the write is short.
bool WriteUndoDat(const QString& path, const unsigned short* thumbnail);
// Reads "undo.dat" into a 160 x 120 buffer; what the file does not hold (missing or short) stays black.
// Null only when the buffer cannot be allocated.
MpSampleBuffer ReadUndoDat(const QString& path);

// Where the timeline shows a preview tooltip so that the preview box stands centred over the main window.
QPoint TimelineTooltipPosition(int screenWidth, const QRect& mainWindowGeometry);
