#pragma once

// "Polygonize" (MP_calcPixelPolygonize): the picture redrawn as flat-coloured triangles or quadrilaterals.
// A grid of vertices is laid over the picture, each inner vertex jittered by the engine's generator (seeded
// with 0x12345678 on every call, so equal settings give an equal mosaic) and snapped to the strongest edge of
// its cell; every cell splits into two triangles (or stays one quadrilateral), each polygon takes the mean
// colour of its pixels, polygons of close colours may merge, and luminance structure, outlines, a wax relief
// (a direct call of MP_MT_calcPixelWaxPaint) and the usual blend finish it.
//
// Rows: 0 "Radius" (gradient radius r = max(1, trunc(v x 50 x previewscalingfactor x unit_kernel_multiplier)),
// at most 500) · 1 "Feinheit" (N = trunc(v^2 x 195 + 5), held to 5..200) · 2 "Relief" (0 = none) · 3 "Ecken"
// (trunc(v + 3.01): 3 triangles, 4 quadrilaterals) · 4 "Umranden" (outline a_o = v x previewscalingfactor,
// held to 0..1) · 5 "Struktur" (a_s) · 6 "Auflösen" (merge distance D = trunc(v x 4096), held to 0..4096) ·
// 7 "Randfarbe" (outline colour) · 8 layer method, opacity % · 9 geometry sets. A value that is not finite is
// read as its element's default.
//
// The driver works in place: it reads the picture from dst and writes the result there; src is never read
// (it may be null). Results: MP_SUCCESS; MP_OUTOFMEMORY with the picture unchanged when a working buffer, the
// relief's plane or the geometry sets cannot be had; MP_ZEROPOINTER for a null dst or record; MP_SUCCESS at
// once for a size below 1. A picture one pixel wide or high is one polygon of the whole picture's mean colour.
// Progress: 0.25, 0.3, 0.35, 0.4, 0.43, 0.47, 0.5, 0.85 and 1 of the stored span, the relief's own reports
// within 0.5 .. 0.85.

#include "artistic_modules.h"
#include "mp_params.h"
#include "mp_tasks.h"

#include <cstddef>

constexpr int MP_POLYGON_MAX_VERTICES = 44000;
constexpr int MP_POLYGON_MAX_TRIANGLES = 88000;

int MP_MT_calcPixelPolygonize(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                              MP_Params* params);

// ---- Stages (the driver runs them in this order; tests call them one by one) --------------------------------

// Grid resolution N of a "Feinheit" value v (held to 0..1; not finite: the default 0.505): trunc(v^2 x 195 + 5).
int MP_PolygonResolution(float fineness);
// Cells across and down: nx = trunc(W / max(W, H) x N), ny likewise, each at least 1.
void MP_PolygonGridSize(int width, int height, int N, int* nx, int* ny);
// The (nx + 1) x (ny + 1) vertices, row by row, jittered with MP_Random (the caller seeds it) and snapped to
// the strongest gradient of their cell window; stored normalised by width - 1 and height - 1 (both at least
// 1 here: a picture one pixel wide or high has no grid). Returns the number stored (at most 44000).
int MP_PolygonVertices(int width, int height, int nx, int ny, const unsigned short* gradient, float* vx, float* vy);
// Two triangles per cell, (a, a + 1, c) and (a + 1, c + 1, c); returns the number stored (at most 87998).
int MP_PolygonTriangles(int nx, int ny, int* triangles);
// Writes the polygon id of every covered pixel (id t, or trunc(t / 2) with four corners) into ids, which the
// caller cleared; returns the largest id given (-1 for none).
int MP_PolygonRasterise(int width, int height, const float* vx, const float* vy, const int* triangles, int count,
                        int corners, int* ids);
// merge[i] for i = 0..m: the lowest surviving id whose own mean differs from i's by less than D in every
// channel (i itself when none); colours holds the means, three per id. False (merge then the identity) when
// its working memory cannot be had.
bool MP_PolygonMergeMap(const unsigned short* colours, int m, int D, int* merge);

// Row workers of the artistic context (polygonImage, polygonIds, polygonColours, polygonInput,
// polygonStrength, polygonBorder).
void MP_Worker_PolygonFill(TaskFuncParams t);
void MP_Worker_PolygonStructure(TaskFuncParams t);
void MP_Worker_PolygonOutline(TaskFuncParams t);
