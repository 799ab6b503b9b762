#pragma once

// The stencil painter: the modal window in which the user retouches the current picture with stencils.
// The zoomable view sits on the left, the overview and the controls on the right. The window is made once
// and kept; Show binds a picture for as long as it is open. The stencils and the template for new ones
// live on between openings, and the post-processing chain reads them through FillStencilParams.

#include "gui/dialog.h"
#include "helper/image_buffer.h"
#include "stencil_block.h"

#include <QPixmap>
#include <QSize>

#include <array>
#include <memory>

class CShortcutManager;
class CStencilLabel;
class CStencilPainterRadarLabel;
class HDRSlider;
class QGroupBox;
class QPushButton;
class QShortcut;

namespace GUI {
class COpacityGroupBox;
class COpacityPushButton;
class CSlider;
}   // namespace GUI

class CStencilPainter : public GUI::CDialog {
    Q_OBJECT
public:
    // The shortcuts in the order they are created (the three move variants follow the plain ones).
    enum EShortcut {
        eSC_ZOOM_IN, eSC_ZOOM_OUT, eSC_ENABLE_STENCILS, eSC_NEW_STENCIL, eSC_DELETE_SELECTED, eSC_SIZE_PLUS,
        eSC_SIZE_MINUS, eSC_SELECT_PREVIOUS, eSC_SELECT_NEXT, eSC_MOVE_FIRST, eSC_COUNT = eSC_MOVE_FIRST + 12
    };
    static constexpr float kMinSize = 0.009f;
    static constexpr float kMaxSize = 0.05f;

    explicit CStencilPainter(QWidget* parent);
    ~CStencilPainter() override;

    // 0.85 of the screen in each direction, truncated.
    static QSize DialogSizeForScreen(const QSize& screen);
    // The size sliders' position 0..1 and the stencil radius.
    static float SizeFromPosition(float position);
    static float PositionFromSize(float size);

    // Runs the window on the picture (RGB48, read only); false without opening for a missing picture, a
    // size that is not positive or buffers that cannot be had; else true unless closed under control.
    bool Show(const unsigned short* image, int width, int height);
    // Every stencil removed and every setting back to its start.
    void Reset();
    void InitShortcuts(CShortcutManager* manager);

    unsigned GetStencilCount() const;
    const SStencilParam* GetStencil(int index);
    void SetStencil(unsigned index, const SStencilParam& param);
    const SStencilBlock* FillStencilParams();

    // 0: the picture with the stencils (and the variation), 1: the plain picture; null outside the window's
    // run or for another index.
    QPixmap* GetPixmap(int index);

    void UpdateAll();
    void UpdateControls();
    void UpdateShortcuts();

    // State the view and radar read.
    int ImageWidth() const { return m_iWidth; }
    int ImageHeight() const { return m_iHeight; }
    const SStencilParam& Template() const { return m_Template; }
    bool IsNewStencilMode() const { return m_bNewStencilMode; }
    bool IsMouseOverWindow() const { return m_bMouseOver; }
    bool IsShowSources() const { return m_bShowSources; }
    bool IsShowVariation() const { return m_bShowVariation; }
    bool IsStencilsEnabled() const { return m_bStencilsEnabled; }
    float VariationIntensity() const { return m_fIntensity; }
    bool IsPixmapStale() const { return m_bStale; }

    CStencilLabel* View() const { return m_pView; }
    CStencilPainterRadarLabel* Radar() const { return m_pRadar; }
    GUI::CSlider* ZoomSlider() const { return m_pZoomSlider; }
    GUI::CSlider* NewSizeSlider() const { return m_pNewSizeSlider; }
    GUI::CSlider* SelectedSizeSlider() const { return m_pSizeSlider; }
    HDRSlider* IntensitySlider() const { return m_pIntensitySlider; }
    QPushButton* ShowVariationButton() const { return m_pShowVariation; }
    QPushButton* StencilsEnabledButton() const { return m_pStencilsEnabled; }
    QPushButton* ShowSourcesButton() const { return m_pShowSources; }
    GUI::COpacityPushButton* NewStencilButton() const { return m_pNewStencil; }
    GUI::COpacityPushButton* RecalcAllButton() const { return m_pRecalcAll; }
    GUI::COpacityPushButton* DeleteAllButton() const { return m_pDeleteAll; }
    GUI::COpacityPushButton* BestMatchButton() const { return m_pBestMatch; }
    GUI::COpacityPushButton* DeleteButton() const { return m_pDelete; }
    QPushButton* FinishButton() const { return m_pFinish; }
    QGroupBox* GeneralGroup() const { return m_pGeneralGroup; }
    GUI::COpacityGroupBox* CorrectionsGroup() const { return m_pCorrectionsGroup; }
    GUI::COpacityGroupBox* SelectionGroup() const { return m_pSelectionGroup; }
    QShortcut* ShortcutAt(int index) const;

private slots:
    void OnUpdate();
    void OnSetNewStencil(bool on);
    void OnCreatePixmap();
    void OnZoomUpdated();
    void OnEnableVariation(bool on);
    void OnVariationIntensityUpdated();
    void OnEnableStencils(bool on);
    void OnShowSources(bool on);
    void OnRecalcAll();
    void OnDeleteAll();
    void OnNewStencil(bool on);
    void OnNewSizeUpdated();
    void OnSizeUpdated();
    void OnSizeUpdateFinished();
    void OnBestMatch();
    void OnToggleBestMatch();
    void OnDeleteSelected();
    void OnFinish();
    void OnSelectOther(int which);
    void OnMoveStencil(int code);
    void OnSizePlus();
    void OnSizeMinus();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ApplySelectedSize(bool finished);
    void SetBestMatch(bool toggle);
    void ReleaseDisplay();
    bool RebuildPixmap(int index);

    int m_iFixedWidth = 0;
    int m_iFixedHeight = 0;
    float m_fIntensity = 0.5f;
    bool m_bShortcutsCreated = false;
    bool m_bStale = true;
    bool m_bMouseOver = false;
    bool m_bNewStencilMode = false;
    bool m_bShowVariation = false;
    bool m_bStencilsEnabled = true;
    bool m_bShowSources = false;

    // The picture being retouched while the window is open; not owned.
    const unsigned short* m_pImage = nullptr;
    int m_iWidth = 0;
    int m_iHeight = 0;

    SStencilParam m_Template;
    Helper::CGrowingBuffer<unsigned int> m_DisplayBuffer;
    Helper::CGrowingBuffer<unsigned short> m_WorkBuffer;
    std::array<std::unique_ptr<QPixmap>, 2> m_Pixmaps;

    CStencilLabel* m_pView = nullptr;
    CStencilPainterRadarLabel* m_pRadar = nullptr;
    QGroupBox* m_pGeneralGroup = nullptr;
    GUI::COpacityGroupBox* m_pCorrectionsGroup = nullptr;
    GUI::COpacityGroupBox* m_pSelectionGroup = nullptr;
    GUI::CSlider* m_pZoomSlider = nullptr;
    GUI::CSlider* m_pNewSizeSlider = nullptr;
    GUI::CSlider* m_pSizeSlider = nullptr;
    HDRSlider* m_pIntensitySlider = nullptr;
    QPushButton* m_pShowVariation = nullptr;
    QPushButton* m_pStencilsEnabled = nullptr;
    QPushButton* m_pShowSources = nullptr;
    GUI::COpacityPushButton* m_pNewStencil = nullptr;
    GUI::COpacityPushButton* m_pRecalcAll = nullptr;
    GUI::COpacityPushButton* m_pDeleteAll = nullptr;
    GUI::COpacityPushButton* m_pBestMatch = nullptr;
    GUI::COpacityPushButton* m_pDelete = nullptr;
    QPushButton* m_pFinish = nullptr;
    std::array<QShortcut*, eSC_COUNT> m_Shortcuts{};
};
