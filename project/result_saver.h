#pragma once

// Saving the finished result image and handing it to other programs: the interactive save with its crop
// offer, name proposal, format and folder memory and full-size recalculation; the twelve external editors
// of the options, the installed family products, the host application that handed the image over and, in
// filter mode, the host plug-in's exchange folder. The main window owns one saver and forwards its slots.
//
// Everything outside reaches the saver through the seams: the main window (MainWindowServices), the
// options (OptionsWindowServices), the presets dock, the statistics, the answer hook for every dialog and
// box, DesktopServices for program starts and ExportClock for time stamps. GUI thread only.

#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

class CFamilyProducts;

class CResultSaver
{
public:
    // The family products the family target starts; may be null (no family target).
    void setFamilyProducts(const CFamilyProducts* products) { m_pFamilyProducts = products; }

    // ---- Saving ----
    // Interactive save: crop window, save dialog, memory, then the write.
    bool saveResultImage();
    // With a path the dialogs are skipped; bSendTo marks a send, which never touches the dialog memory.
    // True exactly when the writer wrote the file.
    bool saveResultImage(QString FilePath, bool bSendTo = false);

    // ---- Send-to targets ----
    // The common path of every target: chooses folder and name, saves with the send flag and starts
    // ExternalEditor with the saved file (filter mode: hands the file back and ends the program). format is
    // an ending with its dot. True when the file was written.
    bool saveResultImageAndSendTo(QString ExternalEditor, bool useOriginalPath, QString format);
    void sendResultImageTo();
    void sendResultImageToAction();
    // number 1..12: selects the options' send-to entry number - 1, then sends; the Action form refuses in
    // filter mode.
    void sendResultImageToNo(int number);
    void sendResultImageToNoAction(int number);
    void sendResultImageToOndrel();
    void sendResultImageToImportApplication();
    // Starts program detached with arguments, never through a shell; its success is not checked.
    static void openInExternalEditor(QString program, QStringList arguments);

    // ---- The helpers of the paths above, pure ----
    // The offered filters of the save dialog.
    static QString SaveImageFilter();
    // The format index stored after saving path (the last ending in the table that matches, tested on the
    // lower-cased path); currentIndex when none matches.
    static unsigned FormatIndexForPath(const QString& path, unsigned currentIndex);
    // The dialog filter preselected for a stored index; empty for an unknown index.
    static QString PreselectedFilter(unsigned index);
    // The ending of the options' export format index: 0 ".tif", 1 ".jpg", anything else ".tiff".
    static QString ExportFormatEnding(int index);
    // "_YYYYMMDD_hhmmss" of the export clock.
    static QString TimeStampSuffix();
    // The folder of the send-to export without the original folder, with its trailing "/": a folder of its
    // own below the private temporary folder, never the shared system one; empty when that cannot be had.
    static QString TemporaryExportFolder();
    // The stored format index: 1 without a file or key.
    static unsigned LastSavedFormat();

    // ---- Shared with the exports ----
    // The series' export name (at most 30 characters), or "MyImage" without one.
    static QString ProposedName();
    // The save dialog of the saving paths: it starts in the remembered folder, or in the options' results
    // folder when one is set, with the proposed name; a chosen folder is remembered only when no results
    // folder is set and remember is on. Empty when cancelled.
    static QString AskSavePath(const QString& caption, const QString& filter, const QString& selectedFilter,
                               bool remember);
    // The program of the current send-to entry, letting the user choose one (and applying the options)
    // when none is set; empty when still none. In filter mode the stored path is taken as it is.
    static QString EditorPathOrChoose(bool inFilterMode);

    // The result at the host's size, when the loader enlarged the host's picture (pictures under the working
    // minimum are) and nothing changed the size since (a crop, a rotation): the host's filter run takes back
    // only its own size. Empty when the result is to be written as it is.
    static std::vector<unsigned short> ResultAtHostSize(const unsigned short* image, int width, int height,
                                                        QSize host);

private:
    bool refuseExampleProject() const;

    const CFamilyProducts* m_pFamilyProducts = nullptr;
    bool m_bHandBack = false;   // the write in progress is a filter run's hand-back
};
