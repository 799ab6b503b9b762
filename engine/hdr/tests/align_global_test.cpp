// Global alignment searches on seeded textures: the shift, rotation and zoom found and applied, the result
// codes and crop rectangles, the log lines, the candidate lattices, the comparisons' edge cases, the work
// block, two groups at once and a cancel.

#include "hdr.h"
#include "hdr_test_support.h"

#include "align_settings.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "operator_test_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using alignkit::Bitmap;
using alignkit::Image;

// One texture size and seed serve the master and every moved exposure, so a moved image holds the
// master's texture and differs from it only by the applied shift, turn or zoom.
constexpr int kW = 256, kH = 256;
constexpr unsigned kSeed = 1234u;
// Single-precision pi, used to turn the searches' radian angles into degrees and to give a half
// turn in the comparison tests.
constexpr float kPi = 3.1415927f;

// gtest builds a new fixture for every test, so both members are constructed before each test body
// and destroyed after it.
class AlignGlobal : public ::testing::Test {
protected:
    alignkit::AlignSettings m_settings;
    opkit::SettingsGuard m_engine;
};

// Picks which of the three global entry points RunSearch calls.
enum class Search { Scroll, Rotate, Zoom };

// Used only to label SCOPED_TRACE messages.
const char* NameOf(Search s)
{
    return s == Search::Scroll ? "shift" : (s == Search::Rotate ? "rotation" : "zoom");
}

// Sentinel for the crop outputs: an entry that still holds it after a search was never written,
// which the zoom test checks for factors below 1.
constexpr int kUnset = -12345;

// One search's result: its return code, the scores before and after, the crop rectangle in the
// order the entry points take it, and the found record.
struct Outcome {
    int code = 0;
    float before = -1, after = -1;
    int crop[4] = {kUnset, kUnset, kUnset, kUnset};
    MP_AlignFound found;
};

// Group -1 with a null work block is the plain call used by most tests. The shift's 1.0f is the
// radius that ShiftRadiusFromADamagedFileIsClamped varies. w and h default to the texture size;
// EmptySizeHoldsNoInformation passes 0 for one of them.
Outcome RunSearch(Search s, int group, unsigned char* work, const unsigned short* master, unsigned short* image,
            const unsigned char* reference, int mode = 1, int w = kW, int h = kH)
{
    Outcome o;
    int* c = o.crop;
    switch (s) {
    case Search::Scroll:
        o.code = MP_AlignScroll(group, work, master, image, w, h, 0.5f, 1.0f, &o.before, &o.after, &c[0], &c[1],
                                &c[2], &c[3], reference);
        break;
    case Search::Rotate:
        o.code = MP_AlignRotate(1, group, work, master, image, w, h, mode, 0.5f, 0.1f, 0.9f, &o.before, &o.after,
                                &c[0], &c[1], &c[2], &c[3], reference);
        break;
    case Search::Zoom:
        o.code = MP_AlignZoom(1, group, work, master, image, w, h, mode, 0.5f, 0.1f, 0.9f, &o.before, &o.after,
                              &c[0], &c[1], &c[2], &c[3], reference);
        break;
    }
    // Read straight after the search, before any other search can replace the record.
    o.found = MP_AlignLastFound();
    return o;
}

// Built once on first use (function-local statics initialise once) and shared read-only by every
// test; searches get it as the const master.
const Image& Master()
{
    static const Image master = alignkit::TextureImage(kW, kH, kSeed);
    return master;
}

// The master's bitmap, built once and passed as the reference to all searches against the master.
const Bitmap& Reference()
{
    static const Bitmap ref = alignkit::ReferenceBitmap(Master(), kW, kH);
    return ref;
}

TEST_F(AlignGlobal, ShiftIsFoundAndApplied)
{
    // exposure(x + 5, y - 3) = reference(x, y)
    Image image = alignkit::TextureImage(kW, kH, kSeed, alignkit::Shifted(-5.0f, 3.0f));
    // The image is searched and, on success, moved in place, so the pixel loop below compares the
    // moved image with the master.
    const Outcome o = RunSearch(Search::Scroll, -1, nullptr, Master().data(), image.data(), Reference().data());
    ASSERT_EQ(o.code, MP_SUCCESS);
    EXPECT_EQ(o.found.dx, 5);
    EXPECT_EQ(o.found.dy, -3);
    EXPECT_GT(o.after, o.before);
    // The crop follows the shift: left -5 and right 256 - 5 = 251 for dx 5; top 3 and bottom 256 +
    // 3 = 259 for dy -3.
    EXPECT_EQ(o.crop[0], -5);
    EXPECT_EQ(o.crop[1], 3);
    EXPECT_EQ(o.crop[2], kW - 5);
    EXPECT_EQ(o.crop[3], kH + 3);
    // Away from the repeated edges (the last 5 columns, the first 3 rows) the image is the reference.
    for (int y = 3; y < kH; ++y)
        for (int x = 0; x < kW - 5; ++x)
            ASSERT_EQ(opkit::PixelAt(image, kW, x, y), opkit::PixelAt(Master(), kW, x, y)) << x << "," << y;
}

TEST_F(AlignGlobal, RotationIsFoundOnTheQuadraticLattice)
{
    // A 2-degree turn about the centre. 2 is not on the angle lattice, so the best the search can
    // report is a neighbouring lattice angle.
    Image image = alignkit::TextureImage(kW, kH, kSeed, alignkit::Rotated(2.0f, kW * 0.5f, kH * 0.5f));
    const Outcome o = RunSearch(Search::Rotate, -1, nullptr, Master().data(), image.data(), Reference().data());
    ASSERT_EQ(o.code, MP_SUCCESS);
    EXPECT_GT(o.after, o.before);
    // Preset 1: 10 steps to 5 degrees, so the lattice holds 1.8 (k = 6) and 2.45 (k = 7) next to 2.
    const float degrees = o.found.angle * 180.0f / kPi;
    EXPECT_TRUE(std::fabs(degrees - 1.8f) < 1e-4f || std::fabs(degrees - 2.45f) < 1e-4f) << degrees;
    EXPECT_GE(o.crop[0], 0);
    EXPECT_GE(o.crop[1], 0);
    EXPECT_LE(o.crop[2], kW);
    EXPECT_LE(o.crop[3], kH);
    EXPECT_LT(o.crop[0], o.crop[2]);
    EXPECT_LT(o.crop[1], o.crop[3]);
    EXPECT_GT(o.crop[0], 0);   // a turned image loses its corners
}

TEST_F(AlignGlobal, ZoomBelowAndAboveOne)
{
    {
        SCOPED_TRACE("content shrunk: the search zooms in by 1 / 1.04");
        // Worked numbers: 1 / 1.04 = 0.961538; the nearest coarse factor 0.96 is 0.0015 away,
        // beyond the 0.001 bound, so only a fine step can pass.
        Image image = alignkit::TextureImage(kW, kH, kSeed, alignkit::Zoomed(1.04f, kW * 0.5f, kH * 0.5f));
        const Outcome o = RunSearch(Search::Zoom, -1, nullptr, Master().data(), image.data(), Reference().data());
        ASSERT_EQ(o.code, MP_SUCCESS);
        EXPECT_GT(o.after, o.before);
        // The fine lattice (0.1 / 20 / 20 = 0.00025 apart at preset 1) is finer than a 256-pixel bitmap can
        // tell apart: four steps move the image's edge by 0.13 pixels. The coarse lattice alone would be
        // 0.0015 off (0.96).
        EXPECT_LE(std::fabs(o.found.zoom - 1.0f / 1.04f), 0.001f) << o.found.zoom;
        EXPECT_NE(o.found.zoom, 0.96f);
        for (int c : o.crop)
            EXPECT_EQ(c, kUnset);   // a factor below 1 leaves no border: no crop written
    }
    {
        SCOPED_TRACE("content grown: a factor above 1 and its crop");
        Image image = alignkit::TextureImage(kW, kH, kSeed, alignkit::Zoomed(1.0f / 1.04f, kW * 0.5f, kH * 0.5f));
        const Outcome o = RunSearch(Search::Zoom, -1, nullptr, Master().data(), image.data(), Reference().data());
        ASSERT_EQ(o.code, MP_SUCCESS);
        const float z = o.found.zoom, cx = o.found.cx, cy = o.found.cy;
        EXPECT_GT(z, 1.0f);
        EXPECT_LE(std::fabs(z - 1.04f), 0.0025f) << z;
        // The image corners mapped by the zoom about (cx, cy). With z = 1.04 and cx = 128, x00 =
        // 128 - 133.12 = -5.12, so crop left is 5, and xw0 = 261.12, so crop right is 256 - 5 =
        // 251.
        const float x00 = cx + z * (0 - cx), y00 = cy + z * (0 - cy);
        const float xw0 = cx + z * (kW - cx), y0h = cy + z * (kH - cy);
        EXPECT_EQ(o.crop[0], int(-x00));
        EXPECT_EQ(o.crop[1], int(-y00));
        EXPECT_EQ(o.crop[2], kW - int(xw0 - kW));
        EXPECT_EQ(o.crop[3], kH - int(y0h - kH));
        EXPECT_GT(o.crop[0], 0);
    }
}

TEST_F(AlignGlobal, ResultsThatLeaveTheImageAlone)
{
    struct Case {
        const char* what;
        Image image;
        std::vector<Search> searches;
        int code;
    };
    // Each case lists which searches it runs and the code all of them must return; uniform grey is
    // tried only with the shift.
    const Case cases[] = {
        {"equal to the reference: already aligned", Master(), {Search::Scroll, Search::Rotate, Search::Zoom}, -4},
        {"uniform grey: too little information for the shift", opkit::Uniform(kW, kH, {30000, 30000, 30000}),
         {Search::Scroll}, -3},
        {"uniform black: too little information", opkit::Uniform(kW, kH, {0, 0, 0}),
         {Search::Scroll, Search::Rotate, Search::Zoom}, -3},
        {"an unrelated texture: no improvement", alignkit::TextureImage(kW, kH, 777u),
         {Search::Scroll, Search::Rotate, Search::Zoom}, -5},
    };
    for (const Case& c : cases)
        for (Search s : c.searches) {
            SCOPED_TRACE(std::string(c.what) + ", " + NameOf(s));
            // A fresh copy for every search, so the check that the image stayed unchanged tests
            // this search alone.
            Image image = c.image;
            const Outcome o = RunSearch(s, -1, nullptr, Master().data(), image.data(), Reference().data());
            EXPECT_EQ(o.code, c.code);
            EXPECT_EQ(image, c.image);
            if (c.code == -4) {
                // -4 means the image already matches, so the starting score must be exactly 1.
                EXPECT_EQ(o.before, 1.0f);
            }
            if (c.code == -5) {
                // -5 still reports a real starting score: positive but below 0.9 for an unrelated
                // texture.
                EXPECT_GT(o.before, 0.0f);
                EXPECT_LT(o.before, 0.9f);
            }
        }
}

// The search's line: name, before, after, time.
struct LogLine {
    // The -1 defaults stay in place for a line that does not match the format.
    std::string name;
    float before = -1, after = -1, ms = -1;
};

// Splits the capture at each CRLF. Output ending in CRLF yields no empty last entry, because the
// position then reaches the end of the text.
std::vector<LogLine> ParseLog(const std::string& out)
{
    std::vector<LogLine> lines;
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t end = out.find("\r\n", at);
        const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Skips the two characters of CRLF. A piece with no CRLF after it ends the loop.
        at = end == std::string::npos ? out.size() : end + 2;
        LogLine l;
        char name[16] = {};
        char tail[8] = {};
        // The scanset keeps trailing blanks in the name (for example "Scroll "), and %f skips
        // leading blanks before each number. A result of at least 4 means the three numbers were
        // read; the tail after "ms" may be missing.
        if (std::sscanf(line.c_str(), "Align%11[A-Za-z ]%f -> %f | Time:%f ms%7s", name, &l.before, &l.after, &l.ms,
                        tail) >= 4)
            l.name = std::string("Align") + name;
        else
            l.name = line;
        lines.push_back(l);
    }
    return lines;
}

TEST_F(AlignGlobal, LogLines)
{
    struct Case {
        Search search;
        const char* prefix;   // the name with its blanks, as printed
    };
    // All three prefixes are 12 characters wide, blanks included.
    const Case cases[] = {{Search::Scroll, "AlignScroll "}, {Search::Rotate, "AlignRotate "}, {Search::Zoom, "AlignZoom   "}};
    const Image unrelated = alignkit::TextureImage(kW, kH, 777u);
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.search));
        Image image = unrelated;
        MP_UI_SetLogOutput(1);
        testing::internal::CaptureStdout();
        const Outcome o = RunSearch(c.search, -1, nullptr, Master().data(), image.data(), Reference().data());
        // Null image, null master and null reference are run inside the same capture, so the line
        // count below also covers them.
        const Outcome nullImage = RunSearch(c.search, -1, nullptr, Master().data(), nullptr, Reference().data());
        const Outcome nullMaster = RunSearch(c.search, -1, nullptr, nullptr, image.data(), Reference().data());
        const Outcome nullRef = RunSearch(c.search, -1, nullptr, Master().data(), image.data(), nullptr);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(o.code, -5);
        EXPECT_EQ(nullImage.code, MP_ZEROPOINTER);
        EXPECT_EQ(nullMaster.code, MP_ZEROPOINTER);
        EXPECT_EQ(nullRef.code, MP_OUTOFMEMORY);
        // One line for the search, none for the null images, one for the null reference.
        EXPECT_EQ(out.rfind(c.prefix, 0), 0u) << out;
        const std::vector<LogLine> lines = ParseLog(out);
        // Two lines: the search's own and the one for the null reference. The null image and null
        // master calls print nothing.
        ASSERT_EQ(lines.size(), 2u) << out;
        EXPECT_NEAR(lines[0].before, o.before, 1e-6);   // printed with six decimals
        EXPECT_NEAR(lines[0].after, o.after, 1e-6);
        EXPECT_GE(lines[0].ms, 0.0f);
        EXPECT_EQ(lines[1].name, lines[0].name);
        // A blank follows "ms" before CRLF.
        EXPECT_NE(out.find(" ms \r\n"), std::string::npos);

        MP_UI_SetLogOutput(0);
        testing::internal::CaptureStdout();
        RunSearch(c.search, -1, nullptr, Master().data(), image.data(), Reference().data());
        // With log output off, the same search prints nothing.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}

TEST_F(AlignGlobal, CandidateLattices)
{
    // Coarse angle steps: 8^(1/3) + 0.5 = 2.5 and 10^(1/3) + 0.5 = 2.65 truncate to 2, 25^(1/3) + 0.5 to 3.
    EXPECT_EQ(MP_AlignRotateCoarseStep(8), 2);
    EXPECT_EQ(MP_AlignRotateCoarseStep(10), 2);
    EXPECT_EQ(MP_AlignRotateCoarseStep(25), 3);
    EXPECT_EQ(MP_AlignRotateCoarseStep(1), 1);
    // Quadratic angles: index 6 of 10 at 5 degrees is 0.36 x 5 = 1.8 degrees, index 7 is 2.45.
    struct Angle {
        int d, k, steps;
        float maxAngle, degrees;
    };
    // d gives the sign. The last case is the smallest step: 1² / 25² × 8 = 0.0128 degrees.
    for (const Angle& a : {Angle{1, 6, 10, 5.0f, 1.8f}, Angle{-1, 7, 10, 5.0f, -2.45f}, Angle{1, 10, 10, 5.0f, 5.0f},
                           Angle{1, 1, 25, 8.0f, 0.0128f}}) {
        const float rad = MP_AlignRotateAngle(a.d, a.k, a.steps, a.maxAngle);
        EXPECT_NEAR(rad, a.degrees / 180.0 * 3.14159265358979, 1e-6) << a.k;
    }
    // Offsets grow outward from 0, alternating negative and positive.
    const int offsets[] = {0, -1, 1, -2, 2, -3, 3};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(MP_AlignOffsetAt(k), offsets[k]) << k;
    // Zoom factors at preset 1 (10 %, 20 steps): 1 - m 0.005, fine 0.00025 apart.
    EXPECT_FLOAT_EQ(MP_AlignZoomFactor(-1, 0.1f, 20), 1.005f);
    EXPECT_FLOAT_EQ(MP_AlignZoomFactor(8, 0.1f, 20), 0.96f);
    // Fine step j moves the base by -j × 0.00025: 0.96 + 6 × 0.00025 = 0.9615, and 1 - 0.00025 =
    // 0.99975.
    EXPECT_FLOAT_EQ(MP_AlignZoomFineFactor(0.96f, -6, 0.1f, 20), 0.9615f);
    EXPECT_FLOAT_EQ(MP_AlignZoomFineFactor(1.0f, 1, 0.1f, 20), 0.99975f);
}

TEST_F(AlignGlobal, ZoomDirectionPrediction)
{
    MP_align_zoom_predict_direction = 1;
    const int s = MP_align_zoom_steps;
    const int centres = (2 * MP_align_zoom_centersteps + 1) * (2 * MP_align_zoom_centersteps + 1);
    // What is left after taking away 1 + 4 + 2(s - 1) comparisons. It equals centres × s when one
    // side is searched and centres × 2s when both sides are.
    auto coarse = [&](const Outcome& o) { return o.found.comparisons - 1 - 4 - 2 * (s - 1); };
    {
        SCOPED_TRACE("a clear preference for factors below 1: only that side");
        Image image = alignkit::TextureImage(kW, kH, kSeed, alignkit::Zoomed(1.04f, kW * 0.5f, kH * 0.5f));
        const Outcome o = RunSearch(Search::Zoom, -1, nullptr, Master().data(), image.data(), Reference().data());
        EXPECT_EQ(o.code, MP_SUCCESS);
        EXPECT_EQ(o.found.zoomDirection, 1);
        EXPECT_EQ(coarse(o), long(centres) * s);
        EXPECT_LT(o.found.zoom, 1.0f);
    }
    {
        SCOPED_TRACE("equal scores on both sides: both sides");
        // A uniform exposure against its own bitmap: every zoom agrees everywhere.
        Image image = opkit::Uniform(kW, kH, {30000, 30000, 30000});
        const Bitmap own = alignkit::ReferenceBitmap(image, kW, kH);
        // A share of equal samples is at most 1, so a threshold of 1.5 is never reached.
        MP_def_pic_percentil_for_equal = 1.5f;   // never "already aligned"
        const Outcome o = RunSearch(Search::Zoom, -1, nullptr, image.data(), image.data(), own.data());
        EXPECT_EQ(o.code, -5);
        EXPECT_EQ(o.found.zoomDirection, 0);
        EXPECT_EQ(coarse(o), long(centres) * 2 * s);
    }
}

// The zoomed comparison by hand: sampled positions stepped from the source rectangle's corner, equal over
// the samples inside.
float ZoomedOracle(const Bitmap& ref, const Bitmap& bmp, int w, int h, float z, float cx, float cy)
{
    // Corners of the rectangle the output maps to, scaled by z about (cx, cy).
    const float x00 = cx + z * (0 - cx), xw0 = cx + z * (w - cx), y00 = cy + z * (0 - cy), y0h = cy + z * (h - cy);
    // Samples every w / MP_align_zoom_abtastrate columns and rows, at least every pixel.
    const int sx = std::max(1, w / MP_align_zoom_abtastrate), sy = std::max(1, h / MP_align_zoom_abtastrate);
    // Source step per sample, so walking sx output columns moves stepX source columns.
    const float stepX = (xw0 - x00) * sx / w, stepY = (y0h - y00) * sy / h;
    long equal = 0, inside = 0;
    float fy = y00;
    for (int y = 0; y < h; y += sy, fy += stepY) {
        float fx = x00;
        for (int x = 0; x < w; x += sx, fx += stepX) {
            // The bound is -1, not 0: int() truncates toward zero, so a position such as -0.5
            // still reads column 0.
            if (fx <= -1.0f || fx >= w || fy <= -1.0f || fy >= h)
                continue;
            ++inside;
            equal += bmp[std::size_t(int(fy)) * w + int(fx)] == ref[std::size_t(y) * w + x];
        }
    }
    // With no sample inside, 0 is returned rather than 0/0.
    return inside ? float(equal) / float(inside) : 0.0f;
}

TEST_F(AlignGlobal, ZoomedComparisonTableAndDirectForms)
{
    struct Case {
        const char* what;
        int w, h;
        float z;
    };
    const Case cases[] = {
        {"table form, factor below 1", 300, 8, 0.9f},
        {"table form, factor above 1", 300, 8, 1.2f},
        {"direct form from a width of 30000", 30000, 8, 0.9f},
        {"direct form, factor above 1", 30000, 8, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap ref(std::size_t(c.w) * c.h), bmp(ref.size());
        for (std::size_t i = 0; i < ref.size(); ++i) {
            // Two periodic patterns that agree at some positions and differ at others, so the
            // share is strictly between the extremes.
            ref[i] = static_cast<unsigned char>((i * 7 / 5) % 4);
            bmp[i] = static_cast<unsigned char>((i * 3 / 2) % 4);
        }
        // Filled with -77 to show whether the comparison writes its column table. At width 300 it
        // does; from 30000 it leaves the buffer alone.
        std::vector<int> columns(std::size_t(c.w), -77);
        const float got = MP_CompareMTBZoomed(columns.data(), ref.data(), bmp.data(), c.w, c.h, c.z, c.w * 0.5f,
                                              c.h * 0.5f, 0.0f);
        // Both forms must match the oracle within gtest's four-ulp float tolerance.
        EXPECT_FLOAT_EQ(got, ZoomedOracle(ref, bmp, c.w, c.h, c.z, c.w * 0.5f, c.h * 0.5f));
        EXPECT_GT(got, 0.0f);
        if (c.w >= 30000)
            EXPECT_EQ(columns, std::vector<int>(std::size_t(c.w), -77));   // no column table
        else
            EXPECT_NE(columns[0], -77);
    }
}

TEST_F(AlignGlobal, ComparisonsWithNoSampleInsideAreZero)
{
    // All-ones bitmaps, so any sample inside counts as equal.
    Bitmap ref(64 * 48, 1), bmp(64 * 48, 1);
    Bitmap wide(std::size_t(30000) * 4, 1), wide2(wide.size(), 1);
    std::vector<int> columns(30000);
    // A centre far outside: the transformed rectangle misses the bitmap.
    const float zoomed = MP_CompareMTBZoomed(columns.data(), ref.data(), bmp.data(), 64, 48, 3.0f, -1000.0f, 24.0f, 0.0f);
    const float direct = MP_CompareMTBZoomed(columns.data(), wide.data(), wide2.data(), 30000, 4, 3.0f, -100000.0f, 2.0f,
                                             0.0f);
    const float full = MP_CompareMTBRotatedFull(-1, ref.data(), bmp.data(), 64, 48, kPi, -10000.0f, 24.0f);
    for (float v : {zoomed, direct, full}) {
        EXPECT_FALSE(std::isnan(v));
        EXPECT_EQ(v, 0.0f);
    }
    // The early-stop form counts samples outside as unequal: 0 as well.
    EXPECT_EQ(MP_CompareMTBRotatedSkip(ref.data(), bmp.data(), 64, 48, kPi, -10000.0f, 24.0f, 0.0f), 0.0f);
    // At the identity all agree.
    EXPECT_EQ(MP_CompareMTBRotatedFull(-1, ref.data(), bmp.data(), 64, 48, 0.0f, 32.0f, 24.0f), 1.0f);
    EXPECT_EQ(MP_CompareMTBRotatedSkip(ref.data(), bmp.data(), 64, 48, 0.0f, 32.0f, 24.0f, 0.5f), 1.0f);
}

TEST_F(AlignGlobal, WorkBlockAndRefusedAllocations)
{
    const Image shifted = alignkit::TextureImage(kW, kH, kSeed, alignkit::Shifted(-4.0f, -2.0f));
    for (Search s : {Search::Scroll, Search::Rotate, Search::Zoom}) {
        SCOPED_TRACE(NameOf(s));
        Image own = shifted, given = shifted;
        // The 0x5A fill makes the result independent of a zeroed block: the block run must equal
        // the run with the search's own buffers.
        std::vector<unsigned char> block(std::size_t(8) * kW * kH, 0x5A);
        const Outcome a = RunSearch(s, -1, nullptr, Master().data(), own.data(), Reference().data());
        const Outcome b = RunSearch(s, -1, block.data(), Master().data(), given.data(), Reference().data());
        EXPECT_EQ(a.code, b.code);
        EXPECT_EQ(a.before, b.before);
        EXPECT_EQ(a.after, b.after);
        EXPECT_EQ(own, given);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(a.crop[k], b.crop[k]);

        // Each of the first allocations refused in turn: -1 and the image untouched.
        for (int first = 0; first < 2; ++first) {
            SCOPED_TRACE(first);
            Image refused = shifted;
            // Switched off right after the call, so later searches in the loop allocate normally.
            MP_TestFailAllocations(1, first);
            const Outcome r = RunSearch(s, -1, nullptr, Master().data(), refused.data(), Reference().data());
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(r.code, MP_OUTOFMEMORY);
            EXPECT_EQ(refused, shifted);
        }
    }
}

TEST_F(AlignGlobal, ShiftRadiusFromADamagedFileIsClamped)
{
    // A radius above 1 would widen the search past the preset's (and with it the time); it counts as 1.
    const Image unrelated = alignkit::TextureImage(kW, kH, 777u);
    // The unrelated texture keeps the code at -5 for every radius, so only the count of
    // comparisons varies.
    auto comparisons = [&](float radius) {
        Image image = unrelated;
        float before = 0, after = 0;
        int l, t, r, b;
        EXPECT_EQ(MP_AlignScroll(-1, nullptr, Master().data(), image.data(), kW, kH, 0.5f, radius, &before, &after, &l,
                                 &t, &r, &b, Reference().data()),
                  -5);
        return MP_AlignLastFound().comparisons;
    };
    const long one = comparisons(1.0f);
    EXPECT_GT(one, 1);
    EXPECT_EQ(comparisons(40.0f), one);
    EXPECT_EQ(comparisons(-3.0f), 1);   // radius 0: only (0, 0)
    EXPECT_EQ(comparisons(std::numeric_limits<float>::quiet_NaN()), 1);
}

TEST_F(AlignGlobal, EmptySizeHoldsNoInformation)
{
    // Non-empty vectors give non-null data pointers, so the result comes from the zero size and
    // not from a null check.
    Image image(3, 0);
    const Bitmap ref(1, 0);
    for (Search s : {Search::Scroll, Search::Rotate, Search::Zoom}) {
        SCOPED_TRACE(NameOf(s));
        EXPECT_EQ(RunSearch(s, -1, nullptr, image.data(), image.data(), ref.data(), 1, 0, 16).code, -3);
        EXPECT_EQ(RunSearch(s, -1, nullptr, image.data(), image.data(), ref.data(), 1, 16, 0).code, -3);
    }
}

TEST_F(AlignGlobal, TwoGroupsAtOnceEqualOneAfterTheOther)
{
    const Image first = alignkit::TextureImage(kW, kH, kSeed, alignkit::Shifted(-5.0f, 3.0f));
    const Image second = alignkit::TextureImage(kW, kH, kSeed, alignkit::Rotated(2.0f, kW * 0.5f, kH * 0.5f));
    // Separate copies for the runs one after the other and the concurrent runs, so the final
    // images can be compared.
    Image a1 = first, a2 = second, b1 = first, b2 = second;
    const Outcome s1 = RunSearch(Search::Scroll, -1, nullptr, Master().data(), a1.data(), Reference().data());
    const Outcome s2 = RunSearch(Search::Rotate, -1, nullptr, Master().data(), a2.data(), Reference().data());
    Outcome p1, p2;
    // Groups 1 and 2 run at the same time on two threads; every result must equal the sequential
    // run exactly.
    std::thread t1([&] { p1 = RunSearch(Search::Scroll, 1, nullptr, Master().data(), b1.data(), Reference().data()); });
    std::thread t2([&] { p2 = RunSearch(Search::Rotate, 2, nullptr, Master().data(), b2.data(), Reference().data()); });
    t1.join();
    t2.join();
    EXPECT_EQ(s1.code, MP_SUCCESS);
    EXPECT_EQ(s2.code, MP_SUCCESS);
    EXPECT_EQ(p1.code, s1.code);
    EXPECT_EQ(p2.code, s2.code);
    EXPECT_EQ(p1.after, s1.after);
    EXPECT_EQ(p2.after, s2.after);
    EXPECT_EQ(p2.found.angle, s2.found.angle);
    EXPECT_EQ(b1, a1);
    EXPECT_EQ(b2, a2);
}

TEST_F(AlignGlobal, CancelLeavesTheImageInAGroupButNotOnTheCallingThread)
{
    const Image shifted = alignkit::TextureImage(kW, kH, kSeed, alignkit::Shifted(-5.0f, 3.0f));
    // The abort flag stops the grouped search with -5 and the image unchanged. The group -1 call
    // on this thread still succeeds and moves the image.
    MP_UI_SetAbort(1);
    Image grouped = shifted;
    const Outcome g = RunSearch(Search::Scroll, 1, nullptr, Master().data(), grouped.data(), Reference().data());
    EXPECT_EQ(g.code, -5);
    EXPECT_EQ(grouped, shifted);

    Image direct = shifted;
    MP_UI_SetLogOutput(1);
    testing::internal::CaptureStdout();
    const Outcome d = RunSearch(Search::Scroll, -1, nullptr, Master().data(), direct.data(), Reference().data());
    const std::string out = testing::internal::GetCapturedStdout();
    // Both switches go off before any assertion, since the ASSERT_EQ below returns early on
    // failure.
    MP_UI_SetLogOutput(0);
    MP_UI_SetAbort(0);
    EXPECT_EQ(d.code, MP_SUCCESS);
    EXPECT_NE(direct, shifted);
    const std::vector<LogLine> lines = ParseLog(out);
    ASSERT_EQ(lines.size(), 1u) << out;   // the search's own line, no runner line
    EXPECT_EQ(lines[0].name, "AlignScroll ");
}

} // namespace
