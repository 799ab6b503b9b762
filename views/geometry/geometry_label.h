#pragma once

// The geometry painter's picture: the current result with a veil over the areas the operator's geometry
// sets cover, and the sets themselves with outlines, centre markers and drag handles, edited with the
// mouse.

#include "geometry.h"
#include "gui/image_labels.h"
#include "helper/image_buffer.h"
#include "helper/ranged_values.h"

class HDRPositionPicker;

// What the label needs of the dialog around it.
class IGeometryLabelOwner
{
public:
    virtual ~IGeometryLabelOwner() = default;
    // 0 no overlay, 1 only hovered and selected sets, 2 every used set.
    virtual int DisplayMode() const = 0;
    // Darkening of the picture under the overlay, 0..1.
    virtual float OverlayStrength() const = 0;
    // Whether the pointer is inside the dialog: outlines and the overlay are shown only then.
    virtual bool IsMouseInside() const = 0;
    // A set was moved or resized (mouse released): write the sets back.
    virtual void OnUpdateGeometry() = 0;
    // Another set became selected.
    virtual void OnSelectionChanged() = 0;
};

class CGeometryLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    static constexpr int kSetCount = 32;
    static constexpr int kRowLength = 256;
    // Distance of the picture from the label's edges.
    static constexpr int kBorder = 6;
    static constexpr float kPhasePeriod = 2000.0f;

    CGeometryLabel(IGeometryLabelOwner* owner, QWidget* parent);
    ~CGeometryLabel() override;

    IGeometryLabelOwner* Owner() const { return m_pOwner; }

    void LoadFrom(const HDRPositionPicker* picker);
    void WriteTo(HDRPositionPicker* picker);
    // Re-renders the picture; keeps the current one when it cannot.
    void Render();

    void AddGeometry(bool positive);
    void DuplicateSelected();
    void DeleteSelected();
    void InvertGeometry(int index);
    void InvertAll();
    void SelectOther(bool next);
    void MoveSelected(int dx, int dy);

    // The lowest index in state 2, 3 or 4; -1 when none.
    int SelectedIndex() const;
    int UsedCount() const;
    bool HasFreeSlot() const;
    // Every set that is not idle becomes idle; no signal.
    void DeselectAll();
    // Advances the animation phase by ms (only while there is a picture), wrapping at 2000.
    void AdvancePhase(float ms);
    // Clears every handle's hover flag.
    void ClearHover();

    // The image size the picture is made for, taken when the dialog is shown (0 x 0 while hidden).
    void SetCapturedSize(int width, int height);

    float Phase() const { return m_fPhase; }
    void SetPhase(float phase) { m_fPhase = phase; }
    CGeometry* Geometry(int i) const { return m_pGeometries[i]; }
    const Helper::CRangedRect<int>& ImageRect() const { return m_ImageRect; }
    const Helper::CRangedRect<int>& PixmapArea() const { return m_PixmapArea; }
    const float* OverlayRow() const { return m_fOverlayRow; }
    // Length of the row handed to the last render: 256, or 0 without an overlay.
    int OverlayRowLength() const { return m_iOverlayLength; }
    bool HasValidPixmap() const;

signals:
    void SigUpdate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ResetLabel();
    // The image rectangle and pixmap area for the current label size; false when the label is too small.
    bool UpdateRects(int imageWidth, int imageHeight);
    int LastUsedIndex() const;

    IGeometryLabelOwner* m_pOwner;
    float m_fPhase = 0.0f;
    int m_iCapturedWidth = 0;
    int m_iCapturedHeight = 0;
    Helper::CGrowingBuffer<quint32> m_Buffer;
    Helper::CRangedRect<int> m_PixmapArea;
    Helper::CRangedRect<int> m_ImageRect;
    CGeometry* m_pGeometries[kSetCount];
    float m_fOverlayRow[kRowLength];
    int m_iOverlayLength = 0;
};
