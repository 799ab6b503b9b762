// The main window's side of the selective painter: the one dialog of the program, built at start-up, and
// the services through which the post-processing dock opens and clears it and the chain applies its
// effects.

#include "hdr_main_window.h"

#include "common/selective_painter_ops.h"
#include "localadjust/selectivepainter/sepa_dialog.h"

void HDRMainWindow::createSelectivePainter()
{
    auto* painter = new CSelectivePainter(this);
    painter->setObjectName(QStringLiteral("selective_painter_window"));
    painter->hide();
    m_pSelectivePainter = painter;
}

void HDRMainWindow::runSelectivePainter(unsigned short* buffer, int width, int height, const unsigned short* original,
                                        int originalWidth, int originalHeight)
{
    // The chain goes on whatever the pass answers: an empty record leaves the image as it is.
    if (m_pSelectivePainter)
        m_pSelectivePainter->ApplyEffects(buffer, width, height, original, originalWidth, originalHeight);
}

void HDRMainWindow::clearSelectivePainter()
{
    if (m_pSelectivePainter) m_pSelectivePainter->Clear();
}

bool HDRMainWindow::showSelectivePainter() { return m_pSelectivePainter && m_pSelectivePainter->Show(); }
