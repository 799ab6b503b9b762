/*
 * Creates the main window's texture selector child and runs it for a slider; without one,
 * execTextureSelector returns -1.
 */
#include "hdr_main_window.h"

#include "texture_selector.h"

void HDRMainWindow::createTextureSelector()
{
    m_pTextureSelector = new CTextureSelector(this);
    m_pTextureSelector->setObjectName(QStringLiteral("texture_selector_window"));
}

int HDRMainWindow::execTextureSelector(HDRSlider* slider)
{
    return m_pTextureSelector ? m_pTextureSelector->Exec(slider) : -1;
}
