#pragma once

// Small pieces the image tool windows (sequence player, before/after window, panorama viewer) build alike.

#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QSize>
#include <QString>

// The primary screen's size; 1920 x 1080 without a screen, the size the windows' layouts were made for.
inline QSize PrimaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1920, 1080);
}

// A fixed-size button with a theme icon and a finished tool tip, unchecked.
inline QPushButton* MakeToolButton(QWidget* parent, const char* icon, const QString& toolTip, QSize size,
                                   bool checkable)
{
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    button->setToolTip(toolTip);
    button->setFixedSize(size);
    button->setCheckable(checkable);
    return button;
}
