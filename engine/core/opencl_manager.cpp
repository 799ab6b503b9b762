/*
 * Writes one eight-float geometry set into a parameter row, and leaves the record untouched when
 * the row or set is out of range.
 */
#include "opencl_manager.h"

void OpenCLManager::setGeometrySet(MP_Params* params, int row, int set, float mode, float radiusX, float radiusY,
                                   float hardness, float shape, float opacity, float centreX, float centreY)
{
    if (row < 0 || row >= MP_MAX_PARAMETER || set < 0 || set >= MP_MAX_GEOMETRYSETS)
        return;
    // Each set takes eight consecutive floats, so set 2 starts at p[row][16].
    float* s = &params->p[row][8 * set];
    s[0] = mode;
    s[1] = radiusX;
    s[2] = radiusY;
    s[3] = hardness;
    s[4] = shape;
    s[5] = opacity;
    s[6] = centreX;
    s[7] = centreY;
}
