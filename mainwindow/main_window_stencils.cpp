// The main window's side of the stencil painter: the one painter of the program and the services through
// which the post-processing dock, the chain and the project reset reach its stencils.

#include "hdr_main_window.h"

#include "localadjust/stencil/stencil_painter.h"

void HDRMainWindow::createStencilPainterWindow()
{
    m_pStencilPainter = new CStencilPainter(this);
    m_pStencilPainter->setObjectName(QStringLiteral("stencil_painter_window"));
    m_pStencilPainter->hide();
}

const SStencilBlock* HDRMainWindow::FillStencilParams()
{
    return m_pStencilPainter ? m_pStencilPainter->FillStencilParams() : nullptr;
}

int HDRMainWindow::stencilCount() const { return m_pStencilPainter ? int(m_pStencilPainter->GetStencilCount()) : 0; }

void HDRMainWindow::getStencil(int index, SStencilParam* record) const
{
    if (!m_pStencilPainter || !record) return;
    *record = *m_pStencilPainter->GetStencil(index);
}

void HDRMainWindow::setStencil(int index, const SStencilParam& record)
{
    // A negative index would wrap to a huge slot number: it names no slot.
    if (!m_pStencilPainter || index < 0) return;
    m_pStencilPainter->SetStencil(unsigned(index), record);
}

void HDRMainWindow::resetStencilPainter()
{
    if (m_pStencilPainter) m_pStencilPainter->Reset();
}

bool HDRMainWindow::showStencilPainter(const unsigned short* image, int width, int height)
{
    return m_pStencilPainter && m_pStencilPainter->Show(image, width, height);
}

void HDRMainWindow::stencilPainterReset()
{
    if (m_pStencilPainter) m_pStencilPainter->Reset();
}
