#pragma once

// QPixmap may only be made on the GUI thread. Code on any thread builds one of these from a QImage; the
// main window makes the pixmap on its thread (directly when already there, otherwise through its queued
// signal while the caller waits) and the result is in pixmap when the constructor or Create returns.
// Without a main window the pixmap is made here, which is only sound on the GUI thread.

#include <QImage>
#include <QPixmap>

class CreatePixmapThreadSafe
{
public:
    CreatePixmapThreadSafe() = default;
    explicit CreatePixmapThreadSafe(const QImage& image);
    // Runs a new request for image; the pixmap is replaced.
    void Create(const QImage& image);

    const QImage* image = nullptr;   // not owned
    QPixmap pixmap;
};
