#include "freeimage_bridge.h"

#include "common/log.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

struct BridgeContext : MP_WorkContext {
    FIBITMAP* bitmap;
    BYTE* bits;               // bitmap row 0, for the members that walk the pitch
    int pitch;
    int bytesPerPixel;        // 24/32-bit load
    unsigned short* rgb48Out;
    const unsigned short* rgb48In;
    const float* floatIn;
    float minimum;            // float load
    float range;
    float exponent;
    float gamma;              // saves
};
BridgeContext g_bridgeContext;

// True when the bitmap is what a member expects and has the caller's size.
bool bitmapMatches(FIBITMAP* bitmap, FREE_IMAGE_TYPE type, unsigned bpp, int width, int height)
{
    return bitmap && width > 0 && height > 0 && FreeImage_GetImageType(bitmap) == type &&
           FreeImage_GetBPP(bitmap) == bpp && FreeImage_GetWidth(bitmap) == unsigned(width) &&
           FreeImage_GetHeight(bitmap) == unsigned(height);
}

BridgeContext& prepareContext(int width, int height, FIBITMAP* bitmap)
{
    BridgeContext& ctx = g_bridgeContext;
    ctx = BridgeContext{};
    ctx.width = width;
    ctx.height = height;
    ctx.bitmap = bitmap;
    ctx.bits = FreeImage_GetBits(bitmap);
    ctx.pitch = int(FreeImage_GetPitch(bitmap));
    return ctx;
}

// One pass of thread count x tasks-per-thread row bands, the band count of every member but the 48-bit load.
void runBands(MP_SliceWorker worker, BridgeContext& ctx)
{
    TaskFuncParams block{};
    block.context = &ctx;
    MP_MT_RunPlan(worker, block, MP_SimpleBandPlan(ctx.height, MP_UI_GetIdealThreadCount() * MP_TasksPerThread));
}

std::size_t rowSamples(const BridgeContext& ctx)
{
    return std::size_t(ctx.width) * 3;
}

// Bands over bitmap rows r: each into image row height - 1 - r.
void Bitmap48Slice(TaskFuncParams t)
{
    const auto* ctx = static_cast<const BridgeContext*>(t.context);
    const std::size_t bytes = rowSamples(*ctx) * sizeof(unsigned short);
    for (int r = t.start; r < t.end; ++r)
        std::memcpy(ctx->rgb48Out + std::size_t(ctx->height - 1 - r) * rowSamples(*ctx),
                    ctx->bits + std::size_t(r) * std::size_t(ctx->pitch), bytes);
}

// Bands over image rows r: each from scan line height - 1 - r.
void Bitmap24Slice(TaskFuncParams t)
{
    const auto* ctx = static_cast<const BridgeContext*>(t.context);
    const int step = ctx->bytesPerPixel;
    for (int r = t.start; r < t.end; ++r) {
        const BYTE* in = FreeImage_GetScanLine(ctx->bitmap, ctx->height - 1 - r);
        unsigned short* out = ctx->rgb48Out + std::size_t(r) * rowSamples(*ctx);
        for (int x = 0; x < ctx->width; ++x, in += step, out += 3) {
            out[0] = static_cast<unsigned short>(in[FI_RGBA_RED] << 8);
            out[1] = static_cast<unsigned short>(in[FI_RGBA_GREEN] << 8);
            out[2] = static_cast<unsigned short>(in[FI_RGBA_BLUE] << 8);
        }
    }
}

// Bands over bitmap rows r: each into image row height - 1 - r.
void BitmapFloatSlice(TaskFuncParams t)
{
    const auto* ctx = static_cast<const BridgeContext*>(t.context);
    for (int r = t.start; r < t.end; ++r) {
        const auto* in = reinterpret_cast<const float*>(ctx->bits + std::size_t(r) * std::size_t(ctx->pitch));
        unsigned short* out = ctx->rgb48Out + std::size_t(ctx->height - 1 - r) * rowSamples(*ctx);
        for (std::size_t i = 0; i < rowSamples(*ctx); ++i)
            out[i] = MP_FloatToUShort(MP_pow((in[i] - ctx->minimum) / ctx->range, ctx->exponent));
    }
}

// Bands over scan lines r: each from image row height - 1 - r.
void Rgb48ToFloatSlice(TaskFuncParams t)
{
    const auto* ctx = static_cast<const BridgeContext*>(t.context);
    const float q = 1.0f / 65535.0f;
    for (int r = t.start; r < t.end; ++r) {
        auto* out = reinterpret_cast<float*>(FreeImage_GetScanLine(ctx->bitmap, r));
        const unsigned short* in = ctx->rgb48In + std::size_t(ctx->height - 1 - r) * rowSamples(*ctx);
        for (std::size_t i = 0; i < rowSamples(*ctx); ++i)
            out[i] = MP_pow(static_cast<float>(in[i]) * q, ctx->gamma);
    }
}

void FloatToFloatSlice(TaskFuncParams t)
{
    const auto* ctx = static_cast<const BridgeContext*>(t.context);
    for (int r = t.start; r < t.end; ++r) {
        auto* out = reinterpret_cast<float*>(FreeImage_GetScanLine(ctx->bitmap, r));
        const float* in = ctx->floatIn + std::size_t(ctx->height - 1 - r) * rowSamples(*ctx);
        for (std::size_t i = 0; i < rowSamples(*ctx); ++i)
            out[i] = MP_pow(in[i], ctx->gamma);
    }
}

} // namespace

void MP_MT_FIBitmap48ToRGB48(int width, int height, FIBITMAP* bitmap, int pitch, unsigned short* destination)
{
    if (!destination || !bitmapMatches(bitmap, FIT_RGB16, 48, width, height)) return;
    if (pitch != int(FreeImage_GetPitch(bitmap))) return;   // another pitch would read past the bitmap
    BridgeContext& ctx = prepareContext(width, height, bitmap);
    ctx.rgb48Out = destination;
    TaskFuncParams block{};
    block.context = &ctx;
    MP_MT_RunSimplePass(Bitmap48Slice, block, height);   // thread-count bands
}

void MP_MT_FIBitmap24ToRGB48(int width, int height, FIBITMAP* bitmap, int /*pitch*/, unsigned short* destination)
{
    if (!destination || !bitmap) return;
    const unsigned bpp = FreeImage_GetBPP(bitmap);
    if (bpp != 24 && bpp != 32) return;
    if (!bitmapMatches(bitmap, FIT_BITMAP, bpp, width, height)) return;
    BridgeContext& ctx = prepareContext(width, height, bitmap);
    ctx.rgb48Out = destination;
    // 24- and 32-bit bitmaps share the path: only the step between pixels differs.
    ctx.bytesPerPixel = int(FreeImage_GetLine(bitmap) / FreeImage_GetWidth(bitmap));
    runBands(Bitmap24Slice, ctx);
}

void MP_FIBitmapFloatToRGB48(int width, int height, FIBITMAP* bitmap, int pitch, unsigned short* destination)
{
    if (!destination || !bitmapMatches(bitmap, FIT_RGBF, 96, width, height)) return;
    if (pitch != int(FreeImage_GetPitch(bitmap))) return;
    BridgeContext& ctx = prepareContext(width, height, bitmap);
    ctx.rgb48Out = destination;

    // Negative samples carry no light; NaN and infinities (broken files) are treated alike, or one
    // infinite maximum would flatten the whole image and a NaN would reach the integer conversion.
    float minimum = 1e8f, maximum = 0.0f;
    const std::size_t samples = rowSamples(ctx);
    for (int r = 0; r < height; ++r) {
        auto* row = reinterpret_cast<float*>(ctx.bits + std::size_t(r) * std::size_t(pitch));
        for (std::size_t i = 0; i < samples; ++i) {
            if (!(row[i] >= 0.0f) || std::isinf(row[i])) row[i] = 0.0f;
            minimum = MP_fmin(minimum, row[i]);
            maximum = MP_fmax(maximum, row[i]);
        }
    }
    if (!(maximum > minimum)) maximum = minimum + 0.001f;
    const float range = maximum - minimum;
    // Wide ranges are compressed harder: the exponent's divisor grows with the range's double logarithm.
    const float add = range > 1.0f ? MP_log(MP_log(range) + 1.0f) : 0.0f;
    LogPrintf("Min: %f | Max: %f -> add: %f\r\n", double(minimum), double(maximum), double(add));

    ctx.minimum = minimum;
    ctx.range = range;
    ctx.exponent = 1.0f / (MP_UI_GetGamma() + add);
    runBands(BitmapFloatSlice, ctx);
}

void MP_MT_RGB48ToFIBitmapFloat(int width, int height, FIBITMAP* bitmap, const unsigned short* source)
{
    if (!source || !bitmapMatches(bitmap, FIT_RGBF, 96, width, height)) return;
    BridgeContext& ctx = prepareContext(width, height, bitmap);
    ctx.rgb48In = source;
    ctx.gamma = MP_UI_GetGamma();
    runBands(Rgb48ToFloatSlice, ctx);
}

void MP_MT_FloatToFIBitmapFloat(int width, int height, FIBITMAP* bitmap, const float* source)
{
    if (!source || !bitmapMatches(bitmap, FIT_RGBF, 96, width, height)) return;
    BridgeContext& ctx = prepareContext(width, height, bitmap);
    ctx.floatIn = source;
    ctx.gamma = MP_UI_GetGamma();
    runBands(FloatToFloatSlice, ctx);
}
