#pragma once

// One cell of the texture page: the slot's picture with five hover buttons over it. Resting on the cell
// brings up the "additional" button; pressing it opens load, save and delete (delete only for a slot that
// holds a texture file) and a button to close them again. A click anywhere else on the cell is its own
// click, which chooses the texture.

#include "sepa_thumbnail.h"
#include "sepa_thumbnail_button.h"

#include <array>
#include <memory>

class CSePa_TextureThumbnail : public CSePa_Thumbnail
{
    Q_OBJECT

public:
    // Without a parent: the grid layout adopts it.
    CSePa_TextureThumbnail();
    ~CSePa_TextureThumbnail() override;

    // Shows every button (the delayed ones after their delay) or hides them all.
    void SetButtonsVisible(bool visible);
    // Places the buttons in the icon's corners at a side that follows the icon size.
    void LayoutButtons();
    // The load, save and delete buttons are open while the close button is shown or about to be.
    bool AdditionalButtonsOpen() const;

    CSePa_ThumbnailButton* Button(int index) const;

signals:
    void SigLoad();
    void SigSave();
    void SigDelete();

public slots:
    void OnOpenPresssed();
    void OnClosePresssed();
    void OnLoadPresssed();
    void OnSavePressed();
    void OnDeletePresssed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::array<std::unique_ptr<CSePa_ThumbnailButton>, 5> m_Buttons;
};
