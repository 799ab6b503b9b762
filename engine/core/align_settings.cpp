/*
 * Keeps the alignment settings as process-wide values with their start values, and the two ways to
 * change them together. MP_UI_SetAlignQuality overwrites every search setting, taking twelve of
 * them from one row of a preset table and writing fixed values for the rest. The MTB size and the
 * smoothing switch have setters of their own and are never touched by a preset.
 * MP_UI_CalcZoomTable refills all 256 entries of MP_ZoomTable for one curve kind. Each setter
 * writes a log line or block only while MP_UI_GetLogOutput() is true.
 */
#include "align_settings.h"

#include "common/log.h"
#include "mp_math.h"
#include "mp_state.h"

#include <cmath>

// 0 only until the setter first runs, because the setter never stores 0.
int MP_align_mtb_size = 0;

// These start values are the same ones that preset 1 writes, so an engine that never sets a
// quality runs with quality 1.
int MP_align_skip_on_no_change = 1;
int MP_align_use_self_congruence = 0;
int MP_align_pass_reduce = 0;
float MP_def_pic_min_equality = 0.5f;
float MP_align_minimum_improvement = 0.001f;
float MP_def_pic_percentil_for_equal = 0.99f;
int MP_align_zoom_predict_direction = 0;
float MP_align_scroll_radius = 0.1f;
int MP_align_scroll_abtastrate = 37;
int MP_align_scroll_vstopcount = 30;
int MP_align_scroll_hstopcount = 2147483647;
float MP_align_zoom_percent = 0.1f;
int MP_align_zoom_steps = 20;
int MP_align_zoom_centersteps = 3;
int MP_align_zoom_abtastrate = 100;
float MP_align_zoom_centerspan = 1.0f;
float MP_align_rotate_maxangle = 5.0f;
int MP_align_rotate_anglesteps = 10;
int MP_align_rotate_centersteps = 2;
int MP_align_rotate_abtastrate = 100;
float MP_align_rotate_centerspan = 1.0f;
int MP_align_rotate_singleskip = 1;
int MP_align_search_stopcount = 30;
int MP_align_max_passes = 5;
float MP_align_pass_min_improvement = 0.002f;
int MP_align_search_smooth = 0;

int MP_ZoomTable[MP_ZOOM_TABLE_SIZE];

void MP_UI_SetAlignMTBSize(int size)
{
    // Examples: 2 stores 2, 6 stores 6, and 0, 3 or 8 store 4.
    MP_align_mtb_size = (size == 2 || size == 6) ? size : 4;
    if (MP_UI_GetLogOutput()) LogPrintf("MP_UI_SetAlignMTBSize: %d\r\n", MP_align_mtb_size);
}

int MP_UI_GetAlignMTBSize() { return MP_align_mtb_size; }

void MP_UI_SetAlignSearchSmooth(int smooth) { MP_align_search_smooth = smooth; }
int MP_UI_GetAlignSearchSmooth() { return MP_align_search_smooth; }

namespace {

// The settings that differ between the quality presets 0..4 (the others are the same in every preset).
struct AlignPreset {
    float scrollRadius;
    int scrollVStopCount;
    float zoomPercent;
    int zoomSteps;
    int zoomCenterSteps;
    int zoomAbtastrate;
    float rotateMaxAngle;
    int rotateAngleSteps;
    int rotateCenterSteps;
    int rotateAbtastrate;
    int searchStopCount;
    int maxPasses;
};

// Rows are indexed by quality 0..4, and the columns follow the field order of AlignPreset. No
// column decreases from one row to the next, so a higher quality searches a wider radius with at
// least as many steps, stop counts and passes.
constexpr AlignPreset kPresets[5] = {
    {0.06f, 20, 0.08f, 10, 2, 80, 4.0f, 8, 1, 80, 20, 4},
    {0.1f, 30, 0.1f, 20, 3, 100, 5.0f, 10, 2, 100, 30, 5},
    {0.16f, 40, 0.12f, 30, 4, 100, 6.0f, 12, 3, 100, 60, 6},
    {0.24f, 50, 0.15f, 40, 5, 100, 7.0f, 14, 4, 100, 90, 7},
    {0.3f, 70, 0.2f, 60, 7, 200, 8.0f, 25, 7, 200, 120, 7},
};

const char* const kDashLine = "----------------------------------------- \r\n";

// Prints only part of the settings: the vertical and horizontal stop counts, the search stop
// count, the maximum passes, the pass minimum improvement and the smoothing switch are not in the
// block.
void PrintAlignSettings(int quality)
{
    LogPrintf("%s", kDashLine);
    LogPrintf("Align Quality: %d\r\n", quality);
    LogPrintf("%s", kDashLine);
    LogPrintf("MP_align_mtb_size              : %d\r\n", MP_align_mtb_size);
    LogPrintf("MP_align_skip_on_no_change     : %d\r\n", MP_align_skip_on_no_change);
    LogPrintf("MP_align_use_self_congruence   : %d\r\n", MP_align_use_self_congruence);
    LogPrintf("MP_align_pass_reduce           : %d\r\n", MP_align_pass_reduce);
    LogPrintf("\r\n");
    LogPrintf("MP_def_pic_min_equality        : %f\r\n", MP_def_pic_min_equality);
    LogPrintf("MP_align_minimum_improvement   : %f\r\n", MP_align_minimum_improvement);
    LogPrintf("MP_def_pic_percentil_for_equal : %f\r\n", MP_def_pic_percentil_for_equal);
    LogPrintf("\r\n");
    LogPrintf("MP_align_zoom_predict_direction: %d\r\n", MP_align_zoom_predict_direction);
    LogPrintf("\r\n");
    LogPrintf("MP_align_scroll_radius         : %f\r\n", MP_align_scroll_radius);
    LogPrintf("MP_align_scroll_abtastrate     : %d\r\n", MP_align_scroll_abtastrate);
    LogPrintf("\r\n");
    LogPrintf("MP_align_zoom_percent          : %f\r\n", MP_align_zoom_percent);
    LogPrintf("MP_align_zoom_steps            : %d\r\n", MP_align_zoom_steps);
    LogPrintf("MP_align_zoom_centersteps      : %d\r\n", MP_align_zoom_centersteps);
    LogPrintf("MP_align_zoom_abtastrate       : %d\r\n", MP_align_zoom_abtastrate);
    LogPrintf("MP_align_zoom_centerspan       : %f\r\n", MP_align_zoom_centerspan);
    LogPrintf("\r\n");
    LogPrintf("MP_align_rotate_maxangle       : %f\r\n", MP_align_rotate_maxangle);
    LogPrintf("MP_align_rotate_anglesteps     : %d\r\n", MP_align_rotate_anglesteps);
    LogPrintf("MP_align_rotate_centersteps    : %d\r\n", MP_align_rotate_centersteps);
    LogPrintf("MP_align_rotate_abtastrate     : %d\r\n", MP_align_rotate_abtastrate);
    LogPrintf("MP_align_rotate_centerspan     : %f\r\n", MP_align_rotate_centerspan);
    LogPrintf("MP_align_rotate_singleskip     : %d\r\n", MP_align_rotate_singleskip);
    LogPrintf("%s", kDashLine);
}

// sin rounded once to float.
float SinF(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }

}  // namespace

void MP_UI_SetAlignQuality(int quality)
{
    // Example: -1 or 5 becomes 1, and the log block then also shows quality 1, because the
    // adjusted value is what gets passed on.
    if (quality < 0 || quality > 4) quality = 1;
    const AlignPreset& p = kPresets[quality];

    // Every search setting is written here, not just the preset columns, so a value changed
    // directly since the last call is reset as well. The MTB size and MP_align_search_smooth keep
    // their values.
    MP_align_skip_on_no_change = 1;
    MP_align_use_self_congruence = 0;
    MP_align_pass_reduce = 0;
    MP_def_pic_min_equality = 0.5f;
    MP_align_minimum_improvement = 0.001f;
    MP_def_pic_percentil_for_equal = 0.99f;
    MP_align_zoom_predict_direction = 0;
    MP_align_scroll_radius = p.scrollRadius;
    MP_align_scroll_abtastrate = 37;
    MP_align_scroll_vstopcount = p.scrollVStopCount;
    MP_align_scroll_hstopcount = 2147483647;   // never stop the horizontal search early
    MP_align_zoom_percent = p.zoomPercent;
    MP_align_zoom_steps = p.zoomSteps;
    MP_align_zoom_centersteps = p.zoomCenterSteps;
    MP_align_zoom_abtastrate = p.zoomAbtastrate;
    MP_align_zoom_centerspan = 1.0f;
    MP_align_rotate_maxangle = p.rotateMaxAngle;
    MP_align_rotate_anglesteps = p.rotateAngleSteps;
    MP_align_rotate_centersteps = p.rotateCenterSteps;
    MP_align_rotate_abtastrate = p.rotateAbtastrate;
    MP_align_rotate_centerspan = 1.0f;
    MP_align_rotate_singleskip = 1;
    MP_align_search_stopcount = p.searchStopCount;
    MP_align_max_passes = p.maxPasses;
    MP_align_pass_min_improvement = 0.002f;

    if (MP_UI_GetLogOutput()) PrintAlignSettings(quality);
}

// Each entry i maps the fraction x = i/255 through a curve that is symmetric about 0.5, using d =
// x - 0.5 and a = 2|d| in 0..1. Example for kind 1, entry 128: 128/255 * 16384 = 8224.13, which is
// stored as 8224. For kind 4, entry 0 gives sin(-pi/2) = -1, so y = 0 and the entry is 0.
void MP_UI_CalcZoomTable(int kind)
{
    constexpr float kPi = 3.1415927f;
    constexpr float kCubeRootExponent = 0.333f;   // as the curves were tuned, not 1/3
    for (int i = 0; i < MP_ZOOM_TABLE_SIZE; ++i) {
        // Dividing by 255 rather than 256 makes the last entry exactly 1.0, so for kinds 1 and 4
        // that entry is 16384.
        const float x = static_cast<float>(i) / 255.0f;
        const float d = x - 0.5f;
        const float s = MP_sign(d);
        const float a = 2.0f * std::fabs(d);
        float y;
        switch (kind) {
        case 1: y = x; break;
        case 2: y = (s * MP_sqrt(a) + 1.0f) / 2.0f; break;
        case 3: y = (s * MP_pow(a, kCubeRootExponent) + 1.0f) / 2.0f; break;
        case 4: y = (SinF(d * kPi) + 1.0f) / 2.0f; break;
        case 5: y = (SinF(s * MP_sqrt(a) * kPi / 2.0f) + 1.0f) / 2.0f; break;
        case 6: y = (SinF(s * MP_pow(a, kCubeRootExponent) * kPi / 2.0f) + 1.0f) / 2.0f; break;
        default: y = 0.0f; break;
        }
        // Holds y in 0..1 even if sin or pow rounds slightly past an end, so every entry stays
        // within 0..16384.
        y = MP_fclamp(y, 0.0f, 1.0f);
        MP_ZoomTable[i] = static_cast<int>(y * 16384.0f);   // truncate
    }
    if (MP_UI_GetLogOutput()) LogPrintf("MP_UI_CalcZoomTable: %d\r\n", kind);
}
