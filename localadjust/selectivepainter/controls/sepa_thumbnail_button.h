#pragma once

// A small button drawn over a host widget (the texture thumbnails) rather than a widget of its own: the host
// paints it and forwards its mouse events, so a thumbnail can carry several buttons without child widgets
// stealing its hover and click handling. A delayed button appears only after the pointer has rested on the
// host for half a second.

#include <QIcon>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>

class QMouseEvent;
class QPainter;
class QPoint;
class QWidget;

class CSePa_ThumbnailButton : public QObject
{
    Q_OBJECT

public:
    enum EState { eNormal = 0, eHovered = 1, ePressed = 2 };

    // Created without a parent: the host owns it and deletes it with itself.
    CSePa_ThumbnailButton(QWidget* host, bool delayedShow);

    // A size x size button at (0, 0); its icon keeps 20 x 20 pixels centred in larger buttons, the whole
    // button in smaller ones.
    void SetSize(int size);
    // Moves button and icon area to a place in the host.
    void MoveTo(const QPoint& topLeft);

    // Hover state from a host position: entering shows the tool tip, leaving hides it; a pressed button
    // keeps its state.
    void Hover(const QPoint& position);
    // Only while enabled and shown; the host's area of the button is repainted when the state changed.
    void MouseMove(QMouseEvent* event);
    // Ends a press: SigPressed when released inside the button.
    void MouseRelease(QMouseEvent* event);
    // Draws the button into the host's painter; nothing unless enabled and shown.
    void Paint(QPainter& painter) const;

    // A delayed button starts its show timer (unless it runs), another appears at once.
    void Show();
    // Stops the show timer and hides a shown button.
    void Hide();
    // Hides a tool tip this button put up and returns it to its normal state.
    void Reset();

    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsShown() const { return m_bShown; }
    bool IsDelayed() const { return m_bDelayedShow; }
    bool IsToolTipShown() const { return m_bToolTipShown; }
    int State() const { return m_iState; }
    void SetState(int state) { m_iState = state; }
    int IconMargin() const { return m_iIconMargin; }
    QRect ButtonRect() const { return m_rectButton; }
    QRect IconRect() const { return m_rectIcon; }
    void SetIcon(const QIcon& icon) { m_Icon = icon; }
    QIcon Icon() const { return m_Icon; }
    void SetToolTip(const QString& text) { m_strToolTip = text; }
    QString ToolTip() const { return m_strToolTip; }
    const QTimer& ShowTimer() const { return m_ShowTimer; }

signals:
    void SigPressed();

public slots:
    void OnShowTimer();

private:
    void RepaintHost() const;

    QWidget* m_pHost = nullptr;
    bool m_bDelayedShow = false;
    bool m_bEnabled = false;
    bool m_bShown = false;
    bool m_bToolTipShown = false;
    int m_iIconMargin = 0;
    QIcon m_Icon;
    QString m_strToolTip;
    QRect m_rectButton;
    QRect m_rectIcon;
    int m_iState = eNormal;
    QTimer m_ShowTimer;
};
