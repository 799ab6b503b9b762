/*
 * A Qt picker widget that lets the user place points, a colour or curve knots on a preview label,
 * mirroring them in spin boxes or a preset combo. The label turns mouse positions into 0..1
 * coordinates and emits signals. The picker hit-tests the stored points, constrains drags by
 * picker type, writes into the current float table m_fCurrent and redraws through a renderer set
 * with SetCurvePreviewRenderer. m_fDefault holds a second table that LoadPoints copies into the
 * current one, and valueUpdated tells listeners about user changes. Picking in the central image
 * runs through the pick buttons, EnterState, LeaveState and eventFilter, while curve pickers swap
 * tables with files through CurvePresets.
 */
#include "position_picker.h"

#include "curve_presets.h"

#include "common/main_window_services.h"
#include "common/user_paths.h"
#include "engine/core/colour_wheel.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/style_sheet.h"
#include "model/exposure_series.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Shared by every picker. While it is null, UpdatePreview fills the label with a flat grey instead
// of rendering.
CurvePreviewRenderer g_renderer = nullptr;

// Side of the square preview label in pixels. UpdateRanges keeps this width and may lower the
// height.
constexpr int kLabelSize = 233;
// Passed unchanged as each background channel to the renderer. The flat fill without a renderer
// uses it shifted right by eight.
constexpr unsigned short kBackground = 0x2E00;
const char* const kSmallFont = "font-size: 11px;";
// Collapses the spin box arrow buttons to zero size. It is used together with NoButtons, so no
// space is left for arrows.
const char* const kNoArrows =
    "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }";

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// A channel 0..1 as 0..255, truncated. NaN (cast to int it would be undefined) counts as 0, values outside
// 0..1 as the nearer end.
int Channel255(float v)
{
    return std::isnan(v) ? 0 : static_cast<int>(Clamp01(v) * 255.0f);
}

// Translates under the "HDRPositionPicker" context, the same context the QT_TRANSLATE_NOOP keys
// below are marked with, so their translations are found.
QString Tip(const char* key)
{
    return GUI::ToolTipText(QCoreApplication::translate("HDRPositionPicker", key));
}

// Prefers the main window's thread-safe pixmap creation and uses QPixmap::fromImage only when no
// services instance exists.
QPixmap MakePixmap(const QImage& image)
{
    if (MainWindowServices* services = MainWindowServices::instance()) return services->CreatePixmapThreadSafe(image);
    return QPixmap::fromImage(image);
}

// Kind 4 gives the pipette cursor with its hotspot at (0, 29); any other kind gives the cross with
// its hotspot at (16, 15). A missing resource falls back to Qt's cross cursor.
QCursor PickCursor(int kind)
{
    if (MainWindowServices* services = MainWindowServices::instance()) return services->pickCursor(kind);
    const QPixmap image(kind == 4 ? QStringLiteral(":/cursor/Cursor_Pipette.png") : QStringLiteral(":/cursor/Cursor_Cross.png"));
    if (image.isNull()) return QCursor(Qt::CrossCursor);
    return kind == 4 ? QCursor(image, 0, 29) : QCursor(image, 16, 15);
}

// The wheel colour at (x, y) as 0..255 channels, truncated.
void PositionToColour(float x, float y, int* r, int* g, int* b)
{
    float fr = 0, fg = 0, fb = 0;
    MP_UI_ColorWheelColor(x, y, &fr, &fg, &fb);
    *r = static_cast<int>(fr * 255.0f);
    *g = static_cast<int>(fg * 255.0f);
    *b = static_cast<int>(fb * 255.0f);
}

// A colour picker's five stored floats: the wheel position nearest to the colour, then its three channels 0..1.
void StoreWheelColour(float* slot, int r, int g, int b)
{
    // The channels stored are the exact inputs divided by 255, not read back from the found
    // position. Example: r = 255 stores 1.0 in slot[2].
    MP_UI_FindColorWheelPosition(r / 255.0f, g / 255.0f, b / 255.0f, &slot[0], &slot[1]);
    slot[2] = r / 255.0f;
    slot[3] = g / 255.0f;
    slot[4] = b / 255.0f;
}

}  // namespace

// Takes effect at the next UpdatePreview of any picker.
void SetCurvePreviewRenderer(CurvePreviewRenderer renderer)
{
    g_renderer = renderer;
}

// ---- Label ------------------------------------------------------------------------------------------------

HDRPositionPickerLabel::HDRPositionPickerLabel(QWidget* parent)
    : QLabel(parent)
{
    // Without tracking, moves with no button held would not reach mouseMoveEvent, and the picker's
    // hover hit-test would never run.
    setMouseTracking(true);
}

// Divides by the label size and clamps to 0..1, and a zero-sized label yields 0. Example: x =
// 116.5 on a 233-pixel-wide label gives 0.5.
void HDRPositionPickerLabel::Relative(const QPointF& position, float* x, float* y) const
{
    const int w = geometry().width();
    const int h = geometry().height();
    *x = w > 0 ? Clamp01(static_cast<float>(position.x()) / static_cast<float>(w)) : 0.0f;
    *y = h > 0 ? Clamp01(static_cast<float>(position.y()) / static_cast<float>(h)) : 0.0f;
}

void HDRPositionPickerLabel::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, then the relative position is emitted.
    QLabel::mousePressEvent(event);
    float x = 0, y = 0;
    Relative(event->position(), &x, &y);
    emit mousePress(x, y);
}

void HDRPositionPickerLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    float x = 0, y = 0;
    Relative(event->position(), &x, &y);
    emit mouseRelease(x, y);
}

void HDRPositionPickerLabel::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    float x = 0, y = 0;
    Relative(event->position(), &x, &y);
    // Moves with the left button held drag the hovered point; other moves only update hover.
    if (event->buttons() & Qt::LeftButton)
        emit mouseDrag(x, y);
    else
        emit mouseMove(x, y);
}

// ---- Construction ---------------------------------------------------------------------------------------

HDRPositionPicker::HDRPositionPicker(int type, const QString& caption, QWidget* parent, int curveClass)
    : QWidget(parent)
{
    // SetFixedSize makes the picker take its layout's size hint, so showing or hiding children
    // changes the widget size.
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(row);

    // A GeometryStore picker gets no caption, stack, buttons or label and only holds tables. Later
    // code therefore checks m_pStack and m_pLabel before using them.
    if (type != GeometryStore) {
        m_pCaption = new QLabel(caption, this);
        m_pCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_pCaption->setStyleSheet(QString::fromLatin1(kSmallFont));
        row->addWidget(m_pCaption, 1);

        m_pStack = new QStackedWidget(this);
        m_pStack->setMaximumWidth(120);
        row->addWidget(m_pStack, 2);
        m_pFirstPage = new QWidget(m_pStack);
        auto* page = new QHBoxLayout(m_pFirstPage);
        page->setSpacing(0);
        page->setContentsMargins(2, 2, 2, 2);
        page->setAlignment(Qt::AlignRight);
        m_pStack->addWidget(m_pFirstPage);

        // Both pick buttons start hidden for every non-curve type. ApplyType shows only the one
        // the type uses.
        if (type != Curve) {
            auto makePick = [&](const char* icon, const char* tip) {
                auto* button = new QToolButton(m_pFirstPage);
                button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
                button->setToolTip(Tip(tip));
                button->setCheckable(true);
                button->setFixedSize(22, 22);
                button->hide();
                page->addWidget(button);
                return button;
            };
            m_pPipette = makePick("Pipette", QT_TRANSLATE_NOOP("HDRPositionPicker", "Pipette"));
            m_pPositionButton = makePick("PositionPicker",
                                         QT_TRANSLATE_NOOP("HDRPositionPicker", "tooltip Position Picker Position Pick Button"));
            connect(m_pPipette, &QToolButton::clicked, this, &HDRPositionPicker::pipetteButtonClicked);
            connect(m_pPositionButton, &QToolButton::clicked, this, &HDRPositionPicker::OnPositionButtonClicked);
        }
        // Three label and spin box pairs on the first page. The range 0..255 fits colour channels,
        // and UpdateRanges raises the maximum to pixels for Position.
        if (type == Position || type == Colour) {
            for (int i = 0; i < 3; ++i) {
                m_pCoordLabel[i] = new QLabel(QStringLiteral("#:"), m_pFirstPage);
                m_pCoordLabel[i]->setFixedWidth(20);
                m_pCoordLabel[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_pSpin[i] = new QSpinBox(m_pFirstPage);
                m_pSpin[i]->setFixedWidth(40);
                m_pSpin[i]->setButtonSymbols(QAbstractSpinBox::NoButtons);
                m_pSpin[i]->setRange(0, 255);
                m_pSpin[i]->setContextMenuPolicy(Qt::NoContextMenu);
                // With keyboard tracking off, valueChanged fires once per committed edit rather
                // than on each keystroke. It also fires on programmatic setValue, which is why the
                // setters block it.
                m_pSpin[i]->setKeyboardTracking(false);
                connect(m_pSpin[i], &QSpinBox::valueChanged, this, &HDRPositionPicker::spinboxEditingFinished);
                page->addWidget(m_pCoordLabel[i]);
                page->addWidget(m_pSpin[i]);
            }
        }
        // Only curve classes 0 and 1 get a preset combo, placed as the stack's second page. Entry
        // 0 is the one SetCombosToCustom selects and comboBoxIndexChanged ignores.
        if (type == Curve && (curveClass == 0 || curveClass == 1)) {
            auto* combo = new GUI::CComboBox(m_pStack, false);
            for (int index = 0; index < CurvePresets::kPresetCount; ++index)
                combo->addItem(QCoreApplication::translate("HDRPositionPicker", CurvePresets::PresetKey(curveClass, index)));
            combo->setMaxVisibleItems(12);
            m_pStack->addWidget(combo);
            connect(combo, &QComboBox::currentIndexChanged, this, &HDRPositionPicker::comboBoxIndexChanged);
            (curveClass == 0 ? m_pGradationCombo : m_pEffectCombo) = combo;
        }

        m_pLabel = new HDRPositionPickerLabel(this);
        // Square by default; UpdateRanges may shorten it to the image's aspect ratio.
        m_pLabel->setFixedSize(kLabelSize, kLabelSize);
        m_pLabel->setScaledContents(false);
        layout->addWidget(m_pLabel);
        connect(m_pLabel, &HDRPositionPickerLabel::mouseMove, this, &HDRPositionPicker::mouseMove);
        connect(m_pLabel, &HDRPositionPickerLabel::mouseDrag, this, &HDRPositionPicker::mouseDrag);
        connect(m_pLabel, &HDRPositionPickerLabel::mousePress, this, &HDRPositionPicker::mousePress);
        connect(m_pLabel, &HDRPositionPickerLabel::mouseRelease, this, &HDRPositionPicker::mouseRelease);
    }

    // Curve pickers get a row of four buttons below the label: clipboard copy and paste on the
    // left, file save and load on the right.
    if (type == Curve) {
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(0);
        buttons->setContentsMargins(0, 0, 0, 0);
        auto makeButton = [&](const char* icon, const char* tip) {
            auto* button = new QPushButton(this);
            button->setFixedSize(32, 24);
            button->setCheckable(false);
            button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
            button->setToolTip(Tip(tip));
            return button;
        };
        m_pToClipboard = makeButton("Spline_toClipboard", QT_TRANSLATE_NOOP("HDRPositionPicker", "tooltip SplineToClipboard"));
        m_pFromClipboard = makeButton("Spline_fromClipboard", QT_TRANSLATE_NOOP("HDRPositionPicker", "tooltip SplineFromClipboard"));
        m_pSave = makeButton("Spline_save", QT_TRANSLATE_NOOP("HDRPositionPicker", "tooltip SaveSpline"));
        m_pLoad = makeButton("Spline_load", QT_TRANSLATE_NOOP("HDRPositionPicker", "tooltip LoadSpline"));
        buttons->addWidget(m_pToClipboard, 0, Qt::AlignLeft);
        buttons->addSpacing(8);
        buttons->addWidget(m_pFromClipboard, 0, Qt::AlignLeft);
        buttons->addStretch(1);
        buttons->addWidget(m_pSave, 0, Qt::AlignRight);
        buttons->addSpacing(8);
        buttons->addWidget(m_pLoad, 0, Qt::AlignRight);
        layout->addLayout(buttons);
        connect(m_pToClipboard, &QPushButton::clicked, this, &HDRPositionPicker::toClipboardButtonClicked);
        connect(m_pFromClipboard, &QPushButton::clicked, this, &HDRPositionPicker::fromClipboardButtonClicked);
        connect(m_pSave, &QPushButton::clicked, this, &HDRPositionPicker::saveButtonClicked);
        connect(m_pLoad, &QPushButton::clicked, this, &HDRPositionPicker::loadButtonClicked);
    }

    // Runs last because it configures the widgets created above for the same type.
    ApplyType(type);
}

// Each branch dereferences only the widgets the constructor created for that type. The spin boxes
// and labels exist for Position and Colour, and the stack exists for every type except
// GeometryStore.
void HDRPositionPicker::ApplyType(int type)
{
    if (type == Position) {
        for (int i = 0; i < 3; ++i) {
            m_pSpin[i]->setStyleSheet(QString::fromLatin1(kNoArrows));
            m_pCoordLabel[i]->setStyleSheet(QString::fromLatin1(kSmallFont));
        }
        m_pStack->setCurrentWidget(m_pFirstPage);
        m_pCoordLabel[0]->setText(QStringLiteral(" X:"));
        m_pCoordLabel[1]->setText(QStringLiteral(" Y:"));
        m_pCoordLabel[2]->hide();
        m_pSpin[2]->hide();
        m_pPositionButton->show();
        // Two labelled boxes and the pick button need more than the other types' control width; with less
        // they would reach past the picker's right edge.
        m_pStack->setMaximumWidth(m_pFirstPage->sizeHint().width());
    } else if (type == Curve) {
        // A second page exists only when a preset combo was added.
        if (m_pStack && m_pStack->count() > 1) m_pStack->setCurrentIndex(1);
    } else if (type == Colour) {
        m_pStack->setCurrentWidget(m_pFirstPage);
        m_pStack->setMinimumWidth(180);
        m_pPipette->show();
        m_pCoordLabel[0]->setText(QStringLiteral(" "));
        m_pCoordLabel[0]->setStyleSheet(QString::fromLatin1(kSmallFont));
        m_pCoordLabel[1]->hide();
        m_pCoordLabel[2]->hide();
        const char* colours[3] = {"red", "green", "blue"};
        for (int i = 0; i < 3; ++i)
            m_pSpin[i]->setStyleSheet(
                QStringLiteral("QSpinBox { border-style: solid; border-width: 2px; border-color: %1; }")
                    .arg(QString::fromLatin1(colours[i])) + QString::fromLatin1(kNoArrows));
    } else if (type == Line || type == ThreePoints || type == GeometryStore) {
        // These types show just the caption and the preview label, or nothing at all for
        // GeometryStore.
        if (m_pStack) m_pStack->hide();
    }
    // Stored last. The setters and event handlers branch on this value.
    m_iType = type;
}

void HDRPositionPicker::showEvent(QShowEvent* event)
{
    // The style placeholder is resolved on every show, so a changed box colour is picked up.
    if (m_pFirstPage)
        GUI::ApplyResolvedStyleSheet(m_pFirstPage, QStringLiteral(".QWidget { background-color: #STYLE_BOXCOLOR+1; }"));
    if (!m_bShownOnce) {
        m_bShownOnce = true;
        // A single adjustSize on first show recomputes the fixed size after ApplyType has shown
        // and hidden children.
        adjustSize();
    }
    QWidget::showEvent(event);
}

// ---- Table operations -----------------------------------------------------------------------------------

void HDRPositionPicker::SetPoint(float x, float y, int k)
{
    // Writes the default table only. Current values and the preview change when LoadPoints runs.
    if (k < 0 || k >= kPoints) return;
    m_fDefault[2 * k] = x;
    m_fDefault[2 * k + 1] = y;
}

void HDRPositionPicker::SetColourFromFloats(float r, float g, float b)
{
    if (m_iType != Colour) return;
    // Channel255 truncates, so 0.5 becomes 127 and 1.0 becomes 255.
    SetDefaultColourRGB(Channel255(r), Channel255(g), Channel255(b));
}

void HDRPositionPicker::SetColour(float r, float g, float b)
{
    if (m_iType != Colour) return;
    SetColourRGB(Channel255(r), Channel255(g), Channel255(b));
}

// Updates the current table and the spin boxes but neither redraws nor emits valueUpdated; callers
// do that.
void HDRPositionPicker::SetColourRGB(int r, int g, int b)
{
    if (m_iType != Colour) return;
    StoreWheelColour(m_fCurrent, r, g, b);
    const int channels[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
        // Blocking stops the spin box's valueChanged from re-entering spinboxEditingFinished and
        // writing the colour a second time.
        const QSignalBlocker block(m_pSpin[i]);
        m_pSpin[i]->setValue(channels[i]);
    }
}

void HDRPositionPicker::SetDefaultColourRGB(int r, int g, int b)
{
    if (m_iType != Colour) return;
    StoreWheelColour(m_fDefault, r, g, b);
}

// For Colour, k is ignored and slots 0..4 take the wheel position plus the colour found there. For
// other types pair k is written.
void HDRPositionPicker::SetPosition(float x, float y, int k)
{
    if (m_iType == Colour) {
        int r = 0, g = 0, b = 0;
        PositionToColour(x, y, &r, &g, &b);
        m_fCurrent[0] = x;
        m_fCurrent[1] = y;
        m_fCurrent[2] = r / 255.0f;
        m_fCurrent[3] = g / 255.0f;
        m_fCurrent[4] = b / 255.0f;
        const int channels[3] = {r, g, b};
        for (int i = 0; i < 3; ++i) {
            const QSignalBlocker block(m_pSpin[i]);
            m_pSpin[i]->setValue(channels[i]);
        }
        return;
    }
    // An out-of-range k is ignored without effect.
    if (k < 0 || k >= kPoints) return;
    m_fCurrent[2 * k] = x;
    m_fCurrent[2 * k + 1] = y;
    if (m_iType == Position) {
        const QSignalBlocker blockX(m_pSpin[0]);
        const QSignalBlocker blockY(m_pSpin[1]);
        // Shows pixel coordinates: the relative value times maximum + 1, truncated. Example:
        // maximum 3999 and x = 0.5 give 2000.
        m_pSpin[0]->setValue(static_cast<int>(static_cast<float>(m_pSpin[0]->maximum() + 1) * x));
        m_pSpin[1]->setValue(static_cast<int>(static_cast<float>(m_pSpin[1]->maximum() + 1) * y));
    }
}

void HDRPositionPicker::SetPoints(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                                  int record)
{
    // Record r covers points 4r..4r+3. GetPointRecord reads the same eight floats starting at 8r.
    if (record < 0 || record >= kRecords) return;
    SetPosition(x0, y0, 4 * record);
    SetPosition(x1, y1, 4 * record + 1);
    SetPosition(x2, y2, 4 * record + 2);
    SetPosition(x3, y3, 4 * record + 3);
}

void HDRPositionPicker::GetPointRecord(int record, float* p0, float* p1, float* p2, float* p3, float* p4, float* p5,
                                       float* p6, float* p7) const
{
    if (record < 0 || record >= kRecords) return;
    // Null pointers are skipped, so a caller can fetch only some of the eight values.
    float* out[8] = {p0, p1, p2, p3, p4, p5, p6, p7};
    for (int i = 0; i < 8; ++i)
        if (out[i]) *out[i] = m_fCurrent[8 * record + i];
}

void HDRPositionPicker::GetPoint(float* x, float* y, int k) const
{
    if (k < 0 || k >= kPoints) return;
    if (x) *x = m_fCurrent[2 * k];
    if (y) *y = m_fCurrent[2 * k + 1];
}

void HDRPositionPicker::LoadPoints(bool redraw)
{
    switch (m_iType) {
    case Position: SetPosition(m_fDefault[0], m_fDefault[1], 0); break;
    case Line:
    case ThreePoints:
        // The loop runs from point 0 to the index equal to the type's enum value, so the number of
        // points loaded follows from that value.
        for (int k = 0; k <= m_iType; ++k) SetPosition(m_fDefault[2 * k], m_fDefault[2 * k + 1], k);
        break;
    case GeometryStore:
        for (int k = 0; k < kPoints; ++k) SetPosition(m_fDefault[2 * k], m_fDefault[2 * k + 1], k);
        break;
    // Curve reselects the stored preset. If the combo index changes, its signal loads the preset
    // table before SetCurvePreset copies the current table into the defaults. This branch returns
    // without honouring redraw.
    case Curve: SetCurvePreset(m_iCurveClass, m_iCurvePreset); return;
    case Colour: {
        // The default wheel position and colour as they were stored, the spin boxes showing that colour.
        std::memcpy(m_fCurrent, m_fDefault, sizeof(float) * 5);
        const float channels[3] = {m_fDefault[2], m_fDefault[3], m_fDefault[4]};
        for (int i = 0; i < 3; ++i) {
            const QSignalBlocker block(m_pSpin[i]);
            // Rounding rather than truncating recovers the exact channel. A value stored as
            // 200/255 may multiply back to just under 200 and would truncate to 199.
            m_pSpin[i]->setValue(static_cast<int>(std::lround(channels[i] * 255.0f)));
        }
        break;
    }
    default: break;
    }
    // Redraw is optional so callers that set several values can draw once afterwards.
    if (redraw) UpdatePreview();
}

void HDRPositionPicker::CopyCurrentTable(float* destination) const
{
    // The destination must hold as many floats as m_fCurrent; a null destination is ignored.
    if (destination) std::memcpy(destination, m_fCurrent, sizeof(m_fCurrent));
}

void HDRPositionPicker::CopyDefaultTable(float* destination) const
{
    if (destination) std::memcpy(destination, m_fDefault, sizeof(m_fDefault));
}

// Does nothing without a current series with a positive size.
void HDRPositionPicker::UpdateRanges()
{
    const CExposureSeries* series = CExposureSeries::GetCurrent();
    if (!series || series->m_iWidth <= 0 || series->m_iHeight <= 0) return;
    if (m_iType == Position) {
        m_pSpin[0]->setMaximum(series->m_iWidth);
        m_pSpin[1]->setMaximum(series->m_iHeight);
    }
    if (m_pLabel) {
        // The label height follows the image's aspect ratio at the fixed width. Example: 3000×2000
        // gives 155.33, truncated to 155, clamped to 174.75 and cast to 174. A portrait 2000×3000
        // gives 349.5, which clamps to 233.
        const float scaled = std::trunc(static_cast<float>(series->m_iHeight) / static_cast<float>(series->m_iWidth) *
                                        static_cast<float>(kLabelSize));
        const int height = static_cast<int>(std::clamp(scaled, 174.75f, static_cast<float>(kLabelSize)));
        m_pLabel->setFixedSize(kLabelSize, height);
    }
}

void HDRPositionPicker::UpdatePreview()
{
    if (!m_pLabel) return;
    const int width = m_pLabel->width();
    const int height = m_pLabel->height();
    if (width <= 0 || height <= 0) return;
    // Allocated at the label's current size, so a size change from UpdateRanges is followed on the
    // next redraw.
    QImage image(width, height, QImage::Format_ARGB32);
    if (!g_renderer) {
        image.fill(QColor(kBackground >> 8, kBackground >> 8, kBackground >> 8));
    } else {
        std::vector<unsigned int> buffer(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
        const CExposureSeries* series = CExposureSeries::GetCurrent();
        // The series preview is passed only for types whose enum value lies between Position and
        // Curve and only when a preview exists. Otherwise the renderer gets a zero size and a null
        // image, and the two flags that follow swap.
        const bool withImage = m_iType >= Position && m_iType <= Curve && series && series->m_pPreview;
        g_renderer(withImage ? series->m_iPreviewWidth : 0, withImage ? series->m_iPreviewHeight : 0,
                   withImage ? series->m_pPreview : nullptr, width, height, buffer.data(), m_fCurrent, kBackground,
                   kBackground, kBackground, withImage ? 0 : 1, withImage ? 1 : 0, m_iType == Position,
                   m_iType == Line, m_iType == ThreePoints, m_iType == Curve, m_iType == Colour, m_iMarkerStyle,
                   m_iCurveColour, m_iCurveClass == 0);
        // The renderer fills width × height 32-bit words row by row. Each row is copied into its
        // own scan line, so the QImage row stride is respected.
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), buffer.data() + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
    }
    m_pLabel->setPixmap(MakePixmap(image));
}

void HDRPositionPicker::SetSpinBoxesVisible(bool visible)
{
    // Only Position and Colour pickers have spin boxes; other types are left untouched.
    if (m_iType != Position && m_iType != Colour) return;
    for (int i = 0; i < 3; ++i) {
        m_pCoordLabel[i]->setVisible(visible);
        m_pSpin[i]->setVisible(visible);
    }
}

// ---- Dragging -------------------------------------------------------------------------------------------

void HDRPositionPicker::ConstrainPoint(float* x, float* y, int k) const
{
    // Adjusts a proposed position for point k in place. It either projects it, pins it, or
    // restores the point's current position.
    if (k < 0 || k >= kPoints) return;
    const float oldX = m_fCurrent[2 * k];
    const float oldY = m_fCurrent[2 * k + 1];
    auto tooClose = [&](int other) {
        const float dx = *x - m_fCurrent[2 * other];
        const float dy = *y - m_fCurrent[2 * other + 1];
        return std::sqrt(dx * dx + dy * dy) <= 0.05f;
    };
    switch (m_iType) {
    case Colour: {
        const float dx = *x - 0.5f, dy = *y - 0.5f;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Keeps the colour point inside the wheel circle of radius 0.5 around (0.5, 0.5) by
        // projecting it onto the rim. Example: (1, 1) has d ≈ 0.707 and becomes about (0.854,
        // 0.854).
        if (d > 0.5f) {
            *x = dx / d * 0.5f + 0.5f;
            *y = dy / d * 0.5f + 0.5f;
        }
        break;
    }
    case Line:
        // Line and ThreePoints reject a move that comes within 0.05 of another point; the dragged
        // point stays where it was.
        if (k <= 1 && tooClose(k == 0 ? 1 : 0)) { *x = oldX; *y = oldY; }
        break;
    case ThreePoints:
        if (k <= 2) {
            for (int other = 0; other < 3; ++other) {
                if (other != k && tooClose(other)) { *x = oldX; *y = oldY; break; }
            }
        }
        break;
    case Curve:
        // Curve knots keep at least 0.05 in x from both neighbours, with the first pinned to x = 0
        // and the sixth to x = 1. y is left free.
        if (k > 5) break;
        if (k > 0 && *x < m_fCurrent[2 * (k - 1)] + 0.05f) *x = oldX;
        if (k < 5 && *x > m_fCurrent[2 * (k + 1)] - 0.05f) *x = oldX;
        if (k == 0) *x = 0.0f;
        if (k == 5) *x = 1.0f;
        break;
    default: break;
    }
}

// Constrains, stores and redraws without emitting valueUpdated; callers emit where the change is
// final.
void HDRPositionPicker::MovePoint(float x, float y, int k)
{
    ConstrainPoint(&x, &y, k);
    SetPosition(x, y, k);
    UpdatePreview();
}

// Hit-tests the cursor against the type's points and records the first hit in m_iHovered, or -1
// when nothing is hit.
void HDRPositionPicker::mouseMove(f32 x, f32 y)
{
    m_iHovered = -1;
    int count = kPoints;
    switch (m_iType) {
    case Position:
    case Colour: count = 1; break;
    case Line: count = 2; break;
    case ThreePoints: count = 3; break;
    case Curve: count = 6; break;
    default: break;
    }
    // A tolerance of 6 pixels per axis, expressed in relative units: on a 233-pixel label that is
    // about 0.026.
    const float toleranceX = m_pLabel && m_pLabel->width() > 0 ? 6.0f / static_cast<float>(m_pLabel->width()) : 1.0f;
    const float toleranceY = m_pLabel && m_pLabel->height() > 0 ? 6.0f / static_cast<float>(m_pLabel->height()) : 1.0f;
    for (int k = 0; k < count; ++k) {
        const float px = m_fCurrent[2 * k];
        // Curve y values are stored with 0 at the bottom, so they are flipped to label coordinates
        // before comparing.
        const float py = m_iType == Curve ? 1.0f - m_fCurrent[2 * k + 1] : m_fCurrent[2 * k + 1];
        if (std::fabs(x - px) < toleranceX && std::fabs(y - py) < toleranceY) {
            m_iHovered = k;
            break;
        }
    }
    // The label cursor is reset only when a point is under the cursor.
    if (m_iHovered >= 0 && m_pLabel) m_pLabel->unsetCursor();
}

void HDRPositionPicker::mouseDrag(f32 x, f32 y)
{
    const int k = m_iHovered;
    if (k < 0 || k >= kPoints) return;
    // Flips back to stored curve coordinates before comparing and moving.
    if (m_iType == Curve) y = 1.0f - y;
    // Compares the raw, unconstrained target, so a drag that the constraints undo still counts as
    // moved.
    const bool moved = x != m_fCurrent[2 * k] || y != m_fCurrent[2 * k + 1];
    MovePoint(x, y, k);
    // Selecting index 0 returns early in comboBoxIndexChanged, so no preset is loaded.
    if (m_iType == Curve && moved) SetCombosToCustom();
}

void HDRPositionPicker::mousePress(f32 x, f32 y)
{
    // A click elsewhere than a point only acts for Position and Colour, jumping point 0 to the
    // click.
    if (m_iType != Position && m_iType != Colour) return;
    MovePoint(x, y, 0);
    // The hover test after the jump lets the following drag move the point at once.
    mouseMove(x, y);
    // A click outside the wheel is projected onto the rim and may fall outside hover tolerance.
    // Forcing hover keeps the drag going and makes the release emit valueUpdated.
    if (m_iType == Colour) m_iHovered = 0;
}

void HDRPositionPicker::mouseRelease(f32, f32)
{
    // Emits only when a press or hover selected a point. m_iHovered still holds that point after a
    // drag, because mouseMove runs only without the button held.
    if (m_iHovered >= 0) emit valueUpdated();
}

void HDRPositionPicker::spinboxEditingFinished()
{
    QObject* source = sender();
    if (m_iType == Position) {
        if (source == m_pSpin[0])
            MovePoint(static_cast<float>(m_pSpin[0]->value()) / static_cast<float>(m_pSpin[0]->maximum()), m_fCurrent[1], 0);
        else if (source == m_pSpin[1])
            MovePoint(m_fCurrent[0], static_cast<float>(m_pSpin[1]->value()) / static_cast<float>(m_pSpin[1]->maximum()), 0);
        emit valueUpdated();
    } else if (m_iType == Colour) {
        if (source == m_pSpin[0] || source == m_pSpin[1] || source == m_pSpin[2]) {
            // Any of the three boxes rewrites the whole colour, including a new wheel position.
            SetColourRGB(m_pSpin[0]->value(), m_pSpin[1]->value(), m_pSpin[2]->value());
            UpdatePreview();
        }
        emit valueUpdated();
    }
}

// ---- Curve presets and files ----------------------------------------------------------------------------

void HDRPositionPicker::SetCombosToCustom()
{
    // Index 0 is the entry comboBoxIndexChanged skips, so marking a curve as custom leaves its
    // points unchanged.
    for (QComboBox* combo : {m_pGradationCombo, m_pEffectCombo})
        if (combo) combo->setCurrentIndex(0);
}

void HDRPositionPicker::SetCurvePreset(int curveClass, int index)
{
    // Only the combo of the given class stays in use; the other is hidden and disabled.
    if (m_iType == Curve && (curveClass == 0 || curveClass == 1)) {
        QComboBox* shown = curveClass == 0 ? m_pGradationCombo : m_pEffectCombo;
        QComboBox* other = curveClass == 0 ? m_pEffectCombo : m_pGradationCombo;
        if (shown) shown->setCurrentIndex(index);
        if (other) {
            other->hide();
            other->setEnabled(false);
        }
        if (m_pStack && m_pStack->count() > 1) m_pStack->setCurrentIndex(1);
    }
    m_iCurveClass = curveClass;
    m_iCurvePreset = index;
    // Snapshots the current table as the defaults, after any preset load triggered by the combo's
    // index change above.
    std::memcpy(m_fDefault, m_fCurrent, sizeof(m_fCurrent));
}

void HDRPositionPicker::comboBoxIndexChanged(int index)
{
    if (m_iType != Curve) return;
    QObject* source = sender();
    if (source == m_pGradationCombo || source == m_pEffectCombo) {
        // Index 0 loads nothing and emits nothing.
        if (index == 0) return;
        float preset[kFloats];
        // When no preset table can be filled, the points, preview and listeners are left
        // unchanged.
        if (!CurvePresets::FillPresetTable(source == m_pGradationCombo ? 0 : 1, index, preset)) return;
        for (int k = 0; k < kPoints; ++k) SetPosition(preset[2 * k], preset[2 * k + 1], k);
    }
    UpdatePreview();
    emit valueUpdated();
}

void HDRPositionPicker::SyncFromOperator()
{
    if (m_iType != Curve) return;
    QComboBox* combo = m_iCurveClass == 0 ? m_pGradationCombo : (m_iCurveClass == 1 ? m_pEffectCombo : nullptr);
    if (!combo) return;
    const QSignalBlocker block(combo);
    // Signals are blocked, so choosing the entry that matches the current points neither reloads a
    // preset nor emits valueUpdated.
    combo->setCurrentIndex(CurvePresets::MatchPreset(m_iCurveClass, m_fCurrent));
}

void HDRPositionPicker::SaveSplineFile(const QString& path)
{
    CurvePresets::WriteCurveFile(path, m_fCurrent);
}

void HDRPositionPicker::LoadSplineFile(const QString& path)
{
    float table[kFloats];
    // The table starts as a copy of the current values rather than uninitialised memory before the
    // file is read into it.
    std::memcpy(table, m_fCurrent, sizeof(table));
    CurvePresets::ReadCurveFile(path, table);
    // Only the six curve knots are written back. Neither a redraw nor valueUpdated happens here;
    // the button handlers do both.
    for (int k = 0; k < 6; ++k) SetPosition(table[2 * k], table[2 * k + 1], k);
    SetCombosToCustom();
}

void HDRPositionPicker::toClipboardButtonClicked()
{
    // The clipboard is a fixed spline.ini file in the user folder, which the paste button reads
    // back.
    SaveSplineFile(UserPaths::userFolder() + QStringLiteral("spline.ini"));
}

void HDRPositionPicker::fromClipboardButtonClicked()
{
    LoadSplineFile(UserPaths::userFolder() + QStringLiteral("spline.ini"));
    UpdatePreview();
    emit valueUpdated();
}

void HDRPositionPicker::saveButtonClicked()
{
    MainWindowServices* services = MainWindowServices::instance();
    const QString path = services ? services->saveCurveFileDialog() : QString();
    // A cancelled dialog or a missing services instance gives an empty path and does nothing.
    if (path.isEmpty()) return;
    SaveSplineFile(path);
}

void HDRPositionPicker::loadButtonClicked()
{
    MainWindowServices* services = MainWindowServices::instance();
    const QString path = services ? services->loadCurveFileDialog() : QString();
    if (path.isEmpty()) return;
    LoadSplineFile(path);
    UpdatePreview();
    emit valueUpdated();
}

// ---- Picking in the central image -----------------------------------------------------------------------

void HDRPositionPicker::PickButtonClicked(QToolButton* button, bool* underMouse)
{
    // LeaveState records whether the button was under the mouse when picking ended. The click that
    // ended picking on that button arrives here afterwards and only unchecks it.
    if (*underMouse) {
        *underMouse = false;
        button->setChecked(false);
        return;
    }
    // A checked button starts picking by passing this picker to CGlobalState::Create.
    if (button->isChecked()) CGlobalState::Create(this);
}

void HDRPositionPicker::pipetteButtonClicked()
{
    if (m_pPipette) PickButtonClicked(m_pPipette, &m_bPipetteUnderMouse);
}

void HDRPositionPicker::OnPositionButtonClicked()
{
    if (m_pPositionButton) PickButtonClicked(m_pPositionButton, &m_bPositionUnderMouse);
}

void HDRPositionPicker::EnterState()
{
    // Cleared so the first release in this picking session is not consumed.
    m_bPicked = false;
    if (m_pPipette && m_pPipette->isChecked()) {
        QApplication::setOverrideCursor(PickCursor(4));
        // The mode values are the same kinds that were passed to PickCursor.
        g_PositionPickerMode = 4;
    } else if (m_pPositionButton && m_pPositionButton->isChecked()) {
        QApplication::setOverrideCursor(PickCursor(0));
        g_PositionPickerMode = 0;
    }
}

void HDRPositionPicker::LeaveState()
{
    for (auto [button, flag] : {std::pair{m_pPipette, &m_bPipetteUnderMouse}, std::pair{m_pPositionButton, &m_bPositionUnderMouse}}) {
        if (!button) continue;
        *flag = button->underMouse();
        if (button->isChecked()) button->setChecked(false);
    }
    g_PositionPickerMode = -1;
    // The cursor is restored only when an override is active, since restoring with none set would
    // have nothing to undo.
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

bool HDRPositionPicker::FilterEvent(QObject* watched, QEvent* event)
{
    // Public entry to eventFilter; the return value keeps the eventFilter convention described
    // below.
    return eventFilter(watched, event);
}

// Answers for the capture: true ends picking (the event goes on), false consumes the event.
bool HDRPositionPicker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        MainWindowServices* services = MainWindowServices::instance();
        QLabel* display = services ? services->previewDisplayLabel() : nullptr;
        // A press anywhere but the preview display, or with another button, ends picking.
        if (!display || watched != display || mouse->button() != Qt::LeftButton) return true;
        // Marks the press so the matching release is consumed instead of ending picking.
        m_bPicked = true;
        const int width = display->width();
        const int height = display->height();
        if (width <= 0 || height <= 0) return false;
        const QPointF position = mouse->position();
        if (m_iType == Colour) {
            const QPixmap pixmap = display->pixmap();
            if (pixmap.isNull()) return false;
            // One scale factor from pixmap width over label width is used for both axes. Example:
            // a 1200-wide pixmap on a 600-wide label gives f = 2, so a click at (100, 50) reads
            // pixel (200, 100).
            const double f = static_cast<double>(pixmap.width()) / static_cast<double>(width);
            const int px = static_cast<int>(position.x() * f);
            const int py = static_cast<int>(position.y() * f);
            // A point beyond the pixmap (another aspect ratio than the label's) picks nothing.
            if (px < 0 || py < 0 || px >= pixmap.width() || py >= pixmap.height()) return false;
            const QColor colour = pixmap.copy(px, py, 1, 1).toImage().pixelColor(0, 0);
            SetColourRGB(colour.red(), colour.green(), colour.blue());
            UpdatePreview();
            emit valueUpdated();
        } else if (m_iType == Position) {
            // Position takes the click relative to the label size, clamped to 0..1, without going
            // through the pixmap.
            MovePoint(Clamp01(static_cast<float>(position.x() / width)), Clamp01(static_cast<float>(position.y() / height)), 0);
            emit valueUpdated();
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        // Only the release belonging to a picking press is consumed; any other release ends
        // picking.
        if (m_bPicked) {
            m_bPicked = false;
            return false;
        }
        return true;
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Drop:
        // Double clicks, keys and drops all end picking.
        return true;
    default:
        // Any other event is consumed while picking.
        return false;
    }
}
