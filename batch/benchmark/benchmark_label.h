#pragma once

// The benchmark window's view: the processed frame under a speedometer whose needle follows the frame
// rate. The needle eases toward its target by 7.5 % of the distance at every paint, so it sweeps rather
// than jumps while frame times vary.

#include <QColor>
#include <QImage>
#include <QLabel>

class benchmarkQLabel : public QLabel
{
    Q_OBJECT
public:
    explicit benchmarkQLabel(QWidget* parent);

    // The computing time of the latest frame, in ms (1000 at construction).
    void setFrameTime(float ms) { m_fFrameTime = ms; }
    float frameTime() const { return m_fFrameTime; }
    float needleTarget() const { return m_fNeedleTarget; }
    float needleAngle() const { return m_fNeedleAngle; }
    // Puts the needle at rest at the slow end (-120 degrees).
    void resetNeedle();

    // The needle's angle in degrees for a frame time: 10 log_1.35(1000 / ms + 1) - 120; +120 for 0 ms.
    static float NeedleTargetFor(float frameMs);
    // Red at -120 degrees, yellow at 0, green at +120, in two linear ramps.
    static QColor NeedleColour(float angle);
    // Where the needle turns, in label coordinates: the dial's centre, the dial drawn at (4, 4).
    QPoint needleCentre() const;

    // The frame the label shows under the dial (RGB32, width x height), drawn into in place: each frame is
    // written straight into these bits and painted from them, with no copy in between. False when it could
    // not be allocated.
    bool allocateFrame(int width, int height);
    const QImage& frame() const { return m_Frame; }
    uchar* frameBits() { return m_Frame.isNull() ? nullptr : m_Frame.bits(); }
    // The frame's bits were rewritten: paints again.
    void frameChanged() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float m_fFrameTime = 1000.0f;
    QImage m_Speedometer;
    QImage m_Frame;   // held by the label alone, so writing into it never detaches a copy
    float m_fNeedleTarget = -120.0f;
    float m_fNeedleAngle = -120.0f;
};
