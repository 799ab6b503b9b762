#pragma once

// The two small controls of the white-balance picker in the RAW loading options window: the colour bar from
// 1000 K to 16500 K that reports the temperature under the pointer, and the kelvin spin box that reports when
// it takes the focus and remembers whether the user changed its value.

#include <QLabel>
#include <QSpinBox>

class QFocusEvent;
class QMouseEvent;

class HDRWhiteBalanceLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
    ~HDRWhiteBalanceLabel() override;

    // The temperature at a horizontal position in label pixels: x / width * 15500 + 1000, not clamped (a drag
    // past either end goes beyond the range). Not finite for a label without width.
    float KelvinAt(double x) const;

signals:
    // On every press and every move while a button is held, after the label's own handling. Nothing while
    // the label has no width.
    void valueSelected(float kelvin);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Report(const QMouseEvent* event);
};

class HDRWhiteBalanceSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit HDRWhiteBalanceSpinBox(QWidget* parent = nullptr);
    ~HDRWhiteBalanceSpinBox() override;

    // Whether the user changed the value (typing, the arrow keys, the wheel) since the last call; clears the
    // mark. A value set by the program leaves no mark, so leaving the box without an edit takes nothing.
    bool TakeUserEdit();

    void stepBy(int steps) override;

signals:
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool m_bEditedByUser = false;
};
