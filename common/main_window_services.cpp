/*
 * Holds the process-wide pointer to the installed main-window services and supplies the
 * interface's out-of-line default behaviours. setInstance publishes the pointer with release
 * ordering and instance reads it with acquire ordering, so a thread that sees the pointer also
 * sees what was written before it was installed. The defaults cover pixmap creation, picking
 * cursors from resource images, a zeroed parameter block, the file-dialog filter texts and a
 * logged add-on import.
 */
#include "main_window_services.h"

#include <algorithm>

#include "gui_pixmap.h"
#include "log.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {
std::atomic<MainWindowServices*> g_mainWindowServices{nullptr};
}

MainWindowServices::~MainWindowServices() = default;

MainWindowServices* MainWindowServices::instance()
{
    return g_mainWindowServices.load(std::memory_order_acquire);
}

void MainWindowServices::setInstance(MainWindowServices* services)
{
    g_mainWindowServices.store(services, std::memory_order_release);
}

QPixmap MainWindowServices::CreatePixmapThreadSafe(const QImage& image)
{
    return CreatePixmapOnGuiThread(image);
}

QCursor MainWindowServices::pickCursor(int kind) const
{
    // Only kind 4 selects the pipette; any other kind, for example 0 or 7, gets the cross image.
    const bool pipette = kind == 4;
    const QPixmap image(pipette ? QStringLiteral(":/cursor/Cursor_Pipette.png") : QStringLiteral(":/cursor/Cursor_Cross.png"));
    if (image.isNull()) return QCursor(Qt::CrossCursor);
    return pipette ? QCursor(image, 0, 29) : QCursor(image, 16, 15);
}

// A null block is skipped; otherwise the caller must supply 11 * 256 = 2816 floats, all of which
// are zeroed.
void MainWindowServices::hdrDockCurrentParameters(float* block) const
{
    // The operator dock's block: 11 rows of 256 parameters.
    if (block) std::fill(block, block + 11 * 256, 0.0f);
}

QString MainWindowServices::openImageFilterText()
{
    static const char* const kImageFilters[] = {
        "JPEG (*.jpeg *.jpg *.jp2 *.jif)", "TIFF (*.tif *.tiff *.tif32)", "Jpeg-XR (*.jxr *.hdp *.wdp)",
        "BMP (*.bmp)", "PNG (*.png)", "PSD (*.psd)", "PCX (*.pcx)", "TARGA (*.tga)", "Open EXR (*.exr)",
        "Radiance RGBE (*.hdr)", "Portable Floatmap (*.pfm)", "Digital Negative (*.dng)", "Canon RAW (*.cr2 *.crw)",
        "Fuji RAW (*.raf)", "Hasselblad RAW (*.fff *.3fr)", "Leica RAW (*.rwl)", "Kodak RAW (*.kdc *.dcr)",
        "Mamiya Leaf RAW (*.iiq)", "Minolta RAW (*.mrw)", "Nikon RAW (*.nef *.nrw *.nrf)", "Olympus RAW (*.orf)",
        "Panasonic RAW (*.rw2 *.raw *.rwl)", "Pentax RAW (*.pef)", "Sigma RAW (*.x3f)", "Samsung RAW (*.srw)",
        "Sony RAW (*.sr2 *.srf *.arw)", "Photo CD (*.pcd)", "Portable Pixmap (*.ppm)",
        "others (*.koa *.iff *.lbm *.pict *.pct *.pic *.sgi)"};
    QString filter = QCoreApplication::translate("HDRMainWindow", "Alle Dateien") + QStringLiteral(" (*.*)");
    // Qt filter lists separate entries with ";;", giving "Alle Dateien (*.*);;JPEG (...);;TIFF
    // (...)", with the all-files entry first.
    for (const char* entry : kImageFilters) filter += QStringLiteral(";;") + QLatin1String(entry);
    return filter;
}

QString MainWindowServices::saveImageFilterText()
{
    return QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png);;"
                          "PPM 16-Bit (*.ppm);;Jpeg 16-Bit (*.jp2)");
}

void MainWindowServices::importAddon(const QString& path)
{
    // The path is converted to UTF-8 so the %s format gets a byte string.
    LogPrintf("importAddon: no add-on import available, nothing imported: %s\n", path.toUtf8().constData());
}
