/*
 * Computes the tone colour pairs and the normalised colour-filter vector from relative dock
 * values, and keeps the process-wide pointer to the installed dock services. The pointer is stored
 * with release ordering and read with acquire ordering. CurrentFilmTypeTable returns the installed
 * dock's table and otherwise falls back to a table read once from the film-type file.
 */
#include "dock_values.h"

#include "film_types.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// The six corners of the tone colour wheel: red, yellow, green, cyan, blue, magenta.
constexpr float kToneWheel[6][3] = {{1.0f, 0.1f, 0.1f}, {1.0f, 1.0f, 0.1f}, {0.1f, 1.0f, 0.1f},
                                    {0.1f, 1.0f, 1.0f}, {0.1f, 0.1f, 1.0f}, {1.0f, 0.1f, 1.0f}};

// Blends the two wheel corners on either side of a. For example, a = 0.25 gives p = 1.5, lo = 1
// (yellow), hi = 2 (green) and f = 0.5, so the result is (0.55, 1.0, 0.1). For a = 1.0, p = 6
// wraps to lo = 0 with f = 0, which is red, the same as a = 0.
void WheelColour(float a, float out[3])
{
    const float p = a * 6.0f;
    const int k = static_cast<int>(p);   // truncation toward zero, as the wheel's reference does
    const float f = p - std::floor(p);
    // Taking the remainder twice keeps lo and hi in 0..5 even when k is negative.
    const int lo = ((k % 6) + 6) % 6;
    const int hi = (((k + 1) % 6) + 6) % 6;
    for (int c = 0; c < 3; ++c)
        out[c] = f * kToneWheel[hi][c] + (1.0f - f) * kToneWheel[lo][c];
}

void Store(float* dst, float v)
{
    if (dst)
        *dst = v;
}

} // namespace

void ColourSpectrumValues(float angleRel, float* r1, float* g1, float* b1, float* r2, float* g2, float* b2)
{
    float first[3], second[3];
    WheelColour(angleRel, first);
    // For example, 0.7 becomes 1.2 and then 0.2. The value 1.0 itself is not wrapped, but
    // WheelColour maps it to red, the same as 0.
    float opposite = angleRel + 0.5f;
    if (opposite > 1.0f)
        opposite -= 1.0f;
    WheelColour(opposite, second);
    Store(r1, first[0]);
    Store(g1, first[1]);
    Store(b1, first[2]);
    Store(r2, second[0]);
    Store(g2, second[1]);
    Store(b2, second[2]);
}

void ColourFilterVector(float r, float g, float b, float p, float* rOut, float* gOut, float* bOut)
{
    // The 0.01 keeps the exponent above zero. With p = 0, every non-zero channel becomes about 1,
    // so the vector is close to (0.577, 0.577, 0.577).
    const float e = p + 0.01f;
    const float rp = std::pow(r, e), gp = std::pow(g, e), bp = std::pow(b, e);
    const float length = std::sqrt(rp * rp + gp * gp + bp * bp);
    // The 0.001 floor prevents division by zero. Black gives rp = gp = bp = 0, so every output
    // stays 0.
    const float s = 1.0f / std::max(length, 0.001f);
    Store(rOut, s * rp);
    Store(gOut, s * gp);
    Store(bOut, s * bp);
}

// ---- Dock service -------------------------------------------------------------------------------------

namespace {
// Null until a dock calls setInstance.
std::atomic<PostProcessingDockServices*> g_dockServices{nullptr};
}

PostProcessingDockServices::~PostProcessingDockServices() = default;

PostProcessingDockServices* PostProcessingDockServices::instance()
{
    return g_dockServices.load(std::memory_order_acquire);
}

void PostProcessingDockServices::setInstance(PostProcessingDockServices* services)
{
    g_dockServices.store(services, std::memory_order_release);
}

const SFilmTypeTable& CurrentFilmTypeTable()
{
    // An installed dock always wins, so the static fallback below is never built while a dock
    // exists.
    if (PostProcessingDockServices* dock = PostProcessingDockServices::instance()) return dock->FilmTypes();
    // Without a dock (batch, tests) the shipped file is read once, on first use, as the dock would read it.
    static const SFilmTypeTable shipped = ReadFilmTypes(FilmTypeFilePath()).table;
    return shipped;
}
