/*
 * Puts a single fixed-size close button in the bar, centred.
 */
#include "sepa_page_controls.h"

#include "gui/style_sheet.h"

#include <QPushButton>

CSePa_PageControls::CSePa_PageControls(ISePa_Host* owner, QWidget* parent)
    : CSePa_ControlBase<GUI::CGlobalSectionFrame>(owner, parent)
{
    m_pClose = new QPushButton(tr("Schließen"), this);
    m_pClose->setObjectName(QStringLiteral("sepa_close_button"));
    m_pClose->setFixedSize(280, 34);
    m_pClose->setToolTip(GUI::ToolTipText(tr("tooltip Selective Painter Window Close")));
    BarLayout()->addWidget(m_pClose, 0, Qt::AlignHCenter);
    // Uses string-based connect because the parent is only a QWidget here. If the parent has no
    // OnClose() slot, the button stays unconnected.
    if (parent && parent->metaObject()->indexOfSlot("OnClose()") >= 0)
        connect(m_pClose, SIGNAL(clicked()), parent, SLOT(OnClose()));
}
