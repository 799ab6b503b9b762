#pragma once

// The compare dock: the compare view with its orientation, flip and grey buttons and the luminance display
// with its scale. The main window shows it, refreshes it after calculations, locks it while a project
// loads and resets it with the project.

#include <QDockWidget>
#include <QString>

class CCompareLabel;
class CLuminanceLabel;
class QButtonGroup;
class QPushButton;

class CCompareDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    static constexpr int kDefaultSize = 282;

    explicit CCompareDockWidget(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // The one refresh path; nothing while updates are locked.
    void Update();
    // Updates and answers true while the dock is visible; false otherwise.
    bool IsVisibleAndUpdate();
    // Locks or unlocks the updates; unlocking with refresh updates a visible dock. The same state again
    // changes nothing.
    void SetUpdateLocked(bool locked, bool refresh);
    // Every setting back to its start: vertical split in the middle, no flip, no grey, no luminance display.
    void Reset();
    // Docked: fixed default size; floating: at least the default size, adjusted to its contents on request.
    void SetDefaultSize(bool adjust);

    CCompareLabel* CompareLabel() const { return m_pCompareLabel; }
    CLuminanceLabel* LuminanceLabel() const { return m_pLuminanceLabel; }
    QPushButton* OrientationButton(int id) const { return m_pOrientationButtons[id]; }
    QPushButton* FlipButton() const { return m_pFlipButton; }
    QPushButton* GreyButton() const { return m_pGreyButton; }
    QPushButton* LuminanceButton() const { return m_pLuminanceButton; }
    QPushButton* ModeButton() const { return m_pModeButton; }
    bool IsFlipped() const { return m_bFlip; }
    bool IsGrey() const { return m_bGrey; }
    bool IsLuminanceOn() const { return m_bLuminance; }
    bool IsUpdateLocked() const { return m_bUpdateLocked; }
    int ModeIndex() const { return m_iModeIndex; }
    // The theme names the orientation buttons and the mode button show now.
    QString OrientationIconName(int id) const;
    QString ModeIconName() const;

signals:
    void SigClosed();

public slots:
    void OnUpdate();
    void OnOrientationChanged(int id);
    void OnFlipSide(bool on);
    void OnGreyEnable(bool on);
    void OnLuminanceEnable(bool on);
    void OnLuminanceMode();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* MakeButton(const char* tooltipKey, bool checkable);
    void UpdateOrientationIcons();
    void UpdateModeIcon();
    void UpdateEnabled();
    void ApplySizeLimits();

    QString m_sBaseTitle;
    bool m_bFlip = false;
    bool m_bLuminance = false;
    bool m_bGrey = false;
    bool m_bUpdateLocked = false;
    int m_iModeIndex = 0;
    CCompareLabel* m_pCompareLabel = nullptr;
    QButtonGroup* m_pOrientationGroup = nullptr;
    QPushButton* m_pOrientationButtons[4] = {};
    QPushButton* m_pFlipButton = nullptr;
    QPushButton* m_pGreyButton = nullptr;
    QPushButton* m_pLuminanceButton = nullptr;
    QPushButton* m_pModeButton = nullptr;
    CLuminanceLabel* m_pLuminanceLabel = nullptr;
};
