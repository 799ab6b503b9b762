// The texture families of many members: structure reliefs and normal pictures, the snow atlas, the moon, fog,
// light pictures, brush tips and grain. Every picture is procedural and drawn from a seed of its own (family
// and member), so a member's bytes never depend on which other pictures were drawn before it. Pictures that
// operators repeat over the photograph tile seamlessly: their noise lattices and waves have whole periods
// across the picture.

#include "texture_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>

namespace texturegen {

namespace {

// A full turn in radians, so sin(kTwoPi * k * u) has exactly k periods over u in 0..1 for whole k,
// which is what lets the waves below tile.
constexpr double kTwoPi = 6.283185307179586;

// Clamps to 0..1, then scales to the 16-bit range with rounding: 0.5 becomes 32768 (0.5 * 65535 +
// 0.5), and sums that overshoot, as from adding lights, saturate at 65535 instead of wrapping.
std::uint16_t store(double v)
{
    const double c = v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
    return static_cast<std::uint16_t>(c * 65535.0 + 0.5);
}

// Writes one texel's three samples at (y * width + x) * 3; pixels must already hold width x height
// x 3 samples and x, y must lie inside, since nothing is checked here.
void put(Pixels& pixels, int width, int x, int y, double r, double g, double b)
{
    std::uint16_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
    p[0] = store(r);
    p[1] = store(g);
    p[2] = store(b);
}

// A small deterministic generator: the same seed gives the same sequence on every machine.
struct Random {
    // The whole generator state; each next() advances it once, so every drawing that uses Random
    // keeps its draws in a fixed order.
    std::uint32_t state;
    // Spreads the seed before the first step; unsigned arithmetic wraps modulo 2^32 the same way
    // on every platform.
    explicit Random(std::uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {}
    double next()   // 0 <= value < 1
    {
        // A linear congruential step modulo 2^32; the top 24 bits fit a double exactly, and
        // dividing by 2^24 keeps the value at most 1 - 2^-24.
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    }
    // Uniform in lo..hi with hi excluded, so int(range(1, 6)) gives 1..5.
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
};

// A stateless mix of a lattice point and a seed: unlike Random, the value at (x, y) needs no
// earlier calls, so noise can be sampled in any texel order. Coordinates are cut to 32 bits before
// mixing.
std::uint32_t hash(std::int64_t x, std::int64_t y, std::uint32_t seed)
{
    std::uint32_t h = seed ^ 0x27D4EB2Du;
    h ^= std::uint32_t(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(y) * 0xC2B2AE35u;
    h *= 0x165667B1u;
    h ^= h >> 15;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h;
}

// The hash's top 24 bits scaled into 0..1 with 1 excluded, the same scaling as Random::next.
double hash01(std::int64_t x, std::int64_t y, std::uint32_t seed) { return double(hash(x, y, seed) >> 8) / double(1u << 24); }

// Value noise on a lattice of period cells per unit (u, v in 0..1), wrapped, so it tiles over the unit square.
double tileNoise(double u, double v, int period, std::uint32_t seed)
{
    // u in 0..1 spans period lattice cells; period must be positive, as it is used as a modulus.
    const double x = u * period, y = v * period;
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double tx = x - fx, ty = y - fy;
    // Smoothstep weights 3t^2 - 2t^3 have zero slope at lattice points, so no creases show along
    // cell borders. Example: tx = 0.6 gives sx = 0.36 * 1.8 = 0.648.
    const double sx = tx * tx * (3.0 - 2.0 * tx), sy = ty * ty * (3.0 - 2.0 * ty);
    auto at = [&](int cx, int cy) {
        // The double modulo sends negative indices into 0..period-1 too; near u = 1 the right
        // corner index period wraps to 0, the value seen at u = 0, which makes the noise seamless.
        // Example: period 4, u = 0.9 gives x = 3.6 and corners 3 and 0.
        return hash01(((cx % period) + period) % period, ((cy % period) + period) % period, seed);
    };
    const double a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    // Bilinear blend of the four corners with the smoothed weights; the result stays between the
    // corner values, so within 0..1.
    return (a + (b - a) * sx) * (1.0 - sy) + (c + (d - c) * sx) * sy;
}

// Octaves of tiled noise from basePeriod up, about 0..1 around 0.5.
// The same with periodX cells across and periodY cells down: stretched noise that still tiles.
double tileNoise2(double u, double v, int periodX, int periodY, std::uint32_t seed)
{
    // Each axis has its own positive period, so a cell is 1/periodX wide and 1/periodY tall; the
    // paper's 16 across and 128 down make cells eight times wider than tall.
    const double x = u * periodX, y = v * periodY;
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double tx = x - fx, ty = y - fy;
    const double sx = tx * tx * (3.0 - 2.0 * tx), sy = ty * ty * (3.0 - 2.0 * ty);
    auto at = [&](int cx, int cy) {
        return hash01(((cx % periodX) + periodX) % periodX, ((cy % periodY) + periodY) % periodY, seed);
    };
    const double a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * sx) * (1.0 - sy) + (c + (d - c) * sx) * sy;
}

// Each octave doubles the lattice period and halves its weight, and the sum is divided by the
// total weight, so the result stays in 0..1. Example: 3 octaves from base 32 use periods 32, 64,
// 128 with weights 1, 0.5, 0.25, total 1.75.
double tileFbm(double u, double v, int basePeriod, int octaves, std::uint32_t seed)
{
    double sum = 0.0, weight = 1.0, total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        // The seed moves by 977 per octave so the octaves are different patterns, not one pattern
        // at several scales.
        sum += weight * tileNoise(u, v, basePeriod << o, seed + 977u * std::uint32_t(o));
        total += weight;
        weight *= 0.5;
    }
    return sum / total;
}

// Mixes a family number and member index into one seed; drawings then add small offsets (seed +
// 1u, + 5u ...) to give their separate noise layers streams of their own.
std::uint32_t seedOf(std::uint32_t family, int member) { return family * 7919u + std::uint32_t(member) * 104729u + 17u; }

// Height fields (0..1, tiling) drawn into normal pictures: red and blue carry the slopes along x and y around
// mid-grey, green the height around mid-grey, so a flat area is 32768 in all three.
template <typename Height>
void drawNormalPicture(Pixels& pixels, int width, int height, double strength, Height h)
{
    // The height is evaluated once per texel centre and stored, so the slopes below read
    // neighbours from the field instead of calling h again.
    std::vector<double> field(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) field[std::size_t(y) * width + x] = h((x + 0.5) / width, (y + 0.5) / height);
    // Neighbour reads wrap at the picture's edges, so border slopes use the opposite edge and the
    // normals tile exactly when h tiles.
    auto at = [&](int x, int y) { return field[std::size_t((y + height) % height) * width + std::size_t((x + width) % width)]; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Central difference turned into slope per unit of u ((difference / 2) * width), then
            // divided by 64, so the look does not change with the picture's resolution.
            const double dx = (at(x + 1, y) - at(x - 1, y)) * 0.5 * width / 64.0;
            const double dy = (at(x, y + 1) - at(x, y - 1)) * 0.5 * height / 64.0;
            const double g = at(x, y);
            // Slopes, scaled by strength, are taken from mid-grey and clamped by store; a flat
            // area (dx = dy = 0, g = 0.5) stores 32768 in all three samples.
            put(pixels, width, x, y, 0.5 - strength * dx, 0.5 + 0.35 * (g - 0.5), 0.5 - strength * dy);
        }
}

// ---- Structure reliefs around mid-grey (cloth, linen, crack, paper) -------------------------------------

void drawFabric(Pixels& pixels, int width, int height, int member)
{
    const std::uint32_t seed = seedOf(1, member);
    const int threads = 24 + 8 * member;   // threads across the picture (even, so the weave tiles)
    const int twill = member % 2;          // twill weaves run the over-under diagonally
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width, v = (y + 0.5) / height;
            // Warp and weft ridges, and a smooth over-under that says which of them lies on top.
            const double warp = std::pow(std::cos(kTwoPi * 0.5 * threads * u), 2.0);
            // cos^2(pi * threads * v) has period 1/threads, so threads ridges run across; member 0
            // has 24 ridges on 512 texels, about 21 texels each.
            const double weft = std::pow(std::cos(kTwoPi * 0.5 * threads * v), 2.0);
            // The product of two sines sweeps between 0 and 1, weighting warp against weft; with
            // twill the first sine also moves with v, which slants the pattern.
            const double over = 0.5 + 0.5 * std::sin(kTwoPi * 0.25 * threads * (u + twill * v)) *
                                          std::sin(kTwoPi * 0.25 * threads * v);
            const double top = over * warp + (1.0 - over) * weft;
            const double fibre = tileFbm(u, v, 32, 3, seed) - 0.5;
            // The weave's deviation is scaled by 0.4 and the fibre noise (about -0.5..0.5) by 0.25
            // around mid-grey; store clamps what leaves 0..1.
            const double t = 0.5 + 0.4 * (top - 0.5) + 0.25 * fibre;
            put(pixels, width, x, y, t, t, t);
        }
}

void drawLinen(Pixels& pixels, int width, int height, int member)
{
    const std::uint32_t seed = seedOf(2, member);
    // Seven members give 40, 46, ... 76 threads.
    const int threads = 40 + 6 * member;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width, v = (y + 0.5) / height;
            // Threads of uneven thickness: the thread's width wanders along it.
            const double thickU = 0.6 + 0.8 * tileNoise(u, 0.0, threads, seed);
            // Each thickness depends on one coordinate alone, the one that places its threads, so
            // the exponent changes from thread to thread; the noise period equals the thread
            // count, keeping it tiled.
            const double thickV = 0.6 + 0.8 * tileNoise(0.0, v, threads, seed + 1u);
            // An exponent in 0.6..1.4 reshapes |sin|: below 1 it widens the bright crest, above 1
            // narrows it; |sin(pi * threads * u)| has threads humps across.
            const double a = std::pow(std::fabs(std::sin(kTwoPi * threads * u * 0.5)), thickU);
            const double b = std::pow(std::fabs(std::sin(kTwoPi * threads * v * 0.5)), thickV);
            const double slub = tileFbm(u, v, 16, 3, seed + 2u) - 0.5;
            // Vertical threads raise and horizontal ones lower the relief, so crossings fall back
            // toward mid-grey.
            const double t = 0.5 + 0.22 * (a - b) + 0.3 * slub;
            put(pixels, width, x, y, t, t, t);
        }
}

// Cells of a wrapped Voronoi pattern: the distance to the nearest cell border marks the cracks.
void drawCrack(Pixels& pixels, int width, int height, int member)
{
    const std::uint32_t seed = seedOf(3, member);
    // 4 + member cells per side, each holding one point placed within it by hashes of the cell's
    // wrapped index.
    const int cells = 4 + member;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width * cells, v = (y + 0.5) / height * cells;
            const int cx = int(std::floor(u)), cy = int(std::floor(v));
            double d1 = 1e9, d2 = 1e9;
            // The 3x3 block of cells around the texel's cell is searched for the nearest and
            // second-nearest points.
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    const int gx = cx + i, gy = cy + j;
                    // Points are looked up by wrapped index but placed at the unwrapped gx, gy, so
                    // cells past an edge repeat the far side's points and the cracks tile.
                    const int wx = ((gx % cells) + cells) % cells, wy = ((gy % cells) + cells) % cells;
                    const double px = gx + hash01(wx, wy, seed), py = gy + hash01(wx, wy, seed + 5u);
                    const double d = std::hypot(u - px, v - py);
                    // Keeps d1 <= d2: a new nearest pushes the old nearest to second place.
                    if (d < d1) {
                        d2 = d1;
                        d1 = d;
                    } else if (d < d2) {
                        d2 = d;
                    }
                }
            const double edge = d2 - d1;   // 0 on a border
            // A Gaussian of the border distance with sigma 0.03 cells; for member 0 a cell is 128
            // texels, so the crack's sigma is about 3.8 texels.
            const double crack = std::exp(-edge * edge / (2.0 * 0.03 * 0.03));
            const double grain = tileFbm((x + 0.5) / width, (y + 0.5) / height, 16, 3, seed + 9u) - 0.5;
            const double t = 0.55 - 0.45 * crack + 0.15 * grain;
            put(pixels, width, x, y, t, t, t);
        }
}

void drawPaper(Pixels& pixels, int width, int height, int member)
{
    const std::uint32_t seed = seedOf(4, member);
    // The base period cycles 8, 16, 32 across the members.
    const int base = 8 << (member % 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width, v = (y + 0.5) / height;
            const double body = tileFbm(u, v, base, 4, seed) - 0.5;
            const double fibre = tileNoise2(u, v, 16, 128, seed + 3u) - 0.5;   // fibres along x
            // Green carries the paper relief (body plus fibres); red and blue each get an fbm of
            // their own, mapped into 0.25..0.75.
            put(pixels, width, x, y, 0.5 + 0.5 * tileFbm(u, v, base, 3, seed + 7u) - 0.25, 0.5 + 0.6 * body + 0.3 * fibre,
                0.5 + 0.5 * tileFbm(u, v, base, 3, seed + 11u) - 0.25);
        }
}

// ---- Normal pictures (metal, wave, puzzle) --------------------------------------------------------------

void drawMetal(Pixels& pixels, int width, int height, int member)
{
    const std::uint32_t seed = seedOf(5, member);
    // Even members are brushed, odd members hammered.
    const bool brushed = member % 2 == 0;
    drawNormalPicture(pixels, width, height, 0.35, [&](double u, double v) {
        // v is squeezed by 0.02, so the 96-cell noise hardly changes down the picture and forms
        // streaks running along v, on top of a broad fbm.
        if (brushed) return 0.5 * tileNoise(u, v * 0.02 + 0.37, 96, seed) + 0.5 * tileFbm(u, v, 8, 3, seed + 1u);
        // Hammered: round dents on a wrapped grid of jittered points.
        const int cells = 6 + member;
        double dent = 0.0;
        const double gu = u * cells, gv = v * cells;
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
                const int cx = int(std::floor(gu)) + i, cy = int(std::floor(gv)) + j;
                const int wx = ((cx % cells) + cells) % cells, wy = ((cy % cells) + cells) % cells;
                // Distance in cell units to a neighbouring cell's jittered point, looked up by
                // wrapped index so the dents tile.
                const double d = std::hypot(gu - (cx + hash01(wx, wy, seed)), gv - (cy + hash01(wx, wy, seed + 2u)));
                // Each point makes a cone of height 1 reaching 1 / 1.6 = 0.625 cells; overlapping
                // dents keep the higher cone, not their sum.
                dent = std::max(dent, std::max(0.0, 1.0 - d * 1.6));
            }
        // Squaring rounds the cone's top; the height stays within 0.5..0.9.
        return 0.5 + 0.4 * dent * dent;
    });
}

void drawWave(Pixels& pixels, int width, int height, int member)
{
    Random random(seedOf(6, member));
    struct W {
        int fx, fy;
        double phase, amplitude;
    };
    std::vector<W> waves;
    // Five waves with whole frequencies, fx in 1..5 (its sign alternating with k) and fy in 2..8,
    // so each repeats exactly across the picture; amplitudes fall as 1, 1/2, ... 1/5.
    for (int k = 0; k < 5; ++k)
        waves.push_back({int(random.range(1, 6)) * (k % 2 ? -1 : 1), int(random.range(2, 9)), random.range(0, kTwoPi),
                         1.0 / (1.0 + k)});
    drawNormalPicture(pixels, width, height, 1.0, [&](double u, double v) {
        double h = 0.0;
        for (const W& w : waves) h += w.amplitude * std::sin(kTwoPi * (w.fx * u + w.fy * v) + w.phase);
        // The amplitudes add up to about 2.28, so 0.2 * h keeps the height within about
        // 0.04..0.96.
        return 0.5 + 0.2 * h;
    });
}

// Pieces of a puzzle: a grid whose borders carry round knobs, alternating in and out; the height rises from
// each border to the piece's flat middle.
void drawPuzzle(Pixels& pixels, int width, int height, int member)
{
    // One piece per 128 texels, at least 2: 1024 x 768 gives 8 x 6 pieces, 512 x 512 gives 4 x 4.
    const int columns = std::max(2, width / 128), rows = std::max(2, height / 128);
    const std::uint32_t seed = seedOf(7, member);
    drawNormalPicture(pixels, width, height, 0.3, [&](double u, double v) {
        const double gu = u * columns, gv = v * rows;
        const double fu = gu - std::floor(gu), fv = gv - std::floor(gv);
        // Distance to the nearest piece edge in piece units: 0 on an edge, 0.5 in the middle.
        double border = std::min(std::min(fu, 1.0 - fu), std::min(fv, 1.0 - fv));
        // Knobs at the middle of each border: a disc that belongs to one neighbour or the other.
        const int cu = int(std::floor(gu)), cv = int(std::floor(gv));
        for (int side = 0; side < 4; ++side) {
            // Sides 0 and 1 are the right and left edges (knob centre at fu 1 or 0, fv 0.5), sides
            // 2 and 3 the bottom and top ones.
            const double kx = side == 0 ? 1.0 : side == 1 ? 0.0 : 0.5, ky = side == 2 ? 1.0 : side == 3 ? 0.0 : 0.5;
            // A left or top edge is named by the piece on its other side, so both pieces sharing
            // an edge hash the same cell and agree about its knob.
            const int ex = side == 1 ? cu - 1 : cu, ey = side == 3 ? cv - 1 : cv;
            // side / 2 gives vertical and horizontal edges separate hash seeds.
            const bool out = hash(((ex % columns) + columns) % columns, ((ey % rows) + rows) % rows, seed + side / 2) & 1;
            // Signed distance to a circle of radius 0.16 around the edge's middle.
            const double d = std::hypot(fu - kx, fv - ky) - 0.16;
            const bool towardsUs = (side == 0 || side == 2) ? out : !out;
            // Where the knob's outline lies nearer than the straight edge, its distance takes
            // over, so the outline sinks to the edges' low height.
            if (std::fabs(d) < border) border = towardsUs ? std::fabs(d) : std::min(border, std::fabs(d));
        }
        // The height climbs from 0 at an edge or knob outline to 1 at 0.1 piece away, leaving the
        // inside flat.
        return std::min(1.0, border * 10.0);
    });
}

// ---- Brush tips (2d_pbrush, 2d_Aquarell): coverage in green, black corners -------------------------------

void drawBrushTip(Pixels& pixels, int width, int height, int member, bool watercolour)
{
    // Families 8 and 9 seed the shape and 18 and 19 the noise, so paintbrush and watercolour
    // members of equal index differ.
    Random random(seedOf(watercolour ? 9 : 8, member));
    // Half a turn suffices, since an ellipse looks the same turned by pi.
    const double angle = random.range(0.0, kTwoPi / 2.0);
    const double ca = std::cos(angle), sa = std::sin(angle);
    // Semi-axes as shares of the picture; watercolour tips are rounder, their short axis at least
    // 0.25.
    const double rx = random.range(0.30, 0.44), ry = random.range(watercolour ? 0.25 : 0.12, 0.40);
    const int bristles = 6 + member % 9;
    const std::uint32_t seed = seedOf(watercolour ? 19 : 18, member);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dx = (x + 0.5) / width - 0.5, dy = (y + 0.5) / height - 0.5;
            // The texel in the ellipse's own frame, each axis divided by its semi-axis, so the
            // outline becomes the unit circle.
            const double a = (dx * ca + dy * sa) / rx, b = (-dx * sa + dy * ca) / ry;
            double edge = 1.0 - std::sqrt(a * a + b * b);
            if (watercolour) edge += 0.25 * (tileFbm((x + 0.5) / width, (y + 0.5) / height, 4, 3, seed) - 0.5);
            // edge is 1 at the centre, 0 on the outline and negative outside; coverage reaches
            // full at 0.25 (paintbrush) or 0.45 (watercolour) inward and clamps to 0 outside,
            // which blackens the corners.
            double cover = std::clamp(edge / (watercolour ? 0.45 : 0.25), 0.0, 1.0);
            // Bristles: streaks across the tip along its long axis.
            if (!watercolour) cover *= 0.7 + 0.3 * std::fabs(std::sin(kTwoPi * bristles * (b + 1.0) * 0.5));
            else cover *= 0.75 + 0.25 * tileFbm((x + 0.5) / width, (y + 0.5) / height, 8, 2, seed + 1u);
            put(pixels, width, x, y, cover, cover, cover);
        }
}

void drawPaintbrush(Pixels& p, int w, int h, int m) { drawBrushTip(p, w, h, m, false); }
void drawAquarell(Pixels& p, int w, int h, int m) { drawBrushTip(p, w, h, m, true); }

// ---- Chalk grain and fog clouds: green varies, tiling -----------------------------------------------------

void drawChalk(Pixels& pixels, int width, int height, int member)
{
    const std::uint32_t seed = seedOf(10, member);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width, v = (y + 0.5) / height;
            // Period 64 for even members, 128 for odd ones.
            const double grain = tileFbm(u, v, 64 << (member % 2), 3, seed);
            const double t = std::clamp(0.5 + 1.6 * (grain - 0.5), 0.0, 1.0);
            put(pixels, width, x, y, t, t, t);
        }
}

void drawFog(Pixels& pixels, int width, int height, int member)
{
    const std::uint32_t seed = seedOf(11, member);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width, v = (y + 0.5) / height;
            // Base period 2..5 with five octaves; low base periods give large cloud shapes.
            const double cloud = tileFbm(u, v, 2 + member % 4, 5, seed);
            // Cloud values 0.25 map to black and about 0.81 to white, leaving clear gaps between
            // clouds.
            const double t = std::clamp((cloud - 0.25) * 1.8, 0.0, 1.0);
            put(pixels, width, x, y, t, t, t);
        }
}

// ---- The snow atlas: eight flake shapes at ten sizes, ten masks -------------------------------------------

// A flake of `radius` texels around (0, 0); arms and core at least about a texel wide, so small flakes show.
double flakeShape(int shape, double dx, double dy, double radius)
{
    // Distance as a share of the radius; anything at or beyond the radius stays empty.
    const double r = std::hypot(dx, dy) / radius;
    if (r >= 1.0) return 0.0;
    const double angle = std::atan2(dy, dx);
    switch (shape) {
    case 0: return std::clamp((1.0 - r) * 3.0, 0.0, 1.0);                               // soft dot
    case 1: return std::clamp((1.0 - r) * 8.0, 0.0, 1.0);                               // crisp disc
    default: {
        // Star flakes: 6 arms whose width and side branches differ by shape.
        const double arms = 6.0;
        // Folds the angle into one arm's sector centred on 0, so a is the angle off the nearest
        // arm.
        const double a = std::fmod(angle + kTwoPi, kTwoPi / arms) - kTwoPi / arms * 0.5;
        const double across = std::fabs(std::sin(a)) * r;
        // The arm half-width is at least 0.9 / radius, about 0.9 texels; at the smallest radius,
        // 4, this gives 0.225 instead of 0.06..0.1.
        const double width = std::max(0.06 + 0.02 * (shape % 3), 0.9 / radius);
        double v = across < width ? 1.0 - across / width : 0.0;
        // Shapes 5..7 add a ring at r 0.55 ± 0.08, at least 0.7 bright, that crosses the arms.
        if (shape >= 5 && std::fabs(r - 0.55) < 0.08) v = std::max(v, 0.7);   // branches
        const double core = std::max(0.15, 1.2 / radius);
        // Arms fade over the outer quarter of the radius; the core is a cone at least 1.2 texels
        // across in radius.
        return std::max(v * std::clamp((1.0 - r) * 4.0, 0.0, 1.0), r < core ? 1.0 - r / core : 0.0);
    }
    }
}

// The flake operator draws the middle 64 - 6s texels of a size-step-s tile (10 x 10 at step 9, the whole
// tile at step 0), so each flake fits the square its step shows.
void drawSnowAtlas(Pixels& pixels, int width, int height, int)
{
    std::fill(pixels.begin(), pixels.end(), std::uint16_t(0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // 64-texel tiles, nine columns by ten rows on 576 x 640: columns 0..7 hold the eight
            // shapes, column 8 the masks, each row a size step.
            const int tileX = x / 64, tileY = y / 64;
            // Offset from the tile's centre, measured at texel centres: -31.5..31.5.
            const double dx = (x % 64) + 0.5 - 32.0, dy = (y % 64) + 0.5 - 32.0;
            double v = 0.0;
            if (tileX < 8) {
                // Half the shown square less one texel: step 0 gives 31, step 9 gives 0.5 * 10 - 1
                // = 4.
                v = flakeShape(tileX, dx, dy, 0.5 * (64 - 6 * tileY) - 1.0);
            } else if (tileX == 8) {
                // Masks: soft discs from small and hard to large and soft.
                const double radius = 8.0 + 2.4 * tileY;
                const double r = std::hypot(dx, dy);
                // The edge ramp widens with the step: step 0 is radius 8 with a 2-texel ramp, step
                // 9 radius 29.6 with an 11-texel ramp.
                v = std::clamp((radius - r) / (2.0 + tileY), 0.0, 1.0);
            }
            std::uint16_t* p = &pixels[(std::size_t(y) * width + x) * 3];
            p[0] = p[1] = p[2] = store(v);
        }
}

// ---- The moon: a lit disc with maria and craters on black ----------------------------------------------

void drawMoon(Pixels& pixels, int width, int height, int)
{
    // The crater list is drawn from this seed before any texel, and the noise uses it too, so the
    // moon comes out the same on every run.
    const std::uint32_t seed = seedOf(12, 0);
    Random random(seed);
    struct Crater {
        double x, y, r;
    };
    std::vector<Crater> craters;
    // 40 craters, centres within -0.8..0.8 of the disc radius, radii 0.02..0.12.
    for (int k = 0; k < 40; ++k) craters.push_back({random.range(-0.8, 0.8), random.range(-0.8, 0.8), random.range(0.02, 0.12)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Scaled so the disc's radius is 0.47 of the picture, 470 texels at 1000.
            const double u = ((x + 0.5) / width - 0.5) / 0.47, v = ((y + 0.5) / height - 0.5) / 0.47;
            const double d = std::hypot(u, v);
            if (d >= 1.0) {
                put(pixels, width, x, y, 0, 0, 0);
                continue;
            }
            // Disc coordinates -1..1 are mapped into 0..1 for the noise, so the disc shows one
            // copy of the tile.
            double tone = 0.78 + 0.2 * (tileFbm(u * 0.5 + 0.5, v * 0.5 + 0.5, 3, 5, seed) - 0.5);
            const double maria = tileFbm(u * 0.5 + 0.5, v * 0.5 + 0.5, 2, 3, seed + 1u);
            // Maria darken gradually above 0.55, reaching the full 0.25 at 0.675.
            if (maria > 0.55) tone -= 0.25 * std::min(1.0, (maria - 0.55) * 8.0);
            for (const Crater& c : craters) {
                const double cd = std::hypot(u - c.x, v - c.y) / c.r;
                // Inside a crater the tone sinks toward its centre by up to 0.12; out to 1.2 radii
                // it is raised by up to 0.1 at the crater's edge, fading outward, which draws a
                // rim.
                if (cd < 1.0) tone -= 0.12 * (1.0 - cd);
                else if (cd < 1.2) tone += 0.1 * (1.2 - cd) / 0.2;
            }
            // Sinks to 0.85 at the disc's edge, where sqrt(1 - d^2) reaches 0.
            tone *= 0.85 + 0.15 * std::sqrt(1.0 - d * d);   // limb darkening
            // Anti-aliases the outline over the last 1/200 of the radius, about 2.35 texels at
            // 1000.
            const double edge = std::clamp((1.0 - d) * 200.0, 0.0, 1.0);
            put(pixels, width, x, y, tone * edge, tone * edge, tone * 0.97 * edge);
        }
}

// ---- Light pictures on black ------------------------------------------------------------------------------

struct Tint {
    double r, g, b;
};
// warm raises red (0.85..1) while lowering blue (0.55..1), so tints run from bluish white to
// orange; green lies in 0.75..0.95.
Tint tintOf(Random& random)
{
    const double warm = random.next();
    return {0.85 + 0.15 * warm, 0.75 + 0.2 * random.next(), 0.55 + 0.45 * (1.0 - warm)};
}

void drawGlow(Pixels& pixels, int width, int height, int member)
{
    Random random(seedOf(13, member));
    const Tint tint = tintOf(random);
    const double cx = random.range(0.35, 0.65), cy = random.range(0.35, 0.65);
    // rings is only tested for non-zero: members whose index is not a multiple of 3 get a faint
    // ring.
    const double radius = random.range(0.08, 0.22), rings = member % 3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double d = std::hypot((x + 0.5) / width - cx, (y + 0.5) / height - cy) / radius;
            // A Gaussian core plus, on ringed members, a narrow ring peaking at 1.4 radii.
            double v = std::exp(-d * d * 2.5) + (rings > 0 ? 0.15 * std::exp(-std::pow((d - 1.4) * 3.0, 2)) : 0.0);
            v = std::min(1.0, v);
            put(pixels, width, x, y, v * tint.r, v * tint.g, v * tint.b);
        }
}

void drawLightBorder(Pixels& pixels, int width, int height, int member)
{
    Random random(seedOf(14, member));
    const Tint tint = tintOf(random);
    const double reach = random.range(0.04, 0.14);
    const std::uint32_t seed = seedOf(24, member);
    const int sides = member % 4;   // 0: all round; else light from some sides only
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width, v = (y + 0.5) / height;
            // Distance to the nearest picture edge, 0..0.5; the cases below narrow it to some
            // edges.
            double d = std::min(std::min(u, 1.0 - u), std::min(v, 1.0 - v));
            if (sides == 1) d = std::min(u, 1.0 - u);
            if (sides == 2) d = std::min(v, 1.0 - v);
            // 3 measures from the left and top edges only.
            if (sides == 3) d = std::min(u, v);
            const double flicker = 0.7 + 0.6 * tileFbm(u, v, 4, 3, seed);
            // Exponential falloff: at d = reach the light is e^-1, about 0.37, times a flicker of
            // about 0.7..1.3, capped at 1.
            const double light = std::min(1.0, std::exp(-d / reach) * flicker);
            put(pixels, width, x, y, light * tint.r, light * tint.g, light * tint.b);
        }
}

void drawSpots(Pixels& pixels, int width, int height, int member)
{
    Random random(seedOf(15, member));
    struct Spot {
        double x, y, r, a;
        Tint t;
    };
    std::vector<Spot> spots;
    // 1..6 spots per member.
    const int count = 1 + member % 6;
    for (int k = 0; k < count; ++k) spots.push_back({random.range(0.25, 0.75), random.range(0.25, 0.75), random.range(0.05, 0.2),
                                                     random.range(0.5, 1.0), tintOf(random)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double r = 0, g = 0, b = 0;
            for (const Spot& s : spots) {
                const double d = std::hypot((x + 0.5) / width - s.x, (y + 0.5) / height - s.y) / s.r;
                // Each spot's Gaussian times its brightness a; spots add, and store clamps the
                // sum.
                const double v = s.a * std::exp(-d * d * 2.0);
                r += v * s.t.r;
                g += v * s.t.g;
                b += v * s.t.b;
            }
            put(pixels, width, x, y, r, g, b);
        }
}

void drawFirework(Pixels& pixels, int width, int height, int member)
{
    Random random(seedOf(16, member));
    std::fill(pixels.begin(), pixels.end(), std::uint16_t(0));
    // One double per sample, stored once at the end; the layout matches pixels exactly.
    std::vector<double> acc(std::size_t(width) * height * 3, 0.0);
    const int bursts = 1 + member % 3;
    for (int k = 0; k < bursts; ++k) {
        const Tint tint = tintOf(random);
        const double cx = random.range(0.3, 0.7) * width, cy = random.range(0.3, 0.7) * height;
        const double reach = random.range(0.15, 0.35) * std::min(width, height);
        // 24..63 rays per burst.
        const int rays = 24 + int(random.range(0, 40));
        for (int ray = 0; ray < rays; ++ray) {
            const double angle = kTwoPi * ray / rays + random.range(-0.05, 0.05);
            const double length = reach * random.range(0.7, 1.0);
            // Half-texel steps leave no gaps between texels along a ray.
            for (double s = 0.0; s < length; s += 0.5) {
                const int x = int(cx + std::cos(angle) * s), y = int(cy + std::sin(angle) * s);
                // Skipping the outermost ring of texels keeps the 3x3 stamp inside the picture.
                if (x < 1 || y < 1 || x >= width - 1 || y >= height - 1) continue;
                const double fade = 0.25 + 0.75 * (s / length);   // brighter towards the sparks' ends
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i) {
                        const double w = (i == 0 && j == 0) ? 1.0 : 0.3;
                        double* p = &acc[(std::size_t(y + j) * width + (x + i)) * 3];
                        // Max instead of sum: where rays or bursts cross, the brighter wins, so
                        // crossings do not flare.
                        p[0] = std::max(p[0], fade * w * tint.r);
                        p[1] = std::max(p[1], fade * w * tint.g);
                        p[2] = std::max(p[2], fade * w * tint.b);
                    }
            }
        }
    }
    for (std::size_t i = 0; i < acc.size(); ++i) pixels[i] = store(acc[i]);
}

void drawLightLeak(Pixels& pixels, int width, int height, int member)
{
    Random random(seedOf(17, member));
    struct Streak {
        double offset, angle, widthShare;
        Tint t;
    };
    std::vector<Streak> streaks;
    // 1..3 streaks, each drawing offset, angle, width and tint in that order before the next.
    for (int k = 0; k < 1 + member % 3; ++k)
        streaks.push_back({random.range(-0.4, 0.4), random.range(-0.6, 0.6), random.range(0.02, 0.07), tintOf(random)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width - 0.5, v = (y + 0.5) / height - 0.5;
            double r = 0, g = 0, b = 0;
            for (const Streak& s : streaks) {
                // Signed distance from the streak's line, turned by its angle and shifted by its
                // offset.
                const double across = u * std::cos(s.angle) - v * std::sin(s.angle) - s.offset;
                // Brightness along the streak swings between 0.2 and 1.0 with a diagonal wave.
                const double along = 0.6 + 0.4 * std::sin(kTwoPi * (v + u) * 0.5 + s.offset * 5.0);
                const double light = along * std::exp(-across * across / (2.0 * s.widthShare * s.widthShare));
                r += light * s.t.r;
                // Green and blue are damped to 0.8 and 0.6, so the leaks lean warm.
                g += light * s.t.g * 0.8;
                b += light * s.t.b * 0.6;
            }
            put(pixels, width, x, y, r, g, b);
        }
}

// Bokeh highlights: a round or polygonal disc with a bright rim on black.
void drawBokeh(Pixels& pixels, int width, int height, int member)
{
    Random random(seedOf(20, member));
    // Members divisible by 3 are round; the others have 5..8 blades (member 1 gives 6, member 4
    // gives 5).
    const int blades = member % 3 == 0 ? 0 : 5 + member % 4;   // 0: round
    const double radius = random.range(0.32, 0.45), rim = random.range(0.1, 0.5);
    const Tint tint = tintOf(random);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dx = (x + 0.5) / width - 0.5, dy = (y + 0.5) / height - 0.5;
            double d = std::hypot(dx, dy);
            if (blades > 0) {
                const double a = std::fmod(std::atan2(dy, dx) + kTwoPi, kTwoPi / blades) - kTwoPi / blades * 0.5;
                // Scaling d by cos(a) / cos(pi / blades) makes its level lines straight sides; at
                // the sector borders d is unchanged, so the corners lie on the radius.
                d *= std::cos(a) / std::cos(kTwoPi / blades * 0.5);
            }
            const double r = d / radius;
            // Fades in over the outer 1/12 of the radius; rim * r^3 brightens toward the edge,
            // from 0.7 in the middle to 0.7 + rim.
            const double v = r < 1.0 ? std::clamp((1.0 - r) * 12.0, 0.0, 1.0) * (0.7 + rim * r * r * r) : 0.0;
            put(pixels, width, x, y, v * tint.r, v * tint.g, v * tint.b);
        }
}

// Film grain: fine noise around mid-grey, per channel or monochrome.
void drawGrain(Pixels& pixels, int width, int height, int member)
{
    const std::uint32_t seed = seedOf(21, member);
    // amount is 0.05..0.15 by member % 6; since the noise lies in -0.5..0.5, samples move at most
    // ±amount around mid-grey.
    const double amount = 0.05 + 0.02 * (member % 6);
    // Members 12..17 draw each channel from its own seed; members 0..11 are grey.
    const bool colour = member >= 12;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Grain of one or two texels: a touch of the neighbour's value softens the finer members.
            const double soft = (member % 2) ? 0.5 : 0.0;
            auto n = [&](std::uint32_t s) {
                // Odd members blend in half of the right-hand neighbour's noise, wrapping at width
                // so the last column blends with the first.
                return (hash01(x, y, s) - 0.5) * (1.0 - soft) + (hash01((x + 1) % width, y, s) - 0.5) * soft;
            };
            const double g = n(seed);
            put(pixels, width, x, y, 0.5 + amount * 2.0 * (colour ? n(seed + 1u) : g), 0.5 + amount * 2.0 * g,
                0.5 + amount * 2.0 * (colour ? n(seed + 2u) : g));
        }
}

// One row per family: count members, numbered with digits-wide numbers; a width of 0 marks the
// puzzle, whose sizes come from kPuzzleSizes.
struct Family {
    const char* prefix;
    int count, digits, width, height;
    void (*draw)(Pixels&, int, int, int);
};

// The puzzle pictures' sizes, in the loader's order.
constexpr int kPuzzleSizes[7][2] = {{1024, 768}, {768, 1024}, {512, 512}, {1024, 1024},
                                    {1024, 768}, {768, 1024}, {512, 512}};

}   // namespace

void appendFamilyRecipes(std::vector<TextureRecipe>& list)
{
    // Families are appended in this order, members in rising order, which fixes the order their
    // files are written in.
    static const Family families[] = {
        {"2d_Fabric", 7, 2, 512, 512, drawFabric},
        {"2d_crack", 7, 2, 512, 512, drawCrack},
        {"2d_paper", 7, 2, 512, 512, drawPaper},
        {"2d_metal", 7, 2, 512, 512, drawMetal},
        {"2d_puzzle", 7, 1, 0, 0, drawPuzzle},
        {"2d_linen", 7, 2, 512, 512, drawLinen},
        {"2d_wave", 4, 2, 1024, 1024, drawWave},
        {"2d_pbrush", 32, 2, 64, 64, drawPaintbrush},
        {"2d_chalk", 4, 2, 512, 512, drawChalk},
        {"2d_Aquarell", 16, 2, 128, 128, drawAquarell},
        {"nat_snow", 1, 0, 576, 640, drawSnowAtlas},
        {"nat_moon", 1, 0, 1000, 1000, drawMoon},
        {"nat_fog", 8, 2, 512, 512, drawFog},
        {"li_glow", 24, 2, 1000, 1000, drawGlow},
        {"li_border", 24, 2, 1000, 1000, drawLightBorder},
        {"li_bokeh", 18, 2, 64, 64, drawBokeh},
        {"li_lierr", 10, 2, 1024, 1024, drawLightLeak},
        {"li_firework", 18, 2, 512, 512, drawFirework},
        {"li_spot", 24, 2, 600, 600, drawSpots},
        {"gr_grain", 18, 2, 64, 64, drawGrain},
    };
    // The names live as long as the list.
    static std::deque<std::string> names;
    for (const Family& family : families)
        for (int n = 0; n < family.count; ++n) {
            std::string name = family.prefix;
            if (family.digits > 0) {
                // Numbers start at 1, zero-padded to digits: member 0 gives 2d_Fabric01.dat and
                // 2d_puzzle1.dat; digits 0 leaves the bare prefix, as in nat_snow.dat.
                std::string number = std::to_string(n + 1);
                name += std::string(std::size_t(std::max(0, family.digits - int(number.size()))), '0') + number;
            }
            // The recipe keeps a raw pointer into this string; a deque's push_back does not move
            // existing elements, so earlier pointers stay valid as names grows.
            names.push_back(name + ".dat");
            const bool puzzle = family.width == 0;
            // The puzzle takes its n-th size pair, so its count must not exceed the table's seven
            // rows.
            TextureRecipe recipe{names.back().c_str(), puzzle ? kPuzzleSizes[n][0] : family.width,
                                 puzzle ? kPuzzleSizes[n][1] : family.height, nullptr};
            // draw stays null, so the family function is called through drawMember with the member
            // index.
            recipe.drawMember = family.draw;
            recipe.member = n;
            list.push_back(recipe);
        }
}

}   // namespace texturegen
