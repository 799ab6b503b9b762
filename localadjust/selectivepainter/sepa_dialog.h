#pragma once

// The selective painter: the modal window in which the user picks masks of the current image, paints, picks
// or fills them, gives each an effect and sees the result at once. It owns every object of the painter (the
// mask and composite-image containers, the 36 paint records, the painter and the panels) and keeps their
// data between showings: the chain applies it through ApplyEffects, the project stores it through the
// participant side, and the main window's transforms keep it aligned with the series.
//
// The panels reach the dialog through ISePa_Host; every answer copes with an object not built yet or
// already deleted, since panels ask during the dialog's own construction and destruction.

#include "common/selective_painter_ops.h"
#include "gui/dialog.h"
#include "model/project_participant.h"
#include "sepa_host.h"

#include <QSize>

class CSePa_CentralControls;
class CSePa_MainControls;
class CSePa_MaskControls;
class CSePa_MaskDisplayControls;
class CSePa_PageControls;
class CSePa_PaintControls;
class CSePa_PaintParamSet;
class CSePa_Selector;
class QShowEvent;

// The dialog's fixed size on a screen: nine tenths of each side, taken with the single-precision factor and
// truncated, so 1920 x 1080 gives 1727 x 971.
QSize SelectivePainterDialogSize(const QSize& screen);

class CSelectivePainter : public GUI::CDialog, public IProject, public ISelectivePainterOps, public ISePa_Host
{
    Q_OBJECT

public:
    explicit CSelectivePainter(QWidget* parent);
    ~CSelectivePainter() override;

    // Prepares the data for the current preview image, runs the window modally and releases the work data.
    // True when the user closed it (close button, Escape, the window's close box); false when the
    // preparation failed (the user is told, all data cleared) or the program closed it. Hides
    // GUI::CDialog::Show, which it calls.
    bool Show() override;
    void Clear() override;
    void InitShortcuts(CShortcutManager* manager) override;
    void CloseForReset() override;
    int ApplyEffects(unsigned short* image, int width, int height, const unsigned short* original,
                     int originalWidth, int originalHeight) override;
    void PerformMirror() override;
    void PerformFlip() override;
    void PerformRotateLeft() override;
    void PerformRotateRight() override;
    void PerformCrop(int x1, int y1, int x2, int y2) override;
    bool FillMaskSet(SPainterMaskSetView* out) override;

    void SaveProject(QSettings* settings, const QString& dataFolder) override;
    void LoadProject(QSettings* settings, const QString& dataFolder) override;

    QColor MaskColor() const override;
    void CalcResultWholeImage() override;
    CSePa_Painter* Painter() const override { return m_pPainter; }
    CSePa_MaskContainer* MaskContainer() const override { return m_pMaskContainer; }
    CSePa_ImageContainer* ImageContainer() const override { return m_pImageContainer; }
    CSePa_Image* ImageView() const override;
    int CentralPage() const override;
    int PerspectivePickMode() const override;
    float MaskOverlayOpacity() const override;
    bool PerspectiveHelperFlag(bool horizontal) const override;

    // Hands the flags to the view, the radar panel and the mask panel, refreshes the display and paint
    // panels, and enables the close button only on the image page without a perspective pick.
    void UpdateControls(quint32 flags);

    CSePa_PaintParamSet* PaintParams() const { return m_pPaintParams; }
    CSePa_PaintControls* PaintControls() const { return m_pPaintControls; }
    CSePa_CentralControls* CentralControls() const { return m_pCentralControls; }
    CSePa_MainControls* MainControls() const { return m_pMainControls; }
    CSePa_MaskDisplayControls* MaskDisplayControls() const { return m_pMaskDisplayControls; }
    CSePa_MaskControls* MaskControls() const { return m_pMaskControls; }
    CSePa_PageControls* PageControls() const { return m_pPageControls; }
    CSePa_Selector* Selector() const { return m_pSelector; }

signals:
    void SigResetSelector();

public slots:
    // Escape and the window's close box close the dialog only on the image page without a pick; otherwise
    // the central controls' own Escape leaves the selector, the colour wheel or the pick first.
    void reject() override;
    void OnClose();
    void OnUpdate(quint32 uiUpdateFlags);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool PrepareData();
    void ReleaseData();
    void Connect();
    // Runs a transform of both containers; on failure all data is cleared and the user told. The record
    // is prepared for the chain in every case.
    template <typename Op>
    void Transform(Op op);

    CSePa_MaskContainer* m_pMaskContainer = nullptr;
    CSePa_ImageContainer* m_pImageContainer = nullptr;
    CSePa_PaintParamSet* m_pPaintParams = nullptr;
    CSePa_Painter* m_pPainter = nullptr;
    CSePa_PaintControls* m_pPaintControls = nullptr;
    CSePa_CentralControls* m_pCentralControls = nullptr;
    CSePa_Selector* m_pSelector = nullptr;
    CSePa_MainControls* m_pMainControls = nullptr;
    CSePa_MaskDisplayControls* m_pMaskDisplayControls = nullptr;
    CSePa_MaskControls* m_pMaskControls = nullptr;
    CSePa_PageControls* m_pPageControls = nullptr;
};
