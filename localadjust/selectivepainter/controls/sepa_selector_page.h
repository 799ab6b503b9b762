#pragma once

// What the central controls ask of the texture selector on their second page: which texture is current, a
// refresh of its grid when the page opens, hiding every thumbnail's hover buttons, and a signal when the
// user is done. The selector implements it; tests hand the central controls a recording one.

#include <QWidget>

class ISePa_SelectorPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The engine slot (800..863) of the selected mask's texture, -1 for none.
    virtual void SetCurrentTexture(int slot) = 0;
    virtual int CurrentTexture() const = 0;
    virtual void UpdateThumbnails() = 0;
    virtual void HideThumbnailButtons() = 0;

signals:
    void SigClose();
};
