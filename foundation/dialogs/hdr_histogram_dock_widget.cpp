/*
 * Builds the histogram dock: a row of option check boxes above a clickable picture, and turns
 * every toggle, click and close into a signal for the main window. Each box's toggled reaches
 * checkBoxToggled, which emits updateHistogram. A click on the picture emits showHistogram, and
 * closing emits closeClicked before the dock's own close handling.
 */
#include "hdr_histogram_dock_widget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

void _QLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    emit clicked();
}

namespace {

// Tooltips show the text as an H4 paragraph followed by an empty paragraph.
QString ToolTip(const QString& text) { return "<H4><p>" + text + "</p></H4><p></p>"; }

}  // namespace

HDRHistogramDockWidget::HDRHistogramDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    ContentLayout()->setSizeConstraint(QLayout::SetFixedSize);

    auto* row = new QHBoxLayout();
    ContentLayout()->addLayout(row);
    // Every box starts checked and is connected before the code below changes its state.
    auto makeBox = [this, row](const QString& text, const QString& tip, const char* style) {
        auto* box = new QCheckBox(text, this);
        box->setChecked(true);
        box->setToolTip(ToolTip(tip));
        if (style) box->setStyleSheet(style);
        row->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &HDRHistogramDockWidget::checkBoxToggled);
        return box;
    };
    m_pLuminance = makeBox(tr("Luminanz"), tr("tooltip Histogramm Luminanz"), nullptr);
    m_pRed = makeBox(tr("R"), tr("tooltip Histogramm Rotanteil"), "QCheckBox { color: red; }");
    m_pGreen = makeBox(tr("G"), tr("tooltip Histogramm Grünanteil"), "QCheckBox { color: green; }");
    m_pBlue = makeBox(tr("B"), tr("tooltip Histogramm Blauanteil"), "QCheckBox { color: blue; }");
    // Only luminance is offered; the colour curves stay off. Nobody listens to the signals yet.
    m_pLuminance->hide();
    m_pLuminance->setChecked(true);
    // These boxes are already connected, so unchecking them emits toggled and updateHistogram
    // during construction, before anyone outside can be listening.
    for (QCheckBox* box : {m_pRed, m_pGreen, m_pBlue}) {
        box->hide();
        box->setChecked(false);
    }

    m_pCumulative = new QCheckBox(tr("kumulativ"), this);
    m_pCumulative->setToolTip(ToolTip(tr("tooltip Histogramm kumulativ")));
    m_pCumulative->setChecked(false);
    row->addWidget(m_pCumulative);
    connect(m_pCumulative, &QCheckBox::toggled, this, &HDRHistogramDockWidget::checkBoxToggled);

    m_pPicture = new _QLabel(this);
    m_pPicture->setFixedSize(270, 160);
    ContentLayout()->addWidget(m_pPicture);
    connect(m_pPicture, &_QLabel::clicked, this, &HDRHistogramDockWidget::labelClicked);

    ContentWidget()->adjustSize();
    // The height is fixed once from the content, so it does not follow later content changes.
    setFixedHeight(ContentWidget()->height() + 25);
}

void HDRHistogramDockWidget::SetPixmap(const QPixmap& pixmap) { m_pPicture->setPixmap(pixmap); }

std::array<bool, 5> HDRHistogramDockWidget::CheckStates() const
{
    // The order luminance, red, green, blue, cumulative matches the header; with the constructor's
    // states it gives true, false, false, false and the cumulative box's state.
    return {m_pLuminance->isChecked(), m_pRed->isChecked(), m_pGreen->isChecked(), m_pBlue->isChecked(),
            m_pCumulative->isChecked()};
}

void HDRHistogramDockWidget::closeEvent(QCloseEvent* event)
{
    emit closeClicked();
    QDockWidget::closeEvent(event);
}

void HDRHistogramDockWidget::checkBoxToggled() { emit updateHistogram(); }

void HDRHistogramDockWidget::labelClicked() { emit showHistogram(); }
