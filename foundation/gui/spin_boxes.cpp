/*
 * Out-of-line constructors and destructors of the two Q_OBJECT spin boxes; their behaviour comes
 * from CSpinBoxBase.
 */
#include "spin_boxes.h"

namespace GUI {

CSpinBox::CSpinBox(QWidget* parent) : CSpinBoxBase<QSpinBox>(parent) {}
CSpinBox::~CSpinBox() = default;

CDoubleSpinBox::CDoubleSpinBox(QWidget* parent) : CSpinBoxBase<QDoubleSpinBox>(parent) {}
CDoubleSpinBox::~CDoubleSpinBox() = default;

}  // namespace GUI
