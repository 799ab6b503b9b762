#pragma once

// The bar below the controls of the RAW adjustment window: apply and close.

#include "foundation/gui/section_frames.h"

class CRawModule;

namespace GUI {
class CPushButton;
}

class CRawModuleLowerControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CRawModuleLowerControls(CRawModule* dialog);

    CRawModule* m_pDialog = nullptr;
    GUI::CPushButton* m_pApplyButton = nullptr;
    GUI::CPushButton* m_pCloseButton = nullptr;
};
