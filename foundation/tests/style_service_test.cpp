// The style service: marker values for the preset and custom styles, the engine colours handed over with
// every resolution, the colour formatters, the stylecode.ini readers and the menu style.
#include "style/style_service.h"

#include "mp_state.h"

#include <QByteArray>
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

// Mirrors the four settings the service reads from its style file; the defaults are style 2, no
// custom colour, square corners and font mode 1.
struct StyleSettings
{
    int code = 2;
    int color = 0;
    bool border = false;
    int fontSize = 1;
};

// Overwrites the public settings fields directly, bypassing the style file, so each case controls
// exactly what the resolver sees.
CStyleService ServiceWith(const StyleSettings& s)
{
    CStyleService service;
    service.m_iStyleCode = s.code;
    service.m_iStyleColor = s.color;
    service.m_bStyleBorder = s.border;
    service.m_iStyleFontSize = s.fontSize;
    return service;
}

// One resolution check: sheet goes through getStyleSheet with settings and must equal resolved
// exactly.
struct MarkerCase
{
    const char* what;
    StyleSettings settings;
    const char* sheet;
    const char* resolved;
};

const StyleSettings kStyle2{2, 0, false, 1};
const StyleSettings kStyle3{3, 0, false, 1};

// The expected hex strings agree with the formatters. Style 2's STYLE_BACKGROUND+1 is 2d, that is
// 45, the same value ColorToHexString gives for 101 at factor 0.45f below. Font modes 0 to 2 give
// each font marker a pixel size, and mode 5 leaves the marker text as it stands.
const MarkerCase kMarkerCases[] = {
    // Style 2: base 101, 101, 101, dark.
    {"background", kStyle2, "STYLE_BACKGROUND", "282828"},
    {"background +1", kStyle2, "STYLE_BACKGROUND+1", "2d2d2d"},
    {"background +2", kStyle2, "STYLE_BACKGROUND+2", "323232"},
    {"background +3", kStyle2, "STYLE_BACKGROUND+3", "373737"},
    {"background +9", kStyle2, "STYLE_BACKGROUND+9", "656565"},
    {"border colour", kStyle2, "STYLE_BORDERCOLOR", "191919"},
    {"box colour", kStyle2, "STYLE_BOXCOLOR", "323232"},
    {"main colour", kStyle2, "STYLE_MAINCOLOR", "505050"},
    {"main colour +5", kStyle2, "STYLE_MAINCOLOR+5", "5d5d5d"},
    {"text colour", kStyle2, "STYLE_TEXTCOLOR", "cacaca"},
    {"text colour -4", kStyle2, "STYLE_TEXTCOLOR-4", "b5b5b5"},
    {"text colour +1", kStyle2, "STYLE_TEXTCOLOR+1", "cfcfcf"},
    {"text as decimals", kStyle2, "rgba(STYLE_TEXTRGBCOLOR,102)", "rgba(202,202,202,102)"},
    {"selection, dark", kStyle2, "STYLE_SELECTCOLOR", "57af57"},
    {"progress text, dark", kStyle2, "STYLE_PROBARTEXTCOL", "f1e7df"},
    {"radius, square", kStyle2, "STYLE_BORDERRADIUS", "1px"},
    {"radius -3, square", kStyle2, "STYLE_BORDERRADIUS-3", "0px"},
    {"radius +1, square", kStyle2, "STYLE_BORDERRADIUS+1", "6px"},
    {"menu font, mode 0", {2, 0, false, 0}, "STYLE_FONTSIZEMENU", "11px"},
    {"menu font, mode 1", kStyle2, "STYLE_FONTSIZEMENU", "14px"},
    {"menu font, mode 2", {2, 0, false, 2}, "STYLE_FONTSIZEMENU", "16px"},
    {"tool-tip font, mode 2", {2, 0, false, 2}, "STYLE_FONTSIZETOOLTIP", "12px"},
    {"headline font, mode 2", {2, 0, false, 2}, "STYLE_FONTSIZEHEADLINE", "14px"},
    {"spin-box font, mode 2", {2, 0, false, 2}, "STYLE_FONTSIZESPINBOX", "13px"},
    {"font mode 5 leaves the marker", {2, 0, false, 5}, "font: bold STYLE_FONTSIZEMENU;", "font: bold STYLE_FONTSIZEMENU;"},
    // Style 3: base 191, 191, 191, light.
    {"text colour, light", kStyle3, "STYLE_TEXTCOLOR", "4c4c4c"},
    {"progress text, light", kStyle3, "STYLE_PROBARTEXTCOL", "212121"},
    {"background, light", kStyle3, "STYLE_BACKGROUND", "989898"},
    {"selection, light", kStyle3, "STYLE_SELECTCOLOR", "7fff7f"},
    // 100 * 0.83f is 82.99999..., truncated 82; a single-precision product would round to 83.
    {"factor in single precision, product truncated", {4, 0, false, 1}, "STYLE_MAINCOLOR+3", "414152"},
    // Custom colours: the mean 127 is dark, 128 light.
    {"text factor clamps", {99, 0x7F7F7F, false, 1}, "STYLE_TEXTCOLOR+2", "ffffff"},
    {"mean 127 is dark", {99, 0x7F7F7F, false, 1}, "STYLE_TEXTCOLOR", "fefefe"},
    {"mean 128 is light", {99, 0x808080, false, 1}, "STYLE_TEXTCOLOR", "333333"},
    {"custom colour channels", {99, 0x1A2B3C, false, 1}, "STYLE_MAINCOLOR", "142230"},
    {"custom rounded -3", {99, 0x7F7F7F, true, 1}, "STYLE_BORDERRADIUS-3", "4px"},
    {"custom rounded -1", {99, 0x7F7F7F, true, 1}, "STYLE_BORDERRADIUS-1", "5px"},
    {"custom rounded bare", {99, 0x7F7F7F, true, 1}, "STYLE_BORDERRADIUS", "6px"},
    {"presets are square", {4, 0, true, 1}, "STYLE_BORDERRADIUS-3", "0px"},
    // Codes without a preset look like style 2.
    {"code 7 falls back to style 2", {7, 0x808080, true, 1}, "STYLE_BACKGROUND STYLE_BORDERRADIUS", "282828 1px"},
    {"code -1 falls back to style 2", {-1, 0, false, 1}, "STYLE_TEXTCOLOR", "cacaca"},
    // Replacement order and exactness.
    {"suffix before bare marker", kStyle2, "#STYLE_BACKGROUND+9;", "#656565;"},
    {"every occurrence", kStyle2, "a: #STYLE_BORDERCOLOR; b: #STYLE_BORDERCOLOR;", "a: #191919; b: #191919;"},
    {"other case stays", kStyle2, "STYLE_background", "STYLE_background"},
    {"unknown marker stays", kStyle2, "STYLE_UNKNOWN", "STYLE_UNKNOWN"},
};

// Each case builds a fresh service, so no setting carries over between cases.
TEST(StyleService, MarkersResolveForTheChosenStyle)
{
    for (const MarkerCase& c : kMarkerCases) {
        SCOPED_TRACE(c.what);
        // Latin-1 conversion is enough because every sheet and expectation here is ASCII.
        EXPECT_EQ(ServiceWith(c.settings).getStyleSheet(QString::fromLatin1(c.sheet)), QString::fromLatin1(c.resolved));
    }
}

// Resolving also writes the interface colours into the engine's global state.
TEST(StyleService, ResolvingHandsTheInterfaceColoursToTheEngine)
{
    struct EngineCase
    {
        const char* what;
        StyleSettings settings;
        int button, buttonActive, background, highlight, grey1, grey2;
    };
    // In the custom case every channel of (100, 10, 200) is scaled and truncated. The button uses
    // 0.55 (0x37056E), the active button 0.8 (80, 8, 160 = 0x5008A0) and the background 0.4 (40,
    // 4, 80 = 0x280450). The highlight and grey values match style 2's.
    const EngineCase cases[] = {
        {"style 2, dark", kStyle2, 0x373737, 0x505050, 0x282828, 0xAFAFAF, 0x9F9F9F, 0x2F2F2F},
        {"style 3, light", kStyle3, 0x9E9E9E, 0xBFBFBF, 0x989898, 0x5F5F5F, 0x7F7F7F, 0x4F4F4F},
        // (100, 10, 200) * 0.55f: 55.0000012, 5.5, 110.0000024, truncated
        {"custom, dark", {99, 0x640AC8, false, 1}, 0x37056E, 0x5008A0, 0x280450, 0xAFAFAF, 0x9F9F9F, 0x2F2F2F},
    };
    for (const EngineCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The text colour and style factor are reset to 0 first, so reading 0xFFFFFF and 0.09f
        // afterwards shows that this call wrote them, not an earlier case.
        MP_UI_SetTextColor(0);
        MP_UI_SetStyleFactor(0.0f);
        // Only the side effect matters; the returned sheet is ignored.
        ServiceWith(c.settings).getStyleSheet("QWidget { }");
        EXPECT_EQ(MP_UI_GetButtonColor(), c.button);
        EXPECT_EQ(MP_UI_GetButtonActiveColor(), c.buttonActive);
        EXPECT_EQ(MP_UI_GetBackgroundColor(), c.background);
        EXPECT_EQ(MP_UI_GetHighlightColor(1), c.highlight);
        EXPECT_EQ(MP_UI_GetTextColor(), 0xFFFFFF);
        // Compared exactly, so the stored factor must be the float 0.09f itself.
        EXPECT_EQ(MP_UI_GetStyleFactor(), 0.09f);
        EXPECT_EQ(MP_UI_GetGreyColor1(), c.grey1);
        EXPECT_EQ(MP_UI_GetGreyColor2(), c.grey2);
    }
}

TEST(StyleService, ColourFormatters)
{
    struct Case
    {
        int r, g, b;
        float factor;
        const char* hex;
        const char* rgb;
    };
    // Each channel is scaled by the factor, truncated and clamped to 0..255. So 300 becomes ff, -4
    // becomes 00, and 101 × 2.0 gives 202, ca. In single precision 200 × 0.83f lands just under
    // 166 and gives 165; 255 × 0.83f gives 211.65, truncated to 211.
    const Case cases[] = {
        {0, 0, 5, 1.0f, "000005", "0,0,5"},
        {300, -4, 16, 1.0f, "ff0010", "255,0,16"},
        {101, 101, 101, 0.45f, "2d2d2d", "45,45,45"},
        {101, 101, 101, 2.0f, "cacaca", "202,202,202"},
        {100, 200, 255, 0.83f, "52a5d3", "82,165,211"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(ColorToHexString(c.r, c.g, c.b, c.factor), QString::fromLatin1(c.hex));
        EXPECT_EQ(ColorToRgbText(c.r, c.g, c.b, c.factor), QString::fromLatin1(c.rgb));
    }
    EXPECT_EQ(ColorToHexString(0, 0, 5), "000005");   // the factor defaults to 1
}

// A sheet with every marker once.
QString EveryMarkerSheet()
{
    // Every marker the service knows appears once, each in its own rule, so any marker left
    // unreplaced shows up as STYLE_ text in the output.
    const char* const markers[] = {
        "STYLE_BACKGROUND+9", "STYLE_BACKGROUND+6", "STYLE_BACKGROUND+5", "STYLE_BACKGROUND+4", "STYLE_BACKGROUND+3",
        "STYLE_BACKGROUND+2", "STYLE_BACKGROUND+1", "STYLE_BACKGROUND", "STYLE_BORDERCOLOR+3", "STYLE_BORDERCOLOR+2",
        "STYLE_BORDERCOLOR+1", "STYLE_BORDERCOLOR", "STYLE_BOXCOLOR+1", "STYLE_BOXCOLOR-1", "STYLE_BOXCOLOR",
        "STYLE_PROBARTEXTCOL", "STYLE_TEXTCOLOR-9", "STYLE_TEXTCOLOR-8", "STYLE_TEXTCOLOR-4", "STYLE_TEXTCOLOR-1",
        "STYLE_TEXTCOLOR+1", "STYLE_TEXTCOLOR+2", "STYLE_TEXTCOLOR", "STYLE_TEXTRGBCOLOR", "STYLE_SELECTCOLOR",
        "STYLE_MAINCOLOR-2", "STYLE_MAINCOLOR-1", "STYLE_MAINCOLOR+1", "STYLE_MAINCOLOR+2", "STYLE_MAINCOLOR+3",
        "STYLE_MAINCOLOR+5", "STYLE_MAINCOLOR", "STYLE_BORDERRADIUS-3", "STYLE_BORDERRADIUS-2", "STYLE_BORDERRADIUS-1",
        "STYLE_BORDERRADIUS+1", "STYLE_BORDERRADIUS", "STYLE_FONTSIZEMENU", "STYLE_FONTSIZETOOLTIP",
        "STYLE_FONTSIZEHEADLINE", "STYLE_FONTSIZESPINBOX",
    };
    QString sheet;
    for (const char* m : markers)
        sheet += QStringLiteral("x { v: %1; }\n").arg(QLatin1String(m));
    return sheet;
}

TEST(StyleService, EveryMarkerResolvesForEveryStyleAndFontMode)
{
    const QString sheet = EveryMarkerSheet();
    // Codes 0 to 6 and the custom code 99 each run with font modes 0 to 2 and both border
    // settings, 48 combinations in all; the colour 0x7F7F7F only matters for 99.
    for (int code : {0, 1, 2, 3, 4, 5, 6, 99}) {
        for (int font : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "code " << code << ", font mode " << font);
            for (bool border : {false, true}) {
                const QString out = ServiceWith({code, 0x7F7F7F, border, font}).getStyleSheet(sheet);
                EXPECT_FALSE(out.contains("STYLE_")) << out.toStdString();
            }
        }
    }
    // Font mode 5 still resolves the colour and radius markers but none of the four font-size
    // markers, so exactly four STYLE_ occurrences remain.
    const QString kept = ServiceWith({2, 0, false, 5}).getStyleSheet(sheet);
    EXPECT_EQ(kept.count("STYLE_"), 4);
    for (const char* font : {"STYLE_FONTSIZEMENU", "STYLE_FONTSIZETOOLTIP", "STYLE_FONTSIZEHEADLINE",
                             "STYLE_FONTSIZESPINBOX"})
        EXPECT_TRUE(kept.contains(QLatin1String(font))) << font;
}

TEST(StyleService, MenuStyleIsSetResolvedAndANullMenuIsIgnored)
{
    CStyleService service;   // the defaults: style 2
    QMenu menu;
    service.applyMenuStyle(&menu);
    // Only the start and end of the menu sheet are checked. Its colours are style 2's resolved
    // values: 373737 is background +3, 323232 the box colour, 191919 the border and cacaca the
    // text.
    EXPECT_TRUE(menu.styleSheet().startsWith(
        "QMenu { background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #373737, stop: 1 #323232); "
        "font: bold 11px; border: 1px solid #191919; color: #cacaca; }"))
        << menu.styleSheet().toStdString();
    EXPECT_TRUE(menu.styleSheet().endsWith(
        "QMenu::item:selected { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #4f4f4f, stop: 1 "
        "#505050); color: #cacaca; }"))
        << menu.styleSheet().toStdString();
    // The test passes if this returns without touching anything; nothing else is checked.
    service.applyMenuStyle(nullptr);
}

// A fresh per-user folder for the stylecode.ini readers.
class StyleFileSandbox
{
public:
    // Points HOME and XDG_DATA_HOME into a fresh temporary folder, so the readers find only the
    // file written by the test and never the user's settings. The old HOME is kept for the
    // destructor.
    StyleFileSandbox() : m_oldHome(qgetenv("HOME"))
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit() + "/.local/share");
    }
    // The temporary folder is a member, so it is removed only after this body has restored the
    // variables.
    ~StyleFileSandbox()
    {
        qputenv("HOME", m_oldHome);
        qputenv("XDG_DATA_HOME", m_oldHome + "/.local/share");
    }
    // Creates the application's folder under the redirected data home on each call, so a writer
    // can open the returned path directly.
    QString path() const
    {
        QDir().mkpath(m_home.path() + "/.local/share/tessaro");
        return m_home.path() + "/.local/share/tessaro/stylecode.ini";
    }

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

// Each case gets its own sandbox and captures stdout, because LoadStyleSettings prints one line
// per value read, in a fixed order: code, colour, border, font size.
TEST(StyleService, ReadersOfTheStyleFile)
{
    struct Case
    {
        const char* what;
        const char* file;   // null: no file
        int code, color;
        bool border;
        int font;
        const char* colorLine;
    };
    // With no file the values are code 2, colour 0x5F5F5F, square corners and font mode 1. A file
    // holding only stylecode gives colour 0, false and font mode 0. The colour is stored in
    // decimal: 1715004 is 0x1A2B3C.
    const Case cases[] = {
        {"no file", nullptr, 2, 0x5F5F5F, false, 1, "StyleColorFromFolderSettings: 5f5f5f\n"},
        {"only the code", "[General]\nstylecode=5\n", 5, 0, false, 0, "StyleColorFromFolderSettings: 0\n"},
        {"all four keys", "[General]\nstylecode=99\nstylecolor=1715004\nstyleborder=true\nstylefontsize=2\n", 99,
         0x1A2B3C, true, 2, "StyleColorFromFolderSettings: 1a2b3c\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StyleFileSandbox sandbox;
        if (c.file) {
            QFile f(sandbox.path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        testing::internal::CaptureStdout();
        CStyleService service;
        service.LoadStyleSettings();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(service.m_iStyleCode, c.code);
        EXPECT_EQ(service.m_iStyleColor, c.color);
        EXPECT_EQ(service.m_bStyleBorder, c.border);
        EXPECT_EQ(service.m_iStyleFontSize, c.font);
        // The colour line is printed in lowercase hex, the other lines in decimal, and the border
        // as 1 or 0.
        const std::string expected = "StyleCodeFromFolderSettings: " + std::to_string(c.code) + "\n" + c.colorLine +
                                     "StyleBorderFromFolderSettings: " + (c.border ? "1" : "0") + "\n" +
                                     "StyleFontSizeFromFolderSettings: " + std::to_string(c.font) + "\n";
        EXPECT_EQ(out, expected);
    }
}

TEST(StyleService, AFileWrittenLikeTheStyleMenuReadsBackUnchanged)
{
    StyleFileSandbox sandbox;
    {
        // Scoped so the QSettings object is destroyed, and the file written, before the readers
        // open it.
        QSettings settings(sandbox.path(), QSettings::IniFormat);
        settings.setValue("stylecode", 99);
        settings.setValue("stylecolor", 0x0A0B0C);
        settings.setValue("styleborder", true);
        settings.setValue("stylefontsize", 0);
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(CStyleService::StyleCodeFromFolderSettings(), 99);
    EXPECT_EQ(CStyleService::StyleColorFromFolderSettings(), 0x0A0B0C);
    EXPECT_TRUE(CStyleService::StyleBorderFromFolderSettings());
    EXPECT_EQ(CStyleService::StyleFontSizeFromFolderSettings(), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    // The colour is printed without leading zeros, so 0x0A0B0C appears as a0b0c.
    EXPECT_NE(out.find("StyleColorFromFolderSettings: a0b0c\n"), std::string::npos) << out;
}

}  // namespace
