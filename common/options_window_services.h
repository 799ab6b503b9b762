#pragma once

// What the rest of the program uses of the one options window, long before the options window exists.
//
// The options window implements this interface and installs itself with setInstance(this) once it is
// constructed (setInstance(nullptr) when it goes); tests install fakes. Callers go through instance() and
// use the documented default when it returns null. Later areas add their members here.

#include <QString>

class OptionsWindowServices
{
public:
    virtual ~OptionsWindowServices();

    // The options window's own reach: null until an instance is installed.
    static OptionsWindowServices* instance();
    // Installs (or with nullptr removes) the process-wide instance. Not owned.
    static void setInstance(OptionsWindowServices* services);

    // The current index of the progress display option: 0 "ProgressBar Nie", 1 "ProgressBar nach
    // 1/2 Sekunden", 2 "ProgressBar nach 1 Sekunden", 3 "ProgressBar Immer" (the default). Called from the
    // GUI thread and from a batch run's processing thread, so an implementation returns a value it keeps
    // in step with the combo box (an atomic written on the GUI thread), never the widget's own state.
    virtual int progressBarIndex() const = 0;

    // Hands the luminance weights of the options to the engine again (after an image conversion, which
    // may have changed the engine's view of the source). The default does nothing: the engine keeps its
    // weights. GUI thread, or the thread that holds the image conversion lock.
    virtual void ApplyLuminanceWeights() {}
    // The "gamma/view" option: previews follow the engine's HDR edit mode's view gamma. Off by default.
    virtual bool viewGammaOption() const { return false; }

    // The file-format controls the result writer reads at the moment of saving. The defaults are those of
    // a fresh options window: TIFF compression index 3 (LZW), PNG compression index 2 (normal), interlace
    // off, JPEG quality slider at the relative position of 95 on 10..100, optimise and progressive off.
    virtual int tiffCompressionIndex() const { return 3; }
    virtual int pngCompressionIndex() const { return 2; }
    virtual bool pngInterlaced() const { return false; }
    virtual float jpegQualityPosition() const { return 85.0f / 90.0f; }
    virtual bool jpegOptimize() const { return false; }
    virtual bool jpegProgressive() const { return false; }

    // The check box "alle Prozessorkerne nutzen" (stored under "compression/multithreadcompression"):
    // project data files are written as parallel pieces. On by default. GUI thread.
    virtual bool MultithreadCompression() const { return true; }

    // The "security queries" switch of the automatics page: confirmation questions that the user may
    // switch off are asked only while it is on. On by default.
    virtual bool securityQueriesEnabled() const { return true; }

    // The default folders of the program page: field 4 (presets) and field 3. Each is the field's text, the
    // current directory when that text names a folder that does not exist, and empty for an empty field.
    // Empty by default. GUI thread.
    virtual QString getPresetsPath() const { return QString(); }
    virtual QString GetFolderSetting3() const { return QString(); }
    // The automatics option "switch to full resolution when the point of interest is switched on". Off by
    // default. GUI thread.
    virtual bool autoPoiFullsize() const { return false; }

    // The automatics check boxes that store an undo point before the stencil painter and the selective
    // painter open. Off by default. GUI thread.
    virtual bool autoUndoStencil() const { return false; }
    virtual bool autoUndoSelectivePaint() const { return false; }

    // What saving the result and the send-to targets read of the options. GUI thread.
    // "Beim Speichern CropWindow anzeigen" and "Beim Speichern PreviewMode Frage stellen" (both on by
    // default; the second on means: recalculate at full size without asking).
    virtual bool autoSaveImageCropWindow() const { return true; }
    virtual bool autoSaveImagePreviewMode() const { return true; }
    // The program path of the current send-to entry; empty by default.
    virtual QString getCurrentEditorPath() const { return QString(); }
    // "Exportformat:" (external/saveformat, 2 by default) and "Exportdateien im Originalpfad speichern"
    // (external/useoriginalpath, on by default).
    virtual int exportFormatIndex() const { return 2; }
    virtual bool useOriginalPath() const { return true; }
    // "Datei-Prefix:" (empty) and "Datei-Suffix:" ("Tessaro").
    virtual QString getExportPrefix() const { return QString(); }
    virtual QString getExportSuffix() const { return QStringLiteral("Tessaro"); }
    // Selects the send-to entry 0..11; lets the user pick the program of the current entry; applies and
    // stores the options. Nothing by default.
    virtual void SetSendToIndex(unsigned index) { (void)index; }
    virtual void selectExternalClicked() {}
    virtual void applyClicked() {}

    // What the project reset and the undo points read. The check box "reset the grain engine" (on by
    // default); the number of undo points (the combo box's value, 134217727 "beliebig" by default); the
    // minimum free disk space for undo points in GiB (1 by default); the folder for project files (empty by
    // default: the file dialogs' memory decides).
    virtual bool resetGrainEngineOnReset() const { return true; }
    virtual int getUndoAmount() const { return 134217727; }
    virtual double minimumFreeSpaceGiB() const { return 1.0; }
    virtual QString getProjectsPath() const { return QString(); }
    // Opening images: the automatics check box "RAW development on import" (on by default), and the default
    // folders 1 (image series) and 2 (single images) of the program page, read as getPresetsPath reads its
    // field (empty by default). GUI thread.
    virtual bool autoRawDevOnImport() const { return true; }
    virtual QString GetFolderSetting1() const { return QString(); }
    virtual QString GetFolderSetting2() const { return QString(); }
    // The automatics check box "automatisch die Datenextension hinzufügen": batch series titles (and so the
    // batch result names) carry the image's extension. Off without an options window. GUI thread.
    virtual bool batchAutoAddExtension() const { return false; }
    // The automatics check boxes "automatics/m_pBatchRecsursiveCheckBox" (the batch window's default of
    // "include subfolders") and "automatics/m_pBatchAutoLoadCheckBox" (the image browser opens with the last
    // folder). Off without an options window. GUI thread.
    virtual bool batchRecursive() const { return false; }
    virtual bool batchAutoLoad() const { return false; }
};
