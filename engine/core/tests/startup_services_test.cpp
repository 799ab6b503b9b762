// The services init calls in other subsystems: colour wheel colour, alignment settings and zoom table,
// the colour module's HSV table and the mask-creation buffer's release.
#include "engine_test_support.h"

#include "align_settings.h"
#include "cm_hsv_table.h"
#include "colour_wheel.h"
#include "mask_create_buffer.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Puts back the log flag, the MTB size, the quality preset and the zoom table init left.
class StartupServices : public testing::Test {
protected:
    // Engine init runs before the getters are read, so the saved log flag and MTB size are the
    // values left by init, not the members' defaults.
    void SetUp() override
    {
        EnsureEngineInitialised();
        m_log = MP_UI_GetLogOutput();
        m_mtb = MP_UI_GetAlignMTBSize();
    }
    // The log flag is cleared first so that the restoring setters print nothing. It goes back to
    // its saved value only at the end, after the other calls have run silent.
    void TearDown() override
    {
        MP_UI_SetLogOutput(0);
        MP_UI_SetAlignMTBSize(m_mtb);
        MP_UI_SetAlignQuality(1);
        MP_UI_CalcZoomTable(1);
        MP_UI_SetLogOutput(m_log);
    }
    // These defaults are overwritten in SetUp before any test body reads them.
    int m_log = 1;
    int m_mtb = 4;
};

// Runs a one-int setter between gtest's stdout capture start and collect, and returns exactly what
// it printed. Capture has to be started before the call and collected after it.
std::string Captured(void (*call)(int), int value)
{
    testing::internal::CaptureStdout();
    call(value);
    return testing::internal::GetCapturedStdout();
}

}  // namespace

// Coordinates are in the unit square with the centre at (0.5, 0.5), so y 0 lies on the rim. The
// cases show white at the centre, black on the rim, and a half-bright colour half way out whose
// hue turns with the direction. Non-finite input and points off the disc give black.
TEST(ColourWheel, ColourAtPositions)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { const char* what; float x, y, r, g, b; };
    const Case cases[] = {
        {"centre: white", 0.5f, 0.5f, 1.0f, 1.0f, 1.0f},
        {"top of the rim: black", 0.5f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"half way up: hue 0", 0.5f, 0.25f, 0.5f, 0.25f, 0.25f},
        {"half way right: hue 90", 0.75f, 0.5f, 0.375f, 0.5f, 0.25f},
        {"half way down: hue 180", 0.5f, 0.75f, 0.25f, 0.5f, 0.5f},
        {"half way left: hue 270", 0.25f, 0.5f, 0.375f, 0.25f, 0.5f},
        {"corner: outside the disc", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"NaN x: black", nan, 0.5f, 0.0f, 0.0f, 0.0f},
        {"infinite y: black", 0.5f, std::numeric_limits<float>::infinity(), 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The outputs start at -1, which no expected value equals, so a channel the call leaves
        // unwritten fails its check.
        float r = -1, g = -1, b = -1;
        MP_UI_ColorWheelColor(c.x, c.y, &r, &g, &b);
        EXPECT_FLOAT_EQ(r, c.r);
        EXPECT_FLOAT_EQ(g, c.g);
        EXPECT_FLOAT_EQ(b, c.b);
    }
}

// Sizes 2 and 6 are kept, while 3, 0 and -2 are stored as 4. The printed line shows the stored
// size, not the requested one: asking for 3 prints 4.
TEST_F(StartupServices, AlignMtbSizeAndItsLine)
{
    struct Case { int size, log, stored; const char* printed; };
    const Case cases[] = {
        {3, 1, 4, "MP_UI_SetAlignMTBSize: 4\r\n"},
        {6, 1, 6, "MP_UI_SetAlignMTBSize: 6\r\n"},
        {2, 1, 2, "MP_UI_SetAlignMTBSize: 2\r\n"},
        {0, 2, 4, "MP_UI_SetAlignMTBSize: 4\r\n"},   // any non-zero flag prints
        {6, 0, 6, ""},
        {-2, 0, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << ", log " << c.log);
        // The log flag is set per case, before capture starts, so only the setter's own line is
        // captured.
        MP_UI_SetLogOutput(c.log);
        EXPECT_EQ(Captured(MP_UI_SetAlignMTBSize, c.size), c.printed);
        EXPECT_EQ(MP_UI_GetAlignMTBSize(), c.stored);
    }
}

TEST_F(StartupServices, AlignQualityPresets)
{
    // Both out-of-range presets, 7 and -1, fall back to preset 1. Preset 4 is set silently first
    // so that the preset-1 values checked below must have been written by this call.
    for (int quality : {7, -1}) {
        SCOPED_TRACE(quality);
        MP_UI_SetLogOutput(0);
        MP_UI_SetAlignQuality(4);
        MP_UI_SetLogOutput(1);
        const std::string out = Captured(MP_UI_SetAlignQuality, quality);
        EXPECT_NE(out.find("Align Quality: 1\r\n"), std::string::npos) << out;
        EXPECT_EQ(MP_align_scroll_radius, 0.1f);
        EXPECT_EQ(MP_align_zoom_steps, 20);
        EXPECT_EQ(MP_align_search_stopcount, 30);
    }

    MP_UI_SetLogOutput(0);
    // MTB size 6 is set before any preset, so the later checks show that neither quality 4 nor
    // quality 0 resets it.
    MP_UI_SetAlignMTBSize(6);
    EXPECT_EQ(Captured(MP_UI_SetAlignQuality, 4), "");   // nothing without the log flag
    EXPECT_EQ(MP_align_scroll_radius, 0.3f);
    EXPECT_EQ(MP_align_zoom_steps, 60);
    EXPECT_EQ(MP_align_rotate_anglesteps, 25);
    EXPECT_EQ(MP_align_search_stopcount, 120);
    EXPECT_EQ(MP_align_max_passes, 7);
    EXPECT_EQ(MP_align_zoom_abtastrate, 200);
    EXPECT_EQ(MP_align_rotate_centersteps, 7);
    EXPECT_EQ(MP_UI_GetAlignMTBSize(), 6);   // not a search setting

    // Preset 0 sets the horizontal stop count to the int maximum, 2147483647, and allows 4 passes
    // against preset 4's 7.
    MP_UI_SetAlignQuality(0);
    EXPECT_EQ(MP_align_scroll_vstopcount, 20);
    EXPECT_EQ(MP_align_scroll_hstopcount, 2147483647);
    EXPECT_EQ(MP_align_zoom_percent, 0.08f);
    EXPECT_EQ(MP_align_rotate_maxangle, 4.0f);
    EXPECT_EQ(MP_align_max_passes, 4);
    EXPECT_EQ(MP_align_pass_min_improvement, 0.002f);
    EXPECT_EQ(MP_UI_GetAlignMTBSize(), 6);

    // Preset 3 lies between presets 0 and 4 in its stop count: 90, against 30 for preset 1 and 120
    // for preset 4.
    MP_UI_SetAlignQuality(3);
    EXPECT_EQ(MP_align_scroll_vstopcount, 50);
    EXPECT_EQ(MP_align_zoom_centersteps, 5);
    EXPECT_EQ(MP_align_rotate_maxangle, 7.0f);
    EXPECT_EQ(MP_align_search_stopcount, 90);
}

TEST_F(StartupServices, AlignQualityPrintoutOfPreset1)
{
    // The MTB size is set while logging is off, so its own line is not captured. The printout then
    // reads 4 for MP_align_mtb_size.
    MP_UI_SetLogOutput(0);
    MP_UI_SetAlignMTBSize(4);
    MP_UI_SetLogOutput(1);
    const std::string expected =
        "----------------------------------------- \r\n"
        "Align Quality: 1\r\n"
        "----------------------------------------- \r\n"
        "MP_align_mtb_size              : 4\r\n"
        "MP_align_skip_on_no_change     : 1\r\n"
        "MP_align_use_self_congruence   : 0\r\n"
        "MP_align_pass_reduce           : 0\r\n"
        "\r\n"
        "MP_def_pic_min_equality        : 0.500000\r\n"
        "MP_align_minimum_improvement   : 0.001000\r\n"
        "MP_def_pic_percentil_for_equal : 0.990000\r\n"
        "\r\n"
        "MP_align_zoom_predict_direction: 0\r\n"
        "\r\n"
        "MP_align_scroll_radius         : 0.100000\r\n"
        "MP_align_scroll_abtastrate     : 37\r\n"
        "\r\n"
        "MP_align_zoom_percent          : 0.100000\r\n"
        "MP_align_zoom_steps            : 20\r\n"
        "MP_align_zoom_centersteps      : 3\r\n"
        "MP_align_zoom_abtastrate       : 100\r\n"
        "MP_align_zoom_centerspan       : 1.000000\r\n"
        "\r\n"
        "MP_align_rotate_maxangle       : 5.000000\r\n"
        "MP_align_rotate_anglesteps     : 10\r\n"
        "MP_align_rotate_centersteps    : 2\r\n"
        "MP_align_rotate_abtastrate     : 100\r\n"
        "MP_align_rotate_centerspan     : 1.000000\r\n"
        "MP_align_rotate_singleskip     : 1\r\n"
        "----------------------------------------- \r\n";
    // Floats are printed with six decimals and every line ends in "\r\n", so the comparison is
    // byte for byte.
    EXPECT_EQ(Captured(MP_UI_SetAlignQuality, 1), expected);
    // Init printed the same block.
    EXPECT_NE(EngineInitOutput().find(expected), std::string::npos);
}

// Kind 1 is loaded first with logging off, so the linear entries are checked against a known fill.
// For example, entry 64 is 64/255 × 16384 = 4112.06, which truncates to 4112.
TEST_F(StartupServices, ZoomTableKinds)
{
    MP_UI_SetLogOutput(0);
    MP_UI_CalcZoomTable(1);
    struct Entry { int index, value; };
    // i/255 as a float times 16384, truncated.
    for (Entry e : {Entry{0, 0}, Entry{64, 4112}, Entry{127, 8159}, Entry{128, 8224}, Entry{192, 12336},
                    Entry{255, 16384}}) {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(MP_ZoomTable[e.index], e.value);
    }

    // Entries 64 and 192 from the curves evaluated in double (each lies well away from an integer).
    struct Curve { int kind, at64, at192; };
    // Kinds 2 to 6 share the end points 0 and 16384 and cross 8192 between entries 127 and 128.
    // They differ only in how steeply they bend: at entry 64, kind 6 gives 429 and kind 3 gives
    // 1697.
    const Curve curves[] = {{2, 2410, 14018}, {3, 1697, 14720}, {4, 2417, 14037}, {5, 859, 15555}, {6, 429, 15970}};
    for (const Curve& c : curves) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        MP_UI_CalcZoomTable(c.kind);
        EXPECT_EQ(MP_ZoomTable[0], 0);
        EXPECT_EQ(MP_ZoomTable[255], 16384);
        EXPECT_LT(MP_ZoomTable[127], 8192);
        EXPECT_GT(MP_ZoomTable[128], 8192);
        EXPECT_EQ(MP_ZoomTable[64], c.at64);
        EXPECT_EQ(MP_ZoomTable[192], c.at192);
        int falls = 0;
        // This counts each place where an entry is smaller than the one before; a non-decreasing
        // table gives 0.
        for (int i = 1; i < 256; ++i) falls += MP_ZoomTable[i] < MP_ZoomTable[i - 1];
        EXPECT_EQ(falls, 0);
    }

    for (int kind : {0, 7}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        // The table is filled with kind 1 before each unknown kind, so the all-zero result shows
        // the table was cleared rather than left untouched.
        MP_UI_CalcZoomTable(1);
        MP_UI_CalcZoomTable(kind);
        int nonZero = 0;
        for (int v : MP_ZoomTable) nonZero += v != 0;
        EXPECT_EQ(nonZero, 0);
    }

    MP_UI_SetLogOutput(1);
    // Even the unknown kind 9 gets its log line, so the message is printed before the kind is
    // checked.
    EXPECT_EQ(Captured(MP_UI_CalcZoomTable, 3), "MP_UI_CalcZoomTable: 3\r\n");
    EXPECT_EQ(Captured(MP_UI_CalcZoomTable, 9), "MP_UI_CalcZoomTable: 9\r\n");
    MP_UI_SetLogOutput(0);
    // With the log flag at 0, the zoom-table call prints nothing.
    EXPECT_EQ(Captured(MP_UI_CalcZoomTable, 1), "");
}

TEST_F(StartupServices, HsvTableCells)
{
    // The cases read i as red, j as green and k as blue, each from 0 to 127, mapped to 0..65535.
    // For example, 64 gives a value of 64 × 65535 / 127 = 33025.5, truncated to 33025.
    struct Case { int i, j, k; unsigned short h, s, v; };
    const Case cases[] = {
        {127, 0, 0, 0, 65535, 65535},
        {0, 127, 0, 21845, 65535, 65535},
        {0, 0, 127, 43689, 65535, 65535},   // the float -1/3 puts blue at 0.6666666, not 2/3
        {64, 64, 64, 0, 0, 33025},
        {0, 0, 0, 0, 0, 0},
        {127, 127, 127, 0, 0, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.i << ", " << c.j << ", " << c.k << ")");
        // Cells are three unsigned shorts (h, s, v) laid out red-major, with strides of 16384 and
        // 128 cells.
        const unsigned short* cell = MP_CM_HSVTable + 3 * (c.i * 16384 + c.j * 128 + c.k);
        EXPECT_EQ(cell[0], c.h);
        EXPECT_EQ(cell[1], c.s);
        EXPECT_EQ(cell[2], c.v);
    }
}

// Each case installs a fresh 8 × 4 three-channel buffer from MP_Calloc. Release must leave the
// state at data null, width 0 and height -1 whatever the log flag is.
TEST_F(StartupServices, ReleaseCreateMaskBuffer)
{
    struct Case { int log; const char* printed; };
    const Case cases[] = {
        {1, "MP ---> MP_UI_ReleaseCreateMaskBuffer \r\n"},
        {0, ""},
        {2, ""},   // only exactly 1 prints this line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        MP_SetCreateMaskBuffer(static_cast<unsigned short*>(MP_Calloc(8 * 4 * 3, sizeof(unsigned short))), 8, 4, 1);
        // This assert stops the case if the set did not take, since the release checks would then
        // pass without proving anything.
        ASSERT_NE(MP_GetCreateMaskBufferState().data, nullptr);
        MP_UI_SetLogOutput(c.log);
        testing::internal::CaptureStdout();
        MP_UI_ReleaseCreateMaskBuffer();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(MP_GetCreateMaskBufferState().data, nullptr);
        EXPECT_EQ(MP_GetCreateMaskBufferState().width, 0);
        EXPECT_EQ(MP_GetCreateMaskBufferState().height, -1);
    }
}

// Positions are checked to the float tolerance of EXPECT_FLOAT_EQ, with the colour printed on
// failure.
TEST(ColourWheelPosition, NearestPositionOfKnownColours)
{
    struct Case { float r, g, b, x, y; };
    const Case cases[] = {
        {0.5f, 0.25f, 0.25f, 0.5f, 0.25f},   // half-saturated red straight above the centre
        {1.0f, 1.0f, 1.0f, 0.5f, 0.5f},      // white in the centre
    };
    for (const Case& c : cases) {
        // The outputs start at -1, off the wheel, so a position left unwritten fails.
        float x = -1.0f, y = -1.0f;
        MP_UI_FindColorWheelPosition(c.r, c.g, c.b, &x, &y);
        EXPECT_FLOAT_EQ(x, c.x) << c.r << " " << c.g << " " << c.b;
        EXPECT_FLOAT_EQ(y, c.y) << c.r << " " << c.g << " " << c.b;
    }
}

TEST(ColourWheelPosition, FinePassFindsPositionsOffTheCoarseGrid)
{
    // (130, 70) is no multiple of 4: only the fine pass can reach it, and its colour must come back exactly.
    float r = 0, g = 0, b = 0;
    // 130/256 and 70/256 are exact in float, so the colour is that of the grid point itself.
    MP_UI_ColorWheelColor(130.0f / 256.0f, 70.0f / 256.0f, &r, &g, &b);
    float x = 0, y = 0;
    MP_UI_FindColorWheelPosition(r, g, b, &x, &y);
    float fr = 0, fg = 0, fb = 0;
    MP_UI_ColorWheelColor(x, y, &fr, &fg, &fb);
    EXPECT_FLOAT_EQ(fr, r);
    EXPECT_FLOAT_EQ(fg, g);
    EXPECT_FLOAT_EQ(fb, b);
    // In units of 1/256, x % 4 + y % 4 is 0 only when both coordinates lie on the coarse grid; 130
    // % 4 is 2.
    EXPECT_NE(static_cast<int>(x * 256.0f) % 4 + static_cast<int>(y * 256.0f) % 4, 0);
    // Null pointers are skipped.
    MP_UI_FindColorWheelPosition(r, g, b, nullptr, nullptr);
}
