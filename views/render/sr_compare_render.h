#pragma once

// The before/after window's view: the original and the processed image of one compare record side by side
// or split by a divider, sampled at the record's view region.

struct SSRCompareData;
struct TaskFuncParams;

// Renders the record's view region into its ARGB32 output (rows of output width pixels). Display modes:
// 0 processed left of the divider column, original right; 1 the reverse; 2 and 3 the same pairs side by side,
// where the columns from the divider on restart at the view's left edge. Nearest sampling, each index
// limited to the image. Returns 0; -2 (nothing drawn) for a null record, output, original or processed
// pointer or a width or height below 1 of the output or either image. One render at a time (GUI thread).
int MP_UI_RenderSuperResolutionView(const SSRCompareData* data);

// One band of rows of MP_UI_RenderSuperResolutionView.
void MP_MT_RenderSuperResolutionSlice(TaskFuncParams params);
