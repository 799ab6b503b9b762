/*
 * Runs the HD non-local-means filter as worker tasks over shared globals, from table filling to
 * the final pixel writes. First a table worker fills its [start, end) slice of MP_HDWeightTable
 * from the context's h and of MP_CurveTable from a spline row. A float worker then converts the
 * source rows to 3 or 4 floats per pixel. A chroma or luminance worker reads that float image and
 * both tables and writes each pixel through writePixel, and the masked operators finish with
 * MP_MT_HDMaskBlendSlice. The workers only read MP_HDCtx and the tables, so both table and float
 * passes must be complete before any filter pass starts.
 */
#include "hd_filter.h"

#include "geometry_sets.h"
#include "layer_methods.h"
#include "mp_sample.h"
#include "slice_workers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

// Written only by the table workers, each over its own index range; read by every filter worker at
// the quantised patch distance.
float MP_HDWeightTable[MP_HD_WEIGHT_ENTRIES];
MP_HDContext MP_HDCtx;
TaskFuncParams MP_HDBlock;

namespace {

constexpr float kUnit = 1.0f / 65535.0f;          // the float nearest to 1/65535
constexpr int kChromaMaxRadius = 20;              // the chroma worker's patch and search radii
constexpr int kLumMaxPatch = 5;                   // the luminance workers' patch radius
constexpr int kLumMaxSearch = 100;                // and search radius
constexpr float kLumSharpenExtra = 0.2f;          // luminance sharpening: s + 0.2 (s - c0), a gain of 1.2
// A diamond of radius R holds 2R^2 + 2R + 1 points (5 for R 1, 13 for R 2), so 841 for the chroma
// radius 20; no patch a worker builds can exceed this.
constexpr int kMaxPatchPoints = 2 * kChromaMaxRadius * kChromaMaxRadius + 2 * kChromaMaxRadius + 1;

// Chooses in finishChannel whether the pixel takes the weighted mean or is pushed away from it.
enum class Result { DeNoise, Sharpen };

// ---- Tables ------------------------------------------------------------------------------------------------

void fillTables(const TaskFuncParams& t, int splineRow)
{
    // Each task fills only its slice of both tables, clipped to the weight table's 65,536 entries.
    const MP_HDContext& c = *static_cast<const MP_HDContext*>(t.context);
    const float h = c.hdNoiseWidth;
    // With the smallest h, 0.000001, entry 1 already gives v^2 / h^2 ≈ 233 and exp(-233)
    // underflows to 0, so only distance 0 keeps weight 1.
    const float hkehr = 1.0f / (h * h);
    const int start = std::max(t.start, 0);
    const int end = std::min(t.end, MP_HD_WEIGHT_ENTRIES);
    for (int i = start; i < end; ++i) {
        const float v = float(i) * kUnit;
        MP_HDWeightTable[i] = std::exp(-(v * v) * hkehr);
    }
    // The row's even entries are passed first, then its odd entries, for the same [start, end) of
    // MP_CurveTable.
    const float* r = t.params->p[splineRow];
    MP_calcSplineTable(start, end, MP_CurveTable, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7], r[9],
                       r[11]);
}

// ---- Patch weights -----------------------------------------------------------------------------------------

// g(dx, dy) = exp(-(dx^2 + dy^2) / a^2) for |dx|, |dy| <= R, read at (dy + R) x (2R + 1) + dx + R.
template <int R>
struct PatchWeights {
    // (2R + 1)^2 floats, indexed as in at(); 121 for R 5, 1681 for R 20.
    float g[(2 * R + 1) * (2 * R + 1)];
    explicit PatchWeights(float a)
    {
        // With a = 1: g(1, 0) = exp(-1) ≈ 0.368 and g(1, 1) = exp(-2) ≈ 0.135.
        const float akehr = 1.0f / (a * a);
        for (int dy = -R; dy <= R; ++dy)
            for (int dx = -R; dx <= R; ++dx)
                g[(dy + R) * (2 * R + 1) + dx + R] = std::exp(-float(dx * dx + dy * dy) * akehr);
    }
    float at(int dx, int dy) const { return g[(dy + R) * (2 * R + 1) + dx + R]; }
};

// The whole diamond of radius K as offsets into a float image of `stride` floats per pixel, each with its
// normalised weight w' = g x (65535 / sum g): the interior pixels' patch.
struct InteriorPatch {
    // Offsets are relative to the centre pixel's float, so they are only valid where the whole
    // diamond lies inside the image.
    int count = 0;
    std::ptrdiff_t offset[kMaxPatchPoints];
    float weight[kMaxPatchPoints];
};

template <int R>
void buildInteriorPatch(InteriorPatch& patch, const PatchWeights<R>& g, int K, int width, int stride)
{
    // The first pass sums g over the diamond so the weights can be scaled to total 65535. For K 1
    // the sum is 1 + 4 x 0.368 = 2.472 and norm ≈ 26516: the centre weighs 26516 and each
    // neighbour ≈ 9755.
    float sum = 0.0f;
    for (int dy = -K; dy <= K; ++dy) {
        const int n = K - std::abs(dy);
        for (int dx = -n; dx <= n; ++dx) sum += g.at(dx, dy);
    }
    const float norm = 65535.0f / sum;
    patch.count = 0;
    for (int dy = -K; dy <= K; ++dy) {
        const int n = K - std::abs(dy);
        for (int dx = -n; dx <= n; ++dx) {
            // Points are stored dy outer, dx inner; the luminance worker copies them in this order
            // and indexes its centre values the same way.
            patch.offset[patch.count] = (std::ptrdiff_t(dy) * width + dx) * stride;
            patch.weight[patch.count] = g.at(dx, dy) * norm;
            ++patch.count;
        }
    }
}

// The clipped patch and search set of a border pixel.
struct BorderWindow {
    int kx0, kx1, ky0, ky1;     // patch extent cut to the image
    int cy0, cy1;               // candidate rows
};

// Cuts the patch to offsets that stay inside the image at (x, y), then keeps only candidate rows
// whose patch, cut the same way, also stays inside. For x = y = 0, K 1, L 2: kx0 = ky0 = 0, kx1 =
// ky1 = 1, cy0 = 0 and cy1 = min(2, height - 2).
inline BorderWindow borderWindow(int x, int y, int width, int height, int K, int L)
{
    BorderWindow b;
    b.kx0 = std::max(-K, -x);
    b.kx1 = std::min(K, width - 1 - x);
    b.ky0 = std::max(-K, -y);
    b.ky1 = std::min(K, height - 1 - y);
    b.cy0 = std::max(y - L, -b.ky0);
    b.cy1 = std::min(y + L, height - 1 - b.ky1);
    return b;
}

// d is never negative (positive weights times squares), so the cast is a floor; 65535 and above,
// and NaN, read the last entry.
inline int quantised(float d)
{
    // Luminance weights that sum to more than 1 could push the distance beyond the table.
    return d < 65535.0f ? int(d) : 65535;
}

// Maps luminance 0..1 to curve indices 0..65535; for example 0.5 gives 32767.5, truncated to
// 32767.
inline int maskIndex(float lum0)
{
    const float v = 65535.0f * lum0;
    // Zero, negative and NaN luminance all read entry 0.
    if (!(v > 0.0f)) return 0;
    // Keeps the int64 cast within range.
    if (v >= 9.0e18f) return 65535;
    return int(static_cast<std::int64_t>(v) & 0xFFFF);
}

// Steps 7 to 9 of the filter for one channel: the result form and the curve mix.
template <Result R, bool kLuminance>
inline float finishChannel(float c0, float m, float v)
{
    // For sharpening, s = c0 + (c0 - m). Luminance adds another 0.2 of that step: c0 0.5 and m 0.4
    // give 0.6 in the chroma form and 0.62 in the luminance form. v then mixes from the source (v
    // 0) to the full result (v 1).
    float r = m;
    if (R == Result::Sharpen) {
        const float s = 2.0f * c0 - m;
        r = kLuminance ? s + kLumSharpenExtra * (s - c0) : s;
    }
    return v * r + (1.0f - v) * c0;
}

inline float clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Writes the pixel: the fast members store (sharpen clamped to 0..1), the full members go through the shared
// blend sequence (geometry weight first; o <= 0 writes the source without filtering).
template <Result R, bool kFull, class Effect>
inline void writePixel(const MP_HDContext& c, const MP_Params* params, int x, int y, unsigned short* dst,
                       Effect&& effect)
{
    // Index of the pixel's red sample in the RGB48 images.
    const std::size_t i = (std::size_t(y) * std::size_t(c.width) + std::size_t(x)) * 3;
    if (kFull) {
        // The lambda ignores the colour it is handed and returns the filtered pixel, so the filter
        // runs only when the blend asks for it.
        MP_FrameBlendPixel(c, params, c.hdGeometryRow, x, y, c.sourcePixels + i, dst + i,
                           [&](MP_Color3f) { return effect(); });
        return;
    }
    MP_Color3f out = effect();
    // Sharpening can leave 0..1, so its result is clamped before conversion.
    if (R == Result::Sharpen) out = {clamp01(out.r), clamp01(out.g), clamp01(out.b)};
    dst[i] = MP_FloatToUShort(out.r);
    dst[i + 1] = MP_FloatToUShort(out.g);
    dst[i + 2] = MP_FloatToUShort(out.b);
}

// 65535 over the weights a border pixel's clipped patch keeps, so its distances read the table on the
// interior's scale.
template <typename Weights>
inline float borderPatchNorm(const BorderWindow& b, const Weights& g, int K)
{
    // The sum uses the same rectangle and diamond cut as the border distance loops. At a corner
    // with K 1, the kept points (0,0), (1,0) and (0,1) sum to 1.736, so norm ≈ 37755 against the
    // interior's 26516.
    float gsum = 0.0f;
    for (int dy = b.ky0; dy <= b.ky1; ++dy) {
        const int m = K - std::abs(dy);
        for (int dx = std::max(b.kx0, -m); dx <= std::min(b.kx1, m); ++dx) gsum += g.at(dx, dy);
    }
    return 65535.0f / gsum;
}

// ---- Chroma form -------------------------------------------------------------------------------------------

template <Result R, bool kFull>
void chromaRows(const TaskFuncParams& t)
{
    const MP_HDContext& c = *static_cast<const MP_HDContext*>(t.context);
    const MP_Params* params = t.params;
    const int width = c.width, height = c.height;
    // Clamped to 20 because g and InteriorPatch are sized for that radius.
    const int K = std::clamp(c.hdPatchRadius, 0, kChromaMaxRadius);
    const int L = std::clamp(c.hdSearchRadius, 0, kChromaMaxRadius);
    const float* F = c.hdFloatImage;
    unsigned short* dst = c.imagePixels;
    const PatchWeights<kChromaMaxRadius> g(c.hdPatchScale);
    InteriorPatch patch;
    buildInteriorPatch(patch, g, K, width, 3);
    // Within reach of every edge, each candidate and each of its patch points lies inside the
    // image, so the fixed offsets can be used without checks.
    const int reach = K + L;
    const float lr = params->lumr, lg = params->lumg, lb = params->lumb;

    for (int y = t.start; y < t.end; ++y) {
        for (int x = 0; x < width; ++x) {
            const float* p0 = F + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            auto effect = [&]() -> MP_Color3f {
                const float c0[3] = {p0[0], p0[1], p0[2]};
                float sw[3] = {0.0f, 0.0f, 0.0f}, sc[3] = {0.0f, 0.0f, 0.0f};
                const bool interior = x - reach >= 0 && x + reach < width && y - reach >= 0 && y + reach < height;
                if (interior) {
                    // The centre candidate (0, 0) has distance exactly 0 and weight 1, so sw is at
                    // least 1 in every channel.
                    for (int cy = -L; cy <= L; ++cy) {
                        const int n = L - std::abs(cy);
                        for (int cx = -n; cx <= n; ++cx) {
                            const float* q = p0 + (std::ptrdiff_t(cy) * width + cx) * 3;
                            float d[3] = {0.0f, 0.0f, 0.0f};
                            for (int k = 0; k < patch.count; ++k) {
                                const float* a = q + patch.offset[k];
                                const float* b = p0 + patch.offset[k];
                                for (int ch = 0; ch < 3; ++ch) {
                                    const float diff = a[ch] - b[ch];
                                    d[ch] += patch.weight[k] * diff * diff;
                                }
                            }
                            for (int ch = 0; ch < 3; ++ch) {
                                // Each channel gets its own weight from its own distance, so one
                                // candidate can count for red but hardly for blue.
                                const float w = MP_HDWeightTable[quantised(d[ch])];
                                sw[ch] += w;
                                sc[ch] += w * q[ch];
                            }
                        }
                    }
                } else {
                    const BorderWindow b = borderWindow(x, y, width, height, K, L);
                    const float norm = borderPatchNorm(b, g, K);
                    for (int cy = b.cy0; cy <= b.cy1; ++cy) {
                        const int n = L - std::abs(cy - y);
                        // Cuts the row's diamond so the candidate's cut patch stays inside the
                        // image. Both patches compare the same offsets, and (x, y) itself is
                        // always in range, so sw stays at least 1 here too.
                        const int cx0 = std::max(x - n, -b.kx0), cx1 = std::min(x + n, width - 1 - b.kx1);
                        for (int cx = cx0; cx <= cx1; ++cx) {
                            const float* q = F + (std::size_t(cy) * std::size_t(width) + std::size_t(cx)) * 3;
                            float d[3] = {0.0f, 0.0f, 0.0f};
                            for (int dy = b.ky0; dy <= b.ky1; ++dy) {
                                const int m = K - std::abs(dy);
                                for (int dx = std::max(b.kx0, -m); dx <= std::min(b.kx1, m); ++dx) {
                                    const std::ptrdiff_t o = (std::ptrdiff_t(dy) * width + dx) * 3;
                                    const float gw = g.at(dx, dy);
                                    for (int ch = 0; ch < 3; ++ch) {
                                        const float diff = q[o + ch] - p0[o + ch];
                                        d[ch] += gw * diff * diff;
                                    }
                                }
                            }
                            for (int ch = 0; ch < 3; ++ch) {
                                const float w = MP_HDWeightTable[quantised(norm * d[ch])];
                                sw[ch] += w;
                                sc[ch] += w * q[ch];
                            }
                        }
                    }
                }
                // The curve is read at the unfiltered pixel's luminance, built with the record's
                // coefficients, as in the luminance float image.
                const float lum0 = lr * c0[0] + lg * c0[1] + lb * c0[2];
                const float v = MP_CurveTable[maskIndex(lum0)];
                return {finishChannel<R, false>(c0[0], sc[0] / sw[0], v),
                        finishChannel<R, false>(c0[1], sc[1] / sw[1], v),
                        finishChannel<R, false>(c0[2], sc[2] / sw[2], v)};
            };
            writePixel<R, kFull>(c, params, x, y, dst, effect);
        }
    }
}

// ---- Luminance form ----------------------------------------------------------------------------------------

// Interior distances of one candidate: sum of w' x (lum(c + p) - lum(x + p))^2 over the N patch points,
// unrolled for the members' radii.
// The distances of `count` neighbouring candidates of one row, the first at `first`: for each candidate the
// sum over the N patch points of w' x (lum(c + p) - lum(x + p))^2, added point by point in patch order. The
// candidates are the inner loop so the compiler can run several side by side; each one's sum keeps the
// order of a candidate-by-candidate loop.
template <int N>
inline void interiorDistances(const float* first, int count, const float* centre, const std::ptrdiff_t* offset,
                              const float* weight, float* out)
{
    for (int j = 0; j < count; ++j) out[j] = 0.0f;
    for (int k = 0; k < N; ++k) {
        const float* a = first + offset[k];
        const float c = centre[k], w = weight[k];
        for (int j = 0; j < count; ++j) {
            const float diff = a[4 * j] - c;
            out[j] += w * diff * diff;
        }
    }
}

template <Result R, bool kFull, int K>
void lumRows(const TaskFuncParams& t)
{
    constexpr int N = 2 * K * K + 2 * K + 1;
    const MP_HDContext& c = *static_cast<const MP_HDContext*>(t.context);
    const MP_Params* params = t.params;
    const int width = c.width, height = c.height;
    // The task covers every step-th column from first, and first also selects its scratch slot, so
    // tasks sharing rows touch neither the same pixels nor the same scratch.
    const int first = t.spare1, limit = std::min(t.spare2, width), step = std::max(t.count, 1);
    // An invalid column start or missing scratch leaves the task's pixels unwritten.
    if (first < 0 || first >= limit || !c.hdSearchScratch) return;
    const int L = std::clamp(c.hdSearchRadius, 0, kLumMaxSearch);
    // Each slot holds (2L + 1)^2 floats, more than the 2L^2 + 2L + 1 candidates of the diamond.
    float* scratch = c.hdSearchScratch + std::size_t(first) * MP_HDSearchScratchFloats(L);
    const float* F = c.hdFloatImage;
    unsigned short* dst = c.imagePixels;
    // Built at the largest radius so both K members share one weight layout.
    const PatchWeights<kLumMaxPatch> g(c.hdPatchScale);
    InteriorPatch patch;
    buildInteriorPatch(patch, g, K, width, 4);
    // The luminance is the fourth float of each pixel.
    std::ptrdiff_t offset[N];
    float weight[N];
    for (int k = 0; k < N; ++k) {
        // +3 moves each offset onto the luminance float.
        offset[k] = patch.offset[k] + 3;
        weight[k] = patch.weight[k];
    }
    const int reach = K + L;

    for (int y = t.start; y < t.end; ++y) {
        for (int x = first; x < limit; x += step) {
            const float* p0 = F + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
            auto effect = [&]() -> MP_Color3f {
                float sw = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
                const bool interior = x - reach >= 0 && x + reach < width && y - reach >= 0 && y + reach < height;
                if (interior) {
                    // Phase 1: every candidate's distance; phase 2: weights and sums.
                    float centre[N];
                    // The pixel's own patch values, gathered once and reused for every candidate.
                    for (int i = 0; i < N; ++i) centre[i] = p0[offset[i]];
                    float* out = scratch;
                    for (int cy = -L; cy <= L; ++cy) {
                        const int n = L - std::abs(cy);
                        // The row's first candidate sits at column x - n; interiorDistances steps
                        // 4 floats per candidate.
                        interiorDistances<N>(p0 + (std::ptrdiff_t(cy) * width - n) * 4, 2 * n + 1, centre, offset,
                                             weight, out);
                        // Distances are stored row after row in scan order.
                        out += 2 * n + 1;
                    }
                    // Walks the candidates in the same order as phase 1, so scratch[k] belongs to
                    // candidate q.
                    std::size_t k = 0;
                    for (int cy = -L; cy <= L; ++cy) {
                        const int n = L - std::abs(cy);
                        const float* row = p0 + std::ptrdiff_t(cy) * width * 4;
                        for (int cx = -n; cx <= n; ++cx) {
                            const float* q = row + std::ptrdiff_t(cx) * 4;
                            const float w = MP_HDWeightTable[quantised(scratch[k++])];
                            sw += w;
                            sr += w * q[0];
                            sg += w * q[1];
                            sb += w * q[2];
                        }
                    }
                } else {
                    const BorderWindow b = borderWindow(x, y, width, height, K, L);
                    const float norm = borderPatchNorm(b, g, K);
                    for (int cy = b.cy0; cy <= b.cy1; ++cy) {
                        const int n = L - std::abs(cy - y);
                        const int cx0 = std::max(x - n, -b.kx0), cx1 = std::min(x + n, width - 1 - b.kx1);
                        for (int cx = cx0; cx <= cx1; ++cx) {
                            const float* q = F + (std::size_t(cy) * std::size_t(width) + std::size_t(cx)) * 4;
                            float d = 0.0f;
                            for (int dy = b.ky0; dy <= b.ky1; ++dy) {
                                const int m = K - std::abs(dy);
                                for (int dx = std::max(b.kx0, -m); dx <= std::min(b.kx1, m); ++dx) {
                                    // Only the fourth float, the luminance, is compared.
                                    const std::ptrdiff_t o = (std::ptrdiff_t(dy) * width + dx) * 4 + 3;
                                    const float diff = q[o] - p0[o];
                                    d += g.at(dx, dy) * diff * diff;
                                }
                            }
                            const float w = MP_HDWeightTable[quantised(norm * d)];
                            sw += w;
                            sr += w * q[0];
                            sg += w * q[1];
                            sb += w * q[2];
                        }
                    }
                }
                // Reads the curve at the pixel's unfiltered luminance; the same weight sw divides
                // all three channels.
                const float v = MP_CurveTable[maskIndex(p0[3])];
                return {finishChannel<R, true>(p0[0], sr / sw, v), finishChannel<R, true>(p0[1], sg / sw, v),
                        finishChannel<R, true>(p0[2], sb / sw, v)};
            };
            writePixel<R, kFull>(c, params, x, y, dst, effect);
        }
    }
}

}   // namespace

// ---- Derived values ----------------------------------------------------------------------------------------

int MP_HDQualityIndex(float q)
{
    // q 0 gives index 0, q 0.5 gives 4.6 truncated to 4, and q 1 gives 9.1 truncated to 9.
    const float v = MP_FrameSlider01(q) * 9.0f + 0.1f;
    return std::min(9, int(v));
}

void MP_HDRadii(MP_HDTables tables, float q, int* K, int* L)
{
    static const int kStandardK[10] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
    const int index = MP_HDQualityIndex(q);
    // Default K 2 and L = index + 1; each table changes only what differs.
    int k = 2, l = index + 1;
    switch (tables) {
    case MP_HDTables::Standard: k = kStandardK[index]; break;
    case MP_HDTables::Iter: k = 1; break;
    case MP_HDTables::Wide: l = index + 11; break;
    // For q 0.5: 25.5 + 0.001 truncates to L 25. At q 0.5 the Standard row gives K 2, L 5 and the
    // Wide row K 2, L 15.
    case MP_HDTables::Free: l = std::clamp(int(MP_FrameSlider01(q) * 49.0f + 1.0f + 0.001f), 1, 50); break;
    }
    // Either pointer may be null to skip that output.
    if (K) *K = k;
    if (L) *L = l;
}

float MP_HDNoiseWidth(float p0, float previewScale, float hf)
{
    const float s = MP_FrameSlider01(p0);
    const float psf = MP_FrameSlider01(previewScale);
    const float noisefaktor = s * s * psf;
    // For p0 0.5 and psf 1, h = hf x 0.25 + 0.000001; at psf 0.75, 1 - sqrt(0.25) halves it. The
    // added 0.000001 keeps h above zero, so 1 / (h h) in fillTables stays finite.
    return hf * noisefaktor * (1.0f - std::sqrt(1.0f - psf)) + 0.000001f;
}

MP_HDSettings MP_HDDerive(const MP_Params* params, MP_HDTables tables, float hf)
{
    // Value-initialised, so every field is set even before the assignments below.
    MP_HDSettings s{};
    const float p0 = MP_FrameSlider01(params->p[0][0]);
    s.noisefaktor = p0 * p0 * MP_FrameSlider01(params->previewscalingfactor);
    s.h = MP_HDNoiseWidth(params->p[0][0], params->previewscalingfactor, hf);
    s.quality = MP_HDQualityIndex(params->p[1][0]);
    MP_HDRadii(tables, params->p[1][0], &s.K, &s.L);
    return s;
}

std::size_t MP_HDSearchScratchFloats(int L)
{
    // Uses the same 0..100 clamp as lumRows, so slot offsets agree between allocation and use; L
    // 100 needs 40401 floats per slot.
    const std::size_t side = std::size_t(2 * std::clamp(L, 0, kLumMaxSearch) + 1);
    return side * side;
}

// ---- Workers -----------------------------------------------------------------------------------------------

void MP_MT_HDTableSliceRow2(TaskFuncParams t)
{
    fillTables(t, 2);
}

void MP_MT_HDTableSliceContextRow(TaskFuncParams t)
{
    // An out-of-range row from the context is clamped to a valid parameter row.
    const int row = static_cast<const MP_HDContext*>(t.context)->hdSplineRow;
    fillTables(t, std::clamp(row, 0, MP_MAX_PARAMETER - 1));
}

void MP_MT_HDTableSliceRow7(TaskFuncParams t)
{
    fillTables(t, 7);
}

void MP_MT_HDFloatSlice(TaskFuncParams t)
{
    const MP_HDContext& c = *static_cast<const MP_HDContext*>(t.context);
    float* out = c.hdFloatImage;
    const std::size_t width = std::size_t(c.width);
    // Rows [start, end) are walked as flat pixel indices, start x width up to end x width.
    for (std::size_t i = std::size_t(t.start) * width; i < std::size_t(t.end) * width; ++i)
        for (int ch = 0; ch < 3; ++ch) out[3 * i + ch] = MP_UShortToFloat(c.sourcePixels[3 * i + ch]);
}

void MP_MT_HDFloatLumSlice(TaskFuncParams t)
{
    const MP_HDContext& c = *static_cast<const MP_HDContext*>(t.context);
    const MP_Params* p = t.params;
    float* out = c.hdFloatImage;
    const std::size_t width = std::size_t(c.width);
    for (std::size_t i = std::size_t(t.start) * width; i < std::size_t(t.end) * width; ++i) {
        const float r = MP_UShortToFloat(c.sourcePixels[3 * i]);
        const float g = MP_UShortToFloat(c.sourcePixels[3 * i + 1]);
        const float b = MP_UShortToFloat(c.sourcePixels[3 * i + 2]);
        out[4 * i] = r;
        out[4 * i + 1] = g;
        out[4 * i + 2] = b;
        // The same luminance formula as the chroma worker's lum0, kept as a fourth float so the
        // distance loops read one value per point.
        out[4 * i + 3] = p->lumr * r + p->lumg * g + p->lumb * b;
    }
}

void MP_MT_HDChromaDeNoiseSlice(TaskFuncParams t) { chromaRows<Result::DeNoise, false>(t); }
void MP_MT_HDChromaDeNoiseFullSlice(TaskFuncParams t) { chromaRows<Result::DeNoise, true>(t); }
void MP_MT_HDChromaSharpenSlice(TaskFuncParams t) { chromaRows<Result::Sharpen, false>(t); }
void MP_MT_HDChromaSharpenFullSlice(TaskFuncParams t) { chromaRows<Result::Sharpen, true>(t); }

void MP_MT_HDLumDeNoiseSliceK1(TaskFuncParams t) { lumRows<Result::DeNoise, false, 1>(t); }
void MP_MT_HDLumDeNoiseSliceK2(TaskFuncParams t) { lumRows<Result::DeNoise, false, 2>(t); }
void MP_MT_HDLumDeNoiseFullSliceK1(TaskFuncParams t) { lumRows<Result::DeNoise, true, 1>(t); }
void MP_MT_HDLumDeNoiseFullSliceK2(TaskFuncParams t) { lumRows<Result::DeNoise, true, 2>(t); }
void MP_MT_HDLumSharpenSliceK1(TaskFuncParams t) { lumRows<Result::Sharpen, false, 1>(t); }
void MP_MT_HDLumSharpenSliceK2(TaskFuncParams t) { lumRows<Result::Sharpen, false, 2>(t); }
void MP_MT_HDLumSharpenFullSliceK1(TaskFuncParams t) { lumRows<Result::Sharpen, true, 1>(t); }
void MP_MT_HDLumSharpenFullSliceK2(TaskFuncParams t) { lumRows<Result::Sharpen, true, 2>(t); }

void MP_MT_HDMaskBlendSlice(TaskFuncParams t)
{
    const MP_HDContext& c = *static_cast<const MP_HDContext*>(t.context);
    const std::size_t width = std::size_t(c.width);
    // Strength 1 gives F 256, and 1.75 gives 448.
    const std::int64_t F = std::int64_t(c.hdMaskStrength * 256.0f);
    for (std::size_t i = std::size_t(t.start) * width; i < std::size_t(t.end) * width; ++i) {
        // With F 256, a full mask 65535 gives m = 16776960 >> 10 = 16383, so the processed image
        // is taken at 16383/16384. With F 448, m = 28671: the step (p - s) is taken about 1.75
        // times, and the clamp catches any overshoot.
        const std::int64_t m = (std::int64_t(c.valueBuffer[i]) * F) >> 10;
        for (int ch = 0; ch < 3; ++ch) {
            const std::int64_t s = c.sourcePixels[3 * i + ch];
            const std::int64_t p = c.hdProcessed[3 * i + ch];
            // >> on a negative value is an arithmetic shift (floor), as the blend is designed.
            const std::int64_t out = s + (((p - s) * m) >> 14);
            c.imagePixels[3 * i + ch] = static_cast<unsigned short>(std::clamp<std::int64_t>(out, 0, 65535));
        }
    }
}
