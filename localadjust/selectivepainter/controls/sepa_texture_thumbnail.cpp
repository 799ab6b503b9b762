/*
 * Adds five overlay buttons to a slot thumbnail: open, close, load, save and delete. The thumbnail
 * passes its own mouse events to the buttons and reads their state. A press on a hovered button is
 * kept from the thumbnail, so it never becomes a cell selection, and presses on load, save and
 * delete are emitted again as SigLoad, SigSave and SigDelete for the selector. The open button
 * hides itself and shows every button from close onward, and close reverses this. Leaving the cell
 * hides all of them unless the extra buttons are open or about to open.
 */
#include "sepa_texture_thumbnail.h"

#include "sepa_thumbnail_layout.h"

#include "common/log.h"

#include <QMouseEvent>
#include <QPainter>

using namespace SePa;

namespace {

struct SOverlayLook
{
    // Passed to each button's constructor; only the open and close entries set it.
    bool delayed;
    const char* icon;
};

// Indexed by the same i as the tips array in the constructor, so this table, the tips and the
// eOverlay enumerators must stay in the same order.
const SOverlayLook kOverlays[eOverlayCount] = {
    {true, "SP_texture_additional"}, {true, "SP_texture_hide"}, {false, "SP_texture_Load"},
    {false, "SP_texture_Save"},      {false, "SP_texture_Delete"},
};

}  // namespace

CSePa_TextureThumbnail::CSePa_TextureThumbnail() : CSePa_Thumbnail(false, nullptr)
{
    setMouseTracking(true);
    const QString tips[eOverlayCount] = {
        tr("tooltip Selective Painter Window Texture Open Additional"),
        tr("tooltip Selective Painter Window Texture Close Additional"),
        tr("tooltip Selective Painter Window Texture Load"),
        tr("tooltip Selective Painter Window Texture Save"),
        tr("tooltip Selective Painter Window Texture Delete"),
    };
    for (int i = 0; i < eOverlayCount; ++i) {
        // The unique_ptr array owns the buttons, and they are released with the thumbnail.
        m_Buttons[std::size_t(i)] = std::make_unique<CSePa_ThumbnailButton>(this, kOverlays[i].delayed);
        m_Buttons[std::size_t(i)]->SetIcon(QIcon::fromTheme(QString::fromLatin1(kOverlays[i].icon)));
        m_Buttons[std::size_t(i)]->SetToolTip(RichToolTip(tips[i]));
    }
    connect(Button(eOverlayOpen), &CSePa_ThumbnailButton::SigPressed, this, &CSePa_TextureThumbnail::OnOpenPresssed);
    connect(Button(eOverlayClose), &CSePa_ThumbnailButton::SigPressed, this, &CSePa_TextureThumbnail::OnClosePresssed);
    connect(Button(eOverlayLoad), &CSePa_ThumbnailButton::SigPressed, this, &CSePa_TextureThumbnail::OnLoadPresssed);
    connect(Button(eOverlaySave), &CSePa_ThumbnailButton::SigPressed, this, &CSePa_TextureThumbnail::OnSavePressed);
    connect(Button(eOverlayDelete), &CSePa_ThumbnailButton::SigPressed, this, &CSePa_TextureThumbnail::OnDeletePresssed);
}

CSePa_TextureThumbnail::~CSePa_TextureThumbnail() = default;

CSePa_ThumbnailButton* CSePa_TextureThumbnail::Button(int index) const
{
    // An index outside the enumerators yields nullptr.
    return index >= 0 && index < eOverlayCount ? m_Buttons[std::size_t(index)].get() : nullptr;
}

bool CSePa_TextureThumbnail::AdditionalButtonsOpen() const
{
    const CSePa_ThumbnailButton* close = Button(eOverlayClose);
    // The extra buttons also count as open while the close button's show timer runs, so a pending
    // delayed show is not undone by a move or a leave.
    return close->IsShown() || close->ShowTimer().isActive();
}

void CSePa_TextureThumbnail::SetButtonsVisible(bool visible)
{
    for (const auto& button : m_Buttons) {
        if (visible)
            button->Show();
        else
            button->Hide();
    }
}

void CSePa_TextureThumbnail::LayoutButtons()
{
    const QSize icon = iconSize();
    // Every button gets the same side, derived from the icon size, and OverlayOffset places each
    // one by its index.
    const int side = OverlaySide(icon);
    for (int i = 0; i < eOverlayCount; ++i) {
        m_Buttons[std::size_t(i)]->SetSize(side);
        m_Buttons[std::size_t(i)]->MoveTo(OverlayOffset(i, icon, side));
    }
}

void CSePa_TextureThumbnail::OnOpenPresssed()
{
    LogPrintf("CSePa_TextureThumbnail::OnOpenPresssed()\n");
    Button(eOverlayOpen)->Hide();
    for (int i = eOverlayClose; i < eOverlayCount; ++i) Button(i)->Show();
}

void CSePa_TextureThumbnail::OnClosePresssed()
{
    LogPrintf("CSePa_TextureThumbnail::OnClosePresssed()\n");
    Button(eOverlayOpen)->Show();
    for (int i = eOverlayClose; i < eOverlayCount; ++i) Button(i)->Hide();
}

void CSePa_TextureThumbnail::OnLoadPresssed()
{
    LogPrintf("CSePa_TextureThumbnail::OnLoadPresssed()\n");
    emit SigLoad();
}

void CSePa_TextureThumbnail::OnSavePressed()
{
    LogPrintf("CSePa_TextureThumbnail::OnSavePressed()\n");
    emit SigSave();
}

void CSePa_TextureThumbnail::OnDeletePresssed()
{
    LogPrintf("CSePa_TextureThumbnail::OnDeletePresssed()\n");
    emit SigDelete();
}

void CSePa_TextureThumbnail::mousePressEvent(QMouseEvent* event)
{
    // The event starts ignored, and only a matching button accepts it.
    event->ignore();
    const QPoint position = event->position().toPoint();
    for (const auto& button : m_Buttons) {
        // A button takes the press only if it is enabled, shown, inside the point and already
        // hovered, a state that MouseMove sets.
        if (button->IsEnabled() && button->IsShown() && button->State() == CSePa_ThumbnailButton::eHovered
            && button->ButtonRect().contains(position)) {
            button->SetState(CSePa_ThumbnailButton::ePressed);
            update(button->ButtonRect());
            event->accept();
            break;
        }
    }
    // A press taken by a button is not the thumbnail's: its release then chooses nothing.
    if (!event->isAccepted()) CSePa_Thumbnail::mousePressEvent(event);
}

void CSePa_TextureThumbnail::mouseReleaseEvent(QMouseEvent* event)
{
    // Every button sees the release before the base class handles it.
    for (const auto& button : m_Buttons) button->MouseRelease(event);
    CSePa_Thumbnail::mouseReleaseEvent(event);
}

void CSePa_TextureThumbnail::mouseMoveEvent(QMouseEvent* event)
{
    // While the extra buttons are closed, each move shows the open button and hides close, so
    // hovering a cell reveals its open button.
    if (!AdditionalButtonsOpen()) {
        Button(eOverlayOpen)->Show();
        Button(eOverlayClose)->Hide();
    }
    for (const auto& button : m_Buttons) button->MouseMove(event);
    CSePa_Thumbnail::mouseMoveEvent(event);
}

void CSePa_TextureThumbnail::leaveEvent(QEvent* event)
{
    if (!AdditionalButtonsOpen()) {
        for (const auto& button : m_Buttons) {
            button->Hide();
            if (button->IsEnabled()) button->Reset();
        }
    }
    CSePa_Thumbnail::leaveEvent(event);
}

void CSePa_TextureThumbnail::paintEvent(QPaintEvent* event)
{
    CSePa_Thumbnail::paintEvent(event);
    // Set on every paint, so delete follows the texture's filled state without a separate hook;
    // the buttons are then drawn over the picture.
    for (int i = 0; i < eOverlayCount; ++i) Button(i)->SetEnabled(i != eOverlayDelete || IsFilled());
    QPainter painter(this);
    for (const auto& button : m_Buttons) button->Paint(painter);
}

void CSePa_TextureThumbnail::resizeEvent(QResizeEvent* event)
{
    // Relaid on resize and on show, so the buttons follow the icon size set through SetSize.
    LayoutButtons();
    CSePa_Thumbnail::resizeEvent(event);
}

void CSePa_TextureThumbnail::showEvent(QShowEvent* event)
{
    LayoutButtons();
    CSePa_Thumbnail::showEvent(event);
}
