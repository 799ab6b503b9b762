/*
 * Crop window preview widget that forwards mouse and keyboard input to its CCropSelection and
 * paints the preview, the subtitle and the selection. SetImageArea turns the normalised fit
 * rectangle into label pixels inside a 2*unit border and passes it on to the selection. paintEvent
 * draws the pixmap at the same 2*unit offset, then the subtitle inside the selection in window
 * mode, then the selection on top. Nothing happens while no valid pixmap is set, and each handled
 * event ends with a SigUpdate.
 */
#include "crop_label.h"

#include "helper/maths.h"
#include "shortcuts/shortcut_manager.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QShortcut>
#include <QSignalMapper>

#include <algorithm>

// The selection is built with the same unit and record as the label, so both read the one crop
// record.
CCropLabel::CCropLabel(int unit, const SCropData* record, QWidget* parent)
    : GUI::CBaseLabel(parent), m_iUnit(unit), m_pRecord(record),
      m_pSelection(std::make_unique<CCropSelection>(unit, record))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMouseTracking(true);
    m_pSelection->Reset();
    m_ImageRect.Init();
}

CCropLabel::~CCropLabel() = default;

bool CCropLabel::hasPixmap() const
{
    const QPixmap pm = pixmap();
    return Helper::IsValidPixmap(&pm);
}

void CCropLabel::SetImageArea(const Helper::CRangedRect<float>& fit)
{
    const int u2 = 2 * m_iUnit;
    Helper::CRangedRect<int> area;
    // The usable area is the label less a 2*unit border on each side, matching the pixmap offset
    // in paintEvent.
    area.SetRanges(u2, width() - u2, u2, height() - u2);
    area.Maximize();
    m_ImageRect = Helper::CRangedRect<int>::FromNormalized(area, fit);
    m_pSelection->SetImageRect(m_ImageRect);
}

void CCropLabel::PaintSubtitle(QPainter* painter, const Helper::CRangedRect<int>& rect, const SCropData& record,
                               bool box)
{
    if (!painter || !painter->device()) return;
    const int W = rect.Right() - rect.Left();
    const int H = rect.Bottom() - rect.Top();
    if (W <= 0 || H <= 0) return;
    float divisor;
    // Text sizes 0, 1 and 2 divide the shorter side by 40, 30 and 20; any other value draws
    // nothing.
    switch (record.iTextSize) {
    case 0: divisor = 40.0f; break;
    case 1: divisor = 30.0f; break;
    case 2: divisor = 20.0f; break;
    default: return;
    }
    // Example: an 800 x 600 rectangle with size 1 gives 600 / 30 = 20 points and a margin of 30.
    // The text then lies in a band 540 high starting 30 below the top.
    const float size = std::max(0.01f, static_cast<float>(std::min(W, H)) / divisor);
    const int margin = std::max(1, H / 20);
    const QPaintDevice* device = painter->device();
    // Width and height are limited to the device's size.
    const QRect textRect(rect.Left(), rect.Top() + margin, std::min(W, device->width()),
                         std::min(H - 2 * margin, device->height()));
    const int align = Qt::AlignHCenter | (record.bTextBottom ? Qt::AlignBottom : Qt::AlignTop);

    painter->save();
    QFont font(record.strFont);
    font.setItalic(false);
    // Binary glyphs: the writer turns the painted pixels into its caption mask.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPointSizeF(size);
    painter->setFont(font);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::TextAntialiasing, false);

    if (box && !record.strText.isEmpty() && record.bTextBackground) {
        const QFontMetrics metrics(font, const_cast<QPaintDevice*>(device));
        const QRect b = metrics.boundingRect(textRect, align, record.strText);
        // The box pads the text's bounding rect by 0.35, 0.2, 0.25 and 0.15 of the size on the
        // left, top, right and bottom, and stays inside rect. At 20 points that is 7, 4, 5 and 3
        // pixels.
        const QRect boxRect(QPoint(std::max(rect.Left(), b.left() - Helper::RoundToInt(0.35f * size)),
                                   std::max(rect.Top(), b.top() - Helper::RoundToInt(0.2f * size))),
                            QPoint(std::min(rect.Right(), b.right() + Helper::RoundToInt(0.25f * size)),
                                   std::min(rect.Bottom(), b.bottom() + Helper::RoundToInt(0.15f * size))));
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter->setPen(Qt::NoPen);
        // Half-transparent grey blended over the image.
        painter->setBrush(QColor(64, 64, 64, 128));
        painter->drawRect(boxRect);
    }
    if (!record.strText.isEmpty()) {
        // Source mode writes opaque white over the box and the image alike, so glyph pixels are
        // pure white with full alpha.
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->setPen(QColor(255, 255, 255, 255));
        painter->drawText(textRect, align, record.strText);
    }
    painter->restore();
}

void CCropLabel::CreateShortcuts(QWidget* shortcutParent, CShortcutManager* manager)
{
    if (!manager || !shortcutParent) return;
    manager->SetCategory(QStringLiteral("CropWindow"));
    auto* mapper = new QSignalMapper(this);
    connect(mapper, &QSignalMapper::mappedInt, this, &CCropLabel::OnMoveSelection);
    const char* names[4] = {"moveLeft", "moveRight", "moveUp", "moveDown"};
    // Variants 0, 1 and 2 are the plain, Shift and Ctrl bindings. Each shortcut maps to i + 4 *
    // variant, so Ctrl with moveUp becomes 2 + 8 = 10. Shortcuts the manager returns as null are
    // skipped.
    for (int variant = 0; variant < 3; ++variant) {
        for (int i = 0; i < 4; ++i) {
            QShortcut* shortcut = manager->CreateShortcut(shortcutParent, QString::fromLatin1(names[i]), variant);
            if (!shortcut) continue;
            // With auto-repeat off, holding a key moves the selection once.
            shortcut->setAutoRepeat(false);
            connect(shortcut, &QShortcut::activated, mapper, qOverload<>(&QSignalMapper::map));
            mapper->setMapping(shortcut, i + 4 * variant);
        }
    }
}

void CCropLabel::OnMoveSelection(int id)
{
    if (!hasPixmap() || id < 0 || id > 11) return;
    static const QPoint kDirections[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    static const int kSteps[3] = {1, 5, 10};
    // Decoding example: id 10 gives direction 10 % 4 = 2, which is up, and step index 10 / 4 = 2,
    // which is ten pixels.
    m_pSelection->MoveSelection(kDirections[id % 4] * kSteps[id / 4]);
    emit SigUpdate(0);
}

void CCropLabel::mousePressEvent(QMouseEvent* event)
{
    if (hasPixmap()) {
        m_pSelection->MousePress(event->position().toPoint(), event->button());
        emit SigUpdate(3);
    }
    GUI::CBaseLabel::mousePressEvent(event);
}

void CCropLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (hasPixmap()) {
        m_pSelection->MouseRelease(event->position().toPoint(), event->button(), event->buttons());
        emit SigUpdate(3);
    }
    GUI::CBaseLabel::mouseReleaseEvent(event);
}

void CCropLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (hasPixmap() && m_pSelection->DoubleClick(event->position().toPoint())) {
        // When the selection handles the double click, the label's image rectangle is cleared as
        // well.
        m_ImageRect.Init();
        emit SigUpdate(3);
    }
    GUI::CBaseLabel::mouseDoubleClickEvent(event);
}

void CCropLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (hasPixmap()) {
        m_pSelection->MouseMove(event->position().toPoint(), event->buttons());
        emit SigUpdate(0);
    }
    GUI::CBaseLabel::mouseMoveEvent(event);
}

void CCropLabel::leaveEvent(QEvent* event)
{
    if (hasPixmap()) {
        m_pSelection->Leave();
        emit SigUpdate(3);
    }
    GUI::CBaseLabel::leaveEvent(event);
}

void CCropLabel::paintEvent(QPaintEvent*)
{
    if (!hasPixmap()) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(2 * m_iUnit, 2 * m_iUnit, pixmap());
    if (m_bWindowMode) {
        const Helper::CRangedRect<int> subtitleRect =
            Helper::CRangedRect<int>::FromNormalized(m_ImageRect, m_pSelection->GetNormalizedSelection());
        PaintSubtitle(&painter, subtitleRect, *m_pRecord, true);
    }
    // The selection is drawn last, so its frame and handles stay above the subtitle.
    m_pSelection->Paint(painter);
}
