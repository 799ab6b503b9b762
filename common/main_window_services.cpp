#include "main_window_services.h"

#include <algorithm>

#include "gui_pixmap.h"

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
    const bool pipette = kind == 4;
    const QPixmap image(pipette ? QStringLiteral(":/cursor/Cursor_Pipette.png") : QStringLiteral(":/cursor/Cursor_Cross.png"));
    if (image.isNull()) return QCursor(Qt::CrossCursor);
    return pipette ? QCursor(image, 0, 29) : QCursor(image, 16, 15);
}

void MainWindowServices::hdrDockCurrentParameters(float* block) const
{
    // The operator dock's block: 11 rows of 256 parameters.
    if (block) std::fill(block, block + 11 * 256, 0.0f);
}
