/*
 * Holds process-wide state for the batch interface: one hover preview label that is made lazily or
 * replaced, a guarded pointer to the hovered thumbnail, and two atomics for the preset index and
 * the series-menu flag. Both ways of making the label go through DeleteHoverLabelAtExit, which
 * registers deletion at application exit at most once.
 */
#include "batch_shared_state.h"

#include <QCoreApplication>

#include <atomic>

namespace {
QLabel* g_hoverLabel = nullptr;
std::atomic<int> g_presetIndex{0};
std::atomic<bool> g_seriesMenuOpen{false};

void DeleteHoverLabel()
{
    delete g_hoverLabel;
    g_hoverLabel = nullptr;
}

void DeleteHoverLabelAtExit()
{
    static bool registered = false;
    // The static flag keeps qAddPostRoutine from registering the same routine a second time when
    // the label is replaced.
    if (!registered) qAddPostRoutine(DeleteHoverLabel);
    registered = true;
}
}  // namespace

namespace BatchSharedState {

QLabel* HoverPreviewLabel()
{
    if (!g_hoverLabel) {
        g_hoverLabel = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        g_hoverLabel->setAttribute(Qt::WA_ShowWithoutActivating);
        DeleteHoverLabelAtExit();
    }
    return g_hoverLabel;
}

QLabel* CreateHoverPreviewLabel()
{
    // The old label is deleted first, and the hovered pointer is cleared because it belonged to
    // the old label's enlargement.
    DeleteHoverLabel();
    HoveredLabel() = nullptr;
    g_hoverLabel = new QLabel(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    g_hoverLabel->setAttribute(Qt::WA_ShowWithoutActivating);
    g_hoverLabel->setFixedSize(300, 300);
    g_hoverLabel->hide();
    DeleteHoverLabelAtExit();
    return g_hoverLabel;
}

void DeleteHoverPreviewLabel()
{
    DeleteHoverLabel();
    HoveredLabel() = nullptr;
}

QPointer<QLabel>& HoveredLabel()
{
    static QPointer<QLabel> hovered;
    return hovered;
}

void HideHoverPreview()
{
    if (g_hoverLabel) {
        // Clearing removes the shown pixmap, so a later show does not flash the previous
        // enlargement.
        g_hoverLabel->clear();
        g_hoverLabel->hide();
    }
    HoveredLabel() = nullptr;
}

int BatchPresetIndex() { return g_presetIndex.load(); }
void SetBatchPresetIndex(int index) { g_presetIndex.store(index); }

bool IsSeriesMenuOpen() { return g_seriesMenuOpen.load(); }
void SetSeriesMenuOpen(bool open) { g_seriesMenuOpen.store(open); }

}  // namespace BatchSharedState
