#include "benchmark_label.h"

#include "mp_math.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

benchmarkQLabel::benchmarkQLabel(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(false);
    // Every paint covers the whole label with the frame, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // Premultiplied once here: a plain ARGB image would be converted again at every paint.
    m_Speedometer = QImage(QStringLiteral(":/images/Tacho.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void benchmarkQLabel::resetNeedle() { m_fNeedleTarget = m_fNeedleAngle = -120.0f; }

float benchmarkQLabel::NeedleTargetFor(float frameMs)
{
    // A frame quicker than the clock can tell (0 ms) would send the needle to infinity and, on the next
    // paint, to NaN: it shows at the dial's fast end instead.
    if (!(frameMs > 0.0f)) return 120.0f;
    return 10.0f * MP_logb(1000.0f / frameMs + 1.0f, 1.35f) - 120.0f;
}

QColor benchmarkQLabel::NeedleColour(float angle)
{
    float f = 2.0f * (angle + 120.0f) / 240.0f;
    f = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.9999f);   // the ramp index must stay 0 or 1
    const int i = static_cast<int>(f);
    const float w = f - static_cast<float>(i);
    static const float kRed[3] = {255, 255, 0}, kGreen[3] = {0, 255, 255}, kBlue[3] = {0, 0, 0};
    auto ramp = [&](const float* r) { return static_cast<int>(r[i + 1] * w + r[i] * (1.0f - w)); };
    return QColor(ramp(kRed), ramp(kGreen), ramp(kBlue));
}

QPoint benchmarkQLabel::needleCentre() const
{
    return QPoint(m_Speedometer.width() / 2 + 4, m_Speedometer.height() / 2 + 4);
}

bool benchmarkQLabel::allocateFrame(int width, int height)
{
    m_Frame = QImage(width, height, QImage::Format_RGB32);
    return !m_Frame.isNull();
}

void benchmarkQLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The frame (or a pixmap set the usual way) replaces what was there: nothing underneath needs blending.
    const QPixmap view = m_Frame.isNull() ? pixmap() : QPixmap();
    if (!m_Frame.isNull()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(rect(), m_Frame, m_Frame.rect());
    } else if (!view.isNull()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(rect(), view, view.rect());
    } else {
        painter.fillRect(rect(), palette().window());
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawImage(QPoint(4, 4), m_Speedometer);

    m_fNeedleTarget = NeedleTargetFor(m_fFrameTime);
    m_fNeedleAngle += (m_fNeedleTarget - m_fNeedleAngle) * 0.075f;

    painter.setPen(QPen(QColor(16, 16, 16, 255), 1, Qt::SolidLine));
    painter.setBrush(QBrush(NeedleColour(m_fNeedleAngle), Qt::SolidPattern));
    painter.translate(needleCentre());
    painter.rotate(m_fNeedleAngle);
    static const QPoint kNeedle[4] = {QPoint(0, -26), QPoint(-5, 10), QPoint(0, 5), QPoint(5, 10)};
    painter.drawPolygon(kNeedle, 4, Qt::OddEvenFill);
}
