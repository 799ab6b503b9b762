#pragma once

// One geometry set of an operator's geometry parameter, as the geometry painter edits it: its values, its
// place and size in the editing label's pixels, its eight drag handles and its mouse states.
//
// A geometry parameter is 256 floats; set i occupies slots 8i..8i+7: type (0 unused, 1 positive,
// 2 negative), half width, half height, sharpness, roundness, intensity, centre x, centre y, the
// sizes and centre relative to the image.

#include "helper/ranged_values.h"

#include <QObject>
#include <QPoint>
#include <QRect>

class CGeometry;
class CGeometryLabel;
class HDRPositionPicker;
class QMouseEvent;
class QPainter;

// One set's values: the type and seven values kept inside 0..1.
struct SGeometryData {
    enum Slot { HalfWidth = 0, HalfHeight, Sharpness, Roundness, Intensity, CentreX, CentreY, ValueCount };

    int type = 0;   // 0 unused, 1 positive, 2 negative
    Helper::CRangedValue<float> values[ValueCount];

    // Type 0 and every value 0.
    void Clear();
    // The value clamped into 0..1; a value that is not finite counts as 0.
    void Set(int slot, float value);
    float Get(int slot) const { return values[slot].Value(); }
};

// A drag handle on a set's rectangle. The mask names the edges it sits on: 1 left, 2 top, 4 right,
// 8 bottom; the corners are 3, 6, 12 and 9.
class CGeometryHandle
{
public:
    CGeometryHandle(CGeometry* owner, int mask);

    // Flags, position and offset back to 0.
    void Reset();
    // Position and visibility from the set's rectangle and the label's image rectangle.
    void UpdatePosition();
    // The smallest distance from the handle with this mask (a visible one) to its set's centre and to the
    // other visible handles in its row or column; the largest int when nothing counts, 0 below 1.
    int Spacing(int mask) const;
    // Hit radius: spacing / 2 - 1, kept within 10..30.
    int HitRadius() const;
    // Whether p lies within the hit radius (truncated distance).
    bool HitTest(const QPoint& p) const;
    // Resizes the set while dragging; otherwise updates the hover flag when no button is down.
    void MouseMove(const QMouseEvent* event);
    // The handle's shape as drawn around its position.
    QPolygon Shape() const;
    void Paint(QPainter* painter) const;

    CGeometry* owner = nullptr;
    int mask = 0;
    bool visible = false;
    bool hovered = false;
    bool dragging = false;
    QPoint position;
    QPoint dragOffset;
};

class CGeometry : public QObject
{
    Q_OBJECT
public:
    enum State { Idle = 0, Hovered = 1, Selected = 2, Moving = 3, Resizing = 4 };
    static constexpr int kHandleCount = 8;
    // Pixels within which a pointer hovers an idle centre.
    static constexpr int kCentreHitRadius = 30;
    // The smallest half size a handle drag leaves, in label pixels.
    static constexpr int kMinimumHalfSize = 11;

    CGeometry(int index, CGeometryLabel* label);
    ~CGeometry() override;

    // Idle, offsets 0, data cleared, handles reset.
    void Reset();
    void LoadFrom(const HDRPositionPicker* picker);
    void WriteTo(HDRPositionPicker* picker) const;
    // The set into row[8·index ..] when the painter shows all sets or this one is hovered or selected.
    void WriteToRow(float* row) const;
    void SetDefaults(bool positive);

    // Label pixels; zeros (and no change) while the image rectangle is empty.
    QPoint GetCentre() const;
    QPoint GetHalfSize() const;
    QRect GetRect() const;
    void SetCentre(const QPoint& point);
    void SetHalfSize(int dx, int dy);
    bool IsOverCentre(const QPoint& point) const;

    void MousePress(const QMouseEvent* event, bool forced);
    void MouseMove(const QMouseEvent* event);
    void MouseRelease(const QMouseEvent* event);

    void Paint(QPainter* painter, float phase) const;

    bool IsUsed() const { return data.type != 0; }
    bool IsSelected() const { return state >= Selected; }
    CGeometryHandle* Handle(int i) const { return handles[i]; }
    CGeometryHandle* HandleWithMask(int mask) const;

    const int index;
    CGeometryLabel* const label;
    int state = Idle;
    QPoint dragOffset;
    CGeometryHandle* handles[kHandleCount];
    SGeometryData data;

signals:
    void SigUpdateGeometry();
    void SigSelectionChanged();
};
