#include "preset_preview_pause.h"

#include "postprocessing/presets/hdr_presets_dock_widget.h"

namespace {
unsigned& pauseDepth()
{
    static unsigned depth = 0;
    return depth;
}
} // namespace

CPresetPreviewPause::CPresetPreviewPause(HDRPresetsDockWidget* dock) : m_pDock(dock)
{
    if (pauseDepth() == 0 && m_pDock) m_pDock->PausePreviewTimer();
    ++pauseDepth();
}

CPresetPreviewPause::~CPresetPreviewPause() { close(); }

void CPresetPreviewPause::close()
{
    if (!m_bOpen) return;
    m_bOpen = false;
    if (pauseDepth() > 0) --pauseDepth();
    // A close at depth 0 (a counter out of step) still restarts the previews rather than leaving them off.
    if (pauseDepth() == 0 && m_pDock) m_pDock->ResumePreviewTimer();
}

unsigned CPresetPreviewPause::depth() { return pauseDepth(); }
