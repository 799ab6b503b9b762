/*
 * Renders a comparison of two equally sized 16-bit images into a 32-bit ARGB buffer with
 * MP_UI_RenderCompare and shows the result as the label's pixmap. An owned CCompareSplit holds the
 * image rectangle inside the label and the dividing line. Mouse events go to the split only while
 * a picture and a rectangle exist, and each one emits SigUpdate so the owner can render again.
 * Painting draws the pixmap and then the split's overlay.
 */
#include "compare_label.h"

#include "compare_render.h"
#include "helper/maths.h"
#include "luminance_label.h"
#include "main_window_services.h"
#include "options_window_services.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

// Mouse tracking lets moves with no button held reach the split. The Ignored policies stop the
// pixmap size from driving the layout.
CCompareLabel::CCompareLabel(QWidget* parent) : GUI::CBaseLabel(parent), m_pSplit(std::make_unique<CCompareSplit>())
{
    setMouseTracking(true);
    setMinimumSize(100, 100);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

CCompareLabel::~CCompareLabel() = default;

bool CCompareLabel::HasValidPixmap() const
{
    // A null or zero-sized pixmap means nothing has been rendered yet.
    const QPixmap p = pixmap();
    return !p.isNull() && p.width() > 0 && p.height() > 0;
}

void CCompareLabel::Render(int mode, bool flip, bool grey, const CLuminanceLabel* luminance)
{
    MainWindowServices* services = MainWindowServices::instance();
    if (!services)
        return;
    // In the post-processing workspace the result before post-processing meets the processed preview;
    // elsewhere the series' second image meets the result.
    const bool postProcessing = services->isActionChecked(QStringLiteral("postProcessingAct"));
    int aw = 0, ah = 0, bw = 0, bh = 0;
    const unsigned short* a = nullptr;
    const unsigned short* b = nullptr;
    if (postProcessing) {
        a = services->getResultImage(&aw, &ah);
        b = services->getPreviewImage(&bw, &bh);
    } else {
        a = services->getResultImageSecond(&aw, &ah);
        b = services->getResultImage(&bw, &bh);
    }
    // Both images must exist, share one size and be non-empty. Otherwise the old picture and image
    // rectangle stay as they are.
    if (!a || !b || aw != bw || ah != bh || aw < 1 || ah < 1)
        return;

    const QRect contents = contentsRect();
    const int w = contents.width(), h = contents.height();
    float l = 0.0f, t = 0.0f, r = 0.0f, bo = 0.0f;
    // The fit gives the image edges as fractions of the contents. These are scaled, rounded and
    // clamped to pixels. Example: w = 200 and l = 0.1 give a left edge of 20.
    if (MP_UI_CalcFitRect(w, h, aw, ah, &l, &t, &r, &bo) != 1)
        return;
    m_pSplit->SetImageRect(Helper::Clamp(Helper::RoundToInt(float(w) * l), 0, w),
                           Helper::Clamp(Helper::RoundToInt(float(h) * t), 0, h),
                           Helper::Clamp(Helper::RoundToInt(float(w) * r), 0, w),
                           Helper::Clamp(Helper::RoundToInt(float(h) * bo), 0, h));

    // The buffer holds one 32-bit pixel per contents pixel, which matches the ARGB32 image with a
    // stride of 4 * w bytes below.
    m_Buffer.tCreate(quint32(w) * quint32(h));
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    m_pSplit->RelativeEndpoints(&x1, &y1, &x2, &y2);
    // Without a luminance label, the default marker positions are used.
    const float m0 = luminance ? luminance->MarkerPosition(0) : SLuminanceMarker::kDefaults[0];
    const float m1 = luminance ? luminance->MarkerPosition(1) : SLuminanceMarker::kDefaults[1];
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    const bool viewGamma = options && options->viewGammaOption();
    // The processed preview already carries its display look: it never gets the view gamma on top.
    const int gammaA = viewGamma ? 1 : 0;
    // Example: with view gamma on in post-processing, gammaA is 1 and gammaB is 0.
    const int gammaB = viewGamma && !postProcessing ? 1 : 0;
    // The last argument is inverted: grey on passes 0.
    if (MP_UI_RenderCompare(w, h, m_Buffer.Data(), aw, ah, a, b, gammaA, gammaB, x1, y1, x2, y2, flip ? 1 : 0, m0,
                            m1, mode, grey ? 0 : 1) != 1)
        return;
    // The QImage points into m_Buffer without copying, so it is turned into a pixmap at once,
    // before any later Render reuses the buffer.
    const QImage image(reinterpret_cast<const uchar*>(m_Buffer.Data()), w, h, 4 * w, QImage::Format_ARGB32);
    setPixmap(services->CreatePixmapThreadSafe(image));
}

bool CCompareLabel::MouseActive() const
{
    return HasValidPixmap() && m_pSplit->HasImageRect();
}

void CCompareLabel::mousePressEvent(QMouseEvent* event)
{
    if (MouseActive()) {
        // Press and release report whether the left button was the one that changed.
        m_pSplit->MousePress(event->position().toPoint(), event->button() == Qt::LeftButton);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mousePressEvent(event);
}

void CCompareLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (MouseActive()) {
        // A move reports whether any button is held, which separates dragging from hovering.
        m_pSplit->MouseMove(event->position().toPoint(), event->buttons() != Qt::NoButton);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseMoveEvent(event);
}

void CCompareLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (MouseActive()) {
        m_pSplit->MouseRelease(event->position().toPoint(), event->button() == Qt::LeftButton);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseReleaseEvent(event);
}

void CCompareLabel::leaveEvent(QEvent* event)
{
    if (MouseActive()) {
        m_pSplit->Leave();
        emit SigUpdate();
    }
    GUI::CBaseLabel::leaveEvent(event);
}

void CCompareLabel::paintEvent(QPaintEvent*)
{
    if (!HasValidPixmap())
        return;
    QPainter painter(this);
    const QPixmap picture = pixmap();
    // Source mode copies the pixmap pixels as they are, alpha included; SourceOver then blends the
    // split overlay on top.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(QRect(QPoint(0, 0), picture.size()), picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_pSplit->Paint(&painter);
}
