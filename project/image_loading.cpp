/*
 * Loads single images and image series into the current exposure series, loads one image file into
 * a caller's 16-bit buffer (colour or grey), and opens the file dialogs for images and curve
 * files. The series path runs loadImageFromAction or loadImage into loadExposureLatitude, then
 * loadExposureLatitudeVecSExp: unloadable files are told first, then the open project may close,
 * then the user is asked when no path was given, then readable files are checked on the loader and
 * the accepted ones go into the series. Every service is reached through its instance(), and each
 * step works on when that service is absent. Boxes and dialogs all go through MessageAnswerHook.
 */
#include "image_loading.h"

#include "dialog_memory.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/project_services.h"
#include "common/raw_load_options.h"
#include "common/statistics_services.h"
#include "common/user_paths.h"
#include "engine/core/progress.h"
#include "model/exposure.h"
#include "model/image_input.h"
#include "model/image_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Translation context shared by every text in this file.
const char* const kContext = "HDRMainWindow";
// Settings key of the remembered folder, shared by every dialog here.
const QString kLastDialogPath = QStringLiteral("lastDialogPath");

// Adds value to the named statistic; without a statistics service nothing is counted.
void count(const char* name, qint64 value)
{
    if (StatisticsServices* statistics = StatisticsServices::instance()) statistics->Add(QLatin1String(name), value);
}

// Null while there is no main window, so boxes and dialogs then open without a parent.
QWidget* dialogParent()
{
    MainWindowServices* window = MainWindowServices::instance();
    return window ? window->dialogParent() : nullptr;
}

QString picturesFolder() { return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation); }

// The start folder of a dialog: the remembered folder, replaced by the options folder when that is set,
// and the pictures folder when both are empty.
QString startFolder(const QString& optionsFolder, const QString& fallback)
{
    // The options folder wins over the remembered one: remembered "/a" and options "/b" give "/b";
    // both empty give the fallback.
    QString folder = GetLastDialogPath(kLastDialogPath);
    if (!optionsFolder.isEmpty()) folder = optionsFolder;
    if (folder.isEmpty()) folder = fallback;
    return folder;
}

// Deleter for FiBitmapPtr: unloads only a non-null bitmap, so every early return frees what was
// loaded.
struct FiUnload
{
    void operator()(FIBITMAP* bitmap) const
    {
        if (bitmap) FreeImage_Unload(bitmap);
    }
};
using FiBitmapPtr = std::unique_ptr<FIBITMAP, FiUnload>;

// The progress of the loaders: step 1 titled "Bild einladen"; without a scope every report is skipped.
class LoadProgress
{
public:
    // With show false no scope exists and every report() does nothing; with show true the single
    // step starts at 0.
    explicit LoadProgress(bool show)
    {
        if (!show) return;
        m_scope = std::make_unique<HDRProgressThread>(1, 0);
        HDRProgressThread::RegisterStep(1, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bild einladen"));
        report(0.0f);
    }
    void report(float progress)
    {
        if (m_scope) HDRProgressThread::SetStepProgress(1, progress);
    }

private:
    // Owns the progress scope; it ends when the LoadProgress goes out of scope.
    std::unique_ptr<HDRProgressThread> m_scope;
};

// A named image the loaders can open: a plain file this user may read.
bool loadable(const QFileInfo& info) { return info.isFile() && info.isReadable(); }

// Tells the paths that name no file ("not found") and the files this user may not read, each kind in one
// box; returns how many paths were told.
int showUnloadableFiles(const QStringList& paths)
{
    // A path that is not a plain file (also a folder) counts as missing; a file that cannot be
    // read counts as unreadable; each path lands in at most one list.
    QStringList missing, unreadable;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.isFile())
            missing.append(path);
        else if (!info.isReadable())
            unreadable.append(path);
    }
    // Shows nothing for an empty list, so each of the two boxes appears only when it has paths.
    ShowFilesNotFound(missing);
    if (!unreadable.isEmpty()) {
        MessageBoxRequest request;
        request.parent = dialogParent();
        request.icon = QMessageBox::Warning;
        request.title = QCoreApplication::translate(kContext, "Warnung");
        request.text = QCoreApplication::translate(kContext, "Die Datei kann nicht gelesen werden:") +
                       QLatin1Char('\n') + unreadable.join(QLatin1Char('\n'));
        request.buttons = QMessageBox::Ok;
        MessageAnswerHook::ask(request);
    }
    // Example: three paths, one missing and one unreadable, give 2.
    return int(missing.size() + unreadable.size());
}

// Target is checked first: a null target with an empty path gives -2. Zero means every check
// passed, so callers can use the result as a condition.
int checkLoadArguments(const QString& path, int width, int height, const void* target)
{
    if (!target) return -2;
    if (width < 1 || height < 1) return -7;
    if (path.isEmpty()) return -8;
    return 0;
}

} // namespace

CImageLoading::~CImageLoading() = default;

// False when there is no project service.
bool CImageLoading::isFilterMode()
{
    ProjectServices* project = ProjectServices::instance();
    return project && project->IsFilterMode();
}

void CImageLoading::showFilterPluginModeInfo(int iCase)
{
    if (ProjectServices* project = ProjectServices::instance()) project->showFilterPluginModeInfo(iCase);
}

// True without a project service so callers go on; otherwise newProject decides, and false makes
// every caller stop.
bool CImageLoading::closeCurrentProject()
{
    ProjectServices* project = ProjectServices::instance();
    return !project || project->newProject();
}

// Without a main window the static filter text is used.
QString CImageLoading::imageFileFilter()
{
    if (MainWindowServices* window = MainWindowServices::instance()) return window->openImageFilter();
    return MainWindowServices::openImageFilterText();
}

// Three fixed steps plus one per chosen option: alignment and de-ghosting give 5. Sizes the
// progress scope of loadExposureLatitudeVecSExp.
int CImageLoading::seriesLoadStepCount(const RawLoadOptions& options)
{
    return 3 + (options.alignmentWanted() ? 1 : 0) + (options.optimizeGroup ? 1 : 0) + (options.deGhostGroup ? 1 : 0);
}

void CImageLoading::loadImageFromAction(QString FilePath, bool bForceNewProject)
{
    if (isFilterMode()) {
        showFilterPluginModeInfo(1);
        return;
    }
    loadImage(FilePath, bForceNewProject);
}

// loadExposureLatitude has no filter-mode check of its own, so on this path this is the only one.
void CImageLoading::loadExposureLatitudeFromAction(QStringList FilePaths, bool bForceNewProject)
{
    if (isFilterMode()) {
        showFilterPluginModeInfo(1);
        return;
    }
    loadExposureLatitude(FilePaths, bForceNewProject);
}

// kind is cast to FileDialogRequest::Kind; the last used filter is preselected and the one the
// dialog ends with is stored.
QStringList CImageLoading::askImageFiles(int kind, const QString& caption, const QString& defaultFolder)
{
    QString chosenFilter;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind(kind);
    request.parent = dialogParent();
    request.caption = caption;
    request.startPath = startFolder(defaultFolder, picturesFolder());
    request.filter = imageFileFilter();
    request.selectedFilter = loadLastFileFilter();
    request.chosenFilter = &chosenFilter;
    const QStringList chosen = MessageAnswerHook::askFiles(request);
    // The filter the dialog ended with is kept, also after a cancel.
    saveLastFileFilter(chosenFilter);
    return chosen;
}

void CImageLoading::loadImage(QString FilePath, bool bForceNewProject)
{
    if (isFilterMode()) {
        showFilterPluginModeInfo(1);
        return;
    }
    // A named file that cannot be loaded is told before the open project closes: closing first would throw
    // away unsaved work for nothing.
    if (!FilePath.isEmpty() && showUnloadableFiles({FilePath}) > 0) return;
    // Closing is asked only when forced and a series exists; a refused close stops the load.
    if (bForceNewProject && CExposureSeries::GetCurrent() && !closeCurrentProject()) return;

    // An empty path means the user picks one.
    if (FilePath.isEmpty()) {
        const OptionsWindowServices* options = OptionsWindowServices::instance();
        const QString singleImageFolder = options ? options->GetFolderSetting2() : QString();
        FilePath = askImageFiles(FileDialogRequest::OpenFileName,
                                 QCoreApplication::translate(kContext, "zalmo ondrel Einzelbild laden"),
                                 singleImageFolder)
                       .value(0);
        // The folder is remembered only when no options folder is set, because startFolder would
        // let the options folder override it anyway.
        if (!FilePath.isEmpty() && singleImageFolder.isEmpty()) SaveLastDialogPath(FilePath, kLastDialogPath, true);
    }
    if (FilePath.isEmpty()) return;
    // Counted before the series load, so a single image is counted even when the loader later
    // rejects it.
    count("m_iSingleImagesLoaded", 1);
    // The one-element list goes through loadExposureLatitude's own unloadable check again, which
    // now also covers a path picked in the dialog.
    loadExposureLatitude(QStringList{FilePath}, bForceNewProject);
}

void ShowFilesNotFound(const QStringList& paths)
{
    if (paths.isEmpty()) return;
    MessageBoxRequest request;
    request.parent = dialogParent();
    request.icon = QMessageBox::Warning;
    request.title = QCoreApplication::translate(kContext, "Warnung");
    request.text = QCoreApplication::translate(kContext, "Die Datei wurde nicht gefunden:") + QLatin1Char('\n') +
                   paths.join(QLatin1Char('\n'));
    request.buttons = QMessageBox::Ok;
    MessageAnswerHook::ask(request);
}

void CImageLoading::loadExposureLatitude(QStringList FilePaths, bool bForceNewProject)
{
    // Named files that cannot be loaded are told before anything closes: with none left, the open project
    // stays.
    if (!FilePaths.isEmpty() && showUnloadableFiles(FilePaths) == FilePaths.size()) return;

    if (bForceNewProject && CExposureSeries::GetCurrent() && !closeCurrentProject()) return;

    // The statistics below count only series picked in the dialog, not series passed in.
    if (FilePaths.isEmpty()) {
        const OptionsWindowServices* options = OptionsWindowServices::instance();
        const QString seriesFolder = options ? options->GetFolderSetting1() : QString();
        FilePaths = askImageFiles(FileDialogRequest::OpenFileNames,
                                  QCoreApplication::translate(kContext, "Bildsequenz laden"), seriesFolder);
        if (!FilePaths.isEmpty()) {
            if (seriesFolder.isEmpty()) SaveLastDialogPath(FilePaths.first(), kLastDialogPath, true);
            count("m_iExposureSeriesLoaded", 1);
            count("m_iExposureSeriesImagesLoaded", FilePaths.size());
            count("m_iSeriesHighestImageAmount", FilePaths.size());
        }
    }
    if (FilePaths.isEmpty()) return;

    // Only readable images go on, in list order; the check runs on loader threads.
    // A path that names no file cannot pass, whatever its ending promises: the loader's check recognises a
    // format by the name when the content gives none, and the load itself would then fail mid-way.
    QStringList candidates;
    // List order is kept, so candidates[i] matches the loader's i-th file.
    for (const QString& path : FilePaths)
        if (loadable(QFileInfo(path))) candidates.append(path);
    VecSExp entries;
    if (!candidates.isEmpty()) {
        HDRProgressThread scope(1, 1000);
        CImageLoader loader;
        for (const QString& path : candidates) loader.AddFile(path, 0);
        loader.Run();
        // m_Results follows AddFile order and the loop is bounded by both sizes. Only results
        // equal to MODEL_CHECK_MARKER become entries: candidates a, b, c with results marker,
        // other, marker give a and c.
        for (std::size_t i = 0; i < loader.m_Results.size() && i < std::size_t(candidates.size()); ++i) {
            if (loader.m_Results[i] != MODEL_CHECK_MARKER) continue;
            SExp entry;
            entry.m_strFileName = candidates[qsizetype(i)];
            entries.push_back(entry);
        }
    }
    // With nothing accepted the series is left untouched.
    if (!entries.empty()) loadExposureLatitudeVecSExp(entries, bForceNewProject);
}

void CImageLoading::loadExposureLatitudeVecSExp(VecSExp& vSExp, bool bForceNewProject)
{
    (void)bForceNewProject;   // the callers closed the project before
    MainWindowServices* window = MainWindowServices::instance();
    // When the operator dock refuses, the project is closed and nothing loads.
    if (window && !window->prepareSeriesFromOperatorDock()) {
        closeCurrentProject();
        return;
    }
    // Images go into the current series; a new one is made and handed to the window only when
    // there is none.
    CExposureSeries* series = CExposureSeries::GetCurrent();
    if (!series) {
        series = new CExposureSeries;
        if (window) window->setExposureSeries(series);
    }

    const RawLoadOptions options = RawLoadOptions::current();
    {
        // The scope covers only StoreState and LoadImages, so the progress ends before the empty
        // check below.
        HDRProgressThread scope(seriesLoadStepCount(options), 0);
        series->StoreState();
        series->LoadImages(vSExp);
    }
    // An empty series is removed through the window when there is one, otherwise deleted here.
    if (series->Count() == 0) {
        LogPrintf("loadExposureLatitudeVecSExp: no image loaded\n");
        if (window)
            window->deleteExposureSeries();
        else
            delete series;
        return;
    }

    const RawLoadOptionsProvider* provider = RawLoadOptionsProvider::instance();
    // Clamped to 0..9, so only ten statistic names occur: 12 counts as m_iRawDevMotiv9.
    const int imageType = std::clamp(provider ? provider->GetImageType() : 0, 0, 9);
    count(QStringLiteral("m_iRawDevMotiv%1").arg(imageType).toLatin1().constData(), 1);
    if (window) {
        window->showLoadedState(false, false);
        window->WriteHistoryEntry(false);
    }
}

// Returns 0 on success, -1 when loading, rescaling or converting fails, and the argument codes
// otherwise. pWidth and pHeight get the file size as soon as the file has loaded, also when a
// later step fails.
int CImageLoading::LoadImageWithProgress(const QString& path, int width, int height, quint16* rgb48, int* pWidth,
                                         int* pHeight, bool bShowProgress)
{
    if (const int refused = checkLoadArguments(path, width, height, rgb48)) return refused;
    LoadProgress progress(bShowProgress);
    FiBitmapPtr bitmap(LoadImageToFiBitmap(path, nullptr));
    progress.report(0.7f);
    if (!bitmap) {
        progress.report(1.0f);
        return -1;
    }
    const int fileWidth = int(FreeImage_GetWidth(bitmap.get()));
    const int fileHeight = int(FreeImage_GetHeight(bitmap.get()));
    if (pWidth) *pWidth = fileWidth;
    if (pHeight) *pHeight = fileHeight;

    bool converted = false;
    // Same size converts directly; otherwise the bitmap is rescaled with Catmull-Rom to the
    // requested size, e.g. a 4000 x 3000 file into an 800 x 600 buffer.
    if (fileWidth == width && fileHeight == height) {
        converted = CExposure::ConvertBitmapToBuffer(bitmap.get(), rgb48, false);
    } else {
        // A failed rescale must not be converted: nothing is written into the caller's buffer then.
        FiBitmapPtr scaled(FreeImage_Rescale(bitmap.get(), width, height, FILTER_CATMULLROM));
        progress.report(0.9f);
        converted = scaled && CExposure::ConvertBitmapToBuffer(scaled.get(), rgb48, false);
    }
    progress.report(0.99f);
    // The bitmap is freed before the final report.
    bitmap.reset();
    progress.report(1.0f);
    return converted ? 0 : -1;
}

int CImageLoading::LoadGreyImageWithProgress(const QString& path, int width, int height, quint16* grey)
{
    if (const int refused = checkLoadArguments(path, width, height, grey)) return refused;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    // Three values per pixel; nothrow gives null on a failed allocation, which leads to -1 with no
    // conversion.
    std::unique_ptr<quint16[]> rgb48(new (std::nothrow) quint16[pixels * 3]);
    // This loader always shows progress.
    LoadProgress progress(true);
    FiBitmapPtr bitmap(LoadImageToFiBitmap(path, nullptr));
    progress.report(0.7f);

    int result = -1;
    if (bitmap && rgb48) {
        // Always rescaled, even when the file already has the requested size.
        FiBitmapPtr scaled(FreeImage_Rescale(bitmap.get(), width, height, FILTER_CATMULLROM));
        progress.report(0.9f);
        const bool converted = scaled && CExposure::ConvertBitmapToBuffer(scaled.get(), rgb48.get(), false);
        progress.report(0.97f);
        scaled.reset();
        if (converted) {
            const quint16* source = rgb48.get();
            for (std::size_t i = 0; i < pixels; ++i, source += 3)
                grey[i] = quint16((quint32(source[0]) + quint32(source[1]) + quint32(source[2])) / 3u);
            progress.report(0.99f);
            result = 0;
        }
    }
    bitmap.reset();
    progress.report(1.0f);
    return result;
}

QString CImageLoading::getOpenImageFileName()
{
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    const QString singleImageFolder = options ? options->GetFolderSetting2() : QString();
    // Start folder precedence: host source path, then options folder, then remembered folder, then
    // pictures folder.
    QString folder = startFolder(singleImageFolder, picturesFolder());
    // After a hand-over the host's source folder is where the user's images are.
    const MainWindowServices* window = MainWindowServices::instance();
    const QString sourcePath = window ? window->sourcePath() : QString();
    if (!sourcePath.isEmpty()) folder = sourcePath;

    FileDialogRequest request;
    request.kind = FileDialogRequest::OpenFileName;
    request.parent = dialogParent();
    request.caption = QCoreApplication::translate(kContext, "Bild einladen");
    request.startPath = folder;
    // Unlike askImageFiles, no filter is preselected or stored here.
    request.filter = window ? window->openImageFilter() : MainWindowServices::openImageFilterText();
    const QString path = MessageAnswerHook::askFiles(request).value(0);
    // As in loadImage, the folder is remembered only without an options folder.
    if (!path.isEmpty() && singleImageFolder.isEmpty()) SaveLastDialogPath(path, kLastDialogPath, true);
    return path;
}

namespace {

QString curveFileDialog(bool save)
{
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    const QString presetsFolder = options ? options->getPresetsPath() : QString();
    // Presets folder first, then the remembered folder, then the user folder.
    QString folder = startFolder(presetsFolder, UserPaths::userFolder());

    FileDialogRequest request;
    request.kind = save ? FileDialogRequest::SaveFileName : FileDialogRequest::OpenFileName;
    request.parent = dialogParent();
    request.caption = save ? QCoreApplication::translate(kContext, "Kurvendatei speichern")
                           : QCoreApplication::translate(kContext, "Kurvendatei einladen");
    if (save) {
        while (folder.endsWith(QLatin1Char('/')) && folder.size() > 1) folder.chop(1);
        folder += QLatin1Char('/') + QCoreApplication::translate(kContext, "My Curve");
    }
    request.startPath = folder;
    // Curve files are filtered by the .ini ending.
    request.filter = QCoreApplication::translate(kContext, "Kuvendatei") + QStringLiteral(" (*.ini)");
    const QString path = MessageAnswerHook::askFiles(request).value(0);
    if (!path.isEmpty() && presetsFolder.isEmpty()) SaveLastDialogPath(path, kLastDialogPath, true);
    return path;
}

} // namespace

// Opens the curve dialog for reading; an empty string means nothing was chosen.
QString CImageLoading::LoadCurveFileDialog() { return curveFileDialog(false); }

// Opens the curve dialog for saving, starting with the default file name in the folder.
QString CImageLoading::SaveCurveFileDialog() { return curveFileDialog(true); }
