/*
 * Lets the user pick an interface colour by clicking or dragging in a generated colour field, and
 * shows the resulting colour in a swatch beside it. HDRStyleColorLabel turns a press or drag into
 * a position relative to its size. The window stores that position in m_fX and m_fY and passes it
 * to MP_UI_DrawStyleColorField, which fills the field's pixels and returns the colour under the
 * position as the pending colour. The caller presets confirmed and pending values with
 * SetStyleValues, and each show rebuilds the bright switch and the field position from the
 * confirmed colour. Confirm copies the pending values to the confirmed ones; discard leaves them.
 */
#include "hdr_style_select_window.h"
#include "pixmap_hand_over.h"

#include "common/main_window_services.h"
#include "engine/core/view_pictures.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {
// One-pixel black frame shared by the field label and the swatch label.
const char* const kLabelSheet = "QLabel { border-style: solid; border-width: 1px; border-color: black; }";

// A free function outside the class, so it names the translation context "HDRStyleSelectWindow"
// itself instead of calling tr(); the key is looked up at run time and wrapped in the same heading
// markup as the other tool tips.
QString tipText(const char* key)
{
    return QStringLiteral("<H4><p>") + QCoreApplication::translate("HDRStyleSelectWindow", key) +
           QStringLiteral("</p></H4><p></p>");
}

// Keeps a relative coordinate inside [0.001, 0.999]. For example, a drag past the label's left
// edge at x = -20 on the 350-wide field gives -0.057, which is reported as 0.001.
float bounded(double value) { return float(std::clamp(value, 0.001, 0.999)); }
} // namespace

void HDRStyleColorLabel::mousePressEvent(QMouseEvent* event)
{
    // Base handling runs first so the label keeps its normal press behaviour; a single press
    // reports a position even without a later move.
    QLabel::mousePressEvent(event);
    report(event->position());
}

void HDRStyleColorLabel::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    // Moves with no button held are ignored, so only dragging changes the choice.
    if (event->buttons() == Qt::NoButton) return;
    report(event->position());
}

void HDRStyleColorLabel::report(const QPointF& position)
{
    // At least 1, so a label that has not been laid out never divides by zero. Example: a press at
    // (175, 75) on the 350 by 150 field reports (0.5, 0.5).
    const double w = std::max(1, width()), h = std::max(1, height());
    emit valueSelected(bounded(position.x() / w), bounded(position.y() / h));
}

HDRStyleSelectWindow::HDRStyleSelectWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Interface Stil anpassen"));
    auto* column = new QVBoxLayout();
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* group = new QGroupBox(tr("Stil anpassen"), this);
    group->setFixedWidth(550);
    auto* groupLayout = new QVBoxLayout(group);
    auto* pictures = new QHBoxLayout();
    m_pFieldLabel = new HDRStyleColorLabel(group);
    m_pFieldLabel->setFixedSize(FieldWidth, FieldHeight);
    m_pFieldLabel->setScaledContents(true);
    m_pFieldLabel->setToolTip(tipText("Tooltip ColorSelectLabel"));
    m_pFieldLabel->setStyleSheet(QString::fromLatin1(kLabelSheet));
    m_pPreviewLabel = new HDRStyleColorLabel(group);
    m_pPreviewLabel->setFixedSize(SwatchSize, SwatchSize);
    m_pPreviewLabel->setScaledContents(true);
    m_pPreviewLabel->setToolTip(tipText("Tooltip ColorLabel"));
    m_pPreviewLabel->setStyleSheet(QString::fromLatin1(kLabelSheet));
    pictures->addWidget(m_pFieldLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    pictures->addWidget(m_pPreviewLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
    groupLayout->addLayout(pictures);
    auto* boxes = new QHBoxLayout();
    m_pBrightBox = new QCheckBox(tr("helles Design"), group);
    m_pBrightBox->setToolTip(tipText("Tooltip helles Design"));
    m_pBrightBox->setChecked(true);
    m_pRoundBox = new QCheckBox(tr("rundes Design"), group);
    m_pRoundBox->setToolTip(tipText("Tooltip rundes Design"));
    m_pRoundBox->setChecked(true);
    boxes->addWidget(m_pBrightBox, 0, Qt::AlignLeft | Qt::AlignBottom);
    boxes->addWidget(m_pRoundBox, 0, Qt::AlignLeft | Qt::AlignBottom);
    groupLayout->addLayout(boxes);
    column->addWidget(group);

    auto* buttons = new QHBoxLayout();
    buttons->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    m_pConfirmButton = new QPushButton(tr("Übernehmen"), this);
    m_pConfirmButton->setFixedSize(86, 34);
    m_pConfirmButton->setToolTip(tipText("tooltip Übernehmen"));
    m_pDiscardButton = new QPushButton(tr("Verwerfen"), this);
    m_pDiscardButton->setFixedSize(86, 34);
    m_pDiscardButton->setToolTip(tipText("tooltip Verwerfen"));
    // The red button style is applied only when the main window services exist; otherwise the
    // discard button keeps its default look.
    if (MainWindowServices* services = MainWindowServices::instance()) services->setRedButtonStyle(m_pDiscardButton);
    buttons->addWidget(m_pConfirmButton, 0, Qt::AlignRight | Qt::AlignBottom);
    buttons->addWidget(m_pDiscardButton, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addLayout(buttons);
    // Inserted at index 0 so this column sits above anything the base dialog's layout already
    // holds.
    mainLayout()->insertLayout(0, column);

    // Only the field label is connected, so presses on the swatch choose nothing.
    connect(m_pFieldLabel, &HDRStyleColorLabel::valueSelected, this, &HDRStyleSelectWindow::styleColorSelected);
    connect(m_pBrightBox, &QCheckBox::clicked, this, &HDRStyleSelectWindow::brightCheckBoxClicked);
    connect(m_pRoundBox, &QCheckBox::clicked, this, &HDRStyleSelectWindow::borderCheckBoxClicked);
    connect(m_pConfirmButton, &QPushButton::clicked, this, &HDRStyleSelectWindow::confirmClicked);
    connect(m_pDiscardButton, &QPushButton::clicked, this, &HDRStyleSelectWindow::discardClicked);
}

HDRStyleSelectWindow::~HDRStyleSelectWindow() = default;

void HDRStyleSelectWindow::SetStyleValues(int colour, bool roundDesign)
{
    // Pending values start equal to the confirmed ones, so a confirm without any change keeps the
    // preset. The bright switch is not set here; showEvent derives it from the colour.
    m_iConfirmedColour = m_iPendingColour = colour;
    m_bConfirmedRoundDesign = m_bPendingRoundDesign = roundDesign;
    m_pRoundBox->setChecked(roundDesign);
}

void HDRStyleSelectWindow::showEvent(QShowEvent* event)
{
    // Sums the red, green and blue bytes. 384 is three times 128, so the bright variant is chosen
    // when the average channel is at least 128. Example: the default 0x5F5F5F gives 95 * 3 = 285,
    // which leaves the box unchecked.
    const int sum = ((m_iConfirmedColour >> 16) & 0xFF) + ((m_iConfirmedColour >> 8) & 0xFF) + (m_iConfirmedColour & 0xFF);
    m_pBrightBox->setChecked(sum >= 384);
    // Finds where the confirmed colour lies in the chosen variant, so the field and the swatch
    // open on that colour; this depends on the bright box having been set just above.
    MP_UI_FindStyleColorPosition(400, 100, m_iConfirmedColour, m_pBrightBox->isChecked() ? 1 : 0, &m_fX, &m_fY);
    // Rendered before the base show so both labels have their pixmaps when they are first painted.
    render();
    QDialog::showEvent(event);
}

void HDRStyleSelectWindow::render()
{
    // One 32-bit pixel per field point, 350 * 150 = 52500 entries, zeroed before drawing.
    std::vector<unsigned int> field(std::size_t(FieldWidth) * FieldHeight, 0u);
    // The drawing call fills the buffer and returns the colour at (m_fX, m_fY). That return value
    // is the only way the pending colour changes after a click or a switch of the bright variant.
    m_iPendingColour = MP_UI_DrawStyleColorField(field.data(), FieldWidth, FieldHeight, FieldWidth, m_fX, m_fY,
                                                 m_pBrightBox->isChecked() ? 1 : 0);
    // The row stride is FieldWidth * 4 = 1400 bytes. QImage wraps the vector's memory without
    // copying it, so the image is used only inside this function, while field still exists.
    const QImage fieldImage(reinterpret_cast<const uchar*>(field.data()), FieldWidth, FieldHeight, FieldWidth * 4,
                            QImage::Format_ARGB32);
    m_pFieldLabel->setPixmap(CreatePixmapThreadSafe(fieldImage).pixmap);
    QImage swatch(SwatchSize, SwatchSize, QImage::Format_ARGB32);
    // The top byte is forced to 0xFF so the swatch is opaque whatever the colour's upper bits
    // hold.
    swatch.fill(QColor::fromRgb(QRgb(0xFF000000u | unsigned(m_iPendingColour))));
    m_pPreviewLabel->setPixmap(CreatePixmapThreadSafe(swatch).pixmap);
}

void HDRStyleSelectWindow::styleColorSelected(float x, float y)
{
    m_fX = x;
    m_fY = y;
    render();
}

// Re-rendering at the same position with the other variant also changes the pending colour.
void HDRStyleSelectWindow::brightCheckBoxClicked() { render(); }

// Only the pending flag follows the box; the confirmed flag changes on confirm.
void HDRStyleSelectWindow::borderCheckBoxClicked() { m_bPendingRoundDesign = m_pRoundBox->isChecked(); }

void HDRStyleSelectWindow::confirmClicked()
{
    // Both pending values are copied before the dialog ends as accepted, so the caller can read
    // them through the confirmed getters.
    m_iConfirmedColour = m_iPendingColour;
    m_bConfirmedRoundDesign = m_bPendingRoundDesign;
    done(QDialog::Accepted);
}

// Confirmed values stay as preset, and the next show rebuilds the field from them.
void HDRStyleSelectWindow::discardClicked() { done(QDialog::Rejected); }
