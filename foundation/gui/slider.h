#pragma once

// The composite value control of the tool windows: a caption row (minimum text, title, optional spin box
// with unit, maximum text) above a COpacitySlider.
//
// SigValueChanged() reports every change of the control's value; SigControlFinished() follows when the
// user finished a change (released the handle, stepped, typed) or a non-silent setter finished one. While
// the handle is dragged, changes are reported only with tracking on.

#include "gui/opacity_slider.h"
#include "gui/opacity_widgets.h"
#include "gui/spin_box_ext.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace GUI {

class CSlider : public QWidget
{
    Q_OBJECT
public:
    // Range 0 to 100, no spin box.
    CSlider(QWidget* parent, const QString& title, const QString& minText, const QString& maxText);
    // With a spin box; a spinBoxWidth > 0 fixes its width. Empty end texts show the range's ends.
    CSlider(QWidget* parent, const QString& title, const QString& minText, const QString& maxText, const QString& unit,
            int min, int max, int spinBoxWidth);

    // (position − minimum) / (maximum − minimum) clamped to [0, 1]; 0 when maximum − minimum <= 0.
    static float ValueToFactor(int minimum, int maximum, int position);

    void SetValue(int value, bool silent);
    // Interpolate(min, max, factor): rounded half away from zero and kept inside the range, also for a
    // factor that is not a number (factors come from files).
    void SetFactor(float factor, bool silent);
    float GetFactor() const;
    int GetValue() const { return m_iValue; }
    int GetMinimum() const { return m_iMinimum; }
    int GetMaximum() const { return m_iMaximum; }

    // Default value: what a double click on the handle restores. Mark value: the highlight's reference.
    void SetDefault(int value);
    void SetDefaultFromFactor(float factor);
    void SetMarkFromFactor(float factor);
    void SetHighlightMark(bool highlight);
    void SetQuantizeFromMinimum(bool quantize);
    void SetColor(const QColor& handleColour);
    // Highlight mark on and the value at the mark.
    bool IsAtMark() const;
    void SetGrooveGradient(const QString& stops);
    void SetTracking(bool tracking);
    // A QAbstractSlider::SliderAction for the slider.
    void TriggerAction(int action);

    void SetEnabled(bool enabled);
    // Slider or spin box enabled.
    bool IsEnabled() const;
    // With a spin box the control never fades (the opacity stays 1.0).
    void SetOpacity(float opacity);

    // A flag kept for the owner; it changes nothing in the control.
    void SetLocked(bool locked);
    bool IsLocked() const { return m_bLocked; }

    COpacitySlider* GetSlider() const { return m_pSlider; }
    CSpinBoxExt* GetSpinBox() const { return m_pSpinBox; }

public slots:
    void SingleStepMinus();
    void SingleStepPlus();

signals:
    void SigValueChanged();
    void SigControlFinished();

protected:
    bool event(QEvent* event) override;

private slots:
    void SliderUpdated();
    void SpinBoxUpdated();

private:
    void Build(const QString& title, QString minText, QString maxText, const QString& unit, int spinBoxWidth);
    // Clamps, sets slider and spin box silently; true when the stored value or a child changed.
    bool UpdateValue(int value);
    // Reports a finished change: the value when it is new, then the pending finish.
    void ReportFinished();

    int m_iMinimum = 0;
    int m_iMaximum = 100;
    int m_iValue = 50;
    int m_iLastEmitted = 50;
    bool m_bHasSpinBox = false;
    bool m_bTracking = false;
    bool m_bPending = false;
    bool m_bLocked = false;
    COpacitySlider* m_pSlider = nullptr;
    CSpinBoxExt* m_pSpinBox = nullptr;
    COpacityLabel* m_pMinLabel = nullptr;
    COpacityLabel* m_pTitleLabel = nullptr;
    COpacityLabel* m_pMaxLabel = nullptr;
    COpacityLabel* m_pUnitLabel = nullptr;
};

}  // namespace GUI
