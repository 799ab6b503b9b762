#include "white_balance_widgets.h"

#include <QLineEdit>
#include <QMouseEvent>

#include <limits>

HDRWhiteBalanceLabel::~HDRWhiteBalanceLabel() = default;

float HDRWhiteBalanceLabel::KelvinAt(double x) const
{
    if (width() <= 0)
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(x) / static_cast<float>(width()) * 15500.0f + 1000.0f;
}

void HDRWhiteBalanceLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    Report(event);
}

void HDRWhiteBalanceLabel::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    Report(event);
}

// A label that a style has collapsed to no width would report inf or NaN: it reports nothing instead.
void HDRWhiteBalanceLabel::Report(const QMouseEvent* event)
{
    if (width() <= 0)
        return;
    emit valueSelected(KelvinAt(event->position().x()));
}

HDRWhiteBalanceSpinBox::HDRWhiteBalanceSpinBox(QWidget* parent) : QSpinBox(parent)
{
    // Only what the user types counts; setValue() changes the text without this signal.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_bEditedByUser = true; });
}

HDRWhiteBalanceSpinBox::~HDRWhiteBalanceSpinBox() = default;

bool HDRWhiteBalanceSpinBox::TakeUserEdit()
{
    const bool edited = m_bEditedByUser;
    m_bEditedByUser = false;
    return edited;
}

// The arrow keys, page keys and the wheel all step through here.
void HDRWhiteBalanceSpinBox::stepBy(int steps)
{
    QSpinBox::stepBy(steps);
    m_bEditedByUser = true;
}

void HDRWhiteBalanceSpinBox::focusInEvent(QFocusEvent* event)
{
    QSpinBox::focusInEvent(event);
    emit gotFocus();
}
