#pragma once

// The before/after web animation of the current result: fourteen JPEG frames in which the processed result
// wipes in over the unprocessed image and back, and a small page that plays them in a loop. Written into a
// new folder below a folder the user chooses, then opened in the web browser. GUI thread only.

#include <QString>

struct SAnimationExport;

class CWebAnimation
{
public:
    static constexpr int kFrameCount = 14;

    // Reads only the JPEG quality, the author and the title of the request.
    static void exportWebAnimation(const SAnimationExport& request);

    // ---- Pure helpers ----
    // The frame size: portrait images higher than 1024 pixels come down to 1024 high, landscape and square
    // images wider than 1280 to 1280 wide (truncated); smaller images keep their size.
    static void FrameSize(int width, int height, int* frameWidth, int* frameHeight);
    // The split column of frame k (0..13) on an image width pixels wide.
    static int SplitColumn(int frame, int width);
    // Composes frame k of before and after (RGB48, width x height) into target, copying whole row segments.
    static void ComposeFrame(const unsigned short* before, const unsigned short* after, unsigned short* target,
                             int width, int height, int frame);

    struct PageTexts
    {
        QString displayName;   // the program's display name
        QString editionName;
        QString versionText;
        QString title;         // typed by the user; may be empty
        QString author;        // typed by the user; may be empty
        QString dateText;
        QString timeText;
        QString createdWith;   // "Erstellt mit", translated
        QString homepage;      // the main window's homepage text, without the web scheme
    };
    // The page "Web.html". Every text from outside is HTML-escaped.
    static QString PageHtml(const PageTexts& texts);
    // The folder made for one export: "<display name>_html_YYYYMMDD_hhmmss".
    static QString FolderName(const QString& displayName);
};
