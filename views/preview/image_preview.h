/*
 * Declares the panning scroll area and the central preview widget that owns it, together with its
 * zoom slider, tool buttons and status labels. The scroll area only turns mouse input into
 * signals. The preview widget connects those signals to its slots, keeps the image size, fit state
 * and saved zoom, and exposes accessors through which other code reads and drives its controls.
 */
#pragma once

#include <QPixmap>
#include <QRgb>
#include <QScrollArea>
#include <QString>
#include <QWidget>

class HDRSlider;
class QAction;
class QLabel;
class QPushButton;
class QToolBar;
class _QPreviewLabel;

// The scroll area of the central view: pans by dragging, reports double clicks and resizes, and asks for
// the swap image while the right mouse button is held.
class _QScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit _QScrollArea(QWidget* parent = nullptr);

    // True between a press and the next release.
    bool isPressed() const { return m_bPressed; }
    // Whether the most recent press was the left button.
    bool isLeftPress() const { return m_bLeftPress; }
    // Squared distance in pixels from the last press, updated on each reported move and reset to 0
    // on every press.
    int dragDistanceSquared() const { return m_iDragDistance; }

signals:
    // dx and dy are press minus current position; the start values are the scroll values at the
    // press.
    void cursorDrag(qint32 dx, qint32 dy, quint32 startHorizontal, quint32 startVertical);
    void sizeUpdated();
    void doubleClick();
    // true on a right-button press and false on its release.
    void SigSwapImage(bool result);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_iPressX = 0, m_iPressY = 0;
    // Scroll bar values at the press, the base of each drag.
    int m_iStartHorizontal = 0, m_iStartVertical = 0;
    bool m_bPressed = false;
    int m_iDragDistance = 0;
    bool m_bLeftPress = false;
};

// The central image view: the zoomable, pannable image with its tool buttons (placed into the tool bar
// given to the constructor) and a status bar. The buttons reach the main window's slots by name on the
// parent widget.
class HDRImagePreview : public QWidget
{
    Q_OBJECT

public:
    HDRImagePreview(QWidget* parent, QToolBar* toolBar);
    ~HDRImagePreview() override;

    void setImage(const QPixmap& pixmap);
    void clearImage();
    void saveZoomState();
    void restoreZoomState();
    void setRefreshEnabled(bool enabled);
    // One-shot: the next setRefreshEnabled leaves the button unchanged and clears the lock.
    void setRefreshLock(bool lock) { m_bRefreshLock = lock; }
    bool isRefreshButtonEnabled() const;
    void setFitToScreen(bool fit);
    void fitToScreenAndCheck();
    // Fitted by setFitToScreen (the large histogram on display); a new image clears it.
    bool isFitState() const { return m_bFitState; }
    void showLimitsButton();
    void hideLimitsButton();
    void setPreviewModeButtonVisible(bool visible);
    bool isPreviewModeButtonVisible() const;
    void setPlaybackText(const QString& text) { m_strPlaybackText = text; }
    QString playbackText() const { return m_strPlaybackText; }
    void setSliderText(const QString& text) { m_strSliderText = text; }
    QString sliderText() const { return m_strSliderText; }
    void scrollToPoint(float x, float y);
    void resetControls();

    // Current zoom in percent, 5..1000.
    int zoom() const;
    // Outer size of the scroll area, frame included.
    QSize viewingArea() const;
    _QScrollArea* scrollArea() const { return m_pScrollArea; }
    _QPreviewLabel* label() const { return m_pLabel; }
    QPushButton* previewModeButton() const { return m_pPreviewModeButton; }
    QPushButton* realTimeButton() const { return m_pRealTimeButton; }
    QPushButton* refreshButton() const { return m_pRefreshButton; }
    QPushButton* displayQualityButton() const { return m_pDisplayQualityButton; }
    QPushButton* showLimitsButtonWidget() const { return m_pShowLimitsButton; }
    QAction* showLimitsAction() const { return m_pShowLimitsAction; }
    QPushButton* fitButton() const { return m_pFitButton; }
    QPushButton* additionalButton() const { return m_pAdditionalButton; }
    HDRSlider* zoomControl() const { return m_pZoom; }
    // The index must be 0..7; 2 is the position caption, 3 the coordinates and 4..6 the red, green
    // and blue values.
    QLabel* statusLabel(int index) const { return m_pStatus[index]; }   // 0 file .. 7 swatch

public slots:
    void zoomOutClicked();
    void zoomInClicked();
    void actualSizeClicked();
    void fitToScreenClicked();
    void fitToScreenResize();
    void wheelZoom(qint32 delta, QPoint point);
    void cursorDrag(qint32 dx, qint32 dy, quint32 startHorizontal, quint32 startVertical);
    void doubleClick();
    void previewModeToggled(bool on);
    void realTimeModeClicked();
    void realTimeModeToggled(bool on);
    void sliderValueUpdated();
    void resizeLabel(bool keep);
    // The no-argument form keeps the relative scroll position and can serve as a slot for
    // parameterless signals.
    void resizeLabel() { resizeLabel(true); }
    void updateFrameColor(bool on);
    void updateDisplayQuality();
    void updateShowLimits();
    void updateMirror();
    void updateFlip();
    void updateRotateLeft();
    void updateRotateRight();
    void updateStatusBar(QPoint point, QRgb colour);
    void clearStatusBar();
    void additionalButtonToggled(bool on);
    void OnSwapImage(bool source);

signals:
    void showLimitsClicked();
    // Connected by the main window; no control of the view emits them.
    void showHeatmapClicked();
    void geometryClicked();
    void alignScrollClicked();
    void alignRotateClicked();
    void alignZoomClicked();
    void alignDetailClicked();
    void alignMikroClicked();

private:
    QPushButton* addButton(QToolBar* toolBar, const QString& icon, const char* tip, QAction** action = nullptr);
    void connectToParent(QObject* sender, const char* signal, const char* slot);
    void invokeOnParent(const char* slot);
    void setZoomValue(int value);
    void updateModeIcons();

    QPushButton* m_pPreviewModeButton = nullptr;
    // Null without a tool bar; visibility then goes through the button itself.
    QAction* m_pPreviewModeAction = nullptr;
    QPushButton* m_pRealTimeButton = nullptr;
    QPushButton* m_pRefreshButton = nullptr;
    bool m_bRefreshLock = false;
    // Frame background colour, overwritten from the exposure model in every setImage.
    unsigned char m_DisplayBorderColor[3] = {46, 46, 46};
    QPushButton* m_pDisplayQualityButton = nullptr;
    QAction* m_pDisplayQualityAction = nullptr;
    QPushButton* m_pShowLimitsButton = nullptr;
    QAction* m_pShowLimitsAction = nullptr;
    HDRSlider* m_pZoom = nullptr;
    QPushButton* m_pActualSizeButton = nullptr;
    QPushButton* m_pFitButton = nullptr;
    QPushButton* m_pAdditionalButton = nullptr;
    QWidget* m_pPlaceholder = nullptr;
    QAction* m_pPlaceholderAction = nullptr;
    // Entries stay null without a tool bar.
    QAction* m_pExtraActions[5] = {};   // crop, mirror, flip, rotate left, rotate right
    _QScrollArea* m_pScrollArea = nullptr;
    _QPreviewLabel* m_pLabel = nullptr;
    // -1 until the first setImage; fitToScreenClicked does nothing while either value is not
    // positive.
    int m_iImageWidth = -1;
    int m_iImageHeight = -1;
    bool m_bFitState = false;
    // Whether the frame colour is shown; setImage reapplies it.
    bool m_bFrameColor = false;
    QLabel* m_pStatus[8] = {};
    // Written by saveZoomState and read by restoreZoomState: the zoom relative to the slider
    // range, the scroll values absolute.
    float m_fSavedZoom = 0.0f;
    float m_fSavedHorizontal = 0.0f;
    float m_fSavedVertical = 0.0f;
    QString m_strPlaybackText;
    QString m_strSliderText;
};

// The process-wide central view (null while none exists).
extern HDRImagePreview* g_ImagePreview;
