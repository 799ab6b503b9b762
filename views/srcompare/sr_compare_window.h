#pragma once

// The before/after window: a modal dialog showing an original and a processed image of possibly different
// sizes against each other at one processed pixel per screen pixel, split by a middle divider or side by
// side, with a radar thumbnail and a three-times lens. The caller's request (SSRCompareData) is copied;
// its strings and images stay the caller's while Show runs.

#include "compare_data.h"
#include "gui/dialog.h"
#include "gui/section_frames.h"

#include <QSize>
#include <QWidget>

class CShortcutManager;
class CSRCompareWindow;
class CSuRe_Image;
class QButtonGroup;
class QLabel;
class QPushButton;

// Tooltip markup of the window's controls.
QString SRCompareTooltip(const QString& text);

class CSuRe_TopControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CSuRe_TopControls(CSRCompareWindow* window);

    // Mode 1, lens placement 0, radar on, lens off.
    void Reset();
    void UpdateControls();

    int DisplayMode() const { return m_iDisplayMode; }
    int ZoomMode() const { return m_iZoomMode; }
    bool IsRadarEnabled() const { return m_bRadarEnabled; }
    bool IsZoomEnabled() const { return m_bZoomEnabled; }
    QPushButton* DisplayButton(int id) const { return m_pDisplayButtons[id]; }
    QPushButton* RadarButton() const { return m_pRadarButton; }
    QPushButton* ZoomButton() const { return m_pZoomButton; }
    QPushButton* ZoomModeButton(int id) const { return m_pZoomModeButtons[id]; }

signals:
    void SigUpdate(quint32 flags);
    void SigDisplayModeChanged();

public slots:
    void OnDisplayModeChanged(int mode);
    void OnRadarEnabled(bool on);
    void OnZoomEnabled(bool on);
    void OnZoomModeChanged(int id);

private:
    CSRCompareWindow* m_pWindow;
    int m_iDisplayMode = 1;
    int m_iZoomMode = 0;
    bool m_bRadarEnabled = true;
    bool m_bZoomEnabled = false;
    QButtonGroup* m_pDisplayGroup;
    QPushButton* m_pDisplayButtons[4];
    QPushButton* m_pRadarButton;
    QPushButton* m_pZoomButton;
    QButtonGroup* m_pZoomModeGroup;
    QPushButton* m_pZoomModeButtons[2];
};

// The captions over the two halves of the view.
class CSuRe_InfoAera : public QWidget
{
    Q_OBJECT
public:
    explicit CSuRe_InfoAera(CSRCompareWindow* window);

    QLabel* LeftCaption() const { return m_pLeft; }
    QLabel* RightCaption() const { return m_pRight; }

public slots:
    void OnSetInfo();

protected:
    void showEvent(QShowEvent* event) override;

private:
    CSRCompareWindow* m_pWindow;
    QLabel* m_pLeft;
    QLabel* m_pRight;
};

class CSuRe_PageControls : public QWidget
{
    Q_OBJECT
public:
    explicit CSuRe_PageControls(CSRCompareWindow* window);

    QPushButton* DiscardButton() const { return m_pDiscard; }
    QPushButton* AcceptButton() const { return m_pAccept; }

private:
    QPushButton* m_pDiscard;
    QPushButton* m_pAccept;
};

class CSRCompareWindow : public GUI::CDialog
{
    Q_OBJECT
public:
    explicit CSRCompareWindow(QWidget* parent);

    // 85 % of the screen in each dimension, truncated.
    static QSize WindowSize(const QSize& screen);

    // Copies the request, shows the window modally and frees every image buffer afterwards. eACCEPTED
    // after the accept button, eREJECTED when closed otherwise, eCONTROLLED_CLOSED after CloseControlled.
    int Show(const SSRCompareData& data);
    // What Show does before the modal run: title, record, controls and view state reset, log line.
    void Prepare(const SSRCompareData& data);
    // Binds "toggleZoom" (category "SRCompareWindow") to the lens toggle; nothing without a manager.
    void InitShortcuts(CShortcutManager* manager);

    SSRCompareData& Data() { return m_Data; }
    const SSRCompareData& Data() const { return m_Data; }
    // The captions as given, or their default texts for null strings.
    QString OriginalCaption() const;
    QString ProcessedCaption() const;
    CSuRe_TopControls* TopControls() const { return m_pTopControls; }
    CSuRe_InfoAera* InfoArea() const { return m_pInfoArea; }
    CSuRe_PageControls* PageControls() const { return m_pPageControls; }
    CSuRe_Image* Image() const { return m_pImage; }

public slots:
    void OnDiscard();
    void OnAccept();
    void OnUpdate(quint32 flags);

protected:
    void showEvent(QShowEvent* event) override;

private:
    SSRCompareData m_Data;
    QSize m_Size;
    CSuRe_TopControls* m_pTopControls;
    CSuRe_InfoAera* m_pInfoArea;
    CSuRe_Image* m_pImage;
    CSuRe_PageControls* m_pPageControls;
};
