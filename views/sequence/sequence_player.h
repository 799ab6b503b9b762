#pragma once

// The sequence player: a modal dialog that plays the images of the exposure series as an animation,
// cross-fading neighbours and optionally scaling each pixel by the exposure's HDR weight, with a film strip
// of all images as timeline and a draggable playhead. It reads the series and never changes it.

#include "gui/dialog.h"
#include "gui/image_labels.h"
#include "gui/section_frames.h"
#include "helper/image_buffer.h"
#include "sequence_source.h"

#include <QRectF>
#include <QSize>

class CSequencePlayer;
class HDRSlider;
class QButtonGroup;
class QPushButton;
class QTimer;
namespace GUI {
class CSlider;
}

// Tooltip markup of the player's controls.
QString SequenceTooltip(const QString& text);

struct SSequenceSettings
{
    int iMode = 0;               // 0 ping-pong, 1 forward, 2 backward
    bool bBlend = true;          // off: hard switch half-way between two images
    float fSpeed = 0.0f;         // images per second
    float fDirection = 1.0f;     // +1 or -1
    float fPosition = 0.0f;      // 0..1 over the whole sequence
    float fWeighting = 0.75f;    // 0 plain cross-fade .. 1 weight-scaled
    float fMinSpeed = 0.2f;
    float fMaxSpeed = 500.0f;
    float fDefaultSpeed = 0.0f;

    // Mode 1 plays forward, 2 backward; 0 keeps the direction's sign.
    void SetMode(int mode);
    float SpeedFromRel(float rel) const;
    float SpeedToRel(float speed) const;
    bool IsDefault() const;
    // The speed range for n images; a speed below 0.2 (never chosen) becomes the default.
    void ConfigureForCount(int n);
};

struct SSequencePosition
{
    unsigned int uFirst = 0;
    unsigned int uSecond = 0;
    float fFraction = 0.0f;
    float fPositionScale = 0.0f;   // position change per millisecond at speed 1
    unsigned int uStepCount = 0;   // 255 steps per pair of neighbours, plus the end

    // The pair and fraction at position; nothing for fewer than two images or no steps.
    void SetPosition(float position, int imageCount);
    bool IsValidPair(int imageCount) const;
};

class CSequenceImageLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    explicit CSequenceImageLabel(CSequencePlayer* player);

    void Render();
    const QRectF& PixmapRect() const { return m_PixmapRect; }
    bool IsShowingFileName() const { return m_bShowFileName; }
    // The name drawn over the frame: the first image's below fraction 0.5, else the second's; empty for
    // an invalid pair.
    QString FileNameText() const;
    void DrawFileName(QPainter* painter) const;

public slots:
    void OnShowFileName(bool show);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CSequencePlayer* m_pPlayer;
    bool m_bShowFileName = false;
    QRectF m_PixmapRect;
    Helper::CGrowingBuffer<uint> m_Buffer;
};

class CSequenceTimelineLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    explicit CSequenceTimelineLabel(CSequencePlayer* player);

    void Render();
    // The playhead's column; -1 for an empty pixmap rectangle.
    int PlayheadX() const;
    const QRectF& PixmapRect() const { return m_PixmapRect; }
    bool IsDirty() const { return m_bDirty; }
    bool IsDragging() const { return m_bDragging; }

signals:
    void SigShowFileName(bool show);
    void SigSequencePosRel(float rel);

public slots:
    void OnUpdateTimeline();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    float RelAt(double x) const;

    CSequencePlayer* m_pPlayer;
    bool m_bDirty = true;
    bool m_bDragging = false;
    QRectF m_PixmapRect;
    Helper::CGrowingBuffer<uint> m_Buffer;
};

class CSePlTopControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CSePlTopControls(CSequencePlayer* player);

    QPushButton* BlendButton() const { return m_pBlend; }
    GUI::CSlider* WeightSlider() const { return m_pWeight; }

signals:
    void SigUpdate(bool updateControls);
    void SigUpdateTimeline();

public slots:
    void OnEnableImageBlend(bool on);
    void OnWeightBlendUpdated();

private:
    CSequencePlayer* m_pPlayer;
    QPushButton* m_pBlend;
    GUI::CSlider* m_pWeight;
};

class CSePlBottomControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CSePlBottomControls(CSequencePlayer* player);

    QPushButton* DefaultButton() const { return m_pDefault; }
    QPushButton* CloseButton() const { return m_pClose; }

private:
    QPushButton* m_pDefault;
    QPushButton* m_pClose;
};

class CSequencePlayer : public GUI::CDialog
{
    Q_OBJECT
public:
    explicit CSequencePlayer(QWidget* parent);

    // 80 % of the screen in each dimension, truncated.
    static QSize WindowSize(const QSize& screen);

    // The images played; null goes back to the program's series. Not owned.
    void SetSource(ISequenceSource* source);
    ISequenceSource* Source() const { return m_pSource; }

    // Settings to their first values, position record zeroed, paused; the timer is left alone.
    void Reset();
    // One timer step of dt milliseconds (OnTimer measures dt on the engine clock).
    void Tick(double dt);
    void Refresh(bool updateControls);
    void UpdateControls();
    void PrepareForSeries();

    SSequenceSettings& Settings() { return m_Settings; }
    const SSequenceSettings& Settings() const { return m_Settings; }
    SSequencePosition& Position() { return m_Position; }
    const SSequencePosition& Position() const { return m_Position; }
    bool IsPlaying() const { return m_bPlaying; }
    float RenderAccumulator() const { return m_fRenderAccumulator; }
    QTimer* Timer() const { return m_pTimer; }
    CSequenceImageLabel* ImageLabel() const { return m_pImageLabel; }
    CSequenceTimelineLabel* TimelineLabel() const { return m_pTimelineLabel; }
    CSePlTopControls* TopControls() const { return m_pTopControls; }
    CSePlBottomControls* BottomControls() const { return m_pBottomControls; }
    QPushButton* ModeButton(int id) const { return m_pModeButtons[id]; }
    QPushButton* PlayButton() const { return m_pPlay; }
    HDRSlider* SpeedSlider() const { return m_pSpeed; }
    int ImageCount() const { return m_pSource ? m_pSource->Count() : 0; }

public slots:
    void OnUpdate(bool updateControls);
    void OnTimer();
    void OnDefault();
    void OnFinish();
    void OnPlay();
    void OnModeChanged(int buttonId);
    void OnSpeedUpdated();
    void OnSequencePosRel(float rel);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_iWidth;
    int m_iHeight;
    bool m_bPlaying = false;
    double m_fLastTick = 0.0;
    float m_fRenderAccumulator = 0.0f;
    SSequenceSettings m_Settings;
    SSequencePosition m_Position;
    ISequenceSource* m_pSource;
    QTimer* m_pTimer;
    CSequenceImageLabel* m_pImageLabel = nullptr;
    CSequenceTimelineLabel* m_pTimelineLabel = nullptr;
    QButtonGroup* m_pModeGroup = nullptr;
    QPushButton* m_pPlay = nullptr;
    QPushButton* m_pModeButtons[3] = {nullptr, nullptr, nullptr};
    HDRSlider* m_pSpeed = nullptr;
    CSePlTopControls* m_pTopControls = nullptr;
    CSePlBottomControls* m_pBottomControls = nullptr;
};
