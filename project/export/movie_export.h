#pragma once

// The before/after movie of the current result: 14 frames of 800 x 600 pixels, each a wipe between the series
// image before post-processing and the displayed result, written as JPEG files and stored unchanged as the
// samples of one Motion-JPEG track of a QuickTime file that the program writes itself.
//
// The pure parts (frame size, wipe, 3D pass parameters, the file's bytes) are separate functions, so the
// numbers can be checked without running an export; the web animation shares the wipe. GUI thread.

#include "common/animation_export.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <optional>

struct MP_Params;

class CMovieExport
{
public:
    static constexpr int FrameCount = 14;
    static constexpr int CanvasWidth = 800;
    static constexpr int CanvasHeight = 600;
    static constexpr int ProgressStep = 14;
    static constexpr int MoovSize = 736;
    static constexpr int HeaderSize = 36;   // "ftyp", "wide" and the "mdat" header

    // The scaled frame and its place on the 800 x 600 canvas.
    struct FrameLayout
    {
        int width = 0;
        int height = 0;
        int x0 = 0;
        int y0 = 0;
    };
    // For a source of w x h and the requested frame width (below 1: 800).
    static FrameLayout FrameSize(int width, int height, int requestedWidth);

    // The first column that frame i takes from its right-hand image, and which images lie left and right of
    // it: frames 1..4 sweep the result (after) in from the left over the series image (before), 5..9 show the
    // result alone, 10..13 sweep the series image back in, 0 shows it alone.
    static int SplitColumn(int frame, int width);
    // Composes frame i of after (the result) and before (the series image), both RGB48 of width x height,
    // into out. Rows are copied as whole segments.
    static void ComposeWipeFrame(int frame, const unsigned short* after, const unsigned short* before, int width,
                                 int height, unsigned short* out);

    // Runs the 3D passes the request switches on for frame i over composite (RGB48, in place) through the
    // model's kernel runner, with params prepared by the caller; then clears the colour channel of the stereo
    // modes 2 and 3.
    static void Run3DPasses(const SAnimationExport& request, int frame, unsigned short* composite, int width,
                            int height, MP_Params* params);

    // The 36 bytes before the first frame, for frames of the given total size.
    static QByteArray HeaderBytes(quint64 frameBytes);
    // The fixed "moov" atom with the 14 frame sizes in its sample size table.
    static QByteArray MoovAtom(const std::array<quint32, FrameCount>& sizes);

    // Asks for a file and writes the movie of the current image; see the file's comment at the top.
    static void exportVideo(const SAnimationExport& request);

    // Tests only: replaces the reading of a frame file (an empty function restores the real read; an empty
    // optional means the file cannot be read).
    using FrameReader = std::function<std::optional<QByteArray>(const QString& path)>;
    static void SetFrameReaderForTest(FrameReader reader);
};
