// The main window's image tool windows: the panorama viewer and the sequence player (built among the
// tool windows), the before/after window (built right after the selective painter, without a log line of
// its own) and the compare request that the post-processing dock hands over.

#include "hdr_main_window.h"

#include "views/panorama/panorama_view.h"
#include "views/sequence/sequence_player.h"
#include "views/srcompare/sr_compare_window.h"

void HDRMainWindow::createPanoramaWindow()
{
    m_pPanoramaView = new HDRPanoramaView(this);
    m_pPanoramaView->setObjectName(QStringLiteral("panorama_window"));
    m_pPanoramaView->hide();
}

void HDRMainWindow::createSequencePlayerWindow()
{
    m_pSequencePlayer = new CSequencePlayer(this);
    m_pSequencePlayer->setObjectName(QStringLiteral("sequence_player_window"));
    m_pSequencePlayer->hide();
}

void HDRMainWindow::createSRCompareWindow()
{
    m_pSRCompareWindow = new CSRCompareWindow(this);
    m_pSRCompareWindow->setObjectName(QStringLiteral("super_resolution_compare_window"));
    m_pSRCompareWindow->hide();   // its shortcuts come with the others when the shortcut file is loaded
}

int HDRMainWindow::execCompareWindow(const SSRCompareData& request)
{
    return m_pSRCompareWindow ? m_pSRCompareWindow->Show(request) : 0;
}
