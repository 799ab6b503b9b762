// The main window's image tools on the current result: the geometry painter and the compare dock.

#include "hdr_main_window.h"

#include "views/compare/compare_dock.h"
#include "views/geometry/geometry_painter.h"

#include <QAction>

void HDRMainWindow::createGeometryPainterWindow()
{
    m_pGeometryPainter = new CGeometryPainter(this);
    m_pGeometryPainter->setObjectName(QStringLiteral("geometry_painter_window"));
    m_pGeometryPainter->hide();
}

void HDRMainWindow::createCompareDock()
{
    m_pCompareDock = new CCompareDockWidget(this);
    m_pCompareDock->setObjectName(QStringLiteral("compare_window"));
    m_pCompareDock->hide();
    connectByName(m_pCompareDock, SIGNAL(SigClosed()), "OnCompareWindowClosed()");
}

int HDRMainWindow::execGeometryPainter(HDRPositionPicker* holder, const QString& title)
{
    return m_pGeometryPainter && m_pGeometryPainter->Show(holder, title) ? 1 : 0;
}


bool HDRMainWindow::isActionChecked(const QString& memberName) const
{
    // The actions carry no object names; the window keeps them by their member names.
    const QAction* named = action(memberName);
    return named && named->isChecked();
}
