/*
 * Five gradation drivers share one path. gradationDriver rejects null images or records and
 * squares the log forms' curve rows in the caller's record. runGradation then takes the gain
 * table(s) from the scratch buffer, optionally allocates and writes a colour-map weight image,
 * fills MP_NeighbourhoodCtx and builds the tables, either in a parallel table pass or, for
 * AdjustLuminance, on the driver's thread. Only then does it run the band passes with a plain or
 * blending worker. Workers find the tables through t.fptr1 and the images through the context, so
 * the tables must be complete before the first band pass.
 */
#include "gradation.h"

#include "colour_map.h"
#include "common/log.h"
#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "spline_warp.h"

#include <cstddef>

namespace {

constexpr int kPowerBits = 0xF00;            // option-word bits that make the colour map write weights
constexpr float kInv65535 = 1.0f / 65535.0f; // the normalisation factor held as a float
constexpr float kInv32767 = 1.0f / 32767.0f; // colour-map weights: 32767 stands for 1
// 65,536 floats of 4 bytes: 262,144 bytes for one table, three times that for the colour forms.
constexpr std::size_t kGainTableBytes = 65536 * sizeof(float);

// A weight image the driver owns for the length of one run.
struct OwnedImage {
    unsigned short* data = nullptr;
    // Runs on every return path of runGradation, so the early MP_OUTOFMEMORY returns after the
    // allocation release the weight image too.
    ~OwnedImage() { MP_Free(data); }
};

// Luminance on the 16-bit scale to a table index. Weights summing above 1 (or negative) would otherwise
// reach past the table or wrap through the low 16 bits; NaN reads entry 0.
inline int tableIndex(float lum)
{
    // Written as selects so the compiler emits maxss/minss (a NaN falls to 0) rather than branches.
    const float low = lum > 0.0f ? lum : 0.0f;
    // Out-of-range values are clamped, then truncated: 70000 gives 65535, -5 gives 0, and 32767.9
    // gives 32767.
    return static_cast<int>(low < 65535.0f ? low : 65535.0f);
}

bool colourMapWanted()
{
    const int options = MP_UI_GetVariantOptions();
    // Requiring a positive word keeps a negative one out, even though its two's-complement bits
    // overlap 0xF00: -1 gives false, 0x100 gives true, 0x0FF gives false.
    return options > 0 && (options & kPowerBits) != 0;
}

// The curve of six points in `row`: x at even, y at odd entries.
void splineRowIntoTable(const MP_Params* p, int row, int start, int end, float* table)
{
    const float* r = p->p[row];
    // Six points from twelve values: the x arguments come first (r[0], r[2] .. r[10]), then the y
    // arguments (r[1] .. r[11]).
    MP_calcSplineTable(start, end, table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7], r[9], r[11]);
}

// Luminance of a pixel with the record's float weights, or the colour map's weights at that pixel.
struct Luminance {
    float wr, wg, wb;
    // Three samples per pixel, read at the same index i as the image, so the map must have the
    // image's layout.
    const unsigned short* map;   // null: the record's weights
    float at(std::size_t i, float r, float g, float b) const
    {
        if (map) {
            // A map value of 16384 gives a weight of about 0.5.
            const float mr = float(map[i]) * kInv32767;
            const float mg = float(map[i + 1]) * kInv32767;
            const float mb = float(map[i + 2]) * kInv32767;
            return r * mr + g * mg + b * mb;
        }
        // The weights act on whatever scale the caller passes: 16-bit values in the plain 16-bit
        // workers, 0..1 values in the others, which scale the result by 65535 before indexing.
        return wr * r + wg * g + wb * b;
    }
};

Luminance luminanceOf(const MP_FrameContext& c, const MP_Params* p)
{
    return {p->lumr, p->lumg, p->lumb, c.secondImage};
}

// One channel times its gain on the 16-bit scale, limited to full scale and truncated.
inline unsigned short gained16(unsigned short v, float gain)
{
    // Gains are finite and not negative (a curve clamped to 0..1 divided by x > 0), so the product is too.
    const float out = float(v) * gain;
    // With v = 40000, a gain of 2 gives 80000, which is clamped to 65535; a gain of 0.5 gives
    // 20000.
    return static_cast<unsigned short>(out < 65535.0f ? out : 65535.0f);
}

inline float gainedUnit(float v, float gain)
{
    const float out = v * gain;
    // Only the upper bound is clamped here.
    return out > 1.0f ? 1.0f : out;
}

struct GradationRun {
    int comboRow;
    int geometryRow;
    bool colour;                    // three tables from rows 0..2
    // Optional allocates only when the option word is positive and tolerates failure. Required
    // fails the run with MP_OUTOFMEMORY when the allocation fails. None never allocates.
    enum class Weights { Optional, Required, None } weights;
    bool adjustLuminance;           // ten-node curve on the driver's thread, normalised plain worker
};

void logFailure(const char* key, const char* what)
{
    // Produces "key: what (code)", where code is the MP_OUTOFMEMORY value.
    LogPrintf("%s: %s (%d)\n", key, what, int(MP_OUTOFMEMORY));
}

// The ten-node natural spline of AdjustLuminance, divided into gains. False when the spline could not be
// built (its work block); the table then holds nothing usable.
bool buildAdjustLuminanceTable(const MP_Params* p, float* table)
{
    float xs[10], ys[10];
    // The nodes are evenly spaced: x = 0, 1/9, 2/9, .. 1.
    for (int k = 0; k < 10; ++k) xs[k] = float(k) / 9.0f;
    ys[0] = 0.0f;
    // Slider k sets the node at (k+1)/9; the end nodes stay fixed at (0, 0) and (1, 1).
    for (int k = 0; k < 8; ++k) ys[k + 1] = p->p[k][0];
    ys[9] = 1.0f;
    if (!MP_CalcNaturalSplineTable(0.0f, 1.0f, 65535, table, 10, xs, ys))
        return false;
    table[0] = 0.0f;
    // Entry 0 is set to 0 to avoid dividing by zero. For example, at i = 32768 (x ≈ 0.5) a curve
    // value of 0.6 becomes a gain of about 1.2.
    for (int i = 1; i < 65536; ++i) table[i] = table[i] / (float(i) * kInv65535);
    return true;
}

int runGradation(const char* key, const GradationRun& run, int width, int height, unsigned short* src,
                 unsigned short* dst, int srcBpp, int dstBpp, MP_Params* params)
{
    // Returns before touching the scratch buffer or allocating anything.
    if (width < 1 || height < 1)
        return MP_SUCCESS;

    // Tables first: without them nothing runs.
    float* table = reinterpret_cast<float*>(MP_GetBuffer(run.colour ? 3 * kGainTableBytes : kGainTableBytes));
    if (!table) {
        logFailure(key, "no gain table");
        return MP_OUTOFMEMORY;
    }
    OwnedImage weight;
    const int options = MP_UI_GetVariantOptions();
    if (run.weights == GradationRun::Weights::Required ||
        (run.weights == GradationRun::Weights::Optional && options > 0)) {
        weight.data = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 6)));
        // An Optional run that fails to allocate continues with a null image, so useWeights turns
        // false below.
        if (!weight.data && run.weights == GradationRun::Weights::Required) {
            logFailure(key, "no weight image");
            return MP_OUTOFMEMORY;
        }
    }
    // A Required run with no power bit set still allocates, but keeps the record's weights.
    const bool useWeights = weight.data != nullptr && colourMapWanted();
    if (useWeights)
        MP_TMcalcColmap(0.25f, src, weight.data, width, height, srcBpp, dstBpp);
    MP_calcGeometrySets(width, height, run.geometryRow, params);

    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.imagePixels = dst;
    c.secondImage = useWeights ? weight.data : nullptr;
    c.geometryRow = run.geometryRow;
    // The return value chooses between the blending and the plain worker below.
    const bool blended = MP_FrameSetLayerBlend(&c, params, run.comboRow);
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // Set after MP_FrameBlock so that both the table pass and the band workers receive the table.
    block.fptr1 = table;

    MP_SliceWorker worker;
    if (run.colour) {
        // The three tables lie back to back, so the block needs 3 x 65,536 floats.
        MP_FrameRunTablePass(MP_MT_ColorGradationTablesSlice, block);
        worker = blended ? MP_MT_ColorGradationBlendSlice : MP_MT_ColorGradationSlice;
    } else if (run.adjustLuminance) {
        // Failing here leaves dst untouched, because no band pass has run yet.
        if (!buildAdjustLuminanceTable(params, table)) {
            logFailure(key, "no curve");
            return MP_OUTOFMEMORY;
        }
        // The blended form reuses the gradation blend worker, which indexes by the normalised
        // luminance times 65535 just as the plain AdjustLuminance worker does.
        worker = blended ? MP_MT_GradationGainBlendSlice : MP_MT_AdjustLuminanceSlice;
    } else {
        MP_FrameRunTablePass(MP_MT_GradationGainTableSlice, block);
        worker = blended ? MP_MT_GradationGainBlendSlice : MP_MT_GradationGainSlice;
    }
    // All table work is finished before this call; every band reads the complete tables.
    MP_FrameRunBandPasses(worker, block, height, MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

bool validCall(const unsigned short* src, const unsigned short* dst, const MP_Params* params)
{
    return src && dst && params;
}

void squareRows(MP_Params* params, int rows)
{
    // Squared in place, so repeated calls compound: 0.5 becomes 0.25, then 0.0625.
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < 12; ++i) params->p[r][i] = params->p[r][i] * params->p[r][i];
}

// A gradation driver: the null checks, then the first `squared` rows of the caller's record squared in place
// (the logarithmic forms, before anything else: callers rely on finding the squares there afterwards), then the
// run.
int gradationDriver(const char* key, const GradationRun& run, int squared, int width, int height, unsigned short* src,
                    unsigned short* dst, int srcBpp, int dstBpp, MP_Params* params)
{
    // Checked before squaring, so a rejected call leaves the record unchanged.
    if (!validCall(src, dst, params))
        return MP_ZEROPOINTER;
    squareRows(params, squared);
    return runGradation(key, run, width, height, src, dst, srcBpp, dstBpp, params);
}

}   // namespace

void MP_MT_GradationGainTableSlice(TaskFuncParams t)
{
    float* table = t.fptr1;
    splineRowIntoTable(t.params, 0, t.start, t.end, table);
    for (int i = t.start; i < t.end; ++i)
        table[i] = i == 0 ? 0.0f : table[i] / (float(i) * kInv65535);
}

void MP_MT_ColorGradationTablesSlice(TaskFuncParams t)
{
    float* red = t.fptr1;
    float* green = red + 65536;
    float* blue = green + 65536;
    splineRowIntoTable(t.params, 0, t.start, t.end, red);
    splineRowIntoTable(t.params, 1, t.start, t.end, green);
    splineRowIntoTable(t.params, 2, t.start, t.end, blue);
    for (int i = t.start; i < t.end; ++i) {
        if (i == 0) {
            // Zeroing entry 0 keeps a black pixel black and avoids 1/0.
            red[0] = green[0] = blue[0] = 0.0f;
            continue;
        }
        // The reciprocal is computed once per entry and used for all three channels. For example,
        // i = 65535 gives 1 and i = 1 gives 65535. Multiplying by this rounded reciprocal can
        // differ in the last bit from the division the single-table slice does.
        const float r = 1.0f / (float(i) * kInv65535);
        red[i] *= r;
        green[i] *= r;
        blue[i] *= r;
    }
}

namespace {

// pixel(i, x, y) for every pixel of the slice's rows, i its first sample.
template <class Pixel>
inline __attribute__((always_inline)) void forPixels(const MP_NeighbourhoodContext& c, const TaskFuncParams& t,
                                                     Pixel&& pixel)
{
    for (int y = t.start; y < t.end; ++y) {
        // The row offset is computed in size_t so that width x height x 3 cannot overflow int on
        // large images.
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) pixel(row + std::size_t(x) * 3, x, y);
    }
}

}   // namespace

void MP_MT_GradationGainSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const float* table = t.fptr1;
    const Luminance lum = luminanceOf(c, t.params);
    forPixels(c, t, [&](std::size_t i, int, int) {
        const unsigned short* s = c.sourcePixels + i;
        unsigned short* d = c.imagePixels + i;
        const unsigned short r = s[0], g = s[1], b = s[2];
        // The index is on the 16-bit scale without any rescaling. With r = g = b = 30000 and
        // weights summing to 1, the luminance is 30000, so the pixel reads entry 30000.
        const float gain = table[tableIndex(lum.at(i, float(r), float(g), float(b)))];
        d[0] = gained16(r, gain);
        d[1] = gained16(g, gain);
        d[2] = gained16(b, gain);
    });
}

void MP_MT_GradationGainBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const float* table = t.fptr1;
    const Luminance lum = luminanceOf(c, t.params);
    forPixels(c, t, [&](std::size_t i, int x, int y) {
        MP_FrameBlendPixel(c, t.params, c.geometryRow, x, y, c.sourcePixels + i, c.imagePixels + i,
                           [&](MP_Color3f v) {
                               // Here v is normalised, so the luminance is scaled by 65535 to
                               // reach a table index, and the result is clamped at 1 instead of
                               // 65535.
                               const float gain = table[tableIndex(lum.at(i, v.r, v.g, v.b) * 65535.0f)];
                               return MP_Color3f{gainedUnit(v.r, gain), gainedUnit(v.g, gain),
                                                 gainedUnit(v.b, gain)};
                           });
    });
}

void MP_MT_AdjustLuminanceSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const float* table = t.fptr1;
    const Luminance lum = luminanceOf(c, t.params);
    forPixels(c, t, [&](std::size_t i, int, int) {
        const unsigned short* s = c.sourcePixels + i;
        unsigned short* d = c.imagePixels + i;
        // Works on normalised values and converts back to 16 bits only after the clamp at 1.
        const float r = MP_UShortToFloat(s[0]), g = MP_UShortToFloat(s[1]), b = MP_UShortToFloat(s[2]);
        const float gain = table[tableIndex(lum.at(i, r, g, b) * 65535.0f)];
        d[0] = MP_FloatToUShort(gainedUnit(r, gain));
        d[1] = MP_FloatToUShort(gainedUnit(g, gain));
        d[2] = MP_FloatToUShort(gainedUnit(b, gain));
    });
}

// Ignores secondImage and always uses the record's weights, which matches the None weight policy
// of the colour drivers.
void MP_MT_ColorGradationSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const float* red = t.fptr1;
    const float* green = red + 65536;
    const float* blue = green + 65536;
    const MP_Params* p = t.params;
    forPixels(c, t, [&](std::size_t i, int, int) {
        const unsigned short* s = c.sourcePixels + i;
        unsigned short* d = c.imagePixels + i;
        const unsigned short r = s[0], g = s[1], b = s[2];
        // A single index, from the pixel's luminance, selects the entry in all three channel
        // tables.
        const int k = tableIndex(p->lumr * float(r) + p->lumg * float(g) + p->lumb * float(b));
        d[0] = gained16(r, red[k]);
        d[1] = gained16(g, green[k]);
        d[2] = gained16(b, blue[k]);
    });
}

void MP_MT_ColorGradationBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const float* red = t.fptr1;
    const float* green = red + 65536;
    const float* blue = green + 65536;
    const MP_Params* p = t.params;
    forPixels(c, t, [&](std::size_t i, int x, int y) {
        MP_FrameBlendPixel(c, p, c.geometryRow, x, y, c.sourcePixels + i, c.imagePixels + i, [&](MP_Color3f v) {
            const int k = tableIndex((p->lumr * v.r + p->lumg * v.g + p->lumb * v.b) * 65535.0f);
            return MP_Color3f{gainedUnit(v.r, red[k]), gainedUnit(v.g, green[k]), gainedUnit(v.b, blue[k])};
        });
    });
}

int MP_MT_calcPixelGradationLagrange(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    // Layer row 1, geometry row 2, one table, optional weights, no rows squared.
    const GradationRun run{1, 2, false, GradationRun::Weights::Optional, false};
    return gradationDriver("MP_calcPixelGradationLagrange", run, 0, width, height, src, dst, srcBytesPerPixel,
                           dstBytesPerPixel, params);
}

int MP_MT_calcPixelLogGradationLagrange(int width, int height, unsigned short* src, unsigned short* dst,
                                        int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    // Same rows, but the weight image is required and row 0 is squared first.
    const GradationRun run{1, 2, false, GradationRun::Weights::Required, false};
    return gradationDriver("MP_calcPixelLogGradationLagrange", run, 1, width, height, src, dst, srcBytesPerPixel,
                           dstBytesPerPixel, params);
}

int MP_MT_calcPixelAdjustLuminance(int width, int height, unsigned short* src, unsigned short* dst,
                                   int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    // Layer row 8, geometry row 9; the table is built by buildAdjustLuminanceTable instead of a
    // table pass.
    const GradationRun run{8, 9, false, GradationRun::Weights::Required, true};
    return gradationDriver("MP_calcPixelAdjustLuminance", run, 0, width, height, src, dst, srcBytesPerPixel,
                           dstBytesPerPixel, params);
}

int MP_MT_calcPixelColorGradation(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    const GradationRun run{3, 4, true, GradationRun::Weights::None, false};
    return gradationDriver("MP_calcPixelColorGradation", run, 0, width, height, src, dst, srcBytesPerPixel,
                           dstBytesPerPixel, params);
}

int MP_MT_calcPixelLogColorGradation(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    // Squares rows 0..2, one for each channel curve.
    const GradationRun run{3, 4, true, GradationRun::Weights::None, false};
    return gradationDriver("MP_calcPixelLogColorGradation", run, 3, width, height, src, dst, srcBytesPerPixel,
                           dstBytesPerPixel, params);
}

bool MP_RegisterGradationDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelGradationLagrange", MP_MT_calcPixelGradationLagrange);
    // The registration is evaluated before && ok, so every key is still attempted after an earlier
    // one fails.
    ok = MP_RegisterDriver("MP_calcPixelLogGradationLagrange", MP_MT_calcPixelLogGradationLagrange) && ok;
    ok = MP_RegisterDriver("MP_calcPixelAdjustLuminance", MP_MT_calcPixelAdjustLuminance) && ok;
    ok = MP_RegisterDriver("MP_calcPixelColorGradation", MP_MT_calcPixelColorGradation) && ok;
    ok = MP_RegisterDriver("MP_calcPixelLogColorGradation", MP_MT_calcPixelLogColorGradation) && ok;
    return ok;
}
