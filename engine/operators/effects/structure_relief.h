#pragma once

// The relief overlays: a material picture from the texture registry pressed into the photograph. Cloth, linen
// and crack (one operator with three picture sets), stone (a tiled picture turned by an angle), paper (two
// channels displace, the third tints the relief), metal and wave (a normal picture lit from a light source)
// and puzzle (lit through a power curve, without displacement).
//
// Every driver follows the structure overlays' common steps: the slot's picture (8-bit RGB) and the scratch
// buffer first, then the operator's own preparation, the geometry sets, the table pass where there is one, the
// image pass into the scratch buffer with progress after every fourth sub-pass, and the copy into the
// destination. Samples of the photograph are clamped at the image edges; pictures repeat (wrap-around).
// Displacements follow the preview scaling factor and tile sizes the smaller image side, so a preview shows the
// relief at the size the full image will.

#include "mp_params.h"
#include "mp_tasks.h"

// Drivers (dispatch keys MP_calcPixelStructureCloth, …Linen, …Crack, …Stone, …Paper, …Metal, …Wave,
// …Puzzle). RGB48 in and out whatever the pixel-size arguments say; src and dst may be one buffer.
// 0 on success (also for an empty image and a cancelled run, which leaves dst untouched), MP_ZEROPOINTER for
// a null image or record, MP_OUTOFMEMORY when the slot holds no 8-bit picture, the scratch buffer, a
// temporary or the geometry sets cannot be had, or the stone's picture cannot be turned: nothing is written
// to dst then.
int MP_MT_calcPixelStructureCloth(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStructureLinen(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStructureCrack(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStructureStone(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStructurePaper(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStructureMetal(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStructureWave(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStructurePuzzle(int width, int height, unsigned short* src, unsigned short* dst,
                                   int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Image tasks, rows [start, end) into the scratch buffer; the blended forms run the family's blended output.
void MP_StructureClothTask(TaskFuncParams t);        // cloth, linen and crack
void MP_StructureClothBlendTask(TaskFuncParams t);   // geometry row 5
void MP_StructureStoneTask(TaskFuncParams t);
void MP_StructureStoneBlendTask(TaskFuncParams t);   // geometry row 7
void MP_StructurePaperTask(TaskFuncParams t);
void MP_StructurePaperBlendTask(TaskFuncParams t);   // geometry row 5
void MP_StructureMetalTask(TaskFuncParams t);
void MP_StructureMetalBlendTask(TaskFuncParams t);   // geometry row 6
void MP_StructureWaveTask(TaskFuncParams t);
void MP_StructureWaveBlendTask(TaskFuncParams t);    // geometry row 5
void MP_StructurePuzzleTask(TaskFuncParams t);
void MP_StructurePuzzleBlendTask(TaskFuncParams t);  // geometry row 5
// Entries [start, end) of MP_PowTable: (i / 65535)^(4k) x 1.2, k the puzzle's embossing.
void MP_StructurePuzzlePowTableTask(TaskFuncParams t);

// The paper's channel weights for a tint (r, g, b): each component below 0.001 raised to 0.001, then
// component / strongest + 0.5 (1.5 for the strongest).
void MP_StructurePaperWeights(float r, float g, float b, float weights[3]);

// The light term of metal and wave for a normal (nx, ny) and a light offset (lx, ly) from the image centre:
// dot / sqrt((nx² + ny² + 1)(lx² + ly² + 1)) with dot = nx lx + ny ly + 1, and 0 where dot <= 0 (the surface
// faces away from the light).
float MP_StructureReliefLight(float nx, float ny, float lx, float ly);

bool MP_RegisterStructureReliefDrivers();
