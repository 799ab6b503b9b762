#pragma once

// The geometry painter: a modal dialog in which the user edits the geometry sets of one operator's geometry
// parameter on the current result. Every change is written back into the operator's parameter widget at
// once, so the operator recalculates while the dialog is open.

#include "geometry_label.h"
#include "gui/dialog.h"
#include "gui/section_frames.h"

#include <QSize>

class CGeometryPainter;
class CShortcutManager;
class HDRPositionPicker;
class HDRSlider;
class QButtonGroup;
class QLabel;
class QMenu;
class QPushButton;
class QShortcut;
class QTimer;

namespace GUI {
class CContextMenuPushButton;
}

// The sliders for the selected set: roundness, sharpness and intensity.
class CGePaTopControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    CGePaTopControls(CGeometryPainter* painter, QWidget* parent);

    // Writes the three slider positions into the selected set; nothing without a selection.
    void ApplyToSelected();
    // The sliders are enabled exactly while a set is selected.
    void UpdateEnabled();
    // The selected set's values into the sliders, without signals.
    void TakeFromSelected();

    HDRSlider* RoundnessSlider() const { return m_pRoundness; }
    HDRSlider* SharpnessSlider() const { return m_pSharpness; }
    HDRSlider* IntensitySlider() const { return m_pIntensity; }

signals:
    void SigUpdate();
    void SigUpdateGeometry();

public slots:
    void OnSliderControlUpdated();
    void OnSliderControlFinished();

private:
    HDRSlider* MakeSlider(const QString& caption, const QString& low, const QString& high, const char* tooltipKey);

    CGeometryPainter* m_pPainter;
    HDRSlider* m_pRoundness = nullptr;
    HDRSlider* m_pSharpness = nullptr;
    HDRSlider* m_pIntensity = nullptr;
};

// The set actions, the display modes and the strength menu.
class CGePaBottomControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    enum Button {
        eRESET, eFINISH, eADD_POSITIVE, eADD_NEGATIVE, eINVERT, eDUPLICATE, eDELETE, eINVERT_ALL,
        eSHOW_NONE, eSHOW_SINGLE, eSHOW_ALL, eSELECT_NEXT, eSELECT_PREVIOUS, eBUTTON_COUNT
    };
    static constexpr float kStrengths[3] = {0.7f, 0.5f, 0.3f};

    CGePaBottomControls(CGeometryPainter* painter, QWidget* parent);

    void UpdateEnabled();
    void CreateShortcuts(CShortcutManager* manager);
    // Blocks or unblocks the signals of the shortcuts that exist.
    void BlockShortcuts(bool block);
    // Builds the strength menu for the current strength (the caller runs or inspects it).
    QMenu* BuildStrengthMenu(QWidget* parent);
    // Opens the strength menu with its bottom edge at position (global).
    void ShowStrengthMenu(const QPoint& position);

    int DisplayMode() const { return m_iDisplayMode; }
    float OverlayStrength() const { return m_fOverlayStrength; }
    void SetOverlayStrength(float strength);
    QPushButton* ButtonAt(Button b) const { return m_pButtons[b]; }
    QShortcut* ShortcutAt(int i) const { return m_pShortcuts[i]; }
    bool ShortcutsCreated() const { return m_bShortcutsCreated; }
    // The menu most recently opened by a context request (for the window checks); null before.
    QMenu* LastMenu() const { return m_pLastMenu; }

signals:
    void SigUpdate();
    void SigUpdateGeometry();

public slots:
    void OnAddPos();
    void OnAddNeg();
    void OnSelectOther(int next);
    void OnInvertSelected();
    void OnDuplicateSelected();
    void OnDeleteSelected();
    void OnInvertAll();
    void OnDisplayGeometriesChanged(int id);
    void OnContextmenu(int id, QPoint position);

private:
    CGeometryPainter* m_pPainter;
    bool m_bShortcutsCreated = false;
    float m_fOverlayStrength = 0.5f;
    int m_iDisplayMode = 0;
    QPushButton* m_pButtons[eBUTTON_COUNT] = {};
    QButtonGroup* m_pDisplayGroup = nullptr;
    QShortcut* m_pShortcuts[6] = {};
    QMenu* m_pLastMenu = nullptr;
};

class CGeometryPainter : public GUI::CDialog, public IGeometryLabelOwner
{
    Q_OBJECT
public:
    static constexpr int kMoveShortcutCount = 12;

    explicit CGeometryPainter(QWidget* parent);
    ~CGeometryPainter() override;

    // The one painter of the process; null before it is made and after it is gone.
    static CGeometryPainter* Instance();
    // 0.8 of the screen, truncated.
    static QSize DialogSizeForScreen(const QSize& screen);
    // Room between the top bar's sliders: max(20, round(0.026 · dialog width)).
    static int SliderSpacing(int dialogWidth);

    // Edits the sets of picker under the title name; false without a picker, else true unless the dialog
    // was closed under control.
    bool Show(HDRPositionPicker* picker, const QString& name);
    // Re-renders while shown; false while hidden.
    bool Refresh();
    void CreateShortcuts(CShortcutManager* manager);

    // IGeometryLabelOwner
    int DisplayMode() const override;
    float OverlayStrength() const override;
    bool IsMouseInside() const override { return m_bMouseInside; }

    CGeometryLabel* Label() const { return m_pLabel; }
    QLabel* TitleLabel() const { return m_pTitle; }
    CGePaTopControls* TopControls() const { return m_pTop; }
    CGePaBottomControls* BottomControls() const { return m_pBottom; }
    QTimer* Timer() const { return m_pTimer; }
    HDRPositionPicker* Picker() const { return m_pPicker; }
    QShortcut* MoveShortcut(int id) const { return m_pMoveShortcuts[id]; }
    // Milliseconds since the last timer tick, injectable for tests (a negative value uses the clock).
    void SetElapsedOverride(double ms) { m_fElapsedOverride = ms; }

public slots:
    void OnUpdate();
    void OnUpdateGeometry() override;
    void OnReset();
    void OnMoveGeometry(int id);
    void OnFinish();
    void OnTimer();
    void OnSelectionChanged() override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BlockShortcuts(bool block);
    void RefreshAll();

    int m_iFixedWidth = 0;
    int m_iFixedHeight = 0;
    double m_fLastTick = 0.0;
    double m_fElapsedOverride = -1.0;
    bool m_bMoveShortcutsCreated = false;
    bool m_bMouseInside = false;
    HDRPositionPicker* m_pPicker = nullptr;
    CGeometryLabel* m_pLabel = nullptr;
    QLabel* m_pTitle = nullptr;
    CGePaTopControls* m_pTop = nullptr;
    CGePaBottomControls* m_pBottom = nullptr;
    QShortcut* m_pMoveShortcuts[kMoveShortcutCount] = {};
    QTimer* m_pTimer = nullptr;
};
