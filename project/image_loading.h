#pragma once

// Bringing image files into the program: one image or a list into the current series (with the file
// dialogs when none is given), the loaders that fill a caller's buffer from a file with progress, and the
// file dialogs for images and curve files. The main window owns one CImageLoading and forwards its slots of
// these names to it; everything runs on the GUI thread. The project half (closing the project, filter
// mode) is reached through ProjectServices, the main window through MainWindowServices.

#include "model/exposure_series.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The program's "file not found" message: one box naming every path given. For files named by another
// process or a stored list, which may have moved since.
void ShowFilesNotFound(const QStringList& paths);

class CImageLoading
{
public:
    virtual ~CImageLoading();

    // One image. In filter mode only the notice 1. With bForceNewProject and a series the current project is
    // closed first (a cancelled save question stops here). An empty path asks for a file.
    virtual void loadImage(QString FilePath = QString(), bool bForceNewProject = true);
    // A list of images; an empty list asks for files. No filter-mode test: the hand-over load relies on it.
    virtual void loadExposureLatitude(QStringList FilePaths = QStringList(), bool bForceNewProject = true);
    // The forms the menu actions trigger: notice 1 in filter mode, else the call above unchanged.
    void loadImageFromAction(QString FilePath = QString(), bool bForceNewProject = true);
    void loadExposureLatitudeFromAction(QStringList FilePaths = QStringList(), bool bForceNewProject = true);
    // Loads the entries into the series (made when there is none), shows them and records a history entry.
    // The callers close the project before; bForceNewProject is kept for them.
    virtual void loadExposureLatitudeVecSExp(VecSExp& vSExp, bool bForceNewProject = true);

    // Result codes of the loaders: 0 done, -1 the file could not be loaded (or rescaled, converted, or the
    // grey loader's working buffer allocated), -2 no target, -7 width or height below 1, -8 empty path;
    // checked in the order target, size, path. The target holds width x height pixels (RGB48 interleaved,
    // or one 16-bit grey sample each); a file of another size is rescaled with Catmull-Rom. pWidth and
    // pHeight (either may be null) receive the file's own size.
    static int LoadImageWithProgress(const QString& path, int width, int height, quint16* rgb48, int* pWidth,
                                     int* pHeight, bool bShowProgress);
    // Grey = (R + G + B) / 3 in integers; always rescales (also to the file's own size) and shows progress.
    static int LoadGreyImageWithProgress(const QString& path, int width, int height, quint16* grey);

    // The dialogs; each returns the chosen path, empty when cancelled.
    QString getOpenImageFileName();
    QString LoadCurveFileDialog();
    QString SaveCurveFileDialog();

    // The filter list of both image-loading dialogs: all files first, the rarer formats last.
    static QString imageFileFilter();
    // The steps of the series-loading progress: 3, plus one each for alignment (switched on with at least
    // one method), exposure optimisation and de-ghosting in the RAW loading options.
    static int seriesLoadStepCount(const RawLoadOptions& options);

protected:
    // The image file dialog of kind (a FileDialogRequest kind) with its caption, starting in defaultFolder or
    // the pictures folder, with the last image filter chosen; remembers the filter it ended with.
    QStringList askImageFiles(int kind, const QString& caption, const QString& defaultFolder);
    // Filter mode of the project half, and its notice.
    static bool isFilterMode();
    static void showFilterPluginModeInfo(int iCase);
    // Closes the current project; false when the user cancelled the save question.
    static bool closeCurrentProject();
};
