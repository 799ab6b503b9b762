/*
 * Runs the photo style operators, each a fixed chain of other registered operators fed from one
 * working copy of the caller's record. A style reads its sliders and its colour or position row
 * into a StyleInput. Each Step then writes that step's rows into the copy and runs its driver,
 * first from the source and afterwards in place on one chain buffer. When the chain ends, the
 * result is blended with the source into dst through the caller's layer method, opacity and
 * geometry rows, or copied straight into dst when no blend is needed. For the length of a run the
 * process-wide power table and random seed are saved and put back. Indian Summer runs its own
 * sequence: a hue pass, then optional glow and grain steps.
 */
#include "photo_styles.h"

#include "artistic_modules.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "effect_blend.h"
#include "geometry_sets.h"
#include "kernel_widths.h"
#include "log.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "weighted_bw.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace {

// ---- The style's own values ---------------------------------------------------------------------------------

// What a style reads of its record before the steps: its slider rows, its colour row C (p[k][2..4]) or its
// position row Z (p[k][0..1]), each limited to 0..1 with the element's default for a value that is not finite.
struct StyleInput {
    // Slider values by row index. Cross uses all six.
    float s[6] = {};
    float colour[3] = {};
    float position[2] = {};
};

// The fallback also goes through the 0..1 limit, so a default outside that range is clamped as
// well.
float readValue(float v, float fallback)
{
    return MP_FrameSlider01(std::isfinite(v) ? v : fallback);
}

// ---- Row writers of the step record --------------------------------------------------------------------------

struct Curve {
    // Only the y values; curve() pairs each with its x position when it writes the row.
    float y[6];   // at x = 0, 0.2, 0.4, 0.6, 0.8, 1
};

const Curve kMid = {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f};      // M: the mid-tones
const Curve kEverywhere = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};   // U: everywhere 1

// Writes column 0 only. The row's other columns keep what the working record already held.
void slider(MP_Params& q, int row, float v) { q.p[row][0] = v; }

void curve(MP_Params& q, int row, const Curve& y)
{
    // Row layout is x0, y0, x1, y1, …, x5, y5. For example kMid writes (0, 0), (0.2, 0.8), (0.4,
    // 1), (0.6, 1), (0.8, 0.8), (1, 0).
    static const float xs[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        q.p[row][2 * i] = xs[i];
        q.p[row][2 * i + 1] = y.y[i];
    }
}

// Columns 0 and 1 of the row are left as they were.
void colour(MP_Params& q, int row, float r, float g, float b)
{
    q.p[row][2] = r;
    q.p[row][3] = g;
    q.p[row][4] = b;
}

void position(MP_Params& q, int row, const float (&z)[2])
{
    q.p[row][0] = z[0];
    q.p[row][1] = z[1];
}

// The step's combo row (layer method, opacity %) and its geometry row right after it, emptied.
void blendRows(MP_Params& q, int comboRow, float method, float opacity)
{
    q.p[comboRow][0] = method;
    q.p[comboRow][1] = opacity;
    // Clears the whole geometry row, so the step runs with no geometry sets rather than the ones
    // copied from the caller's record or left there by an earlier step.
    std::memset(q.p[comboRow + 1], 0, sizeof q.p[comboRow + 1]);
}

// ---- Step tables --------------------------------------------------------------------------------------------

struct Step {
    const char* key;
    int widths;   // radius R of the half-widths the step refills (trunc(ps x R x ukm)); 0 = none
    // Fills every row the step's driver reads, using values derived from the style's input.
    void (*rows)(MP_Params& q, const StyleInput& in);
};

// Rows every step shares between styles.
void dynamicLuminance(MP_Params& q, float brightness)
{
    // Brightness goes in row 0, row 1 is set to 0, and row 2 is the combo row at full opacity.
    slider(q, 0, brightness);
    slider(q, 1, 0.0f);
    blendRows(q, 2, 0.0f, 100.0f);
}
void grain(MP_Params& q, float amount)
{
    // Amount goes in row 0, 0.1 in row 1, and the mid-tone mask in row 2, followed by the combo
    // row.
    slider(q, 0, amount);
    slider(q, 1, 0.1f);
    curve(q, 2, kMid);
    blendRows(q, 3, 0.0f, 100.0f);
}
void localContrast(MP_Params& q, float radius, float strength, const Curve& mask)
{
    // Radius, strength and a mask curve, in that row order, followed by the combo row 3.
    slider(q, 0, radius);
    slider(q, 1, strength);
    curve(q, 2, mask);
    blendRows(q, 3, 0.0f, 100.0f);
}

// Buttercream: I s[0], B s[1], G s[2], C colour.
const Step kButtercream[] = {
    {"MP_calcPixelLightShadow", 0,
     [](MP_Params& q, const StyleInput& in) {
         const float I = in.s[0];
         slider(q, 0, 1.0f);
         slider(q, 1, 0.0f);
         // Rows 2 and 3 spread symmetrically around 0.5: I = 1 gives 0.25 and 0.75, and I = 0
         // gives 0.5 for both.
         slider(q, 2, 0.5f - 0.25f * I);
         slider(q, 3, 0.5f + 0.25f * I);
         blendRows(q, 4, 0.0f, 100.0f);
     }},
    {"MP_calcPixelColorMix", 0,
     [](MP_Params& q, const StyleInput& in) {
         // The mix strength reaches at most 0.8, at I = 1.
         slider(q, 0, 0.8f * in.s[0]);
         colour(q, 1, in.colour[0], in.colour[1], in.colour[2]);
         blendRows(q, 2, 0.0f, 100.0f);
     }},
    {"MP_calcPixelSepia", 0,
     [](MP_Params& q, const StyleInput& in) {
         curve(q, 0, {1.0f, 0.8f, 0.2f, 0.04f, 0.02f, 0.0f});   // the shadows only
         colour(q, 1, 0.1f, 0.1f, 0.8f);
         blendRows(q, 2, 0.0f, 100.0f * in.s[0]);
     }},
    {"MP_calcPixelLocalContrast", 0,
     [](MP_Params& q, const StyleInput& in) { localContrast(q, 0.1f, 0.25f - 0.25f * in.s[0], kMid); }},
    {"MP_calcPixelBasicTools", 0,
     [](MP_Params& q, const StyleInput& in) {
         slider(q, 0, 0.5f);
         slider(q, 1, 0.5f);
         // I = 1 gives 0.75, and I = 0 leaves the slider at its centre of 0.5.
         slider(q, 2, 0.5f + 0.25f * in.s[0]);
         curve(q, 3, kEverywhere);
         blendRows(q, 4, 0.0f, 100.0f);
     }},
    {"MP_calcPixelDynamicLuminance", 0, [](MP_Params& q, const StyleInput& in) { dynamicLuminance(q, in.s[1]); }},
    {"MP_calcPixelAddGrain", 0, [](MP_Params& q, const StyleInput& in) { grain(q, in.s[2]); }},
};

// Holga: I s[0], B s[1], G s[2], Z position.
const Step kHolga[] = {
    {"MP_calcPixelChromaticMove", 0,
     [](MP_Params& q, const StyleInput& in) {
         // Rows 0 and 1 are set to 1 and rows 2 and 3 to 0, whatever the input. Only the position
         // row and the opacity follow the style.
         slider(q, 0, 1.0f);
         slider(q, 1, 1.0f);
         slider(q, 2, 0.0f);
         slider(q, 3, 0.0f);
         position(q, 4, in.position);
         // Layer method 1 instead of 0, with opacity following I.
         blendRows(q, 5, 1.0f, 100.0f * in.s[0]);
     }},
    {"MP_calcPixelFocus", 0,
     [](MP_Params& q, const StyleInput& in) {
         slider(q, 0, 0.16f);
         slider(q, 1, 0.7f);
         position(q, 2, in.position);
         // Layer method 6, again with opacity following I.
         blendRows(q, 3, 6.0f, 100.0f * in.s[0]);
     }},
    {"MP_calcPixelLightShadow", 0,
     [](MP_Params& q, const StyleInput& in) {
         const float I = in.s[0];
         slider(q, 0, 1.0f);
         slider(q, 1, 0.0f);
         // Unlike Buttercream the spread is uneven: I = 1 gives 0.2 and 0.75.
         slider(q, 2, 0.5f - 0.3f * I);
         slider(q, 3, 0.5f + 0.25f * I);
         blendRows(q, 4, 0.0f, 100.0f);
     }},
    {"MP_calcPixelCenterLight", 0,
     [](MP_Params& q, const StyleInput& in) {
         const float I = in.s[0];
         // I = 1 gives 0.75 for row 0 and 0.1 for row 1, centred on the style's position.
         slider(q, 0, 0.5f + 0.25f * I);
         slider(q, 1, 0.5f - 0.4f * I);
         slider(q, 2, 1.0f);
         position(q, 3, in.position);
         blendRows(q, 4, 0.0f, 100.0f);
     }},
    {"MP_calcPixelDynamicLuminance", 0, [](MP_Params& q, const StyleInput& in) { dynamicLuminance(q, in.s[1]); }},
    {"MP_calcPixelAddGrain", 0, [](MP_Params& q, const StyleInput& in) { grain(q, in.s[2]); }},
};

// Orton: I s[0], B s[1], G s[2].
const Step kOrton[] = {
    {"MP_calcPixelBasicTools", 0,
     [](MP_Params& q, const StyleInput& in) {
         slider(q, 0, 0.5f);
         slider(q, 1, 0.5f);
         // A smaller lift than Buttercream's: at most 0.6 at I = 1.
         slider(q, 2, 0.5f + 0.1f * in.s[0]);
         curve(q, 3, kMid);
         blendRows(q, 4, 0.0f, 100.0f);
     }},
    {"MP_calcPixelImageSmooth", 0,
     [](MP_Params& q, const StyleInput& in) {
         slider(q, 0, 0.2f);
         slider(q, 1, 0.5f);
         curve(q, 2, kMid);
         // The smoothing's opacity follows I, so I = 0 leaves the image unchanged by this step.
         blendRows(q, 3, 0.0f, 100.0f * in.s[0]);
     }},
    {"MP_calcPixelLocalContrast", 0,
     [](MP_Params& q, const StyleInput& in) { localContrast(q, 0.2f, 0.25f + 0.5f * in.s[0], kMid); }},
    {"MP_calcPixelSoftRGBContrast", 0,
     [](MP_Params& q, const StyleInput& in) {
         slider(q, 0, 0.5f);
         slider(q, 1, in.s[0]);
         curve(q, 2, {0.0f, 0.8f, 1.0f, 0.9f, 0.5f, 0.0f});
         blendRows(q, 3, 0.0f, 100.0f);
     }},
    {"MP_calcPixelDynamicLuminance", 0, [](MP_Params& q, const StyleInput& in) { dynamicLuminance(q, in.s[1]); }},
    {"MP_calcPixelAddGrain", 0, [](MP_Params& q, const StyleInput& in) { grain(q, in.s[2]); }},
};

// Lomo: I s[0], B s[1], G s[2], Z position.
const Step kLomo[] = {
    {"MP_calcPixelCenterLight", 0,
     [](MP_Params& q, const StyleInput& in) {
         const float I = in.s[0];
         // I = 1 gives 0.65 for row 0 and 0 for row 1.
         slider(q, 0, 0.5f + 0.15f * I);
         slider(q, 1, 0.5f - 0.5f * I);
         slider(q, 2, 1.0f);
         position(q, 3, in.position);
         blendRows(q, 4, 0.0f, 100.0f);
     }},
    {"MP_calcPixelBasicTools", 0,
     [](MP_Params& q, const StyleInput& in) {
         const float I = in.s[0];
         // I = 1 gives 0.45 for row 0 and 0.75 for row 1; row 2 stays at 0.5.
         slider(q, 0, 0.5f - 0.05f * I);
         slider(q, 1, 0.5f + 0.25f * I);
         slider(q, 2, 0.5f);
         curve(q, 3, kMid);
         blendRows(q, 4, 0.0f, 100.0f);
     }},
    {"MP_calcPixelFocus", 0,
     [](MP_Params& q, const StyleInput& in) {
         slider(q, 0, 0.2f);
         slider(q, 1, 0.7f);
         position(q, 2, in.position);
         blendRows(q, 3, 6.0f, 100.0f * in.s[0]);
     }},
    {"MP_calcPixelGammaColor", 0,
     [](MP_Params& q, const StyleInput& in) {
         const float I = in.s[0];
         slider(q, 0, 0.5f + 0.15f * I);
         slider(q, 1, 0.5f + 0.1f * I);
         slider(q, 2, 0.5f - 0.075f * I);
         blendRows(q, 3, 0.0f, 100.0f);
     }},
    {"MP_calcPixelGradationLagrange", 0,
     [](MP_Params& q, const StyleInput& in) {
         const float I = in.s[0];
         // Only the two darker points move: I = 1 gives 0.24 and 0.43, and the rest stays on the
         // identity line.
         curve(q, 0, {0.0f, 0.2f + 0.04f * I, 0.4f + 0.03f * I, 0.6f, 0.8f, 1.0f});
         blendRows(q, 1, 0.0f, 100.0f);
     }},
    {"MP_calcPixelDynamicLuminance", 0, [](MP_Params& q, const StyleInput& in) { dynamicLuminance(q, in.s[1]); }},
    {"MP_calcPixelAddGrain", 0, [](MP_Params& q, const StyleInput& in) { grain(q, in.s[2]); }},
};

// Dragan: I s[0], B s[1], D "Detail" s[2], F "Farbe" s[3].
void draganSharpen(MP_Params& q, const StyleInput& in)
{
    // Both Sharpen steps in kDragan use this function, so they write the same rows and run twice,
    // before and after the denoise.
    slider(q, 0, in.s[0]);
    curve(q, 1, kEverywhere);
    blendRows(q, 2, 0.0f, 100.0f);
}
// Steps with widths 50, 150 and 500 refill the half-widths before they run. A step with widths 0
// keeps whatever half-widths the previous step left in the working record.
const Step kDragan[] = {
    {"MP_calcPixelBleachBypass", 0,
     [](MP_Params& q, const StyleInput& in) {
         slider(q, 0, 0.3f * in.s[0]);
         // The bleach keeps less of row 1 as F rises: F = 1 gives 0.
         slider(q, 1, 1.0f - in.s[3]);
         curve(q, 2, kMid);
         blendRows(q, 3, 0.0f, 100.0f);
     }},
    {"MP_calcPixelLocalContrast", 50,
     [](MP_Params& q, const StyleInput& in) { localContrast(q, 0.1f, 0.25f - 0.125f * in.s[0], kEverywhere); }},
    {"MP_calcPixelEnhance", 50,
     [](MP_Params& q, const StyleInput& in) {
         const float I = in.s[0];
         slider(q, 0, 0.1f);
         // D = 1 and I = 1 give 0.6.
         slider(q, 1, 0.5f * in.s[2] + 0.1f * I);
         slider(q, 2, I);
         curve(q, 3, kEverywhere);
         blendRows(q, 4, 0.0f, 100.0f);
     }},
    {"MP_calcPixelLocalContrast", 150,
     [](MP_Params& q, const StyleInput& in) { localContrast(q, 0.3f, 0.25f + 0.5f * in.s[0], kMid); }},
    {"MP_calcPixelLocalContrast", 500,
     [](MP_Params& q, const StyleInput& in) { localContrast(q, 1.0f, 0.25f + 0.5f * in.s[0], kMid); }},
    {"MP_calcPixelSharpen", 0, draganSharpen},
    {"MP_calcPixelDeNoiseAverage", 0,
     [](MP_Params& q, const StyleInput& in) {
         slider(q, 0, in.s[0]);
         curve(q, 1, kEverywhere);
         blendRows(q, 2, 0.0f, 100.0f);
     }},
    {"MP_calcPixelSharpen", 0, draganSharpen},
    {"MP_calcPixelDynamicLuminance", 0, [](MP_Params& q, const StyleInput& in) { dynamicLuminance(q, in.s[1]); }},
};

// Lith-Print: I s[0], B s[1], G s[2], C colour.
const Step kLithPrint[] = {
    {"MP_calcPixelGradationLagrange", 0,
     [](MP_Params& q, const StyleInput& in) {
         const float I = in.s[0];
         // I = 1 gives 0.02, 0.28, 0.65 and 0.9 at the inner points, so shadows fall and
         // highlights rise.
         curve(q, 0, {0.0f, 0.2f - 0.18f * I, 0.4f - 0.12f * I, 0.6f + 0.05f * I, 0.8f + 0.1f * I, 1.0f});
         blendRows(q, 1, 0.0f, 100.0f);
     }},
    {"MP_calcPixelLocalContrast", 50,
     [](MP_Params& q, const StyleInput& in) { localContrast(q, 0.1f, 0.25f - 0.25f * in.s[0], kMid); }},
    {"MP_calcPixelLocalContrast", 500,
     [](MP_Params& q, const StyleInput& in) { localContrast(q, 1.0f, 0.25f + 0.5f * in.s[0], kMid); }},
    {"MP_calcPixelSepia", 0,
     [](MP_Params& q, const StyleInput& in) {
         curve(q, 0, kEverywhere);
         // The tint is the style's colour row C.
         colour(q, 1, in.colour[0], in.colour[1], in.colour[2]);
         blendRows(q, 2, 0.0f, 100.0f);
     }},
    {"MP_calcPixelImageBloom", 75,
     [](MP_Params& q, const StyleInput& in) {
         slider(q, 0, 0.15f);
         slider(q, 1, in.s[0]);
         slider(q, 2, 0.353852f);
         curve(q, 3, {0.0f, 0.04f, 0.1f, 0.6f, 0.8f, 1.0f});
         blendRows(q, 4, 0.0f, 100.0f);
     }},
    {"MP_calcPixelDynamicLuminance", 0, [](MP_Params& q, const StyleInput& in) { dynamicLuminance(q, in.s[1]); }},
    {"MP_calcPixelAddGrain", 0, [](MP_Params& q, const StyleInput& in) { grain(q, in.s[2]); }},
};

// Infrared: I s[0], B s[1], G s[2].
const Step kInfrared[] = {
    {"MP_calcPixelLocalContrast", 50,
     [](MP_Params& q, const StyleInput& in) { localContrast(q, 0.1f, 0.25f - 0.25f * in.s[0], kEverywhere); }},
    {"MP_calcPixelDynamicLuminance", 0, [](MP_Params& q, const StyleInput& in) { dynamicLuminance(q, in.s[1]); }},
    {"MP_calcPixelColorFilter", 0,
     [](MP_Params& q, const StyleInput& in) {
         slider(q, 0, 0.0f);
         slider(q, 1, 0.5f * in.s[0]);
         slider(q, 2, 0.0f);
         blendRows(q, 3, 0.0f, 100.0f);
     }},
    {"MP_calcPixelColorFilter", 0,
     [](MP_Params& q, const StyleInput& in) {
         slider(q, 0, 0.291f);
         slider(q, 1, 0.95f * in.s[0]);
         slider(q, 2, 1.0f);
         blendRows(q, 3, 0.0f, 100.0f);
     }},
    {"MP_calcPixelImageBloom", 50,
     [](MP_Params& q, const StyleInput& in) {
         slider(q, 0, 0.1f);
         slider(q, 1, 0.3f * in.s[0]);
         slider(q, 2, 0.348148f);
         curve(q, 3, {0.0f, 0.6f, 1.0f, 1.0f, 0.6f, 0.0f});
         blendRows(q, 4, 0.0f, 100.0f);
     }},
    {"MP_calcPixelAddGrain", 0, [](MP_Params& q, const StyleInput& in) { grain(q, in.s[2]); }},
};

// High-Key and Low-Key: I s[0], D "Details" s[1], F "Farbe" s[2], S "Glättung" s[3], L "Bleichen" s[4]; the
// highlight spline H and the curve K of High-Key, the shadow spline W and the curve K' of Low-Key.
const Curve kHighlights = {0.0f, 0.1f, 0.25f, 0.65f, 1.0f, 0.0f};
const Curve kShadows = {0.0f, 1.0f, 0.35f, 0.1f, 0.05f, 0.0f};
// I = 1 gives 0.28, 0.64, 0.82 and 0.93 at the inner points, lifting every tone.
Curve highKeyCurve(float I) { return {0.0f, 0.2f + 0.08f * I, 0.4f + 0.24f * I, 0.6f + 0.22f * I, 0.8f + 0.13f * I, 1.0f}; }
// I = 1 gives 0.07, 0.18, 0.36 and 0.72, lowering every tone.
Curve lowKeyCurve(float I) { return {0.0f, 0.2f - 0.13f * I, 0.4f - 0.22f * I, 0.6f - 0.24f * I, 0.8f - 0.08f * I, 1.0f}; }

// Both key styles read F from s[2]; F = 1 gives 0.5.
void keyColourIntensity(MP_Params& q, const StyleInput& in)
{
    slider(q, 0, 0.5f * in.s[2]);
    curve(q, 1, kEverywhere);
    blendRows(q, 2, 0.0f, 100.0f);
}
void keySmoothing(MP_Params& q, float radius, const StyleInput& in)
{
    // S = 0.5 gives strength 0.15, and S = 1 gives 0.05.
    localContrast(q, radius, 0.25f - 0.2f * in.s[3], kEverywhere);
}
void keyGradation(MP_Params& q, const Curve& k)
{
    curve(q, 0, k);
    blendRows(q, 1, 0.0f, 100.0f);
}
// Ignores the input: row 0 is always 0.
void keyWeighedBW(MP_Params& q, const StyleInput&)
{
    slider(q, 0, 0.0f);
    blendRows(q, 1, 0.0f, 100.0f);
}

// Eleven steps, the most of any table, which is why kMaxSteps is 11. Local contrast at half-widths
// 50, 100 and 150 alternates with the same gradation curve.
const Step kHighKey[] = {
    {"MP_calcPixelColorIntensity", 0, keyColourIntensity},
    {"MP_calcPixelLocalContrast", 25, [](MP_Params& q, const StyleInput& in) { keySmoothing(q, 0.05f, in); }},
    {"MP_calcPixelLocalContrast", 50,
     [](MP_Params& q, const StyleInput& in) { localContrast(q, 0.1f, 0.25f + 0.5f * in.s[1], kHighlights); }},
    {"MP_calcPixelGradationLagrange", 0,
     [](MP_Params& q, const StyleInput& in) { keyGradation(q, highKeyCurve(in.s[0])); }},
    {"MP_calcPixelLocalContrast", 100,
     [](MP_Params& q, const StyleInput& in) { localContrast(q, 0.2f, 0.25f + 0.5f * in.s[1], kHighlights); }},
    {"MP_calcPixelGradationLagrange", 0,
     [](MP_Params& q, const StyleInput& in) { keyGradation(q, highKeyCurve(in.s[0])); }},
    {"MP_calcPixelLocalContrast", 150,
     [](MP_Params& q, const StyleInput& in) { localContrast(q, 0.3f, 0.25f + 0.5f * in.s[1], kHighlights); }},
    {"MP_calcPixelGradationLagrange", 0,
     [](MP_Params& q, const StyleInput& in) { keyGradation(q, highKeyCurve(in.s[0])); }},
    {"MP_calcPixelLocalContrast", 50, [](MP_Params& q, const StyleInput& in) { keySmoothing(q, 0.1f, in); }},
    {"MP_calcPixelWeighedBW", 0, keyWeighedBW},
    {"MP_calcPixelColorTint", 0,
     [](MP_Params& q, const StyleInput& in) {
         // L = 1 gives tint strength 0.5; L = 0, the style's default, gives 0.
         slider(q, 0, 0.5f * in.s[4]);
         curve(q, 1, kEverywhere);
         blendRows(q, 2, 0.0f, 100.0f);
     }},
};

// The same sequence as High-Key with the shadow mask and curve, and no closing tint: ten steps.
const Step kLowKey[] = {
    {"MP_calcPixelColorIntensity", 0, keyColourIntensity},
    {"MP_calcPixelLocalContrast", 25, [](MP_Params& q, const StyleInput& in) { keySmoothing(q, 0.05f, in); }},
    {"MP_calcPixelLocalContrast", 50,
     [](MP_Params& q, const StyleInput& in) { localContrast(q, 0.1f, 0.25f + 0.5f * in.s[1], kShadows); }},
    {"MP_calcPixelGradationLagrange", 0,
     [](MP_Params& q, const StyleInput& in) { keyGradation(q, lowKeyCurve(in.s[0])); }},
    {"MP_calcPixelLocalContrast", 100,
     [](MP_Params& q, const StyleInput& in) { localContrast(q, 0.2f, 0.25f + 0.5f * in.s[1], kShadows); }},
    {"MP_calcPixelGradationLagrange", 0,
     [](MP_Params& q, const StyleInput& in) { keyGradation(q, lowKeyCurve(in.s[0])); }},
    {"MP_calcPixelLocalContrast", 150,
     [](MP_Params& q, const StyleInput& in) { localContrast(q, 0.3f, 0.25f + 0.5f * in.s[1], kShadows); }},
    {"MP_calcPixelGradationLagrange", 0,
     [](MP_Params& q, const StyleInput& in) { keyGradation(q, lowKeyCurve(in.s[0])); }},
    {"MP_calcPixelLocalContrast", 50, [](MP_Params& q, const StyleInput& in) { keySmoothing(q, 0.1f, in); }},
    {"MP_calcPixelWeighedBW", 0, keyWeighedBW},
};

// Cross development: "Rot", "Grün", "Blau" s[0..2] (shifts about 0.5), brightness s[3], grain s[4], vignette
// s[5]. Each channel's shift is its own offset less a quarter of the other two, so moving all three alike only
// changes the contrast.
Curve crossCurve(float d)
{
    // d = 0 gives the identity curve. d = 0.5 gives 0.2975, 0.4475, 0.5525 and 0.7025, pulling the
    // inner points towards the middle; a negative d pushes them apart.
    return {0.0f, 0.2f + 0.195f * d, 0.4f + 0.095f * d, 0.6f - 0.095f * d, 0.8f - 0.195f * d, 1.0f};
}
const Step kCross[] = {
    {"MP_calcPixelColorGradation", 0,
     [](MP_Params& q, const StyleInput& in) {
         // Each shift is its slider less 0.5, so the range is -0.5..0.5.
         const float r = (2.0f * in.s[0] - 1.0f) * 0.5f;
         const float g = (2.0f * in.s[1] - 1.0f) * 0.5f;
         const float b = (2.0f * in.s[2] - 1.0f) * 0.5f;
         // For example R = 1 with G = B = 0.5 gives r = 0.5 and g = b = 0, so red gets d = 0.5
         // while green and blue each get -0.125.
         curve(q, 0, crossCurve(r - (g + b) / 4.0f));
         curve(q, 1, crossCurve(g - (b + r) / 4.0f));
         curve(q, 2, crossCurve(b - (g + r) / 4.0f));
         blendRows(q, 3, 0.0f, 100.0f);
     }},
    {"MP_calcPixelDynamicLuminance", 0, [](MP_Params& q, const StyleInput& in) { dynamicLuminance(q, in.s[3]); }},
    {"MP_calcPixelAddGrain", 0, [](MP_Params& q, const StyleInput& in) { grain(q, in.s[4]); }},
    {"MP_calcPixelSoftBorderlight", 0,
     [](MP_Params& q, const StyleInput& in) {
         slider(q, 0, 0.75f);
         slider(q, 1, 0.05f);
         for (int row = 2; row <= 5; ++row) slider(q, row, in.s[5]);   // left, right, top, bottom alike
         curve(q, 6, kEverywhere);
         blendRows(q, 7, 0.0f, 100.0f);
     }},
};

// Indian Summer's two optional steps, in place on its target: I s[0], "Helligkeit" s[1], "Sättigung" s[2],
// G "Körnung" s[3], E "Leuchten" s[4].
constexpr int kGlowWidths = 25;
// Both steps run in place on the Indian Summer target. runIndianSummer picks them by index: 0 is
// the glow and 1 is the grain.
const Step kIndianSummer[] = {
    {"MP_calcPixelImageBloom", kGlowWidths,
     [](MP_Params& q, const StyleInput& in) {
         slider(q, 0, 0.05f);
         // E = 1 gives 0.75.
         slider(q, 1, 0.75f * in.s[4]);
         slider(q, 2, 0.348148f);
         curve(q, 3, {0.0f, 0.6f, 1.0f, 1.0f, 0.6f, 0.0f});
         blendRows(q, 4, 0.0f, 100.0f);
     }},
    {"MP_calcPixelAddGrain", 0,
     [](MP_Params& q, const StyleInput& in) {
         slider(q, 0, in.s[3]);
         slider(q, 1, 0.1f);
         // This mask keeps 0.3 at both ends, so unlike kMid the grain reaches black and white.
         curve(q, 2, {0.3f, 0.8f, 1.0f, 1.0f, 0.8f, 0.3f});
         blendRows(q, 3, 0.0f, 100.0f);
     }},
};

// ---- Styles -------------------------------------------------------------------------------------------------

enum class Extra { None, Colour, Position };

struct Style {
    const char* key;
    int sliderCount;              // slider rows 0 .. sliderCount - 1 (before an extra row)
    // One default per slider row. Entries past sliderCount are never read.
    float sliderDefaults[6];
    Extra extra;                  // row sliderCount holds a colour or a position
    // Three entries for a colour and the first two for a position.
    float extraDefaults[3];
    int comboRow;                 // the geometry row follows it
    // Each style here pairs MP_Worker_BlendEffectRow5 with combo row 4 and
    // MP_Worker_BlendEffectRow4 with combo row 3. In both cases the number matches the geometry
    // row.
    MP_SliceWorker worker;        // the final blend; null: the tonal blend step
    const Step* steps;
    int stepCount;
};

template <std::size_t N>
constexpr int countOf(const Step (&)[N])
{
    // The table length from the array's type, so a step added to a table is counted without
    // further edits.
    return int(N);
}

// Three sliders in rows 0..2, the colour in row 3 and the combo row in row 4.
const Style kButtercreamStyle = {"MP_calcPixelStyleButtercream", 3, {0.5f, 0.5f, 0.1f}, Extra::Colour,
                                 {0.63f, 0.4f, 0.4f}, 4, MP_Worker_BlendEffectRow5, kButtercream, countOf(kButtercream)};
const Style kHolgaStyle = {"MP_calcPixelStyleHolga", 3, {0.75f, 0.5f, 0.25f}, Extra::Position, {0.5f, 0.5f}, 4,
                           MP_Worker_BlendEffectRow5, kHolga, countOf(kHolga)};
// No extra row, so the combo row comes straight after the three sliders, at row 3.
const Style kOrtonStyle = {"MP_calcPixelStyleOrton", 3, {0.5f, 0.5f, 0.1f}, Extra::None, {}, 3,
                           MP_Worker_BlendEffectRow4, kOrton, countOf(kOrton)};
const Style kLomoStyle = {"MP_calcPixelStyleLomo", 3, {0.5f, 0.5f, 0.15f}, Extra::Position, {0.5f, 0.5f}, 4,
                          MP_Worker_BlendEffectRow5, kLomo, countOf(kLomo)};
const Style kDraganStyle = {"MP_calcPixelStyleDragan", 4, {0.5f, 0.5f, 0.5f, 0.5f}, Extra::None, {}, 4,
                            MP_Worker_BlendEffectRow5, kDragan, countOf(kDragan)};
const Style kLithPrintStyle = {"MP_calcPixelStyleLithPrint", 3, {0.75f, 0.5f, 0.4f}, Extra::Colour,
                               {0.98f, 0.82f, 0.63f}, 4, MP_Worker_BlendEffectRow5, kLithPrint, countOf(kLithPrint)};
const Style kInfraredStyle = {"MP_calcPixelStyleInfrared", 3, {0.6f, 0.5f, 0.0f}, Extra::None, {}, 3,
                              MP_Worker_BlendEffectRow4, kInfrared, countOf(kInfrared)};
const Style kHighKeyStyle = {"MP_calcPixelStyleHighKey", 5, {0.5f, 0.25f, 0.15f, 0.5f, 0.0f}, Extra::None, {}, 5,
                             MP_Worker_BlendEffect, kHighKey, countOf(kHighKey)};
const Style kLowKeyStyle = {"MP_calcPixelStyleLowKey", 4, {0.5f, 0.25f, 0.4f, 0.5f}, Extra::None, {}, 4,
                            MP_Worker_BlendEffectRow5, kLowKey, countOf(kLowKey)};
// Its null worker sends the final blend through MP_MT_TonalBlendStep.
const Style kCrossStyle = {"MP_calcPixelStyleCross", 6, {0.5f, 0.5f, 0.5f, 0.55f, 0.2f, 0.3f}, Extra::None, {}, 6,
                           nullptr, kCross, countOf(kCross)};
const Style kIndianSummerStyle = {"MP_calcPixelStyleIndianSummer", 5, {0.6f, 0.55f, 0.65f, 0.0f, 0.0f}, Extra::None,
                                  {}, 5, MP_Worker_BlendEffect, kIndianSummer, countOf(kIndianSummer)};

StyleInput readInput(const Style& style, const MP_Params& params)
{
    StyleInput in;
    // Sliders are read from column 0 of rows 0 .. sliderCount - 1 of the caller's record.
    for (int k = 0; k < style.sliderCount; ++k) in.s[k] = readValue(params.p[k][0], style.sliderDefaults[k]);
    // The extra row is the one right after the sliders. Its columns are only read when the style
    // has an extra.
    const float* extra = params.p[style.sliderCount];
    if (style.extra == Extra::Colour)
        for (int c = 0; c < 3; ++c) in.colour[c] = readValue(extra[2 + c], style.extraDefaults[c]);
    if (style.extra == Extra::Position)
        for (int c = 0; c < 2; ++c) in.position[c] = readValue(extra[c], style.extraDefaults[c]);
    return in;
}

// ---- The chain runner ---------------------------------------------------------------------------------------

struct MpFree {
    // Lets Buffer release memory from MP_Malloc through MP_Free on every return path.
    void operator()(void* block) const { MP_Free(block); }
};
using Buffer = std::unique_ptr<unsigned short, MpFree>;

// Sizes the fixed drivers array in runStyle; no step table may be longer.
constexpr int kMaxSteps = 11;

// The steps build the process-wide power table for curves of their own; the table a caller cached there comes
// back when the chain ends, failed or not. The steps have marked the cache stale, so the next builder call
// rebuilds it anyway: restoring the values only keeps a reader between runs from seeing a step's curve.
class PowTableKeeper {
public:
    // If the allocation fails m_saved stays null. held() then reports false and the destructor
    // restores nothing.
    PowTableKeeper() : m_saved(static_cast<float*>(MP_Malloc(sizeof MP_PowTable)))
    {
        if (m_saved) std::memcpy(m_saved, MP_PowTable, sizeof MP_PowTable);
    }
    ~PowTableKeeper()
    {
        if (!m_saved) return;
        // Copies back all of MP_PowTable, which relies on MP_PowTable being an array so that
        // sizeof gives its full size.
        std::memcpy(MP_PowTable, m_saved, sizeof MP_PowTable);
        MP_Free(m_saved);
    }
    PowTableKeeper(const PowTableKeeper&) = delete;
    PowTableKeeper& operator=(const PowTableKeeper&) = delete;
    bool held() const { return m_saved != nullptr; }

private:
    float* m_saved;
};

// The grain step hashes the engine's global random seed into its noise. A style runs its steps from the
// generator's start state, so its grain is the same whatever ran before it (a preview and the full-size
// result agree, a project reproduces); the caller's seed comes back when the chain ends.
class RandomSeedKeeper {
public:
    // Saves the current seed first, then starts the generator from MP_RandomStartSeed.
    RandomSeedKeeper() : m_saved(MP_GetRandomSeed()) { MP_SetRandomSeed(int(MP_RandomStartSeed)); }
    ~RandomSeedKeeper() { MP_SetRandomSeed(m_saved); }
    RandomSeedKeeper(const RandomSeedKeeper&) = delete;
    RandomSeedKeeper& operator=(const RandomSeedKeeper&) = delete;

private:
    int m_saved;
};

// Every step's driver from its key's slot; false (with the key logged) when a slot is empty.
bool resolveDrivers(const char* styleKey, const Step* steps, int stepCount, MP_DriverFn* drivers)
{
    for (int i = 0; i < stepCount; ++i) {
        // Drivers are looked up before any buffer is allocated, so a missing key fails with
        // nothing written.
        drivers[i] = MP_GetDriver(steps[i].key);
        if (!drivers[i]) {
            LogPrintf("%s: no driver for %s\r\n", styleKey, steps[i].key);
            return false;
        }
    }
    return true;
}

// Writes step i's rows (and widths) into q, runs it from `from` into `to` and, when it succeeded, adds the
// current progress scale to the offset.
int runStep(const char* styleKey, const Step& step, MP_DriverFn driver, MP_Params& q, const StyleInput& in,
            int width, int height, unsigned short* from, unsigned short* to, int sbpp, int dbpp)
{
    step.rows(q, in);
    // The radius uses the working record's scales. For example widths 150, previewscalingfactor
    // 0.5 and multiplier 1 give 75.
    if (step.widths > 0) {
        float r = q.previewscalingfactor * float(step.widths) * q.unit_kernel_multiplier;
        // A result that is not positive, or is NaN, gives radius 0; anything above
        // MP_FRAME_MAX_RADIUS + 1 is capped there.
        r = r > 0.0f ? (r < float(MP_FRAME_MAX_RADIUS + 1) ? r : float(MP_FRAME_MAX_RADIUS + 1)) : 0.0f;
        MP_calcKernelWidths(static_cast<int>(r), &q);
    }
    const int rc = driver(width, height, from, to, sbpp, dbpp, &q);
    if (rc != MP_SUCCESS) {
        LogPrintf("%s: step %s failed (%d)\r\n", styleKey, step.key, rc);
        return rc;
    }
    // Progress only moves on success; a failed step leaves the offset where it was.
    MP_DriverProgressContext.offset += MP_DriverProgressContext.scale;
    return MP_SUCCESS;
}

int runStyle(const Style& style, int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
             MP_Params* params)
{
    // The null checks come before the size check, so a null pointer reports MP_ZEROPOINTER even
    // for an empty picture.
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // The style's input is taken from the caller's record before any step writes rows. The steps
    // only ever write the copy in q.
    const StyleInput in = readInput(style, *params);
    MP_DriverFn drivers[kMaxSteps] = {};
    if (!resolveDrivers(style.key, style.steps, style.stepCount, drivers))
        return MP_NODRIVER;
    const std::size_t bytes = MP_FrameImageBytes(width, height, dbpp);
    Buffer chain(static_cast<unsigned short*>(MP_Malloc(bytes)));
    if (!chain) {
        LogPrintf("%s: no chain buffer\r\n", style.key);
        return MP_OUTOFMEMORY;
    }
    // One working record serves every step. A row a step does not write keeps the value the
    // previous step left, or the caller's value.
    std::unique_ptr<MP_Params> q(new (std::nothrow) MP_Params(*params));
    if (!q)
        return MP_OUTOFMEMORY;
    // These two keepers are declared after chain and q, so they restore the seed and then the
    // power table before those buffers are freed. This happens on every return from here on.
    const PowTableKeeper powTable;
    if (!powTable.held())
        return MP_OUTOFMEMORY;
    const RandomSeedKeeper seed;

    // The caller's progress span is split evenly: with 7 steps each successful step advances it by
    // a seventh.
    MP_DriverProgressContext.scale /= float(style.stepCount);
    for (int i = 0; i < style.stepCount; ++i) {
        // Only the first step reads src; every later step runs in place on the chain buffer. Those
        // drivers must therefore accept the same buffer as source and destination.
        unsigned short* from = i == 0 ? src : chain.get();
        const int rc = runStep(style.key, style.steps[i], drivers[i], *q, in, width, height, from, chain.get(), sbpp,
                               dbpp);
        if (rc != MP_SUCCESS)
            return rc;
    }

    const int geometryRow = style.comboRow + 1;
    MP_StylesContext& c = MP_StylesCtx;
    bool blended = false;
    // The combo and geometry rows are read from the caller's record, not from q, so the style's
    // own layer settings decide the final blend.
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, style.comboRow, geometryRow, &blended))
        return MP_OUTOFMEMORY;
    if (!blended) {
        // No blend is needed, so the chain result is copied into dst as it is.
        MP_FrameCopyResult(dst, chain.get(), bytes);
        return MP_SUCCESS;
    }
    if (!style.worker)
        return MP_MT_TonalBlendStep(width, height, src, chain.get(), dst, geometryRow, params, false);
    // The blend worker finds the chain result through the context. It is cleared afterwards so
    // nothing later reads a buffer that is about to be freed.
    c.effectImage = chain.get();
    const TaskFuncParams block = MP_FrameBlock(&MP_StylesBlock, &c, params);
    MP_FrameRunBandPasses(style.worker, block, height, MP_ProgressCadence::None);
    c.effectImage = nullptr;
    return MP_SUCCESS;
}

// Indian Summer: the colour pass, then glow and grain when their sliders ask for them, in three shares.
int runIndianSummer(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                    MP_Params* params)
{
    const Style& style = kIndianSummerStyle;
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    const StyleInput in = readInput(style, *params);
    const float glow = in.s[4], grainAmount = in.s[3];
    // The glow and grain steps only run when their sliders exceed 0.001. Each skipped step still
    // uses up its third of the progress span.
    const bool runGlow = glow > 0.001f, runGrain = grainAmount > 0.001f;
    MP_DriverFn drivers[2] = {};
    // Both drivers are resolved even when neither step will run, so a missing one fails the style
    // either way.
    if (!resolveDrivers(style.key, style.steps, style.stepCount, drivers))
        return MP_NODRIVER;
    std::unique_ptr<MP_Params> q(new (std::nothrow) MP_Params(*params));
    // A second copy of the caller's record, written back over params before the final prepare.
    std::unique_ptr<MP_Params> kept(new (std::nothrow) MP_Params(*params));
    if (!q || !kept)
        return MP_OUTOFMEMORY;
    MP_DriverProgress& span = MP_DriverProgressContext;
    span.scale /= 3.0f;

    const int comboRow = style.comboRow, geometryRow = comboRow + 1;
    MP_StylesContext& c = MP_StylesCtx;
    bool blended = false;
    // Preparing first tells whether a blend is needed. Only then is a chain buffer allocated.
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, comboRow, geometryRow, &blended))
        return MP_OUTOFMEMORY;
    const std::size_t bytes = MP_FrameImageBytes(width, height, dbpp);
    Buffer chain;
    if (blended) {
        chain.reset(static_cast<unsigned short*>(MP_Malloc(bytes)));
        if (!chain) {
            LogPrintf("%s: no chain buffer\r\n", style.key);
            return MP_OUTOFMEMORY;
        }
    }
    // Without a blend, every pass writes straight into dst.
    unsigned short* target = blended ? chain.get() : dst;
    // The power table is only saved when a step will run that may overwrite it.
    std::unique_ptr<PowTableKeeper> powTable;
    if (runGlow || runGrain) {
        powTable = std::make_unique<PowTableKeeper>();
        if (!powTable->held())
            return MP_OUTOFMEMORY;
    }
    const RandomSeedKeeper seed;

    c.hueTarget = target;
    c.hueShift = in.s[0];
    // Each offset reaches ±0.2: 0.5 gives 0, 1 gives 0.2 and 0 gives -0.2.
    c.saturationOffset = (in.s[2] - 0.5f) * 2.0f * 0.2f;
    c.valueOffset = (in.s[1] - 0.5f) * 2.0f * 0.2f;
    const TaskFuncParams block = MP_FrameBlock(&MP_StylesBlock, &c, params);
    // The hue pass reads sourcePixels and writes to hueTarget, so it works whether the target is
    // the chain buffer or dst.
    MP_FrameRunBandPasses(MP_Worker_IndianSummerHue, block, height, MP_ProgressCadence::None);
    c.hueTarget = nullptr;
    span.offset += span.scale;

    if (runGlow) {
        const int rc = runStep(style.key, style.steps[0], drivers[0], *q, in, width, height, target, target, sbpp,
                               dbpp);
        if (rc != MP_SUCCESS)
            return rc;
    } else {
        // A skipped step still adds its share, so the offset always ends three shares on.
        span.offset += span.scale;
    }
    if (runGrain) {
        const int rc = runStep(style.key, style.steps[1], drivers[1], *q, in, width, height, target, target, sbpp,
                               dbpp);
        if (rc != MP_SUCCESS)
            return rc;
    } else {
        span.offset += span.scale;
    }

    // The steps used the shared geometry tables with their own rows: the style's row is prepared again on the
    // record as it came in.
    std::memcpy(static_cast<void*>(params), kept.get(), sizeof(MP_Params));
    // Prepared again from the restored record, so the final blend uses the style's own rows.
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, comboRow, geometryRow, &blended))
        return MP_OUTOFMEMORY;
    // With no chain buffer the result is already in dst.
    if (!chain)
        return MP_SUCCESS;
    c.effectImage = chain.get();
    const TaskFuncParams finish = MP_FrameBlock(&MP_StylesBlock, &c, params);
    MP_FrameRunBandPasses(MP_Worker_BlendEffect, finish, height, MP_ProgressCadence::None);
    c.effectImage = nullptr;
    return MP_SUCCESS;
}

}   // namespace

// Converts each pixel to HSV and turns saturated greens and yellow-greens towards orange, darker
// pixels more. The value and saturation offsets apply only to those pixels. Everything else is
// copied unchanged.
void MP_Worker_IndianSummerHue(TaskFuncParams t)
{
    const MP_StylesContext& c = *static_cast<const MP_StylesContext*>(t.context);
    const float a = c.hueShift, sOffset = c.saturationOffset, vOffset = c.valueOffset;
    const float unit = 1.0f / 65535.0f;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t first = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.sourcePixels + first;
        unsigned short* d = c.hueTarget + first;
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            const float R = float(s[0]) * unit, G = float(s[1]) * unit, B = float(s[2]) * unit;
            const float mx = std::fmax(R, std::fmax(G, B));
            const bool grey = std::fabs(R - G) < 0.05f && std::fabs(R - B) < 0.05f && std::fabs(G - B) < 0.05f;
            // Pixels whose largest channel is blue, near-black pixels (max below 0.001) and
            // near-grey pixels (every channel pair within 0.05) are left as they are. The copy is
            // skipped when the pass runs in place.
            if (mx <= B || mx < 0.001f || grey) {
                if (d != s) {
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                }
                continue;
            }
            const float mn = std::fmin(R, std::fmin(G, B));
            float delta = mx - mn;
            // Keeps the divisions below finite if rounding ever gives a zero spread.
            if (delta <= 0.0f) delta = 0.001f;
            float h;
            if (mx == R)
                h = 60.0f * ((G - B) / delta);
            else if (mx == G)
                h = 60.0f * ((B - R) / delta + 2.0f);
            else
                h = 60.0f * ((R - G) / delta + 4.0f);
            // Maps a negative red-sector hue into 0..360, for example -20 becomes 340.
            if (h < 0.0f) h += 360.0f;
            float sat = delta / mx;
            float val = mx;
            // Only pixels with saturation above 0.1 and hue in [50, 130) are changed.
            if (sat > 0.1f && h >= 50.0f && h < 130.0f) {
                // Greens turn towards orange, the more the darker the pixel.
                const float q = std::sqrt(1.0f - val);
                float shift = a * h;
                // Between 50 and 75 the shift ramps up from 0 to its full value. For example h =
                // 60 and a = 0.2 give 12 × 0.4 = 4.8.
                if (h < 75.0f) shift *= 1.0f - (75.0f - h) / 25.0f;
                // With q = sqrt(1 - val), a pixel with val = 0.36 gets q = 0.8. So h = 100 with a
                // = 0.2 moves by 20 × 0.8 to 84, while a pixel at full value does not move.
                h -= shift * q;
                if (h < 0.0f)
                    h += 360.0f;
                else if (h >= 360.0f)
                    h -= 360.0f;
                val = std::fmin(1.0f, std::fmax(0.0f, val + vOffset));
                // Saturation stays at least 0.001, so an adjusted pixel never falls into the grey
                // branch below.
                sat = std::fmin(1.0f, std::fmax(0.001f, sat + sOffset));
            }
            // Starting from the unconverted channels, a sector outside 0..5 returns the pixel
            // unchanged.
            float out[3] = {R, G, B};
            if (sat == 0.0f) {
                out[0] = out[1] = out[2] = val;
            } else {
                // Standard HSV to RGB: k picks the 60-degree sector and tt is the position inside
                // it. For example h = 84 gives k = 1 and tt = 0.4.
                const float f = h / 60.0f;
                const float k = std::floor(f);
                const float tt = f - k;
                const float P = val * (1.0f - sat), Q = val * (1.0f - sat * tt), T = val * (1.0f - sat * (1.0f - tt));
                switch (static_cast<int>(k)) {
                case 0: out[0] = val, out[1] = T, out[2] = P; break;
                case 1: out[0] = Q, out[1] = val, out[2] = P; break;
                case 2: out[0] = P, out[1] = val, out[2] = T; break;
                case 3: out[0] = P, out[1] = Q, out[2] = val; break;
                case 4: out[0] = T, out[1] = P, out[2] = val; break;
                case 5: out[0] = val, out[1] = P, out[2] = Q; break;
                default: break;   // keeps the unconverted channels
                }
            }
            // The float results are scaled back up to 16 bits and stored.
            for (int ch = 0; ch < 3; ++ch) d[ch] = MP_FrameStore16(out[ch] * 65535.0f);
        }
    }
}

// Each public driver passes its own style table to the shared runner.
int MP_MT_calcPixelStyleButtercream(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                                    MP_Params* params)
{
    return runStyle(kButtercreamStyle, w, h, src, dst, sbpp, dbpp, params);
}
int MP_MT_calcPixelStyleHolga(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                              MP_Params* params)
{
    return runStyle(kHolgaStyle, w, h, src, dst, sbpp, dbpp, params);
}
int MP_MT_calcPixelStyleOrton(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                              MP_Params* params)
{
    return runStyle(kOrtonStyle, w, h, src, dst, sbpp, dbpp, params);
}
int MP_MT_calcPixelStyleLomo(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                             MP_Params* params)
{
    return runStyle(kLomoStyle, w, h, src, dst, sbpp, dbpp, params);
}
int MP_MT_calcPixelStyleDragan(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                               MP_Params* params)
{
    return runStyle(kDraganStyle, w, h, src, dst, sbpp, dbpp, params);
}
int MP_MT_calcPixelStyleLithPrint(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                                  MP_Params* params)
{
    return runStyle(kLithPrintStyle, w, h, src, dst, sbpp, dbpp, params);
}
int MP_MT_calcPixelStyleInfrared(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                                 MP_Params* params)
{
    return runStyle(kInfraredStyle, w, h, src, dst, sbpp, dbpp, params);
}
int MP_MT_calcPixelStyleHighKey(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                                MP_Params* params)
{
    return runStyle(kHighKeyStyle, w, h, src, dst, sbpp, dbpp, params);
}
int MP_MT_calcPixelStyleLowKey(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                               MP_Params* params)
{
    return runStyle(kLowKeyStyle, w, h, src, dst, sbpp, dbpp, params);
}
int MP_MT_calcPixelStyleCross(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                              MP_Params* params)
{
    return runStyle(kCrossStyle, w, h, src, dst, sbpp, dbpp, params);
}
int MP_MT_calcPixelStyleIndianSummer(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                                     MP_Params* params)
{
    // Indian Summer has its own runner, because its steps are optional and run in place.
    return runIndianSummer(w, h, src, dst, sbpp, dbpp, params);
}

bool MP_RegisterStylesDrivers()
{
    // Each registration comes before && ok, so every key is attempted even after one has failed;
    // the result is false if any of them failed.
    bool ok = MP_RegisterDriver("MP_calcPixelStyleButtercream", MP_MT_calcPixelStyleButtercream);
    ok = MP_RegisterDriver("MP_calcPixelStyleHolga", MP_MT_calcPixelStyleHolga) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStyleOrton", MP_MT_calcPixelStyleOrton) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStyleLomo", MP_MT_calcPixelStyleLomo) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStyleDragan", MP_MT_calcPixelStyleDragan) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStyleLithPrint", MP_MT_calcPixelStyleLithPrint) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStyleInfrared", MP_MT_calcPixelStyleInfrared) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStyleHighKey", MP_MT_calcPixelStyleHighKey) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStyleLowKey", MP_MT_calcPixelStyleLowKey) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStyleCross", MP_MT_calcPixelStyleCross) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStyleIndianSummer", MP_MT_calcPixelStyleIndianSummer) && ok;
    return ok;
}
