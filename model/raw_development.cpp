// RAW development of the series: the chain of engine operators that turns the development values into an
// image, the lens geometry on the selective painter's masks, and the full-size development of every real
// exposure.

#include "exposure_series.h"
#include "raw_chain.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/painter_mask_set.h"
#include "values/raw_module_data.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "progress.h"
#include "resampling.h"
#include "statistics.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

namespace {

using V = SRawModuleData;

// Step index used for both the chain runs of each exposure and the step progress this file reports
// to the progress thread.
constexpr int kRawStep = 22;
// Shared by chain row 30 and ApplyRawGeometry, so the images and the painter masks are bent by the
// same operator.
constexpr const char* kGeometryKey = "MP_calcPixelRAWGeometry";

// The chain changes process-wide engine state (log flag, panorama mode, progress) for its whole run, and
// the preview thread and a full development may both call it: one run at a time.
std::mutex& ChainMutex()
{
    // A function-local static is built on first use, and C++11 makes that thread-safe, so the
    // mutex exists before any caller locks it, whatever the order of static initialization.
    static std::mutex mutex;
    return mutex;
}

// Samples of a width x height RGB48 image; 0 when a side is not positive or the count leaves the range
// the operators index with an int.
std::size_t RgbSamples(int width, int height)
{
    if (width < 1 || height < 1) return 0;
    // Multiplied in size_t so it cannot overflow int. For example, 30000 x 30000 gives 2.7e9
    // samples, which is above INT_MAX, so 0 is returned and callers treat it as no image.
    const std::size_t samples = std::size_t(width) * std::size_t(height) * 3;
    return samples > std::size_t(INT_MAX) ? 0 : samples;
}

// The value an operator sees when nothing is to be changed.
float Neutral(V::EValueFloat e)
{
    // Off compares against this value, and Values substitutes it for a missing or non-finite
    // entry. Any value not listed here is neutral at 0.5.
    switch (e) {
    case V::eDENOISE_NOISE: case V::eDENOISE_COLOR: case V::eDENOISE_COLORCLOUDS: case V::eDENOISE_BANDING:
    case V::eDENOISE_SMOOTH: case V::eDENOISE_HOTPIXEL: case V::eDENOISE_SHARPEN: case V::eCOLOR_ABERRATION:
    case V::eEXPOSE_BRILLIANCE: case V::eEXPOSE_BALANCE_SHADOWS: case V::eEXPOSE_BALANCE_LIGHTS:
    case V::eEXPOSE_BLACKPOINT: case V::eCOLOR_GAMMA_RED: case V::eCOLOR_GAMMA_GREEN: case V::eCOLOR_GAMMA_BLUE:
    case V::eFX_FOG: case V::eFX_HIGHLIGHTS: case V::eFX_SEPIA: case V::eFX_GRAIN: case V::eFX_GAUSS_BLUR:
    case V::eFX_AURA:
        return 0.0f;
    case V::eEXPOSE_WHITEPOINT:
        return 1.0f;
    case V::eDETAIL_CLARITY: case V::eDETAIL_MICRODETAIL:
        return 0.25f;
    case V::eWHITEBALANCE_TEMPERATURE:
        return 0.34814814f;
    default:
        return 0.5f;
    }
}

// Whether two values are at least threshold apart. A control one step from neutral stores a float whose
// distance falls a hair short of the step (0.501f - 0.5f < 0.001f), so the test allows for that rounding
// (about one unit in the last place of values up to 1).
bool Apart(float a, float b, float threshold) { return std::fabs(a - b) + 1e-7f >= threshold; }

// The development values as the chain reads them: limited to 0..1, and neutral where a profile left a
// value that is not a number, so no operator ever sees NaN or infinity.
class Values
{
public:
    // Holds only a reference, so the SRawModuleData must outlive this object. Every use here keeps
    // both on the caller's stack.
    explicit Values(const SRawModuleData& data) : m_data(data) {}
    float operator()(V::EValueFloat e) const
    {
        // A missing entry falls back to neutral before the finite test. For example, a stored 1.3
        // reads as 1.0, and a stored NaN reads as Neutral(e), so Off is false for it.
        const float* stored = m_data.GetValue(e);
        const float v = stored ? *stored : Neutral(e);
        return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : Neutral(e);
    }
    // The default threshold of 0.001 is one control step. GeometryActive passes 0.0001 for lens
    // and rotation, so smaller departures count there.
    bool Off(V::EValueFloat e, float threshold = 0.001f) const { return Apart((*this)(e), Neutral(e), threshold); }
    bool Flag(V::EValueBool e) const
    {
        // A missing flag counts as false.
        const qint32* flag = m_data.GetFlag(e);
        return flag && *flag != 0;
    }

private:
    const SRawModuleData& m_data;
};

bool AnyOff(const Values& v, std::initializer_list<V::EValueFloat> list)
{
    // True when at least one listed value is away from its neutral value. An empty list gives
    // false.
    return std::any_of(list.begin(), list.end(), [&](V::EValueFloat e) { return v.Off(e); });
}

bool GeometryActive(const Values& v)
{
    // Decides both whether chain row 30 runs and whether masks are bent at all. The autofit flag
    // alone does not make the geometry active, because only float values are tested.
    return v.Off(V::eDISTORTION_LENS, 0.0001f) || v.Off(V::eDISTORTION_ROTATE, 0.0001f) ||
           AnyOff(v, {V::eDISTORTION_VERTICAL, V::eDISTORTION_HORIZONTAL, V::eDISTORTION_ZOOM, V::eDISTORTION_TRAPEZH,
                      V::eDISTORTION_TRAPEZV, V::eDISTORTION_STRETCHV, V::eDISTORTION_STRETCHH, V::eDISTORTION_ASPECT,
                      V::eDISTORTION_SCROLLH, V::eDISTORTION_SCROLLV});
}

// ---- Row writers ------------------------------------------------------------------------------------------

constexpr float kCurveX[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};

// Writes six control points into one row as interleaved x, y pairs at x = 0, 0.2 … 1, filling the
// first twelve entries of the row.
void Curve(MP_Params& p, int row, const float (&y)[6])
{
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = kCurveX[i];
        p.p[row][2 * i + 1] = y[i];
    }
}
// A flat curve at 1, so the operator acts at full strength across all tones.
void CurveF(MP_Params& p, int row) { Curve(p, row, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}); }
// Reaches 1 at x 0.4 and 0.6, 0.8 at x 0.2 and 0.8, and 0 at both ends.
void CurveM(MP_Params& p, int row) { Curve(p, row, {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f}); }
// Opacity is in percent. Entry 0 of the row is always set to 0.
void Blend(MP_Params& p, int row, float opacity = 100.0f)
{
    p.p[row][0] = 0.0f;
    p.p[row][1] = opacity;
}
// Zeroes the whole row. Because one params record is reused for every run of the chain, rows a
// writer leaves out keep values from earlier operators, while this row is wiped.
void NoGeometry(MP_Params& p, int row) { std::fill(std::begin(p.p[row]), std::end(p.p[row]), 0.0f); }
// The common tail of most rows: the given rows as blend and geometry.
void Tail(MP_Params& p, int blendRow)
{
    Blend(p, blendRow);
    NoGeometry(p, blendRow + 1);
}
// Value row, full-strength curve, blend, geometry: the shape of the simple one-value operators.
void ValueCurveTail(MP_Params& p, float value)
{
    // Row 0 holds the value, row 1 the flat curve, row 2 the blend and row 3 the geometry.
    p.p[0][0] = value;
    CurveF(p, 1);
    Tail(p, 2);
}

void WriteGeometryRows(MP_Params& p, const Values& v)
{
    // Zoom is centred so that neutral 0.5 is written as 0. Trapezoid and stretch are written as 1
    // minus the value. Row 7 is always 0.5, 0.5. No blend row is written.
    p.p[0][0] = v(V::eDISTORTION_LENS);
    p.p[1][0] = v(V::eDISTORTION_VERTICAL);
    p.p[2][0] = v(V::eDISTORTION_HORIZONTAL);
    p.p[3][0] = v(V::eDISTORTION_ROTATE);
    p.p[4][0] = v(V::eDISTORTION_ZOOM) - 0.5f;
    p.p[5][0] = v(V::eDISTORTION_ASPECT);
    p.p[6][0] = v(V::eDISTORTION_SCROLLH);
    p.p[6][1] = v(V::eDISTORTION_SCROLLV);
    p.p[7][0] = 0.5f;
    p.p[7][1] = 0.5f;
    p.p[8][0] = v.Flag(V::eDISTORTION_AUTOFIT) ? 1.0f : 0.0f;
    p.p[9][0] = 1.0f - v(V::eDISTORTION_TRAPEZH);
    p.p[9][1] = 1.0f - v(V::eDISTORTION_TRAPEZV);
    p.p[9][2] = 1.0f - v(V::eDISTORTION_STRETCHV);
    p.p[9][3] = 1.0f - v(V::eDISTORTION_STRETCHH);
}

// Clarity and micro-detail: strength from the main value, tone curve from its shadows, midtones and lights.
void WriteDetailRows(MP_Params& p, const Values& v, float radius, V::EValueFloat main, V::EValueFloat shadows,
                     V::EValueFloat midtones, V::EValueFloat lights)
{
    // Both sliders read the same way, and the radius alone tells clarity (1.0) from micro-detail
    // (0.1).
    const float value = v(main);
    const float s = v(shadows), m = v(midtones), l = v(lights);
    p.p[0][0] = radius;
    // At or below the neutral 0.25 the strength passes through unchanged; above it, (value - 0.25)
    // * 2. For example, 0.2 gives 0.2, 0.5 gives 0.5 and 1.0 gives 1.5.
    p.p[1][0] = value <= 0.25f ? value : (value - 0.25f) * 2.0f;
    // Each inner point adds a quarter of its neighbouring tone and is then clamped to 0..1. For
    // example, s = m = l = 0.5 gives 0.5, 0.625, 0.625, 0.625, 0.625, 0.5.
    const float y[6] = {s, s + m / 4.0f, m + s / 4.0f, m + l / 4.0f, l + m / 4.0f, l};
    for (int i = 0; i < 6; ++i) {
        p.p[2][2 * i] = kCurveX[i];
        p.p[2][2 * i + 1] = std::clamp(y[i], 0.0f, 1.0f);
    }
    Tail(p, 3);
}

// Row 1 is zeroed, and row 2 takes the four numbers that tell the four edge rows 36 to 39 apart.
void WriteTiltRows(MP_Params& p, float value, float a, float b, float c, float d)
{
    p.p[0][0] = value;
    p.p[1][0] = 0.0f;
    p.p[2][0] = a;
    p.p[2][1] = b;
    p.p[2][2] = c;
    p.p[2][3] = d;
    Tail(p, 3);
}

// Adding 0.001 keeps the quality above 0, and the result is capped at 1. For example, 0 gives
// 0.001 and 1 gives 1.
float Quality(const Values& v) { return std::min(v(V::eDENOISE_QUALITY) + 0.001f, 1.0f); }
// (3q + 0.1) units: quality 0 costs a tenth of a unit, and quality 1 costs 3.1 units.
double QualityCost(const Values& v, double unit) { return (3.0 * double(v(V::eDENOISE_QUALITY)) + 0.1) * unit; }

// What a row writer knows besides the values: the scaling factor, and for the brilliance row the image's
// average luminance at that point of the chain.
struct RowContext
{
    // Fit scale of this buffer against the series' full size, or 1 when the series has no size.
    // The denoise and sharpen strengths grow with its square root.
    float s = 1.0f;
    // Filled only by RunBrilliance, just before the row's writer is called.
    float luminance = 0.0f;
};

// Brilliance rows go through RunBrilliance instead of the plain write followed by a kernel run.
enum class RowKind { Plain, Brilliance };

// active decides whether the entry runs, write fills the params rows before the kernel runs, and
// cost weights the entry's share of the progress.
struct ChainRow
{
    // The same for both entries of a doubled operator. The weight push in CalcRAWAdjustOnBuffer
    // relies on this to push once per row.
    int row;
    const char* key;
    bool (*active)(const Values&);
    void (*write)(MP_Params&, const Values&, const RowContext&);
    double (*cost)(const Values&);
    RowKind kind = RowKind::Plain;
};

// The chain in its order. Rows 2 and 5 run their operator twice and appear twice, each with its share of
// the row's cost.
const ChainRow kChain[] = {
    {1, "MP_calcPixelDeNoiseColor", [](const Values& v) { return v.Off(V::eDENOISE_COLOR); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = 1.0f;
         p.p[1][0] = v(V::eDENOISE_COLOR);
         CurveF(p, 2);
         Tail(p, 3);
     },
     [](const Values&) { return 341.2; }},
    {2, "MP_calcPixelDeNoiseLumHD", [](const Values& v) { return v.Off(V::eDENOISE_NOISE); },
     [](MP_Params& p, const Values& v, const RowContext& c) {
         // The strength grows with the square root of the scale. For example, noise 1 at scale 4
         // gives 2.
         p.p[0][0] = std::pow(v(V::eDENOISE_NOISE), 1.2f) * std::sqrt(c.s);
         p.p[1][0] = Quality(v);
         CurveF(p, 2);
         Tail(p, 3);
     },
     [](const Values& v) { return QualityCost(v, 995.8) * 0.75; }},
    {2, "MP_calcPixelDeNoiseLumHD", [](const Values& v) { return v.Off(V::eDENOISE_NOISE); },
     [](MP_Params& p, const Values& v, const RowContext& c) {
         // The second pass repeats the operator at a third of the strength and half the quality,
         // and takes a quarter of the row's cost against the first pass's three quarters.
         p.p[0][0] = std::pow(v(V::eDENOISE_NOISE), 1.2f) * 0.33333f * std::sqrt(c.s);
         p.p[1][0] = Quality(v) * 0.5f;
         CurveF(p, 2);
         Tail(p, 3);
     },
     [](const Values& v) { return QualityCost(v, 995.8) * 0.25; }},
    {3, "MP_calcPixelColorClouds", [](const Values& v) { return v.Off(V::eDENOISE_COLORCLOUDS); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = 0.5f;
         p.p[1][0] = v(V::eDENOISE_COLORCLOUDS);
         CurveF(p, 2);
         Tail(p, 3);
     },
     [](const Values&) { return 1285.4; }},
    {4, "MP_calcPixelDeNoiseBanding", [](const Values& v) { return v.Off(V::eDENOISE_BANDING); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = 1.0f;
         p.p[1][0] = v(V::eDENOISE_BANDING);
         CurveF(p, 2);
         Tail(p, 3);
     },
     [](const Values&) { return 1360.8; }},
    {5, "MP_calcPixelLocalContrast", [](const Values& v) { return v.Off(V::eDENOISE_SMOOTH); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = 0.1f;
         // The radius is fixed at 0.1. The amount falls from 0.25 at smooth 0 to 0.0625 at smooth
         // 1, and the row's second entry reuses these rows unchanged.
         p.p[1][0] = 0.25f - 0.1875f * std::pow(v(V::eDENOISE_SMOOTH), 0.75f);
         CurveF(p, 2);
         Tail(p, 3);
     },
     [](const Values&) { return 1050.1 * 0.5; }},
    {5, "MP_calcPixelLocalContrast", [](const Values& v) { return v.Off(V::eDENOISE_SMOOTH); },
     [](MP_Params&, const Values&, const RowContext&) {},   // the same rows as the first run
     [](const Values&) { return 1050.1 * 0.5; }},
    {6, "MP_calcPixelDeNoiseMedian", [](const Values& v) { return v.Off(V::eDENOISE_HOTPIXEL); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         // The median strength is paired with the curve that is 0 at both tonal ends.
         p.p[0][0] = v(V::eDENOISE_HOTPIXEL);
         CurveM(p, 1);
         Tail(p, 2);
     },
     [](const Values&) { return 208.7; }},
    {7, "MP_calcPixelColorTemperature", [](const Values& v) { return v.Off(V::eWHITEBALANCE_TEMPERATURE); },
     [](MP_Params& p, const Values& v, const RowContext&) { ValueCurveTail(p, v(V::eWHITEBALANCE_TEMPERATURE)); },
     [](const Values&) { return 24.7; }},
    {8, "MP_calcPixelWhitebalance",
     [](const Values& v) {
         // Active only when the three channels differ from each other, so equal values of any
         // height count as neutral. For example, 0.6, 0.6, 0.6 skips the row.
         const float r = v(V::eWHITEBALANCE_RED), g = v(V::eWHITEBALANCE_GREEN), b = v(V::eWHITEBALANCE_BLUE);
         return Apart(r, g, 0.001f) || Apart(r, b, 0.001f) || Apart(g, b, 0.001f);
     },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][2] = v(V::eWHITEBALANCE_RED);
         p.p[0][3] = v(V::eWHITEBALANCE_GREEN);
         p.p[0][4] = v(V::eWHITEBALANCE_BLUE);
         Tail(p, 1);
     },
     [](const Values&) { return 14.5; }},
    {9, "MP_calcPixelChromaticZoom",
     [](const Values& v) { return AnyOff(v, {V::eCOLOR_CA_GREEN, V::eCOLOR_CA_BLUE, V::eCOLOR_CA_RED}); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = v(V::eCOLOR_CA_GREEN);
         p.p[1][0] = v(V::eCOLOR_CA_BLUE);
         p.p[2][0] = v(V::eCOLOR_CA_RED);
         p.p[3][0] = 0.0f;
         p.p[4][0] = 0.5f;
         p.p[4][1] = 0.5f;
         Tail(p, 5);
     },
     [](const Values&) { return 130.0; }},
    {10, "MP_calcPixelChromaticAberration", [](const Values& v) { return v.Off(V::eCOLOR_ABERRATION); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = 0.4f;
         p.p[1][0] = v(V::eCOLOR_ABERRATION);
         Tail(p, 2);
     },
     [](const Values&) { return 660.1; }},
    {11, "MP_calcPixelColorBalance",
     [](const Values& v) { return AnyOff(v, {V::eCOLORBALANCE_CR, V::eCOLORBALANCE_MG, V::eCOLORBALANCE_YB}); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         // Halved around the centre: 0 becomes 0.25, and 1 becomes 0.75.
         p.p[0][0] = (v(V::eCOLORBALANCE_CR) - 0.5f) * 0.5f + 0.5f;
         p.p[1][0] = (v(V::eCOLORBALANCE_MG) - 0.5f) * 0.5f + 0.5f;
         p.p[2][0] = (v(V::eCOLORBALANCE_YB) - 0.5f) * 0.5f + 0.5f;
         Tail(p, 3);
     },
     [](const Values&) { return 17.7; }},
    {12, "MP_calcPixelBWcorrection",
     [](const Values& v) {
         return AnyOff(v, {V::eCOLORBALANCE_WHITE, V::eCOLORBALANCE_WHITE_CR, V::eCOLORBALANCE_WHITE_MG,
                           V::eCOLORBALANCE_WHITE_YB, V::eCOLORBALANCE_BLACK, V::eCOLORBALANCE_BLACK_CR,
                           V::eCOLORBALANCE_BLACK_MG, V::eCOLORBALANCE_BLACK_YB});
     },
     [](MP_Params& p, const Values& v, const RowContext&) {
         // Relies on the eight values being consecutive in the enum, starting at
         // eCOLORBALANCE_WHITE.
         for (int i = 0; i < 8; ++i) p.p[i][0] = v(V::EValueFloat(V::eCOLORBALANCE_WHITE + i));
         Tail(p, 8);
     },
     [](const Values&) { return 138.6; }},
    {13, "MP_calcPixelExposureValue", [](const Values& v) { return AnyOff(v, {V::eEXPOSE_EV, V::eEXPOSE_EV_FINE}); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = v(V::eEXPOSE_EV);
         p.p[1][0] = v(V::eEXPOSE_EV_FINE);
         Tail(p, 2);
     },
     [](const Values&) { return 131.2; }},
    {14, "MP_calcPixelWeighedBW", [](const Values& v) { return v.Off(V::eEXPOSE_BRILLIANCE); },
     [](MP_Params& p, const Values& v, const RowContext& c) {
         // Brilliance is scaled by the average luminance to the power 1.5, measured on the image
         // as it leaves the earlier rows. For example, a luminance of 0.25 gives a factor of
         // 0.125.
         p.p[0][0] = v(V::eEXPOSE_BRILLIANCE) * std::pow(c.luminance, 1.5f);
         Tail(p, 1);
     },
     [](const Values&) { return 16.8; }, RowKind::Brilliance},
    {15, "MP_calcPixelHighlightRecover", [](const Values& v) { return v.Off(V::eFX_HIGHLIGHTS); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = v(V::eFX_HIGHLIGHTS);
         p.p[1][0] = 1.0f;
         p.p[2][0] = 1.0f;
         Tail(p, 3);
     },
     [](const Values&) { return 131.0; }},
    {16, "MP_calcPixelBasicTools", [](const Values& v) { return AnyOff(v, {V::eEXPOSE_GAMMA, V::eEXPOSE_CONTRAST}); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = 0.5f;
         p.p[1][0] = v(V::eEXPOSE_CONTRAST);
         // Gamma is halved around the centre in the same way as colour balance.
         p.p[2][0] = (v(V::eEXPOSE_GAMMA) - 0.5f) * 0.5f + 0.5f;
         CurveF(p, 3);
         Tail(p, 4);
     },
     [](const Values&) { return 72.9; }},
    {17, "MP_calcPixelDynamicLuminance", [](const Values& v) { return v.Off(V::eEXPOSE_DYN_BRIGHTNESS); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         const float value = v(V::eEXPOSE_DYN_BRIGHTNESS);
         p.p[0][0] = value;
         p.p[1][0] = 0.0f;
         // Opacity grows with the distance from 0.5: 0.5 gives 0 percent, and 0 or 1 give 100
         // percent.
         Blend(p, 2, std::fabs(value - 0.5f) * 200.0f);
         NoGeometry(p, 3);
     },
     [](const Values&) { return 110.5; }},
    {18, "MP_calcPixelLightShadow", [](const Values& v) { return AnyOff(v, {V::eEXPOSE_LIGHTS, V::eEXPOSE_SHADOWS}); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = 1.0f;
         p.p[1][0] = 0.0f;
         p.p[2][0] = v(V::eEXPOSE_LIGHTS);
         p.p[3][0] = v(V::eEXPOSE_SHADOWS);
         Tail(p, 4);
     },
     [](const Values&) { return 62.4; }},
    {19, "MP_calcPixelBalanceShadowLight",
     [](const Values& v) { return AnyOff(v, {V::eEXPOSE_BALANCE_SHADOWS, V::eEXPOSE_BALANCE_LIGHTS}); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = v(V::eEXPOSE_BALANCE_SHADOWS);
         p.p[1][0] = v(V::eEXPOSE_BALANCE_LIGHTS);
         Tail(p, 2);
     },
     [](const Values&) { return 53.3; }},
    {20, "MP_calcPixelmanualbwpoint",
     [](const Values& v) { return AnyOff(v, {V::eEXPOSE_BLACKPOINT, V::eEXPOSE_WHITEPOINT}); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = v(V::eEXPOSE_BLACKPOINT);
         p.p[1][0] = v(V::eEXPOSE_WHITEPOINT);
         Tail(p, 2);
     },
     [](const Values&) { return 9.4; }},
    {21, "MP_calcPixelLocalContrast", [](const Values& v) { return v.Off(V::eDETAIL_CLARITY); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         WriteDetailRows(p, v, 1.0f, V::eDETAIL_CLARITY, V::eDETAIL_CLARITY_SHADOWS, V::eDETAIL_CLARITY_MIDTONES,
                         V::eDETAIL_CLARITY_LIGHTS);
     },
     [](const Values&) { return 845.1; }},
    {22, "MP_calcPixelLocalContrast", [](const Values& v) { return v.Off(V::eDETAIL_MICRODETAIL); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         WriteDetailRows(p, v, 0.1f, V::eDETAIL_MICRODETAIL, V::eDETAIL_MICRODETAIL_SHADOWS,
                         V::eDETAIL_MICRODETAIL_MIDTONES, V::eDETAIL_MICRODETAIL_LIGHTS);
     },
     [](const Values&) { return 496.2; }},
    {23, "MP_calcPixelColorVibrance", [](const Values& v) { return v.Off(V::eCOLOR_DYNAMIC); },
     [](MP_Params& p, const Values& v, const RowContext&) { ValueCurveTail(p, v(V::eCOLOR_DYNAMIC)); },
     [](const Values&) { return 65.8; }},
    {24, "MP_calcPixelColorIntensity", [](const Values& v) { return v.Off(V::eCOLOR_INTENSITY); },
     [](MP_Params& p, const Values& v, const RowContext&) { ValueCurveTail(p, v(V::eCOLOR_INTENSITY)); },
     [](const Values&) { return 35.4; }},
    {25, "MP_calcPixelGammaColor",
     [](const Values& v) { return AnyOff(v, {V::eCOLOR_GAMMA_RED, V::eCOLOR_GAMMA_GREEN, V::eCOLOR_GAMMA_BLUE}); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         // Gamma 0..1 maps to 0.5..0.75, so neutral 0 becomes 0.5.
         p.p[0][0] = v(V::eCOLOR_GAMMA_RED) * 0.25f + 0.5f;
         p.p[1][0] = v(V::eCOLOR_GAMMA_GREEN) * 0.25f + 0.5f;
         p.p[2][0] = v(V::eCOLOR_GAMMA_BLUE) * 0.25f + 0.5f;
         Tail(p, 3);
     },
     [](const Values&) { return 10.6; }},
    {26, "MP_calcPixelHSL", [](const Values& v) { return v.Off(V::eCOLOR_HUE); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = v(V::eCOLOR_HUE);
         p.p[1][0] = 0.5f;
         p.p[2][0] = 0.5f;
         CurveF(p, 3);
         Tail(p, 4);
     },
     [](const Values&) { return 39.4; }},
    {27, "MP_calcPixelColorPalette",
     [](const Values& v) {
         return AnyOff(v, {V::ePALETTE_RED, V::ePALETTE_ORANGE, V::ePALETTE_YELLOW, V::ePALETTE_GREEN,
                           V::ePALETTE_CYAN, V::ePALETTE_BLUE, V::ePALETTE_PURPLE, V::ePALETTE_MAGENTA});
     },
     [](MP_Params& p, const Values& v, const RowContext&) {
         // Relies on the eight palette values being consecutive in the enum, starting at
         // ePALETTE_RED.
         for (int i = 0; i < 8; ++i) p.p[i][0] = v(V::EValueFloat(V::ePALETTE_RED + i));
         Tail(p, 8);
     },
     [](const Values&) { return 149.1; }},
    {28, "MP_calcPixelColorLightShadow", [](const Values& v) { return AnyOff(v, {V::eCOLOR_LIGHTS, V::eCOLOR_SHADOWS}); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = v(V::eCOLOR_LIGHTS);
         p.p[1][0] = v(V::eCOLOR_SHADOWS);
         Tail(p, 2);
     },
     [](const Values&) { return 32.8; }},
    {29, "MP_calcPixelVignette", [](const Values& v) { return v.Off(V::eDISTORTION_VIGNETTE); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         // d runs from -1 to 1 and keeps its sign through the power of 1.5, then is scaled by 0.35
         // around 0.5. For example, vignette 1 gives 0.85, 0 gives 0.15, and neutral 0.5 gives
         // 0.5.
         const float d = (v(V::eDISTORTION_VIGNETTE) - 0.5f) * 2.0f;
         const float sign = d < 0.0f ? -1.0f : (d > 0.0f ? 1.0f : 0.0f);
         p.p[0][0] = sign * std::pow(std::fabs(d), 1.5f) * 0.35f + 0.5f;
         p.p[1][0] = 0.0f;
         p.p[2][0] = 1.0f;
         p.p[3][0] = 0.5f;
         p.p[3][1] = 0.5f;
         p.p[4][2] = p.p[4][3] = p.p[4][4] = 1.0f;
         Tail(p, 5);
     },
     [](const Values&) { return 68.4; }},
    {30, kGeometryKey, GeometryActive,
     [](MP_Params& p, const Values& v, const RowContext&) { WriteGeometryRows(p, v); },
     [](const Values&) { return 361.2; }},
    {31, "MP_calcPixelReduceFog", [](const Values& v) { return v.Off(V::eFX_FOG); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = v(V::eFX_FOG);
         Tail(p, 1);
     },
     [](const Values&) { return 219.5; }},
    {32, "MP_calcPixelGaussSmooth", [](const Values& v) { return v.Off(V::eFX_GAUSS_BLUR); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         const float value = v(V::eFX_GAUSS_BLUR);
         // The radius follows value^1.5, while the opacity is the plain value in percent. For
         // example, 0.25 gives a radius of 0.125 at 25 percent.
         p.p[0][0] = std::pow(value, 1.5f);
         Blend(p, 1, value * 100.0f);
         NoGeometry(p, 2);
     },
     [](const Values&) { return 181.7; }},
    {33, "MP_calcPixelGaussAura", [](const Values& v) { return v.Off(V::eFX_AURA); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = 0.2f;
         p.p[1][0] = v(V::eFX_AURA);
         // The second strength entry is a fifth of the aura value.
         p.p[2][0] = v(V::eFX_AURA) * 0.2f;
         Tail(p, 3);
     },
     [](const Values&) { return 211.5; }},
    {34, "MP_calcPixelSepia", [](const Values& v) { return v.Off(V::eFX_SEPIA); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         const float y = v(V::eFX_SEPIA);
         // A flat curve at the sepia strength, with a fixed colour in row 1 given as fractions of
         // 255.
         Curve(p, 0, {y, y, y, y, y, y});
         p.p[1][2] = 237.0f / 255.0f;
         p.p[1][3] = 192.0f / 255.0f;
         p.p[1][4] = 120.0f / 255.0f;
         Tail(p, 2);
     },
     [](const Values&) { return 10.2; }},
    {35, "MP_calcPixelAddGrain", [](const Values& v) { return v.Off(V::eFX_GRAIN); },
     [](MP_Params& p, const Values& v, const RowContext&) {
         p.p[0][0] = v(V::eFX_GRAIN);
         p.p[1][0] = 0.0f;
         CurveF(p, 2);
         Tail(p, 3);
     },
     [](const Values&) { return 41.9; }},
    {36, "MP_calcPixelTiltGamma", [](const Values& v) { return v.Off(V::eFX_ND_TOP); },
     [](MP_Params& p, const Values& v, const RowContext&) { WriteTiltRows(p, v(V::eFX_ND_TOP), 0.25f, 1.0f, 0.75f, 1.0f); },
     [](const Values&) { return 37.3; }},
    {37, "MP_calcPixelTiltGamma", [](const Values& v) { return v.Off(V::eFX_ND_BOTTOM); },
     [](MP_Params& p, const Values& v, const RowContext&) { WriteTiltRows(p, v(V::eFX_ND_BOTTOM), 0.25f, 0.0f, 0.75f, 0.0f); },
     [](const Values&) { return 37.3; }},
    {38, "MP_calcPixelTiltGamma", [](const Values& v) { return v.Off(V::eFX_ND_LEFT); },
     [](MP_Params& p, const Values& v, const RowContext&) { WriteTiltRows(p, v(V::eFX_ND_LEFT), 1.0f, 0.25f, 1.0f, 0.75f); },
     [](const Values&) { return 37.3; }},
    {39, "MP_calcPixelTiltGamma", [](const Values& v) { return v.Off(V::eFX_ND_RIGHT); },
     [](MP_Params& p, const Values& v, const RowContext&) { WriteTiltRows(p, v(V::eFX_ND_RIGHT), 0.0f, 0.25f, 0.0f, 0.75f); },
     [](const Values&) { return 37.3; }},
    {40, "MP_calcPixelHDLumSharpen", [](const Values& v) { return v.Off(V::eDENOISE_SHARPEN); },
     [](MP_Params& p, const Values& v, const RowContext& c) {
         // Scaled by the square root of the fit scale, the same way as the denoise strength.
         p.p[0][0] = v(V::eDENOISE_SHARPEN) * std::sqrt(c.s);
         p.p[1][0] = Quality(v);
         CurveF(p, 2);
         Tail(p, 3);
     },
     [](const Values& v) { return QualityCost(v, 678.6); }},
};

// The rows after which the options' luminance weights are pushed into the engine again, whether or not
// the row's operator ran.
bool PushesWeightsAfter(int row) { return row == 20 || row == 39; }

// Does nothing when no options window services exist.
void PushLuminanceWeights()
{
    if (OptionsWindowServices* options = OptionsWindowServices::instance()) options->ApplyLuminanceWeights();
}

// Points into kChain. CalcRAWAdjustOnBuffer matches runs to chain entries by this address.
struct PlannedRun
{
    const ChainRow* row;
    double cost;
};

// The active runs in chain order and their total cost.
std::vector<PlannedRun> ActiveRuns(const Values& v, double* total)
{
    std::vector<PlannedRun> runs;
    runs.reserve(std::size(kChain));
    *total = 0.0;
    // Each cost is evaluated once. The same figure feeds the total and each run's span, so the
    // spans add up to the full progress range.
    for (const ChainRow& row : kChain)
        if (row.active(v)) {
            runs.push_back({&row, row.cost(v)});
            *total += runs.back().cost;
        }
    return runs;
}

// In place on the image, through the model's kernel runner (the engine unless a test stands in).
void RunKernel(const char* key, int width, int height, unsigned short* image, MP_Params* params, int step,
               float start, float span)
{
    // Source and target are the same buffer, so every operator works in place on the image.
    RunKernelThroughRunner(key, width, height, image, image, 6, 6, params, step, start, span, true, true);
}

// Row 14: the weighted black-and-white rendering, mixed back with the image before it by the square root
// of the brilliance. Without the scratch copy the image keeps the full rendering.
void RunBrilliance(const ChainRow& row, const Values& v, MP_Params* params, RowContext context, int width,
                   int height, unsigned short* image, int step, float start, float span)
{
    // samples is nonzero here, because CalcRAWAdjustOnBuffer returns before the chain when the
    // size is invalid.
    const std::size_t samples = RgbSamples(width, height);
    // Measured before the write, so the writer sees the image as it enters this row.
    context.luminance = MP_UI_GetAverageLuminance(float(width), float(height), image);
    row.write(*params, v, context);
    // The copy is taken before the kernel runs. If the allocation fails, the kernel still runs and
    // the mix below is skipped.
    auto* copy = static_cast<unsigned short*>(MP_Malloc(samples * sizeof(unsigned short)));
    if (copy) std::memcpy(copy, image, samples * sizeof(unsigned short));
    RunKernel(row.key, width, height, image, params, step, start, span);
    if (!copy) return;
    // The mix weight is in units of 1/16384. For example, brilliance 0.25 has a square root of
    // 0.5, so w = 8192, an even mix of the old and new image. Each sum stays below 65535 * 16384,
    // within unsigned range.
    const unsigned w = unsigned(std::sqrt(v(V::eEXPOSE_BRILLIANCE)) * 16384.0f);
    for (std::size_t i = 0; i < samples; ++i)
        image[i] = static_cast<unsigned short>((unsigned(copy[i]) * (16384u - w) + unsigned(image[i]) * w) >> 14);
    MP_Free(copy);
}

// Puts back the engine's log flag and panorama mode on every way out of a chain run, an operator's
// exception included.
class ChainStateGuard
{
public:
    // Captures both settings at construction, so the destructor restores the values found before
    // the run.
    ChainStateGuard() : m_log(MP_UI_GetLogOutput()), m_panorama(MP_UI_GetPanoramaMode()) {}
    ~ChainStateGuard()
    {
        MP_UI_SetLogOutput(m_log);
        MP_UI_SetPanoramaMode(m_panorama);
    }
    // The flag as found before the run. The chain uses it to restore logging before its timing
    // line and to decide whether that line prints.
    int log() const { return m_log; }
    ChainStateGuard(const ChainStateGuard&) = delete;
    ChainStateGuard& operator=(const ChainStateGuard&) = delete;

private:
    int m_log;
    int m_panorama;
};

class LogFlagGuard
{
public:
    // Silences the engine log for its lifetime. on() reports the setting found at construction,
    // not the current one.
    LogFlagGuard() : m_log(MP_UI_GetLogOutput()) { MP_UI_SetLogOutput(0); }
    ~LogFlagGuard() { MP_UI_SetLogOutput(m_log); }
    bool on() const { return m_log != 0; }
    LogFlagGuard(const LogFlagGuard&) = delete;
    LogFlagGuard& operator=(const LogFlagGuard&) = delete;

private:
    int m_log;
};

// Zeroes the whole record, so every row that no writer touches starts at 0 for this run.
std::unique_ptr<MP_Params> ClearedParams()
{
    auto params = std::make_unique<MP_Params>();
    std::memset(params.get(), 0, sizeof(MP_Params));
    return params;
}

// The record header every run of the chain and of the geometry shares.
void FillHeader(MP_Params& params, float scale)
{
    // Loop step, luminance weights and kernel exponent are read from the engine's current state,
    // so each run picks up the options in force when it starts.
    params.loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&params.lumr, &params.lumg, &params.lumb);
    params.previewscalingfactor = scale;
    params.kernel_exponent = MP_UI_GetKernelExponent();
}

// Translated under the ProgressWindowTitle context, with the German text as the source key.
QString RawTitle() { return QCoreApplication::translate("ProgressWindowTitle", "RAW-Entwicklung"); }

}  // namespace

// Uses the same ActiveRuns as CalcRAWAdjustOnBuffer, so the starts and spans here equal those the
// run computes. For example, runs costing 100 and 300 in [0, 1] get 0/0.25 and 0.25/0.75.
std::vector<SRawChainStep> BuildRawChainPlan(const SRawModuleData& values, float progressStart, float progressSpan)
{
    const Values v(values);
    double total = 0.0;
    const std::vector<PlannedRun> runs = ActiveRuns(v, &total);
    std::vector<SRawChainStep> plan;
    plan.reserve(runs.size());
    // When no run is active the loop never executes, so the zero total is never divided by. Costs
    // are always positive, so a non-empty plan has a positive total.
    double done = 0.0;
    for (const PlannedRun& run : runs) {
        plan.push_back({run.row->key, run.row->row, float(run.cost),
                        float(progressStart + progressSpan * done / total), float(progressSpan * run.cost / total)});
        done += run.cost;
    }
    return plan;
}

// ---- Lens geometry ---------------------------------------------------------------------------------------

bool CExposureSeries::HasRawGeometry(const SRawModuleData& values) { return GeometryActive(Values(values)); }

void CExposureSeries::ApplyRawGeometry(const SRawModuleData& values, int width, int height, unsigned short* mask,
                                       unsigned short* rgb48, int mode)
{
    // The pixel count is samples / 3. Null buffers or a zero size return without touching
    // anything.
    const std::size_t pixels = RgbSamples(width, height) / 3;
    if (!mask || !rgb48 || pixels == 0) return;
    const Values v(values);
    // The resampling is not exactly the identity at neutral values (its rotation goes through sine and
    // cosine): a mask with nothing to bend keeps every sample.
    if (!GeometryActive(v)) return;
    auto params = ClearedParams();
    // The fit scale of the mask size against the series size, or 1 when the series has no size.
    // This is the same rule the chain uses for its scale.
    const float scale = m_iWidth > 0 && m_iHeight > 0 ? MP_CalcFitScale(m_iWidth, m_iHeight, width, height) : 1.0f;
    FillHeader(*params, scale);
    WriteGeometryRows(*params, v);
    // Mode 1 treats mask as one channel: it is spread into the three channels of rgb48, bent, and
    // then channel 0 is read back. Other modes bend rgb48 as it is, but mask must still be
    // non-null.
    if (mode == 1)
        for (std::size_t i = 0; i < pixels; ++i) rgb48[3 * i] = rgb48[3 * i + 1] = rgb48[3 * i + 2] = mask[i];
    // Runs outside the chain mutex and its state guard, with step -1 and an empty progress range.
    RunKernel(kGeometryKey, width, height, rgb48, params.get(), -1, 0.0f, 0.0f);
    if (mode == 1)
        for (std::size_t i = 0; i < pixels; ++i) mask[i] = rgb48[3 * i];
}

// ---- The chain -------------------------------------------------------------------------------------------

void CExposureSeries::CalcRAWAdjustOnBuffer(const SRawModuleData& values, int width, int height,
                                            const unsigned short* source, unsigned short* target, int step,
                                            float progressStart, float progressSpan)
{
    // The lock is taken before the progress reset, so one run never resets another's progress. The
    // reset happens even when a buffer is missing.
    const std::lock_guard<std::mutex> lock(ChainMutex());
    MP_ResetProgress();
    if (!source || !target) return;
    const std::size_t samples = RgbSamples(width, height);
    if (samples == 0) {
        LogPrintf("CalcRAWAdjustOnBuffer: no image of %d x %d pixels to develop\n", width, height);
        return;
    }

    const double start = MP_GetTimestamp();
    ChainStateGuard state;   // declared after the lock: the state is back before the next run may start
    // Silences the operators. The guard puts the flag found before the run back on every way out.
    MP_UI_SetLogOutput(0);
    // Copied once so the chain can then work in place on target. With target == source, the
    // development overwrites the input.
    if (target != source) std::memcpy(target, source, samples * sizeof(unsigned short));
    const Values v(values);
    // Panorama mode follows the values' flag for this run only. The guard restores the previous
    // mode afterwards.
    MP_UI_SetPanoramaMode(v.Flag(V::ePANORAMA_MODE) ? 1 : 0);

    double total = 0.0;
    const std::vector<PlannedRun> runs = ActiveRuns(v, &total);

    auto params = ClearedParams();
    RowContext context;
    // Fills both the context the row writers read and the params header with the same scale.
    context.s = m_iWidth > 0 && m_iHeight > 0 ? MP_CalcFitScale(m_iWidth, m_iHeight, width, height) : 1.0f;
    FillHeader(*params, context.s);
    // Weights are pushed before the first row and again after rows 20 and 39, whether or not those
    // rows ran.
    PushLuminanceWeights();

    std::size_t next = 0;
    double done = 0.0;
    for (const ChainRow& row : kChain) {
        // runs is in kChain order, so one cursor finds each active entry. Inactive entries only
        // reach the weight check.
        if (next < runs.size() && runs[next].row == &row) {
            const double cost = runs[next++].cost;
            // For example, with progress 0..0.5 and runs costing 341.2 and 24.7, the first gets
            // start 0 and span about 0.466, and the second starts at about 0.466 with a span of
            // about 0.034.
            const float runStart = float(progressStart + progressSpan * done / total);
            const float runSpan = float(progressSpan * cost / total);
            if (row.kind == RowKind::Brilliance) {
                RunBrilliance(row, v, params.get(), context, width, height, target, step, runStart, runSpan);
            } else {
                // Row 5's second entry writes nothing, so it reruns with the rows its first entry
                // left in the shared record. Rows a writer does not cover keep values from earlier
                // operators.
                row.write(*params, v, context);
                RunKernel(row.key, width, height, target, params.get(), step, runStart, runSpan);
            }
            done += cost;
        }
        // Both rows of a doubled operator share the row number: push once, after its last run.
        const bool lastOfRow = &row == std::end(kChain) - 1 || (&row + 1)->row != row.row;
        // Rows 20 and 39 are single entries, so each pushes exactly once.
        if (lastOfRow && PushesWeightsAfter(row.row)) PushLuminanceWeights();
    }

    // Progress is set to 1 even when no row ran.
    MP_SetProgress(1.0f);
    // Restored here already so the timing line can print. The guard restores it again on exit,
    // together with panorama mode.
    MP_UI_SetLogOutput(state.log());
    if (state.log()) LogPrintf("CalcRAWAdjustOnBuffer: %s ms\n", qPrintable(QString::number(MP_GetElapsedMs(start))));
}

// ---- The series ------------------------------------------------------------------------------------------

void CExposureSeries::DevelopRaw(const SRawModuleData& values)
{
    // With geometry, the images take 70 percent of the step's progress, leaving 0.7 to 0.9 to the
    // mask pass, which sets its own progress.
    const float share = HasRawGeometry(values) ? 0.7f : 1.0f;
    // Held in an optional so it can be released before the mask step.
    std::optional<LogFlagGuard> log(std::in_place);   // engine diagnostics stay quiet while the images develop
    const bool logOn = log->on();

    // Synthetic, dark and flat exposures are not developed. n is at least 1, so the progress
    // fractions never divide by zero.
    auto developed = [](const CExposure* e) { return !e->m_bSynthetic && !e->m_bDark && !e->m_bFlat; };
    const int n = std::max<int>(1, int(std::count_if(m_vExposures.begin(), m_vExposures.end(), developed)));
    int k = 0;
    for (CExposure* e : m_vExposures) {
        if (!developed(e)) continue;
        ++k;
        const double start = MP_GetTimestamp();
        const QString title = RawTitle() + QString(" %1/%2").arg(k).arg(n);
        HDRProgressThread::SetTitle(title);
        if (e->m_pImage) {
            // Developed in place at the series' full size. For example, with 4 images and a share
            // of 0.7, the third image gets progress 0.35 to 0.525.
            CalcRAWAdjustOnBuffer(values, m_iWidth, m_iHeight, e->m_pImage, e->m_pImage, kRawStep,
                                  share * float(k - 1) / float(n), share / float(n));
            // The preview is rebuilt from the developed full image, and only when both preview
            // sides are positive.
            if (e->m_pPreview && m_iPreviewWidth > 0 && m_iPreviewHeight > 0)
                MP_MT_ScaleRGB48(float(m_iPreviewWidth), float(m_iPreviewHeight), float(m_iPreviewWidth),
                                 float(m_iWidth), float(m_iHeight), 0.0f, 0.0f, float(m_iWidth), float(m_iHeight),
                                 e->m_pImage, e->m_pPreview);
        }
        HDRProgressThread::SetTitle(title);
        // Step progress at the end of image k is k/n of the share, reported whether or not the
        // exposure had an image.
        HDRProgressThread::SetStepProgress(kRawStep, float(k) / float(n) * share);
        // Uses the flag captured before silencing, so the per-image timing follows the caller's
        // setting.
        if (logOn) LogPrintf("RAW-Adjust %d/%d: %s ms\n", k, n, qPrintable(QString::number(MP_GetElapsedMs(start))));
    }

    // The mask step keeps its own quiet section and logs each mask by the flag the caller set.
    log.reset();
    const double masksStart = MP_GetTimestamp();
    // Runs after every real exposure is developed. It does nothing unless the values bend the
    // geometry.
    CalcRAWAdjustSelectivePainterMasks(values);
    LogPrintf("%11.4f ms - CalcRAWAdjustSelectivePainterMasks \r\n", MP_GetElapsedMs(masksStart));
    // Called last, after the real exposures and the masks are done.
    UpdateSyntheticExposures();
}

void CExposureSeries::CalcRAWAdjustSelectivePainterMasks(const SRawModuleData& values)
{
    const LogFlagGuard log;
    // Without geometry the masks stay untouched and no progress is reported.
    if (!HasRawGeometry(values)) return;

    SPainterMaskSetView set;
    MainWindowServices* window = MainWindowServices::instance();
    // Returns when there is no main window or it reports no mask set.
    if (!window || !window->painterMaskSet(&set)) {
        if (log.on()) LogPrintf("RAWAdjust: no selective painter masks to transform\n");
        return;
    }
    // Masks painted on another image would be bent on a buffer of the wrong size: leave them alone.
    if (set.width != m_iWidth || set.height != m_iHeight || RgbSamples(set.width, set.height) == 0) {
        if (log.on())
            LogPrintf("RAWAdjust: painter masks of %d x %d do not match the image of %d x %d, left unchanged\n",
                      set.width, set.height, m_iWidth, m_iHeight);
        return;
    }
    const std::size_t bytes = RgbSamples(set.width, set.height) * sizeof(unsigned short);
    // One three-channel scratch buffer serves every single-channel mask. Composite images are bent
    // in place in mode 3.
    auto* work = static_cast<unsigned short*>(MP_Malloc(bytes));
    // A failed allocation leaves all masks unchanged.
    if (!work) return;

    const int w = set.width, h = set.height;
    for (int i = 0; i < SPainterMaskSetView::kEffectMasks; ++i) {
        ApplyRawGeometry(values, w, h, set.effect[i], work, 1);
        // Progress starts at 0.7 for the mask pass. Each effect mask adds (2.4/36)/14.
        HDRProgressThread::SetStepProgress(kRawStep, float(0.7 + (i + 1) * (2.4 / 36.0) / 14.0));
        if (log.on()) LogPrintf("RAWAdjust EffectMask: %d\n", i);
    }
    for (int j = 0; j < SPainterMaskSetView::kCompositeMasks; ++j) {
        ApplyRawGeometry(values, w, h, set.composite[j], work, 1);
        ApplyRawGeometry(values, w, h, set.compositeImage[j], set.compositeImage[j], 3);
        // Each composite pair adds a quarter of 1.6/36, on top of the effect masks' 2.4/36.
        HDRProgressThread::SetStepProgress(kRawStep, float(0.7 + 2.4 / 36.0 + (j + 1) * (1.6 / 36.0) * 0.25));
        if (log.on()) LogPrintf("RAWAdjust CompositeMask: %d\n", j);
    }
    for (int j = 0; j < SPainterMaskSetView::kTextureMasks; ++j) {
        ApplyRawGeometry(values, w, h, set.texture[j], work, 1);
        HDRProgressThread::SetStepProgress(kRawStep,
                                           float(0.7 + 2.4 / 36.0 + 1.6 / 36.0 + (j + 1) * (3.2 / 36.0) / 16.0));
        if (log.on()) LogPrintf("RAWAdjust TextureMask: %d\n", j);
    }
    // Set to 0.9 however far the per-mask steps reached.
    HDRProgressThread::SetStepProgress(kRawStep, 0.9f);
    MP_Free(work);
}
