#pragma once

// The result image writer: every saving path of the program (result save, send-to, undo points, history,
// batch, exports) writes its RGB48 result through these functions. The main window forwards to them.
//
// Messages go to the progress service (step 4) and are translated in the context "HDRMainWindow". GUI
// thread, except SaveRGB48AsJpeg, which worker threads use and which posts nothing.

#include <FreeImage.h>
#include <QString>

struct SCropData;

class CResultWriter
{
public:
    // ---- Result image (result_writer.cpp) ----
    // Writes image (RGB48, width x height) to filePath in the format its ending selects (".tif", ".pn8",
    // ".jpg" 8 bits; ".tiff", ".png", ".jp2", ".ppm" 16 bits; ".hdr", ".exr", ".tif32", ".pfm" 32 bits),
    // cropped and subtitled by pCropData when given, with the metadata of sourcePath. jpegQuality 1..99 is
    // used as given, anything else means the options' quality. True only when a file was written.
    static bool writeResultImage(const QString& filePath, const unsigned short* image, int jpegQuality,
                                 bool bHdrSource, const float* pFloatImage, int width, int height,
                                 const QString& sourcePath, const SCropData* pCropData);
    // The message of the last failed writeResultImage (the text the writer posted, naming the file); empty
    // after a success. GUI thread.
    static QString LastFailure();
    // Writes a JPEG of image for a ".jpg" path (any letter case) and nothing for any other; posts nothing and
    // copies no metadata. True when a file was written.
    static bool SaveRGB48AsJpeg(const QString& filePath, const unsigned short* image, int quality, int width,
                                int height);
    // The FreeImage save flags for a path's ending with the options in force (thumbnail: the engine's
    // thumbnail mode).
    static int SaveFlagsFor(const QString& filePath, bool thumbnailMode);
    // The JPEG quality for a caller's value: 1..99 as given, otherwise from the options' slider position r.
    static int JpegQualityFor(int jpegQuality, float sliderPosition);

    // ---- Crop arithmetic ----
    // The crop rectangle of cropData on an image of width x height, in pixels (x1 <= x < x2, y1 <= y < y2).
    // Null out-pointers are skipped.
    static void CalcCropRectCoords(const SCropData& cropData, int width, int height, int* x1, int* x2, int* y1,
                                   int* y2);
    // The crop size on the current series' full-size image; 0 x 0 without a series.
    static void calcCropRectForImage(const SCropData& cropData, int* width, int* height);

    // ---- 32-bit results and metadata (result_metadata.cpp) ----
    // Writes the FIT_RGBF bitmap (width x height, owned by the caller) as ".hdr", ".exr", ".tif32" (a ".tif"
    // with LZW) or ".pfm". True only when a file was written.
    static bool write32BitResult(const QString& filePath, int width, int height, FIBITMAP* bitmap);
    // Copies EXIF, IPTC, XMP and the colour profile of source into target and sets the resolution (300 dpi,
    // or the series master's); source may be null.
    static void CopyResultMetadata(FIBITMAP* source, FIBITMAP* target);
    static void CloneIccProfile(FIBITMAP* source, FIBITMAP* target);
    // The program's IPTC tags "OriginatingProgram" and "ProgramVersion".
    static void WriteProgramMetadata(FIBITMAP* bitmap);
    // Stores text as an ASCII tag (length and count = the text's length + 1) in the model.
    static void SetMetadataText(FREE_IMAGE_MDMODEL model, FIBITMAP* bitmap, const char* key, const QString& text);
};
