/*
 * Renders the icon of a selective-painter thumbnail and keeps it in step with the thumbnail's size
 * and content. SetSize, SetImage and SetTexture record what is wanted and clear the rendered mode.
 * UpdateIcon then calls one render method, which draws into scratch buffers shared by all
 * thumbnails and hands a QImage to SetIconImage, which copies it. Each destructor frees those
 * shared buffers, and each render calls Create on them again before use.
 */
#include "sepa_thumbnail.h"

#include "display_conversion.h"
#include "resampling.h"
#include "render/scaled_views.h"

#include "common/gui_pixmap.h"
#include "common/main_window_services.h"
#include "helper/maths.h"
#include "helper/painting.h"

#include <QImage>

namespace {

// The smallest fixed side of a thumbnail. The icon is kIconBorder pixels smaller each way, and no
// icon is rendered below kSmallestIcon on either side.
constexpr int kMinimumSide = 20;
constexpr int kIconBorder = 10;
constexpr int kSmallestIcon = 10;
constexpr int kCheckerCells = 8;
// The colour of the innermost of the three selection rings.
constexpr QRgb kFrameInner = 0xFF2E2E2Eu;

// One pair of scratch buffers for every thumbnail: 64 texture thumbnails and the mask panel's share two
// buffers of the largest icon instead of holding one each.
struct SScratch
{
    Helper::CRGB48Buffer rgb48;
    Helper::CARGB32Buffer argb32;
};

SScratch& Scratch()
{
    // A function-local static, built on first use and shared by every thumbnail.
    static SScratch scratch;
    return scratch;
}

// The outline of the rectangle inset by inset pixels, written straight into the icon words.
void DrawRing(quint32* words, int width, int height, int inset, QRgb colour)
{
    // Example: a 90 x 90 icon with inset 2 draws rows 2 and 87 and columns 2 and 87.
    const int left = inset, top = inset, right = width - 1 - inset, bottom = height - 1 - inset;
    // An inset that leaves no rectangle draws nothing.
    if (right < left || bottom < top) return;
    for (int x = left; x <= right; ++x) {
        words[std::size_t(top) * std::size_t(width) + std::size_t(x)] = colour;
        words[std::size_t(bottom) * std::size_t(width) + std::size_t(x)] = colour;
    }
    for (int y = top; y <= bottom; ++y) {
        words[std::size_t(y) * std::size_t(width) + std::size_t(left)] = colour;
        words[std::size_t(y) * std::size_t(width) + std::size_t(right)] = colour;
    }
}

}  // namespace

SSePa_TextureRef SSePa_TextureRef::FromImageView(const Helper::SImageView& view)
{
    SSePa_TextureRef ref;
    // An invalid view leaves the image at its default, so SetImage treats the ref as empty.
    if (view.IsValid()) ref.image = view;
    return ref;
}

SSePa_TextureRef SSePa_TextureRef::FromTexture(int index, bool selected, bool filled)
{
    SSePa_TextureRef ref;
    // A negative index keeps every field at its default (-1, unselected, unfilled).
    if (index >= 0) {
        ref.iTextureIdx = index;
        ref.bSelected = selected;
        ref.bFilled = filled;
    }
    return ref;
}

CSePa_Thumbnail::CSePa_Thumbnail(bool checkerPattern, QWidget* parent)
    : GUI::COpacityPushButton(parent), m_bCheckerPattern(checkerPattern)
{
    // Starts at the 20 x 20 minimum, so the icon is 10 x 10 from the beginning.
    SetSize(QSize(kMinimumSide, kMinimumSide));
}

CSePa_Thumbnail::~CSePa_Thumbnail()
{
    // The shared buffers are released whenever any thumbnail is destroyed; the render methods call
    // Create on them before each use.
    Scratch().rgb48.Destroy();
    Scratch().argb32.Destroy();
}

const Helper::CRGB48Buffer& CSePa_Thumbnail::ScratchRGB48() { return Scratch().rgb48; }
const Helper::CARGB32Buffer& CSePa_Thumbnail::ScratchARGB32() { return Scratch().argb32; }

void CSePa_Thumbnail::SetSize(const QSize& size)
{
    // An empty or negative size is ignored entirely.
    if (size.width() <= 0 || size.height() <= 0) return;
    // Example: 100 x 60 gives a fixed 100 x 60 and a 90 x 50 icon, while 15 x 15 is raised to 20 x
    // 20 with a 10 x 10 icon.
    const QSize wanted = Helper::MaxPoint(size, QSize(kMinimumSide, kMinimumSide));
    // The fixed size is compared, not size(): a new button's geometry is Qt's default until it is laid out.
    if (wanted == minimumSize() && wanted == maximumSize()) return;
    setFixedSize(wanted);
    setIconSize(wanted - QSize(kIconBorder, kIconBorder));
    // Clearing the rendered mode makes UpdateIcon redraw at the new icon size even though the
    // content is unchanged.
    m_iRenderedMode = eNone;
    UpdateIcon();
}

void CSePa_Thumbnail::GoEmpty()
{
    m_Ref = SSePa_TextureRef();
    // Only the wanted mode changes here; the caller's UpdateIcon then switches the icon if it
    // differs from what is shown.
    m_iWantedMode = m_bCheckerPattern ? eCheckerboard : eNoIcon;
}

void CSePa_Thumbnail::SetImage(const SSePa_TextureRef& ref)
{
    if (ref.image.IsValid()) {
        m_Ref = ref;
        // Forces a redraw even when an image was rendered last, since this may be a different
        // image.
        m_iRenderedMode = eNone;
        m_iWantedMode = eImage;
    } else {
        GoEmpty();
    }
    UpdateIcon();
}

void CSePa_Thumbnail::SetTexture(const SSePa_TextureRef& ref)
{
    if (ref.iTextureIdx >= 0) {
        m_Ref = ref;
        m_iRenderedMode = eNone;
        m_iWantedMode = eTexture;
    } else {
        GoEmpty();
    }
    UpdateIcon();
}

void CSePa_Thumbnail::UpdateIcon()
{
    if (m_iWantedMode == m_iRenderedMode) return;
    switch (m_iWantedMode) {
    case eNoIcon:
        // Clears only an existing icon, so an empty thumbnail gets no needless setIcon.
        if (!icon().isNull()) setIcon(QIcon());
        break;
    case eCheckerboard: RenderDefaultIcon(); break;
    case eImage: RenderImageIcon(); break;
    case eTexture: RenderTextureIcon(); break;
    default: break;
    }
    m_iRenderedMode = m_iWantedMode;
}

void CSePa_Thumbnail::SetIconImage(const QImage& image)
{
    // The image may sit on the shared scratch buffer: the pixmap is a copy made before the buffer is reused.
    const QImage own = image.copy();
    // Without a main window, the pixmap is made directly on the GUI thread.
    MainWindowServices* window = MainWindowServices::instance();
    setIcon(QIcon(window ? window->CreatePixmapThreadSafe(own) : CreatePixmapOnGuiThread(own)));
}

int CSePa_Thumbnail::RenderDefaultIcon()
{
    const QSize size = iconSize();
    // Below 10 pixels either way nothing is drawn, but the height is still returned.
    if (size.width() >= kSmallestIcon && size.height() >= kSmallestIcon) {
        QImage image(size, QImage::Format_ARGB32);
        if (Helper::DrawCheckerboard(&image, kCheckerCells, QColor(88, 88, 88), QColor(168, 168, 168)))
            SetIconImage(image);
    }
    return size.height();
}

void CSePa_Thumbnail::RenderImageIcon()
{
    const QSize size = iconSize();
    if (size.width() < kSmallestIcon || size.height() < kSmallestIcon || !m_Ref.image.IsValid()) return;
    const Helper::SImageView& view = m_Ref.image;
    // The target keeps the image's aspect inside the icon size, so it may be narrower or shorter
    // than the icon.
    const QSize target = Helper::ToSize(Helper::FitToAspect(QSizeF(size), QSizeF(view.m_iWidth, view.m_iHeight)), true);
    if (target.width() < 1 || target.height() < 1) return;
    SScratch& scratch = Scratch();
    // Both buffers are sized to the target before the scaling writes into them.
    scratch.rgb48.Create(target);
    scratch.argb32.Create(target);
    const float tw = float(target.width()), th = float(target.height());
    const float sw = float(view.m_iWidth), sh = float(view.m_iHeight);
    // Scales the whole source into the 16-bit scratch buffer; a non-zero result leaves the
    // previous icon in place.
    if (MP_MT_ScaleRGB48(tw, th, tw, sw, sh, 0.0f, 0.0f, sw, sh, view.m_pData, scratch.rgb48.Data()) != 0) return;
    MP_MT_ConvertRGB48toARGB8888(target.width(), target.height(), scratch.rgb48.Data(), scratch.argb32.Data());
    // The QImage only wraps the scratch words, four bytes per pixel with no row padding;
    // SetIconImage copies them before the buffers are reused.
    const QImage image(reinterpret_cast<const uchar*>(scratch.argb32.Data()), target.width(), target.height(),
                       target.width() * 4, QImage::Format_ARGB32);
    SetIconImage(image);
}

void CSePa_Thumbnail::RenderTextureIcon()
{
    const QSize size = iconSize();
    if (size.width() < kSmallestIcon || size.height() < kSmallestIcon || m_Ref.iTextureIdx < 0) return;
    SScratch& scratch = Scratch();
    // A texture fills the whole icon size instead of being fitted to an aspect.
    scratch.argb32.Create(size);
    quint32* words = scratch.argb32.Data();
    // Any result other than 1 keeps the previous icon.
    if (MP_UI_DrawTextureThumbnail(size.width(), size.height(), words, m_Ref.iTextureIdx) != 1) return;
    if (m_Ref.bSelected) {
        if (MainWindowServices* window = MainWindowServices::instance()) {
            bool ok = false;
            // The style value is read as hex, and a value that does not parse draws no frame.
            const uint colour = window->getStyleSheet(QStringLiteral("STYLE_SELECTCOLOR")).trimmed().toUInt(&ok, 16);
            if (ok) {
                // The alpha is forced opaque over the low 24 bits; for example, the value 3a7bd5
                // becomes 0xFF3A7BD5.
                const QRgb frame = 0xFF000000u | (colour & 0xFFFFFFu);
                // Two outer rings in the selection colour and a third in kFrameInner just inside
                // them.
                DrawRing(words, size.width(), size.height(), 0, frame);
                DrawRing(words, size.width(), size.height(), 1, frame);
                DrawRing(words, size.width(), size.height(), 2, kFrameInner);
            }
        }
    }
    const QImage image(reinterpret_cast<const uchar*>(words), size.width(), size.height(), size.width() * 4,
                       QImage::Format_ARGB32);
    SetIconImage(image);
}
