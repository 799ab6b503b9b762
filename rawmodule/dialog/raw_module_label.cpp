/*
 * Runs one label's calculation cycle and paints its progress. RequestUpdate marks the label
 * pending and starts the animation timers; StartCalculation picks the source (for a thumbnail, the
 * exposure's preview scaled into the result buffer and developed in place; for the large preview,
 * the preview or full-size image developed into the result buffer); StartThread enters the
 * dialog's busy state and launches the worker. The queued finished() reaches OnCalcFinished, which
 * frees the thread, turns the destination into a pixmap through ShowView, leaves the busy state
 * and emits SigUpdate. s_pRunningThread is shared by every label, so only one worker runs at a
 * time; a label whose start is refused stays pending until asked again.
 */
#include "raw_module_label.h"

#include "raw_module.h"
#include "raw_module_options.h"

#include "common/gui_pixmap.h"
#include "engine/core/display_conversion.h"
#include "engine/core/mp_state.h"
#include "engine/core/resampling.h"
#include "foundation/helper/maths.h"
#include "model/exposure.h"
#include "model/exposure_series.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>
#include <limits>

// Set only in StartThread and cleared only by the label whose m_pOwnThread matches, in
// OnCalcFinished or the destructor.
CRawModuleCalcThread* CRawModuleLabel::s_pRunningThread = nullptr;

// Function-local statics, built on first use and kept for the life of the process.
Helper::CGrowingBuffer<quint16>& RawModuleLargeResultBuffer()
{
    static Helper::CGrowingBuffer<quint16> buffer;
    return buffer;
}

Helper::CGrowingBuffer<quint16>& RawModuleThumbnailResultBuffer()
{
    static Helper::CGrowingBuffer<quint16> buffer;
    return buffer;
}

Helper::CGrowingBuffer<quint32>& RawModuleDisplayBuffer()
{
    static Helper::CGrowingBuffer<quint32> buffer;
    return buffer;
}

namespace {

// Grows buffer to hold count elements; false when the count does not fit the buffer's 32-bit size or the
// memory is not there.
template <typename T>
bool GrowTo(Helper::CGrowingBuffer<T>& buffer, qint64 count)
{
    // A count of 0, or one above 4294967295 (for example a width × height × 3 that overflows 32
    // bits), is refused before any allocation.
    if (count <= 0 || count > qint64(std::numeric_limits<quint32>::max())) return false;
    try {
        buffer.tCreate(quint32(count));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return buffer.Data() != nullptr;
}

}  // namespace

CRawModuleCalcThread::CRawModuleCalcThread(QObject* parent, const SRawModuleCalcParams& params)
    : QThread(parent), m_Params(params)
{
}

CRawModuleCalcThread::~CRawModuleCalcThread() { wait(); }

void CRawModuleCalcThread::run()
{
    const Helper::SImageView& src = m_Params.sSource;
    const Helper::SImageView& dst = m_Params.sDestination;
    // Returning here writes nothing, but finished() still arrives and OnCalcFinished shows the
    // destination buffer as it stands.
    if (!m_Params.pSeries || !src.IsValid() || !dst.IsValid()) return;
    if (src.m_iWidth != dst.m_iWidth || src.m_iHeight != dst.m_iHeight) return;
    // For a thumbnail, source and destination point at the same buffer, so the adjustment works in
    // place.
    m_Params.pSeries->CalcRAWAdjustOnBuffer(m_Params.sValues, src.m_iWidth, src.m_iHeight, src.m_pData,
                                            dst.m_pData, -1, 0.0f, 1.0f);
}

CRawModuleLabel::CRawModuleLabel(QObject* owner, bool small, QWidget* parent)
    : GUI::CBaseLabel(parent), m_bSmall(small), m_pOwner(owner)
{
    // The delay timer is connected to nothing; OnProgressTimeout only asks whether it is still
    // active, which hides the dots for the first 500 ms of a request.
    m_pDelayTimer = new QTimer(this);
    m_pDelayTimer->setSingleShot(true);
    m_pDelayTimer->setInterval(500);
    // Single-shot, and re-armed by OnProgressTimeout each time while the label is pending, so it
    // ticks every 100 ms.
    m_pAnimationTimer = new QTimer(this);
    m_pAnimationTimer->setSingleShot(true);
    m_pAnimationTimer->setInterval(100);
    connect(m_pAnimationTimer, &QTimer::timeout, this, &CRawModuleLabel::OnProgressTimeout);
}

CRawModuleLabel::~CRawModuleLabel()
{
    if (m_pOwnThread) {
        // The queued finished() will never reach this label: finish the cycle here.
        m_pOwnThread->wait();
        if (s_pRunningThread == m_pOwnThread) s_pRunningThread = nullptr;
        delete m_pOwnThread;
        m_pOwnThread = nullptr;
        // m_bRunning is set only after EnterBusyState succeeded, so this balances exactly that one
        // entry.
        if (m_bRunning) {
            if (CRawModule* dialog = CRawModule::Instance()) dialog->LeaveBusyState();
        }
    }
}

void CRawModuleLabel::ResetCalculationState()
{
    m_bPending = false;
    m_bRunning = false;
    m_bProgressVisible = false;
    m_iProgressStep = 0;
    m_iExposureIndex = -1;
    m_iShownImage = 0;
    m_SourceView.Clear();
    m_DestinationView.Clear();
}

void CRawModuleLabel::BeginPendingRequest()
{
    m_bPending = true;
    m_bProgressVisible = false;
    m_iProgressStep = 0;
    m_pDelayTimer->start();
    m_pAnimationTimer->start();
}

void CRawModuleLabel::RequestUpdate(bool recalculate, const SRawModuleData& values)
{
    // A label with an empty visible region stays pending and starts on a later call without
    // recalculate.
    const bool canStart = !visibleRegion().isEmpty();
    // recalculate: mark pending and start if visible. Not recalculate but pending: just try to
    // start. Otherwise only a repaint.
    if (recalculate) {
        BeginPendingRequest();
    } else if (m_bPending) {
        if (canStart) StartCalculation(ExposureIndexOfOwner(), values);
        return;
    } else {
        update();
    }
    if (m_bPending && canStart) StartCalculation(ExposureIndexOfOwner(), values);
}

void CRawModuleLabel::StartCalculation(int exposureIndex, const SRawModuleData& values)
{
    // Another label's worker is running: return with m_bPending still set so a later request
    // retries.
    if (s_pRunningThread) return;
    // Recorded before the checks below, so a failed start still leaves the requested index.
    m_iExposureIndex = exposureIndex;

    CExposureSeries* series = CExposureSeries::GetCurrent();
    if (!series || exposureIndex < 0 || exposureIndex >= series->Count()) return;
    CExposure* exposure = series->GetExposure(exposureIndex);
    if (!exposure) return;

    Helper::CGrowingBuffer<quint16>* result = GetResultBuffer();
    if (!result) return;
    SRawModuleCalcParams params;
    if (m_bSmall) {
        const int pw = exposure->m_iPreviewWidth, ph = exposure->m_iPreviewHeight;
        if (!exposure->m_pPreview || pw <= 0 || ph <= 0) return;
        int w = 0, h = 0;
        // The thumbnail size is fitted to the preview's aspect, then the preview is scaled into
        // the shared thumbnail buffer, which serves as both source and destination.
        Helper::FitThumbnailSize(unsigned(pw), unsigned(ph), &w, &h);
        // Three 16-bit channels per pixel: a 160 × 120 thumbnail needs 57600 elements.
        if (w <= 0 || h <= 0 || !GrowTo(*result, qint64(w) * h * 3)) return;
        if (MP_MT_ScaleRGB48(float(w), float(h), float(w), float(pw), float(ph), 0.0f, 0.0f, float(pw), float(ph),
                             exposure->m_pPreview, result->Data()) != 0)
            return;
        params.sSource.Set(result->Data(), QSize(w, h));
        params.sDestination = params.sSource;
    } else {
        CRawModule* dialog = CRawModule::Instance();
        // Without a dialog or options the reduced preview is used.
        const bool preview = !dialog || !dialog->Options() || dialog->Options()->m_bPreviewMode;
        quint16* source = preview ? exposure->m_pPreview : exposure->m_pImage;
        const int w = preview ? exposure->m_iPreviewWidth : exposure->m_iWidth;
        const int h = preview ? exposure->m_iPreviewHeight : exposure->m_iHeight;
        if (!source || w <= 0 || h <= 0 || !GrowTo(*result, qint64(w) * h * 3)) return;
        params.sSource.Set(source, QSize(w, h));
        params.sDestination.Set(result->Data(), QSize(w, h));
    }
    m_SourceView = params.sSource;
    m_DestinationView = params.sDestination;
    params.sValues = values;
    params.pSeries = series;
    StartThread(params);
}

void CRawModuleLabel::StartThread(const SRawModuleCalcParams& params)
{
    if (s_pRunningThread) return;
    if (CRawModule* dialog = CRawModule::Instance()) {
        // A refused busy state returns before m_bRunning is set, leaving the label pending.
        if (!dialog->EnterBusyState(nullptr)) return;
    }
    m_bRunning = true;
    MP_ResetProgress();
    auto* thread = new CRawModuleCalcThread(this, params);
    s_pRunningThread = thread;
    m_pOwnThread = thread;
    // Queued, so OnCalcFinished runs in the label's thread, not in the worker.
    connect(thread, &QThread::finished, this, &CRawModuleLabel::OnCalcFinished, Qt::QueuedConnection);
    thread->start(QThread::InheritPriority);
}

void CRawModuleLabel::OnCalcFinished()
{
    if (m_pOwnThread) {
        // finished() is queued and may arrive before the thread object has left run() completely.
        m_pOwnThread->wait();
        if (s_pRunningThread == m_pOwnThread) s_pRunningThread = nullptr;
        delete m_pOwnThread;
        m_pOwnThread = nullptr;
    }
    m_bPending = false;
    m_bRunning = false;
    m_bProgressVisible = false;
    // Shows the view recorded in StartCalculation, which for a thumbnail is also its source.
    ShowView(m_DestinationView);
    // ResetCalculationState puts this back to 0.
    m_iShownImage = 2;
    if (CRawModule* dialog = CRawModule::Instance()) dialog->LeaveBusyState();
    emit SigUpdate(4);
}

void CRawModuleLabel::ShowView(const Helper::SImageView& view)
{
    if (!view.IsValid()) return;
    Helper::CGrowingBuffer<quint32>& display = RawModuleDisplayBuffer();
    // One 32-bit ARGB value per pixel in the shared display buffer.
    if (!GrowTo(display, qint64(view.m_iWidth) * view.m_iHeight)) return;
    MP_MT_ConvertRGB48toARGB8888(view.m_iWidth, view.m_iHeight, view.m_pData, display.Data());
    // The QImage borrows the display buffer's memory without copying, so the pixmap must be made
    // from it before the buffer is converted into again.
    const QImage image(reinterpret_cast<const uchar*>(display.Data()), view.m_iWidth, view.m_iHeight,
                       4 * view.m_iWidth, QImage::Format_ARGB32);
    setPixmap(CreatePixmapOnGuiThread(image));
    OnImageShown(view);
}

void CRawModuleLabel::OnProgressTimeout()
{
    // Returning here without restarting the timer ends the animation once the result is shown.
    if (!m_bPending) return;
    if (!m_pDelayTimer->isActive()) {
        m_bProgressVisible = true;
        // The highlighted dot steps backward through 0..15, wrapping from 0 to 15; with angles
        // counted counter-clockwise, this moves it clockwise.
        m_iProgressStep = Helper::WrapToRangeInt(m_iProgressStep - 1, 0, 15);
    }
    m_pAnimationTimer->start();
    repaint();
}

void CRawModuleLabel::ClearLabelPixmap(QLabel* label)
{
    if (label) label->setPixmap(QPixmap());
}

void CRawModuleLabel::paintEvent(QPaintEvent* event)
{
    GUI::CBaseLabel::paintEvent(event);
    QPainter painter(this);
    DrawProgress(&painter);
}

void CRawModuleLabel::DrawProgress(QPainter* painter)
{
    if (!m_bProgressVisible) return;
    const float R = m_bSmall ? float(Helper::RoundToInt(24.0f)) : 40.0f;
    const float r = m_bSmall ? float(Helper::RoundToInt(3.0f)) : 5.0f;
    const QRect rect = contentsRect();
    const float left = float(rect.left()), top = float(rect.top());
    const float width = float(rect.right() - rect.left() + 1), height = float(rect.bottom() - rect.top() + 1);
    const float half = std::min(width, height) * 0.5f;
    // The dot ring must fit in half the shorter side: a 40-pixel-high thumbnail has half = 20 < 24
    // + 3, so nothing is drawn.
    if (R + r > half) return;

    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(left + width * 0.5f, top + height * 0.5f);
    const QColor outline(80, 80, 80);
    // Sixteen dots, 22.5 degrees apart, with y flipped so the angles run counter-clockwise on
    // screen.
    for (int i = 0; i < 16; ++i) {
        const double angle = double(i) * 22.5 * M_PI / 180.0;
        const QPointF p(centre.x() + R * std::cos(angle), centre.y() - R * std::sin(angle));
        painter->setPen(outline);
        painter->setBrush(i == m_iProgressStep ? Qt::white : Qt::black);
        painter->drawEllipse(p, r, r);
    }

    // Only the large preview, while its worker runs, gets the progress ring inside the dots.
    if (!m_bRunning || m_bSmall || R <= 10.0f) return;
    // For R = 40, a = 30: the outer square spans 62 pixels, and the inner ellipse is inset by 6 on
    // each side.
    const int a = int(R) - 10;
    const int ringLeft = (rect.right() + rect.left()) / 2 - a;
    const int ringTop = (rect.bottom() + rect.top()) / 2 - a;
    // Right and bottom edges at left + 2a + 1 (outer) and left + 2a - 5 (inner, inset by 6).
    const QRect outer(QPoint(ringLeft, ringTop), QPoint(ringLeft + 2 * a + 1, ringTop + 2 * a + 1));
    const QRect inner(QPoint(ringLeft + 6, ringTop + 6), QPoint(ringLeft + 2 * a - 5, ringTop + 2 * a - 5));
    painter->save();
    QPainterPath clip;
    clip.addRect(outer);
    QPainterPath hole;
    hole.addEllipse(inner);
    // The clip keeps only the band between the outer square and the inner ellipse, so the fills
    // below become a ring.
    painter->setClipPath(clip.subtracted(hole));
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::black);
    painter->drawEllipse(outer);
    // drawPie takes sixteenths of a degree, starts at 90° (twelve o'clock), and the negative span
    // runs clockwise: progress 0.25 gives 90 degrees, a quarter ring.
    const int degrees = int(MP_UI_GetProgress() * 360.0f);
    if (degrees > 1) {
        painter->setBrush(Qt::white);
        painter->drawPie(outer, 90 * 16, -degrees * 16);
    }
    // Clipping is turned off so both outlines are drawn in full over the filled ring.
    painter->setClipping(false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(outline, 2));
    painter->drawEllipse(outer);
    painter->drawEllipse(inner);
    painter->restore();
}
