#pragma once

// Pixmaps belong to the GUI thread. This hands an image over to it from any thread.

#include <QImage>
#include <QPixmap>

// The image as a pixmap made on the GUI thread: directly when called there; from any other thread through
// a blocking queued call to the application object (which lives on the GUI thread), so the caller waits
// until the GUI thread's event loop has made the pixmap. A null pixmap without a GUI application.
//
// Never call it from a pool task the GUI thread is waiting for, nor while holding a lock the GUI thread
// may take: the GUI thread would then wait for itself.
QPixmap CreatePixmapOnGuiThread(const QImage& image);
