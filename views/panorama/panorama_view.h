#pragma once

// The panorama viewer: a modal dialog that treats the current image as a 360 x 180 degree equirectangular
// panorama and shows a camera view into it. Dragging acts like a joystick (the distance from the press
// point sets the turning speed, which then decays), the wheel zooms, and an automatic mode lets the view
// wander. Frames are rendered on a timer whose interval follows the first frame's render time. The two
// mouse-inversion switches live in "panorama.ini" in the per-user folder.

#include "dialogs/hdr_info_dialog.h"

#include <QLabel>
#include <QPoint>
#include <QScrollArea>
#include <QSize>

class QPushButton;
class QTimer;

class panoviewQScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit panoviewQScrollArea(QWidget* parent);

signals:
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPoint m_PressPos;
};

class panoviewQLabel : public QLabel
{
    Q_OBJECT
public:
    explicit panoviewQLabel(QWidget* parent);

    float RenderTime() const { return m_fRenderTime; }
    void SetRenderTime(float ms) { m_fRenderTime = ms; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float m_fRenderTime = 1000.0f;
};

class HDRPanoramaView : public HDRInfoDialog
{
    Q_OBJECT
public:
    static constexpr float kPitchLimit = 1.5707963f;

    explicit HDRPanoramaView(QWidget* parent);

    // About 90 % of the screen width and half that high, each side a multiple of 32, lower than the screen.
    static QSize ViewSize(const QSize& screen);
    // The settings file in the per-user folder.
    static QString SettingsPath();

    void LoadSettings();
    void SaveSettings();

    QSize ViewSizePx() const { return QSize(m_iViewWidth, m_iViewHeight); }
    float Yaw() const { return m_fYaw; }
    float Pitch() const { return m_fPitch; }
    float YawSpeed() const { return m_fYawSpeed; }
    float PitchSpeed() const { return m_fPitchSpeed; }
    float Zoom() const { return m_fZoom; }
    float ZoomTarget() const { return m_fZoomTarget; }
    bool IsRedraw() const { return m_bRedraw; }
    bool IsAutomatic() const { return m_bAutomatic; }
    int AutomaticCounter() const { return m_iAutoCounter; }
    bool IsVerticalInverted() const { return m_bVerticalInvert; }
    bool IsHorizontalInverted() const { return m_bHorizontalInvert; }
    float TimerInterval() const { return m_fTimerInterval; }
    // The motion's time step; the timer set up on showing keeps it at the measured interval.
    void SetTimerInterval(float ms) { m_fTimerInterval = ms; }
    void SetMotion(float yaw, float pitch, float yawSpeed, float pitchSpeed);
    QTimer* Timer() const { return m_pTimer; }
    panoviewQScrollArea* ScrollArea() const { return m_pScrollArea; }
    panoviewQLabel* Label() const { return m_pLabel; }
    QPushButton* ResetButton() const { return m_pReset; }
    QPushButton* VerticalInvertButton() const { return m_pVerticalInvert; }
    QPushButton* HorizontalInvertButton() const { return m_pHorizontalInvert; }
    QPushButton* AutomaticButton() const { return m_pAutomatic; }
    QPushButton* ExitButton() const { return m_pExit; }

public slots:
    void calcView();
    void resetClicked();
    void mouseVertikalInvertClicked();
    void mouseHorizontalInvertClicked();
    void autoClicked();
    void exitClicked();
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    panoviewQScrollArea* m_pScrollArea;
    panoviewQLabel* m_pLabel;
    QPushButton* m_pReset;
    QPushButton* m_pVerticalInvert;
    QPushButton* m_pHorizontalInvert;
    QPushButton* m_pAutomatic;
    QPushButton* m_pExit;
    QTimer* m_pTimer = nullptr;
    int m_iViewWidth;
    int m_iViewHeight;
    float m_fYaw = -1.57f;
    float m_fPitch = 0.0f;
    float m_fYawSpeed = 0.003f;
    float m_fPitchSpeed = 0.0f;
    float m_fZoom = 1.3f;
    float m_fZoomTarget = 1.0f;
    bool m_bRedraw = true;
    bool m_bAutomatic = false;
    int m_iAutoCounter = 0;
    bool m_bVerticalInvert = false;
    bool m_bHorizontalInvert = false;
    float m_fTimerInterval = 1.0f;
};
