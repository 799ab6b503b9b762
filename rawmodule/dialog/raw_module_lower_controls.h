#pragma once

// The bar below the controls of the RAW adjustment window: apply and close.

#include <QWidget>

namespace GUI {
class CPushButton;
}

class CRawModuleLowerControls : public QWidget
{
    Q_OBJECT
public:
    explicit CRawModuleLowerControls(QWidget* parent);

    GUI::CPushButton* m_pApplyButton = nullptr;
    GUI::CPushButton* m_pCloseButton = nullptr;
};
