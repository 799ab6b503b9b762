/*
 * Holds the 32 geometry sets of the painter's picture, edits them and draws them over a thumbnail
 * of the display image. Render checks that the display image still has the size captured when the
 * dialog was shown, fits the image into the label, places the handles of used sets and renders the
 * thumbnail into a buffer that becomes the pixmap. The overlay row is filled only while the owner
 * reports the pointer inside and a non-zero display mode. Editing methods keep at most one set
 * selected. Mouse events go to every set and end in SigUpdate.
 */
#include "geometry_label.h"

#include "main_window_services.h"
#include "helper/maths.h"
#include "position_picker.h"
#include "thumbnail_render.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

using Helper::RoundToInt;

CGeometryLabel::CGeometryLabel(IGeometryLabelOwner* owner, QWidget* parent)
    : GUI::CBaseLabel(parent), m_pOwner(owner)
{
    for (int i = 0; i < kSetCount; ++i) {
        m_pGeometries[i] = new CGeometry(i, this);
        // Each set's signals are forwarded to the owner only when there is one; the lambdas keep
        // no state of their own.
        connect(m_pGeometries[i], &CGeometry::SigUpdateGeometry, this, [this] {
            if (m_pOwner)
                m_pOwner->OnUpdateGeometry();
        });
        connect(m_pGeometries[i], &CGeometry::SigSelectionChanged, this, [this] {
            if (m_pOwner)
                m_pOwner->OnSelectionChanged();
        });
    }
    // Without mouse tracking, move events arrive only while a button is held, and the handles'
    // hover flags would never change.
    setMouseTracking(true);
    ResetLabel();
}

CGeometryLabel::~CGeometryLabel()
{
    for (CGeometry* g : m_pGeometries)
        delete g;
}

void CGeometryLabel::ResetLabel()
{
    m_fPhase = 0.0f;
    // With a captured size of 0 x 0, Render returns at once until SetCapturedSize is given the
    // shown image's size.
    m_iCapturedWidth = 0;
    m_iCapturedHeight = 0;
    m_PixmapArea.Init();
    m_ImageRect.Init();
    for (CGeometry* g : m_pGeometries)
        g->Reset();
    std::fill(std::begin(m_fOverlayRow), std::end(m_fOverlayRow), 0.0f);
    m_iOverlayLength = 0;
}

void CGeometryLabel::SetCapturedSize(int width, int height)
{
    m_iCapturedWidth = width;
    m_iCapturedHeight = height;
}

bool CGeometryLabel::HasValidPixmap() const
{
    const QPixmap p = pixmap();
    return !p.isNull() && p.width() > 0 && p.height() > 0;
}

void CGeometryLabel::LoadFrom(const HDRPositionPicker* picker)
{
    if (!picker)
        return;
    for (CGeometry* g : m_pGeometries)
        g->LoadFrom(picker);
}

void CGeometryLabel::WriteTo(HDRPositionPicker* picker)
{
    if (!picker)
        return;
    picker->LoadPoints(true);
    for (CGeometry* g : m_pGeometries)
        g->WriteTo(picker);
}

bool CGeometryLabel::UpdateRects(int imageWidth, int imageHeight)
{
    const QRect contents = contentsRect();
    // QRect's right() is left() + width() - 1, so W and H are one less than the contents' width
    // and height, and the test below rejects a label 12 pixels wide or high or smaller.
    const int W = contents.right() - contents.left();
    const int H = contents.bottom() - contents.top();
    if (W + 1 <= 12 || H + 1 <= 12)
        return false;
    float fl = 0, ft = 0, fr = 0, fb = 0;
    MP_UI_CalcFitRectF(W - 11, H - 11, imageWidth, imageHeight, &fl, &ft, &fr, &fb);
    m_ImageRect.Init();
    m_ImageRect.SetRanges(kBorder, W - kBorder, kBorder, H - kBorder);
    // The fit values are scaled by W - 12 and shifted by the border; with W - 12 = 400 and fl =
    // 0.25 the image's left edge is 6 + 100 = 106.
    m_ImageRect.SetValues(kBorder + RoundToInt(float(W - 12) * fl), kBorder + RoundToInt(float(H - 12) * ft),
                          kBorder + RoundToInt(float(W - 12) * fr), kBorder + RoundToInt(float(H - 12) * fb));
    m_ImageRect.RangesFromValues();
    m_PixmapArea.Init();
    m_PixmapArea.SetRanges(0, W, 0, H);
    // The pixmap area is the image rectangle grown by kBorder on every side, within ranges 0..W
    // and 0..H.
    m_PixmapArea.SetValues(m_ImageRect.Left() - kBorder, m_ImageRect.Top() - kBorder,
                           m_ImageRect.Right() + kBorder, m_ImageRect.Bottom() + kBorder);
    return true;
}

void CGeometryLabel::Render()
{
    MainWindowServices* services = MainWindowServices::instance();
    int imageWidth = 0, imageHeight = 0;
    const unsigned short* pixels = services ? services->getDisplayImage(&imageWidth, &imageHeight) : nullptr;
    // A missing image, or one whose size differs from the size captured at show time, leaves the
    // previous pixmap in place.
    if (m_iCapturedWidth <= 0 || m_iCapturedHeight <= 0 || !pixels || imageWidth != m_iCapturedWidth ||
        imageHeight != m_iCapturedHeight)
        return;
    if (!UpdateRects(imageWidth, imageHeight))
        return;
    // Only used sets get handle positions; unused sets are not painted.
    for (CGeometry* g : m_pGeometries)
        if (g->IsUsed())
            for (int k = 0; k < CGeometry::kHandleCount; ++k)
                g->Handle(k)->UpdatePosition();

    const float* row = nullptr;
    m_iOverlayLength = 0;
    // Without the pointer inside or with display mode 0, the renderer gets a null row and length
    // 0, so no veil is drawn.
    if (m_pOwner && m_pOwner->IsMouseInside() && m_pOwner->DisplayMode() != 0) {
        std::fill(std::begin(m_fOverlayRow), std::end(m_fOverlayRow), 0.0f);
        for (const CGeometry* g : m_pGeometries)
            g->WriteToRow(m_fOverlayRow);
        row = m_fOverlayRow;
        m_iOverlayLength = kRowLength;
    }

    const QRect contents = contentsRect();
    const int pw = contents.right() - contents.left() - 11;
    const int ph = contents.bottom() - contents.top() - 11;
    // The buffer holds one 32-bit ARGB pixel per picture pixel, pw * ph of them.
    m_Buffer.tCreate(quint32(pw) * quint32(ph));
    const float strength = m_pOwner ? m_pOwner->OverlayStrength() : 0.5f;
    if (MP_UI_RenderThumbnail(pw, ph, m_Buffer.Data(), imageWidth, imageHeight, pixels, row, m_iOverlayLength,
                              strength) != 1)
        return;
    // The QImage uses the buffer's memory without copying it; each line is 4 * pw bytes.
    const QImage image(reinterpret_cast<const uchar*>(m_Buffer.Data()), pw, ph, 4 * pw, QImage::Format_ARGB32);
    setPixmap(services->CreatePixmapThreadSafe(image));
}

void CGeometryLabel::AddGeometry(bool positive)
{
    // Takes the first unused slot; when all 32 are used nothing happens and no signal is sent.
    for (CGeometry* g : m_pGeometries) {
        if (g->IsUsed())
            continue;
        DeselectAll();
        g->SetDefaults(positive);
        g->state = CGeometry::Selected;
        // Emitting through the set reaches the owner's OnSelectionChanged, which loads the sliders
        // from the new set.
        emit g->SigSelectionChanged();
        return;
    }
}

void CGeometryLabel::DuplicateSelected()
{
    const int selected = SelectedIndex();
    if (selected < 0)
        return;
    for (CGeometry* g : m_pGeometries) {
        if (g->IsUsed())
            continue;
        DeselectAll();
        // The copy is taken from the selected set; the target is reset first so its state and
        // handles start from scratch, then gets the values with its centre moved to the middle.
        const SGeometryData copy = m_pGeometries[selected]->data;
        g->Reset();
        g->data = copy;
        g->data.Set(SGeometryData::CentreX, 0.5f);
        g->data.Set(SGeometryData::CentreY, 0.5f);
        g->state = CGeometry::Selected;
        emit g->SigSelectionChanged();
        return;
    }
}

void CGeometryLabel::DeleteSelected()
{
    const int selected = SelectedIndex();
    if (selected < 0)
        return;
    DeselectAll();
    // Every later set's values move one slot down and the last slot is left reset; deleting set 1
    // of used sets 0..3 leaves 0..2 used. Reset also leaves every shifted set idle.
    for (int i = selected; i < kSetCount; ++i) {
        m_pGeometries[i]->Reset();
        if (i + 1 < kSetCount)
            m_pGeometries[i]->data = m_pGeometries[i + 1]->data;
    }
    // Selects the set now last in use, so a selection remains while any set is used.
    const int last = LastUsedIndex();
    if (last >= 0) {
        m_pGeometries[last]->state = CGeometry::Selected;
        emit m_pGeometries[last]->SigSelectionChanged();
    }
}

void CGeometryLabel::InvertGeometry(int index)
{
    if (index < 0 || index >= kSetCount)
        return;
    SGeometryData& d = m_pGeometries[index]->data;
    // Type 0 is left as it is; no signal is sent, callers write back themselves.
    if (d.type == 1)
        d.type = 2;
    else if (d.type == 2)
        d.type = 1;
}

void CGeometryLabel::InvertAll()
{
    for (int i = 0; i < kSetCount; ++i)
        InvertGeometry(i);
}

void CGeometryLabel::SelectOther(bool next)
{
    const int last = LastUsedIndex();
    if (last < 0)
        return;
    // No selection counts as -1 read unsigned, so "next" from it wraps to 0 and "previous" to the last.
    const unsigned s = unsigned(SelectedIndex());
    // With used sets 0..3 and set 3 selected, next gives 4, which is beyond 3 and wraps to 0; with
    // nothing selected, previous gives a huge unsigned value and lands on 3.
    unsigned candidate = next ? s + 1u : s - 1u;
    if (candidate > unsigned(last))
        candidate = next ? 0u : unsigned(last);
    CGeometry* g = m_pGeometries[candidate];
    // A gap of unused slots stops the step without changing the selection.
    if (!g->IsUsed())
        return;
    DeselectAll();
    g->state = CGeometry::Selected;
    emit g->SigSelectionChanged();
}

void CGeometryLabel::MoveSelected(int dx, int dy)
{
    const int selected = SelectedIndex();
    // Only a plain selection moves; a set being dragged or resized by the mouse is left alone.
    if (selected < 0 || m_pGeometries[selected]->state != CGeometry::Selected)
        return;
    CGeometry* g = m_pGeometries[selected];
    g->SetCentre(g->GetCentre() + QPoint(dx, dy));
}

int CGeometryLabel::SelectedIndex() const
{
    for (int i = 0; i < kSetCount; ++i)
        if (m_pGeometries[i]->IsSelected())
            return i;
    return -1;
}

int CGeometryLabel::UsedCount() const
{
    return int(std::count_if(std::begin(m_pGeometries), std::end(m_pGeometries),
                             [](const CGeometry* g) { return g->IsUsed(); }));
}

bool CGeometryLabel::HasFreeSlot() const
{
    return UsedCount() < kSetCount;
}

int CGeometryLabel::LastUsedIndex() const
{
    for (int i = kSetCount - 1; i >= 0; --i)
        if (m_pGeometries[i]->IsUsed())
            return i;
    return -1;
}

void CGeometryLabel::DeselectAll()
{
    for (CGeometry* g : m_pGeometries)
        if (g->state != CGeometry::Idle)
            g->state = CGeometry::Idle;
}

void CGeometryLabel::AdvancePhase(float ms)
{
    if (!HasValidPixmap())
        return;
    float phase = m_fPhase + ms;
    // Wraps into 0..2000: 1950 + 100 gives 2050, minus one period is 50; a negative step from 10
    // by -30 gives 1980.
    phase -= std::floor(phase / kPhasePeriod) * kPhasePeriod;
    // A result that is not above zero, such as 0 or NaN, becomes 0.
    m_fPhase = phase > 0.0f ? phase : 0.0f;
}

void CGeometryLabel::ClearHover()
{
    for (CGeometry* g : m_pGeometries)
        for (int k = 0; k < CGeometry::kHandleCount; ++k)
            g->Handle(k)->hovered = false;
}

void CGeometryLabel::mousePressEvent(QMouseEvent* event)
{
    // Every set sees the event and decides for itself whether it is hit; SigUpdate then makes the
    // dialog re-render and update its buttons.
    if (HasValidPixmap()) {
        for (CGeometry* g : m_pGeometries)
            g->MousePress(event, false);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mousePressEvent(event);
}

void CGeometryLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (HasValidPixmap()) {
        for (CGeometry* g : m_pGeometries)
            g->MouseRelease(event);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseReleaseEvent(event);
}

void CGeometryLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (HasValidPixmap()) {
        for (CGeometry* g : m_pGeometries)
            g->MouseMove(event);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseMoveEvent(event);
}

void CGeometryLabel::leaveEvent(QEvent* event)
{
    // Without this a handle would stay highlighted after the pointer has left the label.
    ClearHover();
    emit SigUpdate();
    GUI::CBaseLabel::leaveEvent(event);
}

void CGeometryLabel::paintEvent(QPaintEvent* event)
{
    (void)event;
    if (!HasValidPixmap())
        return;
    QPainter painter(this);
    const QPixmap p = pixmap();
    // Source copies the pixmap's pixels including alpha instead of blending them over the
    // background; outlines are then blended normally.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(QRect(kBorder, kBorder, p.width(), p.height()), p);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Outlines, centres and handles appear only while the owner reports the pointer inside.
    if (!m_pOwner || !m_pOwner->IsMouseInside())
        return;
    for (const CGeometry* g : m_pGeometries) {
        if (!g->IsUsed())
            continue;
        // Saving and restoring around each set keeps one set's pen and brush from reaching the
        // next.
        painter.save();
        g->Paint(&painter, m_fPhase);
        painter.restore();
    }
}
