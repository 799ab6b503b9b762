/*
 * Exports the displayed result and images derived from it. The preview pixmap goes to the
 * clipboard, the display image goes to the printer scaled onto the page, and exposure layers
 * become TIFF files whose alpha comes from per-pixel weights. The depth map and the mask are saved
 * as grey images. The print dialog and the FreeImage allocation run through function-local hooks
 * that tests can replace; an empty hook means the real call. Depth map and mask share
 * SaveGreyImage, which picks the start folder, asks for a file, spreads each grey value over three
 * 16-bit channels and hands that buffer to CResultWriter.
 */
#include "result_exports.h"

#include "atomic_save.h"
#include "dialog_memory.h"
#include "result_writer.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "dialogs/hdr_message_box.h"
#include "display_conversion.h"
#include "exposure_series.h"
#include "image_input.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "presets_dock_services.h"
#include "progress.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// Progress step identifiers, passed unchanged to RegisterStep, PostMessage and SetStepProgress.
constexpr int PrintStep = 31;
constexpr int SaveStep = 4;

QString Tr(const char* text) { return QCoreApplication::translate("HDRMainWindow", text); }

// Function-local static, so the hook exists on first use without a global constructor order; it
// stays empty unless a test sets it.
CResultExports::PrintDialogFunction& PrintDialogRef()
{
    static CResultExports::PrintDialogFunction function;
    return function;
}

CResultExports::BitmapAllocator& AllocatorRef()
{
    static CResultExports::BitmapAllocator allocator;
    return allocator;
}

// Returns true only when the dialog is accepted, or when the test hook returns true.
bool RunPrintDialog(QPrinter* printer)
{
    if (const CResultExports::PrintDialogFunction& function = PrintDialogRef()) return function(printer);
    QPrintDialog dialog(printer, nullptr);
    return MessageAnswerHook::exec(&dialog) == QDialog::Accepted;
}

// Same parameters as FreeImage_AllocateT; a test allocator can return null to exercise the
// out-of-memory path.
FIBITMAP* AllocateBitmap(FREE_IMAGE_TYPE type, int width, int height, int bpp)
{
    if (const CResultExports::BitmapAllocator& allocator = AllocatorRef()) return allocator(type, width, height, bpp);
    return FreeImage_AllocateT(type, width, height, bpp);
}

// Lets unique_ptr own a FIBITMAP and tolerates null, so early returns never leak a bitmap.
struct BitmapDeleter
{
    void operator()(FIBITMAP* bitmap) const
    {
        if (bitmap) FreeImage_Unload(bitmap);
    }
};
using BitmapPtr = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// Returns null for an empty path and for formats that are unknown or unreadable. The format comes
// from the file contents first and from the file name second. Raw files load with RAW_PREVIEW. The
// result is used only as a metadata source.
BitmapPtr LoadMaster(const QString& path)
{
    if (path.isEmpty()) return nullptr;
    FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeQString(path, 0);
    if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilenameQString(path);
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return nullptr;
    BitmapPtr bitmap(FreeImage_LoadQString(format, path, format == FIF_RAW ? RAW_PREVIEW : 0));
    if (bitmap && MP_UI_GetLogOutput()) LogPrintf("Load Master to CloneMetaData: %s\n", path.toLocal8Bit().constData());
    return bitmap;
}

// Adds the signed offset to the weight, counting a missing array as 0, and clamps to 16 bits.
// Examples: 65000 + 1000 = 66000 becomes 65535, and 100 − 300 = −200 becomes 0.
quint16 ClampedWeight(const quint16* weight, const qint16* offset, std::size_t i)
{
    const int value = int(weight ? weight[i] : 0) + int(offset ? offset[i] : 0);
    return quint16(std::clamp(value, 0, 65535));
}

// The start folder and file name of the grey-image dialogs, and the save itself.
struct GreyKind
{
    // Appended to the base name, for example "_mask".
    const char* suffix;
    // Used both as the dialog caption and as the progress window title.
    const char* title;
    // The progress message shown while saving.
    const char* line;
    // When true, a non-empty source path of the window beats the results folder.
    bool useSourcePath;
};

// The start folder is chosen by rising priority: last dialog path, then the results folder
// setting, then the source path for kinds that ask for it. grey(i) is called once per pixel in row
// order.
void SaveGreyImage(const GreyKind& kind, int width, int height, const std::function<quint16(std::size_t)>& grey)
{
    MainWindowServices* window = MainWindowServices::instance();
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    const QString results = options ? options->GetFolderSetting3() : QString();
    QString start = GetLastDialogPath(QStringLiteral("lastDialogPath"));
    if (!results.isEmpty()) start = results;
    if (kind.useSourcePath && window && !window->sourcePath().isEmpty()) start = window->sourcePath();
    const CExposureSeries* series = CExposureSeries::GetCurrent();
    QString base = series ? series->GetExportFileName(30) : QString();
    if (base.isEmpty()) base = Tr("MyImage");

    FileDialogRequest dialog;
    dialog.kind = FileDialogRequest::SaveFileName;
    dialog.parent = window ? window->dialogParent() : nullptr;
    dialog.caption = Tr(kind.title);
    // With start "/photos" and base "IMG", the mask dialog opens at "/photos/IMG_mask".
    dialog.startPath = start + QStringLiteral("/") + base + QString::fromLatin1(kind.suffix);
    dialog.filter = QStringLiteral("TIF 8-Bit (*.tif)") + QStringLiteral(";;Jpeg 8-Bit (*.jpg)") +
                    QStringLiteral(";;TIFF 16-Bit (*.tiff)") + QStringLiteral(";;PNG 16-Bit (*.png)");
    dialog.selectedFilter = QStringLiteral("TIFF 16-Bit (*.tiff)");
    const QStringList answer = MessageAnswerHook::askFiles(dialog);
    const QString path = answer.isEmpty() ? QString() : answer.first();
    if (path.isEmpty()) return;
    // Only remembered without a results folder, because a set folder overrides the last path
    // anyway.
    if (results.isEmpty()) SaveLastDialogPath(path, QStringLiteral("lastDialogPath"), true);

    HDRProgressThread scope(1, 0);
    HDRProgressThread::RegisterStep(SaveStep, false);
    HDRProgressThread::PostMessage(SaveStep, Tr(kind.line), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", kind.title));
    HDRProgressThread::SetStepProgress(SaveStep, 0.0f);
    // Counted in size_t so that large width × height does not overflow int; 6 bytes hold three
    // 16-bit channels.
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    auto* image = static_cast<unsigned short*>(MP_Malloc(std::uint64_t(pixels) * 6u));
    if (!image) {
        HDRProgressThread::PostMessage(SaveStep, Tr("Nicht genug RAM zum Speichern verfügbar."), 0);
    } else {
        for (std::size_t i = 0; i < pixels; ++i) {
            const quint16 value = grey(i);
            image[i * 3u] = value;
            image[i * 3u + 1u] = value;
            image[i * 3u + 2u] = value;
        }
        CResultWriter::writeResultImage(path, image, 100, false, nullptr, width, height, base, nullptr);
        MP_Free(image);
    }
    // Reached on allocation failure too, so the step always ends complete.
    HDRProgressThread::SetStepProgress(SaveStep, 1.0f);
}

}  // namespace

// ---- Clipboard and printing -------------------------------------------------------------------------------

void CResultExports::SetPrintDialogFunctionForTest(PrintDialogFunction function)
{
    PrintDialogRef() = std::move(function);
}

// Copies the pixmap currently in the preview label; does nothing without a window or with an empty
// pixmap.
void CResultExports::clipboardResultImage()
{
    const MainWindowServices* window = MainWindowServices::instance();
    if (!window) return;
    const QPixmap pixmap = window->previewLabelPixmap();
    if (pixmap.isNull()) return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setPixmap(pixmap, QClipboard::Clipboard);
}

// Fits the image into the viewport keeping its aspect ratio, centres it, then keeps the middle 90%
// with a 5% margin on each side. Example: a 1000×800 viewport at 0,0 and a 2000×1000 image fit to
// 1000×500, placed at y = 150, which gives the rect (50, 175, 900, 450).
QRect CResultExports::PrintTargetRect(const QRect& viewport, const QSize& image)
{
    QSize fitted = image;
    fitted.scale(viewport.size(), Qt::KeepAspectRatio);
    const int sw = fitted.width();
    const int sh = fitted.height();
    return QRect(viewport.x() + (viewport.width() - sw) / 2 + sw * 5 / 100,
                 viewport.y() + (viewport.height() - sh) / 2 + sh * 5 / 100, sw * 90 / 100, sh * 90 / 100);
}

// Leaves preview mode and stops preview calculation for the print, then puts both back afterwards.
// The ARGB buffer is allocated before the dialog, but a missing buffer is reported only once the
// dialog is accepted.
void CResultExports::printResultImage()
{
    MainWindowServices* window = MainWindowServices::instance();
    const bool previewMode = window && window->isPreviewModeButtonChecked();
    if (window) window->saveZoomState();
    // The print takes the full-size result, so preview mode goes off for it.
    if (previewMode) window->togglePreviewModeButton();
    const bool postProcessing = window && window->isActionChecked(QStringLiteral("postProcessingAct"));
    PresetsDockServices* presets = PresetsDockServices::instance();
    if (postProcessing && presets) presets->StopPreviewCalculation();

    QPrinter printer(QPrinter::ScreenResolution);
    int width = 0;
    int height = 0;
    // Fills width and height; they stay 0 without a window.
    unsigned short* buffer = window ? window->getDisplayImage(&width, &height) : nullptr;
    if (width > height) printer.setPageOrientation(QPageLayout::Landscape);
    printer.setResolution(2);
    const bool sized = buffer && width > 0 && height > 0;
    auto* block = static_cast<unsigned int*>(sized ? MP_Malloc(std::uint64_t(width) * std::uint64_t(height) * 4u)
                                                   : nullptr);

    if (RunPrintDialog(&printer)) {
        if (!block || !buffer) {
            HDRMessageBox box(window ? window->dialogParent() : nullptr, QMessageBox::Warning, Tr("Warnung"),
                              Tr("Nicht genug Arbeitsspeicher vorhanden."), QString(), Tr("Ok"));
            box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
            box.exec();
        } else {
            HDRProgressThread scope(1, 0);
            HDRProgressThread::RegisterStep(PrintStep, false);
            HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Druck wird vorbereitet"));
            HDRProgressThread::SetStepProgress(PrintStep, 0.0f);
            // The QImage below wraps block without copying it, so block must stay alive until the
            // pixmap is created; it is freed only after this scope.
            MP_MT_ConvertRGB48toARGB8888(width, height, buffer, block);
            HDRProgressThread::SetStepProgress(PrintStep, 0.05f);
            const QImage image(reinterpret_cast<const uchar*>(block), width, height, qsizetype(width) * 4,
                               QImage::Format_ARGB32);
            const QPixmap pixmap = window->CreatePixmapThreadSafe(image);
            HDRProgressThread::SetStepProgress(PrintStep, 0.1f);
            QPainter painter(&printer);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            // Viewport in device pixels plus a window in pixmap coordinates make drawing at 0,0
            // scale the whole pixmap into the target rect.
            painter.setViewport(PrintTargetRect(painter.viewport(), QSize(width, height)));
            painter.setWindow(pixmap.rect());
            HDRProgressThread::SetStepProgress(PrintStep, 0.15f);
            painter.drawPixmap(0, 0, pixmap);
            HDRProgressThread::SetStepProgress(PrintStep, 0.95f);
            painter.end();
            HDRProgressThread::SetStepProgress(PrintStep, 1.0f);
        }
    }
    MP_Free(block);

    // Turns preview back on only if it was on before and is still off, so a double toggle cannot
    // occur.
    if (previewMode && !window->isPreviewModeButtonChecked()) window->togglePreviewModeButton();
    if (window) window->restoreZoomState();
    if (postProcessing && presets) presets->RecalculatePresets(true);
}

// ---- Exposure layers --------------------------------------------------------------------------------------

void CResultExports::SetBitmapAllocatorForTest(BitmapAllocator allocator) { AllocatorRef() = std::move(allocator); }

// Accepts only ".tif" (8 bits per channel, 32 bpp RGBA) or ".tiff" (16 bits per channel RGBA),
// ignoring case; any other name, or empty input, returns without a message. Layer 0 is fully
// opaque, and every other layer takes its alpha from ClampedWeight.
void CResultExports::writeExposureImage(const QString& path, const quint16* rgb48, const quint16* weight,
                                        const qint16* weightOffset, int width, int height, int index,
                                        const QString& masterPath)
{
    MP_ClearBuffer();
    const QString lower = path.toLower();
    const bool eightBit = lower.endsWith(QStringLiteral(".tif"));
    const bool sixteenBit = lower.endsWith(QStringLiteral(".tiff"));
    if ((!eightBit && !sixteenBit) || !rgb48 || width <= 0 || height <= 0) return;
    const BitmapPtr master = LoadMaster(masterPath);

    BitmapPtr bitmap(eightBit ? AllocateBitmap(FIT_BITMAP, width, height, 32)
                              : AllocateBitmap(FIT_RGBA16, width, height, 64));
    if (!bitmap) {
        HDRProgressThread::PostMessage(SaveStep, Tr("Nicht genug Arbeitsspeicher zum Speichern verfügbar."), 2);
        return;
    }
    for (int y = 0; y < height; ++y) {
        // FreeImage counts scan lines from the bottom.
        BYTE* line = FreeImage_GetScanLine(bitmap.get(), height - 1 - y);
        for (int x = 0; x < width; ++x) {
            // Index into the top-down source; rgb48 has three values per pixel.
            const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
            const quint16* rgb = rgb48 + i * 3u;
            const quint16 alpha = index == 0 ? quint16(65535) : ClampedWeight(weight, weightOffset, i);
            if (eightBit) {
                BYTE* pixel = line + std::size_t(x) * 4u;
                // Keeps the high byte: 0x1234 becomes 0x12.
                pixel[FI_RGBA_RED] = BYTE(rgb[0] >> 8);
                pixel[FI_RGBA_GREEN] = BYTE(rgb[1] >> 8);
                pixel[FI_RGBA_BLUE] = BYTE(rgb[2] >> 8);
                pixel[FI_RGBA_ALPHA] = BYTE(alpha >> 8);
            } else {
                FIRGBA16* pixel = reinterpret_cast<FIRGBA16*>(line) + x;
                pixel->red = rgb[0];
                pixel->green = rgb[1];
                pixel->blue = rgb[2];
                pixel->alpha = alpha;
            }
        }
    }
    // The metadata comes from the master file only when it loaded.
    if (master) CResultWriter::CopyResultMetadata(master.get(), bitmap.get());
    // Through a temporary file, so a failed save keeps an earlier file of that name.
    if (!SaveBitmapReplacing(FIF_TIFF, bitmap.get(), path, TIFF_LZW))
        HDRProgressThread::PostMessage(SaveStep,
                                       Tr("Dateifehler:") + QStringLiteral(" ") + path + QStringLiteral(" ") +
                                           Tr("konnte nicht erstellt werden"),
                                       2);
}

// ---- Depth map and mask -----------------------------------------------------------------------------------

void CResultExports::SaveDepthMapImage()
{
    // Logs and returns when the current series has no depth map or a zero size.
    const CExposureSeries* series = CExposureSeries::GetCurrent();
    const unsigned short* map = series ? series->GetDepthMap() : nullptr;
    const int width = series ? series->GetDepthMapWidth() : 0;
    const int height = series ? series->GetDepthMapHeight() : 0;
    if (!map || width <= 0 || height <= 0) {
        LogPrintf("SaveDepthMapImage: no depth map\n");
        return;
    }
    // QT_TRANSLATE_NOOP only marks the strings; they are translated when used in SaveGreyImage.
    static const GreyKind kind{"_depthmap", QT_TRANSLATE_NOOP("HDRMainWindow", "Tiefenkarte speichern"),
                               QT_TRANSLATE_NOOP("HDRMainWindow", "Tiefenkarte wird gespeichert"), false};
    // The depth map is laid out with three values per pixel; only the second (green) one is saved.
    SaveGreyImage(kind, width, height, [map](std::size_t i) { return quint16(map[i * 3u + 1u]); });
}

// The mask holds one value per pixel, and its dialog starts at the source path when one is set.
void CResultExports::SaveMaskImage(int width, int height, const quint16* mask)
{
    if (!mask || width < 1 || height < 1) return;
    static const GreyKind kind{"_mask", QT_TRANSLATE_NOOP("HDRMainWindow", "Maske speichern"),
                               QT_TRANSLATE_NOOP("HDRMainWindow", "Maske wird gespeichert"), true};
    SaveGreyImage(kind, width, height, [mask](std::size_t i) { return mask[i]; });
}
