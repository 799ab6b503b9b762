#pragma once

// The selective painter's square picture button: it shows a texture slot of the engine, a 16-bit image held
// elsewhere, or, with nothing to show, no icon or a grey checkerboard. It renders its icon itself at its icon
// size whenever it gets content or changes size; the opacity it is painted with lets the texture page dim it.

#include "gui/opacity_widgets.h"
#include "helper/image_buffer.h"

#include <QSize>

// What a thumbnail shows: a texture slot (index >= 0) or an image (not owned), with the selection and the
// filled flag (the slot holds a texture file) the texture page reads.
struct SSePa_TextureRef
{
    bool bSelected = false;
    bool bFilled = false;
    int iTextureIdx = -1;
    Helper::SImageView image;

    // The view's image when it is valid, else nothing.
    static SSePa_TextureRef FromImageView(const Helper::SImageView& view);
    // A texture slot with its flags when index >= 0, else nothing.
    static SSePa_TextureRef FromTexture(int index, bool selected, bool filled);
};

class CSePa_Thumbnail : public GUI::COpacityPushButton
{
    Q_OBJECT

public:
    // What the icon shows; 0 means nothing rendered yet.
    enum EMode { eNone = 0, eNoIcon = 1, eCheckerboard = 2, eImage = 3, eTexture = 4 };

    // checkerPattern: the empty thumbnail shows the checkerboard instead of no icon.
    CSePa_Thumbnail(bool checkerPattern, QWidget* parent);
    ~CSePa_Thumbnail() override;

    // A fixed size of at least 20 x 20 and an icon 10 pixels smaller each way; nothing for an empty size,
    // nothing rendered again when the size is the present one.
    void SetSize(const QSize& size);
    // A valid image is copied with its flags and drawn; anything else empties the thumbnail.
    void SetImage(const SSePa_TextureRef& ref);
    // A slot index >= 0 is copied with its flags and drawn; a negative one empties the thumbnail.
    void SetTexture(const SSePa_TextureRef& ref);
    // Renders the wanted icon when it is not the one rendered last. A step that cannot draw (an icon under
    // 10 pixels, an invalid image, an empty slot) still counts as rendered, so the old icon stays until
    // size or content change.
    void UpdateIcon();

    // The checkerboard icon (8 cells along the longer side, at least 16 pixels each) for an icon of at
    // least 10 x 10; returns the icon's height.
    int RenderDefaultIcon();
    void RenderImageIcon();
    void RenderTextureIcon();

    const SSePa_TextureRef& Ref() const { return m_Ref; }
    bool IsSelected() const { return m_Ref.bSelected; }
    bool IsFilled() const { return m_Ref.bFilled; }
    int TextureIndex() const { return m_Ref.iTextureIdx; }
    int RenderedMode() const { return m_iRenderedMode; }
    int WantedMode() const { return m_iWantedMode; }

    // The scratch buffers every thumbnail renders through; they grow to the largest icon and are freed by
    // each thumbnail's destructor.
    static const Helper::CRGB48Buffer& ScratchRGB48();
    static const Helper::CARGB32Buffer& ScratchARGB32();

private:
    void GoEmpty();
    void SetIconImage(const QImage& image);

    SSePa_TextureRef m_Ref;
    bool m_bCheckerPattern = false;
    int m_iRenderedMode = eNone;
    int m_iWantedMode = eNone;
};
