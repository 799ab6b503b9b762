// The exposure strip of the RAW adjustment window and its thumbnails.

#include "raw_module.h"
#include "raw_module_exposure_series.h"

#include "common/log.h"
#include "foundation/gui/style_sheet.h"
#include "foundation/helper/maths.h"
#include "foundation/helper/texts.h"
#include "model/exposure.h"
#include "model/exposure_series.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Colour of the outermost and innermost of the four rings drawn by DrawSelectionFrame. It edges
// the two select-coloured rings between them.
const QColor kFrameShadow(46, 46, 46);

// The image a thumbnail stands for; null when it is no longer in the current series.
CExposure* ExposureAt(int index)
{
    const CExposureSeries* series = CExposureSeries::GetCurrent();
    // A negative index, an index past Count() or no current series all give null, so callers such
    // as UpdateTitle can simply skip.
    if (!series || index < 0 || index >= series->Count()) return nullptr;
    return series->GetExposure(index);
}

}  // namespace

// ---- Thumbnail picture ----

CRawModuleExposureLabel::CRawModuleExposureLabel(CRawModuleExposure* exposure)
    : CRawModuleLabel(exposure, true, exposure), m_pExposure(exposure)
{
}

// The label's calculation results go into the buffer returned by RawModuleThumbnailResultBuffer().
Helper::CGrowingBuffer<ushort>* CRawModuleExposureLabel::GetResultBuffer() { return &RawModuleThumbnailResultBuffer(); }

// Series index of the image this label shows. It is -1 while the label has no owning thumbnail or
// the thumbnail has not been filled yet.
int CRawModuleExposureLabel::ExposureIndexOfOwner() const { return m_pExposure ? m_pExposure->m_iExposure : -1; }

// Paints in layers: the background fill, then the pixmap fitted and centred, then the selection
// frame, then the progress on top. Each layer covers the earlier ones, so the frame must come
// after the picture.
void CRawModuleExposureLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode makes the background fill replace what was there instead of blending with it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect contents = contentsRect();
    painter.fillRect(contents, GetBackgroundColor());

    const QPixmap shown = pixmap();
    if (!shown.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const QSize fitted = Helper::FitToAspect(contents.size(), shown.size());
        // Centres the fitted picture. With contents of 160×120 and a fitted size of 160×106, dx =
        // 0 and dy = round(14 × 0.5) = 7. The max() keeps an offset at 0 when the fitted size is
        // larger than the contents.
        const int dx = std::max(0, Helper::RoundToInt(float(contents.width() - fitted.width()) * 0.5f));
        const int dy = std::max(0, Helper::RoundToInt(float(contents.height() - fitted.height()) * 0.5f));
        painter.drawPixmap(QRect(contents.topLeft() + QPoint(dx, dy), fitted), shown);
    }
    if (m_pExposure && m_pExposure->m_bSelected) DrawSelectionFrame(&painter);
    DrawProgress(&painter);
}

void CRawModuleExposureLabel::DrawSelectionFrame(QPainter* painter) const
{
    // Without a usable select colour the selection shows no frame at all.
    const std::optional<QColor> select = GUI::ResolveStyleColor(QStringLiteral("STYLE_SELECTCOLOR"));
    if (!select) return;
    const QRect contents = contentsRect();
    if (contents.width() < 0 || contents.height() < 0) return;
    painter->save();
    // Four nested one-pixel rings, each one pixel further in. Insets 0 and 3 use the shadow colour
    // and insets 1 and 2 the select colour, which gives a two-pixel coloured band edged in dark on
    // both sides.
    for (int inset = 0; inset < 4; ++inset) {
        const QRect r = contents.adjusted(inset, inset, -inset, -inset);
        painter->setPen(QPen(inset == 0 || inset == 3 ? kFrameShadow : *select, 1, Qt::SolidLine));
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomRight(), r.bottomLeft());
        painter->drawLine(r.bottomLeft(), r.topLeft());
    }
    // Restores the pen and other painter state, so DrawProgress (called next by paintEvent) starts
    // from the state it had before the frame.
    painter->restore();
}

// ---- Thumbnail ----

CRawModuleExposure::CRawModuleExposure(CRawModuleExposureSeries* series) : QGroupBox(series), m_pSeries(series)
{
    // The fixed policy and the layout-based size hints below keep each thumbnail just big enough
    // for its 160×120 label and master caption.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    m_pLabel = new CRawModuleExposureLabel(this);
    m_pLabel->setFixedSize(160, 120);
    layout->addWidget(m_pLabel, 0, Qt::AlignHCenter);
    // The label's update requests go straight to the dialog's OnUpdate. A thumbnail built while no
    // dialog instance exists never forwards them.
    if (CRawModule* dialog = CRawModule::Instance())
        connect(m_pLabel, &CRawModuleLabel::SigUpdate, dialog, &CRawModule::OnUpdate);
    m_pMasterLabel = new QLabel(tr("Masterbild"), this);
    layout->addWidget(m_pMasterLabel, 0, Qt::AlignLeft);

    // Starts empty and unselected with index -1. Fill sets the index and master flag after
    // construction, and the placeholder title stays until UpdateTitle finds the image.
    CRawModuleLabel::ClearLabelPixmap(m_pLabel);
    m_bSelected = false;
    m_bMaster = false;
    m_iExposure = -1;
    m_pMasterLabel->hide();
    setTitle(QStringLiteral("___EMPTY___"));
}

CRawModuleExposure::~CRawModuleExposure() { CRawModuleLabel::ClearLabelPixmap(m_pLabel); }

void CRawModuleExposure::UpdateTitle()
{
    // The image may have left the series since the thumbnail was made: then the old title stays.
    const CExposure* exposure = ExposureAt(m_iExposure);
    if (!exposure) return;
    const QString name = exposure->GetFileName();
    // Elided to the box's current width, which is why resizeEvent calls this again.
    setTitle(Helper::ElideTextToWidth(name, QStringLiteral("..."), font(), width()));
    setToolTip(GUI::ToolTipText(name));
}

QSize CRawModuleExposure::sizeHint() const { return layout() ? layout()->totalSizeHint() : QGroupBox::sizeHint(); }

QSize CRawModuleExposure::minimumSizeHint() const
{
    return layout() ? layout()->totalMinimumSize() : QGroupBox::minimumSizeHint();
}

void CRawModuleExposure::mousePressEvent(QMouseEvent* event)
{
    // Only the left button selects, and the press still goes on to QGroupBox. Fill connects this
    // signal together with the thumbnail's position in the strip.
    if (event->button() == Qt::LeftButton) emit SigClicked();
    QGroupBox::mousePressEvent(event);
}

void CRawModuleExposure::resizeEvent(QResizeEvent* event)
{
    UpdateTitle();
    QGroupBox::resizeEvent(event);
}

void CRawModuleExposure::showEvent(QShowEvent* event)
{
    // The caption is set here rather than in the constructor because Fill sets m_bMaster only
    // after the thumbnail exists.
    m_pMasterLabel->setVisible(m_bMaster);
    UpdateTitle();
    QGroupBox::showEvent(event);
}

// ---- Strip ----

CRawModuleExposureSeries::CRawModuleExposureSeries(QWidget* parent) : GUI::CScrollArea(parent, true)
{
    setFixedWidth(210);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the vertical bar always on, its width is always taken out of the fixed 210 pixels, so
    // the thumbnails never shift. Scrolling re-checks the thumbnails that wait to calculate.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CRawModuleExposureSeries::OnSliderValueChanged);

    auto* content = new QWidget;
    m_pLayout = new QVBoxLayout(content);
    // With a fixed-size constraint the content widget grows to fit every added thumbnail, so the
    // scroll area can reach all of them.
    m_pLayout->setSizeConstraint(QLayout::SetFixedSize);
    setWidget(content);
    // Shown by Fill() once the series has more than one image to choose from.
    hide();
}

CRawModuleExposureSeries::~CRawModuleExposureSeries() { DeleteThumbnails(); }

void CRawModuleExposureSeries::DeleteThumbnails()
{
    // Takes each thumbnail out of the layout and then deletes it, front to back, until the list is
    // empty. Nothing happens on an empty strip.
    while (!m_Exposures.isEmpty()) {
        CRawModuleExposure* exposure = m_Exposures.first();
        // Deleting the thumbnail also drops its click connection.
        m_pLayout->removeWidget(exposure);
        m_Exposures.remove(0);
        delete exposure;
    }
}

void CRawModuleExposureSeries::Clear()
{
    LogPrintf("CRawModuleExposureSeries::Clear()\n");
    DeleteThumbnails();
}

void CRawModuleExposureSeries::Fill()
{
    LogPrintf("CRawModuleExposureSeries::Fill()\n");
    DeleteThumbnails();

    if (const CExposureSeries* series = CExposureSeries::GetCurrent()) {
        for (int i = 0; i < series->Count(); ++i) {
            const CExposure* image = series->GetExposure(i);
            // Synthetic, dark and flat images get no thumbnail, so strip positions and series
            // indices differ. For a series [dark, A, B], A is position 0 with m_iExposure 1 and B
            // is position 1 with m_iExposure 2.
            if (!image || image->m_bSynthetic || image->m_bDark || image->m_bFlat) continue;
            auto* exposure = new CRawModuleExposure(this);
            exposure->m_iExposure = i;
            exposure->m_bMaster = image->m_bMaster;
            m_pLayout->addWidget(exposure);
            m_Exposures.append(exposure);
        }
    }

    for (int k = 0; k < m_Exposures.size(); ++k) {
        CRawModuleExposure* exposure = m_Exposures[k];
        // k is the strip position captured by value; OnExposureClicked indexes m_Exposures with
        // it, not the series.
        connect(exposure, &CRawModuleExposure::SigClicked, this, [this, k] { OnExposureClicked(k); });
        exposure->m_bSelected = exposure->m_bMaster;
    }
    // One master at most is selected: the first, as a series has one.
    bool selected = false;
    // Example: masters at positions 1 and 3 leave only position 1 selected. With no master,
    // nothing is selected and SelectedExposureIndex() returns -1.
    for (CRawModuleExposure* exposure : m_Exposures) {
        if (selected) exposure->m_bSelected = false;
        selected = selected || exposure->m_bSelected;
    }
    // A single image needs no choice, so the strip shows only with two or more thumbnails.
    setVisible(m_Exposures.size() > 1);
}

int CRawModuleExposureSeries::GetSelectedIndex() const
{
    for (int k = 0; k < m_Exposures.size(); ++k)
        if (m_Exposures[k]->m_bSelected) return k;
    return -1;
}

int CRawModuleExposureSeries::SelectedExposureIndex() const
{
    const int k = GetSelectedIndex();
    // Turns the selected strip position into the series index the preview calculates from.
    return k >= 0 ? m_Exposures[k]->m_iExposure : -1;
}

void CRawModuleExposureSeries::OnExposureClicked(int iIdx)
{
    // An out-of-range index changes no selection but still sends the update.
    if (iIdx >= 0 && iIdx < m_Exposures.size()) {
        for (int k = 0; k < m_Exposures.size(); ++k) {
            m_Exposures[k]->m_bSelected = k == iIdx;
            m_Exposures[k]->m_pLabel->update();
        }
    }
    // Flags 5 are bits 1 and 4. OnUpdate recalculates the preview for the newly selected image and
    // refreshes the controls, but does not recalculate the thumbnails.
    emit SigUpdate(5);
}

void CRawModuleExposureSeries::OnSliderValueChanged(int)
{
    // Thumbnails scrolled into view can start the calculation they were waiting for.
    for (const CRawModuleExposure* exposure : m_Exposures) {
        // One update with flag 4 serves every pending thumbnail, so the loop stops at the first
        // one it finds.
        if (exposure->m_pLabel->IsPending()) {
            emit SigUpdate(4);
            return;
        }
    }
}

void CRawModuleExposureSeries::UpdateThumbnails(bool recalculate, const SRawModuleData& values)
{
    // A hidden strip (one image or none) does no thumbnail work.
    if (!isVisible()) return;
    for (CRawModuleExposure* exposure : m_Exposures) exposure->m_pLabel->RequestUpdate(recalculate, values);
}

void CRawModuleExposureSeries::showEvent(QShowEvent* event)
{
    const int k = GetSelectedIndex();
    if (k >= 0) {
        // Jumping to the bottom first means ensureWidgetVisible then scrolls up only as far as
        // needed. This brings the selected thumbnail in near the top, 50 pixels from the edge.
        // Without a selection the strip starts at its top.
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        ensureWidgetVisible(m_Exposures[k], 50, 50);
    } else {
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    }
    GUI::CScrollArea::showEvent(event);
}
