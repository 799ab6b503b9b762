// Photo styles: the chains of other operators' drivers behind the eleven "Fotostil:" operators. The oracle
// for every chain is the step table written out below on its own (not the driver's table): recording drivers
// in the chained keys' slots show the rows, widths, images and progress each step receives, and the real
// drivers chained by hand must give the style's bytes.

#include "artistic.h"

#include "artistic_test_support.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "operator_list_test_support.h"
#include "weighted_bw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---- The step tables, written out for the tests ------------------------------------------------------------

struct Cell {
    // One expected parameter write: `row` indexes `MP_Params::p`, `col` indexes the sets inside
    // that row, and `value` is what the step's driver must find in that cell when it is called.
    int row, col;
    float value;
};

// The rows one step writes.
class Rows {
public:
    // Writes a slider value into column 0 of the row. Every other column of that row keeps
    // whatever the record held before.
    Rows& s(int row, float v) { return put(row, 0, v); }
    // A blend takes two rows. The given row gets the method in column 0 and the opacity in column
    // 1, and every column of the next row is zeroed. For example, blend(2, 0, 100) writes p[2][0]
    // = 0 and p[2][1] = 100, then clears p[3][0..MP_MAX_PARAMETERSETS-1].
    Rows& blend(int row, float method, float opacity)
    {
        put(row, 0, method);
        put(row, 1, opacity);
        for (int col = 0; col < MP_MAX_PARAMETERSETS; ++col) put(row + 1, col, 0.0f);   // no sets
        return *this;
    }
    // Fills twelve columns of one row with six (x, y) pairs. The x values are fixed at 0, 0.2,
    // 0.4, 0.6, 0.8, 1 in the even columns, and y comes from the argument in the odd columns. For
    // example, spline(2, M) writes p[2][2] = 0.2 and p[2][3] = 0.8.
    Rows& spline(int row, const std::array<float, 6>& y)
    {
        for (int i = 0; i < 6; ++i) {
            put(row, 2 * i, 0.2f * float(i));
            put(row, 2 * i + 1, y[std::size_t(i)]);
        }
        return *this;
    }
    // Colour goes into columns 2..4, so a row can also carry other values in columns 0 and 1.
    Rows& colour(int row, float r, float g, float b) { return put(row, 2, r).put(row, 3, g).put(row, 4, b); }
    // A position takes columns 0 and 1 of its row.
    Rows& pos(int row, float x, float y) { return put(row, 0, x).put(row, 1, y); }
    // Cells are kept in the order they were written. byHand applies them in that same order onto
    // one record.
    const std::vector<Cell>& cells() const { return m_cells; }

private:
    // Each write appends a cell. Nothing merges repeated writes to the same cell.
    Rows& put(int row, int col, float v)
    {
        m_cells.push_back({row, col, v});
        return *this;
    }
    std::vector<Cell> m_cells;
};

// One step of a style's chain: the registry key of the driver the style calls, and the rows it
// must hand over.
struct ExpectedStep {
    std::string key;
    int widths;   // 0: the widths the previous step saw
    // Only the cells these rows list are checked against the table. Every other cell must stay as
    // the previous step left it.
    Rows rows;
};

// The style's own slider values as the test sets them (rows 0..5), its colour and its position.
struct Sliders {
    // Column 0 of rows 0..5. styleRecord writes only as many of these as the style has slider
    // rows.
    float s[6] = {};
    // Goes to row 3, columns 2..4, for the styles whose extra input is a colour.
    float colour[3] = {};
    // Goes to row 3, columns 0 and 1, for the styles whose extra input is a position.
    float z[2] = {};
};

// Spline y values that are 0 at both ends, 0.8 at x = 0.2 and 0.8, and 1 in the middle. Used as
// the mask of most local contrast and grain steps.
const std::array<float, 6> M = {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f};
// A flat spline at 1 everywhere.
const std::array<float, 6> U = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

// Luminance step: the slider in row 0, a zero in row 1, and a full-opacity blend with no sets in
// rows 2 and 3.
Rows dynLum(float b) { return Rows().s(0, b).s(1, 0.0f).blend(2, 0.0f, 100.0f); }
// Grain step: strength in row 0, a fixed 0.1 in row 1, the M curve in row 2, and a plain blend in
// rows 3 and 4.
Rows addGrain(float g) { return Rows().s(0, g).s(1, 0.1f).spline(2, M).blend(3, 0.0f, 100.0f); }
// Local contrast step: radius in row 0, strength in row 1, mask curve in row 2, and a plain blend
// in rows 3 and 4.
Rows lc(float radius, float strength, const std::array<float, 6>& mask)
{
    return Rows().s(0, radius).s(1, strength).spline(2, mask).blend(3, 0.0f, 100.0f);
}

// Builds the expected ordered chain for one style from the test's sliders. Each branch reads its
// own meaning of v.s, and colour or position are passed through unchanged. An unknown style yields
// an empty chain.
std::vector<ExpectedStep> chainOf(const std::string& style, const Sliders& v)
{
    // The first slider scales most entries of every table except Cross. For example, Buttercream
    // with I = 0.7 gets light/shadow rows 2 and 3 of 0.325 and 0.675.
    const float I = v.s[0];
    if (style == "Buttercream") {
        // Buttercream takes its luminance step from slider 1 and its grain step from slider 2,
        // both as the chain's last two steps.
        const float B = v.s[1], G = v.s[2];
        return {
            {"MP_calcPixelLightShadow", 0,
             Rows().s(0, 1).s(1, 0).s(2, 0.5f - 0.25f * I).s(3, 0.5f + 0.25f * I).blend(4, 0, 100)},
            {"MP_calcPixelColorMix", 0,
             Rows().s(0, 0.8f * I).colour(1, v.colour[0], v.colour[1], v.colour[2]).blend(2, 0, 100)},
            {"MP_calcPixelSepia", 0,
             Rows().spline(0, {1, 0.8f, 0.2f, 0.04f, 0.02f, 0}).colour(1, 0.1f, 0.1f, 0.8f).blend(2, 0, 100 * I)},
            {"MP_calcPixelLocalContrast", 0, lc(0.1f, 0.25f - 0.25f * I, M)},
            {"MP_calcPixelBasicTools", 0,
             Rows().s(0, 0.5f).s(1, 0.5f).s(2, 0.5f + 0.25f * I).spline(3, U).blend(4, 0, 100)},
            {"MP_calcPixelDynamicLuminance", 0, dynLum(B)},
            {"MP_calcPixelAddGrain", 0, addGrain(G)},
        };
    }
    if (style == "Holga") {
        // Holga's chromatic and focus steps blend with opacity 100·I, so at I = 0 both run at
        // opacity 0 instead of being left out.
        const float B = v.s[1], G = v.s[2];
        return {
            {"MP_calcPixelChromaticMove", 0,
             Rows().s(0, 1).s(1, 1).s(2, 0).s(3, 0).pos(4, v.z[0], v.z[1]).blend(5, 1, 100 * I)},
            {"MP_calcPixelFocus", 0, Rows().s(0, 0.16f).s(1, 0.7f).pos(2, v.z[0], v.z[1]).blend(3, 6, 100 * I)},
            {"MP_calcPixelLightShadow", 0,
             Rows().s(0, 1).s(1, 0).s(2, 0.5f - 0.3f * I).s(3, 0.5f + 0.25f * I).blend(4, 0, 100)},
            {"MP_calcPixelCenterLight", 0,
             Rows().s(0, 0.5f + 0.25f * I).s(1, 0.5f - 0.4f * I).s(2, 1).pos(3, v.z[0], v.z[1]).blend(4, 0, 100)},
            {"MP_calcPixelDynamicLuminance", 0, dynLum(B)},
            {"MP_calcPixelAddGrain", 0, addGrain(G)},
        };
    }
    if (style == "Orton") {
        // Orton smooths at opacity 100·I. Its local contrast strength grows with I, for example
        // 0.25 + 0.5·0.8 = 0.65.
        const float B = v.s[1], G = v.s[2];
        return {
            {"MP_calcPixelBasicTools", 0,
             Rows().s(0, 0.5f).s(1, 0.5f).s(2, 0.5f + 0.1f * I).spline(3, M).blend(4, 0, 100)},
            {"MP_calcPixelImageSmooth", 0, Rows().s(0, 0.2f).s(1, 0.5f).spline(2, M).blend(3, 0, 100 * I)},
            {"MP_calcPixelLocalContrast", 0, lc(0.2f, 0.25f + 0.5f * I, M)},
            {"MP_calcPixelSoftRGBContrast", 0,
             Rows().s(0, 0.5f).s(1, I).spline(2, {0, 0.8f, 1, 0.9f, 0.5f, 0}).blend(3, 0, 100)},
            {"MP_calcPixelDynamicLuminance", 0, dynLum(B)},
            {"MP_calcPixelAddGrain", 0, addGrain(G)},
        };
    }
    if (style == "Lomo") {
        // Lomo's gradation lifts only the two lower inner points. With I = 0.4 the y values are 0,
        // 0.216, 0.412, 0.6, 0.8, 1.
        const float B = v.s[1], G = v.s[2];
        return {
            {"MP_calcPixelCenterLight", 0,
             Rows().s(0, 0.5f + 0.15f * I).s(1, 0.5f - 0.5f * I).s(2, 1).pos(3, v.z[0], v.z[1]).blend(4, 0, 100)},
            {"MP_calcPixelBasicTools", 0,
             Rows().s(0, 0.5f - 0.05f * I).s(1, 0.5f + 0.25f * I).s(2, 0.5f).spline(3, M).blend(4, 0, 100)},
            {"MP_calcPixelFocus", 0, Rows().s(0, 0.2f).s(1, 0.7f).pos(2, v.z[0], v.z[1]).blend(3, 6, 100 * I)},
            {"MP_calcPixelGammaColor", 0,
             Rows().s(0, 0.5f + 0.15f * I).s(1, 0.5f + 0.1f * I).s(2, 0.5f - 0.075f * I).blend(3, 0, 100)},
            {"MP_calcPixelGradationLagrange", 0,
             Rows().spline(0, {0, 0.2f + 0.04f * I, 0.4f + 0.03f * I, 0.6f, 0.8f, 1}).blend(1, 0, 100)},
            {"MP_calcPixelDynamicLuminance", 0, dynLum(B)},
            {"MP_calcPixelAddGrain", 0, addGrain(G)},
        };
    }
    if (style == "Dragan") {
        // Dragan takes bleach strength 0.3·I, bleach row 1 as 1 − F (F = 0.8 gives 0.2), and
        // enhance row 1 as 0.5·D + 0.1·I.
        const float B = v.s[1], D = v.s[2], F = v.s[3];
        // The same rows feed both sharpen steps, which enclose the denoise step.
        const Rows sharpen = Rows().s(0, I).spline(1, U).blend(2, 0, 100);
        return {
            {"MP_calcPixelBleachBypass", 0, Rows().s(0, 0.3f * I).s(1, 1 - F).spline(2, M).blend(3, 0, 100)},
            {"MP_calcPixelLocalContrast", 50, lc(0.1f, 0.25f - 0.125f * I, U)},
            {"MP_calcPixelEnhance", 50,
             Rows().s(0, 0.1f).s(1, 0.5f * D + 0.1f * I).s(2, I).spline(3, U).blend(4, 0, 100)},
            {"MP_calcPixelLocalContrast", 150, lc(0.3f, 0.25f + 0.5f * I, M)},
            {"MP_calcPixelLocalContrast", 500, lc(1.0f, 0.25f + 0.5f * I, M)},
            {"MP_calcPixelSharpen", 0, sharpen},
            {"MP_calcPixelDeNoiseAverage", 0, Rows().s(0, I).spline(1, U).blend(2, 0, 100)},
            {"MP_calcPixelSharpen", 0, sharpen},
            {"MP_calcPixelDynamicLuminance", 0, dynLum(B)},
        };
    }
    if (style == "LithPrint") {
        // LithPrint darkens the lower and lifts the upper gradation points. With I = 0.5 the y
        // values are 0, 0.11, 0.34, 0.625, 0.85, 1. The sepia colour comes from the style's own
        // colour input.
        const float B = v.s[1], G = v.s[2];
        return {
            {"MP_calcPixelGradationLagrange", 0,
             Rows()
                 .spline(0, {0, 0.2f - 0.18f * I, 0.4f - 0.12f * I, 0.6f + 0.05f * I, 0.8f + 0.1f * I, 1})
                 .blend(1, 0, 100)},
            {"MP_calcPixelLocalContrast", 50, lc(0.1f, 0.25f - 0.25f * I, M)},
            {"MP_calcPixelLocalContrast", 500, lc(1.0f, 0.25f + 0.5f * I, M)},
            {"MP_calcPixelSepia", 0, Rows().spline(0, U).colour(1, v.colour[0], v.colour[1], v.colour[2]).blend(2, 0, 100)},
            {"MP_calcPixelImageBloom", 75,
             Rows().s(0, 0.15f).s(1, I).s(2, 0.353852f).spline(3, {0, 0.04f, 0.1f, 0.6f, 0.8f, 1}).blend(4, 0, 100)},
            {"MP_calcPixelDynamicLuminance", 0, dynLum(B)},
            {"MP_calcPixelAddGrain", 0, addGrain(G)},
        };
    }
    if (style == "Infrared") {
        // Infrared runs two colour filter steps back to back with different rows, followed by a
        // bloom whose kernel widths come from radius 50.
        const float B = v.s[1], G = v.s[2];
        return {
            {"MP_calcPixelLocalContrast", 50, lc(0.1f, 0.25f - 0.25f * I, U)},
            {"MP_calcPixelDynamicLuminance", 0, dynLum(B)},
            {"MP_calcPixelColorFilter", 0, Rows().s(0, 0).s(1, 0.5f * I).s(2, 0).blend(3, 0, 100)},
            {"MP_calcPixelColorFilter", 0, Rows().s(0, 0.291f).s(1, 0.95f * I).s(2, 1).blend(3, 0, 100)},
            {"MP_calcPixelImageBloom", 50,
             Rows().s(0, 0.1f).s(1, 0.3f * I).s(2, 0.348148f).spline(3, {0, 0.6f, 1, 1, 0.6f, 0}).blend(4, 0, 100)},
            {"MP_calcPixelAddGrain", 0, addGrain(G)},
        };
    }
    if (style == "HighKey" || style == "LowKey") {
        // High-Key and Low-Key share this chain. Only the shape and gradation curves mirror each
        // other, and only High-Key appends the tint step, which gives 11 against 10 steps.
        const bool high = style == "HighKey";
        const float D = v.s[1], F = v.s[2], S = v.s[3], L = v.s[4];
        // The mask that confines the three growing local contrast passes. High-Key favours the
        // upper tones and Low-Key the lower ones.
        const std::array<float, 6> shape =
            high ? std::array<float, 6>{0, 0.1f, 0.25f, 0.65f, 1, 0} : std::array<float, 6>{0, 1, 0.35f, 0.1f, 0.05f, 0};
        // The gradation repeated after each growing local contrast pass. High-Key with I = 0.5
        // gives 0, 0.24, 0.52, 0.71, 0.865, 1.
        const std::array<float, 6> k =
            high ? std::array<float, 6>{0, 0.2f + 0.08f * I, 0.4f + 0.24f * I, 0.6f + 0.22f * I, 0.8f + 0.13f * I, 1}
                 : std::array<float, 6>{0, 0.2f - 0.13f * I, 0.4f - 0.22f * I, 0.6f - 0.24f * I, 0.8f - 0.08f * I, 1};
        const Rows gradation = Rows().spline(0, k).blend(1, 0, 100);
        // Steps that name a radius (25, 50, 100, 150, 50) refill the kernel widths. The gradation
        // steps between them keep the widths of the pass before.
        std::vector<ExpectedStep> steps = {
            {"MP_calcPixelColorIntensity", 0, Rows().s(0, 0.5f * F).spline(1, U).blend(2, 0, 100)},
            {"MP_calcPixelLocalContrast", 25, lc(0.05f, 0.25f - 0.2f * S, U)},
            {"MP_calcPixelLocalContrast", 50, lc(0.1f, 0.25f + 0.5f * D, shape)},
            {"MP_calcPixelGradationLagrange", 0, gradation},
            {"MP_calcPixelLocalContrast", 100, lc(0.2f, 0.25f + 0.5f * D, shape)},
            {"MP_calcPixelGradationLagrange", 0, gradation},
            {"MP_calcPixelLocalContrast", 150, lc(0.3f, 0.25f + 0.5f * D, shape)},
            {"MP_calcPixelGradationLagrange", 0, gradation},
            {"MP_calcPixelLocalContrast", 50, lc(0.1f, 0.25f - 0.2f * S, U)},
            {"MP_calcPixelWeighedBW", 0, Rows().s(0, 0).blend(1, 0, 100)},
        };
        // Appended regardless of the slider, so a zero slider still gives a tint step, with
        // strength 0.
        if (high) steps.push_back({"MP_calcPixelColorTint", 0, Rows().s(0, 0.5f * L).spline(1, U).blend(2, 0, 100)});
        return steps;
    }
    if (style == "Cross") {
        // Each channel slider becomes a signed offset in −0.5..0.5, for example 0.7 → 0.2. Cross
        // does not use an intensity I.
        const float r = (2 * v.s[0] - 1) * 0.5f, g = (2 * v.s[1] - 1) * 0.5f, b = (2 * v.s[2] - 1) * 0.5f;
        // Moves the two lower inner points up and the two upper ones down by d-scaled amounts,
        // with the ends fixed at 0 and 1. d = 0 gives the identity 0, 0.2, 0.4, 0.6, 0.8, 1.
        auto curve = [](float d) {
            return std::array<float, 6>{0, 0.2f + 0.195f * d, 0.4f + 0.095f * d, 0.6f - 0.095f * d, 0.8f - 0.195f * d, 1};
        };
        // Slider 5 goes unchanged into rows 2..5 of the soft border light step.
        const float V = v.s[5];
        return {
            {"MP_calcPixelColorGradation", 0,
             Rows()
                 .spline(0, curve(r - (g + b) / 4))
                 .spline(1, curve(g - (b + r) / 4))
                 .spline(2, curve(b - (g + r) / 4))
                 .blend(3, 0, 100)},
            {"MP_calcPixelDynamicLuminance", 0, dynLum(v.s[3])},
            {"MP_calcPixelAddGrain", 0, addGrain(v.s[4])},
            {"MP_calcPixelSoftBorderlight", 0,
             Rows().s(0, 0.75f).s(1, 0.05f).s(2, V).s(3, V).s(4, V).s(5, V).spline(6, U).blend(7, 0, 100)},
        };
    }
    if (style == "IndianSummer") {   // the steps after the colour pass, each only above 0.001
        // Grain follows slider 3 and glow follows slider 4. The comparisons are strict, so a
        // slider of exactly 0.001 drops its step, and both at 0 give an empty chain.
        const float G = v.s[3], E = v.s[4];
        std::vector<ExpectedStep> steps;
        if (E > 0.001f)
            steps.push_back({"MP_calcPixelImageBloom", 25,
                             Rows().s(0, 0.05f).s(1, 0.75f * E).s(2, 0.348148f).spline(3, {0, 0.6f, 1, 1, 0.6f, 0}).blend(4, 0, 100)});
        if (G > 0.001f)
            steps.push_back({"MP_calcPixelAddGrain", 0,
                             Rows().s(0, G).s(1, 0.1f).spline(2, {0.3f, 0.8f, 1, 1, 0.8f, 0.3f}).blend(3, 0, 100)});
        return steps;
    }
    // An unknown style records a non-fatal failure. It returns no steps, so the callers' size
    // checks report the mismatch.
    ADD_FAILURE() << "no chain for " << style;
    return {};
}

// Describes how a style's record is laid out and how its driver splits progress.
struct StyleDef {
    const char* name;
    // The row holding the style's own blend: method in column 0 and opacity in column 1, with
    // geometry sets in comboRow + 1. For styles without an extra input it is also the number of
    // slider rows.
    int comboRow;            // geometry row follows
    // The number of equal progress shares. It matches the chain length for every style except
    // Indian Summer, whose 3 are its colour pass plus its two optional steps.
    int shares;              // progress shares n
    const char* extra;       // "colour", "position" or ""
};
// Eleven styles. The row and share numbers must agree with the style drivers' own layout, or the
// row and progress checks fail.
const StyleDef kStyles[] = {
    {"Buttercream", 4, 7, "colour"}, {"Holga", 4, 6, "position"}, {"Orton", 3, 6, ""},
    {"Lomo", 4, 7, "position"},      {"Dragan", 4, 9, ""},        {"LithPrint", 4, 7, "colour"},
    {"Infrared", 3, 6, ""},          {"HighKey", 5, 11, ""},      {"LowKey", 4, 10, ""},
    {"Cross", 6, 4, ""},             {"IndianSummer", 5, 3, ""},
};
// Linear lookup by name. An unknown name records a failure and falls back to the first entry, so
// callers always get a valid reference.
const StyleDef& styleDef(const std::string& name)
{
    for (const StyleDef& d : kStyles)
        if (name == d.name) return d;
    ADD_FAILURE() << "unknown style " << name;
    return kStyles[0];
}
// For example, "Holga" becomes "MP_calcPixelStyleHolga".
std::string keyOf(const std::string& name) { return "MP_calcPixelStyle" + name; }

MP_DriverFn styleDriver(const std::string& name)
{
    // The engine must have registered its drivers before the slot is read. The returned pointer is
    // whatever the slot holds at that moment, including a recorder's trampoline.
    EnsureArtisticEngine();
    return MP_GetDriver(keyOf(name).c_str());
}

// The style's record: the test's record with the kernel widths of the style's key, the sliders written in.
std::unique_ptr<MP_Params> styleRecord(const std::string& name, const Sliders& v)
{
    // Starts from the record opkit builds for the style's key and its combo row, then overwrites
    // only the style's own inputs.
    const StyleDef& d = styleDef(name);
    auto p = opkit::RecordFor(keyOf(name).c_str(), d.comboRow);
    // A colour or position lives in row 3, which leaves three slider rows. Otherwise every row
    // before comboRow is a slider, for example rows 0..5 for Cross.
    const int sliders = std::string(d.extra).empty() ? d.comboRow : 3;
    // Only column 0 is written. The other columns keep what RecordFor put there.
    for (int k = 0; k < sliders; ++k) p->p[k][0] = v.s[k];
    if (std::string(d.extra) == "colour") {
        p->p[3][2] = v.colour[0];
        p->p[3][3] = v.colour[1];
        p->p[3][4] = v.colour[2];
    }
    if (std::string(d.extra) == "position") {
        p->p[3][0] = v.z[0];
        p->p[3][1] = v.z[1];
    }
    return p;
}

// ---- Recording drivers ---------------------------------------------------------------------------------------

struct Call {
    std::string key;
    // A copy of the whole record taken at the moment of the call, so later steps changing the
    // shared record cannot alter what this step saw.
    std::unique_ptr<MP_Params> record;
    // The progress span current when the step was entered. The style sets it before each step.
    float offset = 0.0f, scale = 0.0f;
    // Compared only as addresses, to tell the source, the chain buffer and the destination apart.
    const unsigned short* src = nullptr;
    const unsigned short* dst = nullptr;
    int sbpp = 0, dbpp = 0;
};

// Puts a recording driver into the slot of every key given while it lives and restores the slots afterwards.
// Each call copies the record and the progress span it finds, copies src to dst (or applies `effect` to the
// copy when set) and returns 0; call number `failAt` (0-based) returns `failCode` and writes nothing.
class ChainRecorder {
public:
    // Duplicate keys get one slot, in first-seen order, so a chain that repeats a key still uses a
    // single trampoline. The live instance is set before any slot changes, so a call arriving
    // during registration already finds this recorder.
    explicit ChainRecorder(const std::vector<std::string>& keys)
    {
        instance() = this;
        for (const std::string& k : keys) {
            if (std::find(m_keys.begin(), m_keys.end(), k) != m_keys.end()) continue;
            const int slot = int(m_keys.size());
            // More distinct keys than trampolines records a failure. The remaining keys keep their
            // own drivers.
            if (slot >= kSlots) {
                ADD_FAILURE() << "too many keys";
                break;
            }
            m_keys.push_back(k);
            // Saved so the destructor can put back exactly what was there, including an empty
            // slot.
            m_previous.push_back(MP_GetDriver(k.c_str()));
            EXPECT_TRUE(MP_RegisterDriver(k.c_str(), trampolines()[slot])) << k;
        }
    }
    ~ChainRecorder()
    {
        // Slots are restored one by one, and the instance pointer is cleared last. Only one
        // recorder may be alive at a time, because all recorders share one static pointer.
        for (std::size_t i = 0; i < m_keys.size(); ++i) MP_RegisterDriver(m_keys[i].c_str(), m_previous[i]);
        instance() = nullptr;
    }
    ChainRecorder(const ChainRecorder&) = delete;
    ChainRecorder& operator=(const ChainRecorder&) = delete;

    // −1 matches no call index, so by default every call succeeds.
    int failAt = -1;
    int failCode = MP_OUTOFMEMORY;
    // Runs on the copied output after the copy, with the 0-based call index. It can change pixels
    // or move the progress context to imitate a step.
    std::function<void(unsigned short* dst, std::size_t samples, int call)> effect;
    // Calls in the order the style made them. A failing call is also included.
    std::vector<Call> calls;

private:
    // Each slot needs its own instantiated trampoline, so this caps the distinct keys one recorder
    // can stand in for.
    static constexpr int kSlots = 12;
    // A driver pointer carries no context, so the trampolines reach the recorder through this one
    // static pointer.
    static ChainRecorder*& instance()
    {
        static ChainRecorder* live = nullptr;
        return live;
    }
    // A plain function with the driver signature, so the registry can store it. The template
    // number identifies which key was called.
    template <int N>
    static int trampoline(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* p)
    {
        return instance()->call(N, w, h, src, dst, sbpp, dbpp, p);
    }
    // Builds, once, a static array of kSlots trampoline pointers whose indices match the slots
    // assigned in the constructor.
    template <std::size_t... I>
    static const MP_DriverFn* table(std::index_sequence<I...>)
    {
        static const MP_DriverFn fns[] = {trampoline<int(I)>...};
        return fns;
    }
    static const MP_DriverFn* trampolines() { return table(std::make_index_sequence<kSlots>()); }

    // Records the call before deciding whether it fails, so the failing step still appears in
    // `calls` with its record and span.
    int call(int slot, int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* p)
    {
        Call c;
        c.key = m_keys[std::size_t(slot)];
        c.record = std::make_unique<MP_Params>(*p);
        c.offset = MP_DriverProgressContext.offset;
        c.scale = MP_DriverProgressContext.scale;
        c.src = src;
        c.dst = dst;
        c.sbpp = sbpp;
        c.dbpp = dbpp;
        const int n = int(calls.size());
        calls.push_back(std::move(c));
        // A failing call returns before the copy and leaves dst as it was.
        if (n == failAt) return failCode;
        // Counts three 16-bit samples per pixel, which matches the 6 bytes per pixel every caller
        // here passes. For example, 13×9 gives 351 samples.
        const std::size_t samples = std::size_t(w) * std::size_t(h) * 3;
        // memmove rather than memcpy because in-place steps pass the same buffer as src and dst.
        std::memmove(dst, src, samples * sizeof(unsigned short));
        if (effect) effect(dst, samples, n);
        return MP_SUCCESS;
    }

    std::vector<std::string> m_keys;
    std::vector<MP_DriverFn> m_previous;
};

// Keys in chain order, repeats included. The recorder drops the repeats.
std::vector<std::string> keysOf(const std::vector<ExpectedStep>& steps)
{
    std::vector<std::string> keys;
    for (const ExpectedStep& s : steps) keys.push_back(s.key);
    return keys;
}

// Every key a style may chain (Indian Summer's two optional steps included).
std::vector<std::string> allKeysOf(const std::string& name)
{
    // All sliders at 0.5 put Indian Summer's glow and grain above their 0.001 thresholds, so both
    // optional keys are included. Colour and position do not change which keys a chain uses.
    Sliders v;
    std::fill(std::begin(v.s), std::end(v.s), 0.5f);
    return keysOf(chainOf(name, v));
}

// Keys installed for the recorder even when the test case leaves a step out.
std::vector<std::string> recorderKeys(const std::string& name, const std::vector<ExpectedStep>& steps)
{
    // The case's own keys come first. Adding every key the style could call means a step the case
    // left out still lands in a recording slot, where it shows up as an extra call instead of
    // running a real driver.
    std::vector<std::string> keys = keysOf(steps);
    for (const std::string& k : allKeysOf(name)) keys.push_back(k);
    return keys;
}

// Sets the span the style divides into shares. Each step's recorded offset and scale are checked
// against it.
void setSpan(float offset, float scale)
{
    MP_DriverProgressContext.step = 3;
    MP_DriverProgressContext.offset = offset;
    MP_DriverProgressContext.scale = scale;
}

// ---- The chain as each step sees it ---------------------------------------------------------------------------

struct ChainCase {
    const char* style;
    // Becomes part of the generated test name.
    const char* what;
    Sliders v;
};

// Fills the sliders in order and leaves the rest at 0, so at most six values may be given. Colour
// and position default to zeros.
Sliders sl(std::initializer_list<float> s, std::array<float, 3> colour = {}, std::array<float, 2> z = {})
{
    Sliders v;
    int k = 0;
    for (float x : s) v.s[k++] = x;
    std::copy(colour.begin(), colour.end(), v.colour);
    std::copy(z.begin(), z.end(), v.z);
    return v;
}

// One or more cases per style. Indian Summer is covered with each combination of its two optional
// steps present or absent.
const ChainCase kChainCases[] = {
    {"Buttercream", "moved sliders", sl({0.7f, 0.3f, 0.2f}, {0.6f, 0.3f, 0.2f})},
    {"Buttercream", "Intensitaet 0, Helligkeit 0.5", sl({0.0f, 0.5f, 0.1f}, {0.63f, 0.4f, 0.4f})},
    {"Holga", "moved sliders", sl({0.6f, 0.4f, 0.3f}, {}, {0.3f, 0.7f})},
    {"Holga", "Intensitaet 0", sl({0.0f, 0.5f, 0.25f}, {}, {0.5f, 0.5f})},
    {"Orton", "moved sliders", sl({0.8f, 0.6f, 0.05f})},
    {"Lomo", "moved sliders", sl({0.4f, 0.7f, 0.1f}, {}, {0.6f, 0.4f})},
    {"Dragan", "moved sliders", sl({0.6f, 0.45f, 0.3f, 0.8f})},
    {"LithPrint", "defaults", sl({0.75f, 0.5f, 0.4f}, {0.98f, 0.82f, 0.63f})},
    {"LithPrint", "moved sliders", sl({0.35f, 0.2f, 0.9f}, {0.2f, 0.5f, 0.7f})},
    {"Infrared", "moved sliders", sl({0.6f, 0.35f, 0.25f})},
    {"HighKey", "Bleichen 0", sl({0.5f, 0.25f, 0.15f, 0.5f, 0.0f})},
    {"HighKey", "moved sliders", sl({0.9f, 0.6f, 0.7f, 0.2f, 0.4f})},
    {"LowKey", "moved sliders", sl({0.7f, 0.4f, 0.6f, 0.3f})},
    {"Cross", "neutral channels", sl({0.5f, 0.5f, 0.5f, 0.55f, 0.2f, 0.5f})},
    {"Cross", "all channels at 0.7", sl({0.7f, 0.7f, 0.7f, 0.5f, 0.2f, 0.3f})},
    {"Cross", "channels apart", sl({0.8f, 0.3f, 0.6f, 0.4f, 0.1f, 0.9f})},
    {"IndianSummer", "glow and grain", sl({0.6f, 0.55f, 0.65f, 0.4f, 0.5f})},
    {"IndianSummer", "grain only", sl({0.6f, 0.55f, 0.65f, 0.4f, 0.0f})},
    {"IndianSummer", "glow only", sl({0.6f, 0.55f, 0.65f, 0.0f, 0.3f})},
    {"IndianSummer", "colour pass only", sl({0.6f, 0.55f, 0.65f, 0.0f, 0.0f})},
};

class PhotoStyleChain : public ::testing::TestWithParam<ChainCase> {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    opkit::SettingsGuard guard;
};

TEST_P(PhotoStyleChain, EachStepGetsItsRowsWidthsImagesAndShare)
{
    // Per case: run the real style driver with recorders in every slot it may call, then check
    // each recorded call against the chainOf table.
    const ChainCase& cc = GetParam();
    const StyleDef& def = styleDef(cc.style);
    const std::vector<ExpectedStep> steps = chainOf(cc.style, cc.v);
    // A small, odd-sized image keeps the runs short. The pixel contents do not matter, because the
    // recorders only copy.
    const int w = 13, h = 9;
    auto params = styleRecord(cc.style, cc.v);
    // The style's record as handed in. It is the baseline for step 0's unwritten cells and the
    // source of the factors used in the widths check.
    const MP_Params own = *params;
    const Image src = Noise(w, h, 901u);
    // The copy's address is what the first step must read from.
    Image in = src;
    opkit::Sentinel dst(src.size());

    ChainRecorder rec(recorderKeys(cc.style, steps));
    setSpan(0.0f, 1.0f);
    // The span starts as 0..1, so each step's offset is its share index divided by the share
    // count.
    ASSERT_EQ(styleDriver(cc.style)(w, h, in.data(), dst.data(), 6, 6, params.get()), MP_SUCCESS);
    // A step that should be skipped but runs, or an extra step, fails here before any per-step
    // check.
    ASSERT_EQ(rec.calls.size(), steps.size());

    const bool indian = std::string(cc.style) == "IndianSummer";
    // Indian Summer has no blend here: its steps run in place on the destination.
    const unsigned short* buffer = indian ? dst.data() : rec.calls.empty() ? nullptr : rec.calls[0].dst;
    // For example, Buttercream's 7 shares give 1/7 each.
    const float share = 1.0f / float(def.shares);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k + 1) + " " + steps[k].key);
        const Call& call = rec.calls[k];
        ASSERT_EQ(call.key, steps[k].key);
        EXPECT_EQ(call.sbpp, 6);
        EXPECT_EQ(call.dbpp, 6);
        // Only the first step of a buffered chain reads the caller's source. Its target must be
        // neither the source nor the destination.
        if (k == 0 && !indian) {
            EXPECT_EQ(call.src, in.data()) << "the first step reads the source";
            EXPECT_NE(call.dst, in.data());
            EXPECT_NE(call.dst, dst.data()) << "the first step writes the chain buffer";
        } else {
            EXPECT_EQ(call.src, buffer) << "later steps run in place on the chain buffer";
            EXPECT_EQ(call.dst, buffer);
        }

        // Written cells hold the table's values; every other cell the previous step's (or the style's own).
        const MP_Params& before = k == 0 ? own : *rec.calls[k - 1].record;
        std::vector<std::vector<char>> written(MP_MAX_PARAMETER, std::vector<char>(MP_MAX_PARAMETERSETS, 0));
        for (const Cell& c : steps[k].rows.cells()) {
            written[std::size_t(c.row)][std::size_t(c.col)] = 1;
            EXPECT_FLOAT_EQ(call.record->p[c.row][c.col], c.value) << "row " << c.row << " column " << c.col;
        }
        // Checked for exact equality, so even a rounding change in a cell no step writes is
        // caught. The first mismatch stops the step.
        for (int row = 0; row < MP_MAX_PARAMETER; ++row)
            for (int col = 0; col < MP_MAX_PARAMETERSETS; ++col) {
                if (written[std::size_t(row)][std::size_t(col)]) continue;
                ASSERT_EQ(call.record->p[row][col], before.p[row][col]) << "row " << row << " column " << col;
            }

        // Half-widths: refilled for trunc(ps x R x ukm) where the step names a radius, else kept.
        MP_Params widths = before;
        // For example, a preview scaling factor of 0.5, a radius of 150 and a multiplier of 1 give
        // widths for 75. A width of 0 expects the previous step's widths unchanged.
        if (steps[k].widths > 0)
            MP_calcKernelWidths(int(own.previewscalingfactor * float(steps[k].widths) * own.unit_kernel_multiplier),
                                &widths);
        EXPECT_EQ(call.record->lx_max, widths.lx_max);
        EXPECT_TRUE(std::equal(std::begin(widths.lx), std::end(widths.lx), std::begin(call.record->lx)));

        // Progress: one share per step; Indian Summer's colour pass takes the first, a skipped step its own.
        int shareIndex = int(k);
        // Indian Summer's shares follow the kind of step, not its position: bloom always takes
        // share 1 and grain share 2. In the grain-only case the single call is therefore entered
        // at offset 2/3 with scale 1/3.
        if (indian) shareIndex = steps[k].key == "MP_calcPixelImageBloom" ? 1 : 2;
        EXPECT_NEAR(call.offset, float(shareIndex) * share, 1e-6f);
        EXPECT_NEAR(call.scale, share, 1e-7f);
    }
    if (indian) {
        // Even with both optional steps skipped, the offset must have advanced past all three
        // shares.
        EXPECT_NEAR(MP_DriverProgressContext.offset, 1.0f, 1e-6f) << "three shares, skipped steps included";
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, PhotoStyleChain, ::testing::ValuesIn(kChainCases),
                         [](const ::testing::TestParamInfo<ChainCase>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "Cross_all channels at 0.7" becomes "Cross_all_channels_at_0_7".
                             std::string name = std::string(info.param.style) + "_" + info.param.what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The worked numbers of the tables, pinned on the rows the recording drivers received.
TEST(PhotoStyles, WorkedRowValues)
{
    EnsureArtisticEngine();
    opkit::SettingsGuard guard;
    const int w = 8, h = 6;
    // Returns the recorder on the heap because it can be neither copied nor moved. Its slots stay
    // installed until the returned pointer leaves the enclosing block.
    auto run = [&](const std::string& style, const Sliders& v) {
        auto rec = std::make_unique<ChainRecorder>(allKeysOf(style));
        auto p = styleRecord(style, v);
        Image img = Noise(w, h, 5u), out(img.size());
        setSpan(0.0f, 1.0f);
        EXPECT_EQ(styleDriver(style)(w, h, img.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        return rec;
    };
    {   // "Intensität" 0: Sepia at opacity 0, local contrast strength 0.25; "Helligkeit" 0.5 is neutral.
        auto r = run("Buttercream", sl({0.0f, 0.5f, 0.1f}, {0.63f, 0.4f, 0.4f}));
        ASSERT_EQ(r->calls.size(), 7u);
        // The Sepia step's blend row 2: method 0 and opacity 100·0.
        EXPECT_EQ(r->calls[2].record->p[2][0], 0.0f);
        EXPECT_EQ(r->calls[2].record->p[2][1], 0.0f);
        // Local contrast strength is 0.25 − 0.25·0.
        EXPECT_EQ(r->calls[3].record->p[1][0], 0.25f);
        // The luminance step takes the second slider directly, with 0 in row 1.
        EXPECT_EQ(r->calls[5].record->p[0][0], 0.5f);
        EXPECT_EQ(r->calls[5].record->p[1][0], 0.0f);
    }
    {   // Holga at "Intensität" 0: the chromatic and focus steps at opacity 0.
        auto r = run("Holga", sl({0.0f, 0.5f, 0.25f}, {}, {0.5f, 0.5f}));
        ASSERT_EQ(r->calls.size(), 6u);
        // Chromatic move blends in row 5 with method 1. Focus blends in row 3 with method 6. Both
        // have opacity 0 at I = 0.
        EXPECT_EQ(r->calls[0].record->p[5][0], 1.0f);
        EXPECT_EQ(r->calls[0].record->p[5][1], 0.0f);
        EXPECT_EQ(r->calls[1].record->p[3][0], 6.0f);
        EXPECT_EQ(r->calls[1].record->p[3][1], 0.0f);
    }
    {   // High-Key with "Bleichen" 0 still tints, with strength 0.
        auto r = run("HighKey", sl({0.5f, 0.25f, 0.15f, 0.5f, 0.0f}));
        // The tint is still the eleventh call, with its strength row at 0.5·0.
        ASSERT_EQ(r->calls.size(), 11u);
        EXPECT_EQ(r->calls[10].key, "MP_calcPixelColorTint");
        EXPECT_EQ(r->calls[10].record->p[0][0], 0.0f);
    }
    // The fixed x positions every spline writes.
    const float xs[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    {   // Cross with neutral channels: the identity in every channel; "Vignette" 0.5: neutral sides.
        auto r = run("Cross", sl({0.5f, 0.5f, 0.5f, 0.55f, 0.2f, 0.5f}));
        ASSERT_EQ(r->calls.size(), 4u);
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 6; ++i) {
                // Both x and y match xs, so each channel curve lies on the diagonal.
                EXPECT_FLOAT_EQ(r->calls[0].record->p[row][2 * i], xs[i]);
                EXPECT_FLOAT_EQ(r->calls[0].record->p[row][2 * i + 1], xs[i]);
            }
        // Rows 2..5 of the soft border light step all carry slider 5.
        for (int row = 2; row <= 5; ++row) EXPECT_EQ(r->calls[3].record->p[row][0], 0.5f);
    }
    {   // All three at 0.7: every channel shifted by 0.1.
        auto r = run("Cross", sl({0.7f, 0.7f, 0.7f, 0.55f, 0.2f, 0.3f}));
        ASSERT_EQ(r->calls.size(), 4u);
        // curve(0.1): 0.2 + 0.0195, 0.4 + 0.0095, 0.6 − 0.0095, 0.8 − 0.0195.
        const float ys[6] = {0.0f, 0.2195f, 0.4095f, 0.5905f, 0.7805f, 1.0f};
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 6; ++i) EXPECT_NEAR(r->calls[0].record->p[row][2 * i + 1], ys[i], 1e-6f);
    }
}

// Cross's four steps take a quarter of the span each; a step that moves the span itself (local contrast) keeps
// its move and the style adds the scale it left.
TEST(PhotoStyles, ProgressSharesFollowTheSpan)
{
    EnsureArtisticEngine();
    opkit::SettingsGuard guard;
    const int w = 8, h = 6;
    {
        ChainRecorder rec(allKeysOf("Cross"));
        auto p = styleRecord("Cross", sl({0.5f, 0.5f, 0.5f, 0.55f, 0.2f, 0.3f}));
        Image img = Noise(w, h, 6u), out(img.size());
        // A span of 0.2..1.0 in four shares gives 0.2 each. The steps enter at 0.2, 0.4, 0.6 and
        // 0.8.
        setSpan(0.2f, 0.8f);
        ASSERT_EQ(styleDriver("Cross")(w, h, img.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        ASSERT_EQ(rec.calls.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(rec.calls[std::size_t(k)].offset, 0.2f + 0.2f * float(k), 1e-6f);
            EXPECT_NEAR(rec.calls[std::size_t(k)].scale, 0.2f, 1e-7f);
        }
    }
    {   // Buttercream's fourth step halves the span as it leaves and moves the offset by the half it used.
        ChainRecorder rec(allKeysOf("Buttercream"));
        // Imitates a step that reports progress itself. The call has already been recorded under
        // its index when this runs, so the key lookup is valid.
        rec.effect = [&rec](unsigned short*, std::size_t, int call) {
            if (rec.calls[std::size_t(call)].key != "MP_calcPixelLocalContrast") return;
            MP_DriverProgressContext.offset += MP_DriverProgressContext.scale * 0.5f;
            MP_DriverProgressContext.scale *= 0.5f;
        };
        auto p = styleRecord("Buttercream", sl({0.5f, 0.5f, 0.1f}, {0.63f, 0.4f, 0.4f}));
        Image img = Noise(w, h, 7u), out(img.size());
        setSpan(0.0f, 1.0f);
        ASSERT_EQ(styleDriver("Buttercream")(w, h, img.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        ASSERT_EQ(rec.calls.size(), 7u);
        const float n = 7.0f;
        EXPECT_NEAR(rec.calls[4].offset, 4.0f / n, 1e-6f);   // 3/7 + 1/14 + 1/14
        // From this step on, the halved scale of 1/14 stays as the per-step share.
        EXPECT_NEAR(rec.calls[4].scale, 0.5f / n, 1e-7f);
        // So the later steps advance by 1/14 each, not by 1/7.
        EXPECT_NEAR(rec.calls[5].offset, 4.0f / n + 0.5f / n, 1e-6f);
        EXPECT_NEAR(rec.calls[6].offset, 4.0f / n + 1.0f / n, 1e-6f);
    }
}

// ---- The finish: copy or blend ----------------------------------------------------------------------------

// Without a blend the chain buffer lands in the destination as it is; the source stays, and the record changes
// only in the geometry bookkeeping.
TEST(PhotoStyles, WithoutBlendTheChainBufferIsCopied)
{
    EnsureArtisticEngine();
    opkit::SettingsGuard guard;
    const int w = 11, h = 7;
    for (const StyleDef& d : kStyles) {
        if (std::string(d.name) == "IndianSummer") continue;   // no chain buffer without a blend
        SCOPED_TRACE(d.name);
        ChainRecorder rec(allKeysOf(d.name));
        // Each call XORs its whole output with its own mask. Only a chain whose steps each run
        // once in order, and whose final buffer is copied unchanged, reproduces `expected`.
        rec.effect = [](unsigned short* dst, std::size_t samples, int call) {
            for (std::size_t i = 0; i < samples; ++i) dst[i] = static_cast<unsigned short>(dst[i] ^ (0x1111u * unsigned(call + 1)));
        };
        // Every slider, colour and position at 0.5, with the blend row left as RecordFor wrote it.
        auto p = styleRecord(d.name, sl({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f}));
        const MP_Params before = *p;
        const Image src = Noise(w, h, 11u);
        // The destination is prefilled so any sample the style does not write stands out.
        Image in = src, out(src.size(), 0x5A5A);
        ASSERT_EQ(styleDriver(d.name)(w, h, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        Image expected = src;
        for (int call = 0; call < int(rec.calls.size()); ++call)
            for (unsigned short& v : expected) v = static_cast<unsigned short>(v ^ (0x1111u * unsigned(call + 1)));
        EXPECT_EQ(out, expected);
        EXPECT_EQ(in, src);
        // Only the bytes from geometry_needed up to width may change. Everything before and after
        // must match the record as passed in, which relies on that field order in MP_Params.
        const std::size_t from = offsetof(MP_Params, geometry_needed), to = offsetof(MP_Params, width);
        EXPECT_EQ(std::memcmp(&before, p.get(), from), 0);
        EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&before) + to, reinterpret_cast<const char*>(p.get()) + to,
                              sizeof(MP_Params) - to),
                  0);
    }
}

// With opacity 50 and one geometry set: in the style's geometry row the set confines the half mix of effect
// and source; the same set in another row leaves the whole picture at the half mix.
TEST(PhotoStyles, BlendUsesTheStyleGeometryRow)
{
    EnsureArtisticEngine();
    opkit::SettingsGuard guard;
    const int w = 16, h = 12;
    // One geometry set written over a whole row. The test needs only that the set covers some
    // pixels fully and leaves others fully outside.
    const float centred[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
    const Image src = Noise(w, h, 12u);
    for (const StyleDef& d : kStyles) {
        SCOPED_TRACE(d.name);
        // The geometry row directly follows the style's blend row.
        const int geometryRow = d.comboRow + 1;
        // The effect: the first step inverts, the others copy. Indian Summer's effect
        // is its own colour pass, taken from a run without blend.
        Sliders v = sl({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f});
        // Indian Summer's glow and grain sliders are 0, so no step runs and the recorder's effect
        // never fires. The effect image is then the colour pass alone.
        if (std::string(d.name) == "IndianSummer") v = sl({0.8f, 0.3f, 0.7f, 0.0f, 0.0f});
        Image effect;
        {
            ChainRecorder rec(allKeysOf(d.name));
            rec.effect = [](unsigned short* dst, std::size_t samples, int call) {
                if (call != 0) return;
                for (std::size_t i = 0; i < samples; ++i) dst[i] = static_cast<unsigned short>(65535 - dst[i]);
            };
            auto p = styleRecord(d.name, v);
            Image in = src;
            effect.assign(src.size(), 0);
            // The first run keeps the record's own blend setting. Its output is taken as the
            // effect image that the blended run mixes.
            ASSERT_EQ(styleDriver(d.name)(w, h, in.data(), effect.data(), 6, 6, p.get()), MP_SUCCESS);
            ASSERT_NE(effect, src);

            for (const bool ownRow : {true, false}) {
                SCOPED_TRACE(ownRow ? "set in the style's row" : "set in another row");
                rec.calls.clear();   // the effect inverts on a run's first step
                auto q = styleRecord(d.name, v);
                // Opacity 50 in the blend row, with the blend method left as RecordFor wrote it.
                q->p[d.comboRow][1] = 50.0f;
                // The row after the geometry row, or row 0 if that would pass the last parameter
                // row.
                const int row = ownRow ? geometryRow : (geometryRow + 1 < MP_MAX_PARAMETER ? geometryRow + 1 : 0);
                std::memcpy(q->p[row], centred, sizeof centred);
                Image in2 = src, out(src.size(), 0x5A5A);
                ASSERT_EQ(styleDriver(d.name)(w, h, in2.data(), out.data(), 6, 6, q.get()), MP_SUCCESS);
                if (!ownRow) {
                    // With no set in the style's geometry row, no geometry work is flagged.
                    ASSERT_EQ(q->geometry_needed, 0);
                }
                MP_Params weights = *q;
                // Weights come from the style's own geometry row on a copy, so reading them does
                // not disturb the record the style used.
                ASSERT_EQ(MP_calcGeometrySets(w, h, geometryRow, &weights), MP_SUCCESS);
                int insideCount = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const float g = ownRow ? MP_calcGeometryMethodOpacity(x, y, w, h, geometryRow, &weights) : 1.0f;
                        // Pixels with weights strictly between 0 and 1 lie on the set's soft edge
                        // and are not checked.
                        const bool inside = g >= 1.0f, outside = g <= 0.0f;
                        insideCount += inside ? 1 : 0;
                        const Rgb s = PixelAt(src, w, x, y), e = PixelAt(effect, w, x, y), o = PixelAt(out, w, x, y);
                        for (int ch = 0; ch < 3; ++ch) {
                            if (inside) {
                                // A full weight gives the plain half mix. For example, source 1000
                                // and effect 64535 give about 32767, within 2 for rounding.
                                EXPECT_NEAR(o[ch], (int(s[ch]) + int(e[ch])) / 2, 2) << x << "," << y;
                            } else if (outside) {
                                EXPECT_NEAR(o[ch], s[ch], 1) << x << "," << y;
                            }
                        }
                    }
                // Without a fully covered pixel the half-mix branch would never be checked.
                EXPECT_GT(insideCount, 0) << "the set covers no pixel fully";
            }
        }
    }
}

// ---- Failures -------------------------------------------------------------------------------------------------

// No chain buffer: -1 before any step, nothing written. A step that fails: the chain stops there, the
// destination stays and the step's code comes back. An empty slot: MP_NODRIVER before anything is allocated.
TEST(PhotoStyles, FailuresLeaveTheDestination)
{
    EnsureArtisticEngine();
    opkit::SettingsGuard guard;
    const int w = 9, h = 7;
    const Image src = Noise(w, h, 13u);
    for (const StyleDef& d : kStyles) {
        SCOPED_TRACE(d.name);
        const bool indian = std::string(d.name) == "IndianSummer";
        // Indian Summer allocates only for a blend and runs its steps only above their thresholds.
        const Sliders v = sl({0.6f, 0.4f, 0.6f, 0.4f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f});
        {
            SCOPED_TRACE("no chain buffer");
            ChainRecorder rec(allKeysOf(d.name));
            auto p = styleRecord(d.name, v);
            // Opacity 50 makes the style blend, so it needs a chain buffer, which is the
            // allocation made to fail here.
            p->p[d.comboRow][1] = 50.0f;
            Image in = src;
            opkit::Sentinel out(src.size());
            MP_TestFailAllocations(1, 0);
            EXPECT_EQ(styleDriver(d.name)(w, h, in.data(), out.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
            MP_TestFailAllocations(0, 0);
            EXPECT_TRUE(out.untouched());
            // The allocation is attempted before the first step, so no step is ever called.
            EXPECT_TRUE(rec.calls.empty());
        }
        // Besides out-of-memory, a code the style itself never produces shows that the step's code
        // comes back unchanged.
        for (const int code : {int(MP_OUTOFMEMORY), -7}) {
            SCOPED_TRACE("a step fails with " + std::to_string(code));
            ChainRecorder rec(allKeysOf(d.name));
            const int failing = indian ? 1 : 2;   // the third step (Indian Summer: its grain step)
            rec.failAt = failing;
            rec.failCode = code;
            auto p = styleRecord(d.name, v);
            p->p[d.comboRow][1] = 50.0f;   // Indian Summer: works in a chain buffer of its own
            Image in = src;
            opkit::Sentinel out(src.size());
            EXPECT_EQ(styleDriver(d.name)(w, h, in.data(), out.data(), 6, 6, p.get()), code);
            // Calls stop at the failing step, so exactly failing + 1 calls are recorded.
            EXPECT_EQ(int(rec.calls.size()), failing + 1) << "the chain goes on after a failure";
            // Earlier steps succeeded, but they wrote only the chain buffer, so the destination is
            // never reached.
            EXPECT_TRUE(out.untouched());
            EXPECT_EQ(in, src);
        }
        {
            SCOPED_TRACE("an empty slot");
            // The last key of the style's full chain, emptied after the recorder took its slots.
            const std::string last = allKeysOf(d.name).back();
            ChainRecorder rec(allKeysOf(d.name));
            const MP_DriverFn held = MP_GetDriver(last.c_str());
            ASSERT_TRUE(MP_RegisterDriver(last.c_str(), nullptr));
            auto p = styleRecord(d.name, v);
            Image in = src;
            opkit::Sentinel out(src.size());
            MP_TestResetAllocationCount();
            EXPECT_EQ(styleDriver(d.name)(w, h, in.data(), out.data(), 6, 6, p.get()), MP_NODRIVER);
            // The style checks every slot before allocating anything, so an empty last slot stops
            // it with no allocation and no call.
            EXPECT_EQ(MP_TestAllocationCount(), 0);
            // Puts back the recorder's trampoline. The recorder's destructor then restores the
            // real driver.
            MP_RegisterDriver(last.c_str(), held);
            EXPECT_TRUE(out.untouched());
            EXPECT_TRUE(rec.calls.empty()) << "a style never runs half a chain";
        }
    }
}

// Indian Summer without a blend writes its colour pass into the destination: a failing grain step leaves the
// colour pass there and reports the step's code.
TEST(PhotoStyles, IndianSummerWithoutBlendKeepsTheColourPassOnFailure)
{
    EnsureArtisticEngine();
    opkit::SettingsGuard guard;
    const int w = 9, h = 7;
    const Image src = Noise(w, h, 14u);
    // Glow and grain at 0 give the colour pass alone. The reference is made with the real drivers
    // and no recorder.
    const Sliders v = sl({0.7f, 0.4f, 0.6f, 0.0f, 0.0f});
    Image colourPass(src.size());
    {
        auto p = styleRecord("IndianSummer", v);
        Image in = src;
        ASSERT_EQ(styleDriver("IndianSummer")(w, h, in.data(), colourPass.data(), 6, 6, p.get()), MP_SUCCESS);
    }
    ChainRecorder rec(allKeysOf("IndianSummer"));
    rec.failAt = 0;
    // Grain 0.3 and glow 0 leave grain as the only step, so failAt = 0 makes it fail.
    auto p = styleRecord("IndianSummer", sl({0.7f, 0.4f, 0.6f, 0.3f, 0.0f}));
    Image in = src, out(src.size(), 0x5A5A);
    EXPECT_EQ(styleDriver("IndianSummer")(w, h, in.data(), out.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].key, "MP_calcPixelAddGrain");
    // The colour pass was already written into the destination before the grain step failed, and
    // it stays.
    EXPECT_EQ(out, colourPass);
}

// Rows from a file: sliders beyond 0..1 are limited, values that are not finite read as the element's default,
// so the steps get the rows of the limited or default sliders.
TEST(PhotoStyles, RowsFromFilesAreLimited)
{
    EnsureArtisticEngine();
    opkit::SettingsGuard guard;
    const float nan = std::nanf("");
    // Infinities count as not finite, so they read as the default, not as a limit. For example,
    // Holga's first slider becomes 0.75.
    const float inf = INFINITY;
    struct Case {
        const char* style;
        Sliders given, read;
    };
    const Case cases[] = {
        {"Buttercream", sl({nan, 7.0f, -2.0f}, {nan, 3.0f, -1.0f}), sl({0.5f, 1.0f, 0.0f}, {0.63f, 1.0f, 0.0f})},
        {"Holga", sl({inf, nan, 0.3f}, {}, {nan, 4.0f}), sl({0.75f, 0.5f, 0.3f}, {}, {0.5f, 1.0f})},
        {"Cross", sl({nan, 2.0f, -inf, nan, nan, -4.0f}), sl({0.5f, 1.0f, 0.5f, 0.55f, 0.2f, 0.0f})},
        {"HighKey", sl({nan, nan, nan, nan, nan}), sl({0.5f, 0.25f, 0.15f, 0.5f, 0.0f})},
        {"IndianSummer", sl({0.6f, 0.55f, 0.65f, nan, 9.0f}), sl({0.6f, 0.55f, 0.65f, 0.0f, 1.0f})},
    };
    const int w = 8, h = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // The expected chain is built from the read values, so a slider that went to 0 also drops
        // its step from the expectation.
        const std::vector<ExpectedStep> steps = chainOf(c.style, c.read);
        ChainRecorder rec(recorderKeys(c.style, steps));
        auto p = styleRecord(c.style, c.given);
        Image img = Noise(w, h, 15u), out(img.size());
        ASSERT_EQ(styleDriver(c.style)(w, h, img.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        ASSERT_EQ(rec.calls.size(), steps.size());
        // Only the cells the table writes are compared here. Unwritten cells are covered by the
        // chain test.
        for (std::size_t k = 0; k < steps.size(); ++k)
            for (const Cell& cell : steps[k].rows.cells())
                EXPECT_FLOAT_EQ(rec.calls[k].record->p[cell.row][cell.col], cell.value)
                    << "step " << k << " row " << cell.row << " column " << cell.col;
    }
}

// ---- Indian Summer's colour pass ----------------------------------------------------------------------------------

struct HueSetting {
    float a, brightness, saturation;   // "Intensität", "Helligkeit", "Sättigung"
};

// Runs the Indian Summer hue worker on a single pixel through the shared styles context.
// Brightness and saturation map 0..1 to −0.2..0.2, so 0.6 gives +0.04. The intensity goes in
// unchanged as the hue shift.
Rgb hueOf(Rgb pixel, HueSetting s)
{
    MP_StylesContext& c = MP_StylesCtx;
    Image in = {pixel[0], pixel[1], pixel[2]}, out(3, 0x5A5A);
    c.width = 1;
    c.height = 1;
    c.sourcePixels = in.data();
    c.hueTarget = out.data();
    c.hueShift = s.a;
    c.saturationOffset = (s.saturation - 0.5f) * 2.0f * 0.2f;
    c.valueOffset = (s.brightness - 0.5f) * 2.0f * 0.2f;
    // A record for the band block, which the worker receives with its band.
    auto p = opkit::Record(5);
    TaskFuncParams band = MP_FrameBlock(&MP_StylesBlock, &c, p.get());
    // One band covering the only row.
    band.start = 0;
    band.end = 1;
    MP_Worker_IndianSummerHue(band);
    // Clears the pointer into this function's local output before it goes out of scope.
    c.hueTarget = nullptr;
    return {out[0], out[1], out[2]};
}

// Hue in degrees, saturation and value of a pixel, in double.
std::array<double, 3> hsv(Rgb p)
{
    // Hue from the channel holding the maximum, value as the maximum, and saturation as range over
    // maximum, with 0 for black.
    const double r = p[0] / 65535.0, g = p[1] / 65535.0, b = p[2] / 65535.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    double h = 0.0;
    if (d > 0.0) {
        if (mx == r) h = 60.0 * (g - b) / d;
        else if (mx == g) h = 60.0 * ((b - r) / d + 2.0);
        else h = 60.0 * ((r - g) / d + 4.0);
    }
    // Red-dominant pixels whose green is below their blue give a negative hue, which is wrapped
    // into 0..360.
    if (h < 0.0) h += 360.0;
    return {h, mx > 0.0 ? d / mx : 0.0, mx};
}

TEST(PhotoStyles, IndianSummerHueWorker)
{
    EnsureArtisticEngine();
    // Pixels the pass leaves bit for bit, whatever the setting.
    const HueSetting strong = {1.0f, 0.9f, 0.1f};
    // These pixels' hues are 210, 210, 30 and 300 degrees. They stay bit for bit under a strong
    // setting as well, so the offsets do not reach them either.
    for (const Rgb& p : {Rgb{10000, 20000, 30000}, Rgb{30000, 31000, 32000}, Rgb{50, 40, 30}, Rgb{30000, 20000, 30000}}) {
        SCOPED_TRACE(std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]));
        EXPECT_EQ(hueOf(p, strong), p);
        EXPECT_EQ(hueOf(p, {0.0f, 0.5f, 0.5f}), p);
    }
    // Pure green at full value: q = 0, no turn; the value offset -0.1 and saturation already 1.
    EXPECT_EQ(hueOf({0, 65535, 0}, {1.0f, 0.25f, 0.65f}), (Rgb{0, 58981, 0}));

    // Yellow-green at 75 degrees: without "Intensität" only the offsets; with it the hue turns towards orange by
    // a x h x sqrt(1 - value).
    const Rgb yg = {40000, 50000, 10000};
    const auto before = hsv(yg);
    ASSERT_NEAR(before[0], 75.0, 1e-6);
    {
        const HueSetting s = {0.0f, 0.6f, 0.4f};   // v = +0.04, s = -0.04
        const auto after = hsv(hueOf(yg, s));
        EXPECT_NEAR(after[0], 75.0, 0.05);
        EXPECT_NEAR(after[2], before[2] + 0.04, 2e-5);
        EXPECT_NEAR(after[1], before[1] - 0.04, 1e-4);
    }
    {
        const HueSetting s = {1.0f, 0.5f, 0.5f};
        const Rgb out = hueOf(yg, s);
        const auto after = hsv(out);
        const double q = std::sqrt(1.0 - before[2]);
        EXPECT_NEAR(after[0], 75.0 - 75.0 * q, 0.05);
        EXPECT_NEAR(after[2], before[2], 2e-5);
        // Turning from 75 degrees towards lower hues raises red relative to green while value
        // stays the same.
        EXPECT_GT(double(out[0]) / out[1], double(yg[0]) / yg[1]) << "red rises relative to green";
    }
    {   // Below 75 degrees the turn tapers: at 60 degrees it is (1 - 15 / 25) of a x h.
        const Rgb y60 = {40000, 40000, 10000};
        const auto h0 = hsv(y60);
        ASSERT_NEAR(h0[0], 60.0, 1e-6);
        // With value 40000/65535 ≈ 0.610, the turn is 0.5·60·0.4·0.624 ≈ 7.5 degrees, ending near
        // 52.5.
        const auto after = hsv(hueOf(y60, {0.5f, 0.5f, 0.5f}));
        EXPECT_NEAR(after[0], 60.0 - 0.5 * 60.0 * 0.4 * std::sqrt(1.0 - h0[2]), 0.05);
    }
    {   // Hues outside 50..130 only go through the conversion.
        // A hue of 30 degrees. Even a strong setting leaves it within one unit per channel.
        const Rgb orange = {50000, 30000, 10000};
        const Rgb out = hueOf(orange, {1.0f, 0.9f, 0.9f});
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(out[ch], orange[ch], 1);
    }
}

// "Leuchten" and "Körnung" at 0 with no blend: only the colour pass, straight into the destination, with no
// allocation; the picture is the worker's.
TEST(PhotoStyles, IndianSummerColourPassAlone)
{
    EnsureArtisticEngine();
    opkit::SettingsGuard guard;
    const int w = 23, h = 17;
    const Image src = Noise(w, h, 16u);
    // Glow and grain at 0 with the record's own blend setting.
    auto p = styleRecord("IndianSummer", sl({0.7f, 0.4f, 0.6f, 0.0f, 0.0f}));
    ChainRecorder rec(allKeysOf("IndianSummer"));
    Image in = src, out(src.size(), 0x5A5A);
    MP_TestResetAllocationCount();
    setSpan(0.0f, 1.0f);
    ASSERT_EQ(styleDriver("IndianSummer")(w, h, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
    // Without a blend or any step, the colour pass needs no buffer.
    EXPECT_EQ(MP_TestAllocationCount(), 0);
    EXPECT_TRUE(rec.calls.empty());
    // The span is used up even though two of the three shares had no step.
    EXPECT_NEAR(MP_DriverProgressContext.offset, 1.0f, 1e-6f);
    // A sample grid, every second column of every third row, compared with the single-pixel
    // worker.
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 2)
            EXPECT_EQ(PixelAt(out, w, x, y), hueOf(PixelAt(src, w, x, y), {0.7f, 0.4f, 0.6f})) << x << "," << y;
}

// ---- End to end with the real drivers ------------------------------------------------------------------------

// 64 x 48: skin tones, a green and a blue area, a bright edge, a little noise.
Image scene()
{
    const int w = 64, h = 48;
    Image img(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c;
            // Three vertical bands: skin tones in x < 24 that darken downwards, a green band up to
            // x < 44, and a blue band after it.
            if (x < 24) c = {Rgb::value_type(52000 - 120 * y), Rgb::value_type(38000 - 90 * y), Rgb::value_type(30000 - 60 * y)};
            else if (x < 44) c = {Rgb::value_type(12000 + 100 * y), Rgb::value_type(36000 + 300 * x), Rgb::value_type(9000)};
            else c = {8000, Rgb::value_type(15000 + 200 * y), Rgb::value_type(42000 + 150 * x)};
            // A bright stripe across rows 20..22 overrides all bands.
            if (y >= 20 && y < 23) c = {64000, 63500, 62000};
            // The product wraps in 32 bits, and shifting by 22 keeps the top ten bits as a small
            // noise term.
            const unsigned n = (unsigned(x) * 2654435761u ^ unsigned(y) * 40503u) >> 22;   // 0..1023
            // Adds the noise to each channel and limits it to the 16-bit maximum.
            for (int ch = 0; ch < 3; ++ch) c[std::size_t(ch)] = Rgb::value_type(std::min(65535u, c[std::size_t(ch)] + n));
            SetPixel(img, w, x, y, c);
        }
    return img;
}

// The style's defaults from its list entry, with the widths its key gets before a CPU run.
std::unique_ptr<MP_Params> listRecord(const std::string& name)
{
    // Takes the style's defaults from its entry in the operator list. Then it sets the kernel
    // border widths for the style's key, as a run would get them.
    const QDomDocument doc = oplist::operatorList();
    auto p = ArtisticListRecord(oplist::definitionOf(doc, keyOf(name).c_str()));
    MP_calcKernelBorderWidths(keyOf(name).c_str(), p.get(), nullptr);
    return p;
}

Sliders slidersOf(const std::string& name, const MP_Params& p)
{
    // The inverse of styleRecord: reads the sliders from column 0 and colour or position from row
    // 3 according to the style's extra input.
    const StyleDef& d = styleDef(name);
    Sliders v;
    const int sliders = std::string(d.extra).empty() ? d.comboRow : 3;
    for (int k = 0; k < sliders; ++k) v.s[k] = p.p[k][0];
    if (std::string(d.extra) == "colour") v.colour[0] = p.p[3][2], v.colour[1] = p.p[3][3], v.colour[2] = p.p[3][4];
    if (std::string(d.extra) == "position") v.z[0] = p.p[3][0], v.z[1] = p.p[3][1];
    return v;
}

MP_SliceWorker blendWorkerOf(const std::string& name)
{
    // Selects the band worker for the final mix. These groupings have to match the style drivers'
    // blends for byHand's image to equal theirs.
    if (name == "Orton" || name == "Infrared") return MP_Worker_BlendEffectRow4;
    if (name == "HighKey" || name == "IndianSummer") return MP_Worker_BlendEffect;
    // Cross is mixed by the tonal blend step instead, so it has no band worker.
    if (name == "Cross") return nullptr;
    return MP_Worker_BlendEffectRow5;
}

// The chain by hand: the steps' drivers from their slots on a record copy, then the blend or the copy.
Image byHand(const std::string& name, const MP_Params& record, const Image& src, int w, int h)
{
    const StyleDef& d = styleDef(name);
    // own serves the geometry and blend setup. q is the single record copy every step's rows are
    // written into, as the recorder test expects.
    MP_Params own = record;
    MP_Params q = record;
    const Sliders v = slidersOf(name, record);
    Image source = src, buffer(src.size()), out(src.size(), 0x5A5A);
    const bool indian = name == "IndianSummer";
    const int geometryRow = d.comboRow + 1;
    unsigned short* target = buffer.data();
    // Indian Summer's colour pass goes into the chain buffer when the record asks for a blend, and
    // straight into the output otherwise.
    if (indian) {
        EXPECT_EQ(MP_calcGeometrySets(w, h, geometryRow, &own), MP_SUCCESS);
        MP_StylesContext c;
        const bool blended = MP_FrameSetLayerBlend(&c, &own, d.comboRow);
        if (!blended) target = out.data();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb r = hueOf(PixelAt(src, w, x, y), {v.s[0], v.s[1], v.s[2]});
                std::copy(r.begin(), r.end(), target + (std::size_t(y) * w + x) * 3);
            }
    }
    const std::vector<ExpectedStep> steps = chainOf(name, v);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        // Later steps see every earlier step's writes, as in the style, because the cells land on
        // the same record q.
        for (const Cell& c : steps[k].rows.cells()) q.p[c.row][c.col] = c.value;
        if (steps[k].widths > 0)
            MP_calcKernelWidths(int(q.previewscalingfactor * float(steps[k].widths) * q.unit_kernel_multiplier), &q);
        const MP_DriverFn driver = MP_GetDriver(steps[k].key.c_str());
        EXPECT_NE(driver, nullptr);
        // Only a buffered chain's first step reads the source. Every other step runs in place on
        // its target.
        unsigned short* from = (k == 0 && !indian) ? source.data() : target;
        EXPECT_EQ(driver(w, h, from, target, 6, 6, &q), MP_SUCCESS) << steps[k].key;
    }
    // Indian Summer without a blend has already written the output.
    if (indian && target == out.data()) return out;
    // Resets own, which Indian Summer's branch already used for geometry sets, so the sets are
    // computed once from the caller's record.
    own = record;
    EXPECT_EQ(MP_calcGeometrySets(w, h, geometryRow, &own), MP_SUCCESS);
    MP_StylesContext& c = MP_StylesCtx;
    c.width = w;
    c.height = h;
    c.sourcePixels = source.data();
    c.imagePixels = out.data();
    c.effectImage = buffer.data();
    // Without a blend the chain buffer itself is the style's result.
    if (!MP_FrameSetLayerBlend(&c, &own, d.comboRow)) return buffer;
    if (name == "Cross") {
        EXPECT_EQ(MP_MT_TonalBlendStep(w, h, source.data(), buffer.data(), out.data(), geometryRow, &own, false),
                  MP_SUCCESS);
        return out;
    }
    // Mixes the source and the chain buffer into the output band by band, with no progress
    // reporting.
    MP_FrameRunBandPasses(blendWorkerOf(name), MP_FrameBlock(&MP_StylesBlock, &c, &own), h, MP_ProgressCadence::None);
    // Drops the context's pointer to the local buffer before it is destroyed.
    c.effectImage = nullptr;
    return out;
}

class PhotoStyleEndToEnd : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    opkit::SettingsGuard guard;
};

TEST_P(PhotoStyleEndToEnd, EqualsTheChainByHandAndTheThreadCount)
{
    const std::string name = GetParam();
    const int w = 64, h = 48;
    const Image src = scene();
    auto base = listRecord(name);
    // Glow 0.3 and grain 0.4 are above the 0.001 thresholds.
    if (name == "IndianSummer") {   // the list turns glow and grain off: on here, so their steps run
        base->p[3][0] = 0.3f;
        base->p[4][0] = 0.4f;
    }
    // A second geometry set with soft values, so the blended output includes partially weighted
    // pixels.
    const float soft[8] = {1.0f, 0.35f, 0.4f, 0.2f, 0.5f, 0.8f, 0.4f, 0.45f};
    for (const bool blended : {false, true}) {
        SCOPED_TRACE(blended ? "opacity 60 with a soft set" : "no blend");
        MP_Params rec = *base;
        if (blended) {
            // Opacity 60 in the blend row, with the soft set in the geometry row after it.
            rec.p[styleDef(name).comboRow][1] = 60.0f;
            std::memcpy(rec.p[styleDef(name).comboRow + 1], soft, sizeof soft);
        }
        MP_FrameSetThreadCount(1);
        Image in = src, one(src.size(), 0x5A5A);
        MP_Params p1 = rec;
        ASSERT_EQ(styleDriver(name)(w, h, in.data(), one.data(), 6, 6, &p1), MP_SUCCESS);
        // The style must leave its source untouched, so the same input can be reused for the
        // 8-thread run.
        EXPECT_EQ(in, src);
        MP_FrameSetThreadCount(8);
        Image eight(src.size(), 0x5A5A);
        MP_Params p8 = rec;
        ASSERT_EQ(styleDriver(name)(w, h, in.data(), eight.data(), 6, 6, &p8), MP_SUCCESS);
        // Compared byte for byte, so splitting into bands must not change any pixel.
        EXPECT_TRUE(eight == one) << "1 and 8 threads differ";
        const Image hand = byHand(name, rec, src, w, h);
        EXPECT_TRUE(hand == one) << "differs from the chain by hand";
        EXPECT_NE(one, src) << "the look changed nothing";
        // Sets the thread count back to 0 before the next round or test.
        MP_FrameSetThreadCount(0);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, PhotoStyleEndToEnd,
                         ::testing::Values("Buttercream", "Holga", "Orton", "Lomo", "Dragan", "LithPrint", "Infrared",
                                           "HighKey", "LowKey", "Cross", "IndianSummer"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// ---- Registration --------------------------------------------------------------------------------------------

TEST(PhotoStyles, KeysReachTheirDrivers)
{
    EnsureArtisticEngine();
    // Each style's key must hold its own multithreaded driver after the engine registers them.
    const struct {
        const char* key;
        MP_DriverFn driver;
    } keys[] = {
        {"MP_calcPixelStyleButtercream", MP_MT_calcPixelStyleButtercream},
        {"MP_calcPixelStyleHolga", MP_MT_calcPixelStyleHolga},
        {"MP_calcPixelStyleOrton", MP_MT_calcPixelStyleOrton},
        {"MP_calcPixelStyleLomo", MP_MT_calcPixelStyleLomo},
        {"MP_calcPixelStyleDragan", MP_MT_calcPixelStyleDragan},
        {"MP_calcPixelStyleLithPrint", MP_MT_calcPixelStyleLithPrint},
        {"MP_calcPixelStyleInfrared", MP_MT_calcPixelStyleInfrared},
        {"MP_calcPixelStyleHighKey", MP_MT_calcPixelStyleHighKey},
        {"MP_calcPixelStyleLowKey", MP_MT_calcPixelStyleLowKey},
        {"MP_calcPixelStyleCross", MP_MT_calcPixelStyleCross},
        {"MP_calcPixelStyleIndianSummer", MP_MT_calcPixelStyleIndianSummer},
    };
    // Compared by function address, so a key that reaches the wrong style's driver fails.
    for (const auto& k : keys) EXPECT_EQ(MP_GetDriver(k.key), k.driver) << k.key;
}

}   // namespace
