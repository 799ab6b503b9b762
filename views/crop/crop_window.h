#pragma once

// The crop window: a modal dialog in which the user marks a crop on a preview of the result on display,
// fixes its aspect, lays helper lines over it and, before a result is saved (mode 0), types a subtitle. It
// hands back one crop record normalised to the image. Mode 1 crops the exposure series itself (no subtitle).
// The window takes a project-participant slot but stores nothing in projects.

#include "crop_data.h"
#include "gui/dialog.h"
#include "gui/section_frames.h"
#include "helper/image_buffer.h"
#include "project_participant.h"

#include <QWidget>

class CCropLabel;
class CCropWindow;
class CShortcutManager;
class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
namespace GUI {
class CComboBox;
class CLineEdit;
class CPushButton;
class CPushButtonHideCapsule;
}

// Tooltip markup of the crop window's controls.
QString CropTooltip(const QString& text);

class CCropTopControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CCropTopControls(CCropWindow* window);

    void SetUpAspectRatios();
    void UpdateControls(const SCropData& record);
    void UpdateControlsState(bool moveFocus);
    // A reset with reset data: the list is filled again next time, no helper, every switch off.
    void ResetControls();

    GUI::CComboBox* AspectList() const { return m_pAspectList; }
    QDoubleSpinBox* ValueBox(int i) const { return i == 0 ? m_pValueA : m_pValueB; }
    QPushButton* HelperButton(int id) const;
    QPushButton* AspectResetButton() const { return m_pAspectReset; }
    GUI::CPushButton* CenterMarkButton() const { return m_pCenterMark; }
    GUI::CPushButton* CenterCropButton() const { return m_pCenterCrop; }
    GUI::CPushButton* FlipXButton() const { return m_pFlipX; }
    GUI::CPushButton* FlipYButton() const { return m_pFlipY; }
    bool IsFilled() const { return m_bFilled; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnAspectSelected(int index);
    void OnAspectValueChanged(int i);
    void OnAspectReset();
    void OnHelperChanged(int id);
    void OnEnableCenter(bool on);
    void OnCenterCrop(bool on);
    void OnHelperFlipX(bool on);
    void OnHelperFlipY(bool on);

private:
    CCropWindow* m_pWindow;
    QPushButton* m_pAspectReset;
    GUI::CPushButton* m_pCenterMark;
    GUI::CPushButton* m_pCenterCrop;
    GUI::CPushButton* m_pFlipX;
    GUI::CPushButton* m_pFlipY;
    GUI::CComboBox* m_pAspectList;
    QLabel* m_pColon;
    QButtonGroup* m_pHelperGroup;
    QDoubleSpinBox* m_pValueA;
    QDoubleSpinBox* m_pValueB;
    QPushButton* m_pHelperButtons[4];
    QList<int> m_PresetValues;
    QList<int> m_PresetIndexes;
    bool m_bFilled = false;
};

class CCropSubtitleControls : public QWidget
{
    Q_OBJECT
public:
    explicit CCropSubtitleControls(CCropWindow* window);

    void Reset();
    void UpdateControls(const SCropData& record);

    GUI::CLineEdit* TextField() const { return m_pText; }
    QPushButton* BackgroundButton() const;
    QPushButton* SizeButton(int id) const { return m_pSize[id]; }
    QPushButton* PositionButton(int id) const { return id == 0 ? m_pBottom : m_pTop; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnSubTitleChanged(const QString& text);
    void OnBackgroundChanged(bool on);
    void OnSizeChanged(int id);
    void OnPositionChanged(int id);

private:
    CCropWindow* m_pWindow;
    GUI::CLineEdit* m_pText;
    GUI::CPushButton* m_pBackground;
    QPushButton* m_pBottom;
    QPushButton* m_pTop;
    QPushButton* m_pSize[3];
};

class CCropBottomControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CCropBottomControls(CCropWindow* window);

    // Mode 0 shows "Speichern" and "Abbrechen", mode 1 "Übernehmen" and the series' "Abbrechen".
    void SetMode(int mode);
    void UpdateButtonStates();

    QPushButton* ResetButton() const { return m_pReset; }
    QPushButton* AcceptButton(int page) const;
    QPushButton* CancelButton(int page) const;
    GUI::CPushButtonHideCapsule* AcceptCapsule() const { return m_pAcceptCapsule; }
    GUI::CPushButtonHideCapsule* CancelCapsule() const { return m_pCancelCapsule; }

private:
    int m_iSavePage = 0;
    int m_iApplyPage = 1;
    int m_iCancelPages[2] = {0, 1};
    GUI::CPushButtonHideCapsule* m_pAcceptCapsule;
    GUI::CPushButtonHideCapsule* m_pCancelCapsule;
    CCropWindow* m_pWindow;
    QPushButton* m_pReset;
};

class CCropWindow : public GUI::CDialog, public IProject
{
    Q_OBJECT
public:
    explicit CCropWindow(QWidget* parent);
    ~CCropWindow() override;

    // The window's size and handle unit for a screen: 80 % of it, and u = max(3, R(width / 1440 x 3)).
    static QSize WindowSize(const QSize& screen);
    static int HandleUnit(const QSize& screen);

    SCropResult Show(int mode);
    void Reset(bool resetData, bool creation);
    void PaintResult(QPainter* painter, const SCropData& record);
    void InitShortcuts(CShortcutManager* manager);
    void SetAspect(int ratio);
    void SetAspect(float a, float b);
    void Update(quint32 flags);
    void UpdateStatusSize();
    // The record's crop, aspect, helper and switch fields; the subtitle fields only in mode 0.
    SCropData GetCropData(const SCropData& source) const;

    // The label's selection is reset and its image rectangle cleared: the next update starts over.
    void ResetSelection();

    int Unit() const { return m_iUnit; }
    int Mode() const { return m_iMode; }
    SCropData& CropData() { return m_CropData; }
    CCropLabel* Label() const { return m_pLabel; }
    QLabel* StatusLabel() const { return m_pStatus; }
    CCropTopControls* TopControls() const { return m_pTop; }
    CCropSubtitleControls* SubtitleControls() const { return m_pSubtitle; }
    CCropBottomControls* BottomControls() const { return m_pBottom; }
    QWidget* Separator() const { return m_pSeparator; }

    void SaveProject(QSettings*, const QString&) override {}
    void LoadProject(QSettings*, const QString&) override {}

public slots:
    void OnUpdate(quint32 flags);
    void OnResetClicked();
    void OnAccept();
    void OnReject();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_iWidth;
    int m_iHeight;
    int m_iUnit;
    int m_iMode = 0;
    SCropData m_CropData;
    Helper::CGrowingBuffer<uint> m_Preview;
    CCropLabel* m_pLabel = nullptr;
    QLabel* m_pStatus = nullptr;
    CCropTopControls* m_pTop = nullptr;
    CCropSubtitleControls* m_pSubtitle = nullptr;
    QWidget* m_pSeparator = nullptr;
    CCropBottomControls* m_pBottom = nullptr;
};
