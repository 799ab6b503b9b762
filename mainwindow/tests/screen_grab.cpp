// screen_grab <file.png>: writes a grab of the whole screen of $DISPLAY as a PNG. Exit 0 on success.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: screen_grab <file.png>\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1;
    const QPixmap grab = screen->grabWindow(0);
    return !grab.isNull() && grab.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
