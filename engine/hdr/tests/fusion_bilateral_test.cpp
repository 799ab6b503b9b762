// Bilateral fusion weights: every window path against a brute-force walk over the same tables, the tables
// against their formulas, uniform images, the four-neighbour path, the walk at the top and left edges, level-0
// pixels of the log-linear method, the radial table beyond k, and refused blocks.

#include "fusion_test_support.h"

#include "chromatic_aberration.h"
#include "fusion_module.h"
#include "mp_alloc.h"
#include "shared_tables.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace fusiontest;

// Adds nothing to FusionTest, so every test here starts from the fixture's shared setup and
// teardown.
class FusionBilateral : public FusionTest {};

// The position of each entry is the method number in Reference's switch and in
// EveryPathEqualsABruteForceWalk's loop, so the order must match.
const KeyDriver kBilateral[] = {
    {"MP_calcPixelHDRlinear", MP_MT_calcPixelHDRlinear},
    {"MP_calcPixelHDRlumrgb", MP_MT_calcPixelHDRlumrgb},
    {"MP_calcPixelHDRloglinear", MP_MT_calcPixelHDRloglinear},
    {"MP_calcPixelHDRquadriclinear", MP_MT_calcPixelHDRquadriclinear},
    {"MP_calcPixelHDRsatlig", MP_MT_calcPixelHDRsatlig},
    {"MP_calcPixelHDRlumentropy", MP_MT_calcPixelHDRlumentropy},
};

// ---- Brute force ----------------------------------------------------------------------------------------------
// After a run, the reference reads the run's tables (A, the method's difference table, the level tables, the
// radial weights), forms the planes itself and walks every window as written: rows from -k (or -y) to k (or
// H - 1 - y), columns from -lx[ky] (or -x) to lx[ky] (or W - 1 - x), both in steps of s. Sums in the
// drivers' order and precision, so the maps must agree exactly.

struct Geometry {
    // k is the window radius and s the step between sampled rows and columns. p supplies the
    // per-row half-widths in lx.
    int w, h, k, s;
    const MP_Params* p;
};

template <class Fn>
void Walk(const Geometry& g, int x, int y, Fn&& fn)
{
    // Clips the first row to the image top. For example, with y = 1, k = 3 and s = 3, the offsets
    // run −1, 2, so the pixel's own row is never sampled.
    const int y1 = y - g.k < 0 ? -y : -g.k;
    // When y + k reaches the last row exactly, both branches give the same bound, k.
    const int y2 = y + g.k >= g.h - 1 ? g.h - 1 - y : g.k;
    for (int ky = y1; ky <= y2; ky += g.s) {
        // lx is stored with an offset of 500, so row offset ky reads entry 500 + ky.
        const int lx = g.p->lx[500 + ky];
        const int x1 = x - lx < 0 ? -x : -lx;
        const int x2 = x + lx >= g.w - 1 ? g.w - 1 - x : lx;
        for (int kx = x1; kx <= x2; kx += g.s)
            fn(kx, ky, std::size_t(y + ky) * g.w + std::size_t(x + kx));
    }
}

// Left, right, up and down, each clamped to the image. At x = 0 the left neighbour is the pixel
// itself.
void Neighbours(const Geometry& g, int x, int y, std::size_t n[4])
{
    n[0] = std::size_t(y) * g.w + std::max(x - 1, 0);
    n[1] = std::size_t(y) * g.w + std::min(x + 1, g.w - 1);
    n[2] = std::size_t(std::max(y - 1, 0)) * g.w + x;
    n[3] = std::size_t(std::min(y + 1, g.h - 1)) * g.w + x;
}

unsigned short Store(float x)
{
    // A NaN fails x > 0.0f and so is stored as 1, like any value at or below 0.
    const float c = x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f;
    return static_cast<unsigned short>(c * 65534.0f + 1.0f);
}
float Clamp01(float x) { return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f; }
// Returns 0 unless the denominator is positive and finite, so 0/0, an infinite sum or a NaN sum
// all give 0.
float Ratio(float num, float den) { return den > 0.0f && den <= std::numeric_limits<float>::max() ? num / den : 0.0f; }

// These read the tables of the most recent run. The references must be called after the driver has
// run with the same record.
float A(int d) { return MP_DiffWeightAt(d); }
float B(int d) { return MP_DiffPowAt(d); }
// The kernel table takes the row offset first, then the column offset.
float Wr(int kx, int ky) { return MP_KernelTableAt(ky, kx); }

std::vector<int> Levels(const Image& src, const MP_Params& p, int scale)
{
    // The scale is 16383 for the methods that map levels through the integer table, and 16384
    // elsewhere. The result is clamped to 65535 after the shift by 14.
    const int wr = int(std::floor(double(scale) * p.lumr)), wg = int(std::floor(double(scale) * p.lumg)),
              wb = int(std::floor(double(scale) * p.lumb));
    std::vector<int> out(src.size() / 3);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::min(65535, (wr * src[3 * i] + wg * src[3 * i + 1] + wb * src[3 * i + 2]) >> 14);
    return out;
}

struct Rows {
    // omega = (2 p[2][0])³, and delta is p[3][0].
    float omega, delta;
};
Rows RowsOf(const MP_Params& p)
{
    const float w2 = 2.0f * p.p[2][0];
    return {w2 * w2 * w2, p.p[3][0]};
}

Plane LinearReference(const Image& src, const Geometry& g)
{
    const Rows r = RowsOf(*g.p);
    const std::vector<int> ya = Levels(src, *g.p, 16383);
    const int* lt = MP_FusionIntTable;
    Plane out(ya.size());
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const std::size_t i = std::size_t(y) * g.w + x;
            // h is the pixel's level after the integer table, and differences are taken between
            // mapped levels.
            const int h = lt[ya[i]];
            float xw;
            if (g.k == 1) {
                std::size_t n[4];
                Neighbours(g, x, y, n);
                // Summed in 64-bit integers, then scaled by 1/16383 and by the first float table
                // at the unmapped level.
                int64_t j = 0;
                for (std::size_t o : n)
                    j += int64_t(B(lt[ya[o]] - h));
                xw = float(j) / 16383.0f * MP_FusionFloatTable[0][ya[i]];
            } else {
                int64_t m = 0;
                int count = 0;
                Walk(g, x, y, [&](int, int, std::size_t o) {
                    m += int64_t(B(lt[ya[o]] - h));
                    ++count;
                });
                // The window path instead takes the mean of B over the sampled pixels. It weights
                // that by omega and by how near the mapped level h/65535 is to delta.
                xw = r.omega * (1.0f - std::fabs(r.delta - float(h) / 65535.0f)) * (float(m) / 65535.0f) / float(count);
            }
            out[i] = Store(xw);
        }
    return out;
}

Plane LumRgbReference(const Image& src, const Geometry& g)
{
    const Rows r = RowsOf(*g.p);
    const std::vector<int> yb = Levels(src, *g.p, 16384);
    std::vector<float> chroma(yb.size());
    for (std::size_t i = 0; i < yb.size(); ++i)
        chroma[i] = float((std::abs(src[3 * i] - yb[i]) + std::abs(src[3 * i + 1] - yb[i]) + std::abs(src[3 * i + 2] - yb[i])) >> 2);
    const float* pw = MP_FusionFloatTable[0];
    // Truncates into 0..65535, and maps NaN and negatives to 0.
    auto level = [](float v) { return v > 0.0f ? (v >= 65535.0f ? 65535 : int(v)) : 0; };
    Plane out(yb.size());
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const std::size_t i = std::size_t(y) * g.w + x;
            float lumsum = 0.0f, lumd = 0.0f, xw;
            if (g.k == 1) {
                // The four-neighbour path scales chroma by A at the pixel's own luminance. Each
                // neighbour is weighted by A of the luminance difference.
                const float q = A(yb[i]);
                std::size_t n[4];
                Neighbours(g, x, y, n);
                for (std::size_t o : n) {
                    const float gg = A(yb[i] - yb[o]);
                    lumsum += pw[level(q * chroma[o])] * gg;
                    lumd += gg;
                }
                xw = MP_FusionFloatTable[1][yb[i]] * Ratio(lumsum, lumd);
            } else {
                // The window path recomputes luminance in float with the record's weights rather
                // than the integer levels. q = 1/(v + 0.001) scales chroma up in dark pixels; for
                // example, v = 0.5 gives q ≈ 1.998.
                const float v = g.p->lumr * (src[3 * i] / 65535.0f) + g.p->lumg * (src[3 * i + 1] / 65535.0f) +
                                g.p->lumb * (src[3 * i + 2] / 65535.0f);
                const float q = 1.0f / (v + 0.001f);
                const int o0 = level(65535.0f * v);
                Walk(g, x, y, [&](int kx, int ky, std::size_t o) {
                    const float gg = A(o0 - yb[o]) * Wr(kx, ky);
                    lumsum += pw[level(q * chroma[o])] * gg;
                    lumd += gg;
                });
                xw = (1.0f - std::fabs(r.delta - v)) * Ratio(lumsum, lumd) * r.omega;
            }
            out[i] = Store(xw);
        }
    return out;
}

Plane LogLinearReference(const Image& src, const Geometry& g, const std::vector<float>& q2)
{
    const Rows r = RowsOf(*g.p);
    const std::vector<int> ya = Levels(src, *g.p, 16383);
    const float* tl = MP_FusionFloatTable[0];
    const float* tg = MP_FusionFloatTable[1];
    Plane out(ya.size());
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const std::size_t i = std::size_t(y) * g.w + x;
            const float lf0 = tl[ya[i]], l0 = tg[ya[i]];
            float lumsum = 0.0f, lumd = 0.0f;
            auto sample = [&](float range, std::size_t o) {
                const float ln = tg[ya[o]];
                // The second float table is read as a log level, and for level 0 it is not finite.
                // Skipping such pairs keeps an infinity minus an infinity out of the sums.
                if (!std::isfinite(ln) || !std::isfinite(l0))
                    return;   // a level-0 pixel on either side: weight 0
                const float d = std::fabs(ln - l0);
                const float gg = range / (d + 0.001f);
                // The index wraps at 524288 instead of running off the table. For example, d = 1.5
                // gives floor(786430.5) = 786430, which wraps to 262142.
                const int j = int(std::fmod(std::floor(524287.0 * double(d)), 524288.0));
                lumsum += q2[std::size_t(j)] * gg;
                lumd += gg;
            };
            float xw = 0.0f;
            if (g.k == 1) {
                std::size_t n[4];
                Neighbours(g, x, y, n);
                for (std::size_t o : n)
                    sample(1.0f, o);
                // The four-neighbour path penalises only a delta above the pixel's level (max(0,
                // delta − lf0)). The window path uses |delta − lf0|.
                xw = (1.0f - std::max(0.0f, r.delta - lf0)) * 150.0f * r.omega * Ratio(lumsum, lumd);
            } else {
                Walk(g, x, y, [&](int kx, int ky, std::size_t o) { sample(Wr(kx, ky), o); });
                xw = r.omega * (1.0f - std::fabs(r.delta - lf0)) * Ratio(lumsum, lumd) * 150.0f;
            }
            // The fourth root of the clamped weight is what is stored.
            out[i] = Store(std::sqrt(std::sqrt(Clamp01(xw))));
        }
    return out;
}

Plane QuadricReference(const Image& src, const Geometry& g)
{
    // Levels pass through the integer table before any difference is taken, so A and B see mapped
    // levels.
    std::vector<int> yp = Levels(src, *g.p, 16384);
    for (int& v : yp)
        v = MP_FusionIntTable[v];
    const float* dn = MP_FusionFloatTable[0];
    Plane out(yp.size());
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const std::size_t i = std::size_t(y) * g.w + x;
            const int e = yp[i];
            float lumsum = 0.0f, lumd = 0.0f, xw;
            if (g.k == 1) {
                std::size_t n[4];
                Neighbours(g, x, y, n);
                for (std::size_t o : n) {
                    lumsum += B(e - yp[o]);
                    lumd += A(e - yp[o]);
                }
                // Four-neighbour path: dn at the pixel's level divided by the summed A, times the
                // summed B. The window path weights both sums by the radial table, and stores the
                // eighth root.
                xw = Ratio(dn[e], lumd) * lumsum;
            } else {
                Walk(g, x, y, [&](int kx, int ky, std::size_t o) {
                    lumd += Wr(kx, ky) * A(e - yp[o]);
                    lumsum += Wr(kx, ky) * B(e - yp[o]);
                });
                xw = Ratio(lumsum * dn[e], lumd);
            }
            out[i] = Store(std::sqrt(std::sqrt(std::sqrt(Clamp01(xw)))));
        }
    return out;
}

Plane SatLigReference(const Image& src, const Geometry& g)
{
    const std::vector<int> yb = Levels(src, *g.p, 16384);
    std::vector<int> vmax(yb.size()), ratio(yb.size());
    for (std::size_t i = 0; i < yb.size(); ++i) {
        const int hi = std::max({src[3 * i], src[3 * i + 1], src[3 * i + 2]});
        const int lo = std::min({src[3 * i], src[3 * i + 1], src[3 * i + 2]});
        vmax[i] = hi;
        // ratio is min/max scaled to 0..65535, and 0 for a black pixel, where max is 0.
        ratio[i] = hi == 0 ? 0 : int(float(lo) / float(hi) * 65535.0f);
    }
    const float* dn = MP_FusionFloatTable[0];
    Plane out(yb.size());
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const std::size_t i = std::size_t(y) * g.w + x;
            // Spread adds B of the neighbour's difference in saturation ratio and B of its
            // difference in maximum channel.
            auto spread = [&](std::size_t o) { return B(ratio[o] - ratio[i]) + B(vmax[o] - vmax[i]); };
            float xw;
            if (g.k == 1) {
                std::size_t n[4];
                Neighbours(g, x, y, n);
                float sg = 0.0f, ss = 0.0f;
                for (std::size_t o : n) {
                    const float gg = A(yb[i] - yb[o]);
                    sg += gg;
                    ss += gg * spread(o);
                }
                // The four-neighbour denominator also counts the centre, through Wr(0,0)·A(0). All
                // four neighbours share the weight Wr(1,0).
                const float lumd = Wr(0, 0) * A(0) + Wr(1, 0) * sg;
                xw = dn[yb[i]] * Ratio(Wr(1, 0) * ss, lumd);
            } else {
                float lumsum = 0.0f, lumd = 0.0f;
                Walk(g, x, y, [&](int kx, int ky, std::size_t o) {
                    const float gg = Wr(kx, ky) * A(yb[i] - yb[o]);
                    lumsum += gg * spread(o);
                    lumd += gg;
                });
                xw = Ratio(lumsum * dn[yb[i]], lumd);
            }
            // The square root of the clamped weight is stored.
            out[i] = Store(std::sqrt(Clamp01(xw)));
        }
    return out;
}

Plane LumEntropyReference(const Image& src, const Geometry& g)
{
    const Rows r = RowsOf(*g.p);
    std::vector<int> yp = Levels(src, *g.p, 16384);
    for (int& v : yp)
        v = MP_FusionIntTable[v];
    const float* ent = MP_FusionFloatTable[0];
    auto pw2 = [](float e, float p01) {
        const float s = e + p01;
        // Clamps e + p01 to 0..2 and maps it to an index in 0..65535. For example, 2 gives
        // trunc(65535) = 65535.
        return MP_FusionFloatTable[1][int(32767.5f * (s > 0.0f ? (s < 2.0f ? s : 2.0f) : 0.0f))];
    };
    Plane out(yp.size());
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const std::size_t i = std::size_t(y) * g.w + x;
            const int l = yp[i];
            float lumsum = 0.0f, lumd = 0.0f, xw;
            if (g.k == 1) {
                // The four-neighbour path includes the centre itself, with difference term B(0)
                // and weight Wr(0,0)·A(0).
                const float w0 = Wr(0, 0) * A(0);
                lumsum += pw2(ent[l], B(0)) * w0;
                lumd += w0;
                std::size_t n[4];
                Neighbours(g, x, y, n);
                for (std::size_t o : n) {
                    const float gg = Wr(1, 0) * A(l - yp[o]);
                    lumsum += pw2(ent[yp[o]], B(l - yp[o])) * gg;
                    lumd += gg;
                }
                xw = MP_FusionFloatTable[2][l] * Ratio(lumsum, lumd);
            } else {
                Walk(g, x, y, [&](int kx, int ky, std::size_t o) {
                    const float gg = Wr(kx, ky) * A(l - yp[o]);
                    lumsum += pw2(ent[yp[o]], B(l - yp[o])) * gg;
                    lumd += gg;
                });
                // t is the distance of the pixel's mapped level from floor(65535 delta). The
                // weight falls linearly as |t| grows to 65535.
                const double t = std::floor(65535.0 * double(r.delta)) - l;
                xw = Ratio(r.omega * lumsum * (1.0f - float(std::fabs(t) / 65535.0)), lumd);
            }
            out[i] = Store(xw);
        }
    return out;
}

// The log-linear square table as the driver builds it (it releases its own).
std::vector<float> SquareTable(const MP_Params& p)
{
    // The exponent is b = (1 − p1) × 1.999 + 0.001. For example, p1 = 0.35 gives 1.30035. When b
    // is within 0.001 of 1, u² is used directly. The 524288 entries cover every index
    // LogLinearReference forms.
    const double b = (1.0f - p.p[1][0]) * 1.999f + 0.001f;
    std::vector<float> q(524288);
    for (std::size_t j = 0; j < q.size(); ++j) {
        const double u = double(j) / 524287.0;
        q[j] = float(std::fabs(1.0 - b) <= 0.001 ? u * u : std::pow(u * u, b));
    }
    return q;
}

// Method numbers follow kBilateral's order. Any number above 4 selects luminance entropy.
Plane Reference(int method, const Image& src, const Geometry& g)
{
    switch (method) {
    case 0: return LinearReference(src, g);
    case 1: return LumRgbReference(src, g);
    case 2: return LogLinearReference(src, g, SquareTable(*g.p));
    case 3: return QuadricReference(src, g);
    case 4: return SatLigReference(src, g);
    default: return LumEntropyReference(src, g);
    }
}

// Dark noise with some black pixels (level 0: minus infinity for the log-linear method).
Image Fixture(int w, int h, unsigned seed)
{
    Image img = opkit::Noise(w, h, seed);
    // Four of every five samples are divided by 8, so the image is dark and the channels of one
    // pixel differ. Every seventh pixel is then set to black.
    for (std::size_t i = 0; i < img.size(); ++i)
        if (i % 5 != 0)
            img[i] = static_cast<unsigned short>(img[i] / 8);
    for (std::size_t px = 0; px < img.size() / 3; px += 7)
        img[3 * px] = img[3 * px + 1] = img[3 * px + 2] = 0;
    return img;
}

TEST_F(FusionBilateral, EveryPathEqualsABruteForceWalk)
{
    struct Case {
        float p0;
        int loopstep;
        int k, s;
    };
    // k = 3 step 1; k = 1 (four neighbours); loop step 3 (k = 3, s = 3): near the top and left edges the
    // offsets then run -y, -y + 3, ... and can miss 0; k = 12 with step 2.
    const Case cases[] = {{0.13f, 1, 3, 1}, {0.04f, 1, 1, 1}, {0.13f, 3, 3, 3}, {0.5f, 1, 12, 2}};
    const int w = 23, h = 17;
    const Image src = Fixture(w, h, 17);
    for (const Case& c : cases)
        for (int m = 0; m < 6; ++m) {
            auto p = FusionRecord(kBilateral[m].key, c.p0);
            // Set after the record is built, so the border widths are recomputed below with this
            // step.
            p->loopstep = c.loopstep;
            p->p[1][0] = 0.35f;
            p->p[2][0] = 0.55f;
            p->p[3][0] = 0.4f;
            p->p[5][0] = 0.8f;
            MP_calcKernelBorderWidths(kBilateral[m].key, p.get(), nullptr);
            const Plane map = RunMapChecked(kBilateral[m].driver, *p, src, w, h);
            const Geometry g{w, h, c.k, c.s, p.get()};
            const Plane ref = Reference(m, src, g);
            // Exact equality: the references sum in the drivers' order and precision.
            EXPECT_EQ(map, ref) << kBilateral[m].key << " k " << c.k << " step " << c.s;
            // Requires more than 20 weights strictly between the extremes, so a map clamped
            // everywhere cannot pass.
            EXPECT_GT(std::count_if(map.begin(), map.end(), [](unsigned short v) { return v > 1 && v < 65535; }), 20)
                << kBilateral[m].key << ": a fixture that shows nothing";
        }
}

TEST_F(FusionBilateral, TablesFollowTheirFormulas)
{
    const Image src = opkit::Noise(6, 5, 2);
    auto p = FusionRecord("MP_calcPixelHDRquadriclinear", 0.2f);
    p->p[1][0] = 0.3f;
    // With p1 = 0.3, beta = 0.7 × 1.99 + 0.001 = 1.394.
    const double beta = (1.0f - 0.3f) * 1.99f + 0.001f;
    struct Second {
        MP_DriverFn driver;
        std::function<double(int)> b;
    };
    const Second seconds[] = {
        {MP_MT_calcPixelHDRquadriclinear,
         [&](int d) { return 1.0 / (d / 65535.0 + 0.001) * std::pow(d / 65535.0, 4 * beta); }},
        {MP_MT_calcPixelHDRsatlig, [&](int d) { return std::pow(d / 65535.0, beta); }},
        {MP_MT_calcPixelHDRlumentropy, [](int d) { return std::pow(d / 65535.0, 0.1); }},
        {MP_MT_calcPixelHDRlinear, [&](int d) { return std::floor(std::pow(d / 65535.0, beta) * 65535.0); }},
    };
    for (const Second& s : seconds) {
        RunMap(s.driver, *p, src, 6, 5);
        for (int d : {0, 1, 77, 1000, 32768, 65535}) {
            // The tolerance is relative to the expected value, because the quadric table reaches
            // about 1000 near d = 0. At d = 0 it is 1000 × 0 = 0.
            EXPECT_NEAR(MP_DiffPowAt(d), s.b(d), 1e-6 * std::max(1.0, s.b(d)) + 1e-9) << d;
            // B must be symmetric in the sign of the difference.
            EXPECT_EQ(MP_DiffPowAt(-d), MP_DiffPowAt(d)) << d;
            // The linear driver's A is not checked against the reciprocal.
            if (s.driver != MP_MT_calcPixelHDRlinear)
                EXPECT_NEAR(MP_DiffWeightAt(-d), 1.0 / (d / 65535.0 + 0.001), 1e-3) << d;
        }
    }
}

TEST_F(FusionBilateral, UniformImages)
{
    const int w = 11, h = 8;
    for (unsigned short level : {0, 900, 30000, 65535}) {
        const Image src = opkit::Uniform(w, h, {level, level, level});
        for (float p0 : {0.04f, 0.1f, 0.3f})
            for (MP_DriverFn d : {MP_MT_calcPixelHDRlinear, MP_MT_calcPixelHDRquadriclinear, MP_MT_calcPixelHDRsatlig,
                                  MP_MT_calcPixelHDRloglinear})
                EXPECT_TRUE(AllEqual(RunMap(d, *FusionRecord("MP_calcPixelHDRsatlig", p0), src, w, h), 1))
                    << "level " << level << " p0 " << p0;
    }
    // Luminance entropy weighs a flat image by the entropy of its level: x = omega Pw2(C) (1 - |t| / 65535) with
    // C = Ent(l) (the difference term is 0), t = trunc(65535 delta) - l, l = trunc(v^gamma x 65535).
    for (unsigned short level : {2000, 16384, 40000, 60000}) {
        auto p = FusionRecord("MP_calcPixelHDRlumentropy");
        p->p[3][0] = 0.3f;
        p->p[5][0] = 0.9f;
        const Image src = opkit::Uniform(w, h, {level, level, level});
        const Plane map = RunMap(MP_MT_calcPixelHDRlumentropy, *p, src, w, h);
        // 5460 + 5462 + 5460 = 16382. For example, level 16384 gives yb = 16382.
        const int yb = (level * (5460 + 5462 + 5460)) >> 14;   // trunc(16384 x 0.3333, 0.3334, 0.3333)
        const int l = int(std::pow(yb / 65535.0, 0.9) * 65535.0);
        const double v = l / 65535.0;
        const double ent = -v * std::log2(0.999 * v + 0.001);
        const double beta = 0.5 * 1.99 + 0.001;
        // Rebuilds the same truncated index pw2 uses, 2 × index / 65535. beta = 0.5 × 1.99 + 0.001
        // = 0.996.
        const double pw2 = std::pow(2.0 * int(32767.5 * std::min(2.0, ent)) / 65535.0, beta);
        const double t = std::floor(65535.0 * 0.3f) - l;
        const double x = std::min(1.0, pw2 * (1 - std::fabs(t) / 65535.0));
        const int expect = int(x * 65534 + 1);
        // Guards against levels whose expected weight is already the floor value of 1, which would
        // make the check trivial.
        EXPECT_GT(expect, 1);
        for (unsigned short m : map)
            EXPECT_NEAR(m, expect, 1) << "level " << level;
    }
}

TEST_F(FusionBilateral, LogLinearUniformImageRaisesNoInvalidOperation)
{
    // Traps on invalid operations on the pool's one thread while the driver runs: minus infinity minus minus
    // infinity (two black pixels) would stop the process.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int saved = pool->maxThreadCount();
    // With one pool thread and one frame thread, the driver's work runs on the thread where traps
    // were enabled below. The floating-point environment belongs to each thread, so both threads
    // are set.
    pool->setMaxThreadCount(1);
    MP_FrameSetThreadCount(1);
    QtConcurrent::run(pool, [] { feenableexcept(FE_INVALID); }).waitForFinished();
    feenableexcept(FE_INVALID);
    for (unsigned short level : {0, 30000})
        for (float p0 : {0.04f, 0.2f}) {
            const Image src = opkit::Uniform(9, 6, {level, level, level});
            EXPECT_TRUE(AllEqual(RunMap(MP_MT_calcPixelHDRloglinear, *FusionRecord("MP_calcPixelHDRloglinear", p0), src, 9, 6), 1));
        }
    Image mixed = opkit::Uniform(9, 6, {0, 0, 0});
    // Lights one pixel, at column 4 and row 3, among black ones.
    opkit::SetPixel(mixed, 9, 4, 3, {20000, 20000, 20000});
    const Plane map = RunMap(MP_MT_calcPixelHDRloglinear, *FusionRecord("MP_calcPixelHDRloglinear", 0.2f), mixed, 9, 6);
    // Traps are disabled on both threads before the thread count is restored.
    fedisableexcept(FE_INVALID);
    QtConcurrent::run(pool, [] { fedisableexcept(FE_INVALID); }).waitForFinished();
    pool->setMaxThreadCount(saved);
    // Black centres get weight 0; the lit pixel's black neighbours add nothing, so it has no weight either.
    EXPECT_TRUE(AllEqual(map, 1));
}

TEST_F(FusionBilateral, RadiusOneTakesTheFourNeighboursWhateverTheHalfWidths)
{
    const int w = 15, h = 10;
    const Image src = Fixture(w, h, 9);
    for (const KeyDriver& k : kBilateral) {
        // k = trunc(0.3 x 50 x 0.1) = 1 while the border, trunc(0.3 x 50), prepares wide rows.
        auto wide = FusionRecord(k.key, 0.3f);
        wide->unit_kernel_multiplier = 0.1f;
        ASSERT_GT(wide->lx_max, 1);
        auto narrow = std::make_unique<MP_Params>(*wide);
        std::fill(std::begin(narrow->lx), std::end(narrow->lx), short(0));
        // The narrow record has half-width 1 only on rows −1..1. Equal maps show that the radius-1
        // path does not read the other rows of lx.
        narrow->lx[499] = narrow->lx[500] = narrow->lx[501] = 1;
        narrow->lx_max = 1;
        EXPECT_EQ(RunMap(k.driver, *wide, src, w, h), RunMap(k.driver, *narrow, src, w, h)) << k.key;
    }
}

TEST_F(FusionBilateral, RadialWeightsBeyondTheRadiusAreTheRunsOwn)
{
    // p0 0.5: k = 12 rounded to the step 2, lx prepared for a border of 25, so window rows reach past k.
    const int w = 40, h = 30;
    const Image src = Fixture(w, h, 5);
    for (const KeyDriver& k : kBilateral) {
        auto p = FusionRecord(k.key, 0.5f);
        ASSERT_GT(p->lx_max, 12);
        const Plane fresh = RunMap(k.driver, *p, src, w, h);
        // Scrambles the shared kernel table between two runs, with values 0..1.5. Equal maps show
        // that the second run rebuilt every entry it reads, including rows beyond k.
        for (std::size_t i = 0; i < std::size(MP_KernelTable); ++i)
            MP_KernelTable[i] = float(i % 7) * 0.25f;
        EXPECT_EQ(RunMap(k.driver, *p, src, w, h), fresh) << k.key;
    }
}

TEST_F(FusionBilateral, RefusedBlocksLeaveTheMapUntouched)
{
    const Image src = opkit::Noise(12, 9, 6);
    struct Case {
        MP_DriverFn driver;
        int succeedFirst;   // allocations that succeed before the refused one
    };
    const Case cases[] = {{MP_MT_calcPixelHDRlinear, 0},     {MP_MT_calcPixelHDRlumrgb, 0},
                          {MP_MT_calcPixelHDRloglinear, 0},  {MP_MT_calcPixelHDRquadriclinear, 0},
                          {MP_MT_calcPixelHDRsatlig, 0},     {MP_MT_calcPixelHDRlumentropy, 0},
                          {MP_MT_calcPixelHDRloglinear, 1},  {MP_MT_calcPixelHDRsatlig, 1}};
    for (const Case& c : cases) {
        MP_ClearBuffer();
        // Loglinear and satlig get a second case in which the first allocation succeeds and the
        // next is refused. Every case uses the linear key's record, so the driver alone decides
        // which allocations happen.
        MP_TestFailAllocations(1, c.succeedFirst);
        int result = 0;
        const Plane map = RunMap(c.driver, *FusionRecord("MP_calcPixelHDRlinear", 0.2f), src, 12, 9, &result);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(result, MP_OUTOFMEMORY) << c.succeedFirst;
        EXPECT_TRUE(AllEqual(map, 0));
    }
    // Nothing kept from the failed runs: the next run succeeds.
    EXPECT_TRUE(AllWithin(RunMap(MP_MT_calcPixelHDRsatlig, *FusionRecord("MP_calcPixelHDRsatlig"), src, 12, 9), 1, 65535));
}

TEST_F(FusionBilateral, RadiusFarBeyondTheTableIsLimited)
{
    const Image src = opkit::Noise(9, 7, 1);
    for (const KeyDriver& k : AllKeys()) {
        // p0 20 with preview scaling 2 asks for a radius far past the tables. Every key must still
        // run and keep its weights in 1..65535.
        auto p = FusionRecord(k.key, 20.0f);
        p->previewscalingfactor = 2.0f;
        MP_calcKernelBorderWidths(k.key, p.get(), nullptr);
        EXPECT_TRUE(AllWithin(RunMap(k.driver, *p, src, 9, 7), 1, 65535)) << k.key;
    }
}

}   // namespace
