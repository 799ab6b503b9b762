#pragma once

// The stencil painter's set of up to 200 stencils: each a target circle over a flaw and a source circle of the
// same radius over clean content. The used stencils always occupy the first slots without gaps (create,
// delete, sort and ordered loading keep them so), so the count is also the first free slot. The set is made
// once with its 200 stencil objects and allocates nothing while it is edited; it runs on the GUI thread, and
// a source search blocks that thread while the engine's slices run.
//
// The painter supplies the picture the searches look at (SetImage, not owned) while it is open; without one
// no search runs and every stencil keeps its source.

#include "stencil_block.h"

#include <QObject>
#include <QPen>
#include <QPoint>
#include <QPointF>

#include <array>
#include <memory>

class CStencil;
class CStencilLabel;
class CStencilSet;
class QPainter;

// One circle of a stencil: its target or its source. Its position is the stencil record's target or source
// centre; hover, selection and the grab offset (mouse minus centre when a drag began, relative) belong to the
// circle and move with its stencil when the set is sorted.
class CStencilHandle {
public:
    enum EKind { eTARGET = 1, eSOURCE = 2 };

    CStencilHandle(CStencil* owner, EKind kind) : m_pOwner(owner), m_eKind(kind) {}
    CStencilHandle(const CStencilHandle&) = delete;
    CStencilHandle& operator=(const CStencilHandle&) = delete;

    CStencil* Owner() const { return m_pOwner; }
    EKind Kind() const { return m_eKind; }
    QPointF Point() const;
    // Moves this circle's centre; a source placed by hand stays where it was put (the search is switched off).
    void SetPoint(const QPointF& point);

    bool IsHovered() const { return m_bHovered; }
    void SetHovered(bool hovered) { m_bHovered = hovered; }
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool selected) { m_bSelected = selected; }
    QPointF GrabOffset() const { return QPointF(m_dGrabX, m_dGrabY); }
    void SetGrabOffset(const QPointF& offset)
    {
        m_dGrabX = offset.x();
        m_dGrabY = offset.y();
    }
    // Not hovered, not selected, no grab offset.
    void ClearState();

    // The view's side (they read the view's mapping and the painter's flags through `view`).
    // Hovered when the mouse lies within the circle in view pixels; a selected circle follows a drag.
    void UpdateHover(const CStencilLabel& view, const QPoint& widgetPos, const QPointF& relPos, bool drag);
    void Paint(QPainter& painter, const CStencilLabel& view) const;
    QPen GetPen(const CStencilLabel& view) const;

private:
    CStencil* m_pOwner;
    EKind m_eKind;
    bool m_bHovered = false;
    bool m_bSelected = false;
    double m_dGrabX = 0.0;
    double m_dGrabY = 0.0;
};

// One slot of the set: free or used, its record and its two circles.
class CStencil {
public:
    explicit CStencil(CStencilSet* owner);
    CStencil(const CStencil&) = delete;
    CStencil& operator=(const CStencil&) = delete;

    CStencilSet* Owner() const { return m_pOwner; }
    bool IsUsed() const { return m_bUsed; }
    void SetUsed(bool used) { m_bUsed = used; }
    SStencilParam& Param() { return m_Param; }
    const SStencilParam& Param() const { return m_Param; }
    CStencilHandle& TargetHandle() { return m_Target; }
    CStencilHandle& SourceHandle() { return m_Source; }
    const CStencilHandle& TargetHandle() const { return m_Target; }
    const CStencilHandle& SourceHandle() const { return m_Source; }
    bool IsSelected() const { return m_Target.IsSelected() || m_Source.IsSelected(); }
    bool IsHovered() const { return m_Target.IsHovered() || m_Source.IsHovered(); }

    // Keeps the record inside the painter's ranges for the set's picture (a picture of size 0 counts as 1 x 1):
    // radius within 0.009..0.05, the target centre on a pixel, the source circle wholly inside. Coordinates that
    // are not finite numbers become 0.5, such a radius 0.025.
    void Clamp();
    // Moves the target by (dx, dy) pixels of the set's picture; nothing for a free slot or without a picture.
    void MoveTarget(double dx, double dy);
    // True when this stencil's source circle reaches the target circle of `other` (touching counts), measured
    // in pixels of the set's picture; false when either slot is free or there is no picture.
    bool SourceOverlapsTarget(const CStencil& other) const;
    // Takes over the used flag and record of `other`; hover, selection and grab state of this slot are cleared.
    void CopyFrom(const CStencil& other);
    // Free, the default record, both circles cleared.
    void Reset();

    // The view's side. Grab: the hovered circle (target first) becomes selected on a left press, keeping
    // the offset from its centre; the other loses selection and grab offset.
    void Grab(const QPointF& p, bool leftButton);
    void Paint(QPainter& painter, const CStencilLabel& view) const;
    // Grey; while editing is possible white when selected, else yellowish when hovered.
    QPen GetPen(const CStencilLabel& view) const;

private:
    CStencilSet* m_pOwner;
    bool m_bUsed = false;
    SStencilParam m_Param;
    CStencilHandle m_Target;
    CStencilHandle m_Source;
};

class CStencilSet : public QObject {
    Q_OBJECT
public:
    explicit CStencilSet(QObject* parent = nullptr);
    ~CStencilSet() override;

    // The picture the searches look at (RGB48, not owned), and its size for clamping and moving.
    void SetImage(const unsigned short* pixels, int width, int height);
    void ClearImage();
    bool HasImage() const { return m_pImage && m_iWidth > 0 && m_iHeight > 0; }
    int ImageWidth() const { return m_iWidth; }
    int ImageHeight() const { return m_iHeight; }

    // The stencil object in slot `slot` (0..199), or null.
    CStencil* StencilAt(int slot) const;

    unsigned GetStencilCount() const;
    // The record of a used slot; otherwise the set's default record, refilled with the defaults on every call.
    const SStencilParam* GetStencil(int index);
    // Copies the record into the slot and marks it used, without searching, clamping or sorting; an index above
    // 199 is ignored.
    void SetStencil(unsigned index, const SStencilParam& param);

    // Lowest used slot with a selected / hovered circle, or -1.
    int GetSelected() const;
    int GetHovered() const;
    void DeselectAll();
    // Every slot free with the default record; no circle hovered, selected or grabbed.
    void ResetStencils();

    // A stencil from `templ` with its target at p in the first free slot, its source searched, sources that now
    // overlap it searched again, the set sorted by radius. Returns the slot that holds it, or the count (200)
    // when the set is full and nothing was created.
    int CreateStencil(const QPointF& p, const SStencilParam& templ);
    // Removes the selected stencil (the later ones move down) and selects the one before it, wrapping to the
    // last; nothing without a selection.
    void DeleteSelected();
    // Selects the target circle of the next (or previous) used stencil, wrapping around.
    void SelectOther(bool forward);
    // Searches the source of the stencil in `slot` when it is used, wants a searched source and a picture is
    // set; a failed search switches its search off and keeps the source.
    void FindBestMatch(int slot);
    // Searches again every other stencil whose source circle overlaps the target circle of `slot`.
    void RematchOverlapping(int slot);
    // Larger circles first (drawn first, hit last).
    void SortByRadius();
    // The used stencils in slot order as the chain takes them; owned by the set, valid until the next call.
    const SStencilBlock* FillStencilParams();
    // Empties the hand-over block (count 0) without touching the stencils.
    void ClearBlock() { *m_pBlock = SStencilBlock{}; }

signals:
    // What the corrected image shows has changed.
    void SigCreatePixmap();

private:
    void selectOtherFrom(int start, bool forward);
    int blockIndexOf(int slot) const;

    std::array<CStencil*, SP_MAX_STENCILS> m_Stencils{};
    std::array<std::unique_ptr<CStencil>, SP_MAX_STENCILS> m_Owned;
    SStencilParam m_Default;
    std::unique_ptr<SStencilBlock> m_pBlock;
    const unsigned short* m_pImage = nullptr;
    int m_iWidth = 0;
    int m_iHeight = 0;
};
