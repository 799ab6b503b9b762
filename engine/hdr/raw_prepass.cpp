/*
 * Prepares a decoded camera image with two drivers. Each driver fills MP_HdrCtx, runs worker tasks
 * over bands of rows into a scratch buffer, and copies the scratch to the destination at the end.
 * The combined pre-pass smooths luminance over a 3 x 3 window, applies a dark-area step, scales
 * each channel by a white value and applies two 3 x 3 matrices. The geometry driver derives its
 * values once, may search for the smallest zoom that keeps the frame filled, then maps every
 * output pixel through MP_RAWGeometryMapPoint and samples the source bilinearly.
 */
#include "raw_prepass.h"

#include "dispatch.h"
#include "driver_frame.h"
#include "hdr_context.h"
#include "log.h"
#include "mp_math.h"
#include "mp_params.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "sampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Rows come from development settings and project files: a value that is no finite number means "unchanged".
float finiteOr(float v, float neutral) { return std::isfinite(v) ? v : neutral; }

// A luminance weight as the integer windows use it: 0..1, so three 14-bit products of 16-bit channels stay
// within 32 unsigned bits and the float weights give a finite luminance.
float unitWeight(float w) { return w > 0.0f ? (w < 1.0f ? w : 1.0f) : 0.0f; }

// Transcendentals evaluated in double and rounded once, as the engine's MP_log and MP_sqrt are.
float atan2f1(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
float sinf1(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float cosf1(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }

// The thread count the geometry plans with: at most one band per result slot.
int geometryThreads() { return std::min(MP_FrameThreadCount(), MP_RAW_GEOMETRY_SLOTS); }

} // namespace

// ---- Combined pre-pass -------------------------------------------------------------------------------------

void MP_MT_CombinedPrePassSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = *static_cast<const MP_HdrContext*>(t.context);
    const MP_Params& p = *t.params;
    const int width = c.width, height = c.height;
    const bool panorama = c.panorama != 0;
    // Each weight is held in 0..1 before use, so a record weight of 1.4 counts as 1 and a negative
    // one counts as 0.
    const float lr = unitWeight(p.lumr), lg = unitWeight(p.lumg), lb = unitWeight(p.lumb);
    // 16383, not 16384: the weights of a grey pixel sum to one level below the channel.
    const unsigned wR = static_cast<unsigned>(lr * 16383.0f);
    const unsigned wG = static_cast<unsigned>(lg * 16383.0f);
    const unsigned wB = static_cast<unsigned>(lb * 16383.0f);
    const float d = c.preSmoothing;
    // When row 0 is below zero, or is not finite (finiteOr gives -1), the window is off; only the
    // dark step, the white value and the matrices act.
    const bool smoothing = d >= 0.0f;
    const float d4 = MP_pow(d, 4.0f);
    const float dq = MP_pow(d, 0.25f);
    // spread falls from 11 at d = 0 to 1 at d = 1. For d = 0.5, d4 = 0.0625, spread = 10.375 and
    // dq = 0.841.
    const float spread = (1.0f - d4) * 10.0f + 1.0f;
    const float delta = c.preDark;
    const float vR = c.preWhite[0], vG = c.preWhite[1], vB = c.preWhite[2];
    // Each channel is scaled by the mean white value plus one, minus its own white value. For (1,
    // 1, 1), u = 1.99999 and every factor is 0.99999. Raising vR to 1.2 gives u = 2.0667, cR =
    // 0.867 and cG = cB = 1.067.
    const float u = (vR + vG + vB) * 0.33333f + 1.0f;
    const float cR = u - vR, cG = u - vG, cB = u - vB;
    const float* m3 = p.p[3];
    const float* m4 = p.p[4];
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    const unsigned short* src = c.sourcePixels;

    for (int y = t.start; y < t.end; ++y) {
        // The window's rows are clipped at the top and bottom edges in every mode; only its
        // columns wrap.
        const int ky0 = y > 0 ? -1 : 0;
        const int ky1 = y < height - 1 ? 1 : 0;
        const unsigned short* row = src + static_cast<std::size_t>(y) * stride;
        // The window reads the unmodified source while results go to scratch, which is why source
        // and destination may be one image.
        unsigned short* out = c.imagePixels + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            const unsigned short* s = row + static_cast<std::size_t>(x) * 3;
            float R = s[0], G = s[1], B = s[2];

            if (smoothing) {
                const float l = (R * lr + G * lg + B * lb) / 65535.0f;
                const int L0 = static_cast<int>(65535.0f * l);   // truncated; l <= 3 with weights of at most 1
                // Columns of the window: clipped at the edges, or all three wrapped in panorama mode.
                int cols[3];
                // n ends as 2 at a clipped edge and 3 elsewhere. With panorama on and a width of
                // 1, all three entries are column 0.
                int n = 0;
                for (int kx = -1; kx <= 1; ++kx) {
                    int col = x + kx;
                    if (panorama) {
                        if (col >= width) col -= width;
                        if (col < 0) col += width;
                    } else if (col < 0 || col >= width) {
                        continue;
                    }
                    cols[n++] = col;
                }
                std::uint32_t sum = 0;
                int count = 0;
                unsigned mn = 65535, mx = 0;
                for (int ky = ky0; ky <= ky1; ++ky) {
                    const unsigned short* wrow = src + static_cast<std::size_t>(y + ky) * stride;
                    for (int i = 0; i < n; ++i) {
                        const unsigned short* q = wrow + static_cast<std::size_t>(cols[i]) * 3;
                        const unsigned lum = (q[0] * wR + q[1] * wG + q[2] * wB) >> 14;
                        sum += lum;
                        ++count;
                        mn = std::min(mn, lum);
                        mx = std::max(mx, lum);
                    }
                }
                if (mx >= mn + 1) {   // a flat window leaves the pixel as it is
                    // h grows with the window's luminance range, scaled by spread and capped at 1.
                    // A range of 3000 at spread 10.375 gives h = 0.475 and k = 0.525.
                    const float h = MP_fmin(spread * static_cast<float>(mx - mn) / 65535.0f, 1.0f);
                    const float k = 1.0f - h;
                    // This is the ratio of the window's mean luminance to the pixel's own; the
                    // 0.001 keeps a black pixel from dividing by zero.
                    const float ratio = (static_cast<float>(sum) / static_cast<float>(count) / 65535.0f) /
                                        (static_cast<float>(L0) / 65535.0f + 0.001f);
                    const float kr = k * ratio, rest = 1.0f - k, keep = 1.0f - dq;
                    // Each channel is scaled by k * ratio + (1 - k), then mixed with the original
                    // by dq. With ratio 1.2, k 0.525 and dq 0.841, the factor is 1.105 and finally
                    // 1.088.
                    const float Rp = kr * R + rest * R, Gp = kr * G + rest * G, Bp = kr * B + rest * B;
                    R = dq * Rp + keep * R;
                    G = dq * Gp + keep * G;
                    B = dq * Bp + keep * B;
                }
            }

            // Dark step. l2 enters on its 0..1 scale while the channels are on 0..65535: the step scales dark
            // pixels by (1 - s) and lifts them by at most a quarter level, which the image model relies on.
            const float l2 = (R * lr + G * lg + B * lb) / 65535.0f;
            // Only pixels below half luminance change; a is 1 at black and 0 at l2 = 0.5. For l2 =
            // 0.25 and delta = 1, sq = 0.25 and R becomes 0.75 R + 0.0625.
            if (l2 < 0.5f) {
                const float a = (0.5f - l2) * 2.0f;
                const float sq = a * a;
                const float Rs = R * (1.0f - sq) + l2 * sq;
                const float Gs = G * (1.0f - sq) + l2 * sq;
                const float Bs = B * (1.0f - sq) + l2 * sq;
                R = R * (1.0f - delta) + delta * Rs;
                G = G * (1.0f - delta) + delta * Gs;
                B = B * (1.0f - delta) + delta * Bs;
            }

            R = R * cR;
            G = G * cG;
            B = B * cB;

            // The two colour matrices apply in turn, M3 then M4, with nothing clamped between
            // them; only the M4 result is stored as 16-bit.
            const float X = m3[0] * R + m3[1] * G + m3[2] * B;
            const float Y = m3[3] * R + m3[4] * G + m3[5] * B;
            const float Z = m3[6] * R + m3[7] * G + m3[8] * B;
            unsigned short* o = out + static_cast<std::size_t>(x) * 3;
            o[0] = MP_FrameStore16(m4[0] * X + m4[1] * Y + m4[2] * Z);
            o[1] = MP_FrameStore16(m4[3] * X + m4[4] * Y + m4[5] * Z);
            o[2] = MP_FrameStore16(m4[6] * X + m4[7] * Y + m4[8] * Z);
        }
    }
}

int MP_MT_calcPixelCombinedPrePass(int width, int height, unsigned short* source, unsigned short* destination,
                                   int /*c*/, int d, MP_Params* params)
{
    if (!source || !destination || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // The workers write RGB48 whatever the caller's byte count says.
    unsigned short* scratch = MP_GetBuffer(MP_FrameImageBytes(width, height, std::max(d, 6)));
    if (!scratch) {
        MP_FrameLogFailure("MP_calcPixelCombinedPrePass", "no scratch buffer", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_HdrContext& ctx = MP_HdrCtx;
    ctx.width = width;
    ctx.height = height;
    ctx.kernelRadius = 1;
    ctx.preSmoothing = finiteOr(params->p[0][0], -1.0f);
    ctx.preDark = finiteOr(params->p[1][0], 0.0f);
    for (int i = 0; i < 3; ++i)
        ctx.preWhite[i] = finiteOr(params->p[2][i], 1.0f);
    // Panorama mode is read once here, so every band of the run wraps the same way.
    ctx.panorama = MP_UI_GetPanoramaMode() != 0 ? 1 : 0;
    ctx.sourcePixels = source;
    ctx.imagePixels = scratch;
    // Workers receive the context and record through this block and run over the full height with
    // no progress report.
    const TaskFuncParams block = MP_FrameBlock(&MP_HdrBlock, &ctx, params);
    MP_FrameRunBandPasses(MP_MT_CombinedPrePassSlice, block, height, MP_ProgressCadence::None);
    // The copy follows all bands and moves d bytes a pixel, although the workers wrote six.
    MP_FrameCopyResult(destination, scratch, MP_FrameImageBytes(width, height, d));
    return MP_SUCCESS;
}

// ---- RAW geometry ------------------------------------------------------------------------------------------

MP_RAWGeometryDerived MP_RAWGeometryDerive(int width, int height, const MP_Params* params)
{
    MP_RAWGeometryDerived g;
    g.width = width;
    g.height = height;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    g.minWH = MP_fmin(w, h);
    // A null record, or a value that is not finite, gives the neutral value named at each call.
    auto row = [params](int r, int i, float neutral) {
        return params ? finiteOr(params->p[r][i], neutral) : neutral;
    };
    g.lensRow = row(0, 0, 0.5f);
    const float d0 = g.lensRow - 0.5f;
    const float twice = 2.0f * MP_fabs(d0);
    // At lens row 0.5 the magnitude is 0, the depth 10 and the factor 1. At row 1, twice = 1, the
    // magnitude is 9.5, the depth 0.5 and the factor 1 / 1.4 = 0.714, inverted to 1.4 because the
    // row is above 0.5.
    g.lensMagnitude = 9.5f * MP_pow(twice, 0.125f);
    g.lensDepth = 10.0f - g.lensMagnitude;
    g.lensFactor = 1.0f / (1.0f + 0.4f * MP_pow(twice, 4.0f));
    if (g.lensRow > 0.5f)
        g.lensFactor = 1.0f / g.lensFactor;
    g.kV = (row(1, 0, 0.5f) - 0.5f) / h;
    g.kH = (row(2, 0, 0.5f) - 0.5f) / w;
    const float twoPi = 6.28318530718f;
    // Row 0.5 gives 2 pi x 0.75; rows 0 and 1 move it by 1/18 turn, 20 degrees, in either
    // direction.
    g.angle = twoPi * (0.75f - (row(3, 0, 0.5f) - 0.5f) / 9.0f);
    g.zoomOffset = row(4, 0, 0.0f);
    g.aspect = (row(5, 0, 0.5f) - 0.5f) * 2.0f * 0.2f;
    g.shiftX = (row(6, 0, 0.5f) - 0.5f) * 2.0f * 0.2f;
    g.shiftY = (row(6, 1, 0.5f) - 0.5f) * 2.0f * 0.2f;
    g.cx = row(7, 0, 0.5f) * w;
    g.cy = row(7, 1, 0.5f) * h;
    // trunc(v) != 0 without converting v: a huge value would make the conversion undefined.
    g.autoZoom = MP_fabs(row(8, 0, 0.0f)) >= 1.0f;
    g.t0 = (0.5f - row(9, 0, 0.5f)) * 2.0f;
    g.t1 = (0.5f - row(9, 1, 0.5f)) * 2.0f;
    g.sv = (0.5f - row(9, 2, 0.5f)) * 2.0f;
    g.sh = (0.5f - row(9, 3, 0.5f)) * 2.0f;
    return g;
}

void MP_RAWGeometryMapPoint(float x, float y, const MP_RAWGeometryDerived& g, float scale, float* xs, float* ys)
{
    const float w = static_cast<float>(g.width), h = static_cast<float>(g.height);
    const float cx = g.cx, cy = g.cy;

    // Lens: the distance is measured from the centre (cx, cy), the scaling is about the image centre.
    float x1 = x, y1 = y;
    if (g.lensRow != 0.5f) {
        const float dx = (x - cx) / g.minWH, dy = (y - cy) / g.minWH;
        // rho is never below lensDepth, so gl is at most 1 above 0.5 and at least 1 below it. At
        // row 1 (depth 0.5, factor 1.4) the centre gets gm = 1.4, and a point 0.5 minWH out gets
        // 0.707 x 1.4 = 0.99.
        const float rho = MP_sqrt(dx * dx + dy * dy + g.lensDepth * g.lensDepth);
        const float gl = g.lensRow > 0.5f ? g.lensDepth / rho : rho / g.lensDepth;
        const float gm = gl * g.lensFactor;
        x1 = w / 2.0f + (x - w / 2.0f) * gm;
        y1 = h / 2.0f + (y - h / 2.0f) * gm;
    }

    // kV = 0 gives log 1 = 0 and no change. With row 1 at 1, kV = 0.5 / h, so a point h / 2 below
    // the centre gets lambda = log 1.25 = 0.223 and moves 22% toward the centre.
    const float lambda = MP_log(1.0f + g.kV * (y1 - cy));
    const float x2 = x1 - lambda * (x1 - cx);
    const float y2 = y1 - lambda * (y1 - cy);
    const float mu = MP_log(1.0f + g.kH * (x2 - cx));
    const float x3 = x2 - mu * (x2 - cx);
    const float y3 = y2 - mu * (y2 - cy);

    // Rotation and zoom; 0.9995 enlarges the image a little so a neutral mapping stays inside.
    const float X = x3 - cx, Y = y3 - cy;
    // Dividing by scale shrinks the distance from the centre, so a scale above 1 samples a smaller
    // area and zooms in.
    const float r = MP_sqrt(X * X + Y * Y) * 0.9995f / scale;
    // At the neutral angle of 3 pi / 2, -sin(phi) = cos(theta) and cos(phi) = sin(theta), so x4,
    // y4 equal x3, y3 apart from the 0.9995 / scale factor.
    const float phi = atan2f1(Y, X) + g.angle;
    const float x4 = cx - r * sinf1(phi);
    const float y4 = cy + r * cosf1(phi);

    float x5 = x4, y5 = y4;
    if (g.t0 != 0.0f) {
        float q;
        if (g.t0 < 0.0f) {
            const float t = -g.t0;
            y5 = (1.0f - t) * y4 + t * h * (2.0f / (2.0f - y4 / h) - 1.0f);
            q = (1.0f - y5 / h) * w * 0.25f * t;
        } else {
            const float t = g.t0;
            y5 = (1.0f - t) * y4 + t * h * (2.0f - 2.0f / (y4 / h + 1.0f));
            q = (y5 / h) * w * 0.25f * t;
        }
        // With t0 = 1 (row 0), the top row keeps y = 0 and q = 0. The bottom row keeps y = h and q
        // = w / 4, so its x range shrinks to [w / 4, 3w / 4]. y4 = h / 2 moves to 0.667 h.
        x5 = q + (w - 2.0f * q) * x4 / w;
    }

    float x6 = x5, y6 = y5;
    if (g.t1 != 0.0f) {
        float q;
        if (g.t1 < 0.0f) {
            const float t = -g.t1;
            x6 = (1.0f - t) * x5 + t * w * (2.0f / (2.0f - x5 / w) - 1.0f);
            q = (1.0f - x6 / w) * h * 0.25f * t;
        } else {
            const float t = g.t1;
            x6 = (1.0f - t) * x5 + t * w * (2.0f - 2.0f / (x5 / w + 1.0f));
            q = (x6 / w) * h * 0.25f * t;
        }
        y6 = q + (h - 2.0f * q) * y5 / h;
    }

    float y7 = y6;
    // A negative stretch holds the bottom edge fixed and a positive one holds the top; sv = 1
    // gives y7 = 0.5 y6.
    if (g.sv < 0.0f)
        y7 = h - (1.0f + 0.5f * g.sv) * (h - y6);
    else if (g.sv > 0.0f)
        y7 = (1.0f - 0.5f * g.sv) * y6;
    float x7 = x6;
    if (g.sh < 0.0f)
        x7 = w - (1.0f + 0.5f * g.sh) * (w - x6);
    else if (g.sh > 0.0f)
        x7 = (1.0f - 0.5f * g.sh) * x6;

    *xs = (x7 - cx) / (1.0f + g.aspect) + cx - w * g.shiftX;
    *ys = (1.0f + g.aspect) * (y7 - cy) + cy - h * g.shiftY;
}

void MP_MT_RAWGeometrySlice(TaskFuncParams t)
{
    const MP_HdrContext& c = *static_cast<const MP_HdrContext*>(t.context);
    const MP_RAWGeometryDerived& g = c.rawGeometry;
    const int width = c.width, height = c.height;
    const float scale = c.rawScale;
    for (int y = t.start; y < t.end; ++y) {
        unsigned short* out = c.imagePixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
        for (int x = 0; x < width; ++x, out += 3) {
            float xs, ys;
            MP_RAWGeometryMapPoint(static_cast<float>(x), static_cast<float>(y), g, scale, &xs, &ys);
            // The test comes before any fetch: a position that is no number fails it and stays black.
            if (MP_RAWGeometryInside(xs, ys, g)) {
                const MP_Color3f col = MP_tex2D16intBilinear(xs, ys, width, height, c.sourcePixels);
                out[0] = MP_FloatToUShort(col.r);
                out[1] = MP_FloatToUShort(col.g);
                out[2] = MP_FloatToUShort(col.b);
            } else {
                out[0] = out[1] = out[2] = 0;
            }
        }
    }
}

void MP_MT_RAWGeometryFitSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = *static_cast<const MP_HdrContext*>(t.context);
    if (!c.rawSlots || t.index < 0 || t.index >= MP_RAW_GEOMETRY_SLOTS)
        return;   // the plans give at most one band per slot; a band without one has nowhere to count
    const MP_RAWGeometryDerived& g = c.rawGeometry;
    const int width = c.width, height = c.height;
    int outside = 0;
    auto test = [&](int x, int y) {
        float xs, ys;
        MP_RAWGeometryMapPoint(static_cast<float>(x), static_cast<float>(y), g, c.rawScale, &xs, &ys);
        if (!MP_RAWGeometryInside(xs, ys, g))
            ++outside;
    };
    // Only border positions are tested: every pixel of the top and bottom rows, and the first and
    // last pixel of the other rows. A band stops after the first row that has a position outside.
    for (int y = t.start; y < t.end && outside == 0; ++y) {
        if (y == 0 || y == height - 1) {
            for (int x = 0; x < width; ++x) test(x, y);
        } else {
            test(0, y);
            test(width - 1, y);
        }
    }
    c.rawSlots[t.index] = outside;
}

float MP_RAWGeometryFindScale(int width, int height, const MP_Params* params)
{
    float f = 5.01f;
    if (width < 1 || height < 1)
        return f;
    int counts[MP_RAW_GEOMETRY_SLOTS] = {};
    MP_HdrContext& ctx = MP_HdrCtx;
    ctx.width = width;
    ctx.height = height;
    ctx.rawGeometry = MP_RAWGeometryDerive(width, height, params);
    ctx.rawSlots = counts;
    const TaskFuncParams block = MP_FrameBlock(&MP_HdrBlock, &ctx, const_cast<MP_Params*>(params));
    const std::vector<std::vector<MP_Band>> plan = MP_RowPassPlan(height, geometryThreads());
    float S = 5.01f, step = 5.0f;
    // This is a bisection on the scale: a fitting S is kept in f and the next step goes down,
    // otherwise it goes up, and the step halves each time. If 5.01 fits, the next try is 0.01; if
    // that fails, the next is 2.51. After 20 halvings the step is 5 / 2^20, about 5e-6.
    for (int iteration = 0; iteration < 20; ++iteration) {
        ctx.rawScale = S;
        long long total = 0;
        // Stripes run one after another and stop at the first stripe with a position outside.
        for (std::size_t stripe = 0; stripe < plan.size() && total == 0; ++stripe) {
            // Every slot cleared: bands the plan leaves out, and bands a cancel does not start, count 0.
            std::fill(counts, counts + MP_RAW_GEOMETRY_SLOTS, 0);
            for (const MP_Band& band : plan[stripe]) {
                TaskFuncParams b = block;
                b.start = band.start;
                b.end = band.end;
                b.index = band.index;
                MP_MT_StartTask(MP_MT_RAWGeometryFitSlice, b);
            }
            MP_MT_WaitForTasks();
            for (int i = 0; i < MP_RAW_GEOMETRY_SLOTS; ++i) total += counts[i];
        }
        if (total == 0) {
            f = S;
            step = -std::fabs(step);
        } else {
            step = std::fabs(step);
        }
        S = S + step;
        step = step / 2.0f;
    }
    // counts lives on this stack frame, so the context must not keep its address.
    ctx.rawSlots = nullptr;
    return f;
}

int MP_MT_calcPixelRAWGeometry(int width, int height, unsigned short* source, unsigned short* destination,
                               int /*c*/, int d, MP_Params* params)
{
    if (!source || !destination || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    const MP_RAWGeometryDerived derived = MP_RAWGeometryDerive(width, height, params);
    unsigned short* scratch = MP_GetBuffer(MP_FrameImageBytes(width, height, std::max(d, 6)));
    if (!scratch) {
        MP_FrameLogFailure("MP_calcPixelRAWGeometry", "no scratch buffer", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    // The search overwrites width, height and rawGeometry in the context, so it runs before the
    // fields for rendering are set. Neutral rows give a scale of 0 + 1.
    const float f = derived.autoZoom ? MP_RAWGeometryFindScale(width, height, params) : 1.0f;
    MP_HdrContext& ctx = MP_HdrCtx;
    ctx.width = width;
    ctx.height = height;
    ctx.rawGeometry = derived;
    ctx.rawScale = derived.zoomOffset + f;
    ctx.sourcePixels = source;
    ctx.imagePixels = scratch;
    const TaskFuncParams block = MP_FrameBlock(&MP_HdrBlock, &ctx, params);
    MP_MT_RunRowPasses(MP_MT_RAWGeometrySlice, block, height, MP_ProgressCadence::EveryPass, geometryThreads());
    MP_FrameCopyResult(destination, scratch, MP_FrameImageBytes(width, height, d));
    return MP_SUCCESS;
}

bool MP_RegisterRawPrePassDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelCombinedPrePass", MP_MT_calcPixelCombinedPrePass);
    // Both keys are registered even when the first fails; the result is false if either
    // registration fails.
    ok = MP_RegisterDriver("MP_calcPixelRAWGeometry", MP_MT_calcPixelRAWGeometry) && ok;
    return ok;
}
