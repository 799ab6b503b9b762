/*
 * Eleven registered image drivers share one engine that denoises or sharpens either colour or
 * luminance. Each entry point passes a constant DriverPlan to run, which checks its inputs and
 * dispatches on the plan's form to runChroma, runLuminance or runMasked. Every run fills the
 * global MP_HDCtx context in a fixed order: reset, table pass, float image of src, layer blend,
 * then band passes that write dst with progress reports. The masked form filters into a private
 * buffer first. It then builds a detail mask from a luminance plane and blends the filtered result
 * into dst by that mask, optionally followed by a curve overlay.
 */
#include "hd_denoise.h"

#include "colour_map.h"
#include "common/log.h"
#include "detail_tables.h"
#include "dispatch.h"
#include "mask_helpers.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "slice_workers.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Noise factor handed to MP_HDDerive: the chroma form uses this one, the luminance and masked
// forms use the next.
constexpr float kChromaNoiseFactor = 0.27f;
constexpr float kLumNoiseFactor = 0.09f;
constexpr int kPowerBits = 0xF00;   // option-word bits that make the colour map write weights

// Selects which of runChroma, runLuminance and runMasked the plan goes to in run.
enum class Form { Chroma, Luminance, Masked };

// A driver's fixed choices: key is only used in log messages; splineRow picks the table worker and
// is stored in the context; comboRow is the row read for the layer blend; geometryRow is the row
// read for the geometry sets.
struct DriverPlan {
    const char* key;
    Form form;
    bool sharpen;
    MP_HDTables tables;
    int splineRow;
    int comboRow;
    int geometryRow;
};

// Deleter that returns MP_Malloc blocks through MP_Free, so every early MP_OUTOFMEMORY return
// releases what was already allocated.
struct FreeBlock {
    void operator()(void* p) const { MP_Free(p); }
};
template <class T>
using Owned = std::unique_ptr<T, FreeBlock>;

// A failed MP_Malloc gives an empty Owned, so callers test the result with operator bool.
template <class T>
Owned<T> allocate(std::size_t bytes)
{
    return Owned<T>(static_cast<T*>(MP_Malloc(bytes)));
}

// Logging only happens while log output is enabled; every caller returns MP_OUTOFMEMORY right
// afterwards, which is the code printed here.
void logFailure(const char* key, const char* what)
{
    if (MP_UI_GetLogOutput())
        LogPrintf("%s: %s (%d)\n", key, what, MP_OUTOFMEMORY);
}

// Row 2 has its own worker, and so does row 7 when sharpening. Any other case, such as the
// iterative plan's row 3 or the masked denoiser's row 7, uses the worker that reads hdSplineRow
// from the context.
MP_SliceWorker tableMember(int splineRow, bool sharpen)
{
    if (splineRow == 2) return MP_MT_HDTableSliceRow2;
    // The masked sharpen driver has its own member; the other drivers read their row from the context.
    if (splineRow == 7 && sharpen) return MP_MT_HDTableSliceRow7;
    return MP_MT_HDTableSliceContextRow;
}

// K is the patch radius s.K: exactly 1 picks the K1 workers, and any other value picks the K2
// workers. full is true when the layer blend is in use.
MP_SliceWorker lumMember(bool sharpen, bool full, int K)
{
    if (K == 1)
        return sharpen ? (full ? MP_MT_HDLumSharpenFullSliceK1 : MP_MT_HDLumSharpenSliceK1)
                       : (full ? MP_MT_HDLumDeNoiseFullSliceK1 : MP_MT_HDLumDeNoiseSliceK1);
    return sharpen ? (full ? MP_MT_HDLumSharpenFullSliceK2 : MP_MT_HDLumSharpenSliceK2)
                   : (full ? MP_MT_HDLumDeNoiseFullSliceK2 : MP_MT_HDLumDeNoiseSliceK2);
}

MP_SliceWorker chromaMember(bool sharpen, bool full)
{
    return sharpen ? (full ? MP_MT_HDChromaSharpenFullSlice : MP_MT_HDChromaSharpenSlice)
                   : (full ? MP_MT_HDChromaDeNoiseFullSlice : MP_MT_HDChromaDeNoiseSlice);
}

// Row bands that grow pass by pass: band k (1-based) of pass j ends at min(height, trunc(k height / (cnt P) +
// (j / P) height)) and starts where the band before it ended; empty bands are not started. report(j, e) after
// each pass's wait, e the end computed for the pass's last band.
template <class Report>
void runGrowingBands(MP_SliceWorker worker, TaskFuncParams block, int height, int passes, int cnt, Report&& report)
{
    int previous = 0;
    for (int j = 0; j < passes; ++j) {
        const float passStart = (float(j) / float(passes)) * float(height);
        int last = 0;
        int index = 0;
        // Example: height 100, 2 passes, cnt 4. Pass 0 ends its bands at 12, 25, 37 and 50, and
        // pass 1 at 62, 75, 87 and 100, each band starting at the previous end.
        for (int k = 1; k <= cnt; ++k) {
            const float e = float(k) * float(height) / float(cnt * passes) + passStart;
            const int end = std::min(height, int(e));
            last = end;
            // With more bands than rows, several k truncate to the same end. Skipping them leaves
            // previous unchanged and keeps task indices dense from 0.
            if (end <= previous) continue;
            TaskFuncParams b = block;
            b.start = previous;
            b.end = end;
            b.index = index++;
            MP_MT_StartTask(worker, b);
            previous = end;
        }
        // The wait comes before the report, so progress counts only finished rows. It also
        // finishes one pass's rows before the next pass's bands start.
        MP_MT_WaitForTasks();
        report(j, last);
    }
}

// The luminance passes: pass j filters rows trunc((j / P) height) .. trunc(((j + 1) / P) height) with cnt
// tasks interleaving the columns; progress (j + 1) / P after each, also for an empty band.
void runLumPasses(MP_SliceWorker worker, TaskFuncParams block, int width, int height, int passes, int cnt)
{
    // Each of the cnt tasks gets the whole row range plus its own phase t, the task count and the
    // width, and interleaves columns by them. Example: height 10, 3 passes gives rows 0..3, 3..6
    // and 6..10.
    for (int j = 0; j < passes; ++j) {
        const int s = std::max(0, int((float(j) / float(passes)) * float(height)));
        const int e = std::min(height, int((float(j + 1) / float(passes)) * float(height)));
        if (e > s) {
            for (int t = 0; t < cnt; ++t) {
                TaskFuncParams b = block;
                b.spare1 = t;
                b.spare2 = width;
                b.count = cnt;
                b.start = s;
                b.end = e;
                b.index = t;
                MP_MT_StartTask(worker, b);
            }
            MP_MT_WaitForTasks();
        }
        // Progress is reported even for an empty band, so it still reaches 1 after the last pass.
        MP_FrameReport(float(j + 1) / float(passes));
    }
}

// Assigning a default context drops every pointer and value left by an earlier run before this
// run's sizes and settings go in. The noise width is h, the patch radius K and the search radius
// L.
MP_HDContext& freshContext(int width, int height, const MP_HDSettings& s, const DriverPlan& plan)
{
    MP_HDContext& c = MP_HDCtx;
    c = MP_HDContext{};
    c.width = width;
    c.height = height;
    c.hdPatchScale = 1.0f;
    c.hdNoiseWidth = s.h;
    c.hdSplineRow = plan.splineRow;
    c.hdPatchRadius = s.K;
    c.hdSearchRadius = s.L;
    c.hdGeometryRow = plan.geometryRow;
    return c;
}

// What both forms do once their buffers are there: the geometry sets, a fresh context with the plan's curve
// table, the float image of src by imageSlice, the layer method of the plan; dst as the output. *block receives
// the run's task block.
MP_HDContext& prepareRun(const DriverPlan& plan, const MP_HDSettings& s, int width, int height, unsigned short* src,
                         unsigned short* dst, float* image, MP_Params* params, MP_SliceWorker imageSlice,
                         TaskFuncParams* block)
{
    // Here the geometry sets are computed before the context is reset.
    MP_calcGeometrySets(width, height, plan.geometryRow, params);
    MP_HDContext& c = freshContext(width, height, s, plan);
    *block = MP_FrameBlock(&MP_HDBlock, &c, params);
    // Runs after freshContext has set hdSplineRow, which the context-row table worker reads.
    MP_FrameRunTablePass(tableMember(plan.splineRow, plan.sharpen), *block);
    c.sourcePixels = src;
    c.hdFloatImage = image;
    // sourcePixels and hdFloatImage must be set first: imageSlice reads src and fills the float
    // image the filter passes read.
    MP_FrameRunLuminancePass(imageSlice, *block, height);
    MP_FrameSetLayerBlend(&c, params, plan.comboRow);
    c.imagePixels = dst;
    return c;
}

int runChroma(const DriverPlan& plan, int width, int height, unsigned short* src, unsigned short* dst,
              MP_Params* params)
{
    const MP_HDSettings s = MP_HDDerive(params, plan.tables, kChromaNoiseFactor);
    // The float image takes 12 bytes per pixel from the scratch block obtained through
    // MP_GetBuffer; it is not freed here.
    float* image = reinterpret_cast<float*>(MP_GetBuffer(MP_FrameImageBytes(width, height, 12)));
    if (!image) {
        logFailure(plan.key, "no scratch block");
        return MP_OUTOFMEMORY;
    }
    TaskFuncParams block;
    const MP_HDContext& c = prepareRun(plan, s, width, height, src, dst, image, params, MP_MT_HDFloatSlice, &block);
    // The worker is chosen only after prepareRun, because MP_DetailUseBlend reads the layer blend
    // that prepareRun set.
    const MP_SliceWorker worker = chromaMember(plan.sharpen, MP_DetailUseBlend(c));
    const int threads = MP_FrameThreadCount();
    const int cnt = threads * MP_TasksPerThread;
    const int passes = MP_HDChromaPassCount(height, threads);
    runGrowingBands(worker, block, height, passes, cnt, [&](int j, int end) {
        // From quality 5 up every pass is reported; below that only passes 0, 4, 8 and so on. With
        // 10 passes that means after passes 0, 4 and 8.
        if (s.quality >= 5 || j % 4 == 0) MP_FrameReport(float(end) / float(height));
    });
    return MP_SUCCESS;
}

int runLuminance(const DriverPlan& plan, int width, int height, unsigned short* src, unsigned short* dst,
                 MP_Params* params)
{
    const MP_HDSettings s = MP_HDDerive(params, plan.tables, kLumNoiseFactor);
    // The luminance form needs 16 bytes per pixel from the same scratch block.
    float* image = reinterpret_cast<float*>(MP_GetBuffer(MP_FrameImageBytes(width, height, 16)));
    if (!image) {
        logFailure(plan.key, "no scratch block");
        return MP_OUTOFMEMORY;
    }
    const int threads = MP_FrameThreadCount();
    const int cnt = threads * MP_TasksPerThread;
    // Every task's search scratch up front: a task must never find itself without it halfway through a pass.
    Owned<float> search = allocate<float>(std::size_t(cnt) * MP_HDSearchScratchFloats(s.L) * sizeof(float));
    if (!search) {
        logFailure(plan.key, "no search scratch");
        return MP_OUTOFMEMORY;
    }
    TaskFuncParams block;
    MP_HDContext& c = prepareRun(plan, s, width, height, src, dst, image, params, MP_MT_HDFloatLumSlice, &block);
    const MP_SliceWorker worker = lumMember(plan.sharpen, MP_DetailUseBlend(c), s.K);
    c.hdSearchScratch = search.get();
    // Only the Wide and Free tables pass L into the pass count, multiplying the passes by max(1, L
    // / 8). For example, L = 20 doubles them.
    const bool wide = plan.tables == MP_HDTables::Wide || plan.tables == MP_HDTables::Free;
    runLumPasses(worker, block, width, height, MP_HDLumPassCount(width, height, threads, wide ? s.L : 0), cnt);
    // The scratch is freed when search goes out of scope, so the context must not keep pointing at
    // it.
    c.hdSearchScratch = nullptr;   // freed with this run
    return MP_SUCCESS;
}

int runMasked(const DriverPlan& plan, int width, int height, unsigned short* src, unsigned short* dst,
              int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    const MP_HDSettings s = MP_HDDerive(params, plan.tables, kLumNoiseFactor);
    const MP_HDMaskSettings m = MP_HDMaskDerive(params);
    const int threads = MP_FrameThreadCount();
    const int cnt = threads * MP_TasksPerThread;
    // Unlike the other forms, all three buffers come from MP_Malloc and are owned here. A null in
    // any of them returns before dst is touched.
    Owned<float> image = allocate<float>(MP_FrameImageBytes(width, height, 16));
    Owned<unsigned short> processed = allocate<unsigned short>(MP_FrameImageBytes(width, height, 6));
    Owned<float> search = allocate<float>(std::size_t(cnt) * MP_HDSearchScratchFloats(s.L) * sizeof(float));
    if (!image || !processed || !search) {
        logFailure(plan.key, "images not allocated");
        return MP_OUTOFMEMORY;
    }
    if (MP_calcGeometrySets(width, height, plan.geometryRow, params) != MP_SUCCESS) {
        logFailure(plan.key, "geometry sets not prepared");
        return MP_OUTOFMEMORY;
    }
    MP_HDContext& c = freshContext(width, height, s, plan);
    TaskFuncParams block = MP_FrameBlock(&MP_HDBlock, &c, params);
    MP_FrameRunTablePass(tableMember(plan.splineRow, plan.sharpen), block);
    c.sourcePixels = src;
    c.hdFloatImage = image.get();
    MP_FrameRunLuminancePass(MP_MT_HDFloatLumSlice, block, height);
    MP_FrameSetLayerBlend(&c, params, plan.comboRow);
    const MP_SliceWorker worker = lumMember(plan.sharpen, MP_DetailUseBlend(c), s.K);
    // The filtered luminance goes into processed, at 6 bytes per pixel, not into dst. dst is
    // written only by the mask blend below.
    c.imagePixels = processed.get();
    c.hdSearchScratch = search.get();
    // Passing 0 for the search radius means the masked form never gets the wide multiplier.
    runLumPasses(worker, block, width, height, MP_HDLumPassCount(width, height, threads, 0), cnt);
    c.hdSearchScratch = nullptr;
    c.hdFloatImage = nullptr;
    // The float image and search scratch are released before the mask planes are allocated, so
    // they are not held at the same time.
    search.reset();
    image.reset();

    const std::size_t planeBytes = MP_FrameImageBytes(width, height, 2);
    Owned<unsigned short> luminance = allocate<unsigned short>(planeBytes);
    Owned<unsigned short> detail = allocate<unsigned short>(planeBytes);
    // The colour map is allocated only for positive options, and its failure is not fatal. Only
    // the luminance and detail planes are checked.
    const int options = MP_UI_GetVariantOptions();
    Owned<unsigned short> map;
    if (options > 0) map = allocate<unsigned short>(MP_FrameImageBytes(width, height, 6));
    if (!luminance || !detail) {
        logFailure(plan.key, "masks not allocated");
        return MP_OUTOFMEMORY;
    }
    // The map weighs the luminance only when a power bit makes the colour map write it; without one (or
    // without the map) the record's weights hold, so no unwritten map is ever read.
    const bool useMap = map && (options & kPowerBits) != 0;
    if (useMap)
        MP_TMcalcColmap(MP_FrameSlider01(params->p[0][0]), src, map.get(), width, height, srcBytesPerPixel,
                        dstBytesPerPixel);
    c.sourcePixels = src;
    c.maskBuffer = luminance.get();
    c.secondImage = useMap ? map.get() : nullptr;
    // The block is rebuilt from the updated context before each later stage.
    block = MP_FrameBlock(&MP_HDBlock, &c, params);
    MP_FrameRunLuminancePass(MP_MT_LuminanceBlendSlice, block, height);

    // The detail mask is computed from the luminance plane into detail, using the details amount
    // and the signed lumAdd from MP_HDMaskDerive.
    MP_MT_CalcDetailMask(m.details, m.lumAdd, 1.0f, true, cnt, width, height, luminance.get(), detail.get(),
                         params);
    // Smoothing runs only for a radius of at least 0.001. The mask is normalised before the blur
    // and, like an unsmoothed mask, once more afterwards.
    if (m.smoothRadius >= 0.001f) {
        MP_MT_NormalizeMask(detail.get(), width, height, params);
        // An unblurred mask would give another picture: the run fails instead.
        if (MP_BlurMask(detail.get(), width, height, m.smoothRadius) != MP_SUCCESS) {
            logFailure(plan.key, "detail mask not blurred");
            return MP_OUTOFMEMORY;
        }
    }
    MP_MT_NormalizeMask(detail.get(), width, height, params);
    MP_MT_InvertMask(detail.get(), width, height, m.invert, params);

    c.sourcePixels = src;
    c.imagePixels = dst;
    c.hdProcessed = processed.get();
    c.valueBuffer = detail.get();
    c.hdMaskStrength = m.strength;
    block = MP_FrameBlock(&MP_HDBlock, &c, params);
    // The blend uses its own pass count and reports no progress. Example: height 1000 with 4
    // threads gives max(1, 1000 / 256) = 3 passes.
    const int blendPasses = std::max(1, height / (64 * threads));
    runGrowingBands(MP_MT_HDMaskBlendSlice, block, height, blendPasses, cnt, [](int, int) {});

    // overlay is row 6 mapped to 0..16384. Above 2, a curve-masked pass works on dst again, using
    // the luminance plane and the detail mask.
    if (m.overlay > 2) {
        c.blendStrength = m.overlay;
        c.geometryRow = plan.geometryRow;
        c.maskBuffer = luminance.get();
        c.valueBuffer = detail.get();
        c.imagePixels = dst;
        MP_FrameRunLuminancePass(MP_MT_CurveMaskedSlice, block, height);
    }
    // These point into buffers freed on return, so they are cleared from the global context.
    c.hdProcessed = nullptr;
    c.maskBuffer = nullptr;
    c.valueBuffer = nullptr;
    c.secondImage = nullptr;
    return MP_SUCCESS;
}

int run(const DriverPlan& plan, int width, int height, unsigned short* src, unsigned short* dst,
        int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    // Pointers are checked before sizes, so a null record gives MP_ZEROPOINTER even for an empty
    // image.
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;   // nothing allocated, nothing written
    switch (plan.form) {
    case Form::Chroma: return runChroma(plan, width, height, src, dst, params);
    case Form::Luminance: return runLuminance(plan, width, height, src, dst, params);
    case Form::Masked: return runMasked(plan, width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params);
    }
    // Reached only for a form value outside the three cases.
    return MP_SUCCESS;
}

// Each plan lists key, form, sharpen, table set, then the spline, layer-method and geometry rows.
// The iterative plan shifts them to 3, 4 and 5, and the masked plans to 7, 8 and 9.
const DriverPlan kDeNoiseHD{"MP_calcPixelDeNoiseHD", Form::Chroma, false, MP_HDTables::Standard, 2, 3, 4};
const DriverPlan kHDSharpen{"MP_calcPixelHDSharpen", Form::Chroma, true, MP_HDTables::Standard, 2, 3, 4};
const DriverPlan kDeNoiseLumHD{"MP_calcPixelDeNoiseLumHD", Form::Luminance, false, MP_HDTables::Standard, 2, 3, 4};
const DriverPlan kHDLumSharpen{"MP_calcPixelHDLumSharpen", Form::Luminance, true, MP_HDTables::Standard, 2, 3, 4};
const DriverPlan kDeNoiseLumIterHD{"MP_calcPixelDeNoiseLumIterHD", Form::Luminance, false, MP_HDTables::Iter, 3, 4,
                                   5};
const DriverPlan kDeNoiseLumUHD{"MP_calcPixelDeNoiseLumUHD", Form::Luminance, false, MP_HDTables::Wide, 2, 3, 4};
const DriverPlan kUHDLumSharpen{"MP_calcPixelUHDLumSharpen", Form::Luminance, true, MP_HDTables::Wide, 2, 3, 4};
const DriverPlan kDeNoiseLumU2HD{"MP_calcPixelDeNoiseLumU2HD", Form::Luminance, false, MP_HDTables::Free, 2, 3, 4};
const DriverPlan kU2HDLumSharpen{"MP_calcPixelU2HDLumSharpen", Form::Luminance, true, MP_HDTables::Free, 2, 3, 4};
const DriverPlan kMaskDeNoiseLumHD{"MP_calcPixelMaskDeNoiseLumHD", Form::Masked, false, MP_HDTables::Standard, 7, 8,
                                   9};
const DriverPlan kMaskHDLumSharpen{"MP_calcPixelMaskHDLumSharpen", Form::Masked, true, MP_HDTables::Standard, 7, 8,
                                   9};

}   // namespace

// Row 2 gives the detail amount, and row 3 the smoothing radius scaled by 50 and the preview
// scale.
MP_HDMaskSettings MP_HDMaskDerive(const MP_Params* params)
{
    MP_HDMaskSettings m{};
    m.details = params->p[2][0];
    m.smoothRadius = params->p[3][0] * 50.0f * params->previewscalingfactor;
    const float t = params->p[4][0] - 0.5f;
    const float q = 2.0f * std::fabs(t);
    // Signed square around the middle of row 4: p = 0.75 gives t = 0.25, q = 0.5 and lumAdd 0.25;
    // p = 0.25 gives -0.25; p = 0.5 gives 0.
    m.lumAdd = t > 0.0f ? q * q : (t < 0.0f ? -(q * q) : 0.0f);
    const float inv = params->p[5][0] + 0.4f;
    // Inversion is on once row 5 reaches 0.6, because 0.6 + 0.4 = 1.
    m.invert = inv >= 1.0f ? 1 : 0;
    const float overlay = MP_FrameSlider01(params->p[6][0]) * 16384.0f;
    m.overlay = int(overlay);
    // Row 0 limited to 0..1 keeps f at most 1.75, so k F m of the blend stays inside 32 bits.
    m.strength = 1.0f + 0.75f * MP_FrameSlider01(params->p[0][0]);
    return m;
}

// One pass per 64 threads' worth of the image's geometric side. Example: 4000 x 3000 with 8
// threads gives sqrt(12e6) ≈ 3464 / 512 = 6.77, truncated to 6 passes, or 12 with wideL = 20. A
// thread count below 1 counts as 1.
int MP_HDLumPassCount(int width, int height, int threads, int wideL)
{
    const double root = std::sqrt(double(width) * double(height));
    int passes = std::max(1, int(root / double(64 * std::max(threads, 1))));
    if (wideL > 0) passes *= std::max(1, wideL / 8);
    return passes;
}

// Example: height 3000 with 8 threads gives 3000 / 128 = 23 passes. Small images still get 1.
int MP_HDChromaPassCount(int height, int threads)
{
    return std::max(1, height / (16 * std::max(threads, 1)));
}

// Each entry point only forwards its arguments with its own constant plan.
int MP_MT_calcPixelDeNoiseHD(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                             MP_Params* params)
{
    return run(kDeNoiseHD, w, h, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelHDSharpen(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                             MP_Params* params)
{
    return run(kHDSharpen, w, h, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelDeNoiseLumHD(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                                MP_Params* params)
{
    return run(kDeNoiseLumHD, w, h, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelHDLumSharpen(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                                MP_Params* params)
{
    return run(kHDLumSharpen, w, h, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelDeNoiseLumIterHD(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                                    MP_Params* params)
{
    return run(kDeNoiseLumIterHD, w, h, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelDeNoiseLumUHD(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                                 MP_Params* params)
{
    return run(kDeNoiseLumUHD, w, h, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelUHDLumSharpen(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                                 MP_Params* params)
{
    return run(kUHDLumSharpen, w, h, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelDeNoiseLumU2HD(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                                  MP_Params* params)
{
    return run(kDeNoiseLumU2HD, w, h, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelU2HDLumSharpen(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                                  MP_Params* params)
{
    return run(kU2HDLumSharpen, w, h, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelMaskDeNoiseLumHD(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                                    MP_Params* params)
{
    return run(kMaskDeNoiseLumHD, w, h, src, dst, sbpp, dbpp, params);
}

int MP_MT_calcPixelMaskHDLumSharpen(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                                    MP_Params* params)
{
    return run(kMaskHDLumSharpen, w, h, src, dst, sbpp, dbpp, params);
}

bool MP_RegisterHDDeNoiseDrivers()
{
    // Every registration is attempted even after one fails, because ok stands to the right of &&.
    // The result is false if any of the eleven failed.
    bool ok = MP_RegisterDriver("MP_calcPixelDeNoiseHD", MP_MT_calcPixelDeNoiseHD);
    ok = MP_RegisterDriver("MP_calcPixelHDSharpen", MP_MT_calcPixelHDSharpen) && ok;
    ok = MP_RegisterDriver("MP_calcPixelDeNoiseLumHD", MP_MT_calcPixelDeNoiseLumHD) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHDLumSharpen", MP_MT_calcPixelHDLumSharpen) && ok;
    ok = MP_RegisterDriver("MP_calcPixelDeNoiseLumIterHD", MP_MT_calcPixelDeNoiseLumIterHD) && ok;
    ok = MP_RegisterDriver("MP_calcPixelDeNoiseLumUHD", MP_MT_calcPixelDeNoiseLumUHD) && ok;
    ok = MP_RegisterDriver("MP_calcPixelUHDLumSharpen", MP_MT_calcPixelUHDLumSharpen) && ok;
    ok = MP_RegisterDriver("MP_calcPixelDeNoiseLumU2HD", MP_MT_calcPixelDeNoiseLumU2HD) && ok;
    ok = MP_RegisterDriver("MP_calcPixelU2HDLumSharpen", MP_MT_calcPixelU2HDLumSharpen) && ok;
    ok = MP_RegisterDriver("MP_calcPixelMaskDeNoiseLumHD", MP_MT_calcPixelMaskDeNoiseLumHD) && ok;
    ok = MP_RegisterDriver("MP_calcPixelMaskHDLumSharpen", MP_MT_calcPixelMaskHDLumSharpen) && ok;
    return ok;
}
