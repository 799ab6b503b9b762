/*
 * Saves the finished result and hands it to other programs. The interactive save stops the preset
 * preview, may show the crop window and the save dialog, may leave preview mode and hide the point
 * of interest, and takes its pixels from the exposure dock's series result or from the
 * post-processing chain. It then writes under a progress window, puts the view back, and counts
 * and remembers the format. Each send-to target picks a folder and a name, then calls the same
 * save with the send flag. m_bHandBack is set only around that call, and only in filter mode, so
 * that the save writes the result at the host's size.
 */
#include "result_saver.h"

#include "crop_data.h"
#include "dialog_memory.h"
#include "export_clock.h"
#include "exposure.h"
#include "exposure_series.h"
#include "image_input.h"
#include "family_products.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "mp_state.h"
#include "postprocessing/dock/presets_dock_services.h"
#include "progress.h"
#include "resampling.h"
#include "result_writer.h"
#include "common/desktop_services.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/runtime_state.h"
#include "common/statistics_services.h"
#include "common/user_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// The progress step that saveResultImage registers and that the writer posts its messages to, so
// both sides must use the same number.
constexpr int kSaveStep = 4;

QString Tr(const char* text) { return QCoreApplication::translate("HDRMainWindow", text); }

// An ending with its dot and the dialog filter for it. A format's position in kFormats is the
// index that is stored and read back.
struct FormatEntry
{
    const char* ending;
    const char* filter;
};

// The stored numbering; it is not the order of the dialog's filter list.
constexpr FormatEntry kFormats[] = {
    {".tif", "TIF 8-Bit (*.tif)"},
    {".jpg", "Jpeg 8-Bit (*.jpg)"},
    {".tiff", "TIFF 16-Bit (*.tiff)"},
    {".hdr", "Radiance RGBE (*.hdr)"},
    {".exr", "Open EXR (*.exr)"},
    {".tif32", "TIFF 32-Bit (*.tif32 *.tif)"},
    {".pfm", "Portable Floatmap 32-Bit (*.pfm)"},
    {".png", "PNG 16-Bit (*.png)"},
    {".jp2", "Jpeg 16-Bit (*.jp2)"},
    {".ppm", "PPM 16-Bit (*.ppm)"},
};
// Used as the loop bound and, in saveResultImage, as the value meaning "no ending matched".
constexpr unsigned kFormatCount = sizeof(kFormats) / sizeof(kFormats[0]);

// The ini file holding the last saved format index, which StoreLastSavedFormat writes and
// LastSavedFormat reads.
QString FormatMemoryFile() { return UserPaths::userFolder() + "lastsaveformat.ini"; }

void StoreLastSavedFormat(unsigned index)
{
    // The user folder is created first so that QSettings has a place to write the file.
    UserPaths::ensureUserFolder();
    QSettings settings(FormatMemoryFile(), QSettings::IniFormat);
    settings.setValue("lastSavedFormat", index);
}

void CountUsage(const char* name)
{
    // Without a statistics service nothing is counted.
    if (StatisticsServices* statistics = StatisticsServices::instance()) statistics->Add(name, 1);
}

// The path of the series' first exposure. It is empty without a series or without exposures, and
// it is the fallback source folder for send-to.
QString MasterFilePath()
{
    const CExposureSeries* series = CExposureSeries::GetCurrent();
    if (!series || series->Count() < 1) return QString();
    const CExposure* first = series->GetExposure(0);
    return first ? first->GetFilePath() : QString();
}

QWidget* DialogParent()
{
    // Without a main window the boxes and dialogs get no parent.
    const MainWindowServices* window = MainWindowServices::instance();
    return window ? window->dialogParent() : nullptr;
}

// The hand-over's export image must stay a bare name inside the exchange folder.
bool IsBareFileName(const QString& name)
{
    // For example "out.tif" passes, while "a/b.tif", "..\\x.tif", "." and ".." fail, so the file
    // cannot leave the exchange folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

void ShowHandBackFailure()
{
    // Shown both when the exchange folder or image name is unusable and when the hand-back write
    // fails.
    HDRMessageBox box(DialogParent(), QMessageBox::Warning, Tr("Warnung"),
                      Tr("Das Ergebnis konnte nicht an das Filter-Plugin übergeben werden."), QString(), Tr("Ok"));
    box.exec();
}

// The progress window closes with the save, and its error line with it: a failed write is told in a box.
void ShowWriteFailure(const QString& path)
{
    // The writer's own failure text is used when it has one; otherwise a generic line names the
    // path.
    QString text = CResultWriter::LastFailure();
    if (text.isEmpty())
        text = Tr("Dateifehler:") + " " + path + " " + Tr("konnte nicht erstellt werden");
    LogPrintf("Saving failed: %s\n", text.toUtf8().constData());
    HDRMessageBox box(DialogParent(), QMessageBox::Warning, Tr("Warnung"), text, QString(), Tr("Ok"));
    box.exec();
}

// A 32-bit TIFF ends up on disk under ".tif"; the existence test and the editor take that name.
QString OnDiskName(QString path)
{
    // For example "dir/img.tif32" loses two characters and becomes "dir/img.tif". The test is
    // case-sensitive, so ".TIF32" is left as it is.
    if (path.endsWith(QLatin1String(".tif32"))) path.chop(2);
    return path;
}

}  // namespace

// ---- Pure helpers ----

QString CResultSaver::SaveImageFilter()
{
    // Only 8- and 16-bit formats are offered. The float endings still work when typed, because
    // AskSavePath passes every table ending as known.
    return QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png);;"
                          "PPM 16-Bit (*.ppm);;Jpeg 16-Bit (*.jp2)");
}

unsigned CResultSaver::FormatIndexForPath(const QString& path, unsigned currentIndex)
{
    // Each ending is compared by its own length, so ".tif" and ".tiff" stay apart and ".tif32" matches
    // only itself; the last match of the table wins, as each match is written in turn.
    const QString lower = path.toLower();
    // For example "IMG.TIFF" becomes "img.tiff". ".tif" does not match it, ".tiff" does, so the
    // result is index 2. "x.bmp" matches nothing and gets currentIndex back.
    unsigned index = currentIndex;
    for (unsigned i = 0; i < kFormatCount; ++i)
        if (lower.endsWith(QLatin1String(kFormats[i].ending))) index = i;
    return index;
}

QString CResultSaver::PreselectedFilter(unsigned index)
{
    // An out-of-range stored index, such as a damaged ini value, preselects no filter.
    return index < kFormatCount ? QString::fromLatin1(kFormats[index].filter) : QString();
}

QString CResultSaver::ExportFormatEnding(int index)
{
    if (index == 0) return QStringLiteral(".tif");
    if (index == 1) return QStringLiteral(".jpg");
    return QStringLiteral(".tiff");
}

QString CResultSaver::TimeStampSuffix()
{
    // The fields are zero-padded to fixed widths, so the suffix always has the same length and
    // sorts in time order.
    const QDateTime t = ExportClock::now();
    return QString::asprintf("_%04d%02d%02d_%02d%02d%02d", t.date().year(), t.date().month(), t.date().day(),
                             t.time().hour(), t.time().minute(), t.time().second());
}

QString CResultSaver::TemporaryExportFolder()
{
    const QString privateFolder = UserPaths::privateTempFolder();
    // An empty private folder gives an empty result, which saveResultImageAndSendTo treats as
    // having no export folder.
    return privateFolder.isEmpty() ? QString() : privateFolder + "ZALMOOndrelExport/";
}

unsigned CResultSaver::LastSavedFormat()
{
    // Without the file or key the result is 1, the Jpeg 8-bit entry. A stored value is returned
    // unchecked; PreselectedFilter deals with one out of range.
    if (!QFileInfo::exists(FormatMemoryFile())) return 1;
    QSettings settings(FormatMemoryFile(), QSettings::IniFormat);
    if (!settings.contains("lastSavedFormat")) return 1;
    return settings.value("lastSavedFormat").toUInt();
}

QString CResultSaver::ProposedName()
{
    const CExposureSeries* series = CExposureSeries::GetCurrent();
    // The series shortens the name to at most 30 characters.
    const QString name = series ? series->GetExportFileName(30) : QString();
    return name.isEmpty() ? Tr("MyImage") : name;
}

QString CResultSaver::AskSavePath(const QString& caption, const QString& filter, const QString& selectedFilter,
                                  bool remember)
{
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    const QString resultsFolder = options ? options->GetFolderSetting3() : QString();
    QString startFolder = GetLastDialogPath(QStringLiteral("lastDialogPath"));
    // A results folder set in the options takes precedence over the remembered dialog folder.
    if (!resultsFolder.isEmpty()) startFolder = resultsFolder;

    FileDialogRequest request;
    request.kind = FileDialogRequest::SaveFileName;
    request.parent = DialogParent();
    request.caption = caption;
    request.startPath = startFolder + "/" + ProposedName();
    request.filter = filter;
    request.selectedFilter = selectedFilter;
    // Every format the writer knows is kept as typed, also those the filter list does not offer.
    for (const FormatEntry& format : kFormats) request.knownEndings.append(QString::fromLatin1(format.ending));
    // Every dialog goes through the answer hook; only the first returned path is used.
    const QStringList answer = MessageAnswerHook::askFiles(request);
    const QString path = answer.isEmpty() ? QString() : answer.first();
    if (!path.isEmpty() && resultsFolder.isEmpty() && remember)
        SaveLastDialogPath(path, QStringLiteral("lastDialogPath"), true);
    return path;
}

// ---- Saving ----

bool CResultSaver::saveResultImage() { return saveResultImage(QString(), false); }

bool CResultSaver::saveResultImage(QString FilePath, bool bSendTo)
{
    MainWindowServices* window = MainWindowServices::instance();
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    PresetsDockServices* presets = PresetsDockServices::instance();
    // Captured by reference in the lambdas below, so the presets dock is touched only while the
    // post-processing action is checked.
    const bool chainShown = window && window->isActionChecked(QStringLiteral("postProcessingAct"));
    const auto stopPresets = [&] {
        if (chainShown && presets) presets->StopPreviewCalculation();
    };
    const auto recalculatePresets = [&] {
        if (chainShown && presets) presets->RecalculatePresets(true);
    };
    const auto dockVisible = [&] { return window && window->IsPostProcessingDockVisible(); };

    // Stopped here and again after the possible preview toggle. Every return from here on calls
    // recalculatePresets first.
    stopPresets();
    // The optimizer's trends are kept on every save, also one the user cancels later.
    if (window) window->SaveOptimizerTrends();
    const unsigned lastFormat = LastSavedFormat();
    // Stays default-constructed unless the crop window is shown and returns true, in which case no
    // crop data reaches the writer.
    SCropResult crop;

    if (FilePath.isEmpty()) {
        if (dockVisible() && (!options || options->autoSaveImageCropWindow())) {
            SCropResult shown;
            // When showCropWindow returns false the save goes on without a crop.
            if (window->showCropWindow(0, &shown)) {
                crop = shown;
                if (crop.bCancelled) {
                    recalculatePresets();
                    return false;
                }
            }
        }
        // A send never updates the remembered dialog folder.
        FilePath = AskSavePath(Tr("Ergebnisbild speichern"), SaveImageFilter(), PreselectedFilter(lastFormat),
                               !bSendTo);
    }
    if (FilePath.isEmpty()) {
        recalculatePresets();
        return false;
    }

    // The point of interest is left out of a saved image when the dock asks for it, and comes back after.
    bool removePoi = dockVisible() && window->isPointOfInterestChecked() && window->isPoiOnSaveRemoveChecked();
    // Copied before preview handling clears removePoi, so the point of interest is still restored
    // after a recalculation.
    const bool restorePoi = removePoi;

    bool toggled = false;
    // Only a scaled-down preview, with a factor below 1, leads to the recalculation offer.
    if (RuntimeState::IsPreviewMode() && MP_UI_GetPreviewScalingFactor() < 1.0f) {
        bool recalculate = !options || options->autoSaveImagePreviewMode();
        if (!recalculate) {
            HDRMessageBox box(DialogParent(), QMessageBox::Question, Tr("Warnung"),
                              bSendTo ? Tr("Preview-Modus! Neu berechnen für SendTo?")
                                      : Tr("Preview-Modus! Neu berechnen?"),
                              Tr("Ja"), Tr("Nein"));
            box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
            box.selectDefaultButton();
            box.exec();
            // Recalculates only when the default button, "Ja", was clicked.
            recalculate = box.isDefaultButtonClicked();
        }
        if (recalculate && window) {
            // The point of interest is handled here before the toggle. removePoi is then cleared
            // so that it is not disabled again below.
            if (removePoi && dockVisible()) window->DisablePointOfInterest(false);
            window->togglePreviewModeButton();
            removePoi = false;
            toggled = true;
        }
    }

    stopPresets();
    if (removePoi && dockVisible()) window->DisablePointOfInterest(true);

    int width = 0;
    int height = 0;
    // Width and height always come from the series call, even when the chain buffer replaces the
    // pixels.
    unsigned short* buffer = window ? window->getSeriesResultBuffer(&width, &height) : nullptr;
    const bool hdrSource = window && window->isExposureDockVisible();
    if (!hdrSource) buffer = window ? window->getChainResultBuffer() : nullptr;
    std::vector<unsigned short> atHostSize;
    // Set only by saveResultImageAndSendTo during a filter-mode hand-back.
    if (m_bHandBack) {
        const CExposureSeries* series = CExposureSeries::GetCurrent();
        atHostSize = ResultAtHostSize(buffer, width, height, series ? series->LoadedSourceSize() : QSize());
        // atHostSize is non-empty only when the series gave a non-empty size, so series is
        // non-null inside this block.
        if (!atHostSize.empty()) {
            LogPrintf("Hand-back at the host's size: %d,%d -> %d,%d\n", width, height,
                      series->LoadedSourceSize().width(), series->LoadedSourceSize().height());
            buffer = atHostSize.data();
            width = series->LoadedSourceSize().width();
            height = series->LoadedSourceSize().height();
        }
    }

    bool written = false;
    {
        // The block ends the progress thread before the preview and the point of interest are
        // restored and before any failure box appears.
        HDRProgressThread progress(1, 0);
        HDRProgressThread::RegisterStep(kSaveStep, false);
        HDRProgressThread::PostMessage(kSaveStep, Tr("Speichern wird vorbereitet."), 0);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bild speichern"));
        // Crop data is passed only when a crop was used or it carries text; otherwise the writer
        // gets null.
        const bool cropUsed = crop.cropData.bCropUsed || !crop.cropData.strText.isEmpty();
        written = CResultWriter::writeResultImage(FilePath, buffer, 100, hdrSource, nullptr, width, height,
                                                  MasterFilePath(), cropUsed ? &crop.cropData : nullptr);
    }

    // Undoes the earlier preview toggle, returning to preview mode.
    if (toggled) window->togglePreviewModeButton();
    if (restorePoi && dockVisible()) window->EnablePointOfInterest(true);
    if (written) {
        // Only a written file counts and becomes the remembered format.
        CountUsage("m_iImagesSaved");
        if (!bSendTo) {
            // kFormatCount as the fallback means an unknown ending stores nothing, so "x.bmp"
            // leaves the remembered format unchanged.
            const unsigned index = FormatIndexForPath(FilePath, kFormatCount);
            if (index < kFormatCount) StoreLastSavedFormat(index);
        }
    } else {
        ShowWriteFailure(FilePath);
    }
    recalculatePresets();
    return written;
}

std::vector<unsigned short> CResultSaver::ResultAtHostSize(const unsigned short* image, int width, int height,
                                                          QSize host)
{
    // With no image or no host size the result is written as it is.
    if (!image || host.isEmpty()) return {};
    const RescaleSize loaded = ComputeRescaleSize(host.width(), host.height(), 100.0f, true, 0.0f, 0, 0);
    // The loader's size for the host picture is recomputed. If the loader kept the size, or the
    // current result differs from it (for example after a crop), nothing is rescaled.
    if (loaded.unchanged || int(loaded.width) != width || int(loaded.height) != height) return {};
    // Three 16-bit channels per pixel at the host's width and height.
    std::vector<unsigned short> scaled(std::size_t(host.width()) * std::size_t(host.height()) * 3);
    if (MP_MT_ScaleRGB48(float(host.width()), float(host.height()), float(host.width()), float(width),
                         float(height), 0.0f, 0.0f, float(width), float(height), image, scaled.data()) != MP_SUCCESS)
        return {};
    return scaled;
}

// ---- Send-to targets ----

bool CResultSaver::saveResultImageAndSendTo(QString ExternalEditor, bool useOriginalPath, QString format)
{
    MainWindowServices* window = MainWindowServices::instance();
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    const bool filterMode = IsFilterMode();

    QString name = ProposedName();
    QString folder = TemporaryExportFolder();
    if (useOriginalPath) {
        QString master = window ? window->sourcePath() : QString();
        if (master.isEmpty()) master = MasterFilePath();
        master.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // For example "C:\\pics\\a.jpg" becomes "C:/pics/". A path without any slash truncates to
        // empty, leaving a relative target.
        master.truncate(master.lastIndexOf(QLatin1Char('/')) + 1);
        LogPrintf("MasterPath: %s\n", master.toLocal8Bit().constData());
        folder = master;
        const QString prefix = options ? options->getExportPrefix() : QString();
        // Without options the suffix defaults to "Tessaro"; with options an empty suffix adds
        // nothing.
        const QString suffix = options ? options->getExportSuffix() : QStringLiteral("Tessaro");
        if (!prefix.isEmpty()) name = prefix + "_" + name;
        // For example prefix "P", name "Img" and suffix "S" give "P_Img_S".
        if (!suffix.isEmpty()) name = name + "_" + suffix;
        LogPrintf("MasterName: %s\n", name.toLocal8Bit().constData());
    } else {
        // The last send's file is gone before the next one is written. Without a private folder nothing is
        // sent to an editor: the shared system folder is no place for the result (the hand-back below writes
        // into the exchange folder instead).
        QDir exportFolder(folder);
        if (folder.isEmpty()) {
            // Filter mode continues, because its folder is replaced by the exchange folder below.
            if (!filterMode) return false;
        } else if (exportFolder.exists()) {
            // Only files matching "*.ti*" and "*.jp*" are removed, which covers the ".tif",
            // ".tiff", ".jpg" and ".jp2" endings.
            const QFileInfoList old = exportFolder.entryInfoList({"*.ti*", "*.jp*"}, QDir::Files);
            for (const QFileInfo& file : old) {
                LogPrintf("Remove File: %s\n", file.absoluteFilePath().toLocal8Bit().constData());
                QFile::remove(file.absoluteFilePath());
            }
        } else {
            QDir().mkpath(folder);
        }
    }

    if (filterMode) {
        const QString exportPath = window ? window->exportPath() : QString();
        const QString exportImage = window ? window->exportImage() : QString();
        // The plug-in reads back exactly one file in its exchange folder; anything else must not be written.
        if (exportPath.isEmpty() || !IsBareFileName(exportImage)) {
            ShowHandBackFailure();
            return false;
        }
        // The backslash is appended and then turned into "/", so the folder ends in exactly one
        // separator whichever kind exportPath used.
        folder = exportPath + "\\";
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const int dot = exportImage.lastIndexOf(QLatin1Char('.'));
        // For example "result.tif" gives the name "result" and the format ".tif". A name without a
        // dot keeps its whole text, and the format is empty.
        name = dot >= 0 ? exportImage.left(dot) : exportImage;
        format = dot >= 0 ? exportImage.mid(dot) : QString();
    }

    QString target = folder + name + format;
    // The existence test uses the on-disk name. The time stamp goes before the ending, and filter
    // mode never adds one because the plug-in expects the exact name.
    if (!filterMode && QFileInfo::exists(OnDiskName(target))) target = folder + name + TimeStampSuffix() + format;

    // Cleared right after the save, whatever its result, so later saves write at the working size.
    m_bHandBack = filterMode;
    const bool written = saveResultImage(target, true);
    m_bHandBack = false;

    // The editor gets the on-disk name, so a ".tif32" target is opened as ".tif".
    const QString argument = QDir::toNativeSeparators(OnDiskName(target));
    const QString program = QDir::toNativeSeparators(ExternalEditor);
    CountUsage("m_iImagesExported");

    if (filterMode) {
        // The host gets the result only from a written file; after a failure the program stays open so
        // the user's work is not lost.
        if (!written) {
            ShowHandBackFailure();
            return false;
        }
        MP_UI_SetSavePrompt(0);
        if (window) window->exitApplication();
        return true;
    }
    openInExternalEditor(program, {argument});
    return written;
}

QString CResultSaver::EditorPathOrChoose(bool inFilterMode)
{
    OptionsWindowServices* options = OptionsWindowServices::instance();
    if (!options) return QString();
    QString program = options->getCurrentEditorPath();
    // In filter mode, or when a program is already set, the stored path is returned as it is, even
    // if empty. Otherwise the user picks one, the options are applied, and the path is read again.
    if (inFilterMode || !program.isEmpty()) return program;
    options->selectExternalClicked();
    options->applyClicked();
    return options->getCurrentEditorPath();
}

bool CResultSaver::refuseExampleProject() const
{
    const MainWindowServices* window = MainWindowServices::instance();
    // Returns true after telling the user, and each caller then stops.
    if (!window || !window->isExampleProject()) return false;
    HDRMessageBox box(DialogParent(), QMessageBox::Information, Tr("Export nicht möglich"),
                      Tr("Beispielprojekte können nicht exportiert werden."), QString(), Tr("Ok"));
    box.setStyleSheet(QStringLiteral("QPushButton {min-width:60px; min-height: 25px}"));
    box.exec();
    return true;
}

void CResultSaver::sendResultImageTo()
{
    if (refuseExampleProject()) return;
    const bool filterMode = IsFilterMode();
    const QString program = EditorPathOrChoose(filterMode);
    if (!filterMode && program.isEmpty()) return;
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    // Without options the index 2 gives ".tiff", and the original folder is used.
    const QString format = ExportFormatEnding(options ? options->exportFormatIndex() : 2);
    const bool originalFolder = options ? options->useOriginalPath() : true;
    saveResultImageAndSendTo(program, originalFolder, format);
}

void CResultSaver::sendResultImageToAction()
{
    if (IsFilterMode()) {
        if (MainWindowServices* window = MainWindowServices::instance()) window->showFilterPluginModeInfo(5);
        return;
    }
    sendResultImageTo();
}

void CResultSaver::sendResultImageToNo(int number)
{
    if (OptionsWindowServices* options = OptionsWindowServices::instance())
        options->SetSendToIndex(unsigned(number - 1));
    sendResultImageTo();
}

void CResultSaver::sendResultImageToNoAction(int number)
{
    if (IsFilterMode()) {
        if (MainWindowServices* window = MainWindowServices::instance()) window->showFilterPluginModeInfo(5);
        return;
    }
    sendResultImageToNo(number);
}

void CResultSaver::sendResultImageToOndrel()
{
    MainWindowServices* window = MainWindowServices::instance();
    if (IsFilterMode()) {
        if (window) window->showFilterPluginModeInfo(5);
        return;
    }
    if (refuseExampleProject()) return;
    // Both a filled combo box and a family product list are needed; otherwise nothing is sent.
    if (!window || window->familyComboCount() < 1 || !m_pFamilyProducts) return;
    // The combo box and the program list are filled together; an entry without its program sends nothing.
    const QString program = m_pFamilyProducts->programPath(window->familyComboCurrentIndex());
    if (program.isEmpty()) return;
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    const QString format = ExportFormatEnding(options ? options->exportFormatIndex() : 2);
    saveResultImageAndSendTo(program, options ? options->useOriginalPath() : true, format);
}

void CResultSaver::sendResultImageToImportApplication()
{
    MainWindowServices* window = MainWindowServices::instance();
    if (!window) return;
    const QString application = window->sourceApplication();
    int index = -1;
    // Each known host gets a 0-based send-to index. For example Lightroom gives 2, which is passed
    // as number 3 and selected again as index 2.
    if (application == QLatin1String("Photoshop")) index = 1;
    else if (application == QLatin1String("Lightroom")) index = 2;
    else if (application == QLatin1String("Photoshop Elements")) index = 3;
    if (index < 0) return;

    const bool wasPreview = RuntimeState::IsPreviewMode();
    window->saveZoomState();
    // Preview mode is left before the export, so saveResultImage does not ask about recalculating.
    if (wasPreview) window->togglePreviewModeButton();
    sendResultImageToNo(index + 1);
    // Toggles back only if the mode differs from the starting one. The zoom saved before the
    // export is restored afterwards.
    if (RuntimeState::IsPreviewMode() != wasPreview) window->togglePreviewModeButton();
    window->restoreZoomState();
}

void CResultSaver::openInExternalEditor(QString program, QStringList arguments)
{
    DesktopServices::startDetached(program, arguments);
}
