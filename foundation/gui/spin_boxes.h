#pragma once

// Number fields that take the mouse wheel only while they have the keyboard focus, so that a wheel turned
// over a panel of controls scrolls the panel instead of changing the value under the pointer.

#include "focus_wheel.h"

#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QSpinBox>
#include <QWheelEvent>

namespace GUI {

template <class T>
class CSpinBoxBase : public T
{
public:
    explicit CSpinBoxBase(QWidget* parent = nullptr) : T(parent)
    {
        this->setContextMenuPolicy(Qt::NoContextMenu);
        this->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
        this->setKeyboardTracking(false);
        this->setFocusPolicy(Qt::StrongFocus);
    }
    ~CSpinBoxBase() override = default;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        if (IgnoreWheelWithoutFocus(this, event)) return;   // ignored: the scroll area around scrolls
        T::wheelEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        FocusChanged(this, true);
        T::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        FocusChanged(this, false);
        T::focusOutEvent(event);
    }
};

class CSpinBox : public CSpinBoxBase<QSpinBox>
{
    Q_OBJECT
public:
    explicit CSpinBox(QWidget* parent = nullptr);
    ~CSpinBox() override;
};

class CDoubleSpinBox : public CSpinBoxBase<QDoubleSpinBox>
{
    Q_OBJECT
public:
    explicit CDoubleSpinBox(QWidget* parent = nullptr);
    ~CDoubleSpinBox() override;
};

}  // namespace GUI
