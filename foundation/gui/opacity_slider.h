#pragma once

// A horizontal slider that can be faded, jumps to a clicked position, returns to its default value on a
// double click on the handle and colours its handle while its value differs from a mark value.
//
// Default value: what a double click restores. Mark value: the reference of the highlight. Both start in
// the middle of the range, as does the last reported value.

#include "gui/opacity_widgets.h"

#include <QColor>
#include <QSlider>
#include <QString>

class QTimer;

namespace GUI {

class COpacitySlider : public COpacityBase<QSlider>
{
    Q_OBJECT
public:
    COpacitySlider(int min, int max, QWidget* parent);

    // Clamps the value into the range; false (and nothing emitted) when that is the current value. The
    // value is set with the slider's signals blocked; SigValueChanged() unless silent when it differs
    // from the last reported value, which is updated either way.
    bool SetValue(int value, bool silent);
    // Stops of a horizontal groove gradient ("stop:0 #3f3f3f, stop:1 #bfbfbf"); empty: no groove sheet.
    void SetGrooveGradient(const QString& stops);

    void SetDefault(int value);
    int GetDefault() const { return m_iDefaultValue; }
    void SetMark(int value);
    int GetMark() const { return m_iMarkValue; }
    void SetHighlightMark(bool highlight);
    bool IsHighlightMark() const { return m_bHighlightMark; }
    void SetQuantizeFromMinimum(bool quantize);
    void SetColor(const QColor& handleColour);

    // The key timer throttles held keys to ten steps a second.
    const QTimer* KeyTimer() const { return m_pKeyTimer; }

public slots:
    void SingleStepMinus();
    void SingleStepPlus();

signals:
    void SigValueChanged();
    void SigSliderReleased();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void ValueChanged();
    void SliderReleased();

private:
    QRect HandleRect() const;
    QRect GrooveRect() const;
    bool IsOnHandle(const QPoint& position) const;
    void UpdateHover(const QPoint& position);
    void UpdateStyle();

    bool m_bQuantizeFromMinimum = false;
    bool m_bResetByDoubleClick = false;
    bool m_bJumpedByClick = false;
    bool m_bHighlightMark = false;
    int m_iDefaultValue = 0;
    int m_iMarkValue = 0;
    int m_iLastValue = 0;
    QTimer* m_pKeyTimer = nullptr;
    int m_iHover = 0;   // 2 while the pointer is over the handle
    int m_iWheelDelta = 0;   // wheel turn not yet worth a notch
    QColor m_HandleColor = QColor(Qt::red);
    QString m_strGrooveStyleSheet;
};

}  // namespace GUI
