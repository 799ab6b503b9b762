/*
 * Builds the bottom-right group of the texture page: one fixed-size close button in a hide
 * capsule, kept on page 0 so it always shows. Its click calls the selector's OnClose.
 */
#include "sepa_texture_general_controls.h"

#include "sepa_selector.h"
#include "sepa_thumbnail_layout.h"

#include "gui/hide_capsule.h"

#include <QPushButton>
#include <QVBoxLayout>

CSePa_TextureGeneralControls::CSePa_TextureGeneralControls(CSePa_Selector* selector)
    : QWidget(selector), m_pSelector(selector)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* capsule = new GUI::CPushButtonHideCapsule(this);
    m_pCloseButton = new QPushButton(tr("Schließen"), capsule);
    // Same size as the database button, so both bottom groups have matching button sizes.
    m_pCloseButton->setFixedSize(152, 34);
    m_pCloseButton->setToolTip(SePa::RichToolTip(tr("tooltip Selective Painter Window Texture Close Selector")));
    capsule->AddObject(m_pCloseButton);
    capsule->SetCurrentPage(0);
    column->addWidget(capsule, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pCloseButton, &QPushButton::clicked, m_pSelector, &CSePa_Selector::OnClose);
}

CSePa_TextureGeneralControls::~CSePa_TextureGeneralControls() = default;
