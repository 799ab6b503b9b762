/*
 * Three rotational remaps share Polar, which copies the centre, zoom, turn angle, twist and radius
 * from MP_GeometricCtx and holds the current row's offset. Each driver sets those context fields,
 * then runs the generic plain and full workers with its map type and a sine-table worker. The maps
 * read sines from MP_OperatorLUT and take the cosine a quarter of the 65,536 entries later.
 * Horizon and Rotate use SpinMap, without and with a distance twist, while Twirl twists only
 * inside a disc.
 */
#include "rotation_horizon_swirl.h"

#include "artistic_modules.h"
#include "dispatch.h"
#include "geometric.h"
#include "geometric_frame.h"
#include "mp_math.h"
#include "spline_warp.h"

#include <cmath>

namespace {

// Record rows of each operator's combo and geometry settings.
constexpr int kHorizonCombo = 3, kHorizonGeometry = 4;
constexpr int kRotateCombo = 4, kRotateGeometry = 5;
constexpr int kTwirlCombo = 4, kTwirlGeometry = 5;
constexpr float kPi = 3.1415927f;

// The shared polar step: distance and angle of (x, y) from the centre, sine and cosine of an angle.
struct Polar {
    int width, height;
    // k is the zoom applied to the sampled distance, A the turn angle, T the twist per pixel of
    // distance and R the twirl radius. dy is the row's offset from the centre.
    float cx, cy, k, A, T, R, dy = 0.0f;
    explicit Polar(const MP_GeometricContext& c)
        : width(c.width), height(c.height), cx(c.mapCentre[0]), cy(c.mapCentre[1]), k(c.mapZoom), A(c.turnAngle),
          T(c.twist), R(c.swirlRadius)
    {
    }
    bool row(int y)
    {
        dy = float(y) - cy;
        return true;
    }
    static float sine(int n) { return MP_OperatorLUT[n & 0xFFFF]; }
    // 16384 entries are a quarter turn, so this reads the sine at the angle plus π/2.
    static float cosine(int n) { return MP_OperatorLUT[(n + 16384) & 0xFFFF]; }
};

// The horizon turns every pixel by the same angle; the rotation adds a twist that grows with the scaled distance.
template <bool kTwist>
struct SpinMap : Polar {
    using Polar::Polar;
    bool at(int x, float& sx, float& sy) const
    {
        const float dx = float(x) - cx;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float theta = std::atan2(dy, dx);
        // rho is the distance scaled by the zoom.
        const float rho = r * k;
        // Writing -sin and cos places the sample at the angle theta + A + π/2. Horizon's A near
        // 1.5π therefore makes a full turn, and Rotate's default A = -π/2 gives theta itself.
        // Rotate adds rho x T, so its turn grows with distance.
        const int n = MP_SineTableIndex(kTwist ? theta + A + rho * T : theta + A);
        sx = cx - sine(n) * rho;
        sy = cy + rho * cosine(n);
        return MP_GeometricInside(sx, sy, width, height);
    }
};
using HorizonMap = SpinMap<false>;
using RotateMap = SpinMap<true>;

struct TwirlMap : Polar {
    using Polar::Polar;
    bool at(int x, float& sx, float& sy) const
    {
        const float dx = float(x) - cx;
        const float r = std::sqrt(dx * dx + dy * dy);
        // The -π/2 cancels the quarter turn of the -sine and cosine below, so with no twist the
        // sample stays at angle theta.
        const float theta = std::atan2(dy, dx) - 1.5707964f;
        float a = theta;
        if (r < R) {
            // q falls from 1 at the centre to 0 at R, so the extra angle q^2 r T vanishes at both
            // ends; r = R / 2 gives 0.25 r T.
            const float q = 1.0f - r / R;
            a = theta + q * (q * (r * T));   // the twist grows with the unscaled distance
        }
        const int n = MP_SineTableIndex(a);
        sx = cx + (r * -sine(n)) * k;
        sy = 0.0f;
        // x is checked first, so sy is only computed for columns inside.
        if (!(sx >= 0.0f && sx < float(width))) return false;
        sy = k * (r * cosine(n)) + cy;
        return sy >= 0.0f && sy < float(height);
    }
};


// T = ((1 - v) - 0.5) x 0.01 / ps; a preview scale that is not above 0 (a record from a file) counts as 1.
float twistOf(const MP_Params* params, float v)
{
    const float ps = params->previewscalingfactor;
    // Example: v = 0.5 gives no twist, and v = 0 with ps = 1 gives 0.005 radians per pixel.
    return ((1.0f - v) - 0.5f) * 0.01f / (ps > 0.0f && std::isfinite(ps) ? ps : 1.0f);
}

void setCentreAndZoom(MP_GeometricContext& c, const MP_Params* params, int centreRow, float zoom, int width,
                      int height)
{
    // A zoom of 0 gives k = 0.9995, and a zoom of 1 gives 0.49975. The centre comes from the row
    // as fractions scaled to pixels.
    c.mapZoom = 1.0f / (1.0f + zoom) * 0.9995f;
    c.mapCentre[0] = MP_ArtisticRowValue(params, centreRow, 0.5f) * float(width);
    c.mapCentre[1] = MP_ArtisticRowValue(params, centreRow, 0.5f, 1) * float(height);
}

}   // namespace

int MP_MT_calcPixelHorizon(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                           MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    MP_GeometricContext& c = MP_GeometricCtx;
    // Row 0 = 0.5 gives 1.5π, a level horizon. Each unit away from 0.5 tilts by π/9, so 0 and 1
    // give +π/18 and -π/18.
    c.turnAngle = (1.5f - 2.0f * (MP_ArtisticRowValue(params, 0, 0.5f) - 0.5f) / 18.0f) * kPi;
    c.twist = 0.0f;
    setCentreAndZoom(c, params, 2, MP_ArtisticRowValue(params, 1, 0.0f), width, height);
    return MP_GeometricRun(width, height, src, dst, params, kHorizonCombo, kHorizonGeometry, MP_Worker_BuildSineTable,
                           MP_GeometricPlainWorker<HorizonMap, MP_GeometricSampler::Clamp>,
                           MP_GeometricFullWorker<HorizonMap, MP_GeometricSampler::Clamp>);
}

int MP_MT_calcPixelRotate(int width, int height, unsigned short* src, unsigned short* dst, int, int, MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    MP_GeometricContext& c = MP_GeometricCtx;
    // Row 0 = 0.5 gives -π/2, which means no turn, and the row's range from 0 to 1 covers one
    // whole turn.
    c.turnAngle = ((1.0f - MP_ArtisticRowValue(params, 0, 0.5f)) - 0.75f) * (2.0f * kPi);
    c.twist = twistOf(params, MP_ArtisticRowValue(params, 1, 0.5f));
    setCentreAndZoom(c, params, 3, MP_ArtisticRowValue(params, 2, 0.0f), width, height);
    // Rotate passes MP_Worker_BuildSineTableStep as its table worker, whereas Horizon and Twirl
    // pass MP_Worker_BuildSineTable.
    return MP_GeometricRun(width, height, src, dst, params, kRotateCombo, kRotateGeometry,
                           MP_Worker_BuildSineTableStep, MP_GeometricPlainWorker<RotateMap, MP_GeometricSampler::Clamp>,
                           MP_GeometricFullWorker<RotateMap, MP_GeometricSampler::Clamp>);
}

int MP_MT_calcPixelTwirl(int width, int height, unsigned short* src, unsigned short* dst, int, int, MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    MP_GeometricContext& c = MP_GeometricCtx;
    // The 0.001 keeps the radius above 0 when row 0 is 0. Example: a 1000 x 800 picture with size
    // 0.501 gives R ≈ 200.4.
    const float size = MP_ArtisticRowValue(params, 0, 0.5f) + 0.001f;
    c.twist = twistOf(params, MP_ArtisticRowValue(params, 1, 0.55f));
    c.swirlRadius = MP_fmin(float(width), float(height)) * size * 0.5f;
    setCentreAndZoom(c, params, 3, MP_ArtisticRowValue(params, 2, 0.0f), width, height);
    return MP_GeometricRun(width, height, src, dst, params, kTwirlCombo, kTwirlGeometry, MP_Worker_BuildSineTable,
                           MP_GeometricPlainWorker<TwirlMap, MP_GeometricSampler::Clamp>,
                           MP_GeometricFullWorker<TwirlMap, MP_GeometricSampler::Clamp>);
}

bool MP_RegisterRotationHorizonSwirlDrivers()
{
    // Every key is tried even after a failure, because the call stands to the left of &&.
    bool ok = MP_RegisterDriver("MP_calcPixelHorizon", MP_MT_calcPixelHorizon);
    ok = MP_RegisterDriver("MP_calcPixelRotate", MP_MT_calcPixelRotate) && ok;
    ok = MP_RegisterDriver("MP_calcPixelTwirl", MP_MT_calcPixelTwirl) && ok;
    return ok;
}
