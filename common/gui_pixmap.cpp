#include "gui_pixmap.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>

QPixmap CreatePixmapOnGuiThread(const QImage& image)
{
    QGuiApplication* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return QPixmap();
    if (QThread::currentThread() == app->thread()) return QPixmap::fromImage(image);
    QPixmap pixmap;
    QMetaObject::invokeMethod(app, [&pixmap, &image] { pixmap = QPixmap::fromImage(image); },
                              Qt::BlockingQueuedConnection);
    return pixmap;
}
