/*
 * Shows one QColor as three bare spin boxes, red/green/blue for kind 0 or hue/saturation/lightness
 * for kind 1, and optionally a small swatch filled with the colour. Any other kind gets no spin
 * boxes. SetColor pushes the colour into the boxes silently and repaints the swatch. Editing a box
 * repaints the swatch and emits SigValueChanged, rebuilding the colour first only for kind 0.
 * While the element is disabled the swatch is painted black, and it is repainted on each change of
 * the enabled state.
 */
#include "gui/color_element.h"

#include "gui/spin_box_ext.h"
#include "gui/style_sheet.h"
#include "log.h"

#include <QEvent>
#include <QHBoxLayout>

namespace GUI {

namespace {

// One component's upper limit and the border rule that marks its box.
struct Component
{
    int maximum;
    const char* border;
};

// Per kind: the three components' ranges and the border texts that tell them apart.
const Component kComponents[2][3] = {
    {{255, "QSpinBox:enabled { border-color: #bf2f2f; }"},
     {255, "QSpinBox:enabled { border-color: #1f6f1f; }"},
     {255, "QSpinBox:enabled { border-color: #3f3fdf; }"}},
    {{359, "QSpinBox:enabled { border-color: qlineargradient(x1: 0.0, y1: 0.5, x2: 0.5, y2: 1.0, stop: 0.00 #2f2faf, "
           "stop: 0.50 #2faf2f, stop: 1.00 #af2f2f); }"},
     {255, "QSpinBox:enabled { border-color: qlineargradient(x1: 0.0, y1: 0.0, x2: 0.0, y2: 1.0, stop: 0.00 #3f3f3f, "
           "stop: 0.33 #3f3f7f, stop: 0.66 #3f7f3f, stop:1.00 #7f1f1f); }"},
     {255, "QSpinBox:enabled { border-color: qlineargradient(x1: 0.0, y1: 0.5, x2: 0.5, y2: 1.0, stop: 0.00 #3f3f3f, "
           "stop: 1.00 #bfbfbf); }"}}};

}  // namespace

CColorElement::CNestedColorFieldLabel::CNestedColorFieldLabel(QWidget* parent) : QLabel(parent) {}

void CColorElement::CNestedColorFieldLabel::showEvent(QShowEvent* event)
{
    // Applied again each time the label is shown, not once in the constructor.
    ApplyResolvedStyleSheet(this, QStringLiteral("border: 2px solid; border-color: #STYLE_BACKGROUND+1;"));
    QLabel::showEvent(event);
}

CColorElement::CColorElement(int kind, bool withSwatch, QWidget* parent)
    : CColorElement(kind, withSwatch ? QSize(20, 20) : QSize(0, 0), parent)
{
}

CColorElement::CColorElement(int kind, const QSize& swatchSize, QWidget* parent) : QWidget(parent), m_iKind(kind)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    // Only kinds 0 and 1 index the component table, so other kinds never read it.
    const bool withSpinBoxes = m_iKind == 0 || m_iKind == 1;
    if (withSpinBoxes) {
        for (int i = 0; i < 3; ++i) {
            const Component& c = kComponents[m_iKind][i];
            auto* spinBox = new CSpinBoxExt(this, 0, c.maximum);
            spinBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            spinBox->setFixedWidth(34);
            spinBox->setAlignment(Qt::AlignRight);
            // The zero-size up and down buttons leave just the number field inside the coloured
            // border.
            spinBox->SetBaseStyleSheet(QStringLiteral("QSpinBox::up-button { width: 0px; height: 0px; }"
                                                      "QSpinBox::down-button { width: 0px; height: 0px; }"
                                                      "QSpinBox { border-style: solid; border-width: 2px; }") +
                                       QString::fromLatin1(c.border));
            connect(spinBox, &CSpinBoxExt::SigValueChanged, this, &CColorElement::OnComponentChanged);
            layout->addWidget(spinBox);
            m_pSpinBoxes[i] = spinBox;
        }
        // Fills the new boxes from the current colour.
        ShowComponents();
    }
    // A swatch is made when either dimension is nonzero; 0×0 means none.
    if (swatchSize.width() != 0 || swatchSize.height() != 0) {
        if (withSpinBoxes)
            layout->addSpacing(5);
        // One pixel, stretched to the swatch size by setScaledContents.
        m_SwatchPixmap = QPixmap(1, 1);
        m_pSwatch = new CNestedColorFieldLabel(this);
        m_pSwatch->setFixedSize(swatchSize);
        m_pSwatch->setScaledContents(true);
        layout->addWidget(m_pSwatch);
        RefreshSwatch();
    }
}

void CColorElement::SetColor(const QColor& colour)
{
    // An equal colour changes nothing. SetColor never emits SigValueChanged in any case.
    if (colour == m_Color)
        return;
    m_Color = colour;
    ShowComponents();
    RefreshSwatch();
}

void CColorElement::SetReadOnly(bool readOnly)
{
    // Only elements with spin boxes have anything to make read-only.
    if ((m_iKind != 0 && m_iKind != 1) || !HasAllSpinBoxes())
        return;
    for (CSpinBoxExt* spinBox : m_pSpinBoxes)
        spinBox->setReadOnly(readOnly);
}

CSpinBoxExt* CColorElement::GetComponentSpinBox(int component) const
{
    // Out-of-range components, and kinds without boxes, give null.
    return component >= 0 && component < 3 ? m_pSpinBoxes[component] : nullptr;
}

void CColorElement::changeEvent(QEvent* event)
{
    // Switches the swatch between the colour and black.
    if (event->type() == QEvent::EnabledChange)
        RefreshSwatch();
    QWidget::changeEvent(event);
}

void CColorElement::OnComponentChanged()
{
    LogPrintf("GUI::CColorElement::OnComponentChanged()\n");
    // Only red, green and blue map back to a colour; edits of the hue, saturation and lightness boxes keep
    // the colour as it is.
    if (m_iKind == 0 && HasAllSpinBoxes())
        m_Color = QColor(m_pSpinBoxes[0]->value(), m_pSpinBoxes[1]->value(), m_pSpinBoxes[2]->value(), 255);
    RefreshSwatch();
    // Emitted for kind 1 too, even though its colour does not change.
    emit SigValueChanged();
}

bool CColorElement::HasAllSpinBoxes() const { return m_pSpinBoxes[0] && m_pSpinBoxes[1] && m_pSpinBoxes[2]; }

void CColorElement::ShowComponents()
{
    if (!HasAllSpinBoxes())
        return;
    if (m_iKind == 0) {
        // Set silently so that filling the boxes does not come back through OnComponentChanged.
        m_pSpinBoxes[0]->SetValue(m_Color.red(), true);
        m_pSpinBoxes[1]->SetValue(m_Color.green(), true);
        m_pSpinBoxes[2]->SetValue(m_Color.blue(), true);
    } else if (m_iKind == 1) {
        m_pSpinBoxes[0]->SetValue(m_Color.hsvHue(), true);   // an achromatic -1 clamps to 0
        // Saturation and lightness both run from 0 to 255, which matches these boxes' maximum.
        m_pSpinBoxes[1]->SetValue(m_Color.hsvSaturation(), true);
        m_pSpinBoxes[2]->SetValue(m_Color.lightness(), true);
    }
}

void CColorElement::RefreshSwatch()
{
    if (!m_pSwatch)
        return;
    // Black while disabled, whatever the colour.
    m_SwatchPixmap.fill(isEnabled() ? m_Color : QColor(0, 0, 0));
    m_pSwatch->setPixmap(m_SwatchPixmap);
}

}  // namespace GUI
