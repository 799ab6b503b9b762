#pragma once

// The geometry painter's picture: an RGB48 image fitted into an ARGB32 target, optionally darkened under a
// veil that shows where an operator's geometry sets act.

struct TaskFuncParams;

// The source fitted into the target, as fractions of the target: left, top, right, bottom, each written
// when its pointer is not null. Returns 1; a target or source width or height below 1 writes zeros and
// returns 0.
int MP_UI_CalcFitRectF(int targetWidth, int targetHeight, int sourceWidth, int sourceHeight, float* left,
                       float* top, float* right, float* bottom);

// Renders the source (RGB48, sourceWidth x sourceHeight) fitted and centred into the ARGB32 target of
// width x height; the margins take the interface background colour. With a geometry row (length floats,
// at most 256) the whole picture is darkened by strength (0..1) and the sets show as a lighter veil over
// it. Rows run as bands on the engine's task runner. Returns 1, or 0 when nothing was drawn: an engine
// calculation is running, a buffer is null, or a size is below 1. One render at a time (GUI thread).
int MP_UI_RenderThumbnail(int width, int height, unsigned int* destination, int sourceWidth, int sourceHeight,
                          const unsigned short* source, const float* overlayRow, int rowLength, float strength);

// One band of rows of MP_UI_RenderThumbnail.
void MP_MT_RenderThumbnailSlice(TaskFuncParams params);
