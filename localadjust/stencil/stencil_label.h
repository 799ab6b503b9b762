#pragma once

// The stencil painter's zoomable view: the picture (as corrected by the stencils) in the label's image area,
// zoomed about a centre point, with the stencils drawn over it while the mouse is over the painter window.
// The user creates, selects and drags stencils here and pans by dragging where no stencil is. The view owns
// the stencil set and forwards its operations; it never changes the painter's state itself but asks through
// its signals.
//
// Editing (creating, grabbing, dragging) is possible only while the smallest allowed stencil would be at
// least 6 view pixels in radius; below that stencils are shown as small crosses.

#include "gui/image_labels.h"
#include "stencil_set.h"

#include <QPointF>
#include <QRectF>

#include <memory>

class CStencilPainter;

class CStencilLabel : public GUI::CBaseLabel {
    Q_OBJECT
public:
    static constexpr float kMargin = 3.0f;
    static constexpr float kMinEditPixels = 6.0f;

    // `painter` supplies the picture, the display image, the template and the painter's flags; it may be
    // null (then the view has no picture).
    CStencilLabel(CStencilPainter* painter, QWidget* parent);
    ~CStencilLabel() override;

    CStencilSet* Set() const { return m_pSet.get(); }
    CStencilPainter* Painter() const { return m_pPainter; }

    // Recomputes the displayed picture's rectangle and the allowed range of the zoom centre.
    void UpdateLayout();
    // Zoom 1, centre (0.5, 0.5), nothing panned or tracked, rectangles cleared, hand-over block emptied.
    void ResetView();

    float GetZoom() const { return m_fZoom; }
    float GetMaxZoom() const;
    float GetEditZoom() const;
    void SetInitialZoom();
    // The zoom slider's position r in 0..1: the maximum zoom raised to the power r.
    void SetZoomRel(float r);
    float GetZoomRel() const;
    QPointF GetZoomCenter() const { return QPointF(m_dCenterX, m_dCenterY); }

    // A relative radius in view pixels (relative to the shorter displayed side).
    float ToPixels(float value) const;
    bool IsEditingPossible() const { return ToPixels(0.009f) >= kMinEditPixels; }
    QPointF MapToWidget(const QPointF& p) const;
    QPointF MapToRelative(const QPoint& p) const;
    // The part of the picture the view shows, in relative coordinates.
    QRectF GetVisibleArea() const;
    QRectF TargetRect() const { return m_TargetRect; }
    bool IsPanning() const { return m_bPanActive; }
    bool IsMouseInside() const { return m_bMouseInside; }
    QPointF RelativeMouse() const { return m_RelMouse; }

    void UpdateHover(const QPoint& widgetPos, const QPointF& relPos, bool drag);

    // Painter state the stencils draw with.
    bool ShowSources() const;
    bool IsMouseOverPainter() const;

    // The set's operations under the view's names.
    unsigned GetStencilCount() const { return m_pSet->GetStencilCount(); }
    const SStencilParam* GetStencil(int index) { return m_pSet->GetStencil(index); }
    void SetStencil(unsigned index, const SStencilParam& param) { m_pSet->SetStencil(index, param); }
    int GetSelected() const { return m_pSet->GetSelected(); }
    int GetHovered() const { return m_pSet->GetHovered(); }
    void DeselectAll() { m_pSet->DeselectAll(); }
    void ResetStencils() { m_pSet->ResetStencils(); }
    int CreateStencil(const QPointF& p, const SStencilParam& templ) { return m_pSet->CreateStencil(p, templ); }
    void DeleteSelected() { m_pSet->DeleteSelected(); }
    void SelectOther(bool forward) { m_pSet->SelectOther(forward); }
    void FindBestMatch(int slot) { m_pSet->FindBestMatch(slot); }
    void RematchOverlapping(int slot) { m_pSet->RematchOverlapping(slot); }
    void SortByRadius() { m_pSet->SortByRadius(); }
    const SStencilBlock* FillStencilParams() { return m_pSet->FillStencilParams(); }

signals:
    void SigUpdate();
    void SigSetNewStencil(bool on);
    void SigToggleBestMatch();
    void SigCreatePixmap();

public slots:
    void OnSetZoomCenter(QPointF center);
    void OnWheel(int delta, QPoint position);
    void OnZoomIn();
    void OnZoomOut();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool HasPicture() const;
    int PictureWidth() const;
    int PictureHeight() const;
    // The position relative to the contents rectangle, divided by its size.
    QPointF NormalisedPosition(const QPoint& p) const;
    void TrackMouse(const QPoint& p);

    CStencilPainter* m_pPainter;
    std::unique_ptr<CStencilSet> m_pSet;

    float m_fZoom = 1.0f;
    bool m_bPanActive = false;
    bool m_bMouseInside = false;
    bool m_bLeftButton = false;
    double m_dCenterX = 0.5, m_dCenterY = 0.5;
    double m_dFitRatioX = 1.0, m_dFitRatioY = 1.0;
    QPoint m_MouseWidget;
    QPointF m_MousePos;
    QPointF m_PanStart;
    QRectF m_SourceRect;
    QRectF m_TargetRect;
    double m_dLimitMin[2] = {0.0, 0.0};
    double m_dLimitRange[2] = {0.0, 0.0};
    QPointF m_RelMouse;
    QSizeF m_Fitted;
};
