/*
 * A modal window plays through the images of a series by cross-fading between neighbouring
 * exposures. A film strip below the picture shows a playhead that can be dragged.
 * SSequenceSettings holds the one shared position value (0..1), the mode, the speed, the blend
 * flag and the weighting. SSequencePosition turns that value into a pair of image indices and a
 * fraction on each refresh. A 10 ms timer drives Tick: it advances the position, renders the large
 * picture about every 50 ms and redraws the strip and playhead on every tick. The controls change
 * the settings and call Refresh. PrepareForSeries, run from showEvent, sets the speed range and
 * step count for the current image count.
 */
#include "sequence_player.h"
#include "tool_window_widgets.h"

#include "sequence_render.h"

#include "gui/hdr_slider.h"
#include "gui/slider.h"
#include "helper/maths.h"
#include "log.h"
#include "main_window_services.h"
#include "mp_state.h"

#include <QButtonGroup>
#include <QEnterEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Groove gradient shared by the weighting and speed sliders.
const char* const kGradient = "stop:0 #3f3f3f, stop:1 #dfdfdf";

QPushButton* IconButton(QWidget* parent, const char* icon, const QString& tooltip, QSize size, bool checkable)
{
    return MakeToolButton(parent, icon, SequenceTooltip(tooltip), size, checkable);
}

// Goes through the main window services when they exist; without them the pixmap is made directly
// from the image.
QPixmap ToPixmap(const QImage& image)
{
    MainWindowServices* main = MainWindowServices::instance();
    return main ? main->CreatePixmapThreadSafe(image) : QPixmap::fromImage(image);
}

// Default source used whenever no other source is set; created on first use.
SeriesSequenceSource& ProgramSeries()
{
    static SeriesSequenceSource source;
    return source;
}

}  // namespace

QString SequenceTooltip(const QString& text) { return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>"); }

// ---- Settings and position ---------------------------------------------------------------------------

void SSequenceSettings::SetMode(int mode)
{
    // Mode 1 plays forward and mode 2 backward. Ping-pong (0) keeps the current direction but
    // snaps it to exactly +1 or -1.
    iMode = mode;
    if (mode == 1)
        fDirection = 1.0f;
    else if (mode == 2)
        fDirection = -1.0f;
    else
        fDirection = fDirection >= 0.0f ? 1.0f : -1.0f;
}

float SSequenceSettings::SpeedFromRel(float rel) const
{
    // Linear map onto the speed range. Example: a range of 0.2..5 and rel 0.5 give 2.6.
    rel = std::clamp(rel, 0.0f, 1.0f);
    return std::clamp(fMinSpeed + rel * (fMaxSpeed - fMinSpeed), fMinSpeed, fMaxSpeed);
}

float SSequenceSettings::SpeedToRel(float speed) const
{
    // An empty or inverted range (or NaN) maps every speed to 0.
    if (!(fMaxSpeed - fMinSpeed > 0.0f)) return 0.0f;
    return std::clamp((std::clamp(speed, fMinSpeed, fMaxSpeed) - fMinSpeed) / (fMaxSpeed - fMinSpeed), 0.0f, 1.0f);
}

bool SSequenceSettings::IsDefault() const
{
    // These are the same values OnDefault sets; the speed counts as default within 1% of the
    // range.
    return iMode == 0 && bBlend && std::fabs(fSpeed - fDefaultSpeed) <= 0.01f * (fMaxSpeed - fMinSpeed) &&
           std::fabs(fWeighting - 0.75f) <= 0.01f;
}

void SSequenceSettings::ConfigureForCount(int n)
{
    // Example: 10 images give p = 4, a range of 0.8..20 and a default of 4. 2 images give p = 0.8,
    // a range of 0.2..5 and a default of 0.8. A speed below 0.2 is taken as unset and replaced by
    // the default.
    const float p = float(n) / 2.5f;
    fMinSpeed = std::clamp(0.2f * p, 0.2f, 1.0f);
    fMaxSpeed = std::clamp(5.0f * p, 5.0f, 500.0f);
    fDefaultSpeed = std::clamp(p, fMinSpeed, fMaxSpeed);
    if (fSpeed < 0.2f) fSpeed = fDefaultSpeed;
    fSpeed = std::clamp(fSpeed, fMinSpeed, fMaxSpeed);
}

void SSequencePosition::SetPosition(float position, int imageCount)
{
    // Without at least two images or a step count from PrepareForSeries, the last pair and
    // fraction stay as they are.
    if (imageCount < 2 || uStepCount == 0) return;
    const std::int64_t step =
        std::clamp<std::int64_t>(std::int64_t(double(position) * double(uStepCount)), 0, std::int64_t(uStepCount));
    const unsigned n = unsigned(imageCount);
    // Each pair spans 255 steps. Example with 3 images (511 steps): position 0.3 gives step 153,
    // pair 0-1 and fraction 153/256. Position 0.5 gives step 255, pair 1-2 and fraction 0. In the
    // normal branch the fraction is at most 254/256.
    const unsigned i = unsigned(step / 255);
    uFirst = std::min(i, n - 1);
    uSecond = std::min(i + 1, n - 1);
    if (uFirst < uSecond) {
        fFraction = float(step % 255) / 256.0f;
    } else {
        // Only the last step lands here (index past the last pair); it shows the last pair fully
        // on its second image.
        uFirst = n - 2;
        uSecond = n - 1;
        fFraction = 1.0f;
    }
}

bool SSequencePosition::IsValidPair(int imageCount) const
{
    return uFirst < uSecond && imageCount > 0 && uSecond < unsigned(imageCount);
}

// ---- Image label --------------------------------------------------------------------------------------

CSequenceImageLabel::CSequenceImageLabel(CSequencePlayer* player) : GUI::CBaseLabel(player), m_pPlayer(player)
{
    // Margin 3 matches the timeline label.
    setMouseTracking(true);
    SetMargin(3);
}

void CSequenceImageLabel::Render()
{
    // Cleared first, so that paintEvent draws nothing if this returns early.
    m_PixmapRect = QRectF();
    const QRectF area = GetImageArea();
    if (area.width() <= 0 || area.height() <= 0) return;
    const ISequenceSource* source = m_pPlayer->Source();
    const QSize imageSize = source ? source->ImageSize() : QSize();
    const QSizeF fitted = Helper::FitToAspect(area.size(), QSizeF(imageSize));
    m_PixmapRect = QRectF(area.x() + (area.width() - fitted.width()) / 2, area.y() + (area.height() - fitted.height()) / 2,
                          fitted.width(), fitted.height());
    const int w = Helper::RoundToInt(float(fitted.width())), h = Helper::RoundToInt(float(fitted.height()));
    if (w <= 0 || h <= 0) return;
    // The buffer is sized to the fitted picture, not the whole label.
    m_Buffer.tCreate(quint32(w) * quint32(h));

    const SSequencePosition& pos = m_pPlayer->Position();
    const int n = m_pPlayer->ImageCount();
    // Without a valid pair, or when the blend call fails, the previous pixmap stays in the label.
    if (!source || !pos.IsValidPair(n)) return;
    const int a = int(pos.uFirst), b = int(pos.uSecond);
    const SSequenceSettings& s = m_pPlayer->Settings();
    if (MP_UI_RenderSequenceBlend(imageSize.width(), imageSize.height(), source->Image(a), source->WeightPlane(a),
                                  source->DeGhostMap(a), source->Image(b), source->WeightPlane(b), source->DeGhostMap(b),
                                  w, h, m_Buffer.Data(), pos.fFraction, s.fWeighting, s.bBlend ? 1 : 0) != 0)
        return;
    // The image rows are w * 4 bytes, one ARGB32 value per pixel, read straight from m_Buffer.
    setPixmap(ToPixmap(QImage(reinterpret_cast<const uchar*>(m_Buffer.Data()), w, h, w * 4, QImage::Format_ARGB32)));
}

QString CSequenceImageLabel::FileNameText() const
{
    const SSequencePosition& pos = m_pPlayer->Position();
    if (!m_pPlayer->Source() || !pos.IsValidPair(m_pPlayer->ImageCount())) return QString();
    // The image nearer the fraction is named: the first below 0.5, otherwise the second. This is
    // the same point where the picture switches without blend.
    return m_pPlayer->Source()->FileName(int(pos.fFraction < 0.5f ? pos.uFirst : pos.uSecond));
}

void CSequenceImageLabel::DrawFileName(QPainter* painter) const
{
    const QString name = FileNameText();
    if (name.isEmpty()) return;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(16);
    painter->save();
    painter->setFont(font);
    const QRect r = contentsRect().adjusted(16, 16, -16, -16);
    painter->setPen(QColor(0x2E, 0x2E, 0x2E));
    // A dark copy offset by one pixel sits under the white text as a shadow, centred at the
    // bottom, 16 pixels inside the contents.
    painter->drawText(r.translated(1, 1), Qt::AlignHCenter | Qt::AlignBottom, name);
    painter->setPen(Qt::white);
    painter->drawText(r, Qt::AlignHCenter | Qt::AlignBottom, name);
    painter->restore();
}

void CSequenceImageLabel::OnShowFileName(bool show)
{
    // Repaints only when the state actually changes.
    if (show == m_bShowFileName) return;
    m_bShowFileName = show;
    update();
}

void CSequenceImageLabel::enterEvent(QEnterEvent* event)
{
    // The name shows while the pointer is over the picture; the timeline sends the same signal for
    // its own area.
    OnShowFileName(true);
    GUI::CBaseLabel::enterEvent(event);
}

void CSequenceImageLabel::leaveEvent(QEvent* event)
{
    OnShowFileName(false);
    GUI::CBaseLabel::leaveEvent(event);
}

void CSequenceImageLabel::paintEvent(QPaintEvent*)
{
    const QPixmap current = pixmap();
    // Nothing is painted until a valid pixmap exists.
    if (!Helper::IsValidPixmap(&current)) return;
    QPainter painter(this);
    // The border and picture replace what is below them; the text that follows is blended over
    // them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    DrawBorder(&painter);
    if (!m_PixmapRect.isEmpty()) painter.drawPixmap(m_PixmapRect, current, QRectF(current.rect()));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_bShowFileName) DrawFileName(&painter);
}

// ---- Timeline label -----------------------------------------------------------------------------------

CSequenceTimelineLabel::CSequenceTimelineLabel(CSequencePlayer* player) : GUI::CBaseLabel(player), m_pPlayer(player)
{
    SetMargin(3);
}

void CSequenceTimelineLabel::OnUpdateTimeline()
{
    LogPrintf("CSequenceTimelineLabel::OnUpdateTimeline:\n");
    // Only marks the strip; it is rebuilt by the next Render.
    m_bDirty = true;
}

void CSequenceTimelineLabel::Render()
{
    m_PixmapRect = GetImageArea();
    if (m_PixmapRect.isEmpty()) return;
    const int w = Helper::RoundToInt(float(m_PixmapRect.width())), h = Helper::RoundToInt(float(m_PixmapRect.height()));
    if (w <= 0 || h <= 0) return;
    // The strip is rebuilt only when marked and when there are at least two images. The playhead
    // is drawn on every call.
    m_Buffer.tCreate(quint32(w) * quint32(h));
    const ISequenceSource* source = m_pPlayer->Source();
    const int n = m_pPlayer->ImageCount();
    if (m_bDirty && source && n > 1) {
        std::vector<const unsigned short*> images(static_cast<size_t>(n), nullptr);
        for (int i = 0; i < n; ++i) images[size_t(i)] = source->Image(i);
        const QSize size = source->ImageSize();
        // On failure the previous strip pixmap stays, and the mark is still cleared below, so the
        // strip is not tried again until it is marked again.
        if (MP_UI_RenderThumbnailStrip(size.width(), size.height(), w, h, n, images.data(), m_Buffer.Data(),
                                       m_pPlayer->Settings().bBlend ? 1 : 0) == 0)
            setPixmap(ToPixmap(QImage(reinterpret_cast<const uchar*>(m_Buffer.Data()), w, h, w * 4, QImage::Format_ARGB32)));
        m_bDirty = false;
    }
    // Repaints on every call, so the playhead follows the position even when the strip is
    // unchanged.
    update();
}

int CSequenceTimelineLabel::PlayheadX() const
{
    if (m_PixmapRect.isEmpty()) return -1;
    const double x = m_PixmapRect.x() + m_PixmapRect.width() * double(m_pPlayer->Settings().fPosition);
    // Returns -1 when there is no strip area, and paintEvent then draws no playhead.
    return int(std::clamp(x, m_PixmapRect.left(), m_PixmapRect.right()));
}

float CSequenceTimelineLabel::RelAt(double x) const
{
    if (m_PixmapRect.isEmpty()) return 0.0f;
    return float(std::clamp((x - m_PixmapRect.x()) / m_PixmapRect.width(), 0.0, 1.0));
}

void CSequenceTimelineLabel::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    // Only a press inside the strip starts a drag. While it lasts, Tick stops advancing the
    // position.
    if (!m_PixmapRect.contains(p)) return;
    m_bDragging = true;
    // The new position is stored by OnSequencePosRel and shown on the next tick.
    emit SigSequencePosRel(RelAt(p.x()));
}

void CSequenceTimelineLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragging) emit SigSequencePosRel(RelAt(event->position().x()));
}

void CSequenceTimelineLabel::mouseReleaseEvent(QMouseEvent*) { m_bDragging = false; }

void CSequenceTimelineLabel::enterEvent(QEnterEvent* event)
{
    // Connected to the image label, so the file name shows while the pointer is over the strip.
    emit SigShowFileName(true);
    GUI::CBaseLabel::enterEvent(event);
}

void CSequenceTimelineLabel::leaveEvent(QEvent* event)
{
    emit SigShowFileName(false);
    GUI::CBaseLabel::leaveEvent(event);
}

void CSequenceTimelineLabel::paintEvent(QPaintEvent*)
{
    const QPixmap current = pixmap();
    if (!Helper::IsValidPixmap(&current)) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    DrawBorder(&painter);
    if (!m_PixmapRect.isEmpty()) painter.drawPixmap(m_PixmapRect, current, QRectF(current.rect()));
    const int x = PlayheadX();
    if (x >= 0) {
        painter.setPen(Qt::white);
        painter.drawLine(QPointF(x, m_PixmapRect.top()), QPointF(x, m_PixmapRect.bottom()));
    }
}

// ---- Controls -----------------------------------------------------------------------------------------

CSePlTopControls::CSePlTopControls(CSequencePlayer* player) : GUI::CGlobalSectionFrame(player), m_pPlayer(player)
{
    auto* layout = new QHBoxLayout(this);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Starts unchecked; UpdateControls later sets it from the settings.
    m_pBlend = IconButton(this, "SequenceEnableBlend", tr("tooltip Sequence Player Window Enable Image Blend"),
                          QSize(34, 34), true);
    m_pBlend->setChecked(false);
    layout->addWidget(m_pBlend);
    layout->addSpacing(34);
    m_pWeight = new GUI::CSlider(this, tr("Gewichtung"), QStringLiteral("-"), QStringLiteral("+"));
    m_pWeight->SetGrooveGradient(QString::fromLatin1(kGradient));
    m_pWeight->setFixedWidth(136);
    // 0.75 matches the weighting that OnDefault sets and IsDefault checks.
    m_pWeight->SetDefaultFromFactor(0.75f);
    m_pWeight->SetLocked(true);
    m_pWeight->setToolTip(SequenceTooltip(tr("tooltip Sequence Player Window Weight Blend")));
    layout->addWidget(m_pWeight);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    connect(m_pBlend, &QPushButton::toggled, this, &CSePlTopControls::OnEnableImageBlend);
    connect(m_pWeight, &GUI::CSlider::SigValueChanged, this, &CSePlTopControls::OnWeightBlendUpdated);
}

void CSePlTopControls::OnEnableImageBlend(bool on)
{
    LogPrintf("CSePlTopControls::OnEnableImageBlend:%d\n", on ? 1 : 0);
    m_pPlayer->Settings().bBlend = on;
    // The refresh runs before the strip is marked, so it still draws the old strip; the new one is
    // built by the next timeline Render on a timer tick.
    emit SigUpdate(true);
    emit SigUpdateTimeline();
}

void CSePlTopControls::OnWeightBlendUpdated()
{
    LogPrintf("CSePlTopControls::OnWeightBlendUpdated\n");
    // Weighting affects only the large picture, so the strip is not marked for rebuilding.
    m_pPlayer->Settings().fWeighting = m_pWeight->GetFactor();
    emit SigUpdate(true);
}

CSePlBottomControls::CSePlBottomControls(CSequencePlayer* player) : GUI::CGlobalSectionFrame(player)
{
    auto* layout = new QHBoxLayout(this);
    m_pDefault = IconButton(this, "SetDefault", tr("tooltip Sequence Player Window Defaults"), QSize(152, 34), false);
    layout->addWidget(m_pDefault, 0, Qt::AlignLeft);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pClose = new QPushButton(tr("Schließen"), this);
    m_pClose->setFixedSize(152, 34);
    m_pClose->setToolTip(SequenceTooltip(tr("tooltip Sequence Player Window Close")));
    layout->addWidget(m_pClose, 0, Qt::AlignRight);
    connect(m_pDefault, &QPushButton::clicked, player, &CSequencePlayer::OnDefault);
    connect(m_pClose, &QPushButton::clicked, player, &CSequencePlayer::OnFinish);
}

// ---- Player -------------------------------------------------------------------------------------------

QSize CSequencePlayer::WindowSize(const QSize& screen)
{
    // 80% of the screen in each direction, truncated.
    return QSize(int(screen.width() * 0.8), int(screen.height() * 0.8));
}

CSequencePlayer::CSequencePlayer(QWidget* parent) : GUI::CDialog(parent), m_pSource(&ProgramSeries())
{
    const QSize size = WindowSize(PrimaryScreenSize());
    m_iWidth = size.width();
    m_iHeight = size.height();
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    // Fixed at the size computed from the primary screen.
    setWindowModality(Qt::WindowModal);
    setFixedSize(size);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Sequence Player"));

    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CSequencePlayer::OnTimer);

    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_pTopControls = new CSePlTopControls(this);
    layout->addWidget(m_pTopControls);
    layout->addSpacing(17);
    m_pImageLabel = new CSequenceImageLabel(this);
    m_pImageLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    layout->addWidget(m_pImageLabel);

    auto* play = new QHBoxLayout();
    play->addItem(new QSpacerItem(0, 34, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pModeGroup = new QButtonGroup(this);
    m_pModeGroup->setExclusive(true);
    const struct { const char* icon; QString tip; } modes[3] = {
        {"SequenceFlipFlop", tr("tooltip Sequence Player Window Mode PingPong")},
        {"SequenceForward", tr("tooltip Sequence Player Window Mode Forward")},
        {"SequenceBackward", tr("tooltip Sequence Player Window Mode Backward")},
    };
    // Button ids equal the mode values: 0 ping-pong, 1 forward, 2 backward.
    for (int id = 0; id < 3; ++id) {
        m_pModeButtons[id] = IconButton(this, modes[id].icon, modes[id].tip, QSize(34, 34), true);
        m_pModeGroup->addButton(m_pModeButtons[id], id);
        play->addWidget(m_pModeButtons[id]);
    }
    connect(m_pModeGroup, &QButtonGroup::idPressed, this, &CSequencePlayer::OnModeChanged);
    play->addSpacing(34);
    m_pPlay = IconButton(this, "SequencePlay", tr("tooltip Sequence Player Window Play Pause"), QSize(68, 34), false);
    connect(m_pPlay, &QPushButton::clicked, this, &CSequencePlayer::OnPlay);
    play->addWidget(m_pPlay);
    play->addSpacing(34);
    m_pSpeed = new HDRSlider(this, tr("Geschwindigkeit"), QStringLiteral("-"), QStringLiteral("+"), false);
    m_pSpeed->SetGradient(QString::fromLatin1(kGradient));
    m_pSpeed->setFixedWidth(136);
    m_pSpeed->SetSpinBoxVisible(false);
    m_pSpeed->setToolTip(SequenceTooltip(tr("tooltip Sequence Player Window Speed")));
    connect(m_pSpeed, &HDRSlider::valueUpdated, this, &CSequencePlayer::OnSpeedUpdated, Qt::DirectConnection);
    play->addWidget(m_pSpeed);
    play->addItem(new QSpacerItem(0, 34, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(play);

    m_pTimelineLabel = new CSequenceTimelineLabel(this);
    // The strip is one sixteenth of the window height.
    m_pTimelineLabel->setFixedHeight(m_iHeight / 16);
    m_pTimelineLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_pTimelineLabel);
    layout->addSpacing(17);
    m_pBottomControls = new CSePlBottomControls(this);
    layout->addWidget(m_pBottomControls);

    connect(m_pTopControls, &CSePlTopControls::SigUpdate, this, &CSequencePlayer::OnUpdate);
    connect(m_pTopControls, &CSePlTopControls::SigUpdateTimeline, m_pTimelineLabel,
            &CSequenceTimelineLabel::OnUpdateTimeline);
    connect(m_pTimelineLabel, &CSequenceTimelineLabel::SigShowFileName, m_pImageLabel,
            &CSequenceImageLabel::OnShowFileName);
    connect(m_pTimelineLabel, &CSequenceTimelineLabel::SigSequencePosRel, this, &CSequencePlayer::OnSequencePosRel);
}

// A null source restores the default series.
void CSequencePlayer::SetSource(ISequenceSource* source) { m_pSource = source ? source : &ProgramSeries(); }

void CSequencePlayer::Reset()
{
    // Controls, timer and strip are left as they are; the next Refresh(true) updates the controls.
    m_Settings = SSequenceSettings();
    m_Position = SSequencePosition();
    m_bPlaying = false;
    m_fRenderAccumulator = 0.0f;
}

void CSequencePlayer::Refresh(bool updateControls)
{
    // The pair is derived again from the stored position before each render, so both labels show
    // the same state.
    m_Position.SetPosition(m_Settings.fPosition, ImageCount());
    m_pImageLabel->Render();
    m_pTimelineLabel->Render();
    if (updateControls) UpdateControls();
}

void CSequencePlayer::UpdateControls()
{
    for (int id = 0; id < 3; ++id) {
        // Blocked, so that setting the checked states does not reach OnModeChanged and refresh
        // again.
        const QSignalBlocker block(m_pModeButtons[id]);
        m_pModeButtons[id]->setChecked(id == m_Settings.iMode);
    }
    {
        // Any signal the speed slider sends while it is set here is not delivered, so
        // OnSpeedUpdated does not run and refresh again.
        const QSignalBlocker block(m_pSpeed);
        m_pSpeed->SetValueRel(m_Settings.SpeedToRel(m_Settings.fSpeed));
    }
    // With signals: a change of state runs OnEnableImageBlend, which marks the strip for rebuilding.
    m_pTopControls->BlendButton()->setChecked(m_Settings.bBlend);
    m_pTopControls->WeightSlider()->SetFactor(m_Settings.fWeighting, true);
    // Enabled only while some setting differs from the defaults.
    m_pBottomControls->DefaultButton()->setEnabled(!m_Settings.IsDefault());
}

void CSequencePlayer::PrepareForSeries()
{
    const int n = ImageCount();
    // With fewer than two images, the settings, step count and position are left unchanged.
    if (n < 2) return;
    m_Settings.ConfigureForCount(n);
    m_pSpeed->SetDefaultValueRel(m_Settings.SpeedToRel(m_Settings.fDefaultSpeed));
    m_Position = SSequencePosition();
    // 255 steps for each of the n - 1 pairs, plus one for the end. Example: 3 images give 511.
    m_Position.uStepCount = 255u * unsigned(n) - 254u;
    // The position advances by speed * 0.001 / n per millisecond, so the speed counts images per
    // second. Example: 10 images at speed 4 take 2.5 s for the whole strip.
    m_Position.fPositionScale = (1.0f / float(n)) * 0.001f;
    Refresh(true);
    // Marked after the refresh, so the strip for the new series is built on the next tick.
    m_pTimelineLabel->OnUpdateTimeline();
}

void CSequencePlayer::Tick(double dt)
{
    if (!isVisible()) return;
    if (m_bPlaying && !m_pTimelineLabel->IsDragging()) {
        // dt is in milliseconds, as the 0.001 in fPositionScale and the 50 ms render period below
        // assume.
        float value = m_Settings.fPosition +
                      m_Settings.fDirection * m_Position.fPositionScale * m_Settings.fSpeed * float(dt);
        if (value > 1.0f) {
            // Ping-pong turns around and stays at the clamped end for this tick. Forward wraps to
            // 0 and backward wraps to 1.
            if (m_Settings.iMode == 0) m_Settings.fDirection = -1.0f;
            else value = 0.0f;
        } else if (value < 0.0f) {
            if (m_Settings.iMode == 0) m_Settings.fDirection = 1.0f;
            else value = 1.0f;
        }
        m_Settings.fPosition = std::clamp(value, 0.0f, 1.0f);
    }
    // The large picture renders once per 50 ms of elapsed time, even while paused. The remainder
    // carries over, so a long gap renders on consecutive ticks.
    m_fRenderAccumulator += float(dt);
    bool renderImage = false;
    if (m_fRenderAccumulator >= 50.0f) {
        m_fRenderAccumulator -= 50.0f;
        renderImage = true;
    }
    m_Position.SetPosition(m_Settings.fPosition, ImageCount());
    if (renderImage) m_pImageLabel->Render();
    m_pTimelineLabel->Render();
}

void CSequencePlayer::OnTimer()
{
    // Measured from the previous tick, which is restarted every time.
    const double dt = MP_GetElapsedMs(m_fLastTick);
    m_fLastTick = MP_GetTimestamp();
    Tick(dt);
}

void CSequencePlayer::OnUpdate(bool updateControls)
{
    LogPrintf("CSequencePlayer::OnUpdate: %d\n", updateControls ? 1 : 0);
    Refresh(updateControls);
}

void CSequencePlayer::OnDefault()
{
    m_Settings.bBlend = true;
    // Position and direction sign are kept. A change of blend reaches the button through
    // UpdateControls, whose toggled signal marks the strip.
    m_Settings.fSpeed = m_Settings.fDefaultSpeed;
    m_Settings.iMode = 0;
    m_Settings.fWeighting = 0.75f;
    m_Settings.fDirection = m_Settings.fDirection >= 0.0f ? 1.0f : -1.0f;
    Refresh(true);
}

void CSequencePlayer::OnFinish() { done(QDialog::Accepted); }

void CSequencePlayer::OnPlay()
{
    m_bPlaying = !m_bPlaying;
    // The next step is measured from the press.
    if (m_bPlaying) m_fLastTick = MP_GetTimestamp();
    Refresh(true);
}

void CSequencePlayer::OnModeChanged(int buttonId)
{
    // An id outside 0..2 leaves the mode unchanged, but the refresh still runs.
    if (buttonId >= 0 && buttonId <= 2) m_Settings.SetMode(buttonId);
    Refresh(true);
}

void CSequencePlayer::OnSpeedUpdated()
{
    m_Settings.fSpeed = m_Settings.SpeedFromRel(std::clamp(m_pSpeed->GetValueRel(), 0.0f, 1.0f));
    Refresh(true);
}

void CSequencePlayer::OnSequencePosRel(float rel)
{
    // Ignored until a valid pair exists; no refresh here, as the next tick picks the value up.
    if (m_Position.IsValidPair(ImageCount())) m_Settings.fPosition = std::clamp(rel, 0.0f, 1.0f);
}

void CSequencePlayer::showEvent(QShowEvent* event)
{
    m_Position = SSequencePosition();
    m_Settings.fPosition = 0.0f;
    m_fRenderAccumulator = 0.0f;
    m_bPlaying = false;
    // PrepareForSeries already refreshes for two or more images; the refresh below also covers a
    // series with fewer.
    PrepareForSeries();
    Refresh(true);
    m_fLastTick = MP_GetTimestamp();
    m_pTimer->start(10);
    setFocus(Qt::OtherFocusReason);
    GUI::CDialog::showEvent(event);
}

void CSequencePlayer::hideEvent(QHideEvent* event)
{
    // Tick also returns early while hidden.
    m_pTimer->stop();
    GUI::CDialog::hideEvent(event);
}
