#pragma once

// The steps of the program's start-up that main runs in its fixed order (see program_main.cpp), each on
// its own so that tests can run it.

#include <QString>

#include <FreeImage.h>

class QPixmap;
class QSplashScreen;

namespace Startup {

// The single-instance key: "ENUCX_TDTCTE_%7_%4_62I52W4E" filled as QString::arg fills it, first with the
// major version, then with the version number (the lowest marker is replaced first).
QString SingleInstanceKey();

// The arguments after the program name joined with single blanks, without quoting; empty without any.
// A relative path is made absolute against workingFolder, the caller's working folder: the program makes its
// own folder current, and a running instance that receives the text has a working folder of its own.
// Switches (arguments that begin with "-") stay as they are.
QString JoinArguments(int argc, char** argv, const QString& workingFolder);

// The operating system's name: the product name and the processor architecture in brackets.
QString SystemName();

// Points the process's standard output (file descriptor 1, so every writer's lines) at a file while open.
class CStartupLog
{
public:
    CStartupLog() = default;
    ~CStartupLog() { Close(); }
    CStartupLog(const CStartupLog&) = delete;
    CStartupLog& operator=(const CStartupLog&) = delete;

    // Opens path truncated and sends standard output into it; false (output unchanged) when it cannot.
    bool Open(const QString& path);
    // Flushes and puts the previous standard output back.
    void Close();

private:
    int m_iSavedOutput = -1;
};

// What the links file gives the main window: "orderlink3" and "captiontext", each empty when the file or the
// key is missing.
struct SLinkFileTexts
{
    QString orderLink;
    QString caption;
};
SLinkFileTexts ReadLinkFile(const QString& path);

// Reads "openbrowserpage" of linksFile; when it is not empty, adds one to "loaded" of oemFile (0 when
// absent), stores it, and opens the page through the desktop opener while the new count is at most 2.
// True when the page was opened.
bool OpenBrowserPageOnce(const QString& linksFile, const QString& oemFile);

// The splash screen of currentFolder's images/zalmostartuppro.png (an empty one when the picture is
// missing) with the start-up message at its bottom, shown, after one pass of the event loop.
struct SSplash
{
    QPixmap* pPixmap = nullptr;
    QSplashScreen* pSplash = nullptr;
};
SSplash ShowSplash(const QString& currentFolder);

// The engine's start-up: the operator families' registrars, MP_UI_Init with currentFolder's textures/
// folder and the ideal thread count, the thread-count log line, then the texture slots of the operator
// catalogue. Once per process.
void InitialiseEngine(const QString& currentFolder);

// FreeImage's message output: "\n*** ", the format's name and " Format\n" (for a known format), the
// message and "\n", then " ***\n", to standard output.
void FreeImageMessage(FREE_IMAGE_FORMAT format, const char* message);
void InstallFreeImageMessageOutput();

}  // namespace Startup
