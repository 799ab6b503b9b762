/*
 * Builds the radar bar of the selective painter: a collapsible section holding the radar preview,
 * a 1:1 zoom button and a zoom slider, all wired to the owner's image view. Update is the refresh
 * entry point. It rebuilds the radar picture only when its flags ask for it, mirrors the view's
 * zoom into the slider and the button, and disables the whole bar while the centre shows another
 * page or a perspective pick is armed. RestoreRadarState resets the radar and opens or collapses
 * the section from the main window's stored state.
 */
#include "sepa_main_controls.h"

#include "../sepa_host.h"
#include "sepa_image.h"
#include "sepa_radar.h"

#include "common/main_window_services.h"
#include "display_conversion.h"
#include "gui/hdr_collapsible.h"
#include "gui/push_buttons.h"
#include "gui/slider.h"
#include "gui/style_sheet.h"
#include "helper/image_buffer.h"
#include "helper/maths.h"
#include "resampling.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace {

// The Update flag bit that asks for a new radar picture.
constexpr quint32 kFlagRadar = 2;

// A 6-pixel transparent gap between rows of the section.
QWidget* Spacer(QWidget* parent, HDRCollapsible* group)
{
    auto* spacer = new QWidget(parent);
    spacer->setFixedHeight(6);
    spacer->setAttribute(Qt::WA_TranslucentBackground);
    group->AddHiddenWidget(spacer);
    return spacer;
}

QHBoxLayout* Row()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

}  // namespace

CSePa_MainControls::CSePa_MainControls(ISePa_Host* owner, QWidget* parent)
    : CSePa_ControlBase<GUI::CGlobalSectionFrame>(owner, parent)
{
    m_pCollapsible = new HDRCollapsible(this);
    m_pCollapsible->SetTitle(tr("Selective Painter Window Radar Collapsible Title"));
    m_pCollapsible->setStyleSheet(QStringLiteral("padding-top: 0px; "));
    m_pCollapsible->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window Radar Collapsible")));
    BarLayout()->addWidget(m_pCollapsible);

    QHBoxLayout* top = Row();
    top->addWidget(Spacer(m_pCollapsible, m_pCollapsible));
    m_pCollapsible->AddLayout(top, false);

    QHBoxLayout* radarRow = Row();
    m_pRadar = new CSePa_Radar(parent ? parent : this);
    m_pRadar->setFixedSize(270, 202);
    radarRow->addWidget(m_pRadar, 4);
    m_pCollapsible->AddHiddenWidget(m_pRadar);
    m_pCollapsible->AddLayout(radarRow, false);

    QHBoxLayout* gap = Row();
    gap->addWidget(Spacer(m_pCollapsible, m_pCollapsible));
    m_pCollapsible->AddLayout(gap, false);

    QHBoxLayout* zoomRow = Row();
    zoomRow->addSpacing(2);
    auto* button = new GUI::CPushButton(m_pCollapsible, false);
    button->setFixedSize(26, 26);
    button->setIcon(QIcon::fromTheme(QStringLiteral("SP_1zu1"), QIcon(QStringLiteral(":/icons/silk/16x16/SP_1zu1.png"))));
    button->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window 1-Zu-1 Zoom")));
    zoomRow->addWidget(button, 0, Qt::AlignLeft);
    m_pCollapsible->AddHiddenWidget(button);
    m_pZoom1To1 = button;
    m_pZoomSlider = new GUI::CSlider(m_pCollapsible, tr("Zoom"), QStringLiteral("-"), QStringLiteral("+"));
    m_pZoomSlider->SetGrooveGradient(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    m_pZoomSlider->setFixedWidth(228);
    m_pZoomSlider->SetDefaultFromFactor(0.0f);
    m_pZoomSlider->SetTracking(true);
    m_pZoomSlider->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window Zoom")));
    zoomRow->addWidget(m_pZoomSlider, 1, Qt::AlignRight);
    m_pCollapsible->AddHiddenWidget(m_pZoomSlider);
    zoomRow->addSpacing(2);
    m_pCollapsible->AddLayout(zoomRow, false);

    // The 1:1 button is wired only if the owner already has an image view at this point; the
    // slider goes through OnZoom, which looks the view up on every change.
    if (CSePa_Image* view = owner ? owner->ImageView() : nullptr)
        connect(m_pZoom1To1, &QPushButton::pressed, view, &CSePa_Image::OnZoom1To1);
    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MainControls::OnZoom);
}

void CSePa_MainControls::OnZoom()
{
    if (CSePa_Image* view = Owner() ? Owner()->ImageView() : nullptr) view->SetZoomFromFactor(m_pZoomSlider->GetFactor());
}

void CSePa_MainControls::Update(quint32 flags)
{
    // Without the radar flag the existing pixmap is only repainted.
    if (flags & kFlagRadar) UpdateRadarImage();
    m_pRadar->update();
    ISePa_Host* owner = Owner();
    if (CSePa_Image* view = owner ? owner->ImageView() : nullptr) {
        m_pZoomSlider->SetFactor(view->GetZoomFactor(), true);
        // The 1:1 button is disabled while the zoom already equals the 1:1 zoom.
        m_pZoom1To1->setEnabled(!Helper::FloatEqual(view->Zoom(), view->GetZoom1To1(1.0f)));
    }
    // Enabled with no owner, or with the image page shown and no pick armed; opening the selector
    // or the colour wheel therefore disables the bar at the next update.
    setEnabled(!owner || (owner->CentralPage() == 0 && owner->PerspectivePickMode() == 0));
}

void CSePa_MainControls::UpdateRadarImage()
{
    MainWindowServices* window = MainWindowServices::instance();
    if (!window) return;
    int width = 0, height = 0;
    const unsigned short* preview = window->getPreviewImage(&width, &height);
    const QRect contents = m_pRadar->GetContentsRect();
    // Any missing input returns early and keeps the previous radar picture.
    if (!preview || width <= 0 || height <= 0 || !contents.isValid()) return;
    const QSize target = Helper::FitToAspect(contents.size(), QSize(width, height));
    // An empty fitted size also keeps the previous picture.
    if (target.isEmpty()) return;
    // Both buffers live only until the pixmap is made.
    Helper::CRGB48Buffer scaled;
    Helper::CARGB32Buffer pixels;
    scaled.Create(target);
    pixels.Create(target);
    // A non-zero result returns before conversion, leaving the previous picture.
    if (MP_MT_ScaleRGB48(float(target.width()), float(target.height()), float(target.width()), float(width),
                         float(height), 0.0f, 0.0f, float(width), float(height), preview, scaled.Data()) != 0)
        return;
    MP_MT_ConvertRGB48toARGB8888(target.width(), target.height(), scaled.Data(), pixels.Data());
    // The image wraps the ARGB pixels without copying, with 4 bytes per pixel in each row.
    const QImage image(reinterpret_cast<const uchar*>(pixels.Data()), target.width(), target.height(),
                       qsizetype(target.width()) * 4, QImage::Format_ARGB32);
    m_pRadar->setPixmap(window->CreatePixmapThreadSafe(image));
}

void CSePa_MainControls::RestoreRadarState()
{
    m_pRadar->clear();
    m_pRadar->Reset();
    const QString key = QStringLiteral("SelectivePainter/Radar");
    MainWindowServices* window = MainWindowServices::instance();
    // The store keeps "collapsed"; nothing stored opens the section.
    const bool open = !window || !window->hasCollapsibleState(key) || !window->loadCollapsibleState(key);
    m_pCollapsible->SetExpanded(open);
}
