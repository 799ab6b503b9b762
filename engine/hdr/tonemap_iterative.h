#pragma once

// Iterative tone mapping: instead of one strong pass, N gentle iterations on a working image. Each runs a base
// step (the fixed-exponent Fattal step mixed in through a flat mask, or a Retinex operator), the optional steps
// the engine's iterative settings ask for, and a detail step whose strength grows from iteration to iteration
// (soft detail over the dark tones in contrast mode, soft contrast over the mid-tones in brilliance mode).
// The result is pulled back towards the source by the row-5 luminance mask and blended onto the source
// through the layer method, opacity and geometry sets of rows 6 and 7.
//   MP_calcPixelTMitercontrast   contrast mode, Fattal base
//   MP_calcPixelTMiterbrillance  brilliance mode, Fattal base
// Rows: 0 radius, 1 strength, 2 light compression, 3 and 4 passed on to the Fattal step; 5 luminance mask
// curve; 6 layer method, opacity %; 7 geometry sets. Each called operator works in place on the working image
// with a private copy of the record; the caller's record changes only in the geometry bookkeeping of row 7.
// Results: MP_SUCCESS; MP_OUTOFMEMORY (-1) when a buffer cannot be had; the first failing step's result (the
// chain stops there); MP_ZEROPOINTER for a null image or record; a width or height below 1 returns MP_SUCCESS
// at once. In every failure and after a cancel the destination is left as it was. In place allowed.

#include "mp_tasks.h"

struct MP_Params;

int MP_MT_calcPixelTMitercontrast(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                                  MP_Params* params);
int MP_MT_calcPixelTMiterbrillance(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                                   MP_Params* params);
// brilliance, contrast: 0 or 1; baseOperator 0 the Fattal step, 1 LumRetinex, 2 Retinex (into the driver's
// buffers).
int MP_MT_calcTMiter(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                     MP_Params* params, int brilliance, int contrast, int baseOperator);

// Pulls `working` towards `source` by the row-5 curve of params over the source's luminance (14-bit weights
// trunc(w x 16383)); nothing happens (no table is built) when all six y values are above 0.999.
void MP_MT_calcLuminanceMask(int width, int height, const unsigned short* source, unsigned short* working,
                             MP_Params* params);
// Its band worker over rows of MP_HdrCtx (sourcePixels the source, imagePixels the working image).
void MP_MT_LuminanceMaskSlice(TaskFuncParams t);

// The operators the driver calls, as a table a test may replace with recording functions.
using MP_TMIterOnePlaneStep = int (*)(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                                      MP_Params* params, unsigned short* a);
using MP_TMIterTwoPlaneStep = int (*)(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                                      MP_Params* params, unsigned short* a, unsigned short* b);
using MP_TMIterThreePlaneStep = int (*)(int width, int height, unsigned short* src, unsigned short* dst, int c,
                                        int d, MP_Params* params, unsigned short* a, unsigned short* b,
                                        unsigned short* e);
using MP_TMIterAuraStep = int (*)(int passes, int width, int height, unsigned short* src, unsigned short* dst, int c,
                                  int d, MP_Params* params, unsigned short* a, unsigned short* b);
struct MP_TMIterSteps {
    MP_TMIterTwoPlaneStep fattal;            // base 0: luminance plane, colour-map image
    MP_TMIterTwoPlaneStep lumRetinex;        // base 1: Retinex image, colour-map image
    MP_TMIterOnePlaneStep retinex;           // base 2: Retinex image
    MP_TMIterThreePlaneStep softDetail;      // luminance plane, colour-map image, Retinex image
    MP_TMIterThreePlaneStep localContrast;   // the same
    MP_DriverFn vibrance;
    MP_DriverFn gradation;
    MP_TMIterTwoPlaneStep lightShadow;       // luminance plane, colour-map image
    MP_DriverFn balance;
    MP_TMIterAuraStep aura;                  // passes 2; colour-map image, Retinex image
    MP_TMIterThreePlaneStep softContrast;    // luminance plane, colour-map image, Retinex image
};
// Test hooks: replace the table, and return to the real operators.
void MP_TestSetTMIterSteps(const MP_TMIterSteps& steps);
void MP_TestResetTMIterSteps();

// Puts both drivers into their dispatch slots; false when a key is unknown.
bool MP_RegisterTMIterDrivers();
