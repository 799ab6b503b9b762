/*
 * Provides the shared set-up for the hdr tests in two groups. The tone-mapping helpers make sure
 * the engine is ready, build a parameter record for a keyed tone mapper, and list the keyed tone
 * mappers. TMRecord must run the border-width preparation last, after row 0 and the loop step are
 * set. The alignment fixtures build grey test images by sampling a seeded value-noise texture
 * through a Mapping, and build the blurred class bitmap of a master image. AlignSettings is a
 * scope guard: it snapshots every global alignment setting it touches, applies the test defaults,
 * and writes the snapshot back in its destructor.
 */
#include "hdr_test_support.h"

#include "engine_test_support.h"
#include "kernel_traits.h"
#include "operator_families.h"
#include "operator_test_kit.h"
#include "record_completion.h"
#include "tonemap_fattal.h"
#include "tonemap_gradient.h"
#include "tonemap_mean.h"

#include "align_settings.h"
#include "mp_state.h"
#include "threshold_bitmaps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Each fixture's set-up calls this; the registrars go in before the initialisation so the families
// are present when it runs.
void EnsureHdrEngine()
{
    MP_AddOperatorFamilyRegistrars();   // once per process; runs the registrars now if init already happened
    EnsureEngineInitialised();
}

// Starts from the kit's default record and fills rows 0 to 5 and the edge-protection pair. It then
// derives the border widths, so the returned record is ready to run for `key`.
std::unique_ptr<MP_Params> TMRecord(const char* key, float radius, float strength, float licomp)
{
    auto p = opkit::Record(6);
    // As the record completion makes it from the loop-step setting 0.65 and the key's factor.
    p->cpu_loopstep_mulitplier = 17.5f * (0.65f * MP_getKernelLoopstepFactor(key));
    p->p[0][0] = radius;
    p->p[1][0] = strength;
    p->p[2][0] = licomp;
    p->p[3][0] = 0.5f;
    p->p[4][0] = 0.5f;
    opkit::SetFlatCurve(*p, 5, 1.0f);
    p->tmedgeprotectmul = 0.0f;
    p->tmedgeprotectexp = 1.0f;
    // This must come last, because the widths depend on row 0 and the loop-step multiplier set
    // above. A caller that changes either afterwards has to call TMPrepareWidths again.
    TMPrepareWidths(key, *p);
    return p;
}

// Kept as its own entry point so tests can redo the widths after they edit a record that TMRecord
// returned.
void TMPrepareWidths(const char* key, MP_Params& params)
{
    MP_calcKernelBorderWidths(key, &params, nullptr);
}

// Worked: k0 = 3 gives 3.05 / 250 = 0.0122, and 0.0122 x 500 x 0.5 = 3.05 truncates to 3.
float TMRadiusRow(int k0)
{
    // trunc(row x 500 x 0.5) = k0, a little above the integer so the single-precision product does not
    // fall below it.
    return (float(k0) + 0.05f) / 250.0f;
}

const std::vector<TMOperator>& TMKeyedOperators()
{
    // Built on the first call as a function-local static and returned by reference from then on.
    // Of the ten entries, only the intensity tone mapper is marked as not windowed.
    static const std::vector<TMOperator> operators = {
        {"MP_calcPixelTMmeandiff", MP_MT_calcPixelTMmeandiff, true},
        {"MP_calcPixelTMmeanlog", MP_MT_calcPixelTMmeanlog, true},
        {"MP_calcPixelTMmeanlin", MP_MT_calcPixelTMmeanlin, true},
        {"MP_calcPixelTMmeanexp", MP_MT_calcPixelTMmeanexp, true},
        {"MP_calcPixelTMfattal", MP_MT_calcPixelTMfattal, true},
        {"MP_calcPixelTMintense", MP_MT_calcPixelTMintense, false},
        {"MP_calcPixelTMgradlum", MP_MT_calcPixelTMgradlum, true},
        {"MP_calcPixelTMconstgradlum", MP_MT_calcPixelTMconstgradlum, true},
        {"MP_calcPixelTMsigmoid", MP_MT_calcPixelTMsigmoid, true},
        {"MP_calcPixelTMlummeangrad", MP_MT_calcPixelTMlummeangrad, true},
    };
    return operators;
}

// ---- Alignment fixtures ------------------------------------------------------------------------------------

namespace alignkit {

namespace {

// Mixes the seed and the two lattice coordinates into one 32-bit value with multiplies and
// xor-shifts, so neighbouring lattice points get unrelated values. The same (seed, i, j) always
// gives the same value.
float LatticeValue(unsigned seed, int i, int j)
{
    uint32_t h = seed * 0x9E3779B1u ^ uint32_t(i) * 0x85EBCA77u ^ uint32_t(j) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Keeps the low 16 bits and scales them to 0..1 inclusive; for example, 0xFFFF gives exactly
    // 1.0.
    return float(h & 0xFFFFu) / 65535.0f;
}

// Finds the lattice cell that holds (x, y), eases the fractional position with smooth-step, and
// blends the four corner values bilinearly. The result stays between the smallest and largest
// corner values.
float ValueNoise(unsigned seed, float x, float y, float cell)
{
    const float gx = x / cell, gy = y / cell;
    // This uses floor rather than truncation so that negative positions, which shifted, turned or
    // zoomed reads can produce, fall into the cell to their left. For example, x = -3 with cell 16
    // gives gx = -0.1875, cell -1 and fraction 0.8125.
    const float fx = std::floor(gx), fy = std::floor(gy);
    const int i = int(fx), j = int(fy);
    float tx = gx - fx, ty = gy - fy;
    // Smooth-step 3t^2 - 2t^3: t = 0.25 becomes 0.15625, t = 0.5 stays 0.5, and the slope is zero
    // at both cell edges.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float top = LatticeValue(seed, i, j) * (1 - tx) + LatticeValue(seed, i + 1, j) * tx;
    const float bottom = LatticeValue(seed, i, j + 1) * (1 - tx) + LatticeValue(seed, i + 1, j + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

}   // namespace

float Texture(unsigned seed, float x, float y)
{
    // The weights 0.65 and 0.35 sum to 1, so the result stays in 0..1. The second octave uses an
    // offset seed, so its lattice values are independent of the first.
    return 0.65f * ValueNoise(seed, x, y, 16.0f) + 0.35f * ValueNoise(seed + 7919u, x, y, 7.0f);
}

Image TextureImage(int width, int height, unsigned seed, Mapping m)
{
    Image img(std::size_t(width) * std::size_t(height) * 3);
    // The angle is negated so that each output pixel reads the texture at c + R(-a)(p - c), which
    // turns the content by +a.
    const double rad = double(m.a) * 3.14159265358979 / 180.0;
    const double cs = std::cos(-rad), sn = std::sin(-rad);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double px = x, py = y;
            switch (m.kind) {
            case Mapping::Identity: break;
            case Mapping::Shift: px = x + double(m.a); py = y + double(m.b); break;
            case Mapping::Rotate:
                px = m.cx + cs * (x - m.cx) - sn * (y - m.cy);
                py = m.cy + sn * (x - m.cx) + cs * (y - m.cy);
                break;
            case Mapping::Zoom:
                px = m.cx + double(m.a) * (x - m.cx);
                py = m.cy + double(m.a) * (y - m.cy);
                break;
            }
            const float t = Texture(seed, float(px), float(py));
            // Maps 0..1 onto 2000..62000, so no sample is 0 or near saturation; for example, t =
            // 0.5 gives 32000.
            const auto v = static_cast<unsigned short>(std::lround(double(t) * 60000.0 + 2000.0));
            unsigned short* p = img.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            p[0] = p[1] = p[2] = v;
        }
    return img;
}

Bitmap ReferenceBitmap(const Image& master, int width, int height)
{
    // The scratch buffer has the bitmap's size and is only the blur's work area; the blurred
    // result lands back in `bitmap`.
    Bitmap bitmap(std::size_t(width) * std::size_t(height)), scratch(bitmap.size());
    MP_CreateMTB(-1, master.data(), bitmap.data(), width, height, nullptr, nullptr, nullptr);
    MP_BlurMTB(-1, 2, width, height, bitmap.data(), scratch.data());
    return bitmap;
}

// Each default member initialiser reads its global when Saved is constructed. That happens in
// AlignSettings' member initialiser, before the constructor body changes anything. The luminance
// weights and the zoom table come through out-parameters and an array, so the constructor body
// fills them.
struct AlignSettings::Saved {
    int mtb = MP_align_mtb_size, skip = MP_align_skip_on_no_change, self = MP_align_use_self_congruence,
        reduce = MP_align_pass_reduce, predict = MP_align_zoom_predict_direction,
        scrollRate = MP_align_scroll_abtastrate, vstop = MP_align_scroll_vstopcount,
        hstop = MP_align_scroll_hstopcount, zoomSteps = MP_align_zoom_steps,
        zoomCentres = MP_align_zoom_centersteps, zoomRate = MP_align_zoom_abtastrate,
        angleSteps = MP_align_rotate_anglesteps, rotateCentres = MP_align_rotate_centersteps,
        rotateRate = MP_align_rotate_abtastrate, singleSkip = MP_align_rotate_singleskip,
        searchStop = MP_align_search_stopcount, maxPasses = MP_align_max_passes,
        smooth = MP_UI_GetAlignSearchSmooth(), log = MP_UI_GetLogOutput();
    float minEq = MP_def_pic_min_equality, minImp = MP_align_minimum_improvement,
          equal = MP_def_pic_percentil_for_equal, scrollRadius = MP_align_scroll_radius,
          zoomPercent = MP_align_zoom_percent, zoomSpan = MP_align_zoom_centerspan,
          maxAngle = MP_align_rotate_maxangle, rotateSpan = MP_align_rotate_centerspan,
          passMin = MP_align_pass_min_improvement;
    float wr = 0, wg = 0, wb = 0;
    int zoomTable[MP_ZOOM_TABLE_SIZE];
};

// Order matters here: the snapshot is taken first, then the body reads the weights and the zoom
// table, and only then applies the test defaults. The destructor writes back every saved field,
// including values changed as a side effect of the quality preset and the zoom-table rebuild.
AlignSettings::AlignSettings() : m_pSaved(std::make_unique<Saved>())
{
    EnsureHdrEngine();
    MP_UI_GetLuminanceWeights(&m_pSaved->wr, &m_pSaved->wg, &m_pSaved->wb);
    std::copy(MP_ZoomTable, MP_ZoomTable + MP_ZOOM_TABLE_SIZE, m_pSaved->zoomTable);
    MP_UI_SetLogOutput(0);
    MP_UI_SetLuminanceWeights(0.3333f, 0.3334f, 0.3333f);
    MP_align_mtb_size = 4;
    MP_UI_SetAlignQuality(1);
    MP_UI_CalcZoomTable(1);
    MP_UI_SetAlignSearchSmooth(1);
}

// The zoom table is copied back whole rather than rebuilt, because the snapshot holds its contents
// and not the kind it was built from.
AlignSettings::~AlignSettings()
{
    const Saved& s = *m_pSaved;
    MP_align_mtb_size = s.mtb;
    MP_align_skip_on_no_change = s.skip;
    MP_align_use_self_congruence = s.self;
    MP_align_pass_reduce = s.reduce;
    MP_align_zoom_predict_direction = s.predict;
    MP_align_scroll_abtastrate = s.scrollRate;
    MP_align_scroll_vstopcount = s.vstop;
    MP_align_scroll_hstopcount = s.hstop;
    MP_align_zoom_steps = s.zoomSteps;
    MP_align_zoom_centersteps = s.zoomCentres;
    MP_align_zoom_abtastrate = s.zoomRate;
    MP_align_rotate_anglesteps = s.angleSteps;
    MP_align_rotate_centersteps = s.rotateCentres;
    MP_align_rotate_abtastrate = s.rotateRate;
    MP_align_rotate_singleskip = s.singleSkip;
    MP_align_search_stopcount = s.searchStop;
    MP_align_max_passes = s.maxPasses;
    MP_def_pic_min_equality = s.minEq;
    MP_align_minimum_improvement = s.minImp;
    MP_def_pic_percentil_for_equal = s.equal;
    MP_align_scroll_radius = s.scrollRadius;
    MP_align_zoom_percent = s.zoomPercent;
    MP_align_zoom_centerspan = s.zoomSpan;
    MP_align_rotate_maxangle = s.maxAngle;
    MP_align_rotate_centerspan = s.rotateSpan;
    MP_align_pass_min_improvement = s.passMin;
    MP_UI_SetAlignSearchSmooth(s.smooth);
    MP_UI_SetLuminanceWeights(s.wr, s.wg, s.wb);
    std::copy(s.zoomTable, s.zoomTable + MP_ZOOM_TABLE_SIZE, MP_ZoomTable);
    MP_UI_SetLogOutput(s.log);
}

}   // namespace alignkit
