#pragma once

// The parameter control of the program's docks and dialogs: caption, number field, unit, two end texts and
// a horizontal slider over an integer range.
//
// Owners store the value as a relative position 0..1 (GetValueRel / SetValueRel), so the rounding rules
// below are part of every options file, preset and project. Three signals tell the owner what happened:
// valueUpdated() when the value differs from the one last announced, controlUpdated() while the handle is
// dragged with report-while-dragging on, controlFinished() at the end of every interaction. Setters never
// emit. A quick double press on the handle restores the default. GUI thread only.

#include "spin_boxes.h"

#include <QAbstractSlider>
#include <QSlider>
#include <QString>

#include <climits>

class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;

// The visible slider inside HDRSlider: throttles key repeat, ignores the wheel without focus and jumps to
// the clicked position on a click on the groove.
class _QSlider : public QSlider
{
public:
    explicit _QSlider(QWidget* parent = nullptr);
    ~_QSlider() override;

    void SetKeyRepeatInterval(double ms) { m_fKeyRepeatInterval = ms; }
    double KeyRepeatInterval() const { return m_fKeyRepeatInterval; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double m_fKeyRepeatInterval = 100.0;   // at most one key step per interval, auto-repeat included
    double m_fLastKeyTime = 0.0;           // clock stamp of the last key press passed on
    int m_iWheelRemainder = 0;             // eighths of a degree not yet turned into a step (fine wheels)
};

class HDRSlider : public QAbstractSlider
{
    Q_OBJECT
public:
    // 1: everything given.
    HDRSlider(QWidget* parent, const QString& caption, const QString& lowText, const QString& highText,
              const QString& unitText, int minimum, int maximum, int step, int granularity,
              bool reportWhileDragging, const QString& gradientStops, bool compact);
    // 2: automatic step, granularity 1, no gradient, not reporting while dragging.
    HDRSlider(QWidget* parent, const QString& caption, const QString& lowText, const QString& highText,
              const QString& unitText, int minimum, int maximum, bool compact);
    // 3: a percentage 0..100.
    HDRSlider(QWidget* parent, const QString& caption, const QString& lowText, const QString& highText,
              bool compact);
    // 4: only the end texts and the slider, 0..100.
    HDRSlider(QWidget* parent, const QString& lowText, const QString& highText);
    ~HDRSlider() override;

    int GetValue() const;
    // Rounds v to the granularity and sets it everywhere without a signal. A value set from code counts as
    // announced, so the user's next change is announced whatever value it comes to, even the one
    // announced before the code set this one. Every setter below goes through it.
    void SetValueSilent(int v);
    // Relative positions: r outside 0..1 is clamped, NaN counts as 0.
    void SetValueRel(float r);
    // As SetValueRel.
    void InitValueRel(float r);
    // 0 for an empty range.
    float GetValueRel() const;
    float GetValueRelClamped() const;
    void SetValueRelRounded(float f);

    void SetDefaultValue(int d);
    void SetDefaultValueRel(float r);
    void SetDefaultValueRelRounded(float f);
    int GetDefaultValue() const { return m_iDefaultValue; }
    // 0 for an empty range.
    float GetDefaultValueRel() const;
    // Sets the default without a signal; the next interaction announces its value.
    void ResetToDefault();

    void SetEnabledSilent(bool enabled);
    void SetGradient(const QString& stops);
    void SetFixedTextWidth(int width);
    void SetSpinBoxVisible(bool visible);
    void SetText(const QString& text);
    QString Text() const;
    void UpdateSpinBoxStyle();

    // Settings owners change after construction.
    void SetKeyRepeatInterval(double ms);
    void SetReportWhileDragging(bool on) { m_bReportWhileDragging = on; }
    bool ReportWhileDragging() const { return m_bReportWhileDragging; }
    void SetDoublePressReset(bool on) { m_bDoublePressReset = on; }
    bool DoublePressReset() const { return m_bDoublePressReset; }
    int Granularity() const { return m_iGranularity; }

    // The parts, for owners that style or place them.
    GUI::CSpinBox* SpinBox() const { return m_pSpinBox; }
    QSlider* InnerSlider() const { return m_pSlider; }
    QLabel* CaptionLabel() const { return m_pCaptionLabel; }
    QLabel* UnitLabel() const { return m_pUnitLabel; }
    QLabel* LowLabel() const { return m_pLowLabel; }
    QLabel* HighLabel() const { return m_pHighLabel; }
    QSpacerItem* SpacerBefore() const { return m_pSpacerBefore; }
    QSpacerItem* SpacerAfter() const { return m_pSpacerAfter; }

    // Set by owners of sliders that give a radius in pixels: the maximum then follows the engine's kernel
    // multiplier, and each paint tells the central preview which radius to mark.
    bool m_bIsRadius = false;

signals:
    void valueUpdated();
    void controlUpdated();
    void controlFinished();

public slots:
    void spinboxUpdated();
    void sliderUpdated();
    void sliderClicked();

private slots:
    void updateSpinBoxValue(int v);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControl(const QString& caption, const QString& lowText, const QString& highText,
                      const QString& unitText, int minimum, int maximum, int step, int granularity,
                      const QString& gradientStops, bool showEntry, bool compact);
    void BuildValueRow(QHBoxLayout* row, const QString& caption, const QString& unitText);
    void BuildCompactValueRow(QHBoxLayout* row, const QString& caption, const QString& unitText);
    GUI::CSpinBox* MakeSpinBox();
    void FollowKernelMultiplier();
    // SetValueSilent without touching the announced value: the user's own edits, announced after it.
    void ShowValue(int v);
    void Announce();

    GUI::CSpinBox* m_pSpinBox = nullptr;
    _QSlider* m_pSlider = nullptr;
    bool m_bStyled = false;
    double m_fLastPressTime = 0.0;
    int m_iDefaultValue = 0;
    int m_iGranularity = 1;
    bool m_bReportWhileDragging = false;
    bool m_bDoublePressReset = true;
    QLabel* m_pLowLabel = nullptr;
    QLabel* m_pHighLabel = nullptr;
    QLabel* m_pCaptionLabel = nullptr;
    QLabel* m_pUnitLabel = nullptr;
    QString m_sCaption;
    QString m_sUnit;
    QSpacerItem* m_pSpacerBefore = nullptr;   // compact layout only
    QSpacerItem* m_pSpacerAfter = nullptr;
    int m_iBuiltMinimum = 0;
    int m_iBuiltMaximum = 0;
    int m_iLastReported = INT_MAX;   // INT_MAX: nothing announced yet, so the next change is announced
    int m_iCaptionFontSize = 10;
    int m_iUnitFontSize = 11;
    int m_iLowFontSize = 9;
    int m_iHighFontSize = 9;
};
