/*
 * Builds the colour wheel page and keeps the wheel label square at three quarters of the page's
 * smaller side on every resize and show; the label's own resize then re-renders the wheel.
 * SetColor stores the id and the colour that the label reads for its marker. The grating button
 * switches which of the label's two images is shown. A pick is relayed with the stored id before
 * SigClose, which the centre turns into a return to the image page.
 */
#include "sepa_color_wheel.h"

#include "sepa_color_wheel_label.h"

#include "gui/style_sheet.h"
#include "helper/maths.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Transparent black until SetColor; the label places no marker for a colour without red, green or
// blue.
CSePa_ColorWheel::CSePa_ColorWheel(QWidget* parent) : QWidget(parent), m_CurrentColor(0, 0, 0, 0)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    InitWheelArea(layout);
    InitButtons(layout);
}

void CSePa_ColorWheel::InitWheelArea(QVBoxLayout* layout)
{
    layout->addItem(new QSpacerItem(1, 0, QSizePolicy::Fixed, QSizePolicy::MinimumExpanding));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_pLabel = new CSePa_ColorWheelLabel(this);
    row->addWidget(m_pLabel, 0, Qt::AlignHCenter);
    layout->addLayout(row);
    layout->addItem(new QSpacerItem(1, 0, QSizePolicy::Fixed, QSizePolicy::MinimumExpanding));
    connect(m_pLabel, &CSePa_ColorWheelLabel::SigColorSelect, this, &CSePa_ColorWheel::OnColorSelect);
}

void CSePa_ColorWheel::InitButtons(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_pGrating = new QPushButton(this);
    m_pGrating->setFixedSize(34, 34);
    m_pGrating->setIcon(QIcon::fromTheme(QStringLiteral("SP_3D_ColorCircle"),
                                         QIcon(QStringLiteral(":/icons/silk/16x16/SP_3D_ColorCircle.png"))));
    m_pGrating->setCheckable(true);
    // Unchecked matches the label's default image, kSmooth.
    m_pGrating->setChecked(false);
    m_pGrating->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window Color Wheel Grating")));
    connect(m_pGrating, &QPushButton::clicked, this, &CSePa_ColorWheel::OnGrating);
    row->addWidget(m_pGrating, 0, Qt::AlignLeft);

    m_pClose = new QPushButton(tr("Schließen"), this);
    m_pClose->setFixedSize(152, 34);
    m_pClose->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window Close Color Wheel")));
    connect(m_pClose, &QPushButton::clicked, this, &CSePa_ColorWheel::OnClose);
    row->addWidget(m_pClose, 0, Qt::AlignRight);
    layout->addLayout(row);
}

void CSePa_ColorWheel::SetColor(int colorId, const QColor& colour)
{
    m_iColorId = colorId;
    m_CurrentColor = colour;
    // Before the first rendering the label has no image and places no marker; its CreateImage
    // marks the stored colour later.
    m_pLabel->SetCurrentColorPos();
    m_pLabel->update();
}

void CSePa_ColorWheel::UpdateLabelSize()
{
    // For a page of 400 x 300 the label becomes trunc(300 x 0.75) = 225 pixels square.
    const int side = int(std::trunc(float(Helper::RoundToInt(float(std::min(width(), height())))) * 0.75f));
    m_pLabel->setFixedSize(side, side);
}

void CSePa_ColorWheel::resizeEvent(QResizeEvent* event)
{
    UpdateLabelSize();
    QWidget::resizeEvent(event);
}

void CSePa_ColorWheel::showEvent(QShowEvent* event)
{
    UpdateLabelSize();
    QWidget::showEvent(event);
}

void CSePa_ColorWheel::OnGrating()
{
    const int wanted = m_pGrating->isChecked() ? CSePa_ColorWheelLabel::kGrating : CSePa_ColorWheelLabel::kSmooth;
    // An unchanged choice returns before the full re-render.
    if (wanted == m_pLabel->ShownImage()) return;
    m_pLabel->SetShownImage(wanted);
    // Re-rendering also repeats the marker search against the newly shown image; for the grating
    // that search uses the brightness-normalised colour.
    m_pLabel->CreateImageIfPossible();
    m_pLabel->update();
}

void CSePa_ColorWheel::OnColorSelect(QColor colour)
{
    // The id and colour go out before the close, so the receiver has the colour before the page
    // turns back.
    emit SigColorSelect(m_iColorId, colour);
    emit SigClose();
}

void CSePa_ColorWheel::OnClose() { emit SigClose(); }
