/*
 * Turns the current display image into a live camera view. The scroll area converts mouse moves
 * and wheel turns into cursorDrag and wheelZoom signals, and the dialog turns those into turning
 * speeds and a zoom target. calcView advances yaw, pitch and zoom once per tick of the timer that
 * showEvent starts, renders into a buffer and hands the frame to the label. The label paints the
 * frame over its whole rect. done deletes that timer, and the next showEvent replaces it.
 */
#include "panorama_view.h"
#include "tool_window_widgets.h"

#include "panorama_render.h"

#include "gui/cursors.h"
#include "main_window_services.h"
#include "mp_state.h"
#include "user_paths.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

// The text goes into the heading markup as given, without escaping.
QString Tooltip(const QString& text) { return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>"); }

}  // namespace

// ---- Scroll area and label ----------------------------------------------------------------------------

panoviewQScrollArea::panoviewQScrollArea(QWidget* parent) : QScrollArea(parent) {}

// Only the press point is kept; release leaves it in place, so moves after a release still steer
// relative to the last press.
void panoviewQScrollArea::mousePressEvent(QMouseEvent* event) { m_PressPos = event->position().toPoint(); }

void panoviewQScrollArea::mouseReleaseEvent(QMouseEvent*) {}

void panoviewQScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    // The offset of the press point from the mouse steers like a joystick; with mouse tracking every move
    // reports, pressed or not, so the speed is set only while the mouse moves and decays while it rests.
    const QPoint p = event->position().toPoint();
    // A press at x 100 with the mouse now at x 40 sends dx 60.
    emit cursorDrag(m_PressPos.x() - p.x(), m_PressPos.y() - p.y());
}

void panoviewQScrollArea::wheelEvent(QWheelEvent* event)
{
    // Turns made while the left button is held are dropped, and every wheel event is accepted so
    // the scroll area itself never scrolls.
    if (!(event->buttons() & Qt::LeftButton)) emit wheelZoom(event->angleDelta().y());
    event->accept();
}

panoviewQLabel::panoviewQLabel(QWidget* parent) : QLabel(parent) {}

void panoviewQLabel::paintEvent(QPaintEvent*)
{
    const QPixmap current = pixmap();
    // With no frame yet nothing at all is painted, not even the background.
    if (current.isNull()) return;
    QPainter painter(this);
    // Source mode copies the frame's pixels as they are instead of blending them, and the frame is
    // stretched to the label's rect.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(rect(), current);
}

// ---- Viewer -------------------------------------------------------------------------------------------

QSize HDRPanoramaView::ViewSize(const QSize& screen)
{
    const int W = screen.width(), H = screen.height();
    float f = 0.9f;
    // The single-precision factor times the width in double: 0.9f lies just below 0.9, so 1920 gives 1727.
    const auto side = [](double v) { const int t = int(v); return t - t % 32; };
    int width = side(double(f) * W), height = side(0.5 * double(f) * W);
    // The factor shrinks in 0.05 steps until the height fits under the screen; once it is down to
    // 0.05 the loop stops even if it still does not fit.
    while (height >= H && f > 0.05f) {
        f -= 0.05f;
        width = side(double(f) * W);
        height = side(0.5 * double(f) * W);
    }
    return QSize(width, height);
}

QString HDRPanoramaView::SettingsPath() { return UserPaths::userFolder() + QStringLiteral("panorama.ini"); }

HDRPanoramaView::HDRPanoramaView(QWidget* parent) : HDRInfoDialog(parent)
{
    // The size comes from the primary screen once, at construction, and the scroll area and label
    // are both fixed to it.
    const QSize view = ViewSize(PrimaryScreenSize());
    m_iViewWidth = view.width();
    m_iViewHeight = view.height();
    setWindowTitle(tr("Panorama Viewer"));

    auto* column = new QVBoxLayout();
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pScrollArea = new panoviewQScrollArea(this);
    m_pScrollArea->setAlignment(Qt::AlignCenter);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setFixedSize(view);
    m_pScrollArea->setMouseTracking(true);
    m_pScrollArea->setCursor(g_CursorDragDirection);
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    connect(m_pScrollArea, &panoviewQScrollArea::wheelZoom, this, &HDRPanoramaView::wheelZoom);
    connect(m_pScrollArea, &panoviewQScrollArea::cursorDrag, this, &HDRPanoramaView::cursorDrag);
    m_pLabel = new panoviewQLabel(m_pScrollArea);
    m_pLabel->setScaledContents(true);
    m_pLabel->setFixedSize(view);
    m_pLabel->setMouseTracking(false);
    m_pScrollArea->setWidget(m_pLabel);
    // The label takes no mouse: moves and wheel turns reach the scroll area's handlers.
    m_pLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Tracking on the viewport too lets moves arrive with no button pressed, which the joystick
    // steering needs.
    m_pScrollArea->viewport()->setMouseTracking(true);
    column->addWidget(m_pScrollArea);

    auto* buttons = new QHBoxLayout();
    const auto button = [&](const QString& text, const QString& tip, QSize size, bool checkable) {
        auto* b = new QPushButton(text, this);
        b->setFixedSize(size);
        b->setToolTip(Tooltip(tip));
        b->setCheckable(checkable);
        b->setChecked(false);
        buttons->addWidget(b);
        return b;
    };
    m_pReset = button(tr("Panorama Reset"), tr("tooltip Panoramaview reset"), QSize(76, 34), false);
    m_pVerticalInvert = button(QString(), tr("tooltip Panoramaview MouseVertikalInvert"), QSize(34, 34), true);
    m_pVerticalInvert->setIcon(QIcon::fromTheme(QStringLiteral("MouseInvertVertikal")));
    m_pHorizontalInvert = button(QString(), tr("tooltip Panoramaview MouseHorizontalInvert"), QSize(34, 34), true);
    m_pHorizontalInvert->setIcon(QIcon::fromTheme(QStringLiteral("MouseInvertHorizontal")));
    m_pAutomatic = button(tr("Panorama Automatic"), tr("tooltip Panoramaview automatic"), QSize(76, 34), true);
    m_pExit = button(tr("Panorama Exit"), tr("tooltip Panoramaview verlassen"), QSize(76, 34), false);
    connect(m_pReset, &QPushButton::clicked, this, &HDRPanoramaView::resetClicked);
    connect(m_pVerticalInvert, &QPushButton::clicked, this, &HDRPanoramaView::mouseVertikalInvertClicked);
    connect(m_pHorizontalInvert, &QPushButton::clicked, this, &HDRPanoramaView::mouseHorizontalInvertClicked);
    connect(m_pAutomatic, &QPushButton::clicked, this, &HDRPanoramaView::autoClicked);
    connect(m_pExit, &QPushButton::clicked, this, &HDRPanoramaView::exitClicked);
    column->addLayout(buttons);
    // Index 0 puts the view and buttons above whatever the inherited layout already holds.
    mainLayout()->insertLayout(0, column);

    // This must come after the buttons are made, because resetClicked unchecks m_pAutomatic.
    resetClicked();
    m_iAutoCounter = 0;
    m_fTimerInterval = 1.0f;
}

void HDRPanoramaView::SetMotion(float yaw, float pitch, float yawSpeed, float pitchSpeed)
{
    m_fYaw = yaw;
    m_fPitch = pitch;
    m_fYawSpeed = yawSpeed;
    m_fPitchSpeed = pitchSpeed;
}

void HDRPanoramaView::resetClicked()
{
    m_bRedraw = true;
    m_fYaw = -1.57f;
    m_bAutomatic = false;
    m_fPitch = 0.0f;
    m_fYawSpeed = 0.003f;
    m_fPitchSpeed = 0.0f;
    m_fZoom = 1.3f;
    // Zoom starts at 1.3 and eases towards 1.0, so each reset ends in a short zoom-out.
    m_fZoomTarget = 1.0f;
    m_pAutomatic->setChecked(false);
}

void HDRPanoramaView::autoClicked()
{
    // Turning automatic on clears both speeds and aims the zoom at 1. Turning it off keeps the
    // wandering pose and the counter, so switching it on again continues the same path.
    if (m_pAutomatic->isChecked()) {
        m_bAutomatic = true;
        m_fYawSpeed = 0.0f;
        m_fPitchSpeed = 0.0f;
        m_fZoomTarget = 1.0f;
    } else {
        m_bAutomatic = false;
    }
}

void HDRPanoramaView::exitClicked() { close(); }

void HDRPanoramaView::wheelZoom(qint32 delta)
{
    // The factor applies to the current zoom, not the target: a delta of 120 at zoom 1 aims at
    // 1.48, and -120 aims at 0.52; the result always lies in [0.5, 5].
    m_fZoomTarget = std::clamp((float(delta) * 0.004f + 1.0f) * m_fZoom, 0.5f, 5.0f);
    m_bAutomatic = false;
    m_pAutomatic->setChecked(false);
}

void HDRPanoramaView::cursorDrag(qint32 dx, qint32 dy)
{
    // Dividing by the root of the zoom slows turning when zoomed in: dx 150 gives a yaw speed of
    // 0.01 at zoom 1 but 0.005 at zoom 4.
    const float s = std::sqrt(m_fZoom);
    m_fYawSpeed = float(m_bHorizontalInvert ? -dx : dx) / 15000.0f / s;
    m_fPitchSpeed = float(m_bVerticalInvert ? dy : -dy) / 7500.0f / s;
    m_bAutomatic = false;
    m_pAutomatic->setChecked(false);
}

void HDRPanoramaView::mouseVertikalInvertClicked()
{
    m_bVerticalInvert = m_pVerticalInvert->isChecked();
    SaveSettings();
}

void HDRPanoramaView::mouseHorizontalInvertClicked()
{
    m_bHorizontalInvert = m_pHorizontalInvert->isChecked();
    SaveSettings();
}

void HDRPanoramaView::LoadSettings()
{
    // Without a settings file the current flags and button states stay as they are.
    if (!QFile::exists(SettingsPath())) return;
    QSettings settings(SettingsPath(), QSettings::IniFormat);
    m_bVerticalInvert = settings.value(QStringLiteral("mousevertikalinvert"), false).toBool();
    m_bHorizontalInvert = settings.value(QStringLiteral("mousehorizontalinvert"), false).toBool();
    m_pVerticalInvert->setChecked(m_bVerticalInvert);
    m_pHorizontalInvert->setChecked(m_bHorizontalInvert);
}

void HDRPanoramaView::SaveSettings()
{
    QSettings settings(SettingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("mousevertikalinvert"), m_bVerticalInvert);
    settings.setValue(QStringLiteral("mousehorizontalinvert"), m_bHorizontalInvert);
}

void HDRPanoramaView::calcView()
{
    const double start = MP_GetTimestamp();
    // The time step is the timer interval in milliseconds; every rate below is scaled per 30 ms.
    const float dt = m_fTimerInterval;
    unsigned int* buffer =
        reinterpret_cast<unsigned int*>(MP_GetBuffer(std::uint64_t(m_iViewWidth) * std::uint64_t(m_iViewHeight) * 4));

    // An idle view skips all work, including the render-time update, until something moves, zooms,
    // is automatic or asks for a redraw.
    if (std::fabs(m_fZoom - m_fZoomTarget) < 0.01f && std::fabs(m_fYawSpeed) < 0.0001f &&
        std::fabs(m_fPitchSpeed) < 0.0001f && !m_bRedraw && !m_bAutomatic)
        return;

    m_fYaw += dt * m_fYawSpeed / 30.0f;
    m_fPitch += dt * m_fPitchSpeed / 30.0f;
    // Pitch stops at plus or minus kPitchLimit and its speed is cleared; yaw is never wrapped.
    if (m_fPitch >= kPitchLimit || m_fPitch <= -kPitchLimit) {
        m_fPitch = m_fPitch > 0.0f ? kPitchLimit : -kPitchLimit;
        m_fPitchSpeed = 0.0f;
    }
    if (m_bAutomatic) {
        // The automatic path overwrites the yaw and pitch integrated above, so the speeds have no
        // effect in this mode; pitch stays within plus or minus 0.24.
        m_iAutoCounter += 2;
        const float a = 1.3f * float(m_iAutoCounter);
        m_fYaw = float(M_PI) * (0.7721f * std::cos(a * 0.000179f * dt / 30.0f) + std::sin(a * 0.000473f * dt / 30.0f));
        const float b = 1.2f * float(m_iAutoCounter);
        m_fPitch = 0.12f * (std::sin(b * 0.0017f * dt / 30.0f) + std::cos(b * 0.0037f * dt / 30.0f));
    } else {
        // At a 30 ms step the speeds keep 0.95 per tick; at 60 ms they keep 0.9.
        const float decay = 1.0f - 0.05f * dt / 30.0f;
        m_fYawSpeed *= decay;
        m_fPitchSpeed *= decay;
    }
    // Zoom closes 10 % of the gap per 30 ms: 1.3 towards 1.0 becomes 1.27 after one 30 ms tick.
    m_fZoom += (m_fZoomTarget - m_fZoom) * 0.1f * dt / 30.0f;

    int sourceWidth = 0, sourceHeight = 0;
    MainWindowServices* main = MainWindowServices::instance();
    const unsigned short* source = main ? main->getDisplayImage(&sourceWidth, &sourceHeight) : nullptr;
    // Without a source image no frame is drawn, but the render time and the redraw flag are still
    // updated.
    if (buffer && source && sourceWidth > 0 && sourceHeight > 0) {
        MP_UI_CalcPanoramaView(m_fYaw, m_fPitch, m_fZoom, m_iViewWidth, m_iViewHeight, m_iViewWidth, sourceWidth,
                               sourceHeight, source, buffer);
        // The image wraps the buffer without copying it, with rows of m_iViewWidth 32-bit pixels.
        const QImage frame(reinterpret_cast<const uchar*>(buffer), m_iViewWidth, m_iViewHeight, m_iViewWidth * 4,
                           QImage::Format_RGB32);
        m_pLabel->setPixmap(main->CreatePixmapThreadSafe(frame));
    }
    m_pLabel->SetRenderTime(float(MP_GetElapsedMs(start)));
    m_bRedraw = false;
}

void HDRPanoramaView::done(int result)
{
    // Deleting the timer here ends the ticks before the dialog finishes.
    delete m_pTimer;
    m_pTimer = nullptr;
    QDialog::done(result);
}

void HDRPanoramaView::showEvent(QShowEvent* event)
{
    m_bRedraw = true;
    // The forced redraw means this first render always runs, so the measured time is never left at
    // the label's initial 1000 ms.
    calcView();
    // A 20 ms render gives a 31 ms interval, which also becomes the motion's time step.
    m_fTimerInterval = m_pLabel->RenderTime() * 1.5f + 1.0f;
    // Any timer from an earlier showing is replaced, so showing twice never runs two timers.
    delete m_pTimer;
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &HDRPanoramaView::calcView);
    m_pTimer->start(int(m_fTimerInterval));
    LoadSettings();
    QDialog::showEvent(event);
}
