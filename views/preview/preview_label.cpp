/*
 * Paints a pixmap stretched over the whole label, or a cached grey copy of it, and then draws
 * overlays on top: a radius circle for a highlighted slider, a navigator thumbnail while the
 * scroll area is dragged, a scrolling film strip and texts during slider playback, and progress or
 * de-ghosting lines. The free functions above the class hold the overlay geometry and texts, so
 * the paint code only feeds them sizes from the scroll area (the label's grandparent) and engine
 * state from the MP_UI getters. Mouse moves are mapped to image points through the pixmap-to-label
 * width ratio and reported with their colour. While the colour picker is active they also refresh
 * a separate top-level magnifier window. State carried from one paint to the next is the strip
 * offset, the navigator flag and the grey image keyed by the pixmap's cache key.
 */
#include "preview_label.h"

#include "common/main_window_services.h"
#include "image_preview.h"
#include "mp_state.h"
#include "mp_alloc.h"
#include "foundation/gui/global_state.h"
#include "helper/maths.h"
#include "view_pictures.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QFont>
#include <QPainter>
#include <QGuiApplication>
#include <QPen>
#include <QPushButton>
#include <QPixmap>
#include <QWheelEvent>

#include <cmath>

_QPreviewLabel* g_PreviewLabel = nullptr;

namespace {
// Uses the class name as translation context, so the free functions share their translations with
// the label.
QString Tr(const char* text) { return QCoreApplication::translate("_QPreviewLabel", text); }
}   // namespace

QStringList PreviewThumbnailTexts(int mode, float progress, float elapsedMs)
{
    QString first, second, third;
    if (mode == 1 || mode == 2) {
        // Only modes 1 and 2 fill the first two lines; any other mode leaves them empty, though
        // the time line below can still be filled.
        first = Tr(mode == 1 ? "Vorschaubilder werden erzeugt" : "Galerie wird erstellt") +
                QString::asprintf(" ... %3.0f%%", static_cast<double>(progress * 100.0f));
        second = Tr(mode == 1 ? "Bitte einen Moment Geduld" : "ESC zum abbrechen");
    }
    // Example: progress 0.25 gives 2.5 and so 2 rounds, turning the second line into ". . text .
    // ."; the cap of 1000 keeps the cast in range.
    const float dots = progress * 10.0f;
    const int rounds = dots > 0.0f ? static_cast<int>(std::fmin(dots, 1000.0f)) : 0;
    // Only a line with text gets the dots; other modes leave it empty.
    if (!second.isEmpty())
        for (int i = 0; i < rounds; ++i) second = ". " + second + " .";
    if (progress > 0.0f && elapsedMs > 0.0f) {
        // The remaining time is elapsed × (1 − p) / p with 10 % slack, negated. Example: 10000 ms
        // at p = 0.25 gives −11 × 0.75 / 0.25 = −33.
        const float part = elapsedMs * -1.1f / 1000.0f * (1.0f - progress) / progress;
        // Truncating the negative value toward zero and subtracting from 1 rounds up with one
        // second to spare, so −33.4 and −33 both give 34 seconds. The −1e15 floor keeps a tiny
        // progress from overflowing the cast.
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
    // Always three entries, even when empty, so the caller can index 0 to 2 without checks.
    return {first, second, third};
}

QString PreviewDeGhostText(int state)
{
    return state == 1 ? Tr("Geisterbild Optimierung wird durchgeführt") : QString();
}

QRect PreviewTextBand(int areaWidth, int areaHeight, int labelHeight, int depth, QPoint offset)
{
    // extra is how much taller the area is than the label, so the band also reaches a label that
    // sits centred in a larger area.
    const int extra = std::max(0, areaHeight - labelHeight);
    // Area coordinates spanning the full area width. Example: area 600 high, label 400 high, depth
    // 42 gives y from 30 to 60 + 200 + 42 = 302.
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
        // The weights add up to 32, so the shift yields a weighted mean in 0..255. White gives (32
        // × 255) >> 5 = 255.
        const unsigned g = (11u * ((p >> 16) & 0xFF) + 16u * ((p >> 8) & 0xFF) + 5u * (p & 0xFF)) >> 5;
        // Copies the grey level into R, G and B and forces full alpha, so the source's
        // transparency is dropped.
        out[x] = 0xFF000000u | g * 0x010101u;
    }
}
}   // namespace

void PreviewGreyInto(const QImage& image, QImage* target)
{
    // Both 32-bit formats can be read directly as QRgb rows; any other format is converted first.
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

PreviewRadiusMarker PreviewRadiusMarkerGeometry(int radiusDisplay, float highlight, bool dockVisible, int pixmapWidth,
                                                int labelWidth, bool previewMode, float scalingFactor)
{
    PreviewRadiusMarker marker;
    // The !(highlight >= 1) form also rejects NaN. A zero width would otherwise divide by zero
    // below.
    if (radiusDisplay == 0 || !(highlight >= 1.0f) || !dockVisible || pixmapWidth <= 0 || labelWidth <= 0)
        return marker;
    // Turns image pixels into label pixels. Example: highlight 100 on a 4000-wide pixmap shown
    // 1000 wide gives a diameter of 25, multiplied by the scaling factor in preview mode.
    float r = highlight / (static_cast<float>(pixmapWidth) / static_cast<float>(labelWidth));
    if (previewMode) r *= scalingFactor;
    // A diameter the painter cannot hold (overflowing or not a number) draws nothing.
    if (!std::isfinite(r) || r > 1.0e6f) return marker;
    marker.visible = true;
    marker.diameter = r;
    // The x and y extent of a 45-degree line that stays just inside the radius r/2. Example: r =
    // 25 gives 25 / 2.02 / 1.414 ≈ 8.75, so 8.
    marker.diagonal = static_cast<int>(r / 2.02f / std::sqrt(2.0f));
    // fmin keeps the cast within int range for huge highlights.
    marker.text = QString::asprintf("%i", static_cast<int>(std::fmin(highlight, 2.0e9f)));
    return marker;
}

bool PreviewNavigatorWanted(bool pressed, QSize area, QSize label, bool shown, bool leftPress, int dragDistanceSquared)
{
    const bool larger = area.width() < label.width() || area.height() < label.height();
    // sqrt(24) is about 4.9, so a plain drag needs roughly 5 pixels. Once shown, the navigator
    // stays while the press lasts.
    return pressed && larger && (shown || leftPress || dragDistanceSquared > 24);
}

QSize PreviewNavigatorSize(QSize area, QSize pixmap)
{
    // The max(0, …) keeps the upper bound at least as large as the lower one, as std::clamp
    // requires.
    int nw = std::clamp(static_cast<int>(0.3 * area.width()), 0, std::max(0, pixmap.width()));
    int nh = std::clamp(static_cast<int>(0.3 * area.height()), 0, std::max(0, pixmap.height()));
    Helper::FitSizeInto(&nw, &nh, pixmap.width(), pixmap.height());
    return QSize(nw, nh);
}

QPoint PreviewNavigatorPosition(QPoint mapped, int labelHeight, QSize box)
{
    QPoint position = mapped;
    if (position.x() < 0) position.setX(25);
    // Example: label 1000 high and box 100 high: any y above 878 is moved up to 875.
    if (position.y() > labelHeight - box.height() - 22) position.setY(labelHeight - box.height() - 25);
    return position;
}

QList<int> PreviewStripPositions(int labelWidth, int offset)
{
    QList<int> positions;
    // Positions start at −shift and step by 74 until the label width plus one extra tile is
    // covered. Example: width 200, offset 80 gives shift 6 and −6, 68, 142, 216.
    const int shift = offset % 74;
    for (int k = 0; k * 74 < labelWidth + 74; ++k) positions << k * 74 - shift;
    return positions;
}

QPoint PreviewMagnifierCentre(QPoint imagePoint, QSize pixmap)
{
    // A pixmap narrower than the block keeps the block at its start.
    auto limit = [](int v, int size) { return std::max(3, std::min(v, size - 4)); };
    return QPoint(limit(imagePoint.x(), pixmap.width()), limit(imagePoint.y(), pixmap.height()));
}

_QPreviewLabel::_QPreviewLabel(QWidget* parent) : QLabel(parent)
{
    // The magnifier has no parent, so it is a top-level window that Qt will not delete with the
    // label; the destructor does that.
    m_pMagnifier = new QLabel(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    m_pMagnifier->setFixedSize(105, 105);
    m_pMagnifier->hide();
    m_filmStrip = QImage(":/images/Filmstreifen.png");
    // Mouse tracking makes moves without a pressed button reach mouseMoveEvent, so the point, the
    // colour and the magnifier follow the cursor.
    setMouseTracking(true);
}

_QPreviewLabel::~_QPreviewLabel() { delete m_pMagnifier; }

_QScrollArea* _QPreviewLabel::scrollArea() const
{
    QWidget* viewport = parentWidget();
    // Goes label → viewport → scroll area; qobject_cast gives null when the grandparent is another
    // type.
    return viewport ? qobject_cast<_QScrollArea*>(viewport->parentWidget()) : nullptr;
}

QSize _QPreviewLabel::areaSize() const
{
    if (const _QScrollArea* area = scrollArea()) return area->size();
    return parentWidget() ? parentWidget()->size() : QSize();
}

void _QPreviewLabel::paintRadiusMarker(QPainter& painter, QSize area, int pixmapWidth)
{
    MainWindowServices* services = MainWindowServices::instance();
    // The scaling factor applies only while the preview-mode button is checked.
    const bool previewMode = g_ImagePreview && g_ImagePreview->previewModeButton()->isChecked();
    const PreviewRadiusMarker marker = PreviewRadiusMarkerGeometry(
        MP_UI_GetRadiusDisplay(), MP_UI_GetSliderHighlight(), services && services->IsPostProcessingDockVisible(),
        pixmapWidth, width(), previewMode, MP_UI_GetPreviewScalingFactor());
    if (!marker.visible) return;
    // The centre of the visible area, mapped into label coordinates because the label can be
    // larger than the area and scrolled.
    const QPoint c = mapFromParent(QPoint(area.width() / 2, area.height() / 2));
    const float cx = static_cast<float>(c.x()), cy = static_cast<float>(c.y());
    const float r = marker.diameter, half = r / 2.0f;
    const int d = marker.diagonal;
    const QColor dark(32, 32, 32), cream(255, 255, 192);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(dark, 2, Qt::DashLine);
    painter.setPen(pen);
    // The dark line is drawn one pixel lower, so it shows as a shadow under the cream line drawn
    // next.
    painter.drawLine(c.x(), c.y() + 1, c.x() + d, c.y() + 1 - d);
    pen.setColor(cream);
    painter.setPen(pen);
    painter.drawLine(c.x(), c.y(), c.x() + d, c.y() - d);
    pen.setStyle(Qt::SolidLine);
    pen.setColor(dark);
    painter.setPen(pen);
    const int size = static_cast<int>(r);
    // The dark circle is offset by (1, 1) as a shadow under the light circle.
    painter.drawEllipse(QRect(static_cast<int>(cx + 1.0f - half), static_cast<int>(cy + 1.0f - half), size, size));
    pen.setColor(QColor(224, 224, 224));
    painter.setPen(pen);
    painter.drawEllipse(QRect(static_cast<int>(cx - half), static_cast<int>(cy - half), size, size));

    // The scale under the circle: its diameter from 0 to the highlight value.
    painter.setPen(QPen(Qt::white, 1));
    // The scale runs 4 pixels below the circle, with 5-pixel ticks at both ends and a 3-pixel tick
    // at the centre.
    const int ys = static_cast<int>(cy + half + 4.0f);
    const int left = static_cast<int>(cx - half), right = static_cast<int>(cx + half);
    painter.drawLine(left, ys, right, ys);
    painter.drawLine(left, ys, left, ys - 5);
    painter.drawLine(right, ys, right, ys - 5);
    painter.drawLine(c.x(), ys, c.x(), ys - 3);
    auto shadowed = [&](const QRect& rect, const QString& text) {
        painter.setPen(Qt::black);
        painter.drawText(rect.translated(1, 1), Qt::AlignCenter, text);
        painter.setPen(cream);
        painter.drawText(rect, Qt::AlignCenter, text);
    };
    painter.setFont(QFont("Arial", 10));
    // The 40-wide text boxes are centred on the circle's left and right ends.
    const int textTop = static_cast<int>(cy + half - 17.0f);
    shadowed(QRect(static_cast<int>(cx - half - 20.0f), textTop, 40, 20), QStringLiteral("0"));
    shadowed(QRect(static_cast<int>(cx + half - 20.0f), textTop, 40, 20), marker.text);
    painter.setFont(QFont("Arial", 14));
    const QString caption = g_ImagePreview ? g_ImagePreview->sliderText() : QString();
    shadowed(QRect(c.x() - 50, static_cast<int>(cy + half + 3.0f), 100, 20), caption);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void _QPreviewLabel::paintNavigator(QPainter& painter, const QPixmap& pix)
{
    const _QScrollArea* area = scrollArea();
    const QSize a = areaSize(), l = size();
    if (!area || !PreviewNavigatorWanted(area->isPressed(), a, l, m_bNavigatorShown, area->isLeftPress(),
                                         area->dragDistanceSquared())) {
        // Clearing the flag means the next press has to meet the press or drag condition again.
        m_bNavigatorShown = false;
        return;
    }
    m_bNavigatorShown = true;
    const QSize box = PreviewNavigatorSize(a, pix.size());
    const int nw = box.width(), nh = box.height();
    // A zero-size box draws nothing, but the flag stays set.
    if (nw <= 0 || nh <= 0) return;
    const QPoint p = PreviewNavigatorPosition(mapFromParent(QPoint(25, a.height() - nh - 25)), l.height(), box);
    const int x = p.x(), y = p.y();

    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen(Qt::gray, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRect(QPoint(x - 6, y - 6), QPoint(x + nw + 4, y + nh + 4)));
    pen.setColor(Qt::darkGray);
    painter.setPen(pen);
    const QRect inner(QPoint(x - 5, y - 5), QPoint(x + nw + 4, y + nh + 4));
    painter.drawRect(inner);
    painter.fillRect(inner, QColor(QRgb(MP_UI_GetBackgroundColor())).darker(300));

    // A fast downscale to twice the size is followed by a smooth halving.
    const QPixmap thumb = pix.scaled(2 * nw, 2 * nh, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .scaled(nw, nh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(QRect(x, y, nw, nh), thumb);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Dims the whole thumbnail by half. The visible part is then drawn again undimmed in Source
    // mode.
    painter.fillRect(QRect(QPoint(x, y), QPoint(x + nw - 1, y + nh - 1)), QColor(0, 0, 0, 128));

    // The part of the image the area shows, undimmed and framed.
    QPoint t = mapFromParent(QPoint(0, 0));
    t = QPoint(std::max(t.x(), 0), std::max(t.y(), 0));
    QPoint b = mapFromParent(QPoint(a.width(), a.height()));
    b = QPoint(std::min(b.x(), l.width()), std::min(b.y(), l.height()));
    // The max(1, …) guards the divisions. Example: label 2000 wide, nw 300, visible x 500 to 1300
    // maps to 75 to 195.
    const float lw = static_cast<float>(std::max(1, l.width())), lh = static_cast<float>(std::max(1, l.height()));
    const QPoint t2(static_cast<int>(static_cast<float>(t.x()) / lw * static_cast<float>(nw)),
                    static_cast<int>(static_cast<float>(t.y()) / lh * static_cast<float>(nh)));
    const QPoint b2(static_cast<int>(static_cast<float>(nw) * static_cast<float>(b.x()) / lw),
                    static_cast<int>(static_cast<float>(nh) * static_cast<float>(b.y()) / lh));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRect visible(t2, QSize(b2.x() - t2.x(), b2.y() - t2.y()));
    painter.drawPixmap(visible.translated(x, y), thumb, visible);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setPen(QPen(QColor(224, 224, 255), 2));
    painter.drawRect(QRect(QPoint(x + t2.x(), y + t2.y()), QPoint(x + b2.x() - 1, y + b2.y() - 1)));
}

void _QPreviewLabel::paintStrip(QPainter& painter)
{
    if (m_filmStrip.isNull()) return;
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int x : PreviewStripPositions(width(), m_iStripOffset)) {
        painter.drawImage(x, 0, m_filmStrip);
        // One copy at the top edge and one 30 pixels above the bottom edge.
        painter.drawImage(x, height() - 30, m_filmStrip);
    }
}

void _QPreviewLabel::updateMagnifier(QPoint imagePoint, QPoint globalPosition)
{
    // Visibility is set on enter. This method only hides the window or refreshes its picture and
    // position.
    if (!QGuiApplication::overrideCursor() || g_PositionPickerMode != 4) {
        m_pMagnifier->hide();
        return;
    }
    const QPixmap pix = pixmap();
    const QPoint centre = PreviewMagnifierCentre(imagePoint, pix.size());
    // 49 sampled colours for the 7 × 7 block; the picture is 105 × 105, which is 15 pixels per
    // sample.
    auto* colours = static_cast<unsigned int*>(MP_Malloc(49 * sizeof(unsigned int)));
    auto* picture = static_cast<unsigned int*>(MP_Malloc(105 * 105 * sizeof(unsigned int)));
    // Without the buffers the window keeps its old picture but still follows the cursor.
    if (colours && picture) {
        const QImage block = pix.copy(centre.x() - 3, centre.y() - 3, 7, 7).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j)
                colours[i * 7 + j] = i < block.height() && j < block.width() ? block.pixel(j, i) : 0xFF000000u;
        MP_UI_RenderMagnifier(105, 105, 7, 7, colours, picture);
        // The QImage wraps the buffer without copying it, which is why image.copy() is taken
        // before the buffer is freed below.
        const QImage image(reinterpret_cast<const uchar*>(picture), 105, 105, 420, QImage::Format_ARGB32);
        MainWindowServices* services = MainWindowServices::instance();
        m_pMagnifier->setPixmap(services ? services->CreatePixmapThreadSafe(image.copy()) : QPixmap::fromImage(image.copy()));
    }
    MP_Free(colours);
    MP_Free(picture);
    // Follows the cursor at a (10, 10) offset.
    m_pMagnifier->move(globalPosition + QPoint(10, 10));
}

void _QPreviewLabel::paintEvent(QPaintEvent*)
{
    const QPixmap pix = pixmap();
    if (pix.isNull()) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Smooth scaling is used only at display quality 1.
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

    // Every overlay needs the parent for its area size and coordinate mapping.
    if (!parentWidget()) return;
    paintRadiusMarker(painter, areaSize(), pix.width());
    paintNavigator(painter, pix);

    // Text overlays, centred in bands of the visible area; each line as a dark and a light copy.
    const int aw = areaSize().width(), ah = areaSize().height();
    // Draws the dark copy first and the light copy over it, each at its own offset. The band is in
    // area coordinates and is mapped into the label.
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
        paintStrip(painter);
        const QString playback = g_ImagePreview ? g_ImagePreview->playbackText() : QString();
        line(playback, 0, 18, Qt::black, Qt::white, QPoint(0, 0), QPoint(-2, -2));
        line(Tr("Leertaste zum stoppen"), 42, 12, Qt::black, cream, QPoint(0, 0), QPoint(-2, -2));
        // Adding one per paint moves the strip by one pixel per frame during playback; it resets
        // once dragging stops.
        ++m_iStripOffset;
    } else {
        m_iStripOffset = 0;
    }
    if (MP_UI_GetDeGhostOptimizationState() > 0)
        line(PreviewDeGhostText(MP_UI_GetDeGhostOptimizationState()), 0, 18, Qt::black, Qt::white, QPoint(2, 2), QPoint(0, 0));
    if (MP_UI_GetThumbnailMode() > 0) {
        const QStringList texts = PreviewThumbnailTexts(MP_UI_GetThumbnailMode(), MP_UI_GetThumbnailProgress(),
                                                        MP_UI_GetThumbnailElapsed());
        // Depths 0, 42 and 84 stack the three lines one below another.
        line(texts[0], 0, 18, Qt::black, Qt::white, QPoint(2, 2), QPoint(0, 0));
        line(texts[1], 42, 12, Qt::black, cream, QPoint(2, 2), QPoint(0, 0));
        line(texts[2], 84, 11, Qt::black, Qt::white, QPoint(2, 2), QPoint(0, 0));
    }
}

bool _QPreviewLabel::imagePoint(QPointF position, QPoint* point) const
{
    const QPixmap pix = pixmap();
    if (pix.isNull() || width() <= 0) return false;
    // The width ratio scales both axes. Example: pixmap 4000 and label 1000 give s = 4, so (10.5,
    // 20) maps to (42, 80).
    const float s = static_cast<float>(pix.width()) / static_cast<float>(width());
    *point = QPoint(static_cast<int>(static_cast<float>(position.x()) * s), static_cast<int>(static_cast<float>(position.y()) * s));
    return true;
}

void _QPreviewLabel::mouseMoveEvent(QMouseEvent* event)
{
    QPoint point;
    if (imagePoint(event->position(), &point)) {
        const QImage pixel = pixmap().copy(point.x(), point.y(), 1, 1).toImage();
        // When the one-pixel copy is null, colour 0 is reported.
        emit moveSignal(point, pixel.isNull() ? QRgb(0) : pixel.pixel(0, 0));
        updateMagnifier(point, event->globalPosition().toPoint());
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
    // The magnifier shows on entry only while an override cursor is set and the picker mode is 4.
    m_pMagnifier->setVisible(QGuiApplication::overrideCursor() && g_PositionPickerMode == 4);
    QLabel::enterEvent(event);
}

void _QPreviewLabel::leaveEvent(QEvent* event)
{
    m_bMouseInside = false;
    emit leaveSignal();
    m_pMagnifier->hide();
    QLabel::leaveEvent(event);
}
