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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float m_fFrameTime = 1000.0f;
    QImage m_Speedometer;
    float m_fNeedleTarget = -120.0f;
    float m_fNeedleAngle = -120.0f;
};
