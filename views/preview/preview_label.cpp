#include "preview_label.h"

#include "common/main_window_services.h"
#include "image_preview.h"
#include "mp_state.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

#include <cmath>

_QPreviewLabel* g_PreviewLabel = nullptr;

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("_QPreviewLabel", text); }
}   // namespace

QStringList PreviewThumbnailTexts(int mode, float progress, float elapsedMs)
{
    QString first, second, third;
    if (mode == 1 || mode == 2) {
        first = Tr(mode == 1 ? "Vorschaubilder werden erzeugt" : "Galerie wird erstellt") +
                QString::asprintf(" ... %3.0f%%", static_cast<double>(progress * 100.0f));
        second = Tr(mode == 1 ? "Bitte einen Moment Geduld" : "ESC zum abbrechen");
    }
    const float dots = progress * 10.0f;
    const int rounds = dots > 0.0f ? static_cast<int>(std::fmin(dots, 1000.0f)) : 0;
    // Only a line with text gets the dots; other modes leave it empty.
    if (!second.isEmpty())
        for (int i = 0; i < rounds; ++i) second = ". " + second + " .";
    if (progress > 0.0f && elapsedMs > 0.0f) {
        const float part = elapsedMs * -1.1f / 1000.0f * (1.0f - progress) / progress;
        const long long seconds = 1 - static_cast<long long>(std::fmax(part, -1e15f));
        const long long minutes = seconds / 60, rest = seconds % 60;
        third = Tr("verbleibende Berechnungszeit") + ": ";
        if (minutes >= 2)
            third += QString::number(minutes) + " " + Tr("Minuten") + " " + QString::number(rest) + " " + Tr("Sekunden");
        else if (minutes == 1)
            third += QString::number(1) + " " + Tr("Minute") + " " + QString::number(rest) + " " + Tr("Sekunden");
        else
            third += QString::number(rest) + " " + Tr("Sekunden");
    }
    return {first, second, third};
}

QString PreviewDeGhostText(int state)
{
    return state == 1 ? Tr("Geisterbild Optimierung wird durchgeführt") : QString();
}

QRect PreviewTextBand(int areaWidth, int areaHeight, int labelHeight, int depth, QPoint offset)
{
    const int extra = std::max(0, areaHeight - labelHeight);
    return QRect(QPoint(offset.x(), 30 + offset.y()), QPoint(areaWidth + offset.x(), 60 + extra + depth + offset.y()));
}

QImage PreviewGreyImage(const QImage& image)
{
    QImage grey;
    PreviewGreyInto(image, &grey);
    return grey;
}

namespace {
// One row to grey; vectorised, since the label converts whole pixmaps.
__attribute__((optimize("tree-vectorize"))) void GreyRow(const QRgb* in, QRgb* out, int width)
{
    for (int x = 0; x < width; ++x) {
        const QRgb p = in[x];
        const unsigned g = (11u * ((p >> 16) & 0xFF) + 16u * ((p >> 8) & 0xFF) + 5u * (p & 0xFF)) >> 5;
        out[x] = 0xFF000000u | g * 0x010101u;
    }
}
}   // namespace

void PreviewGreyInto(const QImage& image, QImage* target)
{
    const QImage source = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32);
    // The target's pixels are reused when its size and format already fit (no fresh pages per paint).
    if (target->size() != source.size() || target->format() != QImage::Format_ARGB32)
        *target = QImage(source.width(), source.height(), QImage::Format_ARGB32);
    QImage& grey = *target;
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        GreyRow(reinterpret_cast<const QRgb*>(source.constScanLine(y)), reinterpret_cast<QRgb*>(grey.scanLine(y)), width);
    }
}

_QPreviewLabel::_QPreviewLabel(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
}

void _QPreviewLabel::paintEvent(QPaintEvent*)
{
    const QPixmap pix = pixmap();
    if (pix.isNull()) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, MP_UI_GetDisplayQuality() == 1);
    const QRect target(0, 0, width(), height()), source(0, 0, pix.width(), pix.height());
    MainWindowServices* services = MainWindowServices::instance();
    if (services && services->isGreyPreview()) {
        // The grey copy is kept while the same pixmap is shown.
        if (m_greyImage.isNull() || m_iGreyKey != pix.cacheKey()) {
            PreviewGreyInto(pix.toImage(), &m_greyImage);
            m_iGreyKey = pix.cacheKey();
        }
        painter.drawImage(target, m_greyImage, source);
    } else {
        painter.drawPixmap(target, pix, source);
    }

    // Text overlays, centred in bands of the visible area; each line as a dark and a light copy.
    QWidget* viewport = parentWidget();
    if (!viewport) return;
    const int aw = viewport->width(), ah = viewport->height();
    auto line = [&](const QString& text, int depth, int pointSize, QColor dark, QColor light, QPoint darkOffset,
                    QPoint lightOffset) {
        if (text.isEmpty()) return;
        painter.setFont(QFont("Arial", pointSize));
        for (const auto& [offset, colour] : {std::pair{darkOffset, dark}, std::pair{lightOffset, light}}) {
            const QRect band = PreviewTextBand(aw, ah, height(), depth, offset);
            painter.setPen(colour);
            painter.drawText(QRect(mapFromParent(band.topLeft()), mapFromParent(band.bottomRight())), Qt::AlignCenter, text);
        }
    };
    const QColor cream(255, 255, 192);
    if (MP_UI_GetSliderDragging() != 0) {
        const QString playback = g_ImagePreview ? g_ImagePreview->playbackText() : QString();
        line(playback, 0, 18, Qt::black, Qt::white, QPoint(0, 0), QPoint(-2, -2));
        line(Tr("Leertaste zum stoppen"), 42, 12, Qt::black, cream, QPoint(0, 0), QPoint(-2, -2));
        ++m_iStripOffset;
    } else {
        m_iStripOffset = 0;
    }
    if (MP_UI_GetDeGhostOptimizationState() > 0)
        line(PreviewDeGhostText(MP_UI_GetDeGhostOptimizationState()), 0, 18, Qt::black, Qt::white, QPoint(2, 2), QPoint(0, 0));
    if (MP_UI_GetThumbnailMode() > 0) {
        const QStringList texts = PreviewThumbnailTexts(MP_UI_GetThumbnailMode(), MP_UI_GetThumbnailProgress(),
                                                        MP_UI_GetThumbnailElapsed());
        line(texts[0], 0, 18, Qt::black, Qt::white, QPoint(2, 2), QPoint(0, 0));
        line(texts[1], 42, 12, Qt::black, cream, QPoint(2, 2), QPoint(0, 0));
        line(texts[2], 84, 11, Qt::black, Qt::white, QPoint(2, 2), QPoint(0, 0));
    }
}

bool _QPreviewLabel::imagePoint(QPointF position, QPoint* point) const
{
    const QPixmap pix = pixmap();
    if (pix.isNull() || width() <= 0) return false;
    const float s = static_cast<float>(pix.width()) / static_cast<float>(width());
    *point = QPoint(static_cast<int>(static_cast<float>(position.x()) * s), static_cast<int>(static_cast<float>(position.y()) * s));
    return true;
}

void _QPreviewLabel::mouseMoveEvent(QMouseEvent* event)
{
    QPoint point;
    if (imagePoint(event->position(), &point)) {
        const QImage pixel = pixmap().copy(point.x(), point.y(), 1, 1).toImage();
        emit moveSignal(point, pixel.isNull() ? QRgb(0) : pixel.pixel(0, 0));
    }
    QLabel::mouseMoveEvent(event);
}

void _QPreviewLabel::wheelEvent(QWheelEvent* event)
{
    QPoint point;
    if (imagePoint(event->position(), &point)) emit wheelZoom(event->angleDelta().y(), point);
    event->accept();   // the wheel zooms, it never scrolls
}

void _QPreviewLabel::enterEvent(QEnterEvent* event)
{
    m_bMouseInside = true;
    QLabel::enterEvent(event);
}

void _QPreviewLabel::leaveEvent(QEvent* event)
{
    m_bMouseInside = false;
    emit leaveSignal();
    QLabel::leaveEvent(event);
}
