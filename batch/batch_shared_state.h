#pragma once

// The values the batch window and its series widgets share across the whole process.
//
// The hover preview label is one top-level label that shows a thumbnail enlarged above the pointer; it is
// made on first use and deleted when the application ends. The hovered label is the thumbnail whose
// enlargement it shows: a guarded pointer, so a thumbnail deleted while hovered leaves null behind. The
// batch preset index is the position of the chosen preset tile in the presets dock; the series-menu flag is
// set while the context menu of any series widget is open. The labels are GUI thread only; the index and
// the flag are also read by the batch run's thread.

#include <QLabel>
#include <QPointer>

namespace BatchSharedState {

QLabel* HoverPreviewLabel();
// The batch window's form of the label: a hidden top-level splash window of 300 x 300 that stays on top.
// Replaces a label made on first use; the window deletes it again when it goes.
QLabel* CreateHoverPreviewLabel();
void DeleteHoverPreviewLabel();
QPointer<QLabel>& HoveredLabel();
// Clears and hides the hover preview label (when it exists) and forgets the hovered label.
void HideHoverPreview();

int BatchPresetIndex();
void SetBatchPresetIndex(int index);

bool IsSeriesMenuOpen();
void SetSeriesMenuOpen(bool open);

}  // namespace BatchSharedState
