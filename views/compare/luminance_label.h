#pragma once

// The luminance scale under the compare view: a grey ramp hatched over the levels the luminance display
// marks, with two markers the user drags or double-clicks back to their defaults.

#include "gui/image_labels.h"
#include "helper/image_buffer.h"
#include "helper/ranged_values.h"

class CLuminanceLabel;

struct SLuminanceMarker
{
    static constexpr float kDefaults[2] = {1.0f / 22.0f, 21.0f / 22.0f};

    CLuminanceLabel* label = nullptr;
    Helper::CRangedValue<float> position;
    bool hovered = false;
    bool dragging = false;
    int dragOffset = 0;
};

class CLuminanceLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    // The markers keep at least this far apart.
    static constexpr float kMinimumGap = 0.05f;
    // Pixels a pointer may be away from a marker and still hover it (exclusive).
    static constexpr int kHoverDistance = 9;

    explicit CLuminanceLabel(QWidget* parent);

    // Draws the scale for the display mode (0 none, 1 bands, 2 between, 3 outside the markers); keeps the
    // old picture when it cannot.
    void Render(int mode);
    // Both markers idle at their defaults.
    void ResetMarkers();
    // Sets marker i to v (clamped to 0..1) and pushes the other one so that they stay kMinimumGap apart.
    void SetMarker(int i, float v);

    // Label x of a marker position and back, over the scale's width.
    int PosToX(float v) const;
    float XToPos(int x) const;

    const SLuminanceMarker& Marker(int i) const { return m_Markers[i]; }
    float MarkerPosition(int i) const { return m_Markers[i].position.Value(); }
    bool HasValidPixmap() const;

signals:
    void SigUpdate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // W and H of the scale's geometry: the label's size less one.
    int ScaleW() const { return width() - 1; }
    int ScaleH() const { return height() - 1; }
    void TestHover(int x);

    Helper::CGrowingBuffer<quint32> m_Buffer;
    SLuminanceMarker m_Markers[2];
};
