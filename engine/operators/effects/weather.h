#pragma once

// The rain and the snow: thin slanted light-grey streaks, or ten layers of flakes cut from a snow-flake
// atlas, scattered from a fixed seed over the photograph.

#include "mp_params.h"
#include "mp_tasks.h"

// Drivers (dispatch keys MP_calcPixelRain and MP_calcPixelSnow). RGB48 in and out whatever the pixel-size
// arguments say; src and dst may be one buffer, and with two buffers src is never written (dst receives the
// picture). 0 on success (also for an empty image and a cancelled run), MP_ZEROPOINTER for a null image or
// record, MP_OUTOFMEMORY with the picture untouched when the snow finds no usable atlas (noted as a missing
// texture) or a buffer the chosen form needs (drop arrays, flake store, the scratch copy of the blended form,
// the geometry sets) cannot be had.
int MP_MT_calcPixelRain(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelSnow(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, MP_Params* params);

// Draws, in index order, the drops whose class equals the block's `count` (0..3 quarter classes, 10 and 11
// half classes, -1 the drops that cross the middle or an edge); the band fields are not read.
void MP_RainDropTask(TaskFuncParams t);
// Adds the flakes of all ten layers to the rows [start, end) of the run's image.
void MP_SnowFlakeTask(TaskFuncParams t);

// The atlas the snow reads: slot 32, RGB48, at least this many texels wide and high (eight shape tiles and
// the mask column of 64 x 64 texels, ten tile rows). A smaller or differently laid out slot counts as empty.
constexpr int MP_SNOW_ATLAS_SLOT = 32;
constexpr int MP_SNOW_ATLAS_MIN_WIDTH = 576;
constexpr int MP_SNOW_ATLAS_MIN_HEIGHT = 640;

bool MP_RegisterWeatherDrivers();
