#pragma once

// The ways the result leaves the program besides the result writer: the clipboard copy and the one-page
// print of the result, the exposure layers with their weight maps as alpha, and the depth map and the
// selective painter's masks as grey images. The main window forwards its slots of the same names here; the
// exports reach the window, its docks and the options only through the seams. GUI thread.

#include <FreeImage.h>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QPrinter;

class CResultExports
{
public:
    // ---- Clipboard and printing ----
    // Puts the pixmap the central preview shows (preview size in preview mode) on the clipboard.
    static void clipboardResultImage();
    // Prints the current result on one page, leaving preview mode and zoom as they were.
    static void printResultImage();
    // Where the image lands in the painter's viewport: fitted with its aspect kept, then 90 % of that,
    // centred.
    static QRect PrintTargetRect(const QRect& viewport, const QSize& image);
    // Runs the print dialog on the printer: true when the user accepted. Tests replace it (an empty function
    // restores the dialog).
    using PrintDialogFunction = std::function<bool(QPrinter*)>;
    static void SetPrintDialogFunctionForTest(PrintDialogFunction function);

    // ---- Exposure layers ----
    // Writes one exposure as a TIFF with its clamped weight (weight + offset, 0..65535) as alpha; index 0 is
    // fully opaque. ".tif" gives 8 bits per sample, ".tiff" 16 bits (endings in any letter case); any other
    // ending writes nothing. The metadata of masterPath's file is copied when it can be read. Errors go to
    // progress step 4.
    static void writeExposureImage(const QString& path, const quint16* rgb48, const quint16* weight,
                                   const qint16* weightOffset, int width, int height, int index,
                                   const QString& masterPath);
    // Tests only: replaces the bitmap allocation of the layer writer (an empty function restores FreeImage's).
    using BitmapAllocator = std::function<FIBITMAP*(FREE_IMAGE_TYPE type, int width, int height, int bpp)>;
    static void SetBitmapAllocatorForTest(BitmapAllocator allocator);

    // ---- Depth map and mask ----
    // Asks for a file and saves the current series' depth map (its green samples) as a grey image; nothing
    // without a series or a depth map.
    static void SaveDepthMapImage();
    // Asks for a file and saves the 16-bit mask (width x height, rows top to bottom) as a grey image;
    // nothing for a null mask or an empty size.
    static void SaveMaskImage(int width, int height, const quint16* mask);
};
