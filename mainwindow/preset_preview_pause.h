#pragma once

// Keeps the presets dock's tile previews from running while the main window recalculates. Recalculations
// nest (the progress window pumps events), so one process-wide depth counts them: the first pause stops
// the dock's preview timer and only the end of the outermost one starts it again. GUI thread only.

class HDRPresetsDockWidget;

class CPresetPreviewPause
{
public:
    explicit CPresetPreviewPause(HDRPresetsDockWidget* dock);
    ~CPresetPreviewPause();
    CPresetPreviewPause(const CPresetPreviewPause&) = delete;
    CPresetPreviewPause& operator=(const CPresetPreviewPause&) = delete;

    // Ends the pause before the end of its scope; the destructor then does nothing more.
    void close();
    static unsigned depth();

private:
    HDRPresetsDockWidget* m_pDock = nullptr;
    bool m_bOpen = true;
};
