#pragma once

// The radial kernel table, its table task, and the chromatic aberration correction.
//
// The radial kernel table is the engine's shared 1001 x 1001 grid of spatial weights: every neighbourhood
// driver that weights by distance rewrites the square of its own radius right before it reads it, through
// MP_MT_RunKernelTablePass. Entries outside that square keep whatever an earlier run left there, so a
// reader never looks beyond the radius it built.

#include "mp_alloc.h"
#include "mp_tasks.h"

#include <cstddef>

#include <vector>

constexpr int MP_KERNEL_TABLE_REACH = MP_MAX_KERNEL_HEIGHT;          // offsets -500..500 each way
constexpr int MP_KERNEL_TABLE_STRIDE = 2 * MP_KERNEL_TABLE_REACH + 1;   // 1001 entries per row
constexpr int MP_MAX_CA_KERNELSIZE = 30;

// Weight of offset (ky, kx) at (ky + 500) * 1001 + (kx + 500).
extern float MP_KernelTable[MP_KERNEL_TABLE_STRIDE * MP_KERNEL_TABLE_STRIDE];

inline float MP_KernelTableAt(int ky, int kx)
{
    return MP_KernelTable[(ky + MP_KERNEL_TABLE_REACH) * MP_KERNEL_TABLE_STRIDE + (kx + MP_KERNEL_TABLE_REACH)];
}

// Table task. Unlike the row workers, block.start and block.end are the first and the LAST table row of
// the task (both included, offsets -r..r). Reads kernelRadius r and kernelTableFactor f of block.context
// (any module's context: both sit in the common head) and writes, for every ky of its rows and every kx in
// -r..r, MP_ExpTable[min(65535, trunc(f * (ky^2 + kx^2)))]. The product is formed exactly in double: a
// single-precision product could round up across an integer and pick the next entry. r is capped at 500
// and rows outside -r..r are ignored, so the task never writes outside the table.
void MP_MT_KernelTableSlice(TaskFuncParams block);

// The table pass every user runs: the rows -r..r cut into `threads` tasks, task j (1..threads) ending at
// -r + trunc(j * (2r + 1) / threads), capped at r. Empty tasks are left out. The bands are returned as
// half-open ranges [start, end) of table rows; each row -r..r lies in exactly one of them.
std::vector<MP_Band> MP_KernelTableBandPlan(int radius, int threads);

// Sets context->kernelRadius = min(radius, 500) and context->kernelTableFactor = factor, runs the table pass
// with the engine's thread count and waits. A radius below 0 writes nothing.
void MP_MT_RunKernelTablePass(MP_WorkContext* context, int radius, float factor);

// Panorama wrap table of the neighbourhood drivers: columns()[x + dx] is (x + dx) modulo width, a true
// modulo for every x in 0..width - 1 and |dx| <= 500 (the largest reach of a neighbourhood), whatever the
// width. Built once per run before the pixel passes and read-only during them.
class MP_WrapTable {
public:
    MP_WrapTable() = default;
    ~MP_WrapTable() { MP_Free(m_storage); }
    MP_WrapTable(const MP_WrapTable&) = delete;
    MP_WrapTable& operator=(const MP_WrapTable&) = delete;

    // False when the table cannot be allocated (or width < 1).
    bool build(int width)
    {
        if (width < 1) return false;
        const std::size_t entries = std::size_t(width) + 2 * std::size_t(MP_KERNEL_TABLE_REACH);
        m_storage = static_cast<int*>(MP_Malloc(entries * sizeof(int)));
        if (!m_storage) return false;
        for (std::size_t i = 0; i < entries; ++i) {
            const long long column = static_cast<long long>(i) - MP_KERNEL_TABLE_REACH;
            m_storage[i] = static_cast<int>(((column % width) + width) % width);
        }
        return true;
    }
    // Null until built: callers take null for "panorama mode off".
    const int* columns() const { return m_storage ? m_storage + MP_KERNEL_TABLE_REACH : nullptr; }

private:
    int* m_storage = nullptr;
};

// The opening chromatic aberration and local white balance share once their buffers are had: in panorama mode
// the wrap table built into `wrap`, the geometry sets of row 3 prepared, the tonal context's neighbourhood
// fields filled (size, src, record, luminance plane, result block, wrap columns, strength and the layer blend
// of row 2; the step is the caller's) and *block pointed at it. MP_OUTOFMEMORY when the wrap table or the
// geometry sets cannot be had.
int MP_TonalNeighbourhoodOpen(int width, int height, unsigned short* src, MP_Params* params, unsigned short* plane,
                              unsigned short* result, float strength, MP_WrapTable& wrap, TaskFuncParams* block);
// Their closing: the row passes of the plain or the blending worker (the layer blend the opening read), progress
// after every pass, then `bytes` of the result block copied to dst. A cancel keeps row passes from starting:
// the result block then holds rows never written, and the chain runs in place, so dst stays as it was.
int MP_TonalNeighbourhoodPasses(MP_SliceWorker plain, MP_SliceWorker blending, TaskFuncParams block, int height,
                                unsigned short* dst, std::size_t bytes);

// Chromatic aberration correction: pulls each pixel towards its own luminance by how much the colours of
// its neighbours of similar luminance differ from it, so colour fringes along edges lose their saturation
// while flat areas stay as they are.
// Rows: 0 "Radius" (hidden) ks = trunc(p * 30 * previewscalingfactor * unit_kernel_multiplier), 1..500 ·
//       1 "Schärfe" strength = 20 * p · 2 layer method, opacity % · 3 geometry sets.
// Reads lumr, lumg, lumb and the half-widths lx of the record, which the record completion fills. The
// scratch buffer holds the luminance plane, then the result; the result reaches dst by a final copy, so
// src may equal dst; after a cancel (abort flag) nothing is copied. Returns MP_SUCCESS, or MP_OUTOFMEMORY
// (nothing written) when the scratch buffer or, in panorama mode, the wrap table cannot be had. Progress
// after every pass.
int MP_MT_calcPixelChromaticAberration(int width, int height, unsigned short* src, unsigned short* dst, int,
                                       int, MP_Params* params);

// The range weight table of the last chromatic aberration run: entry d (d = -65535..65535) =
// 1 / (|d| / 65535 + 0.05). For tests.
const float* MP_ChromaticAberrationRangeTable();
