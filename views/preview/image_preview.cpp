/*
 * Builds and drives the central image view: a hand-panned scroll area holding a scaled preview
 * label, a row of tool buttons placed into an optional tool bar, and a status bar of eight labels.
 * Zoom is a percentage held in an HDRSlider in steps of 5. Button, wheel and fit zooming write it
 * through setZoomValue and then call resizeLabel, which sizes the label to image size times zoom
 * and sets the scroll position. Mouse input arrives as signals from _QScrollArea and
 * _QPreviewLabel. Mode and transform buttons reach the parent window by slot name, and a missing
 * slot is logged and skipped.
 */
#include "image_preview.h"

#include "model/exposure.h"
#include "model/exposure_series.h"
#include "foundation/gui/hdr_slider.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "mp_state.h"
#include "preview_label.h"
#include "foundation/runtime/runtime_state.h"
#include "common/statistics_services.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

HDRImagePreview* g_ImagePreview = nullptr;

namespace {

// Uses the context "HDRImagePreview", the same one as the QT_TRANSLATE_NOOP marks in the
// constructor, so the texts marked there are found at run time.
QString Tr(const char* text) { return QCoreApplication::translate("HDRImagePreview", text); }
// Wraps the translated text in HTML so the tooltip shows it as a heading followed by an empty
// paragraph.
QString ToolTip(const char* text) { return "<H4><p>" + Tr(text) + "</p></H4><p></p>"; }

QCursor HandCursor(bool closed)
{
    // Loads the hand cursor image from the Qt resource; if it cannot be loaded, the next line
    // falls back to Qt's built-in hand cursor of the same state.
    const QPixmap pixmap(closed ? ":/cursor/Cursor_ClosedHand.png" : ":/cursor/Cursor_OpenHand.png");
    if (pixmap.isNull()) return QCursor(closed ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    // The custom image gets its hot spot at pixel (9, 9).
    return QCursor(pixmap, 9, 9);
}

// The zoom control rounds to its step of 5 and clamps to 5..1000; the slider does both in SetValueSilent.
int StepRounded(int v) { return std::clamp((v + 2) - ((v + 2) % 5), 5, 1000); }

// Relative scroll position: value / maximum, 0.5 when the bar cannot move.
float Relative(const QScrollBar* bar)
{
    // Example: value 300 of maximum 1200 gives 0.25; resizeLabel multiplies this by the new
    // maximum to keep the same part of the image in view.
    return bar->maximum() > 0 ? static_cast<float>(bar->value()) / static_cast<float>(bar->maximum()) : 0.5f;
}

QString TransparentStyle() { return "QWidget { background: transparent; }"; }

}   // namespace

// ---- Scroll area ------------------------------------------------------------------------------------

_QScrollArea::_QScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setAlignment(Qt::AlignCenter);
    setCursor(HandCursor(false));
    // The bars are hidden but keep their ranges; panning, zooming and scrollToPoint move the view
    // only through their values.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void _QScrollArea::mousePressEvent(QMouseEvent* event)
{
    setCursor(HandCursor(true));
    // Press position and start scroll values are kept so that each later move measures the drag
    // from the press rather than from the previous move.
    m_iPressX = event->position().toPoint().x();
    m_iPressY = event->position().toPoint().y();
    m_iDragDistance = 0;
    // Recorded for isLeftPress; a right press instead asks for the swap image below.
    m_bLeftPress = event->button() == Qt::LeftButton;
    m_iStartHorizontal = horizontalScrollBar()->value();
    m_iStartVertical = verticalScrollBar()->value();
    // Repaints the viewport only when the pressed state actually changes.
    if (!m_bPressed) {
        m_bPressed = true;
        viewport()->update();
    }
    // A right press asks for the source swap image; the matching release asks for the result.
    if (event->button() == Qt::RightButton) emit SigSwapImage(true);
    QScrollArea::mousePressEvent(event);
}

void _QScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    // No drag is reported while any application override cursor is set.
    if (!QGuiApplication::overrideCursor()) {
        // Press minus current position: moving the mouse right gives a negative dx, which lowers
        // the horizontal value so the image follows the cursor. Example: press at x 200, now at
        // 150, gives dx 50 and, with dy 0, a squared distance of 2500.
        const int dx = m_iPressX - event->position().toPoint().x();
        const int dy = m_iPressY - event->position().toPoint().y();
        m_iDragDistance = dx * dx + dy * dy;
        emit cursorDrag(dx, dy, quint32(m_iStartHorizontal), quint32(m_iStartVertical));
    }
    QScrollArea::mouseMoveEvent(event);
}

void _QScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
    setCursor(HandCursor(false));
    if (m_bPressed) {
        m_bPressed = false;
        viewport()->update();
    }
    if (event->button() == Qt::RightButton) emit SigSwapImage(false);
    QScrollArea::mouseReleaseEvent(event);
}

void _QScrollArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only left double clicks are reported; the view toggles between fit and actual size on them.
    if (event->button() == Qt::LeftButton) emit doubleClick();
    QScrollArea::mouseDoubleClickEvent(event);
}

void _QScrollArea::resizeEvent(QResizeEvent* event)
{
    // Emitted before the base class handles the resize; the widget already has its new size, which
    // fitToScreenClicked reads.
    emit sizeUpdated();
    QScrollArea::resizeEvent(event);
}

// ---- View ---------------------------------------------------------------------------------------------

QPushButton* HDRImagePreview::addButton(QToolBar* toolBar, const QString& icon, const char* tip, QAction** action)
{
    // Buttons are children of the view; with a tool bar they are shown through the actions it
    // returns.
    auto* button = new QPushButton(this);
    button->setFixedSize(40, 40);
    button->setIcon(QIcon::fromTheme(icon));
    button->setToolTip(ToolTip(tip));
    // The object name is the icon name, so each button can be found or styled by it.
    button->setObjectName(icon);
    // Without a tool bar no action is created and the out parameter receives null; callers check
    // the actions for null before using them.
    QAction* a = toolBar ? toolBar->addWidget(button) : nullptr;
    if (action) *action = a;
    return button;
}

void HDRImagePreview::connectToParent(QObject* sender, const char* signal, const char* slot)
{
    QObject* target = parent();
    // Skips the leading character that the SLOT() macro puts before the signature, so the name can
    // be looked up in the parent's meta-object.
    const QByteArray normalized = QMetaObject::normalizedSignature(slot + 1);
    // A missing parent or slot is logged and the connection is skipped, leaving the button without
    // that effect.
    if (!target || target->metaObject()->indexOfSlot(normalized.constData()) < 0) {
        LogPrintf("HDRImagePreview: slot not available: %s\n", normalized.constData());
        return;
    }
    connect(sender, signal, target, slot);
}

void HDRImagePreview::invokeOnParent(const char* slot)
{
    QObject* target = parent();
    // Only slots without parameters are looked up, so the name is completed to "Name()".
    const QByteArray signature = QByteArray(slot) + "()";
    if (!target || target->metaObject()->indexOfSlot(signature.constData()) < 0) {
        LogPrintf("HDRImagePreview: slot not available: %s\n", signature.constData());
        return;
    }
    // DirectConnection runs the parent's slot synchronously within this call.
    QMetaObject::invokeMethod(target, slot, Qt::DirectConnection);
}

HDRImagePreview::HDRImagePreview(QWidget* parent, QToolBar* toolBar) : QWidget(parent)
{
    // The global points at the newest view; the destructor clears it only if it still points here.
    g_ImagePreview = this;
    CRuntimeState* runtime = CRuntimeState::GetInstance();

    // Expanding transparent spacers before the first and after the last button centre the group in
    // the tool bar.
    auto spacer = [&] {
        auto* w = new QWidget(this);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        w->setStyleSheet(TransparentStyle());
        if (toolBar) toolBar->addWidget(w);
    };
    auto separator = [&] { if (toolBar) toolBar->addSeparator(); };

    // The tool bar order follows the order of the addButton calls below.
    spacer();
    m_pPreviewModeButton = addButton(toolBar, "PreviewMode", QT_TRANSLATE_NOOP("HDRImagePreview", "Vorschaumodus an/aus"), &m_pPreviewModeAction);
    m_pPreviewModeButton->setCheckable(true);
    m_pPreviewModeButton->setChecked(runtime->m_bPreviewMode);
    // Each mode button is wired twice: the parent slot performs the mode change, and the view's
    // own slot updates its icons.
    connectToParent(m_pPreviewModeButton, SIGNAL(toggled(bool)), SLOT(previewModeToggled(bool)));
    connect(m_pPreviewModeButton, &QPushButton::toggled, this, &HDRImagePreview::previewModeToggled);

    m_pRealTimeButton = addButton(toolBar, "RealtimeMode", QT_TRANSLATE_NOOP("HDRImagePreview", "Echtzeitberechnung an/aus"));
    m_pRealTimeButton->setCheckable(true);
    m_pRealTimeButton->setChecked(runtime->m_bRealTimeMode);
    connectToParent(m_pRealTimeButton, SIGNAL(toggled(bool)), SLOT(realTimeModeToggled(bool)));
    connect(m_pRealTimeButton, &QPushButton::toggled, this, &HDRImagePreview::realTimeModeToggled);

    m_pRefreshButton = addButton(toolBar, "RealtimeModeRefresh", QT_TRANSLATE_NOOP("HDRImagePreview", "neu berechnen"));
    // Refresh starts enabled exactly when real-time mode is off.
    m_pRefreshButton->setEnabled(!runtime->m_bRealTimeMode);
    connectToParent(m_pRefreshButton, SIGNAL(clicked()), SLOT(refreshClicked()));
    separator();

    m_pDisplayQualityButton = addButton(toolBar, "DisplayQuality", QT_TRANSLATE_NOOP("HDRImagePreview", "Tooltip DisplayQuality"), &m_pDisplayQualityAction);
    m_pDisplayQualityButton->setCheckable(true);
    m_pDisplayQualityButton->setChecked(true);
    // Sets the display quality to match the button, which starts checked.
    MP_UI_SetDisplayQuality(1);
    connect(m_pDisplayQualityButton, &QPushButton::clicked, this, &HDRImagePreview::updateDisplayQuality);
    separator();

    m_pShowLimitsButton = addButton(toolBar, "BorderPixel", QT_TRANSLATE_NOOP("HDRImagePreview", "Grenzpixel anzeigen"), &m_pShowLimitsAction);
    m_pShowLimitsButton->setCheckable(true);
    m_pShowLimitsButton->setChecked(false);
    // In a tool bar the widget's visibility is carried by its action, so both are hidden;
    // showLimitsButton shows both again.
    m_pShowLimitsButton->hide();
    if (m_pShowLimitsAction) m_pShowLimitsAction->setVisible(false);
    connect(m_pShowLimitsButton, &QPushButton::clicked, this, &HDRImagePreview::updateShowLimits);
    separator();

    m_pActualSizeButton = addButton(toolBar, "Zoom1to1", QT_TRANSLATE_NOOP("HDRImagePreview", "Originalgröße"));
    connect(m_pActualSizeButton, &QPushButton::clicked, this, &HDRImagePreview::actualSizeClicked);

    // Range 5..1000 percent in steps of 5; default and start value 100, to which actualSizeClicked
    // returns.
    m_pZoom = new HDRSlider(this, Tr("Zoomfaktor"), Tr("kleiner"), Tr("größer"), "%", 5, 1000, 5, 5, true, QString(), true);
    m_pZoom->setFixedWidth(220);
    m_pZoom->SetDefaultValue(100);
    m_pZoom->SetValueSilent(100);
    // With reporting while dragging, sliderValueUpdated resizes the label continuously during a
    // slider drag.
    m_pZoom->SetReportWhileDragging(true);
    m_pZoom->SetDoublePressReset(false);
    if (toolBar) toolBar->addWidget(m_pZoom);
    connect(m_pZoom, &HDRSlider::valueUpdated, this, &HDRImagePreview::sliderValueUpdated);

    m_pFitButton = addButton(toolBar, "ZoomFit2Screen", QT_TRANSLATE_NOOP("HDRImagePreview", "passende Größe"));
    m_pFitButton->setCheckable(true);
    m_pFitButton->setChecked(false);
    connect(m_pFitButton, &QPushButton::clicked, this, &HDRImagePreview::fitToScreenClicked);
    separator();

    m_pAdditionalButton = addButton(toolBar, "Geometrie", QT_TRANSLATE_NOOP("HDRImagePreview", "Zusatzfunktionen ein-/ausblenden"));
    m_pAdditionalButton->setCheckable(true);
    connect(m_pAdditionalButton, &QPushButton::toggled, this, &HDRImagePreview::additionalButtonToggled);

    // The fixed 200-pixel placeholder is shown while the extra actions are hidden; see
    // additionalButtonToggled.
    m_pPlaceholder = new QWidget(this);
    m_pPlaceholder->setFixedWidth(200);
    m_pPlaceholder->setStyleSheet(TransparentStyle());
    m_pPlaceholderAction = toolBar ? toolBar->addWidget(m_pPlaceholder) : nullptr;

    QPushButton* crop = addButton(toolBar, "ImageCrop", QT_TRANSLATE_NOOP("HDRImagePreview", "Belichtungsreihe zuschneiden"), &m_pExtraActions[0]);
    connectToParent(crop, SIGNAL(clicked()), SLOT(OnImageCrop()));
    separator();
    QPushButton* mirror = addButton(toolBar, "Mirror", QT_TRANSLATE_NOOP("HDRImagePreview", "horizontal spiegeln COLOR ZALMO"), &m_pExtraActions[1]);
    connect(mirror, &QPushButton::clicked, this, &HDRImagePreview::updateMirror);
    QPushButton* flip = addButton(toolBar, "Flip", QT_TRANSLATE_NOOP("HDRImagePreview", "vertikal spiegeln COLOR ZALMO"), &m_pExtraActions[2]);
    connect(flip, &QPushButton::clicked, this, &HDRImagePreview::updateFlip);
    QPushButton* left = addButton(toolBar, "RotateLeft", QT_TRANSLATE_NOOP("HDRImagePreview", "90 Grad nach links drehen COLOR ZALMO"), &m_pExtraActions[3]);
    connect(left, &QPushButton::clicked, this, &HDRImagePreview::updateRotateLeft);
    QPushButton* right = addButton(toolBar, "RotateRight", QT_TRANSLATE_NOOP("HDRImagePreview", "90 Grad nach rechts drehen COLOR ZALMO"), &m_pExtraActions[4]);
    connect(right, &QPushButton::clicked, this, &HDRImagePreview::updateRotateRight);
    // Null actions (no tool bar) are skipped.
    for (QAction* a : m_pExtraActions)
        if (a) connect(m_pAdditionalButton, &QPushButton::toggled, a, &QAction::setVisible);
    spacer();

    // Layout: the scroll area over the status bar.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 4, 2, 2);
    layout->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_pScrollArea = new _QScrollArea(this);
    row->addWidget(m_pScrollArea);
    layout->addLayout(row);

    // Scaled contents stretch the pixmap to the label size, so zooming only has to resize the
    // label.
    m_pLabel = new _QPreviewLabel(m_pScrollArea);
    m_pLabel->setScaledContents(true);
    m_pScrollArea->setWidget(m_pLabel);
    // The label pointer is also published globally and is cleared in the destructor only if it
    // still refers to this label.
    g_PreviewLabel = m_pLabel;

    auto* status = new QWidget(this);
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    auto* leftGroup = new QHBoxLayout;
    leftGroup->setContentsMargins(0, 0, 0, 0);
    leftGroup->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* rightGroup = new QHBoxLayout;
    rightGroup->setContentsMargins(0, 0, 0, 0);
    rightGroup->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* gap = new QLabel(status);
    gap->setFixedWidth(4);
    leftGroup->addWidget(gap);
    // Labels 0 and 1 (file and camera) go left; labels 2..7 (position caption, coordinates, red,
    // green and blue values, colour swatch) go right, right-aligned.
    for (int i = 0; i < 8; ++i) {
        m_pStatus[i] = new QLabel(status);
        if (i >= 2) m_pStatus[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (i < 2 ? leftGroup : rightGroup)->addWidget(m_pStatus[i]);
    }
    m_pStatus[0]->setMinimumWidth(20);
    m_pStatus[1]->setMinimumWidth(20);
    m_pStatus[2]->setMinimumWidth(20);
    m_pStatus[3]->setMinimumWidth(70);
    // Labels 4..7 are 20x20; 4..6 show channel values in their own colours, and 7 shows the colour
    // as its background.
    for (int i = 4; i < 8; ++i) m_pStatus[i]->setFixedSize(20, 20);
    m_pStatus[4]->setStyleSheet("QLabel { color: #ff3f3f; }");
    m_pStatus[5]->setStyleSheet("QLabel { color: #3fff3f; }");
    m_pStatus[6]->setStyleSheet("QLabel { color: #4f4fff; }");
    statusLayout->addLayout(leftGroup);
    statusLayout->addLayout(rightGroup);
    layout->addWidget(status);

    connect(m_pScrollArea, &_QScrollArea::cursorDrag, this, &HDRImagePreview::cursorDrag);
    // A resize of the scroll area refits the image while the fit button is checked.
    connect(m_pScrollArea, &_QScrollArea::sizeUpdated, this, &HDRImagePreview::fitToScreenResize);
    connect(m_pScrollArea, &_QScrollArea::doubleClick, this, &HDRImagePreview::doubleClick);
    connect(m_pScrollArea, &_QScrollArea::SigSwapImage, this, &HDRImagePreview::OnSwapImage);
    connect(m_pLabel, &_QPreviewLabel::wheelZoom, this, &HDRImagePreview::wheelZoom);
    connect(m_pLabel, &_QPreviewLabel::moveSignal, this, &HDRImagePreview::updateStatusBar);
    connect(m_pLabel, &_QPreviewLabel::leaveSignal, this, &HDRImagePreview::clearStatusBar);

    m_pAdditionalButton->setChecked(true);   // a change, so the actions follow on the next line
    m_pAdditionalButton->setChecked(false);
    // Icons follow the checked states read from the runtime settings.
    updateModeIcons();
}

HDRImagePreview::~HDRImagePreview()
{
    // Clearing only matching pointers leaves a newer instance's globals intact.
    if (g_ImagePreview == this) g_ImagePreview = nullptr;
    if (g_PreviewLabel == m_pLabel) g_PreviewLabel = nullptr;
}

int HDRImagePreview::zoom() const { return m_pZoom->GetValue(); }

QSize HDRImagePreview::viewingArea() const { return m_pScrollArea->size(); }

// Example: 97 becomes 95 and 98 becomes 100; values below 5 become 5 and values above 1000 become
// 1000. Callers resize the label themselves afterwards.
void HDRImagePreview::setZoomValue(int value) { m_pZoom->SetValueSilent(StepRounded(value)); }

void HDRImagePreview::resizeLabel(bool keep)
{
    QScrollBar* h = m_pScrollArea->horizontalScrollBar();
    QScrollBar* v = m_pScrollArea->verticalScrollBar();
    // keep=true keeps the relative scroll position; false centres the view.
    const float rh = keep ? Relative(h) : 0.5f, rv = keep ? Relative(v) : 0.5f;
    // Example: a 4000x3000 image at zoom 25 gives a 1000x750 label.
    const float f = static_cast<float>(zoom()) / 100.0f;
    m_pLabel->resize(static_cast<int>(static_cast<float>(m_iImageWidth) * f),
                     static_cast<int>(static_cast<float>(m_iImageHeight) * f));
    // Uses the maxima after the resize, so the same relative point stays in view.
    h->setValue(static_cast<int>(static_cast<float>(h->maximum()) * rh));
    v->setValue(static_cast<int>(static_cast<float>(v->maximum()) * rv));
}

void HDRImagePreview::setImage(const QPixmap& pixmap)
{
    // The old label size and scroll values are recorded before anything changes, so that a
    // replacement of the same size can restore them.
    const QSize before = m_pLabel->size();
    const int h = m_pScrollArea->horizontalScrollBar()->value(), v = m_pScrollArea->verticalScrollBar()->value();
    m_iImageWidth = pixmap.width();
    m_iImageHeight = pixmap.height();
    m_pLabel->setPixmap(pixmap);
    // Takes the three border colour components from the exposure model and reapplies the frame
    // style with its current on/off state, so an active frame colour picks up the new value.
    std::copy(IExposure::s_PreviewBorderColor, IExposure::s_PreviewBorderColor + 3, m_DisplayBorderColor);
    updateFrameColor(m_bFrameColor);
    resizeLabel(false);
    // An unchanged label size means equal image dimensions and zoom; the centring done by
    // resizeLabel(false) is then undone and the view stays where it was.
    if (m_pLabel->size() == before) {
        m_pScrollArea->horizontalScrollBar()->setValue(h);
        m_pScrollArea->verticalScrollBar()->setValue(v);
    }
    // Any new image ends the fit state that isFitState reports.
    m_bFitState = false;
}

void HDRImagePreview::clearImage()
{
    m_pLabel->clear();
    // adjustSize shrinks the label to its now empty contents.
    m_pLabel->adjustSize();
    // The stored image size is kept; only the zoom returns to its default.
    m_pZoom->ResetToDefault();
    m_pFitButton->setChecked(false);
    clearStatusBar();
}

void HDRImagePreview::saveZoomState()
{
    // The zoom is stored relative to the slider range, and the scroll positions as absolute
    // values.
    m_fSavedZoom = m_pZoom->GetValueRel();
    m_fSavedHorizontal = static_cast<float>(m_pScrollArea->horizontalScrollBar()->value());
    m_fSavedVertical = static_cast<float>(m_pScrollArea->verticalScrollBar()->value());
}

void HDRImagePreview::restoreZoomState()
{
    m_pZoom->SetValueRel(m_fSavedZoom);
    m_pFitButton->setChecked(false);
    // Resizes first, because the scroll maxima depend on the new label size; the saved absolute
    // values then override the relative positions set there.
    resizeLabel(true);
    m_pScrollArea->horizontalScrollBar()->setValue(static_cast<int>(m_fSavedHorizontal));
    m_pScrollArea->verticalScrollBar()->setValue(static_cast<int>(m_fSavedVertical));
}

void HDRImagePreview::setRefreshEnabled(bool enabled)
{
    // Only enabling notifies the main window services: the project becomes saveable, more than 2
    // recalculations deselect the timeline, and the window title is updated.
    if (enabled) {
        if (MainWindowServices* s = MainWindowServices::instance()) {
            s->enableSaveProjectAction();
            if (s->countRecalculation() > 2) s->timelineDeselectAll();
            s->updateWindowTitle();
        }
    }
    // The lock suppresses exactly one button change; every call releases it, whether it was set or
    // not.
    if (!m_bRefreshLock) m_pRefreshButton->setEnabled(enabled);
    m_bRefreshLock = false;
}

bool HDRImagePreview::isRefreshButtonEnabled() const { return m_pRefreshButton->isEnabled(); }

void HDRImagePreview::setFitToScreen(bool fit)
{
    // Runs a fit only when the requested state differs from the recorded one.
    if (fit != m_bFitState) fitToScreenClicked();
    m_bFitState = fit;
}

void HDRImagePreview::fitToScreenAndCheck()
{
    fitToScreenClicked();
    // With the button checked, later resizes of the scroll area refit through fitToScreenResize.
    m_pFitButton->setChecked(true);
}

void HDRImagePreview::showLimitsButton()
{
    m_pShowLimitsButton->show();
    if (m_pShowLimitsAction) m_pShowLimitsAction->setVisible(true);
}

void HDRImagePreview::hideLimitsButton()
{
    m_pShowLimitsButton->setChecked(false);
    // setChecked does not emit clicked, so updateShowLimits does not run; the setting is switched
    // off here directly.
    MP_UI_SetShowLimits(0);
    m_pShowLimitsButton->hide();
    if (m_pShowLimitsAction) m_pShowLimitsAction->setVisible(false);
}

void HDRImagePreview::setPreviewModeButtonVisible(bool visible)
{
    // In a tool bar the action carries the widget's visibility.
    if (m_pPreviewModeAction) m_pPreviewModeAction->setVisible(visible);
    else m_pPreviewModeButton->setVisible(visible);
}

bool HDRImagePreview::isPreviewModeButtonVisible() const
{
    // Shown as the parent shows it, whether or not the window is on screen yet.
    if (m_pPreviewModeAction) return m_pPreviewModeAction->isVisible();
    return !m_pPreviewModeButton->isHidden();
}

void HDRImagePreview::scrollToPoint(float x, float y)
{
    auto scroll = [](QScrollBar* bar, float r, int extent) {
        const int m = bar->maximum();
        // Nothing happens when the bar cannot move or when the coordinate is not a finite number.
        if (m <= 0 || !std::isfinite(r)) return;
        // The label is about maximum plus viewport extent long, so the point's pixel offset from
        // the centre is divided by the maximum. Example: maximum 1000, extent 500, r 0.75 gives
        // 0.25*1500/1000+0.5 = 0.875, value 875, which puts pixel 1125 of 1500 at the viewport
        // centre.
        const float rel = std::clamp((r - 0.5f) * static_cast<float>(m + extent) / static_cast<float>(m) + 0.5f, 0.0f, 1.0f);
        bar->setValue(static_cast<int>(rel * static_cast<float>(m)));
    };
    scroll(m_pScrollArea->horizontalScrollBar(), x, m_pScrollArea->width());
    scroll(m_pScrollArea->verticalScrollBar(), y, m_pScrollArea->height());
}

void HDRImagePreview::resetControls()
{
    CRuntimeState* runtime = CRuntimeState::GetInstance();
    setPreviewModeButtonVisible(true);
    // setChecked emits toggled on a change, so the parent's mode slots and the icon update run as
    // they would for a click.
    m_pPreviewModeButton->setChecked(runtime->m_bPreviewMode);
    m_pRealTimeButton->setChecked(runtime->m_bRealTimeMode);
    // Set after the real-time button, because realTimeModeToggled disables the refresh button
    // whenever that button changes.
    m_pRefreshButton->setEnabled(!runtime->m_bRealTimeMode);
    m_pFitButton->setChecked(false);
    m_pDisplayQualityButton->setChecked(true);
    m_pDisplayQualityButton->show();
    if (m_pDisplayQualityAction) m_pDisplayQualityAction->setVisible(true);
    MP_UI_SetDisplayQuality(1);
    hideLimitsButton();
}

void HDRImagePreview::zoomOutClicked()
{
    const int z = zoom();
    // Steps down to the previous multiple of 25: 100 gives 75 and 90 gives 75; 20 gives 0, which
    // setZoomValue raises to 5.
    setZoomValue((z / 25 - (z % 25 == 0 ? 1 : 0)) * 25);
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::zoomInClicked()
{
    // Steps up to the next multiple of 25: 100 gives 125 and 90 gives 100; results above 1000 are
    // clamped.
    setZoomValue((zoom() / 25) * 25 + 25);
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::actualSizeClicked()
{
    m_pZoom->ResetToDefault();
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::fitToScreenClicked()
{
    // Nothing to fit before an image of positive size was given.
    if (m_iImageWidth <= 0 || m_iImageHeight <= 0) return;
    const float aw = static_cast<float>(m_pScrollArea->width()), ah = static_cast<float>(m_pScrollArea->height());
    const float iw = static_cast<float>(m_iImageWidth), ih = static_cast<float>(m_iImageHeight);
    // The side that fills the area first limits the scale. Example: area 800x600, image 4000x2000:
    // ratio 2 exceeds 1.33, so t = 800/4000 = 0.2; 0.2*99 = 19.8 truncates to 19, which
    // setZoomValue rounds to 20 percent.
    const float t = iw / ih > aw / ah ? aw / iw : ah / ih;
    setZoomValue(static_cast<int>(t * 99.0f));
    // A fit always centres the view.
    resizeLabel(false);
}

void HDRImagePreview::fitToScreenResize()
{
    if (m_pFitButton->isChecked()) fitToScreenClicked();
}

void HDRImagePreview::wheelZoom(qint32 delta, QPoint point)
{
    const int z = zoom();
    // Only the sign of the step is used; a delta whose magnitude is under 120 gives 0 and keeps
    // the zoom value.
    const int step = delta / 120;
    int next = z;
    if (step < 0) {
        // Example: 100 becomes 90 on a step down; when truncation would leave the value unchanged,
        // it falls back to z-1.
        next = static_cast<int>(static_cast<double>(z) * 0.9090908765792847);
        if (next == z) next = z - 1;
    } else if (step > 0) {
        // Example: 100 becomes 110 on a step up.
        next = static_cast<int>(static_cast<double>(z) * 1.1009999513626099);
        if (next == z) next = z + 1;
    }
    setZoomValue(next);
    m_pFitButton->setChecked(false);
    resizeLabel(true);
    MainWindowServices* services = MainWindowServices::instance();
    CExposureSeries* series = CExposureSeries::GetCurrent();
    // With the post-processing dock visible, the point is passed to the radar as a fraction of the
    // series size in the current mode, measured at the pixel centre (+0.5).
    if (services && series && services->IsPostProcessingDockVisible()) {
        const bool preview = CRuntimeState::GetInstance()->m_bPreviewMode;
        const int w = preview ? series->m_iPreviewWidth : series->m_iWidth;
        const int h = preview ? series->m_iPreviewHeight : series->m_iHeight;
        if (w > 0 && h > 0)
            services->updateRadar((static_cast<float>(point.x()) + 0.5f) / static_cast<float>(w),
                                  (static_cast<float>(point.y()) + 0.5f) / static_cast<float>(h));
    }
}

void HDRImagePreview::cursorDrag(qint32 dx, qint32 dy, quint32 startHorizontal, quint32 startVertical)
{
    auto drag = [](QScrollBar* bar, qint32 d, quint32 start) {
        const float m = static_cast<float>(bar->maximum());
        if (m <= 0.0f) return;
        // The expression reduces to start plus d: the bar moves by the whole drag distance from
        // its value at the press, and QScrollBar clamps the result to its range.
        bar->setValue(static_cast<int>(m * (static_cast<float>(d) / m) + static_cast<float>(start)));
    };
    drag(m_pScrollArea->horizontalScrollBar(), dx, startHorizontal);
    drag(m_pScrollArea->verticalScrollBar(), dy, startVertical);
}

void HDRImagePreview::doubleClick()
{
    // click() runs the buttons' clicked handlers: when fitted, actual size (100 percent) unchecks
    // fit; otherwise the fit button becomes checked and fits the image.
    if (m_pFitButton->isChecked()) m_pActualSizeButton->click();
    else m_pFitButton->click();
}

void HDRImagePreview::previewModeToggled(bool on)
{
    // Preview mode forces real-time mode on; on a change this emits toggled and so reaches the
    // parent's real-time slot.
    if (on) m_pRealTimeButton->setChecked(true);
    updateModeIcons();
}

void HDRImagePreview::realTimeModeClicked() { m_pRealTimeButton->click(); }

void HDRImagePreview::realTimeModeToggled(bool)
{
    // Disabled on every toggle, whatever the new state.
    m_pRefreshButton->setEnabled(false);
    updateModeIcons();
}

void HDRImagePreview::sliderValueUpdated()
{
    // A manual zoom ends fitting and keeps the relative position.
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::updateModeIcons()
{
    m_pPreviewModeButton->setIcon(QIcon::fromTheme(m_pPreviewModeButton->isChecked() ? "PreviewMode" : "PreviewMode_off"));
    m_pRealTimeButton->setIcon(QIcon::fromTheme(m_pRealTimeButton->isChecked() ? "RealtimeMode" : "RealtimeMode_off"));
    // The chosen name is also stored in the "iconName" property.
    m_pPreviewModeButton->setProperty("iconName", m_pPreviewModeButton->isChecked() ? "PreviewMode" : "PreviewMode_off");
    m_pRealTimeButton->setProperty("iconName", m_pRealTimeButton->isChecked() ? "RealtimeMode" : "RealtimeMode_off");
}

void HDRImagePreview::updateFrameColor(bool on)
{
    // The sheet with its #STYLE_ markers goes through the services' getStyleSheet; with the frame
    // colour on, the background is the colour copied in setImage.
    const QString sheet = on ? QString("QScrollArea { border: 2px inset #STYLE_BORDERCOLOR; background-color: rgb(%1, %2, %3); }")
                                   .arg(m_DisplayBorderColor[0])
                                   .arg(m_DisplayBorderColor[1])
                                   .arg(m_DisplayBorderColor[2])
                             : QString("QScrollArea { border: 2px inset #STYLE_BORDERCOLOR; background-color: #STYLE_BACKGROUND; }");
    // Without the services the style stays as it was, but the state is still recorded.
    if (MainWindowServices* s = MainWindowServices::instance()) m_pScrollArea->setStyleSheet(s->getStyleSheet(sheet));
    m_bFrameColor = on;
}

void HDRImagePreview::updateDisplayQuality()
{
    MP_UI_SetDisplayQuality(m_pDisplayQualityButton->isChecked() ? 1 : 0);
    // repaint redraws at once, so the label shows the new quality immediately.
    m_pLabel->repaint();
}

void HDRImagePreview::updateShowLimits()
{
    const bool checked = m_pShowLimitsButton->isChecked();
    MP_UI_SetShowLimits(checked ? 1 : 0);
    // Enabling is counted in the statistics; the signal below is emitted in either state.
    if (checked)
        if (StatisticsServices* statistics = StatisticsServices::instance()) statistics->Add("m_iBorderPixelViewed", 1);
    emit showLimitsClicked();
}

// Each transform is carried out by the parent's slot of that name; a missing slot is only logged.
void HDRImagePreview::updateMirror() { invokeOnParent("Mirror"); }
void HDRImagePreview::updateFlip() { invokeOnParent("Flip"); }
void HDRImagePreview::updateRotateLeft() { invokeOnParent("RotateLeft"); }
void HDRImagePreview::updateRotateRight() { invokeOnParent("RotateRight"); }

void HDRImagePreview::updateStatusBar(QPoint point, QRgb colour)
{
    CExposureSeries* series = CExposureSeries::GetCurrent();
    if (!series) return;
    const int w = series->m_iWidth, h = series->m_iHeight;
    CExposure* master = series->GetMaster();
    const QString path = master ? master->GetFilePath() : QString();
    // Example: a 6000x4000 series shows "6000x4000" and 24.00 in the parentheses, after the
    // master's file path.
    m_pStatus[0]->setText(path + QString(" - %1x%2 ").arg(w).arg(h) + Tr("Pixel") +
                          QString::asprintf(" (%.2f ", static_cast<double>(static_cast<float>(w) * static_cast<float>(h) / 1000000.0f)) +
                          Tr("Abkürzung Megapixel") + ")");
    QString camera;
    // A negative ISO is left out.
    if (master && master->m_iISO >= 0) camera += " - " + Tr("ISO") + QString(" %1").arg(master->m_iISO);
    if (master && !master->GetDisplayName().isEmpty()) camera += " - " + master->GetDisplayName();
    m_pStatus[1]->setText(camera);
    m_pStatus[2]->setText(Tr("Position"));
    const bool preview = CRuntimeState::GetInstance()->m_bPreviewMode;
    // The point is normalised by the preview size in preview mode and by the full size otherwise,
    // then mapped to full-size pixels.
    const int pw = preview ? series->m_iPreviewWidth : w, ph = preview ? series->m_iPreviewHeight : h;
    // Without a positive size, the coordinates and the radar are not updated and keep their
    // previous state.
    if (pw > 0 && ph > 0) {
        const float rx = (static_cast<float>(point.x()) + 0.5f) / static_cast<float>(pw);
        const float ry = (static_cast<float>(point.y()) + 0.5f) / static_cast<float>(ph);
        const float load = static_cast<float>(MP_UI_GetLoadScaleFactor());
        // Example: preview width 1500, full width 6000, x 749: rx = 749.5/1500 ≈ 0.4997, times
        // 6000 ≈ 2998, then multiplied by the load scale factor and truncated.
        m_pStatus[3]->setText(QString("(%1,%2)").arg(static_cast<int>(load * (static_cast<float>(w) * rx)))
                                  .arg(static_cast<int>(load * (static_cast<float>(h) * ry))) + " -");
        MainWindowServices* services = MainWindowServices::instance();
        if (services && services->IsPostProcessingDockVisible()) services->updateRadar(rx, ry);
    }
    m_pStatus[4]->setText(QString("%1").arg(qRed(colour)));
    m_pStatus[5]->setText(QString("%1").arg(qGreen(colour)));
    m_pStatus[6]->setText(QString("%1").arg(qBlue(colour)));
    // The swatch has no text; the colour is shown as its background.
    m_pStatus[7]->setStyleSheet(QString("QLabel { background: rgb(%1, %2, %3); border: 1px solid; border-color: #6f6f7f; }")
                                    .arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour)));
}

void HDRImagePreview::clearStatusBar()
{
    // Label 7 has no text, so its style sheet is cleared instead.
    for (int i = 0; i < 7; ++i) m_pStatus[i]->setText(QString());
    m_pStatus[7]->setStyleSheet(QString());
}

void HDRImagePreview::additionalButtonToggled(bool on)
{
    // The placeholder takes the place of the extra actions while they are hidden.
    if (m_pPlaceholderAction) m_pPlaceholderAction->setVisible(!on);
    for (QAction* a : m_pExtraActions)
        if (a) a->setVisible(on);
}

void HDRImagePreview::OnSwapImage(bool source)
{
    MainWindowServices* services = MainWindowServices::instance();
    if (!services) return;
    // The right button held (source set) shows the image before the current step; its release the result.
    const QPixmap pixmap = source ? services->getSwapPixmapSource() : services->getSwapPixmapResult();
    if (pixmap.isNull()) return;   // nothing to show: the current image stays
    setImage(pixmap);
}
