#pragma once

// The selective painter's tool bar above the image view: the seven tools, the brush-mode and pick-mode
// buttons and the five sliders. It shows only what the current tool uses and always the values of the mask
// selected in the mask container; every change goes straight into that mask's paint record. The records
// belong to the dialog's record set, which the bar is handed and never deletes.
//
// The bar's Escape shortcut and the central controls' Escape shortcut live in one window: were both enabled,
// Qt would find the key ambiguous and run neither. Opening a central page or a perspective pick stops the
// tool first (the central controls' SigStopPainting), and the tools are disabled while either is open, so
// the two are never enabled together.

#include "gui/section_frames.h"

#include <QtGlobal>

#include <array>

class CSePa_PaintParam;
class CSePa_PaintParamSet;
class CSePa_MaskDescription;
class CShortcutManager;
class ISePa_Host;
class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QShortcut;
namespace GUI {
class CButtonGroup;
class CPushButton;
class CPushButtonHideCapsule;
class CSlider;
class CSliderHideCapsule;
}  // namespace GUI

class CSePa_PaintControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT

public:
    static constexpr int kToolCount = 7;

    // params must outlive the bar; owner gives the painter, the mask container and the central page state
    // (a null owner acts as one without them). The gaps widen under a parent of 1500 pixels or more.
    CSePa_PaintControls(ISePa_Host* owner, CSePa_PaintParamSet* params, QWidget* parent);

    // The record of the description's mask, or the fallback (reset) record: the set's answer.
    CSePa_PaintParam* GetParam(const CSePa_MaskDescription& description);
    // Brush ranges for the current image, then every tool unchecked without a signal.
    void InitPaintParam();
    void ResetPaintParams();

    void InitShortcuts(CShortcutManager* manager);
    // The sliders and mode buttons from the selected mask's record, then UpdateControlStates.
    void UpdateFromParam();
    void UpdateControlStates();

    // The painter mode a tool id sets (0 for anything but 0..6) and the update flags that come with it.
    static int ModeForTool(int id);
    static quint32 UpdateFlagsForMode(int mode);

    QPushButton* ToolButton(int id) const;
    GUI::CButtonGroup* ToolGroup() const { return m_pToolButtons; }
    GUI::CPushButtonHideCapsule* LeftModeCapsule() const { return m_pLeftModeCapsule; }
    GUI::CPushButtonHideCapsule* RightModeCapsule() const { return m_pRightModeCapsule; }
    GUI::CSliderHideCapsule* SizeToleranceCapsule() const { return m_pSizeToleranceCapsule; }
    GUI::CSliderHideCapsule* OpacityCapsule() const { return m_pOpacityCapsule; }
    GUI::CSliderHideCapsule* EdgeDetectCapsule() const { return m_pEdgeDetectCapsule; }
    GUI::CSliderHideCapsule* SoftnessCapsule() const { return m_pSoftnessCapsule; }
    GUI::CSlider* SizeSlider() const { return m_pSize; }
    GUI::CSlider* ToleranceSlider() const { return m_pTolerance; }
    GUI::CSlider* OpacitySlider() const { return m_pOpacity; }
    GUI::CSlider* EdgeDetectSlider() const { return m_pEdgeDetect; }
    GUI::CSlider* SoftnessSlider() const { return m_pSoftness; }
    QShortcut* EscapeShortcut() const { return m_pEscape; }
    int BrushModeIndex() const { return m_iBrushModeIndex; }
    int PickModeIndex() const { return m_iPickModeIndex; }
    int SizeIndex() const { return m_iSizeIndex; }
    int ToleranceIndex() const { return m_iToleranceIndex; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnEdit(int id);
    void OnStopPainting();
    void OnBrushMode(int id);
    void OnPickMode(int id);
    void OnBrushSize();
    void OnTolerance();
    void OnOpacity();
    void OnEdgeDetect();
    void OnSoftness();
    void OnRestoreEditFocus();

private:
    void CreateToolButtons(QHBoxLayout* layout);
    void CreateModeButtons(QHBoxLayout* layout);
    void CreateSliders(QHBoxLayout* layout);
    GUI::CSlider* CreateSlider(const QString& label, int minimum, int maximum, const QString& tooltip);
    // The record of the selected mask (the fallback without a mask container).
    CSePa_PaintParam* SelectedParam();

    ISePa_Host* m_pOwner = nullptr;
    CSePa_PaintParamSet* m_pParams = nullptr;
    GUI::CSliderHideCapsule* m_pSizeToleranceCapsule = nullptr;
    GUI::CSliderHideCapsule* m_pOpacityCapsule = nullptr;
    GUI::CSliderHideCapsule* m_pEdgeDetectCapsule = nullptr;
    GUI::CSliderHideCapsule* m_pSoftnessCapsule = nullptr;
    GUI::CButtonGroup* m_pToolButtons = nullptr;
    std::array<GUI::CPushButton*, kToolCount> m_ToolButton{};
    GUI::CPushButtonHideCapsule* m_pLeftModeCapsule = nullptr;
    GUI::CPushButtonHideCapsule* m_pRightModeCapsule = nullptr;
    QShortcut* m_pEscape = nullptr;
    GUI::CSlider* m_pSize = nullptr;
    GUI::CSlider* m_pTolerance = nullptr;
    GUI::CSlider* m_pOpacity = nullptr;
    GUI::CSlider* m_pEdgeDetect = nullptr;
    GUI::CSlider* m_pSoftness = nullptr;
    int m_iBrushModeIndex = -1;
    int m_iPickModeIndex = -1;
    int m_iSizeIndex = -1;
    int m_iToleranceIndex = -1;
    int m_iOpacityIndex = -1;
    int m_iEdgeDetectIndex = -1;
    int m_iSoftnessIndex = -1;
};
