#pragma once

// The panel through which the user works on the selected mask: the mask type and the sub-mask, switching the
// mask on, its intensity and layer effect, the whole-mask operations (undo, invert, clear, erode, dilate,
// smooth, copy, paste, save, load), removing a mask and resetting its settings. Below these rows a stack of
// type pages holds the controls of the composite and texture masks.
//
// The panel keeps no mask data: every control writes into the selected mask's records in the owner's mask
// container, asks the painter to recalculate and reports SigUpdate; the owner then calls Update, which
// re-reads every control from the records.

#include "sepa_control_base.h"
#include "sepa_mask_description.h"
#include "sepa_params.h"
#include "sepa_scroll_area.h"
#include "sepa_thumbnail.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>

#include <array>

class CSePa_MaskContainer;
class CSePa_Thumbnail;
class CSePa_TypeControlStack;
class CShortcutManager;
class QBoxLayout;
class QButtonGroup;
class QGroupBox;
class QPushButton;
class QVBoxLayout;
struct SSePa_MaskBufferParam;
namespace GUI {
class CComboBox;
class CPushButton;
class CSlider;
}

class CSePa_MaskControls : public CSePa_ControlBase<CSePa_ScrollArea>
{
    Q_OBJECT

public:
    static constexpr int kTypeCount = CSePa_MaskDescription::kTypeCount;
    // The whole-mask operations of the second row, in button order.
    static constexpr int kOperationCount = 6;
    // Update flags: the result was recalculated; the type or a type page's image or texture changed.
    static constexpr quint32 kUpdateResult = 1;
    static constexpr quint32 kUpdateTypePages = 16;
    // The sliders of the composite and texture pages, in the order of the pages' slider tables.
    enum EComSlider { kComAspect, kComZoom, kComScrollH, kComScrollV, kComLuminance, kComSliderCount };
    enum ETxtSlider {
        kTxtScale, kTxtScaleH, kTxtScaleV, kTxtPerspectiveH, kTxtPerspectiveV, kTxtOffsetH, kTxtOffsetV,
        kTxtLuminance, kTxtContrast, kTxtGammaR, kTxtGammaG, kTxtGammaB, kTxtColorSource, kTxtSpecularity,
        kTxtImageStructure, kTxtDistortH, kTxtDistortV, kTxtSliderCount
    };

    CSePa_MaskControls(ISePa_Host* owner, QWidget* parent);
    ~CSePa_MaskControls() override;

    // Called for every update of the dialog, also during strokes: it re-reads the controls from the records
    // and never refills a list or touches pixels.
    void Update(quint32 flags);
    // "undo" clicks the undo button, so a disabled button ignores it.
    void InitShortcuts(CShortcutManager* manager);
    // The translated name of a sub-mask; "___UNKNOWN___" for a type or sub-type that names no enabled mask.
    QString GetMaskName(int type, int subType) const;
    // Whether the view draws the perspective helper of a horizontal (or vertical) texture pick.
    bool PerspectiveHelperFlag(bool horizontal) const { return horizontal ? m_bHorHelper : m_bVerHelper; }

    // Row builders; the activation and intensity rows go into the group's layout.
    void CreateActivationControls(QWidget* group);
    void CreateIntensityControls(QWidget* group);
    // A row with a defaults button at the end of layout (after 20 pixels when the layout holds something),
    // stored in *slot; nothing without a slot.
    void CreateDefaultsButton(QBoxLayout* layout, GUI::CPushButton** slot);

    // The current type: 0 standard, 1 composite, 2 texture, 3 depth; -1 before the first show.
    int CurrentType() const;
    int InitialType() const { return m_iInitialType; }
    int AvailableTypes() const { return m_iAvailableTypes; }
    QPushButton* TypeButton(int type) const;
    QButtonGroup* TypeButtons() const { return m_pTypeGroup; }
    GUI::CComboBox* SubTypeSelector() const { return m_pSubType; }
    GUI::CComboBox* LayerFXSelector() const { return m_pLayerFX; }
    GUI::CPushButton* ActivationButton() const { return m_pActivate; }
    GUI::CPushButton* RemoveButton() const { return m_pRemove; }
    GUI::CSlider* IntensitySlider() const { return m_pIntensity; }
    GUI::CPushButton* UndoButton() const { return m_pUndo; }
    GUI::CPushButton* InvertButton() const { return m_pInvert; }
    GUI::CPushButton* ClearButton() const { return m_pClear; }
    GUI::CPushButton* CopyButton() const { return m_pCopy; }
    GUI::CPushButton* OperationButton(int id) const;
    const QList<QPushButton*>& PlainPasteButtons() const { return m_PlainPaste; }
    const QList<QPushButton*>& CombiningPasteButtons() const { return m_CombiningPaste; }
    GUI::CPushButton* SaveButton() const { return m_pSave; }
    GUI::CPushButton* LoadButton() const { return m_pLoad; }
    QGroupBox* GroupBox() const { return m_pGroup; }
    CSePa_TypeControlStack* TypeStack() const { return m_pTypeStack; }
    // The vertical layout of the type page of type (0..3); null otherwise.
    QVBoxLayout* TypePageLayout(int type) const;
    const QIcon& ActiveMarker() const { return m_ActiveMarker; }
    const QIcon& InactiveMarker() const { return m_InactiveMarker; }
    // The activation button's icon for an active (or inactive) mask: "SP_MaskActive" ("SP_MaskInActive").
    const QIcon& ActivationIcon(bool active) const { return active ? m_ActiveIcon : m_InactiveIcon; }

    // The composite page: loads an image chosen by the user into the selected composite mask's image
    // (true when one was loaded); fills that image with the checkerboard; re-reads the thumbnail's content.
    bool LoadImage();
    void RemoveImage();
    void UpdateImageParam();
    // The texture page: re-reads the thumbnail's content.
    void UpdateTextureParam();

    CSePa_Thumbnail* CompositeThumbnail() const { return m_pComThumbnail; }
    CSePa_Thumbnail* TextureThumbnail() const { return m_pTxtThumbnail; }
    const SSePa_TextureRef& CompositeContent() const { return m_ComContent; }
    const SSePa_TextureRef& TextureContent() const { return m_TxtContent; }
    GUI::CSlider* CompositeSlider(int row) const;
    GUI::CSlider* TextureSlider(int row) const;
    GUI::CPushButton* TilingButton() const { return m_pComTiling; }
    GUI::CPushButton* AutoAspectButton() const { return m_pComAutoAspect; }
    GUI::CPushButton* MirrorButton() const { return m_pComMirror; }
    GUI::CPushButton* FlipButton() const { return m_pComFlip; }
    GUI::CPushButton* CompositeDefaultsButton() const { return m_pComDefaults; }
    GUI::CComboBox* QualitySelector() const { return m_pTxtQuality; }
    GUI::CPushButton* PickButton(bool horizontal) const { return horizontal ? m_pTxtPickH : m_pTxtPickV; }
    GUI::CPushButton* HelperButton(bool horizontal) const { return horizontal ? m_pTxtHelperH : m_pTxtHelperV; }
    GUI::CPushButton* TextureDefaultsButton() const { return m_pTxtDefaults; }

    // One row of a page's slider table: building, setting and reading the page's sliders walk it.
    struct SSliderRow
    {
        const char* caption;
        const char* minText;
        const char* maxText;
        const char* groove;
        const char* tooltip;
        float SSePa_TypeParam::*field;
        void (CSePa_MaskControls::*slot)();
        // Spacing in front of the slider's row; pick: 1 (2) puts the slider between the horizontal (vertical)
        // pick and helper buttons.
        int spacing;
        int pick;
    };
    static const std::array<SSliderRow, kComSliderCount>& CompositeSliderRows();
    static const std::array<SSliderRow, kTxtSliderCount>& TextureSliderRows();

signals:
    void SigSelected(CSePa_MaskDescription description);
    void SigSelectTexture(int textureIndex);
    // Connected by the dialog to the central controls; this panel itself never opens the colour wheel.
    void SigOpenColorWheel(int requester, QColor colour);
    void SigStopPainting();
    void SigUpdate(quint32 flags);
    // 0 none, 1 horizontal, 2 vertical.
    void SigPickPerspective(int mode);

public slots:
    void OnTypeSelected(int type, bool force);
    void OnTypeSelected(int type);
    void OnSubTypeSelected(int index);
    void OnImageEntered() {}
    void OnLayerFXSelected(int index);
    void OnActivate();
    void OnIntensity();
    void OnRemove();
    void OnUndo();
    void OnOperation(int id);
    void OnInvert();
    void OnClear();
    void OnCopy();
    void OnPaste(int copyMode);
    void OnSave();
    void OnLoad();
    void Common_OnDefaults();

    void COM_OnImageClicked();
    void COM_OnZoom();
    void COM_OnScrollH();
    void COM_OnScrollV();
    void COM_OnLuminance();
    void COM_OnAspect();
    void COM_OnTiling();
    void COM_OnAutoAspect();
    void COM_OnImageFlipX();
    void COM_OnImageFlipY();

    // Opens the texture selector on the selected mask's texture.
    void TXT_OnTextureClicked();
    // The texture selector's choice for the selected texture mask.
    void TXT_OnSelect(int textureIndex);
    void TXT_OnQualityChanged(int quality);
    void TXT_OnScale();
    void TXT_OnScaleH();
    void TXT_OnScaleV();
    void TXT_OnOffsetH();
    void TXT_OnOffsetV();
    void TXT_OnPerspectiveH();
    void TXT_OnPerspectiveV();
    void TXT_OnPickPerspectiveHelperH(bool state);
    void TXT_OnPickPerspectiveHelperV(bool state);
    void TXT_OnPickPerspectiveH(bool state);
    void TXT_OnPickPerspectiveV(bool state);
    void TXT_OnSpecularity();
    void TXT_OnLuminance();
    void TXT_OnContrast();
    void TXT_OnGammaR();
    void TXT_OnGammaG();
    void TXT_OnGammaB();
    void TXT_OnImageStructure();
    void TXT_OnDistortH();
    void TXT_OnDistortV();
    void TXT_OnColorSource();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateTypeButtons(QVBoxLayout* layout);
    void CreateMaskOperationControls(QVBoxLayout* layout);
    void CreateTypeControlStack(QVBoxLayout* layout);
    void CreateCompositeControls(QVBoxLayout* layout);
    void CreateTextureControls(QVBoxLayout* layout);
    // A slider of a page's table, connected to its slot.
    GUI::CSlider* CreatePageSlider(QWidget* parent, const SSliderRow& row);
    GUI::CPushButton* CreatePageButton(QWidget* parent, const char* icon, const char* tooltip, bool checkable);
    void UpdateCompositeControls(const SSePa_TypeParam& p, bool shown);
    void UpdateTextureControls(const SSePa_TypeParam& p, bool shown);
    // The selected mask's type record: the container's fallback without a valid selection in a prepared
    // container; null without a container.
    SSePa_TypeParam* SelectedTypeParam() const;
    // The composite index (0..3) of the selected mask when it is a valid composite mask, else -1.
    int SelectedCompositeIndex() const;
    // The record value of a page's slider := the slider's factor, then recalculate.
    void StoreCompositeSlider(int row);
    void StoreTextureSlider(int row);
    void MirrorOrFlipImage(bool mirror);
    void InitTypeControls();
    void FillSubTypeList();
    void UpdateSubTypeAvailability();
    void UpdateFromMask();
    void ResetState();
    // operation 0 erode, 1 dilate, 2 smooth.
    void PerformOperation(int operation, bool strong);
    // The painter recalculates the whole image (when there is a painter), then SigUpdate(flags).
    void Recalculate(quint32 flags);
    CSePa_MaskContainer* Masks() const;
    // The selected mask's buffer record (the container's fallback without a valid selection in a prepared
    // container); null without a container.
    SSePa_MaskBufferParam* SelectedBufferParam() const;
    GUI::CPushButton* OperationButton(QWidget* parent, const char* icon, const char* tooltip);

    int m_iInitialType = -1;
    int m_iAvailableTypes = 0;
    bool m_bComThumbnailCurrent = false;
    bool m_bTxtThumbnailCurrent = false;
    QIcon m_InactiveMarker;
    QIcon m_ActiveMarker;
    QIcon m_ActiveIcon;
    QIcon m_InactiveIcon;
    QList<int> m_StandardOrder;
    GUI::CComboBox* m_pSubType = nullptr;
    SSePa_TextureRef m_ComContent;
    SSePa_TextureRef m_TxtContent;
    GUI::CComboBox* m_pLayerFX = nullptr;
    GUI::CPushButton* m_pActivate = nullptr;
    GUI::CSlider* m_pIntensity = nullptr;
    GUI::CPushButton* m_pRemove = nullptr;
    bool m_bHorHelper = true;
    bool m_bVerHelper = true;
    GUI::CPushButton* m_pComDefaults = nullptr;
    GUI::CPushButton* m_pTxtDefaults = nullptr;
    GUI::CPushButton* m_pUndo = nullptr;
    std::array<GUI::CPushButton*, kOperationCount> m_Operations{};
    GUI::CPushButton* m_pInvert = nullptr;
    GUI::CPushButton* m_pClear = nullptr;
    GUI::CPushButton* m_pCopy = nullptr;
    QList<QPushButton*> m_PlainPaste;
    QList<QPushButton*> m_CombiningPaste;
    GUI::CPushButton* m_pSave = nullptr;
    GUI::CPushButton* m_pLoad = nullptr;
    // The composite page.
    GUI::CPushButton* m_pComTiling = nullptr;
    GUI::CPushButton* m_pComAutoAspect = nullptr;
    GUI::CPushButton* m_pComMirror = nullptr;
    GUI::CPushButton* m_pComFlip = nullptr;
    std::array<GUI::CSlider*, kComSliderCount> m_ComSliders{};
    // The texture page.
    GUI::CComboBox* m_pTxtQuality = nullptr;
    std::array<GUI::CSlider*, kTxtSliderCount> m_TxtSliders{};
    GUI::CPushButton* m_pTxtPickH = nullptr;
    GUI::CPushButton* m_pTxtPickV = nullptr;
    GUI::CPushButton* m_pTxtHelperH = nullptr;
    GUI::CPushButton* m_pTxtHelperV = nullptr;
    // Made with the composite and texture pages; null until then.
    CSePa_Thumbnail* m_pComThumbnail = nullptr;
    CSePa_Thumbnail* m_pTxtThumbnail = nullptr;
    CSePa_TypeControlStack* m_pTypeStack = nullptr;
    std::array<QPushButton*, kTypeCount> m_TypeButtons{};
    std::array<QVBoxLayout*, kTypeCount> m_TypePageLayouts{};
    QButtonGroup* m_pTypeGroup = nullptr;
    QGroupBox* m_pGroup = nullptr;
};
