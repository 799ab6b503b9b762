#pragma once

// The selective painter's bottom bar: the close button. The dialog enables it only while the image page is
// shown and no perspective pick runs, the same condition under which Escape closes the dialog.

#include "sepa_control_base.h"

#include "gui/section_frames.h"

class QPushButton;

class CSePa_PageControls : public CSePa_ControlBase<GUI::CGlobalSectionFrame>
{
    Q_OBJECT

public:
    // The button's click is connected to the parent's OnClose() slot when the parent has one.
    CSePa_PageControls(ISePa_Host* owner, QWidget* parent);

    QPushButton* CloseButton() const { return m_pClose; }

private:
    QPushButton* m_pClose = nullptr;
};
