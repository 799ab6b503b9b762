/*
 * Makes a pixmap from an image on the GUI thread.
 */
#include "gui_pixmap.h"

#include "gui_thread_call.h"

#include <QGuiApplication>
#include <QThread>

QPixmap CreatePixmapOnGuiThread(const QImage& image)
{
    QGuiApplication* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return QPixmap();
    if (QThread::currentThread() == app->thread()) return QPixmap::fromImage(image);
    QPixmap pixmap;
    // The by-reference captures rely on the blocking wait; if the call is dropped undelivered, the
    // pixmap stays null.
    CallOnGuiThread([&pixmap, &image] { pixmap = QPixmap::fromImage(image); }, true);
    return pixmap;
}
