/*
 * Turns style sheets written with STYLE_* markers into concrete colours, radii and font sizes from
 * one base colour. getStyleSheet picks the base: the custom colour for code 99, a preset by code
 * 0..6, otherwise preset 2. It then calls resolveStyleColors, which replaces the marker groups in
 * a fixed order and, as a side effect, pushes fixed interface colours to the engine through the
 * MP_UI_* setters. Font sizes are substituted afterwards, from the font mode. LoadStyleSettings
 * fills the four members from stylecode.ini, so it must run before resolution if the file is to
 * count.
 */
#include "style/style_service.h"

#include "common/log.h"
#include "common/user_paths.h"
#include "mp_state.h"

#include <QFile>
#include <QMenu>
#include <QSettings>

#include <algorithm>

namespace {

struct Rgb
{
    int red, green, blue;
};

// Base colours of the preset style codes 0..6.
const Rgb kPresetBases[] = {
    {88, 85, 101}, {100, 97, 75}, {101, 101, 101}, {191, 191, 191}, {79, 79, 100}, {100, 69, 69}, {100, 84, 70},
};
// Only this code takes its base from m_iStyleColor and its corner choice from m_bStyleBorder.
constexpr int kCustomStyleCode = 99;
// The style of a machine without stylecode.ini; also stands in for a code no preset has (an edited file).
constexpr int kFallbackStyleCode = 2;

int ScaleChannel(int channel, float factor)
{
    // The product is formed exactly from the single-precision factor and truncated: 100 * 0.83f gives 82,
    // where a single-precision product would round up to 83.
    const int scaled = static_cast<int>(static_cast<double>(channel) * static_cast<double>(factor));
    // Factors above 1 can overflow a channel: 250 * 1.15 gives 287, which is clamped to 255.
    return std::clamp(scaled, 0, 255);
}

// Channels are packed as 0xRRGGBB; for example, base (100,97,75) with factor 0.40 gives 40, 38 and
// 30, which is 0x28261E.
int ScaledColor(int red, int green, int blue, float factor)
{
    return (ScaleChannel(red, factor) << 16) | (ScaleChannel(green, factor) << 8) | ScaleChannel(blue, factor);
}

// A marker whose value depends on the base's brightness.
struct FactorMarker
{
    const char* marker;
    float dark, light;
};

// Within each table, every suffixed marker comes before the bare marker it begins with; replacing
// the bare one first would leave its suffix behind, e.g. "+3".
const FactorMarker kBackgroundMarkers[] = {
    {"STYLE_BACKGROUND+9", 1.00f, 0.89f}, {"STYLE_BACKGROUND+6", 0.80f, 0.86f}, {"STYLE_BACKGROUND+5", 0.65f, 0.85f},
    {"STYLE_BACKGROUND+4", 0.60f, 0.84f}, {"STYLE_BACKGROUND+3", 0.55f, 0.83f}, {"STYLE_BACKGROUND+2", 0.50f, 0.82f},
    {"STYLE_BACKGROUND+1", 0.45f, 0.81f}, {"STYLE_BACKGROUND", 0.40f, 0.80f},
};
const FactorMarker kBorderMarkers[] = {
    {"STYLE_BORDERCOLOR+3", 0.38f, 0.73f}, {"STYLE_BORDERCOLOR+2", 0.37f, 0.72f},
    {"STYLE_BORDERCOLOR+1", 0.36f, 0.71f}, {"STYLE_BORDERCOLOR", 0.25f, 0.70f},
};
const FactorMarker kBoxMarkers[] = {
    {"STYLE_BOXCOLOR+1", 0.51f, 0.91f}, {"STYLE_BOXCOLOR-1", 0.49f, 0.89f}, {"STYLE_BOXCOLOR", 0.50f, 0.90f},
};
// Text markers scale the grey mean of the base, not its channels.
const FactorMarker kTextMarkers[] = {
    {"STYLE_TEXTCOLOR-9", 1.55f, 0.31f}, {"STYLE_TEXTCOLOR-8", 1.60f, 0.32f}, {"STYLE_TEXTCOLOR-4", 1.80f, 0.36f},
    {"STYLE_TEXTCOLOR-1", 1.95f, 0.39f}, {"STYLE_TEXTCOLOR+1", 2.05f, 0.41f}, {"STYLE_TEXTCOLOR+2", 2.10f, 0.42f},
    {"STYLE_TEXTCOLOR", 2.00f, 0.40f},
};
// This takes the same factors as STYLE_TEXTCOLOR but writes decimal text instead of hex.
const FactorMarker kTextRgbMarker = {"STYLE_TEXTRGBCOLOR", 2.00f, 0.40f};
const FactorMarker kMainMarkers[] = {
    {"STYLE_MAINCOLOR-2", 0.78f, 0.98f}, {"STYLE_MAINCOLOR-1", 0.79f, 0.99f}, {"STYLE_MAINCOLOR+1", 0.81f, 1.01f},
    {"STYLE_MAINCOLOR+2", 0.82f, 1.02f}, {"STYLE_MAINCOLOR+3", 0.83f, 1.03f}, {"STYLE_MAINCOLOR+5", 0.93f, 1.15f},
    {"STYLE_MAINCOLOR", 0.80f, 1.00f},
};

struct RadiusMarker
{
    const char* marker;
    const char* rounded;
    const char* square;
};
// The rounded column is used only when getStyleSheet passes rounded, which happens only for the
// custom code with a border; presets get the square column.
const RadiusMarker kRadiusMarkers[] = {
    {"STYLE_BORDERRADIUS-3", "4px", "0px"}, {"STYLE_BORDERRADIUS-2", "5px", "0px"},
    {"STYLE_BORDERRADIUS-1", "5px", "1px"}, {"STYLE_BORDERRADIUS+1", "6px", "6px"},
    {"STYLE_BORDERRADIUS", "6px", "1px"},
};

struct FontMarker
{
    const char* marker;
    const char* sizes[3];   // font modes 0, 1, 2
};
// Rows are indexed by font mode; mode 1 turns STYLE_FONTSIZEMENU into "14px".
const FontMarker kFontMarkers[] = {
    {"STYLE_FONTSIZEMENU", {"11px", "14px", "16px"}},
    {"STYLE_FONTSIZETOOLTIP", {"10px", "11px", "12px"}},
    {"STYLE_FONTSIZEHEADLINE", {"10px", "12px", "14px"}},
    {"STYLE_FONTSIZESPINBOX", {"11px", "12px", "13px"}},
};

void ReplaceAll(QString& text, const char* marker, const QString& value)
{
    // Every occurrence is replaced, with an exact-case match.
    text.replace(QLatin1String(marker), value, Qt::CaseSensitive);
}

void ReplaceGroup(QString& text, const FactorMarker* begin, const FactorMarker* end, bool dark, int red, int green,
                  int blue)
{
    // Each marker in the group gets the same base channels, scaled by its dark or light factor.
    for (const FactorMarker* m = begin; m != end; ++m)
        ReplaceAll(text, m->marker, ColorToHexString(red, green, blue, dark ? m->dark : m->light));
}

// The array size supplies the end, so a table can grow without any count being updated.
template <std::size_t N>
void ReplaceGroup(QString& text, const FactorMarker (&group)[N], bool dark, int red, int green, int blue)
{
    ReplaceGroup(text, group, group + N, dark, red, green, blue);
}

// Three of the factor pairs match marker factors: button matches STYLE_BACKGROUND+3, active button
// matches STYLE_MAINCOLOR, and background matches STYLE_BACKGROUND. Engine and sheet therefore
// share these shades.
void HandColoursToEngine(bool dark, int red, int green, int blue)
{
    MP_UI_SetButtonColor(ScaledColor(red, green, blue, dark ? 0.55f : 0.83f));
    MP_UI_SetButtonActiveColor(ScaledColor(red, green, blue, dark ? 0.80f : 1.0f));
    MP_UI_SetBackgroundColor(ScaledColor(red, green, blue, dark ? 0.40f : 0.80f));
    MP_UI_SetTextColor(0xFFFFFF);
    MP_UI_SetStyleFactor(0.09f);
    MP_UI_SetHighlightColor(dark ? 0xAFAFAF : 0x5F5F5F);
    MP_UI_SetGreyColor1(dark ? 0x9F9F9F : 0x7F7F7F);
    MP_UI_SetGreyColor2(dark ? 0x2F2F2F : 0x4F4F4F);
}

// The path is rebuilt on each call from the per-user folder.
QString StyleFilePath() { return UserPaths::userFolder() + "stylecode.ini"; }

}  // namespace

QString ColorToHexString(int red, int green, int blue, float factor)
{
    // The value is padded to six lower-case hex digits, so 0x28261E becomes "28261e" and a small
    // value keeps its leading zeros.
    return QStringLiteral("%1").arg(ScaledColor(red, green, blue, factor), 6, 16, QChar('0'));
}

QString ColorToRgbText(int red, int green, int blue, float factor)
{
    return QString::asprintf("%d,%d,%d", ScaleChannel(red, factor), ScaleChannel(green, factor),
                             ScaleChannel(blue, factor));
}

QString CStyleService::resolveStyleColors(const QString& sheet, int red, int green, int blue, bool rounded)
{
    // The mean uses integer division: preset 0, (88,85,101), gives 91, which is dark; preset 3,
    // (191,191,191), gives 191, which is light.
    const int mean = (red + green + blue) / 3;
    const bool dark = mean < 128;
    QString text = sheet;

    ReplaceGroup(text, kBackgroundMarkers, dark, red, green, blue);
    ReplaceGroup(text, kBorderMarkers, dark, red, green, blue);
    // The engine receives its colours on every resolution, even for a sheet that contains no
    // markers.
    HandColoursToEngine(dark, red, green, blue);
    ReplaceGroup(text, kBoxMarkers, dark, red, green, blue);
    ReplaceAll(text, "STYLE_PROBARTEXTCOL", dark ? "f1e7df" : "212121");
    // Text markers take the grey mean as all three channels: a mean of 91 on a dark base with
    // factor 2.00 gives 182, written "b6b6b6".
    ReplaceGroup(text, kTextMarkers, dark, mean, mean, mean);
    ReplaceAll(text, kTextRgbMarker.marker,
               ColorToRgbText(mean, mean, mean, dark ? kTextRgbMarker.dark : kTextRgbMarker.light));
    ReplaceAll(text, "STYLE_SELECTCOLOR", dark ? "57af57" : "7fff7f");
    ReplaceGroup(text, kMainMarkers, dark, red, green, blue);
    for (const RadiusMarker& m : kRadiusMarkers)
        ReplaceAll(text, m.marker, rounded ? m.rounded : m.square);
    return text;
}

QString CStyleService::getStyleSheet(const QString& sheet) const
{
    Rgb base;
    bool rounded = false;
    if (m_iStyleCode == kCustomStyleCode) {
        // The custom colour is unpacked as 0xRRGGBB, so the default 0x5F5F5F gives (95,95,95).
        base = {(m_iStyleColor >> 16) & 0xFF, (m_iStyleColor >> 8) & 0xFF, m_iStyleColor & 0xFF};
        rounded = m_bStyleBorder;
    } else if (m_iStyleCode >= 0 && m_iStyleCode < int(std::size(kPresetBases))) {
        base = kPresetBases[m_iStyleCode];
    } else {
        // A code without a base colour (only an edited stylecode.ini holds one) looks like the default style.
        base = kPresetBases[kFallbackStyleCode];
    }

    QString text = resolveStyleColors(sheet, base.red, base.green, base.blue, rounded);
    // A font mode outside 0..2 leaves the font markers in the text.
    if (m_iStyleFontSize >= 0 && m_iStyleFontSize <= 2) {
        for (const FontMarker& m : kFontMarkers)
            ReplaceAll(text, m.marker, QLatin1String(m.sizes[m_iStyleFontSize]));
    }
    return text;
}

const QString& CStyleService::MenuStyleSheet()
{
    // The sheet is built once, on first use, and then shared by every call.
    static const QString sheet = QStringLiteral(
        "QMenu { background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_BACKGROUND+3, stop: 1 "
        "#STYLE_BACKGROUND+2); font: bold 11px; border: 1px solid #STYLE_BORDERCOLOR; color: #STYLE_TEXTCOLOR; } "
        "QMenu::item { spacing: 25px; padding: 8px 40px 8px 40px; border: 1px solid transparent; color: "
        "#STYLE_TEXTCOLOR; } QMenu::item:selected { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
        "#STYLE_MAINCOLOR-1, stop: 1 #STYLE_MAINCOLOR); color: #STYLE_TEXTCOLOR; }");
    return sheet;
}

void CStyleService::applyMenuStyle(QMenu* menu) const
{
    if (menu)
        menu->setStyleSheet(getStyleSheet(MenuStyleSheet()));
}

void CStyleService::LoadStyleSettings()
{
    // Each reader opens the file on its own, so the four values come from four separate reads.
    m_iStyleCode = StyleCodeFromFolderSettings();
    m_iStyleColor = StyleColorFromFolderSettings();
    m_bStyleBorder = StyleBorderFromFolderSettings();
    m_iStyleFontSize = StyleFontSizeFromFolderSettings();
}

int CStyleService::StyleCodeFromFolderSettings()
{
    // The default 2 applies only when the file is missing; a file without the key gives 0.
    int code = 2;
    if (QFile::exists(StyleFilePath()))
        code = QSettings(StyleFilePath(), QSettings::IniFormat).value("stylecode", 0).toInt();
    LogPrintf("StyleCodeFromFolderSettings: %d\n", code);
    return code;
}

int CStyleService::StyleColorFromFolderSettings()
{
    int color = 0x5F5F5F;
    if (QFile::exists(StyleFilePath()))
        color = QSettings(StyleFilePath(), QSettings::IniFormat).value("stylecolor", 0).toInt();
    // The value is cast to unsigned int to match the %x format.
    LogPrintf("StyleColorFromFolderSettings: %x\n", static_cast<unsigned int>(color));
    return color;
}

bool CStyleService::StyleBorderFromFolderSettings()
{
    bool border = false;
    if (QFile::exists(StyleFilePath()))
        border = QSettings(StyleFilePath(), QSettings::IniFormat).value("styleborder", false).toBool();
    LogPrintf("StyleBorderFromFolderSettings: %d\n", border ? 1 : 0);
    return border;
}

int CStyleService::StyleFontSizeFromFolderSettings()
{
    int mode = 1;
    if (QFile::exists(StyleFilePath()))
        mode = QSettings(StyleFilePath(), QSettings::IniFormat).value("stylefontsize", 0).toInt();
    LogPrintf("StyleFontSizeFromFolderSettings: %d\n", mode);
    return mode;
}
